#pragma once
// The internal helpers of tekla/zlomy/ behind zlomy.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/zlomy/zlomy.hpp"

namespace tekla::zlomy {

// The breaks across the height of view v: (y from, y to) of each gap between
// two neighbouring horizontal axis lines (their y rounded to 3 decimals)
// that no solid line crosses and that some edge continues across;
// ascending, each once.
std::vector<Usek> _zlomy_y(const TPohlad& v);

// The dimensions of v that no break cuts and that are drawn longer than 2
// units, in the order of v.koty. `tmp` is the view's model at scale 1 and
// `zl_y` its breaks across the height.
ParyKot _pary_kot(const TPohlad& v, const Pohlad11& tmp, const std::vector<Usek>& zl_y);

// The scale the pairs settle: the one standard scale every pair fits within
// 0.6 mm (of several, the nearest to the longest pair's ratio), else a
// clear vote of at least three pairs, else the pooled ratio snapped to a
// standard scale within 2 %; without pairs the standard scale at which the
// drawn height shows one of `rozmery` (none when the view is broken across
// its height). None for a pooled ratio that is not above 0.
std::optional<double> _mierka_z_parov(const std::vector<double>& pomery, const std::vector<ParKoty>& pary,
                                      const Pohlad11& tmp, const std::vector<Usek>& zl_y,
                                      std::optional<double> predvolena,
                                      const std::vector<std::optional<double>>& rozmery);

// The scale of view v: its fixed scale (mierka_pevna, when not 0), none
// without a solid line, else what its dimension pairs settle. `predvolena`
// is the drawing's scale, `rozmery` the nominal section sizes (mm).
std::optional<double> _mierka_pohladu(TPohlad& v, std::optional<double> predvolena,
                                      const std::vector<std::optional<double>>& rozmery = {});

// The scale the part length gives a view drawn `dl` mm long at scale s:
// (s·dlzka/dl, the number of dimensions confirming it) when at least two
// dimensions other than the length confirm it within 0.6 mm and they are
// at least twice as many as those that disagree; none otherwise.
std::optional<std::pair<double, int>> _mierka_z_dlzky(TPohlad& v, std::optional<double> s, double dl, double dlzka);

// New views: v shifted by (dx, dy); v scaled f times about the origin;
// v turned 90° clockwise ((x, y) -> (y, -x)); v mirrored about y = x.
// Lines, arcs, hole groups, dimensions, hole marks, ellipse boxes and the
// drawn outline follow the view; every other field is carried over.
TPohladPtr _posun_pohlad(const TPohlad& v, double dx, double dy);
TPohladPtr _skaluj_pohlad(const TPohlad& v, double f);
TPohladPtr _otoc_pohlad(const TPohlad& v);
TPohladPtr _transponuj(const TPohlad& v);

// The line with its ends swapped.
Ciara _otoc(const Ciara& g);

// The true x range (from, to) of each arc over the mapping fx of a drawn x;
// none for an arc where fx gives no value at a sampled angle.
std::vector<std::optional<std::pair<double, double>>> _rozsahy_x_oblukov(
    const std::vector<Obluk>& arcs, const std::function<std::optional<double>(double)>& fx);

// View v unfolded to true length `celkom` (mm) at scale s: v itself (the
// same pointer) when it has no break along x, null when the shifts cannot
// be had (an absent shift, a residual above 1.0 mm, an odd number of break
// lines, a shift list that does not match the segments), else a new view.
// `zlomy_k` replaces the model's break lines; `posuny` (when not empty)
// replaces the solver. `riesic` replaces the solver in tests.
TPohladPtr _rozbal_zlomy(const TPohladPtr& v, double s, double celkom,
                         const std::optional<std::vector<double>>& zlomy_k = std::nullopt,
                         const std::optional<std::vector<std::optional<double>>>& posuny = std::nullopt,
                         const RiesicPosunov& riesic = {});

// The true horizontal size of a broken view from the dimensions of its
// segments alone (least squares, the first segment fixed); none without a
// break, when some segment is not tied to the first or a residual exceeds
// 1.0 mm.
std::optional<double> _celkom_z_kot(TPohlad& v, double s);

// View v unfolded along x against a whole-view dimension, the size of its
// dimension chain or the caller's candidates (these two only when some
// dimension spans a break): (v itself, none) without a break, (the unfolded
// view, the size used), or (null, none).
std::pair<TPohladPtr, std::optional<double>> _rozbal_smer(const TPohladPtr& v, double s,
                                                          const std::vector<std::optional<double>>& kandidati);

}  // namespace tekla::zlomy
