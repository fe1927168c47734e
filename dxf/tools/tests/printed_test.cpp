// What a plot shows: entities the printed sheet leaves out, and entities
// whose extrusion points away from the viewer turned to face it; the
// polylines a reading sees in one form.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tools/polylines.hpp"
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

// A POLYLINE of the vertices (their bulges and widths) with the flags.
Polyline* polyciara(BaseLayout& m, const std::vector<LwVertex>& v, long long flags, const AttrList& a = {}) {
    AttrList x = a;
    x.push_back({"flags", Value(flags)});
    auto* p = m.new_entity("POLYLINE", x)->as<Polyline>();
    for (const LwVertex& b : v)
        p->append_vertex(
            {b.x, b.y, 0},
            {{"bulge", Value(b.bulge)}, {"start_width", Value(b.start_width)}, {"end_width", Value(b.end_width)}});
    return p;
}

}  // namespace

TEST(PrintedSheet, WhatAPlotLeavesOutIsFoundInLayoutsAndBlocks) {
    auto d = Document::new_document();
    d->layers().add(u"VYP"_s, {{"color", Value(-7LL)}});
    d->layers().add(u"ZMR"_s, {{"flags", Value(1LL)}});
    d->layers().add(u"NETLAC"_s, {{"plot", Value(0LL)}});  // shown on the screen, never plotted
    d->layers().add(u"Defpoints"_s);
    d->layers().add(u"HRANY"_s);
    Layout& m = d->modelspace();
    // name of each entity by its radius
    m.add_circle({0, 0, 0}, 1, {{"layer", Value(u"HRANY"_s)}});  // printed
    m.add_circle({0, 0, 0}, 2, {{"layer", Value(u"VYP"_s)}});
    m.add_circle({0, 0, 0}, 3, {{"layer", Value(u"ZMR"_s)}});
    m.add_circle({0, 0, 0}, 4, {{"layer", Value(u"DEFPOINTS"_s)}});
    m.add_circle({0, 0, 0}, 5, {{"invisible", Value(1LL)}});
    m.add_circle({0, 0, 0}, 9, {{"layer", Value(u"NETLAC"_s)}});
    m.add_point({0, 0, 0}, {{"layer", Value(u"VYP"_s)}});  // a point is not reported
    // A block of layer-0 content: hidden with a reference on a hidden layer
    // or with the flag; the reference on a printed layer shows it.
    BlockLayout* nula = d->blocks().new_block(u"NULA"_s);
    nula->add_circle({0, 0, 0}, 6);
    nula->add_circle({0, 0, 0}, 7, {{"layer", Value(u"ZMR"_s)}});  // hidden in every reference
    Entity* r_vyp = m.add_blockref(u"NULA"_s, {10, 0, 0}, {{"layer", Value(u"VYP"_s)}});
    Entity* r_zmr = m.add_blockref(u"NULA"_s, {20, 0, 0}, {{"layer", Value(u"ZMR"_s)}});
    Entity* r_nev = m.add_blockref(u"NULA"_s, {30, 0, 0}, {{"invisible", Value(1LL)}});
    Entity* r_netlac = m.add_blockref(u"NULA"_s, {35, 0, 0}, {{"layer", Value(u"NETLAC"_s)}});
    m.add_blockref(u"NULA"_s, {40, 0, 0});
    // A block with content of its own layer: a reference on a layer turned
    // off or not plotted still shows that content, a frozen one hides it all.
    BlockLayout* vlastny = d->blocks().new_block(u"VLASTNY"_s);
    vlastny->add_circle({0, 0, 0}, 8, {{"layer", Value(u"HRANY"_s)}});
    m.add_blockref(u"VLASTNY"_s, {50, 0, 0}, {{"layer", Value(u"VYP"_s)}});
    m.add_blockref(u"VLASTNY"_s, {55, 0, 0}, {{"layer", Value(u"NETLAC"_s)}});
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
        {u"r9"_s, int(Unprinted::NoPlot)},
        {r_netlac->handle(), int(Unprinted::NoPlot)},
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

// ---------------------------------------------------------------------------
// Polylines in one form: a 2D POLYLINE is the LWPOLYLINE it draws, and a
// polyline whose last vertex stands on its first is closed by its flag.

TEST(OnePolylineForm, EveryFlatOutlineIsAClosedLwPolylineInItsPlace) {
    // A plate 300 × 200 with a rounded corner (bulge 0.4 on its third
    // vertex): as a closed POLYLINE, as an open POLYLINE and an open
    // LWPOLYLINE ending on their first vertex, and as a closed LWPOLYLINE;
    // each between two lines of the model space, in a block too.
    const std::vector<LwVertex> rohy{{0, 0, 0, 0, 0}, {300, 0, 0.5, 0.5, 0}, {300, 200, 0, 0, 0.4}, {0, 200, 0, 0, 0}};
    std::vector<LwVertex> s_koncom = rohy;
    s_koncom.push_back(rohy.front());
    const AttrList pero{{"layer", Value(u"HRANY"_s)}, {"lineweight", Value(50LL)}, {"color", Value(3LL)}};
    auto d = Document::new_document();
    Layout& m = d->modelspace();
    BlockLayout* b = d->blocks().new_block(u"DIEL"_s);
    for (BaseLayout* kde : {static_cast<BaseLayout*>(&m), static_cast<BaseLayout*>(b)}) {
        kde->add_line({-10, 0, 0}, {-10, 100, 0});
        polyciara(*kde, rohy, 1, pero);
        polyciara(*kde, s_koncom, 0, pero);
        kde->add_lwpolyline(s_koncom, false, pero);
        kde->add_lwpolyline(rohy, true, pero);
        kde->add_line({-20, 0, 0}, {-20, 100, 0});
    }
    const std::unique_ptr<Document> f = znova(*d);
    EXPECT_EQ(dxf::tools::one_polyline_form(*f), 6u);
    for (const BaseLayout* kde : {static_cast<const BaseLayout*>(&f->modelspace()),
                                  static_cast<const BaseLayout*>(f->blocks().get(u"DIEL"_s))}) {
        const std::vector<Entity*> e = kde->query();
        ASSERT_EQ(e.size(), 6u);
        EXPECT_EQ(e.front()->dxf().get_vec3("start").x, -10);
        EXPECT_EQ(e.back()->dxf().get_vec3("start").x, -20);
        for (size_t i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const auto* p = e[i]->as<LWPolyline>();
            ASSERT_TRUE(p) << e[i]->dxftype();
            EXPECT_TRUE(p->closed());
            EXPECT_EQ(p->vertices(), rohy);
            EXPECT_EQ(p->dxf().get_str("layer"), u"HRANY"_s);
            EXPECT_EQ(p->dxf().get_int("lineweight"), 50);
            EXPECT_EQ(p->dxf().get_int("color"), 3);
            EXPECT_FALSE(dxf::tools::closed_by_vertex(*p));
        }
    }
    EXPECT_TRUE(f->modelspace().query("POLYLINE").empty());
    // Once in the one form, nothing is left to change.
    EXPECT_EQ(dxf::tools::one_polyline_form(*f), 0u);
}

TEST(OnePolylineForm, PolylinesThatAreNoFlatOutlineStayAsTheyAre) {
    // A 3D polyline, a curve-fitted one, an open polyline whose ends lie
    // apart (a line of a drawing), a closed one of two vertices' length and
    // a triangle's three vertices ending off its first.
    auto d = Document::new_document();
    Layout& m = d->modelspace();
    const std::vector<LwVertex> c{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    polyciara(m, c, Polyline::k3dPolyline);
    polyciara(m, c, Polyline::kCurveFit);
    m.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}}, false);
    m.add_lwpolyline({{0, 0}, {10, 0}, {0, 0}}, false);
    m.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.01}}, false);
    const std::unique_ptr<Document> f = znova(*d);
    EXPECT_EQ(dxf::tools::one_polyline_form(*f), 0u);
    EXPECT_EQ(f->modelspace().query("POLYLINE").size(), 2u);
    for (const Entity* e : f->modelspace().query("LWPOLYLINE")) EXPECT_FALSE(e->as<LWPolyline>()->closed());
    for (const Entity* e : f->modelspace().query("POLYLINE")) EXPECT_FALSE(dxf::tools::closed_by_vertex(*e));
}

}  // namespace dxf_printed_test
