#pragma once
// Advance Steel assembly and grating sheets: a sheet with the bill of
// materials of an assembly (Mark / Quantity / Description, "One assembly
// weight") or with a bought grating panel is no part. Read as one it would
// give misleading findings, so it yields one record whose single error says
// why no NC1 is made; every other sheet yields nothing.

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::advance {

using flat::plochy::Texty;

struct Polozka {
    QString znacka;
    int pocet = 0;
    QString popis;
    friend bool operator==(const Polozka&, const Polozka&) = default;
};

// The bill of materials of an assembly sheet: the assembly's mark and
// quantity (its first row), every item row from the top and whether any
// description names a grating; none for any other sheet.
struct TabulkaZostavy {
    QString znacka;
    int pocet = 0;
    std::vector<Polozka> polozky;
    bool rost = false;
};
std::optional<TabulkaZostavy> rozbor(const dxf::entities::Document& doc);

// Empty for a sheet that is no assembly or grating sheet, and for an
// assembly of one part whose single heading the flat reader can read;
// otherwise one record with the message. `path` is not read.
std::vector<drawing::diery::Vysledok> spracuj(const QString& path, dxf::entities::Document& doc);

}  // namespace flat::advance
