#pragma once
// A generated steel model for the benchmarks: a grid of IfcBeam, each an
// extruded I-section with fillets, each with round holes through its web as
// IfcOpeningElement voids placed relative to the beam.

#include <string>

namespace benchifc {

std::string beam_model(int beams, int openings_per_beam);

}  // namespace benchifc
