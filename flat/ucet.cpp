#include "flat/ucet.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <QFileInfo>

#include "base/disjoint_sets.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "drawing/prevod/prevod.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/stitky/stitky.hpp"

namespace flat {

namespace {

using namespace Qt::StringLiterals;
namespace py = base::py;
using drawing::diery::Vysledok;
using plochy::MriezkaRozsahov;
using plochy::Rozsah;

// One item of the sheet the account answers for.
struct Polozka {
    enum class Druh { obrys, kruh, oblk, text, kruzok } druh = Druh::obrys;
    std::vector<size_t> entity;  // into the sheet's entity list
    Rozsah box{};
    double cx = 0.0, cy = 0.0, r = 0.0;  // a circle or arc
    QString text{};
};

QString g1(double v) { return py::qfmt_g(py::round(v, 1)); }

QString opis(const Polozka& p) {
    switch (p.druh) {
        case Polozka::Druh::obrys:
            return u"uzavretý obrys x "_s + g1(p.box.x0) + u"…"_s + g1(p.box.x1) + u", y "_s + g1(p.box.y0) + u"…"_s +
                   g1(p.box.y1);
        case Polozka::Druh::kruh:
            return u"kružnica r "_s + py::qfmt_g(py::round(p.r, 3)) + u" so stredom x "_s + g1(p.cx) + u", y "_s +
                   g1(p.cy);
        case Polozka::Druh::oblk:
            return u"oblúk r "_s + py::qfmt_g(py::round(p.r, 3)) + u" so stredom x "_s + g1(p.cx) + u", y "_s +
                   g1(p.cy);
        case Polozka::Druh::text:
            return u"text „"_s + p.text + u"“ (x "_s + g1(p.box.x0) + u", y "_s + g1(p.box.y0) + u")"_s;
        case Polozka::Druh::kruzok:
            return u"krúžok pozície „"_s + p.text + u"“ (x "_s + g1(p.cx) + u", y "_s + g1(p.cy) + u")"_s;
    }
    return {};
}

bool konecny(const Rozsah& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

bool je_kresba(dxf::entities::TypeId t) {
    using T = dxf::entities::TypeId;
    return t == T::Line || t == T::LWPolyline || t == T::Polyline || t == T::Arc || t == T::Circle;
}

// The ends of a piece of an outline, snapped to 1e-3 of a drawing unit.
using Uzol = std::pair<long long, long long>;
struct HashUzla {
    size_t operator()(const Uzol& u) const noexcept {
        return std::hash<long long>()(u.first) * 1000003u ^ std::hash<long long>()(u.second);
    }
};
std::optional<Uzol> uzol(const dxf::tags::Vec3& p) {
    const double x = std::round(p.x * 1000.0), y = std::round(p.y * 1000.0);
    if (!(std::fabs(x) < 4e18) || !(std::fabs(y) < 4e18)) return std::nullopt;
    return Uzol{(long long)x, (long long)y};
}

// The two ends of an open piece: a line, an arc, an open polyline.
std::optional<std::pair<dxf::tags::Vec3, dxf::tags::Vec3>> konce(const dxf::entities::Entity& e) {
    if (const auto* l = e.as<dxf::entities::Line>())
        return std::pair{l->dxf().get_vec3("start"), l->dxf().get_vec3("end")};
    if (const auto* a = e.as<dxf::entities::Arc>()) return std::pair{a->start_point(), a->end_point()};
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) {
        const std::vector<dxf::tags::Vec3> v = p->vertices_in_wcs();
        if (v.size() < 2) return std::nullopt;
        return std::pair{v.front(), v.back()};
    }
    if (const auto* p = e.as<dxf::entities::Polyline>()) {
        const std::vector<dxf::tags::Vec3> v = p->points_in_wcs();
        if (v.size() < 2) return std::nullopt;
        return std::pair{v.front(), v.back()};
    }
    return std::nullopt;
}

bool uzavrety(const dxf::entities::Entity& e) {
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) return p->closed() && p->size() >= 2;
    if (const auto* p = e.as<dxf::entities::Polyline>()) return p->is_closed() && p->is_2d_polyline();
    return false;
}

Rozsah box_entity(const dxf::entities::Entity& e) {
    if (e.type() == dxf::entities::TypeId::Text || e.type() == dxf::entities::TypeId::MText) {
        const dxf::tags::Vec3 v = e.dxf().get_vec3("insert");
        return {v.x, v.y, v.x, v.y};
    }
    try {
        const dxf::geom::BoundingBox b = drawing::poistka::bbox_extents(e, true);
        if (b.has_data) return {b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
    }
    return {NAN, NAN, NAN, NAN};
}

Rozsah spolu(const Rozsah& a, const Rozsah& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool vnutri(const Rozsah& vonku, const Rozsah& r) {
    return vonku.x0 <= r.x0 && r.x1 <= vonku.x1 && vonku.y0 <= r.y0 && r.y1 <= vonku.y1;
}

// The sheet: its entities of part edges and its texts, and the items.
struct List {
    std::vector<const dxf::entities::Entity*> entity;
    std::vector<Rozsah> boxy;
    std::unordered_map<QString, size_t> podla_handle;
    std::vector<Polozka> polozky;
    std::vector<int> polozka_entity;  // entity -> its item (-1: none)
};

List inventura(dxf::entities::Document& doc, bool kruzky) {
    List l;
    drawing::poistka::Rozpocet rozpocet(doc.filename());
    std::vector<std::pair<size_t, stitky::Kruzok>> kruzky_listu;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        const dxf::entities::TypeId t = e->type();
        // A position balloon stays a block: the reading that takes it says so.
        if (t == dxf::entities::TypeId::Insert) {
            if (!kruzky) continue;
            rozpocet.tik();
            std::optional<stitky::Kruzok> k = stitky::kruzok(*e);
            if (!k) continue;
            const Rozsah b = box_entity(*e);
            if (!konecny(b)) continue;
            l.podla_handle.emplace(e->handle(), l.entity.size());
            kruzky_listu.emplace_back(l.entity.size(), std::move(*k));
            l.entity.push_back(e);
            l.boxy.push_back(b);
            continue;
        }
        const bool text = t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText;
        if (!text && !(je_kresba(t) && plochy::je_hrana(*e))) continue;
        rozpocet.tik();
        const Rozsah b = box_entity(*e);
        if (!konecny(b)) continue;
        l.podla_handle.emplace(e->handle(), l.entity.size());
        l.entity.push_back(e);
        l.boxy.push_back(b);
    }
    l.polozka_entity.assign(l.entity.size(), -1);
    for (const auto& [i, k] : kruzky_listu) {
        Polozka p;
        p.druh = Polozka::Druh::kruzok;
        p.entity = {i};
        p.box = l.boxy[i];
        p.cx = k.x, p.cy = k.y;
        p.text = k.text;
        l.polozka_entity[i] = int(l.polozky.size());
        l.polozky.push_back(std::move(p));
    }
    // Open pieces chained by their ends; a chain whose every end meets
    // another is a closed outline.
    std::vector<size_t> kusy;
    std::vector<std::pair<Uzol, Uzol>> kus_konce;
    for (size_t i = 0; i < l.entity.size(); ++i) {
        const dxf::entities::Entity& e = *l.entity[i];
        const dxf::entities::TypeId t = e.type();
        if (t == dxf::entities::TypeId::Insert) continue;
        if (t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText) {
            const QString surovy = t == dxf::entities::TypeId::MText ? e.as<dxf::entities::MText>()->plain_text()
                                                                     : e.dxf().get_str("text");
            for (const QString& riadok : py::splitlines(surovy)) {
                const QString s = py::split(riadok).join(u' ');
                if (s.isEmpty() || !base::figury::tvar(s)) continue;
                Polozka p;
                p.druh = Polozka::Druh::text;
                p.entity = {i};
                p.box = l.boxy[i];
                p.text = s;
                l.polozka_entity[i] = int(l.polozky.size());
                l.polozky.push_back(std::move(p));
            }
            continue;
        }
        if (t == dxf::entities::TypeId::Circle) {
            const plochy::Kruh k = plochy::_kruh_wcs(e);
            if (!(k.r > 0) || !std::isfinite(k.r)) continue;
            Polozka p;
            p.druh = Polozka::Druh::kruh;
            p.entity = {i};
            p.box = l.boxy[i];
            p.cx = k.cx, p.cy = k.cy, p.r = k.r;
            l.polozka_entity[i] = int(l.polozky.size());
            l.polozky.push_back(std::move(p));
            continue;
        }
        if (uzavrety(e)) {
            Polozka p;
            p.druh = Polozka::Druh::obrys;
            p.entity = {i};
            p.box = l.boxy[i];
            l.polozka_entity[i] = int(l.polozky.size());
            l.polozky.push_back(std::move(p));
            continue;
        }
        const auto k = konce(e);
        if (!k) continue;
        const std::optional<Uzol> a = uzol(k->first), b = uzol(k->second);
        if (!a || !b) continue;
        kusy.push_back(i);
        kus_konce.emplace_back(*a, *b);
    }
    std::unordered_map<Uzol, std::vector<size_t>, HashUzla> uzly;
    for (size_t j = 0; j < kusy.size(); ++j) {
        uzly[kus_konce[j].first].push_back(j);
        uzly[kus_konce[j].second].push_back(j);
    }
    base::DisjointSets sady(kusy.size());
    for (const auto& [u, v] : uzly)
        for (size_t j = 1; j < v.size(); ++j) sady.join(v[0], v[j]);
    for (const std::vector<size_t>& sada : sady.sets()) {
        bool uzavreta = true;
        for (size_t j : sada)
            for (const Uzol& u : {kus_konce[j].first, kus_konce[j].second})
                if (uzly[u].size() < 2) uzavreta = false;
        if (uzavreta && sada.size() >= 2) {
            Polozka p;
            p.druh = Polozka::Druh::obrys;
            p.box = l.boxy[kusy[sada.front()]];
            for (size_t j : sada) {
                p.entity.push_back(kusy[j]);
                p.box = spolu(p.box, l.boxy[kusy[j]]);
                l.polozka_entity[kusy[j]] = int(l.polozky.size());
            }
            l.polozky.push_back(std::move(p));
            continue;
        }
        // The arcs of an open chain stand on their own.
        for (size_t j : sada) {
            const dxf::entities::Entity& e = *l.entity[kusy[j]];
            if (e.type() != dxf::entities::TypeId::Arc) continue;
            const plochy::Kruh k = plochy::_kruh_wcs(e);
            if (!(k.r > 0) || !std::isfinite(k.r)) continue;
            Polozka p;
            p.druh = Polozka::Druh::oblk;
            p.entity = {kusy[j]};
            p.box = l.boxy[kusy[j]];
            p.cx = k.cx, p.cy = k.cy, p.r = k.r;
            l.polozka_entity[kusy[j]] = int(l.polozky.size());
            l.polozky.push_back(std::move(p));
        }
    }
    return l;
}

// The entities of the sheet a record was read from.
std::vector<size_t> entity_zaznamu(const List& l, const MriezkaRozsahov& m, const drawing::diery::UcetDielu& u) {
    std::vector<size_t> out;
    for (const QString& h : u.prvky)
        if (const auto it = l.podla_handle.find(h); it != l.podla_handle.end()) out.push_back(it->second);
    for (const std::array<double, 4>& o : u.oblasti) {
        const Rozsah r{o[0], o[1], o[2], o[3]};
        if (!konecny(r)) continue;
        const double t =
            0.01 * std::max({r.x1 - r.x0, r.y1 - r.y0, 0.0}) + 1e-6 * (1.0 + std::fabs(r.x0) + std::fabs(r.y0));
        const Rozsah w{r.x0 - t, r.y0 - t, r.x1 + t, r.y1 + t};
        m.v_okne(w.x0, w.y0, w.x1, w.y1, [&](int i) {
            if (vnutri(w, l.boxy[size_t(i)])) out.push_back(size_t(i));
        });
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The circles among a written part's entities that none of its diameters
// explains, by diameter: (diameter, the circles).
std::vector<std::pair<double, std::vector<const Polozka*>>> cudzie_kruhy(const List& l,
                                                                         const std::vector<size_t>& entity,
                                                                         const Vysledok& r, double mm) {
    std::vector<const Polozka*> kruhy;
    std::set<std::tuple<long long, long long, long long>> videne;  // a circle drawn twice counts once
    for (size_t i : entity) {
        const int pi = l.polozka_entity[i];
        if (pi < 0) continue;
        const Polozka& p = l.polozky[size_t(pi)];
        if (p.druh != Polozka::Druh::kruh || plochy::_skryta(*l.entity[i])) continue;
        if (!videne.insert({std::llround(p.cx * 1000), std::llround(p.cy * 1000), std::llround(p.r * 1000)}).second)
            continue;
        kruhy.push_back(&p);
    }
    if (kruhy.empty()) return {};
    const plochy::PriemeryDielu pr = plochy::priemery_dielu(r);
    std::vector<char> pouzity(pr.jednotlive.size(), 0);
    std::map<long long, std::pair<double, std::vector<const Polozka*>>> cudzie;
    std::stable_sort(kruhy.begin(), kruhy.end(), [](const Polozka* a, const Polozka* b) { return a->r < b->r; });
    for (const Polozka* k : kruhy) {
        const double d = 2.0 * k->r * mm;
        bool ok =
            std::any_of(pr.lubovolne.begin(), pr.lubovolne.end(), [&](double x) { return plochy::priemer_sedi(d, x); });
        for (size_t j = 0; !ok && j < pr.jednotlive.size(); ++j)
            if (!pouzity[j] && plochy::priemer_sedi(d, pr.jednotlive[j])) pouzity[j] = 1, ok = true;
        if (ok) continue;
        auto& c = cudzie[std::llround(d * 10)];
        c.first = d;
        c.second.push_back(k);
    }
    std::vector<std::pair<double, std::vector<const Polozka*>>> out;
    for (auto& [kl, c] : cudzie) out.push_back(std::move(c));
    return out;
}

// The diameters the texts among a written part's entities state ("Ø26",
// "4x Ø18", "%%c22"), held against its holes, countersinks and round
// outlines: an error for each that none has or that is no diameter. A
// figure is taken as written and in the file's units (`jednotka` mm per
// unit): a drawing read in another unit than its header's holds either.
QStringList cudzie_priemery(const List& l, const std::vector<size_t>& entity, const Vysledok& r, double jednotka) {
    namespace fg = base::figury;
    const fg::BezZapisu len_kontrola;  // what the readers took is noted already
    QStringList out;
    std::set<size_t> videne;
    for (size_t i : entity) {
        const int pi = l.polozka_entity[i];
        if (pi < 0 || !videne.insert(size_t(pi)).second) continue;
        const Polozka& p = l.polozky[size_t(pi)];
        if (p.druh != Polozka::Druh::text || fg::tvar(p.text) != fg::Druh::priemer) continue;
        const QRegularExpressionMatch m = plochy::_ZNACKA_DIER_RE().search(p.text);
        const fg::Figura d = fg::priemer(m.hasMatch() ? m.captured(2) : p.text);
        const QString co = u"text „"_s + p.text + u"“"_s;
        if (!d.ok()) {
            out << co + u" pri diere "_s + d.chyba + u" — ručne"_s;
            continue;
        }
        const QString t = plochy::priemer_proti_dieram(r, d.cislo, co);
        if (!t.isEmpty() && (jednotka == 1.0 || !plochy::priemer_proti_dieram(r, d.cislo * jednotka, co).isEmpty()))
            out << t;
    }
    return out;
}

bool precitany_text(const Polozka& p, const base::figury::Zapis& zapis, const QString& spravy) {
    return zapis.precitany(p.text) || spravy.contains(p.text);
}

}  // namespace

void ucet_listu(const QString& path, dxf::entities::Document& doc, std::vector<Vysledok>& rs,
                const base::figury::Zapis& zapis) {
    if (rs.empty()) return;
    for (const Vysledok& r : rs)
        if (r._ucet.v && r._ucet.v->cely_list) return;
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    // Position balloons on a flat sheet: each anchors a part its reading names.
    const bool kruzky =
        std::any_of(rs.begin(), rs.end(), [](const Vysledok& r) { return r.zdroj == plochy::ZDROJ_PLOCHY; });
    const List l = inventura(doc, kruzky);
    if (l.polozky.empty()) return;
    const MriezkaRozsahov m(l.boxy);

    // What the records were read from; what the manual ones name.
    std::vector<char> pouzita(l.entity.size(), 0), pomenovana(l.entity.size(), 0);
    QString spravy;
    std::vector<std::vector<size_t>> entity(rs.size());
    for (size_t i = 0; i < rs.size(); ++i) {
        const Vysledok& r = rs[i];
        for (const QStringList* t : {&r.kontrola, &r.varovania, &r.info}) spravy += t->join(u'\n') + u'\n';
        if (!r._ucet.v) continue;
        entity[i] = entity_zaznamu(l, m, *r._ucet.v);
        for (size_t e : entity[i]) {
            pouzita[e] = 1;
            if (!r.kontrola.isEmpty()) pomenovana[e] = 1;
        }
        for (const QString& h : r._ucet.v->pomenovane)
            if (const auto it = l.podla_handle.find(h); it != l.podla_handle.end())
                pouzita[it->second] = pomenovana[it->second] = 1;
    }

    // A written part's circles that are none of its diameters, and the
    // diameters its texts state that none of its holes has.
    const double jednotka = kresba::jednotky_hlavicky(doc).mm.value_or(1.0);
    for (size_t i = 0; i < rs.size(); ++i) {
        Vysledok& r = rs[i];
        if (!r.kontrola.isEmpty() || !r._ucet.v) continue;
        for (const QString& t : cudzie_priemery(l, entity[i], r, jednotka))
            if (!r.kontrola.contains(t)) r.kontrola << t;
        if (!(r._ucet.v->mm > 0)) continue;
        for (const auto& [d, kruhy] : cudzie_kruhy(l, entity[i], r, r._ucet.v->mm)) {
            const Polozka& k = *kruhy.front();
            r.kontrola << (kruhy.size() == 1 ? u"kružnica Ø"_s : u"kružnice Ø"_s) + g1(d) +
                              (kruhy.size() == 1 ? QString() : u" ("_s + QString::number(kruhy.size()) + u"×)"_s) +
                              u" v pohľade dielu (stred x "_s + g1(k.cx) + u", y "_s + g1(k.cy) +
                              (kruhy.size() == 1
                                   ? u") nie je dierou, zahĺbením, závitom ani obrysom dielu"_s
                                   : u" a ďalšie) nie sú dierami, zahĺbeniami, závitmi ani obrysom dielu"_s) +
                              u" — NC1 by bol bez nich; ručne"_s;
        }
    }

    // The items no record was read from or names.
    std::vector<char> nevzata(l.polozky.size(), 0);
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        const Polozka& p = l.polozky[pi];
        if (p.druh == Polozka::Druh::text) {
            nevzata[pi] = !pomenovana[p.entity.front()] && !precitany_text(p, zapis, spravy);
            continue;
        }
        nevzata[pi] = std::none_of(p.entity.begin(), p.entity.end(), [&](size_t e) { return pouzita[e] != 0; });
    }
    // An outline drawn around what the records read is the sheet's frame,
    // one around texts alone a table's cell: neither is a part. What stands
    // inside an outline no record read belongs to it.
    std::vector<char> v_obryse(l.polozky.size(), 0);
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        const Polozka& p = l.polozky[pi];
        if (!nevzata[pi] || p.druh != Polozka::Druh::obrys) continue;
        bool ram = false, geometria = false;
        std::vector<size_t> vo;
        m.v_okne(p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](int e) {
            if (!vnutri(p.box, l.boxy[size_t(e)])) return;
            if (std::find(p.entity.begin(), p.entity.end(), size_t(e)) != p.entity.end()) return;
            if (pouzita[size_t(e)]) ram = true;
            const dxf::entities::TypeId t = l.entity[size_t(e)]->type();
            if (t != dxf::entities::TypeId::Text && t != dxf::entities::TypeId::MText) geometria = true;
            if (const int q = l.polozka_entity[size_t(e)]; q >= 0 && size_t(q) != pi) vo.push_back(size_t(q));
        });
        if (ram || !geometria) {
            nevzata[pi] = 0;
            continue;
        }
        for (size_t q : vo)
            if (nevzata[q] && l.polozky[q].druh != Polozka::Druh::obrys) v_obryse[q] = 1;
    }
    QStringList mena;
    int n = 0;
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        if (!nevzata[pi] || v_obryse[pi]) continue;
        ++n;
        if (mena.size() < 8) mena << opis(l.polozky[pi]);
    }
    if (n == 0) return;
    QString zoznam = mena.join(u"; "_s);
    if (n > mena.size()) zoznam += u"; a ďalších "_s + QString::number(n - mena.size());
    Vysledok z(QFileInfo(path).completeBaseName() + u"-nevzate"_s, 0, QString(), 0.0);
    z.zdroj = plochy::ZDROJ_PLOCHY;
    z.kontrola << u"prvky výkresu, ktoré žiadne čítanie nevzalo ani nepomenovalo: "_s + zoznam +
                      u" — diel z nich nie je v žiadnom zázname, ručne"_s;
    auto u = std::make_shared<drawing::diery::UcetDielu>();
    z._ucet.v = u;
    rs.push_back(std::move(z));
}

void pripoj_ucet(drawing::prevod::Citacky& c) {
    c.ucet = [](const QString& path, dxf::entities::Document& doc, std::vector<Vysledok>& rs,
                const base::figury::Zapis& zapis) { ucet_listu(path, doc, rs, zapis); };
}

}  // namespace flat
