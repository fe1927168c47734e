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

#include <algorithm>
#include <set>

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

// Table `p` beside table `l`, `medzera` empty columns between.
Tabulka vedla(const Tabulka& l, const Tabulka& p, int medzera) {
    qsizetype sirka = 0;
    for (const QStringList& r : l) sirka = std::max(sirka, r.size());
    Tabulka t;
    for (size_t i = 0; i < std::max(l.size(), p.size()); ++i) {
        QStringList r = i < l.size() ? l[i] : QStringList();
        while (r.size() < sirka + medzera) r << QString();
        if (i < p.size()) r << p[i];
        t.push_back(r);
    }
    return t;
}

// The rows of parts under a header of these columns (Pos., Menge, Profil,
// Güte, Länge, Gewicht as 0..5 of a part's figures), in that order.
Tabulka stlpce(const QStringList& hlavicka, const std::vector<int>& poradie, const std::vector<Diel>& diely) {
    Tabulka t{hlavicka};
    for (const Diel& d : diely) {
        const QString v[] = {d.poz, d.pocet, d.profil, d.akost, d.dlzka, d.kg};
        QStringList r;
        for (int c : poradie) r << v[c];
        t.push_back(r);
    }
    return t;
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
    // A sheet more of bill rows that bills a position of the bill otherwise
    // (one that bills none of its positions is read with it).
    const Tabulka nachtrag{HLAVICKA,
                           {u"3801"_s, u"HEA 200"_s, u"3000"_s, u"2"_s, u"S235JR"_s, u"50,6"_s},
                           {u"1003"_s, u"IPE 200"_s, u"4200"_s, u"2"_s, u"S235JR"_s, u"94,1"_s}};
    // A cell beside the table naming a section with a count.
    Tabulka s_bunkou = t;
    s_bunkou[4] << QString() << QString() << QString() << u"HEA 200 – 2 Stk. nachliefern"_s;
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
         u"hárok „Nachtrag“ s 2 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; pozície, ktoré čítaný nemá: "
         u"3801; pozície v inom počte: 1003 2 ks, čítaný 3 ks)"_s},
        {xls(d, u"harok.xls"_s, {{u"Kusovnik"_s, t}, {u"Nachtrag"_s, nachtrag}}),
         u"hárok „Nachtrag“ s 2 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; pozície, ktoré čítaný nemá: "
         u"3801; pozície v inom počte: 1003 2 ks, čítaný 3 ks)"_s},
        {pdf(d, u"riadok.pdf"_s, {{{{pdf_s_riadkom}}}}), u"PDF, riadok 13 sa nečíta: '3602' | 'S235JR' | '12,5'"_s},
        {xlsx(d, u"bunka.xlsx"_s, {{u"Kusovnik"_s, s_bunkou}}),
         u"bunky J5:J5 mimo čítanej tabuľky sa nečítajú: 'HEA 200 – 2 Stk. nachliefern'"_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.bill.toStdString());
        const Kontrola k = over(d, p.bill, v);
        EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
        EXPECT_TRUE(pomenuje(k, NESEDI, p.nazov)) << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // A note below the table that names a fastener, or the title of a bolt
    // list, is a note: no difference.
    for (const QString& text : {u"Schrauben M16x50 DIN 931 bauseits"_s, u"Schraubenliste"_s}) {
        Tabulka s_poznamkou = t;
        s_poznamkou.push_back({});
        s_poznamkou.push_back({text});
        const Kontrola k = over(d, xlsx(d, u"poznamka.xlsx"_s, {{u"Kusovnik"_s, s_poznamkou}}), v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        EXPECT_TRUE(pomenuje(k, NESPRACOVAT, u"riadok 13 bez údajov dielu: '"_s + text + u"'"_s))
            << k.beh.out.toStdString();
    }
}

// The account covers every sheet whatever its header. Beside the sound bill
// a sheet of part rows with no header, under a title line, under a header
// in words the vocabulary lacks (each in a column order of its own) is read
// by its values, with the bill (none of its positions is the bill's): its
// undrawn parts are missing, their figures read by the right columns; one
// whose rows no table layout takes (no length) has its rows of parts named;
// exit 1, the console and both exports alike (xlsx and xls).
// The PDF bill with a second table under a header its reader does not know
// names that table's rows. A cover sheet and a list of bolts stay silent; a
// text table of part rows without a header, or under a title and a header
// in other words, is read by its values, and agrees.
TEST(Dxf2nc1Ucet, EverySheetOfPartRowsIsReadOrNamedWhateverItsHeader) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const Tabulka t = tabulka();
    // Pos. | Stück | Profil | Güte | Länge | Gewicht, none of them drawn.
    const Tabulka nachtrag{{u"5199"_s, u"2"_s, u"HEA200"_s, u"S235JR"_s, u"1200"_s, u"50,8"_s},
                           {u"5198"_s, u"1"_s, u"IPE240"_s, u"S235JR"_s, u"900"_s, u"27,8"_s}};
    auto nad = [&](const Tabulka& hore) {
        Tabulka x = hore;
        x.insert(x.end(), nachtrag.begin(), nachtrag.end());
        return x;
    };
    // Read with the bill (none of its positions is the bill's): its parts are missing.
    const QString necitany;
    const struct {
        const char* co;
        Tabulka harok;
        QString nazov;
    } harky[] = {
        {"no header", nachtrag, necitany},
        {"a title line", nad({{u"Nachtrag zur Stückliste vom 12.3."_s}, {}}), necitany},
        {"a header in other words", nad({{u"Osa"_s, u"Kpl"_s, u"Profiili"_s, u"Laatu"_s, u"Pituus"_s, u"Paino"_s}}),
         necitany},
        // Stück | Pos. | Profil | Güte | Länge | Gewicht: the counts, with their unit word or not, are no positions.
        {"counts before the positions",
         {{u"2 Stk"_s, u"5199"_s, u"HEA200"_s, u"S235JR"_s, u"1200"_s, u"50,8"_s},
          {u"1"_s, u"5198"_s, u"IPE240"_s, u"S235JR"_s, u"900"_s, u"27,8"_s}},
         necitany},
        {"rows no layout takes",
         {{u"5199"_s, u"2"_s, u"PL10x120"_s, u"S235JR"_s}, {u"5198"_s, u"1"_s, u"PL10x150"_s, u"S235JR"_s}},
         u"hárok „Nachtrag“, 2 riadkov s údajmi dielov sa nečíta (žiadna tabuľka kusovníka ich neberie): riadok 1: "_s},
    };
    int n = 0;
    for (const auto& h : harky) {
        for (const bool stary : {false, true}) {
            const std::vector<Harok> z{{u"Kusovnik"_s, t}, {u"Nachtrag"_s, h.harok}};
            const QString b = stary ? xls(d, u"n%1.xls"_s.arg(++n), z) : xlsx(d, u"n%1.xlsx"_s.arg(++n), z);
            SCOPED_TRACE(std::string(h.co) + " " + b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, 1);
            if (h.nazov.isEmpty()) {
                EXPECT_TRUE(k.beh.out.contains(u"  hárky „Kusovnik“ (10 dielov), „Nachtrag“ (2 dielov)\n"_s))
                    << k.beh.out.toStdString();
                EXPECT_EQ(stavy(k.csv).at(u"5199"_s), CHYBA);
                EXPECT_EQ(stavy(k.csv).at(u"5198"_s), CHYBA);
                EXPECT_EQ(riadok(k.csv, u"5199"_s).value(PROFIL_K), u"HEA200"_s);
                EXPECT_EQ(riadok(k.csv, u"5198"_s).value(DLZKA_K), u"900"_s);
            } else {
                EXPECT_TRUE(pomenuje(k, NESEDI, h.nazov)) << k.beh.out.toStdString();
            }
            vsetky_sedia(k);
        }
    }
    {
        // A second ruled table under the PDF bill, under a header its reader does not know.
        const Tabulka druha{{u"Nr."_s, u"Anzahl"_s, u"Querschnitt"_s, u"Werkstoff"_s, u"Maß"_s, u"kg"_s, u"kg ges."_s},
                            {u"5199"_s, u"2"_s, u"HEA200"_s, u"S235JR"_s, u"1200"_s, u"50,8"_s, u"101,6"_s}};
        const Kontrola k =
            over(d, pdf(d, u"druha.pdf"_s, {{{PdfTabulka{pdf_tabulka()}, PdfTabulka{druha, 20, 360}}}}), v);
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_TRUE(pomenuje(k, NESEDI, u"PDF, riadok 15 sa nečíta: '5199' | '2' | 'HEA200' | 'S235JR'"_s))
            << k.beh.out.toStdString();
        vsetky_sedia(k);
    }
    // Sheets that hold no part rows stay silent.
    {
        const Kontrola k =
            over(d,
                 xlsx(d, u"tiche.xlsx"_s,
                      {{u"Deckblatt"_s, {{u"Projekt"_s, u"Halle 3"_s}, {u"Auftrag"_s, u"4711"_s}}},
                       {u"Kusovnik"_s, t},
                       {u"Schrauben"_s, {{u"M16x50"_s, u"8"_s, u"8.8"_s}, {u"M20x60"_s, u"12"_s, u"10.9"_s}}}}),
                 v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
        EXPECT_EQ(k.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
    }
    // A text table without its header, or under a title and a header in other words: read by its values.
    Tabulka bez(t.begin() + 1, t.end());
    Tabulka ine{
        {u"Stückliste Halle 3"_s}, {}, {u"Osa"_s, u"Profiili"_s, u"Pituus"_s, u"Kpl"_s, u"Laatu"_s, u"Paino"_s}};
    ine.insert(ine.end(), bez.begin(), bez.end());
    for (const auto& [meno, tab] : {std::pair(u"bez.csv"_s, bez), std::pair(u"ine.csv"_s, ine)}) {
        SCOPED_TRACE(meno.toStdString());
        const Kontrola k = over(d, csv(d, meno, tab), v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
        EXPECT_TRUE(pomenuje(
            k, NESPRACOVAT,
            u"nemá hlavičku kusovníka: stĺpce sa určili podľa hodnôt (pozícia A, profil B, akosť E, dĺžka C, počet D)"_s))
            << k.beh.out.toStdString();
    }
    // Its first row a heading: "K1 | 2" over 101 (drawn once) asks for 2 of it, the
    // heading "K2 | 1" over the rest keeps their counts. Read as any other row,
    // under a header in other words or none, in every form of a grid.
    Tabulka zostavy{{u"K1"_s, {}, {}, u"2"_s}, bez.front(), {u"K2"_s, {}, {}, u"1"_s}};
    zostavy.insert(zostavy.end(), bez.begin() + 1, bez.end());
    Tabulka ine_zostavy{ine[2]};  // the header in other words
    ine_zostavy.insert(ine_zostavy.end(), zostavy.begin(), zostavy.end());
    for (const Tabulka& tab : {zostavy, ine_zostavy})
        for (const QString& b : {csv(d, u"zostavy%1.csv"_s.arg(tab.size()), tab),
                                 xlsx(d, u"zostavy%1.xlsx"_s.arg(tab.size()), {{u"Kusovnik"_s, tab}}),
                                 xls(d, u"zostavy%1.xls"_s.arg(tab.size()), {{u"Kusovnik"_s, tab}}),
                                 text16(d, u"zostavy%1.txt"_s.arg(tab.size()), tab)}) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
            EXPECT_EQ(stavy(k.csv).at(u"101"_s), NESEDI) << k.beh.out.toStdString();
            EXPECT_TRUE(riadok(k.csv, u"101"_s).value(POZNAMKA).contains(u"kusovník 2 ks, výkresy 1 ks"_s))
                << k.beh.out.toStdString();
            vsetky_sedia(k, {u"101"_s});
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
// plate's is (text, CSV and xls bills), after an x, a dash, "L=" or with
// its unit, on every family; the texts without one still agree. A bill
// without a length column bills the lengths its texts state, and names the
// rows whose texts state none.
TEST(Dxf2nc1Ucet, ALengthInAFlatsOrHollowSectionsTextIsHeld) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const struct {
        const char* poz;
        QString profil;
        QString stav;
        QString poznamka;    // what the row's note holds
        bool aj_xls = true;  // the xls workbook too, else the text table alone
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
        {"2001", u"FL 60x8 - 800"_s, NESEDI, u"dĺžka: profil kusovníka FL 60x8 - 800 uvádza 800, stĺpec dĺžky 700"_s,
         false},
        {"2001", u"Flach 60x8 - 700"_s, SEDI, {}, false},
        {"2002", u"SHS 100x100x5 - 5000"_s, NESEDI, u"uvádza 5000"_s, false},
        {"2002", u"RHS 100x100x5 - 6000"_s, SEDI, {}, false},
        {"2002", u"SHS 100x100x5 L=6000"_s, SEDI, {}, false},
        {"2002", u"RR 100x100x5"_s, SEDI, {}, false},
        {"2003", u"Ø 16 - 50"_s, NESEDI, u"uvádza 50"_s, false},
        {"2006", u"FL 150x10, L=500 mm"_s, SEDI, {}, false},
        {"1003", u"IPE200 L=4200"_s, SEDI, {}, false},
        {"1003", u"IPE 200 - S235JR"_s, SEDI, {}, false},
        {"1004", u"HEA160x1000mm"_s, SEDI, {}, false},
        {"2004", u"HEB 200 - 6100 mm"_s, NESEDI, u"uvádza 6100"_s, false},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const QString poz = QString::fromUtf8(p.poz);
        const Tabulka t = tabulka(so_zmenou(poz, &Diel::profil, p.profil));
        QStringList bills{csv(d, u"t%1.csv"_s.arg(++n), t)};
        if (p.aj_xls) bills << xls(d, u"t%1.xls"_s.arg(n), {{u"Kusovnik"_s, t}});
        for (const QString& b : bills) {
            SCOPED_TRACE(b.toStdString() + " " + p.profil.toStdString());
            const Kontrola k = over(d, b, v);
            EXPECT_EQ(k.beh.kod, p.stav == SEDI ? 0 : 1) << k.beh.out.toStdString();
            const QStringList r = riadok(k.csv, poz);
            EXPECT_EQ(r.value(STAV), p.stav);
            EXPECT_TRUE(r.value(POZNAMKA).contains(p.poznamka)) << r.value(POZNAMKA).toStdString();
            vsetky_sedia(k, {poz});
        }
    }
    // Without a length column: 2001 and 2004 state the drawn length, 2002
    // another, 1003 none (a row of the check naming the missing column).
    Tabulka bez{{u"Pos."_s, u"Profil"_s, u"Stück"_s, u"Güte"_s, u"Gewicht [kg]"_s}};
    for (const auto& [poz, profil] :
         {std::pair(u"2001"_s, u"FL 60x8x700"_s), std::pair(u"2004"_s, u"HEB200x6000"_s),
          std::pair(u"2002"_s, u"SHS 100x100x5x5000"_s), std::pair(u"1003"_s, u"IPE 200"_s)})
        for (const Diel& x : DIELY())
            if (x.poz == poz) bez.push_back({x.poz, profil, x.pocet, x.akost, x.kg});
    const Kontrola k = over(d, csv(d, u"bez_dlzky.csv"_s, bez), v);
    EXPECT_EQ(k.beh.kod, 1);
    const auto s = stavy(k.csv);
    EXPECT_EQ(s.at(u"2001"_s), SEDI) << k.beh.out.toStdString();
    EXPECT_EQ(s.at(u"2004"_s), SEDI);
    EXPECT_EQ(riadok(k.csv, u"2002"_s).value(POZNAMKA), u"dĺžka: kusovník 5000, výkres 6000 (rozdiel 1000 mm)"_s);
    EXPECT_TRUE(riadok(k.csv, u"1003"_s).value(POZNAMKA).contains(u"zlá dĺžka: kusovník nemá stĺpec dĺžky"_s))
        << riadok(k.csv, u"1003"_s).value(POZNAMKA).toStdString();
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
// console and both exports, and so is one that bills another count of the
// positions read; a hidden sheet of an old revision that bills another
// count is not chosen over the visible one, and the run names both. A sheet
// of the bill's bolts alone is read with the bill, not for processing.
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
        // A visible sheet of other positions is read with the bill: its undrawn parts are missing.
        const Kontrola a = over(d, zosit(u"nachtrag"_s, {{u"Kusovnik"_s, tabulka()}, {u"Nachtrag"_s, nachtrag}}), v);
        EXPECT_EQ(a.beh.kod, 1);
        EXPECT_TRUE(a.beh.out.contains(u"  hárky „Kusovnik“ (10 dielov), „Nachtrag“ (2 dielov)\n"_s))
            << a.beh.out.toStdString();
        EXPECT_EQ(stavy(a.csv).at(u"3401"_s), CHYBA);
        EXPECT_EQ(stavy(a.csv).at(u"3402"_s), CHYBA);
        vsetky_sedia(a);
        // A hidden sheet of the same parts is a note; one that bills them in
        // other counts a difference (which revision holds is the person's to say).
        const Kontrola b = over(d, zosit(u"skryty"_s, {{u"Rev A"_s, tabulka(), true}, {u"Kusovnik"_s, tabulka()}}), v);
        EXPECT_EQ(b.beh.kod, 0) << b.beh.out.toStdString();
        vsetky_sedia(b);
        EXPECT_TRUE(pomenuje(
            b, NESPRACOVAT,
            u"skrytý hárok „Rev A“ s 10 riadkami kusovníka sa nečíta: jeho pozície má čítaný hárok „Kusovnik“"_s))
            << b.beh.out.toStdString();
        const Kontrola e = over(d, zosit(u"skryty_iny"_s, {{u"Rev A"_s, stara, true}, {u"Kusovnik"_s, tabulka()}}), v);
        EXPECT_EQ(e.beh.kod, 1) << e.beh.out.toStdString();
        vsetky_sedia(e);
        EXPECT_TRUE(pomenuje(e, NESEDI,
                             u"skrytý hárok „Rev A“ s 10 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; "
                             u"pozície v inom počte: 1003 5 ks, čítaný 3 ks)"_s))
            << e.beh.out.toStdString();
        const Tabulka viac{HLAVICKA, {u"1003"_s, u"IPE 200"_s, u"4200"_s, u"2"_s, u"S235JR"_s, u"94,1"_s}};
        const Kontrola c = over(d, zosit(u"viac"_s, {{u"Kusovnik"_s, tabulka()}, {u"Nachtrag"_s, viac}}), v);
        EXPECT_EQ(c.beh.kod, 1);
        EXPECT_TRUE(pomenuje(
            c, NESEDI,
            u"hárok „Nachtrag“ s 1 riadkami kusovníka sa nečíta (čítaný je hárok „Kusovnik“; pozície v inom počte: "_s))
            << c.beh.out.toStdString();
        const Tabulka skrutky{{u"Pos."_s, u"Anzahl"_s, u"Bezeichnung"_s, u"Festigkeit"_s},
                              {u"S1"_s, u"16"_s, u"M20x60 DIN 6914"_s, u"10.9"_s}};
        const Kontrola s = over(d, zosit(u"skrutky"_s, {{u"Kusovnik"_s, tabulka()}, {u"Schrauben"_s, skrutky}}), v);
        EXPECT_EQ(s.beh.kod, 0) << s.beh.out.toStdString();
        EXPECT_EQ(stavy(s.csv).at(u"S1"_s), NESPRACOVAT);
        vsetky_sedia(s);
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
    // A subtotal's word split so ("Zwischensumm | e") is a subtotal, no part.
    Tabulka m = pdf_tabulka();
    m.insert(m.end() - 1, {u"Zwischensumm"_s, u"e"_s, {}, {}, {}, {}, SPOLU_KG});
    const Kontrola s = over(d, pdf(d, u"medzisucet.pdf"_s, {{{{m}}}}), v);
    EXPECT_EQ(s.beh.kod, 0) << s.beh.out.toStdString();
    vsetky_sedia(s);
    EXPECT_EQ(s.csv.size(), static_cast<size_t>(pozicie().size()) + 1);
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
        {"1003", "IPE200/S235JR", nullptr},
        {"1003", "IPE 200 (S235JR)", nullptr},
        {"1003", "S235JR IPE200", nullptr},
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

// Every table of a sheet is read by its own header, whatever stands between
// them: a table below under a header of another column order or language,
// a table beside with no empty column between or three side by side, a
// list of bolts beside or below (no lengths). Drawn parts there agree,
// undrawn ones are "chýba", the bolts are not for processing.
TEST(Dxf2nc1Ucet, TablesBelowAndBesideAreReadByTheirOwnHeaders) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    const std::vector<Diel> hore(DIELY().begin(), DIELY().begin() + 7), dole(DIELY().begin() + 7, DIELY().end());
    std::vector<Diel> dole_s_novym = dole;
    dole_s_novym.push_back({u"3301"_s, u"HEA 200"_s, u"2"_s, u"3000"_s, u"S235JR"_s, u"50,6"_s, u"101,2"_s});
    const QStringList DE{u"Pos."_s, u"Menge"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s, u"Gewicht"_s};
    auto pod = [&](const Tabulka& dolna) {
        Tabulka t = tabulka(hore);
        t.push_back({});
        t.push_back({u"Nachtrag"_s});
        t.insert(t.end(), dolna.begin(), dolna.end());
        return t;
    };
    const Tabulka skrutky{{u"Pos."_s, u"Anzahl"_s, u"Bezeichnung"_s, u"Festigkeit"_s},
                          {u"S1"_s, u"16"_s, u"M20x60 DIN 6914"_s, u"10.9"_s},
                          {u"S2"_s, u"16"_s, u"Mutter M20 DIN 6915"_s, u"10"_s}};
    Tabulka skrutky_pod = tabulka();
    skrutky_pod.push_back({});
    skrutky_pod.push_back({u"Schraubenliste"_s});
    skrutky_pod.insert(skrutky_pod.end(), skrutky.begin(), skrutky.end());
    const struct {
        const char* co;
        bool zosit;  // an xlsx workbook, else a text table
        Tabulka t;
        std::map<QString, QString> ine;  // the positions not "sedí", and their state
    } pripady[] = {
        {"below, another column order",
         false,
         pod(stlpce({u"Profil"_s, u"Pos."_s, u"Länge"_s, u"Stück"_s}, {2, 0, 4, 1}, dole)),
         {}},
        {"below, another column order, an undrawn part",
         true,
         pod(stlpce({u"Profil"_s, u"Pos."_s, u"Länge"_s, u"Stück"_s}, {2, 0, 4, 1}, dole_s_novym)),
         {{u"3301"_s, CHYBA}}},
        {"below, an English header",
         true,
         pod(stlpce({u"Profile"_s, u"Mark"_s, u"Qty"_s, u"Length"_s, u"Grade"_s}, {2, 0, 1, 4, 3}, dole)),
         {}},
        {"beside, no empty column", false, vedla(tabulka(hore), stlpce(DE, {0, 1, 2, 3, 4, 5}, dole), 0), {}},
        {"beside, no empty column, an undrawn part",
         true,
         vedla(tabulka(hore), stlpce(DE, {0, 1, 2, 3, 4, 5}, dole_s_novym), 0),
         {{u"3301"_s, CHYBA}}},
        {"three side by side",
         true,
         vedla(vedla(tabulka({DIELY().begin(), DIELY().begin() + 4}),
                     stlpce(DE, {0, 1, 2, 3, 4, 5}, {DIELY().begin() + 4, DIELY().begin() + 6}), 1),
               stlpce(DE, {0, 1, 2, 3, 4, 5}, {DIELY().begin() + 6, DIELY().end()}), 1),
         {}},
        {"a bolt list beside", true, vedla(tabulka(), skrutky, 1), {{u"S1"_s, NESPRACOVAT}, {u"S2"_s, NESPRACOVAT}}},
        {"a bolt list below", false, skrutky_pod, {{u"S1"_s, NESPRACOVAT}, {u"S2"_s, NESPRACOVAT}}},
    };
    int n = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        const QString meno = u"t%1"_s.arg(++n);
        const Kontrola k =
            over(d, p.zosit ? xlsx(d, meno + u".xlsx"_s, {{u"Kusovnik"_s, p.t}}) : csv(d, meno + u".csv"_s, p.t), v);
        const bool chyba = std::any_of(p.ine.begin(), p.ine.end(), [](const auto& x) { return x.second == CHYBA; });
        EXPECT_EQ(k.beh.kod, chyba ? 1 : 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
        const auto s = stavy(k.csv);
        for (const auto& [poz, stav] : p.ine)
            EXPECT_EQ(s.count(poz) ? s.at(poz) : QString(), stav) << poz.toStdString();
        for (const QString& r : bez_pozicie(k.csv)) EXPECT_TRUE(r.startsWith(NESPRACOVAT)) << r.toStdString();
    }
}

// An assembly heading's count is read whole or named: "zwei", "2,5", "0"
// or "-2" over two parts make each of them "nesedí" naming the count and
// the assembly, in a worksheet and a PDF bill; so does a count of
// assemblies that is no number in its own column. A count of one agrees.
TEST(Dxf2nc1Ucet, AnAssemblysCountIsReadWholeOrNamed) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    auto s_hlavickou = [](const QString& pocet) {
        Tabulka t = tabulka();
        t.insert(t.begin() + 4, {u"B1"_s, {}, {}, pocet});  // over 1003 and 1004
        t.insert(t.begin() + 7, {});
        return t;
    };
    int n = 0;
    for (const QString& pocet : {u"1"_s, u"zwei"_s, u"2,5"_s, u"0"_s, u"-2"_s}) {
        SCOPED_TRACE(pocet.toStdString());
        Tabulka pdf_t = pdf_tabulka();
        pdf_t[1][1] = pocet;
        for (const QString& b : {xlsx(d, u"z%1.xlsx"_s.arg(++n), {{u"Kusovnik"_s, s_hlavickou(pocet)}}),
                                 pdf(d, u"z%1.pdf"_s.arg(n), {{{{pdf_t}}}})}) {
            SCOPED_TRACE(b.toStdString());
            const Kontrola k = over(d, b, v);
            const bool zly = pocet != u"1"_s;
            EXPECT_EQ(k.beh.kod, zly ? 1 : 0) << k.beh.out.toStdString();
            const QString pozicia = b.endsWith(u".pdf"_s) ? u"101"_s : u"1003"_s;
            const QStringList r = riadok(k.csv, pozicia);
            EXPECT_EQ(r.value(STAV), zly ? NESEDI : SEDI) << k.beh.out.toStdString();
            // A workbook keeps "0" and "-2" as its numbers.
            const QString zapis =
                (pocet == u"0"_s || pocet == u"-2"_s) && b.endsWith(u".xlsx"_s) ? pocet : u"'"_s + pocet + u"'"_s;
            if (zly)
                EXPECT_TRUE(r.value(POZNAMKA).contains(u"zlý počet zostáv: "_s + zapis + u" (zostava B1)"_s))
                    << r.value(POZNAMKA).toStdString();
        }
    }
    // A column of assembly counts that holds no number.
    Tabulka t{HLAVICKA + QStringList{u"Baugruppe"_s, u"Anzahl Baugruppe"_s}};
    for (const Diel& x : DIELY())
        t.push_back(riadok_gridu(x) + (x.poz == u"1003"_s ? QStringList{u"BG1"_s, u"dve"_s} : QStringList{}));
    const Kontrola k = over(d, xlsx(d, u"stlpec.xlsx"_s, {{u"Kusovnik"_s, t}}), v);
    EXPECT_EQ(k.beh.kod, 1);
    const QStringList r = riadok(k.csv, u"1003"_s);
    EXPECT_EQ(r.value(STAV), NESEDI);
    EXPECT_TRUE(r.value(POZNAMKA).contains(u"zlý počet zostáv: 'dve'"_s)) << r.value(POZNAMKA).toStdString();
    vsetky_sedia(k, {u"1003"_s});
}

// A footer whose total stands on the row below its word, and a subtotal
// under the weight column, are held against the rows: a total they do not
// give is a difference naming its cell, the right one passes.
TEST(Dxf2nc1Ucet, AFooterOnTwoRowsAndASubtotalAreHeld) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    auto pata = [](const QString& kg) {
        Tabulka t = tabulka();
        t.push_back({u"Summe"_s});
        t.push_back({{}, {}, {}, {}, {}, kg});
        return t;
    };
    auto medzisucet = [](const QString& kg) {
        Tabulka t = tabulka();
        t.insert(t.begin() + 4, {u"Zwischensumme"_s, {}, {}, {}, {}, kg});  // under 101, 102 and 103: 24.55 kg
        return t;
    };
    const struct {
        Tabulka t;
        QString rozdiel;  // the difference named, empty for a sound bill
    } pripady[] = {
        {pata(SPOLU_KG), {}},
        {pata(u"1131,46"_s),
         u"päta kusovníka (bunka F13: 1131,46 bez jednotky kg) uvádza 1131.46, riadky dávajú 831.5 kg"_s},
        {medzisucet(u"24,55"_s), {}},
        {medzisucet(u"124,55"_s), u"medzisúčet (bunka F5: 124,55) uvádza 124.55 kg, riadky nad ním dávajú 24.55 kg"_s},
    };
    int n = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(n);
        const Kontrola k = over(d, csv(d, u"p%1.csv"_s.arg(++n), p.t), v);
        EXPECT_EQ(k.beh.kod, p.rozdiel.isEmpty() ? 0 : 1) << k.beh.out.toStdString();
        vsetky_sedia(k);
        if (!p.rozdiel.isEmpty()) EXPECT_TRUE(pomenuje(k, NESEDI, p.rozdiel)) << k.beh.out.toStdString();
        for (const QString& r : bez_pozicie(k.csv))
            if (p.rozdiel.isEmpty()) EXPECT_FALSE(r.startsWith(NESEDI)) << r.toStdString();
    }
}

// In a PDF bill a row without a grade heads an assembly when the rows below
// it give its weight, also when it carries its main part's section and
// length (that part among them); a ruled title row above the header is no
// part. A part without a grade whose weight the rows below happen to give
// (2002's 84.6 kg, 102, 1004 and 101 84.97 kg) carries no part of theirs
// and stays a part.
TEST(Dxf2nc1Ucet, APdfAssemblyRowIsToldByTheWeightsOfItsParts) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    // Two assemblies: the plates, and the rest; each heading's weight is its rows' sum.
    std::vector<Diel> plechy(DIELY().begin(), DIELY().begin() + 3), ostatne(DIELY().begin() + 3, DIELY().end());
    Tabulka t{PDF_HLAVICKA, {u"B1"_s, u"1"_s, u"PL8*300"_s, {}, u"300"_s, u"24,55"_s, u"24,55"_s}};
    for (const Diel& x : plechy) t.push_back(riadok_pdf(x));
    t.push_back({u"B2"_s, u"1"_s, u"HEB 200"_s, {}, u"6000"_s, u"806,91"_s, u"806,91"_s});
    for (const Diel& x : ostatne) t.push_back(riadok_pdf(x));
    t.push_back({u"Gesamtgewicht"_s, {}, {}, {}, {}, {}, SPOLU_KG});
    Tabulka s_titulom = t;
    s_titulom.insert(s_titulom.begin(), {u"Stückliste"_s, u"Auftrag 24-117"_s, u"Halle Nord"_s});
    Tabulka bez_akosti{PDF_HLAVICKA, {u"B1"_s, u"1"_s, {}, {}, {}, SPOLU_KG, {}}};
    for (const char* poz : {"2002", "102", "1004", "101", "103", "1003", "2001", "2003", "2004", "2006"}) {
        const Diel& x = *std::find_if(DIELY().begin(), DIELY().end(),
                                      [&](const Diel& y) { return y.poz == QString::fromLatin1(poz); });
        QStringList r = riadok_pdf(x);
        if (x.poz == u"2002"_s || x.poz == u"103"_s) r[3] = u"–"_s;
        bez_akosti.push_back(r);
    }
    bez_akosti.push_back({u"Gesamtgewicht"_s, {}, {}, {}, {}, {}, SPOLU_KG});
    for (const auto& [meno, riadky] : {std::pair(u"zostavy.pdf"_s, t), std::pair(u"titul.pdf"_s, s_titulom),
                                       std::pair(u"bez_akosti.pdf"_s, bez_akosti)}) {
        SCOPED_TRACE(meno.toStdString());
        const Kontrola k = over(d, pdf(d, meno, {{{{riadky}}}}), v);
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        vsetky_sedia(k);
        EXPECT_EQ(riadok(k.csv, u"2004"_s).value(POCET_K), u"1"_s);
    }
}

// A length is read whole: its unit after it, blanks or marks grouping its
// thousands, a mark the column's other lengths show as the grouping one
// ("4.200" beside "1.000,0"). A figure that may be a thousand or its
// fraction where the column does not tell ("4,200" among lengths without
// marks) is named with both readings, neither of them billed.
TEST(Dxf2nc1Ucet, ALengthIsReadWholeOrNamedWithBothReadings) {
    QTemporaryDir d;
    const QString v = vykresy(d);
    auto s_dlzkami = [](const std::map<QString, QString>& dlzky) {
        Tabulka t = tabulka();
        for (size_t i = 1; i < t.size(); ++i)
            if (dlzky.count(t[i][0])) t[i][2] = dlzky.at(t[i][0]);
        return t;
    };
    // Under a header in metres, every row in metres; one whose figure is
    // the millimetres (4200, 1000) is a length in metres that no part has,
    // named with its cell, never a length in millimetres guessed from its size.
    auto v_metroch = [](const std::set<QString>& v_mm) {
        Tabulka t = tabulka();
        t[0][2] = u"Länge [m]"_s;
        for (size_t i = 1; i < t.size(); ++i)
            if (!v_mm.count(t[i][0])) t[i][2] = QString::number(t[i][2].toDouble() / 1000).replace(u'.', u',');
        return t;
    };
    const struct {
        Tabulka t;
        std::map<QString, QString> nesedi;  // position: what its note holds
        std::map<QString, QString> dlzka_k{};  // position: the billed length where one is
    } pripady[] = {
        {s_dlzkami({{u"1003"_s, u"4.200"_s}, {u"1004"_s, u"1.000,0"_s}, {u"2002"_s, u"6 000"_s}}), {}},
        {v_metroch({}), {}},
        {v_metroch({u"1003"_s, u"1004"_s}),
         {{u"1003"_s,
           u"dĺžka: kusovník 4200000, výkres 4200 (rozdiel 4195800 mm); kusovník: zlá dĺžka: '4200' v m je "
           u"4200000 mm, dĺžka, akú diel nemá (stĺpec v m) (bunka C5)"_s},
          {u"1004"_s, u"zlá dĺžka: '1000' v m je 1000000 mm, dĺžka, akú diel nemá (stĺpec v m) (bunka C6)"_s}},
         {{u"1003"_s, u"4200000"_s}, {u"1004"_s, u"1000000"_s}}},
        {s_dlzkami({{u"1003"_s, u"4200 mm"_s}, {u"1004"_s, u"1 000 mm"_s}, {u"2004"_s, u"6000mm"_s}}), {}},
        {s_dlzkami({{u"1003"_s, u"4,200"_s}, {u"1004"_s, u"1,000"_s}}),
         {{u"1003"_s, u"zlá dĺžka: '4,200' môže byť 4.2 aj 4200 mm"_s},
          {u"1004"_s, u"zlá dĺžka: '1,000' môže byť 1 aj 1000 mm"_s}}},
    };
    int n = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(n);
        const Kontrola k = over(d, csv(d, u"l%1.csv"_s.arg(++n), p.t), v);
        EXPECT_EQ(k.beh.kod, p.nesedi.empty() ? 0 : 1) << k.beh.out.toStdString();
        QStringList okrem;
        for (const auto& [poz, text] : p.nesedi) {
            const QStringList r = riadok(k.csv, poz);
            EXPECT_EQ(r.value(STAV), NESEDI);
            EXPECT_TRUE(r.value(POZNAMKA).contains(text)) << r.value(POZNAMKA).toStdString();
            // neither reading of a doubtful figure is billed, a figure in its
            // column's unit is
            EXPECT_EQ(r.value(DLZKA_K), p.dlzka_k.count(poz) ? p.dlzka_k.at(poz) : QString());
            okrem << poz;
        }
        vsetky_sedia(k, okrem);
    }
    // The PDF bill's reader alike.
    {
        std::vector<Diel> diely = DIELY();
        for (Diel& x : diely)
            if (x.poz != u"1003"_s) x.dlzka = QString::number(x.dlzka.toDouble() / 1000).replace(u'.', u',');
        Tabulka t = pdf_tabulka(diely);
        t[0][4] = u"Länge [m]"_s;
        const Kontrola k = over(d, pdf(d, u"v_m.pdf"_s, {{{{t}}}}), v);
        EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
        const QStringList r = riadok(k.csv, u"1003"_s);
        EXPECT_EQ(r.value(STAV), NESEDI);
        EXPECT_TRUE(r.value(POZNAMKA).contains(
            u"dĺžka: kusovník 4200000, výkres 4200 (rozdiel 4195800 mm); kusovník: zlá dĺžka: '4200' v m je 4200000 mm, "
            u"dĺžka, akú diel nemá (stĺpec v m) (riadok "_s))
            << r.value(POZNAMKA).toStdString();
        vsetky_sedia(k, {u"1003"_s});
    }
}

}  // namespace dxf2nc1_ucet_test
