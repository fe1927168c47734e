// Features of one drawn view: tube ends and saddle curves, flange ranges
// and stretches, inner windows, heel notches and weld-bevel lines. The views
// are built in code from lines; nothing here needs a drawing file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "drawing/dxf_diery_pohlad.hpp"

using namespace dxf_diery;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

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
    EXPECT_EQ(konce->first, (TvarKonca{q("rovny"), 0.0, 100, 100, {bod(100, 0, 0.0), bod(100, 60, 0.0)}}));
    EXPECT_EQ(konce->second, (TvarKonca{q("rovny"), 0.0, 2100, 2100, {bod(2100, 0, 0.0), bod(2100, 60, 0.0)}}));

    const auto sikme = _konce_rury({{100, 0, 2100, 0}, {130, 60, 2070, 60}}, 0, 60);
    ASSERT_TRUE(sikme);
    EXPECT_EQ(sikme->first.typ, q("sikmy"));
    EXPECT_DOUBLE_EQ(sikme->first.sklon, 0.5);
    EXPECT_EQ(sikme->first.x_hore, 130);
    EXPECT_EQ(sikme->second.typ, q("sikmy"));
    EXPECT_DOUBLE_EQ(sikme->second.sklon, -0.5);
    EXPECT_EQ(sikme->second.x_hore, 2070);

    // 0.04 apart is straight with its small slope kept; 0.05 is oblique.
    const auto male = _konce_rury({{100, 0, 2100, 0}, {100.04, 60, 2100.05, 60}}, 0, 60);
    ASSERT_TRUE(male);
    EXPECT_EQ(male->first.typ, q("rovny"));
    EXPECT_NEAR(male->first.sklon, 0.04 / 60, 1e-12);
    EXPECT_EQ(male->second.typ, q("sikmy"));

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
        {"ellipse", [] {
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

using Rozsahy = base::OrderedMap<QString, rezy::Rozsah>;

TEST(FlangeRanges, InnerEdgeLines) {
    const struct {
        const char* nazov;
        Ciary segs;
        Rozsahy want;
    } cases[] = {
        {"none near", {{0, 5, 1000, 5}, {0, 0, 1000, 0}, {0, 200, 1000, 200}}, {}},
        {"lower only", {{0, 10, 1000, 10}}, {{q("u"), {0, 1000}}}},
        {"u before o", {{0, 190, 800, 190}, {100, 10, 1000, 10}}, {{q("u"), {100, 1000}}, {q("o"), {0, 800}}}},
        {"not quite horizontal", {{0, 10, 1000, 10.000002}}, {}},
        {"no length", {{5, 10, 5.0000005, 10}}, {}},
        {"right to left", {{1000, 10, 0, 10}}, {{q("u"), {0, 1000}}}},
        {"exactly tol off", {{0, 10.6, 1000, 10.6}}, {{q("u"), {0, 1000}}}},
        {"more than tol off", {{0, 10.61, 1000, 10.61}}, {}},
        {"gap between pieces", {{0, 190, 300, 190}, {600, 190, 1000, 190}}, {{q("o"), {0, 1000}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rozsah_pasnic(c.segs, identita, identita, 200, 10), c.want) << c.nazov;

    // Shortened view: a line ending where there is no real x adds nothing;
    // the second piece converts with its shift.
    EXPECT_EQ(rozsah_pasnic({{50, 10, 105, 10}, {120, 10, 200, 10}}, fx_zlom, identita, 200, 10),
              (Rozsahy{{q("u"), {1020, 1100}}}));
    // A height that does not convert is skipped.
    const Prevod bez_y = [](double) { return std::optional<double>{}; };
    EXPECT_TRUE(rozsah_pasnic({{0, 10, 1000, 10}}, identita, bez_y, 200, 10).empty());
}

using Useky = base::OrderedMap<QString, std::vector<rezy::Rozsah>>;

TEST(FlangeStretches, JoinsGapsAndBreaks) {
    const struct {
        const char* nazov;
        Ciary segs;
        std::vector<double> zlomy;
        Useky want;
    } cases[] = {
        {"gap 0.04 joins", {{0, 10, 100, 10}, {100.04, 10, 200, 10}}, {}, {{q("u"), {{0, 200}}}}},
        {"gap 0.1 splits", {{0, 10, 100, 10}, {100.1, 10, 200, 10}}, {}, {{q("u"), {{0, 100}, {100.1, 200}}}}},
        {"across a break", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.02, 102.98}, {{q("u"), {{0, 200}}}}},
        {"break 0.1 off", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.02, 102.9}, {{q("u"), {{0, 100}, {103, 200}}}}},
        {"single break value", {{0, 10, 100, 10}, {103, 10, 200, 10}}, {100.0}, {{q("u"), {{0, 100}, {103, 200}}}}},
        {"piece inside the run", {{0, 10, 200, 10}, {50, 10, 80, 10}, {200.03, 10, 300, 10}}, {}, {{q("u"), {{0, 300}}}}},
        {"drawn twice", {{0, 190, 500, 190}, {500, 190, 0, 190}}, {}, {{q("o"), {{0, 500}}}}},
        {"u before o, sorted", {{600, 190, 700, 190}, {0, 190, 100, 190}, {5, 10, 9, 10}}, {},
         {{q("u"), {{5, 9}}}, {q("o"), {{0, 100}, {600, 700}}}}},
        {"none", {{0, 50, 100, 50}}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(useky_pasnic(c.segs, identita, identita, 200, 10, c.zlomy), c.want) << c.nazov;

    // Shortened view: the stretch across the break converts at its ends, each
    // through its own piece; a run that reaches outside the pieces is dropped
    // whole while the others stay.
    EXPECT_EQ(useky_pasnic({{20, 10, 100, 10}, {110, 10, 180, 10}}, fx_zlom, identita, 200, 10, {100, 110}),
              (Useky{{q("u"), {{20, 1080}}}}));
    EXPECT_EQ(useky_pasnic({{20, 10, 60, 10}, {80, 10, 105, 10}}, fx_zlom, identita, 200, 10),
              (Useky{{q("u"), {{20, 60}}}}));

    // Any order of the lines gives the same record.
    Ciary segs{{600, 190, 700, 190}, {0, 190, 100, 190}, {100.01, 190, 300, 190}, {5, 10, 9, 10}, {9, 10, 50, 10}};
    const Useky a = useky_pasnic(segs, identita, identita, 200, 10);
    std::mt19937 gen(3);
    for (int k = 0; k < 5; ++k) {
        std::shuffle(segs.begin(), segs.end(), gen);
        EXPECT_EQ(useky_pasnic(segs, identita, identita, 200, 10), a);
    }
}

}  // namespace
