// The IFC inventory: "ifc2nc1_inv_scan <file.ifc> <out.json>" describes one
// IFC file in one JSON record, never changing the file.

#include <QCoreApplication>
#include <QStringList>

#include "base/child.hpp"
#include "base/run.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "nc1/solid/solid.hpp"

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    // The volume comparison's boolean child, before anything else.
    nc1::solid::register_bop_mode();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return ifc2nc1::inv_scan::inventory_main(args);
}
