// The solid an NC1 file describes, for the converter's self-check.

#include <utility>

#include "base/py/pytext.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/step/step.hpp"
#include "step2nc1/check.hpp"

namespace ifc2nc1::lib {

using namespace ifc2nc1::driver;

NcSolid build_nc_solid(const QString& path) { return build_nc_solid(path, {}); }

NcSolid build_nc_solid(const QString& path, const NcBuild& build, std::optional<double> toe_r) {
    nc1::Part part = nc1::interpreter::parse(path);
    // The self-check that wrote this file rebuilt it a moment ago: a reading
    // equal to its own takes its solid.
    const std::optional<step2nc1::LastRebuild> last = build ? std::nullopt : step2nc1::last_rebuild();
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
        if (toe_r) spec.r2 = *toe_r;

        try {
            nc1::solid::Built b;
            if (last && step2nc1::same_build(spec, last->read)) {
                // The record as that build left it (a bevel it gave up reads
                // 0 there), with this reading's name and notes and the
                // builder's own notes after them.
                QStringList notes_here = spec.warnings;
                const QStringList& before = last->read.warnings;
                const QStringList& after = last->built_spec.warnings;
                if (after.mid(0, before.size()) == before) notes_here += after.mid(before.size());
                b = last->built;
                spec = last->built_spec;
                spec.name = mark;
                spec.warnings = std::move(notes_here);
            } else {
                b = nc1::solid::kernel_guard([&] { return build ? build(spec) : nc1::solid::build_solid(spec); });
            }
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
