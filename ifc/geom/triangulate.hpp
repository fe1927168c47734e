#pragma once
// Triangulation of plane polygons with holes (see triangulate.cpp).

#include <vector>

namespace ifc::geom {

struct P2 {
    double x, y;
};

// Triangulates the region inside the loop `outer` and outside the loops
// `holes` (indices into `p`, either orientation; loops must not cross or
// touch one another or themselves). Uses exactly the loops' vertices, each of
// them, and no others, so no vertex lies inside a triangle's edge; no
// triangle has zero area. Appends counter-clockwise index triples to `tris`;
// false (appending nothing) when the loops are degenerate.
bool triangulate_polygon(const std::vector<P2>& p, const std::vector<int>& outer,
                         const std::vector<std::vector<int>>& holes, std::vector<int>& tris);

}  // namespace ifc::geom
