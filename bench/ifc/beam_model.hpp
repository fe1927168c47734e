#pragma once
// A generated steel model for the benchmarks: a grid of IfcBeam, each an
// extruded I-section with fillets, each with round holes through its web as
// IfcOpeningElement voids placed relative to the beam; and a plate with a
// grid of round holes.

#include <string>

namespace benchifc {

std::string beam_model(int beams, int openings_per_beam);

// One IfcPlate 20 mm thick with cols x rows holes of 22 mm, 72 mm apart
// along x and 60 mm along y, each an IfcOpeningElement.
std::string plate_model(int cols, int rows);

}  // namespace benchifc
