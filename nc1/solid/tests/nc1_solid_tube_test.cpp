// The round tube solid: removal pieces, wrapped tools and the exact tube,
// checked against analytic volumes and the independent volume integration.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "nc1/bend.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace nc1_solid_tube_test {

using namespace nc1::solid;

using nc1::interpreter::pt;
using nc1::interpreter::Pts;

namespace {

std::string nc1_solid_tube_build_error(const std::function<void()>& f) {
    try {
        f();
    } catch (const BuildError& e) {
        return e.what();
    }
    return "no error";
}

// A straight tube of outer diameter D, wall t, length L with header end
// angles (ws, we, fs, fe).
nc1::interpreter::SolidSpec tube(double D, double t, double L, std::array<double, 4> a = {0, 0, 0, 0},
                         std::optional<double> cross_end = std::nullopt) {
    nc1::interpreter::SolidSpec s = solid_fixture::section("RO", L, D, D, t, t);
    nc1::interpreter::TubeSpec T;
    T.R = D / 2;
    T.t = t;
    T.P = std::numbers::pi * D;
    T.L = L;
    T.plane_start = nc1::tube::make_plane("start", a[0], a[2], T.R, L);
    T.plane_end = nc1::tube::make_plane("end", a[1], a[3], T.R, L, cross_end);
    T.xrange = {0, L};
    T.mode = "plain";
    T.solid = 2 * t >= D;
    s.tube = T;
    return s;
}

Built build(nc1::interpreter::SolidSpec& s) {
    SolidBuilder b(s);
    return b._build_tube();
}

double ring(double R, double t) { return std::numbers::pi * (R * R - (R - t) * (R - t)); }

// The tube volume by a polar midpoint rule: the material along x between
// lo(Y, Z) and hi(Y, Z) over the annulus.
double polar_volume(double R, double t, const std::function<std::pair<double, double>(double, double)>& ends) {
    double v = 0;
    const int nr = 200, nth = 4000;
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nth; ++j) {
            const double r = R - t * (i + 0.5) / nr, th = 2 * std::numbers::pi * (j + 0.5) / nth;
            const auto [lo, hi] = ends(r * std::cos(th), -r * std::sin(th));
            if (hi > lo) v += (hi - lo) * r * (t / nr) * (2 * std::numbers::pi / nth);
        }
    return v;
}

void expect_checked(const Built& b, double want, double rel, const char* what) {
    ASSERT_TRUE(b.info.tube_check) << what;
    const auto [exp, act] = *b.info.tube_check;
    EXPECT_NEAR(act, volume(b.shape), 1e-9 * std::abs(act)) << what;
    EXPECT_NEAR(act, want, rel * want) << what;
    EXPECT_NEAR(act, exp, 1e-3 * exp) << what;
    EXPECT_EQ(solids_of(b.shape).size(), 1u) << what;
    EXPECT_TRUE(is_valid(b.shape)) << what;
}

nc1::interpreter::TubeContour ik_contour(const Pts& pts, double t) {
    return nc1::tube::to_contour(nc1::tube::ik_poly(pts, t).first);
}

// ---------------------------------------------------------------------------
// Pieces

TEST(TubePieces, BandsNotchesAndInnerContours) {
    const std::vector<TopoDS_Face> b = _bands(100, -5, 105);
    ASSERT_EQ(b.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Bnd_Box bx;
        BRepBndLib::AddOptimal(b[i], bx, false, false);
        double x0, y0, z0, x1, y1, z1;
        bx.Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x0, -5, 1e-7);
        EXPECT_NEAR(x1, 105, 1e-7);
        EXPECT_NEAR(y0, i == 0 ? -1 : 49, 1e-7);
        EXPECT_NEAR(y1, i == 0 ? 51 : 101, 1e-7);
    }

    // An outer contour beyond both band ends but for one notch at the start.
    nc1::interpreter::TubeSpec T;
    T.R = 100 / (2 * std::numbers::pi);
    T.t = 2;
    T.P = 100;
    // One period from s0 to s0 + 100; the notch x < 20 over its top 20.
    const auto ak_with_notch = [](double s0) {
        return nc1::tube::to_contour({nc1::tube::vtx(-50, s0), nc1::tube::vtx(200, s0), nc1::tube::vtx(200, s0 + 100),
                                     nc1::tube::vtx(20, s0 + 100), nc1::tube::vtx(20, s0 + 80),
                                     nc1::tube::vtx(-50, s0 + 80)});
    };
    // Notch 10 .. 30 (inside the first half band): one piece.
    T.ak = ak_with_notch(-70);
    std::vector<nc1::tube::Poly> p = _ak_pieces(T, -5, 105);
    ASSERT_EQ(p.size(), 1u);
    // Its edges on the contour carry indices, its band edge none.
    int sourced = 0, band = 0;
    for (const nc1::tube::Vertex& v : p[0]) (v.src ? sourced : band) += 1;
    EXPECT_EQ(sourced, 3);
    EXPECT_EQ(band, 1);
    // Notch 40 .. 60 (across s = P/2): one piece in each half band.
    T.ak = ak_with_notch(-40);
    p = _ak_pieces(T, -5, 105);
    ASSERT_EQ(p.size(), 2u);
    // Notch across the seam, 90 .. 110: one piece in each half band too.
    T.ak = ak_with_notch(10);
    p = _ak_pieces(T, -5, 105);
    ASSERT_EQ(p.size(), 2u);
    double lo = 1e9, hi = -1e9;
    for (const nc1::tube::Vertex& v : p[0]) lo = std::min(lo, v.s), hi = std::max(hi, v.s);
    EXPECT_NEAR(lo, -1, 1e-7);
    EXPECT_NEAR(hi, 10, 1e-7);
    // An outer contour covering the whole band gives none.
    T.ak = nc1::tube::to_contour({nc1::tube::vtx(-50, 0), nc1::tube::vtx(200, 0), nc1::tube::vtx(200, 100),
                                 nc1::tube::vtx(-50, 100)});
    EXPECT_TRUE(_ak_pieces(T, -5, 105).empty());

    // An inner contour inside one half band: one piece, all edges sourced.
    nc1::tube::Poly ik{nc1::tube::vtx(10, 10), nc1::tube::vtx(30, 10), nc1::tube::vtx(30, 20), nc1::tube::vtx(10, 20)};
    p = _ik_pieces(ik, T);
    ASSERT_EQ(p.size(), 1u);
    for (const nc1::tube::Vertex& v : p[0]) EXPECT_TRUE(v.src);
    // Straddling P/2: two pieces, each with one band edge.
    ik = {nc1::tube::vtx(10, 40), nc1::tube::vtx(30, 40), nc1::tube::vtx(30, 60), nc1::tube::vtx(10, 60)};
    p = _ik_pieces(ik, T);
    ASSERT_EQ(p.size(), 2u);
    for (const nc1::tube::Poly& q : p) {
        int none = 0;
        for (const nc1::tube::Vertex& v : q) none += !v.src;
        EXPECT_EQ(none, 1);
    }
    // A slot along x whose round ends bulge 5 beyond its extreme vertices:
    // the pieces reach them.
    ik = {nc1::tube::vtx(10, 20), nc1::tube::vtx(30, 20, 5), nc1::tube::vtx(30, 30), nc1::tube::vtx(10, 30, 5)};
    p = _ik_pieces(ik, T);
    ASSERT_EQ(p.size(), 1u);
    double area = 0;
    for (const TopoDS_Face& f : _faces_of(_face_xs(_nominal(p[0])))) area += _area2d(f);
    EXPECT_NEAR(area, 200 + std::numbers::pi * 25, 1e-6);
}

// ---------------------------------------------------------------------------
// Tools

TEST(TubeTools, RadialToolsAndDroppedOffsets) {
    nc1::interpreter::TubeSpec T = *tube(100, 5, 1000).tube;
    const double R = T.R, t = T.t;
    // A piece without offsets: the ring of radii R + 1 .. R - t - 1 over its area.
    const nc1::tube::Poly win{nc1::tube::vtx(100, 50), nc1::tube::vtx(200, 50), nc1::tube::vtx(200, 80),
                             nc1::tube::vtx(100, 80)};
    const TopoDS_Solid tool = _tube_tool(win, T);
    const double band = ((R + 1) * (R + 1) - (R - t - 1) * (R - t - 1)) / (2 * R);
    EXPECT_NEAR(volume(tool), 3000 * band, 1e-9 * 3000 * band);
    EXPECT_TRUE(is_valid(tool));

    QStringList notes;
    TubeTools none = _tube_tools(T, -7, 1007, notes);
    EXPECT_TRUE(none.tools.empty());
    EXPECT_FALSE(none.T_used.ak);
    EXPECT_TRUE(notes.isEmpty());

    // A narrow slot with a 45 degree and a 10 degree side: its tool turns
    // inside out with the offsets and is built radially after one drop.
    const Pts slot{pt(100, 50, 0, 45), pt(300, 50), pt(300, 52, 0, 10), pt(100, 52)};
    T.iks = {ik_contour(slot, t)};
    const nc1::interpreter::TubeSpec T0 = T;
    EXPECT_EQ(nc1_solid_tube_build_error([&] { _tube_tool(nc1::tube::from_contour(T.iks[0]), T); }),
              "tube tool: the bevel offsets turn the piece inside out");
    TubeTools tt = _tube_tools(T, -7, 1007, notes);
    ASSERT_EQ(tt.tools.size(), 1u);
    EXPECT_EQ(notes, QStringList{"APPROX: bevel offsets of 2 unrolled contour edge(s) could not be applied (the bevel "
                                 "planes do not fit the piece they bound); those edges are cut radially"});
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(tt.T_used.iks[0][i].o_out, 0.0);
        EXPECT_FALSE(tt.T_used.iks[0][i].exact_plane);
    }
    EXPECT_NE(T.iks[0][0].o_out, 0.0);  // the caller's record is untouched
    EXPECT_EQ(T.iks, T0.iks);
    EXPECT_NEAR(volume(tt.tools[0]), 400 * band, 1e-9 * 400 * band);

    // No room for the inner tool surface.
    nc1::interpreter::TubeSpec thick = *tube(10, 4.2, 100).tube;
    thick.iks = {ik_contour(Pts{pt(10, 5), pt(20, 5), pt(20, 10), pt(10, 10)}, thick.t)};
    EXPECT_EQ(nc1_solid_tube_build_error([&] { _tube_tools(thick, -7, 107, notes); }),
              "tube tool: the bore radius 0.8 mm leaves no room for the inner tool surface");
}

// ---------------------------------------------------------------------------
// The exact tube

TEST(TubeSolid, EndPlanes) {
    const double D = 100, t = 5, L = 1000, R = D / 2;
    // Square ends.
    nc1::interpreter::SolidSpec s = tube(D, t, L);
    Built b = build(s);
    expect_checked(b, ring(R, t) * L, 1e-9, "plain");
    EXPECT_EQ(b.info.cutters, 0);
    EXPECT_EQ(b.info.slivers_dropped, 0);
    EXPECT_TRUE(b.info.notes.isEmpty());
    Bnd_Box bx;
    BRepBndLib::AddOptimal(b.shape, bx, false, false);
    double x0, y0, z0, x1, y1, z1;
    bx.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, 0, 1e-6);
    EXPECT_NEAR(x1, L, 1e-6);
    EXPECT_NEAR(z0, 0, 1e-6);  // resting on z = 0
    EXPECT_NEAR(z1, D, 1e-6);

    // A 45 degree web cut at the start: the tip touches x = 0 at the top.
    s = tube(D, t, L, {45, 0, 0, 0});
    expect_checked(build(s), ring(R, t) * (L - R), 1e-9, "miter");
    // A flange cut at the end and a web cut at the start together.
    s = tube(D, t, L, {20, 0, 0, 15});
    const nc1::interpreter::TubeEndPlane ps = *s.tube->plane_start, pe = *s.tube->plane_end;
    expect_checked(build(s),
                   polar_volume(R, t,
                                [&](double Y, double Z) {
                                    return std::pair{nc1::tube::plane_x(ps, Y, Z), nc1::tube::plane_x(pe, Y, Z)};
                                }),
                   1e-5, "both ends");
    // A clipped end: the oblique plane and the square end of the stock.
    s = tube(D, t, L, {0, 45, 0, 0}, 10.0);
    ASSERT_TRUE(s.tube->plane_end->clip);
    const nc1::interpreter::TubeEndPlane pc = *s.tube->plane_end;
    expect_checked(build(s),
                   polar_volume(R, t,
                                [&](double Y, double Z) {
                                    return std::pair{0.0, std::min(L, nc1::tube::plane_x(pc, Y, Z))};
                                }),
                   1e-5, "clipped");
    // A solid bar.
    s = tube(40, 20, 500, {30, 0, 0, 0});
    expect_checked(build(s), std::numbers::pi * 400 * (500 - 20 * std::tan(std::numbers::pi / 6)), 1e-9, "bar");
    // Bends go to the bent-tube builder, which refuses a centre line
    // without pieces.
    s = tube(D, t, L);
    s.tube->bends = std::make_shared<nc1::BendPath>();
    EXPECT_EQ(nc1_solid_tube_build_error([&] { build(s); }), "bent tube: empty centre line");
}

TEST(TubeSolid, ContoursAndHoles) {
    const double D = 100, t = 5, L = 1000, R = D / 2;
    const double plain = ring(R, t) * L, factor = (R * R - (R - t) * (R - t)) / (2 * R);
    // A radial window.
    nc1::interpreter::SolidSpec s = tube(D, t, L);
    s.tube->iks = {ik_contour(Pts{pt(100, 50), pt(200, 50), pt(200, 80), pt(100, 80)}, t)};
    Built b = build(s);
    expect_checked(b, plain - 3000 * factor, 1e-9, "window");
    EXPECT_EQ(b.info.cutters, 1);

    // A slot with 30 degree bevels (the slot rule): the tool follows the
    // bevel planes, and the solid agrees with the integration.
    s = tube(D, t, L);
    s.tube->iks = {ik_contour(Pts{pt(400, 60, 0, 30), pt(600, 60, 0, 30), pt(600, 80, 0, 30), pt(400, 80, 0, 30)}, t)};
    b = build(s);
    ASSERT_TRUE(b.info.tube_check);
    EXPECT_NEAR(b.info.tube_check->second, b.info.tube_check->first, 1e-3 * b.info.tube_check->first);
    EXPECT_EQ(solids_of(b.shape).size(), 1u);
    EXPECT_TRUE(b.info.notes.isEmpty());

    // An unrolled outer contour with an end notch across the seam, as the
    // contour preparation leaves it (the square ends cut by the planes).
    const double P = std::numbers::pi * D;
    const Pts ak{pt(0, 10), pt(L, 10), pt(L, P + 10), pt(50, P + 10), pt(50, P - 10), pt(0, P - 10)};
    const nc1::tube::Prepared pr = nc1::tube::prepare_unrolled(ak, R, t, L, {0, 0, 0, 0}, P);
    s = tube(D, t, L);
    s.tube->ak = nc1::tube::to_contour(pr.poly);
    s.tube->plane_start = pr.planes.start;
    s.tube->plane_end = pr.planes.end;
    s.tube->mode = "unrolled";
    b = build(s);
    expect_checked(b, plain - 50 * 20 * factor, 1e-9, "notch across the seam");
    EXPECT_EQ(b.info.cutters, 2);  // the notch is cut in both half bands

    // Holes: through the top wall, and one beyond the tube that misses.
    s = tube(D, t, L);
    nc1::interpreter::SpecHole h;
    h.f = "o";
    h.x = 500;
    h.y = 50;
    h.d = 20;
    h.kind = "through";
    h.tube = nc1::interpreter::TubeCutter{{0.0, 1.0}, {1.0, 0.0}, 0.0, 10.0, 0.0, R + 1};
    nc1::interpreter::SpecHole miss = h;
    miss.x = 2000;
    s.holes = {h, miss};
    b = build(s);
    EXPECT_EQ(b.info.cutters, 2);
    EXPECT_EQ(b.info.missed_cutters, QStringList{"BO o x=2000 y=50 d=20"});
    double removed = 0;
    for (int i = 0; i < 20000; ++i) {
        const double w = -10 + 20 * (i + 0.5) / 20000;
        removed += 2 * std::sqrt(100 - w * w) * (std::sqrt(R * R - w * w) - std::sqrt((R - t) * (R - t) - w * w)) * 0.001;
    }
    expect_checked(b, plain - removed, 1e-6, "hole");
    EXPECT_EQ(tube_hole_label(h), "BO o x=500 y=50 d=20");
}

TEST(TubeSolid, NotesAndRefusals) {
    const double D = 100, t = 5, L = 1000, R = D / 2;
    const double plain = ring(R, t) * L, factor = (R * R - (R - t) * (R - t)) / (2 * R);
    // The narrow slot whose bevel offsets do not fit: cut radially, noted, and
    // the note states how much the offsets would change the volume.
    nc1::interpreter::SolidSpec s = tube(D, t, L);
    s.tube->iks = {ik_contour(Pts{pt(100, 50, 0, 45), pt(300, 50), pt(300, 52, 0, 10), pt(100, 52)}, t)};
    Built b = build(s);
    expect_checked(b, plain - 400 * factor, 1e-9, "dropped offsets");
    ASSERT_EQ(b.info.notes.size(), 1);
    const QString& n = b.info.notes[0];
    EXPECT_TRUE(n.startsWith("NOTE: bevel offsets of 2 unrolled contour edge(s) could not be applied") ||
                n.startsWith("APPROX: bevel offsets of 2 unrolled contour edge(s) could not be applied"))
        << n.toStdString();
    EXPECT_TRUE(n.contains("differs from the built tube by ")) << n.toStdString();
    const double exp0 = nc1::tube::expected_volume(*s.tube, s.holes);
    const double pct = (b.info.tube_check->first - exp0) / b.info.tube_check->first * 100.0;
    if (std::abs(pct) <= BEVEL_NOTE_PCT)
        EXPECT_TRUE(n.endsWith(" % (under 0.25 %)")) << n.toStdString();
    else
        EXPECT_TRUE(n.endsWith(" %") && n.startsWith("APPROX")) << n.toStdString();

    // An inner contour with a repeated point: the integration refuses it.
    s = tube(D, t, L);
    s.tube->iks = {ik_contour(Pts{pt(100, 50), pt(200, 50), pt(200, 50), pt(200, 80), pt(100, 80)}, t)};
    EXPECT_EQ(nc1_solid_tube_build_error([&] { build(s); }), "tube volume check: zero-length edge in the unrolled contour");
    // No tube record.
    s = tube(D, t, L);
    s.tube.reset();
    EXPECT_EQ(nc1_solid_tube_build_error([&] { build(s); }), "round tube: no tube record in the SolidSpec");
}

}  // namespace

}  // namespace nc1_solid_tube_test
