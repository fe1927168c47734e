#pragma once
// Round tube geometry: the pure geometry of round tubes (section RO) and of
// tubes written as unrolled plates. End-cut planes from the header angles,
// cut angles read from a degenerate contour band, seam closing of the
// development, the unrolled outer contour turned into the material polygon
// with exact end planes and through-wall offsets, slot offsets of inner
// contours, the outline of a contour at any depth of the wall, and the
// tube's volume predicted independently of any solid.
//
// Frames (mm):
// - tube frame (x, Y, Z): x along the axis from the start, Y to the rear
//   (face h), Z up (face o); the axis is Y = Z = 0. World coordinates of
//   the solid are (x, Y, Z + R).
// - unrolled coordinates (x, s): s is the arc length on the OUTER surface,
//   theta = s / R; a point at depth tau (r = R - tau) is the frame point
//   (x, r cos theta, -r sin theta). s = 0 is the rear generator, P/4 the
//   bottom, P/2 the front (face v), 3P/4 the top; the development repeats
//   with the period P = pi * D, s = 0 == P being the seam. A length along s
//   is always measured in R * theta units, on every radius.
//
// Through-wall offsets: every contour edge carries o_out (outer surface)
// and o_in (inner surface), moving its NC line perpendicular to the edge
// toward "more material" (out of the polygon for the outer contour, into it
// for an inner contour and for removal tools).
//
// Geometric requests that cannot be met raise base::ValueError with a fixed
// message. Nothing here keeps state; every function may run on any thread.
// No geometry kernel is used.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/record.hpp"

namespace nc1::tube {

using nc1::interpreter::XY;  // (x, s) in the development
using EndPlane = nc1::interpreter::TubeEndPlane;
using Angles = std::array<double, 4>;  // ws, we, fs, fe (degrees)
using Interval = std::pair<double, double>;
using Intervals = std::vector<Interval>;
using AngleMap = base::OrderedMap<QString, std::pair<double, double>>;
using CrossingMap = base::OrderedMap<QString, double>;

// ---------------------------------------------------------------------------
// Module constants (mm unless stated)

extern const double BAND_SLOT_TAN;  // tan(80 deg), computed at load
inline constexpr double BAND_REAR = 0.3;
inline constexpr double ROUND_HALF = 0.005;
inline constexpr double TOL_SQUARE = 0.05;
inline constexpr double TOL_SQUARE_V = 0.02;
inline constexpr double TOL_MITER_V = 1.0;
inline constexpr double TOL_MITER_E = 2.0;
inline constexpr double TOL_BEYOND = 1.0;
inline constexpr double AXIAL_EPS = 0.0001;
inline constexpr double AXIAL_TOL = 0.011;
inline constexpr double PARALLEL_SIN = 0.035;
inline constexpr double MITER_LIMIT = 4.0;
inline constexpr double SEAM_SNAP = 3.0;
inline constexpr double SEAM_SNAP_REL = 0.06;
inline constexpr double SEAM_ROUND = 0.0101;
inline constexpr double FAR = 50.0;

// ---------------------------------------------------------------------------
// Records

// An explicit circle of an arc edge in (x, s): centre, radius > 0 and the
// sense from the edge's start to its end.
struct Circle {
    double cx = 0.0;
    double cs = 0.0;
    double rho = 0.0;
    bool ccw = true;
    bool operator==(const Circle&) const = default;
};

// A vertex of an unrolled contour; every item but x and s belongs to the
// edge that starts here (edge i runs from vertex i to vertex i + 1, the last
// back to the first).
struct Vertex {
    double x = 0.0;
    double s = 0.0;
    // DSTV radius: 0 (|r| <= 1e-6) straight, > 0 an arc turning
    // counter-clockwise (centre left of the chord), < 0 clockwise; the shorter
    // arc of radius |r|. Not read when `circle` is set.
    double r = 0.0;
    std::optional<Circle> circle{};  // explicit circle: the edge is this arc
    double bevel = 0.0;              // degrees (in a prepared list: the bevel in force)
    double o_out = 0.0;
    double o_in = 0.0;
    bool exact = false;              // axial bevelled edge: its cut surface is a plane
    std::optional<int> src{};        // source contour edge of a removal piece
    bool operator==(const Vertex&) const = default;
};
using Poly = std::vector<Vertex>;

inline Vertex vtx(double x, double s, double r = 0.0, double bevel = 0.0) { return Vertex{x, s, r, {}, bevel}; }

// One edge of an outline: 'L' straight or 'A' arc (with its circle).
struct OutlineEdge {
    char typ = 'L';
    XY a{};
    XY b{};
    std::optional<Circle> circle{};
    bool operator==(const OutlineEdge&) const = default;
};
using Outline = std::vector<OutlineEdge>;

// The two end planes; an absent one means no plane bounds that end.
struct Planes {
    std::optional<EndPlane> start{};
    std::optional<EndPlane> end{};
};

// Conversions to and from the SolidSpec records.
Poly from_points(std::span<const nc1::interpreter::Pt> pts);
Poly from_contour(const nc1::interpreter::TubeContour& c);
nc1::interpreter::TubeContour to_contour(const Poly& p);

// ---------------------------------------------------------------------------
// End planes

// The plane x = x0 - tw * Z + tf * Y of end `kind` ("start" or "end") from
// the web and flange cut angles (degrees). Without `cross` the tip of the cut
// touches x = 0 (start) or x = L (end) on the outer surface; with it, x0 lies
// `cross` from that end and `clip` is set when the cut's tip then reaches
// beyond the stock end (cross < R * hypot(tw, tf) - 1e-9).
EndPlane make_plane(const QString& kind, double a_web, double a_flange, double R, double L,
                    std::optional<double> cross = std::nullopt);
// x of the plane at the frame point (Y, Z).
double plane_x(const EndPlane& pl, double Y, double Z);
// x of the plane on the cylinder of radius r at the unrolled position s.
double plane_x_at(const EndPlane& pl, double s, double r, double R);
std::vector<double> plane_x_at(const EndPlane& pl, std::span<const double> s, double r, double R);
// The unit normal (x, Y, Z) pointing out of the material.
std::array<double, 3> plane_normal_out(const EndPlane& pl);
bool is_square(const EndPlane& pl);

// ---------------------------------------------------------------------------
// Vertex lists and arcs

// Signed area of the chord polygon (> 0 counter-clockwise); 0 below three
// vertices.
double poly_area(const Poly& v);
// The circle of the arc from a to b with DSTV radius r; a chord longer than
// 2|r| gives the half circle on the chord. "arc with coincident end points"
// when a and b are closer than 1e-9.
Circle arc_of(const XY& a, const XY& b, double r);
// The list run the other way, starting at the same vertex, each vertex taking
// the edge data of its old predecessor with the radius negated.
Poly reverse_poly(const Poly& v);
bool is_arc(const Vertex& q);
// The circle of arc edge i (the explicit one, else from the DSTV radius).
Circle circle_of(const Poly& poly, size_t i);
// Whether the edge a -> b runs along the tube axis (constant s within the
// 0.01 rounding of NC values).
bool is_axial(const XY& a, const XY& b);
inline bool is_axial(const Vertex& a, const Vertex& b) { return is_axial(XY{a.x, a.s}, XY{b.x, b.s}); }

// ---------------------------------------------------------------------------
// Through-wall offsets

// An inner contour (either orientation) as a counter-clockwise vertex list
// with its slot offsets, and the number of bevelled edges that are not
// axial.
std::pair<Poly, int> ik_poly(std::span<const nc1::interpreter::Pt> pts, double t);
// Linear offset at depth tau between the two surface lines.
double offset_at(double o_out, double o_in, double tau, double t);
// Offset, along the unit normal (n_x, n_s), of the trace of the straight-beam
// cut surface on the cylinder of radius r. "bevel beam does not reach the
// cylinder" when the beam misses it.
double beam_offset(double n_x, double n_s, double o_out, double o_in, double R, double t, double r);
double exact_plane_offset(double s_nc, double n_s, double o_out, double o_in, double R, double t, double r);

// ---------------------------------------------------------------------------
// Outline at depth

// The outline of the counter-clockwise polygon at depth tau (cut surfaces
// evaluated on radius exact_r, default R - tau): one edge per polygon edge,
// in order. "offset edge misses the neighbouring arc", "zero-length edge in
// the unrolled contour" and beam_offset's error are raised.
Outline outline(const Poly& poly, double tau, double t, double R, bool more_outward,
                std::optional<double> exact_r = std::nullopt);

// ---------------------------------------------------------------------------
// Generator crossings, interval sets, expected volume

// The tube's volume by integration over the development: nt Gauss-Legendre
// depths times ns generators, the end planes, the outer and inner contour
// outlines and the exact hole chords. Errors of the outlines pass through.
double expected_volume(const nc1::interpreter::TubeSpec& tube, std::span<const nc1::interpreter::SpecHole> holes, int ns = 4000,
                       int nt = 8);
// The nodes (ascending) and weights of the n-point Gauss-Legendre rule.
std::pair<std::vector<double>, std::vector<double>> leggauss(int n);

// ---------------------------------------------------------------------------
// Seam

// The widest longitudinal gap (> 0.05) of the material on the line x =
// middle of xr: (s of its lower edge in [0, P), width), or none.
std::optional<std::pair<double, double>> seam_slit(const Poly& poly, double P, const std::pair<double, double>& xr);

struct SeamSnap {
    int nfix = 0;   // closing edges rebuilt (0 to 4)
    int moved = 0;  // closing-edge ends moved onto the seam
};

// ---------------------------------------------------------------------------
// End runs, collinear merge, end-plane fit

struct EndFit {
    std::optional<EndPlane> plane{};
    double res = 0.0;
    QString why{};  // the refusal when plane is absent
};

// ---------------------------------------------------------------------------
// Unrolled outer contour

struct Prepared {
    Poly poly{};
    Planes planes{};
    QStringList notes{};
};
// The unrolled AK as the counter-clockwise material polygon with its bevels
// in force and through-wall offsets, the two end planes and the notes.
Prepared prepare_unrolled(std::span<const nc1::interpreter::Pt> pts, double R, double t, double L, const Angles& angles,
                          double P);

// ---------------------------------------------------------------------------
// End angles from a degenerate contour band

std::pair<double, double> flange_bounds(double d);
std::pair<double, double> web_bounds(double d, double R);

struct BandCuts {
    Angles angles{};
    QStringList notes{};
    AngleMap bounds{};
};
// Reads the AK band of a round tube against the header's cut angles, end by
// end; writes the web angle intervals it read into `recovered` and the axis
// crossings of clipped cuts into `crossings` (when given).
BandCuts band_cuts(std::span<const nc1::interpreter::Pt> pts, double R, double L, const Angles& angles,
                   AngleMap* recovered = nullptr, CrossingMap* crossings = nullptr, bool solid = false);

}  // namespace nc1::tube
