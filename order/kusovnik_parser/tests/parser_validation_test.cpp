// The value tests of bill cells, the column scores and assignment and the
// check of a parsed part, against the worked examples of their tables and a
// real workbook's column of section names.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <tuple>

#include <zip.h>

#include <QXmlStreamReader>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/text.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/kusovnik_parser/parser_validation_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using order::kusovnik_parser::Bunka;

namespace parser_validation_test {

namespace {

using namespace Qt::StringLiterals;

Bunka parser_validation_T(const char* s) { return Bunka(QString::fromUtf8(s)); }

TEST(HodnotyKusovnika, CompactFormsAndTheirTables) {
    EXPECT_EQ(order::kusovnik_parser::_norm(Bunka()), QString());
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("ipe 200")), u"IPE200"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("hea 200")), u"HEA200"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("S 235 JR")), u"S235JR"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("Ø 60,3 x 3,2")), u"Ø60,3X3,2"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("  1\u00a0234\t\n ")), u"1234"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(parser_validation_T("Maß")), u"MASS"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(Bunka(2500.0)), u"2500.0"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm(Bunka(304)), u"304"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm_words(parser_validation_T("Podložka 13")), u"PODLOZKA13"_s);
    EXPECT_EQ(order::kusovnik_parser::_norm_words(parser_validation_T("Oblúk Rošt Schweißteil")),
              u"OBLUKROSTSCHWEISSTEIL"_s);
    // Letters outside the folding table stay.
    EXPECT_EQ(order::kusovnik_parser::_norm_words(parser_validation_T("ëąęőűø")), u"ËĄĘŐŰØ"_s);
    EXPECT_EQ(order::kusovnik_parser::_DIA().size(), 44u);
    EXPECT_EQ(order::kusovnik_parser::_PROFILE_PATTERNS().size(), 21u);
    EXPECT_EQ(order::kusovnik_parser::_US_PROFILE_PATTERNS().size(), 4u);
    EXPECT_EQ(order::kusovnik_parser::_MATERIAL_PATTERNS().size(), 8u);
    EXPECT_EQ(order::kusovnik_parser::_CLASS_MAP().size(), 28u);
    ASSERT_EQ(order::kusovnik_parser::_PREDICATES().size(), 5u);
    EXPECT_EQ(order::kusovnik_parser::_PREDICATES()[3].first, u"material"_s);
}

TEST(HodnotyKusovnika, NumbersFromTolerantText) {
    const struct {
        Bunka v;
        std::optional<double> x;
    } pripady[] = {
        {parser_validation_T("1 234,5"), 1234.5},
        {parser_validation_T("1.234,5"), 1234.5},
        // Both marks: the last one written is the decimal mark (a reading of
        // the point as a thousands separator would give 1.2345).
        {parser_validation_T("1,234.5"), 1234.5},
        {parser_validation_T("1,234,567.8"), 1234567.8},
        {parser_validation_T("1.234.567,8"), 1234567.8},
        {parser_validation_T("12,5"), 12.5},
        {parser_validation_T("007"), 7.0},
        {parser_validation_T("-3"), -3.0},
        {parser_validation_T("1\u00a0234"), 1234.0},
        {parser_validation_T(" 1 234 "), 1234.0},
        {parser_validation_T("+5"), std::nullopt},
        {parser_validation_T(".5"), std::nullopt},
        {parser_validation_T("5."), std::nullopt},
        {parser_validation_T("1e3"), std::nullopt},
        {parser_validation_T("1,2,3"), std::nullopt},
        {parser_validation_T(""), std::nullopt},
        {parser_validation_T("   "), std::nullopt},
        {parser_validation_T("1\t234"), std::nullopt},  // only plain spaces are separators
        {parser_validation_T("12 mm"), std::nullopt},
        {Bunka(12.0), 12.0},
        {Bunka(7), 7.0},
        {Bunka(), std::nullopt},
        {Bunka(std::numeric_limits<double>::infinity()), std::nullopt},
        {Bunka(QString(400, QChar('9'))), std::nullopt},  // overflows to infinity
    };
    for (const auto& p : pripady)
        EXPECT_EQ(order::kusovnik_parser::_to_number(p.v), p.x) << base::py::repr(p.v).toStdString();
}

TEST(HodnotyKusovnika, SectionDesignations) {
    const char* ano[] = {"IPE 200", "HE 200 A", "L 50x50x5", "L100*100*10", "L100×100×10", "SHS100/100/5",
                         "TR 60,3x3,2", "Ø 60,3x3,2", "Blech 10", "200x10", "W 12x26", "L4x4x1/2", "HSS6X4X1/4",
                         "PL1/2X6", "PIPE1/2STD", "INP200", "I200", "HEAA300", "IPBL300", "UC203X203X46", "UPN160",
                         "L50X50X5.5", "WINKEL50X5", "RHS120X80X5", "CHS48.3X3.2", "DN50", "FRQ100X5", "200X10X5.5",
                         "2,5X100", "DIA20", "D100", "FLACH20X10", "RIFFELBLECH5X7", "P10X200", "S10X25.4", "MT5X6",
                         "L80·8", "Rohr 60x3", "Rund 20", "Ø 16", "6x50", "HQ 100x5", "HEB 200 - 6000",
                         // a hyphen between name and size, a grade or standard after the designation
                         "IPE-200", "HEA160 S235JR", "HEA 200 EN 10034",
                         // what every program's one section reading reads: an inch angle
                         // written with ×, national forms of the section tables, a name
                         // two table rows share
                         "L4×4×1/2", "HE 200 AA", "305x165x40 UB", "203 x 203 x 46 UC", "I 20a", "[ 16a", "ISMB 300",
                         "310 UB 40.4", "W310x38.7", "ISMC 200"};
    for (const char* s : ano) EXPECT_TRUE(order::kusovnik_parser::is_profile(parser_validation_T(s))) << s;
    const char* nie[] = {"IPE", "123", "12X", "I", "D1000", "I20000", "", "M20"};
    for (const char* s : nie) EXPECT_FALSE(order::kusovnik_parser::is_profile(parser_validation_T(s))) << s;
    EXPECT_FALSE(order::kusovnik_parser::is_profile(Bunka()));
    EXPECT_FALSE(order::kusovnik_parser::is_profile(Bunka(200)));
}

TEST(HodnotyKusovnika, LengthsCountsAndWeights) {
    EXPECT_TRUE(order::kusovnik_parser::is_length_mm(parser_validation_T("1")));
    EXPECT_TRUE(order::kusovnik_parser::is_length_mm(parser_validation_T("30000")));
    EXPECT_FALSE(order::kusovnik_parser::is_length_mm(parser_validation_T("0.5")));
    EXPECT_FALSE(order::kusovnik_parser::is_length_mm(parser_validation_T("30000.5")));
    EXPECT_FALSE(order::kusovnik_parser::is_length_mm(Bunka()));
    EXPECT_TRUE(order::kusovnik_parser::is_length_mm(parser_validation_T("5"), 5.0, 5.0));
    // A length with its caption or unit, as drawings write it, is the length; a word beside it is none.
    for (const char* s : {"L=4200", "L 4200", "l=4200", "L = 4200 mm", "Lg. 4200", "Länge: 4200", "4200 mm", "4200mm"})
        EXPECT_EQ(order::kusovnik_parser::length_figure(parser_validation_T(s)), 4200.0) << s;
    for (const char* s : {"4200 mm lang", "L=4200x", "LL 4200", "Lager 4200"})
        EXPECT_EQ(order::kusovnik_parser::length_figure(parser_validation_T(s)), std::nullopt) << s;

    const struct {
        const char* v;
        bool ano;
    } stopy[] = {
        {"12'-0\"", true}, {"14'-11\"", true}, {"0'-8\"", true}, {"8\"", true}, {"12'", true},
        {"12'6\"", true}, {"12' 6 1/2\"", true}, {"-6\"", true}, {"1.5\"", true}, {"12'-0''", false},
        {"12 ft", false}, {"\"", false}, {"3'4\"x", false}, {" 12' ", true}, {"'", false},
    };
    for (const auto& p : stopy)
        EXPECT_EQ(order::kusovnik_parser::is_imperial_length(parser_validation_T(p.v)), p.ano) << p.v;
    EXPECT_FALSE(order::kusovnik_parser::is_imperial_length(Bunka()));
    EXPECT_TRUE(order::kusovnik_parser::is_length(parser_validation_T("12'6\"")));
    EXPECT_TRUE(order::kusovnik_parser::is_length(parser_validation_T("2500")));
    EXPECT_EQ(order::kusovnik_parser::length_unit(parser_validation_T("12'")), u"ft-in"_s);
    EXPECT_EQ(order::kusovnik_parser::length_unit(parser_validation_T("2500")), u"mm"_s);
    EXPECT_EQ(order::kusovnik_parser::length_unit(parser_validation_T("IPE200")), std::nullopt);
    EXPECT_EQ(order::kusovnik_parser::length_unit(Bunka()), std::nullopt);

    // A count with its unit word, after the number or before it, or with the
    // captions and units the drawings' counts are read with, is the count.
    for (const char* s :
         {"1",    "2.0",   "2,0",    "100000", "2.0000000001", "2 ks",  "2 Stk.", "2x",     "x 2",   "3 pcs", "4 kusy",
          "ks 2", "Stk 2", "Stk. 2", "pcs 3",  "(2x)",         "2 off", "Qty: 2", "Anz. 2", "2 No.", "2 Nos"})
        EXPECT_TRUE(order::kusovnik_parser::is_count(parser_validation_T(s))) << s;
    for (const char* s : {"0", "-1", "2.5", "100001", "2.000000002", "", "x", "2,5 ks", "ks", "2 kg", "0 ks", "2 m",
                          "2x3", "kg 2", "m 2", "ks 2 ks", "ks 2,5", "ks 0"})
        EXPECT_FALSE(order::kusovnik_parser::is_count(parser_validation_T(s))) << s;
    EXPECT_EQ(order::kusovnik_parser::count_number(parser_validation_T("2,5 ks")), std::nullopt);  // no whole count
    EXPECT_EQ(order::kusovnik_parser::count_number(parser_validation_T("2,5")), 2.5);
    EXPECT_EQ(order::kusovnik_parser::count_number(parser_validation_T("Stk 12")), 12.0);
    EXPECT_TRUE(order::kusovnik_parser::is_count(parser_validation_T("7"), 7));
    EXPECT_FALSE(order::kusovnik_parser::is_count(parser_validation_T("8"), 7));

    for (const char* s : {"0.001", "100000", "12,5"})
        EXPECT_TRUE(order::kusovnik_parser::is_weight(parser_validation_T(s))) << s;
    for (const char* s : {"0", "0.0009", "100000.1", "abc"})
        EXPECT_FALSE(order::kusovnik_parser::is_weight(parser_validation_T(s))) << s;
}

TEST(HodnotyKusovnika, GradesAndTheirClasses) {
    const char* ano[] = {"S 235 JR", "St 37", "11 373", "17 240", "A 36", "1.4301", "1.0038", "304L", "E295",
                         "P265GH",   "GR50",  "RSt37-2", "316"};
    for (const char* s : ano) EXPECT_TRUE(order::kusovnik_parser::is_material_grade(parser_validation_T(s))) << s;
    const char* nie[] = {"18 000", "AISI 304", "EN 10025", "DX51D", "C45", "S", "", "1.43010", "3040"};
    for (const char* s : nie) EXPECT_FALSE(order::kusovnik_parser::is_material_grade(parser_validation_T(s))) << s;
    // The whole number is a grade; the real one prints as 11373.0 and is not.
    EXPECT_TRUE(order::kusovnik_parser::is_material_grade(Bunka(11373)));
    EXPECT_FALSE(order::kusovnik_parser::is_material_grade(Bunka(11373.0)));
    EXPECT_FALSE(order::kusovnik_parser::is_material_grade(Bunka()));

    const struct {
        Bunka v;
        const char* trieda;
    } triedy[] = {
        {parser_validation_T("S355J2+N"), "S355"}, {parser_validation_T("S235JRG2"), "S235"}, {parser_validation_T("St 37"), "S235"},   {parser_validation_T("St37-2"), "S235"},
        {parser_validation_T("St52-3"), "S355"},   {parser_validation_T("11 373"), "S235"},   {parser_validation_T("1.0570"), "S355"},  {parser_validation_T("1.8965"), "S460"},
        {parser_validation_T("1.4571"), "NEREZ"},  {parser_validation_T("316L"), "NEREZ"},    {parser_validation_T("3040"), "NEREZ"},   {parser_validation_T("1.4301 (AISI 304)"), "NEREZ"},
        {parser_validation_T("RSt37-2"), "RST37-2"}, {parser_validation_T("ČSN 11 373"), "ČSN11373"}, {parser_validation_T("E295"), "E295"}, {parser_validation_T("P265GH"), "P265"},
        {parser_validation_T("ST33"), "S185"},     {parser_validation_T("1.0035"), "S185"},   {parser_validation_T("1.0144"), "S275"},  {Bunka(11523), "S355"},
        {parser_validation_T("xyz"), "XYZ"},       {Bunka(), ""},           {parser_validation_T("  "), ""},
    };
    for (const auto& p : triedy)
        EXPECT_EQ(order::kusovnik_parser::material_class(p.v), base::to_q(p.trieda))
            << base::py::repr(p.v).toStdString();
}

TEST(HodnotyKusovnika, RowsThatAreNoCutParts) {
    for (const char* s : {"M16x60", "M 12", "DIN 931 M16", "_X", "Sechskantmutter", "Podložka 13", "EN 10025",
                          "ISO4017", "hex bolt", "Skrutka"})
        EXPECT_TRUE(order::kusovnik_parser::is_fastener(parser_validation_T(s))) << s;
    for (const char* s : {"M160", "IPE200", "", "EN"})
        EXPECT_FALSE(order::kusovnik_parser::is_fastener(parser_validation_T(s))) << s;
    EXPECT_FALSE(order::kusovnik_parser::is_fastener(Bunka()));

    for (const char* s : {"Schweißteil 100", "Schweissteil 100", "Podzostava A", "Baugruppe", "Zostava", "Zvarenec"})
        EXPECT_TRUE(order::kusovnik_parser::is_assembly_marker(parser_validation_T(s))) << s;
    EXPECT_FALSE(order::kusovnik_parser::is_assembly_marker(parser_validation_T("")));
    EXPECT_FALSE(order::kusovnik_parser::is_assembly_marker(parser_validation_T("IPE200")));

    for (const char* s : {"Rohrbogen 90", "Oblúk 90°", "elbow", "koleno 45", "90 koleno"})
        EXPECT_TRUE(order::kusovnik_parser::is_fitting(parser_validation_T(s))) << s;
    for (const char* s : {"90 oblúk", "", "IPE200"})
        EXPECT_FALSE(order::kusovnik_parser::is_fitting(parser_validation_T(s))) << s;

    // ROST is a grating but not in the words for stainless steel.
    for (const char* s : {"Gitterrost 30/3", "Rošt", "Meiser", "Grating", "Gitter", "Rost 30/2"})
        EXPECT_TRUE(order::kusovnik_parser::is_grating(parser_validation_T(s))) << s;
    for (const char* s : {"rostfrei", "ROSTFRI", "nichtrostend", "Blech nichtrostend 1.4301", "", "IPE200"})
        EXPECT_FALSE(order::kusovnik_parser::is_grating(parser_validation_T(s))) << s;
}

TEST(StlpceKusovnika, ScoresAndMedians) {
    const std::vector<Bunka> profily = {parser_validation_T("IPE200"), parser_validation_T("M16x60"), parser_validation_T("Gitterrost 30/3"), Bunka(), parser_validation_T(""),
                                        parser_validation_T("   "),    parser_validation_T("HEA200"), parser_validation_T("xyz")};
    EXPECT_DOUBLE_EQ(order::kusovnik_parser::score_column(profily, u"profile"_s), 2.0 / 3.0);
    EXPECT_EQ(
        order::kusovnik_parser::score_column({Bunka(), parser_validation_T(" "), parser_validation_T("")}, u"length"_s),
        0.0);
    EXPECT_EQ(order::kusovnik_parser::score_column({}, u"count"_s), 0.0);
    // A stainless part is no grating: it stays in the denominator.
    EXPECT_DOUBLE_EQ(order::kusovnik_parser::score_column(
                         {parser_validation_T("rostfrei"), parser_validation_T("1.4301")}, u"material"_s),
                     0.5);
    try {
        order::kusovnik_parser::score_column({parser_validation_T("A")}, u"assembly"_s);
        ADD_FAILURE() << "an unknown role was accepted";
    } catch (const base::ValueError& e) {
        EXPECT_EQ(e.reason(), u"neznáma rola: 'assembly'"_s);
    }

    EXPECT_EQ(order::kusovnik_parser::_median_num({parser_validation_T("3"), parser_validation_T("1"),
                                                   parser_validation_T("2"), parser_validation_T("10")}),
              3.0);
    EXPECT_EQ(order::kusovnik_parser::_median_num({parser_validation_T("1,5"), parser_validation_T("2,5")}), 2.5);
    EXPECT_EQ(order::kusovnik_parser::_median_num({parser_validation_T("a"), Bunka()}), std::nullopt);
    EXPECT_EQ(
        order::kusovnik_parser::_median_num({parser_validation_T("5"), parser_validation_T("x"), Bunka(1), Bunka(9.5)}),
        5.0);
}

TEST(StlpceKusovnika, RolesFromTheValues) {
    const order::kusovnik_parser::Stlpce priklad = {
        {0, {parser_validation_T("1"), parser_validation_T("2"), parser_validation_T("3")}},
        {1, {parser_validation_T("IPE200"), parser_validation_T("HEA100"), parser_validation_T("L50x5")}},
        {2, {parser_validation_T("2500"), parser_validation_T("3000"), parser_validation_T("1200")}},
        {3, {parser_validation_T("2"), parser_validation_T("4"), parser_validation_T("1")}},
        {4, {parser_validation_T("S235JR"), parser_validation_T("S355"), parser_validation_T("S235")}},
        {5, {parser_validation_T("12.5"), parser_validation_T("30.1"), parser_validation_T("7.7")}},
    };
    EXPECT_EQ(order::kusovnik_parser::classify_columns(priklad),
              (std::map<QString, int>{{u"profile"_s, 1}, {u"material"_s, 4}, {u"length"_s, 2}, {u"count"_s, 0}}));

    // Equal profile scores: the earlier column; exactly 0.6 passes.
    const order::kusovnik_parser::Stlpce rovnake = {
        {0, {parser_validation_T("IPE200"), parser_validation_T("HEA100")}},
        {1, {parser_validation_T("IPE300"), parser_validation_T("HEB100")}},
    };
    EXPECT_EQ(order::kusovnik_parser::classify_columns(rovnake).at(u"profile"_s), 0);
    const order::kusovnik_parser::Stlpce presne = {
        {7,
         {parser_validation_T("IPE200"), parser_validation_T("IPE300"), parser_validation_T("IPE400"),
          parser_validation_T("x"), parser_validation_T("y")}}};
    EXPECT_EQ(order::kusovnik_parser::classify_columns(presne).at(u"profile"_s), 7);
    EXPECT_TRUE(order::kusovnik_parser::classify_columns(presne, 0.61).empty());

    // Equal medians: the greater key is the length, the smaller the count.
    const order::kusovnik_parser::Stlpce medi = {{3, {parser_validation_T("5"), parser_validation_T("5")}},
                                                 {8, {parser_validation_T("5"), parser_validation_T("5")}}};
    EXPECT_EQ(order::kusovnik_parser::classify_columns(medi),
              (std::map<QString, int>{{u"length"_s, 8}, {u"count"_s, 3}}));
    // One numeric column: a length and no count.
    EXPECT_EQ(order::kusovnik_parser::classify_columns({{2, {parser_validation_T("2500")}}}),
              (std::map<QString, int>{{u"length"_s, 2}}));
    // Feet-inch values alone have no number; mixed ones rank by their millimetres.
    EXPECT_TRUE(
        order::kusovnik_parser::classify_columns({{0, {parser_validation_T("12'"), parser_validation_T("8\"")}}})
            .empty());
    EXPECT_EQ(order::kusovnik_parser::classify_columns(
                  {{0, {parser_validation_T("12'"), parser_validation_T("2500"), parser_validation_T("3000")}},
                   {1, {parser_validation_T("2"), parser_validation_T("3")}}}),
              (std::map<QString, int>{{u"length"_s, 0}, {u"count"_s, 1}}));
    // A zero score never wins, whatever the threshold.
    EXPECT_TRUE(order::kusovnik_parser::classify_columns({{0, {parser_validation_T("xyz")}}}, 0.0).empty());
    // A weight column between the length and the count stays unassigned.
    EXPECT_EQ(
        order::kusovnik_parser::classify_columns(
            {{0, {parser_validation_T("6000")}}, {1, {parser_validation_T("45,2")}}, {2, {parser_validation_T("4")}}}),
        (std::map<QString, int>{{u"length"_s, 0}, {u"count"_s, 2}}));
}

// A reader that scores the columns of many samples of one grid (the rows
// from each candidate first row of the data) judges each cell once: every
// sample's scores and roles are those of its values alone, a sample that
// starts above the first row too, and the stated figures noted while a
// record of them stands are those the samples judged alone note.
TEST(StlpceKusovnika, SamplesOfOneGridScoreAsEachAlone) {
    namespace kp = order::kusovnik_parser;
    const std::vector<std::vector<const char*>> stlpce = {
        {"Pos.", "1", "2", "M16x60", "3", "", "4", "5", "Gitterrost 30/3", "6", "7", "8"},
        {"Profil", "IPE200", "HEA 100", "M16x60", "L50x5", "", "IPE 300", "xyz", "Gitterrost 30/3", "UPN 100",
         "RHS 100x50x4", "HEB200"},
        {"Länge", "2500", "3000 mm", "60", "1,2 m", " ", "12'", "4'-6\"", "", "2.500", "6000", "abc"},
        {"Stk", "2 ks", "4", "8", "1", "", "2x", "Qty: 3", "", "0", "1,5", "10 Stk."},
        {"Güte", "S235JR", "S355", "8.8", "S235", "", "1.4301", "rostfrei", "", "S355J2", "", "S275"},
        {"kg", "12.5", "30,1", "0.1", "7.7", "", "abc", "1e20", "", "4,2", "94,1", "0"},
    };
    std::vector<std::vector<Bunka>> mriezka;
    QStringList texty;
    for (const auto& s : stlpce) {
        std::vector<Bunka> v;
        for (const char* t : s) {
            v.push_back(*t ? parser_validation_T(t) : Bunka());
            texty << QString::fromUtf8(t);
        }
        mriezka.push_back(std::move(v));
    }
    const size_t riadkov = mriezka[0].size(), dlzka = 6;
    const auto vzorka = [&](size_t od) {
        kp::Stlpce out;
        for (size_t c = 0; c < mriezka.size(); ++c)
            out.emplace_back(int(c), std::vector<Bunka>(mriezka[c].begin() + qsizetype(od),
                                                        mriezka[c].begin() + qsizetype(std::min(riadkov, od + dlzka))));
        return out;
    };
    const QStringList roly = {u"profile"_s, u"length"_s, u"count"_s, u"material"_s, u"weight"_s};
    const std::vector<size_t> starty = {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10, 11};
    // Each sample alone, its figures noted in `osebe`.
    std::map<std::tuple<size_t, int, QString>, double> skore;
    std::map<size_t, std::map<QString, int>> role;
    const base::figury::Zapis osebe;
    for (size_t od : starty) {
        const kp::Stlpce s = vzorka(od);
        for (const auto& [c, v] : s)
            for (const QString& r : roly) skore[{od, c, r}] = kp::score_column(v, r);
        role[od] = kp::classify_columns(s);
    }
    // All of them through one memory of the grid's cells, noted in `spolu`.
    kp::PosudkyBuniek posudky(1);
    const base::figury::Zapis spolu;
    for (size_t od : starty) {
        SCOPED_TRACE(od);
        const kp::Stlpce s = vzorka(od);
        for (const auto& [c, v] : s)
            for (const QString& r : roly)
                EXPECT_EQ(posudky.score(v, c, od, r), (skore[{od, c, r}])) << c << " " << r.toStdString();
        EXPECT_EQ(kp::classify_columns(s, od, posudky), role[od]);
    }
    for (const QString& t : texty) {
        EXPECT_EQ(spolu.presne(t), osebe.presne(t)) << t.toStdString();
        EXPECT_EQ(spolu.precitany(t), osebe.precitany(t)) << t.toStdString();
    }
    EXPECT_THROW(posudky.score(mriezka[0], 0, 1, u"assembly"_s), base::ValueError);
}

// A piece weight cell is read whole, as the order check reads it: a text
// with its unit or its thousands grouped is a weight; a text that only
// begins like one, or that float() alone reads, is named as a warning; a
// weight no piece has (below zero, not finite, above 1,000 t), written as a
// number or a text, is an error; 0 and an empty cell state none.
TEST(StlpceKusovnika, APieceWeightIsReadWhole) {
    namespace np = order::kusovnik_parser;
    const struct {
        Bunka cell;
        std::optional<double> kg;
        const char* sprava;
    } pripady[] = {
        {parser_validation_T("1,6 kg"), 1.6, ""},
        {parser_validation_T("1.234,5"), 1234.5, ""},
        {Bunka(7.85), 7.85, ""},
        {Bunka(12), 12.0, ""},
        {parser_validation_T("0"), {}, ""},
        {Bunka(0.0), {}, ""},
        {parser_validation_T(" "), {}, ""},
        {parser_validation_T("7,8,5"), {}, "zlá hmotnosť (varovanie): '7,8,5'"},
        {parser_validation_T("1e3"), {}, "zlá hmotnosť (varovanie): '1e3'"},
        {parser_validation_T("abc"), {}, "zlá hmotnosť (varovanie): 'abc'"},
        {parser_validation_T("-7,85"), {}, "zlá hmotnosť: '-7,85'"},
        {Bunka(-1.5), {}, "zlá hmotnosť: -1.5"},
        {parser_validation_T("1e20"), {}, "zlá hmotnosť: '1e20'"},
        {parser_validation_T("5000000"), {}, "zlá hmotnosť: '5000000'"},
        {Bunka(std::numeric_limits<double>::infinity()), {}, "zlá hmotnosť: inf"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(np::repr_ukazka(p.cell).toStdString());
        const np::HmotnostBunky h = np::citaj_hmotnost(p.cell);
        EXPECT_EQ(h.kg, p.kg);
        EXPECT_EQ(h.sprava, QString::fromUtf8(p.sprava));
        EXPECT_EQ(np::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                     {u"length"_s, parser_validation_T("1")},
                                     {u"weight"_s, p.cell}}),
                  *p.sprava ? QStringList{QString::fromUtf8(p.sprava)} : QStringList{});
    }
}

TEST(StlpceKusovnika, CheckOfAParsedPart) {
    const order::kusovnik_parser::Diel dobry = {{u"profile"_s, parser_validation_T("IPE200")},
                                                {u"length"_s, parser_validation_T("2500")},
                                                {u"count"_s, parser_validation_T("2")},
                                                {u"material"_s, parser_validation_T("S235")},
                                                {u"weight"_s, parser_validation_T("12,5")}};
    EXPECT_TRUE(order::kusovnik_parser::validate_part(dobry).isEmpty());

    const order::kusovnik_parser::Diel zly = {{u"count"_s, parser_validation_T("2.5")},
                                              {u"material"_s, parser_validation_T("XYZ")},
                                              {u"weight"_s, parser_validation_T("-1")}};
    EXPECT_EQ(order::kusovnik_parser::validate_part(zly),
              (QStringList{u"neznámy/zlý profil: None"_s, u"zlá dĺžka: None"_s, u"zlý počet: '2.5'"_s,
                           u"neznámy materiál (varovanie): 'XYZ'"_s, u"zlá hmotnosť: '-1'"_s}));

    const order::kusovnik_parser::Diel prazdny = {{u"profile"_s, parser_validation_T("")},
                                                  {u"length"_s, parser_validation_T("12'")},
                                                  {u"material"_s, parser_validation_T("")},
                                                  {u"weight"_s, parser_validation_T("")}};
    EXPECT_EQ(order::kusovnik_parser::validate_part(prazdny), QStringList{u"neznámy/zlý profil: ''"_s});

    // An empty count is an error, an absent one is not; a present but empty
    // "number" skips the count even when "count" holds 0.
    EXPECT_EQ(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                     {u"length"_s, parser_validation_T("1")},
                                                     {u"count"_s, parser_validation_T("")}}),
              QStringList{u"zlý počet: ''"_s});
    EXPECT_TRUE(order::kusovnik_parser::validate_part(
                    {{u"profile"_s, parser_validation_T("IPE200")}, {u"length"_s, parser_validation_T("1")}})
                    .isEmpty());
    EXPECT_TRUE(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                       {u"length"_s, parser_validation_T("1")},
                                                       {u"number"_s, Bunka()},
                                                       {u"count"_s, Bunka(0)}})
                    .isEmpty());
    EXPECT_EQ(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                     {u"length"_s, parser_validation_T("1")},
                                                     {u"number"_s, Bunka(0)}}),
              QStringList{u"zlý počet: 0"_s});

    // Weights: 0 passes, a text that is no number warns; the real grade
    // 11373.0 is no grade; literal forms of a real and of odd characters.
    EXPECT_TRUE(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                       {u"length"_s, Bunka(2500.0)},
                                                       {u"weight"_s, parser_validation_T("0")}})
                    .isEmpty());
    EXPECT_EQ(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                     {u"length"_s, parser_validation_T("1")},
                                                     {u"weight"_s, parser_validation_T("abc")}}),
              QStringList{u"zlá hmotnosť (varovanie): 'abc'"_s});
    EXPECT_EQ(order::kusovnik_parser::validate_part({{u"profile"_s, parser_validation_T("IPE200")},
                                                     {u"length"_s, Bunka(0.5)},
                                                     {u"material"_s, Bunka(11373.0)}}),
              (QStringList{u"zlá dĺžka: 0.5"_s, u"neznámy materiál (varovanie): 11373.0"_s}));
    EXPECT_EQ(
        order::kusovnik_parser::validate_part({{u"profile"_s, Bunka(0)}, {u"length"_s, parser_validation_T("1")}}),
        QStringList{u"neznámy/zlý profil: 0"_s});
    EXPECT_EQ(order::kusovnik_parser::validate_part(
                  {{u"profile"_s, parser_validation_T("it's\u00a0x\t")}, {u"length"_s, parser_validation_T("1")}}),
              QStringList{base::to_q("neznámy/zlý profil: \"it's\\xa0x\\t\"")});
}

// Weights and counts no order has are errors naming the value: a weight
// that is not finite or over 10^6 kg a piece (as a number or as text that
// reads as one), a count that is no whole number of pieces from one up.
TEST(StlpceKusovnika, WeightsAndCountsOutsideAnyOrder) {
    const Bunka velke = Bunka::integer(u"100000000000000000000"_s);
    const struct {
        Bunka weight, count;
        const char* sprava;  // the one message, or nullptr
    } pripady[] = {
        {Bunka(std::numeric_limits<double>::infinity()), Bunka(), "zlá hmotnosť: inf"},
        {Bunka(1e20), Bunka(), "zlá hmotnosť: 1e+20"},
        {parser_validation_T("1e20"), Bunka(), "zlá hmotnosť: '1e20'"},
        {parser_validation_T("-inf"), Bunka(), "zlá hmotnosť: '-inf'"},
        {velke, Bunka(), "zlá hmotnosť: 100000000000000000000"},
        {Bunka(1000000.0), Bunka(), nullptr},
        {parser_validation_T("1000000,5"), Bunka(), "zlá hmotnosť: '1000000,5'"},
        {parser_validation_T("abc"), Bunka(), "zlá hmotnosť (varovanie): 'abc'"},
        {Bunka(), Bunka(1e-320), "zlý počet: 1e-320"},
        {Bunka(), Bunka(0.9999999999), "zlý počet: 0.9999999999"},
        {Bunka(), Bunka(2.9999999999), nullptr},
        {Bunka(), Bunka(1), nullptr},
        {Bunka(), velke, "zlý počet: 100000000000000000000"},
        {Bunka(), Bunka(std::numeric_limits<double>::quiet_NaN()), "zlý počet: nan"},
    };
    for (const auto& p : pripady) {
        order::kusovnik_parser::Diel d{{u"profile"_s, parser_validation_T("IPE200")},
                                       {u"length"_s, parser_validation_T("2500")}};
        if (p.weight.kind != Bunka::Kind::None) d[u"weight"_s] = p.weight;
        if (p.count.kind != Bunka::Kind::None) d[u"count"_s] = p.count;
        const QStringList m = order::kusovnik_parser::validate_part(d);
        const std::string co = base::py::repr(p.weight).toStdString() + " / " + base::py::repr(p.count).toStdString();
        if (!p.sprava) {
            EXPECT_TRUE(m.isEmpty()) << co << ": " << m.join(QStringLiteral("; ")).toStdString();
        } else {
            EXPECT_EQ(m, QStringList{base::to_q(p.sprava)}) << co;
        }
    }
    EXPECT_FALSE(order::kusovnik_parser::is_count(Bunka(1e-320)));
    EXPECT_FALSE(order::kusovnik_parser::is_count(parser_validation_T("0.9999999999")));
    EXPECT_EQ(order::kusovnik_parser::_to_number(velke), 1e20);
}

// The shared strings of a workbook, in their order.
QStringList zdielane_texty(const QString& cesta) {
    int err = 0;
    zip_t* z = zip_open(cesta.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray xml;
    if (zip_file_t* f = zip_fopen(z, "xl/sharedStrings.xml", 0)) {
        char buf[8192];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) xml.append(buf, static_cast<qsizetype>(n));
        zip_fclose(f);
    }
    zip_discard(z);
    QStringList out;
    QXmlStreamReader r(xml);
    QString text;
    bool v_si = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            v_si = true;
            text.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && v_si) {
            text += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            v_si = false;
            out << text;
        }
    }
    return out;
}

TEST(StlpceKusovnika, SectionNamesOfARealWorkbook) {
    const QString cesta = testsupport::fixture("SectionSteelCalculationTool/Resources/Testing Sample.xlsx");
    if (cesta.isEmpty()) GTEST_SKIP() << "sample workbook not found";
    const QStringList texty = zdielane_texty(cesta);
    ASSERT_EQ(texty.size(), 59);
    QStringList prijate;
    std::vector<Bunka> stlpec;
    for (const QString& t : texty) {
        stlpec.emplace_back(t);
        if (order::kusovnik_parser::is_profile(t)) prijate << t;
    }
    // The GB/T 11263 H sections (their nominal sizes too, each the name of
    // several rows), the JIS H sections written with their four figures and
    // the GB/T 706 I-beams and channels are what the section reading of
    // every program reads them as.
    EXPECT_EQ(prijate, (QStringList{u"HM244*175*7*11"_s,
                                    u"HW200*200"_s,
                                    u"H200*200*8*12"_s,
                                    u"H200*204*12*12"_s,
                                    u"HM550*300"_s,
                                    u"H544*300*11*15"_s,
                                    u"H550*300*11*18"_s,
                                    u"HW500*500"_s,
                                    u"H492*465*15*20"_s,
                                    u"H502*465*15*25"_s,
                                    u"H502*470*20*25"_s,
                                    u"I450*150*11.5"_s,
                                    u"I45a"_s,
                                    u"[200*75*9"_s,
                                    u"[20b"_s,
                                    u"L160*100*16"_s,
                                    u"SHS200*100-300*150*5"_s,
                                    u"CFCHS200*150*10"_s,
                                    u"CFCHS300*250*200*150*10"_s,
                                    u"C160*60*20*2.0"_s,
                                    u"PL100*1000*10"_s,
                                    u"PL0~100*10*1000"_s,
                                    u"PL10*100~300*1000"_s,
                                    u"PLT300*500*10"_s,
                                    u"PLD10*500"_s,
                                    u"PL14*400*500-2PLT14*100.5*115+1.5PLO14*250"_s,
                                    u"RHSC835*764*570*499*20*350"_s}));
    for (const char* s : {"HW200*200", "I45a", "[20b", "L10/6.3", "Φ273*5"}) EXPECT_TRUE(texty.contains(base::to_q(s))) << s;
    EXPECT_DOUBLE_EQ(order::kusovnik_parser::score_column(stlpec, u"profile"_s), 27.0 / 59.0);
    EXPECT_TRUE(order::kusovnik_parser::classify_columns({{0, stlpec}}).empty());
}

}  // namespace

}  // namespace parser_validation_test
