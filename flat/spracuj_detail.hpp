#pragma once
// The internal helpers of flat/ behind spracuj.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/spracuj.hpp"

namespace flat {

// The sheet driver: a label sheet, a sheet of several described parts (each
// read from its own views, or a record per position when the split is not
// unambiguous), or one part.
std::vector<drawing::diery::Vysledok> _spracuj(const QString& path, dxf::entities::Document& doc,
                                               const plochy::Jedn& jedn = {}, bool len_eur = false);

// The European-only reading of a drawing, read once per path within one
// outer reading.
std::vector<drawing::diery::Vysledok> _spracuj_europsky(const QString& path);

}  // namespace flat
