#pragma once
// The NC1 interpreter: the door through which DSTV NC1 text enters the
// NC1-to-solid chain, and the rules that turn a parsed part into clean
// geometric input for the solid builder.
//
// - Text repairs and parsing: a short identification header, face letters
//   glued to wide numbers and inclined-plane blocks (E0..E9, B0..B9) are
//   mended before the NC1 reader parses the text; the part carries the
//   repair counts.
// - Contour points: an AK or IK block becomes a closed point list [x, y, r,
//   bevel] in travel order (no closing point): info rows taken out, corner
//   reliefs collapsed to sharp corners, near points merged, spikes removed.
// - Polygon primitives, corner relief decisions, bevel items and weld
//   preparation, contour healing, wall joint bridging and touching holes.
//
// Edge rule of a point list: the edge from point i to point i+1 (the last to
// the first) is straight when |r| <= 1e-6, else an arc of radius |r|, the
// centre left of the chord for r > 0 (counter-clockwise) and right for
// r < 0; a chord longer than 2|r| gives the half circle on the chord.
//
// Every function here is pure (no state between calls) and may run on any
// thread. Refusals are `Unsupported`.

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "nc1/model.hpp"

namespace nc1_spec {

namespace dd = services::dstv_draw;

// ---------------------------------------------------------------------------
// Refusal and settings

// A part that cannot be turned into a trustworthy solid. The reason is the
// message; the error that caused it, if any, is kept by kind and text.
class Unsupported : public base::Error {
public:
    explicit Unsupported(const QString& reason, QString cause_kind = {}, QString cause_message = {})
        : base::Error(reason, "Unsupported"), cause_kind_(std::move(cause_kind)),
          cause_message_(std::move(cause_message)) {}
    const QString& cause_kind() const noexcept { return cause_kind_; }
    const QString& cause_message() const noexcept { return cause_message_; }

private:
    QString cause_kind_;
    QString cause_message_;
};

// The folder where a separate installation of the NC1 reader and the section
// table would be looked for: NC1_PARSER_ROOT when set, else the default.
// Read once per process. It is only a value: the reader and the section
// table are linked into the program and nothing is ever loaded from there.
inline constexpr const char* PARSER_ROOT_DEFAULT = "C:\\ZORVANDcutter\\velbrant 3.0";
QString parser_root();

// The NC1 reader's two entry points.
struct ReaderEntries {
    dd::Part (*parse_file)(const QString& path) = nullptr;
    dd::Part (*parse_text)(const QString& text, const QString& path) = nullptr;
};
ReaderEntries _parser();

// ---------------------------------------------------------------------------
// Text repairs and parsing

// The NC1 type codes a header's type-code row may hold.
extern const QStringList TYPE_CODES;

struct TextCount {
    QString text;
    int count = 0;
};
struct InclinedStrip {
    QString text;
    int e_blocks = 0;
    int b_rows = 0;
};

// Inserts 1 to 3 blank identification lines behind ST when the header lacks
// them (count = lines added).
TextCount repair_short_header(const QString& text);
// "v10800.00o" -> "v 10800.00o" in the lines 25 and more behind ST (count =
// lines changed).
TextCount separate_glued_face_letters(const QString& text);
// Cuts the E0..E9 / B0..B9 blocks out (counts: E blocks, B-block rows).
InclinedStrip strip_inclined_blocks(const QString& text);

// Repairs the text (header, glued letters, inclined blocks, in this order),
// parses it with the NC1 reader and sets the part's repair counts. The
// part's raw_text is the repaired text. A value error of the reader becomes
// Unsupported("unreadable NC data: <kind>: <message>").
dd::Part parse_text(const QString& text, const QString& path = QString());
// Reads a file as UTF-8 (one leading BOM dropped, bad bytes as U+FFFD,
// CR LF and CR as LF) and returns parse_text(text, path). Throws
// base::IOError when the file cannot be read.
dd::Part parse(const QString& path);

// ---------------------------------------------------------------------------
// Bevel items

// One facet of a weld preparation: its angle (degrees, signed) and the
// thickness coordinate of its kink (mm, 0 <= kink <= t).
struct Facet {
    double angle = 0.0;
    double kink = 0.0;
    bool operator==(const Facet&) const = default;
};

// The facets of one weld preparation: at most two (the column pairs 4/5 and
// 6/7), kept inline so that contour points need no heap memory.
class Facets {
public:
    Facets() = default;
    Facets(std::initializer_list<Facet> fs) {
        for (const Facet& f : fs) push_back(f);
    }
    static constexpr size_t capacity() { return 2; }
    void push_back(const Facet& f) {
        if (n_ == capacity()) throw std::length_error("a weld preparation has at most two facets");
        items_[n_++] = f;
    }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const Facet& operator[](size_t i) const { return items_[i]; }
    const Facet* begin() const { return items_.data(); }
    const Facet* end() const { return items_.data() + n_; }
    bool operator==(const Facets& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    std::array<Facet, 2> items_{};
    size_t n_ = 0;
};

// The bevel item of an edge: a plain angle (no facets), or a weld
// preparation that is more than one plane through the wall (facets, the
// thickness t they were computed for, and `main`, the angle of the facet
// with the largest offset). Readers that want the number call angle().
struct Bev {
    double main = 0.0;
    std::optional<Facets> facets{};
    double t = 0.0;

    double angle() const { return main; }
    bool has_facets() const { return facets.has_value(); }
    bool operator==(const Bev&) const = default;
};
inline Bev plain_bevel(double angle) { return Bev{angle, std::nullopt, 0.0}; }

inline constexpr double STEEP_DEG = 89.5;
inline constexpr double NOISE_DEPTH = 1.0;
inline constexpr double WELD_MIN_DEPTH = 0.05;
inline constexpr double WELD_SNAP = 0.15;

// The plain bevel angle of a row when no wall thickness is known.
double _bevel_angle(const dd::ContourPoint& p);

struct WeldFacets {
    Facets facets;
    int steep = 0;
    int noise = 0;
};
WeldFacets weld_facets(const dd::ContourPoint& p, double t, std::optional<double> t_alt = std::nullopt);

// Without t (absent or <= 0) the plain angle; else the weld preparation of
// the edge through t.
Bev bevel_value(const dd::ContourPoint& p, std::optional<double> t = std::nullopt,
                std::optional<double> t_alt = std::nullopt);

// (area of the largest facet's wedge in mm², its offset in mm).
struct Wedge {
    double area = 0.0;
    double offset = 0.0;
};
Wedge bevel_wedge(const Bev& item, double t);

// ---------------------------------------------------------------------------
// Points

struct XY {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const XY&) const = default;
};

// One point of a contour point list. r and bev belong to the edge that
// starts here. rr and role are working marks of a collapsed relief's entry
// ('A') and exit ('B') points; contour_points returns them cleared.
struct Pt : XY {
    double r = 0.0;
    Bev bev{};
    double rr = 0.0;
    char role = 0;
    bool operator==(const Pt&) const = default;
};
using Pts = std::vector<Pt>;
inline Pt pt(double x, double y, double r = 0.0, double bevel = 0.0) { return Pt{{x, y}, r, plain_bevel(bevel)}; }

// Bevel effect of an IK's straight edges: volume (mm³), largest offset (mm),
// number of bevelled edges.
struct IkBevelEffect {
    double vol = 0.0;
    double off = 0.0;
    int n = 0;
};
IkBevelEffect ik_bevel_effect(std::span<const Pt> ik, double t);

// The fixed reason texts of what the solid cannot model, each at most once,
// in the order steep, noise, IK.
QStringList weld_prep_notes(const dd::Contour& c, double t, bool is_ik = false,
                            std::optional<double> t_alt = std::nullopt);

// ---------------------------------------------------------------------------
// Polygon primitives (arcs are chords unless flattened first)

double area(std::span<const Pt> pts);
double area(std::span<const XY> pts);
inline double _poly_area_signed(std::span<const Pt> pts) { return area(pts); }
// Whether Q lies within tol of the segment P-Z between its end points.
bool _on_segment(const XY& P, const XY& Q, const XY& Z, double tol = 0.5);
// Even-odd, half-open: a point on a left or bottom edge is inside.
bool _point_in_poly(std::span<const Pt> poly, double x, double y);
bool _point_in_poly(std::span<const XY> poly, double x, double y);
// The closed contour with every arc replaced by points about every step_deg.
std::vector<XY> flat_polyline(std::span<const Pt> pts, double step_deg = 3.0);

// Whether two non-adjacent edges cross properly (contours with arcs are
// tested in flattened form).
bool self_intersects(std::span<const Pt> pts);
bool self_intersects(std::span<const XY> pts);

// ---------------------------------------------------------------------------
// Corner relief circles

inline constexpr double RELIEF_TOL = 0.5;
inline constexpr double RELIEF_MAX_R = 30.0;
inline constexpr double RELIEF_MIN_R = 15.0;
inline constexpr double RELIEF_MAX_R_T = 5.0;
inline constexpr double RELIEF_MAX_FRAC = 0.3;
inline constexpr double RELIEF_MIN_WEDGE_DEG = 45.0;

struct Circle {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    bool operator==(const Circle&) const = default;
};
using Dims = std::vector<std::optional<double>>;

// Whether info row i is the tangent intersection of the arc that the row
// before it starts (no circle centre).
bool is_tangent_row(std::span<const dd::ContourPoint> points, qsizetype i);
// The corner relief circles of a contour, in the order of their info rows.
std::vector<Circle> relief_circles(const dd::Contour& c);
// Indices (travel order, possibly wrapping) of the points of one relief.
std::vector<qsizetype> _relief_run(std::span<const Pt> pts, qsizetype pos, double cx, double cy, double rr);
// Small enough against the plate thickness and size to be a drawing relief.
bool relief_size_ok(double rr, std::optional<double> t = std::nullopt, const std::optional<Dims>& dims = std::nullopt);
// One flag per circle: a relief at a reflex material corner with a real
// notch angle (kept as a sharp corner by the builder).
std::vector<bool> reflex_relief_flags(const dd::Contour& c, std::span<const Circle> circ, std::span<const Pt> pts,
                                      std::optional<double> t = std::nullopt,
                                      const std::optional<Dims>& dims = std::nullopt);

// ---------------------------------------------------------------------------
// Contour points

Pts contour_points(const dd::Contour& c, std::optional<double> t = std::nullopt,
                   std::optional<double> t_alt = std::nullopt);
// Drops entry and exit points of collapsed reliefs that only split an edge,
// are stubs or lie inside the relief; clears the working marks.
Pts _drop_redundant_ends(std::span<const Pt> pts);

// ---------------------------------------------------------------------------
// Contour healing

inline constexpr double NEEDLE_MM2 = 5.0;
inline constexpr qsizetype OVERLAP_MAX_POINTS = 200;
inline constexpr double LOOP_FRAC = 0.0005;

Pts remove_spikes(std::span<const Pt> pts);

struct OverlapRepair {
    Pts points;
    int repairs = 0;
};
OverlapRepair heal_overlaps(std::span<const Pt> pts, double tol = 0.0001);

struct LoopHealing {
    Pts points;
    std::vector<double> loops;  // absolute areas of the loops cut, in order
};
// Absent when the contour cannot be healed (an arc, zero area, a loop over
// frac of the area, or still crossing after 50 cuts).
std::optional<LoopHealing> heal_loops(std::span<const Pt> pts, double frac = LOOP_FRAC);

// ---------------------------------------------------------------------------
// Wall joint bridging and touching holes

struct MovedEdge {
    double y_old = 0.0;
    double gap = 0.0;
    bool operator==(const MovedEdge&) const = default;
};
struct Bridged {
    Pts points;
    std::vector<MovedEdge> moved;
};
// Moves straight edges parallel to x that stop 0.05 < gap <= gmax short of
// the joint line onto it (side +1: the joint lies below the edge). A move
// after which the contour crosses itself is undone. `covered(x0, x1)`, when
// given, tells whether the other wall exists over that x range.
Bridged bridge_to_joint(std::span<const Pt> ak, double line, int side, double gmax,
                        const std::function<bool(double, double)>& covered = {});

// One hole of a solid specification.
struct HoleMap {
    QString f{};
    double x = 0.0;
    double y = 0.0;
    double d = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    QString kind{};  // empty counts as "through"
    double depth = 0.0;
    double angle = 0.0;
    bool relief = false;
    QString side{};
};
// Widens round through holes of one face whose circles touch by eps each;
// returns the number of touching pairs.
int separate_tangent_holes(std::vector<HoleMap>& holes, double eps = 0.004);

}  // namespace nc1_spec
