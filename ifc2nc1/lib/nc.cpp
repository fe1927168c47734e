// The solid an NC1 file describes, for the converter's self-check.

#include <utility>

#include "base/pytext.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/spec.hpp"
#include "nc1/interpreter/builder.hpp"
#include "nc1/step/step.hpp"

namespace ifc2nc1 {

NcSolid build_nc_solid(const QString& path) { return build_nc_solid(path, {}); }

NcSolid build_nc_solid(const QString& path, const NcBuild& build) {
    services::dstv_draw::Part part = nc1_spec::parse(path);
    QString mark = base::py::strip(part.header.piece);
    if (mark.isEmpty()) mark = path_stem(path);

    for (const QString& mode : {QStringLiteral("disc"), QStringLiteral("collapse")}) {
        nc1_spec::SpecOptions o;
        o.name = mark;
        o.relief = mode;
        nc1_spec::SolidSpec spec = nc1_spec::spec_from_part(part, o);
        QStringList notes;
        spec = nc1_step::_consistency_fix(part, mark, std::move(spec), notes, mode);
        spec.warnings += notes;

        try {
            nc1_solid::Built b = nc1_solid::kernel_guard([&] { return build ? build(spec) : nc1_solid::build_solid(spec); });
            if (spec.has_relief &&
                (nc1_solid::solids_of(b.shape).size() != 1 || !nc1_solid::kernel_guard([&] {
                     return nc1_solid::is_valid(b.shape);
                 })))
                throw nc1_solid::BuildError(QStringLiteral("relief discs gave an invalid solid"));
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
    throw nc1_solid::BuildError(QStringLiteral("relief discs gave an invalid solid"));  // not reached
}

}  // namespace ifc2nc1
