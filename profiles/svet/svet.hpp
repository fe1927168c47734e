#pragma once
// The world section catalogue: American, Chinese, Russian, Japanese, Indian,
// Australian and British designations read from the world section tables, CSV files
// in the folder "profily_svet_data" beside the program, or built from the
// numbers the designation itself carries (HSS, pipe, JIS H and I, STKR, STK,
// GB □ and ○ sections, ГОСТ Р 57837, C and MC channels).
//
// The tables are loaded on first use and then only read; every function may
// be called from any thread.

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include <QString>

#include "base/errors.hpp"

namespace profiles::svet {

// A world section record. Lengths in mm, mass in kg/m.
struct Profil {
    QString norma;
    QString rodina;
    QString nazov_kanonicky;
    std::optional<double> h;
    std::optional<double> b;
    std::optional<double> tw;
    std::optional<double> tf;
    std::optional<double> r1;
    std::optional<double> r2;
    std::optional<double> t;
    std::optional<double> hmotnost_kg_m;
    QString dstv_kod = QStringLiteral("I");
    std::optional<QString> zdroj;
    std::optional<QString> poznamka;
    // A row of a table with its published figures, not a record built from
    // the figures of the name.
    bool z_riadku = false;
    bool operator==(const Profil&) const = default;
};

inline constexpr double PALEC = 25.4;
inline constexpr double LBFT_KGM = 1.48816394;

// ASME B36.10 pipe sizes: outside diameter, STD wall, XS wall in inches.
struct Rura {
    const char* velkost;
    double d, std_stena, xs_stena;
};
extern const Rura PIPE[15];
const Rura* rura(const QString& velkost);

// One data line of a world table. All keys of a line share this record.
struct Riadok {
    QString nazov_kanonicky;
    std::optional<double> h, b, tw, tf, r1, r2, t, hmotnost_kg_m;
    std::optional<QString> zdroj;
    // The published area in cm² (the optional column plocha_cm2).
    std::optional<double> plocha_cm2;
};
using RiadokPtr = std::shared_ptr<const Riadok>;
using Index = std::unordered_map<QString, RiadokPtr>;
using Tabulky = std::map<QString, Index>;

// Metadata of the tables.
struct MetaTabulky {
    const char* nazov;
    const char* norma;  // UTF-8
    const char* rodina;
    const char* dstv;
    const char* druh;  // "ibeam", "channel", "hbeam" or "" (no dimension keys)
    // The solid's root fillet of a row is the one that gives the row's
    // published area: the flanges slope, which the five figures of an NC1
    // header do not describe (GB/T 706, ГОСТ 8239/8240, JIS I-beams), or the
    // data derive the radius as kdes − tf, the fillet and the flange's
    // thickening towards the web together, instead of publishing a fillet
    // (the AISC S and M shapes, C and MC channels).
    bool koren_podla_plochy = false;
    // The table's rows slope their flanges (GB/T 706 I-beams and channels,
    // ГОСТ 8239/8240, JIS I-beams, the AISC S shapes and C and MC channels):
    // a solid of parallel flanges is another section than such a row,
    // whatever its figures. The AISC M shapes' flanges are parallel.
    bool sklonene_priruby = false;
};
extern const MetaTabulky TABLE_META[28];

// A failure while loading the tables (missing folder, unreadable or invalid
// file, missing column).
struct ChybaTabuliek : base::Error {
    explicit ChybaTabuliek(const QString& reason, std::string type = "OSError") : base::Error(reason, std::move(type)) {}
};

// The comparison key: trimmed, upper case, Cyrillic transliterated, "x" as
// the only dimension sign, "∠" as "L", decimal commas between digits as
// points, no white space (a whole number and a fraction it parts joined by
// a hyphen: "3 1/2" as "3-1/2"), hyphens only between digits.
QString normalize(const QString& s);

// An inch figure ("3-1/2", "1/4", ".25", "6,5"), read as
// core::detail::palce reads it; throws base::ValueError for other text.
double cislo(const QString& s);

// An optional number as text: "300" for 300.0, "0" for -0.0, the shortest
// round-trip form otherwise, "" for none.
QString fmt(std::optional<double> x);

// A CSV cell as a number (point decimal, white space around allowed), or
// none for an empty cell, text or a non-finite value.
std::optional<double> f(const std::optional<QString>& v);

// The data folder, chosen once: "profily_svet_data" beside the program.
QString data_dir();
// Why the world section tables cannot be read (their folder missing,
// unreadable or holding none of them: "the world section tables are
// missing: <dir>"; a table that does not read: its reason), or none. A
// program that converts drawings asks it before it starts: a lookup in
// them gives nothing for any name while they are missing, and a section
// they hold would then be taken from its name alone.
std::optional<QString> chyba_tabuliek();

// The tables, read from the folder on the first call that finds the cache
// empty; throws ChybaTabuliek as described above.
const Tabulky& load();

// The key under which an American angle or hollow section of a table is
// found by the values of its inch figures to three decimal places
// ("HSS6X4X.250" and "HSS 6 x 4 x 1/4" give one key, "HSS6X4X.188" and
// "HSS6X4X3/16" another; a round HSS its two, "HSS11.75X1/4"), or none for
// another designation.
std::optional<QString> palcovy_kluc(const QString& nazov);

// The row that `table` holds under the normalised `key` (or a key of
// palcovy_kluc), or nullptr.
RiadokPtr lookup(const QString& table, const QString& key);

// The row of the AISC hollow sections that `text` names by its metric
// designation ("HSS51X51X4.8" for HSS2X2X.188), or nullptr. Throws only when
// the tables cannot be loaded.
RiadokPtr hss_metricky(const QString& text);

// The row of the first table (in TABLE_META order) whose name or alias is
// the designation as written, normalised ("HP8X36", "C 12 x 30", "305x165x40
// UB"), or nullptr (also when the tables cannot be read): the row whose
// published figures the designation names.
RiadokPtr riadok_nazvu(const QString& text);

// A record from a table row; throws base::KeyError for an unknown table.
Profil profil(const QString& table, const Riadok& row, std::optional<QString> poznamka = std::nullopt);

// Mass per metre of a cold-formed hollow section a x b x t (EN 10219-2
// corners), rounded to two decimals.
double jakel_mass(double a, double b, double t);

// The world record that a designation means, or none. Throws only when the
// tables cannot be loaded.
std::optional<Profil> rozpoznaj(const QString& text, const std::optional<QString>& kontext = std::nullopt);

namespace detail {
// Test seam: loads from another folder from now on (the cache is emptied).
void nastav_priecinok(const QString& dir);
}  // namespace detail

}  // namespace profiles::svet
