#include "drawing/edicia.hpp"

#ifndef VELBRANT_EDICIA
#define VELBRANT_EDICIA "beta"
#endif

namespace drawing::edicia {

std::string_view EDICIA() { return VELBRANT_EDICIA; }

bool je_beta(std::string_view value) { return value == BETA; }
bool je_predaj(std::string_view value) { return !je_beta(value); }
bool dwg_povolene(std::string_view value) { return je_beta(value); }
bool ota_povolena(std::string_view value) { return je_predaj(value); }
QString edicia(std::string_view value) {
    return QString::fromLatin1(je_beta(value) ? BETA.data() : PREDAJ.data());
}
QStringList pripony_vykresov(std::string_view value) {
    if (dwg_povolene(value)) return {QStringLiteral(".dxf"), QStringLiteral(".dwg")};
    return {QStringLiteral(".dxf")};
}

QString edicia() { return edicia(EDICIA()); }
bool je_beta() { return je_beta(EDICIA()); }
bool je_predaj() { return je_predaj(EDICIA()); }
bool dwg_povolene() { return dwg_povolene(EDICIA()); }
bool ota_povolena() { return ota_povolena(EDICIA()); }
QStringList pripony_vykresov() { return pripony_vykresov(EDICIA()); }

}  // namespace drawing::edicia
