// Profile names, the section lookup, the standard table, the strip
// catalogue, user substitutions, the name list and the angle root radius.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "profiles/core/profile_tables.hpp"

namespace dxf_diery_profily_test {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

// Feeds section texts as a drawing might write them through each stage of the lookup and compares
// the results with fixed figures. A text first becomes a name with a shape code, by the rules
// alone or with substitutions and the world catalogue behind them; the name then leads to sizes,
// faces, catalogue data and a root radius. Substitutions and the swapped catalogue rows are state
// outside the tests, so a test that changes either must put it back before it ends. This guard
// does so for substitutions from its destructor, which also runs when a test returns early.
struct Zameny {
    ~Zameny() { vymaz_zameny(); }
};

// Calls the rules alone, without substitutions or catalogue. That is why IPN 200 and HE 200 A end
// as "?" here, while the next test gets an "I" for both through dstv_name.
TEST(ProfileNames, TheRulesInTheirOrder) {
    const struct {
        const char* in;
        // The normal form, not just the upper-cased input: a plate drops its length (PL 10x200x500
        // gives PL10x200) and a hollow section with equal sides becomes SHS (RHS 100x100x5 gives
        // SHS100x5). A text that fits no rule still comes back upper-cased.
        const char* name;
        // "?" means that the rules found no shape. A prefix alone does not decide it: M100 is a
        // round bar but M120 and M20x100 are not, and R 25 is one but R150 is not.
        const char* code;
    } cases[] = {
        {"HEA 200", "HEA200", "I"},
        {"hea200", "HEA200", "I"},
        {"I-Stahl HEA 200", "HEA200", "I"},
        {"IPB 300", "HEB300", "I"},
        {"IPBl 120", "HEA120", "I"},
        {"IPBv 300", "HEM300", "I"},
        {"U 120", "UPN120", "U"},
        {"UNP120", "UPN120", "U"},
        {"UPE 200", "UPE200", "U"},
        {"U 100x50x3", "U100x50x3", "U"},
        {"U-Profil UPN 120", "UPN120", "U"},
        {"L 100/10", "L100x10", "L"},
        {"L-Profil 100x10", "L100x10", "L"},
        {"L-Stahl 100x10", "L100x10", "L"},
        {"L100×10", "L100×10", "?"},
        {"100x100x10", "100X100X10", "?"},  // sizes alone name no shape
        {"100x50x5", "100X50X5", "?"},
        {"200x10x5", "200X10X5", "?"},
        {"100/100/10", "100/100/10", "?"},
        {"∠100x100x10", "L100x100x10", "L"},
        {"∟ 75x75x8", "L75x75x8", "L"},
        {"Rund 30", "RD30", "RU"},
        {"Flachstahl 60x8", "FL60x8", "B"},
        {"FB 60 x 8", "FL60x8", "B"},
        {"PL 10x200x500", "PL10x200", "B"},
        {"BL 10*200", "PL10x200", "B"},
        {"FLAT 10x100", "FLAT10*100", "B"},
        {"PLT 8x120", "PLT8*120", "B"},
        {"Flach 10x100 S235", "FL10x100", "B"},
        {"SHS 100x5", "SHS100x5", "M"},
        {"RHS 100x100x5", "SHS100x5", "M"},
        {"RHS 200x100x5", "RHS200x100x5", "M"},
        {"QRO 80x4 S355", "SHS80x4", "M"},
        {"Rohr Ø48,3x3,6", "CHS48,3x3,6", "RO"},
        {"ø48,3x3,6", "CHS48,3x3,6", "RO"},
        {"%%c48.3x3.6", "CHS48.3x3.6", "RO"},
        {"Ø20x30", "Ø20X30", "?"},
        {"RO48,3x3,6", "CHS48,3x3,6", "RO"},
        {"TUBE-R-100x50x5", "TUBE-R-100X50X5", "M"},
        {"BENDED_L 100x50", "BENDED_L100X50", "L"},
        {"UPF-200x80x6", "UPF-200X80X6", "U"},
        {"M20", "M20", "RU"},
        {"M100", "M100", "RU"},
        {"M120", "M120", "?"},
        {"M0000000000020", "M0000000000020", "RU"},
        {"M20x100", "M20X100", "?"},
        {"TF-M20", "TF-M20", "RU"},
        {"THREADBAR_20", "THREADBAR_20", "RU"},
        {"D25", "RD25", "RU"},
        {"R 25", "RD25", "RU"},
        {"R150", "R150", "?"},
        {"HE 200 A", "HE200A", "?"},
        {"IPN 200", "IPN200", "?"},
        {"HEA\u00a0200", "HEA\u00a0200", "?"},
        {"", "", "?"},
        {"ß", "SS", "?"},
        {"HEA２００", "HEA２００", "I"},  // full upper-casing; any script's digits, kept as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(_dstv_name_en(base::to_q(c.in)), (Meno{base::to_q(c.name), base::to_q(c.code)})) << c.in;
}

TEST(ProfileNames, CatalogueAndSubstitutionBehindTheRules) {
    // Stands before the first substitution, so that the table is emptied however the test ends.
    Zameny z;
    EXPECT_EQ(dstv_name(u"IPN 200"_s).kod, u"I"_s);  // the world catalogue knows what the rules do not
    EXPECT_EQ(dstv_name(u"xyz"_s), (Meno{u"XYZ"_s, u"?"_s}));
    nastav_zamenu(kluc_zameny(u"HE 200 A"_s), u"HEA 200"_s);
    // Two steps in one: the text is brought to the key HE 200 A, and the replacement HEA 200 then
    // passes through the name rules, which close the space.
    EXPECT_EQ(dstv_name(u"he  200 a"_s), (Meno{u"HEA200"_s, u"I"_s}));
    // A key folds runs of spaces to one but does not remove them, so HE200A and HE 200 A stay
    // different and the text comes back as it was.
    EXPECT_EQ(zamena(u"HE200A"_s), u"HE200A"_s);  // another key
    // The section lookup applies substitutions too, so a replaced name also brings the
    // replacement's sizes.
    EXPECT_EQ(prierez(u"HE 200 A"_s)->nazov, u"HEA200"_s);
    vymaz_zameny();
    EXPECT_EQ(zamena(u" raw  text "_s), u" raw  text "_s);  // untouched without substitutions
}

TEST(SectionLookup, WholeTuples) {
    using R = Rez;
    // Arguments follow the field order of Rez: name, code, h, b, tw, tf, r. A flat has its width
    // in h and its thickness in the other three sizes; a round bar has zero thicknesses and half
    // its diameter as r.
    auto rez = [](const char* n, const char* c, double h, double b, double tw, double tf, double r) {
        return R{base::to_q(n), base::to_q(c), h, b, tw, tf, r};
    };
    // Where no table supplies r, it comes from the thickness: U 120x60x4,5 gives 1.5 · 4.5 = 6.75,
    // shown as 6.8. Square tubes take 2 · t, so SHS 100x5 has 10, but with EN 10210 in the text
    // 1.5 · t, so 7.5. For plates the two smallest figures count in whatever order they are
    // written: 10x500x200 is 200 wide and 10 thick.
    const struct {
        const char* in;
        std::optional<R> out;
    } cases[] = {
        {"HEA 200", rez("HEA200", "I", 190, 200, 6.5, 10, 18)},
        {"IPBl 200", rez("HEA200", "I", 190, 200, 6.5, 10, 18)},
        {"UNP 200", rez("UPN200", "U", 200, 75, 8.5, 11.5, 11.5)},
        {"UPE 270", rez("UPE270", "U", 270, 95, 7.5, 13.5, 15)},
        {"L 120x80x8", rez("L120x80x8", "L", 120, 80, 8, 8, 11)},
        {"L 60x6", rez("L60x6", "L", 60, 60, 6, 6, 8)},
        {"L 20x8", std::nullopt},
        {"L 30x10", rez("L30x10", "L", 30, 30, 10, 10, 15)},
        {"L 20x20x8", rez("L20x20x8", "L", 20, 20, 8, 8, 12)},
        {"BENDED_L 100x5", rez("BENDED_L100X5", "L", 100, 100, 5, 5, 7.5)},
        {"U 120x60x4", rez("U120x60x4", "U", 120, 60, 4, 4, 6)},
        {"U 120x60x4,5", rez("U120x60x4,5", "U", 120, 60, 4.5, 4.5, 6.8)},
        {"UPF-200x80x6", rez("UPF-200X80X6", "U", 200, 80, 6, 6, 0)},
        {"JAKL 100x100x5", rez("SHS100x5", "M", 100, 100, 5, 5, 10)},
        {"2 JEKL 120x80x4", rez("RHS120x80x4", "M", 120, 80, 4, 4, 8)},
        {"TR.JAKL 120x80x4", rez("RHS120x80x4", "M", 120, 80, 4, 4, 8)},
        {"SHS 100x5 EN 10210", rez("SHS100x5", "M", 100, 100, 5, 5, 7.5)},
        {"QRO 80x4 S355", rez("SHS80x4", "M", 80, 80, 4, 4, 8)},
        {"PL 10x200x500", rez("PL10x200", "B", 200, 10, 10, 10, 0)},
        {"PL 10x500x200", rez("PL10x200", "B", 200, 10, 10, 10, 0)},
        {"PL 10×500×200", rez("PL10x200", "B", 200, 10, 10, 10, 0)},
        {"pl 10x500x200", rez("PL10x200", "B", 200, 10, 10, 10, 0)},  // letter case does not change the plate
        {"BL 8x150x320", rez("PL8x150", "B", 150, 8, 8, 8, 0)},
        {"100x100x10", std::nullopt},
        {"100x50x5", std::nullopt},
        {"TUBE-R-100x50x5", rez("TUBE-R-100X50X5", "M", 100, 50, 5, 5, 10)},
        {"Flach 100x10", rez("FL100x10", "B", 100, 10, 10, 10, 0)},
        {"FL 20x100", rez("FL20x100", "B", 100, 20, 20, 20, 0)},  // thickness first: the smaller figure
        {"FLAT 10x100", rez("FLAT10*100", "B", 100, 10, 10, 10, 0)},
        {"Rohr Ø48,3x3,6", rez("CHS48,3x3,6", "RO", 48.3, 48.3, 3.6, 3.6, 0)},
        {"M20", rez("M20", "RU", 20, 20, 0, 0, 10)},
        {"D25", rez("RD25", "RU", 25, 25, 0, 0, 12.5)},
        {"", std::nullopt},
        {"xyz", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(prierez(base::to_q(c.in)), c.out) << c.in;
    // Not in the table, or unknown to the rules: the world catalogue with the whole text.
    for (const char* s : {"IPE 750", "HEM 500", "UPN 50", "IPN 200", "W8x31"})
        EXPECT_EQ(prierez(base::to_q(s)), profiles::katalog::najdi(base::to_q(s), &TAB())) << s;
    // The loop above would also pass if both sides were empty, so this asks that the catalogue
    // really answers.
    EXPECT_TRUE(prierez(u"IPN 200"_s).has_value());
}

TEST(SectionTable, RowsFacesAndSizes) {
    // Rows are counted over all series together; adding or removing a row means changing the 94
    // below.
    size_t n = 0;
    for (const auto& [s, rows] : TAB()) n += rows.size();
    EXPECT_EQ(n, 94u);
    EXPECT_EQ(_tab(u"HEA200"_s), (Riadok{190, 200, 6.5, 10, 18}));
    // The size is read as a number, so leading zeros do not matter: 0200 finds row 200.
    EXPECT_EQ(_tab(u"UPN0200"_s), (Riadok{200, 75, 8.5, 11.5, 11.5}));
    // This lookup does no clean-up of its own. A space, lower case or a size without a row finds
    // nothing, so callers must pass the normal form.
    for (const char* s : {"HEA 200", "hea200", "HEM450", "IPE750", ""}) EXPECT_FALSE(_tab(base::to_q(s))) << s;
    const struct {
        const char* code;
        const char* faces;
    } f[] = {{"I", "vou"}, {"U", "vou"}, {"L", "vu"},  {"M", "vouh"}, {"B", "v"},
             {"RO", "v"},  {"RU", "v"},  {"?", "vou"}, {"", "vou"}};
    for (const auto& c : f) EXPECT_EQ(plochy_profilu(base::to_q(c.code)), base::to_q(c.faces)) << c.code;
}

TEST(StripCatalogue, KeysAndEntries) {
    // Case, spaces and underscores do not count in a strip's key, but a hyphen does, as LSP-35
    // below finds nothing.
    for (const char* s : {"LSP 35", "lsp35", "LSP_35", " LSP 35 "})
        EXPECT_EQ(katalog(base::to_q(s)), TEKLA_KATALOG().get(u"LSP35"_s)) << s;
    for (const char* s : {"okop_p", "OKOP P"}) EXPECT_EQ(katalog(base::to_q(s)), TEKLA_KATALOG().get(u"OKOPP"_s)) << s;
    // The whole key must match: OKOP is only the beginning of OKOPP and gives null.
    for (const char* s : {"LSP-35", "OKOP", ""}) EXPECT_EQ(katalog(base::to_q(s)), nullptr) << s;
    EXPECT_EQ(katalog(std::nullopt), nullptr);
    // The order is part of the check, and it is not alphabetical: LSP35 stands before LSP25.
    EXPECT_EQ(TEKLA_KATALOG().keys(), (std::vector<QString>{u"LSP35"_s, u"LSP25"_s, u"OKOPP"_s}));
    const KatalogPolozka& o = TEKLA_KATALOG().at(u"OKOPP"_s);
    EXPECT_EQ(o.ak.size(), 7u);
    // Each entry of ak pairs a face letter with its points, so ak[4].second[2] is the third point
    // on face "u".
    EXPECT_EQ(o.ak[4].first, u"u"_s);
    EXPECT_DOUBLE_EQ(o.ak[4].second[2].y, 139.54);
    EXPECT_DOUBLE_EQ(TEKLA_KATALOG().at(u"LSP35"_s).ak[1].second[2].uhol, 26.57);
}

TEST(Substitutions, KeysAndLookups) {
    Zameny z;
    EXPECT_EQ(kluc_zameny(u"hea 200"_s), u"HEA 200"_s);
    EXPECT_EQ(kluc_zameny(u" HEA  200 "_s), u"HEA 200"_s);
    // Other white space counts as a space, so a tab gives the same key.
    EXPECT_EQ(kluc_zameny(u"HEA\t200"_s), u"HEA 200"_s);
    EXPECT_EQ(kluc_zameny(std::nullopt), QString());
    nastav_zamenu(u"HE 200 A"_s, u"HEA 200"_s);
    EXPECT_TRUE(ma_zamenu(u"HE 200 A"_s));
    EXPECT_EQ(zamena(u"he  200 a"_s), u"HEA 200"_s);
    // Removes this one key, unlike vymaz_zameny, which empties the table. The text then comes back
    // exactly as written, with both its spaces.
    zrus_zamenu(u"HE 200 A"_s);
    EXPECT_EQ(zamena(u"he  200 a"_s), u"he  200 a"_s);
}

TEST(NameList, NamesOfEveryTableSortedByTheirNumbers) {
    const QStringList m = katalog_mien();
    for (const char* s : {"IPE80", "UPN50", "UPN400", "W8X31", "C180x15", "HEA650"})
        EXPECT_TRUE(m.contains(base::to_q(s))) << s;
    EXPECT_FALSE(m.contains(u"IPE 80"_s));
    // indexOf gives -1 for a missing name, which would sort before everything, so a is checked
    // first. A missing b needs no check: no index from 0 up is less than -1.
    auto pred = [&](const char* a, const char* b) {
        return m.indexOf(base::to_q(a)) >= 0 && m.indexOf(base::to_q(a)) < m.indexOf(base::to_q(b));
    };
    EXPECT_TRUE(pred("HEA100", "HEA120"));
    EXPECT_TRUE(pred("HEA120", "HEA600"));
    EXPECT_TRUE(pred("HEA600", "HEA650"));
    EXPECT_TRUE(pred("HEA650", "HEAA100"));  // every HEA before every HEAA
    // removeDuplicates edits the list in place and returns how many it took out, so it works on a
    // copy and 0 means that names are unique.
    QStringList kopia = m;
    EXPECT_EQ(kopia.removeDuplicates(), 0);
}

TEST(AngleRadius, SourcesInOrder) {
    // "nahrada" is 1.5 · t to one decimal, with ties going to the even digit: 4.5 gives 6.75 and
    // 6.8, but 5.5 gives 8.25 and 8.2. "nahrada_katalog" is the same figure for an angle whose
    // catalogue row has no radius. The order of the legs does not matter: 75x150x9 and 150x75x9
    // agree.
    const struct {
        double a, b, t, r;
        const char* zdroj;
    } cases[] = {
        {75, 75, 8, 10, "tekla"},        {75, 75, 7, 10, "tekla"},        {150, 75, 9, 10.5, "tekla"},
        {75, 150, 9, 10.5, "tekla"},     {30, 30, 2, 5, "tekla"},         {60, 60, 6, 8, "katalog"},
        {60, 30, 7, 6, "katalog"},       {140, 100, 2, 3, "nahrada"},     {140, 100, 8, 12, "nahrada"},
        {140, 100, 4.5, 6.8, "nahrada"}, {140, 100, 5.5, 8.2, "nahrada"}, {75, 50, 5, 7.5, "nahrada_katalog"},
        {-0.0, 60, 6, 9, "nahrada"},
    };
    for (int pass = 0; pass < 2; ++pass)  // the second pass answers from the memo
        for (const auto& c : cases)
            EXPECT_EQ(polomer_uholnika(c.a, c.b, c.t), std::make_pair(c.r, base::to_q(c.zdroj)))
                << c.a << "x" << c.b << "x" << c.t;
    // The replacement needs only the thickness, so a leg that is no number still gets an answer.
    EXPECT_EQ(polomer_uholnika(NAN, 60, 6).second, u"nahrada"_s);
    EXPECT_FALSE(polomer_tekla(0, 75, 7));
    EXPECT_FALSE(polomer_tekla(NAN, 75, 7));
}

// The catalogue data of an angle (r1, r2, area): the table's row with the
// two corrected rows, found also by sizes that carry a conversion's noise;
// the rows that are not filled are found without any number.
TEST(AngleRadius, CatalogueDataOfAnAngle) {
    struct Pripad {
        double a, b, t;
        std::optional<double> r1, r2, plocha;
    };
    const Pripad pripady[] = {
        {60, 60, 6, 8.0, 4.0, 691.0},
        {30, 60, 5, 6.0, 3.0, 428.0},
        {60.0000001, 30, 5, 6.0, 3.0, 428.0},
        {60, 30, 7, 6.0, 3.0, 585.0},
        {30, 60.0000001, 7.0000001, 6.0, 3.0, 585.0},
    };
    for (const Pripad& p : pripady) {
        const auto k = katalog_uholnika(p.a, p.b, p.t);
        // Fatal, because k is dereferenced in the lines that follow.
        ASSERT_TRUE(k) << p.a << "x" << p.b << "x" << p.t;
        EXPECT_EQ(k->r1, p.r1) << p.a << "x" << p.b << "x" << p.t;
        EXPECT_EQ(k->r2, p.r2);
        ASSERT_TRUE(k->plocha);
        EXPECT_NEAR(*k->plocha, *p.plocha, 1e-9);
    }
    // A found row without numbers differs from no row at all, as for 140x100x2 below. The first
    // leads to "nahrada_katalog" in the radius lookup, the second to "nahrada".
    const auto nevyplneny = katalog_uholnika(75, 50, 5);
    ASSERT_TRUE(nevyplneny);
    EXPECT_FALSE(nevyplneny->r1 || nevyplneny->r2 || nevyplneny->plocha);
    EXPECT_FALSE(katalog_uholnika(140, 100, 2));
    // A row whose area is 0 gives no area.
    const profiles::core::Riadok riadky[] = {{"L", "L 50x50x5", "EN 10056-1", 50, 50, 5, 5, 7, 3.5, 0.0, 3.77}};
    // Replaces the rows for the whole program, not just this test, until obnov_riadky is called.
    profiles::core::detail::nahrad_riadky(riadky);
    const auto bez_plochy = katalog_uholnika(50, 50, 5);
    // Restored before the assertions: a failing ASSERT_TRUE leaves the function at once and later
    // tests would then run on the single row.
    profiles::core::detail::obnov_riadky();
    ASSERT_TRUE(bez_plochy);
    EXPECT_EQ(bez_plochy->r1, 7.0);
    EXPECT_FALSE(bez_plochy->plocha);
}

TEST(AngleRadius, HiCadConventionAndTheNote) {
    // Builds a record with equal legs and a starting radius of 1.0, so a result of 1.0 means that
    // polomer_podla_zdroja left it alone.
    auto rec = [](const char* kod, double h, double tf, bool chyba) {
        Vysledok r(u"A"_s, 1, u"L"_s, 100);
        r.kod = base::to_q(kod), r.h = h, r.b = h, r.tf = tf, r.r = 1.0;
        if (chyba) r.kontrola << u"x"_s;
        polomer_podla_zdroja(r);
        return r.r;
    };
    // The catalogue has 8 for L 60x6, yet the record gets 1.5 · 6 = 9. The lines below show what
    // prevents this: an entry in kontrola, a zero thickness, or a code other than L.
    EXPECT_EQ(rec("L", 60, 6, false), 9.0);
    EXPECT_EQ(rec("L", 60, 6, true), 1.0);
    EXPECT_EQ(rec("L", 60, 0, false), 1.0);
    EXPECT_EQ(rec("I", 60, 6, false), 1.0);
    EXPECT_EQ(rec("L", 140, 2, false), 1.0);  // "nahrada": unchanged
    // Three reasons for no note: not an angle, a radius known from the catalogue, and an angle
    // that has no catalogue row.
    for (const char* s : {"HEA 200", "L 60x6", "L 140x100x2"})
        EXPECT_EQ(poznamka_polomera(base::to_q(s)), QString()) << s;
    // The whole text is compared, so a change of wording must be made here too. The radius is 1.5
    // · 5 = 7.5.
    EXPECT_EQ(poznamka_polomera(u"L 75x50x5"_s),
              u"polomer zaoblenia 7.5 v hlavičke NC1 je náhrada 1,5·t — uholník L75x50x5 nie je v katalógu EN "
              u"10056-1 s polomermi (Tekla by písala katalógový r1)"_s);
}

TEST(Numbers, DecimalCommaOrPoint) {
    EXPECT_EQ(cislo_s_ciarkou(u"12,5"_s), 12.5);
    EXPECT_EQ(cislo_s_ciarkou(u"100"_s), 100.0);
    EXPECT_EQ(cislo_s_ciarkou(u"7.5"_s), 7.5);
    // A comma is a decimal sign, not a thousands separator, so 1,000 is one.
    EXPECT_EQ(cislo_s_ciarkou(u"1,000"_s), 1.0);
    EXPECT_EQ(cislo_s_ciarkou(u"１２,５"_s), 12.5);
    // Refused with an exception instead of read as 0; this includes inf and nan, which many number
    // parsers accept.
    for (const char* s : {"1.234,5", "inf", "nan", "", "x"})
        EXPECT_THROW(cislo_s_ciarkou(base::to_q(s)), base::ValueError) << s;
}

}  // namespace

namespace {

// Every row of the converter's own I and U table against the rolled-section
// table that the rest of the program reads (compiled from the shared section
// data): a row that differs would give the converter's parts other sizes than
// the viewer and the other converters give the same section.
TEST(SectionTable, RowsAgreeWithTheProgramsSectionTable) {
    // Differences are gathered and reported together at the end, so one run lists them all.
    QStringList rozdiely;
    // Labels in the order of a row's elements; tabulka below must keep the same order, since all
    // three share the index i.
    const char* stlpce[] = {"h", "b", "tw", "tf", "r"};
    for (const auto& [seria, riadky] : TAB()) {
        for (const auto& [n, riadok] : riadky) {
            // Joins series and size without a space, for example HEA and 200 to HEA200.
            const QString meno = seria + QString::number(n);
            const profiles::core::Profil* p = profiles::core::najdi(meno);
            if (!p) {
                rozdiely << meno + QStringLiteral(": not in the section table");
                // Skips the comparison, which would dereference the null p.
                continue;
            }
            // Optional, because the section table may lack a value; a missing one counts as a
            // difference and is reported as "none".
            const std::optional<double> tabulka[] = {p->h, p->b, p->tw, p->tf, p->r1};
            for (size_t i = 0; i < 5; ++i)
                if (!tabulka[i] || std::abs(*tabulka[i] - riadok[i]) > 1e-9)
                    rozdiely << QStringLiteral("%1 %2: %3 here, %4 in the section table")
                                    .arg(meno, QString::fromLatin1(stlpce[i]))
                                    .arg(riadok[i])
                                    .arg(tabulka[i] ? QString::number(*tabulka[i]) : QStringLiteral("none"));
        }
    }
    EXPECT_TRUE(rozdiely.isEmpty()) << rozdiely.join(QStringLiteral("\n")).toStdString();
}

}  // namespace

}  // namespace dxf_diery_profily_test
