#pragma once
// The internal helpers of step2nc1/judge/ behind judge.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/judge/judge.hpp"

namespace step2nc1::judge {

// Some cause opens with "type", "plate", "section" or "diameter", or is a
// length cause of more than 1.5 mm.
bool _hard_env(const QStringList& fact_causes);
// |second word - fourth word| of a cause, 99.0 when they do not read as
// numbers.
double _len_diff(const QString& c);
std::vector<NcHole> _rounds(const std::vector<NcHole>& holes);
std::vector<NcHole> _cones(const std::vector<NcHole>& holes);
// Holes of ho that find a free partner of equal diameter (within tol_d) in
// ht, first come first served: whether the file is the part's at all, so
// near is enough (the comparison holds the diameters as stated).
int _common_holes(const std::vector<NcHole>& ho, const std::vector<NcHole>& ht,
                  double tol_d = same::PAIRING_FACTS.diameter);

}  // namespace step2nc1::judge
