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
// Faces and their outer boundaries; provenance of piece edges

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

// ---------------------------------------------------------------------------
// Cylinder parameter curves

// The exact image of the (x, s) edge in the parameters (u, v) = (-s / R, x)
// of a coaxial cylinder: a segment, or a rational B-spline for an arc.
Handle(Geom2d_Curve) _pcurve(const Edge2D& edge, double R);

// ---------------------------------------------------------------------------
// Removal pieces and tools of a round tube

struct TubeTools {
    std::vector<TopoDS_Shape> tools{};
    nc1::interpreter::TubeSpec T_used{};  // the record as the tools were built
};

// "BO <f> x=<x> y=<y> d=<d>" of a hole cutter.
QString tube_hole_label(const nc1::interpreter::HoleMap& h);

// The box beyond an end plane of a tube of outer radius R: one face on the
// plane (a square of side 2 lat about its axis crossing), depth along the
// outward normal; lat and depth default to big.
TopoDS_Shape plane_box(const nc1::interpreter::TubeEndPlane& pl, double R, double big,
                       std::optional<double> lat = std::nullopt, std::optional<double> depth = std::nullopt);

}  // namespace nc1::solid
