// Every row of every table of a bill is accounted for by the order check of
// the drawing converter's command: a part held against the drawings, an
// assembly heading, a fastener, a heading, subtotal or footer, or a row of
// the check naming what it could not read. A row, a block of cells or a
// sheet that no reader takes is named and fails the run; the sound bill
// with nothing added passes. Beside the account, the rows and figures the
// readers used to pass over or misread: a PDF part row without a grade, a
// length in a flat's or hollow section's text, a table beside the bill, a
// sheet of bill rows not read, a footer whose word two cells split, and the
// spellings, units and layouts of sound bills. Every bill and drawing is
// written here; the console, the CSV and the workbook are read back.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_kontrola.hpp"
#include "app/tests/dxf2nc1_ucet.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_ucet_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_kontrola;
using namespace dxf2nc1_ucet;

const QString SEDI = u"✓ sedí"_s, NESEDI = u"⚠ nesedí"_s, CHYBA = u"✗ chýba"_s,
              NESPRACOVAT = u"▢ nie je na spracovanie"_s;

// The state of every position's row.
std::map<QString, QString> stavy(const Tabulka& t) {
    std::map<QString, QString> out;
    for (size_t i = 1; i < t.size(); ++i)
        if (!t[i].value(POZICIA).isEmpty()) out[t[i].value(POZICIA)] = t[i].value(STAV);
    return out;
}

// Every position of the order "sedí".
void vsetky_sedia(const Kontrola& k, const QStringList& okrem = {}) {
    const auto s = stavy(k.csv);
    for (const QString& p : pozicie())
        if (!okrem.contains(p))
            EXPECT_EQ(s.count(p) ? s.at(p) : QString(), SEDI) << p.toStdString() << "\n" << k.beh.out.toStdString();
}

// The run's rows without a position that name `text` (state | note), and
// the console lines that do.
bool pomenuje(const Kontrola& k, const QString& stav, const QString& text) {
    bool v_csv = false;
    for (const QString& r : bez_pozicie(k.csv)) v_csv |= r.startsWith(stav + u" | "_s) && r.contains(text);
    return v_csv && k.beh.out.contains(text);
}

std::vector<Diel> so_zmenou(const QString& poz, QString Diel::*pole, const QString& text) {
    std::vector<Diel> d = DIELY();
    for (Diel& x : d)
        if (x.poz == poz) x.*pole = text;
    return d;
}

}  // namespace

// The bills the tests write (a text table, an xlsx and an xls workbook, a
// PDF bill) pass as they are: no row of the check beyond the positions. Each
// with one row or block added that no reader takes is named by it, in the
// console and both exports, and the run exits 1: a row of a position, a
// grade and a weight without a count or section, a block of cells beside
// the table, a sheet more of bill rows, a PDF row of that kind.
TEST(Dxf2nc1Ucet, EveryRowOfEveryBillIsAccountedFor) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const Tabulka t = tabulka();
    {
        SCOPED_TRACE("unchanged");
        for (const QString& b : {csv(d, u"b.csv"_s, t), xlsx(d, u"b.xlsx"_s, {{u"Kusovnik"_s, t}}),
                                 xls(d, u"b.xls"_s, {{u"Kusovnik"_s, t}}), pdf(d, u"b.pdf"_s, {{{{pdf_tabulka()}}}})}) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
            vsetky_sedia(k);
            EXPECT_EQ(k.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
        }
    }
    // A row of a position, grade and weight alone, under the parts.
    Tabulka s_riadkom = t;
    s_riadkom.push_back({u"3602"_s, {}, {}, {}, u"S235JR"_s, u"12,5"_s});
    // A block beside the table: positions, sections and lengths without a header.
    Tabulka s_blokom = t;
    s_blokom[2] << QString() << QString() << u"3701"_s << u"HEA 200"_s << u"3000"_s;
    s_blokom[3] << QString() << QString() << u"3702"_s << u"HEA 200"_s << u"3000"_s;
    const Tabulka nachtrag{HLAVICKA, {u"3801"_s, u"HEA 200"_s, u"3000"_s, u"2"_s, u"S235JR"_s, u"50,6"_s}};
    Tabulka pdf_s_riadkom = pdf_tabulka();
    pdf_s_riadkom.insert(pdf_s_riadkom.end() - 1, {u"3602"_s, {}, {}, u"S235JR"_s, {}, u"12,5"_s, {}});
    const struct {
        QString bill;
        QString nazov;  // what the row of the check names
    } pripady[] = {
        {csv(d, u"riadok.csv"_s, s_riadkom), u"riadok 12 sa nečíta: '3602' | 'S235JR' | '12,5'"_s},
        // A workbook's number cell quoted as the reader gives it (xls stores reals).
        {xlsx(d, u"riadok.xlsx"_s, {{u"Kusovnik"_s, s_riadkom}}), u"riadok 12 sa nečíta: 3602 | 'S235JR' | '12,5'"_s},
        {xls(d, u"riadok.xls"_s, {{u"Kusovnik"_s, s_riadkom}}), u"riadok 12 sa nečíta: 3602.0 | 'S235JR' | '12,5'"_s},
        {csv(d, u"blok.csv"_s, s_blokom),
         u"bunky I3:K4 mimo čítanej tabuľky sa nečítajú: '3701' | 'HEA 200' | '3000'"_s},
        {xlsx(d, u"blok.xlsx"_s, {{u"Kusovnik"_s, s_blokom}}),
         u"bunky I3:K4 mimo čítanej tabuľky sa nečítajú: 3701 | 'HEA 200' | 3000"_s},
        {xls(d, u"blok.xls"_s, {{u"Kusovnik"_s, s_blokom}}),
         u"bunky I3:K4 mimo čítanej tabuľky sa nečítajú: 3701.0 | 'HEA 200' | 3000.0"_s},
        {xlsx(d, u"harok.xlsx"_s, {{u"Kusovnik"_s, t}, {u"Nachtrag"_s, nachtrag}}),
         u"hárok „Nachtrag“ s 1 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; pozície, ktoré čítaný nemá: 3801)"_s},
        {xls(d, u"harok.xls"_s, {{u"Kusovnik"_s, t}, {u"Nachtrag"_s, nachtrag}}),
         u"hárok „Nachtrag“ s 1 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; pozície, ktoré čítaný nemá: 3801)"_s},
        {pdf(d, u"riadok.pdf"_s, {{{{pdf_s_riadkom}}}}), u"PDF, riadok 13 sa nečíta: '3602' | 'S235JR' | '12,5'"_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.bill.toStdString());
        const Kontrola k = over(d, p.bill, v);
        EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
        EXPECT_TRUE(pomenuje(k, NESEDI, p.nazov)) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
}

// A structured PDF bill's row with a position, count, section and length
// but no grade is a part, whatever its weight cells hold: undrawn as the
// last row of an assembly, before the footer or with the zero weight a CAD
// export gives a part without material, it is "chýba"; drawn, it is that
// part, and the rows below it keep their own counts (no assembly of it).
TEST(Dxf2nc1Ucet, APdfPartRowWithoutAGradeIsAPart) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    std::vector<Diel> diely = DIELY();
    for (Diel& x : diely)
        if (x.poz == u"2003"_s) x.akost = u"–"_s;  // drawn, without its grade, its weight kept
    // 831.46 + 0.12 + 0 kg.
    diely.push_back({u"3201"_s, u"RD10"_s, u"4"_s, u"50"_s, u"–"_s, u"0,03"_s, u"0,12"_s});
    diely.push_back({u"3205"_s, u"HEA200"_s, u"2"_s, u"3000"_s, u"–"_s, u"0,00"_s, u"0,00"_s});
    const Kontrola k = over(d, pdf(d, u"bez_akosti.pdf"_s, {{{{pdf_tabulka(diely, u"831,58"_s)}}}}), v);
    EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
    const auto s = stavy(k.csv);
    EXPECT_EQ(s.at(u"3201"_s), CHYBA);
    EXPECT_EQ(s.at(u"3205"_s), CHYBA);
    vsetky_sedia(k);
    EXPECT_EQ(riadok(k.csv, u"2004"_s).value(POCET_K), u"1"_s);
    // A part whose weight is 0 states none: the footer cannot be held against the rows, and says so.
    EXPECT_TRUE(k.beh.out.contains(
        u"kontrola zakázky (bez_akosti.pdf, 13 riadkov): ✓ sedí 10, ⚠ nesedí 0, ✗ chýba 2, ▢ nie je na spracovanie 1, + navyše 0\n"_s))
        << k.beh.out.toStdString();
}

// A length in a flat's or hollow section's text is a length of the bill:
// held against the drawings and against the row's length column, as a
// plate's is (text, CSV and xls bills); the texts without one still agree.
TEST(Dxf2nc1Ucet, ALengthInAFlatsOrHollowSectionsTextIsHeld) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const struct {
        const char* poz;
        QString profil;
        QString stav;
        QString poznamka;  // what the row's note holds
    } pripady[] = {
        {"2001", u"FL 60x8x700"_s, SEDI, {}},
        {"2001", u"Flach 60x8x700"_s, SEDI, {}},
        {"2001", u"FLA 60x8x700"_s, SEDI, {}},
        {"2001", u"FL60*8*700"_s, SEDI, {}},
        {"2001", u"FL 60x8"_s, SEDI, {}},
        {"2002", u"SHS 100x100x5x6000"_s, SEDI, {}},
        {"2002", u"SHS 100x100x5"_s, SEDI, {}},
        {"2002", u"QRO 100x5"_s, SEDI, {}},
        {"2001", u"FL 60x8x800"_s, NESEDI, u"dĺžka: profil kusovníka FL 60x8x800 uvádza 800, stĺpec dĺžky 700"_s},
        {"2001", u"Flach 60x8x800"_s, NESEDI, u"uvádza 800"_s},
        {"2001", u"FL60*8*800"_s, NESEDI, u"uvádza 800"_s},
        {"2002", u"SHS 100x100x5x5000"_s, NESEDI,
         u"dĺžka: profil kusovníka SHS 100x100x5x5000 uvádza 5000, stĺpec dĺžky 6000"_s},
        {"2002", u"RHS100x100x5x3000"_s, NESEDI, u"uvádza 3000"_s},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const QString poz = QString::fromUtf8(p.poz);
        const Tabulka t = tabulka(so_zmenou(poz, &Diel::profil, p.profil));
        for (const QString& b : {csv(d, u"t%1.csv"_s.arg(++n), t), xls(d, u"t%1.xls"_s.arg(n), {{u"Kusovnik"_s, t}})}) {
            SCOPED_TRACE(b.toStdString() + " " + p.profil.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, p.stav == SEDI ? 0 : 1) << k.beh.out.toStdString();
            const QStringList r = riadok(k.csv, poz);
            EXPECT_EQ(r.value(STAV), p.stav);
            EXPECT_TRUE(r.value(POZNAMKA).contains(p.poznamka)) << r.value(POZNAMKA).toStdString();
            vsetky_sedia(k, {poz});
        }
    }
}

// A second table beside the bill on the same sheet, with its own header, is
// read as a table of the bill (xlsx, CSV): its undrawn parts are "chýba",
// its drawn ones agree; a one-table bill with filled columns of remarks and
// drawing numbers beside its figures still passes.
TEST(Dxf2nc1Ucet, ATableBesideTheBillIsRead) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    auto vedla = [](const std::vector<Diel>& lave, const std::vector<QStringList>& prave) {
        Tabulka t = tabulka(lave);
        const QStringList h{u"Pos."_s, u"Menge"_s, u"Profil"_s, u"Güte"_s, u"Länge [mm]"_s, u"Gewicht [kg]"_s};
        for (size_t r = 0; r <= prave.size(); ++r) {
            if (t.size() <= r) t.push_back({{}, {}, {}, {}, {}, {}});
            t[r] << QString() << (r == 0 ? h : prave[r - 1]);
        }
        return t;
    };
    const Tabulka nedrzane = vedla(DIELY(), {{u"3301"_s, u"2"_s, u"HEA 200"_s, u"S235JR"_s, u"3000"_s, u"50,6"_s},
                                             {u"3302"_s, u"1"_s, u"HEA 200"_s, u"S235JR"_s, u"2500"_s, u"42,2"_s}});
    std::vector<Diel> lave(DIELY().begin(), DIELY().begin() + 8);
    std::vector<QStringList> prave;
    for (size_t i = 8; i < DIELY().size(); ++i) {
        const Diel& x = DIELY()[i];
        prave.push_back({x.poz, x.pocet, x.profil, x.akost, x.dlzka, x.kg});
    }
    const Tabulka drzane = vedla(lave, prave);
    Tabulka poznamky{HLAVICKA + QStringList{u"Bemerkung"_s, u"Zeichnung"_s}};
    for (const Diel& x : DIELY()) poznamky.push_back(riadok_gridu(x) + QStringList{u"gebohrt"_s, u"Z-4711-"_s + x.poz});
    for (const bool zosit : {false, true}) {
        auto bill = [&](const QString& meno, const Tabulka& t) {
            return zosit ? xlsx(d, meno + u".xlsx"_s, {{u"Kusovnik"_s, t}}) : csv(d, meno + u".csv"_s, t);
        };
        SCOPED_TRACE(zosit ? "xlsx" : "csv");
        const Kontrola a = over(d, bill(u"nedrzane"_s, nedrzane), v);
        EXPECT_EQ(a.beh.kod, 1);
        EXPECT_EQ(stavy(a.csv).at(u"3301"_s), CHYBA) << a.beh.out.toStdString();
        EXPECT_EQ(stavy(a.csv).at(u"3302"_s), CHYBA);
        vsetky_sedia(a);
        const Kontrola b = over(d, bill(u"drzane"_s, drzane), v);
        EXPECT_EQ(b.beh.kod, 0) << b.beh.out.toStdString();
        vsetky_sedia(b);
        EXPECT_EQ(b.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
        const Kontrola c = over(d, bill(u"poznamky"_s, poznamky), v);
        EXPECT_EQ(c.beh.kod, 0) << c.beh.out.toStdString();
        EXPECT_EQ(c.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
    }
}

// A row with a position, a grade and a weight but no count, section or
// length is a row of the check naming its cells (text and workbook).
TEST(Dxf2nc1Ucet, ARowOfAPositionGradeAndWeightAloneIsNamed) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    Tabulka t = tabulka();
    t.insert(t.begin() + 3, {u"3602"_s, {}, {}, {}, u"S235JR"_s, u"12,5"_s});
    for (const auto& [b, pozicia] : {std::pair(csv(d, u"b.csv"_s, t), u"'3602'"_s),
                                     std::pair(xlsx(d, u"b.xlsx"_s, {{u"Kusovnik"_s, t}}), u"3602"_s)}) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_TRUE(pomenuje(k, NESEDI, u"riadok 4 sa nečíta: "_s + pozicia + u" | 'S235JR' | '12,5'"_s))
            << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
}

// A second sheet of undrawn bill rows is a difference of the run in the
// console and both exports; a hidden sheet of an old revision that bills
// another count is not chosen over the visible one, and the run names both.
TEST(Dxf2nc1Ucet, SheetsLeftUnreadAndHiddenSheets) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const Tabulka nachtrag{HLAVICKA,
                           {u"3401"_s, u"HEA 200"_s, u"3000"_s, u"2"_s, u"S235JR"_s, u"50,6"_s},
                           {u"3402"_s, u"HEA 200"_s, u"3000"_s, u"2"_s, u"S235JR"_s, u"50,6"_s}};
    const Tabulka stara = tabulka(so_zmenou(u"1003"_s, &Diel::pocet, u"5"_s));
    for (const bool biff : {false, true}) {
        SCOPED_TRACE(biff ? "xls" : "xlsx");
        auto zosit = [&](const QString& meno, const std::vector<Harok>& h) {
            return biff ? xls(d, meno + u".xls"_s, h) : xlsx(d, meno + u".xlsx"_s, h);
        };
        const Kontrola a = over(d, zosit(u"nachtrag"_s, {{u"Kusovnik"_s, tabulka()}, {u"Nachtrag"_s, nachtrag}}), v);
        EXPECT_EQ(a.beh.kod, 1);
        EXPECT_TRUE(
            pomenuje(a, NESEDI, u"hárok „Nachtrag“ s 2 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“"_s))
            << a.beh.out.toStdString();
        vsetky_sedia(a);
        const Kontrola b = over(d, zosit(u"skryty"_s, {{u"Rev A"_s, stara, true}, {u"Kusovnik"_s, tabulka()}}), v);
        EXPECT_EQ(b.beh.kod, 0) << b.beh.out.toStdString();
        vsetky_sedia(b);
        EXPECT_TRUE(pomenuje(
            b, NESPRACOVAT,
            u"skrytý hárok „Rev A“ s 10 riadkami kusovníka sa nečíta: jeho pozície má čítaný hárok „Kusovnik“"_s))
            << b.beh.out.toStdString();
    }
}

// A German PDF bill whose footer word the page's text splits into two cells
// ("Gesamtgewich | t") is read with that row as its footer: the sound bill
// passes, its footer held against its rows.
TEST(Dxf2nc1Ucet, AFooterSplitIntoTwoCellsIsAFooter) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    Tabulka t = pdf_tabulka();
    t.back() = {u"Gesamtgewich"_s, u"t"_s, {}, {}, {}, {}, SPOLU_KG};
    const Kontrola k = over(d, pdf(d, u"pata.pdf"_s, {{{{t}}}}), v);
    EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
    vsetky_sedia(k);
    EXPECT_EQ(k.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
    // The footer is held: a total the rows do not give is named.
    t.back() = {u"Gesamtgewich"_s, u"t"_s, {}, {}, {}, {}, u"1578,40"_s};
    const Kontrola z = over(d, pdf(d, u"zla_pata.pdf"_s, {{{{t}}}}), v);
    EXPECT_EQ(z.beh.kod, 1);
    EXPECT_TRUE(pomenuje(z, NESEDI, u"päta kusovníka uvádza 1578.4 kg, riadky dávajú 831.5 kg"_s))
        << z.beh.out.toStdString();
}

// Sound bills as fabricators write them pass: the drawn sections in the
// spellings bills use (a round bar, a flat, a square hollow section, a
// wide-flange beam, a grade or length beside the designation), lengths in
// the unit the header states, a PDF bolt row, a subtotal with a count, a
// part cut to a sketch among the parts, a PDF page turned a quarter; and a
// length the check cannot read is named by its cell's text.
TEST(Dxf2nc1Ucet, SoundBillsInTheSpellingsFabricatorsUseAreRead) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const struct {
        const char* poz;
        const char* profil;
        const char* dlzka;  // null: the drawn one
    } hlaskovania[] = {
        {"2003", "Ø 16", nullptr},
        {"2003", "Ø16", nullptr},
        {"2003", "Ø 16 x 40", nullptr},
        {"2003", "RUND 16", nullptr},
        {"2001", "FB 60x8", nullptr},
        {"2006", "FB 150x10", nullptr},
        {"2001", "Flachstahl 60x8", nullptr},
        {"2002", "HQ 100x5", nullptr},
        {"2004", "HE-B 200", nullptr},
        {"1003", "IPE200/S355J2", nullptr},
        {"1003", "IPE 200 (S355J2)", nullptr},
        {"1003", "S355J2 IPE200", nullptr},
        {"2004", "HEB 200 - 6000", nullptr},
        {"2004", "HEB200x6000", nullptr},
    };
    int n = 0;
    for (const auto& h : hlaskovania) {
        SCOPED_TRACE(h.profil);
        const Kontrola k =
            over(d,
                 csv(d, u"h%1.csv"_s.arg(++n),
                     tabulka(so_zmenou(QString::fromUtf8(h.poz), &Diel::profil, QString::fromUtf8(h.profil)))),
                 v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // Lengths in centimetres and decimetres, as the header states.
    for (const auto& [jednotka, delitel] : {std::pair(u"Länge [cm]"_s, 10.0), std::pair(u"Länge [dm]"_s, 100.0)}) {
        Tabulka t = tabulka();
        t[0][2] = jednotka;
        for (size_t i = 1; i < t.size(); ++i)
            t[i][2] = QString::number(t[i][2].toDouble() / delitel).replace(u'.', u',');
        const Kontrola k = over(d, csv(d, u"jednotka%1.csv"_s.arg(++n), t), v);
        EXPECT_EQ(k.beh.kod, 0) << jednotka.toStdString() << "\n" << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // A PDF bolt row: a fastener, not for processing.
    {
        Tabulka t = pdf_tabulka();
        t.insert(t.end() - 1, {u"S1"_s, u"16"_s, u"M20x60"_s, u"8.8"_s, {}, {}, {}});
        const Kontrola k = over(d, pdf(d, u"skrutka.pdf"_s, {{{{t}}}}), v);
        EXPECT_EQ(stavy(k.csv).at(u"S1"_s), NESPRACOVAT) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // A subtotal with a count, in the grid and in the PDF.
    {
        Tabulka t = tabulka();
        t.insert(t.begin() + 6, {u"Medzisúčet"_s, {}, {}, u"12"_s, {}, {}});
        const Kontrola k = over(d, csv(d, u"medzisucet.csv"_s, t), v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        EXPECT_EQ(k.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
        Tabulka p = pdf_tabulka();
        p.insert(p.begin() + 7, {u"Medzisúčet"_s, u"12"_s, {}, {}, {}, {}, {}});
        const Kontrola q = over(d, pdf(d, u"medzisucet.pdf"_s, {{{{p}}}}), v);
        EXPECT_EQ(q.beh.kod, 0) << q.beh.out.toStdString();
        EXPECT_EQ(q.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
    }
    // A part cut to a sketch: its own row, needing its section; the rows
    // below it keep their counts.
    {
        Tabulka t = tabulka();
        t.insert(t.begin() + 4, {u"3501"_s, u"Zuschnitt lt. Skizze"_s, {}, u"2"_s, u"S235JR"_s, u"12,5"_s});
        const Kontrola k = over(d, csv(d, u"skizze.csv"_s, t), v);
        EXPECT_EQ(k.beh.kod, 1);
        const QStringList r = riadok(k.csv, u"3501"_s);
        EXPECT_EQ(r.value(STAV), CHYBA) << k.beh.out.toStdString();
        EXPECT_TRUE(r.value(POZNAMKA).contains(u"zlá dĺžka"_s)) << r.value(POZNAMKA).toStdString();
        vsetky_sedia(k);
    }
    // A PDF page turned a quarter on its sheet.
    {
        const Kontrola k = over(d, pdf(d, u"otocena.pdf"_s, {{{{pdf_tabulka()}}, true}}), v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // A length the check cannot read: the note quotes its cell.
    for (const QString& b :
         {csv(d, u"dlzka.csv"_s, tabulka(so_zmenou(u"103"_s, &Diel::dlzka, u"ca. 80"_s))),
          pdf(d, u"dlzka.pdf"_s, {{{{pdf_tabulka(so_zmenou(u"103"_s, &Diel::dlzka, u"ca. 80"_s))}}}})}) {
        SCOPED_TRACE(b.toStdString());
        const Kontrola k = over(d, b, v);
        EXPECT_EQ(k.beh.kod, 1);
        const QStringList r = riadok(k.csv, u"103"_s);
        EXPECT_EQ(r.value(STAV), NESEDI);
        EXPECT_TRUE(r.value(POZNAMKA).contains(u"zlá dĺžka: 'ca. 80'"_s)) << r.value(POZNAMKA).toStdString();
    }
}

}  // namespace dxf2nc1_ucet_test
