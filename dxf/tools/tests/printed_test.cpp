// What a plot shows: entities the printed sheet leaves out, and entities
// whose extrusion points away from the viewer turned to face it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tools/printed.hpp"

namespace dxf_printed_test {

using namespace Qt::StringLiterals;
using namespace dxf::entities;
using dxf::tags::Value;
using dxf::tags::Vec3;

namespace {

// The document written and read again, as a file would come.
std::unique_ptr<Document> znova(const Document& d) {
    const QByteArray b = d.to_dxf();
    return read_bytes(std::string_view(b.constData(), size_t(b.size())));
}

}  // namespace

TEST(PrintedSheet, WhatAPlotLeavesOutIsFoundInLayoutsAndBlocks) {
    auto d = Document::new_document();
    d->layers().add(u"VYP"_s, {{"color", Value(-7LL)}});
    d->layers().add(u"ZMR"_s, {{"flags", Value(1LL)}});
    d->layers().add(u"Defpoints"_s);
    d->layers().add(u"HRANY"_s);
    Layout& m = d->modelspace();
    // name of each entity by its radius
    m.add_circle({0, 0, 0}, 1, {{"layer", Value(u"HRANY"_s)}});  // printed
    m.add_circle({0, 0, 0}, 2, {{"layer", Value(u"VYP"_s)}});
    m.add_circle({0, 0, 0}, 3, {{"layer", Value(u"ZMR"_s)}});
    m.add_circle({0, 0, 0}, 4, {{"layer", Value(u"DEFPOINTS"_s)}});
    m.add_circle({0, 0, 0}, 5, {{"invisible", Value(1LL)}});
    m.add_point({0, 0, 0}, {{"layer", Value(u"VYP"_s)}});  // a point is not reported
    // A block of layer-0 content: hidden with a reference on a hidden layer
    // or with the flag; the reference on a printed layer shows it.
    BlockLayout* nula = d->blocks().new_block(u"NULA"_s);
    nula->add_circle({0, 0, 0}, 6);
    nula->add_circle({0, 0, 0}, 7, {{"layer", Value(u"ZMR"_s)}});  // hidden in every reference
    Entity* r_vyp = m.add_blockref(u"NULA"_s, {10, 0, 0}, {{"layer", Value(u"VYP"_s)}});
    Entity* r_zmr = m.add_blockref(u"NULA"_s, {20, 0, 0}, {{"layer", Value(u"ZMR"_s)}});
    Entity* r_nev = m.add_blockref(u"NULA"_s, {30, 0, 0}, {{"invisible", Value(1LL)}});
    m.add_blockref(u"NULA"_s, {40, 0, 0});
    // A block with content of its own layer: a reference on a layer turned
    // off still shows that content, a frozen one hides it all.
    BlockLayout* vlastny = d->blocks().new_block(u"VLASTNY"_s);
    vlastny->add_circle({0, 0, 0}, 8, {{"layer", Value(u"HRANY"_s)}});
    m.add_blockref(u"VLASTNY"_s, {50, 0, 0}, {{"layer", Value(u"VYP"_s)}});
    Entity* r_vlastny_zmr = m.add_blockref(u"VLASTNY"_s, {60, 0, 0}, {{"layer", Value(u"ZMR"_s)}});

    const std::unique_ptr<Document> f = znova(*d);
    std::set<std::pair<QString, int>> najdene;  // (what, why)
    for (const dxf::tools::UnprintedEntity& u : dxf::tools::unprinted(*f)) {
        const QString co = u.entity->dxftype() == "CIRCLE"
                               ? u"r"_s + QString::number(u.entity->dxf().get_double("radius"))
                               : u.entity->handle();
        najdene.insert({co, int(u.why)});
    }
    using dxf::tools::Unprinted;
    const std::set<std::pair<QString, int>> ocakavane = {
        {u"r2"_s, int(Unprinted::Off)},
        {u"r3"_s, int(Unprinted::Frozen)},
        {u"r4"_s, int(Unprinted::Defpoints)},
        {u"r5"_s, int(Unprinted::Invisible)},
        {u"r7"_s, int(Unprinted::Frozen)},
        {r_vyp->handle(), int(Unprinted::Off)},
        {r_zmr->handle(), int(Unprinted::Frozen)},
        {r_nev->handle(), int(Unprinted::Invisible)},
        {r_vlastny_zmr->handle(), int(Unprinted::Frozen)},
    };
    EXPECT_EQ(najdene, ocakavane);
}

TEST(PrintedSheet, EntitiesFacingAwayAreTurnedKeepingTheirDrawnPlaces) {
    // Each entity drawn with the extrusion (0,0,-1): its OCS x is the
    // drawing's -x (the arbitrary axis rule gives OCS x = (-1,0,0), y =
    // (0,1,0)), so each one's drawn place, by hand, is its OCS place with x
    // negated; a counter-clockwise turn in the OCS is clockwise on the sheet.
    auto d = Document::new_document();
    Layout& m = d->modelspace();
    const Vec3 dole{0, 0, -1};
    m.add_circle({-60, 60, 0}, 10, {{"extrusion", Value(dole)}});
    m.add_arc({-340, 190, 0}, 9, 0, 90, {{"extrusion", Value(dole)}});  // drawn from 90° to 180°
    m.add_lwpolyline({{-10, 5, 0, 0, 1.0}, {-30, 5, 0, 0, 1.0}}, true, {{"extrusion", Value(dole)}});
    m.add_text(u"Pos. 12"_s, {{"insert", Value(Vec3{-700, 280, 0})}, {"extrusion", Value(dole)}});
    d->blocks().new_block(u"B"_s)->add_circle({5, 0, 0}, 1);
    m.add_blockref(u"B"_s, {-100, 50, 0}, {{"extrusion", Value(dole)}});
    m.add_circle({1, 2, 0}, 3);  // facing the viewer: untouched

    const std::unique_ptr<Document> f = znova(*d);
    EXPECT_EQ(dxf::tools::face_viewer(*f), 5u);
    for (Entity* e : f->modelspace()) {
        SCOPED_TRACE(std::string(e->dxftype()));
        EXPECT_TRUE(dxf::tools::in_drawing_plane(*e));
    }
    const auto kruhy = f->modelspace().query("CIRCLE");
    ASSERT_EQ(kruhy.size(), 2u);
    EXPECT_TRUE(kruhy[0]->dxf().get_vec3("center").isclose({60, 60, 0}, 1e-9));
    EXPECT_TRUE(kruhy[1]->dxf().get_vec3("center").isclose({1, 2, 0}, 1e-9));
    Entity* oblk = f->modelspace().query("ARC").at(0);
    EXPECT_TRUE(oblk->dxf().get_vec3("center").isclose({340, 190, 0}, 1e-9));
    EXPECT_NEAR(oblk->dxf().get_double("start_angle"), 90.0, 1e-9);
    EXPECT_NEAR(oblk->dxf().get_double("end_angle"), 180.0, 1e-9);
    const auto& v = f->modelspace().query("LWPOLYLINE").at(0)->as<LWPolyline>()->vertices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].x, 10, 1e-9);
    EXPECT_NEAR(v[1].x, 30, 1e-9);
    EXPECT_NEAR(v[0].bulge, -1.0, 1e-9);  // the half circles now turn the other way
    EXPECT_TRUE(f->modelspace().query("TEXT").at(0)->dxf().get_vec3("insert").isclose({700, 280, 0}, 1e-9));
    // The block's circle at x 5 lies, mirrored with the block, at 100 - 5.
    Insert* ins = f->modelspace().query("INSERT").at(0)->as<Insert>();
    EXPECT_TRUE(ins->matrix44().transform({5, 0, 0}).isclose({95, 50, 0}, 1e-9));
}

TEST(PrintedSheet, OnlyTheDrawingPlaneIsTheSheets) {
    auto d = Document::new_document();
    Layout& m = d->modelspace();
    const struct {
        Vec3 n;
        bool v_rovine;
    } pripady[] = {{{0, 0, 1}, true},  {{0, 0, 5}, true},    {{1, 0, 0}, false},
                   {{0, 1, 0}, false}, {{0.3, 0, 1}, false}, {{1e-9, 0, 1}, true}};
    for (const auto& p : pripady) {
        Entity* e = m.add_circle({0, 0, 0}, 1, {{"extrusion", Value(p.n)}});
        EXPECT_EQ(dxf::tools::in_drawing_plane(*e), p.v_rovine) << p.n.x << " " << p.n.y << " " << p.n.z;
    }
    EXPECT_TRUE(dxf::tools::in_drawing_plane(*m.add_line({0, 0, 0}, {1, 0, 0})));
}

}  // namespace dxf_printed_test
