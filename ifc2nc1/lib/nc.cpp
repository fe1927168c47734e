// The solid an NC1 file describes, for the converter's self-check.

#include <utility>

#include "base/py/pytext.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/step/step.hpp"

namespace ifc2nc1::lib {

using namespace ifc2nc1::driver;

NcSolid build_nc_solid(const QString& path) { return build_nc_solid(path, {}); }

NcSolid build_nc_solid(const QString& path, const NcBuild& build) {
    nc1::Part part = nc1::interpreter::parse(path);
    QString mark = base::py::strip(part.header.piece);
    if (mark.isEmpty()) mark = path_stem(path);

    for (const QString& mode : {QStringLiteral("disc"), QStringLiteral("collapse")}) {
        nc1::builder::SpecOptions o;
        o.name = mark;
        o.relief = mode;
        nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part, o);
        QStringList notes;
        spec = nc1::step::consistency_fix(part, mark, std::move(spec), notes, mode);
        spec.warnings += notes;

        try {
            nc1::solid::Built b = nc1::solid::kernel_guard([&] { return build ? build(spec) : nc1::solid::build_solid(spec); });
            if (spec.has_relief &&
                (nc1::solid::solids_of(b.shape).size() != 1 || !nc1::solid::kernel_guard([&] {
                     return nc1::solid::is_valid(b.shape);
                 })))
                throw nc1::solid::BuildError(QStringLiteral("relief discs gave an invalid solid"));
            NcSolid out;
            out.warnings = spec.warnings;
            out.warnings += b.info.notes;
            out.shape = std::move(b.shape);
            out.spec = std::move(spec);
            return out;
        } catch (...) {
            if (mode == QLatin1String("collapse") || !spec.has_relief) throw;
        }
    }
    throw nc1::solid::BuildError(QStringLiteral("relief discs gave an invalid solid"));  // not reached
}

}  // namespace ifc2nc1::lib
