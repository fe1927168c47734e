// Every NC1 sample file through the NC1-to-STEP converter and back through
// this converter, both as a user runs them (the built commands, each with a
// worker process), one case per sample, and the NC1 written compared field by
// field with the file it came from by the tests' own reader (nc_facts.hpp):
// section, dimensions, end angles, every hole, outline and inner-contour
// areas per face, and the volume of the solid rebuilt from our NC1 against
// that of the first STEP solid (as the NC1-to-STEP converter measured it).
//
// The table (roundtrip_table.inc) is the expected outcome per sample: the
// fields that differ, and why. A new difference fails, and so does one that
// went away (the table is then out of date) unless the table allows both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "base/csv.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "profiles/prierez/prierez.hpp"
#include "step2nc1/tests/nc_facts.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace {

const QString kStep2nc1 = QStringLiteral(STEP2NC1_EXE);
const QString kNc1Step = QStringLiteral(NC1_STEP_EXE);

QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// report.csv by its first column (the input file's absolute path).
std::map<QString, std::vector<base::csv::DictRow>> report(const QString& path) {
    QString text = QString::fromUtf8(slurp(path));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::map<QString, std::vector<base::csv::DictRow>> out;
    for (base::csv::DictRow& r : base::csv::read_dicts(text).rows)
        out[QDir::cleanPath(r.value(QStringLiteral("file")))].push_back(std::move(r));
    return out;
}

struct Ran {
    int code = -1;
    QString out;
};

Ran roundtrip_run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Ran r;
    if (!p.waitForStarted(30000)) return r;
    p.waitForFinished(600000);
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

// Expected outcome per sample (path under the fixtures folder): the fields
// that differ, separated by blanks, and the reason.
struct Expected {
    const char* sample;
    const char* fields;
    const char* why;
};

const Expected kTable[] = {
#include "step2nc1/tests/roundtrip_table.inc"
};

QString outcome_text(const std::map<QString, QString>& d) {
    QStringList l;
    for (const auto& [k, v] : d) l << k + QStringLiteral(" [") + v + u']';
    return l.isEmpty() ? QStringLiteral("same") : l.join(QStringLiteral("; "));
}

const QStringList kRoundTripSuffixes{QStringLiteral(".nc1"), QStringLiteral(".nc")};

// One case per sample: the two commands as a user runs them, with a worker
// process each.
class SampleRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleRoundTrip, EveryNc1SampleComesBackAsItWent) {
    if (GetParam().empty()) GTEST_SKIP() << "fixtures not available";
    const QString root = testsupport::fixtures_dir();
    const QString s = QString::fromStdString(GetParam());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString step_dir = tmp.filePath(QStringLiteral("step"));
    const QString nc_dir = tmp.filePath(QStringLiteral("nc"));
    const QString input = QDir(root).filePath(s);
    const Ran a =
        roundtrip_run(kNc1Step, {QStringLiteral("-o"), step_dir, QStringLiteral("--isolate"), QStringLiteral("--jobs"),
                                 QStringLiteral("1"), QStringLiteral("--no-png"), input});
    ASSERT_GE(a.code, 0) << a.out.toStdString();
    const Ran b = roundtrip_run(kStep2nc1, {QStringLiteral("-o"), nc_dir, QStringLiteral("--isolate"),
                                            QStringLiteral("--jobs"), QStringLiteral("1"), step_dir});
    ASSERT_GE(b.code, 0) << b.out.toStdString();

    const auto first = report(QDir(step_dir).filePath(QStringLiteral("report.csv")));
    const auto second = report(QDir(nc_dir).filePath(QStringLiteral("report.csv")));
    const Expected* te = nullptr;
    for (const Expected& e : kTable)
        if (QString::fromUtf8(e.sample) == s) te = &e;

    std::map<QString, QString> got;
    const auto fa = first.find(QDir::cleanPath(input));
    if (fa == first.end() || fa->second.size() != 1) {
        got[QStringLiteral("nc1_step")] = QStringLiteral("no report row");
    } else if (fa->second.front().value(QStringLiteral("ok")) != QLatin1String("True")) {
        got[QStringLiteral("nc1_step")] = fa->second.front().value(QStringLiteral("error")).left(90);
    } else {
        const base::csv::DictRow& ra = fa->second.front();
        const QString step = QDir::cleanPath(ra.value(QStringLiteral("step")));
        const auto fb = second.find(step);
        if (fb == second.end() || fb->second.size() != 1) {
            got[QStringLiteral("status")] = QStringLiteral("%1 rows").arg(fb == second.end() ? 0 : fb->second.size());
        } else {
            const base::csv::DictRow& rb = fb->second.front();
            const QString status = rb.value(QStringLiteral("status"));
            if (status != QLatin1String("OK"))
                got[QStringLiteral("status")] = status + u' ' + rb.value(QStringLiteral("error")).left(90);
            const QString nc1 = rb.value(QStringLiteral("nc1"));
            if (!nc1.isEmpty()) {
                const QString path = QFileInfo(nc1).isAbsolute() ? nc1 : QDir(QDir::currentPath()).filePath(nc1);
                const ncfacts::Part orig = ncfacts::read(slurp(input));
                const ncfacts::Part back = ncfacts::read(slurp(path));
                EXPECT_TRUE(back.header) << path.toStdString();
                for (auto& [k, v] : ncfacts::differences(orig, back)) got[k] = v;
                const double v0 = ra.value(QStringLiteral("volume_mm3")).toDouble();
                const double v1 = rb.value(QStringLiteral("volume_rebuilt")).toDouble();
                if (!(std::abs(v1 - v0) <= 1e-4 * v0))
                    got[QStringLiteral("volume")] = QStringLiteral("%1 -> %2 mm3 (%3 %)")
                                                        .arg(v0, 0, 'f', 0)
                                                        .arg(v1, 0, 'f', 0)
                                                        .arg(100 * (v1 - v0) / v0, 0, 'f', 3);
            }
        }
    }
    std::set<QString> keys;
    for (const auto& [k, v] : got) keys.insert(k);
    std::set<QString> want;
    if (te)
        for (const QString& k : QString::fromUtf8(te->fields).split(u' ', Qt::SkipEmptyParts)) {
            if (!k.endsWith(u'?')) want.insert(k);
            else if (keys.count(k.chopped(1)))
                want.insert(k.chopped(1));
        }
    EXPECT_EQ(keys, want) << "observed: " << outcome_text(got).toStdString()
                          << (te ? "; expected because: " + std::string(te->why) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip, ::testing::ValuesIn(testsupport::fixture_cases(kRoundTripSuffixes)),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             return testsupport::case_name(i.param);
                         });

// The samples are there, and every row of the table is one of them.
TEST(SampleRoundTripTable, EveryRowIsASample) {
    const QStringList samples = testsupport::fixture_files(kRoundTripSuffixes);
    if (samples.isEmpty()) GTEST_SKIP() << "fixtures not available";
    ASSERT_GE(samples.size(), 70);
    for (const Expected& e : kTable)
        EXPECT_TRUE(samples.contains(QString::fromUtf8(e.sample))) << "table row without a sample: " << e.sample;
}

// The comparer itself: a file against itself is the same; a hole moved by
// 0.2 mm, a flange outline 0.56 mm narrower, a turned plate and a changed
// section are told apart.
TEST(SampleRoundTrip, TheComparerSeesWhatAFabricatorWouldCut) {
    const QByteArray beam =
        "ST\n  1\n  1\n  1\n  P1\n  S235\n  1\n  UPN 160\n  U\n   1000.00\n    160.00\n     65.00\n     10.50\n"
        "      7.50\n     10.50\n     18.80\n      0.55\n      0.00\n      0.00\n      0.00\n      0.00\n"
        "BO\n  o   100.00u    35.00  18.00   0.00\n  v   200.00u    30.00  22.00   0.00\n"
        "AK\n  o     0.00u     0.00   0.00\n  o  1000.00u     0.00   0.00\n  o  1000.00u    65.00   0.00\n"
        "  o     0.00u    65.00   0.00\n  o     0.00u     0.00   0.00\nEN\n";
    const ncfacts::Part a = ncfacts::read(beam);
    ASSERT_TRUE(a.header);
    EXPECT_EQ(a.code, "U");
    EXPECT_EQ(a.holes.size(), 2u);
    EXPECT_TRUE(ncfacts::differences(a, a).empty());

    QByteArray moved = beam;
    moved.replace("200.00u    30.00", "200.20u    30.00");
    EXPECT_EQ(ncfacts::differences(a, ncfacts::read(moved)).count("holes"), 1u);
    QByteArray narrow = beam;
    narrow.replace("1000.00u    65.00", "1000.00u    64.44")
        .replace("0.00u    65.00   0.00\n  o     0.00u     0.00", "0.00u    64.44   0.00\n  o     0.00u     0.00");
    const auto dn = ncfacts::differences(a, ncfacts::read(narrow));
    EXPECT_EQ(dn.count("ak:o"), 1u) << outcome_text(dn).toStdString();
    QByteArray renamed = beam;
    renamed.replace("UPN 160", "UPN160");  // the same section
    EXPECT_TRUE(ncfacts::differences(a, ncfacts::read(renamed)).empty());
    renamed.replace("UPN160", "UPE160");
    EXPECT_EQ(ncfacts::differences(a, ncfacts::read(renamed)).count("profile"), 1u);

    // A 300 x 200 plate with three holes, and the same plate turned a
    // quarter and mirrored (x' = y, y' = x): the same after the fit; with
    // one hole 0.3 mm off it is not.
    const QByteArray plate =
        "ST\n  1\n  1\n  1\n  P2\n  S235\n  1\n  PL10*200\n  B\n    300.00\n    200.00\n     10.00\n     10.00\n"
        "     10.00\n      0.00\n     78.50\n      0.00\n      0.00\n      0.00\n      0.00\n      0.00\n"
        "BO\n  v    50.00u    40.00  18.00\n  v   250.00u    40.00  18.00\n  v   150.00u   160.00  22.00\n"
        "AK\n  v     0.00u     0.00   0.00\n  v   300.00u     0.00   0.00\n  v   300.00u   200.00   0.00\n"
        "  v     0.00u   200.00   0.00\nEN\n";
    const QByteArray turned =
        "ST\n  1\n  1\n  1\n  P2\n  S235\n  1\n  PL10*200\n  B\n    300.00\n    200.00\n     10.00\n     10.00\n"
        "     10.00\n      0.00\n     78.50\n      0.00\n      0.00\n      0.00\n      0.00\n      0.00\n"
        "BO\n  v    40.00u    50.00  18.00\n  v    40.00u   250.00  18.00\n  v   160.00u   150.00  22.00\n"
        "AK\n  v     0.00u     0.00   0.00\n  v   200.00u     0.00   0.00\n  v   200.00u   300.00   0.00\n"
        "  v     0.00u   300.00   0.00\nEN\n";
    const ncfacts::Part p = ncfacts::read(plate);
    EXPECT_TRUE(ncfacts::differences(p, ncfacts::read(turned)).empty())
        << outcome_text(ncfacts::differences(p, ncfacts::read(turned))).toStdString();
    QByteArray off = turned;
    off.replace("160.00u   150.00", "160.30u   150.00");
    EXPECT_EQ(ncfacts::differences(p, ncfacts::read(off)).count("holes"), 1u);
}

// A disc of 550 with an inner contour of 300 and seven holes (the
// dstv-rust sample P2663) through NC1-to-STEP and back: the inner contour
// stays an inner contour (no hole of 300 to drill) and the disc keeps its
// turn, its hole of 18 where the sample has it, not only alike after a fit.
TEST(SampleRoundTrip, ADiscKeepsItsInnerContourAndItsTurn) {
    VELBRANT_REQUIRE_FIXTURE(sample, "dstv-rust/tests/data/P2663.nc");
    QTemporaryDir tmp;
    const QString step = tmp.filePath(QStringLiteral("step")), nc = tmp.filePath(QStringLiteral("nc"));
    ASSERT_EQ(roundtrip_run(kNc1Step, {QStringLiteral("-o"), step, QStringLiteral("--no-png"), sample}).code, 0);
    ASSERT_EQ(
        roundtrip_run(kStep2nc1, {QStringLiteral("-o"), nc, QDir(step).filePath(QStringLiteral("P2663.step"))}).code,
        0);
    const ncfacts::Part back = ncfacts::read(slurp(QDir(nc).filePath(QStringLiteral("P2663.nc1"))));
    ASSERT_TRUE(back.header);
    size_t iks = 0;
    for (const ncfacts::Contour& c : back.contours) {
        if (c.kind != QLatin1String("IK")) continue;
        ++iks;
        for (const ncfacts::Pt& p : c.pts) EXPECT_NEAR(std::hypot(p.x - 275, p.y - 275), 150, 0.01);
    }
    EXPECT_EQ(iks, 1u);
    EXPECT_EQ(back.holes.size(), 7u);
    for (const ncfacts::Hole& h : back.holes) EXPECT_LT(h.d, 34.0) << h.d;
    const auto d18 =
        std::find_if(back.holes.begin(), back.holes.end(), [](const ncfacts::Hole& h) { return h.d == 18.0; });
    ASSERT_NE(d18, back.holes.end());
    EXPECT_NEAR(d18->x, 135.90, 0.011);
    EXPECT_NEAR(d18->y, 135.91, 0.011);
}

// The area (cm²) a section table of the shared data states for a row.
std::optional<double> table_area(const char* table, const QString& row) {
    const QString text =
        QString::fromUtf8(slurp(QDir(testsupport::data_dir()).filePath(QStringLiteral("sections/") + table)));
    const base::csv::DictTable t = base::csv::read_dicts(text);
    for (const base::csv::DictRow& r : t.rows)
        if (r.value(QStringLiteral("designation")) == row) return r.value(QStringLiteral("area_cm2")).toDouble();
    return std::nullopt;
}

// The shipped nc1_step on an NC1 part P1 of the header rows `header` (its
// section's name to its weight per metre) in `dir`, the shipped step2nc1 on
// the STEP written, and nc1_step again on the NC1 that wrote: each run's
// exit code (-1: not run), step2nc1's report row and both volumes.
struct Trip {
    int first = -1, back = -1, second = -1;
    QString said_first, said;
    std::optional<base::csv::DictRow> row;
    double v0 = -1.0, v1 = -1.0;
};

// The same for a whole NC1 text.
Trip there_and_back_text(const QString& dir, const QByteArray& text) {
    Trip t;
    QDir().mkpath(dir);
    const QString nc0 = QDir(dir).filePath(QStringLiteral("P1.nc1"));
    {
        QFile f(nc0);
        if (!f.open(QIODevice::WriteOnly)) return t;
        f.write(text);
    }
    const QString step1 = QDir(dir).filePath(QStringLiteral("step1")), back = QDir(dir).filePath(QStringLiteral("nc"));
    const QString step2 = QDir(dir).filePath(QStringLiteral("step2"));
    const auto v = [](const QString& folder) {
        const auto rows = report(QDir(folder).filePath(QStringLiteral("report.csv")));
        return rows.size() == 1 ? rows.begin()->second.front().value(QStringLiteral("volume_mm3")).toDouble() : -1.0;
    };
    const Ran a = roundtrip_run(kNc1Step, {QStringLiteral("-o"), step1, QStringLiteral("--no-png"), nc0});
    t.first = a.code;
    t.said_first = a.out;
    // Exit 1: a part converted with a warning, its STEP file marked so.
    const QString made =
        QDir(step1).filePath(t.first == 0 ? QStringLiteral("P1.step") : QStringLiteral("P1.incomplete.step"));
    if (t.first != 0 && !(t.first == 1 && QFileInfo::exists(made))) return t;
    t.v0 = v(step1);
    const Ran b = roundtrip_run(kStep2nc1, {QStringLiteral("-o"), back, made});
    t.back = b.code;
    t.said = b.out;
    const auto written = report(QDir(back).filePath(QStringLiteral("report.csv")));
    if (written.size() != 1) return t;
    t.row = written.begin()->second.front();
    t.second = roundtrip_run(kNc1Step, {QStringLiteral("-o"), step2, QStringLiteral("--no-png"),
                                        t.row->value(QStringLiteral("nc1"))})
                   .code;
    t.v1 = v(step2);
    return t;
}

Trip there_and_back(const QString& dir, const QString& header) {
    return there_and_back_text(
        dir, QStringLiteral("ST\n  1\n  1\n  1\n  P1\n  S235JR\n  1\n  %1\n  1.000\n  0\n  0\n  0\n  0\n"
                            "  -\n  -\n  -\n  -\nEN\n")
                 .arg(header)
                 .toUtf8());
}

// A row whose solid the NC1-to-STEP converter builds with parallel flanges of
// its mean thickness, its toe radius and the root fillet that holds its area
// (or, UPN 320, its own radius), through both commands and back: this
// converter names the row its solid is, so that the NC1 written rebuilds the
// same solid. ISMC 250 (34.2) shares every figure but the toe radius with the
// parallel-flange ISMCP 250 (34.2): the toe decides.
TEST(SectionRoundTrip, ARowBuiltWithItsToesComesBackAsThatRow) {
    struct Case {
        const char* header;  // name, code, figures and weight of the NC1 header
        const char* table;
        const char* row;
        const char* written;
    };
    const Case cases[] = {
        {"I20a\n  I\n  1000.00\n  200.00\n  100.00\n  11.40\n  7.00\n  9.00\n  27.929", "gb_i.csv", "I20a", "I20a"},
        {"ISMB 300\n  I\n  1000.00\n  300.00\n  140.00\n  13.10\n  7.70\n  14.00\n  46.02", "is808.csv", "ISMB 300",
         "ISMB300"},
        {"ISMC 250\n  U\n  1000.00\n  250.00\n  82.00\n  14.10\n  9.00\n  12.00\n  34.2", "is808.csv",
         "ISMC 250 (34.2)", "ISMC250(34.2)"},
        {"UPN 320\n  U\n  1000.00\n  320.00\n  100.00\n  17.50\n  14.00\n  17.50\n  59.5", "channels_upn_upe_uap.csv",
         "UPN 320", "UPN320"},
    };
    QTemporaryDir tmp;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Trip t = there_and_back(tmp.filePath(QStringLiteral("c%1").arg(++k)), QString::fromLatin1(c.header));
        ASSERT_EQ(t.first, 0);
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row);
        EXPECT_EQ(t.row->value(QStringLiteral("status")), "OK")
            << t.row->value(QStringLiteral("warnings")).toStdString();
        EXPECT_EQ(t.row->value(QStringLiteral("profile")), c.written);
        ASSERT_EQ(t.second, 0);
        // The same solid again, and the table's section over its length.
        EXPECT_NEAR(t.v1, t.v0, 1e-6 * t.v0);
        const std::optional<double> area = table_area(c.table, QString::fromLatin1(c.row));
        ASSERT_TRUE(area.has_value());
        EXPECT_NEAR(t.v0, *area * 100 * 1000, 0.0035 * *area * 100 * 1000);
    }
}

// A row of the AISC H-piles, whose radius the data derive (kdes - tf), so
// that the section of its five figures holds more than the area it
// publishes (HP10X42: 81.36 cm² for 80), through both commands and back:
// nc1_step builds the section of the header's figures, and this converter
// names it as the row, with the row's published weight, where it wrote the
// figures ("I246*257*10.5*10.7", 63.87 kg/m, "not in the catalog"). The
// second solid is the first, both the hand area of the figures over 1000.
TEST(SectionRoundTrip, ARowOfADerivedRadiusComesBackAsThatRow) {
    const struct Case {
        const char* name;
        double h, b, tw, tf, r, kg;  // us_hp.csv
    } cases[] = {
        {"HP10X42", 246, 257, 10.5, 10.7, 18, 62},
        {"HP8X36", 204, 207, 11.3, 11.3, 17.4, 53},
    };
    QTemporaryDir tmp;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double hand = (2 * c.b * c.tf + (c.h - 2 * c.tf) * c.tw + (4 - std::numbers::pi) * c.r * c.r) * 1000;
        const Trip t = there_and_back(tmp.filePath(QStringLiteral("d%1").arg(++k)),
                                      QStringLiteral("%1\n  I\n  1000.00\n  %2\n  %3\n  %4\n  %5\n  %6\n  %7")
                                          .arg(QString::fromLatin1(c.name))
                                          .arg(c.h)
                                          .arg(c.b)
                                          .arg(c.tf)
                                          .arg(c.tw)
                                          .arg(c.r)
                                          .arg(c.kg));
        ASSERT_EQ(t.first, 0);
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row);
        EXPECT_EQ(t.row->value(QStringLiteral("status")), "OK")
            << t.row->value(QStringLiteral("warnings")).toStdString();
        EXPECT_EQ(t.row->value(QStringLiteral("profile")), QString::fromLatin1(c.name));
        const nc1::Part written = nc1::parse_file(t.row->value(QStringLiteral("nc1")));
        EXPECT_NEAR(written.header.weight_per_m, c.kg, 0.0005);
        EXPECT_NEAR(written.header.radius, c.r, 0.005);
        ASSERT_EQ(t.second, 0);
        EXPECT_NEAR(t.v0, hand, 1e-6 * hand);
        EXPECT_NEAR(t.v1, hand, 1e-6 * hand);
    }
}

// The edge rows of every section table the programs take (per family where
// a table holds several: IS 808's beams and channels, the HSS rectangles and
// rounds): the smallest and the largest, the lightest and the heaviest, the
// thinnest and the thickest web or wall for its width, through both commands
// as a user runs them:
// exit 0 both times, the header written holds the row's four figures, and the
// solid rebuilt from it is the first one. Among them the small thick-walled
// tube whose rounded corners fill much of its box and the heavy tee whose
// flange face and stem tip read as the caps of a plate. Each row's twin with
// its flange 1 mm thicker is never passed off as the row: written with that
// flange under another name, named by either converter, or refused.
TEST(SectionRoundTrip, TheEdgeRowsOfEveryTableComeBackAsTheirRows) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    struct Table {
        const char* file;
        const char* code;  // "I/U": ISMC, ISJC, ISLC channels among beams; "M/RO": one X a round
    };
    const Table tables[] = {
        {"uk_ub.csv", "I"},
        {"uk_uc.csv", "I"},
        {"uk_ubp.csv", "I"},
        {"us_w.csv", "I"},
        {"us_m.csv", "I"},
        {"us_s.csv", "I"},
        {"us_hp.csv", "I"},
        {"astm_a6m_hp_metric.csv", "I"},
        {"asnzs_ub_uc.csv", "I"},
        {"asnzs_wb_wc.csv", "I"},
        {"gb_h.csv", "I"},
        {"gb_i.csv", "I"},
        {"en10365_he.csv", "I"},
        {"en10365_hl_hlz_hd_hp.csv", "I"},
        {"en10365_ipe.csv", "I"},
        {"en10365_ipn.csv", "I"},
        {"is808.csv", "I/U"},
        {"uk_pfc.csv", "U"},
        {"us_c.csv", "U"},
        {"us_mc.csv", "U"},
        {"asnzs_pfc.csv", "U"},
        {"gb_c.csv", "U"},
        {"channels_upn_upe_uap.csv", "U"},
        {"uk_ea.csv", "L"},
        {"uk_ua.csv", "L"},
        {"us_l.csv", "L"},
        {"gb_l.csv", "L"},
        {"is_isa.csv", "L"},
        {"en10056_1_angles.csv", "L"},
        {"en10055_t.csv", "T"},
        {"us_wt_mt_st.csv", "T"},
        {"us_hss.csv", "M/RO"},
        {"us_pipe.csv", "RO"},
    };
    struct Row {
        QString name, code;
        double h, b, tw, tf, r, kg;
    };
    auto number = [](const base::csv::DictRow& r, const char* key) {
        bool ok = false;
        const double v = r.value(QString::fromLatin1(key)).toDouble(&ok);
        return ok ? v : -1.0;
    };
    auto family = [](const Table& t, const QString& name) {
        const QString c = QString::fromLatin1(t.code);
        if (c == u"I/U")
            return name.startsWith(u"ISMC") || name.startsWith(u"ISJC") || name.startsWith(u"ISLC")
                       ? QStringLiteral("U")
                       : QStringLiteral("I");
        if (c == u"M/RO")
            return name.count(QLatin1Char('X'), Qt::CaseInsensitive) == 2 ? QStringLiteral("M") : QStringLiteral("RO");
        return c;
    };
    std::vector<Row> edges;
    for (const Table& t : tables) {
        const QString text = QString::fromUtf8(
            slurp(QDir(testsupport::data_dir()).filePath(QStringLiteral("sections/") + QLatin1String(t.file))));
        std::map<QString, std::vector<Row>> by_family;
        for (const base::csv::DictRow& r : base::csv::read_dicts(text).rows) {
            Row row{r.value(QStringLiteral("designation")),
                    family(t, r.value(QStringLiteral("designation"))),
                    number(r, "h"),
                    number(r, "b"),
                    number(r, "tw"),
                    number(r, "tf"),
                    number(r, "r1"),
                    number(r, "kg_per_m") > 0 ? number(r, "kg_per_m") : std::max(0.0, 0.785 * number(r, "area_cm2"))};
            // A row whose published area weighs another figure than its
            // published weight beyond the one bound (M3X2.9, C3X3.5,
            // WT7X436.5: 832 cm² weigh 653 kg/m for 695) is named by both
            // programs (ARowWhoseTwoWeightsDisagreeIsNamedByBothCommands):
            // no edge row to hold here. (A hollow section is built by its
            // nominal wall, which weighs the published weight: AISC's areas
            // are of the design wall.)
            if (const double area = number(r, "area_cm2");
                row.code != u"M" && row.code != u"RO" && row.kg > 0 && area > 0 &&
                std::abs(0.785 * area - row.kg) > profiles::prierez::HMOTNOST_RIADKU_REL * row.kg)
                continue;
            if (row.h > 0 && row.b > 0 && row.tw > 0 && row.tf > 0) by_family[row.code].push_back(row);
        }
        ASSERT_FALSE(by_family.empty()) << t.file;
        for (auto& family_rows : by_family) {
            std::vector<Row>& rows = family_rows.second;
            std::vector<const Row*> picks;
            auto pick = [&](auto less) {
                const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end(), less);
                for (const Row* p : {&*lo, &*hi})
                    if (std::find(picks.begin(), picks.end(), p) == picks.end()) picks.push_back(p);
            };
            pick([](const Row& a, const Row& b) { return std::tie(a.h, a.b, a.tw) < std::tie(b.h, b.b, b.tw); });
            pick([](const Row& a, const Row& b) { return a.kg < b.kg; });
            pick([](const Row& a, const Row& b) { return a.tw / std::min(a.h, a.b) < b.tw / std::min(b.h, b.b); });
            for (const Row* p : picks) edges.push_back(*p);
        }
    }
    // A header's radius: the row's, else a hollow section's outer corner of
    // twice its wall, short of a fifth of its narrower side (a flat on every
    // side); a round one has none.
    auto radius = [](const Row& r) {
        return r.r > 0 ? r.r : r.code == u"M" ? std::min(2 * r.tw, 0.4 * std::min(r.h, r.b)) : 0.0;
    };
    auto header = [&](const Row& r, double tf, double kg) {
        return r.name + QStringLiteral("\n  ") + r.code + QStringLiteral("\n  1000.00\n  ") + base::py::qfmt_f(r.h, 2) +
               QStringLiteral("\n  ") + base::py::qfmt_f(r.b, 2) + QStringLiteral("\n  ") + base::py::qfmt_f(tf, 2) +
               QStringLiteral("\n  ") + base::py::qfmt_f(r.code == u"RO" ? tf : r.tw, 2) + QStringLiteral("\n  ") +
               base::py::qfmt_f(radius(r), 2) + QStringLiteral("\n  ") + base::py::qfmt_f(kg, 3);
    };
    auto bare = [](QString s) { return s.remove(QLatin1Char(' ')).toUpper(); };
    QTemporaryDir tmp;
    int k = 0;
    for (const Row& r : edges) {
        SCOPED_TRACE(r.name.toStdString());
        const Trip t = there_and_back(tmp.filePath(QStringLiteral("e%1").arg(++k)), header(r, r.tf, r.kg));
        EXPECT_EQ(t.first, 0) << t.said_first.toStdString();
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row) << t.said.toStdString();
        const nc1::Part written = nc1::parse_file(t.row->value(QStringLiteral("nc1")));
        EXPECT_EQ(written.header.type_code, r.code);
        EXPECT_NEAR(written.header.height, r.h, 0.005);
        EXPECT_NEAR(written.header.width, r.b, 0.005);
        EXPECT_NEAR(written.header.flange_thickness, r.tf, 0.005);
        EXPECT_NEAR(written.header.web_thickness, r.code == u"RO" ? r.tf : r.tw, 0.005);
        EXPECT_EQ(t.second, 0);
        EXPECT_NEAR(t.v1, t.v0, 0.005 * t.v0);
        // The damaged twin, its weight left to the catalogue: another section
        // than the row's.
        const Trip d = there_and_back(tmp.filePath(QStringLiteral("e%1").arg(++k)), header(r, r.tf + 1, 0.0));
        if (!d.row) {  // refused by the NC1-to-STEP converter, with its reason
            EXPECT_NE(d.first, 0);
            EXPECT_TRUE(d.said_first.contains(QStringLiteral("FAIL"))) << d.said_first.toStdString();
            continue;
        }
        const nc1::Part twin = nc1::parse_file(d.row->value(QStringLiteral("nc1")));
        const bool named = d.first == 1 && d.said_first.contains(QStringLiteral(" are not those of "));
        if (d.back == 0) {
            EXPECT_NEAR(twin.header.flange_thickness, r.tf + 1, 0.05) << d.said.toStdString();
            EXPECT_NE(bare(twin.header.profile_name), bare(r.name)) << d.said.toStdString();
        }
        EXPECT_TRUE(named || d.back != 0 || bare(twin.header.profile_name) != bare(r.name))
            << d.said_first.toStdString();
    }
}

// A row whose published area weighs another figure than its published
// weight (us_m.csv: M3X2.9, 5.9 cm2 = 4.63 kg/m for 4.3) is held by both
// commands with the one 6 % bound: nc1_step builds the row's area, 7.7 %
// heavier, and reports the part incomplete (exit 1), the record naming the
// table row; this converter measures the same solid as the row and says the
// same of it, a WARN.
TEST(SectionRoundTrip, ARowWhoseTwoWeightsDisagreeIsNamedByBothCommands) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QString nc0 = QDir(dir).filePath(QStringLiteral("M3.nc1"));
    {
        QFile f(nc0);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "ST\n  1\n  1\n  1\n  M3\n  S235JR\n  1\n  M3X2.9\n  I\n  1000.00\n  76.20\n  57.20\n  3.30\n"
            "  2.29\n  9.40\n  4.300\n  0\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\nEN\n");
    }
    const QString row =
        QStringLiteral("the table row M3X2.9 states 4.3 kg/m over an area of 5.9 cm2, which weighs 4.63 kg/m");
    const QString step = QDir(dir).filePath(QStringLiteral("step")), back = QDir(dir).filePath(QStringLiteral("nc"));
    EXPECT_EQ(roundtrip_run(kNc1Step, {QStringLiteral("-o"), step, QStringLiteral("--no-png"), nc0}).code, 1);
    const auto first = report(QDir(step).filePath(QStringLiteral("report.csv")));
    ASSERT_EQ(first.size(), 1U);
    const QString there = first.begin()->second.front().value(QStringLiteral("warnings"));
    EXPECT_TRUE(
        there.contains(QStringLiteral("WARN: witness: the modelled section weighs 4.63 kg/m, +7.7% from the "
                                      "catalogue's 4.3 kg/m of M3X2.9")))
        << there.toStdString();
    EXPECT_TRUE(there.contains(row)) << there.toStdString();
    roundtrip_run(kStep2nc1, {QStringLiteral("-o"), back, QDir(step).filePath(QStringLiteral("M3.incomplete.step"))});
    const auto written = report(QDir(back).filePath(QStringLiteral("report.csv")));
    ASSERT_EQ(written.size(), 1U);
    const auto& r = written.begin()->second.front();
    EXPECT_EQ(r.value(QStringLiteral("profile")), "M3X2.9");
    EXPECT_TRUE(
        r.value(QStringLiteral("warnings"))
            .contains(QStringLiteral("WARN: modelled kg/m 4.63 differs from the catalog 4.3 for M3X2.9 (+7.7%; ") +
                      row + u')'))
        << r.value(QStringLiteral("warnings")).toStdString();
}

// A part through NC1-to-STEP, back to NC1 and to STEP again keeps its
// volume, the hand one: a plate of 600 x 300 x 12 whose four R60 corners
// are written clockwise (the radius + convex, relative to the outline's
// direction) comes back with its corners convex, and an IPE 200 with a
// window of 200 x 60 cut in its web (its ends across the beam's axis at
// stations the reading samples) is read as the IPE it is.
TEST(PartRoundTrip, AClockwiseOutlineAndAWebWindowComeBackAsTheyWent) {
    QTemporaryDir tmp;
    const QByteArray plate =
        "ST\n  1\n  1\n  1\n  P1\n  S235JR\n  1\n  PL12\n  B\n  600.00\n  300.00\n  12.00\n  12.00\n  12.00\n"
        "  0.00\n  94.20\n  0\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
        "AK\n  v 60.00 0.00 60.00\n  v 0.00 60.00 0.00\n  v 0.00 240.00 60.00\n  v 60.00 300.00 0.00\n"
        "  v 540.00 300.00 60.00\n  v 600.00 240.00 0.00\n  v 600.00 60.00 60.00\n  v 540.00 0.00 0.00\n"
        "  v 60.00 0.00 0.00\nEN\n";
    const QByteArray ipe =
        "ST\n  1\n  1\n  1\n  P1\n  S235JR\n  1\n  IPE200\n  I\n  2000.00\n  200.00\n  100.00\n  8.50\n  5.60\n"
        "  12.00\n  22.40\n  0\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
        "IK\n  v 800.00 70.00 0.00\n  v 1000.00 70.00 0.00\n  v 1000.00 130.00 0.00\n  v 800.00 130.00 0.00\n"
        "  v 800.00 70.00 0.00\nEN\n";
    const std::optional<double> ipe_cm2 = table_area("en10365_ipe.csv", QStringLiteral("IPE 200"));
    ASSERT_TRUE(ipe_cm2);
    const struct {
        const char* name;
        QByteArray text;
        double hand;
        double tol;
    } cases[] = {
        {"clockwise plate", plate, (600.0 * 300.0 - (4 - std::numbers::pi) * 60 * 60) * 12, 1e-6},
        {"web window", ipe, *ipe_cm2 * 100 * 2000 - 200.0 * 60 * 5.6, 0.005},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Trip t = there_and_back_text(tmp.filePath(QStringLiteral("p%1").arg(++k)), c.text);
        ASSERT_EQ(t.first, 0);
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row) << t.said.toStdString();
        EXPECT_EQ(t.second, 0);
        EXPECT_NEAR(t.v0, c.hand, c.tol * c.hand);
        EXPECT_NEAR(t.v1, t.v0, 1e-5 * t.v0);
    }
}

// A countersink written over a bore of its own row narrower than the cone's
// end (Ø30 at 90° over 3 mm ends at Ø24, over 5 mm at Ø20, the bore Ø18
// through) comes back as the two rows it went as: the cone to its depth,
// then the bore, the part OK with the hand volume, not a cone run down to
// the bore's width (a hole the input lacks) nor a weld preparation. A cone
// over a bore as wide as its end comes back the same way.
TEST(PartRoundTrip, ACountersinkOverANarrowerBoreComesBackAsWritten) {
    QTemporaryDir tmp;
    const double pi = std::numbers::pi;
    const auto frustum = [&](double a, double b, double h) { return pi * h / 3 * (a * a + a * b + b * b); };
    const struct {
        const char* name;
        const char* rows;
        double removed;  // the hand volume of the hole
    } cases[] = {
        {"depth 3 over Ø18", "  v 150.00s 100.00s 30.00 3.00 0.00 0.00 90.00\n  v 150.00s 100.00 18.00 0.00\n",
         frustum(15, 12, 3) + pi * 9 * 9 * 7},
        {"depth 5 over Ø18", "  v 150.00s 100.00s 30.00 5.00 0.00 0.00 90.00\n  v 150.00s 100.00 18.00 0.00\n",
         frustum(15, 10, 5) + pi * 9 * 9 * 5},
        {"depth 5 over Ø20", "  v 150.00s 100.00s 30.00 5.00 0.00 0.00 90.00\n  v 150.00s 100.00 20.00 0.00\n",
         frustum(15, 10, 5) + pi * 10 * 10 * 5},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text =
            QByteArray(
                "ST\n  1\n  1\n  1\n  P1\n  S235JR\n  1\n  PL10\n  B\n  300.00\n  200.00\n  10.00\n  10.00\n"
                "  10.00\n  0.00\n  78.50\n  0\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
                "AK\n  v 0.00 0.00 0.00\n  v 300.00 0.00 0.00\n  v 300.00 200.00 0.00\n  v 0.00 200.00 0.00\n"
                "  v 0.00 0.00 0.00\nBO\n") +
            c.rows + "EN\n";
        const QString dir = tmp.filePath(QStringLiteral("c%1").arg(++k));
        const Trip t = there_and_back_text(dir, text);
        ASSERT_EQ(t.first, 0);
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row) << t.said.toStdString();
        EXPECT_EQ(t.row->value(QStringLiteral("status")), QStringLiteral("OK"))
            << t.row->value(QStringLiteral("warnings")).toStdString();
        EXPECT_FALSE(t.row->value(QStringLiteral("warnings")).contains(QStringLiteral("weld preparation")));
        EXPECT_NEAR(t.v0, 300.0 * 200.0 * 10.0 - c.removed, 0.01);
        EXPECT_NEAR(t.v1, t.v0, 0.01);
        const nc1::Part first = nc1::parse_file(QDir(dir).filePath(QStringLiteral("P1.nc1")));
        const nc1::Part written = nc1::parse_file(t.row->value(QStringLiteral("nc1")));
        const auto rows = [](const nc1::Part& p) {
            QStringList out;
            for (const nc1::Hole& h : p.holes)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(h.face)
                           .arg(h.x)
                           .arg(h.y)
                           .arg(h.diameter)
                           .arg(h.hole_type)
                           .arg(h.depth);
            out.sort();
            return out;
        };
        EXPECT_EQ(rows(written), rows(first));
    }
}

// What the NC1-to-STEP converter writes of a part into its STEP file comes
// back in the NC1 this converter writes of it: the mark, and the grade as
// the STEP product's material, for a plate, an IPE with web holes and a
// round tube, each of one piece (the count of pieces, which one STEP product
// does not state, is one); the geometry as the samples' round trip compares
// it, field by field.
TEST(PartRoundTrip, TheMarkAndTheGradeComeBackWithThePart) {
    QTemporaryDir tmp;
    const auto head = [](const char* mark, const char* grade, const char* rest) {
        return QByteArray("ST\n  1\n  1\n  1\n  ") + mark + "\n  " + grade + "\n  1\n" + rest;
    };
    const struct {
        const char* name;
        const char* mark;
        const char* grade;
        QByteArray text;
    } cases[] = {
        {"plate", "PL-7", "S355J2",
         head("PL-7", "S355J2",
              "  PL12\n  B\n  600.00\n  300.00\n  12.00\n  12.00\n  12.00\n  0.00\n  94.20\n  0\n  0\n  0\n  0\n"
              "  0\n  -\n  -\n  -\n  -\nAK\n  v 0.00 0.00 0.00\n  v 600.00 0.00 0.00\n  v 600.00 300.00 0.00\n"
              "  v 0.00 300.00 0.00\n  v 0.00 0.00 0.00\nBO\n  v 100.00 80.00 22.00\n  v 500.00 220.00 18.00\nEN\n")},
        {"IPE", "B12", "S235JR",
         head("B12", "S235JR",
              "  IPE200\n  I\n  2000.00\n  200.00\n  100.00\n  8.50\n  5.60\n  12.00\n  22.40\n  0\n  0\n  0\n"
              "  0\n  0\n  -\n  -\n  -\n  -\nBO\n  v 300.00 100.00 22.00\n  v 1700.00 100.00 22.00\nEN\n")},
        {"tube", "R3", "S355J2H",
         head("R3", "S355J2H",
              "  CHS168.3x8\n  RO\n  1000.00\n  168.30\n  168.30\n  8.00\n  8.00\n  0.00\n  31.60\n  0\n  0\n"
              "  0\n  0\n  0\n  -\n  -\n  -\n  -\nEN\n")},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = tmp.filePath(QStringLiteral("g%1").arg(++k));
        const Trip t = there_and_back_text(dir, c.text);
        ASSERT_EQ(t.first, 0);
        EXPECT_EQ(t.back, 0) << t.said.toStdString();
        ASSERT_TRUE(t.row) << t.said.toStdString();
        const nc1::Part first = nc1::parse_file(QDir(dir).filePath(QStringLiteral("P1.nc1")));
        const nc1::Part written = nc1::parse_file(t.row->value(QStringLiteral("nc1")));
        EXPECT_EQ(first.header.grade, QString::fromLatin1(c.grade));
        EXPECT_EQ(written.header.piece, QString::fromLatin1(c.mark));
        EXPECT_EQ(written.header.grade, first.header.grade);
        EXPECT_EQ(written.header.quantity, first.header.quantity);
        const auto differ = ncfacts::differences(ncfacts::read(slurp(QDir(dir).filePath(QStringLiteral("P1.nc1")))),
                                                 ncfacts::read(slurp(t.row->value(QStringLiteral("nc1")))));
        EXPECT_TRUE(differ.empty()) << outcome_text(differ).toStdString();
        EXPECT_EQ(t.second, 0);
        EXPECT_NEAR(t.v1, t.v0, 1e-5 * t.v0);
    }
}

}  // namespace
