// Round tube geometry: the seam of the development, end-run replacement,
// collinear merging, the end-plane fit, the preparation of an unrolled outer
// contour and the cut angles read from a contour band.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/tube/tube_detail.hpp"

namespace nc1_tube_prepare_test {

using namespace nc1::tube;

using nc1::interpreter::pt;
using nc1::interpreter::Pts;

namespace {

double nc1_tube_prepare_rad(double d) { return d * std::numbers::pi / 180.0; }
double deg(double r) { return r * 180.0 / std::numbers::pi; }

Poly poly(std::initializer_list<std::array<double, 4>> rows) {
    Poly v;
    for (const auto& r : rows) v.push_back(vtx(r[0], r[1], r[2], r[3]));
    return v;
}

Pts pts_of(const Poly& v) {
    Pts out;
    for (const Vertex& q : v) out.push_back(pt(q.x, q.s, q.r, q.bevel));
    return out;
}

std::vector<XY> xs_of(const Poly& v) {
    std::vector<XY> out;
    for (const Vertex& q : v) out.push_back({q.x, q.s});
    return out;
}

// A start chain on the outer curve of plane pl, from s = P down to s = 0 in
// n steps, followed by the right end of the tube at x = xe: counter-clockwise.
Poly start_chain(const EndPlane& pl, double R, double P, int n, double xe, double dx = 0.0) {
    Poly v;
    v.push_back(vtx(plane_x_at(pl, 0, R, R) + dx, 0));
    v.push_back(vtx(xe, 0));
    v.push_back(vtx(xe, P));
    for (int j = n; j >= 1; --j) v.push_back(vtx(plane_x_at(pl, P * j / n, R, R) + dx, P * j / n));
    return v;
}

// Bevels on the straight chain edges that match the plane exactly.
void match_bevels(Poly& v, const EndPlane& pl, double R, double t, double mid) {
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        if (!(a.x < mid && b.x < mid)) continue;
        const double dx = b.x - a.x, ds = b.s - a.s, ln = std::hypot(dx, ds);
        if (std::abs(ds) < AXIAL_EPS) continue;
        const double sm = (a.s + b.s) / 2.0;
        const double o = (plane_x_at(pl, sm, R - t, R) - plane_x_at(pl, sm, R, R)) * (ds / ln);
        v[i].bevel = deg(std::atan(o / t));
    }
}

// ---------------------------------------------------------------------------
// Seam

TEST(TubeSeam, SlitAtMidLength) {
    const double P = 100;
    const auto rect = [](double s0, double s1) { return poly({{0, s0, 0, 0}, {100, s0, 0, 0}, {100, s1, 0, 0}, {0, s1, 0, 0}}); };
    // The gap across the seam is reported once, at its lower edge.
    auto g = seam_slit(rect(0.5, 99.5), P, {0, 100});
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->first, 99.5);
    EXPECT_DOUBLE_EQ(g->second, 1.0);
    EXPECT_FALSE(seam_slit(rect(-1, 101), P, {0, 100}));   // material all round
    EXPECT_FALSE(seam_slit(rect(0, 99.95), P, {0, 100}));  // a gap of 0.05 is none
    g = seam_slit(rect(0, 99.949), P, {0, 100});
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->second, 0.051, 1e-9);
    // Two gaps of 10: the one at the larger s.
    const Poly e = poly({{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 10, 0, 0}, {10, 10, 0, 0}, {10, 20, 0, 0},
                         {100, 20, 0, 0}, {100, 90, 0, 0}, {0, 90, 0, 0}});
    g = seam_slit(e, P, {0, 100});
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, (std::pair<double, double>{90, 10}));
    // An arc across the middle line gives no crossing: one left, no pair.
    EXPECT_FALSE(seam_slit(poly({{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, -80, 0}, {0, 50, 0, 0}}), P, {0, 100}));
}

TEST(TubeSeam, ClosingEdges) {
    // Rounding onto the seam lines only.
    Poly r = poly({{0, 0.01, 0, 0}, {100, -0.01, 0, 0}, {100, 99.99, 0, 0}, {0, 0.0102, 0, 0}});
    SeamSnap c = _snap_seam(r, 100);
    EXPECT_EQ(c.nfix, 0);
    EXPECT_EQ(c.moved, 0);
    EXPECT_EQ(r[0].s, 0.0);
    EXPECT_EQ(r[1].s, 0.0);
    EXPECT_EQ(r[2].s, 100.0);
    EXPECT_EQ(r[3].s, 0.0102);

    // Tekla's slanted closing edge: the end inside is completed from the
    // vertex on the opposite seam line; it takes the bevel of the edge
    // entering it.
    Poly t = poly({{8.72, 3.17, 0, 0}, {415.51, 0, 0, 0}, {415.51, 133.2, 0, 0}, {10, 133.2, 0, 15}});
    c = _snap_seam(t, 133.2);
    EXPECT_EQ(c.nfix, 1);
    EXPECT_EQ(c.moved, 0);
    EXPECT_EQ(xs_of(t), (std::vector<XY>{{8.72, 3.17}, {10, 0}, {415.51, 0}, {415.51, 133.2}, {10, 133.2}}));
    EXPECT_EQ(t[0].bevel, 15.0);
    EXPECT_EQ(t[1].bevel, 0.0);

    // An end beyond the seam: replaced by the crossing of its other edge
    // with the seam line, or moved onto it when that edge is an arc.
    const double P = 189.44;
    for (const double r1 : {0.0, 50.0}) {
        Poly b = poly({{5, 0, 0, 0}, {400, 0, r1, 0}, {400, 190.21, 0, 0}, {5, 188.79, 0, 4}});
        c = _snap_seam(b, P);
        EXPECT_EQ(c.nfix, 1);
        EXPECT_EQ(c.moved, r1 == 0.0 ? 0 : 1);
        EXPECT_EQ(xs_of(b), (std::vector<XY>{{5, 0}, {400, 0}, {400, P}, {5, P}, {5, 188.79}})) << r1;
        EXPECT_EQ(b[3].bevel, 4.0);  // continues the end curve leaving (5, 188.79)
    }

    // No vertex on the opposite seam line near enough: moved at its own x,
    // unless the edge is shorter than half the x span.
    Poly m = poly({{0, 1, 0, 0}, {300, 0, 0, 0}, {300, 40, 0, 0}, {100, 40, 0, 0}});
    c = _snap_seam(m, 40);
    EXPECT_EQ(c.nfix, 1);
    EXPECT_EQ(c.moved, 1);
    EXPECT_EQ(xs_of(m), (std::vector<XY>{{0, 0}, {300, 0}, {300, 40}, {100, 40}}));
    const Poly short0 = poly({{0, 1, 0, 0}, {100, 0, 0, 0}, {100, 40, 0, 0}, {-400, 40, 0, 0}, {-400, 1, 0, 0}});
    Poly s = short0;
    c = _snap_seam(s, 40);
    EXPECT_EQ(c.nfix, 0);
    EXPECT_EQ(s, short0);

    // At most four closing edges per call.
    Poly z = poly({{0, 1, 0, 0}, {50, 0, 0, 0}, {100, 1, 0, 0}, {150, 0, 0, 0}, {200, 1, 0, 0}, {250, 0, 0, 0},
                   {300, 1, 0, 0}, {350, 0, 0, 0}, {350, 1000, 0, 0}, {0, 1000, 0, 0}});
    c = _snap_seam(z, 1000);
    EXPECT_EQ(c.nfix, 4);
    EXPECT_EQ(c.moved, 0);
}

// ---------------------------------------------------------------------------
// End runs and collinear merging

TEST(TubeEndRuns, SquareEnd) {
    const double R = 50, t = 5;
    const EndPlane sq = make_plane("start", 0, 0, R, 1000);
    // The worked example: the start chain gives way to a far path, and the
    // collinear merge runs the bottom edge out to it.
    const Poly v = poly({{0, 30, 0, 3}, {0, 15, 0, 0}, {0, 0, 0, 20}, {500, 0, 0, 0}, {500, 30, 0, 0}});
    std::optional<Poly> r = _replace_runs(v, sq, "start", R, t, true, {0, 500});
    ASSERT_TRUE(r);
    EXPECT_EQ(xs_of(*r), (std::vector<XY>{{0, 30}, {-50, 30}, {-50, 0}, {0, 0}, {500, 0}, {500, 30}}));
    EXPECT_EQ((*r)[0].bevel, 0.0);
    EXPECT_EQ((*r)[3].bevel, 20.0);
    Poly m = *r;
    _merge_collinear(m);
    EXPECT_EQ(xs_of(m), (std::vector<XY>{{-50, 30}, {-50, 0}, {500, 0}, {500, 30}}));
    EXPECT_EQ(m[1].bevel, 20.0);

    // No edge on the plane: no replacement. Along s within the tolerance:
    // on the plane when its x changes by 0.010, not by 0.015.
    EXPECT_FALSE(_replace_runs(poly({{5, 30, 0, 0}, {5, 0, 0, 0}, {500, 0, 0, 0}, {500, 30, 0, 0}}), sq, "start", R, t,
                               true, {5, 500}));
    r = _replace_runs(poly({{0, 30, 0, 0}, {0.010, 0, 0, 0}, {500, 0, 0, 0}, {500, 30, 0, 0}}), sq, "start", R, t, true,
                      {0, 500});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 6u);  // one edge -> three
    EXPECT_FALSE(_replace_runs(poly({{0, 30, 0, 0}, {0.015, 0, 0, 0}, {500, 0, 0, 0}, {500, 30, 0, 0}}), sq, "start", R,
                               t, true, {0, 500}));
    // An arc edge is never on the plane.
    EXPECT_FALSE(_replace_runs(poly({{0, 30, 200, 0}, {0, 0, 0, 0}, {500, 0, 0, 0}, {500, 30, 0, 0}}), sq, "start", R,
                               t, true, {0, 500}));
    // A run through the last edge is one run; the result begins after it.
    r = _replace_runs(poly({{0, 15, 0, 0}, {0, 0, 0, 0}, {500, 0, 0, 0}, {500, 30, 0, 0}, {0, 30, 0, 0}}), sq, "start",
                      R, t, true, {0, 500});
    ASSERT_TRUE(r);
    EXPECT_EQ(xs_of(*r), (std::vector<XY>{{500, 0}, {500, 30}, {0, 30}, {-50, 30}, {-50, 0}, {0, 0}}));
    EXPECT_THROW(
        {
            try {
                _replace_runs(poly({{0, 0, 0, 0}, {0.005, 10, 0, 0}, {0, 20, 0, 0}}), sq, "start", R, t, true, {0, 0.005});
            } catch (const base::ValueError& e) {
                EXPECT_STREQ(e.what(), "AK lies entirely on the end plane");
                throw;
            }
        },
        base::ValueError);

    // A slot open at the end: two runs with one far x; after the merge each
    // bevelled side runs on to the far path as one edge.
    Poly slot = poly({{0, 100, 0, 0}, {0, 60, 0, 30}, {100, 60, 0, 0}, {100, 40, 0, 30}, {0, 40, 0, 0},
                      {0, 0, 0, 0}, {500, 0, 0, 0}, {500, 100, 0, 0}});
    r = _replace_runs(slot, sq, "start", R, t, true, {0, 500});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 12u);
    _merge_collinear(*r);
    EXPECT_EQ(xs_of(*r),
              (std::vector<XY>{{-50, 100}, {-50, 60}, {100, 60}, {100, 40}, {-50, 40}, {-50, 0}, {500, 0}, {500, 100}}));
    EXPECT_EQ((*r)[1].bevel, 30.0);
    EXPECT_EQ((*r)[3].bevel, 30.0);
}

TEST(TubeEndRuns, CutEndChordsAndFarPath) {
    const double R = 50, t = 5, P = 2 * std::numbers::pi * R;
    const EndPlane pl = make_plane("start", 30, 0, R, 1000);
    // A coarse chain: its ends lie on the plane, the chord does not.
    const Poly coarse = poly({{pl.x0, P / 2, 0, 0}, {pl.x0, 0, 0, 0}, {500, 0, 0, 0}, {500, P / 2, 0, 0}});
    EXPECT_FALSE(_replace_runs(coarse, pl, "start", R, t, false, {pl.x0, 500}));
    // Sampled finely, the whole chain is one run.
    const Poly fine = start_chain(pl, R, P, 16, 500);
    double xmin = 1e9;
    for (const Vertex& q : fine) xmin = std::min(xmin, q.x);
    std::optional<Poly> r = _replace_runs(fine, pl, "start", R, t, false, {xmin, 500});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), 6u);
    const double ext = R * std::tan(nc1_tube_prepare_rad(30));
    EXPECT_NEAR((*r)[4].x, xmin - 50 - 4 * ext, 1e-9);
    // The far x of an end with R 50, tw 0.5, tf 0.2 lies 190 beyond the span.
    EndPlane e;
    e.kind = "end";
    e.tw = 0.5;
    e.tf = 0.2;
    e.x0 = 600;
    Poly end_chain{vtx(0, 0)};
    double xmax = 0;
    for (int j = 0; j <= 16; ++j) {
        end_chain.push_back(vtx(plane_x_at(e, P * j / 16, R, R), P * j / 16));
        xmax = std::max(xmax, end_chain.back().x);
    }
    end_chain.push_back(vtx(0, P));
    r = _replace_runs(end_chain, e, "end", R, t, false, {0, xmax});
    ASSERT_TRUE(r);
    int far = 0;
    for (const Vertex& q : *r) far += std::abs(q.x - (xmax + 190)) < 1e-9;
    EXPECT_EQ(far, 2);
}

TEST(TubeEndRuns, CollinearMerge) {
    struct Case {
        const char* name;
        Poly in;
        std::vector<XY> out;
        double bevel0;
    };
    const Case cases[] = {
        {"three stay", poly({{0, 0, 0, 0}, {5, 0, 0, 0}, {10, 0, 0, 0}}), {{0, 0}, {5, 0}, {10, 0}}, 0},
        {"four to three", poly({{0, 0, 0, 0}, {5, 0, 0, 0}, {10, 0, 0, 0}, {5, 5, 0, 0}}), {{0, 0}, {10, 0}, {5, 5}}, 0},
        {"spike stays",
         poly({{0, 0, 0, 0}, {10, 0, 0, 0}, {4, 0, 0, 0}, {4, 5, 0, 0}, {0, 5, 0, 0}}),
         {{0, 0}, {10, 0}, {4, 0}, {4, 5}, {0, 5}},
         0},
        {"bevel of the first", poly({{0, 0, 0, 15}, {5, 0, 0, 30}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}),
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 15},
        {"bevel handed over", poly({{0, 0, 0, 0.04}, {5, 0, 0, 30}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}),
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 30},
        {"repeated point", poly({{0, 0, 0, 0}, {10, 0, 0, 7}, {10, 0, 0, 9}, {10, 10, 0, 0}, {0, 10, 0, 0}}),
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0},
        {"next to an arc", poly({{0, 0, 0, 0}, {5, 0, 3, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}),
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 0},
    };
    for (const Case& c : cases) {
        Poly v = c.in;
        _merge_collinear(v);
        EXPECT_EQ(xs_of(v), c.out) << c.name;
        EXPECT_EQ(v[0].bevel, c.bevel0) << c.name;
    }
    Poly rep = cases[5].in;
    _merge_collinear(rep);
    EXPECT_EQ(rep[1].bevel, 9.0);  // the coincident vertex leaves, no bevel moves
}

// ---------------------------------------------------------------------------
// End-plane fit

TEST(TubeEndFit, Refusals) {
    const double R = 50, t = 5, P = 2 * std::numbers::pi * R;
    const EndPlane pl = make_plane("start", 30, 0, R, 1000);
    EXPECT_EQ(_end_fit(start_chain(pl, R, P, 4, 500), "start", R, t, 250).why, "too few points");
    // A chain on a square end: no slanted plane.
    const EndFit sq = _end_fit(start_chain(make_plane("start", 0, 0, R, 1000), R, P, 8, 500), "start", R, t, 250);
    EXPECT_FALSE(sq.plane);
    EXPECT_EQ(sq.why, "residual 0.00");
    // Alternating deviations on eight evenly spaced points leave the fit on
    // the plane; the residual is the deviation.
    const auto wobbly = [&](double d) {
        Poly v{vtx(pl.x0 + d, 0), vtx(500, 0), vtx(500, 7 * P / 8)};
        for (int j = 7; j >= 1; --j)
            v.push_back(vtx(plane_x_at(pl, P * j / 8, R, R) + (j % 2 ? -d : d), P * j / 8));
        return v;
    };
    EXPECT_EQ(_end_fit(wobbly(1.004), "start", R, t, 250).why, "residual 1.00");
    const EndFit w = _end_fit(wobbly(0.9), "start", R, t, 250);
    EXPECT_EQ(w.why, "bevels do not confirm a plane");
    EXPECT_NEAR(w.res, 0.9, 1e-9);

    // Matching bevels confirm it; two of them are not enough, and one edge
    // without a bevel where the plane leans more than 1 mm refuses it.
    Poly v = start_chain(pl, R, P, 8, 500);
    match_bevels(v, pl, R, t, 250);
    const EndFit ok = _end_fit(v, "start", R, t, 250);
    ASSERT_TRUE(ok.plane) << ok.why.toStdString();
    EXPECT_NEAR(ok.plane->web, 30.0, 1e-9);
    EXPECT_NEAR(ok.plane->flange, 0.0, 1e-9);
    EXPECT_NEAR(ok.plane->x0, pl.x0, 1e-9);
    EXPECT_LT(ok.res, 1e-9);
    EXPECT_FALSE(ok.plane->clip);
    // Two matching bevelled straight edges are too few, the other chain
    // edges being arcs (which take no part).
    Poly two = v;
    int kept = 0;
    for (Vertex& q : two)
        if (std::abs(q.bevel) > 0.05 && ++kept > 2) q.r = 1e6;
    EXPECT_EQ(_end_fit(two, "start", R, t, 250).why, "bevels do not confirm a plane");
    Poly one = v;
    for (Vertex& q : one)
        if (std::abs(q.bevel) > 25) {
            q.bevel = 0.0;
            break;
        }
    EXPECT_EQ(_end_fit(one, "start", R, t, 250).why, "bevels do not confirm a plane");
}

// ---------------------------------------------------------------------------
// Unrolled outer contour

TEST(TubePrepare, EndsPlanesAndNotes) {
    const double R = 50, t = 5, L = 1000, P = 2 * std::numbers::pi * R;
    const Angles square{0, 0, 0, 0};
    // The whole development: both ends on their square planes give way to
    // far paths, and the planes stay. A clockwise input is turned.
    Pts full{pt(0, 0), pt(0, P), pt(L, P), pt(L, 0)};
    Prepared p = prepare_unrolled(full, R, t, L, square, P);
    EXPECT_TRUE(p.notes.isEmpty());
    ASSERT_TRUE(p.planes.start && p.planes.end);
    EXPECT_GT(poly_area(p.poly), 0);
    ASSERT_EQ(p.poly.size(), 4u);
    for (const Vertex& q : p.poly) {
        EXPECT_TRUE(q.x == -50 || q.x == L + 50) << q.x;
        EXPECT_EQ(q.bevel, 0.0);
        EXPECT_EQ(q.o_out, 0.0);
    }

    // A square end that the AK does not reach: no plane there, no note. A
    // cut header plane in the same position stays.
    Pts inner{pt(20, 0), pt(980, 0), pt(980, P), pt(20, P)};
    p = prepare_unrolled(inner, R, t, L, square, P);
    EXPECT_FALSE(p.planes.start);
    EXPECT_FALSE(p.planes.end);
    EXPECT_TRUE(p.notes.isEmpty());
    p = prepare_unrolled(inner, R, t, L, {10, 0, 0, 0}, P);
    EXPECT_TRUE(p.planes.start);
    EXPECT_FALSE(p.planes.end);

    // One vertex 0.06 past a square start: the fit is refused, the AK shapes
    // that end.
    Pts past{pt(0, 0), pt(L, 0), pt(L, P), pt(0, P), pt(-0.06, P / 2)};
    p = prepare_unrolled(past, R, t, L, square, P);
    EXPECT_FALSE(p.planes.start);
    EXPECT_TRUE(p.planes.end);
    EXPECT_EQ(p.notes, QStringList{"NOTE: start of the tube follows the AK (header square end does not bound it); "
                                   "shaped end cut along the NC contour"});

    // A miter header: 0.99 mm past its band (normal to the curve) still
    // bounds the AK, 1.01 mm does not.
    const EndPlane m30 = make_plane("start", 30, 0, R, L);
    const double k0 = _normal_scale(m30, 0, R);
    for (const double d : {0.99, 1.01}) {
        Poly v = start_chain(m30, R, P, 16, L);
        v[0].x -= d / k0;
        p = prepare_unrolled(pts_of(v), R, t, L, {30, 0, 0, 0}, P);
        if (d < 1) {
            ASSERT_TRUE(p.planes.start);
            EXPECT_EQ(p.planes.start->web, 30.0);
            EXPECT_TRUE(p.notes.isEmpty());
        } else {
            EXPECT_FALSE(p.planes.start);
            EXPECT_EQ(p.notes, QStringList{"NOTE: start of the tube follows the AK (header cut (web 30, flange 0 deg) "
                                           "does not bound it); shaped end cut along the NC contour"});
        }
    }

    // A square header against an AK cut on a 30 degree miter with matching
    // bevels: the plane is fitted and the chain replaced with the miter
    // tolerances.
    const EndPlane shifted = [&] {
        EndPlane q = m30;
        q.x0 -= 5;
        return q;
    }();
    Poly v = start_chain(shifted, R, P, 16, L);
    match_bevels(v, shifted, R, t, L / 2);
    p = prepare_unrolled(pts_of(v), R, t, L, square, P);
    ASSERT_TRUE(p.planes.start);
    EXPECT_NEAR(p.planes.start->web, 30.0, 1e-9);
    EXPECT_NEAR(p.planes.start->x0, m30.x0 - 5, 1e-9);
    EXPECT_FALSE(p.planes.start->clip);
    ASSERT_EQ(p.notes.size(), 1);
    EXPECT_TRUE(p.notes[0].startsWith("APPROX: start square end of the header disagrees with the AK; plane fitted to "
                                      "the AK end polyline and its bevels (web 30.00, flange "))
        << p.notes[0].toStdString();
    EXPECT_TRUE(p.notes[0].endsWith(" deg, residual 0.00 mm)"));
    double xmin = 1e9;
    for (const Vertex& q : p.poly) xmin = std::min(xmin, q.x);
    EXPECT_LT(xmin, -100);  // the chain gave way to the far path
}

TEST(TubePrepare, BevelsInForceAndOffsets) {
    const double R = 50, t = 5, L = 1000, P = 2 * std::numbers::pi * R;
    // Away from both ends (no planes, no replacement): one edge of every kind.
    const Pts ak{
        pt(5, 0, 0, 20),     // axial on the seam: no bevel
        pt(995, 0, 0, 30),   // straight across the tube: weld preparation
        pt(995, 100, 0, 20), // axial: slot rule, exact plane
        pt(600, 100, 80, 15),  // arc: cut radially, counted
        pt(500, 150, 0, 0.05), // 0.05 degrees: none
        pt(400, 100, 0, -20),  // axial, negative
        pt(300, 100, 0, 0.06), // slanted, 0.06 degrees kept
        pt(200, 120, 0, 0), pt(5, 120, 0, 0)};
    const Prepared p = prepare_unrolled(ak, R, t, L, {0, 0, 0, 0}, P);
    ASSERT_EQ(p.poly.size(), ak.size());
    const double t20 = t * std::tan(nc1_tube_prepare_rad(20)), t30 = t * std::tan(nc1_tube_prepare_rad(30));
    struct Row {
        double bevel, o_out, o_in;
        bool exact;
    };
    const Row want[] = {{0, 0, 0, false},          {30, 0, t30, false},  {20, 2 * t20, t20, true},
                        {15, 0, 0, false},         {0, 0, 0, false},     {-20, 0, -t20, true},
                        {0.06, 0, t * std::tan(nc1_tube_prepare_rad(0.06)), false}, {0, 0, 0, false}, {0, 0, 0, false}};
    for (size_t i = 0; i < ak.size(); ++i) {
        EXPECT_EQ(p.poly[i].x, ak[i].x) << i;
        EXPECT_EQ(p.poly[i].bevel, want[i].bevel) << i;
        EXPECT_NEAR(p.poly[i].o_out, want[i].o_out, 1e-12) << i;
        EXPECT_NEAR(p.poly[i].o_in, want[i].o_in, 1e-12) << i;
        EXPECT_EQ(p.poly[i].exact, want[i].exact) << i;
    }
    EXPECT_EQ(p.notes, (QStringList{"APPROX: bevel on 1 arc edge(s) of the unrolled AK ignored (cut radially)",
                                    "NOTE: 2 bevelled non-axial AK edge(s) of the unrolled tube: outer edge on the NC "
                                    "line, inner offset t*tan(bevel) (DSTV weld preparation)"}));
    EXPECT_FALSE(p.planes.start);
    EXPECT_FALSE(p.planes.end);

    // Tekla's closing edge off the seam: rebuilt and noted; an end with no
    // counterpart on the other side is moved and warned about.
    const double Pt_ = 133.2;
    Prepared s = prepare_unrolled(Pts{pt(8.72, 3.17), pt(415.51, 0), pt(415.51, 133.2), pt(10, 133.2)}, 21.2, 2, 420,
                                  {0, 0, 0, 0}, Pt_);
    ASSERT_GE(s.notes.size(), 1);
    EXPECT_EQ(s.notes[0], "NOTE: 1 slanted seam-closing AK edge(s) rebuilt along y = 0 / pi*D (Tekla joins the two end "
                          "curves off the seam; each end completed from the other side of the seam)");
    s = prepare_unrolled(Pts{pt(0, 1), pt(300, 0), pt(300, 40), pt(100, 40)}, 40 / (2 * std::numbers::pi), 1, 300, {0, 0, 0, 0}, 40);
    ASSERT_GE(s.notes.size(), 2);
    EXPECT_TRUE(s.notes[0].startsWith("NOTE: 1 slanted seam-closing"));
    EXPECT_EQ(s.notes[1], "WARN: 1 AK vertex(es) next to the seam have no counterpart on the other side of the seam and "
                          "were moved onto it (Tekla writes a slot that crosses the seam y = 0 as a strip along the "
                          "tube); the contour at the seam is uncertain, check the part");
}

// ---------------------------------------------------------------------------
// Band

// A band 10 high about y = R whose start edge runs with slope k through x =
// xc at the band centre, and whose end is the square end at x = xe.
Pts band(double R, double k, double xc, double xe, double h = 10) {
    const double zb = -h / 2, zt = h / 2;
    return {pt(xc + k * zb, R + zb), pt(xe, R + zb), pt(xe, R + zt), pt(xc + k * zt, R + zt)};
}

TEST(TubeBand, HeaderCutConfirmedOrClipped) {
    const double R = 30, L = 500, k30 = -std::tan(nc1_tube_prepare_rad(30));
    // The band of the header's cut: no note.
    const EndPlane pl = make_plane("start", 30, 0, R, L);
    BandCuts b = band_cuts(band(R, k30, pl.x0, L), R, L, {30, 0, 0, 0});
    EXPECT_TRUE(b.notes.isEmpty());
    EXPECT_EQ(b.angles, (Angles{30, 0, 0, 0}));

    // The tip clipped by the stock end: the crossing comes from the band centre.
    CrossingMap cr;
    b = band_cuts(band(R, k30, 5.0, L), R, L, {30, 0, 0, 0}, nullptr, &cr);
    ASSERT_TRUE(cr.get("start"));
    EXPECT_NEAR(*cr.get("start"), 5.0, 1e-9);
    EXPECT_EQ(b.notes, QStringList{"NOTE: start cut of the header (web 30 deg) crosses the axis 5.00 mm from the end (AK "
                                   "band centre), not R tan = 17.32: the tip of the cut is clipped by the square end of "
                                   "the stock"});
    EXPECT_EQ(b.angles, (Angles{30, 0, 0, 0}));
    b = band_cuts(band(R, k30, 5.0, L), R, L, {30, 0, 0, 0});
    EXPECT_EQ(b.notes, QStringList{"WARN: start cut of the header (web 30, flange 0 deg) disagrees with the AK band by "
                                   "12.32 mm (header used)"});
    // With a flange angle the clipped reading never applies.
    CrossingMap cr2;
    b = band_cuts(band(R, 0, 0.5, L), R, L, {0, 0, 12.5, 0}, nullptr, &cr2);
    EXPECT_TRUE(cr2.empty());
    ASSERT_EQ(b.notes.size(), 1);
    EXPECT_TRUE(b.notes[0].startsWith("WARN: start cut of the header (web 0, flange 12.5 deg) disagrees"));
}

TEST(TubeBand, AnglesMissingFromTheHeader) {
    const double R = 30, L = 500;
    // A slanted band 10.92 from the start: the web angle from the band centre.
    AngleMap rec;
    BandCuts b = band_cuts(band(R, -std::tan(nc1_tube_prepare_rad(20)), 10.92, L), R, L, {0, 0, 0, 0}, &rec);
    EXPECT_NEAR(b.angles[0], deg(std::atan(10.92 / 30)), 1e-12);
    EXPECT_NEAR(b.angles[0], 20.0015, 1e-4);
    EXPECT_EQ(b.notes, QStringList{"NOTE: start web cut 20.002 deg missing from the header; recovered from the AK band "
                                   "(band centre 10.92 mm, slope)"});
    ASSERT_TRUE(rec.get("ws"));
    EXPECT_NEAR(rec.get("ws")->first, 19.968, 1e-3);
    EXPECT_NEAR(rec.get("ws")->second, 20.035, 1e-3);
    // Centre at the end: the slope alone, nothing recovered.
    AngleMap rec2;
    b = band_cuts(band(R, -std::tan(nc1_tube_prepare_rad(20)), 0.003, L), R, L, {0, 0, 0, 0}, &rec2);
    EXPECT_NEAR(b.angles[0], 20.0, 1e-9);
    EXPECT_TRUE(rec2.empty());
    // Slope and centre disagree: the tip is clipped, the slope holds.
    AngleMap rec3;
    CrossingMap cr;
    b = band_cuts(band(R, -std::tan(nc1_tube_prepare_rad(30)), 5.0, L), R, L, {0, 0, 0, 0}, &rec3, &cr);
    EXPECT_NEAR(b.angles[0], 30.0, 1e-9);
    EXPECT_NEAR(*cr.get("start"), 5.0, 1e-9);
    EXPECT_TRUE(rec3.empty());
    EXPECT_EQ(b.notes, QStringList{"NOTE: start web cut 30.000 deg missing from the header; recovered from the slope of "
                                   "the AK band; the band centre is 5.00 mm from the end, not R tan = 17.32: the tip of "
                                   "the cut is clipped by the square end of the stock"});

    // A square band end 0.15 short: a flange angle, estimated.
    b = band_cuts(band(R, 0, 0.15, L), R, L, {0, 0, 0, 0});
    EXPECT_NEAR(b.angles[2], -26.565, 1e-3);
    ASSERT_TRUE(b.bounds.get("fs"));
    EXPECT_NEAR(b.bounds.get("fs")->first, -28.072, 1e-3);
    EXPECT_NEAR(b.bounds.get("fs")->second, -25.017, 1e-3);
    EXPECT_EQ(b.notes, QStringList{"WARN: start flange cut missing from the header; estimated -26.6 deg from the AK band "
                                   "end offset 0.15 mm (the 0.01 rounding of L and the band allows -25.0 .. -28.1 deg; "
                                   "the NC does not carry it more exactly - take the angle from the drawing)"});
    // The same at the end: positive, printed 25.0 .. 28.1.
    Pts at_end{pt(0, 25), pt(L - 0.15, 25), pt(L - 0.15, 35), pt(0, 35)};
    b = band_cuts(at_end, R, L, {0, 0, 0, 0});
    EXPECT_NEAR(b.angles[3], 26.565, 1e-3);
    EXPECT_NEAR(b.bounds.get("fe")->first, 25.017, 1e-3);
    ASSERT_EQ(b.notes.size(), 1);
    EXPECT_TRUE(b.notes[0].contains("allows 25.0 .. 28.1 deg"));

    // 2 mm short: an end slot on a tube, a steep flange cut on a bar.
    Pts slot{pt(0, 25), pt(L - 2, 25), pt(L - 2, 35), pt(0, 35)};
    b = band_cuts(slot, R, L, {0, 0, 0, 0});
    EXPECT_EQ(b.angles[3], 0.0);
    EXPECT_TRUE(b.bounds.empty());
    EXPECT_EQ(b.notes, QStringList{"APPROX: the AK band of the tube stops 2.00 mm short of the end of the tube and ends "
                                   "square (no cut angle fits that): the wall at the centre of face v is cut away over "
                                   "that length at the end (end slot, e.g. of a gusset) - width and depth are not in "
                                   "the NC, not modelled: full tube"});
    b = band_cuts(slot, R, L, {0, 0, 0, 0}, nullptr, nullptr, true);
    EXPECT_NEAR(b.angles[3], 81.469, 1e-3);
    EXPECT_NEAR(b.bounds.get("fe")->first, 81.427, 1e-3);
    EXPECT_NEAR(b.bounds.get("fe")->second, 81.511, 1e-3);

    // 0.03 short is square: no estimate, no note.
    b = band_cuts(band(R, 0, 0.03, L), R, L, {0, 0, 0, 0});
    EXPECT_TRUE(b.notes.isEmpty());
    EXPECT_EQ(b.angles, (Angles{0, 0, 0, 0}));
}

TEST(TubeBand, CutEdgeChoice) {
    const double mid = 250;
    // A notch in the top line near the start: the long edge is the cut.
    const Pts notched{pt(2, 25), pt(498, 25), pt(498, 35), pt(20, 35), pt(20, 34), pt(10, 34), pt(10, 35), pt(0, 35)};
    auto e = _cut_edge(notched, mid, "start");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->first.x, 2.0);  // the lower point first
    EXPECT_EQ(e->second.x, 0.0);
    // An arc edge is never taken; of equal heights the first.
    Pts arc = notched;
    arc.back().r = 20;
    e = _cut_edge(arc, mid, "start");
    EXPECT_FALSE(e);
    const Pts two{pt(0, 25), pt(100, 25), pt(100, 35), pt(50, 35), pt(51, 25.5), pt(1, 35)};
    e = _cut_edge(two, mid, "start");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->second.x, 100.0);  // (100, 25) -> (100, 35) comes first
    // Exactly 0.5 high is a cut edge; just below is passed over.
    const Pts low{pt(0, 29.75), pt(498, 29.75), pt(498, 30.25), pt(0, 30.25)};
    EXPECT_TRUE(_cut_edge(low, mid, "start"));
    const Pts lower{pt(0, 29.7501), pt(498, 29.7501), pt(498, 30.25), pt(0, 30.25)};
    EXPECT_FALSE(_cut_edge(lower, mid, "start"));
    EXPECT_NEAR(flange_bounds(0.15).first, deg(std::atan(0.14 / 0.3)), 1e-12);
    EXPECT_EQ(web_bounds(0.01, 30).first, 0.0);
}

}  // namespace

}  // namespace nc1_tube_prepare_test
