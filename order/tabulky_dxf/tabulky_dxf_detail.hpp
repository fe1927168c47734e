#pragma once
// The internal helpers of order/tabulky_dxf/ behind tabulky_dxf.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <unordered_map>

#include "flat/plochy/zakazka_bunky.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"

namespace order::tabulky_dxf {

// One row per key (`kluc`), in the order of each key's first row; every later
// row of a key is handed to `pripoj(kept, later)` to be merged into the first.
template <class Pripoj>
std::vector<RiadokTabulky> _zluc_podla_kluca(std::vector<RiadokTabulky> rows, Pripoj&& pripoj) {
    std::vector<RiadokTabulky> out;
    std::unordered_map<QString, size_t> index;
    for (RiadokTabulky& r : rows) {
        const auto [it, nove] = index.try_emplace(kluc(r), out.size());
        if (nove) {
            out.push_back(std::move(r));
        } else {
            pripoj(out[it->second], r);
        }
    }
    return out;
}

// Rows of one key merged into the first of them: gaps filled from later
// rows, length and count disagreements noted, sources joined " + ".
std::vector<RiadokTabulky> _zluc(std::vector<RiadokTabulky> rows);

// Heading keys of templates the Tekla table lacks; Tekla column names to
// roles; the universal header matcher's role names to roles.
const base::OrderedMap<QString, QString>& _EXTRA();
const base::OrderedMap<QString, QString>& _ROLA();
const base::OrderedMap<QString, QString>& _HM();

// The role a column heading names, or none.
std::optional<QString> _rola(const QString& t);
// The number of a cell read whole, its unit mm or kg after it ("12 mm" gives
// 12, "1,5" 1.5, "12,5 kg" 12.5); none for anything else ("2x", "1O", "12 3",
// a value beyond the double range): never the cell's first digits.
std::optional<double> _cislo(const std::optional<QString>& s);
// Estimated width of a text: 0.6 × h × characters (h 2.5 when absent or 0).
double _sirka(const QString& t, std::optional<double> h);
// The section designation inside a profile cell, or the cell text itself
// (white space collapsed) when no lookup knows what is found there.
QString _profil_z_bunky(const std::optional<QString>& text);
// One row of a grid table, source "tabuľka".
RiadokTabulky _riadok_z_bunky(const Zaznam& zaz, const Bbox& bb);

// The data rows of the header at position i in one direction ("dole": the
// rows below it, "hore": the rows above it), nearest first; with a range,
// only the cells within it count (the rows of a table standing beside
// another one at the same height).
std::vector<std::pair<Zaznam, Bbox>> _riadky_smerom(const std::vector<order::riadky_kusovnika::TextovyRiadok>& riadky,
                                                    size_t i, const HlavickaStlpcov& hdr, int n_hdr,
                                                    const QString& smer,
                                                    const std::optional<RozsahStlpcov>& rozsah = std::nullopt);
// Rows of one key merged into the first of them, counts summed.
std::vector<RiadokTabulky> _spocitaj_duplicity(std::vector<RiadokTabulky> rows);
// All rows of all grid tables of the drawing, rows of one mark merged.
std::vector<RiadokTabulky> _z_mriezok(const dxf::entities::Document& doc);
// The same grids read in each paper-space layout's cells alone, each row
// naming its layout (its box on that layout's paper).
std::vector<RiadokTabulky> _z_mriezok_rozlozeni(const dxf::entities::Document& doc);
// The grids of the given cells.
std::vector<RiadokTabulky> _z_mriezok_buniek(const std::vector<flat::plochy::Bunka>& bunky);

std::vector<RiadokTabulky> _zo_stitkov(const Texty& texts);
std::vector<RiadokTabulky> _z_advance(const Texty& texts);
std::vector<RiadokTabulky> _z_nadpisov(dxf::entities::Document& doc, const Texty& texts);

std::vector<RiadokTabulky> _z_tekla_zoznamu(const dxf::entities::Document& doc);
std::vector<RiadokTabulky> _z_tekla_balonov(const dxf::entities::Document& doc);
std::vector<RiadokTabulky> _z_kusovnika(const dxf::entities::Document& doc);
std::vector<RiadokTabulky> _z_popiskov(dxf::entities::Document& doc, const QString& path, const Texty& tx);

// Sets every row's `miesto` from where its box centre (else its anchor)
// lies within the extent of the texts and rows: thirds, strict tests.
void _miesta(std::vector<RiadokTabulky>& rows, const Texty& tx);

bool _v_okne(const Bod& bod, const std::vector<Obdlznik>& obdlzniky, double okraj);
// The least distance from the point to the rectangles; the list must not be
// empty (base::ValueError).
double _vzdialenost(const Bod& bod, const std::vector<Obdlznik>& obdlzniky);
bool _patri_inemu(const Bod& bod, const Vyrez& v);
bool _sedi_geometria(const RiadokTabulky& r, const Vyrez& v);
bool _profil_proti_kresbe(const RiadokTabulky& r, const Vyrez& v);
bool _vyzera_ako_znacka(const QString& txt);

}  // namespace order::tabulky_dxf
