#pragma once
// The internal helpers of tekla/diel/ behind pravidla_pohladov.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_cudzie.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"

namespace tekla::diel {

// _circles_beyond_ends, _crosses_beyond_ends: tekla/diel/pravidla_cudzie.hpp
// A foot x (xa, then xb) of a horizontal dimension lies within 0.05 of a
// removed hole's x and beyond an end (by more than 0.05).
bool _foot_at_removed_x(double xa, double xb, const std::vector<double>& xs_m, double X0_, double X1_);
// A foot y (ya, then yb) of a vertical dimension lies within 0.05 of a
// removed hole's y and within 0.05 of no remaining hole's y.
bool _foot_at_removed_y(double ya, double yb, const std::vector<double>& ys_m, const std::vector<double>& ys_ost);
// A size (a view's height, resp. length at a trial scale) is the section's
// h or b within 1.0 mm; a zero size of the section is never tried.
bool _height_fits_section(double vyska, double h, double b);
bool _length_fits_section(double dl2, double h, double b);
// The distinct set scales (above 0) of `mierky_vs` in the order they first
// occur, without the view `okrem` and without the value `ina_nez` when
// given (the scales of the other views a view's own scale is tried against).
std::vector<double> _other_view_scales(const std::vector<std::optional<double>>& mierky_vs,
                                       std::optional<std::size_t> okrem = std::nullopt,
                                       std::optional<double> ina_nez = std::nullopt);

// The sum of the drawn lengths of the oblique solid lines (both extents
// above 0.001).
double _oblique_solid_length(const std::vector<Ciara>& pl_);
// An axonometric drawing: solid lines exist and their oblique length is
// more than half their length, or two directions (5° bins of the angle
// modulo 180°, ties to even) each hold at least 5 % of it.
bool _axonometricky(const std::vector<Ciara>& pl_);
// Some hole group draws circles, lines or arcs.
bool _draws_hole_geometry(const std::vector<Bolt>& bolty);
// Every solid line is horizontal or vertical (an extent below 0.001).
bool _all_axis_parallel(const std::vector<Ciara>& pl_);
// Every line is solid or an axis line.
bool _only_solid_or_axis_lines(const std::vector<Ciara>& segs);
// A view without a scale that is only a rectangle: no hole geometry, arcs
// or ellipses, solid lines all along the axes, no line but solid and axis.
bool _holy_bez_mierky(const TPohlad& tv);

// Some hole group's arcs form neither an oval nor circles: arcs but no oval,
// and no circles outside a flange view ("p"), or two arcs or more; or, in a
// group without circles, a slot end is left without its partner.
bool _has_unexplained_arcs(const std::vector<Bolt>& bolty, const QString& plocha);
// Some hole group has circles or arcs.
bool _has_hole_or_arc(const std::vector<Bolt>& bolty);
// Views with an outline.
int _count_outline_views(const Pohlady& vs);
// Every view with an outline is a bare rectangle at its own scale; true when
// no view has one.
bool _all_outline_views_bare(const Pohlady& vs, const std::vector<std::optional<double>>& mierky_vs,
                             const std::vector<std::optional<double>>& hrubky);
// No shift of `posuny` is unknown.
bool _all_shifts_known(const std::vector<std::optional<double>>& posuny);

// A mark at real x lies within 1.0 mm of the end of a flange view's line.
bool _near_flange_view_corner(double x, const std::vector<double>& rohy_p);
// A plus mark stands at a cross already found (both coordinates within 0.001).
bool _plus_at_known_cross(const tekla::symboly_dier::KruhZnacky& k_,
                          const std::vector<tekla::symboly_dier::KruhZnacky>& kr_);
// A circle of the group holds the cross centre (within 5 % of its radius
// plus 0.001).
bool _circle_at_cross(double cx, double cy, const std::vector<Kruh>& kruhy);
// Both feet x of a horizontal dimension lie within the view's drawn extent
// widened by 0.6.
bool _feet_within_view(double xa, double xb, double X0, double X1);
// The model of the first front view ("v" or "f") of `pp`, or null.
const Pohlad11* _first_front_view(const std::vector<tekla::zlomy::PohladDielu>& pp);

// Two consecutive points of the outline coincide (both within 1e-6); the
// closing pair is not compared.
bool _outline_has_repeated_point(const drawing::diery::Obrys& obr);
// A recorded web contour spans the same x range as the opening (both ends
// less than 0.6 apart); empty contours never do.
bool _same_x_range_contour(const drawing::diery::Obrys& obr, const std::vector<drawing::diery::Obrys>& ik_v);
// Some point of the outline starts an arc.
bool _outline_has_arcs(const drawing::diery::Obrys& obr);

// Drawn x `xd` lies in a break gap of `zlomy_k` widened by 0.6.
bool _in_break_gap(double xd, const std::vector<double>& zlomy_k);
// The sum of the gap widths (0 without breaks).
double _total_gap_width(const std::vector<double>& zlomy_k);
// The distances strictly between 0.3 and twice the flange thickness, sorted.
std::vector<double> _taper_line_distances(const std::vector<double>& hrubky, double tf_t);
// An end x of a line lies less than 0.02 from the gap's left edge.
bool _touches_gap_start(double x1, double x2, double zl_a);

}  // namespace tekla::diel
