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

TEST(Growth, SleepingCostsNoProcessorTime) {
    const testsupport::CpuTimer t;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(t.seconds(), 0.1);
}

}  // namespace
