// The edge list of flat drawings: the circle fit, smooth curves, polygons
// and chord runs as circles and arcs, oval holes, the enclosed-circle test,
// arcs merged into circles, the edge list of small drawings and of the
// sample files.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <functional>
#include <random>

#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace geometria_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

// The points stand at od, od + krok and so on, in degrees, so n points give n - 1 chords: od 0,
// krok 30 and n 7 end at 180. The run is not closed; a polygon of n corners takes krok 360 / n,
// and a caller that wants the first corner repeated adds it. With n = 1 the result is the one
// point at od.
std::vector<Bod> na_kruhu(double cx, double cy, double r, double od, double krok, int n) {
    std::vector<Bod> b;
    for (int i = 0; i < n; ++i) {
        const double t = (od + krok * i) * std::numbers::pi / 180.0;
        b.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return b;
}

// A polyline walking 10 units per chord, turning by the given bends (degrees).
std::vector<Bod> s_ohybmi(const std::vector<double>& ohyby) {
    // A list of n bends gives n + 2 points, because the first chord is laid along the x axis
    // before any bend is read: {10} gives (0, 0), (10, 0) and a third point 10 units further at 10
    // degrees.
    std::vector<Bod> b{{0, 0}};
    double smer = 0.0;
    b.push_back({10, 0});
    for (double o : ohyby) {
        // Bends add up, so each one is relative to the chord before it, and a positive one turns
        // left: {5, -5} ends parallel to the first chord.
        smer += o * std::numbers::pi / 180.0;
        b.push_back({b.back().x + 10 * std::cos(smer), b.back().y + 10 * std::sin(smer)});
    }
    return b;
}

dxf::entities::LWPolyline* lw(dxf::entities::Document& d, const std::vector<Bod>& b, bool zavrety = false,
                              const dxf::entities::AttrList& a = {}) {
    // Widths and bulge are zero, so every side is straight; tests that need a bulge fill the
    // vertices themselves.
    std::vector<dxf::entities::LwVertex> v;
    for (const Bod& p : b) v.push_back({p.x, p.y, 0, 0, 0});
    return d.modelspace().add_lwpolyline(v, zavrety, a);
}

dxf::entities::Entity* splajn(dxf::entities::Document& d, int stupen, std::vector<dxf::tags::Vec3> cps,
                              std::vector<double> uzly, std::vector<double> vahy = {}) {
    // The control points, knots and weights go in as given and are not checked here, which lets a
    // test build a broken spline on purpose. A sound one of degree p with n control points has n +
    // p + 1 knots; without weights it is not rational.
    auto* s = d.modelspace().new_entity("SPLINE", {{"degree", (long long)stupen}})->as<dxf::entities::Spline>();
    auto& x = s->data_for_update();
    x.control_points = std::move(cps);
    x.knots = std::move(uzly);
    x.weights = std::move(vahy);
    return s;
}

// The full circle of radius r about (cx, cy) as a rational quadratic spline.
dxf::entities::Entity* kruhovy_splajn(dxf::entities::Document& d, double cx, double cy, double r) {
    // The cosine of 45 degrees, the weight a corner control point needs for a quadratic quarter to
    // be an exact circular arc. Four quarters share their end points, hence 9 control points and 9
    // + 2 + 1 = 12 knots, the inner ones doubled.
    const double w = std::sqrt(0.5);
    return splajn(d, 2,
                  {{cx + r, cy, 0}, {cx + r, cy + r, 0}, {cx, cy + r, 0}, {cx - r, cy + r, 0}, {cx - r, cy, 0},
                   {cx - r, cy - r, 0}, {cx, cy - r, 0}, {cx + r, cy - r, 0}, {cx + r, cy, 0}},
                  {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}, {1, w, 1, w, 1, w, 1, w, 1});
}

std::string druhy(const Prvky& p) {
    // One letter per element in list order, so a single string comparison checks kinds, count and
    // order together.
    std::string s;
    for (const Prvok& x : p) s += x.druh();
    return s;
}

int pocet(const Prvky& p, char d) {
    return int(std::count_if(p.begin(), p.end(), [d](const Prvok& x) { return x.druh() == d; }));
}

// ---------------------------------------------------------------------------
// The circle fit

TEST(KruhZBodov, TheFitsOfTheMethod) {
    // Two points fix no circle, so the fit gives no value.
    EXPECT_FALSE(_kruh_z_bodov({{0, 0}, {1, 1}}));
    // Through three points: centre (10, y) with 100 + y^2 = (0.2 - y)^2.
    const auto tri = _kruh_z_bodov({{0, 0}, {10, 0.2}, {20, 0}});
    ASSERT_TRUE(tri);
    // The squares cancel: 100 = 0.04 - 0.4 y gives y = -249.9, and the radius is 0.2 + 249.9 =
    // 250.1. Three points are met exactly, hence no deviation.
    EXPECT_NEAR(tri->cx, 10, 1e-9);
    EXPECT_NEAR(tri->cy, -249.9, 1e-9);
    EXPECT_NEAR(tri->r, 250.1, 1e-9);
    EXPECT_NEAR(tri->odch, 0, 1e-9);
    EXPECT_FALSE(_kruh_z_bodov({{0, 0}, {1, 2}, {3, 6}}));  // collinear
    // The determinant bound is absolute: suu = svv = 2 r^2, det = 4 r^4.
    const auto male = _kruh_z_bodov({{0.001, 0}, {0, 0.001}, {-0.001, 0}, {0, -0.001}});
    ASSERT_TRUE(male);  // det 4e-12
    EXPECT_NEAR(male->r, 0.001, 1e-15);
    EXPECT_FALSE(_kruh_z_bodov({{0.0005, 0}, {0, 0.0005}, {-0.0005, 0}, {0, -0.0005}}));  // det 2.5e-13
    // Corners of a square or a rectangle lie on one circle, here of radius sqrt(1 + 1) and below
    // of sqrt(4 + 1), with no deviation at all. A good fit alone therefore does not make an
    // outline round; the least number of points tested in AkoKruh is what keeps squares out.
    const auto stvorec = _kruh_z_bodov({{1, 1}, {-1, 1}, {-1, -1}, {1, -1}});
    EXPECT_NEAR(stvorec->r, std::sqrt(2.0), 1e-12);
    const auto obdlznik = _kruh_z_bodov({{2, 1}, {-2, 1}, {-2, -1}, {2, -1}});
    EXPECT_NEAR(obdlznik->r, std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(obdlznik->odch, 0, 1e-12);
    const auto pol = _kruh_z_bodov(na_kruhu(3, 4, 5, 0, 30, 7));
    // Half a circle is enough for the fit: the seven points cover 0 to 180 degrees and still give
    // centre and radius.
    EXPECT_NEAR(pol->cx, 3, 1e-12);
    EXPECT_NEAR(pol->cy, 4, 1e-12);
    EXPECT_NEAR(pol->r, 5, 1e-12);
    // An ellipse of half-axes 10 and 9: the mean distance and the worst point.
    std::vector<Bod> el;
    for (int t = 0; t < 360; t += 10) el.push_back({10 * std::cos(t * std::numbers::pi / 180), 9 * std::sin(t * std::numbers::pi / 180)});
    const auto e = _kruh_z_bodov(el);
    EXPECT_NEAR(e->cx, 0, 1e-12);
    EXPECT_NEAR(e->cy, 0, 1e-12);
    // The radius is the mean distance of the points from the centre, not the middle of 9 and 10.
    // The short axis is then the worse side: 9.5066 - 9 = 0.5066 against 10 - 9.5066 = 0.4934.
    EXPECT_NEAR(e->r, 9.5066, 5e-5);
    EXPECT_NEAR(e->odch, 0.5066, 5e-5);
    EXPECT_NEAR(e->r - e->odch, 9.0, 1e-12);  // the points at 90 and 270 degrees
}

// ---------------------------------------------------------------------------
// Polygons and chord runs as circles and arcs

TEST(AkoKruh, PolygonsAndChordRuns) {
    // A regular polygon about (5, -3) with radius 7, the values checked below for each circle
    // found. With opakuj the first corner stands at the end again, which raises the point count by
    // one and so lets the 11-gon reach the limit of 12.
    auto n_uholnik = [](int n, bool opakuj) {
        std::vector<Bod> b = na_kruhu(5, -3, 7, 0, 360.0 / n, n);
        if (opakuj) b.push_back(b.front());
        return b;
    };
    struct Pripad {
        const char* nazov;
        std::vector<Bod> body;
        bool zavrety;
        char ocak;  // 'C', 'A' or '-'
    } pripady[] = {
        {"36-gon with its repeat", n_uholnik(36, true), true, 'C'},
        {"36-gon", n_uholnik(36, false), true, 'C'},
        {"11-gon", n_uholnik(11, false), true, '-'},
        {"12-gon", n_uholnik(12, false), true, 'C'},
        {"11-gon with its repeat counts 12", n_uholnik(11, true), true, 'C'},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, '-'},
        {"4 open points", na_kruhu(0, 0, 10, 0, 20, 4), false, '-'},
        {"5 open points", na_kruhu(0, 0, 10, 0, 20, 5), false, 'A'},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, false, '-'},
    };
    for (const Pripad& p : pripady) {
        // A missing result is mapped to '-', so refusals and kinds can stand in one column of the
        // table.
        const std::optional<Prvok> k = _ako_kruh(p.body, p.zavrety);
        EXPECT_EQ(k ? k->druh() : '-', p.ocak) << p.nazov;
        // The expected circles in the table all come from n_uholnik; the open run that becomes an
        // arc has another centre and radius, so it is left out of these checks.
        if (k && p.ocak == 'C') {
            EXPECT_NEAR(k->ako<Prvok::C>()->r, 7, 1e-9) << p.nazov;
            EXPECT_NEAR(k->ako<Prvok::C>()->cx, 5, 1e-9) << p.nazov;
        }
    }
    // Deviation limits: 1 % of the radius, but at least 0.005.
    auto strieda = [](double r, double o) {
        // Twelve points alternate between r + o and r - o. By symmetry the fitted centre stays at
        // the origin and the mean radius at r, so the deviation is exactly o, and twelve is just
        // enough points for a closed outline. The results below then depend on the deviation limit
        // alone.
        std::vector<Bod> b;
        for (int i = 0; i < 12; ++i) {
            const double rr = i % 2 ? r - o : r + o, t = i * std::numbers::pi / 6;
            b.push_back({rr * std::cos(t), rr * std::sin(t)});
        }
        return b;
    };
    EXPECT_TRUE(_ako_kruh(strieda(0.2, 0.004), true));    // limit 0.005, not 0.002
    EXPECT_FALSE(_ako_kruh(strieda(10, 0.11), true));     // limit 0.1
    // Just inside the limit: 1 % of radius 10 is 0.1, and 0.099 passes where 0.11 does not.
    EXPECT_TRUE(_ako_kruh(strieda(10, 0.099), true));
    // Arcs run counter-clockwise whichever way the points go.
    std::vector<Bod> stvrt = na_kruhu(0, 0, 10, 0, 15, 7);
    // The quarter is tried in both point orders, and both must give the same arc from 0 to 90
    // degrees.
    for (bool obrat : {false, true}) {
        std::vector<Bod> b = stvrt;
        if (obrat) std::reverse(b.begin(), b.end());
        // The arc is copied out, since the result it lies in ends with this statement.
        const Prvok::A a = *_ako_kruh(b, false)->ako<Prvok::A>();
        // Rounding can put the start just above 0 or just below 360; the fold brings both next to
        // 0 before the comparison.
        EXPECT_NEAR(a.a0 < 180 ? a.a0 : a.a0 - 360, 0, 1e-9) << obrat;
        EXPECT_NEAR(a.a1, 90, 1e-9) << obrat;
    }
    const Prvok::A cez_nulu = *_ako_kruh(na_kruhu(0, 0, 10, 350, 5, 5), false)->ako<Prvok::A>();
    // The five points run from 350 to 370 degrees. The end is reported as 10, so a start angle
    // above the end angle means an arc that passes through 0.
    EXPECT_NEAR(cez_nulu.a0, 350, 1e-9);
    EXPECT_NEAR(cez_nulu.a1, 10, 1e-9);
    // Closed input gives a circle whichever way it runs.
    std::vector<Bod> spat = n_uholnik(20, false);
    std::reverse(spat.begin(), spat.end());
    EXPECT_TRUE(_ako_kruh(spat, true)->je<Prvok::C>());
}

// ---------------------------------------------------------------------------
// Smooth curves

TEST(HladkaKrivka, BendsSidesAndTurning) {
    // Every polyline of this test goes into the one document; each check looks at a single entity,
    // so the others do not matter.
    auto doc = dxf::entities::Document::new_document();
    // The cases come in pairs around each limit. A bend of 30 passes and 30.001 does not; a bend
    // to the other side is tolerated at 0.04 and refused at 0.06; a total turning of 12 x 29 = 348
    // degrees passes and 13 x 29 = 377 does not.
    struct Pripad {
        const char* nazov;
        std::vector<Bod> body;
        bool ocak;
    } pripady[] = {
        {"two vertices", {{0, 0}, {10, 0}}, false},
        {"one bend of 10", s_ohybmi({10}), true},
        {"straight", s_ohybmi({0, 0, 0}), false},
        {"0.04 right, 10 left", s_ohybmi({-0.04, 10}), true},
        {"0.06 right, 10 left", s_ohybmi({-0.06, 10}), false},
        {"30 exactly", s_ohybmi({30, 10}), true},
        {"30.001", s_ohybmi({30.001, 10}), false},
        {"12 x 29", s_ohybmi(std::vector<double>(12, 29)), true},
        {"13 x 29", s_ohybmi(std::vector<double>(13, 29)), false},
        {"a reversal", {{0, 0}, {10, 0}, {5, 0}}, false},
    };
    for (const Pripad& p : pripady) {
        const auto k = _hladka_krivka(*lw(*doc, p.body));
        EXPECT_EQ(bool(k), p.ocak) << p.nazov;
        // A curve keeps every vertex of its polyline, so nothing is thinned out or added on the
        // way.
        if (k) EXPECT_EQ(k->size(), p.body.size()) << p.nazov;
    }
    // The first vertex repeated: dropped.
    std::vector<Bod> b = s_ohybmi({10});
    // Three points become four with the doubled start, and the curve must come back with three. A
    // zero-length first chord has no direction to measure a bend from.
    b.insert(b.begin(), b.front());
    EXPECT_EQ(_hladka_krivka(*lw(*doc, b))->size(), 3u);
    // Closed, bulged and heavy polylines are never curves; a bulge of 1e-10 is none.
    EXPECT_FALSE(_hladka_krivka(*lw(*doc, s_ohybmi({5, 5, 5}), true)));
    // These four vertices with two bends of 5 degrees would pass as a curve, so each answer below
    // comes from the bulge alone. The limit lies between 1e-10 and 2e-9.
    std::vector<dxf::entities::LwVertex> v;
    for (const Bod& p : s_ohybmi({5, 5})) v.push_back({p.x, p.y, 0, 0, 0});
    v[1].bulge = 2e-9;
    EXPECT_FALSE(_hladka_krivka(*doc->modelspace().add_lwpolyline(v)));
    v[1].bulge = 1e-10;
    EXPECT_TRUE(_hladka_krivka(*doc->modelspace().add_lwpolyline(v)));
    // The same points as a heavy POLYLINE are refused: the kind of entity decides here, not the
    // shape.
    auto* pl = doc->modelspace().new_entity("POLYLINE")->as<dxf::entities::Polyline>();
    for (const Bod& p : s_ohybmi({5, 5})) pl->append_vertex({p.x, p.y, 0});
    EXPECT_FALSE(_hladka_krivka(*pl));
    // Turning.
    EXPECT_EQ(_obrat({}), 0.0);
    EXPECT_EQ(_obrat({{0, 0}, {1, 1}}), 0.0);
    // Ten points on a quarter circle: eight bends of 10 degrees between chords.
    std::vector<Bod> q = na_kruhu(0, 0, 10, 0, 10, 10);
    // The turning is signed: ten points make nine chords and eight bends of 10 degrees, +80 to the
    // left, and walking the same points backwards gives -80.
    EXPECT_NEAR(_obrat(q), 80, 1e-9);
    std::reverse(q.begin(), q.end());
    EXPECT_NEAR(_obrat(q), -80, 1e-9);
}

TEST(HladkaKrivka, CurvesSplitIntoChordsInTheirPlace) {
    const Prvky bez{Prvok::L{0, 0, 1, 0}, Prvok::C{0, 0, 1}};
    // A list without a curve must come back equal, order included.
    EXPECT_EQ(_rozloz_krivky(bez), bez);
    const Prvky s{Prvok::C{0, 0, 1}, Prvok::K({{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 6}}, Lt::Dashed),
                  Prvok::A{0, 0, 1, 0, 90}};
    const Prvky r = _rozloz_krivky(s);
    // Five points give four chords. They stand where the curve stood, between the circle and the
    // arc, so elements after it move up by three places.
    ASSERT_EQ(druhy(r), "CLLLLA");
    // The first and the last chord are checked with their line kind: each chord inherits the
    // dashed kind of the curve.
    EXPECT_EQ(r[1], Prvok(Prvok::L{0, 0, 1, 0, Lt::Dashed}));
    EXPECT_EQ(r[4], Prvok(Prvok::L{3, 3, 4, 6, Lt::Dashed}));
}

// ---------------------------------------------------------------------------
// Oval holes

TEST(OvalyStadion, HalfCirclesAndTangents) {
    // The left half runs from 90 to 270, the right one from 270 through 0 to 90, so both bulge
    // outwards. The tangents lie at plus and minus one radius from the axis and run in opposite
    // directions, so their direction must not matter.
    const Prvok::A lavy{0, 0, 5.5, 90, 270}, pravy{20, 0, 5.5, 270, 90};
    const Prvok::L hore{0, 5.5, 20, 5.5}, dole{20, -5.5, 0, -5.5};
    // Turns arcs and lines about the origin; elements of other kinds are dropped, which is fine
    // for the ovals passed in. An arc turns by its centre and by both angles.
    auto otoc = [](const Prvky& p, double uhol) {
        const double c = std::cos(uhol * std::numbers::pi / 180), s = std::sin(uhol * std::numbers::pi / 180);
        Prvky o;
        for (const Prvok& x : p) {
            // Angles are brought back below 360 after the turn: 270 + 150 = 420 becomes 60.
            if (const Prvok::A* a = x.ako<Prvok::A>())
                o.push_back(Prvok::A{c * a->cx - s * a->cy, s * a->cx + c * a->cy, a->r, std::fmod(a->a0 + uhol, 360.0),
                                     std::fmod(a->a1 + uhol, 360.0)});
            else if (const Prvok::L* l = x.ako<Prvok::L>())
                o.push_back(Prvok::L{c * l->x1 - s * l->y1, s * l->x1 + c * l->y1, c * l->x2 - s * l->y2, s * l->x2 + c * l->y2});
        }
        return o;
    };
    // These repeat the cosine and sine of the turn above, so the expected second centre, 20 units
    // along the turned axis, comes from the same arithmetic as the turned arc.
    auto c = [](double uhol) { return std::cos(uhol * std::numbers::pi / 180); };
    auto s = [](double uhol) { return std::sin(uhol * std::numbers::pi / 180); };
    // Variants for the limits of the match. From 270 to 91 is a sweep of 181 degrees, which still
    // counts as a half circle, while 181.5 does not.
    const Prvok::A dlhy = {20, 0, 5.5, 270, 91}, dlhsi = {20, 0, 5.5, 270, 91.5};
    // Radii may differ by 0.0009 but not by 0.002; where they differ a little, the table expects
    // the radius of the half circle that comes first in the list.
    const Prvok::A r9 = {20, 0, 5.5009, 270, 90}, r2 = {20, 0, 5.502, 270, 90};
    const Prvok::A skryty = {20, 0, 5.5, 270, 90, Lt::Dashed};
    // One end lies 0.02 off the tangent point while the other is exact, so a single bad end is
    // enough to refuse the oval.
    const Prvok::L vedla{0, 5.52, 20, 5.5};
    // zvysok is the number of elements that must remain beside the oval. Four parts used up leave
    // 0; when nothing matches, all four remain. A tangent drawn twice leaves 1, as only one copy
    // is used.
    struct Pripad {
        const char* nazov;
        Prvky geo;
        std::optional<Prvok::O> ocak;
        size_t zvysok;
    } pripady[] = {
        {"the oval", {Prvok::C{50, 50, 1}, lavy, pravy, hore, dole}, Prvok::O{0, 0, 20, 0, 5.5}, 1},
        {"right half circle first", {pravy, lavy, hore, dole}, Prvok::O{20, 0, 0, 0, 5.5}, 0},
        {"vertical",
         {Prvok::A{0, 0, 5.5, 180, 360}, Prvok::A{0, 30, 5.5, 0, 180}, Prvok::L{-5.5, 0, -5.5, 30},
          Prvok::L{5.5, 0, 5.5, 30}},
         Prvok::O{0, 0, 0, 30, 5.5},
         0},
        // A slot turned on the part is one slot at every angle: its axis
        // runs through the two centres as turned.
        {"turned by 30 degrees", otoc({lavy, pravy, hore, dole}, 30), Prvok::O{0, 0, 20 * c(30), 20 * s(30), 5.5}, 0},
        {"turned by 45 degrees", otoc({lavy, pravy, hore, dole}, 45), Prvok::O{0, 0, 20 * c(45), 20 * s(45), 5.5}, 0},
        {"turned by 150 degrees", otoc({lavy, pravy, hore, dole}, 150), Prvok::O{0, 0, 20 * c(150), 20 * s(150), 5.5},
         0},
        {"turned by 45 degrees, a tangent 0.02 off", otoc({lavy, pravy, vedla, dole}, 45), std::nullopt, 4},
        {"a sweep of 181", {lavy, dlhy, hore, dole}, Prvok::O{0, 0, 20, 0, 5.5}, 0},
        {"a sweep of 181.5", {lavy, dlhsi, hore, dole}, std::nullopt, 4},
        {"radii 5.5 and 5.5009", {lavy, r9, hore, dole}, Prvok::O{0, 0, 20, 0, 5.5}, 0},
        {"radii 5.5 and 5.502", {lavy, r2, hore, dole}, std::nullopt, 4},
        {"line kinds differ", {lavy, skryty, hore, dole}, std::nullopt, 4},
        {"tangents of another line kind",
         {lavy, pravy, Prvok::L{0, 5.5, 20, 5.5, Lt::Dashed}, dole},
         Prvok::O{0, 0, 20, 0, 5.5},
         0},
        {"a tangent 0.02 off", {lavy, pravy, vedla, dole}, std::nullopt, 4},
        {"a tangent drawn twice", {lavy, pravy, hore, hore, dole}, Prvok::O{0, 0, 20, 0, 5.5}, 1},
        {"bulging towards each other",
         {Prvok::A{0, 0, 5.5, 270, 90}, Prvok::A{20, 0, 5.5, 90, 270}, hore, dole},
         std::nullopt,
         4},
        {"empty", {}, std::nullopt, 0},
    };
    for (const Pripad& p : pripady) {
        const Prvky r = _ovaly_stadion(p.geo);
        // The size is asserted first, because back() below needs a list that is not empty.
        ASSERT_EQ(r.size(), p.zvysok + (p.ocak ? 1 : 0)) << p.nazov;
        if (p.ocak) {
            // The oval is appended after everything that remains, and its first centre is that of
            // the half circle listed first: swapping the two arcs swaps the centres.
            ASSERT_TRUE(r.back().je<Prvok::O>()) << p.nazov;
            EXPECT_EQ(*r.back().ako<Prvok::O>(), *p.ocak) << p.nazov;
        } else {
            // Without a match the input must come back element for element, not as a partly
            // consumed list.
            EXPECT_EQ(r, p.geo) << p.nazov;
        }
    }
}

// ---------------------------------------------------------------------------
// Enclosed circles

TEST(Obklopena, TheFourDirections) {
    // A square about the origin with half side a. The sides run bottom, right, top, left, and each
    // of them stops the look in one direction.
    auto stvorec = [](double a) {
        return Prvky{Prvok::L{-a, -a, a, -a}, Prvok::L{a, -a, a, a}, Prvok::L{a, a, -a, a}, Prvok::L{-a, a, -a, -a}};
    };
    Prvky tri = stvorec(20);
    // Takes away the left side, so nothing is found in that direction while the other three are
    // still covered.
    tri.pop_back();
    // The centre has y = 0 in all cases, and vyn lists the indices of elements to be left out. The
    // limit is 0.9 of the radius: for radius 10 a side at 9 counts and one at 8.99 does not. For
    // radius 5 the limit is 4.5, so from centre (15, 0) the side at 20 is far enough with 5, and
    // from (16, 0) it is too near with 4.
    struct Pripad {
        const char* nazov;
        Prvky geo;
        double cx, r;
        std::vector<int> vyn;
        bool ocak;
    } pripady[] = {
        {"square 20", stvorec(20), 0, 5, {}, true},
        {"three sides", tri, 0, 5, {}, false},
        {"square 9 at radius 10", stvorec(9), 0, 10, {}, true},
        {"square 8.99 at radius 10", stvorec(8.99), 0, 10, {}, false},
        {"centre (15, 0)", stvorec(20), 15, 5, {}, true},
        {"centre (16, 0)", stvorec(20), 16, 5, {}, false},
        {"an arc of equal angles", {Prvok::A{0, 0, 20, 0, 0}}, 0, 5, {}, true},
        {"a circle", {Prvok::C{0, 0, 20}}, 0, 5, {}, false},
        {"a half circle", {Prvok::A{0, 0, 20, 0, 180}}, 0, 5, {}, false},
        {"a half circle and a line below", {Prvok::A{0, 0, 20, 0, 180}, Prvok::L{-30, -15, 30, -15}}, 0, 5, {}, true},
        {"two halves left out", {Prvok::A{0, 0, 5, 0, 180}, Prvok::A{0, 0, 5, 180, 360}}, 0, 5, {0, 1}, false},
        {"two halves counted", {Prvok::A{0, 0, 5, 0, 180}, Prvok::A{0, 0, 5, 180, 360}}, 0, 5, {}, true},
        {"a closed curve", {Prvok::K({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-20, -20}})}, 0, 5, {}, true},
        {"the curve without its last point", {Prvok::K({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})}, 0, 5, {}, false},
        {"a line on the axis",
         {Prvok::L{0, 10, 0, 30}, Prvok::L{-30, -15, 30, -15}, Prvok::L{10, -30, 10, 30}, Prvok::L{-10, -30, -10, 30}},
         0,
         5,
         {},
         false},
        {"a line ending on the axis",
         {Prvok::L{0, 10, 5, 10}, Prvok::L{-30, -15, 30, -15}, Prvok::L{10, -30, 10, 30}, Prvok::L{-10, -30, -10, 30}},
         0,
         5,
         {},
         true},
        {"crossing at the centre", {Prvok::L{-30, 0, 30, 0}, Prvok::L{0, -30, 0, 30}}, 0, 5, {}, false},
        {"empty", {}, 0, 5, {}, false},
    };
    // Each case names itself in the message, since all of them fail at this same line.
    for (const Pripad& p : pripady) EXPECT_EQ(obklopena(p.geo, p.cx, 0, p.r, p.vyn), p.ocak) << p.nazov;
}

TEST(Obklopena, TheIndexAnswersAsTheScan) {
    // The seed is fixed, so a failing drawing can be produced again; the message gives the number
    // of the drawing and of the question.
    std::mt19937 gen(60106);
    std::uniform_real_distribution<double> u(0, 1);
    int pravda = 0, spolu = 0;
    for (int pokus = 0; pokus < 200; ++pokus) {
        Prvky geo;
        // Between 1 and 60 elements, so that sparse drawings with open directions and dense ones
        // both occur.
        const int n = 1 + int(u(gen) * 60);
        auto bod = [&] { return Bod{std::round(u(gen) * 20) * 5, std::round(u(gen) * 20) * 5}; };  // on a lattice: exact hits
        for (int i = 0; i < n; ++i) {
            const double v = u(gen);
            // Both points are drawn before the kind is chosen. The steps of v give about 40 %
            // lines, 15 % curves, 30 % arcs, 8 % circles and 7 % others; a good part of the lines
            // are made horizontal. Arc angles are multiples of 45, so equal angles and the pair 0
            // and 360 turn up too.
            const Bod a = bod(), b = bod();
            if (v < 0.4) geo.push_back(Prvok::L{a.x, a.y, b.x, u(gen) < 0.3 ? a.y : b.y});
            else if (v < 0.55) geo.push_back(Prvok::K({a, b, bod(), bod()}));
            else if (v < 0.85)
                geo.push_back(Prvok::A{a.x, a.y, 5 + std::round(u(gen) * 8) * 5, std::round(u(gen) * 8) * 45,
                                       std::round(u(gen) * 8) * 45});
            else if (v < 0.93)
                geo.push_back(Prvok::C{a.x, a.y, 10});
            else
                geo.push_back(Prvok::E{a.x, a.y, a.x + 5, a.y + 5});
        }
        // The index is built once per drawing and then asked twenty times with different lists of
        // left-out elements, so it has to apply that list per question and not while it is built.
        const IndexObklopenia index(geo);
        for (int q = 0; q < 20; ++q) {
            const Bod c = bod();
            const double r = 5 + std::round(u(gen) * 6) * 5;
            // About one element in ten is left out, with the indices in rising order.
            std::vector<int> vyn;
            for (int j = 0; j < n; ++j)
                if (u(gen) < 0.1) vyn.push_back(j);
            // The plain scan is the reference; the index has to give the same answer for every
            // question.
            const bool o = obklopena(geo, c.x, c.y, r, vyn);
            ASSERT_EQ(index(c.x, c.y, r, vyn), o) << pokus << " " << q;
            pravda += o;
            ++spolu;
        }
    }
    // Guards against a test that proves nothing: of the 200 x 20 = 4000 questions, more than 400
    // and fewer than 3600 must be answered with yes. If nearly all answers were the same,
    // agreement would mean little.
    EXPECT_GT(pravda, spolu / 10);
    EXPECT_LT(pravda, spolu * 9 / 10);
}

// ---------------------------------------------------------------------------
// Arcs merged into circles

TEST(OblukyNaKruhy, GroupsChordsAndChains) {
    const Prvky ram{Prvok::L{-100, -100, 100, -100}, Prvok::L{100, -100, 100, 100}, Prvok::L{100, 100, -100, 100},
                    Prvok::L{-100, 100, -100, -100}};
    // The frame goes in front, so the four frame lines open every result: one unmerged arc reads
    // "LLLLA". Cases that must be enclosed to merge use it, the others are tested bare.
    auto s_ramom = [&](Prvky p) {
        p.insert(p.begin(), ram.begin(), ram.end());
        return p;
    };
    auto kruhy = [](const Prvky& p) {
        std::vector<Prvok::C> c;
        for (const Prvok& x : p)
            if (const Prvok::C* k = x.ako<Prvok::C>()) c.push_back(*k);
        return c;
    };
    // Two halves of one key.
    const Prvky dve = _obluky_na_kruhy({Prvok::A{3, 4, 5, 0, 180}, Prvok::A{3, 4, 5, 180, 0}});
    // The second half ends at 0, which has to be read as 360 for the two halves to cover the whole
    // turn.
    ASSERT_EQ(druhy(dve), "C");
    EXPECT_EQ(*dve[0].ako<Prvok::C>(), (Prvok::C{3, 4, 5}));
    // Centres 0.004 apart: merged at the mean when the circle is enclosed.
    const Prvky posunute{Prvok::A{0, 0, 5, 0, 180}, Prvok::A{0.004, 0, 5, 180, 0}};
    const Prvky m = _obluky_na_kruhy(s_ramom(posunute));
    ASSERT_EQ(kruhy(m).size(), 1u);
    // The new centre is the mean of 0 and 0.004, and the common radius stays.
    EXPECT_EQ(kruhy(m)[0], (Prvok::C{0.002, 0, 5}));
    EXPECT_EQ(pocet(_obluky_na_kruhy(posunute), 'A'), 2);  // nothing around: neither merged nor chained
    // Coverage: gaps of 0.3 bridged, a gap of 1 not.
    EXPECT_EQ(druhy(_obluky_na_kruhy(
                  {Prvok::A{0, 0, 5, 0, 120}, Prvok::A{0, 0, 5, 120.3, 240}, Prvok::A{0, 0, 5, 240, 359.7}})),
              "C");
    // The gap from 180 to 181 is too wide to be bridged, so both arcs must stay as they are.
    EXPECT_EQ(druhy(_obluky_na_kruhy({Prvok::A{0, 0, 5, 0, 180}, Prvok::A{0, 0, 5, 181, 0}})), "AA");
    // A 300-degree arc closed by three chords of 20 degrees.
    Prvky tetivy{Prvok::A{0, 0, 10, 0, 300}};
    // Three chords, from 300, 320 and 340 degrees, close the rest of the turn. Each end is taken
    // as a single point on the circle, so the chord ends lie on it up to rounding.
    for (int u = 300; u < 360; u += 20) {
        const Bod a = na_kruhu(0, 0, 10, u, 0, 1)[0], b = na_kruhu(0, 0, 10, u + 20, 0, 1)[0];
        tetivy.push_back(Prvok::L{a.x, a.y, b.x, b.y});
    }
    EXPECT_EQ(druhy(_obluky_na_kruhy(tetivy)), "C");
    // A chord of 31 degrees, and a curve of 95 degrees in steps of 19, are no chords.
    const Bod c0 = na_kruhu(0, 0, 10, 329, 0, 1)[0], c1 = na_kruhu(0, 0, 10, 360, 0, 1)[0];
    // The chord would close the turn, 329 + 31 = 360, so its width alone is the reason for the
    // refusal.
    EXPECT_EQ(druhy(_obluky_na_kruhy({Prvok::A{0, 0, 10, 0, 329}, Prvok::L{c0.x, c0.y, c1.x, c1.y}})), "AL");
    // Six points from 265 in steps of 19 end at 360, so here too the turn would be complete if the
    // curve were accepted as chords.
    EXPECT_EQ(druhy(_obluky_na_kruhy({Prvok::A{0, 0, 10, 0, 265}, Prvok::K(na_kruhu(0, 0, 10, 265, 19, 6))})), "AK");
    // A single 359-degree arc stays; a0 = a1 is a full turn for a group, none for a chain.
    EXPECT_EQ(druhy(_obluky_na_kruhy({Prvok::A{0, 0, 5, 0, 359}})), "A");
    // The first arc has equal angles and counts as the whole turn, which lets the group close
    // without help from the second one.
    EXPECT_EQ(druhy(_obluky_na_kruhy({Prvok::A{0, 0, 5, 40, 40}, Prvok::A{0, 0, 5, 40, 50}})), "C");
    // The frame is there so that a lack of enclosure cannot be the reason the lone arc stays.
    EXPECT_EQ(druhy(_obluky_na_kruhy(s_ramom({Prvok::A{0, 0, 5, 40, 40}}))), "LLLLA");
    // Four radius-50 arcs whose centres lie up to 2 from the first: a chain.
    auto stvrtina = [](double cx, double cy, double r, double a0) {
        // The end angle wraps, so the quarter that starts at 270 ends at 0 and not at 360.
        return Prvok::A{cx, cy, r, a0, a0 + 90 >= 360 ? a0 + 90 - 360 : a0 + 90};
    };
    // Each next arc starts where the last ended: centres moved along the joint's radius.
    Prvky retaz{stvrtina(0, 0, 50, 0), stvrtina(0, -0.05, 50.05, 90), stvrtina(0.05, -0.05, 50, 180),
                stvrtina(0.05, 0, 49.95, 270)};
    const Prvky rc = _obluky_na_kruhy(s_ramom(retaz));
    ASSERT_EQ(kruhy(rc).size(), 1u) << druhy(rc);
    // Centre and radius are the means of the four arcs: x = (0 + 0 + 0.05 + 0.05) / 4, y = (0 -
    // 0.05 - 0.05 + 0) / 4 and r = (50 + 50.05 + 50 + 49.95) / 4.
    EXPECT_EQ(kruhy(rc)[0], (Prvok::C{0.025, -0.025, 50}));
    // Seven arcs never close a chain: centres on a heptagon of side 0.15
    // (more than the merging tolerance 0.1 apart, within the chain tolerance
    // 0.2 of radius 100), each arc ending 0.15 from the next one's start.
    Prvky sedem;
    for (int i = 0; i < 7; ++i) {
        // A regular heptagon of side s has the circumradius s / (2 sin(pi / 7)), which puts
        // neighbouring centres exactly 0.15 apart.
        const double u = 2 * std::numbers::pi * i / 7, rk = 0.15 / (2 * std::sin(std::numbers::pi / 7));
        sedem.push_back(
            Prvok::A{rk * std::cos(u), rk * std::sin(u), 100, i * 360.0 / 7, i == 6 ? 0.0 : (i + 1) * 360.0 / 7});
    }
    // Arcs of radius 100 would reach the sides of the smaller frame, so this one stands twice as
    // far out.
    const Prvky ram2{Prvok::L{-200, -200, 200, -200}, Prvok::L{200, -200, 200, 200}, Prvok::L{200, 200, -200, 200},
                     Prvok::L{-200, 200, -200, -200}};
    auto s_ramom2 = [&](Prvky p) {
        p.insert(p.end(), ram2.begin(), ram2.end());
        return p;
    };
    // The frame encloses the arcs and each joint is within the tolerance, so the number of arcs is
    // what prevents the circle.
    EXPECT_EQ(pocet(_obluky_na_kruhy(s_ramom2(sedem)), 'C'), 0);
    sedem.pop_back();  // six of them close with a seventh gap of about 0.2 + 51 degrees: no
    EXPECT_EQ(pocet(_obluky_na_kruhy(s_ramom2(sedem)), 'C'), 0);
    // Spans summing to 339 are refused, 340 pass: three small arcs of one
    // centre (one group, whose coverage stops at the first gap of 6 or 7
    // degrees) chain through gaps within the tolerance 0.02 of radius 0.1.
    for (const auto& [prvy, ocak] : {std::pair{113.0, 0}, std::pair{114.0, 1}}) {
        // The second and third arc span 113 degrees each, 226 together, so the first one brings
        // the sum to 339 or 340. The gap of 7 degrees is a distance of about 0.012 at radius 0.1,
        // inside the tolerance of 0.02, so the sum of the spans decides.
        const Prvky tri{Prvok::A{0, 0, 0.1, 0, prvy}, Prvok::A{0, 0, 0.1, 120, 233}, Prvok::A{0, 0, 0.1, 240, 353}};
        const Prvky r = _obluky_na_kruhy(s_ramom(tri));
        EXPECT_EQ(pocet(r, 'C'), ocak) << prvy + 226;
        if (ocak) EXPECT_EQ(kruhy(r)[0], (Prvok::C{0, 0, 0.1}));
    }
    // A chain cannot take an arc of another line kind.
    const Prvky ine_lt{Prvok::A{0, 0, 0.1, 0, 114}, Prvok::A{0, 0, 0.1, 120, 233, Lt::Dashed},
                       Prvok::A{0, 0, 0.1, 240, 353}};
    // The spans are those of the case that passed with 340 degrees; the one dashed arc is the
    // whole difference.
    EXPECT_EQ(pocet(_obluky_na_kruhy(s_ramom(ine_lt)), 'C'), 0);
    // Mixed line kinds: a group becomes dashed, a chain does not take the other kind.
    const Prvky zmes = _obluky_na_kruhy({Prvok::A{0, 0, 5, 0, 180}, Prvok::A{0, 0, 5, 180, 0, Lt::Dashed}});
    // One dashed member is enough to make the merged circle dashed, even though the solid half
    // came first.
    EXPECT_EQ(zmes[0].lt(), Lt::Dashed);
    // New circles come after all that remains.
    const Prvky poradie = _obluky_na_kruhy(
        {Prvok::A{0, 0, 5, 0, 180}, Prvok::L{9, 9, 10, 10}, Prvok::A{0, 0, 5, 180, 0}, Prvok::E{1, 1, 2, 2}});
    // The arcs leave from places 0 and 2, the line and the other element keep their order, and the
    // circle follows them. Indices taken before the merge are therefore not valid after it.
    EXPECT_EQ(druhy(poradie), "LEC");
}

// ---------------------------------------------------------------------------
// The edge list of small drawings

TEST(Geometria, EntitiesIntoEdgeElements) {
    // With these services the plain lines below count as edges without any line weight; the last
    // call of this test passes no services and so applies the real edge test.
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    {
        auto doc = dxf::entities::Document::new_document();
        doc->modelspace().add_text(u"A"_s);
        doc->modelspace().add_point({0, 0, 0});
        doc->modelspace().new_entity("HATCH");
        // The line sits inside a block and the sheet has just a reference to it. The empty result
        // shows that the reference is not opened here.
        doc->blocks().new_block(u"B"_s)->add_line({0, 0, 0}, {1, 1, 0});
        doc->modelspace().add_blockref(u"B"_s, {0, 0, 0});
        EXPECT_TRUE(_geometria(*doc, volne).empty());
    }
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    m.add_line({0, 0, 0}, {10, 0, 0});
    m.add_line({0, 5, 0}, {10, 5, 0}, {{"linetype", dxf::tags::Value(u"DASHED"_s)}});
    m.add_line({0, 6, 0}, {10, 6, 0}, {{"layer", dxf::tags::Value(u"Popis"_s)}});
    m.add_line({0, 7, 0}, {10, 7, 0}, {{"layer", dxf::tags::Value(u"POPIS"_s)}});
    // The name of the layer to leave out is kept with the document, not passed as an argument, so
    // it must be set before the edge list is read.
    pamat(*doc).bez_vrstvy = u"Popis"_s;
    lw(*doc, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);  // a square
    lw(*doc, na_kruhu(100, 100, 7, 0, 10, 36), true);  // a 36-gon
    std::vector<dxf::entities::LwVertex> v;
    for (const Bod& p : na_kruhu(200, 100, 7, 0, 10, 36)) v.push_back({p.x, p.y, 0, 0, 0});
    // A single real bulge bars the whole outline from the circle fit, although its corners lie on
    // a circle. The same vertices are then used again with a bulge of 1e-10, which must not bar
    // it.
    v[5].bulge = 0.5;
    m.add_lwpolyline(v, true);  // never tried as a circle
    v[5].bulge = 1e-10;
    m.add_lwpolyline(v, true);  // as good as none
    // Flag 1 marks the heavy polyline as closed, so it has 36 sides and not 35.
    auto* tazka = m.new_entity("POLYLINE", {{"flags", dxf::tags::Value(1LL)}})->as<dxf::entities::Polyline>();
    for (const Bod& p : na_kruhu(300, 100, 7, 0, 10, 36)) tazka->append_vertex({p.x, p.y, 0});
    const Prvky g = _geometria(*doc, volne);
    // In drawing order: three of the four lines, the four sides of the square, one circle, 36
    // pieces of the bulged outline, one circle and 36 sides of the heavy polyline. The offsets
    // below follow from this sum: 3, 7, 8, 44 and 45.
    ASSERT_EQ(g.size(), 3u + 4 + 1 + 36 + 1 + 36);
    EXPECT_EQ(g[0], Prvok(Prvok::L{0, 0, 10, 0}));
    EXPECT_EQ(g[1].lt(), Lt::Dashed);
    EXPECT_EQ(g[2], Prvok(Prvok::L{0, 7, 10, 7}));  // only the layer of that exact name is left out
    EXPECT_EQ(druhy(Prvky(g.begin() + 3, g.begin() + 7)), "LLLL");
    EXPECT_EQ(g[6], Prvok(Prvok::L{0, 1, 0, 0}));  // the closing side last
    ASSERT_TRUE(g[7].je<Prvok::C>());
    EXPECT_NEAR(g[7].ako<Prvok::C>()->r, 7, 1e-9);
    const std::string bulged = druhy(Prvky(g.begin() + 8, g.begin() + 44));
    EXPECT_EQ(std::count(bulged.begin(), bulged.end(), 'L'), 35);
    // Pieces keep the order of the vertices, so the bulge of vertex 5 gives the piece at place 5,
    // and the other 35 are lines.
    EXPECT_EQ(bulged[5], 'A');
    EXPECT_TRUE(g[44].je<Prvok::C>());  // the bulge of 1e-10
    EXPECT_EQ(druhy(Prvky(g.begin() + 45, g.end())), std::string(36, 'L'));  // heavy: segments
    // The real edge test: line weight 35 is an edge, 15 is thin.
    auto w = dxf::entities::Document::new_document();
    w->modelspace().add_line({0, 0, 0}, {10, 0, 0}, {{"lineweight", dxf::tags::Value(35LL)}});
    w->modelspace().add_line({0, 1, 0}, {10, 1, 0}, {{"lineweight", dxf::tags::Value(15LL)}});
    w->modelspace().add_text(u"A"_s);
    // The call without services drops the line of weight 15. Weights are in hundredths of a
    // millimetre, so 0.35 mm stays and 0.15 mm goes.
    EXPECT_EQ(_geometria(*w), (Prvky{Prvok::L{0, 0, 10, 0}}));
}

TEST(Geometria, SplinesEllipsesCurvesAndMirroredArcs) {
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    kruhovy_splajn(*doc, 10, 20, 3);
    const double w = std::sqrt(0.5);
    // The weight sqrt(0.5) on the corner point makes this an exact quarter of radius 5 from 0 to
    // 90 degrees. The next spline has the same points in reverse and must give the same arc.
    splajn(*doc, 2, {{5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, {0, 0, 0, 1, 1, 1}, {1, w, 1});  // a quarter, ccw
    splajn(*doc, 2, {{0, 5, 0}, {5, 5, 0}, {5, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, w, 1});  // the same, cw
    splajn(*doc, 3, {{0, 0, 0}, {10, 10, 0}, {20, -10, 0}, {30, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});  // an S
    // A whole ellipse of ratio 1 is a circle; of another ratio it is kept whole.
    m.new_entity("ELLIPSE",
                 {{"center", dxf::tags::Vec3{0, 0, 0}}, {"major_axis", dxf::tags::Vec3{4, 0, 0}}, {"ratio", 1.0}});
    m.new_entity("ELLIPSE",
                 {{"center", dxf::tags::Vec3{0, 0, 0}}, {"major_axis", dxf::tags::Vec3{4, 0, 0}}, {"ratio", 0.5}});
    // Equal chords with equal bends lie on one circle, yet with a turning of 90 degrees this
    // polyline is kept as a curve, whereas the run of 180 degrees on a circle below becomes an
    // arc.
    lw(*doc, s_ohybmi(std::vector<double>(9, 10)));  // 11 points, 90 degrees
    auto oblukove = [](double krok, double chyba) {
        std::vector<Bod> b = na_kruhu(0, -50, 20, 0, krok, 10);
        // The fifth point, at 80 degrees for a step of 20, is put back at the same angle with a
        // radius larger by chyba. With 0 it stays where it was; 0.5 is well above 1 % of the
        // radius, 0.2.
        b[4] = na_kruhu(0, -50, 20 + chyba, 4 * krok, 0, 1)[0];  // moved off the circle radially
        return b;
    };
    lw(*doc, oblukove(20, 0));      // 180 degrees on one circle: an arc
    lw(*doc, oblukove(20, 0.5));    // 180 degrees off the circle: segments
    lw(*doc, s_ohybmi({31, 5}));    // one bend of 31: segments
    lw(*doc, s_ohybmi({5, -5}));    // to both sides: segments
    // With the extrusion pointing down, x changes its sign and an angle u becomes 180 - u. That
    // reverses the direction, so the ends swap: 120 gives the start 60, and 30 gives the end 150.
    m.add_arc({10, 10, 0}, 5, 30, 120, {{"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1})}});
    m.add_circle({1, 2, 0}, 3);
    const Prvky g = _geometria(*doc, volne);
    // Every entity leaves its trace in drawing order, and the checks below rely on these places.
    // The 15 lines are the nine chords of the run off the circle, then three chords for each of
    // the two polylines with two bends.
    ASSERT_EQ(druhy(g), "CAAECEKA" + std::string(9 + 6, 'L') + "AC");
    EXPECT_EQ(*g[4].ako<Prvok::C>(), (Prvok::C{0, 0, 4}));
    // The circle is recovered from the spline by measurement, so it is compared with a tolerance,
    // while the ellipse of ratio 1 is compared as a value.
    EXPECT_NEAR(g[0].ako<Prvok::C>()->r, 3, 1e-6);
    EXPECT_NEAR(g[0].ako<Prvok::C>()->cx, 10, 1e-6);
    for (int i : {1, 2}) {
        const Prvok::A& a = *g[size_t(i)].ako<Prvok::A>();
        EXPECT_NEAR(a.r, 5, 1e-4);
        // The start may come out just below 360, so it is folded to lie next to 0.
        EXPECT_NEAR(a.a0 > 180 ? a.a0 - 360 : a.a0, 0, 0.01);
        EXPECT_NEAR(a.a1, 90, 0.01);
    }
    // Nine bends need eleven points, and the curve keeps them all.
    EXPECT_EQ(g[6].ako<Prvok::K>()->body().size(), 11u);
    EXPECT_NEAR(g[7].ako<Prvok::A>()->r, 20, 1e-9);
    // The mirrored arc: world centre (-10, 10); the arc from 150 to 60 in
    // its own frame runs counter-clockwise from 60 to 150 on the sheet.
    const Prvok::A& z = *g[g.size() - 2].ako<Prvok::A>();
    EXPECT_NEAR(z.cx, -10, 1e-9);
    EXPECT_NEAR(z.a0, 60, 1e-9);
    EXPECT_NEAR(z.a1, 150, 1e-9);
    EXPECT_EQ(*g.back().ako<Prvok::C>(), (Prvok::C{1, 2, 3}));
}

// A damaged entity must cost just itself: the entities after it are still read, and no element
// with a bad number or radius gets into the list.
TEST(Geometria, DamagedEntitiesGiveNoElement) {
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    m.add_line({std::nan(""), 0, 0}, {1, 1, 0});
    m.add_circle({0, 0, 0}, 0.0);
    m.add_circle({0, 0, 0}, -1.0);
    m.add_arc({0, 0, 0}, std::nan(""), 0, 90);
    splajn(*doc, 3, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 0, 0, 1, 1});  // degree 3 with 2 control points
    // A noise bulge on a long side explodes as the side.
    std::vector<dxf::entities::LwVertex> v{
        {0, 0, 0, 0, 1e-12}, {100, 0, 0, 0, 0}, {100, 50, 0, 0, 0.5}, {0, 50, 0, 0, 0}};
    m.add_lwpolyline(v, true);
    m.add_line({5, 5, 0}, {6, 6, 0});
    const Prvky g = _geometria(*doc, volne);
    // Five pieces remain: the four sides of the polyline, the third one an arc through its bulge
    // of 0.5, and the last line. The line with a missing number, the two circles, the arc and the
    // spline add nothing.
    ASSERT_EQ(druhy(g), "LLALL");
    EXPECT_EQ(g[0], Prvok(Prvok::L{0, 0, 100, 0}));
    EXPECT_EQ(g.back(), Prvok(Prvok::L{5, 5, 6, 6}));  // the drawing is read on after the broken spline
    // Errors of the classification pass, the complexity error among them.
    SluzbyGeometrie zla = volne;
    // The copy replaces the edge test with one that throws at the first circle. The circles
    // without a usable radius still get asked about here, so the error is raised before their size
    // could rule them out.
    zla.hrana = [](const dxf::entities::Entity& e) -> bool {
        if (e.type() == dxf::entities::TypeId::Circle)
            throw drawing::ChybaZlozitosti(QStringLiteral("príliš zložitý výkres"));
        return true;
    };
    // An error of the edge test has to reach the caller; it must not be swallowed like a damaged
    // entity.
    EXPECT_THROW(_geometria(*doc, zla), drawing::ChybaZlozitosti);
}

// ---------------------------------------------------------------------------
// Sample files

std::shared_ptr<dxf::entities::Document> nacitaj(const QString& cesta) { return drawing::diely::nacitaj(cesta); }

TEST(GeometriaVzorky, CirclesSlotsAndArcsOfPlasmaDrawings) {
    VELBRANT_REQUIRE_FIXTURE(luft, "dxf2gcode-plasma/dxf/Lueftergitter_R14.dxf");
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    {
        auto doc = nacitaj(luft);
        const Prvky g = _geometria(*doc, volne);
        std::vector<Prvok::C> c;
        for (const Prvok& p : g)
            if (const Prvok::C* k = p.ako<Prvok::C>(); k && std::fabs(k->r - 1.25) <= 0.001) c.push_back(*k);
        // Exactly four holes of radius 1.25 and four different centres to be found: together this
        // shows that none is missing, doubled or misplaced.
        ASSERT_EQ(c.size(), 4u);
        const Bod stredy[] = {{-33.5, -77.0}, {-105.0, -77.0}, {-33.5, -148.5}, {-105.0, -148.5}};
        for (const Bod& s : stredy)
            EXPECT_TRUE(std::any_of(c.begin(), c.end(), [&](const Prvok::C& k) {
                return std::hypot(k.cx - s.x, k.cy - s.y) < 1e-3;
            })) << s.x << " " << s.y;
        EXPECT_EQ(pocet(g, 'E'), 12);
    }
    VELBRANT_REQUIRE_FIXTURE(stir, "dxf2gcode-plasma/dxf/Stir_1.dxf");
    {
        const Prvky g = _geometria(*nacitaj(stir), volne);
        EXPECT_EQ(pocet(g, 'C'), 5);
        // The arcs of radius 32.8 are parts of an outline and must stay arcs, eight in number,
        // while the circles of the same drawing are counted apart.
        int obluky = 0;
        for (const Prvok& p : g)
            if (const Prvok::A* a = p.ako<Prvok::A>(); a && std::fabs(a->r - 32.8) < 1e-6) ++obluky;
        EXPECT_EQ(obluky, 8);
        EXPECT_TRUE(std::any_of(g.begin(), g.end(), [](const Prvok& p) {
            const Prvok::C* c = p.ako<Prvok::C>();
            // The plus sign is the distance from a negative coordinate: the centre is at y =
            // -0.846101.
            return c && std::fabs(c->r - 26.8) < 1e-6 && std::fabs(c->cx - 3.489655) < 1e-5 && std::fabs(c->cy + 0.846101) < 1e-5;
        }));
    }
    VELBRANT_REQUIRE_FIXTURE(pump, "dxf2gcode-plasma/dxf/pumpenteile.dxf");
    {
        const Prvky g = _geometria(*nacitaj(pump), volne);
        // 47 circles and one of them (Ø45 at 159, 159) drawn twice over: one.
        EXPECT_EQ(pocet(g, 'C'), 47);
        EXPECT_EQ(pocet(g, 'E'), 0);
        EXPECT_EQ(pocet(g, 'K'), 0);
    }
}

TEST(GeometriaVzorky, HeavyPolylinesAndDifficultSplines) {
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    for (const char* f : {"dxf2gcode-plasma/dxf/FLH-001.dxf", "dxf2gcode-plasma/dxf/1997.DXF"}) {
        const QString cesta = testsupport::fixture(QString::fromUtf8(f));
        // The skip leaves the whole test, not just this turn of the loop, so the files after a
        // missing one are not looked at either.
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << f;
        auto doc = nacitaj(cesta);
        const Prvky g = _geometria(*doc, volne);
        // Heavy polylines only (those of corners read as the LWPOLYLINEs
        // they draw): every segment one piece (as the library explodes
        // them), no smooth curve, no circle made from a polygon.
        int segmenty = 0, kruhy = 0;
        for (const dxf::entities::Entity* e : doc->modelspace()) {
            // The library's own explosion gives the expected number, so the test holds without a
            // fixed count per file.
            if (e->type() == dxf::entities::TypeId::Polyline || e->type() == dxf::entities::TypeId::LWPolyline)
                segmenty += int(dxf::tools::virtual_entities(*e).size());
            // Counts the real CIRCLE entities; a larger number in the edge list would mean that a
            // polygon was taken for a circle.
            kruhy += e->type() == dxf::entities::TypeId::Circle;
        }
        // Makes sure the file really has many segments; with none, the equalities below would hold
        // for an empty list.
        EXPECT_GT(segmenty, 400) << f;
        EXPECT_EQ(pocet(g, 'L') + pocet(g, 'A'), segmenty) << f;
        EXPECT_EQ(pocet(g, 'C'), kruhy) << f;
        EXPECT_EQ(pocet(g, 'K'), 0) << f;
    }
    for (const char* f : {"dxf2gcode-plasma/dxf/Spline_Problem.dxf", "dxf2gcode-plasma/dxf/Część1.DXF"}) {
        const QString cesta = testsupport::fixture(QString::fromUtf8(f));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << f;
        auto doc = nacitaj(cesta);
        // The document is read twice, so the second result must not depend on anything the first
        // reading left behind.
        const Prvky a = _geometria(*doc, volne), b = _geometria(*doc, volne);
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, b) << f;
        for (const Prvok& p : a) {
            std::visit(
                [&](const auto& x) {
                    using T = std::decay_t<decltype(x)>;
                    // A sum is finite only if every term is: infinity and not-a-number carry
                    // through an addition, so one check covers all coordinates.
                    if constexpr (std::is_same_v<T, Prvok::L>)
                        EXPECT_TRUE(std::isfinite(x.x1 + x.y1 + x.x2 + x.y2)) << f;
                    else if constexpr (std::is_same_v<T, Prvok::E>)
                        EXPECT_TRUE(std::isfinite(x.xmin + x.ymin + x.xmax + x.ymax)) << f;
                    else if constexpr (std::is_same_v<T, Prvok::A>)
                        EXPECT_TRUE(std::isfinite(x.cx + x.cy + x.r + x.a0 + x.a1)) << f;
                },
                p.v);
        }
    }
}

}  // namespace
namespace {

// Oval holes of the samples, held against the file's own half-circle ARCs and
// its CIRCLEs.
TEST(GeometriaVzorky, OvalHolesOfTheSamples) {
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    // c1 and c2 are the centres of the oval's two half circles, and kruhov is the number of CIRCLE
    // entities in the file.
    struct Pripad {
        const char* subor;
        Bod c1, c2;
        size_t kruhov;
    } pripady[] = {
        {"dxf2gcode-plasma/dxf/DEMO.DXF", {205, 105}, {205, 125}, 7},
        {"dxf2gcode-plasma/dxf/Wiele.DXF", {-93.445265, 10.699593}, {-79.461832, 10.699593}, 1},
    };
    for (const Pripad& p : pripady) {
        const QString cesta = testsupport::fixture(QString::fromUtf8(p.subor));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << p.subor;
        auto doc = drawing::diely::nacitaj(cesta);
        const Prvky g = _geometria(*doc, volne);
        // The assertion also covers the next line, which follows the search result without testing
        // that something was found.
        ASSERT_EQ(pocet(g, 'O'), 1) << p.subor;
        const Prvok::O& o = *std::find_if(g.begin(), g.end(), [](const Prvok& x) { return x.je<Prvok::O>(); })->ako<Prvok::O>();
        // The two ARCs of the oval, as the file stores them.
        std::vector<Kruh> polkruhy;
        for (const dxf::entities::Entity* e : doc->modelspace().query("ARC")) {
            const Kruh k = _kruh_wcs(*e);
            // The centres in the table are rounded, so they serve just to pick the two arcs with a
            // tolerance of 1e-5. The exact comparison further down uses the numbers of the file.
            if (std::hypot(k.cx - p.c1.x, k.cy - p.c1.y) < 1e-5 || std::hypot(k.cx - p.c2.x, k.cy - p.c2.y) < 1e-5) polkruhy.push_back(k);
        }
        ASSERT_EQ(polkruhy.size(), 2u) << p.subor;
        // Adding 360 before the remainder handles an arc that passes through 0: from 270 to 90 it
        // is 90 - 270 + 360 = 180.
        EXPECT_EQ(std::fmod(polkruhy[0].a1 - polkruhy[0].a0 + 360, 360.0), 180.0) << p.subor;
        // Either order of the centres is accepted, but the values must be equal to the last digit:
        // the oval takes over the centres of its arcs and does not compute new ones.
        EXPECT_TRUE((o.cx1 == polkruhy[0].cx && o.cy1 == polkruhy[0].cy && o.cx2 == polkruhy[1].cx && o.cy2 == polkruhy[1].cy) ||
                    (o.cx1 == polkruhy[1].cx && o.cy1 == polkruhy[1].cy && o.cx2 == polkruhy[0].cx && o.cy2 == polkruhy[0].cy))
            << p.subor;
        // The radius is that of one of the arcs and not a mean, as the two may differ slightly.
        EXPECT_TRUE(o.r == polkruhy[0].r || o.r == polkruhy[1].r) << p.subor;
        // Every CIRCLE is a C at its own centre and radius.
        const std::vector<dxf::entities::Entity*> kruhy = doc->modelspace().query("CIRCLE");
        ASSERT_EQ(kruhy.size(), p.kruhov) << p.subor;
        for (const dxf::entities::Entity* e : kruhy) {
            const Kruh k = _kruh_wcs(*e);
            EXPECT_TRUE(std::any_of(g.begin(), g.end(), [&](const Prvok& x) {
                const Prvok::C* c = x.ako<Prvok::C>();
                // Equality without a tolerance is meant here: a circle of the file passes into the
                // edge list with its numbers unchanged.
                return c && c->cx == k.cx && c->cy == k.cy && c->r == k.r;
            })) << p.subor;
        }
    }
}

}  // namespace

}  // namespace geometria_test
