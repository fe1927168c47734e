#pragma once
// The in-memory model of one DSTV NC1 part: header, outer and inner contours,
// holes, markings, blocks kept as text, and the reader's warnings.
//
// Face conventions: every operation belongs to one face, `v` (web or front),
// `o` (top flange), `u` (bottom flange) or `h` (back). x runs along the part,
// y across the face. On `o` and `u` y = 0 lies on the back plane of the
// section (back of a channel's web, heel of an angle, back wall of a hollow
// section); on `v` and `h` y = 0 lies on the side of the `u` flange.
// Millimetres and degrees throughout.
//
// The records are plain values without validation; whoever holds a Part may
// edit it in place.

#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace nc1 {

// The face letters in their fixed order.
extern const std::array<QString, 4> FACES;

// DSTV profile type code -> display text, in table order.
extern const std::vector<std::pair<QString, QString>> TYPE_NAMES;

// The 24 rows that follow the ST line.
struct Header {
    QString order{};
    QString drawing{};
    QString phase{};
    QString piece{};
    QString grade{};
    int quantity = 0;
    QString profile_name{};
    QString type_code{};  // upper case as read
    double length = 0.0;
    std::optional<double> length2{};  // second value of a dual length row
    double height = 0.0;
    double width = 0.0;
    double flange_thickness = 0.0;
    double web_thickness = 0.0;
    double radius = 0.0;
    double weight_per_m = 0.0;
    double paint_surface = 0.0;
    // Web start, web end, flange start, flange end.
    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    std::array<QString, 4> texts{};

    // TYPE_NAMES entry of type_code, or "Neznamy typ '<code>'".
    QString type_name() const;
    // True when an end is cut at an angle (|angle| > 1e-9).
    bool has_mitre() const;

    bool operator==(const Header&) const = default;
};

// One row of an AK or IK block.
struct ContourPoint {
    double x = 0.0;
    double y = 0.0;
    // Radius of the vertex; a negative value with y suffix `w`/`t` marks a
    // corner relief.
    double radius = 0.0;
    QString x_suffix{};  // reference edge of x: u, o, s
    QString y_suffix{};
    std::vector<double> extra{};  // numeric columns after the radius
    int line_no = 0;            // 1-based source line, 0 when not read from a file

    bool operator==(const ContourPoint&) const = default;
};

// One AK (outer) or IK (inner) contour on one face.
struct Contour {
    QString kind{};
    QString face{};
    std::vector<ContourPoint> points{};  // file order; the ring is not closed here

    // Extents over all points; 0.0 for a contour without points.
    double x_min() const;
    double x_max() const;
    double y_min() const;
    double y_max() const;

    bool operator==(const Contour&) const = default;
};

// Whether a row is a corner-relief row (y suffix `t` or `w`): corner data,
// not a vertex of the outline.
bool is_relief_row(const ContourPoint& p);

// Twice the signed area of the polygon through an outline's vertices in
// their order, the ring closed from the last to the first: above zero when
// they run counter-clockwise (y up), zero for fewer than three. `xy(p)`
// gives a vertex as a pair of doubles; without it the vertex's members x
// and y are taken. Every outline's area and direction is this one sum.
template <class Points, class XY>
double twice_signed_area(const Points& pts, XY xy) {
    double s = 0.0;
    if (std::size(pts) < 3) return s;
    auto prev = xy(*std::prev(std::end(pts)));
    for (const auto& p : pts) {
        const auto q = xy(p);
        s += prev.first * q.second - q.first * prev.second;
        prev = q;
    }
    return s;
}
template <class Points>
double twice_signed_area(const Points& pts) {
    return twice_signed_area(pts, [](const auto& p) { return std::pair<double, double>(p.x, p.y); });
}

// The direction an outline's vertices are written in: -1.0 when twice
// their signed area is below -1e-6 (clockwise, y up), +1.0 otherwise (also
// without area).
template <class Points, class XY>
double travel_sense(const Points& pts, XY xy) {
    return twice_signed_area(pts, xy) < -1e-06 ? -1.0 : 1.0;
}

// The factor that turns the radius a contour row carries into the absolute
// sense of its arc (> 0: the arc runs counter-clockwise, its centre left of
// the chord). The radius of an outer contour (kind "AK", or none) is read
// relative to the direction it is written in, + convex and - concave: -1.0
// when its vertices (relief rows left out) run clockwise, unless its
// roundings meet the straight edges beside them tangentially only when each
// radius is the arc's own turn (as some writers give it): then +1.0. An
// inner contour's radius is absolute already: +1.0. Every reader that turns
// a row's radius into an arc multiplies by this factor; a writer of outer
// contours writes relative radii.
double arc_sense(const Contour& c);

// One row of a BO block.
struct Hole {
    QString face{};
    double x = 0.0;
    double y = 0.0;
    double diameter = 0.0;
    QString x_suffix{};
    // Letter after y: "" plain, g thread, l left-hand thread, s countersink,
    // m marking point.
    QString hole_type{};
    double depth = 0.0;
    bool slot = false;
    double slot_dx = 0.0;
    double slot_dy = 0.0;
    double slot_angle = 0.0;
    int line_no = 0;

    bool operator==(const Hole&) const = default;
};

// One row of an SI block.
struct Marking {
    QString face{};
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    double text_height = 0.0;
    QString text{};
    int line_no = 0;

    bool operator==(const Marking&) const = default;
};

// A block kept as text (KA, PU, PR, KO, SC, TO, UE). The rows of KA and PR
// carry no face letter of their own: `face` is the face of the rows before
// them, empty when none had one.
struct RawBlock {
    QString kind{};
    QString face{};
    QStringList lines{};
    std::vector<int> line_nos{};  // the 1-based source line of each of `lines`

    bool operator==(const RawBlock&) const = default;
};

// One parsed NC1 part.
struct Part {
    QString path{};
    Header header{};
    std::vector<Contour> contours{};  // AK and IK of all faces, file order
    std::vector<Hole> holes{};
    std::vector<Marking> markings{};
    std::vector<RawBlock> raw_blocks{};
    QStringList warnings{};
    QString raw_text{};

    // Counts of the text repairs made by the NC1 interpreter before it hands
    // the text to the reader; absent on parts read by the reader directly
    // (readers take them as 0 and (0, 0)).
    std::optional<int> glued_rows{};
    std::optional<int> header_lines_added{};
    std::optional<std::pair<int, int>> inclined_skipped{};
    std::vector<int> inclined_lines{};  // the lines of those blocks, emptied before reading
    // Set by the SolidSpec builder when it reads a special profile
    // without a section as a thin channel and changes the part into that
    // channel: the approximation line every later build of the part repeats.
    std::optional<QString> so_channel{};

    // The part's own contours on `face` (and of `kind` when given), in order.
    std::vector<Contour*> contours_on(const QString& face, const std::optional<QString>& kind = std::nullopt);
    std::vector<const Contour*> contours_on(const QString& face,
                                            const std::optional<QString>& kind = std::nullopt) const;
    // The part's own holes on `face`, in order.
    std::vector<Hole*> holes_on(const QString& face);
    std::vector<const Hole*> holes_on(const QString& face) const;
    // Faces of FACES that carry a contour or a hole, in FACES order.
    QStringList faces_used() const;

    bool operator==(const Part&) const = default;
};

// The file name without its extension (from the last dot; a name that
// begins with dots has none there: ".nc1" stays ".nc1").
QString file_stem(const QString& file_name);

// The mark of a part, one for every program: its piece row, trimmed; a part
// whose piece row is blank is named after its file (`file_name`, the last
// component of its path, without its extension).
QString part_mark(const Header& header, const QString& file_name);

}  // namespace nc1
