// Quiet-risk warnings: the engine's behaviour, every rule's boundaries, and
// the agreement between the notes other steps write and the rules that
// look for them.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"

namespace tiche_riziko_test {

using namespace drawing::tiche_riziko;

using drawing::diery::Diera;

namespace {

using namespace Qt::StringLiterals;

// Builds a record on which no rule fires by itself. The default 1000 × 100 has a ratio of 10,
// enough for the strip rule, but that rule also wants the note which vypalok() adds.
Vysledok zaznam(const char* kod = "B", double dlzka = 1000, double h = 100) {
    Vysledok r(u"P1"_s, 1, u"PL10"_s, dlzka);
    r.kod = base::to_q(kod);
    r.h = h;
    return r;
}

// Adds the note by which the strip rule knows a flame-cut plate. It is the first entry of info, so
// tests that index info start counting the moved warnings after it.
Vysledok vypalok(double dlzka, double h) {
    Vysledok r = zaznam("B", dlzka, h);
    r.info << drawing::diery::INFO_DIERY;
    return r;
}

// Belongs to no weak family, so its presence alone keeps all the warnings of a record where they
// are.
const QString STRONG = u"niečo iné, silné varovanie"_s;

TEST(QuietRiskEngine, LeavesRecordsWithErrorsUntouched) {
    Vysledok r = vypalok(320, 40);
    // One entry here makes doplnit() return the record as it was. Without it the path would be
    // attached, the strip rule would fire (320 / 40 = 8) and the weak warnings would move to info.
    r.kontrola << u"chyba"_s;
    r.varovania << u"výpalok je dlhý pás x"_s;  // weak, would move
    const Vysledok pred = r;
    doplnit(r, u"C:/stare/x.dxf"_s);
    EXPECT_EQ(r, pred);
    EXPECT_FALSE(r._cesta.has_value());
}

TEST(QuietRiskEngine, AppendsOnceMovesAllWeakAndKeepsMixed) {
    // All weak: the rule's text and an earlier weak warning go to info, in
    // their order, without repeating a note info already had.
    Vysledok r = vypalok(320, 40);
    // Put into both lists, so that moving it from the warnings must find it in info already and
    // not add it twice.
    const QString slabe = u"výkres je uložený v priečinku „X“ staré"_s;
    r.varovania << slabe;
    r.info << slabe;
    doplnit(r);
    EXPECT_TRUE(r.varovania.isEmpty());
    // The three are the flame-cut note from vypalok(), the weak text that was there before, and
    // the strip warning the rule has just added.
    ASSERT_EQ(r.info.size(), 3);
    EXPECT_EQ(r.info[1], slabe);
    EXPECT_TRUE(r.info[2].startsWith(u"výpalok je dlhý pás 320 × 40 (pomer 8 : 1)"_s));

    // With one strong warning everything stays, info unchanged.
    Vysledok m = vypalok(320, 40);
    m.varovania << STRONG;
    const QStringList info = m.info;
    doplnit(m);
    EXPECT_EQ(m.info, info);
    // The strip warning is still appended after the strong one. It is weak by itself, but the move
    // is all or nothing.
    ASSERT_EQ(m.varovania.size(), 2);
    EXPECT_EQ(m.varovania[0], STRONG);

    // Without evaluation the weak warning stays; a second run adds nothing.
    Vysledok n = vypalok(320, 40);
    // With false as the third argument the weak warnings are not moved, so the second run meets
    // the text of the first among the warnings and must not append it again.
    doplnit(n, {}, false);
    doplnit(n, {}, false);
    EXPECT_EQ(n.varovania.size(), 1);

    // No warnings: nothing moves.
    Vysledok prazdny = zaznam();
    doplnit(prazdny);
    EXPECT_TRUE(prazdny.varovania.isEmpty());
    EXPECT_TRUE(prazdny.info.isEmpty());
}

TEST(QuietRiskEngine, PathIsAttachedBeforeTheRulesAndEmptyPathKeepsNone) {
    Vysledok r = zaznam();
    // The folder warning appears in the same call that hands over the path, which holds only if
    // _cesta is set before the rules run.
    doplnit(r, u"D:\\Revízia 2\\A.dxf"_s, false);
    EXPECT_EQ(r._cesta, u"D:\\Revízia 2\\A.dxf"_s);
    ASSERT_EQ(r.varovania.size(), 1);
    EXPECT_TRUE(r.varovania[0].startsWith(u"výkres je uložený v priečinku „Revízia 2“"_s));
    Vysledok s = zaznam();
    doplnit(s, {}, false);
    EXPECT_FALSE(s._cesta.has_value());
    EXPECT_TRUE(s.varovania.isEmpty());
}

TEST(QuietRiskEngine, EstimateNotesArePromotedOncePerRowInTableOrder) {
    Vysledok r = zaznam("I");
    r.info << u"dĺžka z obrysu rezu 512"_s << u"štrbiny pre plech: 2× dĺžka z obrysu rezu"_s
           << u"štrbiny pre plech: druhá"_s << u"pásnica u prerušená cez celú šírku"_s;
    // The notes stand in info as length, slot, slot, flange, but come out as flange, slot, length:
    // the table's rows set the order. The second slot note matches a row that has already promoted
    // one, so it is left out.
    const QStringList w = _pravidlo_odhady_citacky(r);
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(w[0], u"pásnica u prerušená cez celú šírku — rozsah prerušenia je odmeraný z kresby; overiť"_s);
    EXPECT_EQ(w[1], u"štrbiny pre plech: 2× dĺžka z obrysu rezu — rozsah a šírka štrbín sú odmerané z kresby; overiť"_s);
    EXPECT_EQ(w[2], u"dĺžka z obrysu rezu 512 — dĺžka je odmeraná z obrysu šikmých rezov, kóta je zaokrúhlená; overiť"_s);
    // Row 13's promoted warning is weak (it begins with the slot note), row 15's is strong.
    EXPECT_TRUE(je_slabe(w[1]));
    EXPECT_FALSE(je_slabe(w[2]));
    EXPECT_FALSE(je_slabe(w[0]));
}

TEST(QuietRiskEngine, WeakFamiliesAnchoredAndUnanchored) {
    // Some families match anywhere in the text and others only at its start, which is why a
    // leading blank makes the strip warning strong. The notch family needs two complete ranges
    // joined by en dashes.
    const struct {
        const char* text;
        bool slabe;
    } cases[] = {
        {"pohľad 3: úkos hrany 30° — uhol a hĺbka úkosu sú odmerané z kresby; overiť", true},  // 11 anywhere
        {"X jäkel: sústredné diery 2 — pridelenie dier stenám je z kresby; overiť", true},    // 17 anywhere
        {"zárezy v okraji pásnice u: x 10–50 hĺbka 20", false},                               // one notch
        {"zárezy v okraji pásnice u: x 10–50 hĺbka 20, x 100–150 hĺbka 20", true},            // two notches
        {"zárezy v okraji pásnice u: x 10-50 hĺbka 20, x 1", false},                          // hyphen, not en dash
        {" výpalok je dlhý pás", false},                                                      // ^ holds
        {"samokontrola: diera 12.5 od konca dielu (presná kresba = model) — poloha diery je z presnej kresby, "
         "kóta je zaokrúhlená; overiť",
         true},
        {"x=-12.5: skrytá diera (krížik)", true},
        {"uhol šikmého rezu 44.59° je odmeraný", false},
    };
    for (const auto& c : cases) EXPECT_EQ(je_slabe(base::to_q(c.text)), c.slabe) << c.text;
}

TEST(QuietRiskEngine, FailingRuleIsSkippedAndTheOthersRun) {
    Vysledok r = zaznam("I");
    // "1.2.3" cannot be read as a number, so the width rule throws at this note, although a
    // readable note follows it.
    r.info << u"tvarovaný plech: zrezané rohy"_s << drawing::diery::poznamka_sirka_plechu(u"1.2.3"_s, u"67"_s)
           << drawing::diery::poznamka_sirka_plechu(u"67.25"_s, u"67"_s);
    r.uhly = {44.59, 0, 0, 0};
    // Set by hand because doplnit() gets an empty path below. An empty argument leaves a path that
    // is already there in place, as the folder warning shows.
    r._cesta = u"/data/stare/a.dxf"_s;
    // Called directly, the rule lets the exception out; doplnit() catches it, drops that rule and
    // goes on. The angle and folder warnings must therefore both arrive, in that order.
    EXPECT_THROW(_pravidlo_rozmer_plechu_z_kresby(r), ChybaPravidla);
    doplnit(r, {}, false);
    ASSERT_EQ(r.varovania.size(), 2);
    EXPECT_TRUE(r.varovania[0].startsWith(u"uhol šikmého rezu 44.59°"_s));
    EXPECT_TRUE(r.varovania[1].startsWith(u"výkres je uložený v priečinku „stare“"_s));
}

TEST(QuietRiskRules, FlameCutStripAndLargeHole) {
    EXPECT_EQ(*_pravidlo_dlhy_pas_vypalku(vypalok(320, 40)),
              u"výpalok je dlhý pás 320 × 40 (pomer 8 : 1): DXF nenesie ohyby (KA), úkosy hrán ani vŕtané diery — " u"dlhé pásy bývajú ohýbané alebo vŕtané (zábradlie, rámy), NC1 ich nemá; overiť na výkrese dielu"_s);
    // 319.9 / 40 is 7.9975, just under the limit of 8. The limit is tested on the exact ratio, not
    // on the rounded one that the text shows.
    EXPECT_FALSE(_pravidlo_dlhy_pas_vypalku(vypalok(319.9, 40)));
    EXPECT_TRUE(_pravidlo_dlhy_pas_vypalku(vypalok(500, 40))->contains(u"(pomer 12 : 1)"_s));  // 12.5 to even
    EXPECT_TRUE(_pravidlo_dlhy_pas_vypalku(vypalok(540, 40))->contains(u"(pomer 14 : 1)"_s));  // 13.5 to even
    // A height of 0 gives no ratio and must end in no warning.
    EXPECT_FALSE(_pravidlo_dlhy_pas_vypalku(vypalok(320, 0)));
    Vysledok nie_b = vypalok(320, 40);
    nie_b.kod = u"L"_s;
    EXPECT_FALSE(_pravidlo_dlhy_pas_vypalku(nie_b));
    EXPECT_FALSE(_pravidlo_dlhy_pas_vypalku(zaznam("B", 320, 40)));
    // Either bend warning silences the rule, since its text says that the bends are not known. The
    // part before the constant varies from drawing to drawing.
    for (const QString& ohyb :
         {u"pás 20"_s + drawing::diery::OHYBY_PAS_KONIEC, u"prístrih (PL5"_s + drawing::diery::OHYBY_PRISTRIH_KONIEC}) {
        Vysledok r = vypalok(320, 40);
        r.varovania << ohyb;
        EXPECT_FALSE(_pravidlo_dlhy_pas_vypalku(r)) << ohyb.toStdString();
    }

    Vysledok d = vypalok(100, 100);
    // Of 18, 26 and 54 the text names only 26. The lower limit is inclusive: 25.0 below still
    // fires and 24.99 does not.
    d.diery = {Diera(u"v"_s, 1, 1, 18), Diera(u"v"_s, 1, 1, 26), Diera(u"v"_s, 1, 1, 54)};
    EXPECT_EQ(*_pravidlo_velka_diera_vypalku(d),
              u"výpalok: Ø26 je priemer z geometrie výpalku — vo výpalku môže byť o prídavok na pálenie väčší než " u"menovitý Ø diery (býva o 1 – 2 mm); overiť priemer na výkrese dielu"_s);
    d.diery = {Diera(u"v"_s, 1, 1, 25.0)};
    EXPECT_TRUE(_pravidlo_velka_diera_vypalku(d));
    d.diery = {Diera(u"v"_s, 1, 1, 24.99)};
    EXPECT_FALSE(_pravidlo_velka_diera_vypalku(d));
}

TEST(QuietRiskRules, SlotsInBrokenViewsAndUndimensionedSegments) {
    Vysledok r = zaznam("I");
    Diera ov(u"v"_s, 10, 20, 22);
    // The slot is the length added to the diameter, so Ø22 with 18 is reported as 22 × 40. The
    // copy carries its slot in slot_y and must count as an oval too.
    ov.slot = 18;
    Diera ov2 = ov;
    ov2.slot = 0;
    ov2.slot_y = 5;
    r.diery = {Diera(u"v"_s, 1, 1, 13), ov, ov2, ov};
    // Oval holes alone are no reason to warn; the note on a broken view must be there as well.
    EXPECT_FALSE(_pravidlo_ovaly_v_prelomenom_pohlade(r));
    r.info << drawing::diery::poznamka_prelomeny_pohlad(u"2"_s);
    EXPECT_EQ(*_pravidlo_ovaly_v_prelomenom_pohlade(r),
              u"oválne diery (3×, napr. Ø22 × 40) sú v prelomenom pohľade rozbalené podľa kót — smer osi a dĺžka " u"oválu odmerané z kresby, tvar neoverený kótou; overiť"_s);

    EXPECT_FALSE(_pravidlo_diery_v_usekoch_bez_kot(r));
    r.info << drawing::diery::poznamka_useky_bez_kot(u"3"_s, u"(x 100–400)"_s);
    // This rule counts every hole, the round one included, so it says 4 where the oval rule said
    // 3.
    EXPECT_EQ(*_pravidlo_diery_v_usekoch_bez_kot(r),
              u"poloha dier v úsekoch pohľadu bez kót je prevzatá zo zarovnaného pohľadu (z kresby, nie z kóty) — 4 " u"dier v NC1, overiť počet a polohu"_s);
    // With the note still there but no holes left, there is no position to check and the rule
    // stays silent.
    r.diery.clear();
    EXPECT_FALSE(_pravidlo_diery_v_usekoch_bez_kot(r));
}

TEST(QuietRiskRules, PlateWidthFromTheDrawing) {
    // The size of the difference alone does not decide: 0.26 and 0.5 warn, while 0.3 between them
    // does not. The sign is dropped, so 66.5 against 67 gives 0.5.
    const struct {
        const char* kresba;
        const char* nazov;
        const char* rozdiel;  // null: no warning
    } cases[] = {
        {"67.25", "67", "0.25"}, {"66.5", "67", "0.5"}, {"67.26", "67", "0.26"},
        {"67.3", "67", nullptr},  {"67.50", "67.00", "0.5"},
    };
    for (const auto& c : cases) {
        Vysledok r = zaznam("B");
        r.info << u"tvarovaný plech: zrezaný roh"_s
               << drawing::diery::poznamka_sirka_plechu(base::to_q(c.kresba), base::to_q(c.nazov));
        const auto w = _pravidlo_rozmer_plechu_z_kresby(r);
        if (!c.rozdiel) {
            EXPECT_FALSE(w) << c.kresba;
            continue;
        }
        ASSERT_TRUE(w) << c.kresba;
        // Both widths are quoted as the note wrote them, so "67.50" keeps its zero, while the
        // difference is computed and printed without trailing zeros as 0.5.
        EXPECT_EQ(*w, u"šírka plechu "_s + base::to_q(c.kresba) + u" je odmeraná z kresby v mierke, názov uvádza "_s + base::to_q(c.nazov) +
                          u" (rozdiel "_s + base::to_q(c.rozdiel) +
                          u" mm) — rozmer sa z kót nepotvrdil, kresba môže byť o desatiny mm mimo skutočného; overiť"_s);
        EXPECT_TRUE(je_slabe(*w));
    }
    // The width note without the shaped-plate note gives no warning; the rule needs both.
    Vysledok bez = zaznam("B");
    bez.info << drawing::diery::poznamka_sirka_plechu(u"67.25"_s, u"67"_s);
    EXPECT_FALSE(_pravidlo_rozmer_plechu_z_kresby(bez));
    // The width note must stand at the start of its note.
    Vysledok vnutri = zaznam("B");
    vnutri.info << u"tvarovaný plech"_s << u"x "_s + drawing::diery::poznamka_sirka_plechu(u"67.25"_s, u"67"_s);
    EXPECT_FALSE(_pravidlo_rozmer_plechu_z_kresby(vnutri));
}

TEST(QuietRiskRules, CutAnglesAndTubes) {
    // 45.004 passes as a whole angle and 45.01 does not; a half such as 22.5 is accepted too.
    // Zeros are left out of the list, while equal angles are both written.
    const struct {
        std::array<double, 4> uhly;
        const char* text;  // the angle list, or null
    } uhly[] = {
        {{44.59, -44.59, 0, 0}, "44.59° / -44.59°"},
        {{45, 45.004, 30.46, 22.5}, nullptr},
        {{45.01, 30.4, 0, 0}, "45.01° / 30.4°"},
        {{44.59, 44.59, 0, 0}, "44.59° / 44.59°"},
    };
    for (const auto& c : uhly) {
        Vysledok r = zaznam("I");
        r.uhly = c.uhly;
        const auto w = _pravidlo_necely_uhol_rezu(r);
        if (!c.text) {
            EXPECT_FALSE(w);
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(*w, u"uhol šikmého rezu "_s + base::to_q(c.text) +
                          u" je odmeraný z geometrie kresby (nie celé číslo, bez kóty uhla) — overiť uhol rezu"_s);
        EXPECT_FALSE(je_slabe(*w));
    }
    Vysledok nan = zaznam("I");
    // The first angle alone would give a warning, but a NaN among the others must make the rule
    // throw instead of reporting half a list.
    nan.uhly = {44.59, std::nan(""), 0, 0};
    EXPECT_THROW(_pravidlo_necely_uhol_rezu(nan), ChybaPravidla);

    const struct {
        const char* kod;
        double dlzka, h;
        std::array<double, 4> uhly;
        bool fires;
    } rury[] = {
        {"RO", 200, 50, {30, 0, 0, 0}, true},           // short
        {"RU", 200, 50, {30, 0, 0, 0}, true},           // a bar counts
        {"RO", 2000, 50, {45, -44.6, 0, 0}, true},      // mitred
        {"RO", 2000, 50, {45, 0, 0, 0}, false},         // a single angle is no mitre
        {"RO", 2000, 50, {45, 30, 0, 0}, false},
        {"RO", 200, 50, {0.000001, 0, 0, 0}, false},    // not skew
        {"RO", 200, 0, {30, 0, 0, 0}, false},
        {"I", 200, 50, {30, 0, 0, 0}, false},
    };
    // Length over height is 4 in the short rows, where one skew angle is enough. In the long rows
    // it is 40, and there two angles of nearly equal size are needed, whatever their signs.
    for (const auto& c : rury) {
        Vysledok r = zaznam(c.kod, c.dlzka, c.h);
        r.uhly = c.uhly;
        EXPECT_EQ(_pravidlo_rura_so_sikmym_rezom(r).has_value(), c.fires) << c.kod << " " << c.dlzka << " " << c.uhly[1];
    }
    Vysledok r = zaznam("RO", 2000, 50);
    // The two angles need not be neighbours: here they sit in the first and third places, and the
    // zeros between and after them do not reach the text.
    r.uhly = {45, 0, -44.6, 0};
    EXPECT_EQ(*_pravidlo_rura_so_sikmym_rezom(r),
              u"rúra so šikmým rezom (45° / -44.6°) — dĺžka 2000 a obrys plášťa sa pri šikmom reze líšia podľa toho, " u"kam sa dĺžka meria (po os alebo po dlhšiu stranu); overiť dĺžku a rez"_s);
}

TEST(QuietRiskRules, HolePositionsOffTheHalfMillimetreGrid) {
    // The measure is the distance to the nearest multiple of 0.5: 43.1 is 0.1 away and counts as
    // off the grid, 43.05 is 0.05 away and still counts as on it.
    for (double v : {43.1, 250.3, 563.8, -12.3, 0.25}) EXPECT_TRUE(_desatinne(v)) << v;
    for (double v : {43.05, 100.5, 12.0, -12.5}) EXPECT_FALSE(_desatinne(v)) << v;
    Vysledok r = zaznam("U");
    // The second hole is off the grid in y and the third in x, hence 2 of 3. The text takes the
    // first such hole as its example.
    r.diery = {Diera(u"v"_s, 100, 50, 18), Diera(u"v"_s, 200, 43.1, 22), Diera(u"o"_s, 250.3, 30, 18)};
    EXPECT_EQ(*_pravidlo_desatinne_diery_v_profile(r),
              u"poloha 2 z 3 dier je v desatinách mm (napr. Ø22 v x=200 y=43.1) — odmeraná z kresby alebo vypočítaná z " u"kót, nie celá kóta; overiť polohu dier"_s);
    r.kod = u"B"_s;
    EXPECT_FALSE(_pravidlo_desatinne_diery_v_profile(r));
    // x is tested first: an off-grid x decides before a y that is no number.
    Vysledok n = zaznam("L");
    n.diery = {Diera(u"v"_s, 10.3, std::nan(""), 18)};
    EXPECT_TRUE(_pravidlo_desatinne_diery_v_profile(n));
    // Now x lies on the grid, so the test goes on to y, where the NaN makes the rule throw.
    n.diery = {Diera(u"v"_s, 10.0, std::nan(""), 18)};
    EXPECT_THROW(_pravidlo_desatinne_diery_v_profile(n), ChybaPravidla);
}

TEST(QuietRiskRules, OldStateFolders) {
    // Both kinds of slash part the folders, letter case does not matter, and blanks around a
    // folder's name are trimmed before it is quoted. "Stary" is not among the words looked for,
    // but "stare2" matches.
    const struct {
        const char* cesta;
        const char* priecinok;  // null: no warning
    } cases[] = {
        {"C:\\vykresy\\Staré výkresy\\A-12.dxf", "Staré výkresy"},
        {"/home/u/STARE/a.dxf", "STARE"},
        {"/home/u/ Revízia 2 /a.dxf", "Revízia 2"},
        {"/data/Stary/a.dxf", nullptr},
        {"/data/archiv/a.dxf", nullptr},
        {"/data/projekt/stare_a.dxf", nullptr},  // the file name is never tested
        {"stare.dxf", nullptr},
        {"//stare2//x\\revizia\\a.dxf", "stare2"},  // the first from the root
    };
    for (const auto& c : cases) {
        Vysledok r = zaznam();
        r._cesta = base::to_q(c.cesta);
        const auto w = _pravidlo_priecinok_stare(r);
        if (!c.priecinok) {
            EXPECT_FALSE(w) << c.cesta;
            continue;
        }
        ASSERT_TRUE(w) << c.cesta;
        EXPECT_EQ(*w, u"výkres je uložený v priečinku „"_s + base::to_q(c.priecinok) +
                          u"“ (starý stav / revízia) — kresba nemusí byť v rovnakom stave ako aktuálny model, rozmery " u"a diery môžu byť iné; overiť podľa aktuálneho výkresu"_s);
    }
}

TEST(QuietRiskRules, GeneralNumberFormat) {
    // Numbers are written as printf's %g does: six significant digits, no trailing zeros, and an
    // exponent for very large or small values. 1234567 therefore loses its last digit, which
    // matters for any text built with it.
    EXPECT_EQ(_g(26.0), u"26"_s);
    EXPECT_EQ(_g(67.25), u"67.25"_s);
    EXPECT_EQ(_g(-44.59), u"-44.59"_s);
    EXPECT_EQ(_g(1234567.0), u"1.23457e+06"_s);
    EXPECT_EQ(_g(0.00001), u"1e-05"_s);
}

// The bevel note as the plate-outline reader writes it (a drawn plate with
// a second line 0.9 drawn units inside its right edge, at 1:10, traced by
// the real outline tracer) is found by the promotion row and its promoted
// warning by the weak family.
TEST(QuietRiskEngine, BevelNoteOfTheOutlineReaderIsPromotedAndWeak) {
    // Four lines close the 73.167 × 5 outline; the fifth, at x = 72.267, is the bevel line and
    // stands 9 mm inside the edge once multiplied by 10.
    const drawing::diery::Ciary segs{{0, 0, 73.167, 0}, {73.167, 0, 73.167, 5}, {73.167, 5, 0, 5}, {0, 5, 0, 0},
                                {72.267, 0, 72.267, 5}};
    const drawing::rezy::Prevod krat10 = [](double v) { return std::optional<double>(v * 10); };
    std::vector<drawing::prevod::UkosSprava> ukosy;
    drawing::prevod::VolbyKontury v;
    // The reader reports bevels through this pointer, so the vector must outlive the call to
    // kontura().
    v.ukosy = &ukosy;
    const auto obrys = drawing::prevod::kontura(segs, {}, {0, 73.167, 0, 5}, u"B"_s, 10, krat10, krat10, 10.0, false,
                                                drawing::rezy::sledovac_obrysu(), v);
    ASSERT_TRUE(obrys);
    ASSERT_EQ(ukosy.size(), 1u);
    EXPECT_TRUE(ukosy[0].text.startsWith(drawing::diery::UKOS_HRANY));
    Vysledok r = zaznam();
    // The view's prefix is put in front to show that the promotion row finds the note inside a
    // longer text and keeps the prefix in its warning.
    r.info << u"pohľad 3: "_s + ukosy[0].text;
    const QStringList w = _pravidlo_odhady_citacky(r);
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w[0].startsWith(u"pohľad 3: "_s + drawing::diery::UKOS_HRANY));
    EXPECT_TRUE(w[0].endsWith(u" — uhol a hĺbka úkosu sú odmerané z kresby; overiť"_s));
    EXPECT_TRUE(je_slabe(w[0]));
    // Only the note's own opening is promoted, not a word that merely begins with it.
    Vysledok ine = zaznam();
    ine.info << u"pohľad 3: úkos hranyx 1"_s;
    EXPECT_TRUE(_pravidlo_odhady_citacky(ine).isEmpty());
}

}  // namespace

}  // namespace tiche_riziko_test
