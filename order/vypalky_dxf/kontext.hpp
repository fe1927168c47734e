#pragma once
// The order around a flame-cut part without caption: thickness, count and
// grade from the file name, the parts lists of the sibling assembly
// drawings, the part's Advance Steel sheet, a parts-list heading or an
// exploded Tekla list, and the piece weight over the net area. Every source
// is checked against the drawing and against the others; what is taken is
// said in `info`, every doubt is a warning or an error.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"

namespace order::vypalky_dxf {

// A plate of a parts list: an Advance Steel sheet heading or a row of an
// exploded Tekla parts list.
struct ZoZoznamu {
    QString poz{};
    double hrubka = 0.0;
    double a = 0.0, b = 0.0;
    std::optional<int> pocet{};
    bool pocet_ok = false;
    QString pocet_popis{};
    // Empty, or why the list states no count of pieces (named, manual).
    QString pocet_chyba{};
    QString akost{};
    QString profil{};
    QString zdroj{};
    QString vykres{};
    QString rozpor{};
    bool rozmery_ok = false;
    QString rozmery_txt{};
    std::vector<std::pair<int, double>> diery_popisy{};  // (count, diameter)
};

// The services the order context asks; each answers "absent" when it finds
// nothing. The readers of Advance Steel sheet headings and of exploded Tekla
// parts lists live in other folders: the engine's assembly connects them.
struct SusediaKontextu {
    std::function<std::optional<order::zakazka_kontext::ZNazvu>(const QString&, std::optional<double>, std::optional<double>)>
        z_nazvu = [](const QString& s, std::optional<double> L, std::optional<double> W) {
            return order::zakazka_kontext::z_nazvu_suboru(s, L, W);
        };
    std::function<std::optional<order::zakazka_kontext::VysledokKusovnika>(const QString&, const QString&)> z_kusovnika =
        [](const QString& c, const QString& z) { return order::zakazka_kontext::z_kusovnika(c, z); };
    std::function<std::optional<order::zakazka_kontext::VysledokKusovnika>(
        const QString&, const QString&, double, double, const std::optional<std::pair<double, double>>&)>
        z_kusovnika_kiblo = [](const QString& c, const QString& s, double L, double W,
                               const std::optional<std::pair<double, double>>& alt) {
            return order::zakazka_kontext::z_kusovnika_kiblo(c, s, L, W, alt);
        };
    std::function<std::optional<order::zakazka_kontext::ZListu>(const QString&, const QString&, double, double)> z_listu =
        [](const QString& c, const QString& s, double L, double W) { return order::zakazka_kontext::z_listu_advance(c, s, L, W); };
    std::function<std::optional<ZoZoznamu>(const QString&, const QString&, double, double)> z_nadpisu{};
    std::function<std::optional<ZoZoznamu>(const QString&, const QString&, double, double)> z_zoznamu{};
    std::function<std::optional<double>(const QString&)> cista_plocha{};  // unset: _cista_plocha
};

// Every hook of the table by name, in the order of the definition above,
// and whether it is set. A hook added to the table is named here too (the
// build checks the count), so the engine's assembly test sees it.
std::vector<std::pair<const char*, bool>> haky(const SusediaKontextu& s);

// The order context as the part builder's hook.
diel::ZKontextu kontext_zakazky(SusediaKontextu s = {});

}  // namespace order::vypalky_dxf
