// The boolean volume child: "--ifc-bop a.bin b.bin fuzzy" reads two shapes,
// prints "VOL " and the volume of their common part, and ends. A kernel
// crash in it ends only this short-lived process, never its caller.

#include <iostream>

#include <BinTools.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>

#include <QDir>

#include "base/child.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {
namespace {

namespace py = base::py;

std::string native(const QString& p) { return QDir::toNativeSeparators(p).toStdString(); }

int bop_main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << BOP_MODE << " A.bin B.bin FUZZY" << std::endl;
        return 2;
    }
    return bop_cli(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
}

// Answered by every program that links this file (test programs too).
const base::child::ArgvModeRegistration bop_mode(BOP_MODE, bop_main);

}  // namespace

void register_bop_mode() { base::child::register_argv_mode(BOP_MODE, bop_main); }

void quiet_kernel_messages() {
    try {
        const Handle(Message_Messenger)& m = Message::DefaultMessenger();
        if (m.IsNull()) return;
        const Message_SequenceOfPrinters printers = m->Printers();  // a copy: removing changes the list
        for (Message_SequenceOfPrinters::Iterator it(printers); it.More(); it.Next()) m->RemovePrinter(it.Value());
    } catch (...) {
    }
}

int bop_cli(const QString& pa, const QString& pb, const QString& fz) {
    quiet_kernel_messages();
    const std::optional<double> fuzzy = py::parse_float(fz);
    if (!fuzzy) throw base::ValueError(QStringLiteral("could not convert string to float: ") + py::repr(fz));
    TopoDS_Shape a, b;
    try {
        if (!BinTools::Read(a, native(pa).c_str()) || a.IsNull())
            throw base::IOError(QStringLiteral("cannot read the shape file ") + pa);
        if (!BinTools::Read(b, native(pb).c_str()) || b.IsNull())
            throw base::IOError(QStringLiteral("cannot read the shape file ") + pb);
    } catch (const Standard_Failure& e) {
        throw KernelError(e);
    }
    const TopoDS_Shape args[] = {a};
    const TopoDS_Shape tools[] = {b};
    const double v = volume(kernel_guard([&] { return bop(Bop::Common, args, tools, *fuzzy); }));
    std::cout << "VOL " << py::repr(v) << std::endl;
    return 0;
}

}  // namespace nc1::solid
