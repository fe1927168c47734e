#pragma once
// Bend layout of bent tubes: the planar centre line of a bent part
// (straight runs, circular arcs and sharp mitred joints, parameterised by
// the developed length s), the reading of KA bend rows and the layout of a
// tube's bends on its inner radius, on a neutral fibre or on its axis.
//
// Plane conventions: all bends of a part lie in the x-y plane of the NC
// frame; the centre line starts at (0, 0) heading along +x; headings are
// radians, counter-clockwise positive, never normalised. A KA row with a
// positive angle turns the line towards -y (clockwise).
//
// KA row: [x1, y1, x2, y2, angle, R]: the bend line from (x1, y1) to
// (x2, y2) (perpendicular to the tube axis), the angle in degrees (0: no
// bend) and the optional inner radius R (missing or below SHARP_BELOW: a
// sharp bend). x is the middle of the bend's arc on the developed axis, or
// the apex of a sharp bend.
//
// Refusals are BendError, an invalid-value error carrying the reason. Pure
// functions of their arguments: no state, any thread.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"

namespace nc1 {

inline constexpr double TOL_POS = 0.05;      // mm
inline constexpr double SHARP_BELOW = 1.0;   // mm
inline constexpr double MAX_ANGLE = 359.0;   // degrees
inline constexpr double MAX_SHARP = 175.0;   // degrees
inline constexpr double K_MIN = 0.3;

class BendError : public base::ValueError {
public:
    explicit BendError(const QString& reason) : base::ValueError(reason, "BendError") {}
};

// One piece of the centre line.
// 'S' straight: s0..s1, starting at (x, y) with heading th0.
// 'A' arc: s0..s1, starting at (x, y) with heading th0, sense sg (+1 left /
//     counter-clockwise, -1 right), centre-line radius Rc; it turns by
//     (s1 - s0) / Rc.
// 'J' sharp joint of zero length at s = s0 = s1, apex (x, y), heading th0
//     before and th1 after it.
struct Segment {
    char tag = 'S';
    double s0 = 0.0;
    double s1 = 0.0;
    double x = 0.0;
    double y = 0.0;
    double th0 = 0.0;
    double sg = 0.0;
    double Rc = 0.0;
    double th1 = 0.0;
    bool operator==(const Segment&) const = default;
};
Segment seg_straight(double s0, double s1, double x, double y, double th);
Segment seg_arc(double s0, double s1, double x, double y, double th0, double sg, double Rc);
Segment seg_joint(double s, double x, double y, double th0, double th1);

// Header positions x0..x1 (one arc measured on the neutral fibre) lie on the
// centre line from g0 to g1.
struct MapEntry {
    double x0 = 0.0;
    double x1 = 0.0;
    double g0 = 0.0;
    double g1 = 0.0;
    bool operator==(const MapEntry&) const = default;
};

// A point of the centre line and its heading.
struct Pose {
    double x = 0.0;
    double y = 0.0;
    double th = 0.0;
};

struct BendPath {
    double L = 0.0;                 // developed length; s runs 0..L
    std::vector<Segment> segs{};    // in order of s
    QStringList notes{};            // the notes of the layout that built it
    std::vector<MapEntry> xmap{};   // header -> centre line (neutral reading only)
    QString mode = QStringLiteral("positions");  // "positions", "rolled" or "neutral"

    // Header position -> parameter s of the centre line.
    double geo_x(double x) const;
    // Point and heading at s, extended straight beyond 0 and L. "no segment
    // at s=<s>" for a position inside (0, L) that no record holds.
    Pose at(double s) const;
    // One straight or arc record evaluated at s (not clamped to its span).
    static Pose _on(const Segment& seg, double s);
    std::vector<Segment> arcs() const;
    std::vector<Segment> joints() const;
    std::vector<Segment> runs() const;
    // Signed total turn in radians (counter-clockwise positive).
    double total_turn() const;
    Pose end_frame() const;
    // n + 1 evenly spaced points from start to end, n = max(2, L / step).
    std::vector<std::pair<double, double>> polyline(double step = 5.0) const;

private:
    Pose _ext(double s_end, double s) const;
};

// A KA row read: position (middle of x1, x2), signed angle, radius, file
// index, the span across the section.
struct Row {
    double x = 0.0;
    double ang = 0.0;
    std::optional<double> R{};
    int k = 0;
    std::pair<double, double> y{0.0, 0.0};
};
struct Rows {
    std::vector<Row> rows{};
    int zero = 0;  // rows dropped for angle 0
};
Rows parse_rows(const std::vector<std::vector<double>>& rows);

// The layout of a bent tube: inner-radius reading, else the neutral-fibre
// reading, else the axis reading; the inner reading's refusal when all fail.
BendPath layout(double L, double D, const std::vector<std::vector<double>>& rows_raw);

// The header length read on a neutral fibre at R + k D (k bisected in
// 0.3 .. 0.5), the bends keeping the axis radius R + D / 2. `why` is the
// inner-radius reading's refusal text.
BendPath layout_neutral(double L, double D, const std::vector<std::vector<double>>& rows_raw, const QString& why);

}  // namespace nc1
