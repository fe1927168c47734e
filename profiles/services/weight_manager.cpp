#include "profiles/services/weight_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "profiles/core/profile_dims.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/core/hustota.hpp"

namespace profiles::services {

using core::ZDROJ_NEZNAMY;
using core::ZDROJ_TABULKA;
using core::ZDROJ_VZOREC;

const std::vector<VahaSerie> PROFILE_WEIGHTS = {
    {"HEA", 100, 16.7}, {"HEA", 120, 19.9}, {"HEA", 140, 24.7}, {"HEA", 160, 30.4}, {"HEA", 180, 35.5},
    {"HEA", 200, 42.3}, {"HEA", 220, 50.5}, {"HEA", 240, 60.3}, {"HEA", 260, 68.2}, {"HEA", 280, 76.4},
    {"HEA", 300, 88.3}, {"HEA", 320, 97.6}, {"HEA", 340, 105},  {"HEA", 360, 112},  {"HEA", 400, 125},
    {"HEB", 100, 20.4}, {"HEB", 120, 26.7}, {"HEB", 140, 33.7}, {"HEB", 160, 42.6}, {"HEB", 180, 51.2},
    {"HEB", 200, 61.3}, {"HEB", 220, 71.5}, {"HEB", 240, 83.2}, {"HEB", 260, 93},   {"HEB", 280, 103},
    {"HEB", 300, 117},  {"HEB", 320, 127},  {"HEB", 340, 134},  {"HEB", 360, 142},  {"HEB", 400, 155},
    {"HEM", 100, 41.8}, {"HEM", 120, 52.1}, {"HEM", 140, 63.2}, {"HEM", 160, 76.2}, {"HEM", 180, 88.9},
    {"HEM", 200, 103},  {"HEM", 220, 117},  {"HEM", 240, 157},
    {"IPE", 80, 6},     {"IPE", 100, 8.1},  {"IPE", 120, 10.4}, {"IPE", 140, 12.9}, {"IPE", 160, 15.8},
    {"IPE", 180, 18.8}, {"IPE", 200, 22.4}, {"IPE", 220, 26.2}, {"IPE", 240, 30.7}, {"IPE", 270, 36.1},
    {"IPE", 300, 42.2}, {"IPE", 330, 49.1}, {"IPE", 360, 57.1}, {"IPE", 400, 66.3}, {"IPE", 450, 77.6},
    {"IPE", 500, 90.7},
    {"UNP", 80, 8.6},   {"UNP", 100, 10.6}, {"UNP", 120, 13.4}, {"UNP", 140, 16},   {"UNP", 160, 18.8},
    {"UNP", 180, 22},   {"UNP", 200, 25.3}, {"UNP", 220, 29.4}, {"UNP", 240, 33.2}, {"UNP", 300, 46.2},
    {"UPE", 80, 7.9},   {"UPE", 100, 9.8},  {"UPE", 120, 12.1}, {"UPE", 140, 14.5}, {"UPE", 160, 17},
    {"UPE", 180, 19.7}, {"UPE", 200, 22.8}, {"UPE", 220, 26.6}, {"UPE", 240, 30.2}, {"UPE", 300, 44.4},
};

namespace {

constexpr double PI_PRIBLIZNE = 3.14159;

// The own table: the series code, then the run of digits as the nominal height.
std::optional<double> z_vlastnej_tabulky(const QString& p) {
    const char* last = nullptr;
    for (const auto& row : PROFILE_WEIGHTS) {
        if (last && std::string_view(last) == row.series) continue;  // this series was tried already
        last = row.series;
        const QLatin1String code(row.series);
        if (!p.startsWith(code)) continue;
        const std::u32string rest = p.mid(code.size()).toStdU32String();
        size_t j = 0;
        while (j < rest.size() && core::detail::je_cislica(rest[j])) ++j;
        if (j == 0) continue;
        const auto n = core::detail::na_cislo(QString::fromStdU32String(rest.substr(0, j)));
        if (!n) continue;
        for (const auto& r : PROFILE_WEIGHTS)
            if (std::string_view(r.series) == row.series && r.vyska == *n) return r.kg_m;
    }
    return std::nullopt;
}

// Every "\d+\.?\d*" of the text, as numbers; a number too large to have a
// value keeps its place as nullopt.
std::vector<std::optional<double>> vsetky_cisla(const QString& p) {
    std::vector<std::optional<double>> out;
    const std::u32string s = p.toStdU32String();
    for (size_t i = 0; i < s.size();) {
        if (!core::detail::je_cislica(s[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && core::detail::je_cislica(s[j])) ++j;
        if (j < s.size() && s[j] == '.') {
            ++j;
            while (j < s.size() && core::detail::je_cislica(s[j])) ++j;
        }
        QString t = QString::fromStdU32String(s.substr(i, j - i));
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        out.push_back(core::detail::na_cislo(t));
        i = j;
    }
    return out;
}

bool zacina_niecim(const QString& p, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (p.startsWith(QLatin1String(c))) return true;
    return false;
}

bool obsahuje(const QString& p, const char* code) { return p.contains(QLatin1String(code)); }

// The own formulas; nullopt sends the designation to the fall-back, also
// when a number the formula needs has no value (309 or more digits) or the
// numbers make no section (a wall that does not fit, a zero side), which
// would give a weight of 0 or less.
std::optional<Vaha> vlastne_vzorce(const QString& p) {
    const auto cisla = vsetky_cisla(p);
    // The first n numbers, or nullopt when one of them has no value.
    auto prve = [&cisla](size_t n) -> std::optional<std::vector<double>> {
        std::vector<double> out;
        for (size_t i = 0; i < n; ++i) {
            if (!cisla[i]) return std::nullopt;
            out.push_back(*cisla[i]);
        }
        return out;
    };
    const size_t n = cisla.size();
    if (zacina_niecim(p, {"PL", "BL", "FL"})) {
        if (n >= 2) {
            const auto d = prve(2);
            if (!d || !((*d)[0] > 0 && (*d)[1] > 0)) return std::nullopt;
            return Vaha{(*d)[0] * (*d)[1] * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
        }
        if (n == 1) return Vaha{0.0, ZDROJ_NEZNAMY};
    }
    if (obsahuje(p, "SHS") || obsahuje(p, "RHS")) {
        const bool cold = zacina_niecim(p, {"CF", "JAKL", "JEKL"});
        if (n < 2) return std::nullopt;
        const auto d = prve(n >= 3 ? 3 : 2);
        if (!d) return std::nullopt;
        const double a = (*d)[0], b = n >= 3 ? (*d)[1] : a, t = n >= 3 ? (*d)[2] : (*d)[1];
        if (!(t > 0 && t < std::min(a, b) / 2)) return std::nullopt;  // no wall fits: no section
        return Vaha{core::plocha_jakla_mm2(a, b, t, cold) * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    if (obsahuje(p, "CHS") || obsahuje(p, "TR")) {
        if (n < 2) return std::nullopt;
        const auto d = prve(2);
        if (!d) return std::nullopt;
        const double dd = (*d)[0], t = (*d)[1];
        // "TR" anywhere reads as a tube ("STRIP10*110" too): a wall that does
        // not fit the diameter is no tube and would weigh less than nothing.
        if (!(t > 0 && t < dd / 2)) return std::nullopt;
        return Vaha{(dd - t) * t * PI_PRIBLIZNE * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    if (p.startsWith(QLatin1Char('L')) && n >= 2) {
        const auto d = prve(n >= 3 ? 3 : 2);
        if (!d) return std::nullopt;
        const double a = (*d)[0], b = n >= 3 ? (*d)[1] : a, t = n >= 3 ? (*d)[2] : (*d)[1];
        if (!(t > 0 && t < std::min(a, b))) return std::nullopt;
        return Vaha{(a + b - t) * t * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    return std::nullopt;
}

// The own formulas on the figures of the section the reading gives: a
// plate or flat (thickness × width), a hollow section (its corners after the
// make the name tells), a round tube, an angle; nullopt for other sections
// and for figures that make no section.
std::optional<Vaha> vzorec_prierezu(const prierez::Rez& r, const QString& p) {
    const double h = r.h, b = r.b, t = r.tw;
    if (!(h > 0) || !(b > 0) || !std::isfinite(h) || !std::isfinite(b) || !std::isfinite(t)) return std::nullopt;
    if (r.kod == QLatin1String("B")) return Vaha{b * h * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    if (!(t > 0)) return std::nullopt;
    if (r.kod == QLatin1String("M")) {
        if (!(t < std::min(h, b) / 2)) return std::nullopt;
        const bool cold = zacina_niecim(p, {"CF", "JAKL", "JEKL"});
        return Vaha{core::plocha_jakla_mm2(h, b, t, cold) * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    if (r.kod == QLatin1String("RO")) {
        if (!(t < h / 2)) return std::nullopt;
        return Vaha{(h - t) * t * PI_PRIBLIZNE * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    if (r.kod == QLatin1String("L")) {
        if (!(t < std::min(h, b))) return std::nullopt;
        return Vaha{(h + b - t) * t * core::HUSTOTA_KG_M2_MM / 1000, ZDROJ_VZOREC};
    }
    return std::nullopt;
}

}  // namespace

Vaha get_weight_per_m_ex(const std::optional<QString>& profile_name, const prierez::Uvedene& uvedene) {
    if (!profile_name || profile_name->isEmpty()) return {0.0, ZDROJ_NEZNAMY};
    const QString& name = *profile_name;
    // Two figures side by side name no section; the formulas below, which
    // read the name without its blanks, would join them.
    if (prierez::dve_cisla_vedla_seba(name)) return {FALLBACK_KG_PER_M, ZDROJ_NEZNAMY};

    // The section the designation names, as every program reads it: its
    // published weight, or the figures its formula takes. A name several
    // rows share that nothing stated tells apart has no weight.
    std::optional<prierez::Citanie> citanie;
    try {
        citanie = prierez::citaj(name, uvedene);
    } catch (const std::exception&) {
    }
    if (citanie && citanie->nejednoznacne()) return {0.0, ZDROJ_NEZNAMY};
    const prierez::Prierez* rez = citanie && citanie->prierez ? &*citanie->prierez : nullptr;
    if (rez && rez->kg_m) return {*rez->kg_m, ZDROJ_TABULKA};

    // A section the table knows without its mass is no unknown section: when
    // neither its designation nor a formula gives a weight, it has none
    // (0, "unknown"), not the fall-back of a section nothing recognises.
    bool znamy = rez && rez->riadok;
    try {
        if (const core::Profil* rec = core::najdi(name)) {
            if (rec->kg_m) return {*rec->kg_m, ZDROJ_TABULKA};
            znamy = true;
        }
        if (const auto nominal = core::hmotnost_z_oznacenia(name); nominal && *nominal != 0.0)
            return {*nominal, ZDROJ_TABULKA};
    } catch (const std::exception&) {
    }

    QString p = core::prepis_oznacenie(name);
    p.remove(QLatin1Char(' '));
    if (const auto w = z_vlastnej_tabulky(p)) return {*w, ZDROJ_TABULKA};

    if (!zacina_niecim(p, {"PL", "BL", "FL", "SHS", "RHS", "CHS", "L"})) {
        try {
            if (auto w = core::kg_m(name)) return *w;
        } catch (const std::exception&) {
        }
    }

    if (rez)
        if (auto w = vzorec_prierezu(rez->rez, p)) return *w;
    // The figures of a name no reading knows; an inch fraction ("1/2") is one
    // figure, which the digits alone would read as two.
    if (!core::detail::ma_palcovy_zlomok(p))
        if (auto w = vlastne_vzorce(p)) return *w;
    return {znamy ? 0.0 : FALLBACK_KG_PER_M, ZDROJ_NEZNAMY};
}

double get_weight_per_m(const std::optional<QString>& profile_name) {
    return get_weight_per_m_ex(profile_name).kg_m;
}

double get_total_weight(const std::optional<QString>& profile_name, double length_mm) {
    return length_mm / 1000.0 * get_weight_per_m(profile_name);
}

Vaha get_total_weight_ex(const std::optional<QString>& profile_name, double length_mm) {
    const Vaha w = get_weight_per_m_ex(profile_name);
    return {length_mm / 1000.0 * w.kg_m, w.zdroj};
}

namespace {

using base::Json;

bool pravdive(const Json* v) {
    if (!v || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    if (v->is_string()) return !v->get_ref<const std::string&>().empty();
    return !v->empty();
}

const Json* clen(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

[[noreturn]] void typova_chyba(const std::string& what) { throw base::Error(what, "TypeError"); }

// A value that takes part in arithmetic: a number (or a truth value, which
// counts as 1 or 0); anything else is the caller's error.
double ako_cislo(const Json& v, const char* what) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_number()) return v.get<double>();
    typova_chyba(std::string(what) + " is not a number: " + v.dump());
}

// Text of a grouping value that Python would compare by value: numbers of
// equal value (1, 1.0, true) share one text, a string never equals a number.
std::string kluc_hodnoty(const Json& v) {
    if (v.is_boolean() || v.is_number()) return "n:" + base::py::repr(ako_cislo(v, "value"));
    if (v.is_string()) return "s:" + v.get<std::string>();
    return "j:" + v.dump();
}

QString text(const Json& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

}  // namespace

Json compute_weight_suspects(const Json& parts, double low, double high, double min_abs_kg) {
    struct Skupina {
        Json section, part_id, length, assembly, material_class;
        double dlzka = 0.0;
        long long count = 0;
        std::optional<Json> stated;
    };
    std::vector<Skupina> skupiny;
    std::unordered_map<std::string, size_t> kde;

    if (parts.is_array()) {
        for (const Json& piece : parts) {
            const Json* section = clen(piece, "Profil");
            const Json sec = pravdive(section) ? *section : Json("");

            const Json* len = clen(piece, "Dĺžka");
            if (!pravdive(len)) len = clen(piece, "length");
            const Json length = pravdive(len) ? *len : Json(0);

            const Json* pid = piece.is_object() && piece.contains("original_id") ? clen(piece, "original_id")
                                                                                   : clen(piece, "ID");
            const Json part_id = pravdive(pid) ? *pid : Json("");

            if (!pravdive(&sec) || !pravdive(&part_id)) continue;
            const double dlzka = ako_cislo(length, "length");
            if (dlzka <= 0) continue;

            const Json* asm_ = clen(piece, "assembly");
            const Json assembly = asm_ && !asm_->is_null() ? *asm_ : Json("");
            const Json* mc = clen(piece, "material_class");
            const Json material =
                pravdive(mc) ? Json(base::py::strip(text(*mc)).toStdString()) : Json("");

            const std::string key = kluc_hodnoty(sec) + '\x1f' + kluc_hodnoty(part_id) + '\x1f' +
                                    kluc_hodnoty(length) + '\x1f' + kluc_hodnoty(assembly) + '\x1f' +
                                    kluc_hodnoty(material);
            auto it = kde.find(key);
            if (it == kde.end()) {
                Skupina g{sec, part_id, length, assembly, material, dlzka, 0, std::nullopt};
                const Json* w = clen(piece, "weight_kg");
                if (pravdive(w) && ako_cislo(*w, "weight_kg") > 0) g.stated = *w;
                it = kde.emplace(key, skupiny.size()).first;
                skupiny.push_back(std::move(g));
            }
            ++skupiny[it->second].count;
        }
    }

    Json out = Json::array();
    for (const Skupina& g : skupiny) {
        if (!g.stated) continue;
        const Vaha w = get_weight_per_m_ex(text(g.section));
        if (w.zdroj == ZDROJ_NEZNAMY) continue;
        const double calculated = g.dlzka / 1000.0 * w.kg_m;
        if (calculated <= 0) continue;
        const double stated = ako_cislo(*g.stated, "weight_kg");
        const double ratio = stated / calculated;
        if (std::abs(stated - calculated) < min_abs_kg) continue;
        if (ratio < low || ratio > high) {
            Json s = Json::object();
            s["profile"] = g.section;
            s["part_id"] = g.part_id;
            s["assembly"] = g.assembly;
            s["length"] = g.length;
            s["count"] = g.count;
            s["parsed_kg"] = *g.stated;
            s["calculated_kg"] = calculated;
            s["ratio"] = ratio;
            out.push_back(std::move(s));
        }
    }
    return out;
}

bool looks_like_missing_multiplier(const std::optional<Json>& suspects, double min_share, double tol) {
    if (!suspects || !suspects->is_array() || suspects->empty()) return false;
    size_t hits = 0, total = 0;
    for (const Json& s : *suspects) {
        const Json* v = clen(s, "ratio");
        double r = 0.0;
        if (pravdive(v)) {
            if (v->is_string()) {
                const auto x = base::py::parse_float(v->get<std::string>());
                if (!x) throw base::ValueError("could not convert string to float: " + v->dump());
                r = *x;
            } else {
                r = ako_cislo(*v, "ratio");
            }
        }
        ++total;
        if (std::isfinite(r) && r >= 1.9) {
            const double n = base::py::round_half_even(r);
            if (std::abs(r - n) <= tol * n) ++hits;
        }
    }
    return static_cast<double>(hits) / static_cast<double>(total) >= min_share;
}

}  // namespace profiles::services
