// The order check of the drawing converter's command against bills written
// here (CSV tables, workbooks written with libxlsxwriter and, where a
// workbook must hold what that writer does not write, its parts rewritten),
// each against the label sheet of three plates: every note the bill reader
// makes reaches the console, the CSV and the workbook (read back by openpyxl
// where it is installed), a row whose bill holds an error or whose parts
// differ is no "sedí", the run's exit code says so, and bills of any size
// and damage end within bounds with their reason in the user's language.

#include <gtest/gtest.h>

#include <zip.h>
#include <xlsxwriter.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "base/csv.hpp"
#include "base/text.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace dxf2nc1_kusovnik_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_kontrola::bez_pozicie;
using dxf2nc1_kontrola::DLZKA_K, dxf2nc1_kontrola::POCET_K, dxf2nc1_kontrola::POZNAMKA, dxf2nc1_kontrola::PROFIL_K,
    dxf2nc1_kontrola::STAV;
using dxf2nc1_kontrola::harok_zosita;
using dxf2nc1_kontrola::Kontrola;
using dxf2nc1_kontrola::over;
using dxf2nc1_kontrola::prepis_cast;
using dxf2nc1_kontrola::riadok;
using dxf2nc1_kontrola::Tabulka;
using dxf2nc1_kontrola::zapis;

const QByteArray HLAVICKA =
    "Pos.;Profil;L\xC3\xA4nge [mm];St\xC3\xBC"
    "ck;G\xC3\xBCte";

// A workbook of the three plates written by libxlsxwriter (positions A,
// sections B, counts C, lengths D, grades E); `bunka` writes one cell
// instead of its plain value where it returns true.
QString zosit(const QString& cesta, const std::function<bool(lxw_worksheet*, int r, int c)>& bunka = {}) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Kusovnik");
    const char* h[] = {"Pos.", "Profil", "Stück", "Länge", "Güte"};
    for (int c = 0; c < 5; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), h[c], nullptr);
    const struct {
        int poz;
        const char* profil;
        int pocet, dlzka;
        const char* akost;
    } r[] = {{101, "PL10*100", 1, 200, "S235JR"}, {102, "PL8*300", 4, 300, "S355J2"}, {103, "PL6*50", 2, 80, "S235JR"}};
    for (int i = 0; i < 3; ++i) {
        const lxw_row_t row = static_cast<lxw_row_t>(i + 1);
        auto put = [&](int c, auto&& plain) {
            if (!bunka || !bunka(ws, i + 1, c)) plain();
        };
        put(0, [&] { worksheet_write_number(ws, row, 0, r[i].poz, nullptr); });
        put(1, [&] { worksheet_write_string(ws, row, 1, r[i].profil, nullptr); });
        put(2, [&] { worksheet_write_number(ws, row, 2, r[i].pocet, nullptr); });
        put(3, [&] { worksheet_write_number(ws, row, 3, r[i].dlzka, nullptr); });
        put(4, [&] { worksheet_write_string(ws, row, 4, r[i].akost, nullptr); });
    }
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return cesta;
}

// The uncompressed size of the part `meno` as the archive's central
// directory states it, set to `velkost` (the data left as they are).
void prepis_velkost(const QString& cesta, const QByteArray& meno, quint32 velkost) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    bool najdene = false;
    for (qsizetype i = b.indexOf("PK\x01\x02"); i >= 0; i = b.indexOf("PK\x01\x02", i + 4)) {
        const int n = static_cast<uchar>(b[i + 28]) | (static_cast<uchar>(b[i + 29]) << 8);
        if (b.mid(i + 46, n) != meno) continue;
        for (int k = 0; k < 4; ++k) b[i + 24 + k] = static_cast<char>((velkost >> (8 * k)) & 0xFF);
        najdene = true;
    }
    ASSERT_TRUE(najdene) << meno.toStdString();
    f.seek(0);
    f.write(b);
}

// The lines of the run's output longer than `n` characters.
int dlhe_riadky(const QString& out, qsizetype n) {
    int k = 0;
    for (const QString& l : out.split(QLatin1Char('\n')))
        if (l.size() > n) ++k;
    return k;
}

}  // namespace

// A paired row whose bill holds an error is no plain "sedí": a piece weight
// no piece of an order has (1e20 kg, 5,000 t, inf, nan) carries the
// parser's error in the console, the CSV and the workbook, and the run
// fails; a weight that is no number is the parser's warning, shown on the
// row that still agrees; the same bill with its real weight agrees plainly.
TEST(Dxf2nc1Kusovnik, AWeightNoPieceHasIsNoMatch) {
    const struct {
        const char* hmotnost;
        const char* stav;
        const char* poznamka;
    } pripady[] = {
        {"1,57", "✓ sedí", ""},
        {"1e20", "⚠ nesedí", "kusovník: zlá hmotnosť: '1e20'"},
        {"5000000", "⚠ nesedí", "kusovník: zlá hmotnosť: '5000000'"},
        {"inf", "⚠ nesedí", "kusovník: zlá hmotnosť: 'inf'"},
        {"nan", "⚠ nesedí", "kusovník: zlá hmotnosť: 'nan'"},
        {"abc", "✓ sedí", "kusovník: zlá hmotnosť (varovanie): 'abc'"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.hmotnost);
        QTemporaryDir d;
        const QString bill = zapis(d.filePath(QStringLiteral("kusovnik.csv")),
                                   HLAVICKA + ";Gewicht\n101;PL10*100;200;1;S235JR;" + QByteArray(p.hmotnost) +
                                       "\n102;PL8*300;300;4;S355J2;5,65\n103;PL6*50;80;2;S235JR;0,19\n");
        const Kontrola k = over(d, bill);
        const QString stav = base::to_q(p.stav), poznamka = base::to_q(p.poznamka);
        EXPECT_EQ(k.beh.kod, stav == u"✓ sedí"_s ? 0 : 1) << k.beh.out.toStdString();
        if (!poznamka.isEmpty())
            EXPECT_TRUE(k.beh.out.contains(u"  "_s + stav + u" 101: "_s + poznamka + u"\n"_s))
                << k.beh.out.toStdString();
        ASSERT_EQ(k.csv.size(), 4u);
        const QStringList r = riadok(k.csv, u"101"_s);
        EXPECT_EQ(r.value(STAV), stav);
        EXPECT_EQ(r.value(POZNAMKA), poznamka);
        EXPECT_EQ(riadok(k.csv, u"102"_s).value(STAV), u"✓ sedí"_s);
        EXPECT_EQ(riadok(k.csv, u"103"_s).value(STAV), u"✓ sedí"_s);
    }
    // Every weight of the bill absurd: the column its header names is still
    // the weight column, and each row says so.
    QTemporaryDir d;
    const Kontrola k =
        over(d, zapis(d.filePath(QStringLiteral("kusovnik.csv")),
                      HLAVICKA + ";Gewicht\n101;PL10*100;200;1;S235JR;1e20\n102;PL8*300;300;4;S355J2;inf\n"
                                 "103;PL6*50;80;2;S235JR;5000000\n"));
    EXPECT_EQ(k.beh.kod, 1);
    EXPECT_EQ(riadok(k.csv, u"101"_s).value(POZNAMKA), u"kusovník: zlá hmotnosť: '1e20'"_s);
    EXPECT_EQ(riadok(k.csv, u"102"_s).value(POZNAMKA), u"kusovník: zlá hmotnosť: 'inf'"_s);
    EXPECT_EQ(riadok(k.csv, u"103"_s).value(POZNAMKA), u"kusovník: zlá hmotnosť: '5000000'"_s);
}

// A piece weight the bill states is held against the drawn piece's: it
// agrees anywhere between the piece's net weight and its stock's (101 is
// PL10*100 × 200 with a hole Ø20: 1.545 kg net, 1.57 kg of plate), within
// 5 % and the rounding the bill writes; ten times or half of it is no
// match naming both weights. A weight read whole or not at all: "7,8,5" and
// "1e3" are no figure and are named, a weight below zero is no piece's. One
// check for every bill reader (a CSV table and a PDF bill of the same rows),
// for a bill of one row, whose weight column only its header names, and for
// drawings read in worker processes, which hand the weights back.
TEST(Dxf2nc1Kusovnik, ThePieceWeightIsHeldAgainstTheDrawnPiece) {
    const QString rozdiel = u"hmotnosť kusa: kusovník %1 kg, výkres 1.55 kg (z polotovaru 1.57 kg) (tolerancia 5 %)"_s;
    const struct {
        const char* hmotnost;
        const char* stav;
        QString poznamka;
    } pripady[] = {
        {"1,57", "✓ sedí", {}},
        {"1,545", "✓ sedí", {}},
        {"1,6 kg", "✓ sedí", {}},
        {"2", "✓ sedí", {}},  // whole kilograms: half a kilogram either way
        {"15,7", "⚠ nesedí", rozdiel.arg(u"15.7"_s)},
        {"0,78", "⚠ nesedí", rozdiel.arg(u"0.78"_s)},
        {"7,8,5", "✓ sedí", u"kusovník: zlá hmotnosť (varovanie): '7,8,5'"_s},
        {"1e3", "✓ sedí", u"kusovník: zlá hmotnosť (varovanie): '1e3'"_s},
        {"abc", "✓ sedí", u"kusovník: zlá hmotnosť (varovanie): 'abc'"_s},
        {"-1,57", "⚠ nesedí", u"kusovník: zlá hmotnosť: '-1,57'"_s},
    };
    for (const auto& p : pripady)
        for (const int druh : {0, 1, 2, 3}) {  // CSV, PDF, a CSV of the one row, CSV with --isolate
            SCOPED_TRACE(std::string(p.hmotnost) + (druh == 0   ? " (CSV)"
                                                    : druh == 1 ? " (PDF)"
                                                    : druh == 2 ? " (one row)"
                                                                : " (isolated)"));
            QTemporaryDir d;
            QByteArray riadky = HLAVICKA + ";Gewicht\n101;PL10*100;200;1;S235JR;" + QByteArray(p.hmotnost) + "\n";
            if (druh != 2) riadky += "102;PL8*300;300;4;S355J2;5,65\n103;PL6*50;80;2;S235JR;0,19\n";
            QString bill;
            if (druh == 1) {
                dxf2nc1_kontrola::Tabulka t;
                for (const QByteArray& r : riadky.split('\n'))
                    if (!r.isEmpty()) t.push_back(QString::fromUtf8(r).split(QLatin1Char(';')));
                bill = dxf2nc1_kontrola::pdf_kusovnik(d.filePath(QStringLiteral("kusovnik.pdf")), t);
            } else {
                bill = zapis(d.filePath(QStringLiteral("kusovnik.csv")), riadky);
            }
            const Kontrola k = over(d, bill, {}, druh == 3 ? QStringList{u"--isolate"_s} : QStringList{});
            const QString stav = base::to_q(p.stav);
            const QStringList r = riadok(k.csv, u"101"_s);
            EXPECT_EQ(r.value(STAV), stav) << k.beh.out.toStdString();
            EXPECT_EQ(r.value(POZNAMKA), p.poznamka);
            if (!p.poznamka.isEmpty())
                EXPECT_TRUE(k.beh.out.contains(u"  "_s + stav + u" 101: "_s + p.poznamka + u"\n"_s))
                    << k.beh.out.toStdString();
            if (druh != 2) {
                EXPECT_EQ(riadok(k.csv, u"102"_s).value(STAV), u"✓ sedí"_s);
                EXPECT_EQ(riadok(k.csv, u"103"_s).value(STAV), u"✓ sedí"_s);
            }
            EXPECT_EQ(k.beh.kod, stav == u"✓ sedí"_s && druh != 2 ? 0 : 1) << k.beh.out.toStdString();
        }
}

// The bill's own check of its weights reaches the console, both exports and
// the exit code, for a CSV and a PDF bill alike: a footer or total line the
// rows do not give (the rows sum by hand to 1.5 + 5.5 × 4 + 0.25 × 2 = 24
// kg), and a piece weight that times its count is not its row's total (15.5
// × 4 = 62 kg against the row's 22 kg; 5.5 × 4 = 22 kg against 12.5).
TEST(Dxf2nc1Kusovnik, TheBillsOwnWeightCheckReachesTheReport) {
    // Each bill as a CSV table and as a PDF bill of the same rows: one check
    // of the weights for every bill reader.
    const QByteArray hlavicka = HLAVICKA + ";Gewicht;Ges.Gew.\n";
    const QByteArray riadky =
        "101;PL10*100;200;1;S235JR;1,5;1,5\n102;PL8*300;300;4;S355J2;5,5;22\n103;PL6*50;80;2;S235JR;0,25;0,5\n";
    // The total weight headed in other words, and the bill's total on a line of its own.
    const QByteArray hlavicka_gesamt = HLAVICKA + ";Gewicht [kg];Gesamt [kg]\n";
    const struct {
        const char* co;
        QByteArray bill;
        int kod;
        QStringList bez_pozicie;  // the rows of the whole bill
        const char* riadok_102;   // the note of 102
    } pripady[] = {
        {"footer agrees", hlavicka + riadky + "Gesamtgewicht;;;;;;24 kg\n", 0, {}, ""},
        {"footer 1,000 kg more",
         hlavicka + riadky + "Gesamtgewicht;;;;;;1024 kg\n",
         1,
         {u"⚠ nesedí | kusovník: päta kusovníka uvádza 1024 kg, riadky dávajú 24 kg (rozdiel 97.7 %)"_s},
         ""},
        {"a total line of 70 kg",
         hlavicka + riadky + "Summe;;;;;;70,00 kg\n",
         1,
         {u"⚠ nesedí | kusovník: päta kusovníka uvádza 70 kg, riadky dávajú 24 kg (rozdiel 65.7 %)"_s},
         ""},
        {"a piece weight of 15.5 kg for 5.5 kg",
         hlavicka + QByteArray(riadky).replace("5,5;22", "15,5;22"),
         1,
         {u"⚠ nesedí | kusovník: hmotnosť kusa × počet nedáva hmotnosť riadku v 1 z 3 overených riadkov"_s},
         "kusovník: zlá hmotnosť: 15.5 kg × 4 ks = 62 kg, riadok uvádza 22 kg"},
        {"a total weight of 12.5 kg under Gesamt [kg]",
         hlavicka_gesamt + QByteArray(riadky).replace("5,5;22", "5,5;12,5"),
         1,
         {u"⚠ nesedí | kusovník: hmotnosť kusa × počet nedáva hmotnosť riadku v 1 z 3 overených riadkov"_s},
         "kusovník: zlá hmotnosť: 5.5 kg × 4 ks = 22 kg, riadok uvádza 12.5 kg"},
    };
    for (const auto& p : pripady)
        for (const bool pdf : {false, true}) {
            SCOPED_TRACE(std::string(p.co) + (pdf ? " (PDF)" : " (CSV)"));
            QTemporaryDir d;
            QString bill;
            if (pdf) {
                dxf2nc1_kontrola::Tabulka t;
                for (const QByteArray& r : p.bill.split('\n'))
                    if (!r.isEmpty()) t.push_back(QString::fromUtf8(r).split(QLatin1Char(';')));
                bill = dxf2nc1_kontrola::pdf_kusovnik(d.filePath(QStringLiteral("kusovnik.pdf")), t);
            } else {
                bill = zapis(d.filePath(QStringLiteral("kusovnik.csv")), p.bill);
            }
            const Kontrola k = over(d, bill);
            EXPECT_EQ(k.beh.kod, p.kod) << k.beh.out.toStdString();
            EXPECT_EQ(bez_pozicie(k.csv), p.bez_pozicie);
            for (const QString& b : p.bez_pozicie)
                EXPECT_TRUE(k.beh.out.contains(u"  ⚠ nesedí: "_s + b.mid(b.indexOf(u"kusovník"_s)) + u"\n"_s))
                    << k.beh.out.toStdString();
            const QStringList r = riadok(k.csv, u"102"_s);
            EXPECT_EQ(r.value(POZNAMKA), base::to_q(p.riadok_102));
            EXPECT_EQ(r.value(STAV), *p.riadok_102 ? u"⚠ nesedí"_s : u"✓ sedí"_s);
            EXPECT_EQ(riadok(k.csv, u"101"_s).value(STAV), u"✓ sedí"_s);
        }
}

// A cell of a million characters: the reader keeps the 32,767 a worksheet
// cell holds, every note quotes an excerpt of it with its length, each
// console line stays a line, and the workbook is written (the long texts in
// their cells, whole).
TEST(Dxf2nc1Kusovnik, NotesQuoteAnExcerptOfALongCell) {
    QTemporaryDir d;
    const QByteArray x(1000000, 'X'), y(1000000, 'Y');
    const QString bill =
        zapis(d.filePath(QStringLiteral("kusovnik.csv")),
              HLAVICKA + "\n101;" + x + ";200;1;S235JR\n102;PL8*300;300;4;S355J2\n103;PL6*50;80;2;S235JR\n" + y +
                  ";PL6*50;500;1;S235JR\n");
    const Kontrola k = over(d, bill);
    EXPECT_EQ(k.beh.kod, 1);
    EXPECT_EQ(dlhe_riadky(k.beh.out, 400), 0) << k.beh.out.left(2000).toStdString();
    ASSERT_TRUE(k.xlsx || QFileInfo::exists(d.filePath(QStringLiteral("out/kontrola_zakazky.xlsx"))));
    const QString vynatok_x = u"'"_s + QString(60, u'X') + u"…' (32767 znakov)"_s;
    const QStringList r = riadok(k.csv, u"101"_s);
    EXPECT_EQ(r.value(STAV), u"⚠ nesedí"_s);
    EXPECT_EQ(r.value(PROFIL_K).size(), 32767);
    EXPECT_EQ(r.value(POZNAMKA), u"kusovník: neznámy/zlý profil: "_s + vynatok_x +
                                     u"; profil sa nedá porovnať (neznámy zápis): kusovník "_s + QString(60, u'X') +
                                     u"… (32767 znakov), výkres PL10*100"_s);
    // The position of a million characters: its row in the table holds the
    // 32,767 read, its console line an excerpt.
    const QString y_cela(32767, u'Y');
    const QStringList ch = riadok(k.csv, y_cela);
    EXPECT_EQ(ch.value(STAV), u"✗ chýba"_s);
    EXPECT_TRUE(k.beh.out.contains(u"  ✗ chýba "_s + QString(60, u'Y') + u"… (32767 znakov): výkres / NC1 chýba"_s))
        << k.beh.out.left(3000).toStdString();
    EXPECT_EQ(bez_pozicie(k.csv),
              (QStringList{u"⚠ nesedí | kusovník: bunka B2 má 1000000 znakov; číta sa len prvých 32767"_s,
                           u"⚠ nesedí | kusovník: bunka A5 má 1000000 znakov; číta sa len prvých 32767"_s}));
}

// A formula saved without its value (written by a program that does not
// compute) is named with its cell, and the count it stands for stays empty
// instead of the piece assumed for it; one saved with its value is read.
TEST(Dxf2nc1Kusovnik, AFormulaWithoutItsValueIsNamed) {
    QTemporaryDir d;
    auto vzorce = [](lxw_worksheet* ws, int r, int c) {
        if (r == 2 && c == 2) return worksheet_write_formula_num(ws, 2, 2, "=2*2", nullptr, 4) == LXW_NO_ERROR;
        if (r == 3 && c == 3) return worksheet_write_formula_num(ws, 3, 3, "=40*2", nullptr, 80) == LXW_NO_ERROR;
        return false;
    };
    const QString s_hodnotou = zosit(d.filePath(QStringLiteral("s_hodnotou.xlsx")), vzorce);
    const Kontrola a = over(d, s_hodnotou);
    EXPECT_EQ(a.beh.kod, 0) << a.beh.out.toStdString();
    EXPECT_TRUE(a.beh.out.contains(u"kontrola zakázky (s_hodnotou.xlsx, 3 riadkov): ✓ sedí 3"_s))
        << a.beh.out.toStdString();
    // The same workbook with the formulas' values taken out.
    const QString bez = zosit(d.filePath(QStringLiteral("bez_hodnoty.xlsx")), vzorce);
    prepis_cast(bez, "xl/worksheets/sheet1.xml", [](QByteArray x) {
        EXPECT_EQ(x.count("</f><v>"), 2);
        return x.replace("</f><v>4</v>", "</f>").replace("</f><v>80</v>", "</f>");
    });
    const Kontrola b = over(d, bez);
    EXPECT_EQ(b.beh.kod, 1);
    EXPECT_TRUE(b.beh.out.contains(u"  ⚠ nesedí 102: kusovník: zlý počet: vzorec bez uloženej hodnoty (bunka C3)\n"_s))
        << b.beh.out.toStdString();
    EXPECT_TRUE(b.beh.out.contains(u"  ⚠ nesedí 103: kusovník: zlá dĺžka: vzorec bez uloženej hodnoty (bunka D4)\n"_s))
        << b.beh.out.toStdString();
    const QStringList r102 = riadok(b.csv, u"102"_s), r103 = riadok(b.csv, u"103"_s);
    EXPECT_EQ(r102.value(POCET_K), QString());
    EXPECT_EQ(r102.value(POZNAMKA), u"kusovník: zlý počet: vzorec bez uloženej hodnoty (bunka C3)"_s);
    EXPECT_EQ(r103.value(DLZKA_K), QString());
    EXPECT_EQ(r103.value(POCET_K), u"2"_s);
    EXPECT_EQ(r103.value(POZNAMKA), u"kusovník: zlá dĺžka: vzorec bez uloženej hodnoty (bunka D4)"_s);
    EXPECT_EQ(riadok(b.csv, u"101"_s).value(STAV), u"✓ sedí"_s);
}

// A bill of one row whose count or length is the only figure of its column
// and none the column's values tell (a count of 1.5, a formula saved without
// its value): the column is still the one its header names, and the row
// names that cell as it would in a longer bill, never the bill "Nie je to
// kusovník" or a bill "without the column".
TEST(Dxf2nc1Kusovnik, TheOnlyRowsCellIsNamedUnderTheColumnItsHeaderNames) {
    const struct {
        const char* co;
        int stlpec;            // the cell written otherwise, in row 2 (0-based column)
        const char* hodnota;   // a number cell, or a formula whose value is taken out
        const char* poznamka;  // the note of position 101
    } pripady[] = {
        {"a count of 1.5", 2, "1.5", "zlý počet: 1.5 (bunka C2)"},
        {"a count of 0.5", 2, "0.5", "zlý počet: 0.5 (bunka C2)"},
        {"a count formula without its value", 2, "=2*1", "zlý počet: vzorec bez uloženej hodnoty (bunka C2)"},
        {"a length formula without its value", 3, "=100*2", "zlá dĺžka: vzorec bez uloženej hodnoty (bunka D2)"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        QTemporaryDir d;
        const QString cesta = d.filePath(QStringLiteral("jeden.xlsx"));
        lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Kusovnik");
        const char* h[] = {"Pos.", "Profil", "Stück", "Länge", "Güte"};
        for (int c = 0; c < 5; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), h[c], nullptr);
        const double cisla[] = {101, 0, 1, 200, 0};
        const char* texty[] = {nullptr, "PL10*100", nullptr, nullptr, "S235JR"};
        const bool vzorec = p.hodnota[0] == '=';
        for (int c = 0; c < 5; ++c) {
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            if (c == p.stlpec && vzorec) worksheet_write_formula_num(ws, 1, col, p.hodnota, nullptr, 200);
            else if (c == p.stlpec)
                worksheet_write_number(ws, 1, col, std::strtod(p.hodnota, nullptr), nullptr);
            else if (texty[c])
                worksheet_write_string(ws, 1, col, texty[c], nullptr);
            else
                worksheet_write_number(ws, 1, col, cisla[c], nullptr);
        }
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
        if (vzorec)
            prepis_cast(cesta, "xl/worksheets/sheet1.xml", [](QByteArray x) {
                EXPECT_EQ(x.count("</f><v>200</v>"), 1);
                return x.replace("</f><v>200</v>", "</f>");
            });
        const Kontrola k = over(d, cesta);
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_FALSE(k.beh.out.contains(u"Nie je to kusovník"_s)) << k.beh.out.toStdString();
        EXPECT_FALSE(k.beh.out.contains(u"nemá stĺpec"_s)) << k.beh.out.toStdString();
        const QStringList r = riadok(k.csv, u"101"_s);
        EXPECT_EQ(r.value(STAV), u"⚠ nesedí"_s) << k.beh.out.toStdString();
        EXPECT_TRUE(r.value(POZNAMKA).contains(QString::fromUtf8(p.poznamka))) << r.value(POZNAMKA).toStdString();
    }
}

// One position billed under two sections is no match because one of them is
// drawn: both are named. Notations of one section still agree.
TEST(Dxf2nc1Kusovnik, OnePositionUnderTwoSectionsIsNoMatch) {
    const QByteArray ine = "101;PL10*100;200;1;S235JR\n102;PL8*300;300;4;S355J2\n";
    const struct {
        const char* co;
        QByteArray riadky_103;
        int kod;
        const char* stav;
        const char* poznamka;
    } pripady[] = {
        {"two sections", "103;PL6*50;80;1;S235JR\n103;PL8*50;80;1;S235JR\n", 1, "⚠ nesedí",
         "profil: kusovník PL6*50, PL8*50, výkres PL6*50"},
        {"two notations of the drawn plate", "103;BL6x50;80;1;S235JR\n103;PL 6*50;80;1;S235JR\n", 0, "✓ sedí", ""},
        // The mark written once more with leading zeros: one position to the
        // comparison, a doubled mark of the bill naming both rows, whatever
        // their sections.
        {"the mark again with leading zeros", "103;PL6*50;80;1;S235JR\n0103;PL8*50;80;1;S235JR\n", 1, "⚠ nesedí",
         "kusovník: pozícia dvakrát: riadky „103 | 1 | PL6*50 | 80“ a „0103 | 1 | PL8*50 | 80“ píšu tú istú pozíciu 103 — "
         "sčítané ako jedna pozícia; ktorý riadok platí, alebo či sú to dva diely, sa určiť nedá; ručne; profil: "
         "kusovník PL6*50, PL8*50, výkres PL6*50"},
        {"the mark again with leading zeros, one section", "103;PL6*50;80;1;S235JR\n0103;PL6*50;80;1;S235JR\n", 1,
         "⚠ nesedí",
         "kusovník: pozícia dvakrát: riadky „103 | 1 | PL6*50 | 80“ a „0103 | 1 | PL6*50 | 80“ píšu tú istú pozíciu 103 — "
         "sčítané ako jedna pozícia; ktorý riadok platí, alebo či sú to dva diely, sa určiť nedá; ručne"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        QTemporaryDir d;
        const Kontrola k =
            over(d, zapis(d.filePath(QStringLiteral("kusovnik.csv")), HLAVICKA + "\n" + ine + p.riadky_103));
        EXPECT_EQ(k.beh.kod, p.kod) << k.beh.out.toStdString();
        const QStringList r = riadok(k.csv, u"103"_s);
        EXPECT_EQ(r.value(STAV), base::to_q(p.stav));
        EXPECT_EQ(r.value(POCET_K), u"2"_s);
        EXPECT_EQ(r.value(POZNAMKA), base::to_q(p.poznamka));
    }
}

// The columns of a workbook's bill as its header names them: a running
// number ("Nr.", "Lfd. Nr.") before the positions' column is no mark, the
// positions are ("Nr." alone still is); a group header merged over two
// columns with its sub-header row beneath is one header, the sub-header
// naming the columns under the group, with or without the other captions
// merged down. Each bill agrees with the three plates (exit 0, no note);
// its twin with plate 102 billed 330 long (300 drawn) names that row alone (exit 1).
TEST(Dxf2nc1Kusovnik, ARunningNumberAndAGroupHeaderLeaveTheBillsColumns) {
    struct Zlucene {
        int r0, c0, r1, c1;
    };
    const struct {
        const char* co;
        Tabulka hlavicka;
        std::vector<Zlucene> zlucene;
        std::function<QStringList(int i, const QStringList& r)> riadok;  // r: position, section, count, length, grade
    } pripady[] = {
        {"Nr. before Pos, weight and note after",
         {{u"Nr."_s, u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s, u"Gewicht [kg]"_s, u"Bemerkung"_s}},
         {},
         [](int i, const QStringList& r) {
             return QStringList{QString::number(i + 1), r[0], r[2], r[1], r[3], r[4], QString(), u"verzinkt"_s};
         }},
        {"Nr. before Pos.-Nr.",
         {{u"Nr."_s, u"Pos.-Nr."_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s}},
         {},
         [](int i, const QStringList& r) { return QStringList{QString::number(i + 1), r[0], r[2], r[1], r[3], r[4]}; }},
        {"Lfd. Nr. after Position",
         {{u"Position"_s, u"Lfd. Nr."_s, u"Stück"_s, u"Profil"_s, u"Länge"_s, u"Güte"_s}},
         {},
         [](int i, const QStringList& r) { return QStringList{r[0], QString::number(i + 1), r[2], r[1], r[3], r[4]}; }},
        {"Nr. alone is the mark",
         {{u"Nr."_s, u"Stück"_s, u"Profil"_s, u"Länge"_s, u"Güte"_s}},
         {},
         [](int, const QStringList& r) {
             return QStringList{r[0], r[2], r[1], r[3], r[4]};
         }},
        {"a group header over its sub-header, the other captions merged down",
         {{u"Pos"_s, u"Anzahl"_s, u"Abmessung"_s, QString(), u"Material"_s},
          {QString(), QString(), u"Profil"_s, u"Länge"_s, QString()}},
         {{0, 2, 0, 3}, {0, 0, 1, 0}, {0, 1, 1, 1}, {0, 4, 1, 4}},
         [](int, const QStringList& r) {
             return QStringList{r[0], r[2], r[1], r[3], r[4]};
         }},
        {"a group header over its sub-header alone",
         {{u"Pos"_s, u"Anzahl"_s, u"Abmessung"_s, QString(), u"Material"_s},
          {QString(), QString(), u"Profil"_s, u"Länge"_s, QString()}},
         {{0, 2, 0, 3}},
         [](int, const QStringList& r) {
             return QStringList{r[0], r[2], r[1], r[3], r[4]};
         }},
    };
    const QStringList plechy[] = {{u"101"_s, u"PL10*100"_s, u"1"_s, u"200"_s, u"S235JR"_s},
                                  {u"102"_s, u"PL8*300"_s, u"4"_s, u"300"_s, u"S355J2"_s},
                                  {u"103"_s, u"PL6*50"_s, u"2"_s, u"80"_s, u"S235JR"_s}};
    for (const auto& p : pripady) {
        for (const bool dvojca : {false, true}) {
            SCOPED_TRACE(std::string(p.co) + (dvojca ? " (102 billed 330 long)" : ""));
            QTemporaryDir d;
            Tabulka t = p.hlavicka;
            for (int i = 0; i < 3; ++i) {
                QStringList r = plechy[i];
                if (dvojca && i == 1) r[3] = u"330"_s;
                t.push_back(p.riadok(i, r));
            }
            const QString cesta = d.filePath(u"kusovnik.xlsx"_s);
            lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
            harok_zosita(wb, "Kusovnik", t);
            lxw_worksheet* ws = workbook_get_worksheet_by_name(wb, "Kusovnik");
            for (const Zlucene& z : p.zlucene)
                worksheet_merge_range(ws, static_cast<lxw_row_t>(z.r0), static_cast<lxw_col_t>(z.c0),
                                      static_cast<lxw_row_t>(z.r1), static_cast<lxw_col_t>(z.c1),
                                      t[static_cast<size_t>(z.r0)][z.c0].toUtf8().constData(), nullptr);
            ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
            const Kontrola k = over(d, cesta);
            EXPECT_EQ(k.beh.kod, dvojca ? 1 : 0) << k.beh.out.toStdString();
            EXPECT_EQ(k.csv.size(), 4u) << k.beh.out.toStdString();  // the header and the three plates
            EXPECT_EQ(bez_pozicie(k.csv), QStringList());
            for (const QStringList& r : plechy) {
                const QStringList z = riadok(k.csv, r[0]);
                const bool ina = dvojca && r[0] == u"102"_s;
                EXPECT_EQ(z.value(STAV), ina ? u"⚠ nesedí"_s : u"✓ sedí"_s) << r[0].toStdString();
                EXPECT_EQ(z.value(POZNAMKA), ina ? u"dĺžka: kusovník 330, výkres 300 (rozdiel 30 mm)"_s : QString())
                    << r[0].toStdString();
            }
        }
    }
}

// A plate is its own whatever way it is drawn: plate 101 (PL10*100, 200
// long) billed turned, 200 wide and 100 long, is the billed plate, its row
// noting the turn; billed turned with another length or thickness it is no
// match.
TEST(Dxf2nc1Kusovnik, APlateBilledTurnedIsTheDrawnPlate) {
    const QByteArray ine = "102;PL8*300;300;4;S355J2\n103;PL6*50;80;2;S235JR\n";
    const struct {
        const char* riadok_101;
        int kod;
        const char* stav;
        const char* poznamka;
    } pripady[] = {
        {"101;PL10*100;200;1;S235JR\n", 0, "✓ sedí", ""},
        {"101;PL10*200;100;1;S235JR\n", 0, "✓ sedí",
         "plech vo výkrese otočený: 200 dlhý (PL10*100), v kusovníku 100 dlhý — ten istý plech"},
        {"101;PL10x200;100;1;S235JR\n", 0, "✓ sedí",
         "plech vo výkrese otočený: 200 dlhý (PL10*100), v kusovníku 100 dlhý — ten istý plech"},
        {"101;PL10*200;120;1;S235JR\n", 1, "⚠ nesedí", nullptr},
        {"101;PL12*200;100;1;S235JR\n", 1, "⚠ nesedí", nullptr},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.riadok_101);
        QTemporaryDir d;
        const Kontrola k = over(
            d, zapis(d.filePath(QStringLiteral("kusovnik.csv")), HLAVICKA + "\n" + QByteArray(p.riadok_101) + ine));
        EXPECT_EQ(k.beh.kod, p.kod) << k.beh.out.toStdString();
        const QStringList r = riadok(k.csv, u"101"_s);
        EXPECT_EQ(r.value(STAV), base::to_q(p.stav)) << r.join(u" | "_s).toStdString();
        if (p.poznamka) EXPECT_EQ(r.value(POZNAMKA), base::to_q(p.poznamka));
        for (const char* ina : {"102", "103"}) EXPECT_EQ(riadok(k.csv, base::to_q(ina)).value(STAV), u"✓ sedí"_s);
    }
}

// Under an assembly heading (B1 × 2) the bolts count per assembly as the
// plates beside them do: 8 per assembly are 16, which the footer's total
// (1.5 + 5.5 × 4 + 0.25 × 2 + 0.1 × 16 = 25.6 kg) confirms. A bill whose
// assembly column carries counts in total keeps its 32.
TEST(Dxf2nc1Kusovnik, FastenersUnderAnAssemblyHeadingCountPerAssembly) {
    const struct {
        const char* co;
        QByteArray bill;
        const char* skrutky;
    } pripady[] = {
        {"German bill with assembly headings",
         "Pos.;St\xC3\xBC"
         "ck;Profil;L\xC3\xA4nge;Gewicht;Ges.Gew.;G\xC3\xBCte\n"
         "101;1;PL10*100;200;1,5;1,5;S235JR\n"
         "B1;2;;;;;\n"
         "102;2;PL8*300;300;5,5;11;S355J2\n"
         "103;1;PL6*50;80;0,25;0,25;S235JR\n"
         "201;8;M16x50;;0,1;0,8;8.8\n"
         "Gesamtgewicht;;;;;25,6 kg;\n",
         "16"},
        {"Slovak bill with an assembly column and counts in total",
         "Zostava;Poz\xC3\xAD"
         "cia;Po\xC4\x8D"
         "et;Profil;D\xC4\xBA\xC5\xBE"
         "ka;Hmotnos\xC5\xA5;Celkov\xC3\xA1 hmotnos\xC5\xA5;Akos\xC5\xA5\n"
         "Z1;;2;;;;;\n"
         "Z1;102;4;PL8*300;300;5,5;22;S355J2\n"
         "Z1;103;2;PL6*50;80;0,25;0,5;S235JR\n"
         "Z1;201;32;M16x50;;0,1;3,2;8.8\n"
         ";101;1;PL10*100;200;1,5;1,5;S235JR\n",
         "32"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        QTemporaryDir d;
        const Kontrola k = over(d, zapis(d.filePath(QStringLiteral("kusovnik.csv")), p.bill));
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        EXPECT_EQ(bez_pozicie(k.csv), QStringList());
        for (const char* poz : {"101", "102", "103"})
            EXPECT_EQ(riadok(k.csv, base::to_q(poz)).value(STAV), u"✓ sedí"_s) << poz;
        const QStringList s = riadok(k.csv, u"201"_s);
        EXPECT_EQ(s.value(STAV), u"▢ nie je na spracovanie"_s);
        EXPECT_EQ(s.value(POCET_K), base::to_q(p.skrutky));
    }
}

// A text table's rows are bounded as a worksheet's: a row of a million
// fields is refused with the reason before it is held; one of 16,384 fields
// of distinct texts in 41 rows (the widest a worksheet has, every header
// candidate judged) gives its report, read from the first 256 columns and
// naming the cells beyond them, within ten times its quiet time (1.4 s).
TEST(Dxf2nc1Kusovnik, AWideTableEndsWithItsReport) {
    QTemporaryDir d;
    QByteArray milion = HLAVICKA + "\n101;PL10*100;200;1;S235JR";
    milion.reserve(milion.size() + 2000000);
    for (int i = 0; i < 1000000; ++i) milion += ";1";
    milion += "\n";
    const Kontrola a = over(d, zapis(d.filePath(QStringLiteral("milion.csv")), milion));
    EXPECT_EQ(a.beh.kod, 1);
    EXPECT_TRUE(a.beh.out.contains(
        u"kontrola zakázky (milion.csv): Kusovník sa nedá prečítať: riadok 2 má viac ako 16384 polí, viac, ako má riadok hárku zošita (stĺpce A až XFD)\n"_s))
        << a.beh.out.toStdString();
    EXPECT_LT(a.cpu, 3.0 * testsupport::time_scale());

    const int STLPCOV = 16384, RIADKOV = 41;
    QByteArray siroka;
    for (int r = 0; r < RIADKOV; ++r) {
        static const QByteArray ZACIATKY[] = {HLAVICKA, "101;PL10*100;200;1;S235JR", "102;PL8*300;300;4;S355J2",
                                              "103;PL6*50;80;2;S235JR"};
        QByteArray l = r < 4 ? ZACIATKY[r] : QByteArray(";;;;");
        for (int c = 5; c < STLPCOV; ++c) l += ";r" + QByteArray::number(r) + "c" + QByteArray::number(c);
        siroka += l + "\n";
    }
    const Kontrola b = over(d, zapis(d.filePath(QStringLiteral("siroka.csv")), siroka));
    EXPECT_EQ(b.beh.kod, 1);
    for (const char* poz : {"101", "102", "103"})
        EXPECT_EQ(riadok(b.csv, base::to_q(poz)).value(STAV), u"✓ sedí"_s) << poz;
    EXPECT_EQ(
        bez_pozicie(b.csv),
        (QStringList{
            u"⚠ nesedí | kusovník: hárok siroka.csv: %1 buniek s hodnotou za stĺpcom IV (prvá IW1) sa nečíta — kusovník sa číta z prvých 256 stĺpcov"_s
                .arg((STLPCOV - 256) * RIADKOV),
            // The rows below the parts hold text alone: a note of the bill's account.
            u"▢ nie je na spracovanie | kusovník: riadky 5–41 bez údajov dielu: 'r4c5' | 'r4c6' | 'r4c7' | 'r4c8' | 'r4c9' | 'r4c10' | 'r4c11' | 'r4c12' | …"_s}));
    EXPECT_LT(b.cpu, 14.0 * testsupport::time_scale());
}

// Every part of a workbook is held to its expansion before it is inflated
// and while it streams: a sheet or a shared-string table padded with 20 MB
// of blanks (packed a thousand times), a part whose directory states 3 GB,
// and one that inflates past what its directory states, each refused with
// the reason, within ten times the quiet time of the refusal (0.1 s).
TEST(Dxf2nc1Kusovnik, AWorkbookPartIsHeldToItsExpansion) {
    QTemporaryDir d;
    const QByteArray prazdne(20000000, ' ');
    const struct {
        const char* co;
        const char* cast;
        std::function<void(const QString&)> pokaz;
        const char* dovod;
    } pripady[] = {
        {"sheet padded", "xl/worksheets/sheet1.xml",
         [&](const QString& p) {
             prepis_cast(p, "xl/worksheets/sheet1.xml",
                         [&](QByteArray x) { return x.replace("<sheetData>", prazdne + "<sheetData>"); });
         },
         "časť zošita xl/worksheets/sheet1.xml sa rozbalí z "},
        {"shared strings padded", "xl/sharedStrings.xml",
         [&](const QString& p) {
             prepis_cast(p, "xl/sharedStrings.xml", [&](QByteArray x) { return x.insert(x.indexOf("<si>"), prazdne); });
         },
         "časť zošita xl/sharedStrings.xml sa rozbalí z "},
        {"3 GB stated", "", [&](const QString& p) { prepis_velkost(p, "xl/sharedStrings.xml", 3000000000u); },
         "časť zošita xl/sharedStrings.xml sa rozbalí na 3.0 GB, viac ako 512 MB, koľko sa z jednej časti číta"},
        {"more than stated", "",
         [&](const QString& p) {
             prepis_cast(p, "xl/sharedStrings.xml",
                         [&](QByteArray x) { return x.insert(x.indexOf("<si>"), QByteArray(300000, ' ')); });
             prepis_velkost(p, "xl/sharedStrings.xml", 1000);
         },
         "časť zošita xl/sharedStrings.xml sa rozbaľuje na viac ako 1 kB, koľko uvádza archív"},
    };
    int n = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        const QString bill = zosit(d.filePath(QStringLiteral("zosit%1.xlsx").arg(n++)));
        p.pokaz(bill);
        const Kontrola k = over(d, bill);
        EXPECT_EQ(k.beh.kod, 1);
        const QString l = u"kontrola zakázky ("_s + QFileInfo(bill).fileName() + u"): Kusovník sa nedá prečítať: "_s +
                          base::to_q(p.dovod);
        EXPECT_TRUE(k.beh.out.contains(l)) << k.beh.out.toStdString();
        if (*p.cast)
            EXPECT_TRUE(k.beh.out.contains(
                u" na 20 MB, viac ako 200-násobne; údaje zošita sa tak nezbaľujú (zipová bomba?)\n"_s))
                << k.beh.out.toStdString();
        EXPECT_LT(k.cpu, 1.0 * testsupport::time_scale());
    }
}

#ifndef _WIN32
// What is not a file to read is refused with the reason, never waited for:
// a FIFO and a device under a bill's name, a folder named as a workbook;
// the PDF table reader refuses a FIFO as the converters do.
TEST(Dxf2nc1Kusovnik, WhatIsNoFileIsRefusedWithTheReason) {
    QTemporaryDir d;
    const QString rura_csv = d.filePath(QStringLiteral("rura.csv")), rura_pdf = d.filePath(QStringLiteral("rura.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(rura_csv).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(rura_pdf).constData(), 0600), 0);
    const QString zariadenie = d.filePath(QStringLiteral("zariadenie.xls"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), zariadenie));
    const QString priecinok = d.filePath(QStringLiteral("priecinok.xlsx"));
    ASSERT_TRUE(QDir().mkpath(priecinok));
    const QString NIE = u"nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka)"_s;
    const std::pair<QString, QString> pripady[] = {
        {rura_csv, NIE}, {rura_pdf, NIE}, {zariadenie, NIE}, {priecinok, u"je to priečinok, nie súbor"_s}};
    for (const auto& [cesta, dovod] : pripady) {
        SCOPED_TRACE(cesta.toStdString());
        const Kontrola k = over(d, cesta);
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_TRUE(k.beh.out.contains(u"kontrola zakázky ("_s + QFileInfo(cesta).fileName() +
                                       u"): Kusovník sa nedá prečítať: "_s + dovod + u"\n"_s))
            << k.beh.out.toStdString();
    }
    QProcess p;
    p.start(QStringLiteral(PDF_TABULKY_EXE), {rura_pdf});
    ASSERT_TRUE(p.waitForStarted(-1));
    const bool skoncil = p.waitForFinished(60000);
    if (!skoncil) p.kill();
    ASSERT_TRUE(skoncil) << "pdf_tabulky waits on a FIFO";
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).trimmed(), NIE);
}
#endif

// A bill the reader cannot read names its cause in Slovak, like the rest of
// the line: damaged parts and records of every kind of bill.
TEST(Dxf2nc1Kusovnik, DamagedBillsAreRefusedInSlovak) {
    QTemporaryDir d;
    const struct {
        const char* co;
        const char* meno;
        std::function<void(const QString&)> zapis_bill;
        const char* dovod;
    } pripady[] = {
        {"shared strings without their end", "bez_konca.xlsx",
         [](const QString& p) {
             zosit(p);
             prepis_cast(p, "xl/sharedStrings.xml", [](QByteArray x) { return x.replace("</sst>", ""); });
         },
         "časť zošita xl/sharedStrings.xml je poškodená: končí pred uzavretím prvku <sst>"},
        {"a count that is no number", "cislo.xlsx",
         [](const QString& p) {
             zosit(p);
             prepis_cast(p, "xl/worksheets/sheet1.xml",
                         [](QByteArray x) { return x.replace("<c r=\"C2\"><v>1</v>", "<c r=\"C2\"><v>1x</v>"); });
         },
         "bunka C2 neobsahuje číslo: 1x"},
        // A style index and a number format's id are read whole: a damaged
        // one would read the cell under another format (a date as a number).
        {"a style index that is no number", "styl.xlsx",
         [](const QString& p) {
             zosit(p);
             prepis_cast(p, "xl/worksheets/sheet1.xml",
                         [](QByteArray x) { return x.replace("<c r=\"C2\">", "<c r=\"C2\" s=\"1O\">"); });
         },
         "hárok Kusovnik: štýl bunky C2: s 1O je poškodené"},
        {"a number format's id that is no number", "format.xlsx",
         [](const QString& p) {
             zosit(p);
             prepis_cast(p, "xl/styles.xml",
                         [](QByteArray x) { return x.replace("numFmtId=\"0\"", "numFmtId=\"x\""); });
         },
         "štýly zošita: numFmtId x je poškodené"},
        {"text named as a workbook", "text.xlsx", [](const QString& p) { zapis(p, "Pos.;Profil\n"); },
         "text.xlsx nie je zošit xlsx: nie je to archív zip"},
        {"text named as an old workbook", "text.xls", [](const QString& p) { zapis(p, QByteArray(600, 'x')); },
         "nie je zošit xls (nie je to zložený súbor)"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        const QString bill = d.filePath(base::to_q(p.meno));
        p.zapis_bill(bill);
        const Kontrola k = over(d, bill);
        EXPECT_EQ(k.beh.kod, 1);
        const QString l = u"kontrola zakázky ("_s + base::to_q(p.meno) + u"): Kusovník sa nedá prečítať: "_s +
                          base::to_q(p.dovod) + u"\n"_s;
        EXPECT_TRUE(k.beh.out.contains(l)) << k.beh.out.toStdString();
    }
}

}  // namespace dxf2nc1_kusovnik_test
