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
#include <cmath>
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
#include "nc1/interpreter/hole_depth.hpp"
#include "nc1/model.hpp"
#include "profiles/prierez/prierez.hpp"

namespace nc1::interpreter {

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
    nc1::Part (*parse_file)(const QString& path) = nullptr;
    nc1::Part (*parse_text)(const QString& text, const QString& path, int missing_id_rows) = nullptr;
};

// ---------------------------------------------------------------------------
// Text repairs and parsing

// The NC1 type codes a header's type-code row may hold.
extern const QStringList TYPE_CODES;

struct TextCount {
    QString text;
    int count = 0;
    // Why a short header was not mended: the rows it would take for the
    // grade and the quantity read as none (a grade or quantity row is the
    // one missing, not an identification row). Empty otherwise.
    QString doubt{};
};
struct InclinedStrip {
    QString text;
    int e_blocks = 0;
    int b_rows = 0;
    std::vector<int> lines{};  // 1-based, every line emptied
};

// Inserts 1 to 3 blank identification lines behind ST when the header lacks
// them (count = lines added): where the type code stands 1 to 3 rows early,
// the length behind it. Only where the rows that then become the grade and
// the quantity read as a steel grade and as a count of pieces; else the
// text is left as it is, with the doubt that names the header's rows.
TextCount repair_short_header(const QString& text);
// "v10800.00o" -> "v 10800.00o" in the lines behind the header's
// `header_rows` rows after ST (count = lines changed).
TextCount separate_glued_face_letters(const QString& text, int header_rows = 24);
// Empties the lines of the E0..E9 / B0..B9 blocks (counts: E blocks, B-block
// rows; `lines`: their line numbers), so that every other line keeps its
// number.
InclinedStrip strip_inclined_blocks(const QString& text);

// Repairs the text (glued letters, inclined blocks), parses it with the NC1
// reader, which takes the identification rows a short header lacks as empty
// (repair_short_header's count), and sets the part's repair counts. Every
// line keeps its number. The part's raw_text is the repaired text. A value
// error of the reader becomes Unsupported("unreadable NC data: <kind>:
// <message>"); a header short of a row that cannot be told (the doubt of
// repair_short_header) is Unsupported with the doubt.
nc1::Part parse_text(const QString& text, const QString& path = QString());
// The text of an NC1 file as every reader of the program takes it: UTF-8
// (one leading BOM dropped, bad bytes as U+FFFD), CR LF and CR as LF, at
// most nc1::MAX_FILE_BYTES. Throws base::IOError when the file cannot be
// read (NotRegularFile, FileTooLarge).
QString read_text(const QString& path);
// parse_text(read_text(path), path): the one reading of an NC1 file that the
// converters, the self-checks and the viewer's list, panel and drawing share.
nc1::Part parse(const QString& path);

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

struct WeldFacets {
    Facets facets;
    int steep = 0;
    int noise = 0;
};
WeldFacets weld_facets(const nc1::ContourPoint& p, double t, std::optional<double> t_alt = std::nullopt);

// Without t (absent or <= 0) the plain angle; else the weld preparation of
// the edge through t.
Bev bevel_value(const nc1::ContourPoint& p, std::optional<double> t = std::nullopt,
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
// The distance between two points.
inline double dist(const XY& a, const XY& b) { return std::hypot(a.x - b.x, a.y - b.y); }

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
QStringList weld_prep_notes(const nc1::Contour& c, double t, bool is_ik = false,
                            std::optional<double> t_alt = std::nullopt);
// The same reasons with how often each occurs in the contour: points with a
// steep facet, steep shallow facets, IK points with a bevel.
struct WeldReason {
    QString reason;
    int count = 0;
};
std::vector<WeldReason> weld_prep_counts(const nc1::Contour& c, double t, bool is_ik = false,
                                         std::optional<double> t_alt = std::nullopt);

// ---------------------------------------------------------------------------
// Polygon primitives (arcs are chords unless flattened first)

double area(std::span<const Pt> pts);
double area(std::span<const XY> pts);
// An arc that rises less than this above its chord (mm) is a straight edge.
inline constexpr double FLAT_ARC_SAGITTA = 1e-06;
// Whether the arc of radius r (its sign the side; at least half the chord)
// over a chord rises less than FLAT_ARC_SAGITTA above it; a non-finite radius
// counts as flat. Such a row is a straight edge, in the solid as in the
// drawing.
bool flat_arc(double r, double chord);
// The closed contour with every arc replaced by points about every step_deg.
std::vector<XY> flat_polyline(std::span<const Pt> pts, double step_deg = 3.0);

// Whether two non-adjacent edges cross properly (contours with arcs are
// tested in flattened form).
bool self_intersects(std::span<const Pt> pts);
bool self_intersects(std::span<const XY> pts);

// Whether b is a writing of the outline of a: same point count (at least
// three), any start vertex, either direction, radii as written or negated;
// x, y and r each within tol.
bool same_contour(std::span<const Pt> a, std::span<const Pt> b, double tol = 0.15);
// The Hausdorff distance of the two outlines (arcs flattened at 2 degrees,
// edges sampled about every `step` mm). Both need at least one point and
// step must be positive (base::ValueError otherwise).
double outline_distance(std::span<const Pt> a, std::span<const Pt> b, double step = 0.5);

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
bool is_tangent_row(std::span<const nc1::ContourPoint> points, qsizetype i);
// The corner relief circles of a contour, in the order of their info rows.
std::vector<Circle> relief_circles(const nc1::Contour& c);
// Small enough against the plate thickness and size to be a drawing relief.
bool relief_size_ok(double rr, std::optional<double> t = std::nullopt, const std::optional<Dims>& dims = std::nullopt);
// One flag per circle: a relief at a reflex material corner with a real
// notch angle (kept as a sharp corner by the builder).
std::vector<bool> reflex_relief_flags(const nc1::Contour& c, std::span<const Circle> circ, std::span<const Pt> pts,
                                      std::optional<double> t = std::nullopt,
                                      const std::optional<Dims>& dims = std::nullopt);

// ---------------------------------------------------------------------------
// Contour points

Pts contour_points(const nc1::Contour& c, std::optional<double> t = std::nullopt,
                   std::optional<double> t_alt = std::nullopt);

// The notes on the edges of a contour its rows do not state as built:
// - an outline of three rows or more whose last row neither repeats its
//   first nor carries an arc back to it is closed by a straight edge: a
//   "NOTE:" naming the face, both rows' lines and the gap when the gap is
//   within the rounding of written figures, else a "WARN:";
// - an arc whose radius is shorter than half its chord (by more than that
//   rounding): no circle of that radius joins the two points, and the edge
//   built (the half circle on the chord) is not the one the row states. One
//   "WARN:" per row, naming its line, the radius and half the chord.
// Every builder of a contour's edges (a face's outline and cut-outs, a
// tube's development) reads its contours' notes here.
QStringList contour_notes(const nc1::Contour& c);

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

// One hole of a SolidSpec.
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

    bool operator==(const HoleMap&) const = default;
};
// Widens round through holes of one face whose circles touch by eps each;
// returns the number of touching pairs. The pairs are taken in the order of
// the list; only neighbours on a grid are compared, so the work grows with
// the holes and their neighbours, not with the square of the holes.
int separate_tangent_holes(std::vector<HoleMap>& holes, double eps = 0.004);

// The pairs (i < j, in that order) of holes of one face whose footprints on
// the face (the disc of a hole, the stadium of a slot, a countersink's
// circle on its surface) overlap by more than `tol`: the distance of their
// centre lines is below the sum of their radii - tol. Neighbours are found on
// a grid; the search stops after `limit` pairs (`capped` then says so).
struct HoleOverlaps {
    std::vector<std::pair<size_t, size_t>> pairs;
    bool capped = false;
};
HoleOverlaps overlapping_holes(std::span<const HoleMap> holes, size_t limit, double tol = 0.01);
// The most overlapping pairs of holes a part is built with.
inline constexpr size_t MAX_HOLE_OVERLAPS = 1000;

// ---------------------------------------------------------------------------
// Wall thickness of section faces

// FaceValues, the walls a header states and the reading of a hole's depth:
// nc1/interpreter/hole_depth.hpp.
std::optional<double> face_value(const FaceValues& m, const QString& face);

// The faces of each section code: I "vou", U "vou", L "vu", M "vouh", B "v",
// RO "v", T "vo".
extern const std::vector<std::pair<QString, QString>> FACES;
// The wall thickness behind each face of a section code (see FACES); the
// values are the arguments as given.
FaceValues wall_thickness(const QString& code, std::optional<double> tf, std::optional<double> tw,
                          std::optional<double> b);

// ---------------------------------------------------------------------------
// Section catalogue

using profiles::core::Profil;

// The figures a header states for its section (h, b, tw, tf, kg/m; a figure
// of 0 states nothing): they tell which row a name several rows share means.
profiles::prierez::Uvedene stated_figures(const nc1::Header& header);

// The weight per metre of the section a profile name designates, as the one
// reading of a designation gives it (the rolled-section table, a nominal
// mass, the world catalogue), or none.
std::optional<double> catalog_kgm(const std::optional<QString>& profile_name,
                                  const profiles::prierez::Uvedene& stated = {});
// The stripped name, and the catalogue name it stands for when it is a short
// form (I 140 -> IPN140, U80 / UNP80 -> UPN80, digits as written).
QStringList catalog_names(const std::optional<QString>& profile_name);
// The catalogue record of the section a profile name designates: the first of
// catalog_names that the one reading of a designation reads with a weight per
// metre (the rolled-section table's row, or a record of the section's NC1
// data); none when there is none. Never throws.
std::optional<Profil> catalog_section(const std::optional<QString>& profile_name,
                                      const profiles::prierez::Uvedene& stated = {});

inline constexpr double UPN_SLOPE = 0.08;
inline constexpr double IPN_SLOPE = 0.14;
inline constexpr int UPN_PARALLEL_FROM = 310;

// How far the cross-section modelled from a row's figures may lie from the
// row's published area (a share): the agreement the sloped flanges of the
// UPN channels reach.
inline constexpr double SECTION_AREA_TOL = 0.0035;

struct SectionDetails {
    double slope = 0.0;
    std::optional<double> tf_ref{};
    double r2 = 0.0;
    QString text{};
    // The root radius to model in place of the header's, when the header's
    // radius is not the section's fillet.
    std::optional<double> r{};
};
// Flange slope and toe radius of a UPN, IPN or angle whose header dimensions
// are those of the catalogue entry. For another I or U section of a row
// whose flanges slope, or whose radius the data derive (kdes − tf) instead
// of publishing a fillet: the row's toe radius, and the root fillet that
// gives the row's published area where the section over the header's radius
// holds more steel (beyond SECTION_AREA_TOL). None otherwise.
std::optional<SectionDetails> section_details(const QString& code, const QString& profile_name, double h, double b,
                                              double tf, double tw, double r);

// ---------------------------------------------------------------------------
// Header fixes and bevel presence

struct HeaderFix {
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    QStringList notes{};
};
// Height / width written swapped (on contour and catalogue evidence) and a
// flange thickness that repeats the web thickness (I sections) corrected.
HeaderFix header_hb_fix(const QString& code, const nc1::Part& part, double h, double b, double tf, double tw, double r);
// Any AK or IK point with an angle in the 4th or 6th column.
bool has_bevels(const nc1::Part& part);
// The outer diameter of a tube exported as an unrolled plate (RO26.9/2.6 with
// h = pi D), or none.
std::optional<double> tube_as_plate(const std::optional<QString>& profile_name, double h);

// ---------------------------------------------------------------------------
// Plate thickness and outline choice

// The plate thickness a profile name states ("PL15", "BL 10x200", "PL1/2"):
// the first number above 0 that is neither the plate's width nor its length,
// or 0 where the name states none.
double name_plate_thickness(const std::optional<QString>& profile_name, double width, double length);

struct PlateThickness {
    double t = 0.0;
    QString label{};
};
PlateThickness plate_thickness(double b, double tw, double tf, const std::optional<QString>& profile_name, double h,
                               double kg_m2 = 0.0);

struct OutlineCandidate {
    QString label;
    Pts contour;
};
struct FaceHole {
    QString face;
    nc1::Hole hole;
};
struct OutlineChoice {
    qsizetype index = 0;
    QString reason{};
};
// Of differing outlines of one plate, the one that fits the header length
// and width and holds the holes; among equals the larger. Needs at least one
// candidate.
OutlineChoice pick_plate_outline(std::span<const OutlineCandidate> cands, double L, double w,
                                 std::span<const FaceHole> holes);
// The points rounded to 2 decimals (-0.0 written as 0.0), as a key.
using PointKey = std::vector<std::pair<double, double>>;

// ---------------------------------------------------------------------------
// Raw block rows of the NC1 text

// Blocks of `kind` behind the first ST line, up to a second part's ST line,
// or the reader's raw blocks of that kind when they are more.
int count_blocks(const nc1::Part& part, const QString& kind);
// The figures of every KA row of the first part the reader kept: an
// optional face letter and five figures at least, each read whole (the
// reader names every other row).
std::vector<std::vector<double>> ka_rows(const nc1::Part& part);

// The notes on the input of one part: repairs, reader warnings (every line
// the reader did not read, named with its number), raw blocks that are not
// modelled, a text cut short before its EN.
QStringList input_warnings(const nc1::Part& part, bool swapped_hb = false);
// The notes of input_warnings on lines the reading did not read into the
// part (rows dropped or skipped, mark rows not read, blocks not read, text
// after the part's end), each naming its lines; empty when every line was
// read.
QStringList unread_line_notes(const nc1::Part& part);
// The notes of input_warnings on header figures not taken as the file
// writes them: a figure that is no number, one below zero, one written with
// an exponent. What a converter and the viewer say of the header's figures.
QStringList header_figure_notes(const nc1::Part& part);
// The notes of the text repairs parse_text made (glued face letters, a
// short header, inclined-plane blocks cut out), in that order;
// input_warnings begins with them.
QStringList repair_notes(const nc1::Part& part);

// ---------------------------------------------------------------------------
// Wall pieces of the SolidSpec (the builder's table)

struct WallPiece {
    std::optional<double> t{};
    double w = 0.0;
    Pts ak{};
    std::vector<Pts> ik{};
    QString base{};
};
// Key (face letter, or letter "#" number for further pieces) -> piece, in
// the order the builder entered them.
using ResFaces = std::vector<std::pair<QString, WallPiece>>;

// Moves web and leg edges of I, U and L sections that stop short of a flange
// or the other leg onto it, where the other wall exists; one note per moved
// edge.
void bridge_walls(const QString& code, ResFaces& res_faces, const FaceValues& t, double h, double b, double r,
                  const QStringList& absent, QStringList& warn);

// ---------------------------------------------------------------------------
// Cut-away flanges

struct FaceContour {
    QString kind;    // "AK" or "IK"
    QString face;    // the face it is built on
    QString source;  // the face it was written on
    nc1::Contour contour;
};
struct StripFlange {
    QString face{};  // "o", "u" or empty
    double shift = 0.0;
};
StripFlange web_strip_flange(const QString& code, std::span<const FaceContour> contours, double h, double b, double tw);
// Sutherland-Hodgman clip to y0 <= y <= y1 (arcs as chords).
std::vector<XY> clip_to_band(std::span<const Pt> poly, double y0, double y1);
std::vector<XY> clip_to_band(std::span<const XY> poly, double y0, double y1);
// The x range of the webs inside the flange's zone, or none.
std::optional<std::pair<double, double>> flange_from_web(std::span<const Pts> webs, const QString& f, double h,
                                                         double tf, double tol = 0.5);

// Whether (x, y) lies in the polygon (its vertices in order, closed by the
// last edge). Even-odd, half-open: a point on a left or bottom edge is inside.
bool point_in_poly(std::span<const Pt> poly, double x, double y);
bool point_in_poly(std::span<const XY> poly, double x, double y);

// The least distance from p to the segment q0-q1 (to q0 when the segment has
// no length).
double segment_distance(const XY& p, const XY& q0, const XY& q1);

}  // namespace nc1::interpreter
