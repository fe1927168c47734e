#pragma once
// The internal helpers of tekla/profil_pohlady/ behind profil_pohlady.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/profil_pohlady/profil_pohlady.hpp"

namespace tekla::profil_pohlady {

// The segment shifts of a view model from its horizontal dimensions (the
// drawing converter's shift solver), or none when they cannot be solved.
std::optional<Posuny> _posuny_pohladu(const Pohlad11& p, double dlzka);

// The edge ("hore", "dole") of the flange view `p` on which the channel's
// back lies, read from the first view of `vs` wholly above or below it that
// is a front view (height h ± 1.0) with flange-face lines; none when no view
// decides. `mierky_vs` holds each view's scale (none or 0: no scale).
std::optional<QString> _chrbat_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                        const std::vector<std::optional<double>>& mierky_vs, double h, double tf);
// The same for an angle's heel, read from a view of the other leg, the views
// set in first angle; `tretie`: in third angle (as the sheet states), where
// each view stands on the other side of the one it is read from.
std::optional<QString> _pata_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                      const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                      double tf, bool tretie = false);
// The projection in which an angle's view `p` of one leg stands where it
// stands beside the view of the other leg that _pata_z_polohy reads, where
// `p` draws no line of the other leg and the sheet no hidden line: `p`
// then looks onto the leg's outer face, which faces the edge at which the
// other view shows the leg (up: `p` is seen from above). Seen from above
// and set below that view, or from below and set above it: first angle
// ('E'); else third ('A'). None where no view tells the heel.
std::optional<char> _premietanie_bez_paty(const Pohlad11& p, const Pohlady& vs,
                                          const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                          double tf);

// The slots of a circular tube ("RO") from the views that show them as
// rectangles, and copies of the views without the slot edges and the marks
// slots leave on the outline (end faces redrawn). The given views are never
// changed.
StrbinyRury _strbiny_rury(const Vysledok& r, const Pohlady& vs, const std::vector<std::optional<double>>& mierky_vs);

HranyStien _hrany_stien_m(const PohladyDielu& pp, double tw, const RealneX& realne_x);
// The diameter (0.5 mm steps) of the edge pair about xr closest to the
// estimate, from 2 up to d_max (the wall's flat width), or none.
std::optional<double> _priemer_z_hran(const std::vector<double>& hrany, double xr, double d_odhad, double d_max);
// Whether the edges hold a pair centred on xr with width d, both within tol.
bool _hrany_diery(const std::vector<double>& hrany, double xr, double d, double tol = 1.0);

// Re-examines the web views ("v") of an I section whose height equals its
// width by the summed lengths of the lines at the flange faces (tf, H − tf)
// and at the web faces ((H ∓ tw)/2): views that show the web faces more,
// and bare views (a front view always draws the flange faces), become
// flange views ("p", no reference edge), each with one note.
void _stojina_pasnica_heb(Vysledok& r, PohladyDielu& pp, double tf, double tw);

// A stepped end whose points lie within tol_mm of its corner-to-corner line:
// "rovny" or "sikmy"; otherwise the record as it came.
std::optional<TvarKonca> _lomeny_ako_sikmy(const std::optional<TvarKonca>& kon, const Pohlad11& p, double tol_mm = 0.1);
// An angle leg view's stepped end whose step is only the other leg seen
// edge-on in the heel band, running on beyond the leg's own end (a mitre
// through the other leg with the heel shorter): the end of the leg alone,
// as _lomeny_ako_sikmy reads it; otherwise the record as it came. i: 0 left
// end, else right end; `pata_dole` the heel at the view's bottom; t the leg
// thickness, mm.
std::optional<TvarKonca> _lomeny_bez_priemetu(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i,
                                              bool pata_dole, double t);
// A three-point end of a tube or bar pointing away from the material with
// its tip on the axis: "spic"; otherwise the record as it came. i: 0 left
// end, else right end.
std::optional<TvarKonca> _spic_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i, double tol_mm = 0.1);
// A tube's or bar's end read as square whose silhouette lines end apart by
// `od_mm` or more, one line of the end joining them: a mitre finer than the
// drawing's tolerance of a point, its slope that line's ("sikmy"); otherwise
// the record as it came.
std::optional<TvarKonca> _jemny_pokos_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, double od_mm = 0.1);
// A hollow section's stepped end in its front view: a horizontal line in the
// end zone off every height of the outline means the front and back walls
// differ; reported in r.kontrola, one text per end.
void _hranol_cez_hlbku(Vysledok& r, const TPohlad& tv, const Pohlad11& p,
                       const std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>>& konce, double tw);

}  // namespace tekla::profil_pohlady
