#pragma once
// References a product's geometry rests on that lead nowhere. A model with
// a line of the file lost (an IfcLocalPlacement deleted, a face of a body
// missing) still reads, the reader leaving such a reference unset; the part
// would then be placed at the origin, or built without what it lost,
// without a word. The walk finds the first such reference of a product's
// placement and of its representation.

#include <unordered_map>

#include <QString>

#include "ifc/file.hpp"

namespace ifc2nc1::model {

// What the walks of one model found per instance: 0 for an instance whose
// references all lead to instances of the model, else the first instance
// number missing below it. Shared by the products of one model, so that
// geometry several products use is walked once.
struct RefMemo {
    std::unordered_map<int, long long> missing;
};

// The reason to refuse `product`: "the IFC model has no instance #57,
// which the ObjectPlacement of #12=IfcBeam names (a line of the file lost?)"
// (or "... which its Representation names"); empty when every instance its
// placement and representation refer to, directly or through others, is in
// the model. A record on the way whose values do not fit its class (its
// value count, or a list longer than its attribute allows; the product's
// own record too) makes the product damaged: `damaged` then names the
// record and both counts ("#114=IfcRectangleProfileDef holds 6 values
// where its class has 5, which the Representation of #20=IfcPlate names:
// the record is damaged"), and nothing is returned.
QString missing_reference(const ifc::Entity& product, RefMemo& memo, QString* damaged = nullptr);

// The same for the product's material association (the grade is read from
// it): the damaged record, or the missing instance, that the association
// or the material below it names, in words; empty when none.
QString damaged_material(const ifc::Entity& product, RefMemo& memo);

}  // namespace ifc2nc1::model
