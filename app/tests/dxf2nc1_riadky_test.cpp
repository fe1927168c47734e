// What the bill's rows say beyond their counts, lengths and sections, held
// by the order check of the drawing converter's command: the grade against
// the drawing's; a row is an assembly heading by what it holds, not by the
// letters of its mark; a count cell that holds no figure (a truth value, a
// date, an error value, a formula without its value) is named with its
// cell; a PDF bill with a damaged page is no bill of fewer rows; sound
// bills of the layouts fabricators send pass. Every bill and drawing is written here
// (the order of dxf2nc1_ucet.hpp: its plates state their grades on their labels); the console, the CSV and the workbook
// are read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_kontrola.hpp"
#include "app/tests/dxf2nc1_ucet.hpp"

namespace dxf2nc1_riadky_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_kontrola;
using namespace dxf2nc1_ucet;

// The bill of `diely` in every form a fabricator receives one, each named by its file.
QStringList vsetky_formy(const QTemporaryDir& d, const QString& meno, const std::vector<Diel>& diely) {
    const Tabulka t = tabulka(diely);
    return {csv(d, meno + u".csv"_s, t), xlsx(d, meno + u".xlsx"_s, {{u"Kusovnik"_s, t}}),
            xls(d, meno + u".xls"_s, {{u"Kusovnik"_s, t}}), text16(d, meno + u".txt"_s, t),
            pdf(d, meno + u".pdf"_s, {{{{pdf_tabulka(diely)}}}})};
}

// The row of `poz` has the state and its note holds the text, in the CSV
// and on the console; the others "sedí".
void riadok_je(const Kontrola& k, const QString& poz, const QString& stav, const QString& poznamka) {
    const QStringList r = riadok(k.csv, poz);
    EXPECT_EQ(r.value(STAV), stav) << k.beh.out.toStdString();
    EXPECT_TRUE(r.value(POZNAMKA).contains(poznamka)) << r.value(POZNAMKA).toStdString();
    if (!poznamka.isEmpty())
        EXPECT_TRUE(k.beh.out.contains(u"  "_s + stav + u" "_s + poz + u": "_s) && k.beh.out.contains(poznamka))
            << k.beh.out.toStdString();
    vsetky_sedia(k, {poz});
}

// The kind of one cell of a workbook as the reference readers see it
// (openpyxl for xlsx, xlrd for xls): "bool", "datetime", "error", "none",
// "number" or "text"; empty where they are not installed, "?" and the
// reason where they fail.
QString druh_bunky(const QString& zosit, int r, int c) {
    const QString skript = QStringLiteral(R"(
import sys
path, r, c = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
if path.endswith(".xls"):
    import xlrd
    t = xlrd.open_workbook(path).sheet_by_index(0).cell_type(r, c)
    print({xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_DATE: "datetime", xlrd.XL_CELL_ERROR: "error",
           xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_TEXT: "text"}.get(t, "none"))
else:
    import openpyxl, datetime
    v = openpyxl.load_workbook(path, data_only=True).worksheets[0].cell(r + 1, c + 1).value
    print("none" if v is None else "bool" if isinstance(v, bool) else "datetime" if isinstance(v, datetime.datetime)
          else "error" if v in ("#N/A", "#DIV/0!", "#VALUE!") else "number" if isinstance(v, (int, float)) else "text")
)");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), skript, zosit, QString::number(r), QString::number(c)});
    if (!py.waitForFinished(-1) || py.exitCode() != 0) {
        const QByteArray err = py.readAllStandardError();
        if (py.error() == QProcess::FailedToStart || err.contains("No module named")) return {};
        return u"?"_s + QString::fromUtf8(err);
    }
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

// pdf_tabulky over a file, run to its end.
dxf2nc1_beh::Beh spusti_pdf_tabulky(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral(PDF_TABULKY_EXE), {QStringLiteral("--"), pdf});
    dxf2nc1_beh::Beh b;
    if (!p.waitForStarted(-1)) return b;
    p.waitForFinished(-1);
    b.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    b.out = QString::fromUtf8(p.readAllStandardOutput());
    b.err = QString::fromUtf8(p.readAllStandardError());
    return b;
}

// The errors poppler's pdftotext reports of a file ("Syntax Error (682):
// Unknown filter 'FooDecode'" as "Unknown filter 'FooDecode'"); absent where
// it is not installed.
std::optional<QStringList> chyby_pdftotext(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForStarted(-1)) return std::nullopt;
    p.waitForFinished(-1);
    static const QRegularExpression CHYBA(QStringLiteral(R"(^(?:Syntax )?Error(?: \(\d+\))?: (.*)$)"));
    QStringList out;
    for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split(u'\n'))
        if (const QRegularExpressionMatch m = CHYBA.match(l.trimmed()); m.hasMatch()) out << m.captured(1);
    return out;
}

}  // namespace

// The bill's grade is held against the drawing's: 102 billed S235JR and
// drawn (its label) S355J2 is a difference naming both grades, in every
// bill form, and under a Spanish header and a Romanian one whose "Marca"
// heads its grades; the spellings of one grade agree (EN 10025-2 and its steel
// numbers of EN 10027-2, the withdrawn EN 10025: 1993 and DIN 17100 names,
// the delivery condition, a standard after it), another quality or
// strength does not; a bill row without a grade is not held.
TEST(Dxf2nc1Riadky, TheBillsGradeIsHeldAgainstTheDrawing) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    for (const QString& b : vsetky_formy(d, u"akost"_s, so_zmenou(u"102"_s, &Diel::akost, u"S235JR"_s))) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 1);
        riadok_je(k, u"102"_s, NESEDI, u"akosť: kusovník S235JR, výkres S355J2"_s);
        EXPECT_EQ(riadok(k.csv, u"102"_s).value(10), u"S235JR"_s);  // the Akosť column: the bill's grade
    }
    // "Marca" heads the marks of a Spanish bill and the grades of a
    // Romanian one: the grade is held under either header.
    for (const QStringList& h :
         {QStringList{u"Marca"_s, u"Perfil"_s, u"Longitud"_s, u"Cant."_s, u"Calidad"_s, u"Peso"_s},
          QStringList{u"Reper"_s, u"Secțiune"_s, u"Lungime"_s, u"Buc."_s, u"Marca"_s, u"Greutate"_s}}) {
        SCOPED_TRACE(h.join(u" | "_s).toStdString());
        Tabulka t = tabulka(so_zmenou(u"102"_s, &Diel::akost, u"S235JR"_s));
        t[0] = h;
        const Kontrola k = over(d, csv(d, u"marca_%1.csv"_s.arg(h[0]), t), v);
        EXPECT_EQ(k.beh.kod, 1);
        riadok_je(k, u"102"_s, NESEDI, u"akosť: kusovník S235JR, výkres S355J2"_s);
    }
    // 101 and 103 are drawn S235JR, 102 S355J2.
    const struct {
        const char* poz;
        QString akost;
        bool rovnaka;
    } pripady[] = {
        {"102", u"S355J2+N"_s, true},  {"102", u"S355 J2"_s, true},
        {"102", u"1.0577"_s, true},    {"102", u"St 52-3"_s, true},
        {"102", u"S355J2G3"_s, true},  {"102", u"S355J2 (1.0577)"_s, true},
        {"102", u"S355-J2"_s, true},   {"101", u"S235-JR"_s, true},
        {"102", u"s355j2"_s, true},    {"102", u"S355J2 EN 10025-2"_s, true},
        {"102", u"S355"_s, true},      {"101", u"S235 JR"_s, true},
        {"101", u"St 37-2"_s, true},   {"101", u"1.0038"_s, true},
        {"101", u"S235JR+AR"_s, true}, {"101", u"RSt 37-2"_s, true},
        {"103", u"S235JRG2"_s, true},  {"102", u""_s, true},
        {"102", u"–"_s, true},         {"102", u"S355J0"_s, false},
        {"102", u"S355K2"_s, false},   {"102", u"1.0038"_s, false},
        {"102", u"St 37-2"_s, false},  {"101", u"S275JR"_s, false},
        {"101", u"S235J2"_s, false},   {"101", u"S355J2W"_s, false},
        {"103", u"1.4301"_s, false},   {"103", u"Q235B"_s, false},
    };
    // A grade the section cell writes beside its designation is the bill's
    // grade too, held as the grade column's is (the plate 102 is drawn S355J2), and
    // held against the grade column's where the row has both.
    const struct {
        QString profil, akost, poznamka;
    } v_profile[] = {
        {u"PL8*300 S235JR"_s, {}, u"akosť: kusovník S235JR, výkres S355J2"_s},
        {u"PL8*300/S235JR"_s, {}, u"akosť: kusovník S235JR, výkres S355J2"_s},
        {u"PL8*300 - S235JR"_s, {}, u"akosť: kusovník S235JR, výkres S355J2"_s},
        {u"PL8*300 (S275JR)"_s, {}, u"akosť: kusovník S275JR, výkres S355J2"_s},
        {u"PL8*300 S235JR"_s, u"S355J2"_s, u"akosť: kusovník S355J2, S235JR, výkres S355J2"_s},
        {u"PL8*300 S355 J2"_s, {}, {}},
        {u"PL8*300/1.0577"_s, {}, {}},
        {u"PL8*300 - S355J2+N"_s, u"S355J2"_s, {}},
        // A grade of two words: the withdrawn name's figure after its dash is no length.
        {u"PL8*300 St 37-2"_s, {}, u"akosť: kusovník St 37-2, výkres S355J2"_s},
        {u"PL8*300 St 52-3"_s, u"1.0577"_s, {}},
        {u"PL8*300/St 52-3"_s, {}, {}},
        // A grade joined to the size by a hyphen.
        {u"PL8*300-S235JR"_s, {}, u"akosť: kusovník S235JR, výkres S355J2"_s},
        {u"PL8*300-S355J2"_s, {}, {}},
        {u"PL8*300-S355J2+N"_s, u"S355J2"_s, {}},
    };
    int n = 0;
    for (const auto& p : v_profile) {
        SCOPED_TRACE(p.profil.toStdString() + " | " + p.akost.toStdString());
        std::vector<Diel> diely = so_zmenou(u"102"_s, &Diel::profil, p.profil);
        for (Diel& x : diely)
            if (x.poz == u"102"_s) x.akost = p.akost;
        for (const QString& b : vsetky_formy(d, u"vprofile%1"_s.arg(++n), diely)) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, p.poznamka.isEmpty() ? 0 : 1);
            riadok_je(k, u"102"_s, p.poznamka.isEmpty() ? SEDI : NESEDI, p.poznamka);
        }
    }
    for (const auto& p : pripady) {
        const QString poz = QString::fromUtf8(p.poz);
        SCOPED_TRACE(poz.toStdString() + " " + p.akost.toStdString());
        const Tabulka t = tabulka(so_zmenou(poz, &Diel::akost, p.akost));
        const Kontrola k = over(d, csv(d, u"a%1.csv"_s.arg(++n), t), v);
        EXPECT_EQ(k.beh.kod, p.rovnaka ? 0 : 1);
        riadok_je(k, poz, p.rovnaka ? SEDI : NESEDI,
                  p.rovnaka ? QString()
                            : u"akosť: kusovník "_s + p.akost + u", výkres "_s +
                                  (poz == u"102"_s ? u"S355J2"_s : u"S235JR"_s));
    }
}

// A row with a part's section and count is a part whatever its mark: a
// lettered mark with an empty length cell is held against its drawing (B7
// billed 5, drawn 2; B5 billed IPE240, drawn HEA 200) or missing (B8, P12,
// B9 without a grade either),
// as the all-digit 5107 is, its empty length named alike; standing
// mid-table it multiplies no row below it. A real heading (no section, a
// count of assemblies; on the PDF bill without its weight) still heads the
// parts under it. Text table, both workbooks and the PDF bill alike.
TEST(Dxf2nc1Riadky, ALetteredMarkWithASectionAndACountIsAPart) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    dxf2nc1_beh::nosnik(QDir(v).filePath(u"b7.dxf"_s), "HEA 200", 2, 3000, 190, 10, "B7");
    dxf2nc1_beh::nosnik(QDir(v).filePath(u"b5.dxf"_s), "HEA 200", 1, 2500, 190, 10, "B5");
    // Position, section, count, grade, weight of one piece and of the row.
    const std::vector<Diel> pridane{
        {u"B7"_s, u"HEA200"_s, u"5"_s, {}, u"S235JR"_s, u"42,3"_s, u"211,5"_s},
        {u"B5"_s, u"IPE240"_s, u"1"_s, {}, u"S235JR"_s, u"30,7"_s, u"30,7"_s},
        {u"B8"_s, u"HEA200"_s, u"2"_s, {}, u"S235JR"_s, u"42,3"_s, u"84,6"_s},
        {u"P12"_s, u"PL10x120x120"_s, u"3"_s, {}, u"S235JR"_s, u"1,13"_s, u"3,39"_s},
        {u"5107"_s, u"HEA200"_s, u"5"_s, {}, u"S235JR"_s, u"42,3"_s, u"211,5"_s},
        // Without its grade as well: on a PDF bill still no assembly row.
        {u"B9"_s, u"IPE240"_s, u"2"_s, {}, u"–"_s, u"30,7"_s, u"61,4"_s},
    };
    // The parts of the order with the rows above after its first, a heading
    // of one assembly before its last three.
    std::vector<Diel> diely = DIELY();
    diely.insert(diely.begin() + 1, pridane.begin(), pridane.end());
    Tabulka t{HLAVICKA};
    for (const Diel& x : diely) {
        if (x.poz == u"2003"_s) t.push_back({u"BG1"_s, {}, {}, u"1"_s, {}, {}});
        t.push_back(riadok_gridu(x));
    }
    // 831.46 kg of the order and the rows added; the PDF bill's B1 weighs
    // them without the 373.93 kg under BG1, a heading without its weight
    // (2003, 2004 and 2006: 0.24 + 367.8 + 5.89).
    const QString kg = u"1434,55"_s;
    Tabulka tp = pdf_tabulka(diely, kg);
    tp[1][5] = u"1060,62"_s;
    tp.insert(std::find_if(tp.begin(), tp.end(), [](const QStringList& r) { return r.value(0) == u"2003"_s; }),
              QStringList{u"BG1"_s, u"1"_s, {}, {}, {}, {}, {}});
    const QStringList bills{csv(d, u"b.csv"_s, t), xlsx(d, u"b.xlsx"_s, {{u"Kusovnik"_s, t}}),
                            xls(d, u"b.xls"_s, {{u"Kusovnik"_s, t}}), pdf(d, u"b.pdf"_s, {{{{tp}}}})};
    for (const QString& b : bills) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 1);
        const auto s = stavy(k.csv);
        EXPECT_EQ(s.at(u"B7"_s), NESEDI) << k.beh.out.toStdString();
        EXPECT_TRUE(riadok(k.csv, u"B7"_s).value(POZNAMKA).contains(u"počet: kusovník 5 ks, výkresy 2 ks"_s))
            << riadok(k.csv, u"B7"_s).value(POZNAMKA).toStdString();
        EXPECT_EQ(s.at(u"B5"_s), NESEDI);
        EXPECT_TRUE(riadok(k.csv, u"B5"_s).value(POZNAMKA).contains(u"profil: kusovník IPE240, výkres HEA 200"_s))
            << riadok(k.csv, u"B5"_s).value(POZNAMKA).toStdString();
        EXPECT_EQ(s.at(u"B8"_s), CHYBA);
        EXPECT_EQ(s.at(u"P12"_s), CHYBA);
        EXPECT_EQ(s.at(u"5107"_s), CHYBA);
        EXPECT_EQ(s.at(u"B9"_s), CHYBA);
        // The empty length named alike for every mark (its cell or row aside).
        for (const QString& p : {u"B7"_s, u"B5"_s, u"B8"_s, u"5107"_s, u"B9"_s})
            EXPECT_TRUE(riadok(k.csv, p).value(POZNAMKA).contains(u"zlá dĺžka: prázdna bunka"_s))
                << p.toStdString() << ": " << riadok(k.csv, p).value(POZNAMKA).toStdString();
        EXPECT_EQ(riadok(k.csv, u"P12"_s).value(DLZKA_K), u"120"_s);  // the plate's text states it
        // No row is multiplied, no mark is a heading; the heading BG1 heads
        // the parts under it (the PDF bill's B1 those above it), an assembly
        // not for the saw.
        vsetky_sedia(k);
        if (!b.endsWith(u".pdf"_s)) EXPECT_EQ(s.at(u"BG1"_s), NESPRACOVAT);
        EXPECT_EQ(riadok(k.csv, u"2006"_s).value(13), u"BG1"_s);
        EXPECT_EQ(riadok(k.csv, u"1003"_s).value(13), b.endsWith(u".pdf"_s) ? u"B1"_s : QString());
    }
}

// A count cell of 1003 (D5) that holds no figure is "zlý počet" naming the
// cell, never a piece: a truth value, a date, an error value and a formula
// without its stored value in an xlsx workbook, and a damaged xlsx cell of
// two values; a truth value, a date and an error value in an xls workbook
// (the kinds openpyxl and xlrd see in them);
// their texts in a text table and a PDF bill (named by the PDF row). The
// count stays empty, the run exits 1, every other part agrees.
TEST(Dxf2nc1Riadky, ACountCellThatHoldsNoFigureIsNamedWithItsCell) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const Tabulka t = tabulka();
    constexpr int R = 4, C = 3;  // 1003's count
    ASSERT_EQ(t[R][0], u"1003"_s);
    auto xlsx_s = [&](const QString& meno, const std::function<void(lxw_workbook*, lxw_worksheet*)>& zapis) {
        return xlsx(d, meno, {{u"Kusovnik"_s, t}}, [&](lxw_workbook* wb, lxw_worksheet* ws, size_t, int r, int c) {
            if (r != R || c != C) return false;
            zapis(wb, ws);
            return true;
        });
    };
    auto xls_s = [&](const QString& meno, const QByteArray& zaznam) {
        return xls(d, meno, {{u"Kusovnik"_s, t}},
                   [&](size_t, int r, int c) -> std::optional<QByteArray> {
                       if (r != R || c != C) return std::nullopt;
                       return zaznam;
                   },
                   {14});
    };
    const QString pravda = xlsx_s(
        u"pravda.xlsx"_s, [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_boolean(ws, R, C, 1, nullptr); });
    const QString datum = xlsx_s(u"datum.xlsx"_s, [](lxw_workbook* wb, lxw_worksheet* ws) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, "dd.mm.yyyy");
        lxw_datetime dt{2024, 1, 31, 0, 0, 0};
        worksheet_write_datetime(ws, R, C, &dt, f);
    });
    auto vzorec = [&](const QString& meno) {
        return xlsx_s(
            meno, [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_formula_num(ws, R, C, "=NA()", nullptr, 0); });
    };
    const QString chyba = vzorec(u"chyba.xlsx"_s);
    prepis_cast(chyba, "xl/worksheets/sheet1.xml", [](QByteArray x) {
        return x.replace(R"(<c r="D5"><f>NA()</f><v>0</v></c>)", R"(<c r="D5" t="e"><f>NA()</f><v>#N/A</v></c>)");
    });
    const QString bez_hodnoty = vzorec(u"bez_hodnoty.xlsx"_s);
    prepis_cast(bez_hodnoty, "xl/worksheets/sheet1.xml",
                [](QByteArray x) { return x.replace("<f>NA()</f><v>0</v>", "<f>NA()</f>"); });
    // A damaged cell of two values (2 and 3 pieces): neither is its count.
    const QString dve_hodnoty = xlsx_s(
        u"dve_hodnoty.xlsx"_s, [](lxw_workbook*, lxw_worksheet* ws) { worksheet_write_number(ws, R, C, 2, nullptr); });
    prepis_cast(dve_hodnoty, "xl/worksheets/sheet1.xml", [](QByteArray x) {
        return x.replace(R"(<c r="D5"><v>2</v></c>)", R"(<c r="D5"><v>2e0</v><v>3</v></c>)");
    });
    using namespace xls_zapis;
    auto text = [&](const QString& meno, const QString& bunka) {
        Tabulka s = t;
        s[R][C] = bunka;
        return meno.endsWith(u".pdf"_s) ? pdf(d, meno, {{{{[&] {
                                                  std::vector<Diel> diely = DIELY();
                                                  diely[R - 1].pocet = bunka;
                                                  return pdf_tabulka(diely);
                                              }()}}}})
                                        : csv(d, meno, s);
    };
    const struct {
        QString bill;
        QString druh;  // what the reference reader sees in the cell, for a workbook
        QString nazov;
    } pripady[] = {
        {pravda, u"bool"_s, u"zlý počet: True (bunka D5)"_s},
        {datum, u"datetime"_s, u"zlý počet: '2024-01-31 00:00:00' (bunka D5)"_s},
        {chyba, u"error"_s, u"zlý počet: '#N/A' (bunka D5)"_s},
        {bez_hodnoty, u"none"_s, u"zlý počet: vzorec bez uloženej hodnoty (bunka D5)"_s},
        {dve_hodnoty, {}, u"zlý počet: bunka má viac hodnôt: '2e0', '3' (bunka D5)"_s},
        {xls_s(u"pravda.xls"_s, boolerr(R, C, 1, false)), u"bool"_s, u"zlý počet: True (bunka D5)"_s},
        // 45322 days after 1899-12-30, under the date format of cell format 16.
        {xls_s(u"datum.xls"_s, number(R, C, 45322, 16)), u"datetime"_s,
         u"zlý počet: '2024-01-31 00:00:00' (bunka D5)"_s},
        {xls_s(u"chyba.xls"_s, boolerr(R, C, 0x2A, true)), u"error"_s, u"zlý počet: '#N/A' (bunka D5)"_s},
        {text(u"pravda.csv"_s, u"TRUE"_s), {}, u"zlý počet: 'TRUE' (bunka D5)"_s},
        {text(u"datum.csv"_s, u"31.01.2024"_s), {}, u"zlý počet: '31.01.2024' (bunka D5)"_s},
        {text(u"chyba.csv"_s, u"#N/A"_s), {}, u"zlý počet: '#N/A' (bunka D5)"_s},
        {text(u"pravda.pdf"_s, u"TRUE"_s), {}, u"zlý počet: 'TRUE' (riadok 6)"_s},
        {text(u"datum.pdf"_s, u"31.01.2024"_s), {}, u"zlý počet: '31.01.2024' (riadok 6)"_s},
        {text(u"chyba.pdf"_s, u"#N/A"_s), {}, u"zlý počet: '#N/A' (riadok 6)"_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.bill.toStdString());
        if (!p.druh.isEmpty())
            if (const QString druh = druh_bunky(p.bill, R, C); !druh.isEmpty()) EXPECT_EQ(druh, p.druh);
        const Kontrola k = over(d, p.bill, v);
        EXPECT_EQ(k.beh.kod, 1);
        riadok_je(k, u"1003"_s, NESEDI, u"kusovník: "_s + p.nazov);
        EXPECT_EQ(riadok(k.csv, u"1003"_s).value(POCET_K), QString());
    }
}

// A blank inside a figure groups its thousands or the cell holds no
// figure: "4 200", and the same with a no-break or a narrow no-break
// space, is 4200 and "sedí" against the drawing's 4200; "42 00", "4 2 0 0"
// (whose digits joined are the drawn 4200) and a count "1 2" are no figure,
// named with their cell, in every bill form.
TEST(Dxf2nc1Riadky, ABlankInsideAFigureGroupsThousandsOrIsNoFigure) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    int n = 0;
    for (const QString& medzera : {u" "_s, u"\u00A0"_s, u"\u202F"_s})
        for (const QString& b :
             vsetky_formy(d, u"skupiny%1"_s.arg(++n), so_zmenou(u"1003"_s, &Diel::dlzka, u"4"_s + medzera + u"200"_s))) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
            vsetky_sedia(k);
            EXPECT_EQ(riadok(k.csv, u"1003"_s).value(DLZKA_K), u"4200"_s);
        }
    const struct {
        const char* poz;
        QString Diel::*pole;
        QString text, nazov, bunka;
    } pripady[] = {
        {"1003", &Diel::dlzka, u"42 00"_s, u"zlá dĺžka: '42 00'"_s, u"C5"_s},
        {"1003", &Diel::dlzka, u"4 2 0 0"_s, u"zlá dĺžka: '4 2 0 0'"_s, u"C5"_s},
        {"101", &Diel::pocet, u"1 2"_s, u"zlý počet: '1 2'"_s, u"D2"_s},
    };
    for (const auto& p : pripady) {
        const QString poz = QString::fromUtf8(p.poz);
        for (const QString& b : vsetky_formy(d, u"medzera%1"_s.arg(++n), so_zmenou(poz, p.pole, p.text))) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, 1);
            const bool mriezka = !b.endsWith(u".pdf"_s);
            riadok_je(k, poz, NESEDI,
                      u"kusovník: "_s + p.nazov + (mriezka ? u" (bunka "_s + p.bunka + u")"_s : QString()));
        }
    }
}

// A length cell that writes its own unit is read in it, whole: under a
// heading that states none, "4,2 m", "420 cm", "42dm" and "4 200 mm" are the
// drawn 4200 of 1003 and "sedí"; under "Länge [mm]" a cell of another unit
// is named with both units; a unit that is no length ("4200 kg", "4,2 km")
// is named under either. Every bill form alike.
TEST(Dxf2nc1Riadky, ALengthCellInAUnitOfItsOwnIsReadInItOrNamed) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const struct {
        QString hlavicka, text, nazov;  // no name: "sedí"
    } pripady[] = {
        {u"Länge"_s, u"4,2 m"_s, {}},
        {u"Länge"_s, u"420 cm"_s, {}},
        {u"Länge"_s, u"42dm"_s, {}},
        {u"Länge"_s, u"4 200 mm"_s, {}},
        {u"Länge"_s, u"4200 kg"_s, u"zlá dĺžka: '4200 kg'"_s},
        {u"Länge"_s, u"4,2 km"_s, u"zlá dĺžka: '4,2 km'"_s},
        {u"Länge [mm]"_s, u"4200 mm"_s, {}},
        {u"Länge [mm]"_s, u"4,2 m"_s, u"zlá dĺžka: '4,2 m' je v m, stĺpec v mm"_s},
        {u"Länge [mm]"_s, u"420 cm"_s, u"zlá dĺžka: '420 cm' je v cm, stĺpec v mm"_s},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const std::vector<Diel> diely = so_zmenou(u"1003"_s, &Diel::dlzka, p.text);
        Tabulka t = tabulka(diely);
        t[0][2] = p.hlavicka;
        Tabulka tp = pdf_tabulka(diely);
        tp[0][4] = p.hlavicka;
        const QString meno = u"jednotka%1"_s.arg(++n);
        for (const QString& b : {csv(d, meno + u".csv"_s, t), xlsx(d, meno + u".xlsx"_s, {{u"Kusovnik"_s, t}}),
                                 xls(d, meno + u".xls"_s, {{u"Kusovnik"_s, t}}), text16(d, meno + u".txt"_s, t),
                                 pdf(d, meno + u".pdf"_s, {{{{tp}}}})}) {
            SCOPED_TRACE(b.toStdString() + " " + p.hlavicka.toStdString() + ": " + p.text.toStdString());
            const Kontrola k = over(d, b, v);
            if (p.nazov.isEmpty()) {
                EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
                vsetky_sedia(k);
                EXPECT_EQ(riadok(k.csv, u"1003"_s).value(DLZKA_K), u"4200"_s);
            } else {
                EXPECT_EQ(k.beh.kod, 1);
                riadok_je(k, u"1003"_s, NESEDI,
                          u"kusovník: "_s + p.nazov + (b.endsWith(u".pdf"_s) ? QString() : u" (bunka C5)"_s));
                EXPECT_EQ(riadok(k.csv, u"1003"_s).value(DLZKA_K), QString());
            }
        }
    }
}

// A PDF bill one of whose pages has its content stream damaged (the
// stream cut in half, garbage mid-stream, random bytes, an unknown filter;
// each file otherwise sound, its cross-references fitting) is no bill of
// fewer rows: pdf_tabulky exits 1 naming the page and the stream with what
// poppler reports of it (pdftotext, where installed, reports each of those
// faults too), and the order check names the bill as unreadable, no row of
// it missing and no table written. The sound file reads whole.
TEST(Dxf2nc1Riadky, ADamagedPdfStreamIsNamedWithItsPageAndStream) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const Tabulka t = pdf_tabulka();  // header, B1, ten parts, footer
    const Strana s1{{{Tabulka(t.begin(), t.begin() + 7)}}};
    Tabulka druha{t.front()};
    druha.insert(druha.end(), t.begin() + 7, t.end());
    const Strana s2{{{druha}}};
    const QString zdravy = pdf(d, u"zdravy.pdf"_s, {s1, s2});
    {
        const dxf2nc1_beh::Beh b = spusti_pdf_tabulky(zdravy);
        EXPECT_EQ(b.kod, 0) << b.err.toStdString();
        EXPECT_EQ(b.err, QString());
        const Kontrola k = over(d, zdravy, v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // Each damage on page 1 or 2 by turns.
    for (int druh = 0; druh < 4; ++druh) {
        SCOPED_TRACE(POSKODENIA[druh]);
        const int strana = 1 + druh % 2;
        const QString bill = d.filePath(u"poskodeny%1.pdf"_s.arg(druh + 1));
        QFile::remove(bill);
        ASSERT_TRUE(QFile::copy(zdravy, bill));
        const QString prud = order_tests::poskod_obsah(
            bill, strana, [druh](QByteArray& slovnik, QByteArray& data) { poskod(druh, slovnik, data); });
        ASSERT_FALSE(prud.isEmpty());
        const dxf2nc1_beh::Beh b = spusti_pdf_tabulky(bill);
        EXPECT_EQ(b.kod, 1);
        EXPECT_EQ(b.out, QString());
        const QString zaciatok = u"PDF je poškodené: strana %1, obsahový prúd %2: "_s.arg(strana).arg(prud);
        const QString err = b.err.trimmed();
        ASSERT_TRUE(err.startsWith(zaciatok)) << err.toStdString();
        // What poppler's own tool reports of the file: each fault named is among its errors.
        if (const std::optional<QStringList> chyby = chyby_pdftotext(bill))
            for (const QString& c : err.mid(zaciatok.size()).split(u"; "_s))
                EXPECT_TRUE(chyby->contains(c)) << c.toStdString() << " not in " << chyby->join(u" | "_s).toStdString();
        const Kontrola k = over(d, bill, v);
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_TRUE(k.beh.out.contains(
            u"kontrola zakázky (%1): Kusovník sa nedá prečítať: "_s.arg(QFileInfo(bill).fileName()) + err + u"\n"_s))
            << k.beh.out.toStdString();
        EXPECT_TRUE(k.csv.empty());
        EXPECT_FALSE(k.beh.out.contains(CHYBA));
    }
    // Page 1's stream written in ASCII85 and cut at a line about its half,
    // without its end "~>": poppler decodes the part silently, pdf_tabulky
    // names it.
    const QString a85 = d.filePath(u"a85.pdf"_s);
    ASSERT_TRUE(QFile::copy(zdravy, a85));
    const QString prud = order_tests::poskod_obsah(a85, 1, [](QByteArray& slovnik, QByteArray& data) {
        QByteArray surove = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + data);
        surove.truncate(surove.lastIndexOf('\n', surove.size() / 2) + 1);
        QByteArray t;
        for (qsizetype i = 0; i < surove.size(); i += 4) {
            const qsizetype n = std::min<qsizetype>(4, surove.size() - i);
            quint32 v = 0;
            for (qsizetype j = 0; j < 4; ++j) v = v * 256 + (j < n ? static_cast<quint8>(surove[i + j]) : 0);
            char g[5];
            for (int j = 4; j >= 0; --j) g[j] = static_cast<char>('!' + v % 85), v /= 85;
            t.append(g, n + 1);
        }
        ASSERT_FALSE(surove.isEmpty());
        data = t;
        slovnik.replace("/FlateDecode", "/ASCII85Decode");
    });
    ASSERT_FALSE(prud.isEmpty());
    const dxf2nc1_beh::Beh b = spusti_pdf_tabulky(a85);
    EXPECT_EQ(b.kod, 1);
    EXPECT_EQ(b.out, QString());
    EXPECT_TRUE(b.err.startsWith(u"PDF je poškodené: strana 1, obsahový prúd %1: "_s.arg(prud))) << b.err.toStdString();
}

// Sound bills of the layouts fabricators send pass, every position "sedí",
// exit 0: PDF parts lists without assembly rows, of six columns, under
// Hungarian, Romanian, Spanish or Polish headers, with a list of bolts
// under the bill, of headings without weights over their parts; bills
// under Spanish, Italian and Portuguese headers; lengths each in the unit
// its cell writes ("4200 mm", "4,2 m", "420 cm", "42 dm"), in every form; text
// tables whose length header states metres in any way or over a unit row;
// workbooks under Romanian or Hungarian headers, with assembly and assembly
// count cells merged down their parts (xlsx and xls), split into two sheets
// of their own positions (profiles, plates), as two tables beside each
// other of unequal lengths; the counts and lengths in the forms drawings
// write them; Dutch bills in text, workbook and PDF.
TEST(Dxf2nc1Riadky, SoundBillsOfOtherLayoutsPass) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    // PDF tables: the parts under a header, the footer of the whole.
    auto pdf_riadky = [](const QStringList& hlavicka, bool celkova) {
        Tabulka t{hlavicka};
        for (const Diel& x : DIELY()) {
            QStringList r = riadok_pdf(x);
            if (!celkova) r.removeLast();
            t.push_back(r);
        }
        QStringList pata(hlavicka.size(), QString());
        pata[0] = u"Gesamtgewicht"_s;
        pata.back() = SPOLU_KG;
        if (celkova) t.push_back(pata);
        return t;
    };
    Tabulka so_skrutkami = pdf_tabulka();
    const Tabulka skrutky{{u"Schrauben"_s, u"Anzahl"_s, u"Norm"_s, u"Festigkeit"_s, u"Bemerkung"_s, u"Lieferung"_s},
                          {u"M16x50"_s, u"8"_s, u"DIN 931"_s, u"8.8"_s, {}, u"bauseits"_s},
                          {u"M20x60"_s, u"12"_s, u"DIN 931"_s, u"10.9"_s, {}, u"bauseits"_s}};
    // Lengths in metres under headers that say so.
    auto v_metroch = [](const QStringList& hlavicka, const std::optional<QStringList>& jednotky = {}) {
        Tabulka t{hlavicka};
        if (jednotky) t.push_back(*jednotky);
        for (const Diel& x : DIELY())
            t.push_back({x.poz, x.profil, QString::number(x.dlzka.toDouble() / 1000.0, 'f', 3).replace(u'.', u','),
                         x.pocet, x.akost, x.kg});
        return t;
    };
    auto hlavicka = [](const QStringList& h) {
        Tabulka t{h};
        for (const Diel& x : DIELY()) t.push_back({x.poz, x.pocet, x.profil, x.akost, x.dlzka, x.kg});
        return t;
    };
    // Assemblies B1 of two (102, 103, 1004, 2001, 2003, their counts halved) and B2 of one, their cells merged down.
    Tabulka zostavy{{u"Baugruppe"_s, u"Anzahl BG"_s, u"Pos."_s, u"Profil"_s, u"Länge [mm]"_s, u"Stück"_s, u"Güte"_s}};
    std::vector<std::array<int, 3>> zlucene;
    for (const bool b1 : {true, false}) {
        const int od = static_cast<int>(zostavy.size());
        for (const Diel& x : DIELY()) {
            const bool v_b1 = QStringList{u"102"_s, u"103"_s, u"1004"_s, u"2001"_s, u"2003"_s}.contains(x.poz);
            if (v_b1 != b1) continue;
            const QString n = b1 ? QString::number(x.pocet.toInt() / 2) : x.pocet;
            zostavy.push_back({static_cast<int>(zostavy.size()) == od ? (b1 ? u"B1"_s : u"B2"_s) : QString(),
                               static_cast<int>(zostavy.size()) == od ? (b1 ? u"2"_s : u"1"_s) : QString(), x.poz,
                               x.profil, x.dlzka, n, x.akost});
        }
        zlucene.push_back({od, 0, static_cast<int>(zostavy.size()) - 1});
        zlucene.push_back({od, 1, static_cast<int>(zostavy.size()) - 1});
    }
    // Two tables beside each other, an empty column between, the second of
    // its own column order headed by its weight and two rows longer.
    Tabulka vedla{HLAVICKA +
                  QStringList{{}, u"Gewicht [kg]"_s, u"Güte"_s, u"Profil"_s, u"Länge [mm]"_s, u"Pos."_s, u"Stück"_s}};
    for (size_t i = 0; i < 6; ++i) {
        QStringList r = i < 4 ? riadok_gridu(DIELY()[i]) : QStringList(6, QString());
        const Diel& x = DIELY()[i + 4];
        vedla.push_back(r << QString() << x.kg << x.akost << x.profil << x.dlzka << x.poz << x.pocet);
    }
    // The same assemblies on a PDF list without weights: each heading a
    // mark and its count alone.
    Tabulka zostavy_pdf{{u"Pos."_s, u"Stück"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s}};
    for (size_t i = 1; i < zostavy.size(); ++i) {
        const QStringList& z = zostavy[i];
        if (!z[0].isEmpty()) zostavy_pdf.push_back({z[0], z[1], {}, {}, {}});
        zostavy_pdf.push_back({z[2], z[5], z[3], z[6], z[4]});
    }
    // Lengths in the unit each cell writes, under a heading that states none.
    Tabulka jednotky_buniek = tabulka();
    jednotky_buniek[0][2] = u"Länge"_s;
    for (size_t i = 1; i < jednotky_buniek.size(); ++i) {
        const double mm = jednotky_buniek[i][2].toDouble();
        // The unit of each row by turns and the millimetres of one.
        static const std::pair<const char*, double> JEDNOTKY[] = {{" mm", 1}, {" m", 1000}, {" cm", 10},
                                                                  {"cm", 10}, {" dm", 100}, {"m", 1000}};
        const auto& [jednotka, del] = JEDNOTKY[i % std::size(JEDNOTKY)];
        jednotky_buniek[i][2] = QString::number(mm / del).replace(u'.', u',') + QString::fromLatin1(jednotka);
    }
    Tabulka jednotky_pdf{PDF_HLAVICKA};
    for (size_t i = 1; i < jednotky_buniek.size(); ++i) {
        const Diel& x = DIELY()[i - 1];
        jednotky_pdf.push_back({x.poz, x.pocet, x.profil, x.akost, jednotky_buniek[i][2], x.kg, x.spolu});
    }
    std::vector<Diel> profily, plechy;
    for (const Diel& x : DIELY()) (x.poz.size() == 3 ? plechy : profily).push_back(x);
    // Dutch bills: lengths with their unit, a total line under the parts;
    // the assembly's column before the marks.
    auto holandsky = [](bool zostava) {
        Tabulka t{{u"Merk"_s, u"Aantal"_s, u"Profiel"_s, u"Kwaliteit"_s, u"Lengte"_s, u"Gewicht"_s}};
        if (zostava) t[0].prepend(u"Samenstelling"_s);
        for (const Diel& x : DIELY()) {
            t.push_back({x.poz, x.pocet, x.profil, x.akost, x.dlzka + u" mm"_s, x.kg});
            if (zostava) t.back().prepend(x.poz.size() == 3 ? u"K1"_s : u"K2"_s);
        }
        if (!zostava) t.push_back({u"Totaal"_s, u"21"_s, {}, {}, {}, {}});  // 1+4+2+3+2+2+1+4+1+1
        return t;
    };
    // The forms of counts and lengths drawings write, one per row.
    const QStringList pocty{u"(%1x)"_s, u"%1 off"_s, u"Qty: %1"_s, u"Anz. %1"_s, u"%1 No."_s};
    const QStringList dlzky{u"L=%1"_s, u"L %1"_s, u"Lg. %1"_s, u"L = %1 mm"_s, u"%1mm"_s};
    Tabulka formy{HLAVICKA};
    for (size_t i = 0; i < DIELY().size(); ++i) {
        const Diel& x = DIELY()[i];
        formy.push_back({x.poz, x.profil, dlzky[static_cast<qsizetype>(i) % dlzky.size()].arg(x.dlzka),
                         pocty[static_cast<qsizetype>(i) % pocty.size()].arg(x.pocet), x.akost, x.kg});
    }
    const QStringList bills{
        pdf(d, u"bez_zostav.pdf"_s, {{{{pdf_riadky(PDF_HLAVICKA, true)}}}}),
        pdf(d, u"sest_stlpcov.pdf"_s, {{{{pdf_riadky(PDF_HLAVICKA.mid(0, 6), false)}}}}),
        pdf(d, u"madarsky.pdf"_s,
            {{{{pdf_riadky(
                {u"Tétel"_s, u"Db"_s, u"Szelvény"_s, u"Anyagminőség"_s, u"Hossz"_s, u"Tömeg"_s, u"Össztömeg"_s},
                true)}}}}),
        pdf(d, u"rumunsky.pdf"_s,
            {{{{pdf_riadky({u"Reper"_s, u"Buc."_s, u"Secțiune"_s, u"Calitate"_s, u"Lungime"_s, u"Greutate"_s,
                            u"Greutate totală"_s},
                           true)}}}}),
        pdf(d, u"skrutky.pdf"_s, {{{PdfTabulka{pdf_tabulka()}, PdfTabulka{skrutky, 20, 340}}}}),
        csv(d, u"v_m.csv"_s, v_metroch(HLAVICKA.mid(0, 2) + QStringList{u"Dĺžka v m"_s} + HLAVICKA.mid(3))),
        csv(d, u"ciarka_m.csv"_s, v_metroch(HLAVICKA.mid(0, 2) + QStringList{u"Length, m"_s} + HLAVICKA.mid(3))),
        csv(d, u"lomka_m.csv"_s, v_metroch(HLAVICKA.mid(0, 2) + QStringList{u"Länge/m"_s} + HLAVICKA.mid(3))),
        csv(d, u"in_m.csv"_s, v_metroch(HLAVICKA.mid(0, 2) + QStringList{u"Länge in m"_s} + HLAVICKA.mid(3))),
        pdf(d, u"v_m.pdf"_s, {{{{v_metroch(HLAVICKA.mid(0, 2) + QStringList{u"Länge [m]"_s} + HLAVICKA.mid(3))}}}}),
        pdf(d, u"jednotky.pdf"_s, {{{{[] {
                Tabulka t = tabulka();
                t.insert(t.begin() + 1, QStringList{{}, {}, u"[mm]"_s, u"[Stk]"_s, {}, u"[kg]"_s});
                return t;
            }()}}}}),
        csv(d, u"jednotky.csv"_s,
            v_metroch({u"Pos."_s, u"Profil"_s, u"Länge"_s, u"Stück"_s, u"Güte"_s, u"Gewicht"_s},
                      QStringList{{}, {}, u"m"_s, u"Stk"_s, {}, u"kg"_s})),
        csv(d, u"spanielsky.csv"_s,
            hlavicka({u"Marca"_s, u"Cant."_s, u"Perfil"_s, u"Calidad"_s, u"Longitud"_s, u"Peso"_s})),
        xlsx(d, u"taliansky.xlsx"_s,
             {{u"Distinta"_s,
               hlavicka({u"Pos."_s, u"Q.tà"_s, u"Profilo"_s, u"Materiale"_s, u"Lunghezza"_s, u"Peso [kg]"_s})}}),
        xls(d, u"portugalsky.xls"_s,
            {{u"Lista"_s,
              hlavicka({u"Marca"_s, u"Quantidade"_s, u"Perfil"_s, u"Qualidade"_s, u"Comprimento"_s, u"Peso"_s})}}),
        pdf(d, u"spanielsky.pdf"_s,
            {{{{pdf_riadky(
                {u"Marca"_s, u"Cantidad"_s, u"Perfil"_s, u"Calidad"_s, u"Longitud"_s, u"Peso"_s, u"Peso total"_s},
                true)}}}}),
        pdf(d, u"polsky.pdf"_s,
            {{{{pdf_riadky(
                {u"Poz."_s, u"Ilość"_s, u"Profil"_s, u"Gatunek"_s, u"Długość"_s, u"Masa"_s, u"Masa całkowita"_s},
                true)}}}}),
        pdf(d, u"zostavy_bez_hmotnosti.pdf"_s, {{{{zostavy_pdf}}}}),
        csv(d, u"jednotky_buniek.csv"_s, jednotky_buniek),
        xlsx(d, u"jednotky_buniek.xlsx"_s, {{u"Kusovnik"_s, jednotky_buniek}}),
        xls(d, u"jednotky_buniek.xls"_s, {{u"Kusovnik"_s, jednotky_buniek}}),
        pdf(d, u"jednotky_buniek.pdf"_s, {{{{jednotky_pdf}}}}),
        xlsx(d, u"rumunsky.xlsx"_s,
             {{u"Lista"_s, hlavicka({u"Reper"_s, u"Buc."_s, u"Secțiune"_s, u"Calitate"_s, u"Lungime [mm]"_s,
                                     u"Greutate [kg]"_s})}}),
        xlsx(d, u"madarsky.xlsx"_s,
             {{u"Lista"_s,
               hlavicka({u"Tétel"_s, u"Db"_s, u"Szelvény"_s, u"Anyag"_s, u"Hossz (mm)"_s, u"Tömeg (kg)"_s})}}),
        xlsx(d, u"zlucene.xlsx"_s, {{u"Stückliste"_s, zostavy, false, zlucene}}),
        xls(d, u"zlucene.xls"_s, {{u"Stückliste"_s, zostavy, false, zlucene}}),
        xlsx(d, u"dva_harky.xlsx"_s, {{u"Profile"_s, tabulka(profily)}, {u"Bleche"_s, tabulka(plechy)}}),
        xlsx(d, u"vedla.xlsx"_s, {{u"Stückliste"_s, vedla}}),
        xls(d, u"dva_harky.xls"_s, {{u"Profile"_s, tabulka(profily)}, {u"Bleche"_s, tabulka(plechy)}}),
        csv(d, u"formy.csv"_s, formy),
        csv(d, u"holandsky.csv"_s, holandsky(false)),
        xlsx(d, u"holandsky.xlsx"_s, {{u"Stuklijst"_s, holandsky(true)}}),
        pdf(d, u"holandsky.pdf"_s,
            {{{{pdf_riadky(
                {u"Merk"_s, u"Aantal"_s, u"Profiel"_s, u"Materiaal"_s, u"Lengte"_s, u"Gewicht"_s, u"Totaalgewicht"_s},
                true)}}}}),
    };
    for (const QString& b : bills) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
        if (b.endsWith(u"skrutky.pdf"_s)) {
            // The bolts: fasteners, not for the saw.
            for (const QString& m : {u"M16x50"_s, u"M20x60"_s})
                EXPECT_TRUE(std::any_of(
                    k.csv.begin(), k.csv.end(),
                    [&](const QStringList& r) { return r.value(STAV) == NESPRACOVAT && r.value(PROFIL_K) == m; }))
                    << m.toStdString() << "\n"
                    << k.beh.out.toStdString();
        } else {
            EXPECT_EQ(k.csv.size(), static_cast<size_t>(pozicie().size()) + 1) << k.beh.out.toStdString();
        }
    }
}

// A note of the bill naming a section with a count ("2x HEA200 bauseits"
// in the position cell, "2 Stk HEA200 L=1200" in the
// section cell, "4 Stk IPE240" beside a word) states pieces no row bills:
// it is named as a row not read, exit 1, never an assembly heading of the
// rows under it (their Zostavy cell stays empty) nor dropped; a
// description row without a section stays a note. So is a description
// naming a section with a count in the count column ("HEA200 nach
// Skizze | 2" mid-table, "HEA 200 nach Skizze | 2" after the last part):
// named, no row under it multiplied. Text table, both workbooks, Unicode
// text and the PDF bill alike.
TEST(Dxf2nc1Riadky, ANoteNamingASectionWithACountIsNamedNotAnAssembly) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const QStringList poznamky{u"2x HEA200 bauseits"_s, u"2 Stk HEA200 L=1200"_s, u"4 Stk IPE240"_s,
                               u"HEA200 nach Skizze"_s, u"HEA 200 nach Skizze"_s};
    // After 101 a description row, after 1003 and 2001 a note in the
    // position and the section cell, after the last part a word and a note.
    auto s_poznamkami = [&](Tabulka t, int poz, int prof, int pocet, size_t sirka) {
        auto riadok = [&](const QString& a, int c, const QString& b = {}, int cb = -1) {
            QStringList r(static_cast<qsizetype>(sirka), QString());
            r[c] = a;
            if (cb >= 0) r[cb] = b;
            return r;
        };
        auto za = [&](const QString& p) {
            return std::find_if(t.begin(), t.end(), [&](const QStringList& r) { return r.value(poz) == p; }) + 1;
        };
        t.insert(za(u"101"_s), riadok(u"Stützen"_s, poz));
        t.insert(za(u"1003"_s), riadok(poznamky[0], poz));
        t.insert(za(u"2001"_s), riadok(poznamky[1], prof));
        t.insert(za(u"2006"_s), riadok(u"Hinweis"_s, poz, poznamky[2], prof));
        t.insert(za(u"102"_s), riadok(poznamky[3], poz, u"2"_s, pocet));
        t.insert(za(u"2006"_s), riadok(poznamky[4], poz, u"2"_s, pocet));
        return t;
    };
    const Tabulka grid = s_poznamkami(tabulka(), 0, 1, 3, 6);
    const QStringList bills{csv(d, u"p.csv"_s, grid), xlsx(d, u"p.xlsx"_s, {{u"Kusovnik"_s, grid}}),
                            xls(d, u"p.xls"_s, {{u"Kusovnik"_s, grid}}), text16(d, u"p.txt"_s, grid),
                            pdf(d, u"p.pdf"_s, {{{{s_poznamkami(pdf_tabulka(), 0, 2, 1, 7)}}}})};
    for (const QString& b : bills) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 1);
        vsetky_sedia(k);
        for (const QString& p : poznamky)
            EXPECT_TRUE(pomenuje(k, NESEDI, u"sa nečíta: "_s) && k.beh.out.contains(u"'"_s + p + u"'"_s))
                << p.toStdString() << "\n"
                << k.beh.out.toStdString();
        // No part stands under a note; the PDF bill's parts under its assembly B1.
        for (const QString& p : pozicie())
            EXPECT_EQ(riadok(k.csv, p).value(13), b.endsWith(u".pdf"_s) ? u"B1"_s : QString()) << p.toStdString();
        EXPECT_FALSE(std::any_of(k.csv.begin(), k.csv.end(), [](const QStringList& r) {
            return r.value(STAV) == NESPRACOVAT && r.value(POZNAMKA).contains(u"zostava"_s);
        })) << k.beh.out.toStdString();
    }
}

// Text on a PDF bill's page outside its tables is read too: a line that
// bills pieces ("2 Stk HEA200 L=1200 nachliefern" under the table) is named
// with its page as not read, exit 1; a title over the table and a page line
// without a bill's figures stay silent. pdftotext, where installed, finds
// the lines in the file.
TEST(Dxf2nc1Riadky, PdfTextOutsideTheTablesIsRead) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const QString poznamka = u"2 Stk HEA200 L=1200 nachliefern"_s;
    Strana s{{PdfTabulka{pdf_tabulka()}}};
    s.texty = {{QPointF(20, 25), u"Stückliste Halle 3, Auftrag 4711"_s},
               {QPointF(20, 340), poznamka},
               {QPointF(20, 360), u"Erstellt von: Konstruktion"_s}};
    const QString b = pdf(d, u"mimo.pdf"_s, {s});
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {b, QStringLiteral("-")});
        if (p.waitForStarted(-1) && p.waitForFinished(-1))
            EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(poznamka));
    }
    const Kontrola k = over(d, b, v);
    EXPECT_EQ(k.beh.kod, 1);
    vsetky_sedia(k);
    EXPECT_TRUE(pomenuje(k, NESEDI, u"PDF, strana 1: text mimo tabuliek sa nečíta: '"_s + poznamka + u"'"_s))
        << k.beh.out.toStdString();
    EXPECT_FALSE(k.beh.out.contains(u"Halle 3"_s)) << k.beh.out.toStdString();
    EXPECT_FALSE(k.beh.out.contains(u"Konstruktion"_s)) << k.beh.out.toStdString();
    // The same page without the line: exit 0.
    s.texty.erase(s.texty.begin() + 1);
    const Kontrola z = over(d, pdf(d, u"mimo_zdravy.pdf"_s, {s}), v);
    EXPECT_EQ(z.beh.kod, 0) << z.beh.out.toStdString();
    vsetky_sedia(z);
}

}  // namespace dxf2nc1_riadky_test
