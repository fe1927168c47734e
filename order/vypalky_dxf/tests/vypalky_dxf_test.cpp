// Flame-cutting files: segments, arcs and loops, chaining, texts, entity
// tests, the analysis on small drawings and on the sample files, units and
// scale, contours, drilling crosses and hole-diameter layers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <map>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace vypalky_dxf_test {

using namespace order::vypalky_dxf;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Tangent of 22.5°, the bulge of a quarter circle: a bulge is the tangent of a quarter of the
// swept angle, positive counterclockwise. So a 90° arc has 0.4142, a half circle 1, and 270° has
// tan 67.5°.
const double T225 = std::tan(std::numbers::pi / 8.0);

// Field by field, so that a failure names the coordinate that is off. The bulge is compared with
// its sign: an arc with the right ends but travelled the wrong way fails on b alone.
void blizko(const Usek& a, const Usek& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x0, b.x0, tol);
    EXPECT_NEAR(a.y0, b.y0, tol);
    EXPECT_NEAR(a.x1, b.x1, tol);
    EXPECT_NEAR(a.y1, b.y1, tol);
    EXPECT_NEAR(a.b, b.b, tol);
}

// Null stands for a sample that was not found; SampleFiles turns it into a skip. Reading goes
// through citaj_subor, the reading the order code uses, which may turn mirrored entities to face
// the viewer, so its document can differ from what readfile gives for the same path.
std::unique_ptr<dxf::entities::Document> subor(const char* meno) {
    const QString p = testsupport::fixture(u"dxf2gcode-plasma/dxf/"_s + base::to_q(meno));
    if (p.isEmpty()) return nullptr;
    return drawing::diely::citaj_subor(p).doc;
}

// ---------------------------------------------------------------------------
// Segment arcs, extents and points

TEST(UsekyOblukov, CentresExtentsAndPoints) {
    // Each row is a segment (ends and bulge), its arc as centre, radius, start angle and signed
    // sweep, its extent as min x, min y, max x, max y, and its point count. The counts follow
    // whole 5° steps plus one: 180° gives 36 + 1 = 37, 90° gives 19, 270° gives 55, and bulge 2, a
    // sweep of 253.74°, gives 50 + 1 = 51. That last arc has radius 10·(1 + 4)/(4·2) = 6.25 and
    // dips 10 below its chord.
    const struct {
        Usek s;
        Obluk o;
        std::array<double, 4> rozsah;
        size_t bodov;
    } pripady[] = {
        {{0, 0, 10, 0, 1}, {5, 0, 5, std::numbers::pi, std::numbers::pi}, {0, -5, 10, 0}, 37},
        {{0, 0, 10, 0, -1}, {5, 0, 5, std::numbers::pi, -std::numbers::pi}, {0, 0, 10, 5}, 37},
        {{10, 0, 0, 10, T225}, {0, 0, 10, 0, std::numbers::pi / 2}, {0, 0, 10, 10}, 19},
        {{10, 0, -10, 0, 1}, {0, 0, 10, 0, std::numbers::pi}, {-10, 0, 10, 10}, 37},
        {{10, 0, 0, 10, -std::tan(3 * std::numbers::pi / 8)}, {0, 0, 10, 0, -3 * std::numbers::pi / 2}, {-10, -10, 10, 10}, 55},
        {{0, 0, 10, 0, 2}, {5, -3.75, 6.25, std::atan2(3.75, -5.0), 4 * std::atan(2.0)}, {-1.25, -10, 11.25, 0}, 51},
    };
    for (const auto& p : pripady) {
        const Obluk o = _obluk(p.s);
        EXPECT_NEAR(o.cx, p.o.cx, 1e-9);
        EXPECT_NEAR(o.cy, p.o.cy, 1e-9);
        EXPECT_NEAR(o.R, p.o.R, 1e-9);
        // Start angles of π and −π are one direction, so only their size is compared. The sweep on
        // the next line keeps its sign, as that sign is what tells a clockwise arc.
        EXPECT_NEAR(std::fabs(o.a0), std::fabs(p.o.a0), 1e-9);
        EXPECT_NEAR(o.th, p.o.th, 1e-12);
        // The extent must take in the axis points the arc passes and no others: the half circle
        // under the chord from 0 to 10 reaches y −5 but stays at 0 above it, while its clockwise
        // twin reaches +5.
        const auto r = _rozsah_useku(p.s);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[size_t(i)], p.rozsah[size_t(i)], 1e-9) << p.s.b;
        const auto b = _body_useku(p.s);
        EXPECT_EQ(b.size(), p.bodov) << p.s.b;
        EXPECT_NEAR(b.back().first, p.s.x1, 1e-9);
        EXPECT_NEAR(b.back().second, p.s.y1, 1e-9);
    }
    // A segment's points leave out its start and close with its end. Points of consecutive
    // segments can therefore be strung together without doubling a vertex; a straight edge
    // contributes just its end.
    EXPECT_EQ(_body_useku({0, 0, 3, 4, 0}), (std::vector<std::pair<double, double>>{{3, 4}}));
    EXPECT_EQ(_rozsah_useku({3, 4, 0, 0, 0}), (std::array<double, 4>{0, 0, 3, 4}));
}

TEST(Slucky, CirclesSquaresAndContainment) {
    // A loop given as a circle has no segments of its own; it gets two counterclockwise half
    // circles starting at the leftmost point. Code that walks segments can then treat it like any
    // other loop, with 2 × 37 = 74 points.
    const order::vypalky_dxf::Slucka k({}, u"0"_s, Kruh{0, 0, 10});
    ASSERT_EQ(k.useky.size(), 2u);
    blizko(k.useky[0], {-10, 0, 10, 0, 1});
    blizko(k.useky[1], {10, 0, -10, 0, 1});
    EXPECT_EQ(k.bbox, (std::array<double, 4>{-10, -10, 10, 10}));
    ASSERT_EQ(k.body.size(), 74u);
    EXPECT_NEAR(k.body.back().first, -10, 1e-9);
    // The area is that of the point polygon, not of the true circle: a regular 74-gon of radius 10
    // has 37·100·sin(π/37) ≈ 313.78, a little under 314.16. Callers comparing areas have to allow
    // for this shortfall.
    EXPECT_NEAR(k.plocha, 313.78, 0.01);
    EXPECT_LT(k.plocha, std::numbers::pi * 100);
    EXPECT_THROW(order::vypalky_dxf::Slucka({}, u"0"_s), base::ValueError);

    // A square from (a, a) to (b, b). For the clockwise one the order of the edges is reversed and
    // each edge is turned by obrat as well; reversing the order alone would leave edges whose ends
    // no longer meet their successors' starts.
    auto stvorec = [](double a, double b, bool ccw) {
        std::vector<Usek> u = {{a, a, b, a, 0}, {b, a, b, b, 0}, {b, b, a, b, 0}, {a, b, a, a, 0}};
        if (!ccw) {
            std::vector<Usek> r;
            for (auto it = u.rbegin(); it != u.rend(); ++it) r.push_back(obrat(*it));
            u = r;
        }
        return order::vypalky_dxf::Slucka(u, u"0"_s);
    };
    const order::vypalky_dxf::Slucka s = stvorec(0, 10, true), sc = stvorec(0, 10, false);
    EXPECT_EQ(s.body, (std::vector<std::pair<double, double>>{{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    // The area carries the direction: +100 counterclockwise, −100 for the same square walked
    // clockwise. Code that needs a size has to take the absolute value.
    EXPECT_EQ(s.plocha, 100);
    EXPECT_EQ(sc.plocha, -100);
    EXPECT_EQ(s.bbox, (std::array<double, 4>{0, 0, 10, 10}));
    // Containment is half open: points on the left and bottom edges count as inside, those on the
    // right and top edges do not, and there is no tolerance, so 1e-7 outside is outside. The
    // result must not depend on the direction of the loop, which is why both squares go through
    // the same points.
    for (const order::vypalky_dxf::Slucka* q : {&s, &sc}) {
        for (auto [x, y] : std::vector<std::pair<double, double>>{{5, 5}, {0, 5}, {5, 0}, {0, 0}})
            EXPECT_TRUE(obsahuje(*q, x, y)) << x << " " << y;
        for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 5}, {5, 10}, {10, 0}, {10, 10}, {0, 10}, {-1e-7, 5}, {-2e-6, 5}})
            EXPECT_FALSE(obsahuje(*q, x, y)) << x << " " << y;
    }
    const order::vypalky_dxf::Slucka maly = stvorec(4, 6, true);
    EXPECT_TRUE(v_nej(maly, s));
    EXPECT_FALSE(v_nej(s, maly));
    // A loop does not lie in itself or in an identical copy. If it did, two copies of one outline
    // would each be inside the other and neither would be left as an outer loop.
    EXPECT_FALSE(v_nej(s, s));
    EXPECT_FALSE(v_nej(s, stvorec(0, 10, true)));
    EXPECT_TRUE(v_nej(order::vypalky_dxf::Slucka({}, u"0"_s, Kruh{5, 5, 1}), s));
}

TEST(Slucky, RoundHolesAndOvalSlots) {
    // Two half circles of one direction about one centre make a full turn and are recognised as a
    // hole; the direction itself does not matter, as the clockwise pair shows.
    const auto k = _kruh_zo_slucky({{0, 0, 10, 0, 1}, {10, 0, 0, 0, 1}});
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->cx, 5, 1e-9);
    EXPECT_NEAR(k->r, 5, 1e-9);
    EXPECT_TRUE(_kruh_zo_slucky({{0, 0, 10, 0, -1}, {10, 0, 0, 0, -1}}));
    const std::vector<Usek> stvrte{{10, 0, 0, 10, T225}, {0, 10, -10, 0, T225}, {-10, 0, 0, -10, T225}, {0, -10, 10, 0, T225}};
    EXPECT_TRUE(_kruh_zo_slucky(stvrte));
    // Arcs that share a centre are not enough, they have to add up to a full turn: three quarters
    // reach 270° and are refused.
    EXPECT_FALSE(_kruh_zo_slucky({stvrte[0], stvrte[1], stvrte[2]}));
    // The second arc is turned the other way here, so it runs back along the same lower half
    // instead of closing over the top. The ends meet, yet no circle is enclosed.
    EXPECT_FALSE(_kruh_zo_slucky({{0, 0, 10, 0, 1}, {10, 0, 0, 0, -1}}));
    EXPECT_FALSE(_kruh_zo_slucky({{0, 0, 10, 0, 1}, {10, 0, 0, 0, 0}}));
    EXPECT_FALSE(_kruh_zo_slucky({}));
    // Small drawing errors are tolerated: the second half is shifted by 0.009 in x and y, which
    // puts the two centres about 0.013 apart.
    EXPECT_TRUE(_kruh_zo_slucky({{0, 0, 10, 0, 1}, {10.009, 0.009, 0.009, 0.009, 1}}));

    // An oval slot is two straight sides and two half circles. c1 is the centre of the first arc
    // met in segment order: 30 here and when the loop begins with that arc, 0 when it begins with
    // the other one. The loop may run in either direction.
    const order::vypalky_dxf::Slucka slot({{0, -5, 30, -5, 0}, {30, -5, 30, 5, 1}, {30, 5, 0, 5, 0}, {0, 5, 0, -5, 1}}, u"0"_s);
    auto s = _stadion(slot);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->c1.first, 30, 1e-9);
    EXPECT_NEAR(s->c2.first, 0, 1e-9);
    EXPECT_NEAR(s->r, 5, 1e-9);
    s = _stadion(order::vypalky_dxf::Slucka({{30, -5, 30, 5, 1}, {30, 5, 0, 5, 0}, {0, 5, 0, -5, 1}, {0, -5, 30, -5, 0}}, u"0"_s));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->c1.first, 30, 1e-9);
    s = _stadion(order::vypalky_dxf::Slucka({{0, -5, 0, 5, -1}, {0, 5, 30, 5, 0}, {30, 5, 30, -5, -1}, {30, -5, 0, -5, 0}}, u"0"_s));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->c1.first, 0, 1e-9);
    // Bulges of −1 on a counterclockwise loop bend the ends inwards, a waisted shape and no slot.
    // The clockwise slot above has −1 too and is accepted, so the sign has to be judged against
    // the direction of the loop.
    EXPECT_FALSE(_stadion(order::vypalky_dxf::Slucka({{0, -5, 30, -5, 0}, {30, -5, 30, 5, -1}, {30, 5, 0, 5, 0}, {0, 5, 0, -5, -1}}, u"0"_s)));
    EXPECT_FALSE(_stadion(order::vypalky_dxf::Slucka({{0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 0, 1, 0}, {0, 1, 0, 0, 0}}, u"0"_s)));
}

// ---------------------------------------------------------------------------
// Entity segments

TEST(UsekyEntit, LinesArcsPolylinesAndCurves) {
    VzorkaVykresu v;
    auto& m = v.model();
    // The result has two parts: an optional list of segments and a closed flag. No list at all
    // means the entity cannot be turned into segments; an empty list means it was understood but
    // has no length.
    auto jeden = [](const dxf::entities::Entity* e) { return _useky_entity(*e); };
    auto r = jeden(m.add_line({0, 0, 5}, {10, 0, 7}));
    ASSERT_TRUE(r.useky);
    EXPECT_EQ(*r.useky, (std::vector<Usek>{{0, 0, 10, 0, 0.0}}));
    EXPECT_FALSE(r.uzavrete);
    r = jeden(m.add_arc({0, 0, 0}, 10, 0, 90));
    blizko(r.useky->at(0), {10, 0, 0, 10, T225});
    // An extrusion of (0, 0, −1) mirrors x: the arc from (10, 0) to (0, 10) becomes one from (−10,
    // 0) to (0, 10), now travelled clockwise. Mirroring the ends without flipping the bulge would
    // bend the arc to the wrong side.
    r = jeden(m.add_arc({0, 0, 0}, 10, 0, 90, {{"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1})}}));
    blizko(r.useky->at(0), {-10, 0, 0, 10, -T225});
    // This arc passes through 0°: 10 − 350 is −340, which has to be brought to a sweep of 20°.
    r = jeden(m.add_arc({0, 0, 0}, 10, 350, 10));
    EXPECT_NEAR(4 * std::atan(r.useky->at(0).b), 20.0 * std::numbers::pi / 180.0, 1e-12);
    // A sweep over 180° is split into two equal arcs, here 135° each with bulge tan 33.75° =
    // 0.668, meeting at the arc's midpoint (−7.07, 7.07). Exactly 180° stays one segment with
    // bulge 1.
    r = jeden(m.add_arc({0, 0, 0}, 10, 0, 270));
    ASSERT_EQ(r.useky->size(), 2u);
    EXPECT_NEAR(r.useky->at(0).x1, -7.0710678118654755, 1e-12);
    EXPECT_NEAR(r.useky->at(0).b, 0.66817863791929888, 1e-12);
    r = jeden(m.add_arc({0, 0, 0}, 10, 0, 180));
    ASSERT_EQ(r.useky->size(), 1u);
    EXPECT_NEAR(r.useky->at(0).b, 1.0, 1e-12);
    // Equal start and end angles sweep nothing and are refused, not read as a full circle.
    EXPECT_FALSE(jeden(m.add_arc({0, 0, 0}, 10, 30, 30)).useky);
    // An arc not in the x/y plane cannot be cut as drawn.
    EXPECT_FALSE(
        jeden(m.add_arc({0, 0, 0}, 10, 0, 90, {{"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 1, 1})}})).useky);

    r = jeden(m.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
    EXPECT_EQ(r.useky->size(), 4u);
    EXPECT_TRUE(r.uzavrete);
    r = jeden(m.add_lwpolyline({{0, 0, 0, 0, 1.0}, {10, 0, 0, 0, 1.0}}, true));
    EXPECT_EQ(r.useky->size(), 2u);
    EXPECT_TRUE(_kruh_zo_slucky(*r.useky));
    // The open flag does not decide alone: the last vertex lies 0.03 from the first, so the
    // polyline counts as closed and the gap gets a fifth segment of its own. Where the last vertex
    // repeats the first exactly, as in the next case, no extra segment is added.
    r = jeden(m.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.03, 0}}));
    EXPECT_EQ(r.useky->size(), 5u);
    EXPECT_TRUE(r.uzavrete);
    r = jeden(m.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_EQ(r.useky->size(), 4u);
    EXPECT_TRUE(r.uzavrete);
    // Two equal vertices give an empty list instead of none: the entity is readable, it just holds
    // nothing to cut.
    r = jeden(m.add_lwpolyline({{1, 1}, {1, 1}}));
    EXPECT_TRUE(r.useky && r.useky->empty());
    // Bulge 2 sweeps 253.74° and is split like the long arc above: two halves of 126.87°, each
    // with bulge tan 31.72° = 0.618.
    r = jeden(m.add_lwpolyline({{0, 0, 0, 0, 2.0}, {10, 0}}));
    ASSERT_EQ(r.useky->size(), 2u);
    EXPECT_NEAR(r.useky->at(0).b, 0.61803398874989485, 1e-12);
    EXPECT_NEAR(r.useky->at(1).b, 0.61803398874989485, 1e-12);
    // A flat polyline is stored in its own mirrored plane, so the extrusion turns 0.5 into −0.5.
    // With flag 8 it is a 3D polyline, whose vertices are already world coordinates; applying the
    // extrusion there would mirror it wrongly, so 0.5 stays. Flag 64 is a mesh and has no outline
    // to follow.
    auto* p2 = v.polyciara(m, {{0, 0, 0.5}, {10, 0}});
    p2->dxf().set("extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1}));
    EXPECT_NEAR(jeden(p2).useky->at(0).b, -0.5, 1e-12);
    auto* p3 = v.polyciara(m, {{0, 0, 0.5}, {10, 0}});
    p3->dxf().set("flags", dxf::tags::Value(8LL));
    p3->dxf().set("extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1}));
    EXPECT_NEAR(jeden(p3).useky->at(0).b, 0.5, 1e-12);
    auto* mesh = v.polyciara(m, {{0, 0}, {1, 0}});
    mesh->dxf().set("flags", dxf::tags::Value(64LL));
    EXPECT_FALSE(jeden(mesh).useky);
    // Circles and points are refused by this function, but not by the analysis: rozbor reports a
    // circle as a loop with its own kruh and a point among its points.
    EXPECT_FALSE(jeden(m.add_circle({0, 0, 0}, 5)).useky);
    EXPECT_FALSE(jeden(m.add_point({0, 0, 0})).useky);
    // The ellipse becomes a run of segments; what matters is that its last end comes back to its
    // first start within TOL, as a closed loop must.
    v.elipsa(m, 0, 0, 10, 0.5);
    const dxf::entities::Entity* el = m.query("ELLIPSE").back();
    r = jeden(el);
    ASSERT_TRUE(r.useky);
    EXPECT_TRUE(r.uzavrete);
    EXPECT_LE(std::hypot(r.useky->back().x1 - r.useky->front().x0, r.useky->back().y1 - r.useky->front().y0), TOL);
}

// ---------------------------------------------------------------------------
// Chaining

TEST(Spoj, ChainsOfFreeSegments) {
    // The first part of the result holds the closed chains, the second the open ones. A segment of
    // no length goes to the open ones, although its two ends coincide, so it cannot pass for a
    // loop.
    EXPECT_EQ(_spoj({}), (std::pair<std::vector<std::vector<Usek>>, std::vector<std::vector<Usek>>>{}));
    auto [u, o] = _spoj({{1, 1, 1, 1, 0}});
    EXPECT_TRUE(u.empty());
    EXPECT_EQ(o.size(), 1u);
    // A triangle in any order and direction.
    std::tie(u, o) = _spoj({{10, 0, 0, 0, 0}, {0, 10, 10, 0, 0}, {0, 0, 0, 10, 0}});
    ASSERT_EQ(u.size(), 1u);
    // The chain starts with the first segment given and takes whichever one continues its end:
    // from (0, 0) that is the third, and the second then leads back to (10, 0). The order of
    // drawing thus fixes where the loop starts, not which loop is found.
    EXPECT_EQ(u[0], (std::vector<Usek>{{10, 0, 0, 0, 0}, {0, 0, 0, 10, 0}, {0, 10, 10, 0, 0}}));
    // Joining at 0.05, not at 0.0501; 1.0 and 1.05 do not join (computed distance above 0.05).
    std::tie(u, o) = _spoj({{-5, 0, 0, 0, 0}, {0.05, 0, 5, 0, 0}});
    EXPECT_EQ(o.size(), 1u);
    std::tie(u, o) = _spoj({{-5, 0, 0, 0, 0}, {0.0501, 0, 5, 0, 0}});
    EXPECT_EQ(o.size(), 2u);
    std::tie(u, o) = _spoj({{-5, 0, 1.0, 0, 0}, {1.05, 0, 5, 0, 0}});
    EXPECT_EQ(o.size(), 2u);
    // These ends lie on the two sides of zero, 0.02 apart, and must join like any other pair
    // within the tolerance.
    std::tie(u, o) = _spoj({{-5, 0, -0.01, 0, 0}, {0.01, 0, 5, 0, 0}});
    EXPECT_EQ(o.size(), 1u);
    // Middle, first, last of an open run.
    std::tie(u, o) = _spoj({{1, 0, 2, 0, 0}, {1, 0, 0, 0, 0.5}, {2, 0, 3, 0, 0}});
    ASSERT_EQ(o.size(), 1u);
    // The chain grows at both ends. The second segment, drawn from 1 to 0, is put in front of the
    // first and turned round for it; turning reverses the travel, so its bulge changes from 0.5 to
    // −0.5.
    EXPECT_EQ(o[0], (std::vector<Usek>{{0, 0, 1, 0, -0.5}, {1, 0, 2, 0, 0}, {2, 0, 3, 0, 0}}));
    // Two copies of one segment close as a chain of two; two half circles too.
    std::tie(u, o) = _spoj({{0, 0, 5, 0, 0}, {0, 0, 5, 0, 0}});
    ASSERT_EQ(u.size(), 1u);
    // The copy is turned to lead back to the start, and −0.0 equals 0.0 in the comparison. _spoj
    // itself drops no repeats, so a line drawn twice closes as a false loop of two; rozbor has to
    // remove repeats before chaining.
    EXPECT_EQ(u[0][1], (Usek{5, 0, 0, 0, -0.0}));
    std::tie(u, o) = _spoj({{0, 0, 10, 0, 1}, {10, 0, 0, 0, 1}});
    EXPECT_EQ(u.size(), 1u);
    // At a branching point the first end in scan order wins; the rest starts a chain of its own.
    std::tie(u, o) = _spoj({{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {1, 0, 1, 1, 0}});
    ASSERT_EQ(o.size(), 2u);
    // Three segments meet at (1, 0). The first chain goes on with the one leading to (2, 0), and
    // the upright one is left as an open chain of a single segment.
    EXPECT_EQ(o[0].size(), 2u);
    EXPECT_EQ(o[0][1], (Usek{1, 0, 2, 0, 0}));
}

// ---------------------------------------------------------------------------
// Texts

TEST(TextyVypalku, CaptionsMarksAndRejections) {
    // Captions in several languages map to one key, without regard to case or accents: Stück and
    // Quantité both mean the count. Unknown captions, even one ending in "Nr", give no key.
    EXPECT_EQ(_kluc_textu(u"Pos. Nr"_s), u"poz"_s);
    EXPECT_EQ(_kluc_textu(u"Stück"_s), u"pocet"_s);
    EXPECT_EQ(_kluc_textu(u"Épaisseur"_s), u"hrubka"_s);
    EXPECT_EQ(_kluc_textu(u"T"_s), u"hrubka"_s);
    EXPECT_EQ(_kluc_textu(u"Quantité"_s), u"pocet"_s);
    EXPECT_FALSE(_kluc_textu(u"Datum"_s));
    EXPECT_FALSE(_kluc_textu(u"Material Nr"_s));

    // One text alone in a fresh drawing, so that the outcome depends on this text and its layer.
    // _texty gives no list at all when a text is not understood, which differs from an empty list.
    auto jeden = [](const char* t, const char* vrstva = "0") {
        auto doc = dxf::entities::Document::new_document();
        doc->modelspace().add_text(base::to_q(t), {{"layer", dxf::tags::Value(base::to_q(vrstva))}});
        return _texty(*doc);
    };
    // std::get throws if the text was read as something else than a combined caption, so a wrong
    // kind fails the test as well as a wrong value.
    auto npa = [&](const char* t) { return std::get<Npa>(jeden(t)->at(0).hodnota); };
    // The caption is split at its plus signs into count, designation and an optional grade.
    // Everything after the second plus belongs to the grade, further pluses included ("S235 + x").
    // A trailing comma is dropped; a semicolon is dropped when it stands apart but stays when it
    // touches the designation.
    EXPECT_EQ(npa("2 + PL10*200"), (Npa{2, u"PL10*200"_s, {}}));
    EXPECT_EQ(npa("2+PL10+S355J2"), (Npa{2, u"PL10"_s, u"S355J2"_s}));
    EXPECT_EQ(npa("2 + PL12*300 + S355J2,"), (Npa{2, u"PL12*300"_s, u"S355J2"_s}));
    EXPECT_EQ(npa("12+ HEA200 + S235 + x"), (Npa{12, u"HEA200"_s, u"S235 + x"_s}));
    EXPECT_EQ(npa("02 + X"), (Npa{2, u"X"_s, {}}));
    EXPECT_EQ(npa("2 + PL10;"), (Npa{2, u"PL10;"_s, {}}));
    EXPECT_EQ(npa("2 + PL10 ;"), (Npa{2, u"PL10"_s, {}}));
    // The plate in any form of the one reading of designations.
    EXPECT_EQ(npa("3 + PL 10"), (Npa{3, u"PL 10"_s, {}}));
    EXPECT_EQ(npa("3 + Blech 10x200 + S235JR"), (Npa{3, u"Blech 10x200"_s, u"S235JR"_s}));
    // A count written as a word does not lose the line: designation and grade are kept and the
    // count is 0, which a later step can tell from a real number of pieces.
    EXPECT_EQ(npa("drei + PL 1/2 + S235JR"), (Npa{0, u"PL 1/2"_s, u"S235JR"_s}));
    EXPECT_FALSE(jeden("3 + Pos 10"));
    // The value is what follows the caption, still as text: "4 ks" keeps its unit, and turning it
    // into a number is left to the later folding. A caption with nothing after it ("Menge:") still
    // gives a field, with an empty value.
    const struct {
        const char* t;
        const char* druh;
        const char* hodnota;
    } polia[] = {{"Pos: 12", "poz", "12"},
                 {"Poz.: 5", "poz", "5"},
                 {"Stück: 4 ks", "pocet", "4 ks"},
                 {"t=10", "hrubka", "10"},
                 {"Menge:", "pocet", ""},
                 {"Pos. Nr.: 12", "poz", "12"},
                 {"Épaisseur = 8", "hrubka", "8"},
                 // A position, a count or a thickness after its caption
                 // without a colon, as a drawing without line weights
                 // describes its plate; a plate's word before the caption.
                 {"Pos. 12", "poz", "12"},
                 // The caption's point alone parts it from the position;
                 // the German captions with their "Nr." read as one.
                 {"Pos.33", "poz", "33"},
                 {"Poz.7", "poz", "7"},
                 {"Pos. Nr. 12", "poz", "12"},
                 {"Pos.-Nr. 12", "poz", "12"},
                 {"Teil-Nr. 5", "poz", "5"},
                 // Every caption of a mark the other readers take.
                 {"Pozícia: 5", "poz", "5"},
                 {"Repère: 5", "poz", "5"},
                 {"Posizione: 5", "poz", "5"},
                 {"Bauteil-Nr. 5", "poz", "5"},
                 {"Positions-Nr.: 5", "poz", "5"},
                 {"Part: 5", "poz", "5"},
                 {"Qty 12", "pocet", "12"},
                 {"Blech t=10", "hrubka", "10"},
                 {"Plech hr. 10", "hrubka", "10"}};
    for (const auto& p : polia) {
        const auto r = jeden(p.t);
        ASSERT_TRUE(r) << p.t;
        EXPECT_EQ(r->at(0).druh, base::to_q(p.druh)) << p.t;
        EXPECT_EQ(std::get<QString>(r->at(0).hodnota), base::to_q(p.hodnota)) << p.t;
    }
    // Short texts without a caption count as marks of the part. They need more than digits, as
    // bare numbers are refused below, and the length limit is 40 characters: 40 are taken, 41 are
    // not.
    for (const char* t : {"P1", "12a", "A-12/3", "(P12)", "vx/148"}) EXPECT_EQ(jeden(t)->at(0).druh, u"znacka"_s) << t;
    EXPECT_TRUE(jeden(std::string(40, 'A').c_str()));
    EXPECT_FALSE(jeden(std::string(41, 'A').c_str()));
    // On a layer whose name begins with one of the marking words any text is taken, even a bare
    // "12.5" that is refused elsewhere. The word has to open the name: TEXT_1 qualifies, MYTEXT
    // does not; case is ignored.
    for (const char* l : {"MARK", "Scribe_1", "popis", "TEXT_1", "Mark_text"}) EXPECT_TRUE(jeden("12.5", l)) << l;
    for (const char* l : {"0", "ATEXT", "MYTEXT"}) EXPECT_FALSE(jeden("12", l)) << l;
    for (const char* t : {"12,5", "-", "#", "_", "--", "1:1", "Scale 1:1", "Datum: 2020", "1st: x", "Blech Farbe: rot",
                          "Pos. 12 und 13"})
        EXPECT_FALSE(jeden(t)) << t;
    // A diameter beside its hole is a text of the part's holes, held against them.
    for (const char* t : {"%%c20", "Ø20"}) {
        const auto r = jeden(t);
        ASSERT_TRUE(r) << t;
        EXPECT_EQ(r->at(0).druh, u"diery"_s) << t;
    }
    // A drawing without texts gives an empty list and stays usable; none is kept for texts that
    // could not be read.
    EXPECT_TRUE(_texty(*dxf::entities::Document::new_document())->empty());
    auto doc = dxf::entities::Document::new_document();
    // A multi-line text is cut at "\P" into one entry per line, each read on its own and both
    // placed at the insertion point. The blank text adds nothing, so two entries remain.
    doc->modelspace().add_mtext(u"Pos: 5\\P2 + PL10"_s, {{"insert", dxf::tags::Value(dxf::tags::Vec3{3, 4, 0})}});
    doc->modelspace().add_text(u"   "_s);
    const auto r = _texty(*doc);
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ(r->at(1).x, 3);
    EXPECT_EQ(r->at(1).druh, u"npa"_s);
    // One unreadable text costs the whole result: P1 alone is a mark, but the bare 125 beside it
    // makes the reading give none instead of a partial list.
    auto d2 = dxf::entities::Document::new_document();
    d2->modelspace().add_text(u"P1"_s);
    d2->modelspace().add_text(u"125"_s);
    EXPECT_FALSE(_texty(*d2));
}

// ---------------------------------------------------------------------------
// Entity tests

TEST(EntityVypalku, WeightsLineTypesAndCentreMarks) {
    VzorkaVykresu v;
    // Layers that entities fall back to when they state nothing themselves. −3 is the DXF value
    // for the default weight; on entities −1 and −2 stand for by layer and by block.
    auto& doc = v.doc();
    doc.layers().add(u"L35"_s, {{"lineweight", dxf::tags::Value(35LL)}});
    doc.layers().add(u"LDEF"_s, {{"lineweight", dxf::tags::Value(-3LL)}});
    doc.layers().add(u"LC"_s, {{"linetype", dxf::tags::Value(u"CONTINUOUS"_s)}});
    doc.layers().add(u"LD"_s, {{"linetype", dxf::tags::Value(u"CIARKY"_s)}});
    auto& m = v.model();
    auto ciara = [&](std::initializer_list<std::pair<std::string, dxf::tags::Value>> a) {
        return m.add_line({0, 0, 0}, {1, 0, 0}, dxf::entities::AttrList(a));
    };
    EXPECT_EQ(_hrubka_ciary(*ciara({{"lineweight", dxf::tags::Value(50LL)}})), 50);
    // A weight of 0 is a stated value and must not fall through to the layer's 35. Only −1, −2 and
    // an absent weight are taken from the layer; a default weight there, or a layer that does not
    // exist, gives 0.
    EXPECT_EQ(_hrubka_ciary(*ciara({{"lineweight", dxf::tags::Value(0LL)}, {"layer", dxf::tags::Value(u"L35"_s)}})), 0);
    for (long long w : {-1LL, -2LL})
        EXPECT_EQ(_hrubka_ciary(*ciara({{"lineweight", dxf::tags::Value(w)}, {"layer", dxf::tags::Value(u"L35"_s)}})),
                  35);
    EXPECT_EQ(_hrubka_ciary(*ciara({{"layer", dxf::tags::Value(u"L35"_s)}})), 35);
    EXPECT_EQ(_hrubka_ciary(*ciara({{"layer", dxf::tags::Value(u"LDEF"_s)}})), 0);
    EXPECT_EQ(_hrubka_ciary(*ciara({{"layer", dxf::tags::Value(u"NIKDE"_s)}})), 0);

    // The entity's own line type comes first, then that of its layer. Where neither says anything
    // usable, as with an unknown layer or BYBLOCK, the line counts as solid.
    EXPECT_TRUE(_plna(*ciara({{"linetype", dxf::tags::Value(u"Continuous"_s)}})));
    EXPECT_TRUE(_plna(*ciara({{"layer", dxf::tags::Value(u"LC"_s)}})));
    EXPECT_TRUE(_plna(*ciara({{"layer", dxf::tags::Value(u"NIKDE"_s)}})));
    EXPECT_TRUE(_plna(*ciara({{"linetype", dxf::tags::Value(u"BYBLOCK"_s)}})));
    // Solid line types are known by name in several languages, with spaces and case ignored.
    for (const char* n : {"Plná", "solid", "  CONTINUOUS2  ", "Durchgezogen", "ciągła", "Spojitá"})
        EXPECT_TRUE(_plna(*ciara({{"linetype", dxf::tags::Value(base::to_q(n))}}))) << n;
    v.typ_ciary(u"CIARKY"_s, {5.0, -2.5});
    EXPECT_FALSE(_plna(*ciara({{"layer", dxf::tags::Value(u"LD"_s)}})));
    // Names that merely begin like a solid one are not enough: PLNA2 and SOLIDLINE have no
    // definition in this drawing and are refused.
    EXPECT_FALSE(_plna(*ciara({{"linetype", dxf::tags::Value(u"PLNA2"_s)}})));
    EXPECT_FALSE(_plna(*ciara({{"linetype", dxf::tags::Value(u"SOLIDLINE"_s)}})));
    // Here the pattern decides instead of the name: a line type defined with no dashes draws
    // solid, whatever it is called.
    v.typ_ciary(u"XKITLINE00"_s, {});
    EXPECT_TRUE(_plna(*ciara({{"linetype", dxf::tags::Value(u"XKITLINE00"_s)}})));

    // The layer name has to begin with centre and mark or line, joined directly or by a space or
    // underscore. A plain CENTER, a hyphen or a prefix does not qualify, and neither does an arc
    // on a matching layer.
    for (const char* l : {"CenterMark", "CENTRE_LINE", "Center Line 2", "CENTER MARK"})
        EXPECT_TRUE(_stredova_znacka(*ciara({{"layer", dxf::tags::Value(base::to_q(l))}}))) << l;
    for (const char* l : {"CENTER", "CENTER-LINE", "AXIS_CENTERLINE"})
        EXPECT_FALSE(_stredova_znacka(*ciara({{"layer", dxf::tags::Value(base::to_q(l))}}))) << l;
    EXPECT_FALSE(_stredova_znacka(*m.add_arc({0, 0, 0}, 1, 0, 90, {{"layer", dxf::tags::Value(u"CENTERMARK"_s)}})));
}

// ---------------------------------------------------------------------------
// The analysis

TEST(RozborVypalku, SmallDrawingsAndTheirRefusals) {
    // Builds a fresh drawing from a callback and hands it over whole, so each case stays
    // independent of the others.
    auto vykres = [](auto&& stavba) {
        VzorkaVykresu v;
        stavba(v);
        return v;
    };
    auto stvorec = [](VzorkaVykresu& v, double a, const char* vrstva = "0") {
        v.model().add_lwpolyline({{0, 0}, {a, 0}, {a, a}, {0, a}}, true,
                                 {{"layer", dxf::tags::Value(base::to_q(vrstva))}});
    };
    // Field order of the result, read the way its consumers read it.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) { stvorec(x, 100); });
        const auto r = rozbor(v.doc());
        ASSERT_TRUE(r);
        // The binding names every member of the result in order. Adding or removing one stops this
        // line from compiling, which brings the callers that unpack it by position to mind.
        const auto& [slucky, otvorene, body, znacenie, texty, prazdne, priemery, pismo, zaporne_kruhy, osi, dvakrat] =
            *r;
        EXPECT_EQ(slucky.size(), 1u);
        EXPECT_TRUE(otvorene.empty() && body.empty() && texty.empty() && prazdne.isEmpty() && priemery.empty() &&
                    zaporne_kruhy.empty() && osi.isEmpty() && dvakrat.isEmpty());
        EXPECT_EQ(znacenie, 0);
        EXPECT_EQ(pismo, 0.0);
    }
    // No result is given without geometry: an empty drawing and one with a text alone both give
    // none. A block reference beside a good square also refuses the drawing.
    EXPECT_FALSE(rozbor(*dxf::entities::Document::new_document()));
    EXPECT_FALSE(rozbor(vykres([](VzorkaVykresu& x) { x.text(x.model(), u"P1"_s); }).doc()));
    EXPECT_FALSE(rozbor(vykres([&](VzorkaVykresu& x) {
                     stvorec(x, 10);
                     x.vloz(x.model(), u"B"_s);
                 }).doc()));
    // A centre mark is set apart; a circle on its layer, or in a centre
    // line type, is no cut edge: set apart and named, no loop of the plate.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) {
            stvorec(x, 10);
            x.ciara(x.model(), 0, 0, 1, 1, u"CENTERMARK"_s);
        });
        EXPECT_EQ(rozbor(v.doc())->znacenie, 1);
        v.kruh(v.model(), 5, 5, 1, u"CENTERMARK"_s);
        v.model().add_circle({5, 5, 0}, 3, {{"linetype", dxf::tags::Value(u"CENTER"_s)}});
        const auto r = rozbor(v.doc());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->slucky.size(), 1u);
        // The two circles are named in the order drawn, with radius and centre, so a user can find
        // them; the loops still hold just the square.
        EXPECT_EQ(r->osi, (QStringList{u"kružnica r 1 so stredom x 5, y 5"_s, u"kružnica r 3 so stredom x 5, y 5"_s}));
        // A hidden line may be an edge of the far side: refused.
        v.model().add_circle({5, 5, 0}, 2, {{"linetype", dxf::tags::Value(u"HIDDEN"_s)}});
        EXPECT_FALSE(rozbor(v.doc()));
    }
    // The same P1 on layer 0 is read as a mark further down; here its layer NOTES is enough to
    // refuse the drawing.
    EXPECT_FALSE(rozbor(vykres([&](VzorkaVykresu& x) {
                     stvorec(x, 10);
                     x.text(x.model(), u"P1"_s, u"NOTES"_s);
                 }).doc()));
    // Line weights: a drawing with texts in weighted lines is a sheet drawn
    // to a scale where it dimensions or leaves a line open; drawn whole into
    // the plate's loops with no dimension and no scale it is a flame-cut
    // file whatever its weights.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) {
            // This line lies on the bottom side of the square, so it is a repeat and leaves
            // nothing open. The weight is thus the only thing it adds, and the drawing stays free
            // of open chains.
            x.model().add_line({0, 0, 0}, {10, 0, 0}, {{"lineweight", dxf::tags::Value(25LL)}});
            stvorec(x, 10);
        });
        EXPECT_TRUE(rozbor(v.doc()));
        v.text(v.model(), u"P1"_s);
        EXPECT_TRUE(rozbor(v.doc()));
        v.model().add_line({0, 0, 0}, {10, 0, 0}, {{"lineweight", dxf::tags::Value(50LL)}});
        EXPECT_TRUE(rozbor(v.doc()));
        // Weighted line, square and text together, the base on which each case adds one thing
        // more. Without the addition this drawing is accepted, so a refusal comes from the
        // addition.
        const auto s_vahou = [&](const std::function<void(VzorkaVykresu&)>& navyse) {
            return vykres([&](VzorkaVykresu& x) {
                x.model().add_line({0, 0, 0}, {10, 0, 0}, {{"lineweight", dxf::tags::Value(25LL)}});
                stvorec(x, 10);
                x.text(x.model(), u"P1"_s);
                navyse(x);
            });
        };
        // A dimension makes the weighted drawing a sheet and it is refused; the second argument of
        // rozbor lifts that refusal. The open line at y 20 in the next case behaves the same way.
        VzorkaVykresu kota = s_vahou([](VzorkaVykresu& x) { x.kota(x.model(), {5, -5, 0}, {0, 0, 0}, {10, 0, 0}); });
        EXPECT_FALSE(rozbor(kota.doc()));
        EXPECT_TRUE(rozbor(kota.doc(), true));
        VzorkaVykresu otvorena = s_vahou([](VzorkaVykresu& x) {
            x.model().add_line({0, 20, 0}, {10, 20, 0}, {{"lineweight", dxf::tags::Value(25LL)}});
        });
        EXPECT_FALSE(rozbor(otvorena.doc()));
        EXPECT_TRUE(rozbor(otvorena.doc(), true));
    }
    // Circles: small ones ignored, repeated ones once, marking layers counted.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) {
            stvorec(x, 100);
            // Radius 0.2 is dropped and 0.25 kept, which fixes the lower limit. Of the circles at
            // (20, 20) the exact repeat disappears, while one larger by 0.05 counts as a loop of
            // its own.
            x.kruh(x.model(), 50, 50, 0.2);
            x.kruh(x.model(), 50, 50, 0.25);
            x.kruh(x.model(), 20, 20, 10);
            x.kruh(x.model(), 20, 20, 10);
            x.kruh(x.model(), 20, 20, 10.05);
            x.kruh(x.model(), 80, 80, 5, u"MARKING"_s);
            x.model().add_lwpolyline({{75, 20, 0, 0, 1}, {85, 20, 0, 0, 1}}, true);  // the circle of radius 5 at (80, 20)
            x.kruh(x.model(), 80, 20, 5);
        });
        const auto r = rozbor(v.doc());
        ASSERT_TRUE(r);
        int kruhov = 0;
        for (const order::vypalky_dxf::Slucka& s : r->slucky) kruhov += s.kruh ? 1 : 0;
        EXPECT_EQ(kruhov, 4);  // 0.25, 10, 10.05, the polyline circle (the CIRCLE after it repeats it)
        // Four circles and the square; the circle on the MARKING layer is counted as marking
        // instead.
        EXPECT_EQ(r->slucky.size(), 5u);
        EXPECT_EQ(r->znacenie, 1);
    }
    // Zero-length lines become points; a line drawn both ways chains once.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) {
            // Points closer than the tolerance merge: the zero-length line at (1, 1) repeats the
            // POINT, and 5.04 merges with 5, while 5.1 stays apart. That leaves (1, 1), (5, 5) and
            // (5.1, 5).
            x.model().add_point({1, 1, 0});
            x.ciara(x.model(), 1, 1, 1, 1);
            x.ciara(x.model(), 5, 5, 5, 5);
            x.ciara(x.model(), 5.04, 5, 5.04, 5);
            x.ciara(x.model(), 5.1, 5, 5.1, 5);
            x.ciara(x.model(), 0, 0, 10, 0);
            x.ciara(x.model(), 10, 0, 10, 10);
            x.ciara(x.model(), 10, 10, 0, 0);
            // This repeats the diagonal the other way round. Repeats are found regardless of
            // direction, so the triangle keeps its three edges and nothing is left over as an open
            // chain.
            x.ciara(x.model(), 0, 0, 10, 10);
        });
        const auto r = rozbor(v.doc());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body.size(), 3u);
        ASSERT_EQ(r->slucky.size(), 1u);
        EXPECT_EQ(r->slucky[0].useky.size(), 3u);
        EXPECT_EQ(r->slucky[0].typ, QString());
    }
    // Loop count limit: 2000 loops are a result, 2001 none.
    for (int n : {2000, 2001}) {
        VzorkaVykresu v;
        // Radius 1 at a spacing of 10 keeps the circles apart, so none is dropped as a repeat and
        // n circles are n loops.
        for (int i = 0; i < n; ++i) v.kruh(v.model(), i * 10.0, 0, 1);
        EXPECT_EQ(rozbor(v.doc()).has_value(), n == 2000) << n;
    }
    // Hole layers and diameters.
    {
        VzorkaVykresu v = vykres([&](VzorkaVykresu& x) { stvorec(x, 100); });
        // Layer 14 holds a text and Hole_20 a circle, drawn under the name HOLE_20, as layer names
        // ignore case; so only the other two are reported empty. Diameters come from layers whose
        // whole name is a number, used or not, hence 12.5 and 14 but nothing from Hole_20.
        v.vrstvy({u"12,5"_s, u"CUTOUT"_s, u"Hole_20"_s, u"14"_s});
        v.kruh(v.model(), 50, 50, 7, u"HOLE_20"_s);
        v.text(v.model(), u"P1"_s, u"14"_s);
        const auto r = rozbor(v.doc());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->prazdne, (QStringList{u"12,5"_s, u"CUTOUT"_s}));
        EXPECT_EQ(r->priemery, (std::vector<double>{12.5, 14}));
    }
    // An arc of a tilted plane is no flame-cut geometry.
    EXPECT_FALSE(rozbor(vykres([&](VzorkaVykresu& x) {
                     stvorec(x, 100);
                     x.model().add_arc({0, 0, 0}, 5, 0, 90,
                                       {{"extrusion", dxf::tags::Value(dxf::tags::Vec3{1, 0, 1})}});
                 }).doc()));
    EXPECT_FALSE(rozbor(vykres([&](VzorkaVykresu& x) {
                     stvorec(x, 100);
                     x.model().add_circle({0, 0, 0}, 5, {{"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 1, 0})}});
                 }).doc()));
}

TEST(RozborVypalku, SampleFiles) {
    auto d1997 = subor("1997.DXF");
    if (!d1997) GTEST_SKIP() << "fixtures not found";
    const auto r = rozbor(*d1997);
    ASSERT_TRUE(r);
    // Segment counts and signed areas pin both the shape and the direction of each loop. Layer 7
    // is missing from the empty ones below yet present among the diameters: it is the one in use.
    const std::vector<size_t> useky{33, 136, 13, 136, 13, 123};
    const std::vector<double> plochy{-57.185, -127.772, 30.237, -127.763, 30.237, -59.841};
    ASSERT_EQ(r->slucky.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r->slucky[i].useky.size(), useky[i]);
        EXPECT_NEAR(r->slucky[i].plocha, plochy[i], 0.0005);
    }
    EXPECT_EQ(r->prazdne, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"8"_s}));
    EXPECT_EQ(r->priemery, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(r->otvorene.empty() && r->body.empty() && r->texty.empty());
    EXPECT_EQ(r->znacenie, 0);
    EXPECT_EQ(r->pismo, 0.0);

    // The same outlines drawn as 454 loose lines close into the same loops.
    const auto d2 = subor("1997_simplified.dxf");
    EXPECT_EQ(d2->modelspace().query("LINE").size(), 454u);
    std::vector<Usek> volne;
    // Every entity here is a line and gives exactly one segment, so the first is all there is. The
    // 454 lines equal the sum of the loop sizes above: 33 + 136 + 13 + 136 + 13 + 123.
    for (const dxf::entities::Entity* e : d2->modelspace()) volne.push_back(_useky_entity(*e).useky->front());
    const auto [uz, ot] = _spoj(volne);
    EXPECT_TRUE(ot.empty());
    std::vector<size_t> dlzky;
    for (const auto& c : uz) dlzky.push_back(c.size());
    // The same six sizes, but in another order, as chains come out in the order their first lines
    // were drawn.
    EXPECT_EQ(dlzky, (std::vector<size_t>{13, 33, 136, 136, 123, 13}));
    const auto r2 = rozbor(*d2);
    ASSERT_TRUE(r2);
    // Loops are matched without regard to order or direction, hence the absolute areas. Area and
    // size alone would not separate the two loops of 136 segments, whose areas differ by 0.009;
    // the extent does.
    for (const order::vypalky_dxf::Slucka& a : r->slucky) {
        bool najdena = false;
        for (const order::vypalky_dxf::Slucka& b : r2->slucky) {
            bool rovnako = a.useky.size() == b.useky.size() && std::fabs(std::fabs(a.plocha) - std::fabs(b.plocha)) < 0.01;
            for (int i = 0; rovnako && i < 4; ++i) rovnako = std::fabs(a.bbox[size_t(i)] - b.bbox[size_t(i)]) < TOL;
            najdena = najdena || rovnako;
        }
        EXPECT_TRUE(najdena) << a.useky.size();
    }

    // Mirrored arcs: every arc's segment runs through the arc's own midpoint.
    const auto stir = subor("Stir_1.dxf");
    const auto rs = rozbor(*stir);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->otvorene.empty());
    std::map<size_t, int> podla;
    int kruhov = 0;
    // The conditional picks which counter to raise: circles go to kruhov, others to the entry for
    // their segment count. The map is touched only for loops that are not circles, so no entry for
    // their two half circles appears.
    for (const order::vypalky_dxf::Slucka& s : rs->slucky) (s.kruh ? kruhov : podla[s.useky.size()]) += 1;
    EXPECT_EQ(rs->slucky.size(), 14u);
    EXPECT_EQ(kruhov, 5);
    EXPECT_EQ(podla, (std::map<size_t, int>{{4, 1}, {8, 8}}));
    // The file as stored holds them in the mirrored OCS; the reading hands
    // them on turned to face the viewer. Either way each runs through its midpoint.
    const auto stir_ulozeny = dxf::entities::readfile(testsupport::fixture(u"dxf2gcode-plasma/dxf/Stir_1.dxf"_s));
    int oblukov = 0, zrkadlenych = 0;
    for (const dxf::entities::Entity* e : stir_ulozeny->modelspace().query("ARC CIRCLE"))
        zrkadlenych += e->as<dxf::entities::Circle>()->extrusion().z < 0 ? 1 : 0;
    EXPECT_EQ(zrkadlenych, 22);
    for (const dxf::entities::Document* d : {stir.get(), stir_ulozeny.get()})
        for (const dxf::entities::Entity* e : d->modelspace().query("ARC")) {
            const dxf::entities::Arc* a = e->as<dxf::entities::Arc>();
            // The double remainder brings a negative difference into 0 to 360: from 350 to 10 it
            // is −340, then 20. Half of that sweep leads to the midpoint, which is turned from the
            // arc's own plane to world coordinates before it is compared.
            const double sw = std::fmod(std::fmod(a->end_angle() - a->start_angle(), 360.0) + 360.0, 360.0);
            const double stred = (a->start_angle() + sw / 2.0) * std::numbers::pi / 180.0;
            const dxf::tags::Vec3 c = a->center();
            const dxf::tags::Vec3 ocak =
                a->ocs().to_wcs({c.x + a->radius() * std::cos(stred), c.y + a->radius() * std::sin(stred), c.z});
            const auto u = _useky_entity(*e).useky;
            ASSERT_TRUE(u);
            double mx, my;
            // An arc over 180° comes as two equal segments, so their common point is the midpoint.
            // A single segment needs it worked out from its centre at half the signed sweep, which
            // stays right for clockwise arcs.
            if (u->size() == 2) {
                mx = u->front().x1;
                my = u->front().y1;
            } else {
                const Obluk o = _obluk(u->front());
                mx = o.cx + o.R * std::cos(o.a0 + o.th / 2.0);
                my = o.cy + o.R * std::sin(o.a0 + o.th / 2.0);
            }
            EXPECT_NEAR(mx, ocak.x, 1e-9);
            EXPECT_NEAR(my, ocak.y, 1e-9);
            ++oblukov;
        }
    // The count covers the arcs of both documents and guards against a loop that found no arcs and
    // so checked nothing.
    EXPECT_EQ(oblukov, 80);

    // Three squares of one layer share two edges: each shared edge is drawn
    // twice (once per square) and is kept once, so the three cannot all close.
    const auto pump = subor("pumpenteile.dxf");
    const auto rp = rozbor(*pump);
    ASSERT_TRUE(rp);
    int kruhy = 0;
    for (const order::vypalky_dxf::Slucka& s : rp->slucky) kruhy += s.kruh ? 1 : 0;
    EXPECT_EQ(kruhy, 45);
    EXPECT_EQ(rp->slucky.size(), 56u);
    ASSERT_EQ(rp->otvorene.size(), 3u);
    for (const Retaz& c : rp->otvorene) EXPECT_EQ(c.first.size(), 6u);
    // Crosses are sought among chains of a single segment; these have six each, so none may be
    // taken for a drilling mark.
    EXPECT_TRUE(_krizik(rp->otvorene).first.empty());

    const auto att = subor("ATT00079.dxf");
    EXPECT_TRUE(rozbor(*att));
    EXPECT_TRUE(rozbor(*subor("FLH-001.dxf")));
    // These are refused with the second argument set as well, so the line-weight rule is not the
    // only thing that turns them down.
    for (const char* f : {"Frontplatte_Texte_aufgebrochen.dxf", "DEMO.DXF", "Drawing2.dxf", "Wiele.DXF", "Część1.DXF"}) {
        const auto d = subor(f);
        ASSERT_TRUE(d) << f;
        EXPECT_FALSE(rozbor(*d)) << f;
        EXPECT_FALSE(rozbor(*d, true)) << f;
    }
}

// ---------------------------------------------------------------------------
// Units and scale, contours, crosses, hole layers

TEST(MierkyVypalku, HeaderUnitsAndScaleNames) {
    // The scale is the real size over the drawn one, matched to a known scale within 1 %: 50.4 /
    // 10 = 5.04 is 0.8 % off and reads as 1 : 5, while 101.1 / 10 is 1.1 % off 10 and gives
    // nothing. Full size and a zero on either side give an empty text.
    const struct {
        double kresba, skutocne;
        const char* text;
    } mierky[] = {{10, 50, "1 : 5"},    {10, 50.4, "1 : 5"},  {10, 49.6, "1 : 5"},    {10, 49.4, ""},  {10, 51, ""},
                  {100, 50, "2 : 1"},   {100, 40, "2.5 : 1"}, {10, 25, "1 : 2.5"},    {10, 254, "1 : 25.4"},
                  {100, 100, ""},       {0, 5, ""},           {5, 0, ""},             {10, 100.9, "1 : 10"},
                  {10, 101.1, ""},      {10, 98.9, ""}};
    for (const auto& m : mierky) EXPECT_EQ(_mierka(m.kresba, m.skutocne), base::to_q(m.text)) << m.kresba << " " << m.skutocne;
    // The two numbers bound the ratio of real to drawn size. From 0.45 to 0.55 only 0.5 fits, that
    // is 2 : 1; from 0.3 to 3 several fit and 1 : 2 is chosen; a range of just 1 is full size,
    // which is no scale to report.
    EXPECT_EQ(_mierka_v(0.3, 3), u"1 : 2"_s);
    EXPECT_EQ(_mierka_v(0.45, 0.55), u"2 : 1"_s);
    EXPECT_EQ(_mierka_v(1.0, 1.0), QString());
    // Inches and feet, cm, dm, m alike: beyond 25 m only as drawn in
    // millimetres; below the millimetre (µm) no unit lies so.
    const struct {
        // ins is the header's unit code, n the drawn size. In inches 985 would be 25019 mm, over
        // the limit, and 984 is 24994 mm, still under it; 83 feet make 25298 mm. The upper bound
        // lies between 30000 and 31000: beyond it millimetres would not be believable either.
        // Codes 4 and 0, millimetres and none stated, contradict nothing.
        int ins;
        double n;
        bool klame;
    } hlavicky[] = {{1, 985, true},   {1, 984, false},    {2, 83, true},      {2, 82, false},   {1, 31000, false},
                    {1, 30000, true}, {4, 100000, false}, {0, 100000, false}, {1, 7.48, false}, {5, 2000, false},
                    {5, 2501, true},  {14, 251, true},    {6, 26, true},      {6, 0.3, false},  {13, 100000, false}};
    for (const auto& h : hlavicky) EXPECT_EQ(hlavicka_klame_mm(h.ins, h.n), h.klame) << h.ins << " " << h.n;
}

TEST(ObrysyVypalku, OuterAndInnerContours) {
    using drawing::diery::bod;
    const order::vypalky_dxf::Slucka cw({{10, 20, 10, 70, 0}, {10, 70, 110, 70, 0}, {110, 70, 110, 20, 0}, {110, 20, 10, 20, 0}}, u"0"_s);
    // Both move the loop so that the given corner becomes the origin. _ak walks it
    // counterclockwise, so this clockwise loop is reversed yet still begins at the same vertex;
    // _ik leaves it clockwise.
    EXPECT_EQ(_ak(cw, 10, 20), (drawing::diery::Obrys{bod(0, 0, 0), bod(100, 0, 0), bod(100, 50, 0), bod(0, 50, 0)}));
    EXPECT_EQ(_ik(cw, 10, 20), (drawing::diery::Obrys{bod(0, 0, 0), bod(0, 50, 0), bod(100, 50, 0), bod(100, 0, 0)}));
    const order::vypalky_dxf::Slucka kruh({}, u"0"_s, Kruh{50, 30, 12.5});
    // A circle becomes two points joined by arcs with its radius, the first at the left. Both
    // functions give the same positive radii: unlike other loops, a circle is not turned for the
    // inner contour.
    EXPECT_EQ(_ak(kruh, 37.5, 17.5), (drawing::diery::Obrys{bod(0, 12.5, 12.5), bod(25, 12.5, 12.5)}));
    EXPECT_EQ(_ik(kruh, 37.5, 17.5), _ak(kruh, 37.5, 17.5));
    // Clockwise with a quarter arc first: _ak walks it the other way as the last point's arc.
    const order::vypalky_dxf::Slucka s({{0, 0, 10, 10, -0.4142}, {10, 10, 10, 0, 0}, {10, 0, 0, 0, 0}}, u"0"_s);
    ASSERT_LT(s.plocha, 0);
    EXPECT_GT(_ak(s, 0, 0).back().r.value(), 0);
    EXPECT_LT(_ik(s, 0, 0).front().r.value(), 0);
    // A bulge of 5e-10 is treated as straight and gets radius 0 instead of an enormous one.
    // Coordinates are rounded to three decimals, 10.12345 to 10.123.
    EXPECT_EQ(_ik(order::vypalky_dxf::Slucka({{10.12345, 0, 20, 0, 5e-10}, {20, 0, 10.12345, 0, 0}}, u"0"_s), 0, 0).front(), bod(10.123, 0, 0));
    // A radius is rounded before its sign: 7.499 gives -7.5 on a clockwise arc.
    const double b = -std::tan(std::numbers::pi / 8);
    // The chord of a quarter arc of radius 7.499, 2·R·sin 45° ≈ 10.605, so that the radius
    // recovered from chord and bulge is 7.499 again.
    const double c = 2 * 7.499 * std::sin(std::numbers::pi / 4);
    EXPECT_EQ(_ik(order::vypalky_dxf::Slucka({{0, 0, c, 0, b}, {c, 0, 0, 0, 0}}, u"0"_s), 0, 0).front().r, -7.5);
}

TEST(KrizikyVypalku, CrossesAmongOpenChains) {
    auto ciara = [](double x0, double y0, double x1, double y1, const char* v = "10") {
        return Retaz{{Usek{x0, y0, x1, y1, 0}}, base::to_q(v)};
    };
    EXPECT_TRUE(_krizik({}).first.empty());
    auto [k, z] = _krizik({ciara(-5, 0, 5, 0), ciara(0, -5, 0, 5)});
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], (BodVypalku{0, 0, u"10"_s}));
    EXPECT_TRUE(z.empty());
    // The arms are unequal, so the middles of the lines lie at (0.2, 0) and (0, −0.6). The mark
    // has to be where the lines cross, at the origin, and not at a middle.
    std::tie(k, z) = _krizik({ciara(-4.9, 0, 5.3, 0), ciara(0, -6.2, 0, 5.0)});
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NEAR(k[0].x, 0, 1e-12);
    EXPECT_NEAR(k[0].y, 0, 1e-12);
    EXPECT_TRUE(_krizik({ciara(0, 0, 10, 0), ciara(0, 0, 0, 10)}).first.empty());   // an L
    EXPECT_TRUE(_krizik({ciara(0, 0, 10, 0), ciara(5, 0, 5, 10)}).first.empty());   // a T
    // The crossing has to lie between 15 % and 85 % of a line, both limits included; this is what
    // separates a cross from the L and the T above. Lengths may differ up to a factor of 2, but
    // not 2.5.
    EXPECT_EQ(_krizik({ciara(0, 0, 10, 0), ciara(1.5, -5, 1.5, 5)}).first.size(), 1u);  // 15 %
    EXPECT_EQ(_krizik({ciara(0, 0, 10, 0), ciara(8.5, -5, 8.5, 5)}).first.size(), 1u);  // 85 %
    EXPECT_TRUE(_krizik({ciara(0, 0, 10, 0), ciara(1.4, -5, 1.4, 5)}).first.empty());   // 14 %
    EXPECT_EQ(_krizik({ciara(0, 0, 10, 0), ciara(5, -10, 5, 10)}).first.size(), 1u);    // 10 and 20
    EXPECT_TRUE(_krizik({ciara(0, 0, 10, 0), ciara(5, -12.5, 5, 12.5)}).first.empty());  // 10 and 25
    // A line of length 10 through the origin at the given angle. It is 0.1° off square and refused
    // at 89.9, 0.04° off and accepted at 89.96.
    auto sikma = [&](double uhol) {
        const double a = uhol * std::numbers::pi / 180;
        return ciara(-5 * std::cos(a), -5 * std::sin(a), 5 * std::cos(a), 5 * std::sin(a));
    };
    EXPECT_TRUE(_krizik({ciara(-5, 0, 5, 0), sikma(89.9)}).first.empty());
    EXPECT_EQ(_krizik({ciara(-5, 0, 5, 0), sikma(89.96)}).first.size(), 1u);
    // Both lines have to be on one layer, whose name the mark carries on as its diameter; from
    // layers 10 and 12 no single diameter would follow.
    EXPECT_TRUE(_krizik({ciara(-5, 0, 5, 0), ciara(0, -5, 0, 5, "12")}).first.empty());
    // A line is used for one cross at most, so the repeated upright stays behind as an open chain
    // instead of making a second mark at the same place.
    std::tie(k, z) = _krizik({ciara(-5, 0, 5, 0), ciara(0, -5, 0, 5), ciara(0, -5, 0, 5)});
    EXPECT_EQ(k.size(), 1u);
    ASSERT_EQ(z.size(), 1u);
    const Retaz dve{{Usek{0, 0, 1, 0, 0}, Usek{1, 0, 2, 0, 0}}, u"10"_s};
    std::tie(k, z) = _krizik({dve, ciara(-5, 0, 5, 0), ciara(0, -5, 0, 5), ciara(50, 50, 60, 50)});
    EXPECT_EQ(k.size(), 1u);
    // What is not used comes back: first the single lines, then the longer chains, whatever their
    // order at the start.
    EXPECT_EQ(z, (std::vector<Retaz>{ciara(50, 50, 60, 50), dve}));
    std::vector<Retaz> vela;
    // Level and upright lines alternate 20 apart with arms of 5, so none meet, and all 601 chains
    // have to come back unused.
    for (int i = 0; i < 601; ++i) vela.push_back(i % 2 ? ciara(i * 20.0, -5, i * 20.0, 5) : ciara(i * 20.0 - 5, 0, i * 20.0 + 5, 0));
    std::tie(k, z) = _krizik(vela);
    EXPECT_TRUE(k.empty());
    EXPECT_EQ(z.size(), 601u);
}

TEST(VrstvyDier, DiametersRangesAndMarksUnderCircles) {
    // The whole name has to be a number, with a point or a comma and digits on both sides of it. A
    // 0 is read as a number here, while the range below refuses it, so callers of this one must
    // expect 0.
    EXPECT_EQ(_priemer_vrstvy(u"20"_s), 20);
    EXPECT_EQ(_priemer_vrstvy(u"12,5"_s), 12.5);
    EXPECT_EQ(_priemer_vrstvy(u" 14 "_s), 14);
    EXPECT_EQ(_priemer_vrstvy(u"0"_s), 0);
    for (const char* n : {"CUTOUT", "HOLE_18-20", "12.", ".5", "1.2.3", "-5", "12a", ""}) EXPECT_FALSE(_priemer_vrstvy(base::to_q(n))) << n;
    // A plain number is a range of one value. A HOLE_ or SLOT_ name gives its two limits sorted,
    // so 16-14 becomes 14 to 16; a zero limit or a missing second number gives none.
    EXPECT_EQ(_rozsah_vrstvy(u"20"_s), (std::pair<double, double>{20, 20}));
    EXPECT_EQ(_rozsah_vrstvy(u"12,5"_s), (std::pair<double, double>{12.5, 12.5}));
    EXPECT_EQ(_rozsah_vrstvy(u" hole_18-20 "_s), (std::pair<double, double>{18, 20}));
    EXPECT_EQ(_rozsah_vrstvy(u"SLOT_16-14"_s), (std::pair<double, double>{14, 16}));
    EXPECT_EQ(_rozsah_vrstvy(u"HOLE_18,5-20"_s), (std::pair<double, double>{18.5, 20}));
    for (const char* n : {"HOLE_0-20", "HOLE_18", "0", "CUTOUT", "HOLE18-20", "HOLE_18-20a"}) EXPECT_FALSE(_rozsah_vrstvy(base::to_q(n))) << n;

    // A circle of diameter 12.5 on layer 12. The function looks for a smaller mark at its centre
    // and returns that mark's diameter with its layer name.
    const order::vypalky_dxf::Slucka k12({}, u"12"_s, Kruh{0, 0, 6.25});
    auto pod = [&](const order::vypalky_dxf::Slucka& s, std::vector<BodVypalku> z) { return _znacka_pod_kruznicou(s, z); };
    EXPECT_EQ(pod(k12, {{0.03, 0, u"8"_s}}), (std::pair<double, QString>{8, u"8"_s}));
    // 0.03 from the centre is close enough, 0.05 is not.
    EXPECT_FALSE(pod(k12, {{0.05, 0, u"8"_s}}));
    EXPECT_EQ(pod(k12, {{0, 0, u"8"_s}, {0, 0, u"8"_s}}), (std::pair<double, QString>{8, u"8"_s}));
    // Marks that disagree give no answer, and "8" and "8,0" disagree too, as it is the name that
    // is returned. A mark on the circle's own layer is left aside: 12 alone gives nothing, 12
    // beside 8 gives 8.
    EXPECT_FALSE(pod(k12, {{0, 0, u"8"_s}, {0, 0, u"6"_s}}));
    EXPECT_FALSE(pod(k12, {{0, 0, u"8"_s}, {0, 0, u"8,0"_s}}));
    EXPECT_FALSE(pod(k12, {{0, 0, u"12"_s}}));
    EXPECT_EQ(pod(k12, {{0, 0, u"12"_s}, {0, 0, u"8"_s}}), (std::pair<double, QString>{8, u"8"_s}));
    EXPECT_EQ(pod(k12, {{0, 0, u"11,5"_s}}), (std::pair<double, QString>{11.5, u"11,5"_s}));
    // The mark has to be smaller than the 12 the circle's layer states: 11.5 passes, 12.5 and 16
    // do not. A zero or a name without a number is no diameter.
    EXPECT_FALSE(pod(k12, {{0, 0, u"12,5"_s}}));
    EXPECT_FALSE(pod(k12, {{0, 0, u"16"_s}}));
    EXPECT_FALSE(pod(k12, {{0, 0, u"0"_s}}));
    EXPECT_FALSE(pod(k12, {{0, 0, u"MARK"_s}}));
    // The circle's own layer has to fit what is drawn: 12 suits a diameter of 12.5, but 14 and
    // 11.5 do not, and CUTOUT or 0 states none. The last case is a loop that is no circle.
    for (const char* v : {"14", "11,5", "CUTOUT", "0"}) EXPECT_FALSE(pod(order::vypalky_dxf::Slucka({}, base::to_q(v), Kruh{0, 0, 6.25}), {{0, 0, u"8"_s}})) << v;
    EXPECT_FALSE(pod(order::vypalky_dxf::Slucka({{0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}}, u"12"_s), {{0, 0, u"8"_s}}));
}

}  // namespace

}  // namespace vypalky_dxf_test
