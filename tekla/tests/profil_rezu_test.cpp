// The section profile of a bent plate: line splitting at T-junctions, node
// snapping, chain merging, bend groups and centres, and whole sections.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>
#include <random>

#include "tekla/profil_rezu.hpp"
#include "tekla/profil_rezu_detail.hpp"

namespace profil_rezu_test {

using namespace tekla::profil_rezu;

namespace {

std::vector<Bod> body(std::initializer_list<Bod> b) { return std::vector<Bod>(b); }

// Chords of an arc from angle a0 to a1 (degrees), appended to `out`.
void tetivy_obluka(std::vector<Usek>& out, double cx, double cy, double r, double a0, double a1, int n) {
    for (int i = 0; i < n; ++i) {
        const double p = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180.0, q = (a0 + (a1 - a0) * (i + 1) / n) * std::numbers::pi / 180.0;
        out.push_back({cx + r * std::cos(p), cy + r * std::sin(p), cx + r * std::cos(q), cy + r * std::sin(q)});
    }
}

// An L section, outer faces meeting at the origin, legs lx along +x and ly
// along +y measured on the outside. The inner face's arc (radius ri, sharp
// when 0) has its centre at (t + ri, t + ri); the outer arc (radius ro,
// sharp when 0) at (ro, ro). The inner face is listed first, walked from the
// end of the x leg, then the outer face, then the two cross lines.
std::vector<Usek> L_rez(double t, double ri, double ro, int n_in = 6, int n_out = 6, double lx = 50, double ly = 20) {
    std::vector<Usek> s;
    const double ci = t + ri;
    s.push_back({lx, t, ci, t});
    if (ri > 0) tetivy_obluka(s, ci, ci, ri, 270, 180, n_in);
    s.push_back({t, ci, t, ly});
    s.push_back({lx, 0, ro, 0});
    if (ro > 0) tetivy_obluka(s, ro, ro, ro, 270, 180, n_out);
    s.push_back({0, ro, 0, ly});
    s.push_back({lx, 0, lx, t});
    s.push_back({0, ly, t, ly});
    return s;
}

// A chord polyline along an arc (degrees), its end legs straight along the
// tangents: the shape skupiny sees for a drawn bend.
std::vector<Bod> ohyb_tetivami(double r, int n, double noha = 20.0) {
    std::vector<Bod> P{{-noha, -r}};
    for (int i = 0; i <= n; ++i) {
        const double a = (-90.0 + 90.0 * i / n) * std::numbers::pi / 180.0;
        P.push_back({r * std::cos(a), r * std::sin(a)});
    }
    P.push_back({r, noha});
    return P;
}

} // namespace

TEST(ProfilRezu, RozdelenieVTykoch) {
    struct Pripad {
        const char* nazov;
        std::vector<Usek> vstup, vysledok;
    };
    const std::vector<Pripad> pripady = {
        {"prazdny", {}, {}},
        {"T", {{0, 0, 10, 0}, {5, 0, 5, 3}}, {{0, 0, 5, 0}, {5, 0, 10, 0}, {5, 0, 5, 3}}},
        {"koniec tesne vedla: priemet", {{0, 0, 10, 0}, {5, 0.019, 5, 3}},
         {{0, 0, 5, 0}, {5, 0, 10, 0}, {5, 0.019, 5, 3}}},
        {"koniec presne na tol nedeli", {{0, 0, 10, 0}, {5, 0.02, 5, 3}}, {{0, 0, 10, 0}, {5, 0.02, 5, 3}}},
        {"kratky kus pri zaciatku odpada", {{0, 0, 10, 0}, {0.01, 0, 0.01, 5}}, {{0.01, 0, 10, 0}, {0.01, 0, 0.01, 5}}},
        {"X sa nedeli", {{0, 0, 10, 10}, {0, 10, 10, 0}}, {{0, 0, 10, 10}, {0, 10, 10, 0}}},
        {"zvisla sa deli, vodorovna nie", {{0, -5, 0, 5}, {0, 0, 10, 0}},
         {{0, -5, 0, 0}, {0, 0, 0, 5}, {0, 0, 10, 0}}},
        {"prekryv kolinearnych", {{0, 0, 10, 0}, {4, 0, 14, 0}},
         {{0, 0, 4, 0}, {4, 0, 10, 0}, {4, 0, 10, 0}, {10, 0, 14, 0}}},
        {"nulova dlzka deli, sama nic", {{3, 0, 3, 0}, {0, 0, 10, 0}}, {{0, 0, 3, 0}, {3, 0, 10, 0}}},
        {"kratka sama", {{0, 0, 0.01, 0}}, {}},
        {"kratka na dlhej nechava medzeru", {{0, 0, 10, 0}, {5, 0, 5.01, 0}}, {{0, 0, 5, 0}, {5.01, 0, 10, 0}}},
        {"parametre zhodne na 9 miest delia raz", {{0, 0, 10, 0}, {5, 0, 5, 3}, {5 + 1e-10, 0, 5, -3}},
         {{0, 0, 5, 0}, {5, 0, 10, 0}, {5, 0, 5, 3}, {5 + 1e-10, 0, 5, -3}}},
    };
    for (const Pripad& p : pripady) {
        const auto r = _rozdel_t(p.vstup, 0.02);
        ASSERT_EQ(r.size(), p.vysledok.size()) << p.nazov;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].x1, p.vysledok[i].x1, 1e-12) << p.nazov << " #" << i;
            EXPECT_NEAR(r[i].y1, p.vysledok[i].y1, 1e-12) << p.nazov << " #" << i;
            EXPECT_NEAR(r[i].x2, p.vysledok[i].x2, 1e-12) << p.nazov << " #" << i;
            EXPECT_NEAR(r[i].y2, p.vysledok[i].y2, 1e-12) << p.nazov << " #" << i;
        }
    }
}

TEST(ProfilRezu, UzlyASmer) {
    Uzly u;
    EXPECT_EQ(u.uzol(0, 0), 0);
    EXPECT_EQ(u.uzol(0.02, -0.02), 0);  // window inclusive on both axes
    EXPECT_EQ(u.uzol(0.021, 0), 1);     // beyond tol in x: a new node
    Uzly v;
    v.uzol(0, 0);
    v.uzol(0.03, 0);
    EXPECT_EQ(v.uzol(0.015, 0), 0);     // first match wins, not the nearest
    EXPECT_EQ(v.body.size(), 2u);

    EXPECT_EQ(v.smer(1, 1), (std::pair<double, double>{0.0, 0.0}));
    const auto [ax, ay] = v.smer(0, 1);
    const auto [bx, by] = v.smer(1, 0);
    EXPECT_DOUBLE_EQ(ax, 1.0);
    EXPECT_DOUBLE_EQ(bx, -1.0);
    EXPECT_EQ(ay, 0.0);
    EXPECT_EQ(by, 0.0);
}

TEST(ProfilRezu, ZlucenieRetaze) {
    struct Pripad {
        std::vector<Bod> body, vysledok;
    };
    const std::vector<Pripad> pripady = {
        {body({{0, 0}, {5, 0}, {10, 0}, {10, 5}}), body({{0, 0}, {10, 0}, {10, 5}})},
        {body({{0, 0}, {100, 0}, {200, 0.005}}), body({{0, 0}, {200, 0.005}})},
        {body({{0, 0}, {100, 0}, {200, 0.02}}), body({{0, 0}, {100, 0}, {200, 0.02}})},
        {body({{0, 0}, {10, 0}, {5, 0}}), body({{0, 0}, {5, 0}})},  // a reversal counts as collinear
        {body({{0, 0}, {3, 4}}), body({{0, 0}, {3, 4}})},
        // small turns add up from the last kept vertex until one exceeds the limit
        {body({{0, 0}, {100, 0}, {200, 0.008}, {300, 0.024}}), body({{0, 0}, {200, 0.008}, {300, 0.024}})},
    };
    for (const Pripad& p : pripady) {
        std::vector<int> ret;
        for (std::size_t i = 0; i < p.body.size(); ++i) ret.push_back(static_cast<int>(i));
        EXPECT_EQ(zluc(p.body, ret), p.vysledok);
    }
}

TEST(ProfilRezu, SkupinyOhybov) {
    // A sharp 90° corner at vertex 3, either way.
    for (const double smer : {1.0, -1.0}) {
        const auto g = skupiny(body({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10 * smer}, {30, 20 * smer}}), 3.0);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].i_od, 3);
        EXPECT_EQ(g[0].i_do, 3);
        EXPECT_NEAR(g[0].uhol, 90.0 * smer, 1e-12);
    }

    EXPECT_TRUE(skupiny(body({{0, 0}, {1, 0}}), 3.0).empty());
    EXPECT_TRUE(skupiny(body({{0, 0}, {10, 0}, {20, 0.02}, {30, 0.0}}), 3.0).empty());

    // 90° in six chords: 7.5, 15 x5, 7.5 at seven vertices; one group with
    // short chords (radius 5, chord 1.3) and with long ones (radius 100, t 1).
    for (const auto& [r, t] : {std::pair{5.0, 3.0}, std::pair{100.0, 1.0}}) {
        const auto g = skupiny(ohyb_tetivami(r, 6), t);
        ASSERT_EQ(g.size(), 1u) << r;
        EXPECT_EQ(g[0].i_od, 1) << r;
        EXPECT_EQ(g[0].i_do, 7) << r;
        EXPECT_NEAR(g[0].uhol, 90.0, 1e-9) << r;
    }

    // Corners of given turns at neighbouring vertices, chords of `chord` length.
    auto rohy = [](const std::vector<double>& uhly, double chord) {
        std::vector<Bod> P{{-chord, 0}, {0, 0}};
        double smer = 0.0;
        for (double u : uhly) {
            smer += u * std::numbers::pi / 180.0;
            P.push_back({P.back().x + chord * std::cos(smer), P.back().y + chord * std::sin(smer)});
        }
        return P;
    };
    struct Pripad {
        std::vector<double> uhly;
        double chord;
        std::vector<double> skupiny_uhly;
    };
    const std::vector<Pripad> pripady = {
        {{3, 90}, 1.0, {3, 90}},       // a sharp corner beside a gentle turn stays apart
        {{45, 45}, 1.0, {90}},
        {{5, 5}, 50.0, {5, 5}},        // two long-chord corners are not joined
        {{5, 5, 5}, 50.0, {15}},       // three are
        {{5, 12, 5}, 50.0, {5, 12, 5}},// 5/12 is not above 0.45
        {{30, -30}, 1.0, {30, -30}},   // opposite signs never join
        {{5, -5, 5}, 50.0, {5, -5, 5}},
    };
    for (const Pripad& p : pripady) {
        const auto g = skupiny(rohy(p.uhly, p.chord), 3.0);
        ASSERT_EQ(g.size(), p.skupiny_uhly.size()) << p.uhly.front() << " " << p.chord;
        for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].uhol, p.skupiny_uhly[i], 1e-9);
    }

    // Tangent vertex of 0.3° the same way with a short chord is absorbed; one
    // of 0.01°, one turning the other way, or one too far away is not.
    struct Dotyk {
        double uhol, chord;
        bool pohltene;
    };
    for (const Dotyk& d : {Dotyk{0.3, 2.0, true}, Dotyk{0.01, 2.0, false}, Dotyk{-0.3, 2.0, false},
                           Dotyk{0.3, 10.0, false}}) {
        auto P = rohy({d.uhol, 30, 30, 30}, 2.0);
        if (d.chord != 2.0) {  // stretch the chord between the tangent vertex and the arc
            const double dx = P[2].x - P[1].x, dy = P[2].y - P[1].y, k = d.chord / 2.0;
            for (std::size_t i = 2; i < P.size(); ++i) {
                P[i].x += dx * (k - 1);
                P[i].y += dy * (k - 1);
            }
        }
        const auto g = skupiny(P, 3.0);
        ASSERT_EQ(g.size(), 1u) << d.uhol << " " << d.chord;
        EXPECT_EQ(g[0].i_od, d.pohltene ? 1 : 2) << d.uhol << " " << d.chord;
        EXPECT_NEAR(g[0].uhol, d.pohltene ? 90.3 : 90.0, 1e-9);
    }
}

TEST(ProfilRezu, StredOhybu) {
    const auto P = body({{0, 0}, {10, 0}, {15, 5}, {15, 20}});
    const auto s1 = stred(P, 1, 1);
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->stred, (Bod{10, 0}));
    EXPECT_EQ(s1->r, 0.0);

    const auto s2 = stred(P, 1, 2);  // two vertices: the arc tangent to both legs
    ASSERT_TRUE(s2);
    EXPECT_NEAR(s2->stred.x, 10.0, 1e-12);
    EXPECT_NEAR(s2->stred.y, 5.0, 1e-12);
    EXPECT_NEAR(s2->r, 5.0, 1e-12);

    EXPECT_FALSE(stred(body({{0, 0}, {10, 0}, {10, 3}, {0, 3}}), 1, 2));  // parallel legs

    const auto kruh = ohyb_tetivami(7.0, 5);  // vertices 1..6 on a circle of radius 7 at the origin
    const auto s3 = stred(kruh, 1, 6);
    ASSERT_TRUE(s3);
    EXPECT_NEAR(s3->stred.x, 0.0, 1e-9);
    EXPECT_NEAR(s3->stred.y, 0.0, 1e-9);
    EXPECT_NEAR(s3->r, 7.0, 1e-9);
}

TEST(ProfilRezu, ZaoblenyL) {
    const auto p = tekla::profil_rezu::profil_rezu(L_rez(3, 3, 6), 3.0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->ohyby.size(), 1u);
    const OhybRezu& o = p->ohyby[0];
    EXPECT_NEAR(o.uhol, 90.0, 1e-9);
    EXPECT_EQ(o.znam, -1);
    EXPECT_NEAR(o.r_in, 3.0, 1e-9);
    EXPECT_FALSE(o.ostry);
    EXPECT_EQ(o.vnutorna, 'A');
    EXPECT_EQ(o.n_tet, 6);
    EXPECT_FALSE(o.dlhe_tetivy);
    ASSERT_EQ(p->dlzky.size(), 2u);
    EXPECT_NEAR(p->dlzky[0], 44.0, 1e-9);
    EXPECT_NEAR(p->dlzky[1], 14.0, 1e-9);
    EXPECT_NEAR(p->obluky[0], 4.5 * std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(p->sirka, 65.0686, 1e-4);
    EXPECT_NEAR(p->poloha[0], 47.5343, 1e-4);
    ASSERT_EQ(p->ramena.size(), 2u);
    EXPECT_EQ(p->ramena[0].dev[0], 0.0);
    EXPECT_NEAR(p->ramena[0].dev[1], 44.0, 1e-9);
    EXPECT_NEAR(p->ramena[1].dev[0], 51.0686, 1e-4);
    EXPECT_DOUBLE_EQ(p->ramena[1].dev[1], p->sirka);
    // The mid-thickness line of the legs: from the x leg's end to the y leg's end.
    EXPECT_NEAR(p->ramena[0].od.x, 50.0, 1e-9);
    EXPECT_NEAR(p->ramena[0].od.y, 1.5, 1e-9);
    EXPECT_NEAR(p->ramena[1].do_.x, 1.5, 1e-9);
    EXPECT_NEAR(p->ramena[1].do_.y, 20.0, 1e-9);
    EXPECT_EQ(p->A.size(), p->B.size());
    EXPECT_EQ(p->A.front(), (Bod{50, 3}));
    EXPECT_EQ(p->B.front(), (Bod{50, 0}));  // B starts beside A's start
    // The cross lines are the two end lines through the thickness.
    for (const auto& [m, n] : p->priecky) {
        const Bod a = p->uzly[m], b = p->uzly[n];
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 3.0, 1e-12);
    }
}

TEST(ProfilRezu, OstreRohyAPriecky) {
    struct Pripad {
        const char* nazov;
        std::vector<Usek> segs;
        double t;
        bool citatelny;
        double sirka = 0.0;
    };
    const std::vector<Pripad> pripady = {
        {"ostre oba", L_rez(3, 0, 0), 3.0, true, 67.0},
        {"ostry vnutri, oblucik t zvonku", L_rez(3, 0, 3), 3.0, true, 64.0},
        {"vonkajsi polomer 7 miesto 6", L_rez(3, 3, 7), 3.0, false},
        {"priecka 3 pri t 2.87 este plati", L_rez(3, 3, 6), 2.87, true, 44 + 14 + (3 + 1.435) * std::numbers::pi / 2},
        {"pri t 2.85 uz nie", L_rez(3, 3, 6), 2.85, false},
        {"pri t 3.13 este plati", L_rez(3, 3, 6), 3.13, true, 44 + 14 + (3 + 1.565) * std::numbers::pi / 2},
        {"pri t 3.15 uz nie", L_rez(3, 3, 6), 3.15, false},
        {"prazdny", {}, 3.0, false},
    };
    for (const Pripad& p : pripady) {
        const auto r = tekla::profil_rezu::profil_rezu(p.segs, p.t);
        ASSERT_EQ(r.has_value(), p.citatelny) << p.nazov;
        if (r) {
            EXPECT_NEAR(r->sirka, p.sirka, 1e-9) << p.nazov;
        }
    }
    const auto ostry = tekla::profil_rezu::profil_rezu(L_rez(3, 0, 0), 3.0);
    ASSERT_TRUE(ostry);
    EXPECT_EQ(ostry->dlzky, (std::vector<double>{48.5, 18.5}));
    EXPECT_EQ(ostry->ohyby[0].r_in, 0.0);
    EXPECT_TRUE(ostry->ohyby[0].ostry);
    EXPECT_EQ(ostry->ohyby[0].n_tet, 0);
    EXPECT_EQ(ostry->ohyby[0].vnutorna, 'A');
    EXPECT_EQ(ostry->obluky, (std::vector<double>{0.0}));
    EXPECT_EQ(ostry->poloha, (std::vector<double>{48.5}));

    const auto oblucik = tekla::profil_rezu::profil_rezu(L_rez(3, 0, 3), 3.0);
    ASSERT_TRUE(oblucik);
    EXPECT_TRUE(oblucik->ohyby[0].ostry);
    EXPECT_EQ(oblucik->obluky[0], 0.0);
}

TEST(ProfilRezu, NecistyRez) {
    // Lines drawn twice or backwards count once; a zero-length line is ignored.
    auto dvakrat = L_rez(3, 3, 6);
    dvakrat.push_back(dvakrat[0]);
    dvakrat.push_back({dvakrat[1].x2, dvakrat[1].y2, dvakrat[1].x1, dvakrat[1].y1});
    dvakrat.push_back({20, 0, 20, 0});
    const auto a = tekla::profil_rezu::profil_rezu(dvakrat, 3.0),
               b = tekla::profil_rezu::profil_rezu(L_rez(3, 3, 6), 3.0);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->sirka, b->sirka);
    EXPECT_EQ(a->dlzky, b->dlzky);

    // A stray line from inside a face gives that node three face edges.
    auto vetva = L_rez(3, 3, 6);
    vetva.push_back({20, 3, 20, 10});
    EXPECT_FALSE(tekla::profil_rezu::profil_rezu(vetva, 3.0));

    // One face bent twice where the other is bent once.
    std::vector<Usek> z{{50, 3, 3, 3}, {3, 3, 3, 20}, {50, 0, 0, 0}, {0, 0, 0, 10}, {0, 10, -2, 12},
                        {-2, 12, 0, 14}, {0, 14, 0, 20}, {50, 0, 50, 3}, {0, 20, 3, 20}};
    EXPECT_FALSE(tekla::profil_rezu::profil_rezu(z, 3.0));
}

TEST(ProfilRezu, DlheTetivyVelkehoPolomeru) {
    // A large-radius bend drawn with six chords longer than 3 t is still one
    // bend; with many short chords it is not marked.
    struct Pripad {
        int n;
        bool dlhe;
    };
    for (const Pripad& c : {Pripad{6, true}, Pripad{40, false}}) {
        const auto p = tekla::profil_rezu::profil_rezu(L_rez(1, 30, 31, c.n, c.n, 80, 80), 1.0);
        ASSERT_TRUE(p) << c.n;
        ASSERT_EQ(p->ohyby.size(), 1u) << c.n;
        EXPECT_NEAR(p->ohyby[0].uhol, 90.0, 1e-9) << c.n;
        EXPECT_NEAR(p->ohyby[0].r_in, 30.0, 1e-9) << c.n;
        EXPECT_EQ(p->ohyby[0].n_tet, c.n) << c.n;
        EXPECT_EQ(p->ohyby[0].dlhe_tetivy, c.dlhe) << c.n;
        EXPECT_NEAR(p->sirka, 2 * 49 + 30.5 * std::numbers::pi / 2, 1e-9) << c.n;
    }
}

namespace {

// A plate section along a mid-thickness polyline, both faces offset by t/2
// with mitred corners, and the two cross lines at the ends.
std::vector<Usek> rez_po_strednici(const std::vector<Bod>& M, double t) {
    auto strana = [&](double znam) {
        std::vector<Bod> P;
        for (std::size_t i = 0; i < M.size(); ++i) {
            const Bod a = M[i > 0 ? i - 1 : i], c = M[i + 1 < M.size() ? i + 1 : i];
            const double d1x = i > 0 ? M[i].x - a.x : c.x - M[i].x, d1y = i > 0 ? M[i].y - a.y : c.y - M[i].y;
            const double d2x = i + 1 < M.size() ? c.x - M[i].x : d1x, d2y = i + 1 < M.size() ? c.y - M[i].y : d1y;
            const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
            const double nx = -(d1y / l1 + d2y / l2), ny = d1x / l1 + d2x / l2;
            const double ln = std::hypot(nx, ny);
            const double cos_pol = (d1x * d2x + d1y * d2y) / (l1 * l2);
            const double k = znam * t / 2 / std::sqrt((1 + cos_pol) / 2);
            P.push_back({M[i].x + nx / ln * k, M[i].y + ny / ln * k});
        }
        return P;
    };
    const std::vector<Bod> A = strana(1), B = strana(-1);
    std::vector<Usek> s;
    for (const auto* P : {&A, &B})
        for (std::size_t i = 0; i + 1 < P->size(); ++i) s.push_back({(*P)[i].x, (*P)[i].y, (*P)[i + 1].x, (*P)[i + 1].y});
    s.push_back({A.front().x, A.front().y, B.front().x, B.front().y});
    s.push_back({A.back().x, A.back().y, B.back().x, B.back().y});
    return s;
}

}  // namespace

// Three equal kinks of 15° a plate bends sharply (legs 40, pieces of 20
// between the kinks, 2 thick): the true developed width is the mid-line's
// 40 + 20 + 20 + 40 = 120. Their small equal turns make them one bend of 45°
// of a large-radius arc drawn with chords, but the arc fitted through the
// three kinks spans only 2 × 15° = 30°: the legs keep their full length
// and the arc's 45° over the fitted radius adds to them, so the width comes
// out far above 120. The profile says so; a true arc drawn with chords does
// not.
TEST(ProfilRezu, KinksTakenForOneArcAreMarked) {
    std::vector<Bod> M{{0, 0}};
    const double smery[] = {0, 15, 30, 45}, dlzky[] = {40, 20, 20, 40};
    for (int i = 0; i < 4; ++i)
        M.push_back({M.back().x + dlzky[i] * std::cos(smery[i] * std::numbers::pi / 180), M.back().y + dlzky[i] * std::sin(smery[i] * std::numbers::pi / 180)});
    const auto p = tekla::profil_rezu::profil_rezu(rez_po_strednici(M, 2.0), 2.0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->ohyby.size(), 1u);
    EXPECT_NEAR(p->ohyby[0].uhol, 45.0, 1e-6);
    ASSERT_TRUE(p->ohyby[0].rozpatie);
    EXPECT_NEAR(*p->ohyby[0].rozpatie, 30.0, 0.5);
    EXPECT_GT(p->sirka, 120.0 + 10.0);

    // A large-radius arc drawn with six chords of 15°: its fitted arc spans
    // the whole turn, and nothing is marked.
    const auto oblk = tekla::profil_rezu::profil_rezu(L_rez(1, 30, 31, 6, 6, 80, 80), 1.0);
    ASSERT_TRUE(oblk);
    ASSERT_EQ(oblk->ohyby.size(), 1u);
    EXPECT_FALSE(oblk->ohyby[0].rozpatie);
}

// The line splitting through its grid against the plain walk over every
// end point: the same pieces, in the same order, for lines strewn densely
// and a section drawn among them; and the work bound.
TEST(ProfilRezu, GridSplittingAsEveryPointWalked) {
    std::mt19937 g(11);
    std::uniform_real_distribution<double> x(0, 20), y(0, 4), d(-1, 1);
    std::vector<Usek> segs = L_rez(3, 3, 6);
    for (int i = 0; i < 3000; ++i) {
        const double x0 = x(g), y0 = y(g);
        segs.push_back({x0, y0, x0 + d(g), y0 + d(g)});
    }
    segs.push_back({0, 2, 20, 2});  // a long line that many ends touch
    auto prosto = [](const std::vector<Usek>& s, double tol) {
        std::vector<Usek> out;
        for (const Usek& u : s) {
            const double dx = u.x2 - u.x1, dy = u.y2 - u.y1, L2 = dx * dx + dy * dy;
            if (!(L2 >= 1e-12)) continue;
            std::vector<double> taus;
            for (const Usek& v : s)
                for (const Bod p : {Bod{v.x1, v.y1}, Bod{v.x2, v.y2}}) {
                    const double tau = ((p.x - u.x1) * dx + (p.y - u.y1) * dy) / L2;
                    const double e = std::fabs((p.x - u.x1) * dy - (p.y - u.y1) * dx) / std::sqrt(L2);
                    if (tau > 1e-06 && tau < 0.999999 && e < tol) taus.push_back(std::round(tau * 1e9) / 1e9);
                }
            std::sort(taus.begin(), taus.end());
            taus.erase(std::unique(taus.begin(), taus.end()), taus.end());
            double px = u.x1, py = u.y1;
            taus.push_back(1.0);
            for (double t : taus) {
                const double qx = t == 1.0 ? u.x2 : u.x1 + t * dx, qy = t == 1.0 ? u.y2 : u.y1 + t * dy;
                if (std::hypot(qx - px, qy - py) > tol) out.push_back({px, py, qx, qy});
                px = qx, py = qy;
            }
        }
        return out;
    };
    const std::vector<Usek> a = _rozdel_t(segs, TOL_REZU), b = prosto(segs, TOL_REZU);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x1, b[i].x1, 1e-9) << i;
        EXPECT_NEAR(a[i].y1, b[i].y1, 1e-9) << i;
        EXPECT_NEAR(a[i].x2, b[i].x2, 1e-9) << i;
        EXPECT_NEAR(a[i].y2, b[i].y2, 1e-9) << i;
    }
    // The work is counted, and a reading past the bound gives up at once.
    long long praca = PRACA_REZU;
    EXPECT_TRUE(_rozdel_t(segs, TOL_REZU, &praca).empty());
    bool zlozity = false;
    std::vector<Usek> vela(MAX_CIAR_REZU + 1, Usek{0, 0, 1, 0});
    EXPECT_FALSE(tekla::profil_rezu::profil_rezu(vela, 1.0, TOL_REZU, &zlozity));
    EXPECT_TRUE(zlozity);
    zlozity = false;
    EXPECT_TRUE(tekla::profil_rezu::profil_rezu(L_rez(3, 3, 6), 3.0, TOL_REZU, &zlozity));
    EXPECT_FALSE(zlozity);
}

// A sharp L whose upright faces are not parallel: the outer upright leg leans
// by phi, the inner one runs from the inner corner to 3 beside the outer
// leg's end, so both cross lines are 3 long but the faces' turns differ by
// about 3·phi/17. Turns that differ by more than 2° are no bent-plate section.
TEST(ProfilRezu, RozdielOtoceniaPlosh) {
    auto rez = [](double phi_deg) {
        const double f = phi_deg * std::numbers::pi / 180.0;
        const Bod von{-20 * std::sin(f), 20 * std::cos(f)};
        const Bod vnu{von.x + 3 * std::cos(f), von.y + 3 * std::sin(f)};
        return std::vector<Usek>{{50, 3, 3, 3}, {3, 3, vnu.x, vnu.y}, {50, 0, 0, 0}, {0, 0, von.x, von.y},
                                 {50, 0, 50, 3}, {von.x, von.y, vnu.x, vnu.y}};
    };
    auto rozdiel = [](double phi_deg) {
        // turn of the outer face (90 − phi) against the inner one
        const double f = phi_deg * std::numbers::pi / 180.0;
        const double dx = -20 * std::sin(f) + 3 * std::cos(f) - 3, dy = 20 * std::cos(f) + 3 * std::sin(f) - 3;
        const double vnu = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        return std::fabs(vnu - (90.0 + phi_deg));
    };
    ASSERT_LT(rozdiel(8.5), 2.0);
    ASSERT_GT(rozdiel(17.0), 2.0);
    EXPECT_TRUE(tekla::profil_rezu::profil_rezu(rez(8.5), 3.0));
    EXPECT_FALSE(tekla::profil_rezu::profil_rezu(rez(17.0), 3.0));
}

}  // namespace profil_rezu_test
