// Generated bills of the order through the drawing converter's command: a
// fixed seed draws sound bills over what the readers take (text tables,
// xlsx and xls workbooks, PDF bills; headers in several languages and
// column orders, lengths in the unit the header states, the drawn sections
// in every spelling the check reads (a length after an x, a dash, "L=" or
// with its unit on every family), counts with their unit words,
// assemblies, subtotals, footers on one row or two, title rows, remarks,
// tables below and beside, each in a column order of its own, beside with
// or without an empty column between, cover sheets, pages and turned
// pages, a lettered mark among the positions, grades in every spelling
// of one grade, in the grade column and in the section cell, a second sheet
// of rows under no header, a title or a header in other words, Spanish,
// Italian, Portuguese and Polish headers, blanks grouping a length's
// thousands, description rows between the parts). Each sound bill must
// give "sedí" for every position and exit 0; the same bill with one figure
// or row of one position changed, or the count of its first assembly
// written as no whole number ("zwei", "2,5"), must give that position
// another state and exit 1; so must its twins with a plate's grade of
// another strength or quality in its grade or its section cell (the note
// naming both), the lettered mark's length left empty, a count cell that
// holds no figure (a truth value, a date, an error value, a formula without
// its value: "zlý počet"), a length whose blank groups no thousands ("42
// 00"), and, of a PDF bill, a page's content stream damaged (the bill
// named unreadable, no row of it). The oracle is the
// order's own figures (the drawings are written from them), not a reading
// of the bill.
//
// VELBRANT_GEN_SEED (a number, or "random") and VELBRANT_GEN_BILLS (per
// format) widen the run: bench/kusovnik-generovane runs it so, printing each
// failure with its seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_kontrola.hpp"
#include "app/tests/dxf2nc1_ucet.hpp"

namespace dxf2nc1_generovane_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_kontrola;
using namespace dxf2nc1_ucet;

enum class Format { Csv, Xlsx, Xls, Pdf };

const char* nazov(Format f) {
    switch (f) {
        case Format::Csv: return "csv";
        case Format::Xlsx: return "xlsx";
        case Format::Xls: return "xls";
        case Format::Pdf: return "pdf";
    }
    return "";
}

// The spellings of each drawn section the check reads, those that state the
// length (the drawn one) marked.
struct Hlaskovanie {
    QString text;
    bool s_dlzkou = false;
};
const std::map<QString, std::vector<Hlaskovanie>>& HLASKOVANIA() {
    static const std::map<QString, std::vector<Hlaskovanie>> h{
        {"101",
         {{"PL10*100"},
          {"PL10x100 S235JR"},
          {"PL10x100"},
          {"PL10x100 - 200", true},
          {"Blech 10x100"},
          {"Bl.10x100"},
          {"P10x100"},
          {"10x100"},
          {"PL10-100"},
          {"PL 10x100x200", true},
          {"Blech 10x100x200", true}}},
        {"102",
         {{"PL8*300"},
          {"Blech 8x300"},
          {"Plech 8x300"},
          {"PL8x300x300", true},
          {"BL 8x300"},
          {"Blech 8x300 - 300", true},
          {"PL8*300 S355J2"},
          {"Blech 8x300 (S355J2)"}}},
        {"103", {{"PL6*50"}, {"PL 6x50"}, {"Bl. 6x50x80", true}, {"6x50"}, {"PL 6x50 - 80", true}, {"PL6x50 S235JR"}}},
        {"1003",
         {{"IPE 200"},
          {"IPE200"},
          {"IPE-200"},
          {"IPE200 S235JR"},
          {"IPE 200 EN 10034"},
          {"IPE200/S235JR"},
          {"IPE 200 (S235JR)"},
          {"S235JR IPE200"},
          {"IPE 200x4200", true},
          {"IPE 200 - 4200", true},
          {"IPE200 L=4200", true},
          {"IPE 200 - S235JR"}}},
        {"1004",
         {{"HEA 160"},
          {"HEA-160"},
          {"HE160A"},
          {"HE-A 160"},
          {"HEA160x1000", true},
          {"HEA 160 - 1000", true},
          {"HEA160x1000mm", true}}},
        {"2001",
         {{"FL 60x8"},
          {"FB 60x8"},
          {"Flach 60x8"},
          {"Flachstahl 60x8"},
          {"FL60*8*700", true},
          {"FLA 60x8x700", true},
          {"FL 60x8 - 700", true},
          {"Flach 60x8 - 700", true}}},
        {"2002",
         {{"SHS 100x100x5"},
          {"QRO 100x5"},
          {"HQ 100x5"},
          {"RR 100x100x5"},
          {"SHS 100x100x5x6000", true},
          {"RHS100x100x5x6000", true},
          {"SHS 100x100x5 - 6000", true}}},
        {"2003", {{"RD 16"}, {"RD16"}, {"Ø 16"}, {"Ø16"}, {"RUND 16"}, {"Ø 16 x 40", true}, {"Ø 16 - 40", true}}},
        {"2004",
         {{"HEB 200"},
          {"HEB200"},
          {"HE-B 200"},
          {"IPB 200"},
          {"HE200B"},
          {"HEB 200 - 6000", true},
          {"HEB200x6000", true},
          {"HEB 200 - 6000 mm", true},
          {"HEB 200 S355J2"}}},
        {"2006", {{"FL 150x10"}, {"FB 150x10"}, {"Flach 150x10x500", true}, {"FL 150x10 - 500", true}}},
        {"B7", {{"HEA 200"}, {"HEA200"}, {"HE-A 200"}, {"HE200A"}, {"HEA200x3000", true}, {"HEA 200 - 3000", true}}},
    };
    return h;
}
// Another section of each position: one size or thickness off.
const std::map<QString, QString>& INY_PROFIL() {
    static const std::map<QString, QString> h{
        {"101", "PL12x100"}, {"102", "PL8x350"},    {"103", "PL6x60"},         {"1003", "IPE 220"},
        {"1004", "HEA 180"}, {"2001", "FL 60x10"},  {"2002", "SHS 100x100x6"}, {"2003", "RD 20"},
        {"2004", "HEB 220"}, {"2006", "FL 150x12"}, {"B7", "HEA 220"},
    };
    return h;
}

// The lettered mark of the order beside its numbered ones, a beam of a
// sheet of its own (HEA 200 of 42.3 kg/m, 3 m).
const Diel& PISMENNY() {
    static const Diel d{"B7", "HEA 200", "2", "3000", "S235JR", "126,9", "253,8"};
    return d;
}
std::vector<Diel> diely() {
    std::vector<Diel> d = DIELY();
    d.push_back(PISMENNY());
    return d;
}
QStringList pozicie_gen() { return pozicie() << PISMENNY().poz; }

// The spellings of each grade of the order that name that grade (EN
// 10025-2, its steel numbers of EN 10027-2, the withdrawn EN 10025: 1993
// and DIN 17100 names, a delivery condition after it), and grades of
// another strength or quality for each grade a drawing states.
const std::map<QString, std::vector<QString>>& AKOSTI() {
    static const std::map<QString, std::vector<QString>> a{
        {"S235JR", {"S235JR", "S235 JR", "St 37-2", "1.0038", "S235JR+AR", "RSt 37-2", "S235JRG2", "s235jr"}},
        {"S355J2", {"S355J2", "S355J2+N", "S355 J2", "1.0577", "St 52-3", "S355J2G3", "S355J2 (1.0577)"}},
        {"S355J2H", {"S355J2H"}},
    };
    return a;
}
const std::map<QString, std::vector<QString>>& INE_AKOSTI() {
    static const std::map<QString, std::vector<QString>> a{
        {"S235JR", {"S275JR", "S235J2", "S355J2", "1.0577"}},
        {"S355J2", {"S355J0", "S355K2", "S235JR", "St 37-2"}},
    };
    return a;
}
// The positions whose drawings state their grade (the plates' labels).
const QStringList PLECHY{"101", "102", "103"};

// Header words of the six columns (position, section, length, count, grade, weight) by language.
const std::vector<std::array<QString, 6>>& JAZYKY() {
    static const std::vector<std::array<QString, 6>> j{
        {"Pos.", "Profil", "Länge", "Stück", "Güte", "Gewicht [kg]"},
        {"Pozícia", "Prierez", "Dĺžka", "Počet", "Materiál", "Hmotnosť [kg]"},
        {"Part", "Section", "Length", "Qty", "Grade", "Weight [kg]"},
        {"Pozice", "Profil", "Délka", "Počet ks", "Materiál", "Hmotnost [kg]"},
        {"Marca", "Perfil", "Longitud", "Cant.", "Calidad", "Peso [kg]"},
        {"Pos.", "Profilo", "Lunghezza", "Q.tà", "Materiale", "Peso [kg]"},
        {"Marca", "Perfil", "Comprimento", "Quantidade", "Qualidade", "Peso [kg]"},
        {"Poz.", "Profil", "Długość", "Ilość", "Gatunek", "Masa [kg]"},
    };
    return j;
}
// A header in words no bill vocabulary holds, in the same columns.
const std::array<QString, 6> INE_SLOVA{"Osa", "Profiili", "Pituus", "Kpl", "Laatu", "Paino"};

// A drawn part as a bill row of the generated bill.
struct Riadok {
    QString poz, profil, pocet, dlzka, akost, kg;
    long long kusov = 0;  // the count as a number
    double kg_kus = 0.0;
    QString akost_vykresu;  // the grade its drawing states
    QString pocet_inak{};   // the count cell written as no figure, where set
    QString dlzka_inak{};   // the length cell written as no figure, where set
};

// A count cell written as a cell of its own kind (a workbook's truth value,
// date, error value or formula without its value) where the table holds this text.
const QString INA_BUNKA = QStringLiteral("#INA_BUNKA#");

struct Kusovnik {
    Format format = Format::Csv;
    QString meno;
    // Grid bills: the sheets; PDF bills: the pages.
    std::vector<Harok> harky;
    std::vector<Strana> strany;
    bool zostavy = false;  // the first rows stand under an assembly heading
    QString popis;         // what was drawn, for a failure's message
};

QString cislo(double x, int des = 2) { return QString::number(x, 'f', des).replace(u'.', u','); }

class Generator {
public:
    explicit Generator(unsigned seed) : g_(seed) {}
    int n(int k) { return std::uniform_int_distribution<int>(0, k - 1)(g_); }
    bool p(double x) { return std::uniform_real_distribution<double>(0, 1)(g_) < x; }
    template <class T>
    const T& z(const std::vector<T>& v) {
        return v[static_cast<size_t>(n(static_cast<int>(v.size())))];
    }
    std::mt19937& g() { return g_; }

private:
    std::mt19937 g_;
};

// A length of four digits or more with a blank grouping its thousands
// ("4 200"): a space, a no-break or a narrow no-break space.
QString s_medzerou(Generator& gen, const QString& dlzka) {
    static const std::vector<QString> MEDZERY{u" "_s, u"\u00A0"_s, u"\u202F"_s};
    if (dlzka.size() < 4 || !std::all_of(dlzka.begin(), dlzka.end(), [](QChar c) { return c.isDigit(); })) return dlzka;
    return dlzka.left(dlzka.size() - 3) + gen.z(MEDZERY) + dlzka.right(3);
}

// Rows that describe the parts below them, a text in the position cell.
const std::vector<QString> POPISY{u"Stützen"_s, u"Träger Achse A"_s, u"Kleinteile"_s, u"Bleche"_s};

// The longest section text a cell holds: short for a table beside another on
// a PDF page, within a PDF cell, or any.
qsizetype najviac_profil(bool kratke, bool siroke) { return kratke ? 12 : siroke ? 1000 : 18; }

// The rows of the order, each section in a drawn spelling, counts and
// lengths in a drawn form; `kratke` keeps the spellings short (a table
// beside another on a PDF page), `siroke` those that fit a PDF cell.
std::vector<Riadok> riadky(Generator& gen, bool kratke, bool siroke = true) {
    std::vector<Riadok> out;
    for (const Diel& d : diely()) {
        Riadok r{d.poz, {}, {}, d.dlzka, d.akost, d.kg, d.pocet.toLongLong(), d.kg.toDouble(), d.akost};
        r.kg_kus = QString(d.kg).replace(u',', u'.').toDouble();
        std::vector<QString> a = AKOSTI().at(d.akost);
        a.erase(std::remove_if(a.begin(), a.end(), [&](const QString& x) { return x.size() > (kratke ? 9 : 15); }),
                a.end());
        r.akost = gen.z(a);
        std::vector<Hlaskovanie> h = HLASKOVANIA().at(d.poz);
        const qsizetype najviac = najviac_profil(kratke, siroke);
        h.erase(std::remove_if(h.begin(), h.end(), [&](const Hlaskovanie& x) { return x.text.size() > najviac; }),
                h.end());
        r.profil = gen.z(h).text;
        static const std::vector<QString> JEDNOTKY{"", "", "", " ks", " Stk", "x", " pcs"};
        r.pocet = QString::number(r.kusov) + (kratke ? QString() : gen.z(JEDNOTKY));
        out.push_back(r);
    }
    std::shuffle(out.begin(), out.end(), gen.g());
    return out;
}

// One figure or row of one position changed: the position, what changed;
// or the count of the first assembly heading written as no whole number,
// the first part under it the position.
struct Zmena {
    QString poz;
    QString co;
    QString pocet_zostavy{};
    QString poznamka{};   // what the note of the position's row names
    QString bunka{};      // a workbook's count cell of that kind instead of INA_BUNKA
    int poskodenie = -1;  // a PDF bill: the damage of one page's content stream
};

Zmena zmen(Generator& gen, std::vector<Riadok>& rr, bool zostavy) {
    Riadok& r = rr[static_cast<size_t>(gen.n(static_cast<int>(rr.size())))];
    const QString poz = r.poz;
    switch (gen.n(zostavy ? 6 : 5)) {
        case 0: r.kusov += 1 + gen.n(3), r.pocet = QString::number(r.kusov); return {poz, u"počet "_s + r.pocet};
        case 1: r.dlzka = QString::number(r.dlzka.toDouble() + 50 + gen.n(200)); return {poz, u"dĺžka "_s + r.dlzka};
        case 2: r.profil = INY_PROFIL().at(poz); return {poz, u"profil "_s + r.profil};
        case 3: r.poz = poz + u"9"_s; return {poz, u"pozícia "_s + r.poz};
        case 5: {
            static const std::vector<QString> SLOVA{"zwei", "2,5", "0", "-2", "two"};
            const QString slovo = gen.z(SLOVA);
            return {rr.front().poz, u"počet zostáv "_s + slovo, slovo};
        }
        default:
            rr.erase(std::find_if(rr.begin(), rr.end(), [&](const Riadok& x) { return x.poz == poz; }));
            return {poz, u"riadok vynechaný"_s};
    }
}

// The kinds of a count cell that holds no figure, as each format writes one.
std::vector<QString> ine_bunky(Format f) {
    switch (f) {
        case Format::Xlsx: return {u"pravda"_s, u"datum"_s, u"chyba"_s, u"vzorec"_s};
        case Format::Xls: return {u"pravda"_s, u"datum"_s, u"chyba"_s};
        default: return {u"TRUE"_s, u"31.01.2024"_s, u"#N/A"_s, u"WAHR"_s};
    }
}

// The twins of the bill of turn `i` (its seed: a bill's twins are its seed's
// alone, so a failing seed reruns alone) beyond the one of `zmen`, each of one change
// every format reads alike: a plate's grade of another strength or quality
// (in its grade or its section cell) or the lettered mark's length left
// empty (by turns), a count cell that holds no figure (its kinds by turns),
// a length whose blank groups no thousands, a PDF bill's page with its
// content stream damaged (its kinds by turns).
std::vector<std::pair<std::vector<Riadok>, Zmena>> dalsie_zmeny(Generator& gen, const std::vector<Riadok>& rr, Format f,
                                                                int i, qsizetype najviac) {
    std::vector<std::pair<std::vector<Riadok>, Zmena>> out;
    auto najdi = [](std::vector<Riadok>& v, const QString& poz) -> Riadok& {
        return *std::find_if(v.begin(), v.end(), [&](const Riadok& x) { return x.poz == poz; });
    };
    {
        std::vector<Riadok> z = rr;
        if (i % 2 == 0) {
            // Another grade in the grade cell, or (every other time, where
            // the cell holds it) in the section cell over an empty grade
            // cell; the other cell states none.
            Riadok& r = najdi(z, gen.z(std::vector<QString>(PLECHY.begin(), PLECHY.end())));
            const QString ina = gen.z(INE_AKOSTI().at(r.akost_vykresu));
            r.profil = HLASKOVANIA().at(r.poz).front().text;
            if (i % 4 == 0 || r.profil.size() + 1 + ina.size() > najviac) {
                r.akost = ina;
            } else {
                r.profil += u" "_s + ina;
                r.akost.clear();
            }
            out.push_back(
                {z, {r.poz, u"akosť "_s + ina, {}, u"akosť: kusovník %1, výkres %2"_s.arg(ina, r.akost_vykresu)}});
        } else {
            Riadok& r = najdi(z, PISMENNY().poz);
            r.dlzka.clear();
            r.profil = PISMENNY().profil;  // no spelling stating the length
            out.push_back({z, {r.poz, u"prázdna dĺžka"_s, {}, u"zlá dĺžka: prázdna bunka"_s}});
        }
    }
    {
        std::vector<Riadok> z = rr;
        Riadok& r = z[static_cast<size_t>(gen.n(static_cast<int>(z.size())))];
        const std::vector<QString> druhy = ine_bunky(f);
        const QString druh = druhy[static_cast<size_t>(i) % druhy.size()];
        const bool zosit = f == Format::Xlsx || f == Format::Xls;
        r.pocet_inak = zosit ? INA_BUNKA : druh;
        out.push_back({z, {r.poz, u"počet ako "_s + druh, {}, u"zlý počet: "_s, zosit ? druh : QString()}});
    }
    {
        // A length whose blank groups no thousands ("42 00"): its digits
        // joined are the drawn length, the text no figure.
        std::vector<Riadok> z = rr;
        std::vector<Riadok*> dlhe;
        for (Riadok& r : z)
            if (r.dlzka.size() >= 4) dlhe.push_back(&r);
        Riadok& r = *dlhe[static_cast<size_t>(gen.n(static_cast<int>(dlhe.size())))];
        r.dlzka_inak = r.dlzka.left(2) + u" "_s + r.dlzka.mid(2);
        out.push_back({z, {r.poz, u"dĺžka "_s + r.dlzka_inak, {}, u"zlá dĺžka: '"_s + r.dlzka_inak + u"'"_s}});
    }
    if (f == Format::Pdf) {
        Zmena p{rr.front().poz, u"poškodený obsahový prúd"_s};
        p.poskodenie = i % 4;
        out.push_back({rr, p});
    }
    return out;
}

// A grid bill (text table or workbook) of the rows; `pocet_zostavy` is the
// count of the first assembly heading.
Kusovnik grid(Generator& gen, Format f, const std::vector<Riadok>& rr, const QString& meno,
              const QString& pocet_zostavy = u"1"_s) {
    Kusovnik k{f, meno};
    const std::array<QString, 6>& jazyk = gen.z(JAZYKY());
    // The length's unit, as the header states it.
    static const std::vector<std::pair<QString, double>> JEDNOTKY{
        {"", 1}, {" [mm]", 1}, {" [cm]", 10}, {" [dm]", 100}, {" [m]", 1000}};
    const std::pair<QString, double>& j = gen.z(JEDNOTKY);
    const bool poznamka = gen.p(0.3), pata = gen.p(0.5), nadpis = gen.p(0.5);
    const int rozlozenie = gen.n(4);  // 0 one table, 1 assemblies, 2 a table below, 3 a table beside
    // One table whose last third stands on a second sheet (a workbook) of
    // its own column order under no header (1), a title line (2) or a header
    // in other words (3); a text table of one table under no header (1) or a
    // title and a header in other words (2). Rows under no header the
    // vocabulary knows state their lengths in mm.
    const int druhy_harok = f != Format::Csv && rozlozenie == 0 && gen.p(0.4) ? 1 + gen.n(3) : 0;
    const int bez_hlavicky = f == Format::Csv && rozlozenie == 0 && gen.p(0.3) ? 1 + gen.n(2) : 0;
    const QString jednotka = bez_hlavicky ? QString() : j.first;  // named, not bound: the lambdas below take them
    const double delitel = bez_hlavicky ? 1.0 : j.second;
    // The second table (below or beside) in a column order of its own, with
    // no empty column between the tables beside, a title over the one below;
    // the footer's total on the row under its word, without kg.
    const bool vlastne_poradie = gen.p(0.5), bez_medzery = gen.p(0.4), nadpis_dolnej = gen.p(0.5),
               pata_pod = gen.p(0.5);
    std::vector<int> poradie{0, 1, 2, 3, 4, 5};
    std::shuffle(poradie.begin(), poradie.end(), gen.g());
    std::vector<int> poradie2 = poradie;
    if (vlastne_poradie) std::shuffle(poradie2.begin(), poradie2.end(), gen.g());
    // Rows under no header the vocabulary knows are read by their values,
    // their positions the first column of marks left of their sections (a
    // column of lengths before them would be one).
    auto pozicie_pred_profilom = [](std::vector<int>& po) {
        for (const int c : {1, 2}) {
            const auto a = std::find(po.begin(), po.end(), 0), b = std::find(po.begin(), po.end(), c);
            if (a > b) std::iter_swap(a, b);
        }
    };
    if (bez_hlavicky) pozicie_pred_profilom(poradie);
    if (druhy_harok) pozicie_pred_profilom(poradie2);
    auto hlavicka = [&](const std::vector<int>& po) {
        QStringList h;
        for (int c : po)
            h << (bez_hlavicky ? INE_SLOVA[static_cast<size_t>(c)] : c == 2 ? jazyk[2] + jednotka : jazyk[c]);
        if (poznamka) h << (bez_hlavicky ? u"Huom."_s : u"Bemerkung"_s);
        return h;
    };
    auto riadok = [&](const Riadok& r, const std::vector<int>& po, bool s_poznamkou = true, double del = 0) {
        if (del == 0) del = delitel;
        QString dl = !r.dlzka_inak.isEmpty()         ? r.dlzka_inak
                     : del == 1 || r.dlzka.isEmpty() ? r.dlzka
                                                     : cislo(r.dlzka.toDouble() / del, del >= 1000 ? 3 : 1);
        if (del == 1 && r.dlzka_inak.isEmpty() && gen.p(0.3)) dl = s_medzerou(gen, dl);
        const std::array<QString, 6> v{r.poz,   r.profil, dl, r.pocet_inak.isEmpty() ? r.pocet : r.pocet_inak,
                                       r.akost, r.kg};
        QStringList l;
        for (int c : po) l << v[static_cast<size_t>(c)];
        if (poznamka && s_poznamkou) l << (gen.p(0.5) ? u"gebohrt"_s : QString());
        return l;
    };
    const int sirka = 6 + (poznamka ? 1 : 0);
    auto prazdny = [&] { return QStringList(sirka, QString()); };
    // A row of one text in column `stlpec` (and `co` in column `kde`), in the columns of order `po`.
    auto s_hodnotou = [&](const std::vector<int>& po, int stlpec, const QString& text, int kde = -1,
                          const QString& co = {}) {
        QStringList l = prazdny();
        auto kam = [&](int c) { return static_cast<int>(std::find(po.begin(), po.end(), c) - po.begin()); };
        l[kam(stlpec)] = text;
        if (kde >= 0) l[kam(kde)] = co;
        return l;
    };
    Tabulka t;
    if (nadpis && bez_hlavicky != 1)
        t.push_back({u"Stückliste"_s}), t.push_back({u"Projekt: Halle 3, Auftrag 4711"_s}), t.push_back({});
    // The rows of the first sheet, the rest on the second.
    const size_t na_prvom = druhy_harok ? rr.size() - rr.size() / 3 : rr.size();
    double spolu = 0;
    for (size_t i = 0; i < na_prvom; ++i) spolu += rr[i].kg_kus * static_cast<double>(rr[i].kusov);
    const size_t pol = rr.size() / 2;
    if (rozlozenie == 3) {
        // Two tables side by side, each with its header, an empty column between or none.
        Tabulka l{hlavicka(poradie)}, p{hlavicka(poradie2)};
        for (size_t i = 0; i < rr.size(); ++i)
            i < pol ? l.push_back(riadok(rr[i], poradie)) : p.push_back(riadok(rr[i], poradie2));
        const size_t vyska = std::max(l.size(), p.size());
        for (size_t i = 0; i < vyska; ++i) {
            QStringList row = i < l.size() ? l[i] : prazdny();
            if (!bez_medzery) row << QString();
            row << (i < p.size() ? p[i] : QStringList());
            t.push_back(row);
        }
    } else {
        if (bez_hlavicky != 1) t.push_back(hlavicka(poradie));
        const std::vector<int>* po = &poradie;
        for (size_t i = 0; i < na_prvom; ++i) {
            if (rozlozenie == 1 && (i == 0 || i == pol))
                t.push_back(s_hodnotou(poradie, 0, i == 0 ? u"B1"_s : u"B2"_s, 3, i == 0 ? pocet_zostavy : u"1"_s));
            if (rozlozenie == 2 && i == pol) {
                po = &poradie2;
                t.push_back({}), t.push_back({});
                if (nadpis_dolnej) t.push_back({u"Nachtrag"_s});
                t.push_back(hlavicka(poradie2));
            }
            t.push_back(riadok(rr[i], *po));
            if (rozlozenie == 1 && i + 1 == pol) t.push_back(s_hodnotou(poradie, 0, u"Medzisúčet"_s));
            else if (i + 1 < na_prvom && gen.p(0.12))
                t.push_back(s_hodnotou(*po, 0, gen.z(POPISY)));
        }
        // The footer under the last table, in its columns: its word and
        // total on one row, or the total alone on the row below.
        if (pata && pata_pod) {
            t.push_back(s_hodnotou(*po, 0, u"Summe"_s));
            t.push_back(s_hodnotou(*po, 5, cislo(spolu)));
        } else if (pata) {
            t.push_back(s_hodnotou(*po, 0, u"Summe"_s, 5, cislo(spolu) + u" kg"_s));
        }
    }
    k.zostavy = rozlozenie == 1;
    if (f == Format::Csv) {
        k.harky = {{u"Kusovnik"_s, t}};
    } else {
        if (gen.p(0.4)) k.harky.push_back({u"Deckblatt"_s, {{u"Projekt"_s, u"Halle 3"_s}, {u"Auftrag"_s, u"4711"_s}}});
        k.harky.push_back({u"Stückliste"_s, t});
    }
    if (druhy_harok) {
        Tabulka n;
        if (druhy_harok == 2) n.push_back({u"Nachtrag zur Stückliste vom 12.3."_s}), n.push_back({});
        if (druhy_harok == 3) {
            QStringList h;
            for (int c : poradie2) h << INE_SLOVA[static_cast<size_t>(c)];
            n.push_back(h);
        }
        for (size_t i = na_prvom; i < rr.size(); ++i) n.push_back(riadok(rr[i], poradie2, false, 1));
        k.harky.push_back({u"Nachtrag"_s, n});
    }
    k.popis = QStringLiteral(
                  "%1: jazyk %2, jednotka '%3', rozloženie %4, poznámka %5, päta %6 (pod slovom %7), "
                  "nadpis %8, vlastné poradie %9, bez medzery %10, bez hlavičky %11, druhý hárok %12")
                  .arg(QString::fromLatin1(nazov(f)), jazyk[0], jednotka)
                  .arg(rozlozenie)
                  .arg(poznamka)
                  .arg(pata)
                  .arg(pata_pod)
                  .arg(nadpis)
                  .arg(vlastne_poradie)
                  .arg(bez_medzery)
                  .arg(bez_hlavicky)
                  .arg(druhy_harok);
    return k;
}

// A structured PDF bill of the rows: assemblies of them (two of an even
// count halve their parts' counts), pages with the header on each, a table
// below another, or beside it on a turned page, the footer of the whole.
Kusovnik pdf_bill(Generator& gen, std::vector<Riadok> rr, const QString& meno, bool vedla,
                  const QString& pocet_zostavy = {}) {
    Kusovnik k{Format::Pdf, meno};
    k.zostavy = true;
    std::vector<int> poradie{0, 1, 2, 3, 4, 5, 6};
    std::shuffle(poradie.begin(), poradie.end(), gen.g());
    auto usporiadaj = [&](const QStringList& v) {
        QStringList l;
        for (int c : poradie) l << v.value(c);
        return l;
    };
    const QStringList hlavicka = usporiadaj(PDF_HLAVICKA);
    const size_t pol = rr.size() / 2;
    std::vector<std::vector<Riadok>> zostavy{{rr.begin(), rr.begin() + static_cast<std::ptrdiff_t>(pol)},
                                             {rr.begin() + static_cast<std::ptrdiff_t>(pol), rr.end()}};
    std::vector<Tabulka> casti;
    double celkom = 0;
    for (size_t z = 0; z < zostavy.size(); ++z) {
        std::vector<Riadok>& diely = zostavy[z];
        const bool parne = std::all_of(diely.begin(), diely.end(), [](const Riadok& r) { return r.kusov % 2 == 0; });
        const int kolko = parne && gen.p(0.5) ? 2 : 1;
        double kg = 0;
        Tabulka t;
        for (Riadok& r : diely) {
            const long long v_zostave = r.kusov / kolko;
            const double s = r.kg_kus * static_cast<double>(v_zostave);
            kg += s;
            // A dash for a grade of the drawn one (a row without a grade is not held).
            const std::vector<QString>& rovnake = AKOSTI().at(r.akost_vykresu);
            const bool pomlcka = gen.p(0.1) && std::find(rovnake.begin(), rovnake.end(), r.akost) != rovnake.end();
            const QString akost = pomlcka ? u"–"_s : r.akost;
            const QString pocet = r.pocet_inak.isEmpty() ? QString::number(v_zostave) : r.pocet_inak;
            const QString dlzka = !r.dlzka_inak.isEmpty() ? r.dlzka_inak
                                  : gen.p(0.3)            ? s_medzerou(gen, r.dlzka)
                                                          : r.dlzka;
            t.push_back(usporiadaj({r.poz, pocet, r.profil, akost, dlzka, r.kg, cislo(s)}));
            if (gen.p(0.12)) t.push_back(usporiadaj({gen.z(POPISY), {}, {}, {}, {}, {}, {}}));
        }
        celkom += kg * kolko;
        const QString pocet = z == 0 && !pocet_zostavy.isEmpty() ? pocet_zostavy : QString::number(kolko);
        t.insert(t.begin(), usporiadaj({u"B%1"_s.arg(z + 1), pocet, {}, {}, {}, cislo(kg), {}}));
        casti.push_back(t);
    }
    const QStringList pata = usporiadaj({u"Gesamtgewicht"_s, {}, {}, {}, {}, {}, cislo(celkom)});
    const int rozlozenie = vedla ? 3 : gen.n(3);  // 0 one page, 1 two pages, 2 two tables below each other
    Tabulka a{hlavicka}, b{hlavicka};
    a.insert(a.end(), casti[0].begin(), casti[0].end());
    b.insert(b.end(), casti[1].begin(), casti[1].end());
    b.push_back(pata);
    const bool otocena = vedla || gen.p(0.25);
    if (rozlozenie == 0) {
        a.insert(a.end(), b.begin() + 1, b.end());
        k.strany = {{{{a}}, otocena}};
    } else if (rozlozenie == 1) {
        k.strany = {{{{a}}, false}, {{{b}}, otocena}};
    } else if (rozlozenie == 2) {
        k.strany = {{{PdfTabulka{a, 20, 40}, PdfTabulka{b, 20, 60 + 20.0 * static_cast<double>(a.size())}}, otocena}};
    } else {
        k.strany = {{{PdfTabulka{a, 15, 40, 56}, PdfTabulka{b, 15 + 7 * 56 + 20, 40, 56}}, true}};
    }
    k.popis = QStringLiteral("pdf: rozloženie %1, otočená %2").arg(rozlozenie).arg(otocena);
    return k;
}

// The bill written; a workbook's cell holding INA_BUNKA as a cell of the
// kind `bunka` (a truth value, a date, an error value, a formula without its
// value), as its program writes one.
QString zapis(const QTemporaryDir& d, const Kusovnik& k, const QString& bunka = {}) {
    auto ina = [&](size_t harok, int r, int c) {
        return !bunka.isEmpty() && k.harky[harok].riadky[static_cast<size_t>(r)].value(c) == INA_BUNKA;
    };
    switch (k.format) {
        case Format::Csv: return csv(d, k.meno + u".csv"_s, k.harky.front().riadky);
        case Format::Xlsx: {
            int harok_vzorca = -1;
            const QString cesta =
                xlsx(d, k.meno + u".xlsx"_s, k.harky, [&](lxw_workbook* wb, lxw_worksheet* ws, size_t h, int r, int c) {
                    if (!ina(h, r, c)) return false;
                    const auto row = static_cast<lxw_row_t>(r);
                    const auto col = static_cast<lxw_col_t>(c);
                    if (bunka == u"pravda"_s) {
                        worksheet_write_boolean(ws, row, col, 1, nullptr);
                    } else if (bunka == u"datum"_s) {
                        lxw_format* f = workbook_add_format(wb);
                        format_set_num_format(f, "dd.mm.yyyy");
                        lxw_datetime dt{2024, 1, 31, 0, 0, 0};
                        worksheet_write_datetime(ws, row, col, &dt, f);
                    } else {
                        worksheet_write_formula_num(ws, row, col, "=NA()", nullptr, 0);
                        harok_vzorca = static_cast<int>(h);
                    }
                    return true;
                });
            // The formula's stored value as an error value, or none.
            if (harok_vzorca >= 0)
                prepis_cast(cesta,
                            QStringLiteral("xl/worksheets/sheet%1.xml").arg(harok_vzorca + 1).toUtf8().constData(),
                            [&](QByteArray x) {
                                static const QRegularExpression V(
                                    QStringLiteral(R"((<c r="[A-Z]+\d+")><f>NA\(\)</f><v>0</v>)"));
                                return QString::fromUtf8(x)
                                    .replace(V, bunka == u"chyba"_s ? u"\\1 t=\"e\"><f>NA()</f><v>#N/A</v>"_s
                                                                    : u"\\1><f>NA()</f>"_s)
                                    .toUtf8();
                            });
            return cesta;
        }
        case Format::Xls:
            return xls(d, k.meno + u".xls"_s, k.harky,
                       [&](size_t h, int r, int c) -> std::optional<QByteArray> {
                           if (!ina(h, r, c)) return std::nullopt;
                           // 45322 days after 1899-12-30 under the date format of cell format 16.
                           if (bunka == u"pravda"_s) return xls_zapis::boolerr(r, c, 1, false);
                           if (bunka == u"datum"_s) return xls_zapis::number(r, c, 45322, 16);
                           return xls_zapis::boolerr(r, c, 0x2A, true);
                       },
                       {14});
        case Format::Pdf: return pdf(d, k.meno + u".pdf"_s, k.strany);
    }
    return {};
}

// A copy of the PDF bill with the content stream of one page damaged in the
// way `druh` (cut in half, garbage mid-stream, random bytes, an unknown
// filter); the file otherwise sound, its cross-references fitting.
QString poskodeny(const QString& zdravy, const QString& cesta, int strana, int druh) {
    QFile::remove(cesta);
    if (!QFile::copy(zdravy, cesta)) return {};
    const QString prud = order_tests::poskod_obsah(
        cesta, strana, [druh](QByteArray& slovnik, QByteArray& data) { poskod(druh, slovnik, data); });
    return prud.isEmpty() ? QString() : cesta;
}

unsigned seed_behu(unsigned pevny) {
    const char* s = std::getenv("VELBRANT_GEN_SEED");
    if (!s || !*s) return pevny;
    if (std::string(s) == "random") return std::random_device{}();
    return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
}

int pocet_bill(int pevny) {
    const char* s = std::getenv("VELBRANT_GEN_BILLS");
    return s && *s ? std::max(1, std::atoi(s)) : pevny;
}

// The sound bills of one format and their changed twins: every bill's seed
// is the run's seed and its number, printed with any failure.
void behy(Format f, unsigned pevny_seed) {
    // VELBRANT_GEN_KEEP=DIR keeps the bills and drawings of the run for a
    // look, in a folder of their own under DIR (the tests' own temporary
    // folder goes with the run).
    const QString ponechat = qEnvironmentVariable("VELBRANT_GEN_KEEP");
    QTemporaryDir d = ponechat.isEmpty() ? QTemporaryDir() : QTemporaryDir(QDir(ponechat).filePath(u"bills-XXXXXX"_s));
    if (!ponechat.isEmpty()) d.setAutoRemove(false), std::cout << "bills in " << d.path().toStdString() << "\n";
    const QString v = vykresy(d);
    dxf2nc1_beh::nosnik(QDir(v).filePath(u"b7.dxf"_s), "HEA 200", 2, 3000, 190, 10, "B7");
    const unsigned seed = seed_behu(pevny_seed);
    const int n = pocet_bill(4);
    int zlyhani = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned s = seed + static_cast<unsigned>(i);
        Generator gen(s);
        const bool vedla = f == Format::Pdf && gen.p(0.25);
        std::vector<Riadok> rr = riadky(gen, vedla, f != Format::Pdf);
        auto bill = [&](const std::vector<Riadok>& r, const QString& meno, const QString& pocet_zostavy = {}) {
            Generator g2(s * 7919u + 1);  // the same layout for the sound bill and its twin
            return f == Format::Pdf ? pdf_bill(g2, r, meno, vedla, pocet_zostavy)
                                    : grid(g2, f, r, meno, pocet_zostavy.isEmpty() ? u"1"_s : pocet_zostavy);
        };
        const Kusovnik zdravy = bill(rr, u"zdravy%1"_s.arg(i));
        const std::string kde = "seed " + std::to_string(s) + " (" + nazov(f) + "): " + zdravy.popis.toStdString();
        SCOPED_TRACE(kde);
        const QString zdravy_subor = zapis(d, zdravy);
        const Kontrola k = over(d, zdravy_subor, v);
        bool zle = k.beh.kod != 0;
        for (const QString& p : pozicie_gen()) {
            const QStringList r = riadok(k.csv, p);
            if (r.value(STAV) != u"✓ sedí"_s) {
                zle = true;
                ADD_FAILURE() << p.toStdString() << ": " << r.join(u" | "_s).toStdString();
            }
        }
        EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString();
        if (zle) std::cout << "FAILED bill with seed " << s << " (" << nazov(f) << "; the sound bill)\n";
        std::vector<std::pair<std::vector<Riadok>, Zmena>> zmeny;
        {
            std::vector<Riadok> zmenene = rr;
            const Zmena z = zmen(gen, zmenene, zdravy.zostavy);
            zmeny.push_back({zmenene, z});
        }
        // The twins' turn: the bill's seed, the same whether it runs alone or in a run.
        const int tah = static_cast<int>(s % 1024u);
        for (auto& z : dalsie_zmeny(gen, rr, f, tah, najviac_profil(vedla, f != Format::Pdf)))
            zmeny.push_back(std::move(z));
        int cislo_zmeny = 0;
        for (const auto& [zmenene, z] : zmeny) {
            const QString meno = u"zmena%1_%2"_s.arg(i).arg(++cislo_zmeny);
            QString subor;
            if (z.poskodenie >= 0) {
                const int strana = 1 + tah % static_cast<int>(zdravy.strany.size());
                subor = poskodeny(zdravy_subor, d.filePath(meno + u".pdf"_s), strana, z.poskodenie);
                EXPECT_FALSE(subor.isEmpty()) << "no content stream of page " << strana;
                if (subor.isEmpty()) continue;
            } else {
                subor = zapis(d, bill(zmenene, meno, z.pocet_zostavy), z.bunka);
            }
            const Kontrola m = over(d, subor, v);
            const QStringList r = riadok(m.csv, z.poz);
            bool pomenovana = false;
            if (z.poskodenie >= 0) {
                // The bill named unreadable, its page and stream named, no row of it.
                pomenovana = m.beh.kod == 1 && m.csv.empty() &&
                             m.beh.out.contains(
                                 u"kontrola zakázky (%1): Kusovník sa nedá prečítať: PDF je poškodené: "
                                 u"strana "_s.arg(QFileInfo(subor).fileName()));
            } else {
                pomenovana = m.beh.kod == 1 && r.value(STAV) != u"✓ sedí"_s &&
                             (z.poznamka.isEmpty() || r.value(POZNAMKA).contains(z.poznamka));
            }
            EXPECT_TRUE(pomenovana) << z.poz.toStdString() << " changed (" << z.co.toStdString()
                                    << "): " << r.join(u" | "_s).toStdString() << "\n"
                                    << m.beh.out.toStdString();
            if (!pomenovana) {
                zle = true;
                std::cout << "FAILED bill with seed " << s << " (" << nazov(f) << "; change: " << z.poz.toStdString()
                          << " " << z.co.toStdString() << ")\n";
            }
        }
        if (zle) ++zlyhani;
    }
    std::cout << nazov(f) << ": " << n << " bills from seed " << seed << ", " << zlyhani << " failed\n";
}

}  // namespace

TEST(Dxf2nc1Generovane, TextTables) { behy(Format::Csv, 102021); }
TEST(Dxf2nc1Generovane, XlsxWorkbooks) { behy(Format::Xlsx, 102111); }
TEST(Dxf2nc1Generovane, XlsWorkbooks) { behy(Format::Xls, 102201); }
TEST(Dxf2nc1Generovane, PdfBills) { behy(Format::Pdf, 102311); }

}  // namespace dxf2nc1_generovane_test
