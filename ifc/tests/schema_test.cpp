#include <gtest/gtest.h>

#include <QFile>

#include "base/errors.hpp"
#include "ifc/express/express.hpp"
#include "ifc/schema.hpp"
#include "testsupport/fixtures.hpp"

namespace schema_test {

using namespace ifc;

namespace {

std::string read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The committed tables are what the generator makes of the EXPRESS files: a
// hand edit or a generator change without regeneration shows up here.
TEST(IfcSchemaTables, MatchTheGeneratorOutput) {
    const QString data = testsupport::data_dir();
    if (data.isEmpty()) GTEST_SKIP() << "reference data folder not available";
    struct Case {
        const char* exp;
        const char* symbol;
        const char* table;
    } cases[] = {{"IFC2X3", "kIfc2x3Tables", "ifc2x3"},
                 {"IFC4", "kIfc4Tables", "ifc4"},
                 {"IFC4X3", "kIfc4x3Tables", "ifc4x3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        std::string exp = read_all(data + "/ifc-schemas/" + c.exp + ".exp");
        ASSERT_FALSE(exp.empty());
        express::Schema schema = express::parse(exp);
        std::string generated = express::generate_tables(
            schema, c.symbol, std::string(c.exp) + ".exp of the shared IFC schema folder");
        std::string committed =
            read_all(testsupport::source_dir() + "/ifc/schema_tables/" + c.table + ".cpp");
        EXPECT_TRUE(generated == committed) << "regenerate ifc/schema_tables/" << c.table << ".cpp";
    }
}

TEST(IfcExpress, ReadsEntitiesAttributesInversesAndRefusesDanglingNames) {
    const char* text = R"(SCHEMA TINY;
TYPE Label = STRING; END_TYPE;
TYPE Kind = ENUMERATION OF (A, B); END_TYPE;
(* a (* nested *) comment *)
ENTITY Root ABSTRACT SUPERTYPE OF (ONEOF(Leaf));
  Name : OPTIONAL Label;  -- remark
 INVERSE
  Users : SET [0:?] OF Leaf FOR Target;
END_ENTITY;
ENTITY Leaf
 SUBTYPE OF (Root);
  Target : Root;
  Points : LIST [2:?] OF LIST [3:3] OF REAL;
 DERIVE
  SELF\Root.Name : Label := 'x;y';
 WHERE
  WR1 : SIZEOF(Points) > 1;
END_ENTITY;
FUNCTION F(a : INTEGER) : INTEGER; RETURN (a); END_FUNCTION;
END_SCHEMA;)";
    express::Schema s = express::parse(text);
    EXPECT_EQ(s.name, "TINY");
    ASSERT_EQ(s.entities.size(), 2u);
    EXPECT_TRUE(s.entities[0].abstract);
    EXPECT_EQ(s.entities[1].supertype, "Root");
    ASSERT_EQ(s.entities[1].attributes.size(), 2u);
    EXPECT_EQ(s.entities[1].attributes[1].type, "LIST [2:?] OF LIST [3:3] OF REAL");
    EXPECT_TRUE(s.entities[0].attributes[0].optional);
    ASSERT_EQ(s.entities[0].inverses.size(), 1u);
    EXPECT_EQ(s.entities[0].inverses[0].for_attribute, "Target");
    EXPECT_EQ(s.entities[1].derived, std::vector<std::string>{"Name"});
    ASSERT_EQ(s.types.size(), 2u);
    EXPECT_EQ(s.types[1].kind, express::TypeKind::Enumeration);

    EXPECT_THROW(express::parse("SCHEMA X; ENTITY A SUBTYPE OF (Missing); END_ENTITY; END_SCHEMA;"),
                 base::ValueError);
    EXPECT_THROW(express::parse("SCHEMA X; ENTITY A; INVERSE U : SET OF A FOR Nope; END_ENTITY; END_SCHEMA;"),
                 base::ValueError);
    EXPECT_THROW(express::parse("SCHEMA X; ENTITY A; x : REAL;"), base::ValueError);
}

// The facts the readers rely on differ between the releases; each row is one
// of them, checked in every schema.
TEST(IfcSchema, InheritanceDiffersByRelease) {
    struct Case {
        SchemaId schema;
        const char* cls;
        const char* ancestor;
        bool expected;
    } cases[] = {
        {SchemaId::Ifc2x3, "IfcBeam", "IfcBuildingElement", true},
        {SchemaId::Ifc4, "IfcBeam", "IfcBuildingElement", true},
        {SchemaId::Ifc4x3, "IfcBeam", "IfcBuiltElement", true},
        {SchemaId::Ifc2x3, "IfcRelVoidsElement", "IfcRelConnects", true},
        {SchemaId::Ifc4, "IfcRelVoidsElement", "IfcRelDecomposes", true},
        {SchemaId::Ifc4, "IfcBooleanClippingResult", "IfcBooleanResult", true},
        {SchemaId::Ifc2x3, "IfcRectangleHollowProfileDef", "IfcRectangleProfileDef", true},
        {SchemaId::Ifc4, "IfcBeamStandardCase", "IfcBeam", true},
        {SchemaId::Ifc4, "IfcBeam", "IfcBeamStandardCase", false},
        {SchemaId::Ifc4, "IfcMechanicalFastener", "IfcElement", true},
    };
    for (const Case& c : cases) {
        const Schema& s = Schema::get(c.schema);
        SCOPED_TRACE(std::string(s.name()) + " " + c.cls + " < " + c.ancestor);
        const int t = s.find(c.cls), a = s.find(c.ancestor);
        ASSERT_GE(t, 0);
        ASSERT_GE(a, 0);
        EXPECT_EQ(s.is_subtype(t, a), c.expected);
    }
    // Names are found in any letter case; classes a release lacks are absent.
    EXPECT_EQ(Schema::get(SchemaId::Ifc4).find("IFCEXTRUDEDAREASOLID"),
              Schema::get(SchemaId::Ifc4).find("IfcExtrudedAreaSolid"));
    EXPECT_EQ(Schema::get(SchemaId::Ifc2x3).find("IfcAdvancedBrep"), -1);
    EXPECT_EQ(Schema::get(SchemaId::Ifc4x3).find("IfcBuildingElement"), -1);
    EXPECT_EQ(Schema::get(SchemaId::Ifc2x3).find("IfcMaterialConstituentSet"), -1);
    EXPECT_GE(Schema::get(SchemaId::Ifc4).find("IfcMaterialConstituentSet"), 0);
    EXPECT_GE(Schema::get(SchemaId::Ifc4).find_type("ifclabel"), 0);
}

TEST(IfcSchema, AttributesInFileOrderAndInversesWithTheirBackReference) {
    const Schema& s4 = Schema::get(SchemaId::Ifc4);
    const EntityDef& ext = s4.entity(s4.find("IfcExtrudedAreaSolid"));
    std::vector<std::string> names;
    for (const auto& a : ext.attributes) names.emplace_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SweptArea", "Position", "ExtrudedDirection", "Depth"}));
    EXPECT_TRUE(ext.attributes[1].optional);  // Position became optional in IFC4

    const Schema& s2 = Schema::get(SchemaId::Ifc2x3);
    EXPECT_FALSE(s2.entity(s2.find("IfcExtrudedAreaSolid")).attributes[1].optional);
    EXPECT_EQ(s2.entity(s2.find("IfcBeam")).attributes.size(), 8u);
    EXPECT_EQ(s4.entity(s4.find("IfcBeam")).attributes.size(), 9u);

    // HasOpenings: IfcRelVoidsElement.RelatingBuildingElement, the fifth
    // attribute of the relation.
    const InverseDef* openings = s4.entity(s4.find("IfcBeam")).inverse("HasOpenings");
    ASSERT_NE(openings, nullptr);
    EXPECT_EQ(s4.entity(openings->entity).name, "IfcRelVoidsElement");
    EXPECT_EQ(openings->for_index, 4);

    // IsTypedBy exists from IFC4 on; IFC4 splits Nests from Decomposes.
    EXPECT_EQ(s2.entity(s2.find("IfcBeam")).inverse("IsTypedBy"), nullptr);
    EXPECT_NE(s4.entity(s4.find("IfcBeam")).inverse("IsTypedBy"), nullptr);
    EXPECT_EQ(s2.entity(s2.find("IfcBeam")).inverse("Nests"), nullptr);
    const InverseDef* dec2 = s2.entity(s2.find("IfcBeam")).inverse("Decomposes");
    ASSERT_NE(dec2, nullptr);
    EXPECT_EQ(s2.entity(dec2->entity).name, "IfcRelDecomposes");
    const InverseDef* dec4 = s4.entity(s4.find("IfcBeam")).inverse("Decomposes");
    EXPECT_EQ(s4.entity(dec4->entity).name, "IfcRelAggregates");
}

TEST(IfcSchema, IdentifiersMapToTheThreeReleases) {
    struct Case {
        const char* id;
        std::optional<SchemaId> expected;
    } cases[] = {
        {"IFC2X3", SchemaId::Ifc2x3},       {" ifc2x3 ", SchemaId::Ifc2x3}, {"IFC4", SchemaId::Ifc4},
        {"IFC4_ADD2_TC1", SchemaId::Ifc4},  {"IFC4_ADD1", SchemaId::Ifc4},  {"IFC4X3_ADD2", SchemaId::Ifc4x3},
        {"IFC4X3_RC4", SchemaId::Ifc4x3},   {"IFC4X3", SchemaId::Ifc4x3},   {"IFC2X2_FINAL", std::nullopt},
        {"IFC4X1", std::nullopt},           {"", std::nullopt},              {"IFC5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(schema_from_identifier(c.id), c.expected) << c.id;
}

}  // namespace

}  // namespace schema_test
