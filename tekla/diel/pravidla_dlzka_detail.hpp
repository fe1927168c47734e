#pragma once
// The internal helpers of tekla/diel/ behind pravidla_dlzka.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_dlzka.hpp"

namespace tekla::diel {

// Every view of `obrys_` is a bare rectangle at its own scale (from the sheet
// scale and the section's h and b); stops at the first that is not, so later
// views' scales are never computed.
bool _all_bare_rectangles(const Pohlady& obrys_, std::optional<double> mierka, double h, double b, const QString& code,
                          double tw_t, double tf_t);

// Some view shows the length L along x (within 1.0 mm), or is broken without
// a whole-view dimension and its height is not the length.
bool _drawn_lengthwise(const std::vector<Rozmery>& rz, double L);
// Some view's height is the length (within 1.0 mm).
bool _height_matches_length(const std::vector<Rozmery>& rz, double L);
// Some view's length along x is the length (within 1.0 mm).
bool _x_extent_matches_length(const std::vector<Rozmery>& rz, double L);
// Every dimension of `kz` is measured along y.
bool _length_dimensions_vertical(const std::vector<Kota>& kz);
// The whole-view dimension of the first other view (never tv itself) drawn
// aligned with tv; views without one are not tested for alignment.
std::optional<double> _aligned_whole_dimension(const TPohladPtr& tv, const Pohlady& vs);

bool _touches_outline_box(const std::vector<std::pair<double, double>>& body, const Ramcek& box);
// Some solid line of figure `comp` (indices into `pl_a`, the solid lines
// followed by the arcs' chords; the first `n_pl` are solid lines) is neither
// horizontal nor vertical (both extents above 0.001). Chords never count.
bool _has_oblique_segment(const std::vector<std::size_t>& comp, const std::vector<Usecka>& pl_a, std::size_t n_pl);

// The true length of the broken view p_ at scale s_ from the first twin of
// `pp_z` with a whole-view dimension (not zero): the same scale (< 1e-9),
// ends within 1.0 drawn unit, as many breaks each within 0.05; its value
// corrected by the difference of the drawn ends. None without a twin.
std::optional<double> _twin_view_lengths(const std::vector<PrelomenyPohlad>& pp_z, const Pohlad11& p_, double s_);

// Some hole group of some view draws a cross mark (four arms or a plus);
// resp. circles, leaving out the groups wholly beyond the view's drawn part
// ends (bolts of the next part).
bool _views_have_crosses(const Pohlady& vs);
bool _views_have_circles(const Pohlady& vs);

}  // namespace tekla::diel
