// Face widths, auxiliary lines, scanlines, cross-sections, angle dimensions,
// saw double cuts and the tube side view, checked with worked numbers.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include "geometry_util.hpp"
#include "nc1/geometry_detail.hpp"

namespace geometry_test {

using namespace geotest;

namespace {

using Segs = std::vector<std::pair<double, double>>;
using Lines = std::vector<std::pair<double, const char*>>;

// The lines are compared by position, so their order is part of the expectation: in the table
// below the axis line, where there is one, comes last. The size check has to be an ASSERT because
// the loop reads got up to the length of want. A fatal failure leaves this helper but not the
// calling test, so the remaining rows still run.
void expect_lines(const std::vector<AuxLine>& got, const Lines& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].y, want[i].first, 1e-9) << what << " #" << i;
        EXPECT_EQ(got[i].style, QString::fromLatin1(want[i].second)) << what << " #" << i;
    }
}

TEST(Nc1Geometry, FaceWidths) {
    const Header tube = header("RO", 1000, 60.3, 60.3);
    EXPECT_NEAR(_face_width("RO", "v", tube), 189.438, 1e-3);
    EXPECT_NEAR(_face_width("RO", "h", tube), std::numbers::pi * 60.3, 1e-12);
    EXPECT_EQ(_face_width("RO", "o", tube), 60.3);
    const Header beam = header("I", 1000, 200, 100);
    EXPECT_EQ(_face_width("I", "h", beam), 200);
    EXPECT_EQ(_face_width("I", "v", beam), 200);
    EXPECT_EQ(_face_width("I", "u", beam), 100);
}

TEST(Nc1Geometry, AuxiliaryLinesPerTypeAndFace) {
    const struct {
        const char* code;
        const char* face;
        Header hdr;
        Lines want;
    } cases[] = {
        {"I", "v", header("I", 0, 200, 100, 8.5, 5.6), {{8.5, "thin"}, {191.5, "thin"}, {100, "axis"}}},
        {"I", "o", header("I", 0, 200, 100, 8.5, 5.6), {{47.2, "dashed"}, {52.8, "dashed"}, {50, "axis"}}},
        {"I", "u", header("I", 0, 200, 100, 8.5, 5.6), {{47.2, "dashed"}, {52.8, "dashed"}, {50, "axis"}}},
        {"I", "v", header("I", 0, 200, 100, 0, 5.6), {{100, "axis"}}},
        {"I", "h", header("I", 0, 200, 100, 8.5, 5.6), {}},
        {"U", "v", header("U", 0, 200, 75, 11.5, 8.5), {{11.5, "thin"}, {188.5, "thin"}, {100, "axis"}}},
        {"C", "u", header("C", 0, 200, 75, 11.5, 8.5), {{8.5, "dashed"}}},
        {"U", "u", header("U", 0, 200, 75, 11.5, 0), {}},
        {"U", "h", header("U", 0, 200, 75, 11.5, 8.5), {}},
        {"L", "v", header("L", 0, 80, 60, 0, 6), {{6, "thin"}}},
        {"L", "u", header("L", 0, 80, 60, 0, 6), {{6, "thin"}}},
        {"L", "o", header("L", 0, 80, 60, 0, 6), {}},
        {"L", "v", header("L", 0, 80, 60, -2, 6), {}},  // a negative tf is taken as t
        {"M", "v", header("M", 0, 100, 50, 4, 0), {{4, "dashed"}, {96, "dashed"}, {50, "axis"}}},
        {"M", "h", header("M", 0, 100, 50, 4, 0), {{4, "dashed"}, {96, "dashed"}, {50, "axis"}}},
        {"M", "o", header("M", 0, 100, 50, 4, 0), {{4, "dashed"}, {46, "dashed"}, {25, "axis"}}},
        {"M", "u", header("M", 0, 100, 50, 0, 0), {{25, "axis"}}},
        {"T", "v", header("T", 0, 100, 100, 10, 6), {}},
        {"RO", "v", header("RO", 0, 60, 60, 4, 4), {}},
        {"RU", "v", header("RU", 0, 60, 60, 0, 0), {}},
        {"B", "v", header("B", 0, 200, 10, 10, 10), {}},
        {"SO", "v", header("SO", 0, 200, 10, 10, 10), {}},
    };
    // The label, such as I/v, leads to the failing row, but rows that differ in the header alone
    // share the same label.
    for (const auto& c : cases)
        expect_lines(_aux_lines(c.code, c.face, c.hdr), c.want, std::string(c.code) + "/" + c.face);
}

// An edge counts at its lower end and not at its upper end, which is why y = 0 gives a segment and
// y = 200 gives none. At y = 100 both notch edges start in (500, 100), so the crossings are 0,
// 500, 500, 1000 and make two segments that meet at 500. At y = 150 the notch is crossed at 450
// and 550.
TEST(Nc1Geometry, ScanlineSegments) {
    // This ring omits its closing point and the next one repeats it. Both must give the same
    // segment, so the edge from the last point back to the first is implied.
    const Contour rect = ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    const Contour rect_closed = ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}});
    // A V-notch from the top edge down to (500, 100).
    const Contour notch = ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {600, 200}, {500, 100}, {400, 200}, {0, 200}});
    // Two separate rings with a gap from 400 to 600. They are passed in both orders, so the
    // segments have to come back sorted by x whatever the contour order.
    const Contour left = ak("u", {{0, 0}, {400, 0}, {400, 50}, {0, 50}});
    const Contour right = ak("u", {{600, 0}, {1000, 0}, {1000, 50}, {600, 50}});
    const struct {
        std::vector<Contour> contours;
        double y;
        Segs want;
    } cases[] = {
        {{rect}, 100, {{0, 1000}}},
        {{rect}, 0, {{0, 1000}}},  // the bottom edge counts
        {{rect}, 200, {}},         // the top edge does not
        {{rect}, -1, {}},
        {{rect}, 201, {}},
        {{rect_closed}, 100, {{0, 1000}}},
        {{notch}, 100, {{0, 500}, {500, 1000}}},
        {{notch}, 150, {{0, 450}, {550, 1000}}},
        {{left, right}, 25, {{0, 400}, {600, 1000}}},
        {{right, left}, 25, {{0, 400}, {600, 1000}}},
        {{ak("v", {{0, 0}, {10, 10}})}, 5, {}},
        {{}, 5, {}},
    };
    int i = 0;
    for (const auto& c : cases) {
        const Segs got = scanline_segments(c.contours, c.y);
        // The counts must agree before the loop, which reads want at each index of got.
        ASSERT_EQ(got.size(), c.want.size()) << "case " << i;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].first, c.want[k].first, 1e-9) << "case " << i;
            EXPECT_NEAR(got[k].second, c.want[k].second, 1e-9) << "case " << i;
        }
        ++i;
    }
}

TEST(Nc1Geometry, ScanlineOddCrossingsNeverReadPastTheEnd) {
    // A point without a number takes its two edges out of the count, so the
    // ring crosses the line once: the lone crossing is dropped, not paired
    // with whatever lies behind the list.
    const Contour odd = ak("v", {{0, 0}, {10, std::nan("")}, {20, 10}, {0, 10}});
    // The crossing that remains at y = 5 is the closing edge from (0, 10) to (0, 0). The edge from
    // (20, 10) to (0, 10) is level and lies above the scanline.
    EXPECT_TRUE(scanline_segments(std::vector<Contour>{odd}, 5).empty());
    const Contour rect = ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    // Crossings have to be paired ring by ring. Pooled together they would be 0, 0, 1000, which
    // pairs 0 with 0 and leaves 1000 over, and the full width of the rectangle would be lost.
    EXPECT_EQ(scanline_segments(std::vector<Contour>{odd, rect}, 5), (Segs{{0, 1000}}));
}

TEST(Nc1Geometry, CrossSections) {
    using Poly = std::vector<std::pair<double, double>>;
    // Polygons are reduced to plain pairs and compared exactly, so the start corner, the direction
    // and the number of points matter as well as the shape.
    auto polys = [](const Section& s) {
        std::vector<Poly> out;
        for (const auto& p : s.polygons) {
            Poly q;
            for (const auto& pt : p) q.emplace_back(pt.x, pt.y);
            out.push_back(q);
        }
        return out;
    };
    {
        // x runs over the width 100 and y over the height 200, from a corner at the origin. The
        // web stands between (100 - 5.6) / 2 = 47.2 and 52.8, and the upper flange begins at 200 -
        // 8.5 = 191.5. The twelve corners go round once and the first is not repeated.
        const auto s = _section("I", header("I", 0, 200, 100, 8.5, 5.6));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->kind, "poly");
        EXPECT_EQ(s->width, 100);
        EXPECT_EQ(s->height, 200);
        const std::vector<Poly> want{{{0, 0}, {100, 0}, {100, 8.5}, {52.8, 8.5}, {52.8, 191.5}, {100, 191.5},
                                      {100, 200}, {0, 200}, {0, 191.5}, {47.2, 191.5}, {47.2, 8.5}, {0, 8.5}}};
        EXPECT_EQ(polys(*s), want);
    }
    {
        // The web lies along x = 0 and is 8.5 wide. Both flanges reach out to 75, so the section
        // is open on the right between 11.5 and 188.5.
        const auto s = _section("U", header("U", 0, 200, 75, 11.5, 8.5));
        ASSERT_TRUE(s);
        const std::vector<Poly> want{
            {{0, 0}, {75, 0}, {75, 11.5}, {8.5, 11.5}, {8.5, 188.5}, {75, 188.5}, {75, 200}, {0, 200}}};
        EXPECT_EQ(polys(*s), want);
    }
    {
        // The flange thickness is 0 here, so both legs take their 6 from the web thickness.
        const auto s = _section("L", header("L", 0, 80, 60, 0, 6));
        ASSERT_TRUE(s);
        const std::vector<Poly> want{{{0, 0}, {60, 0}, {60, 6}, {6, 6}, {6, 80}, {0, 80}}};
        EXPECT_EQ(polys(*s), want);
    }
    {
        // The second polygon is the inner boundary, set in by 4 on each side: 50 - 4 = 46 and 100
        // - 4 = 96. It runs in the same direction as the outer one, so the opening cannot be told
        // from the outline by its winding.
        const auto s = _section("M", header("M", 0, 100, 50, 4, 0));
        ASSERT_TRUE(s);
        const std::vector<Poly> want{{{0, 0}, {50, 0}, {50, 100}, {0, 100}}, {{4, 4}, {46, 4}, {46, 96}, {4, 96}}};
        EXPECT_EQ(polys(*s), want);
    }
    {
        // A plate needs just two numbers: the header width 10 becomes the horizontal side and the
        // header height 200 the vertical one. Both thicknesses are left at 0.
        const auto s = _section("B", header("B", 0, 200, 10));
        ASSERT_TRUE(s);
        const std::vector<Poly> want{{{0, 0}, {10, 0}, {10, 200}, {0, 200}}};
        EXPECT_EQ(polys(*s), want);
    }
    // Hollow section: the inner boundary needs 0 < t < min(b, h) / 2.
    EXPECT_EQ(_section("M", header("M", 0, 100, 50, 0, 0))->polygons.size(), 1u);
    // The limit is min(100, 50) / 2 = 25. At 25 the opening would have no width left, so the outer
    // polygon stands alone; at 24.9 an opening 0.2 wide remains.
    EXPECT_EQ(_section("M", header("M", 0, 100, 50, 25, 0))->polygons.size(), 1u);
    EXPECT_EQ(_section("M", header("M", 0, 100, 50, 24.9, 0))->polygons.size(), 2u);

    // The second diameter is the bore, 60.3 - 2 * 3.2 = 53.9. It is 0 when the thickness is 0, and
    // also at thickness 40, where 60.3 - 80 would be negative. The RU row has a thickness of 5 and
    // still gets no bore.
    const struct {
        const char* code;
        Header hdr;
        std::pair<double, double> diameters;
    } rings[] = {
        {"RO", header("RO", 0, 60.3, 60.3, 3.2, 0), {60.3, 53.9}},
        {"RO", header("RO", 0, 60.3, 60.3, 0, 0), {60.3, 0.0}},
        {"RO", header("RO", 0, 60.3, 60.3, 40, 0), {60.3, 0.0}},
        {"RU", header("RU", 0, 30, 30, 5, 5), {30, 0.0}},
    };
    for (const auto& r : rings) {
        const auto s = _section(r.code, r.hdr);
        ASSERT_TRUE(s) << r.code;
        EXPECT_EQ(s->kind, "ring");
        EXPECT_EQ(s->width, r.hdr.height);
        EXPECT_EQ(s->height, r.hdr.height);
        EXPECT_TRUE(s->polygons.empty());
        EXPECT_NEAR(s->diameters.first, r.diameters.first, 1e-12);
        EXPECT_NEAR(s->diameters.second, r.diameters.second, 1e-12);
    }

    const struct {
        const char* code;
        Header hdr;
    } none[] = {
        {"I", header("I", 0, 0, 100, 8.5, 5.6)},   {"RU", header("RU", 0, -5, 0)},
        {"I", header("I", 0, 200, 100, 0, 5.6)},   {"I", header("I", 0, 200, 100, 8.5, 0)},
        {"I", header("I", 0, 200, 0, 8.5, 5.6)},   {"U", header("U", 0, 200, 75, 0, 8)},
        {"L", header("L", 0, 80, 60, 0, 0)},       {"T", header("T", 0, 100, 100, 10, 6)},
        {"SO", header("SO", 0, 100, 100, 10, 6)},  {"B", header("B", 0, 100, 0)},
        {"M", header("M", 0, 100, 0, 4, 0)},
    };
    for (const auto& n : none) EXPECT_FALSE(_section(n.code, n.hdr)) << n.code;
}

// edge is the other end of the outline edge that leaves the corner. A nullopt expects a dimension
// that carries no edge.
struct AngleCase {
    std::vector<XY> outline;
    bool at_end;
    XY corner;
    std::optional<XY> edge;
};

TEST(Nc1Geometry, AngleDimensionCornersAndEdges) {
    const AngleCase cases[] = {
        {{{0, 0}, {1000, 0}, {900, 200}, {0, 200}}, true, {1000, 0}, XY{900, 200}},
        {{{0, 0}, {900, 0}, {1000, 200}, {0, 200}}, true, {1000, 200}, XY{900, 0}},
        {{{100, 0}, {1000, 0}, {1000, 200}, {0, 200}}, false, {0, 200}, XY{100, 0}},
        {{{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}, true, {1000, 0}, XY{1000, 200}},
        {{{0, 0}, {500, 0}, {500.005, 200}, {0, 200}}, true, {500, 0}, XY{500.005, 200}},
        // a small chamfer: the incident edges span 0.5 or less in y
        {{{0, 0}, {999.6, 0}, {1000, 0.4}, {1000, 0.5}, {999, 0.9}, {0, 0.9}}, true, {1000, 0.4}, std::nullopt},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case needs a new view, because _attach_angle appends to angle_dims and the count of
        // 1 below has to come from this call.
        FaceView v;
        Contour o{"AK", "v", {}};
        for (const auto& [x, y] : c.outline) o.points.push_back(ContourPoint{.x = x, .y = y});
        v.outlines = {o};
        _attach_angle(v, 30.0, c.at_end);
        ASSERT_EQ(v.angle_dims.size(), 1u) << "case " << i;
        const DimAngle& d = v.angle_dims[0];
        EXPECT_EQ(XY(d.x, d.y), c.corner) << "case " << i;
        EXPECT_EQ(d.deg, 30.0);
        EXPECT_EQ(d.at_end, c.at_end);
        // This has to stop the test on a mismatch, since d.edge is dereferenced below whenever the
        // case expects an edge.
        ASSERT_EQ(d.edge.has_value(), c.edge.has_value()) << "case " << i;
        if (c.edge) {
            EXPECT_EQ(XY(d.edge->x, d.edge->y), *c.edge) << "case " << i;
        }
        ++i;
    }
}

TEST(Nc1Geometry, AngleDimensionTakesTheLongestOutlineAndSkipsNothingToDo) {
    // The short outline comes first in the list, so an x of 1000 in the result shows that the
    // choice goes by length and not by order. The sign of the angle is kept.
    FaceView v;
    v.outlines = {ak("v", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}),
                  ak("v", {{0, 0}, {1000, 0}, {900, 200}, {0, 200}})};
    _attach_angle(v, -12.5, true);
    ASSERT_EQ(v.angle_dims.size(), 1u);
    EXPECT_EQ(v.angle_dims[0].x, 1000);
    EXPECT_EQ(v.angle_dims[0].deg, -12.5);

    // An angle of 0 or 5e-10 counts as a square end and adds no dimension, so the list still holds
    // the one from before.
    _attach_angle(v, 0.0, true);
    _attach_angle(v, 5e-10, false);
    EXPECT_EQ(v.angle_dims.size(), 1u);
    // The start edge from (0, 0) to (0, 200) is long enough to be reported, so its absence here
    // comes from allow_edge.
    _attach_angle(v, 10.0, false, /*allow_edge=*/false);
    ASSERT_EQ(v.angle_dims.size(), 2u);
    EXPECT_FALSE(v.angle_dims[1].edge);

    FaceView empty;
    _attach_angle(empty, 30.0, true);
    EXPECT_TRUE(empty.angle_dims.empty());
}

// Each variant is a straight cut from one neighbour of the tip, through the tip, to the opposite
// long side. From (90, 0) it meets y = 20 at 90 + 10 * 20 / 12 = 106.67, and from (90, 20) it
// meets y = 0 at 90 + 10 * 20 / 8 = 115. The neighbour farther from the tip comes first: (90, 0)
// is 15.6 away and (90, 20) is 12.8 away.
TEST(Nc1Geometry, SawDoubleCut) {
    const Contour pointed = ak("v", {{0, 0}, {90, 0}, {100, 12}, {90, 20}, {0, 20}});
    const auto end = _saw_double_cut(pointed, true);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->at_end);
    EXPECT_EQ(end->tip, (Point2{100, 12}));
    ASSERT_EQ(end->variants.size(), 2u);
    const SawVariant& v1 = end->variants[0];
    EXPECT_EQ(v1.origin, (Point2{90, 0}));
    EXPECT_EQ(v1.tip, (Point2{100, 12}));
    EXPECT_NEAR(v1.ext.x, 106.66666666666667, 1e-9);
    EXPECT_EQ(v1.ext.y, 20);
    // close_to is the neighbour from which this variant did not start, so the two variants swap
    // origin and close_to.
    EXPECT_EQ(v1.close_to, (Point2{90, 20}));
    EXPECT_NEAR(v1.x_extreme, 106.66666666666667, 1e-9);
    const SawVariant& v2 = end->variants[1];
    EXPECT_EQ(v2.origin, (Point2{90, 20}));
    EXPECT_NEAR(v2.ext.x, 115, 1e-9);
    EXPECT_EQ(v2.ext.y, 0);
    EXPECT_EQ(v2.close_to, (Point2{90, 0}));
    EXPECT_NEAR(v2.x_extreme, 115, 1e-9);
    EXPECT_FALSE(_saw_double_cut(pointed, false));  // a square start

    // Equal distances: the point before the tip is the main neighbour.
    const auto even = _saw_double_cut(ak("v", {{0, 0}, {90, 0}, {100, 10}, {90, 20}, {0, 20}, {0, 0}}), true);
    ASSERT_TRUE(even);
    EXPECT_EQ(even->variants[0].origin, (Point2{90, 0}));
    EXPECT_NEAR(even->variants[0].ext.x, 110, 1e-9);
    EXPECT_EQ(even->variants[0].ext.y, 20);
    EXPECT_EQ(even->variants[1].origin, (Point2{90, 20}));
    EXPECT_NEAR(even->variants[1].ext.x, 110, 1e-9);
    EXPECT_EQ(even->variants[1].ext.y, 0);

    // The tip is the last point; its neighbours wrap around.
    const auto start = _saw_double_cut(ak("v", {{100, 0}, {1000, 0}, {1000, 200}, {100, 200}, {0, 80}}), false);
    // From (100, 200) through (0, 80) the cut meets y = 0 at 100 - 100 * 200 / 120 = -66.67. From
    // (100, 0) it meets y = 200 at 100 - 100 * 200 / 80 = -150. At the start of the part the
    // extensions therefore lie at negative x.
    ASSERT_TRUE(start);
    EXPECT_EQ(start->tip, (Point2{0, 80}));
    EXPECT_EQ(start->variants[0].origin, (Point2{100, 200}));
    EXPECT_NEAR(start->variants[0].ext.x, -66.66666666666667, 1e-9);
    EXPECT_EQ(start->variants[0].close_to, (Point2{100, 0}));
    EXPECT_EQ(start->variants[1].origin, (Point2{100, 0}));
    EXPECT_NEAR(start->variants[1].ext.x, -150, 1e-9);
    EXPECT_EQ(start->variants[1].ext.y, 200);
    EXPECT_EQ(start->variants[1].close_to, (Point2{100, 200}));

    // The same outline with its first point repeated gives the same end.
    const auto repeated =
        _saw_double_cut(ak("v", {{0, 0}, {90, 0}, {100, 12}, {90, 20}, {0, 20}, {0, 0}}), true);
    EXPECT_EQ(repeated, end);
}

// The tip must lie at least 0.5 in y inside the lowest and the highest point, so 0.5 passes and
// 0.4 does not. A neighbour almost level with the tip is refused as well: the line from (90, 11.6)
// through (100, 12) would meet y = 20 at x = 300 on a part 100 long. Two points 0.005 apart tie
// for the end, which leaves no single tip.
TEST(Nc1Geometry, SawDoubleCutRefusals) {
    const struct {
        const char* what;
        std::vector<XY> pts;
        bool found;
    } cases[] = {
        {"tip 0.5 above the lowest point", {{0, -0.5}, {50, -0.5}, {90, 10}, {100, 0}, {90, 20}, {0, 20}}, true},
        {"tip 0.4 above the lowest point", {{0, -0.4}, {50, -0.4}, {90, 10}, {100, 0}, {90, 20}, {0, 20}}, false},
        {"tip 0.5 below the highest point", {{0, 0}, {90, 0}, {100, 19.5}, {90, 10}, {50, 20}, {0, 20}}, true},
        {"neighbour 0.4 away in y", {{0, 0}, {90, 11.6}, {100, 12}, {90, 20}, {0, 20}}, false},
        {"two points 0.005 apart at the end", {{0, 0}, {100, 0}, {100.005, 12}, {90, 20}, {0, 20}}, false},
        {"single skew cut", {{0, 0}, {100, 0}, {90, 20}, {0, 20}}, false},
        {"two distinct points", {{0, 0}, {100, 10}, {0, 0}}, false},
    };
    for (const auto& c : cases) {
        Contour o{"AK", "v", {}};
        for (const auto& [x, y] : c.pts) o.points.push_back(ContourPoint{.x = x, .y = y});
        EXPECT_EQ(_saw_double_cut(o, true).has_value(), c.found) << c.what;
    }
}

// The flat coordinate y becomes the height 50 * (1 - cos(y / 50)): 0 gives 0, half the
// circumference gives 100 and the full circumference gives 0 again. The front half is drawn solid
// and the back half hidden, so the outline is cut where it passes half the circumference, once at
// each end of the tube.
TEST(Nc1Geometry, TubeSideViewOfAStraightTube) {
    const double U = std::numbers::pi * 100;
    const Contour shell = ak("v", {{0, 0}, {1000, 0}, {1000, U}, {0, U}, {0, 0}});
    const auto tv = _project_tube_view(std::vector<Contour>{shell}, {}, 100);
    ASSERT_TRUE(tv);
    EXPECT_EQ(xy(tv->rect), (std::vector<XY>{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 0}}));
    // The order is fixed: first the solid pieces as the outline runs, then the bottom silhouette,
    // then the top one.
    ASSERT_EQ(tv->overlay_solid.size(), 4u);
    EXPECT_EQ(xy(tv->overlay_solid[0]), (std::vector<XY>{{0, 0}, {1000, 0}, {1000, 100}}));
    EXPECT_EQ(xy(tv->overlay_solid[1]), (std::vector<XY>{{0, 100}, {0, 0}}));
    EXPECT_EQ(xy(tv->overlay_solid[2]), (std::vector<XY>{{0, 0}, {1000, 0}}));      // bottom silhouette
    EXPECT_EQ(xy(tv->overlay_solid[3]), (std::vector<XY>{{0, 100}, {1000, 100}}));  // top silhouette
    ASSERT_EQ(tv->hidden.size(), 1u);
    // The hidden piece starts and ends at height 100, because both cuts lie on the top generator.
    // Its long edge at y = U falls back to height 0.
    EXPECT_EQ(xy(tv->hidden[0]), (std::vector<XY>{{1000, 100}, {1000, 0}, {0, 0}, {0, 100}}));
    for (const auto& c : tv->overlay_solid) EXPECT_EQ(c.kind, "AK");
}

TEST(Nc1Geometry, TubeSideViewPiecesAndSilhouettes) {
    // half = 157.08 is the flat coordinate of the top generator, the border between the solid
    // front and the hidden back.
    const double D = 100, half = std::numbers::pi * 50;
    // A piece from the top generator into the back and back is hidden; one
    // lying on the top generator is solid; a vertex on it does not split.
    const Contour back_loop = ik("v", {{100, half}, {120, half + 30}, {140, half}});
    const Contour on_line = ik("v", {{200, half}, {220, half}});
    const Contour touching = ik("v", {{300, half - 20}, {310, half}, {320, half - 20}});
    const auto tv = _project_tube_view({}, std::vector<Contour>{back_loop, on_line, touching}, D);
    ASSERT_TRUE(tv);
    ASSERT_EQ(tv->hidden.size(), 1u);
    EXPECT_EQ(tv->hidden[0].kind, "IK");
    EXPECT_EQ(tv->hidden[0].face, "v");
    ASSERT_EQ(tv->overlay_solid.size(), 2u);  // no outer contours: no silhouettes
    // Index 0 is the line on the generator and index 1 the loop that touches it. All three points
    // in one piece show that the touching vertex did not cut the loop.
    EXPECT_EQ(tv->overlay_solid[1].points.size(), 3u);
    // Heights are rounded to two decimals: z(half + 30) = 50 (1 - cos(pi + 0.6)).
    EXPECT_EQ(tv->hidden[0].points[1].y, 91.27);
    EXPECT_EQ(tv->hidden[0].points[0].y, 100.0);

    // The crossing point is shared between consecutive pieces.
    const auto split = _project_tube_view(std::vector<Contour>{ak("v", {{0, 100}, {0, 200}})}, {}, D);
    ASSERT_TRUE(split);
    // The edge from 100 to 200 passes the top generator at 157.08. A point is put in there with
    // height 100, which ends the solid piece and starts the hidden one; without it the drawn line
    // would have a gap.
    ASSERT_EQ(split->hidden.size(), 1u);
    EXPECT_EQ(split->overlay_solid.front().points.back().y, 100.0);
    EXPECT_EQ(split->hidden[0].points.front().y, 100.0);
    EXPECT_EQ(split->overlay_solid.front().points.back().x, split->hidden[0].points.front().x);

    // A single point widens the band but is not projected.
    const auto single = _project_tube_view(std::vector<Contour>{ak("v", {{-50, 10}})}, {}, D);
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->overlay_solid.empty());
    EXPECT_EQ(single->rect.points[0].x, -50);

    // Without a single point there is no extent in x for the rectangle, so no view results, be it
    // from empty lists or from a contour that has no points.
    EXPECT_FALSE(_project_tube_view({}, {}, D));
    EXPECT_FALSE(_project_tube_view(std::vector<Contour>{ak("v", {})}, {}, D));
}

TEST(Nc1Geometry, TubeBottomSilhouetteScanHeight) {
    // eps = max(0.3, 0.004 pi D): a notch that starts 0.35 above y = 0 is
    // below the scan for D = 100 (eps 1.2566) but above it for D = 20 (0.3).
    auto notched = [](double D) {
        const double U = std::numbers::pi * D;
        return ak("v", {{0, 0}, {400, 0}, {400, 0.35}, {600, 0.35}, {600, 0}, {1000, 0}, {1000, U}, {0, U}});
    };
    const auto big = _project_tube_view(std::vector<Contour>{notched(100)}, {}, 100);
    const auto small = _project_tube_view(std::vector<Contour>{notched(20)}, {}, 20);
    // Counts the two-point pieces that lie at height 0, which is the form of a bottom silhouette.
    // The projected front outline also runs along the bottom, but it has more points and is left
    // out.
    auto bottoms = [](const TubeSideView& tv) {
        int n = 0;
        for (const auto& c : tv.overlay_solid)
            if (c.points.size() == 2 && c.points[0].y == 0.0 && c.points[1].y == 0.0) ++n;
        return n;
    };
    EXPECT_EQ(bottoms(*big), 1);    // the scan at 1.2566 passes above the notch: one piece
    EXPECT_EQ(bottoms(*small), 2);  // the scan at 0.3 runs through it: two pieces
}

}  // namespace

}  // namespace geometry_test
