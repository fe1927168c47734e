#pragma once
// The internal helpers of nc1/interpreter/ behind interpreter.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <cmath>

#include "nc1/interpreter/interpreter.hpp"

namespace nc1::interpreter {

ReaderEntries _parser();

// The plain bevel angle of a row when no wall thickness is known.
double _bevel_angle(const nc1::ContourPoint& p);

inline double _poly_area_signed(std::span<const Pt> pts) { return area(pts); }
// Whether Q lies within tol of the segment P-Z between its end points.
bool _on_segment(const XY& P, const XY& Q, const XY& Z, double tol = 0.5);

// The contour in counter-clockwise order by its vertex polygon, as (x, y, r)
// points: reversed with every radius negated and moved to the other end of
// its edge when the area is negative.
Pts _ccw(std::span<const Pt> pts);

// Indices (travel order, possibly wrapping) of the points of one relief.
std::vector<qsizetype> _relief_run(std::span<const Pt> pts, qsizetype pos, double cx, double cy, double rr);

// The catalogue record of a name: the section table's row, or a record of a
// section whose weight a table or its name publishes (see catalog_section);
// none otherwise. Never throws.
std::optional<Profil> _catalog_entry(const QString& name, const profiles::prierez::Uvedene& stated = {});

// The largest y of the outline points (no info rows, no arc starts) of the
// AKs on the given faces, or none.
std::optional<double> _ak_ymax(const nc1::Part& part, const QString& faces);

// The first number of the name above 0 that is not the plate width h (nor
// its length, where given); an inch figure ("1/2", "1-1/4", "3/8\"") in mm; 0
// where a number stands over another that is no inch fraction ("10/12").
double _name_thickness(const std::optional<QString>& profile_name, double h, double length = NAN);

PointKey _key_pts(std::span<const Pt> pts);

// The 1-based line numbers of the rows in blocks of `kind`.
std::vector<int> _lines_in_block(const QString& raw_text, const QString& kind);
// The line number that a reader warning "riadok N: ..." names.
std::optional<int> _warning_line(const QString& w);
// "2 hole (BO) row, 1 contour point" or "other".
QString _row_kinds(const QStringList& rows);
// The block that a reader warning "riadok N: neznamy blok ..." names: its
// head, its line and the number of its rows, or none for another warning.
struct UnknownBlock {
    QString name;
    int line = 0;
    int rows = 0;
    QString lines{};        // "31-33, 40", the lines of its rows
    QString written_for{};  // the block head its head is written otherwise for ("BO"), or empty
};
std::optional<UnknownBlock> _unknown_block(const QString& w);

// Every one of n + 1 samples along x0 .. x1 (shrunk by 0.01) at y lies inside
// one of the contours.
bool _covers(std::span<const Pts> polys, double y, double x0, double x1, int n = 6);

// Warns about an end edge of the walls o and u of a hollow section whose
// bevel disagrees with the header's web cut angle, when at least two end
// edges confirm the header.
void _check_end_bevels(const ResFaces& res_faces, const nc1::Header& H, QStringList& warn);

}  // namespace nc1::interpreter
