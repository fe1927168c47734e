#pragma once
// The internal helpers of step2nc1/ behind check.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <vector>

#include "step2nc1/check.hpp"

class gp_Pln;

namespace step2nc1 {

// One child attempt: both shapes written to a fresh "s2n_bop_" folder of the
// temporary directory (removed in every case), the child started and its
// first "VOL " line read. None on any failure of the child.
std::optional<double> _common_isolated(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, double fz,
                                       const BopChild& child = {});

// Two groups of openings of a plate, faces in one plane, compared as prisms
// of height h over them: the common volume and the pieces of both
// differences (check_parts.cpp, check_flat.cpp).
struct FlatComparison {
    double common = 0.0;  // mm3
    Sliver sliver{};
};
// By the kernel's boolean of the faces; none where it fails.
std::optional<FlatComparison> flat_by_kernel(const std::vector<TopoDS_Shape>& a, const std::vector<TopoDS_Shape>& b,
                                             double h);
// From the outlines' own crossings, where each face has one outline of
// lines and arcs about the plane's normal; none where the outlines touch,
// run along each other or pass closer than 0.01 µm without meeting (the
// kernel's boolean then).
std::optional<FlatComparison> flat_by_outlines(const std::vector<TopoDS_Shape>& a, const std::vector<TopoDS_Shape>& b,
                                               const gp_Pln& plane, double h);
// A piece of a difference, a prism of height h over a face of area A whose
// edges are L long: its volume to the total, its thickness 2V/S (S: both
// caps and the walls) to the thickest where it is the thickest.
void add_prism_piece(Sliver& worst, double area, double edges, double h);

}  // namespace step2nc1
