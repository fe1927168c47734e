// The local rules of the flat-drawing reader's driver, its dimension-object
// check, its QUENSAR assembly test and its single-part reader, with the
// messages they write.

#include <gtest/gtest.h>

#include "flat/plochy_pravidla.hpp"
#include "testsupport/qt_print.hpp"

using namespace plochy_dxf;

namespace {

// Decodes the literal as UTF-8, because the expected messages carry Slovak letters, dashes and
// quotation marks that must compare equal to the reader's own text.
QString plochy_pravidla_U(const char* s) { return QString::fromUtf8(s); }

// The parameters run height then rotation, but the record is filled rotation then height. The swap
// lets a test give a height and leave the rotation at 0, so keep the two orders apart when adding
// a field.
TextovyZaznam plochy_pravidla_T(const char* t, double x = 0, double y = 0, double h = 2.5, int rot = 0) {
    return TextovyZaznam{plochy_pravidla_U(t), x, y, rot, h};
}

// The value 10.0 is fixed and does not follow from the two points. The flag is not worked out from
// them either: a test that wants a dimension that is not horizontal must pass false itself.
Kota K(double ax, double ay, double bx, double by, bool vod = true) { return Kota{10.0, {ax, ay}, {bx, by}, vod, 0.0, {}}; }

// ---------------------------------------------------------------------------
// The driver.

TEST(PravidlaSpracuj, DesignationHeadingDistinctPositionsAndPartsWithoutProfile) {
    // The heading must be the whole text in any letter case. A colon, a plural or a following word
    // makes it an ordinary text.
    const struct {
        const char* text;
        bool nadpis;
    } nadpisy[] = {{"DESIGNATION", true}, {"Designation", true}, {"designation", true},
                   {"DESIGNATION:", false}, {"DESIGNATIONS", false}, {"DESIGNATION No.", false}};
    // The heading stands second, behind an unrelated text, so a check of the first text alone
    // would fail here.
    for (const auto& n : nadpisy) EXPECT_EQ(_nadpis_designation({plochy_pravidla_T("x"), plochy_pravidla_T(n.text)}), n.nadpis) << n.text;
    EXPECT_FALSE(_nadpis_designation({}));

    // Position 3 occurs at two different points and is kept once, at its first place. The result
    // is 3, 1: neither sorted nor dependent on the coordinates.
    EXPECT_EQ(_rozne_pozicie({{plochy_pravidla_U("3"), 0, 0}, {plochy_pravidla_U("1"), 5, 5}, {plochy_pravidla_U("3"), 9, 9}}), (QStringList{plochy_pravidla_U("3"), plochy_pravidla_U("1")}));
    EXPECT_EQ(_rozne_pozicie({{plochy_pravidla_U("7"), 0, 0}, {plochy_pravidla_U("7"), 5, 5}}).size(), 1);

    // Only the position is filled in. The profile list handed over separately decides which parts
    // count as described.
    const std::vector<CastListu> casti{{plochy_pravidla_U("1")}, {plochy_pravidla_U("2")}, {plochy_pravidla_U("3")}};
    // The order is that of the parts, not of the profile list.
    EXPECT_EQ(_dovod_bez_profilu(casti, {plochy_pravidla_U("1")}), plochy_pravidla_U("diely 2, 3 bez popisu profilu"));
    // The same three parts turned round give 3, 2. A version that sorted the positions would still
    // pass the case above and fail here.
    EXPECT_EQ(_dovod_bez_profilu({{plochy_pravidla_U("3")}, {plochy_pravidla_U("2")}, {plochy_pravidla_U("1")}}, {plochy_pravidla_U("1")}), plochy_pravidla_U("diely 3, 2 bez popisu profilu"));

    // The refusal names the first six positions and the reason.
    EXPECT_EQ(text_rozdelenie_nejednoznacne({plochy_pravidla_U("1"), plochy_pravidla_U("2"), plochy_pravidla_U("3"), plochy_pravidla_U("4"), plochy_pravidla_U("5"), plochy_pravidla_U("6"), plochy_pravidla_U("7")},
                                            plochy_pravidla_U("diely 2, 3 bez popisu profilu")),
              plochy_pravidla_U("na liste je 7 dielov (1, 2, 3, 4, 5, 6) — rozdelenie pohľadov nejednoznačné (diely 2, 3 bez "
                "popisu profilu), ručne"));
}

// ---------------------------------------------------------------------------
// The dimension-object check.

TEST(PravidlaKotProtiKresbe, WidthAgreementDescriptionsAndLengthMeasurement) {
    // Width is right edge minus left edge: 490 - 10 = 480, not 490. The heights play no part in
    // the choice.
    EXPECT_EQ(_najsirsi({{0, 0, 120, 5}, {10, 0, 490, 5}, {0, 0, 75, 9}}), 480.0);
    EXPECT_EQ(_najsirsi({{0, 0, 75, 9}, {10, 0, 490, 5}, {0, 0, 120, 5}}), 480.0);

    // The flag is true when the measured scales disagree. Departure is taken from the median and
    // not between the extremes, which is why 1.0 and 1.008 still agree: their median is 1.004 and
    // each lies about 0.4 % from it.
    const struct {
        std::vector<double> ks;
        bool nesuhlasia;
    } zhody[] = {
        {{1.0, 1.004}, false},     // median 1.002
        {{1.0, 1.02}, true},       // 1.0 departs by about 0.99 %
        {{1.0, 1.0, 1.1}, true},   // median 1.0, 1.1 departs by 10 %
        {{7.3}, false},            // a single measurement agrees with itself
        {{1.0, 1.008}, false},     // 0.8 % apart, each within 0.5 % of their mean
    };
    // The median is computed by the caller and passed in, so both functions are exercised
    // together. The printed size only helps to find the failing row.
    for (const auto& z : zhody) EXPECT_EQ(_nesuhlasia(z.ks, _median(z.ks)), z.nesuhlasia) << z.ks.size();
    // An even count takes the mean of the two middle values, (1.0 + 1.004) / 2.
    EXPECT_DOUBLE_EQ(_median({1.0, 1.004}), 1.002);
    // An odd count takes the middle value itself, 1.0. The mean would be about 1.033, so one stray
    // measurement does not pull the reference towards itself.
    EXPECT_DOUBLE_EQ(_median({1.1, 1.0, 1.0}), 1.0);

    const Meranie A{plochy_pravidla_U("A"), 10.0, popis_prierezu(plochy_pravidla_U("IPE200"))};
    const Meranie B{plochy_pravidla_U("B"), 10.0, popis_pohladov(plochy_pravidla_U("IPE200"))};
    // The drawn length is the measured 95 times the scale 10, which gives the 950 stated in the
    // description.
    const Meranie C{plochy_pravidla_U("C"), 10.0, popis_dlzky(95.0 * 10.0, 950.0)};
    EXPECT_EQ(A.popis, plochy_pravidla_U("prierez v kresbe sedí s profilom IPE200"));
    EXPECT_EQ(B.popis, plochy_pravidla_U("výšky hlavných pohľadov sedia s profilom IPE200"));
    EXPECT_EQ(C.popis, plochy_pravidla_U("kreslená dĺžka 950.0 sa rovná L=950 z popisu"));
    // The drawn length is rounded to one decimal, 1234.56 to 1234.6, while the stated length is
    // written without a padded decimal: 950 above, 1234.5 here.
    EXPECT_EQ(popis_dlzky(1234.56, 1234.5), plochy_pravidla_U("kreslená dĺžka 1234.6 sa rovná L=1234.5 z popisu"));
    EXPECT_EQ(_popisy_merani({A}), A.popis);
    // Descriptions are joined in the order of the measurements. A single one, as in the case
    // before, gets no separator.
    EXPECT_EQ(_popisy_merani({A, B, C}), A.popis + plochy_pravidla_U("; ") + B.popis + plochy_pravidla_U("; ") + C.popis);
    // A and B compare cross-section sizes and say nothing about length. The answer turns true once
    // the length measurement C is in the list.
    EXPECT_FALSE(_ma_c({A, B}));
    EXPECT_TRUE(_ma_c({A, C}));
}

// ---------------------------------------------------------------------------
// The QUENSAR assembly test.

TEST(PravidlaQuensar, MarkAndCountBesideTheStamp) {
    // The stamp as four texts on one line.
    const TextovyZaznam peciatka = plochy_pravidla_T("MATERIAL LIST FOR", 100, 200);
    // The neighbours lie 0, 0.5 and 1 off the stamp's y, so all three belong to its line although
    // their heights on the sheet differ slightly.
    const Texty styri{peciatka, plochy_pravidla_T("2", 140, 200), plochy_pravidla_T("ASSEMBLY:", 150, 200.5), plochy_pravidla_T("K14", 180, 199)};
    // The stamp's own text holds no mark here, so the next two results can come only from the
    // neighbouring texts.
    EXPECT_FALSE(_znacka_v_peciatke(peciatka.text).has_value());
    // Neighbours are told apart by their form: neither 2 nor ASSEMBLY: passes for a mark, so the
    // search goes on to K14.
    EXPECT_EQ(_znacka_pri_peciatke(styri, peciatka), plochy_pravidla_U("K14"));
    EXPECT_EQ(_pocet_pri_peciatke(styri, peciatka), 2);

    // The stamp as one text: the mark from its own text, the count too.
    const TextovyZaznam jedna = plochy_pravidla_T("MATERIAL LIST FOR 1 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_znacka_v_peciatke(jedna.text), plochy_pravidla_U("K14"));
    // A stamp that ends after the colon gives no value at all, which is how a caller can tell that
    // the neighbours have to be searched.
    EXPECT_EQ(_znacka_v_peciatke(plochy_pravidla_U("material list for 2 assembly:")), std::nullopt);
    EXPECT_EQ(_pocet_pri_peciatke({jedna}, jedna), 1);
    EXPECT_EQ(_pocet_pri_peciatke({jedna, plochy_pravidla_T("4", 300, 200)}, jedna), 1);  // the stamp's own count first
    // A count of 1 is also the answer when nothing is found, so the case with 3 is the one that
    // shows the number is read from the stamp's text.
    const TextovyZaznam tri = plochy_pravidla_T("MATERIAL LIST FOR 3 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({tri}, tri), 3);
    // Without a number between FOR and ASSEMBLY the count falls back to a neighbour on the line,
    // here the 4 at x = 300.
    const TextovyZaznam bez = plochy_pravidla_T("MATERIAL LIST FOR ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({bez, plochy_pravidla_T("4", 300, 200)}, bez), 4);

    // The line: |dy| < 3.0 and x right of the stamp's point.
    const struct {
        // Both limits are strict: 203.0 and 197.0 lie exactly 3.0 away and are refused, 202.9 is
        // taken. A text at the stamp's own x = 100 is refused, one at 100.01 is taken.
        double x, y;
        bool najdeny;
    } polohy[] = {{150, 203.0, false}, {150, 197.0, false}, {150, 202.9, true}, {100, 200, false}, {100.01, 200, true}};
    for (const auto& p : polohy) {
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T("B5", p.x, p.y)}, peciatka), p.najdeny ? plochy_pravidla_U("B5") : QString());
        // A missing count becomes 1, whereas a missing mark stays empty. The same positions are
        // used for both searches, so their notion of the line cannot drift apart unnoticed.
        EXPECT_EQ(_pocet_pri_peciatke({peciatka, plochy_pravidla_T("6", p.x, p.y)}, peciatka), p.najdeny ? 6 : 1);
    }
    // The first in text order, not the nearer one.
    EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T("B5", 400, 200), plochy_pravidla_T("K14", 120, 200)}, peciatka), plochy_pravidla_U("B5"));
    // Accepted marks are letters followed by digits, in either case, here up to two letters and
    // four digits.
    for (const char* m : {"m3", "AB1234"}) EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T(m, 150, 200)}, peciatka), plochy_pravidla_U(m));
    // Refused for four letters, for five digits and for a letter after the digits. The whole text
    // has to fit the form, not just its beginning.
    for (const char* m : {"ABCD1", "A12345", "K14a"})
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T(m, 150, 200)}, peciatka), QString()) << m;
    // Five digits are too long for a piece count, so the text is passed over and the default 1
    // remains.
    EXPECT_EQ(_pocet_pri_peciatke({peciatka, plochy_pravidla_T("12345", 150, 200)}, peciatka), 1);

    // Leading spaces and lower case do not hide the stamp. The PART heading is equally tolerant,
    // but must be the whole word, so PARTS fails.
    EXPECT_TRUE(je_peciatka_quensar(plochy_pravidla_U("  material list for 1 assembly: k1")));
    EXPECT_TRUE(je_hlavicka_part(plochy_pravidla_U(" part ")));
    EXPECT_FALSE(je_hlavicka_part(plochy_pravidla_U("PARTS")));
}

TEST(PravidlaQuensar, TableBandRowsAndPartMarks) {
    // The heading's height of 5 sets the scale of the band. Measured from its point, 97.5 is half
    // a height down, 55 is nine heights down and 35 is three heights to the left.
    const TextovyZaznam part = plochy_pravidla_T("PART", 50, 100, 5);
    // 55 < y < 97.5 and x >= 35.
    const Texty tx{part,           plochy_pravidla_T("a", 50, 97.5), plochy_pravidla_T("b", 50, 97.4), plochy_pravidla_T("c", 50, 55), plochy_pravidla_T("d", 50, 55.1),
                   plochy_pravidla_T("e", 35, 80), plochy_pravidla_T("f", 34.9, 80)};
    Texty pas = _pas_tabulky(tx, part);
    QStringList v;
    for (const TextovyZaznam& t : pas) v << t.text;
    // Texts a and c sit exactly on the upper and lower limits and drop out, e sits on the left
    // limit and stays, f misses it by 0.1. The heading itself is not part of the band.
    EXPECT_EQ(v, (QStringList{plochy_pravidla_U("b"), plochy_pravidla_U("d"), plochy_pravidla_U("e")}));

    // A row keeps the y of its first record: 90 and 88 join, 86 opens a row.
    EXPECT_EQ(_riadky_tabulky({plochy_pravidla_T("x", 0, 90), plochy_pravidla_T("y", 0, 88)}, 5).size(), 1u);
    // The records come unsorted and give the rows 90, 88 and 86, 84. Each is compared with the
    // first y of its row: 90 - 88 = 2 joins, 90 - 86 = 4 does not. Comparing with the previous
    // record would chain all four, 2 apart, into one row.
    const auto styri = _riadky_tabulky({plochy_pravidla_T("x", 0, 84), plochy_pravidla_T("y", 0, 90), plochy_pravidla_T("z", 0, 86), plochy_pravidla_T("w", 0, 88)}, 5);
    // An assertion that stops the test, because the next lines index the first row.
    ASSERT_EQ(styri.size(), 2u);
    EXPECT_EQ(styri[0].size(), 2u);
    EXPECT_EQ(styri[0][0].y, 90);

    // Cells are read left to right after the mark; the mark is never looked up.
    const std::vector<Texty> riadky{
        {plochy_pravidla_T("a21", 0, 90), plochy_pravidla_T("12", 20, 90), plochy_pravidla_T("SHS70*4", 40, 90)},   // the third cell names a section
        {plochy_pravidla_T("IPE200", 0, 80), plochy_pravidla_T("12", 20, 80)},                        // only the mark names one
        {plochy_pravidla_T("b7", 0, 70), plochy_pravidla_T("RO 48,3x2,6", 20, 70)},                  // decimal commas read as points
        {plochy_pravidla_T("c1", 0, 65), plochy_pravidla_T("1", 20, 65), plochy_pravidla_T("2", 40, 65)},            // plain numbers
        {plochy_pravidla_T("Total weight", 0, 60), plochy_pravidla_T("IPE200", 20, 60)},             // ends the table
        {plochy_pravidla_T("d1", 0, 50), plochy_pravidla_T("IPE200", 20, 50)},
    };
    // The row d1 names a valid section and is missing only because the total row before it ends
    // the reading. The row c1 is merely skipped.
    EXPECT_EQ(_znacky_dielov(riadky), (QStringList{plochy_pravidla_U("a21"), plochy_pravidla_U("b7")}));
    // A row with one cell has nothing after its mark, so the section name in the mark itself does
    // not count.
    EXPECT_FALSE(_ma_bunku_profilu({plochy_pravidla_T("IPE200", 0, 0)}));
}

TEST(PravidlaQuensar, TheAssemblyMessage) {
    // With no items the message gives the count 0 and leaves out the colon and the list.
    EXPECT_EQ(text_zostava_quensar(plochy_pravidla_U("K14"), {}),
              plochy_pravidla_U("výkres zostavy QUENSAR „K14“ s kusovníkom (0 položiek) — zostava nie je diel, NC1 sa robí z výkresov "
                "dielov (3. DWG) a z výpalkov jednotlivých položiek"));
    QStringList desat;
    for (int i = 1; i <= 10; ++i) desat << plochy_pravidla_U("a") + QString::number(i);
    // The count is the full 10, but the names stop after the eighth and an ellipsis stands for the
    // rest. With two items, as below, there is no ellipsis.
    EXPECT_EQ(text_zostava_quensar(plochy_pravidla_U("A20"), desat),
              plochy_pravidla_U("výkres zostavy QUENSAR „A20“ s kusovníkom (10 položiek: a1, a2, a3, a4, a5, a6, a7, a8 …) — zostava "
                "nie je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"));
    EXPECT_EQ(text_zostava_quensar(plochy_pravidla_U("A20"), {plochy_pravidla_U("a21"), plochy_pravidla_U("b7")}),
              plochy_pravidla_U("výkres zostavy QUENSAR „A20“ s kusovníkom (2 položiek: a21, b7) — zostava nie je diel, NC1 sa robí "
                "z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"));
}

// ---------------------------------------------------------------------------
// The single-part reader.

TEST(PravidlaDiel, OwnViewDimensions) {
    // Two views of 100 × 50 with a gap of 90 between them, wide enough that the margin of 2 around
    // one never reaches the other.
    const std::vector<Rozsah> rz{{10, 10, 110, 60}, {200, 10, 300, 60}};
    EXPECT_TRUE(_vlastna_kota(K(8, 20, 50, 20), rz));        // exactly 2 left of the extent
    EXPECT_FALSE(_vlastna_kota(K(7.5, 20, 50, 20), rz));     // 2.5 outside
    // Each point lies inside some view, yet the dimension is refused: both points must fall within
    // the same extent.
    EXPECT_FALSE(_vlastna_kota(K(50, 20, 250, 20), rz));     // one point in each of two views
    EXPECT_TRUE(_vlastna_kota(K(250, 62, 299, 62), rz));     // the second view, top margin
    EXPECT_FALSE(_vlastna_kota(K(50, 20, 60, 20), {}));      // no view of the part: dropped
}

TEST(PravidlaDiel, CountWarningsDesignationAndLetteringHeight) {
    EXPECT_EQ(_texty_poctov({2, 4}), plochy_pravidla_U("2, 4"));
    Hlavicka hl;
    // Both kinds of doubt are set at once. The expected list has a single entry, so unclear counts
    // take precedence and the other count, 7, is not reported.
    hl.pocet_nejasny = std::vector<int>{2, 4};
    hl.pocet_ine = std::vector<int>{7};
    QStringList var;
    _varovania_poctov(hl, 1, var);
    EXPECT_EQ(var, QStringList{plochy_pravidla_U("výkres uvádza viac počtov kusov (2, 4) a nevedno, ktorý patrí dielu — zapísaný 1 ks, over")});

    Hlavicka ine;
    ine.pocet_z = true;
    ine.pocet_text = plochy_pravidla_U("2x");
    ine.pocet_ine = std::vector<int>{3, 5};
    // Warnings are appended to the caller's list, so it has to be emptied between cases.
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_EQ(var, QStringList{plochy_pravidla_U("na výkrese sú aj iné počty (3, 5) — použitý 2 pri popise dielu, over")});
    ine.pocet_text.reset();  // not read from a loose text: no warning
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_TRUE(var.isEmpty());

    // The first text is no section and is skipped, the second wins over the third, and its length
    // L=3450 is cut off.
    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("POS 12"), plochy_pravidla_T("IPE 240 L=3450"), plochy_pravidla_T("HEA200 - 1520")}), plochy_pravidla_U("IPE 240"));
    // The spelling of the drawing is kept, lower case included. The result is text for a message,
    // not a normalised table key.
    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("hea 200")}), plochy_pravidla_U("hea 200"));
    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("Anz. 2x"), plochy_pravidla_T("1:5")}), QString());
    EXPECT_EQ(text_profil_mimo_tabulky(plochy_pravidla_U("HEA 999")),
              plochy_pravidla_U("profil „HEA 999“ z popisu dielu nie je v tabuľke profilov (chýba rozmer?) — ručne"));

    // The height 0 is dropped before sorting, otherwise it would shift the middle value.
    EXPECT_EQ(_vysky_pisma({plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 0), plochy_pravidla_T("c", 0, 0, 3.5), plochy_pravidla_T("d", 0, 0, 2.5)}),
              (std::vector<double>{2.5, 2.5, 3.5}));
    // The middle height 2.5 (index 1): q = 1 gives no reach at scale 0.5 (2 > 1.5 does).
    const Texty vysky{plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 0), plochy_pravidla_T("c", 0, 0, 3.5), plochy_pravidla_T("d", 0, 0, 2.5)};
    EXPECT_EQ(_dosah_podla_pisma(vysky, 1.0), std::nullopt);
    // The middle height 2.5 at scale 0.5 gives q = 2.5 / (2.5 × 0.5) = 2, and the reach is 160.
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma(vysky, 0.5), 160.0);
    // Of an even count the upper middle one: 2.5 and 5.0 give 5.0 (q = 2).
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma({plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 5.0)}, 1.0), 160.0);
    EXPECT_EQ(_dosah_podla_pisma({}, 1.0), std::nullopt);
}

TEST(PravidlaDiel, ProjectionSignsAndUnseenFaces) {
    // The letter E is worded as European. The third entry carries an unknown letter to show that
    // whatever is not E, such as X, is worded as American.
    const std::vector<std::pair<QString, QString>> znaky{{plochy_pravidla_U("pohľad zhora pod čelným"), plochy_pravidla_U("E")},
                                                         {plochy_pravidla_U("pohľad zľava vľavo"), plochy_pravidla_U("A")},
                                                         {plochy_pravidla_U("iný znak"), plochy_pravidla_U("X")}};
    EXPECT_EQ(text_premietanie(znaky),
              plochy_pravidla_U("premietanie (európske / americké) sa nedá určiť — znaky si odporujú: pohľad zhora pod čelným → "
                "európske; pohľad zľava vľavo → americké; iný znak → americké"));
    EXPECT_EQ(text_neurcene_plochy({plochy_pravidla_U("o"), plochy_pravidla_U("u")}, plochy_pravidla_U("M")),
              plochy_pravidla_U("výkres nekreslí skryté hrany a žiadny pohľad neukazuje hornú stenu o ani dolnú stenu u — jej diery "
                "a výrezy výkres neurčuje, ručne"));
    EXPECT_EQ(_nazvy_plocha({plochy_pravidla_U("u")}, plochy_pravidla_U("I")), plochy_pravidla_U("spodnú pásnicu u"));
    EXPECT_EQ(_nazvy_plocha({plochy_pravidla_U("o"), plochy_pravidla_U("h")}, plochy_pravidla_U("U")), plochy_pravidla_U("hornú pásnicu o ani zadnú stenu h"));
    EXPECT_EQ(_nazvy_plocha({plochy_pravidla_U("h")}, plochy_pravidla_U("M")), plochy_pravidla_U("zadnú stenu h"));
}

TEST(PravidlaDiel, ArcsCirclesHorizontalDimensionsAndLengthTolerance) {
    const Prvky pohlad{Prvok::L(0, 0, 1, 0), Prvok::A(0, 0, 1, 0, 90), Prvok::L(0, 0, 0, 1), Prvok::A(0, 0, 1, 0, 90),
                       Prvok::A(0, 0, 1, 0, 90), Prvok::A(0, 0, 1, 0, 90), Prvok::C(0, 0, 1)};
    // The list holds four arcs, two lines and one circle. The circle is not counted as an arc and
    // is asked for separately.
    EXPECT_EQ(_pocet_oblukov(pohlad), 4);
    EXPECT_TRUE(_ma_kruh(pohlad));
    EXPECT_FALSE(_ma_kruh({Prvok::O(0, 0, 5, 0, 1), Prvok::L(0, 0, 1, 1)}));

    const std::vector<Kota> koty{K(0, 0, 1, 0), K(0, 0, 1, 0), K(0, 0, 0, 1, false), K(0, 0, 1, 0),
                                 K(0, 0, 0, 1, false)};
    EXPECT_EQ(_pocet_vodorovnych(koty), 3);
    EXPECT_EQ(_pocet_vodorovnych({}), 0);
    // Three horizontal dimensions give 0.25 and one gives 0.15, which fits 0.10 plus 0.05 for each
    // dimension in the chain.
    EXPECT_DOUBLE_EQ(_tol_dlzky(false, koty), 0.25);
    // An empty list is treated as one dimension. Counting it as zero would tighten the tolerance
    // to 0.10 by the same reckoning.
    EXPECT_DOUBLE_EQ(_tol_dlzky(false, {}), 0.15);   // n_k = 1
    EXPECT_DOUBLE_EQ(_tol_dlzky(true, koty), 0.15);  // an overall dimension: n_k = 1
}

TEST(PravidlaDiel, EndViewsAndViewOrder) {
    // I section b = 100, h = 200 at scale 1; the main view is 0.
    auto obluky = [](int n, bool kruh) {
        Prvky p;
        for (int i = 0; i < n; ++i) p.push_back(Prvok::A(0, 0, 5, 0, 90));
        if (kruh) p.push_back(Prvok::C(0, 0, 5));
        return p;
    };
    const std::vector<Prvky> sk{obluky(0, false), obluky(4, false), obluky(4, false), obluky(3, false),
                                obluky(4, true), obluky(4, false)};
    const std::vector<Rozsah> rz{{0, 0, 2000, 200}, {0, 0, 200.8, 100.5}, {0, 0, 201.5, 100}, {0, 0, 200, 100},
                                 {0, 0, 200, 100},  {0, 0, 100, 200}};
    // View 1 is the section lying on its side, 200.8 × 100.5 against 200 × 100, and view 5 is
    // upright. View 2 is 1.5 too wide. View 0 is the main view.
    EXPECT_EQ(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, plochy_pravidla_U("I")), (std::vector<int>{1, 5}));
    EXPECT_TRUE(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, plochy_pravidla_U("L")).empty());
    // The one-orientation test of a main view: w against b, v against h.
    EXPECT_TRUE(_prierez_pohlad(sk, rz, 5, 1.0, 100, 200, plochy_pravidla_U("I")));
    // The same view 1 that was accepted above as an end view fails here, because this test does
    // not try the turned orientation.
    EXPECT_FALSE(_prierez_pohlad(sk, rz, 1, 1.0, 100, 200, plochy_pravidla_U("I")));
    EXPECT_TRUE(_prierez_pohlad({obluky(2, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, plochy_pravidla_U("U")));
    EXPECT_FALSE(_prierez_pohlad({obluky(3, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, plochy_pravidla_U("I")));
    EXPECT_EQ(INFO_KONCOVY_POHLAD, plochy_pravidla_U("koncový pohľad (prierez profilu) — dĺžku ani diery neurčuje, vynechaný"));

    // Five views, main 2, end view 4, widths 100, 300, -, 100.
    EXPECT_EQ(_poradie(5, 2, {4}, {{0, 0, 100, 1}, {0, 0, 300, 1}, {0, 0, 50, 1}, {0, 0, 100, 1}, {0, 0, 10, 1}}),
              (std::vector<int>{2, 1, 0, 3}));
}

}  // namespace
