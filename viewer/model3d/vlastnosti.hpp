#pragma once
// Compact property rows: many parts of a model share identical property
// rows, so a collector keeps every distinct row once, with a map from part id
// to the row's index. The model record stores the result as its vlastnosti:
// {"riadky": [rows in order of first addition], "podla_id": {id: index}}.
// Older cache files hold the flat form {id: row}, which the lookup accepts.

#include <string>
#include <unordered_map>
#include <vector>

#include "base/json.hpp"

namespace viewer::model3d {

using Json = base::Json;

class KolektorVlastnosti {
public:
    // Records the row for the part id. Two rows are the same exactly when
    // their JSON texts with sorted keys are equal (1 and 1.0 differ, and so
    // do true and 1). Adding an id again points it to the new row.
    void pridaj(const std::string& gid, Json row);
    // {"riadky", "podla_id"}; the collector's containers are handed over, so
    // call it once, after the last addition.
    Json vysledok();

private:
    std::vector<Json> riadky_;
    std::vector<std::pair<std::string, std::size_t>> podla_id_;
    std::unordered_map<std::string, std::size_t> pozicia_id_;
    std::unordered_map<std::string, std::size_t> podla_obsahu_;
};

// The canonical content text of a row (sorted keys, non-ASCII kept, numbers
// in their shortest form; non-finite numbers as nan/inf tokens).
std::string obsah_riadku(const Json& row);

// The row of part `id` in either form of the collected properties, or an
// empty map (for an unknown id, an index outside the rows, a missing
// podla_id, absent properties or an empty row of the flat form).
const Json& riadok_vlastnosti(const Json& vlastnosti, const std::string& id);

// The same lookup for many ids: indexes podla_id (or the flat map) once.
class IndexVlastnosti {
public:
    explicit IndexVlastnosti(const Json& vlastnosti);
    const Json& riadok(const std::string& id) const;

private:
    const Json* vlastnosti_;
    bool kompaktna_ = false;
    std::unordered_map<std::string, const Json*> podla_id_;
};

// An empty map, for lookups that find nothing.
const Json& prazdny_riadok();

}  // namespace viewer::model3d
