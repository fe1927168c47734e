// The order check of the drawing converter's command holds every figure a
// bill gives for a position against what the drawings of the order show
// (three plates on a label sheet, an IPE 200 and a HEA 160 on HiCAD sheets):
// a section or length the check cannot read, or that names something else,
// is no "sedí"; no reader passes over a bill row that carries a position and
// a count; bills written the ways fabricators write them are read; and the
// matching bill with any one figure of one row changed is "sedí" only where
// the changed bill still names what is drawn. Bills are written here as CSV
// and text tables, workbooks and PDF bills; both exports are read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "base/text.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_zhoda_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_kontrola;

// One row of a bill: position, section, count, length, grade, the weight
// of one piece and that of the row's pieces (kg, as a PDF bill writes them).
struct Riadok {
    QString poz, profil, pocet, dlzka, akost, kg, spolu;
};
using Riadky = std::vector<Riadok>;

// The matching bill of the order: every figure the drawings' own; the
// weights at 7.85 kg/dm³ for the plates, 22.4 kg/m for the IPE 200 and
// 30.4 kg/m for the HEA 160.
Riadky zakazka_bill() {
    return {
        {u"101"_s, u"PL10*100"_s, u"1"_s, u"200"_s, u"S235JR"_s, u"1,57"_s, u"1,57"_s},
        {u"102"_s, u"PL8*300"_s, u"4"_s, u"300"_s, u"S355J2"_s, u"5,65"_s, u"22,6"_s},
        {u"103"_s, u"PL6*50"_s, u"2"_s, u"80"_s, u"S235JR"_s, u"0,19"_s, u"0,38"_s},
        {u"1003"_s, u"IPE 200"_s, u"3"_s, u"4200"_s, u"S235JR"_s, u"94,1"_s, u"282,3"_s},
        {u"1004"_s, u"HE160A"_s, u"2"_s, u"1000"_s, u"S235JR"_s, u"30,4"_s, u"60,8"_s},
    };
}
const QStringList POZICIE{u"101"_s, u"102"_s, u"103"_s, u"1003"_s, u"1004"_s};
// 1.57 + 22.6 + 0.38 + 282.3 + 60.8 kg.
const QString SPOLU_KG = u"367,65"_s;

enum class Format { Csv, Xlsx, Pdf };

const char* pripona(Format f) { return f == Format::Csv ? ".csv" : f == Format::Xlsx ? ".xlsx" : ".pdf"; }

Tabulka tabulka_gridu(const Riadky& riadky) {
    Tabulka t{{u"Pos."_s, u"Profil"_s, u"Länge [mm]"_s, u"Stück"_s, u"Güte"_s}};
    for (const Riadok& r : riadky) t.push_back({r.poz, r.profil, r.dlzka, r.pocet, r.akost});
    return t;
}

// A table as the file `meno` of the format: rows of cells joined by ';'
// (CSV) or the sheet "Kusovnik" of a workbook.
QString tabulka(const QTemporaryDir& d, Format f, const Tabulka& t, const QString& meno) {
    const QString cesta = d.filePath(meno + QString::fromLatin1(pripona(f)));
    if (f == Format::Xlsx) return zosit_harkov(cesta, {{"Kusovnik", t}});
    QByteArray b;
    for (const QStringList& r : t) b += r.join(QLatin1Char(';')).toUtf8() + "\n";
    return zapis(cesta, b);
}

// The bill as the file `meno` of the format: a table or workbook of
// position, section, length, count and grade; a PDF bill of one assembly
// B1 with the weights of its rows and the footer of them all.
QString bill(const QTemporaryDir& d, Format f, const Riadky& riadky, const QString& meno) {
    if (f != Format::Pdf) return tabulka(d, f, tabulka_gridu(riadky), meno);
    const QString cesta = d.filePath(meno + QString::fromLatin1(pripona(f)));
    Tabulka t{{u"Pos."_s, u"Stück"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s, u"Gewicht"_s, u"Ges.Gew."_s},
              {u"B1"_s, u"1"_s, {}, {}, {}, SPOLU_KG, {}}};
    for (const Riadok& r : riadky) t.push_back({r.poz, r.pocet, r.profil, r.akost, r.dlzka, r.kg, r.spolu});
    t.push_back({u"Gesamtgewicht"_s, {}, {}, {}, {}, {}, SPOLU_KG});
    return pdf_kusovnik(cesta, t);
}

// The matching bill with the row of `poz` replaced by `nove`.
Riadky s_riadkami(const QString& poz, const Riadky& nove) {
    Riadky out;
    for (const Riadok& r : zakazka_bill()) {
        if (r.poz != poz) out.push_back(r);
        else
            out.insert(out.end(), nove.begin(), nove.end());
    }
    return out;
}

// The matching bill with one field of the row of `poz` changed.
Riadky so_zmenou(const QString& poz, QString Riadok::*pole, const QString& text) {
    Riadky out = zakazka_bill();
    for (Riadok& r : out)
        if (r.poz == poz) r.*pole = text;
    return out;
}

// The order's drawings, once per folder.
QString vykresy(const QTemporaryDir& d) {
    const QString v = d.filePath(QStringLiteral("vstup"));
    if (!QFileInfo::exists(QDir(v).filePath(QStringLiteral("hea.dxf")))) dxf2nc1_beh::zakazka(v);
    return v;
}

// The state and note of every row of the table, keyed by position.
std::map<QString, std::pair<QString, QString>> stavy(const Tabulka& t) {
    std::map<QString, std::pair<QString, QString>> out;
    for (size_t i = 1; i < t.size(); ++i) out[t[i].value(POZICIA)] = {t[i].value(STAV), t[i].value(POZNAMKA)};
    return out;
}

const QString SEDI = u"✓ sedí"_s, NESEDI = u"⚠ nesedí"_s, CHYBA = u"✗ chýba"_s;

// The run of the matching bill with the row of `poz` as `riadky` (a CSV
// bill): the row's state and note, every other position "sedí", and the
// exit code 0 exactly when the row agrees.
void jeden_riadok(const QString& poz, const Riadky& riadky, const QString& stav, const QString& poznamka) {
    QTemporaryDir d;
    const Kontrola k = over(d, bill(d, Format::Csv, s_riadkami(poz, riadky), u"kusovnik"_s), vykresy(d));
    EXPECT_EQ(k.beh.kod, stav == SEDI ? 0 : 1) << k.beh.out.toStdString();
    const QStringList r = riadok(k.csv, poz);
    EXPECT_EQ(r.value(STAV), stav);
    EXPECT_EQ(r.value(POZNAMKA), poznamka);
    if (!poznamka.isEmpty())
        EXPECT_TRUE(k.beh.out.contains(u"  "_s + stav + u" "_s + poz + u": "_s + poznamka + u"\n"_s))
            << k.beh.out.toStdString();
    for (const QString& p : POZICIE)
        if (p != poz) EXPECT_EQ(riadok(k.csv, p).value(STAV), SEDI) << p.toStdString();
    EXPECT_EQ(k.csv.size(), POZICIE.size() + 1u);
}

}  // namespace

// A section the comparison cannot read agrees with no drawn section: the
// plate notations bills write are read as plates of that thickness and
// width (the drawn PL10*100 agrees, a 12 mm plate or a wider one is named);
// a text that stays unreadable, a NUL in the cell included, is "nesedí"
// naming it; a position billed under the drawn plate and another one is
// "nesedí" naming both.
TEST(Dxf2nc1Zhoda, ASectionTheCheckCannotReadOrThatNamesAnotherIsNoMatch) {
    const auto riadok_101 = [](const QString& profil) {
        return Riadky{{u"101"_s, profil, u"1"_s, u"200"_s, u"S235JR"_s, {}, {}}};
    };
    const struct {
        QString profil;
        QString stav, poznamka;
    } pripady[] = {
        {u"Blech 10x100"_s, SEDI, {}},
        {u"Bl. 10x100"_s, SEDI, {}},
        {u"PL10_100"_s, SEDI, {}},
        {u"100x10"_s, SEDI, {}},
        {u"Blech 12x100"_s, NESEDI, u"profil: kusovník Blech 12x100, výkres PL10*100"_s},
        {u"Bl. 10x150"_s, NESEDI, u"profil: kusovník Bl. 10x150, výkres PL10*100"_s},
        {u"XYZ 10"_s, NESEDI,
         u"kusovník: neznámy/zlý profil: 'XYZ 10'; profil sa nedá porovnať (neznámy zápis): kusovník XYZ 10, výkres PL10*100"_s},
        {u"PL10*100"_s + QChar(0), NESEDI,
         u"profil sa nedá porovnať (neznámy zápis): kusovník PL10*100\\x00, výkres PL10*100"_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.profil.toStdString());
        jeden_riadok(u"101"_s, riadok_101(p.profil), p.stav, p.poznamka);
    }
    // 102 drawn 4 × PL8*300, billed 2 × PL8*300 and 2 × a 10 mm plate.
    jeden_riadok(u"102"_s,
                 {{u"102"_s, u"PL8*300"_s, u"2"_s, u"300"_s, u"S355J2"_s, {}, {}},
                  {u"102"_s, u"Plech 10x300"_s, u"2"_s, u"300"_s, u"S355J2"_s, {}, {}}},
                 NESEDI, u"profil: kusovník PL8*300, Plech 10x300, výkres PL8*300"_s);
}

// A section text agrees with another the tables do not know only as the
// same designation: a grade or standard after it is set aside, more digits
// of a size are another section.
TEST(Dxf2nc1Zhoda, ASectionTextAgreesOnlyAsTheSameDesignation) {
    const struct {
        const char* poz;
        QString profil, dlzka, pocet;
        QString stav, poznamka;
    } pripady[] = {
        {"1003", u"IPE200 S235"_s, u"4200"_s, u"3"_s, SEDI, {}},
        {"1003", u"IPE 200 EN 10034"_s, u"4200"_s, u"3"_s, SEDI, {}},
        {"1004", u"HEA160 S235JR"_s, u"1000"_s, u"2"_s, SEDI, {}},
        {"1003", u"IPE 2000"_s, u"4200"_s, u"3"_s, NESEDI,
         u"profil sa nedá porovnať (neznámy zápis): kusovník IPE 2000, výkres IPE 200"_s},
        {"1003", u"IPE 20"_s, u"4200"_s, u"3"_s, NESEDI,
         u"profil sa nedá porovnať (neznámy zápis): kusovník IPE 20, výkres IPE 200"_s},
        {"1004", u"HEA16"_s, u"1000"_s, u"2"_s, NESEDI,
         u"profil sa nedá porovnať (neznámy zápis): kusovník HEA16, výkres HEA 160"_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.profil.toStdString());
        const QString poz = base::to_q(p.poz);
        jeden_riadok(poz, {{poz, p.profil, p.pocet, p.dlzka, u"S235JR"_s, {}, {}}}, p.stav, p.poznamka);
    }
}

// Lengths are held both ways: a billed length no drawing has is "nesedí"
// naming it; one length split over two rows, and two lengths within the
// tolerance of the drawn one, agree.
TEST(Dxf2nc1Zhoda, ABilledLengthNoDrawingHasIsNoMatch) {
    auto r1003 = [](const char* pocet, const char* dlzka) {
        return Riadok{u"1003"_s, u"IPE 200"_s, base::to_q(pocet), base::to_q(dlzka), u"S235JR"_s, {}, {}};
    };
    jeden_riadok(u"1003"_s, {r1003("2", "4200"), r1003("1", "4100")}, NESEDI,
                 u"dĺžka: kusovník 4100 — žiadny výkres ju nemá (výkres 4200, rozdiel 100 mm); kusovník má pre "
                 u"pozíciu viac dĺžok: 4200, 4100"_s);
    jeden_riadok(u"1003"_s, {r1003("2", "4200"), r1003("1", "4200")}, SEDI, {});
    jeden_riadok(u"1003"_s, {r1003("2", "4200"), r1003("1", "4200,8")}, SEDI,
                 u"kusovník má pre pozíciu viac dĺžok: 4200, 4200.8"_s);
}

// A PDF bill's rows whose count is no whole number of pieces, or that lack
// a section or a length, reach the check as bill errors naming what they
// lack; a count written with its unit word is the count. The footer of a
// bill with a row of no known weight is remarked to be unverified.
TEST(Dxf2nc1Zhoda, APdfBillLosesNoRow) {
    QTemporaryDir d;
    Riadky riadky = so_zmenou(u"102"_s, &Riadok::pocet, u"4 Stk"_s);
    for (Riadok& r : riadky)
        if (r.poz == u"103"_s) r.pocet = u"2,5"_s;
    riadky.push_back({u"3001"_s, {}, u"1"_s, u"500"_s, u"S235JR"_s, {}, {}});
    riadky.push_back({u"3002"_s, u"PL6*50"_s, u"1"_s, {}, u"S235JR"_s, {}, {}});
    const Kontrola k = over(d, bill(d, Format::Pdf, riadky, u"kusovnik"_s), vykresy(d));
    EXPECT_EQ(k.beh.kod, 1);
    EXPECT_TRUE(k.beh.out.contains(
        u"kontrola zakázky (kusovnik.pdf, 8 riadkov): ✓ sedí 4, ⚠ nesedí 1, ✗ chýba 2, ▢ nie je na spracovanie 1, + navyše 0\n"_s))
        << k.beh.out.toStdString();
    const auto s = stavy(k.csv);
    EXPECT_EQ(s.at(u"102"_s), std::pair(SEDI, QString()));
    EXPECT_EQ(s.at(u"103"_s), std::pair(NESEDI, u"kusovník: zlý počet: '2,5' (riadok 5)"_s));
    // An empty cell the part needs is named by its table row.
    EXPECT_EQ(s.at(u"3001"_s),
              std::pair(CHYBA, u"výkres / NC1 chýba; kusovník: neznámy/zlý profil: prázdna bunka v riadku 8"_s));
    EXPECT_EQ(s.at(u"3002"_s),
              std::pair(CHYBA, u"výkres / NC1 chýba; kusovník: zlá dĺžka: prázdna bunka v riadku 9"_s));
    EXPECT_EQ(riadok(k.csv, u"103"_s).value(POCET_K), QString());
    EXPECT_EQ(bez_pozicie(k.csv),
              QStringList{u"▢ nie je na spracovanie | kusovník: päta kusovníka sa neoverila (uvádza 367.65 kg, ale "
                          u"riadky bez hmotnosti alebo počtu: 3, prvý: pozícia '103')"_s});
}

// A worksheet or text row with a position and a count but no section and
// no length reaches the check; a blank row and a row of totals still pass
// without a row of their own, an assembly heading keeps its own.
TEST(Dxf2nc1Zhoda, AGridRowWithoutSectionAndLengthReachesTheCheck) {
    Tabulka t{{u"Pos."_s, u"Stück"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s, u"Gewicht"_s}};
    for (const Riadok& r : zakazka_bill()) t.push_back({r.poz, r.pocet, r.profil, r.akost, r.dlzka, r.kg});
    t.push_back({});
    t.push_back({u"B7"_s, u"1"_s});
    t.push_back({u"3005"_s, u"2"_s, {}, u"S235JR"_s, {}, u"12,5"_s});
    t.push_back({u"Summe"_s, u"14"_s});
    for (const Format f : {Format::Csv, Format::Xlsx}) {
        SCOPED_TRACE(pripona(f));
        QTemporaryDir d;
        const QString cesta = tabulka(d, f, t, u"kusovnik"_s);
        const Kontrola k = over(d, cesta, vykresy(d));
        EXPECT_EQ(k.beh.kod, 1);
        EXPECT_EQ(k.csv.size(), 8u);
        const auto s = stavy(k.csv);
        EXPECT_EQ(s.at(u"B7"_s).first, u"▢ nie je na spracovanie"_s);
        EXPECT_EQ(s.at(u"3005"_s), std::pair(CHYBA,
                                             u"výkres / NC1 chýba; kusovník: neznámy/zlý profil: prázdna bunka "
                                             u"C9; zlá dĺžka: prázdna bunka E9"_s));
        EXPECT_EQ(riadok(k.csv, u"3005"_s).value(POCET_K), u"2"_s);
        for (const QString& p : POZICIE) EXPECT_EQ(s.at(p).first, SEDI) << p.toStdString();
    }
}

// Bills written as fabricators write them are read: a section with a
// hyphen between its name and size, counts with their unit word (a CSV and
// a workbook), Excel's "Unicode text" (UTF-16 behind its byte-order mark,
// tab-separated); a file whose UTF-16 cannot be decoded is refused naming
// its encoding.
TEST(Dxf2nc1Zhoda, SoundBillsInOtherNotationsAreRead) {
    jeden_riadok(u"1003"_s, {{u"1003"_s, u"IPE-200"_s, u"3"_s, u"4200"_s, u"S235JR"_s, {}, {}}}, SEDI, {});
    Riadky s_jednotkou = zakazka_bill();
    const char* jednotky[] = {" ks", " Stk.", "x", " pcs", " ks"};
    for (size_t i = 0; i < s_jednotkou.size(); ++i) s_jednotkou[i].pocet += base::to_q(jednotky[i]);
    for (const Format f : {Format::Csv, Format::Xlsx}) {
        SCOPED_TRACE(pripona(f));
        QTemporaryDir d;
        const Kontrola k = over(d, bill(d, f, s_jednotkou, u"kusovnik"_s), vykresy(d));
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        EXPECT_EQ(riadok(k.csv, u"102"_s).value(POCET_K), u"4"_s);
        for (const QString& p : POZICIE) EXPECT_EQ(riadok(k.csv, p).value(STAV), SEDI) << p.toStdString();
    }
    // Unicode text: UTF-16 little-endian behind its mark, tabs between fields, CRLF.
    QString text;
    for (const QStringList& r : tabulka_gridu(zakazka_bill())) text += r.join(QLatin1Char('\t')) + u"\r\n"_s;
    QByteArray utf16("\xFF\xFE");
    for (QChar c : text) utf16 += static_cast<char>(c.unicode() & 0xFF), utf16 += static_cast<char>(c.unicode() >> 8);
    QTemporaryDir d;
    const Kontrola u = over(d, zapis(d.filePath(u"unicode.txt"_s), utf16), vykresy(d));
    EXPECT_EQ(u.beh.kod, 0) << u.beh.out.toStdString();
    EXPECT_TRUE(u.beh.out.contains(u"kontrola zakázky (unicode.txt, 5 riadkov): ✓ sedí 5, ⚠ nesedí 0"_s))
        << u.beh.out.toStdString();
    // A lone surrogate half: no UTF-16 text.
    const Kontrola z = over(d, zapis(d.filePath(u"zly.txt"_s), utf16 + QByteArray("\x00\xD8", 2)), vykresy(d));
    EXPECT_EQ(z.beh.kod, 1);
    EXPECT_TRUE(z.beh.out.contains(
        u"kontrola zakázky (zly.txt): Kusovník sa nedá prečítať: súbor má značku kódovania UTF-16 (little-endian), ale jeho obsah v tomto kódovaní nie je platný text\n"_s))
        << z.beh.out.toStdString();
}

// A footer the bill's own check cannot verify is a remark on the bill, no
// difference: its total without the unit kg under the weight column (with
// a word before it or alone on its row) that the rows give, or a footer
// with a fastener row that states no weight, the fastener named by its
// section cell or by its size in the position cell. Such a total the rows do
// not give is the bill's error; the bill with the unit and the bolts' weight
// verifies.
TEST(Dxf2nc1Zhoda, AFooterTheBillCannotVerifyIsNamed) {
    // Eight bolts of 0.1 kg: 367.65 + 0.8 = 368.45 kg with their weight.
    const QString NEOVERILA = u"▢ nie je na spracovanie | kusovník: päta kusovníka sa neoverila ("_s;
    const QStringList skrutka{u"201"_s, u"8"_s, u"M16x50"_s, u"8.8"_s, {}, u"0,1"_s, u"0,8"_s};
    auto pata = [](const QString& slovo, const QString& kg) { return QStringList{slovo, {}, {}, {}, {}, {}, kg}; };
    const QString G = u"Gesamtgewicht"_s;
    const struct {
        const char* co;
        QStringList skrutka, pata;
        QString znacka;  // the fastener's position
        QStringList bez_pozicie;
    } pripady[] = {
        {"verified", skrutka, pata(G, u"368,45 kg"_s), u"201"_s, {}},
        {"no unit",
         skrutka,
         pata(G, u"368,45"_s),
         u"201"_s,
         {NEOVERILA + u"bunka G8: 368,45 bez jednotky kg; riadky dávajú 368.4 kg)"_s}},
        {"no unit, alone on its row",
         skrutka,
         pata({}, u"368,45"_s),
         u"201"_s,
         {NEOVERILA + u"bunka G8: 368,45 bez jednotky kg, riadok bez popisu; riadky dávajú 368.4 kg)"_s}},
        // 31.55 kg over 400: 7.9 %.
        {"no unit, a total the rows do not give",
         skrutka,
         pata(G, u"400"_s),
         u"201"_s,
         {u"⚠ nesedí | kusovník: päta kusovníka (bunka G8: 400 bez jednotky kg) uvádza 400, riadky dávajú 368.4 kg "
          u"(rozdiel 7.9 %)"_s}},
        {"alone, a total the rows do not give",
         skrutka,
         pata({}, u"400"_s),
         u"201"_s,
         {u"⚠ nesedí | kusovník: päta kusovníka (bunka G8: 400 bez jednotky kg, riadok bez popisu) uvádza 400, riadky "
          u"dávajú 368.4 kg (rozdiel 7.9 %)"_s}},
        {"alone with kg", skrutka, pata({}, u"368,45 kg"_s), u"201"_s, {}},
        {"a bolt without weight",
         {u"201"_s, u"8"_s, u"M16x50"_s, u"8.8"_s},
         pata(G, u"367,65 kg"_s),
         u"201"_s,
         {NEOVERILA + u"uvádza 367.65 kg, ale riadky bez hmotnosti: 1, prvý: riadok 7 (pozícia 201))"_s}},
        {"a bolt by its size, without weight",
         {u"M16x50"_s, u"8 ks"_s, u"Skrutka M16x50 8.8"_s},
         pata(G, u"367,65 kg"_s),
         u"M16x50"_s,
         {NEOVERILA + u"uvádza 367.65 kg, ale riadky bez hmotnosti: 1, prvý: riadok 7 (pozícia M16x50))"_s}},
        {"a bolt by its size alone, without weight",
         {u"M16"_s, u"8"_s, u"Skrutka"_s},
         pata(G, u"367,65 kg"_s),
         u"M16"_s,
         {NEOVERILA + u"uvádza 367.65 kg, ale riadky bez hmotnosti: 1, prvý: riadok 7 (pozícia M16))"_s}},
        {"a bolt named only by its position cell",
         {u"M16x50"_s, u"8"_s, {}, u"8.8"_s, {}, u"0,1"_s, u"0,8"_s},
         pata(G, u"368,45 kg"_s),
         u"M16x50"_s,
         {}},
    };
    for (const auto& p : pripady)
        for (const Format f : {Format::Csv, Format::Xlsx}) {
            SCOPED_TRACE(std::string(p.co) + pripona(f));
            Tabulka t{{u"Pos."_s, u"Stück"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s, u"Gewicht"_s, u"Ges.Gew. [kg]"_s}};
            for (const Riadok& r : zakazka_bill())
                t.push_back({r.poz, r.pocet, r.profil, r.akost, r.dlzka, r.kg, r.spolu});
            t.push_back(p.skrutka);
            t.push_back(p.pata);
            QStringList bez = p.bez_pozicie;
            if (f == Format::Xlsx) {
                // A workbook's footer as the number it writes: 368.45 is a number
                // cell there, its text as the reader gives it.
                for (QString& c : t.back()) c.replace(u"368,45"_s, u"368.45"_s);
                for (QString& l : bez) l.replace(u"368,45"_s, u"368.45"_s);
            }
            QTemporaryDir d;
            const QString cesta = tabulka(d, f, t, u"kusovnik"_s);
            const Kontrola k = over(d, cesta, vykresy(d));
            EXPECT_EQ(bez_pozicie(k.csv), bez);
            const bool rozdiel =
                std::any_of(bez.begin(), bez.end(), [](const QString& l) { return l.startsWith(u"⚠"_s); });
            EXPECT_EQ(k.beh.kod, rozdiel ? 1 : 0) << k.beh.out.toStdString();
            for (const QString& l : bez)
                EXPECT_TRUE(k.beh.out.contains(u"  "_s + l.section(u" | "_s, 0, 0) + u": "_s + l.section(u" | "_s, 1) +
                                               u"\n"_s))
                    << k.beh.out.toStdString();
            // The fastener is kept aside as one, whichever cell names it.
            EXPECT_EQ(stavy(k.csv).at(p.znacka),
                      std::pair(u"▢ nie je na spracovanie"_s, u"spojovací materiál (skrutka, matica, podložka)"_s));
            for (const QString& poz : POZICIE) EXPECT_EQ(riadok(k.csv, poz).value(STAV), SEDI) << poz.toStdString();
        }
}

// A workbook of several bills: the console names the sheets the check read
// and those it passed over. A visible sheet none of whose positions the
// chosen sheet bills is read with it (its undrawn parts are missing); one
// that bills a position of it otherwise is passed over, a difference of the
// run in both exports naming the count.
TEST(Dxf2nc1Zhoda, AWorkbookOfSeveralBillsNamesItsSheets) {
    QTemporaryDir d;
    const QString cesta =
        zosit_harkov(d.filePath(u"kusovniky.xlsx"_s),
                     {{"Zostava B", tabulka_gridu({{u"2001"_s, u"PL10*100"_s, u"1"_s, u"200"_s, u"S235JR"_s, {}, {}},
                                                   {u"2002"_s, u"PL8*300"_s, u"2"_s, u"300"_s, u"S235JR"_s, {}, {}}})},
                      {"Kusovnik", tabulka_gridu(zakazka_bill())},
                      {"Rev", tabulka_gridu({{u"101"_s, u"PL10*100"_s, u"3"_s, u"200"_s, u"S235JR"_s, {}, {}}})}});
    const Kontrola k = over(d, cesta, vykresy(d));
    EXPECT_EQ(k.beh.kod, 1) << k.beh.out.toStdString();
    EXPECT_TRUE(k.beh.out.contains(
        u"kontrola zakázky (kusovniky.xlsx, 8 riadkov): ✓ sedí 5, ⚠ nesedí 1, ✗ chýba 2, ▢ nie je na spracovanie 0, + navyše 0\n"
        u"  hárky „Zostava B“ (2 dielov), „Kusovnik“ (5 dielov); nečítané hárky s kusovníkom: „Rev“ (1 dielov)\n"_s))
        << k.beh.out.toStdString();
    EXPECT_EQ(bez_pozicie(k.csv),
              QStringList{u"⚠ nesedí | kusovník: hárok „Rev“ s 1 riadkami kusovníka sa nečíta "
                          u"(čítaný je hárok „Kusovnik“; pozície v inom počte: 101 3 ks, čítaný 1 ks)"_s});
    const auto s = stavy(k.csv);
    EXPECT_EQ(s.at(u"2001"_s).first, CHYBA);
    EXPECT_EQ(s.at(u"2002"_s).first, CHYBA);
    for (const QString& poz : POZICIE) EXPECT_EQ(s.at(poz).first, SEDI) << poz.toStdString();
}

// The matching bills, in each format, with one figure of one row changed at
// a time: a section in other spellings or with a length, a second length, a count written
// otherwise, a cell emptied. The row stays "sedí" only where the changed
// bill still names what is drawn (the oracle below is written by hand, from
// the drawings' figures); otherwise its row is "nesedí" or "chýba" with a
// note naming the change, and the run exits 1. No row is dropped: every
// position billed and drawn has its row.
TEST(Dxf2nc1Zhoda, OneChangedFigureIsNamedOrStillNamesWhatIsDrawn) {
    struct Zmena {
        const char* poz;
        QString Riadok::*pole;  // null: the row is split into two lengths
        QString text;
        QString stav;        // of the changed row
        QString v_poznamke;  // what its note names
    };
    const QString& S = SEDI;
    const Zmena zmeny[] = {
        // Sections: plate notations, designations with a grade, standard or hyphen.
        {"101", &Riadok::profil, u"Blech 10x100"_s, S, {}},
        {"101", &Riadok::profil, u"Plech 10x100"_s, S, {}},
        {"101", &Riadok::profil, u"Bl.10x100"_s, S, {}},
        {"101", &Riadok::profil, u"P10x100"_s, S, {}},
        {"101", &Riadok::profil, u"10x100"_s, S, {}},
        {"101", &Riadok::profil, u"PL10-100"_s, S, {}},
        {"101", &Riadok::profil, u"PL10 100"_s, S, {}},
        {"101", &Riadok::profil, u"PL10_100"_s, S, {}},
        {"101", &Riadok::profil, u"Blech 12x100"_s, NESEDI, u"kusovník Blech 12x100"_s},
        {"101", &Riadok::profil, u"Plech 12x100"_s, NESEDI, u"kusovník Plech 12x100"_s},
        {"101", &Riadok::profil, u"Bl.12x100"_s, NESEDI, u"kusovník Bl.12x100"_s},
        {"101", &Riadok::profil, u"P12x100"_s, NESEDI, u"kusovník P12x100"_s},
        {"101", &Riadok::profil, u"PL12-100"_s, NESEDI, u"kusovník PL12-100"_s},
        {"101", &Riadok::profil, u"PL12_100"_s, NESEDI, u"kusovník PL12_100"_s},
        {"101", &Riadok::profil, u"PL12 100"_s, NESEDI, u"kusovník PL12 100"_s},
        {"101", &Riadok::profil, u"12x100"_s, NESEDI, u"kusovník 12x100"_s},
        {"101", &Riadok::profil, u"PL10*150"_s, NESEDI, u"kusovník PL10*150"_s},
        {"101", &Riadok::profil, u"Blech"_s, NESEDI, u"kusovník Blech"_s},
        // A plate with its length in the section text (101 drawn 200 long, 102 300).
        {"101", &Riadok::profil, u"PL10x100x200"_s, S, {}},
        {"101", &Riadok::profil, u"Blech 10x100x200"_s, S, {}},
        {"102", &Riadok::profil, u"Bl. 8x300x300"_s, S, {}},
        {"101", &Riadok::profil, u"PL10x100x250"_s, NESEDI,
         u"dĺžka: profil kusovníka PL10x100x250 uvádza 250, stĺpec dĺžky 200"_s},
        {"101", &Riadok::profil, u"Blech 10x100x250"_s, NESEDI, u"dĺžka: kusovník 250 — žiadny výkres ju nemá"_s},
        {"102", &Riadok::profil, u"8x300x350"_s, NESEDI, u"profil kusovníka 8x300x350 uvádza 350"_s},
        {"102", &Riadok::profil, u"PL8x350x300"_s, NESEDI, u"profil kusovníka PL8x350x300 uvádza 350"_s},
        {"1003", &Riadok::profil, u"IPE200"_s, S, {}},
        {"1003", &Riadok::profil, u"IPE-200"_s, S, {}},
        {"1003", &Riadok::profil, u"IPE200 S235"_s, S, {}},
        {"1003", &Riadok::profil, u"IPE 200 EN 10034"_s, S, {}},
        {"1003", &Riadok::profil, u"IPE 2000"_s, NESEDI, u"kusovník IPE 2000"_s},
        {"1003", &Riadok::profil, u"IPE 20"_s, NESEDI, u"kusovník IPE 20"_s},
        {"1003", &Riadok::profil, u"IPE20"_s, NESEDI, u"kusovník IPE20"_s},
        {"1003", &Riadok::profil, u"IPE 3000"_s, NESEDI, u"kusovník IPE 3000"_s},
        {"1003", &Riadok::profil, u"IPE 220"_s, NESEDI, u"kusovník IPE 220"_s},
        {"1003", &Riadok::profil, u"IPE-220"_s, NESEDI, u"kusovník IPE-220"_s},
        {"1003", &Riadok::profil, u"IPB 200"_s, NESEDI, u"kusovník IPB 200"_s},
        {"1004", &Riadok::profil, u"HEA 160"_s, S, {}},
        {"1004", &Riadok::profil, u"HEA-160"_s, S, {}},
        {"1004", &Riadok::profil, u"HE160A S235JR"_s, S, {}},
        {"1004", &Riadok::profil, u"HEA16"_s, NESEDI, u"kusovník HEA16"_s},
        {"1004", &Riadok::profil, u"HEB-160"_s, NESEDI, u"kusovník HEB-160"_s},
        // Counts (4 drawn).
        {"102", &Riadok::pocet, u"4 ks"_s, S, {}},
        {"102", &Riadok::pocet, u"4 Stk"_s, S, {}},
        {"102", &Riadok::pocet, u"4x"_s, S, {}},
        {"102", &Riadok::pocet, u"4 pcs"_s, S, {}},
        {"102", &Riadok::pocet, u"4,0"_s, S, {}},
        {"102", &Riadok::pocet, u"5"_s, NESEDI, u"počet: kusovník 5 ks, výkresy 4 ks"_s},
        {"102", &Riadok::pocet, u"5 ks"_s, NESEDI, u"počet: kusovník 5 ks, výkresy 4 ks"_s},
        {"102", &Riadok::pocet, u"4,5"_s, NESEDI, u"zlý počet: '4,5'"_s},
        {"102", &Riadok::pocet, u"vier"_s, NESEDI, u"zlý počet: 'vier'"_s},
        {"102", &Riadok::pocet, u"vier Stk."_s, NESEDI, u"zlý počet: 'vier Stk.'"_s},
        {"102", &Riadok::pocet, u"four pcs"_s, NESEDI, u"zlý počet: 'four pcs'"_s},
        {"102", &Riadok::pocet, u"4.0"_s, S, {}},
        {"102", &Riadok::pocet, u"4.5"_s, NESEDI, u"4.5"_s},  // a workbook's number cell named unquoted
        // Lengths (4200 drawn).
        {"1003", &Riadok::dlzka, u"4200,5"_s, S, {}},
        {"1003", &Riadok::dlzka, u"4 200"_s, S, {}},
        {"1003", &Riadok::dlzka, u"4210"_s, NESEDI, u"dĺžka: kusovník 4210, výkres 4200 (rozdiel 10 mm)"_s},
        {"1003", nullptr, u"4100"_s, NESEDI, u"dĺžka: kusovník 4100 — žiadny výkres ju nemá"_s},
        // Cells emptied.
        {"103", &Riadok::poz, {}, CHYBA, u"kusovník nemá pozíciu — nedá sa spárovať"_s},
        {"103", &Riadok::profil, {}, NESEDI, u"neznámy/zlý profil: prázdna bunka"_s},
        {"103", &Riadok::dlzka, {}, NESEDI, u"zlá dĺžka: prázdna bunka"_s},
        {"103", &Riadok::pocet, {}, NESEDI, u"zlý počet: prázdna bunka"_s},
    };
    for (const Format f : {Format::Csv, Format::Xlsx, Format::Pdf}) {
        QTemporaryDir d;
        const QString v = vykresy(d);
        {
            SCOPED_TRACE(std::string(pripona(f)) + " as written");
            const Kontrola k = over(d, bill(d, f, zakazka_bill(), u"zakazka"_s), v);
            EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
            for (const QString& p : POZICIE) EXPECT_EQ(riadok(k.csv, p).value(STAV), SEDI) << p.toStdString();
        }
        int n = 0;
        for (const Zmena& z : zmeny) {
            const QString poz = base::to_q(z.poz);
            SCOPED_TRACE(std::string(pripona(f)) + " " + z.poz + " changed to '" + z.text.toStdString() + "'");
            Riadky riadky;
            if (z.pole) {
                riadky = so_zmenou(poz, z.pole, z.text);
            } else {
                // 2 × 4200 and 1 × the other length, the weights of the pieces kept.
                const Riadok r = zakazka_bill()[3];
                riadky = s_riadkami(poz, {{r.poz, r.profil, u"2"_s, r.dlzka, r.akost, r.kg, u"188,2"_s},
                                          {r.poz, r.profil, u"1"_s, z.text, r.akost, r.kg, u"94,1"_s}});
            }
            const Kontrola k = over(d, bill(d, f, riadky, QStringLiteral("zmena%1").arg(++n)), v);
            const auto s = stavy(k.csv);
            // The changed row: found by its position, or (its position emptied)
            // as the row without one that names its section.
            QString kluc = poz;
            if (z.pole == &Riadok::poz) kluc.clear();
            ASSERT_TRUE(s.count(kluc)) << k.beh.out.toStdString();
            EXPECT_EQ(s.at(kluc).first, z.stav) << k.beh.out.toStdString();
            EXPECT_TRUE(s.at(kluc).second.contains(z.v_poznamke)) << s.at(kluc).second.toStdString();
            EXPECT_EQ(k.beh.kod, z.stav == SEDI ? 0 : 1) << k.beh.out.toStdString();
            // Every other position billed agrees; the drawn part whose bill
            // row lost its position is a part the bill does not have.
            for (const QString& p : POZICIE) {
                if (p == poz && kluc.isEmpty()) EXPECT_EQ(s.at(p).first, u"+ navyše"_s);
                else if (p != poz)
                    EXPECT_EQ(s.at(p).first, SEDI) << p.toStdString();
            }
        }
    }
}

}  // namespace dxf2nc1_zhoda_test
