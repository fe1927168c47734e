#pragma once
// The internal helpers of nc1/solid/ behind bent.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/solid/bent.hpp"

namespace nc1::solid {

// A copy of the shape built near the developed position s in the straight
// frame, turned by the heading of the path at s about the bend direction
// through the straight axis point at s, then shifted onto the path.
TopoDS_Shape _move_to_axis(const TopoDS_Shape& shape, const nc1::BendPath& path, double s,
                           const QString& axis = QStringLiteral("x"));

// The annular planar face (outer radius ro, bore ri; ri <= 1e-9 a disc) about
// p0 normal to the unit direction d.
TopoDS_Face _annulus(const Vec3& p0, const Vec3& d, double ro, double ri);
// The box filling the half space (p - apex).n >= 0 (n taken horizontal) up
// to big around the apex.
TopoDS_Shape _half_box(const Vec3& apex, const Vec3& n, double big);
// The annulus of outer radius R and wall t swept along the centre line at
// height z = R: prisms on straight pieces (mitred at sharp joints), tori on
// arcs; the first and last straight piece reach ext0 / ext1 beyond the ends
// (a lead-in or lead-out is added where the path begins or ends with an
// arc). Fused and merged. "bent tube: empty centre line".
TopoDS_Shape _bent_base(const nc1::BendPath& path, double R, double t, double ext0, double ext1,
                        double fuzzy = TUBE_FUZZY);

}  // namespace nc1::solid
