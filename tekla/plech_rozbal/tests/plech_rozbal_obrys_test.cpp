// The unfolder's middle: bend boundaries and the unfolded view's lines, the
// outline of plane-cut ends with its bevels through the thickness, the
// outline as drawn, the arcs and the hole groups of the face view.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "base/py/pynum.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/obrys.hpp"
#include "tekla/plech_rozbal/obrys_detail.hpp"
#include "tekla/plech_rozbal/stav.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"

namespace plech_rozbal_obrys_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::plech_varianty;
using namespace tekla::plech_konce;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A run's working state by hand: the part record, no views, one whole leg
// 10..60 (ends at developed 20 and 70 mm) in a face view 0..70, unfolded
// width 95 mm, thickness t at scale sS.
struct Priklad {
    Vysledok r{QStringLiteral("1"), 1, QStringLiteral("PL5*95"), 100.0};
    Pohlady vs;
    RozbalStav st{r, vs, std::nullopt};
    explicit Priklad(double t = 5.0, double sS = 1.0) {
        r.b = t;
        st.t = t;
        st.sS = sS;
        st.W = st.W_ = 95.0;
        st.FY0 = 0.0;
        st.FY1 = 70.0;
        st.cele = {{10, 60, 10, 60, 20, 70, 0}};
        st.cele_x = st.cele;
        st.rastie = true;
    }
};

const RozbalStav& priklad() {
    static const Priklad p;
    return p.st;
}

// The run's own mappings and bevel angle over that state.
std::pair<double, bool> dev_y_priklad(double y) { return dev_y(priklad(), y); }
double y_syn_priklad(double y) { return y_syn(priklad(), y); }
double y_r_priklad(double y, const CeleRameno& c) { return y_r(priklad(), y, c.ya, c.yb, c.da, c.db); }
UholOdsFn uhol_pre(double t, double sS) {
    auto p = std::make_shared<Priklad>(t, sS);
    return [p](double o) { return uhol_ods(p->st, o); };
}

std::vector<BodObrysuKonca> body(std::initializer_list<std::array<double, 2>> xy, Koniec k = Koniec::L,
                                 double o = 0.0) {
    std::vector<BodObrysuKonca> out;
    for (const auto& p : xy) out.push_back({p[0], p[1], k, o});
    return out;
}

}  // namespace

// --- bend boundaries ---

TEST(PlechRozbalObrys, HraniceOhybuLenVnutriSirky) {
    // Leg ends at developed 0 and W (within 1e-6) are free edges; 0.5 mm
    // inside the width is a bend boundary.
    const double W = 95.0;
    struct Pripad {
        double d;
        bool hranica;
    } pripady[] = {{0.0, false}, {1e-06, false}, {2e-06, true}, {0.5, true},
                   {W - 0.5, true}, {W - 2e-06, true}, {W - 1e-06, false}, {W, false}};
    for (const auto& p : pripady) {
        const std::vector<CeleRameno> cele{{10, 60, 10, 60, p.d, 50.0, 0.0}};
        const auto h = _hranice_ohybu(cele, W);
        EXPECT_EQ(std::find(h.begin(), h.end(), 10.0) != h.end(), p.hranica) << p.d;
        // the other end at 50 mm always is one
        EXPECT_NE(std::find(h.begin(), h.end(), 60.0), h.end());
    }
    // Heights are kept to three decimals, once each.
    const std::vector<CeleRameno> dve{{10, 40.0004, 10, 40.0004, 20, 50, 0}, {39.9996, 70, 39.9996, 70, 50, 80, 5}};
    EXPECT_EQ(_hranice_ohybu(dve, 95.0), (std::vector<double>{10.0, 40.0, 70.0}));
}

// --- the straight lines of the unfolded view ---

TEST(PlechRozbalObrys, CiaryRozvinuPodlaVysky) {
    const std::vector<double> hranice{10.0, 60.0};
    struct Pripad {
        const char* co;
        Ciara c;
        bool ostava;
    } pripady[] = {
        {"bend boundary rounded to it", {0, 10.0004, 50, 10.0004, ""}, false},
        {"next to the boundary, on the leg", {0, 10.0006, 50, 10.0006, ""}, true},
        {"edge-on surface line", {0, 5, 50, 5, ""}, false},
        {"lower edge of the view", {0, 0, 50, 0, ""}, true},
        {"0.0005 above the lower edge", {0, 0.0005, 50, 0.0005, ""}, true},
        {"0.002 above the lower edge", {0, 0.002, 50, 0.002, ""}, false},
        {"upper edge of the view", {0, 70, 50, 70, "DASHED"}, true},
        {"0.01 below the leg", {0, 9.99, 50, 9.99, ""}, true},
        {"0.03 below the leg", {0, 9.97, 50, 9.97, ""}, false},
        {"vertical end in the band", {0, 0, 0, 10, ""}, true},
        {"inclined on the leg", {0, 20, 30, 50, ""}, true},
        {"hidden inclined in the band", {0, 62, 30, 68, "DASHED"}, true},
        {"axis inclined in the band", {0, 62, 30, 68, "DASHDOT3"}, true},
        {"nearly vertical 0.0005 into the band", {0, 50, 0.0005, 65, ""}, true},
    };
    for (const auto& p : pripady) {
        const auto out = _ciary_rozvinu({p.c}, hranice, dev_y_priklad, y_syn_priklad, 0.0, 70.0);
        ASSERT_TRUE(out) << p.co;
        ASSERT_EQ(out->size(), p.ostava ? 1u : 0u) << p.co;
        if (p.ostava) {
            const Ciara& c = out->front();
            EXPECT_EQ(c.x1, p.c.x1);
            EXPECT_EQ(c.x2, p.c.x2);
            EXPECT_EQ(c.lt, p.c.lt);
            EXPECT_DOUBLE_EQ(c.y1, y_syn_priklad(p.c.y1)) << p.co;
            EXPECT_DOUBLE_EQ(c.y2, y_syn_priklad(p.c.y2)) << p.co;
        }
    }
    // A solid edge from the leg into the band that leans 0.002 cannot be
    // unfolded by moving heights; nothing is kept, whatever came before.
    for (const QString& lt : {QString(), QStringLiteral("CONTINUOUS"), QStringLiteral("BYLAYER")}) {
        const std::vector<Ciara> zdroj{{0, 0, 50, 0, ""}, {0, 50, 0.002, 65, lt}, {0, 70, 50, 70, ""}};
        EXPECT_FALSE(_ciary_rozvinu(zdroj, hranice, dev_y_priklad, y_syn_priklad, 0.0, 70.0)) << lt.toStdString();
    }
}

TEST(PlechRozbalObrys, PrekryteRamenaDavajuObdlznikPlnychCiar) {
    TPohlad F;
    F.segs = {{5, 5, 6, 7, "DASHED"}, {1, 1, 9, 1, ""}};
    const auto r = _zdroj_ciar(F, true, 0, 100, 0, 40);
    const std::vector<Ciara> ocak{{0, 0, 100, 0, "Continuous"},
                                  {100, 0, 100, 40, "Continuous"},
                                  {100, 40, 0, 40, "Continuous"},
                                  {0, 40, 0, 0, "Continuous"}};
    EXPECT_EQ(r, ocak);
    EXPECT_EQ(_zdroj_ciar(F, false, 0, 100, 0, 40), F.segs);
}

// --- plane-cut ends: outline, orientation, merging, bevels ---

TEST(PlechRozbalObrys, ObrysKoncaRoztiahnutyNaSirku) {
    // Developed coordinates 0..40 drawn units stretched onto W_ = 95 mm at
    // scale 2 (47.5 drawn units), from FY0 = 3 up or down.
    const std::vector<BodRozvinu> sikmy{{0, 10}, {40, 10}, {40, 90}, {20, 95}, {0, 90}};
    const std::vector<Odsadenie> ods{
        {Koniec::L, 0.5}, {Koniec::L, 0.25}, {Koniec::R, -0.5}, {Koniec::R, NaN}, {Koniec::R, 0.0}};
    const double dmax = _najvacsia_rozvinuta(sikmy);
    EXPECT_EQ(dmax, 40.0);
    const auto hore = _bod_obrysu(sikmy, ods, dmax, 3.0, 95.0, 2.0, true);
    const auto dole = _bod_obrysu(sikmy, ods, dmax, 3.0, 95.0, 2.0, false);
    ASSERT_EQ(hore.size(), 5u);
    const double y_hore[] = {3.0, 50.5, 50.5, 26.75, 3.0};
    const double y_dole[] = {50.5, 3.0, 3.0, 26.75, 50.5};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(hore[i].x, sikmy[i].x);
        EXPECT_DOUBLE_EQ(hore[i].y, y_hore[i]) << i;
        EXPECT_DOUBLE_EQ(dole[i].y, y_dole[i]) << i;
        EXPECT_EQ(hore[i].koniec, ods[i].koniec);
        EXPECT_TRUE(hore[i].o == ods[i].o || (std::isnan(hore[i].o) && std::isnan(ods[i].o)));
    }
    // An offset list that does not run point for point is a programming
    // error, not a drawing problem.
    EXPECT_THROW(_bod_obrysu(sikmy, {ods.begin(), ods.begin() + 3}, dmax, 0, 95, 2, true), std::out_of_range);
}

TEST(PlechRozbalObrys, HranyObrysuVPoradiAkoPrisli) {
    // Clockwise as given; the lines keep that order and direction, an edge
    // of zero length is left out.
    const auto b = body({{0, 0}, {0, 10}, {0, 10}, {20, 10}, {20, 0}});
    const std::vector<Ciara> ocak{{0, 0, 0, 10, "Continuous"},
                                  {0, 10, 20, 10, "Continuous"},
                                  {20, 10, 20, 0, "Continuous"},
                                  {20, 0, 0, 0, "Continuous"}};
    EXPECT_EQ(_hrany_obrysu(b), ocak);
}

TEST(PlechRozbalObrys, PlochaObrysuUrcujeSmer) {
    EXPECT_EQ(_plocha_obrysu(body({{0, 0}, {1, 0}, {1, 1}, {0, 1}})), 2.0);
    EXPECT_EQ(_plocha_obrysu(body({{0, 0}, {0, 1}, {1, 1}, {1, 0}})), -2.0);
    EXPECT_EQ(_plocha_obrysu(body({{0, 0}, {1, 0}, {2, 0}})), 0.0);

    // Kept counter-clockwise, reversed otherwise (area 0 too); the point
    // keeps its end and offset when it moves.
    struct Pripad {
        std::vector<BodObrysuKonca> b;
        double prvy_x_po;
    } pripady[] = {
        {{{0, 0, Koniec::L, 0.1}, {1, 0, Koniec::R, 0.2}, {1, 1, Koniec::R, 0.3}, {0, 1, Koniec::L, 0.4}}, 0.0},
        {{{0, 0, Koniec::L, 0.1}, {0, 1, Koniec::L, 0.4}, {1, 1, Koniec::R, 0.3}, {1, 0, Koniec::R, 0.2}}, 1.0},
    };
    for (const auto& p : pripady) {
        const auto u = _ukosy_konca(p.b, 1.0, 1.0, uhol_pre(1.0, 1.0));
        ASSERT_EQ(u.bod.size(), 4u);
        EXPECT_GT(_plocha_obrysu(u.bod), 0.0);
        EXPECT_EQ(u.bod[0].x, p.prvy_x_po);
        for (const auto& q : u.bod) {
            const auto zdroj = std::find_if(p.b.begin(), p.b.end(),
                                            [&](const BodObrysuKonca& z) { return z.x == q.x && z.y == q.y; });
            ASSERT_NE(zdroj, p.b.end());
            EXPECT_EQ(zdroj->koniec, q.koniec);
            EXPECT_EQ(zdroj->o, q.o);
        }
    }
}

TEST(PlechRozbalObrys, ZlucenieOdsadeni) {
    struct Pripad {
        double o1, o2, ocak;
    } pripady[] = {
        {0.0005, -0.3, -0.3}, {0.002, -0.3, NaN}, {-0.3, 0.001, -0.3}, {0.2, 0.3, 0.3},
        {0.3, 0.2, 0.3},      {-0.2, 0.2, NaN},   {0.2, -0.2, NaN},    {0.25, 0.25, 0.25},
        {NaN, 0.0, NaN},      {0.0, NaN, NaN},    {0.0, 0.0, 0.0},
    };
    for (const auto& p : pripady) {
        const double z = _zluc_odsadenia(p.o1, p.o2);
        if (std::isnan(p.ocak))
            EXPECT_TRUE(std::isnan(z)) << p.o1 << " " << p.o2;
        else
            EXPECT_EQ(z, p.ocak) << p.o1 << " " << p.o2;
    }
    // On a tie of magnitudes the first offset is kept: -0.2 after 0.2 is a
    // crossing, but 0.0 next to -0.0 keeps the first one's sign.
    EXPECT_FALSE(std::signbit(_zluc_odsadenia(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(_zluc_odsadenia(-0.0, 0.0)));
}

TEST(PlechRozbalObrys, ZlucenieTakmerPriamychBodov) {
    // A 100 × 50 rectangle with an extra point on its bottom edge, off the
    // line by 0.09 or 0.11 mm (scale 2: 0.045 or 0.055 drawn units).
    struct Pripad {
        double odklon_mm;
        std::size_t bodov;
    } pripady[] = {{0.09, 4}, {0.11, 5}};
    for (const auto& p : pripady) {
        auto b = body({{0, 0}, {50, p.odklon_mm / 2.0}, {100, 0}, {100, 50}, {0, 50}});
        std::vector<double> uk{0.1, 0.2, 0.3, 0.4, 0.5};
        _zluc_kolinearne(b, uk, 2.0);
        EXPECT_EQ(b.size(), p.bodov) << p.odklon_mm;
        EXPECT_EQ(uk.size(), b.size());
        if (p.bodov == 4) {
            // the two edges that met at the dropped point became one, with the
            // larger offset, in the first one's place
            EXPECT_EQ(uk, (std::vector<double>{0.2, 0.3, 0.4, 0.5}));
            EXPECT_EQ(b[1].x, 100.0);
        }
    }
    // Dropping point 0 merges the closing edge with the first one.
    {
        auto b = body({{50, 0.01}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
        std::vector<double> uk{0.7, 0.2, 0.3, 0.4, -0.0005};
        _zluc_kolinearne(b, uk, 1.0);
        ASSERT_EQ(b.size(), 4u);
        EXPECT_EQ(b[0].x, 100.0);
        EXPECT_EQ(uk, (std::vector<double>{0.2, 0.3, 0.4, 0.7}));
    }
    // A thin quadrilateral where every point is near the line through its
    // neighbours loses one point only: three are left.
    {
        auto b = body({{0, 0}, {100, 0}, {100, 0.05}, {0, 0.05}});
        std::vector<double> uk(4, 0.0);
        _zluc_kolinearne(b, uk, 1.0);
        EXPECT_EQ(b.size(), 3u);
        EXPECT_EQ(uk.size(), 3u);
    }
    // Passes go on while they merge: three collinear extras all go.
    {
        auto b = body({{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}, {100, 50}, {0, 50}});
        std::vector<double> uk{0.1, 0.2, 0.3, 0.4, 0.0, 0.0, 0.0};
        _zluc_kolinearne(b, uk, 1.0);
        EXPECT_EQ(b.size(), 4u);
        EXPECT_EQ(uk, (std::vector<double>{0.4, 0.0, 0.0, 0.0}));
    }
}

TEST(PlechRozbalObrys, UhlyHranPodlaOdsadenia) {
    // Thickness 5 mm at scale 1. A vertical edge takes the whole offset; an
    // edge at 45° only its square part (|dy| / length).
    const double t = 5.0, sS = 1.0;
    const double o_004 = std::tan(base::py::radians(0.04)) * 5.0, o_006 = std::tan(base::py::radians(0.06)) * 5.0;
    struct Pripad {
        const char* co;
        std::array<double, 2> a, c;
        double o, ocak;
    } pripady[] = {
        {"vertical", {0, 0}, {0, 50}, 4.5, 41.98721249581666},
        {"vertical, negative", {0, 0}, {0, 50}, -4.5, -41.98721249581666},
        {"45 degrees", {0, 0}, {10, 10}, 5.0 * std::sqrt(2.0), 45.0},
        {"across the plate: no bevel", {0, 0}, {50, 0}, 4.5, 0.0},
        {"below 0.05 degrees", {0, 0}, {0, 50}, o_004, 0.0},
        {"0.06 degrees", {0, 0}, {0, 50}, o_006, 0.06},
        {"degenerate edge", {0, 0}, {0, 5e-10}, 4.5, 0.0},
        {"NaN offset", {0, 0}, {0, 50}, NaN, NaN},
    };
    for (const auto& p : pripady) {
        const std::vector<BodObrysuKonca> b{{p.a[0], p.a[1], Koniec::L, 0.0}, {p.c[0], p.c[1], Koniec::L, 0.0}};
        const auto u = _uhly_hran(b, {p.o, 0.0}, t, sS);
        ASSERT_EQ(u.size(), 2u);
        if (std::isnan(p.ocak))
            EXPECT_TRUE(std::isnan(u[0])) << p.co;
        else
            EXPECT_NEAR(u[0], p.ocak, 1e-9) << p.co;
    }
    EXPECT_TRUE(_neurcity_ukos({0.0, NaN, 3.0}));
    EXPECT_FALSE(_neurcity_ukos({0.0, -3.0}));
}

TEST(PlechRozbalObrys, SkrutNajhorsejHrany) {
    const auto uhol = uhol_pre(5.0, 1.0);
    // Edges between the two ends, and edges with a NaN offset, do not count.
    const std::vector<BodObrysuKonca> b{{0, 0, Koniec::L, 0.0},   {0, 10, Koniec::L, 1.0}, {0, 20, Koniec::L, NaN},
                                        {50, 20, Koniec::R, 4.5}, {50, 10, Koniec::R, 1.0}, {50, 0, Koniec::R, 0.0}};
    const auto s = _skrut_obrysu(b, uhol);
    EXPECT_NEAR(s[0], uhol(4.5) - uhol(1.0), 1e-12);
    EXPECT_EQ(s[1], 4.5);
    EXPECT_EQ(s[2], 1.0);
    // Equal changes: the larger start offset wins.
    const std::vector<BodObrysuKonca> c{{0, 0, Koniec::L, 1.0}, {0, 10, Koniec::L, -1.0}, {0, 20, Koniec::L, 1.0}};
    EXPECT_EQ(_skrut_obrysu(c, uhol), (std::array<double, 3>{0.0, 1.0, 1.0}));
    // No edge qualifies: zeros.
    EXPECT_EQ(_skrut_obrysu(body({{0, 0}, {1, 1}}, Koniec::L, NaN), uhol), (std::array<double, 3>{0, 0, 0}));
}

TEST(PlechRozbalObrys, SpravyUkosu) {
    const auto uhol = uhol_pre(5.0, 1.0);
    const double o1 = 1.0, o2 = 4.5;  // 11.3° and 41.987°
    struct Pripad {
        std::vector<double> uhly;
        double skrut;
        const char* info;
        bool varovanie;
    } pripady[] = {
        {{0.0, 0.0, 0.0}, 30.0, nullptr, false},
        {{0.0, 7.5, -3.0}, 0.4, "7.50", false},
        {{0.0, 7.5, -3.0}, 0.5, "7.50", false},
        {{0.0, 7.5, -3.0}, 0.51, "7.50", true},
        {{0.0, 2.0, -12.345}, 0.6, "12.35", true},
    };
    for (const auto& p : pripady) {
        const auto s = _spravy_ukosu(p.uhly, {p.skrut, o2, o1}, uhol);
        if (!p.info) {
            EXPECT_FALSE(s.info);
        } else {
            ASSERT_TRUE(s.info);
            EXPECT_EQ(*s.info, QStringLiteral("ohýbaný plech: úkos rezu cez hrúbku na koncoch (rovina rezu šikmo k "
                                              "ramenu) → AK 4./5. stĺpec, najväčší ") +
                                   QString::fromLatin1(p.info) + QStringLiteral("°"));
        }
        EXPECT_EQ(s.varovanie.has_value(), p.varovanie) << p.skrut;
        if (s.varovanie) {
            EXPECT_EQ(*s.varovanie, QStringLiteral("ohýbaný plech: úkos rezu cez oblúk ohybu len približne — plocha "
                                                   "rezu je na fazete v rozvinutí skrútená (na jednej hrane 11.3° … "
                                                   "42.0°), v NC1 jeden uhol na hranu — skosenie na oblúku ohybu "
                                                   "podľa výkresu"));
        }
    }
}

TEST(PlechRozbalObrys, UkosyKoncaZoZmiesanychOdsadeni) {
    // A plate 100 long, ends cut at 4.5 / 4.5 (L) and 0.002 / -0.3 (R) in
    // the given clockwise order; thickness 5 at scale 1.
    const std::vector<BodObrysuKonca> b{{0, 0, Koniec::L, 4.5},
                                        {0, 50, Koniec::L, 4.5},
                                        {100, 50, Koniec::R, 0.0005},
                                        {100, 0, Koniec::R, -0.3}};
    const auto u = _ukosy_konca(b, 5.0, 1.0, uhol_pre(5.0, 1.0));
    // counter-clockwise now: (100, 0) comes after (0, 0)
    ASSERT_EQ(u.bod.size(), 4u);
    EXPECT_EQ(u.bod[0].x, 100.0);
    EXPECT_EQ(u.bod[0].y, 0.0);
    ASSERT_EQ(u.uhly.size(), 4u);
    // edges: R (100,0)->(100,50) keeps 0.0005: below 0.05° -> 0; R->L top 0;
    // L (0,50)->(0,0) 41.987°; L->R bottom 0
    EXPECT_EQ(u.uhly[0], 0.0);
    EXPECT_EQ(u.uhly[1], 0.0);
    EXPECT_NEAR(u.uhly[2], 41.98721249581666, 1e-9);
    EXPECT_EQ(u.uhly[3], 0.0);
    EXPECT_FALSE(_neurcity_ukos(u.uhly));

    // 0.002 against -0.3 on the same end crosses the surfaces.
    auto c = b;
    c[2].o = 0.002;
    EXPECT_TRUE(_neurcity_ukos(_ukosy_konca(c, 5.0, 1.0, uhol_pre(5.0, 1.0)).uhly));
}

TEST(PlechRozbalObrys, ObrysKresbyAOblukyRozvinu) {
    const auto b = body({{0, 0}, {10, 0}, {10, 5}});
    const auto o = _obrys_kresba(b, {0.0, -2.5, 12.0});
    const std::vector<std::vector<double>> ocak{{0, 0, 0, 0.0}, {10, 0, 0, -2.5}, {10, 5, 0, 12.0}};
    EXPECT_EQ(o, ocak);

    // Only the centre height moves. An arc whose circle reaches into a band
    // that is stretched cannot keep its shape there.
    const std::vector<Obluk> arcs{{5, 55, 5, 10, 200}, {7, 35, 2, -90, 90}};
    const auto w = _obluky_rozvinu(arcs, false, dev_y_priklad, y_syn_priklad);
    const std::vector<Obluk> w_ocak{{5, 65, 5, 10, 200}, {7, 45, 2, -90, 90}};
    EXPECT_EQ(w, w_ocak);
    struct Pripad {
        Obluk a;
        bool ide;
    } pripady[] = {{{5, 55, 5.02, 0, 90}, true},  {{5, 55, 5.03, 0, 90}, false}, {{5, 15, 5.02, 0, 90}, true},
                   {{5, 15, 5.03, 0, 90}, false}, {{5, 65, 3, 10, 200}, false}};
    for (const auto& p : pripady) {
        EXPECT_EQ(_obluky_rozvinu({p.a}, false, dev_y_priklad, y_syn_priklad).has_value(), p.ide) << p.a.r;
        // plane-cut ends drop every arc of the face view
        const auto s = _obluky_rozvinu({p.a}, true, dev_y_priklad, y_syn_priklad);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->empty());
    }
}

// --- hole groups ---

TEST(PlechRozbalObrys, PravidlaKrizovAOsi) {
    // Distances are taken from 0 so that 0.05 is exactly 0.05.
    const std::vector<Kruh> kruhy{{0, 0, 4, ""}};
    struct KrizKruh {
        double dx;
        bool na_kruhu;
    } kk[] = {{0.0, true}, {0.049, true}, {0.05, false}, {-0.05, false}, {0.2, false}};
    for (const auto& p : kk) EXPECT_EQ(_kriz_na_kruhu({p.dx, 0, 3}, kruhy), p.na_kruhu) << p.dx;
    EXPECT_EQ(_kriz_na_kruhu({0.03, 0.04, 3}, kruhy), false);  // 0.05 away on a slant
    EXPECT_FALSE(_kriz_na_kruhu({0, 0, 3}, {}));

    // Axes at 10.00 and 10.04: the first within 0.05 gives the radius.
    const std::vector<DieraVPase> d_s{{10.00, 4.0}, {10.04, 6.0}};
    struct Os {
        double cy;
        bool na_osi;
        std::optional<double> polomer;
    } osi[] = {{10.03, true, 4.0}, {10.06, true, 6.0}, {10.08, true, 6.0}, {10.0901, false, {}}, {9.9, false, {}}};
    for (const auto& p : osi) {
        EXPECT_EQ(_na_osi(p.cy, d_s), p.na_osi) << p.cy;
        EXPECT_EQ(_polomer_z_rezu(d_s, p.cy), p.polomer) << p.cy;
    }
    EXPECT_FALSE(_na_osi(10.0, {}));
    EXPECT_TRUE(_krize_na_osiach({{0, 0.05, 1}, {0, -0.05, 1}}, {{0.0, 4.0}}));
    EXPECT_FALSE(_krize_na_osiach({{0, 0.05, 1}, {0, 0.051, 1}}, {{0.0, 4.0}}));
    EXPECT_FALSE(_krize_na_osiach({{0, 0.0, 1}}, {}));
    EXPECT_TRUE(_krize_na_osiach({}, {}));
}

namespace {

// The four arms of a hidden-hole cross around (cx, cy), from 1 to 3 out.
void kriz(Bolt& b, double cx, double cy) {
    b.ciary.push_back({cx, cy - 3, cx, cy - 1});
    b.ciary.push_back({cx, cy + 1, cx, cy + 3});
    b.ciary.push_back({cx - 3, cy, cx - 1, cy});
    b.ciary.push_back({cx + 1, cy, cx + 3, cy});
}

// Two whole legs: the near one (index 0) and the far one (index 1) whose
// developed coordinates run the other way; y_r maps along the leg given.
const std::vector<CeleRameno> CELE_X{{10, 60, 10, 60, 20, 70, 0}, {10, 60, 60, 10, 100, 150, 40}};

struct Roztriedene {
    SkupinyRozvinu s;
    std::vector<std::size_t> parovane;  // groups the section was asked about
};

Roztriedene rozvin(const TPohlad& F, bool prekryv, std::optional<RamenoSkupiny> ram) {
    Roztriedene v;
    v.s = _skupiny_rozvinu(F, CELE_X, prekryv, dev_y_priklad, y_syn_priklad, y_r_priklad, [&](std::size_t i) {
        v.parovane.push_back(i);
        return ram;
    });
    return v;
}

}  // namespace

TEST(PlechRozbalObrys, SkupinyBezPrekryvu) {
    TPohlad F;
    EXPECT_TRUE(rozvin(F, false, {}).s.bolty.empty());
    EXPECT_TRUE(rozvin(F, true, {}).s.z_hrany.empty());

    Bolt na_ramene;  // circles and a slot on the whole leg
    na_ramene.id = 7;
    na_ramene.kruhy = {{5, 20, 4, "DASHED"}, {15, 30, 4, ""}};
    na_ramene.ciary = {{1, 40, 9, 40}};
    na_ramene.oblukyg = {{3, 50, 2}, {7, 50, 2}};
    na_ramene.obluky = 2;
    Bolt do_pasu;  // its line reaches into the band above the leg
    do_pasu.id = 8;
    do_pasu.kruhy = {{5, 50, 4, ""}};
    do_pasu.ciary = {{5, 55, 5, 65}};
    Bolt prazdna;  // no heights at all: mapped, never set aside
    prazdna.id = 9;
    F.bolty = {na_ramene, do_pasu, prazdna};

    Bolt na_ramene_w;  // mapped through the view's heights, no id
    na_ramene_w.kruhy = {{5, 30, 4, "DASHED"}, {15, 40, 4, ""}};
    na_ramene_w.ciary = {{1, 50, 9, 50}};
    na_ramene_w.oblukyg = {{3, 60, 2}, {7, 60, 2}};
    na_ramene_w.obluky = 2;
    {
        const auto v = rozvin(F, false, RamenoSkupiny{1, {}});
        EXPECT_TRUE(v.parovane.empty());  // no overlap: the section is never asked
        EXPECT_FALSE(v.s.chyba);
        EXPECT_EQ(v.s.z_hrany, (std::vector<std::size_t>{1}));
        EXPECT_EQ(v.s.bolty, (std::vector<Bolt>{na_ramene_w, Bolt{}}));
    }
    // With overlapping legs only the group within the whole legs' heights
    // goes through the section (and is mapped along the leg it names); the
    // other two are sorted as before.
    {
        const auto v = rozvin(F, true, RamenoSkupiny{1, {}});
        EXPECT_EQ(v.parovane, (std::vector<std::size_t>{0}));
        EXPECT_EQ(v.s.z_hrany, (std::vector<std::size_t>{1}));
        ASSERT_EQ(v.s.bolty.size(), 2u);
        EXPECT_EQ(v.s.bolty[0].kruhy, (std::vector<Kruh>{{5, 140, 4, "DASHED"}, {15, 130, 4, ""}}));
        EXPECT_EQ(v.s.bolty[1], Bolt{});
    }
}

TEST(PlechRozbalObrys, SkupinyPrekrytychRamienCezRez) {
    // Heights all within the whole legs where they overlap: the section
    // names the leg (here the far one, index 1), and the group is mapped
    // along it, whatever the near leg would give.
    Bolt kruhy;
    kruhy.id = 3;
    kruhy.kruhy = {{5, 20, 4, ""}, {15, 30, 4, "DASHED"}};
    kruhy.ciary = {{5, 15, 5, 25}};
    Bolt krize_a_kruh;  // two crosses and a circle
    krize_a_kruh.kruhy = {{30, 40, 5, "DASHED"}};
    kriz(krize_a_kruh, 50, 20);
    kriz(krize_a_kruh, 70, 35);
    kriz(krize_a_kruh, 30, 40);  // the circle's own mark, no hole of its own
    Bolt oval;  // a slot without circles
    oval.oblukyg = {{3, 50, 2}, {7, 50, 2}};
    oval.obluky = 2;
    Bolt oval_s_kruhom = oval;  // arcs: no crosses are sought
    oval_s_kruhom.kruhy = {{20, 30, 2, ""}};
    kriz(oval_s_kruhom, 40, 30);

    const std::vector<DieraVPase> tri_osi{{20.0, 6.0}, {35.03, 7.0}, {40.0, 5.0}};
    struct Pripad {
        const char* co;
        Bolt bb;
        std::optional<RamenoSkupiny> ram;
        std::optional<Bolt> ocak;  // none: the check
    } pripady[] = {
        {"circles only, no count check", kruhy, RamenoSkupiny{1, {}},
         Bolt{{}, {{5, 140, 4, ""}, {15, 130, 4, "DASHED"}}, {{5, 145, 5, 135}}, {}, 0}},
        {"no leg for it", kruhy, std::nullopt, std::nullopt},
        {"crosses on the section's axes", krize_a_kruh, RamenoSkupiny{0, tri_osi},
         Bolt{{}, {{30, 50, 5, "DASHED"}, {50, 30, 6.0, "Continuous"}, {70, 45, 7.0, "Continuous"}}, {}, {}, 0}},
        {"one axis too few", krize_a_kruh, RamenoSkupiny{0, std::vector<DieraVPase>{{20.0, 6.0}, {35.0, 7.0}}},
         std::nullopt},
        {"a cross off every axis", krize_a_kruh,
         RamenoSkupiny{0, std::vector<DieraVPase>{{20.0, 6.0}, {35.1, 7.0}, {40.0, 5.0}}}, std::nullopt},
        {"crosses, section without axes", krize_a_kruh, RamenoSkupiny{0, {}}, std::nullopt},
        {"a slot without circles", oval, RamenoSkupiny{0, {}}, std::nullopt},
        {"slot and circle: the cross is no hole", oval_s_kruhom, RamenoSkupiny{0, {}},
         Bolt{{}, {{20, 40, 2, ""}}, {{40, 37, 40, 39}, {40, 41, 40, 43}, {37, 40, 39, 40}, {41, 40, 43, 40}},
              {{3, 60, 2}, {7, 60, 2}}, 2}},
    };
    for (const auto& p : pripady) {
        TPohlad F;
        F.bolty = {Bolt{}, p.bb};  // an empty group before it is mapped, not paired
        const auto v = rozvin(F, true, p.ram);
        EXPECT_EQ(v.parovane, (std::vector<std::size_t>{1})) << p.co;
        EXPECT_EQ(v.s.chyba, !p.ocak) << p.co;
        if (!p.ocak) continue;
        ASSERT_EQ(v.s.bolty.size(), 2u) << p.co;
        EXPECT_EQ(v.s.bolty[1], *p.ocak) << p.co;
    }
}

// --- the two phases over a hand-made run ---

namespace {

// The messages of a record, to show a phase left them alone or added one.
struct Spravy {
    QStringList kontrola, info, varovania;
    explicit Spravy(const Vysledok& r) : kontrola(r.kontrola), info(r.info), varovania(r.varovania) {}
    friend bool operator==(const Spravy&, const Spravy&) = default;
};

// An L plate seen from its whole leg 10..60: the edge-on leg above it drawn
// as a band 60..70 with its inner surface at 65, straight ends at x 0 and
// 100, a hidden hole edge in the band.
void L_pohlad(Priklad& p) {
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("2");
    F->segs = {{0, 0, 100, 0, ""},         {100, 0, 100, 70, ""}, {100, 70, 0, 70, ""},
               {0, 70, 0, 0, ""},          {0, 10, 100, 10, ""},  {0, 60, 100, 60, ""},
               {0, 65, 100, 65, ""},       {40, 60, 42, 70, "DASHED"}};
    F->arcs = {{50, 35, 5, 0, 180}};
    p.st.F = F;
    p.st.S = std::make_shared<TPohlad>();
    p.st.Fx0 = 0;
    p.st.Fx1 = 100;
    p.st.plF = F->segs;
}

// Plane-cut ends over the whole width: L at x 0 with offsets `o_L` at its
// three points, R at x 100 with `o_R` at its two, in the order the end-plane
// solver gives them (L up, then R down: clockwise).
void rez_rovinami(Priklad& p, std::array<double, 3> o_L, std::array<double, 2> o_R) {
    p.st.sikmy_rez = true;
    p.st.sikmy = {{0, 0}, {47.5, 0}, {95, 0}, {95, 100}, {0, 100}};
    p.st.ods_ = {{Koniec::L, o_L[0]}, {Koniec::L, o_L[1]}, {Koniec::L, o_L[2]}, {Koniec::R, o_R[0]}, {Koniec::R, o_R[1]}};
}

}  // namespace

TEST(PlechRozbalObrysFazy, RovneKonceNaZnamychVyskach) {
    for (bool rastie : {true, false}) {
        Priklad p;
        L_pohlad(p);
        p.st.rastie = rastie;
        const Spravy pred(p.r);
        const std::vector<Ciara> F_pred = p.st.F->segs;
        ASSERT_TRUE(faza_hranice_ohybov(p.st));
        EXPECT_EQ(p.st.hranice_ohyb, (std::vector<double>{10.0, 60.0}));
        ASSERT_TRUE(p.st.w);
        EXPECT_NE(p.st.w, p.st.F);
        EXPECT_EQ(p.st.F->segs, F_pred);
        EXPECT_EQ(p.st.w->vid, p.st.F->vid);
        EXPECT_FALSE(p.st.w->presnost);
        EXPECT_EQ(Spravy(p.r), pred);
        // Bend boundaries and the band's surface line are gone; the band
        // 60..70 stands for 70..95 mm, the band 0..10 for 0..20 mm.
        auto y = [&](double d) { return rastie ? d : 95.0 - d; };
        const std::vector<Ciara> ocak{{0, y(0), 100, y(0), ""},      {100, y(0), 100, y(95), ""},
                                      {100, y(95), 0, y(95), ""},    {0, y(95), 0, y(0), ""},
                                      {40, y(70), 42, y(95), "DASHED"}};
        EXPECT_EQ(p.st.w->segs, ocak) << rastie;

        ASSERT_TRUE(faza_obrys_a_diery(p.st));
        EXPECT_FALSE(p.st.w->obrys_kresba);
        EXPECT_EQ(p.st.w->arcs, (std::vector<Obluk>{{50, y(45), 5, 0, 180}}));
        EXPECT_EQ(p.st.F->arcs, (std::vector<Obluk>{{50, 35, 5, 0, 180}}));
    }
}

TEST(PlechRozbalObrysFazy, PrekryteRamenaSRovnymiKoncami) {
    // Overlapping legs with straight ends: only the solid lines' extent is
    // drawn, whatever else the face view holds.
    Priklad p;
    L_pohlad(p);
    p.st.prekryv = true;
    p.st.F->segs.push_back({20, 20, 30, 40, ""});
    ASSERT_TRUE(faza_hranice_ohybov(p.st));
    const std::vector<Ciara> ocak{{0, 0, 100, 0, "Continuous"},
                                  {100, 0, 100, 95, "Continuous"},
                                  {100, 95, 0, 95, "Continuous"},
                                  {0, 95, 0, 0, "Continuous"}};
    EXPECT_EQ(p.st.w->segs, ocak);
}

TEST(PlechRozbalObrysFazy, OdmietnutiaKoncovAHran) {
    struct Pripad {
        const char* co;
        std::function<void(Priklad&)> uprav;
        bool (*faza)(RozbalStav&);
        const QString& kontrola;
    } pripady[] = {
        {"solid inclined edge in the band",
         [](Priklad& p) { p.st.F->segs.push_back({40, 60, 42, 70, ""}); }, faza_hranice_ohybov, ROZBAL_SIKMA_HRANA},
        {"bevel changing side along an end",
         [](Priklad& p) { rez_rovinami(p, {0, 0, 0}, {0.002, -0.3}); }, faza_hranice_ohybov, ROZBAL_UKOS_NEURCITY},
        {"end outline without a positive developed coordinate",
         [](Priklad& p) {
             rez_rovinami(p, {0, 0, 0}, {0, 0});
             for (auto& b : p.st.sikmy) b.d = 0.0;
         },
         faza_hranice_ohybov, ROZBAL_KONIEC_NEROVINNY},
        {"empty end outline",
         [](Priklad& p) {
             rez_rovinami(p, {0, 0, 0}, {0, 0});
             p.st.sikmy.clear();
             p.st.ods_.clear();
         },
         faza_hranice_ohybov, ROZBAL_KONIEC_NEROVINNY},
        {"arc reaching into the band",
         [](Priklad& p) { p.st.F->arcs.push_back({70, 58, 3, 0, 90}); }, faza_obrys_a_diery, ROZBAL_OBLUK_Z_HRANY},
    };
    for (const auto& c : pripady) {
        Priklad p;
        L_pohlad(p);
        p.r.kontrola << QStringLiteral("earlier check");
        p.r.info << QStringLiteral("earlier note");
        c.uprav(p);
        bool dalej = true;
        if (c.faza == faza_obrys_a_diery) dalej = faza_hranice_ohybov(p.st);
        ASSERT_TRUE(dalej) << c.co;
        EXPECT_FALSE(c.faza(p.st)) << c.co;
        ASSERT_TRUE(p.st.vysledok) << c.co;
        EXPECT_TRUE(p.st.vysledok->empty()) << c.co;
        EXPECT_EQ(p.r.kontrola, (QStringList{QStringLiteral("earlier check"), c.kontrola})) << c.co;
        EXPECT_EQ(p.r.info, QStringList{QStringLiteral("earlier note")}) << c.co;
        EXPECT_TRUE(p.r.varovania.isEmpty()) << c.co;
    }
}

TEST(PlechRozbalObrysFazy, KonceRezaneRovinamiSUkosmi) {
    // L cut at 4.5 / 1.0 / 4.5 (41.99° / 11.31° / 41.99°), R square, t 5.
    Priklad p;
    L_pohlad(p);
    rez_rovinami(p, {4.5, 1.0, 4.5}, {0.0, 0.0});
    ASSERT_TRUE(faza_hranice_ohybov(p.st));
    // The lines follow the outline in the order the solver gave it.
    const std::vector<Ciara> hrany{{0, 0, 0, 47.5, "Continuous"},
                                   {0, 47.5, 0, 95, "Continuous"},
                                   {0, 95, 100, 95, "Continuous"},
                                   {100, 95, 100, 0, "Continuous"},
                                   {100, 0, 0, 0, "Continuous"}};
    EXPECT_EQ(p.st.w->segs, hrany);
    EXPECT_EQ(p.st.w->presnost, 2);
    // Counter-clockwise now, the collinear middle of L merged; the two L
    // edges each carried the smaller offset 1.0.
    ASSERT_EQ(p.st.bod.size(), 4u);
    EXPECT_EQ(p.st.bod[0].x, 100.0);
    EXPECT_EQ(p.st.bod[0].y, 0.0);
    ASSERT_EQ(p.st.uhly_.size(), 4u);
    EXPECT_EQ(p.st.uhly_[0], 0.0);
    EXPECT_EQ(p.st.uhly_[1], 0.0);
    EXPECT_NEAR(p.st.uhly_[2], 11.309932474020215, 1e-9);
    EXPECT_EQ(p.st.uhly_[3], 0.0);
    EXPECT_EQ(p.r.info, QStringList{ROZBAL_UKOS_INFO + QStringLiteral("11.31°")});
    // The twist is measured on the outline before merging: 41.99° against
    // 11.31° along L.
    EXPECT_EQ(p.r.varovania,
              QStringList{QStringLiteral("ohýbaný plech: úkos rezu cez oblúk ohybu len približne — plocha rezu je na "
                                         "fazete v rozvinutí skrútená (na jednej hrane 11.3° … 42.0°), v NC1 jeden "
                                         "uhol na hranu — skosenie na oblúku ohybu podľa výkresu")});
    EXPECT_TRUE(p.r.kontrola.isEmpty());

    // The outline as drawn carries the angles; the face view's arcs go.
    ASSERT_TRUE(faza_obrys_a_diery(p.st));
    ASSERT_TRUE(p.st.w->obrys_kresba);
    ASSERT_EQ(p.st.w->obrys_kresba->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& b = (*p.st.w->obrys_kresba)[i];
        EXPECT_EQ(b, (std::vector<double>{p.st.bod[i].x, p.st.bod[i].y, 0.0, p.st.uhly_[i]}));
    }
    EXPECT_TRUE(p.st.w->arcs.empty());
    EXPECT_FALSE(p.st.F->arcs.empty());

    // Square ends everywhere: no note, no warning.
    Priklad q;
    L_pohlad(q);
    rez_rovinami(q, {0.0, 0.0, 0.0}, {0.0, 0.0});
    ASSERT_TRUE(faza_hranice_ohybov(q.st));
    EXPECT_TRUE(q.r.info.isEmpty());
    EXPECT_TRUE(q.r.varovania.isEmpty());
    EXPECT_EQ(q.st.uhly_, (std::vector<double>(4, 0.0)));
}

TEST(PlechRozbalObrysFazy, DieryPrekrytychRamienPodlaRezu) {
    // A U plate seen from the side: the near flange (depth 0) hides the far
    // one (depth 40), both 10..60, the far one unfolding from 100 to 150 mm
    // of 170. A hidden hole drawn as a cross at height 35 in the face view;
    // the section shows it through the far flange (edges at 31 and 39, its
    // axis at 35), so it becomes a solid circle of radius 4 on the far
    // flange's part of the unfolded width.
    auto pripad = [](bool kruh_v_reze) {
        auto p = std::make_unique<Priklad>(3.0, 1.0);
        L_pohlad(*p);
        p->st.W = p->st.W_ = 170.0;
        p->st.cele_x = {{10, 60, 10, 60, 20, 70, 0}, {10, 60, 60, 10, 100, 150, 40}};
        p->st.cele = {p->st.cele_x[0]};
        p->st.prekryv = true;
        p->st.F->arcs.clear();
        Bolt f;
        f.id = 1;
        kriz(f, 50, 35);
        p->st.F->bolty = {f};
        Bolt s;
        s.id = 1;
        s.ciary = {{38.5, 31, 41.5, 31}, {38.5, 39, 41.5, 39}, {36, 35, 44, 35}};
        if (kruh_v_reze) s.kruhy = {{40, 35, 4, ""}};
        p->st.S->bolty = {s};
        return p;
    };
    {
        auto p = pripad(false);
        ASSERT_TRUE(faza_hranice_ohybov(p->st));
        ASSERT_TRUE(faza_obrys_a_diery(p->st));
        EXPECT_TRUE(p->st.z_hrany.empty());
        ASSERT_EQ(p->st.bolty.size(), 1u);
        Bolt ocak;
        ocak.kruhy = {{50, 125, 4, "Continuous"}};
        EXPECT_EQ(p->st.bolty[0], ocak);
        EXPECT_TRUE(p->r.kontrola.isEmpty());
    }
    {
        // A section twin that draws a circle names no leg: the check.
        auto p = pripad(true);
        ASSERT_TRUE(faza_hranice_ohybov(p->st));
        EXPECT_FALSE(faza_obrys_a_diery(p->st));
        EXPECT_EQ(p->r.kontrola, QStringList{ROZBAL_DIERA_PREKRYV});
        ASSERT_TRUE(p->st.vysledok);
        EXPECT_TRUE(p->st.vysledok->empty());
    }
}

TEST(PlechRozbalObrysFazy, LPlechOdVstupuPoDieryVPohlade) {
    // The 3 mm L named 65 (outer legs 50 along x and 20 along y, R3) with
    // its face view beside it: the vertical leg seen whole (6..20), the
    // horizontal one edge-on (its surfaces at 0 and 3, the bend's tangent at
    // 6). A hole on the whole leg at height 13, one through the edge-on leg
    // drawn as its two walls. The earlier phases run for real.
    auto F = testy::plocha(100, 0, 1100, 20);
    F->segs.push_back({100, 3, 1100, 3, "CONTINUOUS"});
    F->segs.push_back({100, 6, 1100, 6, "CONTINUOUS"});
    Bolt na_ramene;
    na_ramene.id = 1;
    na_ramene.kruhy = {{300, 13, 4, ""}};
    Bolt z_hrany;
    z_hrany.id = 2;
    z_hrany.ciary = {{495, 0, 495, 3}, {505, 0, 505, 3}};
    F->bolty = {na_ramene, z_hrany};
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000};
    r.b = 3;
    r.h = 65;
    const Pohlady vs{testy::rez_L(), F};
    RozbalStav st(r, vs, 1.0);
    for (bool (*faza)(RozbalStav&) :
         {faza_rez, faza_sirka, faza_pohlad_na_plochu, faza_cele_ramena, faza_konce, faza_hranice_ohybov,
          faza_obrys_a_diery})
        ASSERT_TRUE(faza(st)) << r.kontrola.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(st.F, F);
    EXPECT_NEAR(st.W, 65.07, 0.005);
    ASSERT_TRUE(st.w);
    // The edge-on band 0..6 is stretched: the plate spans 0..W, its bend
    // boundary and the edge-on leg's surface line are gone.
    const double W = st.W;
    const std::vector<Ciara> ocak{{100, 0, 1100, 0, "CONTINUOUS"},
                                  {1100, 0, 1100, W, "CONTINUOUS"},
                                  {1100, W, 100, W, "CONTINUOUS"},
                                  {100, W, 100, 0, "CONTINUOUS"}};
    ASSERT_EQ(st.w->segs.size(), ocak.size());
    for (std::size_t i = 0; i < ocak.size(); ++i) {
        EXPECT_EQ(st.w->segs[i].x1, ocak[i].x1) << i;
        EXPECT_NEAR(st.w->segs[i].y1, ocak[i].y1, 1e-9) << i;
        EXPECT_EQ(st.w->segs[i].x2, ocak[i].x2) << i;
        EXPECT_NEAR(st.w->segs[i].y2, ocak[i].y2, 1e-9) << i;
    }
    // The whole leg keeps its drawn size: the hole 7 below its free edge.
    ASSERT_EQ(st.bolty.size(), 1u);
    ASSERT_EQ(st.bolty[0].kruhy.size(), 1u);
    EXPECT_EQ(st.bolty[0].kruhy[0].cx, 300.0);
    EXPECT_NEAR(st.bolty[0].kruhy[0].cy, W - 7.0, 1e-9);
    EXPECT_EQ(st.bolty[0].kruhy[0].r, 4.0);
    EXPECT_FALSE(st.bolty[0].id);
    EXPECT_EQ(st.z_hrany, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(r.kontrola.isEmpty());
}

TEST(PlechRozbalObrysFazy, LPlechCelymRozbalenim) {
    // The same L through the whole unfolder: the view it returns is the one
    // built here, the hole on the whole leg where the leg lies in the width.
    auto F = testy::plocha(100, 0, 1100, 20);
    F->segs.push_back({100, 3, 1100, 3, "CONTINUOUS"});
    F->segs.push_back({100, 6, 1100, 6, "CONTINUOUS"});
    Bolt na_ramene;
    na_ramene.id = 1;
    na_ramene.kruhy = {{300, 13, 4, ""}};
    F->bolty = {na_ramene};
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000};
    r.b = 3;
    r.h = 65;
    const auto out = _ohyb_plechu(r, {testy::rez_L(), F}, 1.0);
    ASSERT_TRUE(out) << r.kontrola.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(out->size(), 1u) << r.kontrola.join(QStringLiteral("; ")).toStdString();
    const TPohlad& w = *out->front();
    EXPECT_EQ(r.h, 65.07);
    double y0 = 1e9, y1 = -1e9;
    for (const Ciara& c : w.segs) {
        y0 = std::min({y0, c.y1, c.y2});
        y1 = std::max({y1, c.y1, c.y2});
    }
    EXPECT_NEAR(y0, 0.0, 1e-9);
    EXPECT_NEAR(y1, 65.07, 0.005);
    EXPECT_EQ(w.segs.size(), 4u);
    ASSERT_EQ(w.bolty.size(), 1u);
    EXPECT_NEAR(w.bolty[0].kruhy.at(0).cy, y1 - 7.0, 1e-9);
    EXPECT_FALSE(w.obrys_kresba);
    EXPECT_EQ(F->segs.size(), 6u);  // the face view itself is left as drawn
}

namespace {

// A channel 5 thick drawn 1:1 and seen from its web (depth 0..5, heights
// 2.5..97.5 on its centre line); both flanges run to depth 50 and are seen
// edge-on as the bands 0..5 and 95..100.
profil_rezu::ProfilRezu kanal_zo_steny() {
    profil_rezu::ProfilRezu p;
    p.A = {{50, 0}, {0, 0}, {0, 100}, {50, 100}};
    p.B = {{50, 5}, {5, 5}, {5, 95}, {50, 95}};
    p.ramena = {profil_rezu::RamenoRezu{{50, 2.5}, {2.5, 2.5}, {0, 47.5}},
                profil_rezu::RamenoRezu{{2.5, 2.5}, {2.5, 97.5}, {47.5, 142.5}},
                profil_rezu::RamenoRezu{{2.5, 97.5}, {50, 97.5}, {142.5, 190}}};
    return p;
}

}  // namespace

TEST(PlechRozbalObrysFazy, KoniecSikmoCezPasnicu) {
    // The left end cut slanted across the bottom flange from (10, 0) to
    // (0, 10), then square up the web; the right end square at 300.
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("F");
    F->segs = {{10, 0, 0, 10, ""},    {0, 10, 0, 100, ""}, {300, 0, 300, 100, ""}, {10, 0, 300, 0, ""},
               {0, 100, 300, 100, ""}, {0, 5, 300, 5, ""},  {0, 95, 300, 95, ""}};
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL5*190"), 300};
    r.b = 5;
    Pohlady vs;
    RozbalStav st(r, vs, 1.0);
    st.t = 5;
    st.sS = 1;
    st.pr = kanal_zo_steny();
    st.W = 190;
    st.F = F;
    st.S = std::make_shared<TPohlad>();
    st.Sx0 = -100;
    st.Sx1_ = -40;
    for (bool (*faza)(RozbalStav&) : {faza_cele_ramena, faza_konce, faza_hranice_ohybov, faza_obrys_a_diery})
        ASSERT_TRUE(faza(st)) << r.kontrola.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(st.sikmy_rez);
    // The flange's cut runs straight across it (the plane holds the depth)
    // on the surface the end solver chose, x 5, and leans 45° through the
    // 5 mm; the bend from 47.5 to 55 takes the outline over to the web's x 0.
    struct B {
        double x, y;
        Koniec k;
        double o;
    };
    const B bod[] = {{300, 0, Koniec::R, 0}, {300, 190, Koniec::R, 0}, {0, 190, Koniec::L, 0},
                     {0, 55, Koniec::L, 0},  {5, 47.5, Koniec::L, 5},   {5, 0, Koniec::L, 5}};
    ASSERT_EQ(st.bod.size(), std::size(bod));
    for (std::size_t i = 0; i < std::size(bod); ++i) {
        EXPECT_NEAR(st.bod[i].x, bod[i].x, 1e-9) << i;
        EXPECT_NEAR(st.bod[i].y, bod[i].y, 1e-9) << i;
        EXPECT_EQ(st.bod[i].koniec, bod[i].k) << i;
        EXPECT_NEAR(st.bod[i].o, bod[i].o, 1e-9) << i;
    }
    ASSERT_EQ(st.uhly_.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(st.uhly_[i], i == 4 ? 45.0 : 0.0, 1e-9) << i;
    EXPECT_EQ(st.w->presnost, 2);
    ASSERT_TRUE(st.w->obrys_kresba);
    ASSERT_EQ(st.w->obrys_kresba->size(), 6u);
    EXPECT_EQ((*st.w->obrys_kresba)[4], (std::vector<double>{st.bod[4].x, st.bod[4].y, 0.0, st.uhly_[4]}));
    // The unfolded view's lines run along the outline as the solver gave it.
    ASSERT_FALSE(st.w->segs.empty());
    EXPECT_NEAR(st.w->segs.front().x1, 5.0, 1e-9);
    EXPECT_NEAR(st.w->segs.front().y1, 0.0, 1e-9);
    for (const Ciara& c : st.w->segs) EXPECT_EQ(c.lt, QStringLiteral("Continuous"));
    EXPECT_EQ(r.info, QStringList{ROZBAL_UKOS_INFO + QStringLiteral("45.00°")});
    // Across the bend the cut face twists from square to 45°.
    EXPECT_EQ(r.varovania,
              QStringList{QStringLiteral("ohýbaný plech: úkos rezu cez oblúk ohybu len približne — plocha rezu je na "
                                         "fazete v rozvinutí skrútená (na jednej hrane 0.0° … 45.0°), v NC1 jeden "
                                         "uhol na hranu — skosenie na oblúku ohybu podľa výkresu")});
    EXPECT_TRUE(r.kontrola.isEmpty());
}

}  // namespace plech_rozbal_obrys_test
