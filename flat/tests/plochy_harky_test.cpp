// Small whole sheets as a CAD program exports them (no real flat shop
// drawing with a title block, exploded dimensions or callouts is among the
// sample files): a 1 : 10 IPE 200 part with a title block, polyline and SOLID
// arrowheads (one mirrored), a kinked extension line and a chain with
// junction dots; the same with ticks and with DIMENSION objects; a
// weightless hand drawing in layer 0 with hole callouts; KIBLO and QUENSAR
// tables. The sheets are written to a file and read back through the
// drawing input, as the converter reads them.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_harky_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Written to a .dxf and read back afresh.
std::unique_ptr<dxf::entities::Document> cez_subor(VzorkaVykresu& v, const QString& meno) {
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(meno);
    v.uloz(cesta);
    return drawing::diely::citaj_subor(cesta).doc;
}

const VzorkaVykresu::Pero HRUBA_CIARA{QStringLiteral("0"), 35};

// The part at 1 : 10: a main view 150 x 20 (IPE 200, 1500 long), a title
// block, an overall dimension with a kinked extension line and a chain of
// three 500s; `konce` draws the ends of the horizontal dimension lines.
void ipe200(VzorkaVykresu& v, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>& konce,
            bool tiky = false) {
    auto& m = v.model();
    for (auto [x0, y0, x1, y1] : {std::array<double, 4>{0, 0, 150, 0}, {150, 0, 150, 20}, {150, 20, 0, 20}, {0, 20, 0, 0},
                                  {0, 1.5, 150, 1.5}, {0, 18.5, 150, 18.5}})
        v.ciara_perom(m, x0, y0, x1, y1, HRUBA_CIARA);
    v.text_perom(m, u"DESIGNATION"_s, 200, 100);
    v.text_perom(m, u"QTE"_s, 250, 100);
    v.text_perom(m, u"MATIERE"_s, 280, 100);
    v.text_perom(m, u"IPE 200"_s, 200, 95);
    v.text_perom(m, u"2"_s, 250, 95);
    v.text_perom(m, u"S235JR"_s, 280, 95);
    v.text_perom(m, u"Ech."_s, 200, 80);
    v.text_perom(m, u"1 : 10"_s, 220, 80);
    // Overall dimension 1500 at y -15; the right extension line is kinked to x 150.
    v.ciara_perom(m, 0, -17, 0, -1, {});
    v.ciara_perom(m, 148, -17, 148, -3, {});
    v.ciara_perom(m, 148, -3, 150, -1, {});
    if (tiky) v.ciara_perom(m, 0, -15, 148, -15, {});  // ticks sit at the dimension line's ends
    else v.ciara_perom(m, -2, -15, 150, -15, {});
    v.text_perom(m, u"1500"_s, 72, -14);
    // The chain 500 / 500 / 500 at y -30, junction dots at 50 and 100.
    for (double x : {0.0, 50.0, 100.0, 150.0}) v.ciara_perom(m, x, -32, x, -21, {});
    if (tiky) {
        for (double x : {0.0, 50.0, 100.0}) v.ciara_perom(m, x, -30, x + 50, -30, {});
    } else {
        v.ciara_perom(m, -2, -30, 152, -30, {});
    }
    for (double x : {22.75, 72.75, 122.75}) v.text_perom(m, u"500"_s, x, -29);
    konce(v, m);
}

void sipky_trojuholniky(VzorkaVykresu& v, dxf::entities::BaseLayout& m) {
    v.lwpoly(m, {{0, -15}, {3, -14.5}, {3, -15.5}}, true);
    v.lwpoly(m, {{148, -15}, {145, -14.5}, {145, -15.5}}, true);
    v.lwpoly(m, {{0, -30}, {3, -29.5}, {3, -30.5}}, true);
    v.solid(m, {{150, -30}, {147, -29.5}, {147, -30.5}, {147, -30.5}});
    v.kruh_perom(m, 50, -30, 0.75, {});
    v.kruh_perom(m, 100, -30, 0.75, {});
    // The height 200 at x 160 with SOLID arrowheads, the upper one mirrored.
    v.ciara_perom(m, 151, 0, 162, 0, {});
    v.ciara_perom(m, 151, 20, 162, 20, {});
    v.ciara_perom(m, 160, -2, 160, 22, {});
    v.solid(m, {{160, 0}, {159.5, 3}, {160.5, 3}});
    VzorkaVykresu::Pero zrk;
    zrk.zrkadlo = true;
    v.solid(m, {{-160, 20}, {-159.5, 17}, {-160.5, 17}}, zrk);
    v.text_perom(m, u"200"_s, 158.5, 7.75, 2.5, 90);
}

void ocakavane_koty(const std::vector<Kota>& k, std::optional<double> mierka, bool vyska = true) {
    EXPECT_EQ(mierka, 10.0);
    std::map<double, int> hodnoty;
    for (const Kota& x : k) ++hodnoty[x.hodnota];
    EXPECT_EQ(hodnoty[1500], 1);
    EXPECT_EQ(hodnoty[500], 3);
    EXPECT_EQ(hodnoty[200], vyska ? 1 : 0);
    EXPECT_EQ(k.size(), vyska ? 5u : 4u);
    for (const Kota& x : k)
        if (x.hodnota == 1500) {
            EXPECT_EQ(x.a, (Bod{0, -15}));
            EXPECT_EQ(x.b, (Bod{150, -15}));  // through the kink, not the arrow's 148
            EXPECT_TRUE(x.vodorovna);
        } else if (x.hodnota == 200) {
            EXPECT_FALSE(x.vodorovna);
            EXPECT_EQ(x.a, (Bod{160, 0}));
            EXPECT_EQ(x.b, (Bod{160, 20}));
        }
}

TEST(PlochyHarky, Ipe200WithArrowheadsKinkAndDottedChain) {
    VzorkaVykresu v;
    ipe200(v, sipky_trojuholniky);
    const auto doc = cez_subor(v, u"IPE200 - 1.dxf"_s);
    EXPECT_TRUE(je_plochy(*doc));
    const Hlavicka hl = hlavicka(*doc, u"/x/IPE200 - 1.dxf"_s);
    EXPECT_EQ(hl.profil, u"IPE 200"_s);
    EXPECT_EQ(hl.pocet, 2);
    EXPECT_EQ(hl.material, u"S235JR"_s);
    EXPECT_EQ(hl.mierka, std::optional<std::optional<double>>(10.0));
    EXPECT_EQ(hl.pozicia, u"IPE200"_s);
    const std::vector<Sipka> s = sipky_kot(*doc);
    EXPECT_EQ(s.size(), 3u + 3u + 2u * 4u);  // 3 polylines, 3 SOLIDs, 2 dots on crossings of lines (4 arrows each)
    const auto [k, m] =
        koty_zo_sipok(zaznamy_textov(*doc), s, std::nullopt, tenke_ciary_modelu(*doc), 1.0, hl.mierka_alebo_0());
    ocakavane_koty(k, m);
    EXPECT_EQ(_mierka_z_kot(k, m), 10.0);
    EXPECT_EQ(_sedi_koty(k, 10.0), 5);
}

TEST(PlochyHarky, Ipe200WithTicks) {
    VzorkaVykresu v;
    ipe200(
        v,
        [](VzorkaVykresu& w, dxf::entities::BaseLayout& m) {
            for (auto [x, y] : {std::pair{0.0, -15.0}, {148.0, -15.0}, {0.0, -30.0}, {50.0, -30.0}, {100.0, -30.0}, {150.0, -30.0}})
                w.ciara_perom(m, x - 0.5, y - 0.5, x + 0.5, y + 0.5, {});
        },
        true);
    const auto doc = cez_subor(v, u"tiky.dxf"_s);
    // In chain mode a shared tick ends both dimension lines that meet at it.
    doc->set_attr(drawing::diely::VLB_RETAZ, true);
    const std::vector<Sipka> s = sipky_kot(*doc);
    EXPECT_EQ(s.size(), 8u);
    const auto [k, mierka] = koty_zo_sipok(zaznamy_textov(*doc), s, std::nullopt, tenke_ciary_modelu(*doc), 1.0, 10.0);
    ocakavane_koty(k, mierka, false);
    // Without chain mode the shared ticks end only the first line through them.
    doc->set_attr(drawing::diely::VLB_RETAZ, false);
    EXPECT_EQ(sipky_kot(*doc).size(), 6u);
}

TEST(PlochyHarky, Ipe200WithDimensionObjects) {
    VzorkaVykresu v;
    ipe200(v, [](VzorkaVykresu&, dxf::entities::BaseLayout&) {});
    auto& m = v.model();
    v.kota(m, {0, -40, 0}, {0, 0, 0}, {150, 0, 0});                                           // 150 drawn: 150
    v.kota(m, {0, -50, 0}, {150, 0, 0}, {0, 0, 0}, 0, u"<>"_s,
           {{"dimlfac", dxf::tags::Value(0.5)}});                                              // 75, dimlfac:0.5
    v.kota(m, {170, 0, 0}, {160, 20, 0}, {160, 0, 0}, 90, u"200"_s);                           // typed text
    v.kota(m, {0, -60, 0}, {0, 0, 0}, {150, 0, 0}, 30);                                        // oblique: skipped
    const auto doc = cez_subor(v, u"dim.dxf"_s);
    const std::vector<Kota> k = koty_z_dimension(*doc, 1.0);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0], (Kota{150, {0, 0}, {150, 0}, true, -40, {}}));
    EXPECT_EQ(k[1], (Kota{75, {0, 0}, {150, 0}, true, -50, u"dimlfac:0.5"_s}));
    EXPECT_EQ(k[2], (Kota{200, {160, 0}, {160, 20}, false, 170, u"text"_s}));
    // On a sheet of two parts only the dimensions of this part's views stay.
    EXPECT_TRUE(_vlastna_kota(k[0], {{0, 0, 150, 20}}));
    EXPECT_FALSE(_vlastna_kota(k[2], {{0, 0, 150, 20}}));  // 10 beyond the view
}

TEST(PlochyHarky, WeightlessHandDrawingWithHoleCallouts) {
    VzorkaVykresu v;
    auto& m = v.model();
    const VzorkaVykresu::Pero hrana{QStringLiteral("0"), -1, 3};
    for (int i = 0; i < 12; ++i) v.ciara_perom(m, 0, i * 5.0, 200, i * 5.0, hrana);
    const VzorkaVykresu::Pero kota{QStringLiteral("Koty"), -1, 1};
    v.ciara_perom(m, 0, -10, 200, -10, kota);
    // Two callouts "3ø23" of the edges' layer and colour: a polyline leader
    // and one made of two LINEs.
    v.text_perom(m, base::to_q("3\xc3\xb8" "23"), 250, 100.5, 2.5, 0, hrana);
    const dxf::entities::Entity* poly =
        v.lwpoly(m, {{230, 85}, {250, 100}, {270, 100}}, false, hrana);  // run 25 <= 15 h
    v.text_perom(m, base::to_q("3\xc3\xb8" "23"), 250, 150.5, 2.5, 0, hrana);
    v.ciara_perom(m, 230, 135, 250, 150, hrana);
    v.ciara_perom(m, 250, 150, 270, 150, hrana);
    const auto doc = cez_subor(v, u"ruka.dxf"_s);
    const BezHrubok& r = bez_hrubok(*doc);
    ASSERT_TRUE(r && std::holds_alternative<PravidloHran>(*r));
    const PravidloHran& ph = std::get<PravidloHran>(*r);
    EXPECT_EQ(ph.vrstva, u"0"_s);
    EXPECT_EQ(ph.farba, 3);
    EXPECT_EQ(ph.koty, QStringList{u"Koty"_s});
    EXPECT_EQ(ph.typ, std::nullopt);
    ASSERT_TRUE(ph.odkazy.has_value());
    EXPECT_EQ(ph.odkazy->size(), 3u);
    EXPECT_TRUE(ph.odkazy->count(poly->handle()));
    int hrany = 0, odkazy = 0;
    for (const dxf::entities::Entity* e : doc->modelspace().query("LINE LWPOLYLINE")) {
        hrany += je_hrana(*e);
        odkazy += _je_odkaz(*e);
    }
    EXPECT_EQ(hrany, 12);  // the 12 edges; neither the leaders nor the dimension line
    EXPECT_EQ(odkazy, 3);
    EXPECT_TRUE(je_plochy(*doc));
    // Ticks are searched on such a sheet: its edges are told by layer.
    EXPECT_TRUE(sipky_kot(*doc).empty());
}

TEST(PlochyHarky, KibloTableInABlock) {
    for (bool dva_riadky : {false, true}) {
        VzorkaVykresu v;
        auto& b = v.blok(u"TAB"_s);
        for (auto [t, x] : {std::pair{"QTY", 0.0}, {"POS", 10.0}, {"DESCRIPTION", 30.0}, {"MATERIAL", 80.0}, {"WEIGHT", 110.0}})
            v.text_perom(b, base::to_q(t), x, 0);
        v.text_perom(b, u"2"_s, 0, 5);
        v.text_perom(b, u"7"_s, 10, 5);
        v.text_perom(b, u"P 10-135x85"_s, 30, 5);
        v.text_perom(b, u"S355J2"_s, 80, 5);
        if (dva_riadky) v.text_perom(b, u"1"_s, 0, 10);
        v.vloz_na(v.model(), u"TAB"_s, 300, 10);
        for (int i = 0; i < 4; ++i) v.ciara_perom(v.model(), 0, i, 100, i, HRUBA_CIARA);
        v.text_perom(v.model(), u"Pos. 7"_s, 0, 50);
        v.text_perom(v.model(), u"Blech t=12"_s, 0, 40);
        const auto doc = cez_subor(v, u"kiblo.dxf"_s);
        const Hlavicka h = hlavicka(*doc, u"kiblo.dxf"_s);
        SCOPED_TRACE(dva_riadky);
        if (!dva_riadky) {
            EXPECT_EQ(h.tabulka_kiblo, true);
            EXPECT_EQ(h.plech_t, 10.0);  // the table decides over the free plate text
            EXPECT_EQ(h.plech_rozmery, std::make_pair(135.0, 85.0));
            EXPECT_EQ(h.pocet, 2);
            EXPECT_EQ(h.material, u"S355J2"_s);
            EXPECT_EQ(h.profil, QString());
        } else {
            EXPECT_FALSE(h.tabulka_kiblo.has_value());
            EXPECT_EQ(h.plech_t, 12.0);
        }
    }
}

TEST(PlochyHarky, QuensarAssemblySheet) {
    VzorkaVykresu v;
    auto& m = v.model();
    v.text_perom(m, u"MATERIAL LIST FOR"_s, 100, 200);
    v.text_perom(m, u"2"_s, 140, 200);
    v.text_perom(m, u"ASSEMBLY:"_s, 150, 200.5);
    v.text_perom(m, u"K14"_s, 180, 199);
    v.text_perom(m, u"PART"_s, 100, 180, 3.0);
    for (int i = 0; i < 10; ++i) {
        const double y = 180 - 2.5 * (i + 1);
        v.text_perom(m, QStringLiteral("a%1").arg(i + 1).toUtf8().constData(), 100, y);
        v.text_perom(m, i % 2 ? u"SHS70*4"_s : u"RO 48,3x2,6"_s, 120, y);
    }
    v.text_perom(m, u"TOTAL"_s, 100, 180 - 2.5 * 10.5);
    v.text_perom(m, u"IPE200"_s, 120, 180 - 2.5 * 10.5);
    const auto doc = cez_subor(v, u"zostava.dxf"_s);
    doc->set_attr(drawing::diely::VLB_QUENSAR, 0);
    const Texty tx = zaznamy_textov(*doc);
    const TextovyZaznam* peciatka = nullptr;
    const TextovyZaznam* part = nullptr;
    for (const TextovyZaznam& t : tx) {
        if (!peciatka && je_peciatka_quensar(t.text)) peciatka = &t;
        if (!part && je_hlavicka_part(t.text)) part = &t;
    }
    ASSERT_TRUE(peciatka && part);
    EXPECT_FALSE(_znacka_v_peciatke(peciatka->text).has_value());
    const QString znacka = _znacka_pri_peciatke(tx, *peciatka);
    EXPECT_EQ(znacka, u"K14"_s);
    EXPECT_EQ(_pocet_pri_peciatke(tx, *peciatka), 2);
    const QStringList polozky = _znacky_dielov(_riadky_tabulky(_pas_tabulky(tx, *part), part->h));
    EXPECT_EQ(polozky.size(), 10);  // the TOTAL row ends the table
    EXPECT_EQ(text_zostava_quensar(znacka, polozky),
              u"výkres zostavy QUENSAR „K14“ s kusovníkom (10 položiek: a1, a2, a3, a4, a5, a6, a7, a8 …) — zostava nie " u"je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"_s);
}

}  // namespace

}  // namespace plochy_harky_test
