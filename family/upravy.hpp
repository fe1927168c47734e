#pragma once
// Edits of a finished part record before its NC1 is written. The DSTV
// position: the drawing readers already build their records in it (start
// at the left end of the drawing, faces as DSTV names them), so the step
// changes nothing today; where a later rule reverses a part end to end
// against its drawing, it marks every view map of the part with the part
// length, so that places named in the NC1 are still found on the drawing.

#include <vector>

#include "base/json.hpp"

namespace upravy {

// Marks every non-empty view map as reversed end to end: "obrat_x" = the
// part length (an empty map stays empty: it stands for no map).
void oznac_obrat(std::vector<base::Json>& mapy, double dlzka);

// Puts a record without errors into the DSTV position, in place.
template <class Zaznam>
void do_polohy_dstv(Zaznam& r) {
    (void)r;
}

}  // namespace upravy
