// The IFC inventory: "ifc2nc1_inv_scan <file.ifc> <out.json>" describes one
// IFC file in one JSON record, never changing the file.

#include <QCoreApplication>
#include <QStringList>

#include "ifc2nc1/ifc2nc1_inv_scan.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return ifc2nc1::inv_scan::inventory_main(args);
}
