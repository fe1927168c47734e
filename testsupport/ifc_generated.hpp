#pragma once
// A generated steel structure in IFC text for the 3D loading benchmarks, as a
// detailing program exports it: every element has its own representation
// (no shared geometry), lengths in millimetres, a few properties per part.
// Columns are HEA extrusions, beams IPE extrusions between them, end plates
// carry two bolt holes each (IfcOpeningElement voids) and one bolt group of
// two bolts (an IfcMechanicalFastener whose body maps one representation
// map per bolt size).

#include <string>

namespace testsupport::ifc_generated {

struct IfcPocty {
    int stlpy = 0;    // IfcColumn
    int nosniky = 0;  // IfcBeam
    int plechy = 0;   // IfcPlate, each with two holes
    int skrutky = 0;  // IfcMechanicalFastener groups of two bolts
    int spolu() const { return stlpy + nosniky + plechy; }
};

// Counts for about `diely` structural parts: a fifth columns, two fifths
// beams, two fifths plates, a bolt group on every other plate.
IfcPocty pocty_pre(int diely);

std::string ifc_model(const IfcPocty& pocty);

}  // namespace testsupport::ifc_generated
