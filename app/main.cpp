// Entry of the viewer. Child processes that the program starts for itself are
// recognised first, before anything else is set up.

#include <cstdio>
#include <cstring>

#include "base/child.hpp"

namespace {
constexpr const char* kName = "Velbrant Viewer";
constexpr const char* kVersion = "1.0.0";
}  // namespace

int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    // The main window does not exist yet: report the version and end.
    std::printf("%s %s\n", kName, kVersion);
    return 0;
}
