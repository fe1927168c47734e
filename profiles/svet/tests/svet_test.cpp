// The world catalogue: keys and numbers, the table loader over small folders
// written by the tests, and the recogniser over the delivered tables.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "base/text.hpp"
#include "profiles/csv_citac.hpp"
#include "profiles/svet/svet.hpp"

namespace svet_test {

namespace {

using namespace profiles::svet;

using namespace Qt::StringLiterals;

// A folder of world tables written by a test; the catalogue reads it until
// the fixture ends, then the delivered tables again.
class Priecinok {
public:
    Priecinok() { profiles::svet::detail::nastav_priecinok(dir_.path()); }
    ~Priecinok() { profiles::svet::detail::nastav_priecinok(QString()); }
    void subor(const char* name, const QByteArray& content) {
        QFile f(dir_.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

const QByteArray kHlavicka = "nazov_kanonicky,aliasy,h,b,tw,tf,r1,r2,t,hmotnost_kg_m,zdroj\n";

TEST(WorldKey, Normalisation) {
    const std::pair<const char*, const char*> cases[] = {
        {"H-300×150×6.5×9", "H300x150x6.5x9"},
        {"hn 200 x 100", "HN200x100"},
        {"∠ 63×5", "L63x5"},
        {"I 12,5", "I12.5"},
        {"Двутавр 20Б1", "DVUTAVR20B1"},
        {"швеллер 24П", "SHVELLER24P"},
        {"3-1/2", "3-1/2"},
        {"HXB-2", "HxB2"},
        {"1,2,3", "1.2,3"},
        {"L 1, 5", "L1,5"},
        {"ГОСТ", "GOST"},
        {"Ёж щ", "ЁZHSHCH"},  // Ё is not in the table
        {"2*3·4", "2x3x4"},
        {"\u00a0hw\u2009300x300\u00a0", "HW300x300"},
        {"1--2", "12"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normalize(base::to_q(in)), base::to_q(out)) << in;
}

TEST(WorldKey, Numbers) {
    EXPECT_EQ(profiles::svet::cislo(u"3-1/2"_s), 3.5);
    EXPECT_EQ(profiles::svet::cislo(u"1/4"_s), 0.25);
    EXPECT_EQ(profiles::svet::cislo(u"6,5"_s), 6.5);
    EXPECT_EQ(profiles::svet::cislo(u".25"_s), 0.25);
    EXPECT_EQ(profiles::svet::cislo(u"\uff16"_s), 6.0);  // a full-width digit counts by its value
    EXPECT_THROW(profiles::svet::cislo(u"1/0"_s), base::ValueError);
    EXPECT_THROW(profiles::svet::cislo(u"x"_s), base::ValueError);

    EXPECT_EQ(fmt(300.0), u"300"_s);
    EXPECT_EQ(fmt(6.5), u"6.5"_s);
    EXPECT_EQ(fmt(4.5), u"4.5"_s);
    EXPECT_EQ(fmt(-0.0), u"0"_s);
    EXPECT_EQ(fmt(0.1 + 0.2), u"0.30000000000000004"_s);
    EXPECT_EQ(fmt(std::nullopt), QString());

    EXPECT_EQ(f(u" 12.5 "_s), 12.5);
    EXPECT_EQ(f(base::to_q("")), std::nullopt);
    EXPECT_EQ(f(std::nullopt), std::nullopt);
    EXPECT_EQ(f(u"6,5"_s), std::nullopt);
    EXPECT_EQ(f(u"-"_s), std::nullopt);
    EXPECT_EQ(f(u"nan"_s), std::nullopt);

    const std::tuple<double, double, double, double> masses[] = {
        {80, 80, 4, 9.22}, {100, 50, 5, 10.48}, {100, 100, 6, 16.98}, {100, 100, 10, 25.56}, {300, 300, 12, 103.67}};
    for (const auto& [a, b, t, kg] : masses) EXPECT_EQ(jakel_mass(a, b, t), kg) << a << "x" << b << "x" << t;
}

TEST(WorldCsv, Dialect) {
    const auto rows = profiles::detail::citaj_csv(
        u"a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\rlast,,\rq\"uote,\"\"\n"_s);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (QStringList{"x, y", "say \"hi\"", "two\nlines"}));
    EXPECT_EQ(rows[2], (QStringList{"last", "", ""}));
    EXPECT_EQ(rows[3], (QStringList{"q\"uote", ""}));
}

TEST(WorldTables, LoaderRules) {
    Priecinok d;
    d.subor("gb_h.csv", kHlavicka +
                            "HN200x100,a||b|,200,100,5.5,8,13,,,21.3,src\n"
                            "hn150x75,,150,75,5,7,8,,,14.3,\n"
                            "\n"
                            "\"HN,X\",,1,2,3,4,,,,,\"multi\nline\"\n");
    d.subor("gb_i.csv", "nazov_kanonicky,aliasy,h,b,tw,tf,r1,r2,t,hmotnost_kg_m\n"
                        "I10,,100,68,4.5,7.6,6.5,3.3,,11.26\n"
                        "I10b,I10,100,70,6.5,7.6,6.5,3.3,,12.5\n");  // takes the key I10 over
    d.subor("gb_c.csv", kHlavicka);                                   // header only
    d.subor("GB_L.csv", kHlavicka + "L20x20x3,,20,20,3,3,,,3,,\n");  // not a table name
    d.subor("gb_l.CSV", kHlavicka + "L20x20x3,,20,20,3,3,,,3,,\n");  // not ".csv"
    d.subor("notes.txt", "x");

    const Tabulky& t = load();
    EXPECT_EQ(t.size(), 3u);
    EXPECT_TRUE(t.count(u"gb_c"_s) && t.at(u"gb_c"_s).empty());
    EXPECT_EQ(lookup(u"gb_l"_s, u"L20x20x3"_s), nullptr);

    // Designation, non-empty aliases and the dimension keys share one row.
    const auto row = lookup(u"gb_h"_s, u"HN200x100"_s);
    ASSERT_NE(row, nullptr);
    for (const char* k : {"A", "B", "H200x100x5.5x8", "HN200x100x5.5x8"}) EXPECT_EQ(lookup(u"gb_h"_s, base::to_q(k)), row) << k;
    EXPECT_EQ(row->zdroj, u"src"_s);
    EXPECT_EQ(row->hmotnost_kg_m, 21.3);
    EXPECT_EQ(row->t, std::nullopt);
    EXPECT_EQ(t.at(u"gb_h"_s).size(), 5u + 2u + 3u);
    // A designation in small letters gets the plain H key but no prefixed one.
    EXPECT_NE(lookup(u"gb_h"_s, u"H150x75x5x7"_s), nullptr);
    EXPECT_EQ(lookup(u"gb_h"_s, u"HN150x75x5x7"_s), nullptr);
    EXPECT_EQ(lookup(u"gb_h"_s, u"HN150x75"_s)->zdroj, QString(""));
    EXPECT_EQ(lookup(u"gb_h"_s, u"HN,x"_s)->zdroj, u"multi\nline"_s);

    // The later line of a table wins a shared key; no zdroj column gives none.
    EXPECT_EQ(lookup(u"gb_i"_s, u"I10"_s)->nazov_kanonicky, u"I10b"_s);
    EXPECT_EQ(lookup(u"gb_i"_s, u"I10"_s)->zdroj, std::nullopt);
    EXPECT_NE(lookup(u"gb_i"_s, u"I100x68x4.5"_s), nullptr);

    const profiles::svet::Profil p = profil(u"gb_h"_s, *row);
    EXPECT_EQ(p.norma, u"GB/T 11263"_s);
    EXPECT_EQ(p.rodina, u"I"_s);
    EXPECT_EQ(p.dstv_kod, u"I"_s);
    EXPECT_EQ(p.nazov_kanonicky, u"HN200x100"_s);
    EXPECT_THROW(profil(u"gb_x"_s, *row), base::KeyError);
}

TEST(WorldTables, FailuresKeepWhatWasLoaded) {
    Priecinok d;
    d.subor("aisc_hp.csv", kHlavicka + "HP14X73,,345,370,12.8,12.8,,,,109,\n");
    d.subor("gb_c.csv", kHlavicka + "[5,,50,37,4.5,7,7,3.5,,5.438,\xff\n");  // not UTF-8
    d.subor("gb_i.csv", kHlavicka + "I10,,100,68,4.5,7.6,,,,11.26,\n");
    EXPECT_THROW(load(), ChybaTabuliek);
    // The table read before the bad file stays; the bad one and the later
    // ones are absent, and the folder is not read again.
    const Tabulky& t = load();
    EXPECT_EQ(t.size(), 1u);
    EXPECT_NE(lookup(u"aisc_hp"_s, u"HP14x73"_s), nullptr);
    EXPECT_EQ(lookup(u"gb_i"_s, u"I10"_s), nullptr);
}

TEST(WorldTables, BrokenFilesAndMissingFolder) {
    {
        Priecinok d;
        d.subor("gb_i.csv", "nazov_kanonicky,aliasy,h\nI10,,100\n");  // required columns missing
        EXPECT_THROW(load(), ChybaTabuliek);
        EXPECT_THROW(load(), ChybaTabuliek);  // the first table failed: the next call tries again
    }
    {
        Priecinok d;
        d.subor("gb_i.csv", kHlavicka + "I10\n");  // no aliasy cell
        EXPECT_THROW(load(), ChybaTabuliek);
    }
    {
        Priecinok d;  // a byte-order mark becomes part of the first column's name
        d.subor("gb_i.csv", "\xef\xbb\xbf" + kHlavicka + "I10,,100,68,4.5,7.6,,,,11.26,\n");
        EXPECT_THROW(load(), ChybaTabuliek);
    }
    {
        Priecinok d;
        d.subor("gb_i.csv", "nazov_kanonicky,aliasy,h\n");  // header only: columns not checked
        EXPECT_NO_THROW(load());
    }
    profiles::svet::detail::nastav_priecinok(QStringLiteral("/nonexistent/profily_svet_data"));
    EXPECT_THROW(lookup(u"gb_i"_s, u"I10"_s), ChybaTabuliek);
    EXPECT_THROW(lookup(u"gb_i"_s, u"I10"_s), ChybaTabuliek);
    EXPECT_THROW(rozpoznaj(u"I20a"_s), ChybaTabuliek);
    profiles::svet::detail::nastav_priecinok(QString());
}

TEST(WorldTables, DeliveredBesideTheProgram) {
    EXPECT_TRUE(data_dir().endsWith(QLatin1String("/profily_svet_data")));
    const Tabulky& t = load();
    for (const MetaTabulky& m : TABLE_META) EXPECT_TRUE(t.count(QString::fromLatin1(m.nazov))) << m.nazov;
}

struct Ocakavane {
    const char* text;
    const char* norma;
    const char* nazov;
    std::optional<double> h, b, tw, tf, r1, r2, t, kg;
    const char* dstv;
    const char* poznamka;  // nullptr: none
};

void over(const Ocakavane& c, const std::optional<QString>& kontext = std::nullopt) {
    const auto p = rozpoznaj(base::to_q(c.text), kontext);
    ASSERT_TRUE(p) << c.text;
    EXPECT_EQ(p->norma, base::to_q(c.norma)) << c.text;
    EXPECT_EQ(p->nazov_kanonicky, base::to_q(c.nazov)) << c.text;
    EXPECT_EQ(p->h, c.h) << c.text;
    EXPECT_EQ(p->b, c.b) << c.text;
    EXPECT_EQ(p->tw, c.tw) << c.text;
    EXPECT_EQ(p->tf, c.tf) << c.text;
    EXPECT_EQ(p->r1, c.r1) << c.text;
    EXPECT_EQ(p->r2, c.r2) << c.text;
    EXPECT_EQ(p->t, c.t) << c.text;
    EXPECT_EQ(p->hmotnost_kg_m, c.kg) << c.text;
    EXPECT_EQ(p->dstv_kod, base::to_q(c.dstv)) << c.text;
    EXPECT_EQ(p->poznamka, c.poznamka ? std::optional(base::to_q(c.poznamka)) : std::nullopt) << c.text;
    EXPECT_EQ(p->zdroj, std::nullopt) << c.text;
}

TEST(WorldRecogniser, RecordsBuiltFromTheName) {
    const auto x = std::nullopt;
    const char* n1 = "rozmery v palcoch prepočítané na mm";
    const char* n2 = "rozmery podľa ASME B36.10 v palcoch prepočítané na mm";
    const char* n3 = "rozmery z názvu; polomer zaoblenia nie je v tabuľke — r = 0";
    const char* n4 = "rozmery nie sú v tabuľke (ГОСТ Р 57837 / 26020)";
    const char* n5 = "AISC kanál (palce); dimenzie rieši Converter";
    const char* n6 = "CISC kanál (metrický); dimenzie rieši Converter";
    const Ocakavane cases[] = {
        // Sizes the AISC table lacks (it answers the others, below).
        {"HSS 6 x 4 x 1/16", "ASTM A500", "HSS6x4x1/16", 152.4, 101.6, x, x, 3.17, 3.17, 1.59, x, "M", n1},
        {"HSS 3-1/2 x 3-1/2 x 1/16", "ASTM A500", "HSS3-1/2x3-1/2x1/16", 88.9, 88.9, x, x, 3.17, 3.17, 1.59, x, "M",
         n1},
        {"HSS200x100x8", "ASTM A500", "HSS200x100x8", 200, 100, x, x, 16, 16, 8, x, "M", nullptr},
        {"HSS6x4x.0625", "ASTM A500", "HSS6x4x.0625", 152.4, 101.6, x, x, 3.17, 3.17, 1.59, x, "M", n1},
        {"HSS5.563x.100", "ASTM A500", "HSS5.563x.100", 141.3, 141.3, x, x, 0.0, 0.0, 2.54, x, "RO", n1},
        {"PIPE 2 STD", "ASME B36.10", "PIPE2STD", 60.32, 60.32, x, x, 0.0, 0.0, 3.91, x, "RO", n2},
        {"pipe 2 std", "ASME B36.10", "PIPE2STD", 60.32, 60.32, x, x, 0.0, 0.0, 3.91, x, "RO", n2},
        {"PIPE 2 XS", "ASME B36.10", "PIPE2xS", 60.32, 60.32, x, x, 0.0, 0.0, 5.54, x, "RO", n2},
        {"PIPE 1-1/2 STD", "ASME B36.10", "PIPE1-1/2STD", 48.26, 48.26, x, x, 0.0, 0.0, 3.68, x, "RO", n2},
        // A whole number and a fraction parted by a blank are one figure.
        {"PIPE 1 1/2 STD", "ASME B36.10", "PIPE1-1/2STD", 48.26, 48.26, x, x, 0.0, 0.0, 3.68, x, "RO", n2},
        {"H-300×150×6.5×9", "JIS G 3192", "H300x150x6.5x9", 300, 150, 6.5, 9, 0.0, 0.0, x, x, "I", n3},
        {"I 100x75x5x8", "JIS G 3192", "I100x75x5x8", 100, 75, 5, 8, 0.0, 0.0, x, x, "I", n3},
        {"20Б1", "ГОСТ Р 57837", "20Б1", x, x, x, x, x, x, x, x, "I", n4},
        {"30Ш2", "ГОСТ Р 57837", "30Ш2", x, x, x, x, x, x, x, x, "I", n4},
        {"35K1", "ГОСТ Р 57837", "35К1", x, x, x, x, x, x, x, x, "I", n4},
        {"C15x50", "CISC/AISC", "C15x50", x, x, x, x, x, x, x, 74.41, "U", n5},
        {"C3x4.1", "CISC/AISC", "C3x4.1", x, x, x, x, x, x, x, 6.1, "U", n5},
        {"C380x74", "CISC/AISC", "C380x74", x, x, x, x, x, x, x, 74, "U", n6},
        {"MC12x10.6", "CISC/AISC", "MC12x10.6", x, x, x, x, x, x, x, 10.6, "U", n6},
        {"STKR400 100×50×3.2", "JIS G 3466", "STKR100x50x3.2", 100, 50, 3.2, 3.2, 6.4, 6.4, 3.2,
         jakel_mass(100, 50, 3.2), "M", nullptr},
        {"STK 165.2×5.0", "JIS G 3444", "STK165.2x5", 165.2, 165.2, 5, 5, 0.0, 0.0, 5, 19.75, "RO", nullptr},
        {"STK1016x9", "JIS G 3444", "STK1016x9", 1016, 1016, 9, 9, 0.0, 0.0, 9, 223.51, "RO", nullptr},
        {"STK400 1016x9", "JIS G 3444", "STK1016x9", 1016, 1016, 9, 9, 0.0, 0.0, 9, 223.51, "RO", nullptr},
        {"□100×4", "GB/T 6728", "□100x100x4", 100, 100, 4, 4, 8.0, 8.0, 4, jakel_mass(100, 100, 4), "M", nullptr},
        {"□120×80×5", "GB/T 6728", "□120x80x5", 120, 80, 5, 5, 10.0, 10.0, 5, jakel_mass(120, 80, 5), "M", nullptr},
        {"○89×4", "GB/T 6728", "○89x4", 89, 89, 4, 4, 0.0, 0.0, 4, 8.38, "RO", nullptr},
        {"□\uff11\uff10\uff10×\uff14", "GB/T 6728", "□100x100x4", 100, 100, 4, 4, 8.0, 8.0, 4, jakel_mass(100, 100, 4),
         "M", nullptr},
    };
    for (const Ocakavane& c : cases) over(c);
    for (const char* none : {"", "   ", "---", "PIPE 7 STD", "PIPE 1/2 1/2 STD", "100Б1", "W13x26", "HP360x109",
                             "HSS6x4x1/0", "HSS6x4x3/2", "XYZ"})
        EXPECT_EQ(rozpoznaj(base::to_q(none)), std::nullopt) << none;
}

TEST(WorldRecogniser, RowsOfTheDeliveredTables) {
    struct Case {
        const char* text;
        const char* norma;
        const char* nazov;
        const char* dstv;
    };
    const Case cases[] = {
        {"HP14x73", "AISC (ASTM A6)", "HP14X73", "I"},
        {"S 24 x 121", "AISC (ASTM A6)", "S24X121", "I"},
        {"WT22x204", "AISC (ASTM A6)", "WT22X204", "T"},
        {"M12.5X12.4", "AISC (ASTM A6)", "M12.5X12.4", "I"},
        {"HW300x300", "GB/T 11263", "HW300x300", "I"},
        {"HN 200 x 100", "GB/T 11263", "HN200x100", "I"},
        {"I20a", "GB/T 706", "I20a", "I"},
        {"I12", "GB/T 706", "I12", "I"},
        {"[14a", "GB/T 706", "[14a", "U"},
        {"[6.3", "GB/T 706", "[6.3", "U"},
        {"ISA 50x50x6", "IS 808", "ISA50x50x6", "L"},
        {"∠75×8", "GB/T 706", "L75x75x8", "L"},
        {"L75x8", "GB/T 706", "L75x75x8", "L"},
        {"L8x6x1/2", "AISC (ASTM A6)", "L8X6X1/2", "L"},
        {"L8x6x.5", "AISC (ASTM A6)", "L8X6X1/2", "L"},  // its inch figures' values
        {"L4X4X1/2", "AISC (ASTM A6)", "L4X4X1/2", "L"},
        {"L 4 x 4 x 0.5", "AISC (ASTM A6)", "L4X4X1/2", "L"},
        {"W12x26", "AISC (ASTM A6)", "W12X26", "I"},
        {"W310x38.7", "AISC (ASTM A6)", "W12X26", "I"},  // its metric designation
        {"HSS 6 x 4 x 1/4", "ASTM A500", "HSS6X4X.250", "M"},
        {"HSS 3-1/2 x 3-1/2 x 1/4", "ASTM A500", "HSS3-1/2X3-1/2X.250", "M"},
        {"HSS6x4x.375", "ASTM A500", "HSS6X4X.375", "M"},
        // A round one by its name, its inch figures written otherwise and
        // its metric designation.
        {"HSS5.563x.258", "ASTM A500", "HSS5.563X.258", "RO"},
        {"HSS 11.75 x 1/4", "ASTM A500", "HSS11.75X.250", "RO"},
        {"HSS299.72X6.4", "ASTM A500", "HSS11.75X.250", "RO"},
        {"HN198x99x4.5x7", "GB/T 11263", "HN198x99x4.5x7", "I"},    // the standard's second variant of HN 200x100
        {"HN 200x100x4.5x7", "GB/T 11263", "HN198x99x4.5x7", "I"},  // ... under its nominal size
        {"HN200x100x5.5x8", "GB/T 11263", "HN200x100", "I"},
        {"I 200x100x7x10", "JIS G 3192", "I200x100x7x10", "I"},
        {"I600x190x16x35", "JIS G 3192", "I600x190x16x35", "I"},
        {"610UB125", "AS/NZS 3679.1", "610UB125", "I"},
        {"380PFC", "AS/NZS 3679.1", "380PFC", "U"},
        // AISC pipe by its name and its metric name; the table's row wins
        // over the B36.10 list (Pipe12XS is 323.8, not 12.75 in).
        {"Pipe6SCH40", "ASME B36.10", "Pipe6SCH40", "RO"},
        {"Pipe150STD", "ASME B36.10", "Pipe6SCH40", "RO"},
        {"PIPE 12 XS", "ASME B36.10", "Pipe12XS", "RO"},
        {"Pipe 3 1/2 SCH80", "ASME B36.10", "Pipe3-1/2SCH80", "RO"},
    };
    for (const Case& c : cases) {
        const auto p = rozpoznaj(base::to_q(c.text));
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->norma, base::to_q(c.norma)) << c.text;
        EXPECT_EQ(p->nazov_kanonicky, base::to_q(c.nazov)) << c.text;
        EXPECT_EQ(p->dstv_kod, base::to_q(c.dstv)) << c.text;
        EXPECT_FALSE(p->zdroj.value_or(QString()).isEmpty()) << c.text;
    }
    // An AISC hollow section carries the published weight of its size.
    EXPECT_EQ(rozpoznaj(u"HSS6X4X1/4"_s)->hmotnost_kg_m, 23.2);
    EXPECT_EQ(rozpoznaj(u"HSS 8 x 8 x 3/8"_s)->hmotnost_kg_m, 56.0);
    EXPECT_EQ(rozpoznaj(u"Pipe6SCH40"_s)->hmotnost_kg_m, 28.3);
    EXPECT_EQ(rozpoznaj(u"PIPE 12 XS"_s)->h, 323.8);
    // us_hss.csv: HSS11.75X.250 is 300 across, not the 298.45 of 11.75 in.
    EXPECT_EQ(rozpoznaj(u"HSS11.75X.250"_s)->h, 300.0);
    EXPECT_EQ(rozpoznaj(u"HSS11.75X.250"_s)->hmotnost_kg_m, 45.7);
    // A JIS I-beam of the table keeps its radii and mass; one the table
    // lacks is built from its name with r = 0.
    const auto i = rozpoznaj(u"I 150x75x5.5x9.5"_s);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->r1, std::nullopt);  // not readable in the source
    EXPECT_EQ(i->r2, 4.5);
    EXPECT_EQ(i->hmotnost_kg_m, 17.1);
    EXPECT_EQ(rozpoznaj(u"I 150x75x5x7"_s)->r1, 0.0);
    // The Russian and Japanese angle tables have no values in the section
    // data: their designations are not recognised from the delivered tables.
    for (const char* none : {"Швеллер 20П", "20П", "Двутавр 20", "L 150x100x15"})
        EXPECT_EQ(rozpoznaj(base::to_q(none)), std::nullopt) << none;
}

TEST(WorldRecogniser, GostFamiliesOverTheirTables) {
    // The ГОСТ families over small tables written here (values are test data).
    Priecinok d;
    d.subor("gost_dvojtavr.csv", kHlavicka + "20,,200,100,5.2,8.4,,,,21,t\n");
    d.subor("gost_shveler.csv", kHlavicka + "20П,,200,76,5.2,9,,,,18.4,t\n6.5У,,65,36,4.4,7.2,,,,5.9,t\n");
    const std::pair<const char*, const char*> cases[] = {
        {"Швеллер 20П", "20П"}, {"20П", "20П"}, {"швеллер 6,5У", "6.5У"}, {"Двутавр 20", "20"}, {"I20 ГОСТ 8239", "20"}};
    for (const auto& [text, nazov] : cases) {
        const auto p = rozpoznaj(base::to_q(text));
        ASSERT_TRUE(p) << text;
        EXPECT_EQ(p->nazov_kanonicky, base::to_q(nazov)) << text;
        EXPECT_TRUE(p->norma.startsWith(u"ГОСТ 82"_s)) << text;
    }
    // A bare number is a ГОСТ 8239 I-beam only with a hint naming GOST.
    EXPECT_EQ(rozpoznaj(u"20"_s, u"ГОСТ 8239-89"_s)->norma, u"ГОСТ 8239-89"_s);
    EXPECT_EQ(rozpoznaj(u"20"_s, u"gost"_s)->nazov_kanonicky, u"20"_s);
    EXPECT_EQ(rozpoznaj(u"20"_s), std::nullopt);
    EXPECT_EQ(rozpoznaj(u"20"_s, u"двутавр"_s), std::nullopt);
    // The hyphen between digits stays in the key, so the standard's year
    // takes the text out of the I-beam-with-standard family.
    EXPECT_EQ(rozpoznaj(u"I20 ГОСТ 8239-89"_s), std::nullopt);
}

TEST(WorldRecogniser, LookupOrderOverSmallTables) {
    Priecinok d;
    d.subor("aisc_l_unequal.csv", kHlavicka + "L75x8,,75,75,8,8,,,8,,aisc\n");
    d.subor("gb_l.csv", kHlavicka + "L75x75x8,,75,75,8,8,9,,8,,gb\n");
    d.subor("is_isa.csv", kHlavicka + "ISA60x60x5,,60,60,5,5,6.5,,5,,is\n");
    d.subor("gb_h.csv", kHlavicka + "HN200x100,,200,100,5.5,8,,,,,gb\n");
    EXPECT_EQ(rozpoznaj(u"L75x8"_s)->zdroj, u"aisc"_s);
    EXPECT_EQ(rozpoznaj(u"L75x75x8"_s)->zdroj, u"gb"_s);
    EXPECT_EQ(rozpoznaj(u"∠60x5"_s)->zdroj, u"is"_s);
    // Without a row the GB H families give nothing: the JIS reading needs a digit after the H.
    EXPECT_EQ(rozpoznaj(u"HW300x300"_s), std::nullopt);
    EXPECT_EQ(rozpoznaj(u"HW300x300x10x15"_s), std::nullopt);
}

}  // namespace

}  // namespace svet_test
