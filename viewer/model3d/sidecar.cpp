#include "viewer/model3d/sidecar.hpp"

#include <charconv>
#include <cmath>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>
#include <deque>
#include <limits>
#include <unordered_map>

#include "base/files.hpp"
#include "base/json_lex.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::model3d {

namespace {

bool je_prazdne(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return true;
    case Json::value_t::boolean: return !v.get<bool>();
    case Json::value_t::string: return v.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object: return v.empty();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return v.get<double>() == 0.0;
    default: return false;
    }
}

const Json* clen(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// A value as an object key, as json.dumps writes keys that are no text.
std::string ako_kluc(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

Json trojica(const Vec3& v) { return Json::array({v[0], v[1], v[2]}); }

// One space of indentation per level: a value dumped at depth 0 is shifted
// to `depth` by indenting every line after its first (strings hold no raw
// line breaks, so every '\n' starts a line).
std::string posun(const std::string& text, int depth) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        if (c == '\n') out.append(static_cast<std::size_t>(depth), ' ');
    }
    return out;
}

const base::DumpOptions& moznosti() {
    static const base::DumpOptions o = [] {
        base::DumpOptions d;
        d.indent = 1;
        d.ensure_ascii = false;
        d.non_finite_as_null = true;
        return d;
    }();
    return o;
}

std::string text(const Json& v, int depth) { return posun(base::dumps(v, moznosti()), depth); }

// Writes the members of an object at `depth` from already formatted values;
// `useky`, when given, learns where each value went.
class ObjektText {
public:
    ObjektText(std::string& out, int depth, std::vector<UsekClena>* useky = nullptr)
        : out_(out), depth_(depth), useky_(useky) {}
    void clen(const std::string& key, const std::string& formatted) {
        out_ += first_ ? "{" : ",";
        first_ = false;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_ + 1), ' ');
        out_ += base::dumps(Json(key), moznosti());
        out_ += ": ";
        const std::size_t od = out_.size();
        out_ += formatted;
        if (useky_) useky_->push_back({key, od, out_.size()});
    }
    void koniec() {
        if (first_) {
            out_ += "{}";
            return;
        }
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_), ' ');
        out_ += '}';
    }

private:
    std::string& out_;
    int depth_;
    std::vector<UsekClena>* useky_;
    bool first_ = true;
};

Json instancia_na_zapis(const Json& inst) {
    Json out = Json::object();
    if (!inst.is_object()) throw base::KeyError(std::string("matrix"));
    for (auto it = inst.begin(); it != inst.end(); ++it)
        if (it.key() != "matrix" && it.key() != "cad_matrix") base::append_member(out, it.key(), it.value());
    auto m = inst.find("matrix");
    if (m == inst.end()) throw base::KeyError(std::string("matrix"));
    // Rows of numbers are written as they are; a flat matrix becomes rows.
    if (m->is_array() && m->size() == 16 && !(*m)[0].is_array())
        base::append_member(out, "matrix", matica_json(matica_z_json(*m)));
    else
        base::append_member(out, "matrix", *m);
    auto cm = inst.find("cad_matrix");
    if (cm == inst.end() || cm->is_null()) base::append_member(out, "cad_matrix", Json());
    else if (cm->is_array() && cm->size() == 16 && !(*cm)[0].is_array())
        base::append_member(out, "cad_matrix", matica_json(matica_z_json(*cm)));
    else
        base::append_member(out, "cad_matrix", *cm);
    return out;
}

Json produkt_na_zapis(const Produkt& p) {
    Json out = Json::object();
    out["meno"] = p.meno;
    Json kruhy = Json::array();
    for (const Kruh& k : p.kruhy) kruhy.push_back(Json(std::vector<double>(k.begin(), k.end())));
    out["kruhy"] = std::move(kruhy);
    out["verts"] = p.verts_cad_mm ? Json(*p.verts_cad_mm) : Json();
    out["faces"] = p.faces_cad ? Json(*p.faces_cad) : Json();
    return out;
}

}  // namespace

Json zostavy_sidecar(const Model3D& model) {
    Json out = Json::object();
    std::unordered_map<std::string, Json*> by_key;
    const IndexVlastnosti rows(model.vlastnosti);
    // Records are built aside (a deque keeps their addresses) and appended
    // at the end in first-seen order.
    std::deque<std::pair<std::string, Json>> records;
    for (const Json& d : model.diely) {
        const Json* id = clen(d, "id");
        if (!id) throw base::KeyError(std::string("id"));
        const Json* zostava = clen(d, "zostava");
        const std::string key = ako_kluc(zostava && !je_prazdne(*zostava) ? *zostava : *id);
        const Json& row = rows.riadok(ako_kluc(*id));
        auto found = by_key.find(key);
        Json* rec;
        if (found == by_key.end()) {
            Json r = Json::object();
            r["id"] = key;
            const Json* mark = clen(row, "asm_mark");
            r["mark"] = mark && !je_prazdne(*mark) ? *mark : Json("");
            const Json* weight = clen(row, "asm_hmotnost");
            r["hmotnost"] = weight ? *weight : Json();
            r["main_part"] = "";
            r["diely"] = Json::array();
            records.emplace_back(key, std::move(r));
            rec = &records.back().second;
            by_key.emplace(key, rec);
        } else {
            rec = found->second;
        }
        (*rec)["diely"].push_back(*id);
        const Json* main = clen(row, "main_part");
        const Json* mark = clen(d, "mark");
        if (main && !je_prazdne(*main) && mark && *main == *mark) (*rec)["main_part"] = *id;
    }
    for (auto& [key, rec] : records) base::append_member(out, key, std::move(rec));
    return out;
}

std::string sidecar_text(const Model3D& model, std::vector<UsekClena>* cleny) {
    std::string out;
    if (cleny) cleny->clear();
    ObjektText doc(out, 0, cleny);
    doc.clen("verzia", text(Json(VERZIA), 1));
    doc.clen("zdroj", text(Json(model.zdroj.toStdString()), 1));
    doc.clen("kvalita", text(Json(model.kvalita.toStdString()), 1));
    doc.clen("zrusene", model.zrusene ? "true" : "false");
    doc.clen("offset_mm", text(trojica(model.offset_mm), 1));
    doc.clen("bbox_min_mm", text(trojica(model.bbox_min_mm), 1));
    doc.clen("bbox_max_mm", text(trojica(model.bbox_max_mm), 1));
    doc.clen("pocet_dielov", std::to_string(model.diely.size()));
    doc.clen("pocet_trojuholnikov", std::to_string(pocet_trojuholnikov(model)));
    doc.clen("diely", text(model.diely, 1));
    doc.clen("strom", text(model.strom, 1));
    doc.clen("zostavy", text(zostavy_sidecar(model), 1));
    {
        std::string arr;
        if (model.instancie.empty()) {
            arr = "[]";
        } else {
            arr = "[";
            bool first = true;
            for (const Json& inst : model.instancie) {
                if (!first) arr += ',';
                first = false;
                arr += "\n  ";
                arr += text(instancia_na_zapis(inst), 2);
            }
            arr += "\n ]";
        }
        doc.clen("instancie", arr);
    }
    doc.clen("vlastnosti", text(model.vlastnosti, 1));
    doc.clen("skrutky", text(model.skrutky, 1));
    doc.clen("diery", text(model.diery, 1));
    {
        std::string obj;
        ObjektText products(obj, 1);
        for (const Produkt& p : model.produkty) products.clen(p.key, text(produkt_na_zapis(p), 2));
        products.koniec();
        doc.clen("produkty", obj);
    }
    doc.clen("casy", text(model.casy, 1));
    doc.koniec();
    return out;
}

void zapis_json(const QString& cesta, const Model3D& model, ZapisanySidecar* zapisany) {
    std::vector<UsekClena> cleny;
    const std::string body = sidecar_text(model, zapisany ? &cleny : nullptr);
    atomicky_zapis(cesta, [&](QIODevice& fh) { zapis_vsetko(fh, body.data(), body.size()); });
    if (zapisany) {
        zapisany->bajty = body.size();
        zapisany->crc32 = crc32_pridaj(0, body.data(), body.size());
        zapisany->cleny = std::move(cleny);
    }
}

namespace {

double ako_cislo(const Json& v, const char* what) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_null()) return std::numeric_limits<double>::quiet_NaN();
    throw base::ValueError(QStringLiteral("%1 holds a value that is not a number").arg(QLatin1String(what)));
}

Vec3 ako_trojica(const Json& v, const char* what) {
    if (!v.is_array() || v.size() != 3)
        throw base::ValueError(QStringLiteral("%1 is not three numbers").arg(QLatin1String(what)));
    return {ako_cislo(v[0], what), ako_cislo(v[1], what), ako_cislo(v[2], what)};
}

Json vezmi(Json& doc, const char* key, Json fallback) {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    return std::move(*it);
}

// --- reading only part of a sidecar ---------------------------------------------
//
// A JSON text checked the way the parser checks it (grammar, string escapes
// and UTF-8, numbers that overflow), without building any value: parts of the
// sidecar that a read leaves out are passed over this way, and only the parts
// it keeps are parsed.

enum class Druh { objekt, pole, text, cele, desatinne, logicka, nic };

struct Rozsah {
    std::size_t od = 0;
    std::size_t po = 0;
    Druh druh = Druh::nic;
};

class Skener : private base::json_lex::Kurzor {
public:
    explicit Skener(std::string_view t) : Kurzor(t, "invalid JSON", "more text") {}

    std::string_view text(const Rozsah& r) const { return t_.substr(r.od, r.po - r.od); }

    // Whether the next value is an object, or a list.
    bool pred_objektom() {
        medzery();
        return i_ < t_.size() && t_[i_] == '{';
    }
    bool pred_polom() {
        medzery();
        return i_ < t_.size() && t_[i_] == '[';
    }

    // Passes over one value (white space before it included).
    Rozsah hodnota() {
        medzery();
        Rozsah r;
        r.od = i_;
        const char c = znak();
        if (c == '{' || c == '[') {
            r.druh = c == '{' ? Druh::objekt : Druh::pole;
            kontajner();
        } else {
            r.druh = skalar();
        }
        r.po = i_;
        return r;
    }

    // The members of the object that starts here: f(key) is called for
    // each, in the text's order, before its value, and passes over the value
    // itself (with hodnota or a reader of its own).
    template <class F>
    void clenovia(F&& f) {
        medzery();
        ocakavaj('{');
        medzery();
        if (znak() == '}') {
            ++i_;
            return;
        }
        for (;;) {
            medzery();
            if (znak() != '"') chyba("a member name");
            const Rozsah k = retazec();
            medzery();
            ocakavaj(':');
            f(kluc(k));
            medzery();
            const char c = znak();
            ++i_;
            if (c == '}') return;
            if (c != ',') chyba("',' or '}'");
        }
    }

    // Whether the next value is null (then passed over).
    bool nic() {
        medzery();
        if (t_.substr(i_, 4) != "null") return false;
        i_ += 4;
        return true;
    }

    // The elements of the array that starts here: f(value range) for each.
    template <class F>
    void prvky(F&& f) {
        medzery();
        ocakavaj('[');
        medzery();
        if (znak() == ']') {
            ++i_;
            return;
        }
        for (;;) {
            f(hodnota());
            medzery();
            const char c = znak();
            ++i_;
            if (c == ']') return;
            if (c != ',') chyba("',' or ']'");
        }
    }

    // Nothing but white space may follow.
    void koniec() {
        medzery();
        if (i_ != t_.size()) chyba("the end of the text");
    }

private:
    void ocakavaj(char c) {
        if (znak() != c) chyba(std::string(1, c).c_str());
        ++i_;
    }

    std::string kluc(const Rozsah& r) const {
        const std::string_view k = text(r);
        if (k.find('\\') == std::string_view::npos) return std::string(k.substr(1, k.size() - 2));
        // The key was checked when it was passed over; here it is decoded.
        std::string out;
        base::json_lex::Kurzor(k, "invalid JSON", "more text").retazec(out);
        return out;
    }

    // One string, checked as the parser checks it (its characters are
    // not kept).
    Rozsah retazec() {
        Rozsah r;
        r.od = i_;
        r.druh = Druh::text;
        base::json_lex::Zahod nikam;
        Kurzor::retazec(nikam);
        r.po = i_;
        return r;
    }

    // A number: an integer when it has neither fraction nor exponent and
    // fits 64 bits (as the parser keeps it); a number whose value overflows
    // a double is refused, as the parser refuses it.
    Druh cislo() {
        const base::json_lex::Cislo c = Kurzor::cislo();
        const std::string_view n = t_.substr(c.od, i_ - c.od);
        if (c.cele) {
            if (n.size() < 19) return Druh::cele;
            const char* b = n.data();
            const char* e = n.data() + n.size();
            if (n[0] == '-') {
                long long v = 0;
                if (std::from_chars(b, e, v).ec == std::errc()) return Druh::cele;
            } else {
                unsigned long long v = 0;
                if (std::from_chars(b, e, v).ec == std::errc()) return Druh::cele;
            }
        }
        if (c.exponent || n.size() > 300) {
            double v = 0;
            const auto res = std::from_chars(n.data(), n.data() + n.size(), v);
            // Out of range is overflow or underflow; only a value too large
            // is refused (a tiny one becomes zero or subnormal).
            if (res.ec == std::errc::result_out_of_range && kladny_exponent(n)) chyba("a number that fits a double");
        }
        return Druh::desatinne;
    }

    Druh skalar() {
        const char c = znak();
        switch (c) {
        case '"': retazec(); return Druh::text;
        case 't': slovo("true"); return Druh::logicka;
        case 'f': slovo("false"); return Druh::logicka;
        case 'n': slovo("null"); return Druh::nic;
        default:
            if (c == '-' || je_cislica(c)) return cislo();
            chyba("a value");
        }
    }

    // Passes over the object or array that starts here, whatever its depth.
    void kontajner() {
        std::vector<char> otvorene{t_[i_++]};
        bool prvy = true, po_hodnote = false;
        for (;;) {
            medzery();
            const char zaver = otvorene.back() == '{' ? '}' : ']';
            const char c = znak();
            if (po_hodnote) {
                ++i_;
                if (c == ',') {
                    po_hodnote = false;
                } else if (c == zaver) {
                    otvorene.pop_back();
                    if (otvorene.empty()) return;
                } else {
                    chyba("',' or the end of a list or record");
                }
                continue;
            }
            if (prvy && c == zaver) {
                ++i_;
                otvorene.pop_back();
                if (otvorene.empty()) return;
                prvy = false;
                po_hodnote = true;
                continue;
            }
            char v = c;
            if (otvorene.back() == '{') {
                if (c != '"') chyba("a member name");
                retazec();
                medzery();
                ocakavaj(':');
                medzery();
                v = znak();
            }
            if (v == '{' || v == '[') {
                otvorene.push_back(v);
                ++i_;
                prvy = true;
                continue;
            }
            skalar();
            prvy = false;
            po_hodnote = true;
        }
    }
};

// A list of numbers (or true, false, null, which the full read takes as 1, 0
// and NaN); only integers when `cele`. Returns the number of elements.
std::size_t skontroluj_cisla(Skener& s, const char* what, bool cele) {
    std::size_t n = 0;
    s.prvky([&](const Rozsah& r) {
        ++n;
        const bool ok = cele ? r.druh == Druh::cele
                             : r.druh == Druh::cele || r.druh == Druh::desatinne || r.druh == Druh::logicka ||
                                   r.druh == Druh::nic;
        if (!ok)
            throw base::ValueError(cele ? QStringLiteral("a face index is not an integer")
                                        : QStringLiteral("%1 holds a value that is not a number").arg(QLatin1String(what)));
    });
    return n;
}

void uloz_produkt(Model3D& m, std::string key, const Json& rec) {
    Produkt p;
    p.key = std::move(key);
    const Json* meno = clen(rec, "meno");
    p.meno = meno && meno->is_string() ? meno->get<std::string>() : p.key;
    if (const Json* kruhy = clen(rec, "kruhy"); kruhy && kruhy->is_array()) {
        for (const Json& k : *kruhy) {
            if (!k.is_array() || k.size() != 7) throw base::ValueError(QStringLiteral("a circle is not seven numbers"));
            Kruh c{};
            for (int i = 0; i < 7; ++i) c[i] = ako_cislo(k[i], "kruhy");
            p.kruhy.push_back(c);
        }
    }
    if (const Json* verts = clen(rec, "verts"); verts && !verts->is_null()) {
        if (!verts->is_array() || verts->size() % 3)
            throw base::ValueError(QStringLiteral("product %1: vertices are not a multiple of three").arg(QString::fromStdString(p.key)));
        std::vector<double> v;
        v.reserve(verts->size());
        for (const Json& x : *verts) v.push_back(ako_cislo(x, "verts"));
        p.verts_cad_mm = std::move(v);
    }
    if (const Json* faces = clen(rec, "faces"); faces && !faces->is_null()) {
        if (!faces->is_array()) throw base::ValueError(QStringLiteral("faces is not a list"));
        std::vector<long long> f;
        f.reserve(faces->size());
        for (const Json& x : *faces) {
            if (!x.is_number_integer()) throw base::ValueError(QStringLiteral("a face index is not an integer"));
            f.push_back(x.get<long long>());
        }
        p.faces_cad = std::move(f);
    }
    m.produkty.uloz(std::move(p));
}

// The products of a sidecar without their geometry, read where the reader
// stands: meno and kruhy are parsed, verts and faces only checked as the
// full read checks them. A value that is no object holds no products.
void over_zrusenie(const std::atomic<bool>* zrusit) {
    if (zrusit && zrusit->load()) throw base::Error(QStringLiteral("zrušené"));
}

std::vector<std::pair<std::string, Json>> produkty_bez_geometrie(Skener& s, const std::atomic<bool>* zrusit) {
    std::vector<std::pair<std::string, Json>> out;
    if (!s.pred_objektom()) {
        s.hodnota();
        return out;
    }
    s.clenovia([&](std::string key) {
        over_zrusenie(zrusit);
        Json rec;  // not a record: the product keeps only its key
        if (s.pred_objektom()) {
            rec = Json::object();
            const QString which = QString::fromStdString(key);
            s.clenovia([&](std::string k) {
                // The last of repeated members counts, as in the full read.
                if (k == "meno" || k == "kruhy") {
                    rec[k] = base::parse_json_rychlo(s.text(s.hodnota()), false);
                } else if (k == "verts") {
                    if (s.nic()) return;
                    if (!s.pred_polom() || skontroluj_cisla(s, "verts", false) % 3)
                        throw base::ValueError(QStringLiteral("product %1: vertices are not a multiple of three").arg(which));
                } else if (k == "faces") {
                    if (s.nic()) return;
                    if (!s.pred_polom()) throw base::ValueError(QStringLiteral("faces is not a list"));
                    skontroluj_cisla(s, "faces", true);
                } else {
                    s.hodnota();
                }
            });
        } else {
            s.hodnota();
        }
        out.emplace_back(std::move(key), std::move(rec));
    });
    return out;
}

}  // namespace

namespace {

// The model of a sidecar's members, `doc` (taken apart). Its products: the
// member "produkty" of doc when `produkty_v_doc`, else `bez_geometrie`.
Model3D model_z_clenov(Json& doc, bool produkty_v_doc, std::vector<std::pair<std::string, Json>>& bez_geometrie) {
    Model3D m;
    if (auto it = doc.find("zdroj"); it != doc.end() && it->is_string())
        m.zdroj = QString::fromStdString(it->get<std::string>());
    if (auto it = doc.find("kvalita"); it != doc.end() && it->is_string())
        m.kvalita = QString::fromStdString(it->get<std::string>());
    if (auto it = doc.find("offset_mm"); it != doc.end()) m.offset_mm = ako_trojica(*it, "offset_mm");
    if (auto it = doc.find("bbox_min_mm"); it != doc.end()) m.bbox_min_mm = ako_trojica(*it, "bbox_min_mm");
    if (auto it = doc.find("bbox_max_mm"); it != doc.end()) m.bbox_max_mm = ako_trojica(*it, "bbox_max_mm");
    if (auto it = doc.find("zrusene"); it != doc.end()) m.zrusene = !je_prazdne(*it);
    m.diely = vezmi(doc, "diely", Json::array());
    m.strom = vezmi(doc, "strom", novy_koren());
    m.vlastnosti = vezmi(doc, "vlastnosti", Json::object());
    m.skrutky = vezmi(doc, "skrutky", Json::array());
    m.diery = vezmi(doc, "diery", Json::object());
    m.casy = vezmi(doc, "casy", Json::object());

    Json instances = vezmi(doc, "instancie", Json::array());
    if (!instances.is_array()) throw base::ValueError(QStringLiteral("instancie is not a list"));
    for (Json& inst : instances) {
        if (!inst.is_object()) throw base::ValueError(QStringLiteral("an instance is not a record"));
        auto mat = inst.find("matrix");
        const Mat4 placement = mat == inst.end() ? jednotkova() : matica_z_json(*mat);
        inst["matrix"] = matica_json(placement);
        auto cad = inst.find("cad_matrix");
        if (cad != inst.end() && !cad->is_null()) *cad = matica_json(matica_z_json(*cad));
        else inst["cad_matrix"] = Json();
    }
    m.instancie = std::move(instances);

    if (produkty_v_doc) {
        auto products = doc.find("produkty");
        if (products != doc.end() && products->is_object())
            for (auto it = products->begin(); it != products->end(); ++it) uloz_produkt(m, it.key(), it.value());
    } else {
        for (auto& [key, rec] : bez_geometrie) uloz_produkt(m, std::move(key), rec);
    }
    return m;
}

// Parses the member text `t` into `c`: on a thread of its own when it is
// large (the caller takes the value with hodnota_clena).
struct ParsovanyClen {
    std::string key;
    Json hodnota;
    std::future<Json> neskor;
};

ParsovanyClen parsuj_clen(std::string key, std::string_view t) {
    ParsovanyClen c{std::move(key), Json(), {}};
    if (t.size() >= (1u << 16)) {
        try {
            c.neskor = std::async(std::launch::async, [t] { return base::parse_json_rychlo(t, false); });
        } catch (const std::system_error&) {
            // no thread: parsed here below
        }
    }
    if (!c.neskor.valid()) c.hodnota = base::parse_json_rychlo(t, false);
    return c;
}

Json hodnota_clena(ParsovanyClen& c) { return c.neskor.valid() ? c.neskor.get() : std::move(c.hodnota); }

}  // namespace

Model3D nacitaj_z_json(const QString& cesta, const CitanieSidecaru& citanie) {
    const QByteArray bytes = base::read_bytes(cesta);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool cely = citanie.geometria && citanie.strom;
    Json doc;
    std::vector<std::pair<std::string, Json>> produkty;
    bool produkty_v_doc = cely;
    if (cely) {
        doc = base::parse_json_rychlo(text);
        if (!doc.is_object()) throw base::ValueError(QStringLiteral("%1: the sidecar is not a JSON object").arg(cesta));
    } else {
        if (text.starts_with("\xef\xbb\xbf")) throw base::JsonError("Unexpected UTF-8 BOM (decode using utf-8-sig)");
        Skener s(text);
        if (!s.pred_objektom()) {
            // Any other JSON value is refused as the full read refuses it:
            // text that is no JSON first.
            s.hodnota();
            s.koniec();
            throw base::ValueError(QStringLiteral("%1: the sidecar is not a JSON object").arg(cesta));
        }
        doc = Json::object();
        // Room for every member the writer writes: a growing object copies
        // the members it holds (their keys are const).
        doc.get_ref<Json::object_t&>().reserve(24);
        // The large members kept are parsed on threads of their own while
        // the scan goes on through the rest (most of it the products).
        std::vector<ParsovanyClen> clenovia;
        std::optional<Rozsah> produkty_text;
        s.clenovia([&](std::string key) {
            over_zrusenie(citanie.zrusit);
            if (key == "produkty") {
                if (citanie.geometria) produkty_text = s.hodnota();
                else produkty = produkty_bez_geometrie(s, citanie.zrusit);
                return;
            }
            const Rozsah r = s.hodnota();
            if (key == "zostavy" || (key == "strom" && !citanie.strom)) return;
            clenovia.push_back(parsuj_clen(std::move(key), s.text(r)));
        });
        s.koniec();
        // A repeated member: its first place, its last value.
        for (ParsovanyClen& c : clenovia) doc[c.key] = hodnota_clena(c);
        if (produkty_text) {
            doc["produkty"] = base::parse_json_rychlo(s.text(*produkty_text), false);
            produkty_v_doc = true;
        }
    }
    return model_z_clenov(doc, produkty_v_doc, produkty);
}

Model3D nacitaj_z_usekov(std::string_view text, const std::vector<UsekClena>& cleny, const CitanieSidecaru& citanie) {
    Json doc = Json::object();
    doc.get_ref<Json::object_t&>().reserve(cleny.size());
    std::vector<ParsovanyClen> clenovia;
    std::vector<std::pair<std::string, Json>> produkty;
    bool produkty_v_doc = false;
    std::size_t koniec = 0;
    for (const UsekClena& c : cleny) {
        over_zrusenie(citanie.zrusit);
        if (c.od < koniec || c.po < c.od || c.po > text.size())
            throw base::ValueError(QStringLiteral("sidecar member %1 lies outside its text").arg(QString::fromStdString(c.meno)));
        koniec = c.po;
        const std::string_view t = text.substr(c.od, c.po - c.od);
        if (c.meno == "produkty") {
            if (citanie.geometria) {
                clenovia.push_back(parsuj_clen(c.meno, t));
                produkty_v_doc = true;
            } else {
                Skener s(t);
                produkty = produkty_bez_geometrie(s, citanie.zrusit);
                s.koniec();
            }
            continue;
        }
        if (c.meno == "zostavy" || (c.meno == "strom" && !citanie.strom)) continue;
        clenovia.push_back(parsuj_clen(c.meno, t));
    }
    for (ParsovanyClen& c : clenovia) doc[c.key] = hodnota_clena(c);
    return model_z_clenov(doc, produkty_v_doc, produkty);
}

}  // namespace viewer::model3d
