// Holes in numbers beyond the usual: overlapping holes cut as one opening,
// plates of a thousand holes or of thousands of outline points built in
// strips, and work that grows with the part, not with its square.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <thread>

#include <sched.h>

#include <TopExp_Explorer.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"
#include "testsupport/timing.hpp"

namespace nc1_solid_holes_test {

using namespace nc1::solid;
using namespace solid_fixture;

namespace {

nc1::interpreter::SpecHole holes_hole(double x, double y, double d, double dx = 0.0, double dy = 0.0) {
    nc1::interpreter::SpecHole h;
    h.f = h.side = QStringLiteral("v");
    h.x = x;
    h.y = y;
    h.d = d;
    h.dx = dx;
    h.dy = dy;
    h.kind = dx != 0.0 || dy != 0.0 ? QStringLiteral("slot") : QStringLiteral("through");
    return h;
}

// The area of the lens two circles of radius r at centre distance c share.
double lens(double r, double c) { return 2 * r * r * std::acos(c / (2 * r)) - c / 2 * std::sqrt(4 * r * r - c * c); }

size_t holes_largest_face(const TopoDS_Shape& s) {
    size_t most = 0;
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        size_t n = 0;
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) ++n;
        most = std::max(most, n);
    }
    return most;
}

void expect_checked(const Built& b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(solids_of(b.shape).size(), 1u);
    EXPECT_TRUE(b.info.valid.value_or(false));
    EXPECT_FALSE(b.info.fidelity_error) << b.info.fidelity_error->toStdString();
    ASSERT_FALSE(b.info.fidelity.empty());
    for (const auto& [f, ea] : b.info.fidelity) EXPECT_NEAR(ea.second, ea.first, 1e-4 * ea.first) << f.toStdString();
}

// Overlapping holes on a 100 x 100 x 10 plate, against the areas by hand:
// three holes of 20 in a row 10 apart (two lenses, the outer two touching
// only), a hole of 20 on a slot 20 x 40 (the slot's stadium holds the
// hole's centre: the hole's half beyond the slot's end), and a hole of 10
// twice at almost one place.
TEST(Nc1SolidHoles, OverlappingHolesAreCutAsOneOpening) {
    struct Case {
        const char* what;
        std::vector<nc1::interpreter::SpecHole> holes;
        double open;  // the area the holes remove, mm2
    } cases[] = {
        {"three in a row", {holes_hole(40, 50, 20), holes_hole(50, 50, 20), holes_hole(60, 50, 20)},
         3 * std::numbers::pi * 100 - 2 * lens(10, 10)},
        // Slot from (30, 50) to (60, 50), width 20; a hole of 20 at its end
        // (60, 50) moved 10 along: half the hole lies in the slot's end.
        {"hole on a slot's end", {holes_hole(30, 50, 20, 30, 0), holes_hole(70, 50, 20)},
         (std::numbers::pi * 100 + 20 * 30) + std::numbers::pi * 100 - lens(10, 10)},
        {"twice", {holes_hole(50, 50, 10), holes_hole(50.05, 50, 10)}, 2 * std::numbers::pi * 25 - lens(5, 0.05)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nc1::interpreter::SolidSpec s = section("B", 100, 100, 10, 0, 0);
        s.holes = c.holes;
        const Built b = build_solid(s);
        expect_checked(b, c.what);
        EXPECT_NEAR(volume(b.shape), (100.0 * 100.0 - c.open) * 10, 1e-3);
        EXPECT_EQ(b.info.cutters, 1);  // one opening
    }
}

nc1::interpreter::SolidSpec holed_plate(int k) {
    // 500k x 1000 x 10, holes of 8 in 10k columns of 25: the holes grow with
    // the plate, as on real parts (k = 4: 2000 x 1000 with 1,000 holes).
    nc1::interpreter::SolidSpec s = section("B", 500.0 * k, 1000, 10, 0, 0);
    const int cols = 10 * k, rows = 25;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) s.holes.push_back(holes_hole(25 + i * 49, 20 + j * (960.0 / rows), 8));
    return s;
}

nc1::interpreter::SolidSpec saw_plate(int n) {
    // 4000 x 200 x 10, the top edge a sawtooth of n + 1 points, teeth 10 deep.
    nc1::interpreter::SolidSpec s = section("B", 4000, 200, 10, 0, 0);
    nc1::interpreter::Pts ak{nc1::interpreter::pt(0, 0), nc1::interpreter::pt(4000, 0)};
    for (int k = 0; k <= n; ++k) ak.push_back(nc1::interpreter::pt(4000.0 - 4000.0 * k / n, k % 2 ? 190.0 : 200.0));
    s.faces.at("v").ak = ak;
    return s;
}

// Plates of a thousand holes or two thousand outline points are built in
// strips: the volume by hand, the checks passed, no face holding more edges
// than a strip allows. The outline's work grows with its points: four times
// the points within six times the processor time, the best of three runs of
// the smaller and as many of the larger as it takes. The holes' work grows
// a little faster than the plate (about 5.7 times for four times the plate
// and its holes, its strips glued in one boolean), too near that ratio to
// hold on a busy machine: the plate of 1,000 holes is bounded at ten times
// its quiet-machine time on one core (about 12 s) instead. The two are
// separate tests, so that a runner spreads them over its cores.
struct StripCase {
    const char* what;
    std::function<nc1::interpreter::SolidSpec()> small, large;
    double volume;  // of the large one
    double bound;   // processor seconds for the large one, or 0: six times the small one
};

void expect_built_in_strips(const StripCase& c) {
    // Measured on one core: the builder's helper threads, each busy on a core
    // of its own, would count their waits for a loaded machine's cores as work.
    std::thread t([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) {
            int first = 0;
            while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &set)) ++first;
            CPU_ZERO(&set);
            CPU_SET(first, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        SCOPED_TRACE(c.what);
        double small = 1e300;
        for (int k = 0; c.small && k < 3; ++k) {
            nc1::interpreter::SolidSpec s = c.small();
            const testsupport::Stopwatch sw;
            const Built b = build_solid(s);
            small = std::min(small, sw.cpu());
            EXPECT_EQ(solids_of(b.shape).size(), 1u);
        }
        const double bound = c.bound > 0 ? c.bound : 6 * small;
        double large = 1e300;
        for (int k = 0; k < 3 && !(large < bound); ++k) {
            nc1::interpreter::SolidSpec s = c.large();
            const testsupport::Stopwatch sw;
            const Built b = build_solid(s);
            large = std::min(large, sw.cpu());
            if (k > 0) continue;
            expect_checked(b, c.what);
            EXPECT_NEAR(volume(b.shape), c.volume, 1e-6 * c.volume);
            EXPECT_LE(holes_largest_face(b.shape), 2 * TILE_EDGES);
        }
        EXPECT_LT(large, bound) << small << " s for the smaller, " << large << " s for the larger";
    });
    t.join();
}

TEST(Nc1SolidHoles, LargePlatesAreBuiltInStripsAtTheCostOfWhatTheyHold) {
    expect_built_in_strips({"holes", nullptr, [] { return holed_plate(4); },
                            (2000.0 * 1000.0 - 1000 * std::numbers::pi * 16) * 10,
                            10 * 12.0 * testsupport::time_scale()});
}

// Under AddressSanitizer the allocator's red zones and quarantine make the
// larger outline cost about six times the smaller (5.5 to 6.1 measured,
// against 4.3 in the release tree), too near the ratio to hold on a busy
// machine: there the larger is bounded at ten times its quiet-machine time
// in that build (about 30 s on one core) instead, and the release tree holds
// the ratio.
TEST(Nc1SolidHoles, LongOutlinesAreBuiltInStripsAtTheCostOfTheirPoints) {
    std::function<nc1::interpreter::SolidSpec()> small = [] { return saw_plate(500); };
    double bound = 0.0;
    if (VELBRANT_ADDRESS_SANITIZER) {
        small = nullptr;
        bound = 10 * 30.0;
    }
    // Half the teeth cut a triangle of base 2 x 4000 / n and height 10.
    expect_built_in_strips(
        {"points", small, [] { return saw_plate(2000); }, (4000.0 * 200 - 1000 * (4000.0 / 2000) * 10) * 10, bound});
}

}  // namespace

}  // namespace nc1_solid_holes_test
