#pragma once
// Wall outline extraction: a recognised part, placed in the DSTV part frame,
// is read wall by wall into its NC1 contours. Each wall is cut parallel to
// its surface; the outer section loop at mid depth becomes the face's outer
// outline (AK rows [x, s, r, bevel], every straight edge on the trace of its
// plane with the most material and carrying that plane's bevel), inner
// loops become round holes, slots and inner contours (IK).
//
// The face frames are not derived here: they are the NC1 solid builder's,
// made on a skeleton SolidSpec of the same section, so that a face is
// read in exactly the coordinates in which it is built again. Section edges
// that belong to a neighbouring wall (a flange hole seen in the web, the
// rounded corners of a hollow section, rounded toes) are bridged.
//
// Wall coordinates: x along the part, s across the face, tau through the
// wall (0 on the face's reference surface, t on the other). Millimetres and
// degrees. Round holes are read from three cuts of the wall (near its
// face, in the middle, near its far surface) so that blind and countersunk
// holes are told from through holes.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "nc1/solid/records.hpp"
#include "nc1/interpreter/record.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1::walls {

// ---------------------------------------------------------------------------
// Records

// Distance from each wall surface of the cuts that look for holes near it.
inline constexpr double EPS_T = 0.05;
// The largest round opening written as a hole (BO, drilled or punched); a
// larger one is burnt along its outline and written as an inner contour.
inline constexpr double MAX_HOLE_D = 100.0;
// The circle (centre x, y and radius) of a closed polygon of straight
// edges, its corners given once each in order, that is written as a round
// hole: ten corners at least, their distances from the corners' mean and
// the edge lengths alike (a regular polygon standing for a drilled hole);
// nothing for any other polygon.
std::optional<std::array<double, 3>> regular_polygon_circle(const std::vector<P2>& corners);

// How far the chords of a free-form outline edge may lie from the curve.
inline constexpr double FREE_CURVE_TOL = 0.05;

// One hole of the part, in the wall coordinates of face f. Slots: along x,
// along s (dy) or oblique (dx with slot_angle).
struct Hole {
    QString f{};
    double x = 0.0;
    double s = 0.0;
    double d = 0.0;
    QString kind = QStringLiteral("through");  // "through", "blind", "slot", "countersink"
    double dx = 0.0;
    double dy = 0.0;
    double slot_angle = 0.0;
    double depth = 0.0;
    double angle = 0.0;
    QString side{};  // "h" for a hole that opens on the rear surface
    double d_surface = 0.0;

    bool operator==(const Hole&) const = default;
};

// A contour row [x, s, r, bevel]: the vertex, the signed radius of the edge
// to the next row (0 straight, > 0 counter-clockwise), its bevel.
using Row = std::array<double, 4>;
using Rows = std::vector<Row>;

struct FaceData {
    QString f{};
    double t = 0.0;
    double w = 0.0;
    std::vector<Rows> aks{};
    std::vector<Rows> iks{};

    bool operator==(const FaceData&) const = default;
};

using Frame = nc1::solid::Frame;  // o, es, en

// Everything read from one part. A value record: copies share nothing.
struct PartData {
    QString code{};
    base::OrderedMap<QString, FaceData> faces{};  // in wall order
    std::vector<Hole> holes{};
    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    QStringList warnings{};
    QStringList notes{};
    base::OrderedMap<QString, Frame> frames{};
};

// ---------------------------------------------------------------------------
// Wall frames and edge ownership

// The skeleton SolidSpec of a section (one plain rectangle per face),
// the solid builder's frames on it and the wall thicknesses.
struct Skeleton {
    nc1::interpreter::SolidSpec spec{};
    base::OrderedMap<QString, Frame> sys{};
    base::OrderedMap<QString, double> tmap{};
};
// Fails with base::KeyError for a section code without faces.
Skeleton skeleton(const QString& code, double L, double h, double b, double tw, double tf, double r);

// A line a·x + b·s = c, normalised (a² + b² = 1): the material lies where
// a·x + b·s - c < 0.
using Line = std::array<double, 3>;
// The circle of an arc.
struct Circ {
    double cx = 0.0;
    double cs = 0.0;
    double R = 0.0;
    bool ccw = true;
};

// The wall being read.
struct WallCtx {
    QString f{};
    V3 o = V3::Zero();
    V3 es = V3::Zero();
    V3 en = V3::Zero();
    double t = 0.0;
    double w = 0.0;
    const Census* census = nullptr;
    QString code{};
    double zone = 0.0;  // corner zones of a hollow section: max(r, t)
    double tf = 0.0;
    bool back = false;
    std::vector<Loop> mat_a{};  // the loops near the face, and near the far surface
    std::vector<Loop> mat_b{};

    WallCtx() = default;
    WallCtx(const QString& face, const Frame& frame, double thickness, double width, const Census* cen, const QString& c,
            double r = 0.0);

    // The census record of the face e lies on, or null.
    const FaceRec* rec(const Edge2& e) const;
    // The normalised max-material line of a plane face and its bevel
    // (degrees; > 0: the material reaches farthest at tau = t). A plane
    // parallel to the wall has no trace: base::ValueError.
    std::pair<Line, double> plane_line(const FaceRec& rec) const;
};

bool edge_owned(const Edge2& e, const FaceRec* rec, const V3& en);

// ---------------------------------------------------------------------------
// Outline edge primitives

// The outline builder's record of one section edge: 'L' owned straight,
// 'A' owned arc, 'X' not owned (bridged).
struct EdgeInfo {
    Edge2 e{};
    char kind = 'X';
    std::optional<Line> line{};
    double w = 0.0;  // bevel
    std::optional<Circ> circ{};
    bool corner = false;
    bool own = false;
};

// ---------------------------------------------------------------------------
// Outlines and inner loops

// The AK outline of an outer loop of a wall's mid-depth section, or none.
// Notes about bridged features go to warns.
std::optional<Rows> loop_to_ak(const Loop& loop, const WallCtx& ctx, QStringList& warns);
// Duplicate and collinear rows removed, one per pass, never below 3 rows.
Rows simplify_poly(const Rows& pts, double tol = 0.015);
// The rows rotated to start at the smallest (s, x), both rounded to 0.001.
Rows canonical_start(const Rows& pts);

// Consecutive arcs of one circle joined into one (no wrap-around, never a
// whole turn).
std::vector<Edge2> merge_arcs(const std::vector<Edge2>& edges);
struct Slot {
    P2 c1{};
    P2 c2{};
    double R = 0.0;
};
// The IK rows of an inner loop.
Rows loop_to_ik(const Loop& loop);

// The web outline of an I or U closed across flange-hole notches; the web
// parts of the notches as inner loops (over 1 mm²).
std::pair<Loop, std::vector<Loop>> split_flange_openings(const Loop& lp, const WallCtx& ctx);

// ---------------------------------------------------------------------------
// The driver

// Reads the canonical solid S (DSTV part frame) of a part of code I, U, L,
// T, M or B with its header values. census: the face census of S (made
// here when null or empty). Kernel failures leave as base::Error.
PartData extract(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw, double tf,
                 double r, const Census* census = nullptr);

// ---------------------------------------------------------------------------
// The wall hole readers

// A full circle of one of the three cuts of a wall.
struct CircleHole {
    P2 c{};
    double R = 0.0;
    const Loop* loop = nullptr;
};
// The circles of a cut seen by the near (a), middle (m) and far (b) cuts;
// c is the centre of the circle that opened the group.
struct CircleGroup {
    P2 c{};
    std::optional<CircleHole> a{};
    std::optional<CircleHole> m{};
    std::optional<CircleHole> b{};
};

// ---------------------------------------------------------------------------
// Header end-cut angles

// The cut angle (degrees, 3 decimals) of the start ("start") or end (any
// other text) of a face of width w: the straight AK edge spanning at least
// 0.6 w across the face with the smallest (start) or largest (end)
// mid-point x, among the edges on that end's half of the face's x range;
// the line x = x0 - tan(a)·s. 0.0 when no edge qualifies.
double end_angle(const std::vector<Rows>& aks, const QString& which, double w);
// pd.angles = (web start, web end, flange start, flange end) from face v
// (width h) and face o, else u (width b); magnitudes below 0.1 or above 70
// become 0.0; a plate gets four zeros.
void header_angles(PartData& pd, double h, double b);

// ---------------------------------------------------------------------------
// Corner reliefs

// A relief disc: centre and radius.
struct Disc {
    double cx = 0.0;
    double cs = 0.0;
    double R = 0.0;
};
// A copy of the part in which every relief is a sharp corner plus a
// through hole of its diameter, and the number of reliefs replaced.
std::pair<PartData, int> relief_discs(const PartData& pd);

// ---------------------------------------------------------------------------
// LIMIT notes

// The net section area of a plate (header L, width h, thickness b) at n
// depths from min(0.3, t/20) inside its first face to as far inside its
// second, through the frame of face v; depths whose cut fails are left out.
struct DepthProfile {
    double t = 0.0;
    std::vector<std::pair<double, double>> profile{};  // (depth, net area)
};
DepthProfile plate_depth_profile(const TopoDS_Shape& S, double L, double h, double b, const Census* census = nullptr,
                                 int n = 9);
// The LIMIT note of a plate whose section area steps with depth (a blind
// pocket), or empty; every failure gives empty.
QString plate_blind_note(const TopoDS_Shape& S, double L, double h, double b, const Census* census = nullptr);
// The volume a plate's NC1 rows describe: the outlines of its walls less
// their inner contours and through holes (slots by their stadium), times
// each wall's thickness; arcs by their circle segments.
double plate_rows_volume(const PartData& pd);
// The area an outline of rows (x, y, radius, ...) encloses, its arcs by
// their circle segments.
double rows_area(const Rows& rows);
// The volume a section's NC1 rows describe: its section (of area
// section_area) over the length L, less what each wall's outline, inner
// contours and through holes take from the wall's full rectangle (L by its
// width), times the wall's thickness.
double section_rows_volume(const PartData& pd, double section_area, double L);
// The LIMIT note of a section (I, U, L, T, M) one of whose walls has a net
// area that steps with the depth across it (a blind pocket or recess),
// naming the walls; else of one whose walls' net area changes over the
// depth but not along one line (an edge bevelled over part of the
// thickness: a weld preparation), naming those; empty otherwise and on
// every failure.
QString section_pocket_note(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw,
                            double tf, double r);
// The LIMIT note of a solid whose cross-sections across x stay open at some
// stations, or empty.
QString defect_note(const TopoDS_Shape& S, int nst = 48);

}  // namespace step2nc1::walls
