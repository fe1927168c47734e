// The view from behind: point mapping, turning a part over, auxiliary lines.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "nc1/geometry.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace zozadu_test {

using namespace viewer::nc1_kreslenie;

namespace {

TEST(Nc1Zozadu, PointMapping) {
    const struct {
        Zrk zrk;
        const char* face;
        double y, sdy;
        BodPlochy want;
    } cases[] = {
        {{"I", 300, 150}, "v", 50, 0, {"v", 7, 250}},
        {{"I", 300, 150}, "v", 50, 20, {"v", 7, 230}},
        {{"I", 300, 150}, "h", 50, 20, {"h", 7, 230}},
        {{"I", 300, 150}, "o", 40, 20, {"u", 7, 40}},
        {{"U", 200, 75}, "u", 40, 0, {"o", 7, 40}},
        {{"L", 100, 80}, "u", 30, 0, {"u", 7, 50}},
        {{"L", 100, 80}, "o", 30, 10, {"o", 7, 40}},
        {{"L", 100, 80}, "v", 30, 0, {"v", 7, 70}},
        {{"M", 100, 60}, "v", 30, 0, {"h", 7, 70}},
        {{"M", 100, 60}, "h", 30, 5, {"v", 7, 65}},
        {{"M", 100, 60}, "o", 30, 5, {"u", 7, 30}},
        {{"B", 200, 10}, "x", 30, 0, {"x", 7, 170}},
    };
    for (const auto& c : cases) {
        const BodPlochy got = otoc_bod(c.zrk, c.face, 7, c.y, c.sdy);
        EXPECT_EQ(got, c.want) << c.zrk.kod.toStdString() << " " << c.face << " " << c.y;
        // Its own inverse with the same extent.
        EXPECT_EQ(otoc_bod(c.zrk, got.face, got.x, got.y, c.sdy), (BodPlochy{c.face, 7, c.y}));
    }
}

Part nc1_zozadu_part(const char* code, double h, double b) {
    Part p;
    p.header.type_code = code;
    p.header.height = h;
    p.header.width = b;
    return p;
}

Contour nc1_zozadu_contour(const char* kind, const char* face, std::initializer_list<ContourPoint> pts) {
    return Contour{kind, face, pts};
}

TEST(Nc1Zozadu, TurningAPartOver) {
    Part p = nc1_zozadu_part("I", 300, 150);
    p.header.angles = {10, -5, 30, 20};
    p.contours = {
        nc1_zozadu_contour("IK", "v", {{.x = 0, .y = 50, .radius = 15}, {.x = 10, .y = 60, .radius = -4, .y_suffix = "w"}}),
        nc1_zozadu_contour("AK", "v", {{.x = 0, .y = 50, .radius = 15}}),
        nc1_zozadu_contour("IK", "o", {{.x = 5, .y = 20, .radius = 15}}),
    };
    Hole slot;
    slot.face = "v", slot.x = 100, slot.y = 50, slot.diameter = 18, slot.slot = true, slot.slot_dy = 20;
    Hole flat_slot = slot;
    flat_slot.slot_dy = 0;
    flat_slot.y = 60;
    Hole flange;
    flange.face = "o", flange.x = 10, flange.y = 30;
    Hole turned = flat_slot;
    turned.slot_dx = 40, turned.slot_angle = 30;
    Hole turned_flange = turned;
    turned_flange.face = "o";
    p.holes = {slot, flat_slot, flange, turned, turned_flange};
    p.markings = {{.face = "u", .x = 1, .y = 2, .angle = 30, .text = "A1"},
                  {.face = "v", .x = 40, .y = 30, .angle = 90, .text = "P1"}};
    p.warnings = {"w"};
    p.raw_text = "text";

    const auto zrk = zrkadli_part(p);
    ASSERT_TRUE(zrk);
    EXPECT_EQ(*zrk, (Zrk{"I", 300, 150}));
    EXPECT_EQ(p.header.angles, (std::array<double, 4>{-10, 5, -30, -20}));
    // An inner contour on the web: mirrored in y, its arcs change sense; a
    // relief row keeps its radius; an outer contour keeps its signs.
    EXPECT_EQ(p.contours[0].points[0].y, 250);
    EXPECT_EQ(p.contours[0].points[0].radius, -15);
    EXPECT_EQ(p.contours[0].points[1].radius, -4);
    EXPECT_EQ(p.contours[1].points[0].radius, 15);
    // An inner contour on a flange moves to the other flange unchanged.
    EXPECT_EQ(p.contours[2].face, "u");
    EXPECT_EQ(p.contours[2].points[0].y, 20);
    EXPECT_EQ(p.contours[2].points[0].radius, 15);
    EXPECT_EQ(p.holes[0].y, 230);
    EXPECT_EQ(p.holes[0].slot_dy, 20);
    EXPECT_EQ(p.holes[1].y, 240);
    EXPECT_EQ(p.holes[2].face, "u");
    EXPECT_EQ(p.holes[2].y, 30);
    EXPECT_EQ(p.markings[0].face, "o");
    EXPECT_EQ(p.markings[0].angle, 30);
    // Where y is mirrored a turned slot and an inscription turn the other
    // way (so both ends of the slot, and the text, stay where the part is);
    // on a flange that only changes sides they keep their angle.
    EXPECT_EQ(p.holes[3].slot_angle, -30);
    EXPECT_EQ(p.holes[4].slot_angle, 30);
    EXPECT_EQ(p.markings[1].angle, -90);
    EXPECT_EQ(p.markings[1].y, 270);
    EXPECT_EQ(p.warnings, QStringList{"w"});
    EXPECT_EQ(p.raw_text, "text");

    // An angle's leg is mirrored across its width: inner arcs there change too.
    Part angle = nc1_zozadu_part("L", 100, 80);
    angle.contours = {nc1_zozadu_contour("IK", "u", {{.x = 0, .y = 30, .radius = 5}})};
    ASSERT_TRUE(zrkadli_part(angle));
    EXPECT_EQ(angle.contours[0].face, "u");
    EXPECT_EQ(angle.contours[0].points[0].y, 50);
    EXPECT_EQ(angle.contours[0].points[0].radius, -5);

    for (const char* code : {"RO", "RU", ""}) {
        Part q = nc1_zozadu_part(code, 100, 100);
        q.header.angles = {10, 0, 0, 0};
        q.holes = {flange};
        const Part before = q;
        EXPECT_FALSE(zrkadli_part(q)) << code;
        EXPECT_EQ(q, before) << code;
    }
}

TEST(Nc1Zozadu, AuxiliaryLinesOfATurnedChannel) {
    DrawingModel m{1000, "U"};
    FaceView v;
    v.face = "v";
    v.width = 200;
    v.aux = {{10, "thin"}, {190, "thin"}, {100, "axis"}};
    FaceView o;
    o.face = "o";
    o.width = 75;
    o.aux = {{8.5, "dashed"}};
    m.views = {o, v};
    zozadu_ciary(m);
    EXPECT_EQ(m.views[1].aux, (std::vector<AuxLine>{{190, "dashed"}, {10, "dashed"}, {100, "axis"}}));
    EXPECT_EQ(m.views[0].aux, (std::vector<AuxLine>{{66.5, "dashed"}}));

    DrawingModel i{1000, "I"};
    i.views = {v};
    zozadu_ciary(i);
    EXPECT_EQ(i.views[0].aux, (std::vector<AuxLine>{{190, "thin"}, {10, "thin"}, {100, "axis"}}));
}

}  // namespace

}  // namespace zozadu_test
