#pragma once
// The internal helpers of nc1/solid/ behind tube.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/solid/tube.hpp"

namespace nc1::solid {

// The planar face in z = 0 bounded by the closed outline, every point moved
// by ds along Y. Edges shorter than 1e-9 are left out; an arc passes through
// its start, its midpoint along the arc and its end.
TopoDS_Face _face_xs(std::span<const Edge2D> edges, double ds = 0.0);
// An edge of such a face (with its orientation in the wire) as an outline
// edge in its direction of travel; "unexpected curve type in the unrolled
// tube contour" for anything but a line or a circle.
Edge2D _edge_xs(const TopoDS_Edge& e);

std::vector<TopoDS_Face> _faces_of(const TopoDS_Shape& shape);
// The outer boundary of a planar piece face, counter-clockwise. "removal
// piece of the unrolled tube has <n> boundaries" unless it has one wire.
std::vector<Edge2D> _piece_edges(const TopoDS_Face& face);

std::vector<SourceEdge> _sources(const nc1::tube::Poly& poly, double P, std::span<const int> shifts = kSourceShifts);
// Whether the piece edge lies on the source edge (lines: both ends within
// tol of the source line and its extent; arcs: the same circle within tol
// and the midpoint within the source's sweep).
bool _on_source(const Edge2D& edge, const SourceEdge& src, double tol = 1e-05);

// Surface area of a face or of any shape made of faces.
double _area2d(const TopoDS_Shape& face);
// The edge on the cylindrical surface with that parameter curve, its 3D
// curve built.
TopoDS_Edge _cyl_edge(const Edge2D& edge, const Handle(Geom_Surface) & surf, double R);

// Drops edges of chord <= tol and merges consecutive collinear straight
// edges running the same way (sine <= 0.0001), cyclically.
std::vector<Edge2D> _merge_lines(std::span<const Edge2D> edges, double tol = 0.0001);
// Whether two non-neighbouring edges of the closed polygon cross properly.
bool _self_intersects(std::span<const XY> pts);
// The two outlines of one bend-zone piece (strip coordinates (s, v), the
// strip z0 <= s <= z1) cut into boundary edges and chains and subdivided
// so that they pair edge by edge; none when they cannot be matched.
std::optional<std::pair<std::vector<Edge2D>, std::vector<Edge2D>>> _unify_chains(std::span<const Edge2D> et,
                                                                                 std::span<const Edge2D> eb, double z0,
                                                                                 double z1, double tol = 1e-06);

// The two half bands x0..x1 x (-eps .. P/2 + eps) and (P/2 - eps .. P + eps).
std::vector<TopoDS_Face> _bands(double P, double x0, double x1, double eps = 1.0);
// The outline of a contour on its NC line.
std::vector<Edge2D> _nominal(const nc1::tube::Poly& poly);
// A piece face's outline as a removal piece: each edge with the offsets and
// index of the first source edge it lies on.
nc1::tube::Poly _to_poly(std::span<const Edge2D> edges, std::span<const SourceEdge> sources);
// The complement of the outer contour (mod P) inside the tool band.
std::vector<nc1::tube::Poly> _ak_pieces(const nc1::interpreter::TubeSpec& T, double x0, double x1);
// The pieces of one inner contour (mod P).
std::vector<nc1::tube::Poly> _ik_pieces(const nc1::tube::Poly& ik, const nc1::interpreter::TubeSpec& T);

// The wrapped solid of one removal piece, reaching d beyond both wall
// surfaces, its side faces following the bevel offsets.
TopoDS_Solid _tube_tool(const nc1::tube::Poly& poly, const nc1::interpreter::TubeSpec& T, double d = 1.0);

// The tools of every piece; offsets of contour edges whose pieces cannot be
// built are dropped (up to five attempts), each attempt noted.
TubeTools _tube_tools(const nc1::interpreter::TubeSpec& T, double x0, double x1, QStringList& notes);

}  // namespace nc1::solid
