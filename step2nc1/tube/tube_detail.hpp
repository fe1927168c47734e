#pragma once
// The internal helpers of step2nc1/tube/ behind tube.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/tube/tube.hpp"

namespace step2nc1::tube {

// c_yz: (y, z) of the tube axis in the aligned frame; R: the outer radius.
std::vector<RadialTuple> _radial_holes(const Census& cen, const P2& c_yz, double R);

// Eight candidates per distinct hole offset (and the offset 0), forward
// then reversed, best first (stable: equal scores keep their order). R0
// takes world coordinates into the aligned frame.
std::vector<FrameCand> _frames(const std::vector<RadialTuple>& holes, const M3& R0);
// How far an angle (degrees) lies from the nearest multiple of 90°: [0, 45].
double _face_axis_dev(double a_deg);
// The deviation of the direction th (radians) turned back by psi_deg.
double _aligned(double th, double psi_deg);

// The radial holes of the census of a solid in the NC frame (R the outer
// radius; t the wall, 0 or less for a bar) and the number of candidate
// cylinder faces that are none (slot ends, partly cut cylinders, axes off
// the tube axis).
std::pair<std::vector<RadialHole>, int> _radial_in_nc(const Census& cen, double R, double t);
// "h", "o", "v" or "u" for a direction within 0.5° of that face; none
// otherwise.
std::optional<QString> _face_letter(double th);

// A plane parallel to the axis at a facet's distance from it.
bool _facet_plane(const FaceRec& rec, const std::optional<Facet>& facet);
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

// The bar of diameter h and length L in the NC frame, cut by its end planes
// (angles: web start, web end, flange start, flange end) and drilled by its
// radial holes. A failing cut is a BuildError.
TopoDS_Shape _rebuilt_bar(double h, double L, const std::array<double, 4>& angles,
                          const std::vector<RadialHole>& holes);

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
