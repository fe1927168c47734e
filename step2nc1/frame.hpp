#pragma once
// The DSTV part frame: a recognised profile or plate placed by the proper
// rotation closest to the world frame among those its section family
// admits, with x along the member from 0, y centred across the width and z
// up from 0. Only proper rotations: a mirror would turn a chiral part into
// its mirror image.

#include <array>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "step2nc1/profile/profile.hpp"

namespace step2nc1 {

// The placed part. A world point p lands at R·R0·p + t.
struct Canon {
    TopoDS_Shape shape{};
    M3 R = M3::Identity();  // rows: the chosen X, Y, Z in the frame of shape0
    V3 t = V3::Zero();
    V3 ext = V3::Zero();    // length, width, height
    V3 lo = V3::Zero();
    V3 hi = V3::Zero();
    int n_alt = 1;            // admissible orientations weighed
    double world_score = 0.0; // trace of the whole rotation from world to DSTV frame
};

using AxisTriple = std::array<V3, 3>;

// Every proper axis triple the family admits, the record's own assignment
// first, then its alternatives; per assignment the sign triples from
// (+, +, +) to (-, -, -), sz changing fastest.
std::vector<AxisTriple> candidates(const profile::Found& f);
// Places f.shape0; R0 took the world solid into shape0. A round section
// missing ya / za gets (0, 1, 0) / (0, 0, 1). Reject "no proper orientation
// fits the profile constraints" when no candidate is admissible.
Canon canonicalize(profile::Found& f, const M3& R0);

}  // namespace step2nc1
