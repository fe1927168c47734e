#pragma once
// The facts other readers leave on a flat drawing's document for the flat
// reader (names "_vlb_…", listed with their types in drawing/diely/diely.hpp):
// typed reads that give no value for an absent attribute, for one set back
// to none, and for one of another type.

#include <any>
#include <optional>
#include <string_view>

#include <QString>

#include "dxf/entities/document.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// Present and holding a value (a stored none does not count).
inline bool vlb_ma_hodnotu(const dxf::entities::Document& doc, std::string_view meno) {
    const std::any* a = doc.attr(meno);
    return a && a->has_value();
}
inline std::optional<double> vlb_cislo(const dxf::entities::Document& doc, std::string_view meno) {
    const std::any* a = doc.attr(meno);
    if (!a || !a->has_value()) return std::nullopt;
    if (const double* d = std::any_cast<double>(a)) return *d;
    if (const int* i = std::any_cast<int>(a)) return double(*i);
    if (const std::optional<double>* o = std::any_cast<std::optional<double>>(a)) return *o;
    return std::nullopt;
}
inline bool vlb_pravda(const dxf::entities::Document& doc, std::string_view meno) {
    const std::any* a = doc.attr(meno);
    if (!a || !a->has_value()) return false;
    if (const bool* b = std::any_cast<bool>(a)) return *b;
    return false;
}
inline std::optional<QString> vlb_text(const dxf::entities::Document& doc, std::string_view meno) {
    const std::any* a = doc.attr(meno);
    if (!a || !a->has_value()) return std::nullopt;
    if (const QString* s = std::any_cast<QString>(a)) return *s;
    return std::nullopt;
}
inline std::optional<Hlavicka> vlb_hlavicka(const dxf::entities::Document& doc, std::string_view meno) {
    const std::any* a = doc.attr(meno);
    if (!a || !a->has_value()) return std::nullopt;
    if (const Hlavicka* h = std::any_cast<Hlavicka>(a)) return *h;
    return std::nullopt;
}

// The sheet a field of a sheet of parts was cut out of, left on the field's
// document by the reader of fields for the single-part reader: the sheet's
// texts in the field's coordinates and the mark of the field's heading or
// header, and the marks of every heading or header the sheet's reading took
// (each its own field's). (A fact of the flat readers among themselves.)
inline constexpr std::string_view VLB_LIST_POLA = "_vlb_list_pola";
struct ListPola {
    Texty texty;
    QString znacka;
    QStringList znacky_listu{};
};
inline const ListPola* vlb_list_pola(const dxf::entities::Document& doc) {
    const std::any* a = doc.attr(VLB_LIST_POLA);
    return a && a->has_value() ? std::any_cast<ListPola>(a) : nullptr;
}

}  // namespace flat::plochy
