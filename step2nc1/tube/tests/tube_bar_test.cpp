// The round bar rebuild check: the rebuilt bar's shape, and its verdict
// with the comparison given.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "step2nc1/same/same.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/tube/tube_detail.hpp"

namespace tube_bar_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::tube;

bool inside(const TopoDS_Shape& s, double x, double y, double z) {
    BRepClass3d_SolidClassifier c(s, gp_Pnt(x, y, z), 1e-7);
    return c.State() == TopAbs_IN;
}

Compared kernel_compare(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepAlgoAPI_Common common(a, b);
    return {vol(a), vol(b), common.IsDone() ? std::optional<double>(vol(common.Shape())) : std::nullopt};
}

TEST(TubeBar, TheRebuiltBar) {
    // 50 x 1000: the raw cylinder reaches 1150 beyond each end; square ends
    // give the plain bar.
    const double R = 25, L = 1000;
    const TopoDS_Shape plain = _rebuilt_bar(50, L, {0, 0, 0, 0}, {});
    EXPECT_NEAR(vol(plain), std::numbers::pi * R * R * L, 1e-6 * std::numbers::pi * R * R * L);
    const Box b = tight_bbox(plain);
    EXPECT_NEAR(b.lo[0], 0, 1e-6);
    EXPECT_NEAR(b.hi[0], L, 1e-6);
    EXPECT_NEAR(b.lo[2], 0, 1e-6);
    // A 30° web cut at the start touching x = 0: the axis crossing lies at
    // R tan 30°, which is the material lost.
    const TopoDS_Shape cut = _rebuilt_bar(50, L, {30, 0, 0, 0}, {});
    EXPECT_NEAR(vol(cut), std::numbers::pi * R * R * (L - R * std::tan(std::numbers::pi / 6)), 1e-5 * std::numbers::pi * R * R * L);
    EXPECT_TRUE(inside(cut, 1, 0, 2 * R - 1));  // the cut reaches x = 0 at the top,
    EXPECT_FALSE(inside(cut, 1, 0, 1));         // the bottom is cut away
    // Holes: th = 0 along y through (x, 0, R), th = -pi/2 along z.
    const TopoDS_Shape holed = _rebuilt_bar(50, L, {0, 0, 0, 0}, {{300, 0.0, 10, 5}, {600, -std::numbers::pi / 2, 8, 4}});
    EXPECT_FALSE(inside(holed, 300, 0, R));
    EXPECT_FALSE(inside(holed, 300, R - 1, R));
    EXPECT_TRUE(inside(holed, 300, 0, 2 * R - 1));
    EXPECT_FALSE(inside(holed, 600, 0, 2 * R - 1));
    EXPECT_TRUE(inside(holed, 600, R - 1, R));
}

TEST(TubeBar, AStraightBarMatchesItsInput) {
    const TopoDS_Shape S = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 25), gp_Dir(1, 0, 0)), 25, 1000).Shape();
    const SurfaceDevFn kernel_distance = [](const TopoDS_Shape& a, const TopoDS_Shape& b) {
        return step2nc1::same::surface_deviation(a, b);
    };
    const BarCheck bc = bar_check(S, 50, 1000, {0, 0, 0, 0}, 0, 0, {}, kernel_compare, kernel_distance);
    EXPECT_TRUE(bc.ok);
    ASSERT_TRUE(bc.dev_pct && bc.mismatch_pct);
    EXPECT_NEAR(*bc.dev_pct, 0, 1e-6);
    EXPECT_NEAR(*bc.mismatch_pct, 0, 1e-6);
    EXPECT_TRUE(bc.warnings.isEmpty());
    // A hole the input has but the header does not write: less volume.
    const BarCheck missing =
        bar_check(S, 50, 1000, {0, 0, 0, 0}, 0, 0, {{500, 0, 20, 10}}, kernel_compare, kernel_distance);
    ASSERT_TRUE(missing.dev_pct);
    EXPECT_LT(*missing.dev_pct, 0);
}

TEST(TubeBar, Verdicts) {
    const TopoDS_Shape S = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 10), gp_Dir(1, 0, 0)), 10, 200).Shape();
    auto fixed = [](double v_in, double v_out, std::optional<double> vc) {
        return [=](const TopoDS_Shape&, const TopoDS_Shape&) { return Compared{v_in, v_out, vc}; };
    };
    auto dist = [](double d) { return [=](const TopoDS_Shape&, const TopoDS_Shape&) { return d; }; };
    const SurfaceDevFn broken = [](const TopoDS_Shape&, const TopoDS_Shape&) -> double {
        throw std::runtime_error("no distance");
    };
    struct Case {
        const char* what;
        CompareFn cmp;
        SurfaceDevFn sd;
        double fx, fm;
        int facets;
        bool ok;
        QStringList warns;
    };
    const Case cases[] = {
        {"0.3 % is within", fixed(1000, 1003, 1000), nullptr, 0, 0, 0, true, {}},
        {"0.31 % is not",
         fixed(1000, 1003.1, 1000),
         nullptr,
         0,
         0,
         0,
         false,
         {"WARN: rebuilt bar differs from the input (volume +0.31%, symmetric difference 0.31%)"}},
        {"an allowance of 1 % makes 1.4 %", fixed(1000, 1014, 1000), nullptr, 0.01, 0.01, 0, true, {}},
        {"a symmetric difference above 0.6 %",
         fixed(1000, 1000, 996.9),
         nullptr,
         0,
         0,
         0,
         false,
         {"WARN: rebuilt bar differs from the input (volume +0.00%, symmetric difference 0.62%)"}},
        {"no common volume, +0.5 %",
         fixed(1000, 1005, std::nullopt),
         dist(0.05),
         0,
         0,
         0,
         false,
         {"WARN: rebuilt bar differs from the input (volume +0.50%, symmetric difference 0.50%)"}},
        {"no common volume, close boundary", fixed(1000, 1001, std::nullopt), dist(0.3), 0, 0, 0, true, {}},
        {"no common volume, a boundary 0.35 away",
         fixed(1000, 1001, std::nullopt),
         dist(0.35),
         0,
         0,
         0,
         false,
         {"WARN: boundary of the rebuilt solid is up to 0.35 mm from the input",
          "WARN: rebuilt bar differs from the input (volume +0.10%, symmetric difference 0.10%)"}},
        {"a faceted bar allows its facet gap", fixed(1000, 1001, std::nullopt), dist(0.35), 0, 0, 16, true, {}},
        {"a common volume within 0.1 %, a boundary 0.35 away",
         fixed(1000, 1001, 999.5),
         dist(0.35),
         0,
         0,
         0,
         false,
         {"WARN: boundary of the rebuilt solid is up to 0.35 mm from the input",
          "WARN: rebuilt bar differs from the input (volume +0.10%, symmetric difference 0.20%)"}},
        {"no common volume and no distance",
         fixed(1000, 1001, std::nullopt),
         broken,
         0,
         0,
         0,
         false,
         {"WARN: the boundary distance of the rebuilt bar could not be computed",
          "WARN: rebuilt bar differs from the input (volume +0.10%, symmetric difference 0.10%)"}},
        {"an input without volume",
         fixed(0, 1000, std::nullopt),
         dist(0),
         0,
         0,
         0,
         false,
         {"WARN: rebuilt bar could not be compared with the input (input volume 0 mm3)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // No distance given: the boundaries on each other.
        const BarCheck bc =
            bar_check(S, 20, 200, {0, 0, 0, 0}, k.fx, k.fm, {}, k.cmp, k.sd ? k.sd : SurfaceDevFn(dist(0.0)), k.facets);
        EXPECT_EQ(bc.ok, k.ok);
        EXPECT_EQ(bc.warnings, k.warns);
    }
    // On the result row: volumes and percentages copied, warnings appended;
    // percentages stay unset without input volume.
    struct Row {
        double volume_in = 0, volume_rebuilt = 0;
        std::optional<double> dev_pct{}, mismatch_pct{};
        QStringList warnings{"NOTE: earlier"};
    } row, empty;
    struct Hd {
        double h = 20, L = 200;
    } hd;
    EXPECT_TRUE(_check_bar(row, S, hd, {0, 0, 0, 0}, 0, 0, {}, fixed(1000, 1001, 999), dist(0.0)));
    EXPECT_EQ(row.volume_in, 1000);
    EXPECT_EQ(row.volume_rebuilt, 1001);
    EXPECT_NEAR(*row.dev_pct, 0.1, 1e-12);
    EXPECT_NEAR(*row.mismatch_pct, 0.3, 1e-12);
    EXPECT_EQ(row.warnings, QStringList{"NOTE: earlier"});
    EXPECT_FALSE(_check_bar(empty, S, hd, {0, 0, 0, 0}, 0, 0, {}, fixed(-5, 1001, std::nullopt), dist(0.0)));
    EXPECT_FALSE(empty.dev_pct);
    EXPECT_EQ(empty.warnings.size(), 2);
}

}  // namespace

}  // namespace tube_bar_test
