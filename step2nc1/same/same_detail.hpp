#pragma once
// The internal helpers of step2nc1/same/ behind same.hpp, shared by the
// room's files and tests; the public header shows the API.

#include "step2nc1/same/same.hpp"

namespace step2nc1::same {

// The shape meshed (absolute linear deflection mm, angular rad, parallel)
// and its faces' triangles, faces without triangles left out.
std::vector<Triangles> _triangles(const TopoDS_Shape& shape, double deflection = 0.02, double angle = 0.1);
// n points over all faces, then per_face on each face.
Points _sample(const TopoDS_Shape& shape, int n, int per_face, std::uint64_t seed = 1, bool fine = false);

}  // namespace step2nc1::same
