#pragma once
// Drawing geometry of an NC1 part: the drawing model (face views stacked
// top flange, web, bottom flange, back, with outlines, cut-outs, holes,
// auxiliary lines and angle dimensions; the cross-section; the pointed ends
// that need two saw cuts), the tables of faces per profile type, and the
// routines that compute every piece of it.
//
// Face coordinates are those of the part model (see model.hpp). In the
// drawing the views share one x axis and one scale; on faces `o` and `h` the
// face's y runs downward from the top edge of its band, on `v` and `u`
// upward from the bottom edge (FaceView::y_dir).
//
// The model holds value copies of the part's records: nothing refers back
// into the part, and a consumer may edit the model freely. Everything here
// is pure: no state between calls, the part is never changed.

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "nc1/model.hpp"

namespace nc1 {

// A point of the drawing in millimetres (face or section coordinates).
struct Point2 {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point2&) const = default;
};

// An auxiliary line across a view at constant y: "thin" (inner face of a
// flange or leg), "dashed" (faces behind the face) or "axis" (centre line).
struct AuxLine {
    double y = 0.0;
    QString style{};
    bool operator==(const AuxLine&) const = default;
};

// The angle dimension of a skew end: the corner at the extreme x of that end,
// the header's angle, and the far end of the skew outline edge at the corner.
struct DimAngle {
    double x = 0.0;
    double y = 0.0;
    double deg = 0.0;
    bool at_end = false;  // false: the start (smallest x); true: the far end
    std::optional<Point2> edge{};
    bool operator==(const DimAngle&) const = default;
};

// A hole of a round tube's shell projected into a side view, as the drawing
// widget attaches it to its tube side views.
struct ShellHole {
    double x = 0.0;   // centre along the part
    double z = 0.0;   // centre across the side view
    double d = 0.0;   // diameter
    double ex = 0.0;  // oval extension along x (0 without a slot)
    double ph = 0.0;  // projected height
    bool visible = true;
    bool operator==(const ShellHole&) const = default;
};

using Polyline = std::vector<Point2>;

// One face of the part as drawn.
struct FaceView {
    QString face{};
    double width = 0.0;  // extent across the face, the band height before scaling
    int y_dir = 1;       // -1 for "o" and "h", +1 for "v" and "u"
    std::vector<Contour> outlines{};  // outer contours; never empty in a built model
    std::vector<Contour> cutouts{};
    std::vector<Hole> holes{};
    std::vector<AuxLine> aux{};
    bool synthesized = false;  // outlines hold one rectangle from the header
    std::vector<DimAngle> angle_dims{};
    std::vector<Contour> overlay_solid{};  // open polylines drawn solid (tube side view)
    std::vector<Contour> hidden{};         // open polylines drawn as hidden lines
    bool outlines_visible = true;          // false: outlines hold only a tube's bounding band

    // Attached by the drawing widget to the side views of a round tube's
    // shell; every other view leaves them empty.
    QString nazov{};  // caption of the view
    std::vector<Polyline> plast_viditelne{};
    std::vector<Polyline> plast_skryte{};
    std::vector<ShellHole> plast_diery{};

    bool operator==(const FaceView&) const = default;
};

// The cross-section in its own plane: x across the width from 0 to width,
// y up the height from 0 to height.
struct Section {
    QString kind{};  // "poly" or "ring"
    double width = 0.0;
    double height = 0.0;
    // "poly": counter-clockwise polygons, first point not repeated; the first
    // is the outline, a second one the inner boundary of a hollow section.
    std::vector<Polyline> polygons{};
    // "ring": (outer diameter, inner diameter); inner 0.0 for a solid bar.
    std::pair<double, double> diameters{0.0, 0.0};
    bool operator==(const Section&) const = default;
};

// One way of the sawyer's first cut at a pointed end: along the edge from
// `origin` through `tip`, extended to `ext` at the height of `close_to`.
struct SawVariant {
    Point2 origin{};
    Point2 tip{};
    Point2 ext{};
    Point2 close_to{};
    double x_extreme = 0.0;
    bool operator==(const SawVariant&) const = default;
};

// A pointed end of the part (two skew cuts meeting in a tip).
struct SawCutEnd {
    bool at_end = false;
    Point2 tip{};
    std::vector<SawVariant> variants{};  // main edge first, then the short one
    bool operator==(const SawCutEnd&) const = default;
};

// The whole drawing of one part.
struct DrawingModel {
    double length = 0.0;
    QString type_code{};
    std::vector<FaceView> views{};  // top to bottom in STACK_ORDER
    std::optional<Section> section{};
    std::vector<SawCutEnd> saw_ends{};  // at most one at the start, then one at the end
    bool operator==(const DrawingModel&) const = default;
};

// ---------------------------------------------------------------------------
// Tables.

// Type code -> faces that always get a view, in table order ("o", "v", "u"
// for "I"). Codes without an entry ("SO", unknown codes) give an empty list.
QStringList expected_faces(const QString& type_code);
// Whether the table has an entry for the code.
bool has_expected_faces(const QString& type_code);

// Views are stacked top to bottom in this order.
extern const QStringList STACK_ORDER;

// Types whose back face `h` is the other side of the web (no view of its own).
bool is_single_wall_type(const QString& type_code);

// ---------------------------------------------------------------------------
// Widths, auxiliary lines, scanlines.

// The x-intervals (x0 <= x1, sorted) in which the horizontal line at `y`
// lies inside the contours, each contour taken by itself (not united, inner
// contours not subtracted). Crossings are half-open: an edge counts when its
// lower end lies on the line, not its upper end.
std::vector<std::pair<double, double>> scanline_segments(std::span<const Contour> contours, double y);

// ---------------------------------------------------------------------------
// Cross-section, angle dimensions, saw ends, tube side view.

// The side view of a round tube of diameter `d` (> 0) from its unrolled shell.
struct TubeSideView {
    Contour rect{};                       // the bounding band x0..x1 x 0..d
    std::vector<Contour> overlay_solid{};  // front pieces, then bottom and top silhouettes
    std::vector<Contour> hidden{};         // back pieces
};

// ---------------------------------------------------------------------------
// The builder.

// Bounding signature of a non-empty list of contours: extents and the total
// number of points. Two lists are the same outline when all five are equal.
struct BBox {
    double x_min = 0.0;
    double x_max = 0.0;
    double y_min = 0.0;
    double y_max = 0.0;
    std::size_t points = 0;
    bool operator==(const BBox&) const = default;
};

// The drawing model of a parsed part. Reads header, contours and holes;
// changes nothing.
DrawingModel build_drawing_model(const Part& part);

}  // namespace nc1
