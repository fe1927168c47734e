// The drawing model builder: faces per type, fallback rectangles, the back
// face merged into the web, plates, round bars and tubes, angle dimensions,
// saw ends and the section.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <numbers>

#include "geometry_util.hpp"
#include "nc1/parser.hpp"
#include "nc1_test_util.hpp"

namespace builder_test {

using namespace geotest;

namespace {

Part builder_part_of(const Header& hdr, std::vector<Contour> contours = {}, std::vector<Hole> holes = {}) {
    Part p;
    p.header = hdr;
    p.contours = std::move(contours);
    p.holes = std::move(holes);
    return p;
}

const FaceView& view(const DrawingModel& m, const char* face) {
    for (const auto& v : m.views)
        if (v.face == QLatin1String(face)) return v;
    throw std::runtime_error(std::string("no view ") + face);
}

TEST(Nc1Builder, FacesAndFallbackRectanglesPerType) {
    const struct {
        const char* code;
        std::vector<Contour> contours;
        std::vector<Hole> holes;
        QStringList faces;
    } cases[] = {
        {"I", {}, {}, {"o", "v", "u"}},
        {"U", {}, {hole("h", 100, 50)}, {"o", "v", "u"}},
        {"C", {}, {}, {"o", "v", "u"}},
        {"L", {}, {}, {"v", "u"}},
        {"L", {}, {hole("o", 100, 20)}, {"o", "v", "u"}},
        {"T", {}, {}, {"v", "u"}},
        {"M", {}, {}, {"o", "v", "u", "h"}},
        {"RO", {}, {}, {"v"}},
        {"RU", {}, {hole("h", 10, 5)}, {"v", "h"}},
        {"B", {}, {}, {"v", "h"}},
        {"B", {}, {hole("o", 10, 5)}, {"o", "v", "h"}},
        {"SO", {ak("v", {{0, 0}, {100, 0}, {100, 10}, {0, 10}})}, {}, {"v"}},
        {"SO", {}, {}, {}},
        {"Q", {}, {}, {}},
        {"", {ik("u", {{0, 0}, {10, 0}, {10, 10}})}, {}, {"u"}},
    };
    for (const auto& c : cases) {
        const DrawingModel m = build_drawing_model(builder_part_of(header(c.code, 6000, 200, 100), c.contours, c.holes));
        EXPECT_EQ(faces(m), c.faces) << c.code;
        if (m.views.empty()) {
            EXPECT_TRUE(m.saw_ends.empty());
            EXPECT_EQ(m.length, 6000);
        }
    }
}

TEST(Nc1Builder, SynthesizedRectanglesAndLength) {
    const DrawingModel m = build_drawing_model(builder_part_of(header("I", 6000, 200, 100, 8.5, 5.6)));
    ASSERT_EQ(faces(m), (QStringList{"o", "v", "u"}));
    EXPECT_EQ(m.length, 6000);
    EXPECT_EQ(m.type_code, "I");
    const double widths[] = {100, 200, 100};
    const int ydirs[] = {-1, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
        const FaceView& v = m.views[i];
        EXPECT_TRUE(v.synthesized);
        EXPECT_EQ(v.width, widths[i]);
        EXPECT_EQ(v.y_dir, ydirs[i]);
        ASSERT_EQ(v.outlines.size(), 1u);
        EXPECT_EQ(xy(v.outlines[0]),
                  (std::vector<XY>{{0, 0}, {6000, 0}, {6000, widths[i]}, {0, widths[i]}, {0, 0}}));
        EXPECT_EQ(v.outlines[0].face, v.face);
    }
    EXPECT_EQ(view(m, "v").aux.size(), 3u);
    ASSERT_TRUE(m.section);
    EXPECT_EQ(m.section->polygons[0].size(), 12u);

    const struct {
        double header_length;
        std::vector<Contour> contours;
        std::vector<Hole> holes;
        double length;
    } lengths[] = {
        {6000, {}, {}, 6000},
        {0, {}, {}, 1.0},
        {-5, {}, {}, 1.0},
        {6000, {ak("v", {{0, 0}, {6100, 0}, {6100, 200}, {0, 200}})}, {}, 6100},
        {6000, {}, {hole("v", 6200, 50)}, 6200},
    };
    for (const auto& c : lengths) {
        const DrawingModel lm = build_drawing_model(builder_part_of(header("I", c.header_length, 200, 100), c.contours, c.holes));
        EXPECT_EQ(lm.length, c.length);
        EXPECT_EQ(view(lm, "o").outlines[0].x_max(), c.length);
    }
    // A face width of 0 gives a rectangle 1 mm wide.
    const DrawingModel thin = build_drawing_model(builder_part_of(header("I", 100, 200, 0)));
    EXPECT_EQ(view(thin, "o").outlines[0].y_max(), 1.0);
}

TEST(Nc1Builder, BackFaceMergedIntoTheWeb) {
    const Contour v_out = ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}});
    const Contour h_same = ak("h", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}});
    const Contour h_more_points = ak("h", {{0, 0}, {500, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}});
    const Contour h_other = ak("h", {{0, 0}, {900, 0}, {900, 200}, {0, 200}, {0, 0}});
    const Contour h_cut = ik("h", {{10, 10}, {20, 10}, {20, 20}});
    const Hole h_hole = hole("h", 300, 40);
    const struct {
        const char* what;
        std::vector<Contour> contours;
        size_t outlines;
        bool synthesized;
    } cases[] = {
        {"same outline", {v_out, h_same, h_cut}, 1, false},
        {"more points", {v_out, h_more_points, h_cut}, 2, false},
        {"other outline", {v_out, h_other, h_cut}, 2, false},
        {"web without outline", {h_other, h_cut}, 1, false},
    };
    for (const auto& c : cases) {
        const DrawingModel m = build_drawing_model(builder_part_of(header("U", 1000, 200, 75), c.contours, {h_hole}));
        ASSERT_EQ(faces(m), (QStringList{"o", "v", "u"})) << c.what;
        const FaceView& v = view(m, "v");
        EXPECT_EQ(v.outlines.size(), c.outlines) << c.what;
        EXPECT_EQ(v.synthesized, c.synthesized) << c.what;
        ASSERT_EQ(v.cutouts.size(), 1u) << c.what;
        EXPECT_EQ(v.cutouts[0].face, "h");  // records taken from h keep their face
        ASSERT_EQ(v.holes.size(), 1u) << c.what;
        EXPECT_EQ(v.holes[0].face, "h");
    }
}

// A plate's back face is drawn on a view of its own whenever it holds a
// hole or a cut-out; a face with holes but no outline of its own takes the
// other face's outline.
TEST(Nc1Builder, PlateBackFace) {
    const Contour v_out = ak("v", {{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    const Contour h_out = ak("h", {{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    const Contour h_cut = ik("h", {{10, 10}, {20, 10}, {20, 20}});
    {
        const DrawingModel m = build_drawing_model(builder_part_of(header("B", 400, 200, 10), {v_out, h_out}));
        EXPECT_EQ(faces(m), (QStringList{"v"}));
    }
    {
        const DrawingModel m = build_drawing_model(builder_part_of(header("B", 400, 200, 10), {v_out, h_out, h_cut}));
        ASSERT_EQ(faces(m), (QStringList{"v", "h"}));
        EXPECT_EQ(view(m, "h").cutouts, std::vector<Contour>{h_cut});
    }
    {
        const DrawingModel m =
            build_drawing_model(builder_part_of(header("B", 400, 200, 10), {v_out, h_out}, {hole("h", 50, 50)}));
        ASSERT_EQ(faces(m), (QStringList{"v", "h"}));
        EXPECT_EQ(view(m, "h").y_dir, -1);
        EXPECT_FALSE(view(m, "h").synthesized);
    }
    {
        const DrawingModel m = build_drawing_model(builder_part_of(header("B", 400, 200, 10), {v_out}));
        ASSERT_EQ(faces(m), (QStringList{"v", "h"}));
        EXPECT_TRUE(view(m, "h").synthesized);
        EXPECT_TRUE(m.saw_ends.empty());
    }
    // Holes on the face without an outline: drawn in the other face's (a
    // back face that holds nothing but that outline has no view of its own).
    for (const auto& [outline, bare] : {std::pair{v_out, "h"}, std::pair{h_out, "v"}}) {
        const DrawingModel m =
            build_drawing_model(builder_part_of(header("B", 400, 200, 10), {outline}, {hole(bare, 50, 50)}));
        ASSERT_EQ(faces(m), QString::fromLatin1(bare) == u"h" ? (QStringList{"v", "h"}) : (QStringList{"v"})) << bare;
        const FaceView& w = view(m, bare);
        EXPECT_FALSE(w.synthesized) << bare;
        ASSERT_EQ(w.outlines.size(), 1u);
        EXPECT_EQ(w.outlines[0].points, outline.points);
        EXPECT_EQ(w.outlines[0].face, QString::fromLatin1(bare));
        EXPECT_EQ(w.holes.size(), 1u);
    }
}

TEST(Nc1Builder, MarkingsMakeNoView) {
    Part p = builder_part_of(header("SO", 100, 50, 10), {ak("v", {{0, 0}, {100, 0}, {100, 50}, {0, 50}})});
    p.markings.push_back(Marking{.face = "o", .x = 10, .y = 10, .text = "A"});
    EXPECT_EQ(faces(build_drawing_model(p)), (QStringList{"v"}));
}

TEST(Nc1Builder, RoundBarFlatOutlineIsReplaced) {
    const DrawingModel m =
        build_drawing_model(builder_part_of(header("RU", 500, 20, 20), {ak("v", {{0, 0}, {500, 0}, {500, 5}, {0, 5}})}));
    const FaceView& v = view(m, "v");
    EXPECT_TRUE(v.synthesized);
    EXPECT_EQ(xy(v.outlines[0]), (std::vector<XY>{{0, 0}, {500, 0}, {500, 20}, {0, 20}, {0, 0}}));
    ASSERT_EQ(v.aux.size(), 1u);
    EXPECT_EQ(v.aux[0].y, 10);
    EXPECT_EQ(v.aux[0].style, "axis");
    EXPECT_TRUE(m.saw_ends.empty());
    // An outline as high as half the width stays.
    const DrawingModel kept =
        build_drawing_model(builder_part_of(header("RU", 500, 20, 20), {ak("v", {{0, 0}, {500, 0}, {500, 10}, {0, 10}})}));
    EXPECT_FALSE(view(kept, "v").synthesized);
}

TEST(Nc1Builder, RoundTubeSideView) {
    const double U = std::numbers::pi * 100;
    const Part tube_ro = builder_part_of(header("RO", 1000, 100, 100, 4),
                                 {ak("v", {{0, 0}, {1000, 0}, {1000, U}, {0, U}, {0, 0}}),
                                  ik("v", {{400, 10}, {450, 10}, {450, 30}, {400, 30}})},
                                 {hole("v", 200, 78.54, 12), hole("v", 300, 157.08, 12)});
    const DrawingModel m = build_drawing_model(tube_ro);
    ASSERT_EQ(faces(m), (QStringList{"v"}));
    const FaceView& v = view(m, "v");
    EXPECT_EQ(v.width, 100);
    EXPECT_FALSE(v.outlines_visible);
    EXPECT_FALSE(v.synthesized);
    EXPECT_TRUE(v.cutouts.empty());
    EXPECT_FALSE(v.overlay_solid.empty());
    EXPECT_FALSE(v.hidden.empty());
    EXPECT_EQ(xy(v.outlines[0]), (std::vector<XY>{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 0}}));
    ASSERT_EQ(v.holes.size(), 2u);
    EXPECT_EQ(v.holes[0].y, 50.0);
    EXPECT_EQ(v.holes[1].y, 100.0);
    EXPECT_EQ(v.holes[0].x, 200);
    EXPECT_EQ(v.holes[0].diameter, 12);
    ASSERT_EQ(v.aux.size(), 1u);
    EXPECT_EQ(v.aux[0].y, 50);
    EXPECT_EQ(v.aux[0].style, "axis");
    EXPECT_TRUE(m.saw_ends.empty());
    ASSERT_TRUE(m.section);
    EXPECT_EQ(m.section->kind, "ring");

    // Without an outer contour: the unrolled rectangle, holes as written.
    const DrawingModel flat =
        build_drawing_model(builder_part_of(header("RO", 1000, 100, 100), {}, {hole("v", 200, 78.54)}));
    const FaceView& fv = view(flat, "v");
    EXPECT_TRUE(fv.synthesized);
    EXPECT_TRUE(fv.outlines_visible);
    EXPECT_NEAR(fv.width, U, 1e-9);
    EXPECT_EQ(fv.holes[0].y, 78.54);
    EXPECT_NEAR(fv.aux[0].y, U / 2, 1e-9);
}

TEST(Nc1Builder, AngleDimensions) {
    const Contour web = ak("v", {{0, 0}, {1000, 0}, {900, 200}, {0, 200}});
    Header hdr = header("I", 1000, 200, 100, 8.5, 5.6);
    hdr.angles = {0, 26.57, 10, 0};
    const DrawingModel m = build_drawing_model(builder_part_of(hdr, {web}));
    ASSERT_EQ(view(m, "v").angle_dims.size(), 1u);  // the zero start angle adds nothing
    const DimAngle& d = view(m, "v").angle_dims[0];
    EXPECT_EQ(d.x, 1000);
    EXPECT_EQ(d.deg, 26.57);
    EXPECT_TRUE(d.at_end);
    ASSERT_TRUE(d.edge);
    EXPECT_EQ(d.edge->x, 900);
    // The flange angles go to the first flange view, the top flange.
    ASSERT_EQ(view(m, "o").angle_dims.size(), 1u);
    EXPECT_FALSE(view(m, "o").angle_dims[0].at_end);
    EXPECT_TRUE(view(m, "u").angle_dims.empty());

    hdr.angles = {0, 0, 0, 0};
    const DrawingModel none = build_drawing_model(builder_part_of(hdr, {web}));
    for (const auto& v : none.views) EXPECT_TRUE(v.angle_dims.empty());

    // Only flange angles on a part without flange views.
    Header plate = header("B", 1000, 200, 10);
    plate.angles = {0, 0, 15, 15};
    const DrawingModel pm = build_drawing_model(builder_part_of(plate, {web}));
    for (const auto& v : pm.views) EXPECT_TRUE(v.angle_dims.empty());

    // A tube's web gets no edge.
    Header tube = header("RO", 1000, 100, 100);
    tube.angles = {30, 0, 0, 0};
    const DrawingModel tm = build_drawing_model(builder_part_of(tube, {}, {hole("v", 10, 10)}));
    ASSERT_EQ(view(tm, "v").angle_dims.size(), 1u);
    EXPECT_FALSE(view(tm, "v").angle_dims[0].edge);
}

TEST(Nc1Builder, SawEndsOfAPointedChannel) {
    // channel_pointed: a U whose end is cut to a tip.
    const Contour pointed = ak("v", {{0, 0}, {90, 0}, {100, 12}, {90, 20}, {0, 20}});
    const DrawingModel m = build_drawing_model(builder_part_of(header("U", 100, 20, 10), {pointed}));
    ASSERT_EQ(m.saw_ends.size(), 1u);
    EXPECT_TRUE(m.saw_ends[0].at_end);
    EXPECT_EQ(m.saw_ends[0].tip, (Point2{100, 12}));

    // Of two outlines with the same x extent the first is searched.
    const Contour square = ak("v", {{0, 30}, {100, 30}, {100, 40}, {0, 40}});
    EXPECT_TRUE(build_drawing_model(builder_part_of(header("U", 100, 50, 10), {square, pointed})).saw_ends.empty());
    EXPECT_EQ(build_drawing_model(builder_part_of(header("U", 100, 50, 10), {pointed, square})).saw_ends.size(), 1u);
    // Plates and specials have none.
    EXPECT_TRUE(build_drawing_model(builder_part_of(header("B", 100, 20, 10), {pointed})).saw_ends.empty());
    EXPECT_TRUE(build_drawing_model(builder_part_of(header("SO", 100, 20, 10), {pointed})).saw_ends.empty());
}

TEST(Nc1Builder, ModelHoldsCopiesAndLeavesThePartAlone) {
    const Part original = builder_part_of(header("U", 1000, 200, 75, 11.5, 8.5),
                                  {ak("v", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}})}, {hole("v", 50, 50)});
    Part p = original;
    DrawingModel m = build_drawing_model(p);
    EXPECT_EQ(p, original);
    m.views[1].outlines[0].points[0].y = 99;
    m.views[1].holes[0].y = 99;
    EXPECT_EQ(p, original);
}

TEST(Nc1Builder, ParsedPartsBuild) {
    // A whole text through the reader: web outline with a notch, holes on
    // the flanges and the back face.
    const QString text = nc1test::part_text("IPE200", "I", "1000", "200", "100",
                                            "AK\n"
                                            "  v     0.00     0.00\n"
                                            "      1000.00     0.00\n"
                                            "      1000.00   200.00\n"
                                            "         0.00   200.00\n"
                                            "         0.00     0.00\n"
                                            "BO\n"
                                            "  o   100.00    50.00  22.00\n"
                                            "  h   500.00   100.00  18.00\n"
                                            "EN\n");
    const Part p = parse_text(text);
    const DrawingModel m = build_drawing_model(p);
    ASSERT_EQ(faces(m), (QStringList{"o", "v", "u"}));
    EXPECT_EQ(view(m, "o").holes.size(), 1u);
    EXPECT_EQ(view(m, "v").holes.size(), 1u);
    EXPECT_FALSE(view(m, "v").synthesized);
    EXPECT_TRUE(view(m, "u").synthesized);
}

}  // namespace

}  // namespace builder_test
