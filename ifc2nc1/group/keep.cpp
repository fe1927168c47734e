// Kept shapes of a mark and the world placements of its instances; the bolt
// holes over the instances of a mark.

#include <cmath>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <BRepTools.hxx>
#include <Standard_Failure.hxx>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"
#include "ifc2nc1/group/util.hpp"

namespace ifc2nc1::group {

using namespace ifc2nc1::header;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;

namespace {

PartSolid solid_of(const IfcPart& p, const GroupSeams& seams) {
    if (seams.part_solid) return seams.part_solid(p);
    if (!p.el) throw GeomError(QStringLiteral("the instance %1 has no IFC element").arg(p.guid));
    return part_solid(*p.el);
}

RegResult registered(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const GroupSeams& seams) {
    return seams.reg ? seams.reg(ours, theirs) : register_(ours, theirs);
}

// numpy.allclose against the identity: |a − b| ≤ 1e-8 + 1e-5·|b|.
bool is_identity(const Mat4& M) {
    const Mat4 I = Mat4::Identity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::abs(M(i, j) - I(i, j)) <= 1e-8 + 1e-5 * std::abs(I(i, j)))) return false;
    return true;
}

base::Json rows_of(const Mat4& M) {
    base::Json out = base::Json::array();
    for (int i = 0; i < 4; ++i) {
        base::Json r = base::Json::array();
        for (int j = 0; j < 4; ++j) r.push_back(i == 3 ? (j == 3 ? 1.0 : 0.0) : M(i, j));
        out.push_back(std::move(r));
    }
    return out;
}

// The shape as BRep text at `path`, whole or not at all. False (and no file)
// when it could not be written.
bool write_brep(const TopoDS_Shape& shape, const QString& path) {
    try {
        std::ostringstream os;
        BRepTools::Write(shape, os);
        if (!os) return false;
        const std::string text = os.str();
        if (text.empty()) return false;
        base::atomic_write(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        return true;
    } catch (const std::exception&) {
    } catch (const Standard_Failure&) {
    }
    QFile::remove(path);
    return false;
}

// How many of `hits` lie on a hole of `own` (parallel axes, the same
// diameter as stated, the axis within 0.5 mm + 5 % of the diameter).
int on_own_holes(const std::vector<BoltHit>& hits, const std::vector<BoltHit>& own) {
    int n = 0;
    for (const BoltHit& h : hits) {
        const Vec3 u = (h.q1 - h.q0).normalized();
        const Vec3 m = (h.q0 + h.q1) / 2;
        for (const BoltHit& o : own) {
            const Vec3 w = (o.q1 - o.q0).normalized();
            if (!(std::abs(u.dot(w)) > 0.9999) || !step2nc1::same::same_figure(h.d, o.d)) continue;
            const Vec3 r = m - o.q0;
            if ((r - r.dot(w) * w).norm() < 0.5 + 0.05 * o.d) {
                ++n;
                break;
            }
        }
    }
    return n;
}

}  // namespace

CollectedHits collect_bolt_hits(const Ctx& ctx, const IfcPart& rep, const std::vector<IfcPart>& insts,
                                const TopoDS_Shape& sol, const TopoDS_Shape& rep_raw, const GroupSeams& seams) {
    CollectedHits out;
    const BoltList& bl = ctx.bolt_list;
    std::vector<std::vector<BoltHit>> lists;
    // The instance check measured the representative's bolt holes already
    // where it ran.
    const auto measured = ctx.holes.find(rep.guid);
    BoltHits own = seams.bolt_hits ? seams.bolt_hits(sol, rep.world, bl, 0.5, ctx.shanks.get())
                   : measured != ctx.holes.end() && measured->second.bolts
                       ? *measured->second.bolts
                       : bolt_hits(sol, rep.world, bl, 0.5, ctx.shanks.get());
    out.untested = own.untested;
    lists.push_back(std::move(own.hits));

    const auto s0 = ctx.sigs.find(rep.guid);
    std::optional<std::vector<Mat4>> symmetries;
    if (s0 != ctx.sigs.end() && ctx.union_instances) {
        const size_t end = std::min(insts.size(), static_cast<size_t>(MAX_INST_BOLTS));
        for (size_t k = 1; k < end; ++k) {
            const IfcPart& p = insts[k];
            const auto si = ctx.sigs.find(p.guid);
            if (si == ctx.sigs.end()) continue;
            try {
                const TopoDS_Shape sp = solid_of(p, seams).solid;
                BoltHits h = bolt_hits(sp, p.world, bl, 0.5, ctx.shanks.get());
                ++out.used;
                if (h.hits.empty()) continue;
                Mat4 T = Mat4::Identity();
                if (!same_signature(s0->second, si->second)) {
                    const RegResult reg = registered(rep_raw, sp, seams);
                    if (!(reg.err <= INSTANCE_REG_MM)) continue;
                    // A bare solid with a symmetry registers equally well in
                    // every symmetric pose, and its holes then land elsewhere:
                    // take the pose that puts most of the copy's hits on the
                    // representative's own holes (the registration's own on a tie).
                    if (!symmetries) symmetries = half_turn_symmetries(rep_raw);
                    int best = -1;
                    for (const Mat4& S : *symmetries) {
                        const Mat4 Ts = (reg.F * S).inverse();
                        const int n = on_own_holes(transform_hits(h.hits, Ts), lists.front());
                        if (n > best) {
                            best = n;
                            T = Ts;
                        }
                    }
                }
                lists.push_back(transform_hits(h.hits, T));
            } catch (const std::exception&) {
            } catch (const Standard_Failure&) {
            }
        }
    }
    for (const std::vector<BoltHit>& l : lists)
        for (const BoltHit& h : l) out.fasteners.push_back(h.fastener);
    out.hits = merge_hits(lists);
    return out;
}

std::vector<base::Json> _instance_worlds(const Ctx& ctx, Row& row, const std::vector<IfcPart>& insts,
                                         const Mat4& Fm, const std::optional<TopoDS_Shape>& rep_raw,
                                         const GroupSeams& seams) {
    std::vector<base::Json> out;
    out.reserve(insts.size());
    const auto s0 = insts.empty() ? ctx.sigs.end() : ctx.sigs.find(insts.front().guid);
    int moved = 0;
    for (size_t k = 0; k < insts.size(); ++k) {
        const IfcPart& p = insts[k];
        Mat4 T = Mat4::Identity();
        const auto sp = ctx.sigs.find(p.guid);
        const auto fit = ctx.fits.find(p.guid);
        if (k > 0 && fit != ctx.fits.end() && fit->second.onto == insts.front().guid) {
            // Laid onto the first instance already by the instance check.
            T = fit->second.F;
            ++moved;
        } else if (k > 0 && s0 != ctx.sigs.end() && sp != ctx.sigs.end() && rep_raw &&
                   !same_signature(s0->second, sp->second)) {
            QString failure;
            try {
                const TopoDS_Shape solid_i = solid_of(p, seams).solid;
                const RegResult reg = registered(*rep_raw, solid_i, seams);
                if (reg.err <= INSTANCE_REG_MM) {
                    T = reg.F;
                    ++moved;
                } else {
                    row.warnings << QStringLiteral(
                                        "WARN: instance %1 has the same mark and volume but another shape (face "
                                        "mismatch %2 mm): placed like the first instance")
                                        .arg(p.guid, fixed(reg.err, 2));
                }
            } catch (const std::exception& e) {
                failure = cause_of(e);
            } catch (const Standard_Failure& f) {
                failure = cause_of(kernel_error(f));
            }
            if (!failure.isEmpty()) {
                T = Mat4::Identity();
                row.warnings << QStringLiteral(
                                    "WARN: instance %1 could not be registered (%2); placed like the first instance")
                                    .arg(p.guid, failure);
            }
        }
        base::Json rec = base::Json::object();
        rec["guid"] = p.guid.toStdString();
        rec["world"] = rows_of(p.world * T * Fm);
        out.push_back(std::move(rec));
    }
    if (moved > 0)
        row.warnings << QStringLiteral(
                            "NOTE: %1 of %2 instances are modelled in another local frame than the first one; their "
                            "placement includes the registered rotation")
                            .arg(moved)
                            .arg(insts.size());
    return out;
}

void _keep_shape(const Ctx& ctx, Row& row, const TopoDS_Shape& ifc_solid, const Mat4& Finv,
                 const std::vector<IfcPart>& insts, const std::optional<Mat4>& F,
                 const std::optional<TopoDS_Shape>& alt, const std::optional<TopoDS_Shape>& rep_raw,
                 const std::optional<TopoDS_Shape>& ref, const GroupSeams& seams) {
    if (ctx.keep_shapes) {
        if (ctx.outdir.isEmpty()) throw base::ValueError(QStringLiteral("no output folder to keep the shapes in"));
        const QString work = QDir(ctx.outdir).filePath(QStringLiteral("_work"));
        if (!base::make_output_folder(work))
            throw base::IOError(QStringLiteral("cannot create the folder %1").arg(work));
        const bool same = is_identity(Finv);
        auto keep = [&](const TopoDS_Shape& s, const QString& suffix, QString& field) {
            const QString file = row.name + suffix;
            const QString path = QDir(work).filePath(file);
            if (write_brep(s, path)) {
                field = path;
            } else {
                field.clear();
                row.warnings << QStringLiteral("WARN: shape file %1 could not be written").arg(file);
            }
        };
        keep(same ? ifc_solid : transformed(ifc_solid, Finv), QStringLiteral(".brep"), row.brep);
        if (ref) keep(same ? *ref : transformed(*ref, Finv), QStringLiteral(".ref.brep"), row.ref_brep);
        if (alt) keep(*alt, QStringLiteral(".nc1.brep"), row.step_brep);
    }
    const Mat4 Fm = F ? *F : Mat4::Identity();
    row.placements = _instance_worlds(ctx, row, insts, Fm, rep_raw, seams);
}

}  // namespace ifc2nc1::group
