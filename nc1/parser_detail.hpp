#pragma once
// The internal helpers of nc1/ behind parser.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <string_view>

#include "nc1/parser.hpp"

namespace nc1 {

NumToken _num(QStringView token);
// A figure of a block row read whole: `_num`'s number, and the letters after
// its digits, if any, one of `letters` (a single letter). No value for a
// token that is no number or carries letters the position does not know.
NumToken _row_figure(QStringView token, std::u16string_view letters);

// A header figure read whole, from its trimmed and non-empty text: a number
// as Python's float() reads it ("+300", "300.", "1e3"). None for any other
// text: a comma is no decimal mark there, and a letter after the digits
// ("61O", "200.00u") is no figure.
std::optional<double> _header_figure(QStringView text);
// Header-number rule: trimmed; empty gives `default_value`; a figure read
// whole gives its value; any other text gives `default_value` and sets
// `unreadable`.
double _to_float(QStringView text, double default_value = 0.0, bool* unreadable = nullptr);

Header _parse_header(std::span<const QStringView> rows, QStringList& warnings);

// Reads the rows behind the header into contours, holes, markings and raw
// blocks of `part`, with line-numbered warnings.
void _parse_blocks(std::span<const NumberedLine> lines, Part& part);

// Row readers; `tokens` are the row's words after the face letter.
std::optional<ContourPoint> _parse_point(const std::vector<QStringView>& tokens, int line_no, QStringList& warnings,
                                         QStringView kind = u"AK");
std::optional<Hole> _parse_hole(const std::vector<QStringView>& tokens, const QString& face, int line_no,
                                QStringList& warnings);
// The height token may carry the text written on without a blank ("20r4055"):
// height 20, text 4055. An angle or a height that is no number leaves the
// warning that the mark's text was not read.
std::optional<Marking> _parse_marking(const std::vector<QStringView>& tokens, const QString& face, int line_no,
                                      QStringList& warnings);

// Soft checks of the outer contours against the header (warnings only).
void _sanity_checks(Part& part);
// Replaces outer contours that cover too little of the part's length by
// contours built from the header.
void _repair_unreliable_contours(Part& part);

}  // namespace nc1
