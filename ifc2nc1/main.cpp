// The IFC-to-NC1 converter "ifc2nc1". Its worker processes and the boolean
// children of the self-check are this same program, started with a marker.

#include <iostream>

#include <Standard_Failure.hxx>

#include <QCoreApplication>
#include <QStringList>

#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/fsname.hpp"
#include "base/run.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/run/run.hpp"
#include "step2nc1/check.hpp"

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    step2nc1::register_bop_mode();
    ifc2nc1::run::register_worker_task();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    QCoreApplication app(argc, argv);
    base::install_stop_handlers();
    // A name that is no UTF-8 is read as the system gives it, not lost.
    const QStringList args = base::fs_arguments(argc, argv);
    // The cause in words, without the failure's type.
    try {
        return ifc2nc1::run::main(args);
    } catch (const std::exception& e) {
        std::cerr << "ifc2nc1: " << ifc2nc1::geom::cause_of(e).toStdString() << std::endl;
        return 1;
    } catch (const Standard_Failure& f) {
        std::cerr << "ifc2nc1: " << ifc2nc1::geom::cause_of(ifc2nc1::geom::kernel_error(f)).toStdString() << std::endl;
        return 1;
    }
}
