// Flat shop drawings through the converter's command, on sheets the test
// writes as a fabricator's CAD program would: sheets of headed parts,
// Advance Steel cells, labels, a framed part with its title block and
// flame-cut files. Every drawn part ends in a row: written exactly as the
// sheet states it (the NC1 header and holes read back), or a manual row that
// names the heading, header, label or count text the reader could not take.
// No part may go missing, come out at another part's size or be 1 piece for a
// count the sheet states but the reader cannot read. Each sheet's truth is
// its own figures, written down here by hand.
//
// The mutation tests take the sound sheets and change one stated figure at a
// time (a count in each form, a heading's or header's form, a grade line, a
// label's text, a view's place): a run ends with exit 0 only when every part
// is written as the changed sheet states it, and otherwise with exit 1 and a
// row of the changed part that names the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/listy_plochych.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_listy_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_beh::Beh;
using dxf2nc1_beh::Report;
using listy::List;
using listy::PeroVykresu;

using namespace dxf2nc1_diely;

}  // namespace

// ---------------------------------------------------------------------------
// The sound sheets: every part written exactly as stated, exit 0

TEST(Dxf2nc1Listy, TheSoundSheetsAreWrittenAsTheyState) {
    const Beh1 n = preved(nadpisovy_list(NADPISY()), u"nadpisy"_s);
    EXPECT_EQ(n.beh.kod, 0) << spoj(n);
    for (const Diel& d : nadpisy_diely(u"nadpisy"_s, 3)) napisany(n, d);
    const Beh1 a = preved(advance_list(BUNKY()), u"ADV_cely"_s);
    EXPECT_EQ(a.beh.kod, 0) << spoj(a);
    for (const Diel& d : advance_diely(3)) napisany(a, d);
    const Beh1 s = preved(stitkovy_list(STITKY()), u"stitky"_s);
    EXPECT_EQ(s.beh.kod, 0) << spoj(s);
    for (const Diel& d : stitky_diely()) napisany(s, d);
    const Beh1 r = preved(listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s), u"ramik"_s);
    EXPECT_EQ(r.beh.kod, 0) << spoj(r);
    napisany(r, ramik_diel(2));
    const Beh1 v = preved(listy::vypalok(u"Qty: 2x"_s), u"V2"_s);
    EXPECT_EQ(v.beh.kod, 0) << spoj(v);
    napisany(v, vypalok_diel(u"V2"_s, 2));
}

// ---------------------------------------------------------------------------
// Headed sheets: a heading the sheet's form does not take keeps its part

TEST(Dxf2nc1Mutacie, HeadedSheets) {
    // The third heading (403, 4 pieces) changed, or its view moved away.
    const struct {
        const char* nadpis;     // none: as it was
        std::optional<int> ks;  // read: the count it states
        const char* poz;        // the manual row's mark, when another
        int rucne_ks = 0;
        double dx = 0;
        double uhol = 0;        // the heading turned
        bool bez_dier = false;  // the plate drawn without its holes
    } pripady[] = {
        {"Pos. 403 Blech t=12 ... 10 Stk.", 10},
        {"Pos. 403 Blech t=12 ... x10", 10},
        {"Pos. 403 Blech t=12 ... 10 pcs", 10},
        {"Pos. 403 Blech t=12 ... 10 Stk. 3", {}},
        {"Pos. 403 Blech t=12 ... 1e3x", {}},
        {"Pos. 403 Blech t=12 ... -2x", {}},
        {"Pos. 403 Blech t=12", {}},
        {"Pos. 403 Blech t=12 ... 0x", {}},
        {"Pos. 403 Blech t=12 ... 99999999999x", {}},
        {"Pos. 40300 Blech t=12 ... 4x", {}, "40300", 4},
        {"Pos. 403 HEA200 ... 4x", {}, nullptr, 4},
        {"Pos. 403 Blech t=12 ... 10x", 10},
        {"Pos. 403 Blech t=12 ... 10 x", 10},
        {"Pos 403 Blech t=12 .....7×", 7},
        {"Pos. 403 Blech t=12 ... 25 x", 25},
        {nullptr, {}, nullptr, 4, -3000},
        // A heading at an angle is no heading the sheet takes; its view,
        // with holes or without, falls into the field before it.
        {nullptr, {}, nullptr, 4, 0, 90},
        {nullptr, {}, nullptr, 4, 0, 90, true},
    };
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> d = NADPISY();
        if (c.nadpis) d[2].nadpis = base::to_q(c.nadpis);
        d[2].dx = c.dx;
        d[2].uhol = c.uhol;
        if (c.bez_dier) d[2].diery.clear();
        Zmena z{(c.nadpis      ? base::to_q(c.nadpis)
                 : c.uhol != 0 ? u"heading turned"_s
                               : u"view moved"_s) +
                    (c.bez_dier ? u" without holes"_s : QString()),
                nadpisovy_list(d),
                {}};
        const QString stem = meno_zmeny(z.nazov);
        z.zapisane = nadpisy_diely(stem, 3);
        if (c.ks) {
            z.zapisane[2].pocet = *c.ks;
        } else {
            z.zapisane.pop_back();
            z.rucny = std::tuple{stem + u"-"_s + (c.poz ? base::to_q(c.poz) : u"403"_s), c.rucne_ks, d[2].nadpis};
        }
        over(z);
    }
}

TEST(Dxf2nc1Listy, TwoHeadedPartsOfWhichOneHeadingIsNotTaken) {
    // Fewer than two headings taken is no single part: 401 as stated, 402 a
    // manual row that quotes its heading, its view's holes in no other part.
    // A count in another unit of the list ("10 Stk.") is a heading taken.
    for (const char* nadpis : {"Pos. 402 Blech t=8 ... 10 Stk.", "Pos. 402 Blech t=8"}) {
        std::vector<DielNadpisu> d = NADPISY();
        d.pop_back();
        d[1].nadpis = base::to_q(nadpis);
        Zmena z{u"dva "_s + d[1].nadpis, nadpisovy_list(d), {}};
        const QString stem = meno_zmeny(z.nazov);
        z.zapisane = nadpisy_diely(stem, 2);
        if (d[1].nadpis.endsWith(u"Stk."_s)) {
            z.zapisane[1].pocet = 10;
        } else {
            z.zapisane.pop_back();
            z.rucny = std::tuple{stem + u"-402"_s, 0, d[1].nadpis};
        }
        over(z);
    }
    // One of two headings at an angle (90° or 30°): it still holds its
    // field, and its part is a manual row quoting it; the other heading's
    // part is written as stated, whichever of them is turned. Never one
    // part at the other's size or with the other's description.
    for (const double uhol : {90.0, 30.0})
        for (const size_t otoceny : {size_t(0), size_t(1)}) {
            std::vector<DielNadpisu> d = NADPISY();
            d.pop_back();
            d[otoceny].uhol = uhol;
            Zmena z{u"otoceny "_s + QString::number(uhol) + u" "_s + d[otoceny].nadpis, nadpisovy_list(d), {}};
            const QString stem = meno_zmeny(z.nazov);
            const std::vector<Diel> diely = nadpisy_diely(stem, 2);
            z.zapisane = {diely[1 - otoceny]};
            z.rucny = std::tuple{diely[otoceny].poz, diely[otoceny].pocet,
                                 u"je otočený o "_s + QString::number(uhol) + u"°"_s};
            over(z);
        }
}

TEST(Dxf2nc1Listy, HeadingsStandingAtDifferentHeightsTakeTheViewsUnderThem) {
    // Each heading 50 over its own view, the views of unequal height standing
    // on one line, so that the headings stand at as many heights, out of one
    // row: each part takes the view under its heading, whichever neighbour's
    // heading stands lower on its left; a heading whose view is moved away
    // is still named. Parts by their index in the sound sheet (401 400 × 200,
    // 402 300 × 150, 403 250 × 120).
    const struct {
        const char* nazov;
        std::vector<size_t> poradie;          // the parts left to right
        bool mtext = false;                   // the headings MTEXTs of three lines
        std::optional<size_t> bez_pohladu{};  // this part's view moved far away
    } pripady[] = {
        {"vyssie vpravo", {2, 1, 0}},
        {"vyssie vlavo", {0, 1, 2}},
        {"striedavo", {2, 0, 1}},
        {"vyssie vpravo mtext", {2, 1, 0}, true},
        {"striedavo mtext", {1, 2, 0}, true},
        {"vyssie vpravo bez pohladu", {2, 1, 0}, false, 1},
        {"vyssie vpravo bez pohladu 401", {2, 1, 0}, false, 0},
    };
    for (const auto& c : pripady) {
        const std::vector<DielNadpisu> zdravy = NADPISY();
        std::vector<DielNadpisu> d;
        for (size_t i : c.poradie) {
            DielNadpisu p = zdravy[i];
            p.zdvih = p.h;
            if (c.mtext) {
                p.mtext = true;
                p.nadpis.replace(u" Blech"_s, u"\\PBlech"_s).replace(u" ... "_s, u"\\P"_s);
            }
            if (c.bez_pohladu == i) p.dx = -3000;
            d.push_back(std::move(p));
        }
        Zmena z{base::to_q(c.nazov), nadpisovy_list(d), {}};
        const QString stem = meno_zmeny(z.nazov);
        const std::vector<Diel> diely = nadpisy_diely(stem, 3);
        for (size_t i : c.poradie)
            if (c.bez_pohladu != i) z.zapisane.push_back(diely[i]);
        if (c.bez_pohladu)
            z.rucny =
                std::tuple{diely[*c.bez_pohladu].poz, diely[*c.bez_pohladu].pocet, u"nemá pod sebou pohľad dielu"_s};
        over(z);
    }
}

TEST(Dxf2nc1Listy, ABentPlateUnderAHigherHeadingTakesItsOwnHeading) {
    // A beam of part 1 left of a dividing line of the label layer; part 2's
    // heading over a table only; a bent plate of part 3 drawn only unfolded
    // in the label layer (outline 200 × 200, one bend line across), its
    // heading over the outline's corner, level with heading 2 or 100
    // higher: the outline is part 3's, as a view under it would be, never
    // the lower heading 2's on its left. Hand calculation: part 3 the
    // unfolded 200 × 200 × 10.
    const PeroVykresu popis{u"Popis"_s, 25};
    const PeroVykresu kontur{u"Kontur"_s, 18};
    const PeroVykresu kontur2{u"Kontur2"_s, 18};
    PeroVykresu os = popis;
    os.typ = u"CENTER"_s;
    for (const double zdvih : {0.0, 100.0}) {
        SCOPED_TRACE(zdvih);
        const QString meno = meno_zmeny(u"ohyb pod vyssim nadpisom "_s + QString::number(zdvih));
        List l;
        auto& m = l.m();
        l.v.text_perom(m, u"Pos. 1 HEA100 L=1000 ... 1x"_s, 0, 30, 3.5, 0, popis);
        l.obdlznik(0, -100, 1000, 0, kontur);
        l.obdlznik(1100, -100, 1200, 0, kontur2);
        l.v.kota(m, {500, -130, 0}, {0, -100, 0}, {1000, -100, 0});
        l.v.ciara_perom(m, 1500, 100, 1500, -1000, popis);
        l.v.text_perom(m, u"Pos. 2 HEA100 ... 1x"_s, 2000, 30, 3.5, 0, popis);
        l.obdlznik(2000, -600, 2600, -400, kontur);
        const char* slova[] = {"Benennung", "Menge", "Werkstoff", "Gewicht", "Bemerkung", "Zeichnung"};
        for (int i = 0; i < 6; ++i) l.text(base::to_q(slova[i]), 2010 + 90 * i, -500, 3.5);
        l.v.text_perom(m, u"Pos. 3 Blech t=10 ... 1x"_s, 4000, 30 + zdvih, 3.5, 0, popis);
        l.obdlznik(4000, -300, 4200, -100, popis);
        l.v.ciara_perom(m, 3990, -200, 4210, -200, os);
        l.v.text_perom(m, u"kanten 90°"_s, 4100, -60 + zdvih, 3.5, 0, popis);
        l.v.kota(m, {4100, -320, 0}, {4000, -300, 0}, {4200, -300, 0});
        l.v.kota(m, {3980, -200, 0}, {4000, -300, 0}, {4000, -100, 0}, 90.0);
        const Beh1 b = preved(l, meno);
        napisany(b, {meno + u"-3"_s, 1, 200, 200, 10, {}});
        const std::vector<const Riadok*> r3 = riadky(b, meno + u"-3"_s);
        ASSERT_EQ(r3.size(), 1u);
        EXPECT_TRUE(r3[0]->at(u"varovania"_s).contains(u"ohýbaný plech (značka „kanten 90°“): NC1 = rozvinutý tvar"_s))
            << spoj(b);
    }
}

namespace {

// Balloons 006 and 007 600 apart on one line, each with its description
// and a plate drawn 1:1 under it (300 × 200, 12 thick, 2 off; 400 × 150, 8
// thick, 3 off; a hole Ø18 50 in from the lower left corner), each
// dimensioned; with `pod_006` a balloon that mark stands 5 under 006, on
// its description's line; `kruzok_006` the text of the first balloon.
List kruzky_pod_sebou(const QString& pod_006, const QString& kruzok_006 = u"006"_s) {
    List l;
    const struct {
        QString znacka;
        const char* popis;
        double w, h;
    } diely[] = {{kruzok_006, "Blech t=12 .....2x", 300, 200}, {u"007"_s, "Blech t=8 .....3x", 400, 150}};
    for (size_t i = 0; i < 2; ++i) {
        const double x = 600.0 * double(i);
        l.balon(diely[i].znacka, x, 30);
        l.text(base::to_q(diely[i].popis), x + 6, 30);
        const double y0 = -20 - diely[i].h;
        l.obdlznik(x, y0, x + diely[i].w, -20);
        l.kruh(x + 50, y0 + 50, 9);
        l.v.kota(l.m(), {x + diely[i].w / 2, y0 - 30, 0}, {x, y0, 0}, {x + diely[i].w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + diely[i].h / 2, 0}, {x, y0, 0}, {x, -20, 0}, 90.0);
    }
    if (!pod_006.isEmpty()) l.balon(pod_006, 0, 25);
    return l;
}

}  // namespace

TEST(Dxf2nc1Listy, ABalloonStackDoesNotTakeItsNeighboursField) {
    // Two balloons on one description that does not tell which piece is
    // which: that part is a manual row naming both; the part beside them
    // keeps its own field and is written as stated. Without the second
    // balloon both are written.
    const Diel d6{u"stoh-006"_s, 2, 300, 200, 12, {{50, 50, 18}}};
    const Diel d7{u"stoh-007"_s, 3, 400, 150, 8, {{50, 50, 18}}};
    const Beh1 zdravy = preved(kruzky_pod_sebou({}), u"stoh"_s);
    EXPECT_EQ(zdravy.beh.kod, 0) << spoj(zdravy);
    EXPECT_EQ(zdravy.rep.riadky.size(), 2u) << spoj(zdravy);
    napisany(zdravy, d6);
    napisany(zdravy, d7);
    const Beh1 stoh = preved(kruzky_pod_sebou(u"008"_s), u"stoh"_s);
    EXPECT_EQ(stoh.beh.kod, 1) << spoj(stoh);
    rucne(stoh, d6.poz, 1, u"krúžky 006, 008 majú jeden spoločný popis"_s);
    napisany(stoh, d7);
}

TEST(Dxf2nc1Listy, ABalloonsNumberSignIsNoPartOfItsMark) {
    // The balloon "#006" ("# 006") states mark 006, as the number sign
    // before a mark is read on a title block, a flame-cut file or after
    // "Pos.": both parts written under their marks, no part "#006".
    for (const char* kruzok : {"#006", "# 006"}) {
        SCOPED_TRACE(kruzok);
        const Beh1 b = preved(kruzky_pod_sebou({}, base::to_q(kruzok)), u"cislo"_s);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), 2u) << spoj(b);
        napisany(b, {u"cislo-006"_s, 2, 300, 200, 12, {{50, 50, 18}}});
        napisany(b, {u"cislo-007"_s, 3, 400, 150, 8, {{50, 50, 18}}});
    }
}

// A sheet of one headed part: the count its heading states is its count or a
// manual row naming it.
TEST(Dxf2nc1Mutacie, ASingleHeadedPart) {
    const struct {
        const char* nadpis;
        std::optional<int> ks;  // read: the count it states
        const char* meno = nullptr;
    } pripady[] = {
        {"Pos. 401 Blech t=10 ... 2x", 2},
        {"Pos. 401 Blech t=10 ... 12 x", 12},
        {"Pos. 401 Blech t=10 ... -3x", {}, "-3x"},
        {"Pos. 401 Blech t=10 ... 1e3x", {}, "1e3x"},
        {"Pos. 401 Blech t=10 ... 0x", {}, "0x"},
        // A count with the sign on both sides is none, wherever it stands.
        {"Pos. 401 x3x Blech t=10", {}, "x3x"},
        {"Pos. 401 Blech t=10 ... x3x", {}, "x3x"},
        {"Pos. 401 Blech t=10 ... ×2×", {}, "×2×"},
    };
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> d = NADPISY();
        d.resize(1);
        d[0].nadpis = base::to_q(c.nadpis);
        Zmena z{u"jeden "_s + d[0].nadpis, nadpisovy_list(d), {}};
        Diel diel = nadpisy_diely(QString(), 1)[0];
        diel.poz = u"401"_s;
        if (c.ks) {
            diel.pocet = *c.ks;
            z.zapisane = {diel};
        } else {
            z.rucny = std::tuple{u"401"_s, 0, base::to_q(c.meno)};
        }
        over(z);
    }
}

// ---------------------------------------------------------------------------
// Advance Steel sheets: a header the sheet's form does not take keeps its part

TEST(Dxf2nc1Mutacie, AdvanceSheets) {
    // The third cell (503, 4 pieces) changed.
    const struct {
        const char* pocet;
        const char* akost;      // the grade and scale line, when another
        std::optional<int> ks;  // read: the count it states
        int rucne_ks = 0;       // the manual row's count
        const char* meno;       // the text the manual row names
    } pripady[] = {
        {"25 Stk", nullptr, 25},
        {"x4", nullptr, 4},
        {"25 Stk 3", nullptr, {}, 0, "25 Stk 3"},
        {"99999x", nullptr, {}, 0, "99999x"},
        {"0x", nullptr, {}, 0, "počet kusov 0"},
        {"4x", "S235JR 1:5", {}, 4, "S235JR 1:5"},
        {"4x", "", {}, 4, "„4x 503 PL 12x120x800“"},
        {"7x", nullptr, 7},
        {"25 x", nullptr, 25},
    };
    for (const auto& c : pripady) {
        std::vector<Bunka> b = BUNKY();
        b[2].pocet = c.pocet;
        if (c.akost) b[2].akost = base::to_q(c.akost);
        Zmena z{u"ADV "_s + base::to_q(c.pocet) + u" | "_s + (c.akost ? base::to_q(c.akost) : u"-"_s), advance_list(b),
                advance_diely(3)};
        if (c.ks) {
            z.zapisane[2].pocet = *c.ks;
        } else {
            z.zapisane.pop_back();
            z.rucny = std::tuple{u"503"_s, c.rucne_ks, base::to_q(c.meno)};
        }
        over(z);
    }
    // The second cell's header in a form the sheet does not take (a mark of
    // five digits, a mark at an angle, a count as high as the mark): its
    // view falls into the first cell's field, whose part is read from the
    // view under its own header; the second a manual row quoting its header.
    const struct {
        const char* znacka;
        listy::TvarHlavicky tvar;
        const char* meno;
    } hlavicky[] = {
        {"50200", {}, "„3x 50200 PL 8x80x600“"},
        {"502", {2.5, 10, 90}, "„3x 502 PL 8x80x600“ (text otočený o 90°)"},
        {"502", {5, 10, 0}, "„3x 502 PL 8x80x600“"},
    };
    for (const auto& c : hlavicky) {
        std::vector<Bunka> b = BUNKY();
        b[1].znacka = c.znacka;
        b[1].tvar = c.tvar;
        std::vector<Diel> d = advance_diely(3);
        d.erase(d.begin() + 1);
        over({u"ADV "_s + base::to_q(c.meno), advance_list(b), d,
              std::tuple{base::to_q(c.znacka), 3, base::to_q(c.meno)}});
    }
    // Two cells, the second's count no count of pieces: the first is
    // written, the second a manual row.
    std::vector<Bunka> b = BUNKY();
    b.pop_back();
    b[1].pocet = "1O Stk";
    over({u"ADV dva 1O Stk"_s, advance_list(b), advance_diely(1), std::tuple{u"502"_s, 0, u"1O Stk"_s}});
}

TEST(Dxf2nc1Listy, AnAdvanceSheetWhoseHeadersAreNotAllTaken) {
    // A cell whose mark has five digits (the second of two, the third of
    // three) holds its own field, its part manual quoting its header; the
    // others are written as stated. Three cells whose counts stand beyond a
    // header's reach of their marks: no header is taken, each cell a manual
    // row.
    std::vector<Bunka> dve = BUNKY();
    dve.pop_back();
    dve[1].znacka = "50200";
    std::vector<Bunka> daleko = BUNKY();
    for (Bunka& b : daleko) b.tvar.odstup_poctu = 14;
    std::vector<Bunka> tretia = BUNKY();
    tretia[2].znacka = "50300";
    const struct {
        const char* nazov;
        std::vector<Bunka> bunky;
        std::vector<std::tuple<QString, int, QString>> rucne;
        std::vector<Diel> zapisane{};
    } pripady[] = {
        {"ADV_tretia", tretia, {{u"50300"_s, 4, u"„4x 50300 PL 12x120x800“"_s}}, advance_diely(2)},
        {"ADV_dve", dve, {{u"50200"_s, 3, u"„3x 50200 PL 8x80x600“"_s}}, advance_diely(1)},
        {"ADV_daleko",
         daleko,
         {{u"501"_s, 2, u"„2x 501 PL 10x100x1000“"_s},
          {u"502"_s, 3, u"„3x 502 PL 8x80x600“"_s},
          {u"503"_s, 4, u"„4x 503 PL 12x120x800“"_s}}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        const Beh1 b = preved(advance_list(c.bunky), base::to_q(c.nazov));
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), c.rucne.size() + c.zapisane.size()) << spoj(b);
        EXPECT_EQ(dxf2nc1_beh::nc1_subory(b.out).size(), qsizetype(c.zapisane.size())) << spoj(b);
        for (const auto& [poz, ks, meno] : c.rucne) rucne(b, poz, ks, meno);
        for (const Diel& d : c.zapisane) napisany(b, d);
    }
}

// ---------------------------------------------------------------------------
// Label sheets: a label's text or a view's place changed

TEST(Dxf2nc1Mutacie, LabelSheets) {
    // The second label (102, 5 × P8x150-250) changed, or its view moved.
    const struct {
        const char* text;       // none: as it was
        double dx = 0, dy = 0;  // its view moved by
        std::optional<int> ks;  // read: the count it states
        int rucne_ks = 0;
        const char* meno = nullptr;  // the text the manual row names (the label's when none)
    } pripady[] = {
        {"0x P8x150-250"},
        // An unreadable label: its record counts the 1 piece of no count.
        {"x5x P8x150-250", 0, 0, {}, 1},
        // The count's sign before its figure: the count.
        {"x5 P8x150-250", 0, 0, 5},
        {"99999999999x P8x150-250"},
        // Another size than drawn: the error names the label's figure.
        {"5x P8x150-260", 0, 0, {}, 5, "h=260"},
        {"5x P8x160-250", 0, 0, {}, 5, "160 × 250"},
        {"9x P8x150-250", 0, 0, 9},
        // The view drawn apart from its label, and over the first label's view.
        {nullptr, 0, -150, {}, 5, "pohľad"},
        {nullptr, -95, 0, {}, 5, "pohľad"},
    };
    for (const auto& c : pripady) {
        std::vector<Stitok> s = STITKY();
        if (c.text) s[1].text = base::to_q(c.text);
        s[1].dx = c.dx;
        s[1].dy = c.dy;
        Zmena z{u"štítok "_s + s[1].text + u" "_s + QString::number(c.dx) + u" "_s + QString::number(c.dy),
                stitkovy_list(s), stitky_diely()};
        if (c.ks) {
            z.zapisane[1].pocet = *c.ks;
        } else {
            z.zapisane.erase(z.zapisane.begin() + 1);
            if (c.dx < -50) z.zapisane.erase(z.zapisane.begin());  // the first view holds both
            z.rucny = std::tuple{u"102"_s, c.rucne_ks, c.meno ? base::to_q(c.meno) : s[1].text};
        }
        over(z);
    }
}

// ---------------------------------------------------------------------------
// Two labels that stand close: tall texts reaching over the next label's
// line, views a few units apart, a label the figures do not read

namespace {

// Plate 905: 3 pieces PL12, 250 × 150, holes Ø22 at (50, 50) and (200, 100);
// 906: 2 pieces PL10, 300 × 100, holes Ø18 at (50, 50) and (250, 50). Each
// label at 1:10 `odstup` from the last (text height h), its mark after it
// (0.6 h a character, one blank), the scale line 1.5 h under it and its
// view (length across) 12 under the label's line. `pocet_pod`: the first
// label's count written on a line of its own under its designation, the
// scale line under that.
struct DvaStitky {
    double odstup = 60, h = 2.5;
    const char* prvy = "3x P12x150-250";
    const char* druhy = "2x P10x100-300";
    bool pocet_pod = false;
};
List dva_stitky(const DvaStitky& d) {
    struct P {
        const char* text;
        const char* znacka;
        double L, W;
        std::vector<Diera> diery;
    };
    const P plechy[] = {{d.prvy, "905", 250, 150, {{50, 50, 22}, {200, 100, 22}}},
                        {d.druhy, "906", 300, 100, {{50, 50, 18}, {250, 50, 18}}}};
    List l;
    for (int i = 0; i < 2; ++i) {
        const P& p = plechy[i];
        const double x = d.odstup * i, y = p.W / 10 + 12;
        const QString t = base::to_q(p.text);
        const double za = x + 0.6 * d.h * double(t.size() + 1);
        if (i == 0 && d.pocet_pod) {
            l.text(t.section(u' ', 1), x, y, d.h);
            l.text(t.section(u' ', 0, 0), x, y - 1.4 * d.h, d.h);
            l.text(u"1:10 S235JR"_s, x, y - 2.9 * d.h, d.h);
        } else {
            l.text(t, x, y, d.h);
            l.text(u"1:10 S235JR"_s, x, y - 1.5 * d.h, d.h);
        }
        l.text(base::to_q(p.znacka), za, y, d.h);
        l.obdlznik(x, 0, x + p.L / 10, p.W / 10);
        for (const auto& [hx, hy, dd] : p.diery) l.kruh(x + hx / 10, hy / 10, dd / 20);
    }
    return l;
}
const Diel D905{u"905"_s, 3, 250, 150, 12, {{50, 50, 22}, {200, 100, 22}}};
const Diel D906{u"906"_s, 2, 300, 100, 10, {{50, 50, 18}, {250, 50, 18}}};

}  // namespace

TEST(Dxf2nc1Listy, TwoLabelsThatStandCloseEachKeepTheirOwnPart) {
    // Each case: the sheet, and the first plate written (none: the manual
    // row of 905 naming the text, with its count); 906 always written as
    // stated, never under 905's mark. A mark text over the next label's
    // text is the mark of the label whose text it follows; a view is the
    // label's over it however near the next one stands; a label a letter
    // spoils ("1O") stays a label of the sheet, named, the other written.
    const struct {
        const char* nazov;
        DvaStitky d;
        bool prvy_zapisany = true;
        int rucne_ks = 0;
        const char* meno = nullptr;
    } pripady[] = {
        {"tall texts 60 apart", {60, 9}},
        {"tall texts 80 apart", {80, 9}},
        {"views 5 apart", {30, 2.5}},
        {"views 8 apart", {33, 2.5}},
        {"count under the designation", {60, 2.5, "3x P12x150-250", "2x P10x100-300", true}},
        {"count 1O", {60, 2.5, "1Ox P12x150-250"}, false, 1, "„1Ox P12x150-250“"},
        {"thickness 1O", {60, 2.5, "3x P1Ox150-250"}, false, 1, "„3x P1Ox150-250“"},
        {"count 0", {60, 2.5, "0x P12x150-250"}, false, 0, "„0x P12x150-250“"},
        {"count 1O in tall texts", {60, 9, "1Ox P12x150-250"}, false, 1, "„1Ox P12x150-250“"},
    };
    for (const auto& c : pripady) {
        Zmena z{u"dva stitky "_s + base::to_q(c.nazov), dva_stitky(c.d), {D906}};
        if (c.prvy_zapisany) z.zapisane.insert(z.zapisane.begin(), D905);
        else
            z.rucny = std::tuple{u"905"_s, c.rucne_ks, base::to_q(c.meno)};
        over(z);
    }
}

// ---------------------------------------------------------------------------
// A framed part with its title block: the count line changed

TEST(Dxf2nc1Mutacie, FramedSheets) {
    const struct {
        const char* pocet;
        std::optional<int> ks;  // read: the count it states
    } pripady[] = {
        {"QTY: 0", {}},  {"QTY: x0", {}},  {"QTY: 1e3", {}}, {"QTY: 99999999999", {}},
        {"QTY: -3", {}}, {"QTY: 1,5", {}}, {"QTY: 2x", 2},   {"QTY: 12", 12},
    };
    for (const auto& c : pripady) {
        const QString p = base::to_q(c.pocet);
        Zmena z{u"rámik "_s + p, listy::plech_v_ramiku(200, -60, listy::HRANA, {}, p), {ramik_diel(c.ks.value_or(0))}};
        if (!c.ks) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12"_s, 0, p};
        }
        over(z);
    }
    // The title block's mark, plate and scale changed.
    const struct {
        std::array<QString, 3> blok;
        std::optional<Diel> diel;  // read: the part it states
        const char* meno = nullptr;
    } bloky[] = {
        {{u"Pos. 13"_s, u"PL10*200"_s, u"1:10"_s}, Diel{u"13"_s, 2, 300, 200, 10, {{50, 50, 18}}}},
        {{u"Pos. 12"_s, u"PL12*200"_s, u"1:10"_s}, Diel{u"12"_s, 2, 300, 200, 12, {{50, 50, 18}}}},
        {{u"Pos. 12"_s, u"PL10*250"_s, u"1:10"_s}, {}, "250"},
    };
    for (const auto& c : bloky) {
        Zmena z{u"rámik "_s + c.blok[0] + c.blok[1] + c.blok[2],
                listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, c.blok),
                {}};
        if (c.diel) z.zapisane = {*c.diel};
        else
            z.rucny = std::tuple{u"12"_s, 2, base::to_q(c.meno)};
        over(z);
    }
    // A stamp of another scale than the dimensions': two statements of the
    // drawing's scale, the part manual naming both.
    over(Zmena{u"rámik 1:5"_s,
               listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"Pos. 12"_s, u"PL10*200"_s, u"1:5"_s}),
               {},
               std::tuple{u"12"_s, 2, u"mierka v pečiatke 1:5, podľa kót 1:10"_s}});
    // A stamp 1:1 over the same view: in mm, two statements named; in cm
    // (the header's unit), the drawing at full size, the part as stated.
    for (const long long jednotky : {4LL, 5LL}) {
        List l =
            listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"Pos. 12"_s, u"PL10*200"_s, u"1:1"_s});
        l.v.doc().header().set("$INSUNITS", jednotky);
        Zmena z{u"rámik 1:1 v jednotkách "_s + QString::number(jednotky), std::move(l), {ramik_diel(2)}};
        if (jednotky == 4) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12"_s, 2, u"mierka v pečiatke 1:1, podľa kót 1:10"_s};
        }
        over(z);
    }
    // No count stated: 1 piece, with the warning that says so.
    const Beh1 b = preved(listy::plech_v_ramiku(200, -60), u"ramik_bez_poctu"_s);
    EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    napisany(b, ramik_diel(1));
    ASSERT_EQ(riadky(b, u"12"_s).size(), 1u);
    EXPECT_TRUE(riadky(b, u"12"_s)[0]->at(u"varovania"_s).contains(u"počet kusov výkres neuvádza"_s)) << spoj(b);
}

// ---------------------------------------------------------------------------
// Flame-cut files: the count line changed

TEST(Dxf2nc1Mutacie, FlameCutFiles) {
    const struct {
        const char* pocet;
        std::optional<int> ks;  // read: the count it states
    } pripady[] = {
        {"Qty: 1e3", {}}, {"Qty: 3 x 2", {}},       {"Qty: 12.5", {}}, {"Qty: 0", {}}, {"Qty: zwei x", {}},
        {"Qty: x2", 2},   {"Qty: 99999999999", {}}, {"Qty: 6", 6},     {"Qty: 2x", 2}, {"25 + PL8 + S235", 25},
    };
    for (const auto& c : pripady) {
        const QString p = base::to_q(c.pocet);
        Zmena z{u"výpalok "_s + p, listy::vypalok(p), {}};
        const QString stem = meno_zmeny(z.nazov);
        if (c.ks) z.zapisane = {vypalok_diel(stem, *c.ks)};
        else
            z.rucny = std::tuple{stem, 0, p};
        over(z);
    }
    // Another plate stated: its thickness is the NC1's.
    Zmena z{u"výpalok PL12"_s, listy::vypalok(u"Qty: 2x"_s, u"Profil: PL12"_s), {}};
    z.zapisane = {vypalok_diel(meno_zmeny(z.nazov), 2)};
    z.zapisane[0].t = 12;
    over(z);
}

// ---------------------------------------------------------------------------
// Stored cut-outs

TEST(Dxf2nc1Listy, AStoredCutOutKeepsTheSheetsOtherParts) {
    // Two plates drawn 1:1: 200 × 100 with a hole Ø18 at (50, 50), and
    // 150 × 80 with two Ø14 at (20, 40) and (130, 40). The user's cut-out
    // around the first gives it its header.
    List l;
    l.obdlznik(0, 0, 200, 100);
    l.kruh(50, 50, 9);
    l.obdlznik(400, 0, 550, 80);
    l.kruh(420, 40, 7);
    l.kruh(530, 40, 7);
    const QString d = priecinok().filePath(u"vykroj"_s);
    QDir().mkpath(d);
    const QString c = QDir(d).filePath(u"dva.dxf"_s);
    l.uloz(c);
    const QString out = QDir(d).filePath(u"out"_s);

    // Without the cut-out: no part is written, each plate a manual row.
    const Beh bez = dxf2nc1_beh::spusti({u"-o"_s, out + u"0"_s, c});
    EXPECT_EQ(bez.kod, 1) << bez.out.toStdString();
    EXPECT_TRUE(dxf2nc1_beh::nc1_subory(out + u"0"_s).isEmpty());
    const Report r0 = dxf2nc1_beh::report(out + u"0"_s);
    ASSERT_FALSE(r0.riadky.empty());

    uloz_vykroj(c);
    Beh1 b;
    b.out = out;
    b.beh = dxf2nc1_beh::spusti({u"-o"_s, out, c});
    b.rep = dxf2nc1_beh::report(out);
    EXPECT_EQ(b.beh.kod, 1) << spoj(b);
    napisany(b, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
    EXPECT_EQ(dxf2nc1_beh::nc1_subory(out), QStringList{u"7.nc1"_s});
    // Every automatic row the merge dropped without a cut-out of its
    // position is a row still, and a line on the console.
    int odstranene = 0;
    for (const Riadok& r : b.rep.riadky) {
        if (r.at(u"position"_s) == u"7"_s) continue;
        EXPECT_EQ(r.at(u"nc1"_s), QString());
        const QString k = r.at(u"kontrola"_s);
        if (!k.startsWith(u"pri zlúčení s výkrojmi odstránený automatický záznam "_s)) continue;
        ++odstranene;
        EXPECT_TRUE(b.beh.out.contains(u"  "_s + k.section(u" | "_s, 0, 0))) << spoj(b);
    }
    EXPECT_GE(odstranene, 1) << spoj(b);
    EXPECT_EQ(b.rep.riadky.size(), size_t(odstranene) + 1) << spoj(b);
}

// ---------------------------------------------------------------------------
// A drawing held in a block placed at a scale of 0, or mirrored

TEST(Dxf2nc1Listy, ABlockPlacedAtAScaleOfZeroOrMirrored) {
    // The framed plate 300 × 200 at 1:10 of its title block, drawn in a block
    // (holes Ø18 at (50, 50), (250, 50), (50, 150), (250, 100)), with its
    // dimensions or without.
    auto list = [](double sx, double sy, bool koty) {
        List l;
        dxf::entities::BaseLayout& b = l.v.blok(u"LIST"_s);
        for (const auto& [x0, y0, x1, y1] :
             {std::array{0.0, 0.0, 30.0, 0.0}, {30.0, 0.0, 30.0, 20.0}, {30.0, 20.0, 0.0, 20.0}, {0.0, 20.0, 0.0, 0.0}})
            l.v.ciara_perom(b, x0, y0, x1, y1, listy::HRANA);
        for (const auto& [x, y] : {std::pair{5.0, 5.0}, {25.0, 5.0}, {5.0, 15.0}, {25.0, 10.0}})
            l.v.kruh_perom(b, x, y, 0.9, listy::HRANA);
        if (koty) {
            l.v.kota(b, {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
            l.v.kota(b, {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        }
        double y = -50;
        for (const char* t : {"Pos. 12", "PL10*200", "1:10"}) l.v.text_perom(b, base::to_q(t), 200, y -= 10, 3.5);
        dxf::entities::Insert* i = l.v.vloz_na(l.m(), u"LIST"_s, 0, 0);
        i->dxf().set("xscale", sx);
        i->dxf().set("yscale", sy);
        return l;
    };
    const Diel plech{u"12"_s, 1, 300, 200, 10, {{50, 50, 18}, {250, 50, 18}, {50, 150, 18}, {250, 100, 18}}};
    // Mirrored in x: the part read as drawn (its holes mirrored), and said.
    {
        const Beh1 b = preved(list(-1, 1, true), u"zrkadlovy"_s);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        napisany(b, {u"12"_s, 1, 300, 200, 10, {{250, 50, 18}, {50, 50, 18}, {250, 150, 18}, {50, 100, 18}}});
        ASSERT_EQ(riadky(b, u"12"_s).size(), 1u);
        EXPECT_TRUE(
            riadky(b, u"12"_s)[0]->at(u"varovania"_s).contains(u"blok „LIST“ vložený zrkadlovo (mierka x -1, y 1)"_s))
            << spoj(b);
    }
    for (const auto& [sx, sy] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}}) {
        SCOPED_TRACE(sx);
        SCOPED_TRACE(sy);
        const QString faktory =
            u"blok „LIST“ vložený v mierke x "_s + QString::number(sx) + u", y "_s + QString::number(sy);
        // At a scale of 0, with the block's dimensions: read at scale 1, the
        // guess a warning.
        {
            const Beh1 b = preved(list(sx, sy, true), u"nulova_koty_"_s + QString::number(sx) + QString::number(sy));
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            napisany(b, plech);
            ASSERT_EQ(riadky(b, u"12"_s).size(), 1u);
            EXPECT_TRUE(riadky(b, u"12"_s)[0]->at(u"varovania"_s).contains(faktory)) << spoj(b);
        }
        // Without them: a manual row whose first error is the guessed scale.
        const Beh1 b = preved(list(sx, sy, false), u"nulova_"_s + QString::number(sx) + QString::number(sy));
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(dxf2nc1_beh::nc1_subory(b.out).isEmpty()) << spoj(b);
        ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
        EXPECT_TRUE(b.rep.riadky[0].at(u"kontrola"_s).section(u" | "_s, 0, 0).contains(faktory)) << spoj(b);
    }
}

TEST(Dxf2nc1Listy, ALabelSheetInsideADrawnFrameIsRead) {
    // The label sheet of plates 101–103 (labels at y 0, views down to y -54)
    // inside a sheet frame x -20…280, y -90…20: four lines 0.70 mm with the
    // title block's box in its corner on the frame's lines, the same in a
    // block, or one closed LW polyline. The frame is no view of a part:
    // every plate written as its label states. An item inside the frame
    // that no reader takes (a circle) is still named, the plates written.
    enum class Ram { ciary, blok, lwpoly };
    const listy::PeroVykresu ram{u"0"_s, 70}, hlavicka{u"0"_s, 35};
    auto nakresli = [&](List& l, Ram r) {
        if (r == Ram::lwpoly) {
            l.v.lwpoly(l.m(), {{-20, -90}, {280, -90}, {280, 20}, {-20, 20}}, true, ram);
            return;
        }
        std::optional<listy::DoBloku> blok;
        if (r == Ram::blok) blok.emplace(l, u"A3_RAM"_s);
        l.obdlznik(-20, -90, 280, 20, ram);
        l.obdlznik(180, -90, 280, -65, hlavicka);
        l.text(u"Zakázka 4711"_s, 185, -75);
        l.text(u"M 1:10"_s, 185, -85);
    };
    const struct {
        const char* meno;
        Ram ram;
        bool kruh;  // a loose circle inside the frame
    } pripady[] = {
        {"ciary", Ram::ciary, false},     {"blok", Ram::blok, false},         {"lwpoly", Ram::lwpoly, false},
        {"ciary_kruh", Ram::ciary, true}, {"lwpoly_kruh", Ram::lwpoly, true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l = stitkovy_list(STITKY());
        nakresli(l, c.ram);
        if (c.kruh) l.kruh(150, -75, 2.5);
        const Beh1 b = preved(l, u"ram_"_s + base::to_q(c.meno));
        for (const Diel& d : stitky_diely()) napisany(b, d);
        EXPECT_EQ(dxf2nc1_beh::nc1_subory(b.out).size(), 3) << spoj(b);
        if (!c.kruh) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            EXPECT_EQ(b.rep.riadky.size(), 3u) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(std::any_of(b.rep.riadky.begin(), b.rep.riadky.end(), [](const Riadok& r) {
            return r.at(u"kontrola"_s).contains(u"kružnica r 2.5 so stredom x 150, y -75"_s);
        })) << spoj(b);
    }
}

}  // namespace dxf2nc1_listy_test

namespace dxf2nc1_listy_test {

namespace {

// A plate's outline: x, y and the bulge to the next vertex.
using Vrchol = std::array<double, 3>;
// A plate 300 × 200 with rounded corners R30 (bulges 0.41421356), or 45°
// chamfers of 50, or 600 × 400 (with a window (200, 100)–(400, 300)).
const double BULGE_R30 = 0.41421356;
const std::vector<Vrchol> OBLUKOVE = {{30, 0, 0},    {270, 0, BULGE_R30},  {300, 30, 0}, {300, 170, BULGE_R30},
                                      {270, 200, 0}, {30, 200, BULGE_R30}, {0, 170, 0},  {0, 30, BULGE_R30}};
const std::vector<Vrchol> SKOSENE = {{50, 0, 0},    {250, 0, 0},  {300, 50, 0}, {300, 150, 0},
                                     {250, 200, 0}, {50, 200, 0}, {0, 150, 0},  {0, 50, 0}};
const std::vector<Vrchol> S_OKNOM = {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}};
const std::vector<Vrchol> OBDLZNIK = {{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}};

// A slot drawn as a closed polyline of two half arcs: its centre, its
// length overall and width, along x or along y.
struct Oval {
    double x, y, dlzka, sirka;
    bool pozdlz_y = false;
};

enum class Citacka { vypalok, jediny_list };

// A flame-cut file 12.dxf drawn 1:1 ("Pos: 12 / Qty: 3 / Thickness: 10"
// inside the plate) or a single-part sheet ("Pos. 12 / PL10*… / QTY: 3 /
// S235JR" beside the view, both sizes dimensioned).
List plech_s_dierami(Citacka c, const std::vector<Vrchol>& obrys, double L, double W, bool okno,
                     const std::vector<Diera>& diery, const std::vector<Oval>& ovaly = {}) {
    List l;
    std::vector<dxf::entities::LwVertex> v;
    for (const auto& [x, y, bu] : obrys) v.push_back({x, y, 0, 0, bu});
    l.m().add_lwpolyline(v, true);
    if (okno) l.v.lwpoly(l.m(), {{200, 100}, {400, 100}, {400, 300}, {200, 300}}, true);
    for (const auto& [x, y, d] : diery) l.v.kruh(l.m(), x, y, d / 2);
    for (const Oval& o : ovaly) {
        const double a = (o.dlzka - o.sirka) / 2, r = o.sirka / 2;
        const std::vector<dxf::entities::LwVertex> k =
            o.pozdlz_y ? std::vector<dxf::entities::LwVertex>{{o.x + r, o.y - a, 0, 0, 0},
                                                              {o.x + r, o.y + a, 0, 0, 1},
                                                              {o.x - r, o.y + a, 0, 0, 0},
                                                              {o.x - r, o.y - a, 0, 0, 1}}
                       : std::vector<dxf::entities::LwVertex>{{o.x - a, o.y - r, 0, 0, 0},
                                                              {o.x + a, o.y - r, 0, 0, 1},
                                                              {o.x + a, o.y + r, 0, 0, 0},
                                                              {o.x - a, o.y + r, 0, 0, 1}};
        l.m().add_lwpolyline(k, true);
    }
    if (c == Citacka::vypalok) {
        double y = W / 2 - 20;
        for (const QString& t : {u"Pos: 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}) l.v.text_na(l.m(), t, 20, y), y += 15;
    } else {
        l.kota(0, L, 0, -20);
        l.v.kota(l.m(), {-20, W / 2, 0}, {0, 0, 0}, {0, W, 0}, 90.0, base::to_q(std::to_string(int(W))));
        double y = 100;
        for (const QString& t : {u"Pos. 12"_s, u"PL10*"_s + QString::number(int(W)), u"QTY: 3"_s, u"S235JR"_s})
            l.text(t, 500, y, 8), y -= 15;
    }
    return l;
}

}  // namespace

// A hole must lie wholly in its plate's material, whichever reader took the
// plate: a flame-cut file and a single-part sheet (plech_s_dierami), each
// drawing a plate 300 × 200 with rounded corners or chamfers, or a plate
// 600 × 400 with a window. A hole across a corner's arc, across a chamfer,
// across the window's edge or inside the window's empty space was written
// as drawn (exit 0); now the part is a manual row naming the hole and the
// edge it crosses. Each beside its sound twin, the hole moved just inside
// the material, which comes back as its NC1 file with its holes exact.
TEST(Dxf2nc1Listy, AHoleOutOfItsPlatesMaterialIsNamed) {
    const struct {
        const char* meno;
        const std::vector<Vrchol>* obrys;
        double L, W;
        bool okno;
        Diera zla, zdrava;                  // the hole out of the material, its twin inside
        std::array<const char*, 2> zaznam;  // the flame-cut file's record, the sheet's
    } tvary[] = {
        {"oblúk",
         &OBLUKOVE,
         300,
         200,
         false,
         {12, 12, 18},
         {16, 16, 18},
         {"diera Ø18 na ploche v (x=12, y=12) pretína obrys AK (oblúk R30 ",
          "diera Ø18 na ploche v (x=12, y=12) pretína obrys AK (oblúk R30 "}},
        {"skosenie",
         &SKOSENE,
         300,
         200,
         false,
         {20, 20, 22},
         {35, 35, 22},
         {"diera Ø22 na ploche v (x=20, y=20) pretína obrys AK (hrana z x=0 y=50 do x=50 y=0)",
          "diera Ø22 na ploche v (x=20, y=20) pretína obrys AK (hrana z x=0 y=50 do x=50 y=0)"}},
        {"hrana okna",
         &S_OKNOM,
         600,
         400,
         true,
         {200, 200, 22},
         {185, 200, 22},
         {"diera Ø22 na ploche v (x=200, y=200) pretína výrez IK 1 (hrana ",
          "diera Ø22 na ploche v (x=200, y=200) pretína výrez IK 1 (hrana "}},
        // The flame-cut reader takes no loop inside a window.
        {"v okne",
         &S_OKNOM,
         600,
         400,
         true,
         {300, 200, 22},
         {300, 70, 22},
         {"vo výreze je ďalšia slučka (ostrov)", "diera Ø22 na ploche v (x=300, y=200) leží vo výreze IK 1"}},
    };
    Davka davka;
    for (const Citacka c : {Citacka::vypalok, Citacka::jediny_list})
        for (std::size_t i = 0; i < std::size(tvary); ++i)
            for (const bool zla : {true, false}) {
                const auto& t = tvary[i];
                const Diera roh{t.L - 50, t.W - 50, 22};  // a hole well inside, kept in both
                const QString meno =
                    (c == Citacka::vypalok ? u"fc"_s : u"sp"_s) + QString::number(i) + (zla ? u"_zla"_s : u"_zdrava"_s);
                davka.pridaj(meno, plech_s_dierami(c, *t.obrys, t.L, t.W, t.okno, {zla ? t.zla : t.zdrava, roh}),
                             c == Citacka::vypalok ? u"12"_s : u"p"_s);
            }
    const std::map<QString, Beh1> out = davka.preved(u"diera_mimo_materialu"_s);
    for (const std::size_t k : {0u, 1u})
        for (std::size_t i = 0; i < std::size(tvary); ++i) {
            const auto& t = tvary[i];
            const QString meno = (k == 0 ? u"fc"_s : u"sp"_s) + QString::number(i);
            SCOPED_TRACE(meno.toStdString() + " " + t.meno);
            rucne(out.at(meno + u"_zla"_s), u"12"_s, 3, QString::fromUtf8(t.zaznam[k]));
            napisany(out.at(meno + u"_zdrava"_s), Diel{u"12"_s, 3, t.L, t.W, 10, {t.zdrava, {t.L - 50, t.W - 50, 22}}});
        }
}

// The slots beside the holes above: a slot drawn as two half arcs must lie
// wholly in its plate's material too, for both readers, the flame-cut file
// and the single-part sheet (plech_s_dierami). A slot across a corner's arc
// R30, a chamfer of 50 or the window's edge, or in the window's empty space,
// was written as drawn with exit 0 (but the flame-cut one in the window,
// which that reader names taking no loop there); now each is its reader's
// manual row naming the slot and the edge. A slot across the plate's own
// edge: the flame-cut reader names two outlines, the sheet's reader the
// view's length or the slot past the face's width. Each beside its sound
// twin, the slot moved beside the same edge up to 2 mm clear, written
// exactly: an NC1 slot row starts at its first end's centre (the centre
// less half the straight length) and carries that length.
TEST(Dxf2nc1Listy, ASlotOutOfItsPlatesMaterialIsNamed) {
    const struct {
        const char* meno;
        const std::vector<Vrchol>* obrys;
        double L, W;
        bool okno;
        Oval zly, zdravy;
        std::array<const char*, 2> zaznam;  // the flame-cut file's record, the sheet's
        std::array<double, 5> nc1;          // the sound slot's row: x, y, Ø, along x, along y
    } tvary[] = {
        {"hrana plechu",
         &OBDLZNIK,
         300,
         200,
         false,
         {20, 100, 62, 22},
         {32, 100, 62, 22},
         {"výpalok s 2 obrysmi", "dĺžka v mierke 300.0 ≠ 311"},
         {12, 100, 22, 40, 0}},
        // Along y, 1 mm under the top edge.
        {"horná hrana",
         &OBDLZNIK,
         300,
         200,
         false,
         {150, 180, 62, 22, true},
         {150, 168, 62, 22, true},
         {"výpalok s 2 obrysmi",
          "oválna diera Ø22 × 62 pozdĺž y na ploche v (x=150, y=180) siaha za okraj plochy (šírka 0–200)"},
         {150, 148, 22, 0, 40}},
        // The sound one's end 0.75 clear of the arc, 2 of the bottom edge.
        {"oblúk",
         &OBLUKOVE,
         300,
         200,
         false,
         {30, 12, 48, 18},
         {38, 11, 48, 18},
         {"oválna diera Ø18 × 48 pozdĺž x na ploche v (x=30, y=12) pretína obrys AK (oblúk R30 z x=0 y=30 do x=30 "
          "y=0)",
          "oválna diera Ø18 × 48 pozdĺž x na ploche v (x=30, y=12) pretína obrys AK (oblúk R30 z x=0 y=30 do x=30 "
          "y=0)"},
         {23, 11, 18, 30, 0}},
        // 12.7 off the chamfer's line for a radius of 11.
        {"skosenie",
         &SKOSENE,
         300,
         200,
         false,
         {30, 20, 52, 22},
         {70, 13, 52, 22},
         {"oválna diera Ø22 × 52 pozdĺž x na ploche v (x=30, y=20) pretína obrys AK (hrana z x=0 y=50 do x=50 y=0)",
          "oválna diera Ø22 × 52 pozdĺž x na ploche v (x=30, y=20) pretína obrys AK (hrana z x=0 y=50 do x=50 y=0)"},
         {55, 13, 22, 30, 0}},
        {"hrana okna",
         &S_OKNOM,
         600,
         400,
         true,
         {200, 200, 62, 22},
         {173, 200, 52, 22},
         {"oválna diera Ø22 × 62 pozdĺž x na ploche v (x=200, y=200) pretína výrez IK 1 (hrana z x=200 y=300 do "
          "x=200 y=100)",
          "oválna diera Ø22 × 62 pozdĺž x na ploche v (x=200, y=200) pretína výrez IK 1 (hrana z x=200 y=300 do "
          "x=200 y=100)"},
         {158, 200, 22, 30, 0}},
        // The flame-cut reader takes no loop inside a window.
        {"v okne",
         &S_OKNOM,
         600,
         400,
         true,
         {300, 200, 62, 22},
         {300, 88, 62, 22},
         {"vo výreze je ďalšia slučka (ostrov)",
          "oválna diera Ø22 × 62 pozdĺž x na ploche v (x=300, y=200) leží vo výreze IK 1"},
         {280, 88, 22, 40, 0}},
    };
    Davka davka;
    for (const Citacka c : {Citacka::vypalok, Citacka::jediny_list})
        for (std::size_t i = 0; i < std::size(tvary); ++i)
            for (const bool zly : {true, false}) {
                const auto& t = tvary[i];
                const Diera roh{t.L - 50, t.W - 50, 22};  // a hole well inside, kept in both
                const QString meno =
                    (c == Citacka::vypalok ? u"fc"_s : u"sp"_s) + QString::number(i) + (zly ? u"_zly"_s : u"_zdravy"_s);
                davka.pridaj(meno, plech_s_dierami(c, *t.obrys, t.L, t.W, t.okno, {roh}, {zly ? t.zly : t.zdravy}),
                             c == Citacka::vypalok ? u"12"_s : u"p"_s);
            }
    const std::map<QString, Beh1> out = davka.preved(u"oval_mimo_materialu"_s);
    for (const std::size_t k : {0u, 1u})
        for (std::size_t i = 0; i < std::size(tvary); ++i) {
            const auto& t = tvary[i];
            const QString meno = (k == 0 ? u"fc"_s : u"sp"_s) + QString::number(i);
            SCOPED_TRACE(meno.toStdString() + " " + t.meno);
            rucne(out.at(meno + u"_zly"_s), u"12"_s, 3, QString::fromUtf8(t.zaznam[k]));
            const Beh1& b = out.at(meno + u"_zdravy"_s);
            const auto& [x, y, d, dx, dy] = t.nc1;
            napisany(b, Diel{u"12"_s, 3, t.L, t.W, 10, {{x, y, d}, {t.L - 50, t.W - 50, 22}}});
            const std::vector<const Riadok*> rs = riadky(b, u"12"_s);
            ASSERT_EQ(rs.size(), 1u);
            QFile f(QDir(b.out).filePath(rs.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            std::multiset<std::tuple<double, double, bool, double, double>> ovaly;
            for (const auto& h : nc1::parse_text(QString::fromUtf8(f.readAll())).holes)
                ovaly.insert({h.x, h.y, h.slot, h.slot_dx, h.slot_dy});
            EXPECT_EQ(ovaly, (std::multiset<std::tuple<double, double, bool, double, double>>{
                                 {x, y, true, dx, dy}, {t.L - 50, t.W - 50, false, 0, 0}}));
        }
}

}  // namespace dxf2nc1_listy_test
