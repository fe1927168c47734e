// The local rules of the flat-drawing reader's driver, its dimension-object
// check, its QUENSAR assembly test and its single-part reader, with the
// messages they write.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_pravidla_test {

using namespace flat;
using namespace flat::plochy;

namespace {

using namespace Qt::StringLiterals;

TextovyZaznam plochy_pravidla_T(const char* t, double x = 0, double y = 0, double h = 2.5, int rot = 0) {
    return TextovyZaznam{base::to_q(t), x, y, rot, h};
}

Kota K(double ax, double ay, double bx, double by, bool vod = true) { return Kota{10.0, {ax, ay}, {bx, by}, vod, 0.0, {}}; }

// ---------------------------------------------------------------------------
// The driver.

TEST(PravidlaSpracuj, DesignationHeadingDistinctPositionsAndPartsWithoutProfile) {
    const struct {
        const char* text;
        bool nadpis;
    } nadpisy[] = {{"DESIGNATION", true}, {"Designation", true}, {"designation", true},
                   {"DESIGNATION:", false}, {"DESIGNATIONS", false}, {"DESIGNATION No.", false}};
    for (const auto& n : nadpisy) EXPECT_EQ(_nadpis_designation({plochy_pravidla_T("x"), plochy_pravidla_T(n.text)}), n.nadpis) << n.text;
    EXPECT_FALSE(_nadpis_designation({}));
    // Another designation caption of the one list heads a title block beside
    // a count column's head over a row of cells, in German, Slovak, English
    // and French; alone, in a head row with a mark's column (a parts table)
    // or with no cell under it (but for the word DESIGNATION), it heads none.
    const struct {
        std::vector<const char*> hlavy;
        bool nadpis;
    } hlavy[] = {{{"Benennung", "Menge", "Werkstoff"}, true}, {{"Popis", "Počet", "Materiál"}, true},
                 {{"Description", "Qty", "Material"}, true},  {{"Désignation", "Quantité", "Matière"}, true},
                 {{"BEZEICHNUNG", "STÜCKZAHL"}, true},        {{"Benennung", "Werkstoff"}, false},
                 {{"Pos.", "Benennung", "Menge"}, false},     {{"Poz.", "Popis", "Počet"}, false}};
    for (const auto& h : hlavy) {
        Texty t;
        double x = 0;
        for (const char* s : h.hlavy) t.push_back(plochy_pravidla_T(s, x += 40, -90));
        // No row under the heads: only the word DESIGNATION heads one alone.
        const bool samo = std::any_of(h.hlavy.begin(), h.hlavy.end(),
                                      [](const char* s) { return nadpis_designation(base::to_q(s)); });
        EXPECT_EQ(_nadpis_designation(t), samo) << h.hlavy.front();
        t.push_back(plochy_pravidla_T("Blech 10", 40, -96));
        EXPECT_EQ(_nadpis_designation(t), h.nadpis) << h.hlavy.front();
    }

    EXPECT_EQ(_rozne_pozicie({{u"3"_s, 0, 0}, {u"1"_s, 5, 5}, {u"3"_s, 9, 9}}), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(_rozne_pozicie({{u"7"_s, 0, 0}, {u"7"_s, 5, 5}}).size(), 1);

    const std::vector<CastListu> casti{{u"1"_s}, {u"2"_s}, {u"3"_s}};
    // The order is that of the parts, not of the profile list.
    EXPECT_EQ(_dovod_bez_profilu(casti, {u"1"_s}), u"diely 2, 3 bez popisu profilu"_s);
    EXPECT_EQ(_dovod_bez_profilu({{u"3"_s}, {u"2"_s}, {u"1"_s}}, {u"1"_s}), u"diely 3, 2 bez popisu profilu"_s);

    // The refusal names the first six positions and the reason.
    EXPECT_EQ(text_rozdelenie_nejednoznacne({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s},
                                            u"diely 2, 3 bez popisu profilu"_s),
              u"na liste je 7 dielov (1, 2, 3, 4, 5, 6) — rozdelenie pohľadov nejednoznačné (diely 2, 3 bez " u"popisu profilu), ručne"_s);
}

// ---------------------------------------------------------------------------
// The dimension-object check.

TEST(PravidlaKotProtiKresbe, WidthAgreementDescriptionsAndLengthMeasurement) {
    EXPECT_EQ(_najsirsi({{0, 0, 120, 5}, {10, 0, 490, 5}, {0, 0, 75, 9}}), 480.0);
    EXPECT_EQ(_najsirsi({{0, 0, 75, 9}, {10, 0, 490, 5}, {0, 0, 120, 5}}), 480.0);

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
    for (const auto& z : zhody) EXPECT_EQ(_nesuhlasia(z.ks, _median(z.ks)), z.nesuhlasia) << z.ks.size();
    EXPECT_DOUBLE_EQ(_median({1.0, 1.004}), 1.002);
    EXPECT_DOUBLE_EQ(_median({1.1, 1.0, 1.0}), 1.0);

    const Meranie A{u"A"_s, 10.0, popis_prierezu(u"IPE200"_s)};
    const Meranie B{u"B"_s, 10.0, popis_pohladov(u"IPE200"_s)};
    const Meranie C{u"C"_s, 10.0, popis_dlzky(95.0 * 10.0, 950.0)};
    EXPECT_EQ(A.popis, u"prierez v kresbe sedí s profilom IPE200"_s);
    EXPECT_EQ(B.popis, u"výšky hlavných pohľadov sedia s profilom IPE200"_s);
    EXPECT_EQ(C.popis, u"kreslená dĺžka 950.0 sa rovná L=950 z popisu"_s);
    EXPECT_EQ(popis_dlzky(1234.56, 1234.5), u"kreslená dĺžka 1234.6 sa rovná L=1234.5 z popisu"_s);
    EXPECT_EQ(_popisy_merani({A}), A.popis);
    EXPECT_EQ(_popisy_merani({A, B, C}), A.popis + u"; "_s + B.popis + u"; "_s + C.popis);
    EXPECT_FALSE(_ma_c({A, B}));
    EXPECT_TRUE(_ma_c({A, C}));
}

// ---------------------------------------------------------------------------
// The QUENSAR assembly test.

TEST(PravidlaQuensar, MarkAndCountBesideTheStamp) {
    // The stamp as four texts on one line.
    const TextovyZaznam peciatka = plochy_pravidla_T("MATERIAL LIST FOR", 100, 200);
    const Texty styri{peciatka, plochy_pravidla_T("2", 140, 200), plochy_pravidla_T("ASSEMBLY:", 150, 200.5), plochy_pravidla_T("K14", 180, 199)};
    EXPECT_FALSE(_znacka_v_peciatke(peciatka.text).has_value());
    EXPECT_EQ(_znacka_pri_peciatke(styri, peciatka), u"K14"_s);
    EXPECT_EQ(_pocet_pri_peciatke(styri, peciatka), 2);

    // The stamp as one text: the mark from its own text, the count too.
    const TextovyZaznam jedna = plochy_pravidla_T("MATERIAL LIST FOR 1 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_znacka_v_peciatke(jedna.text), u"K14"_s);
    EXPECT_EQ(_znacka_v_peciatke(u"material list for 2 assembly:"_s), std::nullopt);
    EXPECT_EQ(_pocet_pri_peciatke({jedna}, jedna), 1);
    EXPECT_EQ(_pocet_pri_peciatke({jedna, plochy_pravidla_T("4", 300, 200)}, jedna), 1);  // the stamp's own count first
    const TextovyZaznam tri = plochy_pravidla_T("MATERIAL LIST FOR 3 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({tri}, tri), 3);
    const TextovyZaznam bez = plochy_pravidla_T("MATERIAL LIST FOR ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({bez, plochy_pravidla_T("4", 300, 200)}, bez), 4);
    // The stamp's own count read whole: one that is no count is 0, never its
    // first digits.
    for (const char* zly : {"MATERIAL LIST FOR 12345 ASSEMBLY: K14", "MATERIAL LIST FOR 3A ASSEMBLY: K14",
                            "MATERIAL LIST FOR 1O ASSEMBLY: K14", "MATERIAL LIST FOR 0 ASSEMBLY: K14"}) {
        const TextovyZaznam z = plochy_pravidla_T(zly, 100, 200);
        EXPECT_EQ(_pocet_pri_peciatke({z, plochy_pravidla_T("4", 300, 200)}, z), 0) << zly;
    }

    // The line: |dy| < 3.0 and x right of the stamp's point.
    const struct {
        double x, y;
        bool najdeny;
    } polohy[] = {{150, 203.0, false}, {150, 197.0, false}, {150, 202.9, true}, {100, 200, false}, {100.01, 200, true}};
    for (const auto& p : polohy) {
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T("B5", p.x, p.y)}, peciatka), p.najdeny ? u"B5"_s : QString());
        EXPECT_EQ(_pocet_pri_peciatke({peciatka, plochy_pravidla_T("6", p.x, p.y)}, peciatka), p.najdeny ? 6 : 1);
    }
    // The first in text order, not the nearer one.
    EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T("B5", 400, 200), plochy_pravidla_T("K14", 120, 200)}, peciatka), u"B5"_s);
    for (const char* m : {"m3", "AB1234"}) EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T(m, 150, 200)}, peciatka), base::to_q(m));
    for (const char* m : {"ABCD1", "A12345", "K14a"})
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, plochy_pravidla_T(m, 150, 200)}, peciatka), QString()) << m;
    EXPECT_EQ(_pocet_pri_peciatke({peciatka, plochy_pravidla_T("12345", 150, 200)}, peciatka), 1);

    EXPECT_TRUE(je_peciatka_quensar(u"  material list for 1 assembly: k1"_s));
    EXPECT_TRUE(je_hlavicka_part(u" part "_s));
    EXPECT_FALSE(je_hlavicka_part(u"PARTS"_s));
}

TEST(PravidlaQuensar, TableBandRowsAndPartMarks) {
    const TextovyZaznam part = plochy_pravidla_T("PART", 50, 100, 5);
    // 55 < y < 97.5 and x >= 35.
    const Texty tx{part,           plochy_pravidla_T("a", 50, 97.5), plochy_pravidla_T("b", 50, 97.4), plochy_pravidla_T("c", 50, 55), plochy_pravidla_T("d", 50, 55.1),
                   plochy_pravidla_T("e", 35, 80), plochy_pravidla_T("f", 34.9, 80)};
    Texty pas = _pas_tabulky(tx, part);
    QStringList v;
    for (const TextovyZaznam& t : pas) v << t.text;
    EXPECT_EQ(v, (QStringList{u"b"_s, u"d"_s, u"e"_s}));

    // A row keeps the y of its first record: 90 and 88 join, 86 opens a row.
    EXPECT_EQ(_riadky_tabulky({plochy_pravidla_T("x", 0, 90), plochy_pravidla_T("y", 0, 88)}, 5).size(), 1u);
    const auto styri = _riadky_tabulky({plochy_pravidla_T("x", 0, 84), plochy_pravidla_T("y", 0, 90), plochy_pravidla_T("z", 0, 86), plochy_pravidla_T("w", 0, 88)}, 5);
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
    EXPECT_EQ(_znacky_dielov(riadky), (QStringList{u"a21"_s, u"b7"_s}));
    EXPECT_FALSE(_ma_bunku_profilu({plochy_pravidla_T("IPE200", 0, 0)}));
}

TEST(PravidlaQuensar, TheAssemblyMessage) {
    EXPECT_EQ(text_zostava_quensar(u"K14"_s, {}),
              u"výkres zostavy QUENSAR „K14“ s kusovníkom (0 položiek) — zostava nie je diel, NC1 sa robí z výkresov " u"dielov (3. DWG) a z výpalkov jednotlivých položiek"_s);
    QStringList desat;
    for (int i = 1; i <= 10; ++i) desat << u"a"_s + QString::number(i);
    EXPECT_EQ(text_zostava_quensar(u"A20"_s, desat),
              u"výkres zostavy QUENSAR „A20“ s kusovníkom (10 položiek: a1, a2, a3, a4, a5, a6, a7, a8 …) — zostava " u"nie je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"_s);
    EXPECT_EQ(text_zostava_quensar(u"A20"_s, {u"a21"_s, u"b7"_s}),
              u"výkres zostavy QUENSAR „A20“ s kusovníkom (2 položiek: a21, b7) — zostava nie je diel, NC1 sa robí " u"z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"_s);
}

// ---------------------------------------------------------------------------
// The single-part reader.

TEST(PravidlaDiel, OwnViewDimensions) {
    const std::vector<Rozsah> rz{{10, 10, 110, 60}, {200, 10, 300, 60}};
    EXPECT_TRUE(_vlastna_kota(K(8, 20, 50, 20), rz));        // exactly 2 left of the extent
    EXPECT_FALSE(_vlastna_kota(K(7.5, 20, 50, 20), rz));     // 2.5 outside
    EXPECT_FALSE(_vlastna_kota(K(50, 20, 250, 20), rz));     // one point in each of two views
    EXPECT_TRUE(_vlastna_kota(K(250, 62, 299, 62), rz));     // the second view, top margin
    EXPECT_FALSE(_vlastna_kota(K(50, 20, 60, 20), {}));      // no view of the part: dropped
}

TEST(PravidlaDiel, CountWarningsDesignationAndLetteringHeight) {
    EXPECT_EQ(_texty_poctov({2, 4}), u"2, 4"_s);
    Hlavicka hl;
    hl.pocet_nejasny = std::vector<int>{2, 4};
    hl.pocet_ine = std::vector<int>{7};
    QStringList var;
    _varovania_poctov(hl, 1, var);
    EXPECT_EQ(var, QStringList{u"výkres uvádza viac počtov kusov (2, 4) a nevedno, ktorý patrí dielu — zapísaný 1 ks, over"_s});

    Hlavicka ine;
    ine.pocet_z = true;
    ine.pocet_text = u"2x"_s;
    ine.pocet_ine = std::vector<int>{3, 5};
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_EQ(var, QStringList{u"na výkrese sú aj iné počty (3, 5) — použitý 2 pri popise dielu, over"_s});
    ine.pocet_text.reset();  // not read from a loose text: no warning
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_TRUE(var.isEmpty());

    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("POS 12"), plochy_pravidla_T("IPE 240 L=3450"), plochy_pravidla_T("HEA200 - 1520")}), u"IPE 240"_s);
    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("hea 200")}), u"hea 200"_s);
    EXPECT_EQ(_prve_oznacenie({plochy_pravidla_T("Anz. 2x"), plochy_pravidla_T("1:5")}), QString());
    EXPECT_EQ(text_profil_mimo_tabulky(u"HEA 999"_s),
              u"profil „HEA 999“ z popisu dielu nie je v tabuľke profilov (chýba rozmer?) — ručne"_s);

    EXPECT_EQ(_vysky_pisma({plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 0), plochy_pravidla_T("c", 0, 0, 3.5), plochy_pravidla_T("d", 0, 0, 2.5)}),
              (std::vector<double>{2.5, 2.5, 3.5}));
    // The middle height 2.5 (index 1): q = 1 gives no reach at scale 0.5 (2 > 1.5 does).
    const Texty vysky{plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 0), plochy_pravidla_T("c", 0, 0, 3.5), plochy_pravidla_T("d", 0, 0, 2.5)};
    EXPECT_EQ(_dosah_podla_pisma(vysky, 1.0), std::nullopt);
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma(vysky, 0.5), 160.0);
    // Of an even count the upper middle one: 2.5 and 5.0 give 5.0 (q = 2).
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma({plochy_pravidla_T("a", 0, 0, 2.5), plochy_pravidla_T("b", 0, 0, 5.0)}, 1.0), 160.0);
    EXPECT_EQ(_dosah_podla_pisma({}, 1.0), std::nullopt);
}

TEST(PravidlaDiel, ProjectionSignsAndUnseenFaces) {
    const std::vector<std::pair<QString, QString>> znaky{{u"pohľad zhora pod čelným"_s, u"E"_s},
                                                         {u"pohľad zľava vľavo"_s, u"A"_s},
                                                         {u"iný znak"_s, u"X"_s}};
    EXPECT_EQ(text_premietanie(znaky),
              u"premietanie (európske / americké) sa nedá určiť — znaky si odporujú: pohľad zhora pod čelným → " u"európske; pohľad zľava vľavo → americké; iný znak → americké"_s);
    EXPECT_EQ(text_neurcene_plochy({u"o"_s, u"u"_s}, u"M"_s),
              u"výkres nekreslí skryté hrany a žiadny pohľad neukazuje hornú stenu o ani dolnú stenu u — jej diery " u"a výrezy výkres neurčuje, ručne"_s);
    EXPECT_EQ(_nazvy_plocha({u"u"_s}, u"I"_s), u"spodnú pásnicu u"_s);
    EXPECT_EQ(_nazvy_plocha({u"o"_s, u"h"_s}, u"U"_s), u"hornú pásnicu o ani zadnú stenu h"_s);
    EXPECT_EQ(_nazvy_plocha({u"h"_s}, u"M"_s), u"zadnú stenu h"_s);
}

TEST(PravidlaDiel, ArcsCirclesHorizontalDimensionsAndLengthTolerance) {
    const Prvky pohlad{Prvok::L{0, 0, 1, 0},     Prvok::A{0, 0, 1, 0, 90}, Prvok::L{0, 0, 0, 1},
                       Prvok::A{0, 0, 1, 0, 90}, Prvok::A{0, 0, 1, 0, 90}, Prvok::A{0, 0, 1, 0, 90},
                       Prvok::C{0, 0, 1}};
    EXPECT_EQ(_pocet_oblukov(pohlad), 4);
    EXPECT_TRUE(_ma_kruh(pohlad));
    EXPECT_FALSE(_ma_kruh({Prvok::O{0, 0, 5, 0, 1}, Prvok::L{0, 0, 1, 1}}));

    const std::vector<Kota> koty{K(0, 0, 1, 0), K(0, 0, 1, 0), K(0, 0, 0, 1, false), K(0, 0, 1, 0),
                                 K(0, 0, 0, 1, false)};
    EXPECT_EQ(_pocet_vodorovnych(koty), 3);
    EXPECT_EQ(_pocet_vodorovnych({}), 0);
    EXPECT_DOUBLE_EQ(_tol_dlzky(false, koty), 0.25);
    EXPECT_DOUBLE_EQ(_tol_dlzky(false, {}), 0.15);   // n_k = 1
    EXPECT_DOUBLE_EQ(_tol_dlzky(true, koty), 0.15);  // an overall dimension: n_k = 1
}

TEST(PravidlaDiel, EndViewsAndViewOrder) {
    // I section b = 100, h = 200 at scale 1; the main view is 0.
    auto obluky = [](int n, bool kruh) {
        Prvky p;
        for (int i = 0; i < n; ++i) p.push_back(Prvok::A{0, 0, 5, 0, 90});
        if (kruh) p.push_back(Prvok::C{0, 0, 5});
        return p;
    };
    const std::vector<Prvky> sk{obluky(0, false), obluky(4, false), obluky(4, false), obluky(3, false),
                                obluky(4, true), obluky(4, false)};
    const std::vector<Rozsah> rz{{0, 0, 2000, 200}, {0, 0, 200.8, 100.5}, {0, 0, 201.5, 100}, {0, 0, 200, 100},
                                 {0, 0, 200, 100},  {0, 0, 100, 200}};
    EXPECT_EQ(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, u"I"_s), (std::vector<int>{1, 5}));
    EXPECT_TRUE(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, u"L"_s).empty());
    // The one-orientation test of a main view: w against b, v against h.
    EXPECT_TRUE(_prierez_pohlad(sk, rz, 5, 1.0, 100, 200, u"I"_s));
    EXPECT_FALSE(_prierez_pohlad(sk, rz, 1, 1.0, 100, 200, u"I"_s));
    EXPECT_TRUE(_prierez_pohlad({obluky(2, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, u"U"_s));
    EXPECT_FALSE(_prierez_pohlad({obluky(3, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, u"I"_s));
    EXPECT_EQ(INFO_KONCOVY_POHLAD, u"koncový pohľad (prierez profilu) — dĺžku ani diery neurčuje, vynechaný"_s);

    // Five views, main 2, end view 4, widths 100, 300, -, 100.
    EXPECT_EQ(_poradie(5, 2, {4}, {{0, 0, 100, 1}, {0, 0, 300, 1}, {0, 0, 50, 1}, {0, 0, 100, 1}, {0, 0, 10, 1}}),
              (std::vector<int>{2, 1, 0, 3}));
}

}  // namespace

}  // namespace plochy_pravidla_test
