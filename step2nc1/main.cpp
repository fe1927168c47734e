// The STEP-to-NC1 converter "step2nc1": STEP files and folders to DSTV NC1
// part files with report.csv. Its isolated workers are this same program,
// started as `step2nc1 --worker <result.json> -o <work folder> <file>`.

#include <QCoreApplication>
#include <QStringList>

#include "base/child.hpp"
#include "base/fsname.hpp"
#include "base/run.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/command.hpp"

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    // Argv modes (the boolean child of the self-check) and child tasks come
    // before anything else.
    step2nc1::register_bop_mode();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    QCoreApplication app(argc, argv);
    step2nc1::driver::install_interrupt_handler();
    // A name that is no UTF-8 is read as the system gives it, not lost.
    return step2nc1::main(base::fs_arguments(argc, argv));
}
