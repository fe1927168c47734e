#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "base/figury.hpp"
#include "base/py/pytext.hpp"

namespace figury_test {

namespace {

using namespace Qt::StringLiterals;
namespace fg = base::figury;

// One text through the reader of its kind: the figure read, or none.
std::optional<double> citaj(fg::Druh d, const QString& t, const fg::Slova& s = {}) {
    switch (d) {
        case fg::Druh::pocet: {
            const fg::Figura f = fg::pocet(t, s);
            return f.ok() ? std::optional<double>(double(f.pocet)) : std::nullopt;
        }
        case fg::Druh::hrubka: {
            const fg::Figura f = fg::hrubka(t, s);
            return f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
        }
        case fg::Druh::priemer: {
            const fg::Figura f = fg::priemer(t, s);
            return f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
        }
        case fg::Druh::rozmer: {
            const fg::Figura f = fg::rozmer(t, s);
            return f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
        }
        case fg::Druh::mierka: {
            const fg::Figura f = fg::mierka(t, s);
            return f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
        }
        case fg::Druh::znacka: break;
    }
    return std::nullopt;
}

// A piece weight of a bill, read whole: its unit "kg" and the blanks or the
// mark that group its thousands (the other mark its decimal one); a single
// mark is the decimal one. A figure of two decimal marks, a sign, an
// exponent or another unit is none.
TEST(Figury, APieceWeightIsReadWhole) {
    const struct {
        QString text;
        std::optional<double> kg;
    } pripady[] = {
        {u"7,85"_s, 7.85},       {u"7.85 kg"_s, 7.85},      {u"7,85kg"_s, 7.85}, {u"1 234,5"_s, 1234.5},
        {u"1.234,5"_s, 1234.5},  {u"1,234.5 kg"_s, 1234.5}, {u"1.234"_s, 1.234}, {u"12"_s, 12.0},
        {u"7,8,5"_s, {}},        {u"-7,85"_s, {}},          {u"1e3"_s, {}},      {u"abc"_s, {}},
        {u"7,85 t"_s, {}},       {u"1.234.5"_s, {}},        {u"0"_s, {}},        {u"kg"_s, {}},
        {u"７,８５ kg"_s, 7.85},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text.toStdString());
        const fg::Figura f = fg::hmotnost(p.text);
        const std::optional<double> kg = f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
        ASSERT_EQ(kg.has_value(), p.kg.has_value());
        if (kg) EXPECT_DOUBLE_EQ(*kg, *p.kg);
    }
}

// Every damaged value the readers meet, for each numeric figure: never a
// number taken from a part of it.
TEST(Figury, ADamagedValueIsNoFigureOfAnyKind) {
    // A number sign that is no decimal digit (a superscript, a Roman
    // numeral) is none, and a zero of another script is zero.
    const QString poskodene[] = {u"1O"_s, u"1 0"_s,  u"8/10"_s,  u"10-12"_s, u"-10"_s, u"1e3"_s,
                                 u"½"_s,  u"zwei"_s, u"3 x 2"_s, u"12O"_s,   u"1.O"_s, u"-0"_s,
                                 u"0"_s,  u""_s,     u"³"_s,     u"1²"_s,    u"Ⅲ"_s,   u"０"_s};
    for (const fg::Druh d : {fg::Druh::pocet, fg::Druh::hrubka, fg::Druh::priemer, fg::Druh::rozmer})
        for (const QString& v : poskodene) {
            EXPECT_EQ(citaj(d, v), std::nullopt) << int(d) << " " << v.toStdString();
            // With the reader's caption and the figure's own words around it.
            EXPECT_EQ(citaj(d, u"Qty: "_s + v + u" x"_s, {{u"Qty"_s}, {}}), std::nullopt) << v.toStdString();
            EXPECT_EQ(citaj(d, u"Thickness: "_s + v + u" mm"_s, {{u"Thickness"_s}, {}}), std::nullopt)
                << v.toStdString();
        }
    // A scale is "1:" and its denominator read whole.
    for (const QString& v : poskodene) EXPECT_EQ(citaj(fg::Druh::mierka, u"1:"_s + v), std::nullopt) << v.toStdString();
    // "1/2" without a scale's word is a sheet's number; a sheet size alone
    // states no scale.
    for (const QString& v : {u"1:10 S235JR"_s, u"2:10"_s, u"10"_s, u"1:3OOO"_s, u"1:10:2"_s, u"0:1"_s, u"2O:1"_s,
                             u"1/10"_s, u"Blatt 1/2"_s, u"(A3)"_s, u"1:10 (A3) S235"_s, u"Item 1:10"_s})
        EXPECT_EQ(citaj(fg::Druh::mierka, v), std::nullopt) << v.toStdString();
    // A count is a whole number: a decimal part other than zeros, or one
    // beyond any count, is none.
    for (const QString& v :
         {u"2,5"_s, u"12.5 x"_s, u"99999999999"_s, u"2147483648x"_s, u"x3x"_s, u"×3×"_s, u"(x 3 x)"_s})
        EXPECT_EQ(citaj(fg::Druh::pocet, v), std::nullopt) << v.toStdString();
}

TEST(Figury, TheWholeValueIsReadWithTheWordsAroundIt) {
    const struct {
        fg::Druh d;
        const char16_t* text;
        double hodnota;
        fg::Slova slova{};
    } pripady[] = {
        {fg::Druh::pocet, u"12x", 12},
        {fg::Druh::pocet, u"x12", 12},
        {fg::Druh::pocet, u"12X", 12},
        {fg::Druh::pocet, u"12pcs", 12},
        {fg::Druh::pocet, u"12Stk", 12},
        {fg::Druh::pocet, u"12ks", 12},
        {fg::Druh::pocet, u"(12x)", 12},
        {fg::Druh::pocet, u"12x.", 12},
        {fg::Druh::pocet, u"6 Stk.", 6},
        {fg::Druh::pocet, u"2,0", 2},
        {fg::Druh::pocet, u"25 ×", 25},
        {fg::Druh::pocet, u"7", 7},
        {fg::Druh::pocet, u"Qty: 2x", 2, {{u"Qty"_s}, {}}},
        {fg::Druh::pocet, u"QTY 12", 12, {{u"Qty"_s}, {}}},
        // decimal digits of another script: full-width, Arabic-Indic, Devanagari
        {fg::Druh::pocet, u"３x", 3},
        {fg::Druh::pocet, u"Qty: １２", 12, {{u"Qty"_s}, {}}},
        {fg::Druh::pocet, u"٣ Stk.", 3},
        {fg::Druh::hrubka, u"t=１２", 12},
        {fg::Druh::hrubka, u"१०,५ mm", 10.5},
        {fg::Druh::priemer, u"Ø２２", 22},
        {fg::Druh::rozmer, u"３００ mm", 300},
        {fg::Druh::mierka, u"1:１０", 10},
        {fg::Druh::hrubka, u"10", 10},
        {fg::Druh::hrubka, u"10,0", 10},
        {fg::Druh::hrubka, u"t = 10 mm", 10},
        {fg::Druh::hrubka, u"t=8", 8},
        {fg::Druh::hrubka, u"12.5", 12.5},
        {fg::Druh::hrubka, u"Dicke: 10 mm", 10, {{u"Dicke"_s}, {}}},
        {fg::Druh::hrubka, u"Thickness: 10", 10, {{u"Thickness"_s}, {}}},
        {fg::Druh::priemer, u"Ø26", 26},
        {fg::Druh::priemer, u"%%c22", 22},
        {fg::Druh::priemer, u"⌀ 17,5", 17.5},
        {fg::Druh::priemer, u"D26", 26},
        {fg::Druh::priemer, u"18 mm", 18},
        {fg::Druh::rozmer, u"3000", 3000},
        {fg::Druh::rozmer, u"12,5", 12.5},
        {fg::Druh::rozmer, u"250 mm", 250},
        {fg::Druh::rozmer, u"L = 3000", 3000, {{u"L"_s}, {}}},
        {fg::Druh::mierka, u"1:10", 10},
        {fg::Druh::mierka, u"1 : 2,5", 2.5},
        {fg::Druh::mierka, u"M 1:20", 20},
        {fg::Druh::mierka, u"M1:5", 5},
        {fg::Druh::mierka, u"2:1", 0.5},
        {fg::Druh::mierka, u"M 5 : 1", 0.2},
        {fg::Druh::mierka, u"Maßstab: 1:1", 1},
        // every word of the one list, in the forms title blocks write
        {fg::Druh::mierka, u"MASSTAB 1:10", 10},
        {fg::Druh::mierka, u"Scale 1 : 10", 10},
        {fg::Druh::mierka, u"SCALE: 1/10", 10},
        {fg::Druh::mierka, u"Mstb. 1:25", 25},
        {fg::Druh::mierka, u"Échelle 1:5", 5},
        {fg::Druh::mierka, u"MĚŘÍTKO 1:15", 15},
        {fg::Druh::mierka, u"1:10 (A3)", 10},
        {fg::Druh::mierka, u"M 1:20 (a1)", 20},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        EXPECT_EQ(citaj(c.d, t, c.slova), std::optional<double>(c.hodnota)) << t.toStdString();
    }
    // The reason names the text as written.
    EXPECT_EQ(fg::pocet(u"  1e3   x"_s).vyhrada(), u"„1e3 x“ neudáva počet kusov (celé číslo od 1)"_s);
}

// A length is its figure in the unit written after it, read whole; a text
// of another word after it, or of no whole figure, is no length.
TEST(Figury, ALengthIsReadInTheUnitWrittenAfterIt) {
    const struct {
        const char16_t* text;
        double cislo;
        const char16_t* jednotka;
        double mm;
    } dlzky[] = {
        {u"1200 mm", 1200, u"mm", 1200},  {u"1200mm", 1200, u"mm", 1200}, {u"2,4 m", 2.4, u"m", 2400},
        {u"2.4m", 2.4, u"m", 2400},       {u"120 cm", 120, u"cm", 1200},  {u"12 DM", 12, u"dm", 1200},
        {u"1 200 mm", 1200, u"mm", 1200}, {u"4200", 4200, u"", 4200},     {u"１２００ mm", 1200, u"mm", 1200},
    };
    for (const auto& c : dlzky) {
        const fg::Figura f = fg::dlzka(QString::fromUtf16(c.text));
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ASSERT_TRUE(f.ok()) << f.chyba.toStdString();
        EXPECT_DOUBLE_EQ(f.cislo, c.cislo);
        EXPECT_EQ(f.jednotka, QString::fromUtf16(c.jednotka));
        EXPECT_DOUBLE_EQ(f.cislo * fg::milimetrov(f.jednotka), c.mm);
    }
    for (const char16_t* t :
         {u"1200 kg", u"4,2 km", u"4 Stk", u"12 00 mm", u"2,4,5 m", u"m", u"-2 m", u"1200 mmm", u"2 m 40", u"0 m"}) {
        const fg::Figura f = fg::dlzka(QString::fromUtf16(t));
        EXPECT_FALSE(f.ok()) << QString::fromUtf16(t).toStdString() << " read as " << f.cislo << " "
                             << f.jednotka.toStdString();
    }
}

// An angle: its degree sign or the sign's DXF code after it, or none; a
// figure one character off is none.
TEST(Figury, AnAngleIsReadWholeWithItsDegreeSign) {
    const struct {
        const char16_t* text;
        double cislo;
    } uhly[] = {{u"30°", 30},     {u"30 °", 30}, {u"30%%d", 30},     {u"30%%D", 30},
                {u"22,5°", 22.5}, {u"150", 150}, {u" 63.5° ", 63.5}, {u"３０°", 30}};
    for (const auto& c : uhly) {
        const fg::Figura f = fg::uhol(QString::fromUtf16(c.text));
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ASSERT_TRUE(f.ok()) << f.chyba.toStdString();
        EXPECT_DOUBLE_EQ(f.cislo, c.cislo);
    }
    for (const char16_t* t : {u"3O°", u"30°°", u"-30°", u"30'", u"0°", u"360°", u"30° 15'", u"°", u"2x45°", u"R30"}) {
        const fg::Figura f = fg::uhol(QString::fromUtf16(t));
        EXPECT_FALSE(f.ok()) << QString::fromUtf16(t).toStdString() << " read as " << f.cislo;
    }
}

// A length after its sign "L" in a text of other words: the token after
// "=" read whole in its unit; the sign only in capitals and after no
// letter; after a section its "=" may be left out. Sizes joined to the
// figure state no length; a token that is no length is named as written.
TEST(Figury, ALengthAfterItsSignIsItsWholeToken) {
    const struct {
        const char16_t* text;
        bool za_prierezom;      // after the section "IPE200" (its end the start)
        const char16_t* zapis;  // none: no sign found
        double mm;              // 0: the token is no length
        bool spojena = false;
    } pripady[] = {
        {u"PL10*200 L=3000", false, u"3000", 3000},
        {u"L = 2,4 m, S235JR", false, u"2,4 m", 2400},
        {u"Pos. 3; L=1200mm; 2x", false, u"1200mm", 1200},
        {u"L=3OOO", false, u"3OOO", 0},
        {u"L=3500x2", false, u"3500x2", 0, true},
        {u"L=3/4", false, u"3/4", 0, true},
        {u"l=3000", false, nullptr, 0},
        {u"BL=3000", false, nullptr, 0},
        {u"L3000", false, nullptr, 0},
        {u"IPE200 L3000", true, u"3000", 3000},
        {u"IPE200 L = 30 cm", true, u"30 cm", 300},
        {u"IPE200 L=3O00", true, u"3O00", 0},
        {u"IPE200 l=3000", true, nullptr, 0},
        {u"IPE200L=3000", true, nullptr, 0},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const std::optional<fg::DlzkaZaZnakom> d =
            c.za_prierezom ? fg::dlzka_za_prierezom(t, 6) : fg::dlzka_za_znakom(t);
        if (!c.zapis) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->zapis, QString::fromUtf16(c.zapis));
        EXPECT_EQ(t.mid(d->po - d->zapis.size(), d->zapis.size()), d->zapis);
        EXPECT_EQ(d->spojena, c.spojena);
        EXPECT_EQ(d->figura.ok(), c.mm > 0);
        if (c.mm > 0) EXPECT_DOUBLE_EQ(d->figura.cislo * fg::milimetrov(d->figura.jednotka), c.mm);
        else
            EXPECT_TRUE(d->figura.vyhrada().contains(d->zapis));
    }
}

TEST(Figury, EveryCaptionAndUnitOfTheListIsReadAroundAFigure) {
    // The captions and units fabricators write, each around 12 (or the
    // thickness 8): one list for every reader, so each is read here.
    for (const char16_t* t : {u"12 Stück",
                              u"12 Stk.",
                              u"12 Stk",
                              u"12 St.",
                              u"12 Stck.",
                              u"12 ks.",
                              u"12 ks",
                              u"12 kusov",
                              u"12 kusů",
                              u"12 off",
                              u"12 No.",
                              u"12 Nos",
                              u"12 no's",
                              u"12 pcs.",
                              u"12 pc",
                              u"12 pieces",
                              u"12 ea",
                              u"12 szt.",
                              u"12 sztuk",
                              u"12 db",
                              u"12 pezzi",
                              u"12 piezas",
                              u"12 uds",
                              u"12 stuks",
                              u"12 stykk",
                              u"12 kpl",
                              u"12 kom",
                              u"12 шт",
                              u"12 adet",
                              u"Stückzahl: 12",
                              u"Stueckzahl 12",
                              u"Anz. 12",
                              u"Anzahl: 12",
                              u"Menge = 12",
                              u"Qty 12",
                              u"QTY: 12",
                              u"Quantity: 12",
                              u"No. off 12",
                              u"Number off: 12",
                              u"Počet: 12",
                              u"Pocet kusov 12",
                              u"Ilość: 12",
                              u"Qté: 12",
                              u"Quantité: 12",
                              u"Nombre: 12",
                              u"Cantidad: 12",
                              u"Aantal: 12",
                              u"Antal 12",
                              u"N. pezzi: 12",
                              u"Numero pezzi 12",
                              u"Количество: 12",
                              u"(12x)",
                              u"x12",
                              u"12×",
                              u"12X."}) {
        const fg::Figura f = fg::pocet(QString::fromUtf16(t));
        EXPECT_TRUE(f.ok() && f.pocet == 12) << QString::fromUtf16(t).toStdString() << " " << f.chyba.toStdString();
    }
    for (const char16_t* t :
         {u"8",          u"8mm",      u"8 mm",         u"8.",           u"8,0",           u"t=8",
          u"t = 8 mm",   u"THK 8",    u"Thickness: 8", u"Dicke: 8 mm",  u"Blechstärke 8", u"Blechstaerke: 8",
          u"Stärke 8",   u"hrúbka 8", u"Hrubka: 8",    u"Épaisseur: 8", u"ep. 8",         u"s=8",
          u"Tloušťka 8", u"Dikte 8"}) {
        const fg::Figura f = fg::hrubka(QString::fromUtf16(t));
        EXPECT_TRUE(f.ok() && f.cislo == 8.0) << QString::fromUtf16(t).toStdString() << " " << f.chyba.toStdString();
    }
    // The words never make a figure of what is none, nor of a word alone.
    for (const char16_t* t : {u"Stück", u"12 Stück 3", u"12 Stücke Blech", u"1O Stk.", u"No. 12", u"12 No. 3",
                              u"Qty: 1/2", u"Anz. ½", u"12 mm", u"12 blocks"})
        EXPECT_FALSE(fg::pocet(QString::fromUtf16(t)).ok()) << QString::fromUtf16(t).toStdString();
    for (const char16_t* t : {u"t=8 1/2", u"t=1 1/2\"", u"8/10 mm", u"8..", u"Dicke", u"0 mm", u"P8"})
        EXPECT_FALSE(fg::hrubka(QString::fromUtf16(t)).ok()) << QString::fromUtf16(t).toStdString();
    // The account knows the same texts as figure texts.
    for (const char16_t* t : {u"12 Stück", u"12 off", u"12 No.", u"Stückzahl: 12", u"Blechstärke 8"})
        EXPECT_TRUE(fg::tvar(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
}

TEST(Figury, TheFormsOfEveryLanguageAreReadAndAFigureOneCharacterOffIsNone) {
    // The count, thickness, piece, mark and mirror words of the Czech,
    // Polish, French, Italian, Dutch and Swedish drawings, "{}" the figure:
    // with a sound figure each is read (12 pieces, 8 mm, 4 mirrored after
    // "4x + "), with its figure one character off ("1O") none, named; each
    // caption before a figure (a mark's too) is one caption of the list.
    enum class Co { pocet, hrubka, znacka, zrkadlo, dlzka };
    const struct {
        const char16_t* forma;
        Co co;
    } pripady[] = {
        // Czech
        {u"Počet: {}", Co::pocet},
        {u"Počet kusů {}", Co::pocet},
        {u"Množství: {}", Co::pocet},
        {u"{} ks", Co::pocet},
        {u"{} kusy", Co::pocet},
        {u"Tloušťka: {}", Co::hrubka},
        {u"tl. {}", Co::hrubka},
        {u"Pozice {}", Co::znacka},
        {u"Položka {}", Co::znacka},
        {u"{}x zrcadlově", Co::zrkadlo},
        {u"{}x zrcadleně", Co::zrkadlo},
        // Polish
        {u"Ilość: {}", Co::pocet},
        {u"Liczba sztuk {}", Co::pocet},
        {u"{} szt.", Co::pocet},
        {u"{} sztuki", Co::pocet},
        {u"Grubość: {}", Co::hrubka},
        {u"gr. {}", Co::hrubka},
        {u"Pozycja {}", Co::znacka},
        {u"Poz. {}", Co::znacka},
        {u"{}x lustrzane odbicie", Co::zrkadlo},
        {u"{}x odbicie lustrzane", Co::zrkadlo},
        {u"{}x lustrzanie", Co::zrkadlo},
        // French
        {u"Quantité : {}", Co::pocet},
        {u"Nombre: {}", Co::pocet},
        {u"{} pièces", Co::pocet},
        {u"{} pce", Co::pocet},
        {u"Épaisseur : {}", Co::hrubka},
        {u"ép. {}", Co::hrubka},
        {u"Repère {}", Co::znacka},
        {u"{}x symétrique", Co::zrkadlo},
        {u"{}x en miroir", Co::zrkadlo},
        // Italian
        {u"Quantità: {}", Co::pocet},
        {u"N. pezzi {}", Co::pocet},
        {u"{} pz.", Co::pocet},
        {u"{} pezzi", Co::pocet},
        {u"Spessore: {}", Co::hrubka},
        {u"sp. {}", Co::hrubka},
        {u"Posizione {}", Co::znacka},
        {u"{}x speculare", Co::zrkadlo},
        {u"{}x speculari", Co::zrkadlo},
        {u"{}x simmetrico", Co::zrkadlo},
        // Dutch
        {u"Aantal: {}", Co::pocet},
        {u"{} st.", Co::pocet},
        {u"{} stuks", Co::pocet},
        {u"Dikte: {}", Co::hrubka},
        {u"Plaatdikte {}", Co::hrubka},
        {u"Positie: {}", Co::znacka},
        {u"Merk {}", Co::znacka},
        {u"{}x gespiegeld", Co::zrkadlo},
        {u"{}x spiegelbeeld", Co::zrkadlo},
        // Swedish
        {u"Antal: {}", Co::pocet},
        {u"{} st", Co::pocet},
        {u"{} stycken", Co::pocet},
        {u"Tjocklek: {}", Co::hrubka},
        {u"Plåttjocklek {}", Co::hrubka},
        {u"Position: {}", Co::znacka},
        {u"Märke {}", Co::znacka},
        {u"{}x spegelvänd", Co::zrkadlo},
        {u"{}x spegelbild", Co::zrkadlo},
        {u"Längd {}", Co::dlzka},
        // Norwegian and Danish
        {u"Lengde {}", Co::dlzka},
        {u"Længde {}", Co::dlzka},
        // A length's caption in the languages above
        {u"Länge {}", Co::dlzka},
        {u"Length {}", Co::dlzka},
        {u"Lengte {}", Co::dlzka},
    };
    for (const auto& c : pripady) {
        const QString forma = QString::fromUtf16(c.forma);
        SCOPED_TRACE(forma.toStdString());
        // The caption before the figure, as a table's column head writes it.
        const QString popis = base::py::strip(forma.left(forma.indexOf(u"{}"_s)));
        switch (c.co) {
            case Co::pocet: {
                const fg::Figura f = fg::pocet(QString(forma).replace(u"{}"_s, u"12"_s));
                EXPECT_TRUE(f.ok() && f.pocet == 12) << f.chyba.toStdString();
                EXPECT_EQ(fg::tvar(QString(forma).replace(u"{}"_s, u"12"_s)), fg::Druh::pocet);
                if (!popis.isEmpty()) EXPECT_TRUE(fg::len_popis(popis, fg::Slovnik::pocet_pred));
                EXPECT_FALSE(fg::pocet(QString(forma).replace(u"{}"_s, u"1O"_s)).ok());
                break;
            }
            case Co::hrubka: {
                const fg::Figura f = fg::hrubka(QString(forma).replace(u"{}"_s, u"8"_s));
                EXPECT_TRUE(f.ok() && f.cislo == 8.0) << f.chyba.toStdString();
                EXPECT_TRUE(fg::len_popis(popis, fg::Slovnik::hrubka_pred) ||
                            fg::len_popis(popis, fg::Slovnik::hrubka_znak));
                EXPECT_FALSE(fg::hrubka(QString(forma).replace(u"{}"_s, u"8O"_s)).ok());
                break;
            }
            case Co::znacka: EXPECT_TRUE(fg::len_popis(popis, fg::Slovnik::znacka_pred)); break;
            case Co::dlzka: EXPECT_TRUE(fg::len_popis(popis, fg::Slovnik::dlzka_pred)); break;
            case Co::zrkadlo: {
                const std::optional<fg::Zrkadlo> z =
                    fg::zrkadlo(u"... 4x + "_s + QString(forma).replace(u"{}"_s, u"4"_s));
                ASSERT_TRUE(z.has_value());
                EXPECT_EQ(z->pocet, std::optional<int>(4)) << z->chyba.toStdString();
                // The whole word is the request's: nothing of it is left after it.
                EXPECT_TRUE(z->text.endsWith(QString(forma).mid(forma.indexOf(u' ') + 1))) << z->text.toStdString();
                const std::optional<fg::Zrkadlo> zle =
                    fg::zrkadlo(u"... 4x + "_s + QString(forma).replace(u"{}"_s, u"1O"_s));
                ASSERT_TRUE(zle.has_value());
                EXPECT_EQ(zle->pocet, std::nullopt);
                EXPECT_TRUE(zle->chyba.contains(u"1O"_s)) << zle->chyba.toStdString();
            }
        }
    }
}

TEST(Figury, ACountWrittenAsANumberWordIsNamedNeverRead) {
    // A count stated in a word of the languages the captions come in: the
    // statement as written, of a count's shape for the account, and no
    // figure for any reader; the same with its digits is read.
    const struct {
        const char16_t* text;
        const char16_t* slovom;            // the statement found; null: none
        const char16_t* dvojca = nullptr;  // the same count in digits, read
    } pripady[] = {
        {u"zwei Stk.", u"zwei Stk.", u"2 Stk."},
        {u"drei Stück", u"drei Stück", u"3 Stück"},
        {u"VIER STUECK", u"VIER STUECK", u"4 STUECK"},
        {u"two pcs", u"two pcs", u"2 pcs"},
        {u"dva ks", u"dva ks", u"2 ks"},
        {u"tři kusy", u"tři kusy", u"3 kusy"},
        {u"deux pièces", u"deux pièces", u"2 pièces"},
        {u"trzy szt.", u"trzy szt.", u"3 szt."},
        {u"cinque pz", u"cinque pz", u"5 pz"},
        {u"(zwei x)", u"zwei x", u"(2 x)"},
        {u"zweix", u"zweix", u"2x"},
        {u"Qty: zwei", u"Qty: zwei", u"Qty: 2"},
        {u"Qty: zwei x", u"Qty: zwei x", u"Qty: 2 x"},
        {u"Anz. drei", u"Anz. drei", u"Anz. 3"},
        {u"Stückzahl: fünf", u"Stückzahl: fünf", u"Stückzahl: 5"},
        {u"ein Stück", u"ein Stück", u"1 Stück"},
        {u"два шт", u"два шт", u"2 шт"},
        // Not a count: a number word with no unit or caption, a word that
        // only begins like one, a unit alone.
        {u"Teil zwei", nullptr},
        {u"einfach", nullptr},
        {u"Box", nullptr},
        {u"Stk.", nullptr},
        {u"Zweiteiler Stk.", nullptr},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const QStringList s = fg::pocty_slovom(t);
        if (!c.slovom) {
            EXPECT_TRUE(s.isEmpty()) << s.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(s, QStringList{QString::fromUtf16(c.slovom)});
        EXPECT_FALSE(fg::pocet(t).ok());
        const fg::Figura d = fg::pocet(QString::fromUtf16(c.dvojca));
        EXPECT_TRUE(d.ok() && fg::pocty_slovom(d.text).isEmpty()) << d.chyba.toStdString();
        EXPECT_EQ(fg::tvar(t), fg::Druh::pocet);
    }
    // Inside a longer text, each statement once; beside digits, none of them.
    EXPECT_EQ(fg::pocty_slovom(u"Pos. 403 Blech t=12 ... zwei Stk. + zwei Stk. spiegelbildlich"_s),
              (QStringList{u"zwei Stk."_s, u"zwei Stk."_s}));
    EXPECT_TRUE(fg::pocty_slovom(u"Pos. 403 Blech t=12 ... 2 Stk. + 2x spiegelbildlich"_s).isEmpty());
}

TEST(Figury, AMirrorRequestIsItsCountReadWhole) {
    // A text with its mirror request: the mirrored pieces it asks for, or
    // none (0) when it asks for none, or (-1) a record naming the request.
    const struct {
        const char16_t* text;
        int zrkadlovych;
        const char16_t* menuje = nullptr;
    } pripady[] = {
        {u"... 4x + 4x spiegelbildlich", 4},
        {u"... 4x + 4x gespiegelt", 4},
        {u"... 4x + 4x mirrored", 4},
        {u"... 4x + 4x zrkadlovo", 4},
        {u"... 4x + 4x gegengleich", 4},
        {u"... 4x (4x spiegelbildlich)", 4},
        {u"Qty: 2 (2x spiegelbildlich)", 2},
        {u"Qty: 2 + zwei Stk. spiegelbildlich", -1, u"zwei Stk. spiegelbildlich"},
        {u"... 4x und spiegelbildlich", 4},
        {u"4 off opp. hand", 4},
        {u"4 Stk. spiegelbildlich", 4},
        {u"1x wie gezeichnet / 3x spiegelbildlich", 3},
        {u"2x wie gezeichnet / 2x spiegelverkehrt", 2},
        {u"2x wie gezeichnet / 2x seitenverkehrt", 2},
        {u"... 4x + 3x Seitenverkehrt", 3},
        {u"... 4x + ３x spiegelbildlich", 3},
        {u"... 4x", 0},
        {u"Blech gespiegelt", 0},
        {u"... 4x + 2,5x spiegelbildlich", -1, u"2,5x"},
        {u"... 4x + 1/2x spiegelbildlich", -1, u"1/2x"},
        {u"... 4x + -2x spiegelbildlich", -1, u"-2x"},
        {u"... 4x + 1e3x spiegelbildlich", -1, u"1e3x"},
        {u"... 4x + 1.5x mirrored", -1, u"1.5x"},
        {u"... 4x + 1Ox spiegelbildlich", -1, u"1Ox"},
        {u"... 4x + ½x spiegelbildlich", -1, u"½x"},
        {u"... 4x + zwei x spiegelbildlich", -1, u"zwei x"},
        {u"... 4x + zweix spiegelbildlich", -1, u"zweix"},
        {u"... 4x + 3 x 2x spiegelbildlich", -1, u"3 x 2x"},
        {u"... 4x + 1 0x spiegelbildlich", -1, u"1 0x"},
        {u"... 4x + 0x mirrored", -1, u"„0x mirrored“: „0x“ neudáva počet kusov"},
        {u"... 4x + 00 Stk. gespiegelt", -1, u"„00 Stk.“"},
        {u"... 4x + 2x spiegelbildlich + 3x gespiegelt", -1, u"3x gespiegelt"},
        // The mirrored pieces as a share of the count, or beside a total:
        // how many are as drawn is not stated as one figure.
        {u"4x, davon 2x spiegelbildlich", -1, u"davon 2"},
        {u"4x incl. 2x mirrored", -1, u"incl. 2"},
        {u"4x thereof 2x mirrored", -1, u"thereof 2"},
        {u"4x (z toho 2x zrkadlovo)", -1, u"z toho 2"},
        {u"4x, 2x davon gespiegelt", -1, u"2x davon"},
        {u"4x gesamt, 2x spiegelbildlich", -1, u"gesamt"},
        {u"2x + 2x gegengleich = 4x", -1, u"= 4"},
        {u"3x + 1x Reserve + 3x gespiegelt", -1, u"1x Reserve"},
        {u"Anz. 2 wie gezeichnet + 2 spiegelbildlich", 2},
        {u"4 + 4 Stk. gegengleich", 4},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const std::optional<fg::Zrkadlo> z = fg::zrkadlo(t);
        if (c.zrkadlovych == 0) {
            EXPECT_FALSE(z.has_value());
            continue;
        }
        ASSERT_TRUE(z.has_value());
        if (c.zrkadlovych > 0) {
            EXPECT_EQ(z->pocet, std::optional<int>(c.zrkadlovych)) << z->chyba.toStdString();
            EXPECT_EQ(z->chyba, QString());
        } else {
            EXPECT_EQ(z->pocet, std::nullopt);
            EXPECT_TRUE(z->chyba.contains(QString::fromUtf16(c.menuje))) << z->chyba.toStdString();
        }
    }
    // The part's own count before the request.
    for (const auto& [text, pred] :
         std::vector<std::pair<QString, QString>>{{u"Anz. 4 + 4x speculare"_s, u"Anz. 4"_s},
                                                  {u"4 Stk. + 4 Stk. gegengleich"_s, u"4 Stk."_s},
                                                  {u"2 (2x spiegelbildlich)"_s, u"2"_s},
                                                  {u"4x und spiegelbildlich"_s, u"4x"_s},
                                                  {u"Anz. 4"_s, u"Anz. 4"_s}})
        EXPECT_EQ(fg::pred_ziadostou(text), pred) << text.toStdString();
    const std::optional<fg::Zrkadlo> ako =
        fg::zrkadlo(u"2x wie gezeichnet / 1x spiegelbildlich"_s, fg::Slovnik::ako_nakreslene);
    ASSERT_TRUE(ako.has_value());
    EXPECT_EQ(ako->pocet, std::optional<int>(2));
}

TEST(Figury, WordsBesideACountThatChangeItAreFound) {
    // A text and the words that change the count it states (none: null).
    const struct {
        const char16_t* text;
        const char16_t* slova;
    } pripady[] = {
        {u"Anz. 2 Sätze à 3x", u"2 Sätze"},
        {u"Anz. 2 Saetze a 3 Stück", u"2 Saetze"},
        {u"2 sets of 3", u"2 sets"},
        {u"2 sady po 3 ks", u"2 sady"},
        {u"Anz. 2 x 3x", u"2 x 3x"},
        {u"3x pro Binder, 2 Binder", u"3x pro"},
        {u"3x je Baugruppe (2 Baugruppen)", u"3x je"},
        {u"3 off per assy, 2 assys", u"3 off per"},
        {u"Qty: 3 per side", u"Qty: 3 per"},
        {u"3x each side", u"3x each"},
        {u"3x na stranu", u"3x na"},
        {u"je 2x gezeichnet und gespiegelt", u"je 2x"},
        {u"3x + 1x Reserve", u"+ 1x"},
        {u"3x (+1 Ersatz)", u"+1"},
        {u"3x zzgl. 1x Reserve", u"zzgl. 1x"},
        {u"3x + 1 spare", u"+ 1"},
        {u"4x, davon 2x links", u"4x, davon"},
        {u"4x (2 davon gesp.)", u"2 davon"},
        // Counts stated alone, with a request for mirrored or as-drawn
        // pieces, and sizes beside them.
        {u"Anz. 4", nullptr},
        {u"3x + 3x spiegelbildlich", nullptr},
        {u"4 Stk. + 4 Stk. gegengleich", nullptr},
        {u"4x (2+2 gespiegelt)", nullptr},
        {u"Anz. 2 wie gezeichnet + 2 spiegelbildlich", nullptr},
        {u"4x P10x120-300", nullptr},
        {u"Pos. 011 Blech t=14 ... 3x", nullptr},
        {u"5x 612 PL 6x120x250", nullptr},
        {u"PL 14 x 360 x 180 - 2x", nullptr},
        {u"S355J2+N 4 Stk.", nullptr},
        {u"2x Ø22 je Seite", nullptr},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const std::optional<QString> m = fg::menia_pocet(t);
        if (!c.slova) {
            EXPECT_FALSE(m.has_value()) << m.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_TRUE(m->startsWith(QString::fromUtf16(c.slova))) << m->toStdString();
    }
}

TEST(Figury, AHoleMarkIsItsCountAndDiameterEachReadWhole) {
    // Each mark of a text: its count (0 where it is no count) and diameter
    // (0 where it is none) as written; a section or a slot is no mark.
    const struct {
        const char16_t* text;
        std::vector<std::pair<long long, double>> znacky;
    } pripady[] = {
        {u"3xØ22", {{3, 22}}},
        {u"3 x Ø 22", {{3, 22}}},
        {u"3×ø22", {{3, 22}}},
        {u"3X%%c22", {{3, 22}}},
        {u"(3x Ø22)", {{3, 22}}},
        {u"Bohrung 2xØ17,5", {{2, 17.5}}},
        {u"1xØ18, 2xØ22", {{1, 18}, {2, 22}}},
        {u"1OxØ22", {{0, 22}}},
        {u"2,5xØ22", {{0, 22}}},
        {u"-3xØ22", {{0, 22}}},
        {u"½xØ22", {{0, 22}}},
        {u"1e3xØ22", {{0, 22}}},
        {u"3xØ2O", {{3, 0}}},
        {u"Ø22", {}},
        {u"Ø60x5", {}},
        {u"2x Ø114x4", {}},
        {u"2xØ114*4", {}},
        {u"2x Ø114 x 4", {}},
        {u"Langloch 20x40", {}},
        {u"RO Ø60x5 - 1200", {}},
        // The count in the other spellings, before the diameter or after it.
        {u"4 Ø22", {{4, 22}}},
        {u"4Ø22", {{4, 22}}},
        {u"4-Ø22", {{4, 22}}},
        {u"4*Ø22", {{4, 22}}},
        {u"4 St. Ø22", {{4, 22}}},
        {u"4 Stk Ø22", {{4, 22}}},
        {u"4 Bohr. Ø22", {{4, 22}}},
        {u"4 Bohrungen Ø22", {{4, 22}}},
        {u"4 holes Ø22", {{4, 22}}},
        {u"4 %%c22", {{4, 22}}},
        {u"Bohrung 4 Ø22", {{4, 22}}},
        {u"Ø22 (4x)", {{4, 22}}},
        {u"Ø22 4x", {{4, 22}}},
        {u"Ø22 (4 Stk.)", {{4, 22}}},
        {u"Ø22 4 St.", {{4, 22}}},
        {u"Ø18 (2x), Ø22 (4x)", {{2, 18}, {4, 22}}},
        {u"4O Ø22", {{0, 22}}},
        {u"Ø22 (4Ox)", {{0, 22}}},
        {u"vier Ø22", {{0, 22}}},
        {u"two holes Ø22", {{0, 22}}},
        // The count before a diameter is the next mark's, not the last's.
        {u"Ø18 2xØ22", {{2, 22}}},
        // A figure after a thread or a figure is no count.
        {u"M20 8.8 Ø22", {}},
        {u"PL10 x 200 Ø22", {}},
        {u"%%c22", {}},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        std::vector<std::pair<long long, double>> citane;
        for (const fg::ZnackaDier& z : fg::znacky_dier(t))
            citane.emplace_back(z.pocet.ok() ? z.pocet.pocet : 0, z.priemer.ok() ? z.priemer.cislo : 0.0);
        EXPECT_EQ(citane, c.znacky);
    }
}

TEST(Figury, ADimensionsTextIsTheMeasuredSpanItsOwnFigureReadWholeOrNoFigure) {
    // -1: the span as measured; 0: no figure of the dimension (named); a
    // number: the figure the text states.
    const struct {
        const char16_t* text;
        double figura;
    } pripady[] = {
        // The span as measured, sound words around it.
        {u"", -1},
        {u"<>", -1},
        {u"<> mm", -1},
        {u"Ø<>", -1},
        {u"%%c<>", -1},
        {u"R<>", -1},
        {u"2x <>", -1},
        {u"<> (typ.)", -1},
        {u"<>±0,5", -1},
        {u"<>%%p0,5", -1},
        {u"<> +1/-0", -1},
        {u"<>-0,5+1", -1},
        {u"2x Ø<> H7", -1},
        {u"<> x 45°", -1},
        {u"EQ", -1},
        {u"A", -1},
        // A figure of its own, read whole after its sign, before its unit.
        {u"300", 300},
        {u"300,5", 300.5},
        {u"300 mm", 300},
        {u"Ø22", 22},
        {u"⌀ 22", 22},
        {u"%%c22", 22},
        {u"%%C22", 22},
        {u"R10", 10},
        {u"10 (typ.)", 10},
        {u"10 typ.", 10},
        {u"45°", 45},
        {u"2xØ22", 22},
        {u"2x45°", 2},
        {u"2 x 45°", 2},
        // A size with its symmetric tolerance is the size.
        {u"300%%p0,5", 300},
        {u"300 ± 0.5", 300},
        {u"300±0,5 mm", 300},
        {u"300 mm +/- 1", 300},
        // An export's forms: a reference, a figure not to scale, an
        // approximate one, a one-sided tolerance, equal spaces.
        {u"(600)", 600},
        {u"( 600 mm )", 600},
        {u"600*", 600},
        {u"≈600", 600},
        {u"~ 600", 600},
        {u"600+1", 600},
        {u"600 +1/-0,5", 600},
        {u"600-0,5+1", 600},
        {u"7*100=700", 700},
        {u"4 x 70 = 280", 280},
        {u"3×33,3=100", 100},
        // Thousands grouped by a blank of any width, three digits after each.
        {u"1 234", 1234},
        {u"1\u00A0234", 1234},
        {u"1\u202F234", 1234},
        {u"1\u2009234", 1234},
        {u"12 500,5 mm", 12500.5},
        {u"Ø1 200", 1200},
        // A hole drilled through: the word after its diameter or hole mark.
        {u"Ø22 THRU", 22},
        {u"2 x Ø22 thru", 22},
        {u"2xØ22 DURCH", 22},
        {u"2 x %%C22 skrz", 22},
        {u"Ø22 durchgehend", 22},
        {u"Ø22 priechodzí", 22},
        {u"Ø22 traversant", 22},
        // No figure of the dimension.
        {u"2 20", 0},
        {u"12 34", 0},
        {u"1 2345", 0},
        {u"1 234 5", 0},
        {u"Ø2O THRU", 0},
        {u"300 THRU", 0},
        {u"Ø22 THRUX", 0},
        {u"7*100=710", 0},
        {u"7*101=700", 0},
        {u"7*10O=700", 0},
        {u"0*100=0", 0},
        {u"(600", 0},
        {u"((600))", 0},
        {u"600**", 0},
        {u"(60O)", 0},
        {u"~60O", 0},
        {u"600+1O", 0},
        {u"300-10", 0},
        {u"31O", 0},
        {u"3l0", 0},
        {u"1OO", 0},
        {u"OO", 0},
        {u"1 0", 0},
        {u"0", 0},
        {u"-300", 0},
        {u"1e3", 0},
        {u"300-310", 0},
        {u"RlO", 0},
        {u"Ø2O", 0},
        {u"1OxØ22", 0},
        {u"2x4S°", 0},
        {u"2x45", 0},
        {u"<>0", 0},
        {u"1<>", 0},
        {u"<>,5", 0},
        // A second size beside the measured one, a damaged tolerance.
        {u"<> (310)", 0},
        {u"<> / 310", 0},
        {u"300 (310)", 0},
        {u"300±0,5O", 0},
        {u"300 kg", 0},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const fg::TextKoty k = fg::kota(t);
        if (c.figura < 0) {
            EXPECT_TRUE(k.merana);
            EXPECT_TRUE(k.figura.ok());
        } else if (c.figura == 0) {
            EXPECT_FALSE(k.merana);
            ASSERT_FALSE(k.figura.ok());
            EXPECT_TRUE(k.figura.vyhrada().contains(t)) << k.figura.vyhrada().toStdString();
        } else {
            EXPECT_FALSE(k.merana);
            ASSERT_TRUE(k.figura.ok()) << k.figura.chyba.toStdString();
            EXPECT_DOUBLE_EQ(k.figura.cislo, c.figura);
        }
    }
}

TEST(Figury, ADimensionsTextStatesItsMeaningItsSpacesAndWhetherItIsTheSpansLength) {
    const struct {
        const char16_t* text;
        fg::Vyznam vyznam;
        long long medzier;
        double rozostup;
        double dlzka;  // 0: the text states no length of the span
    } pripady[] = {
        {u"300", fg::Vyznam::rozmer, 0, 0, 300},
        {u"300 mm", fg::Vyznam::rozmer, 0, 0, 300},
        {u"10 (typ.)", fg::Vyznam::rozmer, 0, 0, 10},
        {u"300±0,5", fg::Vyznam::rozmer, 0, 0, 300},
        {u"(600)", fg::Vyznam::referencny, 0, 0, 600},
        {u"600*", fg::Vyznam::nie_v_mierke, 0, 0, 600},
        {u"≈600", fg::Vyznam::priblizny, 0, 0, 600},
        {u"~600", fg::Vyznam::priblizny, 0, 0, 600},
        {u"7*100=700", fg::Vyznam::rozmer, 7, 100, 700},
        {u"3×33,3=100", fg::Vyznam::rozmer, 3, 33.3, 100},
        {u"Ø22", fg::Vyznam::rozmer, 0, 0, 0},
        {u"(Ø22)", fg::Vyznam::referencny, 0, 0, 0},
        {u"R10", fg::Vyznam::rozmer, 0, 0, 0},
        {u"45°", fg::Vyznam::rozmer, 0, 0, 0},
        {u"2x45°", fg::Vyznam::rozmer, 0, 0, 0},
        {u"2xØ22", fg::Vyznam::rozmer, 0, 0, 0},
        {u"<>", fg::Vyznam::rozmer, 0, 0, 0},
        {u"7*100=710", fg::Vyznam::rozmer, 0, 0, 0},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const fg::TextKoty k = fg::kota(t);
        EXPECT_EQ(k.vyznam, c.vyznam);
        EXPECT_EQ(k.medzier, c.medzier);
        EXPECT_DOUBLE_EQ(k.rozostup, c.rozostup);
        EXPECT_DOUBLE_EQ(k.dlzka().value_or(0.0), c.dlzka);
    }
    // The sum that is no product of its spaces names both.
    EXPECT_EQ(fg::kota(u"7*100=710"_s).figura.vyhrada(),
              u"„7*100=710“ neudáva rovnaké rozostupy: 7 × 100 je 700, nie 710"_s);
}

// Half a unit of the last digit the text writes, by hand: 310 is written
// to the millimetre (0.5), 310,0 to the tenth (0.05); a power of ten moves
// the last digit (3.10e2 is 310 to the millimetre), blanks or the other mark
// grouping thousands do not; a fraction's last unit is its denominator's
// part (1/2 in: a quarter inch).
TEST(Figury, HalfTheLastWrittenDigitOfAFiguresText) {
    const struct {
        const char16_t* text;
        std::optional<double> pol;
    } pripady[] = {
        {u"310", 0.5},          {u"310,0", 0.05},    {u"310.00", 0.005},    {u"3.10e2", 0.5},
        {u"31e-1", 0.05},       {u"3,1E+2", 5.0},    {u"1 234,5", 0.05},    {u"1.234,5", 0.05},
        {u"1,234.5", 0.05},     {u"7,79 kg", 0.005}, {u"R10", 0.5},         {u"Ø22,5 mm", 0.05},
        {u"３１０,０", 0.05},   {u"12 1/2", 0.25},   {u"3/16", 1.0 / 32},   {u"1 3 / 8\"", 1.0 / 16},
        {u"2/0", std::nullopt}, {u"", std::nullopt}, {u"kg", std::nullopt}, {u"310.", 0.5},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const std::optional<double> p = fg::pol_cislice(t);
        ASSERT_EQ(p.has_value(), c.pol.has_value());
        if (p) EXPECT_NEAR(*p, *c.pol, 1e-12 * *c.pol);
    }
}

TEST(Figury, AThreadSizeIsReadWhole) {
    // Each size a text writes: its nominal diameter, or 0 where it is none.
    const struct {
        const char16_t* text;
        std::vector<double> velkosti;
    } pripady[] = {
        {u"TAP M20", {20}},
        {u"Gewinde M 3,5", {3.5}},
        {u"TAP M20x1,5", {20}},
        {u"thread M20 x 1.5.", {20}},
        {u"2x TAP M12, M16", {12, 16}},
        {u"4xM20", {20}},
        {u"2XM16 8.8", {16}},
        {u"4×M2O", {0}},
        {u"AxM20", {}},
        {u"TAP M2O", {0}},
        {u"TAP M20-24", {0}},
        {u"závit M_6", {6}},
        {u"thread M0", {0}},
        {u"TAP M20x1,O", {0}},
        {u"TAP", {}},
        {u"HEM200", {}},
        {u"5 mm", {}},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        std::vector<double> citane;
        for (const fg::Figura& f : fg::zavity(t)) {
            citane.push_back(f.ok() ? f.cislo : 0.0);
            if (!f.ok()) EXPECT_TRUE(f.vyhrada().contains(u"neudáva veľkosť závitu"_s)) << f.vyhrada().toStdString();
        }
        EXPECT_EQ(citane, c.velkosti);
    }
}

// A bolt mark's count: with its sign or standing apart at the start, read
// whole (a count that is none kept as such); a grade after the size, or a
// figure run into a word before it, no count.
TEST(Figury, ABoltMarkReadsItsCountAndSize) {
    const struct {
        const char16_t* text;
        double M;         // 0: no mark
        long long pocet;  // 0: no count written, -1: a count that is none
    } pripady[] = {
        {u"4xM20", 20, 4},    {u"4 x M20", 20, 4}, {u"4×M20", 20, 4},      {u"4*M20", 20, 4},  {u"2 M20", 20, 2},
        {u"M20", 20, 0},      {u"M24 8.8", 24, 0}, {u"2xM24 10.9", 24, 2}, {u"HV M20", 20, 0}, {u"1Ox M20", 20, -1},
        {u"2,5xM20", 20, -1}, {u"PL10xM20", 0, 0}, {u"Fl 80x10", 0, 0},    {u"M16 2x", 16, 0},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        const std::optional<fg::ZnackaSkrutiek> z = fg::znacka_skrutiek(t);
        ASSERT_EQ(z.has_value(), c.M > 0);
        if (!z) continue;
        EXPECT_TRUE(z->velkost.ok());
        EXPECT_EQ(z->velkost.cislo, c.M);
        EXPECT_EQ(z->pocet.has_value(), c.pocet != 0);
        if (z->pocet) EXPECT_EQ(z->pocet->ok() ? z->pocet->pocet : -1, c.pocet);
    }
}

TEST(Figury, AMarkIsOneWholeToken) {
    for (const QString& m : {u"4-02"_s, u"4/02"_s, u"4.02"_s, u"12-1"_s, u"12a"_s, u"001"_s, u"P1103"_s, u"A_7"_s}) {
        const fg::Figura f = fg::znacka(m);
        EXPECT_TRUE(f.ok()) << m.toStdString();
        EXPECT_EQ(f.znacka, m);
    }
    for (const QString& m : {u"4 02"_s, u"4-"_s, u"-4"_s, u"4--02"_s, u"Ø26"_s, u""_s, u"123456789012345678901"_s})
        EXPECT_FALSE(fg::znacka(m).ok()) << m.toStdString();
    EXPECT_EQ(fg::znacka(u"Pos. 4-02"_s, {{u"Pos."_s, u"Pos"_s}, {}}).znacka, u"4-02"_s);
    // The number sign before a mark is its caption, once: "#12" is mark 12.
    for (const QString& m : {u"#12"_s, u"# 12"_s, u"#4-02"_s}) {
        const fg::Figura f = fg::znacka(m);
        EXPECT_TRUE(f.ok()) << m.toStdString();
        EXPECT_EQ(f.znacka, m.mid(1).trimmed()) << m.toStdString();
    }
    for (const QString& m : {u"##12"_s, u"#"_s, u"#12#"_s, u"#-12"_s})
        EXPECT_FALSE(fg::znacka(m).ok()) << m.toStdString();
    // A field that holds the mark itself takes no sign.
    EXPECT_FALSE(fg::znacka(u"#12"_s, {}, 20, false).ok());
    // A heading's or a title block's caption reads it so; alone the sign heads no column.
    EXPECT_EQ(fg::tvar(u"#12"_s), fg::Druh::znacka);
    EXPECT_FALSE(fg::len_popis(u"#"_s, fg::Slovnik::znacka_pred));
}

TEST(Figury, TwoFiguresOfOneKindLeaveItUnclear) {
    fg::Jedna hr;
    hr.pridaj(fg::hrubka(u"t=10"_s));
    hr.pridaj(fg::hrubka(u"10,0 mm"_s));  // the same figure written another way
    hr.pridaj(fg::hrubka(u"t=1O"_s));     // no figure: the reader names it
    EXPECT_FALSE(hr.rozne());
    EXPECT_EQ(hr.prva().cislo, 10.0);
    hr.pridaj(fg::hrubka(u"t = 12"_s), u"Blech t = 12"_s);
    hr.pridaj(fg::hrubka(u"10"_s));
    ASSERT_TRUE(hr.rozne());
    EXPECT_EQ(hr.texty(), (QStringList{u"t=10"_s, u"Blech t = 12"_s}));
    EXPECT_EQ(hr.vyhrada(), u"uvádza rôzne hrúbky („t=10“, „Blech t = 12“)"_s);
    fg::Jedna ks;
    ks.pridaj(fg::pocet(u"2x"_s));
    ks.pridaj(fg::pocet(u"Qty: 2"_s, {{u"Qty"_s}, {}}));
    EXPECT_FALSE(ks.rozne());
    ks.pridaj(fg::pocet(u"3 pcs"_s));
    EXPECT_TRUE(ks.rozne());
    EXPECT_FALSE(fg::Jedna().ma());
}

TEST(Figury, AFigureWithAnotherOfferedBesideItIsNone) {
    // Where the alternative stands after the figure ending at `od`, as
    // written; none where the text goes on with another figure of the part
    // (pieces added after "+", a grade, a count).
    const struct {
        const char* text;
        qsizetype od;
        const char* moznost;  // nullptr: none
    } pripady[] = {
        {"t=10 bzw. 12", 4, "bzw. 12"},
        {"t=10 oder 12 S235JR", 4, "oder 12"},
        {"t=10 (früher 12) ... 3x", 4, "(früher 12)"},
        {"t=10 + 2 Zugabe", 4, "+ 2"},
        {"t=10 alt. 12", 4, "alt. 12"},
        {"t=10 mm or 12 mm", 7, "or 12 mm"},
        {"t=10 resp. t=12", 4, "resp. t=12"},
        {"Fl 80x10 bzw. Fl 80x12", 8, "bzw. Fl 80x12"},
        {"P10x120-300 (or P12)", 11, "(or P12)"},
        {"Blech 10 alebo 12", 8, "alebo 12"},
        {"t=10 + 4x gespiegelt", 4, nullptr},
        {"t=10 + 2 Stk. spiegelbildlich", 4, nullptr},
        {"t=10 S235JR 3x", 4, nullptr},
        {"t=10 / S355J2", 4, nullptr},
        {"t=10, Anz. 4", 4, nullptr},
        {"t=10 ... 3x", 4, nullptr},
        {"t=10 oder", 4, nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        const std::optional<fg::Moznost> m = fg::moznost(t, c.od);
        if (!c.moznost) {
            EXPECT_FALSE(m.has_value()) << m->text.toStdString();
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, QString::fromUtf8(c.moznost));
        EXPECT_EQ(m->od, c.od);
    }
}

TEST(Figury, TheShapeOfAFigureText) {
    const struct {
        const char16_t* text;
        std::optional<fg::Druh> druh;
    } pripady[] = {
        {u"12x", fg::Druh::pocet},
        {u"x12", fg::Druh::pocet},
        {u"(12x)", fg::Druh::pocet},
        {u"1e3x", fg::Druh::pocet},
        {u"12 pcs", fg::Druh::pocet},
        {u"Qty: 12", fg::Druh::pocet},
        {u"Stückzahl: 4", fg::Druh::pocet},
        {u"Anz.: 4", fg::Druh::pocet},
        {u"t=10", fg::Druh::hrubka},
        {u"Thickness: 1O", fg::Druh::hrubka},
        {u"THK 10", fg::Druh::hrubka},
        // A short sign with its full stop or "=", a caption without its
        // colon, the word after the figure; the sign "s" with a blank or a
        // full stop only is none ("S 355" a grade, "S. 12" a page).
        {u"th. 12", fg::Druh::hrubka},
        {u"s=12", fg::Druh::hrubka},
        {u"Stärke 12", fg::Druh::hrubka},
        {u"12 THK", fg::Druh::hrubka},
        {u"12 mm thick", fg::Druh::hrubka},
        {u"1O THK", fg::Druh::hrubka},
        {u"S 355", std::nullopt},
        {u"S. 12", std::nullopt},
        {u"Ø26", fg::Druh::priemer},
        {u"4x Ø18", fg::Druh::priemer},
        {u"Pos. 12", fg::Druh::znacka},
        {u"Item 7", fg::Druh::znacka},
        {u"300", std::nullopt},
        {u"PL10*150 S235JR", std::nullopt},
        {u"1:10 S235JR", std::nullopt},
        {u"2x P10x200-300", std::nullopt},
        {u"Teilung", std::nullopt},
        {u"TOTAL", std::nullopt},
        {u"Ø26 H7", fg::Druh::priemer},
        {u"Bohrung Ø26", fg::Druh::priemer},
        {u"Ø60x5", std::nullopt},
        // The unit closing the bracket of a count written in another text
        // ("(3" "Stk.) Fl 100x10") states no count of its own.
        {u"Stk.) Fl 100x10", std::nullopt},
        {u"pcs) Fl 100x10", std::nullopt},
        {u"Stk. 4", fg::Druh::pocet},
    };
    for (const auto& c : pripady)
        EXPECT_EQ(fg::tvar(QString::fromUtf16(c.text)), c.druh) << QString::fromUtf16(c.text).toStdString();
}

TEST(Figury, TheThicknessesALineStatesInEveryFormOfTheirSign) {
    // Each statement as written and its figure read whole (0: none).
    const struct {
        const char16_t* text;
        std::vector<std::pair<const char16_t*, double>> hrubky;
    } pripady[] = {
        {u"Blech t=12 th. 10", {{u"t=12", 12}, {u"th. 10", 10}}},
        {u"Blech t=12 s=10, S235JR", {{u"t=12", 12}, {u"s=10", 10}}},
        {u"Blech t=12 Stärke 10 mm", {{u"t=12", 12}, {u"Stärke 10 mm", 10}}},
        {u"Plate 12 THK (1.0038)", {{u"12 THK", 12}}},
        {u"PL 10 mm thick", {{u"10 mm thick", 10}}},
        {u"THK: 8; tl. 8,5", {{u"THK: 8", 8}, {u"tl. 8,5", 8.5}}},
        {u"Blech t=1O", {{u"t=1O", 0}}},
        {u"Blech t=10/12", {{u"t=10/12", 0}}},
        // No sign before the figure, or one joined to a word: none.
        {u"S 355 JR, s 12, S. 12", {}},
        {u"Plech 10, Blatt 2", {}},
        {u"Rost=12", {}},
    };
    for (const auto& c : pripady) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const std::vector<fg::HrubkaVTexte> h = fg::hrubky_v_texte(text);
        ASSERT_EQ(h.size(), c.hrubky.size());
        for (size_t i = 0; i < h.size(); ++i) {
            const QString zapis = QString::fromUtf16(c.hrubky[i].first);
            EXPECT_EQ(h[i].figura.text, zapis);
            EXPECT_EQ(text.mid(h[i].od, h[i].po - h[i].od), zapis);
            if (c.hrubky[i].second > 0) {
                ASSERT_TRUE(h[i].figura.ok()) << h[i].figura.chyba.toStdString();
                EXPECT_DOUBLE_EQ(h[i].figura.cislo, c.hrubky[i].second);
            } else {
                EXPECT_FALSE(h[i].figura.ok());
            }
        }
    }
    // The word after the figure is a thickness's own, read whole.
    EXPECT_DOUBLE_EQ(fg::hrubka(u"12 THK"_s).cislo, 12.0);
    EXPECT_FALSE(fg::hrubka(u"12 THK 10"_s).ok());
}

TEST(Figury, AReadingNotesTheTextsItWasGiven) {
    fg::Zapis z;
    (void)fg::pocet(u"12x"_s);
    (void)fg::znacka(u"4-02"_s);
    {
        // An inner reading notes its own texts.
        fg::Zapis vnutri;
        (void)fg::hrubka(u"10"_s);
        EXPECT_TRUE(vnutri.precitany(u"t = 10"_s));
        EXPECT_FALSE(vnutri.precitany(u"12x"_s));
    }
    EXPECT_TRUE(z.precitany(u"12x"_s));
    EXPECT_TRUE(z.precitany(u"Pos. 4-02 Blech t=8 ... 10x"_s));
    EXPECT_FALSE(z.precitany(u"Pos. 4-03 Blech"_s));
    EXPECT_FALSE(z.precitany(u"112x"_s));
    EXPECT_FALSE(z.precitany(u"10"_s));
}

}  // namespace

}  // namespace figury_test
