#pragma once
// Outline helpers shared by the saw-cut tests: point-by-point comparison and
// outlines written as corner lists.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "drawing/diery/vysledok.hpp"

namespace drawing::testsupport {

using drawing::diery::Obrys;

// Points compared value by value, including whether a radius or a bevel is
// present at all; co names the case in the failure messages.
inline void rovnake(const Obrys& got, const Obrys& want, const std::string& co, double tol = 1e-9) {
    ASSERT_EQ(got.size(), want.size()) << co;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << co << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << co << " point " << i;
        EXPECT_EQ(got[i].r.has_value(), want[i].r.has_value()) << co << " point " << i;
        if (got[i].r && want[i].r) {
            EXPECT_NEAR(*got[i].r, *want[i].r, tol) << co << " point " << i;
        }
        EXPECT_EQ(got[i].uk, want[i].uk) << co << " point " << i;
    }
}

inline void rovnake(const Obrys& got, const Obrys& want, double tol = 1e-9) { rovnake(got, want, std::string(), tol); }

// Corners with radius 0 (straight edges).
inline Obrys b3(std::initializer_list<std::pair<double, double>> xy) {
    Obrys o;
    for (const auto& [x, y] : xy) o.push_back(drawing::diery::bod(x, y, 0.0));
    return o;
}

}  // namespace drawing::testsupport
