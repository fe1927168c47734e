// The drawing-text vocabulary: counts with count words and their vetoes,
// bare counts, grades, folding, and the shared patterns.

#include <gtest/gtest.h>

#include <vector>

#include "base/text.hpp"
#include "drawing/slovnik.hpp"

namespace slovnik_test {

namespace {

using namespace Qt::StringLiterals;

TEST(Slovnik, CountWithCountWordAndItsVetoes) {
    const struct {
        const char* text;
        int pocet;  // 0: none
    } pripady[] = {
        {"Anz. 10 Stk.", 10},
        {"Qty: 4", 4},
        {"10 St\xc3\xbc" "ck", 10},
        {"Po\xc4\x8d" "et: 3 ks", 3},
        {"Ilo\xc5\x9b\xc4\x87 2 szt.", 2},
        {"6 off", 6},
        {"Anzahl / Quantity 5", 5},
        // vetoes
        {"4 Stk. Schraube M16x50", 0},     // a bolt word follows
        {"6 Bohrungen \xc3\x98" "18", 0},  // no count word
        {"2x45\xc2\xb0", 0},
        {"84,8x150", 0},
        {"Anz. 0", 0},                   // 0 is no count
        {"Anz. 2,5", 0},                 // a decimal number
        {"4 Stk. (holes)", 0},           // the parenthesis is stripped before the veto
        {"2 Stk. \xc3\x98" "18", 0},     // a capital diameter sign after the count
        {"2 Stk. spiegelbildlich", 0},   // a mirror word
        {"2 pcs as drawn", 0},           // an as-drawn phrase
        {"x 4 Stk", 0},                  // after a multiplication sign
        {"2 + 3 Stk", 0},                // joined by a plus sign
        {"5 St 37", 0},                  // St followed by a strength figure is a grade
        {"5 St", 5},                     // St alone is a count word
        // a count word before the number wins over one after an earlier number
        {"3 Stk. Anzahl 7", 7},
    };
    for (const auto& p : pripady) {
        const auto r = drawing::slovnik::pocet_z_textu(base::to_q(p.text));
        SCOPED_TRACE(p.text);
        if (p.pocet == 0) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->first, p.pocet);
        }
    }
    // The text comes back whole, white space collapsed, a line break as a blank.
    EXPECT_EQ(drawing::slovnik::pocet_z_textu(u"Anzahl / Quantity 5"_s)->second, u"Anzahl / Quantity 5"_s);
    EXPECT_EQ(drawing::slovnik::pocet_z_textu(u"  Anz.\n 4  Stk "_s)->second, u"Anz. 4 Stk"_s);
    EXPECT_FALSE(drawing::slovnik::pocet_z_textu(std::nullopt).has_value());
    EXPECT_FALSE(drawing::slovnik::pocet_z_textu(base::to_q("")).has_value());
}

TEST(Slovnik, AnOrdinalIsNoCount) {
    // "St." glued to the 1 of "1st" is the ordinal's ending, no count word.
    for (const char* t : {"1st angle projection", "21st", "Projection: 1st angle"})
        EXPECT_FALSE(drawing::slovnik::pocet_z_textu(base::to_q(t)).has_value()) << t;
    EXPECT_EQ(drawing::slovnik::pocet_z_textu(u"Qty: 4, 3rd angle"_s)->first, 4);
    EXPECT_EQ(drawing::slovnik::pocet_z_textu(u"11 St."_s)->first, 11);
}

TEST(Slovnik, BareCount) {
    for (const char* t : {"2x", "2 x", "2\xc3\x97", "x2", "\xc3\x97 2", "(2x)", "2X", "(2x"})
        EXPECT_EQ(drawing::slovnik::pocet_samostatny(base::to_q(t)), 2) << t;
    for (const char* t : {"0x", "2x45\xc2\xb0", "4x \xc3\x98" "14", "2x6", "M8x2", "", "12345x"})
        EXPECT_FALSE(drawing::slovnik::pocet_samostatny(base::to_q(t)).has_value()) << t;
    EXPECT_FALSE(drawing::slovnik::pocet_samostatny(std::nullopt).has_value());
}

TEST(Slovnik, Grades) {
    const struct {
        const char* text;
        const char* s;
        const char* ina;
    } pripady[] = {
        {"S355J2H", "S355J2H", ""},
        {"S355 J2 +N", "S355J2+N", ""},
        {"S 355 J2", "S355J2", ""},
        {"s355j2", "", ""},
        {"S355+N", "S355+N", ""},
        {"S355J2 +N", "S355J2+N", ""},  // a plus addition joins a grade that has a suffix
        {"S355J2 K2", "S355J2", ""},    // a second suffix set apart by a blank does not
        {"S235 H = 10", "S235", ""},    // H = 10 is a dimension, not a suffix
        {"St 37-2", "", "St37-2"},
        {"1.4301", "", "1.4301"},
        {"1.2345", "", ""},             // not in the list, no material word before it
        {"Werkstoff 1.2345", "", "1.2345"},
        {"Hardox 450", "", "Hardox 450"},
        {"P265GH", "", "P265GH"},
        {"DX51D", "", "DX51D"},
        {"\xc4\x8c" "SN 11 375", "", "11 375"},
        {"11 375", "", ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(drawing::slovnik::akost_s(base::to_q(p.text)), base::to_q(p.s));
        EXPECT_EQ(drawing::slovnik::akost_ina(base::to_q(p.text)), base::to_q(p.ina));
    }
    for (const char* t : {"S355J2", "St 37-2", "1.4301", "Hardox 450", "HB450", "11 375", "S355 whatever", "(S355J2)"})
        EXPECT_TRUE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    for (const char* t : {"STEEL", "Stahl", "siehe St\xc3\xbc" "ckliste", "", "Hardox 450 plech", "Werkstoff 1.4301"})
        EXPECT_FALSE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    EXPECT_FALSE(drawing::slovnik::je_akost(std::nullopt));
}

TEST(Slovnik, TheGradesOfOnePartAreOneOrBothNamed) {
    // The statements of one part's grade, each text as a reader meets it:
    // the same grade written another way, or with a delivery condition the
    // other leaves out, is one grade; a material number beside a grade's
    // name may be the same steel and is not held against it; two names
    // (or two numbers) that differ name both.
    const struct {
        std::vector<const char*> texty;
        const char* prva;
        const char* rozne;  // nullptr: one grade
    } pripady[] = {
        {{"Material: S355J2", "S355 J2 +N"}, "S355J2", nullptr},
        {{"S235JR", "Werkstoff 1.0038"}, "S235JR", nullptr},
        {{"Werkstoff 1.0038", "S235JR", "S235JR"}, "1.0038", nullptr},
        {{"Pos. 011 Blech t=14 S235JR ... 3x S355J2"},
         "S235JR",
         "uvádza rôzne akosti („S235JR“ v „Pos. 011 Blech t=14 S235JR ... 3x S355J2“, „S355J2“ v „Pos. 011 Blech t=14 "
         "S235JR ... 3x S355J2“)"},
        {{"Werkstoff 1.0038", "S235JR", "S355J2"}, "1.0038", "uvádza rôzne akosti („S235JR“, „S355J2“)"},
        {{"St 37-2", "Hardox 450"}, "St37-2", "uvádza rôzne akosti („St37-2“ v „St 37-2“, „Hardox 450“)"},
        {{"Blech t=10", "Anz. 4"}, "", nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.texty.front());
        drawing::slovnik::Akosti a;
        for (const char* t : c.texty) a.pridaj_text(QString::fromUtf8(t));
        EXPECT_EQ(a.prva(), QString::fromUtf8(c.prva));
        EXPECT_EQ(a.rozne(), c.rozne != nullptr);
        if (c.rozne) EXPECT_EQ(a.vyhrada(), QString::fromUtf8(c.rozne));
    }
}

TEST(Slovnik, AGradesCaptionIsOneListAndItsGradeIsReadWithOrWithoutAColon) {
    // The captions of a grade, in the languages of the drawings: a whole
    // text that is one (a column's head, a key) and the grade after it; a
    // thickness's caption of a material's word is none; after a caption, a
    // text beginning with a grade is the grade's value, any other none.
    for (const char* t : {"Material",  "MATERIAL:", "Werkstoff", "W.-Nr.",  "Güte",     "Stahlsorte", "Grade",
                          "Quality",   "Steel",     "Matière",   "MATIERE", "Matériau", "Nuance",     "Qualität",
                          "Kwaliteit", "Materiaal", "Materiale", "Akosť",   "Jakost",   "Gatunek",    "Anyag"})
        EXPECT_TRUE(drawing::slovnik::popis_akosti(QString::fromUtf8(t))) << t;
    for (const char* t : {"Materialstärke", "Menge", "Profil", "Material Nr 5", "", "Blech"})
        EXPECT_FALSE(drawing::slovnik::popis_akosti(QString::fromUtf8(t))) << t;
    const struct {
        const char* text;
        const char* akost;  // nullptr: none
    } pripady[] = {
        {"Material S355J2", "S355J2"},
        {"Material: S355J2", "S355J2"},
        {"Werkstoff 1.0577", "1.0577"},
        {"Güte = S235JR", "S235JR"},
        {"Nuance S275JR", "S275JR"},
        {"Material S355J2 S235JR", "S355J2 S235JR"},
        {"Material St 37-2", "St 37-2"},
        {"Material siehe Liste", nullptr},
        {"Material siehe S355J2", nullptr},
        {"Materialstärke 10", nullptr},
        {"S355J2", nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.text);
        const std::optional<QString> a = drawing::slovnik::akost_za_popisom(QString::fromUtf8(c.text));
        EXPECT_EQ(a.has_value(), c.akost != nullptr);
        if (a && c.akost) EXPECT_EQ(*a, QString::fromUtf8(c.akost));
    }
}

TEST(Slovnik, FoldingKeepsTheCapitalDiameterSign) {
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("St\xc3\xbc" "ck")), u"stuck"_s);
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("Po\xc4\x8d" "et")), u"pocet"_s);
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("Ilo\xc5\x9b\xc4\x87")), u"ilosc"_s);
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("Ma\xc3\x9fstab \xe1\xba\x9e")), u"massstab ss"_s);
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("\xc3\x98")), base::to_q("\xc3\xb8"));  // Ø -> ø
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("\xc3\xb8")), u"o"_s);          // ø -> o
    EXPECT_EQ(drawing::slovnik::bez_diakritiky(base::to_q("\xef\xac\x81")), u"fi"_s);     // the ligature ﬁ
}

// Spans of the shared patterns as CPython's re gives them on the same
// pattern strings.
TEST(Slovnik, SharedPatternsAgreeWithPythonRe) {
    {
        const auto m = drawing::slovnik::POZICIA_RE().match(u"Pos.-Nr. 12A, rest"_s);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), u"12A"_s);
        EXPECT_EQ(m.capturedEnd(0), 12);
        EXPECT_FALSE(drawing::slovnik::POZICIA_RE().match(u"Positionierung 3"_s).hasMatch());
        EXPECT_FALSE(drawing::slovnik::POZICIA_RE().match(base::to_q("Pos\xc3\xa1k 3")).hasMatch());  // an accented letter runs on
        EXPECT_EQ(drawing::slovnik::POZICIA_RE().match(base::to_q("  poz\xc3\xad" "cia: 7")).captured(1), u"7"_s);
    }
    {
        const auto m = drawing::slovnik::PLECH_RE().search(u"Plate 200 x 300 t=10 S355J2"_s);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(u"a"_s), u"200"_s);
        EXPECT_EQ(m.captured(u"b"_s), u"300"_s);
        EXPECT_EQ(m.captured(u"t"_s), u"10"_s);
        EXPECT_EQ(m.captured(u"zvysok"_s), u"S355J2"_s);
        EXPECT_EQ(m.capturedStart(u"a2"_s), -1);
        const auto n = drawing::slovnik::PLECH_RE().search(u"Blech t=12 - 135x85 mm"_s);
        ASSERT_TRUE(n.hasMatch());
        EXPECT_EQ(n.captured(u"a2"_s), u"135"_s);
        EXPECT_EQ(n.captured(u"b2"_s), u"85"_s);
        EXPECT_EQ(n.captured(u"zvysok"_s), u" mm"_s);
        EXPECT_FALSE(drawing::slovnik::PLECH_RE().hladaj(u"Blech 12"_s));  // no thickness mark
        // Sizes after the thickness read whole: "3OO" is no size of 3.
        EXPECT_EQ(drawing::slovnik::PLECH_RE().search(u"Blech t=12 - 135x3OO"_s).capturedStart(u"b2"_s), -1);
        EXPECT_EQ(drawing::slovnik::PLECH_RE().search(u"Blech t=12 - 135x85mm"_s).captured(u"b2"_s), u"85"_s);
    }
    {
        const auto m = drawing::slovnik::MIERKA_RE().search(base::to_q("Ma\xc3\x9fstab 1:10"));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), u"1"_s);
        EXPECT_EQ(m.captured(2), u"10"_s);
        EXPECT_EQ(drawing::slovnik::MIERKA_RE().search(u"M 1:5"_s).captured(2), u"5"_s);
        // The "M" written together with the ratio, as stamps write it; a
        // thread's size or a word of another "M" states no scale.
        EXPECT_EQ(drawing::slovnik::MIERKA_RE().search(u"M1:5"_s).captured(2), u"5"_s);
        EXPECT_FALSE(drawing::slovnik::MIERKA_RE().hladaj(u"M20 8.8"_s));
        EXPECT_FALSE(drawing::slovnik::MIERKA_RE().hladaj(u"Mx1:5"_s));
    }
    {
        const auto m = drawing::slovnik::ZRKADLO_RE().search(u"2 Stk. spiegelbildlich"_s);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), u"2"_s);
        EXPECT_EQ(drawing::slovnik::AKO_NAKRESLENE_RE().search(u"1x wie gezeichnet"_s).captured(1), u"1"_s);
    }
    EXPECT_EQ(drawing::slovnik::AKOSTI().size(), 48);
    EXPECT_EQ(drawing::slovnik::AKOSTI().front(), u"S235JR"_s);
}

}  // namespace

}  // namespace slovnik_test
