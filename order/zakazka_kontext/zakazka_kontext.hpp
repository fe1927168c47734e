#pragma once
// The order context of a flame-cutting file (a 1:1 outline with holes and
// no text): the plate thickness, piece count, grade, plate size and piece
// weight that the documents around it state. Its sources: the file name,
// the parts lists of sibling assembly drawings, the Advance Steel part
// sheets of the order, the assembly drawings of the Kiblo layout, and the
// piece weight over the outline's net area. A value is taken only where a
// drawing states it; a disagreement comes back as text (`rozpor`), never as
// a silent choice. Nothing here writes a message, a file or a setting.
//
// File-system trouble never raises: an unreadable folder or file gives an
// empty list or no value. The caches live for the run, keep negative
// answers too and are locked maps, so any thread may call anything; a
// drawing consulted here is dropped from the drawing input's shared cache
// again unless someone else had loaded it before.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/py/pyregex.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "flat/plochy/zakazka_bunky.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika.hpp"
#include "profiles/core/hustota.hpp"

namespace dxf::entities {
class Document;
}

namespace order::zakazka_kontext {

using flat::plochy::RiadokTabulky;

// ---------------------------------------------------------------------------
// Parts-list row cells

// A possible part mark: trimmed, two characters or more, an ASCII letter and
// a digit.
bool je_znacka(const QString& znacka);

// ---------------------------------------------------------------------------
// Limits and sibling drawings

inline constexpr int MAX_SUBOROV = 80;
inline constexpr int MAX_MB = 8;
inline constexpr int MAX_PRIECINKOV_ADV = 12000;

// One assembly drawing with a parts list.
struct _Vykres {
    QString cesta;
    std::vector<QStringList> riadky;
    QString zostava;
    std::optional<int> pocet_zostavy;
    friend bool operator==(const _Vykres&, const _Vykres&) = default;
};

// ---------------------------------------------------------------------------
// Part data of a flame-cut file from its surroundings

// One listing of a mark: (assembly mark, count per assembly, number of
// assemblies, file name of the drawing).
struct Pocty {
    QString zostava;
    std::optional<int> ks;
    std::optional<int> pocet_zostav;
    QString subor;
    friend bool operator==(const Pocty&, const Pocty&) = default;
};
// The part data of a mark from the parts lists of an order. The fields
// stand in the order of the map form: vykres, ks_celkom, pocty, akost,
// hrubka_pl, sirka, (rozmery), hmotnost, skupina, rozpor, (popis); the two
// in brackets only in the Kiblo layout's answer.
struct VysledokKusovnika {
    QString vykres;
    std::optional<int> ks_celkom;
    std::vector<Pocty> pocty;
    QString akost;
    std::optional<double> hrubka_pl;
    std::optional<double> sirka;
    std::optional<std::pair<double, double>> rozmery;
    std::optional<double> hmotnost;
    QStringList skupina;
    QString rozpor;
    std::optional<QString> popis;
    friend bool operator==(const VysledokKusovnika&, const VysledokKusovnika&) = default;
};
// The map form (9 keys; 11 with the Kiblo layout's rozmery and popis).
base::Json na_json(const VysledokKusovnika& v);

// The mark's data from the parts lists of the sibling assembly drawings, or
// none when the mark is not plausible or no list names it.
std::optional<VysledokKusovnika> z_kusovnika(const QString& cesta, const QString& znacka);

// ---------------------------------------------------------------------------
// Advance Steel part sheets

// Lower-case mark (whole, and its last member) -> the part sheets under the
// folder tree, in walk order; built once per folder text and run (empty for
// a tree of more than 12,000 files or one that cannot be walked).
using IndexListov = std::map<QString, QStringList>;

// A hole description (diameter, total slot length or 0).
using PopisDiery = std::pair<double, double>;
// The distinct hole descriptions "4x Ø18", "2xØ22x60" among the texts,
// sorted by diameter, then slot length.
std::vector<PopisDiery> popisy_dier(const std::vector<std::optional<QString>>& texty);
// The header of one part sheet (model space and every paper space), with
// the sheet's hole descriptions; none when it has none, is over 8 MiB or
// cannot be read.
struct HlavickaListu {
    flat::plochy::AdvanceHlavicka h;
    std::vector<PopisDiery> diery;
};
// The part sheet's data (all eight fields, `rozpor` empty) or a conflict
// (`rozpor` alone), or none.
struct ZListu {
    QString vykres;
    double hrubka = 0.0;
    int pocet = 0;
    QString akost;
    QString profil;
    QString znacka;
    QString rozpor;
    std::vector<PopisDiery> diery_popisy;
    friend bool operator==(const ZListu&, const ZListu&) = default;
};
base::Json na_json(const ZListu& v);
std::optional<ZListu> z_listu_advance(const QString& cesta, const QString& stem, double L, double W);

// ---------------------------------------------------------------------------
// Flame-cut file names

// The standard plate thicknesses (mm).
inline constexpr std::array<double, 20> STANDARDNE_HRUBKY{1,  1.5, 2,  2.5, 3,  4,  5,  6,  8,  10,
                                                          12, 15,  16, 18,  20, 25, 30, 35, 40, 50};
// What a flame-cut file's name states: thickness, count, how the thickness
// was written ("PL", "P", "predpona"), stainless (prefix form only), and the
// sizes that agree or disagree with the drawn plate; each absent when the
// name says nothing about it.
struct ZNazvu {
    std::optional<double> hrubka{};
    std::optional<int> pocet{};
    std::optional<QString> ako{};
    std::optional<bool> nerez{};
    std::optional<QStringList> rozmery_ok{};
    std::optional<QStringList> rozmery_zle{};
    // A count the name states that is no count of pieces ("2,5ks", "1Oks",
    // "k0"), or two different counts: the reason, naming them.
    std::optional<QString> pocet_chyba{};
    // A plate member whose thickness is no thickness ("PL0"): the reason,
    // naming it.
    std::optional<QString> hrubka_chyba{};
    // The part mark the name writes before its plate member ("31" of
    // "31-PL12-4ks").
    std::optional<QString> znacka{};
    // The thickness the name's plate member writes ("PL10", "PL10-foo")
    // where the name's other figures do not confirm it as the plate's
    // (`hrubka`): a statement held against the thickness the file's texts
    // state, never taken alone.
    std::optional<double> hrubka_uvedena{};
    friend bool operator==(const ZNazvu&, const ZNazvu&) = default;
};
std::optional<ZNazvu> z_nazvu_suboru(const QString& stem, std::optional<double> L = std::nullopt,
                                     std::optional<double> W = std::nullopt);
// The part mark a file's name states: the mark before its plate member
// ("31" of "31-PL12-4ks"), or the whole name where it is a mark: digits
// alone ("13", "13a") or after a mark's caption ("Pos12"); none for a name
// that is no mark ("drawing-final", "T30") or states the plate's figures
// only ("PL10", "12_5ks").
std::optional<QString> znacka_mena(const QString& stem);

// ---------------------------------------------------------------------------
// Plate size checks and thickness from weight

inline constexpr double MIN_HMOTNOST = 2.0;
inline constexpr double TOL_ZAKLAD = 0.035;
inline constexpr std::array<double, 18> HRUBKY_Z_HMOTNOSTI{1,  1.5, 2,  2.5, 3,  4,  5,  6,  8,
                                                           10, 12,  15, 16,  20, 25, 30, 40, 50};
// (longer, shorter) side of the minimum-area enclosing rectangle, or none.
std::optional<std::pair<double, double>> min_obdlznik(const std::vector<std::pair<double, double>>& body);
// (standard thickness, computed thickness) when the weight fits exactly one.
std::optional<std::pair<double, double>> hrubka_z_hmotnosti(std::optional<double> hmotnost,
                                                           std::optional<double> plocha);

// ---------------------------------------------------------------------------
// Assembly drawings of the Kiblo layout

// (end of the drawing number, position) of a stem "523-6", "PL8-712-3-2ks".
std::optional<std::pair<QString, int>> kluc_vypalku_kiblo(const QString& stem);
// The grid-table rows of a drawing.
std::vector<RiadokTabulky> tabulka_dielov(const dxf::entities::Document& doc);
// The one number of assemblies "3 KS" the drawing states, or none.
std::optional<int> pocet_zostav(const dxf::entities::Document& doc);
struct _VykresKiblo {
    QString cesta;
    QString cislo;
    std::vector<RiadokTabulky> riadky;
    std::optional<int> ks;
    friend bool operator==(const _VykresKiblo&, const _VykresKiblo&) = default;
};
std::optional<VysledokKusovnika> z_kusovnika_kiblo(const QString& cesta, const QString& stem,
                                                   std::optional<double> L = std::nullopt,
                                                   std::optional<double> W = std::nullopt,
                                                   const std::optional<std::pair<double, double>>& alt = std::nullopt);

}  // namespace order::zakazka_kontext
