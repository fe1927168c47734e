// The converter driver's records and rules without the kernel: report rows
// and report.csv, the worker's JSON, tallies and exit statuses, angle
// snapping and its text, block counts and the bevel tests, a part's file
// and status, and the choice among rewrite variants with a scripted check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/frame.hpp"
#include "step2nc1/profile/profile.hpp"
#include "testsupport/qt_print.hpp"

namespace driver_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::profile;
using namespace step2nc1::driver;

// ---------------------------------------------------------------------------
// Rows, report.csv, worker JSON

TEST(DriverReport, RowRoundsMeasuresAndLeavesAbsentCellsEmpty) {
    // Only the fields this test sets differ from a fresh record, so the first checks pin the
    // defaults that the other tests rely on: quantity 1, no warnings, and no deviation rather than
    // a deviation of zero.
    Result r;
    r.file = "/m/a.stp";
    EXPECT_EQ(r.qty, 1);
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_FALSE(r.dev_pct.has_value());
    r.time_s = 1.23456;
    r.length = 1.0005;  // stored below 1.0005: 1.0 (the stored double decides)
    r.volume_in = 0.0625;  // exactly 0.0625: ties to even, 0.062
    r.mismatch_pct = 1.0;
    r.warnings = {"A", "B"};
    const std::vector<Cell> c = row(r);
    // This has to stop the test on failure, because the cells below are read by fixed index and a
    // shorter row would be read past its end. The indices follow the column order of the CSV
    // header: 5 is length, 18 volume_in, 22 time_s.
    ASSERT_EQ(c.size(), REPORT_FIELDS.size());
    EXPECT_EQ(cell_text(c[22]), "1.235");
    EXPECT_EQ(cell_text(c[5]), "1.0");
    EXPECT_EQ(cell_text(c[18]), "0.062");
    EXPECT_EQ(cell_text(c[20]), "");      // dev_pct absent
    EXPECT_EQ(cell_text(c[21]), "1.0");   // a real keeps its point
    EXPECT_EQ(cell_text(c[24]), "A | B");
    EXPECT_EQ(cell_text(c[17]), "False");
    EXPECT_EQ(cell_text(c[2]), "1");
}

TEST(DriverReport, CsvHasBomCrLfAndMinimalQuoting) {
    // An empty batch still gives the byte order mark and the header line, so a reader finds the
    // columns even when there are no records.
    EXPECT_EQ(report_bytes({}),
              QByteArray("\xEF\xBB\xBF") +
                  "file,mark,qty,type,profile,length,h,b,tw,tf,r,angles,n_ak,n_ik,n_holes,n_slots,status,complete,"
                  "volume_in,volume_rebuilt,dev_pct,mismatch_pct,time_s,nc1,warnings,error\r\n");
    Result r;
    // The comma and the quotes each force quoting, and every inner quote is doubled. Fields
    // without a special character, such as P1, stay bare.
    r.file = QString::fromUtf8("/m/Oceľ, \"nový\".stp");
    r.mark = "P1";
    r.status = "OK";
    r.complete = true;
    r.dev_pct = -0.1234;
    // The warnings are joined into one cell with " | " before quoting, so one comma or line break
    // in either of them puts the whole joined cell in quotes.
    r.warnings = {"NOTE: a, b", "WARN: line\nbreak"};
    // A lone CR must trigger quoting as well, not just LF or the CR LF pair.
    r.error = "x\ry";
    const QByteArray all = report_bytes({r});
    const QString text = QString::fromUtf8(all.mid(3));
    // Splitting on CR LF is sound here because the record holds only a lone LF and a lone CR. The
    // pieces are the header, the record and an empty rest after the final line end.
    const QStringList rows = text.split("\r\n");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], "");  // the last row ends with CR LF too
    EXPECT_EQ(rows[1], QString::fromUtf8("\"/m/Oceľ, \"\"nový\"\".stp\",P1,1,,,0.0,0.0,0.0,0.0,0.0,0.0,,0,0,0,0,OK,True,"
                                         "0.0,0.0,-0.123,,0.0,,\"NOTE: a, b | WARN: line\nbreak\",\"x\ry\""));

    QTemporaryDir d;
    const QString path = d.filePath("report.csv");
    // The file must hold exactly the bytes built in memory; a text-mode write that translated line
    // ends would break this.
    write_report({r}, path);
    EXPECT_EQ(base::read_bytes(path), all);
}

TEST(DriverReport, WorkerJsonRoundTripsEveryField) {
    Result r;
    // The name mixes a letter outside ASCII with a character above U+FFFF, so both a single escape
    // and a surrogate pair have to survive the round trip.
    r.file = QString::fromUtf8("/m/Oceľ 😀.stp");
    r.mark = "A1";
    r.qty = 3;
    r.type = "I";
    r.profile = "IPE300";
    r.length = 6000.0;
    r.h = 300.0;
    r.angles = "0 0 -12.5 90";
    r.n_ak = 3;
    r.n_holes = 60;
    r.n_slots = 2;
    r.status = "WARN";
    r.volume_in = std::numeric_limits<double>::quiet_NaN();
    r.volume_rebuilt = std::numeric_limits<double>::infinity();
    r.dev_pct = 0.1;
    r.time_s = 1.5;
    r.nc1 = "/o/A1.nc1";
    r.warnings = {"APPROX: x", "NOTE: \"y\""};
    r.error = "";
    Result plain;
    plain.file = "/m/b.stp";
    const std::string text = results_json({r, plain});
    // The whole list has to fit on one line; line breaks inside strings would have to appear as
    // escapes.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The cast matters where plain char is signed: a byte of 128 or more would otherwise compare
    // as negative and pass the test.
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128u);
    EXPECT_NE(text.find("\"volume_in\": NaN, \"volume_rebuilt\": Infinity, \"dev_pct\": 0.1, \"mismatch_pct\": null"),
              std::string::npos);
    EXPECT_NE(text.find("\\ud83d\\ude00"), std::string::npos);  // a pair of escapes beyond the basic plane
    const std::vector<Result> back = results_from_json(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(std::isnan(back[0].volume_in));
    Result expect = r;
    // NaN is unequal to itself, so a comparison of whole records would fail even after a perfect
    // round trip. The field is checked on its own above and then set to zero on both sides;
    // infinity compares equal and can stay.
    expect.volume_in = 0.0;
    Result got = back[0];
    got.volume_in = 0.0;
    EXPECT_EQ(got, expect);
    EXPECT_EQ(back[1], plain);
    // Missing keys keep their defaults, unknown keys are ignored; a value of
    // the wrong kind or a text that is no list is refused.
    const std::vector<Result> sparse = results_from_json(R"([{"file": "/x.stp", "future": 1}])");
    ASSERT_EQ(sparse.size(), 1u);
    EXPECT_EQ(sparse[0].qty, 1);
    EXPECT_FALSE(sparse[0].mismatch_pct.has_value());
    // Three kinds of refusal: text where a number belongs, an object where the list belongs, and a
    // list that ends too early. All must raise the same error type, so a caller needs one handler.
    EXPECT_THROW(results_from_json(R"([{"qty": "two"}])"), base::JsonError);
    EXPECT_THROW(results_from_json(R"({"file": "x"})"), base::JsonError);
    EXPECT_THROW(results_from_json(R"([{"file": "x")"), base::JsonError);
}

// ---------------------------------------------------------------------------
// Rules

std::vector<Result> with_status(std::initializer_list<const char*> ss) {
    // Only the status is set, since the tally, the summary and the exit status are tested here on
    // status alone.
    std::vector<Result> out;
    for (const char* s : ss) {
        Result r;
        r.status = QString::fromLatin1(s);
        out.push_back(r);
    }
    return out;
}

TEST(DriverRules, TalliesSummaryAndExitStatus) {
    struct Case {
        std::vector<Result> rs;
        const char* line;
        int exit;
    };
    // OK and WARN count as written, and the figure in brackets counts OK alone. In all of these
    // rows the exit status is 0 exactly when the written count equals the total: three of three
    // gives 0, one of two gives 1, and an empty batch gives 0.
    const Case cases[] = {
        {{}, "0 solids: 0 written (0 clean), 0 suspect, 0 rejected / failed; report: out/report.csv", 0},
        {with_status({"WARN", "SUSPECT"}), "2 solids: 1 written (0 clean), 1 suspect, 0 rejected / failed; report: out/report.csv", 1},
        {with_status({"OK", "WARN", "WARN"}), "3 solids: 3 written (1 clean), 0 suspect, 0 rejected / failed; report: out/report.csv", 0},
        {with_status({"OK", "REJECT", "ERROR"}), "3 solids: 1 written (1 clean), 0 suspect, 2 rejected / failed; report: out/report.csv", 1},
        // A record whose status stayed empty counts in N only.
        {with_status({"OK", ""}), "2 solids: 1 written (1 clean), 0 suspect, 0 rejected / failed; report: out/report.csv", 1},
    };
    for (const Case& k : cases) {
        const Tally t = tally(k.rs);
        EXPECT_EQ(summary_line(t, "out"), QString::fromLatin1(k.line));
        EXPECT_EQ(batch_exit_status(t), k.exit) << k.line;
    }
    // The separator only when the folder has no trailing one.
    EXPECT_EQ(join_path("out/", "report.csv"), "out/report.csv");
    EXPECT_EQ(compare_exit_status({}), 0);
    EXPECT_EQ(compare_exit_status({"MATCH", "MATCH"}), 0);
    // One verdict other than MATCH is enough for a non-zero exit.
    EXPECT_EQ(compare_exit_status({"MATCH", "UNCERTAIN"}), 1);
}

TEST(DriverRules, SnapAnglesAndTheirText) {
    struct Case {
        double a, tol, want;
    };
    // An angle becomes a candidate value if it lies within the tolerance and is returned unchanged
    // otherwise. So -44.7 is 0.3 from -45 and snaps, 44.4 is 0.6 from 45 and stays, and 100 is too
    // far from 90.
    const Case cases[] = {
        {-44.7, 0.5, -45.0}, {44.4, 0.5, 44.4}, {89.7, 0.5, 90.0}, {-44.8, 0.5, -45.0}, {100.0, 0.5, 100.0},
        {8.0, 10.0, 0.0},     // the first candidate within the tolerance, not the nearest
        {-0.3, 0.5, 0.0},     // +0 is tried before -0
        {22.0, 0.5, 22.5},    {66.9, 0.6, 67.5}, {-75.4, 0.5, -75.0},
        {30.5, 0.5, 30.0},    // the limit itself is within
        {30.5000001, 0.5, 30.5000001},
    };
    for (const Case& k : cases) {
        const double got = _snap_angle(k.a, k.tol);
        // Exact comparison is right here, because the result is either the candidate itself or the
        // untouched input; nothing is computed that could leave a rounding error.
        EXPECT_EQ(got, k.want) << k.a << " within " << k.tol;
        // The comparison above treats 0.0 and -0.0 as equal, so the sign bit needs its own check.
        // A negative zero would reach the report as "-0", as the text check below shows.
        if (k.want == 0.0) {
            EXPECT_FALSE(std::signbit(got)) << k.a;
        }
    }
    EXPECT_EQ(angles_text({0.0, 0.0, 22.5, -0.0}), "0 0 22.5 -0");
    EXPECT_EQ(angles_text({0.0, 0.0, -12.5, 90.0}), "0 0 -12.5 90");
    // The text keeps six significant digits, drops trailing zeros and changes to exponent form for
    // very small and very large values: 1/3 becomes 0.333333 and a million becomes 1e+06.
    EXPECT_EQ(angles_text({1.0 / 3.0, 1e-5, 1e6, -45.0}), "0.333333 1e-05 1e+06 -45");
}

// The hole's position is left at its default, so several holes made here coincide. That is enough
// for tests that count holes or look at their kind and slot angle.
Hole driver_hole(const char* kind, double slot_angle = 0.0) {
    Hole h;
    h.f = "v";
    h.kind = QString::fromLatin1(kind);
    h.d = 18;
    h.slot_angle = slot_angle;
    return h;
}

// Builds a part with the single face v, 10 thick, and one outer contour. Each contour row holds x,
// y, the arc radius and the bevel angle; the default is a 100 by 50 rectangle with straight,
// unbevelled edges.
PartData plate_with(std::vector<Hole> holes, Rows ak = {{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}, {0, 50, 0, 0}}) {
    PartData pd;
    pd.code = "B";
    FaceData v;
    v.f = "v";
    v.t = 10;
    v.aks = {ak};
    pd.faces.insert_or_assign(QStringLiteral("v"), v);
    pd.holes = std::move(holes);
    return pd;
}

TEST(DriverRules, CountsBevelTestsAndTheCheckArguments) {
    PartData pd = plate_with({driver_hole("through"), driver_hole("through"), driver_hole("countersink"), driver_hole("slot")});
    FaceData o;
    o.f = "o";
    // The second face shows that contours are summed over the faces: one outer contour on v and
    // two here make the expected 3.
    o.aks = {{{0, 0, 0, 0}}, {{1, 1, 0, 0}}};
    o.iks = {{{5, 5, 0, 0}}};
    pd.faces.insert_or_assign(QStringLiteral("o"), o);
    const BlockCounts c = block_counts(pd);
    EXPECT_EQ(c.n_ak, 3);
    EXPECT_EQ(c.n_ik, 1);
    // Every hole counts once whatever its kind, and the slot is counted again in its own figure.
    // The expected BO rows differ: 4 holes plus one extra row for the countersink give 5.
    EXPECT_EQ(c.n_holes, 4);
    EXPECT_EQ(c.n_slots, 1);
    const Expect e = expect_counts(pd);
    EXPECT_EQ(e.ak, 3);
    EXPECT_EQ(e.ik, 1);
    EXPECT_EQ(e.bo, 5);  // the countersink writes a second row
    // A part without any faces must give zero rather than fail on a missing face.
    EXPECT_EQ(block_counts(PartData{}).n_ak, 0);

    // Bevels: the compound-bevel test is > 0.01°, the bevel-free variants
    // need > 0.005°.
    struct Bevel {
        double b;
        bool above_001, above_0005;
    };
    // Both limits are strict and look at the magnitude. A bevel of exactly 0.01 is not above 0.01,
    // -0.007 lies between the two limits, and 0.005 is above neither.
    for (const Bevel& k : {Bevel{0.01, false, true}, Bevel{-0.007, false, true}, Bevel{0.005, false, false},
                           Bevel{-0.0101, true, true}}) {
        const PartData p = plate_with({}, {{0, 0, 0, 0}, {100, 0, 0, k.b}, {100, 50, 0, 0}});
        EXPECT_EQ(has_bevel_above(p, 0.01), k.above_001) << k.b;
        EXPECT_EQ(has_bevel_above(p, 0.005), k.above_0005) << k.b;
    }
    EXPECT_FALSE(angled_slot(plate_with({driver_hole("slot", 1e-7)})));
    // The limit for an angled slot is strict as well: 1e-6 still counts as straight, while -2e-6
    // is angled whatever its sign.
    EXPECT_FALSE(angled_slot(plate_with({driver_hole("slot", 1e-6)})));
    EXPECT_TRUE(angled_slot(plate_with({driver_hole("slot", -2e-6)})));
}

// The header of a plate: its thickness, its width across the DSTV frame,
// the composed name and the weight per metre; the report keeps the
// recognition's own name.
TEST(DriverRules, PlateHeader) {
    Found f(QStringLiteral("B"));
    f.name = "plate 10";
    f.b = 10.004;
    // Height, root radius and weight get values that must not appear in a plate's header, so a
    // field copied straight from the recognition shows up at once.
    f.h = 999;
    f.r = 3;
    f.kgm = 1;
    f.surface = 0.42;
    Canon c;
    // The extents are length, thickness and width in this order; the header's h of 200 comes from
    // the third one.
    c.ext = V3(300.0, 10.004, 200.0);
    const Header hd = _header(f, c, 300.0, "M1", 4, "/x/model.v2.stp");
    EXPECT_EQ(hd.name, "PL10*200");
    EXPECT_EQ(hd.h, 200.0);
    EXPECT_EQ(hd.b, 10.0);
    EXPECT_EQ(hd.tf, 10.0);
    EXPECT_EQ(hd.tw, 10.0);
    EXPECT_EQ(hd.r, 0.0);
    // The weight uses the rounded thickness: 10 x 200 mm is 0.002 m² of section, and at 7850 kg/m³
    // that is 15.7 kg/m. With 10.004 it would be about 15.706 and miss the tolerance.
    EXPECT_NEAR(hd.kgm, 15.7, 1e-12);
    EXPECT_EQ(hd.surface, 0.42);
    // The order drops the folder and only the last suffix, so the dot in "model.v2" survives; the
    // drawing keeps the full file name.
    EXPECT_EQ(hd.order, "model.v2");
    EXPECT_EQ(hd.drawing, "model.v2.stp");
    EXPECT_EQ(hd.mark, "M1");
    EXPECT_EQ(hd.qty, 4);
    EXPECT_EQ(hd.L, 300.0);
    // A profile keeps the recognition's values, rounded to 2 decimals.
    Found i(QStringLiteral("I"));
    i.name = "IPE300";
    i.h = 300.004;
    i.b = 150.0;
    i.tw = 7.105;
    i.tf = 10.7;
    i.r = 15;
    i.kgm = 42.2;
    // The same extents are passed as for the plate, with a third value of 200. The profile must
    // ignore them and keep its own height of 300, and its length comes from the separate argument.
    const Header hi = _header(i, c, 6000.0, "B1", 1, "beam.stp");
    EXPECT_EQ(hi.name, "IPE300");
    EXPECT_EQ(hi.h, 300.0);
    EXPECT_EQ(hi.tw, 7.11);  // 7.105 is stored above the tie
    EXPECT_EQ(hi.kgm, 42.2);
    EXPECT_EQ(hi.code, "I");
}

// ---------------------------------------------------------------------------
// The part's file and status

TEST(DriverFinish, StatusTableFoldersAndBytes) {
    struct Case {
        QStringList warnings;
        bool ok;
        const char* status_before;
        const char* status;
        bool complete;
        bool suspect;
    };
    // Warnings starting with NOTE, LIMIT or TRACE, in either letter case, leave a part OK; any
    // other text makes it WARN. A failed check gives SUSPECT whatever the warnings say, and an
    // ERROR set earlier is never replaced. Only OK counts as complete.
    const Case cases[] = {
        {{"NOTE: a", "LIMIT: b", "TRACE: c"}, true, "", "OK", true, false},
        {{"NOTE: a", "APPROX: b"}, true, "", "WARN", false, false},
        {{"WARNING no colon"}, true, "", "WARN", false, false},
        {{"SKIPPED x"}, true, "", "WARN", false, false},
        {{"READ-BACK y"}, true, "", "WARN", false, false},
        {{"note: lower case"}, true, "", "OK", true, false},
        {{}, false, "", "SUSPECT", false, true},
        {{"APPROX: b"}, false, "", "SUSPECT", false, true},
        {{}, false, "ERROR", "ERROR", false, true},   // the check's error is kept
        {{}, true, "ERROR", "ERROR", false, false},
    };
    for (const Case& k : cases) {
        // Every case writes the same file name, so each needs its own folder; otherwise a file
        // left by an earlier case could satisfy the checks.
        QTemporaryDir d;
        Result r;
        r.warnings = k.warnings;
        r.status = QString::fromLatin1(k.status_before);
        // Moving the start back by 250 ms gives a known lower bound for the recorded time without
        // making the test sleep.
        const Clock::time_point t0 = Clock::now() - std::chrono::milliseconds(250);
        _finish(r, "ST\r\nEN\r\n", "P1", d.path(), k.ok, t0);
        EXPECT_EQ(r.status, QString::fromLatin1(k.status)) << k.warnings.join(";").toStdString();
        EXPECT_EQ(r.complete, k.complete) << r.status.toStdString();
        // The folder follows the check's verdict and not the status: of the two ERROR rows, the
        // one with a failed check goes to the suspect folder and the other to the main one.
        const QString want = k.suspect ? d.filePath("suspect/P1.nc1") : d.filePath("P1.nc1");
        EXPECT_EQ(r.nc1, QDir::toNativeSeparators(want));
        EXPECT_EQ(base::read_bytes(want), QByteArray("ST\r\nEN\r\n"));
        EXPECT_GE(r.time_s, 0.25);
    }
}

// A mark from a model (the IFC and customer-check callers pass them) never
// writes outside the output folder.
TEST(DriverFinish, UnsafeMarksAreRefusedBeforeAnythingIsWritten) {
    // The list covers the empty name, the two dot names, both kinds of separator, the drive colon
    // and control characters. The NUL is appended as a QChar because a plain literal would end at
    // it.
    const QStringList bad = {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "a\nb", QString("a") + QChar(0) + "b",
                             "tab\there", QString("del") + QChar(0x7f)};
    for (const QString& m : bad) {
        QTemporaryDir d;
        Result r;
        EXPECT_TRUE(unsafe_mark(m)) << m.toStdString();
        // The exception is caught by hand so that its reason can be read; the failure line after
        // the call reports a mark that was accepted.
        try {
            _finish(r, "ST\r\n", m, d.filePath("out"), true, Clock::now());
            ADD_FAILURE() << "accepted " << m.toStdString();
        } catch (const base::ValueError& e) {
            EXPECT_TRUE(e.reason().startsWith("unsafe part mark for a file name: ")) << e.what();
        }
        // The output folder does not exist beforehand, so its absence shows that the mark is
        // tested before the folder is created, not just before the file is written.
        EXPECT_FALSE(QDir(d.filePath("out")).exists());
        EXPECT_TRUE(r.nc1.isEmpty());
    }
    // Dots are refused only when they make up the whole name, so "a.b" and ".x" pass, as do
    // letters outside ASCII.
    for (const QString& m : {QString("A1"), QString("1450_2"), QString::fromUtf8("Oceľ-1"), QString("a.b"), QString(".x")})
        EXPECT_FALSE(unsafe_mark(m)) << m.toStdString();
}

// ---------------------------------------------------------------------------
// Variants and the round-trip choice

// A plate with one corner relief (radius 5 about (0, 0)) and, optionally,
// a bevel on its closing edge.
PartData relief_plate(double bevel) {
    // The contour runs along y = 0 to (5, 0), then clockwise round the origin through 270° to (0,
    // 5), and on to (0, 30).
    Rows r{{60, -60, 0, 0}, {30, 0, 0, 0}};
    // The arc is split into two steps of 135°, starting at (5, 0) and at about (-3.54, -3.54). The
    // radius stands in the row where a step begins, so the end point at (0, 5) carries radius 0
    // and a straight edge follows.
    for (int i = 0; i < 2; ++i) {
        const double a = -270 * std::numbers::pi / 180 * i / 2;
        r.push_back({5 * std::cos(a), 5 * std::sin(a), -5, 0});
    }
    const double e = -270 * std::numbers::pi / 180;
    r.push_back({5 * std::cos(e), 5 * std::sin(e), 0, 0});
    r.push_back({30 * std::cos(e), 30 * std::sin(e), 0, bevel});
    return plate_with({driver_hole("through")}, r);
}

// The check as a script: per written text (told apart by the variant's
// hole count and bevels), the verdict to give.
struct Script {
    // Answers are given out strictly in call order, so each list must follow the order in which
    // the variants are checked.
    std::vector<Checked> answers;
    std::vector<CheckArgs> seen{};
    std::vector<QString> texts{};
    CheckFn fn() {
        // The function refers back to this object, so the script must outlive it and stay in place
        // while the checks run.
        return [this](const QString& text, const QString&, const TopoDS_Shape&, const CheckArgs& a) {
            seen.push_back(a);
            texts.push_back(text);
            // The call is recorded before this test, so the count already includes it and the
            // matching answer is at count minus one. A surplus call fails the test and returns a
            // default result instead of reading past the list.
            if (seen.size() > answers.size()) {
                ADD_FAILURE() << "checked more often than scripted";
                return Checked{};
            }
            return answers[seen.size() - 1];
        };
    }
};

// Volumes and deviation are fixed, so the mismatch is the only measure that can decide between two
// passing variants.
Checked pass(double mis, QStringList w = {}) {
    Checked c;
    c.ok = true;
    c.built = true;
    c.v_in = 1000;
    c.v_out = 1000;
    c.dev_pct = 0.01;
    c.mismatch_pct = mis;
    c.warnings = std::move(w);
    return c;
}
Checked fail(double mis, QString error = {}, bool built = true) {
    // A failed result keeps the volumes and deviation of a passing one; only the verdict, the
    // built flag and the error differ.
    Checked c = pass(mis);
    c.ok = false;
    c.built = built;
    c.error = std::move(error);
    return c;
}

Header driver_header() {
    Header hd;
    hd.mark = "P1";
    hd.code = "B";
    hd.L = 100;
    hd.h = 50;
    hd.b = hd.tf = hd.tw = 10;
    return hd;
}

TEST(DriverVariants, WhichVariantsExist) {
    struct Case {
        PartData pd;
        QStringList labels;
    };
    // The order of the labels matters as well as their presence, because the variants are checked
    // in this order. A bevel of exactly 0.005 adds no variant, while 0.007 does.
    const Case cases[] = {
        {plate_with({}), {""}},
        {plate_with({}, {{0, 0, 0, 0}, {100, 0, 0, 0.005}, {100, 50, 0, 0}}), {""}},
        {plate_with({}, {{0, 0, 0, 0}, {100, 0, 0, 0.007}, {100, 50, 0, 0}}), {"", "nobevel"}},
        {relief_plate(0.0), {"", "relief"}},
        {relief_plate(3.0), {"", "relief", "nobevel", "relief+nobevel"}},
    };
    for (const Case& k : cases) {
        const PartData before = k.pd;
        const std::vector<Variant> vs = _variants(k.pd);
        QStringList labels;
        for (const Variant& v : vs) labels << v.label;
        EXPECT_EQ(labels, k.labels);
        for (const Variant& v : vs) {
            if (v.label.endsWith("nobevel")) {
                // Tested against a limit of zero: the rewrite has to clear every bevel, not just
                // bring it below the 0.005 that called for it.
                EXPECT_FALSE(has_bevel_above(v.pd, 0.0));
                EXPECT_TRUE(v.note.startsWith("APPROX: bevel columns left out"));
            }
            // Matched in full, so the combined variant is left out here; its note is the one about
            // bevels.
            if (v.label == "relief") {
                EXPECT_EQ(v.note, "NOTE: 1 circular relief notch(es) written as a sharp corner plus a hole (the solid "
                                  "builder cannot build the arcs of this part)");
                EXPECT_EQ(v.pd.holes.size(), k.pd.holes.size() + 1);
            }
        }
        // The extracted part data is not touched by its rewrites.
        EXPECT_EQ(k.pd.faces, before.faces);
        EXPECT_EQ(k.pd.holes, before.holes);
    }
}

TEST(DriverVariants, ChoiceRetryAndTheRecordFilled) {
    struct Case {
        const char* what;
        PartData pd;
        std::vector<Checked> answers;
        bool passed;
        const char* winner_note;  // "" for the plain variant
        int checks;
        std::optional<double> mismatch;
    };
    // A passing plain variant with a mismatch above 0.005 gets one relief retry, which wins only
    // below half of it: 0.004 beats 0.01, 0.005 does not. After a plain failure the variants run
    // in order until one passes. If none does, a result without an error goes first, then the
    // smaller mismatch, then the earlier variant.
    const Case cases[] = {
        {"plain passes: one check", plate_with({}), {pass(0.2)}, true, "", 1, 0.2},
        {"relief retry not tried at 0.005 %", relief_plate(0), {pass(0.005)}, true, "", 1, 0.005},
        {"relief retry wins at 0.004 % against 0.01 %", relief_plate(0), {pass(0.01), pass(0.004)}, true, "NOTE: 1", 2,
         0.004},
        {"exactly half stays with the plain variant", relief_plate(0), {pass(0.01), pass(0.005)}, true, "", 2, 0.01},
        {"a retry of zero mismatch counts as 1e9", relief_plate(0), {pass(0.01), pass(0.0)}, true, "", 2, 0.01},
        {"plain fails, relief passes: nobevel never tried", relief_plate(3), {fail(5), pass(0.1)}, true, "NOTE: 1", 2,
         0.1},
        {"relief+nobevel wins with the APPROX note only", relief_plate(3), {fail(5), fail(4), fail(3), pass(0.1)}, true,
         "APPROX", 4, 0.1},
        {"no pass: an error-free check beats a smaller mismatch with an error", relief_plate(3),
         {fail(0.1, "ValueError: x"), fail(9), fail(2), fail(2)}, false, "APPROX", 4, 2.0},
        {"no pass, equal scores: the earlier stays", relief_plate(0), {fail(2), fail(2)}, false, "", 2, 2.0},
        {"nothing rebuilt counts as 1e9 %", relief_plate(0), {fail(0, "", false), fail(50)}, false, "NOTE: 1", 2, 50.0},
    };
    for (const Case& k : cases) {
        Script s{k.answers};
        Result res;
        res.file = "/m/p.stp";
        // The warning already present must stay in front, and the odd hole count of 99 must be
        // overwritten by that of the kept variant.
        res.warnings = {"NOTE: before"};
        res.n_holes = 99;
        const VariantChoice vc =
            _check_variants(res, driver_header(), TopoDS_Shape(), k.pd, "P1", false, 0.0, 0.0, s.fn());
        EXPECT_EQ(vc.passed, k.passed) << k.what;
        EXPECT_EQ(static_cast<int>(s.seen.size()), k.checks) << k.what;
        ASSERT_FALSE(res.warnings.isEmpty());
        EXPECT_EQ(res.warnings.front(), "NOTE: before") << k.what;
        // The scripted answers carry no warnings of their own, so a second entry can only be the
        // note of the chosen variant.
        const QString note = res.warnings.size() > 1 ? res.warnings[1] : QString();
        if (*k.winner_note)
            EXPECT_TRUE(note.startsWith(QLatin1String(k.winner_note))) << k.what << ": " << note.toStdString();
        else
            EXPECT_EQ(res.warnings.size(), 1) << k.what;
        // The combined variant also contains the relief rewrite, but the record must carry only
        // its APPROX note.
        EXPECT_FALSE(res.warnings.join("|").contains("NOTE: 1 circular") && note.startsWith("APPROX")) << k.what;
        EXPECT_EQ(res.mismatch_pct, k.mismatch) << k.what;
        // The counts are those of the kept variant (a relief adds a hole).
        EXPECT_EQ(res.n_holes, static_cast<int>(vc.pd.holes.size())) << k.what;
        // The text returned must belong to the part data returned, not to the last variant
        // checked. In the "exactly half" case the relief is checked last, yet the plain text has
        // to come back.
        EXPECT_EQ(vc.text, s.texts.empty() ? QString() : nc1_text(driver_header(), vc.pd.faces, vc.pd.holes)) << k.what;
    }
}

TEST(DriverVariants, CheckArgumentsAndCopiedMeasures) {
    // One countersunk and two plain holes: four BO rows expected; the toe
    // allowance widens both tolerances; the header is handed over.
    PartData pd = plate_with({driver_hole("countersink"), driver_hole("through"), driver_hole("through")});
    // A check that fails without an error text, to separate a bad verdict from a check that could
    // not be carried out.
    Checked warnings_only = fail(1.0);
    warnings_only.warnings = {"WARN: counts"};
    Script s{{warnings_only}};
    Result res;
    const Header hd = driver_header();
    const auto [passed, cr] = _checked(res, "text", "P1", TopoDS_Shape(), pd, true, &hd, 0.01, 2.0, s.fn());
    EXPECT_FALSE(passed);
    ASSERT_EQ(s.seen.size(), 1u);
    const CheckArgs& a = s.seen[0];
    EXPECT_EQ(a.expect.bo, 4);
    EXPECT_EQ(a.expect.ak, 1);
    EXPECT_DOUBLE_EQ(a.tol_dev, 0.013);
    EXPECT_DOUBLE_EQ(a.tol_mis, 0.016);
    EXPECT_DOUBLE_EQ(a.surf_extra, 0.9);
    EXPECT_TRUE(a.tapered);
    // The address is compared, so the check receives the caller's own header, which has to live
    // for as long as the check runs.
    EXPECT_EQ(a.header, &hd);
    EXPECT_EQ(res.warnings, QStringList{"WARN: counts"});
    EXPECT_EQ(res.mismatch_pct, 1.0);
    // A failed verdict alone leaves the status empty. _finish later turns an empty status with a
    // failed check into SUSPECT.
    EXPECT_EQ(res.status, "");

    // A check error: ERROR with its text; nothing rebuilt: no deviations.
    Script e{{fail(0, "KernelError: boom", false)}};
    Result r2;
    // A value left from before must be cleared when nothing was rebuilt; otherwise the report
    // would show a deviation that no check measured.
    r2.dev_pct = 1.0;
    EXPECT_FALSE(_checked(r2, "t", "P1", TopoDS_Shape(), pd, false, &hd, 0, 0, e.fn()).first);
    // This status is set here and survives _finish, which does not replace an ERROR.
    EXPECT_EQ(r2.status, "ERROR");
    EXPECT_EQ(r2.error, "KernelError: boom");
    EXPECT_FALSE(r2.dev_pct.has_value());
    EXPECT_FALSE(r2.mismatch_pct.has_value());
}

TEST(DriverVariants, CompoundBevelNoteText) {
    // The volume change is written with an explicit sign and both figures with two decimals, so
    // 1.5 appears as +1.50.
    EXPECT_EQ(compound_bevel_note(1.5, 2.25),
              "LIMIT: compound bevel cut (end planes tilted through the thickness of the flanges / web): the NC1 "
              "carries the angles and bevel columns, but the rebuilder cannot realise them exactly (rebuild +1.50 % "
              "in volume, 2.25 % symmetric difference)");
}

}  // namespace

}  // namespace driver_test
