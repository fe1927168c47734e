// Rules of the converter seen on whole sheets through the complete table:
// which views a part takes, bent-plate lengths against the parts list,
// written cut angles, hole places no dimension gives, entities left out of
// a view, the length at a broken outline's end, and views of many lines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"
#include "order/citacky.hpp"
#include "order/tests/harky.hpp"
#include "testsupport/timing.hpp"

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;
using harky::Harok;

namespace prevod_test {

namespace {

using namespace Qt::StringLiterals;

QString prevod_uloz(Harok& h, const QString& meno) {
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(meno);
    h.v.uloz(cesta);
    return cesta;
}

Zoznam prevod_preved(Harok& h, const char* meno) {
    return drawing::prevod::spracuj(prevod_uloz(h, base::to_q(meno)), std::nullopt, true, order::uplne_citacky());
}

std::string prevod_spoj(const QStringList& l) { return l.join(QStringLiteral("\n")).toStdString(); }

const drawing::diery::OhybPlechu& ohyb(const Vysledok& r, std::size_t i) { return std::get<drawing::diery::OhybPlechu>(r.ka.at(i)); }

}  // namespace

// The U plate of the whole-sheet table (developed width 240.27, bends at
// 55.07 and 185.21): its section is drawn beside the face view without a
// mark, as a bent plate's section is. On a sheet whose parts list names one
// position the section belongs to it; without the list it belongs to the
// marked view it adjoins; drawn far off it is no view of the part, which is
// then not read.
TEST(SheetViews, AnUnmarkedSectionOfABentPlate) {
    const struct {
        const char* nazov;
        double mezera;
        bool zoznam;
        bool rozvinuty;
    } pripady[] = {
        {"parts list, heading and 1:10", 6, true, true},
        {"beside the face view, no list", 6, false, true},
        {"a gap wider than the face view", 120, false, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Harok h = harky::u_plech(p.mezera);
        if (p.zoznam) {
            tekla::testy::kusovnik_dielu(h, "U1", "PL6*240", "S235JR", 2, "1000");
            tekla::testy::nadpis(h, "U1", 2, 50, 12);
            tekla::testy::peciatka(h, 10);
        }
        const Zoznam out = prevod_preved(h, "u_rez.dxf");
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        if (!p.rozvinuty) {
            EXPECT_FALSE(r.kontrola.isEmpty());
            EXPECT_TRUE(r.ka.empty());
            continue;
        }
        EXPECT_TRUE(r.kontrola.isEmpty()) << prevod_spoj(r.kontrola);
        EXPECT_EQ(r.h, 240.27);
        EXPECT_EQ(r.pocet, p.zoznam ? 2 : 1);
        ASSERT_EQ(r.ka.size(), 2u);
        EXPECT_EQ((std::array<double, 2>{ohyb(r, 0).y1, ohyb(r, 1).y1}), (std::array<double, 2>{185.21, 55.07}));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(ohyb(r, i).y1, ohyb(r, i).y2);
            EXPECT_EQ(ohyb(r, i).x2, 1000);
            EXPECT_EQ(std::fabs(ohyb(r, i).uhol), 90);
            EXPECT_EQ(ohyb(r, i).R, 6);
        }
    }
}

// A bent plate drawn, dimensioned and marked 800 long that the parts list
// gives 1200: the drawing and the mark contradict the list, and the part
// goes to manual work with the drawn length. Marked 1000 against a list of
// 1001.5 (farther apart than either figure's rounding) the mark and the
// list state two lengths: manual work naming both.
TEST(SheetViews, BentPlateLengthAgainstTheList) {
    for (const auto& [kresba, zoznam, chyba] : {std::tuple{800.0, "1200", true}, std::tuple{1000.0, "1001.5", false}}) {
        SCOPED_TRACE(zoznam);
        Harok h = harky::u_plech(6, kresba);
        tekla::testy::kusovnik_dielu(h, "U1", "PL6*240", "S235JR", 1, zoznam);
        tekla::testy::peciatka(h, 10);
        const Zoznam out = prevod_preved(h, "u_dlzka.dxf");
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_EQ(r.dlzka, kresba);
        if (chyba) {
            const QString znacka =
                u"dĺžka dielu: značka dielu „800“, kusovník dielu „1200“ — výkres neuvádza jednu "
                u"dĺžku, ručne"_s;
            const QString kresba_ =
                u"ohýbaný plech: dĺžka z kresby 800.00 (kóta 800) nesedí s kusovníkom 1200 — výkres "
                u"si protirečí (detail z iného stavu dielu?), ručne"_s;
            EXPECT_EQ(r.kontrola, (QStringList{znacka, kresba_}));
        } else {
            EXPECT_TRUE(
                r.kontrola.contains(u"dĺžka dielu: značka dielu „1000“, kusovník dielu „1001.5“ — výkres "
                                    u"neuvádza jednu dĺžku, ručne"_s))
                << prevod_spoj(r.kontrola);
        }
    }
}

// An angle whose end is drawn at 44.6° beside the text "45°": the saw
// takes the written angle. Without the text the drawn one stays (and the
// quiet-risk rule asks to check it).
TEST(SheetViews, AWrittenCutAngleReachesTheSaw) {
    for (const auto& [text, uhol] : {std::pair{"45°", 45.0}, std::pair{"45%%d", 45.0}, std::pair{"", 44.6}}) {
        SCOPED_TRACE(text);
        Harok h = harky::uholnik(44.6, text[0] ? text : nullptr);
        const Zoznam out = prevod_preved(h, "l_uhol.dxf");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].kontrola.isEmpty()) << prevod_spoj(out[0].kontrola);
        EXPECT_EQ(out[0].uhly, (std::array<double, 4>{0, uhol, 0, 0}));
    }
}

// A hole whose x no dimension gives is written where the drawing puts it
// at its scale, and says so; one on the half-millimetre grid as well as one
// off it. A hole that the dimensions place says nothing.
TEST(SheetViews, HolePlacesMeasuredFromTheDrawing) {
    // The plate 300 × 200 at 1:5: a hole Ø18 at x 151.8 (drawn 30.36), its y
    // 100 dimensioned, beside a hole dimensioned both ways at (40, 40).
    Harok p;
    p.diel("1").obdlznik(0, 0, 60, 40);
    p.diery("1", {{8, 8}, {30.36, 20}}, 18.0 / 5);
    p.kota_vod("1", 0, 60, -12, "300");
    p.kota_vod("1", 0, 8, -6, "40");
    p.kota_zvi("1", 0, 40, -12, "200");
    p.kota_zvi("1", 0, 8, -6, "40");
    p.kota_zvi("1", 8, 20, -6, "60");
    p.znacka("1", "PL12*200 ... 300 Pos. P2", 45, 30);
    const Zoznam out = prevod_preved(p, "p_diera.dxf");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].kontrola.isEmpty()) << prevod_spoj(out[0].kontrola);
    // The sheet states no count (no heading, no list, none in the mark): the 1
    // piece written is said too.
    EXPECT_EQ(out[0].varovania,
              (QStringList{u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                           u"diera Ø18: poloha x 151.8 odmeraná z výkresu 1:5, nie z kóty — overiť"_s}));

    // IPE 200 × 2000 at 1:10: holes drawn at x 100.5 and 43.05, only their y
    // dimensioned (the hole at x 50 is dimensioned both ways); a section's
    // measured place is written to the half millimetre, and the warning
    // names the place written: 100.5 and 43.
    Harok i;
    auto d = i.diel("1");
    d.obdlznik(0, 0, 200, 20).ciara(0, 0.85, 200, 0.85).ciara(0, 19.15, 200, 19.15);
    i.diery("1", {{5, 10}, {10.05, 10}, {4.305, 4}}, 2.2);
    i.kota_vod("1", 0, 200, -10, "2000");
    i.kota_vod("1", 0, 5, -5, "50");
    i.kota_zvi("1", 0, 10, -5, "100");
    i.kota_zvi("1", 0, 4, -8, "40");
    i.znacka("1", "IPE200 ... 2000 Pos. B1", 100, 10);
    const Zoznam o2 = prevod_preved(i, "i_diera.dxf");
    ASSERT_EQ(o2.size(), 1u);
    EXPECT_TRUE(o2[0].kontrola.isEmpty()) << prevod_spoj(o2[0].kontrola);
    for (const char* t : {"diera Ø22: poloha x 100.5 odmeraná z výkresu 1:10, nie z kóty — overiť",
                          "diera Ø22: poloha x 43 odmeraná z výkresu 1:10, nie z kóty — overiť"})
        EXPECT_TRUE(o2[0].varovania.contains(base::to_q(t))) << t << "\n" << prevod_spoj(o2[0].varovania);
    for (const QString& t : o2[0].varovania) EXPECT_FALSE(t.startsWith(u"diera Ø22: poloha x 50 "_s)) << t.toStdString();
}

// A line of a part block whose coordinate is no number is left out of the
// view, and the part says that view N lost one entity.
TEST(SheetViews, AnEntityWithoutNumbersIsNamed) {
    Harok h = harky::plech();
    h.diel("1").ciara(10, 10, std::numeric_limits<double>::quiet_NaN(), 20);
    const Zoznam out = prevod_preved(h, "p_nan.dxf");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].varovania.contains(
        u"pohľad 1: 1 prvok kresby vynechaný (súradnica, polomer alebo uhol nie je číslo) — diel bez neho, overiť kresbu"_s))
        << prevod_spoj(out[0].varovania);

    // The same in a HiCAD view, whose extents the line would spoil: the part
    // reads as without it, and says so.
    auto l = harky::hicad_pasovina();
    l.ciara(1, 1100, 520, std::numeric_limits<double>::quiet_NaN(), 530);
    static QTemporaryDir dir;
    const Zoznam o2 =
        drawing::prevod::spracuj(l.uloz(dir.filePath(u"h_nan.dxf"_s)), std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(o2.size(), 1u);
    EXPECT_TRUE(o2[0].kontrola.isEmpty()) << prevod_spoj(o2[0].kontrola);
    EXPECT_EQ(o2[0].diery.size(), 2u);
    EXPECT_EQ(o2[0].varovania,
              QStringList{u"pohľad 1: 1 prvok kresby vynechaný (súradnica, polomer alebo uhol nie je číslo) — diel bez " u"neho, overiť kresbu"_s});
}

// HEA 200 at 1:10 drawn broken, its far end cut skew in the web's plane,
// listed 900 in the parts list; the chain 100 + 699.2 + 97.8 places the
// segment beyond the break by least squares between the 699.2 across the
// break (shift 89.2) and the listed length (shift 900 − 807.8 = 92.2): shift
// 90.7, every outline ends at 807.8 + 90.7 = 898.5, 1.5 short of the list.
// With the production tolerance of 1.0 mm the length at the outline's end
// is not taken (a shortfall of at most the tolerance would be): the cut
// evaluation's check stands, and the listed length stays.
TEST(SheetViews, Hea200OutlineEnding1Point5ShortOfTheList) {
    Harok h = tekla::testy::hea200_prelomeny_sikmy("699.2", "H1");
    tekla::testy::kusovnik_dielu(h, "H1", "HEA200", "S355J2", 1, "900");
    tekla::testy::peciatka(h, 10);
    const Zoznam out = prevod_preved(h, "hea200_898.dxf");
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out[0];
    EXPECT_EQ(r.dlzka, 900);
    EXPECT_EQ(r.kontrola, QStringList{u"šikmé rezy: dĺžka z obrysu 898.5 ≠ 900"_s});
    for (const QString& t : r.info) EXPECT_FALSE(t.contains(u"koniec obrysu"_s)) << t.toStdString();
}

// The U plate with short lines strewn over its face view (a pattern, text
// drawn as lines): 15,000 of them are read as any view; 200,000 are more than
// a section can have, so that view is not read as the section, with a note,
// and nothing runs unbounded (quadratic, 200,000 lines took six minutes).
TEST(SheetViews, ABentPlateViewOfManyLines) {
    for (const int n : {15000, 200000}) {
        SCOPED_TRACE(n);
        Harok h = harky::u_plech_s_ciarami(n);
        const testsupport::CpuTimer t;
        const Zoznam out = prevod_preved(h, "u_ciary.dxf");
        // The benchmark holds the second; ten times the processor time it
        // takes on a quiet machine only stops a runaway.
        EXPECT_LT(t.seconds(), 20.0 * testsupport::time_scale());
        ASSERT_EQ(out.size(), 1u);
        // The strewn lines make the face view unreadable: manual work either way.
        EXPECT_FALSE(out[0].kontrola.isEmpty());
        EXPECT_EQ(out[0].info.contains(u"ohýbaný plech: pohľad 1 má priveľa čiar na rez plechu — ako rez nečítaný"_s),
                  n == 200000)
            << prevod_spoj(out[0].info);
    }
}

// The HSS 51×51×4.8 of a real NC1 file (2259.98 long, its front and back
// walls cut skew at both ends: 28.39 and 90.89 over the height of 50.8, the
// header's −29.202° and 60.798°), drawn at 1:10 as Tekla draws it, but with
// the whole-millimetre dimension texts Tekla writes (2260, 28, 91, 51) and
// listed 2260: through the driver the part comes back within what the
// rounded texts allow of the file's own numbers.
TEST(SheetViews, Hss51WithWholeMillimetreDimensions) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    const nc1::Part subor = nc1::parse_file(cesta);
    const nc1::Header& hl = subor.header;
    const double L = hl.length, H = hl.height, w0 = 28.39, w1 = 90.89, s = 10;
    Harok h;
    auto d = h.diel("1");
    d.ciara(0, 0, L / s, 0).ciara(w0 / s, H / s, (L - w1) / s, H / s);
    d.ciara(0, 0, w0 / s, H / s).ciara(L / s, 0, (L - w1) / s, H / s);
    h.kota_vod("1", 0, L / s, -8, "2260");
    h.kota_vod("1", 0, w0 / s, H / s + 3, "28");
    h.kota_vod("1", (L - w1) / s, L / s, H / s + 3, "91");
    h.kota_zvi("1", 0, H / s, -5, "51");
    h.znacka("1", "HSS51X51X4.8 ... 2260 Pos. 1", 100, 2);
    tekla::testy::kusovnik_dielu(h, "1", "HSS51X51X4.8", "350W", 1, "2260");
    tekla::testy::peciatka(h, 10);
    const Zoznam out = prevod_preved(h, "h5004_mm.dxf");
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out[0];
    EXPECT_TRUE(r.kontrola.isEmpty()) << prevod_spoj(r.kontrola);
    EXPECT_NEAR(r.dlzka, L, 0.5);
    EXPECT_NEAR(r.uhly[0], hl.angles[0], 0.05);
    EXPECT_NEAR(r.uhly[1], hl.angles[1], 0.05);
    ASSERT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s}));
    for (const nc1::Contour& c : subor.contours) {
        if (c.kind != u"AK"_s) continue;
        double x_max = 0;
        for (const auto& b : r.ak.at(c.face)) x_max = std::max(x_max, b.x);
        EXPECT_NEAR(x_max, c.x_max(), 0.5) << qPrintable(c.face);
    }
    // The angles come from the drawing (the texts give no angle); the top
    // wall ends short of the length by what its skew end takes, which the
    // self-check allows.
    // The list's grade 350W (CSA G40.21) is none the grade tables know: written as given, named.
    EXPECT_EQ(r.varovania,
              (QStringList{u"materiál „350W“ nie je akosť, ktorú tabuľky akostí poznajú — zapísaná, ako je, overiť"_s,
                           u"uhol šikmého rezu -29.2° / 60.8° je odmeraný z geometrie kresby (nie celé "
                           u"číslo, bez kóty uhla) — overiť uhol rezu"_s}));
    EXPECT_EQ(r.akost, u"350W"_s);
}

}  // namespace prevod_test
