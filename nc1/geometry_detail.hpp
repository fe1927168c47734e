#pragma once
// The internal helpers of nc1/ behind geometry.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/geometry.hpp"

namespace nc1 {

// Drawn width of a face across the part: pi * height on `v`/`h` of a round
// tube ("RO"), else height on `v`/`h` and width on the flange faces.
double _face_width(const QString& code, const QString& face, const Header& hdr);

// The thickness, hidden-face and centre lines of one face, from the header.
std::vector<AuxLine> _aux_lines(const QString& code, const QString& face, const Header& hdr);

// The idealised cross-section from the header dimensions; none for T, SO,
// unknown codes, h <= 0 or dimensions that do not allow one.
std::optional<Section> _section(const QString& code, const Header& hdr);

// Appends the angle dimension of one skew end to `view.angle_dims`, placed
// on the view's longest outline; nothing for |deg| < 1e-9 or no outline.
void _attach_angle(FaceView& view, double deg, bool at_end, bool allow_edge = true);

// The pointed end of `outline` at the start (at_end false) or the far end,
// with both variants of the first cut; none when that end has no single tip.
std::optional<SawCutEnd> _saw_double_cut(const Contour& outline, bool at_end);

// None when the contours hold no point at all.
std::optional<TubeSideView> _project_tube_view(std::span<const Contour> outlines, std::span<const Contour> cutouts,
                                               double d);

// A new AK rectangle (0,0) (length,0) (length,width) (0,width) (0,0) on `face`.
Contour _rect_contour(const QString& face, double length, double width);

BBox _bbox(std::span<const Contour> contours);

}  // namespace nc1
