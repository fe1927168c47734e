#pragma once
// The unrolled shell of a round tube: a tube whose ends are no plain planes
// (saddles, fish mouths, notches, slots open at an end) or whose wall has
// cut-outs is written as the development of its outer surface on face v:
// one AK from the two end curves joined along the seam, one IK per
// through-wall cut-out, bevel columns taken from the bore, and the header
// angles of the ends that are planar.
//
// Tube frame (mm): x along the axis, the axis on y = 0, z = zc. A point at
// radius r and angle th about the axis is (x, r cos th, zc - r sin th), so
// th = atan2(-(z - zc), y). The development uses (x, s) with s = R th on the
// OUTER surface (R the outer radius), for the bore too: s = 0 is the rear
// generator (y = +R), P/4 the bottom, P/2 the front (face v, y = -R), 3P/4
// the top; the period is P = 2 pi R and the seam lines are s = 0 and s = P.
// This is the sense in which the NC1 reader's tube geometry develops an
// unrolled tube, so a rebuilt part is never the mirror image of its source.
// A development point is a P2 with y = s.
//
// The module computes only: it writes nothing, keeps no state and changes
// no argument except the IK contour that _ik_axial_bevels edits. A shape
// that cannot be developed is refused with Unsupported (this module's own
// refusal, distinct from the NC1 interpreter's); kernel failures reach the
// caller unchanged. Lengths mm, development angles radians, bevels and
// header angles degrees.

#include <array>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "step2nc1/geom.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/walls/walls.hpp"

namespace step2nc1::unroll {

inline constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Chordal deflection with which kernel edges are sampled into points.
inline constexpr double DEFLECTION = 0.03;

// The tube cannot be developed; the text says why.
class Unsupported : public base::Error {
public:
    explicit Unsupported(const QString& why) : base::Error(why, "Unsupported") {}
};

// ---------------------------------------------------------------------------
// Boundary loops of the tube surface

// Points (x, y, z) in the tube frame, in order; at least two.
using Pts = std::vector<V3>;

// A closed boundary loop: its points (the last within the chaining
// tolerance of the first, not replaced by it), their x, their angles th
// unwrapped along the loop, and the net number of turns about the axis
// (last th - first th) / 2 pi: near ±1 for an end curve, near 0 for a hole
// mouth or cut-out (its sign follows the direction of travel).
struct LoopRec {
    Pts P{};
    std::vector<double> x{};
    std::vector<double> th{};
    double wind = 0.0;
};

// The sampled non-seam edges of the face, each once, in the face's order;
// pieces of sampled length 1e-6 or less are dropped.
std::vector<Pts> boundary_edges(const TopoDS_Face& face, double defl);
// Joins the pieces end to end into closed loops (greedy: the nearest end
// strictly within tol, earlier pieces and first points win ties; a piece
// met by its last point is reversed). A loop is closed when its end lies
// within tol of its start; one that cannot be closed is refused with "an
// open boundary on the tube surface".
std::vector<Pts> chain(const std::vector<Pts>& polys, double tol = 0.0002);
// The loops of the cylinder faces of radius R (within rtol) whose axis is
// parallel to x (wherever the axis lies).
std::vector<LoopRec> shell_loops(const Census& cen, double R, double zc, double rtol = 0.02,
                                 double defl = DEFLECTION);
// The loops of the ring of plane facets at the distance inradius (within
// tol) from the axis whose normals are across it: every edge that belongs to
// exactly one facet of the ring, chained at 0.12 mm.
std::vector<LoopRec> facet_shell_loops(const Census& cen, double inradius, double zc, double defl = DEFLECTION,
                                       double tol = 0.15);

// ---------------------------------------------------------------------------
// End curves, end planes, hole outlines, clean-up

// An end curve: x over s from exactly 0 to exactly 2 pi R, s never
// decreasing (a vertical step has two equal s), the same x at both ends.
struct EndCurve {
    std::vector<double> X{};
    std::vector<double> S{};
};
// The end curve of a loop that goes once around the tube. An angle that
// steps back by more than 2e-5 is refused: "an end curve is not a function
// of the angle (undercut)".
EndCurve end_curve(const LoopRec& loop, double R);

// x = x0 + R (tw sin th + tf cos th) fitted by least squares (smallest
// norm when rank-deficient); res is the largest |x - fit|.
struct PlaneFit {
    double tw = 0.0;
    double tf = 0.0;
    double x0 = 0.0;
    double res = 0.0;
};
PlaneFit fit_plane(const std::vector<double>& X, const std::vector<double>& S, double R);

// ---------------------------------------------------------------------------
// Through-wall offsets and bevel columns

// Per edge of the counter-clockwise polygon: the offset along the outward
// normal from the edge's middle to the nearest inner point within 40 mm in
// x and s (0 when there is none or the edge is shorter than 1e-9); with a
// period P the inner points are taken in the period nearest to the middle.
std::vector<double> signed_offsets(const Poly& poly_xs, const Poly& inner_pts, std::optional<double> P = std::nullopt);

// A straight axial piece of a developed bore loop: its x range and mean s.
struct Seg {
    double x0 = 0.0;
    double x1 = 0.0;
    double s = 0.0;
};
using Segs = std::vector<Seg>;
// Consecutive points of each loop (cyclic) with |ds| < 0.02 and |dx| > 1.
Segs axial_segments(const std::vector<Poly>& loops);

// ---------------------------------------------------------------------------
// The unrolled shell

// ak: counter-clockwise rows [x, s, 0, bevel]; iks: clockwise rows, bevel 0
// unless an axial side is bevelled; angles: (web, flange) degrees of the
// start end (smaller mean x) and the far end, (0, 0) for an end that is not
// planar; planar: the end curve lies within 0.03 mm of its fitted plane;
// notes: always empty.
struct Shell {
    walls::Rows ak{};
    std::vector<walls::Rows> iks{};
    std::array<std::pair<double, double>, 2> angles{};
    std::array<bool, 2> planar{false, false};
    QStringList notes{};
};
// Develops the tube whose census in the tube frame is S_cen (outer radius
// R, wall t, axis at z = zc) with its radial round holes, whose mouths make
// no IK. facet: for a tube of flat facets, the inradii of the outer and the
// bore facet rings (r 0: no faceted bore). Refuses with Unsupported.
Shell unroll(const Census& S_cen, double R, double t, double zc, const std::vector<tube::RadialHole>& radial_holes,
             const std::optional<tube::Facet>& facet = std::nullopt);

}  // namespace step2nc1::unroll
