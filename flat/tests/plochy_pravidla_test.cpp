// The local rules of the flat-drawing reader's driver, its dimension-object
// check, its QUENSAR assembly test and its single-part reader, with the
// messages they write.

#include <gtest/gtest.h>

#include "flat/plochy_pravidla.hpp"
#include "testsupport/qt_print.hpp"

using namespace plochy_dxf;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TextovyZaznam T(const char* t, double x = 0, double y = 0, double h = 2.5, int rot = 0) {
    return TextovyZaznam{U(t), x, y, rot, h};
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
    for (const auto& n : nadpisy) EXPECT_EQ(_nadpis_designation({T("x"), T(n.text)}), n.nadpis) << n.text;
    EXPECT_FALSE(_nadpis_designation({}));

    EXPECT_EQ(_rozne_pozicie({{U("3"), 0, 0}, {U("1"), 5, 5}, {U("3"), 9, 9}}), (QStringList{U("3"), U("1")}));
    EXPECT_EQ(_rozne_pozicie({{U("7"), 0, 0}, {U("7"), 5, 5}}).size(), 1);

    const std::vector<CastListu> casti{{U("1")}, {U("2")}, {U("3")}};
    // The order is that of the parts, not of the profile list.
    EXPECT_EQ(_dovod_bez_profilu(casti, {U("1")}), U("diely 2, 3 bez popisu profilu"));
    EXPECT_EQ(_dovod_bez_profilu({{U("3")}, {U("2")}, {U("1")}}, {U("1")}), U("diely 3, 2 bez popisu profilu"));

    // The refusal names the first six positions and the reason.
    EXPECT_EQ(text_rozdelenie_nejednoznacne({U("1"), U("2"), U("3"), U("4"), U("5"), U("6"), U("7")},
                                            U("diely 2, 3 bez popisu profilu")),
              U("na liste je 7 dielov (1, 2, 3, 4, 5, 6) — rozdelenie pohľadov nejednoznačné (diely 2, 3 bez "
                "popisu profilu), ručne"));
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

    const Meranie A{U("A"), 10.0, popis_prierezu(U("IPE200"))};
    const Meranie B{U("B"), 10.0, popis_pohladov(U("IPE200"))};
    const Meranie C{U("C"), 10.0, popis_dlzky(95.0 * 10.0, 950.0)};
    EXPECT_EQ(A.popis, U("prierez v kresbe sedí s profilom IPE200"));
    EXPECT_EQ(B.popis, U("výšky hlavných pohľadov sedia s profilom IPE200"));
    EXPECT_EQ(C.popis, U("kreslená dĺžka 950.0 sa rovná L=950 z popisu"));
    EXPECT_EQ(popis_dlzky(1234.56, 1234.5), U("kreslená dĺžka 1234.6 sa rovná L=1234.5 z popisu"));
    EXPECT_EQ(_popisy_merani({A}), A.popis);
    EXPECT_EQ(_popisy_merani({A, B, C}), A.popis + U("; ") + B.popis + U("; ") + C.popis);
    EXPECT_FALSE(_ma_c({A, B}));
    EXPECT_TRUE(_ma_c({A, C}));
}

// ---------------------------------------------------------------------------
// The QUENSAR assembly test.

TEST(PravidlaQuensar, MarkAndCountBesideTheStamp) {
    // The stamp as four texts on one line.
    const TextovyZaznam peciatka = T("MATERIAL LIST FOR", 100, 200);
    const Texty styri{peciatka, T("2", 140, 200), T("ASSEMBLY:", 150, 200.5), T("K14", 180, 199)};
    EXPECT_FALSE(_znacka_v_peciatke(peciatka.text).has_value());
    EXPECT_EQ(_znacka_pri_peciatke(styri, peciatka), U("K14"));
    EXPECT_EQ(_pocet_pri_peciatke(styri, peciatka), 2);

    // The stamp as one text: the mark from its own text, the count too.
    const TextovyZaznam jedna = T("MATERIAL LIST FOR 1 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_znacka_v_peciatke(jedna.text), U("K14"));
    EXPECT_EQ(_znacka_v_peciatke(U("material list for 2 assembly:")), std::nullopt);
    EXPECT_EQ(_pocet_pri_peciatke({jedna}, jedna), 1);
    EXPECT_EQ(_pocet_pri_peciatke({jedna, T("4", 300, 200)}, jedna), 1);  // the stamp's own count first
    const TextovyZaznam tri = T("MATERIAL LIST FOR 3 ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({tri}, tri), 3);
    const TextovyZaznam bez = T("MATERIAL LIST FOR ASSEMBLY: K14", 100, 200);
    EXPECT_EQ(_pocet_pri_peciatke({bez, T("4", 300, 200)}, bez), 4);

    // The line: |dy| < 3.0 and x right of the stamp's point.
    const struct {
        double x, y;
        bool najdeny;
    } polohy[] = {{150, 203.0, false}, {150, 197.0, false}, {150, 202.9, true}, {100, 200, false}, {100.01, 200, true}};
    for (const auto& p : polohy) {
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, T("B5", p.x, p.y)}, peciatka), p.najdeny ? U("B5") : QString());
        EXPECT_EQ(_pocet_pri_peciatke({peciatka, T("6", p.x, p.y)}, peciatka), p.najdeny ? 6 : 1);
    }
    // The first in text order, not the nearer one.
    EXPECT_EQ(_znacka_pri_peciatke({peciatka, T("B5", 400, 200), T("K14", 120, 200)}, peciatka), U("B5"));
    for (const char* m : {"m3", "AB1234"}) EXPECT_EQ(_znacka_pri_peciatke({peciatka, T(m, 150, 200)}, peciatka), U(m));
    for (const char* m : {"ABCD1", "A12345", "K14a"})
        EXPECT_EQ(_znacka_pri_peciatke({peciatka, T(m, 150, 200)}, peciatka), QString()) << m;
    EXPECT_EQ(_pocet_pri_peciatke({peciatka, T("12345", 150, 200)}, peciatka), 1);

    EXPECT_TRUE(je_peciatka_quensar(U("  material list for 1 assembly: k1")));
    EXPECT_TRUE(je_hlavicka_part(U(" part ")));
    EXPECT_FALSE(je_hlavicka_part(U("PARTS")));
}

TEST(PravidlaQuensar, TableBandRowsAndPartMarks) {
    const TextovyZaznam part = T("PART", 50, 100, 5);
    // 55 < y < 97.5 and x >= 35.
    const Texty tx{part,           T("a", 50, 97.5), T("b", 50, 97.4), T("c", 50, 55), T("d", 50, 55.1),
                   T("e", 35, 80), T("f", 34.9, 80)};
    Texty pas = _pas_tabulky(tx, part);
    QStringList v;
    for (const TextovyZaznam& t : pas) v << t.text;
    EXPECT_EQ(v, (QStringList{U("b"), U("d"), U("e")}));

    // A row keeps the y of its first record: 90 and 88 join, 86 opens a row.
    EXPECT_EQ(_riadky_tabulky({T("x", 0, 90), T("y", 0, 88)}, 5).size(), 1u);
    const auto styri = _riadky_tabulky({T("x", 0, 84), T("y", 0, 90), T("z", 0, 86), T("w", 0, 88)}, 5);
    ASSERT_EQ(styri.size(), 2u);
    EXPECT_EQ(styri[0].size(), 2u);
    EXPECT_EQ(styri[0][0].y, 90);

    // Cells are read left to right after the mark; the mark is never looked up.
    const std::vector<Texty> riadky{
        {T("a21", 0, 90), T("12", 20, 90), T("SHS70*4", 40, 90)},   // the third cell names a section
        {T("IPE200", 0, 80), T("12", 20, 80)},                        // only the mark names one
        {T("b7", 0, 70), T("RO 48,3x2,6", 20, 70)},                  // decimal commas read as points
        {T("c1", 0, 65), T("1", 20, 65), T("2", 40, 65)},            // plain numbers
        {T("Total weight", 0, 60), T("IPE200", 20, 60)},             // ends the table
        {T("d1", 0, 50), T("IPE200", 20, 50)},
    };
    EXPECT_EQ(_znacky_dielov(riadky), (QStringList{U("a21"), U("b7")}));
    EXPECT_FALSE(_ma_bunku_profilu({T("IPE200", 0, 0)}));
}

TEST(PravidlaQuensar, TheAssemblyMessage) {
    EXPECT_EQ(text_zostava_quensar(U("K14"), {}),
              U("výkres zostavy QUENSAR „K14“ s kusovníkom (0 položiek) — zostava nie je diel, NC1 sa robí z výkresov "
                "dielov (3. DWG) a z výpalkov jednotlivých položiek"));
    QStringList desat;
    for (int i = 1; i <= 10; ++i) desat << U("a") + QString::number(i);
    EXPECT_EQ(text_zostava_quensar(U("A20"), desat),
              U("výkres zostavy QUENSAR „A20“ s kusovníkom (10 položiek: a1, a2, a3, a4, a5, a6, a7, a8 …) — zostava "
                "nie je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"));
    EXPECT_EQ(text_zostava_quensar(U("A20"), {U("a21"), U("b7")}),
              U("výkres zostavy QUENSAR „A20“ s kusovníkom (2 položiek: a21, b7) — zostava nie je diel, NC1 sa robí "
                "z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"));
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
    EXPECT_EQ(_texty_poctov({2, 4}), U("2, 4"));
    Hlavicka hl;
    hl.pocet_nejasny = std::vector<int>{2, 4};
    hl.pocet_ine = std::vector<int>{7};
    QStringList var;
    _varovania_poctov(hl, 1, var);
    EXPECT_EQ(var, QStringList{U("výkres uvádza viac počtov kusov (2, 4) a nevedno, ktorý patrí dielu — zapísaný 1 ks, over")});

    Hlavicka ine;
    ine.pocet_z = true;
    ine.pocet_text = U("2x");
    ine.pocet_ine = std::vector<int>{3, 5};
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_EQ(var, QStringList{U("na výkrese sú aj iné počty (3, 5) — použitý 2 pri popise dielu, over")});
    ine.pocet_text.reset();  // not read from a loose text: no warning
    var.clear();
    _varovania_poctov(ine, 2, var);
    EXPECT_TRUE(var.isEmpty());

    EXPECT_EQ(_prve_oznacenie({T("POS 12"), T("IPE 240 L=3450"), T("HEA200 - 1520")}), U("IPE 240"));
    EXPECT_EQ(_prve_oznacenie({T("hea 200")}), U("hea 200"));
    EXPECT_EQ(_prve_oznacenie({T("Anz. 2x"), T("1:5")}), QString());
    EXPECT_EQ(text_profil_mimo_tabulky(U("HEA 999")),
              U("profil „HEA 999“ z popisu dielu nie je v tabuľke profilov (chýba rozmer?) — ručne"));

    EXPECT_EQ(_vysky_pisma({T("a", 0, 0, 2.5), T("b", 0, 0, 0), T("c", 0, 0, 3.5), T("d", 0, 0, 2.5)}),
              (std::vector<double>{2.5, 2.5, 3.5}));
    // The middle height 2.5 (index 1): q = 1 gives no reach at scale 0.5 (2 > 1.5 does).
    const Texty vysky{T("a", 0, 0, 2.5), T("b", 0, 0, 0), T("c", 0, 0, 3.5), T("d", 0, 0, 2.5)};
    EXPECT_EQ(_dosah_podla_pisma(vysky, 1.0), std::nullopt);
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma(vysky, 0.5), 160.0);
    // Of an even count the upper middle one: 2.5 and 5.0 give 5.0 (q = 2).
    EXPECT_DOUBLE_EQ(*_dosah_podla_pisma({T("a", 0, 0, 2.5), T("b", 0, 0, 5.0)}, 1.0), 160.0);
    EXPECT_EQ(_dosah_podla_pisma({}, 1.0), std::nullopt);
}

TEST(PravidlaDiel, ProjectionSignsAndUnseenFaces) {
    const std::vector<std::pair<QString, QString>> znaky{{U("pohľad zhora pod čelným"), U("E")},
                                                         {U("pohľad zľava vľavo"), U("A")},
                                                         {U("iný znak"), U("X")}};
    EXPECT_EQ(text_premietanie(znaky),
              U("premietanie (európske / americké) sa nedá určiť — znaky si odporujú: pohľad zhora pod čelným → "
                "európske; pohľad zľava vľavo → americké; iný znak → americké"));
    EXPECT_EQ(text_neurcene_plochy({U("o"), U("u")}, U("M")),
              U("výkres nekreslí skryté hrany a žiadny pohľad neukazuje hornú stenu o ani dolnú stenu u — jej diery "
                "a výrezy výkres neurčuje, ručne"));
    EXPECT_EQ(_nazvy_plocha({U("u")}, U("I")), U("spodnú pásnicu u"));
    EXPECT_EQ(_nazvy_plocha({U("o"), U("h")}, U("U")), U("hornú pásnicu o ani zadnú stenu h"));
    EXPECT_EQ(_nazvy_plocha({U("h")}, U("M")), U("zadnú stenu h"));
}

TEST(PravidlaDiel, ArcsCirclesHorizontalDimensionsAndLengthTolerance) {
    const Prvky pohlad{Prvok::L(0, 0, 1, 0), Prvok::A(0, 0, 1, 0, 90), Prvok::L(0, 0, 0, 1), Prvok::A(0, 0, 1, 0, 90),
                       Prvok::A(0, 0, 1, 0, 90), Prvok::A(0, 0, 1, 0, 90), Prvok::C(0, 0, 1)};
    EXPECT_EQ(_pocet_oblukov(pohlad), 4);
    EXPECT_TRUE(_ma_kruh(pohlad));
    EXPECT_FALSE(_ma_kruh({Prvok::O(0, 0, 5, 0, 1), Prvok::L(0, 0, 1, 1)}));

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
        for (int i = 0; i < n; ++i) p.push_back(Prvok::A(0, 0, 5, 0, 90));
        if (kruh) p.push_back(Prvok::C(0, 0, 5));
        return p;
    };
    const std::vector<Prvky> sk{obluky(0, false), obluky(4, false), obluky(4, false), obluky(3, false),
                                obluky(4, true), obluky(4, false)};
    const std::vector<Rozsah> rz{{0, 0, 2000, 200}, {0, 0, 200.8, 100.5}, {0, 0, 201.5, 100}, {0, 0, 200, 100},
                                 {0, 0, 200, 100},  {0, 0, 100, 200}};
    EXPECT_EQ(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, U("I")), (std::vector<int>{1, 5}));
    EXPECT_TRUE(_koncove_pohlady(sk, rz, 0, 1.0, 100, 200, U("L")).empty());
    // The one-orientation test of a main view: w against b, v against h.
    EXPECT_TRUE(_prierez_pohlad(sk, rz, 5, 1.0, 100, 200, U("I")));
    EXPECT_FALSE(_prierez_pohlad(sk, rz, 1, 1.0, 100, 200, U("I")));
    EXPECT_TRUE(_prierez_pohlad({obluky(2, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, U("U")));
    EXPECT_FALSE(_prierez_pohlad({obluky(3, false)}, {{0, 0, 50, 100}}, 0, 1.0, 50, 100, U("I")));
    EXPECT_EQ(INFO_KONCOVY_POHLAD, U("koncový pohľad (prierez profilu) — dĺžku ani diery neurčuje, vynechaný"));

    // Five views, main 2, end view 4, widths 100, 300, -, 100.
    EXPECT_EQ(_poradie(5, 2, {4}, {{0, 0, 100, 1}, {0, 0, 300, 1}, {0, 0, 50, 1}, {0, 0, 100, 1}, {0, 0, 10, 1}}),
              (std::vector<int>{2, 1, 0, 3}));
}

}  // namespace
