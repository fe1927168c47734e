// Features of one drawn view: tube ends and saddle curves, flange ranges
// and stretches, inner windows, heel notches and weld-bevel lines. The views
// are built in code from lines; nothing here needs a drawing file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

#include <QRegularExpression>

#include "base/text.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"

namespace dxf_diery_prvky_test {

using namespace drawing::diery;
using namespace drawing::prevod;

namespace {

using namespace Qt::StringLiterals;

// A shortened view: two drawn pieces [0, 100] and [110, 200]; the second is
// shifted by 900 mm.
std::optional<double> fx_zlom(double x) {
    if (x >= -0.6 && x <= 100.6) return x;
    if (x >= 109.4 && x <= 200.6) return x + 900;
    return std::nullopt;
}
std::optional<double> identita(double v) { return v; }

// ---------------------------------------------------------------------------
// Tube ends

TEST(TubeEnds, SilhouetteLines) {
    const auto konce = _konce_rury({{100, 0, 2100, 0}, {2100, 60, 100, 60}}, 0, 60);
    ASSERT_TRUE(konce);
    EXPECT_EQ(konce->first, (TvarKonca{u"rovny"_s, 0.0, 100, 100, {bod(100, 0, 0.0), bod(100, 60, 0.0)}}));
    EXPECT_EQ(konce->second, (TvarKonca{u"rovny"_s, 0.0, 2100, 2100, {bod(2100, 0, 0.0), bod(2100, 60, 0.0)}}));

    const auto sikme = _konce_rury({{100, 0, 2100, 0}, {130, 60, 2070, 60}}, 0, 60);
    ASSERT_TRUE(sikme);
    EXPECT_EQ(sikme->first.typ, u"sikmy"_s);
    EXPECT_DOUBLE_EQ(sikme->first.sklon, 0.5);
    EXPECT_EQ(sikme->first.x_hore, 130);
    EXPECT_EQ(sikme->second.typ, u"sikmy"_s);
    EXPECT_DOUBLE_EQ(sikme->second.sklon, -0.5);
    EXPECT_EQ(sikme->second.x_hore, 2070);

    // 0.04 apart is straight with its small slope kept; 0.05 is oblique.
    const auto male = _konce_rury({{100, 0, 2100, 0}, {100.04, 60, 2100.05, 60}}, 0, 60);
    ASSERT_TRUE(male);
    EXPECT_EQ(male->first.typ, u"rovny"_s);
    EXPECT_NEAR(male->first.sklon, 0.04 / 60, 1e-12);
    EXPECT_EQ(male->second.typ, u"sikmy"_s);

    // Pieces of a silhouette give the ends of one line, in any order.
    Ciary kusy{{1300, 0, 2100, 0}, {100, 60, 2100, 60}, {900, 0, 100, 0}};
    const auto a = _konce_rury(kusy, 0, 60);
    std::reverse(kusy.begin(), kusy.end());
    EXPECT_EQ(a, _konce_rury(kusy, 0, 60));
    EXPECT_EQ(a, _konce_rury({{100, 0, 2100, 0}, {100, 60, 2100, 60}}, 0, 60));
}

TEST(TubeEnds, NoSilhouetteNoEnds) {
    const struct {
        const char* nazov;
        Ciary segs;
        double y1;
    } cases[] = {
        {"no top line", {{100, 0, 2100, 0}, {100, 59.9, 2100, 59.9}}, 60},
        {"no bottom line", {{100, 60, 2100, 60}}, 60},
        {"bottom line 1.0 long", {{100, 0, 101, 0}, {100, 60, 2100, 60}}, 60},
        {"one end off the edge", {{100, 0, 2100, 0.06}, {100, 60, 2100, 60}}, 60},
        {"view without height", {{100, 0, 2100, 0}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(_konce_rury(c.segs, 0, c.y1), std::nullopt) << c.nazov;
}

// ---------------------------------------------------------------------------
// Saddle curves

// A curve of `n` lines through n + 1 points of the circle (cx, cy, rr),
// between the heights y0 and y1, on the side `strana` of the centre.
Ciary krivka(double cx, double cy, double rr, double y0, double y1, int n, double strana) {
    Ciary out;
    auto bod_na = [&](int k) {
        const double y = y0 + (y1 - y0) * k / n;
        const double x = cx + strana * std::sqrt(std::max(rr * rr - (y - cy) * (y - cy), 0.0));
        return std::pair{x, y};
    };
    for (int k = 0; k < n; ++k) {
        const auto [xa, ya] = bod_na(k);
        const auto [xb, yb] = bod_na(k + 1);
        out.push_back({xa, ya, xb, yb});
    }
    return out;
}

Ciary posun(Ciary c, double dx, double dy) {
    for (Ciara& l : c) l.x1 += dx, l.x2 += dx, l.y1 += dy, l.y2 += dy;
    return c;
}

// The right end of a tube of radius 50 (y 0..100) cut to fit a tube of
// radius 60 on the axis: x1 = 1000 where the shell lines end.
const double CX = 1000 + std::sqrt(60.0 * 60.0 - 50.0 * 50.0);
Ciary plast(double x0, double x1) { return {{x0, 0, x1, 0}, {x1, 100, x0, 100}}; }

TEST(SaddleCurve, CircleFromShortLines) {
    Ciary segs = plast(0, 1000);
    segs.push_back({0, 0, 0, 100});  // a straight end across the whole height
    const Ciary sedlo = krivka(CX, 50, 60, 0, 100, 8, -1.0);
    segs.insert(segs.end(), sedlo.begin(), sedlo.end());
    const auto out = _sedlo_z_krivky(segs, 0, 1000, 0, 100);
    EXPECT_FALSE(out[0]);
    ASSERT_TRUE(out[1]);
    EXPECT_NEAR(out[1]->first, CX, 0.001);
    EXPECT_NEAR(out[1]->second, 60.0, 0.001);

    // The order of the lines does not matter.
    std::mt19937 gen(7);
    std::shuffle(segs.begin(), segs.end(), gen);
    const auto zamiesane = _sedlo_z_krivky(segs, 0, 1000, 0, 100);
    ASSERT_TRUE(zamiesane[1]);
    EXPECT_NEAR(zamiesane[1]->first, out[1]->first, 1e-9);

    // At drawing coordinates of 10^5 the fit keeps its digits.
    const auto daleko = _sedlo_z_krivky(posun(segs, 1e5, 1e5), 1e5, 1e5 + 1000, 1e5, 1e5 + 100);
    ASSERT_TRUE(daleko[1]);
    EXPECT_NEAR(daleko[1]->first, CX + 1e5, 0.001);
    EXPECT_NEAR(daleko[1]->second, 60.0, 0.001);

    // Mirrored to the left end, centre left of the curve.
    Ciary vlavo = plast(0, 2000);
    const Ciary sedloL = krivka(-(CX - 1000), 50, 60, 0, 100, 8, +1.0);
    vlavo.insert(vlavo.end(), sedloL.begin(), sedloL.end());
    const auto lave = _sedlo_z_krivky(vlavo, 0, 2000, 0, 100);
    ASSERT_TRUE(lave[0]);
    EXPECT_NEAR(lave[0]->first, -(CX - 1000), 0.001);
    EXPECT_NEAR(lave[0]->second, 60.0, 0.001);
    EXPECT_FALSE(lave[1]);
}

TEST(SaddleCurve, CurvesThatAreNoSaddle) {
    const struct {
        const char* nazov;
        Ciary krivka;
    } cases[] = {
        {"7 points", krivka(CX, 50, 60, 0, 100, 6, -1.0)},
        {"convex end, centre inside the part", krivka(1000 - 60, 50, 60, 0, 100, 8, +1.0)},
        {"centre 0.6 above the axis", krivka(CX, 50.6, 60, 0, 100, 8, -1.0)},
        {"circle smaller than the tube", krivka(1000 + 10, 50, 49, 1, 99, 8, -1.0)},
        {"lower half only", krivka(CX, 50, 60, 0, 50, 8, -1.0)},
        {"ellipse",
         [] {
             Ciary e = krivka(CX, 50, 60, 0, 100, 8, -1.0);
             for (Ciara& l : e) l.x1 = CX + (l.x1 - CX) * 1.3, l.x2 = CX + (l.x2 - CX) * 1.3;
             return e;
         }()},
    };
    for (const auto& c : cases) {
        Ciary segs = plast(0, 1000);
        segs.insert(segs.end(), c.krivka.begin(), c.krivka.end());
        EXPECT_FALSE(_sedlo_z_krivky(segs, 0, 1000, 0, 100)[1]) << c.nazov;
    }
    // Exactly 8 distinct points (7 lines sharing their ends) is enough.
    Ciary osem = plast(0, 1000);
    const Ciary k7 = krivka(CX, 50, 60, 0, 100, 7, -1.0);
    osem.insert(osem.end(), k7.begin(), k7.end());
    EXPECT_TRUE(_sedlo_z_krivky(osem, 0, 1000, 0, 100)[1]);
    // Only shell lines and straight end lines: nothing.
    Ciary rovne = plast(0, 1000);
    rovne.push_back({0, 0, 0, 100});
    rovne.push_back({1000, 100, 1000, 0});
    const auto nic = _sedlo_z_krivky(rovne, 0, 1000, 0, 100);
    EXPECT_FALSE(nic[0]);
    EXPECT_FALSE(nic[1]);
    // A curve beyond reach of the end (2R + 1) does not count for it.
    Ciary dlhy = plast(0, 5000);
    const Ciary pri = krivka(CX, 50, 60, 0, 100, 8, -1.0);
    dlhy.insert(dlhy.end(), pri.begin(), pri.end());
    EXPECT_FALSE(_sedlo_z_krivky(dlhy, 0, 5000, 0, 100)[1]);
}

// ---------------------------------------------------------------------------
// Flange ranges and stretches (h 200, tf 10: "u" at 10, "o" at 190)

using Rozsahy = base::OrderedMap<QString, drawing::rezy::Rozsah>;

TEST(FlangeRanges, InnerEdgeLines) {
    const struct {
        const char* nazov;
        Ciary segs;
        Rozsahy want;
    } cases[] = {
        {"none near", {{0, 5, 1000, 5}, {0, 0, 1000, 0}, {0, 200, 1000, 200}}, {}},
        {"lower only", {{0, 10, 1000, 10}}, {{u"u"_s, {0, 1000}}}},
        {"u before o", {{0, 190, 800, 190}, {100, 10, 1000, 10}}, {{u"u"_s, {100, 1000}}, {u"o"_s, {0, 800}}}},
        {"not quite horizontal", {{0, 10, 1000, 10.000002}}, {}},
        {"no length", {{5, 10, 5.0000005, 10}}, {}},
        {"right to left", {{1000, 10, 0, 10}}, {{u"u"_s, {0, 1000}}}},
        {"exactly tol off", {{0, 10.6, 1000, 10.6}}, {{u"u"_s, {0, 1000}}}},
        {"more than tol off", {{0, 10.61, 1000, 10.61}}, {}},
        {"gap between pieces", {{0, 190, 300, 190}, {600, 190, 1000, 190}}, {{u"o"_s, {0, 1000}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rozsah_pasnic(c.segs, identita, identita, 200, 10), c.want) << c.nazov;

    // Shortened view: a line ending where there is no real x adds nothing;
    // the second piece converts with its shift.
    EXPECT_EQ(rozsah_pasnic({{50, 10, 105, 10}, {120, 10, 200, 10}}, fx_zlom, identita, 200, 10),
              (Rozsahy{{u"u"_s, {1020, 1100}}}));
    // A height that does not convert is skipped.
    const Prevod bez_y = [](double) { return std::optional<double>{}; };
    EXPECT_TRUE(rozsah_pasnic({{0, 10, 1000, 10}}, identita, bez_y, 200, 10).empty());
}

using Useky = base::OrderedMap<QString, std::vector<drawing::rezy::Rozsah>>;

TEST(FlangeStretches, JoinsGapsAndBreaks) {
    const struct {
        const char* nazov;
        Ciary segs;
        std::vector<double> zlomy;
        Useky want;
    } cases[] = {
        {"gap 0.04 joins", {{0, 10, 100, 10}, {100.04, 10, 200, 10}}, {}, {{u"u"_s, {{0, 200}}}}},
        {"gap 0.1 splits", {{0, 10, 100, 10}, {100.1, 10, 200, 10}}, {}, {{u"u"_s, {{0, 100}, {100.1, 200}}}}},
        {"across a break", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.02, 102.98}, {{u"u"_s, {{0, 200}}}}},
        {"break 0.1 off", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.02, 102.9}, {{u"u"_s, {{0, 100}, {103, 200}}}}},
        {"single break value", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.0}, {{u"u"_s, {{0, 100}, {103, 200}}}}},
        {"piece inside the run",
         {{0, 10, 200, 10}, {50, 10, 80, 10}, {200.03, 10, 300, 10}},
         {},
         {{u"u"_s, {{0, 300}}}}},
        {"drawn twice", {{0, 190, 500, 190}, {500, 190, 0, 190}}, {}, {{u"o"_s, {{0, 500}}}}},
        {"u before o, sorted",
         {{600, 190, 700, 190}, {0, 190, 100, 190}, {5, 10, 9, 10}},
         {},
         {{u"u"_s, {{5, 9}}}, {u"o"_s, {{0, 100}, {600, 700}}}}},
        {"none", {{0, 50, 100, 50}}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(useky_pasnic(c.segs, identita, identita, 200, 10, c.zlomy), c.want) << c.nazov;

    // Shortened view: the stretch across the break converts at its ends, each
    // through its own piece; a run that reaches outside the pieces is dropped
    // whole while the others stay.
    EXPECT_EQ(useky_pasnic({{20, 10, 100, 10}, {110, 10, 180, 10}}, fx_zlom, identita, 200, 10, {100, 110}),
              (Useky{{u"u"_s, {{20, 1080}}}}));
    EXPECT_EQ(useky_pasnic({{20, 10, 60, 10}, {80, 10, 105, 10}}, fx_zlom, identita, 200, 10),
              (Useky{{u"u"_s, {{20, 60}}}}));

    // Any order of the lines gives the same record.
    Ciary segs{{600, 190, 700, 190}, {0, 190, 100, 190}, {100.01, 190, 300, 190}, {5, 10, 9, 10}, {9, 10, 50, 10}};
    const Useky a = useky_pasnic(segs, identita, identita, 200, 10);
    std::mt19937 gen(3);
    for (int k = 0; k < 5; ++k) {
        std::shuffle(segs.begin(), segs.end(), gen);
        EXPECT_EQ(useky_pasnic(segs, identita, identita, 200, 10), a);
    }
}

// ---------------------------------------------------------------------------
// Inner windows

Ciary dxf_diery_prvky_obdlznik(double x0, double y0, double x1, double y1) {
    return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
}
// A closed polygon of the given corners.
Ciary polygon(const std::vector<std::pair<double, double>>& rohy) {
    Ciary out;
    for (size_t i = 0; i < rohy.size(); ++i) {
        const auto& a = rohy[i];
        const auto& b = rohy[(i + 1) % rohy.size()];
        out.push_back({a.first, a.second, b.first, b.second});
    }
    return out;
}
std::vector<std::pair<double, double>> dxf_diery_prvky_pravidelny(int n, double r) {
    std::vector<std::pair<double, double>> out;
    for (int k = 0; k < n; ++k) {
        const double u = 2 * std::numbers::pi * k / n;
        out.emplace_back(500 + r * std::cos(u), 300 + r * std::sin(u));
    }
    return out;
}

TEST(InnerWindows, ClosedLoopsOfStraightLines) {
    const Ciary rect = dxf_diery_prvky_obdlznik(10, 10, 50, 30);
    Ciary rozhadzany{{50, 30, 10, 30}, {10, 10, 50, 10}, {10, 30, 10, 10}, {50, 10, 50, 30}};
    Ciary dvojita = rect;
    dvojita.push_back(rect[0]);
    Ciary s_ciarou = rect;
    s_ciarou.push_back({50, 30, 70, 40});
    Ciary delena{{10, 10, 30, 10}, {30, 10, 50, 10}, rect[1], rect[2], rect[3]};
    Ciary otvorena = rect;
    otvorena[3].y2 = 10.06;  // 0.06 from the corner: no join
    Ciary spojena = rect;
    spojena[3] = {10.04, 30, 9.96, 10.04};  // within 0.05 both ways: joins
    Ciary kriz = polygon({{0, 10},
                          {10, 10},
                          {10, 0},
                          {20, 0},
                          {20, 10},
                          {30, 10},
                          {30, 20},
                          {20, 20},
                          {20, 30},
                          {10, 30},
                          {10, 20},
                          {0, 20}});
    const struct {
        const char* nazov;
        Ciary segs;
        size_t okien;
        size_t zvysok;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"rectangle", rect, 1, 0},
        {"rectangle in any order and direction", rozhadzany, 1, 0},
        {"one side in two pieces", delena, 1, 0},
        {"triangle", polygon({{0, 0}, {10, 0}, {5, 8}}), 1, 0},
        {"two lines between two points", {{0, 0, 10, 0}, {10, 0, 0, 0}}, 0, 2},
        {"side drawn twice", dvojita, 0, 5},
        {"a further line at a corner", s_ciarou, 0, 5},
        {"open by 0.06", otvorena, 0, 4},
        {"joined within 0.05", spojena, 1, 0},
        {"13 corners", polygon(dxf_diery_prvky_pravidelny(13, 40)), 0, 13},
        // Twelve sides alike on one circle are a circle drawn as chords; a
        // regular octagon is a window of eight corners.
        {"12 corners alike", polygon(dxf_diery_prvky_pravidelny(12, 40)), 0, 12},
        {"octagon", polygon(dxf_diery_prvky_pravidelny(8, 40)), 1, 0},
        {"cross of 12 corners", kriz, 1, 0},
        {"two rectangles",
         [] {
             Ciary c = dxf_diery_prvky_obdlznik(100, 100, 120, 120);
             const Ciary d = dxf_diery_prvky_obdlznik(10, 10, 50, 30);
             c.insert(c.end(), d.begin(), d.end());
             return c;
         }(),
         2, 0},
    };
    for (const auto& c : cases) {
        const auto [okna, zvysok] = _okna_z_ciar(c.segs, {});
        EXPECT_EQ(okna.size(), c.okien) << c.nazov;
        EXPECT_EQ(zvysok.size(), c.zvysok) << c.nazov;
    }
    // Corners in walk order from the node registered first, along its first
    // line; the joint of a side in two pieces is a corner.
    EXPECT_EQ(_okna_z_ciar(delena, {}).first.front(), (Okno{{10, 10}, {30, 10}, {50, 10}, {50, 30}, {10, 30}}));
    EXPECT_EQ(_okna_z_ciar(rect, {}).first.front(), (Okno{{10, 10}, {50, 10}, {50, 30}, {10, 30}}));
    // The corner keeps the end met first.
    EXPECT_EQ(_okna_z_ciar(spojena, {}).first.front().back(), (std::pair<double, double>{10, 30}));
    // Windows in the order of their first lines.
    Ciary dve = dxf_diery_prvky_obdlznik(100, 100, 120, 120);
    const Ciary druhy = dxf_diery_prvky_obdlznik(10, 10, 50, 30);
    dve.insert(dve.end(), druhy.begin(), druhy.end());
    EXPECT_EQ(_okna_z_ciar(dve, {}).first.front().front(), (std::pair<double, double>{100, 100}));
    // Lines that are no window come back as they were, in input order.
    EXPECT_EQ(_okna_z_ciar(otvorena, {}).second, otvorena);
}

// Lines crowded into a small field, ends within the tolerance of each other
// in chains (where the first node registered, not the nearest, is the one
// joined), closed figures among them, ends far off the origin and ends that
// are no numbers: the windows and the lines left over are those a plain
// node search over every node gives.
TEST(InnerWindows, NodesAsThePlainSearchFindsThem) {
    std::mt19937 g(3);
    std::uniform_real_distribution<double> x(0, 10), y(0, 6), d(-0.3, 0.3), e(-0.04, 0.04);
    Ciary segs;
    for (int i = 0; i < 1500; ++i) {
        const double x0 = x(g), y0 = y(g);
        segs.push_back({x0, y0, x0 + d(g), y0 + d(g)});
    }
    // Small rectangles whose corners miss each other by up to 0.04.
    for (int i = 0; i < 150; ++i) {
        const double x0 = x(g), y0 = y(g), w = 0.2 + std::abs(d(g)), h = 0.2 + std::abs(d(g));
        segs.push_back({x0, y0, x0 + w + e(g), y0 + e(g)});
        segs.push_back({x0 + w, y0, x0 + w + e(g), y0 + h + e(g)});
        segs.push_back({x0 + w, y0 + h, x0 + e(g), y0 + h + e(g)});
        segs.push_back({x0, y0 + h, x0 + e(g), y0 + e(g)});
    }
    // A chain of ends 0.03 apart: each joins the first node within 0.05.
    for (int i = 0; i < 40; ++i) segs.push_back({20 + 0.03 * i, 20, 21 + 0.03 * i, 21});
    const Ciary daleko = dxf_diery_prvky_obdlznik(1e16, 1e16, 1e16 + 100, 1e16 + 50);
    segs.insert(segs.end(), daleko.begin(), daleko.end());
    segs.push_back({std::nan(""), 1, 5, 5});
    segs.push_back({5, 5, INFINITY, 5});
    std::shuffle(segs.begin(), segs.end(), g);
    for (const double tol : {0.05, 0.02}) {
        SCOPED_TRACE(tol);
        // The plain search: every end moved onto the first node registered
        // within its box; such lines hold their nodes exactly, so any node
        // search reads them alike.
        std::vector<std::pair<double, double>> uzly;
        const auto uzol = [&](double x0, double y0) {
            for (const auto& u : uzly)
                if (std::abs(u.first - x0) <= tol && std::abs(u.second - y0) <= tol) return u;
            uzly.emplace_back(x0, y0);
            return uzly.back();
        };
        Ciary na_uzloch = segs;
        for (Ciara& c : na_uzloch) {
            if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-06) continue;
            const auto a = uzol(c.x1, c.y1);
            const auto b = uzol(c.x2, c.y2);
            c = {a.first, a.second, b.first, b.second};
        }
        // Each window from its least corner, on towards its lesser
        // neighbour (a line that fell onto one node starts no walk of its
        // own there, so the walk may begin elsewhere).
        const auto tvary = [](std::vector<Okno> o) {
            for (Okno& w : o) {
                std::rotate(w.begin(), std::min_element(w.begin(), w.end()), w.end());
                if (w.size() > 2 && w.back() < w[1]) std::reverse(w.begin() + 1, w.end());
            }
            std::sort(o.begin(), o.end());
            return o;
        };
        const auto [okna, zvysok] = _okna_z_ciar(segs, {}, tol);
        const auto [okna_u, zvysok_u] = _okna_z_ciar(na_uzloch, {}, tol);
        if (tol == 0.05) EXPECT_GT(okna.size(), 15u);
        EXPECT_EQ(tvary(okna), tvary(okna_u));
        EXPECT_EQ(zvysok.size(), zvysok_u.size());
    }
}

TEST(InnerWindows, ArcCentresNearAWindowAndTinyLines) {
    const Ciary rect = dxf_diery_prvky_obdlznik(10, 10, 50, 30);
    const struct {
        const char* nazov;
        std::pair<double, double> stred;
        size_t okien;
    } cases[] = {
        {"centre at x1 + tol", {50.05, 20}, 0},
        {"centre just beyond", {50.06, 20}, 1},
        {"centre far away", {500, 500}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(_okna_z_ciar(rect, {c.stred}).first.size(), c.okien) << c.nazov;
    // Inside the bounding box of a trapezoid, outside the figure itself.
    const Ciary lichobeznik = polygon({{0, 0}, {40, 0}, {30, 20}, {10, 20}});
    EXPECT_TRUE(_okna_z_ciar(lichobeznik, {{38, 18}}).first.empty());
    // A line shorter than 1e-06 on an accepted window stays among the rest.
    Ciary s_bodom = rect;
    s_bodom.push_back({20, 10, 20.0000001, 10});
    const auto [okna, zvysok] = _okna_z_ciar(s_bodom, {});
    EXPECT_EQ(okna.size(), 1u);
    EXPECT_EQ(zvysok, (Ciary{{20, 10, 20.0000001, 10}}));
}

// ---------------------------------------------------------------------------
// Heel notches: leg 60 wide, 5 thick, drawn 1:1

const Obrys NOHA{bod(0, 0, 0.0), bod(3000, 0, 0.0), bod(3000, 60, 0.0), bod(0, 60, 0.0)};
const std::array<double, 4> BOX{0, 3000, 0, 60};
const Ciara PATA{0, 5, 3000, 5};

TEST(HeelNotches, NotchWrittenFromTheHeelEdge) {
    const Ciary ciary{PATA, {980, 5, 980, 27.5}, {1062, 27.5, 1062, 5}, {980, 27.5, 1062, 27.5}};
    const auto out = _zarezy_pri_pate(NOHA, ciary, BOX, 1.0, 5.0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->first, (Obrys{bod(0, 0, 0.0), bod(980, 0, 0.0), bod(980, 27.5, 0.0), bod(1062, 27.5, 0.0),
                                 bod(1062, 0, 0.0), bod(3000, 0, 0.0), bod(3000, 60, 0.0), bod(0, 60, 0.0)}));
    EXPECT_EQ(out->second, (Ciary{PATA}));

    // The same notch at the upper heel, on the edge that runs towards smaller x.
    const Ciary hore{{0, 55, 3000, 55}, {980, 55, 980, 32.5}, {1062, 32.5, 1062, 55}, {980, 32.5, 1062, 32.5}};
    const auto h = _zarezy_pri_pate(NOHA, hore, BOX, 1.0, 5.0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->first, (Obrys{bod(0, 0, 0.0), bod(3000, 0, 0.0), bod(3000, 60, 0.0), bod(1062, 60, 0.0),
                               bod(1062, 32.5, 0.0), bod(980, 32.5, 0.0), bod(980, 60, 0.0), bod(0, 60, 0.0)}));

    // Two notches on that edge: the larger xa first.
    Ciary dva = hore;
    dva.insert(dva.end(), {{2000, 55, 2000, 40}, {2100, 55, 2100, 40}, {2000, 40, 2100, 40}});
    const auto d = _zarezy_pri_pate(NOHA, dva, BOX, 1.0, 5.0);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->first.size(), 12u);
    EXPECT_EQ(d->first[3], bod(2100, 60, 0.0));
    EXPECT_EQ(d->first[7], bod(1062, 60, 0.0));
    EXPECT_EQ(d->second.size(), 1u);

    // Drawn at 1:10 the thickness is 0.5 drawn units.
    const Obrys male{bod(0, 0, 0.0), bod(300, 0, 0.0), bod(300, 6, 0.0), bod(0, 6, 0.0)};
    const auto m = _zarezy_pri_pate(
        male, {{0, 0.5, 300, 0.5}, {98, 0.5, 98, 2.75}, {106.2, 2.75, 106.2, 0.5}, {98, 2.75, 106.2, 2.75}},
        {0, 300, 0, 6}, 10.0, 5.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->first.size(), 8u);
    EXPECT_FALSE(_zarezy_pri_pate(NOHA, ciary, BOX, 0.0, 5.0));  // no scale, no reading
}

TEST(HeelNotches, PairingAndWhatStaysUnwritten) {
    const auto zarez = [](double x0, double x1, double y) {
        return Ciary{{x0, 5, x0, y}, {x1, 5, x1, y}, {x0, y, x1, y}};
    };
    const auto spolu = [](std::initializer_list<Ciary> casti) {
        Ciary out{PATA};
        for (const Ciary& c : casti) out.insert(out.end(), c.begin(), c.end());
        return out;
    };
    // Vertical lines and bottoms put together by hand where the cases need it.
    const Ciara A{100, 5, 100, 27.5}, B{200, 5, 200, 27.5}, C{300, 5, 300, 27.5}, B20{200, 5, 200, 20};
    const struct {
        const char* nazov;
        Ciary ciary;
        size_t bodov;    // outline points afterwards
        size_t zostava;  // unused lines afterwards
    } cases[] = {
        {"no heel line", {{980, 10, 980, 27.5}, {1062, 27.5, 1062, 10}, {980, 27.5, 1062, 27.5}}, 4, 3},
        {"three verticals share the middle", {PATA, A, B, C, {100, 27.5, 300, 27.5}}, 12, 1},
        {"a shallower vertical is passed over", {PATA, A, B20, C, {100, 27.5, 300, 27.5}}, 8, 2},
        {"bottom from B to C only", {PATA, A, B, C, {200, 27.5, 300, 27.5}}, 8, 2},
        {"overlapping notches both written", spolu({zarez(100, 300, 20), zarez(200, 400, 30)}), 12, 1},
        {"notch at the part's end", spolu({zarez(0.01, 100, 20)}), 4, 4},
        {"leaning vertical", {PATA, {100, 5, 100.6, 27.5}, B, {100, 27.5, 200, 27.5}}, 4, 4},
        {"far end within tol of the heel line", {PATA, {100, 5, 100, 5.015}, {200, 5, 200, 5.015}}, 4, 3},
    };
    for (const auto& c : cases) {
        const auto out = _zarezy_pri_pate(NOHA, c.ciary, BOX, 1.0, 5.0);
        ASSERT_TRUE(out) << c.nazov;
        EXPECT_EQ(out->first.size(), c.bodov) << c.nazov;
        EXPECT_EQ(out->second.size(), c.zostava) << c.nazov;
    }
    // An arc edge on the heel edge takes no notch.
    Obrys oblukom = NOHA;
    oblukom[0].r = 5000.0;
    const auto o = _zarezy_pri_pate(oblukom, spolu({zarez(980, 1062, 27.5)}), BOX, 1.0, 5.0);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->first, oblukom);
    // A second bottom line with the same coordinates is another entry: only
    // the first candidate is used, the copy stays.
    Ciary s_kopiou = spolu({zarez(980, 1062, 27.5)});
    s_kopiou.push_back(s_kopiou[3]);
    const auto k = _zarezy_pri_pate(NOHA, s_kopiou, BOX, 1.0, 5.0);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->first.size(), 8u);
    EXPECT_EQ(k->second, (Ciary{PATA, s_kopiou[3]}));
}

// ---------------------------------------------------------------------------
// Weld-bevel lines: a plate 10 thick drawn at 1:10

const Obrys PLECH{bod(0, 0, 0.0), bod(73.167, 0, 0.0), bod(73.167, 5, 0.0), bod(0, 5, 0.0)};

TEST(EdgeBevel, LineParallelToAnEdgeBetweenItsNeighbours) {
    const struct {
        const char* nazov;
        Ciara ciara;
        std::optional<std::pair<int, double>> want;
    } cases[] = {
        {"0.9 inside the right end", {72.267, 0, 72.267, 5}, std::pair{1, 0.9}},
        {"drawn top to bottom", {72.267, 5, 72.267, 0}, std::pair{1, 0.9}},
        {"1.1 inside: deeper than t + 0.5", {72.067, 0, 72.067, 5}, std::nullopt},
        {"on the edge", {73.167, 0, 73.167, 5}, std::nullopt},
        {"within tol of the edge", {73.15, 0, 73.15, 5}, std::nullopt},
        {"outside the outline", {74, 0, 74, 5}, std::nullopt},
        {"floating inside", {72.267, 0.03, 72.267, 4.97}, std::nullopt},
        {"leaning", {72.267, 0, 72.26, 5}, std::nullopt},
        {"too short", {72.267, 0, 72.267, 0.0000005}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = _ukos_hrany(c.ciara, PLECH, 10.0, 10.0);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.nazov;
        if (got) {
            EXPECT_EQ(got->first, c.want->first) << c.nazov;
            EXPECT_NEAR(got->second, c.want->second, 1e-9) << c.nazov;
        }
    }
    // A rounded corner next to the edge, or fewer than three points: none.
    Obrys oblukPred = PLECH;
    oblukPred[0].r = 2.0;  // the previous edge of the right end is an arc
    EXPECT_FALSE(_ukos_hrany({72.267, 0, 72.267, 5}, oblukPred, 10.0, 10.0));
    Obrys oblukDalej = PLECH;
    oblukDalej[2].r = 3.0;  // the next edge of the right end is an arc
    EXPECT_FALSE(_ukos_hrany({72.267, 0, 72.267, 5}, oblukDalej, 10.0, 10.0));
    Obrys oblukHrana = PLECH;
    oblukHrana[1].r = 40.0;  // the end edge itself is an arc
    EXPECT_FALSE(_ukos_hrany({72.267, 0, 72.267, 5}, oblukHrana, 10.0, 10.0));
    EXPECT_FALSE(_ukos_hrany({1, 0, 1, 5}, Obrys{PLECH[0], PLECH[1]}, 10.0, 10.0));
    // A narrow plate: a line spanning between the ends reaches both long
    // edges; the lower index wins.
    const Obrys uzky{bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 1, 0.0), bod(0, 1, 0.0)};
    const auto u = _ukos_hrany({0, 0.5, 100, 0.5}, uzky, 10.0, 10.0);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->first, 0);
}

// ---------------------------------------------------------------------------
// Face outline with windows, heel notches and bevels. The tracer is a
// stand-in that returns the outline and unused lines a test gives it.

SledovacObrysu sledovac(std::optional<Obrys> obrys, Ciary nepouzite) {
    return [=](const Ciary&, double, double, double, double, const std::vector<Oblk>&, std::optional<double>) {
        return std::pair{obrys, nepouzite};
    };
}
const Prevod KRAT10 = [](double v) { return std::optional<double>(v * 10); };
const std::array<double, 4> BOX_PLECH{0, 73.167, 0, 5};
const QString UKOS_INFO =
    u"úkos hrany x 731.7, y 0–50: 41.99° cez celú hrúbku 10 (plná čiara 9.0 mm od hrany — "
    u"skosená strana k pozorovateľovi) → AK 4./5. stĺpec"_s;

std::optional<Obrys> dxf_diery_prvky_plech(Ciary nepouzite, std::vector<UkosSprava>* ukosy, Ciary skryte = {},
                                           std::vector<Obrys>* okna = nullptr, bool obrat = false,
                                           const Prevod& fy = KRAT10) {
    VolbyKontury v;
    v.ukosy = ukosy;
    v.skryte = std::move(skryte);
    v.okna = okna;
    return kontura({}, {}, BOX_PLECH, u"B"_s, 10, KRAT10, fy, 10.0, obrat, sledovac(PLECH, std::move(nepouzite)), v);
}

TEST(FaceOutline, PlateBevelsFromSolidAndDashedLines) {
    std::vector<UkosSprava> ukosy;
    std::vector<Obrys> okna;
    const auto holy = dxf_diery_prvky_plech({}, &ukosy, {}, &okna);
    EXPECT_EQ(holy, (Obrys{bod(0, 0, 0.0), bod(731.7, 0, 0.0), bod(731.7, 50, 0.0), bod(0, 50, 0.0)}));
    EXPECT_TRUE(ukosy.empty());
    EXPECT_TRUE(okna.empty());

    const Ciara ciara{72.267, 0, 72.267, 5};
    const auto plna = dxf_diery_prvky_plech({ciara}, &ukosy);
    ASSERT_TRUE(plna);
    EXPECT_EQ((*plna)[1], (Bod{731.7, 0, 0.0, 41.99}));
    EXPECT_EQ(ukosy, (std::vector<UkosSprava>{{u"info"_s, UKOS_INFO}}));
    // The reader prefixes the view; the quiet-risk rules find the note by
    // its opening.
    const QRegularExpression pravidlo(base::to_q(R"(pohľad \d+: úkos hrany)"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    EXPECT_TRUE(ukosy[0].text.startsWith(UKOS_HRANY));
    EXPECT_TRUE(pravidlo.match(u"pohľad 3: "_s + ukosy[0].text).hasMatch());

    ukosy.clear();
    const auto ciarkovana = dxf_diery_prvky_plech({}, &ukosy, {ciara});
    ASSERT_TRUE(ciarkovana);
    EXPECT_EQ((*ciarkovana)[1].uk, -41.99);
    ASSERT_EQ(ukosy.size(), 1u);
    EXPECT_TRUE(ukosy[0].text.contains(u"čiarkovaná čiara 9.0 mm"_s));
    EXPECT_TRUE(ukosy[0].text.contains(u"skosená strana odvrátená"_s));

    // Lines on both sides: a warning with the count, and no bevel.
    ukosy.clear();
    const auto obe = dxf_diery_prvky_plech({ciara}, &ukosy, {{72.367, 0, 72.367, 5}});
    ASSERT_TRUE(obe);
    EXPECT_FALSE((*obe)[1].uk);
    EXPECT_EQ(ukosy, (std::vector<UkosSprava>{{u"varovanie"_s,
                                               u"hrana x 731.7, y 0–50: 2 čiary úkosu (z oboch strán?) — hĺbky z "
                                               u"pohľadu nejednoznačné, v NC1 bez úkosu, skosenie podľa výkresu"_s}}));

    // d·s / tf = 1 gives 45°.
    ukosy.clear();
    ASSERT_TRUE(dxf_diery_prvky_plech({{72.167, 0, 72.167, 5}}, &ukosy));
    EXPECT_TRUE(ukosy.at(0).text.contains(u": 45° cez celú hrúbku 10 "_s));

    // Mirrored view: counter-clockwise from the lower-left all the same, the
    // bevel negated on the other end point of the same edge.
    ukosy.clear();
    const Prevod zhora = [](double y) { return std::optional<double>(50 - y * 10); };
    const auto otocena = dxf_diery_prvky_plech({ciara}, &ukosy, {}, nullptr, true, zhora);
    EXPECT_EQ(otocena, (Obrys{bod(0, 0, 0.0), Bod{731.7, 0, 0.0, -41.99}, bod(731.7, 50, 0.0), bod(0, 50, 0.0)}));

    // A bevelled edge end without a real y: the place reads "?".
    ukosy.clear();
    const Prevod y_bez_konca = [](double y) { return y > 4.9 ? std::nullopt : std::optional<double>(y * 10); };
    EXPECT_FALSE(dxf_diery_prvky_plech({ciara}, &ukosy, {}, nullptr, false, y_bez_konca));
    ASSERT_EQ(ukosy.size(), 1u);
    EXPECT_TRUE(ukosy[0].text.startsWith(u"úkos hrany ?: "_s));
}

TEST(FaceOutline, RefusalsAndWindows) {
    std::vector<UkosSprava> ukosy;
    std::vector<Obrys> okna;
    // An unexplained inner line, with or without the lists; a bevel line when
    // bevels are not looked for.
    EXPECT_FALSE(dxf_diery_prvky_plech({{10, 1, 20, 3}}, &ukosy, {}, &okna));
    EXPECT_FALSE(dxf_diery_prvky_plech({{72.267, 0, 72.267, 5}}, nullptr));
    // A rectangular window: taken out and converted; a corner without a real
    // x makes the whole outline no value.
    const Ciary okno{{10, 1, 20, 1}, {20, 1, 20, 3}, {20, 3, 10, 3}, {10, 3, 10, 1}};
    ASSERT_TRUE(dxf_diery_prvky_plech(okno, &ukosy, {}, &okna));
    EXPECT_EQ(okna, (std::vector<Obrys>{{bod(100, 10, 0.0), bod(200, 10, 0.0), bod(200, 30, 0.0), bod(100, 30, 0.0)}}));
    EXPECT_FALSE(dxf_diery_prvky_plech(okno, nullptr));  // windows not looked for: its lines are unexplained
    okna.clear();
    const Prevod bez_15 = [](double x) { return x > 15 && x < 25 ? std::nullopt : std::optional<double>(x * 10); };
    VolbyKontury v;
    v.okna = &okna;
    EXPECT_FALSE(kontura({}, {}, BOX_PLECH, u"B"_s, 10, bez_15, KRAT10, 10.0, false, sledovac(PLECH, okno), v));
    // No outline traced, a thickness or scale that is not positive.
    EXPECT_FALSE(kontura({}, {}, BOX_PLECH, u"B"_s, 10, KRAT10, KRAT10, 10.0, false, sledovac(std::nullopt, {})));
    EXPECT_FALSE(kontura({}, {}, BOX_PLECH, u"B"_s, 0, KRAT10, KRAT10, 10.0, false, sledovac(PLECH, {})));
    EXPECT_FALSE(kontura({}, {}, BOX_PLECH, u"B"_s, 10, KRAT10, KRAT10, 0.0, false, sledovac(PLECH, {})));
    EXPECT_THROW(kontura({}, {}, BOX_PLECH, u"B"_s, 10, KRAT10, KRAT10, 10.0, false, {}), base::Error);
}

// A slot Ø14 (drawn 1:10) whose straight part, 0.4 mm, is under the
// tracer's join tolerance: the face's tracer leaves its sides out of its
// lines, and the slot is a window of its two half circles as drawn, with
// its sides or with the half circles' ends meeting across the gap.
TEST(FaceOutline, AShortSlotIsAWindowAsDrawn) {
    const Oblk lavy{49.98, 2.5, 0.7, 90, 270}, pravy{50.02, 2.5, 0.7, 270, 90};
    const Ciary strany{{49.98, 1.8, 50.02, 1.8}, {50.02, 3.2, 49.98, 3.2}};
    using Roh = std::tuple<double, double, double>;
    const std::vector<Roh> slot{{499.8, 18, 0}, {499.8, 32, 7}, {500.2, 18, 7}, {500.2, 32, 0}};
    const struct {
        const char* nazov;
        Ciary ciary;
        std::vector<Oblk> obluky;
        std::vector<Roh> okno;  // its corners (x, y, |radius|) sorted; none: no window
    } cases[] = {
        {"half circles and their sides", strany, {lavy, pravy}, slot},
        {"half circles whose ends meet across the gap", {}, {lavy, pravy}, slot},
        {"half circles bulging towards each other",
         strany,
         {{49.98, 2.5, 0.7, 270, 90}, {50.02, 2.5, 0.7, 90, 270}},
         {}},
        {"half circles of two radii", strany, {lavy, {50.02, 2.5, 0.75, 270, 90}}, {}},
        {"half circles 0.2 apart, no sides", {}, {lavy, {50.18, 2.5, 0.7, 270, 90}}, {}},
    };
    for (const auto& c : cases) {
        VolbyKontury v;
        std::vector<Obrys> okna;
        v.okna = &okna;
        const auto o =
            kontura(c.ciary, c.obluky, BOX_PLECH, u"B"_s, 10, KRAT10, KRAT10, 10.0, false, sledovac(PLECH, {}), v);
        ASSERT_TRUE(o) << c.nazov;
        if (c.okno.empty()) {
            EXPECT_TRUE(okna.empty()) << c.nazov;
            continue;
        }
        ASSERT_EQ(okna.size(), 1u) << c.nazov;
        std::vector<Roh> rohy;
        for (const Bod& b : okna[0]) rohy.emplace_back(b.x, b.y, std::abs(b.r.value_or(0.0)));
        std::sort(rohy.begin(), rohy.end());
        EXPECT_EQ(rohy, c.okno) << c.nazov;
    }
}

TEST(FaceOutline, AngleLegHeelLineMarksAndNotches) {
    const Obrys noha{bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 60, 0.0), bod(0, 60, 0.0)};
    const std::array<double, 4> box{0, 1000, 0, 60};
    const auto uholnik = [&](Ciary nepouzite) {
        VolbyKontury v;
        std::vector<Obrys> okna;
        v.okna = &okna;  // never looked for on an angle
        return kontura({}, {}, box, u"L"_s, 6, identita, identita, 1.0, false, sledovac(noha, std::move(nepouzite)), v);
    };
    const Ciara pata{0, 6, 1000, 6};
    const struct {
        const char* nazov;
        Ciary ciary;
        bool obrys;
    } cases[] = {
        {"heel line and a 5 mm mark", {pata, {300, 6, 300, 11}}, true},
        {"a 6.5 mm mark", {pata, {300, 6, 300, 12.5}}, true},
        {"a 7 mm mark", {pata, {300, 6, 300, 13}}, false},
        {"a slanted mark", {pata, {300, 6, 300.2, 11}}, false},
        {"a window's lines",
         {pata, {100, 20, 200, 20}, {200, 20, 200, 40}, {200, 40, 100, 40}, {100, 40, 100, 20}},
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(uholnik(c.ciary).has_value(), c.obrys) << c.nazov;
    // A notch standing on the heel line is written in, its lines explained.
    const auto zarez = uholnik({pata, {400, 6, 400, 30}, {480, 30, 480, 6}, {400, 30, 480, 30}});
    ASSERT_TRUE(zarez);
    EXPECT_EQ(zarez->size(), 8u);
}

TEST(OutlineConversion, RoundingHalfCirclesMirrorAndStart) {
    // Rounded to one decimal; a radius 0.1 off half its chord becomes the
    // half circle (two decimals); the outline starts at its lowest point.
    const Obrys kresba{bod(10, 5, 0.0), bod(0, 5, 0.0), bod(0, 0.04, 0.0), bod(10.04, 0, 2.55), bod(10.04, 4.96, 0.0)};
    const auto o = drawing::rezy::prevod_obrys(kresba, identita, identita);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, (Obrys{bod(0, 0, 0.0), bod(10, 0, 2.5), bod(10, 5, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)}));
    // The finer conversion serves the ends of arcs only.
    const Prevod presne = [](double x) { return std::optional<double>(x + 100); };
    const auto p = drawing::rezy::prevod_obrys(kresba, identita, identita, 1.0, false, 1, presne);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[1].x, 110);
    EXPECT_EQ((*p)[2].x, 110);
    EXPECT_EQ((*p)[3].x, 10);
    // A point without a real x: no value.
    EXPECT_FALSE(drawing::rezy::prevod_obrys(
        kresba, [](double x) { return x > 5 ? std::nullopt : std::optional<double>(x); }, identita));
    // Mirrored: each edge's radius moves to its new start, a bevel negated.
    const Obrys hore{bod(0, 0, 0.0), Bod{100, 0, 3.0, 20.0}, bod(100, 50, 0.0), bod(0, 50, 0.0)};
    const auto m = drawing::rezy::prevod_obrys(
        hore, identita, [](double y) { return std::optional<double>(50 - y); }, 1.0, true);
    EXPECT_EQ(m, (Obrys{bod(0, 0, 0.0), Bod{100, 0, 3.0, -20.0}, bod(100, 50, 0.0), bod(0, 50, 0.0)}));
}

// ---------------------------------------------------------------------------
// Per-view end record of a HiCAD view. The end finder and the outline tracer
// are stand-ins returning what each case gives them.

HladacKoncov hladac(std::optional<TvarKonca> lavy, std::optional<TvarKonca> pravy) {
    return [=](const Ciary&, double, double, double, double, const std::vector<Oblk>&) {
        return std::pair{lavy, pravy};
    };
}
TvarKonca tvar(const char* typ, double xd, double xh, Obrys body = {}) {
    return TvarKonca{base::to_q(typ), 0.0, xd, xh, std::move(body)};
}
PohladRezu pohlad_rezu(double x0, double x1, double y0, double y1, Ciary obrys = {}) {
    PohladRezu p;
    p.x0 = x0, p.x1 = x1, p.y0 = y0, p.y1 = y1, p.vyska = y1 - y0;
    p.obrys = std::move(obrys);
    return p;
}
drawing::rezy::Zaznam dxf_diery_prvky_zaznam(const PohladRezu& p, const char* code,
                                             const HladacKoncov& h = hladac({}, {}),
                                             const Posuny& posuny = std::nullopt, const char* plocha = "v",
                                             const char* ref = "", const SledovacObrysu& s = {}) {
    return _zaznam_rezu(u"A"_s, p, base::to_q(plocha), base::to_q(ref), posuny, base::to_q(code), 10, 200, h, s);
}
const drawing::rezy::Koniec NECITATELNY{};

TEST(ViewEndRecord, EndsAndTheirRealX) {
    // Without shifts: real x = drawn x − x0, to one decimal.
    const PohladRezu p = pohlad_rezu(100, 1100, 0, 200, {{334.56, 0, 334.56, 200}});
    const auto z = dxf_diery_prvky_zaznam(p, "I", hladac(tvar("rovny", 100, 100), tvar("sikmy", 1090, 1100)));
    EXPECT_EQ(z.hrany, (std::vector<double>{234.6, 234.6}));
    EXPECT_EQ(z.konce, (std::vector<drawing::rezy::Koniec>{{u"rovny"_s, 0, 0, Obrys{}, 0.0},
                                                           {u"sikmy"_s, 990, 1000, Obrys{}, 10.0}}));
    EXPECT_EQ(z.ref, u"dole"_s);
    EXPECT_EQ(z.H, 200);

    // No outline lines: two unreadable ends, no edges, the arcs counted.
    PohladRezu prazdny = pohlad_rezu(0, 1000, 0, 200);
    prazdny.obluky_obrys = {{10, 10, 5, 0, 90}, {20, 10, 5, 0, 90}};
    const auto e = dxf_diery_prvky_zaznam(prazdny, "I");
    EXPECT_EQ(e.konce, (std::vector<drawing::rezy::Koniec>{NECITATELNY, NECITATELNY}));
    EXPECT_TRUE(e.hrany.empty());
    EXPECT_EQ(e.obluky, 2);
    EXPECT_TRUE(e.pasnice.empty());

    // Shifted pieces [0, 100] (shift 0) and [110, 200] (no shift): a straight
    // end's top x without a real value is 0.0 and its difference absent; an
    // oblique end or a tube's end so drawn is unreadable.
    PohladRezu s = pohlad_rezu(0, 200, 0, 200, {{0, 0, 0, 200}});
    s.useky = {{0, 100}, {110, 200}};
    s.zlomy = {100, 110};
    const Posuny posuny = std::vector<std::optional<double>>{0.0, std::nullopt};
    const auto r = dxf_diery_prvky_zaznam(s, "I", hladac(tvar("rovny", 50, 150), tvar("sikmy", 50, 150)), posuny);
    EXPECT_EQ(r.konce[0], (drawing::rezy::Koniec{u"rovny"_s, 50, 0.0, Obrys{}, std::nullopt}));
    EXPECT_EQ(r.konce[1], NECITATELNY);
    EXPECT_EQ(dxf_diery_prvky_zaznam(s, "RO", hladac(tvar("rovny", 50, 150), {}), posuny).konce[0], NECITATELNY);
    // A drawn x more than 0.6 outside every piece has no real x.
    PohladRezu mimo = s;
    mimo.zlomy.clear();
    mimo.obrys = {{100.61, 0, 100.61, 200}, {100.6, 0, 100.6, 200}};
    EXPECT_EQ(dxf_diery_prvky_zaznam(mimo, "I", hladac({}, {}), posuny).hrany, (std::vector<double>{100.6, 100.6}));

    // A stepped end read with the back plane at the top comes back from the
    // bottom up, measured from y1 downwards, its arc sense carried along.
    const Obrys schod{bod(990, 0, 0.0), bod(990, 50, 5.0), bod(1000, 60, 0.0), bod(1000, 200)};
    const auto h = dxf_diery_prvky_zaznam(pohlad_rezu(0, 1000, 0, 200, {{0, 0, 0, 200}}), "I",
                                          hladac(tvar("rovny", 0, 0), tvar("lomeny", 990, 1000, schod)), std::nullopt,
                                          "p", "hore");
    ASSERT_TRUE(h.konce[1].body);
    EXPECT_EQ(*h.konce[1].body,
              (Obrys{bod(1000, 0, 0.0), bod(1000, 140, 5.0), bod(990, 150, 0.0), bod(990, 200, 0.0)}));
    EXPECT_EQ(h.ref, u"hore"_s);
}

TEST(ViewEndRecord, EdgesOutsideBreakBands) {
    PohladRezu p = pohlad_rezu(0, 300, 0, 100,
                               {{99.4, 0, 99.4, 100},
                                {110.6, 0, 110.6, 100},
                                {99.39, 0, 99.39, 100},
                                {110.61, 0, 110.61, 100},
                                {0, 50, 300, 50.0000005},
                                {200, 0, 210, 100}});
    p.zlomy = {100, 110};
    const auto z = dxf_diery_prvky_zaznam(p, "B");
    EXPECT_EQ(z.hrany, (std::vector<double>{99.4, 99.4, 110.6, 110.6, 200, 210}));
    EXPECT_FALSE(z.obrys);  // a shortened view is never outlined
}

TEST(ViewEndRecord, TubeSaddlesFromArcsAndCurves) {
    // Tube radius 50; arcs about the axis as (cx, cy, r, from, to).
    const auto tuba = [](std::vector<Oblk> obluky, bool sedlo = true, Ciary extra = {}) {
        Ciary obrys{{0, 0, 1000, 0}, {0, 100, 1000, 100}};
        obrys.insert(obrys.end(), extra.begin(), extra.end());
        PohladRezu p = pohlad_rezu(0, 1000, 0, 100, obrys);
        p.obluky_obrys = std::move(obluky);
        p.sedlo = sedlo;
        return p;
    };
    const struct {
        const char* nazov;
        Oblk oblk;
        int koniec;  // -1 none
    } cases[] = {
        {"right end, middle 180", {1060, 50, 60, 150, 210}, 1},
        {"left end, middle 0", {-60, 50, 60, 330, 30}, 0},
        {"radius R − 0.5 counts", {1049.5, 50, 49.5, 150, 210}, 1},
        {"radius R − 0.51 does not", {1049.49, 50, 49.49, 150, 210}, -1},
        {"centre 0.51 off the axis", {1060, 50.51, 60, 150, 210}, -1},
        {"middle 90", {500, 50, 60, 60, 120}, -1},
        {"circle reaches left of x0", {50, 50, 60, 150, 210}, -1},
    };
    for (const auto& c : cases) {
        const auto z = dxf_diery_prvky_zaznam(tuba({c.oblk}), "RO");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(z.sedla[static_cast<size_t>(i)].has_value(), c.koniec == i) << c.nazov << " end " << i;
    }
    EXPECT_EQ(dxf_diery_prvky_zaznam(tuba({{1060, 50, 60, 150, 210}}), "RO").sedla[1],
              (drawing::rezy::SedloZ{1060, 60, std::nullopt}));
    // No saddle flag: nothing, whatever arcs it shows; other sections neither.
    EXPECT_FALSE(dxf_diery_prvky_zaznam(tuba({{1060, 50, 60, 150, 210}}, false), "RO").sedla[1]);
    EXPECT_FALSE(dxf_diery_prvky_zaznam(tuba({{1060, 50, 60, 150, 210}}), "I").sedla[1]);

    // Arc and curve at the same end: the arc's circle is taken; the curve
    // alone fills its end.
    const Ciary krivka_vpravo = krivka(CX, 50, 60, 0, 100, 8, -1.0);
    const auto oba = dxf_diery_prvky_zaznam(tuba({{1070, 50, 65, 150, 210}}, true, krivka_vpravo), "RO");
    EXPECT_EQ(oba.sedla[1]->velkost, 65);
    const auto krivkou = dxf_diery_prvky_zaznam(tuba({}, true, krivka_vpravo), "RO");
    ASSERT_TRUE(krivkou.sedla[1]);
    EXPECT_NEAR(krivkou.sedla[1]->x, CX, 0.001);

    // With shifts the right centre takes the last piece's shift, unrounded,
    // also beyond that piece.
    PohladRezu s = tuba({{1060.123, 50, 60, 150, 210}});
    s.useky = {{0, 400}, {410, 1000}};
    s.zlomy = {400, 410};
    const auto z = dxf_diery_prvky_zaznam(s, "RO", hladac({}, {}), std::vector<std::optional<double>>{0.0, 2500.0});
    ASSERT_TRUE(z.sedla[1]);
    EXPECT_DOUBLE_EQ(z.sedla[1]->x, 3560.123);
}

TEST(ViewEndRecord, FlangeRangesAndFaceOutlines) {
    const Ciary web{{0, 10, 1000, 10}, {100, 190, 900, 190}};
    EXPECT_EQ(dxf_diery_prvky_zaznam(pohlad_rezu(0, 1000, 0, 200, web), "I").pasnice,
              (base::OrderedMap<QString, drawing::rezy::Rozsah>{{u"u"_s, {0, 1000}}, {u"o"_s, {100, 900}}}));
    // Heights always from the lower edge, whatever the reference edge says.
    EXPECT_EQ(dxf_diery_prvky_zaznam(pohlad_rezu(0, 1000, 0, 200, web), "U", hladac({}, {}), std::nullopt, "v", "hore")
                  .pasnice.size(),
              2u);
    EXPECT_TRUE(dxf_diery_prvky_zaznam(pohlad_rezu(0, 1000, 0, 200, web), "I", hladac({}, {}), std::nullopt, "p")
                    .pasnice.empty());
    EXPECT_TRUE(dxf_diery_prvky_zaznam(pohlad_rezu(0, 1000, 0, 200, web), "M").pasnice.empty());

    // The face outline of a plate view without breaks, y from y0 (or from
    // y1 down when the reference edge is at the top).
    const Obrys obdl{bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)};
    const PohladRezu p = pohlad_rezu(0, 1000, 0, 200, {{0, 0, 1000, 0}});
    const auto z = dxf_diery_prvky_zaznam(p, "B", hladac({}, {}), std::nullopt, "v", "", sledovac(obdl, {}));
    EXPECT_EQ(z.obrys, obdl);
    EXPECT_FALSE(dxf_diery_prvky_zaznam(p, "I", hladac({}, {}), std::nullopt, "v", "", sledovac(obdl, {})).obrys);
    const Obrys trojuholnik{bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(0, 150, 0.0)};
    const auto hore =
        dxf_diery_prvky_zaznam(p, "L", hladac({}, {}), std::nullopt, "v", "hore", sledovac(trojuholnik, {}));
    EXPECT_EQ(hore.obrys, (Obrys{bod(0, 50, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}));
}

}  // namespace

}  // namespace dxf_diery_prvky_test
