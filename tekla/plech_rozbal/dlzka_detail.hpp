#pragma once
// The internal helpers of tekla/plech_rozbal/ behind dlzka.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/dlzka.hpp"

namespace tekla::plech_rozbal {

// After the run on the views turned by a quarter turn: each bend line at
// height y becomes a line across the whole extent Lb along the bends at
// x = W − y (W the unfolded width; x and Lb rounded to 2 decimals).
void _ka_z_otocenych(std::vector<drawing::diery::Ohyb>& ka, double W, double Lb);

// After the run with length and width exchanged (section beside the face
// view): each bend line at height y becomes a line at x = y across Lb, its
// angle's sign reversed.
void _ka_z_vedla(std::vector<drawing::diery::Ohyb>& ka, double Lb);

}  // namespace tekla::plech_rozbal
