// PDF bills drawn here with QPdfWriter and read back through poppler and the
// ruled-table finder: the worked bill as a ruled table, the same with cells
// as filled rectangles, a heading set on two lines, the heading repeated on
// a second page, a page of text without rules, a missing file, and the work
// on twenty pages.

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/kusovnik_parser/pdf_tabulky.hpp"
#include "order/kusovnik_parser/tests/stdout_capture.hpp"
#include "order/tests/pdf_tabulka.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

using base::Json;

namespace pdf_tabulky_test {

namespace {

using namespace Qt::StringLiterals;

QGuiApplication& app() {
    static int argc = 1;
    static char arg0[] = "velbrant_order_pdf_tests";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

using order_tests::Style;

// Pages of rows drawn as a table of 7 columns (72 pt wide, 20 pt high) at
// (40, 60) in points.
void draw_bill(const QString& path, const std::vector<std::vector<QStringList>>& pages, Style style) {
    app();
    order_tests::draw_pdf(path, pages, style);
}

const std::vector<QStringList> BILL{
    {"Pos.", u"Stück"_s, "Profil", u"Güte"_s, u"Länge"_s, "Gewicht", "Ges.Gew."},
    {"B1", "3", "", "", "", "100", ""},
    {"101", "2", "HEA200", "S235JR", "1500", "21,1", "42,2"},
    {"102", "1", "FRR120*60*4", "S355J2H", "2000,4", "", "57,8"},
    {"Gesamtgewicht", "", "", "", "", "", "300"},
};

const Json& expected() {
    static const Json j = Json::parse(R"({"ok": true, "file": "bill.pdf", "parts": [
        {"assembly": "B1", "assembly_qty": 3, "part": "101", "profile": "HEA200", "length": 1500, "length_unit": "mm", "count": 2,
         "total_qty": 6, "material": "S235JR", "material_class": "S235", "weight": 21.1, "_piece_weight": 21.1,
         "_total_weight": 42.2, "_errors": [], "_issues": []},
        {"assembly": "B1", "assembly_qty": 3, "part": "102", "profile": "RHS120x60x4", "length": 2000, "length_unit": "mm", "count": 1,
         "total_qty": 3, "material": "S355J2H", "material_class": "S355", "weight": 57.8, "_errors": [], "_issues": []}],
      "nespracovane": [], "_ucet": {"riadky": [1, 2, 3, 4, 5]},
      "n_parts": 2, "n_ok": 2, "n_issues": 0, "n_warnings": 0,
      "mapping": {"pos": "0", "qty": "1", "profile": "2", "grade": "3", "length": "4", "weight": "5", "total_weight": "6"},
      "detected_format": "structured_pdf",
      "verification": {"equation": {"checked": 2, "bad": 0, "examples": []}, "repaired": [],
                       "footer": {"footer_kg": 300.0, "parts_kg": 300.0, "rel_diff": 0.0, "ok": true}, "blocking": false, "reason": null}})");
    return j;
}

TEST(PdfTabulky, RuledAndFilledTablesGiveTheBill) {
    QTemporaryDir tmp;
    order::kusovnik_parser::install_pdf_table_reader();
    for (const Style s : {Style::Lines, Style::FilledCells}) {
        const QString path = tmp.filePath(QStringLiteral("bill.pdf"));
        draw_bill(path, {BILL}, s);
        const std::vector<QStringList> rows = order::kusovnik_parser::read_ruled_table_rows(path);
        ASSERT_EQ(rows.size(), 5u) << static_cast<int>(s);
        EXPECT_EQ(rows[0], BILL[0]);
        EXPECT_EQ(rows[3], BILL[3]);
        std::optional<Json> r = order::kusovnik_parser::parse_pdf(path);
        ASSERT_TRUE(r);
        // The table rows the reader handed over stand in the report for the bill's account.
        EXPECT_EQ((*r)["_tabulky"].size(), rows.size());
        EXPECT_EQ((*r)["_tabulky"][2],
                  Json(std::vector<std::string>{"101", "2", "HEA200", "S235JR", "1500", "21,1", "42,2"}));
        EXPECT_EQ((*r)["_mimo"], Json::array());  // no text outside the tables
        r->erase("_tabulky");
        r->erase("_mimo");
        EXPECT_EQ(*r, expected());
    }
    // Through the order check.
    const QString path = tmp.filePath(QStringLiteral("bill.pdf"));
    const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(path);
    EXPECT_EQ(k.harok, u"PDF"_s);
    ASSERT_EQ(k.diely.size(), 2u);
    EXPECT_EQ(k.diely[0].pocet, 6);
    EXPECT_EQ(k.diely[1].profil, u"RHS120x60x4"_s);
}

TEST(PdfTabulky, TwoLineHeadingRepeatedHeaderAndPagesWithoutRules) {
    QTemporaryDir tmp;
    order::kusovnik_parser::install_pdf_table_reader();
    std::vector<QStringList> two = BILL;
    two[0][6] = QStringLiteral("Ges.\nGew.");
    const QString p2 = tmp.filePath(QStringLiteral("two.pdf"));
    // The heading on two lines; the bill over two pages with the heading repeated.
    draw_bill(p2, {{two[0], BILL[1], BILL[2]}, {BILL[0], BILL[3], BILL[4]}}, Style::Lines);
    const std::vector<QStringList> rows = order::kusovnik_parser::read_ruled_table_rows(p2);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][6], u"Ges. Gew."_s);
    std::optional<Json> r = order::kusovnik_parser::parse_pdf(p2);
    ASSERT_TRUE(r);
    Json e = expected();
    e["file"] = "two.pdf";
    e["_ucet"]["riadky"] = Json::array({1, 2, 3, 4, 5, 6});
    EXPECT_EQ((*r)["_tabulky"].size(), rows.size());
    EXPECT_EQ((*r)["_mimo"], Json::array());
    r->erase("_tabulky");
    r->erase("_mimo");
    EXPECT_EQ(*r, e);
    // Text without rules: no table, no bill.
    const QString p3 = tmp.filePath(QStringLiteral("text.pdf"));
    draw_bill(p3, {BILL}, Style::NoRules);
    EXPECT_TRUE(order::kusovnik_parser::read_ruled_table_rows(p3).empty());
    // Its lines are the text outside the tables, the bill's heading first.
    const order::kusovnik_parser::PdfObsah o3 = order::kusovnik_parser::read_pdf_content(p3);
    ASSERT_FALSE(o3.mimo.empty());
    EXPECT_EQ(o3.mimo.front().first, 1);
    EXPECT_TRUE(o3.mimo.front().second.startsWith(u"Pos."_s)) << o3.mimo.front().second.toStdString();
    EXPECT_FALSE(order::kusovnik_parser::parse_pdf(p3));
    // A missing file and a text file named .pdf: one line on standard output, no report.
    QFile t(tmp.filePath(QStringLiteral("fake.pdf")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a pdf\n");
    t.close();
    std::optional<Json> missing = Json(), fake = Json();
    const QString out = order_tests::captured_stdout([&] {
        missing = order::kusovnik_parser::parse_pdf(tmp.filePath(QStringLiteral("missing.pdf")));
        fake = order::kusovnik_parser::parse_pdf(t.fileName());
    });
    EXPECT_FALSE(missing);
    EXPECT_FALSE(fake);
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{u"[PDF kusovník] čítanie zlyhalo: súbor neexistuje"_s,
                                  u"[PDF kusovník] čítanie zlyhalo: PDF je poškodené"_s}));
    const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(p3);
    EXPECT_EQ(k.chyba, u"PDF nie je štruktúrovaný kusovník (Pos. | Stück | Profil | Güte | Länge …)."_s);
}

TEST(PdfTabulky, TwentyPagesInTime) {
    QTemporaryDir tmp;
    order::kusovnik_parser::install_pdf_table_reader();
    // Twenty ruled pages of 30 parts: four times the pages cost at most six
    // times the processor time.
    auto bill = [&](int n, const char* name) {
        std::vector<std::vector<QStringList>> pages;
        for (int pg = 0; pg < n; ++pg) {
            std::vector<QStringList> rows{BILL[0], {QStringLiteral("B%1").arg(pg), "1", "", "", "", "300", ""}};
            for (int i = 0; i < 30; ++i)
                rows.push_back({QString::number(pg * 100 + i), "1", "HEA200", "S235JR", "1500", "10", "10"});
            pages.push_back(rows);
        }
        const QString path = tmp.filePath(QString::fromLatin1(name));
        draw_bill(path, pages, Style::Lines);
        return path;
    };
    const QString paths[] = {bill(20 / testsupport::kGrowthFactor, "quarter.pdf"), bill(20, "big.pdf")};
    std::optional<Json> r[2];
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const int i = k == 1 ? 0 : 1;
        r[i] = order::kusovnik_parser::parse_pdf(paths[i]);
    });
    for (int i = 0; i < 2; ++i) {
        const int pages = i == 0 ? 20 / testsupport::kGrowthFactor : 20;
        ASSERT_TRUE(r[i]);
        EXPECT_EQ((*r[i])["n_parts"], 30 * pages);
        // Each page's assembly and its 30 rows of 10 kg × 1 = 10 kg.
        EXPECT_EQ((*r[i])["verification"]["equation"]["checked"], 31 * pages);
    }
    EXPECT_TRUE(testsupport::grows_linearly(g));
}

}  // namespace

}  // namespace pdf_tabulky_test
