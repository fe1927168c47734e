// One converted part against a customer's NC file: the fact comparison,
// the fingerprints of both rebuilt solids, and the evidence from the model
// solid when something differs.

#include "step2nc1/judge/judge.hpp"

#include <QFileInfo>

#include "base/errors.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/same/same.hpp"

namespace step2nc1::judge {
namespace {

namespace py = base::py;

// The failure being handled as (kind, message).
std::pair<QString, QString> failure_parts() {
    const QString full = current_failure();
    const qsizetype colon = full.indexOf(QStringLiteral(": "));
    if (colon < 0) return {full, QString()};
    return {full.left(colon), full.mid(colon + 2)};
}

// a / b, refused as Python refuses it when b is zero.
double ratio(double a, double b) {
    if (b == 0.0) throw base::Error(std::string("float division by zero"), "ZeroDivisionError");
    return a / b;
}

bool open_section(const QString& t) { return t == u"I" || t == u"U" || t == u"L" || t == u"T"; }

}  // namespace

Comparison compare_one(const driver::Result& res, const TopoDS_Shape& shape, const QString& their_path) {
    Comparison out;
    CmpRes& cmpres = out.cmpres;
    PairRecord& inv = out.inv;
    const bool compared = !res.nc1.isEmpty() && QFileInfo::exists(res.nc1) && res.status != u"REJECT" &&
                          res.status != u"ERROR";
    if (!compared) {
        try {
            cmpres.theirs = facts(nc1::interpreter::parse(their_path));
        } catch (...) {
            cmpres = {};
        }
        return out;
    }

    try {
        cmpres = CmpRes::of(compare_files(res.nc1, their_path));
    } catch (...) {
        const auto [kind, message] = failure_parts();
        cmpres = {};
        cmpres.causes << QStringLiteral("compare failed: ") + kind + QStringLiteral(": ") + py::cp_slice(message, 0, 80);
    }

    try {
        // An NC1 states no toe radius: both files are built with the
        // model's (none where its toes are square).
        const std::optional<double> toe = res.toe_r;
        const Fallible<TopoDS_Shape> os = rebuilt_shape(res.nc1, QStringLiteral("o"), toe);
        const Fallible<TopoDS_Shape> ts = rebuilt_shape(their_path, QStringLiteral("t"), toe);
        const Fallible<Invariants> o = invariants_of(os);
        const Fallible<Invariants> t = invariants_of(ts);
        inv.their_err = t.value ? QString() : t.error;
        const QString type = cmpres.ours ? cmpres.ours->type : QString();
        const bool open = open_section(type);
        const double tol_pair = open || type == u"RO" ? same::SOLID_PAIR_OPEN_REL : same::SOLID_PAIR_REL;
        const double tol_their = open ? same::SOLID_MODEL_OPEN_REL : same::SOLID_MODEL_REL;
        const double tol_neutral = open ? same::SOLID_PAIR_OPEN_REL : same::SOLID_PAIR_REL;
        if (o.value && t.value && !same_solid(*o.value, *t.value, tol_pair))
            inv.solid_diff = QStringLiteral("solid differs from theirs (V ") +
                             py::format(100 * (ratio(t.value->V, o.value->V) - 1), "+.2f") +
                             QStringLiteral("%, area ") +
                             py::format(100 * (ratio(t.value->A, o.value->A) - 1), "+.2f") + QStringLiteral("%)");
        // Their file with our radius (the convention of the roots aside).
        const double r = res.r;
        const Fallible<TopoDS_Shape> t0s =
            ts.value ? rebuilt_shape_radius(their_path, r == 0.0 ? 0.0 : r, QStringLiteral("x0"), toe)
                     : Fallible<TopoDS_Shape>{};
        // The one comparison of shapes: theirs laid on ours in each turn of
        // the part's frame, then as the solids' own geometry lays them (a
        // plate's file may lay its outline along any of its edges), the one
        // that tells them apart least.
        if (os.value && ts.value) {
            try {
                const TopoDS_Shape& theirs = t0s.value ? *t0s.value : *ts.value;
                same::Measured a(*os.value), b(theirs);
                // Both solids are built of stated figures: lengths too held as stated.
                same::Tolerance tol;
                tol.length = same::STATED_MM;
                std::vector<same::Mat4> poses = nc_poses(*os.value, theirs, type);
                for (const same::Mat4& p : same::own_poses(a, b, std::max(1.0, 3.0 * tol.fit))) poses.push_back(p);
                inv.shape = same::compare(a, b, poses, tol).finding;
            } catch (...) {
                // Shapes that could not be compared are not known to agree.
                const auto [kind, message] = failure_parts();
                cmpres.causes << QStringLiteral("shape comparison failed: ") + kind + QStringLiteral(": ") +
                                     py::cp_slice(message, 0, 80);
            }
        }
        const bool shapes_agree = !inv.shape || inv.shape->same();
        if (cmpres.causes.isEmpty() && res.status != u"SUSPECT" && !inv.solid_diff && shapes_agree) return out;

        const Invariants model = invariants(shape);
        inv.ours_ok = res.status == u"OK" || res.status == u"WARN";
        inv.their_ok = t.value ? std::optional<bool>(same_solid(*t.value, model, tol_their)) : std::optional<bool>();
        inv.step_volume = model.V;
        if (t.value) {
            const double dev = py::round(100 * ratio(t.value->V - model.V, model.V), 2);
            inv.their_dev_pct = dev;
            inv.their_dev = QStringLiteral("V ") + py::format(dev, "+.2f") + QStringLiteral("%, area ") +
                            py::format(100 * (ratio(t.value->A, model.A) - 1), "+.2f") + u'%';
            const Fallible<Invariants> t0 = invariants_of(t0s);
            if (t0.value) {
                const double dev0 = py::round(100 * ratio(t0.value->V - model.V, model.V), 3);
                inv.their_dev0_pct = dev0;
                inv.their_dev0 = QStringLiteral("V ") + py::format(dev0, "+.2f") + QStringLiteral("%, area ") +
                                 py::format(100 * (ratio(t0.value->A, model.A) - 1), "+.2f") + u'%';
                if (o.value) inv.same_solid0 = same_solid(*o.value, *t0.value, tol_neutral);
            } else {
                inv.their_dev0_pct = dev;
            }
        }
        inv.ours_dev_pct = res.dev_pct;
        const HoleCensus census = step_census(shape, type == u"B");
        inv.step_holes = int(census.holes_full.size());
        inv.step_part_holes = census.part;
        inv.step_cones = census.cones;
        inv.our_holes = cmpres.ours ? int(cmpres.ours->holes.size()) : 0;
        inv.their_holes = cmpres.theirs ? int(cmpres.theirs->holes.size()) : 0;
    } catch (...) {
        const auto [kind, message] = failure_parts();
        inv.their_err = py::cp_slice(kind + u'(' + py::repr(message) + u')', 0, 100);
    }
    return out;
}

}  // namespace step2nc1::judge
