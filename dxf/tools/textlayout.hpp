#pragma once
// Placement of TEXT, ATTRIB, ATTDEF and MTEXT lines: where each line's
// baseline starts, its direction, cap height, width factor and slant, from
// the entity's alignment, rotation, OCS and generation flags, and MTEXT
// paragraphs with word wrapping at the reference width.
//
// Widths come from a measuring function; without one, from the built-in
// advance widths of a common sans-serif face (the proportions of DejaVu
// Sans), so measured boxes are stable and need no font machinery.

#include <array>
#include <functional>
#include <vector>

#include <QString>

#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"

namespace dxf::tools {

// Width in drawing units of a text line of the given cap height and width
// factor. `font` is the text style's font (file name as stored, may be empty).
using TextMeasure =
    std::function<double(const QString& text, const QString& font, double cap_height, double width_factor)>;

// The built-in estimate.
double estimate_text_width(const QString& text, double cap_height, double width_factor = 1.0);
// Descender below the baseline, in cap heights.
constexpr double kDescender = 0.32;

// TEXT content with its control codes resolved: %%c Ø, %%d °, %%p ±, %%%
// %, %%nnn the character nnn; %%u, %%o and %%k (underline, overline,
// strike-through toggles) removed.
QString decode_text_codes(const QString& raw);

struct TextLine {
    QString text;
    QString font;         // the style's font file ("arial.ttf", "txt" ...), may be empty
    tags::Vec3 origin;    // start of the baseline (WCS)
    tags::Vec3 dir{1, 0, 0};  // unit direction of the baseline (WCS)
    tags::Vec3 up{0, 1, 0};   // unit direction of the glyphs' vertical (WCS)
    double cap_height = 1;
    double width_factor = 1;
    double oblique = 0;   // degrees, slanting the glyphs' vertical toward dir
    double width = 0;     // along dir, drawing units

    // A point given in drawing units along the baseline (x) and up (y).
    tags::Vec3 at(double x, double y) const {
        return origin + dir * (x + y * std::tan(geom::radians(oblique))) + up * y;
    }
    // The line's box from the baseline to the cap height, counter-clockwise
    // from the start of the baseline.
    std::array<tags::Vec3, 4> box() const { return {at(0, 0), at(width, 0), at(width, cap_height), at(0, cap_height)}; }
};

// The line of a TEXT, ATTRIB or ATTDEF.
TextLine layout_text(const entities::Entity& text, const TextMeasure& measure = {});
// The lines of an MTEXT, in reading order. An MTEXT with columns flows its
// content (its own and its linked columns') from the top of the first
// column down and on to the next at a column break or where the column's
// height ends; columns are the column width apart plus the gutter.
std::vector<TextLine> layout_mtext(const entities::Entity& mtext, const TextMeasure& measure = {});
// The unit direction of an MTEXT's lines in WCS. An MTEXT is no OCS
// entity: its insertion point and text_direction are WCS values, and its
// extrusion only gives the normal, so its glyphs' vertical is the normal
// crossed with the direction. A rotation without a text_direction turns
// in the plane of the OCS. With neither, the lines run along the WCS X
// axis (projected into the text's plane; the OCS X axis when the normal
// lies along X): CAD programs leave the direction out exactly when it is
// the WCS X axis, whatever the extrusion.
tags::Vec3 mtext_direction(const entities::Entity& mtext);
// Where a text stands, as a reader of a drawing places it beside others:
// the start of the baseline of its first line. A TEXT's, ATTRIB's or
// ATTDEF's insertion point as stored (group 10) when it is aligned on the
// left of its baseline, "aligned" or "fit"; aligned otherwise, the start its
// alignment point (group 11) gives where group 10 is left at 0,0 or lies
// further than the text's width from it;
// an MTEXT's first line laid out from its attachment point (an MTEXT
// attached top-left, the default, has its insertion point a cap height
// above its first baseline). The insertion point when the layout gives no
// finite point; any other entity's "insert".
tags::Vec3 text_point(const entities::Entity& e);
// The text style's font of an entity ("" when the style is unknown).
QString style_font(const entities::Entity& e);

}  // namespace dxf::tools
