#pragma once
// A record held against its class in every value: the count of its values,
// each value against the type its attribute declares (a reference to an
// instance of the class the attribute takes, a number where a measure
// stands, a list of as many elements as the type allows, nested lists
// included), and the rules that tie a record's values to the instances it
// names where the class states them: a 2D placement's location is a point
// of two coordinates, a 3D one's of three, a profile's curves lie in a plane,
// the points of one polyline have one dimension. A value the reader would
// otherwise take by its position (a decimal comma that splits a coordinate
// in two, a coordinate lost) is caught here, before any geometry is built.
//
// A reference to an instance the file does not hold is not this check's:
// the reference walk (ifc/walk.hpp) names it.

#include <string>

#include "ifc/file.hpp"

namespace ifc {

// Why the record does not fit its class, in words ("#114=
// IfcRectangleProfileDef holds 6 values where its class has 5", "#44=
// IfcAxis2Placement2D names #43=IfcCartesianPoint of 3 coordinates in
// Location where its class takes a point of 2"), or empty. A record of no
// known class (a complex instance, a class no schema defines) has no
// problem here; nor has an unset value ($) or a derived one (*).
std::string record_problem(const Entity& e);

}  // namespace ifc
