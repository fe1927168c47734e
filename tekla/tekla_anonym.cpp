#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_anonym_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <numbers>
#include <set>
#include <unordered_map>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "drawing/diely/bloky_na_miesto.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::tekla_anonym {

namespace {

using namespace Qt::StringLiterals;

constexpr auto UNI = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression tekla_anonym_re(const char* vzor, QRegularExpression::PatternOptions o = {}) {
    QRegularExpression r(QString::fromUtf8(vzor), o | UNI);
    r.optimize();
    return r;
}

bool konecny(const Bod& b) { return std::isfinite(b.x) && std::isfinite(b.y); }
Bod tekla_anonym_bod(const dxf::tags::Vec3& v) { return {v.x, v.y}; }

QString vrstva(const dxf::entities::Entity& e) { return dxf::tags::to_string(e.dxf().value("layer"), u"0"_s); }

// A block the document lacks is an empty block.
const dxf::entities::BlockLayout* blok(const dxf::entities::Document& doc, const QString& meno) {
    return doc.blocks().get(meno);
}

using harky_suboru::Mriezka;

}  // namespace

// ---------------------------------------------------------------------------
// Layer vocabulary and patterns

const QHash<QString, QString>& VRSTVY() {
    static const QHash<QString, QString> m = [] {
        const std::vector<std::pair<const char*, std::vector<const char*>>> tab = {
            {"Part", {"Položka", "Part", "Teil", "Diel", "Część", "Pièce"}},
            {"Bolt", {"Šroub", "Bolt", "Schraube", "Skrutka", "Śruba", "Boulon"}},
            {"StraightDimension", {"Kóta", "Dimension", "Bemaßung", "Wymiar", "Cote"}},
            {"Mark",
             {"Značka prvku", "Part mark", "Teilmarke", "Značka dielu", "Znacznik części", "Repère pièce",
              "Značka šroubu", "Bolt mark", "Schraubenmarke", "Značka skrutky", "Znacznik śruby", "Repère boulon"}},
            {"Text", {"Text", "Texte", "Tekst"}},
            {"Unknown",
             {"Jiný typ objektu", "Other object type", "Anderer Objekttyp", "Iný typ objektu", "Inny typ obiektu"}},
        };
        QHash<QString, QString> out;
        for (const auto& [typ, mena] : tab)
            for (const char* m : mena) out.insert(base::py::lower(base::to_q(m)), base::to_q(typ));
        return out;
    }();
    return m;
}

namespace {
QSet<QString> typu(const char* typ) {
    QSet<QString> out;
    for (auto it = VRSTVY().cbegin(); it != VRSTVY().cend(); ++it)
        if (it.value() == QLatin1String(typ)) out.insert(it.key());
    return out;
}
}  // namespace

const QSet<QString>& _DIEL() {
    static const QSet<QString> s = typu("Part");
    return s;
}
const QSet<QString>& _KOTA() {
    static const QSet<QString> s = typu("StraightDimension");
    return s;
}

const QRegularExpression& _TITULOK() {
    static const QRegularExpression r =
        tekla_anonym_re("^(?:[A-Z][A-Z ]*VIEW|POHLED\\w*|POHĽAD\\w*|ANSICHT\\w*|SCHNITT|ŘEZ|REZ|VUE\\s+\\w+|WIDOK\\s+\\w+|"
           "[A-Z0-9]{1,2}\\s*-\\s*[A-Z0-9]{1,2})$",
           QRegularExpression::CaseInsensitiveOption);
    return r;
}
bool _je_mierka(const QString& text) {
    const base::figury::BezZapisu skusa;  // a text tried, not taken
    return base::figury::mierka(text).ok();
}

// ---------------------------------------------------------------------------
// Block geometry and texts

std::optional<QString> _vrstva_bloku(const dxf::entities::Document& doc, const QString& meno) {
    const dxf::entities::BlockLayout* b = blok(doc, meno);
    if (!b) return std::nullopt;
    QHash<QString, int> pocet;
    QStringList poradie;  // layers in the order of their first entity
    for (const dxf::entities::Entity* e : *b) {
        if (e->dxftype() == "INSERT") continue;
        const QString v = base::py::lower(vrstva(*e));
        auto it = pocet.find(v);
        if (it == pocet.end()) {
            pocet.insert(v, 1);
            poradie << v;
        } else {
            ++*it;
        }
    }
    if (poradie.isEmpty()) return std::nullopt;
    QString naj = poradie.front();
    for (const QString& v : poradie)
        if (pocet.value(v) > pocet.value(naj)) naj = v;
    return naj;
}

namespace {

// An ARC or CIRCLE drawn with its normal along -z: the same curve with the
// normal along +z (centre x mirrored, an arc's angles turned to 180° less
// its other end, so that it still runs counter-clockwise); none for another
// entity or a normal along +z or off the sheet's axis.
std::unique_ptr<dxf::entities::Entity> v_rovine_harku(const dxf::entities::Entity& e) {
    const bool obluk = e.type() == dxf::entities::TypeId::Arc;
    if (!obluk && e.type() != dxf::entities::TypeId::Circle) return nullptr;
    const dxf::tags::Vec3 n = e.dxf().get_vec3("extrusion", {0.0, 0.0, 1.0});
    if (!(n.z < 0.0) || !(std::fabs(n.x) <= 1e-9 * std::fabs(n.z)) || !(std::fabs(n.y) <= 1e-9 * std::fabs(n.z)))
        return nullptr;
    std::unique_ptr<dxf::entities::Entity> k = e.copy();
    const dxf::tags::Vec3 c = e.dxf().get_vec3("center");
    k->dxf().set("center", dxf::tags::Value(dxf::tags::Vec3{-c.x, c.y, -c.z}));
    k->dxf().set("extrusion", dxf::tags::Value(dxf::tags::Vec3{0.0, 0.0, 1.0}));
    if (obluk) {
        const double a0 = e.dxf().get_double("start_angle", 0.0), a1 = e.dxf().get_double("end_angle", 360.0);
        k->dxf().set("start_angle", dxf::tags::Value(180.0 - a1));
        k->dxf().set("end_angle", dxf::tags::Value(180.0 - a0));
    }
    return k;
}

}  // namespace

bool hrany_entity(const dxf::entities::Entity& e, const std::function<bool(const dxf::entities::Entity&)>& visit) {
    const auto jedna = [&](const dxf::entities::Entity& x) {
        if (const std::unique_ptr<dxf::entities::Entity> k = v_rovine_harku(x)) return visit(*k);
        return visit(x);
    };
    if (e.type() != dxf::entities::TypeId::LWPolyline && e.type() != dxf::entities::TypeId::Polyline) return jedna(e);
    bool dalej = true;
    try {
        dxf::tools::virtual_entities(e, [&](std::unique_ptr<dxf::entities::Entity> s) {
            const auto t = s->type();
            if (t == dxf::entities::TypeId::Line || t == dxf::entities::TypeId::Arc) dalej = jedna(*s);
            return dalej;
        });
    } catch (const std::exception&) {
        // a polyline whose segments cannot be formed draws no line of the part
    }
    return dalej;
}

std::vector<Bod> _body(const dxf::entities::Document& doc, const QString& meno) {
    std::vector<Bod> out;
    const dxf::entities::BlockLayout* b = blok(doc, meno);
    if (!b) return out;
    for (const dxf::entities::Entity* e : *b) {
        const auto t = e->dxftype();
        if (t == "LINE") {
            out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("start"))));
            out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("end"))));
        } else if (t == "CIRCLE" || t == "ARC") {
            const dxf::tags::Vec3 c = dxf::tags::to_vec3(e->dxf().value("center"));
            const double r = dxf::tags::to_double(e->dxf().value("radius"));
            out.push_back({c.x - r, c.y - r});
            out.push_back({c.x + r, c.y + r});
        } else if (t == "LWPOLYLINE" || t == "POLYLINE") {
            // A polyline's extent is its segments'.
            hrany_entity(*e, [&](const dxf::entities::Entity& s) {
                if (s.dxftype() == "LINE") {
                    out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(s.dxf().value("start"))));
                    out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(s.dxf().value("end"))));
                } else {
                    const dxf::tags::Vec3 c = dxf::tags::to_vec3(s.dxf().value("center"));
                    const double r = dxf::tags::to_double(s.dxf().value("radius"));
                    out.push_back({c.x - r, c.y - r});
                    out.push_back({c.x + r, c.y + r});
                }
                return true;
            });
        } else if (t == "TEXT" || t == "MTEXT" || t == "ATTDEF") {
            // An attribute definition stands where its references show
            // their value (a heading's mark and count held as attributes).
            out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("insert"))));
        } else if (t == "SOLID") {
            for (const char* v : {"vtx0", "vtx1", "vtx2"})
                out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value(v))));
        } else if (t == "DIMENSION") {
            // A dimension object stands where the places it measures and
            // its line do.
            for (const char* v : {"defpoint", "defpoint2", "defpoint3"})
                if (e->dxf().has(v)) out.push_back(tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value(v))));
        }
    }
    return out;
}

std::optional<Obdlznik> _bbox(const std::vector<Bod>& body) {
    if (body.empty()) return std::nullopt;
    Obdlznik o{body[0].x, body[0].y, body[0].x, body[0].y};
    for (const Bod& p : body) {
        o.x0 = std::min(o.x0, p.x), o.y0 = std::min(o.y0, p.y);
        o.x1 = std::max(o.x1, p.x), o.y1 = std::max(o.y1, p.y);
    }
    return o;
}

double _vzd(const Obdlznik& a, const Obdlznik& b) { return harky_suboru::medzera(a, b); }

QStringList _texty(const dxf::entities::Document& doc, const QString& meno) {
    QStringList out;
    const dxf::entities::BlockLayout* b = blok(doc, meno);
    if (!b) return out;
    bool atributy = false;
    for (const dxf::entities::Entity* e : *b) {
        QString t;
        atributy = atributy || e->type() == dxf::entities::TypeId::AttDef;
        if (const auto* tx = e->as<dxf::entities::Text>(); tx && e->dxftype() == "TEXT") t = tx->text();
        else if (const auto* mt = e->as<dxf::entities::MText>())
            t = mt->plain_text();
        else
            continue;
        t = base::py::strip(t);
        if (!t.isEmpty()) out << t;
    }
    // The visible attributes of its references in the model space (a
    // heading's or a list's texts held so), where it defines any.
    if (atributy)
        for (const dxf::entities::Entity* e : doc.modelspace()) {
            const auto* i = e ? e->as<dxf::entities::Insert>() : nullptr;
            if (!i || e->type() != dxf::entities::TypeId::Insert || i->name() != meno) continue;
            for (const dxf::entities::Entity* a : i->attribs()) {
                if (!a || !a->is_alive() || (a->dxf().get_int("flags", 0) & 1)) continue;
                const QString t = base::py::strip(a->dxf().get_str("text"));
                if (!t.isEmpty()) out << t;
            }
        }
    return out;
}

bool _je_kusovnik(const QStringList& texty) {
    // A parts list heads the part's mark and its section, in any of the
    // captions the list's reading takes.
    bool znacka = false, profil = false;
    for (const QString& t : texty) {
        const QString r = harky_suboru::rola_stlpca(t);
        znacka = znacka || r == QLatin1String("MARK");
        profil = profil || r == QLatin1String("PROFILE");
        if (znacka && profil) return true;
    }
    return false;
}

bool je_anonym(const dxf::entities::Document& doc) {
    size_t vlozene = 0;
    std::vector<QString> anon;
    // The sheet's objects grouped into blocks are its objects still.
    for (const dxf::entities::Entity* e : drawing::diely::odkazy_modelu(doc, objekt_harku)) {
        ++vlozene;
        const QString meno = e->dxf().get_str("name");
        if (meno.startsWith(QLatin1Char('*'))) anon.push_back(meno);
    }
    if (vlozene < 5) return false;
    if (double(vlozene) * 0.8 > double(anon.size())) return false;
    QSet<QString> videne;
    bool diel = false, kota = false;
    for (const QString& meno : anon) {
        if (videne.contains(meno)) continue;
        videne.insert(meno);
        const std::optional<QString> v = _vrstva_bloku(doc, meno);
        if (!v) continue;
        diel = diel || _DIEL().contains(*v);
        kota = kota || _KOTA().contains(*v);
        if (diel && kota) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Renaming

void Premeny::nastav(const QString& stare, const QString& nove) {
    auto it = index_.constFind(stare);
    if (it != index_.constEnd()) {
        poradie_[*it].second = nove;
        return;
    }
    index_.insert(stare, poradie_.size());
    poradie_.emplace_back(stare, nove);
}

const QString* Premeny::get(const QString& stare) const {
    auto it = index_.constFind(stare);
    return it == index_.constEnd() ? nullptr : &poradie_[*it].second;
}

void Premeny::odober(const QSet<QString>& stare) {
    if (stare.isEmpty()) return;
    std::erase_if(poradie_, [&](const auto& p) { return stare.contains(p.first); });
    index_.clear();
    for (size_t i = 0; i < poradie_.size(); ++i) index_.insert(poradie_[i].first, i);
}

namespace {

struct Polozka {
    QString meno;
    QString typ;
    Obdlznik bb;
    const dxf::entities::BlockLayout* blok = nullptr;
};

bool je_titulok(const QStringList& texty) {
    if (texty.isEmpty()) return false;
    for (const QString& t : texty)
        if (!_TITULOK().match(t).hasMatch() && !_je_mierka(t) && t != QLatin1String("-")) return false;
    return true;
}

// The point the leader of a mark's block points at (hrot_odkazu).
std::optional<Bod> zaciatok_odkazu(const dxf::entities::BlockLayout* b) {
    if (!b) return std::nullopt;
    std::vector<Usek> ciary;
    std::optional<Bod> text;
    for (const dxf::entities::Entity* e : *b) {
        if (e->dxftype() == "LINE") {
            const Bod p = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("start"))),
                      q = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("end")));
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y))
                ciary.push_back({p, q});
        } else if (!text && (e->dxftype() == "TEXT" || e->dxftype() == "MTEXT")) {
            const Bod t = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("insert")));
            if (std::isfinite(t.x) && std::isfinite(t.y)) text = t;
        }
    }
    return hrot_odkazu(ciary, text);
}

}  // namespace

bool objekt_harku(const dxf::entities::BlockLayout& b) {
    const QString meno = b.name();
    if (const QRegularExpressionMatch m = NAZOV().match(meno); m.hasMatch() && m.capturedLength(0) == meno.size())
        return true;
    if (!meno.startsWith(QLatin1Char('*'))) return false;
    for (const dxf::entities::Entity* e : b)
        if (VRSTVY().contains(base::py::lower(vrstva(*e)))) return true;
    return false;
}

namespace {

// The sheets of a file of several drawings, before any name is given: the
// parts by the layers of their blocks, the title blocks by the scale their
// texts state, the parts lists by their captions, the frames loose in the model space or in a block of no
// Tekla object (harky_suboru::rozdel). None where the file is one sheet or
// its split is not decided (the reader then says why).
// A heading over a part's views: its first text that holds any opens one.
bool je_nadpis(const QStringList& texty) {
    for (const QString& t : texty)
        if (!base::py::strip(t).isEmpty()) return harky_suboru::nadpis_textu(t).has_value();
    return false;
}

std::vector<std::vector<dxf::entities::Entity*>> harky(const dxf::entities::Document& doc) {
    namespace hs = harky_suboru;
    std::vector<dxf::entities::Entity*> vsetky;
    for (dxf::entities::Entity* e : doc.modelspace())
        if (e) vsetky.push_back(e);
    std::vector<hs::Polozka> polozky(vsetky.size());
    std::vector<const dxf::entities::Entity*> mimo_objektov;
    // A block's role, whether it is a Tekla object, and the scales it states.
    struct Blok {
        hs::Rola rola;
        bool objekt;
        hs::Polozka popis;  // a title block's texts and scales
    };
    QHash<QString, Blok> podla_mena;
    for (std::size_t i = 0; i < vsetky.size(); ++i) {
        polozky[i].rozsah = hs::rozsah_entity(vsetky[i]);
        if (vsetky[i]->dxftype() != "INSERT") {
            mimo_objektov.push_back(vsetky[i]);
            continue;
        }
        const QString meno = vsetky[i]->dxf().get_str("name");
        auto it = podla_mena.constFind(meno);
        if (it == podla_mena.constEnd()) {
            const QString typ = VRSTVY().value(_vrstva_bloku(doc, meno).value_or(QString()));
            hs::Rola rola = typ == QLatin1String("Part") ? hs::Rola::diel : hs::Rola::ine;
            hs::Polozka popis;
            if (typ.isEmpty() || typ == QLatin1String("Unknown")) {
                // A view's title is an object of its view; a list, a
                // heading or a title block is the sheet's.
                const QStringList texty = _texty(doc, meno);
                if (_je_kusovnik(texty)) rola = hs::Rola::zoznam;
                else if (!je_titulok(texty)) {
                    hs::popis_peciatky(popis, texty);
                    rola = !popis.mierky.empty() ? hs::Rola::peciatka
                           : je_nadpis(texty)    ? hs::Rola::nadpis
                                                 : hs::Rola::tabulka;
                }
            }
            it = podla_mena.insert(meno, {rola, !typ.isEmpty() && typ != QLatin1String("Unknown"), std::move(popis)});
        }
        polozky[i].rola = it->rola;
        if (it->rola == hs::Rola::peciatka) polozky[i].texty = it->popis.texty, polozky[i].mierky = it->popis.mierky;
        if (!it->objekt) mimo_objektov.push_back(vsetky[i]);
    }
    const hs::Rozdelenie r = hs::rozdel(polozky, {}, hs::ramy(doc, mimo_objektov, true));
    if (!r.nerozhodnute.isEmpty() || r.pocet() < 2) return {};
    std::vector<std::vector<dxf::entities::Entity*>> out(r.pocet());
    for (std::size_t i = 0; i < vsetky.size(); ++i) out[std::size_t(std::max(r.harok[i], 0))].push_back(vsetky[i]);
    return out;
}

// The names of the objects of the sheet the model space shows, under
// drawing number `vykres`, the ids counted on from `pocitadlo`.
void pomenuj_harok(dxf::entities::Document& doc, double medzera, const CitajKotu& citaj_kotu, int vykres,
                   int& pocitadlo, Premeny& premeny) {
    // 1. Candidates: anonymous blocks inserted at the origin, unscaled and
    // unturned, of a known object type and with points.
    std::vector<Polozka> bloky;
    QHash<QString, std::optional<Polozka>> podla_mena;
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const QString meno = e->dxf().get_str("name");
        if (!meno.startsWith(QLatin1Char('*'))) continue;
        const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
        const double sx = e->dxf().get_double("xscale", 1.0), sy = e->dxf().get_double("yscale", 1.0);
        const double rot = e->dxf().get_double("rotation", 0.0);
        // A value that is no number never counts as placed at the origin.
        if (!(std::fabs(p.x) <= 1e-6 && std::fabs(p.y) <= 1e-6 && std::fabs(sx - 1.0) <= 1e-9 &&
              std::fabs(sy - 1.0) <= 1e-9 && std::fabs(rot) <= 1e-9))
            continue;
        auto it = podla_mena.constFind(meno);
        if (it == podla_mena.constEnd()) {
            std::optional<Polozka> pol;
            const QString typ = VRSTVY().value(_vrstva_bloku(doc, meno).value_or(QString()));
            if (!typ.isEmpty()) {
                const std::vector<Bod> body = _body(doc, meno);
                const std::optional<Obdlznik> bb = _bbox(body);
                if (bb && konecny({bb->x0, bb->y0}) && konecny({bb->x1, bb->y1}))
                    pol = Polozka{meno, typ, *bb, blok(doc, meno)};
            }
            it = podla_mena.insert(meno, pol);
        }
        if (*it) bloky.push_back(**it);
    }
    std::vector<int> diely;
    for (int i = 0; i < int(bloky.size()); ++i)
        if (bloky[i].typ == QLatin1String("Part")) diely.push_back(i);
    // Without a part there is no view to give names in: nothing changes.
    if (diely.empty()) return;

    // 2. Views: parts whose rectangles lie at most `medzera` apart, joined
    // by a sweep in x (a pair further apart in x than that is never tested).
    const int n = int(diely.size());
    std::vector<int> rod(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rod[size_t(i)] = i;
    auto koren = [&](int i) {
        while (rod[size_t(i)] != i) {
            rod[size_t(i)] = rod[size_t(rod[size_t(i)])];
            i = rod[size_t(i)];
        }
        return i;
    };
    auto bb = [&](int i) -> const Obdlznik& { return bloky[size_t(diely[size_t(i)])].bb; };
    std::vector<int> podla_x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) podla_x[size_t(i)] = i;
    std::stable_sort(podla_x.begin(), podla_x.end(), [&](int a, int b) { return bb(a).x0 < bb(b).x0; });
    for (int a = 0; a < n; ++a) {
        const int i = podla_x[size_t(a)];
        for (int b = a + 1; b < n && bb(podla_x[size_t(b)]).x0 <= bb(i).x1 + medzera; ++b) {
            const int j = podla_x[size_t(b)];
            const int ri = koren(std::min(i, j)), rj = koren(std::max(i, j));
            if (ri != rj && _vzd(bb(i), bb(j)) <= medzera) rod[size_t(ri)] = rj;
        }
    }
    std::vector<std::vector<int>> skupiny;
    QHash<int, int> skupina_korena;
    for (int i = 0; i < n; ++i) {
        const int k = koren(i);
        auto it = skupina_korena.constFind(k);
        if (it == skupina_korena.constEnd()) {
            it = skupina_korena.insert(k, int(skupiny.size()));
            skupiny.emplace_back();
        }
        skupiny[size_t(*it)].push_back(i);
    }

    // 3. View rectangles, the highest top edge first, then the leftmost.
    struct Pohlad {
        Obdlznik bb;
        std::vector<int> diely;
    };
    std::vector<Pohlad> pohlady;
    for (const std::vector<int>& s : skupiny) {
        Obdlznik o = bb(s.front());
        for (int i : s) {
            o.x0 = std::min(o.x0, bb(i).x0), o.y0 = std::min(o.y0, bb(i).y0);
            o.x1 = std::max(o.x1, bb(i).x1), o.y1 = std::max(o.y1, bb(i).y1);
        }
        pohlady.push_back({o, s});
    }
    std::stable_sort(pohlady.begin(), pohlady.end(), [](const Pohlad& a, const Pohlad& b) {
        if (-a.bb.y1 != -b.bb.y1) return -a.bb.y1 < -b.bb.y1;
        return a.bb.x0 < b.bb.x0;
    });

    // 4. Part names, view by view.
    std::vector<int> poradie_dielu(static_cast<size_t>(n));  // a part's place in the view order
    for (size_t v = 0; v < pohlady.size(); ++v)
        for (int i : pohlady[v].diely) {
            poradie_dielu[size_t(i)] = ++pocitadlo;
            premeny.nastav(bloky[size_t(diely[size_t(i)])].meno,
                           BLOK_DIELU + QStringLiteral("%1-%2 - %3").arg(vykres).arg(pocitadlo).arg(v + 1));
        }

    // Indexes for the view questions of the other objects.
    std::vector<Obdlznik> siroke(static_cast<size_t>(n));  // part rectangles widened by 0.5
    for (int i = 0; i < n; ++i) siroke[size_t(i)] = {bb(i).x0 - 0.5, bb(i).y0 - 0.5, bb(i).x1 + 0.5, bb(i).y1 + 0.5};
    std::vector<Obdlznik> rect_pohladov;
    for (const Pohlad& p : pohlady) rect_pohladov.push_back(p.bb);
    std::vector<int> pohlad_dielu(static_cast<size_t>(n));
    for (size_t v = 0; v < pohlady.size(); ++v)
        for (int i : pohlady[v].diely) pohlad_dielu[size_t(i)] = int(v);
    const Mriezka mr_dielov(siroke), mr_pohladov(rect_pohladov);

    // 6. The view of an object: the view of the first part (in view order)
    // whose widened rectangle holds its point, else the nearest view.
    auto najblizsi = [&](const Obdlznik& q, const std::optional<Bod>& p) {
        if (p && konecny(*p)) {
            int naj = -1;
            mr_dielov.v_okoli({p->x, p->y, p->x, p->y}, [&](int i) {
                const Obdlznik& s = siroke[size_t(i)];
                if (s.x0 <= p->x && p->x <= s.x1 && s.y0 <= p->y && p->y <= s.y1 &&
                    (naj < 0 || poradie_dielu[size_t(i)] < poradie_dielu[size_t(naj)]))
                    naj = i;
            });
            if (naj >= 0) return pohlad_dielu[size_t(naj)];
        }
        return mr_pohladov.najblizsi(q);
    };
    // 7. The view of a title: the nearest view above it and over it.
    auto pohlad_titulku = [&](const Obdlznik& t) {
        const double cx = (t.x0 + t.x1) / 2.0;
        int naj = -1;
        double naj_d = 0.0;
        mr_pohladov.v_okoli({cx - 5.0, t.y1 - 0.5, cx + 5.0, std::numeric_limits<double>::max()}, [&](int v) {
            const Obdlznik& o = rect_pohladov[size_t(v)];
            if (!(o.y0 >= t.y1 - 0.5 && o.x0 - 5.0 <= cx && cx <= o.x1 + 5.0)) return;
            const double d = o.y0 - t.y1;
            if (naj < 0 || d < naj_d || (d == naj_d && v < naj)) naj = v, naj_d = d;
        });
        return naj >= 0 ? naj : najblizsi(t, std::nullopt);
    };

    // The circles of the bolt groups, each with the view its group takes
    // below: a mark's leader that ends in no view points along a row or a
    // column of the holes of the view it marks.
    struct KruhSkupiny {
        double cx, cy, r;
        int pohlad;
    };
    std::vector<KruhSkupiny> kruhy_skupin;
    for (const Polozka& p : bloky) {
        if (p.typ != QLatin1String("Bolt") || !p.blok) continue;
        const int v = najblizsi(p.bb, std::nullopt);
        for (const dxf::entities::Entity* e : *p.blok)
            if (e->dxftype() == "CIRCLE") {
                const Bod c = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("center")));
                const double r = e->dxf().get_double("radius", 0.0);
                if (konecny(c) && std::isfinite(r) && r > 0) kruhy_skupin.push_back({c.x, c.y, r, v});
            }
    }
    // The view of a mark: the view its leader ends in; where it ends in
    // none, the one view whose holes lie in line with its end (the leader
    // of a broken view's mark may stand off the view along its length),
    // else the nearest.
    auto pohlad_znacky = [&](const Polozka& p) {
        const std::optional<Bod> odkaz = zaciatok_odkazu(p.blok);
        if (!odkaz || !konecny(*odkaz)) return najblizsi(p.bb, odkaz);
        bool v_pohlade = false;
        mr_dielov.v_okoli({odkaz->x, odkaz->y, odkaz->x, odkaz->y}, [&](int i) {
            const Obdlznik& o = siroke[size_t(i)];
            v_pohlade = v_pohlade || (o.x0 <= odkaz->x && odkaz->x <= o.x1 && o.y0 <= odkaz->y && odkaz->y <= o.y1);
        });
        if (!v_pohlade) {
            std::set<int> v_rade;
            for (const KruhSkupiny& k : kruhy_skupin)
                if (std::fabs(k.cy - odkaz->y) <= k.r || std::fabs(k.cx - odkaz->x) <= k.r) v_rade.insert(k.pohlad);
            if (v_rade.size() == 1 && *v_rade.begin() >= 0) return *v_rade.begin();
        }
        return najblizsi(p.bb, odkaz);
    };

    // The view of a dimension: the nearest, where the span it measures lies
    // within that view's extent across it; else the one view whose extent
    // holds the span (a broken view's figures across it may stand off the
    // view along its length, where the view drawn whole ends), the nearest
    // of several; none where no view's extent holds it: the figure measures
    // no view, and no view reads it.
    auto pohlad_koty = [&](const Polozka& p) -> std::optional<int> {
        const int v = najblizsi(p.bb, std::nullopt);
        if (!citaj_kotu) return v;
        std::optional<Kota> k;
        try {
            k = citaj_kotu(doc, p.meno);
        } catch (const std::exception&) {
            return v;
        }
        if (!k) return v;
        const double a = k->vodorovna ? std::min(k->a.x, k->b.x) : std::min(k->a.y, k->b.y);
        const double b = k->vodorovna ? std::max(k->a.x, k->b.x) : std::max(k->a.y, k->b.y);
        if (!std::isfinite(a) || !std::isfinite(b)) return v;
        const double tol = std::max(0.5, 0.01 * (b - a));
        const auto drzi = [&](int i) {
            const Obdlznik& o = rect_pohladov[size_t(i)];
            const double lo = k->vodorovna ? o.x0 : o.y0, hi = k->vodorovna ? o.x1 : o.y1;
            return lo - tol <= a && b <= hi + tol;
        };
        if (v >= 0 && drzi(v)) return v;
        std::optional<int> naj;
        double naj_d = 0.0;
        for (int i = 0; i < int(rect_pohladov.size()); ++i) {
            if (!drzi(i)) continue;
            const double d = _vzd(p.bb, rect_pohladov[size_t(i)]);
            if (!naj || d < naj_d) naj = i, naj_d = d;
        }
        return naj;
    };

    // 5. The other objects, in entry order.
    for (const Polozka& p : bloky) {
        if (p.typ == QLatin1String("Part")) continue;
        const int c = ++pocitadlo;
        if (p.typ == QLatin1String("Unknown")) {
            const QStringList texty = _texty(doc, p.meno);
            if (_je_kusovnik(texty))
                premeny.nastav(p.meno, BLOK_ZOZNAMU + QString::number(c));
            else if (je_titulok(texty))
                premeny.nastav(p.meno,
                               QStringLiteral("Unknown-%1-%2 - %3").arg(vykres).arg(c).arg(pohlad_titulku(p.bb) + 1));
            else
                premeny.nastav(p.meno, QStringLiteral("Unknown-%1-%2").arg(vykres).arg(c));
            continue;
        }
        if (p.typ == QLatin1String("StraightDimension")) {
            if (const std::optional<int> v = pohlad_koty(p))
                premeny.nastav(p.meno, QStringLiteral("%1-%2-%3 - %4").arg(p.typ).arg(vykres).arg(c).arg(*v + 1));
            else
                premeny.nastav(p.meno, QStringLiteral("%1-%2-%3").arg(p.typ).arg(vykres).arg(c));
            continue;
        }
        const int v = p.typ == QLatin1String("Mark") ? pohlad_znacky(p) : najblizsi(p.bb, std::nullopt);
        premeny.nastav(p.meno, QStringLiteral("%1-%2-%3 - %4").arg(p.typ).arg(vykres).arg(c).arg(v + 1));
    }
}

}  // namespace

Premeny pomenuj(dxf::entities::Document& doc, double medzera, const CitajKotu& citaj_kotu) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    Premeny premeny;
    // A block stored about a base point of its own and placed there is
    // read where the sheet shows it.
    drawing::diely::bloky_na_miesto(doc, objekt_harku);
    // A file of several sheets is named sheet by sheet, each under a
    // drawing number of its own with its views from 1: an object goes to a
    // view of its own sheet, however near another sheet stands.
    int pocitadlo = 0;
    const std::vector<std::vector<dxf::entities::Entity*>> h = harky(doc);
    if (h.size() < 2) {
        pomenuj_harok(doc, medzera, citaj_kotu, 1, pocitadlo, premeny);
    } else {
        harky_suboru::ModelHarku model(doc);
        for (std::size_t k = 0; k < h.size(); ++k) {
            model.ukaz(h[k]);
            pomenuj_harok(doc, medzera, citaj_kotu, int(k) + 1, pocitadlo, premeny);
        }
    }
    if (premeny.empty()) return premeny;

    // 8. The whole map is known: a new name that another block already
    // holds is not given (that block keeps its anonymous name), so that no
    // renaming can fail half-way through the shared document.
    QSet<QString> obsadene;
    for (const auto& [stare, nove] : premeny.poradie())
        if (doc.blocks().get(nove)) obsadene.insert(stare);
    premeny.odober(obsadene);
    for (const auto& [stare, nove] : premeny.poradie()) doc.blocks().rename_block(stare, nove);
    // References in every layout and block definition follow the new names.
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (dxf::entities::Entity* e : b->query("INSERT"))
            if (const QString* nove = premeny.get(e->dxf().get_str("name")))
                e->dxf().set("name", dxf::tags::Value(*nove));
    for (const auto& [stare, nove] : premeny.poradie())
        if (nove.startsWith(BLOK_DIELU)) obluky_z_useciek(doc, nove);
    return premeny;
}

// ---------------------------------------------------------------------------
// Leaders

std::optional<Bod> hrot_odkazu(const std::vector<Usek>& ciary, std::optional<Bod> text) {
    if (ciary.empty()) return std::nullopt;
    const Usek& prva = ciary.front();
    if (!text) return prva.a;
    const auto vzdialenost = [](const Bod& p, const Bod& q) { return std::hypot(p.x - q.x, p.y - q.y); };
    // From an end of the first line on: every line that starts where the
    // run has come to (either of its ends, within the drawing's precision),
    // once each.
    constexpr double SPOJ = PRESNOST_SURADNIC;
    std::vector<char> vzata(ciary.size(), 0);
    vzata[0] = 1;
    const auto koniec_behu = [&](Bod hrot) {
        for (bool dalej = true; dalej;) {
            dalej = false;
            for (std::size_t i = 0; i < ciary.size(); ++i) {
                if (vzata[i]) continue;
                const Usek& u = ciary[i];
                const bool od_a = vzdialenost(u.a, hrot) <= SPOJ, od_b = !od_a && vzdialenost(u.b, hrot) <= SPOJ;
                if (!od_a && !od_b) continue;
                vzata[i] = 1;
                hrot = od_a ? u.b : u.a;
                dalej = true;
                break;
            }
        }
        return hrot;
    };
    const Bod a = koniec_behu(prva.a), b = koniec_behu(prva.b);
    const double da = vzdialenost(a, *text), db = vzdialenost(b, *text);
    if (db <= da / 2) return a;
    if (da <= db / 2) return b;
    return prva.a;
}

// ---------------------------------------------------------------------------
// Arcs from chains of short lines

std::optional<Kruznica> _kruh_3_body(Bod a, Bod b, Bod c) {
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (!(std::fabs(d) >= 1e-12)) return std::nullopt;
    const double aa = a.x * a.x + a.y * a.y, bb = b.x * b.x + b.y * b.y, cc = c.x * c.x + c.y * c.y;
    const double ux = (aa * (b.y - c.y) + bb * (c.y - a.y) + cc * (a.y - b.y)) / d;
    const double uy = (aa * (c.x - b.x) + bb * (a.x - c.x) + cc * (b.x - a.x)) / d;
    return Kruznica{ux, uy, std::sqrt((a.x - ux) * (a.x - ux) + (a.y - uy) * (a.y - uy))};
}

namespace {

struct Kandidat {
    int j;
    Kruznica k;
    bool proti;
    double dmin, dmax;
};

double dlzka(const Bod& a, const Bod& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The most the chords of one arc of a rounder drawing differ by: the export
// divides an arc into equal chords, and rounding its points to hundredths
// of a drawn unit moves each end by up to 0.005·√2, so a chord's length by
// twice that and two chords apart by four times. Lines near one circle that
// differ more are edges of the outline: a plate's end cut off at both
// corners by different cuts (20 × 40 and 25 × 45 at 1:24: 1.86, 2.29, 2.15,
// the fourth corner 0.008 off the circle through the other three) is no
// arc.
constexpr double ROZPATIE_TETIV_ZAOKRUHLENEJ = 4 * 0.005 * std::numbers::sqrt2;

// The tests of one run: points body[i..j] (j - i lines). `presne`: its
// points on the circle as the file's digits give them (an arc the export
// drew as chords), not within the radial tolerance of a rounder drawing.
std::optional<Kandidat> skus(const std::deque<Bod>& body, int i, int j, bool presne = false) {
    const int npts = j - i + 1;
    const std::optional<Kruznica> k = _kruh_3_body(body[size_t(i)], body[size_t(i + npts / 2)], body[size_t(j)]);
    if (!k) return std::nullopt;
    const double tol = presne ? std::max(1e-4 * k->r, 1e-4) : std::max(0.02 * k->r, 0.005);
    for (int q = i; q <= j; ++q) {
        const Bod& p = body[size_t(q)];
        if (!(std::fabs(std::hypot(p.x - k->ux, p.y - k->uy) - k->r) <= tol)) return std::nullopt;
    }
    double mn = std::numeric_limits<double>::infinity(), mx = 0.0;
    for (int q = i; q < j; ++q) {
        const double d = dlzka(body[size_t(q)], body[size_t(q + 1)]);
        mn = std::min(mn, d), mx = std::max(mx, d);
    }
    if (!(mn > 0.0) || mx / mn > 1.8 || mx > 1.2 * k->r) return std::nullopt;
    if (!presne && mx - mn > ROZPATIE_TETIV_ZAOKRUHLENEJ) return std::nullopt;
    // The export draws an arc as chords of a few degrees (a quarter circle
    // as four); a chord over more than 30° of its circle is an edge of the
    // outline: a plate's end cut off at both corners (a chamfer, its end, a
    // chamfer) lies on one circle too, and is no arc.
    if (mx > 2.0 * k->r * std::sin(std::numbers::pi / 12) * (1 + 1e-9)) return std::nullopt;
    bool kladne = false, zaporne = false, prvy = false;
    for (int q = i + 1; q < j; ++q) {
        const Bod& p0 = body[size_t(q - 1)];
        const Bod& p1 = body[size_t(q)];
        const Bod& p2 = body[size_t(q + 1)];
        const double kr = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
        if (q == i + 1) prvy = kr > 0.0;
        if (kr > 0.0)
            kladne = true;
        else if (kr < 0.0)
            zaporne = true;
        else
            return std::nullopt;
    }
    if (kladne == zaporne) return std::nullopt;
    return Kandidat{j, *k, prvy, mn, mx};
}

// Whether the closed ring `body` (its first point again at its end), whose
// run from point i over all its lines but one is `naj`, is a circle the
// export wrote as chords: the remaining line a chord like the others, each
// spanning at most 30° of it, from the ring's first point.
bool prstenec_je_kruh(const std::deque<Bod>& body, int i, const Kandidat& naj) {
    const int m = int(body.size()) - 1;
    const int zv = i == 0 ? m - 1 : 0;
    const double d = dlzka(body[size_t(zv)], body[size_t(zv + 1)]);
    const double mn = std::min(naj.dmin, d), mx = std::max(naj.dmax, d);
    const Kruznica& k = naj.k;
    return i == 0 && mn > 0.0 && mx / mn <= 1.8 && mx <= 1.2 * k.r &&
           mx <= 2.0 * k.r * std::sin(std::numbers::pi / 12) * (1 + 1e-9) &&
           std::fabs(std::hypot(body[size_t(zv)].x - k.ux, body[size_t(zv)].y - k.uy) - k.r) <=
               std::max(0.02 * k.r, 0.005);
}

}  // namespace

std::optional<Kruznica> kruh_z_prstenca(const std::deque<Bod>& body, int min_usekov) {
    const int m = int(body.size()) - 1;
    if (min_usekov < 1 || m < min_usekov + 1) return std::nullopt;
    std::optional<Kandidat> naj;
    for (int j = min_usekov; j <= m && j <= MAX_BEH; ++j) {
        std::optional<Kandidat> k = skus(body, 0, j);
        if (!k) break;
        naj = k;
    }
    if (!naj || naj->j != m - 1 || !prstenec_je_kruh(body, 0, *naj)) return std::nullopt;
    return naj->k;
}

int obluky_z_useciek(dxf::entities::Document& doc, const QString& meno, int min_usekov) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    dxf::entities::BlockLayout& blk = doc.blocks().at(meno);
    struct Ciara {
        dxf::entities::Entity* e;
        Bod a, b;
    };
    std::vector<Ciara> ciary;
    for (dxf::entities::Entity* e : blk) {
        if (e->dxftype() != "LINE" || !tekla::zahlbenia::_plna(dxf::entities::shown_linetype(*e))) continue;
        const Bod a = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("start"))),
                  b = tekla_anonym_bod(dxf::tags::to_vec3(e->dxf().value("end")));
        if (konecny(a) && konecny(b)) ciary.push_back({e, a, b});
    }
    if (min_usekov < 1 || int(ciary.size()) < min_usekov) return 0;

    // The lines' ends as points: ends within a thousandth of a unit are one
    // point, however their digits round.
    base::Zhluky<2> miesta(0.001);
    std::vector<std::array<std::size_t, 2>> konce(ciary.size());
    for (std::size_t i = 0; i < ciary.size(); ++i)
        konce[i] = {miesta.pridaj({ciary[i].a.x, ciary[i].a.y}), miesta.pridaj({ciary[i].b.x, ciary[i].b.y})};
    std::vector<std::vector<int>> susedia(miesta.size());
    for (std::size_t i = 0; i < ciary.size(); ++i)
        for (const std::size_t k : konce[i]) susedia[k].push_back(int(i));

    struct Retaz {
        std::deque<int> ciary;
        std::deque<Bod> body;
        std::size_t prvy = 0, posledny = 0;  // the points at its ends
    };
    std::vector<Retaz> retaze;
    std::vector<char> pouzite(ciary.size(), 0);
    for (int c0 = 0; c0 < int(ciary.size()); ++c0) {
        if (pouzite[size_t(c0)]) continue;
        Retaz r{{c0}, {ciary[size_t(c0)].a, ciary[size_t(c0)].b}, konce[size_t(c0)][0], konce[size_t(c0)][1]};
        pouzite[size_t(c0)] = 1;
        for (const bool dopredu : {true, false}) {
            while (true) {
                const std::size_t k = dopredu ? r.posledny : r.prvy;
                if (susedia[k].size() != 2) break;
                int volne = 0, c = -1;
                for (int x : susedia[k])
                    if (!pouzite[size_t(x)]) ++volne, c = c < 0 ? x : c;
                if (volne != 1) break;
                pouzite[size_t(c)] = 1;
                // The line's other end.
                const bool od_a = konce[size_t(c)][0] == k;
                const Bod nb = od_a ? ciary[size_t(c)].b : ciary[size_t(c)].a;
                const std::size_t nk = konce[size_t(c)][od_a ? 1 : 0];
                if (dopredu) r.ciary.push_back(c), r.body.push_back(nb), r.posledny = nk;
                else
                    r.ciary.push_front(c), r.body.push_front(nb), r.prvy = nk;
            }
        }
        retaze.push_back(std::move(r));
    }

    // A chain is read the same whichever of its lines the block holds first
    // and whichever way they run: an open chain from its lower end (by x,
    // then y), a ring counter-clockwise from a place no arc passes over.
    const auto pod = [](const Bod& p, const Bod& q) {
        const auto x = [](double v) { return std::llround(v / PRESNOST_SURADNIC); };
        return std::pair(x(p.x), x(p.y)) < std::pair(x(q.x), x(q.y));
    };
    const auto obrat = [](Retaz& r) {
        std::reverse(r.ciary.begin(), r.ciary.end());
        std::reverse(r.body.begin(), r.body.end());
        std::swap(r.prvy, r.posledny);
    };
    for (Retaz& r : retaze) {
        const int m = int(r.ciary.size());
        if (r.prvy != r.posledny) {
            if (pod(r.body.back(), r.body.front())) obrat(r);
            continue;
        }
        double plocha = 0.0;
        for (int q = 0; q < m; ++q)
            plocha += r.body[size_t(q)].x * r.body[size_t(q + 1)].y - r.body[size_t(q + 1)].x * r.body[size_t(q)].y;
        if (plocha < 0.0) obrat(r);
        // Where the ring starts: at the lowest end of its runs, their points
        // on their circle first; else at its lowest point. The runs are
        // searched once round the ring from the end of the first run found:
        // that one may have started inside an arc (a slot's last chord, its
        // side and the next chord are an isosceles trapezoid, four points of
        // one circle), those after it start where an arc starts.
        std::deque<Bod> kola = r.body;
        for (int kolo = 0; kolo < 2; ++kolo) kola.insert(kola.end(), r.body.begin() + 1, r.body.end());
        const auto koniec_behu = [&](int i, bool presne) {
            std::optional<int> koniec;
            for (int j = i + min_usekov; j - i < m && j - i <= MAX_BEH; ++j) {
                if (!skus(kola, i, j, presne)) break;
                koniec = j;
            }
            return koniec;
        };
        std::optional<int> zaciatok;
        for (const bool presne : {true, false}) {
            std::optional<int> prvy;
            for (int i = 0; i < m && !prvy; ++i)
                if (const std::optional<int> k = koniec_behu(i, presne)) prvy = *k % m;
            if (!prvy) continue;
            for (int i = *prvy; i < *prvy + m;) {
                const std::optional<int> k = koniec_behu(i, presne);
                if (!k) {
                    ++i;
                    continue;
                }
                if (!zaciatok || pod(r.body[size_t(*k % m)], r.body[size_t(*zaciatok)])) zaciatok = *k % m;
                i = *k;
            }
            if (!zaciatok) zaciatok = prvy;
            break;
        }
        if (!zaciatok) {
            zaciatok = 0;
            for (int q = 1; q < m; ++q)
                if (pod(r.body[size_t(q)], r.body[size_t(*zaciatok)])) zaciatok = q;
        }
        std::rotate(r.ciary.begin(), r.ciary.begin() + *zaciatok, r.ciary.end());
        r.body.pop_back();
        std::rotate(r.body.begin(), r.body.begin() + *zaciatok, r.body.end());
        r.body.push_back(r.body.front());
    }
    // The chains by their first points, so that the arcs are made in one
    // order too.
    std::stable_sort(retaze.begin(), retaze.end(),
                     [&](const Retaz& a, const Retaz& b) { return pod(a.body.front(), b.body.front()); });

    int pocet = 0;
    // Two lines of a chain that pass the tests of a run: an arc the export
    // drew as two chords, or two edges of the outline; the drawing does not
    // tell which. Each is marked for the reader to name (TETIVY_OBLUKA).
    struct DveTetivy {
        int a, b;
    };
    std::vector<DveTetivy> dve;
    std::vector<char> v_oblukoch(ciary.size(), 0);
    // An arc's layer, line type and colour: those of its line the block
    // holds first.
    const auto atributy = [&](std::deque<int>::const_iterator od, std::deque<int>::const_iterator po) {
        const dxf::entities::Entity* vzor = ciary[size_t(*std::min_element(od, po))].e;
        return dxf::entities::AttrList{
            {"layer", dxf::tags::Value(vrstva(*vzor))},
            {"linetype", vzor->dxf().has("linetype") ? vzor->dxf().get("linetype") : dxf::tags::Value(u"Continuous"_s)},
            {"color", vzor->dxf().has("color") ? vzor->dxf().get("color") : dxf::tags::Value(256LL)},
        };
    };
    for (const Retaz& r : retaze) {
        const int m = int(r.ciary.size());
        const bool uzavreta = r.prvy == r.posledny;
        const dxf::entities::AttrList atr_prvej = atributy(r.ciary.begin(), r.ciary.end());
        // A closed ring whose one remaining line is a chord like the
        // others: a circle the export wrote as chords when each spans at
        // most 30° of it (a round cut-out, a disc), its two halves as the
        // export draws a circle; a polygon of fewer, longer sides stays
        // lines.
        if (uzavreta) {
            // From its first point, or the next where no run starts there.
            bool cely = false;
            for (int i = 0; i <= 1 && i + min_usekov <= m; ++i) {
                std::optional<Kandidat> naj;
                for (int j = i + min_usekov; j <= m && j - i <= MAX_BEH; ++j) {
                    std::optional<Kandidat> k = skus(r.body, i, j);
                    if (!k) break;
                    naj = k;
                }
                if (!naj) continue;
                if (naj->j - i != m - 1) break;
                const int zv = i == 0 ? m - 1 : 0;
                const double d = dlzka(r.body[size_t(zv)], r.body[size_t(zv + 1)]);
                const double mn = std::min(naj->dmin, d), mx = std::max(naj->dmax, d);
                if (!(mn > 0.0 && mx / mn <= 1.8 && mx <= 1.2 * naj->k.r)) break;
                cely = true;
                if (prstenec_je_kruh(r.body, i, *naj)) {
                    const Kruznica& k = naj->k;
                    blk.add_arc({k.ux, k.uy, 0.0}, k.r, 0.0, 180.0, atr_prvej);
                    blk.add_arc({k.ux, k.uy, 0.0}, k.r, 180.0, 360.0, atr_prvej);
                    for (const int c : r.ciary) {
                        v_oblukoch[size_t(c)] = 1;
                        blk.delete_entity(ciary[size_t(c)].e);
                    }
                    pocet += 2;
                }
                break;
            }
            if (cely) continue;
        }
        // The runs: first those whose points lie on their circle as the
        // file's digits give them, then, among the lines between, those
        // within the radial tolerance. A slot's short side between its half
        // circles of chords is on neither's circle: a run searched from the
        // side on would take it and a few chords for one arc of a larger
        // radius, or not, as the block happened to hold its lines.
        std::vector<Kandidat> behy;  // by their first line (its index in `od`)
        std::vector<int> od;
        std::vector<char> vzata(size_t(m), 0);
        const auto hladaj = [&](int s, int t, bool presne) {
            int i = s;
            while (i + std::min(min_usekov, 2) <= t) {
                std::optional<Kandidat> naj;
                for (int j = i + min_usekov; j <= t && j - i <= MAX_BEH; ++j) {
                    std::optional<Kandidat> k = skus(r.body, i, j, presne);
                    if (!k) break;
                    naj = k;
                }
                if (!naj) {
                    if (!presne && min_usekov > 2 && i + 2 <= t && !(uzavreta && m <= 3) && skus(r.body, i, i + 2))
                        dve.push_back({r.ciary[size_t(i)], r.ciary[size_t(i + 1)]});
                    ++i;
                    continue;
                }
                for (int q = i; q < naj->j; ++q) vzata[size_t(q)] = 1;
                od.push_back(i);
                behy.push_back(*naj);
                i = naj->j;
            }
        };
        hladaj(0, m, true);
        for (int s = 0; s < m;) {
            if (vzata[size_t(s)]) {
                ++s;
                continue;
            }
            int t = s;
            while (t < m && !vzata[size_t(t)]) ++t;
            hladaj(s, t, false);
            s = t;
        }
        // A run the exact pass ended short (a point's last digits a
        // ten-thousandth off its circle) leaves chords of its arc beside it,
        // too few for a run of their own, or ends where the next run of the
        // same arc begins: each run takes the lines on either side of it,
        // and the run it meets, while together they pass the tests of a run
        // on its own circle (centre and radius within 2 % of the one it was
        // found on). A closed ring is searched round its first point, so
        // that an arc over the place the ring starts is one arc. Each run
        // tries at most two lines more than it takes, each try one run's
        // tests: the work is that of the search above.
        std::deque<Bod> okolo = r.body;
        if (uzavreta)
            for (int kolo = 0; kolo < 2; ++kolo) okolo.insert(okolo.end(), r.body.begin() + 1, r.body.end());
        const int posun = uzavreta ? m : 0;
        struct Beh {
            int i, j;  // points of `okolo`
            Kandidat k;
        };
        std::vector<Beh> spojene;
        {
            std::vector<std::size_t> poradie(behy.size());
            for (std::size_t q = 0; q < poradie.size(); ++q) poradie[q] = q;
            std::sort(poradie.begin(), poradie.end(), [&](std::size_t a, std::size_t b) { return od[a] < od[b]; });
            for (const std::size_t q : poradie) spojene.push_back({od[q] + posun, behy[q].j + posun, behy[q]});
        }
        std::vector<int> vlastnik(size_t(m), -1);  // the run each line is in
        for (std::size_t q = 0; q < spojene.size(); ++q)
            for (int c = spojene[q].i; c < spojene[q].j; ++c) vlastnik[size_t(c % m)] = int(q);
        const auto ten_isty = [](const Kruznica& a, const Kruznica& b) {
            return !(std::hypot(a.ux - b.ux, a.uy - b.uy) > 0.02 * a.r) && !(std::fabs(a.r - b.r) > 0.02 * a.r);
        };
        const int najviac = std::min(uzavreta ? m - 1 : m, MAX_BEH);
        for (std::size_t q = 0; q < spojene.size(); ++q) {
            Beh& b = spojene[q];
            if (b.i < 0) continue;        // joined to another
            const Kruznica svoj = b.k.k;  // the circle it was found on
            for (bool dalej = true; dalej;) {
                dalej = false;
                for (const bool dopredu : {true, false}) {
                    const int c = dopredu ? b.j : b.i - 1;  // the line beside the run
                    if (c < 0 || c >= int(okolo.size()) - 1) continue;
                    const int v = vlastnik[size_t(c % m)];
                    if (v == int(q)) continue;
                    int i = b.i, j = b.j;
                    if (v < 0) {
                        (dopredu ? j : i) += dopredu ? 1 : -1;
                    } else {
                        // The run it meets must begin (end) right there.
                        const Beh& o = spojene[size_t(v)];
                        const int dlzka_o = o.j - o.i;
                        if ((dopredu ? o.i - b.j : b.i - o.j) % m != 0) continue;
                        (dopredu ? j : i) += dopredu ? dlzka_o : -dlzka_o;
                    }
                    if (i < 0 || j >= int(okolo.size()) || j - i > najviac) continue;
                    const std::optional<Kandidat> k = skus(okolo, i, j);
                    if (!k || !ten_isty(svoj, k->k)) continue;
                    if (v >= 0) spojene[size_t(v)].i = spojene[size_t(v)].j = -1;
                    b.i = i, b.j = j, b.k = *k;
                    for (int x = i; x < j; ++x) vlastnik[size_t(x % m)] = int(q);
                    dalej = true;
                }
            }
        }
        std::erase_if(spojene, [](const Beh& b) { return b.i < 0; });
        for (const Beh& beh : spojene) {
            const Kandidat& naj = beh.k;
            const Kruznica& k = naj.k;
            const Bod& a = okolo[size_t(beh.i)];
            const Bod& b = okolo[size_t(beh.j)];
            const double uh_a = base::py::floor_mod(base::py::degrees(std::atan2(a.y - k.uy, a.x - k.ux)), 360.0);
            const double uh_b = base::py::floor_mod(base::py::degrees(std::atan2(b.y - k.uy, b.x - k.ux)), 360.0);
            std::deque<int> jej;
            for (int c = beh.i; c < beh.j; ++c) jej.push_back(r.ciary[size_t(c % m)]);
            const dxf::entities::AttrList atr = atributy(jej.begin(), jej.end());
            blk.add_arc({k.ux, k.uy, 0.0}, k.r, naj.proti ? uh_a : uh_b, naj.proti ? uh_b : uh_a, atr);
            for (const int c : jej) {
                v_oblukoch[size_t(c)] = 1;
                blk.delete_entity(ciary[size_t(c)].e);
            }
            ++pocet;
        }
    }
    for (const DveTetivy& d : dve) {
        if (v_oblukoch[size_t(d.a)] || v_oblukoch[size_t(d.b)]) continue;
        for (const int c : {d.a, d.b}) ciary[size_t(c)].e->set_xdata(TETIVY_OBLUKA, {{1000, "2"}});
    }
    return pocet;
}

}  // namespace tekla::tekla_anonym
