#pragma once
// The sheet driver's own entries (flat/spracuj.hpp), which the part reader
// and the field reader call again for a part of a sheet: the driver sits
// above both, so they reach it through this table. The table is filled in
// one place at the top of the folder (flat/zapojenie.cpp), is the same for
// every reading, and no test replaces it.

#include <functional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

struct Vstupy {
    // Turns an upright part level, then reads the sheet (`spracuj_otoc`).
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path, dxf::entities::Document& doc,
                                                        const Jedn& jedn, bool len_eur)>
        spracuj_otoc;
    // The European-only reading of a drawing (`_spracuj_europsky`).
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path)> spracuj_europsky;
};

// The driver's entries, connected.
const Vstupy& vstupy();
// The table with the driver's entries (defined where they are connected).
Vstupy vlastne_vstupy();

}  // namespace flat::plochy
