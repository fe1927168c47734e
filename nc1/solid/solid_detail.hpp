#pragma once
// The internal helpers of nc1/solid/ behind solid.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/solid/solid.hpp"

namespace nc1::solid {

// u x v written out component by component (hot path of the wall builder).
inline Vec3 _cross3(const Vec3& u, const Vec3& v) {
    return Vec3(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
}
TopTools_ListOfShape _tl(std::span<const TopoDS_Shape> shapes);

// Whether p (on the circle of the arc) lies between its ends, angles only.
bool _on_arc(const XY& p, const Edge2D& edge, double tol = 1e-07);
// The point halfway along the arc in its direction of travel.
XY _arc_mid(const XY& a, const XY& z, const Circle2D& circle);

// The outline with every arc replaced by chords of sagitta <= FLAT_SAG
// (angle <= step, 2..400 chords an arc).
std::vector<XY> _flat_outline(std::span<const Pt> body, double step = 0.35);

inline const SegmentArrays& _poly_arrays(const FlatPolygon& poly) { return poly.arrays(); }

// Per point: farther than tol outside the polygon (even-odd rule and the
// distance to the nearest edge). A polygon without points cannot answer
// for any point (base::ValueError).
std::vector<bool> _outside_many(const FlatPolygon& poly, std::span<const XY> pts, double tol);
bool _outside(const FlatPolygon& poly, const XY& p, double tol);

// Whether two non-neighbouring edges cross properly.
bool _polygon_crosses(std::span<const XY> pts);

// Gives agreeing cut planes (within 0.2 degrees and 0.15 mm, every corner of
// each edge from the other's plane) one plane: the plane of the longest edge
// of its group, each member with its normal on its own side. A group is
// gathered around its representative, never along a chain of neighbours.
// Members keep their corners and lengths.
void _merge_planes(std::span<CutPlane* const> planes);

// What build_solid does with the builder of a part other than "SO": build,
// repair, and the fidelity check when `check` holds (not for round tubes and
// folded plates).
Built _build_checked(SolidBuilder& sb, bool check, const FinishedHook& finished = {});
// The prism of a special section's PR loops, volume-checked against its
// section area, with its holes.
Built _build_section_prism(const nc1::interpreter::SolidSpec& spec);
SoDrilled _drill_section_prism(const TopoDS_Shape& prism_shape, std::span<const nc1::interpreter::SpecHole> holes);

}  // namespace nc1::solid
