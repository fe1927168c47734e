// Modelled bolts of IFC models: one product per representation map, one
// instance and property row per mapped item.

#include <gtest/gtest.h>

#include "viewer/model3d/fastener.hpp"
#include "viewer/model3d/skrutky.hpp"
#include "viewer/model3d/tests/ifc_support.hpp"

namespace m3 = viewer::model3d;
using m3::Json;

namespace {

TEST(FastenerGeometria, GroupsSinglesAndFailures) {
    auto f = m3dtest::ifc_model(testsupport::ifc_models::skrutkovy_model() + R"(#290=IFCMAPPEDITEM(#207,#212);
#291=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#290));
#292=IFCPRODUCTDEFINITIONSHAPE($,$,(#291));
#293=IFCMECHANICALFASTENER('0big',$,'BIG',$,$,#24,#292,$,50.,63.);
#294=IFCPROPERTYSINGLEVALUE('Bolt hole diameter',$,IFCLABEL('wide'),$);
#295=IFCPROPERTYSET('ps6',$,'Tekla Bolt',$,(#294));
#296=IFCRELDEFINESBYPROPERTIES('r16',$,$,$,(#293),#295);
)");
    std::vector<const ifc::Entity*> fasteners;
    for (int id : {230, 243, 250, 262, 274, 283, 293}) fasteners.push_back(&f->by_id(id));
    const m3::GeometriaSkrutiek g = m3::fastener_geometria(fasteners, ifc::GeomSettings{}, 0.001);

    // One product for the one map, named after the first fastener, metres.
    ASSERT_EQ(g.produkty.size(), 1u);
    EXPECT_EQ(g.produkty[0].first, "BOLT_SRC_207");
    const m3::ProduktIfc& p = g.produkty[0].second;
    EXPECT_EQ(p.meno, "BOLT");
    EXPECT_NEAR(p.bbox_min[2], 0.0, 1e-9);
    EXPECT_NEAR(p.bbox_max[2], 0.07, 1e-9);
    EXPECT_NEAR(p.bbox_max[0], 0.013, 1e-4);
    for (std::int64_t i : p.faces) ASSERT_LT(static_cast<std::size_t>(i), p.verts.size() / 3);
    EXPECT_EQ(g.produkt("BOLT_SRC_207"), &p);

    const std::vector<std::string> ids = {"0bolts#0", "0bolts#1", "0bolts#2", "0bolts#3", "0one", "0gap#1", "0big"};
    ASSERT_EQ(g.instancie.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        const m3::InstanciaIfc& inst = g.instancie[i];
        EXPECT_EQ(inst.id, ids[i]);
        EXPECT_EQ(inst.typ, "IfcMechanicalFastener");
        EXPECT_EQ(inst.produkt, "BOLT_SRC_207");
        ASSERT_TRUE(g.info_podla_id.contains(ids[i]));
    }
    // Placed at (1000, 2000, 0) mm, items 100 mm apart: metres.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(g.instancie[k].matrix[3], 1.0 + 0.1 * k, 1e-12);
        EXPECT_NEAR(g.instancie[k].matrix[7], 2.0, 1e-12);
        EXPECT_EQ(g.instancie[k].fastener_gid, "0bolts");
    }
    EXPECT_EQ(g.instancie[4].meno, "0one");  // no name: its GlobalId

    // The bolt row: the fastener's row with the bolt's own keys.
    const Json& r2 = g.info_podla_id["0bolts#2"];
    EXPECT_EQ(r2["mark"], "BOLT#2");
    EXPECT_EQ(r2["profil"], "M16");
    EXPECT_EQ(r2["skrutka_typ"], "M16×60");
    EXPECT_EQ(r2["dlzka"], 60);  // the measured shank, a standard length
    EXPECT_EQ(r2["d_mm"], 16.0);
    EXPECT_EQ(r2["pset_hole"], 18.0);
    EXPECT_EQ(r2["druh"], "skrutka");
    EXPECT_EQ(r2["pocet"], 4);
    EXPECT_EQ(r2["material"], "8.8");
    EXPECT_EQ(r2["zostava"], "0asm");
    std::vector<std::string> keys;
    for (auto it = r2.begin(); it != r2.end(); ++it) keys.push_back(it.key());
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"skrutka_typ", "d_mm", "pset_hole", "pocet"}));
    EXPECT_EQ(keys[0], "mark");

    const Json& one = g.info_podla_id["0one"];
    EXPECT_EQ(one["mark"], "0one");
    EXPECT_EQ(one["pocet"], 1);
    EXPECT_TRUE(one["pset_hole"].is_null());
    // The positions count the failed item too.
    EXPECT_EQ(g.info_podla_id["0gap#1"]["mark"], "G#1");
    EXPECT_EQ(g.info_podla_id["0gap#1"]["pocet"], 2);
    // Nothing at a 25 mm shank radius: the nominal length stays; a hole
    // diameter that is no number is absent.
    const Json& big = g.info_podla_id["0big"];
    EXPECT_EQ(big["dlzka"], 63.0);
    EXPECT_EQ(big["skrutka_typ"], "M50×63");
    EXPECT_TRUE(big["pset_hole"].is_null());

    ASSERT_EQ(g.bez_reprezentacie.size(), 2u);
    EXPECT_EQ(g.bez_reprezentacie[0]->id(), 250);
    EXPECT_EQ(g.bez_reprezentacie[1]->id(), 262);
    ASSERT_EQ(g.zlyhane.size(), 1u);
    EXPECT_EQ(g.zlyhane[0]->id(), 274);

    // The bolt axes of the placed bolts: along the product's z, 70 mm.
    std::unordered_map<std::string, m3::ProduktIfc> products(g.produkty.begin(), g.produkty.end());
    const Json osy = m3::bolt_osy(g.instancie, products, g.info_podla_id);
    ASSERT_EQ(osy.size(), 7u);
    EXPECT_EQ(osy[1]["id"], "0bolts#1");
    EXPECT_NEAR(osy[1]["p0"][0].get<double>(), 1.1, 1e-12);
    EXPECT_NEAR(osy[1]["p1"][2].get<double>() - osy[1]["p0"][2].get<double>(), 0.07, 1e-9);
    EXPECT_EQ(osy[1]["L_mm"], 60);
    EXPECT_EQ(osy[1]["pset_hole"], 18.0);
}

TEST(FastenerGeometria, MappedItemsAndKeys) {
    auto f = m3dtest::ifc_model(testsupport::ifc_models::skrutkovy_model());
    EXPECT_EQ(m3::fastener_mapped_items(f->by_id(230)).size(), 4u);
    EXPECT_TRUE(m3::fastener_mapped_items(f->by_id(250)).empty());
    EXPECT_TRUE(m3::fastener_mapped_items(f->by_id(262)).empty());
    EXPECT_EQ(m3::mapped_source_kluc(&f->by_id(207)), "BOLT_SRC_207");
    EXPECT_NE(m3::mapped_source_kluc(nullptr), m3::mapped_source_kluc(nullptr));
    EXPECT_EQ(m3::tesseluj_mapped_reprezentaciu(f->by_id(270), ifc::GeomSettings{}), std::nullopt);
    const auto t = m3::tesseluj_mapped_reprezentaciu(f->by_id(207), ifc::GeomSettings{});
    ASSERT_TRUE(t);
    // Two items, their faces renumbered into one vertex list.
    const auto head = ifc::tessellate(ifc::build_item(f->by_id(201), ifc::GeomSettings{}), ifc::GeomSettings{});
    EXPECT_GT(t->verts.size(), head.verts.size());
    EXPECT_EQ(*std::max_element(t->faces.begin(), t->faces.end()) + 1, static_cast<std::int64_t>(t->verts.size() / 3));
}

}  // namespace
