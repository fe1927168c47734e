#pragma once
// The internal helpers of step2nc1/profile/ behind profile.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/profile/profile.hpp"

namespace step2nc1::profile {

// A unit vector perpendicular to d.
V3 _perp(const V3& d);

Found _analyze_generic(const TopoDS_Shape& shape, double V, const Census& census);
// Fillet radii as the faceted-fillet note lists them: one decimal, each
// text once, ascending, joined by ", ".
QString _radii_text(const std::vector<double>& radii);

Found _analyze_plate(const TopoDS_Shape& shape, const Census& census, const PlateCaps& pt);

// The station fractions of clean_section.
std::vector<double> _station_fractions(int nst);
// The area share of the planar faces along X whose centroid lies within tol
// of the section outline (1.0 without such faces).
double _explained(const Sec& sec, const Census& cen0, double tol = 0.4);
// Polygons in the frame of a rectangle: (p·e - a0, p·f - b0).
std::vector<Poly> _to_obb(std::span<const Poly> polys, const P2& e, const P2& f, double a0, double b0);
// Centroid and net area of an outline less its holes; the outline's
// centroid when nothing is left.
std::pair<P2, double> _material_centroid(std::span<const P2> outer, std::span<const Poly> holes);

// The nearest multiple of step, rounded to 4 decimals, when within tol of x;
// else x rounded to 2 decimals.
double _snap(double x, double step, double tol);

std::vector<double> _arc_radii(const Loop& loop);
// (cx, cy, R) when the loop is one circle.
std::optional<std::array<double, 3>> _as_circle(const Loop& loop);
void _set_axes(Found& f, const P2& ep, const P2& eq);

double _r2(double x);
// The toe radii of a catalogue section: two for angles and channels, four
// for IPN, none for the others.
int _toe_count(const QString& series);
// The best catalogue match of an I, U, L or T section of net area A.
const profiles::core::Profil* _catalog_pick(const Found& f, double A, bool loose = false);
// The row whose section the solid builder makes as this section was
// measured: parallel flanges of the row's figures, the toe radius and root
// fillet the builder gives the row (its sloped flanges at their mean
// thickness, or its fillet held to the row's area). None when no row is
// built so; `others` names the rows of other names built alike.
struct BuiltRow {
    const profiles::core::Profil* row = nullptr;
    QString name{};
    nc1::interpreter::SectionDetails details{};
    QStringList others{};
};
std::optional<BuiltRow> _builder_row(const Found& f);

}  // namespace step2nc1::profile
