// The sheets of one Tekla drawing file: a file may hold several drawings,
// each a sheet with its own heading, parts list, title block and views
// numbered from 1. The model space is split into them before the reading,
// and each is read as a sheet alone.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/disassemble.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_pohlady_detail.hpp"

namespace tekla::tekla_dxf {

using namespace Qt::StringLiterals;

namespace {

struct Obdlznik {
    double x0, y0, x1, y1;
};

// What an entity of the model space draws, with its blocks' content; none
// for what draws nothing or lies beyond any drawing.
std::optional<Obdlznik> rozsah(const dxf::entities::Entity* e) {
    try {
        const dxf::geom::BoundingBox b = dxf::tools::bbox::extents({e}, true);
        if (!b.has_data) return std::nullopt;
        const Obdlznik o{b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
        if (!std::isfinite(o.x0) || !std::isfinite(o.y0) || !std::isfinite(o.x1) || !std::isfinite(o.y1))
            return std::nullopt;
        return o;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void rozsir(std::optional<Obdlznik>& a, const Obdlznik& b) {
    if (!a) {
        a = b;
        return;
    }
    a->x0 = std::min(a->x0, b.x0), a->y0 = std::min(a->y0, b.y0);
    a->x1 = std::max(a->x1, b.x1), a->y1 = std::max(a->y1, b.y1);
}

// The gap between two rectangles, 0 where they touch or overlap.
double medzera(const Obdlznik& a, const Obdlznik& b) {
    const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
    const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
    return std::hypot(dx, dy);
}

// Two sheets' extents share an area (not only an edge).
bool prekryvaju(const Obdlznik& a, const Obdlznik& b) {
    constexpr double TOL = 1e-6;
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > TOL && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > TOL;
}

QString cislo(double v) { return base::py::qfmt_g(base::py::round(v, 1)); }

const QString NEROZDELENY = u"rozdelenie súboru na hárky sa určiť nedá, ručne"_s;

QString harkov(std::size_t n) { return QString::number(n) + (n >= 5 ? u" hárkov"_s : u" hárky"_s); }

// An entity as a record names it: a block reference by its block, another
// entity by its type, at the middle of what it draws.
QString opis(const dxf::entities::Entity* e, const Obdlznik& o) {
    const QString kde = u" (x "_s + cislo((o.x0 + o.x1) / 2) + u", y "_s + cislo((o.y0 + o.y1) / 2) + u")"_s;
    if (e->type() == dxf::entities::TypeId::Insert) return u"blok „"_s + e->dxf().get_str("name") + u"“"_s + kde;
    return QString::fromLatin1(e->dxftype().data(), static_cast<qsizetype>(e->dxftype().size())) + kde;
}

// The name of an object of a Tekla view, "<Type>-<drawing>-<id> - <view>"
// (the view left out by objects of no view): its type, drawing and view.
struct MenoObjektu {
    QString typ, vykres, pohlad;
};
std::optional<MenoObjektu> meno_objektu(const dxf::entities::Entity* e) {
    if (e->type() != dxf::entities::TypeId::Insert) return std::nullopt;
    const QString meno = e->dxf().get_str("name");
    const QRegularExpressionMatch m = NAZOV().match(meno);
    if (!m.hasMatch() || m.capturedLength(0) != meno.size()) return std::nullopt;
    return MenoObjektu{m.captured(1), m.captured(2), m.captured(4)};
}

// A title block: a block reference of no view's object whose texts, or the
// attributes of the reference, state the sheet's scale in any form the one
// reader of scales takes ("1:10", "M 1:10", "Scale 1 : 10").
bool je_peciatka(const dxf::entities::Document& doc, const dxf::entities::Entity* e,
                 const std::optional<MenoObjektu>& m) {
    if (e->type() != dxf::entities::TypeId::Insert || (m && !m->pohlad.isEmpty())) return false;
    for (const QString& t : _texty_vlozenia(doc, *e->as<dxf::entities::Insert>()))
        if (_mierka_textu(t)) return true;
    return false;
}

// A parts list: a block reference of no view's object whose block the
// export (or the renamer of the export through DWG) names a parts list.
bool je_zoznam(const dxf::entities::Entity* e, const std::optional<MenoObjektu>& m) {
    if (e->type() != dxf::entities::TypeId::Insert || (m && !m->pohlad.isEmpty())) return false;
    return base::py::lower(e->dxf().get_str("name")).contains(QLatin1String("part_list"));
}

// What a sheet holds once: its title block, its parts list. Each kind is
// looked for alone, so that a sheet is found by whichever of them it
// states, whatever its title block writes. A part's heading is none: a
// sheet of several parts heads each.
enum class Kotva { peciatka, zoznam };
constexpr Kotva KOTVY[] = {Kotva::peciatka, Kotva::zoznam};

// The kind as a record names it: two of them, or a sheet's with it.
QString meno_kotvy(Kotva k, bool mnozne) {
    switch (k) {
        case Kotva::peciatka: return mnozne ? u"dve popisové polia"_s : u"popisovým poľom"_s;
        case Kotva::zoznam: return mnozne ? u"dva kusovníky"_s : u"kusovníkom"_s;
    }
    return {};
}

// The nearest of the regions to `o` where it is clearly the nearest (at
// most half as far as the next); none where two are about as near.
std::optional<std::size_t> najblizsia(const Obdlznik& o, const std::vector<std::optional<Obdlznik>>& oblasti) {
    std::optional<std::size_t> naj;
    double d1 = std::numeric_limits<double>::infinity(), d2 = d1;
    for (std::size_t k = 0; k < oblasti.size(); ++k) {
        if (!oblasti[k]) continue;
        const double d = medzera(o, *oblasti[k]);
        if (d < d1) d2 = d1, d1 = d, naj = k;
        else if (d < d2)
            d2 = d;
    }
    if (!naj || !(d1 <= 0.5 * d2) || (d1 == 0.0 && d2 == 0.0)) return std::nullopt;
    return naj;
}

}  // namespace

HarkyVykresu _harky_vykresu(const dxf::entities::Document& doc) {
    HarkyVykresu out;
    std::vector<dxf::entities::Entity*> vsetky;
    for (dxf::entities::Entity* e : doc.modelspace())
        if (e) vsetky.push_back(e);
    const std::size_t n = vsetky.size();
    std::vector<std::optional<MenoObjektu>> mena(n);
    QStringList vykresy;
    for (std::size_t i = 0; i < n; ++i) {
        mena[i] = meno_objektu(vsetky[i]);
        // A drawing is one whose parts are drawn; the objects of a drawing
        // number no part carries (a frame, a title block) name no sheet.
        if (mena[i] && mena[i]->typ == QLatin1String("Part") && !vykresy.contains(mena[i]->vykres))
            vykresy << mena[i]->vykres;
    }
    std::vector<std::optional<Obdlznik>> rozsahy(n);
    bool rozsahy_zistene = false;
    const auto zisti_rozsahy = [&] {
        if (rozsahy_zistene) return;
        for (std::size_t i = 0; i < n; ++i) rozsahy[i] = rozsah(vsetky[i]);
        rozsahy_zistene = true;
    };
    // Whatever names no sheet (the parts lists, the title blocks, loose
    // entities) stands in the region of its sheet: the one clearly nearest
    // to it, the sheets' regions taken once from what names its sheet and
    // once more with what the first pass gave them. A sheet is a sheet of
    // a part: `bez_dielu` where one of them holds no part's drawing.
    struct Priradenie {
        std::vector<int> harok;
        QString nerozhodnute;
        bool bez_dielu = false;
    };
    const auto prirad = [&](std::vector<int> harok, const QStringList& mena_harkov) {
        const std::size_t pocet = static_cast<std::size_t>(mena_harkov.size());
        Priradenie r;
        for (int krok = 0; krok < 2; ++krok) {
            std::vector<std::optional<Obdlznik>> oblasti(pocet);
            for (std::size_t i = 0; i < n; ++i)
                if (harok[i] >= 0 && rozsahy[i]) rozsir(oblasti[static_cast<std::size_t>(harok[i])], *rozsahy[i]);
            std::vector<int> nove = harok;
            for (std::size_t i = 0; i < n; ++i)
                if (harok[i] < 0 && rozsahy[i])
                    if (const std::optional<std::size_t> k = najblizsia(*rozsahy[i], oblasti))
                        nove[i] = static_cast<int>(*k);
            harok = std::move(nove);
        }
        QStringList nejasne;
        for (std::size_t i = 0; i < n; ++i)
            if (harok[i] < 0 && rozsahy[i] && nejasne.size() < 3) nejasne << opis(vsetky[i], *rozsahy[i]);
        if (!nejasne.isEmpty()) {
            r.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u" ("_s + mena_harkov.join(u", "_s) + u"), no "_s +
                             nejasne.join(u", "_s) + u" nestojí zjavne na jednom z nich — "_s + NEROZDELENY;
            return r;
        }
        std::vector<std::optional<Obdlznik>> oblasti(pocet);
        std::vector<bool> s_dielom(pocet, false);
        for (std::size_t i = 0; i < n; ++i) {
            if (harok[i] < 0) continue;
            const auto k = static_cast<std::size_t>(harok[i]);
            if (rozsahy[i]) rozsir(oblasti[k], *rozsahy[i]);
            if (mena[i] && mena[i]->typ == QLatin1String("Part")) s_dielom[k] = true;
        }
        for (std::size_t a = 0; a < pocet; ++a)
            for (std::size_t b = a + 1; b < pocet; ++b)
                if (oblasti[a] && oblasti[b] && prekryvaju(*oblasti[a], *oblasti[b])) {
                    r.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u", "_s +
                                     mena_harkov[static_cast<qsizetype>(a)] + u" a "_s +
                                     mena_harkov[static_cast<qsizetype>(b)] +
                                     u" sa na ňom prekrývajú (ku ktorému patrí zoznam, nadpis či popisové pole, "
                                     u"výkres nehovorí) — "_s +
                                     NEROZDELENY;
                    return r;
                }
        r.bez_dielu = std::find(s_dielom.begin(), s_dielom.end(), false) != s_dielom.end();
        r.harok = std::move(harok);
        return r;
    };
    // What draws nothing goes with the first sheet.
    const auto rozdel = [&](const std::vector<int>& harok, const QStringList& mena_harkov) {
        out.mena = mena_harkov;
        out.harky.resize(static_cast<std::size_t>(mena_harkov.size()));
        for (std::size_t i = 0; i < n; ++i)
            out.harky[static_cast<std::size_t>(std::max(harok[i], 0))].push_back(vsetky[i]);
        return out;
    };
    if (vykresy.size() >= 2) {
        // The export names every object of a view by its drawing: the
        // drawings are the sheets.
        zisti_rozsahy();
        std::vector<int> harok(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            if (mena[i]) harok[i] = static_cast<int>(vykresy.indexOf(mena[i]->vykres));  // -1: by its region
        QStringList m;
        for (const QString& v : vykresy) m << u"výkres "_s + v;
        Priradenie r = prirad(std::move(harok), m);
        if (!r.nerozhodnute.isEmpty()) {
            out.mena = m;
            out.nerozhodnute = r.nerozhodnute;
            return out;
        }
        return rozdel(r.harok, m);
    }
    // One drawing's names (the export to DWG names every sheet's objects
    // alike): a sheet is the region of what it holds once, its title block
    // or its parts list. Of each kind, those nearer each
    // other than either is to any part's drawing stand in one sheet's place
    // (a title area, a list beside an assembly list). The kind that finds
    // the most sheets gives them, the others going where they stand as the
    // rest does; where a sheet so found holds no part, the kind that finds
    // the next most. A kind that finds two sheets or more
    // but leaves the split undecided refuses the file, unless another kind
    // splits it.
    std::vector<std::vector<std::size_t>> kotvy(std::size(KOTVY));
    for (std::size_t i = 0; i < n; ++i) {
        if (je_peciatka(doc, vsetky[i], mena[i])) kotvy[0].push_back(i);
        else if (je_zoznam(vsetky[i], mena[i]))
            kotvy[1].push_back(i);
    }
    if (std::all_of(kotvy.begin(), kotvy.end(), [](const auto& k) { return k.size() < 2; })) return out;
    zisti_rozsahy();
    // Two of one kind drawn over each other: two sheets on one place.
    for (std::size_t d = 0; d < kotvy.size(); ++d) {
        const std::vector<std::size_t>& k = kotvy[d];
        for (std::size_t a = 0; a < k.size(); ++a)
            for (std::size_t b = a + 1; b < k.size(); ++b)
                if (rozsahy[k[a]] && rozsahy[k[b]] && prekryvaju(*rozsahy[k[a]], *rozsahy[k[b]])) {
                    out.nerozhodnute = u"výkres obsahuje "_s + meno_kotvy(KOTVY[d], true) + u" cez seba ("_s +
                                       opis(vsetky[k[a]], *rozsahy[k[a]]) + u", "_s +
                                       opis(vsetky[k[b]], *rozsahy[k[b]]) + u"): dva hárky na jednom mieste — "_s +
                                       NEROZDELENY;
                    return out;
                }
    }
    std::vector<double> k_dielu(n, std::numeric_limits<double>::infinity());
    for (const std::vector<std::size_t>& k : kotvy)
        for (const std::size_t a : k) {
            if (!rozsahy[a]) continue;
            for (std::size_t i = 0; i < n; ++i)
                if (mena[i] && mena[i]->typ == QLatin1String("Part") && rozsahy[i])
                    k_dielu[a] = std::min(k_dielu[a], medzera(*rozsahy[a], *rozsahy[i]));
        }
    // The sheets one kind finds: each of its objects' sheet, and the names.
    struct Najdene {
        std::vector<int> harok;
        QStringList mena;
    };
    std::vector<Najdene> najdene(kotvy.size());
    for (std::size_t d = 0; d < kotvy.size(); ++d) {
        const std::vector<std::size_t>& k = kotvy[d];
        std::vector<std::size_t> skupina(k.size());
        for (std::size_t a = 0; a < k.size(); ++a) skupina[a] = a;
        for (std::size_t a = 0; a < k.size(); ++a)
            for (std::size_t b = a + 1; b < k.size(); ++b) {
                if (!rozsahy[k[a]] || !rozsahy[k[b]]) continue;
                if (medzera(*rozsahy[k[a]], *rozsahy[k[b]]) < std::min(k_dielu[k[a]], k_dielu[k[b]])) {
                    const std::size_t z = skupina[b], na = skupina[a];
                    for (std::size_t& x : skupina)
                        if (x == z) x = na;
                }
            }
        Najdene& f = najdene[d];
        f.harok.assign(n, -1);
        std::map<std::size_t, int> cislo_skupiny;
        for (std::size_t a = 0; a < k.size(); ++a) {
            if (!rozsahy[k[a]]) continue;
            const auto [it, novy] = cislo_skupiny.try_emplace(skupina[a], static_cast<int>(cislo_skupiny.size()));
            f.harok[k[a]] = it->second;
            if (novy) {
                const Obdlznik& o = *rozsahy[k[a]];
                f.mena << u"hárok s "_s + meno_kotvy(KOTVY[d], false) + u" pri x "_s + cislo((o.x0 + o.x1) / 2) +
                              u", y "_s + cislo((o.y0 + o.y1) / 2);
            }
        }
    }
    std::vector<std::size_t> poradie;
    for (std::size_t d = 0; d < kotvy.size(); ++d)
        if (najdene[d].mena.size() >= 2) poradie.push_back(d);
    std::stable_sort(poradie.begin(), poradie.end(),
                     [&](std::size_t x, std::size_t y) { return najdene[x].mena.size() > najdene[y].mena.size(); });
    for (const std::size_t d : poradie) {
        Priradenie r = prirad(najdene[d].harok, najdene[d].mena);
        if (!r.nerozhodnute.isEmpty()) {
            if (out.nerozhodnute.isEmpty()) {
                out.nerozhodnute = r.nerozhodnute;
                out.mena = najdene[d].mena;
            }
            continue;
        }
        if (r.bez_dielu) continue;
        out.nerozhodnute.clear();
        return rozdel(r.harok, najdene[d].mena);
    }
    // No kind finds sheets that each hold a part: one sheet, unless one
    // left the split undecided.
    if (out.nerozhodnute.isEmpty()) out.mena.clear();
    return out;
}

ModelHarku::ModelHarku(dxf::entities::Document& doc)
    : msp_(*doc.modelspace().block()), vsetky_(doc.modelspace().snapshot()) {
    for (dxf::entities::Entity* e : vsetky_) msp_.detach_loaded(e);
}

void ModelHarku::ukaz(const std::vector<dxf::entities::Entity*>& harok) {
    skry();
    for (dxf::entities::Entity* e : harok) msp_.append_loaded(e);
    ukazane_ = harok;
}

void ModelHarku::skry() {
    for (dxf::entities::Entity* e : ukazane_) msp_.detach_loaded(e);
    ukazane_.clear();
}

ModelHarku::~ModelHarku() {
    skry();
    for (dxf::entities::Entity* e : vsetky_) msp_.append_loaded(e);
}

}  // namespace tekla::tekla_dxf
