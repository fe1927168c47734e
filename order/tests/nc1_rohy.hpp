#pragma once
// The corners of a written NC1 outline, for tests that hold a part read from
// a sheet against the outline its file should have.

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "nc1/model.hpp"

namespace nc1rohy {

// A corner of a written outline: place, and the bevel of the edge from it
// with its depth (the 4th and 5th column of the AK row).
struct RohO {
    double x, y, uhol = 0, hlbka = 0;
};

// The corners of the outlines of face `plocha`, the closing point left out.
inline std::vector<RohO> rohy(const nc1::Part& p, const char* plocha) {
    std::vector<RohO> out;
    for (const nc1::Contour* c : p.contours_on(base::to_q(plocha), QStringLiteral("AK")))
        for (const nc1::ContourPoint& b : c->points)
            out.push_back({b.x, b.y, b.extra.size() > 0 ? b.extra[0] : 0.0, b.extra.size() > 1 ? b.extra[1] : 0.0});
    if (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y) out.pop_back();
    return out;
}

// Corner by corner: places within `tol` mm, bevels within 0.05 degrees and
// their depths within 0.005 mm.
inline void rovnake_rohy(const std::vector<RohO>& v, const std::vector<RohO>& o, double tol) {
    ASSERT_EQ(v.size(), o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].x, o[i].x, tol);
        EXPECT_NEAR(v[i].y, o[i].y, tol);
        EXPECT_NEAR(v[i].uhol, o[i].uhol, 0.05);
        EXPECT_NEAR(v[i].hlbka, o[i].hlbka, 0.005);
    }
}

}  // namespace nc1rohy
