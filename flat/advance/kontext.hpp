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

// The key of this module's caches: the path as given, the modification time
// to the nanosecond and the size; none when the status cannot be read.
struct KlucSuboru {
    QString cesta;
    long long cas_ns = 0;
    long long velkost = 0;
    friend bool operator==(const KlucSuboru&, const KlucSuboru&) = default;
};

// A mark-like word of at most 8 ASCII characters packed into one key.
std::uint64_t kluc_slova(std::string_view slovo);
using SlovaSuboru = std::shared_ptr<const std::unordered_set<std::uint64_t>>;
// Whether the word set holds `znacka` (lower case ASCII expected).
bool obsahuje(const SlovaSuboru& slova, const QString& znacka);

// One part heading of a sheet.
struct NadpisListu {
    QString poz;      // the mark as printed
    int pocet = 0;    // pieces in the whole job
    QString profil;   // white space collapsed
    QString akost;
    QString vykres;   // the sheet's path as given
    std::vector<PopisDiery> diery;
    QString chyba;  // the sheet reader's error on the heading; empty: read
    friend bool operator==(const NadpisListu&, const NadpisListu&) = default;
};
// lower-case mark -> its headings in the heading finder's order
using IndexNadpisov = std::map<QString, std::vector<NadpisListu>>;
using Nadpisy = std::shared_ptr<const IndexNadpisov>;

// A plate's designation of three figures, "PL t x a x b" in any form the one
// reading of plate designations takes ("BL 8 X 100,5 × 200", "Blech
// 10x200x300", "PL10_200_300"), into (t, a, b); none for anything else.
std::optional<std::tuple<double, double, double>> plech_z_nadpisu(const QString& profil);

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
    // Empty, or the heading whose count is no count of pieces ("0x").
    QString pocet_chyba;
    QString zdroj;
};

// The first heading of the mark on the sheets near the file, compared with
// every other heading of that mark and with the cut size L × W; none when
// the mark is not of mark form, no sheet names it, or a heading of it is no
// plate.
std::optional<PlechZNadpisu> z_nadpisu(const QString& cesta, const QString& znacka,
                                       std::optional<double> L = std::nullopt,
                                       std::optional<double> W = std::nullopt);

}  // namespace flat::advance
