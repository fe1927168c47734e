// View detection of flat drawings: boxes, clusters, isometric views, break
// bands, arrowheads drawn as lines, underlines, sheet frames, stadium plates,
// the joining of clusters (against the plain restart loop), the views of
// small drawings, view records, plates, dimensions per view and lengths
// from chains of dimensions.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "base/errors.hpp"
#include <QDirIterator>
#include "drawing/diely/diely.hpp"
#include "testsupport/fixtures.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "testsupport/qt_print.hpp"

namespace pohlady_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

void expect_box(const Rozsah& r, double x0, double y0, double x1, double y1, double tol = 1e-9) {
    EXPECT_NEAR(r.x0, x0, tol);
    EXPECT_NEAR(r.y0, y0, tol);
    EXPECT_NEAR(r.x1, x1, tol);
    EXPECT_NEAR(r.y1, y1, tol);
}

Prvky obdlznik(double x0, double y0, double x1, double y1) {
    return {Prvok::L{x0, y0, x1, y0}, Prvok::L{x1, y0, x1, y1}, Prvok::L{x1, y1, x0, y1}, Prvok::L{x0, y1, x0, y0}};
}

void kresli(dxf::entities::Document& d, const Prvky& p) {
    auto& m = d.modelspace();
    for (const Prvok& x : p) {
        if (const Prvok::L* l = x.ako<Prvok::L>()) m.add_line({l->x1, l->y1, 0}, {l->x2, l->y2, 0});
        else if (const Prvok::C* c = x.ako<Prvok::C>()) m.add_circle({c->cx, c->cy, 0}, c->r);
        else if (const Prvok::A* a = x.ako<Prvok::A>()) m.add_arc({a->cx, a->cy, 0}, a->r, a->a0, a->a1);
    }
}

Kota vodorovna(double xa, double xb, double y = -20) { return Kota{xb - xa, {xa, y}, {xb, y}, true, y, {}}; }

// ---------------------------------------------------------------------------
// Boxes and clusters

TEST(Rozsahy, ArcBoxesClustersAndShifts) {
    expect_box(_bbox(Prvok::A{0, 0, 10, 350, 10}), 10 * std::cos(10 * std::numbers::pi / 180),
               -10 * std::sin(10 * std::numbers::pi / 180), 10, 10 * std::sin(10 * std::numbers::pi / 180));
    expect_box(_bbox(Prvok::A{0, 0, 10, 90, 0}), -10, -10, 10, 10);
    expect_box(_bbox(Prvok::A{1, 2, 10, 45, 45}), -9, -8, 11, 12);
    expect_box(_bbox(Prvok::A{0, 0, 10, 0, 90}), 0, 0, 10, 10, 1e-12);
    const Rozsah a = _bbox(Prvok::A{0, 0, 10, -30, 30}), b = _bbox(Prvok::A{0, 0, 10, 330, 30});
    expect_box(a, b.x0, b.y0, b.x1, b.y1, 1e-12);
    EXPECT_EQ(a.x1, 10);
    expect_box(_bbox(Prvok::O{0, 0, 20, 0, 5}), -5, -5, 25, 5);
    EXPECT_THROW(rozsah_prvkov({}), base::ValueError);
    EXPECT_THROW(_bbox(Prvok::K(std::vector<Bod>{})), base::ValueError);
    EXPECT_EQ(rozsah_prvkov({Prvok::C{1, 1, 2}}), _bbox(Prvok::C{1, 1, 2}));

    EXPECT_TRUE(_zhluky({}).empty());
    EXPECT_EQ(_zhluky({Prvok::L{0, 0, 10, 0}, Prvok::L{11.5, 0, 20, 0}}).size(), 1u);  // gap exactly 1.5
    EXPECT_EQ(_zhluky({Prvok::L{0, 0, 10, 0}, Prvok::L{11.6, 0, 20, 0}}).size(), 2u);
    EXPECT_EQ(_zhluky({Prvok::E{0, 0, 10, 10}, Prvok::E{11.5, 11.5, 20, 20}}).size(), 1u);  // corner to corner
    EXPECT_EQ(_zhluky({Prvok::L{0, 0, 10, 0}, Prvok::L{0, 5, 10, 5}}).size(), 2u);
    EXPECT_EQ(_zhluky({Prvok::L{0, 0, 10, 0}, Prvok::L{0, 5, 10, 5}, Prvok::L{0, 1.5, 10, 3.5}}).size(), 1u);
    const Prvok P = Prvok::L{50, 0, 60, 0}, Q = Prvok::L{0, 100, 5, 100}, R = Prvok::L{61, 0, 70, 0};
    EXPECT_EQ(_zhluky({P, Q, R}), (std::vector<Prvky>{{P, R}, {Q}}));

    EXPECT_EQ(_posun_y(Prvok::A{1, 2, 3, 4, 5}, 1), Prvok(Prvok::A{1, 3, 3, 4, 5}));
    EXPECT_EQ(_posun_y(Prvok::O{1, 2, 3, 4, 5}, 1), Prvok(Prvok::O{1, 3, 3, 5, 5}));
    EXPECT_EQ(_posun_y(Prvok::E{1, 2, 3, 4}, 1), Prvok(Prvok::E{1, 3, 3, 5}));
    const Prvok k = Prvok::K({{0, 0}, {1, 1}, {2, 3}});
    EXPECT_EQ(_posun_y(k, 1), Prvok(Prvok::K({{0, 1}, {1, 2}, {2, 4}})));
    EXPECT_EQ(k.ako<Prvok::K>()->body()[2].y, 3);
}

// ---------------------------------------------------------------------------
// Isometric and oblique views

TEST(Izometria, DirectionsAndKinds) {
    auto ciara = [](double uhol, double d = 10, double x = 0, double y = 0) {
        return Prvok::L{x, y, x + d * std::cos(uhol * std::numbers::pi / 180),
                        y + d * std::sin(uhol * std::numbers::pi / 180)};
    };
    const Prvok C = Prvok::C{100, 100, 5};
    struct Pripad {
        const char* nazov;
        Prvky p;
        bool ocak;
    } pripady[] = {
        {"empty", {}, false},
        {"arcs and ovals", {Prvok::A{0, 0, 1, 0, 90}, Prvok::O{0, 0, 5, 0, 1}}, false},
        {"boxes only", {Prvok::E{0, 0, 1, 1}}, true},
        {"circles only", {C}, false},
        {"circles, 2 % horizontal", {C, ciara(0, 2), ciara(90, 49, 0, 1), ciara(30, 49, 0, 2)}, false},
        {"circles, 1.9 % horizontal", {C, ciara(0, 1.9), ciara(90, 49.05, 0, 1), ciara(30, 49.05, 0, 2)}, true},
        {"circles, 45 and 135", {C, ciara(45), ciara(135)}, false},
        {"circles, 90 and 30", {C, ciara(90), ciara(30)}, true},
        {"circles, 87 apart", {C, ciara(90), ciara(3)}, false},
        {"circles, 86 apart", {C, ciara(90), ciara(4)}, true},
        {"circles, 1 and 179", {C, ciara(1), ciara(179)}, false},
        {"an isometric box", {ciara(30), ciara(150), ciara(90)}, true},
        {"spread over five bins",
         {ciara(20), ciara(50), ciara(80.5, 10, 3), ciara(110), ciara(140), ciara(170)},
         false},
        {"5 % horizontal with boxes", {Prvok::E{0, 0, 1, 1}, ciara(0, 5), ciara(90, 95, 0, 1)}, false},
        {"4 % horizontal with boxes", {Prvok::E{0, 0, 1, 1}, ciara(0, 4), ciara(90, 96, 0, 1)}, true},
        // Bins round halves to even: 35 and 45 fall into bin 4, 135 and 145
        // into 14 (two bins hold all); a line at 176 falls into bin 0 with 4.
        {"45 and 135 ties", {ciara(35), ciara(45), ciara(135), ciara(145)}, true},
        {"176 in bin 0", {ciara(176), ciara(4), ciara(60), ciara(120)}, true},
        {"a plate with a 60 degree cut",
         {C, Prvok::L{0, 0, 100, 0}, Prvok::L{100, 0, 100, 40}, ciara(60, 20, 0, 0), Prvok::L{10, 17.3, 100, 40}},
         false},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_je_izometria(p.p), p.ocak) << p.nazov;
}

// ---------------------------------------------------------------------------
// Break bands and boundaries

TEST(Zlomy, BandsTrimsAndBoundaries) {
    SluzbyGeometrie tenke;  // splines are thin, everything else an edge
    tenke.hrana = [](const dxf::entities::Entity& e) { return e.type() != dxf::entities::TypeId::Spline; };
    auto s_krivka = [](dxf::entities::Document& d, double x, double y0, double y1, double w) {
        auto* s = d.modelspace().new_entity("SPLINE", {{"degree", 3LL}})->as<dxf::entities::Spline>();
        auto& q = s->data_for_update();
        const double h = y1 - y0;
        q.control_points = {{x, y0, 0}, {x + w, y0 + h / 3, 0}, {x - w, y0 + 2 * h / 3, 0}, {x, y1, 0}};
        q.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    };
    {
        auto d = dxf::entities::Document::new_document();
        s_krivka(*d, 100, 0, 50, 0);  // straight and thin: a candidate
        s_krivka(*d, 101, 0, 50, 2);
        s_krivka(*d, 200, 0, 50, 3);  // single
        const std::vector<ZlomS> z = _zlomy_s(*d, tenke);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].x0, 100);
        EXPECT_NEAR(z[0].x1, 101 + 0.577, 0.05);  // the S reaches about 0.58 to each side
        EXPECT_EQ(z[0].y1, 50);
        EXPECT_TRUE(_zlomy_s(*d, SluzbyGeometrie::volne()).empty());  // part edges are no breaks
    }
    // Heights exactly 1.5 times the width are no candidates.
    SluzbyGeometrie body = tenke;
    std::vector<std::vector<Bod>> zoznam;
    body.body_splajnu = [&](const dxf::entities::Entity&, double) {
        std::vector<Bod> b = zoznam.front();
        zoznam.erase(zoznam.begin());
        return b;
    };
    auto zlomy = [&](std::vector<std::vector<Bod>> krivky) {
        auto d = dxf::entities::Document::new_document();
        for (size_t i = 0; i < krivky.size(); ++i) s_krivka(*d, 0, 0, 1, 0);
        zoznam = std::move(krivky);
        return _zlomy_s(*d, body);
    };
    EXPECT_TRUE(zlomy({{{0, 0}, {2, 1.5}, {0, 3}}, {{3, 0}, {5, 1.5}, {3, 3}}}).empty());  // 1.5 times as high
    EXPECT_TRUE(zlomy({{{0, 0}, {0, 10}}, {{3, 0}, {3, 10}}}).empty());  // 2 points
    const std::vector<Bod> a{{0, 0}, {1, 5}, {0, 10}}, b10{{1.5, 0}, {2.5, 5}, {1.5, 11}}, b11{{1.5, 0}, {2.5, 5}, {1.5, 11.1}};
    EXPECT_EQ(zlomy({a, b10}).size(), 1u);  // tops 10 % of the first's height apart
    EXPECT_TRUE(zlomy({a, b11}).empty());
    EXPECT_EQ(zlomy({b11, a}).size(), 1u);  // 11 % of the first... of 10, within 10 % of 11.1
    const std::vector<Bod> daleko{{30, 0}, {31, 5}, {30, 10}};
    EXPECT_TRUE(zlomy({a, daleko}).empty());
    const std::vector<ZlomS> tri = zlomy({a, b10, {{1, 0}, {2, 5}, {1, 10}}});
    ASSERT_EQ(tri.size(), 1u);
    EXPECT_EQ(tri[0], (ZlomS{0, 2.5, 0, 11}));

    // Trimming at a band from x 100 to 110.
    const std::vector<ZlomS> pas{{100, 110, 0, 50}};
    EXPECT_EQ(_orez_zlomy({Prvok::L{0, 0, 1, 0}}, {}), (Prvky{Prvok::L{0, 0, 1, 0}}));
    const Prvky geo{Prvok::L{0, 20, 105, 20},   Prvok::L{105, 20, 300, 20},   Prvok::L{300, 20, 105, 20, Lt::Dashed},
                    Prvok::L{101, 30, 109, 30}, Prvok::A{105, 30, 2, 0, 180}, Prvok::L{0, 40, 300, 40},
                    Prvok::L{105, 0, 105, 10},  Prvok::L{0, 20, 105, 25},     Prvok::L{0, 51, 105, 51}};
    const Prvky o = _orez_zlomy(geo, pas);
    ASSERT_EQ(o.size(), geo.size() - 1);
    EXPECT_EQ(o[0], Prvok(Prvok::L{0, 20, 100, 20}));
    EXPECT_EQ(o[1], Prvok(Prvok::L{110, 20, 300, 20}));
    EXPECT_EQ(o[2], Prvok(Prvok::L{300, 20, 110, 20, Lt::Dashed}));
    EXPECT_TRUE(o[3].je<Prvok::A>());  // the line inside went, the arc stays
    for (size_t i = 4; i < o.size(); ++i) EXPECT_EQ(o[i], geo[i + 1]);

    // Boundaries: an E holding 5 others (touching counts, 0.001 beyond does not).
    Prvky h{Prvok::E{0, 0, 100, 100}};
    for (int i = 0; i < 4; ++i) h.push_back(Prvok::C{20.0 * i + 10, 50, 5});
    EXPECT_TRUE(_hranice_pohladov(h).empty());
    h.push_back(Prvok::L{0, 0, 100, 100});
    EXPECT_EQ(_hranice_pohladov(h), (std::set<int>{0}));
    h.back() = Prvok::L{0, 0, 100.001, 100};
    EXPECT_TRUE(_hranice_pohladov(h).empty());
    Prvky dve{Prvok::E{0, 0, 100, 100}, Prvok::E{0, 0, 100, 100}};
    for (int i = 0; i < 4; ++i) dve.push_back(Prvok::C{20.0 * i + 10, 50, 5});
    EXPECT_EQ(_hranice_pohladov(dve), (std::set<int>{0, 1}));
}

// ---------------------------------------------------------------------------
// Arrowheads drawn as lines and text underlines

TEST(SipkyCiarami, ClosedTrianglesOfShortLines) {
    const Prvky t{Prvok::L{0, 0, 2.5, 0.45}, Prvok::L{2.5, 0.45, 2.5, -0.45}, Prvok::L{2.5, -0.45, 0, 0}};
    auto s = [&](Prvky p) {
        Prvky x = t;
        x.insert(x.end(), p.begin(), p.end());
        return x;
    };
    EXPECT_EQ(_sipky_ciarami(t, 3), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(_sipky_ciarami(t, 2.5).empty());  // two sides are about 2.54
    EXPECT_EQ(
        _sipky_ciarami(s({Prvok::L{2.5, 0.45, 0, 0}, Prvok::L{2.5, -0.45, 2.5, 0.45}, Prvok::L{0, 0, 2.5, -0.45}}), 3)
            .size(),
        6u);
    EXPECT_TRUE(_sipky_ciarami(s({Prvok::L{0, 0, 50, 0}}), 3).empty());
    EXPECT_TRUE(_sipky_ciarami(s({Prvok::L{0.004, 0, 50, 0}}), 3).empty());  // the corner's key
    EXPECT_EQ(_sipky_ciarami(s({Prvok::L{0.006, 0, 50, 0}}), 3), (std::set<int>{0, 1, 2}));
    // A corner whose two ends' digits round apart (2.505 a hair below and
    // above) is one corner.
    EXPECT_EQ(_sipky_ciarami({Prvok::L{0, 0, 2.505 - 1e-9, 0.45}, Prvok::L{2.505 + 1e-9, 0.45, 2.5, -0.45},
                              Prvok::L{2.5, -0.45, 0, 0}},
                             3),
              (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(_sipky_ciarami(
                    s({Prvok::L{0, 0, -2.5, 0.45}, Prvok::L{-2.5, 0.45, -2.5, -0.45}, Prvok::L{-2.5, -0.45, 0, 0}}), 3)
                    .empty());
    EXPECT_EQ(_sipky_ciarami(s({Prvok::L{2, -1, 2, 1}, Prvok::A{0, 0, 1, 0, 90}}), 3), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(
        _sipky_ciarami({Prvok::L{0, 0, 1, 0}, Prvok::L{1, 0, 1, 1}, Prvok::L{1, 1, 0, 1}, Prvok::L{0, 1, 0, 0}}, 3)
            .empty());
    EXPECT_TRUE(_sipky_ciarami({Prvok::L{0, 0, 1, 0}, Prvok::L{1, 0, 1, 1}}, 3).empty());
    EXPECT_TRUE(_sipky_ciarami({Prvok::C{0, 0, 1}}, 3).empty());
}

TEST(Podciarknutia, LinesJustUnderAText) {
    const Texty tx{{u"xxxx"_s, 100, 50, 0, 5}};
    int citane = 0;
    const std::function<Texty()> texty = [&] {
        ++citane;
        return tx;
    };
    auto jedna = [&](double x0, double x1, double y) {
        return _podciarknutia(texty, {{Prvok::L{x0, y, x1, y}}}).size();
    };
    EXPECT_EQ(jedna(99, 118, 48), 1u);
    EXPECT_EQ(jedna(99, 118, 42.5), 1u);
    EXPECT_EQ(jedna(99, 118, 51), 1u);
    EXPECT_EQ(jedna(99, 118, 42.4), 0u);
    EXPECT_EQ(jedna(99, 118, 51.1), 0u);
    EXPECT_EQ(jedna(92.5, 118, 48), 1u);
    EXPECT_EQ(jedna(92.4, 118, 48), 0u);
    EXPECT_EQ(jedna(99, 132, 48), 1u);
    EXPECT_EQ(jedna(99, 133, 48), 0u);
    EXPECT_EQ(jedna(118.5, 125, 48), 0u);
    EXPECT_EQ(
        _podciarknutia(texty, {{Prvok::L{99, 48, 105, 48}, Prvok::L{108, 48, 112, 48}, Prvok::L{112, 48, 118, 48}}})
            .size(),
        1u);
    EXPECT_TRUE(_podciarknutia(texty, {{Prvok::L{99, 48, 105, 48}, Prvok::L{108, 47, 112, 47}}}).empty());
    EXPECT_TRUE(_podciarknutia(texty, {{Prvok::L{99, 48, 118, 48}, Prvok::C{0, 0, 1}}}).empty());
    EXPECT_TRUE(_podciarknutia(texty, {{Prvok::L{99, 48, 118, 48.00001}}}).empty());
    auto iba = [](Texty t) { return [t] { return t; }; };
    EXPECT_TRUE(_podciarknutia(iba({{u"xxxx"_s, 100, 50, 90, 5}}), {{Prvok::L{99, 48, 118, 48}}}).empty());
    // Two lines of one and two characters: 9 wide.
    EXPECT_EQ(_podciarknutia(iba({{u"a\nbb"_s, 100, 50, 0, 5}}), {{Prvok::L{99, 48, 109, 48}}}).size(), 1u);
    EXPECT_TRUE(_podciarknutia(iba({{u"a\nbb"_s, 100, 50, 0, 5}}), {{Prvok::L{91, 48, 116, 48}}}).empty());
    // The texts are read once for all candidates, and not at all without one.
    citane = 0;
    _podciarknutia(texty, {{Prvok::L{0, 0, 5, 0}}, {Prvok::C{1, 1, 1}}, {Prvok::L{0, 9, 5, 9}}});
    EXPECT_EQ(citane, 1);
    _podciarknutia(texty, {{Prvok::L{0, 0, 5, 5}}, {Prvok::C{1, 1, 1}}});
    EXPECT_EQ(citane, 1);
    // The document's own texts.
    auto d = dxf::entities::Document::new_document();
    d->modelspace().add_text(
        u"xxxx"_s, {{"insert", dxf::tags::Value(dxf::tags::Vec3{100, 50, 0})}, {"height", dxf::tags::Value(5.0)}});
    EXPECT_EQ(_podciarknutia(*d, {{Prvok::L{0, 0, 10, 10}}, {Prvok::L{99, 48, 118, 48}}}), (std::set<int>{1}));
}

// ---------------------------------------------------------------------------
// Sheet frame, stadium plates

TEST(RamListu, FramesAndMainViews) {
    auto z = [](double x0, double y0, double x1, double y1) { return obdlznik(x0, y0, x1, y1); };
    EXPECT_FALSE(_ram_listu({}));
    EXPECT_FALSE(_ram_listu({z(0, 0, 100, 100), z(10, 10, 20, 20)}));
    EXPECT_FALSE(_ram_listu({z(0, 0, 100, 100), z(10, 10, 20, 20), z(101, 0, 105, 10)}));  // one view inside
    EXPECT_EQ(_ram_listu({z(10, 10, 20, 20), z(0, 0, 100, 100), z(30, 30, 40, 40)}), 1);
    EXPECT_FALSE(
        _ram_listu({z(0, 0, 100, 100), {Prvok::C{20, 20, 5}}, {Prvok::C{60, 60, 5}, Prvok::A{60, 60, 7, 0, 90}}}));
    const Prvky tri{Prvok::L{10, 10, 20, 10}, Prvok::L{20, 10, 20, 20}, Prvok::L{20, 20, 10, 10}};
    const Prvky tri2{Prvok::L{50, 50, 60, 50}, Prvok::L{60, 50, 60, 60}, Prvok::L{60, 60, 50, 50}};
    EXPECT_EQ(_ram_listu({z(0, 0, 100, 100), tri, tri2}), 0);
    EXPECT_EQ(_ram_listu({z(0, 0, 100, 100), z(0, 10, 20, 20), z(30, 30, 40, 40)}), 0);          // touching
    EXPECT_FALSE(_ram_listu({z(0, 0, 100, 100), z(-0.001, 10, 20, 20), z(30, 30, 40, 40)}));  // 0.001 beyond
    EXPECT_EQ(_ram_listu({z(0, 0, 100, 100), z(0, 0, 100, 100), z(30, 30, 40, 40)}), 0);       // equal extent
    // A border a little below 0.8 of the height because a view stands outside it.
    EXPECT_FALSE(_ram_listu({z(0, 0, 100, 100), z(10, 10, 20, 20), z(30, 30, 40, 40), z(0, 110, 10, 126)}));
    // Nested: the first in order.
    EXPECT_EQ(_ram_listu({z(5, 5, 95, 95), z(0, 0, 100, 100), z(10, 10, 20, 20), z(30, 30, 40, 40)}), 0);
}

TEST(ObrysZOvalu, StadiumPlates) {
    const Prvok o = Prvok::O{0, 0, 100, 0, 30};
    EXPECT_EQ(_obrys_z_ovalu({o}), (Prvky{o}));
    const Prvky diery{Prvok::L{0, 0, 500, 0}, Prvok::O{10, 10, 20, 10, 2}};
    EXPECT_EQ(_obrys_z_ovalu(diery), diery);
    const Prvky r = _obrys_z_ovalu({o, Prvok::C{20, 0, 5}, Prvok::C{80, 0, 5}});
    EXPECT_EQ(r, (Prvky{Prvok::L{0, 30, 100, 30}, Prvok::L{0, -30, 100, -30}, Prvok::A{0, 0, 30, 90, 270},
                        Prvok::A{100, 0, 30, 270, 90}, Prvok::C{20, 0, 5}, Prvok::C{80, 0, 5}}));
    const Prvky spat = _obrys_z_ovalu({Prvok::O{100, 0, 0, 0, 30}, Prvok::C{20, 0, 5}});
    EXPECT_EQ(Prvky(spat.begin(), spat.begin() + 4),
              (Prvky{Prvok::L{100, -30, 0, -30}, Prvok::L{100, 30, 0, 30}, Prvok::A{100, 0, 30, 270, 90},
                     Prvok::A{0, 0, 30, 90, 270}}));
    const Prvky zvisly = _obrys_z_ovalu({Prvok::O{0, 0, 0, 50, 10}, Prvok::C{0, 25, 2}});
    EXPECT_EQ(*zvisly[2].ako<Prvok::A>(), (Prvok::A{0, 0, 10, 180, 0}));
    EXPECT_EQ(*zvisly[3].ako<Prvok::A>(), (Prvok::A{0, 50, 10, 0, 180}));
    EXPECT_EQ(_obrys_z_ovalu({o, Prvok::C{20, 0, 30.002}}).size(), 2u);  // 0.002 beyond: still a hole
    EXPECT_EQ(_obrys_z_ovalu({o, Prvok::C{20, 0, 30.0005}}).size(), 5u);
    EXPECT_EQ(_obrys_z_ovalu({o, o}).size(), 8u);
    const Prvky spolu{Prvok::O{0, 0, 0, 0, 30}, Prvok::C{0, 0, 5}};  // centres that coincide stay an oval
    EXPECT_EQ(_obrys_z_ovalu(spolu), spolu);
}

// ---------------------------------------------------------------------------
// Joining: the frontier scan gives the plain restart loop's result

void spoj_doslova(std::vector<Prvky>& sk, std::vector<Rozsah>& rz, const std::optional<std::vector<Kota>>& koty,
                  const std::vector<ZlomS>& zlomy) {
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t i = 0; i < sk.size() && !zmena; ++i)
            for (size_t j = 0; j < sk.size() && !zmena; ++j) {
                if (i == j) continue;
                const Rozsah a = rz[i];
                const Spojenie s = _spoj(a, rz[j], koty, zlomy);
                if (!s.spoj) continue;
                if (s.posun != 0.0) {
                    for (Prvok& g : sk[j]) g = _posun_y(g, s.posun);
                    rz[j] = rozsah_prvkov(sk[j]);
                }
                const Rozsah c = rz[j];
                rz[i] = {std::min(a.x0, c.x0), std::min(a.y0, c.y0), std::max(a.x1, c.x1), std::max(a.y1, c.y1)};
                sk[i].insert(sk[i].end(), sk[j].begin(), sk[j].end());
                sk.erase(sk.begin() + long(j));
                rz.erase(rz.begin() + long(j));
                zmena = true;
            }
    }
}

TEST(SpojZhluky, FrontierScanEqualsTheRestartLoop) {
    std::mt19937 gen(53);
    std::uniform_real_distribution<double> u(0, 1);
    int spojeni = 0;
    for (int pokus = 0; pokus < 300; ++pokus) {
        const int n = 2 + int(u(gen) * 40);
        std::vector<Prvky> sk;
        for (int i = 0; i < n; ++i) {
            // Views on a few rows of equal heights, holes inside them, small marks.
            const double x = std::floor(u(gen) * 12) * 60 + u(gen) * 20, y = std::floor(u(gen) * 3) * 100;
            const double w = u(gen) < 0.3 ? 2 + u(gen) * 6 : 20 + u(gen) * 80;
            const double h = u(gen) < 0.5 ? 50 : 10 + u(gen) * 40;
            const double dy = u(gen) < 0.2 ? 0.3 : 0.0;
            sk.push_back({Prvok::E{x, y + dy, x + w, y + h + dy}});
        }
        std::optional<std::vector<Kota>> koty;
        if (u(gen) < 0.7) {
            koty.emplace();
            for (int k = 0; k < int(u(gen) * 8); ++k) {
                const Rozsah a = rozsah_prvkov(sk[size_t(u(gen) * n)]), b = rozsah_prvkov(sk[size_t(u(gen) * n)]);
                koty->push_back(vodorovna(std::min(a.x0, b.x0), std::max(a.x1, b.x1)));
            }
        }
        std::vector<ZlomS> zlomy;
        if (u(gen) < 0.5) zlomy.push_back({u(gen) * 700, 0, 0, 300}), zlomy.back().x1 = zlomy.back().x0 + 10;
        std::vector<Prvky> sk1 = sk, sk2 = sk;
        std::vector<Rozsah> rz1, rz2;
        for (const Prvky& z : sk) rz1.push_back(rozsah_prvkov(z));
        rz2 = rz1;
        _spoj_zhluky(sk1, rz1, koty, zlomy);
        spoj_doslova(sk2, rz2, koty, zlomy);
        ASSERT_EQ(sk1, sk2) << "case " << pokus;
        ASSERT_EQ(rz1, rz2) << "case " << pokus;
        spojeni += n - int(sk1.size());
    }
    EXPECT_GT(spojeni, 300);  // the cases do join
}

// ---------------------------------------------------------------------------
// The views of small drawings

TEST(Pohlady, JoiningAndFilters) {
    const SluzbyGeometrie volne = SluzbyGeometrie::volne();
    auto pocet = [&](const Prvky& kresba, const std::optional<std::vector<Kota>>& koty = std::nullopt,
                     std::optional<double> list_ = std::nullopt, const SluzbyGeometrie& s = SluzbyGeometrie::volne()) {
        auto d = dxf::entities::Document::new_document();
        kresli(*d, kresba);
        return pohlady(*d, koty, list_, s).size();
    };
    auto spolu = [](std::initializer_list<Prvky> casti) {
        Prvky p;
        for (const Prvky& c : casti) p.insert(p.end(), c.begin(), c.end());
        return p;
    };
    const Prvky lavy = obdlznik(0, 0, 100, 50);
    EXPECT_EQ(pocet({}), 0u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)})), 1u);     // 15 apart, no dimensions known
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115.01, 0, 200, 50)})), 2u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(140, 0, 200, 50)})), 2u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)}), std::vector<Kota>{}), 2u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)}), std::vector<Kota>{vodorovna(0, 114.5)}), 1u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)}), std::vector<Kota>{vodorovna(0, 114.4)}), 2u);
    Kota zvisla = vodorovna(0, 200);
    zvisla.vodorovna = false;
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)}), std::vector<Kota>{zvisla}), 2u);
    // A plate's edge view 10 beside its face view, with dimensions that do not cross.
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(110, 0, 112, 50)}), std::vector<Kota>{vodorovna(0, 100)}), 2u);
    // A smaller cluster beside a taller one; 0.6 over the top is not within its height.
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(110, 10, 130, 40)})), 1u);
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(110, 10, 130, 50.6)})), 2u);
    // Holes inside; 0.5 beyond the outline still joins, 0.6 does not (and is dropped: circles only).
    // (an outline of two edges, so that a hole near its open corner stands apart from it)
    const Prvky roh{Prvok::L{0, 0, 100, 0}, Prvok::L{0, 0, 0, 50}};
    for (const auto& [r, ocak] : {std::pair{3.5, 4u}, std::pair{3.6, 3u}}) {
        auto d = dxf::entities::Document::new_document();
        kresli(*d, spolu({roh, {Prvok::C{50, 25, 5}, Prvok::C{97, 47, r}}}));
        const std::vector<Prvky> v = pohlady(*d, std::nullopt, std::nullopt, volne);
        ASSERT_EQ(v.size(), 1u) << r;
        EXPECT_EQ(v[0].size(), ocak) << r;
    }
    EXPECT_EQ(pocet({Prvok::C{500, 500, 5}}), 0u);
    EXPECT_EQ(pocet({Prvok::A{500, 500, 5, 0, 90}}), 0u);
    EXPECT_EQ(pocet({Prvok::A{500, 500, 5, 0, 90}, Prvok::A{500, 500, 5, 90, 170}}), 1u);
    EXPECT_EQ(pocet({Prvok::L{0, 0, 10, 0}}), 1u);
    // Broken pieces 200 apart under an overall dimension: the width limit.
    const Prvky l2 = obdlznik(0, 0, 1600, 50);
    for (const auto& [sirka, ocak] : {std::pair{3400.0, 1u}, std::pair{3300.0, 2u}}) {
        const Prvky p2 = obdlznik(1800, 0, sirka, 50);
        EXPECT_EQ(pocet(spolu({l2, p2}), std::vector<Kota>{vodorovna(0, sirka)}), ocak) << sirka;
    }
    EXPECT_EQ(pocet(spolu({lavy, obdlznik(115, 0, 200, 50)}), std::vector<Kota>{vodorovna(0, 199.6)}), 1u);
    // The isometric-only view goes; a drawing drawn twice gives equal views.
    EXPECT_EQ(pocet({Prvok::L{0, 0, 8.66, 5}, Prvok::L{0, 0, -8.66, 5}, Prvok::L{0, 0, 0, 10}}), 0u);
    auto d = dxf::entities::Document::new_document();
    kresli(*d, spolu({lavy, {Prvok::C{50, 25, 5}}, obdlznik(300, 0, 340, 50)}));
    EXPECT_EQ(pohlady(*d, std::nullopt, std::nullopt, volne), pohlady(*d, std::nullopt, std::nullopt, volne));
}

TEST(Pohlady, BrokenViewsFramesAndArrowheads) {
    SluzbyGeometrie tenke = SluzbyGeometrie::volne();
    tenke.hrana = [](const dxf::entities::Entity& e) { return e.type() != dxf::entities::TypeId::Spline; };
    // Pieces 28 apart (beyond the near rule's 15) under an overall
    // dimension, with or without a band of two S curves across the gap.
    auto s_zlomom = [&](double dy, double dtop, bool zlom) {
        auto d = dxf::entities::Document::new_document();
        kresli(*d, obdlznik(0, 0, 100, 50));
        kresli(*d, obdlznik(128, dy, 228, 50 + dtop));
        if (zlom)
            for (double x : {105.0, 123.0}) {  // each about 10 wide
                auto* s = d->modelspace().new_entity("SPLINE", {{"degree", 3LL}})->as<dxf::entities::Spline>();
                s->data_for_update().control_points = {{x, -5, 0}, {x + 17.32, 15, 0}, {x - 17.32, 35, 0}, {x, 55, 0}};
                s->data_for_update().knots = {0, 0, 0, 0, 1, 1, 1, 1};
            }
        EXPECT_EQ(_zlomy_s(*d, tenke).size(), zlom ? 1u : 0u);
        return pohlady(*d, std::vector<Kota>{vodorovna(0, 228)}, std::nullopt, tenke);
    };
    auto y_druheho = [](const std::vector<Prvky>& v) { return v[0][4].ako<Prvok::L>()->y1; };
    // With the band, 0.3 higher: joined, the second piece moved to the first's height.
    const std::vector<Prvky> z = s_zlomom(0.3, 0.3, true);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_NEAR(rozsah_prvkov(z[0]).y1, 50, 1e-12);
    EXPECT_EQ(y_druheho(z), 0.0);
    EXPECT_LT(z[0][4].ako<Prvok::L>()->x1, 128);  // trimmed back to the band's edge
    // Without a band the width limit (60) joins them; nothing moves.
    const std::vector<Prvky> bez_pasu = s_zlomom(0.3, 0.3, false);
    ASSERT_EQ(bez_pasu.size(), 1u);
    EXPECT_EQ(y_druheho(bez_pasu), 0.3);
    // Bottom 0.3, top 0.4: joined, nothing moves.
    const std::vector<Prvky> n = s_zlomom(0.3, 0.4, true);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(y_druheho(n), 0.3);
    // A sheet frame: kept and absorbing without list_, removed with it (nested too).
    auto list = [&](std::optional<double> list_) {
        auto d = dxf::entities::Document::new_document();
        kresli(*d, obdlznik(0, 0, 1000, 700));
        kresli(*d, obdlznik(10, 10, 990, 690));
        kresli(*d, obdlznik(100, 100, 300, 200));
        kresli(*d, obdlznik(500, 100, 700, 200));
        // An underlined label and an arrowhead of three short lines beside a view.
        d->modelspace().add_text(
            u"P12"_s, {{"insert", dxf::tags::Value(dxf::tags::Vec3{600, 400, 0})}, {"height", dxf::tags::Value(5.0)}});
        kresli(*d, {Prvok::L{599, 398, 612, 398}});
        kresli(*d, {Prvok::L{301, 150, 303.5, 150.45}, Prvok::L{303.5, 150.45, 303.5, 149.55},
                    Prvok::L{303.5, 149.55, 301, 150}});
        return pohlady(*d, std::nullopt, list_, SluzbyGeometrie::volne());
    };
    const std::vector<Prvky> bez = list(std::nullopt);
    ASSERT_EQ(bez.size(), 1u);
    EXPECT_EQ(bez[0].size(), 20u);  // the frame holds everything, the underline too
    const std::vector<Prvky> s = list(3.0);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].size(), 4u);  // the arrowhead is gone
    EXPECT_EQ(s[1].size(), 4u);
}

// ---------------------------------------------------------------------------
// View records

TEST(CiastocneDiery, ArcsEndingOnOneSolidLine) {
    const Prvok::L hrana{0, 0, 100, 0};
    const Prvky p{hrana, Prvok::A{50, 0, 11, 0, 180}};
    EXPECT_EQ(_ciastocne_diery(p, 100).size(), 1u);
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 11, 0, 180, Lt::Dashed}}, 100).size(), 2u);
    EXPECT_EQ(
        _ciastocne_diery({Prvok::L{0, 0, 50, 0}, Prvok::L{50, 0, 50, 50}, Prvok::A{40, 10, 10, 270, 0}}, 100).size(),
        3u);
    EXPECT_EQ(_ciastocne_diery({Prvok::L{0, 0, 45, 0}, Prvok::A{50, 0, 5, 0, 180}}, 100).size(),
              2u);  // on the extension
    EXPECT_EQ(_ciastocne_diery({Prvok::L{0, 0, 55, 0}, Prvok::A{50, 0, 5, 0, 180}}, 100).size(),
              1u);  // an end at the line's end
    auto posunuty = [&](double o) { return _ciastocne_diery({hrana, Prvok::A{50, o, 11, 0, 180}}, 100).size(); };
    EXPECT_EQ(posunuty(0.569), 1u);  // 0.05 * 11 + 0.02 = 0.57
    EXPECT_EQ(posunuty(0.6), 2u);
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 11, 0, 0.5}}, 100).size(), 2u);
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 11, 0, 359.5}}, 100).size(), 2u);
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 15.1, 0, 180}}, 100).size(), 2u);  // over 0.15 of the height
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 15, 0, 180}}, 100).size(), 1u);
    EXPECT_EQ(_ciastocne_diery({hrana, Prvok::A{50, 0, 1, 0, 180}}, 0).size(), 2u);
    EXPECT_EQ(_ciastocne_diery({Prvok::L{50, 0, 50, 0}, Prvok::A{50, 0, 1e-12, 0, 180}}, 10).size(), 2u);
}

TEST(TPohlad, RecordsOfFlatViews) {
    const Prvky obrys = obdlznik(0, 0, 200, 100);
    Prvky p = obrys;
    p.push_back(Prvok::C{50, 50, 10});
    p.push_back(Prvok::A{50, 50, 10, 60, 120});   // on the circle's rim: its middle is not inside, kept
    p.push_back(Prvok::A{60, 50, 10, 120, 240});  // ends on the circle, middle inside: removed
    p.push_back(Prvok::C{150, 50, 10, Lt::Dashed});
    p.push_back(Prvok::O{80, 80, 100, 80, 5});
    p.push_back(Prvok::L{120, 10, 120, 90, Lt::Dashed});
    p.push_back(Prvok::L{130, 10, 130, 90, Lt::Dashed});
    p.push_back(Prvok::L{140, 10, 145, 90, Lt::Dashed});
    p.push_back(Prvok::E{10, 70, 20, 80});
    p.push_back(Prvok::E{10, 20, 20, 30, Lt::Dashed});
    p.push_back(Prvok::K({{170, 70}, {175, 72}, {180, 76}}));
    p.push_back(Prvok::K({{170, 20}, {175, 22}, {180, 26}}, Lt::Dashed));
    // An inner cut-out with two rounded corners (counted once each).
    p.push_back(Prvok::L{30, 20, 40, 20});
    p.push_back(Prvok::A{40, 25, 5, 270, 0});
    p.push_back(Prvok::L{45, 25, 45, 35});
    p.push_back(Prvok::A{40, 35, 5, 0, 90});
    p.push_back(Prvok::L{40, 40, 30, 40});
    p.push_back(Prvok::L{30, 40, 30, 20});
    const std::vector<Kota> koty{vodorovna(0, 200)};
    const QStringList znacky{u"4x Ø18"_s};
    const tekla::TPohladPtr t = _tpohlad(u"1"_s, p, koty, znacky);
    EXPECT_EQ(t->vid, u"1"_s);
    EXPECT_EQ(t->segs.size(), 4u + 3 + 4);
    EXPECT_EQ(t->segs[4].lt, u"DASHED"_s);
    EXPECT_EQ(t->arcs.size(), 3u);
    EXPECT_EQ(t->obluky_diel, 2 + 1 + 1);  // the cut-out's two, the loose arc and the visible curve
    ASSERT_EQ(t->bolty.size(), 4u);
    EXPECT_EQ(t->bolty[0].kruhy, (std::vector<tekla::Kruh>{{50, 50, 10, u"Continuous"_s}}));
    EXPECT_EQ(t->bolty[1].kruhy[0].lt, u"DASHED"_s);
    EXPECT_EQ(t->bolty[2].obluky, 2);
    EXPECT_EQ(t->bolty[2].oblukyg, (std::vector<tekla::KruhG>{{80, 80, 5}, {100, 80, 5}}));
    EXPECT_EQ(t->bolty[3].ciary, (std::vector<tekla::Usecka>{{120, 10, 120, 90}, {130, 10, 130, 90}}));
    for (const tekla::Bolt& b : t->bolty) EXPECT_FALSE(b.id);
    ASSERT_TRUE(t->elipsy);
    EXPECT_EQ(*t->elipsy, (std::vector<tekla::Elipsa>{{10, 70, 20, 80}}));
    EXPECT_EQ(t->koty, koty);
    EXPECT_EQ(t->znacky_dier, znacky);

    // Arcs across a hole: both ends on a solid circle's rim and the middle
    // inside; an arc bulging away, or any arc at a dashed circle, stays; an arc
    // of equal angles is a full turn whose middle lies opposite its start.
    auto oblukov_zostalo = [](const Prvok& kruh, const Prvok& obluk) {
        const tekla::TPohladPtr t =
            _tpohlad(u"h"_s, {Prvok::L{0, 0, 100, 0}, Prvok::L{0, 0, 0, 100}, kruh, obluk}, {}, {});
        return t->arcs.size();
    };
    const Prvok plny = Prvok::C{50, 50, 10}, skryty = Prvok::C{50, 50, 10, Lt::Dashed};
    EXPECT_EQ(oblukov_zostalo(plny, Prvok::A{40, 50, 10, 300, 60}), 0u);  // through the hole's centre
    EXPECT_EQ(oblukov_zostalo(plny, Prvok::A{40, 50, 10, 60, 300}), 1u);  // bulging away
    EXPECT_EQ(oblukov_zostalo(skryty, Prvok::A{40, 50, 10, 300, 60}), 1u);
    EXPECT_EQ(oblukov_zostalo(plny, Prvok::A{57, 50, 3, 0, 0}), 0u);  // its opposite point (54, 50) is inside

    // Ends within half a hundredth of a unit meet, however their digits
    // round: a line ending at x 0.0049 and an arc starting at 0.0051 meet
    // (they fell to the hundredths 0 and 0.01, apart); ending at 0.0149, a
    // hundredth off the arc's start, it does not (both fell to 0.01).
    auto oblukov = [](double x) {
        return _tpohlad(u"2"_s,
                        {Prvok::L{-10, 100, -10, 0}, Prvok::L{-10, 0, x, 0}, Prvok::A{10.0051, 0, 10, 180, 270}}, {},
                        {})
            ->obluky_diel;
    };
    EXPECT_EQ(oblukov(0.0049), 0);
    EXPECT_EQ(oblukov(0.0149), 1);
    // The 90 % rule and the leftmost component.
    const tekla::TPohladPtr v =
        _tpohlad(u"3"_s, {Prvok::A{-50, 0, 1, 0, 90}, Prvok::L{0, 0, 0, 100}, Prvok::A{10, 50, 2, 0, 90}}, {}, {});
    EXPECT_EQ(v->obluky_diel, 1);  // the loose leftmost arc is the outer one; the line spans the height; the other arc counts
}

// ---------------------------------------------------------------------------
// Plates, dimensions per view, length from chains

TEST(Plech, FaceAndEdgeViews) {
    const Rozsah tvar{0, 0, 200, 100};
    EXPECT_FALSE(_plech({tvar, {210, 0, 212, 100.3}}, 0.0));
    EXPECT_FALSE(_plech({tvar, {210, 0, 212, 100.3}}, std::nullopt));
    EXPECT_FALSE(_plech({tvar}, 5.0));
    EXPECT_EQ(_plech({tvar, {210, 0, 212, 100.3}}, 5.0), (Plech{0, 10.0, 500.0}));
    EXPECT_FALSE(_plech({tvar, {210, 0, 212, 100.5}}, 5.0));
    EXPECT_FALSE(_plech({tvar, {210, 0, 270, 100}}, 5.0));  // exactly 0.3 of the width is not thin
    EXPECT_EQ(_plech({{0, 0, 2000, 50}, {0, -20, 2000, -12}}, 1.0), (Plech{0, 8.0, 50.0}));
    EXPECT_EQ(_plech({{210, 0, 213, 100}, tvar, {220, 0, 222, 100}}, 1.0), (Plech{1, 3.0, 100.0}));
    EXPECT_EQ(_plech({tvar, {0, 0, 200, 100}, {210, 0, 212, 100}}, 1.0), (Plech{0, 2.0, 100.0}));
    // A lone line beside the face view is no edge view; a strip after it is.
    EXPECT_FALSE(_plech({tvar, {210, 0, 210, 100.2}}, 5.0));
    EXPECT_EQ(_plech({tvar, {210, 0, 210, 100.2}, {220, 0, 222, 100.3}}, 5.0), (Plech{0, 10.0, 500.0}));
}

TEST(PriradKoty, CoverageAndReach) {
    const std::vector<Rozsah> rz{{0, 0, 100, 50}, {0, 200, 100, 250}};
    EXPECT_TRUE(_prirad_koty({vodorovna(0, 100)}, {}, 80).empty());
    EXPECT_EQ(_prirad_koty({}, rz, 80), (std::vector<std::vector<Kota>>{{}, {}}));
    const Kota presne = vodorovna(-2, 102, -10), viac = vodorovna(-2.001, 100, -10);
    EXPECT_EQ(_prirad_koty({presne, viac}, rz, 80), (std::vector<std::vector<Kota>>{{presne}, {}}));
    const Kota vnutri = vodorovna(0, 100, 25);
    EXPECT_EQ(_prirad_koty({vnutri}, rz, 80)[0].size(), 1u);
    const Kota medzi = vodorovna(0, 100, 125);  // 75 from both
    EXPECT_EQ(_prirad_koty({medzi}, rz, 80), (std::vector<std::vector<Kota>>{{medzi}, {}}));
    const Kota blizsie = vodorovna(0, 100, 180);
    EXPECT_EQ(_prirad_koty({blizsie}, rz, 80), (std::vector<std::vector<Kota>>{{}, {blizsie}}));
    const Kota hore = vodorovna(0, 100, 750);  // 500 above the upper view
    EXPECT_EQ(_prirad_koty({hore}, rz, 800)[1].size(), 1u);
    EXPECT_TRUE(_prirad_koty({hore}, rz, 80)[1].empty());
    const Kota na_dosah = vodorovna(0, 100, 330);
    EXPECT_EQ(_prirad_koty({na_dosah}, rz, 80)[1].size(), 1u);
    Kota bokom = vodorovna(150, 250, 25);
    EXPECT_TRUE(_prirad_koty({bokom}, rz, 80)[0].empty());
    Kota zvisla{50, {110, 0}, {110, 50}, false, 110, {}};
    EXPECT_EQ(_prirad_koty({zvisla}, rz, 80)[0].size(), 1u);
}

TEST(DlzkaZRetaze, ChainsOfDimensions) {
    auto k = [](double xa, double xb, double v) { return Kota{v, {xa, 0}, {xb, 0}, true, 0.0, {}}; };
    EXPECT_FALSE(_dlzka_z_retaze({}, 0, 459, 1));
    const std::vector<Kota> r{k(0, 45, 45), k(45, 414, 369.4), k(414, 459, 45)};
    EXPECT_EQ(_dlzka_z_retaze(r, 0, 459, 1), 459.4);
    EXPECT_FALSE(_dlzka_z_retaze(r, 0, 462, 1));
    EXPECT_EQ(_dlzka_z_retaze({k(0, 400, 400), k(400, 902, 500)}, 0, 902, 1), 900.0);
    EXPECT_FALSE(_dlzka_z_retaze({k(0, 400, 400), k(400, 902.5, 500)}, 0, 902.5, 1));
    EXPECT_EQ(_dlzka_z_retaze({k(300, 600, 300.4)}, 0, 600, 1), 600.2);
    EXPECT_EQ(_dlzka_z_retaze({k(0, 600, 600.004)}, 0, 600, 1), 600.0);
    EXPECT_EQ(_dlzka_z_retaze({k(45, 0, 45), k(414, 45, 369.4), k(459, 414, 45)}, 0, 459, 1), 459.4);
    EXPECT_EQ(_dlzka_z_retaze({k(0, 599.91, 600)}, 0, 600, 1), 600.0);
    EXPECT_FALSE(_dlzka_z_retaze({k(0, 599.89, 600)}, 0, 600, 1));
    const std::vector<Kota> rozpor{k(0, 200, 199.95), k(200, 500, 300.02), k(500, 601, 100.03), k(0, 601, 603)};
    EXPECT_EQ(_dlzka_z_retaze(rozpor, 0, 601, 1), 600.0);
    std::vector<Kota> opacne(rozpor.rbegin(), rozpor.rend());
    EXPECT_EQ(_dlzka_z_retaze(opacne, 0, 601, 1), 600.0);
    const std::vector<Kota> s459{k(0, 45, 45), k(45, 414, 369.4), k(414, 459, 45), k(0, 459, 459)};
    EXPECT_EQ(_dlzka_z_retaze(s459, 0, 459, 1), 459.0);
    const std::vector<Kota> s459_9{k(0, 45, 45), k(45, 414, 369.4), k(414, 459.9, 45), k(0, 459.9, 459)};
    EXPECT_EQ(_dlzka_z_retaze(s459_9, 0, 459.9, 1), 459.51);
}

}  // namespace
namespace {

// Every sample drawing: view detection raises nothing, gives the same views
// twice, and every view holds a line or curve or two arcs and makes a record.
TEST(PohladyVzorky, EverySampleDrawingSplitsIntoViews) {
    if (testsupport::fixtures_dir().isEmpty()) GTEST_SKIP() << "fixtures not available";
    QDirIterator it(testsupport::fixtures_dir(), {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int vykresov = 0, pohladov = 0;
    while (it.hasNext()) {
        const QString f = it.next();
        std::shared_ptr<dxf::entities::Document> doc;
        try {
            doc = drawing::diely::nacitaj(f);
        } catch (const base::Error&) {
            continue;  // not readable as a drawing at all
        }
        ++vykresov;
        for (const SluzbyGeometrie& s : {SluzbyGeometrie::volne(), SluzbyGeometrie()}) {
            const std::vector<Prvky> v = pohlady(*doc, std::nullopt, std::nullopt, s);
            EXPECT_EQ(pohlady(*doc, std::nullopt, std::nullopt, s), v) << f.toStdString();
            for (size_t i = 0; i < v.size(); ++i) {
                const Prvky& p = v[i];
                const bool ciara = std::any_of(p.begin(), p.end(), [](const Prvok& x) { return x.je<Prvok::L>() || x.je<Prvok::K>(); });
                EXPECT_TRUE(ciara || std::count_if(p.begin(), p.end(), [](const Prvok& x) { return x.je<Prvok::A>(); }) >= 2);
                const Rozsah r = rozsah_prvkov(p);
                EXPECT_TRUE(std::isfinite(r.x0 + r.y0 + r.x1 + r.y1)) << f.toStdString();
                EXPECT_EQ(_tpohlad(QString::number(i + 1), p, {}, {})->segs.size(),
                          size_t(std::count_if(p.begin(), p.end(), [](const Prvok& x) { return x.je<Prvok::L>(); })));
            }
            pohladov += int(v.size());
            pohlady(*doc, std::vector<Kota>{}, 2.5, s);  // the whole-sheet steps as well
        }
    }
    EXPECT_GT(vykresov, 40);
    EXPECT_GT(pohladov, 50);
}

}  // namespace

}  // namespace pohlady_test
