#pragma once
// What the IFC side of the 3D reader reads out of the entities of a model:
// the placement matrix of a meshed shape, an element's parent in the spatial
// structure, its property sets, material, the profile of its extruded body
// with the profile's name and dimensions, the element assembly it belongs to
// with that assembly's mark and weight, and the spatial tree of the loaded
// elements. Every query only reads the model; most of them return a neutral
// value (absent, "", an empty map) where the model does not hold the answer
// or holds it malformed.
//
// Type tests include subtypes. A value counts as empty when it is null, "",
// 0, 0.0, false, [] or {} (je_prazdna); record values are base::Json.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// --- values -------------------------------------------------------------------

// null, "", 0, 0.0, false, [] and {} are empty; everything else is not.
bool je_prazdna(const Json& v);

// The text form of a record value as the CAD system's numbers read in a
// property panel: text as it is, integers in decimal, reals in their
// shortest round-trip form with a point ("12.0"), True / False, None.
std::string text_hodnoty(const Json& v);

// A decimal number written in a text: optional white space at both ends, an
// optional sign, digits with an optional point, an optional exponent. A
// decimal comma, digit separators, "nan", "inf" and numbers too large for a
// double are refused.
std::optional<double> cislo_z_textu(std::string_view text);

// A record value as a real number: numbers as themselves (non-finite ones
// refused), booleans as 1 or 0, text through cislo_z_textu; absent for
// anything else.
std::optional<double> na_realne(const Json& v);

// The entity an attribute refers to; nullptr when it is unset or no
// reference. Throws ifc::AttributeError for an attribute the class lacks.
const ifc::Entity* ifc_odkaz(const ifc::Entity& e, std::string_view attr);

// A text attribute, "" when unset; a value of another kind in its text form.
// Throws ifc::AttributeError for an attribute the class lacks.
std::string ifc_text(const ifc::Entity& e, std::string_view attr);

// An empty object with room for n members. Members of an ordered object
// cannot be moved when its storage grows (their keys are const), so a record
// that receives a large member (a subtree) before its last key would be
// copied whole; reserving first avoids that.
Json objekt(std::size_t n);

// An IFC value as a record value: the primitive a typed value wraps (a real
// measure written without a point is still a real), text in UTF-8,
// enumerations by name, lists as arrays; null for an unset value.
Json hodnota_ifc(const ifc::Value& v);

// --- element queries -------------------------------------------------------------

// The placement of a meshed shape from its matrix as a flat list of values.
// 16 values: read row by row, unless only the column-by-column reading has
// the affine bottom row (0, 0, 0, 1) (within 1e-6 + 1e-5 of each entry), in
// which case that one; neither affine gives the row reading. 12 values:
// three rows of four under (0, 0, 0, 1). Any other count: the identity.
Mat4 ifc_matrix(const std::vector<double>& values);
// The same for a shape of the geometry iterator (its matrix listed column by
// column, as the iterator's matrix is stored).
Mat4 ifc_matrix(const ifc::IteratorShape& shape);

// The parent in the spatial structure: the object an element is aggregated
// into (its first Decomposes relation) wins over the structure that contains
// it (ContainedInStructure); nullptr when it has neither.
const ifc::Entity* ifc_parent(const ifc::Entity& obj);

// The element's own property sets (IsDefinedBy, type objects and quantity
// sets not read): set name -> {property name -> value} for the single
// values that hold a value. A later property or set of the same name
// replaces the earlier one. A malformed relation ends the walk: the sets
// read so far are returned.
Json ifc_pset_map(const ifc::Entity& el);

// One set of such a map by name; an empty object when it is missing or is no
// object.
const Json& sada(const Json& psets, const char* name);

// The name of the first IfcMaterial associated with the element, "" when
// there is none (layer sets, profile sets and lists are passed over).
std::string ifc_material(const ifc::Entity& el);

// The swept area of the first extruded solid among the items of the
// element's shape representations; nullptr when there is none (mapped items
// are not followed).
const ifc::Entity* ifc_profile_def(const ifc::Entity& el);

// The profile's ProfileName when it is not empty (untrimmed); otherwise a
// name built from its type: I<depth>x<width>, L<depth>x<width>x<thickness>,
// REC<x>x<y>, R<diameter>, each number as %g in the file's length unit; ""
// for other types, a missing attribute or nullptr.
std::string ifc_profile_name(const ifc::Entity* prof);

// The profile's dimensions in the file's length unit, by type: I {h, b, tw,
// tf, r}, L {h, b, t, r}, rectangle {x, y}, circle {d}; an unset optional
// attribute gives null. Empty for other types, nullptr, or a circle without
// radius.
Json ifc_profile_dims(const ifc::Entity* prof);

// The object that aggregates the element (its first IfcRelAggregates in
// Decomposes), of whatever type; nullptr when none.
const ifc::Entity* ifc_assembly_obj(const ifc::Entity& el);
// That object's GlobalId, or absent.
std::optional<std::string> ifc_assembly(const ifc::Entity& el);

// The assembly's mark: the first non-empty of "Assembly/Cast unit Mark",
// "Assembly mark" and "Cast unit Mark" in its "Tekla Assembly" set, as text,
// trimmed; else its Tag, trimmed; else "". nullptr gives "".
std::string ifc_assembly_mark(const ifc::Entity* obj);

// The assembly's weight: "Assembly/Cast unit weight", else "Assembly
// weight" of its "Tekla Assembly" set, the first whose text reads as a
// number; absent when neither does or for nullptr.
std::optional<double> ifc_assembly_weight(const ifc::Entity* obj);

// --- spatial tree ------------------------------------------------------------------

// One node: id (GlobalId, or "_" and the instance number when that is
// empty), meno (Name, or the IFC type when that is empty), typ (the IFC
// type), the children in the order they were first reached, and the parent.
struct UzolIfc {
    std::string id;
    std::string meno;
    std::string typ;
    std::vector<std::size_t> deti;      // positions in StromIfc::uzly
    std::optional<std::string> rodic;  // the parent's id; absent for a root
};

struct StromIfc {
    std::vector<UzolIfc> uzly;  // every node, in order of creation
    std::unordered_map<std::string, std::size_t> podla_id;
    std::vector<std::size_t> korene;  // the nodes without a parent, in order of creation

    const UzolIfc* najdi(const std::string& id) const;
    // The roots as nested nodes {id, meno, typ, deti, rodic} (rodic null for
    // a root), as the model's tree lists them under its root.
    Json korene_json() const;
    // The model's tree: {"id": "root", "meno": "Model", "typ": "root",
    // "deti": korene_json()}.
    Json strom_json() const;
};

// The spatial tree of the elements, taken in order: each element's node is
// made with the chain of its ancestors (ifc_parent) up to the first node
// that exists already, or to a root. An element met again adds nothing. A
// parent chain that closes a loop is cut where it would return into itself:
// the node that would close it becomes a root.
StromIfc build_ifc_tree(const std::vector<const ifc::Entity*>& elements);

// --- records the IFC loader keeps ------------------------------------------------

// A mesh of the loader's product map: vertices in metres in the product's
// own CAD frame (Z up), three per vertex; three vertex indices per triangle.
struct ProduktIfc {
    std::string meno;
    std::vector<double> verts;
    std::vector<std::int64_t> faces;
    Vec3 bbox_min{0.0, 0.0, 0.0};
    Vec3 bbox_max{0.0, 0.0, 0.0};
};

// A placed product: matrix maps the product's vertices into the model's
// world frame, CAD axes, metres, before the model offset is subtracted.
struct InstanciaIfc {
    std::string id;
    std::string meno;
    std::string typ;  // IFC type of the element
    std::string produkt;
    Mat4 matrix = jednotkova();
    std::string fastener_gid;  // the IfcMechanicalFastener's GlobalId, for bolts
};

// The per-axis minimum and maximum of vertices given three per vertex; zeros
// for none.
std::pair<Vec3, Vec3> rozsah_vrcholov(const std::vector<double>& verts);

// Eigen's matrix as a row-major record matrix, and back.
Mat4 z_eigen(const ifc::Mat4& m);
ifc::Mat4 do_eigen(const Mat4& m);

}  // namespace viewer::model3d
