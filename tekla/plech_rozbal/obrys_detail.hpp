#pragma once
// The internal helpers of tekla/plech_rozbal/ behind obrys.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/obrys.hpp"

namespace tekla::plech_rozbal {

// The key of a height in the set of bend boundaries: rounded to three
// decimals, the same helper for building and probing.
double _kluc_hranice(double y);

// The bend boundaries: the keys of the heights of every whole-leg end whose
// developed coordinate lies strictly inside the unfolded width W (mm), so
// not a free plate edge. First-met order, no repeats.
std::vector<double> _hranice_ohybu(const std::vector<tekla::plech_konce::CeleRameno>& cele, double W);

// The lines the unfolded view is built from when the ends are not cut by
// planes: with overlapping legs (and straight ends) the four sides of the
// solid lines' extent, bottom, right, top, left, "Continuous"; otherwise
// every line of the face view.
std::vector<Ciara> _zdroj_ciar(const TPohlad& F, bool prekryv, double Fx0, double Fx1, double FY0, double FY1);

// The straight lines of the unfolded view: horizontal lines at a bend
// boundary, and horizontal lines of an edge-on leg's surfaces (not on a
// whole leg and not at the view's lower or upper edge), are dropped; every
// other line has its heights mapped by `y_syn`. None when a solid inclined
// line has an end outside the whole legs: such an edge cannot be unfolded by
// moving heights.
std::optional<std::vector<Ciara>> _ciary_rozvinu(const std::vector<Ciara>& zdroj, const std::vector<double>& hranice,
                                                 const DevYFn& dev_y, const YSynFn& y_syn, double FY0, double FY1);

// The largest developed coordinate of an end outline (drawn units).
double _najvacsia_rozvinuta(const std::vector<tekla::plech_konce::BodRozvinu>& sikmy);

// The end outline in the unfolded view: each point (d, x) with its offset
// becomes (x, y) where the developed coordinate is scaled so that dmax falls
// on the whole width W_ (mm) and y runs from FY0, upward when `rastie`,
// downward from the far edge otherwise. `ods` runs point for point with
// `sikmy`.
std::vector<tekla::plech_konce::BodObrysuKonca> _bod_obrysu(const std::vector<tekla::plech_konce::BodRozvinu>& sikmy,
                                                            const std::vector<tekla::plech_konce::Odsadenie>& ods,
                                                            double dmax, double FY0, double W_, double sS, bool rastie);

// The edges of an outline as solid lines, point to point and the last back
// to the first, in the order given; an edge no longer than 1e-9 is left out.
std::vector<Ciara> _hrany_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod);

// Twice the signed area of a closed outline (positive counter-clockwise).
double _plocha_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod);

// The worst twist of the cut face along one end edge: over the edges whose
// two points belong to the same end and carry offsets, the greatest
// (change of the unsigned bevel angle, start offset, end offset), compared
// element by element; zeros when there is none.
std::array<double, 3> _skrut_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                                    const UholOdsFn& uhol_ods);

// Two edge offsets merged into one when their shared point is dropped: NaN
// when either is NaN or they lie on opposite sides beyond 0.001, else the
// larger in magnitude (the first on a tie).
double _zluc_odsadenia(double o1, double o2);

// Drops points that lie within 0.1 mm of the line through their neighbours,
// one per pass, while more than three points are left; `uk` (one offset per
// edge) is kept aligned with the edges.
void _zluc_kolinearne(std::vector<tekla::plech_konce::BodObrysuKonca>& bod, std::vector<double>& uk, double sS);

// One signed bevel angle (degrees) per edge: NaN for a NaN offset, 0 for an
// edge shorter than 1e-9, else the angle of the offset taken square to the
// edge against the drawn thickness t/sS, with the offset's sign; an angle
// below 0.05 degrees in magnitude is 0.
std::vector<double> _uhly_hran(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                               const std::vector<double>& uk, double t, double sS);

// Some bevel angle is NaN: the end cannot carry one bevel per edge.
bool _neurcity_ukos(const std::vector<double>& uhly);

// The unsigned angles of the twist's two offsets, ascending.
std::array<double, 2> _uhly_skrutu(const std::array<double, 3>& skrut, const UholOdsFn& uhol_ods);

UkosyKonca _ukosy_konca(std::vector<tekla::plech_konce::BodObrysuKonca> bod, double t, double sS,
                        const UholOdsFn& uhol_ods);

SpravyUkosu _spravy_ukosu(const std::vector<double>& uhly, const std::array<double, 3>& skrut,
                          const UholOdsFn& uhol_ods);

// (x, y, 0, bevel of the edge leaving the point) for every outline point.
std::vector<std::vector<double>> _obrys_kresba(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                                               const std::vector<double>& uhly);

// The arcs of the unfolded view: none for plane-cut ends, otherwise the face
// view's arcs with their centre height mapped. Only the centre moves, so an
// arc whose circle reaches out of the whole legs (into a band that is
// stretched) would keep a shape the unfolded plate does not have: none then.
std::optional<std::vector<Obluk>> _obluky_rozvinu(const std::vector<Obluk>& arcs, bool sikmy_rez, const DevYFn& dev_y,
                                                  const YSynFn& y_syn);

// The heights of a group: circle centres, both ends of every line, arc centres.
std::vector<double> _ys_skupiny(const Bolt& bb);

// Every height lies on a whole leg (true for no heights).
bool _skupina_v_celom_ramene(const std::vector<double>& ys, const DevYFn& dev_y);
// Some height lies outside every whole leg (false for no heights).
bool _mimo_celych_ramien(const std::vector<double>& ys, const DevYFn& dev_y);

// A cross whose centre lies closer than 0.05 to a circle centre of its group
// marks that circle, not a hole of its own.
bool _kriz_na_kruhu(const tekla::symboly_dier::KruhZnacky& k, const std::vector<Kruh>& kruhy);

// Some hole axis of the section lies within 0.05 of height cy.
bool _na_osi(double cy, const std::vector<tekla::plech_varianty::DieraVPase>& d_s);
// Every cross lies on a hole axis of the section.
bool _krize_na_osiach(const std::vector<tekla::symboly_dier::KruhZnacky>& krize,
                      const std::vector<tekla::plech_varianty::DieraVPase>& d_s);
// The half size of the first axis within 0.05 of cy, in the section's order;
// none when there is none.
std::optional<double> _polomer_z_rezu(const std::vector<tekla::plech_varianty::DieraVPase>& d_s, double cy);

// A group with every height mapped by `y`; radii and the arc count kept, no id.
Bolt _mapuj_skupinu(const Bolt& bb, const std::function<double(double)>& y);

SkupinyRozvinu _skupiny_rozvinu(const TPohlad& F, const std::vector<tekla::plech_konce::CeleRameno>& cele_x,
                                bool prekryv, const DevYFn& dev_y, const YSynFn& y_syn, const YRFn& y_r,
                                const RamenoFn& rameno);

}  // namespace tekla::plech_rozbal
