// The pure look-ups of the IFC model reader: name normalising, the
// prioritised property pick, number reading, the authoring family, the mark
// and accessory patterns, safe names and mark groups.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "ifc2nc1/inv_scan/inv_scan_detail.hpp"
#include "ifc2nc1/model/model.hpp"

namespace lookup_test {

using namespace ifc2nc1;
using namespace ifc2nc1::inv_scan;
using namespace ifc2nc1::model;

namespace {

using namespace Qt::StringLiterals;

TEST(IfcLookup, NormalisedNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"  Repère  ", "repere"},
        {"Pièce", "piece"},
        {"Straße", "strasse"},
        {"Part  Mark", "part  mark"},          // inner blanks kept
        {"\u00a0Höhe\u00a0", "hohe"},          // no-break spaces trimmed, ö folded
        {"Qualité", "qualite"},
        {"MATÉRIAU", "materiau"},             // lower case first, then folded
        {"Ñame_á", "ñame_á"},                 // letters outside the table pass
        {"Façade Côté", "facade cote"},
        {"weight", "weight"},                 // already normal
        {"\tMark\r\n", "mark"},
        {"\x0e" "Ab", "\x0e" "ab"},           // a control character that is no white space stays
        {"  ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_n(base::to_q(c.in)), base::to_q(c.out)) << c.in;
        // The in-place comparison means the same as normalising first.
        EXPECT_TRUE(n_matches(base::to_q(c.in), base::to_q(c.out))) << c.in;
        EXPECT_TRUE(n_matches(base::to_q(c.in), base::to_q(c.out).left(2), true)) << c.in;
        EXPECT_FALSE(n_matches(base::to_q(c.in), base::to_q(c.out) + "x")) << c.in;
        EXPECT_FALSE(n_matches(base::to_q(c.in), base::to_q(c.out) + "x", true)) << c.in;
    }
    EXPECT_FALSE(n_matches("Weights", "weight"));
    EXPECT_TRUE(n_matches(" NetVolume ", "netvolume"));
    EXPECT_TRUE(n_matches("Profielnaam", "profi", true));
    EXPECT_FALSE(n_matches("Profielnaam", "Profi", true));  // the needle is taken as normal
}

TEST(IfcLookup, PickOrderExactBeforePrefixAndTableBeforeMap) {
    using V = PropValue;
    const struct {
        const char* what;
        PropMap map;
        const QStringList* keys;
        std::optional<QString> key;  // the property name found, none: nothing
        QString text;                // str() of the value
    } cases[] = {
        {"table order beats map order", {{"Reference", V("R1")}, {"Position", V("P1")}}, &MARK_KEYS, "Position", "P1"},
        {"any exact match beats a prefix", {{u"Repère assemblage"_s, V("A7")}, {"Mark", V("M3")}}, &MARK_KEYS, "Mark", "M3"},
        {"prefix pass takes the assembly mark", {{u"Repère assemblage"_s, V("A7")}}, &MARK_KEYS, u"Repère assemblage"_s, "A7"},
        {"the same set gives the assembly mark exactly", {{u"Repère assemblage"_s, V("A7")}}, &ASM_KEYS, u"Repère assemblage"_s, "A7"},
        {"empty text is passed over", {{"Position", V("")}, {"Mark", V("M3")}}, &MARK_KEYS, "Mark", "M3"},
        {"blanks are usable", {{"Position", V("   ")}, {"Mark", V("M3")}}, &MARK_KEYS, "Position", "   "},
        {"none is passed over", {{"Position", V()}, {"Mark", V(0)}}, &MARK_KEYS, "Mark", "0"},
        {"false is usable", {{"Grade", V(false)}}, &MAT_KEYS, "Grade", "False"},
        {"id never takes part", {{"id", V(7)}}, &MARK_KEYS, std::nullopt, ""},
        {"ID is an ordinary name", {{"ID", V(7)}}, &MARK_KEYS, std::nullopt, ""},
        {"pos matches any name beginning with it", {{"Posted by", V("x")}}, &MARK_KEYS, "Posted by", "x"},
        {"first candidate in map order within one entry", {{" mark ", V("a")}, {"MARK", V("b")}}, &MARK_KEYS, " mark ", "a"},
        {"hoehe and höhe exactly", {{u"HÖHE"_s, V(120)}}, &HEI_KEYS, u"HÖHE"_s, "120"},
        {"Height exactly", {{"Height", V(1.5)}}, &HEI_KEYS, "Height", "1.5"},
        {"Länge folds to lange", {{u"Länge"_s, V(6000)}}, &LEN_KEYS, u"Länge"_s, "6000"},
        {"laenge exactly", {{"LAENGE", V(6000)}}, &LEN_KEYS, "LAENGE", "6000"},
        {"an empty map", {}, &MARK_KEYS, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = pick(c.map, *c.keys);
        ASSERT_EQ(p.has_value(), c.key.has_value());
        if (!p) continue;
        EXPECT_EQ(p->key, *c.key);
        EXPECT_EQ(base::py::str(p->value), c.text);
    }
}

TEST(IfcLookup, NumbersAsPythonReadsThem) {
    using V = PropValue;
    const struct {
        V v;
        std::optional<double> out;
    } cases[] = {
        {V("12.5"), 12.5}, {V("  12.5 "), 12.5}, {V("1_000"), 1000.0}, {V("-1e3"), -1000.0},
        {V("12,5"), std::nullopt}, {V(""), std::nullopt}, {V("12 mm"), std::nullopt}, {V(), std::nullopt},
        {V(true), 1.0}, {V(false), 0.0}, {V(7), 7.0}, {V(2.25), 2.25},
    };
    for (const auto& c : cases) EXPECT_EQ(_num(c.v), c.out) << base::py::repr(c.v).toStdString();
    EXPECT_TRUE(std::isinf(*_num(V("Infinity"))));
    EXPECT_TRUE(std::isnan(*_num(V("nan"))));
}

TEST(IfcLookup, AuthoringFamilyByTableOrder) {
    const struct {
        const char* text;
        const char* family;
    } cases[] = {
        {"", "unknown"},
        {"some unnamed tool 1.0", "unknown"},
        {"TEKLA STRUCTURES 2023", "Tekla"},
        {"Advance Steel 2024", "Advance Steel"},
        {"AdvanceSteel", "Advance Steel"},
        {"advance    steel", "Advance Steel"},
        {"SDS2 8.0", "SDS/2"},
        {"SDS/2", "SDS/2"},
        {"Autodesk Revit 2017 (ENU)", "Revit"},
        {"Autodesk Advance Steel", "Advance Steel"},
        {"Autodesk", "AutoCAD"},
        {"IfcOpenShell 0.7", "Blender/IfcOpenShell"},
        {"Tekla Structures x IfcOpenShell", "Tekla"},
        {"FreeCAD IfcOpenShell", "FreeCAD"},
        {"Trimble Solutions structures", "Tekla"},  // trimble.*structures
        {"AVEVA E3D", "Plant3D/PDMS/E3D"},
        {"nemetschek scia", "Allplan"},  // the Allplan row comes first
    };
    for (const auto& c : cases) EXPECT_EQ(app_family(base::to_q(c.text)), base::to_q(c.family)) << c.text;
    EXPECT_EQ(APP_PATTERNS().size(), 21u);
}

TEST(IfcLookup, MarkAndAccessoryPatterns) {
    const struct {
        const char* text;
        bool id_tag, generic;
    } names[] = {
        {"ID1A2B3C4D-5E6F-7A8B", true, false},
        {"id1a2b3c4d-5e6f", true, false},
        {"ID1A2B3C4-5E6F", false, false},  // seven digits
        {"ID12345678", false, false},      // no hyphen
        {"XID1A2B3C4D-5E6F", false, false},
        {"ID1A2B3G4D-5E6F", false, false},  // G is no hex digit
        {"Beam", false, true},
        {"PLATE", false, true},
        {"IfcMember", false, true},
        {"ifc_x", false, true},
        {"", false, true},
        {"   ", false, true},
        {"Beam 1", false, false},
        {"HEA200", false, false},
        {"Column-A", false, false},
        {"ifc", false, false},
        {"IfcČlen", false, true},  // \w is Unicode
    };
    for (const auto& c : names) {
        EXPECT_EQ(ID_TAG().match(base::to_q(c.text)).hasMatch(), c.id_tag) << c.text;
        EXPECT_EQ(GENERIC_NAME().match(base::to_q(c.text)).hasMatch(), c.generic) << c.text;
    }
    const struct {
        const char* text;
        bool acc;
    } acc[] = {
        {"NUT M20", true},      {"M20WASHER", true},   {"HEX_NUT", true}, {"TF-M 30", true},
        {"SHEAR STUD", true},   {"ANCHOR PLATE", true}, {"nut", true},    {"WALNUT", false},
        {"BOLTED", false},      {"SCREWS", false},     {"STUDS", false},  {"ECROUS", false},
        {"DEVIS", false},       {"HEA200 BEAM", false},
    };
    for (const auto& c : acc) EXPECT_EQ(ACC_RX().match(base::to_q(c.text)).hasMatch(), c.acc) << c.text;
}

TEST(IfcLookup, SafeNamesUniqueIgnoringCase) {
    {
        QSet<QString> taken;
        const struct {
            const char* mark;
            const char* out;
        } seq[] = {
            {"P1", "P1"}, {"p1", "p1_2"}, {"P1", "P1_3"}, {"P1_2", "P1_2_2"}, {"", "part"}, {"", "part_2"},
        };
        for (const auto& c : seq) EXPECT_EQ(safe_name(base::to_q(c.mark), taken), base::to_q(c.out)) << c.mark;
        EXPECT_TRUE(taken.contains("p1_3"));
        EXPECT_FALSE(taken.contains("P1_3"));
    }
    const struct {
        const char* mark;
        const char* out;
    } fresh[] = {
        {"Č-12/A b", "C-12_A_b"},
        {"  Pos. 1  ", "Pos._1"},
        {"ß", "part"},
        {"a<b>c|d?e*f:g\"h\\i", "a_b_c_d_e_f_g_h_i"},
        {"x\x1f\x1cy", "x_y"},
        {"._name_.", "name"},
        {"#A(1)", "A1"},
        {"Zürich+1.5", "Zurich+1.5"},
    };
    for (const auto& c : fresh) {
        QSet<QString> taken;
        EXPECT_EQ(safe_name(base::to_q(c.mark), taken), base::to_q(c.out)) << c.mark;
    }
    QSet<QString> taken;
    const QString fifty = QString(38, 'A') + "._" + QString(10, 'B');
    const QString first = safe_name(fifty, taken);
    EXPECT_EQ(first, QString(38, 'A') + "._");  // its first 40 characters, the cut's "._" kept
    EXPECT_EQ(safe_name(fifty, taken), first + "_2");
    EXPECT_EQ(safe_name(fifty, taken).size(), 42);
}

TEST(IfcLookup, GroupsByMarkInFirstSeenOrder) {
    EXPECT_TRUE(group_by_mark({}).empty());
    std::vector<IfcPart> parts(4);
    const char* marks[] = {"B2", "A1", "B2", "a1"};
    for (int k = 0; k < 4; ++k) {
        parts[k].mark = marks[k];
        parts[k].guid = QString::number(k);
    }
    const auto g = group_by_mark(parts);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].mark, "B2");
    ASSERT_EQ(g[0].parts.size(), 2u);
    EXPECT_EQ(g[0].parts[0].guid, "0");
    EXPECT_EQ(g[0].parts[1].guid, "2");
    EXPECT_EQ(g[1].mark, "A1");
    EXPECT_EQ(g[2].mark, "a1");
    // The key follows the mark when the converter renames a part.
    parts[0].mark = "X";
    EXPECT_EQ(parts[0].key(), "X");
}

}  // namespace

}  // namespace lookup_test
