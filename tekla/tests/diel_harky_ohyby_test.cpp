// Bent parts on small Tekla-style sheets written to DXF, read back by the
// view reader and run through the part drawing interpreter with the readers
// of bent parts the driver hands it: a bent L plate (section beside its face
// view) and a round tube bent by 90°.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/stav.hpp"
#include "tekla/rura_ohnuta.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tests/diel_dvojca.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace diel_harky_ohyby_test {

using namespace tekla;
using namespace tekla::testy;

using drawing::testsupport::VzorkaVykresu;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

Vysledok spracuj(const Pohlady& vs, const char* profil, double dlzka, double mierka) {
    Vysledok r = zaznam(profil, dlzka);
    // With the readers of bent parts the driver hands the interpreter.
    diel::SluzbyDielu sl;
    pripoj_citatele_ohybov(sl);
    diel::spracuj_diel(r, vs, mierka, std::nullopt, sl);
    return r;
}

}  // namespace

// A 3 mm L plate named 65 wide (outer legs 50 and 20, inner radius 3),
// 1000 long: the face view of its vertical leg with the horizontal leg seen
// edge-on at the bottom, the section drawn left of it; at 1:1 and at 1:10,
// where the inner arc is 0.3 drawn units.
TEST(PartSheetsBent, LPlateUnfoldedWithItsBendRow) {
    for (const double m : {1.0, 10.0}) {
        SCOPED_TRACE(QStringLiteral("1:%1").arg(m).toStdString());
        Harok h;
        auto& f = h.objekt("Part", "1");
        for (const auto& [x1, y1, x2, y2] :
             std::vector<std::array<double, 4>>{{0, 0, 1000, 0}, {1000, 0, 1000, 20}, {1000, 20, 0, 20}, {0, 20, 0, 0}})
            h.v.ciara(f, x1 / m, y1 / m, x2 / m, y2 / m);
        // The horizontal leg's upper face, behind the vertical leg seen from
        // the section's side: hidden.
        h.v.ciara_typ(f, 0, 3 / m, 1000 / m, 3 / m, QStringLiteral("0"), QStringLiteral("DASHED"));
        h.znacka("1", "PL3*65 ... 1000 Pos. 1", 500 / m, 10 / m);
        auto& s = h.objekt("Part", "2");
        const double dx = -200;  // the section's corner
        for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
                 {50, 3, 6, 3}, {3, 6, 3, 20}, {50, 0, 6, 0}, {0, 6, 0, 20}, {50, 0, 50, 3}, {0, 20, 3, 20}})
            h.v.ciara(s, (x1 + dx) / m, y1 / m, (x2 + dx) / m, y2 / m);
        h.v.oblk(s, (6 + dx) / m, 6 / m, 3 / m, 180, 270);
        h.v.oblk(s, (6 + dx) / m, 6 / m, 6 / m, 180, 270);
        if (m != 1.0) {
            // Without dimensions a view's scale is guessed from its drawn
            // height against the section sizes, and the 20 leg drawn 2 high
            // passes for the 3 mm thickness at 1:1; the length and the long
            // leg dimensioned settle 1:10 as on any shop drawing.
            h.kota_vod("1", 0, 1000 / m, -10 / m, "1000");
            h.kota_vod("2", dx / m, (dx + 50) / m, -10 / m, "50");
        }
        const Pohlady vs = h.precitaj(m == 1.0 ? "l65.dxf" : "l65_10.dxf");
        ASSERT_EQ(vs.size(), 2u);

        const Vysledok r = spracuj(vs, "PL3*65", 1000, m);
        dvojca(h, r, "PL3*65", 1000, m);
        EXPECT_EQ(r.kontrola, QStringList{}) << r.kontrola.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.h, 65.07);
        EXPECT_EQ(r.dlzka, 1000);
        ASSERT_EQ(r.ka.size(), 1u);
        const auto& k = std::get<drawing::diery::OhybPlechu>(r.ka[0]);
        EXPECT_EQ(k, (drawing::diery::OhybPlechu{0.0, 47.53, 1000, 47.53, -90, 3}));
        EXPECT_TRUE(r.info.contains(
            u"ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3"_s))
            << r.info.join(QLatin1Char('\n')).toStdString();
    }
}

// A round tube 42.4 bent by 90° about an axis radius of 100 at 1:1 (arms
// 115 and 115 along the axis), listed 387 long.
TEST(PartSheetsBent, BentTubeWithItsAxisLength) {
    Harok h;
    auto& p = h.objekt("Part", "1");
    const double d2 = 42.4 / 2;
    auto c = [&](double x1, double y1, double x2, double y2) { h.v.ciara(p, x1, y1, x2, y2); };
    c(0, -d2, 0, d2);
    c(115, -d2, 115, d2);
    c(215 - d2, 100, 215 + d2, 100);
    c(215 - d2, 215, 215 + d2, 215);
    c(0, -d2, 115, -d2);
    c(0, d2, 115, d2);
    for (const double rr : {100 + d2, 100 - d2}) {
        for (int i = 0; i < 8; ++i) {
            const double u = (-90 + 90.0 * i / 8) * std::numbers::pi / 180, w = (-90 + 90.0 * (i + 1) / 8) * std::numbers::pi / 180;
            c(115 + rr * std::cos(u), 100 + rr * std::sin(u), 115 + rr * std::cos(w), 100 + rr * std::sin(w));
        }
    }
    c(215 + d2, 100, 215 + d2, 215);
    c(215 - d2, 100, 215 - d2, 215);
    h.znacka("1", "RO42.4*3 ... 387 Pos. 1", 50, 0);
    const Pohlady vs = h.precitaj("ro42.dxf");
    ASSERT_EQ(vs.size(), 1u);

    const Vysledok r = spracuj(vs, "RO42.4*3", 387, 1);
    dvojca(h, r, "RO42.4*3", 387, 1);
    EXPECT_EQ(r.kontrola, QStringList{}) << r.kontrola.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.dlzka, 387.08);
    ASSERT_EQ(r.ka.size(), 1u);
    const auto& k = std::get<drawing::diery::OhybRury>(r.ka[0]);
    EXPECT_EQ(k.x, 193.54);
    EXPECT_EQ(std::abs(k.uhol), 90);
    EXPECT_EQ(k.R, 78.8);
    EXPECT_TRUE(r.info.contains(
        u"ohýbaná rúra: rozvinutá dĺžka po osi 387.08 (kusovník 387); ohyby x 193.54 90° R100 (os)"_s))
        << r.info.join(QLatin1Char('\n')).toStdString();
}

}  // namespace diel_harky_ohyby_test
