// The round trip of written NC1 text: reading back, the volume comparison
// with its boolean child, the boundary distance and slivers, and the
// verdicts of the self-check.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numbers>

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <cmath>

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <gp_Elips.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/check_detail.hpp"
#include "step2nc1/frame.hpp"
#include "step2nc1/geom.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/same/same_detail.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/write.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace check_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::profile;
using namespace step2nc1::read;
using step2nc1::same::_sample;
using step2nc1::same::Dist;
using step2nc1::same::pick;
using step2nc1::same::Points;
using step2nc1::same::SampleRng;
using step2nc1::same::surface_deviation;
using step2nc1::same::Triangles;

Rows check_rect(double L, double w) { return {{0, 0, 0, 0}, {L, 0, 0, 0}, {L, w, 0, 0}, {0, w, 0, 0}}; }

Header plate_header(double L, double W, double t) {
    Header hd;
    hd.mark = QStringLiteral("P1");
    hd.name = QStringLiteral("PL%1*%2").arg(t).arg(W);
    hd.code = QStringLiteral("B");
    hd.L = L;
    hd.h = W;
    hd.b = t;
    hd.tf = t;
    hd.tw = t;
    return hd;
}

Hole through(double x, double s, double d) {
    Hole h;
    h.f = QStringLiteral("v");
    h.x = x;
    h.s = s;
    h.d = d;
    return h;
}

QString plate_text(const std::vector<Hole>& holes, const Header& hd = plate_header(500, 200, 10)) {
    FaceData fd;
    fd.t = hd.tf;
    fd.aks = {check_rect(hd.L, hd.h)};
    return nc1_text(hd, Faces{{QStringLiteral("v"), fd}}, holes);
}

// Folders of boolean children left in the temporary directory.
QStringList bop_folders() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("s2n_bop_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// A stand-in for the boolean child: a shell script with the given body that
// also leaves a trace of each start.
struct FakeChild {
    QTemporaryDir dir;
    BopChild child;
    explicit FakeChild(const QString& body, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const QString path = dir.filePath(QStringLiteral("child.sh"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            ("#!/bin/sh\necho started >> '" + dir.filePath(QStringLiteral("starts")) + "'\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        child.program = path;
        child.timeout = timeout;
    }
    int starts() const {
        QFile f(dir.filePath(QStringLiteral("starts")));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(f.readAll().count('\n'));
    }
};

// ---------------------------------------------------------------------------

TEST(RoundTrip, ReadBack) {
    // An angled slot row (length, 0) at 30 degrees is a slot whose centres
    // lie (length cos 30, length sin 30) apart, and nothing is left out; both
    // builder entries read the text alike.
    Hole slot = through(250, 100, 18);
    slot.kind = QStringLiteral("slot");
    slot.dx = 40;
    slot.slot_angle = 30;
    const QString text = plate_text({slot, through(100, 50, 22)});
    const ReadBack a = spec_of_text(text, QStringLiteral("P1"), true);
    const ReadBack b = spec_of_text(text, QStringLiteral("P1"), false);
    ASSERT_EQ(a.spec.holes.size(), b.spec.holes.size());
    for (size_t i = 0; i < a.spec.holes.size(); ++i) {
        const auto& p = a.spec.holes[i];
        const auto& q = b.spec.holes[i];
        EXPECT_TRUE(p.f == q.f && p.x == q.x && p.y == q.y && p.d == q.d && p.dx == q.dx && p.dy == q.dy &&
                    p.kind == q.kind);
    }
    EXPECT_EQ(a.spec.warnings, b.spec.warnings);
    for (const QString& w : a.spec.warnings) EXPECT_FALSE(w.startsWith(u"SKIPPED")) << w.toStdString();
    ASSERT_EQ(a.spec.holes.size(), 2u);
    const auto& s = a.spec.holes[0].kind == u"slot" ? a.spec.holes[0] : a.spec.holes[1];
    EXPECT_NEAR(s.dx, 40 * std::cos(std::numbers::pi / 6), 1e-6);
    EXPECT_NEAR(s.dy, 40 * std::sin(std::numbers::pi / 6), 1e-6);
    EXPECT_EQ(patched_spec_from_part(), patched_spec_from_part());

    // Text that holds no part: a refusal, before any solid.
    try {
        rebuild(QStringLiteral("ST\r\n\x01garbage"), QStringLiteral("X"));
        ADD_FAILURE() << "no refusal";
    } catch (const nc1::interpreter::Unsupported&) {
    } catch (const base::Error& e) {
        ADD_FAILURE() << e.type_name() << ": " << e.what();
    }

    const Rebuilt r = rebuild(text, QStringLiteral("P1"));
    EXPECT_NEAR(vol(r.shape), 500 * 200 * 10 - std::numbers::pi * 11 * 11 * 10 - (std::numbers::pi * 81 + 40 * 18) * 10,
                1.0);
}

TEST(RoundTrip, VolumeComparison) {
    const TopoDS_Shape a = shapes::box(0, 0, 0, 100, 50, 10);
    const QStringList before = bop_folders();

    // Identical solids: the first in-process attempt answers; no child is
    // started, no exchange folder is made.
    FakeChild never(QStringLiteral("exit 0"));
    VolumeComparison c = compare(a, a, never.child);
    ASSERT_TRUE(c.v_common.has_value());
    EXPECT_NEAR(*c.v_common, 50000, 1e-3);
    EXPECT_EQ(never.starts(), 0);
    EXPECT_EQ(bop_folders(), before);

    // An input without positive volume: no attempt can be plausible, so none
    // is made.
    TopoDS_Shape inside_out = a.Reversed();
    c = compare(inside_out, a, never.child);
    EXPECT_LT(c.v_in, 0);
    EXPECT_FALSE(c.v_common.has_value());
    EXPECT_EQ(never.starts(), 0);

    // The real child: this test program answers "--ifc-bop" itself.
    const TopoDS_Shape b = shapes::box(50, 0, 0, 150, 50, 10);
    std::optional<double> v = _common_isolated(a, b, 1e-4);
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, 25000, 1e-3);

    // Children that give no volume: any such attempt is none, and the
    // exchange folder goes in every case.
    struct Case {
        const char* what;
        QString body;
        std::optional<double> expected;
    } cases[] = {
        {"lines before the VOL line are skipped, later ones not read",
         "echo 'vol 1'; echo 'VOL1'; echo 'VOL 12.5'; echo 'VOL 99'", 12.5},
        {"no VOL line", "echo 'volume 12.5'", std::nullopt},
        {"a VOL line but a failing exit", "echo 'VOL 12.5'; exit 3", std::nullopt},
        {"a crash", "echo 'VOL 12.5'; kill -SEGV $$", std::nullopt},
        {"a number that cannot be read", "echo 'VOL twelve'", std::nullopt},
        {"the four arguments reach the child",
         "[ \"$1\" = --ifc-bop ] && [ -f \"$2\" ] && [ \"${3##*/}\" = b.bin ] && [ \"$4\" = 0.001 ] && echo 'VOL 7.0'",
         7.0},
    };
    for (const Case& k : cases) {
        FakeChild fake(k.body);
        EXPECT_EQ(_common_isolated(a, b, 1e-3, fake.child), k.expected) << k.what;
        EXPECT_EQ(fake.starts(), 1) << k.what;
    }
    // A child that hangs is killed at its limit.
    FakeChild hang(QStringLiteral("sleep 100"), std::chrono::milliseconds(500));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(_common_isolated(a, b, 1e-3, hang.child).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - t0,
              std::chrono::seconds(10));  // twenty times the limit, a tenth of the sleep
    EXPECT_EQ(bop_folders(), before);
}

TEST(RoundTrip, BoundaryDistanceAndSlivers) {
    const TopoDS_Shape a = shapes::box(0, 0, 0, 100, 100, 10);
    const TopoDS_Shape shifted = shapes::box(0.3, 0, 0, 100.3, 100, 10);
    EXPECT_LT(surface_deviation(a, a), 1e-6);
    const double d = surface_deviation(a, shifted);
    EXPECT_NEAR(d, 0.3, 1e-6);
    EXPECT_EQ(surface_deviation(a, shifted), d);  // the same points every run

    // 1000 points over the boundary, then 10 on each of the 6 faces.
    EXPECT_EQ(_sample(a, 1000, 10).size(), 1060u);
    for (const Eigen::Vector3d& p : _sample(a, 200, 0)) {
        const bool on_face = std::abs(p.x()) < 1e-9 || std::abs(p.x() - 100) < 1e-9 || std::abs(p.y()) < 1e-9 ||
                             std::abs(p.y() - 100) < 1e-9 || std::abs(p.z()) < 1e-9 || std::abs(p.z() - 10) < 1e-9;
        ASSERT_TRUE(on_face) << p.transpose();
    }
    SampleRng rng(1);
    EXPECT_TRUE(pick(Triangles{{Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(2, 0, 0)}}, 5, rng)
                    .empty());

    // A 1 mm slab missing from one side: thickness 2V/S of that piece.
    const TopoDS_Shape thinner = shapes::box(0, 0, 0, 100, 100, 9);
    std::optional<Sliver> sl = sliver_thickness(a, thinner);
    ASSERT_TRUE(sl.has_value());
    EXPECT_NEAR(sl->thickness, 2 * 10000.0 / (2 * 10000 + 4 * 100), 1e-6);
    EXPECT_NEAR(sl->volume, 10000, 1e-6);
    EXPECT_NEAR(sl->total, 10000, 1e-6);
    sl = sliver_thickness(a, a);
    ASSERT_TRUE(sl.has_value());
    EXPECT_EQ(sl->thickness, 0.0);
    EXPECT_EQ(sl->total, 0.0);
}

// The distance to a boundary, its plane and cylinder faces measured on
// their own, is OpenCASCADE's distance to the same faces: a plate with two
// holes and a rounded corner, moved and turned, an elliptical plate, a tube, a tube whose end is
// a saddle for another (pieces of cylinders bounded by their intersection
// curves), moved and turned, points near and far, inside and outside its
// faces.
TEST(RoundTrip, DistancesToPlaneAndCylinderFacesAreTheKernelsDistances) {
    const TopoDS_Shape plate = shapes::moved(
        shapes::cut(shapes::plate(300, 200, 12, {{60, 50, 11}, {200, 120, 40}}), shapes::zcyl(300, 200, 30, -1, 13)),
        gp_Ax1(gp_Pnt(10, 20, 0), gp_Dir(1, 1, 1)), 0.7, gp_Vec(5, -3, 8));
    const TopoDS_Shape tube = shapes::xtube(50, 42, 400);
    const TopoDS_Shape saddle =
        shapes::moved(shapes::solid(shapes::cut(
                          shapes::xtube(50, 45, 600),
                          BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(600, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape())),
                      gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0.2, 1, 0.4)), 2.1, gp_Vec(40, 7, -300));
    // A plate whose outline is one ellipse: its caps' outline in fine
    // chords (once in a few, points a mm inside it were taken for outside).
    const TopoDS_Shape ellipse = BRepPrimAPI_MakePrism(
        BRepBuilderAPI_MakeFace(
            BRepBuilderAPI_MakeWire(
                BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(300, 150, 0), gp::DZ()), 300, 150)).Edge())
                .Wire())
            .Face(),
        gp_Vec(0, 0, 10));
    // A bent tube: its walls surfaces of revolution, each point's distance
    // from the surface's own extrema, their grid made once a face.
    BRepBuilderAPI_MakeFace ring(
        gp_Pln(gp_Ax3(gp_Pnt(200, 0, 0), gp_Dir(0, 1, 0))),
        BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(200, 0, 0), gp_Dir(0, 1, 0)), 25)).Edge())
            .Wire());
    TopoDS_Wire bore =
        BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(200, 0, 0), gp_Dir(0, 1, 0)), 20)).Edge())
            .Wire();
    bore.Reverse();
    ring.Add(bore);
    const TopoDS_Shape bent =
        BRepPrimAPI_MakeRevol(ring.Face(), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), std::numbers::pi / 2).Shape();
    for (const TopoDS_Shape& s : {plate, tube, saddle, ellipse, bent}) {
        Bnd_Box box;
        BRepBndLib::Add(s, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        SampleRng rng(7);
        Points P = _sample(s, 150, 2);
        for (int k = 0; k < 150; ++k)  // in and around the box
            P.emplace_back(x0 - 20 + (x1 - x0 + 40) * rng.uniform(), y0 - 20 + (y1 - y0 + 40) * rng.uniform(),
                           z0 - 20 + (z1 - z0 + 40) * rng.uniform());
        for (const Eigen::Vector3d& p : Points(P.begin(), P.begin() + 150))  // just off the boundary
            P.push_back(p + Eigen::Vector3d(0.3, -0.2, 0.25));
        Dist dist(s);
        const std::vector<double> got = dist(P);
        ASSERT_EQ(got.size(), P.size());
        // The faces, not the solid: from within a solid the kernel says 0.
        BRep_Builder bb;
        TopoDS_Compound faces;
        bb.MakeCompound(faces);
        for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) bb.Add(faces, ex.Current());
        BRepExtrema_DistShapeShape kernel;
        kernel.LoadS2(faces);
        for (size_t i = 0; i < P.size(); ++i) {
            kernel.LoadS1(BRepBuilderAPI_MakeVertex(gp_Pnt(P[i].x(), P[i].y(), P[i].z())).Vertex());
            kernel.Perform();
            ASSERT_TRUE(kernel.IsDone());
            EXPECT_NEAR(got[i], kernel.Value(), 1e-6) << P[i].transpose();
        }
    }
}

// The verdicts, with the measures replaced: volumes as asked, the
// comparison of the shapes as asked (on the coarse mesh, then on the fine).
struct CheckVerdict {
    const char* what;
    double dev_pct;
    std::optional<double> mismatch_pct;   // none: no plausible common volume
    std::optional<same::Finding> coarse;  // none: the comparison fails
    std::optional<same::Finding> fine;
    bool tapered;
    double sliver_mm;
    bool ok;
    QStringList warnings;
    QStringList notes;
    double sliver_mm3 = 12.0;  // the piece's volume and the difference's as the boolean gives them
};

same::Finding within(double largest) {
    same::Finding f;
    f.largest = largest;
    f.fit = same::FIT_MM;
    return f;
}

same::Finding beyond(double largest) {
    same::Finding f = within(largest);
    f.kind = same::Finding::Kind::Boundary;
    f.in_b = true;
    f.at = same::Vec3(100, 50, 10);
    return f;
}

same::Finding lacking_hole() {
    same::Finding f = within(0.0);
    f.kind = same::Finding::Kind::Hole;
    f.at = same::Vec3(100, 50, 5);
    f.d = 22;
    f.count = 1;
    return f;
}

TEST(RoundTrip, SelfCheckVerdicts) {
    const QString text = plate_text({through(100, 50, 22)});
    const QString at = QStringLiteral("surface deviation %1 mm (the largest distance between the two boundaries)");
    const CheckVerdict cases[] = {
        {"a small difference passes", 0.10, 0.55, within(0.05), within(0.05), false, 0.0, true, {}, {at.arg("0.050")}},
        {"a mismatch the comparison of the shapes overrules",
         0.10,
         0.90,
         within(0.08),
         within(0.08),
         false,
         0.0,
         true,
         {},
         {at.arg("0.080"), "symmetric difference 0.90% overruled by the comparison of the shapes (coincident faces)"}},
        {"a point beyond the fit that the fine mesh clears",
         0.10,
         0.20,
         beyond(0.40),
         within(0.06),
         false,
         0.0,
         true,
         {},
         {at.arg("0.060")}},
        {"a point beyond the fit on both meshes",
         0.10,
         0.20,
         beyond(0.40),
         beyond(0.35),
         false,
         0.0,
         false,
         {"WARN: the rebuilt solid is not the input: the faces of the rebuilt solid lie up to 0.35 mm from those of "
          "the input at (100, 50, 10) (within 0.3 mm)",
          "WARN: rebuilt solid differs from the input (volume +0.10%, symmetric difference 0.20%)"},
         {at.arg("0.350")}},
        {"volumes within their limits excuse no hole the comparison misses",
         0.0,
         0.001,
         lacking_hole(),
         lacking_hole(),
         false,
         0.0,
         false,
         {"WARN: the rebuilt solid is not the input: the rebuilt solid lacks the hole Ø22 at (100, 50, 5) of the "
          "input",
          "WARN: rebuilt solid differs from the input (volume +0.00%, symmetric difference 0.00%)"},
         {}},
        {"no common volume, the shapes the same",
         -0.02,
         std::nullopt,
         within(0.10),
         within(0.10),
         false,
         0.0,
         true,
         {},
         {at.arg("0.100")}},
        {"no common volume, volumes differ",
         -0.50,
         std::nullopt,
         within(0.10),
         within(0.10),
         false,
         0.0,
         false,
         {"WARN: rebuilt solid differs from the input (volume -0.50%, symmetric difference 0.50%)"},
         {at.arg("0.100")}},
        {"no comparison at all",
         -0.20,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         false,
         0.0,
         false,
         {"WARN: the rebuilt solid could not be compared with the input (the comparison of the two shapes failed)",
          "WARN: rebuilt solid differs from the input (volume -0.20%, symmetric difference 0.20%)"},
         {}},
        {"sloped flanges",
         -2.5,
         2.6,
         within(0.1),
         within(0.1),
         true,
         0.0,
         true,
         {"NOTE: catalog profile with sloped flanges is modelled with parallel flanges (volume -2.50%)"},
         {at.arg("0.100")}},
        {"the same without sloped flanges",
         -2.5,
         2.6,
         within(0.1),
         within(0.1),
         false,
         0.0,
         false,
         {"WARN: rebuilt solid differs from the input (volume -2.50%, symmetric difference 2.60%)"},
         {at.arg("0.100")}},
        {"a thick piece in a difference of 12 mm3",
         0.0,
         0.0012,
         within(0.1),
         within(0.1),
         false,
         0.8,
         true,
         {"WARN: local deviation from the input: a piece of the difference is 0.8 mm thick (12 mm3; 12 mm3 in all, "
          "0.001% of the volume)"},
         {at.arg("0.100")}},
        // A piece the boolean gives as large as the whole solid where the
        // two differ by 12 mm3 is no piece of that difference: named in a
        // note, the part held by the comparison of the shapes.
        {"a piece the boolean gives as the whole solid",
         0.0,
         0.0012,
         within(0.1),
         within(0.1),
         false,
         8.1,
         true,
         {},
         {at.arg("0.100"),
          "NOTE: the pieces of the difference could not be measured: the boolean gives 1000000 mm3 where the two "
          "differ by 12 mm3 in all; the comparison of the shapes holds the part"},
         1e6},
        {"a difference of 10 mm3 is not looked at",
         0.0,
         0.001,
         within(0.1),
         within(0.1),
         false,
         0.8,
         true,
         {},
         {at.arg("0.100")}},
    };
    for (const CheckVerdict& k : cases) {
        SCOPED_TRACE(k.what);
        const double v_in = 1e6;
        int fine_calls = 0;
        CheckMeasures m;
        m.build_solid = [](nc1::interpreter::SolidSpec&) {
            return nc1::solid::Built{shapes::box(0, 0, 0, 1, 1, 1), {}};
        };
        m.compare = [&](const TopoDS_Shape&, const TopoDS_Shape&) {
            VolumeComparison c{v_in, v_in * (1 + k.dev_pct / 100), std::nullopt};
            if (k.mismatch_pct) c.v_common = (c.v_in + c.v_out - *k.mismatch_pct / 100 * v_in) / 2;
            return c;
        };
        m.same = [&](const TopoDS_Shape&, const TopoDS_Shape&, double fit, bool fine) {
            EXPECT_EQ(fit, same::FIT_MM);
            fine_calls += fine;
            const std::optional<same::Finding> f = fine ? k.fine : k.coarse;
            if (!f) throw base::ValueError(std::string("no distance"));
            return *f;
        };
        m.sliver_thickness = [&](const TopoDS_Shape&, const TopoDS_Shape&) {
            return std::optional<Sliver>(Sliver{k.sliver_mm, k.sliver_mm3, k.sliver_mm3});
        };
        CheckOptions o;
        o.tapered = k.tapered;
        const CheckResult r = check(text, QStringLiteral("P1"), shapes::box(0, 0, 0, 1, 1, 1), o, m);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.ok, k.ok);
        EXPECT_EQ(r.warnings, k.warnings);
        EXPECT_EQ(r.notes, k.notes);
        EXPECT_NEAR(r.dev_pct, k.dev_pct, 1e-9);
        // The fine mesh is asked only after a boundary point beyond the fit.
        EXPECT_EQ(fine_calls, k.coarse && k.coarse->kind == same::Finding::Kind::Boundary ? 1 : 0);
    }
}

TEST(RoundTrip, SelfCheckReadBackFindings) {
    CheckMeasures m;
    m.compare = [](const TopoDS_Shape&, const TopoDS_Shape&) { return VolumeComparison{1e6, 1e6, 1e6}; };
    m.same = [](const TopoDS_Shape&, const TopoDS_Shape&, double, bool) { return same::Finding{}; };
    const TopoDS_Shape any = shapes::box(0, 0, 0, 1, 1, 1);

    // Unreadable text.
    CheckResult r = check(QStringLiteral("ST\r\n\x01garbage"), QStringLiteral("X"), any, {}, m);
    EXPECT_TRUE(r.error.startsWith(u"NC1 not readable by the Velbrant parser / spec: Unsupported: "))
        << r.error.toStdString();
    EXPECT_FALSE(r.parsed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.counts.empty());

    // Header numbers within 0.006 pass, beyond warn with both groups;
    // the code is compared in upper case; the quantity too.
    const Header written = plate_header(500, 200, 10);
    const QString text = plate_text({through(100, 50, 22), through(200, 50, 22), through(300, 50, 22)}, written);
    CheckOptions o;
    o.header = written;
    o.header->h = 200.005;
    o.header->code = QStringLiteral("B");
    r = check(text, QStringLiteral("P1"), any, o, m);
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(r.ok);
    o.header->h = 200.007;
    o.header->qty = 3;
    o.expect = {{QStringLiteral("ak"), 1}, {QStringLiteral("ik"), 0}, {QStringLiteral("bo"), 4}};
    r = check(text, QStringLiteral("P1"), any, o, m);
    EXPECT_EQ(r.warnings, (QStringList{
                              "WARN: the parser reads the header as ('B', 500.0, 200.0, 10.0, 10.0, 10.0, 0.0), "
                              "written was ('B', 500.0, 200.007, 10.0, 10.0, 10.0, 0.0)",
                              "WARN: the parser reads quantity 1, written was 3",
                              "WARN: parser reads 3 BO blocks, the writer produced 4",
                          }));
    EXPECT_EQ(r.counts.keys(), (std::vector<QString>{"ak", "ik", "bo"}));
    EXPECT_EQ(r.counts.at("bo"), 3);

    // A build failure keeps what was read.
    m.build_solid = [](nc1::interpreter::SolidSpec&) -> nc1::solid::Built {
        throw nc1::solid::BuildError(QStringLiteral("no outline"));
    };
    r = check(text, QStringLiteral("P1"), any, o, m);
    EXPECT_EQ(r.error, u"rebuild failed: BuildError: no outline");
    EXPECT_TRUE(r.parsed);
    EXPECT_FALSE(r.built);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.warnings.size(), 3);
    EXPECT_EQ(r.counts.at("bo"), 3);

    // An input without positive volume cannot pass.
    m.build_solid = {};
    m.compare = [](const TopoDS_Shape&, const TopoDS_Shape&) { return VolumeComparison{0.0, 1e6, std::nullopt}; };
    r = check(text, QStringLiteral("P1"), any, {}, m);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.dev_pct, 0.0);
    EXPECT_EQ(r.mismatch_pct, 0.0);
    EXPECT_FALSE(r.surf_dev.has_value());
    EXPECT_EQ(
        r.warnings,
        QStringList{"WARN: the input solid has no positive volume (0 mm3); the rebuilt solid cannot be compared"});
}

// Whole round trips on real solids: read, framed, walls read, written,
// checked against the solid they came from.
struct Written {
    QString text;
    TopoDS_Shape framed;
    base::OrderedMap<QString, int> expect;
};

Written write_part(const TopoDS_Shape& shape) {
    Found f = analyze(shape);
    const Canon c = canonicalize(f, *f.R0);
    const PartData pd = extract(c.shape, f.code, c.ext[0], f.h, f.b, f.tw, f.tf, f.r);
    Header hd;
    hd.mark = QStringLiteral("P");
    hd.name = f.name;
    hd.code = f.code;
    hd.L = c.ext[0];
    hd.h = f.h;
    hd.b = f.b;
    hd.tf = f.tf;
    hd.tw = f.tw;
    hd.r = f.r;
    PartData angled = pd;
    header_angles(angled, f.h, f.b);
    hd.angles.assign(angled.angles.begin(), angled.angles.end());
    Written w{nc1_text(hd, pd.faces, pd.holes), c.shape, {}};
    int ak = 0, ik = 0, bo = 0;
    for (const auto& [k, fd] : pd.faces) {
        ak += static_cast<int>(fd.aks.size());
        ik += static_cast<int>(fd.iks.size());
    }
    for (const Hole& h : pd.holes) bo += h.kind == u"countersink" ? 2 : 1;
    w.expect = {{QStringLiteral("ak"), ak}, {QStringLiteral("ik"), ik}, {QStringLiteral("bo"), bo}};
    return w;
}

TopoDS_Shape check_ycyl(double x, double z, double R, double y0, double y1) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y0, z), gp_Dir(0, 1, 0)), R, y1 - y0).Shape();
}

// 300 x 120 x 12 with a through hole, blind holes from both sides, a 90
// degree countersink and a slot.
TopoDS_Shape every_hole_plate() {
    TopoDS_Shape p = shapes::box(0, -6, 0, 300, 6, 120);
    auto cut = [&](const TopoDS_Shape& tool) { p = shapes::solid(shapes::cut(p, tool)); };
    cut(check_ycyl(30, 30, 5, -7, 7));
    cut(check_ycyl(60, 30, 4, -7, -1));
    cut(check_ycyl(90, 90, 4, 2, 7));
    cut(check_ycyl(120, 30, 5.5, -7, 7));
    cut(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(120, -7, 30), gp_Dir(0, 1, 0)), 11, 5.5, 5.5).Shape());
    cut(shapes::fuse2(shapes::fuse2(check_ycyl(160, 30, 5, -7, 7), check_ycyl(180, 30, 5, -7, 7)),
                      shapes::box(160, -7, 25, 180, 7, 35)));
    return p;
}

// An IPE 300 of 6 m with 60 holes in web and flanges and both ends mitred.
TopoDS_Shape mitred_beam() {
    const shapes::Outline o = shapes::i_section(300, 150, 7.1, 10.7);
    TopoDS_Shape s = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 15));
    std::vector<TopoDS_Shape> tools;
    for (int k = 0; k < 30; ++k)
        tools.push_back(
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(300 + 180 * k, -20, k % 2 ? 100 : 200), gp_Dir(0, 1, 0)), 11, 40)
                .Shape());
    for (int k = 0; k < 15; ++k)
        for (double y : {-45.0, 45.0})
            tools.push_back(BRepPrimAPI_MakeCylinder(
                                gp_Ax2(gp_Pnt(400 + 360 * k + (y > 0 ? 0 : 180), y, -10), gp_Dir(0, 0, 1)), 9, 40)
                                .Shape());
    // Mitres: the web cut at 30 degrees at both ends (half-spaces as big boxes).
    const double t = std::tan(30 * std::numbers::pi / 180);
    tools.push_back(shapes::moved(shapes::box(-2000, -500, -500, 0, 500, 1500),
                                  gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), std::atan(t)));
    tools.push_back(shapes::moved(shapes::box(6000, -500, -500, 8000, 500, 1500),
                                  gp_Ax1(gp_Pnt(6000, 0, 300), gp_Dir(0, 1, 0)), std::atan(t)));
    return shapes::solid(nc1::solid::cut(s, tools));
}

TEST(RoundTrip, SelfCheckOnRealSolids) {
    const QStringList before = bop_folders();
    struct Case {
        const char* what;
        TopoDS_Shape shape;
        QStringList warnings{};
    } cases[] = {
        {"plate with round holes", shapes::plate(500, 200, 10, {{100, 50, 22}, {250, 120, 18}, {400, 60, 13}})},
        {"plate with a slot", shapes::cut(shapes::plate(300, 150, 8, {{50, 50, 14}}),
                                          shapes::fuse2(shapes::zcyl(150, 75, 9, -1, 9),
                                                        shapes::fuse2(shapes::zcyl(190, 75, 9, -1, 9),
                                                                      shapes::box(150, 66, -1, 190, 84, 9))))},
        // The builder's remark on how it measures blind depths is carried as
        // a NOTE: it does not flag the part.
        {"plate with through, blind, countersunk holes and a slot",
         every_hole_plate(),
         {"NOTE: blind hole depth 5 on v x=60 measured from the face surface",
          "NOTE: blind hole depth 4 on v x=90 measured from the face surface"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Written w = write_part(shapes::solid(k.shape));
        CheckOptions o;
        o.expect = w.expect;
        // Processor seconds, the children's included; the bounds are ten
        // times those of the release build (0.1 s, 3.9 s, 0.5 s).
        const testsupport::CpuTimer sw;
        const CheckResult r = check(w.text, QStringLiteral("P"), w.framed, o);
        EXPECT_TRUE(r.ok) << r.error.toStdString() << r.warnings.join(u'\n').toStdString();
        EXPECT_TRUE(r.built);
        EXPECT_EQ(r.warnings, k.warnings);
        EXPECT_LT(std::abs(r.dev_pct), 0.01);
        EXPECT_LT(sw.seconds(), 5.0 * testsupport::time_scale());

        // The same text against a solid with a corner cut off fails.
        Bnd_Box bb;
        BRepBndLib::Add(w.framed, bb);
        double x0, y0, z0, x1, y1, z1;
        bb.Get(x0, y0, z0, x1, y1, z1);
        const TopoDS_Shape other =
            shapes::solid(shapes::cut(w.framed, shapes::box(x0 - 1, y0 - 1, z0 - 1, x0 + 30, y0 + 30, z0 + 30)));
        const CheckResult bad = check(w.text, QStringLiteral("P"), other, o);
        EXPECT_FALSE(bad.ok);
        ASSERT_FALSE(bad.warnings.isEmpty());
        EXPECT_TRUE(bad.warnings.back().startsWith(u"WARN: rebuilt solid differs from the input"))
            << bad.warnings.back().toStdString();
    }
    EXPECT_EQ(bop_folders(), before);

    {
        const testsupport::CpuTimer sw;
        const Written w = write_part(mitred_beam());
        CheckOptions o;
        o.expect = w.expect;
        const CheckResult r = check(w.text, QStringLiteral("B"), w.framed, o);
        EXPECT_TRUE(r.ok) << r.error.toStdString() << r.warnings.join(u'\n').toStdString();
        EXPECT_EQ(r.counts.at("bo"), 60);
        EXPECT_LT(sw.seconds(), 40.0 * testsupport::time_scale());
        const QStringList lines = w.text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines[18], u"    -30.000");  // both web ends mitred
        EXPECT_EQ(lines[19], u"    -30.000");
    }

    const QString plate = testsupport::fixture(QStringLiteral("OCCT/data/step/bug3883_xr2-ct-214_plate.stp"));
    if (plate.isEmpty()) GTEST_SKIP() << "fixture not available: OCCT/data/step/bug3883_xr2-ct-214_plate.stp";
    const std::vector<PartRec> recs = read_step(plate);
    ASSERT_EQ(recs.size(), 1u);
    const testsupport::CpuTimer t;
    const Written w = write_part(recs[0].shape);
    CheckOptions o;
    o.expect = w.expect;
    const CheckResult r = check(w.text, QStringLiteral("plate"), w.framed, o);
    EXPECT_TRUE(r.ok) << r.warnings.join(u'\n').toStdString();
    EXPECT_EQ(r.counts.at("bo"), 6);
    EXPECT_EQ(w.text.count(QStringLiteral("     10.00\r\n")), 6);  // six BO rows d 10
    EXPECT_LT(t.seconds(), 6.0 * testsupport::time_scale());
}

}  // namespace

// ---------------------------------------------------------------------------
// Plates of many openings, compared in parts.

namespace parts {

using namespace step2nc1;

struct Opening {
    double x = 0, y = 0, side = 2;
};

TopoDS_Wire square(double x, double y, double a, double b) {
    return BRepBuilderAPI_MakePolygon(gp_Pnt(x, y, 0), gp_Pnt(x + a, y, 0), gp_Pnt(x + a, y + b, 0),
                                      gp_Pnt(x, y + b, 0), true)
        .Wire();
}

// A plate L x W x 10 with the outlines of its openings, built as one prism
// of a face with an outline per opening (as the model's solid is).
TopoDS_Shape plate(double L, double W, const std::vector<TopoDS_Wire>& openings) {
    BRepBuilderAPI_MakeFace mk(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), square(0, 0, L, W));
    for (TopoDS_Wire w : openings) {
        w.Reverse();
        mk.Add(w);
    }
    return shapes::solid(BRepPrimAPI_MakePrism(mk.Face(), gp_Vec(0, 0, 10)).Shape());
}

// The same with square openings.
TopoDS_Shape plate(double L, double W, const std::vector<Opening>& openings) {
    std::vector<TopoDS_Wire> wires;
    for (const Opening& o : openings) wires.push_back(square(o.x - o.side / 2, o.y - o.side / 2, o.side, o.side));
    return plate(L, W, wires);
}

// A hole of radius r about (x, y): a circle, or the polygon of n corners
// on it.
TopoDS_Wire hole(double x, double y, double r, int n = 0) {
    if (n == 0)
        return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(x, y, 0), gp_Dir(0, 0, 1)), r)))
            .Wire();
    BRepBuilderAPI_MakePolygon p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        p.Add(gp_Pnt(x + r * std::cos(a), y + r * std::sin(a), 0));
    }
    p.Close();
    return p.Wire();
}

// n x m openings of 2 mm, 10 mm apart.
std::vector<Opening> grid(int n, int m) {
    std::vector<Opening> out;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) out.push_back({10.0 + 10 * i, 10.0 + 10 * j, 2});
    return out;
}

}  // namespace parts

// The rebuild of a plate of 40 openings differing by one small opening:
// compared in parts, the common volume and the thickest piece of the
// differences are the whole boolean's and the hand's, and the self-check
// names the piece as it did from one boolean.
TEST(RoundTrip, APlateOfManyOpeningsIsComparedInPartsAsAWhole) {
    using parts::Opening;
    const std::vector<Opening> given = parts::grid(8, 5);  // 40 openings in a plate 400 x 200
    const TopoDS_Shape s_in = parts::plate(400, 200, given);
    const double v_in = 400.0 * 200 * 10 - 40 * 4 * 10;
    struct Case {
        const char* what;
        std::function<void(std::vector<Opening>&)> edit;
        double v_common;   // mm3
        double thickness;  // of the thickest piece, mm
        double total;      // mm3
    };
    const double square = 2 * 40.0 / (2 * 4 + 10 * 8);  // 2V/S of a 2 x 2 x 10 piece
    const Case cases[] = {
        {"the same openings", [](auto&) {}, v_in, 0.0, 0.0},
        {"an opening missing", [](auto& o) { o.erase(o.begin() + 17); }, v_in, square, 40},
        {"an opening more",
         [](auto& o) {
             o.push_back({305, 105, 2});
         },
         v_in - 40, square, 40},
        {"an opening moved by 2 mm", [](auto& o) { o[17].x += 2; }, v_in - 40, square, 80},
        {"an opening moved by 1 mm", [](auto& o) { o[17].y += 1; }, v_in - 20, 2 * 20.0 / (2 * 2 + 10 * 6), 40},
        {"an opening of 4 mm for 2", [](auto& o) { o[17].side = 4; }, v_in - 120, 2 * 120.0 / (2 * 12 + 10 * (8 + 16)),
         120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Opening> rebuilt = given;
        k.edit(rebuilt);
        const TopoDS_Shape s_out = parts::plate(400, 200, rebuilt);
        const std::optional<PartsComparison> p = compare_in_parts(s_in, s_out);
        ASSERT_TRUE(p);
        EXPECT_GE(p->parts, 41);
        EXPECT_NEAR(p->v_common, k.v_common, 1e-6 * v_in);
        EXPECT_NEAR(p->sliver.thickness, k.thickness, 1e-6);
        EXPECT_NEAR(p->sliver.total, k.total, 1e-6 * v_in);
        // One boolean of the whole solids.
        const std::unique_ptr<BOPAlgo_PaveFiller> pf = intersect(s_in, s_out, 1e-6);
        ASSERT_TRUE(pf);
        const double whole = vol(BRepAlgoAPI_Common(s_in, s_out, *pf).Shape());
        const std::optional<Sliver> sl = sliver_thickness(s_in, s_out, pf.get());
        ASSERT_TRUE(sl);
        EXPECT_NEAR(p->v_common, whole, 1e-6 * v_in);
        EXPECT_NEAR(p->sliver.thickness, sl->thickness, 1e-6);
        EXPECT_NEAR(p->sliver.volume, sl->volume, 1e-6 * v_in);
        EXPECT_NEAR(p->sliver.total, sl->total, 1e-6 * v_in);

        // The self-check on the same two solids.
        CheckMeasures m;
        m.build_solid = [&](nc1::interpreter::SolidSpec&) { return nc1::solid::Built{s_out, {}}; };
        const CheckResult r = check(plate_text({}, plate_header(400, 200, 10)), QStringLiteral("P1"), s_in, {}, m);
        ASSERT_TRUE(r.v_common);
        EXPECT_NEAR(*r.v_common, k.v_common, 1e-6 * v_in);
        // An opening that is not the source's is found by the comparison
        // of the shapes, whatever the volumes.
        const bool named = std::any_of(r.warnings.begin(), r.warnings.end(), [](const QString& w) {
            return w.startsWith(u"WARN: the rebuilt solid is not the input: the faces of ");
        });
        EXPECT_EQ(named, k.thickness > 0) << r.warnings.join(u'\n').toStdString();
        EXPECT_EQ(r.ok, k.thickness == 0) << r.warnings.join(u'\n').toStdString();
    }
    // A rebuild made in two strips, its caps two faces each, one opening
    // missing.
    {
        std::vector<Opening> rebuilt = given;
        rebuilt.erase(rebuilt.begin() + 17);
        BRepBuilderAPI_MakeFace left(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), parts::square(0, 0, 200, 200));
        for (const Opening& o : rebuilt) {
            TopoDS_Wire w = parts::square(o.x - 1, o.y - 1, 2, 2);
            w.Reverse();
            left.Add(w);
        }
        BRepBuilderAPI_MakeFace right(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), parts::square(200, 0, 200, 200));
        const TopoDS_Shape strips =
            shapes::solid(BRepAlgoAPI_Fuse(BRepPrimAPI_MakePrism(left.Face(), gp_Vec(0, 0, 10)).Shape(),
                                           BRepPrimAPI_MakePrism(right.Face(), gp_Vec(0, 0, 10)).Shape())
                              .Shape());
        const std::optional<PartsComparison> p = compare_in_parts(s_in, strips);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->v_common, v_in, 1e-6 * v_in);
        EXPECT_NEAR(p->sliver.thickness, square, 1e-6);
        EXPECT_NEAR(p->sliver.total, 40, 1e-6 * v_in);
    }
    // Three openings drawn as polygons of 100 corners on Ø20, rebuilt as
    // round holes (one boolean of the whole meets every wall of each with
    // the bore): compared in parts as many openings are, each group on its
    // own, and as the whole boolean. The round holes in the polygons'
    // places hold the polygons: the common volume is the plate's without
    // the round holes, the differences the three rings of thin segments
    // (each far below 1 mm³: no piece); one hole 1 mm off leaves a piece.
    {
        const double r = 10, h = 10;
        const double polygon = 50 * r * r * std::sin(2 * std::numbers::pi / 100);
        const double v_round = 400.0 * 200 * h - 3 * std::numbers::pi * r * r * h;
        const struct {
            const char* what;
            double dx;
        } rebuilds[] = {{"round holes in the polygons' places", 0}, {"one round hole 1 mm off", 1}};
        const TopoDS_Shape drawn = parts::plate(
            400, 200, {parts::hole(100, 100, r, 100), parts::hole(200, 100, r, 100), parts::hole(300, 100, r, 100)});
        for (const auto& k : rebuilds) {
            SCOPED_TRACE(k.what);
            const TopoDS_Shape round = parts::plate(
                400, 200, {parts::hole(100, 100, r), parts::hole(200 + k.dx, 100, r), parts::hole(300, 100, r)});
            const std::optional<PartsComparison> p = compare_in_parts(drawn, round);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->parts, 4);
            const std::unique_ptr<BOPAlgo_PaveFiller> pf = intersect(drawn, round, 1e-6);
            ASSERT_TRUE(pf);
            const double whole = vol(BRepAlgoAPI_Common(drawn, round, *pf).Shape());
            const std::optional<Sliver> sl = sliver_thickness(drawn, round, pf.get());
            ASSERT_TRUE(sl);
            EXPECT_NEAR(p->v_common, whole, 1e-6 * v_round);
            EXPECT_NEAR(p->sliver.thickness, sl->thickness, 1e-6);
            EXPECT_NEAR(p->sliver.volume, sl->volume, 1e-6 * v_round);
            EXPECT_NEAR(p->sliver.total, sl->total, 1e-6 * v_round);
            if (k.dx == 0) {
                EXPECT_NEAR(p->v_common, v_round, 1e-6 * v_round);
                EXPECT_NEAR(p->sliver.total, 3 * (std::numbers::pi * r * r - polygon) * h, 1e-3);
                EXPECT_EQ(p->sliver.thickness, 0.0);
            } else {
                EXPECT_GT(p->sliver.thickness, 0.1);
            }
        }
    }
    // Too few openings of few edges (twenty squares), or openings near the
    // outline, are compared whole.
    EXPECT_FALSE(
        compare_in_parts(parts::plate(400, 200, parts::grid(4, 5)), parts::plate(400, 200, parts::grid(4, 5))));
    std::vector<Opening> near = given;
    near[0] = {1.02, 10, 2};
    EXPECT_FALSE(compare_in_parts(parts::plate(400, 200, near), parts::plate(400, 200, given)));
    // A rebuild of another thickness is compared whole.
    BRepBuilderAPI_MakeFace thin(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), parts::square(0, 0, 400, 200));
    EXPECT_FALSE(compare_in_parts(s_in, shapes::solid(BRepPrimAPI_MakePrism(thin.Face(), gp_Vec(0, 0, 9)).Shape())));
}

// A group of openings of each plate, faces in the plane of its caps,
// compared from the outlines' own crossings: the common volume and every
// piece of both differences are the kernel's boolean's (and the hand's
// where it is a whole figure); where the outlines touch along a line or
// an arc, or an edge is no line and no arc, the kernel's boolean answers.
// A plate of openings drawn as polygons on its round holes makes then one
// boolean, of the outer outlines, not one a hole.
TEST(RoundTrip, GroupsOfOpeningsAreComparedFromTheirOutlines) {
    const double h = 10, pi = std::numbers::pi;
    auto face = [](const TopoDS_Wire& w) -> TopoDS_Shape {
        return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), w, true).Face();
    };
    auto reversed = [](TopoDS_Wire w) {
        w.Reverse();
        return w;
    };
    // A slot of two half circles of radius r, centres (x0, y) and (x1, y).
    auto slot = [pi](double x0, double x1, double y, double r) {
        const gp_Dir up(0, 0, 1);
        BRepBuilderAPI_MakeWire w;
        w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(x0, y - r, 0), gp_Pnt(x1, y - r, 0)).Edge());
        w.Add(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(x1, y, 0), up), r), -pi / 2, pi / 2).Edge());
        w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(x1, y + r, 0), gp_Pnt(x0, y + r, 0)).Edge());
        w.Add(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(x0, y, 0), up), r), pi / 2, 3 * pi / 2).Edge());
        return w.Wire();
    };
    auto ellipse = [] {
        return BRepBuilderAPI_MakeWire(
                   BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 12, 8)).Edge())
            .Wire();
    };
    // The area of a polygon of n corners on a circle of radius 40.
    auto polygon = [pi](int n) { return n / 2.0 * 40 * 40 * std::sin(2 * pi / n); };
    // The difference of a square of 20 and a hole of Ø10 in its middle:
    // one piece with a hole.
    const double ring = 400 - 25 * pi, ring_thickness = 2 * ring * h / (2 * ring + (80 + 10 * pi) * h);
    struct Case {
        const char* what;
        std::vector<TopoDS_Wire> a, b;
        bool from_outlines;
        // The hand's figures where they are whole (-1: the kernel's only).
        double common = -1, total = -1, thickness = -1;
    };
    const Case cases[] = {
        {"a polygon of 120 corners on its round hole",
         {parts::hole(0, 0, 40, 120)},
         {parts::hole(0, 0, 40)},
         true,
         polygon(120) * h,
         (pi * 1600 - polygon(120)) * h,
         0.0},
        {"a polygon of 100 corners 1 mm off its round hole",
         {parts::hole(0, 0, 10, 100)},
         {parts::hole(1, 0, 10)},
         true},
        {"a square across a round hole", {parts::square(-10, -10, 20, 20)}, {parts::hole(0, 0, 12)}, true},
        {"a round hole within a square",
         {parts::square(-10, -10, 20, 20)},
         {parts::hole(0, 0, 5)},
         true,
         25 * pi * h,
         ring * h,
         ring_thickness},
        {"two squares across each other",
         {parts::square(0, 0, 20, 20)},
         {parts::square(3, 4, 20, 20)},
         true,
         17 * 16 * h,
         2 * (400 - 17 * 16) * h,
         -1},
        {"two squares across each other, one outline turning the other way",
         {parts::square(0, 0, 20, 20)},
         {reversed(parts::square(3, 4, 20, 20))},
         true,
         17 * 16 * h,
         2 * (400 - 17 * 16) * h,
         -1},
        {"a slot across a square", {slot(0, 30, 0, 5)}, {parts::square(-2, -8, 20, 12)}, true},
        {"two openings across one", {parts::hole(0, 0, 6), parts::hole(14, 0, 6)}, {slot(0, 14, 2, 5)}, true},
        {"an opening beside another",
         {parts::hole(0, 0, 10)},
         {parts::square(8, 8, 6, 6)},
         true,
         0.0,
         (100 * pi + 36) * h,
         -1},
        {"the same square", {parts::square(0, 0, 20, 20)}, {parts::square(0, 0, 20, 20)}, false, 400 * h, 0.0, 0.0},
        {"a round hole touching another inside", {parts::hole(0, 0, 10)}, {parts::hole(1, 0, 9)}, false},
        {"an ellipse", {ellipse()}, {parts::hole(0, 0, 10)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<TopoDS_Shape> a, b;
        for (const TopoDS_Wire& w : k.a) a.push_back(face(w));
        for (const TopoDS_Wire& w : k.b) b.push_back(face(w));
        const std::optional<FlatComparison> kernel = flat_by_kernel(a, b, h);
        ASSERT_TRUE(kernel);
        const long before = intersections_made();
        const std::optional<FlatComparison> outlines =
            flat_by_outlines(a, b, gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), h);
        EXPECT_EQ(intersections_made(), before);
        ASSERT_EQ(outlines.has_value(), k.from_outlines);
        for (const FlatComparison* c : {&*kernel, outlines ? &*outlines : nullptr}) {
            if (!c) continue;
            if (k.common >= 0) EXPECT_NEAR(c->common, k.common, 1e-6);
            if (k.total >= 0) EXPECT_NEAR(c->sliver.total, k.total, 1e-6);
            if (k.thickness >= 0) EXPECT_NEAR(c->sliver.thickness, k.thickness, 1e-9);
        }
        if (!outlines) continue;
        EXPECT_NEAR(outlines->common, kernel->common, 1e-6);
        EXPECT_NEAR(outlines->sliver.total, kernel->sliver.total, 1e-6);
        EXPECT_NEAR(outlines->sliver.thickness, kernel->sliver.thickness, 1e-9);
        EXPECT_NEAR(outlines->sliver.volume, kernel->sliver.volume, 1e-6);
    }
    // Eleven openings drawn as polygons of 400 corners on the rebuild's
    // round holes: compared in parts by one boolean, the outer outlines'.
    std::vector<TopoDS_Wire> drawn, round;
    for (int k = 0; k < 11; ++k) {
        drawn.push_back(parts::hole(100 + 170 * k, 500, 40, 400));
        round.push_back(parts::hole(100 + 170 * k, 500, 40));
    }
    const long before = intersections_made();
    const std::optional<PartsComparison> p =
        compare_in_parts(parts::plate(2000, 1000, drawn), parts::plate(2000, 1000, round));
    ASSERT_TRUE(p);
    EXPECT_EQ(intersections_made() - before, 1);
    EXPECT_EQ(p->parts, 12);
    EXPECT_NEAR(p->v_common, (2000.0 * 1000 - 11 * pi * 1600) * h, 1e-3);
    EXPECT_NEAR(p->sliver.total, 11 * (pi * 1600 - polygon(400)) * h, 1e-6);
    EXPECT_EQ(p->sliver.thickness, 0.0);
}

// Two readings build one solid only where every figure of their records
// is equal: the texts that name the part and its warnings aside.
TEST(RoundTrip, OneSolidServesReadingsEqualInEveryFigure) {
    using nc1::interpreter::SolidSpec;
    const SolidSpec read = spec_of_text(plate_text({through(100, 50, 22)}), QStringLiteral("P1"), false).spec;
    ASSERT_EQ(read.holes.size(), 1u);
    ASSERT_FALSE(read.faces.begin()->second.ak.empty());
    struct Case {
        const char* what;
        std::function<void(SolidSpec&)> edit;
        bool same;
    };
    const Case cases[] = {
        {"as read", [](SolidSpec&) {}, true},
        {"another name, piece, grade and designation",
         [](SolidSpec& s) {
             s.name = "X";
             s.piece = "P9";
             s.grade = "S355";
             s.profile = "PL99";
         },
         true},
        {"a warning more", [](SolidSpec& s) { s.warnings << "WARN: x"; }, true},
        {"1 mm longer", [](SolidSpec& s) { s.L += 1; }, false},
        {"a hole of 21", [](SolidSpec& s) { s.holes[0].d = 21; }, false},
        {"a hole moved by 0.01", [](SolidSpec& s) { s.holes[0].x += 0.01; }, false},
        {"a hole fewer", [](SolidSpec& s) { s.holes.clear(); }, false},
        {"a contour point moved", [](SolidSpec& s) { s.faces.begin()->second.ak[1].y += 0.5; }, false},
        {"a contour point's role", [](SolidSpec& s) { s.faces.begin()->second.ak[1].role = 'x'; }, false},
        {"toe radius", [](SolidSpec& s) { s.r2 = 3; }, false},
        {"ends from the header", [](SolidSpec& s) { s.header_ends = !s.header_ends; }, false},
        {"relief", [](SolidSpec& s) { s.has_relief = !s.has_relief; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolidSpec other = read;
        c.edit(other);
        EXPECT_EQ(same_build(read, other), c.same);
        EXPECT_EQ(same_build(other, read), c.same);
    }
    // A figure that is not a number is no agreement, even with itself.
    SolidSpec unread = read;
    unread.tf = std::nan("");
    EXPECT_FALSE(same_build(unread, unread));
}

// A tube's bore is a hole of the comparison: its diameter is the stated
// section less its walls, held as stated. It enters and leaves the
// material at the tube's ends, whose shape the end and boundary tests
// hold: two tubes of one bore whose far ends are cut otherwise (a mitre at
// 30 against one at 31 degrees, a saddle for a tube of R 60 against one of
// R 61) differ at their ends, not by a hole of one the other lacks (the
// bore's end lies 0.5 to 2 mm further along in one of them); a wall 0.01
// thinner is another bore.
TEST(RoundTrip, ATubesBoreIsHeldByItsDiameterItsEndsByTheEnds) {
    const auto mitred = [](double wall, double deg) {
        const double a = deg * std::numbers::pi / 180;
        return shapes::solid(shapes::cut(shapes::xtube(24.15, 24.15 - wall, 600),
                                         shapes::beyond(gp_Pnt(560, 0, 0), gp_Dir(std::cos(a), 0, std::sin(a)))));
    };
    const auto saddle = [](double R2) {
        return shapes::solid(
            shapes::cut(shapes::xtube(24.15, 20.15, 600),
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(600, -100, 0), gp_Dir(0, 1, 0)), R2, 200).Shape()));
    };
    struct Case {
        const char* what;
        TopoDS_Shape a, b;
        bool same;
        double bore = 0.0;  // the diameter of the bore named, where one is
    };
    const Case cases[] = {
        {"one tube", mitred(4, 30), mitred(4, 30), true},
        {"mitred at 30 and at 31 degrees", mitred(4, 30), mitred(4, 31), false},
        {"saddles for R 60 and R 61", saddle(60), saddle(61), false},
        {"a wall of 4 and one of 3.99", mitred(4, 30), mitred(3.99, 30), false, 40.32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        same::Measured a(c.a), b(c.b);
        const same::Finding f = same::compare(a, b, same::Mat4::Identity(), same::Tolerance{});
        EXPECT_EQ(f.same(), c.same);
        EXPECT_EQ(f.kind == same::Finding::Kind::Hole, c.bore > 0) << "hole Ø" << f.d << ", largest " << f.largest;
        if (c.bore > 0) EXPECT_NEAR(f.d, c.bore, 1e-6);
    }
}

// The work of the comparison grows with the openings, not with their
// square: four times the openings within six times the processor time.
TEST(RoundTrip, ThePartsOfAPlateGrowWithItsOpenings) {
    auto cpu = [](int n) {
        const TopoDS_Shape a = parts::plate(10.0 * n + 20, 10.0 * n + 20, parts::grid(n, n));
        const TopoDS_Shape b = parts::plate(10.0 * n + 20, 10.0 * n + 20, parts::grid(n, n));
        const testsupport::CpuTimer t;
        const VolumeComparison c = compare(a, b);
        EXPECT_TRUE(c.slivers);  // compared in parts
        EXPECT_NEAR(*c.v_common, c.v_in, 1e-6 * c.v_in);
        return t.seconds();
    };
    cpu(6);  // the kernel's first use
    // The best of three runs each: the kernel's threads share a busy machine.
    const double small = std::min({cpu(10), cpu(10), cpu(10)});
    const double big = std::min({cpu(20), cpu(20), cpu(20)});
    EXPECT_LT(big, 6 * small) << small << " s for 100 openings, " << big << " s for 400";
}

}  // namespace check_test
