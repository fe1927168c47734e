// The holes a model solid carries itself: concave cylinders grouped by axis
// line and radius, concave cones as countersinks.

#include "step2nc1/judge/judge.hpp"

#include <array>
#include <cmath>
#include <map>

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>

#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"

namespace step2nc1::judge {
namespace {

namespace py = base::py;

// A component this small is noise of the kernel's axis: taken as zero, so
// that the two half faces of one hole do not fall into two groups by the
// sign of a 1e-17.
constexpr double AXIS_NOISE = 1e-9;

double key_value(double v, int ndigits) {
    const double r = py::round(v, ndigits);
    return r == 0.0 ? 0.0 : r;  // -0.0 and 0.0 are one key
}

gp_Vec member_axis(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    const GProp_PrincipalProps pp = props.PrincipalProperties();
    double m[3] = {0, 0, 0};
    pp.Moments(m[0], m[1], m[2]);
    const gp_Vec axes[3] = {pp.FirstAxisOfInertia(), pp.SecondAxisOfInertia(), pp.ThirdAxisOfInertia()};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (m[i] < m[k]) k = i;
    return axes[k];
}

// Whether the material lies outside the face (a hole, not a shaft): the
// oriented normal at the middle of the parameter box points to the axis.
// Nullopt when the point or normal cannot be evaluated.
std::optional<bool> concave(const TopoDS_Face& face, const BRepAdaptor_Surface& surf, const gp_Ax1& axis,
                            double umin, double umax, double vmin, double vmax) {
    try {
        const double um = (umin + umax) / 2, vm = (vmin + vmax) / 2;
        const gp_Pnt P = surf.Value(um, vm);
        BRepGProp_Face gf(face);
        gp_Pnt pn;
        gp_Vec n;
        gf.Normal(um, vm, pn, n);
        const gp_Vec c(axis.Location().XYZ());
        const gp_Vec d(axis.Direction().XYZ());
        const gp_Vec p(P.XYZ());
        const gp_Vec foot = c + d * ((p - c) * d);
        const double s = (foot - p) * n;
        if (!std::isfinite(s)) return std::nullopt;
        return s > 0;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

struct Group {
    double R = 0.0;
    double span = 0.0;
};

HoleCensus census_census(const TopoDS_Shape& shape, bool plate_like) {
    const gp_Vec m = member_axis(shape);
    std::vector<Group> groups;
    std::map<std::array<double, 7>, std::size_t> index;
    HoleCensus out;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face face = TopoDS::Face(ex.Current());
        const BRepAdaptor_Surface surf(face);
        const GeomAbs_SurfaceType type = surf.GetType();
        if (type != GeomAbs_Cylinder && type != GeomAbs_Cone) continue;
        const bool cyl = type == GeomAbs_Cylinder;
        double R = 0.0;
        gp_Ax1 axis;
        if (cyl) {
            const gp_Cylinder c = surf.Cylinder();
            R = c.Radius();
            if (R > 150.0) continue;
            axis = c.Axis();
        } else {
            axis = surf.Cone().Axis();
        }
        const gp_Vec d(axis.Direction().XYZ());
        if (!plate_like && std::abs(d * m) > 0.996) continue;
        double umin = 0, umax = 0, vmin = 0, vmax = 0;
        BRepTools::UVBounds(face, umin, umax, vmin, vmax);
        const double span = py::degrees(umax - umin);
        if (concave(face, surf, axis, umin, umax, vmin, vmax) != true) continue;
        if (!cyl) {
            if (span >= 340.0) out.cones += 1;
            continue;
        }
        std::array<double, 3> dc{d.X(), d.Y(), d.Z()};
        for (double& v : dc)
            if (std::abs(v) < AXIS_NOISE) v = 0.0;
        for (double v : dc) {
            if (v == 0.0) continue;
            if (v < 0)
                for (double& w : dc) w = -w;
            break;
        }
        const gp_XYZ loc = axis.Location().XYZ();
        const double t0 = -(loc.X() * dc[0] + loc.Y() * dc[1] + loc.Z() * dc[2]);
        const std::array<double, 7> key{key_value(dc[0], 2),
                                        key_value(dc[1], 2),
                                        key_value(dc[2], 2),
                                        key_value(loc.X() + t0 * dc[0], 1),
                                        key_value(loc.Y() + t0 * dc[1], 1),
                                        key_value(loc.Z() + t0 * dc[2], 1),
                                        key_value(R, 2)};
        auto [it, fresh] = index.try_emplace(key, groups.size());
        if (fresh) groups.push_back(Group{R, 0.0});
        groups[it->second].span += span;
    }
    for (const Group& g : groups) {
        const double nfull = std::floor((g.span + 20.0) / 360.0);
        for (double i = 0; i < nfull; ++i) out.holes_full.push_back(py::round(g.R * 2, 2));
        const double rest = g.span - 360.0 * nfull;
        if (rest >= 30.0 && rest < 340.0) out.part += 1;
    }
    return out;
}

}  // namespace

HoleCensus step_census(const TopoDS_Shape& shape, bool plate_like) {
    return nc1::solid::kernel_guard([&] { return census_census(shape, plate_like); });
}

int step_hole_estimate(const TopoDS_Shape& shape) {
    return nc1::solid::kernel_guard([&] {
        int full = 0, half = 0;
        for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face face = TopoDS::Face(ex.Current());
            const BRepAdaptor_Surface surf(face);
            if (surf.GetType() != GeomAbs_Cylinder || surf.Cylinder().Radius() > 60.0) continue;
            double umin = 0, umax = 0, vmin = 0, vmax = 0;
            BRepTools::UVBounds(face, umin, umax, vmin, vmax);
            const double angle = py::degrees(umax - umin);
            if (angle >= 350.0)
                ++full;
            else if (angle >= 170.0 && angle <= 190.0)
                ++half;
        }
        return full + half / 2;
    });
}

}  // namespace step2nc1::judge
