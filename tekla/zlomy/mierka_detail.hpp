#pragma once
// The internal helpers of tekla/zlomy/ behind mierka.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/zlomy/mierka.hpp"

namespace tekla::zlomy {

// The part's views without the second and later complete sets (groups of
// aligned views, one of which dimensions the whole length r.dlzka), with a
// note on r.info when any is dropped. Builds the view models of the views.
std::vector<TPohlad> _jedna_sada(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs);

// The drawn lines with every oblique edge that a break interrupts (a stretch
// ending on the gap's left edge, one of the same slope starting on its right
// edge) joined into one line from far end to far end, appended at the end.
std::vector<Ciara> _sikme_cez_zlomy(const std::vector<Ciara>& plne, const std::vector<double>& zlomy_k,
                                    double tol = 0.02);

// The feature runs of view model p in the segments whose shift (posuny, one
// per segment of p.useky) is none. Lines of bolt groups and axis lines are
// no features; `pasy` are drawn y bands of faces seen edge-on.
std::vector<PrvkyBezKoty> _prvky_bez_koty(const Pohlad11& p, const std::vector<std::optional<double>>& posuny,
                                          double tol = 0.05, const std::vector<Usek>& pasy = {});

// The views with a fixed scale (mierka_pevna, on a copy) for those that have
// none of their own: the standard scale of the first aligned view that has
// one, else for an I or U section broken across its height the one standard
// scale that turns the drawn flange lines into tf. One note per view fixed.
std::vector<TPohlad> _mierka_zo_zarovnaneho(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs,
                                            std::optional<double> mierka, const SluzbyMierky& sl);

// The views with every view broken across its height replaced by the view
// unfolded to the height its dimensions, inclined edges or the part's
// nominal sizes settle, with a note and a warning each; a view whose height
// cannot be settled stays as it is.
std::vector<TPohlad> _rozbal_vysku(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs, std::optional<double> mierka,
                                   const SluzbyRozbalenia& sl);

// Whether view tv is nothing but its bounding rectangle (edges possibly
// split by breaks, hidden lengthwise or end edges allowed). With the scale s
// and the section's wall thicknesses, a solid lengthwise line at a wall
// thickness from the top or bottom edge is allowed too.
bool _holy_obdlznik(const TPohlad& tv, std::optional<double> s = std::nullopt,
                    const std::vector<std::optional<double>>& hrubky = {});

// The value of the first horizontal dimension whose feet stand on the view's
// drawn ends (within 0.05), or none. Builds the view model (which may tidy
// the view's break symbols).
std::optional<double> _kota_celeho(TPohlad& v);

// Whether v2 is drawn aligned under or over v1: the same drawn ends and break
// edges within 0.05, v1 more than 5 drawn mm wide. Not symmetric.
bool _zarovnane_pohlady(TPohlad& v1, TPohlad& v2);

// The side record of a channel ("U") or an angle ("L") from its views, or
// none (another section, no front view, an angle with no known heel).
std::optional<drawing::diery::StranaDielu> _strana_pohladu(const QString& code, const std::vector<PohladDielu>& pp,
                                                           double tf, double tw);

}  // namespace tekla::zlomy
