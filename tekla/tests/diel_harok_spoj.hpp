#pragma once
// Two sheets of the tests' writer (diel_harok.hpp) in one file, as a file
// holding several drawings: the second sheet's blocks copied into the
// first's document beside it, its objects named under a drawing number of
// their own with its views numbered from 1 (the export of two drawings), or
// under the first's drawing with its views numbered on past the first's;
// and a sheet's frame.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/transform.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace tekla::testy {

struct Pripojenie {
    int vykres = 2;          // the drawing number the second sheet's objects carry
    int posun_pohladov = 0;  // added to each of its view numbers
    double dx = 3000;        // the second sheet moved so far along x
    double dy = 0;           // and so far along y
};

// Sheet `b` put into sheet `a`: every block `b`'s model space references
// copied under a name of its own (an object of a view "<Type>-<d>-<id> -
// <view>" with the drawing of `p`, its id moved past every id of `a` and its
// view by `p.posun_pohladov`; an anonymous block a new anonymous name; any
// other block its name and "-<drawing>"), its entities moved by `p.dx` and `p.dy`,
// referenced from `a`'s model space at the origin; and the loose entities of
// `b`'s model space (a polyline with its corners) moved likewise.
inline void pripoj(Harok& a, Harok& b, const Pripojenie& p) {
    using namespace Qt::StringLiterals;
    static const QRegularExpression NAZ(u"^([A-Za-z]+)-(\\d+)-(\\d+)(?: - (\\d+))?$"_s);
    dxf::entities::Document& da = a.v.doc();
    dxf::entities::Document& db = b.v.doc();
    const dxf::geom::Matrix44 posun = dxf::geom::Matrix44::translate(p.dx, p.dy, 0);
    const auto kopia = [&](dxf::entities::BaseLayout& kam, const dxf::entities::Entity& e) {
        dxf::entities::AttrList atr;
        for (const std::string& m : e.dxf().present())
            if (m != "handle" && m != "owner") atr.emplace_back(m, e.dxf().get(m));
        dxf::entities::Entity* n = kam.new_entity(e.dxftype(), atr);
        // A polyline's corners are no attributes of it.
        if (const auto* p = e.as<dxf::entities::LWPolyline>())
            n->as<dxf::entities::LWPolyline>()->set_points(p->vertices());
        dxf::tools::transform(*n, posun);
        return n;
    };
    int anonymne = 0;
    for (const dxf::entities::BlockLayout* bl : da.blocks().all())
        if (bl->is_anonymous()) ++anonymne;
    const int id_od = 100000 * p.vykres + p.posun_pohladov * 1000;
    std::map<QString, QString> mena;
    for (dxf::entities::Entity* e : db.modelspace().query("*")) {
        if (e->dxftype() != "INSERT") {
            kopia(a.v.model(), *e);
            continue;
        }
        const QString stare = e->dxf().get_str("name");
        if (const auto it = mena.find(stare); it != mena.end()) {
            a.v.vloz(a.v.model(), it->second);
            continue;
        }
        QString nove;
        if (const QRegularExpressionMatch m = NAZ.match(stare); m.hasMatch()) {
            nove = u"%1-%2-%3"_s.arg(m.captured(1)).arg(p.vykres).arg(m.captured(3).toInt() + id_od);
            if (m.capturedLength(4) > 0) nove += u" - %1"_s.arg(m.captured(4).toInt() + p.posun_pohladov);
        } else if (stare.startsWith(QLatin1Char('*'))) {
            nove = u"*U%1"_s.arg(++anonymne + 100000);
        } else {
            nove = stare + u"-%1"_s.arg(p.vykres);
        }
        mena.emplace(stare, nove);
        dxf::entities::BaseLayout& blk = a.v.blok(nove);
        if (const dxf::entities::BlockLayout* z = db.blocks().get(stare))
            for (dxf::entities::Entity* be : z->query("*")) kopia(blk, *be);
        a.v.vloz(a.v.model(), nove);
    }
}

// How far to move sheet `b` along x so that it stands `medzera` drawn units
// right of everything sheet `a` draws.
inline double vedla(Harok& a, Harok& b, double medzera = 2500) {
    const auto rozsah = [](Harok& h) {
        std::vector<const dxf::entities::Entity*> e;
        for (const dxf::entities::Entity* x : h.v.doc().modelspace()) e.push_back(x);
        return dxf::tools::bbox::extents(e, true);
    };
    const dxf::geom::BoundingBox ra = rozsah(a), rb = rozsah(b);
    if (!ra.has_data || !rb.has_data) return medzera;
    return ra.extmax.x - rb.extmin.x + medzera;
}

// How a sheet's frame is drawn.
enum class Ram {
    lomena,     // a closed LWPOLYLINE loose in the model space
    ciary,      // four LINEs loose in the model space
    v_peciatke  // four LINEs in the block of the title block
};

// The extent of everything sheet h draws.
inline std::array<double, 4> rozsah_harku(Harok& h) {
    std::vector<const dxf::entities::Entity*> e;
    for (const dxf::entities::Entity* x : h.v.doc().modelspace()) e.push_back(x);
    const dxf::geom::BoundingBox b = dxf::tools::bbox::extents(e, true);
    return {b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
}

// A frame `okraj` round everything sheet h draws.
inline void oramuj(Harok& h, Ram forma, double okraj = 5) {
    const auto [x0a, y0a, x1a, y1a] = rozsah_harku(h);
    const double x0 = x0a - okraj, y0 = y0a - okraj, x1 = x1a + okraj, y1 = y1a + okraj;
    if (forma == Ram::lomena) {
        h.v.lwpoly(h.v.model(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
        return;
    }
    dxf::entities::BaseLayout& kde = forma == Ram::ciary ? static_cast<dxf::entities::BaseLayout&>(h.v.model())
                                                         : blok_listu(h, QStringLiteral("Unknown-1-9000"));
    h.v.ciara(kde, x0, y0, x1, y0);
    h.v.ciara(kde, x1, y0, x1, y1);
    h.v.ciara(kde, x1, y1, x0, y1);
    h.v.ciara(kde, x0, y1, x0, y0);
}

// The title block's scale text left out: the sheet states its scale
// nowhere but in its figures.
inline void bez_mierky(Harok& h) {
    if (dxf::entities::BlockLayout* b = h.v.doc().blocks().get(QStringLiteral("Unknown-1-9000")))
        for (dxf::entities::Entity* e : b->query("TEXT"))
            if (e->dxf().get_str("text").startsWith(QStringLiteral("1:"))) b->delete_entity(e);
}

}  // namespace tekla::testy
