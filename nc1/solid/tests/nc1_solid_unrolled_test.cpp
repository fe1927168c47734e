// Outline helpers of the developed plane: faces and their edges, end-plane
// boxes, piece boundaries and edge provenance, cylinder parameter curves,
// outline clean-up, the self-crossing test and chain pairing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>

#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1_solid_unrolled_test {

using namespace nc1::solid;

namespace {

Edge2D L(double x0, double y0, double x1, double y1) { return Edge2D{'L', {x0, y0}, {x1, y1}, std::nullopt}; }
Edge2D A(double x0, double y0, double x1, double y1, Circle2D c) { return Edge2D{'A', {x0, y0}, {x1, y1}, c}; }
std::vector<Edge2D> rect_edges(double x0, double y0, double x1, double y1) {
    return {L(x0, y0, x1, y0), L(x1, y0, x1, y1), L(x1, y1, x0, y1), L(x0, y1, x0, y0)};
}

std::string nc1_solid_unrolled_build_error(const std::function<void()>& f) {
    try {
        f();
    } catch (const BuildError& e) {
        return e.what();
    }
    return "no error";
}

Bnd_Box nc1_solid_unrolled_bbox(const TopoDS_Shape& s) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    return b;
}

void expect_near(const XY& p, double x, double y, const char* what, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol) << what;
    EXPECT_NEAR(p.y, y, tol) << what;
}

// ---------------------------------------------------------------------------
// Faces and their edges

TEST(UnrolledFaces, FaceAndEdgesRoundTrip) {
    // A shifted rectangle reads back with the shift.
    const TopoDS_Face f = _face_xs(rect_edges(0, 0, 50, 100), -300);
    double ylo = 1e9, yhi = -1e9;
    for (const Edge2D& e : _piece_edges(f)) {
        ylo = std::min({ylo, e.start.y, e.end.y});
        yhi = std::max({yhi, e.start.y, e.end.y});
    }
    EXPECT_NEAR(ylo, -300, 1e-9);
    EXPECT_NEAR(yhi, -200, 1e-9);
    EXPECT_NEAR(_area2d(f), 5000, 1e-6);

    // An outline with a half circle and a degenerate edge: the arc keeps
    // centre, radius and sense; the short edge is left out.
    const std::vector<Edge2D> ol{L(0, 0, 10, 0), A(10, 0, 10, 10, {10, 5, 5, true}), L(10, 10, 10, 10 + 1e-10),
                                 L(10, 10, 0, 10), L(0, 10, 0, 0)};
    const TopoDS_Face g = _face_xs(ol);
    // The half circle bulges to x = 15: area 100 + half disc.
    EXPECT_NEAR(_area2d(g), 100 + std::numbers::pi * 25 / 2, 1e-6);
    const std::vector<Edge2D> back = _piece_edges(g);
    ASSERT_EQ(back.size(), 4u);
    int arcs = 0;
    for (size_t i = 0; i < back.size(); ++i) {
        const Edge2D& e = back[i];
        const Edge2D& next = back[(i + 1) % back.size()];
        expect_near(e.end, next.start.x, next.start.y, "closed chain", 1e-7);
        if (e.type != 'A') continue;
        ++arcs;
        ASSERT_TRUE(e.circle);
        EXPECT_NEAR(e.circle->cx, 10, 1e-9);
        EXPECT_NEAR(e.circle->cy, 5, 1e-9);
        EXPECT_NEAR(e.circle->R, 5, 1e-9);
        // The midpoint along the read-back arc is the far point of the disc.
        expect_near(_arc_mid(e.start, e.end, *e.circle), 15, 5, "arc midpoint", 1e-7);
    }
    EXPECT_EQ(arcs, 1);
    // An edge met reversed reads with its ends swapped and its sense flipped.
    const TopoDS_Edge ce = edge_arc(Vec3(10, 0, 0), Vec3(15, 5, 0), Vec3(10, 10, 0));
    const Edge2D fw = _edge_xs(ce), rv = _edge_xs(TopoDS::Edge(ce.Reversed()));
    EXPECT_TRUE(fw.circle->ccw);
    EXPECT_FALSE(rv.circle->ccw);
    expect_near(rv.start, 10, 10, "reversed start");
    // Nothing left to make a wire of; a curve that is neither a line nor a circle.
    EXPECT_EQ(nc1_solid_unrolled_build_error([] { _face_xs(std::vector<Edge2D>{L(0, 0, 0, 1e-10)}); }), "wire construction failed");
    EXPECT_EQ(nc1_solid_unrolled_build_error([&] {
                  const Handle(Geom_Surface) cyl =
                      new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0)), 5);
                  _edge_xs(_cyl_edge(L(0, 0, 10, 3), cyl, 5));
              }),
              "unexpected curve type in the unrolled tube contour");
}

TEST(UnrolledFaces, PieceBoundaries) {
    // A clockwise boundary comes back counter-clockwise.
    std::vector<Edge2D> cw{L(0, 0, 0, 10), L(0, 10, 20, 10), A(20, 10, 20, 0, {20, 5, 5, false}), L(20, 0, 0, 0)};
    const std::vector<Edge2D> e = _piece_edges(_face_xs(cw));
    std::vector<XY> pts;
    for (const Edge2D& x : e) pts.push_back(x.start);
    EXPECT_GT(poly_area(pts), 0);
    for (const Edge2D& x : e)
        if (x.type == 'A') expect_near(_arc_mid(x.start, x.end, *x.circle), 25, 5, "bulge kept", 1e-7);
    // A piece with an island is refused.
    const TopoDS_Shape holed = cut(_face_xs(rect_edges(0, 0, 100, 100)), _face_xs(rect_edges(40, 40, 60, 60)));
    const std::vector<TopoDS_Face> faces = _faces_of(holed);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(nc1_solid_unrolled_build_error([&] { _piece_edges(faces[0]); }), "removal piece of the unrolled tube has 2 boundaries");
}

TEST(UnrolledFaces, PlaneBoxes) {
    const double R = 50;
    struct Case {
        nc1::interpreter::TubeEndPlane pl;
        double big;
        std::optional<double> lat, depth;
        std::array<double, 6> box;  // x0, x1, y0, y1, z0, z1
    };
    const Case cases[] = {
        {nc1::tube::make_plane("start", 0, 0, R, 1000), 100, 10.0, 5.0, {-5, 0, -10, 10, R - 10, R + 10}},
        {nc1::tube::make_plane("end", 0, 0, R, 1000), 100, {}, {}, {1000, 1100, -100, 100, R - 100, R + 100}},
        {nc1::tube::make_plane("end", 0, 0, R, 1000), 100, 10.0, {}, {1000, 1100, -10, 10, R - 10, R + 10}},
        {nc1::tube::make_plane("end", 0, 0, R, 1000), 100, {}, 5.0, {1000, 1005, -100, 100, R - 100, R + 100}},
    };
    for (const Case& c : cases) {
        double b[6];
        nc1_solid_unrolled_bbox(plane_box(c.pl, R, c.big, c.lat, c.depth)).Get(b[0], b[2], b[4], b[1], b[3], b[5]);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[i], c.box[size_t(i)], 1e-6) << c.pl.kind.toStdString() << " " << i;
    }
    // A normal along z takes its side direction from y; the box still stands
    // on the plane.
    nc1::interpreter::TubeEndPlane up;
    up.kind = "end";
    up.tw = 1e12;
    up.x0 = 0;
    double b[6];
    nc1_solid_unrolled_bbox(plane_box(up, R, 10)).Get(b[0], b[2], b[4], b[1], b[3], b[5]);
    EXPECT_NEAR(b[5] - b[4], 10, 1e-3);
    EXPECT_NEAR(b[4], R, 1e-3);
    // A 45 degree start: the base face lies on the plane x = x0 - Z.
    const nc1::interpreter::TubeEndPlane p45 = nc1::tube::make_plane("start", 45, 0, R, 1000);
    const TopoDS_Shape bx = plane_box(p45, R, 200);
    EXPECT_NEAR(volume(bx), 400.0 * 400 * 200, 1e-3);
    for (TopExp_Explorer ex(bx, TopAbs_VERTEX); ex.More(); ex.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
        // On the plane or on the outer side of it.
        EXPECT_LE(p.X() - (p45.x0 - (p.Z() - R)), 1e-6);
    }
}

// ---------------------------------------------------------------------------
// Provenance

TEST(UnrolledProvenance, SourcesAndMatches) {
    nc1::tube::Poly c{nc1::tube::vtx(0, 0), nc1::tube::vtx(10, 0), nc1::tube::vtx(20, 0, 5), nc1::tube::vtx(20, 10),
                     nc1::tube::vtx(0, 10)};
    c[1].o_out = 0.5;
    c[1].exact = true;
    const std::vector<SourceEdge> src = _sources(c, 100);
    ASSERT_EQ(src.size(), 15u);
    EXPECT_EQ(src[0].start.y, -100.0);
    EXPECT_EQ(src[6].o_out, 0.5);
    EXPECT_EQ(src[6].index, 1);
    EXPECT_EQ(src[11].start.y, 100.0);
    EXPECT_EQ(src[2].type, 'A');
    EXPECT_NEAR(src[12].circle->cy, 105.0, 1e-12);
    EXPECT_TRUE(_sources({}, 100).empty());

    const SourceEdge& s0 = src[5];  // (0, 0) -> (10, 0)
    const SourceEdge& s1 = src[6];  // (10, 0) -> (20, 0)
    struct Line {
        const char* name;
        Edge2D e;
        bool on0, on1;
    };
    const Line lines[] = {
        {"part of it, against it", L(8, 0, 2, 0), true, false},
        {"beyond its end", L(2, 0, 10 + 2e-5, 0), false, false},
        {"exactly tol off", L(2, 1e-5, 8, -1e-5), true, false},
        {"extent exactly tol", L(-1e-5, 0, 10 + 1e-5, 0), true, false},
        {"across both", L(5, 0, 15, 0), false, false},
        {"at the shared vertex", L(10 - 5e-6, 0, 10 + 5e-6, 0), true, true},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(_on_source(l.e, s0), l.on0) << l.name;
        EXPECT_EQ(_on_source(l.e, s1), l.on1) << l.name;
    }
    // Arcs: by circle and midpoint, not by end points or sense.
    const SourceEdge& arc = src[7];  // (20, 0) -> (20, 10), circle (20, 5), 5, ccw: bulges to x = 25
    ASSERT_EQ(arc.type, 'A');
    const Circle2D k = *arc.circle;
    Circle2D kr = k;
    kr.ccw = !kr.ccw;
    EXPECT_TRUE(_on_source(A(20, 0, 25, 5, k), arc));
    EXPECT_TRUE(_on_source(A(25, 5, 20, 0, kr), arc));  // opposite direction flag
    EXPECT_TRUE(_on_source(A(20 + 5 * std::sin(-0.1), 5 - 5 * std::cos(-0.1), 25, 5, k), arc));  // reaches beyond
    EXPECT_FALSE(_on_source(A(20, 10, 15, 5, k), arc));  // the other half of the circle
    EXPECT_FALSE(_on_source(L(20, 0, 20, 10), arc));
    EXPECT_FALSE(_on_source(A(20, 0, 25, 5, {20, 5 + 2e-5, 5, true}), arc));
    // A source arc whose ends coincide has no sweep.
    SourceEdge z = arc;
    z.end = z.start;
    EXPECT_FALSE(_on_source(A(20, 0, 25, 5, k), z));
}

// ---------------------------------------------------------------------------
// Parameter curves

TEST(UnrolledCurves, ImagesOnCoaxialCylinders) {
    const double R = 50;
    const auto surf = [&](double r) -> Handle(Geom_Surface) {
        return new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, R), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0)), r);
    };
    const auto at = [&](double x, double s, double r) {
        return gp_Pnt(x, r * std::cos(s / R), R - r * std::sin(s / R));
    };
    const Edge2D arc = A(100, 20, 100, 40, {100, 30, 10, true});
    const XY mid = _arc_mid(arc.start, arc.end, *arc.circle);
    for (double r : {R + 1, R - 6.0}) {
        const TopoDS_Edge e = _cyl_edge(arc, surf(r), R);
        double f0, f1;
        const Handle(Geom_Curve) c3 = BRep_Tool::Curve(e, f0, f1);
        ASSERT_FALSE(c3.IsNull());
        EXPECT_LT(c3->Value(f0).Distance(at(100, 20, r)), 1e-6) << r;
        EXPECT_LT(c3->Value(f1).Distance(at(100, 40, r)), 1e-6) << r;
        // Through the image of the arc's midpoint.
        const gp_Pnt m = at(mid.x, mid.y, r);
        double best = 1e9;
        for (int i = 0; i <= 2000; ++i) best = std::min(best, c3->Value(f0 + (f1 - f0) * i / 2000).Distance(m));
        EXPECT_LT(best, 1e-3) << r;
    }
    // The same parameter curve on every radius; a straight edge is a segment
    // and its reverse runs back.
    const Handle(Geom2d_Curve) p = _pcurve(arc, R);
    EXPECT_LT(p->Value(p->FirstParameter()).Distance(gp_Pnt2d(-20 / R, 100)), 1e-12);
    EXPECT_LT(p->Value(p->LastParameter()).Distance(gp_Pnt2d(-40 / R, 100)), 1e-12);
    const Handle(Geom2d_Curve) q = _pcurve(L(0, 10, 50, 10), R), qr = _pcurve(L(50, 10, 0, 10), R);
    EXPECT_LT(q->Value(q->FirstParameter()).Distance(qr->Value(qr->LastParameter())), 1e-12);
    EXPECT_NEAR(q->Value(q->LastParameter()).X(), -10 / R, 1e-15);  // constant u
}

// ---------------------------------------------------------------------------
// Clean-up, crossings, chains

TEST(UnrolledOutlines, MergeLinesAndSelfIntersection) {
    EXPECT_TRUE(_merge_lines({}).empty());
    // The sliver on the bottom is dropped and the two halves merge.
    const std::vector<Edge2D> sq{L(0, 0, 5, 0), L(5, 0, 5, 0.00005), L(5, 0.00005, 10, 0), L(10, 0, 10, 10),
                                 L(10, 10, 0, 10), L(0, 10, 0, 0)};
    std::vector<Edge2D> m = _merge_lines(sq);
    ASSERT_EQ(m.size(), 4u);
    expect_near(m[0].start, 0, 0, "merged start");
    expect_near(m[0].end, 10, 0, "merged end");
    // A run across the end of the list: the merged edge stays last.
    m = _merge_lines(std::vector<Edge2D>{L(0, 0.5, 0, 0), L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10),
                                         L(0, 10, 0, 1), L(0, 1, 0, 0.5)});
    ASSERT_EQ(m.size(), 4u);
    expect_near(m.back().start, 0, 10, "last start");
    expect_near(m.back().end, 0, 0, "last end");
    expect_near(m.front().start, 0, 0, "first start");
    // Chord exactly tol is dropped, 0.00011 stays; 0.01 degrees does not merge,
    // 0.005 does; a spike and an arc never merge.
    EXPECT_EQ(_merge_lines(std::vector<Edge2D>{L(0, 0, 0.0001, 0), L(0.0001, 0, 5, 5), L(5, 5, 0, 0)}).size(), 2u);
    EXPECT_EQ(_merge_lines(std::vector<Edge2D>{L(0, 0, 0.00011, 0), L(0.00011, 0, 5, 5), L(5, 5, 0, 0)}).size(), 3u);
    for (const double degs : {0.01, 0.005}) {
        const double a = degs * std::numbers::pi / 180;
        const std::vector<Edge2D> k{L(0, 0, 10, 0), L(10, 0, 20, 10 * std::tan(a)), L(20, 10 * std::tan(a), 20, 10),
                                    L(20, 10, 0, 0)};
        EXPECT_EQ(_merge_lines(k).size(), degs > 0.0075 ? 4u : 3u) << degs;
    }
    EXPECT_EQ(_merge_lines(std::vector<Edge2D>{L(0, 0, 10, 0), L(10, 0, 4, 0), L(4, 0, 0, 5)}).size(), 3u);
    EXPECT_EQ(_merge_lines(std::vector<Edge2D>{L(0, 0, 10, 0), A(10, 0, 20, 0, {15, 0, 5, true}), L(20, 0, 0, 0)}).size(),
              3u);

    EXPECT_TRUE(_self_intersects(std::vector<XY>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(_self_intersects(std::vector<XY>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(_self_intersects(std::vector<XY>{{0, 0}, {5, 0}, {0, 5}}));
    // A vertex lying on a non-neighbouring edge is no crossing.
    EXPECT_FALSE(_self_intersects(std::vector<XY>{{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}));
}

TEST(UnrolledOutlines, ChainUnification) {
    // The worked example of two faces of one bend-zone piece.
    const std::vector<Edge2D> et{L(0, 0, 10, 1), L(10, 1, 20, 1), L(20, 1, 30, 0), L(30, 0, 30, 40), L(30, 40, 0, 40),
                                 L(0, 40, 0, 0)};
    const std::vector<Edge2D> eb{L(30, 0.5, 30, 40), L(30, 40, 0, 40), L(0, 40, 0, 0.5), L(0, 0.5, 15, 1.5),
                                 L(15, 1.5, 30, 0.5)};
    const auto u = _unify_chains(et, eb, 0, 30);
    ASSERT_TRUE(u);
    const auto& [a, b] = *u;
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), 7u);
    expect_near(a[0].start, 30, 0, "et' starts at its boundary edge");
    expect_near(b[0].start, 30, 0.5, "eb' starts at the matched one");
    const double want_a[][2] = {{0, 0}, {10, 1}, {15, 1}, {20, 1}};
    const double want_b[][2] = {{0, 0.5}, {10, 7.0 / 6.0}, {15, 1.5}, {20, 7.0 / 6.0}};
    for (int i = 0; i < 4; ++i) {
        expect_near(a[size_t(3 + i)].start, want_a[i][0], want_a[i][1], "et' chain");
        expect_near(b[size_t(3 + i)].start, want_b[i][0], want_b[i][1], "eb' chain");
    }
    // No boundary edge; a chain returning to its boundary; an arc in a chain.
    EXPECT_FALSE(_unify_chains(rect_edges(1, 1, 5, 5), eb, 0, 30));
    const std::vector<Edge2D> loop{L(0, 0, 0, 10), L(0, 10, 5, 5), L(5, 5, 0, 0)};
    EXPECT_FALSE(_unify_chains(loop, loop, 0, 30));
    std::vector<Edge2D> with_arc = et;
    with_arc[1] = A(10, 1, 20, 1, {15, -10, 12.083, true});
    EXPECT_FALSE(_unify_chains(with_arc, eb, 0, 30));
    // Vertex s values that agree to 9 decimals give one cut value.
    std::vector<Edge2D> near = eb;
    near[3] = L(0, 0.5, 10 + 4e-10, 1.5);
    near[4] = L(10 + 4e-10, 1.5, 30, 0.5);
    const auto v = _unify_chains(et, near, 0, 30);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->second.size(), 6u);
}

}  // namespace

}  // namespace nc1_solid_unrolled_test
