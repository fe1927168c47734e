// Parts a shop would cut wrong if they passed: wide-flange members lying
// oblique in their own frame (once filled into blocks), and written parts
// that match the solid they were compared with but not the model's own
// solid or quantities.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"

namespace members_test {

namespace {

using namespace ifc2nc1;
using namespace ifc2nc1::testy;
using namespace ifc2nc1::model;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::group;
using modeltest::Model;
using Eigen::Vector3d;

// The model text written to DIR/NAME and converted by the program into
// DIR/out: the run and the output folder.
std::pair<base::child::Result, QString> convert_model(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString model = dir.filePath(QString::fromLatin1(name));
    QFile f(model);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name;
    f.write(QByteArray::fromStdString(text));
    f.close();
    const QString out = dir.filePath("out");
    return {run_program({model, "-o", out}), out};
}

// HEA 200 x 2500 beams, swept along their own axis: straight, turned 35°
// about that axis, and lying at 35° in the x-y plane of their frame (as a
// bracing does). W1 carries the weight its solid has (105.6 kg), W2 one it
// does not (487 kg).
std::string hea_model() {
    Model m;
    const double c = std::cos(35 * std::numbers::pi / 180), s = std::sin(35 * std::numbers::pi / 180);
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    struct Beam {
        const char* mark;
        Vector3d axis, ref;
        double weight;
    };
    const Beam beams[] = {
        {"S1", {0, 0, 1}, {1, 0, 0}, 0},
        {"T35", {0, 0, 1}, {c, s, 0}, 0},
        {"O35", {c, s, 0}, {0, 0, 1}, 0},
        {"W1", {c, s, 0}, {0, 0, 1}, 105.6},
        {"W2", {c, s, 0}, {0, 0, 1}, 487.0},
    };
    double y = 0;
    for (const Beam& b : beams) {
        const int solid = m.extrusion(hea, 2500, {0, 0, 1}, m.axes({0, 0, 0}, b.axis, b.ref));
        const int el = m.element("IFCBEAM", std::string("beam-") + b.mark, "'HEA200'", m.body({solid}), "$",
                                 m.local({0, y, 0}));
        y += 4000;
        m.pset({el}, "Tekla Common", {{"Part mark", std::string("IFCLABEL('") + b.mark + "')"}});
        if (b.weight > 0) m.qset({el}, "BaseQuantities", {{"IFCQUANTITYWEIGHT", "Weight", b.weight}});
    }
    return m.text();
}

TEST(IfcWrongParts, ObliqueWideFlangeMembersStayISections) {
    QTemporaryDir dir;
    const auto [r, out] = convert_model(dir, "hea.ifc", hea_model());
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    EXPECT_EQ(r.exit_code, 1) << r.output;  // W2 is not accepted
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    // HEA 200: 5383.1 mm2 x 2500 mm.
    for (const char* mark : {"S1", "T35", "O35", "W1"}) {
        SCOPED_TRACE(mark);
        EXPECT_EQ(csv.at(mark, "type"), "I");
        EXPECT_EQ(csv.at(mark, "profile"), "HEA200");
        EXPECT_EQ(csv.at(mark, "status"), "OK") << csv.at(mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(mark, "check"), "PASS");
        EXPECT_NEAR(csv.at(mark, "v_nc1").toDouble(), 13457810, 0.001 * 13457810);
        EXPECT_FALSE(csv.at(mark, "warnings").contains("blind pocket"));
        EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(QString("nc1/") + mark + ".nc1")));
    }
    // The part is right, the model's weight quantity is not: not accepted,
    // with the reason, in suspect/ and in SUMMARY.txt.
    EXPECT_EQ(csv.at("W2", "status"), "SUSPECT");
    EXPECT_EQ(csv.at("W2", "check"), "DEV");
    EXPECT_TRUE(csv.at("W2", "warnings")
                    .contains("CHECK: the written part weighs 105.6 kg in steel, the model's weight quantity says 487 kg "
                              "(-78.31 %)"))
        << csv.at("W2", "warnings").toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath("suspect/W2.nc1")));
    const QString summary = QString::fromUtf8(slurp(QDir(out).filePath("SUMMARY.txt")));
    EXPECT_TRUE(summary.contains("SUSPECT  DEV   W2 ")) << summary.toStdString();
}

// The conflicts that keep a matching rebuild from being accepted: a fill
// beyond 5 % of the model's own solid (the HEA 180 once filled into a 487 kg
// block of its 69 kg), a volume or weight quantity 10 % off.
TEST(IfcWrongParts, ModelConflicts) {
    IfcPart none;
    IfcPart kg69;
    kg69.weight = 69.0;
    IfcPart m3;
    m3.volume_q = 0.0134578;  // the HEA 200 in m3
    IfcPart mm3;
    mm3.volume_q = 13457810.0;
    struct Case {
        const char* what;
        double v_nc1, v_own;
        bool filled;
        const IfcPart* rep;
        const char* starts;  // "" for no conflict
    };
    const Case cases[] = {
        {"a pocket of 3.3 %", 200000, 193600, true, &none, ""},
        {"a fill of 5 % exactly", 105000, 100000, true, &none, ""},
        {"chambers filled into a block", 62.0e6, 8.79e6, true, &none,
         "CHECK: the written part's volume differs from the model's own solid before its pockets were filled by +605.35 %"},
        {"unfilled parts are not compared with themselves", 62.0e6, 8.79e6, false, &none, ""},
        {"the weight quantity agrees", 8.79e6, 8.79e6, false, &kg69, ""},
        {"the block against its weight", 62.0e6, 62.0e6, false, &kg69,
         "CHECK: the written part weighs 486.7 kg in steel, the model's weight quantity says 69 kg (+605.36 %)"},
        {"volume in m3", 13457810, 13457810, false, &m3, ""},
        {"volume in mm3", 13457810, 13457810, false, &mm3, ""},
        {"volume 12 % off", 1.12 * 13457810, 1.12 * 13457810, false, &m3,
         "CHECK: the written part's volume differs from the model's volume quantity by +12.00 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString got = _model_conflict(c.v_nc1, c.v_own, c.filled, *c.rep);
        if (*c.starts == 0)
            EXPECT_TRUE(got.isEmpty()) << got.toStdString();
        else
            EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.starts))) << got.toStdString();
    }
}

}  // namespace

namespace {

// An IFC2X3 file with a beam of IFC4's IfcBeamStandardCase: the reader reads
// it as an IfcBeam, and report.csv (on the file's first row) and
// SUMMARY.txt say so once.
TEST(IfcReaderNotes, ClassSubstitutionsReachTheReports) {
    Model m;
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    for (const char* mark : {"A1", "A2"}) {
        const int el = m.element("IFCBEAMSTANDARDCASE", std::string("beam-") + mark, "'HEA200'",
                                 m.body({m.extrusion(hea, 1000)}), "$", m.local({0, mark[1] == '1' ? 0.0 : 3000.0, 0}),
                                 ",$");
        m.pset({el}, "Tekla Common", {{"Part mark", std::string("IFCLABEL('") + mark + "')"}});
    }
    QTemporaryDir dir;
    const auto [r, out] = convert_model(dir, "sc.ifc", m.text());
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    const QString note =
        "2 instances of IfcBeamStandardCase, which IFC2X3 does not define (IFC4 does): read as IfcBeam";
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.at("A1", "status"), "OK");
    const QString all = csv.at("A1", "warnings") + csv.at("A2", "warnings");
    EXPECT_EQ(all.count("NOTE: IFC reader: "), 1) << all.toStdString();
    EXPECT_TRUE(csv.cell(0, "warnings").contains("NOTE: IFC reader: " + note))
        << csv.cell(0, "warnings").toStdString();
    const QString summary = QString::fromUtf8(slurp(QDir(out).filePath("SUMMARY.txt")));
    EXPECT_EQ(summary.split('\n').value(1), "IFC reader: " + note) << summary.toStdString();
    EXPECT_EQ(summary.count("IFC reader: "), 1);
}

}  // namespace

namespace {

// A model from another authoring program: the beam's section only in its
// Name and in a Dutch "Profiel" property (its ObjectType says "Kolom", its
// profile has no name and sharp corners), its grade in the material
// ("S 235 JR") after a property text "033 - constructief staal". The header
// carries the catalogue name HEA200 with the catalogue's radius 18 and the
// grade S 235 JR.
TEST(IfcOtherAuthors, CatalogueNamesAndGradesFromWhereTheModelGivesThem) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S 235 JR')");
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,$,$,200.,190.,6.5,10.,0.)");
    const int el = m.element("IFCBEAM", "beam-k1", "'HEA200'", m.body({m.extrusion(hea, 3000)}), "$", m.local({0, 0, 0}),
                             "", "'Kolom'");
    m.pset({el}, "Algemeen", {{"Merk", "IFCLABEL('K1')"}, {"Material", "IFCLABEL('033 - constructief staal')"},
                              {"Profiel", "IFCLABEL('HEA200')"}});
    m.pset({el}, "Tekla Common", {{"Part mark", "IFCLABEL('K1')"}});
    m.material({el}, steel);
    QTemporaryDir dir;
    const auto [r, out] = convert_model(dir, "nl.ifc", m.text());
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.cell(0, "material"), "S 235 JR");
    EXPECT_EQ(csv.cell(0, "profile"), "HEA200");
    const QString nc1 = csv.cell(0, "nc1");
    const QStringList lines = QString::fromLatin1(slurp(nc1)).split("\r\n");
    ASSERT_GT(lines.size(), 16) << nc1.toStdString() << " " << csv.cell(0, "status").toStdString();
    EXPECT_EQ(lines[6], "  S235JR");  // the header writes the grade as its designation
    EXPECT_EQ(lines[8], "  HEA200");
    EXPECT_EQ(lines[15], "      18.00");
    EXPECT_TRUE(csv.cell(0, "status") == "OK" || csv.cell(0, "status") == "WARN") << csv.cell(0, "warnings").toStdString();
}

}  // namespace

namespace {

// Grades as Dutch, German and French models key them, each beside a
// material association or a description that names no grade: the grade
// wins wherever in the set it stands.
TEST(IfcOtherAuthors, GradesUnderTheKeysOfOtherLanguages) {
    struct Case {
        const char* label;
        modeltest::Props props;
        const char* grade;
    } cases[] = {
        {"nl", {{"Staalkwaliteit", "IFCLABEL('S 275 JR')"}}, "S 275 JR"},
        {"nl-short", {{"Kwaliteit", "IFCLABEL('S 235 JR')"}}, "S 235 JR"},
        {"de", {{"Stahlg\\X2\\00FC\\X0\\te", "IFCLABEL('S355J2')"}}, "S355J2"},
        {"de-short", {{"G\\X2\\00FC\\X0\\te", "IFCLABEL('S235JR')"}}, "S235JR"},
        {"fr", {{"Mat\\X2\\00E9\\X0\\riau", "IFCLABEL('Acier')"}, {"Nuance", "IFCLABEL('S355')"}}, "S355"},
        // A description under "Material" and the grade beside it in one set.
        {"nl-both", {{"Material", "IFCLABEL('033 - constructief staal')"}, {"Staalkwaliteit", "IFCLABEL('S 275 JR')"}},
         "S 275 JR"},
        // No grade anywhere: the set's description stays the material.
        {"none", {{"Material", "IFCLABEL('constructief staal')"}}, "constructief staal"},
    };
    Model m;
    const int desc = m.add("IFCMATERIAL('033 - constructief staal')");
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    double y = 0;
    for (const Case& c : cases) {
        const int el = m.element("IFCBEAM", std::string("g-") + c.label, std::string("'") + c.label + "'",
                                 m.body({m.extrusion(hea, 1000)}), "$", m.local({0, y, 0}));
        y += 500;
        m.pset({el}, "Algemeen", c.props);
        m.material({el}, desc);
    }
    const auto file = m.open();
    const std::vector<IfcPart> parts = parts_of(*file, 1.0, std::nullopt, nullptr);
    ASSERT_EQ(parts.size(), std::size(cases));
    for (size_t k = 0; k < parts.size(); ++k) EXPECT_EQ(parts[k].material.toStdString(), cases[k].grade) << cases[k].label;
}

// The Dutch model end to end: the grade under "Staalkwaliteit" reaches the
// NC1 header, not the material's "033 - constructief staal".
TEST(IfcOtherAuthors, DutchGradeReachesTheHeader) {
    Model m;
    const int desc = m.add("IFCMATERIAL('033 - constructief staal')");
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    const int el = m.element("IFCBEAM", "beam-k2", "'HEA200'", m.body({m.extrusion(hea, 2000)}), "$", m.local({0, 0, 0}));
    m.pset({el}, "Algemeen", {{"Merk", "IFCLABEL('K2')"}, {"Staalkwaliteit", "IFCLABEL('S 275 JR')"}});
    m.material({el}, desc);
    QTemporaryDir dir;
    const auto [r, out] = convert_model(dir, "nl2.ifc", m.text());
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.cell(0, "material"), "S 275 JR");
    const QStringList lines = QString::fromLatin1(slurp(csv.cell(0, "nc1"))).split("\r\n");
    ASSERT_GT(lines.size(), 8) << csv.cell(0, "status").toStdString();
    EXPECT_EQ(lines[6], "  S275JR");  // the header writes the grade as its designation
}

}  // namespace

namespace {

// An authoring program's "Position" (Exterior / Interior) on every part is
// no part mark: twelve plates of six sizes get their marks elsewhere (here
// automatic marks, one per shape) with a note; a real mark property that
// repeats where parts are alike stays the mark.
TEST(IfcOtherAuthors, OnlyKeysThatTellPartsApartAreMarks) {
    Model m;
    std::vector<int> plates;
    for (int k = 0; k < 12; ++k) {
        const int size = 100 + 50 * (k % 6);
        const int el = m.element("IFCPLATE", "plate-" + std::to_string(k), "'PLATE'",
                                 m.body({m.extrusion(m.rect(size, 80), 10)}), "$", m.local({0, 300.0 * k, 0}));
        m.pset({el}, "Identity Data", {{"Position", k < 6 ? "IFCLABEL('Exterior')" : "IFCLABEL('Interior')"}});
        plates.push_back(el);
    }
    // Four beams with real marks: two alike under one mark, two others.
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    const char* marks[] = {"B1", "B1", "B2", "B3"};
    const double lengths[] = {1000, 1000, 1500, 2000};
    for (int k = 0; k < 4; ++k) {
        const int el = m.element("IFCBEAM", "beam-" + std::to_string(k), "'BEAM'", m.body({m.extrusion(hea, lengths[k])}),
                                 "$", m.local({5000, 500.0 * k, 0}));
        m.pset({el}, "Tekla Common", {{"Part mark", std::string("IFCLABEL('") + marks[k] + "')"}});
    }
    const auto file = m.open();
    QStringList notes;
    std::vector<IfcPart> parts = parts_of(*file, 1.0, std::nullopt, &notes);
    ASSERT_EQ(parts.size(), 16u);
    EXPECT_EQ(notes, QStringList{"NOTE: Identity Data.Position is not taken as the part mark: its 2 value(s) over 12 "
                                 "parts of 6 shapes do not tell the parts apart"});
    QStringList beam_marks;
    for (const IfcPart& p : parts) {
        if (p.cls == "IfcPlate") {
            EXPECT_TRUE(p.nomark) << p.guid.toStdString();
            EXPECT_EQ(p.mark_src, "auto") << p.guid.toStdString();
        } else {
            beam_marks << p.mark;
            EXPECT_EQ(p.mark_src, "Tekla Common.Part mark");
        }
    }
    EXPECT_EQ(beam_marks, (QStringList{"B1", "B1", "B2", "B3"}));
    // Planned, the plates group by shape: six marks of two beside B1 of two.
    std::vector<MarkGroup> groups = plan_groups(parts, std::nullopt);
    ASSERT_EQ(groups.size(), 6u + 3u);
    for (const MarkGroup& g : groups)
        if (g.parts.front().cls == "IfcPlate") EXPECT_EQ(g.parts.size(), 2u) << g.mark.toStdString();
}

}  // namespace

namespace {

// An ArchiCAD-like model whose Tag holds each element's GUID: six alike
// strips PL 8 x 80 x 620 are one part of quantity 6 (once six files of
// quantity 1, named by their GUIDs); a strip with a real tag keeps it.
TEST(IfcOtherAuthors, GuidTagsAreNoMarks) {
    Model m;
    const char* guids[] = {"'5CF3272F-A27D-438A-871D-70A756B5B48A'", "'{0B1E6A4C-2D3F-4E5A-8B7C-9D0E1F2A3B4C}'",
                           "'a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d'", "'11111111-2222-4333-8444-555555555555'",
                           "'6F9619FF-8B86-D011-B42D-00C04FC964FF'", "'strip-6'"};
    for (int k = 0; k < 6; ++k) {
        // The last one's Tag is its own GlobalId.
        const int el = m.element("IFCPLATE", "strip-" + std::to_string(k + 1), "'PL8*80'",
                                 m.body({m.extrusion(m.rect(80, 620), 8)}), guids[k], m.local({0, 700.0 * k, 0}));
        (void)el;
    }
    m.element("IFCPLATE", "strip-7", "'PL8*80'", m.body({m.extrusion(m.rect(80, 620), 8)}), "'S7'", m.local({500, 0, 0}));
    QTemporaryDir dir;
    const auto [r, out] = convert_model(dir, "guid.ifc", m.text());
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 2u);
    std::map<std::string, std::string> qty;
    for (size_t k = 0; k < csv.rows.size(); ++k) qty[csv.cell(k, "mark").toStdString()] = csv.cell(k, "qty").toStdString();
    EXPECT_EQ(qty["S7"], "1");
    qty.erase("S7");
    ASSERT_EQ(qty.size(), 1u);
    EXPECT_EQ(qty.begin()->second, "6") << qty.begin()->first;
    EXPECT_EQ(qty.begin()->first.find('-'), qty.begin()->first.rfind('-')) << "a GUID as the mark";
}

}  // namespace

}  // namespace members_test
