// Entry of the viewer. Child processes that the program starts for itself are
// recognised first, before anything else is set up.

#include <cstdio>

#include "app/verzia.hpp"
#include "base/child.hpp"

int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    // The main window does not exist yet: report the version and end.
    std::printf("Velbrant Viewer %s\n", app::verzia::VIEWER_VERZIA);
    return 0;
}
