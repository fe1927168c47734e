#pragma once
// What the NC1 fuzz target does with one input, shared with the test that
// replays the corpus folder nc1/fuzz/nc1_parse_text/ (our own seeds and the
// inputs that once failed): decode the bytes as the file reader does and read
// them. The reader never refuses a text, so any exception is a finding; so is
// a number that is not finite (a damaged value must become a warning, never
// a NaN or an infinity that passes on to the drawing), a hole of negative
// diameter and a record that names a source line the text does not have.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"
#include "base/py/pytext.hpp"
#include "nc1/parser.hpp"

namespace nc1::fuzz {

// The rule the reading of `text` breaks, or an empty string.
inline std::string check_part(const Part& part, const QString& text) {
    // The reader splits lines as Python's str.splitlines does.
    const int lines = int(base::py::splitlines(text).size()) + 1;
    auto finite = [](double v) { return std::isfinite(v); };
    auto line_ok = [lines](int n) { return n >= 0 && n <= lines; };
    const Header& h = part.header;
    for (double v : {h.length, h.height, h.width, h.flange_thickness, h.web_thickness, h.radius, h.weight_per_m,
                     h.paint_surface, h.angles[0], h.angles[1], h.angles[2], h.angles[3]})
        if (!finite(v)) return "a header value is not finite";
    if (h.length2 && !finite(*h.length2)) return "the second length is not finite";
    for (const Contour& c : part.contours)
        for (const ContourPoint& p : c.points) {
            if (!finite(p.x) || !finite(p.y) || !finite(p.radius)) return "a contour point is not finite";
            for (double e : p.extra)
                if (!finite(e)) return "a contour column is not finite";
            if (!line_ok(p.line_no)) return "a contour point names line " + std::to_string(p.line_no);
        }
    for (const Hole& o : part.holes) {
        for (double v : {o.x, o.y, o.diameter, o.depth, o.slot_dx, o.slot_dy, o.slot_angle})
            if (!finite(v)) return "a hole value is not finite";
        // A damaged row, never a hole (nor a marking point).
        if (o.diameter < 0.0) return "a hole has a negative diameter";
        if (!line_ok(o.line_no)) return "a hole names line " + std::to_string(o.line_no);
    }
    for (const Marking& m : part.markings) {
        for (double v : {m.x, m.y, m.angle, m.text_height})
            if (!finite(v)) return "a marking value is not finite";
        if (!line_ok(m.line_no)) return "a marking names line " + std::to_string(m.line_no);
    }
    return {};
}

inline std::string parse_text_input(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = base::decode(bytes, "utf-8", base::DecodeErrors::Replace);
    return check_part(parse_text(text), text);
}

}  // namespace nc1::fuzz
