#pragma once
// Modelled bolts of IFC models. A fastener's body is usually a mapped
// representation: one IfcRepresentationMap (the solids of one bolt, modelled
// once in their own frame) placed by one IfcMappedItem per bolt. Each
// mapping source is tessellated once and becomes one shared product
// ("BOLT_SRC_" and the map's instance number); each mapped item becomes one
// placed instance with its own property row. Fasteners without mapped items
// are handed back for the simplified bolt; fasteners whose mapped items all
// fail are handed back for an error line.

#include <optional>
#include <string>
#include <vector>

#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"

namespace viewer::model3d {

// The mapped items of every shape representation of the fastener, in order;
// empty when it has no representation or reading it fails.
std::vector<const ifc::Entity*> fastener_mapped_items(const ifc::Entity& fastener);

// "BOLT_SRC_" and the mapping source's instance number; for a missing source
// a number unique within the process.
std::string mapped_source_kluc(const ifc::Entity* mapping_source);

// The tessellation of the mapping source's representation in its own frame,
// metres: the meshes of its items one after the other (faces renumbered).
// Items that fail or give nothing are left out; absent when none remains or
// the source has no representation.
std::optional<ProduktIfc> tesseluj_mapped_reprezentaciu(const ifc::Entity& mapping_source,
                                                        const ifc::GeomSettings& settings);

struct GeometriaSkrutiek {
    // Products in order of creation: key -> {meno (the first fastener's
    // name), verts, faces, bbox}.
    std::vector<std::pair<std::string, ProduktIfc>> produkty;
    // One per placed mapped item, in fastener and item order: id (GlobalId,
    // or GlobalId#k when the fastener has several items), matrix in world
    // CAD metres before the model offset, fastener_gid.
    std::vector<InstanciaIfc> instancie;
    // Instance id -> the fastener's property row with profil (M<d>), mark
    // (name, or name#k), skrutka_typ, dlzka (the measured shank length
    // brought to a standard length, else the nominal length), d_mm,
    // pset_hole, druh "skrutka" and pocet (number of mapped items).
    Json info_podla_id = Json::object();
    std::vector<const ifc::Entity*> bez_reprezentacie;  // no mapped item: simplified bolt
    std::vector<const ifc::Entity*> zlyhane;            // mapped items, none placed

    const ProduktIfc* produkt(const std::string& key) const;
};

// Real bolt geometry for the fasteners, in order. `settings` must have world
// coordinates off (items come out in their own frame, metres); unit_scale:
// metres per model length unit, applied to placement translations. Errors of
// the fastener's placement or property sets reach the caller.
GeometriaSkrutiek fastener_geometria(const std::vector<const ifc::Entity*>& fasteners, const ifc::GeomSettings& settings,
                                     double unit_scale);

}  // namespace viewer::model3d
