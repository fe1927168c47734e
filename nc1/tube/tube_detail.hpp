#pragma once
// The internal helpers of nc1/tube/ behind tube.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/tube/tube.hpp"

namespace nc1::tube {

// For every s[k], the x of each crossing of the outline with the line
// s = s[k], in the order found.
std::vector<std::vector<double>> _crossings(const Outline& edges, std::span<const double> s);
Intervals _pairs(std::vector<double> xl);
Intervals _union(Intervals iv);
Intervals _subtract(const Intervals& iv, const Intervals& cut);

// Closes the development along the seam, in place: vertices within
// SEAM_ROUND of s = 0 or s = P are put on it, and up to four slanted
// closing edges are rebuilt along a seam line.
SeamSnap _snap_seam(Poly& v, double P);

// The plane band at s: the smaller and larger x of the plane on the outer
// and on the inner surface.
std::pair<double, double> _curves(const EndPlane& pl, double s, double R, double t);
// 1 / sqrt(1 + (dx/ds)^2) of the plane's outer curve at s.
double _normal_scale(const EndPlane& pl, double s, double R);

// Replaces every run of edges on the end plane by a path far beyond that
// end; none when no edge lies on the plane. "AK lies entirely on the end
// plane" when every edge does.
std::optional<Poly> _replace_runs(const Poly& v, const EndPlane& pl, const QString& kind, double R, double t, bool sq,
                                  const std::pair<double, double>& span_x);
// Drops vertices between collinear same-direction straight edges (in place;
// the surviving vertex takes over the bevel where its own is below 0.05).
void _merge_collinear(Poly& v);

EndFit _end_fit(const Poly& v, const QString& kind, double R, double t, double mid);

// The band edge that is the cut at end `kind` (lower point first), or none.
std::optional<std::pair<nc1::interpreter::Pt, nc1::interpreter::Pt>> _cut_edge(
    std::span<const nc1::interpreter::Pt> pts, double mid, const QString& kind);

}  // namespace nc1::tube
