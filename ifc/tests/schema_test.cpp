#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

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

// Every entity of every release as its EXPRESS file declares it, worked out
// here the plain way (each entity's supertype chain walked, root first): the
// schema's lists, subtypes, descendants and name lookups are the file's.
TEST(IfcSchema, EveryEntityIsWhatTheExpressFileDeclares) {
    const QString data = testsupport::data_dir();
    if (data.isEmpty()) GTEST_SKIP() << "reference data folder not available";
    const std::pair<const char*, SchemaId> releases[] = {
        {"IFC2X3", SchemaId::Ifc2x3}, {"IFC4", SchemaId::Ifc4}, {"IFC4X3", SchemaId::Ifc4x3}};
    for (const auto& [exp_name, id] : releases) {
        SCOPED_TRACE(exp_name);
        const express::Schema x = express::parse(read_all(data + "/ifc-schemas/" + exp_name + ".exp"));
        const Schema& s = Schema::get(id);
        ASSERT_EQ(s.size(), static_cast<int>(x.entities.size()));
        EXPECT_EQ(s.express_name(), x.name);
        std::map<std::string, int> index;
        for (size_t k = 0; k < x.entities.size(); ++k) index[x.entities[k].name] = static_cast<int>(k);
        auto chain = [&](int k) {  // root first, ending with k
            std::vector<int> c;
            for (int a = k; a >= 0;) {
                c.insert(c.begin(), a);
                const std::string& super = x.entities[static_cast<size_t>(a)].supertype;
                a = super.empty() ? -1 : index.at(super);
            }
            return c;
        };
        std::vector<std::vector<int>> chains;
        for (int k = 0; k < s.size(); ++k) chains.push_back(chain(k));
        for (int k = 0; k < s.size(); ++k) {
            const express::Entity& xe = x.entities[static_cast<size_t>(k)];
            const EntityDef& e = s.entity(k);
            SCOPED_TRACE(xe.name);
            ASSERT_EQ(e.name, xe.name);
            EXPECT_EQ(e.index, k);
            EXPECT_EQ(e.abstract, xe.abstract);
            EXPECT_EQ(e.supertype, xe.supertype.empty() ? -1 : index.at(xe.supertype));
            const std::vector<int>& c = chains[static_cast<size_t>(k)];
            EXPECT_EQ(e.depth, static_cast<int>(c.size()) - 1);

            std::vector<std::tuple<std::string, std::string, bool, int>> attrs, got_attrs;
            for (int a : c)
                for (const express::Attribute& at : x.entities[static_cast<size_t>(a)].attributes)
                    attrs.emplace_back(at.name, at.type, at.optional, a);
            for (const AttributeDef& at : e.attributes)
                got_attrs.emplace_back(std::string(at.name), std::string(at.type), at.optional, at.owner);
            EXPECT_EQ(got_attrs, attrs);

            std::vector<std::tuple<std::string, int, std::string, int, bool, int>> invs, got_invs;
            for (int a : c)
                for (const express::Inverse& in : x.entities[static_cast<size_t>(a)].inverses) {
                    const int from = index.at(in.entity);
                    int at_index = -1, n = 0;
                    for (int b : chains[static_cast<size_t>(from)])
                        for (const express::Attribute& at : x.entities[static_cast<size_t>(b)].attributes) {
                            if (at_index < 0 && at.name == in.for_attribute) at_index = n;
                            ++n;
                        }
                    invs.emplace_back(in.name, from, in.for_attribute, at_index, in.aggregate, a);
                }
            for (const InverseDef& in : e.inverses)
                got_invs.emplace_back(std::string(in.name), in.entity, std::string(in.for_attribute), in.for_index,
                                      in.aggregate, in.owner);
            EXPECT_EQ(got_invs, invs);

            std::vector<int> subtypes, descendants;
            for (int j = 0; j < s.size(); ++j) {
                if (x.entities[static_cast<size_t>(j)].supertype == xe.name) subtypes.push_back(j);
                const std::vector<int>& cj = chains[static_cast<size_t>(j)];
                if (std::find(cj.begin(), cj.end(), k) != cj.end()) descendants.push_back(j);
            }
            EXPECT_EQ(std::vector<int>(e.subtypes.begin(), e.subtypes.end()), subtypes);
            const auto below = s.with_subtypes(k);
            EXPECT_EQ(std::vector<int>(below.begin(), below.end()), descendants);
            for (int j : descendants) EXPECT_TRUE(s.is_subtype(j, k));
            if (e.supertype >= 0) EXPECT_FALSE(s.is_subtype(e.supertype, k));

            std::string upper = xe.name, lower = xe.name;
            for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(s.find(upper), k);
            EXPECT_EQ(s.find(lower), k);
        }
        for (size_t t = 0; t < x.types.size(); ++t) {
            const express::Type& xt = x.types[t];
            SCOPED_TRACE(xt.name);
            const int found = s.find_type(xt.name);
            ASSERT_GE(found, 0);
            EXPECT_EQ(s.type_name(found), xt.name);
            EXPECT_EQ(s.type_underlying(found), xt.kind == express::TypeKind::Defined ? xt.underlying : std::string());
        }
        EXPECT_EQ(s.find("IfcNoSuchEntity"), -1);
        EXPECT_EQ(s.find_type("IfcNoSuchType"), -1);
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
