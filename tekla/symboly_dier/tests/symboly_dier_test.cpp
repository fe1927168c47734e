// Hole symbols: cross and plus marks, stadium and rounded-rectangle
// outlines, and wall holes of hollow sections from edge pairs.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "nc1/parser.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"

namespace symboly_dier_test {

using namespace tekla;
using namespace tekla::profil_pohlady;
using namespace tekla::zlomy;
using namespace tekla::symboly_dier;
using namespace tekla::zahlbenia;

namespace {

using namespace Qt::StringLiterals;

// Keeps a view or a view model alive for the whole test run; the classified
// view list holds plain pointers.
template <class T>
T* symboly_dier_drz(std::shared_ptr<T> p) {
    static std::vector<std::shared_ptr<void>> drzane;
    drzane.push_back(p);
    return p.get();
}

// A cross of four arms around (cx, cy): vertical arms from `od` to `po` out
// from the centre below and above, horizontal arms likewise.
std::vector<Usecka> kriz(double cx, double cy, double od, double po) {
    return {{cx, cy - po, cx, cy - od}, {cx, cy + od, cx, cy + po}, {cx - po, cy, cx - od, cy}, {cx + od, cy, cx + po, cy}};
}

}  // namespace

TEST(HoleCrosses, CrossesOfHiddenHoles) {
    struct Pripad {
        const char* nazov;
        std::vector<Usecka> ciary;
        std::vector<KruhZnacky> ocakavane;
    } pripady[] = {
        {"empty", {}, {}},
        {"oblique lines only", {{0, 0, 5, 5}, {0, 5, 5, 0}}, {}},
        // Arms 0..6 and 12..18, horizontal arms at 9: centre (0, 9), r 4.5.
        {"the drawn cross", {{0, 0, 0, 6}, {0, 12, 0, 18}, {-6, 9, -1, 9}, {1, 9, 6, 9}}, {{0, 9, 4.5}}},
        {"both horizontal arms on one side", {{0, 0, 0, 6}, {0, 12, 0, 18}, {1, 9, 3, 9}, {3.5, 9, 6, 9}}, {{0, 9, 4.5}}},
        {"a single horizontal arm", {{0, 0, 0, 6}, {0, 12, 0, 18}, {1, 9, 6, 9}}, {}},
        // A horizontal line through the centre never counts.
        {"an unbroken horizontal line", {{0, 0, 0, 6}, {0, 12, 0, 18}, {-6, 9, 6, 9}, {1, 9.2, 6, 9.2}}, {}},
        // Gap of exactly three lower-arm lengths (arm 2, gap 6).
        {"gap of three arm lengths", {{0, 4, 0, 6}, {0, 12, 0, 14}, {-4, 9, -1, 9}, {1, 9, 4, 9}}, {{0, 9, 2.5}}},
        {"gap slightly larger", {{0, 4, 0, 6}, {0, 12.01, 0, 14}, {-4, 9, -1, 9}, {1, 9, 4, 9}}, {}},
        // Arms leaning 0.5 over 6 still count as vertical (limit 0.09·6).
        {"slightly slanted arms", {{0, 0, 0.5, 6}, {0.5, 12, 1, 18}, {-6, 9, -1, 9}, {1.5, 9, 6, 9}}, {{0.5, 9, 4.5}}},
        {"a cross drawn twice", {{0, 0, 0, 6}, {0, 12, 0, 18}, {-6, 9, -1, 9}, {1, 9, 6, 9},
                                 {0, 0, 0, 6}, {0, 12, 0, 18}, {-6, 9, -1, 9}, {1, 9, 6, 9}}, {{0, 9, 4.5}}},
        {"two crosses", [] { auto a = kriz(0, 0, 3, 9); auto b = kriz(50, 20, 3, 9); a.insert(a.end(), b.begin(), b.end()); return a; }(),
         {{0, 0, 4.5}, {50, 20, 4.5}}},
    };
    for (const Pripad& p : pripady) {
        const auto out = _krize(p.ciary);
        ASSERT_EQ(out.size(), p.ocakavane.size()) << p.nazov;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].cx, p.ocakavane[i].cx, 1e-12) << p.nazov;
            EXPECT_NEAR(out[i].cy, p.ocakavane[i].cy, 1e-12) << p.nazov;
            EXPECT_NEAR(out[i].r, p.ocakavane[i].r, 1e-12) << p.nazov;
        }
        EXPECT_TRUE(_plus_krize(p.ciary).empty()) << p.nazov;
    }
}

TEST(HoleCrosses, ThreeCollinearPiecesGiveEveryFittingCentre) {
    // Pieces 0..2, 4..6, 8..10 with arms at 3 and 7: the pairs (1,2) and
    // (2,3) give centres 3 and 7; the pair (1,3) fits by its gap (exactly
    // 3·2) but has no arms at its centre 5.
    const std::vector<Usecka> c{{0, 0, 0, 2}, {0, 4, 0, 6}, {0, 8, 0, 10}, {-2, 3, -0.5, 3},
                                {0.5, 3, 2, 3},  {-2, 7, -0.5, 7}, {0.5, 7, 2, 7}};
    const auto out = _krize(c);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (KruhZnacky{0, 3, 1.5}));
    EXPECT_EQ(out[1], (KruhZnacky{0, 7, 1.5}));
}

TEST(HoleCrosses, PlusMarks) {
    struct Pripad {
        const char* nazov;
        std::vector<Usecka> ciary;
        std::optional<KruhZnacky> ocakavane;
    } pripady[] = {
        {"equal lines", {{0, -5, 0, 5}, {-5, 0, 5, 0}}, KruhZnacky{0, 0, 2.5}},
        // 10 and 10.5 agree within 0.05 of the longer (0.5 <= 0.525): r 2.5625.
        {"10 and 10.5", {{0, -5, 0, 5}, {-5.25, 0, 5.25, 0}}, KruhZnacky{0, 0, 2.5625}},
        {"10 and 10.6", {{0, -5, 0, 5}, {-5.3, 0, 5.3, 0}}, std::nullopt},
        // Crossed 0.25 off the horizontal line's middle: more than 0.02·10.
        {"off the middle", {{0.25, -5, 0.25, 5}, {-5, 0, 5, 0}}, std::nullopt},
        {"within the middle tolerance", {{0.125, -5, 0.125, 5}, {-5, 0, 5, 0}}, KruhZnacky{0.125, 0, 2.5}},
        {"drawn twice", {{0, -5, 0, 5}, {-5, 0, 5, 0}, {0, -5, 0, 5}, {-5, 0, 5, 0}}, KruhZnacky{0, 0, 2.5}},
        {"slanted beyond 0.02", {{0, -5, 0.5, 5}, {-5, 0, 5, 0}}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        const auto out = _plus_krize(p.ciary);
        if (!p.ocakavane) {
            EXPECT_TRUE(out.empty()) << p.nazov;
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << p.nazov;
        EXPECT_EQ(out[0], *p.ocakavane) << p.nazov;
        EXPECT_TRUE(_krize(p.ciary).empty()) << p.nazov;  // an unbroken plus is no hidden-hole cross
    }
}

namespace {

// Points of a stadium of width d and length l about (cx, cy), its axis at
// angle a (radians), each half circle cut into n chords; both apexes and the
// four tangent points are among them.
std::vector<Bod2> stadion(double cx, double cy, double d, double l, double a, int n = 8) {
    std::vector<Bod2> out;
    const double e = (l - d) / 2, r = d / 2;
    for (int k = 0; k <= n; ++k) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * k / n;
        out.push_back({e + r * std::cos(t), r * std::sin(t)});
        out.push_back({-e - r * std::cos(t), -r * std::sin(t)});
    }
    for (Bod2& b : out) b = {cx + b[0] * std::cos(a) - b[1] * std::sin(a), cy + b[0] * std::sin(a) + b[1] * std::cos(a)};
    return out;
}

}  // namespace

TEST(HoleOutlines, StadiumInARotatedFrame) {
    const double u45 = std::numbers::pi / 4, u90 = std::numbers::pi / 2;
    struct Pripad {
        const char* nazov;
        std::vector<Bod2> pts;
        double uhol;
        std::optional<Stadion> ocakavane;
    } pripady[] = {
        {"39 x 14 along 45 degrees", stadion(10, 20, 14, 39, u45), u45, Stadion{10, 20, 14, 39, 14}},
        {"the same tested across", stadion(10, 20, 14, 39, u45), u45 + u90, Stadion{10, 20, 14, 14, 39}},
        {"a circle", stadion(0, 0, 10, 10, 0, 16), 0, Stadion{0, 0, 10, 10, 10}},
        {"points on one line", {{0, 0}, {5, 0}, {10, 0}}, 0, std::nullopt},
        {"the stadium at a wrong angle", stadion(10, 20, 14, 39, u45), 0.3, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        const auto s = _stadion_v_ramci(p.pts, p.uhol);
        ASSERT_EQ(s.has_value(), p.ocakavane.has_value()) << p.nazov;
        if (!s) continue;
        EXPECT_NEAR(s->cx, p.ocakavane->cx, 1e-9) << p.nazov;
        EXPECT_NEAR(s->cy, p.ocakavane->cy, 1e-9) << p.nazov;
        EXPECT_NEAR(s->d, p.ocakavane->d, 1e-9) << p.nazov;
        EXPECT_NEAR(s->w, p.ocakavane->w, 1e-9) << p.nazov;
        EXPECT_NEAR(s->h, p.ocakavane->h, 1e-9) << p.nazov;
    }
}

TEST(HoleOutlines, StadiumPointToleranceIsInclusive) {
    // An axis-parallel stadium 20 x 10 with one more point moved inwards
    // from a straight side (the extents stay): off by 0.2 it passes the
    // limit 0.02·d + 0.001 = 0.201, off by 0.21 it fails.
    auto mit = [](double o) {
        std::vector<Bod2> p = stadion(0, 0, 10, 20, 0);
        p.push_back({0, 5 - o});
        return p;
    };
    EXPECT_TRUE(_stadion_v_ramci(mit(0.2), 0));
    EXPECT_FALSE(_stadion_v_ramci(mit(0.21), 0));
}

namespace {

// A rounded rectangle w × h about the origin with corner radii rx (along x)
// and ry (along y), the corners cut into chords; returns points and segments.
std::pair<std::vector<Bod2>, std::vector<Usecka>> zaobleny(double w, double h, double rx, double ry, int n = 4) {
    std::vector<Bod2> obrys;
    const double ax = w / 2 - rx, ay = h / 2 - ry;
    const double sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        const double t0 = std::numbers::pi / 2 * k;
        for (int i = 0; i <= n; ++i) {
            const double t = t0 + std::numbers::pi / 2 * i / n;
            obrys.push_back({sx[k] * ax + rx * std::cos(t), sy[k] * ay + ry * std::sin(t)});
        }
    }
    std::vector<Usecka> seg;
    std::vector<Bod2> pts;
    for (size_t i = 0; i < obrys.size(); ++i) {
        const Bod2 a = obrys[i], b = obrys[(i + 1) % obrys.size()];
        if (a == b) continue;
        seg.push_back({a[0], a[1], b[0], b[1]});
        pts.push_back(a);
        pts.push_back(b);
    }
    return {pts, seg};
}

}  // namespace

TEST(HoleOutlines, RoundedRectangles) {
    struct Pripad {
        const char* nazov;
        double w, h, rx, ry;
        std::optional<ZaoblenyObdlznik> ocakavane;
    } pripady[] = {
        {"48 x 20 with corners of 9", 48, 20, 9, 9, ZaoblenyObdlznik{0, 0, 18, 30, 2}},
        {"a plain rectangle", 48, 20, 0, 0, std::nullopt},
        {"corner gaps 9 and 6", 48, 20, 9, 6, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        const auto [pts, seg] = zaobleny(p.w, p.h, p.rx, p.ry);
        const auto z = _zaoblene_obdlzniky_hrany(pts, seg);
        ASSERT_EQ(z.has_value(), p.ocakavane.has_value()) << p.nazov;
        if (!z) continue;
        EXPECT_NEAR(z->cx, p.ocakavane->cx, 1e-9) << p.nazov;
        EXPECT_NEAR(z->cy, p.ocakavane->cy, 1e-9) << p.nazov;
        EXPECT_NEAR(z->d, p.ocakavane->d, 1e-9) << p.nazov;
        EXPECT_NEAR(z->ex, p.ocakavane->ex, 1e-9) << p.nazov;
        EXPECT_NEAR(z->ey, p.ocakavane->ey, 1e-9) << p.nazov;
    }
}

TEST(HoleOutlines, CornerGapsThatDifferALittleStillGiveOneRadius) {
    // Straight sides that leave gaps of 9 along x and 8.5 along y, the points
    // only on the straight sides: R = 8.75.
    const std::vector<Usecka> seg{{-15, -10, 15, -10}, {15, 10, -15, 10}, {-24, -1.5, -24, 1.5}, {24, 1.5, 24, -1.5}};
    std::vector<Bod2> pts;
    for (const Usecka& s : seg) {
        pts.push_back({s.x1, s.y1});
        pts.push_back({s.x2, s.y2});
    }
    const auto z = _zaoblene_obdlzniky_hrany(pts, seg);
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->d, 17.5);
    EXPECT_DOUBLE_EQ(z->ex, 48 - 17.5);
    EXPECT_DOUBLE_EQ(z->ey, 20 - 17.5);
    // No straight vertical side longer than t: none.
    const std::vector<Usecka> bez{{-15, -10, 15, -10}, {15, 10, -15, 10}};
    EXPECT_FALSE(_zaoblene_obdlzniky_hrany({{-24, 0}, {24, 0}, {-15, -10}, {15, 10}}, bez));
}

// ---------------------------------------------------------------------------
// Wall holes of a rectangular hollow section

namespace {

// An RHS 1000 long, 50 deep, wall 4, drawn at 1:1: the front view over y
// 100..150 and the view from above below it (0..50), whose bolt group holds
// short edge lines across the front-wall band (y 0..4, farther from the
// front view) and the back-wall band (46..50, next to it).
PohladyDielu rhs(const std::vector<double>& v_hrany, const std::vector<double>& h_hrany) {
    auto obdlznik = [](double y0, double y1) {
        auto v = std::make_shared<TPohlad>();
        v->segs = {{0, y0, 1000, y0, {}}, {1000, y0, 1000, y1, {}}, {1000, y1, 0, y1, {}}, {0, y1, 0, y0, {}}};
        return v;
    };
    auto f = obdlznik(100, 150);
    f->vid = QStringLiteral("1");
    auto t = obdlznik(0, 50);
    t->vid = QStringLiteral("2");
    Bolt b;
    for (double x : v_hrany) b.ciary.push_back({x, 0, x, 4});
    for (double x : h_hrany) b.ciary.push_back({x, 46, x, 50});
    t->bolty.push_back(b);
    return {PohladDielu{symboly_dier_drz(f), symboly_dier_drz(std::make_shared<Pohlad11>(f, 1.0)), QStringLiteral("f"), {}},
            PohladDielu{symboly_dier_drz(t), symboly_dier_drz(std::make_shared<Pohlad11>(t, 1.0)), QStringLiteral("p"), {}}};
}

std::optional<double> bez_posunov(const Pohlad11& p, const Posuny& ps, double x11) {
    return realne_x(p, ps, x11, 1000);
}

struct D {
    const char* plocha;
    double x, y, d, slot = 0;
    bool bez_kruhu = false;
    friend bool operator==(const D&, const D&) = default;
};
std::ostream& operator<<(std::ostream& o, const D& d) {
    return o << d.plocha << " x" << d.x << " y" << d.y << " d" << d.d << " slot" << d.slot << (d.bez_kruhu ? " bez" : "");
}

Diera diera(const D& d) {
    Diera n(base::to_q(d.plocha), d.x, d.y, d.d);
    n.slot = d.slot;
    n.bez_kruhu.v = d.bez_kruhu;
    return n;
}
std::vector<D> diery(const Vysledok& r) {
    std::vector<D> out;
    for (const Diera& d : r.diery) {
        const char* p = d.plocha == QLatin1String("v") ? "v" : d.plocha == QLatin1String("h") ? "h" : "?";
        out.push_back({p, d.x, d.y, d.d, d.slot, d.bez_kruhu.v});
    }
    return out;
}

}  // namespace

TEST(HollowSectionWalls, HolesFromEdgePairs) {
    const char* nezname = "x=108.9: diera Ø18 v prednej stene len z hrán v pohľade zhora — poloha y neznáma, ručne";
    struct Pripad {
        const char* nazov;
        std::vector<double> v, h;
        std::vector<D> pred, po;
        std::vector<const char*> kontrola, info;
    } pripady[] = {
        {"the middle edge is the centre line",
         {100, 105, 110},
         {},
         {{"h", 105, 20, 10}},
         {{"h", 105, 20, 10}, {"v", 105, 20, 10, 0, true}},
         {},
         {"x=105: diera Ø10 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø10"}},
        {"edges 2.5 apart: the first goes, pairing goes on",
         {97.5, 100, 117.8},
         {},
         {{"h", 108.9, 30, 18}},
         {{"h", 108.9, 30, 18}, {"v", 108.9, 30, 18, 0, true}},
         {},
         {"x=108.9: diera Ø18 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø18"}},
        {"pairs exactly 3 and 60 wide",
         {100, 103, 200, 260},
         {},
         {{"h", 101.5, 10, 3}, {"h", 230, 10, 60}},
         {{"h", 101.5, 10, 3}, {"h", 230, 10, 60}, {"v", 101.5, 10, 3, 0, true}, {"v", 230, 10, 60, 0, true}},
         {},
         {"x=101.5: diera Ø3 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø3",
          "x=230: diera Ø60 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø60"}},
        {"no concentric hole", {100, 117.8}, {}, {}, {}, {nezname}, {}},
        {"two concentric holes",
         {100, 117.8},
         {},
         {{"h", 108.9, 10, 18}, {"h", 108.9, 40, 18}},
         {{"h", 108.9, 10, 18}, {"h", 108.9, 40, 18}},
         {nezname},
         {}},
        {"equally spaced edges",
         {100, 110, 120, 130},
         {},
         {{"h", 110, 25, 20}},
         {{"h", 110, 25, 20}, {"v", 110, 25, 20, 0, true}},
         {},
         {"x=110: diera Ø20 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø20"}},
        {"a hole of the wall already there", {100, 117.8}, {}, {{"v", 109.5, 25, 10}}, {{"v", 109.5, 25, 10}}, {}, {}},
        {"the whole slot in the other wall",
         {176, 224.4},
         {},
         {{"h", 200, 25, 18, 30}},
         {{"h", 200, 25, 18, 30}, {"v", 200, 25, 18, 30, true}},
         {},
         {"x=200.2: oválna diera Ø18 × 48 aj v prednej stene (hrany v pohľade zhora majú celú dĺžku oválu)"}},
        {"a round hole in the other wall's slot",
         {191, 209},
         {},
         {{"h", 200, 25, 18, 30}},
         {{"h", 200, 25, 18, 30}, {"v", 200, 25, 18, 0, true}},
         {},
         {"x=200: diera Ø18 v prednej stene z hrán v pohľade zhora, y ako sústredná Ø18"}},
        // A slot's ends lie (d + slot)/2 from its centre: 176 and 224 are
        // its own edges, and 170 alone pairs with nothing.
        {"a slot explains the edges at both its ends",
         {170, 176, 224},
         {},
         {{"v", 200, 25, 18, 30}},
         {{"v", 200, 25, 18, 30}},
         {},
         {}},
        {"a front circle that only marks the back opening",
         {},
         {291, 309},
         {{"v", 300, 25, 18}},
         {{"h", 300, 25, 18, 0, true}},
         {},
         {"x=300: diera Ø18 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø18",
          "x=300: kružnica Ø18 v čelnom pohľade je len značka otvoru — pohľad zhora ukazuje hrany diery iba v "
          "zadnej stene (h), v prednej (v) nie je"}},
        {"a hole through both walls",
         {291, 309},
         {291, 309},
         {{"v", 300, 25, 18}},
         {{"v", 300, 25, 18}, {"h", 300, 25, 18, 0, true}},
         {},
         {"x=300: diera Ø18 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø18"}},
        {"a front hole found without a circle stays",
         {},
         {291, 309},
         {{"v", 300, 25, 18, 0, true}},
         {{"v", 300, 25, 18, 0, true}, {"h", 300, 25, 18, 0, true}},
         {},
         {"x=300: diera Ø18 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø18"}},
        {"a slotted front hole stays",
         {},
         {291, 309},
         {{"v", 300, 25, 18, 20}},
         {{"v", 300, 25, 18, 20}, {"h", 300, 25, 18, 0, true}},
         {},
         {"x=300: diera Ø18 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø18"}},
        // Wider than 60 up to the walls' flat width (84 here): a hole beside
        // its twin of the other wall, a lone edge no end of it.
        {"a large hole through both walls",
         {465, 535},
         {465, 535},
         {{"v", 500, 50, 70}},
         {{"v", 500, 50, 70}, {"h", 500, 50, 70, 0, true}},
         {},
         {"x=500: diera Ø70 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø70"}},
        {"a lone edge before a large hole's edges",
         {465, 535},
         {400, 465, 535},
         {{"v", 500, 50, 70}},
         {{"v", 500, 50, 70}, {"h", 500, 50, 70, 0, true}},
         {},
         {"x=500: diera Ø70 v zadnej stene z hrán v pohľade zhora, y ako sústredná Ø70"}},
        {"edges 70 apart without a twin", {}, {465, 535}, {}, {}, {}, {}},
        {"wider than the flat width", {455, 545}, {455, 545}, {{"v", 500, 50, 90}}, {{"v", 500, 50, 90}}, {}, {}},
    };
    for (const Pripad& p : pripady) {
        Vysledok r(u"1"_s, 1, u"RHS100*50*4"_s, 1000);
        for (const D& d : p.pred) r.diery.push_back(diera(d));
        _steny_m(r, rhs(p.v, p.h), 4, 84, bez_posunov);
        EXPECT_EQ(diery(r), p.po) << p.nazov;
        QStringList k, i;
        for (const char* t : p.kontrola) k << base::to_q(t);
        for (const char* t : p.info) i << base::to_q(t);
        EXPECT_EQ(r.kontrola, k) << p.nazov;
        EXPECT_EQ(r.info, i) << p.nazov;
    }
}

TEST(HollowSectionWalls, HolesKeepTheirIdentityOutsideEquality) {
    // Sets of holes are held by identity across removals: a copy is the same
    // hole, an equal new one is another, and neither the identity nor the
    // found-without-circle flag takes part in equality.
    const Diera a = diera({"v", 300, 25, 18});
    Diera b = diera({"v", 300, 25, 18, 0, true});
    const Diera kopia = a;
    EXPECT_EQ(kopia.ident.v, a.ident.v);
    EXPECT_NE(b.ident.v, a.ident.v);
    EXPECT_EQ(a, b);
    b.d = 18.5;
    EXPECT_NE(a, b);
}

// ---------------------------------------------------------------------------
// Through the view reader and the NC1 writer

namespace {

// A Tekla sheet: every object block inserted into model space at the origin.
struct SymbolyDierHarok {
    drawing::testsupport::VzorkaVykresu v;
    int id = 100;
    dxf::entities::BaseLayout& objekt(const char* typ, const char* vid) {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(base::to_q(typ)).arg(++id).arg(base::to_q(vid));
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    }
    Pohlady precitaj(const char* subor) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(base::to_q(subor));
        v.uloz(cesta);
        return nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    }
};

}  // namespace

// RHS 100×50×4, 1000 long, at 1:10: the front view with two circles Ø18 at
// x 300 and 700; below it the view from above, whose bolt group shows the
// hole at 300 through both walls and the one at 700 in the back wall only.
TEST(HollowSectionWalls, FrontAndTopViewOfASheet) {
    SymbolyDierHarok h;
    auto obrys = [&](const char* vid, double y0, double y1) {
        auto& p = h.objekt("Part", vid);
        h.v.ciara(p, 0, y0, 100, y0);
        h.v.ciara(p, 100, y0, 100, y1);
        h.v.ciara(p, 100, y1, 0, y1);
        h.v.ciara(p, 0, y1, 0, y0);
    };
    obrys("1", 0, 10);
    auto& b1 = h.objekt("Bolt", "1");
    h.v.kruh(b1, 30, 5, 0.9);
    h.v.kruh(b1, 70, 5, 0.9);
    obrys("2", -20, -15);
    auto& b2 = h.objekt("Bolt", "2");
    for (double x : {29.1, 30.9, 69.1, 70.9}) h.v.ciara(b2, x, -15.4, x, -15);  // back wall, next to the front view
    for (double x : {29.1, 30.9}) h.v.ciara(b2, x, -20, x, -19.6);             // front wall

    const Pohlady vs = h.precitaj("rhs-steny.dxf");
    ASSERT_EQ(vs.size(), 2u);
    const PohladyDielu pp{PohladDielu{vs[0].get(), symboly_dier_drz(std::make_shared<Pohlad11>(vs[0], 10)), u"f"_s, {}},
                          PohladDielu{vs[1].get(), symboly_dier_drz(std::make_shared<Pohlad11>(vs[1], 10)), u"p"_s, {}}};
    const RealneX rx = [](const Pohlad11& p, const Posuny& ps, double x11) { return realne_x(p, ps, x11, 1000); };
    EXPECT_EQ(_hrany_stien_m(pp, 4, rx), (HranyStien{{291, 309}, {291, 309, 691, 709}}));

    Vysledok r(u"1"_s, 1, u"RHS100*50*4"_s, 1000);
    const Pohlad11& pf = *pp[0].p;
    for (const Kruh& k : vs[0]->bolty[0].kruhy)
        r.diery.emplace_back(u"v"_s, *rx(pf, {}, pf.x(k.cx)), pf.y(k.cy), 2 * k.r * pf.s);
    _steny_m(r, pp, 4, 84, rx);
    EXPECT_EQ(diery(r), (std::vector<D>{{"v", 300, 50, 18}, {"h", 300, 50, 18, 0, true}, {"h", 700, 50, 18, 0, true}}));
    EXPECT_TRUE(r.kontrola.isEmpty());
    ASSERT_EQ(r.info.size(), 3);
    EXPECT_TRUE(r.info[2].startsWith(u"x=700: kružnica Ø18 v čelnom pohľade je len značka otvoru"_s));
}

// A slot copied into the other wall and a tapped hole, written as NC1 and
// read back: the slot row starts at its first end's centre and the read
// slot spans exactly the edges it was found from.
TEST(HollowSectionWalls, SlotAndTappedHoleThroughTheNc1Writer) {
    Vysledok r(u"1"_s, 1, u"RHS100*50*4"_s, 1000);
    r.h = 100, r.b = 50, r.tw = 4, r.tf = 4;
    r.diery = {diera({"h", 200, 25, 18, 30})};
    _steny_m(r, rhs({176, 224}, {}), 4, 84, bez_posunov);
    ASSERT_EQ(r.diery.size(), 2u);
    Diera zavit(u"v"_s, 500, 25, 16);
    zavit.zavit = true;
    r.diery.push_back(zavit);
    ASSERT_TRUE(drawing::diery::nc1_nezapisane(r).isEmpty()) << drawing::diery::nc1_nezapisane(r).join(u"; "_s).toStdString();
    const auto part = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    ASSERT_EQ(part.holes.size(), 3u);
    for (const auto& o : part.holes) {
        if (o.hole_type == u"g"_s) {
            EXPECT_EQ(o.face, u"v"_s);
            EXPECT_DOUBLE_EQ(o.x, 500);
            EXPECT_DOUBLE_EQ(o.diameter, 16);
            EXPECT_FALSE(o.slot);
            continue;
        }
        EXPECT_TRUE(o.face == u"v"_s || o.face == u"h"_s);
        ASSERT_TRUE(o.slot);
        EXPECT_DOUBLE_EQ(o.x, 185);
        EXPECT_DOUBLE_EQ(o.slot_dx, 30);
        EXPECT_DOUBLE_EQ(o.x - o.diameter / 2, 176);
        EXPECT_DOUBLE_EQ(o.x + o.slot_dx + o.diameter / 2, 224);
        EXPECT_DOUBLE_EQ(o.y, 25);
    }
}

// ---------------------------------------------------------------------------
// Oval holes

namespace {

// A closed polyline through the points, one segment per pair of neighbours.
std::vector<Usecka> slucka(const std::vector<Bod2>& b) {
    std::vector<Usecka> out;
    for (size_t i = 0; i < b.size(); ++i) {
        const Bod2& a = b[i];
        const Bod2& c = b[(i + 1) % b.size()];
        out.push_back({a[0], a[1], c[0], c[1]});
    }
    return out;
}
// The corners of a stadium outline w long, d wide about (cx, cy), its axis at
// `uhol` degrees, each half circle cut into n chords (tips are corners).
std::vector<Bod2> stadion_obrys(double cx, double cy, double d, double w, double uhol, int n = 8) {
    std::vector<Bod2> b;
    const double e = (w - d) / 2, r = d / 2;
    for (int k = 0; k <= n; ++k) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * k / n;
        b.push_back({e + r * std::cos(t), r * std::sin(t)});
    }
    for (int k = 0; k <= n; ++k) {
        const double t = std::numbers::pi / 2 + std::numbers::pi * k / n;
        b.push_back({-e + r * std::cos(t), r * std::sin(t)});
    }
    const double a = uhol * std::numbers::pi / 180;
    for (Bod2& p : b) p = {cx + p[0] * std::cos(a) - p[1] * std::sin(a), cy + p[0] * std::sin(a) + p[1] * std::cos(a)};
    return b;
}

void blizko(const Oval& o, const Oval& c, const char* nazov) {
    EXPECT_NEAR(o.cx, c.cx, 1e-9) << nazov;
    EXPECT_NEAR(o.cy, c.cy, 1e-9) << nazov;
    EXPECT_NEAR(o.d, c.d, 1e-9) << nazov;
    EXPECT_NEAR(o.dx, c.dx, 1e-9) << nazov;
    EXPECT_NEAR(o.dy, c.dy, 1e-9) << nazov;
    EXPECT_EQ(o.uhol, c.uhol) << nazov;
}

}  // namespace

TEST(OvalHoles, ClosedLoopsAndArcPairs) {
    auto s = [](std::vector<Usecka> a, const std::vector<Usecka>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto vodorovny = slucka(stadion_obrys(50, 20, 18, 28, 0));
    ASSERT_EQ(vodorovny.size(), 18u);
    // A triangle whose sides are each split in three.
    const std::vector<Bod2> rohy{{0, 0}, {30, 0}, {15, 25}};
    std::vector<Bod2> trojuholnik;
    for (int k = 0; k < 3; ++k) {
        const Bod2 a = rohy[k], b = rohy[(k + 1) % 3];
        for (int i = 0; i < 3; ++i) trojuholnik.push_back({a[0] + (b[0] - a[0]) * i / 3, a[1] + (b[1] - a[1]) * i / 3});
    }
    // Its joints written with digits that round apart to the thousandth:
    // the stadium moved by half a thousandth (its sides' corners at x
    // 36.0005 and 64.0005), each segment's ends a hair inside it.
    std::vector<Usecka> vlas;
    for (const Usecka& u : slucka(stadion_obrys(50.0005, 20.0005, 18, 28, 0))) {
        const double dx = u.x2 > u.x1 ? 1e-11 : -1e-11, dy = u.y2 > u.y1 ? 1e-11 : -1e-11;
        vlas.push_back({u.x1 + dx, u.y1 + dy, u.x2 - dx, u.y2 - dy});
    }
    auto sedem = slucka(stadion_obrys(0, 0, 18, 28, 0, 3));
    sedem.pop_back();
    sedem.back() = {sedem.back().x1, sedem.back().y1, sedem.front().x1, sedem.front().y1};
    struct Pripad {
        const char* nazov;
        std::vector<Usecka> ciary;
        std::vector<KruhG> oblukyg;
        std::vector<Oval> ocakavane;
        std::vector<int> pocty;
    } pripady[] = {
        {"nothing", {}, {}, {}, {}},
        {"28 x 18 lying", vodorovny, {}, {{50, 20, 18, 10, 0, 0.0}}, {}},
        {"28 x 18 standing", slucka(stadion_obrys(50, 20, 18, 28, 90)), {}, {{50, 20, 18, 0, 10, 0.0}}, {}},
        {"with centre lines through it",
         s(vodorovny, {{36, 20, 64, 20}, {50, 11, 50, 29}}),
         {},
         {{50, 20, 18, 10, 0, 0.0}},
         {}},
        {"its joints astride the thousandth", vlas, {}, {{50.0005, 20.0005, 18, 10, 0, 0.0}}, {}},
        {"skew at 47 degrees", slucka(stadion_obrys(0, 0, 14, 39, 47)), {}, {{0, 0, 14, 25, 0, 47.0}}, {}},
        {"a triangle of 9 segments is counted", slucka(trojuholnik), {}, {}, {9}},
        {"a loop of 7 segments", sedem, {}, {}, {}},
        {"a loop drawn twice", s(vodorovny, vodorovny), {}, {}, {}},
        {"an open chain", std::vector<Usecka>(vodorovny.begin(), vodorovny.end() - 1), {}, {}, {}},
        {"two arcs of radius 9", {}, {{0, 0, 9}, {10, 0, 9}}, {{5, 0, 18, 10, 0, std::nullopt}}, {}},
        {"radii 0.002 apart", {}, {{0, 0, 9}, {10, 0, 9.002}}, {}, {}},
        {"one centre", {}, {{0, 0, 9}, {0.0005, 0, 9}}, {}, {}},
        // Three ends cannot be the ends of whole slots (see ArcsPairOnlyWithinTheirSlot).
        {"three arcs of one radius", {}, {{0, 0, 9}, {10, 0, 9}, {0, 10, 9}}, {}, {}},
    };
    for (const Pripad& p : pripady) {
        std::vector<int> pocty;
        const auto out = _ovaly_vsetky(p.ciary, p.oblukyg, &pocty);
        ASSERT_EQ(out.size(), p.ocakavane.size()) << p.nazov;
        for (size_t i = 0; i < out.size(); ++i) blizko(out[i], p.ocakavane[i], p.nazov);
        EXPECT_EQ(pocty, p.pocty) << p.nazov;
    }
    EXPECT_TRUE(_ovaly_vsetky(slucka(trojuholnik)).empty());  // without a counting list nothing is counted
}

// A bolt group holds all its holes: the ends of several slots drawn as
// half circles (radius 9) pair only within their own slot, by the straight
// lines of the group that join them, or without lines as each other's
// nearest ends; a pairing that leaves an end alone is not taken, and the
// ends left are counted. Two half arcs of one circle and a lone arc (a
// thread mark) are no slot ends.
TEST(OvalHoles, ArcsPairOnlyWithinTheirSlot) {
    // The sides of a slot between end centres a and b (radius 9).
    auto strany = [](double ax, double ay, double bx, double by) {
        const bool lezi = ay == by;
        const double nx = lezi ? 0 : 9, ny = lezi ? 9 : 0;
        return std::vector<Usecka>{{ax + nx, ay + ny, bx + nx, by + ny}, {ax - nx, ay - ny, bx - nx, by - ny}};
    };
    auto s = [](std::vector<Usecka> a, const std::vector<Usecka>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<KruhG> lezate{{50, 100, 9}, {70, 100, 9}, {190, 100, 9}, {210, 100, 9}};
    const std::vector<KruhG> stojate{{60, 90, 9}, {60, 110, 9}, {200, 90, 9}, {200, 110, 9}};
    const std::vector<KruhG> blizke{{0, 0, 9}, {20, 0, 9}, {30, 0, 9}, {50, 0, 9}};
    const std::vector<Oval> dva_lezate{{60, 100, 18, 20, 0, std::nullopt}, {200, 100, 18, 20, 0, std::nullopt}};
    const std::vector<Oval> dva_stojate{{60, 100, 18, 0, 20, std::nullopt}, {200, 100, 18, 0, 20, std::nullopt}};
    const struct {
        const char* nazov;
        std::vector<Usecka> ciary;
        std::vector<KruhG> oblukyg;
        std::vector<Oval> ocakavane;
        std::vector<int> bez_paru;
    } pripady[] = {
        {"two lying slots with their sides", s(strany(50, 100, 70, 100), strany(190, 100, 210, 100)), lezate, dva_lezate,
         {}},
        {"two standing slots side by side with their sides", s(strany(60, 90, 60, 110), strany(200, 90, 200, 110)),
         stojate, dva_stojate, {}},
        {"two standing slots without lines", {}, stojate, dva_stojate, {}},
        {"two lying slots 10 apart with their sides", s(strany(0, 0, 20, 0), strany(30, 0, 50, 0)), blizke,
         {{10, 0, 18, 20, 0, std::nullopt}, {40, 0, 18, 20, 0, std::nullopt}}, {}},
        // Without lines the facing ends 20 and 30 are nearest: the outer two
        // would cross them, so no pairing is taken.
        {"two lying slots 10 apart without lines", {}, blizke, {}, {4}},
        {"a slot and a third end", strany(50, 100, 70, 100), {{50, 100, 9}, {70, 100, 9}, {190, 100, 9}},
         {{60, 100, 18, 20, 0, std::nullopt}}, {1}},
        {"a circle of two half arcs", {}, {{60, 100, 9}, {60, 100, 9}}, {}, {}},
        {"a lone arc", {}, {{60, 100, 12}}, {}, {}},
    };
    for (const auto& p : pripady) {
        std::vector<int> bez_paru;
        const auto out = _ovaly_vsetky(p.ciary, p.oblukyg, nullptr, &bez_paru);
        ASSERT_EQ(out.size(), p.ocakavane.size()) << p.nazov;
        for (size_t i = 0; i < out.size(); ++i) blizko(out[i], p.ocakavane[i], p.nazov);
        EXPECT_EQ(bez_paru, p.bez_paru) << p.nazov;
    }
}

TEST(OvalHoles, PolygonCirclesAndTheNarrowView) {
    std::vector<Bod2> kruh;
    for (int k = 0; k < 16; ++k) kruh.push_back({5 * std::cos(k * std::numbers::pi / 8 + 0.1), 5 * std::sin(k * std::numbers::pi / 8 + 0.1)});
    const auto o = _ovaly_vsetky(slucka(kruh));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].uhol, 0.0);
    EXPECT_LT(std::max(o[0].dx, o[0].dy), 0.2);
    // The narrow view keeps arc pairs (even in both directions) and
    // axis-parallel stadiums, drops skew ovals and rounded rectangles.
    const auto [pts, seg] = zaobleny(48, 20, 9, 9);
    (void)pts;
    const std::vector<KruhG> obl{{0, 0, 9}, {10, 10, 9}};
    EXPECT_EQ(_ovaly(seg, obl).size(), 1u);
    EXPECT_EQ(_ovaly_vsetky(seg, obl).size(), 2u);
    EXPECT_TRUE(_ovaly(slucka(stadion_obrys(0, 0, 14, 39, 47)), {}).empty());
    EXPECT_EQ(_ovaly(slucka(stadion_obrys(0, 0, 18, 28, 0)), {}).size(), 1u);
}

// ---------------------------------------------------------------------------
// Oval marks, circles inside ovals, flange holes from a side view

TEST(OvalMarks, MeasuredOvalsSnapToTheirMarks) {
    const auto z14 = znacky_ovalov({u"D14(14x39)"_s});
    struct Pripad {
        const char* nazov;
        double d, ex, ey;
        bool sikmy;
        std::vector<ZnackaOvalu> znacky;
        RozmeryOvalu ocakavane;
    } pripady[] = {
        {"lying, the second order matches", 14.5, 24.5, 0, false, z14, {14, 25, 0}},
        {"standing", 14.5, 0, 24.5, false, z14, {14, 0, 25}},
        {"skew", 16, 20, 0, true, {{16, 16, 36}}, {16, 20, 0}},
        {"a mark 2 under the measured width", 16, 22, 0, false, znacky_ovalov({u"D14(16x38)"_s}), {14, 24, 2}},
        {"the same for a skew oval", 16, 22, 0, true, znacky_ovalov({u"D14(16x38)"_s}), {16, 22, 0}},
        {"a mark 0.875 over the width", 14, 25, 0, false, {{14.875, 14.875, 39.875}}, {14, 25, 0}},
        // (30, 13.5) would fit within 0.75, but 13.5 is under the mark's diameter.
        {"a size under the diameter", 14, 16, 0, false, znacky_ovalov({u"D14(13.5x30)"_s}), {14, 16, 0}},
        {"the earlier mark wins", 14.5, 24.5, 0, false, znacky_ovalov({u"D14(14x39), 2*D14,5(14,5x39,5)"_s}), {14, 25, 0}},
        {"no marks", 14.5, 24.5, 0, false, {}, {14.5, 24.5, 0}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(_oval_podla_znacky(p.d, p.ex, p.ey, p.sikmy, p.znacky), p.ocakavane) << p.nazov;
    EXPECT_EQ(znacky_ovalov({u"4*D18(48x20)"_s, u"D14 ( 14 × 39 ) a D 9(9x20)"_s}),
              (std::vector<ZnackaOvalu>{{18, 48, 20}, {14, 14, 39}, {9, 9, 20}}));
}

TEST(OvalMarks, CirclesAtAnOvalsCentreAreNoHoles) {
    auto ov = [](const char* f, double x, double y) {
        Diera d(base::to_q(f), x, y, 16);
        d.slot = 20;
        return d;
    };
    struct Pripad {
        const char* nazov;
        Diera kruh;
        bool zostane;
    } pripady[] = {
        {"at the centre", Diera(u"v"_s, 101.5, 50.5, 16), false},
        {"on another face", Diera(u"o"_s, 101.5, 50.5, 16), true},
        {"of another diameter", Diera(u"v"_s, 101.5, 50.5, 15.3), true},
        {"2 mm off in x", Diera(u"v"_s, 102, 50, 16), true},
        {"threaded", [] { Diera d(u"v"_s, 100, 50, 16); d.zavit = true; return d; }(), true},
        {"countersunk", [] { Diera d(u"v"_s, 100, 50, 16); d.zahlbenie = drawing::diery::Zahlbenie{30, 8, 90}; return d; }(), true},
    };
    for (const Pripad& p : pripady) {
        Vysledok r(u"1"_s, 1, u"PL10*200"_s, 1000);
        r.diery = {p.kruh, ov("v", 100, 50)};
        _zrus_kruhy_v_ovaloch(r);
        EXPECT_EQ(r.diery.size(), p.zostane ? 2u : 1u) << p.nazov;
        EXPECT_EQ(r.info, p.zostane ? QStringList{} : QStringList{u"1× kruh v strede oválnej diery (Ø16) nie je samostatná diera"_s})
            << p.nazov;
    }
    // Two at two ovals: the note counts both and names the first one's Ø; a
    // hole elsewhere keeps its place.
    Vysledok r(u"1"_s, 1, u"PL10*200"_s, 1000);
    Diera mimo(u"v"_s, 500, 50, 17.5);
    r.diery = {Diera(u"v"_s, 300, 50, 17.5), ov("v", 100, 50), Diera(u"v"_s, 100, 50.5, 16), mimo};
    Diera o2(u"v"_s, 300, 50, 17.5);
    o2.slot = 10;
    r.diery.push_back(o2);
    _zrus_kruhy_v_ovaloch(r);
    ASSERT_EQ(r.diery.size(), 3u);
    EXPECT_EQ(r.diery[1].ident.v, mimo.ident.v);
    EXPECT_EQ(r.info, QStringList{u"2× kruh v strede oválnej diery (Ø17.5) nie je samostatná diera"_s});
}

}  // namespace symboly_dier_test
