#pragma once
// The internal helpers of tekla/diel/ behind pravidla_stojiny.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_stojiny.hpp"

namespace tekla::diel {

// First pass across a break: the candidate continuation g2 has an end
// (x1, then x2) strictly within 0.02 of the break's second line zl_b.
bool _join_piece_at_break_end(const Ciara& g2, double zl_b);

// Second pass: the horizontal edge g1 has an end strictly within 0.05 of
// the break's first line zl.
bool _bridge_edge_at_break_start(const Ciara& g1, double zl);
// ... and the piece g2 an end strictly within 0.05 of its second line zp.
bool _bridge_piece_at_break_end(const Ciara& g2, double zp);
// Some solid line of `plne` at the height of g1 (both ends within 0.001)
// starts again at the break's second line zp.
bool _bridge_edge_resumes(const Ciara& g1, double zp, const std::vector<Ciara>& plne);

// The pieces of the outer line at drawn y `y_k`: every solid line with both
// ends strictly within 0.001 of it and longer than 1e-6, as (start, end),
// sorted by start, then end.
std::vector<std::pair<double, double>> _edge_line_pieces(const std::vector<Ciara>& plne, double y_k);

// The gap b1..a2 of an outer line is a view break: both ends strictly within
// 0.05 of the two lines of one break (`zlomy_k` in pairs).
bool _gap_is_view_break(double b1, double a2, const std::vector<double>& zlomy_k);

}  // namespace tekla::diel
