/*
 * Stores property rows once per distinct content and finds them again by id. The collector turns
 * each row into canonical text, gives rows with equal text one shared index, and finally emits a
 * compact object with the rows under "riadky" and an id-to-index map under "podla_id". Lookups
 * accept that form as well as a plain object that maps ids straight to rows, telling them apart by
 * the presence of "riadky". A lookup that finds nothing returns a shared empty object, so callers
 * get a valid reference either way.
 */
#include "viewer/model3d/vlastnosti.hpp"

#include <algorithm>

#include "base/py/pynum.hpp"

namespace viewer::model3d {

namespace {

// Appends the canonical text of v, recursing through objects and arrays. Members are sorted by key
// at each level, so {"b":1,"a":2} and {"a":2,"b":1} both give {"a": 2, "b": 1}. Array order is
// kept and remains significant.
void kanonicky(std::string& out, const Json& v) {
    switch (v.type()) {
    case Json::value_t::object: {
        const auto& members = v.get_ref<const Json::object_t&>();
        std::vector<const Json::object_t::value_type*> items;
        items.reserve(members.size());
        for (const auto& kv : members) items.push_back(&kv);
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
        out += '{';
        bool first = true;
        for (const auto* kv : items) {
            if (!first) out += ", ";
            first = false;
            // The replace handler substitutes invalid UTF-8, where the default one would throw.
            out += Json(kv->first).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            kanonicky(out, kv->second);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& x : v) {
            if (!first) out += ", ";
            first = false;
            kanonicky(out, x);
        }
        out += ']';
        return;
    }
    case Json::value_t::number_float: out += base::py::repr(v.get<double>()); return;
    default: out += v.dump(-1, ' ', false, Json::error_handler_t::replace); return;
    }
}

}  // namespace

// The static object outlives every caller, so returning it by reference leaves nothing dangling.
const Json& prazdny_riadok() {
    static const Json empty = Json::object();
    return empty;
}

std::string obsah_riadku(const Json& row) {
    std::string out;
    kanonicky(out, row);
    return out;
}

// Adding (a, R), (b, R), (a, S) leaves rows [R, S] with a at 1 and b at 0: a repeated id keeps its
// position but takes the latest row.
void KolektorVlastnosti::pridaj(const std::string& gid, Json row) {
    std::string key = obsah_riadku(row);
    // The size before the push is the index the new row will get; for known content the stored
    // index is used and the row is dropped.
    auto [it, fresh] = podla_obsahu_.emplace(std::move(key), riadky_.size());
    if (fresh) riadky_.push_back(std::move(row));
    const std::size_t index = it->second;
    auto [pos, new_id] = pozicia_id_.emplace(gid, podla_id_.size());
    if (new_id) podla_id_.emplace_back(gid, index);
    else podla_id_[pos->second].second = index;
}

// Moves the contents out and empties the collector, so a second call returns no rows and no ids.
Json KolektorVlastnosti::vysledok() {
    Json out = Json::object();
    Json rows = Json::array();
    auto& arr = rows.get_ref<Json::array_t&>();
    arr.reserve(riadky_.size());
    for (auto& r : riadky_) arr.push_back(std::move(r));
    riadky_.clear();
    Json by_id = Json::object();
    for (auto& [id, index] : podla_id_) base::append_member(by_id, std::move(id), Json(static_cast<long long>(index)));
    podla_id_.clear();
    pozicia_id_.clear();
    podla_obsahu_.clear();
    out["riadky"] = std::move(rows);
    out["podla_id"] = std::move(by_id);
    return out;
}

namespace {

const Json& riadok_z_indexu(const Json& vlastnosti, const Json* idx) {
    if (!idx || !idx->is_number()) return prazdny_riadok();
    auto rows = vlastnosti.find("riadky");
    if (rows == vlastnosti.end() || !rows->is_array()) return prazdny_riadok();
    long long i = 0;
    if (idx->is_number_float()) {
        // An index must be a whole number to select a row.
        const double d = idx->get<double>();
        // 2.0 selects row 2, while 2.5 yields the empty row.
        if (d != static_cast<double>(static_cast<long long>(d))) return prazdny_riadok();
        i = static_cast<long long>(d);
    } else {
        i = idx->get<long long>();
    }
    if (i < 0 || static_cast<std::size_t>(i) >= rows->size()) return prazdny_riadok();
    return (*rows)[static_cast<std::size_t>(i)];
}

// Null, false, zero, and empty strings, arrays and objects count as no row in the plain form.
bool prazdny(const Json& v) {
    if (v.is_null()) return true;
    if (v.is_object() || v.is_array() || v.is_string()) return v.empty() || (v.is_string() && v.get_ref<const std::string&>().empty());
    if (v.is_boolean()) return !v.get<bool>();
    if (v.is_number()) return v.get<double>() == 0.0;
    return false;
}

}  // namespace

// The result refers into vlastnosti or to the shared empty object, so it is valid only while
// vlastnosti lives unchanged.
const Json& riadok_vlastnosti(const Json& vlastnosti, const std::string& id) {
    if (!vlastnosti.is_object()) return prazdny_riadok();
    if (vlastnosti.contains("riadky")) {
        auto by_id = vlastnosti.find("podla_id");
        if (by_id == vlastnosti.end() || !by_id->is_object()) return prazdny_riadok();
        auto it = by_id->find(id);
        return riadok_z_indexu(vlastnosti, it == by_id->end() ? nullptr : &*it);
    }
    auto it = vlastnosti.find(id);
    if (it == vlastnosti.end() || prazdny(*it)) return prazdny_riadok();
    return *it;
}

// Keeps pointers into vlastnosti, which must outlive the index and stay unmodified. Unusable input
// leaves the map empty, so lookups yield the empty row.
IndexVlastnosti::IndexVlastnosti(const Json& vlastnosti) : vlastnosti_(&vlastnosti) {
    if (!vlastnosti.is_object()) return;
    kompaktna_ = vlastnosti.contains("riadky");
    const Json* map = &vlastnosti;
    if (kompaktna_) {
        auto by_id = vlastnosti.find("podla_id");
        if (by_id == vlastnosti.end() || !by_id->is_object()) return;
        map = &*by_id;
    }
    podla_id_.reserve(map->size());
    for (auto it = map->begin(); it != map->end(); ++it) podla_id_.emplace(it.key(), &it.value());
}

const Json& IndexVlastnosti::riadok(const std::string& id) const {
    auto it = podla_id_.find(id);
    if (it == podla_id_.end()) return prazdny_riadok();
    // In the compact form the stored value is an index, still to be checked against the row array.
    if (kompaktna_) return riadok_z_indexu(*vlastnosti_, it->second);
    if (prazdny(*it->second)) return prazdny_riadok();
    return *it->second;
}

}  // namespace viewer::model3d
