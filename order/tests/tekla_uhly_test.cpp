// Cut angles written on Tekla sheets, through the assembled engine: where
// the text "45°" takes a slope drawn a little off it, the outline follows the
// written angle, with a note naming both.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harky.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_uhly_test {

namespace {

using namespace Qt::StringLiterals;

// A plate PL10*100 × 1000 at 1:10, its far end drawn at `uhol` (the top
// corner 100·tan(uhol) in from the end), the angle dimension "45°".
Harok plech(double uhol) {
    Harok h;
    const double w = 100 * std::tan(uhol * std::numbers::pi / 180) / 10;
    auto d = h.diel("1");
    d.ciara(0, 0, 100, 0).ciara(100, 0, 100 - w, 10).ciara(100 - w, 10, 0, 10).ciara(0, 10, 0, 0);
    h.kota_vod("1", 0, 100, -6, "1000");
    h.kota_zvi("1", 0, 10, -5, "100");
    h.znacka("1", "PL10*100 ... 1000 Pos. P3", 40, 5);
    auto& a = h.objekt("AngleDimension", "1");
    h.v.oblk(a, 100, 0, 6, 90, 90 + uhol);
    h.v.text_na(a, u"45°"_s, 97, 7);
    return h;
}

// An IPE 200 × 1000 at 1:10 in the view of its web, its far end drawn at
// `uhol` in the web's plane (the top corner 200·tan(uhol) in from the end,
// the flanges' inner lines ending on the slope), the angle dimension "45°".
Harok ipe(double uhol) {
    Harok h;
    const double w = 200 * std::tan(uhol * std::numbers::pi / 180) / 10;
    auto d = h.diel("1");
    d.ciara(0, 0, 100, 0).ciara(100, 0, 100 - w, 20).ciara(100 - w, 20, 0, 20).ciara(0, 20, 0, 0);
    d.ciara(0, 0.85, 100 - w * 0.85 / 20, 0.85).ciara(0, 19.15, 100 - w * 19.15 / 20, 19.15);
    h.kota_vod("1", 0, 100, -6, "1000");
    h.kota_zvi("1", 0, 20, -5, "200");
    h.znacka("1", "IPE200 ... 1000 Pos. B3", 40, 10);
    auto& a = h.objekt("AngleDimension", "1");
    h.v.oblk(a, 100, 0, 6, 90, 90 + uhol);
    h.v.text_na(a, u"45°"_s, 97, 7);
    return h;
}

}  // namespace

// An angle L100×10 × 1000, a plate 100 wide and the web of an IPE 200, each
// drawn with its far end at 44.6° beside the angle text "45°" and, for
// comparison, at 45°: the header angle is 45 and the end's top corner lies
// at 1000 − 100·tan 45° = 900.0 (not at the drawn 901.4; on the web
// 1000 − 200·tan 45° = 800.0, not 802.8, though the flanges' inner lines
// end on the drawn slope), the end a simple cut (no cut-out reading, no
// warning); the end drawn off the text gets the note naming 45° against
// the drawn 44.6°. (A plate's NC1 carries its cut in the outline alone.)
TEST(WrittenCutAngles, TheOutlineFollowsTheAngleTheTextGives) {
    const struct {
        const char* nazov;
        std::function<Harok(double)> harok;
        const char *poz, *profil;
        std::array<double, 4> uhly_nc1;  // a plate's NC1 has its cut in the outline alone
        double vyska;                    // of the face drawn
    } diely[] = {
        {"angle", [](double u) { return harky::uholnik(u, "45°"); }, "L3", "L100*10", {0, 45, 0, 0}, 100},
        {"plate", plech, "P3", "PL10*100", {0, 0, 0, 0}, 100},
        {"IPE web", ipe, "B3", "IPE200", {0, 45, 0, 0}, 200},
    };
    int n = 0;
    for (const auto& d : diely)
        for (const double uhol : {44.6, 45.0}) {
            SCOPED_TRACE(std::string(d.nazov) + " drawn at " + std::to_string(uhol));
            Harok h = d.harok(uhol);
            tekla::testy::kusovnik_dielu(h, d.poz, d.profil, "S355J2", 1, "1000");
            tekla::testy::peciatka(h, 10);
            const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("uhol_textu%1.dxf").arg(++n));
            ASSERT_EQ(out.size(), 1u);
            const Vysledok& r = out[0];
            EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
            EXPECT_TRUE(r.varovania.isEmpty()) << zostava::spoj(r.varovania).toStdString();
            EXPECT_TRUE(r.info.contains(u"šikmý rez: uhly 0° / 45° / 0° / 0°"_s)) << zostava::spoj(r.info).toStdString();
            EXPECT_EQ(r.info.contains(u"šikmý rez na konci: uhol 45° podľa textu výkresu (nakreslený 44.6°)"_s), uhol != 45.0)
                << zostava::spoj(r.info).toStdString();
            for (const QString& t : r.info) EXPECT_FALSE(t.startsWith(u"výrez/zárez"_s)) << t.toStdString();

            const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
            EXPECT_EQ(p.header.angles, d.uhly_nc1);
            const auto ak = p.contours_on(u"v"_s, u"AK"_s);
            ASSERT_EQ(ak.size(), 1u);
            std::vector<std::pair<double, double>> rohy;
            for (const nc1::ContourPoint& b : ak[0]->points) rohy.push_back({b.x, b.y});
            rohy.pop_back();  // the closing repeat
            EXPECT_EQ(rohy, (std::vector<std::pair<double, double>>{
                                {0, 0}, {1000, 0}, {1000 - d.vyska, d.vyska}, {0, d.vyska}}));
        }
}

}  // namespace tekla_uhly_test
