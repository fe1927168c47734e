// The bill readers: CSV bytes of every kind, xlsx workbooks written here with
// libxlsxwriter (and edited afterwards where a writer would not write what
// other programs do), xls workbooks from a small BIFF5/BIFF8 writer below;
// openpyxl and xlrd, where installed, read the same files as the oracle.

#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstring>
#include <functional>
#include <iostream>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/text.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/tests/xls_zapis.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace np = order::kusovnik_parser::parser;
using np::Cell;
using np::Grid;

namespace parser_test {

namespace {

using namespace Qt::StringLiterals;

// A cell as "kind:str()" (kinds s, i, f, b), the form both oracles print.
QString tag(const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Str: return QStringLiteral("s:") + c.s;
    case Cell::Kind::Int: return QStringLiteral("i:") + base::py::str(c);
    case Cell::Kind::Float: return QStringLiteral("f:") + base::py::str(c);
    case Cell::Kind::Bool: return QStringLiteral("b:") + base::py::str(c);
    default: return QStringLiteral("?:") + base::py::str(c);
    }
}

std::vector<QStringList> tags(const Grid& g) {
    std::vector<QStringList> out;
    for (const auto& r : g) {
        QStringList l;
        for (const Cell& c : r) l << tag(c);
        out.push_back(l);
    }
    return out;
}

std::vector<QStringList> texts(const Grid& g) {
    std::vector<QStringList> out;
    for (const auto& r : g) {
        QStringList l;
        for (const Cell& c : r) l << base::py::str(c);
        out.push_back(l);
    }
    return out;
}

QByteArray B(const char* s) { return QByteArray(s); }

// ---------------------------------------------------------------- CSV ----

TEST(NacitanieTextu, DelimitersEncodingsAndRecords) {
    const std::string tri_a_tri = std::string("a;b;c;d\n") + "1,2,3,4\n";
    const std::string za_oknom = std::string(4096, 'x') + ",y,z\n";
    const struct {
        QByteArray bytes;
        std::vector<QStringList> rows;
    } pripady[] = {
        // three semicolons against three commas: the semicolon wins the tie
        {QByteArray::fromStdString(tri_a_tri), {{"a", "b", "c", "d"}, {"1,2,3,4"}}},
        // two commas against one tab
        {B("a,b\tc,d\n"), {{"a", "b\tc", "d"}}},
        // none of the three: one cell per line, split on ";"
        {B("HEA 160\nIPE 200\n"), {{"HEA 160"}, {"IPE 200"}}},
        // a delimiter after the first 4096 characters is never chosen
        {QByteArray::fromStdString(za_oknom), {{QString(4096, QLatin1Char('x')) + ",y,z"}}},
        // byte-order mark dropped
        {B("\xEF\xBB\xBFPos;Profil\r\n1;HEA 160\r\n"), {{"Pos", "Profil"}, {"1", "HEA 160"}}},
        // cp1250 with Slovak letters (not UTF-8)
        {B("D\xEA\x9e\x6b\x61;\x9a\x74\x2e\n"), {{u"Dęžka"_s, u"št."_s}}},
        // a byte that cp1250 leaves undefined: Latin-1
        {B("a\x81;b\xe8\n"), {{u"a\u0081"_s, u"bè"_s}}},
        // a byte-order mark on bytes that are no UTF-8: read in cp1250
        {B("\xEF\xBB\xBFx;\x9a\xff\n"), {{u"ď»żx"_s, u"š˙"_s}}},
        // quoted delimiter and line break stay in one cell; doubled quotes
        {B("\"a;b\";\"c\nd\";\"e\"\"f\"\n"), {{"a;b", "c\nd", "e\"f"}}},
        // text after a closing quote is appended; a quote inside a bare field is a character
        {B("\"ab\"cd;x\"y\n"), {{"abcd", "x\"y"}}},
        // blank lines stay as rows without cells; spaces are kept
        {B(" 1 ; 2 \n\n3;4\n"), {{" 1 ", " 2 "}, {}, {"3", "4"}}},
        // lone CR line ends (CSV of a Mac spreadsheet) end records like LF
        {B("a;b\rc;d\r"), {{"a", "b"}, {"c", "d"}}},
        // an unclosed quote runs to the end
        {B("a;\"b;c\nd"), {{"a", "b;c\nd"}}},
        // the number with a decimal comma stays text
        {B("1087;1,5\n"), {{"1087", "1,5"}}},
    };
    for (const auto& p : pripady) {
        const Grid g = np::split_text(p.bytes);
        ASSERT_EQ(g.size(), p.rows.size()) << p.bytes.left(60).toStdString();
        for (size_t i = 0; i < g.size(); ++i) {
            QStringList got;
            for (const Cell& c : g[i]) {
                EXPECT_EQ(c.kind, Cell::Kind::Str);
                got << c.s;
            }
            EXPECT_EQ(got, p.rows[i]) << p.bytes.left(60).toStdString() << " row " << i;
        }
    }
}

TEST(NacitanieTextu, ExtensionsChooseTheReader) {
    QTemporaryDir tmp;
    const struct {
        const char* name;
        const char* ext;
    } pripony[] = {{"a.XLSM", ".xlsm"}, {"a.b.CSV", ".csv"}, {".csv", ""}, {"a.", "."}, {"bez", ""},
                   {"dir.x/subor", ""},  {"kus.pdf", ".pdf"}, {"..csv", ""}};
    for (const auto& p : pripony) EXPECT_EQ(np::extension(base::to_q(p.name)), base::to_q(p.ext)) << p.name;
    for (const char* name : {"kus.pdf", "kus", "kus.ods", "kus.xlsb", "kus.tsv"}) {
        try {
            np::load_sheets(tmp.filePath(base::to_q(name)));
            ADD_FAILURE() << name;
        } catch (const base::ValueError& e) {
            EXPECT_EQ(e.reason(), u"nepodporovaný formát: "_s + np::extension(base::to_q(name))) << name;
        }
    }
    const QString csv = tmp.filePath(QStringLiteral("Kusovník.TXT"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Pos;Profil\n1;HEA 160\n");
    f.close();
    const np::Sheet s = np::load_grid(csv);
    EXPECT_EQ(s.title, u"Kusovník.TXT"_s);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[1][1].s, u"HEA 160"_s);
    EXPECT_THROW(np::load_sheets(tmp.filePath(QStringLiteral("chyba.csv"))), base::IOError);
    EXPECT_THROW(np::load_sheets(tmp.filePath(QStringLiteral("chyba.xlsx"))), base::IOError);
    // An xlsx workbook named .xls, and text named .xlsx, are refused by their reader.
    EXPECT_THROW(np::read_xls_bytes(QByteArray("PK\x03\x04 not a compound file")), np::ReadError);
    const QString txt = tmp.filePath(QStringLiteral("text.xlsx"));
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Pos;Profil\n");
    t.close();
    EXPECT_THROW(np::load_sheets(txt), np::ReadError);
}

// --------------------------------------------------------------- xlsx ----

// Replaces one part of a zip archive (a writer's output edited afterwards).
void replace_part(const QString& path, const char* part, const std::function<QByteArray(QByteArray)>& edit) {
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), 0, &err);
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, part, 0, &st), 0) << part;
    QByteArray data(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, part, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(zip_fread(f, data.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_fclose(f);
    static std::vector<QByteArray> keep;  // libzip reads the new data when the archive closes
    keep.push_back(edit(data));
    zip_source_t* src = zip_source_buffer(z, keep.back().constData(), static_cast<zip_uint64_t>(keep.back().size()), 0);
    ASSERT_GE(zip_file_add(z, part, src, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(z), 0);
}

// A workbook of a bill as CAD exports write them: a cover sheet first, then
// the parts list, a hidden sheet and a chart sheet.
QString build_workbook(const QString& path, bool constant_memory) {
    lxw_workbook_options opt{};
    opt.constant_memory = constant_memory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(path.toLocal8Bit().constData(), &opt);
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    lxw_format* cas = workbook_add_format(wb);
    format_set_num_format(cas, "hh:mm:ss");
    lxw_format* trvanie = workbook_add_format(wb);
    format_set_num_format(trvanie, "[h]:mm:ss");
    lxw_format* tucne = workbook_add_format(wb);
    format_set_bold(tucne);
    lxw_worksheet* titul = workbook_add_worksheet(wb, "Titulný list");
    worksheet_write_string(titul, 0, 0, "Zákazka 2024-117", nullptr);
    worksheet_write_string(titul, 2, 1, "Kusovník", nullptr);  // a skipped row and a leading empty column
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Einzelteile");
    const char* hlavicka[] = {"Pos.", "Profil", "Länge", "Stück", "Gewicht", "Datum", "Zeit"};
    for (int c = 0; c < 7; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), hlavicka[c], nullptr);
    worksheet_write_number(ws, 1, 0, 1087, nullptr);
    worksheet_write_string(ws, 1, 1, "HEA 160", nullptr);
    worksheet_write_number(ws, 1, 2, 1087.5, nullptr);
    worksheet_write_formula_num(ws, 1, 3, "=1+1", nullptr, 2);
    worksheet_write_formula_num(ws, 1, 4, "=C2*0.0304", nullptr, 33.06);
    lxw_datetime d{2024, 1, 31, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 5, &d, datum);
    worksheet_write_number(ws, 1, 6, 0.5208333333333334, cas);
    worksheet_write_string(ws, 2, 0, "a_12", nullptr);
    lxw_rich_string_tuple r1{tucne, const_cast<char*>("IPE ")}, r2{nullptr, const_cast<char*>("200")};
    lxw_rich_string_tuple* rs[] = {&r1, &r2, nullptr};
    worksheet_write_rich_string(ws, 2, 1, rs, nullptr);
    worksheet_write_number(ws, 2, 2, 12345678901234.0, nullptr);
    worksheet_write_boolean(ws, 2, 3, 1, nullptr);
    worksheet_write_formula(ws, 2, 4, "=NA()", nullptr);
    worksheet_write_number(ws, 2, 6, 1.0833333333333333, trvanie);
    if (!constant_memory) worksheet_merge_range(ws, 4, 0, 5, 2, "Summe", nullptr);
    worksheet_write_number(ws, 6, 4, -0.25, nullptr);
    lxw_worksheet* skryty = workbook_add_worksheet(wb, "Skrytý");
    worksheet_write_string(skryty, 0, 0, "hidden", nullptr);
    worksheet_hide(skryty);
    lxw_chartsheet* cs = workbook_add_chartsheet(wb, "Graf");
    lxw_chart* ch = workbook_add_chart(wb, LXW_CHART_COLUMN);
    chart_add_series(ch, nullptr, "=Einzelteile!$C$2:$C$3");
    chartsheet_set_chart(cs, ch);
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

TEST(NacitanieXlsx, SheetsCellKindsAndFormulaResults) {
    QTemporaryDir tmp;
    for (const bool constant : {false, true}) {
        const QString path = build_workbook(tmp.filePath(constant ? QStringLiteral("inline.xlsx") : QStringLiteral("bill.XLSX")), constant);
        const std::vector<np::Sheet> s = np::load_sheets(path);
        ASSERT_EQ(s.size(), 3u);  // the chart sheet is no worksheet
        EXPECT_EQ(s[0].title, u"Titulný list"_s);
        EXPECT_EQ(s[1].title, u"Einzelteile"_s);
        EXPECT_EQ(s[2].title, u"Skrytý"_s);
        // Cover sheet: the skipped row 2 is an empty row, every row as long
        // as its last value (empty leading columns stay).
        EXPECT_EQ(texts(s[0].rows), (std::vector<QStringList>{{u"Zákazka 2024-117"_s}, {}, {"", u"Kusovník"_s}}));
        const Grid& g = s[1].rows;
        ASSERT_EQ(g.size(), 7u);
        std::vector<size_t> dlzky;
        for (const auto& r : g) dlzky.push_back(r.size());
        EXPECT_EQ(dlzky, (std::vector<size_t>{7, 7, 7, 0, constant ? 0u : 1u, 0, 5}));
        EXPECT_EQ(tags(g)[1], (QStringList{"i:1087", "s:HEA 160", "f:1087.5", "i:2", "f:33.06", "s:2024-01-31 00:00:00", "s:12:30:00"}));
        EXPECT_EQ(tags(g)[2], (QStringList{"s:a_12", "s:IPE 200", "i:12345678901234", "b:True", "i:0", "s:", "s:1 day, 2:00:00"}));
        // The merged range: its first cell only.
        if (!constant) {
            EXPECT_EQ(tags(g)[4], (QStringList{"s:Summe"}));
        }
        EXPECT_EQ(tags(g)[6][4], u"f:-0.25"_s);
        EXPECT_EQ(texts(s[2].rows), (std::vector<QStringList>{{"hidden"}}));
    }
}

TEST(NacitanieXlsx, WhatWritersLeaveDifferent) {
    QTemporaryDir tmp;
    const QString path = build_workbook(tmp.filePath(QStringLiteral("edit.xlsx")), false);
    // A wrong dimension (some writers put A1) truncates nothing; a formula
    // without a cached result is empty; 1.087E3 is a float, an error cell its
    // text, a 21-digit integer exact; a shared string with a phonetic run.
    replace_part(path, "xl/worksheets/sheet2.xml", [](QByteArray x) {
        x.replace(QByteArray("<dimension ref=\"A1:G7\"/>"), QByteArray("<dimension ref=\"A1\"/>"));
        x.replace(QByteArray("<f>=NA()</f><v>0</v>"), QByteArray("<f>NA()</f>"));
        x.replace(QByteArray("<f>NA()</f><v>0</v>"), QByteArray("<f>NA()</f>"));
        x.replace(QByteArray("<c r=\"E7\"><v>-0.25</v></c>"),
                  QByteArray("<c r=\"E7\"><v>-0.25</v></c><c r=\"F7\"><v>1.087E3</v></c><c r=\"G7\" t=\"e\"><v>#N/A</v></c>"
                             "</row><row r=\"9\"><c r=\"A9\"><v>100000000000000000000</v></c><c r=\"B9\" t=\"s\"><v>0</v></c>"
                             "<c r=\"C9\" t=\"str\"><v>txt</v></c><c r=\"D9\" t=\"b\"><v>0</v></c>"));
        return x;
    });
    replace_part(path, "xl/sharedStrings.xml", [](QByteArray x) {
        const qsizetype i = x.indexOf("</si>");
        return x.insert(i, QByteArray("<rPh sb=\"0\" eb=\"1\"><t>ポス</t></rPh><phoneticPr fontId=\"1\"/>"));
    });
    const std::vector<np::Sheet> s = np::load_sheets(path);
    ASSERT_EQ(s.size(), 3u);
    const Grid& g = s[1].rows;
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(tags(g)[2][4], u"s:"_s);
    EXPECT_EQ(tags(g)[6], (QStringList{"s:", "s:", "s:", "s:", "f:-0.25", "f:1087.0", "s:#N/A"}));
    EXPECT_EQ(tags(g)[7], QStringList());
    EXPECT_EQ(tags(g)[8], (QStringList{"i:100000000000000000000", "s:Zákazka 2024-117", "s:txt", "b:False"}));
    EXPECT_TRUE(g[8][0].is_big_int());
}

TEST(NacitanieXlsx, DamagedAndOversizedWorkbooksAreRefused) {
    QTemporaryDir tmp;
    const struct {
        const char* what;
        const char* from;
        const char* to;
    } pripady[] = {
        {"cell beyond XFD", "<c r=\"A2\"", "<c r=\"XFE2\""},
        {"row beyond 1048576", "<row r=\"2\"", "<row r=\"1048577\""},
        {"shared string out of range", "<c r=\"B2\" t=\"s\"><v>", "<c r=\"B2\" t=\"s\"><v>9"},
        {"truncated XML", "</sheetData>", "<row"},
        {"end tag of another element", "</row>", "</rwo>"},
        {"undeclared entity", "<v>", "<v>&nbsp;"},
        {"document type declaration", "<worksheet", "<!DOCTYPE w [<!ENTITY e \"x\">]><worksheet"},
        {"attribute value not closed", "<c r=\"A2\"", "<c r=\"A2"},
        {"second root element", "</worksheet>", "</worksheet><worksheet/>"},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const QString path = build_workbook(tmp.filePath(QStringLiteral("bad%1.xlsx").arg(n++)), false);
        replace_part(path, "xl/worksheets/sheet2.xml", [&](QByteArray x) {
            EXPECT_TRUE(x.contains(p.from)) << p.what;
            return x.replace(QByteArray(p.from), QByteArray(p.to));
        });
        EXPECT_THROW(np::load_sheets(path), np::ReadError) << p.what;
    }
    // Every cut of the sheet's XML, and every byte flipped to "<", "&" or a
    // quote, is refused or read, never read past its end.
    const QString whole = build_workbook(tmp.filePath(QStringLiteral("whole.xlsx")), false);
    QByteArray xml;
    replace_part(whole, "xl/worksheets/sheet2.xml", [&](QByteArray x) { return xml = x; });
    int cuts = 0;
    for (qsizetype at = 0; at < xml.size(); at += 53, ++cuts) {
        for (const char c : {'\0', '<', '&', '"'}) {
            const QString path = tmp.filePath(QStringLiteral("cut%1_%2.xlsx").arg(at).arg(int(c)));
            QFile::copy(whole, path);
            replace_part(path, "xl/worksheets/sheet2.xml", [&](QByteArray x) {
                if (c == '\0') return x.left(at);
                x[at] = c;
                return x;
            });
            try {
                np::load_sheets(path);
            } catch (const np::ReadError&) {
            }
        }
    }
    EXPECT_GT(cuts, 10);
    // Values in column XFD of 1,300 rows: 21 million cells, beyond the budget.
    const QString broad = build_workbook(tmp.filePath(QStringLiteral("broad.xlsx")), false);
    replace_part(broad, "xl/worksheets/sheet2.xml", [](QByteArray x) {
        QByteArray rows;
        for (int r = 100; r < 1400; ++r) rows += QStringLiteral("<row r=\"%1\"><c r=\"XFD%1\"><v>1</v></c></row>").arg(r).toLatin1();
        return x.replace(QByteArray("</sheetData>"), rows + "</sheetData>");
    });
    EXPECT_THROW(np::load_sheets(broad), np::ReadError);
    // Empty rows cost no cells: a value in A1048000 behind an empty XFD2 is read.
    const QString tall = build_workbook(tmp.filePath(QStringLiteral("tall.xlsx")), false);
    replace_part(tall, "xl/worksheets/sheet2.xml", [](QByteArray x) {
        return x.replace(QByteArray("<c r=\"A2\""), QByteArray("<c r=\"XFD2\"/></row><row r=\"1048000\"><c r=\"A1048000\""));
    });
    EXPECT_EQ(np::load_sheets(tall)[1].rows.size(), 1048000u);
    // One stray value in column XFD widens its own row only; it is read.
    const QString wide = build_workbook(tmp.filePath(QStringLiteral("wide.xlsx")), false);
    replace_part(wide, "xl/worksheets/sheet2.xml", [](QByteArray x) {
        return x.replace(QByteArray("<c r=\"A2\""), QByteArray("<c r=\"XFD2\"><v>1</v></c><c r=\"A2\""));
    });
    const std::vector<np::Sheet> s = np::load_sheets(wide);
    ASSERT_EQ(s[1].rows.size(), 7u);
    EXPECT_EQ(s[1].rows[0].size(), 7u);
    ASSERT_EQ(s[1].rows[1].size(), 16384u);
    EXPECT_EQ(tag(s[1].rows[1][16383]), u"i:1"_s);
}

TEST(NacitanieXlsx, RealExcelSample) {
    VELBRANT_REQUIRE_FIXTURE(path, "SectionSteelCalculationTool/Resources/Testing Sample.xlsx");
    const std::vector<np::Sheet> s = np::load_sheets(path);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].title, u"Sheet1"_s);
    ASSERT_EQ(s[0].rows.size(), 59u);
    for (const auto& r : s[0].rows) EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(s[0].rows[0][0].s, u"NotImplement"_s);
    EXPECT_EQ(s[0].rows[1][0].s, u"Meaningless"_s);
    EXPECT_EQ(s[0].rows[2][0].s, u"HM244*175*7*11"_s);
}

// ---------------------------------------------------------------- xls ----

using namespace xls_zapis;

// The bill of the BIFF8 tests: positions as RK integers and ×100 values,
// MULRK, shared strings split by CONTINUE in the middle of a text, formula
// results of every kind, truth and error cells.
QByteArray bill_biff8() {
    // SST of three strings; the second is split after "HEA " with a new option byte (now 16-bit).
    QByteArray sst;
    put32(sst, 3);
    put32(sst, 3);
    sst += u8str(QStringLiteral("Pos."));
    QByteArray s2 = u8str(QStringLiteral("HEA 160"));
    sst += s2.left(3 + 4);  // length, option byte, "HEA "
    QByteArray cont;
    cont.append('\x01');
    for (QChar c : QStringLiteral("160")) put16(cont, c.unicode());
    cont += u8str(u"Länge ž"_s);
    const QByteArray sst_recs = record(0x00FC, sst) + record(0x003C, cont);
    QByteArray cells;
    cells += labelsst(0, 0, 0) + labelsst(0, 1, 2);
    cells += rk(1, 0, (1087u << 2) | 2u);          // 1087 as an RK integer
    cells += labelsst(1, 1, 1);
    cells += rk(1, 2, (123456u << 2) | 3u);        // 1234.56 as RK ×100
    {
        QByteArray d;
        put16(d, 2);
        put16(d, 0);
        put16(d, 15); put32(d, (2u << 2) | 2u);
        put16(d, 15); put32(d, (150u << 2) | 3u);
        put16(d, 15); put32(d, 0x3FF00000u);       // 1.0 as the high half of a double
        put16(d, 2);
        cells += record(0x00BD, d);
    }
    cells += number(3, 0, 33.06);
    QByteArray zero8(8, '\0');
    {
        QByteArray r8;
        put_f64(r8, 2.5);
        cells += formula(3, 1, r8);
    }
    cells += formula(3, 2, special(0, 0));
    {
        QByteArray s;
        const QByteArray t = u8str(QStringLiteral("=Summe"));
        cells += record(0x0207, t);
    }
    cells += formula(4, 0, special(1, 1)) + formula(4, 1, special(2, 0x2A)) + formula(4, 2, special(3, 0));
    {
        QByteArray d = cell_head(5, 0);
        d.append('\x00');
        d.append('\x00');
        cells += record(0x0205, d);
        QByteArray e = cell_head(5, 3);
        e.append('\x07');
        e.append('\x01');
        cells += record(0x0205, e);
    }
    {
        QByteArray d = cell_head(6, 1) + u8str(u"LABEL ž"_s);
        cells += record(0x0204, d);
    }
    return biff(true, {XlsSheet{u"Stückliste"_s, 0, cells}, XlsSheet{u"Diagramm"_s, 2, {}}, XlsSheet{u"Leer"_s, 0, {}}}, sst_recs);
}

TEST(NacitanieXls, Biff8CellsAsTheReaderGivesThem) {
    const std::vector<np::Sheet> s = np::read_xls_bytes(compound(QStringLiteral("Workbook"), bill_biff8()));
    ASSERT_EQ(s.size(), 2u);  // the chart sheet is left out
    EXPECT_EQ(s[0].title, u"Stückliste"_s);
    EXPECT_EQ(s[1].title, u"Leer"_s);
    EXPECT_TRUE(s[1].rows.empty());
    const std::vector<QStringList> t = tags(s[0].rows);
    ASSERT_EQ(t.size(), 7u);
    // Each row as long as its last cell (a formula's empty text is a cell).
    EXPECT_EQ(t[0], (QStringList{"s:Pos.", u"s:Länge ž"_s}));
    EXPECT_EQ(t[1], (QStringList{"f:1087.0", "s:HEA 160", "f:1234.56"}));
    EXPECT_EQ(t[2], (QStringList{"f:2.0", "f:1.5", "f:1.0"}));
    EXPECT_EQ(t[3], (QStringList{"f:33.06", "f:2.5", "s:=Summe"}));
    // Truth values are truth values (no figure); error cells are their text, not their code.
    EXPECT_EQ(t[4], (QStringList{"b:True", "s:#N/A", "s:"}));
    EXPECT_EQ(t[5], (QStringList{"b:False", "s:", "s:", "s:#DIV/0!"}));
    EXPECT_EQ(t[6], (QStringList{"s:", u"s:LABEL ž"_s}));
}

TEST(NacitanieXls, Biff5EncryptedAndDamagedFiles) {
    QByteArray cells;
    QByteArray d = cell_head(0, 0);
    const QByteArray t = base::encode(u"Dĺžka ťah"_s, "cp1250");
    put16(d, static_cast<int>(t.size()));
    cells += record(0x0204, d + t);
    cells += rk(0, 1, (12u << 2) | 2u);
    const std::vector<np::Sheet> s =
        np::read_xls_bytes(compound(QStringLiteral("Book"), biff(false, {XlsSheet{u"Hárok1"_s, 0, cells}}, {})));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].title, u"Hárok1"_s);
    EXPECT_EQ(tags(s[0].rows), (std::vector<QStringList>{{u"s:Dĺžka ťah"_s, "f:12.0"}}));
    try {
        np::read_xls_bytes(compound(QStringLiteral("Workbook"), biff(true, {XlsSheet{u"A"_s, 0, {}}}, {}, true)));
        ADD_FAILURE() << "encrypted workbook read";
    } catch (const np::ReadError& e) {
        EXPECT_EQ(e.reason(), u"zošit xls je zašifrovaný"_s);
    }
    // Every cut of a good file is refused or read, never read past its end.
    const QByteArray good = compound(QStringLiteral("Workbook"), bill_biff8());
    for (qsizetype cut = 0; cut < good.size(); cut += 97) {
        try {
            np::read_xls_bytes(good.left(cut));
        } catch (const np::ReadError&) {
        }
    }
    QByteArray flipped = good;
    for (qsizetype i = 512; i < 512 + 600; i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    try {
        np::read_xls_bytes(flipped);
    } catch (const np::ReadError&) {
    }
}

// ----------------------------------------------------------- oracles ----

// The reference readers' view of a file: one list of "kind:str" per row.
std::optional<std::vector<std::vector<QStringList>>> python_grid(const QString& path, bool xls) {
    const QString script = xls ? QStringLiteral(R"(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1])
out = []
for sh in b.sheets():
    rows = []
    for r in range(sh.nrows):
        row = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            v = cell.value
            if cell.ctype == xlrd.XL_CELL_ERROR: row.append("s:" + xlrd.error_text_from_code[v])
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN: row.append("b:" + str(bool(v)))
            elif cell.ctype == xlrd.XL_CELL_DATE: row.append("s:" + str(xlrd.xldate_as_datetime(v, b.datemode)))
            elif isinstance(v, bool): row.append("b:" + str(v))
            elif isinstance(v, int): row.append("i:" + str(v))
            elif isinstance(v, float): row.append("f:" + repr(v))
            else: row.append("s:" + str(v))
        rows.append(row)
    out.append([sh.name, rows])
print(json.dumps(out))
)")
                               : QStringLiteral(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
out = []
for ws in wb.worksheets:
    rows = []
    for row in ws.iter_rows(values_only=True):
        r = []
        for v in row:
            if v is None: r.append("s:")
            elif isinstance(v, bool): r.append("b:" + str(v))
            elif isinstance(v, int): r.append("i:" + str(v))
            elif isinstance(v, float): r.append("f:" + repr(v))
            else: r.append("s:" + str(v))
        rows.append(r)
    out.append([ws.title, rows])
wb.close()
print(json.dumps(out))
)");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::cerr << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    const QJsonArray a = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    std::vector<std::vector<QStringList>> out;
    for (const auto& sh : a) {
        std::vector<QStringList> rows;
        rows.push_back({sh.toArray()[0].toString()});  // the title first
        for (const auto& r : sh.toArray()[1].toArray()) {
            QStringList l;
            for (const auto& c : r.toArray()) l << c.toString();
            rows.push_back(l);
        }
        out.push_back(rows);
    }
    return out;
}

bool python_has(const char* module) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import %1").arg(QLatin1String(module))});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A row without its trailing empty cells: the oracles pad every row to the
// sheet's width, our rows end at their last value.
QStringList bez_chvosta(QStringList r) {
    while (!r.isEmpty() && r.back() == QLatin1String("s:")) r.removeLast();
    return r;
}
std::vector<std::vector<QStringList>> bez_chvostov(std::vector<std::vector<QStringList>> v) {
    for (auto& sheet : v)
        for (size_t i = 1; i < sheet.size(); ++i) sheet[i] = bez_chvosta(sheet[i]);
    return v;
}

std::vector<std::vector<QStringList>> ours(const std::vector<np::Sheet>& s) {
    std::vector<std::vector<QStringList>> out;
    for (const np::Sheet& h : s) {
        std::vector<QStringList> rows{{h.title}};
        for (const QStringList& r : tags(h.rows)) rows.push_back(r);
        out.push_back(rows);
    }
    return out;
}

TEST(NacitanieOraklom, OpenpyxlAndXlrdReadTheSameCells) {
    QTemporaryDir tmp;
    if (python_has("openpyxl")) {
        std::vector<QString> files{build_workbook(tmp.filePath(QStringLiteral("a.xlsx")), false),
                                   build_workbook(tmp.filePath(QStringLiteral("b.xlsx")), true)};
        if (const QString real = testsupport::fixture(QStringLiteral("SectionSteelCalculationTool/Resources/Testing Sample.xlsx"));
            !real.isEmpty())
            files.push_back(real);
        for (const QString& f : files) {
            const auto oracle = python_grid(f, false);
            ASSERT_TRUE(oracle) << f.toStdString();
            // A duration cell ([h]:mm:ss) is a duration here; the oracle's
            // read-only mode takes it for a date in 1900.
            auto mine = ours(np::load_sheets(f));
            for (auto& sheet : mine)
                for (auto& row : sheet) row.replaceInStrings(QStringLiteral("s:1 day, 2:00:00"), QStringLiteral("s:1900-01-01 02:00:00"));
            EXPECT_EQ(bez_chvostov(mine), bez_chvostov(*oracle)) << f.toStdString();
        }
    } else {
        std::cerr << "python3-openpyxl not installed: the xlsx comparison is skipped\n";
    }
    if (python_has("xlrd")) {
        const QString path = tmp.filePath(QStringLiteral("c.xls"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(compound(QStringLiteral("Workbook"), bill_biff8()));
        f.close();
        const auto oracle = python_grid(path, true);
        ASSERT_TRUE(oracle);
        EXPECT_EQ(bez_chvostov(ours(np::load_sheets(path))), bez_chvostov(*oracle));
    } else {
        std::cerr << "python3-xlrd not installed: the xls comparison is skipped\n";
    }
}

}  // namespace

}  // namespace parser_test
