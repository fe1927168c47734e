#include "viewer/rozobratie_zostavy.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "viewer/model3d/model3d.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::rozobratie_zostavy {

namespace {

Prekladac& prekladac() {
    static Prekladac tr;
    return tr;
}

QString tr(const char* slovak) {
    const QString rozobratie_zostavy_text = QString::fromUtf8(slovak);
    const Prekladac& t = prekladac();
    return t ? t(rozobratie_zostavy_text) : rozobratie_zostavy_text;
}

const Json* clen(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Python's truth of a value: null, false, 0, "", [] and {} are empty.
bool je(const Json* v) {
    if (!v) return false;
    switch (v->type()) {
    case Json::value_t::null: return false;
    case Json::value_t::boolean: return v->get<bool>();
    case Json::value_t::string: return !v->get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object: return !v->empty();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return v->get<double>() != 0.0;
    default: return true;
    }
}

// The first non-empty of the values, or nullptr.
const Json* prvy(std::initializer_list<const Json*> values) {
    for (const Json* v : values)
        if (je(v)) return v;
    return nullptr;
}

// str() of a value for labels and keys.
QString rozobratie_zostavy_text(const Json* v) {
    if (!v || v->is_null()) return QString();
    if (v->is_string()) return QString::fromStdString(v->get<std::string>());
    if (v->is_boolean()) return v->get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v->is_number_float()) return QString::fromStdString(base::py::repr(v->get<double>()));
    if (v->is_number()) return QString::fromStdString(v->dump());
    return QString::fromStdString(v->dump());
}

std::string utf8(const Json* v) {
    if (v && v->is_string()) return v->get<std::string>();
    return rozobratie_zostavy_text(v).toStdString();
}

void pripoj(Json& obj, std::string key, Json value) {
    auto& members = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    members.emplace_back(std::move(key), std::move(value));
}

Vec3 roh(const Json& diel, const char* key) {
    const Json* v = clen(diel, key);
    if (!je(v) || !v->is_array()) return {0.0, 0.0, 0.0};
    if (v->size() != 3) throw base::ValueError(std::string("a box corner is not three numbers"));
    Vec3 out{};
    for (int k = 0; k < 3; ++k) {
        if (!(*v)[k].is_number()) throw base::ValueError(std::string("a box corner is not three numbers"));
        out[k] = (*v)[k].get<double>();
    }
    return out;
}

const Json& zaznam(const Json& diely_podla_id, const std::string& id) {
    static const Json empty = Json::object();
    if (!diely_podla_id.is_object()) return empty;
    auto it = diely_podla_id.find(id);
    if (it == diely_podla_id.end() || !it->is_object()) return empty;
    return *it;
}

const QRegularExpression& fastener_pattern() {
    static const QRegularExpression re(QStringLiteral("^(ANCHOR|NUT|WASHER|BOLT)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A looked-up part of a list: its record, its row and the four values the
// rows and labels read.
struct Udaje {
    const Json* diel;
    const Json* row;
    QString druh;
    const Json* profil;
    const Json* mark;
    const Json* dlzka;
};

Udaje udaje(const Json& diel, const Json& row) {
    Udaje u{&diel, &row, {}, nullptr, nullptr, nullptr};
    const Json* d = prvy({clen(diel, "druh"), clen(row, "druh")});
    u.druh = d ? rozobratie_zostavy_text(d) : QStringLiteral("profil");
    u.profil = prvy({clen(diel, "profil"), clen(row, "profil")});
    u.mark = prvy({clen(row, "znacka"), clen(row, "mark")});
    u.dlzka = clen(row, "dlzka");
    if (u.dlzka && u.dlzka->is_null()) u.dlzka = nullptr;
    return u;
}

// A length as it takes part in a merge key: numbers by value.
Json kluc_dlzky(const Json* dlzka) {
    if (!dlzka) return Json();
    if (dlzka->is_boolean()) return Json(dlzka->get<bool>() ? 1.0 : 0.0);
    if (dlzka->is_number()) return Json(dlzka->get<double>());
    return *dlzka;
}

}  // namespace

void nastav_prekladac(Prekladac t) { prekladac() = std::move(t); }

const Json& riadok_vlastnosti(const Json& vlastnosti, const std::string& id) {
    return model3d::riadok_vlastnosti(vlastnosti, id);
}

// --- assembly hierarchy ----------------------------------------------------

Json zostavy(const Json& diely, const Json& vlastnosti) {
    Json out = Json::object();
    if (!diely.is_array() || diely.empty()) return out;
    const model3d::IndexVlastnosti rows(vlastnosti);

    struct Zostava {
        std::string id;
        Json mark = "";
        Json hmotnost;
        Json main_part = "";
        std::vector<std::string> members;
    };
    std::deque<Zostava> order;
    std::unordered_map<std::string, Zostava*> by_id;
    std::unordered_map<std::string, const Json*> first_record;

    for (const Json& d : diely) {
        const Json* idv = clen(d, "id");
        if (!idv) throw base::KeyError(std::string("id"));
        const std::string id = utf8(idv);
        first_record.try_emplace(id, &d);
        const Json* z = clen(d, "zostava");
        const std::string key = je(z) ? utf8(z) : id;
        auto it = by_id.find(key);
        Zostava* rec;
        if (it == by_id.end()) {
            order.emplace_back();
            rec = &order.back();
            rec->id = key;
            by_id.emplace(key, rec);
        } else {
            rec = it->second;
        }
        rec->members.push_back(id);
        const Json& row = rows.riadok(id);
        if (const Json* m = clen(row, "asm_mark"); je(m)) rec->mark = *m;
        if (rec->hmotnost.is_null())
            if (const Json* w = clen(row, "asm_hmotnost"); w && !w->is_null()) rec->hmotnost = *w;
        const Json* main = clen(row, "main_part");
        const Json* mark = clen(d, "mark");
        if (je(main) && mark && *main == *mark) rec->main_part = *idv;
    }

    // Main part by size where no member was flagged.
    for (Zostava& z : order) {
        if (je(&z.main_part)) continue;
        std::string best;
        double best_volume = -1.0;
        for (const std::string& id : z.members) {
            auto it = first_record.find(id);
            if (it == first_record.end() || !it->second->is_object()) continue;
            const Json* druh = clen(*it->second, "druh");
            if (druh && druh->is_string() && druh->get_ref<const std::string&>() == "skrutka") continue;
            const Vec3 a = roh(*it->second, "bbox_min_mm"), b = roh(*it->second, "bbox_max_mm");
            const double volume = (b[0] - a[0]) * (b[1] - a[1]) * (b[2] - a[2]);
            if (volume > best_volume) {
                best_volume = volume;
                best = id;
            }
        }
        z.main_part = best;
    }

    // Display order by (mark, id), texts compared by code point.
    std::vector<Zostava*> sorted;
    for (Zostava& z : order) sorted.push_back(&z);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Zostava* a, const Zostava* b) {
        const std::string ma = je(&a->mark) ? utf8(&a->mark) : std::string();
        const std::string mb = je(&b->mark) ? utf8(&b->mark) : std::string();
        if (ma != mb) return ma < mb;
        return a->id < b->id;
    });
    std::unordered_map<const Zostava*, long long> position;
    for (std::size_t i = 0; i < sorted.size(); ++i) position[sorted[i]] = static_cast<long long>(i) + 1;

    for (Zostava& z : order) {
        Json rec = Json::object();
        rec["id"] = z.id;
        rec["mark"] = z.mark;
        rec["hmotnost"] = z.hmotnost;
        rec["main_part"] = z.main_part;
        Json members = Json::array();
        for (const std::string& m : z.members) members.push_back(m);
        rec["diely"] = std::move(members);
        rec["poradie"] = position[&z];
        pripoj(out, z.id, std::move(rec));
    }
    return out;
}

// --- list rows, summary, legend --------------------------------------------

QString fmt_cislo(const Json& v) {
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) return QString();
    double f = 0.0;
    if (v.is_number()) f = v.get<double>();
    else if (v.is_boolean()) f = v.get<bool>() ? 1.0 : 0.0;
    else if (v.is_string()) {
        auto p = base::py::parse_float(v.get_ref<const std::string&>());
        if (!p) return QString::fromStdString(v.get<std::string>());
        f = *p;
    } else {
        return rozobratie_zostavy_text(&v);
    }
    // Not a number and the infinities have no whole-number test: %g spells
    // them out ("nan", "inf", "-inf").
    if (!std::isfinite(f) || f == std::trunc(f)) return base::py::qfmt_g(f);
    return base::py::qfmt_f(f, 1);
}

QString text_dielu(const Json& diel, const Json& row) {
    static const Json empty = Json::object();
    const Json& d = diel.is_object() ? diel : empty;
    const Json& r = row.is_object() ? row : empty;
    const Udaje u = udaje(d, r);
    if (u.druh == QLatin1String("skrutka")) {
        if (const Json* typ = clen(r, "skrutka_typ"); je(typ)) return rozobratie_zostavy_text(typ);
        const QString profil = rozobratie_zostavy_text(u.profil);
        if (fastener_pattern().match(base::py::strip(profil)).hasMatch()) return profil;
        QString label = profil;
        if (u.dlzka && !profil.isEmpty()) label = profil + QChar(0x00D7) + fmt_cislo(*u.dlzka);
        return label.isEmpty() ? QStringLiteral("skrutka") : label;
    }
    QStringList pieces;
    if (u.mark) pieces << rozobratie_zostavy_text(u.mark);
    if (u.profil) pieces << rozobratie_zostavy_text(u.profil);
    if (u.dlzka) pieces << fmt_cislo(*u.dlzka) + QStringLiteral(" mm");
    const QString label = pieces.join(QStringLiteral(" \u00B7 "));
    return label.isEmpty() ? tr("Diel") : label;
}

IndexDielov::IndexDielov(const Json& diely_podla_id) {
    if (!diely_podla_id.is_object()) return;
    podla_id_.reserve(diely_podla_id.size());
    for (auto it = diely_podla_id.begin(); it != diely_podla_id.end(); ++it) podla_id_.emplace(it.key(), &it.value());
}

const Json& IndexDielov::zaznam(const std::string& id) const {
    static const Json empty = Json::object();
    const auto it = podla_id_.find(id);
    return it == podla_id_.end() || !it->second->is_object() ? empty : *it->second;
}

std::vector<Polozka> zluc_polozky(const std::vector<std::string>& ids, const Json& diely_podla_id, const Json& vlastnosti) {
    return zluc_polozky(ids, IndexDielov(diely_podla_id), model3d::IndexVlastnosti(vlastnosti));
}

std::vector<Polozka> zluc_polozky(const std::vector<std::string>& ids, const IndexDielov& diely,
                                  const model3d::IndexVlastnosti& rows) {
    std::vector<Polozka> out;
    std::unordered_map<std::string, std::size_t> by_key;
    for (const std::string& id : ids) {
        const Json& diel = diely.zaznam(id);
        const Json& row = rows.riadok(id);
        const Udaje u = udaje(diel, row);
        const QString label = text_dielu(diel, row);
        Json key = Json::array();
        QString bolt_type;
        if (u.druh == QLatin1String("skrutka")) {
            bolt_type = !label.isEmpty() ? label : (u.profil ? rozobratie_zostavy_text(u.profil) : QStringLiteral("skrutka"));
            key = Json::array({"skrutka", bolt_type.toStdString()});
        } else if (u.mark || (u.dlzka && u.profil)) {
            key = Json::array({u.druh.toStdString(), u.profil ? *u.profil : Json(""), kluc_dlzky(u.dlzka),
                               u.mark ? *u.mark : Json("")});
        } else {
            key = Json::array({u.druh.toStdString(), id});
        }
        const std::string canonical = model3d::obsah_riadku(key);
        auto [it, fresh] = by_key.try_emplace(canonical, out.size());
        if (fresh) {
            Polozka p;
            p.kluc = key;
            p.text = label;
            p.druh = u.druh;
            p.mark = rozobratie_zostavy_text(u.mark);
            p.profil = rozobratie_zostavy_text(u.profil);
            p.skrutka_typ = bolt_type;
            out.push_back(std::move(p));
        }
        Polozka& p = out[it->second];
        p.pocet += 1;
        p.ids.push_back(id);
    }
    return out;
}

Suhrn suhrm_zostavy(const std::vector<std::string>& ids, const Json& diely_podla_id, const Json& vlastnosti) {
    const model3d::IndexVlastnosti rows(vlastnosti);
    Suhrn s;
    for (const std::string& id : ids) {
        const Json& diel = zaznam(diely_podla_id, id);
        const Json& row = rows.riadok(id);
        if (s.mark.isEmpty())
            if (const Json* m = clen(row, "asm_mark"); je(m)) s.mark = rozobratie_zostavy_text(m);
        if (s.hmotnost.is_null())
            if (const Json* w = clen(row, "asm_hmotnost"); w && !w->is_null()) s.hmotnost = *w;
        const QString druh = udaje(diel, row).druh;
        if (druh == QLatin1String("skrutka")) ++s.pocet_skrutiek;
        else if (druh == QLatin1String("plech")) ++s.pocet_plechov;
        else ++s.pocet_profilov;
    }
    s.pocet_dielov = s.pocet_profilov + s.pocet_plechov;
    return s;
}

std::vector<std::pair<QString, int>> legenda_zostavy(const std::vector<std::string>& ids, const Json& diely_podla_id,
                                                     const Json& vlastnosti) {
    std::vector<std::pair<QString, int>> out;
    std::unordered_map<QString, std::size_t> at;
    for (const Polozka& p : zluc_polozky(ids, diely_podla_id, vlastnosti)) {
        QString name;
        if (p.druh == QLatin1String("skrutka"))
            name = !p.skrutka_typ.isEmpty() ? p.skrutka_typ : (!p.profil.isEmpty() ? p.profil : QStringLiteral("skrutka"));
        else
            name = !p.profil.isEmpty() ? p.profil : (!p.mark.isEmpty() ? p.mark : p.text);
        auto [it, fresh] = at.try_emplace(name, out.size());
        if (fresh) out.emplace_back(name, 0);
        out[it->second].second += p.pocet;
    }
    return out;
}

// --- exploded view and colours -------------------------------------------------

Vec3 centroid(const Json& diel) {
    const Vec3 a = roh(diel, "bbox_min_mm"), b = roh(diel, "bbox_max_mm");
    return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

Vec3 cad_do_gltf(const Vec3& v) { return {v[0], v[2], -v[1]}; }

Vec3 gltf_do_cad(const Vec3& v) { return {v[0], -v[2], v[1]}; }

Json do_osi_stranky(const Json& posuny) {
    Json out = Json::object();
    if (!posuny.is_object()) return out;
    for (auto it = posuny.begin(); it != posuny.end(); ++it) {
        const Json& p = it.value();
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
            throw base::ValueError("the offset of " + it.key() + " is not three numbers");
        const Vec3 g = cad_do_gltf({p[0].get<double>(), p[1].get<double>(), p[2].get<double>()});
        pripoj(out, it.key(), Json::array({g[0], g[1], g[2]}));
    }
    return out;
}

Json posuny_rozlozenia(const std::vector<std::string>& zostava_ids, const Json& diely_podla_id,
                       const Json& instancie_podla_id, double percent) {
    Json out = Json::object();
    if (std::isnan(percent)) throw base::ValueError(std::string("the explosion percentage is not a number"));
    percent = std::clamp(percent, 0.0, 100.0);
    std::vector<std::pair<std::string, Vec3>> centroids;
    std::unordered_set<std::string> seen;
    for (const std::string& id : zostava_ids) {
        if (!diely_podla_id.is_object()) break;
        auto it = diely_podla_id.find(id);
        if (it == diely_podla_id.end() || !it->is_object()) continue;
        if (seen.insert(id).second) centroids.emplace_back(id, centroid(*it));
    }
    if (centroids.empty()) return out;
    Vec3 centre{0, 0, 0};
    for (const auto& [id, c] : centroids)
        for (int k = 0; k < 3; ++k) centre[k] += c[k];
    for (int k = 0; k < 3; ++k) centre[k] /= static_cast<double>(centroids.size());
    double radius = 0.0;
    for (const auto& [id, c] : centroids)
        radius = std::max(radius, std::sqrt(std::pow(c[0] - centre[0], 2) + std::pow(c[1] - centre[1], 2) +
                                            std::pow(c[2] - centre[2], 2)));
    radius = std::max(radius, 1.0);
    const double scale = percent / 100.0 * radius * 0.6;

    for (const auto& [id, c] : centroids) {
        const Json& diel = *diely_podla_id.find(id);
        const Json* druh = clen(diel, "druh");
        const std::string kind = druh && druh->is_string() ? druh->get<std::string>() : std::string();
        Vec3 direction{0.0, 0.0, 1.0};
        double magnitude = 0.0;
        if (kind == "skrutka") {
            const Json* m = nullptr;
            if (instancie_podla_id.is_object())
                if (auto it = instancie_podla_id.find(id); it != instancie_podla_id.end() && !it->is_null()) m = &*it;
            if (m) {
                if (!m->is_array() || m->size() < 3) throw base::ValueError(std::string("an instance matrix is not four rows"));
                // The shank: the bolt's own CAD Z axis, which its node
                // matrix (glTF axes, Y up) holds in its second column.
                Vec3 g{};
                for (int r = 0; r < 3; ++r) {
                    const Json& row = (*m)[r];
                    if (!row.is_array() || row.size() < 3 || !row[1].is_number())
                        throw base::ValueError(std::string("an instance matrix is not four rows"));
                    g[r] = row[1].get<double>();
                }
                const Vec3 axis = gltf_do_cad(g);
                const double n = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
                if (n > 1e-9) direction = {axis[0] / n, axis[1] / n, axis[2] / n};
            }
            magnitude = percent / 100.0 * radius * 0.8;
        } else {
            const Vec3 v{c[0] - centre[0], c[1] - centre[1], c[2] - centre[2]};
            const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (n >= 1e-6) direction = {v[0] / n, v[1] / n, v[2] / n};
            magnitude = kind == "plech" ? scale * 1.5 : scale * 1.0;
        }
        pripoj(out, id,
               Json::array({direction[0] * magnitude / 1000.0, direction[1] * magnitude / 1000.0,
                            direction[2] * magnitude / 1000.0}));
    }
    return out;
}

Vec3 dlha_os(const Json& diel) {
    const Vec3 a = roh(diel, "bbox_min_mm"), b = roh(diel, "bbox_max_mm");
    const double e[3] = {std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1]), std::fabs(b[2] - a[2])};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (e[i] > e[best]) best = i;
    Vec3 out{0.0, 0.0, 0.0};
    out[best] = 1.0;
    return out;
}

namespace {
QString profil_text(const Json& profil) {
    if (profil.is_null()) return QString();
    if (!profil.is_string()) throw base::ValueError(std::string("a section name must be text"));
    return QString::fromStdString(profil.get<std::string>());
}
}  // namespace

QString rodina_profilu(const Json& profil) {
    return QString::fromStdString(model3d::profilova_rodina(profil_text(profil)));
}

unsigned long long hash_hue(const QString& s) {
    unsigned long long h = 0;
    for (char32_t c : s.toUcs4()) h = (h * 31 + c) % 4294967296ULL;
    return h;
}

const std::array<unsigned, 20>& TEKLA_PALETTE() {
    static const std::array<unsigned, 20> palette = {0xe6194b, 0x3cb44b, 0xffe119, 0x4363d8, 0xf58231, 0x911eb4, 0x42d4f4,
                                                     0xf032e6, 0xbfef45, 0xfabed4, 0x469990, 0xdcbeff, 0x9a6324, 0xfffac8,
                                                     0x800000, 0xaaffc3, 0x808000, 0x000075, 0x808080, 0x5b5b5b};
    return palette;
}

QString farba_profilu(const Json& profil) {
    const QString p = profil_text(profil);
    if (p.startsWith(QLatin1Char('M'))) return QStringLiteral("#b8c0cc");
    const unsigned rgb = TEKLA_PALETTE()[hash_hue(rodina_profilu(profil)) % 20];
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

}  // namespace viewer::rozobratie_zostavy
