#pragma once
// Section families that a designation (and, where known, its DSTV type code)
// names: round and square bars, threaded rods, round tubes, square and
// rectangular hollow sections, flat bars, plates, gratings and fasteners, in
// the English, German, French, Slovak and Czech words and the symbols (Ø, □)
// that NC1 files of many CAD programs carry; and the weight per metre of
// these families from the dimensions written in the designation. Rolled I, H
// and U sections and angles belong to none of them.

#include <optional>

#include <QString>

#include "profiles/core/hustota.hpp"

namespace profiles::core {

// A weight per metre with the word that says where it comes from: "table"
// (a standard value), "formula" (computed from the designation's dimensions)
// or "unknown" (a fall-back no weight check may use).
struct Vaha {
    double kg_m = 0.0;
    QString zdroj;
    bool operator==(const Vaha&) const = default;
};
inline const QString ZDROJ_TABULKA = QStringLiteral("table");
inline const QString ZDROJ_VZOREC = QStringLiteral("formula");
inline const QString ZDROJ_NEZNAMY = QStringLiteral("unknown");

// The family key ("RD", "SQ", "MR", "CHS", "SHS", "RHS", "FL", "PL",
// "GRATING", "FASTENER"), or nullopt when the name belongs to none.
std::optional<QString> rodina(const std::optional<QString>& name,
                              const std::optional<QString>& dstv_code = std::nullopt);

// The diameter of a round bar written in the name ("D0" gives 0). A number
// too large to have a value is absent here and in every function below: no
// function of this unit throws for a designation.
std::optional<double> priemer_gulatiny(const std::optional<QString>& name);

// The side of a square bar written in the name; nullopt for two different
// sides or a side of 0.
std::optional<double> strana_stvorca(const std::optional<QString>& name);

// Area in mm² of a hollow section with rounded corners (outer sides a, b,
// wall t); cold-formed corners after EN 10219-2, hot-finished after EN 10210-2.
double plocha_jakla_mm2(double a, double b, double t, bool za_studena = true);
// Whether a hollow-section name denotes the hot-finished make (SHS, RHS);
// the other names (CFSHS, HSS, JAKL, …) are cold-formed.
bool zacina_jaklom_za_tepla(const QString& name);

// (kg/m, "formula") for the families that have a formula, else nullopt; also
// nullopt for a name that writes a figure as an inch fraction ("HSS6X4X1/4"),
// whose slash the patterns would take for a separator.
std::optional<Vaha> kg_m(const std::optional<QString>& name,
                         const std::optional<QString>& dstv_code = std::nullopt);

// "SQ|20" for every notation of a 20 mm square bar; nullopt otherwise.
std::optional<QString> kanonicky_kluc_stvorca(const std::optional<QString>& name);
// "RD|20" for every notation of a 20 mm round bar; nullopt otherwise.
std::optional<QString> kanonicky_kluc_gulatiny(const std::optional<QString>& name);

// False for gratings and fasteners, which stay in the parts list but are not
// sawn; true for everything else, unknown and empty names included.
bool je_rezatelny(const std::optional<QString>& name, const std::optional<QString>& dstv_code = std::nullopt);

namespace detail {
// A number of a designation, a decimal comma read as a point ("4,5" -> 4.5);
// nullopt for a number beyond the floating-point range (309 or more digits),
// which is a dimension without a value. Throws base::ValueError for text that
// is no number.
std::optional<double> f(const QString& s);
}  // namespace detail

}  // namespace profiles::core
