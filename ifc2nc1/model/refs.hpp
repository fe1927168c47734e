#pragma once
// Whether a product can be read as the model holds it: every record its
// geometry and its facts rest on held against its class, and every
// reference on the way followed to the instance it names. A model with a
// line of the file lost (an IfcLocalPlacement deleted, an opening's line
// gone while its IfcRelVoidsElement still names it), a value more or less in
// a list (a decimal comma that splits a coordinate), or references that loop
// (a composite profile that lists itself) would otherwise be read in part:
// the part placed at the origin, built without a hole, or not at all. The
// walk (ifc::RefWalk) finds the first such fault and names it.

#include <QString>

#include "ifc/file.hpp"
#include "ifc/walk.hpp"

namespace ifc2nc1::model {

// What the walks of one model found per record, shared by its products, so
// that geometry several products use is walked once.
struct RefMemo {
    ifc::RefWalk walk;
};

// Why `product` cannot be read, in words, or empty. The walk covers the
// product's record and all it names (its placement and representation),
// each opening a relation voids it with (the relation's record, the opening
// it names and all the opening names), its material association, its
// property and type relations (the set or type they name and below), and
// the assembly that aggregates it (the relation and the assembly's record).
// The text names the record at fault and where it lies: "the IFC model has
// no instance #57, which the ObjectPlacement of #12=IfcBeam names (a line of
// the file lost?)", "... which #30=IfcRelVoidsElement names, below the
// openings of #12=IfcPlate ...", "#114=IfcRectangleProfileDef holds 6 values
// where its class has 5, which the Representation of #20=IfcPlate names: the
// record is damaged", "#7=IfcCompositeProfileDef leads back to itself (a
// reference loop: ...), below the Representation of #20=IfcPlate".
QString reference_fault(const ifc::Entity& product, RefMemo& memo);

}  // namespace ifc2nc1::model
