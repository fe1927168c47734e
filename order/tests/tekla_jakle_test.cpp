// Hollow sections on Tekla sheets through the assembled engine: walls cut
// through their thickness by a mitre or a skew end come back as a hollow
// section's NC1 writes them (each wall's outline to its farther surface, the
// bevel of its end edge bringing the nearer one back to the cut), with no
// warning for a wall a mitre leaves short; and the header weight follows the
// make the sheet states (EN 10219 cold-formed, EN 10210 hot-finished) and
// names the standard it came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harky.hpp"
#include "order/tests/nc1_rohy.hpp"
#include "testsupport/fixtures.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_jakle_test {

namespace {

using namespace Qt::StringLiterals;

using nc1rohy::normal;
using nc1rohy::rohy;
using nc1rohy::rovnake_rohy;

// Mass per metre of a hollow section a × a × t with the corners of its make:
// outer radius 1.5t, inner t hot-finished (EN 10210-2); outer 2t (t ≤ 6),
// inner t cold-formed (EN 10219-2); steel 7850 kg/m³.
double kg_m(double a, double t, bool za_studena) {
    const double ro = za_studena ? 2 * t : 1.5 * t, ri = za_studena ? ro - t : t;
    return (2 * t * (2 * a - 2 * t) - (4 - std::numbers::pi) * (ro * ro - ri * ri)) * 7.85e-3;
}

// The HSS 51×51×4.8 of a real NC1 file, 2259.98 long, its end cuts at
// −29.202° and 60.798° in the web's plane (28.39 and 90.89 over the height
// of 50.8), drawn at 1:10 with the dimension texts of the file's numbers and
// named SHS50.8*4.78; the parts list's grade and the mark as given.
Harok hss51(const nc1::Part& subor, const char* akost, const char* profil_zoznamu = "SHS50.8*4.78",
            const char* znacka = "SHS50.8*4.78 ... 2259.98 Pos. H1") {
    const double L = subor.header.length, H = subor.header.height, w0 = 28.39, w1 = 90.89, s = 10;
    Harok h;
    auto d = h.diel("1");
    d.ciara(0, 0, L / s, 0).ciara(w0 / s, H / s, (L - w1) / s, H / s);
    d.ciara(0, 0, w0 / s, H / s).ciara(L / s, 0, (L - w1) / s, H / s);
    h.kota_vod("1", 0, L / s, -8, "2259.98");
    h.kota_vod("1", 0, w0 / s, H / s + 3, "28.39");
    h.kota_vod("1", (L - w1) / s, L / s, H / s + 3, "90.89");
    h.kota_zvi("1", 0, H / s, -5, "50.8");
    h.znacka("1", znacka, 100, 2);
    tekla::testy::kusovnik_dielu(h, "H1", profil_zoznamu, akost, 1, "2259.98");
    tekla::testy::peciatka(h, 10);
    return h;
}

}  // namespace

// SHS 100×5 × 1000 mitred 45° through its depth at the far end (the plane
// x = 900 + y, y the depth from the back wall): the back wall's outer face
// ends at 900, its inner one at 905, the front wall's outer at 1000, inner
// at 995. Each wall's outline runs to its farther surface and its end edge
// carries the bevel through the wall: +45° on the back wall (its outer face
// the shorter), −45° to the depth 5 on the front wall (its inner face the
// shorter); the top and bottom walls run from 900 at the back to 1000 at the
// front, square through their thickness. The back wall, short by the mitre,
// gets no warning.
//
// The HSS of a real file (web-plane cuts −29.202° / 60.798°) drawn with its
// own numbers: every wall's corners and bevels are the file's: the top wall
// from its inner face 25.72 to 2177.64 with +29.2° / +60.8°, the bottom wall
// full length with −60.8° / −29.2° to the depth 4.78.
TEST(HollowSections, MitredWallsComeBackWithTheBevelsThroughTheirThickness) {
    {
        SCOPED_TRACE("SHS 100×5 mitred 45°");
        Harok h = harky::shs_pokos_okno(0);
        tekla::testy::kusovnik_dielu(h, "S5", "SHS100*5", "S355J2H", 1, "1000");
        tekla::testy::peciatka(h, 10);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("shs100_pokos.dxf"));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        EXPECT_TRUE(r.varovania.isEmpty()) << zostava::spoj(r.varovania).toStdString();
        EXPECT_TRUE(r.info.contains(u"šikmý rez: uhly 0° / 0° / 0° / -45°"_s)) << zostava::spoj(r.info).toStdString();
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
        EXPECT_EQ(p.header.type_code, u"M"_s);
        EXPECT_EQ(p.header.length, 1000);
        EXPECT_EQ(p.header.angles, (std::array<double, 4>{0, 0, 0, -45}));
        rovnake_rohy(rohy(p, "v"), {{0, 0}, {1000, 0, -45, 5}, {1000, 100}, {0, 100}}, 0.005);
        rovnake_rohy(rohy(p, "h"), {{0, 0}, {905, 0, 45, 0}, {905, 100}, {0, 100}}, 0.005);
        rovnake_rohy(rohy(p, "o"), {{0, 0}, {900, 0}, {1000, 100}, {0, 100}}, 0.005);
        rovnake_rohy(rohy(p, "u"), {{0, 0}, {900, 0}, {1000, 100}, {0, 100}}, 0.005);
        EXPECT_TRUE(p.holes.empty());
    }
    {
        VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
        SCOPED_TRACE("HSS of the file h5004");
        const nc1::Part subor = nc1::parse_file(cesta);
        Harok h = hss51(subor, "S355J2H EN 10219");
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("h5004_ukosy.dxf"));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        EXPECT_EQ(r.varovania, (QStringList{u"uhol šikmého rezu -29.2° / 60.8° je odmeraný z geometrie kresby (nie celé " u"číslo, bez kóty uhla) — overiť uhol rezu"_s}));
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
        // The converter keeps the length to a tenth (2260.0 for 2259.98).
        EXPECT_NEAR(p.header.length, subor.header.length, 0.05);
        EXPECT_EQ(p.header.height, subor.header.height);
        EXPECT_EQ(p.header.width, subor.header.width);
        EXPECT_EQ(p.header.web_thickness, subor.header.web_thickness);
        EXPECT_EQ(p.header.radius, subor.header.radius);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.header.angles[i], subor.header.angles[i], 0.005) << i;
        for (const char* f : {"v", "o", "u", "h"}) {
            SCOPED_TRACE(f);
            rovnake_rohy(normal(rohy(p, f)), normal(rohy(subor, f)), 0.05);
        }
    }
}

// The same HSS named SHS50.8*4.78 with what its sheet says of the make: a
// grade of the J2 delivery alone says nothing (the weight of the hot-finished
// make, which the name denotes, with a note naming EN 10210-2); "EN 10219"
// beside the grade or a grade of the M delivery (S355MH, only cold-formed)
// give the cold-formed make: the file's own weight
// (6.450 by its header) and its corner radius 9.56; a grade of the N delivery
// (S355NH, only hot-finished) or "EN 10210" give the hot-finished one;
// both at once say nothing. The weights are the standards' areas with their
// corner radii at 7850 kg/m³.
TEST(HollowSections, TheMakeTheSheetStatesGivesTheWeight) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    const nc1::Part subor = nc1::parse_file(cesta);
    const double a = 50.8, t = 4.78;
    const struct {
        const char* nazov;
        const char* akost;
        bool za_studena, z_vykresu;
    } pripady[] = {
        {"grade alone", "S355J2H", false, false},
        {"EN 10219 beside the grade", "S355J2H EN 10219", true, true},
        {"a grade of the M delivery", "S355MH", true, true},
        {"a grade of the N delivery", "S355NH", false, true},
        {"EN 10210 beside the grade", "S355J2H EN 10210", false, true},
        {"both makes at once", "S355MH EN 10210", false, false},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h = hss51(subor, c.akost);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("h5004_vyroba%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        const double kg = kg_m(a, t, c.za_studena);
        EXPECT_NEAR(p.header.weight_per_m, kg, 0.0005);
        if (c.za_studena) {
            EXPECT_NEAR(p.header.weight_per_m, subor.header.weight_per_m, 0.006);
            EXPECT_EQ(p.header.radius, subor.header.radius);
        }
        const QString nota = u"jakel SHS50.8*4.78: hmotnosť "_s + base::py::qfmt_f(kg, 3) +
                             u" kg/m podľa "_s + base::to_q(c.za_studena ? "EN 10219-2 (za studena tvarovaný" : "EN 10210-2 (za tepla valcovaný") +
                             base::to_q(c.z_vykresu ? ", podľa výkresu)" : ", výkres ani kusovník výrobu neuvádza)");
        EXPECT_TRUE(r.info.contains(nota)) << nota.toStdString() << "\n" << zostava::spoj(r.info).toStdString();
    }
}

}  // namespace tekla_jakle_test
