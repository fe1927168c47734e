// The main part of one assembly on hand-made boxes and on sheets A and B:
// which dimensions measure it (the acceptance along a chain across a break),
// the breaks of a view, their lengths from the dimensions (every refusal
// with its text), unrolling, and the cleaning of the views (alignment,
// the break check, one dimension per key). Sheet B is sheet A drawn
// shortened; unrolled, it must give what sheet A gives.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diely/diely.hpp"
#include "testsupport/qt_print.hpp"

namespace diel_test {

using namespace bocad;

using bocadtest::HarokBocad;

namespace {

using namespace Qt::StringLiterals;

Usecka bocad_diel_u(double x1, double y1, double x2, double y2, bool h = false) { return Usecka{x1, y1, x2, y2, h}; }
KotaListu kh(double x1, double y1, double x2, double y2, double ciara, double hodnota = 0, bool zlom = false) {
    return KotaListu{true, {x1, y1}, {x2, y2}, ciara, hodnota, zlom};
}

// The outline of the box (0, 0, 100, 20): its corners are the only vertices.
const Box BB{0, 0, 100, 20};
const std::vector<Usecka> OBRYS{bocad_diel_u(0, 0, 100, 0), bocad_diel_u(100, 0, 100, 20), bocad_diel_u(100, 20, 0, 20), bocad_diel_u(0, 20, 0, 0)};

QString dovod(const std::function<void()>& f) {
    try {
        f();
    } catch (const NespracovatelnyPohlad& e) {
        return e.reason();
    }
    return QStringLiteral("(bez odmietnutia)");
}

drawing::diely::Dokument bocad_diel_cez_subor(HarokBocad& h) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString c = dir.filePath(QStringLiteral("diel%1.dxf").arg(++n));
    h.v.uloz(c);
    return drawing::diely::nacitaj(c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dimensions of the main part

TEST(BocadKotyDielu, ExtensionLinesAimAtTheView) {
    const std::vector<Bod2> rohy{{0, 0}, {100, 0}, {0, 20}, {100, 20}};
    const KotaListu dole = kh(0, -1.5, 100, -1.5, -5), hore = kh(0, 21.5, 100, 21.5, 25);
    for (const KotaListu& k : {dole, hore}) {
        EXPECT_TRUE(_koniec_kuty(k, k.p1, BB, &rohy));
        EXPECT_TRUE(_koniec_kuty(k, k.p2, BB, &rohy));
    }
    // A plate's corner at x 50 is no vertex of the part.
    EXPECT_FALSE(_koniec_kuty(kh(0, -1.5, 50, -1.5, -5), {50, -1.5}, BB, &rohy));
    // Without vertices: 0.04 beyond the box along the dimension still aims
    // into it, 0.06 not; an empty vertex list never matches.
    EXPECT_TRUE(_koniec_kuty(dole, {100.04, -1.5}, BB));
    EXPECT_FALSE(_koniec_kuty(dole, {100.06, -1.5}, BB));
    const std::vector<Bod2> ziadne;
    EXPECT_FALSE(_koniec_kuty(dole, {0, -1.5}, BB, &ziadne));
    // A hole centre: the extension line runs 1.5 past it.
    const std::vector<Bod2> diera{{30, 10}};
    EXPECT_TRUE(_koniec_kuty(kh(30, 11.5, 50, 11.5, 30), {30, 11.5}, BB, &diera));
    // A view thinner than 2.4 across: a foot in its middle aims nowhere.
    EXPECT_FALSE(_koniec_kuty(kh(0, 1, 100, 1, -5), {0, 1.0}, Box{0, 0, 100, 2}));
    // A vertical dimension, x and y exchanged.
    const KotaListu v{false, {-1.5, 0}, {-1.5, 20}, -5, 200};
    EXPECT_TRUE(_koniec_kuty(v, v.p1, BB, &rohy));
    EXPECT_FALSE(_koniec_kuty(v, {-1.5, 10}, BB, &rohy));
}

TEST(BocadKotyDielu, ChainsAcrossABreak) {
    EXPECT_EQ(kotovane_hlavnym({kh(0, -1.5, 100, -1.5, -5)}, {}, {}, BB), std::vector<std::size_t>{});
    // Without a dimension across a break: exactly the first pass.
    const std::vector<KotaListu> koty{kh(0, -1.5, 50, -1.5, -5), kh(0, -1.5, 100, -1.5, -8), kh(0, 21.5, 100, 21.5, 25)};
    EXPECT_EQ(kotovane_hlavnym(koty, OBRYS, {}, BB), (std::vector<std::size_t>{1, 2}));
    // A: on B's dimension line, one foot on B's foot, the other at a vertex;
    // B: across the break, its feet at no vertex. B is taken by the first
    // propagation pass, A by the second.
    const KotaListu A = kh(80, -1.5, 100, -1.5, -5, 200), B = kh(20, -1.5, 80, -1.5, -5, 2000, true);
    EXPECT_EQ(kotovane_hlavnym({A, B}, OBRYS, {}, BB), (std::vector<std::size_t>{1, 0}));
    // A dimension line 0.04 from the break dimension's continues it; 0.06 not.
    EXPECT_EQ(kotovane_hlavnym({kh(80, -1.5, 100, -1.5, -5.04), B}, OBRYS, {}, BB), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(kotovane_hlavnym({kh(80, -1.5, 100, -1.5, -5.06), B}, OBRYS, {}, BB), (std::vector<std::size_t>{1}));
    // A hole centre is a vertex.
    EXPECT_EQ(kotovane_hlavnym({kh(0, -1.5, 30, 11.5, -5)}, OBRYS, {Kruh{30, 10, 1.1}}, BB), (std::vector<std::size_t>{0}));
    // The same for a vertical chain.
    const KotaListu Av{false, {-1.5, 15}, {-1.5, 20}, -5, 50}, Bv{false, {-1.5, 5}, {-1.5, 15}, -5, 900, true};
    EXPECT_EQ(kotovane_hlavnym({Av, Bv}, OBRYS, {}, BB), (std::vector<std::size_t>{1, 0}));
}

// ---------------------------------------------------------------------------
// Breaks

TEST(BocadZlomy, GapsInBothOutlineLines) {
    auto zlomy = [](double a, double b, double a2, double b2) {
        return _zlomy({bocad_diel_u(-10, 0, a, 0), bocad_diel_u(b, 0, 110, 0), bocad_diel_u(-10, 20, a2, 20), bocad_diel_u(b2, 20, 110, 20)}, Box{-10, 0, 110, 20});
    };
    EXPECT_EQ(zlomy(0, 0.2, 0, 0.2), (std::vector<Bod2>{{0, 0.2}}));
    EXPECT_EQ(zlomy(0, 12, 0, 12), (std::vector<Bod2>{{0, 12}}));
    EXPECT_TRUE(zlomy(0, 0.19, 0, 0.19).empty());
    EXPECT_TRUE(zlomy(0, 12.01, 0, 12.01).empty());
    // The upper gap's ends 0.049 off: a break at the lower line's places; 0.05 off: none.
    EXPECT_EQ(zlomy(0, 12, 0.049, 12.049), (std::vector<Bod2>{{0, 12}}));
    EXPECT_TRUE(zlomy(0, 12, 0.05, 12).empty());
    // A gap in one line only.
    EXPECT_TRUE(_zlomy({bocad_diel_u(-10, 0, 0, 0), bocad_diel_u(2, 0, 110, 0), bocad_diel_u(-10, 20, 110, 20)}, Box{-10, 0, 110, 20}).empty());
    // A hidden piece does not close a gap; a short visible piece in it is
    // passed over (the gap reaches past it).
    EXPECT_EQ(_zlomy({bocad_diel_u(-10, 0, 0, 0), bocad_diel_u(0, 0, 2, 0, true), bocad_diel_u(2, 0, 110, 0), bocad_diel_u(-10, 20, 0, 20), bocad_diel_u(1, 20, 1.5, 20),
                      bocad_diel_u(2, 20, 110, 20)},
                     Box{-10, 0, 110, 20}),
              (std::vector<Bod2>{{0, 2}}));
    // A piece 0.02 off the line is not on it; two breaks ascending.
    EXPECT_TRUE(_zlomy({bocad_diel_u(-10, 0, 0, 0), bocad_diel_u(2, 0.02, 110, 0.02), bocad_diel_u(-10, 20, 0, 20), bocad_diel_u(2, 20, 110, 20)}, Box{-10, 0, 110, 20})
                    .empty());
    EXPECT_EQ(_zlomy({bocad_diel_u(60, 0, 110, 0), bocad_diel_u(-10, 0, 0, 0), bocad_diel_u(2, 0, 50, 0), bocad_diel_u(-10, 20, 0, 20), bocad_diel_u(2, 20, 50, 20),
                      bocad_diel_u(60, 20, 110, 20)},
                     Box{-10, 0, 110, 20}),
              (std::vector<Bod2>{{0, 2}, {50, 60}}));
    EXPECT_TRUE(_zlomy(OBRYS, BB).empty());
}

TEST(BocadZlomy, LengthsFromTheDimensions) {
    const Box bb{0, 0, 300, 20};
    const std::vector<Bod2> jeden{{100, 102}}, dva{{100, 102}, {200, 202}};
    // The part's length alone: 4000 − 3000 + 20.
    EXPECT_EQ(_dlzky_zlomov(jeden, {}, bb, 10, 4000), std::vector<double>{1020});
    // A dimension across the first break, the part's length for the second.
    EXPECT_EQ(_dlzky_zlomov(dva, {kh(50, -1.5, 150, -1.5, -5, 1500, true)}, bb, 10, 4000), (std::vector<double>{520, 520}));
    const QString Z = u"prerušený pohľad (zlomy) — "_s;
    EXPECT_EQ(dovod([&] { _dlzky_zlomov(dva, {kh(50, -1.5, 250, -1.5, -5, 3000, true)}, bb, 10, 4000); }),
              Z + u"dĺžka niektorého zlomu nie je zakótovaná, ručne"_s);
    // 800.0 from the dimension against 802.0 from the parts list.
    const KotaListu k800 = kh(50, -1.5, 150, -1.5, -5, 1780, true);
    EXPECT_EQ(dovod([&] { _dlzky_zlomov(jeden, {k800}, bb, 10, 3782); }),
              Z + u"kóty cez zlomy si odporujú alebo nesedia s dĺžkou dielu z kusovníka (800.0 ≠ 802.0), ručne"_s);
    EXPECT_EQ(_dlzky_zlomov(jeden, {k800}, bb, 10, 3781.5), std::vector<double>{800});
    // At most 0.5 shorter than the drawn gap (20 mm).
    EXPECT_EQ(_dlzky_zlomov(jeden, {}, bb, 10, 2999.5), std::vector<double>{19.5});
    EXPECT_EQ(dovod([&] { _dlzky_zlomov(jeden, {}, bb, 10, 2999.4); }),
              Z + u"kóty cez zlom dávajú kratší úsek, než je nakreslený, ručne"_s);
    // No equation from a vertical dimension, one without the break mark,
    // one with a foot in or by a gap, or beyond the view by more than 0.05.
    for (const KotaListu& k : {KotaListu{false, {50, -1.5}, {150, -1.5}, -5, 99999, true}, kh(50, -1.5, 150, -1.5, -5, 99999),
                               kh(101, -1.5, 150, -1.5, -5, 99999, true), kh(50, -1.5, 102.05, -1.5, -5, 99999, true),
                               kh(-0.06, -1.5, 150, -1.5, -5, 99999, true)})
        EXPECT_EQ(_dlzky_zlomov(jeden, {k}, bb, 10, 4000), std::vector<double>{1020}) << qPrintable(text(k));
    // A foot exactly 0.05 beyond the view is still used.
    const auto w = _dlzky_zlomov(jeden, {kh(-0.05, -1.5, 150, -1.5, -5, 2501.5, true)}, bb, 10, 4000);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NEAR(w[0], 1021, 1e-9);  // the dimension's, not the total's 1020
    // Two dimensions over one break 3 mm apart: the first fixes it, the second fails.
    EXPECT_EQ(dovod([&] {
                  _dlzky_zlomov(jeden, {kh(50, -1.5, 150, -1.5, -5, 2000, true), kh(60, -1.5, 150, -1.5, -6, 1903, true)},
                                bb, 10, 4000);
              }),
              Z + u"kóty cez zlomy si odporujú alebo nesedia s dĺžkou dielu z kusovníka (1020.0 ≠ 1023.0), ručne"_s);
    // Without breaks: nothing when the length fits, else the check fails.
    EXPECT_TRUE(_dlzky_zlomov({}, {}, bb, 10, 3001.5).empty());
    EXPECT_EQ(dovod([&] { _dlzky_zlomov({}, {}, bb, 10, 3002); }),
              Z + u"kóty cez zlomy si odporujú alebo nesedia s dĺžkou dielu z kusovníka (0.0 ≠ 2.0), ručne"_s);
}

TEST(BocadZlomy, Unrolling) {
    // Breaks (100, 102) and (200, 202) at 1:10, real lengths 520 and 20:
    // shifts 50 and 0.
    const std::vector<Bod2> zlomy{{100, 102}, {200, 202}};
    const std::vector<double> W{520, 20};
    std::vector<KotaListu> koty{kh(50, -1.5, 150, -1.5, -5, 1500, true), KotaListu{false, {250, 0}, {250, 20}, 250, 200},
                                kh(101, 0, 101, 0, -5)};
    const std::vector<Usecka> us{bocad_diel_u(0, 0, 100, 0),     bocad_diel_u(102, 0, 200, 0),     bocad_diel_u(202, 0, 300, 0),  // bridged twice
                                 bocad_diel_u(0, 20, 100, 20),   bocad_diel_u(102.03, 20, 300, 20),                    // starts 0.03 off
                                 bocad_diel_u(0, 10, 100, 10),   bocad_diel_u(102, 10, 300, 10, true),                 // other kind
                                 bocad_diel_u(0, 5, 100, 5.025), bocad_diel_u(102, 5.025, 300, 5.025),                 // not level
                                 bocad_diel_u(102, 0, 102, 20)};                                            // at the gap's end
    const std::vector<Kruh> kr{{50, 10, 1.1}, {150, 10, 1.1}, {101, 10, 1}};
    const Rozbaleny r = _rozbal_zlomy(us, kr, koty, Box{0, 0, 300, 20}, zlomy, W, 10);
    EXPECT_EQ(r.bb, (Box{0, 0, 350, 20}));
    EXPECT_EQ(r.kruhy, (std::vector<Kruh>{{50, 10, 1.1}, {200, 10, 1.1}, {101, 10, 1}}));
    const std::vector<Usecka> ocak{bocad_diel_u(0, 0, 350, 0),         bocad_diel_u(0, 20, 100, 20), bocad_diel_u(152.03, 20, 350, 20), bocad_diel_u(0, 10, 100, 10),
                                   bocad_diel_u(152, 10, 350, 10, true), bocad_diel_u(0, 5, 100, 5.025), bocad_diel_u(152, 5.025, 350, 5.025), bocad_diel_u(152, 0, 152, 20)};
    EXPECT_EQ(r.usecky, ocak);
    // The dimensions moved in place: the horizontal one grew by the shift
    // (its value now drawn), the vertical one moved with its line.
    EXPECT_EQ(koty[0].p2.first, 200.0);
    EXPECT_EQ(koty[0].ciara, -5.0);
    EXPECT_EQ((koty[0].p2.first - koty[0].p1.first) * 10, koty[0].hodnota);
    EXPECT_EQ(koty[1].p1, (Bod2{300, 0}));
    EXPECT_EQ(koty[1].ciara, 300.0);
    EXPECT_EQ(koty[2].p1.first, 101.0);  // inside the gap: no shift

    // The shift begins at b − 1e-6; a zero shift still bridges.
    std::vector<KotaListu> body{kh(102, 0, 102 - 0.000001, 0, 0), kh(102 - 0.00001, 0, 100, 0, 0)};
    _rozbal_zlomy({}, {}, body, Box{0, 0, 300, 20}, {{100, 102}}, {520}, 10);
    EXPECT_EQ(body[0].p1.first, 152.0);
    EXPECT_EQ(body[0].p2.first, 102 - 0.000001 + 50);
    EXPECT_EQ(body[1].p1.first, 102 - 0.00001);
    EXPECT_EQ(body[1].p2.first, 100.0);
    std::vector<KotaListu> ziadne;
    EXPECT_EQ(_rozbal_zlomy({bocad_diel_u(0, 0, 100, 0), bocad_diel_u(102, 0, 300, 0)}, {}, ziadne, Box{0, 0, 300, 20}, {{100, 102}}, {20}, 10).usecky,
              (std::vector<Usecka>{bocad_diel_u(0, 0, 300, 0)}));
}

// ---------------------------------------------------------------------------
// Cleaning

namespace {

// Views drawn as outline blocks of layer 3 on a 1:10 sheet, with the dimension
// blocks and bolts given.
struct Zostava {
    HarokBocad h;
    std::vector<Pohlad> pohlady;
    void pohlad(const char* meno, Box bb, std::vector<Bod2> zlom = {}) {
        auto& b = h.blok(u"3_Teile"_s, base::to_q(meno));
        for (const double y : {bb.y0, bb.y1}) {
            double x = bb.x0;
            for (const auto& [a, c] : zlom) {
                h.ciara_poly(b, x, y, a, y);
                x = c;
            }
            h.ciara_poly(b, x, y, bb.x1, y);
        }
        h.ciara_poly(b, bb.x0, bb.y0, bb.x0, bb.y1);
        h.ciara_poly(b, bb.x1, bb.y0, bb.x1, bb.y1);
        pohlady.push_back(Pohlad{base::to_q(meno), bb});
    }
    HlavnyDiel vycisti(double dlzka) {
        const auto doc = h.zdielany();
        return vycisti_diel(Prvky(*doc), pohlady, 10, dlzka);
    }
};

}  // namespace

TEST(BocadCistenie, AlignmentToTheFirstView) {
    Zostava z;
    z.pohlad("V1", {120, 40, 620, 60});
    z.pohlad("V2", {124, 80, 624, 100});
    // A vertical dimension on V2's right end (feet 1.5 outside its corners).
    auto& k = z.h.blok(u"11_x"_s);
    z.h.ciara_poly(k, 610, 80, 610, 100);
    z.h.ciara_poly(k, 608, 80, 625.5, 80);
    z.h.ciara_poly(k, 608, 100, 625.5, 100);
    z.h.text(k, u"200"_s, 609, 88);
    auto& s = z.h.blok(u"5_x"_s);
    z.h.kruh(s, 300, 50, 1.1);
    z.h.kruh(s, 304, 90, 1.1);
    const HlavnyDiel h = z.vycisti(5000);
    ASSERT_EQ(h.pohlady.size(), 2u);
    EXPECT_EQ(h.pohlady[0].bb, (Box{120, 40, 620, 60}));
    EXPECT_EQ(h.pohlady[0].kruhy, (std::vector<Kruh>{{300, 50, 1.1}}));
    EXPECT_EQ(h.pohlady[0].usecky.front(), bocad_diel_u(120, 40, 620, 40));
    EXPECT_EQ(h.pohlady[1].bb, (Box{120, 80, 620, 100}));
    EXPECT_EQ(h.pohlady[1].kruhy, (std::vector<Kruh>{{300, 90, 1.1}}));
    EXPECT_EQ(h.pohlady[1].usecky.front(), bocad_diel_u(120, 80, 620, 80));
    ASSERT_EQ(h.koty.size(), 1u);
    EXPECT_FALSE(h.koty[0].vodorovna);
    EXPECT_EQ(h.koty[0].ciara, 606.0);
    EXPECT_EQ(h.koty[0].p1, (Bod2{621.5, 80}));
}

TEST(BocadCistenie, BreaksMustLieAlikeInEveryView) {
    const QString Z = u"prerušený pohľad (zlomy) — pohľady dielu majú zlomy na rôznych miestach, ručne"_s;
    // (200.02, 202) in the view from 120 and (204.04, 206) in the one from
    // 124 are both (80.0, 82.0) from the left edge.
    Zostava a;
    a.pohlad("V1", {120, 40, 620, 60}, {{200.02, 202}});
    a.pohlad("V2", {124, 80, 624, 100}, {{204.04, 206}});
    EXPECT_EQ(a.vycisti(5000 + 500).pohlady.size(), 2u);
    Zostava b;
    b.pohlad("V1", {120, 40, 620, 60}, {{200.06, 202}});
    b.pohlad("V2", {124, 80, 624, 100}, {{204.04, 206}});
    EXPECT_EQ(dovod([&] { b.vycisti(5000); }), Z);
    Zostava c;
    c.pohlad("V1", {120, 40, 620, 60}, {{200, 202}, {300, 302}});
    c.pohlad("V2", {124, 80, 624, 100}, {{204, 206}});
    EXPECT_EQ(dovod([&] { c.vycisti(5000); }), Z);
    Zostava d;
    d.pohlad("V1", {120, 40, 620, 60}, {{200, 202}});
    d.pohlad("V2", {124, 80, 624, 100});
    EXPECT_EQ(dovod([&] { d.vycisti(5000); }), Z);
    // A refusal in the second view: nothing is returned.
    // The second view is 1 wider: its break comes out 10 mm, shorter than
    // its drawn 20, while the first view's is 20.
    Zostava e;
    e.pohlad("V1", {120, 40, 620, 60}, {{200, 202}});
    e.pohlad("V2", {120, 80, 621, 100}, {{200, 202}});
    EXPECT_EQ(dovod([&] { e.vycisti(5000); }), u"prerušený pohľad (zlomy) — kóty cez zlom dávajú kratší úsek, než je nakreslený, ručne"_s);
}

// A dimension that both views take with the same key counts once, with the
// first view; two records whose feet differ by 0.0002 have one key too.
TEST(BocadCistenie, OneDimensionPerKey) {
    Zostava z;
    z.pohlad("V1", {0, 0, 300, 19});
    z.pohlad("V2", {0, 0, 300, 19});  // drawn over it
    z.h.retaz({{0, -1.5}, {300, -1.5}}, -8, {u"3000"_s});
    EXPECT_EQ(z.vycisti(3000).koty.size(), 1u);
    Zostava w;
    w.pohlad("V1", {0, 0, 300, 19});
    w.h.retaz({{0.0001, -1.5}, {300, -1.5}}, -8, {u"3000"_s});
    w.h.retaz({{0.0003, -1.5}, {300, -1.5}}, -8, {u"3000"_s});
    const HlavnyDiel h = w.vycisti(3000);
    ASSERT_EQ(h.koty.size(), 1u);
    EXPECT_EQ(h.koty[0].p1.first, 0.0001);
}

// Sheet A's main part of 2001, and sheet B (the same part drawn shortened)
// unrolled: the same views, holes and dimensions.
TEST(BocadCistenie, SheetsAAndB) {
    HarokBocad a;
    a.harok_a();
    const auto da = bocad_diel_cez_subor(a);
    const Prvky pa(*da);
    const Pohlady va = pohlady_dielov(pa, kusovniky(pa), 10);
    const HlavnyDiel ha = vycisti_diel(pa, va.at(u"2001"_s), 10, 3000);
    ASSERT_EQ(ha.pohlady.size(), 2u);
    // The outline, both flange lines (the hidden piece under the plate
    // healed and merged), the two holes once each.
    EXPECT_EQ(ha.pohlady[0].usecky, (std::vector<Usecka>{bocad_diel_u(100, 100, 400, 100), bocad_diel_u(100, 119, 400, 119), bocad_diel_u(100, 100, 100, 119),
                                                         bocad_diel_u(400, 100, 400, 119), bocad_diel_u(100, 101, 400, 101), bocad_diel_u(100, 118, 400, 118)}));
    EXPECT_EQ(ha.pohlady[0].kruhy, (std::vector<Kruh>{{150, 109.5, 1.1}, {350, 109.5, 1.1}}));
    EXPECT_TRUE(ha.pohlady[1].kruhy.empty());
    QStringList koty;
    for (const KotaListu& k : ha.koty) koty << text(k);
    // The plate's 400 is gone.
    EXPECT_EQ(koty, (QStringList{u"Kota(H 500 (100.0, 98.5)->(150.0, 111.0) @92.0)"_s,
                                 u"Kota(H 2000 (150.0, 111.0)->(350.0, 111.0) @92.0)"_s,
                                 u"Kota(H 500 (350.0, 111.0)->(400.0, 98.5) @92.0)"_s,
                                 u"Kota(H 3000 (100.0, 98.5)->(400.0, 98.5) @85.0)"_s}));

    HarokBocad b;
    b.harok_a({.zlom = true});
    const auto db = bocad_diel_cez_subor(b);
    const Prvky pb(*db);
    const Pohlady vb = pohlady_dielov(pb, kusovniky(pb), 10);
    ASSERT_EQ(vb.at(u"2001"_s).size(), 2u);
    EXPECT_EQ(_zlomy(_zluc(_zacel_skryte(_usecky(pb.vrstva(u"3"_s)[0]->ents()))), vb.at(u"2001"_s)[0].bb),
              (std::vector<Bod2>{{200, 202}}));
    const HlavnyDiel hb = vycisti_diel(pb, vb.at(u"2001"_s), 10, 3000);
    ASSERT_EQ(hb.pohlady.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hb.pohlady[i].bb, ha.pohlady[i].bb) << i;
        EXPECT_EQ(hb.pohlady[i].kruhy, ha.pohlady[i].kruhy) << i;
        auto zoradene = [](std::vector<Usecka> v) {
            std::sort(v.begin(), v.end(), [](const Usecka& p, const Usecka& q) {
                return std::tie(p.y1, p.x1, p.y2, p.x2) < std::tie(q.y1, q.x1, q.y2, q.x2);
            });
            return v;
        };
        EXPECT_EQ(zoradene(hb.pohlady[i].usecky), zoradene(ha.pohlady[i].usecky)) << i;
    }
    ASSERT_EQ(hb.koty.size(), ha.koty.size());
    for (std::size_t i = 0; i < ha.koty.size(); ++i) {
        EXPECT_EQ(hb.koty[i].p1, ha.koty[i].p1) << i;
        EXPECT_EQ(hb.koty[i].p2, ha.koty[i].p2) << i;
        EXPECT_EQ(hb.koty[i].hodnota, ha.koty[i].hodnota) << i;
    }
    EXPECT_TRUE(hb.koty[1].cez_zlom && hb.koty[3].cez_zlom);
}

}  // namespace diel_test
