// Entry of the viewer. Child processes that the program starts for itself are
// recognised first, before anything else is set up.

#include "app/okno/viewer_start.hpp"
#include "base/child.hpp"
#include "base/run.hpp"
#include "step2nc1/check.hpp"

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    // The volume comparison's boolean child ("--ifc-bop a.bin b.bin fuzzy").
    step2nc1::register_bop_mode();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    return app::okno::spusti_viewer(argc, argv);
}
