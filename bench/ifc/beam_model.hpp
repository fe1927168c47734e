#pragma once
// A generated steel model for the benchmarks: a grid of IfcBeam, each an
// extruded I-section with fillets, each with round holes through its web as
// IfcOpeningElement voids placed relative to the beam; and a plate with a
// grid of round holes.

#include <string>

namespace benchifc {

// `fillets`: the HE 300 A's root radius of 27 mm (else the I without it).
std::string beam_model(int beams, int openings_per_beam, bool fillets = true);

// One IfcPlate 20 mm thick with cols x rows holes of 22 mm, 72 mm apart
// along x and 60 mm along y, each an IfcOpeningElement.
std::string plate_model(int cols, int rows);

// One IfcPlate 300 x 200 x 20 as a detailing program exports it: a faceted
// brep of about 400 triangles (four holes of 22 mm, each in 24 facets), with
// `openings` more round holes as IfcOpeningElement voids.
std::string faceted_plate_model(int openings);

}  // namespace benchifc
