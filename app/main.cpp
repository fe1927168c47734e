// Entry of the viewer. Child processes that the program starts for itself are
// recognised first, before anything else is set up.

#include "app/viewer_start.hpp"
#include "base/child.hpp"

int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    return app::okno::spusti_viewer(argc, argv);
}
