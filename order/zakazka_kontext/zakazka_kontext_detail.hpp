#pragma once
// The internal helpers of order/zakazka_kontext/ behind zakazka_kontext.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/zakazka_kontext/zakazka_kontext.hpp"

namespace order::zakazka_kontext {

// A decimal number with a comma or point; base::ValueError for anything else.
double _c(const QString& x);
// The members of a group cell "T1-2-14A+B+C": T1-2-14A, T1-2-14B, T1-2-14C.
QStringList _clenovia(const QString& bunka);
// The row names the mark in a cell of its own (not its last cell).
bool _riadok_znacky(const QStringList& riadok, const QString& znacka);
// The members of the row's group cell that holds the mark, or none.
QStringList _skupina_riadku(const QStringList& riadok, const QString& znacka);
// The grade of the row (third to next-to-last cell), or "".
QString _akost_riadku(const QStringList& r, const QString& znacka);
// (thickness, width) of the row's plate cell ("PL10*120", "PLO 70x5").
std::pair<std::optional<double>, std::optional<double>> _plech_riadku(const QStringList& r, const QString& znacka);

// The DXF drawings near a flame-cut file: its own folder (at most 320
// entries and 80 DXF files), then the parent's entries in name order, each
// loose DXF file in its place and each sibling folder of at most 80 DXF
// files in the place of that folder; never the file itself; at most 320;
// empty on any listing error.
QStringList _surodenci(const QString& cesta);
// The same for the file's absolute path, its folder and the folder above
// (the same folder at a drive root).
QStringList _surodenci_z(const QString& sam, const QString& vlastny, const QString& rodic);
// The record of one drawing (once per version of the file and run), or none.
std::optional<_Vykres> _nacitaj_vykres(const QString& cesta);
// The assembly mark of the title-block attribute ČÍSLO_SOUČÁSTI, or "".
QString _cislo_dielu(const dxf::entities::Document& doc);
// The number of assemblies "Nks" written just under the heading `znacka`.
std::optional<int> _pocet_pod_nadpisom(const dxf::entities::Document& doc, const QString& znacka);

// [the folder above the file's folder, the folder above that one].
QStringList _korene_advance(const QString& cesta);
std::shared_ptr<const IndexListov> _listy_dielov_advance(const QString& koren);
const base::py::Re& _LIST_DIELU_RE();

std::optional<HlavickaListu> _hlavicka_listu_advance(const QString& cesta);

// The parts-list sizes agree with the drawn extents or the minimum rectangle.
bool _sedia_rozmery(const std::optional<std::pair<double, double>>& rozmery, std::optional<double> L,
                    std::optional<double> W, const std::optional<std::pair<double, double>>& alt = std::nullopt);

std::optional<_VykresKiblo> _nacitaj_kiblo(const QString& cesta);
// At most 24 candidate assembly drawings whose number ends with `koniec`.
QStringList _vykresy_podla_cisla(const QString& cesta, const QString& koniec);

}  // namespace order::zakazka_kontext
