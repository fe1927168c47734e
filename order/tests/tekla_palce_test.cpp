// Imperial Tekla sheets through the assembled engine: a sheet dimensioned in
// feet and inches or in decimal inches is refused with a message naming its
// dimensions, not by chance; a drawn hole size the half millimetre moves is
// named with the size that was written.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "testsupport/qt_print.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_palce_test {

namespace {

using namespace Qt::StringLiterals;

// A plate PL12 × 203.2 × 304.8 (12 × 8 inches) at 1:5 with four holes Ø
// `d` 38.1 (1½") from its edges, dimensioned with the texts `t` (the
// length, the edge distance, the hole distance along, the width, the hole
// distance across). With `ovaly` the two upper holes are slots of that
// width `ovaly` long along the plate, centred where the holes were, drawn
// as the export draws them (two half circles and two lines) in the same
// bolt group as the round holes.
Harok plech(const std::vector<const char*>& t, double d = 22, double ovaly = 0) {
    Harok h;
    const double s = 5, L = 304.8, W = 203.2, e = 38.1;
    h.diel("1").obdlznik(0, 0, L / s, W / s);
    if (ovaly > 0) {
        auto& b = h.objekt("Bolt", "1");
        const double r = d / 2 / s, ex = (ovaly - d) / 2 / s, y = (W - e) / s;
        for (const double x : {e / s, (L - e) / s}) h.v.kruh(b, x, e / s, r);
        for (const double x : {e / s, (L - e) / s}) {
            h.v.oblk(b, x - ex, y, r, 90, 270);
            h.v.oblk(b, x + ex, y, r, -90, 90);
            h.v.ciara(b, x - ex, y + r, x + ex, y + r);
            h.v.ciara(b, x - ex, y - r, x + ex, y - r);
        }
    } else {
        h.diery("1", {{e / s, e / s}, {(L - e) / s, e / s}, {e / s, (W - e) / s}, {(L - e) / s, (W - e) / s}}, d / s);
    }
    h.kota_vod("1", 0, L / s, -12, t[0]);
    h.kota_vod("1", 0, e / s, -6, t[1]);
    h.kota_vod("1", e / s, (L - e) / s, -6, t[2]);
    h.kota_zvi("1", 0, W / s, -12, t[3]);
    h.kota_zvi("1", 0, e / s, -6, t[1]);
    h.kota_zvi("1", e / s, (W - e) / s, -6, t[4]);
    h.znacka("1", "PL12*203.2 ... 304.8 Pos. P9", 30, 20);
    tekla::testy::kusovnik_dielu(h, "P9", "PL12*203.2", "A36", 1, "304.8");
    tekla::testy::peciatka(h, s);
    return h;
}

// IPE 200 × 2000 at 1:10 in its web view, dimensioned in decimal inches:
// 78.74 for its length, 7.87 for its height.
Harok ipe_v_palcoch() {
    Harok h;
    auto d = h.diel("1");
    d.obdlznik(0, 0, 200, 20).ciara(0, 0.85, 200, 0.85).ciara(0, 19.15, 200, 19.15);
    h.diery("1", {{5, 10}, {195, 10}}, 2.2);
    h.kota_vod("1", 0, 200, -10, "78.74");
    h.kota_vod("1", 0, 5, -5, "1.97");
    h.kota_vod("1", 5, 195, -5, "74.80");
    h.kota_vod("1", 195, 200, -5, "1.97");
    h.kota_zvi("1", 0, 20, -10, "7.87");
    h.znacka("1", "IPE200 ... 2000 Pos. B7", 100, 10);
    tekla::testy::kusovnik_dielu(h, "B7", "IPE200", "S355J2", 1, "2000");
    tekla::testy::peciatka(h, 10);
    return h;
}

// The plate ½" × 8" × 24" (12.7 × 203.2 × 609.6) drawn at 1:`s` with four
// holes 13/16" (20.64) 1½" from its edges, dimensioned with `t` (the
// length, the edge distance, the hole distance along, the width, the hole
// distance across), its mark, hole mark and parts list written `profil`,
// `dlzka` and `diera`, and the title block's scale text `mierka` (none
// where null).
Harok plech_12(double s, const std::vector<const char*>& t, const char* mierka, const char* profil = "PL0.5*8",
               const char* dlzka = "24.000", const char* diera = "4*D0.813") {
    Harok h;
    const double L = 609.6, W = 203.2, e = 38.1, d = 20.6375;
    h.diel("1").obdlznik(0, 0, L / s, W / s);
    h.diery("1", {{e / s, e / s}, {(L - e) / s, e / s}, {e / s, (W - e) / s}, {(L - e) / s, (W - e) / s}}, d / s);
    h.kota_vod("1", 0, L / s, -12, t[0]);
    h.kota_vod("1", 0, e / s, -6, t[1]);
    h.kota_vod("1", e / s, (L - e) / s, -6, t[2]);
    h.kota_zvi("1", 0, W / s, -12, t[3]);
    h.kota_zvi("1", 0, e / s, -6, t[1]);
    h.kota_zvi("1", e / s, (W - e) / s, -6, t[4]);
    h.znacka("1", (std::string(profil) + " ... " + dlzka + " Pos. P7").c_str(), L / s / 2, W / s / 2);
    h.znacka("1", diera, e / s, e / s);
    tekla::testy::kusovnik_dielu(h, "P7", profil, "A36", 1, dlzka);
    auto& titul = tekla::testy::blok_listu(h, u"Unknown-1-9000"_s);
    tekla::testy::text_listu(titul, u"Výkres dielca"_s, 610, -285);
    if (mierka) tekla::testy::text_listu(titul, base::to_q(mierka), 610, -295);
    return h;
}

}  // namespace

// The plate ½" × 8" × 24" dimensioned in decimal inches (24.000, 1.500,
// 21.000, 8.000, 5.000), marked "PL0.5*8" with the hole mark "4*D0.813": at
// 1:12 under the title block's 1"=1'-0", with no scale text at all, and at
// 1:16 under 3/4"=1'-0", it is refused naming its dimension in inches (it
// was written 24 × 8 × 0.5 with holes Ø0.81); the same plate dimensioned in
// millimetres at 1:12 under "1:12" is read exactly.
TEST(ImperialSheets, DecimalInchSheetsAtArchitecturalScalesAreRefused) {
    const std::vector<const char*> PALCE = {"24.000", "1.500", "21.000", "8.000", "5.000"};
    const QString ODMIETNUTY =
        u"kóty výkresu nie sú metrické (desatinné palce: kóta 24 je v mierke 609.6 mm) — "
        u"výkres v palcoch sa neprevádza, ručne"_s;
    const struct {
        const char* nazov;
        double s;
        const char* mierka;
    } pripady[] = {
        {"1\"=1'-0\"", 12, "1\"=1'-0\""},
        {"no scale text", 12, nullptr},
        {"3/4\"=1'-0\"", 16, "3/4\" = 1'-0\""},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h = plech_12(c.s, PALCE, c.mierka);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("palce_12_%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].pozicia, u"P7"_s);
        EXPECT_EQ(out[0].kontrola, QStringList{ODMIETNUTY});
    }
    SCOPED_TRACE("millimetres at 1:12");
    Harok h = plech_12(12, {"609.6", "38.1", "533.4", "203.2", "127"}, "1:12", "PL12*203.2", "609.6", "4*D20.64");
    const drawing::prevod::Zoznam out = zostava::preved(h, u"mm_12.dxf"_s);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].kontrola.isEmpty()) << zostava::spoj(out[0].kontrola).toStdString();
    EXPECT_TRUE(out[0].varovania.isEmpty()) << zostava::spoj(out[0].varovania).toStdString();
    const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(out[0], {}, {}));
    EXPECT_EQ(p.header.length, 609.6);
    EXPECT_EQ(p.header.height, 203.2);
    EXPECT_EQ(p.header.flange_thickness, 12);
    std::vector<std::array<double, 3>> diery;
    for (const nc1::Hole& d : p.holes) diery.push_back({d.x, d.y, d.diameter});
    std::sort(diery.begin(), diery.end());
    EXPECT_EQ(diery, (std::vector<std::array<double, 3>>{
                         {38.1, 38.1, 20.64}, {38.1, 165.1, 20.64}, {571.5, 38.1, 20.64}, {571.5, 165.1, 20.64}}));
}

// The plate dimensioned in feet and inches (1'-0", 1 1/2", 9", 8", 5"), the
// same in decimal inches (12.00, 1.50, 9.00, 8.00, 5.00: each number × 25.4
// is its drawn length at 1:5) and an IPE 200 × 2000 dimensioned in decimal
// inches (78.74 for 2000): each is refused with the message naming its
// non-metric dimensions; the plate dimensioned in millimetres (304.8, 38.1,
// …) is read.
TEST(ImperialSheets, SheetsDimensionedInInchesAreRefusedSaying) {
    const QString STOPY = u"kóty výkresu nie sú metrické (stopy a palce: „1'-0\"“) — výkres v palcoch sa neprevádza, ručne"_s;
    const struct {
        const char* nazov;
        std::function<Harok()> harok;
        QStringList kontrola;
    } pripady[] = {
        {"feet and inches", [] { return plech({"1'-0\"", "1 1/2\"", "9\"", "8\"", "5\""}); }, {STOPY}},
        {"decimal inches", [] { return plech({"12.00", "1.50", "9.00", "8.00", "5.00"}); },
         {u"kóty výkresu nie sú metrické (desatinné palce: kóta 12 je v mierke 304.8 mm) — výkres v palcoch sa " u"neprevádza, ručne"_s}},
        {"a beam in decimal inches", ipe_v_palcoch,
         {u"kóty výkresu nie sú metrické (desatinné palce: kóta 78.74 je v mierke 2000 mm) — výkres v palcoch sa " u"neprevádza, ručne"_s}},
        {"millimetres", [] { return plech({"304.8", "38.1", "228.6", "203.2", "127"}); }, {}},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h = c.harok();
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("palce%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kontrola, c.kontrola);
        if (!c.kontrola.isEmpty()) continue;
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(out[0], {}, {}));
        EXPECT_EQ(p.header.length, 304.8);
        EXPECT_EQ(p.header.height, 203.2);
        ASSERT_EQ(p.holes.size(), 4u);
        for (const nc1::Hole& d : p.holes) EXPECT_EQ(d.diameter, 22);
    }
}

// The metric plate with holes drawn 20.64 (13/16"), 31.78 and 28.6 and no
// mark: each is written as drawn, to the drawing's tenth (20.6, 31.8, 28.6),
// without a warning (each was moved to the half millimetre, 20.5, 32 and
// 28.5, with a warning and exit 0: holes the drawing does not have); marked
// "4*D20.64" the hole keeps that size; a Ø22 or Ø17.5 circle gives none.
TEST(ImperialSheets, HoleSizesAreWrittenAsDrawn) {
    const struct {
        double d;
        const char* znacka;
        double v_nc1;
        QStringList varovania;
    } pripady[] = {
        {20.6375, nullptr, 20.6, {}},     {31.78, nullptr, 31.8, {}}, {28.6, nullptr, 28.6, {}},
        {20.6375, "4*D20.64", 20.64, {}}, {22, nullptr, 22, {}},      {17.5, nullptr, 17.5, {}},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.d);
        Harok h = plech({"304.8", "38.1", "228.6", "203.2", "127"}, c.d);
        if (c.znacka) h.znacka("1", c.znacka, 38.1 / 5, 38.1 / 5);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("palcove_diery%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].kontrola.isEmpty()) << zostava::spoj(out[0].kontrola).toStdString();
        EXPECT_EQ(out[0].varovania, c.varovania);
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(out[0], {}, {}));
        ASSERT_EQ(p.holes.size(), 4u);
        for (const nc1::Hole& d : p.holes) EXPECT_EQ(d.diameter, c.v_nc1);
    }
}

// The plate whose bolt group holds two round holes and two slots 60 long
// (the slots were dropped from a group with round holes): a width of 28.6
// or 20.64 (13/16") is written as drawn to the drawing's tenth, 28.6 or
// 20.6, and a slot 60.33 long (2 3/8") 60.3, between the centres of its
// true arcs, each without a warning (they were moved to the half
// millimetre, 28.5, 20.5 and 60.5, with a warning); marked "4*D28.6" the
// group keeps 28.6 and the slots their drawn length; the mark
// "2*D28.6 2*D28.6(28.6x60)" states both, and a Ø22 × 60 group gives no
// word.
TEST(ImperialSheets, SlotSizesAreWrittenAsDrawn) {
    const struct {
        double d, dlzka;
        const char* znacka;
        double v_nc1, dlzka_nc1;
        QStringList varovania;
    } pripady[] = {
        {28.6, 60, nullptr, 28.6, 60, {}},
        {20.6375, 60, nullptr, 20.6, 60, {}},
        {22, 60.325, nullptr, 22, 60.3, {}},
        {28.6, 60, "4*D28.6", 28.6, 60, {}},
        {28.6, 60, "2*D28.6 2*D28.6(28.6x60)", 28.6, 60, {}},
        {22, 60, nullptr, 22, 60, {}},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.d);
        SCOPED_TRACE(c.dlzka);
        Harok h = plech({"304.8", "38.1", "228.6", "203.2", "127"}, c.d, c.dlzka);
        if (c.znacka) h.znacka("1", c.znacka, 38.1 / 5, 38.1 / 5);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("palcove_ovaly%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].kontrola.isEmpty()) << zostava::spoj(out[0].kontrola).toStdString();
        EXPECT_EQ(out[0].varovania, c.varovania);
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(out[0], {}, {}));
        ASSERT_EQ(p.holes.size(), 4u);
        int ovaly = 0;
        for (const nc1::Hole& d : p.holes) {
            EXPECT_EQ(d.diameter, c.v_nc1);
            if (!d.slot) continue;
            ++ovaly;
            EXPECT_NEAR(d.slot_dx + d.diameter, c.dlzka_nc1, 1e-9);
            EXPECT_EQ(d.slot_dy, 0);
        }
        EXPECT_EQ(ovaly, 2);
    }
}

}  // namespace tekla_palce_test
