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
// c_yz: (y, z) of the tube axis in the aligned frame; R: the outer radius.
std::vector<RadialTuple> _radial_holes(const Census& cen, const P2& c_yz, double R);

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
// Eight candidates per distinct hole offset (and the offset 0), forward
// then reversed, best first (stable: equal scores keep their order). R0
// takes world coordinates into the aligned frame.
std::vector<FrameCand> _frames(const std::vector<RadialTuple>& holes, const M3& R0);
// How far an angle (degrees) lies from the nearest multiple of 90°: [0, 45].
double _face_axis_dev(double a_deg);
// The deviation of the direction th (radians) turned back by psi_deg.
double _aligned(double th, double psi_deg);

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
// The radial holes of the census of a solid in the NC frame (R the outer
// radius; t the wall, 0 or less for a bar) and the number of candidate
// cylinder faces that are none (slot ends, partly cut cylinders, axes off
// the tube axis).
std::pair<std::vector<RadialHole>, int> _radial_in_nc(const Census& cen, double R, double t);
// "h", "o", "v" or "u" for a direction within 0.5° of that face; none
// otherwise.
std::optional<QString> _face_letter(double th);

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
// A plane parallel to the axis at a facet's distance from it.
bool _facet_plane(const FaceRec& rec, const std::optional<Facet>& facet);
struct EndPlanes {
    std::optional<FaceRec> start{};
    std::optional<FaceRec> end{};
    std::vector<FaceRec> others{};
};
// The start and end planes (the plane faces across the axis with the
// smallest and the largest centroid x; both none unless they are two) and
// the other planes that are no facets, then the further end candidates.
// Given the part length L, an end plane must also reach its end of the
// part (x <= 0.5 at the start, x >= L - 0.5 at the end, by the face's exact
// box; by its centroid for a record without a face), or both are none.
EndPlanes _end_planes(const Census& cen, const std::optional<Facet>& facet = std::nullopt,
                      std::optional<double> L = std::nullopt);
// (web, flange) in degrees of an end plane: atan(n_z / n_x), atan(-n_y / n_x).
std::pair<double, double> _angles_of(const FaceRec& rec);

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

// The bar of diameter h and length L in the NC frame, cut by its end planes
// (angles: web start, web end, flange start, flange end) and drilled by its
// radial holes. A failing cut is a BuildError.
TopoDS_Shape _rebuilt_bar(double h, double L, const std::array<double, 4>& angles, const std::vector<RadialHole>& holes);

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

// The check on the part's result row (fields volume_in, volume_rebuilt,
// dev_pct, mismatch_pct, warnings) and header (h, L).
template <class Res, class Hd>
bool _check_bar(Res& res, const TopoDS_Shape& S, const Hd& hd, const std::array<double, 4>& angles, double fx,
                double fm, const std::vector<RadialHole>& holes, const CompareFn& compare,
                const SurfaceDevFn& surface_dev, int facets = 0) {
    const BarCheck bc = bar_check(S, hd.h, hd.L, angles, fx, fm, holes, compare, surface_dev, facets);
    res.volume_in = bc.volume_in;
    res.volume_rebuilt = bc.volume_rebuilt;
    if (bc.dev_pct) res.dev_pct = bc.dev_pct;
    if (bc.mismatch_pct) res.mismatch_pct = bc.mismatch_pct;
    for (const QString& w : bc.warnings) res.warnings.append(w);
    return bc.ok;
}

}  // namespace step2nc1::tube
