// The self-check of a written NC1 against the IFC solid: the verdict rules,
// the radius-free rebuild and what the check does to a row (verdict, notes,
// status, folder, frame, kept shapes).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <BRepPrimAPI_MakeBox.hxx>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "nc1/solid/solid.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace group_check_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;
using namespace ifc2nc1::group;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
const QString SLOPED = "NOTE: catalog profile with sloped flanges is modelled with parallel flanges (volume %1%)";

TEST(IfcVerdict, ScoreTable) {
    const QStringList none;
    const QStringList limit{"LIMIT: 1 blind pocket(s) in the plate"};
    const QStringList sloped{SLOPED.arg("-2.10")};
    struct Case {
        std::optional<double> dev, err;
        const QStringList* notes;
        const char* want;
    };
    const Case cases[] = {
        {0.5, 0.2, &none, "PASS"},   {-0.5, 0.2, &none, "PASS"},   {0.51, 0.0, &none, "DEV"},
        {0.3, 0.5, &none, "ERR"},    {0.3, 0.5, &limit, "LIMIT"},  {-2.9, 6.0, &sloped, "LIMIT"},
        {-3.2, 1.0, &sloped, "DEV"}, {0.3, 6.5, &sloped, "ERR"},   {-2.9, 6.5, &sloped, "DEV"},
        {std::nullopt, 0.0, &none, "DEV"}, {0.0, std::nullopt, &limit, "DEV"},
        // Values that are not numbers never pass; an infinite mismatch is a
        // face mismatch.
        {NaN, 0.0, &limit, "DEV"},   {0.0, NaN, &limit, "DEV"},    {0.1, INF, &limit, "ERR"},
        {INF, 0.0, &limit, "DEV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_score(c.dev, c.err, *c.notes), c.want)
            << (c.dev ? *c.dev : -999) << " " << (c.err ? *c.err : -999) << " " << c.notes->join("|").toStdString();
}

TEST(IfcVerdict, LimitToleranceInNoteOrder) {
    const QString tube = "NOTE: round tube rebuilt solid is +3.5 % heavier than the faceted model by construction";
    struct Case {
        QStringList notes;
        std::optional<double> want;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"NOTE: nothing", "WARN: LIMIT: not at the start"}, std::nullopt},
        {{SLOPED.arg("-2.40")}, 3.4},
        {{SLOPED.arg("-2.40"), tube}, 4.5},
        {{"LIMIT: unsized", SLOPED.arg("+2.00")}, 9.0},
        {{SLOPED.arg("+2.00"), "LIMIT: unsized"}, 3.0},
        {{"LIMIT: " + SLOPED.arg("2")}, 3.0},  // sized and LIMIT in one note
        {{"LIMIT: a", SLOPED.arg("12.5")}, 13.5},
        {{"Limit: lower case"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = _limit_tolerance(c.notes);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.notes.join("|").toStdString();
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.want) << c.notes.join("|").toStdString();
        }
    }
}

// An NC1 text as the writer lays it out: ST, a comment, header lines 2 to
// 16 (radius on 15), CR LF.
QByteArray group_check_nc1_text(const QString& radius) {
    QStringList l{"ST", "** written by a test", "  A1", "  D1", "  1", "  P1", "  S355", "  1", "  IPE300", "  I",
                  "    1000.00", "     300.00", "     150.00", "      10.70", "       7.10", radius, "      42.20",
                  "EN", ""};
    return l.join("\r\n").toLatin1();
}

TopoDS_Shape group_check_block(double length) { return BRepPrimAPI_MakeBox(length, 50, 10).Shape(); }

int temp_copies() {
    int n = 0;
    QDirIterator it(QDir::tempPath(), {"ifc2nc1-rf-*.nc1"}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

TEST(IfcVerdict, RadiusFreeRebuildFromATemporaryCopy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("P1.nc1");
    const int before = temp_copies();
    QByteArray seen;
    GroupSeams seams;
    seams.nc_solid = [&](const QString& p) {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        seen = f.readAll();
        NcSolid s;
        s.shape = group_check_block(101);  // 1 % heavier than the 100 mm block
        return s;
    };
    seams.reg = [](const TopoDS_Shape&, const TopoDS_Shape&) {
        RegResult r;
        r.err = 0.125;
        return r;
    };
    for (const char* r : {"       0.00", "       0.04", " 0.049"}) {
        testsupport::write_file(path, group_check_nc1_text(r));
        seen.clear();
        EXPECT_FALSE(_radius_free(path, group_check_block(100), seams)) << r;
        EXPECT_TRUE(seen.isEmpty()) << r;
    }
    testsupport::write_file(path, group_check_nc1_text("       0.05"));
    const auto rf = _radius_free(path, group_check_block(100), seams);
    ASSERT_TRUE(rf);
    EXPECT_NEAR(rf->first, 1.0, 1e-9);
    EXPECT_NEAR(rf->second, 1.0, 1e-6);  // the largest distance of the two, not the registration's mismatch
    // The copy is the file byte for byte but for the radius line and the
    // kg/m line (without it the builder would take the catalogue's radius).
    QByteArray want = group_check_nc1_text("       0.00");
    want.replace("      42.20", "      0.000");
    EXPECT_EQ(seen, want);
    EXPECT_EQ(temp_copies(), before);

    // A builder that refuses: its error comes out, and no copy remains.
    seams.nc_solid = [](const QString&) -> NcSolid { throw nc1::solid::BuildError(QString("no solid")); };
    testsupport::write_file(path, group_check_nc1_text("      15.00"));
    EXPECT_THROW(_radius_free(path, group_check_block(100), seams), nc1::solid::BuildError);
    EXPECT_EQ(temp_copies(), before);
    // A radius line that is no number, a short file, a missing file.
    testsupport::write_file(path, group_check_nc1_text("  r15"));
    EXPECT_THROW(_radius_free(path, group_check_block(100), seams), base::ValueError);
    testsupport::write_file(path, "ST\r\n  A1\r\nEN\r\n");
    EXPECT_THROW(_radius_free(path, group_check_block(100), seams), base::Error);
    EXPECT_THROW(_radius_free(dir.filePath("none.nc1"), group_check_block(100), seams), base::Error);
    EXPECT_EQ(temp_copies(), before);
}

// --- the check on a row --------------------------------------------------------

struct GroupCheckOutcome {
    Row row;
    int rebuilds = 0;
};

struct CheckCase {
    const char* what;
    QString status;            // before
    bool in_suspect = false;   // the file starts in suspect/
    bool hdr_changed = false;
    QString radius = "       0.00";
    // The rebuilt block's length (the IFC block is 100): the largest distance
    // between the two is the difference.
    double nc_len = 100.0;
    double rf_len = 100.0;  // the radius-free rebuild's length
    QStringList notes{};
    bool refuse = false;       // the rebuild refuses the file
    bool keep = false;
    // The STEP pipeline's own rebuild failed by its figures; where they are
    // within its tolerances a SUSPECT came from the recognition's verdict.
    bool step_rebuilt = true;
    QStringList witness{};  // the witness check's notes
};

GroupCheckOutcome run_check(const CheckCase& c, const QString& outdir) {
    Ctx ctx;
    ctx.outdir = outdir;
    ctx.keep_shapes = c.keep;
    GroupCheckOutcome out;
    Row& row = out.row;
    row.name = "P1";
    row.status = c.status;
    row.warnings = c.notes;
    row.v_ifc = step2nc1::vol(group_check_block(100));
    row.nc1 = QDir(outdir).filePath(QString(c.in_suspect ? "suspect" : "nc1") + "/P1.nc1");
    testsupport::write_file(row.nc1, group_check_nc1_text(c.radius));
    step2nc1::driver::Result res;
    res.nc1 = row.nc1;
    res.hdr_changed = c.hdr_changed;
    // The pipeline's rebuild off by 1.5 %, or (a verdict of the
    // recognition) within its tolerances.
    res.dev_pct = c.step_rebuilt ? 1.5 : 0.1;
    res.mismatch_pct = c.step_rebuilt ? 2.0 : 0.2;
    GroupSeams seams;
    seams.nc_solid = [&](const QString& p) {
        ++out.rebuilds;
        if (c.refuse) throw nc1::solid::BuildError(QString("relief discs gave an invalid solid"));
        // The NC1 frame sits 5 mm off the local frame.
        NcSolid s;
        s.shape =
            BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, 0), p.contains("ifc2nc1-rf-") ? c.rf_len : c.nc_len, 50, 10).Shape();
        return s;
    };
    seams.reg = [&](const TopoDS_Shape&, const TopoDS_Shape&) {
        RegResult r;
        r.F = Mat4::Identity();
        r.F(0, 3) = 5.0;
        return r;
    };
    IfcPart p;
    p.guid = "G1";
    p.world(0, 3) = 1000;
    self_check(ctx, row, res, {p}, group_check_block(100), group_check_block(100), group_check_block(100), std::nullopt,
               seams, c.witness);
    EXPECT_EQ(res.nc1, row.nc1) << c.what;
    return out;
}

bool has_note(const Row& r, const QString& start) {
    for (const QString& w : r.warnings)
        if (w.startsWith(start)) return true;
    return false;
}

TEST(IfcSelfCheck, VerdictStatusAndFolder) {
    const QString radius_note = "NOTE: the rebuilt NC1 matches the IFC solid without the root / corner radius";
    const QString limit_note = "NOTE: the IFC solid differs from the rebuilt NC1 by a documented format";
    const QString step_note = "NOTE: step2nc1 flagged its own rebuild";
    struct Want {
        QString check, status, folder;
        std::vector<QString> notes;  // notes added by the check, in order
        int rebuilds;
    };
    struct Row_ {
        CheckCase c;
        Want w;
    };
    const std::vector<Row_> cases = {
        {{.what = "pass", .status = "OK"}, {"PASS", "OK", "nc1", {}, 1}},
        {{.what = "sloped limit", .status = "OK", .nc_len = 100.6, .notes = {SLOPED.arg("-1.20")}},
         {"LIMIT",
          "OK",
          "nc1",
          {"NOTE: the IFC solid differs from the rebuilt NC1 by a documented format / builder limit (volume +0.60 %)"},
          1}},
        {{.what = "unsized limit", .status = "WARN", .nc_len = 105.9, .notes = {"LIMIT: folded"}},
         {"LIMIT", "WARN", "nc1", {limit_note}, 1}},
        // Within its volume, beyond its fit: the comparison of the shapes
        // finds the faces 0.45 mm apart.
        {{.what = "faces off", .status = "OK", .nc_len = 100.45},
         {"ERR",
          "SUSPECT",
          "suspect",
          {"CHECK: rebuilt NC1 differs from the IFC solid (volume +0.45 %, faces up to 0.45 mm apart): the faces of "
           "the IFC solid lie up to 0.45 mm from those of the rebuilt NC1"},
          1}},
        {{.what = "radius convention", .status = "OK", .radius = "      15.00", .nc_len = 102, .rf_len = 100.1},
         {"LIMIT",
          "OK",
          "nc1",
          {"NOTE: the rebuilt NC1 matches the IFC solid without the root / corner radius (volume +0.10 %, faces "
           "0.100 mm); with the radius it is +2.00 % (radius convention)"},
          2}},
        {{.what = "radius 0.04: no second rebuild", .status = "OK", .radius = "       0.04", .nc_len = 102},
         {"DEV", "SUSPECT", "suspect", {"CHECK: "}, 1}},
        {{.what = "radius-free rebuild off too", .status = "OK", .radius = "      15.00", .nc_len = 102, .rf_len = 101},
         {"DEV",
          "SUSPECT",
          "suspect",
          {"CHECK: rebuilt NC1 differs from the IFC solid (volume +2.00 %, faces up to 2.00 mm apart): the faces of "
           "the IFC solid lie up to 2.00 mm from those of the rebuilt NC1"},
          2}},
        {{.what = "suspect lifted at 0.15",
          .status = "SUSPECT",
          .in_suspect = true,
          .hdr_changed = true,
          .nc_len = 100.15},
         {"PASS",
          "WARN",
          "nc1",
          {"NOTE: step2nc1 flagged its own rebuild (radius measured on the approximate model); with the catalog "
           "header the rebuild equals the IFC solid (volume +0.15 %, faces 0.150 mm)"},
          1}},
        // A SUSPECT the recognition gave (a plate thicker than any in the
        // catalogue) is no rebuild the header could mend.
        {{.what = "suspect from the recognition",
          .status = "SUSPECT",
          .in_suspect = true,
          .hdr_changed = true,
          .nc_len = 100.15,
          .step_rebuilt = false},
         {"PASS", "SUSPECT", "suspect", {}, 1}},
        // What the model states against the part: not accepted however well
        // the rebuild matches its own solid, and a SUSPECT is not lifted.
        {{.what = "witness disagrees", .status = "OK", .witness = {"CHECK: instance G2 is not the mark's shape"}},
         {"PASS", "SUSPECT", "suspect", {"CHECK: instance G2 is not the mark's shape"}, 1}},
        {{.what = "witness keeps a suspect",
          .status = "SUSPECT",
          .in_suspect = true,
          .hdr_changed = true,
          .nc_len = 100.15,
          .witness = {"CHECK: the model's material 'Tre' names no steel"}},
         {"PASS", "SUSPECT", "suspect", {"CHECK: the model's material 'Tre' names no steel"}, 1}},
        {{.what = "witness warns", .status = "OK", .witness = {"WARN: the 2 instances of the mark were not held"}},
         {"PASS", "WARN", "nc1", {"WARN: the 2 instances of the mark were not held"}, 1}},
        {{.what = "suspect kept at 0.4",
          .status = "SUSPECT",
          .in_suspect = true,
          .hdr_changed = true,
          .nc_len = 100.4,
          .notes = {"LIMIT: x"}},
         {"LIMIT", "SUSPECT", "suspect", {limit_note}, 1}},
        {{.what = "suspect, header unchanged", .status = "SUSPECT", .in_suspect = true},
         {"PASS", "SUSPECT", "suspect", {}, 1}},
        {{.what = "suspect and off", .status = "SUSPECT", .in_suspect = true, .hdr_changed = true, .nc_len = 103},
         {"DEV", "SUSPECT", "suspect", {"CHECK: "}, 1}},
        // A part the check could not compare is not accepted.
        {{.what = "rebuild refused", .status = "OK", .refuse = true},
         {"-",
          "SUSPECT",
          "suspect",
          {"WARN: self-check against the IFC solid failed: relief discs gave an invalid solid"},
          1}},
    };
    for (const Row_& k : cases) {
        QTemporaryDir dir;
        const GroupCheckOutcome o = run_check(k.c, dir.path());
        const Row& r = o.row;
        SCOPED_TRACE(k.c.what);
        EXPECT_EQ(r.check, k.w.check);
        EXPECT_EQ(r.status, k.w.status);
        EXPECT_EQ(r.nc1, QDir(dir.path()).filePath(k.w.folder + "/P1.nc1"));
        EXPECT_TRUE(QFileInfo::exists(r.nc1));
        // A part moved back out of suspect/ leaves no empty suspect folder.
        if (k.w.folder == "nc1") EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("suspect")));
        EXPECT_EQ(o.rebuilds, k.w.rebuilds);
        const QStringList added = r.warnings.mid(k.c.notes.size());
        ASSERT_EQ(added.size(), static_cast<qsizetype>(k.w.notes.size())) << added.join("\n").toStdString();
        for (size_t i = 0; i < k.w.notes.size(); ++i)
            EXPECT_TRUE(added[i].startsWith(k.w.notes[i])) << added[i].toStdString();
        EXPECT_EQ(r.frame, k.w.check == "-" ? "ifc-local" : "nc1");
        ASSERT_EQ(r.placements.size(), 1u);
        // The placement carries the NC1 frame (5 mm off) unless the check failed.
        EXPECT_EQ(r.placements[0]["world"][0][3].get<double>(), k.w.check == "-" ? 1000.0 : 1005.0);
        EXPECT_FALSE(has_note(r, "NOTE: STEP / assembly use"));
        if (k.w.check != "-") {
            EXPECT_TRUE(r.reg_err.has_value());
        }
    }
}

TEST(IfcSelfCheck, FacetedModelsTakeTheRebuiltSolidForStep) {
    const QString faceted = "NOTE: faceted surface model of 64 faces sewn into 1 solid(s)";
    const QString prism = "NOTE: the tube is a prism of 16 flat facets, written as a round tube";
    struct Case {
        const char* what;
        QStringList notes;
        double nc_len;
        bool use_nc;
    };
    const Case cases[] = {
        {"faceted tube, LIMIT with the prism note", {faceted, prism, "LIMIT: x"}, 103, true},
        {"faceted, LIMIT without it", {faceted, "LIMIT: x"}, 103, false},
        {"faceted, PASS", {faceted}, 100, true},
        {"not faceted, PASS", {}, 100, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        CheckCase c{.what = k.what, .status = "WARN"};
        c.notes = k.notes;
        c.nc_len = k.nc_len;
        c.keep = true;
        const Row r = run_check(c, dir.path()).row;
        EXPECT_EQ(r.status, "WARN");
        EXPECT_EQ(has_note(r, "NOTE: STEP / assembly use the solid rebuilt from the NC1 (true cylinders) instead of "
                              "the faceted IFC solid"),
                  k.use_nc);
        EXPECT_EQ(!r.step_brep.isEmpty(), k.use_nc);
        EXPECT_EQ(QFileInfo::exists(dir.filePath("_work/P1.nc1.brep")), k.use_nc);
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("_work/P1.brep")));
        EXPECT_TRUE(r.ref_brep.isEmpty());
    }
}

}  // namespace

}  // namespace group_check_test
