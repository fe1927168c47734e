#pragma once
// Bolt-hole diameters: the clearances of EN 1090-2 for normal round holes,
// the user's own clearance rows, and the rule that chooses between the hole
// diameter written in the model, the table and the older rule of nominal
// size plus 2 mm. The one place where the system decides how large a bolt
// hole is; the 3D viewer and the IFC converter call it alike.
//
// Also the hole settings record with its stored JSON form (settings key
// "ifc_diery"). Sizes are the nominal thread diameter M in millimetres.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "base/json.hpp"

namespace profiles::hole_table {

using Json = base::Json;

// A clearance row: sizes from `od` to `do_` inclusive (absent = open bound)
// get the clearance `v` in mm.
struct RiadokVole {
    std::optional<double> od;
    std::optional<double> do_;
    double v = 0.0;
    bool operator==(const RiadokVole&) const = default;
};

// The default rows: up to M14 1 mm, M16 to M24 2 mm, from M27 3 mm.
const std::vector<RiadokVole>& EN_1090_2();

// Hole settings: with z_modelu the model's hole diameter wins when present;
// riadky are the user's rows (empty means EN_1090_2).
struct NastavenieDier {
    bool z_modelu = true;
    std::vector<RiadokVole> riadky;
    bool operator==(const NastavenieDier&) const = default;
};

// The settings key under which the record is stored as vola_do_json text.
inline constexpr const char* NASTAVENIE_DIERY = "ifc_diery";

// z_modelu true with the three EN_1090_2 rows.
NastavenieDier vola_predvolena();
// {"z_modelu": ..., "riadky": [[od, do, v], ...]} with null for open bounds,
// non-ASCII written as it is.
std::string vola_do_json(const NastavenieDier& vola);
// Never fails: empty, invalid or non-object text, or no usable row, gives the
// defaults. Rows that are not three items, or whose items do not convert,
// are skipped; null or "" in a bound is an open bound.
NastavenieDier vola_z_json(const QString& text);

// A value as a real number as Python's float() reads it: numbers, booleans
// and numeric text. Throws base::ValueError otherwise.
double na_cislo(const Json& v);

// The clearance of `size` from the rows (EN_1090_2 when none are given or
// the list is empty): the first row that covers the size, else 2.0.
double clearance_for(const Json& size, const std::vector<RiadokVole>* table = nullptr);
// size + clearance_for(size, table).
double hole_diameter(const Json& size, const std::vector<RiadokVole>* table = nullptr);

// The hole diameter and its source: "pset" (the model's value), "size+2"
// (no settings: the older rule) or "tab" (the rows). A model value counts
// only when it is a number above 0 (null, "", 0, negative or non-finite
// values count as absent); a value that is no number fails.
std::pair<double, std::string> hole_for(const Json& size, const Json& pset = Json(),
                                        const NastavenieDier* vola = nullptr);

}  // namespace profiles::hole_table
