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

// A title block: a block reference of no view's object whose texts state
// the sheet's scale ("1:10").
bool je_peciatka(const dxf::entities::Document& doc, const dxf::entities::Entity* e,
                 const std::optional<MenoObjektu>& m) {
    if (e->type() != dxf::entities::TypeId::Insert || (m && !m->pohlad.isEmpty())) return false;
    const QString meno = e->dxf().get_str("name");
    if (!doc.blocks().get(meno)) return false;
    for (const TextBloku& t : _texty(doc, meno))
        if (_mierka_textu(t.text)) return true;
    return false;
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
    std::vector<int> harok(n, -1);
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
    std::size_t pocet = 0;
    if (vykresy.size() >= 2) {
        // The export names every object of a view by its drawing: the
        // drawings are the sheets.
        pocet = static_cast<std::size_t>(vykresy.size());
        for (std::size_t i = 0; i < n; ++i)
            if (mena[i]) harok[i] = static_cast<int>(vykresy.indexOf(mena[i]->vykres));  // -1: by its region
        for (const QString& v : vykresy) out.mena << u"výkres "_s + v;
    } else {
        // One drawing's names (the export to DWG names every sheet's objects
        // alike): a sheet is the region of its title block. Title blocks
        // nearer each other than either is to any part's drawing stand in
        // one sheet's title area.
        std::vector<std::size_t> peciatky;
        for (std::size_t i = 0; i < n; ++i)
            if (je_peciatka(doc, vsetky[i], mena[i])) peciatky.push_back(i);
        if (peciatky.size() < 2) return out;
        zisti_rozsahy();
        // Two title blocks drawn over each other: two sheets on one place.
        for (std::size_t a = 0; a < peciatky.size(); ++a)
            for (std::size_t b = a + 1; b < peciatky.size(); ++b)
                if (rozsahy[peciatky[a]] && rozsahy[peciatky[b]] &&
                    prekryvaju(*rozsahy[peciatky[a]], *rozsahy[peciatky[b]])) {
                    out.nerozhodnute = u"výkres obsahuje dve popisové polia cez seba ("_s +
                                       opis(vsetky[peciatky[a]], *rozsahy[peciatky[a]]) + u", "_s +
                                       opis(vsetky[peciatky[b]], *rozsahy[peciatky[b]]) + u"): dva hárky na jednom "_s +
                                       u"mieste — "_s + NEROZDELENY;
                    return out;
                }
        std::vector<std::size_t> skupina(peciatky.size());
        for (std::size_t a = 0; a < peciatky.size(); ++a) skupina[a] = a;
        std::vector<double> k_dielu(peciatky.size(), std::numeric_limits<double>::infinity());
        for (std::size_t a = 0; a < peciatky.size(); ++a) {
            if (!rozsahy[peciatky[a]]) continue;
            for (std::size_t i = 0; i < n; ++i)
                if (mena[i] && mena[i]->typ == QLatin1String("Part") && rozsahy[i])
                    k_dielu[a] = std::min(k_dielu[a], medzera(*rozsahy[peciatky[a]], *rozsahy[i]));
        }
        for (std::size_t a = 0; a < peciatky.size(); ++a)
            for (std::size_t b = a + 1; b < peciatky.size(); ++b) {
                if (!rozsahy[peciatky[a]] || !rozsahy[peciatky[b]]) continue;
                if (medzera(*rozsahy[peciatky[a]], *rozsahy[peciatky[b]]) < std::min(k_dielu[a], k_dielu[b])) {
                    const std::size_t z = skupina[b], na = skupina[a];
                    for (std::size_t& s : skupina)
                        if (s == z) s = na;
                }
            }
        std::map<std::size_t, int> cislo_skupiny;
        for (std::size_t a = 0; a < peciatky.size(); ++a) {
            if (!rozsahy[peciatky[a]]) continue;
            const auto [it, novy] = cislo_skupiny.try_emplace(skupina[a], static_cast<int>(cislo_skupiny.size()));
            harok[peciatky[a]] = it->second;
            if (novy) {
                const Obdlznik& o = *rozsahy[peciatky[a]];
                out.mena << u"hárok s popisovým poľom pri x "_s + cislo((o.x0 + o.x1) / 2) + u", y "_s +
                                cislo((o.y0 + o.y1) / 2);
            }
        }
        pocet = cislo_skupiny.size();
        if (pocet < 2) {
            out.mena.clear();
            return out;
        }
    }
    zisti_rozsahy();
    // Whatever names no drawing (the parts lists, the title blocks, loose
    // entities) stands in the region of its sheet: the one clearly nearest
    // to it, the sheets' regions taken once from what names its sheet and
    // once more with what the first pass gave them.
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
        out.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u" ("_s + out.mena.join(u", "_s) + u"), no "_s +
                           nejasne.join(u", "_s) + u" nestojí zjavne na jednom z nich — "_s + NEROZDELENY;
        return out;
    }
    std::vector<std::optional<Obdlznik>> oblasti(pocet);
    for (std::size_t i = 0; i < n; ++i)
        if (harok[i] >= 0 && rozsahy[i]) rozsir(oblasti[static_cast<std::size_t>(harok[i])], *rozsahy[i]);
    for (std::size_t a = 0; a < pocet; ++a)
        for (std::size_t b = a + 1; b < pocet; ++b)
            if (oblasti[a] && oblasti[b] && prekryvaju(*oblasti[a], *oblasti[b])) {
                out.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u", "_s +
                                   out.mena[static_cast<qsizetype>(a)] + u" a "_s +
                                   out.mena[static_cast<qsizetype>(b)] +
                                   u" sa na ňom prekrývajú (ku ktorému patrí zoznam, nadpis či popisové pole, "
                                   u"výkres nehovorí) — "_s +
                                   NEROZDELENY;
                return out;
            }
    // What draws nothing goes with the first sheet.
    out.harky.resize(pocet);
    for (std::size_t i = 0; i < n; ++i) out.harky[static_cast<std::size_t>(std::max(harok[i], 0))].push_back(vsetky[i]);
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
