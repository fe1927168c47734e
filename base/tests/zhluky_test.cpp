#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "base/zhluky.hpp"

namespace zhluky_test {

// Values a hair apart astride a rounding step are one place; values just
// beyond the tolerance on any coordinate are two; a point joins the first
// group within reach, not a later nearer one; a coordinate that is no
// finite number, or past the grid, is a place of its own.
TEST(Zhluky, PointsWithinTheToleranceAreOnePlaceWhereverTheyFall) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Pripad {
        const char* nazov;
        std::vector<std::array<double, 3>> body;
        std::vector<std::size_t> skupiny;
    };
    const std::vector<Pripad> pripady = {
        {"astride the hundredth", {{37.5, 30, 9.824999999999989}, {37.5, 30, 9.825000000000017}}, {0, 0}},
        {"astride a cell border", {{-0.0024, 0.0026, 1}, {0.0001, -0.0001, 1}}, {0, 0}},
        {"radius apart", {{10, 10, 5}, {10, 10, 5.0051}}, {0, 1}},
        {"centre y apart", {{10, 10, 5}, {10, 10.0051, 5}}, {0, 1}},
        {"first group within reach", {{0, 0, 1}, {0.008, 0, 1}, {0.004, 0, 1}}, {0, 1, 0}},
        {"negative zero", {{-0.0, 0, 1}, {0.0, 0, 1}}, {0, 0}},
        {"not a number", {{nan, 0, 1}, {nan, 0, 1}, {0, 0, 1}}, {0, 1, 2}},
        {"past the grid", {{1e20, 0, 1}, {1e20, 0, 1}}, {0, 1}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazov);
        base::Zhluky<3> z(0.005);
        std::vector<std::size_t> g;
        for (const auto& b : c.body) g.push_back(z.pridaj(b));
        EXPECT_EQ(g, c.skupiny);
        EXPECT_EQ(z.size(), *std::max_element(c.skupiny.begin(), c.skupiny.end()) + 1);
    }
    // 200,000 points on a line 0.01 apart: each is a place of its own, and
    // the groups are numbered in their order.
    base::Zhluky<1> rad(0.005);
    for (std::size_t i = 0; i < 200000; ++i) ASSERT_EQ(rad.pridaj({0.01 * static_cast<double>(i)}), i);
    EXPECT_EQ(rad.prvy(7)[0], 0.07);
}

}  // namespace zhluky_test
