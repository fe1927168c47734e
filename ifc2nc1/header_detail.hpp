#pragma once
// The internal helpers of ifc2nc1/ behind header.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/header.hpp"
#include "profiles/prierez/prierez.hpp"

namespace ifc2nc1::header {

// Every unsigned decimal number of s, in order, rounded to 2 decimals ("CHS
// 48.3x3.2" → 48.3, 3.2; "48,3" → 48, 3).
std::vector<double> _nums(const QString& s);

// The catalogue row of a model's section name; `stated` (the part's own
// figures) chooses among the rows a name shares (ISMC 200 is two rows).
CatalogName _ifc_catalog_name(const QString& raw, const profiles::prierez::Uvedene& stated = {});

// The rows a model's section name stands for whatever the figures (one, or
// those a shared name names), none for a name the catalogue does not hold.
std::vector<const profiles::core::Profil*> _rows_of_name(const QString& raw);

// The first of the model's names for a section (IfcPart::section_names)
// that the catalogue holds with the measures of the written part (h, b and
// tw within 0.6 mm; an I, U, L or T), else `fallback`.
QString _catalog_section(const QStringList& names, const QString& fallback, const step2nc1::driver::Result& res);

}  // namespace ifc2nc1::header
