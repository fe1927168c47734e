// Synthetic Tekla sheets written to DXF files and read back through the
// program's loading, the view reader and the view model: a broken I-beam
// with chain dimensions, a hollow section seen from the front and from
// above, a plate with a hole drawn as two half arcs and a disc.

#include <cmath>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/pohlad11.hpp"
#include "testsupport/fixtures.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla_vykresy_test {

using namespace tekla;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// A Tekla sheet under construction: every object block is inserted into
// model space at the origin, as the export does.
struct TeklaVykresyHarok {
    VzorkaVykresu v;
    int id = 100;

    dxf::entities::BaseLayout& objekt(const char* typ, const char* vid) {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(base::to_q(typ)).arg(++id).arg(base::to_q(vid));
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    }
    // A horizontal dimension with feet xa, xb, its line at y; a vertical
    // one with feet ya, yb and its line at x.
    void kota_vod(const char* vid, double xa, double xb, double y, const char* text) {
        auto& k = objekt("StraightDimension", vid);
        v.ciara(k, xa, y, xb, y);
        v.ciara(k, xa, y - 1, xa, y + 1);
        v.ciara(k, xb, y - 1, xb, y + 1);
        v.ciara(k, xa, y, xa + 0.5, y + 0.3);  // arrow tick
        v.text_na(k, base::to_q(text), (xa + xb) / 2, y + 0.5);
    }
    void kota_zvi(const char* vid, double ya, double yb, double x, const char* text) {
        auto& k = objekt("StraightDimension", vid);
        v.ciara(k, x, ya, x, yb);
        v.ciara(k, x - 1, ya, x + 1, ya);
        v.ciara(k, x - 1, yb, x + 1, yb);
        v.text_na(k, base::to_q(text), x - 0.5, (ya + yb) / 2, 90);
    }
    void znacka(const char* vid, const char* text, double x, double y) {
        auto& m = objekt("Mark", vid);
        v.text_na(m, base::to_q(text), x + 5, y + 5);
        v.ciara(m, x, y, x + 5, y + 5);
    }

    Pohlady precitaj(const char* subor) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(base::to_q(subor));
        v.uloz(cesta);
        return nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    }
};

std::vector<double> rad(std::initializer_list<double> x) { return x; }

}  // namespace

// IPE 200 × 3000 at 1:10, drawn shortened: 0..100 and 101..201 drawn with a
// zig-zag break symbol standing out of the outline at both ends of the gap.
TEST(TeklaSheets, BrokenBeamWithChainDimensions) {
    TeklaVykresyHarok h;
    auto& p = h.objekt("Part", "1");
    for (double y : {0.0, 0.85, 19.15, 20.0}) {
        h.v.ciara(p, 0, y, 100, y);
        h.v.ciara(p, 101, y, 201, y);
    }
    h.v.ciara(p, 0, 0, 0, 20);
    h.v.ciara(p, 201, 0, 201, 20);
    h.v.ciara_typ(p, 0, 10, 201, 10, u"0"_s, u"DASHDOT3"_s);  // axis line
    // Gap ends standing 1 beyond the outline, with their teeth.
    for (double x : {100.0, 101.0}) {
        const double d = x == 100.0 ? -0.5 : 0.5;
        h.v.ciara(p, x, -1, x, 21);
        h.v.ciara(p, x, 21, x + d, 22);
        h.v.ciara(p, x + d, 22, x + 2 * d, 21.5);
        h.v.ciara(p, x, -1, x + d, -2);
    }
    auto& b = h.objekt("Bolt", "1");
    h.v.kruh(b, 10, 10, 1.1);
    h.v.kruh(b, 191, 10, 1.1);
    h.kota_vod("1", 0, 201, -8, "3000");
    h.kota_vod("1", 0, 10, -4, "100");
    h.kota_vod("1", 10, 191, -4, "2800");
    h.kota_vod("1", 191, 201, -4, "100");
    h.kota_zvi("1", 0, 10, -5, "100");
    h.kota_zvi("1", 10, 20, -5, "100");
    h.znacka("1", "IPE200 ... 3000 Pos. b/5", 50, 15);

    const Pohlady vs = h.precitaj("ipe.dxf");
    ASSERT_EQ(vs.size(), 1u);
    const TPohladPtr v = vs[0];
    EXPECT_EQ(v->pozicia, u"b/5"_s);
    EXPECT_EQ(v->profil, u"IPE200"_s);
    EXPECT_EQ(v->dlzka, 3000);
    EXPECT_EQ(v->koty.size(), 6u);
    const size_t vsetky = v->segs.size();

    // Built twice over the same view (the first build removes the teeth
    // from the view): the same breaks, segments and height both times.
    const Pohlad11 p1(v, 10);
    EXPECT_EQ(v->segs.size(), vsetky - 6);
    const Pohlad11 p2(v, 10);
    for (const Pohlad11* m : {&p1, &p2}) {
        EXPECT_EQ(m->zlomy_k, rad({100, 101}));
        EXPECT_EQ(m->useky, (std::vector<Usek>{{0, 1000}, {1010, 2010}}));
        EXPECT_EQ(m->Y0, 0);
        EXPECT_EQ(m->Y1, 20);
        EXPECT_EQ(m->vyska, 200);
        EXPECT_EQ(m->hlines, rad({0, 8.5, 191.5, 200}));
        EXPECT_EQ(m->vod.size(), 4u);
        EXPECT_EQ(m->zvi.size(), 2u);
    }
    EXPECT_EQ(p1.plne, p2.plne);
    EXPECT_EQ(p1.vyska_z_kot(), 200);

    // Along the length: the right segment lies 990 further than drawn.
    Pohlad11 m(v, 10);
    EXPECT_TRUE(m.nastav_x({0.0, 990.0}, 3000).empty());
    EXPECT_EQ(m.xr(m.x(10)), 100);
    EXPECT_EQ(m.xr(m.x(191)), 2900);
    EXPECT_EQ(m.xr(m.x(201)), 3000);
    EXPECT_NEAR(*m.xr(m.x(150)), 2490, 1e-9);
    EXPECT_EQ(m.xr(m.x(100.5)), 1005);  // the break's middle: within both margins, the left segment
    EXPECT_EQ(m.yr(10), 100);
    // A shift that puts the right segment 5 mm off shows against the
    // dimensions.
    const std::vector<QString> t = m.nastav_x({0.0, 995.0}, 3000);
    EXPECT_EQ(t, (std::vector<QString>{u"x=3000: kresba 3005.00 nesedí s kótami o 5.00 mm — použité kóty"_s,
                                       u"x=2900: kresba 2905.00 nesedí s kótami o 5.00 mm — použité kóty"_s}));
}

// RHS 100×50×4, 1000 long at 1:10: the front view holds two holes as
// circles; the view from above shows their edges as short vertical lines in
// both wall bands, between the hidden inner faces of the walls.
TEST(TeklaSheets, HollowSectionFrontAndTopViews) {
    TeklaVykresyHarok h;
    auto obrys = [&](const char* vid, double y0, double y1, double t) {
        auto& p = h.objekt("Part", vid);
        h.v.ciara(p, 0, y0, 100, y0);
        h.v.ciara(p, 100, y0, 100, y1);
        h.v.ciara(p, 100, y1, 0, y1);
        h.v.ciara(p, 0, y1, 0, y0);
        h.v.ciara_typ(p, 0, y0 + t, 100, y0 + t, u"0"_s, u"DASHED"_s);
        h.v.ciara_typ(p, 0, y1 - t, 100, y1 - t, u"0"_s, u"DASHED"_s);
    };
    obrys("1", 0, 10, 0.4);
    auto& b1 = h.objekt("Bolt", "1");
    h.v.kruh(b1, 30, 5, 0.9);
    h.v.kruh(b1, 70, 5, 0.9);
    h.kota_vod("1", 0, 30, -3, "300");
    h.kota_vod("1", 30, 70, -3, "400");
    h.kota_vod("1", 0, 100, -6, "1000");
    obrys("2", 20, 25, 0.4);
    auto& b2 = h.objekt("Bolt", "2");
    for (double x : {29.1, 30.9, 69.1, 70.9}) {
        h.v.ciara(b2, x, 20, x, 20.4);
        h.v.ciara(b2, x, 24.6, x, 25);
    }
    h.kota_vod("2", 0, 100, 17, "1000");

    const Pohlady vs = h.precitaj("rhs.dxf");
    ASSERT_EQ(vs.size(), 2u);
    const Pohlad11 predny(vs[0], 10), zhora(vs[1], 10);
    EXPECT_EQ(predny.hlines, rad({0, 4, 96, 100}));
    EXPECT_TRUE(predny.znacky.empty());
    EXPECT_EQ(zhora.hlines, rad({0, 4, 46, 50}));
    ASSERT_EQ(zhora.znacky.size(), 8u);
    std::vector<double> x;
    for (const Pohlad11::Znacka& z : zhora.znacky) {
        x.push_back(std::round(z.x * 1000) / 1000);
        EXPECT_TRUE((std::fabs(z.ya) < 1e-9 && std::fabs(z.yb - 4) < 1e-9) ||
                    (std::fabs(z.ya - 46) < 1e-9 && std::fabs(z.yb - 50) < 1e-9));
    }
    EXPECT_EQ(x, rad({291, 291, 309, 309, 691, 691, 709, 709}));
    EXPECT_TRUE(zhora.zlomy_k.empty());
    // The front view's holes along the length come from the dimensions.
    Pohlad11 m(vs[0], 10);
    EXPECT_TRUE(m.nastav_x({0.0}, 1000).empty());
    EXPECT_EQ(m.xr(m.x(30)), 300);
    EXPECT_EQ(m.xr(m.x(70)), 700);
    EXPECT_EQ(vs[0]->bolty[0].kruhy.size(), 2u);
}

// A plate 500×200 at 1:10 whose hole is drawn in the outline as two half
// arcs, and a disc Ø200 drawn as two half circles.
TEST(TeklaSheets, PlateHoleAsHalfArcsAndDisc) {
    TeklaVykresyHarok h;
    auto& p = h.objekt("Part", "1");
    h.v.ciara(p, 0, 0, 50, 0);
    h.v.ciara(p, 50, 0, 50, 20);
    h.v.ciara(p, 50, 20, 0, 20);
    h.v.ciara(p, 0, 20, 0, 0);
    h.v.oblk(p, 25, 10, 1.1, 0, 180);
    h.v.oblk(p, 25, 10, 1.1, 180, 360);
    h.kota_vod("1", 0, 25, -3, "250");
    h.kota_vod("1", 0, 50, -6, "500");
    h.kota_zvi("1", 0, 10, -3, "100");
    h.kota_zvi("1", 0, 20, -6, "200");
    auto& d = h.objekt("Part", "2");
    h.v.oblk(d, 100, 10, 10, 90, 270);
    h.v.oblk(d, 100, 10, 10, 270, 90);
    h.v.oblk_typ(d, 100, 10, 5, 0, 360, u"DASHED"_s);  // hidden: not read
    h.kota_vod("2", 90, 110, -3, "200");

    const Pohlady vs = h.precitaj("plech.dxf");
    ASSERT_EQ(vs.size(), 2u);
    EXPECT_EQ(vs[0]->arcs, (std::vector<Obluk>{{25, 10, 1.1, 0, 180}, {25, 10, 1.1, 180, 360}}));
    EXPECT_EQ(vs[0]->obluky_diel, 0);
    const Pohlad11 plech(vs[0], 10);
    EXPECT_EQ(plech.X1 - plech.X0, 50);  // arcs inside the outline widen nothing
    EXPECT_EQ(plech.vyska_z_kot(), 200);
    EXPECT_EQ(plech.yr(10), 100);
    Pohlad11 pm(vs[0], 10);
    pm.nastav_x({0.0}, 500);
    EXPECT_EQ(pm.xr(pm.x(25)), 250);

    // The disc's extent comes from its arcs alone: the axis points.
    EXPECT_EQ(vs[1]->arcs.size(), 2u);
    const Pohlad11 kotuc(vs[1], 10);
    EXPECT_NEAR(kotuc.X0, 90, 1e-9);
    EXPECT_NEAR(kotuc.X1, 110, 1e-9);
    EXPECT_NEAR(kotuc.Y0, 0, 1e-9);
    EXPECT_NEAR(kotuc.Y1, 20, 1e-9);
    EXPECT_NEAR(kotuc.x1, 200, 1e-9);
    EXPECT_NEAR(kotuc.vyska, 200, 1e-9);
    EXPECT_EQ(kotuc.vod.size(), 1u);
}

// Other systems' drawings (the third-party DXF samples) are no Tekla
// exports, and the view reader finds no views in them and raises nothing.
TEST(TeklaSheets, ForeignDrawingsAreNoTeklaExports) {
    VELBRANT_REQUIRE_FIXTURE(koren, ".");
    QDirIterator it(koren, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
    int precitane = 0;
    while (it.hasNext()) {
        const QString cesta = it.next();
        if (QFileInfo(cesta).size() > 5'000'000) continue;
        drawing::diely::Dokument doc;
        try {
            doc = drawing::diely::nacitaj(cesta);
        } catch (const std::exception&) {
            continue;  // refused by the loading itself
        }
        ++precitane;
        EXPECT_FALSE(je_tekla(*doc)) << cesta.toStdString();
        Pohlady vs;
        EXPECT_NO_THROW(vs = nacitaj_pohlady(*doc, {})) << cesta.toStdString();
        EXPECT_TRUE(vs.empty()) << cesta.toStdString();
    }
    EXPECT_GT(precitane, 10);
}

}  // namespace tekla_vykresy_test
