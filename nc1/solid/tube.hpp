#pragma once
// The round tube solid and the outline helpers of the developed plane.
//
// A straight round tube (or solid bar) is built as the blank cylinder, cut
// by its exact end planes (boxes beyond them), minus one wrapped removal
// tool per removal piece of the development, minus the hole cutters, and is
// checked against the independent volume integration of the round tube
// geometry (tube/tube.hpp). SolidBuilder::_build_tube is the entry.
//
// The developed plane lies in the kernel's plane z = 0 with X = x and Y = s
// (for bend zones of folded plates: X = s across the bend line, Y = v along
// it). Outlines there are lists of Edge2D (solid/solid.hpp), closed, each edge
// ending where the next begins.
//
// Removal tools live on coaxial cylinders of the tube frame: the axis runs
// along +x through (0, 0, R); the point (x, s) on radius r lies at (x, r cos
// (s / R), R - r sin(s / R)); the cylinders' parameters are u = -s / R and
// v = x on every radius.
//
// Refusals are BuildError; kernel failures leave as KernelError.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/tube/tube.hpp"

namespace nc1::solid {

// ---------------------------------------------------------------------------
// Outline faces in the developed plane

// The planar face in z = 0 bounded by the closed outline, every point moved
// by ds along Y. Edges shorter than 1e-9 are left out; an arc passes through
// its start, its midpoint along the arc and its end.
TopoDS_Face _face_xs(std::span<const Edge2D> edges, double ds = 0.0);
// An edge of such a face (with its orientation in the wire) as an outline
// edge in its direction of travel; "unexpected curve type in the unrolled
// tube contour" for anything but a line or a circle.
Edge2D _edge_xs(const TopoDS_Edge& e);

// The box beyond an end plane of a tube of outer radius R: one face on the
// plane (a square of side 2 lat about its axis crossing), depth along the
// outward normal; lat and depth default to big.
TopoDS_Shape _plane_box(const nc1::interpreter::TubeEndPlane& pl, double R, double big, std::optional<double> lat = std::nullopt,
                        std::optional<double> depth = std::nullopt);

// ---------------------------------------------------------------------------
// Faces and their outer boundaries; provenance of piece edges

std::vector<TopoDS_Face> _faces_of(const TopoDS_Shape& shape);
// The outer boundary of a planar piece face, counter-clockwise. "removal
// piece of the unrolled tube has <n> boundaries" unless it has one wire.
std::vector<Edge2D> _piece_edges(const TopoDS_Face& face);

// A contour edge, or a copy of it moved by k P along s, with the through-wall
// data and the index of the contour edge.
struct SourceEdge {
    char type = 'L';
    XY start{};
    XY end{};
    std::optional<Circle2D> circle{};
    double o_out = 0.0;
    double o_in = 0.0;
    bool exact = false;
    int index = 0;
};
inline constexpr std::array<int, 3> kSourceShifts{-1, 0, 1};
std::vector<SourceEdge> _sources(const nc1::tube::Poly& poly, double P, std::span<const int> shifts = kSourceShifts);
// Whether the piece edge lies on the source edge (lines: both ends within
// tol of the source line and its extent; arcs: the same circle within tol
// and the midpoint within the source's sweep).
bool _on_source(const Edge2D& edge, const SourceEdge& src, double tol = 1e-05);

// ---------------------------------------------------------------------------
// Cylinder parameter curves

// Surface area of a face or of any shape made of faces.
double _area2d(const TopoDS_Shape& face);
// The exact image of the (x, s) edge in the parameters (u, v) = (-s / R, x)
// of a coaxial cylinder: a segment, or a rational B-spline for an arc.
Handle(Geom2d_Curve) _pcurve(const Edge2D& edge, double R);
// The edge on the cylindrical surface with that parameter curve, its 3D
// curve built.
TopoDS_Edge _cyl_edge(const Edge2D& edge, const Handle(Geom_Surface)& surf, double R);

// ---------------------------------------------------------------------------
// Outline clean-up and pairing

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

// ---------------------------------------------------------------------------
// Removal pieces and tools of a round tube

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

struct TubeTools {
    std::vector<TopoDS_Shape> tools{};
    nc1::interpreter::TubeSpec T_used{};  // the record as the tools were built
};
// The tools of every piece; offsets of contour edges whose pieces cannot be
// built are dropped (up to five attempts), each attempt noted.
TubeTools _tube_tools(const nc1::interpreter::TubeSpec& T, double x0, double x1, QStringList& notes);

// "BO <f> x=<x> y=<y> d=<d>" of a hole cutter.
QString tube_hole_label(const nc1::interpreter::HoleMap& h);

}  // namespace nc1::solid
