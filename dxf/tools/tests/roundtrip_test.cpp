// Saving keeps what a document holds: every sample drawing, written in its
// own release and in R2010 and R2018, reads back with the same header,
// tables, blocks, layouts, entities and objects, attribute by attribute.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/entities/tests/dump.hpp"
#include "dxf/entities/tests/support.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/refblocks.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf_roundtrip_test {

using namespace dxf::tags;

using namespace dxf::entities;

using namespace dxf::tools;
using namespace dxftest;

namespace {

struct Sample {
    QString path;
    std::unique_ptr<Document> doc;
};

// Every DXF sample our reader reads (strictly, or in recovery).
std::vector<Sample> samples() {
    std::vector<Sample> out;
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) return out;
    QStringList paths;
    QDirIterator it(root, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << it.next();
    paths.sort();
    for (const QString& p : paths) {
        std::unique_ptr<Document> d;
        try {
            d = readfile(p);
        } catch (const Error&) {
            try {
                d = recover::readfile(p).doc;
            } catch (const Error&) {
            }
        }
        if (d) out.push_back({p, std::move(d)});
    }
    return out;
}

std::vector<std::string> releases_for(const Document& d) {
    std::vector<std::string> out;
    const std::string own = d.dxfversion().toStdString();
    for (const char* v : {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})
        if (own == v) out.push_back(own);
    for (const char* v : {"AC1024", "AC1032"})
        if (own != v) out.push_back(v);
    return out;
}

std::unique_ptr<Document> saved_and_read(const Document& d, const std::string& release) {
    const QByteArray saved = d.to_dxf(release);
    return read_bytes(std::string_view(saved.constData(), size_t(saved.size())));
}

// What saving adds on purpose: the release written, a handle seed and a
// CLASSES section where the file had none, a table's owner and a block's
// second name where an R12 file leaves them out, the count of a table that
// holds more entries than its file said (or gave none), the paper space
// flag of the active paper space's entities, and the links between blocks,
// layouts, block records and tables as the document holds them.
// From R2018 on linked MTEXT columns are embedded in their first MTEXT
// (DxfWriter.LinkedColumnsAreEmbeddedFromR2018 checks its text, setup and
// lines): the column MTEXTs and what they own are not written. The handles
// of those MTEXTs, and of the columns and what they own.
std::set<std::string> embedded_columns(const Document& d) {
    std::set<std::string> out, gone;
    for (BlockLayout* b : d.blocks())
        for (Entity* e : *b)
            if (auto* m = e->as<MText>(); m && !m->columns().empty()) {
                out.insert(e->handle().toStdString());
                for (Entity* c : m->columns()) gone.insert(c->handle().toStdString());
            }
    for (bool grew = !gone.empty(); grew;) {
        grew = false;
        for (Entity* o : d.objects())
            if (o->dxf().supports("owner") && gone.count(o->dxf().get_str("owner").toStdString()) &&
                gone.insert(o->handle().toStdString()).second)
                grew = true;
    }
    out.insert(gone.begin(), gone.end());
    return out;
}

bool expected(const Difference& x, const Document& d, const std::string& release, const Dump& after) {
    const bool added = x.before == "<absent>";
    if (release >= "AC1032" && (x.type == "MTEXT" || x.type == "DICTIONARY" || x.type == "XRECORD" ||
                                (x.type == "OBJECTS" && x.field == "order"))) {
        const std::set<std::string> columns = embedded_columns(d);
        for (const std::string& h : columns)
            if (x.key.size() > h.size() + 2 && x.key.compare(x.key.size() - h.size() - 2, h.size() + 2, " #" + h) == 0)
                return true;
        if (x.type == "MTEXT" && x.field == "children")
            for (const std::string& h : columns)
                if (x.key.find(" MTEXT #" + h) != std::string::npos) return true;
        if (x.type == "OBJECTS" && !columns.empty()) {
            // The order of the objects written: the file's, less the columns' own.
            std::string kept;
            size_t at = 0;
            while (at < x.before.size()) {
                const size_t end = x.before.find(' ', at);
                const std::string h = x.before.substr(at, end - at);
                if (!columns.count(h)) kept += h + " ";
                at = end == std::string::npos ? x.before.size() : end + 1;
            }
            return kept == x.after;
        }
    }
    if (x.key == "HEADER")
        return (x.field == "$ACADVER" && d.dxfversion().toStdString() != release) ||
               (x.field == "$HANDSEED" &&
                (added || parse_handle(x.after.substr(3, x.after.size() - 4)) >
                              parse_handle(x.before.substr(3, x.before.size() - 4))));
    if (x.type == "SECTION CLASSES") return x.field == "added";
    if (x.type == "TABLE" && x.field == "count")
        return added || std::stoll(x.after) > std::stoll(x.before);
    if (x.type == "TABLE" && x.field == "owner") return added && x.after == "'0'";
    if (x.type == "BLOCK" && x.field == "name2") return added;
    if ((x.type == "BLOCK" || x.type == "ENDBLK") && x.field == "owner") {
        // The owner written is the block record the block is linked to.
        auto it = after.find(x.key.substr(0, x.key.find(x.type == "BLOCK" ? " BLOCK BLOCK #" : " ENDBLK ENDBLK #")));
        return it != after.end() && "'" + it->second.fields.at("record") + "'" == x.after;
    }
    if (x.type == "TABLE" && x.field == "added") return true;
    // The links between layouts and block records are written as the
    // document holds them.
    if ((x.type == "LAYOUT" && x.field == "block_record_handle") || (x.type == "BLOCK_RECORD" && x.field == "layout")) {
        auto it = after.find(x.key);
        return it != after.end() && "'" + it->second.linked + "'" == x.after;
    }
    // A table entry without an owner belongs to its table.
    if (x.field == "owner" && added && x.key.rfind("TABLE ", 0) == 0) {
        const std::string table = x.key.substr(0, x.key.find(' ', 6));
        auto head = after.lower_bound(table + " head TABLE #");
        return head != after.end() && head->first.rfind(table + " head TABLE #", 0) == 0 &&
               "'" + head->first.substr(head->first.find('#') + 1) + "'" == x.after;
    }
    if (x.type == "LTYPE" && x.field == "raw") return added && x.after == "100=AcDbLinetypeTableRecord|72=65|73=0|40=0.0|";
    if (x.field == "paperspace") return added && x.after == "1";
    return false;
}

}  // namespace

TEST(DxfRoundTrip, EverySampleKeepsWhatItHolds) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    const auto all = samples();
    ASSERT_GT(all.size(), 40u);
    // "TYPE field" -> the files it differs in, and one example.
    struct Seen {
        std::set<std::string> files;
        std::string example;
    };
    std::map<std::string, Seen> by_field;
    for (const Sample& s : all) {
        const Dump before = dump(*s.doc);
        for (const std::string& release : releases_for(*s.doc)) {
            const std::string name = s.path.mid(root.size() + 1).toStdString();
            std::unique_ptr<Document> back;
            try {
                back = saved_and_read(*s.doc, release);
            } catch (const Error& e) {
                ADD_FAILURE() << name << " saved as " << release << " does not read: " << e.what();
                continue;
            }
            const Dump after = dump(*back);
            for (const Difference& x : compare(before, after)) {
                if (expected(x, *s.doc, release, after)) continue;
                Seen& seen = by_field[x.type + " " + x.field];
                if (seen.files.empty())
                    seen.example = name + " as " + release + ": " + x.key + "\n  before: " + x.before.substr(0, 400) +
                                   "\n  after:  " + x.after.substr(0, 400);
                seen.files.insert(name);
            }
        }
    }
    for (const auto& [field, seen] : by_field)
        ADD_FAILURE() << field << " differs in " << seen.files.size() << " files, e.g. " << seen.example;
}

namespace {

using dxftest::tags;

// A drawing of the given release: the header, a table section, the
// entities and the objects given.
std::string roundtrip_drawing(const char* acadver, const std::string& tables, const std::string& body,
                    const std::string& objects = {}, const std::string& header = {}) {
    std::string s = tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, acadver}, {9, "$HANDSEED"},
                          {5, "FFFF"}}) +
                    header + tags({{0, "ENDSEC"}});
    if (!tables.empty()) s += tags({{0, "SECTION"}, {2, "TABLES"}}) + tables + tags({{0, "ENDSEC"}});
    s += tags({{0, "SECTION"}, {2, "ENTITIES"}}) + body + tags({{0, "ENDSEC"}});
    if (!objects.empty()) s += tags({{0, "SECTION"}, {2, "OBJECTS"}}) + objects + tags({{0, "ENDSEC"}});
    return s + tags({{0, "EOF"}});
}

Entity* first(const Document& d, const char* type) {
    auto all = d.modelspace().query(type);
    return all.empty() ? nullptr : all.front();
}

// Where the tag (code, value) stands in a saved file, npos when it is not there.
size_t at(const std::string& saved, int code, const char* value) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d", code);
    return saved.find(std::string("\n") + c + "\n" + value + "\n");
}

// Small drawings of what saving lost: each comes back the same from every
// release, and the check sees the data itself.
struct Case {
    const char* name;
    std::string text;
    std::function<void(const Document& back, const std::string& saved, const std::string& release)> check;
};

std::vector<Case> lost_cases() {
    std::vector<Case> cases;
    cases.push_back(
        {"LEADER with its path and its own arrow block",
         roundtrip_drawing("AC1015",
                 tags({{0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "B1"},
                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "_DOT"}, {0, "ENDTAB"}}),
                 tags({{0, "LEADER"}, {5, "1A1"}, {100, "AcDbEntity"}, {8, "DIM"}, {100, "AcDbLeader"},
                       {3, "Standard"}, {71, "1"}, {72, "0"}, {73, "3"}, {76, "3"}, {10, "0"}, {20, "0"}, {30, "0"},
                       {10, "50"}, {20, "25"}, {30, "0"}, {10, "80"}, {20, "25"}, {30, "0"}, {1001, "ACAD"},
                       {1000, "DSTYLE"}, {1002, "{"}, {1070, "341"}, {1005, "B1"}, {1070, "41"}, {1040, "3.5"},
                       {1002, "}"}})),
         [](const Document& d, const std::string&, const std::string&) {
             Entity* l = first(d, "LEADER");
             ASSERT_NE(l, nullptr);
             EXPECT_EQ(l->as<Leader>()->vertices(), (std::vector<Vec3>{{0, 0, 0}, {50, 25, 0}, {80, 25, 0}}));
             EXPECT_TRUE(leader_has_arrow(*l));
             EXPECT_EQ(referenced_blocks(*l), (std::vector<QString>{QStringLiteral("B1")}));
         }});
    cases.push_back(
        {"SPLINE with knots, weights, control and fit points",
         roundtrip_drawing("AC1018", {},
                 tags({{0, "SPLINE"}, {5, "5A1"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbSpline"}, {70, "12"},
                       {71, "2"}, {72, "6"}, {73, "3"}, {74, "2"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"},
                       {40, "1"}, {40, "1"}, {41, "1"}, {41, "0.7071067811865476"}, {41, "1"}, {10, "0"}, {20, "0"},
                       {30, "0"}, {10, "10"}, {20, "10"}, {30, "0"}, {10, "20"}, {20, "0"}, {30, "0"}, {11, "0"},
                       {21, "0"}, {31, "0"}, {11, "20"}, {21, "0"}, {31, "0"}})),
         [](const Document& d, const std::string&, const std::string&) {
             const SplineExtra& s = first(d, "SPLINE")->as<Spline>()->data();
             EXPECT_EQ(s.knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
             EXPECT_EQ(s.weights, (std::vector<double>{1, 0.7071067811865476, 1}));
             EXPECT_EQ(s.control_points, (std::vector<Vec3>{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}));
             EXPECT_EQ(s.fit_points, (std::vector<Vec3>{{0, 0, 0}, {20, 0, 0}}));
         }});
    cases.push_back(
        {"polyface mesh with its face record",
         roundtrip_drawing("AC1015", {},
                 tags({{0, "POLYLINE"}, {5, "B0"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyFaceMesh"},
                       {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "64"}, {71, "3"}, {72, "1"}}) +
                     tags({{0, "VERTEX"}, {5, "B1"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"},
                           {100, "AcDbPolyFaceMeshVertex"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "192"}}) +
                     tags({{0, "VERTEX"}, {5, "B2"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"},
                           {100, "AcDbPolyFaceMeshVertex"}, {10, "1"}, {20, "0"}, {30, "0"}, {70, "192"}}) +
                     tags({{0, "VERTEX"}, {5, "B3"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbVertex"},
                           {100, "AcDbPolyFaceMeshVertex"}, {10, "0"}, {20, "1"}, {30, "1"}, {70, "192"}}) +
                     tags({{0, "VERTEX"}, {5, "B4"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbFaceRecord"},
                           {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "-3"}}) +
                     tags({{0, "SEQEND"}, {5, "B5"}, {100, "AcDbEntity"}, {8, "0"}})),
         [](const Document& d, const std::string& saved, const std::string&) {
             auto vs = first(d, "POLYLINE")->as<Polyline>()->vertices();
             ASSERT_EQ(vs.size(), 4u);
             EXPECT_EQ(vs[3]->dxf().get_int("vtx0"), 1);
             EXPECT_EQ(vs[3]->dxf().get_int("vtx2"), -3);
             EXPECT_NE(at(saved, 100, "AcDbFaceRecord"), std::string::npos);
             EXPECT_NE(at(saved, 100, "AcDbPolyFaceMesh"), std::string::npos);
         }});
    cases.push_back(
        {"ATTDEF with its tag, prompt and flags",
         roundtrip_drawing("AC1015", {},
                 tags({{0, "ATTDEF"}, {5, "A1"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, "1"},
                       {20, "2"}, {30, "0"}, {40, "2.5"}, {1, "?"}, {100, "AcDbAttributeDefinition"},
                       {3, "Position"}, {2, "POS"}, {70, "8"}})),
         [](const Document& d, const std::string&, const std::string&) {
             Entity* a = first(d, "ATTDEF");
             EXPECT_EQ(a->as<AttDef>()->tag(), QStringLiteral("POS"));
             EXPECT_EQ(a->dxf().get_str("prompt"), QStringLiteral("Position"));
             EXPECT_EQ(a->dxf().get_int("flags"), 8);
         }});
    cases.push_back(
        {"layer with plot style, material and true colour",
         roundtrip_drawing("AC1015",
                 tags({{0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {70, "1"}, {0, "LAYER"}, {5, "10"},
                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}, {2, "STEEL"}, {70, "0"},
                       {62, "3"}, {420, "65280"}, {6, "Continuous"}, {370, "50"}, {390, "F"}, {347, "47"},
                       {0, "ENDTAB"}}),
                 {}),
         [](const Document& d, const std::string&, const std::string&) {
             Entity* l = d.layers().get(QStringLiteral("STEEL"));
             EXPECT_EQ(l->dxf().get_str("plotstyle_handle"), QStringLiteral("F"));
             EXPECT_EQ(l->dxf().get_str("material_handle"), QStringLiteral("47"));
             EXPECT_EQ(l->dxf().get_int("true_color"), 65280);
         }});
    cases.push_back(
        {"the view of a VPORT, the paper of a LAYOUT and an owning dictionary",
         roundtrip_drawing("AC1015",
                 tags({{0, "TABLE"}, {2, "VPORT"}, {5, "8"}, {70, "1"}, {0, "VPORT"}, {5, "29"},
                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbViewportTableRecord"}, {2, "*Active"}, {70, "0"},
                       {12, "142.5"}, {22, "103.25"}, {40, "206.5"}, {41, "1.38"}, {0, "ENDTAB"}, {0, "TABLE"},
                       {2, "BLOCK_RECORD"}, {5, "1"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "1F"}, {330, "1"},
                       {100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, "*Model_Space"},
                       {340, "1E"}, {0, "ENDTAB"}}),
                 tags({{0, "LINE"}, {5, "20"}, {102, "{ACAD_XDICTIONARY"}, {360, "C1"}, {102, "}"},
                       {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"},
                       {21, "1"}, {31, "0"}}),
                 tags({{0, "DICTIONARY"}, {5, "C"}, {100, "AcDbDictionary"}, {281, "1"}, {3, "ACAD_LAYOUT"},
                       {350, "1A"}, {0, "DICTIONARY"}, {5, "1A"}, {330, "C"}, {100, "AcDbDictionary"}, {281, "1"},
                       {3, "Model"}, {350, "1E"}, {0, "LAYOUT"}, {5, "1E"}, {330, "1A"}, {100, "AcDbPlotSettings"},
                       {1, ""}, {4, "ISO_A1_(841.00_x_594.00_MM)"}, {44, "841"}, {45, "594"}, {70, "688"},
                       {100, "AcDbLayout"}, {1, "Model"}, {70, "1"}, {71, "0"}, {330, "1F"}, {0, "DICTIONARY"}, {5, "C1"},
                       {330, "20"}, {100, "AcDbDictionary"}, {280, "1"}, {281, "1"}, {3, "STEEL_PART"}, {360, "C2"},
                       {0, "XRECORD"}, {5, "C2"}, {330, "C1"}, {100, "AcDbXrecord"}, {1, "HEB200 S355J2"}})),
         [](const Document& d, const std::string& saved, const std::string&) {
             // The file's view and paper, once each (not after a default one).
             EXPECT_NE(at(saved, 12, "142.5"), std::string::npos);
             EXPECT_EQ(at(saved, 12, "0.0"), std::string::npos);
             EXPECT_NE(at(saved, 4, "ISO_A1_(841.00_x_594.00_MM)"), std::string::npos);
             EXPECT_EQ(at(saved, 4, "A3"), std::string::npos);
             auto* x = dynamic_cast<const DictionaryExtra*>(d.entitydb().get(QStringLiteral("C1"))->extra());
             ASSERT_NE(x, nullptr);
             EXPECT_EQ(x->entry_code(0), 360);
             EXPECT_NE(at(saved, 360, "C2"), std::string::npos);
         }});
    cases.push_back(
        {"ACAD_TABLE keeps the order of its groups",
         roundtrip_drawing("AC1027", {},
                 tags({{0, "ACAD_TABLE"}, {5, "9C"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"},
                       {2, "*T1"}, {10, "0"}, {20, "0"}, {30, "0"}, {100, "AcDbTable"}, {280, "0"}, {342, "6B"},
                       {343, "9D"}, {11, "1"}, {21, "0"}, {31, "0"}, {90, "22"}, {91, "2"}, {92, "1"}, {93, "0"},
                       {141, "9"}, {141, "9"}, {142, "60"}, {171, "1"}})),
         [](const Document& d, const std::string& saved, const std::string&) {
             EXPECT_EQ(first(d, "ACAD_TABLE")->dxf().get_int("n_rows"), 2);
             EXPECT_LT(at(saved, 280, "0"), at(saved, 342, "6B"));
             EXPECT_LT(at(saved, 90, "22"), at(saved, 91, "2"));
             EXPECT_LT(at(saved, 92, "1"), at(saved, 93, "0"));
         }});
    cases.push_back(
        {"MTEXT with a background fill",
         roundtrip_drawing("AC1027", {},
                 tags({{0, "MTEXT"}, {5, "C0"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"},
                       {20, "0"}, {30, "0"}, {40, "2.5"}, {1, "Pos. 12"}, {90, "3"}, {63, "256"}, {45, "1.5"},
                       {441, "0"}})),
         [](const Document& d, const std::string&, const std::string&) {
             Entity* m = first(d, "MTEXT");
             EXPECT_EQ(m->dxf().get_int("bg_fill"), 3);
             EXPECT_EQ(m->dxf().get_double("box_fill_scale"), 1.5);
         }});
    cases.push_back(
        {"CLASSES and a thumbnail",
         [] {
             std::string d = roundtrip_drawing("AC1015", {}, tags({{0, "POINT"}, {5, "20"}, {100, "AcDbEntity"}, {8, "0"},
                                                         {100, "AcDbPoint"}, {10, "1"}, {20, "2"}, {30, "3"}}));
             const std::string classes = tags({{0, "SECTION"}, {2, "CLASSES"}, {0, "CLASS"}, {1, "ACDBDICTIONARYWDFLT"},
                                               {2, "AcDbDictionaryWithDefault"}, {3, "ObjectDBX Classes"}, {90, "0"},
                                               {280, "0"}, {281, "0"}, {0, "ENDSEC"}});
             const size_t after_header = d.find("ENDSEC\n") + 7;
             d.insert(after_header, classes);
             d.insert(d.rfind("  0\nEOF") != std::string::npos ? d.rfind("  0\nEOF") : d.rfind("0\nEOF"),
                      tags({{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "4"}, {310, "0A0B0C0D"}, {0, "ENDSEC"}}));
             return d;
         }(),
         [](const Document& d, const std::string& saved, const std::string&) {
             ASSERT_EQ(d.raw_sections().size(), 2u);
             EXPECT_EQ(d.raw_sections()[0].name, "CLASSES");
             EXPECT_EQ(d.raw_sections()[1].name, "THUMBNAILIMAGE");
             EXPECT_LT(at(saved, 2, "CLASSES"), at(saved, 2, "TABLES"));
             EXPECT_GT(at(saved, 2, "THUMBNAILIMAGE"), at(saved, 2, "OBJECTS"));
         }});
    cases.push_back(
        {"text of an R12 drawing in its code page",
         tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
               {9, "$LIMMIN"}, {10, "0"}, {20, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
               {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {2, "BEMA\xDF" "UNG"}, {70, "0"}, {62, "1"},
               {6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"},
               {8, "BEMA\xDF" "UNG"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {1, "\\U+220519 L=450"}, {0, "ENDSEC"},
               {0, "EOF"}}),
         [](const Document& d, const std::string& saved, const std::string& release) {
             const QString layer = QString::fromUtf8("BEMAßUNG");
             EXPECT_NE(d.layers().get(layer), nullptr);
             EXPECT_EQ(first(d, "TEXT")->dxf().get_str("layer"), layer);
             EXPECT_EQ(first(d, "TEXT")->dxf().get_str("text"), QString::fromUtf8("∅19 L=450"));
             // Before R2007 the code page's own letters stay bytes of it.
             if (release == "AC1015") {
                 EXPECT_NE(saved.find("BEMA\xDF" "UNG"), std::string::npos);
                 EXPECT_NE(saved.find("\\U+220519"), std::string::npos);
             }
             // The limits stay plane points.
             EXPECT_NE(saved.find("$LIMMIN\n 10\n0.0\n 20\n0.0\n  9\n"), std::string::npos);
         }});
    return cases;
}

}  // namespace

TEST(DxfRoundTrip, WhatSavingLostComesBackFromEveryRelease) {
    for (const Case& c : lost_cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Document> d;
        ASSERT_NO_THROW(d = read_bytes(c.text));
        const Dump before = dump(*d);
        for (const char* release : {"AC1015", "AC1024", "AC1032"}) {
            SCOPED_TRACE(release);
            const QByteArray bytes = d->to_dxf(release);
            const std::string saved(bytes.constData(), size_t(bytes.size()));
            std::unique_ptr<Document> back;
            ASSERT_NO_THROW(back = read_bytes(saved));
            const Dump after = dump(*back);
            for (const Difference& x : compare(before, after))
                if (!expected(x, *d, release, after))
                    ADD_FAILURE() << x.key << " field " << x.field << "\n  before: " << x.before
                                  << "\n  after:  " << x.after;
            c.check(*back, saved, release);
        }
    }
}

namespace {

// The Python that has ezdxf, or empty.
QString ezdxf_python() {
    QString py = qEnvironmentVariable("EZDXF_PYTHON", QStringLiteral("/usr/bin/python3"));
    QProcess p;
    p.start(py, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? py : QString();
}

}  // namespace

// ezdxf as a second reader: every saved sample and small drawing reads
// strictly without audit errors of its own, and ezdxf sees in it what it
// sees in the original (bench/dxf-roundtrip-vs-ezdxf compares).
TEST(DxfRoundTrip, EzdxfSeesInTheSavedFileWhatItSeesInTheOriginal) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    const QString py = ezdxf_python();
    if (py.isEmpty()) GTEST_SKIP() << "this machine has no Python with ezdxf (Debian's python3-ezdxf)";
    QTemporaryDir tmp;
    QStringList args = {QDir(testsupport::source_dir()).filePath(QStringLiteral("bench/dxf-roundtrip-vs-ezdxf")),
                        QStringLiteral("--saved")};
    int n = 0;
    auto save_all = [&](const QString& original, const Document& d) {
        args << original;
        for (const std::string& release : releases_for(d)) {
            const QString path = tmp.filePath(QStringLiteral("%1_%2.dxf").arg(n).arg(QString::fromStdString(release)));
            d.saveas(path, release);
            args << path;
        }
        args << QStringLiteral("--");
        ++n;
    };
    for (const Sample& s : samples()) save_all(s.path, *s.doc);
    for (const Case& c : lost_cases()) {
        const QString path = tmp.filePath(QStringLiteral("case%1.dxf").arg(n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text.data(), qint64(c.text.size()));
        f.close();
        save_all(path, *read_bytes(c.text));
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(py, args);
    ASSERT_TRUE(p.waitForFinished(280000)) << "ezdxf took too long";
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(" 0 differences"))) << out.toStdString();
}

// The speed comparisons with ezdxf go on past a file ezdxf fails on with
// more than its own DXF error: it is named ("ezdxf: cannot read (...)") and
// left out, and the speed-up covers the files both read. Our side is a
// stand-in printing fixed times (the comparison of the sides is the
// scripts' own); ezdxf reads the real files. The drawing comparison needs
// ezdxf's Qt binding as well.
TEST(DxfBench, TheEzdxfComparisonsNameAFileEzdxfCannotReadAndGoOn) {
    VELBRANT_REQUIRE_FIXTURE(broken, "ezdxf/integration_tests/data/layout_broken_links.dxf");
    VELBRANT_REQUIRE_FIXTURE(colors, "ezdxf/examples_dxf/colors.dxf");
    VELBRANT_REQUIRE_FIXTURE(r12, "ezdxf/integration_tests/data/ASCII_R12.dxf");
    const QString py = ezdxf_python();
    if (py.isEmpty()) GTEST_SKIP() << "this machine has no Python with ezdxf (Debian's python3-ezdxf)";
    QTemporaryDir tmp;
    struct Case {
        const char* script;
        const char* tool_env;
        const char* line;  // what the stand-in prints per file: time, counts, path, no error
        bool needs_qt;
    } cases[] = {
        {"bench/dxf-vs-ezdxf", "DXF_BENCH_TOOL", "0.001000\\t7\\t%s\\t\\n", false},
        {"bench/dxf-draw-vs-ezdxf", "DXF_DRAW_TOOL", "0.001000\\t7\\t7\\t%s\\t\\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        if (c.needs_qt) {
            QProcess q;
            q.start(py, {QStringLiteral("-c"), QStringLiteral("import PyQt5.QtWidgets")});
            if (!q.waitForFinished(60000) || q.exitCode() != 0) continue;
        }
        const QString tool = tmp.filePath(QStringLiteral("tool.sh"));
        QFile t(tool);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(QByteArray("#!/bin/sh\nshift 2\nfor f; do printf '") + c.line + "' \"$f\"; done\n");
        t.close();
        t.setPermissions(t.permissions() | QFileDevice::ExeOwner);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(c.tool_env), tool);
        env.insert(QStringLiteral("EZDXF_PYTHON"), py);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QDir(testsupport::source_dir()).filePath(QString::fromLatin1(c.script)),
                {QStringLiteral("--runs"), QStringLiteral("1"), broken, colors, r12});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("layout_broken_links.dxf\tezdxf: cannot read (KeyError: 'FFFA')")))
            << out.toStdString();
        // One line for each file ezdxf read, then the speed-up over those.
        EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("\\d\\.\\dx\\n"))), 2) << out.toStdString();
        EXPECT_TRUE(out.trimmed().split(u'\n').last().startsWith(QStringLiteral("speedup "))) << out.toStdString();
    }
}

namespace {

// The raw tags of an entity without the writer's anchors.
std::vector<std::pair<int, std::string>> raw_of(const Entity* e) {
    std::vector<std::pair<int, std::string>> out;
    for (const RawTag& t : e->raw_tags())
        if (t.code >= 0) out.emplace_back(t.code, t.value);
    return out;
}

bool holds_run(const std::vector<std::pair<int, std::string>>& tags, const std::vector<std::pair<int, std::string>>& run) {
    return std::search(tags.begin(), tags.end(), run.begin(), run.end()) != tags.end();
}

}  // namespace

// A repeat of an attribute's group code stays a raw tag where the file has
// it, and saving writes the attribute before it, where a reader takes the
// first of the two for the attribute: a second x without its y (which the
// read back took for the point and refused) and a whole second point (which
// swapped with the first) read back as the repeat they were. The values are
// the files' own, by hand (the first of the two counts). ezdxf 0.18.1 refuses
// the first two files, original and saved ("Missing required y coordinate");
// of the third it takes the last point, (0, 1, 0), in the original and in the
// saved file alike (in what this writer saved before, (0, 0, 1)).
TEST(DxfRoundTrip, ARepeatedGroupCodeReadsBackAsARepeat) {
    using Run = std::vector<std::pair<int, std::string>>;
    struct Pripad {
        const char* name;
        std::string text;
        const char* type;
        const char* attribute;
        Vec3 value;
        std::vector<Run> repeats;  // kept as raw tags
    } pripady[] = {
        {"INSERT with a second extrusion x and z but no y",
         entities(tags({{0, "INSERT"}, {1000, "x"}, {210, "0"}, {220, "0"}, {210, "0"}, {230, "1"},
                        {100, "AcDbEntity"}, {11, "4"}})),
         "INSERT", "extrusion", {0, 0, 0}, {{{210, "0"}, {230, "1"}}, {{11, "4"}}}},
        {"MTEXT with a lone y and a second insertion x without its y",
         entities(tags({{0, "MTEXT"}, {20, "2"}, {38, "1"}, {100, "AcDbEntity"}, {10, "1"}, {20, "2"}, {230, "1"},
                        {10, "1"}, {230, "1"}})),
         "MTEXT", "insert", {1, 2, 0}, {{{20, "2"}, {38, "1"}}, {{230, "1"}}, {{10, "1"}, {230, "1"}}}},
        {"INSERT with a whole second extrusion before the markers",
         entities(tags({{0, "INSERT"}, {210, "0"}, {220, "0"}, {230, "1"}, {210, "0"}, {220, "1"}, {230, "0"},
                        {100, "AcDbEntity"}, {8, "0"}, {11, "4"}, {21, "4"}, {100, "AcDbBlockReference"}, {2, "B"},
                        {10, "0"}, {20, "0"}, {30, "0"}})),
         "INSERT", "extrusion", {0, 0, 1}, {{{210, "0"}, {220, "1"}, {230, "0"}}, {{11, "4"}, {21, "4"}}}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<Document> d;
        ASSERT_NO_THROW(d = strict(p.text));
        ASSERT_NE(first(*d, p.type), nullptr);
        EXPECT_EQ(first(*d, p.type)->dxf().get_vec3(p.attribute), p.value);
        for (const char* release : {"", "AC1032"}) {
            SCOPED_TRACE(release);
            const QByteArray saved = d->to_dxf(release);
            std::unique_ptr<Document> back;
            ASSERT_NO_THROW(back = read_bytes(std::string_view(saved.constData(), size_t(saved.size()))));
            const Entity* e = first(*back, p.type);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->dxf().get_vec3(p.attribute), p.value);
            for (const Run& r : p.repeats) EXPECT_TRUE(holds_run(raw_of(e), r)) << r.front().first;
            // Saving what was read back writes the same file.
            EXPECT_EQ(back->to_dxf(release), saved);
        }
    }
}

// ENTITIES tells model and paper space apart by the paper-space flag (67)
// alone, so saving writes each entity's flag as the space's own: entities
// of an R12 file's model-space block flagged as paper space, and those of
// its paper-space block flagged as model space, a type kept raw and a LINE
// of each, stay in the space of their block. (ezdxf 0.18.1 reads the
// model-space block alike, SOMETHING, LINE and CIRCLE in model space, in
// the file without the paper-space block; it refuses the raw OTHER flagged
// in paper space.)
TEST(DxfRoundTrip, EntitiesStayInTheSpaceOfTheirBlock) {
    auto block = [](const char* name, const std::string& body) {
        return tags({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, name}, {1, ""}}) +
               body + tags({{0, "ENDBLK"}, {8, "0"}});
    };
    const std::string text =
        tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}, {0, "SECTION"},
              {2, "BLOCKS"}}) +
        block("$MODEL_SPACE", tags({{0, "SOMETHING"}, {8, "0"}, {67, "1"}, {40, "2.5"}, {0, "LINE"}, {8, "0"},
                                    {67, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "1"}, {31, "0"}})) +
        block("$PAPER_SPACE", tags({{0, "OTHER"}, {8, "0"}, {67, "0"}, {40, "1.5"}, {0, "LINE"}, {8, "0"},
                                    {67, "0"}, {10, "5"}, {20, "5"}, {30, "0"}, {11, "6"}, {21, "6"}, {31, "0"}})) +
        tags({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"},
              {30, "0"}, {40, "1"}, {0, "ENDSEC"}, {0, "EOF"}});
    auto spaces = [](const Document& d) {
        std::vector<std::string> out;
        for (Layout* l : d.layouts()) {
            std::string s = l->is_modelspace() ? "model:" : "paper:";
            for (Entity* e : *l) s += " " + std::string(e->dxftype());
            out.push_back(s);
        }
        return out;
    };
    const std::vector<std::string> want = {"model: SOMETHING LINE CIRCLE", "paper: OTHER LINE"};
    std::unique_ptr<Document> d;
    ASSERT_NO_THROW(d = strict(text));
    EXPECT_EQ(spaces(*d), want);
    for (const char* release : {"", "AC1032"}) {
        SCOPED_TRACE(release);
        const QByteArray saved = d->to_dxf(release);
        std::unique_ptr<Document> back;
        ASSERT_NO_THROW(back = read_bytes(std::string_view(saved.constData(), size_t(saved.size()))));
        EXPECT_EQ(spaces(*back), want);
    }
}

}  // namespace dxf_roundtrip_test
