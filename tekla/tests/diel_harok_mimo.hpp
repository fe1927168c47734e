#pragma once
// A small Tekla sheet (diel_harok.hpp) whose blocks are stored about base
// points of their own and placed there, as a conversion from DWG may write
// them: each block of model space gets a placement of its reference (an
// insertion point off the origin, now and then a base point of the block, a
// quarter turn or more, a uniform scale of 2 or 1/2) and its entities the
// inverse of it, so that the sheet looks exactly as before.

#include <cstdint>
#include <map>
#include <random>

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

}  // namespace tekla::testy
