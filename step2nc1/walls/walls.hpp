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

// (a, b, c) / hypot(a, b); a line without a normal is a base::ValueError.
Line _norm_line(double a, double b, double c);
// The point of the circle on the line nearest to p; the foot of p on the
// line when they do not meet.
P2 _line_circle(const Line& line, const Circ& circ, const P2& p);
double _dist(const P2& p, const P2& q);
bool edge_owned(const Edge2& e, const FaceRec* rec, const V3& en);
bool _round_tip(const Edge2& e, const FaceRec* rec, const WallCtx& ctx);
bool _is_corner_cyl(const Edge2& e, const FaceRec* rec);
bool _spans_strip(const Edge2& e, const WallCtx& ctx);

// The intersection of two lines, none when parallel (|det| < 1e-7).
std::optional<P2> _inter(const Line& l1, const Line& l2);
// The foot of the perpendicular from p on the line.
P2 _closest(const Line& line, const P2& p);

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

double _chord(const EdgeInfo& i);
P2 _mid(const Edge2& e);
double _line_off(const Line& line, const P2& p);
std::optional<Line> _chord_line(const Edge2& e);
bool _mergeable(const EdgeInfo& a, const EdgeInfo& b);
EdgeInfo _merge_pair(const EdgeInfo& a, const EdgeInfo& b);
bool _is_bump(const Edge2& a, const Edge2& b, const Edge2& c);
P2 _junction(const EdgeInfo& a, const EdgeInfo& b, const P2& p, double lim = 1e9);
std::optional<P2> _arc_hit(const Circ& circ, const Line& line, const P2& p);
std::array<double, 2> _edge_rb(const EdgeInfo& info);

// ---------------------------------------------------------------------------
// Outlines and inner loops

// The AK outline of an outer loop of a wall's mid-depth section, or none.
// Notes about bridged features go to warns.
std::optional<Rows> loop_to_ak(const Loop& loop, const WallCtx& ctx, QStringList& warns);
// Duplicate and collinear rows removed, one per pass, never below 3 rows.
Rows simplify_poly(const Rows& pts, double tol = 0.015);
// The rows rotated to start at the smallest (s, x), both rounded to 0.001.
Rows canonical_start(const Rows& pts);

// (cx, cs, R) when the loop is one full circle.
std::optional<std::array<double, 3>> _circle_of_loop(const Loop& loop);
// Consecutive arcs of one circle joined into one (no wrap-around, never a
// whole turn).
std::vector<Edge2> merge_arcs(const std::vector<Edge2>& edges);
double _cross2(const P2& a, const P2& b);
struct Slot {
    P2 c1{};
    P2 c2{};
    double R = 0.0;
};
// A stadium: two half circles of one radius turning with the loop, joined
// by two parallel straight edges one diameter apart.
std::optional<Slot> _slot_of_loop(const Loop& loop);
// The IK rows of an inner loop.
Rows loop_to_ik(const Loop& loop);

// The web outline of an I or U closed across flange-hole notches; the web
// parts of the notches as inner loops (over 1 mm²).
std::pair<Loop, std::vector<Loop>> split_flange_openings(const Loop& lp, const WallCtx& ctx);
bool _vert(const Edge2& e, double from_level, double to_level, double tol = 0.05);
bool _horizontal_at(const Edge2& e, double level, double tol = 0.05);

// ---------------------------------------------------------------------------
// The driver

// The depths of a wall's three hole cuts below its face: near the face,
// the middle, near the far face.
std::array<double, 3> _hole_depths(double t);

// Appends to ins every full circle of the supplement cut (closed, inner,
// more than 0.5 mm², one "C" edge) that no loop of ins already shows:
// centroid within 0.6 mm in x and in s and area within 25 %.
void _supplement_circles(std::vector<Loop>& ins, const std::vector<Loop>& cut);

// Reads the canonical solid S (DSTV part frame) of a part of code I, U, L,
// T, M or B with its header values. census: the face census of S (made
// here when null or empty). Kernel failures leave as base::Error.
PartData extract(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw, double tf,
                 double r, const Census* census = nullptr);

// ---------------------------------------------------------------------------
// The wall hole readers

// One inner loop of a wall: a faceted round hole (with a NOTE), a slot, an
// IK of three rows or more, or nothing (a full circle, read by the round
// hole reader; a loop of another wall, with a NOTE).
void _hole_or_ik(const Loop& lp, const WallCtx& ctx, FaceData& fd, PartData& pd);
// (cx, cs, circumradius) of a loop of ten or more straight edges that is a
// regular polygon (vertex distances and side lengths within their bounds).
std::optional<std::array<double, 3>> _polygon_circle(const Loop& lp);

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
// The inner loops of a cut that are full circles on faces of this wall.
std::vector<CircleHole> _circles(const std::vector<Loop>& loops, const WallCtx& ctx);
// Inside an outer loop of the cut and inside none of its holes.
bool _in_material(const std::vector<Loop>& loops, const P2& p);
// Matches the circles of the three cuts (centres closer than 0.15 mm) and
// writes one hole per group: through, countersunk, blind from either side
// or plain, with an APPROX warning for every approximation.
void _round_holes(const std::vector<CircleHole>& ca, const std::vector<CircleHole>& cm,
                  const std::vector<CircleHole>& cb, const WallCtx& ctx, const std::array<double, 3>& depths,
                  PartData& pd);
// The depth below the face of the flat bottom of a blind hole: the last
// plane face in census order that fits the hole's disc.
std::optional<double> _bottom_depth(const WallCtx& ctx, const P2& centre, double R);
// A countersink open at the near (key 'a') or far ('b') cut: one hole,
// countersunk or plain with an APPROX warning.
void _countersink(const WallCtx& ctx, const CircleGroup& g, char key, double r_open, std::optional<double> rm,
                  double r_far, double ta, double tm, double tb, const P2& c, PartData& pd, bool back);
// Through holes that no cut showed: cylinder faces of one axis normal to
// the wall covering its thickness that no hole, slot or IK of the wall
// explains; each with a NOTE.
void _missed_cylinder_holes(const WallCtx& ctx, PartData& pd, FaceData& fd);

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

// The line through a and b, its normal the left normal of a -> b; none
// when they are less than 1e-9 apart.
std::optional<Line> _line_of(const P2& a, const P2& b);
// A relief disc: centre and radius.
struct Disc {
    double cx = 0.0;
    double cs = 0.0;
    double R = 0.0;
};
// The outline with every corner relief (a run of arcs of one circle
// sweeping 200° to 340° between two straight edges that meet at its centre)
// replaced by the sharp corner, and the discs in run order; none when no
// relief is found.
std::optional<std::pair<Rows, std::vector<Disc>>> _relief_polygon(const Rows& ak);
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
// The LIMIT note of a section (I, U, L, T, M) one of whose walls has a net
// area that steps with the depth across it (a blind pocket or recess),
// naming the walls; empty otherwise and on every failure.
QString section_pocket_note(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw,
                            double tf, double r);
// The station fractions of the defect check: nst evenly spaced, then six
// pairs near both ends.
std::vector<double> _defect_fractions(int nst);
// The LIMIT note of a solid whose cross-sections across x stay open at some
// stations, or empty.
QString defect_note(const TopoDS_Shape& S, int nst = 48);

}  // namespace step2nc1::walls
