#pragma once
// A part as a shop drawing shows it seen square onto one of its faces: the
// face's outlines and cut-outs, the faces behind it seen through (where the
// near face covers them, hidden; where it is cut away, seen), the faces
// seen edge-on as their thickness with a line across it at every corner
// where an outline edge runs across them, the thickness lines of the
// drawing model, and the holes: the near and the far face's as circles (the
// far one's hidden), those of faces seen edge-on as their two edges across
// the thickness.
//
// Coordinates are the near face's (see model.hpp): x along the part, y
// across the face. Arcs are given as chords of at most 5 degrees. Only the
// header's section sizes and the part's contours and holes are read; the
// part is never changed.

#include <vector>

#include <QString>

#include "nc1/geometry.hpp"
#include "nc1/model.hpp"

namespace nc1 {

// A straight piece of the drawing and what it draws: "outline" (an edge of
// the near face), "bevel" (the other side's edge of an edge cut at an
// angle through the thickness, inside the outline, which runs on the longer
// side; seen where the outline is written at the face's inner side, depth
// 0), "behind" (an edge of a face behind it),
// "edge" (a line across a face seen edge-on at a corner of its outline),
// "smooth" (one where its outline runs on without a corner: an arc's
// tangent joint or its extreme along the part; an export may leave it
// out), "side" (a side of a face seen edge-on, along the part), "thickness" (a thickness or hidden-face line of
// the drawing model, a taper-flange section's inner flange faces at the toe
// and at the web), "hole_edge" (a hole of a face seen edge-on).
struct SideLine {
    Point2 a{}, b{};
    bool hidden = false;
    QString kind{};
    QString face{};  // the face the piece belongs to
    // An outline edge cut at an angle through the thickness: how far the
    // edge of its other side lies from it (on the side the bevel's sense
    // gives; the "bevel" pieces stand on both).
    double offset = 0.0;
    bool operator==(const SideLine&) const = default;
};

// A hole seen square on: the near face's, or the far face's (hidden).
// A slot's extension from its first end's centre to its other: its dx and
// dy turned by its angle; (0, 0) for a round hole.
Point2 slot_axis(const Hole& h);

struct SideHole {
    Hole hole{};
    double x = 0.0, y = 0.0;  // its middle in the near face's coordinates
    bool hidden = false;
    bool operator==(const SideHole&) const = default;
};

// A rounded corner of a hollow section: where the near face's outline
// meets a side wall, the rounding drawn within `reach` of it (the corner
// radius, stretched along the part on an edge cut at an angle).
struct SideCorner {
    Point2 at{};
    double reach = 0.0;
    bool operator==(const SideCorner&) const = default;
};

struct SideView {
    QString face{};      // the near face
    double width = 0.0;  // the extent across the near face
    std::vector<SideLine> lines{};
    std::vector<SideHole> holes{};
    std::vector<SideCorner> corners{};
    bool operator==(const SideView&) const = default;
};

// Whether `face` of a part of section code `code` can be seen square on in
// a shop drawing: the web and the flanges of an I or a channel, a tee's
// stem and flange, the walls of a hollow section, both legs of an angle, a
// plate's face; of a plate also "o" and "u", the plate seen from its upper
// and its lower edge (its face edge-on).
bool has_side_view(const QString& code, const QString& face);

// The part seen square onto `face` from outside (none of has_side_view's
// faces: an empty view); `from_within`: an angle's leg u seen from its inner
// face, leg v standing toward the viewer; a plate seen from its edge with
// face v's side toward its viewer at y = the thickness (else at y = 0).
SideView build_side_view(const Part& part, const QString& face, bool from_within = false);

// The part seen along its length from an end: the section's outline (its
// corners sharp, as the header's sizes give it) and, across each face's
// thickness, the two edges of each of its holes (hidden, inside the
// material). Coordinates are the section's: x across it (a flange's own y;
// a channel's back, an angle's heel and a hollow section's wall h at 0),
// y up face v (a plate's thickness across, its width up).
SideView build_end_view(const Part& part);

// The corners of a contour with each arc given as chords of at most 5°
// (the ring closed, its first point last again).
std::vector<Point2> contour_polyline(const Contour& c);

}  // namespace nc1
