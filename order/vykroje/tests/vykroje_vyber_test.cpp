// The selection of a cut-out on its fresh document: drawing kind, default
// margin, which blocks are exploded, which entities belong, distances, the
// edges the border cuts, a neighbour's texts, edge counts, signs of several
// parts, the removal of row texts and the second attempt for a drawing held
// in blocks, each at its borders.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "order/susedia.hpp"
#include "order/vykroje/tests/vykroje_pomoc.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace vykroje_vyber_test {

using namespace order::vykroje;
using namespace vykroje_test;

using drawing::testsupport::VzorkaVykresu;

namespace {

std::unique_ptr<dxf::entities::Document> vykroje_vyber_vykres(long long jednotky = 4) {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", jednotky);
    return d;
}

order::Susedia s_bodmi() {
    order::Susedia s;
    s.bod_entity = bod_entity;
    return s;
}

}  // namespace

TEST(VyberVykroja, DrawingKindAndDefaultMargin) {
    // The kind is the driver's answer (the entry of its dispatch that reads
    // the sheet); a sheet its reader divides itself takes no cut-out, and a
    // table that cannot say takes it as any other drawing.
    const struct {
        QString druh;  // the driver's answer
        QString cakany;
        std::pair<bool, QString> podpora;
    } druhy[] = {{u"bocad"_s, u"bocad"_s, {false, TIP_BOCAD}}, {u"tekla"_s, u"tekla"_s, {false, TIP_TEKLA}},
                 {u"hicad"_s, u"hicad"_s, {false, TIP_HICAD}}, {u"plochy"_s, u"plochy"_s, {true, QString()}},
                 {u"ine"_s, u"ine"_s, {true, QString()}},      {QString(), u"ine"_s, {true, QString()}}};
    for (const auto& k : druhy) {
        order::Susedia s;
        QStringList pytane;
        s.druh_listu = [&](const QString& p) { return pytane << p, k.druh; };
        order::ZmenaSusedov z(s);
        EXPECT_EQ(druh_vykresu(u"/v/a.dxf"_s), k.cakany) << k.druh.toStdString();
        EXPECT_EQ(podpora_vykrojov(u"/v/a.dxf"_s), k.podpora) << k.druh.toStdString();
        EXPECT_EQ(pytane, (QStringList{u"/v/a.dxf"_s, u"/v/a.dxf"_s}));
    }
    EXPECT_EQ(druh_vykresu(u"/v/a.dxf"_s), u"ine"_s);  // the engine not connected
    const struct {
        std::vector<double> vysky;
        double okraj;
    } okraje[] = {{{2.5, 3.5}, 28.0}, {{2.5, 3.5, 5.0}, 28.0}, {{}, 20.0}, {{0.0, 4.0}, 32.0}};
    for (const auto& o : okraje) {
        auto d = vykroje_vyber_vykres();
        for (double h : o.vysky) T(d->modelspace(), u"t"_s, 0, 0, h);
        EXPECT_EQ(okraj_kot_default(*d), o.okraj);
    }
    EXPECT_EQ(_mm_na_jednotku(*vykroje_vyber_vykres(1)), 25.4);
    EXPECT_EQ(_mm_na_jednotku(*vykroje_vyber_vykres(0)), 1.0);
    EXPECT_EQ(_mm_na_jednotku(*vykroje_vyber_vykres(6)), 1000.0);
}

TEST(VyberVykroja, BlocksExplodedAcrossTheMargin) {
    const std::vector<Obdlznik> r{{0, 0, 100, 100}};  // margin 20: (-20, -20, 120, 120)
    const struct {
        double x0, y0, x1, y1;
        bool rozbity;
    } bloky[] = {{10, 10, 20, 20, false}, {100, 100, 200, 200, true}, {120, 0, 150, 10, true}, {121, 0, 150, 10, false}};
    for (const auto& b : bloky) {
        VzorkaVykresu v;
        H(v.blok(u"B"_s), b.x0, b.y0, b.x1, b.y1);
        v.vloz(v.model(), u"B"_s);
        EXPECT_EQ(rozbal_vlozene(v.doc(), r, 20.0), b.rozbity ? 1 : 0) << b.x0 << " " << b.y0;
        EXPECT_EQ(v.model().query("INSERT").size(), b.rozbity ? 0u : 1u);
    }
    // Four blocks nested in one another, all reaching across: one level per pass.
    for (int urovne : {3, 4}) {
        VzorkaVykresu v;
        H(v.blok(u"B4"_s), 100, 0, 200, 0);
        v.vloz(v.blok(u"B3"_s), u"B4"_s);
        v.vloz(v.blok(u"B2"_s), u"B3"_s);
        v.vloz(v.blok(u"B1"_s), u"B2"_s);
        v.vloz(v.model(), u"B1"_s);
        EXPECT_EQ(rozbal_vlozene(v.doc(), r, 20.0, urovne), urovne);
        const auto ins = v.model().query("INSERT");
        if (urovne == 3) {
            ASSERT_EQ(ins.size(), 1u);
            EXPECT_EQ(ins[0]->dxf().get_str("name"), u"B4"_s);
        } else {
            EXPECT_TRUE(ins.empty());
            EXPECT_EQ(v.model().query("LINE").size(), 1u);
        }
    }
}

TEST(VyberVykroja, WhichEntitiesBelong) {
    order::ZmenaSusedov z(s_bodmi());
    const std::vector<Obdlznik> r{{0, 0, 100, 100}};
    // Part edges: wholly inside the rectangle grown by 0.6 mm, else never.
    const struct {
        double x0, y0, x1, y1;
        long long jednotky;
        bool patri;
    } hrany[] = {{-0.5, 50, 100.6, 50, 4, true}, {-0.7, 50, 50, 50, 4, false}, {0, 50, 50, 50, 4, true},
                 {100.5, 0, 100.5, 100, 4, true}, {-0.02, 50, 50, 50, 1, true}, {-0.03, 50, 50, 50, 1, false}};
    for (const auto& h : hrany) {
        auto d = vykroje_vyber_vykres(h.jednotky);
        dxf::entities::Entity* e = H(d->modelspace(), h.x0, h.y0, h.x1, h.y1);
        EXPECT_EQ(vyber_entit(*d, r, 20.0).count(e), h.patri ? 1u : 0u) << h.x0 << " " << h.x1 << " " << h.jednotky;
    }
    // A margin text belongs to the nearer cut-out; a tie to both.
    const struct {
        std::vector<Obdlznik> ine;
        bool patri;
    } susedia[] = {{{}, true}, {{{110, 0, 200, 100}}, true}, {{{108, 0, 200, 100}}, false}, {{{200, 0, 300, 100}}, true}};
    for (const auto& s : susedia) {
        auto d = vykroje_vyber_vykres();
        dxf::entities::Entity* t = T(d->modelspace(), u"12"_s, 105, 50);
        dxf::entities::Entity* hranica = T(d->modelspace(), u"13"_s, 100, 50);
        const Mnozina m = vyber_entit(*d, r, 20.0, std::nullopt, s.ine);
        EXPECT_EQ(m.count(t), s.patri ? 1u : 0u);
        EXPECT_EQ(m.count(hranica), 1u);
    }
    {
        auto d = vykroje_vyber_vykres();
        auto& m = d->modelspace();
        dxf::entities::Entity* spolocna = H(m, 40, 40, 60, 60);
        dxf::entities::Entity* vp = m.new_entity("VIEWPORT", {{"center", dxf::tags::Value(dxf::tags::Vec3{50, 50, 0})},
                                                              {"width", dxf::tags::Value(10.0)},
                                                              {"height", dxf::tags::Value(10.0)}});
        dxf::entities::Entity* tenka = Tenka(m, 105, 10, 115, 10);   // thin line in the margin: by its midpoint
        dxf::entities::Entity* hrana = H(m, 105, 20, 115, 20);       // an edge at the same place: never
        dxf::entities::Entity* daleko = Tenka(m, 300, 10, 310, 10);  // outside the margin
        const Mnozina a = vyber_entit(*d, r, 20.0);
        const Mnozina b = vyber_entit(*d, {{30, 30, 200, 200}}, 20.0, std::nullopt, r);
        EXPECT_TRUE(a.count(spolocna) && b.count(spolocna));
        EXPECT_FALSE(a.count(vp));
        EXPECT_TRUE(a.count(tenka));
        EXPECT_FALSE(a.count(hrana));
        EXPECT_FALSE(a.count(daleko));
    }
    // An entity whose reference point fails is left out and counted.
    {
        order::Susedia s = s_bodmi();
        s.bod_entity = [](const dxf::entities::Entity& e) -> std::optional<flat::plochy::Bod> {
            if (e.dxftype() == "POINT") throw base::ValueError(std::string("bod sa nedá určiť"));
            return bod_entity(e);
        };
        order::ZmenaSusedov z2(s);
        auto d = vykroje_vyber_vykres();
        d->modelspace().add_point({50, 50, 0});
        d->modelspace().add_point({60, 50, 0});
        T(d->modelspace(), u"x"_s, 50, 50);
        int vynechane = -1;
        EXPECT_EQ(vyber_entit(*d, r, 20.0, std::nullopt, {}, &vynechane).size(), 1u);
        EXPECT_EQ(vynechane, 2);
    }

    EXPECT_NEAR(order::vykroje::_vzdialenost({3, 4}, {{10, 10, 20, 20}}), std::sqrt(85.0), 1e-12);
    EXPECT_EQ(order::vykroje::_vzdialenost({15, 4}, {{10, 10, 20, 20}}), 6.0);
    EXPECT_EQ(order::vykroje::_vzdialenost({15, 15}, {{10, 10, 20, 20}}), 0.0);
    EXPECT_EQ(order::vykroje::_vzdialenost({15, 4}, {{10, 10, 20, 20}, {14, 0, 16, 3}}), 1.0);
    EXPECT_THROW(order::vykroje::_vzdialenost({0, 0}, {}), std::exception);
}

TEST(VyberVykroja, EdgesTheBorderCuts) {
    const std::vector<Obdlznik> r{{0, 0, 100, 50}};  // largest side 100
    const struct {
        double x0, y0, x1, y1;
        std::vector<Obdlznik> ine;
        int pocet;
    } pripady[] = {
        {-10, 20, 50, 20, {}, 1},   {-0.5, 20, 50, 20, {}, 0},    {-10, 60, 50, 60, {}, 0},
        {-50, 25, 100, 25, {}, 1},  {-50.1, 25, 100, 25, {}, 0},  {-10, 50.5, 50, 50.5, {}, 0},
        {-10, 20, 5, 20, {{-20, 0, 4.5, 50}}, 0},  // inside the neighbour grown by the tolerance
        {-30, 20, 5, 20, {{-20, 0, 4.5, 50}}, 1},  // reaches out of it
    };
    for (const auto& p : pripady) {
        auto d = vykroje_vyber_vykres();
        H(d->modelspace(), p.x0, p.y0, p.x1, p.y1);
        Tenka(d->modelspace(), -10, 30, 50, 30);  // a thin line is no edge
        EXPECT_EQ(pretinajuce_hrany(*d, r, std::nullopt, p.ine), p.pocet) << p.x0 << " " << p.y0 << " " << p.x1;
    }
    auto d = vykroje_vyber_vykres();
    EXPECT_THROW(pretinajuce_hrany(*d, {}), std::exception);

    // Edge counts of a collection.
    auto& m = d->modelspace();
    Mnozina e{H(m, 0, 0, 1, 1), Tenka(m, 0, 0, 1, 1), T(m, u"x"_s, 0, 0),
              m.add_circle({0, 0, 0}, 5, {{"lineweight", dxf::tags::Value(50LL)}})};
    EXPECT_EQ(pocet_hran(e), 2);
}

TEST(VyberVykroja, NeighboursTextsAndRowTexts) {
    const std::vector<Obdlznik> r{{0, 0, 100, 100}};
    auto d = vykroje_vyber_vykres();
    auto& m = d->modelspace();
    dxf::entities::Entity* vnutri = T(m, u"4x PL10"_s, 95, 5);
    dxf::entities::Entity* cudzi = T(m, u"PL10"_s, 120, 5);
    dxf::entities::Entity* ciara = Tenka(m, 110, 5, 130, 5);
    const Mnozina keep{vnutri, cudzi, ciara};
    flat::plochy::RiadokTabulky mriezka{u"7"_s};
    mriezka.bbox = flat::plochy::Rozsah{90, 0, 150, 10};  // centre (120, 5): outside
    flat::plochy::RiadokTabulky stitok{u"8"_s};
    stitok.bbox = flat::plochy::Rozsah{100, 0, 160, 10};
    stitok.kotva = flat::plochy::Bod{50, 50};  // anchored inside: never foreign
    flat::plochy::RiadokTabulky bez{u"9"_s};
    const Riadky vsetky{mriezka, stitok, bez};
    EXPECT_EQ(cudzie_texty(keep, r, &vsetky), (Mnozina{cudzi}));
    const Riadky len_stitok{stitok, bez};
    EXPECT_TRUE(cudzie_texty(keep, r, &len_stitok).empty());
    EXPECT_TRUE(cudzie_texty(keep, r, nullptr).empty());

    // Row texts removed from a cut.
    auto c = vykroje_vyber_vykres();
    auto& cm = c->modelspace();
    T(cm, u"a"_s, 25, 5), T(cm, u"b"_s, 50, 10),
        // An MTEXT attached top-left: its line 2.5 (its cap height) under
        // its insertion point, at y 2.5 in the row.
        cm.add_mtext(u"c"_s,
                     {{"insert", dxf::tags::Value(dxf::tags::Vec3{10, 5, 0})}, {"char_height", dxf::tags::Value(2.5)}});
    dxf::entities::Entity* ostava = T(cm, u"d"_s, 51, 5);
    dxf::entities::Entity* kota = cm.add_linear_dim({25, 8, 0}, {20, 5, 0}, {30, 5, 0}, 0.0);
    flat::plochy::RiadokTabulky rb{u"1"_s};
    rb.bbox = flat::plochy::Rozsah{0, 0, 50, 10};
    EXPECT_EQ(_bez_riadkov(*c, {rb}), 3);
    const auto zvysne = cm.query("TEXT MTEXT DIMENSION");
    EXPECT_EQ(zvysne.size(), 2u);
    EXPECT_TRUE(std::count(zvysne.begin(), zvysne.end(), ostava) && std::count(zvysne.begin(), zvysne.end(), kota));
    EXPECT_EQ(_bez_riadkov(*c, {flat::plochy::RiadokTabulky{u"2"_s}}), 0);
}

TEST(VyberVykroja, SignsOfSeveralParts) {
    auto viac = [](std::initializer_list<const char*> texty) {
        auto d = vykroje_vyber_vykres();
        double y = 0;
        for (const char* t : texty) T(d->modelspace(), base::to_q(t), 0, y += 10);
        return _viac_dielov(*d);
    };
    if (!testsupport::data_dir().isEmpty()) {
        EXPECT_EQ(viac({"Pos. 1", "Pos. 2", "IPE 200", "HEA 100"}), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_TRUE(viac({"Pos. 1", "Pos. 2", "IPE 200", "HEA 100", "Designation"}).isEmpty());
    }
    EXPECT_TRUE(viac({"Pos. 1", "Pos. 1", "IPE 200", "HEA 100"}).isEmpty());
    EXPECT_TRUE(viac({"Pos. 1", "Pos. 2", "IPE 200"}).isEmpty());
    // Two labels of a label sheet give their marks, or their trimmed texts.
    order::Susedia s;
    s.stitky_plechov = [](const flat::plochy::Texty&) {
        return std::vector<order::Stitok>{order::Stitok{u"  2x PL10*100 "_s, 0, 0, 3, {}}, order::Stitok{u"x"_s, 0, 0, 3, u"17"_s}};
    };
    order::ZmenaSusedov z(s);
    EXPECT_EQ(viac({}), (QStringList{u"2x PL10*100"_s, u"17"_s}));
}

TEST(VyberVykroja, DrawingHeldInOneBlockIsOpenedForTheCut) {
    order::ZmenaSusedov z(s_bodmi());
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", 4LL);
    stvorec(v.blok(u"DIEL"_s), 0, 0, 100);
    v.vloz(v.model(), u"DIEL"_s);
    stvorec(v.model(), 300, 0, 50);  // another part, away from the cut-out
    const Vykroj vk{u"V1"_s, {Obdlznik{-5, -5, 105, 105}}};
    // The block lies inside the margin: left inserted, taken by its centre,
    // 0 edges; then opened and selected edge by edge.
    EXPECT_EQ(rozbal_vlozene(v.doc(), vk.obdlzniky), 0);
    const Mnozina prvy = vyber_entit(v.doc(), vk.obdlzniky);
    EXPECT_EQ(prvy.size(), 1u);
    EXPECT_EQ(pocet_hran(prvy), 0);
    const Rez rez = _rez(v.doc(), vk, Statistiky{}, {}, false);
    EXPECT_EQ(rez.pocet_hran, 4);
    EXPECT_EQ(rez.vynechane, 0);
    EXPECT_EQ(v.model().query("LINE").size(), 4u);
    EXPECT_TRUE(v.model().query("INSERT").empty());
    const std::any* pretina = v.doc().attr(drawing::diely::VLB_PRETINA);
    ASSERT_TRUE(pretina);
    EXPECT_EQ(std::any_cast<int>(*pretina), 0);
}

}  // namespace vykroje_vyber_test
