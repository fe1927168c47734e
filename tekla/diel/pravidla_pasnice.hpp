#pragma once
// Small local rules of the flange and hole passes: a solid line across a
// flange edge line, and whether another circle lies at the current hole's
// real x. They only answer; the phases write the messages.

#include <array>
#include <optional>
#include <vector>

#include "drawing/rezy_zarezy.hpp"
#include "tekla/pohlad11.hpp"

namespace tekla::diel {

// Some solid line of p stands vertical at drawn x `xk` (both ends within
// 0.001, strict), reaches the flange edge line at drawn y `y_k` (±0.001) and
// is at least `tf_t` − 0.3 mm long at the view's scale.
bool _cez_pas(const Pohlad11& p, double xk, double y_k, double tf_t);

// Another circle's real x `x2` lies at the current hole's real x `xr`:
// within 1.5 mm (`blizko_xr`) or within 0.5 mm (`tesne_xr`); never without
// a real x.
bool blizko_xr(double xr, const std::optional<double>& x2);
bool tesne_xr(double xr, const std::optional<double>& x2);

// A real segment of a flange view pass: xa, ya, xb, yb in mm (x along the
// part, y across the flange).
using RealnySeg = std::array<double, 4>;

// The segments with their vertical pieces joined: a segment is vertical when
// its x ends lie within 0.05 mm and it is longer than 1e-6 mm; pieces whose
// mean x rounds (one decimal, ties to even) to one key join where they meet
// or leave gaps up to 0.05 mm. The result lists the other segments in their
// order, then the joined lines key by key (first appearance), low end first.
std::vector<RealnySeg> _spoj_zvisle(const std::vector<RealnySeg>& sg);

// Level segments of `sg` (y ends within 0.05) at height y_ (±0.1) cover at
// least half the part length `dlzka` in sum: the fillet's contact line.
bool _ciara_dotyku(const std::vector<RealnySeg>& sg, double y_, double dlzka);

// Mean x of each vertical segment of `sg` (x ends within 0.05) that spans
// the flange width b (ends within 0.6 of both edges) away from the part's
// ends (strictly more than 0.6 inside): where the flange is cut through.
std::vector<double> prerusenia_pasnice(const std::vector<RealnySeg>& sg, double b, double dlzka);

// The hidden vertical line at real x `x` is a side of an edge notch seen in
// the solid-line pass (`zar_vid`): some vertical piece of `sg` lies at x
// (±0.1), x is within 0.6 of a side of one notch, and every piece there fits
// that notch's band across the flange of width b (±0.6).
bool _zo_zarezu(const std::vector<RealnySeg>& sg, const std::vector<rezy::Zarez>& zar_vid, double b, double x);

// The segment q lies on a horizontal edge of a notch of `zar`: the bottom of
// an edge notch or an edge of an end notch within 0.6 of its mean y, its x
// extent inside the notch's x range widened by 0.6.
bool _dno(const std::vector<rezy::Zarez>& zar, double b, const RealnySeg& q);

}  // namespace tekla::diel
