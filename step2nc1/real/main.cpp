// The validation harness "step2nc1_real": convert, compare and judge over
// sets of real paired files. Its workers are this same program (quermo jobs
// as child tasks, gt jobs as `step2nc1_real gtworker JOB RESULT`).

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QStringList>

#include "base/child.hpp"
#include "base/run.hpp"
#include "platform/paths.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/real/real.hpp"

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    step2nc1::register_bop_mode();
    step2nc1::real::register_tasks();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    QCoreApplication app(argc, argv);
    try {
        // HERE: the harness's folder, or the folder a test names.
        const QByteArray here = qgetenv("STEP2NC1_REAL_HERE");
        step2nc1::real::init_settings(here.isEmpty() ? platform::program_dir() : QString::fromUtf8(here));
        QStringList args = QCoreApplication::arguments();
        args.removeFirst();
        return step2nc1::real::main(args);
    } catch (const std::exception& e) {
        const QByteArray t = base::describe(e).toUtf8();
        std::fprintf(stderr, "%s\n", t.constData());
        return 1;
    }
}
