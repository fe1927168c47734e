// The cross-section of a bent plate rebuilt from the line heights of a front
// and a top view: the search steps, the worked shapes (an angle, a channel,
// two readings told apart by the label width), the refusals, and the pruned
// search against the plain enumeration.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "tekla/profil_z_pohladov.hpp"
#include "tekla/profil_z_pohladov_detail.hpp"
#include "testsupport/timing.hpp"

namespace profil_z_pohladov_test {

using namespace tekla::profil_rezu;
using namespace tekla::profil_z_pohladov;

namespace {

PrierezPohladov zaznam(std::vector<std::pair<double, double>> ohyby, double sirka) {
    PrierezPohladov r;
    for (auto [u, p] : ohyby) r.ohyby.push_back({u, 1, p});
    r.sirka = sirka;
    return r;
}

void body_ako(const std::vector<Bod>& got, std::vector<Bod> want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}

struct Ocakavane {
    std::vector<OhybPohladov> ohyby;
    double sirka;
    std::vector<double> ramena;
    std::vector<Bod> vnutorna, vonkajsia;
};

void ako(const std::optional<PrierezPohladov>& r, const Ocakavane& o) {
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->ohyby.size(), o.ohyby.size());
    for (std::size_t i = 0; i < o.ohyby.size(); ++i) {
        EXPECT_NEAR(r->ohyby[i].uhol, o.ohyby[i].uhol, 1e-9) << i;
        EXPECT_EQ(r->ohyby[i].znam, o.ohyby[i].znam) << i;
        EXPECT_NEAR(r->ohyby[i].poloha, o.ohyby[i].poloha, 1e-9) << i;
    }
    EXPECT_NEAR(r->sirka, o.sirka, 1e-9);
    ASSERT_EQ(r->ramena.size(), o.ramena.size());
    for (std::size_t i = 0; i < o.ramena.size(); ++i) EXPECT_NEAR(r->ramena[i], o.ramena[i], 1e-9) << i;
    body_ako(r->vnutorna, o.vnutorna);
    if (!o.vonkajsia.empty()) body_ako(r->vonkajsia, o.vonkajsia);
}

const Ocakavane UHOLNIK{{{90, 1, 48}}, 146, {46, 96}, {{4, 50}, {4, 4}, {100, 4}}, {{0, 50}, {0, 0}, {100, 0}}};

} // namespace

TEST(ProfilZPohladov, NaMriezkePriesecnikOdchylka) {
    MriezkaPohladov m{{0, 10, 20}, {0, 5}, 0.25};
    EXPECT_TRUE(m.na_mriezke({10.25, 5}));
    EXPECT_FALSE(m.na_mriezke({10.5, 5}));
    EXPECT_TRUE(m.na_mriezke({20, 4.75}));
    EXPECT_FALSE(m.na_mriezke({0, 5.5}));

    struct P { Bod p1, u1, p2, u2; std::optional<Bod> x; };
    const P pripady[] = {
        {{0, 0}, {1, 0}, {5, 3}, {0, 1}, Bod{5, 0}},
        {{0, 0}, {1, 0}, {-4, 2}, {0, 1}, Bod{-4, 0}},
        {{0, 0}, {1, 0}, {5, 3}, {-1, 0}, std::nullopt},
        {{0, 0}, {1, 0}, {5, 3}, {1, 1e-10}, std::nullopt},
    };
    for (const auto& c : pripady) {
        auto x = priesecnik(c.p1, c.u1, c.p2, c.u2);
        ASSERT_EQ(x.has_value(), c.x.has_value());
        if (x) {
            EXPECT_DOUBLE_EQ(x->x, c.x->x);
            EXPECT_DOUBLE_EQ(x->y, c.x->y);
        }
    }
    // nearly parallel but above the bound: an intersection far away
    auto dalek = priesecnik({0, 0}, {1, 0}, {5, 3}, {1, 2e-9});
    ASSERT_TRUE(dalek);
    EXPECT_NEAR(dalek->x, 5 - 3 / 2e-9, 1e3);

    const double L = 160;
    EXPECT_DOUBLE_EQ(odchylka_sirky(zaznam({}, 160.5), L), 0.5);
    EXPECT_DOUBLE_EQ(odchylka_sirky(zaznam({}, 159.5), L), 0.5);
    EXPECT_NEAR(odchylka_sirky(zaznam({}, 159.7), L), 0.3, 1e-12);
    EXPECT_EQ(odchylka_sirky(zaznam({}, 159.7), std::nullopt), 0.0);
    EXPECT_EQ(odchylka_sirky(zaznam({}, 159.7), 0.0), 0.0);
}

TEST(ProfilZPohladov, RovnakeTvary) {
    const auto v = zaznam({{90, 40}, {45, 100}}, 150);
    struct R { PrierezPohladov w; bool rovnake; };
    auto obrat = v;
    for (auto& o : obrat.ohyby) o.znam = -o.znam;
    const R pripady[] = {
        {zaznam({{90.5, 40.25}, {44.5, 99.75}}, 150), true}, // on the bounds
        {zaznam({{45, 50}, {90, 110}}, 150), true},          // from the other end
        {zaznam({{90, 40.5}, {45, 100}}, 150), false},
        {zaznam({{90, 40}}, 150), false},
        {zaznam({{90, 40}, {45, 100}, {10, 120}}, 150), false},
        {obrat, true}, // directions are not compared
    };
    for (const auto& c : pripady) EXPECT_EQ(rovnake(v, c.w), c.rovnake);
    // the other end is read with w's own width: not symmetric
    const auto a = zaznam({{90, 40}, {90, 100}}, 150), b = zaznam({{90, 50}, {90, 110}}, 151);
    EXPECT_FALSE(rovnake(a, b));
    EXPECT_TRUE(rovnake(b, a));
    EXPECT_TRUE(rovnake(zaznam({}, 1), zaznam({}, 2)));
}

TEST(ProfilZPohladov, UholnikKanalADveCitania) {
    // the angle plate, with and without label widths around 146
    for (std::optional<double> w : {std::optional<double>{}, std::optional<double>{145.0},
                                    std::optional<double>{146.0}, std::optional<double>{147.0},
                                    std::optional<double>{0.0}})
        ako(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, 4, w), UHOLNIK);
    for (double w : {144.99, 147.01})
        EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, 4, w)) << w;
    // heights in any order, repeated, and off by less than the rounding
    ako(tekla::profil_z_pohladov::profil_z_pohladov({50.0004, 4, 0, 50, 4}, {100, 0, 4, 4}, 4), UHOLNIK);

    // the channel: no one-bend reading, the outside face comes first
    ako(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 40}, {0, 4, 96, 100}, 4),
        {{{90, 1, 38}, {90, 1, 134}},
         172,
         {40, 100, 40},
         {{0, 40}, {0, 0}, {100, 0}, {100, 40}},
         {{4, 40}, {4, 4}, {96, 4}, {96, 40}}});

    // two shapes fit: only a label width tells them apart
    const std::vector<double> zs{0, 4, 46, 50}, ds{0, 4, 60, 64};
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov(zs, ds, 4));
    ako(tekla::profil_z_pohladov::profil_z_pohladov(zs, ds, 4, 152.0),
        {{{90, -1, 48}, {90, -1, 108}}, 152, {50, 64, 46}, {{0, 0}, {0, 50}, {64, 50}, {64, 4}}, {}});
    ako(tekla::profil_z_pohladov::profil_z_pohladov(zs, ds, 4, 166.0),
        {{{90, 1, 62}, {90, 1, 108}}, 166, {64, 50, 60}, {{0, 0}, {64, 0}, {64, 50}, {4, 50}}, {}});
}

TEST(ProfilZPohladov, Odmietnutia) {
    EXPECT_FALSE(
        tekla::profil_z_pohladov::profil_z_pohladov({0, 50, 50.0004}, {0, 4, 100}, 4));  // two heights after rounding
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 100}, 4));
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, 0));
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, -4));
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, 4, std::nullopt, 0.2, 0));
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 50}, {0, 4, 100}, NAN));
    // a leg of the angle below twice the thickness: the 50 leg becomes 7 high
    EXPECT_FALSE(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 11}, {0, 4, 100}, 4));
}

// The pruned search returns what the plain enumeration returns: the worked
// shapes, and seeded random angles, channels and Z shapes (sometimes with a
// stray line, sometimes with a label width) whose line heights are taken
// from the shape itself.
TEST(ProfilZPohladov, OrezanieNemeniVysledky) {
    struct C { std::vector<double> zs, ds; double t; std::optional<double> w; };
    std::vector<C> pripady = {
        {{0, 4, 50}, {0, 4, 100}, 4, {}},
        {{0, 4, 50}, {0, 4, 100}, 4, 147.01},
        {{0, 4, 40}, {0, 4, 96, 100}, 4, {}},
        {{0, 4, 46, 50}, {0, 4, 60, 64}, 4, {}},
        {{0, 4, 46, 50}, {0, 4, 60, 64}, 4, 152.0},
        {{0, 4, 46, 50}, {0, 4, 60, 64}, 4, 166.0},
        {{0, 4, 23.04, 27.04}, {0, 3.93, 99.96, 100.72}, 4, {}},
    };
    std::mt19937 g(55);
    auto cislo = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    for (int k = 0; k < 150; ++k) {
        const double t = cislo(2, 6);
        const double a = cislo(3, 30) * 2.0, b = cislo(3, 40) * 2.0, c = cislo(3, 30) * 2.0;
        C p{{}, {}, t, {}};
        switch (k % 3) {
        case 0: p.zs = {0, t, a}; p.ds = {0, t, b}; break;                  // angle
        case 1: p.zs = {0, t, a}; p.ds = {0, t, b - t, b}; break;           // channel
        default: p.zs = {0, t, a, a + t}; p.ds = {0, t, c, c + t}; break;   // Z or channel on its side
        }
        if (k % 5 == 0) p.zs.push_back(a / 2 + 0.5);                        // a stray line
        if (k % 4 == 1) p.w = a + b - t;                                    // some label width
        pripady.push_back(p);
    }
    int najdene = 0;
    for (const auto& c : pripady) {
        auto a = tekla::profil_z_pohladov::profil_z_pohladov(c.zs, c.ds, c.t, c.w);
        auto b = _profil_z_pohladov_uplne(c.zs, c.ds, c.t, c.w);
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            EXPECT_EQ(*a, *b);
            ++najdene;
        }
    }
    EXPECT_GT(najdene, 50); // the comparison covers found shapes, not only refusals
}

// Eight distinct heights per view, two pairs close enough to share a vertex
// (so the one-bend stage is not ruled out beforehand), and no shape that
// fits: both stages search the 64-point grid, quickly, and find what the
// plain enumeration finds.
TEST(ProfilZPohladov, OsemVysokNaPohladRychlo) {
    const std::vector<double> zs{0, 0.3, 7, 19, 19.3, 33, 48, 61}, ds{0, 11, 11.25, 23, 37, 52, 66, 66.4};
    const testsupport::CpuTimer t;
    auto r = tekla::profil_z_pohladov::profil_z_pohladov(zs, ds, 4);
    const double s = t.seconds();
    EXPECT_FALSE(r);
    EXPECT_LT(s, 0.2 * testsupport::time_scale());  // ten times the processor time of a quiet machine
    EXPECT_FALSE(_profil_z_pohladov_uplne(zs, ds, 4));
}

}  // namespace profil_z_pohladov_test
