#pragma once
// The internal helpers of tekla/diel/ behind pravidla_pasnice.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_pasnice.hpp"

namespace tekla::diel {

// Some solid line of p stands vertical at drawn x `xk` (both ends within
// 0.001, strict), reaches the flange edge line at drawn y `y_k` (±0.001) and
// is at least `tf_t` − 0.3 mm long at the view's scale.
bool _cez_pas(const Pohlad11& p, double xk, double y_k, double tf_t);

// The segments with their vertical pieces joined: a segment is vertical when
// its x ends lie within 0.05 mm and it is longer than 1e-6 mm; pieces whose
// mean x rounds (one decimal, ties to even) to one key join where they meet
// or leave gaps up to 0.05 mm. The result lists the other segments in their
// order, then the joined lines key by key (first appearance), low end first.
std::vector<RealnySeg> _spoj_zvisle(const std::vector<RealnySeg>& sg);

// Level segments of `sg` (y ends within 0.05) at height y_ (±0.1) cover at
// least half the part length `dlzka` in sum: the fillet's contact line.
bool _ciara_dotyku(const std::vector<RealnySeg>& sg, double y_, double dlzka);

// The hidden vertical line at real x `x` is a side of an edge notch seen in
// the solid-line pass (`zar_vid`): some vertical piece of `sg` lies at x
// (±0.1), x is within 0.6 of a side of one notch, and every piece there fits
// that notch's band across the flange of width b (±0.6).
bool _zo_zarezu(const std::vector<RealnySeg>& sg, const std::vector<drawing::rezy::Zarez>& zar_vid, double b, double x);

// The segment q lies on a horizontal edge of a notch of `zar`: the bottom of
// an edge notch or an edge of an end notch within 0.6 of its mean y, its x
// extent inside the notch's x range widened by 0.6.
bool _dno(const std::vector<drawing::rezy::Zarez>& zar, double b, const RealnySeg& q);

// A cut-out with these extents (least and greatest x and y, mm) is already
// an inner contour of the face: some contour of `ik_f` (none: the face has
// none yet) differs by strictly less than 0.6 in all four.
bool _cutout_already_recorded(const std::vector<drawing::diery::Obrys>* ik_f, double x0, double x1, double y0,
                              double y1);

// The notches of `zar` at the x range of z_ (both ends within 0.6, z_
// itself counted, either edge) at least hl_ deep.
std::size_t _deep_notch_pair_count(const std::vector<drawing::rezy::Zarez>& zar, const drawing::rezy::Zarez& z_,
                                   double hl_);

// A far-flange notch touching a part end ends inside where the near flange
// is cut across: its inner end within 0.6 of some x of `vid_x`.
bool _notch_ends_at_visible_cut(const std::vector<double>& vid_x, const drawing::rezy::Zarez& z_);

// x lies within 0.6 of an end of some end notch of `cela`.
bool _edge_at_end_notch(const std::vector<drawing::rezy::Zarez>& cela, double x);

// The height y_ lies in a tip band of a tapered flange (±0.6).
bool _in_flange_tip_band(const std::vector<std::pair<double, double>>& spicky, double y_);
// The segment q lies inside a stepped end's x range (bounds included).
bool _within_stepped_end(const std::vector<std::pair<double, double>>& kon_x, const RealnySeg& q);

// Names of the view's blocks that begin with "Part" (case-sensitive).
int _part_block_count(const QStringList& bloky);

// Real length (mm, view scale s) of the hidden, non-axis horizontal lines
// (y ends strictly within 1e-6) of `segs` whose real height fy_(y) lies
// within 0.1 of y_.
double _hidden_line_length_at(const std::vector<Ciara>& segs, double y_, const std::function<double(double)>& fy_,
                              double s);
// A hidden line end at real height yr_ lies on a root line (within 0.1).
bool _on_web_root_line(double yr_, const std::vector<double>& y_dot);
// Distance (mm) of the point (xr_, yr_) from the nearest piece of the end
// outline bd (straight or arc); a huge value for an outline of one point.
double _distance_to_end_outline(double xr_, double yr_, const drawing::diery::Obrys& bd);

}  // namespace tekla::diel
