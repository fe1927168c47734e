// The NC1-to-STEP batch "nc1_step": NC1 files and folders to verified STEP
// AP214 files with report.csv and SUMMARY.txt. Its isolated workers are
// this same executable, started with the child marker.

#include <cstring>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QGuiApplication>
#include <QStringList>

#include "base/child.hpp"
#include "base/fsname.hpp"
#include "base/run.hpp"
#include "family/nc1_render.hpp"
#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/nc1.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/step/step.hpp"

namespace {

// The IFC models of --ifc with the cut evidence the SolidSpec builder
// asks; the index lives as long as the evidence.
struct IfcCuts {
    ifc2nc1::cuts::IfcCutModel index;
    ifc2nc1::cuts::TubeCutsForNc1 cuts{index};
    explicit IfcCuts(const QStringList& paths) : index(paths) {}
};

void wire() {
    nc1::step::cut_model_factory() = [](const QStringList& paths) {
        auto holder = std::make_shared<IfcCuts>(paths);
        auto m = std::make_shared<nc1::step::CutModel>();
        m->paths = paths;
        m->cuts = std::shared_ptr<nc1::builder::TubeCutModel>(holder, &holder->cuts);
        return m;
    };
    nc1::step::preview_renderer() = {family::nc1_render::available, family::nc1_render::render_png,
                                     family::nc1_render::prepare};
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
#ifdef __GLIBC__
    // Blocks from 128 KiB on are mapped and unmapped by themselves, as the
    // allocator starts: its own rule raises that bound to the largest block
    // freed (several MB for a plate of thousands of outline points) and the
    // bound for handing a heap's free top back with it, and then every
    // thread's heap keeps megabytes of freed memory that the release between
    // the steps of a large shape cannot hand back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The volume comparison's boolean child ("--ifc-bop a.bin b.bin fuzzy")
    // comes first, before the application below is made.
    nc1::solid::register_bop_mode();
    if (argc >= 2 && std::strcmp(argv[1], nc1::solid::BOP_MODE) == 0) return *base::child::dispatch(argc, argv);
    // The preview draws text: a GUI application on the offscreen platform
    // unless another is asked for. Made before the worker task runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    wire();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    nc1::step::install_interrupt_handler();
    // A name that is no UTF-8 is read as the system gives it, not lost.
    return nc1::step::main(base::fs_arguments(argc, argv));
}
