// The sheets of one Tekla drawing file: a file may hold several drawings,
// each a sheet with its own heading, parts list, title block and views
// numbered from 1. The model space is split into them before the reading,
// and each is read as a sheet alone.

#include <algorithm>
#include <optional>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_pohlady_detail.hpp"

namespace tekla::tekla_dxf {

using namespace Qt::StringLiterals;

namespace {

namespace hs = tekla::harky_suboru;

QString cislo(double v) { return base::py::qfmt_g(base::py::round(v, 1)); }

// An entity as a record names it: a block reference by its block, another
// entity by its type, at the middle of what it draws.
QString opis(const dxf::entities::Entity* e, const hs::Obdlznik& o) {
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

bool je_peciatka(const dxf::entities::Document& doc, const dxf::entities::Entity* e,
                 const std::optional<MenoObjektu>& m) {
    if (e->type() != dxf::entities::TypeId::Insert || (m && !m->pohlad.isEmpty())) return false;
    for (const QString& t : _texty_vlozenia(doc, *e->as<dxf::entities::Insert>()))
        if (_mierka_textu(t)) return true;
    return false;
}

bool je_zoznam(const dxf::entities::Entity* e, const std::optional<MenoObjektu>& m) {
    if (e->type() != dxf::entities::TypeId::Insert || (m && !m->pohlad.isEmpty())) return false;
    return base::py::lower(e->dxf().get_str("name")).contains(QLatin1String("part_list"));
}

}  // namespace

bool _je_peciatka(const dxf::entities::Document& doc, const dxf::entities::Entity* e) {
    return e && je_peciatka(doc, e, meno_objektu(e));
}

bool _je_zoznam(const dxf::entities::Entity* e) { return e && je_zoznam(e, meno_objektu(e)); }

HarkyVykresu _harky_vykresu(const dxf::entities::Document& doc) {
    HarkyVykresu out;
    std::vector<dxf::entities::Entity*> vsetky;
    for (dxf::entities::Entity* e : doc.modelspace())
        if (e) vsetky.push_back(e);
    const std::size_t n = vsetky.size();
    std::vector<hs::Polozka> polozky(n);
    // A drawing is one whose parts are drawn; the objects of a drawing
    // number no part carries (a frame, a title block) name no sheet.
    QStringList vykresy;
    std::vector<std::optional<MenoObjektu>> mena(n);
    for (std::size_t i = 0; i < n; ++i) {
        mena[i] = meno_objektu(vsetky[i]);
        if (mena[i] && mena[i]->typ == QLatin1String("Part") && !vykresy.contains(mena[i]->vykres))
            vykresy << mena[i]->vykres;
    }
    // The frames stand loose in the model space or in the blocks of no view
    // (a title block drawn with its frame); a view's own lines frame none.
    std::vector<const dxf::entities::Entity*> mimo_pohladov;
    for (std::size_t i = 0; i < n; ++i) {
        hs::Polozka& p = polozky[i];
        p.rozsah = hs::rozsah_entity(vsetky[i]);
        if (p.rozsah) p.opis = opis(vsetky[i], *p.rozsah);
        if (mena[i]) p.vykres = static_cast<int>(vykresy.indexOf(mena[i]->vykres));
        if (mena[i] && mena[i]->typ == QLatin1String("Part")) p.rola = hs::Rola::diel;
        else if (je_peciatka(doc, vsetky[i], mena[i]))
            p.rola = hs::Rola::peciatka;
        else if (je_zoznam(vsetky[i], mena[i]))
            p.rola = hs::Rola::zoznam;
        else if (vsetky[i]->type() == dxf::entities::TypeId::Insert && (!mena[i] || mena[i]->pohlad.isEmpty()))
            p.rola = hs::Rola::tabulka;
        if (!mena[i] || mena[i]->pohlad.isEmpty()) mimo_pohladov.push_back(vsetky[i]);
    }
    const std::vector<hs::Obdlznik> ramy = hs::ramy(doc, mimo_pohladov, true);
    hs::Rozdelenie r = hs::rozdel(polozky, vykresy, ramy);
    // Sheets that only the parts lists find, left undecided: the lists are
    // one sheet's (a part list and an assembly list set apart), read as
    // one sheet as without them.
    if (!r.nerozhodnute.isEmpty() && r.nerozhodnute.contains(u"hárok s kusovníkom"_s)) {
        for (hs::Polozka& p : polozky)
            if (p.rola == hs::Rola::zoznam) p.rola = hs::Rola::ine;
        const std::size_t krokov = r.krokov;
        r = hs::rozdel(polozky, vykresy, ramy);
        r.krokov += krokov;
    }
    out.krokov = r.krokov;
    out.nerozhodnute = r.nerozhodnute;
    if (!r.nerozhodnute.isEmpty() || r.pocet() < 2) return out;
    out.mena = r.mena;
    for (std::size_t k = 0; k < r.pocet(); ++k) {
        QString kde = u"hárok "_s + QString::number(k + 1) + u" z "_s + QString::number(r.pocet()) + u" ("_s +
                      r.mena[static_cast<qsizetype>(k)];
        if (const std::optional<hs::Obdlznik>& o = r.oblasti[k];
            o && !r.mena[static_cast<qsizetype>(k)].contains(u" pri x "_s))
            kde += u", pri x "_s + cislo((o->x0 + o->x1) / 2) + u", y "_s + cislo((o->y0 + o->y1) / 2);
        out.kde << kde + u")"_s;
    }
    // What draws nothing goes with the first sheet.
    out.harky.resize(r.pocet());
    for (std::size_t i = 0; i < n; ++i)
        out.harky[static_cast<std::size_t>(std::max(r.harok[i], 0))].push_back(vsetky[i]);
    return out;
}

}  // namespace tekla::tekla_dxf
