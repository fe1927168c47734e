// The scale of a part drawing from its profile. Sections are drawn from the
// section table's own rows (L 60x60x6, L 60x40x5, IPE 200, UPN 200) at 1:5,
// with their root and toe arcs, and a hollow section 100×50×4 that the table
// lacks; the numbers the tests expect are the rows' sizes over the drawn
// sizes, worked by hand. The catalogue is tested on chosen rows and on the
// real table; the flat reader's neighbour table is tested through the
// reader's own check of a dimension scale against the drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "flat/plochy/kd.hpp"
#include "flat/plochy/kd_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/mierka_prierez.hpp"
#include "order/mierka_prierez_detail.hpp"
#include "profiles/core/profile_tables.hpp"
#include "testsupport/qt_print.hpp"

namespace mierka_prierez_test {

using namespace order::mierka_prierez;

using flat::plochy::Prvok;

namespace {

using namespace Qt::StringLiterals;

Prvok mierka_prierez_L(double x1, double y1, double x2, double y2, bool skryta = false) {
    return Prvok::L{x1, y1, x2, y2, skryta ? flat::plochy::Lt::Dashed : flat::plochy::Lt::Continuous};
}
Prvok mierka_prierez_A(double cx, double cy, double r, double a0, double a1) { return Prvok::A{cx, cy, r, a0, a1}; }
Prvok C(double cx, double cy, double r) { return Prvok::C{cx, cy, r}; }

Prvky lomena(const std::vector<Bod>& body) {
    Prvky p;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const Bod& a = body[i];
        const Bod& b = body[(i + 1) % body.size()];
        p.push_back(mierka_prierez_L(a.first, a.second, b.first, b.second));
    }
    return p;
}
Prvky mierka_prierez_obdlznik(double x0, double y0, double x1, double y1) { return lomena({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
Prvky spolu(Prvky a, const Prvky& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A view along a part: its outline with a centre line across, so that it is
// no closed outline alone.
Prvky pohlad(double x0, double y0, double x1, double y1) {
    return spolu(mierka_prierez_obdlznik(x0, y0, x1, y1), {mierka_prierez_L(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2)});
}

// Mirrors in x and in y, a quarter turn anticlockwise, then a shift. An
// arc's angles follow its centre; a mirror turns its sense, so its ends
// change places.
Prvky pohni(const Prvky& p, bool zrk_x, bool zrk_y, bool stvrt = false, double dx = 0, double dy = 0) {
    auto bod = [&](double x, double y) {
        if (zrk_x) x = -x;
        if (zrk_y) y = -y;
        if (stvrt) std::tie(x, y) = std::pair{-y, x};
        return Bod{x + dx, y + dy};
    };
    Prvky out;
    for (const Prvok& e : p) {
        if (const auto* l = e.ako<Prvok::L>()) {
            const Bod a = bod(l->x1, l->y1), b = bod(l->x2, l->y2);
            out.push_back(mierka_prierez_L(a.first, a.second, b.first, b.second, !e.plna()));
            continue;
        }
        const auto& oblk = *e.ako<Prvok::A>();
        double a0 = oblk.a0, a1 = oblk.a1;
        if (zrk_x) std::tie(a0, a1) = std::pair{180 - a1, 180 - a0};
        if (zrk_y) std::tie(a0, a1) = std::pair{-a1, -a0};
        if (stvrt) a0 += 90, a1 += 90;
        const Bod c = bod(oblk.cx, oblk.cy);
        out.push_back(mierka_prierez_A(c.first, c.second, oblk.r, a0, a1));
    }
    return out;
}
Prvky zmensi(const Prvky& p, double k) {
    Prvky out = p;
    for (Prvok& e : out) {
        if (auto* l = e.ako<Prvok::L>())
            l->x1 /= k, l->y1 /= k, l->x2 /= k, l->y2 /= k;
        else if (auto* a = e.ako<Prvok::A>())
            a->cx /= k, a->cy /= k, a->r /= k;
    }
    return out;
}

// An angle with its heel at the origin: leg a along x, leg b along y,
// thickness t, root arc r1 and toe arcs r2 (0: sharp corners).
Prvky uholnik(double a, double b, double t, double r1, double r2) {
    Prvky p;
    p.push_back(mierka_prierez_L(0, 0, a, 0));
    if (r2 > 0) {
        p.push_back(mierka_prierez_L(a, 0, a, t - r2));
        p.push_back(mierka_prierez_A(a - r2, t - r2, r2, 0, 90));
        p.push_back(mierka_prierez_L(a - r2, t, t + r1, t));
    } else {
        p.push_back(mierka_prierez_L(a, 0, a, t));
        p.push_back(mierka_prierez_L(a, t, t + r1, t));
    }
    if (r1 > 0) p.push_back(mierka_prierez_A(t + r1, t + r1, r1, 180, 270));
    if (r2 > 0) {
        p.push_back(mierka_prierez_L(t, t + r1, t, b - r2));
        p.push_back(mierka_prierez_A(t - r2, b - r2, r2, 0, 90));
        p.push_back(mierka_prierez_L(t - r2, b, 0, b));
    } else {
        p.push_back(mierka_prierez_L(t, t + r1, t, b));
        p.push_back(mierka_prierez_L(t, b, 0, b));
    }
    p.push_back(mierka_prierez_L(0, b, 0, 0));
    return p;
}

// An I section with horizontal flanges: width b, height h, web tw, flanges
// tf, root arcs r, its lower left corner at the origin.
Prvky i_profil(double h, double b, double tw, double tf, double r) {
    const double xl = (b - tw) / 2, xr = (b + tw) / 2;
    Prvky p{mierka_prierez_L(0, 0, b, 0), mierka_prierez_L(b, 0, b, tf), mierka_prierez_L(b, tf, xr + r, tf)};
    if (r > 0) p.push_back(mierka_prierez_A(xr + r, tf + r, r, 180, 270));
    p.push_back(mierka_prierez_L(xr, tf + r, xr, h - tf - r));
    if (r > 0) p.push_back(mierka_prierez_A(xr + r, h - tf - r, r, 90, 180));
    p.push_back(mierka_prierez_L(xr + r, h - tf, b, h - tf));
    p.push_back(mierka_prierez_L(b, h - tf, b, h));
    p.push_back(mierka_prierez_L(b, h, 0, h));
    p.push_back(mierka_prierez_L(0, h, 0, h - tf));
    p.push_back(mierka_prierez_L(0, h - tf, xl - r, h - tf));
    if (r > 0) p.push_back(mierka_prierez_A(xl - r, h - tf - r, r, 0, 90));
    p.push_back(mierka_prierez_L(xl, h - tf - r, xl, tf + r));
    if (r > 0) p.push_back(mierka_prierez_A(xl - r, tf + r, r, 270, 360));
    p.push_back(mierka_prierez_L(xl - r, tf, 0, tf));
    p.push_back(mierka_prierez_L(0, tf, 0, 0));
    return p;
}

// A channel with its web on the left (x = 0 … tw), flanges b wide and tf
// thick along x, height h.
Prvky u_profil(double h, double b, double tw, double tf) {
    return lomena({{0, 0}, {b, 0}, {b, tf}, {tw, tf}, {tw, h - tf}, {b, h - tf}, {b, h}, {0, h}});
}

// The table's rows the sections are drawn from.
struct Riadok {
    const char* nazov;
    double h, b, tw, tf, r1, r2, A_cm2;
};
Riadok riadok(const char* nazov) {
    const profiles::core::Profil* p = profiles::core::najdi(base::to_q(nazov));
    EXPECT_TRUE(p) << nazov;
    if (!p) return {nazov, 0, 0, 0, 0, 0, 0, 0};
    return {nazov, p->h.value_or(0), p->b.value_or(0), p->tw.value_or(0), p->tf.value_or(0), p->r1.value_or(0),
            p->r2.value_or(0), p->A_cm2.value_or(0)};
}

// L 60x60x6 (r1 8, r2 4) at 1:5.
Prvky l60_1_5() {
    const Riadok r = riadok("L 60x60x6");
    return zmensi(uholnik(r.h, r.b, r.tw, r.r1, r.r2), 5);
}
// IPE 200 (100 × 200, web 5.6, flanges 8.5, root 12) at 1:5.
Prvky ipe200(double k = 5) {
    const Riadok r = riadok("IPE 200");
    return zmensi(i_profil(r.h, r.b, r.tw, r.tf, r.r1), k);
}

const Profil PR_L60{u"L60x60x6"_s, u"L"_s, 60, 60, 6, 6, 8};
const Profil PR_IPE{u"IPE200"_s, u"I"_s, 200, 100, 5.6, 8.5, 12};
const Profil PR_UPN{u"UPN200"_s, u"U"_s, 200, 75, 8.5, 11.5, 11.5};
const Profil PR_RHS{u"RHS100x50x4"_s, u"M"_s, 100, 50, 4, 4, 0};

Prierez prierez(const Prvky& p, int pohlad = 0) {
    auto r = prierez_zo_pohladu(p, pohlad);
    EXPECT_TRUE(r);
    return r.value_or(Prierez{});
}

// Restores the compiled-in rows after a test that installs its own.
struct VlastneRiadky {
    explicit VlastneRiadky(std::span<const profiles::core::Riadok> r) { profiles::core::detail::nahrad_riadky(r); }
    ~VlastneRiadky() { profiles::core::detail::obnov_riadky(); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Scale values and the verdict

TEST(MierkaHodnoty, SnapTextAndTolerance) {
    const struct {
        double k, ocak;
        bool bezna;
    } snap[] = {{4.992, 5, true}, {0.4995, 0.5, true}, {5.011, 5.011, false}, {7.69, 7.69, false}, {13, 13, false},
                {120, 120, false}, {0, 0, false},      {2.5, 2.5, true},      {5.005, 5, true}};
    for (const auto& c : snap) EXPECT_EQ(zaokruhli_mierku(c.k), std::pair(c.ocak, c.bezna)) << c.k;

    const struct {
        double k;
        const char* text;
    } texty[] = {{0.5, "2:1"},  {5, "1:5"},   {7.69, "1:7.69"}, {1, "1:1"},    {0.999999999, "1:1"},
                 {0.3, "3.33333:1"}, {2.5, "1:2.5"}, {0.05, "20:1"}, {0, "?"}, {-2, "?"}};
    for (const auto& c : texty) EXPECT_EQ(text_mierky(c.k), base::to_q(c.text)) << c.k;

    const struct {
        double v, tol;
    } tol[] = {{10, 0.00515}, {6, 0.00525}, {1.2, 0.00625}, {1, 0.0065}, {0.3, 0.01}};
    for (const auto& c : tol) EXPECT_NEAR(_tol(c.v), c.tol, 1e-15) << c.v;
}

TEST(MierkaHodnoty, VerdictAroundTheMedian) {
    auto m = [](std::initializer_list<std::pair<double, double>> l) {
        std::vector<Meranie> out;
        for (const auto& [v, k] : l) out.push_back({u"m"_s, v, k});
        return out;
    };
    // The worked example and its rejected twin.
    const auto z = _vyhodnot({{u"šírka"_s, 12, 5.0}, {u"výška"_s, 12, 5.0}, {u"stojina"_s, 1.2, 5.02}});
    ASSERT_TRUE(z);
    EXPECT_EQ(z->k, 5.0);
    EXPECT_TRUE(z->bezna);
    EXPECT_NEAR(z->odchylka, 0.004, 1e-12);
    EXPECT_EQ(z->merania.size(), 3u);
    EXPECT_TRUE(z->popis.isEmpty());
    EXPECT_FALSE(_vyhodnot({{u"šírka"_s, 12, 5.0}, {u"výška"_s, 12, 5.0}, {u"stojina"_s, 1.2, 5.04}}));

    EXPECT_FALSE(_vyhodnot(m({{10, 5}, {10, 5}})));  // two are too few
    const auto okolo5 = _vyhodnot(m({{10, 5.004}, {10, 5.003}, {10, 5.005}}));
    ASSERT_TRUE(okolo5);
    EXPECT_EQ(okolo5->k, 5.0);
    // Not a standard scale: three are not enough, four are.
    EXPECT_FALSE(_vyhodnot(m({{10, 7.69}, {10, 7.69}, {10, 7.69}})));
    const auto styri = _vyhodnot(m({{10, 7.69}, {10, 7.70}, {10, 7.68}, {10, 7.69}}));
    ASSERT_TRUE(styri);
    EXPECT_EQ(styri->k, 7.69);
    EXPECT_FALSE(styri->bezna);
    const auto stred = _vyhodnot(m({{10, 4.99}, {10, 5.0}, {10, 5.01}, {10, 5.02}}));
    ASSERT_TRUE(stred);
    EXPECT_EQ(stred->k, 5.0);
    EXPECT_NEAR(stred->odchylka, 0.015 / 5.005, 1e-12);
    // One outlier rejects the set however many agree.
    EXPECT_FALSE(_vyhodnot(m({{10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5.1}})));
    // The area: 1.4 % off passes, 1.6 % does not, none is not judged.
    EXPECT_TRUE(_vyhodnot(m({{10, 5}, {10, 5}, {10, 5}}), 5 * 1.014));
    EXPECT_FALSE(_vyhodnot(m({{10, 5}, {10, 5}, {10, 5}}), 5 * 1.016));
    EXPECT_FALSE(_vyhodnot(m({{10, 0}, {10, 0}, {10, 0}})));
    EXPECT_FALSE(_vyhodnot(m({{10, -5}, {10, -5}, {10, -5}})));
    EXPECT_EQ(_vyhodnot(m({{10, 5}, {3, 5}, {1, 5}}))->odchylka, 0.0);
    EXPECT_TRUE(_vyhodnot(m({{10, 5}}), std::nullopt, 1));
}

// ---------------------------------------------------------------------------
// Closed loops of a view

TEST(MierkaSlucky, NodesAndLoops) {
    const auto [uzly, idx] = _uzly({{0, 0}, {0.8, 0}, {1.6, 0}, {0.9, 0.9}}, 1);
    EXPECT_EQ(uzly, (std::vector<Bod>{{0, 0}, {1.6, 0}}));
    EXPECT_EQ(idx, (std::vector<int>{0, 0, 1, 0}));

    using S = std::vector<Slucka>;
    EXPECT_EQ(_slucky({}, 0.01), S{});
    const Prvky a{mierka_prierez_L(0, 0, 10, 0), mierka_prierez_L(10, 5, 0, 5), mierka_prierez_L(10, 0, 10, 5), mierka_prierez_L(0, 0, 0, 5)};
    const auto sa = _slucky(a, 0.01);
    ASSERT_TRUE(sa);
    EXPECT_EQ(*sa, (S{{{0, true}, {2, true}, {1, true}, {3, false}}}));
    EXPECT_EQ(_body_slucky(a, sa->front()), (Polygon{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    const Prvky b{mierka_prierez_L(10, 0, 0, 0), mierka_prierez_L(10, 0, 10, 5), mierka_prierez_L(10, 5, 0, 5), mierka_prierez_L(0, 5, 0, 0)};
    const auto sb = _slucky(b, 0.01);
    ASSERT_TRUE(sb);
    EXPECT_EQ(*sb, (S{{{0, true}, {3, false}, {2, false}, {1, false}}}));
    EXPECT_EQ(_body_slucky(b, sb->front()), (Polygon{{10, 0}, {0, 0}, {0, 5}, {10, 5}}));

    const auto dve = _slucky(spolu(mierka_prierez_obdlznik(0, 0, 10, 10), mierka_prierez_obdlznik(2, 2, 8, 8)), 0.01);
    ASSERT_TRUE(dve);
    ASSERT_EQ(dve->size(), 2u);
    EXPECT_EQ((*dve)[0].front().first, 0);
    EXPECT_EQ((*dve)[1].front().first, 4);
    const Prvky dvojica{mierka_prierez_L(0, 0, 5, 0), mierka_prierez_L(0, 0, 5, 0)};
    const auto sd = _slucky(dvojica, 0.01);
    ASSERT_TRUE(sd);
    EXPECT_EQ(*sd, (S{{{0, true}, {1, false}}}));
    EXPECT_EQ(_body_slucky(dvojica, sd->front()).size(), 2u);
    const Prvky kruh{mierka_prierez_A(0, 0, 1, 0, 180), mierka_prierez_A(0, 0, 1, 180, 360)};
    const auto sk = _slucky(kruh, 0.01);
    ASSERT_TRUE(sk);
    EXPECT_EQ(*sk, (S{{{0, true}, {1, true}}}));
    EXPECT_EQ(_body_slucky(kruh, sk->front()).size(), 180u);

    // No loops: a single line, an open end, a T, a doubled side, a line of
    // no length, an arc whose ends meet.
    const Prvky stvorec = mierka_prierez_obdlznik(0, 0, 10, 5);
    const Prvky bez_konca(stvorec.begin(), stvorec.end() - 1);
    const Prvky nie[] = {{mierka_prierez_L(0, 0, 1, 0)},
                         bez_konca,
                         spolu(stvorec, {mierka_prierez_L(5, 0, 5, 3)}),
                         spolu(stvorec, {mierka_prierez_L(0, 0, 10, 0)}),
                         spolu(stvorec, {mierka_prierez_L(3, 3, 3, 3)}),
                         {mierka_prierez_A(0, 0, 1, 30, 30)}};
    for (const Prvky& p : nie) EXPECT_FALSE(_slucky(p, 0.01)) << p.size();

    // The closing point is dropped within 1e-6 only.
    const Prvky otvoreny{mierka_prierez_L(0, 0, 10, 0), mierka_prierez_L(10, 0, 10, 5), mierka_prierez_L(10, 5, 0, 5), mierka_prierez_L(0, 5, 0, 0.0005)};
    const auto so = _slucky(otvoreny, 0.01);
    ASSERT_TRUE(so);
    const Polygon po = _body_slucky(otvoreny, so->front());
    ASSERT_EQ(po.size(), 5u);
    EXPECT_EQ(po.back(), (Bod{0, 0.0005}));
}

TEST(MierkaSlucky, ArcPoints) {
    const struct {
        double a0, a1;
        std::size_t n;
    } pripady[] = {{0, 90, 46}, {45, 135, 47}, {44, 134, 46}, {350, 10, 11}, {0, 1, 3}, {30, 30, 181}};
    for (const auto& c : pripady) {
        const Prvok g = mierka_prierez_A(0, 0, 1, c.a0, c.a1);
        const auto b = _body_oblukov(g, true);
        EXPECT_EQ(b.size(), c.n) << c.a0 << ".." << c.a1;
        auto spat = _body_oblukov(g, false);
        std::reverse(spat.begin(), spat.end());
        EXPECT_EQ(spat, b);
        // Both ends of the arc, then the points in between on the circle.
        EXPECT_NEAR(b.front().first, std::cos(c.a0 * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(b.back().second, std::sin(c.a1 * std::numbers::pi / 180), 1e-12);
        for (const Bod& p : b) EXPECT_NEAR(std::hypot(p.first, p.second), 1.0, 1e-12);
    }
    // 45°…135° carries the top of the circle; 350°…10° its rightmost point.
    const auto hore = _body_oblukov(mierka_prierez_A(0, 0, 1, 45, 135), true);
    EXPECT_TRUE(std::any_of(hore.begin(), hore.end(), [](const Bod& p) { return std::fabs(p.second - 1) < 1e-15; }));
    const auto vpravo = _body_oblukov(mierka_prierez_A(0, 0, 1, 350, 10), true);
    EXPECT_EQ(std::count_if(vpravo.begin(), vpravo.end(), [](const Bod& p) { return std::fabs(p.first - 1) < 1e-15; }), 1);
}

// ---------------------------------------------------------------------------
// The section of a view

TEST(MierkaPrierez, SectionOfAView) {
    EXPECT_FALSE(prierez_zo_pohladu({}));
    // A closed outline of exactly 160 lines is examined, one of 161 is not.
    auto mnohouholnik = [](int n) {
        std::vector<Bod> b;
        for (int i = 0; i < n; ++i) b.emplace_back(50 * std::cos(2 * std::numbers::pi * i / n), 50 * std::sin(2 * std::numbers::pi * i / n));
        return lomena(b);
    };
    EXPECT_TRUE(prierez_zo_pohladu(mnohouholnik(160)));
    EXPECT_FALSE(prierez_zo_pohladu(mnohouholnik(161)));

    const Prierez r = prierez(mierka_prierez_obdlznik(0, 0, 60, 40));
    EXPECT_EQ(r.slucky.size(), 1u);
    EXPECT_EQ((std::array{r.x0, r.y0, r.x1, r.y1, r.W(), r.H(), r.plocha}), (std::array<double, 7>{0, 0, 60, 40, 60, 40, 2400}));
    EXPECT_TRUE(r.polomery.empty());
    EXPECT_EQ(r.pohlad, 0);
    EXPECT_EQ(prierez(mierka_prierez_obdlznik(0, 0, 60, 40), 3).pohlad, 3);

    const Prvky dutý = spolu(mierka_prierez_obdlznik(5, 5, 95, 95), mierka_prierez_obdlznik(0, 0, 100, 100));
    const Prierez d = prierez(dutý);
    ASSERT_EQ(d.slucky.size(), 2u);
    EXPECT_EQ(std::fabs(_plocha(d.slucky[0])), 10000);
    EXPECT_EQ(d.plocha, 1900);

    // Not a section: a circle, a hidden line, two outlines side by side, a
    // gap wider than the joining tolerance, a side drawn twice, everything
    // in one point, a number that is not finite.
    Prvky skryta = mierka_prierez_obdlznik(0, 0, 60, 40);
    skryta[2] = skryta[2].s_lt(flat::plochy::Lt::Dashed);
    Prvky medzera = mierka_prierez_obdlznik(0, 0, 60, 40);
    medzera[3] = mierka_prierez_L(0, 40, 0, 0.05);
    const Prvky nie[] = {spolu(mierka_prierez_obdlznik(0, 0, 60, 40), {C(30, 20, 5)}),
                         skryta,
                         spolu(mierka_prierez_obdlznik(0, 0, 60, 40), mierka_prierez_obdlznik(70, 0, 130, 40)),
                         medzera,
                         spolu(mierka_prierez_obdlznik(0, 0, 60, 40), {mierka_prierez_L(0, 0, 60, 0)}),
                         {mierka_prierez_L(1, 1, 1, 1), mierka_prierez_L(1, 1, 1, 1)},
                         {mierka_prierez_L(0, 0, 10, 0), mierka_prierez_A(5, 0, 5, 0, std::nan("")), mierka_prierez_L(10, 0, 0, 0)},
                         spolu(mierka_prierez_obdlznik(0, 0, 60, 40), {mierka_prierez_L(0, 0, INFINITY, 0)})};
    for (const Prvky& p : nie) EXPECT_FALSE(prierez_zo_pohladu(p)) << p.size();
    EXPECT_TRUE(_body_oblukov(mierka_prierez_A(0, 0, 1, 0, std::nan("")), true).empty());

    // An arc as the outermost edge: the box reaches its extreme point.
    const Prierez dd = prierez({mierka_prierez_L(0, 5, 0, -5), mierka_prierez_A(0, 0, 5, 270, 90)});
    EXPECT_NEAR(dd.x1, 5, 1e-12);
    EXPECT_NEAR(dd.y0, -5, 1e-12);
    // The angle's radii, ascending.
    EXPECT_EQ(prierez(uholnik(60, 60, 6, 7, 3.5)).polomery, (std::vector<double>{3.5, 3.5, 7}));
}

// ---------------------------------------------------------------------------
// Probes

TEST(MierkaSondy, ChordsDistancesAndEdges) {
    const std::vector<Polygon> obd{{{0, 0}, {40, 0}, {40, 10}, {0, 10}}};
    const struct {
        bool os_x;
        double c;
        std::vector<Tetiva> t;
    } rezy[] = {{false, 5, {{0, 40}}}, {true, 20, {{0, 10}}}, {false, 0, {{0, 40}}}, {false, 10, {}},
                {true, 0, {{0, 10}}},  {true, 40, {}},        {false, 50, {}}};
    for (const auto& c : rezy) EXPECT_EQ(_tetivy(obd, c.os_x, c.c), c.t) << c.os_x << " " << c.c;
    const std::vector<Polygon> duta{{{0, 0}, {40, 0}, {40, 20}, {0, 20}}, {{4, 4}, {36, 4}, {36, 16}, {4, 16}}};
    EXPECT_EQ(_tetivy(duta, false, 10), (std::vector<Tetiva>{{0, 4}, {36, 40}}));
    EXPECT_FALSE(_jeden_usek(duta, false, 10));
    EXPECT_FALSE(_jeden_usek(obd, false, 50));
    EXPECT_EQ(_jeden_usek(obd, true, 20), (Tetiva{0, 10}));
    const std::vector<Polygon> kosostvorec{{{10, 0}, {20, 10}, {10, 20}, {0, 10}}};
    EXPECT_EQ(_tetivy(kosostvorec, false, 0), (std::vector<Tetiva>{{10, 10}}));
    EXPECT_EQ(_tetivy(kosostvorec, false, 20), std::vector<Tetiva>{});

    const Polygon o = obd.front();
    EXPECT_EQ(_vzdialenost_od_obrysu(o, 20, 0), 0);
    EXPECT_EQ(_vzdialenost_od_obrysu(o, 20, 4), 4);
    EXPECT_EQ(_vzdialenost_od_obrysu(o, 43, 14), 5);  // beyond the corner: to the corner
    EXPECT_EQ(_vzdialenost_od_obrysu({{3, 4}}, 0, 0), 5);
    EXPECT_EQ(_vzdialenost_od_obrysu({}, 0, 0), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(_hrana_je_obrys({}, {0, 0}, {1, 0}, 1));
    EXPECT_TRUE(_hrana_je_obrys(o, {0, 0}, {40, 0}, 0.01));
    // A notch under the middle sample only, and one between two samples.
    const Polygon zub{{0, 0}, {19, 0}, {20, -1}, {21, 0}, {40, 0}, {40, 10}, {0, 10}};
    EXPECT_TRUE(_hrana_je_obrys(zub, {0, -1}, {40, -1}, 1.0));
    EXPECT_FALSE(_hrana_je_obrys(zub, {0, -1}, {40, -1}, 0.5));
    const Polygon medzi{{0, 0}, {7, 0}, {8, -3}, {9, 0}, {40, 0}, {40, 10}, {0, 10}};
    EXPECT_TRUE(_hrana_je_obrys(medzi, {0, 0}, {40, 0}, 0.01));
}

// ---------------------------------------------------------------------------
// The catalogue

TEST(MierkaKatalog, AnglesOnChosenRowsOnTheTableAndWithout) {
    {
        const profiles::core::Riadok riadky[] = {
            {"L", "L 60x60x6", "EN 10056-1", 60, 60, 6, 6, 8, 4, 6.91, 5.42},
            {"L", "L 60x30x5", "EN 10056-1", 60, 30, 5, 5, 5, 2.5, 4.28, 3.36},
            {"L", "L 60x30x7", "EN 10056-1", 60, 30, 7, 7, std::nullopt, std::nullopt, 5.85, 4.59},
            {"L", "L 75x50x5", "EN 10056-1", 75, 50, 5, 5, std::nullopt, std::nullopt, 6.04, 4.7},
            {"IPE", "IPE 200", "EN 10365", 200, 100, 5.6, 8.5, 12, std::nullopt, 28.48, 22.4}};
        VlastneRiadky v(riadky);
        const struct {
            double a, b, t;
            std::optional<double> r1, r2, plocha;
        } pripady[] = {{60, 60, 6, 8, 4, 691},
                       {30, 60, 5, 6, 3, 428},
                       {60, 30, 7, 6, 3, 585},
                       {75, 50, 5, std::nullopt, std::nullopt, 604},
                       // The corrections are keyed on the sizes as the designation writes them.
                       {60.0000001, 30, 5, 6, 3, 428}};
        for (const auto& c : pripady) {
            const auto k = katalog_uholnika(c.a, c.b, c.t);
            ASSERT_TRUE(k) << c.a << "x" << c.b << "x" << c.t;
            EXPECT_EQ(k->r1, c.r1) << c.a << "x" << c.b << "x" << c.t;
            EXPECT_EQ(k->r2, c.r2) << c.a << "x" << c.b << "x" << c.t;
            ASSERT_TRUE(k->plocha);
            EXPECT_NEAR(*k->plocha, *c.plocha, 1e-9);
        }
        EXPECT_FALSE(katalog_uholnika(140, 100, 2));
        EXPECT_FALSE(katalog_uholnika(200, 100, 5.6));  // an I row is no angle
        EXPECT_EQ(hrubky_rovnoramenneho(60), (std::vector<double>{6}));
        EXPECT_TRUE(hrubky_rovnoramenneho(61).empty());
        ASSERT_TRUE(katalog_profilu(u"IPE200"_s));
        EXPECT_EQ(katalog_profilu(u"IPE200"_s)->A_cm2, 28.48);
    }
    {
        VlastneRiadky v({});  // no table
        EXPECT_FALSE(katalog_uholnika(60, 60, 6));
        EXPECT_FALSE(katalog_profilu(u"IPE200"_s));
        EXPECT_TRUE(hrubky_rovnoramenneho(60).empty());
        EXPECT_FALSE(_tabulka());
    }
    // The real table.
    const auto k = katalog_uholnika(60, 60, 6);
    ASSERT_TRUE(k && k->plocha);
    EXPECT_EQ(k->r1, 8.0);
    EXPECT_EQ(k->r2, 4.0);
    EXPECT_NEAR(*k->plocha, 691.0, 1e-9);
    const auto nevyplneny = katalog_uholnika(75, 50, 5);
    ASSERT_TRUE(nevyplneny);
    EXPECT_FALSE(nevyplneny->r1 || nevyplneny->r2 || nevyplneny->plocha);
    EXPECT_EQ(hrubky_rovnoramenneho(60), (std::vector<double>{4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(_cislo(60.0), u"60"_s);
    EXPECT_EQ(_cislo(4.5), u"4.5"_s);
}

// ---------------------------------------------------------------------------
// Angles

TEST(MierkaUholnik, MeasuredInEveryOrientation) {
    const Prvky l = l60_1_5();
    const auto zaklad = meraj_uholnik(prierez(l));
    ASSERT_TRUE(zaklad);
    EXPECT_NEAR(zaklad->W, 12, 1e-12);
    EXPECT_NEAR(zaklad->H, 12, 1e-12);
    EXPECT_NEAR(zaklad->tx, 1.2, 1e-12);
    EXPECT_NEAR(zaklad->ty, 1.2, 1e-12);
    // A thin angle 80 × 40 du, 4 and 2 du thick: mirrored it measures the
    // same; turned a quarter, width and height, tx and ty change places.
    const Prvky nerovny = pohni(lomena({{0, 0}, {80, 0}, {80, 4}, {2, 4}, {2, 40}, {0, 40}}), false, false);
    for (const auto& [zx, zy] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        const auto u = meraj_uholnik(prierez(pohni(nerovny, zx, zy, false, 7, -3)));
        ASSERT_TRUE(u) << zx << zy;
        EXPECT_NEAR(u->W, 80, 1e-9);
        EXPECT_NEAR(u->H, 40, 1e-9);
        EXPECT_NEAR(u->tx, 4, 1e-9);
        EXPECT_NEAR(u->ty, 2, 1e-9);
        const auto z = meraj_uholnik(prierez(pohni(l, zx, zy)));
        ASSERT_TRUE(z) << zx << zy;
        EXPECT_NEAR(z->tx, 1.2, 1e-9);
    }
    const auto otoceny = meraj_uholnik(prierez(pohni(nerovny, false, false, true)));
    ASSERT_TRUE(otoceny);
    EXPECT_NEAR(otoceny->W, 40, 1e-9);
    EXPECT_NEAR(otoceny->H, 80, 1e-9);
    EXPECT_NEAR(otoceny->tx, 2, 1e-9);
    EXPECT_NEAR(otoceny->ty, 4, 1e-9);

    // Not angles: a hollow section, a rectangle, a channel, an I, a T, an
    // angle whose leg is half the height thick, a leg cut twice.
    const Prvky nie[] = {spolu(mierka_prierez_obdlznik(0, 0, 20, 10), mierka_prierez_obdlznik(2, 2, 18, 8)),
                         mierka_prierez_obdlznik(0, 0, 20, 10),
                         u_profil(40, 15, 1.7, 2.3),
                         ipe200(),
                         lomena({{0, 0}, {2, 0}, {2, 8}, {10, 8}, {10, 10}, {-8, 10}, {-8, 8}, {0, 8}}),
                         lomena({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}),
                         lomena({{0, 0}, {20, 0}, {20, 0.8}, {12, 0.8}, {12, 1.2}, {20, 1.2}, {20, 2}, {2, 2}, {2, 20}, {0, 20}})};
    for (const Prvky& p : nie) EXPECT_FALSE(meraj_uholnik(prierez(p))) << p.size();
}

TEST(MierkaUholnik, MatchedWithTheCatalogue) {
    // L 60x60x6 at 1:5: legs, thicknesses, both radii and the area agree.
    const auto z = zhoda_uholnika(prierez(l60_1_5()), 60, 60, 6);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->k, 5.0);
    EXPECT_TRUE(z->bezna);
    QStringList mena;
    for (const Meranie& m : z->merania) mena << m.nazov;
    EXPECT_EQ(mena, (QStringList{u"šírka"_s, u"výška"_s, u"hrúbka x"_s, u"hrúbka y"_s, u"r1"_s, u"r2"_s}));
    EXPECT_NEAR(z->merania[4].hodnota, 1.6, 1e-12);
    EXPECT_NEAR(z->merania[5].hodnota, 0.8, 1e-12);
    EXPECT_LT(z->odchylka, 1e-9);
    // Drawn with sharp corners, the radii are not judged; the area (6.91 cm²
    // against 6.84 drawn) still agrees.
    EXPECT_EQ(zhoda_uholnika(prierez(zmensi(uholnik(60, 60, 6, 0, 0), 5)), 60, 60, 6)->merania.size(), 4u);
    // Thicker than the row: the thicknesses disagree.
    EXPECT_FALSE(zhoda_uholnika(prierez(l60_1_5()), 60, 60, 5));
    // A root arc of 12 mm fits neither 8 nor 4.
    EXPECT_FALSE(zhoda_uholnika(prierez(zmensi(uholnik(60, 60, 6, 12, 4), 5)), 60, 60, 6));

    // L 60x40x5 with its 40 mm leg along x: (60, 40) fails, (40, 60) is taken.
    const Riadok r = riadok("L 60x40x5");
    const Prierez p = prierez(zmensi(uholnik(r.b, r.h, r.tw, r.r1, r.r2), 5));
    const auto u = zhoda_uholnika(p, 60, 40, 5);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->k, 5.0);
    EXPECT_NEAR(u->merania[0].k, 40 / p.W(), 1e-12);
    // An angle that is not in the catalogue: four measurements, no area.
    const auto mimo = zhoda_uholnika(prierez(zmensi(uholnik(63, 63, 6.3, 0, 0), 5)), 63, 63, 6.3);
    ASSERT_TRUE(mimo);
    EXPECT_EQ(mimo->merania.size(), 4u);
}

TEST(MierkaUholnik, ArcsJudgedAgainstTheRadii) {
    std::vector<Meranie> m{{u"x"_s, 1, 5}};
    // Three arcs nearest r1 give one r1 measurement, from the smallest.
    EXPECT_TRUE(_zhoda_radii({1.599, 1.6, 1.601}, 8.0, 4.0, 5, m));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1], (Meranie{u"r1"_s, 1.599, 8 / 1.599}));
    // An arc that fits neither rejects and leaves the list alone.
    EXPECT_FALSE(_zhoda_radii({1.6, 1.2}, 8.0, 4.0, 5, m));
    EXPECT_EQ(m.size(), 2u);
    // No radius in play, or no arc: nothing judged.
    EXPECT_TRUE(_zhoda_radii({1.0, 9.0}, std::nullopt, 0.0, 5, m));
    EXPECT_TRUE(_zhoda_radii({}, 8.0, 4.0, 5, m));
    EXPECT_EQ(m.size(), 2u);
    // A scale of 0 or a radius of 0 gives no ratio: the arcs do not fit.
    EXPECT_FALSE(_zhoda_radii({1.6}, 8.0, 4.0, 0, m));
    EXPECT_FALSE(_zhoda_radii({0.0, 1.6}, 8.0, 4.0, 5, m));
    EXPECT_FALSE(_zhoda_radii({1.6}, 8.0, 4.0, std::nan(""), m));
    EXPECT_EQ(m.size(), 2u);
}

// ---------------------------------------------------------------------------
// I, U and hollow sections

TEST(MierkaIUDuty, IAndChannelSections) {
    const Riadok ipe = riadok("IPE 200");
    const double plocha = ipe.A_cm2 * 100;
    for (const bool lezi : {false, true}) {
        const Prierez p = prierez(pohni(ipe200(), false, false, lezi, 3, 4));
        const auto z = zhoda_i(p, ipe.h, ipe.b, ipe.tw, ipe.tf, plocha);
        ASSERT_TRUE(z) << lezi;
        EXPECT_EQ(z->k, 5.0);
        ASSERT_EQ(z->merania.size(), 5u);
        EXPECT_NEAR(z->merania[2].hodnota, 1.12, 1e-9);  // the web
        EXPECT_NEAR(z->merania[3].hodnota, 1.7, 1e-9);   // the flanges
        EXPECT_NEAR(z->merania[4].hodnota, 1.7, 1e-9);
        EXPECT_NEAR(z->merania[0].hodnota, lezi ? 40 : 20, 1e-9);
    }
    // Without an area the five measurements decide; a web of 6.6 mm does not fit.
    EXPECT_TRUE(zhoda_i(prierez(ipe200()), 200, 100, 5.6, 8.5, std::nullopt));
    EXPECT_FALSE(zhoda_i(prierez(ipe200()), 200, 100, 6.6, 8.5, plocha));
    EXPECT_FALSE(zhoda_i(prierez(ipe200()), 200, 100, 5.6, 8.5, plocha * 1.05));
    EXPECT_FALSE(zhoda_i(prierez(spolu(mierka_prierez_obdlznik(0, 0, 20, 40), mierka_prierez_obdlznik(2, 2, 18, 38))), 200, 100, 5.6, 8.5, plocha));

    // UPN 200 at 1:5, drawn with parallel flanges of its tf: web left,
    // right, down and up.
    const Riadok upn = riadok("UPN 200");
    const Prvky u = zmensi(u_profil(upn.h, upn.b, upn.tw, upn.tf), 5);
    const std::tuple<bool, bool, bool> polohy[] = {{false, false, false}, {true, false, false}, {false, false, true}, {true, false, true}};
    for (const auto& [zx, zy, st] : polohy) {
        const auto z = zhoda_u(prierez(pohni(u, zx, zy, st)), upn.h, upn.b, upn.tw, upn.A_cm2 * 100);
        ASSERT_TRUE(z) << zx << zy << st;
        EXPECT_EQ(z->k, 5.0);
        EXPECT_EQ(z->merania.size(), 3u);
        EXPECT_NEAR(z->merania[2].hodnota, 1.7, 1e-9);
    }
    EXPECT_FALSE(zhoda_u(prierez(u), upn.h, upn.b, upn.tw, std::nullopt));  // the area is required
    EXPECT_FALSE(zhoda_u(prierez(ipe200()), 200, 100, 5.6, plocha));        // the web is no outer edge
    // At a scale that is not standard three measurements are not enough.
    EXPECT_FALSE(zhoda_u(prierez(zmensi(u_profil(upn.h, upn.b, upn.tw, upn.tf), 7.69)), upn.h, upn.b, upn.tw, upn.A_cm2 * 100));
}

TEST(MierkaIUDuty, HollowSections) {
    // 100 × 50 × 4 at 1:5, centred and lying; square 50 × 50 × 4 tried once.
    const Prvky rhs = spolu(mierka_prierez_obdlznik(0, 0, 20, 10), mierka_prierez_obdlznik(0.8, 0.8, 19.2, 9.2));
    for (const bool st : {false, true}) {
        const auto z = zhoda_dutej(prierez(pohni(rhs, false, false, st)), 100, 50, 4, std::nullopt);
        ASSERT_TRUE(z) << st;
        EXPECT_EQ(z->k, 5.0);
        ASSERT_EQ(z->merania.size(), 6u);
        EXPECT_EQ(z->merania[5].nazov, u"stena 4"_s);
        EXPECT_NEAR(z->merania[5].hodnota, 0.8, 1e-12);
    }
    EXPECT_TRUE(zhoda_dutej(prierez(spolu(mierka_prierez_obdlznik(0, 0, 10, 10), mierka_prierez_obdlznik(0.8, 0.8, 9.2, 9.2))), 50, 50, 4, std::nullopt));
    // The area: 100·50 − 92·42 = 1136 mm² drawn; 5 % less is 2.5 % in scale.
    EXPECT_TRUE(zhoda_dutej(prierez(rhs), 100, 50, 4, 1136));
    EXPECT_FALSE(zhoda_dutej(prierez(rhs), 100, 50, 4, 1136 * 0.95));
    // The cavity off centre: the walls disagree.
    EXPECT_FALSE(zhoda_dutej(prierez(spolu(mierka_prierez_obdlznik(0, 0, 20, 10), mierka_prierez_obdlznik(1.2, 0.8, 19.6, 9.2))), 100, 50, 4, std::nullopt));
    // One loop or three.
    EXPECT_FALSE(zhoda_dutej(prierez(mierka_prierez_obdlznik(0, 0, 20, 10)), 100, 50, 4, std::nullopt));
    EXPECT_FALSE(zhoda_dutej(prierez(spolu(rhs, mierka_prierez_obdlznik(5, 4, 6, 5))), 100, 50, 4, std::nullopt));
}

// ---------------------------------------------------------------------------
// The scale from the drawn sections

TEST(MierkaZPrierezu, OutcomesAndTexts) {
    const std::vector<Rozsah> rz_ipe{{0, 0, 20, 40}, {0, 100, 180, 140}, {0, 200, 180, 220}};
    const std::vector<Prvky> sk_ipe{ipe200(), pohlad(0, 100, 180, 140), pohlad(0, 200, 180, 220)};
    const MierkaPrierezu ok = mierka_z_prierezu(sk_ipe, PR_IPE, rz_ipe);
    ASSERT_TRUE(ok.k);
    EXPECT_EQ(*ok.k, 5.0);
    EXPECT_TRUE(ok.nasiel);
    EXPECT_EQ(ok.popis, u"mierka z prierezu IPE200 = 1:5 — prierez v kresbe 100.0×200.0 mm, 5 meraní sedí (pásnica, " u"stojina, výška, šírka), odchýlka 0.00 %"_s);
    EXPECT_TRUE(ok.dovod.isEmpty());

    const MierkaPrierezu l = mierka_z_prierezu({mierka_prierez_obdlznik(0, 0, 300, 12), l60_1_5()}, PR_L60, {{0, 0, 300, 12}, {0, 50, 12, 62}});
    ASSERT_TRUE(l.k);
    EXPECT_EQ(l.popis.toStdString(), u"mierka z prierezu L60x60x6 = 1:5 — prierez v kresbe 60.0×60.0, hrúbka 6.0 mm, 6 meraní sedí " u"(hrúbka, r1, r2, výška, šírka), odchýlka 0.00 %"_s.toStdString());
    // A scale that is not standard.
    const MierkaPrierezu ns = mierka_z_prierezu({ipe200(7.69)}, PR_IPE, {});
    ASSERT_TRUE(ns.k);
    EXPECT_NEAR(*ns.k, 7.69, 1e-9);
    EXPECT_TRUE(ns.popis.startsWith(u"mierka z prierezu IPE200 = 1:7.69 — "_s));
    EXPECT_TRUE(ns.popis.endsWith(u"; neštandardná mierka"_s));

    const QString nenasiel = u"vo výkrese sa nenašiel prierez profilu (uzavretý obrys z čiar a oblúkov)"_s;
    const struct {
        std::vector<Prvky> sk;
        Profil pr;
        std::vector<Rozsah> rz;
        bool nasiel;
        QString dovod;
    } pripady[] = {
        {sk_ipe, Profil{u"RO60.3x4"_s, u"RO"_s, 60.3, 60.3, 4, 4, 0}, rz_ipe, false, base::to_q("")},
        {{}, PR_IPE, {}, false, nenasiel},
        {{pohlad(0, 0, 300, 40), spolu(mierka_prierez_obdlznik(0, 0, 300, 40), {C(5, 5, 1)})}, PR_IPE, {}, false, nenasiel},
        {{mierka_prierez_obdlznik(0, 0, 12, 12)}, PR_L60, {}, false, nenasiel},
        {{ipe200()}, PR_RHS, {}, false, nenasiel},
        {{spolu(mierka_prierez_obdlznik(0, 0, 20, 10), mierka_prierez_obdlznik(1, 1, 19, 9))}, PR_IPE, {}, false, nenasiel},
        {{ipe200(), mierka_prierez_obdlznik(0, 0, 20, 30)},
         PR_IPE,
         {},
         true,
         u"prierez v kresbe 20 × 30 (kreslené jednotky) nesedí s profilom IPE200 v žiadnej mierke — mierka z prierezu sa neurčila"_s},
        {{mierka_prierez_obdlznik(0, 0, 21, 41), mierka_prierez_obdlznik(0, 0, 20, 30)},
         PR_IPE,
         {},
         true,
         u"prierez v kresbe 21 × 41 (kreslené jednotky) nesedí s profilom IPE200 v žiadnej mierke — mierka z prierezu sa neurčila"_s},
        {{ipe200(5), ipe200(10)}, PR_IPE, {}, true, u"prierezy vo výkrese dávajú rôzne mierky — mierka z prierezu sa neurčila"_s},
    };
    for (const auto& c : pripady) {
        const MierkaPrierezu m = mierka_z_prierezu(c.sk, c.pr, c.rz);
        EXPECT_FALSE(m.k) << c.dovod.toStdString();
        EXPECT_TRUE(m.popis.isEmpty());
        EXPECT_EQ(m.nasiel, c.nasiel) << c.dovod.toStdString();
        EXPECT_EQ(m.dovod, c.dovod);
    }

    // Two sections at 5.02 (its web drawn 0.4 % thick) and 5.0 agree; the
    // one whose measurements deviate less is taken, not the first.
    const Prvky ipe502 = zmensi(i_profil(200, 100, 5.6 * 1.004, 8.5, 12), 5.02);
    ASSERT_NEAR(zhoda_i(prierez(ipe502), 200, 100, 5.6, 8.5, std::nullopt)->odchylka, 1 - 5 / 5.02, 1e-9);
    const MierkaPrierezu dve = mierka_z_prierezu({ipe502, ipe200(5)}, PR_IPE, {});
    ASSERT_TRUE(dve.k);
    EXPECT_EQ(*dve.k, 5.0);
}

TEST(MierkaZPrierezu, ViewHeightsGuard) {
    // An angle section at 2:1 beside a main view 30 high.
    const Prvky l2 = zmensi(uholnik(60, 60, 6, 8, 4), 0.5);
    const std::vector<Rozsah> rz{{0, 0, 120, 120}, {200, 0, 500, 30}};
    const QString dovod = u"výška pohľadu 30 × mierka 2:1 z prierezu = 15 mm nesedí s rozmermi profilu (60) — prierez je asi " u"kreslený v inej mierke než pohľady"_s;
    const MierkaPrierezu m = mierka_z_prierezu({l2, mierka_prierez_obdlznik(200, 0, 500, 30)}, PR_L60, rz);
    EXPECT_FALSE(m.k);
    EXPECT_TRUE(m.nasiel);
    EXPECT_EQ(m.dovod, dovod);
    EXPECT_EQ(vysky_pohladov_sedia(rz, {0}, 0.5, {60, 60}), std::pair(false, dovod));
    // Every view a section, no extents: nothing tested.
    EXPECT_EQ(vysky_pohladov_sedia(rz, {0, 1}, 0.5, {60, 60}), std::pair(true, QString()));
    EXPECT_EQ(vysky_pohladov_sedia(std::vector<Rozsah>{}, {}, 0.5, {60}), std::pair(true, QString()));
    EXPECT_EQ(vysky_pohladov_sedia(std::nullopt, {}, 0.5, {60}), std::pair(true, QString()));
    // A view narrower than 80 % of the widest is not tested; one exactly 80 % is.
    const std::vector<Rozsah> uzke{{0, 0, 100, 12}, {0, 20, 79, 50}};
    EXPECT_TRUE(vysky_pohladov_sedia(uzke, {}, 5, {60, 60}).first);
    const std::vector<Rozsah> presne{{0, 0, 100, 12}, {0, 20, 80, 50}};
    EXPECT_EQ(vysky_pohladov_sedia(presne, {}, 5, {100, 60}).second,
              u"výška pohľadu 30 × mierka 1:5 z prierezu = 150 mm nesedí s rozmermi profilu (60, 100) — prierez je asi " u"kreslený v inej mierke než pohľady"_s);
    const std::vector<Rozsah> plochy{{0, 0, 100, 12}, {0, 20, 100, 20}};
    EXPECT_TRUE(vysky_pohladov_sedia(plochy, {}, 5, {60, 60}).first);
}

// ---------------------------------------------------------------------------
// The scale from the view heights

TEST(MierkaZPohladov, OutcomesAndTexts) {
    // The IPE 200 example: a web view with both flange lines, a flange view.
    const std::vector<Prvky> sk{spolu(mierka_prierez_obdlznik(0, 0, 180, 40), {mierka_prierez_L(0, 1.7, 180, 1.7), mierka_prierez_L(0, 38.3, 180, 38.3)}),
                                mierka_prierez_obdlznik(0, 100, 180, 120)};
    const std::vector<Rozsah> rz{{0, 0, 180, 40}, {0, 100, 180, 120}};
    const Mierka ipe = mierka_z_pohladov(sk, rz, PR_IPE);
    ASSERT_TRUE(ipe.k);
    EXPECT_EQ(*ipe.k, 5.0);
    EXPECT_EQ(ipe.popis, u"mierka z pohľadov IPE200 = 1:5 — výšky 2 hlavných pohľadov sú rozmery profilu, čiara hrúbky sedí v 1 pohľade"_s);
    // Only the lower flange line: no view counts.
    const std::vector<Prvky> jedna{spolu(mierka_prierez_obdlznik(0, 0, 180, 40), {mierka_prierez_L(0, 1.7, 180, 1.7)}), mierka_prierez_obdlznik(0, 100, 180, 120)};
    EXPECT_EQ(mierka_z_pohladov(jedna, rz, PR_IPE).dovod,
              u"výšky pohľadov a čiara hrúbky nesedia s profilom IPE200 v žiadnej bežnej mierke"_s);

    // L 60x60x6 in two views 12 high, the leg line 1.2 above the lower edge,
    // below the upper edge (as a tick at the view's end, dashed), or 1.3 off.
    const std::vector<Rozsah> rl{{0, 0, 300, 12}, {0, 50, 300, 62}};
    auto s_ciarou = [&](const Prvky& ciara) { return std::vector<Prvky>{spolu(mierka_prierez_obdlznik(0, 0, 300, 12), ciara), mierka_prierez_obdlznik(0, 50, 300, 62)}; };
    const Prvky ciary[] = {{mierka_prierez_L(0, 1.2, 300, 1.2)}, {mierka_prierez_L(300, 10.8, 0, 10.8, true)}, {mierka_prierez_L(0, 10.8, 0, 12)}, {mierka_prierez_L(0, 1.2, 150, 1.2)}};
    for (const Prvky& c : ciary) {
        const Mierka m = mierka_z_pohladov(s_ciarou(c), rl, PR_L60);
        ASSERT_TRUE(m.k);
        EXPECT_EQ(m.popis, u"mierka z pohľadov L60x60x6 = 1:5 — výšky 2 hlavných pohľadov sú rozmery profilu, čiara hrúbky sedí v 1 pohľade"_s);
    }
    const Prvky nie[] = {{mierka_prierez_L(0, 1.3, 300, 1.3)}, {mierka_prierez_L(0, 1.2, 149, 1.2)}, {mierka_prierez_L(0.6, 1.2, 0.6, 3)}, {mierka_prierez_A(0, 1.2, 1, 0, 90)}};
    for (const Prvky& c : nie)
        EXPECT_EQ(mierka_z_pohladov(s_ciarou(c), rl, PR_L60).dovod,
                  u"výšky pohľadov a čiara hrúbky nesedia s profilom L60x60x6 v žiadnej bežnej mierke"_s);

    // An unequal angle 100 × 50 whose views are all 20 high: 50 occurs nowhere.
    const Profil l100{u"L100x50x6"_s, u"L"_s, 100, 50, 6, 6, 8};
    const std::vector<Prvky> sk100{spolu(mierka_prierez_obdlznik(0, 0, 300, 20), {mierka_prierez_L(0, 1.2, 300, 1.2)}), mierka_prierez_obdlznik(0, 50, 300, 70)};
    EXPECT_FALSE(mierka_z_pohladov(sk100, {{0, 0, 300, 20}, {0, 50, 300, 70}}, l100).k);

    // Main views: 79 of 100 is none, 80 is, a view without height is none.
    const std::vector<Prvky> dva{spolu(mierka_prierez_obdlznik(0, 0, 100, 12), {mierka_prierez_L(0, 1.2, 100, 1.2)}), mierka_prierez_obdlznik(0, 50, 80, 62)};
    const QString menej = u"vo výkrese sú menej ako dva hlavné pohľady na určenie mierky z ich výšky"_s;
    EXPECT_EQ(mierka_z_pohladov(dva, {{0, 0, 100, 12}, {0, 50, 79, 62}}, PR_L60).dovod, menej);
    EXPECT_EQ(mierka_z_pohladov(dva, {{0, 0, 100, 12}, {0, 50, 80, 62}}, PR_L60).k, 5.0);
    EXPECT_EQ(mierka_z_pohladov(dva, {{0, 0, 100, 12}, {0, 50, 100, 50}}, PR_L60).dovod, menej);
    EXPECT_EQ(mierka_z_pohladov({dva[0], dva[1], {}}, {{0, 0, 100, 12}, {0, 50, 100, 62}, {0, 70, 79, 90}}, PR_L60).k, 5.0);

    // Two standard scales fit (a drawing so small that the written
    // coordinates' allowance lets 1:5 and 1:10 both pass).
    const Profil male{u"L0.03"_s, u"L"_s, 0.03, 0.03, 0.01, 0.01, 0};
    const std::vector<Prvky> sk_m{{mierka_prierez_L(0, 0.0015, 100, 0.0015)}, {}};
    EXPECT_EQ(mierka_z_pohladov(sk_m, {{0, 0, 100, 0.004}, {0, 10, 100, 10.004}}, male).dovod,
              u"výšky pohľadov sedia vo viacerých mierkach (1:5, 1:10)"_s);

    // Channels and hollow sections are not tried; nor without views, nor
    // with one extent too few.
    for (const Profil& p : {PR_UPN, PR_RHS}) {
        const Mierka m = mierka_z_pohladov(sk, rz, p);
        EXPECT_FALSE(m.k);
        EXPECT_TRUE(m.dovod.isEmpty());
    }
    EXPECT_TRUE(mierka_z_pohladov({}, {}, PR_IPE).dovod.isEmpty());
    EXPECT_TRUE(mierka_z_pohladov(sk, {rz[0]}, PR_IPE).dovod.isEmpty());
}

TEST(MierkaZPohladov, LevelsOfAView) {
    const Rozsah r{0, 0, 100, 10};
    const Prvky p{mierka_prierez_L(0, 2, 50, 2), mierka_prierez_L(0, 3, 49.9, 3), mierka_prierez_L(0, 1, 0, 4), mierka_prierez_L(100, 6, 100, 7), mierka_prierez_L(0.2, 5, 0.2, 8),
                  C(50, 5, 1), mierka_prierez_A(50, 5, 2, 0, 90), mierka_prierez_L(0, 9, 0, 9)};
    EXPECT_EQ(_urovne_pohladu(p, r), (std::vector<double>{2, 1, 4, 6, 7, 9, 9}));
}

// ---------------------------------------------------------------------------
// The scale of a drawing from its profile

TEST(MierkaZProfilu, SectionFirstThenViewsThenTheLength) {
    // The section gives 1:5; the longest view is 180 wide.
    const std::vector<Prvky> sk{l60_1_5(), mierka_prierez_obdlznik(20, 0, 200, 12), mierka_prierez_obdlznik(20, 20, 200, 32)};
    const std::vector<Rozsah> rz{{0, 40, 12, 52}, {20, 0, 200, 12}, {20, 20, 200, 32}};
    const Mierka bez = mierka_z_profilu(sk, rz, PR_L60, std::nullopt);
    ASSERT_TRUE(bez.k);
    EXPECT_TRUE(bez.popis.startsWith(u"mierka z prierezu L60x60x6 = 1:5"_s));
    EXPECT_EQ(mierka_z_profilu(sk, rz, PR_L60, 0.0).popis, bez.popis);
    EXPECT_EQ(mierka_z_profilu(sk, {}, PR_L60, 950.0).popis, bez.popis);
    EXPECT_EQ(mierka_z_profilu(sk, rz, PR_L60, 900.0).popis, bez.popis + u"; kreslená dĺžka 900.0 sedí s L=900 z popisu"_s);
    const Mierka dlha = mierka_z_profilu(sk, rz, PR_L60, 950.0);
    EXPECT_FALSE(dlha.k);
    EXPECT_TRUE(dlha.popis.isEmpty());
    EXPECT_EQ(dlha.dovod, u"mierka 1:5 z profilu L60x60x6 nesedí s dĺžkou z popisu: kreslená dĺžka 900.0 ≠ L=950 — mierka sa neprijala"_s);
    // A length that is no number refuses the scale.
    EXPECT_FALSE(mierka_z_profilu(sk, rz, PR_L60, std::nan("")).k);
    // 901.25 mm lies within 1.4 mm of 900; 901.5 does not.
    std::vector<Rozsah> rz2 = rz;
    rz2[1].x1 = 200.25;
    EXPECT_TRUE(mierka_z_profilu(sk, rz2, PR_L60, 900.0).popis.endsWith(u"; kreslená dĺžka 901.2 sedí s L=900 z popisu"_s));
    rz2[1].x1 = 200.3;
    EXPECT_EQ(mierka_z_profilu(sk, rz2, PR_L60, 900.0).dovod,
              u"mierka 1:5 z profilu L60x60x6 nesedí s dĺžkou z popisu: kreslená dĺžka 901.5 ≠ L=900 — mierka sa neprijala"_s);
    // A column drawn standing: its height is the length.
    // (every view a section here, so no main view is held against the scale);
    // equally far, the width is named.
    const std::vector<Rozsah> stoji{{0, 0, 12, 180}};
    EXPECT_TRUE(mierka_z_profilu({l60_1_5()}, stoji, PR_L60, 900.0).popis.endsWith(u"; kreslená dĺžka 900.0 sedí s L=900 z popisu"_s));
    EXPECT_TRUE(mierka_z_profilu({l60_1_5()}, {{0, 0, 180, 12}}, PR_L60, 480.0).dovod.contains(u"kreslená dĺžka 900.0 ≠ L=480"_s));

    // Without a section the views decide.
    const std::vector<Prvky> bez_prierezu{spolu(mierka_prierez_obdlznik(0, 0, 180, 12), {mierka_prierez_L(0, 1.2, 180, 1.2)}), pohlad(0, 20, 180, 32)};
    const std::vector<Rozsah> rb{{0, 0, 180, 12}, {0, 20, 180, 32}};
    const Mierka b = mierka_z_profilu(bez_prierezu, rb, PR_L60, 900.0);
    ASSERT_TRUE(b.k);
    EXPECT_EQ(b.popis, u"mierka z pohľadov L60x60x6 = 1:5 — výšky 2 hlavných pohľadov sú rozmery profilu, čiara hrúbky sedí v 1 " u"pohľade; kreslená dĺžka 900.0 sedí s L=900 z popisu"_s);
    // A drawn section that fits no scale decides: the views are not asked.
    const std::vector<Prvky> zly{bez_prierezu[0], bez_prierezu[1], zmensi(uholnik(60, 60, 8, 8, 4), 5)};
    const Mierka z = mierka_z_profilu(zly, {rb[0], rb[1], {0, 40, 12, 52}}, PR_L60, 900.0);
    EXPECT_FALSE(z.k);
    EXPECT_EQ(z.dovod, u"prierez v kresbe 12 × 12 (kreslené jednotky) nesedí s profilom L60x60x6 v žiadnej mierke — mierka z prierezu sa neurčila"_s);
    // A channel without a section: the views do not handle it, the section's reason stays.
    const Mierka u = mierka_z_profilu(bez_prierezu, rb, PR_UPN, 900.0);
    EXPECT_FALSE(u.k);
    EXPECT_EQ(u.dovod, u"vo výkrese sa nenašiel prierez profilu (uzavretý obrys z čiar a oblúkov)"_s);
    // A plate: neither method, no reason.
    const Mierka pl = mierka_z_profilu(bez_prierezu, rb, Profil{u"BL10"_s, u"B"_s, 10, 100, 10, 0, 0}, 900.0);
    EXPECT_FALSE(pl.k);
    EXPECT_TRUE(pl.popis.isEmpty());
    EXPECT_TRUE(pl.dovod.isEmpty());
}

// ---------------------------------------------------------------------------
// The thickness of an equal-leg angle

TEST(MierkaHrubkaUholnika, ThicknessFromTheSection) {
    const auto t = hrubka_uholnika_z_prierezu({l60_1_5(), pohlad(20, 0, 200, 12)}, 60, std::nullopt,
                                              std::vector<Rozsah>{{0, 40, 12, 52}, {20, 0, 200, 12}});
    ASSERT_TRUE(t.hrubka);
    EXPECT_EQ(*t.hrubka, 6.0);
    ASSERT_TRUE(t.zhoda);
    EXPECT_EQ(t.zhoda->k, 5.0);
    EXPECT_TRUE(t.dovod.isEmpty());
    EXPECT_EQ(hrubka_uholnika_z_prierezu({l60_1_5()}, 60).hrubka, 6.0);  // without extents

    // A known scale: 0.4 % off fits, 0.6 % does not.
    const Prvky l502 = zmensi(uholnik(60, 60, 6, 8, 4), 5.02), l503 = zmensi(uholnik(60, 60, 6, 8, 4), 5.03);
    EXPECT_EQ(hrubka_uholnika_z_prierezu({l502}, 60, 5.0).hrubka, 6.0);
    EXPECT_EQ(hrubka_uholnika_z_prierezu({l503}, 60, 5.0).dovod, u"prierez vo výkrese nesedí so žiadnym uholníkom L60 z katalógu"_s);

    const struct {
        std::vector<Prvky> sk;
        double a;
        std::optional<std::vector<Rozsah>> rz;
        const char* dovod;
    } pripady[] = {
        {{ipe200()}, 61, std::nullopt, "vo výkrese sa nenašiel prierez profilu"},
        {{l60_1_5()}, 60.5, std::nullopt, "katalóg nepozná hrúbky uholníka L60.5 (alebo chýba tabuľka profilov)"},
        {{l60_1_5(), zmensi(uholnik(60, 60, 8, 8, 4), 5)}, 60, std::nullopt, "prierez vo výkrese nesedí so žiadnym uholníkom L60 z katalógu"},
        {{l60_1_5(), mierka_prierez_obdlznik(20, 0, 200, 30)},
         60,
         std::vector<Rozsah>{{0, 40, 12, 52}, {20, 0, 200, 30}},
         "výška pohľadu 30 × mierka 1:5 z prierezu = 150 mm nesedí s rozmermi profilu (60) — prierez je asi kreslený v inej mierke "
         "než pohľady"},
    };
    for (const auto& c : pripady) {
        const auto r = hrubka_uholnika_z_prierezu(c.sk, c.a, std::nullopt, c.rz);
        EXPECT_FALSE(r.hrubka) << c.dovod;
        EXPECT_FALSE(r.zhoda);
        EXPECT_EQ(r.dovod, base::to_q(c.dovod));
    }
    // Two catalogue thicknesses that both fit: none is chosen.
    const auto bez_polomerov = [](const char* nazov, double t) {
        return profiles::core::Riadok{"L", nazov, "EN 10056-1", 60, 60, t, t, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    };
    const profiles::core::Riadok riadky[] = {bez_polomerov("L 60x60x6", 6), bez_polomerov("L 60x60x6.02", 6.02)};
    VlastneRiadky v(riadky);
    EXPECT_EQ(hrubky_rovnoramenneho(60), (std::vector<double>{6, 6.02}));
    EXPECT_EQ(hrubka_uholnika_z_prierezu({zmensi(uholnik(60, 60, 6.01, 0, 0), 5)}, 60).dovod,
              u"hrúbka uholníka sa z prierezu neurčila jednoznačne"_s);
}

// ---------------------------------------------------------------------------
// The flat reader's neighbours

// The reader's check of a dimension scale against the drawing asks the
// scale module through its neighbour table: connected, the drawn IPE 200
// section and the view heights confirm 1:5; unconnected, nothing is measured.
TEST(MierkaSusedia, TheFlatReaderAsksThroughTheTable) {
    const std::vector<Prvky> sk{spolu(mierka_prierez_obdlznik(0, 0, 180, 40), {mierka_prierez_L(0, 1.7, 180, 1.7), mierka_prierez_L(0, 38.3, 180, 38.3)}),
                                pohlad(0, 100, 180, 120), pohni(ipe200(), false, false, false, 200, 0)};
    const std::vector<Rozsah> rz{{0, 0, 180, 40}, {0, 100, 180, 120}, {200, 0, 220, 40}};
    // A dimension whose DIMLFAC makes 1:10 of a 1:5 drawing.
    flat::plochy::Kota k;
    k.hodnota = 1800;
    k.a = {0, 0};
    k.b = {180, 0};
    k.vodorovna = true;
    k.zdroj = u"dimlfac:2"_s;
    flat::plochy::Susedia s;
    pripoj_mierku(s);
    std::vector<flat::plochy::UpozornenieKot> u;
    const auto r = flat::plochy::_kd_proti_kresbe({k}, 10.0, sk, rz, PR_IPE, std::nullopt, &u, &s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->geo, 5.0);
    EXPECT_EQ(r->odporuju, std::vector<size_t>{0});
    EXPECT_TRUE(r->merania.contains(u"prierez v kresbe sedí s profilom IPE200"_s)) << r->merania.toStdString();
    EXPECT_TRUE(r->merania.contains(u"výšky hlavných pohľadov sedia s profilom IPE200"_s)) << r->merania.toStdString();
    const flat::plochy::Susedia prazdne;
    EXPECT_FALSE(flat::plochy::_kd_proti_kresbe({k}, 10.0, sk, rz, PR_IPE, std::nullopt, &u, &prazdne));
    ASSERT_TRUE(s.mierka_z_profilu && s.text_mierky && s.zaokruhli_mierku);
    EXPECT_EQ(std::get<0>(s.mierka_z_profilu(sk, rz, PR_IPE, 900.0)), 5.0);
    EXPECT_EQ(s.text_mierky(0.5), u"2:1"_s);
}

}  // namespace mierka_prierez_test
