// The cut-out record and its stored form, the drawing kind, the processing
// of all cut-outs of a drawing, the merge with the automatic parts and the
// checks over a set of cut-outs.

#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "order/susedia.hpp"

namespace order::vykroje {

namespace py = base::py;
using namespace Qt::StringLiterals;

namespace {

std::string vykroje_s(const QString& t) { return t.toStdString(); }

// A number of the stored form: a JSON number (never a boolean) or a text
// holding one; none for anything else and for a value that is no finite
// number.
std::optional<double> cislo_json(const base::Json& v, bool s_ciarkou) {
    if (v.is_boolean()) return std::nullopt;
    if (v.is_number()) {
        const double d = v.get<double>();
        // NaN and infinities end here as no number, so callers such as norm_obdlznik can compare
        // and sort what they get.
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.is_string()) {
        QString t = base::to_q(v.get<std::string>());
        if (s_ciarkou) t.replace(QLatin1Char(','), QLatin1Char('.'));
        return py::parse_finite(t);
    }
    return std::nullopt;
}

// The text of a stored value: a text as it is, a number as Python writes it.
std::optional<QString> text_json(const base::Json& v) {
    if (v.is_string()) return base::to_q(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    if (v.is_number_unsigned()) return QString::number(v.get<unsigned long long>());
    // Python's form keeps the point of a whole decimal number, so 5.0 becomes "5.0" and not "5".
    if (v.is_number_float()) return base::to_q(py::repr(v.get<double>()));
    return std::nullopt;
}

}  // namespace

// Only the verb depends on pri_vybere: entities that could not be judged while selecting, or ones
// that could not be converted. The warning that the part may be incomplete is the same for both.
QString text_vynechane(int n, bool pri_vybere) {
    return QString::number(n) + (pri_vybere ? QStringLiteral(" entít výkroja sa nedalo posúdiť")
                                            : QStringLiteral(" entít výkroja sa nedalo prepočítať")) +
           QStringLiteral(" — vynechané, diel môže byť neúplný");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList& _HRANY_TYPY() {
    static const QStringList t{QStringLiteral("LINE"),   QStringLiteral("ARC"),        QStringLiteral("CIRCLE"),
                               QStringLiteral("ELLIPSE"), QStringLiteral("LWPOLYLINE"), QStringLiteral("POLYLINE"),
                               QStringLiteral("SPLINE")};
    return t;
}

// _cista_hlavicka walks exactly these keys, on reading as well as on writing. A new header field
// must be added here, or it is silently dropped in both directions.
const QStringList& _KLUCE_HLAVICKY() {
    static const QStringList k{QStringLiteral("pozicia"), QStringLiteral("profil"),  QStringLiteral("pocet"),
                               QStringLiteral("akost"),   QStringLiteral("dlzka"),   QStringLiteral("mierka"),
                               QStringLiteral("plech_t")};
    return k;
}

// A drawing kind found in this map is one whose cut-outs _podpora refuses, with the mapped text as
// the hint. Adding a kind here therefore switches the support off for it.
const base::OrderedMap<QString, QString>& _TIPY() {
    static const base::OrderedMap<QString, QString> m{
        {QStringLiteral("tekla"), TIP_TEKLA}, {QStringLiteral("bocad"), TIP_BOCAD}, {QStringLiteral("hicad"), TIP_HICAD}};
    return m;
}

// The keys are the states that stav_vysledku returns, so the two have to change together.
const base::OrderedMap<QString, QString>& ZNACKA_STAVU() {
    static const base::OrderedMap<QString, QString> m{{QStringLiteral("ok"), QString(QChar(0x2713))},
                                                      {QStringLiteral("pozor"), QString(QChar(0x26A0))},
                                                      {QStringLiteral("chyba"), QString(QChar(0x2717))}};
    return m;
}

// ---------------------------------------------------------------------------
// Records and their stored form

base::figury::Figura pocet_hlavicky(const base::Json& v) {
    // A value with no text form (null, a boolean, a list, an object) is handed over as its JSON
    // text, for example null as "null", so it is judged by the same reader as the others.
    const std::optional<QString> t = text_json(v);
    base::figury::Figura f = base::figury::pocet(t.value_or(base::to_q(v.dump())));
    // A stored count is an integer: a decimal number is none, whatever it rounds to.
    if (v.is_number_float() && f.ok()) {
        // Both fields are set because the callers ask f.ok(). A parsed 5.0 ends here too; the
        // count of a record read from bytes escapes this only because citaj_zaznam has put the
        // written text "5.0" in its place.
        f.pocet = 0;
        f.chyba = QStringLiteral("neudáva počet kusov (celé číslo od 1)");
    }
    return f;
}

// Only the plate thickness has its own reader; length and scale are both read as plain sizes. The
// value is turned to text first, so a JSON number and a text holding the same figure pass through
// one reader.
base::figury::Figura figura_hlavicky(const QString& kluc, const base::Json& v) {
    const QString t = text_json(v).value_or(base::to_q(v.dump()));
    return kluc == QLatin1String("plech_t") ? base::figury::hrubka(t) : base::figury::rozmer(t);
}

// Throws ValueError unless the value is a list of exactly four finite numbers. Numbers given as
// text are accepted, booleans are not, and a decimal comma is not turned into a point.
Obdlznik norm_obdlznik(const base::Json& o) {
    if (!o.is_array() || o.size() != 4)
        throw base::ValueError(std::string("obdĺžnik potrebuje práve štyri čísla"));
    std::array<double, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> c = cislo_json(o[i], false);
        if (!c) throw base::ValueError(std::string("hodnota obdĺžnika nie je konečné číslo: ") + o[i].dump());
        v[i] = *c;
    }
    return norm_obdlznik(Obdlznik{v[0], v[1], v[2], v[3]});
}

// Puts the lower corner first whichever way the rectangle was drawn: {10, 5, 0, 8} becomes {0, 5,
// 10, 8}. Code such as bbox relies on x0 <= x1 and y0 <= y1.
Obdlznik norm_obdlznik(const Obdlznik& o) {
    // The check has to come before the sorting, because std::min and std::max give no meaningful
    // order once a NaN is among the values.
    for (double c : {o.x0, o.y0, o.x1, o.y1})
        if (!std::isfinite(c)) throw base::ValueError(std::string("hodnota obdĺžnika nie je konečné číslo"));
    return Obdlznik{std::min(o.x0, o.x1), std::min(o.y0, o.y1), std::max(o.x0, o.x1), std::max(o.y0, o.y1)};
}

// Both z_dict and na_dict pass the header through here, so the same rules hold for a stored header
// and for one about to be stored. Unknown keys are dropped, and a value that is no object gives an
// empty header instead of an error.
Hlavicka _cista_hlavicka(const base::Json& h) {
    Hlavicka out = base::Json::object();
    if (!h.is_object()) return out;
    for (const QString& k : _KLUCE_HLAVICKY()) {
        const auto it = h.find(vykroje_s(k));
        if (it == h.end()) continue;
        const base::Json& v = *it;
        // A figure's field that is null or empty states no figure, which is
        // not what a field left out says (this writer leaves out what it does
        // not know): it is kept as written, and the reading names it. A
        // text's field so written is left out.
        const bool figura = k == QLatin1String("pocet") || k == QLatin1String("dlzka") ||
                            k == QLatin1String("mierka") || k == QLatin1String("plech_t");
        // A text of nothing but white space counts as empty, the same as null.
        const bool prazdne = v.is_null() || (v.is_string() && py::strip(base::to_q(v.get<std::string>())).isEmpty());
        if (prazdne) {
            if (figura) out[vykroje_s(k)] = v;
            continue;
        }
        if (k == QLatin1String("pocet")) {
            // A count that is none is kept as written: the reading names it.
            const base::figury::Figura f = pocet_hlavicky(v);
            // A readable count is stored as an integer, whatever form it came in. Otherwise the
            // original value stays, so that a later reading can still show the user what was
            // written.
            out[vykroje_s(k)] = f.ok() ? base::Json(int(f.pocet)) : v;
        } else if (k == QLatin1String("dlzka") || k == QLatin1String("mierka") || k == QLatin1String("plech_t")) {
            // A size read whole; one that is none is kept as written: the
            // reading names it.
            const base::figury::Figura f = figura_hlavicky(k, v);
            out[vykroje_s(k)] = f.ok() ? base::Json(f.cislo) : v;
        } else {
            // A boolean, list or object has no text form and is left out without a message, unlike
            // an unreadable figure, which is kept.
            const std::optional<QString> t = text_json(v);
            if (t) {
                const QString st = py::strip(*t);
                if (!st.isEmpty()) out[vykroje_s(k)] = vykroje_s(st);
            }
        }
    }
    return out;
}

// Expects rectangles already put in order by norm_obdlznik, since it takes the minimum only of the
// first corners and the maximum only of the second. {0, 0, 10, 5} with {20, -3, 30, 4} gives {0,
// -3, 30, 5}. A cut-out without rectangles has no box.
std::optional<Obdlznik> bbox(const Vykroj& v) {
    if (v.obdlzniky.empty()) return std::nullopt;
    Obdlznik b = v.obdlzniky.front();
    for (const Obdlznik& o : v.obdlzniky)
        b = Obdlznik{std::min(b.x0, o.x0), std::min(b.y0, o.y0), std::max(b.x1, o.x1), std::max(b.y1, o.y1)};
    return b;
}

// The counterpart of z_dict: the field names and the corner order x0, y0, x1, y1 must match what
// z_dict and norm_obdlznik read back. The header is cleaned again here, because it may have been
// changed since it was read.
base::Json na_dict(const Vykroj& v) {
    base::Json d = base::Json::object();
    d["id"] = vykroje_s(v.id);
    base::Json o = base::Json::array();
    for (const Obdlznik& r : v.obdlzniky) o.push_back(base::Json::array({r.x0, r.y0, r.x1, r.y1}));
    d["obdlzniky"] = o;
    d["hlavicka"] = _cista_hlavicka(v.hlavicka);
    d["riadok_kluc"] = vykroje_s(v.riadok_kluc);
    d["zdroj"] = vykroje_s(v.zdroj);
    d["priradenie"] = vykroje_s(v.priradenie);
    d["potvrdene"] = v.potvrdene;
    return d;
}

// Only the id is required, and a numeric one such as 7 becomes the text "7". Other missing fields
// keep the defaults of Vykroj. Damage is reported by exceptions, which the list reader z_json
// turns into a skipped entry.
Vykroj z_dict(const base::Json& d) {
    if (!d.is_object()) throw base::ValueError(std::string("výkroj nie je slovník"));
    const auto id = d.find("id");
    if (id == d.end()) throw base::KeyError(std::string("id"));
    const std::optional<QString> idt = text_json(*id);
    if (!idt) throw base::ValueError(std::string("id výkroja nie je text ani číslo"));
    Vykroj v{*idt};
    if (const auto o = d.find("obdlzniky"); o != d.end()) {
        if (!o->is_array()) throw base::ValueError(std::string("obdlzniky nie sú zoznam"));
        // One bad rectangle throws and so rejects the whole cut-out, rather than leaving a part
        // with a piece of its area missing.
        for (const base::Json& r : *o) v.obdlzniky.push_back(norm_obdlznik(r));
    }
    if (const auto h = d.find("hlavicka"); h != d.end() && !h->is_null()) {
        // Values that Python treats as false ("", {}, [], false, 0) mean that there is no header.
        // Any other value that is not an object is damage and throws below.
        const bool prazdna = (h->is_string() && h->get<std::string>().empty()) || (h->is_object() && h->empty()) ||
                             (h->is_array() && h->empty()) || (h->is_boolean() && !h->get<bool>()) ||
                             (h->is_number() && h->get<double>() == 0);
        if (!prazdna) {
            if (!h->is_object()) throw base::ValueError(std::string("hlavička výkroja nie je slovník"));
            v.hlavicka = _cista_hlavicka(*h);
        }
    }
    // A missing field and null both give an empty text. A value that is neither text nor number is
    // kept as its JSON text instead of failing the entry.
    auto text = [&](const char* k) {
        const auto it = d.find(k);
        if (it == d.end() || it->is_null()) return QString();
        return text_json(*it).value_or(base::to_q(it->dump()));
    };
    v.riadok_kluc = text("riadok_kluc");
    v.zdroj = text("zdroj");
    v.priradenie = text("priradenie");
    // The flag follows Python's truth rules: a number is true unless it is 0, and a text, list or
    // object is true unless it is empty. The separate test for texts is needed because the
    // library's empty() is false for a string value, even one of no length.
    if (const auto p = d.find("potvrdene"); p != d.end() && !p->is_null()) {
        if (p->is_boolean()) v.potvrdene = p->get<bool>();
        else if (p->is_number()) v.potvrdene = p->get<double>() != 0;
        else v.potvrdene = !p->empty() && !(p->is_string() && p->get<std::string>().empty());
    }
    return v;
}

// The result is the SHA-1 of the file's bytes in lower-case hex, so it depends on the content and
// not on the name or the time of change. ulozene_vykroje compares it with the hash kept in the
// record.
QString kluc_zdroja(const QString& zdrojova_cesta) {
    QFile f(zdrojova_cesta);
    if (!f.open(QIODevice::ReadOnly)) throw base::IOError(QStringLiteral("súbor sa nedá čítať: ") + zdrojova_cesta);
    QCryptographicHash h(QCryptographicHash::Sha1);
    while (true) {
        // Reading in blocks of 1 MiB keeps the memory use small for large drawings.
        const QByteArray blok = f.read(1048576);
        if (blok.isEmpty()) break;
        h.addData(blok);
    }
    // An empty block means either the end of the file or a failed read. Without this test a read
    // that broke off would return the hash of only the first part as if it were the whole.
    if (f.error() != QFileDevice::NoError) throw base::IOError(QStringLiteral("chyba čítania: ") + zdrojova_cesta);
    return QString::fromLatin1(h.result().toHex());
}

// The hash is taken as given and not computed here; the caller has to pass the kluc_zdroja of the
// drawing the cut-outs belong to. With an empty hash, ulozene_vykroje later accepts the record
// without comparing it to the drawing.
base::Json na_json(const std::vector<Vykroj>& vykroje, const QString& zdroj_nazov, const QString& sha1) {
    base::Json j = base::Json::object();
    j["v"] = VERZIA_JSON;
    base::Json z = base::Json::object();
    z["sha1"] = vykroje_s(sha1);
    z["nazov"] = vykroje_s(zdroj_nazov);
    j["zdroj"] = z;
    base::Json d = base::Json::array();
    for (const Vykroj& v : vykroje) d.push_back(na_dict(v));
    j["diely"] = d;
    return j;
}

// Never says why it returns nothing: a wrong version, a missing list and a list of damaged entries
// all give an empty result. Callers that need the reason have to test the shape themselves first,
// as ulozene_vykroje does.
std::vector<Vykroj> z_json(const base::Json& d) {
    std::vector<Vykroj> out;
    if (!d.is_object()) return out;
    const auto v = d.find("v");
    // A stored true is another version, not 1.
    if (v == d.end() || !v->is_number() || v->get<double>() != double(VERZIA_JSON)) return out;
    const auto diely = d.find("diely");
    if (diely == d.end() || !diely->is_array()) return out;
    for (const base::Json& e : *diely) {
        try {
            Vykroj x = z_dict(e);
            // A cut-out without a rectangle marks no area, so it is passed over like a damaged
            // one.
            if (x.obdlzniky.empty()) continue;
            out.push_back(std::move(x));
        } catch (const std::exception&) {
            continue;  // a damaged entry is skipped
        }
    }
    return out;
}

namespace {

// The counts of the cut-outs' headers written as decimal numbers, as the
// file writes them ("5.0", "2.5", "1e3"): a parsed number no longer tells
// "5.0" (five pieces) from "1e3" (no count), so each stands as its text,
// which the one reader of counts reads whole.
struct PoctyAkoNapisane {
    // One open array or object on the way down to the value being read; an array uses the index
    // and an object uses the key.
    struct Uroven {
        bool pole = false;
        long long index = -1;  // an array's last member
        std::string kluc{};    // an object's last key
    };
    // The open containers, outermost first. The start and end events must push and pop in pairs,
    // or the depth test in number_float would look at the wrong levels.
    std::vector<Uroven> cesta;
    std::vector<std::pair<long long, std::string>> pocty;  // (the cut-out's index, the count as written)

    // Has to run for each value that begins, because that is what moves the index of an enclosing
    // array. The index starts at -1, so the first member gets 0. Inside an object there is nothing
    // to count.
    void hodnota() {
        if (!cesta.empty() && cesta.back().pole) ++cesta.back().index;
    }
    bool null() { return hodnota(), true; }
    bool boolean(bool) { return hodnota(), true; }
    bool number_integer(base::Json::number_integer_t) { return hodnota(), true; }
    bool number_unsigned(base::Json::number_unsigned_t) { return hodnota(), true; }
    // The parser passes the number's source characters in s beside the parsed value, and that text
    // is what this pass is after. In {"diely": [{}, {"hlavicka": {"pocet": 5.0}}]} the stack is
    // object, array, object, object, and the pair stored is (1, "5.0").
    bool number_float(base::Json::number_float_t, const std::string& s) {
        hodnota();
        // {"diely": [{"hlavicka": {"pocet": …}}]}
        if (cesta.size() == 4 && !cesta[0].pole && cesta[0].kluc == "diely" && cesta[1].pole && !cesta[2].pole &&
            cesta[2].kluc == "hlavicka" && !cesta[3].pole && cesta[3].kluc == "pocet")
            pocty.emplace_back(cesta[1].index, s);
        return true;
    }
    bool string(std::string&) { return hodnota(), true; }
    bool binary(base::Json::binary_t&) { return true; }
    // The new container is counted as a value of its parent first and pushed afterwards. In the
    // other order hodnota would look at the new level, and the parent's index would stay behind.
    bool start_object(std::size_t) { return hodnota(), cesta.push_back({}), true; }
    bool key(std::string& k) { return cesta.back().kluc = k, true; }
    bool end_object() { return cesta.pop_back(), true; }
    // The level is pushed with pole set and its index at -1, so the first member moves it to 0.
    bool start_array(std::size_t) { return hodnota(), cesta.push_back({true}), true; }
    bool end_array() { return cesta.pop_back(), true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Reads the bytes twice: once into a tree, and once only to collect the counts as they were
// written, which then replace the parsed ones in that tree. Errors of the first parse go to the
// caller, and both callers catch them.
base::Json citaj_zaznam(const QByteArray& text) {
    std::string_view t(text.constData(), size_t(text.size()));
    base::Json d = base::parse_json(t, false);
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    PoctyAkoNapisane p;
    // If the second pass stops early, the tree is returned with its counts as parsed, since a
    // partly filled list is not to be relied on.
    if (!base::Json::sax_parse(t.begin(), t.end(), &p)) return d;
    const auto diely = d.is_object() ? d.find("diely") : d.end();
    if (diely == d.end() || !diely->is_array()) return d;
    for (const auto& [i, napisane] : p.pocty) {
        if (i < 0 || size_t(i) >= diely->size()) continue;
        base::Json& e = (*diely)[size_t(i)];
        // The shape is tested before the access by key, because operator[] on the tree would add a
        // missing key and would throw on a value that is no object.
        if (!e.is_object() || !e.contains("hlavicka") || !e["hlavicka"].is_object()) continue;
        base::Json& h = e["hlavicka"];
        // From here on the count is a text, so pocet_hlavicky no longer applies its rule against
        // decimal numbers and leaves the decision to the reader of counts.
        if (const auto c = h.find("pocet"); c != h.end() && c->is_number_float()) *c = napisane;
    }
    return d;
}

}  // namespace

// Unreadable JSON gives an empty list here, the same as a record with no usable cut-outs.
// ulozene_vykroje is the way in that tells these cases apart.
std::vector<Vykroj> z_json(const QByteArray& text) {
    try {
        return z_json(citaj_zaznam(text));
    } catch (const std::exception&) {
        return {};
    }
}

// ---------------------------------------------------------------------------
// Cut-outs stored beside a drawing

QString subor_vykrojov(const QString& vykres) { return vykres + QStringLiteral(".vykroje.json"); }

// No file gives nullopt, which is the normal case of a drawing without stored cut-outs. A file
// that cannot be used gives a result with chyba set and no cut-outs, so the caller can tell the
// user why they were ignored.
std::optional<UlozeneVykroje> ulozene_vykroje(const QString& vykres) {
    const QString cesta = subor_vykrojov(vykres);
    const QFileInfo fi(cesta);
    if (!fi.exists()) return std::nullopt;
    UlozeneVykroje out;
    const QString meno = fi.fileName();
    // A record of cut-outs is a few kilobytes; anything near this is no such record.
    constexpr qint64 NAJVIAC_BAJTOV = 16 * 1024 * 1024;
    QFile f(cesta);
    // The size is tested before the file is opened, so an oversized one is never loaded into
    // memory.
    if (fi.size() > NAJVIAC_BAJTOV) {
        out.chyba = QStringLiteral("uložené výkroje %1: súbor má %2 bajtov, viac než záznam výkrojov môže mať — výkroje "
                                   "nepoužité")
                        .arg(meno)
                        .arg(fi.size());
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.chyba = QStringLiteral("uložené výkroje %1 sa nedajú otvoriť (%2) — výkroje nepoužité").arg(meno, f.errorString());
        return out;
    }
    const QByteArray text = f.readAll();
    base::Json d;
    try {
        d = citaj_zaznam(text);
    } catch (const std::exception&) {
        out.chyba = QStringLiteral("uložené výkroje %1 nie sú platný JSON — výkroje nepoužité").arg(meno);
        return out;
    }
    // z_json makes the same test but only returns an empty list; it is repeated here so that a
    // wrong version gets its own message. Being a number is required, so a stored true does not
    // pass as 1.
    const bool verzia = d.is_object() && d.contains("v") && d["v"].is_number() && d["v"].get<double>() == VERZIA_JSON;
    if (!verzia) {
        out.chyba = QStringLiteral("uložené výkroje %1 nie sú záznam výkrojov verzie %2 — výkroje nepoužité").arg(meno).arg(VERZIA_JSON);
        return out;
    }
    QString sha1;
    if (const auto z = d.find("zdroj"); z != d.end() && z->is_object())
        if (const auto s = z->find("sha1"); s != z->end() && s->is_string()) sha1 = QString::fromStdString(s->get<std::string>());
    // A record without a source hash is taken without comparison. Otherwise the whole drawing is
    // read and hashed, so that rectangles drawn over an earlier content are not laid over a
    // changed one.
    if (!sha1.isEmpty()) {
        QString kluc;
        try {
            kluc = kluc_zdroja(vykres);
        } catch (const std::exception& e) {
            out.chyba = QStringLiteral("uložené výkroje %1: výkres sa nedá prečítať (%2) — výkroje nepoužité")
                            .arg(meno, QString::fromUtf8(e.what()));
            return out;
        }
        // Hex digits may be stored in either case, while kluc_zdroja gives lower case.
        if (sha1.compare(kluc, Qt::CaseInsensitive) != 0) {
            out.chyba = QStringLiteral("uložené výkroje %1 patria inému obsahu výkresu (SHA-1 %2, výkres má %3) — výkres sa "
                                       "odvtedy zmenil, výkroje nepoužité; nakresli ich znova")
                            .arg(meno, sha1, kluc);
            return out;
        }
    }
    // A record whose cut-outs are no list (a map, null, a text) holds none
    // that can be taken: it says so, rather than passing the cut-outs over.
    if (const auto diely = d.find("diely"); diely == d.end() || !diely->is_array()) {
        out.chyba = QStringLiteral("uložené výkroje %1: „diely“ nie sú zoznam výkrojov (%2) — výkroje nepoužité")
                        .arg(meno, diely == d.end() ? QStringLiteral("chýbajú") : base::to_q(diely->dump()).left(40));
        return out;
    }
    // The tree is passed on, not the bytes: it already holds the counts as written, and the file
    // need not be parsed again.
    out.vykroje = z_json(d);
    if (const auto diely = d.find("diely"); diely != d.end() && diely->is_array())
        out.vynechane = int(std::max<qsizetype>(0, qsizetype(diely->size()) - qsizetype(out.vykroje.size())));
    return out;
}

// ---------------------------------------------------------------------------
// Drawing kind

QString druh_vykresu(const QString& path) {
    const auto s = order::susedia();
    // The function that tells the kind is supplied from elsewhere and may be unset. An unset one
    // and an empty answer both give "ine", which has no entry in _TIPY, so cut-outs count as
    // supported.
    const QString druh = s->druh_listu ? s->druh_listu(path) : QString();
    return druh.isEmpty() ? QStringLiteral("ine") : druh;
}

namespace {

// Whether a rectangle of a cut-out meets a view of the HiCAD sheet at `path`
// (a rectangle at no finite place may meet any).
bool nad_pohladom_hicad(const QString& path, const std::vector<Obdlznik>& obdlzniky) {
    const std::shared_ptr<std::vector<drawing::diely::Pohlad>> pohlady = drawing::diely::pohlady(path);
    if (!pohlady) return false;
    for (const Obdlznik& o : obdlzniky) {
        if (!std::isfinite(o.x0) || !std::isfinite(o.y0) || !std::isfinite(o.x1) || !std::isfinite(o.y1)) return true;
        // The corners are sorted again because the rectangles come from the caller and may not
        // have gone through norm_obdlznik.
        const double x0 = std::min(o.x0, o.x1), x1 = std::max(o.x0, o.x1);
        const double y0 = std::min(o.y0, o.y1), y1 = std::max(o.y0, o.y1);
        for (const drawing::diely::Pohlad& p : *pohlady) {
            const auto& [a0, b0, a1, b1] = p.bbox;
            // The comparisons include equality, so a rectangle that only touches the edge of a
            // view already meets it: x from 0 to 10 meets a view from 10 to 20.
            if (x0 <= a1 && a0 <= x1 && y0 <= b1 && b0 <= y1) return true;
        }
    }
    return false;
}

}  // namespace

std::pair<bool, QString> podpora_vykrojov(const QString& path, const std::vector<Obdlznik>& obdlzniky) {
    return _podpora(path, druh_vykresu(path), obdlzniky);
}

// Returns whether cut-outs can be used, and the hint for the user when they cannot. The kind is a
// parameter so that a caller who already knows it need not have it worked out again.
std::pair<bool, QString> _podpora(const QString& path, const QString& druh, const std::vector<Obdlznik>& obdlzniky) {
    const QString* tip = _TIPY().get(druh);
    if (!tip) return {true, QString()};
    // On a HiCAD sheet the refusal concerns the views found there. Rectangles that meet none of
    // them are allowed; with no rectangles given the question is about the sheet as a whole, and
    // the refusal stands.
    if (druh == QLatin1String("hicad") && !obdlzniky.empty() && !nad_pohladom_hicad(path, obdlzniky))
        return {true, QString()};
    return {false, *tip};
}

// ---------------------------------------------------------------------------
// Result states and plural words

QString stav_vysledku(const Vysledok& r) {
    // An error outranks a warning, so a record holding both is "chyba".
    if (!r.kontrola.isEmpty()) return QStringLiteral("chyba");
    if (!r.varovania.isEmpty()) return QStringLiteral("pozor");
    return QStringLiteral("ok");
}

// An id that is set but empty counts as none, so such a record is treated as an automatic one.
bool je_z_vykroja(const Vysledok& r) { return r.vykroj && !r.vykroj->isEmpty(); }

QString _ciar(int n) {
    if (n == 1) return QString::fromUtf8("čiaru");
    if (n < 5) return QString::fromUtf8("čiary");
    return QString::fromUtf8("čiar");
}

QString _pohlad(int n) {
    if (n == 1) return QString::fromUtf8("pohľad");
    if (n < 5) return QString::fromUtf8("pohľady");
    return QString::fromUtf8("pohľadov");
}

// ---------------------------------------------------------------------------
// Merge with the automatic parts

namespace {

// The merge with its summary, and the automatic records it drops (pointers
// into `auto_`, in order).
std::pair<Zoznam, Suhrn> zluc_jadro(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto,
                                    std::vector<const Vysledok*>* odstranene) {
    Suhrn sh;
    sh.vyrezy = int(vyrezy.size());
    // With no cut-outs there is nothing to merge: the automatic records stay, failed ones
    // included, even when ponechat_auto is false.
    if (vyrezy.empty()) {
        for (const Vysledok& a : auto_) sh.ponechane << a.pozicia;
        return {auto_, sh};
    }
    // Several cut-outs may carry the same position, hence a list for each. The pointers lead into
    // vyrezy, which is not changed during the merge.
    std::unordered_map<QString, std::vector<const Vysledok*>> podla;
    for (const Vysledok& v : vyrezy) podla[v.pozicia].push_back(&v);
    // True when at least one cut-out was read without an error. Only then are failed automatic
    // records taken as replaced by the user's work; otherwise ponechat_auto decides about them
    // too.
    const bool nahradza = std::any_of(vyrezy.begin(), vyrezy.end(), [](const Vysledok& v) { return v.kontrola.isEmpty(); });
    std::set<QString> pouzite;
    Zoznam out;
    auto odstran = [&](const Vysledok& a) {
        sh.odstranene << a.pozicia;
        if (odstranene) odstranene->push_back(&a);
    };
    for (const Vysledok& a : auto_) {
        auto it = podla.find(a.pozicia);
        // The first automatic record of a position gives its place to the cut-outs of that
        // position, and later ones of the same position are dropped. Automatic A, B, A with
        // cut-outs A' (position A) and C, keeping the automatic ones, gives A', B, C: A replaced,
        // the second A removed, B kept, C added.
        if (it != podla.end() && !pouzite.count(a.pozicia)) {
            for (const Vysledok* v : it->second) out.push_back(*v);
            pouzite.insert(a.pozicia);
            sh.nahradene << a.pozicia;
        } else if (it != podla.end()) {
            odstran(a);
        } else if (!a.kontrola.isEmpty() && nahradza) {
            odstran(a);
        } else if (ponechat_auto) {
            out.push_back(a);
            sh.ponechane << a.pozicia;
        } else {
            odstran(a);
        }
    }
    // Cut-outs whose position no automatic record has go to the end in their own order. Two with
    // the same new position are both kept, and the position is then listed twice in pridane.
    for (const Vysledok& v : vyrezy) {
        if (pouzite.count(v.pozicia)) continue;
        out.push_back(v);
        sh.pridane << v.pozicia;
    }
    return {out, sh};
}

}  // namespace

std::pair<Zoznam, Suhrn> zluc_so_suhrnom(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto) {
    return zluc_jadro(auto_, vyrezy, ponechat_auto, nullptr);
}

// keep_auto, when given, takes precedence over ponechat_auto.
Zoznam zluc(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto, std::optional<bool> keep_auto) {
    return zluc_so_suhrnom(auto_, vyrezy, keep_auto.value_or(ponechat_auto)).first;
}

// The same merge, but no automatic record disappears without a trace. Each dropped one ends as a
// note on the part that stands for it or, when there is none, comes back as a record with an
// error.
Zoznam zluc_bez_straty(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto) {
    std::vector<const Vysledok*> odstranene;
    auto jadro = zluc_jadro(auto_, vyrezy, ponechat_auto, &odstranene);
    Zoznam& out = jadro.first;
    // The text is made before the list is changed below, so the numbers in the notes are those of
    // the merge itself.
    const QString suhrn = suhrn_text(jadro.second);
    // A record of a cut-out that holds every view an automatic record was
    // read from: that record is the cut-out's part, read without what the
    // user gave it (its header), not a part the merge loses.
    auto vykroj_okolo = [&](const Vysledok& a) -> std::optional<size_t> {
        // Without the list of views it was read from, a record cannot be placed in any cut-out.
        if (!a._ucet.v || a._ucet.v->oblasti.empty()) return std::nullopt;
        for (size_t i = 0; i < out.size(); ++i) {
            const Vysledok& v = out[i];
            if (!je_z_vykroja(v) || !v.kontrola.isEmpty() || !v._ucet.v || v._ucet.v->oblasti.empty()) continue;
            // (in its rectangles taken together: a view may stand in two)
            std::vector<Obdlznik> okolo;
            for (const auto& w : v._ucet.v->oblasti) {
                // The margin grows with the coordinates, so rounding far from the origin does not
                // push a view out of its own rectangle. At x0 = 1000 and y0 = 500 it is 0.001501.
                const double t = 1e-6 * (1.0 + std::fabs(w[0]) + std::fabs(w[1]));
                okolo.push_back(Obdlznik{w[0] - t, w[1] - t, w[2] + t, w[3] + t});
            }
            const bool vsetky = std::all_of(a._ucet.v->oblasti.begin(), a._ucet.v->oblasti.end(), [&](const auto& o) {
                return _v_obdlznikoch(Obdlznik{o[0], o[1], o[2], o[3]}, okolo);
            });
            if (vsetky) return i;
        }
        return std::nullopt;
    };
    // An automatic record kept beside the cut-outs whose views all stand in
    // a cut-out's rectangles is that cut-out's part: one part, never two.
    for (size_t i = 0; i < out.size();) {
        const std::optional<size_t> v = je_z_vykroja(out[i]) ? std::nullopt : vykroj_okolo(out[i]);
        if (!v) {
            ++i;
            continue;
        }
        // The note has to be written before the erase: the index of the cut-out may lie behind the
        // removed record and would then be off by one.
        out[*v].info << ODSTRANENY_AUTOMATICKY + out[i].pozicia + u" — jeho pohľady sú vo výkroji "_s +
                            out[*v].vykroj.value_or(QString()) + u", je to tento diel ("_s + suhrn + u")"_s;
        out.erase(out.begin() + std::ptrdiff_t(i));
    }
    if (odstranene.empty()) return out;
    // A position is written when a record of the merged list holds it
    // without an error: its NC1 stands, whatever automatic record it took
    // the place of.
    std::unordered_map<QString, size_t> zapisana;
    // Built only after the removals above, so the indices stay valid. When several records share a
    // position, try_emplace keeps the first, and that one receives the note.
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].kontrola.isEmpty()) zapisana.try_emplace(out[i].pozicia, i);
    Zoznam chybajuce;
    for (const Vysledok* a : odstranene) {
        // The order of the tests decides what the user is told: first a written part of the same
        // position, then a cut-out around the views, and only when both fail an error.
        if (const auto it = zapisana.find(a->pozicia); it != zapisana.end()) {
            out[it->second].info << ODSTRANENY_AUTOMATICKY + a->pozicia + u" nahradený týmto dielom z výkroja ("_s +
                                        suhrn + u")"_s;
            continue;
        }
        if (const std::optional<size_t> v = vykroj_okolo(*a)) {
            out[*v].info << ODSTRANENY_AUTOMATICKY + a->pozicia + u" — jeho pohľady sú vo výkroji "_s +
                                out[*v].vykroj.value_or(QString()) + u", je to tento diel ("_s + suhrn + u")"_s;
            continue;
        }
        // A copy is changed because the automatic list belongs to the caller. The message goes to
        // the front so that it is read before the record's own errors, and with it stav_vysledku
        // gives "chyba".
        Vysledok r = *a;
        r.kontrola.prepend(ODSTRANENY_AUTOMATICKY + a->pozicia +
                           u" — výkroj s touto pozíciou nie je, NC1 nemá; vykroj ho "_s
                           u"alebo ručne ("_s +
                           suhrn + u")"_s);
        chybajuce.push_back(std::move(r));
    }
    // Added only after the loop, so the restored records neither move the indices in zapisana nor
    // take part in the search for a surrounding cut-out.
    out.insert(out.end(), chybajuce.begin(), chybajuce.end());
    return out;
}

// Rebuilds the summary by comparing positions when only the two lists are at hand. It can differ
// from that of zluc_so_suhrnom: replaced and added positions are listed once, and a dropped record
// whose position still stands in the merged list is not counted as removed.
Suhrn suhrn_z_vysledkov(const Zoznam& auto_, const Zoznam& zlucene) {
    Suhrn sh;
    std::set<QString> v_auto, v_zlucene;
    for (const Vysledok& a : auto_) v_auto.insert(a.pozicia);
    for (const Vysledok& z : zlucene) v_zlucene.insert(z.pozicia);
    for (const Vysledok& z : zlucene) {
        if (!je_z_vykroja(z)) continue;
        ++sh.vyrezy;
        // A position that the automatic list knew was replaced; one it did not know was added.
        QStringList& zoznam = v_auto.count(z.pozicia) ? sh.nahradene : sh.pridane;
        if (!zoznam.contains(z.pozicia)) zoznam << z.pozicia;
    }
    for (const Vysledok& a : auto_)
        if (!v_zlucene.count(a.pozicia)) sh.odstranene << a.pozicia;
    for (const Vysledok& z : zlucene)
        if (!je_z_vykroja(z)) sh.ponechane << z.pozicia;
    return sh;
}

QString suhrn_text(const Suhrn& sh) {
    const int n = sh.vyrezy;
    // Slovak has separate noun forms here: 1 diel, 3 diely, 7 dielov.
    const QString slovo = n == 1 ? QStringLiteral("diel") : n < 5 ? QStringLiteral("diely") : QStringLiteral("dielov");
    return QStringLiteral("Výkroje: %1 %2 (nahradili %3, pridané %4), odstránené nerozpoznané: %5, ponechané "
                          "automatické: %6.")
        .arg(n)
        .arg(slovo)
        .arg(sh.nahradene.size())
        .arg(sh.pridane.size())
        .arg(sh.odstranene.size())
        .arg(sh.ponechane.size());
}

// ---------------------------------------------------------------------------
// Checks over a set of cut-outs

base::OrderedMap<QString, QStringList> skontroluj_sadu(const std::vector<Vykroj>& vykroje, const Zoznam& vysledky,
                                                      const std::optional<Riadky>& riadky) {
    // Messages are grouped under the id of the cut-out they concern. Those about table rows
    // without a cut-out belong to none and stand under an empty key.
    base::OrderedMap<QString, QStringList> out;
    std::unordered_map<QString, QString> prvy;
    for (const Vykroj& v : vykroje) {
        if (v.riadok_kluc.isEmpty()) continue;
        auto it = prvy.find(v.riadok_kluc);
        if (it == prvy.end()) {
            prvy.emplace(v.riadok_kluc, v.id);
            continue;
        }
        // The first user of a row gets no message, and later ones name that first one, not the one
        // just before them.
        out[v.id] << QStringLiteral("Riadok už použitý vo ") + it->second + QStringLiteral(".");
    }
    base::OrderedMap<QString, std::vector<QString>> mierky;
    // Results are matched to cut-outs by index, so both lists must be in the same order. If one is
    // shorter, the surplus of the other is not checked.
    for (size_t i = 0; i < vykroje.size() && i < vysledky.size(); ++i) {
        const QString* poznamka = nullptr;
        for (const QString& t : vysledky[i].info)
            if (t.contains(MIERKA_ZADANA)) {
                poznamka = &t;
                break;
            }
        if (vykroje[i].riadok_kluc.isEmpty() || !poznamka) continue;
        std::vector<QString>& m = mierky[vykroje[i].riadok_kluc];
        // Notes are compared as whole texts and kept once each, so more than one entry means that
        // different scales were given for the row.
        if (std::find(m.begin(), m.end(), *poznamka) == m.end()) m.push_back(*poznamka);
    }
    for (const auto& [kluc, texty] : mierky) {
        if (texty.size() <= 1) continue;
        // The message goes to each cut-out of the row, also to one without a scale note, since the
        // row as a whole is inconsistent.
        for (const Vykroj& v : vykroje)
            if (v.riadok_kluc == kluc) out[v.id] << QStringLiteral("Výkroje toho istého riadka majú rôznu mierku.");
    }
    // Without a table, or with an empty one, there are no rows to be missed.
    if (riadky && !riadky->empty()) {
        std::set<QString> pouzite;
        for (const Vykroj& v : vykroje)
            if (!v.riadok_kluc.isEmpty()) pouzite.insert(v.riadok_kluc);
        for (const RiadokTabulky& r : *riadky) {
            // Works only while riadok_kluc holds the same key that tabulky_dxf::kluc makes from
            // the row.
            if (pouzite.count(order::tabulky_dxf::kluc(r))) continue;
            QString t = QString::fromUtf8("▢ riadok bez výkroja: ") + r.znacka + QStringLiteral(" (") +
                        (r.profil.isEmpty() ? QStringLiteral("?") : r.profil);
            // An unknown count and a count of 0 are both left out. A row P12 with profile PL10 and
            // count 4 ends as "P12 (PL10, 4×)", and one with neither as "P12 (?)".
            if (r.pocet && *r.pocet != 0) t += QStringLiteral(", ") + QString::number(*r.pocet) + QChar(0x00D7);
            out[QString()] << t + QStringLiteral(")");
        }
    }
    return out;
}

}  // namespace order::vykroje
