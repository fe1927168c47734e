#pragma once
// The build's edition (sale or beta) and the switches that depend on it.
// Every question about the edition goes through these predicates; no other
// code compares edition names. The edition is fixed when the program is
// built (CMake cache value VELBRANT_EDICIA).

#include <string_view>

#include <QString>
#include <QStringList>

namespace drawing::edicia {

inline constexpr std::string_view PREDAJ = "predaj";  // the sale edition
inline constexpr std::string_view BETA = "beta";      // the beta edition

// The edition value this build was made with.
std::string_view EDICIA();

// "beta" for the beta edition, else "predaj".
QString edicia();
// EDICIA equals "beta" exactly.
bool je_beta();
bool je_predaj();
// DWG drawings may be opened (through an outside converter) in the beta
// edition only.
bool dwg_povolene();
// The update server may be asked for updates in the sale edition only.
bool ota_povolena();
// Drawing extensions opened and sent for processing: ".dxf", ".dwg" when
// DWG is allowed, else ".dxf".
QStringList pripony_vykresov();

// The same rules for a given edition value.
QString edicia(std::string_view value);
bool je_beta(std::string_view value);
bool je_predaj(std::string_view value);
bool dwg_povolene(std::string_view value);
bool ota_povolena(std::string_view value);
QStringList pripony_vykresov(std::string_view value);

}  // namespace drawing::edicia
