// The per-solid pipeline with the kernel: real and generated solids to NC1
// files and result records, the status paths (accepted, check skipped,
// refused, failed, the check's error), the round trip of a real plate and
// the speed of a long drilled beam.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Elips.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"
#include "testsupport/qt_print.hpp"

namespace convert_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;

PartRec rec_of(const TopoDS_Shape& s) {
    PartRec r;
    r.shape = s;
    r.name = "P1";
    return r;
}

// Puts a check in place for one test and the program's back afterwards.
struct CheckSwap {
    CheckFn saved = check_service();
    explicit CheckSwap(CheckFn f) { check_service() = std::move(f); }
    ~CheckSwap() { check_service() = saved; }
};

TEST(StepConvert, RealPlateRoundTripsInTime) {
    VELBRANT_REQUIRE_FIXTURE(path, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    QTemporaryDir d;
    const testsupport::CpuTimer t;
    const std::vector<Result> rs = convert_file(path, d.path());
    const double took = t.seconds();
    ASSERT_EQ(rs.size(), 1u);
    const Result& r = rs[0];
    EXPECT_EQ(r.status, "OK") << (r.error + " " + r.warnings.join(" | ")).toStdString();
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.type, "B");
    EXPECT_EQ(r.length, 180.0);
    EXPECT_EQ(r.h, 150.0);
    EXPECT_EQ(r.b, 20.0);
    EXPECT_EQ(r.n_ak, 1);
    EXPECT_EQ(r.n_holes, 6);
    ASSERT_TRUE(r.dev_pct && r.mismatch_pct);
    EXPECT_LT(std::abs(*r.dev_pct), 0.3);
    EXPECT_GT(r.volume_in, 0.0);
    EXPECT_EQ(r.nc1, QDir::toNativeSeparators(d.filePath("plate.nc1")));
    const QByteArray nc = base::read_bytes(r.nc1);
    const QStringList lines = QString::fromLatin1(nc).split("\r\n");
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[8], "  PL20*150");
    // Six hole rows of d 10 after the one BO line.
    int bo = 0, d10 = 0;
    bool in_bo = false;
    for (const QString& l : lines) {
        if (l == "BO") {
            in_bo = true;
            ++bo;
            continue;
        }
        if (in_bo && l.size() > 2 && l[0] == ' ' && l[1] == ' ' && l.size() >= 36) {
            d10 += l.mid(25, 11).trimmed() == "10.00" ? 1 : 0;
        } else if (in_bo && !l.startsWith(' ')) {
            in_bo = false;
        }
    }
    EXPECT_EQ(bo, 1);
    EXPECT_EQ(d10, 6) << nc.constData();
    // Processor seconds, the check's children included: 0.65 s in the
    // release build; the bound only stops a runaway.
    EXPECT_LT(took, 10.0 * testsupport::time_scale()) << "the plate converts, round trip included";
}

TEST(StepConvert, StatusPathsOfOneSolid) {
    QTemporaryDir d;
    const TopoDS_Shape plate = shapes::plate(200, 80, 10, {{40, 40, 18}, {160, 40, 18}});
    {  // the check switched off: accepted with its note, no measures
        PartRec rec = rec_of(plate);
        rec.notes << "NOTE: from the reader";
        const Result r = convert_record(rec, "P1", 2, "model.stp", d.filePath("off"), false);
        EXPECT_EQ(r.status, "OK") << r.error.toStdString();
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.qty, 2);
        EXPECT_EQ(r.warnings.front(), "NOTE: from the reader");
        EXPECT_EQ(r.warnings.back(), "NOTE: self-check skipped (--no-check)");
        EXPECT_EQ(r.volume_in, 0.0);
        EXPECT_FALSE(r.dev_pct.has_value());
        EXPECT_EQ(r.file, QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath("model.stp"))));
        EXPECT_EQ(r.angles, "0 0 0 0");
        EXPECT_EQ(r.n_holes, 2);
        const QStringList lines = QString::fromLatin1(base::read_bytes(r.nc1)).split("\r\n");
        EXPECT_EQ(lines[1], "** P1.nc1");
        EXPECT_EQ(lines[2], "  model");      // order: the file name without its extension
        EXPECT_EQ(lines[3], "  model.stp");  // drawing: the file name
        EXPECT_EQ(lines[8], "  PL10*80");
    }
    {  // a failing check: SUSPECT, the file in "suspect"
        CheckSwap s([](const QString&, const QString&, const TopoDS_Shape&, const CheckArgs&) {
            Checked c;
            c.built = true;
            c.v_in = c.v_out = 1;
            c.mismatch_pct = 5;
            return c;
        });
        PartRec rec = rec_of(plate);
        const Result r = convert_record(rec, "P1", 1, "model.stp", d.filePath("bad"));
        EXPECT_EQ(r.status, "SUSPECT");
        EXPECT_EQ(r.nc1, QDir::toNativeSeparators(d.filePath("bad/suspect/P1.nc1")));
        EXPECT_EQ(r.mismatch_pct, 5.0);
    }
    {  // the check's error: ERROR, the file still written into "suspect"
        CheckSwap s([](const QString&, const QString&, const TopoDS_Shape&, const CheckArgs&) {
            Checked c;
            c.error = "Unsupported: unreadable NC data";
            return c;
        });
        PartRec rec = rec_of(plate);
        const Result r = convert_record(rec, "P1", 1, "model.stp", d.filePath("err"));
        EXPECT_EQ(r.status, "ERROR");
        EXPECT_EQ(r.error, "Unsupported: unreadable NC data");
        EXPECT_TRUE(QFileInfo(d.filePath("err/suspect/P1.nc1")).isFile());
        EXPECT_FALSE(r.complete);
    }
    {  // a refusal carried by the record
        PartRec rec = rec_of(plate);
        rec.notes << "NOTE: n";
        rec.reject = "no solid in the STEP (only curves / empty)";
        const Result r = convert_record(rec, "P1", 1, "model.stp", d.filePath("rej"));
        EXPECT_EQ(r.status, "REJECT");
        EXPECT_EQ(r.error, "no solid in the STEP (only curves / empty)");
        EXPECT_EQ(r.warnings, QStringList{"NOTE: n"});
        EXPECT_TRUE(r.nc1.isEmpty());
        EXPECT_GE(r.time_s, 0.0);
        EXPECT_FALSE(QDir(d.filePath("rej")).exists());
    }
    {  // a mark that would leave the output folder: ERROR, nothing written
        PartRec rec = rec_of(plate);
        const Result r = convert_record(rec, "../P1", 1, "model.stp", d.filePath("unsafe"), false);
        EXPECT_EQ(r.status, "ERROR");
        EXPECT_EQ(r.error, "unsafe part mark for a file name: '../P1'");
        EXPECT_EQ(r.warnings.back(), "TRACE: step2nc1 convert_record, at: _finish");
        EXPECT_TRUE(r.nc1.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(d.filePath("P1.nc1")));
    }
    {  // round bars go to the tube route
        PartRec rec = rec_of(shapes::solid(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 10, 300).Shape()));
        const Result r = convert_record(rec, "R1", 1, "model.stp", d.filePath("bar"), false);
        EXPECT_EQ(r.type, "RU");
        if (!tube_route()) {
            EXPECT_EQ(r.status, "ERROR");
            EXPECT_EQ(r.error, "NotImplementedError: round tubes and bars are not converted in this build");
        }
    }
}

// The other sample models as a user would run them: a damaged file, an
// angle with holes, a sculpted screw, an assembly of five distinct solids.
TEST(StepConvert, SampleModels) {
    VELBRANT_REQUIRE_FIXTURE(dir, "OCCT/data/step");
    struct Case {
        const char* file;
        std::vector<const char*> statuses;
        const char* first_type;
        int first_holes;
        const char* first_profile = nullptr;  // and where its file goes: "" or "suspect"
        const char* first_folder = nullptr;
    };
    const Case cases[] = {
        {"bug32314_corrupted.stp", {"ERROR"}, "", 0},
        {"bug3883_xr2-ct-214_l-bracket.stp", {"OK"}, "L", 4},
        {"screw.step", {"REJECT"}, "", 0},
        // The nut: a 20 x 15 x 3 plate with one hole (900 - 3 x 25 pi =
        // 664.38 mm3: a hole of 10); the bolt, a turned bar written straight,
        // fails its check and goes to suspect/.
        {"bug3883_xr2-ct-214_nut.stp", {"OK"}, "B", 1, "PL3*15", ""},
        {"bug3883_xr2-ct-214_bolt.stp", {"SUSPECT"}, "RU", 0, "RD15", "suspect"},
        // The assembly's bolt is a turned bar (head 15, shank 10): the
        // straight bar written fails its check.
        {"trj6_as1-pe-203.stp", {"OK", "OK", "SUSPECT", "OK", "OK"}, "B", 6},
    };
    for (const Case& k : cases) {
        QTemporaryDir d;
        const std::vector<Result> rs = convert_file(dir + "/" + k.file, d.path());
        ASSERT_EQ(rs.size(), k.statuses.size()) << k.file;
        for (size_t i = 0; i < rs.size(); ++i) {
            if (*k.statuses[i]) {
                EXPECT_EQ(rs[i].status, k.statuses[i]) << k.file << " " << i << " " << rs[i].error.toStdString();
            }
            // A failure says why; an accepted or suspect part has no error.
            const bool failed = rs[i].status == "ERROR" || rs[i].status == "REJECT";
            EXPECT_EQ(rs[i].error.isEmpty(), !failed) << k.file << " " << i;
        }
        EXPECT_EQ(rs[0].type, k.first_type) << k.file;
        EXPECT_EQ(rs[0].n_holes, k.first_holes) << k.file;
        if (k.first_profile) {
            EXPECT_EQ(rs[0].profile.toStdString(), k.first_profile) << k.file;
            EXPECT_EQ(QFileInfo(rs[0].nc1).absolutePath(), QDir(d.path() + "/" + k.first_folder).absolutePath()) << k.file;
        }
    }
    // The nut's plate and hole as measured: 20 x 15 x 3, one hole of 10.
    {
        QTemporaryDir d;
        const std::vector<Result> rs = convert_file(dir + "/bug3883_xr2-ct-214_nut.stp", d.path());
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_DOUBLE_EQ(rs[0].length, 20.0);
        EXPECT_DOUBLE_EQ(rs[0].h, 15.0);
        EXPECT_DOUBLE_EQ(rs[0].b, 3.0);
        EXPECT_NEAR(rs[0].volume_in, 900.0 - 75.0 * std::numbers::pi, 0.01);
        EXPECT_NEAR(rs[0].volume_rebuilt, rs[0].volume_in, 1e-4 * rs[0].volume_in);
    }
}

// A prism along z over a polygon of the x-y plane (a cutting tool).
TopoDS_Shape z_prism(const std::vector<std::array<double, 2>>& pts, double z0, double z1) {
    BRepBuilderAPI_MakePolygon poly;
    for (const auto& p : pts) poly.Add(gp_Pnt(p[0], p[1], z0));
    poly.Close();
    const TopoDS_Face f = BRepBuilderAPI_MakeFace(poly.Wire()).Face();
    return BRepPrimAPI_MakePrism(f, gp_Vec(0, 0, z1 - z0)).Shape();
}

// A 6 m I section 300 x 150 with 60 web holes, square or mitred 15° at both
// ends, checked: the whole pipeline within its time.
TEST(StepConvert, LongDrilledBeamInTime) {
    const shapes::Outline o = shapes::i_section(300, 150, 7.1, 10.7);
    TopoDS_Shape beam = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 15));
    TopoDS_Compound tools;
    BRep_Builder bb;
    bb.MakeCompound(tools);
    for (int k = 0; k < 60; ++k)
        bb.Add(tools, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(80 + k * 97, -20, 150 + (k % 2 ? 60 : -60)), gp_Dir(0, 1, 0)),
                                               11, 40)
                          .Shape());
    beam = shapes::solid(shapes::cut(beam, tools));
    const double t = std::tan(15.0 * std::numbers::pi / 180.0);
    TopoDS_Compound ends;
    bb.MakeCompound(ends);
    bb.Add(ends, z_prism({{-10, -80}, {-5 * t, -80}, {155 * t, 80}, {-10, 80}}, -10, 310));
    bb.Add(ends, z_prism({{6010, -80}, {6000 - 155 * t, -80}, {6000 + 5 * t, 80}, {6010, 80}}, -10, 310));
    const TopoDS_Shape mitred = shapes::solid(shapes::cut(beam, ends));
    struct Case {
        const char* what;
        TopoDS_Shape s;
    };
    for (const Case& k : {Case{"square ends", beam}, Case{"mitred ends", mitred}}) {
        QTemporaryDir d;
        PartRec rec = rec_of(k.s);
        const testsupport::CpuTimer sw;
        const Result r = convert_record(rec, "B1", 1, "beam.stp", d.path());
        const double took = sw.seconds();
        EXPECT_EQ(r.type, "I") << k.what;
        EXPECT_TRUE(r.status == "OK" || r.status == "WARN")
            << k.what << ": " << (r.status + " " + r.error + " " + r.warnings.join(" | ")).toStdString();
        EXPECT_EQ(r.n_holes, 60) << k.what;
        EXPECT_LT(took, 40.0 * testsupport::time_scale()) << k.what;  // ten times the 1.8 s and 3.1 s of the release build
    }
}

}  // namespace

namespace {

// The solid our builder makes of an NC1 sample.
TopoDS_Shape built_sample(const QString& path) {
    nc1::Part part = nc1::interpreter::parse(path);
    nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
    return nc1::solid::build_solid(spec).shape;
}

// What the report says is what the file says: the profile column equals the
// header's section line (P2663's plate: PL20*550, not the section polygon's
// PL20*549.96); a disc plate that lies in the DSTV frame already (P1565)
// comes back unturned, its holes where the sample has them, shifted only by
// its start at x = -116.85; and a run that wrote no suspect file leaves no
// suspect folder, in this process or in workers.
TEST(StepConvert, ReportAndFilesAsWritten) {
    const QString p2663 = testsupport::fixture("dstv-rust/tests/data/P2663.nc");
    const QString p1565 = testsupport::fixture("dstv-rust/tests/data/P1565.nc");
    if (p2663.isEmpty() || p1565.isEmpty()) GTEST_SKIP() << "fixtures not available";
    QTemporaryDir d;
    {
        PartRec rec = rec_of(built_sample(p2663));
        const Result r = convert_record(rec, "P2663", 1, "model.stp", d.filePath("a"), true);
        EXPECT_EQ(r.status, "OK") << r.warnings.join(" | ").toStdString();
        const QStringList lines = QString::fromLatin1(base::read_bytes(r.nc1)).split("\r\n");
        ASSERT_GT(lines.size(), 8);
        EXPECT_EQ(lines[8], "  PL20*550");
        EXPECT_EQ("  " + r.profile, lines[8]);
    }
    {
        PartRec rec = rec_of(built_sample(p1565));
        const Result r = convert_record(rec, "P1565", 1, "model.stp", d.filePath("b"), true);
        EXPECT_EQ(r.status, "OK") << r.warnings.join(" | ").toStdString();
        std::vector<std::array<double, 2>> got;
        bool in_bo = false;
        for (const QString& l : QString::fromLatin1(base::read_bytes(r.nc1)).split("\r\n")) {
            if (!l.startsWith(' ')) {
                in_bo = l == "BO";
                continue;
            }
            const QStringList t = l.simplified().split(' ');
            if (in_bo && t.size() >= 4) got.push_back({t[1].chopped(1).toDouble(), t[2].toDouble()});
        }
        std::sort(got.begin(), got.end());
        // The sample's holes (21.13, 50.12), (-56.94, 76.13), (70, 116.33),
        // (-56.32, 158.42), (22.13, 183.26), plus 116.85 in x.
        const std::vector<std::array<double, 2>> want = {
            {59.91, 76.13}, {60.53, 158.42}, {137.98, 50.12}, {138.98, 183.26}, {186.85, 116.33}};
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(got[k][0], want[k][0], 0.011) << k;
            EXPECT_NEAR(got[k][1], want[k][1], 0.011) << k;
        }
    }
    for (const bool isolate : {false, true}) {
        ManyOptions o;
        o.isolate = isolate;
        o.program = QStringLiteral(STEP2NC1_EXE);
        o.log = [](const QString&) {};
        const QString out = d.filePath(isolate ? "iso" : "in");
        const std::vector<Result> rs =
            convert_many({testsupport::fixture("OCCT/data/step/bug3883_xr2-ct-214_plate.stp")}, out, o);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].status, "OK");
        EXPECT_FALSE(QFileInfo::exists(out + "/suspect")) << isolate;
    }
}

}  // namespace

namespace {

// Blind pockets and part-depth bevels through the self-check: an HEA 200 x
// 2000 (radii 18) with an 80 x 100 x 4 pocket milled into its top flange is
// no DSTV part as it is (IK is a through cut-out): LIMIT, the pocket named,
// and SUSPECT, not WARN beside the good parts. A plate or a section whose
// edge carries a weld preparation over part of its thickness (samples built
// by our builder) is named for its bevel, not for a pocket.
TEST(StepConvert, BlindPocketsInSectionsAreNamed) {
    const shapes::Outline o = shapes::i_section(190, 200, 6.5, 10);
    const TopoDS_Shape beam = shapes::extrude(o.pts, 2000, shapes::radii_at(o, 18));
    const TopoDS_Shape pocketed = shapes::solid(shapes::cut(beam, shapes::box(500, -50, 186, 580, 50, 191)));
    QTemporaryDir d;
    PartRec rec = rec_of(pocketed);
    const Result r = convert_record(rec, "H1", 1, "beam.stp", d.path());
    EXPECT_EQ(r.type, "I");
    EXPECT_EQ(r.status, "SUSPECT") << r.warnings.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(r.warnings.begin(), r.warnings.end(), [](const QString& w) {
        return w.startsWith("LIMIT: wall o carries blind pocket(s) / recess(es)");
    })) << r.warnings.join(" | ").toStdString();
    EXPECT_TRUE(r.nc1.contains("/suspect/")) << r.nc1.toStdString();

    // The welded I of the dstvparser sample issue#1 carries the same kind of
    // preparation at its start on all three walls' outline points (web
    // -45°/7 and 45°/9 of its 16, each flange -45°/14 and 45°/16 of its 30):
    // it was SUSPECT for the rebuild's 9.90 mm at the flange tip alone, the
    // bevel unnamed.
    const struct {
        const char* sample;
        const char* mark;
        const char* note;
    } preps[] = {
        {"TOPSTEELCAD/test-files/dstv/P1.nc1", "P1",
         "LIMIT: an edge of the plate is bevelled over part of its thickness (a weld preparation)"},
        {"dstvparser/Examples/issue#1.nc1", "G2-192",
         "LIMIT: wall v, o, u carries an edge bevelled over part of its thickness (a weld preparation)"},
    };
    for (const auto& c : preps) {
        SCOPED_TRACE(c.sample);
        const QString path = testsupport::fixture(c.sample);
        if (path.isEmpty()) GTEST_SKIP() << "fixtures not available";
        PartRec prep = rec_of(built_sample(path));
        const Result b = convert_record(prep, c.mark, 1, "part.stp", d.filePath(c.mark));
        EXPECT_EQ(b.status, "SUSPECT");
        EXPECT_TRUE(b.nc1.contains("/suspect/")) << b.nc1.toStdString();
        EXPECT_TRUE(std::any_of(b.warnings.begin(), b.warnings.end(), [&](const QString& w) {
            return w.startsWith(QString::fromUtf8(c.note));
        })) << b.warnings.join(" | ").toStdString();
        EXPECT_FALSE(b.warnings.join(" | ").contains("pocket")) << b.warnings.join(" | ").toStdString();
    }
}

}  // namespace

namespace {

// Grooved blocks whose "flanges" outreach their depth are no steel parts an
// NC1 describes: never accepted, with the self-check or without it (once
// written as a section, WARN, without it): 13 mm long (its ends the caps of
// a plate thicker than wide: refused), and 400 mm long, a U 40 deep with
// flanges of 50, whose reading as a plate across its groove holds a third of
// its volume (SUSPECT).
TEST(StepConvert, AGroovedBlockIsNeverAcceptedInEitherMode) {
    struct Case {
        shapes::Outline o;
        double L;
        const char* status;
        const char* why;  // the start of the error or of a warning
    } cases[] = {
        {shapes::u_section(12.62, 20, 4, 4.52), 13, "REJECT",
         "the plate reading is thicker (13.00 mm) than it is wide (12.62 mm)"},
        {shapes::u_section(40, 50, 6, 6), 400, "SUSPECT", "WARN: "},
    };
    for (const Case& c : cases)
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::to_string(c.L) + (check ? " checked" : " unchecked"));
            QTemporaryDir d;
            PartRec rec = rec_of(shapes::extrude(c.o.pts, c.L, shapes::radii_at(c.o, 1)));
            const Result r = convert_record(rec, "J1", 1, "jaw.stp", d.path(), check);
            EXPECT_EQ(r.status, c.status) << r.error.toStdString() << " | " << r.warnings.join(" | ").toStdString();
            const QString why = QString::fromUtf8(c.why);
            EXPECT_TRUE(r.error.startsWith(why) ||
                        std::any_of(r.warnings.begin(), r.warnings.end(), [&](const QString& w) {
                            return w.startsWith(why) && (check || w.contains("the solid is no plate of that outline"));
                        }))
                << r.error.toStdString() << " | " << r.warnings.join(" | ").toStdString();
            EXPECT_FALSE(r.status == "OK" || r.status == "WARN");
        }
}

}  // namespace

namespace {

// Solids that are no rolled section, and blocks that are no plate, are never
// accepted, with the self-check or without it: a cold-formed channel (its
// corners bent round, the rebuild's square), a cross of two flats, a short
// piece of an I cut aslant (read as a plate of its length), a 2000 mm cube
// and a 500 x 500 x 2000 block (thicker than the plate catalogue's
// thickest, 400 mm). Without the check, each is held against the volume its
// rows describe. Rolled sections, cut and drilled, and a 400 mm plate pass
// in both modes. Volumes: the kernel's, and by hand where they are boxes.
TEST(StepConvert, NoRolledSectionAndNoBlockIsAcceptedInEitherMode) {
    const shapes::Poly cold = {{0, 0}, {80, 0}, {80, 5}, {5, 5}, {5, 195}, {80, 195}, {80, 200}, {0, 200}};
    const shapes::Poly cross = {{-5, -50}, {5, -50}, {5, -5}, {50, -5}, {50, 5},   {5, 5},
                                {5, 50},   {-5, 50}, {-5, 5}, {-50, 5}, {-50, -5}, {-5, -5}};
    TopoDS_Shape knob = shapes::extrude(shapes::i_section(20, 20, 8, 4).pts, 13);
    knob = shapes::solid(shapes::cut(knob, shapes::beyond(gp_Pnt(6.5, 0, 20), gp_Dir(0.3, 0, 1))));
    const shapes::Outline hea = shapes::i_section(190, 200, 6.5, 10);
    const TopoDS_Shape beam = shapes::extrude(hea.pts, 2000, shapes::radii_at(hea, 18));
    const TopoDS_Shape coped = shapes::solid(
        shapes::cut(shapes::solid(shapes::cut(beam, shapes::box(-1, -120, 150, 200, 120, 200))),
                    BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(500, -50, -10), gp_Dir(0, 0, 1)), 11, 300).Shape()));
    const shapes::Outline angle = shapes::l_section(80, 80, 8);
    // A bolt-like bar: a D 30 head 20 long on a D 16 shank 80 long.
    const TopoDS_Shape parts[] = {shapes::xtube(15, 0, 20),
                                  BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 0, 0), gp_Dir(1, 0, 0)), 8, 80).Shape()};
    const TopoDS_Shape stepped = shapes::solid(nc1::solid::fuse(parts));
    const TopoDS_Shape saddle = shapes::solid(
        shapes::cut(shapes::xtube(50, 45, 1060),
                    BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape()));
    struct Case {
        const char* what;
        TopoDS_Shape s;
        const char* type;
        bool accepted;
        const char* unchecked;  // the start of the warning without the check, or nullptr
        double volume;          // by hand, or 0: the kernel's
    } cases[] = {
        {"a cold-formed channel", shapes::extrude(cold, 2000, {15, 0, 0, 10, 10, 0, 0, 15}), "U", false,
         "WARN: the section reading holds 3634126 mm3 (U200*80*5 over its length less the cuts and holes of its "
         "walls) against the solid's 3392699 mm3 (+7.12 %)",
         0},
        {"a cross of two flats", shapes::extrude(cross, 1000), "I", false,
         "WARN: the section reading holds 1726260 mm3", (100 * 10 + 2 * 45 * 10) * 1000.0},
        {"a short piece cut aslant", knob, "B", false,
         "WARN: the plate reading holds 3328 mm3 (its outline less its cut-outs and holes, times its thickness) "
         "against the solid's 3201 mm3 (4.0 %)",
         0},
        {"a 2000 mm cube", shapes::box(0, 0, 0, 2000, 2000, 2000), "B", false,
         "WARN: the plate reading is 2000 mm thick, thicker than the thickest plate of the plate catalogue (400 mm): "
         "the solid is no steel plate",
         8e9},
        {"a 500 x 500 x 2000 block", shapes::box(0, 0, 0, 500, 500, 2000), "B", false,
         "WARN: the plate reading is 500 mm thick, thicker than the thickest plate of the plate catalogue (400 mm)",
         5e8},
        {"a 400 mm plate", shapes::box(0, 0, 0, 2000, 1000, 400), "B", true, nullptr, 8e8},
        {"a coped and drilled HEA 200", coped, "I", true, nullptr, 0},
        {"an L 80 x 80 x 8", shapes::extrude(angle.pts, 1500, shapes::radii_at(angle, 10)), "L", true, nullptr, 0},
        {"a bolt-like stepped bar", stepped, "RU", false, "WARN: the bar reading holds",
         std::numbers::pi * (15.0 * 15 * 20 + 8.0 * 8 * 80)},
        {"a saddle-cut tube", saddle, "RO", true, nullptr, 0},
    };
    for (const Case& c : cases)
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (check ? " checked" : " unchecked"));
            QTemporaryDir d;
            PartRec rec = rec_of(c.s);
            const Result r = convert_record(rec, "N1", 1, "n.stp", d.path(), check);
            const QString all = r.error + " | " + r.warnings.join(" | ");
            EXPECT_EQ(r.type, c.type) << all.toStdString();
            EXPECT_EQ(r.status == "OK" || r.status == "WARN", c.accepted)
                << r.status.toStdString() << " " << all.toStdString();
            if (!c.accepted) {
                EXPECT_EQ(r.status, "SUSPECT") << all.toStdString();
                EXPECT_TRUE(r.nc1.contains("suspect")) << r.nc1.toStdString();
            }
            if (c.unchecked && (!check || QByteArray(c.unchecked).contains("catalogue")))
                EXPECT_TRUE(all.contains(QString::fromLatin1(c.unchecked))) << all.toStdString();
            if (check) {
                const double v = c.volume > 0 ? c.volume : measured_volume(c.s);
                EXPECT_NEAR(r.volume_in, v, 1e-6 * v);
                if (c.volume > 0) EXPECT_NEAR(nc1::solid::volume(c.s), c.volume, 1e-6 * c.volume);
            }
        }
}

}  // namespace

namespace {

// Free-form plates: an elliptical plate 600 x 300 x 10 (one closed ellipse
// edge; once refused for want of an outline) and a 1000 x 300 x 10 plate
// whose top edge is a B-spline through 40 points (once written with a
// straight top, SUSPECT): their curved edges sampled into chords within
// 0.05 mm, both OK and within 0.1 % of the solid's volume (OpenCASCADE's).
TEST(StepConvert, FreeFormPlatesAreWrittenAlongTheirCurves) {
    const auto prism10 = [](const TopoDS_Wire& w) {
        return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(w).Face(), gp_Vec(0, 0, 10)).Shape();
    };
    const gp_Elips el(gp_Ax2(gp_Pnt(300, 150, 0), gp::DZ()), 300, 150);
    const TopoDS_Shape ellipse = prism10(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(el).Edge()).Wire());
    // A 1000 x 300 plate whose top edge is a B-spline through 40 points of
    // `waves` waves of amplitude `amp`; its volume by hand: the area under
    // the curve (20,000 chords of it) times the thickness.
    struct Spline {
        TopoDS_Shape s;
        double volume;
    };
    const auto spline_plate = [&](double amp, double waves) {
        TColgp_Array1OfPnt pts(1, 40);
        for (int k = 0; k < 40; ++k) {
            const double x = 1000.0 - 1000.0 * k / 39;
            pts.SetValue(
                k + 1,
                gp_Pnt(x, 250 + amp * std::sin(x / 1000 * 2 * std::numbers::pi * waves) + 10 * std::cos(x / 90), 0));
        }
        const GeomAPI_PointsToBSpline fit(pts);
        const Handle(Geom_BSplineCurve) curve = fit.Curve();
        BRepBuilderAPI_MakeWire mw;
        mw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1000, 0, 0)).Edge());
        mw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(1000, 0, 0), pts(1)).Edge());
        mw.Add(BRepBuilderAPI_MakeEdge(curve).Edge());
        mw.Add(BRepBuilderAPI_MakeEdge(pts(40), gp_Pnt(0, 0, 0)).Edge());
        double area = 0.0;
        const double a = curve->FirstParameter(), b = curve->LastParameter();
        gp_Pnt prev = curve->Value(a);
        for (int k = 1; k <= 20000; ++k) {
            const gp_Pnt q = curve->Value(a + (b - a) * k / 20000);
            area += (prev.X() - q.X()) * (prev.Y() + q.Y()) / 2;
            prev = q;
        }
        return Spline{prism10(mw.Wire()), area * 10};
    };
    const Spline gentle = spline_plate(30, 1), wavy = spline_plate(60, 3);
    struct Case {
        const char* what;
        TopoDS_Shape s;
        double volume;  // by hand
    } cases[] = {{"ellipse", ellipse, std::numbers::pi * 300 * 150 * 10},
                 {"B-spline edge", gentle.s, gentle.volume},
                 // Its volume is one the kernel's plain integration misses by
                 // 0.6 % (once SUSPECT, the rebuild right): measured by its
                 // Gauss-Kronrod integration.
                 {"B-spline edge of three waves", wavy.s, wavy.volume}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir d;
        PartRec rec = rec_of(c.s);
        const Result r = convert_record(rec, "F1", 1, "plate.stp", d.path());
        EXPECT_EQ(r.status, "OK") << r.error.toStdString() << " | " << r.warnings.join(" | ").toStdString();
        EXPECT_NEAR(r.volume_in, c.volume, 0.0001 * c.volume);
        EXPECT_NEAR(r.volume_rebuilt, c.volume, 0.001 * c.volume);
        ASSERT_TRUE(r.dev_pct);
        EXPECT_LT(std::abs(*r.dev_pct), 0.1);
        ASSERT_FALSE(r.nc1.isEmpty());
        // The chords stay within the contours' bound.
        const nc1::Part back = nc1::interpreter::parse(r.nc1);
        size_t rows = 0;
        for (const auto& k : back.contours) rows += k.points.size();
        EXPECT_LE(rows, nc1::builder::MAX_CONTOUR_POINTS);
        EXPECT_GT(rows, 40u);
    }
    EXPECT_NEAR(nc1::solid::volume(ellipse), 1413716.7, 0.1);
    EXPECT_NEAR(measured_volume(wavy.s), wavy.volume, 1e-5 * wavy.volume);
}

}  // namespace

namespace {

// A tube of D 100 x 5, 1060 long, whose far end is a saddle for a D 120
// tube across (its end an unrolled shell of sampled points), as built here
// and as a STEP file writes it (its saddle then B-spline edges): its
// self-check compares the volumes and the boundary distance without any
// boolean (once the ladder of six booleans, three of them in child
// processes, took 80 s for a part converted in a tenth of a second). OK,
// the rebuild within 0.05 % of the volume OpenCASCADE gives the tube.
TEST(StepConvert, ASaddleCutTubeIsComparedByVolumeAndBoundaryDistance) {
    TopoDS_Shape t = shapes::xtube(50, 45, 1060);
    t = shapes::solid(
        shapes::cut(t, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape()));
    QTemporaryDir d;
    const QString file = d.filePath("tube.stp");
    ASSERT_TRUE(shapes::write_plain_step(file, t));
    const std::vector<PartRec> read = read_step(file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(free_form_edges(read[0].shape));
    for (const TopoDS_Shape& s : {t, read[0].shape}) {
        PartRec rec = rec_of(s);
        const long before = intersections_made();
        const Result r = convert_record(rec, "T1", 1, "tube.stp", d.filePath("out"));
        EXPECT_EQ(intersections_made() - before, 0);
        EXPECT_EQ(r.status, "OK") << r.error.toStdString() << " | " << r.warnings.join(" | ").toStdString();
        EXPECT_EQ(r.type, "RO");
        ASSERT_TRUE(r.dev_pct);
        EXPECT_LT(std::abs(*r.dev_pct), 0.05);
        const double v = nc1::solid::volume(t);
        EXPECT_NEAR(r.volume_in, v, 0.0001 * v);
        EXPECT_NEAR(r.volume_rebuilt, v, 0.0005 * v);
    }
}

}  // namespace

}  // namespace convert_test
