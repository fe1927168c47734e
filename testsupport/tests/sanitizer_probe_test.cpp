// In the checked tree the sanitizers leave out the test files' own code, and
// only that: a function of any other header that a test program compiles is
// checked there as in the library that calls it.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "testsupport/sanitizer_probe.hpp"

namespace {

TEST(CheckedTree, HeaderCodeInATestProgramKeepsItsChecks) {
    if (!VELBRANT_SANITIZED_TREE) GTEST_SKIP() << "a tree without the sanitizers";
    const std::vector<int> four(4, 1);
    ASSERT_EQ(four.capacity(), 4u);
    EXPECT_DEATH(
        {
            volatile int x = testsupport::element_after_last(four);
            (void)x;
        },
        "heap-buffer-overflow");
#if defined(__clang__)
    // GCC's checked tree leaves the undefined-behaviour checks out of its
    // test units whole (cmake/Velbrant.cmake).
    volatile int big = INT_MAX / 2 + 1;
    EXPECT_DEATH(
        {
            volatile int x = testsupport::twice(big);
            (void)x;
        },
        "signed integer overflow");
#endif
}

}  // namespace
