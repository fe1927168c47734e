// GoogleTest entry shared by every test binary. When started with the child
// marker it runs the requested task instead, so tests can exercise code that
// re-launches its own executable; a child inherits its parent's surroundings.
// Otherwise the process gets its own headless surroundings first
// (testsupport/environment.hpp), so any runner works.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/child.hpp"
#include "testsupport/environment.hpp"

int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    testsupport::TestEnvironment environment;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
