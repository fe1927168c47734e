#pragma once
// The internal helpers of ifc2nc1/model/ behind model.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/model/model.hpp"

namespace ifc2nc1::model {

// The element's world placement, translation times `s` (mm).
Mat4 _world(const ifc::Entity& el, double s);

// A source of marks is a part mark only where it tells parts apart: one
// that gave marks to four parts or more whose values are fewer than half
// its parts and fewer than half their shapes (profile and Body fingerprint)
// is refused (shapes counted on an even sample of at most 256 of its parts
// against that sample's values), and its parts take their marks from the
// next source (another property, the Tag, the Name, else an automatic
// mark); an authoring
// program's "Position" = "Exterior" / "Interior" is no mark. One note per
// refused source.
QStringList _marks_that_tell_parts_apart(std::vector<IfcPart>& parts);
// The grade: of the material properties (never a number) and then the
// material's name, the first text that names a steel grade, else the first.
QString _material_grade(const ifc::Entity& el, const PropList& props);
// Every name the model gives the section, in order of trust: `profile`, the
// swept profile's ProfileName, properties named like a profile in any
// language, the element's and its type's Name; each once.
QStringList _section_names(const ifc::Entity& el, const PropList& props, const QString& profile,
                           const QString& profile_def_name);
// The profile from a property, the material profile, the type name or the
// ObjectType, first that gives one.
QString _profile_name(const ifc::Entity& el, const PropList& props);
// The SweptArea of the first extrusion of the Body, or nullptr.
const ifc::Entity* _first_profile_def(const ifc::Entity& el);
// Why the product's shape or placement names an instance of the wrong kind
// (an IfcAxis2Placement3D as its Representation); empty when neither does.
QString _unreadable_shape(const ifc::Entity& el);
// The part record of a product that could not be read, for its row: what
// the element itself tells (GlobalId, Name, Tag), a mark of its own, `why`.
IfcPart _damaged_part(const ifc::Entity& el, const QString& cls, const QString& why);

// Appends the extruded circles of `items` (placed by `M`, lengths times
// `s`) to `out`, walking mapped items and the first operands of booleans.
void _circle_extrusions(const std::vector<const ifc::Entity*>& items, const Mat4& M, double s,
                        std::vector<CircleExtrusion>& out, int depth = 0);

// One shank from the fastener's triangulated solid, or nothing. `P` is its
// world placement, `size` its nominal diameter (0: unknown), `s` the unit
// scale the placement was made with (the geometry is built in the same
// unit).
std::optional<Shank> _mesh_shank(const ifc::Entity& el, const Mat4& P, double size, double s);

}  // namespace ifc2nc1::model
