#include "profiles/hole_table/hole_table.hpp"

#include <cmath>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"

namespace profiles::hole_table {

const std::vector<RiadokVole>& EN_1090_2() {
    static const std::vector<RiadokVole> rows = {{std::nullopt, 14.0, 1.0}, {16.0, 24.0, 2.0}, {27.0, std::nullopt, 3.0}};
    return rows;
}

NastavenieDier vola_predvolena() { return {true, EN_1090_2()}; }

std::string vola_do_json(const NastavenieDier& vola) {
    Json rows = Json::array();
    for (const RiadokVole& r : vola.riadky) {
        Json row = Json::array();
        row.push_back(r.od ? Json(*r.od) : Json());
        row.push_back(r.do_ ? Json(*r.do_) : Json());
        row.push_back(r.v);
        rows.push_back(std::move(row));
    }
    Json doc = Json::object();
    doc["z_modelu"] = vola.z_modelu;
    doc["riadky"] = std::move(rows);
    base::DumpOptions o;
    o.ensure_ascii = false;
    return base::dumps(doc, o);
}

double na_cislo(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        if (auto d = base::py::parse_float(v.get_ref<const std::string&>())) return *d;
        throw base::ValueError("could not convert string to float: " + v.dump());
    }
    throw base::ValueError("float() argument must be a string or a real number, not " + std::string(v.type_name()));
}

namespace {

bool prazdne(const Json& v) { return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()); }

std::optional<RiadokVole> riadok_z_json(const Json& row) {
    if (!row.is_array() || row.size() != 3) return std::nullopt;
    try {
        RiadokVole r;
        if (!prazdne(row[0])) r.od = na_cislo(row[0]);
        if (!prazdne(row[1])) r.do_ = na_cislo(row[1]);
        r.v = na_cislo(row[2]);
        return r;
    } catch (const base::Error&) {
        return std::nullopt;
    }
}

bool pravdive(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string() || v.is_array() || v.is_object()) return !v.empty() && !(v.is_string() && v.get_ref<const std::string&>().empty());
    return true;
}

}  // namespace

NastavenieDier vola_z_json(const QString& text) {
    if (text.isEmpty()) return vola_predvolena();
    Json doc;
    try {
        doc = base::parse_json(text.toStdString());
    } catch (const base::JsonError&) {
        return vola_predvolena();
    }
    if (!doc.is_object()) return vola_predvolena();
    NastavenieDier out;
    auto rows = doc.find("riadky");
    if (rows != doc.end() && rows->is_array())
        for (const Json& row : *rows)
            if (auto r = riadok_z_json(row)) out.riadky.push_back(*r);
    if (out.riadky.empty()) return vola_predvolena();
    auto z = doc.find("z_modelu");
    out.z_modelu = z == doc.end() ? true : pravdive(*z);
    return out;
}

double clearance_for(const Json& size, const std::vector<RiadokVole>* table) {
    const double s = na_cislo(size);
    const std::vector<RiadokVole>& rows = table && !table->empty() ? *table : EN_1090_2();
    for (const RiadokVole& r : rows)
        if ((!r.od || s >= *r.od) && (!r.do_ || s <= *r.do_)) return r.v;
    return 2.0;
}

double hole_diameter(const Json& size, const std::vector<RiadokVole>* table) {
    return na_cislo(size) + clearance_for(size, table);
}

std::pair<double, std::string> hole_for(const Json& size, const Json& pset, const NastavenieDier* vola) {
    const double s = na_cislo(size);
    // A model value of 0, a negative one or one that is not finite would
    // make a hole of no size: it counts as absent, like a missing one.
    std::optional<double> model;
    if (!prazdne(pset)) {
        const double p = na_cislo(pset);
        if (std::isfinite(p) && p > 0.0) model = p;
    }
    if (!vola) {
        if (model) return {*model, "pset"};
        return {s + 2.0, "size+2"};
    }
    if (vola->z_modelu && model) return {*model, "pset"};
    return {hole_diameter(size, &vola->riadky), "tab"};
}

}  // namespace profiles::hole_table
