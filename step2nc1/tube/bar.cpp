// The round bar rebuild check: the bar built again from its header
// diameter, length and end angles and its written radial holes, compared
// with the input bar.

#include <cmath>
#include <numbers>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/tube/tube.hpp"
#include "step2nc1/same/same.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/tube/tube_detail.hpp"

namespace step2nc1::tube {

namespace py = base::py;

TopoDS_Shape _rebuilt_bar(double h, double L, const std::array<double, 4>& angles, const std::vector<RadialHole>& holes) {
    return nc1::solid::kernel_guard([&] {
        const double R = h / 2.0;
        const double ext = 6.0 * R + L;
        TopoDS_Shape shape =
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-ext, 0.0, R), gp_Dir(1, 0, 0)), R, L + 2 * ext).Shape();
        const double big = 4.0 * (L + 4 * R);
        for (const auto& pl : {nc1::tube::make_plane(QStringLiteral("start"), angles[0], angles[2], R, L),
                               nc1::tube::make_plane(QStringLiteral("end"), angles[1], angles[3], R, L)})
            shape = nc1::solid::cut(shape, nc1::solid::plane_box(pl, R, big));
        if (!holes.empty()) {
            std::vector<TopoDS_Shape> tools;
            for (const RadialHole& hl : holes) {
                const double c = std::cos(hl.th), s = std::sin(hl.th);
                tools.push_back(BRepPrimAPI_MakeCylinder(
                                    gp_Ax2(gp_Pnt(hl.x, -(R + 2) * c, R + (R + 2) * s), gp_Dir(0.0, c, -s)),
                                    hl.d / 2.0, 2 * R + 4)
                                    .Shape());
            }
            shape = nc1::solid::cut(shape, tools);
        }
        return shape;
    });
}

BarCheck bar_check(const TopoDS_Shape& S, double h, double L, const std::array<double, 4>& angles, double fx,
                   double fm, const std::vector<RadialHole>& holes, const CompareFn& compare,
                   const SurfaceDevFn& surface_dev, int facets) {
    BarCheck out;
    const TopoDS_Shape rebuilt = _rebuilt_bar(h, L, angles, holes);
    const Compared c = compare(S, rebuilt);
    out.volume_in = c.v_in;
    out.volume_rebuilt = c.v_out;
    bool boundary_ok = true;
    if (c.v_in > 0) {
        out.dev_pct = (c.v_out - c.v_in) / c.v_in * 100.0;
        out.mismatch_pct = c.v_common ? (c.v_in + c.v_out - 2 * *c.v_common) / c.v_in * 100.0 : std::abs(*out.dev_pct);
        // The volumes alone would pass a bar with a misplaced hole of the
        // right size: the boundary of the rebuilt bar must lie on the
        // input's, whatever the volumes say.
        std::optional<double> sd;
        if (surface_dev) guarded([&] { sd = surface_dev(S, rebuilt); });
        const double R = h / 2.0;
        const double lim = same::FIT_MM + (facets > 0 ? 1.3 * R * (1 - std::cos(std::numbers::pi / facets)) : 0.0);
        if (!sd || !std::isfinite(*sd)) {
            boundary_ok = false;
            out.warnings.append(QStringLiteral("WARN: the boundary distance of the rebuilt bar could not be computed"));
        } else if (!(*sd <= lim)) {
            boundary_ok = false;
            out.warnings.append(QStringLiteral("WARN: boundary of the rebuilt solid is up to %1 mm from the input")
                                    .arg(py::qfmt_f(*sd, 2)));
        }
    }
    out.ok = out.dev_pct && std::abs(*out.dev_pct) <= 0.3 + 110.0 * fx && *out.mismatch_pct <= 0.6 + 110.0 * fm &&
             boundary_ok;
    if (!out.ok) {
        if (out.dev_pct)
            out.warnings.append(QStringLiteral("WARN: rebuilt bar differs from the input (volume %1%, symmetric difference %2%)")
                                    .arg(py::format(*out.dev_pct, "+.2f"),
                                         py::qfmt_f(*out.mismatch_pct, 2)));
        else
            out.warnings.append(QStringLiteral("WARN: rebuilt bar could not be compared with the input (input volume %1 mm3)")
                                    .arg(py::qfmt_g(c.v_in)));
    }
    return out;
}

}  // namespace step2nc1::tube
