#pragma once
// What Advance Steel sheets say in words about their parts: the texts of a
// sheet as plotted (its paper-space layout), the part headings of a sheet
// grouped by mark with the hole callouts of each part's field, a fast filter
// on a file's raw bytes (is it a sheet at all, which mark-like words does it
// hold), plate designations "PL t x a x b", and the plate data a 1:1
// flame-cutting file without text gets from the headings of its mark on the
// job's sheets in the folders beside it.
//
// The caches and the read budget live for the whole run; they are guarded,
// so a parallel batch cannot corrupt them, but the answers are those of one
// caller at a time.

#include <atomic>
#include <cstdint>
#include <map>
#include <string_view>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::advance {

using flat::plochy::Kotva;
using flat::plochy::Kotvy;
using flat::plochy::Texty;

inline constexpr long long MAX_MB = 24;
inline constexpr long long MAX_PRECITANE_MB = 800;
inline constexpr int MAX_HLBKA = 3;
inline constexpr int MAX_SUBOROV = 80;
inline constexpr int MAX_PRIECINKOV = 120;

// One hole callout of a part field: (count, diameter mm).
using PopisDiery = std::pair<int, double>;

// The hole callouts ("4ø27", "Ø22") in the field of heading `k`, one of
// `kotvy` (told apart by identity): inside the window right of and below the
// heading, and not strictly nearer to another heading standing above them.
std::vector<PopisDiery> _popisy_dier_v_poli(const plochy::Texty& tx, const plochy::Kotvy& kotvy,
                                            const plochy::Kotva& k);

// The sheet's texts: the paper-space layout with the most TEXT entities
// (the first of equal ones); the model space's texts when there is no such
// layout or it holds fewer than 5 TEXT entities. Errors of the DXF library
// pass.
plochy::Texty _texty_listu(const dxf::entities::Document& doc);
// The choice among the layouts (name, TEXT count) in layout order: the index
// of the layout read, none for the model space.
std::optional<std::size_t> _vyber_listu(const std::vector<std::pair<QString, std::size_t>>& listy);

// The key of this module's caches: the path as given, the modification time
// to the nanosecond and the size; none when the status cannot be read.
struct KlucSuboru {
    QString cesta;
    long long cas_ns = 0;
    long long velkost = 0;
    friend bool operator==(const KlucSuboru&, const KlucSuboru&) = default;
};
std::optional<KlucSuboru> _kluc(const QString& cesta);

// A mark-like word of at most 8 ASCII characters packed into one key.
std::uint64_t kluc_slova(std::string_view slovo);
using SlovaSuboru = std::shared_ptr<const std::unordered_set<std::uint64_t>>;
// Whether the word set holds `znacka` (lower case ASCII expected).
bool obsahuje(const SlovaSuboru& slova, const QString& znacka);

// The mark-like words (lower case) of an Advance Steel sheet, from its raw
// bytes; none for a file that is not one (no "Advance Steel", "AS_DIM_ON" or
// "HYPERSTEEL"), cannot be examined or read, is no regular file, is larger
// than MAX_MB MiB, or when the run's read budget is spent. Never raises.
std::optional<SlovaSuboru> _znacky_suboru(const QString& cesta);

// The words of raw bytes as the filter finds them (exposed for tests).
std::unordered_set<std::uint64_t> _slova(std::string_view data);

// Bytes the filter set out to read in this run (tests preset it).
std::atomic<long long>& _precitane();

// One part heading of a sheet.
struct NadpisListu {
    QString poz;      // the mark as printed
    int pocet = 0;    // pieces in the whole job
    QString profil;   // white space collapsed
    QString akost;
    QString vykres;   // the sheet's path as given
    std::vector<PopisDiery> diery;
    friend bool operator==(const NadpisListu&, const NadpisListu&) = default;
};
// lower-case mark -> its headings in the heading finder's order
using IndexNadpisov = std::map<QString, std::vector<NadpisListu>>;
using Nadpisy = std::shared_ptr<const IndexNadpisov>;

// The heading index of one sheet file version, read once per run (the same
// object on every later call); empty when the file cannot be examined,
// holds no heading or cannot be read. The sheet's document leaves the DXF
// reader's cache afterwards.
Nadpisy _nadpisy(const QString& cesta);
// How many sheets _nadpisy has parsed in this run (tests count re-reads).
long long _citani_nadpisov();

// "PL t x a x b" (or BL; comma or point; x, X or ×) into (t, a, b) as
// written; none for anything else.
std::optional<std::tuple<double, double, double>> plech_z_nadpisu(const QString& profil);
// A decimal number with a decimal comma or point.
double _cislo(const QString& t);

// The plate data of a flame-cut file's mark from the job's sheets.
struct PlechZNadpisu {
    QString poz;
    std::vector<PopisDiery> diery_popisy;
    double hrubka = 0.0, a = 0.0, b = 0.0;
    int pocet = 0;
    QString akost, profil, vykres;
    QString rozpor;
    bool rozmery_ok = true;
    QString rozmery_txt;
    bool pocet_ok = true;
    QString pocet_popis;
    QString zdroj;
};

// The DXF files of the sibling folders of the file's folder and below
// (levels 0 to MAX_HLBKA), in search order. Never raises.
QStringList _zdroje(const QString& cesta);

// The first heading of the mark on the sheets near the file, compared with
// every other heading of that mark and with the cut size L × W; none when
// the mark is not of mark form, no sheet names it, or a heading of it is no
// plate.
std::optional<PlechZNadpisu> z_nadpisu(const QString& cesta, const QString& znacka,
                                       std::optional<double> L = std::nullopt,
                                       std::optional<double> W = std::nullopt);

}  // namespace flat::advance
