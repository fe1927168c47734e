#pragma once
// The round tube route's geometry (sections RO and RU): the radial holes
// of the aligned solid and the choice of the NC frame about the axis and of
// the start end, the radial holes of the placed solid and the faces they
// sit on, the planar end faces and their header angles.
//
// NC frame of a round tube or bar: x along the axis from 0 (start) to L,
// the axis on y = 0, z = R (R the outer radius). A direction about the axis
// is the angle th of the outward direction (0, cos th, -sin th); faces lie
// at th = 0° (h, +y), -90° (o, top), 180° (v, -y) and 90° (u, bottom).
// Millimetres, angles in radians unless named _deg. Everything here is a
// pure function of census records.

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "step2nc1/geom.hpp"

namespace step2nc1::tube {

// ---------------------------------------------------------------------------
// The NC frame

// A cylinder face of the aligned solid (axis along x) that is a radial
// drilling: where it sits along the axis, its direction in the aligned
// (y, z) plane (along (0, cos theta, sin theta), towards its face; between
// -pi and 2 pi), its diameter and the face's area. One per face.
struct RadialTuple {
    double x = 0.0;
    double theta = 0.0;
    double d = 0.0;
    double area = 0.0;
};

// A candidate NC frame: the unit axes X, Y, Z (rows of the aligned-to-NC
// rotation; X = ±(1, 0, 0), right-handed) in the aligned frame, scored by
// how many holes sit on a face axis and by the trace of the rotation
// between the world axes and these (3 for the world axes themselves).
struct FrameCand {
    int n_al = 0;
    double tr = 0.0;
    V3 X = V3::Zero();
    V3 Y = V3::Zero();
    V3 Z = V3::Zero();
};

// ---------------------------------------------------------------------------
// Radial holes of the placed solid

// A radial hole: a full ring through one wall (tube) or through the whole
// section (bar); th as in the NC frame above.
struct RadialHole {
    double x = 0.0;
    double th = 0.0;
    double d = 0.0;
    double r = 0.0;
};

// ---------------------------------------------------------------------------
// End planes

// A tube or bar modelled as a prism of flat facets: the distance of the
// outer and of the bore facets from the axis (r 0: a round bore) and the z
// of the axis.
struct Facet {
    double R = 0.0;
    double r = 0.0;
    double c = 0.0;
};
struct EndPlanes {
    std::optional<FaceRec> start{};
    std::optional<FaceRec> end{};
    std::vector<FaceRec> others{};
};

// ---------------------------------------------------------------------------
// The round bar rebuild check

// The volumes of an input and a rebuilt solid and of their common part
// (none when no plausible common volume was found).
struct Compared {
    double v_in = 0.0;
    double v_out = 0.0;
    std::optional<double> v_common{};
};
using CompareFn = std::function<Compared(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out)>;
// The largest distance (mm) of the rebuilt solid's boundary from the input's.
using SurfaceDevFn = std::function<double(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out)>;

// What the check finds; the caller copies it into the part's result row.
struct BarCheck {
    bool ok = false;
    double volume_in = 0.0;
    double volume_rebuilt = 0.0;
    std::optional<double> dev_pct{};
    std::optional<double> mismatch_pct{};
    QStringList warnings{};
};
// The rebuilt bar against the input S: |dev| <= 0.3 + 110 fx and mismatch
// <= 0.6 + 110 fm (per cent; fx, fm the allowances of a faceted bar).
// Without a common volume the boundary distance must stay within 0.15 mm
// (plus 1.3 R (1 - cos(pi / facets)) for a bar of flat facets); an input
// without positive volume fails with its own warning.
BarCheck bar_check(const TopoDS_Shape& S, double h, double L, const std::array<double, 4>& angles, double fx,
                   double fm, const std::vector<RadialHole>& holes, const CompareFn& compare,
                   const SurfaceDevFn& surface_dev, int facets = 0);

}  // namespace step2nc1::tube
