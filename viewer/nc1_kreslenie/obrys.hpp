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

// The arc of the contour segment A -> B with signed radius r (positive:
// counter-clockwise, centre left of A -> B): the shorter arc of radius
// max(|r|, |AB| / 2) about its centre, from the angle a0 through the signed
// sweep da (0 < |da| <= pi). None when the segment is straight: |r| < 1e-6,
// A = B, a radius that is not a finite number, or one so large that the arc
// rises less than 1e-6 mm over its chord (its sweep vanishes in rounding).
struct Obluk {
    double cx = 0.0;
    double cy = 0.0;
    double R = 0.0;
    double a0 = 0.0;
    double da = 0.0;
    bool operator==(const Obluk&) const = default;
};
std::optional<Obluk> obluk_segmentu(double ax, double ay, double bx, double by, double r);

// Where the vertical line at x meets the arc: none, one or two y values.
std::vector<double> y_na_obluku(const Obluk& o, double x);
// The x extent of the arc (its end points and the extremes it passes).
std::pair<double, double> x_rozsah_obluka(const Obluk& o);

// How many points draw the arc at `s` px per mm so that the polygon keeps
// within a quarter of a pixel of it: at least 16, at most 256.
int bodov_obluka(const Obluk& o, double s);

// The contour's points without the corner-relief rows (y suffix "t" or "w").
std::vector<ContourPoint> body_obrysu(const Contour& c);

// The same, read in place when the contour has no corner-relief rows (no
// copy of a long contour on every paint). It refers to the contour, which
// must outlive it.
class BodyObrysu {
public:
    explicit BodyObrysu(const Contour& c);
    BodyObrysu(const BodyObrysu&) = delete;
    BodyObrysu& operator=(const BodyObrysu&) = delete;
    size_t size() const { return p_->size(); }
    bool empty() const { return p_->empty(); }
    const ContourPoint& operator[](size_t i) const { return (*p_)[i]; }
    std::vector<ContourPoint>::const_iterator begin() const { return p_->begin(); }
    std::vector<ContourPoint>::const_iterator end() const { return p_->end(); }

private:
    std::vector<ContourPoint> vlastne_{};
    const std::vector<ContourPoint>* p_ = nullptr;
};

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

// Where the outer outlines (cut-outs ignored) cross the vertical line at x:
// (lowest, highest) y; (0, width) when they do not. Arcs are met on the arc
// itself, not on the points that draw it.
std::pair<double, double> y_materialu(const FaceView& v, double x);
// The same for many x: the edges of the outer outlines gathered once, then
// crossed at each x.
class HranyObrysu {
public:
    explicit HranyObrysu(const std::vector<Contour>& obrysy);
    // (lowest, highest) y of the edges at x; none where no edge reaches x.
    std::optional<std::pair<double, double>> y_pri(double x) const;

private:
    struct Hrana {
        double x0 = 0.0, x1 = 0.0;  // x extent
        Point2 a{}, b{};
        std::optional<Obluk> obluk{};
    };
    std::vector<Hrana> hrany_{};     // by x0 ascending
    std::vector<double> max_x1_{};   // the largest x1 of hrany_[0..i]
};
std::pair<double, double> y_materialu(const HranyObrysu& obrysy, double width, double x);

// The drawable points of the outer outlines, in order, unmerged.
std::vector<Point2> vrcholy(const FaceView& v);
// The lowest and highest points of the outer outlines' arcs (where an arc
// passes its circle's bottom or top), in order.
std::vector<Point2> vrcholy_oblukov(const FaceView& v);

// The shape of a hole in its face: the centre of its first end semicircle
// (the NC1 position, a), the centre of its far end (b: a slot's elongation
// (slot_dx, slot_dy) turned by its angle about a; a itself for a round
// hole), their middle and the diameter. A hole that is not a slot has no
// elongation; a slot turns only by more than 1e-6 degrees.
struct TvarDiery {
    Point2 a{};
    Point2 b{};
    Point2 stred{};
    double d = 0.0;
    double uhol = 0.0;  // degrees; 0 unless a turned slot
    double sdx = 0.0;
    double sdy = 0.0;
    // The x extent of the hole's rim.
    double x_od() const;
    double x_do() const;
};
TvarDiery tvar_diery(const Hole& h);
// The distance in pixels (x scaled by sx, y by sy) from p to the hole's core:
// the rectangle its elongation spans, turned with it (a point for a round
// hole). The rim lies d/2 beyond the core.
double vzdialenost_od_jadra(const TvarDiery& t, Point2 p, double sx, double sy);

// A circular cut-out presented as a plain round hole (never a slot, no
// thread, through).
Hole DieraIK(const QString& face, double x, double y, double d);

// The view's holes, then a DieraIK for every cut-out that is a full circle.
std::vector<Hole> diery_pohladu(const FaceView& v);

// A part with more holes than this (all its views together) is more than
// any real part has: its drawing shows the holes without their dimensions,
// axes and labels, and says so, so that a damaged or generated file of
// hundreds of thousands of holes paints in bounded time.
inline constexpr size_t MAX_DIER_S_KOTAMI = 3000;
// The holes the part's views draw: face holes, cut-outs and the holes of a
// tube's shell.
size_t pocet_dier(const DrawingModel& m);

// The extreme points of a contour (arcs met where they pass their circle's
// extremes): its leftmost and rightmost point, the first of equal ones in
// the contour's order, its lowest point likewise, and of its highest points
// the one nearest the lowest in x (a slot's bottom and top share one x).
// None for a contour of fewer than two points.
struct KrajneBody {
    Point2 lavy{};
    Point2 pravy{};
    Point2 dolny{};
    Point2 horny{};
};
std::optional<KrajneBody> krajne_body(const Contour& c);
// The view's cut-outs that are no full circles placed like holes: their
// lowest and highest points as marks (type "m", no diameter: dimensioned in
// x and y, no label of their own), and their leftmost and rightmost points
// for the X row alone.
struct BodyVyrezov {
    std::vector<Hole> znacky{};
    std::vector<Point2> x_body{};
};
BodyVyrezov krajne_body_vyrezov(const FaceView& v);

// The holes of a tube's shell as a side view draws them: at their centre
// along the part and their projected height across the view, a slot from its
// first end along x.
std::vector<Hole> diery_plasta(const FaceView& v);
// The ends along the part of a tube side view's shell lines: the point of
// each line at its smallest and at its largest x.
std::vector<Point2> konce_ciar_plasta(const FaceView& v);

}  // namespace viewer::nc1_kreslenie
