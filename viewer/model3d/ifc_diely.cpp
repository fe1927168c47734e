/*
 * Assembles the property row of one part. ifc_part_info pulls texts, property sets, profile and
 * assembly out of the entity through the queries of ifc_dotazy, applies fallbacks where a value is
 * empty, and writes an ordered JSON object. druh_dielu picks the kind from type, profile, name and
 * material, and cislo_vlastnosti turns quantities into reals. The kind has to be settled before a
 * bolt's material is replaced, because the kind test reads the material as the model states it.
 */
#include "viewer/model3d/ifc_diely.hpp"

#include "base/py/pytext.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"
#include "viewer/model3d/skrutky.hpp"

namespace viewer::model3d {

// The first match wins and bolts are tested before plates, so an IfcPlate whose name fits the bolt
// pattern is still a "skrutka".
std::string druh_dielu(const ifc::Entity& el, const ifc::Entity* prof, const QString& meno, const QString& material) {
    if (el.is_a("IfcMechanicalFastener")) return "skrutka";
    const QString pname = prof ? QString::fromStdString(ifc_profile_name(prof)) : QString();
    if (SKRUTKA_PROFIL_VZOR().match(pname).hasMatch() || SKRUTKA_PROFIL_VZOR().match(meno).hasMatch()) return "skrutka";
    if (SKRUTKA_MATERIAL_VZOR().match(material).hasMatch()) return "skrutka";
    if (el.is_a("IfcPlate") || (prof && prof->is_a("IfcRectangleProfileDef")) || PLECH_VZOR().match(meno).hasMatch())
        return "plech";
    return "profil";
}

namespace {


// set[key], null when missing.
Json ifc_diely_hodnota(const Json& set, const char* key) {
    // Returns a copy, so callers can overwrite or move the result without changing the set.
    auto it = set.find(key);
    return it == set.end() ? Json() : *it;
}

// The value as trimmed text; an empty value gives "".
std::string text_znacky(const Json& v) {
    // Emptiness follows je_prazdna, so a numeric 0 or false also gives "", while the text "0" is
    // kept.
    if (je_prazdna(v)) return {};
    return base::py::strip(QString::fromStdString(text_hodnoty(v))).toStdString();
}

std::string ifc_diely_text_atributu(const ifc::Entity& e, const char* attr) {
    if (!e.has_attribute(attr)) return {};
    const Json v = hodnota_ifc(e.get(attr));
    if (je_prazdna(v)) return {};
    return text_hodnoty(v);
}

}  // namespace

Json cislo_vlastnosti(const Json& set, const char* key) {
    Json v = ifc_diely_hodnota(set, key);
    if (v.is_null()) return v;
    if (v.is_string()) v = base::py::strip(QString::fromStdString(v.get<std::string>())).toStdString();
    // " 12.5 " becomes the real 12.5; "12,5" does not parse and stays text, and a list is returned
    // unchanged.
    if (auto d = na_realne(v)) return *d;
    return v;
}

Json ifc_part_info(const ifc::Entity& el) {
    const ifc::Entity* prof = ifc_profile_def(el);
    std::string meno = ifc_diely_text_atributu(el, "Name");
    // The name only feeds the kind test here; it is not written to the row.
    if (meno.empty()) meno = ifc_diely_text_atributu(el, "GlobalId");
    const Json psets = ifc_pset_map(el);
    // These are references into psets, or to a shared empty object, so psets must live as long as
    // they are used.
    const Json& common = sada(psets, "Tekla Common");
    const Json& qty = sada(psets, "Tekla Quantity");
    const Json& asm_set = sada(psets, "Tekla Assembly");

    std::string mark = text_znacky(ifc_diely_hodnota(common, "Preliminary mark"));
    if (mark.empty()) mark = text_znacky(ifc_diely_hodnota(common, "Part mark"));
    std::string material = ifc_material(el);
    const std::string desc = base::py::strip(QString::fromStdString(ifc_diely_text_atributu(el, "Description"))).toStdString();
    // The entity's description takes precedence over the name of its profile.
    const std::string profil = !desc.empty() ? desc : ifc_profile_name(prof);
    const std::string druh =
        druh_dielu(el, prof, QString::fromStdString(meno), QString::fromStdString(material));
    if (druh == "skrutka") {
        const QString akost = skrutka_akost(psets, QString::fromStdString(material));
        // Without a property class the material read from the entity stays.
        if (!akost.isEmpty()) material = akost.toStdString();
    }
    const ifc::Entity* asm_obj = ifc_assembly_obj(el);
    Json zostava;
    if (asm_obj) zostava = ifc_diely_text_atributu(*asm_obj, "GlobalId");
    Json asm_mark = ifc_assembly_mark(asm_obj);
    // The assembly's own mark comes first; the part's set is consulted only when there is no
    // assembly or its mark is empty.
    if (je_prazdna(asm_mark)) asm_mark = ifc_diely_hodnota(asm_set, "Assembly mark");
    if (je_prazdna(asm_mark)) asm_mark = ifc_diely_hodnota(asm_set, "Assembly/Cast unit Mark");
    if (je_prazdna(asm_mark)) asm_mark = "";
    const auto asm_w = ifc_assembly_weight(asm_obj);
    Json finish = ifc_diely_hodnota(common, "Finish");
    if (je_prazdna(finish)) finish = "";
    Json main_part = ifc_diely_hodnota(asm_set, "Main part");
    if (je_prazdna(main_part)) main_part = "";

    Json row = objekt(25);  // room for the keys a bolt row adds
    row["mark"] = mark;
    row["znacka"] = mark;
    row["trieda"] = ifc_diely_hodnota(common, "Class");
    row["profil"] = profil;
    row["profil_rodina"] = profilova_rodina(QString::fromStdString(profil));
    row["material"] = material;
    row["druh"] = druh;
    row["faza"] = ifc_diely_hodnota(common, "Phase");
    row["finish"] = std::move(finish);
    row["top"] = cislo_vlastnosti(common, "Top elevation");
    row["bot"] = cislo_vlastnosti(common, "Bottom elevation");
    row["dlzka"] = cislo_vlastnosti(qty, "Length");
    row["sirka"] = cislo_vlastnosti(qty, "Width");
    row["vyska"] = cislo_vlastnosti(qty, "Height");
    row["hmotnost"] = cislo_vlastnosti(qty, "Weight");
    row["plocha"] = cislo_vlastnosti(qty, "Net surface area");
    row["asm_mark"] = std::move(asm_mark);
    // An unknown weight is written as null, which keeps it distinct from a weight of 0.
    row["asm_hmotnost"] = asm_w ? Json(*asm_w) : Json();
    row["main_part"] = std::move(main_part);
    row["profil_rozmery"] = ifc_profile_dims(prof);
    row["zostava"] = std::move(zostava);
    return row;
}

}  // namespace viewer::model3d
