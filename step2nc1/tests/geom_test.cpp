/*
 * Checks the geometry layer from the bottom up, on small solids and curves whose answers can be
 * worked out by hand. Boxes, rigid moves and face records come first, then the plane polygon
 * functions. Kernel edges are then turned into Edge2 records (kinds L, A, C and P), chained into
 * loops, and classified by nesting. The last tests run that whole path through section_loops and
 * compare it with sections_side_by_side. An Edge2 carries a face number that indexes the census,
 * so the census order matters throughout the section tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <GeomConvert.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include "step2nc1/geom.hpp"
#include "step2nc1/geom_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace geom_test {

namespace {

using namespace step2nc1;

// ---------------------------------------------------------------------------
// Vectors, box, rigid motion

TEST(Geom, VectorsPointsAndTheExactBox) {
    EXPECT_EQ(vec(gp_Pnt(1, 2, 3)), V3(1, 2, 3));
    // gp_Dir normalises what it is given, so (1, 1, 0) arrives with length 1 and not 1.414.
    EXPECT_NEAR(vec(gp_Dir(1, 1, 0)).norm(), 1.0, 1e-15);
    const gp_Pnt p = pnt(V3(4, 5, 6));
    EXPECT_EQ(p.X() + p.Y() + p.Z(), 15.0);
    // The cylinder's true extent, not its tolerance-widened box.
    const Box b = tight_bbox(shapes::zcyl(0, 0, 10, 0, 100));
    EXPECT_NEAR(b.lo[0], -10, 1e-9);
    EXPECT_NEAR(b.hi[1], 10, 1e-9);
    EXPECT_NEAR(b.lo[2], 0, 1e-9);
    EXPECT_NEAR(b.hi[2], 100, 1e-9);
    // A single vertex has no extent, and the exact comparison of lo and hi shows that no tolerance
    // margin is added around it.
    const Box v = tight_bbox(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape());
    EXPECT_EQ(v.lo, v.hi);
    // A shape without geometry has no box: the kernel's refusal reaches the caller.
    EXPECT_ANY_THROW(tight_bbox(shapes::compound({})));
}

TEST(Geom, RigidMovesACopyAndItsInverseBringsItBack) {
    const TopoDS_Shape s = BRepBuilderAPI_MakeVertex(gp_Pnt(1, 0, 0)).Shape();
    // A quarter turn about z: (1, 0, 0) goes to (0, 1, 0), and adding t gives (5, 1, 0). The
    // rotation is applied before the translation; the other order would give (0, 6, 0).
    M3 R;
    R << 0, -1, 0, 1, 0, 0, 0, 0, 1;
    const V3 t(5, 0, 0);
    const TopoDS_Shape m = rigid(s, R, t);
    const Box b = tight_bbox(m);
    EXPECT_NEAR((b.lo - V3(5, 1, 0)).norm(), 0.0, 1e-12);
    // The inverse of x -> R x + t is y -> R^T y - R^T t, since the transpose of a rotation is its
    // inverse. Here R^T takes (5, 1, 0) to (1, -5, 0), and the translation (0, 5, 0) brings it
    // back to (1, 0, 0).
    const TopoDS_Shape back = rigid(m, R.transpose(), -R.transpose() * t);
    EXPECT_NEAR((tight_bbox(back).lo - V3(1, 0, 0)).norm(), 0.0, 1e-12);
    const TopoDS_Shape same = rigid(s, M3::Identity(), V3::Zero());
    // IsSame compares the underlying shape and its location, so even the identity motion has to
    // yield a separate shape.
    EXPECT_FALSE(same.IsSame(s));
    EXPECT_NEAR((tight_bbox(same).lo - V3(1, 0, 0)).norm(), 0.0, 1e-12);
}

// ---------------------------------------------------------------------------
// Measures and face census

TEST(Geom, BoxCensusHasOutwardNormalsAndPositions) {
    const TopoDS_Shape b = shapes::box(0, 0, 0, 10, 20, 30);
    const Census c = face_census(b);
    ASSERT_EQ(c.size(), 6u);
    const V3 centre(5, 10, 15);
    for (size_t k = 0; k < c.size(); ++k) {
        // The record number equals the position in the census and in faces_of(b). The section
        // tests rely on this when they use an edge's face number as an index.
        EXPECT_EQ(c[k].idx, int(k));
        EXPECT_EQ(c[k].type, Surf::Plane);
        ASSERT_TRUE(c[k].n && c[k].p);
        // The box is convex, so the vector from its centre to a face's own centre points outwards,
        // and a positive dot product proves that the normal does too.
        EXPECT_GT(c[k].n->dot(c[k].c - centre), 0.0) << k;
        EXPECT_FALSE(c[k].ax);
        EXPECT_TRUE(c[k].face.IsSame(faces_of(b)[k]));
    }
    // The same face reversed: the opposite normal.
    const TopoDS_Face rev = TopoDS::Face(c[0].face.Reversed());
    EXPECT_EQ(*face_census(rev)[0].n, -*c[0].n);
    EXPECT_NEAR(vol(b), 6000.0, 1e-6);
    // Faces of 10 x 20, 20 x 30 and 10 x 30, two of each: 2200 in all. Scaling by 2 multiplies the
    // volume by 2^3 = 8 and the area by 2^2 = 4.
    EXPECT_NEAR(surface_area(b), 2 * (200 + 600 + 300), 1e-6);
    EXPECT_NEAR(vol(scaled(b, 2.0)), 8 * 6000.0, 1e-6);
    EXPECT_NEAR(surface_area(scaled(b, 2.0)), 4 * 2200.0, 1e-6);
    // A null shape gives an empty census, and a lone face contains no solid; neither case throws.
    EXPECT_TRUE(face_census(TopoDS_Shape()).empty());
    EXPECT_TRUE(solids_of(c[0].face).empty());
}

TEST(Geom, CylinderAndConeRecordsIgnoreTheFaceOrientation) {
    // The third number of a hole is its diameter: 12 here, hence the radius of 6 expected below.
    const TopoDS_Shape hole = shapes::plate(100, 50, 10, {{50, 25, 12}});
    int cyls = 0;
    for (const FaceRec& r : face_census(hole)) {
        if (r.type != Surf::Cyl) continue;
        ++cyls;
        EXPECT_NEAR(r.R, 6.0, 1e-9);
        EXPECT_FALSE(r.n);
        ASSERT_TRUE(r.ax);
        // The axis may point either way along z, so its magnitude is compared.
        EXPECT_NEAR(std::abs((*r.ax)[2]), 1.0, 1e-12);
        // Unlike a plane's normal, which flips with the face, the axis and radius must come out
        // identical for the reversed face.
        const FaceRec rr = face_census(r.face.Reversed())[0];
        EXPECT_EQ(*rr.ax, *r.ax);
        EXPECT_EQ(rr.R, r.R);
    }
    EXPECT_EQ(cyls, 1);
    // A cone narrowing along its axis: the kernel's semi-angle may be
    // negative; half is its magnitude and R stays 0.
    const TopoDS_Shape cone = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 20, 10, 30).Shape();
    int cones = 0;
    for (const FaceRec& r : face_census(cone)) {
        if (r.type != Surf::Cone) continue;
        ++cones;
        // The radius falls from 20 to 10 over a height of 30, so the half angle is atan(10 / 30),
        // about 0.32 radians.
        EXPECT_NEAR(r.half, std::atan(10.0 / 30.0), 1e-12);
        EXPECT_EQ(r.R, 0.0);
    }
    EXPECT_EQ(cones, 1);
    // A flat face stored as a B-spline is "other" with its area.
    const Census nb = face_census(shapes::nurbs(shapes::box(0, 0, 0, 10, 20, 30)));
    ASSERT_EQ(nb.size(), 6u);
    for (const FaceRec& r : nb) {
        EXPECT_EQ(r.type, Surf::Other);
        EXPECT_FALSE(r.n);
        // The smallest face of the box is 10 x 20 = 200, so this bound holds for all six.
        EXPECT_GT(r.A, 199.0);
    }
    EXPECT_EQ(surf_name(Surf::Cyl), "cyl");
}

// ---------------------------------------------------------------------------
// Polygon toolbox

Poly sq() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

TEST(Geom, AreaCentroidAndContainment) {
    Poly cw = sq();
    std::reverse(cw.begin(), cw.end());
    // The sign of the area carries the direction: counterclockwise is positive, clockwise
    // negative. The centroid must not depend on it.
    EXPECT_EQ(poly_area(sq()), 1.0);
    EXPECT_EQ(poly_area(cw), -1.0);
    EXPECT_EQ(poly_centroid(sq()), (P2{0.5, 0.5}));
    EXPECT_EQ(poly_centroid(cw), (P2{0.5, 0.5}));
    EXPECT_EQ(poly_area(Poly{{0, 0}, {1, 0}, {2, 0}}), 0.0);
    // With zero area an area-weighted centroid would divide by zero. The expected point is the
    // mean of the vertices: (0 + 1 + 2) / 3 = 1 here, and (2, 3.5) for the two points below.
    EXPECT_EQ(poly_centroid(Poly{{0, 0}, {1, 0}, {2, 0}}), (P2{1, 0}));
    EXPECT_EQ(poly_centroid(Poly{{1, 2}, {3, 5}}), (P2{2, 3.5}));
    Poly rep = sq();
    // The closing point is given twice. A plain mean of the five vertices would be (0.4, 0.4), so
    // the result (0.5, 0.5) shows that the centroid is weighted by area.
    rep.push_back(rep.front());
    EXPECT_EQ(poly_area(rep), 1.0);
    EXPECT_EQ(poly_centroid(rep), (P2{0.5, 0.5}));
    // Containment is half open: the left and bottom sides belong to the square, the right and top
    // sides do not. Two squares sharing a side therefore never both claim a point on it.
    for (const P2& p : {P2{0.5, 0.5}, P2{0, 0.5}, P2{0.5, 0}, P2{0, 0}}) EXPECT_TRUE(point_in_poly(sq(), p));
    for (const P2& p : {P2{1, 0.5}, P2{0.5, 1}, P2{1, 0}, P2{1, 1}, P2{0, 1}}) EXPECT_FALSE(point_in_poly(sq(), p));
}

TEST(Geom, HullAndMinimumRectangle) {
    // The expected hulls run counterclockwise from the lowest x, without interior or collinear
    // points. The degenerate rows fix the edge cases: one point gives nothing, three coincident
    // points give that point twice, points that differ only around the tenth decimal merge at 0.5,
    // and points with a NaN or infinite coordinate are dropped.
    struct Case { Poly in; Poly out; } cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {1, 0.5}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {{{4, 2}, {0, 0}, {4, 0}, {0, 2}}, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}},
        {{{1, 1}}, {}},
        {{{2, 3}, {2, 3}, {2, 3}}, {{2, 3}, {2, 3}}},
        {{{0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        {{{0, 0}, {1, 1}, {3, 3}, {2, 2}}, {{0, 0}, {3, 3}}},
        {{{0.5000000001, 0}, {0.5000000004, 0}, {1, 1}}, {{0.5, 0}, {1, 1}}},
        {{{0, 0}, {NAN, 1}, {2, 0}, {1, INFINITY}}, {{0, 0}, {2, 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(hull(c.in), c.out);
    const auto r = min_obb(Poly{{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->area, 8.0);
    EXPECT_EQ(r->e, (P2{1, 0}));
    // The second axis is the first turned by 90 degrees, (-e.y, e.x), which explains the -0.0; it
    // compares equal to 0.0.
    EXPECT_EQ(r->f, (P2{-0.0, 1}));
    EXPECT_EQ(r->a0, 0.0);
    EXPECT_EQ(r->a1, 4.0);
    EXPECT_EQ(r->b1, 2.0);
    // A 3-4-5 segment: e is (0.6, 0.8), f is (-0.8, 0.6), the extent along e is 5 and the extent
    // along f is 0. A flat rectangle is still a result.
    const auto line = min_obb(Poly{{0, 0}, {3, 4}});
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->area, 0.0, 1e-12);
    EXPECT_NEAR(line->e.x, 0.6, 1e-15);
    EXPECT_NEAR(line->f.x, -0.8, 1e-15);
    EXPECT_NEAR(line->a1 - line->a0, 5.0, 1e-12);
    EXPECT_NEAR(line->b1 - line->b0, 0.0, 1e-12);
    // Coincident points define no direction, so there is no rectangle to return, as for an empty
    // polygon.
    EXPECT_FALSE(min_obb(Poly{{7, 7}, {7, 7}}));
    EXPECT_FALSE(min_obb(Poly{}));
}

TEST(Geom, ScanLineRuns) {
    const Poly outer{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Poly hole{{2, 2}, {2, 8}, {8, 8}, {8, 2}};
    const std::vector<Poly> both{outer, hole};
    // Axis 0 scans along x at the given y. The line y = 5 meets the outlines at 0, 2, 8 and 10,
    // and pairing the crossings in order leaves the material on both sides of the hole, 2 + 2 = 4
    // long.
    EXPECT_EQ(line_runs(both, 0, 5), (std::vector<step2nc1::Run>{{0, 2}, {8, 10}}));
    EXPECT_EQ(runs_len(both, 0, 5), 4.0);
    const std::vector<Poly> one{outer};
    // The same half-open rule as in point_in_poly: a line on the bottom side counts, one on the
    // top side (y = 10) does not.
    EXPECT_EQ(line_runs(one, 0, 0), (std::vector<step2nc1::Run>{{0, 10}}));
    EXPECT_TRUE(line_runs(one, 0, 10).empty());
    const std::vector<Poly> rect{Poly{{0, 0}, {100, 0}, {100, 50}, {0, 50}}};
    EXPECT_EQ(runs_len(rect, 0, 25), 100.0);
    // Axis 1 scans along y at the given x, so the line x = 30 crosses the full height of 50.
    EXPECT_EQ(runs_len(rect, 1, 30), 50.0);
    EXPECT_EQ(runs_len(rect, 0, 60), 0.0);
    const std::vector<Poly> tri_down{Poly{{0, 1}, {1, 0}, {2, 1}}};
    // The tip is the lower end of both its sides, so both count as crossed and give a run of zero
    // length. With the tip on top, in the next case, it is the excluded upper end of both sides
    // and nothing is found.
    EXPECT_EQ(line_runs(tri_down, 0, 0), (std::vector<step2nc1::Run>{{1, 1}}));
    const std::vector<Poly> tri_up{Poly{{0, -1}, {1, 0}, {2, -1}}};
    EXPECT_TRUE(line_runs(tri_up, 0, 0).empty());
    EXPECT_EQ(runs_len(std::vector<Poly>{}, 0, 0), 0.0);
}

// ---------------------------------------------------------------------------
// Section edges

TopoDS_Edge circle_edge(double R, double a0, double a1) {
    const gp_Circ c(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), R);
    // The parameters of a circle are angles in radians; a range of 2 pi gives a closed edge.
    return BRepBuilderAPI_MakeEdge(c, a0, a1).Edge();
}

// The section frame of the edge tests: the origin and the two in-plane axes, so that 2D
// coordinates equal the model's x and y.
const V3 O = V3::Zero(), geom_U(1, 0, 0), Vv(0, 1, 0);

TEST(Geom, KernelLinesAndCirclesBecomeExactEdges) {
    const Edge2 l = _edge_to_2d(BRepBuilderAPI_MakeEdge(gp_Pnt(5, 1, 0), gp_Pnt(1, 1, 0)).Edge(), O, geom_U, Vv);
    // The direction of the kernel edge is kept: from x = 5 down to x = 1.
    EXPECT_EQ(l, (Edge2{'L', {5, 1}, {1, 1}}));
    const Edge2 q = _edge_to_2d(circle_edge(10, 0, std::numbers::pi / 2), O, geom_U, Vv);
    EXPECT_EQ(q.kind, 'A');
    EXPECT_TRUE(q.ccw);
    EXPECT_NEAR(arc_sweep(q), std::numbers::pi / 2, 1e-12);
    const Edge2 rq = reverse_edge(q);
    EXPECT_EQ(rq.p0, q.p1);
    // Reversing swaps the ends and also flips the turning sense. With the ends swapped alone, the
    // record would describe the other 270 degrees of the circle.
    EXPECT_FALSE(rq.ccw);
    EXPECT_NEAR(arc_sweep(rq), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(reverse_edge(rq), q);
    // Seen from below the same arc turns clockwise.
    EXPECT_FALSE(_edge_to_2d(circle_edge(10, 0, std::numbers::pi / 2), O, geom_U, V3(0, -1, 0)).ccw);
    const Edge2 full = _edge_to_2d(circle_edge(10, 0, 2 * std::numbers::pi), O, geom_U, Vv);
    EXPECT_EQ(full.kind, 'C');
    EXPECT_TRUE(full.ccw);
    // The ends of a full circle coincide, so their angles alone cannot tell a full turn from none;
    // the kind C settles it.
    EXPECT_EQ(arc_sweep(full), 2 * std::numbers::pi);
    EXPECT_EQ(edge_points(full).size(), 182u);
    // One point fewer than edge_points gives: the end of an edge is the start of the next one, and
    // here of the loop itself, so a loop polygon does not repeat it.
    EXPECT_EQ(loop_poly(std::vector<Edge2>{full}).size(), 181u);
    // Ends that meet over a parameter range of 1.0 or less: an arc.
    const Edge2 tiny = _edge_to_2d(circle_edge(1e-7, 0, 0.9), O, geom_U, Vv);
    // The chord is 2 * 1e-7 * sin(0.45), about 9e-8 mm, so the ends practically coincide. Judged
    // by distance alone, this piece would pass for a full circle.
    EXPECT_EQ(tiny.kind, 'A');
    Edge2 cw{'A', {1, 0}, {0, 1}, P2{0, 0}, 1.0, false};
    // The turn from 0 to 90 degrees is marked clockwise, so it goes the long way round: 270
    // degrees.
    EXPECT_NEAR(arc_sweep(cw), 3 * std::numbers::pi / 2, 1e-12);
}

TEST(Geom, SampledCurvesFitCirclesLinesOrStaySampled) {
    // A circle written as a B-spline curve: fitted back to an arc or a circle.
    Handle(Geom_Circle) gc = new Geom_Circle(gp_Ax2(gp_Pnt(3, 4, 0), gp_Dir(0, 0, 1)), 25.0);
    Handle(Geom_Curve) arc = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(gc, 0, std::numbers::pi));
    // The kernel now reports a B-spline and not a circle, so centre, radius and sense have to be
    // recovered from points on the curve.
    const Edge2 a = _edge_to_2d(BRepBuilderAPI_MakeEdge(arc).Edge(), O, geom_U, Vv);
    EXPECT_EQ(a.kind, 'A');
    EXPECT_NEAR(a.R, 25.0, 1e-6);
    EXPECT_NEAR(a.centre->x, 3.0, 1e-6);
    EXPECT_TRUE(a.ccw);
    Handle(Geom_Curve) whole = GeomConvert::CurveToBSplineCurve(gc);
    EXPECT_EQ(_edge_to_2d(BRepBuilderAPI_MakeEdge(whole).Edge(), O, geom_U, Vv).kind, 'C');
    // Samples that fit no circle: straight within 0.005 of the chord.
    auto bow = [](double off) {
        Poly p;
        // Eleven points on a 100 mm line, with the middle one moved sideways by off.
        for (int k = 0; k <= 10; ++k) p.push_back({10.0 * k, k == 5 ? off : 0.0});
        return p;
    };
    // The deviation of 0.004 is dropped and the two end points remain; at 0.006, below, all eleven
    // points are kept.
    EXPECT_EQ(_sampled_edge(bow(0.004)), (Edge2{'L', {0, 0}, {100, 0}}));
    const Edge2 p = _sampled_edge(bow(0.006));
    EXPECT_EQ(p.kind, 'P');
    ASSERT_TRUE(p.pts);
    EXPECT_EQ(p.pts->size(), 11u);
    Poly copy = edge_points(p);
    copy.clear();
    EXPECT_EQ(p.pts->size(), 11u);  // the points handed out are a copy
    const Edge2 rp = reverse_edge(p);
    EXPECT_EQ(rp.pts->front(), p.pts->back());
    EXPECT_EQ(reverse_edge(rp), p);
    // Ends that meet without a circle: no chord, so sampled.
    EXPECT_EQ(_sampled_edge({{0, 0}, {5, 1}, {0, 0}}).kind, 'P');
    // A sampler that gives only the two ends: a segment, or a sampled pair.
    EXPECT_EQ(_sampled_edge({{0, 0}, {5, 0}}).kind, 'L');
    // A distance of 1e-7 is too short to count as a chord, so the pair is not turned into a line.
    EXPECT_EQ(_sampled_edge({{0, 0}, {0, 1e-7}}).kind, 'P');
    // An ellipse fits no circle and is not straight.
    const gp_Elips el(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 40, 10);
    EXPECT_EQ(_edge_to_2d(BRepBuilderAPI_MakeEdge(el, 0, std::numbers::pi).Edge(), O, geom_U, Vv).kind, 'P');
}

TEST(Geom, CircleFitLimits) {
    auto on_circle = [](double R, double sweep_deg, int n, double cx = 0, double cy = 0) {
        Poly p;
        for (int k = 0; k < n; ++k) {
            // Dividing by n - 1 puts the last point exactly at the full sweep; n must therefore be
            // at least 2.
            const double a = sweep_deg * std::numbers::pi / 180 * k / (n - 1);
            p.push_back({cx + R * std::cos(a), cy + R * std::sin(a)});
        }
        return p;
    };
    EXPECT_FALSE(_fit_circle(on_circle(10, 90, 5)));           // fewer than 6 points
    const auto f = _fit_circle(on_circle(10, 90, 6, 2, 3));
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->R, 10, 1e-9);
    EXPECT_NEAR(f->c.x, 2, 1e-9);
    // On a radius of 10 the limit is 3. The chord of 15 degrees is 2 * 10 * sin(7.5 degrees) =
    // 2.6, too short to fix a circle reliably; that of 20 degrees, tried next, is 3.5.
    EXPECT_FALSE(_fit_circle(on_circle(10, 15, 12)));          // the span is below 0.3 R
    EXPECT_TRUE(_fit_circle(on_circle(10, 20, 12)));
    EXPECT_FALSE(_fit_circle(on_circle(60000, 90, 12)));       // above 50 m
    Poly off = on_circle(10, 180, 12);
    // This point lies at about 82 degrees, so a shift in y is almost wholly radial and puts it
    // some 0.03 off the circle. That exceeds the default limit but not the 0.05 passed in the last
    // check.
    off[5].y += 0.03;
    EXPECT_FALSE(_fit_circle(off));                             // residual above 0.012
    EXPECT_TRUE(_fit_circle(off, 0.05));
}

TEST(Geom, ArcSampling) {
    const P2 a{1, 0}, c{0, 0};
    // Even a zero sweep yields three points, so an arc always has one between its ends.
    EXPECT_EQ(_arc_pts(a, c, 1, true, 0.0).size(), 3u);
    EXPECT_EQ(_arc_pts(a, c, 1, true, std::numbers::pi / 180).size(), 3u);
    const Poly q = _arc_pts(a, c, 1, true, std::numbers::pi / 2);
    // 47 points make 46 steps over 90 degrees, each just under 2 degrees.
    EXPECT_EQ(q.size(), 47u);
    EXPECT_NEAR(q.back().y, 1.0, 1e-15);
    // A start point off the circle is replaced by the circle point at its angle.
    EXPECT_NEAR(_arc_pts({2, 0}, c, 1, false, std::numbers::pi / 2).front().x, 1.0, 1e-15);
    EXPECT_EQ(loop_poly(std::vector<Edge2>{}).size(), 0u);
    const std::vector<Edge2> rect{{'L', {0, 0}, {4, 0}}, {'L', {4, 0}, {4, 2}}, {'L', {4, 2}, {0, 2}}, {'L', {0, 2}, {0, 0}}};
    // Each corner appears once, although it is the end of one edge and the start of the next.
    EXPECT_EQ(loop_poly(rect), (Poly{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
}

// ---------------------------------------------------------------------------
// Chaining and classification

TEST(Geom, ChainingLadderStopsAtTheFirstTolerance) {
    // A square whose corners are 0.003 mm apart: open at 0.0001 and 0.001,
    // closed at 0.005.
    const double g = 0.003;
    const std::vector<Edge2> raw{{'L', {0, 0}, {10, 0}}, {'L', {10, g}, {10, 10}}, {'L', {10 - g, 10}, {0, 10}},
                                 {'L', {0, 10 - g}, {0, g}}};
    // No gap of 0.003 is bridged at this tolerance, so the four lines stay four separate chains.
    EXPECT_EQ(_chain(raw, 0.0001).size(), 4u);
    EXPECT_FALSE(_chain(raw, 0.001).front().closed);
    const auto c5 = _chain(raw, 0.005);
    ASSERT_EQ(c5.size(), 1u);
    EXPECT_TRUE(c5[0].closed);
    // Equal distances: the earlier edge, and for one edge its p0.
    const std::vector<Edge2> tie{{'L', {0, 0}, {10, 0}}, {'L', {10, 0.001}, {20, 0}}, {'L', {10, -0.001}, {20, 5}}};
    const auto t = _chain(tie, 0.01);
    ASSERT_EQ(t[0].edges.size(), 2u);
    // Both candidates start 0.001 from (10, 0). The one listed first wins, so the chain ends at
    // (20, 0) and not at (20, 5).
    EXPECT_EQ(t[0].edges[1].p1, (P2{20, 0}));
    const std::vector<Edge2> rev{{'L', {0, 0}, {10, 0}}, {'L', {20, 0}, {10, 0}}};
    const auto r = _chain(rev, 0.01);
    ASSERT_EQ(r[0].edges.size(), 2u);
    EXPECT_EQ(r[0].edges[1].p0, (P2{10, 0}));  // reversed when its p1 matched
    // A line shorter than the tolerance waits for its neighbours.
    const std::vector<Edge2> shortl{{'L', {0, 0}, {0.002, 0}}, {'L', {0.002, 0}, {5, 5}}, {'L', {5, 5}, {0, 0}}};
    const auto s = _chain(shortl, 0.005);
    ASSERT_EQ(s.size(), 1u);
    // The first line is 0.002 long, so its own ends lie within the tolerance of 0.005. Treated
    // like the arc below, it would close on itself and leave the triangle open.
    EXPECT_EQ(s[0].edges.size(), 3u);
    // A full circle is a loop by itself; so is an arc whose ends meet.
    const std::vector<Edge2> circ{{'C', {1, 0}, {1, 0}, P2{0, 0}, 1.0}, {'A', {3, 0}, {3, 0.00001}, P2{2, 0}, 1.0}};
    EXPECT_EQ(_chain(circ, 0.001).size(), 2u);
}

TEST(Geom, ClassificationNestsAndOrients) {
    auto sqr = [](double a, double b, bool ccw) {
        std::vector<Edge2> e{{'L', {a, a}, {b, a}}, {'L', {b, a}, {b, b}}, {'L', {b, b}, {a, b}}, {'L', {a, b}, {a, a}}};
        if (!ccw) {
            std::vector<Edge2> r;
            // Both steps are needed: walking the list backwards and reversing each edge, so that
            // every edge still starts where the previous one ends.
            for (auto it = e.rbegin(); it != e.rend(); ++it) r.push_back(reverse_edge(*it));
            e = r;
        }
        return Loop{e};
    };
    // Three nested squares, listed out of nesting order and each turning the wrong way for its
    // depth, so _classify has to find the nesting and reverse all three. Sides of 6, 10 and 2 give
    // areas of -36, 100 and 4.
    std::vector<Loop> loops{sqr(2, 8, true), sqr(0, 10, false), sqr(4, 6, false)};
    loops[1].closed = false;
    _classify(loops);
    EXPECT_FALSE(loops[0].outer);
    // The parent is a position in the vector, so reordering the loops after classification would
    // break it.
    EXPECT_EQ(loops[0].parent, 1);
    EXPECT_LT(loops[0].area, 0);
    EXPECT_TRUE(loops[1].outer);
    EXPECT_EQ(loops[1].parent, -1);
    EXPECT_EQ(loops[1].area, 100.0);
    EXPECT_FALSE(loops[1].closed);  // kept through the reversal
    EXPECT_TRUE(loops[2].outer);    // depth 2
    // An island inside a hole is an outer loop again and has no parent, although it lies within
    // loop 0.
    EXPECT_EQ(loops[2].parent, -1);
    EXPECT_EQ(loops[2].area, 4.0);
}

// ---------------------------------------------------------------------------
// Plane sections

TEST(Geom, PlateSectionKnowsItsFaces) {
    const TopoDS_Shape p = shapes::plate(100, 50, 10, {{50, 25, 12}});
    const Census cen = face_census(p);
    // Across the thickness at x = 20: one rectangle 50 x 10.
    auto loops = section_loops(p, V3(20, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), &cen);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(loops[0].closed);
    EXPECT_TRUE(loops[0].outer);
    // The hole spans x from 44 to 56, so the cut at x = 20 misses it and leaves the full 50 x 10.
    EXPECT_NEAR(loops[0].area, 500.0, 1e-9);
    for (const Edge2& e : loops[0].edges) {
        // The face number has to be checked before it is used: -1 means no face, and converted to
        // size_t it would index far outside the census.
        ASSERT_GE(e.face, 0);
        const FaceRec& r = cen[size_t(e.face)];
        ASSERT_EQ(r.type, Surf::Plane);
        // The edge lies in its face's plane.
        const V3 q(20, e.p0.x, e.p0.y);
        EXPECT_NEAR(r.n->dot(q - *r.p), 0.0, 1e-9);
    }
    // Through the hole at mid thickness: the outline and the hole.
    loops = section_loops(p, V3(0, 0, 5), V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0));
    ASSERT_EQ(loops.size(), 2u);
    // The order of the loops is not assumed, so the outer flag decides which is which.
    const Loop& out = loops[0].outer ? loops[0] : loops[1];
    const Loop& in = loops[0].outer ? loops[1] : loops[0];
    EXPECT_NEAR(out.area, 5000.0, 1e-6);
    // Holes have negative area. The tolerance leaves room for an area measured on sampled points:
    // 181 chords inscribed in this circle fall about 0.02 short of pi * 36.
    EXPECT_NEAR(in.area, -std::numbers::pi * 36.0, 0.05);
    EXPECT_EQ(in.parent, loops[0].outer ? 0 : 1);
    ASSERT_EQ(in.edges.size() >= 1, true);
    EXPECT_TRUE(in.edges[0].kind == 'C' || in.edges[0].kind == 'A');
    // That section was made without a census argument, yet its face numbers fit cen: the numbering
    // follows the shape's own face order.
    EXPECT_EQ(cen[size_t(in.edges[0].face)].type, Surf::Cyl);
    // A plane that misses: nothing.
    EXPECT_TRUE(section_loops(p, V3(0, 0, 50), V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0)).empty());
}

TEST(Geom, AForeignCensusIsSearchedByDistance) {
    const TopoDS_Shape p = shapes::plate(100, 50, 10);
    const TopoDS_Shape q = shapes::plate(100, 50, 10);   // same place, other faces
    const TopoDS_Shape far = shapes::box(0, 200, 0, 100, 250, 10);
    // Neither census belongs to p, so no face can be matched by identity. The faces of q coincide
    // with those of p and are found by position; those of far begin at y = 200 and are out of
    // reach.
    const Census cq = face_census(q), cf = face_census(far);
    const auto lq = section_loops(p, V3(20, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), &cq);
    ASSERT_EQ(lq.size(), 1u);
    for (const Edge2& e : lq[0].edges) {
        ASSERT_GE(e.face, 0);
        EXPECT_EQ(cq[size_t(e.face)].type, Surf::Plane);
    }
    const auto lf = section_loops(p, V3(20, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), &cf);
    ASSERT_EQ(lf.size(), 1u);
    // A missing face does not spoil the section: the loop is still found and its edges carry -1.
    for (const Edge2& e : lf[0].edges) EXPECT_EQ(e.face, -1);
}

// Sections of one solid by several planes, side by side on copies where it
// has many faces: each plane's loops, edges and the faces they lie on are
// those of the section of the solid itself, their areas the hand's.
TEST(Geom, SectionsSideBySideAreTheSectionsOfTheSolid) {
    // 400 x 200 x 10 with 80 square openings of 4 mm: 326 faces, one prism.
    auto rect = [](double x, double y, double a, double b) {
        return BRepBuilderAPI_MakePolygon(gp_Pnt(x, y, 0), gp_Pnt(x + a, y, 0), gp_Pnt(x + a, y + b, 0),
                                          gp_Pnt(x, y + b, 0), true)
            .Wire();
    };
    BRepBuilderAPI_MakeFace cap(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), rect(0, 0, 400, 200));
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 5; ++j) {
            TopoDS_Wire w = rect(8 + 24 * i, 15 + 40 * j, 4, 4);
            // The wire was built in the same direction as the outline. It must run the other way
            // to bound an opening in the face.
            w.Reverse();
            cap.Add(w);
        }
    // 80 openings with 4 walls each, 4 outer sides and 2 caps make the 326 faces.
    const TopoDS_Shape many = shapes::solid(BRepPrimAPI_MakePrism(cap.Face(), gp_Vec(0, 0, 10)).Shape());
    const TopoDS_Shape few = shapes::plate(100, 50, 10, {{50, 25, 12}});
    const double hole = 16.0;
    struct Case {
        const char* what;
        const TopoDS_Shape* shape;
        double net;  // the net area of the mid-thickness cut
    };
    const Case cases[] = {{"80 openings", &many, 400.0 * 200 - 80 * hole},
                          {"one hole", &few, 5000.0 - std::numbers::pi * 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Census cen = face_census(*c.shape);
        const std::vector<SectionPlane> planes = {
            {V3(0, 0, 5), V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0)},
            {V3(0, 0, 0.3), V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0)},
            {V3(10, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1)},  // through a row of openings
            {V3(0, 0, 50), V3(0, 0, 1), V3(1, 0, 0), V3(0, 1, 0)},  // misses
        };
        const std::vector<SectionOutcome> got = sections_side_by_side(*c.shape, planes, &cen);
        ASSERT_EQ(got.size(), planes.size());
        for (size_t k = 0; k < planes.size(); ++k) {
            SCOPED_TRACE(k);
            ASSERT_FALSE(got[k].failed);
            const std::vector<Loop> one =
                section_loops(*c.shape, planes[k].org, planes[k].nrm, planes[k].u, planes[k].v, &cen);
            ASSERT_EQ(got[k].loops.size(), one.size());
            for (size_t i = 0; i < one.size(); ++i) {
                // The comparison is exact, so sections made on copies must repeat the coordinates,
                // the edge order and the face numbers of the direct section, not merely come
                // close.
                EXPECT_EQ(got[k].loops[i].edges, one[i].edges);
                EXPECT_EQ(got[k].loops[i].area, one[i].area);
                EXPECT_EQ(got[k].loops[i].outer, one[i].outer);
                for (const Edge2& e : got[k].loops[i].edges) EXPECT_GE(e.face, 0);
            }
        }
        double net = 0.0;
        // Holes count negative, so the plain sum is the net area: 80000 - 80 * 16 = 78720 for the
        // first solid.
        for (const Loop& l : got[0].loops) net += l.area;
        EXPECT_NEAR(net, c.net, 1e-3 * c.net);
        // A plane that misses the solid gives an empty result, not a failed one, as the check of
        // the failed flag above confirms.
        EXPECT_TRUE(got[3].loops.empty());
    }
}

}  // namespace

}  // namespace geom_test
