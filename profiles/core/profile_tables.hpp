#pragma once
// Tolerant lookup in the rolled-section table. A designation is reduced to a
// canonical key that ignores how it is written ("IPE A 200", "IPEA200" and
// "IPE200A" are one key; so are "HE 200 A", "HEA200" and "IPBl 200"), and the
// key finds the section record. The key serves lookup and comparison only:
// a part keeps the designation it came with.
//
// The index is built once per process on first use, from the compiled-in
// rows, and only read afterwards; every function here may be called from any
// thread.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "profiles/core/profile_tables_data.hpp"

namespace profiles::core {

// One standard rolled section. Lengths in mm, area in cm², mass in kg/m.
// Records are shared, never changed and live until the process ends. A value
// that no source gives is absent: the designation is known, its value is not,
// and a caller says so instead of using 0.
struct Profil {
    QString series;       // series code: "IPE", "HEA", "L", "ISMB", "JISH", ...
    QString designation;  // as the standard writes it, e.g. "HE 200 A"
    QString norma;        // the standard or catalogue, e.g. "EN 10365"
    std::optional<double> h;   // overall height; for an angle the first leg
    std::optional<double> b;   // flange width; for an angle the second leg
    std::optional<double> tw;  // web thickness; for angles and tees the thickness
    std::optional<double> tf;  // flange thickness; for angles and tees the thickness
    std::optional<double> r1;  // root radius
    std::optional<double> r2;  // toe radius
    std::optional<double> A_cm2;
    std::optional<double> kg_m;
    // A row of a world table whose rows slope their flanges (the table says
    // so); the rolled-section table's rows are known by their series.
    bool sklonene = false;

    bool operator==(const Profil&) const = default;
};

// Whether a row's flanges slope, as its table gives it: a row of the
// rolled-section table by its series (DIN 1025 IPN, DIN 1026 UPN, the I and
// channel series of IS 808 but their parallel-flange "(P)" rows, the JIS
// G 3192 channels), a world table's row by its table (`sklonene`). Every
// program that holds a solid's flanges against a row asks here.
bool sklonene_priruby(const Profil& p);

// Kilograms per metre of one pound per foot.
inline constexpr double LB_FT_NA_KG_M = 1.48816394;

// The series whose h and b are a section's height and width for the
// designation-dimension lookup (European I, H and U sections and the makers'
// H series; not tees, angles, IS 808 or JIS).
inline constexpr std::array<const char*, 21> SERIE_S_ROZMERMI = {
    "IPEAA", "IPEA", "IPE", "IPEO", "IPEV", "IPE750", "HEAA", "HEA", "HEB", "HEM", "HEC",
    "HEX",   "HL",   "HLZ", "HD",   "HP",   "HPA",    "IPN",  "UPN", "UPE", "UAP"};
bool ma_rozmery(const QString& series);

// The canonical key of a designation; "" for an empty or blank one.
QString kluc(const QString& name);

// The section that the designation means, or nullptr. Exact on the key: no
// partial or nearest match ("IPE 200 S235" finds nothing).
const Profil* najdi(const QString& name);
inline const Profil* najdi(const std::optional<QString>& name) { return name ? najdi(*name) : nullptr; }

// The rows a designation names when it is the common name of several rows
// and the own name of none ("ISHB 300" of ISHB 300 (58.8) and ISHB 300
// (63.0), "ISMC 200"), in table order; empty for every other designation.
// najdi gives the first of them; which one is meant the designation alone
// does not tell.
std::vector<const Profil*> spolocny_nazov(const QString& name);

// Every record in table order; empty when the rows are unavailable. The
// sequence is shared, not copied.
std::span<const Profil> vsetky();

// The records grouped by series, the codes in order of first appearance. A
// new value on every call.
struct Seria {
    QString kod;
    std::vector<const Profil*> profily;
};
std::vector<Seria> serie();

// The nominal mass per metre (kg/m) that a designation carries in its own
// text ("UB 305x165x40" -> 40, "W12x26" -> 38.69, "HD 400 x 187" -> 187), or
// nullopt. Works on the key alone and never consults the table.
std::optional<double> hmotnost_z_oznacenia(const QString& name);
inline std::optional<double> hmotnost_z_oznacenia(const std::optional<QString>& name) {
    return name ? hmotnost_z_oznacenia(*name) : std::nullopt;
}

namespace detail {

// One number of a key: "200.0" -> "200", "4,50" -> "4.5", "120" -> "120".
QString cislo(const QString& t);

// The index keys of one record, in order: its own key, a series key for rows
// whose key does not begin with the series code, the key without
// parenthesised parts, and for tees "T h x b x tw".
QStringList kluce_profilu(const Profil& p);

// Test seam: rebuilds the index from other rows (an empty span stands for
// rows that could not be loaded). Records of the previous index stay valid.
void nahrad_riadky(std::span<const Riadok> riadky);
// Rebuilds the index from the compiled-in rows.
void obnov_riadky();

}  // namespace detail

}  // namespace profiles::core
