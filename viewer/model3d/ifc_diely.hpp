#pragma once
// Part kinds, profile families and the property row of an IFC part: marks,
// class, profile and family, material, kind, phase, finish, elevations,
// quantities, assembly data and profile dimensions, taken from the CAD
// system's property sets ("Tekla Common", "Tekla Quantity", "Tekla
// Assembly") and from the entity itself. The 3D page colours and groups
// parts by kind and family and shows the row in its property panel.

#include <string>

#include <QString>

#include "ifc/file.hpp"
#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// "skrutka" for a fastener, a bolt-like profile name or element name (ANCHOR,
// NUT, WASHER, BOLT at the start) or a material that is a bolt property
// class; "plech" for a plate, a rectangle profile or an element name with
// PL, BL or FL not preceded by a letter; else "profil". `prof` may be
// nullptr.
std::string druh_dielu(const ifc::Entity& el, const ifc::Entity* prof, const QString& meno, const QString& material);

// The number rule of property rows: null stays null, text is trimmed, then a
// number, boolean or numeric text becomes a real; text that is no number
// stays the trimmed text.
Json cislo_vlastnosti(const Json& set, const char* key);

// The property row of a part, always these 21 keys in this order: mark,
// znacka, trieda, profil, profil_rodina, material, druh, faza, finish, top,
// bot, dlzka, sirka, vyska, hmotnost, plocha, asm_mark, asm_hmotnost,
// main_part, profil_rozmery, zostava (absent values are null). A bolt's
// material is its property class where one is found.
Json ifc_part_info(const ifc::Entity& el);

}  // namespace viewer::model3d
