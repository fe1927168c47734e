// The growth check tells linear work from quadratic work by processor time,
// and processor time is what the work used, not what the clock on the wall
// saw pass.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "testsupport/timing.hpp"

namespace {

// Work that is only arithmetic, each step waiting for the one before (no
// memory, no vector units): its time is its number of steps.
std::uint64_t steps(std::uint64_t n) {
    std::uint64_t x = n;
    for (std::uint64_t i = 0; i < n; ++i) x = x * 6364136223846793005u + 1442695040888963407u;
    return x;
}

TEST(Growth, QuadraticWorkFailsAndLinearWorkPasses) {
    volatile std::uint64_t sink = 0;
    const testsupport::Growth quadratic = testsupport::growth([&](int k) {
        const std::uint64_t n = 2000u * static_cast<std::uint64_t>(k);
        sink = sink + steps(n * n);
    });
    EXPECT_FALSE(testsupport::grows_linearly(quadratic)) << quadratic;
    const testsupport::Growth linear =
        testsupport::growth([&](int k) { sink = sink + steps(4000000u * static_cast<std::uint64_t>(k)); });
    EXPECT_TRUE(testsupport::grows_linearly(linear)) << linear;
}

// Load that meets every run of one size in the first three rounds (here:
// the large input's first runs given three times their work) is outlasted by
// a few more rounds; quadratic work is given all of them and still fails.
TEST(Growth, MoreRoundsOutlastALoadedStartButNotQuadraticWork) {
    volatile std::uint64_t sink = 0;
    int large_runs = 0, quadratic_runs = 0;
    const testsupport::Growth loaded = testsupport::growth([&](int k) {
        std::uint64_t n = 4000000u * static_cast<std::uint64_t>(k);
        if (k > 1 && ++large_runs <= 3) n *= 3;
        sink = sink + steps(n);
    });
    EXPECT_TRUE(testsupport::grows_linearly(loaded)) << loaded;
    EXPECT_GT(large_runs, 3);

    const testsupport::Growth quadratic = testsupport::growth([&](int k) {
        ++quadratic_runs;
        const std::uint64_t n = 2000u * static_cast<std::uint64_t>(k);
        sink = sink + steps(n * n);
    });
    EXPECT_FALSE(testsupport::grows_linearly(quadratic)) << quadratic;
    EXPECT_EQ(quadratic_runs, 2 * (testsupport::growth_rounds() + testsupport::kGrowthRetries));
    EXPECT_LE(quadratic_runs, 2 * testsupport::kGrowthMostRuns);
}

// Past the ratio, a test's quiet-machine time of the larger input passes it
// within ten times that time (in this tree's scale), and only then.
TEST(Growth, ATimeOnAQuietMachineBoundsWorkPastTheRatio) {
    const double ts = testsupport::time_scale();
    struct Case {
        testsupport::Growth g;
        double quiet;
        bool passes;
    } cases[] = {
        {{1.0, 5.9}, 0.0, true},        // within the ratio
        {{1.0, 7.0 * ts}, 0.0, false},  // past it, no quiet time given
        {{1.0, 7.0 * ts}, 0.8, true},   // within ten times 0.8 s
        {{1.0, 7.0 * ts}, 0.5, false},  // over ten times 0.5 s
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(testsupport::grows_linearly(c.g, c.quiet)), c.passes)
            << c.g << ", quiet " << c.quiet;
}

TEST(Growth, SleepingCostsNoProcessorTime) {
    const testsupport::CpuTimer t;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(t.seconds(), 0.1);
}

}  // namespace
