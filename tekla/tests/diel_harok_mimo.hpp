#pragma once
// A small Tekla sheet (diel_harok.hpp) whose blocks are stored about base
// points of their own and placed there, as a conversion from DWG may write
// them: each block of model space gets a placement of its reference (an
// insertion point off the origin, now and then a base point of the block, a
// quarter turn or more, a uniform scale of 2 or 1/2) and its entities the
// inverse of it, so that the sheet looks exactly as before.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <QString>

#include "dxf/entities/entities.hpp"
#include "dxf/tools/transform.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace tekla::testy {

// How a block is placed: its reference's insertion point, turn and scale and
// the block's base point.
struct Umiestnenie {
    double x = 0, y = 0;
    double uhol = 0, mierka = 1;
    double bx = 0, by = 0;
};

// Block `b`, referenced by `v`, stored about its placement `u`.
inline void umiestni(dxf::entities::Insert& v, dxf::entities::BlockLayout& b, const Umiestnenie& u) {
    v.dxf().set("insert", dxf::tags::Vec3{u.x, u.y, 0});
    v.dxf().set("rotation", u.uhol);
    for (const char* k : {"xscale", "yscale", "zscale"}) v.dxf().set(k, u.mierka);
    if (dxf::entities::Entity* blk = b.block_entity()) blk->dxf().set("base_point", dxf::tags::Vec3{u.bx, u.by, 0});
    const dxf::geom::Matrix44 spat = v.matrix44().inverse();
    for (dxf::entities::Entity* e : b.snapshot()) dxf::tools::transform(*e, spat);
}

// Every block of model space of sheet h so stored, each placement drawn from
// `semeno`.
inline void mimo_pociatku(Harok& h, std::uint64_t semeno) {
    std::mt19937_64 g(semeno);
    const auto po = [&g](long a, long b, double krok) {
        return krok * static_cast<double>(a + static_cast<long>(g() % static_cast<std::uint64_t>(b - a + 1)));
    };
    dxf::entities::Document& doc = h.v.doc();
    std::map<const dxf::entities::BlockLayout*, int> odkazov;
    for (const dxf::entities::BlockLayout* b : doc.blocks())
        for (const dxf::entities::Entity* e : *b)
            if (const auto* v = e->as<dxf::entities::Insert>()) ++odkazov[v->block()];
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        auto* v = e->as<dxf::entities::Insert>();
        dxf::entities::BlockLayout* b = v ? v->block() : nullptr;
        // A block several references place stays where it is.
        if (!b || odkazov[b] != 1) continue;
        Umiestnenie u;
        u.x = po(-3200, 3200, 0.125);
        u.y = po(-3200, 3200, 0.125);
        if (g() % 2 == 0) u.bx = po(-800, 800, 0.25), u.by = po(-800, 800, 0.25);
        static constexpr double UHLY[] = {0, 0, 90, 180, 270};
        static constexpr double MIERKY[] = {1, 1, 1, 2, 0.5};
        u.uhol = UHLY[g() % 5];
        u.mierka = MIERKY[g() % 5];
        umiestni(*v, *b, u);
    }
}

// The references of model space of sheet h grouped into blocks, as an
// export or a conversion may group a sheet: the references of one key
// (`kluc`; an empty key stays where it is) into one block of the name
// `meno` gives that key, the block placed by one reference at `u` and its
// references stored about it, so that the sheet looks exactly as before.
inline void zoskup(Harok& h, const std::function<QString(const dxf::entities::Insert&)>& kluc,
                   const std::function<QString(const QString&)>& meno, const Umiestnenie& u) {
    dxf::entities::Document& doc = h.v.doc();
    std::map<QString, std::vector<dxf::entities::Insert*>> skupiny;
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT"))
        if (auto* v = e->as<dxf::entities::Insert>())
            if (const QString k = kluc(*v); !k.isEmpty()) skupiny[k].push_back(v);
    for (const auto& [k, vs] : skupiny) {
        const QString m = meno(k);
        dxf::entities::BaseLayout& b = h.v.blok(m);
        for (dxf::entities::Insert* v : vs) {
            b.add_entity(v->copy());
            doc.modelspace().delete_entity(v);
        }
        dxf::entities::Insert* r = h.v.vloz(h.v.model(), m);
        umiestni(*r, *doc.blocks().get(m), u);
    }
}

// Every circle of the bolt groups of sheet h drawn as a reference to one
// block per radius and line type holding the circle about its centre
// (named `predpona` and its number), placed at the circle's centre: a hole drawn as a block
// placed at each hole of its size.
inline void diery_ako_bloky(Harok& h, const QString& predpona) {
    dxf::entities::Document& doc = h.v.doc();
    std::vector<dxf::entities::BlockLayout*> bloky;
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT"))
        if (auto* v = e->as<dxf::entities::Insert>(); v && v->block())
            for (const dxf::entities::Entity* x : *v->block())
                if (x->dxftype() == "CIRCLE" && x->dxf().get_str("layer") == QStringLiteral("Bolt")) {
                    bloky.push_back(v->block());
                    break;
                }
    // The direct export's bolt groups by their names, through DWG by their layer.
    for (dxf::entities::BlockLayout* b : doc.blocks().all())
        if (b->name().startsWith(QStringLiteral("Bolt-")) && std::find(bloky.begin(), bloky.end(), b) == bloky.end())
            bloky.push_back(b);
    std::map<std::pair<double, QString>, QString> podla_polomeru;  // by radius and line type
    for (dxf::entities::BlockLayout* b : bloky)
        for (dxf::entities::Entity* e : b->query("CIRCLE")) {
            const auto* k = e->as<dxf::entities::Circle>();
            const std::pair<double, QString> kluc{k->radius(), e->dxf().get_str("linetype")};
            const double r = kluc.first;
            const dxf::tags::Value vrstva = e->dxf().get("layer");
            auto it = podla_polomeru.find(kluc);
            if (it == podla_polomeru.end()) {
                it = podla_polomeru.emplace(kluc, predpona + QString::number(podla_polomeru.size() + 1)).first;
                dxf::entities::AttrList atr = {{"layer", vrstva}};
                if (e->dxf().has("linetype")) atr.push_back({"linetype", e->dxf().get("linetype")});
                h.v.blok(it->second).add_circle({0, 0, 0}, r, atr);
            }
            b->add_blockref(it->second, k->center(), {{"layer", vrstva}});
            b->delete_entity(e);
        }
}

}  // namespace tekla::testy
