// The end-angle decisions: supplementing estimated angles and the
// cross-check of a tube converted from its NC1 data alone.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/tests/ifc_text.hpp"

namespace ifc_cuts_decisions_test {

using namespace ifc2nc1::cuts;

namespace {

// Feeds hand-made tubes and refusals to supplement_angles, conflict_note and tilts, and compares
// values and full note texts. The source stands in for a model and answers for mark 746, so most
// tests need no file; the last one writes an IFC file and runs the whole path from folder search
// to note. Tubes are built from the normals of their ends, which lets a test set a cut angle
// directly. The tolerance cases come in pairs just inside and just outside a limit.
class IfcCutsDecisionsSource : public CutSource {
public:
    std::vector<Entry> entries;
    qsizetype files = 1;
    const std::vector<Entry>& instances(const QString& mark) override {
        static const std::vector<Entry> none;
        return mark == QLatin1String("746") ? entries : none;
    }
    qsizetype file_count() const override { return files; }
};

// A tube D 168.3 x 8, 1000 long; the kept normals of its two ends in
// (p, q, a) components.
TubeInstance tube(const char* file, int64_t pid, const Eigen::Vector3d& m0, const Eigen::Vector3d& m1,
                  double R = 84.15, double length = 1000.0) {
    // The default R of 84.15 gives the diameter 168.3 that the tests pass as D; the wall of 8
    // matches their t.
    TubeInstance t;
    t.file = QString::fromUtf8(file);
    t.pid = pid;
    t.mark = QStringLiteral("746");
    t.name = QStringLiteral("PIPE");
    t.R = R;
    t.t = 8.0;
    // The ends sit on the axis at 0 and at length. The length is set directly and not derived from
    // the tilts, so a test can vary one without the other.
    t.ends = {Plane{m0.normalized(), {0, 0, 0}}, Plane{m1.normalized(), {0, 0, length}}};
    t.length = length;
    return t;
}

// An end plane tilted by `deg` about p: fe = deg in "x+a rot0".
Eigen::Vector3d end_tilt(double deg) { return {std::sin(base::py::radians(deg)), 0, -std::cos(base::py::radians(deg))}; }
// Square ends, with normals that point into the tube from either side, hence the opposite signs.
const Eigen::Vector3d kSquare0(0, 0, 1), kSquare1(0, 0, -1);

const Angles kZero{0, 0, 0, 0};
// Just the end flange cut is estimated here, so the other three angles are held to the header.
const std::vector<Band> kFe{{QStringLiteral("fe"), 29, 31}};

TEST(IfcCutsDecisions, Supplement) {
    // Taken from nc_angles instead of written as 30, so that the band edge cases below, which work
    // in steps of 1e-9, are not upset by rounding in the conversion.
    const double fe30 = nc_angles(tube("a.ifc", 1, kSquare0, end_tilt(30)), FRAMES()[0].F)[3];
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        double D = 168.3, L = 1000;
        Angles angles = kZero;
        std::vector<Band> est = kFe;
        // Empty means that a refusal is expected.
        std::optional<KeyValues> values;
        // An empty text means the note is not compared, for cases that are about the value.
        QString note;
    };
    const QString taken = QStringLiteral(
        "NOTE: end flange cut 30.000 deg (the AK band allows 29.00..31.00) taken from the IFC model (%1); the IFC part "
        "fits L, the header angles and the band");
    const QString none_usable = QStringLiteral("NOTE: IFC part 746 not usable (%1)");
    const KeyValues v30{{QStringLiteral("fe"), fe30}};
    // A start normal tilted by 0.09 degrees, which falls between the two header limits: accepted
    // against 0, refused against 0.005.
    const Eigen::Vector3d ws009(0, std::sin(base::py::radians(0.09)), std::cos(base::py::radians(0.09)));
    // The dimension cases bracket their limits: D 168.31 against 168.30 passes and 168.312 fails;
    // 1000.01 passes and 1000.03 fails. A tilt of 0.001 read with either sign gives fe values
    // 0.002 apart, which is ambiguous, while 0.0004 stays within 0.001. In the case of mixed
    // refusals, the text with an apostrophe is quoted with double quotes and so sorts before the
    // other, and the length 990.00 shared by two tubes appears once.
    std::vector<Case> cases = {
        {"one instance fits", {tube("job.ifc", 7, kSquare0, end_tilt(30))}, 168.3, 1000, kZero, kFe, v30,
         taken.arg("job.ifc#7")},
        {"diameter 0.010 off passes", {tube("job.ifc", 7, kSquare0, end_tilt(30))}, 168.31, 1000, kZero, kFe, v30,
         taken.arg("job.ifc#7")},
        {"diameter 0.012 off fails", {tube("job.ifc", 7, kSquare0, end_tilt(30))}, 168.312, 1000, kZero, kFe,
         std::nullopt, none_usable.arg("profile D168.30x8.00")},
        {"0.01 longer passes", {tube("job.ifc", 7, kSquare0, end_tilt(30), 84.15, 1000.01)}, 168.3, 1000, kZero, kFe,
         v30, taken.arg("job.ifc#7")},
        {"0.03 longer fails", {tube("job.ifc", 7, kSquare0, end_tilt(30), 84.15, 1000.03)}, 168.3, 1000, kZero, kFe,
         std::nullopt, none_usable.arg("length 1000.03")},
        {"zero header angle allows 0.1", {tube("job.ifc", 7, ws009, end_tilt(30))}, 168.3, 1000, kZero, kFe,
         KeyValues{{QStringLiteral("fe"), nc_angles(tube("job.ifc", 7, ws009, end_tilt(30)), FRAMES()[0].F)[3]}},
         taken.arg("job.ifc#7")},
        {"header angle 0.005 allows 0.01", {tube("job.ifc", 7, ws009, end_tilt(30))}, 168.3, 1000, {0.005, 0, 0, 0}, kFe,
         std::nullopt, none_usable.arg("no placement reproduces the NC header")},
        {"band edge minus 0.5e-9 passes", {tube("job.ifc", 7, kSquare0, end_tilt(30))}, 168.3, 1000, kZero,
         {{QStringLiteral("fe"), fe30 + 0.5e-9, 31}}, v30, {}},
        {"band edge minus 1e-8 fails", {tube("job.ifc", 7, kSquare0, end_tilt(30))}, 168.3, 1000, kZero,
         {{QStringLiteral("fe"), fe30 + 1e-8, 31}}, std::nullopt,
         none_usable.arg("no placement reproduces the NC header")},
        {"placements within 0.001 agree", {tube("job.ifc", 7, kSquare0, end_tilt(0.0004))}, 168.3, 1000, kZero,
         {{QStringLiteral("fe"), -1, 1}},
         KeyValues{{QStringLiteral("fe"), nc_angles(tube("job.ifc", 7, kSquare0, end_tilt(0.0004)), FRAMES()[0].F)[3]}},
         {}},
        {"placements 0.002 apart are ambiguous",
         {tube("job.ifc", 7, kSquare0, end_tilt(0.001)), tube("job.ifc", 8, kSquare0, end_tilt(30))}, 168.3, 1000,
         kZero, {{QStringLiteral("fe"), -1, 1}}, std::nullopt,
         "NOTE: IFC part 746 fits the NC in several placements with different angles (not used)"},
        {"instances 0.0005 apart",
         {tube("b.ifc", 5, kSquare0, end_tilt(30)), tube("a.ifc", 9, kSquare0, end_tilt(30.0005))}, 168.3, 1000, kZero,
         kFe, v30, taken.arg("a.ifc#9 + 1 more instance(s)")},
        {"instances 0.002 apart disagree",
         {tube("b.ifc", 5, kSquare0, end_tilt(30)), tube("a.ifc", 9, kSquare0, end_tilt(30.002))}, 168.3, 1000, kZero,
         kFe, std::nullopt, "NOTE: the IFC instances of part 746 disagree on the end angle (not used)"},
        {"same reason once, refusals by repr",
         {NotATube("oblique extrusion"), tube("b.ifc", 5, kSquare0, end_tilt(30), 84.15, 990),
          tube("c.ifc", 5, kSquare0, end_tilt(30), 84.15, 990), NotATube("it's")},
         168.3, 1000, kZero, kFe, std::nullopt,
         none_usable.arg("NotATube(\"it's\"); NotATube('oblique extrusion'); length 990.00")},
    };
    // A reasons text over 160 characters is cut; the note still closes.
    std::vector<Entry> many;
    // Twelve different lengths, 900 to 911, give twelve distinct reasons, more than the note can
    // hold.
    for (int k = 0; k < 12; ++k) many.push_back(tube("b.ifc", k, kSquare0, end_tilt(30), 84.15, 900 + k));
    // Each reason has 13 characters and its separator 2, so ten of them fill 150 and the last 10
    // characters are "length 910".
    QString cut = QStringLiteral("length 900.00; length 901.00; length 902.00; length 903.00; length 904.00; length "
                                 "905.00; length 906.00; length 907.00; length 908.00; length 909.00; length 910");
    cases.push_back({"reasons cut to 160 characters", many, 168.3, 1000, kZero, kFe, std::nullopt, none_usable.arg(cut)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IfcCutsDecisionsSource src;
        src.entries = c.entries;
        const Supplement s = supplement_angles(src, QStringLiteral("746"), c.D, 8, c.L, c.angles, c.est);
        // Must be fatal, because the values are dereferenced below; the note is printed to show
        // why a case was refused.
        ASSERT_EQ(s.values.has_value(), c.values.has_value()) << s.note.toStdString();
        if (s.values) {
            ASSERT_EQ(s.values->size(), c.values->size());
            for (size_t k = 0; k < s.values->size(); ++k) {
                EXPECT_EQ((*s.values)[k].first, (*c.values)[k].first);
                EXPECT_NEAR((*s.values)[k].second, (*c.values)[k].second, 1e-12);
            }
        }
        if (!c.note.isEmpty()) {
            EXPECT_EQ(s.note, c.note);
        }
    }
    // Checks the expected literal itself, so a slip in typing it cannot pass for a change of the
    // limit.
    EXPECT_EQ(cut.size(), 160);

    // The source has no X9, so the note gives the number of files searched, 3, instead of reasons.
    IfcCutsDecisionsSource three;
    three.files = 3;
    EXPECT_EQ(supplement_angles(three, QStringLiteral("X9"), 168.3, 8, 1000, kZero, kFe).note,
              QStringLiteral("NOTE: part X9 not in the IFC model (3 files)"));
}

// Two estimated angles in an order other than that of KEY_NAME tell the order of the values from
// the order of the note.
TEST(IfcCutsDecisions, SupplementKeepsTheCallersKeyOrder) {
    // Start cut tilted about both axes; fs and ws both estimated, in the
    // order fs, ws.
    const Eigen::Vector3d m0(-std::tan(base::py::radians(12.3)), std::tan(base::py::radians(-20)), 1);
    IfcCutsDecisionsSource src;
    // The far end is square, so we and fe meet the zero header. The bands stand in for the header
    // check of fs and ws, which is why kZero does not refuse 12.3 and -20.
    src.entries = {tube("job.ifc", 7, m0, kSquare1)};
    const std::vector<Band> est{{QStringLiteral("fs"), 11, 13}, {QStringLiteral("ws"), -21, -19}};
    const Supplement s = supplement_angles(src, QStringLiteral("746"), 168.3, 8, 1000, kZero, est);
    ASSERT_TRUE(s.values);
    // The values follow est, fs before ws.
    EXPECT_EQ((*s.values)[0].first, QStringLiteral("fs"));
    EXPECT_NEAR((*s.values)[0].second, 12.3, 1e-9);
    EXPECT_EQ((*s.values)[1].first, QStringLiteral("ws"));
    EXPECT_NEAR((*s.values)[1].second, -20, 1e-9);
    // The note follows KEY_NAME instead, so the web cut comes first.
    EXPECT_EQ(s.note, QStringLiteral("NOTE: start web cut -20.000 deg (the AK band allows -21.00..-19.00), start flange cut "
                                     "12.300 deg (the AK band allows 11.00..13.00) taken from the IFC model (job.ifc#7); "
                                     "the IFC part fits L, the header angles and the band"));
}

// Covers both ways to get no note, nothing comparable and one fit, and then the text for a real
// difference.
TEST(IfcCutsDecisions, ConflictNote) {
    const Eigen::Vector3d ws45(-std::tan(base::py::radians(12.3)), -1, 1);  // ws -45, fs 12.3 in "x+a rot0"
    // Off by 0.02 from -45, too much for an angle the header states, yet within what a zero header
    // angle allows.
    const Eigen::Vector3d ws4498(-std::tan(base::py::radians(12.3)), std::tan(base::py::radians(-44.98)), 1);
    // fs is 12.3 after conversion but 0 in the header, so it is checked with the wider limit, and
    // ws with the narrow one.
    const Angles conv{-45, 0, 12.3, 0}, header{-45, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::optional<QString> note;
    };
    const QString tail = QStringLiteral("; NC L 1000, end angles -45/0/12.3/0): converted from the NC");
    // The third case has a tube that misses and one that fits, and the fit alone silences the
    // note. In the fourth, a.ifc#3 has the right angles but radius 80, so it cannot count as a
    // fit, yet it is listed as evidence; the refusal is not. The tilt 45.665 combines both cuts:
    // the root of tan(12.3)^2 + 1 is about 1.0235, whose arctangent is 45.665 degrees.
    const Case cases[] = {
        {"no tube of this profile", {tube("a.ifc", 1, ws45, kSquare1, 80)}, std::nullopt},
        {"only refusals", {NotATube("oblique extrusion")}, std::nullopt},
        {"fits in one placement", {tube("a.ifc", 1, ws4498, kSquare1), tube("a.ifc", 2, ws45, kSquare1)}, std::nullopt},
        {"header angle missed by 0.02",
         {tube("a.ifc", 1, ws4498, kSquare1), NotATube("no shape"), tube("a.ifc", 3, ws45, kSquare1, 80)},
         QStringLiteral("NOTE: the IFC model differs from the NC for part 746 (a.ifc#1 L 1000.00, end tilts 45.646 / "
                        "0.000 deg; a.ifc#3 L 1000.00, end tilts 45.665 / 0.000 deg") +
             tail},
        {"0.03 shorter is skipped", {tube("a.ifc", 1, ws45, kSquare1, 84.15, 999.97)},
         QStringLiteral("NOTE: the IFC model differs from the NC for part 746 (a.ifc#1 L 999.97, end tilts 45.665 / "
                        "0.000 deg") +
             tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IfcCutsDecisionsSource src;
        src.entries = c.entries;
        EXPECT_EQ(conflict_note(src, QStringLiteral("746"), 168.3, 8, 1000, conv, header), c.note);
    }

    // Square cap and a 45 degree cut; 6000 and -45 in the general format.
    IfcCutsDecisionsSource src;
    // Half a unit longer than the NC length, so the tube is rejected before its angles are
    // compared.
    src.entries = {tube("a.ifc", 1, kSquare0, end_tilt(45), 84.15, 6000.5)};
    EXPECT_EQ(conflict_note(src, QStringLiteral("746"), 168.3, 8, 6000, {-45, 0, 0, 0}, {-45, 0, 0, 0}),
              QStringLiteral("NOTE: the IFC model differs from the NC for part 746 (a.ifc#1 L 6000.50, end tilts 0.000 / "
                             "45.000 deg; NC L 6000, end angles -45/0/0/0): converted from the NC"));
    const std::vector<Tilt> t = tilts(src, QStringLiteral("746"));
    // Fatal, because t[0] is read next.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(*t[0].tilt1, 45.0, 1e-9);

    // A note over 400 characters ends at character 400.
    for (int k = 0; k < 12; ++k) src.entries.push_back(tube("a.ifc", 10 + k, kSquare0, end_tilt(45), 84.15, 6000));
    // No tube is 5000 long, so all thirteen are listed and the text runs over the limit.
    const std::optional<QString> long_note = conflict_note(src, QStringLiteral("746"), 168.3, 8, 5000, kZero, kZero);
    ASSERT_TRUE(long_note);
    EXPECT_EQ(long_note->size(), 400);
    // The cut falls inside the word "deg", which shows that it counts characters and does not look
    // for a word end.
    EXPECT_TRUE(long_note->endsWith(QStringLiteral("5 L 6000.00, end tilts 0.000 / 45.000 de"))) << long_note->toStdString();
}

TEST(IfcCutsDecisions, NotesAreCutByCodePoints) {
    // A mark of astral characters (two UTF-16 units each): the cut counts
    // characters and never splits a pair.
    QString mark;
    // 300 characters make 600 UTF-16 units, so the two ways of counting give clearly different
    // cuts.
    for (int k = 0; k < 300; ++k) mark += QString::fromUtf8("\xF0\x9F\x94\xA9");
    IfcCutsDecisionsSource src;
    src.entries = {tube("a.ifc", 1, kSquare0, end_tilt(45), 84.15, 6000)};
    // The base class answers for 746 alone; this one answers for whatever mark is set in name.
    struct Named : IfcCutsDecisionsSource {
        QString name;
        const std::vector<Entry>& instances(const QString& m) override {
            static const std::vector<Entry> none;
            return m == name ? entries : none;
        }
    } named;
    named.entries = src.entries;
    // The extra letter shifts the pairs by one unit. The text before the mark has 49 characters,
    // so a cut at 400 units would leave 351 units of the mark and split a pair without the letter,
    // but not with it. Both positions are tried so that the result does not hang on parity.
    for (int shift = 0; shift < 2; ++shift) {
        named.name = QString(shift, QLatin1Char('x')) + mark;
        const std::optional<QString> note = conflict_note(named, named.name, 168.3, 8, 5000, kZero, kZero);
        ASSERT_TRUE(note);
        // Counts code points; size() would give a larger number here, as the mark's characters
        // take two units each.
        EXPECT_EQ(base::py::cp_len(*note), 400);
        EXPECT_FALSE(note->back().isHighSurrogate());
    }
    std::vector<Entry> many;
    // One, two and three leading letters make the reasons distinct, so none is dropped as a
    // duplicate.
    for (int k = 0; k < 3; ++k) many.push_back(NotATube(QString(k + 1, QLatin1Char('r')) + mark));
    named.entries = many;
    named.name = QStringLiteral("746");
    const Supplement s = supplement_angles(named, QStringLiteral("746"), 168.3, 8, 1000, kZero, kFe);
    // Removes the fixed opening, leaving the shortened reasons and the parenthesis added after the
    // cut.
    const QString inner = s.note.mid(QStringLiteral("NOTE: IFC part 746 not usable (").size());
    EXPECT_EQ(base::py::cp_len(inner), 161);  // 160 and the closing parenthesis
    EXPECT_TRUE(inner.endsWith(QLatin1Char(')')));
}

// Runs the real IfcCutModel, so the file search, mark reading, clipping and decision have to work
// together.
TEST(IfcCutsDecisions, MitreTubeFromAnIfcFileEndToEnd) {
    QTemporaryDir dir;
    ifctest::Writer w;
    ifctest::Tube spec;
    // The cutting plane meets the axis at 1000 and is tilted by 30 degrees.
    spec.cuts = {ifctest::Cut{{-std::sin(base::py::radians(30)), 0, std::cos(base::py::radians(30))}, {0, 0, 1000}, false}};
    // Longer than the tube's far tip at about 1048.58, so the cut and not the extrusion forms the
    // whole end.
    spec.depth = 1100;
    const int pid = w.tube(spec);
    const QString path = dir.filePath("job.ifc");
    {
        // The inner block closes the file before the model reads it; otherwise data could still be
        // in the buffer.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.text());
    }
    // Gets the folder, not the file, so the search for .ifc files is exercised too.
    IfcCutModel model({dir.path()});
    // The length reaches to the tip of the mitre on the outer radius: 84.15 * tan(30) is about
    // 48.584, giving 1048.584. Rounding to two decimals, 1048.58, leaves a gap of 0.004, which the
    // length tolerance has to absorb.
    const double L = 1000 + 84.15 * std::tan(base::py::radians(30));
    const Supplement s = supplement_angles(model, QStringLiteral("746"), 168.3, 8, std::round(L * 100) / 100, kZero, kFe);
    ASSERT_TRUE(s.values) << s.note.toStdString();
    EXPECT_NEAR((*s.values)[0].second, 30.0, 1e-9);
    // The source is named by file name and record number, without the folder.
    EXPECT_EQ(s.note, QStringLiteral("NOTE: end flange cut 30.000 deg (the AK band allows 29.00..31.00) taken from the IFC "
                                     "model (job.ifc#%1); the IFC part fits L, the header angles and the band")
                          .arg(pid));
    // The converted angle of 30 against a header of zero fits the same tube, so the cross-check
    // stays silent.
    EXPECT_EQ(conflict_note(model, QStringLiteral("746"), 168.3, 8, std::round(L * 100) / 100, {0, 0, 0, 30}, kZero),
              std::nullopt);
}

}  // namespace

}  // namespace ifc_cuts_decisions_test
