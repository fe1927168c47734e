#pragma once
// Bolts of IFC models. An IfcMechanicalFastener may stand for a group of
// bolts (one IfcMappedItem per bolt); its sizes stand in its attributes
// (NominalDiameter, NominalLength) or in the CAD system's "Tekla Bolt" set.
// Here: the sizes, grade and display name of a bolt, the placements of the
// bolts of a group, the bolt record from which bolts without modelled
// geometry are drawn, the shank length measured on a tessellated bolt, the
// bolt axes (input of the hole finder), the simplified bolt mesh (head,
// shank, nut, washer) and the simplified bolts added to a model.
//
// Sizes named *_mm are numbers as the file stores them (models in
// millimetres); d and L are metres. Placement matrices are CAD frame (Z up)
// metres; a bolt's local frame has its axis along +Z, the head at z = 0.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "ifc/file.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"
#include "viewer/model3d/model3d.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::model3d {

// --- sizes, grade, name --------------------------------------------------------

// The first of the named sources that holds a number: "NominalDiameter" and
// "NominalLength" are the entity's attributes, any other name an entry of
// the "Tekla Bolt" set `bolt`. Text must read as a decimal number (M20 and
// 16,0 do not); absent when no source gives one. File units.
std::optional<double> cislo_skrutky(const ifc::Entity& el, const Json& bolt, std::initializer_list<const char*> kluce);
// The source orders of the diameter and the length.
std::optional<double> priemer_skrutky(const ifc::Entity& el, const Json& bolt);
std::optional<double> dlzka_skrutky(const ifc::Entity& el, const Json& bolt);

// The property class (4.6, 5.6, 8.8, 10.9, 12.9) found first in the
// material, else in "Bolt grade", "Grade", "Bolt standard" or "Bolt name" of
// the "Tekla Bolt" set of `psets`; "" when none names one.
QString skrutka_akost(const Json& psets, const QString& material);

// diery_3d::skrutka_nazov of the optional values: the one bolt-name rule.
QString skrutka_typ(std::optional<double> d_mm, std::optional<double> L_mm);

// The matrix of a mapped item's target operator: the axes (defaults x, y, z
// where unset or unreadable) scaled by Scale (1 where unset or zero) as
// columns, the origin (0, 0, 0 where unreadable) as translation, in file
// units. Axes are used as stored, neither normalised nor made orthogonal;
// the mapping origin is not applied. Throws when the item has no target.
Mat4 mapped_item_matrix(const ifc::Entity& mi);

// The world matrices (CAD metres) of the bolts of a group: the element's
// placement times each mapped item's matrix, over the mapped items of every
// shape representation in order. A malformed representation ends the scan.
// Throws for a malformed placement of the element.
std::vector<Mat4> skrutka_matice(const ifc::Entity& el, double unit_scale);

// The local box of one simplified bolt of diameter d (metres): (-r, -r, 0)
// to (r, r, 1.62 d), r the washer radius 1.1 d.
std::pair<Vec3, Vec3> bolt_local_bbox(double d);

// What a bolt group without modelled geometry is drawn from.
struct UdajeSkrutky {
    std::string gid;
    std::string meno;  // Name, else GlobalId
    double d_mm = 0.0;
    double L_mm = 0.0;
    double d = 0.0;  // metres
    double L = 0.0;
    QString skrutka_typ;
    long long count = 1;        // "Bolt count", at least 1
    std::vector<Mat4> matice;   // one per bolt, CAD metres; never empty
    Vec3 bmin_local{0.0, 0.0, 0.0};
    Vec3 bmax_local{0.0, 0.0, 0.0};  // z spans head, shank, nut and washer
    Json trieda;                     // "Tekla Common" "Class", or null
    std::optional<std::string> zostava;  // the assembly's GlobalId
};

// The bolt record of a fastener; absent when its diameter or length is
// missing or not positive. A group without mapped items gets the single
// placement of the element. Throws for a malformed placement.
std::optional<UdajeSkrutky> skrutka_udaje(const ifc::Entity& el, double unit_scale);

// The shank length in millimetres measured on a tessellated bolt (vertices
// three per vertex, metres, any rigid frame): the extent along the body's
// longest axis of the vertices that lie at the nominal shank radius (within
// 35 % of it, at least 0.5 mm). Absent for fewer than 8 vertices, no
// diameter or a zero one, or fewer than 6 vertices at that radius.
std::optional<double> shank_length(const std::vector<double>& verts_m, std::optional<double> d_mm);

// The bolt axes of the placed fastener instances, in instance order:
// {id, d_mm, L_mm, pset_hole, p0, p1}, p0 and p1 the world images (CAD
// metres) of (0, 0, t0) and (0, 0, t1), t0 and t1 the lowest and highest z
// of the product's vertices. Instances of other types, bolts without a
// diameter in their row (part_info: id -> row with d_mm, dlzka, pset_hole)
// and products with fewer than 8 vertices are passed over.
Json bolt_osy(const std::vector<InstanciaIfc>& instances,
              const std::unordered_map<std::string, ProduktIfc>& products_data, const Json& part_info);

// --- simplified bolt -------------------------------------------------------------

// The simplified bolt of diameter d and shank length L (metres) in its local
// frame: head (hexagon, corner radius 0.9 d, 0.7 d high), shank (12-gon,
// radius d/2, L long), nut (hexagon, 0.8 d) and washer (12-gon, radius
// 1.1 d, 0.12 d) stacked along +Z from z = 0. 128 triangles, each with its
// own three vertices and its flat outward normal; indices 0, 1, 2, ...
struct SietSkrutky {
    std::vector<float> verts;
    std::vector<float> normals;
    std::vector<std::uint32_t> indices;
};
SietSkrutky bolt_mesh(double d, double L);

// Adds simplified bolts to the model: one product per size (diameter and
// length rounded to 3 decimals; key "BOLT_<d>x<L>", name "M<d>x<L>"), and per
// bolt placement one part record, one instance (glTF frame, less the
// offset) and one property row in the collector. The instance id is the
// fastener's GlobalId, with "#k" when the group has several placements.
// `offset`: the model offset, CAD metres. The model's box is not widened.
void pridaj_skrutky(Model3D& model, const std::vector<UdajeSkrutky>& bolt_data, const Vec3& offset,
                    KolektorVlastnosti& kolektor);

}  // namespace viewer::model3d
