/*
 * Decides from an entity's layer, line type, weight, colour and position whether it is a part
 * edge, a hidden line, an axis or the leader of a hole callout. A question about one entity goes
 * through a short-lived Citanie, which resolves BYLAYER values through the layer record and keeps
 * what it has read. What depends on the whole sheet (the edge weight, the kinds of dash patterns,
 * the rule for sheets without weights, the callout texts and leader ends) is worked out on the
 * first question and kept in the document's Pamat. Nothing here clears those answers, so the model
 * space, the document's attributes and `list` must be final before the first question.
 */
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <map>
#include <utility>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"

namespace flat::plochy {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

// An entity that names no layer counts as on "0", the name the edge rules compare with.
QString vrstva_entity(const dxf::entities::Entity& e) { return e.dxf().get_str("layer", QStringLiteral("0")); }

// Clamps instead of wrapping: 3000000000 becomes 2147483647. The lower bound is INT_MIN + 1 so
// that a result can be negated without overflow.
int na_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN + 1, INT_MAX)); }

// Counts in order of first appearance; the most common key, the first
// counted among equals (Counter.most_common).
template <class K>
struct Pocty {
    // Holds each key with its count; `index` maps a key to its place here, and `spolu` is the sum
    // of all counts, the base for the share tests below.
    std::vector<std::pair<K, long long>> poradie;
    std::map<K, size_t> index;
    long long spolu = 0;
    void pridaj(const K& k) {
        ++spolu;
        // The next free place is offered to the key; a key already known keeps its old one. Adding
        // 5, 3, 5 leaves (5, 2), (3, 1) and spolu = 3.
        auto [it, nove] = index.try_emplace(k, poradie.size());
        if (nove) poradie.emplace_back(k, 0);
        ++poradie[it->second].second;
    }
    bool empty() const { return poradie.empty(); }
    // Needs at least one counted key, since element 0 is read without a test; callers ask empty()
    // or `spolu` first. The strict comparison is what keeps the earlier key on a tie.
    const std::pair<K, long long>& najcastejsi() const {
        size_t naj = 0;
        for (size_t i = 1; i < poradie.size(); ++i)
            if (poradie[i].second > poradie[naj].second) naj = i;
        return poradie[naj];
    }
};

const py::Re& ACAD_ISO_RE() {
    // Group 1 is the two-digit number of the pattern: "ACAD_ISO02W100" gives "02".
    static const py::Re re(base::to_q(R"re(ACAD_ISO(\d\d)W)re"));
    return re;
}

const py::Re& VRSTVA_KOT_RE() {
    // Searched anywhere in a layer name and in any case, so "AS_DIM_ON" and "Bemassung" both count
    // as dimension layers.
    static const py::Re re(base::to_q(R"re(DIM|K[OÓ]T|BEMA[SßS])re"), py::RE_I);
    return re;
}

bool plochy_entity_obsahuje(const QString& s, std::initializer_list<const char*> slova) {
    // The comparison is case-sensitive; druh() passes a line type name that lt() has already put
    // in capitals.
    for (const char* w : slova)
        if (s.contains(QLatin1String(w))) return true;
    return false;
}

}  // namespace

QString velke(const QString& s) {
    // One character from 0x80 up sends the whole text through py::upper; plain ASCII, the usual
    // case for layer and line type names, takes the short way through Qt.
    for (QChar c : s)
        if (c.unicode() >= 0x80) return py::upper(s);
    return s.toUpper();
}

namespace {

// What the rules read of one entity, each read at most once: the part-edge
// test asks for the layer, the layer record, the line type and the colour
// through several rules.
class Citanie {
public:
    // Keeps a reference, so a Citanie must not outlive its entity; the strings it hands out by
    // reference live only as long as the Citanie itself.
    explicit Citanie(const dxf::entities::Entity& e) : e(e) {}
    const dxf::entities::Entity& e;

    const QString& vrstva() {
        if (!vrstva_) vrstva_ = vrstva_entity(e);
        return *vrstva_;
    }
    const dxf::entities::Entity* zaznam() {
        if (!zaznam_) {
            // Null is stored before the lookup, so an entity without a document also has its
            // answer remembered. The outer optional says "looked up", the pointer inside says
            // whether a record was found.
            zaznam_ = nullptr;
            try {
                if (const dxf::entities::Document* doc = e.doc()) zaznam_ = doc->layers().get(vrstva());
            } catch (const std::exception&) {
                zaznam_ = nullptr;
            }
        }
        return *zaznam_;
    }
    const QString& lt();
    const QString& druh();
    int farba();

private:
    // An empty optional means not read yet; an empty string inside one is a real answer (no line
    // type known, or a solid line).
    std::optional<QString> vrstva_, lt_, druh_;
    std::optional<const dxf::entities::Entity*> zaznam_;
    std::optional<int> farba_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Effective properties

const dxf::entities::Entity* _vrstva(const dxf::entities::Entity& e) { return Citanie(e).zaznam(); }

const QString& Citanie::lt() {
    if (!lt_) {
        // As stored, BYLAYER its layer's ("" where no layer record names
        // one); BYBLOCK stays BYBLOCK, the flat readers' blocks exploded.
        QString t = dxf::tags::to_string(e.dxf().get("linetype"));
        // A missing or empty line type means BYLAYER, the DXF default. Names are put in capitals
        // here, so every later comparison can use capitals alone.
        t = t.isEmpty() ? QStringLiteral("BYLAYER") : velke(t);
        if (t == QLatin1String("BYLAYER")) {
            const dxf::entities::Entity* v = zaznam();
            // The layer's value is taken as it stands and not resolved a second time.
            t = v ? velke(dxf::tags::to_string(v->dxf().get("linetype"))) : QString();
        }
        lt_ = t;
    }
    return *lt_;
}

// Returns a copy, as the Citanie that owns the string is gone at the end of the statement.
QString _lt(const dxf::entities::Entity& e) { return Citanie(e).lt(); }

namespace {

// The weight in 0.01 mm without any lifting to HRUBA, 0 when none is stated. A missing value or -1
// (BYLAYER) takes the layer's weight; whatever is still negative, such as BYBLOCK or the default
// weight, gives 0. An entity with -1 on a layer of 50 gives 50, an entity with -2 gives 0.
int lw_surova(Citanie& c) {
    const dxf::tags::Value v = c.e.dxf().get("lineweight", dxf::tags::Value(-1LL));
    bool ziadna = dxf::tags::is_none(v);
    long long lw = ziadna ? -1 : dxf::tags::to_int(v, -3);
    if (ziadna || lw == -1) {
        ziadna = false;
        const dxf::entities::Entity* l = c.zaznam();
        if (!l) {
            lw = -3;
        } else {
            const dxf::tags::Value lv = l->dxf().get("lineweight", dxf::tags::Value(-3LL));
            ziadna = dxf::tags::is_none(lv);
            lw = dxf::tags::to_int(lv, -3);
        }
    }
    if (ziadna || lw < 0) return 0;
    return na_int(lw);
}

int lw(Citanie& c);

}  // namespace

int _lw_surova(const dxf::entities::Entity& e) {
    Citanie c(e);
    return lw_surova(c);
}

// Finds the weight from which a line counts as an edge on sheets drawn thinner than HRUBA
// throughout; none when the sheet shows no such weight. The memory holds an optional inside an
// optional: the outer one says the question was answered, the inner one may be empty.
std::optional<int> hrana_lw(dxf::entities::Document& doc) {
    Pamat& p = pamat(doc);
    if (!p.hrana_lw) {
        // A weight set on the document beforehand wins over measuring. Zero or a value of another
        // type is ignored, and the sheet is measured instead.
        if (const std::any* a = doc.attr(dd::VLB_HRANA_LW)) {
            std::optional<long long> v;
            if (auto* i = std::any_cast<int>(a)) v = *i;
            else if (auto* l = std::any_cast<long long>(a)) v = *l;
            if (v && *v != 0) p.hrana_lw = std::optional<int>(na_int(*v));
        }
    }
    if (!p.hrana_lw) {
        const std::vector<dxf::entities::Entity*> geo = doc.modelspace().query("LINE LWPOLYLINE ARC CIRCLE");
        // `vsetky` counts the weights of all the geometry, `hrany` leaves the axes out; both are
        // sorted by weight, so begin() is the lightest and rbegin() the heaviest.
        std::map<int, long long> vsetky, hrany;
        for (const dxf::entities::Entity* e : geo) {
            // The raw weight is needed here: _lw asks hrana_lw itself and would call back without
            // end.
            const int w = _lw_surova(*e);
            if (w == 0) continue;
            ++vsetky[w];
            if (!_os(*e)) ++hrany[w];
        }
        std::optional<int> h;
        // A single weight tells nothing apart, so two different ones are required, and the
        // heaviest line that is no axis must be the heaviest of all. Weights 9 and 18 give 18;
        // with an axis of 20 beside them there is no edge weight.
        if (!hrany.empty() && vsetky.size() >= 2) {
            const int naj = hrany.rbegin()->first;
            if (naj < HRUBA && naj == vsetky.rbegin()->first) h = naj;
        }
        p.hrana_lw = h;
        // With `list` set, circles can lower the edge weight or supply one. Three or more circles
        // that are no axes are needed, and their commonest weight must lie below HRUBA and above
        // the lightest on the sheet: with weights 9, 13 and 18 and circles mostly of 13, the
        // answer becomes 13 instead of 18.
        if (p.list) {
            Pocty<int> kruhy;
            for (const dxf::entities::Entity* e : doc.modelspace().query("CIRCLE")) {
                if (_os(*e)) continue;
                const int w = _lw_surova(*e);
                if (w != 0) kruhy.pridaj(w);
            }
            if (kruhy.spolu >= 3) {
                const int w = kruhy.najcastejsi().first;
                if (w < HRUBA && vsetky.size() >= 2 && w > vsetky.begin()->first) p.hrana_lw = std::optional<int>(w);
            }
        }
    }
    return *p.hrana_lw;
}

namespace {

// Lifts a thin weight to HRUBA when the sheet's own scale of weights makes it an edge, so callers
// need to compare with HRUBA alone.
int lw(Citanie& c) {
    const int w = lw_surova(c);
    dxf::entities::Document* doc = c.e.doc();
    // Weight 0 stays 0, which bez_hrubok relies on to recognise a sheet without weights; a weight
    // already thick needs no lifting.
    if (!(0 < w && w < HRUBA && doc)) return w;
    Pamat& p = pamat(*doc);
    const std::map<QString, int>* hv = nullptr;
    if (!p.hrany_vrstiev.empty()) {
        hv = &p.hrany_vrstiev;
    } else if (const std::any* a = doc->attr(dd::VLB_HRANY_VRSTIEV)) {
        // The pointer form of any_cast gives null for a value of another type, which then counts
        // as no thresholds at all.
        hv = std::any_cast<std::map<QString, int>>(a);
    }
    if (hv && !hv->empty()) {
        auto it = hv->find(c.vrstva());
        // A layer with a threshold of its own is decided by it alone. With 13 for the layer, a
        // line of 18 becomes HRUBA and one of 9 stays 9, whatever hrana_lw would say.
        if (it != hv->end()) return w >= it->second ? HRUBA : w;
    }
    const std::optional<int> h = hrana_lw(*doc);
    if (h && *h != 0 && w >= *h) return HRUBA;
    return w;
}

}  // namespace

int _lw(const dxf::entities::Entity& e) {
    Citanie c(e);
    return lw(c);
}

// Tells the kind of a line type from its dash pattern: "os", "skryta", or empty for a solid or
// unknown one. The answer is kept by name, an empty one too; without a document there is no
// pattern and nothing is kept.
QString _druh_vzoru(dxf::entities::Document* doc, const QString& meno) {
    if (doc) {
        Pamat& p = pamat(*doc);
        auto it = p.vzor.find(meno);
        if (it != p.vzor.end()) return it->second;
    }
    std::vector<double> vzor;
    if (doc) {
        try {
            if (const dxf::entities::Entity* t = doc->linetypes().get(meno))
                if (const auto* lt = t->as<dxf::entities::LinetypeEntry>()) vzor = lt->simplified_line_pattern();
        } catch (const std::exception&) {
            vzor.clear();
        }
    }
    std::vector<double> ciarky, medzery;
    // Patterns alternate dash and gap, starting with a dash, so even places are dashes. The sign
    // is dropped and the lengths compared as sizes.
    for (size_t i = 0; i < vzor.size(); ++i) (i % 2 ? medzery : ciarky).push_back(std::fabs(vzor[i]));
    // A pattern whose gaps are all 0 (a lone dash, padded with a 0 gap by the
    // library) draws a solid line.
    const bool ma_medzeru = std::any_of(medzery.begin(), medzery.end(), [](double g) { return g != 0.0; });
    QString druh;
    if (!ciarky.empty() && ma_medzeru) {
        const double dmin = *std::min_element(ciarky.begin(), ciarky.end());
        const double dmax = *std::max_element(ciarky.begin(), ciarky.end());
        const double gmin = *std::min_element(medzery.begin(), medzery.end());
        // An axis has a dot among its dashes, dashes of clearly different lengths, or dashes
        // shorter than half the smallest gap. The pattern 12, 3, 2, 3 is an axis, as 12 > 1.5 * 2;
        // the pattern 6, 3 has equal dashes longer than 1.5 and is a hidden line.
        druh = (dmin < 1e-6 || dmax > 1.5 * dmin || dmax < 0.5 * gmin) ? u"os"_s : u"skryta"_s;
    }
    if (doc) pamat(*doc).vzor.insert_or_assign(meno, druh);
    return druh;
}

// Gives "zlom", "os", "skryta" or an empty string for a line treated as solid. The name is tried
// first and the dash pattern is the last resort; the order of the tests matters, as names contain
// one another's words.
const QString& Citanie::druh() {
    if (druh_) return *druh_;
    const QString& t = lt();
    dxf::entities::Document* doc = e.doc();
    auto urci = [&]() -> QString {
        if (t.isEmpty() || t == QLatin1String("CONTINUOUS") || t == QLatin1String("BYBLOCK")) return {};
        if (t.contains(QLatin1String("ZIGZAG"))) return u"zlom"_s;
        // These names contain "DOT" and would be taken as axes below, so their pattern is asked
        // first; the name decides only when the pattern gives no kind.
        if (t.startsWith(QLatin1String("DXK_LINE_DOT"))) {
            const QString k = _druh_vzoru(doc, t);
            if (!k.isEmpty()) return k;
        }
        // Must come before the test for "DASH": "DASHDOT" contains both words and is an axis.
        if (plochy_entity_obsahuje(t, {"CENTER", "DOT", "AXIS", "PHANTOM", "DIVIDE"})) return u"os"_s;
        if (plochy_entity_obsahuje(t, {"DASH", "HIDDEN", "VERDECKT"})) return u"skryta"_s;
        const QRegularExpressionMatch m = ACAD_ISO_RE().match(t);
        if (m.hasMatch()) {
            const QString c = m.captured(1);
            return (c == QLatin1String("02") || c == QLatin1String("03")) ? u"skryta"_s : u"os"_s;
        }
        return _druh_vzoru(doc, t);
    };
    druh_ = urci();
    return *druh_;
}

QString _druh_lt(const dxf::entities::Entity& e) { return Citanie(e).druh(); }

bool _skryta(const dxf::entities::Entity& e) { return _druh_lt(e) == QLatin1String("skryta"); }

bool _os(const dxf::entities::Entity& e) { return _druh_lt(e) == QLatin1String("os"); }

bool je_os(const dxf::entities::Entity& e) { return _os(e); }

// The colour number after resolving BYLAYER (256) through the layer. No layer record, no value, or
// 0 (BYBLOCK) gives 7, and a negative number, which marks a layer switched off, counts by its
// size: -3 gives 3.
int Citanie::farba() {
    if (farba_) return *farba_;
    const dxf::tags::Value c = e.dxf().get("color", dxf::tags::Value(256LL));
    bool ziadna = dxf::tags::is_none(c);
    long long k = ziadna ? 256 : dxf::tags::to_int(c, 256);
    if (ziadna || k == 256) {
        ziadna = false;
        const dxf::entities::Entity* l = zaznam();
        if (!l) {
            k = 7;
        } else {
            const dxf::tags::Value lv = l->dxf().get("color", dxf::tags::Value(7LL));
            ziadna = dxf::tags::is_none(lv);
            k = dxf::tags::to_int(lv, 7);
        }
    }
    if (ziadna || k == 0) k = 7;
    farba_ = na_int(k < 0 ? -k : k);
    return *farba_;
}

int _farba(const dxf::entities::Entity& e) { return Citanie(e).farba(); }

// ---------------------------------------------------------------------------
// Drawings without line weights

const BezHrubok& bez_hrubok(dxf::entities::Document& doc) {
    // Works out how edges are told on a sheet where no geometry has a weight. The stored value is
    // again an optional inside an optional: an inner empty one means the sheet has no such rule,
    // and je_hrana then finds edges by weight and hidden lines only.
    Pamat& p = pamat(doc);
    if (!p.bez_hrubok) {
        // A rule set on the document beforehand is taken over in any of its three types, and the
        // sheet is not examined.
        if (const std::any* a = doc.attr(dd::VLB_BEZ_HRUBOK)) {
            if (auto* ph = std::any_cast<PravidloHran>(a)) p.bez_hrubok = BezHrubok(*ph);
            else if (auto* pk = std::any_cast<ParKot>(a)) p.bez_hrubok = BezHrubok(*pk);
            else if (auto* pb = std::any_cast<PravidloBezHrubok>(a)) p.bez_hrubok = BezHrubok(*pb);
        }
    }
    if (p.bez_hrubok) return *p.bez_hrubok;

    const std::vector<dxf::entities::Entity*> geo = doc.modelspace().query("LINE LWPOLYLINE ARC CIRCLE");
    const std::vector<dxf::entities::Entity*> dims = doc.modelspace().query("DIMENSION");
    BezHrubok out;
    bool bez_vah = !geo.empty();
    for (const dxf::entities::Entity* e : geo)
        if (_lw(*e) > 0) {
            // One line, arc or circle with a weight is enough to leave the sheet without a rule,
            // as weights then tell the edges.
            bez_vah = false;
            break;
        }
    if (bez_vah && !dims.empty()) {
        ParKot par;
        // The first dimension gives the layer and colour to compare with; either one counts only
        // when all the dimensions share it.
        const QString v0 = vrstva_entity(*dims.front());
        const int f0 = _farba(*dims.front());
        bool jedna_vrstva = true, jedna_farba = true;
        for (const dxf::entities::Entity* d : dims) {
            jedna_vrstva = jedna_vrstva && vrstva_entity(*d) == v0;
            jedna_farba = jedna_farba && _farba(*d) == f0;
        }
        // Layer "0" is not recorded: je_hrana refuses everything on the recorded layer and would
        // lose the edges drawn on "0".
        if (jedna_vrstva && v0 != QLatin1String("0")) par.vrstva = v0;
        // Their colour tells the edges apart only where lines of another
        // colour are left to be edges: a sheet whose edges and dimensions
        // share the default colour (the edges on a layer of their own, R12
        // sheets without weights) keeps its edges, told by the layer alone.
        if (jedna_farba) {
            int ciar = 0;
            for (const dxf::entities::Entity* e : geo)
                if ((e->type() == dxf::entities::TypeId::Line || e->type() == dxf::entities::TypeId::LWPolyline) &&
                    (!par.vrstva || vrstva_entity(*e) != *par.vrstva) && _farba(*e) != f0 && ++ciar >= 2)
                    break;
            if (ciar >= 2) par.farba = f0;
        }
        // Lines all of the dimensions' own layer and colour: the style tells
        // nothing, and the dimension objects hold their own lines.
        if (jedna_vrstva && jedna_farba && std::all_of(geo.begin(), geo.end(), [&](const dxf::entities::Entity* e) {
                return vrstva_entity(*e) == v0 && _farba(*e) == f0;
            }))
            par = ParKot{std::nullopt, std::nullopt, true};
        // A ParKot with neither layer nor colour is still a rule: je_hrana then takes as an edge
        // whatever has passed its earlier tests.
        out = par;
    } else if (bez_vah) {
        std::vector<QString> vrstvy;  // of geo, in order of first appearance
        std::map<QString, bool> videne;
        // Layer and kind are read once for each entity and kept at the same index as in `geo`,
        // because the loops below go over them several times.
        std::vector<QString> vrstva_e(geo.size());
        std::vector<QString> druh_e(geo.size());
        for (size_t i = 0; i < geo.size(); ++i) {
            vrstva_e[i] = vrstva_entity(*geo[i]);
            druh_e[i] = _druh_lt(*geo[i]);
            if (videne.try_emplace(vrstva_e[i], true).second) vrstvy.push_back(vrstva_e[i]);
        }
        // Layers that sound like dimensions. When there are none, neither branch below runs and
        // the sheet gets no rule.
        QStringList kot;
        for (const QString& v : vrstvy)
            if (VRSTVA_KOT_RE().hladaj(v)) kot << v;
        // Counts solid geometry on the layers that may hold edges; "0" and DEFPOINTS are left out
        // along with the dimension layers.
        Pocty<QString> plne;
        for (size_t i = 0; i < geo.size(); ++i) {
            const QString vv = velke(vrstva_e[i]);
            if (druh_e[i].isEmpty() && !kot.contains(vrstva_e[i]) && vv != QLatin1String("0") &&
                vv != QLatin1String("DEFPOINTS"))
                plne.pridaj(vrstva_e[i]);
        }
        std::optional<QString> hr;
        // The fullest layer is the edge layer only from 10 entities up. Below that the edges are
        // looked for on "0", by style.
        if (!plne.empty() && plne.najcastejsi().second >= 10) hr = plne.najcastejsi().first;
        if (!kot.isEmpty() && !hr) {
            std::optional<std::unordered_set<QString>> odkazy;
            auto leadery = [&]() -> const std::unordered_set<QString>& {
                // Collected only when a rule is really made, as it tests the whole geometry. The
                // leader test uses layer, colour and position and never asks bez_hrubok, so it can
                // run before the rule is stored.
                if (!odkazy) odkazy = _odkazy_listu(std::vector<const dxf::entities::Entity*>(geo.begin(), geo.end()));
                return *odkazy;
            };
            auto vysledok = [&](std::optional<int> farba, std::optional<QString> typ) {
                PravidloHran r{u"@hrany"_s, u"0"_s, farba, kot};
                r.typ = std::move(typ);
                r.odkazy = leadery();
                return r;
            };
            // An explicit style: own CONTINUOUS line type and own colour.
            Pocty<int> styl;
            for (size_t i = 0; i < geo.size(); ++i) {
                const dxf::entities::Entity* e = geo[i];
                if (vrstva_e[i] != QLatin1String("0") || e->type() == dxf::entities::TypeId::LWPolyline) continue;
                if (velke(dxf::tags::to_string(e->dxf().get("linetype"))) != QLatin1String("CONTINUOUS")) continue;
                const dxf::tags::Value c = e->dxf().get("color");
                if (dxf::tags::is_none(c)) continue;
                const long long k = dxf::tags::to_int(c, 256);
                // BYBLOCK and BYLAYER are no colour of the entity's own, so such a line says
                // nothing about an explicit style.
                if (k == 0 || k == 256) continue;
                styl.pridaj(_farba(*e));
            }
            if (!styl.empty()) {
                const auto& [c, n] = styl.najcastejsi();
                // At least 6 entities and nine tenths of those with an explicit style must share
                // the colour: 19 of 20 pass, 8 of 9 do not, as 8 < 8.1.
                if (n >= 6 && double(n) >= 0.9 * double(styl.spolu)) out = vysledok(c, u"CONTINUOUS"_s);
            }
            if (!out) {
                Pocty<int> farby;
                for (size_t i = 0; i < geo.size(); ++i) {
                    const dxf::entities::Entity* e = geo[i];
                    if (vrstva_e[i] != QLatin1String("0") || !druh_e[i].isEmpty() ||
                        e->type() == dxf::entities::TypeId::LWPolyline)
                        continue;
                    const int f = _farba(*e);
                    // Colour 7 is also what farba() gives when nothing is stated, so it cannot
                    // mark the edges.
                    if (f == 0 || f == 7 || f == 256) continue;
                    farby.pridaj(f);
                }
                if (!farby.empty()) {
                    const auto& [c, n] = farby.najcastejsi();
                    // A looser share than above but more entities: 15 of 20 pass, 13 of 20 do not,
                    // as 13 < 14.
                    if (n >= 10 && double(n) >= 0.7 * double(farby.spolu)) out = vysledok(c, std::nullopt);
                }
            }
            if (!out && kot.contains(u"AS_DIM_ON"_s)) {
                for (size_t i = 0; i < geo.size(); ++i)
                    if (vrstva_e[i] == QLatin1String("0") && druh_e[i].isEmpty()) {
                        // With neither colour nor type in the rule, everything on "0" that is not
                        // a leader passes as an edge; one solid entity there is enough to set it.
                        out = vysledok(std::nullopt, std::nullopt);
                        break;
                    }
            }
        } else if (!kot.isEmpty() && hr) {
            Pocty<int> farby;
            for (size_t i = 0; i < geo.size(); ++i)
                if (vrstva_e[i] == *hr && druh_e[i].isEmpty()) farby.pridaj(_farba(*geo[i]));
            std::optional<int> farba;
            if (!farby.empty()) {
                const auto& [c, n] = farby.najcastejsi();
                // The colour is kept only when it is nearly uniform and not 7, because je_hrana
                // uses it to find edges on further layers, and a default colour would draw in
                // unrelated lines.
                if (double(n) >= 0.9 * double(farby.spolu) && c != 0 && c != 7 && c != 256) farba = c;
            }
            out = PravidloHran{u"@hrany"_s, *hr, farba, kot};
        }
    }
    p.bez_hrubok = std::move(out);
    return *p.bez_hrubok;
}

// ---------------------------------------------------------------------------
// Part edges

namespace {
bool je_odkaz(Citanie& c);
}  // namespace

// The order decides: axes, break lines and leaders are refused first, however thick they are; then
// a thick or hidden line is an edge at once, and only a thin solid one goes on to the sheet's rule
// for missing weights.
bool je_hrana(const dxf::entities::Entity& e) {
    Citanie c(e);
    const QString& druh = c.druh();
    if (druh == QLatin1String("os") || druh == QLatin1String("zlom") || je_odkaz(c)) return false;
    if (lw(c) >= HRUBA || druh == QLatin1String("skryta")) return true;
    dxf::entities::Document* doc = e.doc();
    if (!doc) return false;
    const BezHrubok& r = bez_hrubok(*doc);
    if (!r) return false;
    const QString& vrstva = c.vrstva();
    if (const auto* ph = std::get_if<PravidloHran>(&*r)) {
        if (ph->vrstva == QLatin1String("0")) {
            if (ph->odkazy && ph->odkazy->count(e.handle())) return false;
            // For edges on "0" all the stated marks must agree. The type is compared with the
            // entity's own value, not the layer's, as the rule was made from own values.
            return vrstva == QLatin1String("0") && (!ph->farba || c.farba() == *ph->farba) &&
                   (!ph->typ || velke(dxf::tags::to_string(e.dxf().get("linetype"))) == *ph->typ);
        }
        // On the edge layer any colour will do; elsewhere the edge colour makes an edge, except on
        // a dimension layer.
        return vrstva == ph->vrstva || (ph->farba && c.farba() == *ph->farba && !ph->koty.contains(vrstva));
    }
    const ParKot& pk = std::get<ParKot>(*r);
    // This rule works by exclusion: what shares the dimensions' layer or colour is refused, and
    // the rest are edges.
    if (pk.vrstva && !pk.vrstva->isEmpty() && vrstva == *pk.vrstva) return false;
    if (pk.farba && c.farba() == *pk.farba) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Hole-callout leaders

namespace {

// Rounding to a tenth makes a point usable as a key, so ends that miss each other slightly still
// meet: 9.96 and 10.04 both give 10.0.
BodDesatina bod(double x, double y) { return {py::round(x, 1), py::round(y, 1)}; }

const std::vector<OdkazText>& texty_odkazov(dxf::entities::Document& doc, Pamat& p) {
    if (!p.texty_odkazov) {
        std::vector<OdkazText> t;
        for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT")) {
            if (!_POPIS_DIERY_RE().hladaj(dxf::entities::shown_text(*e))) continue;
            const dxf::tags::Vec3 ins = dxf::tools::text_point(*e);
            double h = e->dxf().get_double("height", 2.5);
            // The reach of a callout is measured in its text heights, so a zero or non-finite
            // height is replaced by 2.5.
            if (h == 0.0 || !std::isfinite(h)) h = 2.5;
            t.push_back(OdkazText{ins.x, ins.y, h, vrstva_entity(*e), _farba(*e)});
        }
        p.texty_odkazov = std::move(t);
    }
    return *p.texty_odkazov;
}

// The height of the first callout of the layer and colour that stands on
// the segment (xa..xb at y); none when no callout stands there.
std::optional<double> podciarknutie(const std::vector<OdkazText>& texty, const QString& vrstva, int farba, double xa,
                                    double xb, double y) {
    // The segment may be drawn from right to left; the tests below need xa as the left end.
    if (xa > xb) std::swap(xa, xb);
    for (const OdkazText& t : texty) {
        if (t.vrstva != vrstva || t.farba != farba) continue;
        if (!(xa - 1.0 <= t.x && t.x <= xb + 1.0)) continue;
        // The text may start 1 outside either end, and from 0.5 below the line to three heights
        // and 1 above it, and the line may not be much longer than a callout. For h = 2.5 that is
        // y - 0.5 to y + 8.5 and a length of at most 32.
        if (!(y - 0.5 <= t.y && t.y <= y + 3.0 * t.h + 1.0)) continue;
        if (!(xb - xa <= 12.0 * t.h + 2.0)) continue;
        return t.h;
    }
    return std::nullopt;
}

// Finds the two-line leaders of one layer and colour: a horizontal line under a callout and a
// slanted line meeting one of its ends. The result is kept per layer and colour, so testing many
// lines costs one pass over the sheet for each pair.
const IndexOdkazov& index_odkazov(dxf::entities::Document& doc, Pamat& p, const QString& vrstva, int farba) {
    const auto kluc = std::make_pair(vrstva, farba);
    auto it = p.konce_odkazov.find(kluc);
    if (it != p.konce_odkazov.end()) return it->second;
    // Only the callouts of this layer and colour can stand on its lines.
    std::vector<OdkazText> svoje;
    for (const OdkazText& t : texty_odkazov(doc, p))
        if (t.vrstva == vrstva && t.farba == farba) svoje.push_back(t);
    struct Vodorovna {
        BodDesatina a, b;
        double h;
    };
    // The underlines first (horizontal LINEs with a callout on them); the
    // lengths of slanted LINEs are kept only at their ends, later LINEs
    // replacing earlier ones there, as one pass over the LINEs would.
    std::vector<Vodorovna> vodorovne;
    std::vector<const dxf::entities::Line*> sikme_ciary;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (vrstva_entity(*e) != vrstva || _farba(*e) != farba) continue;
        const dxf::entities::Line* l = e->as<dxf::entities::Line>();
        const dxf::tags::Vec3 a = l->start(), b = l->end();
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Vertical lines and lines without length fall through both branches and take no part.
        if (std::fabs(dy) < 1e-6) {
            if (std::fabs(dx) > 1e-6)
                if (const std::optional<double> h = podciarknutie(svoje, vrstva, farba, a.x, b.x, a.y))
                    vodorovne.push_back({bod(a.x, a.y), bod(b.x, b.y), *h});
        } else if (std::fabs(dx) > 1e-6) {
            sikme_ciary.push_back(l);
        }
    }
    std::unordered_map<BodDesatina, double, HashBodu> sikme;
    for (const Vodorovna& v : vodorovne) {
        // -1 marks an underline's end that no slanted line has reached.
        sikme.emplace(v.a, -1.0);
        sikme.emplace(v.b, -1.0);
    }
    if (!sikme.empty())
        for (const dxf::entities::Line* l : sikme_ciary) {
            const dxf::tags::Vec3 a = l->start(), b = l->end();
            const double d = std::hypot(b.x - a.x, b.y - a.y);
            for (const BodDesatina& q : {bod(a.x, a.y), bod(b.x, b.y)}) {
                auto it = sikme.find(q);
                // The last slanted line at a point decides: lengths of 20 and then 8 leave 8.
                if (it != sikme.end()) it->second = d;
            }
        }
    IndexOdkazov idx;
    for (const Vodorovna& v : vodorovne)
        for (const BodDesatina& q : {v.a, v.b}) {
            auto s = sikme.find(q);
            // The slanted line may be at most 15 text heights long, 37.5 for h = 2.5. One good end
            // makes the whole underline part of a leader, but only that end goes into `konce`.
            if (s != sikme.end() && s->second >= 0.0 && s->second <= 15.0 * v.h) {
                idx.konce.insert(q);
                idx.podciarknutia.insert({v.a, v.b});
            }
        }
    return p.konce_odkazov.emplace(kluc, std::move(idx)).first->second;
}

}  // namespace

namespace {

// A leader is either one open polyline of three points, judged by itself, or a pair of separate
// lines, found through index_odkazov. Without a callout text on the sheet nothing is a leader,
// which ends the test early.
bool je_odkaz(Citanie& c) {
    const dxf::entities::Entity& e = c.e;
    const bool poly = e.type() == dxf::entities::TypeId::LWPolyline;
    if (!poly && e.type() != dxf::entities::TypeId::Line) return false;
    if (poly && e.as<dxf::entities::LWPolyline>()->closed()) return false;
    dxf::entities::Document* doc = e.doc();
    if (!doc) return false;
    Pamat& p = pamat(*doc);
    const std::vector<OdkazText>& texty = texty_odkazov(*doc, p);
    if (texty.empty()) return false;
    const QString& vrstva = c.vrstva();
    const int farba = c.farba();
    if (poly) {
        // The vertices where the polyline is drawn: a leader mirrored in the
        // CAD program (extrusion 0, 0, -1) stores its x negated.
        std::vector<dxf::tags::Vec3> body;
        try {
            body = e.as<dxf::entities::LWPolyline>()->vertices_in_wcs();
        } catch (const std::exception&) {
            return false;
        }
        if (body.size() != 3) return false;
        const double x0 = body[0].x, y0 = body[0].y, x1 = body[1].x, y1 = body[1].y, x2 = body[2].x, y2 = body[2].y;
        // The slanted piece must come first and the horizontal one under the text second; a
        // vertical or horizontal first piece is refused, so an L-shaped polyline is not taken for
        // a leader.
        if (std::fabs(y2 - y1) > 1e-6 || std::fabs(x2 - x1) < 1e-6 || std::fabs(x1 - x0) < 1e-6 ||
            std::fabs(y1 - y0) < 1e-6)
            return false;
        const std::optional<double> h = podciarknutie(texty, vrstva, farba, x1, x2, y1);
        return h && std::hypot(x1 - x0, y1 - y0) <= 15.0 * *h;
    }
    const dxf::entities::Line* l = e.as<dxf::entities::Line>();
    const dxf::tags::Vec3 a = l->start(), b = l->end();
    const BodDesatina pa = bod(a.x, a.y), pb = bod(b.x, b.y);
    const bool vodorovna = std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.x - b.x) > 1e-6;
    const IndexOdkazov& idx = index_odkazov(*doc, p, vrstva, farba);
    // The pair is looked up in the line's own direction, as the index stored it from start to end.
    if (vodorovna) return idx.podciarknutia.count({pa, pb}) != 0;
    if (std::fabs(a.x - b.x) < 1e-6 || std::fabs(a.y - b.y) < 1e-6) return false;
    // A slanted line belongs to a leader when either of its rounded ends is a recorded underline
    // end.
    return idx.konce.count(pa) != 0 || idx.konce.count(pb) != 0;
}

}  // namespace

bool _je_odkaz(const dxf::entities::Entity& e) {
    Citanie c(e);
    return je_odkaz(c);
}

// Returns the handles of the leaders, which bez_hrubok puts into its rule for edges on "0".
std::unordered_set<QString> _odkazy_listu(const std::vector<const dxf::entities::Entity*>& geo) {
    std::unordered_set<QString> out;
    for (const dxf::entities::Entity* e : geo) {
        if (e->type() != dxf::entities::TypeId::Line && e->type() != dxf::entities::TypeId::LWPolyline) continue;
        try {
            if (_je_odkaz(*e)) out.insert(e->handle());
        } catch (const std::exception&) {
            // this entity is left out; the scan goes on
        }
    }
    return out;
}

// Tells whether arcs, given as start angle and span in degrees, cover a full circle together.
// Starts are expected within 0 to 360 and spans not negative; overlapping arcs count once, and an
// empty list gives false.
bool obluky_dookola(const std::vector<std::pair<double, double>>& od_rozpatie) {
    std::vector<std::pair<double, double>> u;
    for (const auto& [od, rozpatie] : od_rozpatie) {
        // An arc running past 360 is cut in two: start 300 with span 90 becomes 300 to 360 and 0
        // to 30.
        const double k = od + rozpatie;
        if (k <= 360.0) u.emplace_back(od, k);
        else
            u.emplace_back(od, 360.0), u.emplace_back(0.0, k - 360.0);
    }
    // The merging below compares a piece only with the current run, so the pieces must come in
    // order of their start.
    std::sort(u.begin(), u.end());
    double pokryte = 0.0, a = -1.0, b = -1.0;
    for (const auto& [x, y] : u) {
        // A gap of more than 0.01 degrees closes the run and adds its length. The starting values
        // of -1 make the first piece open a run while adding nothing.
        if (x > b + 0.01) {
            if (b > a) pokryte += b - a;
            a = x, b = y;
        } else {
            b = std::max(b, y);
        }
    }
    // The last run is still open after the loop and has to be added here.
    if (b > a) pokryte += b - a;
    // Allows 0.1 degrees of missing cover in all: 0 to 180 with 180 to 360 passes, 0 to 180 with
    // 181 to 360 covers 359 and fails.
    return pokryte >= 359.9;
}

}  // namespace flat::plochy
