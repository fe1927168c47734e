// The self-check of a written NC1 against the IFC solid and its verdict.

#include <cmath>
#include <filesystem>
#include <limits>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/group/util.hpp"
#include "step2nc1/geom.hpp"
#include "profiles/core/hustota.hpp"

namespace ifc2nc1::group {

using namespace ifc2nc1::header;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;

namespace py = base::py;

std::optional<double> _limit_tolerance(const QStringList& warnings) {
    std::optional<double> tol;
    for (const QString& w : warnings) {
        for (const QRegularExpression& rx : LIMIT_RX) {
            const QRegularExpressionMatch m = rx.match(w);
            if (!m.hasMatch()) continue;
            const std::optional<double> size = py::parse_float(m.captured(1));
            if (!size) continue;
            tol = std::max(std::abs(*size) + step2nc1::same::IFC_LIMIT_MARGIN_PCT, tol.value_or(0.0));
        }
        if (w.startsWith(QLatin1String("LIMIT:")) && !tol) tol = step2nc1::same::IFC_LIMIT_UNSIZED_PCT;
    }
    return tol;
}

QString _score(std::optional<double> dev, std::optional<double> err, const QStringList& warnings) {
    // A deviation or mismatch that is not a number is as good as missing.
    if (!dev || !err || std::isnan(*dev) || std::isnan(*err)) return QStringLiteral("DEV");
    const double d = std::abs(*dev);
    if (d <= TOL_DEV && *err <= TOL_ERR) return QStringLiteral("PASS");
    if (const auto lt = _limit_tolerance(warnings); lt && d <= *lt && *err <= step2nc1::same::IFC_LIMIT_FIT_MM) return QStringLiteral("LIMIT");
    if (d > TOL_DEV) return QStringLiteral("DEV");
    return QStringLiteral("ERR");
}

NcSolid G_nc_solid(const QString& path, const NcSolidFn& nc_solid, std::optional<double> toe_r) {
    return nc_solid ? nc_solid(path) : build_nc_solid(path, {}, toe_r);
}

std::optional<std::pair<double, double>> _radius_free(const QString& path, const TopoDS_Shape& ifc_solid,
                                                      const GroupSeams& seams, std::optional<double> toe_r) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw base::IOError(QStringLiteral("cannot read %1: %2").arg(path, in.errorString()));
    const QString text = QString::fromLatin1(in.readAll());
    in.close();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() <= HDR.r)
        throw base::IndexError(QStringLiteral("the NC1 header of %1 has only %2 lines").arg(path).arg(lines.size()));
    const std::optional<double> r = py::parse_float(py::strip(lines[HDR.r]));
    if (!r || !std::isfinite(*r))
        throw base::ValueError(
            QStringLiteral("the radius line %1 of the NC1 header is not a number").arg(py::repr(lines[HDR.r])));
    if (*r < 0.05) return std::nullopt;
    lines[HDR.r] = py::qfmt_f(0.0, 2).rightJustified(11);
    // The probe is the section as drawn without its radius: with the header's
    // kg/m kept, the NC1 builder's weight check would take the catalogue's
    // radius back for a header without one.
    if (lines.size() > HDR.kgm) lines[HDR.kgm] = py::qfmt_f(0.0, 3).rightJustified(11);

    QString tmp;
    {
        QTemporaryFile f(QDir::tempPath() + QStringLiteral("/ifc2nc1-rf-XXXXXX.nc1"));
        f.setAutoRemove(false);
        if (!f.open()) throw base::IOError(QStringLiteral("cannot create a temporary NC1 file: ") + f.errorString());
        tmp = f.fileName();
        f.close();
    }
    NcSolid built;
    try {
        QFile out(tmp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(lines.join(QStringLiteral("\r\n")).toLatin1()) < 0 || !out.flush())
            throw base::IOError(QStringLiteral("cannot write %1: %2").arg(tmp, out.errorString()));
        out.close();
        built = G_nc_solid(tmp, seams.nc_solid, toe_r);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(tmp.toStdString(), ec);
        throw;
    }
    std::error_code ec;
    std::filesystem::remove(tmp.toStdString(), ec);

    const double vi = step2nc1::vol(ifc_solid);
    if (vi == 0.0) throw base::ValueError(std::string("the IFC solid has no volume to compare with"));
    const double dev = 100.0 * (step2nc1::vol(built.shape) - vi) / vi;
    return std::make_pair(dev, _fit_error(_rebuilt_same(built.shape, ifc_solid, seams)));
}

SameShape _rebuilt_same(const TopoDS_Shape& nc_solid, const TopoDS_Shape& ifc_solid, const GroupSeams& seams) {
    step2nc1::same::Measured rebuilt(nc_solid), source(ifc_solid);
    SameShapeArgs args;
    args.fit = TOL_ERR;
    args.rel = step2nc1::same::REGISTERED_REL;
    args.as_modelled = false;
    args.refine = false;
    return same_shape(rebuilt, source, args, nullptr, seams.reg);
}

double _fit_error(const SameShape& r) {
    using Kind = step2nc1::same::Finding::Kind;
    const Kind k = r.finding.kind;
    // A hole or length the comparison finds is beyond any fit.
    return k == Kind::None || k == Kind::Boundary || k == Kind::EndCut ? r.finding.largest
                                                                       : std::numeric_limits<double>::infinity();
}

bool _step_rebuild_failed(const step2nc1::driver::Result& res) {
    if (!res.dev_pct) return false;
    return !(std::abs(*res.dev_pct) <= STEP_REBUILD_DEV_PCT) ||
           !(res.mismatch_pct.value_or(0.0) <= STEP_REBUILD_MIS_PCT);
}

namespace {

bool accepted(const QString& check) { return check == QLatin1String("PASS") || check == QLatin1String("LIMIT"); }

}  // namespace

QString _model_conflict(double v_nc1, double v_own, bool filled, const IfcPart& rep) {
    if (!(v_nc1 > 0)) return {};
    if (filled && v_own > 0) {
        const double d = 100.0 * (v_nc1 - v_own) / v_own;
        if (!(std::abs(d) <= FILL_MAX_PCT))
            return QStringLiteral(
                       "CHECK: the written part's volume differs from the model's own solid before its pockets were "
                       "filled by %1 % (a filled blind pocket may change it by %2 % at most): the fill is not a "
                       "pocket's")
                .arg(signed2(d), py::qfmt_g(FILL_MAX_PCT));
    }
    if (rep.volume_q && std::isfinite(*rep.volume_q) && *rep.volume_q > 0) {
        // The quantity in the file's volume unit: m3, dm3, cm3 or mm3 (a
        // thousand apart, so no unit can hide a wrong part).
        double best = std::numeric_limits<double>::infinity();
        for (const double mm3 : {1e9, 1e6, 1e3, 1.0}) {
            const double d = 100.0 * (v_nc1 - *rep.volume_q * mm3) / (*rep.volume_q * mm3);
            if (std::abs(d) < std::abs(best)) best = d;
        }
        if (!(std::abs(best) <= QUANTITY_MAX_PCT))
            return QStringLiteral("CHECK: the written part's volume differs from the model's volume quantity by %1 %")
                .arg(signed2(best));
    }
    if (rep.weight && std::isfinite(*rep.weight) && *rep.weight > 0) {
        const double kg = v_nc1 * profiles::core::HUSTOTA_KG_MM3;
        const double d = 100.0 * (kg - *rep.weight) / *rep.weight;
        if (!(std::abs(d) <= QUANTITY_MAX_PCT))
            return QStringLiteral(
                       "CHECK: the written part weighs %1 kg in steel, the model's weight quantity says %2 kg (%3 %)")
                .arg(fixed(kg, 1), py::qfmt_g(*rep.weight), signed2(d));
    }
    return {};
}

namespace {

bool any_contains(const QStringList& notes, QLatin1String what) {
    for (const QString& n : notes)
        if (n.contains(what)) return true;
    return false;
}

bool any_starts(const QStringList& notes, QLatin1String what) {
    for (const QString& n : notes)
        if (n.startsWith(what)) return true;
    return false;
}

}  // namespace

void self_check(const Ctx& ctx, Row& row, step2nc1::driver::Result& res, const std::vector<IfcPart>& insts,
                const TopoDS_Shape& ifc_solid, const TopoDS_Shape& exact_solid, const TopoDS_Shape& rep_raw,
                const std::optional<TopoDS_Shape>& ref_solid, const GroupSeams& seams, const QStringList& witness) {
    const bool disagrees = any_starts(witness, QLatin1String("CHECK: "));
    std::optional<Mat4> F = Mat4::Identity();
    std::optional<TopoDS_Shape> nc_shape;
    try {
        try {
            // The toes as the source has them: a model with square toes is
            // rebuilt with square toes, as the STEP pipeline rebuilt it.
            nc_shape = G_nc_solid(res.nc1, seams.nc_solid, res.toe_r).shape;
            row.v_nc1 = step2nc1::vol(*nc_shape);
            if (row.v_ifc != 0.0)
                row.dev_pct = 100.0 * (row.v_nc1 - row.v_ifc) / row.v_ifc;
            else
                row.dev_pct.reset();
            // The one comparison of shapes, the rebuilt NC1 laid on the IFC
            // solid: its largest distance is the error the verdict reads.
            const SameShape same = _rebuilt_same(*nc_shape, ifc_solid, seams);
            F = same.M;
            row.reg_err = same.finding.largest;
            row.check = _score(row.dev_pct, _fit_error(same), row.warnings);

            if (!accepted(row.check)) {
                const auto rf = _radius_free(res.nc1, ifc_solid, seams, res.toe_r);
                if (rf && accepted(_score(rf->first, rf->second, row.warnings))) {
                    row.check = QStringLiteral("LIMIT");
                    row.warnings << QStringLiteral(
                                        "NOTE: the rebuilt NC1 matches the IFC solid without the root / corner "
                                        "radius (volume %1 %, faces %2 mm); with the radius it is %3 % (radius "
                                        "convention)")
                                        .arg(signed2(rf->first), fixed(rf->second, 3), signed2(row.dev_pct));
                }
            }
            // No fill and no documented limit carries a part that is not the
            // model's into acceptance.
            bool conflict = false;
            if (accepted(row.check)) {
                const QString why =
                    _model_conflict(row.v_nc1, step2nc1::vol(exact_solid), ref_solid.has_value(), insts.front());
                if (!why.isEmpty()) {
                    row.check = QStringLiteral("DEV");
                    row.warnings << why;
                    conflict = true;
                }
            }
            if (row.check == QLatin1String("LIMIT") && _limit_tolerance(row.warnings) &&
                !any_contains(row.warnings, QLatin1String("radius convention")))
                row.warnings << QStringLiteral(
                                    "NOTE: the IFC solid differs from the rebuilt NC1 by a documented format / "
                                    "builder limit (volume %1 %)")
                                    .arg(signed2(row.dev_pct));
            if (accepted(row.check)) {
                // Only the STEP pipeline's own rebuild is lifted (it ran and
                // its figures are beyond its tolerances; the model states
                // nothing against the part): any other verdict of the
                // recognition stands.
                if (row.status == QLatin1String("SUSPECT") && res.hdr_changed && row.reg_err && *row.reg_err <= step2nc1::same::IFC_CATALOG_FIT_MM &&
                    ctx.check && _step_rebuild_failed(res) && !disagrees) {
                    row.status = QStringLiteral("WARN");
                    row.warnings << QStringLiteral(
                                        "NOTE: step2nc1 flagged its own rebuild (radius measured on the "
                                        "approximate model); with the catalog header the rebuild equals the IFC "
                                        "solid (volume %1 %, faces %2 mm)")
                                        .arg(signed2(row.dev_pct), fixed(row.reg_err, 3));
                    _move_suspect(ctx, row, true);
                    res.nc1 = row.nc1;
                }
            } else {
                if (!conflict)
                    row.warnings << QStringLiteral(
                                        "CHECK: rebuilt NC1 differs from the IFC solid (volume %1 %, faces up to "
                                        "%2 mm apart)%3")
                                        .arg(signed2(row.dev_pct), fixed(row.reg_err, 2),
                                             same.same ? QString()
                                                       : QStringLiteral(": ") +
                                                             step2nc1::same::describe(same.finding,
                                                                                      QStringLiteral("the rebuilt NC1"),
                                                                                      QStringLiteral("the IFC solid")));
                if (row.status == QLatin1String("OK") || row.status == QLatin1String("WARN")) {
                    row.status = QStringLiteral("SUSPECT");
                    _move_suspect(ctx, row);
                    res.nc1 = row.nc1;
                }
            }
        } catch (const Standard_Failure& f) {
            throw kernel_error(f);
        }
    } catch (const std::exception& e) {
        row.check = QStringLiteral("-");
        row.warnings << QStringLiteral("WARN: self-check against the IFC solid failed: %1")
                            .arg(py::cp_slice(cause_of(e), 0, 100));
        F.reset();
        // A part the check could not compare is not accepted.
        if (row.status == QLatin1String("OK") || row.status == QLatin1String("WARN")) {
            row.status = QStringLiteral("SUSPECT");
            if (!row.nc1.isEmpty()) {
                try {
                    _move_suspect(ctx, row);
                } catch (const std::exception&) {
                }
                res.nc1 = row.nc1;
            }
        }
    }

    // What the model states of the part and the part disagrees with makes
    // it not complete, whatever the comparison with its own solid said.
    row.warnings += witness;
    if (disagrees && (row.status == QLatin1String("OK") || row.status == QLatin1String("WARN"))) {
        row.status = QStringLiteral("SUSPECT");
        if (!row.nc1.isEmpty()) {
            _move_suspect(ctx, row);
            res.nc1 = row.nc1;
        }
    } else if (row.status == QLatin1String("OK") && any_starts(witness, QLatin1String("WARN: "))) {
        row.status = QStringLiteral("WARN");
    }

    if (!F) {
        row.frame = QStringLiteral("ifc-local");
        _keep_shape(ctx, row, exact_solid, Mat4::Identity(), insts, std::nullopt, std::nullopt, rep_raw, ref_solid,
                    seams);
        return;
    }
    row.frame = QStringLiteral("nc1");
    const bool faceted = any_contains(row.warnings, QLatin1String("faceted surface model"));
    const bool prism = any_contains(row.warnings, QLatin1String("is a prism of"));
    const bool use_nc = nc_shape && faceted &&
                        (row.status == QLatin1String("OK") || row.status == QLatin1String("WARN")) &&
                        (row.check == QLatin1String("PASS") || prism);
    _keep_shape(ctx, row, exact_solid, F->inverse(), insts, F, use_nc ? nc_shape : std::nullopt, rep_raw,
                ref_solid, seams);
    if (use_nc)
        row.warnings << QStringLiteral(
            "NOTE: STEP / assembly use the solid rebuilt from the NC1 (true cylinders) instead of the faceted IFC "
            "solid");
}

}  // namespace ifc2nc1::group
