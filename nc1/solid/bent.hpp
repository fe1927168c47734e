#pragma once
// Bent part solids: plates folded along their KA bend lines and round tubes
// bent along a centre line.
//
// Straight frame and bent part. A bent part is modelled in a straight frame
// in which the developed length s of its centre line runs along +x (tubes,
// plates folded across x) or along +z (plates folded across their width,
// axis "y"). The bent part has its centre line in the x-y plane (for axis
// "y": the z-y plane, z being its first coordinate), starting at the origin
// along the first coordinate. Every bend turns about one fixed direction (z,
// for axis "y" -x), so a tool built in the straight frame moves onto the
// bent part rigidly (_move_to_axis).
//
// A tube's axis is the line y = 0, z = R in both frames. A plate's
// mid-surface is the neutral fibre: face v lies at y = -t/2 in the straight
// frame, and the plate keeps the volume of its flat blank.
//
// Bend zones (plates): a zone whose outline is not constant across it is
// wrapped onto the two concentric cylinders of the bend. The zone plane is
// (d, w): d the developed position along the bend direction, w the
// position along the bend line.
//
// Refusals are BuildError (texts beginning "bent plate: " or "bent tube");
// kernel failures leave as KernelError.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <Geom_CylindricalSurface.hxx>

#include "nc1/bend.hpp"
#include "nc1/solid/solid.hpp"

namespace nc1::solid {

// The two cylinders of one bend zone and the map of the zone plane onto
// them: the point (d, w) has the parameters u = u0 + k (d - z0), v = w.
struct ZoneFrame {
    double z0 = 0.0;
    double rc = 0.0;
    double kappa = 1.0;
    double cx = 0.0;
    double cy = 0.0;
    double u0 = 0.0;
    double k = 0.0;
    Handle(Geom_CylindricalSurface) sa{};  // the face at depth 0
    Handle(Geom_CylindricalSurface) sb{};  // the face at depth t
};
// The frame of the zone arc g ('A' piece of the bend path) for a plate of
// thickness t folded across `axis`.
ZoneFrame zone_frame(const nc1::Segment& g, const QString& axis, double t);
// The 3D point of surf at the zone-plane point (d, w).
gp_Pnt surf_pt(const ZoneFrame& zf, const Handle(Geom_CylindricalSurface)& surf, double d, double w);
// The zone-plane edge as an edge of surf (its parameter curve the exact
// image of the edge, its 3D curve built).
TopoDS_Edge zone_edge(const ZoneFrame& zf, const Edge2D& edge, const Handle(Geom_CylindricalSurface)& surf);
// The closed solid between the two cylinders of one zone piece from its
// matched edges (depth 0, depth t): cylinder faces, planar or ruled walls,
// sewn, healed, turned outward and tested. "bent plate: wrapped zone:
// sewing produced no shell" / "...: invalid solid".
TopoDS_Solid zone_piece_solid(const ZoneFrame& zf, std::span<const std::pair<Edge2D, Edge2D>> pairs);

}  // namespace nc1::solid
