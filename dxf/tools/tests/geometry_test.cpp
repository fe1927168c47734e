// Geometry of the DXF library: OCS, flattening within the deviation asked
// for, exact and fast bounding boxes, in-place transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/hatch.hpp"
#include "dxf/tools/textlayout.hpp"
#include "dxf/tools/transform.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf_geometry_test {

using namespace dxf::tags;

using namespace dxf::geom;

using namespace dxf::entities;

using namespace dxf::tools;

namespace {

std::unique_ptr<Document> doc() { return Document::new_document(); }

BoundingBox box(const Entity* e, bool fast = false) { return bbox::extents({e}, fast); }

void geometry_expect_box(const BoundingBox& b, double x0, double y0, double x1, double y1, const std::string& what,
                double tol = 1e-9) {
    ASSERT_TRUE(b.has_data) << what;
    EXPECT_NEAR(b.extmin.x, x0, tol) << what;
    EXPECT_NEAR(b.extmin.y, y0, tol) << what;
    EXPECT_NEAR(b.extmax.x, x1, tol) << what;
    EXPECT_NEAR(b.extmax.y, y1, tol) << what;
}

double seg_dist(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    double l2 = ab.dot(ab);
    double t = l2 > 0 ? std::clamp((p - a).dot(ab) / l2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).magnitude();
}

// The largest distance of the curve's samples from the chord that spans
// them, walking samples and chords together (both run in curve order).
double max_deviation(const std::vector<Vec3>& curve, const std::vector<Vec3>& chords) {
    double worst = 0;
    size_t k = 0;
    for (const auto& p : curve) {
        double best = seg_dist(p, chords[k], chords[std::min(k + 1, chords.size() - 1)]);
        while (k + 2 < chords.size()) {
            double nxt = seg_dist(p, chords[k + 1], chords[k + 2]);
            if (nxt > best) break;
            best = nxt;
            ++k;
        }
        worst = std::max(worst, best);
    }
    return worst;
}

Entity* spline(Document& d, int degree, std::vector<Vec3> cps, std::vector<double> knots, std::vector<double> w = {}) {
    auto* s = d.modelspace().new_entity("SPLINE", {{"degree", (long long)degree}})->as<Spline>();
    auto& x = s->data_for_update();
    x.control_points = std::move(cps);
    x.knots = std::move(knots);
    x.weights = std::move(w);
    return s;
}

}  // namespace

TEST(DxfOcs, ArbitraryAxisAndNegativeExtrusion) {
    OCS down({0, 0, -1});
    EXPECT_TRUE(down.ux().isclose({-1, 0, 0}));
    EXPECT_TRUE(down.uy().isclose({0, 1, 0}));
    for (Vec3 z : {Vec3{0, 0, -1}, Vec3{1, 2, 3}, Vec3{0.001, 0, 1}, Vec3{-0.5, 0.5, 0.1}}) {
        OCS o(z);
        Vec3 p{3, -4, 5};
        EXPECT_TRUE(o.from_wcs(o.to_wcs(p)).isclose(p, 1e-12));
        EXPECT_NEAR(o.ux().cross(o.uy()).dot(z.normalize()), 1.0, 1e-12);
    }
    // An arc stored mirrored: centre and end points in world coordinates.
    auto d = doc();
    Arc* a = d->modelspace().add_arc({5, 0, 0}, 2, 0, 90, {{"extrusion", Vec3{0, 0, -1}}});
    EXPECT_TRUE(a->ocs().to_wcs(a->center()).isclose({-5, 0, 0}));
    EXPECT_TRUE(a->start_point().isclose({-7, 0, 0}, 1e-12));
    EXPECT_TRUE(a->end_point().isclose({-5, 2, 0}, 1e-12));
    geometry_expect_box(box(a), -7, 0, -5, 2, "mirrored arc");
    // A light-weight polyline through its OCS, elevation as z.
    auto* lw = d->modelspace().add_lwpolyline({{1, 2, 0, 0, 0}, {3, 4, 0, 0, 0}}, false,
                                              {{"extrusion", Vec3{0, 0, -1}}, {"elevation", 7.0}});
    auto w = lw->vertices_in_wcs();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_TRUE(w[0].isclose({-1, 2, -7}));
    EXPECT_TRUE(w[1].isclose({-3, 4, -7}));
    // Heavy polylines: 2D through the OCS at the elevation, 3D as stored,
    // a polyface mesh without its face records.
    struct Case {
        long long flags;
        std::vector<Vec3> want;
    };
    for (const Case& c : {Case{0, {{-1, 2, -5}, {-3, 4, -5}}}, Case{8, {{1, 2, 9}, {3, 4, 9}}},
                          Case{64, {{1, 2, 9}, {3, 4, 9}}}}) {
        auto* pl = d->modelspace()
                       .new_entity("POLYLINE", {{"flags", c.flags}, {"extrusion", Vec3{0, 0, -1}},
                                                {"elevation", Vec3{0, 0, 5}}})
                       ->as<Polyline>();
        long long vf = c.flags == 64 ? 192 : 0;
        pl->append_vertex({1, 2, 9}, {{"flags", vf}});
        pl->append_vertex({3, 4, 9}, {{"flags", vf}});
        if (c.flags == 64) pl->append_vertex({}, {{"flags", 128LL}, {"vtx0", 1LL}, {"vtx1", 2LL}, {"vtx2", 1LL}});
        auto got = pl->points_in_wcs();
        ASSERT_EQ(got.size(), c.want.size()) << c.flags;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].isclose(c.want[i])) << c.flags << " " << i;
    }
}

TEST(DxfOcs, MtextLinesRunAlongTheirWorldDirection) {
    // An MTEXT is no OCS entity: its direction is a WCS vector, and without
    // one (and without a rotation) its lines run along the WCS X axis, also
    // under a negative extrusion; a rotation alone turns in the OCS plane.
    // The glyphs' vertical is the normal crossed with the direction.
    const double s = std::sqrt(0.5);
    const struct {
        const char* name;
        Vec3 extrusion;
        AttrList attribs;
        Vec3 dir, up;
    } cases[] = {
        {"upward normal, nothing given", {0, 0, 1}, {}, {1, 0, 0}, {0, 1, 0}},
        {"downward normal, nothing given", {0, 0, -1}, {}, {1, 0, 0}, {0, -1, 0}},
        {"downward normal, X given", {0, 0, -1}, {{"text_direction", Vec3{1, 0, 0}}}, {1, 0, 0}, {0, -1, 0}},
        {"downward normal, Y given", {0, 0, -1}, {{"text_direction", Vec3{0, 2, 0}}}, {0, 1, 0}, {1, 0, 0}},
        {"downward normal, rotation in the OCS", {0, 0, -1}, {{"rotation", 45.0}}, {-s, s, 0}, {s, s, 0}},
        {"downward normal, rotation 0 in the OCS", {0, 0, -1}, {{"rotation", 0.0}}, {-1, 0, 0}, {0, 1, 0}},
        {"tilted normal, nothing given", {0.6, 0, 0.8}, {}, {0.8, 0, -0.6}, {0, 1, 0}},
        {"normal along X, nothing given", {1, 0, 0}, {}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = doc();
        AttrList a = c.attribs;
        a.push_back({"extrusion", c.extrusion});
        a.push_back({"insert", Vec3{100, 50, 0}});
        a.push_back({"char_height", 2.0});
        MText* t = d->modelspace().add_mtext(QStringLiteral("Xxp\\Pabc"), a);
        EXPECT_TRUE(mtext_direction(*t).isclose(c.dir, 1e-12));
        const auto lines = layout_mtext(*t);
        ASSERT_EQ(lines.size(), 2u);
        for (const TextLine& l : lines) {
            EXPECT_TRUE(l.dir.isclose(c.dir, 1e-12));
            EXPECT_TRUE(l.up.isclose(c.up, 1e-12));
        }
        // Top left attachment: the first line hangs one cap height below
        // the insertion point and starts there.
        EXPECT_TRUE(lines[0].origin.isclose(Vec3{100, 50, 0} - c.up * 2.0, 1e-9));
        // Moving the text moves its lines and never turns them.
        transform(*t, Matrix44::translate({10, -20, 0}));
        const auto moved = layout_mtext(*t);
        ASSERT_EQ(moved.size(), 2u);
        for (size_t i = 0; i < moved.size(); ++i) {
            EXPECT_TRUE(moved[i].dir.isclose(c.dir, 1e-12));
            EXPECT_TRUE(moved[i].origin.isclose(lines[i].origin + Vec3{10, -20, 0}, 1e-9));
        }
    }
}

TEST(DxfOcs, MtextOfADownwardNormalLiesWhereItsCadProgramDrewIt) {
    // The sample's author traced the texts as the CAD program drew them:
    // the three-line MTEXT 39E (no direction, normal (0, 0, -1)) inside a
    // box of lines from x 1657 to 1891 and y 2519 to 2986 above its
    // insertion point (1657.9, 2517.7), and the one-line MTEXT 38F with a
    // line along its left edge at x 1953.5 from y 2719 to 2819.
    VELBRANT_REQUIRE_FIXTURE(path, "ezdxf/examples_dxf/text_negative_extrusion.dxf");
    auto d = readfile(path);
    const struct {
        const char* handle;
        size_t lines;
        double x0, y0, y1;  // left edge, bottom and top of the traced place
    } cases[] = {{"39E", 3, 1657.1, 2519.2, 2985.5}, {"38F", 1, 1953.5, 2719.3, 2819.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        const Entity* t = d->entitydb().get(QString::fromLatin1(c.handle));
        ASSERT_TRUE(t && t->type() == TypeId::MText);
        const auto lines = layout_mtext(*t);
        ASSERT_EQ(lines.size(), c.lines);
        for (const TextLine& l : lines) {
            EXPECT_TRUE(l.dir.isclose({1, 0, 0}, 1e-12));
            for (const Vec3& p : l.box()) {
                EXPECT_GE(p.x, c.x0 - 5);
                EXPECT_GE(p.y, c.y0 - 5);
                EXPECT_LE(p.y, c.y1 + 5);
            }
        }
        EXPECT_NEAR(lines.front().origin.x, t->dxf().get_vec3("insert").x, 1e-9);
    }
}

TEST(DxfFlattening, ChordsStayWithinTheDistanceAndKeepTheEnds) {
    auto d = doc();
    auto& ms = d->modelspace();
    const double s2 = std::sqrt(0.5);
    struct Case {
        const char* name;
        Entity* e;
        size_t max_points_at_001;  // a sane ceiling, not a target
    };
    std::vector<Case> cases = {
        {"circle r10", ms.add_circle({1, 2, 0}, 10), 400},
        {"mirrored arc r100", ms.add_arc({0, 0, 0}, 100, 30, 300, {{"extrusion", Vec3{0, 0, -1}}}), 1200},
        {"ellipse", ms.new_entity("ELLIPSE", {{"center", Vec3{5, 5, 0}}, {"major_axis", Vec3{20, 10, 0}},
                                               {"ratio", 0.3}, {"start_param", 1.0}, {"end_param", 5.0}}),
         800},
        {"clamped cubic spline",
         spline(*d, 3, {{0, 0, 0}, {10, 20, 0}, {30, -20, 0}, {40, 10, 0}, {60, 0, 0}, {70, 30, 0}},
                {0, 0, 0, 0, 1, 3, 4, 4, 4, 4}),
         800},
        {"rational quarter circle", spline(*d, 2, {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 0, 1, 1, 1}, {1, s2, 1}),
         200},
        {"unclamped periodic spline",
         spline(*d, 3, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         800},
    };
    auto* fit = ms.new_entity("SPLINE", {{"degree", 3LL}, {"start_tangent", Vec3{0, 1, 0}}})->as<Spline>();
    fit->data_for_update().fit_points = {{0, 0, 0}, {10, 5, 0}, {20, -5, 0}, {30, 0, 0}};
    cases.push_back({"fit points with a start tangent", fit, 800});

    for (const auto& c : cases) {
        // The true curve, densely sampled.
        std::vector<Vec3> curve;
        if (c.e->type() == TypeId::Spline) {
            BSpline s = BSpline::from_entity(*c.e);
            for (int i = 0; i <= 20000; ++i) curve.push_back(s.point(s.t_min() + (s.t_max() - s.t_min()) * i / 20000.0));
        } else {
            EllipseArc a = ellipse_of(*c.e);
            double t0 = normalize_rad(a.start_param);
            for (int i = 0; i <= 20000; ++i) curve.push_back(a.point(t0 + a.span() * i / 20000.0));
        }
        for (double dist : {0.01, 0.5}) {
            std::vector<Vec3> pts = flattening(*c.e, dist);
            ASSERT_GE(pts.size(), 2u) << c.name;
            EXPECT_TRUE(pts.front().isclose(curve.front(), 1e-9)) << c.name << " start " << dist;
            EXPECT_TRUE(pts.back().isclose(curve.back(), 1e-9)) << c.name << " end " << dist;
            EXPECT_LE(max_deviation(curve, pts), dist * (1 + 1e-9)) << c.name << " at " << dist;
            if (dist == 0.01) {
                EXPECT_LE(pts.size(), c.max_points_at_001) << c.name;
            }
        }
    }
    // The rational spline lies on its circle: every point is at radius 10.
    for (const auto& p : flattening(*cases[4].e, 0.01)) EXPECT_NEAR(p.magnitude(), 10.0, 1e-9);
    // A full circle closes on its first point.
    auto pts = flattening(*cases[0].e, 0.01);
    EXPECT_TRUE(pts.front().isclose(pts.back(), 1e-9));
    // Coarser flattening gives fewer points.
    EXPECT_LT(flattening(*cases[0].e, 0.5).size(), pts.size());
}

TEST(DxfFlattening, TheAskedDistanceHoldsWithinACap) {
    // The largest gap between a circle and its chords: the sagitta
    // r - |midpoint| of each chord (the points lie on the circle).
    auto deviation = [](const std::vector<Vec3>& pts, double r) {
        double worst = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            EXPECT_NEAR(pts[i].magnitude(), r, 1e-9 * r);
            worst = std::max(worst, r - ((pts[i] + pts[i + 1]) * 0.5).magnitude());
        }
        return worst;
    };
    auto d = doc();
    auto& ms = d->modelspace();
    // The asked 0.01 holds as long as the point cap allows it, and each
    // circle takes about as many points as its size needs: 2 pi / (2
    // sqrt(2 * 0.01 / r)) chords at the least, at most twice that.
    for (double r : {1e3, 6e3, 1e5}) {
        SCOPED_TRACE(r);
        const std::vector<Vec3> pts = flattening(*ms.add_circle({0, 0, 0}, r), 0.01);
        EXPECT_LE(deviation(pts, r), 0.01);
        const double least = std::numbers::pi / std::sqrt(2 * 0.01 / r);
        EXPECT_GE(double(pts.size()), least);
        EXPECT_LE(double(pts.size()), 2 * least + 2);
        // The path the drawing dashes (a cubic per quarter) is divided as
        // finely.
        const size_t path = arc_path(ellipse_of(*ms.add_circle({0, 0, 0}, r))).flattening(0.01).size();
        EXPECT_GE(double(path), least);
        EXPECT_LE(double(path), 2 * least + 2);
    }
    // A circle that would need more takes the floor of its size: a bounded
    // number of points at radius 1e14, within 1e-5 of its box's diagonal.
    const std::vector<Vec3> huge = flattening(*ms.add_circle({0, 0, 0}, 1e14), 0.01);
    EXPECT_LT(huge.size(), 1000u);
    EXPECT_LE(deviation(huge, 1e14), 1e-5 * std::sqrt(8.0) * 1e14);
    EXPECT_LT(arc_path(ellipse_of(*ms.add_circle({0, 0, 0}, 1e14))).flattening(0.01).size(), 2000u);
    // A coarse distance is a coarse distance.
    EXPECT_LT(flattening(*ms.add_circle({0, 0, 0}, 1e4), 1.0).size(),
              flattening(*ms.add_circle({0, 0, 0}, 1e4), 0.01).size());
    // Far from the origin the rounding of the coordinates bounds the work.
    EXPECT_LT(flattening(*ms.add_circle({1e15, 1e15, 0}, 1), 1e-6).size(), 100u);
    // A path of many arcs stops subdividing at the cap: every arc left is
    // one chord, and the path still ends where it ends.
    Path zigzag;
    const size_t arcs = 5000;
    for (size_t i = 0; i < arcs; ++i) zigzag.add_bulge_to({double(i + 1) * 1000, 0, 0}, i % 2 ? 1.0 : -1.0);
    std::vector<Vec3> pts = zigzag.flattening(1e-9);
    EXPECT_LE(pts.size(), kMaxFlatteningPoints + 2 * arcs + 1);
    EXPECT_GT(pts.size(), kMaxFlatteningPoints);
    EXPECT_TRUE(pts.back().isclose({double(arcs) * 1000, 0, 0}));
}

TEST(DxfFlattening, FailuresAreCatchable) {
    auto d = doc();
    Entity* bad_knots = spline(*d, 3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {0, 0, 0, 1, 1, 1});
    Entity* too_few = spline(*d, 3, {{0, 0, 0}, {1, 1, 0}}, {});
    Entity* empty = d->modelspace().new_entity("SPLINE");
    Entity* falling = spline(*d, 1, {{0, 0, 0}, {1, 1, 0}}, {0, 1, 0.5, 1});
    for (Entity* e : {bad_knots, too_few, empty, falling}) {
        EXPECT_THROW(flattening(*e, 0.01), ValueError);
        EXPECT_THROW(box(e), ValueError);
    }
    EXPECT_THROW(flattening(*d->modelspace().add_line({0, 0, 0}, {1, 0, 0}), 0.01), TypeError);
    EXPECT_THROW(flattening(*d->modelspace().add_circle({0, 0, 0}, 1), 0), ValueError);
}

TEST(DxfBoundingBox, ExactAndFastBoxesPerEntityType) {
    auto d = doc();
    auto& ms = d->modelspace();
    Entity* bez = spline(*d, 3, {{0, 0, 0}, {1, 2, 0}, {2, -2, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const double ym = 6 * (3 - std::sqrt(3.0)) / 6 * (1 - (3 - std::sqrt(3.0)) / 6) * (1 - 2 * (3 - std::sqrt(3.0)) / 6);
    auto* hatch = ms.new_entity("HATCH", {{"extrusion", Vec3{0, 0, -1}}});
    {
        HatchData h;
        BoundaryPath p;
        p.flags = BoundaryPath::Polyline | BoundaryPath::External;
        p.has_bulge = true;
        p.vertices = {{0, 0, 0}, {4, 0, 1}, {4, 2, 0}, {0, 2, 0}};  // a half circle out to x 5
        h.paths.push_back(p);
        set_hatch_data(*hatch, h);
    }
    struct Case {
        const char* name;
        Entity* e;
        double exact[4];
        double fast[4];
    };
    const Case cases[] = {
        {"line", ms.add_line({1, 2, 3}, {-4, 5, 6}), {-4, 2, 1, 5}, {-4, 2, 1, 5}},
        {"arc 0-90", ms.add_arc({0, 0, 0}, 1, 0, 90), {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"arc 350-10 across 0", ms.add_arc({0, 0, 0}, 2, 350, 10),
         {2 * std::cos(radians(10)), -2 * std::sin(radians(10)), 2, 2 * std::sin(radians(10))},
         {2 * std::cos(radians(10)), -2 * std::sin(radians(10)), 2 + 0, 2 * std::sin(radians(10))}},
        {"circle with extrusion -z", ms.add_circle({5, 5, 0}, 1, {{"extrusion", Vec3{0, 0, -1}}}), {-6, 4, -4, 6},
         {-6, 4, -4, 6}},
        {"cubic Bézier spline", bez, {0, -ym, 3, ym}, {0, -2, 3, 2}},
        {"bulged polyline", ms.add_lwpolyline({{0, 0, 0, 0, 1}, {2, 0, 0, 0, 0}}), {0, -1, 2, 0}, {0, -1, 2, 0}},
        {"mirrored bulged polyline",
         ms.add_lwpolyline({{0, 0, 0, 0, 1}, {2, 0, 0, 0, 0}}, false, {{"extrusion", Vec3{0, 0, -1}}}),
         {-2, -1, 0, 0}, {-2, -1, 0, 0}},
        {"hatch with an arc edge, extrusion -z", hatch, {-5, 0, 0, 2}, {-5, 0, 0, 2}},
        {"text", ms.add_text(QStringLiteral("AB"), {{"height", 2.0}, {"insert", Vec3{1, 1, 0}}}),
         {1, 1, 1 + (0.938 + 0.941) * 2, 3}, {1, 1, 1 + (0.938 + 0.941) * 2, 3}},
        {"solid", ms.new_entity("SOLID", {{"vtx0", Vec3{0, 0, 0}}, {"vtx1", Vec3{3, 0, 0}}, {"vtx2", Vec3{0, 1, 0}}}),
         {0, 0, 3, 1}, {0, 0, 3, 1}},
    };
    for (const auto& c : cases) {
        geometry_expect_box(box(c.e), c.exact[0], c.exact[1], c.exact[2], c.exact[3], std::string(c.name) + " exact", 1e-9);
        BoundingBox f = box(c.e, true);
        ASSERT_TRUE(f.has_data) << c.name;
        // The fast box holds the exact one and differs where control points stick out.
        EXPECT_NEAR(f.extmin.y, c.fast[1], 1e-3) << c.name << " fast";
        EXPECT_NEAR(f.extmax.y, c.fast[3], 1e-3) << c.name << " fast";
        EXPECT_LE(f.extmin.x, c.exact[0] + 1e-9) << c.name;
        EXPECT_GE(f.extmax.x, c.exact[2] - 1e-9) << c.name;
    }
    // Nothing measurable: no data.
    EXPECT_FALSE(box(ms.add_text(QStringLiteral("  "))).has_data);
    EXPECT_FALSE(box(ms.new_entity("XLINE")).has_data);
    EXPECT_FALSE(bbox::extents({}).has_data);
}

TEST(DxfTransform, UniformRotationAndMirrorMoveEveryBoxAlike) {
    // For each entity: the box after the transformation equals the
    // transformation of the box before (rotation by 90°, scaling by 2,
    // mirroring in x).
    auto d = doc();
    auto& ms = d->modelspace();
    BlockLayout* geo = d->blocks().new_block(QStringLiteral("*D1"));
    geo->add_line({0, 0, 0}, {4, 0, 0});
    geo->add_line({0, 0, 0}, {0, 1, 0});
    Dimension* dim = ms.add_linear_dim({0, 1, 0}, {0, 0, 0}, {4, 0, 0}, 0);
    dim->dxf().set("geometry", QStringLiteral("*D1"));
    // A dimension moves its definition points and its block's content.
    transform(*dim, Matrix44::translate(10, 0, 0));
    EXPECT_TRUE(dim->dxf().get_vec3("defpoint3").isclose({14, 0, 0}));
    EXPECT_TRUE(geo->snapshot()[0]->as<Line>()->end().isclose({14, 0, 0}));
    BlockLayout* blk = d->blocks().new_block(QStringLiteral("Box"), {1, 1, 0});
    blk->add_circle({1, 1, 0}, 1);
    auto* hatch = ms.new_entity("HATCH");
    {
        HatchData h;
        BoundaryPath p;
        HatchEdge a;
        a.type = HatchEdge::Arc;
        a.center = {2, 2, 0};
        a.radius = 1;
        a.start_angle = 0;
        a.end_angle = 180;
        HatchEdge l;
        l.start = {1, 2, 0};
        l.end = {3, 2, 0};
        p.edges = {a, l};
        h.paths.push_back(p);
        set_hatch_data(*hatch, h);
    }
    std::vector<Entity*> all = {
        ms.add_line({1, 2, 0}, {3, 5, 0}),
        ms.add_circle({2, 3, 0}, 1),
        ms.add_arc({2, 3, 0}, 1, 10, 100),
        ms.add_arc({2, 3, 0}, 1, 10, 100, {{"extrusion", Vec3{0, 0, -1}}}),
        ms.new_entity("ELLIPSE", {{"center", Vec3{2, 1, 0}}, {"major_axis", Vec3{3, 1, 0}}, {"ratio", 0.5},
                                  {"start_param", 0.5}, {"end_param", 4.0}}),
        ms.add_lwpolyline({{0, 0, 0, 0, 0.5}, {2, 1, 0, 0, 0}, {3, 3, 0, 0, -1}, {4, 1, 0, 0, 0}}, true),
        spline(*d, 3, {{0, 0, 0}, {1, 3, 0}, {2, -1, 0}, {4, 2, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}),
        ms.add_text(QStringLiteral("Ab"), {{"insert", Vec3{1, 2, 0}}, {"height", 1.5}, {"rotation", 30.0}}),
        ms.add_mtext(QStringLiteral("one\\Ptwo"), {{"insert", Vec3{1, 2, 0}}, {"char_height", 1.0}}),
        ms.add_blockref(QStringLiteral("Box"), {5, 5, 0}, {{"rotation", 45.0}}),
        ms.new_entity("SOLID", {{"vtx0", Vec3{0, 0, 0}}, {"vtx1", Vec3{2, 0, 0}}, {"vtx2", Vec3{0, 1, 0}},
                                {"vtx3", Vec3{2, 1, 0}}}),
        hatch,
        dim,
    };
    struct M {
        const char* name;
        Matrix44 m;
        std::function<BoundingBox(const BoundingBox&)> expected;
    };
    const M ms_[] = {
        {"z_rotate 90 and scale 2", Matrix44::z_rotate(std::numbers::pi / 2) * Matrix44::scale(2),
         [](const BoundingBox& b) {
             BoundingBox r;
             r.extend(Vec3{-2 * b.extmax.y, 2 * b.extmin.x, 0});
             r.extend(Vec3{-2 * b.extmin.y, 2 * b.extmax.x, 0});
             return r;
         }},
        {"mirror in x", Matrix44::scale(-1, 1, 1),
         [](const BoundingBox& b) {
             BoundingBox r;
             r.extend(Vec3{-b.extmax.x, b.extmin.y, 0});
             r.extend(Vec3{-b.extmin.x, b.extmax.y, 0});
             return r;
         }},
    };
    for (const auto& t : ms_) {
        for (Entity* e : all) {
            std::unique_ptr<Entity> c = e->copy();
            Entity* placed = ms.add_entity(std::move(c));
            BoundingBox before = box(placed);
            ASSERT_NO_THROW(transform(*placed, t.m)) << e->dxftype() << " " << t.name;
            BoundingBox after = box(placed), want = t.expected(before);
            // Texts are measured by width estimates, which rotate exactly as well.
            geometry_expect_box(after, want.extmin.x, want.extmin.y, want.extmax.x, want.extmax.y,
                       std::string(e->dxftype()) + " " + t.name, 1e-7);
            ms.delete_entity(placed);
        }
    }
    // The text got twice the height and the rotation turned with the matrix.
    Entity* t = all[7]->copy().release();
    std::unique_ptr<Entity> own(t);
    transform(*t, Matrix44::z_rotate(std::numbers::pi / 2) * Matrix44::scale(2));
    EXPECT_DOUBLE_EQ(t->dxf().get_double("height"), 3.0);
    EXPECT_NEAR(t->dxf().get_double("rotation"), 120.0, 1e-9);
}

TEST(DxfTransform, RefusalsAreOrdinaryErrors) {
    auto d = doc();
    auto& ms = d->modelspace();
    Matrix44 stretch = Matrix44::scale(2, 1, 1);
    struct Case {
        Entity* e;
        const char* type_name;  // empty: transforms
    };
    const Case cases[] = {
        {ms.add_circle({0, 0, 0}, 1), "NonUniformScalingError"},
        {ms.add_arc({0, 0, 0}, 1, 0, 90), "NonUniformScalingError"},
        {ms.add_lwpolyline({{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}}), "NonUniformScalingError"},
        {ms.add_lwpolyline({{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}}), ""},
        {ms.new_entity("ELLIPSE", {{"major_axis", Vec3{1, 0, 0}}, {"ratio", 0.5}}), ""},
        {ms.add_line({0, 0, 0}, {1, 1, 0}), ""},
        {ms.new_entity("3DSOLID"), "NotImplementedError"},
        {ms.new_entity("ACAD_PROXY_ENTITY"), "NotImplementedError"},
    };
    for (const auto& c : cases) {
        std::string got;
        try {
            transform(*c.e, stretch);
        } catch (const NotTransformable& e) {
            got = e.type_name();
        }
        EXPECT_EQ(got, c.type_name) << c.e->dxftype();
    }
    // The stretched ellipse is twice as wide, its box exact.
    geometry_expect_box(box(cases[4].e), -2, -0.5, 2, 0.5, "stretched ellipse");
}

TEST(DxfHatch, BoundaryPathsOfAFileChainAndSurviveARoundTrip) {
    auto d = doc();
    auto* h = d->modelspace().new_entity("HATCH");
    HatchData data;
    BoundaryPath poly;
    poly.flags = BoundaryPath::Polyline;
    poly.has_bulge = true;
    poly.vertices = {{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}};
    BoundaryPath edges;
    HatchEdge a;
    a.type = HatchEdge::Arc;
    a.center = {5, 5, 0};
    a.radius = 2;
    a.start_angle = -90;
    a.end_angle = -270;
    a.ccw = false;
    HatchEdge e;
    e.type = HatchEdge::Ellipse;
    e.center = {5, 5, 0};
    e.major_axis = {0, 2, 0};
    e.ratio = 0.5;
    e.start_angle = 0;
    e.end_angle = 180;
    edges.edges = {a, e};
    edges.source_handles = {QStringLiteral("1F")};
    data.paths = {poly, edges};
    data.pattern_type = 1;
    data.pattern_scale = 2;
    data.pattern.push_back({45, {0, 0, 0}, {-2.2, 2.2, 0}, {3.0, -1.0}});
    data.seeds = {{1, 1, 0}};
    h->dxf().set("solid_fill", 0LL);
    set_hatch_data(*h, data);
    HatchData back = hatch_data(*h);
    ASSERT_EQ(back.paths.size(), 2u);
    EXPECT_EQ(back.paths[0].vertices.size(), 3u);
    EXPECT_EQ(back.paths[0].vertices[0].bulge, 0.5);
    ASSERT_EQ(back.paths[1].edges.size(), 2u);
    EXPECT_FALSE(back.paths[1].edges[0].ccw);
    EXPECT_EQ(back.paths[1].edges[1].type, HatchEdge::Ellipse);
    EXPECT_EQ(back.paths[1].source_handles, std::vector<QString>{QStringLiteral("1F")});
    ASSERT_EQ(back.pattern.size(), 1u);
    EXPECT_EQ(back.pattern[0].dashes, (std::vector<double>{3.0, -1.0}));
    EXPECT_EQ(back.pattern_scale, 2);
    EXPECT_EQ(back.seeds.size(), 1u);
    // The clockwise arc edge stores negated angles: it starts at 90°.
    EllipseArc arc = edge_arc(back.paths[1].edges[0], 0);
    EXPECT_TRUE(arc.end_point().isclose({5, 7, 0}, 1e-12));

    // Damaged path data is a structure error, not a crash.
    auto* bad = d->modelspace().new_entity("HATCH");
    bad->raw_tags_for_update() = {{91, "2"}, {92, "2"}, {72, "0"}, {73, "1"}, {93, "5"}, {10, "1"}};
    EXPECT_THROW(hatch_data(*bad), StructureError);
}

TEST(DxfCircleFit, APolygonOrSplineDrawsACircleWhereItsPointsStayOnIt) {
    // n points of the circle r 9 about (100, 50), or of an ellipse 9 × ry.
    auto obvod = [](int n, double ry = 9, bool opakuj = false) {
        std::vector<std::pair<double, double>> b;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * (k + 0.25) / n;
            b.emplace_back(100 + 9 * std::cos(a), 50 + ry * std::sin(a));
        }
        if (opakuj) b.push_back(b.front());
        return b;
    };
    const struct {
        const char* meno;
        std::vector<std::pair<double, double>> body;
        bool kruh;
    } pripady[] = {
        {"72-gon", obvod(72), true},
        {"72-gon, its first point again at its end", obvod(72, 9, true), true},
        {"12-gon", obvod(12), true},
        {"11 points", obvod(11), false},
        {"6-gon", obvod(6), false},
        // 0.5 off the radius, against 1 % of it (0.09).
        {"an ellipse 9 x 8.5 of 72 points", obvod(72, 8.5), false},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const std::optional<CircleFit> k = drawn_circle(c.body, true);
        ASSERT_EQ(k.has_value(), c.kruh);
        if (!k) continue;
        EXPECT_NEAR(k->cx, 100, 1e-9);
        EXPECT_NEAR(k->cy, 50, 1e-9);
        EXPECT_NEAR(k->r, 9, 1e-9);
    }
    // An open run of 5 points of a circle is an arc of it; of 4, none.
    std::vector<std::pair<double, double>> oblk;
    for (int k = 0; k <= 4; ++k)
        oblk.emplace_back(9 * std::cos(std::numbers::pi / 8 * k), 9 * std::sin(std::numbers::pi / 8 * k));
    EXPECT_TRUE(drawn_circle(oblk, false));
    oblk.pop_back();
    EXPECT_FALSE(drawn_circle(oblk, false));
}

}  // namespace dxf_geometry_test
