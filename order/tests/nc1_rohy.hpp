#pragma once
// The corners of a written NC1 outline, for tests that hold a part read from
// a sheet against the outline its file should have.

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "nc1/model.hpp"

namespace nc1rohy {

// A corner of a written outline: place, and the bevel of the edge from it
// with its depth (the 4th and 5th column of the AK row).
struct RohO {
    double x, y, uhol = 0, hlbka = 0;
    double r = 0;  // the radius of the edge from it (> 0 counter-clockwise)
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

// A ring counter-clockwise from its lowest, then leftmost corner, so that
// two outlines of one face compare corner by corner however each began;
// reversed, each edge's bevel and radius move to its other end (the arc's
// sense turning).
inline std::vector<RohO> normal(std::vector<RohO> b) {
    double a = 0;
    for (std::size_t i = 0; i < b.size(); ++i) a += b[i].x * b[(i + 1) % b.size()].y - b[(i + 1) % b.size()].x * b[i].y;
    if (a < 0) {
        std::vector<RohO> c(b.size());
        for (std::size_t i = 0; i < b.size(); ++i) {
            const RohO& bod = b[(b.size() - i) % b.size()];
            const RohO& hrana = b[(2 * b.size() - i - 1) % b.size()];
            c[i] = {bod.x, bod.y, hrana.uhol, hrana.hlbka, -hrana.r};
        }
        b = c;
    }
    if (!b.empty())
        std::rotate(
            b.begin(),
            std::min_element(b.begin(), b.end(),
                             [](const RohO& u, const RohO& w) { return std::tie(u.y, u.x) < std::tie(w.y, w.x); }),
            b.end());
    return b;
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
