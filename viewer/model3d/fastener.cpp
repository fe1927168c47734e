/*
 * Turns the mapped geometry of IFC fasteners into shared meshes plus one placed instance per
 * mapped item. Each mapping source is tessellated into a product stored under a key built from its
 * entity id, and later items with that source only add a matrix pointing at the same key. Every
 * instance also gets an info row under its id, joining part data, property-set values and a shank
 * length measured on the mesh. Fasteners that yield no instance are listed separately, by whether
 * they had no mapped items or none could be placed.
 */
#include "viewer/model3d/fastener.hpp"

#include <atomic>
#include <unordered_map>

#include <Standard_Failure.hxx>

#include "base/py/pynum.hpp"
#include "ifc/util.hpp"
#include "viewer/diery_3d.hpp"
#include "viewer/model3d/ifc_diely.hpp"
#include "viewer/model3d/skrutky.hpp"

namespace viewer::model3d {

std::vector<const ifc::Entity*> fastener_mapped_items(const ifc::Entity& fastener) {
    std::vector<const ifc::Entity*> out;
    try {
        const ifc::Entity* rep = ifc_odkaz(fastener, "Representation");
        if (!rep) return out;
        for (const ifc::Entity* r : rep->get("Representations").as_entities()) {
            if (!r->is_a("IfcShapeRepresentation")) continue;
            for (const ifc::Entity* item : r->get("Items").as_entities())
                if (item->is_a("IfcMappedItem")) out.push_back(item);
        }
    } catch (const std::exception&) {
        // A partly collected list is dropped, so a fastener whose representation fails midway is
        // treated like one without mapped items.
        out.clear();
    }
    return out;
}

// Ids from the counter are negated ("BOLT_SRC_-1", "BOLT_SRC_-2"), which keeps them apart from
// positive entity ids. Each null call gets a new key, so such sources never share a product.
std::string mapped_source_kluc(const ifc::Entity* mapping_source) {
    if (mapping_source) return "BOLT_SRC_" + std::to_string(mapping_source->id());
    static std::atomic<long long> next{1};
    return "BOLT_SRC_" + std::to_string(-(next++));
}

// Merges all items of the source into one mesh. An item that throws or has no triangles is
// skipped; nullopt means nothing usable remained.
std::optional<ProduktIfc> tesseluj_mapped_reprezentaciu(const ifc::Entity& mapping_source,
                                                        const ifc::GeomSettings& settings) {
    const ifc::Entity* rep = ifc_odkaz(mapping_source, "MappedRepresentation");
    if (!rep) return std::nullopt;
    ProduktIfc p;
    for (const ifc::Entity* item : rep->get("Items").as_entities()) {
        try {
            const ifc::Mesh mesh = ifc::tessellate(ifc::build_item(*item, settings), settings);
            const std::size_t nv = mesh.verts.size() / 3;
            if (nv == 0 || mesh.faces.size() < 3) continue;
            // Must be read before this item's vertices are appended: after a first item with 8
            // vertices, index 0 of the second becomes 8.
            const auto base = static_cast<std::int64_t>(p.verts.size() / 3);
            for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3)
                for (int k = 0; k < 3; ++k) p.faces.push_back(mesh.faces[i + k] + base);
            p.verts.insert(p.verts.end(), mesh.verts.begin(), mesh.verts.begin() + static_cast<std::ptrdiff_t>(3 * nv));
        } catch (const std::exception&) {
            // This item is left out of the product.
        } catch (const Standard_Failure&) {
        }
    }
    if (p.faces.empty()) return std::nullopt;
    std::tie(p.bbox_min, p.bbox_max) = rozsah_vrcholov(p.verts);
    return p;
}

// Linear search. The pointer refers into produkty, so it must not outlive that container.
const ProduktIfc* GeometriaSkrutiek::produkt(const std::string& key) const {
    for (const auto& [k, p] : produkty)
        if (k == key) return &p;
    return nullptr;
}

GeometriaSkrutiek fastener_geometria(const std::vector<const ifc::Entity*>& fasteners, const ifc::GeomSettings& settings,
                                     double unit_scale) {
    GeometriaSkrutiek out;
    // Maps a key to a position in out.produkty rather than to a pointer, because growth may move
    // the elements.
    std::unordered_map<std::string, std::size_t> index;
    for (const ifc::Entity* el : fasteners) {
        if (!el) continue;
        const auto items = fastener_mapped_items(*el);
        const std::string gid = ifc_text(*el, "GlobalId");
        std::string meno = ifc_text(*el, "Name");
        if (meno.empty()) meno = gid;
        if (items.empty()) {
            out.bez_reprezentacie.push_back(el);
            continue;
        }
        ifc::Mat4 base = ifc::local_placement(ifc_odkaz(*el, "ObjectPlacement"));
        // Only the translation is scaled, here and in mt below. As both are scaled before
        // multiplying, the translation of base * mt carries unit_scale exactly once.
        base.block<3, 1>(0, 3) *= unit_scale;
        const Json part_info = ifc_part_info(*el);
        const Json psets = ifc_pset_map(*el);
        Json bolt = Json::object();
        if (auto it = psets.find("Tekla Bolt"); it != psets.end() && it->is_object()) bolt = *it;
        const auto d_mm = priemer_skrutky(*el, bolt);
        const auto L_mm = dlzka_skrutky(*el, bolt);
        std::optional<double> pset_hole;
        if (auto it = bolt.find("Bolt hole diameter"); it != bolt.end()) pset_hole = na_realne(*it);
        const std::string profil =
            d_mm && *d_mm != 0.0 ? "M" + base::py::fmt_g(*d_mm) : std::string();
        const std::size_t n = items.size();
        bool ok = false;

        for (std::size_t k = 0; k < n; ++k) {
            const ifc::Entity* item = items[k];
            // A mapped item without its source (not valid IFC) has nothing to show.
            const ifc::Entity* src = ifc_odkaz(*item, "MappingSource");
            if (!src) continue;
            const std::string key = mapped_source_kluc(src);
            std::optional<double> L_geom;
            if (auto it = index.find(key); it == index.end()) {
                auto tess = tesseluj_mapped_reprezentaciu(*src, settings);
                // A failed source is not entered in the index, so the next item using it tries
                // again.
                if (!tess) continue;
                tess->meno = meno;
                L_geom = shank_length(tess->verts, d_mm);
                index.emplace(key, out.produkty.size());
                out.produkty.emplace_back(key, std::move(*tess));
            } else {
                // The mesh is shared but the diameter belongs to this fastener, so the length is
                // measured again.
                L_geom = shank_length(out.produkty[it->second].second.verts, d_mm);
            }
            ifc::Mat4 mt;
            try {
                mt = ifc::mapped_item_transformation(item);
            } catch (const std::exception&) {
                continue;  // the product stays for other items
            }
            mt.block<3, 1>(0, 3) *= unit_scale;

            InstanciaIfc inst;
            // With three items the ids are gid#0, gid#1 and gid#2. k also counts skipped items, so
            // numbers can have gaps.
            inst.id = n == 1 ? gid : gid + "#" + std::to_string(k);
            inst.meno = meno;
            inst.typ = "IfcMechanicalFastener";
            inst.produkt = key;
            inst.matrix = z_eigen(base * mt);
            inst.fastener_gid = gid;

            // The length measured on the mesh, rounded, takes precedence; L_mm serves only when
            // nothing could be measured. Otherwise the value stays null.
            Json L_zobraz;
            if (L_geom) {
                if (auto std_len = diery_3d::zaokruhli_dlzku(Json(*L_geom))) L_zobraz = *std_len;
            } else if (L_mm) {
                L_zobraz = *L_mm;
            }
            std::optional<double> L_typ;
            if (!L_zobraz.is_null()) L_typ = L_zobraz.get<double>();

            Json row = objekt(part_info.size() + 4);
            // Copied first, so the keys set below win over equal names in part_info.
            for (auto it = part_info.begin(); it != part_info.end(); ++it) row[it.key()] = it.value();
            row["profil"] = profil;
            row["mark"] = n == 1 ? meno : meno + "#" + std::to_string(k);
            row["skrutka_typ"] = skrutka_typ(d_mm, L_typ).toStdString();
            row["dlzka"] = L_zobraz;
            row["d_mm"] = d_mm ? Json(*d_mm) : Json();
            row["pset_hole"] = pset_hole ? Json(*pset_hole) : Json();
            row["druh"] = "skrutka";
            // Counts all mapped items of the fastener, including those that were skipped.
            row["pocet"] = static_cast<std::int64_t>(n);
            out.info_podla_id[inst.id] = std::move(row);
            out.instancie.push_back(std::move(inst));
            ok = true;
        }
        // One placed item is enough to keep the fastener off this list.
        if (!ok) out.zlyhane.push_back(el);
    }
    return out;
}

}  // namespace viewer::model3d
