// Bent plates of label sheets: the inner radius table, bend lines from a
// rebuilt cross-section and from a section view under the label (radius
// solved from the label's developed width), smooth strips, their line
// heights and the second view under a label's view.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "flat/plechy/ohyb_stitku.hpp"
#include "flat/plechy/ohyb_stitku_detail.hpp"

namespace ohyb_stitku_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::plechy;

namespace {

using namespace Qt::StringLiterals;

Prvok ohyb_stitku_L(double x1, double y1, double x2, double y2, Lt lt = Lt::Continuous) { return PrvokL{x1, y1, x2, y2, lt}; }

tekla::profil_z_pohladov::PrierezPohladov prierez(std::vector<tekla::profil_rezu::Bod> vn,
                                                  std::vector<tekla::profil_z_pohladov::OhybPohladov> ohyby,
                                                  double sirka) {
    tekla::profil_z_pohladov::PrierezPohladov p;
    p.vnutorna = std::move(vn);
    p.ohyby = std::move(ohyby);
    p.sirka = sirka;
    return p;
}

StitokPlechu stitok(double x, double y, std::optional<double> mierka, const char* t = "1x P3x439-1160") {
    StitokPlechu s;
    s.druh = StitokPlechu::Druh::Plech2;
    s.t = base::to_q(t);
    s.x = x;
    s.y = y;
    s.hgt = 2.5;
    s.mierka = mierka;
    return s;
}

Rozsah rozsah(const Prvky& p) {
    Rozsah r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& e : p) {
        if (const auto* l = e.ako<PrvokL>()) {
            r.x0 = std::min({r.x0, l->x1, l->x2});
            r.x1 = std::max({r.x1, l->x1, l->x2});
            r.y0 = std::min({r.y0, l->y1, l->y2});
            r.y1 = std::max({r.y1, l->y1, l->y2});
        }
    }
    return r;
}

// A sharp-cornered section drawn at scale 1:m with its origin at (ox, oy):
// the outer face's corner points `von`, the inner face's `vnu` (same count),
// inner face listed first, then the outer, then the two end cross lines.
Prvky rez(const std::vector<tekla::profil_rezu::Bod>& vnu, const std::vector<tekla::profil_rezu::Bod>& von, double m,
          double ox, double oy) {
    Prvky p;
    auto bod = [&](tekla::profil_rezu::Bod b) { return tekla::profil_rezu::Bod{ox + b.x / m, oy + b.y / m}; };
    for (std::size_t i = 0; i + 1 < vnu.size(); ++i) {
        const auto a = bod(vnu[i]), b = bod(vnu[i + 1]);
        p.push_back(ohyb_stitku_L(a.x, a.y, b.x, b.y));
    }
    for (std::size_t i = 0; i + 1 < von.size(); ++i) {
        const auto a = bod(von[i]), b = bod(von[i + 1]);
        p.push_back(ohyb_stitku_L(a.x, a.y, b.x, b.y));
    }
    const auto a0 = bod(von.front()), b0 = bod(vnu.front()), a1 = bod(von.back()), b1 = bod(vnu.back());
    p.push_back(ohyb_stitku_L(a0.x, a0.y, b0.x, b0.y));
    p.push_back(ohyb_stitku_L(a1.x, a1.y, b1.x, b1.y));
    return p;
}

}  // namespace

TEST(OhybStitku, PolomerOhybu) {
    struct C { double t; const char* akost; double R; };
    const C pripady[] = {
        {4, "S235JR", 4.0}, {4, "S355J2", 6.0}, {2, "S355", 4.0},   {5, "", 5.0},        {5.1, "S235", 8.0},
        {25, "S235JR", 50.0}, {20, "S460M", 50.0}, {21, "S460M", 42.0}, {3, "S275JR", 3.0}, {3, "s355", 3.0},
        {6.000001, "S235", 8.0}, {6.0000011, "S235", 12.0}, {3, "S690QL", 5.0}, {3, "S420", 5.0}, {3, "S349", 3.0},
    };
    for (const auto& c : pripady) EXPECT_DOUBLE_EQ(_r_ohybu(c.t, base::to_q(c.akost)), c.R) << c.t << " " << c.akost;
}

TEST(OhybStitku, KaZPrierezu) {
    using O = drawing::diery::OhybPlechu;
    // an upright rising first leg, the section turning right: a bend away from face v
    const auto p = prierez({{20, 0}, {20, 75}, {100, 75}}, {{90, -1, 77}}, 159);
    const O ocak{0.0, 76.52, 5980.0, 76.52, -90.0, 4.0};
    EXPECT_EQ(_ka_z_prierezu(p, 4, 5980, 158, u"S235JR"_s), std::vector<O>{ocak});
    // the same from the other end is turned round first
    const auto q = prierez({{100, 75}, {20, 75}, {20, 0}}, {{90, 1, 82}}, 159);
    EXPECT_EQ(_ka_z_prierezu(q, 4, 5980, 158, u"S235JR"_s), std::vector<O>{ocak});
    // a level first leg
    const auto l = prierez({{0, 10}, {120, 10}, {120, 60}}, {{90, 1, 122}}, 174);
    EXPECT_EQ(_ka_z_prierezu(l, 4, 860, 174, u"S355J2"_s), (std::vector<O>{{0.0, 122.0, 860.0, 122.0, 90.0, 6.0}}));
    // both ends level: the smaller d is y = 0; equal d keeps the order
    const auto z = prierez({{50, 0}, {50, 40}, {10, 40}, {10, 0}}, {{90, 1, 38}, {90, 1, 76}}, 116);
    const auto rz = _ka_z_prierezu(z, 4, 100, 116, base::to_q(""));
    ASSERT_EQ(rz.size(), 2u);
    EXPECT_EQ(rz[0].y1, 40.0); // reversed: 116 - 76
    const auto e = prierez({{10, 0}, {50, 40}, {10, 80}}, {{90, 1, 55}}, 116);
    EXPECT_EQ(_ka_z_prierezu(e, 4, 100, 116, base::to_q(""))[0].y1, 55.0);
    EXPECT_TRUE(_ka_z_prierezu(prierez({{0, 0}, {1, 1}}, {}, 10), 4, 100, 10, base::to_q("")).empty());
}

TEST(OhybStitku, KaZRezu) {
    // an L of centre-line legs 268.5 and 173.8 (t 3, outer legs 270 and 175.3) at 1:10 under its label
    const double m = 10;
    const Prvky Lrez = rez({{270, 3}, {3, 3}, {3, 175.3}}, {{270, 0}, {0, 0}, {0, 175.3}}, m, 0, 0);
    const Rozsah rL = rozsah(Lrez);
    auto st = stitok(0, rL.y1 + 10, m);
    auto r = _ka_z_rezu(st, {Lrez}, {rL}, 3, 439, 1160);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ka.size(), 1u);
    EXPECT_EQ(r->ka[0], (drawing::diery::OhybPlechu{0.0, 266.85, 1160.0, 266.85, 90.0, 6.2}));
    EXPECT_EQ(r->popis, u"ohýbaný plech: rez pod štítkom (ramená po strednej čiare 268.5, 173.8, ostré rohy 442.3) — " u"polomer R6.2 z rozvinutej šírky štítku 439; ohyb 90° na y 266.85"_s);
    EXPECT_EQ(r->pohlad, 0);

    // a U of centre-line legs 100, 200, 100 (t 4) at 1:1
    const Prvky Urez = rez({{200, 102}, {200, 4}, {4, 4}, {4, 102}}, {{204, 102}, {204, 0}, {0, 0}, {0, 102}}, 1, 0, 0);
    const Rozsah rU = rozsah(Urez);
    auto su = stitok(0, rU.y1 + 10, std::nullopt);
    auto u = _ka_z_rezu(su, {Urez}, {rU}, 4, 390, 1000);
    ASSERT_TRUE(u);
    ASSERT_EQ(u->ka.size(), 2u);
    EXPECT_EQ(u->ka[0].y1, 97.5);
    EXPECT_EQ(u->ka[1].y1, 292.5);
    EXPECT_EQ(u->ka[0].R, 9.6);
    EXPECT_TRUE(u->popis.endsWith(u"ohyb 90° na y 97.50; ohyb 90° na y 292.50"_s)) << u->popis.toStdString();

    // the label's width equal to the sharp-cornered width: rho 0, refused
    EXPECT_FALSE(_ka_z_rezu(st, {Lrez}, {rL}, 3, 442.3, 1160));
    // rho just under t/2 is raised to it: R 0 and positions scaled to the label
    const double f = 2 - std::numbers::pi / 2;
    auto tesne = _ka_z_rezu(st, {Lrez}, {rL}, 3, 442.3 - (1.5 - 0.005) * f, 1160);
    ASSERT_TRUE(tesne);
    EXPECT_EQ(tesne->ka[0].R, 0.0);
    // the nearest view holds a circle: passed over for the next one down
    Prvky s_kruhom = Lrez;
    for (auto& e : s_kruhom)
        if (auto* l = e.ako<PrvokL>()) {
            l->y1 += 5;
            l->y2 += 5;
        }
    s_kruhom.push_back(PrvokC{10, 10, 0.5});
    const Rozsah rk{rL.x0, rL.y0 + 5, rL.x1, rL.y1 + 5};
    auto st2 = stitok(0, rk.y1 + 5, m);
    auto d = _ka_z_rezu(st2, {s_kruhom, Lrez}, {rk, rL}, 3, 439, 1160);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pohlad, 1);
    // windows: the top exactly at the label's y, or more than 15 heights under it, or aside
    struct W { double x, y; bool ok; };
    const W okna[] = {{0, rL.y1, false}, {0, rL.y1 + 37.5, true}, {0, rL.y1 + 37.51, false},
                      {rL.x1 + 5, rL.y1 + 1, true}, {rL.x1 + 5.01, rL.y1 + 1, false}};
    for (const auto& w : okna) EXPECT_EQ(_pod_stitkom(stitok(w.x, w.y, m), rL), w.ok) << w.x << " " << w.y;
    // a leg shorter than its bend arcs: the bends would overlap, so no reading
    // (a U of t 4, centre-line legs 98, 24, 98: radius 15 would need 30 of the 24 middle leg)
    const Prvky kratky = rez({{100, 4}, {4, 4}, {4, 24}, {100, 24}}, {{100, 0}, {0, 0}, {0, 28}, {100, 28}}, 1, 0, 0);
    const Rozsah rkr = rozsah(kratky);
    const auto sk = stitok(0, rkr.y1 + 5, std::nullopt);
    EXPECT_FALSE(_ka_z_rezu(sk, {kratky}, {rkr}, 4, 220 - 15 * 2 * f, 500));
    // the same section with radius 5 reads (the refusal above is the overlap, not the section)
    auto r5 = _ka_z_rezu(sk, {kratky}, {rkr}, 4, 220 - 5 * 2 * f, 500);
    ASSERT_TRUE(r5);
    EXPECT_EQ(r5->ka[0].R, 3.0);
}

TEST(OhybStitku, HladkyPasACiary) {
    const Rozsah r{0, 0, 100, 10};
    struct C { Prvky p; bool ok; };
    const C pripady[] = {
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 10, 100, 10), ohyb_stitku_L(0, 0, 0, 10), ohyb_stitku_L(100, 0, 100, 10)}, true},
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 10, 100, 10), ohyb_stitku_L(0.04, 0, 0.04, 10)}, true},
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 10, 100, 10), ohyb_stitku_L(0.06, 0, 0.06, 10)}, false},
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 10, 19.99, 10)}, false},
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 10, 20, 10), ohyb_stitku_L(20, 0, 20, 4)}, true},
        {{ohyb_stitku_L(0, 0, 100, 0), ohyb_stitku_L(0, 0, 1, 10)}, false},
        {{ohyb_stitku_L(0, 0, 100, 0), PrvokC{5, 5, 1}}, false},
        {{ohyb_stitku_L(0, 5, 100, 5, Lt::Dashed)}, true},
    };
    for (std::size_t i = 0; i < std::size(pripady); ++i) EXPECT_EQ(_hladky_pas(pripady[i].p, r), pripady[i].ok) << i;
    EXPECT_FALSE(_hladky_pas({ohyb_stitku_L(0, 0, 100, 0)}, Rozsah{0, 0, 100, 1e-6}));

    const Rozsah v{100, 50, 700, 60};
    EXPECT_EQ(_ciary_pasu({ohyb_stitku_L(100, 50, 700, 50), ohyb_stitku_L(100, 50.004, 500, 50.004), ohyb_stitku_L(100, 50.6, 250, 50.6), ohyb_stitku_L(100, 60, 700, 60)},
                          v, 10),
              (std::vector<double>{0.0, 6.0, 100.0}));
    EXPECT_EQ(_ciary_pasu({ohyb_stitku_L(100, 50, 700, 50), ohyb_stitku_L(100, 50.6, 249.9, 50.6), ohyb_stitku_L(100, 60, 700, 60)}, v, 10),
              (std::vector<double>{0.0, 100.0}));
    EXPECT_TRUE(_ciary_pasu({}, v, 10).empty());
}

TEST(OhybStitku, DruhyPohladPodStitkom) {
    // the label's view (100, 50, 700, 60) at 1:10: a channel (front 0, 4, 40; top 0, 4, 96, 100)
    auto pas = [](double x0, double x1, double y0, std::vector<double> vysky) {
        Prvky p;
        for (double h : vysky) p.push_back(ohyb_stitku_L(x0, y0 + h / 10, x1, y0 + h / 10));
        p.push_back(ohyb_stitku_L(x0, y0, x0, y0 + vysky.back() / 10));
        return p;
    };
    const Prvky ja = pas(100, 700, 50, {0, 4, 40});
    StitokPlechu st = stitok(100, 65, 10.0, "1x P4x172-6000");
    const std::vector<double> dno{0, 4, 96, 100};
    struct C { std::vector<Rozsah> rz; std::vector<StitokPlechu> ine; std::optional<int> j; };
    const Rozsah prvy{100.3, 30, 699.6, 40}, druhy{100, 10, 700, 20};
    const C pripady[] = {
        {{prvy, druhy}, {}, 1},
        {{Rozsah{100.6, 30, 700, 40}, druhy}, {}, 2},
        {{Rozsah{100, 30, 700, 50}}, {}, {}},
        {{druhy}, {stitok(99.2, 25, 10.0)}, {}},
        {{Rozsah{100, 25, 700, 35}}, {stitok(99.2, 25, 10.0)}, {}},
        {{druhy}, {stitok(98.9, 25, 10.0)}, 1},
        {{druhy}, {stitok(700.1, 25, 10.0)}, 1},
        {{druhy, druhy}, {}, 1},
    };
    for (std::size_t c = 0; c < std::size(pripady); ++c) {
        std::vector<Prvky> sk{ja};
        std::vector<Rozsah> rz{Rozsah{100, 50, 700, 60}};
        for (const auto& r : pripady[c].rz) {
            sk.push_back(pas(r.x0, r.x1, r.y0, dno));
            rz.push_back(r);
        }
        std::vector<StitokPlechu> vsetky{st};
        for (const auto& s : pripady[c].ine) vsetky.push_back(s);
        const auto p = _prierez_ohybu(vsetky[0], vsetky, sk, rz, 0, 4, 172);
        ASSERT_EQ(p.has_value(), pripady[c].j.has_value()) << c;
        if (!p) continue;
        EXPECT_EQ(p->second, *pripady[c].j) << c;
        EXPECT_NEAR(p->first.sirka, 172, 1e-9) << c;
        EXPECT_EQ(p->first.ohyby.size(), 2u) << c;
    }
    // without a scale or a view: nothing is looked at
    std::vector<Prvky> sk{ja, pas(100, 700, 10, dno)};
    std::vector<Rozsah> rz{Rozsah{100, 50, 700, 60}, druhy};
    EXPECT_FALSE(_prierez_ohybu(stitok(100, 65, std::nullopt), {}, sk, rz, 0, 4, 172));
    EXPECT_FALSE(_prierez_ohybu(st, {st}, sk, rz, std::nullopt, 4, 172));
}

}  // namespace ohyb_stitku_test
