#pragma once
// A small Tekla sheet (diel_harok.hpp) as it comes out of the export to
// DWG: every object of model space an anonymous block "*U<n>" of its own,
// its entities on the layer its kind has in the installation's language
// (English here), and every arc of every block drawn as straight chords,
// four to a quarter circle (a slot's half circles among them). Circles stay
// circles.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include <QString>

#include "dxf/entities/entities.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace tekla::testy {

inline void na_dwg(Harok& h, int tetiv_na_stvrt = 4) {
    using namespace Qt::StringLiterals;
    static const std::map<QString, QString> VRSTVA = {
        {u"Part"_s, u"Part"_s},
        {u"Bolt"_s, u"Bolt"_s},
        {u"StraightDimension"_s, u"Dimension"_s},
        {u"Mark"_s, u"Part mark"_s},
        {u"Text"_s, u"Text"_s},
        {u"Unknown"_s, u"Other object type"_s},
        {u"workshop_part_list"_s, u"Other object type"_s},
    };
    dxf::entities::Document& doc = h.v.doc();
    std::vector<std::pair<QString, QString>> mena;
    int n = 0;
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const QString stare = e->dxf().get_str("name");
        const auto it = VRSTVA.find(stare.section(QLatin1Char('-'), 0, 0));
        const QString vrstva = it != VRSTVA.end() ? it->second : u"Other object type"_s;
        dxf::entities::BlockLayout* b = doc.blocks().get(stare);
        if (!b) continue;
        for (dxf::entities::Entity* be : b->query("*")) {
            be->dxf().set("layer", dxf::tags::Value(vrstva));
            if (be->dxftype() != "ARC") continue;
            const auto* a = be->as<dxf::entities::Arc>();
            const dxf::tags::Vec3 c = a->center();
            const double r = a->radius(), a0 = a->start_angle();
            double a1 = a->end_angle();
            while (a1 <= a0) a1 += 360;
            const int kusov = std::max(1, static_cast<int>(std::lround((a1 - a0) / 90.0 * tetiv_na_stvrt)));
            dxf::entities::AttrList atr = {{"layer", dxf::tags::Value(vrstva)}};
            if (be->dxf().has("linetype")) atr.push_back({"linetype", be->dxf().get("linetype")});
            const auto bod = [&](int i) {
                const double u = (a0 + (a1 - a0) * i / kusov) * std::numbers::pi / 180;
                return dxf::tags::Vec3{c.x + r * std::cos(u), c.y + r * std::sin(u), 0};
            };
            for (int i = 0; i < kusov; ++i) b->add_line(bod(i), bod(i + 1), atr);
            b->delete_entity(be);
        }
        const QString nove = QStringLiteral("*U%1").arg(++n);
        mena.emplace_back(stare, nove);
        e->dxf().set("name", dxf::tags::Value(nove));
    }
    for (const auto& [s, nv] : mena) doc.blocks().rename_block(s, nv);
}

}  // namespace tekla::testy
