#pragma once
// What callers read out of a model besides raw attributes: the length and
// angle units, placements as 4x4 matrices, property and quantity sets, the
// type object and the material association.

#include <string>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "base/py/pyformat.hpp"
#include "ifc/file.hpp"

namespace ifc {

// Homogeneous matrix acting on column vectors: p_parent = M * p_local; the
// upper-left 3x3 block holds the local axes as columns.
using Mat4 = Eigen::Matrix4d;

// Metres per length unit of the file: 0.001 for millimetres, 0.0254 for
// inches (a conversion-based unit times its base unit). 1.0 when the project
// assigns no length unit. Throws base::ValueError on a malformed unit.
double unit_scale(const File& f);

// Whether the project assigns a length unit at all (unit_scale then reads
// it; without one, unit_scale's 1.0 is a default, not the file's word).
bool has_length_unit(const File& f);

// Radians per plane-angle unit of the file (pi/180 for degrees); 1.0 when
// the project assigns none.
double angle_scale(const File& f);

// IfcAxis2Placement3D / 2D / IfcAxis1Placement as a matrix: z = Axis (default
// 0,0,1), x = RefDirection made perpendicular to z (default 1,0,0, or 0,1,0
// when z is the x axis), y = z x x. nullptr gives the identity.
Mat4 axis2placement(const Entity* placement);

// The placement of an IfcObjectPlacement in the model, in file units: an
// IfcLocalPlacement is its PlacementRelTo placement times its own relative
// placement. nullptr, and placement kinds other than local placements
// (grid, linear), give the identity. Throws base::ValueError for a chain that
// loops.
Mat4 local_placement(const Entity* object_placement);

// An IfcCartesianTransformationOperator (2D, 3D, uniform or not) as a matrix:
// the axes of the schema's base-axis rule, each scaled, the origin as
// translation. A left-handed set of axes gives a mirror.
Mat4 cartesian_transformation(const Entity* op);

// The transformation of an IfcMappedItem from the coordinates of its mapped
// representation to where the item stands: MappingTarget times MappingOrigin.
Mat4 mapped_item_transformation(const Entity* mapped_item);

// A property or quantity value: text, integer, real, boolean, none, or a
// tuple for enumerated and list values.
using PropertyValue = base::py::Value;

struct PropertySet {
    std::string name;
    int id = 0;               // the set's instance number
    bool quantities = false;  // an IfcElementQuantity
    std::vector<std::pair<std::string, PropertyValue>> properties;  // in file order

    // The value of a property, or nullptr.
    const PropertyValue* find(const std::string& property) const;
};

// The property and quantity sets of an element: the sets of its type object
// first, then its own sets (IsDefinedBy), a set of the same name merged over
// the type's (its properties replace those of the same name, new ones are
// appended). Single values give their wrapped value, enumerated and list
// values a tuple, quantities their value. Bounded, table, reference and
// complex properties are left out.
std::vector<PropertySet> get_psets(const Entity& element);

// The element's type object (IsTypedBy, or IsDefinedBy through
// IfcRelDefinesByType in IFC2X3); a type object is its own type. nullptr when
// there is none.
const Entity* get_type(const Entity& element);

// The material associated with the element (IfcRelAssociatesMaterial's
// RelatingMaterial: a material, list, layer set (usage), profile set (usage)
// or constituent set), else its type's; nullptr when none.
const Entity* get_material(const Entity& element);

// The primitive a value wraps, as a PropertyValue (typed values unwrapped; a
// reference gives none).
PropertyValue to_property_value(const Value& v);

// The classes a schema makes fasteners: IfcFastener and IfcMechanicalFastener
// with every subtype the schema gives them (IFC2X3 derives the mechanical
// one from the plain one, IFC4 and IFC4X3 set them side by side under
// IfcElementComponent), ascending by class index.
std::vector<int> fastener_classes(const Schema& s);
// The instances of those classes, ascending by instance number.
std::vector<const Entity*> fasteners(const File& f);
// The instances of what the schema makes a subtraction from an element (an
// IfcFeatureElementSubtraction: openings of every kind, voiding and edge
// features), ascending by instance number.
std::vector<const Entity*> subtractions(const File& f);

// The classes whose instances are a model's steel parts (each with its
// subtypes, the standard cases of IFC4).
inline constexpr const char* PART_CLASSES[] = {"IfcBeam", "IfcColumn", "IfcMember", "IfcPlate"};
// Whether the model's building element proxies are its parts: an exporter
// that writes no beam, column, member or plate writes its parts as proxies.
bool proxies_are_parts(const File& f);
// Whether a product has a representation named "Body" (a proxy without one
// is a marker, a space or an annotation, not a part). Throws
// base::ValueError for a representation that is no entity or lists none.
bool has_body(const Entity& product);

}  // namespace ifc
