#pragma once
// The internal helpers of tekla/plech_konce/ behind plech_konce.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_konce/plech_konce.hpp"

namespace tekla::plech_konce {

// One offset per edge of a counter-clockwise outline (edge i from point i to
// point i + 1, the last back to the first): 0 on an edge joining the two
// ends; NaN when either offset is NaN or the two have opposite signs beyond
// 0.001; otherwise the one of smaller magnitude (the start's on a tie).
std::vector<double> _ukos_rezu_ohybu(const std::vector<BodObrysuKonca>& bod);

// Both ends of a plate seen from its only whole leg, as pieces over the
// height with their steps; absent when an end does not cover the view's
// height, has gaps, overlaps or an unclosed step, or a horizontal solid line
// lies at a height that is neither a profile vertex's nor a step's.
// `plF` are the solid lines of the view, Fx0/Fx1 and FY0/FY1 their extent.
std::optional<RovinyKoncov> _roviny_konca_y(const std::vector<Ciara>& plF, const std::vector<BodProfilu>& A,
                                            const std::vector<BodProfilu>& B, double Fx0, double Fx1, double FY0,
                                            double FY1, double tol = 0.03);

// The unfolded outline of a plate's ends: each end straight, cut by planes
// found by an exhaustive bounded search of the view's end lines, or taken
// from `roviny` when given. L's points in vertex order, then R's in reverse
// vertex order. When an outline is returned and `odsadenia` is given, its
// contents are replaced by the offsets of the outline points, point for
// point; otherwise it is left alone. `dev_y_f` places the steps of `roviny`.
std::optional<std::vector<BodRozvinu>> _konce_rovinami(const TPohlad& F, const ProfilKoncov& pr,
                                                       const std::vector<CeleRameno>& cele_x, double Fx0, double Fx1,
                                                       double t_k, double blizko_u,
                                                       std::vector<Odsadenie>* odsadenia = nullptr,
                                                       const RovinyKoncov* roviny = nullptr,
                                                       const DevYFunkcia& dev_y_f = {});

// The piece of a non-horizontal view line: vertical (b = 0, a = x1) when its
// x ends differ by 0.001 or less, else x = a + b·y through both ends; y_od and
// y_do its lower and upper y.
KusKonca _kus_ciary(const Ciara& c);

// Whether the piece `n` of a new line continues the collected piece `u`:
// slopes within 0.01 and both of n's end heights within `tol` of u's line.
bool _pokracuje_kus(const KusKonca& u, const KusKonca& n, double tol);

// Adds the piece `n` to an end's working pieces: the first piece it continues
// (in creation order) widens its height range and keeps its a and b; when it
// continues none, it is appended.
void _pridaj_kus(std::vector<KusKonca>& kusy, const KusKonca& n, double tol);

// An end's pieces sorted by y_od (ties keep creation order).
std::vector<KusKonca> _zoradene_kusy(const std::vector<KusKonca>& kusy);

// Whether sorted pieces cover the height FY0..FY1 within `tol` and leave no
// gap of more than `tol` between them.
bool _pokryva_vysku(const std::vector<KusKonca>& pc, double FY0, double FY1, double tol);

// The junctions between consecutive sorted pieces from the bottom up: a
// step (x of the two pieces apart by more than `tol`, which needs its drawn
// horizontal line in `plF`) or a kink (same x, slopes differing by more than
// 0.001); one straight line records none. Absent when two pieces overlap by
// more than `tol` or a step has no line.
std::optional<std::vector<StupenKonca>> _stupne_konca(const std::vector<KusKonca>& pc, const std::vector<Ciara>& plF,
                                                      double tol);

// Whether some line of `plF` is the drawn step at height y_s between x1 and x2.
bool _ciara_stupna(const std::vector<Ciara>& plF, double y_s, double x1, double x2, double tol);

// Whether the horizontal line g lies (by its first end) within `tol` of a
// profile vertex height `ys` or a junction height `ys_st`.
bool _vodorovna_vysvetlena(const Ciara& g, const std::vector<double>& ys, const std::vector<double>& ys_st, double tol);

// The developed coordinates of the profile vertices for the unfolded
// outline. A vertex whose mid-thickness point lies within `tol` of a leg end
// takes that end's developed coordinate (a later leg end overwrites); the
// vertices between two such anchors lie on a bend arc and are spread by
// their angle about the circle fitted through face A's points there, the
// sweep summed facet by facet (so a hairpin keeps its order). Absent
// when the first or last vertex is no anchor, the fit degenerates (points on
// a line), an arc sweeps no angle, or a vertex is left without a coordinate.
std::optional<std::vector<double>> _dev_vrcholov(const ProfilKoncov& pr, double tol = 0.03);

// Whether a junction of an end needs outline points of its own: every one
// but a kink (x offset within `tol`) at the height of a profile vertex.
bool _stupen_potrebuje_bod(const StupenKonca& s, const std::vector<BodProfilu>& A, const std::vector<BodProfilu>& B,
                           double tol = 0.03);

}  // namespace tekla::plech_konce
