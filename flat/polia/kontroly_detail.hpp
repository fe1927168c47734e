#pragma once
// The internal helpers of flat/polia/ behind kontroly.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/polia/kontroly.hpp"

namespace flat::polia {

// The field's dimension values: ascending distinct numbers of at least 20
// from the texts that are wholly a number (decimal comma or point), other
// than the field's position text.
std::vector<double> _hodnoty_pola(const QStringList& texty, const QString& poz);

// Appends the length error to `kontrola` when the record's length came from
// the drawing alone, it carries no error yet, some field value exceeds 1.2
// times the length and none lies within 0.6 of it.
void _kontrola_dlzky_pola(drawing::diery::Vysledok& r, const std::vector<double>& hod_);

// Appends the thread / countersink warning when the field mentions one
// (`zav_`, in drawing order) and the part has holes.
void _poznamka_zavitu(drawing::diery::Vysledok& r, const std::vector<QString>& zav_);

}  // namespace flat::polia
