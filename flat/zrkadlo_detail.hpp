#pragma once
// The internal helpers of flat/ behind zrkadlo.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/zrkadlo.hpp"

namespace flat::zrkadlo {

// One contour of a piece of length L mirrored: x → round(L − x, 2), y kept,
// run the other way (family's contour reversal).
Obrys _obrat(const Obrys& pts, double L);

// The turnings of section `code` of a part L long with height h and width b,
// the identity first: I 4, U 2, an equal-leg L (|h − b| < 0.1) 2, M 4, B 4,
// any other code the identity alone. Fresh maps on every call.
std::vector<Otocenie> _varianty(const QString& code, double L, double h, double b);

// The corners of one closed outline: points lying ≤ 0.3 mm off the line
// through their two neighbours are dropped, as are repeats within 0.05 of
// the last kept corner.
std::vector<Bod2> _vrcholy(const std::vector<Bod2>& pts);
// The corners of every face of the record's section, in the section's face
// order; a face without an outer contour is its bounding rectangle.
base::OrderedMap<QString, std::vector<Bod2>> _obrysy(const Vysledok& r);
// The same point set within TOL, matched first-fit in list order.
bool _rovnake_body(const std::vector<Bod2>& A, const std::vector<Bod2>& B);

}  // namespace flat::zrkadlo
