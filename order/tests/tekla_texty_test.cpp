// Texts of a Tekla sheet that contradict its drawing or each other, through
// the assembled engine: dimensions across the part against the distances
// they span, hole marks' counts against the drawn holes, the part mark's
// length and the lists' counts against each other. A disagreement beyond
// the rounding of the texts is an error (no NC1), one within it a warning
// naming both figures.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "tekla/tests/diel_harok_list.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_texty_test {

namespace {

using namespace Qt::StringLiterals;

// What a sheet writes beside the drawing of a plate PL10*80 × 600 at 1:10
// with four holes Ø18 at x 50, 200, 400 and 550, y 40.
struct Texty {
    const char* y1 = "40";  // the bottom edge to the holes
    const char* y2 = "40";  // the holes to the top edge
    const char* w = "80";   // the width
    const char* x1 = "50";  // the left end to the first hole
    const char* znacka = "PL10*80 ... 600 Pos. P1";
    const char* diera = "4*D18";
    const char* dlzka = "600";  // of the single-part list
    const char* pocet = "1";    // of the single-part list
    const char* nadpis = "1";   // the heading's "Anz."
    // The first hole drawn once more in its group, its centre this far off
    // (a circle the export wrote twice, its digits rounding apart).
    double znova = 0;
};

Harok plech(const Texty& t) {
    Harok h;
    h.diel("1").obdlznik(0, 0, 60, 8);
    h.diery("1", {{5, 4}, {20, 4}, {40, 4}, {55, 4}}, 1.8);
    if (t.znova != 0)
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
            if (b->name().startsWith(u"Bolt-"_s)) h.v.kruh(*b, 5 + t.znova, 4, 0.9);
    h.kota_vod("1", 0, 60, -12, "600");
    h.kota_vod("1", 0, 5, -6, t.x1);
    h.kota_vod("1", 5, 20, -6, "150");
    h.kota_vod("1", 20, 40, -6, "200");
    h.kota_vod("1", 40, 55, -6, "150");
    h.kota_vod("1", 55, 60, -6, "50");
    h.kota_zvi("1", 0, 4, -6, t.y1);
    h.kota_zvi("1", 4, 8, -6, t.y2);
    h.kota_zvi("1", 0, 8, -12, t.w);
    h.znacka("1", t.znacka, 30, 6);
    h.znacka("1", t.diera, 5, 4);
    tekla::testy::nadpis(h, "P1", t.nadpis, 30, 20);
    auto& zoznam = tekla::testy::blok_listu(h, u"workshop_part_list-1"_s);
    const std::array<const char*, 5> st = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    const std::array<const char*, 5> hodnoty = {"P1", "PL10*80", "S235JR", t.pocet, t.dlzka};
    for (int i = 0; i < 5; ++i) {
        tekla::testy::text_listu(zoznam, base::to_q(st[i]), 600 + 30 * i, -250);
        tekla::testy::text_listu(zoznam, base::to_q(hodnoty[i]), 600 + 30 * i, -247);
    }
    tekla::testy::peciatka(h, 10);
    return h;
}

QString napriec(const char* kota, const char* o) {
    return u"pohľad 1: kóta "_s + base::to_q(kota) + u" naprieč dielu ≠ 40 v kresbe (o "_s + base::to_q(o) + u" mm"_s;
}

}  // namespace

// Width texts 40 + 40 and 80 over the drawn 40 + 40: read, no word, the
// holes at y 40. Texts 50 + 30 over it (the holes were written at y 49.5
// with only a warning that their place was measured), and an overall 90
// over the drawn and named 80 (passed): each text off its drawn distance by
// more than its rounding and the drawing's precision is an error naming
// both. Texts 41 + 39 (the holes were written at 40.5, first without a word,
// then with a warning), each 1 mm off: an export writes the drawn distance
// rounded, so each is an error naming both too. The same contradiction along
// the part, 100 where the drawing has 50, leaves the dimension chain
// unsolved, as it did.
TEST(TextsAgainstTheDrawing, DimensionsAcrossThePartAreHeldAgainstTheDistancesTheySpan) {
    const struct {
        const char* nazov;
        Texty t;
        QStringList kontrola, varovania;
        double y;  // of the holes, when written
    } pripady[] = {
        {"40 + 40", {}, {}, {}, 40},
        {"50 + 30",
         {"50", "30"},
         {napriec("50", "10") + u") — výkres si protirečí, ručne"_s,
          napriec("30", "10") + u") — výkres si protirečí, ručne"_s},
         {},
         0},
        {"41 + 39",
         {"41", "39"},
         {napriec("41", "1") + u") — výkres si protirečí, ručne"_s,
          napriec("39", "1") + u") — výkres si protirečí, ručne"_s},
         {},
         0},
        {"90 over 80",
         {"40", "40", "90"},
         {u"pohľad 1: kóta 90 naprieč dielu ≠ 80 v kresbe (o 10 mm) — výkres si protirečí, ručne"_s},
         {},
         0},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h = plech(c.t);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("napriec%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        for (const QString& k : c.kontrola)
            EXPECT_TRUE(r.kontrola.contains(k)) << k.toStdString() << "\n" << zostava::spoj(r.kontrola).toStdString();
        if (c.kontrola.isEmpty()) EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        if (!c.kontrola.isEmpty()) continue;
        EXPECT_EQ(r.varovania, c.varovania) << zostava::spoj(r.varovania).toStdString();
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        ASSERT_EQ(p.holes.size(), 4u);
        for (const nc1::Hole& d : p.holes) EXPECT_EQ(d.y, c.y);
    }
    SCOPED_TRACE("along the part");
    Texty pozdlz;
    pozdlz.x1 = "100";
    Harok h = plech(pozdlz);
    const drawing::prevod::Zoznam out = zostava::preved(h, u"pozdlz.dxf"_s);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].kontrola.isEmpty());
}

// The hole mark "6*D18" at a group of four drawn holes, a part mark's
// length 610 (or 601) against the 600 of the list and of the dimensions, a list's
// count of 10⁹ against the heading's "Anz. 1", a heading's count too large
// for any count: each passed silently, each is an error naming the figures.
// A list count of 0 is no count either. The
// mark "4*D18", the length 600 and the count 1 everywhere pass without a
// word; a list length 600.4 against the mark's 600 is within the mark's
// rounding.
TEST(TextsAgainstTheDrawing, CountsAndLengthsTheSheetStatesAgree) {
    const auto t = [](auto zmena) {
        Texty x;
        zmena(x);
        return x;
    };
    const struct {
        const char* nazov;
        Texty t;
        QStringList kontrola;
    } pripady[] = {
        {"all agree", {}, {}},
        {"list length 600.4", t([](Texty& x) { x.dlzka = "600.4"; }), {}},
        {"a hole drawn twice, its centres astride the thousandth", t([](Texty& x) { x.znova = 0.0005001; }), {}},
        {"6*D18 at four holes",
         t([](Texty& x) { x.diera = "6*D18"; }),
         {u"pohľad 1: značka dier „6*D18“ uvádza 6, skupina má v kresbe 4 diery — ručne"_s}},
        {"mark length 610",
         t([](Texty& x) { x.znacka = "PL10*80 ... 610 Pos. P1"; }),
         {u"dĺžka dielu: značka dielu „610“, kusovník dielu „600“ — výkres neuvádza jednu dĺžku, ručne"_s}},
        // Two whole lengths 1 mm apart state two lengths (a warning only).
        {"mark length 601",
         t([](Texty& x) { x.znacka = "PL10*80 ... 601 Pos. P1"; }),
         {u"dĺžka dielu: značka dielu „601“, kusovník dielu „600“ — výkres neuvádza jednu dĺžku, ručne"_s}},
        {"list count 10⁹",
         t([](Texty& x) { x.pocet = "1000000000"; }),
         {u"počet kusov: nadpis „Anz. 1“, kusovník dielu „1000000000“ — výkres neuvádza jeden počet, ručne"_s}},
        {"list count 0",
         t([](Texty& x) { x.pocet = "0"; }),
         {u"počet kusov: nadpis „Anz. 1“, kusovník dielu „0“ — výkres neuvádza jeden počet, ručne"_s}},
        // A heading's count too large for any count was left out: the
        // list's 1 passed alone.
        {"heading count beyond any count",
         t([](Texty& x) { x.nadpis = "99999999999"; }),
         {u"počet kusov: nadpis „Anz. 99999999999“, kusovník dielu „1“ — výkres neuvádza jeden počet, ručne"_s}},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h = plech(c.t);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("udaje%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_EQ(r.kontrola, c.kontrola) << zostava::spoj(r.kontrola).toStdString();
        EXPECT_TRUE(r.varovania.isEmpty()) << zostava::spoj(r.varovania).toStdString();
        EXPECT_EQ(r.pocet, 1);
        if (!c.kontrola.isEmpty()) continue;
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        EXPECT_EQ(p.holes.size(), 4u);
    }
}

}  // namespace tekla_texty_test
