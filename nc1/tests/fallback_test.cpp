#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include "nc1/fallback.hpp"
#include "nc1/fallback_detail.hpp"
#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

namespace fallback_test {

using namespace nc1;

namespace {

using Points = std::vector<std::pair<double, double>>;

Points fallback_xy(const Contour& c) {
    Points out;
    for (const auto& p : c.points) out.emplace_back(p.x, p.y);
    return out;
}

TEST(Nc1Fallback, TypeCodeFromTheProfileName) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"HEA140", "I"},   {"IPE 200", "I"},     {"HEM 300", "I"},  {"I200", "I"},        {"CHS38x2.6", "RO"},
        {"TUBE60", "RO"},  {"  l50x5 ", "L"},    {"C200", "U"},     {"UPE 200", "U"},     {"RHS120x80x5", "M"},
        {"SHS", "M"},      {"jakl 40x40", "M"},  {"D20", "RU"},     {"RD 20", "RU"},      {"T100", "T"},
        {"PL10", "B"},     {"FL 10", "B"},       {"P10", "B"},      {"IPE", "B"},         {"ROHR", "B"},
        {"", "B"},         {"TR 60", "RO"},      {"\tipe\t200", "I"}, {"IPE\xc2\xa0" "200", "I"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(infer_type_code(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
    EXPECT_EQ(infer_type_code(QString()), "B");
}

TEST(Nc1Fallback, Shear) {
    EXPECT_NEAR(_shear(30, 200), 115.47005383792515, 1e-12);
    EXPECT_NEAR(_shear(-30, 50), -28.867513459481287, 1e-12);
    EXPECT_EQ(_shear(80, 100), 0.0);
    EXPECT_EQ(_shear(-80, 100), 0.0);
    EXPECT_EQ(_shear(1e-10, 100), 0.0);
    EXPECT_EQ(_shear(30, 0), 0.0);
    EXPECT_EQ(_shear(30, -5), 0.0);
    EXPECT_NEAR(_shear(79.9, 100), 561.39679511267, 1e-9);
}

TEST(Nc1Fallback, PartFromDimensions) {
    Part p = part_from_dims("IPE200", 1000, 200, 100, {30.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(p.header.type_code, "I");
    EXPECT_EQ(p.header.quantity, 1);
    EXPECT_EQ(p.header.angles, (std::array<double, 4>{30, 0, 0, 0}));
    ASSERT_EQ(p.contours.size(), 3u);
    const Points rect{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 0}};
    EXPECT_EQ(p.contours[0].face, "o");
    EXPECT_EQ(fallback_xy(p.contours[0]), rect);
    EXPECT_EQ(p.contours[2].face, "u");
    EXPECT_EQ(fallback_xy(p.contours[2]), rect);
    EXPECT_EQ(p.contours[1].face, "v");
    // A positive start angle: the cut leans in from the top edge, which
    // keeps the full length.
    const Points v = fallback_xy(p.contours[1]);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0].first, 115.47005383792515, 1e-12);
    EXPECT_EQ(v[0].second, 0.0);
    EXPECT_EQ(v[1], (std::pair<double, double>{1000, 0}));
    EXPECT_EQ(v[2], (std::pair<double, double>{1000, 200}));
    EXPECT_EQ(v[3], (std::pair<double, double>{0, 200}));
    EXPECT_EQ(v[4], v[0]);
    for (const auto& c : p.contours) {
        EXPECT_EQ(c.kind, "AK");
        for (const auto& pt : c.points) EXPECT_EQ(pt, (ContourPoint{.x = pt.x, .y = pt.y}));
    }
    EXPECT_TRUE(p.holes.empty() && p.markings.empty() && p.raw_blocks.empty() && p.warnings.isEmpty());

    // Without flange width only the web face remains.
    p = part_from_dims("IPE200", 1000, 200, 0, {30.0});
    ASSERT_EQ(p.contours.size(), 1u);
    EXPECT_EQ(p.contours[0].face, "v");

    // Every angle of either sign at either end cuts inside the length.
    const double in = 115.47005383792515, out = 1000 - in;  // tan 30 x 200
    const struct {
        std::optional<double> ws, we;
        Points v;
    } ends[] = {
        {-30.0, 0.0, {{0, 0}, {1000, 0}, {1000, 200}, {in, 200}, {0, 0}}},
        {0.0, 30.0, {{0, 0}, {1000, 0}, {out, 200}, {0, 200}, {0, 0}}},
        {0.0, -30.0, {{0, 0}, {out, 0}, {1000, 200}, {0, 200}, {0, 0}}},
        {30.0, 30.0, {{in, 0}, {1000, 0}, {out, 200}, {0, 200}, {in, 0}}},
    };
    for (const auto& e : ends) {
        const Points got = fallback_xy(part_from_dims("IPE200", 1000, 200, 100, {e.ws, e.we}).contours[1]);
        ASSERT_EQ(got.size(), e.v.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, e.v[i].first, 1e-9) << *e.ws << " " << *e.we << " point " << i;
            EXPECT_EQ(got[i].second, e.v[i].second) << *e.ws << " " << *e.we << " point " << i;
        }
    }

    // A shift larger than the part is held at the length.
    p = part_from_dims("IPE200", 1000, 2000, 100, {60.0});
    EXPECT_EQ(p.contours[1].points[0].x, 1000.0);
    EXPECT_EQ(p.contours[1].points[3].x, 0.0);
    p = part_from_dims("IPE200", 1000, 2000, 100, {0.0, 60.0});
    EXPECT_EQ(p.contours[1].points[2].x, 0.0);

    // Round tubes are square at both ends and unrolled.
    p = part_from_dims("CHS60.3x4", 500, 60.3, 0, {30.0, 20.0, 10.0, 5.0});
    ASSERT_EQ(p.contours.size(), 1u);
    EXPECT_EQ(p.contours[0].face, "v");
    EXPECT_EQ(p.header.type_code, "RO");
    const Points tube = fallback_xy(p.contours[0]);
    EXPECT_EQ(tube[2], (std::pair<double, double>{500, std::numbers::pi * 60.3}));
    EXPECT_EQ(tube[3], (std::pair<double, double>{0, std::numbers::pi * 60.3}));

    // Hollow sections have all four faces; the flange angles shape o and u.
    p = part_from_dims("RHS120x80x5", 1000, 120, 80, {0.0, 0.0, 0.0, 45.0});
    ASSERT_EQ(p.contours.size(), 4u);
    EXPECT_EQ(p.contours[0].face, "o");
    EXPECT_NEAR(p.contours[0].points[2].x, 920.0, 1e-9);
    EXPECT_EQ(p.contours[1].points[2].x, 1000.0);
    EXPECT_EQ(p.contours[3].face, "h");
}

TEST(Nc1Fallback, AnglesQuantityAndMissingDimensions) {
    EXPECT_EQ(part_from_dims("IPE200", 1000, 200, 100, {10.0}).header.angles, (std::array<double, 4>{10, 0, 0, 0}));
    EXPECT_EQ(part_from_dims("IPE200", 1000, 200, 100, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}).header.angles,
              (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(part_from_dims("IPE200", 1000, 200, 100, {std::nullopt, 2.0}).header.angles,
              (std::array<double, 4>{0, 2, 0, 0}));
    EXPECT_EQ(part_from_dims("IPE200", 1000, 200, 100, {}, 0).header.quantity, 1);
    EXPECT_EQ(part_from_dims("IPE200", 1000, 200, 100, {}, 7).header.quantity, 7);

    const struct {
        double length, h;
        const char* warning;
    } cases[] = {
        {0, 200, "Fallback: dlzka dielu neznama"},
        {-5, 0, "Fallback: dlzka dielu neznama"},
        {1000, 0, "Fallback: rozmery profilu nenajdene"},
        {1000, -1, "Fallback: rozmery profilu nenajdene"},
    };
    for (const auto& c : cases) {
        const Part p = part_from_dims("HEA300", c.length, c.h, 300, {15.0});
        EXPECT_TRUE(p.contours.empty());
        EXPECT_EQ(p.warnings, QStringList{c.warning});
        EXPECT_EQ(p.header.profile_name, "HEA300");
        EXPECT_EQ(p.header.type_code, "I");
        EXPECT_EQ(p.header.length, c.length);
        EXPECT_EQ(p.header.width, 300.0);
        EXPECT_EQ(p.header.angles[0], 15.0);
        const Part r = part_simple_rect("HEA300", c.length, c.h);
        EXPECT_TRUE(r.contours.empty());
        EXPECT_EQ(r.warnings, QStringList{c.warning});
    }
}

TEST(Nc1Fallback, SimpleRectangle) {
    const Part p = part_simple_rect("IPE200", 1000, 200);
    EXPECT_EQ(p.header.type_code, "SO");
    EXPECT_EQ(p.header.width, 0.0);
    EXPECT_EQ(p.header.quantity, 1);
    ASSERT_EQ(p.contours.size(), 1u);
    EXPECT_EQ(p.contours[0].face, "v");
    EXPECT_EQ(fallback_xy(p.contours[0]), (Points{{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}}));
    EXPECT_EQ(part_simple_rect("IPE200", 1000, 200, 50, 0).header.quantity, 1);
}

TEST(Nc1Geometry, FaceWidthsAndTables) {
    Header h{.height = 60.3, .width = 40};
    EXPECT_NEAR(_face_width("RO", "v", h), 189.438, 1e-3);
    EXPECT_EQ(_face_width("RO", "o", h), 40.0);
    EXPECT_EQ(_face_width("I", "h", h), 60.3);
    EXPECT_EQ(_face_width("I", "u", h), 40.0);
    EXPECT_EQ(expected_faces("M"), (QStringList{"o", "v", "u", "h"}));
    EXPECT_TRUE(expected_faces("SO").isEmpty());
    EXPECT_FALSE(has_expected_faces("SO"));
    EXPECT_TRUE(is_single_wall_type("C"));
    EXPECT_FALSE(is_single_wall_type("M"));
}

}  // namespace

}  // namespace fallback_test
