// The order check from the bill report to the exported table: tails of
// positions, bill lengths and counts, items merged from report rows, the
// sheet choice and the loader's failure texts, drawing parts merged per
// position, the comparison of a pair with its notes, the staged pairing,
// the row order, the counts and both exports (the workbook read back by our
// own reader and, where installed, by openpyxl for its formatting).

#include <gtest/gtest.h>

#include <deque>
#include <iostream>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "drawing/preklad.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"
#include "testsupport/qt_print.hpp"

namespace kontrola_porovnanie_test {

using namespace order::kontrola_zakazky;

namespace np = order::kusovnik_parser::parser;
using base::Json;

namespace {

using namespace Qt::StringLiterals;

// Builds a report literal in place. Json::parse throws on malformed text, so a typo in a fixture
// ends the test instead of passing as an empty report.
Json kontrola_porovnanie_J(const char* s) { return Json::parse(s); }

// A translator for one test, removed afterwards.
struct Preklad {
    // The translator is process-wide state, so while this object lives it also serves code that
    // knows nothing of it, such as the exports.
    explicit Preklad(drawing::Prekladac p) { drawing::nastav_prekladac(std::move(p)); }
    // An empty function puts the source texts back. As a destructor it also runs when a failed
    // ASSERT leaves the scope early, so later tests still see the untranslated texts they compare
    // with.
    ~Preklad() { drawing::nastav_prekladac({}); }
};

// An empty data directory means that the section tables were not found. The tests that pair and
// compare by section ask this first and skip, since without the tables their expected results
// would not hold.
bool tabulky() { return !testsupport::data_dir().isEmpty(); }

// ------------------------------------------------------------ vocabulary ----

TEST(SlovnikKontroly, StatesTextsAndRecords) {
    // The order matters as well as the members: suhrn() returns its counts in this order, and the
    // tests below read them by index, 0 for "ok", 1 for "nesedi", 2 for "chyba" and 4 for
    // "navyse".
    EXPECT_EQ(STAVY(), (QStringList{"ok", "nesedi", "chyba", "nespracovat", "navyse"}));
    QString znacky;
    // Joining the marks in state order lets one string pin both the mark of each state and the
    // order of the states.
    for (const QString& s : STAVY()) znacky += ZNACKA(s);
    EXPECT_EQ(znacky, u"\u2713\u26A0\u2717\u25A2+"_s);
    EXPECT_EQ(popis_stavu(QStringLiteral("navyse")), u"+ navyše"_s);
    EXPECT_EQ(popis_stavu(QStringLiteral("nesedi")), u"\u26A0 nesedí"_s);  // U+26A0 without U+FE0F
    // "ulozene" is an NC1 state, not a state of a comparison row. popis_stavu() throws on a key
    // outside STAVY(), while popis_nc1() below hands an unknown key back as it came.
    EXPECT_THROW(popis_stavu(QStringLiteral("ulozene")), base::KeyError);
    EXPECT_EQ(popis_nc1(QStringLiteral("ulozene")), u"\U0001F4BE uložené"_s);
    EXPECT_EQ(popis_nc1(QString()), QString());
    EXPECT_EQ(popis_nc1(QStringLiteral("xyz")), u"xyz"_s);
    EXPECT_EQ(popis_dovodu(QString()), QString());
    EXPECT_EQ(popis_dovodu(QStringLiteral("rost")), u"rošt"_s);
    EXPECT_EQ(NC1_SUHRN(), (QStringList{"ulozene", "ok", "overit", "rucne"}));
    EXPECT_EQ(NC1_NA_RIESENIE(), (QStringList{"rucne", "overit"}));
    EXPECT_EQ(PRIPONY(), (QStringList{".xlsx", ".xlsm", ".xls", ".csv", ".txt", ".pdf"}));
    {
        // The texts are looked up at each call: a translator installed later is used.
        Preklad p([](const QString& t) { return t == u"+ navyše"_s ? u"+ extra"_s : (t == u"✓ sedí"_s ? QString() : QString()); });
        // The installed function answers one text and returns an empty string for the others, so
        // this line and the next cover both a replaced text and a kept one.
        EXPECT_EQ(popis_stavu(QStringLiteral("navyse")), u"+ extra"_s);
        EXPECT_EQ(popis_stavu(QStringLiteral("ok")), u"✓ sedí"_s);  // an empty translation keeps the text
    }
    // The inner scope has ended and with it the translator, so the source text is back.
    EXPECT_EQ(popis_stavu(QStringLiteral("navyse")), u"+ navyše"_s);
    // Two records built from a state alone: a note added to the first must not show up in the
    // second, and the fields not given start empty.
    RiadokPorovnania a{QStringLiteral("navyse")}, b{QStringLiteral("ok")};
    a.poznamky << QStringLiteral("x");
    EXPECT_TRUE(b.poznamky.isEmpty());
    EXPECT_TRUE(a.pozicia.isEmpty());
    // The three optionals are tested in one expression: a length or count that was not read is
    // absent, which is different from zero.
    EXPECT_FALSE(a.dlzka_k || a.pocet_k || a.pocet_v);
    const DielVykresov d{QStringLiteral("1")};
    EXPECT_EQ(d.pocet, 0);
    EXPECT_TRUE(d.nc1.isEmpty());
    EXPECT_EQ(d.r, nullptr);
}

// ---------------------------------------------------- keys, lengths, counts ----

TEST(KlucePozicii, TailsOfEverySpelling) {
    // The tail is the last run of digits without its leading zeros, so "position 0010" gives 10,
    // while "A_x00" keeps a single 0. One ".nc1" suffix is dropped before that: "x.nc1.nc1"
    // becomes "x.nc1" and its tail is the 1 of the suffix left over. Without digits the last
    // segment counts, in lower case ("A/B" gives "b"), and a position word such as "No" leaves
    // nothing.
    const struct {
        const char* v;
        const char* ch;
    } pripady[] = {{"Pos. 364", "364"}, {"b_k2-364.nc1", "364"}, {"Teil-12", "12"}, {"position 0010", "10"},
                   {"pos03", "3"},     {"Nordwand 3", "3"},      {"A_12-007.NC1", "7"}, {"B1:003#2", "2"},
                   {"x.nc1.nc1", "1"}, {"No", ""},               {"   ", ""},         {"D204-007", "7"},
                   {"A/B", "b"},       {"a/b", "b"},             {"A_x00", "0"}};
    for (const auto& p : pripady) EXPECT_EQ(chvost(base::to_q(p.v)), base::to_q(p.ch)) << p.v;
    // An absent position has an empty tail, the same as a blank one.
    EXPECT_EQ(chvost(std::optional<QString>()), QString());
    // The tail comes from the text of the canonical key, so a floating-point 364.0 ends in 0 and
    // not in 364. A position that arrives as a double therefore loses its number here.
    EXPECT_EQ(chvost(kanon(364.0)), QStringLiteral("0"));
}

// The unit decides how the value is read. Without a unit the last of two different separators is
// the decimal one, so "1.234,5" and "1,234.5" both give 1234.5. With "ft-in" a foot or inch mark
// is required, so a bare "600" gives no length.
TEST(KlucePozicii, BillLengthsInMillimetres) {
    const std::optional<QString> FT = QStringLiteral("ft-in");
    const struct {
        Json v;
        std::optional<QString> unit;
        std::optional<double> mm;
    } pripady[] = {
        {"1 234,5", {}, 1234.5},
        {"1.234,5", {}, 1234.5},
        {"1,234.5", {}, 1234.5},
        {"600", {}, 600.0},
        {600, {}, 600.0},
        {600.5, QStringLiteral("mm"), 600.5},
        {"0", {}, {}},
        {"-5", {}, {}},
        {"", {}, {}},
        {"12 mm", {}, {}},
        {nullptr, {}, {}},
        {"1\u00a0200", {}, 1200.0},
        {"2'-0\"", FT, 609.6},
        {"1'6 1/2\"", FT, 469.9},
        {"6 1/2\"", FT, 165.1},
        {"3'", FT, 914.4},
        {"2' 3\"", FT, 685.8},
        {"0'-0\"", FT, {}},
        {"600", FT, {}},
        {"12'-6.5\"", FT, 3822.7},
        {"2'-6 1/0\"", FT, {}},
        {"9" + std::string(400, '9'), {}, {}},
        // Feet and inches in no form the bill reader takes are no length,
        // never the figures a search finds in them.
        {"2'-1/2\"", FT, {}},
        {"1.2'", FT, {}},
        {"1O'-6\"", FT, {}},
        {"12' 6\" x", FT, {}},
        {"-6\"", FT, {}},
    };
    // The results are compared exactly, without a tolerance: 1'6 1/2" is 18.5 in × 25.4 = 469.9 mm
    // and 12'-6.5" is 150.5 in × 25.4 = 3822.7 mm. Zero, negative and overflowing values and a
    // fraction over zero give no length at all, so no later step can take them for a measured 0.
    for (const auto& p : pripady) EXPECT_EQ(_dlzka_mm(p.v, p.unit), p.mm) << p.v.dump();
}

TEST(KlucePozicii, WholeCountsHalvesToEven) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A literal 0 takes the
    // fallback, but 0.4 and 0.5 are positive and keep their rounded 0. Negative numbers, plain
    // words, booleans and a value too large for an integer also take the fallback, while a digit
    // of another script is read as a digit.
    const struct {
        Json v;
        long long n;
    } pripady[] = {{3, 3},    {"3", 3},   {"2,6", 3}, {2.5, 2},     {3.5, 4},        {0.4, 0},  {0.5, 0},   {0, 7},
                   {"-2", 7}, {"abc", 7}, {"", 7},    {nullptr, 7}, {"1 200", 1200}, {true, 7}, {1e300, 7}, {"٣", 3}};
    // The fallback is 7 because no readable value in the table gives 7, so a 7 in a result can
    // only be the fallback.
    for (const auto& p : pripady) EXPECT_EQ(_cele(p.v, 7), p.n) << p.v.dump();
    // The fallback belongs to the caller: the same null gives 1 here and 7 above.
    EXPECT_EQ(_cele(Json(), 1), 1);
}

// ------------------------------------------------------------ bill items ----

TEST(PolozkyKusovnika, RowsMergedIntoItems) {
    // The report below mixes spellings of one position, rows without a position and entries not
    // for processing. The checks after it follow each group into the item it ends up in.
    Kusovnik kus{QStringLiteral("k.xlsx")};
    _z_reportu(kus, kontrola_porovnanie_J(R"({"ok": true, "n_parts": 9, "parts": [
        {"part": "a_12", "profile": " HEA 160 ", "length": 600, "count": 2, "total_qty": 4, "assembly": "A1", "assembly_qty": 2,
         "material": " S235 ", "_errors": ["e1", "e2", "e3", "e4", "e5"]},
        {"part": "a/12", "profile": "HEA160", "length": 600.04, "count": 1, "assembly": "B1", "_errors": ["e1", "e6"]},
        {"part": "a_12", "length": 600.06, "count": 1, "assembly": "A1", "assembly_qty": 2},
        {"part": "7", "length": null, "count": 1},
        {"part": "7", "length": "600", "count": 1},
        {"part": null, "profile": "HEA 160", "length": 100},
        {"profile": "hea160", "length": 100},
        {"part": "Pos.", "profile": "IPE 200", "length": 50},
        {"part": "Pos", "profile": "IPE 220", "length": 50}],
      "nespracovane": [
        {"dovod": "spojovaci", "part": "5", "profile": "M16", "count": 8},
        {"dovod": "zostava", "part": "5", "profile": "BG"},
        {"dovod": "zostava", "part": "Baugruppe"},
        {"dovod": "zostava", "part": "Summe 12"},
        {"dovod": "zostava", "part": "Gesamtgewicht 120"},
        {"dovod": "zostava"},
        {"dovod": "spojovaci", "part": "Mutter"},
        {"part": "B7", "profile": "x"}],
      "mapping": {"part": "A"}, "verification": {"ok": true}})"));
    // Nine rows become four items in order of first appearance: three rows of a_12, two of 7, two
    // without a position, and two whose position is a bare position word.
    ASSERT_EQ(kus.diely.size(), 4u);
    const PolozkaKusovnika& a = kus.diely[0];
    EXPECT_EQ(a.pozicia, u"a_12"_s);
    EXPECT_EQ(a.profil, u"HEA 160"_s);
    // A row's total_qty wins over its count: the first row adds 4 although its count is 2, and the
    // other two have no total and add their count of 1 each.
    EXPECT_EQ(a.pocet, 4 + 1 + 1);
    // This sum takes the plain count of each row, 2 + 1 + 1, without the assembly quantity. The
    // comparison needs it to recognise drawings that count each assembly once.
    EXPECT_EQ(a.pocet_v_zostave, 3 + 1);
    EXPECT_EQ(a.riadkov, 3);
    // A1 appears in two rows but is listed once, with its quantity. B1 gives no quantity and is
    // listed bare.
    EXPECT_EQ(a.zostavy, (QStringList{u"A1 ×2"_s, u"B1"_s}));
    EXPECT_EQ(a.dlzky, (std::vector<double>{600.0, 600.06}));  // 600.04 lies within 0.05 of 600
    EXPECT_EQ(a.dlzka, 600.0);
    // Spellings are kept apart as written, apart from the outer blanks. Whether they mean the same
    // section is left to the comparison. The third row has no section and adds nothing.
    EXPECT_EQ(a.profily, (QStringList{u"HEA 160"_s, u"HEA160"_s}));
    EXPECT_EQ(a.akost, u"S235"_s);
    // Reasons are collected without repeats and stop at three, so e6 of the second row no longer
    // gets in. The cap keeps the notes built from them short.
    EXPECT_EQ(a.chyby, (QStringList{"e1", "e2", "e3"}));
    EXPECT_EQ(kus.diely[1].dlzka, 600.0);  // the first row gives no length
    // A null position and a missing one count as the same. These two rows have equal lengths, and
    // their sections differ only in blanks and case, so they end up in one item.
    EXPECT_EQ(kus.diely[2].pozicia, QString());
    EXPECT_EQ(kus.diely[2].profily, (QStringList{u"HEA 160"_s, u"hea160"_s}));
    EXPECT_EQ(kus.diely[2].riadkov, 2);
    // A position word alone has a position but the empty key: one item.
    EXPECT_EQ(kus.diely[3].pozicia, u"Pos."_s);
    EXPECT_EQ(kus.diely[3].riadkov, 2);
    // Eight entries leave four. Assembly entries that are only a heading word, a total line or
    // nothing at all are dropped, while the fastener "Mutter" stays although it has no number.
    // Position 5 appears twice because its two entries have different reasons.
    ASSERT_EQ(kus.nespracovat.size(), 4u);
    EXPECT_EQ(kus.nespracovat[0].dovod, u"spojovaci"_s);
    EXPECT_EQ(kus.nespracovat[0].pocet, 8);
    EXPECT_EQ(kus.nespracovat[1].dovod, u"zostava"_s);
    EXPECT_EQ(kus.nespracovat[2].pozicia, u"Mutter"_s);
    EXPECT_EQ(kus.nespracovat[3].pozicia, u"B7"_s);  // no reason given: an assembly
    EXPECT_EQ(kus.nespracovat[3].dovod, u"zostava"_s);
    // This is the row count before merging, not the number of items.
    EXPECT_EQ(kus.riadkov, 9);
    EXPECT_EQ(kus.mapovanie, kontrola_porovnanie_J(R"({"part": "A"})"));
    EXPECT_EQ(kus.overenie, kontrola_porovnanie_J(R"({"ok": true})"));
    EXPECT_FALSE(kus.bez_pozicii);
    // Position-less items only: no positions; a report without parts: none to miss.
    Kusovnik bez{QStringLiteral("b.csv")};
    _z_reportu(bez, kontrola_porovnanie_J(R"({"parts": [{"profile": "HEA 160", "length": 1}]})"));
    // The flag means that the bill has items and none of them has a position. The empty bill below
    // has nothing that could lack one, so there it stays false.
    EXPECT_TRUE(bez.bez_pozicii);
    Kusovnik pdf{QStringLiteral("p.pdf")};
    _z_reportu(pdf, kontrola_porovnanie_J(R"({"ok": true})"));
    EXPECT_TRUE(pdf.diely.empty());
    EXPECT_FALSE(pdf.bez_pozicii);
    // A report without a mapping yields an empty object rather than null, so a caller can look up
    // keys without testing first.
    EXPECT_EQ(pdf.mapovanie, Json::object());
}

// The mapping names a position and a count column because a sheet without them is refused as a
// bill, as the loader test shows. n_parts is passed separately from the rows, so a test can claim
// a size without building that many.
Json sheet_report(int n_parts, const std::vector<Json>& parts) {
    Json r = {{"ok", true}, {"mapping", {{"part", "A"}, {"count", "D"}}}, {"n_parts", n_parts}, {"parts", Json::array()}};
    for (const Json& p : parts) r["parts"].push_back(p);
    return r;
}

// Covers from up to but not including to. The repeats of a position follow one another:
// positions(0, 20, 2) gives 40 rows for 20 positions.
std::vector<Json> positions(int from, int to, int repeat = 1) {
    std::vector<Json> out;
    for (int i = from; i < to; ++i)
        for (int k = 0; k < repeat; ++k) out.push_back({{"part", "P" + std::to_string(i)}, {"count", 1}});
    return out;
}

TEST(PolozkyKusovnika, SheetChoice) {
    // 363 rows by assemblies against 265 positions once each, covering them all.
    auto po_zostavach = positions(0, 265);
    // Adds P0 to P97 a second time, so 265 + 98 = 363 rows still cover just 265 positions.
    for (int i = 0; i < 98; ++i) po_zostavach.push_back({{"part", "P" + std::to_string(i)}});
    const std::vector<std::pair<QString, Json>> a{{u"Zostavy"_s, sheet_report(363, po_zostavach)},
                                                  {u"Diely"_s, sheet_report(265, positions(0, 265))}};
    // The shorter sheet wins although the other has more rows: it names each position once and
    // leaves none of the larger sheet's positions out.
    EXPECT_EQ(_vyber_harok(a).first, u"Diely"_s);
    // 20 positions: a list of 19 of them qualifies, 18 do not.
    auto dvadsat = positions(0, 20, 2);
    // 19 of 20 is 95 % and 18 of 20 is 90 %, so the coverage a parts list needs lies above 90 %
    // and no higher than 95 %. Changing the limit within the selection makes one of these two
    // cases fail.
    for (const auto& [n, sheet] : std::vector<std::pair<int, const char*>>{{19, "Diely"}, {18, "Zostavy"}}) {
        const std::vector<std::pair<QString, Json>> b{{u"Zostavy"_s, sheet_report(40, dvadsat)}, {u"Diely"_s, sheet_report(n, positions(0, n))}};
        EXPECT_EQ(_vyber_harok(b).first, base::to_q(sheet)) << n;
    }
    // A repeated position, a row without position, as many rows as parts: none qualifies.
    auto opak = positions(0, 19);
    // The list now has 20 rows for 19 positions. Coverage alone would do, but the repeated P0
    // shows that it is not a list with one row per position.
    opak.push_back({{"part", "P0"}});
    auto bez = positions(0, 19);
    bez.push_back({{"profile", "HEA 100"}});
    // The third candidate covers all 20 positions without a repeat, yet has 40 rows like the
    // assembly sheet. A parts list has to be the shorter of the two to take its place.
    for (const auto& kand : {sheet_report(20, opak), sheet_report(20, bez), sheet_report(40, positions(0, 40))}) {
        const std::vector<std::pair<QString, Json>> c{{u"Zostavy"_s, sheet_report(40, dvadsat)}, {u"Kand"_s, kand}};
        EXPECT_EQ(_vyber_harok(c).first, u"Zostavy"_s);
    }
    // Equal counts: the earlier sheet; a most-parts sheet without positions is taken.
    const std::vector<std::pair<QString, Json>> d{{u"A"_s, sheet_report(5, positions(0, 5, 1))}, {u"B"_s, sheet_report(5, positions(5, 10))}};
    EXPECT_EQ(_vyber_harok(d).first, u"A"_s);
    const std::vector<std::pair<QString, Json>> e{{u"A"_s, sheet_report(5, {Json{{"profile", "x"}}})}, {u"B"_s, sheet_report(1, positions(0, 1))}};
    // Sheet B has a position and A has none, but A reports five parts against one. A lack of
    // positions alone does not push the largest sheet aside.
    EXPECT_EQ(_vyber_harok(e).first, u"A"_s);
}

TEST(PolozkyKusovnika, LoaderFailuresAndChoices) {
    QTemporaryDir tmp;
    const QString csv = tmp.filePath(QStringLiteral("bill.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header and one part make two rows, which is the row count the stubbed parser records
    // below.
    f.write("Pos;Profil\n1;HEA 160\n");
    f.close();
    // The reader is a set of replaceable functions. Only parse_sheet is replaced here, so the CSV
    // file still goes through the real sheet loading.
    CitacKusovnika c;
    QStringList volania;
    c.parse_sheet = [&](const np::Sheet& harok, const QString& fname) {
        const np::Grid& rows = harok.rows;
        const QString& sheet = harok.title;
        // Records what the loader hands over. A CSV file has no sheet names, so its one sheet
        // carries the file name as its title.
        volania << sheet + QLatin1Char('|') + fname + QLatin1Char('|') + QString::number(rows.size());
        // The position is a JSON number on purpose: it has to come out as the text "1", not as
        // "1.0" or as nothing.
        return kontrola_porovnanie_J(R"({"ok": true, "mapping": {"part": "A", "count": "D"}, "n_parts": 1, "parts": [{"part": 1, "profile": "HEA 160", "length": 600, "count": 2}]})");
    };
    Kusovnik k = nacitaj_kusovnik_cez(c, csv);
    EXPECT_EQ(volania, (QStringList{"bill.csv|bill.csv|2"}));
    EXPECT_EQ(k.chyba, QString());
    EXPECT_EQ(k.harok, u"bill.csv"_s);
    EXPECT_EQ(k.harky, (std::vector<std::pair<QString, long long>>{{u"bill.csv"_s, 1}}));
    ASSERT_EQ(k.diely.size(), 1u);
    EXPECT_EQ(k.diely[0].pozicia, u"1"_s);
    // None of these four files exists. The extension decides first, whatever its case, so the PDF
    // and .ods cases end before a missing file could matter. For the CSV just the start of the
    // text is compared, because the rest is the reason given for the failed reading.
    const struct {
        const char* file;
        bool pdf_missing;
        const char* chyba;
    } pripady[] = {
        {"kus.pdf", true, "PDF kusovník: chýba knižnica pdfplumber."},
        {"kus.PDF", false, "PDF nie je štruktúrovaný kusovník (Pos. | Stück | Profil | Güte | Länge …)."},
        {"kus.ods", false, "Kusovník sa nedá prečítať: nepodporovaný formát: .ods"},
        {"chyba.csv", false, "Kusovník sa nedá prečítať: "},
    };
    for (const auto& p : pripady) {
        // Working on a copy keeps the PDF stub of one case from reaching the next. When parse_pdf
        // stays unset, the loader reports the missing library; a parser that runs and returns
        // nothing means that the PDF holds no structured bill.
        CitacKusovnika d = c;
        if (!p.pdf_missing) d.parse_pdf = [](const QString&) { return std::optional<Json>(); };
        const Kusovnik e = nacitaj_kusovnik_cez(d, tmp.filePath(base::to_q(p.file)));
        EXPECT_TRUE(e.chyba.startsWith(base::to_q(p.chyba))) << p.file << " " << e.chyba.toStdString();
        EXPECT_TRUE(e.diely.empty());
        EXPECT_EQ(e.harok, QString());
    }
    // A library missing in the sheet reader names itself.
    CitacKusovnika m = c;
    // This exception has a text of its own that names the library, so it must not end in the
    // general "cannot be read" message.
    m.load_sheets = [](const QString&) -> std::vector<np::Sheet> { throw np::MissingLibraryError(u"libzip"_s, u"no zip"_s); };
    EXPECT_EQ(nacitaj_kusovnik_cez(m, csv).chyba, u"Na čítanie súboru chýba knižnica: libzip"_s);
    // A PDF report: sheet "PDF", no sheet list, no items not for processing; a requested sheet ignored.
    CitacKusovnika pd = c;
    pd.parse_pdf = [](const QString&) {
        return std::optional<Json>(kontrola_porovnanie_J(R"({"ok": true, "parts": [{"part": "3", "profile": "IPE 200", "length": 100, "count": 2}]})"));
    };
    // The path need not exist, because the stub supplies the whole report.
    const Kusovnik pk = nacitaj_kusovnik_cez(pd, u"/x/bill.PDF"_s, u"Einzelteile"_s);
    EXPECT_EQ(pk.harok, u"PDF"_s);
    EXPECT_TRUE(pk.harky.empty());
    EXPECT_EQ(pk.diely.size(), 1u);
    // Sheets: none accepted; a requested title matched exactly, else the automatic choice.
    CitacKusovnika s;
    // The sheets carry no rows at all; the stubbed parser below answers by title alone.
    s.load_sheets = [](const QString&) {
        return std::vector<np::Sheet>{{{}, u"Titel"_s}, {{}, u"Einzelteile"_s}, {{}, u"Baugruppen"_s}};
    };
    // "Titel" is refused, and the other two differ in coverage: Einzelteile has P0 and P1 of the
    // three positions on Baugruppen. Two of three is too little for a parts list, so the automatic
    // choice is the larger Baugruppen.
    s.parse_sheet = [](const np::Sheet& harok, const QString&) {
        const QString& sheet = harok.title;
        if (sheet == u"Titel"_s) return kontrola_porovnanie_J(R"({"ok": false, "parts": []})");
        if (sheet == u"Einzelteile"_s) return sheet_report(2, positions(0, 2));
        return sheet_report(3, positions(0, 3));
    };
    EXPECT_EQ(nacitaj_kusovnik_cez(s, u"w.xlsx"_s).harok, u"Baugruppen"_s);
    EXPECT_EQ(nacitaj_kusovnik_cez(s, u"w.xlsx"_s, u"Einzelteile"_s).harok, u"Einzelteile"_s);
    EXPECT_EQ(nacitaj_kusovnik_cez(s, u"w.xlsx"_s, u"einzelteile"_s).harok, u"Baugruppen"_s);
    // A refused sheet cannot be forced by name: the request falls back to the automatic choice
    // just like a title that does not exist.
    EXPECT_EQ(nacitaj_kusovnik_cez(s, u"w.xlsx"_s, u"Titel"_s).harok, u"Baugruppen"_s);
    const Kusovnik h = nacitaj_kusovnik_cez(s, u"w.xlsx"_s);
    // The accepted sheets are listed in workbook order with their part counts, whichever of them
    // was chosen. The refused "Titel" does not appear.
    EXPECT_EQ(h.harky, (std::vector<std::pair<QString, long long>>{{u"Einzelteile"_s, 2}, {u"Baugruppen"_s, 3}}));
    CitacKusovnika nic = s;
    // Sheets that parse but hold no part are treated as no bill found, so "ok" alone is not enough
    // for the loader.
    nic.parse_sheet = [](const np::Sheet&, const QString&) {
        return kontrola_porovnanie_J(R"({"ok": true, "n_parts": 0, "parts": []})");
    };
    EXPECT_EQ(nacitaj_kusovnik_cez(nic, u"w.xlsx"_s).chyba, u"V súbore som nenašiel kusovník (stĺpce profil a dĺžka)."_s);
    // Sheets with parts but no sheet with positions and counts: no bill, and that is why.
    CitacKusovnika bez = s;
    bez.parse_sheet = [](const np::Sheet&, const QString&) {
        // The mapping has section and length but neither position nor count. The 65 parts could
        // not be paired with drawings, and the loader refuses the file with that reason instead of
        // giving a bill full of unpaired items.
        return kontrola_porovnanie_J(R"({"ok": true, "mapping": {"profile": "A", "length": "B"}, "n_parts": 65, "parts": [{"profile": "HEA 200"}]})");
    };
    const Kusovnik b = nacitaj_kusovnik_cez(bez, u"w.xlsx"_s);
    EXPECT_EQ(b.chyba, QString::fromUtf8(np::NOT_A_BILL));
    EXPECT_TRUE(b.diely.empty());
}

// ---------------------------------------------------- drawing parts merge ----

drawing::diery::Vysledok kontrola_porovnanie_V(const char* poz, int pocet, const char* profil, double dlzka, const char* kod = "") {
    drawing::diery::Vysledok r(base::to_q(poz), pocet, base::to_q(profil), dlzka);
    // The code matters for merging: the merged part keeps the record of the first drawing part
    // that has one.
    r.kod = base::to_q(kod);
    return r;
}

TEST(ZlucenieVykresov, PositionsOverAllDrawings) {
    EXPECT_TRUE(zluc_vykresy({}).polozky().empty());
    // The parts below hold pointers into this container, so it has to outlive both the input list
    // and the merged result.
    const std::deque<drawing::diery::Vysledok> r{kontrola_porovnanie_V("b_k2_364", 2, "HEA160", 600.0),       kontrola_porovnanie_V("b_k2-364.nc1", 3, "HEA 160", 600.04, "I"),
                                            kontrola_porovnanie_V("b_k2_364", 1, "", 600.1, "U"),          kontrola_porovnanie_V("7", 0, "IPE 200", 0.0),
                                            kontrola_porovnanie_V("", 2, "FL 10", 10),                     kontrola_porovnanie_V("  ", 3, "FL 10", 10),
                                            kontrola_porovnanie_V("9", 1, "x", 1)};
    // Seven drawing parts fall under four keys: three spell b_k2_364, two have no position or a
    // blank one, and 7 and 9 stand alone.
    const std::vector<DielZVykresu> vstup{{u"A"_s, &r[0], u"overit"_s}, {u"B"_s, &r[1], u"ulozene"_s}, {u"A"_s, &r[2], base::to_q("")},
                                          {u"C"_s, &r[3], u"rucne"_s},  {u"C"_s, &r[4], u"zostava"_s}, {u"D"_s, &r[5], u"iné"_s},
                                          {u"E"_s, &r[6], base::to_q("")}};
    const VykresoveDiely m = zluc_vykresy(vstup);
    ASSERT_EQ(m.size(), 4u);
    // The key replaces "_" and "-" with "/" and drops the ".nc1" suffix, which is how three
    // spellings meet. The shown position two lines down stays as first written.
    EXPECT_EQ(m.polozky()[0].first, u"b/k2/364"_s);
    const DielVykresov& d = m.polozky()[0].second;
    EXPECT_EQ(d.pozicia, u"b_k2_364"_s);
    // The counts of the three parts add up, 2 + 3 + 1. Drawing A contributes twice to the sum and
    // is still listed once.
    EXPECT_EQ(d.pocet, 6);
    EXPECT_EQ(d.vykresy, (QStringList{"A", "B"}));
    EXPECT_EQ(d.stavy, (QStringList{"overit", "ulozene", ""}));
    // The state of the merged part is neither the first nor the last seen: "ulozene" from drawing
    // B wins over "overit" and the empty state of drawing A.
    EXPECT_EQ(d.nc1, u"ulozene"_s);
    // The third part has an empty section and adds no entry, so an unread section does not turn up
    // as a second, differing one.
    EXPECT_EQ(d.profily, (QStringList{"HEA160", "HEA 160"}));
    // 600.04 lies within 0.05 of 600 and is folded into it, while 600.1 is kept as a length of its
    // own.
    EXPECT_EQ(d.dlzky, (std::vector<double>{600.0, 600.1}));
    EXPECT_EQ(d.r, &r[1]);  // the first record with a code, never replaced after
    const DielVykresov& s = m.polozky()[1].second;
    // A count of 0 is kept as it is, but a drawn length of 0.0 means that no length was given and
    // is left out of the list.
    EXPECT_EQ(s.pocet, 0);
    EXPECT_TRUE(s.dlzky.empty());
    EXPECT_EQ(s.nc1, u"rucne"_s);
    const DielVykresov& e = m.polozky()[2].second;  // the empty key gathers every part without position
    EXPECT_EQ(m.polozky()[2].first, QString());
    EXPECT_EQ(e.pocet, 5);
    // The unknown state "iné" comes later and does not displace "zostava".
    EXPECT_EQ(e.nc1, u"zostava"_s);
    EXPECT_EQ(m.polozky()[3].second.nc1, QString());
    const struct {
        std::optional<double> x;
        const char* t;
    } cisla[] = {{{}, ""},
                 {600.0, "600"},
                 {123.25, "123.25"},
                 {123.4567, "123.457"},
                 {0.000123456789, "0.000123457"},
                 {1.5e6, "1500000"},
                 {1234567.0, "1234567"},
                 {4195800.25, "4195800.2"},
                 {0.00001, "1e-05"},
                 {0.0, "0"},
                 {-0.0, "-0"}};
    // Fractions get six significant digits, as 123.4567 becomes 123.457, but large values stay out
    // of exponent form: 4195800.25 gives 4195800.2, and whole numbers such as 1234567 keep their
    // digits. Very small values may use an exponent, and a negative zero keeps its sign.
    for (const auto& c : cisla) EXPECT_EQ(_fmt(c.x), base::to_q(c.t));
    EXPECT_EQ(_fmt(12LL), u"12"_s);
}

// ------------------------------------------------------------ comparison ----

PolozkaKusovnika P(const char* poz, const char* profil, std::optional<double> dlzka, long long pocet) {
    // Builds a bill item as merging would leave it after a single row.
    PolozkaKusovnika p{base::to_q(poz)};
    p.profil = base::to_q(profil);
    p.dlzka = dlzka;
    // The single length and the list of lengths have to agree, and an absent length leaves the
    // list empty.
    if (dlzka) p.dlzky = {*dlzka};
    p.pocet = pocet;
    // Equal counts mean that no assembly is multiplied. Tests of that case lower this field
    // afterwards.
    p.pocet_v_zostave = pocet;
    if (!p.profil.isEmpty()) p.profily = {p.profil};
    return p;
}

DielVykresov D(const char* poz, QStringList profily, std::vector<double> dlzky, long long pocet, const char* nc1 = "ok") {
    // Builds a merged drawing part without a record behind it. By default its NC1 state is "ok",
    // so a case that says nothing about NC1 gets no note on it.
    DielVykresov d{base::to_q(poz)};
    d.profily = std::move(profily);
    d.dlzky = std::move(dlzky);
    d.pocet = pocet;
    d.nc1 = base::to_q(nc1);
    d.vykresy = {u"V1"_s};
    return d;
}

TEST(PorovnaniePary, CountsLengthsSectionsAndNotes) {
    if (!tabulky()) GTEST_SKIP() << "section tables not found";
    struct Pripad {
        // Names the case in the failure output, since many cases share the same position and
        // sections.
        const char* co;
        PolozkaKusovnika pk;
        DielVykresov dv;
        const char* stav;
        // The names of the fields that differ, in the fixed order count, length, section. The list
        // is filled whatever the state, so a "chyba" row can carry it too.
        QStringList nesedi;
        QStringList poznamky;
    };
    PolozkaKusovnika zost = P("5", "HEA 160", 600.0, 16);
    // The bill asks for 16 pieces, but counting each assembly once gives 1. Drawings that show 1
    // piece therefore match this number and get the longer explanation, while drawings with 2
    // match neither and get the plain difference.
    zost.pocet_v_zostave = 1;
    // The expected note names A_B7/12 and A_C1 but not A_B8, because only an assembly taken more
    // than once explains the missing pieces.
    zost.zostavy = {u"A_B7/12 ×16"_s, u"A_B8"_s, u"A_C1 ×2"_s};
    PolozkaKusovnika dlhe = zost;
    dlhe.zostavy.clear();
    // An entry is 18 characters here and 20 with its separator, so twelve of them run well past
    // the limit. The cut counts characters, not names: 120 characters end right after the
    // separator of the sixth entry.
    for (int i = 0; i < 12; ++i) dlhe.zostavy << QStringLiteral("ZOSTAVA_DLHA_%1 ×16").arg(i);
    const QString dlhy_zoznam = dlhe.zostavy.join(QStringLiteral(", "));
    PolozkaKusovnika dve = P("5", "HEA 160", 600.0, 2);
    // The single length stays at 600 while the list also holds 590. The comparison has to go
    // through the list, or a missing 590 would go unnoticed.
    dve.dlzky = {600.0, 590.0};
    // One position billed under two texts: spellings of one section, or two sections.
    auto dva_profily = [](const char* a, const char* b) {
        PolozkaKusovnika p = P("5", a, 600.0, 2);
        // The first text stays the item's main section, and the second is added beside it as
        // merging does for a position billed twice.
        p.profily << base::to_q(b);
        return p;
    };
    // A plate whose section text states its length, beside the length column's.
    auto s_dlzkou = [](const char* profil, double v_texte, std::optional<double> stlpec) {
        PolozkaKusovnika p = P("5", profil, stlpec, 4);
        if (!stlpec) p.dlzky.clear();
        // Keeps the section text, the length read from it and the length of the column beside it.
        // The three together let the comparison tell a contradiction inside the bill from a
        // difference against the drawings.
        p.dlzky_z_profilu = {{base::to_q(profil), v_texte, stlpec}};
        return p;
    };
    // With a tolerance of 1 mm, 600 against 601.0 still agrees and 601.1 does not. A note names
    // only the drawn lengths that differ and the largest distance: for 601.1, 600 and 590 against
    // 600 it lists 601.1 and 590 with 10 mm. A missing bill length is not a difference, but a
    // billed length or section without a drawn counterpart is, because nothing confirms it.
    const std::vector<Pripad> pripady{
        {"all agree", P("5", "HEA 160", 600.0, 2), D("5", {"HEA160"}, {600.4}, 2), "ok", {}, {}},
        {"the section text's length agrees",
         s_dlzkou("PL12x200x500", 500.0, 500.0),
         D("5", {"PL12*200"}, {500.4}, 4),
         "ok",
         {},
         {}},
        {"the section text's length against its column and the drawing",
         s_dlzkou("PL12x200x700", 700.0, 500.0),
         D("5", {"PL12*200"}, {500.0}, 4),
         "nesedi",
         {"dlzka"},
         {u"dĺžka: profil kusovníka PL12x200x700 uvádza 700, stĺpec dĺžky 500"_s,
          u"dĺžka: kusovník 700 — žiadny výkres ju nemá (výkres 500, rozdiel 200 mm)"_s}},
        {"the section text's length as drawn, its column not",
         s_dlzkou("PL12x200x500", 500.0, 700.0),
         D("5", {"PL12*200"}, {500.0}, 4),
         "nesedi",
         {"dlzka"},
         {u"dĺžka: profil kusovníka PL12x200x500 uvádza 500, stĺpec dĺžky 700"_s,
          u"dĺžka: kusovník 700 — žiadny výkres ju nemá (výkres 500, rozdiel 200 mm)"_s}},
        {"the section text's length without a length column",
         s_dlzkou("PL12x200x700", 700.0, std::nullopt),
         D("5", {"PL12*200"}, {500.0}, 4),
         "nesedi",
         {"dlzka"},
         {u"dĺžka: kusovník 700, výkres 500 (rozdiel 200 mm)"_s}},
        {"the section text's length, no drawn length",
         s_dlzkou("PL12x200x700", 700.0, std::nullopt),
         D("5", {"PL12*200"}, {}, 4),
         "nesedi",
         {"dlzka"},
         {u"dĺžka sa nedá porovnať: výkresy dĺžku neuvádzajú (kusovník 700)"_s}},
        {"assemblies counted once",
         zost,
         D("5", {"HEA160"}, {600.0}, 1),
         "nesedi",
         {"pocet"},
         {u"počet: kusovník 16 ks, výkresy 1 ks — výkresy počítajú každú zostavu 1×, kusovník má zostavy viackrát (A_B7/12 ×16, A_C1 ×2)"_s}},
        {"other count",
         zost,
         D("5", {"HEA160"}, {600.0}, 2),
         "nesedi",
         {"pocet"},
         {u"počet: kusovník 16 ks, výkresy 2 ks"_s}},
        {"long assembly list cut at 120",
         dlhe,
         D("5", {"HEA160"}, {600.0}, 1),
         "nesedi",
         {"pocet"},
         {u"počet: kusovník 16 ks, výkresy 1 ks — výkresy počítajú každú zostavu 1×, kusovník má zostavy viackrát ("_s +
          dlhy_zoznam.left(120) + u")"_s}},
        {"several bill lengths",
         dve,
         D("5", {"HEA160"}, {590.5, 600.4}, 2),
         "ok",
         {},
         {u"kusovník má pre pozíciu viac dĺžok: 600, 590"_s}},
        {"difference equal to the tolerance",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEA160"}, {601.0}, 2),
         "ok",
         {},
         {}},
        {"length differs",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEA160"}, {601.1, 600.0, 590.0}, 2),
         "nesedi",
         {"dlzka"},
         {u"dĺžka: kusovník 600, výkres 601.1, 590 (rozdiel 10 mm)"_s}},
        {"no bill length", P("5", "HEA 160", std::nullopt, 2), D("5", {"HEA160"}, {900.0}, 2), "ok", {}, {}},
        {"two spellings of one section",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEA 160", "HEA160"}, {600.0}, 2),
         "ok",
         {},
         {}},
        // A part drawn under two sections is no match because one of them agrees.
        {"one of two sections agrees",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"IPE 200", "HEA160"}, {600.0}, 2),
         "nesedi",
         {"profil"},
         {u"profil: kusovník HEA 160, výkres IPE 200, HEA160"_s}},
        {"a section written two ways", dva_profily("HE160A", "HEA160"), D("5", {"HEA 160"}, {600.0}, 2), "ok", {}, {}},
        {"a section with and without its blank",
         dva_profily("IPE 300", "IPE300"),
         D("5", {"IPE300"}, {600.0}, 2),
         "ok",
         {},
         {}},
        {"a plate in two notations",
         dva_profily("BL10x200", "PL10*200"),
         D("5", {"PL10*200"}, {600.0}, 2),
         "ok",
         {},
         {}},
        {"two sections billed for one position",
         dva_profily("PL10*200", "PL12*200"),
         D("5", {"PL10*200"}, {600.0}, 2),
         "nesedi",
         {"profil"},
         {u"profil: kusovník PL10*200, PL12*200, výkres PL10*200"_s}},
        {"section differs",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEB160"}, {600.0}, 2),
         "nesedi",
         {"profil"},
         {u"profil: kusovník HEA 160, výkres HEB160"_s}},
        // A section, or a length, the comparison cannot hold against the
        // drawings agrees with nothing.
        {"unknown sections",
         P("5", "Spezial 17", 600.0, 2),
         D("5", {"Spezial 18"}, {600.0}, 2),
         "nesedi",
         {"profil"},
         {u"profil sa nedá porovnať (neznámy zápis): kusovník Spezial 17, výkres Spezial 18"_s}},
        {"no drawing section",
         P("5", "HEA 160", 600.0, 2),
         D("5", {}, {600.0}, 2),
         "nesedi",
         {"profil"},
         {u"profil sa nedá porovnať: výkresy profil neuvádzajú (kusovník HEA 160)"_s}},
        {"no drawing length",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEA160"}, {}, 2),
         "nesedi",
         {"dlzka"},
         {u"dĺžka sa nedá porovnať: výkresy dĺžku neuvádzajú (kusovník 600)"_s}},
        {"a billed length no drawing has",
         dve,
         D("5", {"HEA160"}, {600.4}, 2),
         "nesedi",
         {"dlzka"},
         {u"dĺžka: kusovník 590 — žiadny výkres ju nemá (výkres 600.4, rozdiel 10.4 mm)"_s,
          u"kusovník má pre pozíciu viac dĺžok: 600, 590"_s}},
        {"only in an assembly",
         P("5", "HEA 160", 600.0, 2),
         D("5", {"HEA160"}, {600.0}, 2, "zostava"),
         "chyba",
         {},
         {u"NC1 chýba — diel je len v zostave (bez vlastného detailu)"_s}},
        {"assembly only and count",
         P("5", "HEA 160", 700.0, 3),
         D("5", {"HEB160"}, {600.0}, 2, "zostava"),
         "chyba",
         {"pocet", "dlzka", "profil"},
         {u"počet: kusovník 3 ks, výkresy 2 ks"_s, u"dĺžka: kusovník 700, výkres 600 (rozdiel 100 mm)"_s,
          u"profil: kusovník HEA 160, výkres HEB160"_s,
          u"NC1 chýba — diel je len v zostave (bez vlastného detailu)"_s}},
    };
    for (const Pripad& p : pripady) {
        const RiadokPorovnania r = _porovnaj_par(p.pk, p.dv, 1.0);
        // A part found only in an assembly is "chyba" even when its count, length and section
        // agree, and that state outranks "nesedi".
        EXPECT_EQ(r.stav, base::to_q(p.stav)) << p.co;
        EXPECT_EQ(r.nesedi, p.nesedi) << p.co;
        // The notes are compared in order: count, length, section, then the missing NC1. The
        // remark about several bill lengths comes after the length difference.
        EXPECT_EQ(r.poznamky, p.poznamky) << p.co;
        EXPECT_EQ(r.pozicia_vykres, p.dv.pozicia);
        EXPECT_EQ(r.pocet_k, p.pk.pocet);
        EXPECT_EQ(r.pocet_v, p.dv.pocet);
        // The drawing sections appear in the row as written, including two spellings of the same
        // section.
        EXPECT_EQ(r.profil_v, p.dv.profily.join(QStringLiteral(", ")));
    }
}

// Owns the drawing results and the part list that points into them. The results sit in a deque
// because its push_back leaves references to existing elements valid, where a growing vector would
// move them. A copy of this struct would still point into the original's results.
struct Vykresy {
    std::deque<drawing::diery::Vysledok> r;
    std::vector<DielZVykresu> d;
    void add(const char* poz, int pocet, const char* profil, double dlzka, const char* nc1 = "ok") {
        r.push_back(kontrola_porovnanie_V(poz, pocet, profil, dlzka));
        // Each position gets a drawing of its own, so parts are joined or paired by position and
        // not by a shared drawing.
        d.push_back({u"V-"_s + base::to_q(poz), &r.back(), base::to_q(nc1)});
    }
};

// Writes a row as state:bill position/drawing position. An empty side shows at a glance that no
// partner was found.
QStringList stavy_pozicii(const std::vector<RiadokPorovnania>& riadky) {
    QStringList out;
    for (const auto& r : riadky) out << r.stav + QLatin1Char(':') + r.pozicia + QLatin1Char('/') + r.pozicia_vykres;
    return out;
}

TEST(PorovnanieZakazky, StagedPairingAndRowOrder) {
    if (!tabulky()) GTEST_SKIP() << "section tables not found";
    Kusovnik kus{QStringLiteral("k")};
    // Each bill item stands for one outcome of the pairing: found by its full key, by lower case
    // or by its tail, left ambiguous, without a partner, or without a position.
    kus.diely = {P("b_k2_364", "HEA 160", 600, 2), P("Pos. 10", "IPE 200", 500, 1),  P("AbC", "IPE 200", 100, 1),
                 P("Xy1", "IPE 200", 100, 1),       P("xY1", "IPE 200", 100, 1),      P("D204-007", "HEA 200", 1000, 1),
                 P("D9-008", "HEA 300", 1234, 1),    P("M1", "L 50x5", 777, 1),        P("", "FL 10", 50, 1),
                 P("Pos.", "FL 20", 20, 1)};
    // Index 8 is the item without a position. Its reasons have to reach the notes of its row,
    // joined with semicolons.
    kus.diely[8].chyby = {u"e1"_s, u"e2"_s, u"e3"_s};
    PolozkaKusovnika sk = P("13", "M16", std::nullopt, 8);
    sk.dovod = QStringLiteral("spojovaci");
    PolozkaKusovnika zs = P("abc", "", std::nullopt, 1);  // its position is taken by an item to process
    zs.dovod = QStringLiteral("zostava");
    PolozkaKusovnika rs = P("gr1", "", std::nullopt, 1);
    rs.dovod = QStringLiteral("rost");
    kus.nespracovat = {sk, zs, rs};
    Vykresy v;
    // Both sides have the key b/k2/364 although they are written differently, so they pair in the
    // first stage, before any looser one.
    v.add("b_k2-364.nc1", 2, "HEA160", 600);
    v.add("10", 1, "IPE200", 500);
    v.add("abc", 1, "IPE200", 100);   // stage 2: the only free key of its lower case
    v.add("xy1", 1, "IPE200", 100);   // ambiguous on the bill side: neither pairs
    v.add("007", 1, "HEA 200", 1500); // stage 3: tail 7, the section confirms
    v.add("8", 1, "HEA 100", 2000);   // tail 8, but neither section nor length: no pair
    v.add("13", 8, "M16", 0);         // taken by the fastener
    v.add("GR1", 1, "Rost", 0);       // found regardless of case
    v.add("L1", 1, "L50x5", 777);     // mirror candidates of M1
    v.add("L2", 1, "L 50x5", 777.5);
    v.add("L3", 1, "L50*5", 776.5);
    v.add("", 1, "FL 20", 30);        // no position: never paired with "Pos."
    // A part paired in one stage is no longer free for the next, and the stages run from strict to
    // loose. If a looser stage ran first, a tail match could take a drawing from the item that
    // names it exactly.
    const std::vector<RiadokPorovnania> r = porovnaj(kus, v.d);
    // The states come in working order, not in the order of STAVY(): nesedi, chyba, navyse, ok,
    // nespracovat. Within a state the rows follow the natural order of the position, and Xy1 and
    // xY1, which sort alike, stay in bill order. A "navyse" row carries the drawing's position on
    // both sides so that it can be sorted and read like the rest.
    EXPECT_EQ(stavy_pozicii(r), (QStringList{
                                    "nesedi:D204-007/007",
                                    "chyba:/",               // without position: first in its state
                                    "chyba:D9-008/",
                                    "chyba:M1/",
                                    "chyba:Pos./",
                                    "chyba:Xy1/",
                                    "chyba:xY1/",
                                    "navyse:/",
                                    "navyse:8/8",
                                    "navyse:L1/L1",
                                    "navyse:L2/L2",
                                    "navyse:L3/L3",
                                    "navyse:xy1/xy1",
                                    "ok:AbC/abc",
                                    "ok:b_k2_364/b_k2-364.nc1",
                                    "ok:Pos. 10/10",
                                    "nespracovat:13/13",
                                    "nespracovat:abc/",
                                    "nespracovat:gr1/GR1",
                                }));
    // Returns a reference into r, so r has to stay alive. A row that is not there throws with its
    // position, which names the failed lookup instead of reading past the end.
    auto najdi = [&](const char* stav, const char* poz) -> const RiadokPorovnania& {
        for (const auto& x : r)
            if (x.stav == base::to_q(stav) && x.pozicia == base::to_q(poz)) return x;
        throw std::runtime_error(poz);
    };
    // The three candidates agree in section under different spellings, and their lengths 777,
    // 777.5 and 776.5 lie within 1 mm of the bill's 777.
    EXPECT_EQ(najdi("chyba", "M1").poznamky,
              (QStringList{u"výkres / NC1 chýba"_s, u"rovnaký profil a dĺžka ako L1, L2, L3 — zrkadlový kus? (NC1 z neho zrkadliť)"_s}));
    // An item without a position gets its own reason instead of the usual "drawing / NC1 missing",
    // because it could not be looked up at all.
    EXPECT_EQ(najdi("chyba", "").poznamky,
              (QStringList{u"kusovník nemá pozíciu — nedá sa spárovať"_s, u"kusovník: e1; e2; e3"_s}));
    // The position word leaves an empty key, and the drawing part without a position has one too.
    // Empty keys are not paired, so both sides stay single.
    EXPECT_EQ(najdi("chyba", "Pos.").poznamky, (QStringList{u"výkres / NC1 chýba"_s}));
    EXPECT_EQ(najdi("navyse", "8").poznamky, (QStringList{u"v kusovníku nie je"_s}));
    // The fastener is still matched with its drawing, and the note says so together with the NC1
    // state. The drawing's part therefore does not show up a second time as an extra.
    EXPECT_EQ(najdi("nespracovat", "13").poznamky,
              (QStringList{u"spojovací materiál (skrutka, matica, podložka)"_s, u"výkres ho má ako diel (✓ hotové) — na pílu nie"_s}));
    EXPECT_EQ(najdi("nespracovat", "13").pocet_v, 8);
    // The drawing "abc" already belongs to the item AbC, so this row has no drawing side and no
    // note about one.
    EXPECT_EQ(najdi("nespracovat", "abc").poznamky, (QStringList{u"zostava / zvarok"_s}));
    // The tail match was confirmed by the section alone. The count agrees too, which leaves 1000
    // against 1500 as the one difference.
    EXPECT_EQ(najdi("nesedi", "D204-007").nesedi, (QStringList{"dlzka"}));
    // A fourth candidate: no mirror note.
    v.add("L4", 1, "L 50 x 5", 777);
    const std::vector<RiadokPorovnania> r4 = porovnaj(kus, v.d);
    for (const auto& x : r4)
        if (x.pozicia == u"M1"_s) {
            EXPECT_EQ(x.poznamky, QStringList{u"výkres / NC1 chýba"_s});
        }
    // Empty sides.
    EXPECT_EQ(stavy_pozicii(porovnaj(Kusovnik{QStringLiteral("k")}, v.d)).size(), 13);
    Kusovnik jeden{QStringLiteral("k")};
    jeden.diely = {P("1", "HEA 100", 1, 1)};
    // Without drawings the item is still reported, as missing.
    EXPECT_EQ(stavy_pozicii(porovnaj(jeden, {})), QStringList{"chyba:1/"});
    // Natural order.
    EXPECT_TRUE(_kluc_zoradenia(u"b_k2/2"_s) < _kluc_zoradenia(u"b_k2/10"_s));
    // Runs of digits compare by value and letters without regard to case, so leading zeros make no
    // difference.
    EXPECT_TRUE(_kluc_zoradenia(u"A1"_s) == _kluc_zoradenia(u"a01"_s));
    EXPECT_TRUE(_kluc_zoradenia(u"5"_s) < _kluc_zoradenia(u"a"_s));
    // An empty position sorts before anything else, which is why the rows without a position lead
    // their states above.
    EXPECT_TRUE(_kluc_zoradenia(base::to_q("")) < _kluc_zoradenia(u"0"_s));
    // Digits of other scripts count by value as well: the Arabic three comes before 10.
    EXPECT_TRUE(_kluc_zoradenia(u"x٣"_s) < _kluc_zoradenia(u"x10"_s));
    EXPECT_TRUE(_kluc_zoradenia(u"x1"_s) < _kluc_zoradenia(u"x1a"_s));
}

// A bill row whose own count or length could not be read is no plain match,
// even when the drawings have the one piece that was assumed for it: it is
// "nesedi" with the parser's reason, and the summary and the export count
// it among the differences. Through the bill parser, the comparison and the
// CSV export as they ship.
TEST(PorovnanieZakazky, UnreadableCountsAndLengthsAreNoMatch) {
    QTemporaryDir tmp;
    const QString cesta = tmp.filePath(QStringLiteral("kusovnik.csv"));
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split after \xBC because the following "c" is a hexadecimal digit and would
    // otherwise be taken into the escape. The first four rows have an unreadable count, the fifth
    // an unreadable length, and the last four are plain.
    f.write("Pos;Profil;L\xC3\xA4nge;St\xC3\xBC" "ck\n"
            "1;HEA 160;1200;abc\n"
            "2;HEA 160;1200;\n"
            "3;HEA 160;1200;0\n"
            "4;HEA 160;1200;2,5\n"
            "5;HEA 160;abc;1\n"
            "6;HEA 160;1200;1\n"
            "7;HEA 160;1200;1\n"
            "8;HEA 160;1200;1\n"
            "9;HEA 160;1200;1\n");
    f.close();
    const Kusovnik kus = nacitaj_kusovnik(cesta);
    ASSERT_EQ(kus.chyba, QString());
    ASSERT_EQ(kus.diely.size(), 9u);
    Vykresy v;
    // The drawings have one piece of 1200 mm for each position, the very count assumed for the
    // unreadable rows. Only the parser's reason can keep those rows from passing as a match.
    for (const char* poz : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) v.add(poz, 1, "HEA 160", 1200.0);
    const std::vector<RiadokPorovnania> r = porovnaj(kus, v.d);
    ASSERT_EQ(r.size(), 9u);
    // The reasons name the cell as a spreadsheet does, with the header in row 1, so position 1 is
    // D2. An empty cell is reported without a quoted value. "2,5" is a bad count to the parser,
    // although _cele() alone rounds fractions. The extra key "kusovnik" marks a difference that
    // lies in the bill itself.
    const struct {
        const char* poz;
        const char* nesedi;
        const char* poznamky;
    } cakane[] = {
        {"1", "pocet,kusovnik", "kusovník: zlý počet: 'abc' (bunka D2)"},
        {"2", "pocet,kusovnik", "kusovník: zlý počet: prázdna bunka D3"},
        {"3", "pocet,kusovnik", "kusovník: zlý počet: '0' (bunka D4)"},
        {"4", "pocet,kusovnik", "kusovník: zlý počet: '2,5' (bunka D5)"},
        {"5", "dlzka,kusovnik", "kusovník: zlá dĺžka: 'abc' (bunka C6)"},
    };
    // "nesedi" rows sort before "ok" rows and by position within the state, so the first five rows
    // are positions 1 to 5 in this order.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r[i].stav, QStringLiteral("nesedi")) << i;
        EXPECT_EQ(r[i].pozicia, base::to_q(cakane[i].poz)) << i;
        EXPECT_EQ(r[i].nesedi.join(QLatin1Char(',')), base::to_q(cakane[i].nesedi)) << i;
        EXPECT_EQ(r[i].poznamky.join(QStringLiteral("; ")), base::to_q(cakane[i].poznamky)) << i;
    }
    for (size_t i = 5; i < 9; ++i) EXPECT_EQ(r[i].stav, QStringLiteral("ok")) << r[i].pozicia.toStdString();
    const auto n = suhrn(r);
    EXPECT_EQ(n[0], (std::pair<QString, long long>{QStringLiteral("ok"), 4}));
    EXPECT_EQ(n[1], (std::pair<QString, long long>{QStringLiteral("nesedi"), 5}));
    const QString csv = tmp.filePath(QStringLiteral("kontrola.csv"));
    export_csv(r, csv);
    QFile e(csv);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(e.readAll());
    // Searching for the line break together with the state counts rows that begin with it, and
    // neither the header nor a mark inside a note can add to the number.
    EXPECT_EQ(text.count(u"\r\n⚠ nesedí;"_s), 5) << text.toStdString();
    EXPECT_EQ(text.count(u"\r\n✓ sedí;"_s), 4);
}

TEST(PorovnanieZakazky, TenThousandItemsInTime) {
    if (!tabulky()) GTEST_SKIP() << "section tables not found";
    Kusovnik kus{QStringLiteral("k")};
    Vykresy v;
    const char* profily[] = {"HEA 160", "IPE 200", "L 50x5", "PL10*200", "RHS 100x50x4"};
    for (int i = 0; i < 10000; ++i) {
        // The running number i at the end keeps the positions unique, while the i % 37 part makes
        // them share prefixes as real marks do. The byte array has to be a named variable because
        // both helpers take a raw pointer into it.
        const QByteArray poz = QStringLiteral("b_k%1_%2").arg(i % 37).arg(i).toUtf8();
        kus.diely.push_back(P(poz.constData(), profily[i % 5], 1000.0 + (i % 500), 1 + i % 3));
        // Every tenth item gets no drawing, which gives the 1000 missing and 9000 matching rows
        // checked below.
        if (i % 10 != 0) v.add(poz.constData(), 1 + i % 3, profily[i % 5], 1000.0 + (i % 500));
    }
    // Some of these share a tail with an undrawn item, as Z10 does with b_k10_10, and so reach the
    // loose pairing stage. Section HEB 300 and length 5000 occur nowhere in the bill, so none of
    // them is confirmed and all 1000 stay extras.
    for (int i = 0; i < 1000; ++i) v.add(QStringLiteral("Z%1").arg(i).toUtf8().constData(), 1, "HEB 300", 5000);
    // Processor time: 0.15 s in the release build, the bound more than ten
    // times that (the benchmark holds the speed).
    const testsupport::CpuTimer t;
    const std::vector<RiadokPorovnania> r = porovnaj(kus, v.d);
    // The time is taken before the summary, so the bound covers the comparison alone.
    const double s = t.seconds();
    const auto n = suhrn(r);
    EXPECT_EQ(n[0].second, 9000);  // ok
    EXPECT_EQ(n[2].second, 1000);  // chyba
    EXPECT_EQ(n[4].second, 1000);  // navyse
    EXPECT_LT(s, 2.0 * testsupport::time_scale());
}

// ------------------------------------------------------ summaries, export ----

std::vector<RiadokPorovnania> riadky_exportu() {
    // The four rows are shared by the CSV and workbook tests, which rely on their order and on
    // their states ok, nesedi, ok, navyse. Each one carries values that are awkward for a column.
    RiadokPorovnania a{QStringLiteral("ok")};
    // The semicolon is the CSV separator, so this position has to come out quoted.
    a.pozicia = u"a;1"_s;
    a.profil_k = u"HEA 160"_s;
    a.dlzka_k = 600.0;
    a.dlzka_v = {600.0};
    a.pocet_k = 2;
    a.pocet_v = 2;
    a.nc1 = u"ulozene"_s;
    // One drawing more than the twenty that are listed, so the cell ends in "(+1)". The second row
    // has exactly twenty and gets no such ending.
    for (int i = 1; i <= 21; ++i) a.vykresy << QStringLiteral("V%1").arg(i);
    a.zostavy = {u"Z1"_s};
    RiadokPorovnania b{QStringLiteral("nesedi")};
    // A spreadsheet would take this text for a formula if it were not stored as text.
    b.pozicia = u"=1+1"_s;
    // Two lengths cannot be one number, so this cell becomes text, while the single length of the
    // first row stays numeric.
    b.dlzka_v = {850.0, 849.5};
    // The inner quotes have to be doubled in CSV, and joining the two notes with a semicolon
    // forces quoting as well.
    b.poznamky = {u"po \"č\""_s, u"dva"_s};
    b.nc1 = u"zostava"_s;
    for (int i = 1; i <= 20; ++i) b.vykresy << QStringLiteral("V%1").arg(i);
    RiadokPorovnania c{QStringLiteral("ok")};
    c.nc1 = u"ok"_s;
    return {a, b, c, RiadokPorovnania{QStringLiteral("navyse")}};
}

TEST(ExportKontroly, CountsValuesAndCsvBytes) {
    // Even without rows the summary lists each state with zero, so a caller can read it by index.
    EXPECT_EQ(suhrn({}), (std::vector<std::pair<QString, long long>>{{"ok", 0}, {"nesedi", 0}, {"chyba", 0}, {"nespracovat", 0}, {"navyse", 0}}));
    const auto rows = riadky_exportu();
    EXPECT_EQ(suhrn(rows)[0].second, 2);
    EXPECT_EQ(suhrn_nc1(rows), (std::vector<std::pair<QString, long long>>{{"ulozene", 1}, {"ok", 1}, {"overit", 0}, {"rucne", 0}}));
    EXPECT_EQ(suhrn_nc1(rows, QStringLiteral("nesedi"))[0].second, 0);  // "zostava" is no summed NC1 state
    // An unknown state throws instead of being dropped, so the counts cannot quietly fall short of
    // the number of rows.
    EXPECT_THROW(suhrn({RiadokPorovnania{QStringLiteral("x")}}), base::KeyError);
    EXPECT_EQ(stlpce().size(), 14);
    const std::vector<Hodnota> h = riadok_textu(rows[0]);
    // The cells are typed: lengths are doubles, counts are integers, and an absent value is
    // std::monostate, not an empty text or 0. This is what lets the workbook store real numbers.
    EXPECT_EQ(std::get<double>(h[4]), 600.0);
    EXPECT_EQ(std::get<double>(h[5]), 600.0);
    EXPECT_EQ(std::get<long long>(h[6]), 2);
    EXPECT_EQ(std::get<QString>(h[12]), QStringLiteral("V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19, V20 (+1)"));
    EXPECT_EQ(std::get<QString>(riadok_textu(rows[1])[5]), u"850, 849.5"_s);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(riadok_textu(rows[2])[5]));
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("k.csv"));
    export_csv(rows, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dvadsat = "V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19, V20";
    // The whole file is compared byte by byte: a UTF-8 byte order mark, semicolons and CRLF line
    // ends, the last row included. "850, 849.5" stays unquoted because a comma is not the
    // separator here, and absent values leave empty fields so that each row keeps its fourteen
    // columns.
    const QByteArray ocakavane =
        QByteArray("\xEF\xBB\xBF") +
        u"Stav;Pozícia (kusovník);Profil (kusovník);Profil (výkres);Dĺžka (kusovník);Dĺžka (výkres);Počet (kusovník);" u"Počet (výkresy);Poznámka;NC1;Akosť;Pozícia (výkres);Výkresy;Zostavy\r\n"_s
            .toUtf8() +
        u"✓ sedí;\"a;1\";HEA 160;;600;600;2;2;;💾 uložené;;;"_s.toUtf8() + dvadsat + " (+1);Z1\r\n" +
        u"⚠ nesedí;=1+1;;;;850, 849.5;;;\"po \"\"č\"\"; dva\";▢ len v zostave;;;"_s.toUtf8() + dvadsat + ";\r\n" +
        u"✓ sedí;;;;;;;;;✓ hotové;;;;\r\n"_s.toUtf8() + u"+ navyše;;;;;;;;;;;;;\r\n"_s.toUtf8();
    EXPECT_EQ(f.readAll(), ocakavane);
    export_csv({}, path);
    // The handle still belongs to the first export. It has to be closed and opened again to read
    // what the second export wrote under the same name.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An export without rows still writes the header, hence the single line end.
    EXPECT_EQ(f.readAll().count("\r\n"), 1);
}

TEST(ExportKontroly, WorkbookReadBack) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("k.xlsx"));
    Kusovnik kus{QStringLiteral("/z/bill.xlsx")};
    kus.harok = QStringLiteral("Einzelteile");
    const auto rows = riadky_exportu();
    // Passing the bill adds the summary sheet. Its path is only printed there, so the file need
    // not exist.
    export_xlsx(rows, path, &kus);
    const std::vector<np::Sheet> s = np::load_sheets(path);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].title, u"Kontrola zákazky"_s);
    EXPECT_EQ(s[1].title, u"Súhrn"_s);
    ASSERT_EQ(s[0].rows.size(), 5u);
    EXPECT_EQ(base::py::str(s[0].rows[0][13]), u"Zostavy"_s);
    // Whole doubles come back from the reader as integers, which also shows that the cell was not
    // written as text.
    EXPECT_EQ(s[0].rows[1][4].kind, np::Cell::Kind::Int);  // 600 stored as a number
    EXPECT_EQ(base::py::str(s[0].rows[2][1]), u"=1+1"_s);  // a text, never a formula
    EXPECT_EQ(base::py::str(s[0].rows[2][5]), u"850, 849.5"_s);
    QStringList suhrn_a;
    // Rows can be shorter than two cells, since the reader ends them at the last value. The size
    // checks keep the blank separator row from being indexed.
    for (const auto& r : s[1].rows)  // a row ends at its last value
        suhrn_a << (r.empty() ? QString() : base::py::str(r[0])) + QLatin1Char('=') + (r.size() > 1 ? base::py::str(r[1]) : QString());
    EXPECT_EQ(suhrn_a, (QStringList{u"Kusovník=/z/bill.xlsx"_s, u"Hárok=Einzelteile"_s, u"✓ sedí=2"_s, u"⚠ nesedí=1"_s, u"✗ chýba=0"_s,
                                    u"▢ nie je na spracovanie=0"_s, u"+ navyše=1"_s, u"="_s, u"NC1 pri ✓ sedí="_s, u"💾 uložené=1"_s,
                                    u"✓ hotové=1"_s, u"⚠ na kontrolu=0"_s, u"✗ ručne=0"_s}));
    // Without a bill one sheet; a long translated title is cut to 31 characters.
    {
        // The translator has to be gone again before the next export, which expects the normal
        // title. Spreadsheet programs allow at most 31 characters in a sheet name.
        Preklad p([](const QString& t) { return t == u"Kontrola zákazky"_s ? QString(40, QLatin1Char('K')) : QString(); });
        export_xlsx({}, path);
    }
    const std::vector<np::Sheet> e = np::load_sheets(path);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].title, QString(31, QLatin1Char('K')));
    EXPECT_EQ(e[0].rows.size(), 1u);
    // Formatting as a spreadsheet program reads it.
    QProcess py;
    // Writes the full workbook over the empty one, so that the script below has rows and a summary
    // sheet to look at.
    export_xlsx(rows, path, &kus);
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, json
try:
    import openpyxl
except ImportError:
    print("null"); sys.exit(0)
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
out = {"freeze": ws.freeze_panes, "filter": ws.auto_filter.ref, "bold": [c.font.b for c in ws[1]],
       "header_fill": ws["A1"].fill.fill_type,
       "fills": [[c.fill.fill_type + ":" + c.fill.fgColor.rgb for c in row] for row in ws.iter_rows(min_row=2)],
       "widths": {k: v.width for k, v in ws.column_dimensions.items()},
       "summary_widths": {k: v.width for k, v in wb.worksheets[1].column_dimensions.items()}}
print(json.dumps(out))
)"), path});
    // The interpreter itself is required: if it cannot be started, waitForFinished() returns false
    // and the test fails. Only a missing openpyxl is tolerated, for which the script prints "null"
    // and the check below ends the test early.
    ASSERT_TRUE(py.waitForFinished(60000));
    const QJsonDocument doc = QJsonDocument::fromJson(py.readAllStandardOutput());
    if (doc.isNull() || !doc.isObject()) {
        std::cerr << "python3-openpyxl not installed: the workbook formatting is not checked\n";
        return;
    }
    const QJsonObject o = doc.object();
    EXPECT_EQ(o["freeze"].toString(), u"A2"_s);
    // The filter spans the header and the four rows, columns A to N.
    EXPECT_EQ(o["filter"].toString(), u"A1:N5"_s);
    for (const auto& b : o["bold"].toArray()) EXPECT_TRUE(b.toBool());
    // The header is set apart by bold type alone; openpyxl reports a missing fill as None, which
    // arrives here as null.
    EXPECT_TRUE(o["header_fill"].isNull());
    // One fill for each row, chosen by its state: the first and third rows are both "ok" and share
    // theirs.
    const char* barvy[] = {"solid:FFD9F2D0", "solid:FFFFF2B3", "solid:FFD9F2D0", "solid:FFC8E1FF"};
    const QJsonArray fills = o["fills"].toArray();
    ASSERT_EQ(fills.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonArray row = fills[i].toArray();
        // Blank cells must exist with their fill, or a coloured row would show gaps where a value
        // is absent.
        ASSERT_EQ(row.size(), 14) << i;  // every cell A to N, blanks included
        for (const auto& c : row) EXPECT_EQ(c.toString(), base::to_q(barvy[i])) << i;
    }
    const QJsonObject w = o["widths"].toObject();
    const std::pair<const char*, double> sirky[] = {{"A", 16}, {"E", 10}, {"G", 9}, {"I", 90}, {"J", 14}, {"M", 30}, {"N", 24}};
    // The stored width is the requested one plus a constant 0.7109375, so column A with 16 reads
    // back as 16.7109375.
    for (const auto& [col, sirka] : sirky) EXPECT_NEAR(w[col].toDouble(), sirka + 0.7109375, 1e-9) << col;
    EXPECT_NEAR(o["summary_widths"].toObject()["B"].toDouble(), 90.7109375, 1e-9);
    // Without rows the filter range must still be a proper one: it shrinks to the header, A1:N1.
    export_xlsx({}, path);
    QProcess py2;
    py2.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"), QStringLiteral("import sys, openpyxl; print(openpyxl.load_workbook(sys.argv[1]).worksheets[0].auto_filter.ref)"), path});
    ASSERT_TRUE(py2.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(py2.readAllStandardOutput()).trimmed(), u"A1:N1"_s);
}

TEST(ExportKontroly, FailedWritesLeaveThePreviousFile) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("k.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Stands for an earlier export whose content has to survive a failed one.
    f.write("old");
    f.close();
    std::vector<RiadokPorovnania> zle = riadky_exportu();
    // The unknown state comes last, so the failure strikes after the good rows have been handled,
    // when a writer working straight on the target would already have damaged it.
    zle.push_back(RiadokPorovnania{QStringLiteral("neznamy")});
    EXPECT_THROW(export_xlsx(zle, path), base::KeyError);
    EXPECT_THROW(export_csv(zle, tmp.filePath(QStringLiteral("k.csv"))), base::KeyError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("k.csv"))));
    // Hidden files are listed too, so a leftover temporary file would be counted. The one file
    // allowed is the old workbook.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left
    // A missing folder is not created; it is reported as an error of its own kind, different from
    // the bad state above.
    EXPECT_THROW(export_xlsx(riadky_exportu(), tmp.filePath(QStringLiteral("missing/k.xlsx"))), base::IOError);
}

// The bill's account holds what a reader hands over against what its report
// says it took, whatever the reader: a reader that drops a part row without
// a word (the real grid parser with its last part struck from its report,
// and a PDF report that leaves a table row out) is caught, the row named
// with its cells; a text row below the table is a note, a title above it
// nothing; the report as the reader gave it leaves no record at all.
TEST(UcetKusovnika, AReaderThatPassesARowOverIsCaught) {
    QTemporaryDir tmp;
    const QString csv = tmp.filePath(QStringLiteral("bill.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Counted from 1, the title is row 1, the header row 2, the parts rows 3, 4 and 6, and the
    // text line row 5. The messages below use these numbers.
    f.write(
        "Stueckliste Halle 3\nPos;Profil;Laenge;Stueck;Guete\n1;HEA 160;600;2;S235JR\n2;IPE 200;4200;3;S235JR\n"
        "Alle Masse in mm\n3;PL10*100;200;1;S235JR\n");
    f.close();
    // The first pass is the control: the same file read without interference must give no warning,
    // which shows that the warning of the second pass comes from the dropped part alone.
    for (const bool zahod : {false, true}) {
        SCOPED_TRACE(zahod ? "a part dropped" : "as read");
        CitacKusovnika c;
        c.parse_sheet = [zahod](const np::Sheet& harok, const QString& fname) {
            Json rep = np::parse_sheet(harok, fname);
            if (zahod) {
                rep["parts"].erase(rep["parts"].size() - 1);
                // The part count is lowered along with the list, so the report agrees with itself
                // and the loss can be found only by comparing it with the sheet's rows.
                rep["n_parts"] = rep["parts"].size();
                // The reader's account lists the rows it claims to have taken. Row 6 has to leave
                // this list too; otherwise the report would still claim the row and nothing would
                // be missing from the account.
                Json& riadky = rep["_ucet"]["riadky"];
                for (size_t i = 0; i < riadky.size(); ++i)
                    if (riadky[i] == 6) riadky.erase(i);
            }
            return rep;
        };
        const Kusovnik k = nacitaj_kusovnik_cez(c, csv);
        EXPECT_EQ(k.diely.size(), zahod ? 2u : 3u);
        EXPECT_EQ(k.upozornenia, zahod ? QStringList{u"riadok 6 sa nečíta: '3' | 'PL10*100' | '200' | '1' | 'S235JR'"_s}
                                       : QStringList{});
        // The text line is noted in both passes, apart from the warnings, because it holds no part
        // data. The title in row 1 appears in neither list.
        EXPECT_EQ(k.poznamky, QStringList{u"riadok 5 bez údajov dielu: 'Alle Masse in mm'"_s});
    }
    CitacKusovnika pdf;
    pdf.parse_pdf = [](const QString&) {
        // The table has three rows and the account claims rows 1 and 2, the header and position 3.
        // Row 3 with position 4 is left over, and the loader must name it with its cells although
        // the report calls itself complete.
        return std::optional<Json>(kontrola_porovnanie_J(R"({"ok": true, "n_parts": 1,
            "parts": [{"part": "3", "profile": "IPE 200", "length": 100, "count": 2}], "_ucet": {"riadky": [1, 2]},
            "_tabulky": [["Pos.", "Stück", "Profil"], ["3", "2", "IPE 200"], ["4", "1", "HEA 160"]]})"));
    };
    EXPECT_EQ(nacitaj_kusovnik_cez(pdf, u"/x/bill.pdf"_s).upozornenia,
              QStringList{u"PDF, riadok 3 sa nečíta: '4' | '1' | 'HEA 160'"_s});
}

}  // namespace

}  // namespace kontrola_porovnanie_test
