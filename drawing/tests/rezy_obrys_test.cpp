// Outline tracing of drawn views: the edge graph and its T-junctions, the
// walk along the outer outline, arcs merged from chords and kinks, face
// outlines and part ends read from synthetic views, the extent of outlines
// with arc bulges, roundings recovered from chord runs and holes found from
// side-view edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/rezy/obrys_detail.hpp"
#include "drawing/testsupport/obrysy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace rezy_obrys_test {

using namespace drawing::rezy;

using drawing::diery::bod;
using drawing::prevod::PohladRezu;

using drawing::testsupport::rovnake;

namespace {

using namespace Qt::StringLiterals;

Bod2 na_kruhu(double cx, double cy, double R, double deg) {
    const double u = deg * (std::numbers::pi / 180.0);
    return {cx + R * std::cos(u), cy + R * std::sin(u)};
}

// A closed polyline as drawn lines.
Ciary lomena(const std::vector<Bod2>& body) {
    Ciary out;
    for (size_t i = 0; i < body.size(); ++i) {
        const Bod2 a = body[i], c = body[(i + 1) % body.size()];
        out.push_back({a.x, a.y, c.x, c.y});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Edge graph

TEST(EdgeGraph, SegmentsSplitAtTJunctions) {
    const Ciara zaklad{0, 0, 100, 0};
    const struct {
        const char* nazov;
        Ciary ine;
        std::vector<Oblk> obluky;
        Ciary want;  // pieces of the base line
    } cases[] = {
        {"end point below t = 1e-06 of the base", {{5e-5, 0, 5e-5, 10}}, {}, {zaklad}},
        {"end point just past the far end", {{100.00001, 0, 100, 10}}, {}, {zaklad}},
        {"end point exactly tol off the line", {{50, 0.05, 50, 10}}, {}, {zaklad}},
        {"end point just within tol projects onto the line", {{50, 0.049, 50, 10}}, {}, {{0, 0, 50, 0}, {50, 0, 100, 0}}},
        {"several ends at one parameter split once",
         {{40, 0, 40, 10}, {40, 0, 30, 10}, {40, 1e-12, 50, 10}},
         {},
         {{0, 0, 40, 0}, {40, 0, 100, 0}}},
        {"a junction within tol of an end leaves no tiny piece", {{99.97, 0, 99.97, 10}}, {}, {{0, 0, 99.97, 0}}},
        {"a zero-length line still splits", {{60, 0, 60, 0}}, {}, {{0, 0, 60, 0}, {60, 0, 100, 0}}},
        {"an arc's end splits, the arc stays whole", {}, {{70, 10, 10, 180, 270}}, {{0, 0, 70, 0}, {70, 0, 100, 0}}},
    };
    for (const auto& c : cases) {
        Ciary segs{zaklad};
        segs.insert(segs.end(), c.ine.begin(), c.ine.end());
        const auto [rozd, hrany] = _priprav(segs, c.obluky, 0.05);
        // The base line's pieces: the only ones on y = 0, in its own sense.
        Ciary kusy;
        for (const Ciara& e : rozd)
            if (e.y1 == 0 && e.y2 == 0) kusy.push_back(e);
        ASSERT_EQ(kusy.size(), c.want.size()) << c.nazov;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(kusy[i].x1, c.want[i].x1, 1e-9) << c.nazov << " piece " << i;
            EXPECT_NEAR(kusy[i].x2, c.want[i].x2, 1e-9) << c.nazov << " piece " << i;
        }
        EXPECT_EQ(hrany.size(), c.obluky.size()) << c.nazov;
    }
    // A zero-length line gives no edge of its own.
    EXPECT_EQ(_priprav({{60, 0, 60, 0}}, {}, 0.05).first.size(), 0u);
    // Two collinear overlapping lines split each other: the shared stretch
    // twice, in the senses drawn.
    const auto prekryv = _priprav({{0, 0, 60, 0}, {100, 0, 40, 0}}, {}, 0.05).first;
    const Ciary want{{0, 0, 40, 0}, {40, 0, 60, 0}, {100, 0, 60, 0}, {60, 0, 40, 0}};
    ASSERT_EQ(prekryv.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(prekryv[i].x1, want[i].x1, 1e-6) << i;  // the split t is kept to 9 decimals
        EXPECT_NEAR(prekryv[i].x2, want[i].x2, 1e-6) << i;
    }
    // An arc from 0° to 90° about the origin.
    const auto h = _priprav({}, {{0, 0, 10, 0, 90}}, 0.05).second.at(0);
    EXPECT_NEAR(h.ps.x, 10, 1e-12);
    EXPECT_NEAR(h.ps.y, 0, 1e-12);
    EXPECT_NEAR(h.pe.x, 0, 1e-12);
    EXPECT_NEAR(h.pe.y, 10, 1e-12);
    EXPECT_EQ(h.r, 10);
    EXPECT_EQ(h.stred, (Bod2{0, 0}));
}

// The pieces of every line as a plain search over every point gives them:
// the lines' ends first, then the arcs' ends, each tested against each line.
Ciary pieces_by_plain_search(const Ciary& segs, const std::vector<Oblk>& obluky, double tol) {
    std::vector<Bod2> body;
    for (const Ciara& s : segs) body.push_back({s.x1, s.y1});
    for (const Ciara& s : segs) body.push_back({s.x2, s.y2});
    for (const Oblk& o : obluky)
        for (const double a : {o.a0, o.a1})
            body.push_back({o.cx + o.r * std::cos(a * (std::numbers::pi / 180.0)), o.cy + o.r * std::sin(a * (std::numbers::pi / 180.0))});
    Ciary out;
    for (const Ciara& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, L2 = dx * dx + dy * dy;
        if (L2 < 1e-12) continue;
        const double L = std::sqrt(L2);
        std::vector<double> ts;
        for (const Bod2& p : body) {
            const double ax = p.x - s.x1, ay = p.y - s.y1;
            const double t = (ax * dx + ay * dy) / L2;
            if (1e-06 < t && t < 0.999999 && std::abs(ax * dy - ay * dx) / L < tol) ts.push_back(base::py::round(t, 9));
        }
        std::sort(ts.begin(), ts.end());
        ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
        std::vector<Bod2> b{{s.x1, s.y1}};
        for (double t : ts) b.push_back({s.x1 + t * dx, s.y1 + t * dy});
        b.push_back({s.x2, s.y2});
        for (size_t i = 0; i + 1 < b.size(); ++i)
            if (std::abs(b[i + 1].x - b[i].x) >= tol || std::abs(b[i + 1].y - b[i].y) >= tol)
                out.push_back({b[i].x, b[i].y, b[i + 1].x, b[i + 1].y});
    }
    return out;
}

// Many short lines crowded into a small field (ends within the tolerance of
// other lines everywhere), long edges straight and slanted across it, lines
// that meet exactly, points a tolerance off, points far off the origin and
// points that are no numbers: the graph splits every line where the plain
// search over every point does, piece for piece.
TEST(EdgeGraph, SplitsAsThePlainSearchDoes) {
    std::mt19937 g(5);
    std::uniform_real_distribution<double> x(0, 14), y(0, 7), d(-0.4, 0.4);
    Ciary segs{{0, 0, 14, 0}, {14, 0, 14, 7}, {14, 7, 0, 7}, {0, 7, 0, 0}, {0, 0, 14, 7}, {0, 7, 14, 0.03}};
    for (int i = 0; i < 1500; ++i) {
        const double x0 = x(g), y0 = y(g);
        segs.push_back({x0, y0, x0 + d(g), y0 + d(g)});
    }
    for (int i = 0; i < 150; ++i) {
        const Ciara c = segs[static_cast<size_t>(6 + i)];  // a copy: the list grows below
        segs.push_back({c.x2, c.y2, c.x2 + 0.05, c.y2 + d(g)});      // from another line's end
        segs.push_back({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2 + 0.05, x(g), y(g)});  // a tolerance off its middle
    }
    segs.push_back({1e16, 0, 1e16 + 100, 0});
    segs.push_back({1e16 + 50, 0.01, 1e16 + 50, 10});
    segs.push_back({-3e300, 5, 3e300, 5});
    segs.push_back({std::nan(""), 1, 5, 5});
    segs.push_back({5, 5, INFINITY, 5});
    const std::vector<Oblk> obluky{{10, 5, 3, 0, 180}, {10, 5, 3, 180, 360}, {1e16 + 20, 0, 10, 180, 270}};
    for (const double tol : {0.05, 0.01, 0.0}) {
        SCOPED_TRACE(tol);
        const Ciary ocak = pieces_by_plain_search(segs, obluky, tol);
        const Ciary rozd = _priprav(segs, obluky, tol).first;
        ASSERT_EQ(rozd.size(), ocak.size());
        size_t rozne = 0;
        for (size_t i = 0; i < ocak.size(); ++i) {
            const auto rovnaka = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
            if (!rovnaka(rozd[i].x1, ocak[i].x1) || !rovnaka(rozd[i].y1, ocak[i].y1) || !rovnaka(rozd[i].x2, ocak[i].x2) ||
                !rovnaka(rozd[i].y2, ocak[i].y2))
                ++rozne;
        }
        EXPECT_EQ(rozne, 0u);
        if (tol > 0) EXPECT_GT(rozd.size(), segs.size() + 500) << "the crowded lines split each other";
    }
}

// ---------------------------------------------------------------------------
// Walk

TEST(OutlineWalk, ForksReversalsAndForbiddenHeights) {
    const double tol = 0.05;
    // A fork at the origin, arriving in +x: right −90°, straight on, left +90°.
    const Ciary vidlica{{0, 0, 0, -10}, {0, 0, 10, 0}, {0, 0, 0, 10}};
    const auto vpravo = _chod(vidlica, {}, {0, 0}, {1, 0}, true, {0, -10}, tol);
    ASSERT_TRUE(vpravo);
    EXPECT_EQ(vpravo->pts, (std::vector<Bod2>{{0, 0}, {0, -10}}));
    const auto vlavo = _chod(vidlica, {}, {0, 0}, {1, 0}, false, {0, 10}, tol);
    ASSERT_TRUE(vlavo);
    EXPECT_EQ(vlavo->pts.back(), (Bod2{0, 10}));
    EXPECT_FALSE(_chod(vidlica, {}, {0, 0}, {1, 0}, true, {0, 10}, tol));  // the right turn is a spur

    // Straight back is taken only when it is the only way.
    const Ciary spat{{0, 0, -10, 0}, {0, 0, 0, 10}};
    EXPECT_EQ(_chod(spat, {}, {0, 0}, {1, 0}, true, {0, 10}, tol)->pts.back(), (Bod2{0, 10}));
    EXPECT_EQ(_chod(spat, {}, {0, 0}, {1, 0}, false, {0, 10}, tol)->pts.back(), (Bod2{0, 10}));
    EXPECT_EQ(_chod({{0, 0, -10, 0}}, {}, {0, 0}, {1, 0}, true, {-10, 0}, tol)->pts.back(), (Bod2{-10, 0}));

    // An open walk already at its target returns at once.
    const auto hned = _chod(spat, {}, {0, 0}, {1, 0}, true, {0.01, 0.01}, tol);
    ASSERT_TRUE(hned);
    EXPECT_EQ(hned->pts.size(), 1u);
    EXPECT_TRUE(hned->rads.empty());

    // Forbidden heights: no horizontal at y 0.02, a vertical leaving from it
    // and a horizontal at 20 are walked.
    const std::vector<double> zakaz{0.0, 50.0};
    EXPECT_FALSE(_chod({{0, 0.02, 10, 0.02}}, {}, {0, 0.02}, {1, 0}, true, {10, 0.02}, tol, zakaz));
    EXPECT_TRUE(_chod({{0, 0.02, 0, 20}, {0, 20, 10, 20}}, {}, {0, 0.02}, {1, 0}, true, {10, 20}, tol, zakaz));

    // Gaps below tol in both axes are bridged, of tol not.
    EXPECT_TRUE(_chod({{0, 0, 10, 0}, {10.04, 0.04, 20, 0}}, {}, {0, 0}, {1, 0}, true, {20, 0}, tol));
    EXPECT_FALSE(_chod({{0, 0, 10, 0}, {10.05, 0, 20, 0}}, {}, {0, 0}, {1, 0}, true, {20, 0}, tol));
}

TEST(OutlineWalk, ClosedSquaresDuplicatesArcsAndTheStepLimit) {
    const double tol = 0.05;
    // A square whose bottom is drawn twice, once in the other sense.
    Ciary stvorec = lomena({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    stvorec.push_back({10, 0, 0, 0});
    const auto ch = _chod(stvorec, {}, {0, 0}, {1, 0}, true, {0, 0}, tol, {}, true);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->pts, (std::vector<Bod2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_EQ(ch->pouzite, (std::vector<bool>{true, true, true, true, true}));
    // Four edges need five steps.
    EXPECT_FALSE(_chod(stvorec, {}, {0, 0}, {1, 0}, true, {0, 0}, tol, {}, true, 4));
    EXPECT_TRUE(_chod(stvorec, {}, {0, 0}, {1, 0}, true, {0, 0}, tol, {}, true, 5));

    // An arc walked against its drawn sense: negative radius and its centre.
    const auto [rozd, hrany] = _priprav({}, {{0, 0, 10, 0, 90}}, tol);
    const auto cw = _chod(rozd, hrany, {0, 10}, {1, 0}, true, {10, 0}, tol);
    ASSERT_TRUE(cw);
    EXPECT_EQ(cw->rads, (std::vector<double>{-10.0}));
    EXPECT_EQ(cw->stredy, (std::vector<std::optional<Bod2>>{Bod2{0, 0}}));
    EXPECT_EQ(cw->pouzite_obluky, (std::vector<bool>{true}));
}

// ---------------------------------------------------------------------------
// Circles and radius recomputation

TEST(ArcRadius, CircleThroughThreePointsAndKinkedArcs) {
    EXPECT_EQ(_kruh3({0, 0}, {2, 0}, {1, 1}), (Kruh{1.0, 0.0, 1.0}));
    EXPECT_FALSE(_kruh3({0, 0}, {1, 0}, {2, 0}));

    const Bod2 C{0, 39}, P0 = na_kruhu(0, 39, 39, 247.5), P1 = na_kruhu(0, 39, 39, 292.5);
    const std::vector<std::optional<Bod2>> stredy{C};
    const std::vector<std::optional<Tetiva>> kresba{Tetiva{P0, P1}};
    // Both ends off the drawn circle: the circle through the ends and the
    // deepest point (0, 0).
    {
        std::vector<Bod2> pts{{-25, 9.7}, {25, 9.7}};
        std::vector<double> rads{39.0};
        _prepocet_oblukov(pts, rads, stredy, kresba, {true}, 0.05);
        EXPECT_NEAR(rads[0], 37.0665, 5e-5);
        EXPECT_EQ(pts, (std::vector<Bod2>{{-25, 9.7}, {25, 9.7}}));
        // Clockwise: the sign stays.
        std::vector<Bod2> cw{{25, 9.7}, {-25, 9.7}};
        std::vector<double> rcw{-39.0};
        _prepocet_oblukov(cw, rcw, stredy, {Tetiva{P1, P0}}, {true}, 0.05);
        EXPECT_NEAR(rcw[0], -37.0665, 5e-5);
        // Without the kink flag nothing changes.
        std::vector<double> bez{39.0};
        _prepocet_oblukov(pts, bez, stredy, kresba, {false}, 0.05);
        EXPECT_EQ(bez[0], 39.0);
    }
    // One end off the circle slides back along its neighbour edge.
    {
        std::vector<Bod2> pts{P0, {25, 9.7}, {25, 30}};
        std::vector<double> rads{39.0, 0.0};
        _prepocet_oblukov(pts, rads, {C, std::nullopt}, {Tetiva{P0, P1}, std::nullopt}, {true, false}, 0.05);
        EXPECT_NEAR(pts[1].x, 25, 1e-12);
        EXPECT_NEAR(pts[1].y, 9.0667, 5e-5);
        EXPECT_EQ(rads[0], 39.0);
    }
    // The last point has no neighbour: a short horizontal move only. (25, 9)
    // lies 0.051 off the circle; the roots are t ≈ −49.92 and −0.080.
    {
        const double y = 9.0;
        const double x_na = std::sqrt(39.0 * 39.0 - (39.0 - y) * (39.0 - y));
        const Bod2 M{25, y};
        std::vector<Bod2> pts{P0, M};
        std::vector<double> rads{39.0};
        _prepocet_oblukov(pts, rads, stredy, kresba, {true}, 0.05);
        EXPECT_NEAR(pts[1].x, x_na, 1e-9);
        EXPECT_EQ(pts[1].y, y);
        EXPECT_EQ(rads[0], 39.0);
        // Too far for a short move: the radius is recomputed instead.
        std::vector<Bod2> daleko{P0, {x_na + 3.0, y}};
        std::vector<double> r2{39.0};
        _prepocet_oblukov(daleko, r2, stredy, kresba, {true}, 0.05);
        EXPECT_EQ(daleko[1].x, x_na + 3.0);
        EXPECT_NE(r2[0], 39.0);
    }
    // An arc that would be deeper than its new half circle keeps its radius:
    // ends (−3, −1) and (3, −1) with the drawn arc's lowest point (0, −10),
    // 9 below the chord, against the circle's radius of 5.
    {
        const Bod2 q0 = na_kruhu(0, 0, 10, 200), q1 = na_kruhu(0, 0, 10, 340);
        std::vector<Bod2> pts{{-3, -1}, {3, -1}};
        std::vector<double> rads{10.0};
        _prepocet_oblukov(pts, rads, {Bod2{0, 0}}, {Tetiva{q0, q1}}, {true}, 0.05);
        EXPECT_EQ(rads[0], 10.0);
        // Ends (−12, −1) and (12, −1): the circle through them and (0, −10).
        std::vector<Bod2> siroke{{-12, -1}, {12, -1}};
        _prepocet_oblukov(siroke, rads, {Bod2{0, 0}}, {Tetiva{q0, q1}}, {true}, 0.05);
        EXPECT_NEAR(rads[0], 12.5, 1e-9);
    }
    // A shallow arc (depth within tol of its chord) keeps its radius.
    {
        const Bod2 a = na_kruhu(0, 1000, 1000, 269.99), b = na_kruhu(0, 1000, 1000, 270.01);
        std::vector<Bod2> pts{{a.x - 1, a.y + 0.02}, {b.x + 1, b.y + 0.02}};
        std::vector<double> rads{1000.0};
        _prepocet_oblukov(pts, rads, {Bod2{0, 1000}}, {Tetiva{a, b}}, {true}, 0.05);
        EXPECT_EQ(rads[0], 1000.0);
    }
}

// ---------------------------------------------------------------------------
// Arc merging

TEST(ArcMerging, ChordsTangentsAndKinks) {
    const double tol = 0.05;
    const std::optional<Bod2> O = Bod2{0, 0}, nic;
    // A walk of no edge.
    rovnake(_zluc({{3, 4}}, {}, {}, tol, 10), {bod(3, 4, 0.0), bod(3, 4, 0.0)});
    // A chord to the circle point at 100° is absorbed: the arc ends there.
    const Bod2 p100 = na_kruhu(0, 0, 10, 100);
    rovnake(_zluc({{10, 0}, {0, 10}, p100}, {10, 0}, {O, nic}, tol, 10), {bod(10, 0, 10), bod(p100.x, p100.y, 0.0)});
    // A piece along the tangent of R1.3 stays when longer than 2·tol.
    const struct {
        double dlzka;
        size_t body;
    } tecne[] = {{0.2, 3}, {0.09, 2}};
    for (const auto& t : tecne)
        EXPECT_EQ(_zluc({{1.3, 0}, {0, 1.3}, {-t.dlzka, 1.3}}, {1.3, 0}, {O, nic}, tol, 10).size(), t.body) << t.dlzka;
    // A 150° arc closed by its base: the base would grow it by 210°.
    const Bod2 a15 = na_kruhu(0, 0, 10, 15), a165 = na_kruhu(0, 0, 10, 165);
    EXPECT_EQ(_zluc({a15, a165, a15}, {10, 0}, {O, nic}, tol, 10).size(), 3u);
    // A far end 1° behind the arc's end is taken (the arc ends there), 3° not.
    for (const auto& [spat, body] : {std::pair{1.0, 2u}, std::pair{3.0, 3u}}) {
        const Bod2 z = na_kruhu(0, 0, 10, 90 - spat);
        const Obrys o = _zluc({{10, 0}, {0, 10}, z}, {10, 0}, {O, nic}, tol, 10);
        EXPECT_EQ(o.size(), body) << spat;
    }
    // Growth of 99.9° is taken, of 100.1° not (a 60° arc).
    const Bod2 a30 = na_kruhu(0, 0, 10, 30);
    EXPECT_EQ(_zluc({a30, {0, 10}, na_kruhu(0, 0, 10, 189.9)}, {10, 0}, {O, nic}, tol, 10).size(), 2u);
    EXPECT_EQ(_zluc({a30, {0, 10}, na_kruhu(0, 0, 10, 190.1)}, {10, 0}, {O, nic}, tol, 10).size(), 3u);
    // An edge is at most a half circle: the 90° arc takes a chord on to 180.4°
    // (a half circle within the drawing's half degree), not on to 189.9°,
    // where the arc through its ends would be the other, shorter one.
    EXPECT_EQ(_zluc({{10, 0}, {0, 10}, na_kruhu(0, 0, 10, 180.4)}, {10, 0}, {O, nic}, tol, 10).size(), 2u);
    EXPECT_EQ(_zluc({{10, 0}, {0, 10}, na_kruhu(0, 0, 10, 189.9)}, {10, 0}, {O, nic}, tol, 10).size(), 3u);
    // A disc of two arcs of 178° whose 2° gaps are closed by chords: each
    // arc takes one chord, two half circles.
    {
        const Bod2 d1 = na_kruhu(0, 0, 10, 271), d2 = na_kruhu(0, 0, 10, 89), d3 = na_kruhu(0, 0, 10, 91),
                   d4 = na_kruhu(0, 0, 10, 269);
        const Obrys o = _zluc({d4, d1, d2, d3, d4}, {0, 10, 0, 10}, {nic, O, nic, O}, tol, 20);
        ASSERT_EQ(o.size(), 3u);
        EXPECT_NEAR(o[0].x, d4.x, 1e-12);
        EXPECT_NEAR(o[1].x, d2.x, 1e-12);
        EXPECT_NEAR(o[1].y, d2.y, 1e-12);
        EXPECT_EQ(polomer(o[0]), 10);
        EXPECT_EQ(polomer(o[1]), 10);
    }
    // An edge into an arc from before: the arc starts at the edge's far end.
    const Obrys pred = _zluc({na_kruhu(0, 0, 10, -20), {10, 0}, {0, 10}}, {0, 10}, {nic, O}, tol, 10);
    rovnake(pred, {bod(na_kruhu(0, 0, 10, -20).x, na_kruhu(0, 0, 10, -20).y, 10), bod(0, 10, 0.0)});
    // Five collinear points without a scale: the two ends.
    rovnake(_zluc({{0, 0}, {1, 0.01}, {2, 0}, {3, 0.04}, {4, 0}}, {0, 0, 0, 0}, {nic, nic, nic, nic}, tol, 1),
            {bod(0, 0, 0.0), bod(4, 0, 0.0)});
}

TEST(ArcMerging, KinkedEdgeGetsItsRadiusOnlyOnRequest) {
    const double tol = 0.05;
    const std::optional<Bod2> O = Bod2{0, 0}, nic;
    // R20 to (0, 20), then an edge to the point at 100° 19.7 from the centre:
    // 0.3 off the circle (limit 0.45), at a kink.
    const Bod2 rezy_obrys_q = na_kruhu(0, 0, 19.7, 100);
    const std::vector<Bod2> pts{{20, 0}, {0, 20}, rezy_obrys_q};
    const Obrys bez = _zluc(pts, {20, 0}, {O, nic}, tol, 20);
    rovnake(bez, {bod(20, 0, 20), bod(rezy_obrys_q.x, rezy_obrys_q.y, 0.0)});
    const Obrys s = _zluc(pts, {20, 0}, {O, nic}, tol, 20, true);
    ASSERT_EQ(s.size(), 2u);
    // The circle through (20, 0), the drawn arc's deepest point and q.
    const Bod2 A{20, 0};
    const double ch = std::hypot(rezy_obrys_q.x - A.x, rezy_obrys_q.y - A.y);
    const Bod2 n{-(rezy_obrys_q.y - A.y) / ch, (rezy_obrys_q.x - A.x) / ch};
    const Bod2 vrchol = na_kruhu(0, 0, 20, std::atan2(-n.y, -n.x) * 180 / std::numbers::pi);
    EXPECT_NEAR(*s[0].r, _kruh3(A, vrchol, rezy_obrys_q)->R, 1e-9);
    EXPECT_GT(*s[0].r, 0.0);
}

TEST(ArcMerging, JointsWithinATenthOfAMillimetreAtScale) {
    // 72° of R10 drawn as an arc, an 18° chord to (0, 10) and a short piece
    // on along the chord; the chord's far end is moved h off that line.
    const double tol = 0.05;
    const std::optional<Bod2> O = Bod2{0, 0}, nic;
    const Bod2 P72 = na_kruhu(0, 0, 10, 72), P90{0, 10};
    const Bod2 d{P90.x - P72.x, P90.y - P72.y};
    const double L = std::hypot(d.x, d.y);
    const Bod2 n{-d.y / L, d.x / L};
    const Bod2 D{P72.x + 1.2 * d.x, P72.y + 1.2 * d.y};
    const struct {
        double h;
        std::optional<double> mm;
        Obrys want;
    } cases[] = {
        // 0.09 mm at 1:5: one composed edge, never absorbed; the arc stays 72°.
        {0.018, 5.0, {bod(10, 0, 10), bod(P72.x, P72.y, 0.0), bod(D.x, D.y, 0.0)}},
        // 0.106 mm: the chord and the piece are absorbed one by one.
        {0.0212, 5.0, {bod(10, 0, 10), bod(D.x, D.y, 0.0)}},
        // Without a scale there is no joining before the arcs.
        {0.018, std::nullopt, {bod(10, 0, 10), bod(D.x, D.y, 0.0)}},
    };
    // Between straight edges the last drop also uses 0.1 mm at a scale.
    const std::vector<Bod2> tri{{0, 0}, {10, 0.03}, {20, 0}};
    EXPECT_EQ(_zluc(tri, {0, 0}, {nic, nic}, tol, 10, false, 5.0).size(), 3u);
    EXPECT_EQ(_zluc(tri, {0, 0}, {nic, nic}, tol, 10).size(), 2u);
    for (const auto& c : cases) {
        const Bod2 B{P90.x + c.h * n.x, P90.y + c.h * n.y};
        const Obrys o = _zluc({{10, 0}, P72, B, D}, {10, 0, 0}, {O, nic, nic}, tol, 10, false, c.mm);
        SCOPED_TRACE(c.h);
        rovnake(o, c.want);
    }
}

// ---------------------------------------------------------------------------
// Face outline

// The closed point cycle as a set of rotations: equal when one outline is a
// rotation of the other.
bool rovnaky_cyklus(const Obrys& a, const Obrys& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        bool ok = true;
        for (size_t i = 0; i < a.size() && ok; ++i) {
            const Bod& p = a[i];
            const Bod& r = b[(i + k) % b.size()];
            ok = std::abs(p.x - r.x) < 1e-9 && std::abs(p.y - r.y) < 1e-9 && std::abs(polomer(p) - polomer(r)) < 1e-9;
        }
        if (ok) return true;
    }
    return false;
}

TEST(FaceOutlineTrace, RectanglesStartsAndUnusedLines) {
    const Ciary obdlznik = lomena({{0, 0}, {100, 0}, {100, 40}, {0, 40}});
    const auto [o, nep] = obrys_plochy(obdlznik, 0, 100, 0, 40);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, (Obrys{bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 40, 0.0), bod(0, 40, 0.0)}));
    EXPECT_TRUE(nep.empty());

    // A heel line inside: walked around, reported unused; the sides split at
    // its ends are walked whole.
    Ciary s_patou = obdlznik;
    s_patou.push_back({0, 10, 100, 10});
    const auto [o2, nep2] = obrys_plochy(s_patou, 0, 100, 0, 40);
    ASSERT_TRUE(o2);
    EXPECT_EQ(*o2, *o);
    EXPECT_EQ(nep2, (Ciary{{0, 10, 100, 10}}));

    // A real bottom edge wins over a point that only touches the bottom
    // further left; a line 0.04 above the bottom is no bottom edge.
    Ciary dotyk = lomena({{10, 0}, {90, 0}, {90, 40}, {10, 40}});
    dotyk.push_back({0, 0.03, -20, 30});
    const auto [o3, nep3] = obrys_plochy(dotyk, 0, 100, 0, 40);
    ASSERT_TRUE(o3);
    EXPECT_EQ(o3->front(), bod(10, 0, 0.0));
    const auto [o4, nep4] = obrys_plochy(lomena({{10, 0.04}, {90, 0.04}, {90, 40}, {10, 40}}), 0, 100, 0, 40);
    ASSERT_TRUE(o4);
    EXPECT_EQ(o4->front(), bod(10, 0, 0.0));  // the start takes y0 exactly

    // An open drawing gives nothing.
    Ciary otvorene = obdlznik;
    otvorene[2] = {100, 40, 0.2, 40};
    const auto [o5, nep5] = obrys_plochy(otvorene, 0, 100, 0, 40);
    EXPECT_FALSE(o5);
    EXPECT_TRUE(nep5.empty());
}

// Leg u of an angle seen from above at 1:10, turned end for end: its end at
// x 0.314, the other side's edge of its end's bevel 0.0349 beside it, leg
// v's band y 9–10 out to x 0. Traced within the tolerance 0.05 the two were
// one and the outline ended at either; now the end line is the outline's,
// the bevel's line unused. An outline whose joints only the tolerance
// closes, beside two such lines, is none rather than the fused one. The
// bevel's line as a sheet at 1:9 draws it, leaning 0.001 over the leg's
// width (9e-5 rad) either way, is as parallel as one drawn upright.
TEST(FaceOutlineTrace, LinesAFewHundredthsApartStayTwo) {
    for (const Ciara& skos :
         {Ciara{0.3489, 10, 0.3489, 0}, Ciara{0.3489, 10, 0.3498, 0}, Ciara{0.3498, 10, 0.3489, 0}}) {
        SCOPED_TRACE("bevel line x " + std::to_string(skos.x1) + " to " + std::to_string(skos.x2));
        const Ciary noha{{180, 10, 0.314, 10}, {0.314, 0, 180, 0}, {180, 0, 180, 10}, {0.314, 9, 0.314, 0}, skos,
                         {0, 9, 0.314, 9},     {0.314, 10, 0, 10}, {0, 10, 0, 9}};
        const auto [o, nep] = obrys_plochy(noha, 0, 180, 0, 10);
        ASSERT_TRUE(o);
        EXPECT_TRUE(rovnaky_cyklus(*o, Obrys{bod(0.314, 0, 0.0), bod(180, 0, 0.0), bod(180, 10, 0.0), bod(0, 10, 0.0),
                                             bod(0, 9, 0.0), bod(0.314, 9, 0.0)}))
            << o->size();
        EXPECT_EQ(nep, (Ciary{skos}));
    }
    const Ciary noha{{180, 10, 0.314, 10},    {0.314, 0, 180, 0}, {180, 0, 180, 10},  {0.314, 9, 0.314, 0},
                     {0.3489, 10, 0.3489, 0}, {0, 9, 0.314, 9},   {0.314, 10, 0, 10}, {0, 10, 0, 9}};
    // The far end's corner drawn 0.03 short of the bottom line.
    Ciary medzera = noha;
    medzera[2] = {180, 0.03, 180, 10};
    EXPECT_FALSE(obrys_plochy(medzera, 0, 180, 0, 10).first);
    // Without the bevel's line the same gap is closed as before.
    medzera.erase(medzera.begin() + 4);
    EXPECT_TRUE(obrys_plochy(medzera, 0, 180, 0, 10).first);
}

TEST(FaceOutlineTrace, ArcsOnTheBottomLine) {
    // A U-shaped face whose bottom is the lowest point of a half circle.
    const Ciary u{{30, 20, 30, 60}, {30, 60, 70, 60}, {70, 60, 70, 20}};
    const auto [o, nep] = obrys_plochy(u, 0, 100, 0, 60, 0.05, {{50, 20, 20, 180, 360}});
    ASSERT_TRUE(o);
    rovnake(*o, {bod(50, 0, 20), bod(70, 20, 0.0), bod(70, 60, 0.0), bod(30, 60, 0.0), bod(30, 20, 20)}, 1e-9);
    // Only an arc on the bottom line is split: a notch arc in the top edge,
    // whose 270° lies inside its sweep too, stays one arc.
    const Ciary u2{{30, 20, 30, 60}, {30, 60, 40, 60}, {60, 60, 70, 60}, {70, 60, 70, 20}};
    const auto [o2, nep2] = obrys_plochy(u2, 0, 100, 0, 60, 0.05, {{50, 20, 20, 180, 360}, {50, 60, 10, 180, 360}});
    ASSERT_TRUE(o2);
    rovnake(*o2, {bod(50, 0, 20), bod(70, 20, 0.0), bod(70, 60, 0.0), bod(60, 60, -10), bod(40, 60, 0.0),
                  bod(30, 60, 0.0), bod(30, 20, 20)}, 1e-9);
    // Arcs only, none ending on the bottom line: nothing.
    EXPECT_FALSE(obrys_plochy({}, 0, 20, -10, 10, 0.05, {{0, 0, 10, 0, 360}}).first);
    // A disc of two half circles meeting at its lowest and highest point.
    const auto [disk, n2] = obrys_plochy({}, -10, 10, -10, 10, 0.05, {{0, 0, 10, 270, 90}, {0, 0, 10, 90, 270}});
    ASSERT_TRUE(disk);
    rovnake(*disk, {bod(0, -10, 10), bod(0, 10, 10)}, 1e-9);
    // A 170° arc closed by its base and a short edge whose far end lies 0.1
    // inside the circle: merged into the arc, two points; with a scale of 1:5 the
    // strict second merge keeps the edge (0.1 is more than 0.1 mm / 5).
    const Bod2 C = na_kruhu(0, 0, 10, 170);
    const Ciary d{{-9.9, 0, 10, 0}, {C.x, C.y, -9.9, 0}};
    const std::vector<Oblk> o170{{0, 0, 10, 0, 170}};
    rovnake(*obrys_plochy(d, -11, 11, 0, 10, 0.05, o170).first, {bod(-9.9, 0, 0.0), bod(10, 0, 10)});
    rovnake(*obrys_plochy(d, -11, 11, 0, 10, 0.05, o170, 5.0).first,
            {bod(-9.9, 0, 0.0), bod(10, 0, 10), bod(C.x, C.y, 0.0)}, 1e-9);
    // Two points joined by straight edges only are no outline.
    EXPECT_FALSE(obrys_plochy({{0, 0, 10, 0}, {10, 0, 0, 0}}, 0, 10, 0, 1).first);
}

TEST(FaceOutlineTrace, DrawingSenseOfLinesDoesNotMatter) {
    // A plate with a notch in its top edge and a heel line.
    Ciary segs = lomena({{0, 0}, {200, 0}, {200, 40}, {120, 40}, {120, 30}, {80, 30}, {80, 40}, {0, 40}});
    segs.push_back({0, 5, 200, 5});
    const auto [o, nep] = obrys_plochy(segs, 0, 200, 0, 40);
    ASSERT_TRUE(o);
    Ciary obratene;
    for (const Ciara& c : segs) obratene.push_back({c.x2, c.y2, c.x1, c.y1});
    const auto [o2, nep2] = obrys_plochy(obratene, 0, 200, 0, 40);
    ASSERT_TRUE(o2);
    EXPECT_TRUE(rovnaky_cyklus(*o, *o2));
    EXPECT_EQ(o->front(), bod(0, 0, 0.0));
    EXPECT_EQ(nep.size(), 1u);
    EXPECT_EQ(nep2.size(), 1u);
}

// ---------------------------------------------------------------------------
// Part ends

TvarKonca koniec(const char* typ, double sklon, double xd, double xh, Obrys body) {
    return TvarKonca{base::to_q(typ), sklon, xd, xh, std::move(body)};
}

TEST(EndShapes, StraightObliqueAndGaps) {
    const auto [l, p] = koniec_v_pohlade(lomena({{10, 0}, {200, 0}, {200, 50}, {10, 50}}), 10, 200, 0, 50);
    EXPECT_EQ(l, koniec("rovny", 0.0, 10, 10, {bod(10, 0, 0.0), bod(10, 50, 0.0)}));
    EXPECT_EQ(p, koniec("rovny", 0.0, 200, 200, {bod(200, 0, 0.0), bod(200, 50, 0.0)}));
    // x0 and x1 are not read.
    EXPECT_EQ(koniec_v_pohlade(lomena({{10, 0}, {200, 0}, {200, 50}, {10, 50}}), -1e6, 7, 0, 50).first, l);

    const auto [l2, p2] = koniec_v_pohlade(lomena({{20, 0}, {300, 0}, {320, 100}, {0, 100}}), 0, 320, 0, 100);
    EXPECT_EQ(p2, koniec("sikmy", 0.2, 300, 320, {bod(300, 0, 0.0), bod(320, 100, 0.0)}));
    EXPECT_EQ(l2->sklon, -0.2);

    // Vertical ends from 0 to 120, the left one with a gap.
    const auto lava = [](Ciary ciary) {
        Ciary segs{{0, 0, 200, 0}, {200, 0, 200, 120}, {200, 120, 0, 120}};
        segs.insert(segs.end(), ciary.begin(), ciary.end());
        return koniec_v_pohlade(segs, 0, 200, 0, 120).first;
    };
    const struct {
        const char* nazov;
        Ciary ciary;
        bool rovny;
    } medzery[] = {
        {"gap 10 of 14.4 allowed", {{0, 0, 0, 50}, {0, 60, 0, 120}}, true},
        {"gap 15", {{0, 0, 0, 50}, {0, 65, 0, 120}}, false},
        {"a line ends at the gap", {{0, 0, 0, 50}, {0, 60, 0, 120}, {0, 50, 30, 50}}, false},
        {"an oblique line ends at the gap", {{0, 0, 0, 50}, {0, 60, 0, 120}, {0, 50, 30, 80}}, false},
        {"a line crosses the end line at the gap", {{0, 0, 0, 50}, {0, 60, 0, 120}, {-5, 60, 30, 60}}, false},
        {"overlapping pieces add up", {{0, 0, 0, 70}, {0, 50, 0, 100}}, true},
    };
    for (const auto& c : medzery) EXPECT_EQ(lava(c.ciary)->typ == u"rovny"_s, c.rovny) << c.nazov;
    EXPECT_EQ(lava({{0, 0, 0, 50}, {0, 65, 0, 120}}), (TvarKonca{std::nullopt, 0.0, 0, 0, {}}));
    EXPECT_TRUE(_koniec_s_medzerou({{0, 0, 0, 50}, {0, 60, 0, 120}}, 0, 0, 120, 0.05));
    EXPECT_FALSE(_koniec_s_medzerou({{0, 0, 0, 120}}, 0, 0, 120, 0.05));  // no gap at all

    // Corners 0.04 apart count as one vertical end, each x kept.
    const auto [l3, p3] = koniec_v_pohlade(lomena({{0, 0}, {100, 0}, {100.04, 50}, {0, 50}}), 0, 100, 0, 50);
    EXPECT_EQ(p3, koniec("rovny", 0.0, 100, 100.04, {bod(100, 0, 0.0), bod(100.04, 50, 0.0)}));
    // No corner on the top line: nothing at all.
    const auto nic = koniec_v_pohlade({{0, 0, 100, 0}}, 0, 100, 0, 50);
    EXPECT_FALSE(nic.first);
    EXPECT_FALSE(nic.second);
    // A view of zero height: both ends straight.
    EXPECT_EQ(koniec_v_pohlade({{0, 0, 100, 0}}, 0, 100, 0, 0).first->typ, u"rovny"_s);
}

TEST(EndShapes, SteppedEnds) {
    // A chamfered top-right corner: three points bottom to top.
    const auto [l, p] = koniec_v_pohlade(lomena({{0, 0}, {200, 0}, {200, 40}, {190, 50}, {0, 50}}), 0, 200, 0, 50);
    EXPECT_EQ(p, koniec("lomeny", 0.0, 200, 190, {bod(200, 0, 0.0), bod(200, 40, 0.0), bod(190, 50, 0.0)}));
    // A left end with a notch, walked with left turns.
    const auto [l2, p2] = koniec_v_pohlade(
        lomena({{0, 0}, {200, 0}, {200, 50}, {0, 50}, {0, 30}, {20, 30}, {20, 20}, {0, 20}}), 0, 200, 0, 50);
    EXPECT_EQ(l2, koniec("lomeny", 0.0, 0, 0,
                         {bod(0, 0, 0.0), bod(0, 20, 0.0), bod(20, 20, 0.0), bod(20, 30, 0.0), bod(0, 30, 0.0),
                          bod(0, 50, 0.0)}));
    // A rounded end: one arc from corner to corner, two points.
    const auto [l3, p3] = koniec_v_pohlade({{0, 0, 200, 0}, {0, 50, 200, 50}, {0, 0, 0, 50}}, 0, 225, 0, 50, 0.05,
                                           {{200, 25, 25, 270, 90}});
    ASSERT_TRUE(p3);
    EXPECT_EQ(p3->typ, u"lomeny"_s);
    rovnake(p3->body, {bod(200, 0, 25), bod(200, 50, 0.0)});
    // No way from the bottom corner to the top one.
    const auto [l4, p4] = koniec_v_pohlade({{0, 0, 200, 0}, {0, 50, 200, 50}, {0, 0, 0, 50}, {200, 0, 200, 20}}, 0, 200,
                                           0, 50);
    EXPECT_EQ(p4, (TvarKonca{std::nullopt, 0.0, 200, 200, {}}));
}

// ---------------------------------------------------------------------------
// The view readers with the real tracers

TEST(ViewTracers, PlateViewReadThroughTheRecordBuilder) {
    PohladRezu p;
    p.x0 = 100, p.x1 = 600, p.y0 = 0, p.y1 = 100, p.vyska = 100;
    p.obrys = lomena({{100, 0}, {600, 0}, {600, 80}, {580, 100}, {100, 100}});
    const Zaznam z = drawing::prevod::_zaznam_rezu(u"A"_s, p, u"v"_s, base::to_q(""), std::nullopt, u"B"_s, 10, 100,
                                                   hladac_koncov(), sledovac_obrysu());
    ASSERT_EQ(z.konce.size(), 2u);
    EXPECT_EQ(z.konce[0], (Koniec{u"rovny"_s, 0, 0, Obrys{bod(100, 0, 0.0), bod(100, 100, 0.0)}, 0.0}));
    EXPECT_EQ(z.konce[1],
              (Koniec{u"lomeny"_s, 500, 480, Obrys{bod(500, 0, 0.0), bod(500, 80, 0.0), bod(480, 100, 0.0)}, -20.0}));
    ASSERT_TRUE(z.obrys);
    EXPECT_EQ(*z.obrys, (Obrys{bod(0, 0, 0.0), bod(500, 0, 0.0), bod(500, 80, 0.0), bod(480, 100, 0.0), bod(0, 100, 0.0)}));
    // The back plane at the top: the stepped end mirrored, still bottom up.
    const Zaznam h = drawing::prevod::_zaznam_rezu(u"A"_s, p, u"v"_s, u"hore"_s, std::nullopt, u"B"_s, 10, 100,
                                                   hladac_koncov(), sledovac_obrysu());
    EXPECT_EQ(h.konce[1].body, (Obrys{bod(480, 0, 0.0), bod(500, 20, 0.0), bod(500, 100, 0.0)}));
    ASSERT_TRUE(h.obrys);
    EXPECT_EQ(h.obrys->front(), bod(0, 0, 0.0));
}

TEST(ViewTracers, DriverRecoversPlateRoundings) {
    const drawing::prevod::Citacky c = drawing::prevod::CITACKY();
    ASSERT_TRUE(c.obluky_v_obryse);
    const Obrys plech{bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 0), bod(99.3, 39.6, 0), bod(97.1, 43.8, 0),
                      bod(93.8, 47.1, 0), bod(89.6, 49.3, 0), bod(85, 50, 0), bod(0, 50, 0)};
    EXPECT_EQ(c.obluky_v_obryse(plech),
              (Obrys{bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 15.0), bod(85, 50, 0), bod(0, 50, 0)}));
}

// ---------------------------------------------------------------------------
// Outline services in millimetres

TEST(OutlineExtent, BulgesAtQuadrantAngles) {
    const struct {
        const char* nazov;
        Obrys pts;
        std::array<double, 4> want;
    } cases[] = {
        {"straight edges only", {bod(0, 0, 0.0), bod(10, 0), bod(10, 5, 0.0), bod(0, 5)}, {0, 10, 0, 5}},
        {"a single point with a radius", {bod(3, 4, 5.0)}, {3, 3, 4, 4}},
        {"half circle below its chord", {bod(0, 0, 1.0), bod(2, 0, 0.0)}, {0, 2, -1, 0}},
        {"r 2 below the chord", {bod(0, 0, 2.0), bod(2, 0, 0.0)}, {0, 2, std::sqrt(3.0) - 2, 0}},
        {"r −2 above the chord", {bod(0, 0, -2.0), bod(2, 0, 0.0)}, {0, 2, 0, 2 - std::sqrt(3.0)}},
        {"the closing edge counts", {bod(2, 0, 0.0), bod(0, 0, -1.0)}, {0, 2, 0, 1}},
        {"a quarter arc adds nothing", {bod(10, 0, 10.0), bod(0, 10, 0.0)}, {0, 10, 0, 10}},
        {"5e-07 short of half the chord: a half circle", {bod(0, 0, 1.0 - 5e-07), bod(2, 0, 0.0)}, {0, 2, -1 + 5e-07, 0}},
        {"2e-06 short: the chord only", {bod(0, 0, 1.0 - 2e-06), bod(2, 0, 0.0)}, {0, 2, 0, 0}},
        {"a bevel changes nothing", {Bod{0, 0, 1.0, 30.0}, bod(2, 0, 0.0)}, {0, 2, -1, 0}},
    };
    for (const auto& c : cases) {
        const auto r = _rozsah(c.pts);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[static_cast<size_t>(i)], c.want[static_cast<size_t>(i)], 1e-6) << c.nazov;
        EXPECT_EQ(_rozsah_x(c.pts), (Rozsah{r[0], r[1]})) << c.nazov;
    }
    EXPECT_THROW(_rozsah({}), base::ValueError);
    EXPECT_THROW(_rozsah_x({}), base::ValueError);
}

TEST(OutlineExtent, EqualsDenseSamplingOfRandomArcs) {
    // Arcs made from a known centre, radius and sweep (at most a half
    // circle), given as the outline piece (start, r) → end; the extent must
    // be that of the arc sampled densely about that centre.
    std::mt19937 gen(27);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < 200; ++k) {
        const double cx = 200 * u(gen) - 100, cy = 200 * u(gen) - 100, R = 0.5 + 50 * u(gen);
        const double a0 = 360 * u(gen) - 180, rozp = 1 + 178 * u(gen);
        const bool ccw = u(gen) < 0.5;
        const Bod2 p0 = na_kruhu(cx, cy, R, a0), p1 = na_kruhu(cx, cy, R, a0 + rozp);
        const Obrys piece = ccw ? Obrys{bod(p0.x, p0.y, R), bod(p1.x, p1.y, 0.0)} : Obrys{bod(p1.x, p1.y, -R), bod(p0.x, p0.y, 0.0)};
        std::array<double, 4> want{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (int i = 0; i <= 20000; ++i) {
            const Bod2 p = na_kruhu(cx, cy, R, a0 + rozp * i / 20000.0);
            want = {std::min(want[0], p.x), std::max(want[1], p.x), std::min(want[2], p.y), std::max(want[3], p.y)};
        }
        const auto got = _rozsah(piece);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6 + R * 1e-7) << k << " " << i;
    }
}

TEST(OutlineConversion, MirroredOutlinesStayCounterClockwise) {
    // Random star-shaped counter-clockwise outlines, some edges arcs, taken
    // through a mirroring y mapping: still counter-clockwise, starting at
    // the lowest (then leftmost) point, the same edges with their radii.
    std::mt19937 gen(35);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const Prevod id = [](double v) { return std::optional<double>(v); };
    const Prevod zrkadlo = [](double y) { return std::optional<double>(500.0 - y); };
    const auto plocha = [](const Obrys& o) {
        double a = 0;
        for (size_t i = 0; i < o.size(); ++i) {
            const Bod& p = o[i];
            const Bod& c = o[(i + 1) % o.size()];
            a += p.x * c.y - c.x * p.y;
        }
        return a / 2;
    };
    for (int k = 0; k < 100; ++k) {
        const int n = 3 + static_cast<int>(u(gen) * 10);
        Obrys o;
        for (int i = 0; i < n; ++i) {
            const Bod2 p = na_kruhu(250, 250, 50 + 150 * u(gen), 360.0 * (i + 0.2 + 0.6 * u(gen)) / n);
            o.push_back(bod(base::py::round(p.x, 1), base::py::round(p.y, 1), u(gen) < 0.3 ? 1000.0 : 0.0));
        }
        const auto m = prevod_obrys(o, id, zrkadlo, 1.0, true);
        ASSERT_TRUE(m);
        EXPECT_GT(plocha(*m), 0) << k;
        for (const Bod& p : *m) EXPECT_TRUE(p.y > m->front().y || (p.y == m->front().y && p.x >= m->front().x)) << k;
        // Every drawn edge a → b with radius r is an edge of the result
        // from b' to a' (mirrored) carrying r.
        for (size_t i = 0; i < o.size(); ++i) {
            const Bod& a = o[i];
            const Bod& b = o[(i + 1) % o.size()];
            bool najdena = false;
            for (size_t j = 0; j < m->size(); ++j) {
                const Bod& p = (*m)[j];
                const Bod& c = (*m)[(j + 1) % m->size()];
                const auto tu = [](double v, double w) { return std::abs(v - w) < 1e-9; };
                najdena = najdena || (tu(p.x, b.x) && tu(p.y, 500.0 - b.y) && tu(c.x, a.x) && tu(c.y, 500.0 - a.y) &&
                                      polomer(p) == polomer(a));
            }
            EXPECT_TRUE(najdena) << k << " edge " << i;
        }
    }
}

TEST(OutlineConversion, MirrorSnapsAndRectangles) {
    const Prevod id = [](double v) { return std::optional<double>(v); };
    const auto zrkadlo = [](double h) { return Prevod([h](double y) { return std::optional<double>(h - y); }); };
    EXPECT_EQ(prevod_obrys({bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}, id, zrkadlo(5), 1.0, true),
              (Obrys{bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}));
    // The half circle keeps its radius at its lower end; the bevel turns.
    const auto m = prevod_obrys({bod(0, 0, 0), bod(10, 0, 5.0), bod(10, 10, 0), Bod{0, 10, 0.0, 30.0}}, id, zrkadlo(10),
                                1.0, true);
    EXPECT_EQ(m, (Obrys{bod(0, 0, 0), bod(10, 0, 5.0), bod(10, 10, 0), Bod{0, 10, 0.0, -30.0}}));
    // A zero bevel stays +0 after the mirror.
    const auto nula = prevod_obrys({bod(0, 0, 0), Bod{10, 0, 0.0, 0.0}, bod(10, 10, 0), bod(0, 10, 0)}, id, zrkadlo(10),
                                   1.0, true);
    ASSERT_TRUE(nula);
    const auto s_ukosom = std::find_if(nula->begin(), nula->end(), [](const Bod& p) { return p.uk.has_value(); });
    ASSERT_NE(s_ukosom, nula->end());
    EXPECT_FALSE(std::signbit(*s_ukosom->uk));
    // Half-circle snap on an edge of chord 10.
    const struct {
        double r;
        int des;
        double x1;
        double want;
    } snap[] = {{5.1, 1, 10, 5.0}, {-5.12, 1, 10, -5.0}, {5.2, 1, 10, 5.2}, {5.0, 1, 10, 5.0}, {5.0, 2, 10.05, 5.025}};
    for (const auto& c : snap) {
        const auto o = prevod_obrys({bod(0, 0, c.r), bod(c.x1, 0, 0.0), bod(c.x1, -20, 0.0)}, id, id, 1.0, false, c.des);
        ASSERT_TRUE(o);
        const auto it = std::find_if(o->begin(), o->end(), [](const Bod& p) { return p.x == 0 && p.y == 0; });
        EXPECT_EQ(*it->r, c.want) << c.r;
    }
    // The closing arc: the first point's x goes through the precise mapping.
    const Prevod presne = [](double x) { return std::optional<double>(x + 0.04); };
    const auto o = prevod_obrys({bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 2.5)}, id, id, 1.0, false, 2,
                                presne);
    EXPECT_EQ(o->front().x, 0.04);
    EXPECT_THROW(prevod_obrys({}, id, id), base::ValueError);

    EXPECT_EQ(prevod_body({bod(5, 0), bod(5, 4, 2.0), bod(7, 6)}, id, zrkadlo(10), 1.0, true),
              (Obrys{bod(7, 4, 2.0), bod(5, 6, 0.0), bod(5, 10, 0.0)}));
    EXPECT_EQ(prevod_body({bod(5, 0, 3.0)}, id, id, 1.0, true), (Obrys{bod(5, 0, 0.0)}));
    EXPECT_EQ(prevod_body({}, id, id, 1.0, true), Obrys{});

    const struct {
        const char* nazov;
        Obrys body;
        bool want;
    } obdlzniky[] = {
        {"rectangle", {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}, true},
        {"corners off by less than 1e-06", {bod(0, 0, 0), bod(10, 5e-7, 0), bod(10, 5, 0), bod(5e-7, 5, 0)}, true},
        {"triangle", {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0)}, false},
        {"five points on a rectangle", {bod(0, 0, 0), bod(5, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}, false},
        {"one arc edge", {bod(0, 0, 0), bod(10, 0, 2.5), bod(10, 5, 0), bod(0, 5, 0)}, false},
        {"one slanted edge", {bod(0, 0, 0), bod(10, 0, 0), bod(12, 5, 0), bod(0, 5, 0)}, false},
    };
    for (const auto& c : obdlzniky) EXPECT_EQ(je_obdlznik(c.body), c.want) << c.nazov;
}

// An outline's reach takes in its arcs' bulges; a half circle across an
// oblique chord is written through its points of least and most x and y.
TEST(OutlineConversion, ReachWithArcsAndObliqueHalfCircles) {
    const struct {
        const char* nazov;
        Obrys body;
        std::array<double, 4> want;
    } rozsahy[] = {
        {"rectangle", {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}, {0, 10, 0, 5}},
        {"slot along x", {bod(0, 0, 0), bod(40, 0, 9), bod(40, 18, 0), bod(0, 18, 9)}, {-9, 49, 0, 18}},
        {"slot along x, clockwise", {bod(0, 18, 0), bod(40, 18, -9), bod(40, 0, 0), bod(0, 0, -9)}, {-9, 49, 0, 18}},
        {"quarter round corner", {bod(0, 0, 0), bod(10, 0, 5), bod(15, 5, 0), bod(0, 5, 0)}, {0, 15, 0, 5}},
    };
    for (const auto& c : rozsahy) EXPECT_EQ(rozsah_obrysu(c.body), c.want) << c.nazov;
    EXPECT_THROW(rozsah_obrysu({}), base::ValueError);

    // A slot 40 long and 18 wide at 45° about (0, 0): each end's centre
    // 14.142 along its axis, its reach 14.142 + 9 = 23.142 each way.
    const double e = 20 / std::sqrt(2.0), n = 9 / std::sqrt(2.0);
    const Obrys sikma{bod(-e + n, -e - n, 0), bod(e + n, e - n, 9), bod(e - n, e + n, 0), bod(-e - n, -e + n, 9)};
    const Prevod id = [](double x) { return std::optional<double>(x); };
    const auto o = prevod_obrys(sikma, id, id, 1.0, false, 2);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->size(), 8u);
    const std::array<double, 4> r = rozsah_obrysu(*o), want{-23.142, 23.142, -23.142, 23.142};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r[i], want[i], 0.006) << i;
    for (const Bod& p : *o) {
        SCOPED_TRACE(p.x);
        // Each corner on the slot: its sides 9 off the axis, its ends 9
        // from their centres.
        const double u = (p.x + p.y) / std::sqrt(2.0), v = (p.y - p.x) / std::sqrt(2.0);
        const double d = std::fabs(u) <= 20 ? std::fabs(v) : std::hypot(std::fabs(u) - 20, v);
        EXPECT_NEAR(d, 9, 0.01);
    }
}

TEST(ArcRecovery, ChordRunsBecomeRadiusPoints) {
    const Obrys r15{bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 0), bod(99.3, 39.6, 0), bod(97.1, 43.8, 0),
                    bod(93.8, 47.1, 0), bod(89.6, 49.3, 0), bod(85, 50, 0), bod(0, 50, 0)};
    const Obrys cw(r15.rbegin(), r15.rend());  // from (0, 50) to (0, 0)
    Obrys otocena(r15.begin() + 4, r15.end());
    otocena.insert(otocena.end(), r15.begin(), r15.begin() + 4);
    Obrys s_oblukom = r15;
    s_oblukom.back() = bod(0, 50, 25.0);
    Obrys oblk_vnutri = r15;
    oblk_vnutri[4] = bod(97.1, 43.8, 4.0);
    Obrys s_ukosom = r15;
    s_ukosom[1] = Bod{100, 0, 0.0, 2.5};
    Obrys nulovy_ukos = r15;
    nulovy_ukos[0] = Bod{0, 0, 0.0, 0.0};
    Obrys disk;
    for (int k = 0; k < 24; ++k) {
        const Bod2 p = na_kruhu(0, 0, 50, 15.0 * k);
        disk.push_back(bod(base::py::round(p.x, 1), base::py::round(p.y, 1)));
    }
    const Obrys r40_9{bod(0, 0),      bod(100, 0),     bod(100, 60),   bod(99.4, 66.9), bod(97.6, 73.7),
                      bod(94.6, 80),  bod(90.6, 85.7), bod(85.7, 90.6), bod(80, 94.6),   bod(73.7, 97.6),
                      bod(66.9, 99.4), bod(60, 100),   bod(0, 100)};
    const Obrys r40_5{bod(0, 0),     bod(100, 0),     bod(100, 60),    bod(99.4, 66.9), bod(97.6, 73.7),
                      bod(94.6, 80), bod(90.6, 85.7), bod(85.7, 90.6), bod(0, 100)};
    const struct {
        const char* nazov;
        Obrys pts;
        Obrys want;
    } cases[] = {
        {"R15 in five chords", r15, {bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 15.0), bod(85, 50, 0), bod(0, 50, 0)}},
        {"the same clockwise", cw, {bod(0, 50, 0), bod(85, 50, -15.0), bod(100, 35, 0), bod(100, 0, 0), bod(0, 0, 0)}},
        {"a run over the first point",
         otocena,
         {bod(85, 50, 0), bod(0, 50, 0), bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 15.0)}},
        {"R5 in four chords after a skipped candidate",
         {bod(0, 0), bod(100, 0), bod(100, 45), bod(99.6, 46.9), bod(98.6, 48.6), bod(96.9, 49.6), bod(95, 50), bod(0, 50)},
         {bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 45, 4.8), bod(95, 50, 0.0), bod(0, 50, 0.0)}},
        {"half circle R25 in eight chords",
         {bod(0, 0), bod(175, 0), bod(184.6, 1.9), bod(192.7, 7.3), bod(198.1, 15.4), bod(200, 25), bod(198.1, 34.6),
          bod(192.7, 42.7), bod(184.6, 48.1), bod(175, 50), bod(0, 50)},
         {bod(0, 0, 0.0), bod(175, 0, 25.0), bod(175, 50, 0.0), bod(0, 50, 0.0)}},
        {"finely divided R40 in nine chords",
         r40_9,
         {bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 60, 40.0), bod(60, 100, 0.0), bod(0, 100, 0.0)}},
        {"five fine chords are too few", r40_5, r40_5},
        {"24-gon disc", disk, {bod(35.4, 35.4, 50.06), bod(-35.4, -35.4, 50.06)}},
        {"an existing arc stays", s_oblukom,
         {bod(0, 0, 0), bod(100, 0, 0), bod(100, 35, 15.0), bod(85, 50, 0), bod(0, 50, 25.0)}},
        {"an arc among the chords", oblk_vnutri, oblk_vnutri},
        {"a bevel", s_ukosom, s_ukosom},
        {"zero bevels do not prevent it", nulovy_ukos,
         {Bod{0, 0, 0.0, 0.0}, bod(100, 0, 0), bod(100, 35, 15.0), bod(85, 50, 0), bod(0, 50, 0)}},
        {"fewer than six points", {bod(0, 0), bod(10, 0), bod(11, 1), bod(12, 3)}, {bod(0, 0), bod(10, 0), bod(11, 1), bod(12, 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        rovnake(obluky_v_obryse(c.pts), c.want, 1e-9);
    }
}

TEST(ArcRecovery, TurnWindowBounds) {
    // Chords of equal length turning by a fixed angle at every inner point
    // of a rounding between two long straight edges.
    const auto roh = [](double uhol) {
        Obrys pts{bod(0, 0), bod(200, 0)};
        double x = 200, y = 0, smer = 0;
        for (int i = 0; i < 3; ++i) {
            smer += uhol;
            x += 10 * std::cos(smer * std::numbers::pi / 180), y += 10 * std::sin(smer * std::numbers::pi / 180);
            pts.push_back(bod(x, y));
        }
        pts.push_back(bod(x - 100, y + 100));
        pts.push_back(bod(-50, 150));
        return pts;
    };
    for (const auto& [uhol, nahradene] :
         {std::pair{34.99, true}, std::pair{35.01, false}, std::pair{20.0, true}}) {
        const Obrys in = roh(uhol);
        EXPECT_EQ(obluky_v_obryse(in).size() < in.size(), nahradene) << uhol;
    }
}

TEST(SideViewHoles, EdgesPairedAgainstKnownHoles) {
    const struct {
        const char* nazov;
        std::vector<double> hrany;
        std::vector<std::pair<double, double>> diery;
        std::vector<double> want;
    } cases[] = {
        {"no edges", {}, {{100, 20}}, {}},
        {"edges of a known hole, its centre and 1.5 around", {88.5, 91.5, 98.5, 101.5, 108.5, 111.5}, {{100, 20}}, {}},
        {"92 and 108 are not accounted for", {92, 108}, {{100, 20}}, {100}},
        {"a slotted hole by its outer edges", {80, 120}, {{100, 40}}, {}},
        {"two edges 20 apart", {10, 30}, {}, {20}},
        {"5 apart", {0, 5}, {}, {0, 5}},
        {"50 apart", {0, 50}, {}, {0, 50}},
        {"0, 20, 40", {40, 0, 20}, {}, {10, 40}},
        {"0, 20, 26", {0, 20, 26}, {}, {10}},
        {"0, 3, 23", {0, 3, 23}, {}, {13}},
        {"centres before a bare edge", {0, 100, 120}, {}, {110, 0}},
        {"two holes", {0, 20, 100, 120}, {}, {10, 110}},
        {"an edge 23 from a centre counts as paired", {0, 20, 33}, {}, {10}},
        {"23.5 from it does not", {0, 20, 33.5}, {}, {10, 33.5}},
        {"edges 0.2 apart merge", {10, 10.2, 30}, {}, {20}},
        // 0.4 stays (0.4 from the kept 0), so it pairs with 30.4, not 0.
        {"0, 0.2, 0.4: the first and the third stay", {0, 0.2, 0.4, 30.4}, {}, {15.4}},
    };
    const auto blizke = [](const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1e-9) return false;
        return true;
    };
    for (const auto& c : cases) EXPECT_TRUE(blizke(chybajuce_diery(c.hrany, c.diery), c.want)) << c.nazov;
    EXPECT_EQ(stredy_zo_znaciek({0, 6}), (std::vector<double>{3}));
    EXPECT_EQ(stredy_zo_znaciek({0, 45}), (std::vector<double>{22.5}));
    EXPECT_EQ(stredy_zo_znaciek({0, 20, 26}), (std::vector<double>{10}));
    EXPECT_EQ(stredy_zo_znaciek({0, 10, 11, 21}), (std::vector<double>{5, 16}));
    // Centres 1.0 apart or closer are one hole; 1.1 apart are two.
    EXPECT_EQ(stredy_zo_znaciek({0, 1, 1, 2}, 0.5, 45), (std::vector<double>{0.5}));
    EXPECT_TRUE(blizke(stredy_zo_znaciek({0, 1, 1.2, 2.2}, 0.5, 45), {0.5, 1.7}));
    EXPECT_TRUE(stredy_zo_znaciek({7}).empty());
}

}  // namespace

}  // namespace rezy_obrys_test
