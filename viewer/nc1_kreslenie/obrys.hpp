#pragma once
// Contour and hole helpers of the NC1 drawing view: arc points of a contour
// segment, the drawable points of a contour, the direction of an outer
// contour, circular cut-outs recognised as holes, thread names, and the
// holes of a face view for dimensioning. Qt Core only.

#include <optional>
#include <utility>
#include <vector>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The points of the segment A -> B with signed radius r (positive:
// counter-clockwise, centre left of A -> B), without A, the last one at B:
// B alone for |r| < 1e-6 or A = B; else n points along the shorter arc of
// radius max(|r|, |AB| / 2).
std::vector<Point2> _obluk_body(double ax, double ay, double bx, double by, double r, int n = 16);

// The contour's points without the corner-relief rows (y suffix "t" or "w").
std::vector<ContourPoint> body_obrysu(const Contour& c);

// The second edge of a weld-preparation bevel: a line parallel to the
// bevelled contour edge, moved into the material by the bevel's depth and
// running from the neighbouring edge before it to the one after it; visible
// for a bevel on the side facing the viewer (angle > 0).
struct UkosCiara {
    Point2 a{};
    Point2 b{};
    bool visible = true;
    bool operator==(const UkosCiara&) const = default;
};
// The bevel lines of a contour for the plate thickness t: each row's
// further columns are read as (angle, depth from the far side) pairs for
// the straight edge from that row to the next; arcs give none.
std::vector<UkosCiara> _ukos_ciary(const Contour& c, double t);

// +1.0 or -1.0: -1.0 for an outer contour (kind "AK" or none) written
// clockwise (twice its signed area below -1e-6); +1.0 otherwise, and always
// for inner contours.
double smer_obrysu(const Contour& c);

// A full circle written as arcs: (centre x, centre y, diameter), each
// rounded to two decimals; none for anything else.
struct Kruh {
    double x = 0.0;
    double y = 0.0;
    double d = 0.0;
    bool operator==(const Kruh&) const = default;
};
std::optional<Kruh> kruh_obrysu(const Contour& c);

// The outlines, then the cut-outs, of a view as closed polylines (the last
// point repeats the first), arcs sampled with `n` points; contours of fewer
// than two drawable points give none.
std::vector<Polyline> body_kriviek(const FaceView& v, int n = 8);

// Where the outer outlines (arcs sampled, cut-outs ignored) cross the
// vertical line at x: (lowest, highest) y; (0, width) when they do not.
std::pair<double, double> y_materialu(const FaceView& v, double x);
// The same for many x: the outer outlines sampled once (krivky_obrysov),
// then crossed at each x; `width` is the view's width.
std::vector<Polyline> krivky_obrysov(const FaceView& v);
std::pair<double, double> y_materialu(const std::vector<Polyline>& obrysy, double width, double x);

// The drawable points of the outer outlines, in order, unmerged.
std::vector<Point2> vrcholy(const FaceView& v);

// The name of a tapped hole: "M16", "M16 LH", "G1/2", ...
QString _nazov_zavitu(double d, bool lavy);

// A circular cut-out presented as a plain round hole (never a slot, no
// thread, through).
Hole DieraIK(const QString& face, double x, double y, double d);

// The view's holes, then a DieraIK for every cut-out that is a full circle.
std::vector<Hole> diery_pohladu(const FaceView& v);

}  // namespace viewer::nc1_kreslenie
