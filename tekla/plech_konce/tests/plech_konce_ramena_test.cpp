// Reading a bent plate's ends over the height, step by step: pieces of end
// lines, their continuation, height coverage, steps and kinks, horizontal
// lines explained by profile or step heights.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"

namespace plech_konce_ramena_test {

using namespace tekla;
using namespace tekla::plech_konce;

namespace {

Ciara ln(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, QStringLiteral("CONTINUOUS")}; }

std::vector<KusKonca> kusy_z(const std::vector<Ciara>& ciary) {
    std::vector<KusKonca> kusy;
    for (const Ciara& c : ciary) _pridaj_kus(kusy, _kus_ciary(c), 0.03);
    return kusy;
}

}  // namespace

TEST(KonceRamena, KusyZCiar) {
    EXPECT_EQ(_kus_ciary(ln(10.0009, 5, 10, 0)), (KusKonca{10.0009, 0.0, 0, 5}));
    const KusKonca sikmy = _kus_ciary(ln(10.0011, 5, 10, 0));
    EXPECT_NEAR(sikmy.b, 0.0011 / 5, 1e-15);
    EXPECT_NEAR(sikmy.a, 10.0, 1e-12);

    // One inclined cut drawn in two segments with a gap: one piece over both.
    const auto jeden = kusy_z({ln(0, 0, 1, 10), ln(1.5, 15, 2, 20)});
    ASSERT_EQ(jeden.size(), 1u);
    EXPECT_EQ(jeden[0].y_od, 0.0);
    EXPECT_EQ(jeden[0].y_do, 20.0);
    EXPECT_DOUBLE_EQ(jeden[0].b, 0.1);  // the absorbing piece keeps its own line

    // Parallel verticals 0.05 apart stay two pieces; a slope off by more than
    // 0.01 starts a piece of its own even where the lines meet.
    EXPECT_EQ(kusy_z({ln(0, 0, 0, 10), ln(0.05, 10, 0.05, 20)}).size(), 2u);
    EXPECT_EQ(kusy_z({ln(0, 0, 0, 10), ln(0, 10, 0.2, 20)}).size(), 2u);
    // The first piece continued takes the line; later ones are not tried.
    const auto dva = kusy_z({ln(0, 0, 0, 10), ln(0.05, 20, 0.05, 30), ln(0.025, 10, 0.025, 20)});
    ASSERT_EQ(dva.size(), 2u);
    EXPECT_EQ(dva[0].y_do, 20.0);
    EXPECT_EQ(dva[1].y_od, 20.0);

    const auto pc = _zoradene_kusy({{5, 0, 10, 20}, {1, 0, 0, 10}, {2, 0, 0, 5}});
    EXPECT_EQ(pc[0].a, 1.0);
    EXPECT_EQ(pc[1].a, 2.0);
    EXPECT_EQ(pc[2].a, 5.0);
}

TEST(KonceRamena, PokrytieVysky) {
    struct Pripad {
        const char* nazov;
        std::vector<KusKonca> pc;
        bool ok;
    };
    const std::vector<Pripad> pripady = {
        {"prazdny", {}, false},
        {"cely", {{0, 0, 0, 20}}, true},
        {"na tol", {{0, 0, 0.03, 19.97}}, true},
        {"zacina vysoko", {{0, 0, 0.05, 20}}, false},
        {"konci nizko", {{0, 0, 0, 19.9}}, false},
        {"medzera", {{0, 0, 0, 8}, {1, 0, 8.05, 20}}, false},
        {"nadvazuje", {{0, 0, 0, 8}, {1, 0, 8.02, 20}}, true},
        {"vrch z ktorehokolvek", {{0, 0, 0, 20}, {1, 0, 5, 10}}, true},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_pokryva_vysku(p.pc, 0, 20, 0.03), p.ok) << p.nazov;
}

TEST(KonceRamena, StupneAZlomy) {
    const std::vector<KusKonca> stupen{{0, 0, 0, 10}, {4, 0, 10, 20}};
    const std::vector<Ciara> s_ciarou{ln(0, 5, 9, 5), ln(4.01, 10, 0, 10)};
    const auto st = _stupne_konca(stupen, s_ciarou, 0.03);
    ASSERT_TRUE(st);
    EXPECT_EQ(*st, (std::vector<StupenKonca>{{10, 0, 4}}));
    EXPECT_FALSE(_stupne_konca(stupen, {ln(0, 10, 3, 10)}, 0.03));     // the line does not reach the upper piece
    EXPECT_FALSE(_stupne_konca(stupen, {ln(0, 10.1, 4, 10.1)}, 0.03)); // nor lies at the step's height

    // A kink: same x, different slope; recorded without a drawn line.
    const auto zlom = _stupne_konca({{0, 0, 0, 10}, {-1, 0.1, 10, 20}}, {}, 0.03);
    ASSERT_TRUE(zlom);
    EXPECT_EQ(*zlom, (std::vector<StupenKonca>{{10, 0, 0}}));
    // One straight line drawn in two pieces: no junction.
    const auto rovno = _stupne_konca({{0, 0, 0, 10}, {0.01, 0, 10, 20}}, {}, 0.03);
    ASSERT_TRUE(rovno);
    EXPECT_TRUE(rovno->empty());
    // Overlapping pieces.
    EXPECT_FALSE(_stupne_konca({{0, 0, 0, 12}, {4, 0, 10, 20}}, s_ciarou, 0.03));
}

TEST(KonceRamena, VodorovneCiary) {
    const std::vector<double> ys{0, 3, 20}, ys_st{10};
    EXPECT_TRUE(_vodorovna_vysvetlena(ln(0, 3.02, 50, 3.02), ys, ys_st, 0.03));
    EXPECT_TRUE(_vodorovna_vysvetlena(ln(0, 10, 4, 10), ys, ys_st, 0.03));
    EXPECT_FALSE(_vodorovna_vysvetlena(ln(0, 7, 4, 7), ys, ys_st, 0.03));
    EXPECT_FALSE(_vodorovna_vysvetlena(ln(0, 7, 4, 3), ys, ys_st, 0.03));  // only the first end counts
}

namespace {

BodProfilu na_kruhu(double r, double deg) {
    const double a = deg * std::numbers::pi / 180.0;
    return {r * std::cos(a), r * std::sin(a)};
}

// A quarter bend of the profile between two legs, face A on radius 10 and B
// on 12, its facet vertices at the given angles (the first and last are the
// leg ends, developed at 100 and 100 + the arc).
ProfilKoncov ohyb(const std::vector<double>& uhly) {
    ProfilKoncov pr;
    for (double u : uhly) {
        pr.A.push_back(na_kruhu(10, u));
        pr.B.push_back(na_kruhu(12, u));
    }
    const double oblk = 11 * std::numbers::pi / 2;
    const BodProfilu z = na_kruhu(11, uhly.front()), k = na_kruhu(11, uhly.back());
    pr.ramena.push_back({{z.u - 100, z.y}, z, 0.0, 100.0});
    pr.ramena.push_back({k, {k.u, k.y + 50}, 100.0 + oblk, 150.0 + oblk});
    return pr;
}

}  // namespace

TEST(KonceRamena, RozvinutieVrcholovOhybu) {
    const double oblk = 11 * std::numbers::pi / 2;
    // Inner vertices are spread by their angle about the fitted centre, not by
    // their distance along the facets.
    const auto dev = _dev_vrcholov(ohyb({-90, -80, -45, 0}));
    ASSERT_TRUE(dev);
    ASSERT_EQ(dev->size(), 4u);
    EXPECT_DOUBLE_EQ((*dev)[0], 100.0);
    EXPECT_NEAR((*dev)[1], 100.0 + oblk / 9, 1e-9);
    EXPECT_NEAR((*dev)[2], 100.0 + oblk / 2, 1e-9);
    EXPECT_DOUBLE_EQ((*dev)[3], 100.0 + oblk);

    // Two neighbouring anchors need no fit.
    const auto dva = _dev_vrcholov(ohyb({-90, 0}));
    ASSERT_TRUE(dva);
    EXPECT_EQ(*dva, (std::vector<double>{100.0, 100.0 + oblk}));

    // The first vertex is no leg end.
    auto bez_kotvy = ohyb({-90, -45, 0});
    bez_kotvy.ramena.front().do_.u += 0.05;
    EXPECT_FALSE(_dev_vrcholov(bez_kotvy));

    // Facet vertices on one line: the fit degenerates.
    ProfilKoncov rovno;
    rovno.A = {{0, 0}, {5, 0}, {10, 0}};
    rovno.B = {{0, 2}, {5, 2}, {10, 2}};
    rovno.ramena = {{{-10, 1}, {0, 1}, 0, 10}, {{10, 1}, {20, 1}, 20, 30}};
    EXPECT_FALSE(_dev_vrcholov(rovno));
}

TEST(KonceRamena, StupenPotrebujeBod) {
    const std::vector<BodProfilu> A{{0, 0}, {0, 10}}, B{{3, 0}, {3, 13}};
    struct Pripad {
        StupenKonca s;
        bool bod;
    };
    for (const Pripad& p : {Pripad{{10, 5, 5.02}, false},    // a kink at a vertex height is there already
                            Pripad{{10, 5, 5.04}, true},     // a step needs its points even there
                            Pripad{{13.02, 5, 5.02}, false}, // B's vertices count too
                            Pripad{{10.04, 5, 5.02}, true}}) // a kink off every vertex height
        EXPECT_EQ(_stupen_potrebuje_bod(p.s, A, B), p.bod) << p.s.y << " " << p.s.x_nad;
}

}  // namespace plech_konce_ramena_test
