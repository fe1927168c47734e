// The round tube and bar route through the per-solid pipeline: generated
// tubes and bars recognised, placed, written and rebuilt by the NC1
// reader's own tube geometry (standing in for the self-check), and the
// real rod of the sample files.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopTools_ListOfShape.hxx>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include "nc1/solid/solid.hpp"
#include "nc1/builder/builder.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/tube_route.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"

namespace tube_route_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::tube;
using namespace step2nc1::profile;
using namespace step2nc1::read;
using namespace step2nc1::driver;
namespace ts = shapes;

// The volume common to a and b: fuzzy values tried in turn until one gives
// a plausible volume (0 when none does).
double common_volume(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const double lo = 0.5 * std::min(vol(a), vol(b)), hi = 1.0001 * std::min(vol(a), vol(b));
    for (double fz : {1e-6, 1e-4, 1e-3, 1e-2, 0.0}) {
        BRepAlgoAPI_Common common;
        TopTools_ListOfShape args, tools;
        args.Append(a);
        tools.Append(b);
        common.SetArguments(args);
        common.SetTools(tools);
        if (fz > 0) common.SetFuzzyValue(fz);
        common.Build();
        if (!common.IsDone()) continue;
        const double v = vol(common.Shape());
        if (lo < v && v <= hi) return v;
    }
    return 0.0;
}

// A stand-in for the program's self-check: the text read back by the NC1
// reader, rebuilt, and compared by volumes with the source; the arguments
// of the last call are kept.
struct ReaderCheck {
    CheckArgs last{};
    Header header{};
    int calls = 0;
    QString text{};
    Checked operator()(const QString& text_, const QString&, const TopoDS_Shape& S, const CheckArgs& a) {
        ++calls;
        last = a;
        if (a.header) header = *a.header;
        text = text_;
        Checked c;
        try {
            nc1::Part part = nc1::interpreter::parse_text(text_);
            nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
            const TopoDS_Shape out = nc1::solid::build_solid(spec).shape;
            c.built = true;
            c.v_in = vol(S);
            c.v_out = vol(out);
            c.dev_pct = 100 * (c.v_out - c.v_in) / c.v_in;
            c.mismatch_pct = 100 * (c.v_in + c.v_out - 2 * common_volume(S, out)) / c.v_in;
            c.ok = std::abs(c.dev_pct) <= 100 * a.tol_dev && c.mismatch_pct <= 100 * a.tol_mis;
        } catch (const std::exception& e) {
            c.error = QString::fromUtf8(e.what());
        }
        return c;
    }
};

// Installs the stand-in check (and the bar's volume comparison, its
// boundary distance the program's own) for one test and
// puts the program's own back afterwards.
struct Services {
    std::shared_ptr<ReaderCheck> check = std::make_shared<ReaderCheck>();
    CheckFn old_check = check_service();
    CompareFn old_compare = compare_service();
    SurfaceDevFn old_dev = surface_dev_service();
    Services() {
        auto c = check;
        check_service() = [c](const QString& t, const QString& m, const TopoDS_Shape& S, const CheckArgs& a) {
            return (*c)(t, m, S, a);
        };
        compare_service() = [](const TopoDS_Shape& a, const TopoDS_Shape& b) {
            return Compared{vol(a), vol(b), common_volume(a, b)};
        };
        surface_dev_service() = [](const TopoDS_Shape& a, const TopoDS_Shape& b) {
            return step2nc1::same::surface_deviation(a, b);
        };
    }
    ~Services() {
        check_service() = old_check;
        compare_service() = old_compare;
        surface_dev_service() = old_dev;
    }
};

struct TubeRouteConverted {
    Result res;
    QString text;
};
TubeRouteConverted tube_route_convert(const TopoDS_Shape& s, bool check = true, double snap = 0.0, const QString& name = "frame.stp") {
    static QTemporaryDir dir;
    PartRec rec;
    rec.shape = s;
    TubeRouteConverted r;
    r.res = convert_record(rec, QStringLiteral("T1"), 2, dir.filePath(name), dir.path(), check, snap);
    QFile f(r.res.nc1);
    if (!r.res.nc1.isEmpty() && f.open(QIODevice::ReadOnly)) r.text = QString::fromLatin1(f.readAll());
    return r;
}

// A tube D 100 x 5 (ri 0: a bar) along x from 0 to L, axis through the
// origin.
TopoDS_Shape tube(double L = 1000, double R = 50, double ri = 45) { return ts::xtube(R, ri, L); }
// A radial drilling of diameter d through the wall at angle a (degrees)
// about the x axis (0: +z), at x.
TopoDS_Shape drilled(const TopoDS_Shape& s, double x, double a, double d = 10) {
    const TopoDS_Shape tool = ts::moved(ts::zcyl(x, 0, d / 2, 0, 80), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), a * std::numbers::pi / 180);
    return ts::solid(ts::cut(s, tool));
}

const QString kRotation = QStringLiteral(
    "NOTE: rotation about the tube axis and start / end resolved by the hole positions / closest-to-world rule");
const QString kUnrolled = QStringLiteral(
    "NOTE: unrolled shell written (AK = development of the outer surface, holes on face v with y = arc length)");

// The nonzero angles of a result's angle text.
std::vector<double> nonzero(const QString& angles) {
    std::vector<double> out;
    for (const QString& a : angles.split(' '))
        if (a.toDouble() != 0) out.push_back(a.toDouble());
    return out;
}

// A tube from -200 to 1200 cut at the start by the plane x = -tan(web) z
// and square at 1000.
TopoDS_Shape web_cut(double web_deg, double R = 50, double ri = 45) {
    TopoDS_Shape s = ts::moved(tube(1400, R, ri), gp_Ax1(), 0, gp_Vec(-200, 0, 0));
    s = ts::solid(ts::cut(s, ts::beyond(gp_Pnt(0, 0, 0), gp_Dir(-1, 0, -std::tan(web_deg * std::numbers::pi / 180)))));
    return ts::solid(ts::cut(s, ts::box(1000, -100, -100, 1300, 100, 100)));
}

TEST(TubeRoute, PlanarEnds) {
    Services sv;
    // Square ends, no holes: only the rotation note; nothing but the header.
    const TubeRouteConverted sq = tube_route_convert(tube());
    EXPECT_EQ(sq.res.status, "OK") << sq.res.error.toStdString();
    EXPECT_EQ(sq.res.type, "RO");
    EXPECT_EQ(sq.res.angles, "0 0 0 0");
    EXPECT_EQ(sq.res.length, 1000);
    EXPECT_EQ(sq.res.h, 100);
    EXPECT_EQ(sq.res.tw, 5);
    EXPECT_EQ(sq.res.warnings, QStringList{kRotation});
    EXPECT_EQ(sq.res.n_ak + sq.res.n_ik + sq.res.n_holes, 0);
    EXPECT_FALSE(sq.text.contains("\r\nAK\r\n") || sq.text.contains("\r\nBO\r\n"));
    const CheckArgs& a = sv.check->last;
    EXPECT_EQ(a.expect.ak + a.expect.ik + a.expect.bo, 0);
    EXPECT_EQ(a.tol_dev, 0.003);
    EXPECT_EQ(a.tol_mis, 0.006);
    EXPECT_EQ(a.surf_tol, step2nc1::same::FIT_MM);
    EXPECT_EQ(sv.check->header.order, "frame");
    EXPECT_EQ(sv.check->header.drawing, "frame.stp");
    EXPECT_EQ(sv.check->header.qty, 2);
    ASSERT_TRUE(sq.res.dev_pct);
    EXPECT_LT(std::abs(*sq.res.dev_pct), 0.05);

    struct Case {
        const char* what;
        TopoDS_Shape solid;
        double snap;
        std::vector<double> angles;  // the nonzero header angles (magnitudes)
        QString status;
        int holes;
        QString warning;  // one note the result must hold, empty: none
    };
    const Case cases[] = {
        {"a 30° web cut", web_cut(30), 0.0, {30}, "OK", 0, ""},
        {"29.7° snapped to 30", web_cut(29.7), 0.5, {30}, "OK", 0, ""},
        {"29.7° unsnapped", web_cut(29.7), 0.0, {29.7}, "OK", 0, ""},
        {"holes at 0° and 30° through one wall", drilled(drilled(tube(), 300, 0), 600, 30), 0.0, {}, "WARN", 1,
         "WARN: 1 cylindrical face(s) of the tube are not radial round holes (skipped)"},
    };
    for (const Case& k : cases) {
        const TubeRouteConverted r = tube_route_convert(k.solid, true, k.snap);
        EXPECT_EQ(r.res.status, k.status) << k.what << ": " << r.res.error.toStdString();
        std::vector<double> got = nonzero(r.res.angles);
        for (double& g : got) g = std::abs(g);
        ASSERT_EQ(got.size(), k.angles.size()) << k.what << ": " << r.res.angles.toStdString();
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], k.angles[i], 0.002) << k.what;
        EXPECT_EQ(r.res.n_holes, k.holes) << k.what;
        EXPECT_EQ(r.res.n_ak, 0) << k.what;
        if (!k.warning.isEmpty()) {
            EXPECT_TRUE(r.res.warnings.contains(k.warning)) << k.what;
        }
        ASSERT_TRUE(r.res.mismatch_pct) << k.what;
        EXPECT_LT(*r.res.mismatch_pct, 0.6) << k.what;
    }

    // Without the check: its NOTE, which does not flag the part.
    const int calls = sv.check->calls;
    const TubeRouteConverted nc = tube_route_convert(web_cut(30), false);
    EXPECT_EQ(sv.check->calls, calls);
    EXPECT_EQ(nc.res.status, "OK");
    EXPECT_EQ(nc.res.warnings, (QStringList{kRotation, "NOTE: self-check skipped (--no-check)"}));
    EXPECT_FALSE(nc.res.dev_pct);
}

TEST(TubeRoute, UnrolledShell) {
    Services sv;
    const double R = 50;
    // A slot 60 x 12 through the wall at x 400..460, square ends: the shell
    // (the slot's half cylinders are no radial holes), one IK.
    TopoDS_Shape slot = ts::solid(ts::cut(tube(), ts::box(406, -6, 0, 454, 6, 80)));
    slot = ts::solid(ts::cut(slot, ts::zcyl(406, 0, 6, 0, 80)));
    slot = ts::solid(ts::cut(slot, ts::zcyl(454, 0, 6, 0, 80)));
    // A saddle at the far end and one radial hole: the shell, the saddle
    // end's angles 0, the hole a BO row on v at its arc length.
    TopoDS_Shape saddle = ts::solid(ts::cut(tube(1060), BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape()));
    saddle = drilled(saddle, 500, 0);
    // The slot goes through the reader's rebuild; the saddle (slow to
    // rebuild and compare) is written without the check.
    struct Case {
        const char* what;
        TopoDS_Shape solid;
        bool check;
        int ik, holes;
    };
    TubeRouteConverted sd;
    for (const Case& k : {Case{"a slot", slot, true, 1, 0}, Case{"a saddle and a hole", saddle, false, 0, 1}}) {
        const TubeRouteConverted r = tube_route_convert(k.solid, k.check);
        EXPECT_EQ(r.res.status, "OK") << k.what << ": " << r.res.error.toStdString() << " "
                                      << r.res.warnings.join(" | ").toStdString();
        EXPECT_EQ(r.res.n_ak, 1) << k.what;
        EXPECT_EQ(r.res.n_ik, k.ik) << k.what;
        EXPECT_EQ(r.res.n_holes, k.holes) << k.what;
        EXPECT_EQ(r.res.warnings.count(kUnrolled), 1) << k.what;
        EXPECT_EQ(r.res.warnings.filter("cylindrical face(s)").size(), 0) << k.what;
        EXPECT_TRUE(r.text.contains("\r\nAK\r\n  v")) << k.what;
        if (k.check) {
            EXPECT_EQ(sv.check->last.expect.ak, 1) << k.what;
            EXPECT_EQ(sv.check->last.expect.ik, k.ik) << k.what;
            EXPECT_EQ(sv.check->last.expect.bo, k.holes) << k.what;
            ASSERT_TRUE(r.res.mismatch_pct) << k.what;
            EXPECT_LT(*r.res.mismatch_pct, 0.6) << k.what;
        } else {
            sd = r;
        }
    }
    EXPECT_EQ(sd.res.angles, "0 0 0 0");

    // An end that steps back along the circumference (a notch under an
    // overhang) cannot be developed: the part is refused with the reason.
    TopoDS_Shape hook = ts::solid(ts::cut(tube(), ts::box(950, -100, -100, 1100, 100, 0)));
    hook = ts::solid(ts::cut(hook, ts::box(900, -60, -20, 950, -30, 20)));
    const TubeRouteConverted hk = tube_route_convert(hook, false);
    EXPECT_EQ(hk.res.type, "RO");
    EXPECT_EQ(hk.res.status, "REJECT");
    EXPECT_EQ(hk.res.error, "tube end / cut-outs need the unrolled shell and it could not be read: an end curve is "
                            "not a function of the angle (undercut)");
    EXPECT_TRUE(hk.res.nc1.isEmpty());
    // The hole sits on a face axis of the chosen frame: its arc length is a
    // whole quarter of the circumference.
    const qsizetype bo = sd.text.indexOf("\r\nBO\r\n");
    ASSERT_GE(bo, 0);
    // "  v" x + reference letter, s, d.
    const QString line = sd.text.mid(bo + 6).section("\r\n", 0, 0);
    ASSERT_GE(line.size(), 36) << line.toStdString();
    EXPECT_EQ(line.left(3), "  v");
    EXPECT_NEAR(line.mid(3, 11).toDouble(), 500, 0.01) << line.toStdString();
    const double s = line.mid(15, 10).toDouble();
    const double q = s / (std::numbers::pi * R / 2);
    EXPECT_NEAR(q, std::round(q), 1e-3) << line.toStdString();
    EXPECT_NEAR(line.mid(25, 11).toDouble(), 10, 0.01) << line.toStdString();
}

TEST(TubeRoute, FacetedTubeWithAGroove) {
    // A 16-gon tube (facets inscribed in the D 100 circle) with a 20 mm ring
    // turned down to a 16-gon of circumradius 48: the groove's LIMIT note,
    // the plain tube with planar ends, the check's allowances for facets.
    TopoDS_Shape s = ts::extrude(ts::ngon(16, 50, std::numbers::pi / 16), 1000, {}, {ts::ngon(16, 45, std::numbers::pi / 16)});
    const TopoDS_Shape band = ts::moved(ts::extrude(ts::ngon(16, 48, std::numbers::pi / 16), 20), gp_Ax1(), 0, gp_Vec(400, 0, 0));
    s = ts::solid(ts::cut(s, ts::solid(ts::cut(ts::box(400, -100, -100, 420, 100, 100), band))));
    const Found f = analyze(s);
    ASSERT_EQ(f.code, "RO");
    ASSERT_EQ(f.extra.facets.value_or(0), 16);
    ASSERT_NE(f.extra.facet_groove.value_or(0), 0);
    Services sv;
    const TubeRouteConverted r = tube_route_convert(s);
    EXPECT_TRUE(r.res.warnings.contains(
        "LIMIT: the tube has a circumferential groove / step ring (planes parallel to the axis at another radius and "
        "annular step faces); DSTV has no such feature, so the plain tube is written"))
        << r.res.warnings.join(" | ").toStdString();
    EXPECT_FALSE(r.res.warnings.contains(kUnrolled));
    EXPECT_EQ(r.res.n_ak, 0);
    EXPECT_EQ(r.res.angles, "0 0 0 0");
    EXPECT_EQ(r.res.h, 100);
    const CheckArgs& a = sv.check->last;
    EXPECT_DOUBLE_EQ(a.surf_tol, step2nc1::same::FIT_MM + 1.3 * 50 * (1 - std::cos(std::numbers::pi / 16)));
    EXPECT_DOUBLE_EQ(a.tol_dev, 0.003 + 1.1 * *f.extra.facet_frac);
    EXPECT_DOUBLE_EQ(a.tol_mis, 0.006 + 1.1 * *f.extra.facet_mis);
}

TEST(TubeRoute, Bars) {
    Services sv;
    // 50 x 1000: RU, no thicknesses, the rebuilt bar within its limits.
    const TubeRouteConverted plain = tube_route_convert(tube(1000, 25, 0));
    EXPECT_EQ(plain.res.type, "RU");
    EXPECT_EQ(plain.res.status, "OK") << plain.res.error.toStdString() << plain.res.warnings.join(" | ").toStdString();
    EXPECT_EQ(plain.res.tw, 0);
    EXPECT_EQ(plain.res.tf, 0);
    ASSERT_TRUE(plain.res.dev_pct);
    EXPECT_LT(std::abs(*plain.res.dev_pct), 0.05);
    EXPECT_EQ(sv.check->calls, 0);  // a bar has its own check

    // A conical point: a single end plane.
    TopoDS_Shape pointed = ts::fuse2(tube(1000, 25, 0), BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(1000, 0, 0), gp_Dir(1, 0, 0)), 25, 0, 40).Shape());
    const TubeRouteConverted pt = tube_route_convert(ts::solid(pointed));
    EXPECT_EQ(pt.res.type, "RU");
    EXPECT_EQ(pt.res.status, "REJECT");
    EXPECT_EQ(pt.res.error, "tube ends are not planar");
    EXPECT_TRUE(pt.res.nc1.isEmpty());

    // Turned from 30 to 20 over half its length: the bar check fails, the
    // note names both diameters.
    TopoDS_Shape turned = ts::fuse2(tube(500, 15, 0), ts::moved(tube(500, 10, 0), gp_Ax1(), 0, gp_Vec(500, 0, 0)));
    const TubeRouteConverted tn = tube_route_convert(ts::solid(turned));
    EXPECT_EQ(tn.res.type, "RU");
    EXPECT_EQ(tn.res.status, "SUSPECT") << tn.res.error.toStdString();
    EXPECT_TRUE(tn.res.warnings.contains(
        "LIMIT: the bar is turned / stepped (cylinder diameters 20 / 30); DSTV type RU has a single diameter, so "
        "only the straight bar of the largest diameter can be written"))
        << tn.res.warnings.join(" | ").toStdString();
}

TEST(TubeRoute, TheRodOfTheSampleFiles) {
    const QString p = testsupport::fixture(QStringLiteral("OCCT/data/step/bug3883_xr2-ct-214_rod.stp"));
    if (p.isEmpty()) GTEST_SKIP() << "fixture not available";
    Services sv;
    std::vector<PartRec> recs = read_step(p);
    ASSERT_EQ(recs.size(), 1u);
    QTemporaryDir dir;
    const Result r = convert_record(recs[0], QStringLiteral("rod"), 1, p, dir.path(), true, 0.0);
    EXPECT_EQ(r.type, "RU");
    EXPECT_EQ(r.status, "OK") << r.error.toStdString() << r.warnings.join(" | ").toStdString();
    EXPECT_EQ(r.length, 200);
    EXPECT_EQ(r.h, 10);
    ASSERT_TRUE(r.dev_pct);
    EXPECT_LT(std::abs(*r.dev_pct), 0.3);
}

}  // namespace

}  // namespace tube_route_test
