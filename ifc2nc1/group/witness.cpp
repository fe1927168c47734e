// The witness check of a written part: what the model states about it that
// the converter did not derive from the part's own solid (the instances
// counted in its quantity, its material, the file's length unit, the
// openings and holes the model cuts from it), held against the part before
// its verdict.

#include <algorithm>
#include <cmath>
#include <tuple>

#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/group/util.hpp"
#include "step2nc1/geom.hpp"

namespace ifc2nc1::group {

using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;

namespace py = base::py;

namespace {

PartSolid witness_solid(const IfcPart& p, const GroupSeams& seams) {
    if (seams.part_solid) return seams.part_solid(p);
    if (!p.el) throw GeomError(QStringLiteral("the instance has no IFC element"));
    return part_solid(*p.el);
}

// The unit of `mm` millimetres by its name ("metre"), or in the plural
// ("metres"); a unit without a name as its size.
QString unit_name(double mm, bool plural = false) {
    static const std::tuple<double, const char*, const char*> names[] = {
        {1.0, "millimetre", "millimetres"}, {10.0, "centimetre", "centimetres"},
        {100.0, "decimetre", "decimetres"}, {1000.0, "metre", "metres"},
        {25.4, "inch", "inches"},           {304.8, "foot", "feet"}};
    for (const auto& [v, one, many] : names)
        if (std::abs(mm - v) <= 1e-9 * v) return QString::fromLatin1(plural ? many : one);
    return QStringLiteral("units of %1 mm").arg(py::qfmt_g(mm));
}

std::array<double, 3> scaled(const std::array<double, 3>& b, double f) { return {b[0] * f, b[1] * f, b[2] * f}; }

bool steel_size(const std::array<double, 3>& b) { return b[0] <= UNIT_MAX_MM && b[2] >= UNIT_MIN_MM; }

}  // namespace

QString _unit_witness(const std::optional<double>& unit_mm, const std::array<double, 3>& box,
                      const QString& unit_damage) {
    if (!std::isfinite(box[0]) || !std::isfinite(box[2])) return {};
    if (!unit_mm)
        return QStringLiteral(
                   "CHECK: the file declares no length unit that can be read%1: its lengths were taken as millimetres, "
                   "which makes the part %2 mm")
            .arg(unit_damage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit_damage), box_text(box));
    if (steel_size(box)) return {};
    QString other;
    // A file written in millimetres that declares metres, or the reverse.
    for (const double f : {1e-3, 1e3})
        if (steel_size(scaled(box, f))) {
            other = QStringLiteral("; read in %1 it would be %2 mm")
                        .arg(unit_name(*unit_mm * f, true), box_text(scaled(box, f)));
            break;
        }
    return QStringLiteral(
               "CHECK: in the file's declared unit (%1) the part is %2 mm, which no steel part is (between %3 mm "
               "thick and %4 m long)%5")
        .arg(unit_name(*unit_mm), box_text(box), py::qfmt_g(UNIT_MIN_MM), py::qfmt_g(UNIT_MAX_MM / 1000.0), other);
}

QStringList _witness(Ctx& ctx, const std::vector<IfcPart>& insts, const TopoDS_Shape& rep_raw, const QStringList& lost,
                     const GroupSeams& seams) {
    QStringList out;
    if (insts.empty()) return out;
    const IfcPart& rep = insts.front();

    // What the model cuts from the part and the written part lacks.
    if (!lost.isEmpty())
        out << QStringLiteral(
                   "CHECK: the written part lacks what the model cuts from it (%1 opening(s) or hole(s) named above): "
                   "it is not the model's part")
                   .arg(lost.size());

    // A product of another material is no steel part, whatever its shape.
    if (const QString m = non_steel_material(rep); !m.isEmpty())
        out << QStringLiteral(
                   "CHECK: the model's material '%1' names no steel: a part of wood, concrete or another "
                   "material is not a steel part")
                   .arg(m);

    // The file's length unit against the part's size (the instance check
    // measured the representative already where it ran).
    const auto measured = ctx.sigs.find(rep.guid);
    const Signature s0 = measured != ctx.sigs.end() ? measured->second : signature(rep_raw);
    const std::array<double, 3> box0 = inertia_box(s0);
    if (const QString u = _unit_witness(ctx.unit_mm, box0, ctx.unit_damage); !u.isEmpty()) out << u;

    // Every instance the quantity counts against the mark's own shape.
    if (insts.size() > 1 && !ctx.instance_check) {
        out << QStringLiteral(
                   "WARN: the %1 instances of the mark were not held against its shape (the instance "
                   "check is off)")
                   .arg(insts.size());
        return out;
    }
    // The mark's own shape with its bolt holes, measured once.
    std::unique_ptr<step2nc1::same::Measured> rep_measured;
    std::optional<std::vector<Mat4>> symmetries;
    for (size_t k = 1; k < insts.size(); ++k) {
        const IfcPart& p = insts[k];
        // Found the mark's part by the instance check already.
        if (const auto it = ctx.same_as.find(p.guid); it != ctx.same_as.end() && it->second == rep.guid) continue;
        std::optional<Signature> sp;
        std::optional<TopoDS_Shape> solid;
        if (const auto it = ctx.sigs.find(p.guid); it != ctx.sigs.end()) {
            sp = it->second;
        } else if (const auto why = ctx.unbuilt.find(p.guid); why != ctx.unbuilt.end()) {
            out << QStringLiteral(
                       "CHECK: the solid of instance %1 could not be built (%2): the quantity counts a "
                       "part whose shape is not known")
                       .arg(p.guid, why->second);
            continue;
        } else {
            try {
                try {
                    solid = witness_solid(p, seams).solid;
                    sp = signature(*solid);
                } catch (const Standard_Failure& f) {
                    throw kernel_error(f);
                }
            } catch (const std::exception& e) {
                out << QStringLiteral(
                           "CHECK: the solid of instance %1 could not be built (%2): the quantity counts "
                           "a part whose shape is not known")
                           .arg(p.guid, cause_of(e));
                continue;
            }
        }
        const std::array<double, 3> box = inertia_box(*sp);
        if (!(std::abs((*sp)[0] - s0[0]) <= INSTANCE_VOLUME_TOL * std::abs(s0[0])) || !same_box(box0, box)) {
            out << QStringLiteral(
                       "CHECK: instance %1 is not the mark's shape: volume %2 mm3 and box %3 mm against "
                       "%4 mm3 and %5 mm (within %6 % and %7 mm)")
                       .arg(p.guid, py::qfmt_f((*sp)[0], 0), box_text(box), py::qfmt_f(s0[0], 0), box_text(box0),
                            py::qfmt_g(100.0 * INSTANCE_VOLUME_TOL), py::qfmt_g(INSTANCE_BOX_MM));
            continue;
        }
        // The one comparison of shapes, the bolt holes of each in it.
        try {
            try {
                if (!rep_measured) {
                    const auto it = ctx.holes.find(rep.guid);
                    rep_measured = measured_instance(
                        rep_raw, it != ctx.holes.end() ? it->second : instance_holes(ctx, rep, rep_raw));
                }
                if (!solid) solid = witness_solid(p, seams).solid;
                const auto it = ctx.holes.find(p.guid);
                const std::unique_ptr<step2nc1::same::Measured> mine =
                    measured_instance(*solid, it != ctx.holes.end() ? it->second : instance_holes(ctx, p, *solid));
                const SameShape r = instance_same(*rep_measured, *mine, &symmetries, seams.reg);
                if (!r.same) {
                    out << QStringLiteral("CHECK: instance %1 has the mark's volume and box but another shape: %2")
                               .arg(p.guid,
                                    step2nc1::same::describe(r.finding, QStringLiteral("the mark's first ") + rep.guid,
                                                             QStringLiteral("instance ") + p.guid));
                    continue;
                }
                if (r.registered) ctx.fits[p.guid] = Fit{rep.guid, r.M, r.finding.largest};
            } catch (const Standard_Failure& f) {
                throw kernel_error(f);
            }
        } catch (const std::exception& e) {
            out << QStringLiteral(
                       "CHECK: instance %1 could not be held against the mark's shape (%2): the quantity counts a "
                       "part not known to be the same")
                       .arg(p.guid, cause_of(e));
        }
    }
    return out;
}

}  // namespace ifc2nc1::group
