// The Bocad sheet reader on synthetic sheets written with our DXF writer
// and read back through the drawing input: recognition (also over every
// sample drawing, none of which is a Bocad sheet), the unrolled sheet, texts
// and boxes of blocks, parts lists (side by side, damaged layer names, the
// line and column rules), the scale, labels and the main-part views.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diely/diely.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace list_test {

using namespace bocad;

using bocadtest::HarokBocad;

namespace {

using namespace Qt::StringLiterals;

// The sheet written to a file and read back as the converter reads it.
drawing::diely::Dokument bocad_list_cez_subor(HarokBocad& h) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString c = dir.filePath(QStringLiteral("list%1.dxf").arg(++n));
    h.v.uloz(c);
    return drawing::diely::nacitaj(c);
}

// A parts list given text by text: (text, x, y).
struct T {
    const char* t;
    double x, y;
};
std::vector<Zvarenec> kusovnik(const std::vector<T>& texty) {
    HarokBocad h;
    auto& b = h.blok(QStringLiteral("97_Stuecklisten"));
    for (const T& t : texty) h.text(b, base::to_q(t.t), t.x, t.y);
    const auto doc = h.zdielany();
    return kusovniky(Prvky(*doc));
}

// The header and headings of one table with "Pos." at (x, y) and "Nr." at
// x − 38, 10 below.
std::vector<T> hlava(double x, double y, const char* poz = "2001", const char* pocet = "3 x", bool bem = true) {
    std::vector<T> t{{"Pos.", x, y}, {poz, x + 10, y}, {"TOTAL", x + 25, y}};
    if (pocet) t.push_back({pocet, x + 40, y});
    t.push_back({"Ausführen **", x + 50, y});
    const double x0 = x - 38;
    const char* n[10] = {"Nr.", "Tnr", "Pos.", "Benennung", "Stk.", "Profil", "Material", "Länge", "Gewicht", "Bem."};
    const double s[10] = {0, 8, 16, 24, 38, 46, 58, 70, 80, 90};
    for (int i = 0; i < (bem ? 10 : 9); ++i) t.push_back({n[i], x0 + s[i], y - 10});
    return t;
}
// One row at y: Nr., Pos., Stk., Profil, Länge under their headings.
void riadok(std::vector<T>& t, double x, double y, const char* nr, const char* poz, const char* ks, const char* profil,
            const char* dlzka) {
    const double x0 = x - 38;
    if (nr) t.push_back({nr, x0, y});
    if (poz) t.push_back({poz, x0 + 16, y});
    if (ks) t.push_back({ks, x0 + 38, y});
    if (profil) t.push_back({profil, x0 + 46, y});
    if (dlzka) t.push_back({dlzka, x0 + 70, y});
}

}  // namespace

// ---------------------------------------------------------------------------
// Recognition and the unrolled sheet

TEST(BocadList, Recognition) {
    struct Pripad {
        const char* meno;
        const char* appid;
        const char* diely;      // layer of a part block reference
        const char* kusovnik;   // layer of a parts-list block reference
        bool ciary_na_dieloch;  // parts drawn as lines in model space only
        bool ocakavane;
    };
    const Pripad pripady[] = {
        {"the export", "BOCAD_DwgExport", "3_Teile", "97_Stücklisten_Legenden", false, true},
        {"damaged parts-list layer", "BOCAD_DwgExport", "3_Teile", "97_St?cklisten_Legenden", false, true},
        {"no parts list", "BOCAD_DwgExport", "3_Teile", nullptr, false, false},
        {"parts as lines only", "BOCAD_DwgExport", nullptr, "97_Stücklisten_Legenden", true, false},
        {"no application id", nullptr, "3_Teile", "97_Stücklisten_Legenden", false, false},
        {"application id in other letter case", "bocad_dwgexport", "3_Teile", "97_Stücklisten_Legenden", false, false},
        {"part layer in lower case", "BOCAD_DwgExport", "3_teile", "97_Stücklisten_Legenden", false, false},
    };
    for (const Pripad& p : pripady) {
        drawing::testsupport::VzorkaVykresu v;
        if (p.appid) v.doc().appids().add(base::to_q(p.appid));
        v.blok(u"X"_s);
        if (p.diely) v.model().add_blockref(u"X"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(base::to_q(p.diely))}});
        if (p.kusovnik)
            v.model().add_blockref(u"X"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(base::to_q(p.kusovnik))}});
        if (p.ciary_na_dieloch) v.ciara(v.model(), 0, 0, 10, 0, u"3_Teile"_s);
        // A block reference inside a definition does not count.
        v.blok(u"Y"_s).add_blockref(u"X"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(u"3_Teile"_s)}});
        const auto doc = v.zdielany();
        EXPECT_EQ(je_bocad(*doc), p.ocakavane) << p.meno;
    }
}

// None of the sample drawings is a Bocad sheet, and none makes the test fail.
TEST(BocadList, NoSampleDrawingIsABocadSheet) {
    const QString koren = testsupport::fixtures_dir();
    if (koren.isEmpty()) GTEST_SKIP() << "fixtures not available";
    int precitane = 0;
    QDirIterator it(koren, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        std::unique_ptr<dxf::entities::Document> doc;
        try {
            doc = drawing::diely::citaj_subor(cesta).doc;
        } catch (const std::exception&) {
            continue;  // a file the library does not read
        }
        ++precitane;
        bool bocad = true;
        EXPECT_NO_THROW(bocad = je_bocad(*doc)) << qPrintable(cesta);
        EXPECT_FALSE(bocad) << qPrintable(cesta);
    }
    EXPECT_GT(precitane, 40);
}

TEST(BocadList, LayerNumbers) {
    const std::pair<const char*, const char*> pripady[] = {
        {"3_Teile", "3"},       {"11_freie Vermaßung", "11"}, {"0", "0"},   {"03_Teile", "03"},
        {"Teile_3", "Teile_3"}, {"12Teile", "12Teile"},       {"_3", "_3"}, {"٣_Teile", "٣"},
    };
    for (const auto& [n, c] : pripady) EXPECT_EQ(_vrstva(base::to_q(n)), base::to_q(c)) << n;
}

TEST(BocadList, UnrolledSheet) {
    HarokBocad h;
    auto& d = h.blok(u"3_Teile"_s, u"D1"_s);
    h.obdlznik(d, 0, 0, 10, 5);
    h.text(d, u"  a   b\u00a0c "_s, 3, 3);
    h.text(d, u"   "_s, 1, 1);
    h.v.mtext_na(d, u"viacriadkový"_s, 2, 2);
    h.v.text_na(d, u"otočený"_s, 4, 4, 90);
    h.odkaz(u"3_Teile"_s, u"D1"_s);
    h.blok(u"03_Teile"_s, u"D2"_s);
    h.blok(u"5_Schrauben"_s, u"PRAZDNY"_s);
    const auto doc = bocad_list_cez_subor(h);
    const Prvky pr(*doc);
    ASSERT_EQ(pr.bloky.size(), 4u);
    EXPECT_EQ(pr.bloky[0].vrstva, u"3"_s);
    EXPECT_EQ(pr.bloky[2].vrstva, u"03"_s);
    const auto diely = pr.vrstva(u"3"_s);
    ASSERT_EQ(diely.size(), 2u);
    // Two references to one block share its entities.
    EXPECT_EQ(diely[0]->meno, u"D1"_s);
    EXPECT_EQ(diely[0]->entity.get(), diely[1]->entity.get());
    EXPECT_TRUE(pr.vrstva(u"5"_s)[0]->ents().empty());
    EXPECT_TRUE(pr.vrstva(u"97"_s).empty());

    // An MTEXT stands as its lines do, where they stand.
    const auto texty = _texty_bloku(diely[0]->ents());
    ASSERT_EQ(texty.size(), 3u);
    EXPECT_EQ(texty[0], (TextBloku{u"a b c"_s, 3, 3, 0.0, 2.5}));
    EXPECT_EQ(texty[1].text, u"viacriadkový"_s);
    EXPECT_EQ(texty[1].x, 2.0);
    EXPECT_LT(texty[1].y, 2.0);
    EXPECT_EQ(texty[2].text, u"otočený"_s);
    EXPECT_EQ(texty[2].uhol, 90.0);
    EXPECT_EQ(texty[2].vyska, 2.5);
    // The box of the polylines only; the texts outside it do not widen it.
    EXPECT_EQ(_bbox(diely[0]->ents()), (Box{0, 0, 10, 5}));
    EXPECT_FALSE(_bbox(pr.vrstva(u"5"_s)[0]->ents()));
    const dxf::entities::Entity* poly = diely[0]->ents()[0];
    EXPECT_EQ(_body(*poly), (std::vector<Bod2>{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    EXPECT_THROW(_body(*diely[0]->ents()[1]), base::ValueError);
}

TEST(BocadList, AReferenceToAMissingBlockFails) {
    HarokBocad h;
    h.blok(u"3_Teile"_s, u"D1"_s);
    h.v.model().add_blockref(u"CHYBA"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(u"3_Teile"_s)}});
    const auto doc = h.zdielany();
    try {
        Prvky pr(*doc);
        FAIL() << "no error";
    } catch (const base::KeyError& e) {
        EXPECT_TRUE(e.reason().contains(u"CHYBA"_s)) << qPrintable(e.reason());
    }
}

// ---------------------------------------------------------------------------
// Parts lists

// Sheet A: the two tables side by side, one on a damaged layer name.
TEST(BocadKusovnik, SheetA) {
    HarokBocad h;
    h.harok_a();
    const auto doc = bocad_list_cez_subor(h);
    const Prvky pr(*doc);
    const auto z = kusovniky(pr);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].poz, u"2001"_s);
    EXPECT_EQ(z[0].pocet, 2);
    EXPECT_FALSE(z[0].pocet_neprecitany);
    EXPECT_EQ(z[0].x, 140.0);
    EXPECT_EQ(z[0].y, 300.0);
    EXPECT_EQ(z[1].poz, u"2002"_s);
    EXPECT_EQ(z[1].pocet, 1);
    ASSERT_EQ(z[0].riadky.size(), 3u);
    EXPECT_EQ(text(z[0].riadky[0]), u"2001 Zusammenbau 1x HEA200  L=3000"_s);
    EXPECT_EQ(text(z[0].riadky[1]), u"1001 TRAEGER 1x HEA200 S355J2 L=3000"_s);
    EXPECT_EQ(text(z[0].riadky[2]), u"1002 PLATTE 2x BL20*150 S235JR L=150"_s);
    EXPECT_EQ(z[0].riadky[2].nr, 3);
    EXPECT_EQ(z[0].riadky[1].hmotnost, 126.9);
    EXPECT_EQ(z[0].vahy, 123.5);
    EXPECT_EQ(z[0].hlavny, 0u);
    // The own row is the assembly's summary: the main part is 1001.
    EXPECT_EQ(hlavny_riadok(z[0]), &z[0].riadky[1]);
    EXPECT_EQ(hlavny_riadok(z[1])->poz, u"1003"_s);
    EXPECT_EQ(text(RiadokKusovnika{7, {}, u"7"_s, u"PLATTE"_s, 2, u"FL20"_s, u"S235JR"_s, 250.0, 0.0}),
              u"7 PLATTE 2x FL20 S235JR L=250"_s);
}

TEST(BocadKusovnik, ACountCarriedByABlockReferencesAttributeIsTheTextWhereItStands) {
    // The list's "TOTAL … 2 x" whose count is an attribute of a reference
    // placed in the list's block, or its block's constant attribute: the
    // count read as the text it stands for.
    using dxf::tags::Value;
    for (const bool konstantny : {false, true}) {
        SCOPED_TRACE(konstantny);
        HarokBocad h;
        auto& b = h.blok(QStringLiteral("97_Stuecklisten"));
        for (const T& t : hlava(100, 200, "2001", nullptr)) h.text(b, base::to_q(t.t), t.x, t.y);
        h.v.blok(u"NOSIC"_s)
            .new_entity("ATTDEF", {{"tag", Value(u"TXT"_s)},
                                   {"text", Value(konstantny ? u"2 x"_s : QString())},
                                   {"insert", Value(dxf::tags::Vec3{0, 0, 0})},
                                   {"height", Value(2.5)},
                                   {"flags", Value(konstantny ? 2LL : 0LL)}});
        dxf::entities::Insert* i = b.add_blockref(u"NOSIC"_s, {140, 200, 0});
        if (!konstantny) i->add_attrib(u"TXT"_s, u"2 x"_s, {140, 200, 0});
        // Read as a file is read (its constant attributes given to the
        // references that show them).
        QTemporaryDir d;
        const QString cesta = d.filePath(u"b.dxf"_s);
        h.v.uloz(cesta);
        const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
        const auto z = kusovniky(Prvky(*doc));
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].pocet, 2);
        EXPECT_FALSE(z[0].pocet_neprecitany);
    }
}

TEST(BocadKusovnik, HeaderCounts) {
    // The whole text after TOTAL is the count; a count text that is no count
    // of pieces is kept for the assembly's error; no count at all is 1.
    struct Pripad {
        const char* pocet;
        long long ocakavany;
        bool neprecitany;
        bool necitatelny = false;
    };
    for (const Pripad& p :
         {Pripad{"3 x", 3, false}, Pripad{"3x", 3, false}, Pripad{"x 3", 3, false}, Pripad{"12 x", 12, false},
          Pripad{nullptr, 1, true}, Pripad{"Ausführen **", 1, true}, Pripad{"99999999999999999999 x", 1, false, true},
          Pripad{"-2 x", 1, false, true}, Pripad{"1/2 x", 1, false, true}, Pripad{"zwei x", 1, false, true},
          Pripad{"2,5 x", 1, false, true}, Pripad{"-0 x", 1, false, true}, Pripad{"zwei", 1, false, true}}) {
        auto t = hlava(100, 200, "2001", p.pocet);
        const auto z = kusovnik(t);
        ASSERT_EQ(z.size(), 1u) << (p.pocet ? p.pocet : "TOTAL last");
        EXPECT_EQ(z[0].pocet, p.ocakavany) << (p.pocet ? p.pocet : "");
        EXPECT_EQ(z[0].pocet_neprecitany, p.neprecitany) << (p.pocet ? p.pocet : "");
        EXPECT_EQ(z[0].pocet_text, p.necitatelny ? u"TOTAL "_s + base::to_q(p.pocet) : QString());
    }
    // "TOTAL" stated twice: the same count is the count, another names both.
    for (const auto& [druhy, rozne] : {std::pair{"2 x", false}, std::pair{"3 x", true}}) {
        auto t = hlava(100, 200, "2001", "2 x");
        t.push_back({"TOTAL", 160, 200});
        t.push_back({druhy, 170, 200});
        const auto z = kusovnik(t);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].pocet, rozne ? 1 : 2) << druhy;
        EXPECT_EQ(z[0].pocty_rozne, rozne ? u"„TOTAL 2 x“, „TOTAL 3 x“"_s : QString()) << druhy;
    }
    // Fewer than four texts from "Pos." rightwards; a text just left of it.
    EXPECT_TRUE(kusovnik({{"Pos.", 100, 200}, {"2001", 110, 200}, {"TOTAL", 125, 200}}).empty());
    auto t = hlava(100, 200);
    t.push_back({"x", 99.95, 200});
    EXPECT_TRUE(kusovnik(t).empty());
    // Without "Nr." below: an assembly without rows.
    const auto z = kusovnik({{"Pos.", 100, 200}, {"2001", 110, 200}, {"TOTAL", 125, 200}, {"3 x", 140, 200}});
    ASSERT_EQ(z.size(), 1u);
    EXPECT_TRUE(z[0].riadky.empty());
    EXPECT_FALSE(z[0].hlavny);
    EXPECT_FALSE(z[0].vahy);
}

TEST(BocadKusovnik, RowsLinesAndColumns) {
    auto t = hlava(100, 200);
    riadok(t, 100, 185, "1", "2001", "1", "HEA200", "3000");
    riadok(t, 100, 181, "2", "1001", "2x", "HEA200", "3000");    // "2x": a count read whole
    riadok(t, 100, 179, "8", "1008", "1O", "HEA200", "3OOO");    // kept, naming the first cell that is no figure
    riadok(t, 100, 177, "3", "1002", nullptr, "FL20", nullptr);  // Stk. 1, Länge 0.0
    // Two texts nearest "Pos.": the left one wins.
    riadok(t, 100, 173, "4", "1003", "1", "FL10", "50");
    t.push_back({"1099", 100 - 38 + 17, 173});
    // 55.6/55.4 relative: one line of two groups.
    t.push_back({"5", 62, 169.6});
    t.push_back({"1005", 78, 169.4});
    // Groups 1.0 apart: two lines.
    t.push_back({"6", 62, 165});
    t.push_back({"1006", 78, 164});
    t.push_back({"Gesamtgewicht", 62, 160});
    t.push_back({"12,5", 132, 160});
    riadok(t, 100, 156, "7", "1007", "1", "FL10", "50");  // below the total line
    const auto z = kusovnik(t);
    ASSERT_EQ(z.size(), 1u);
    const auto& r = z[0].riadky;
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].poz, u"2001"_s);
    EXPECT_EQ(r[1].poz, u"1001"_s);
    EXPECT_EQ(r[1].ks, 2);
    EXPECT_EQ(r[1].chyba, QString());
    EXPECT_EQ(r[2].poz, u"1008"_s);
    EXPECT_EQ(r[2].chyba, u"„1O“ neudáva počet kusov (celé číslo od 1) (stĺpec Stk.)"_s);
    EXPECT_EQ(r[3].poz, u"1002"_s);
    EXPECT_EQ(r[3].ks, 1);
    EXPECT_EQ(r[3].dlzka, 0.0);
    EXPECT_EQ(r[4].poz, u"1003"_s);
    EXPECT_EQ(r[5].nr, 5);
    EXPECT_EQ(r[5].poz, u"1005"_s);
    EXPECT_EQ(r[6].nr, 6);
    EXPECT_EQ(r[6].poz, base::to_q(""));
    EXPECT_EQ(r[7].nr, 0);  // "1006" alone: its line starts with digits and has no "Nr." cell
    EXPECT_EQ(r[7].poz, u"1006"_s);
    EXPECT_EQ(z[0].vahy, 12.5);
    // A total-weight line with one text: no weight, and the reading stops.
    auto t2 = hlava(100, 200);
    riadok(t2, 100, 185, "1", "2001", "1", "HEA200", "3000");
    t2.push_back({"Gesamtgewicht", 62, 181});
    riadok(t2, 100, 177, "2", "1001", "1", "HEA200", "3000");
    const auto z2 = kusovnik(t2);
    EXPECT_FALSE(z2[0].vahy);
    EXPECT_EQ(z2[0].riadky.size(), 1u);
}

// Tables side by side: each reads up to its own "Bem."; a table without
// "Bem." takes the neighbour's headings too.
TEST(BocadKusovnik, TablesSideBySide) {
    auto t = hlava(100, 200, "2001");
    auto t2 = hlava(250, 200, "2002");
    t.insert(t.end(), t2.begin(), t2.end());
    riadok(t, 100, 185, "1", "2001", "1", "HEA200", "3000");
    t.push_back({"S355", 100 - 38 + 58, 185});
    riadok(t, 250, 185, "1", "2002", "1", "HEB200", "4000");
    const auto z = kusovnik(t);
    ASSERT_EQ(z.size(), 2u);
    ASSERT_EQ(z[0].riadky.size(), 1u);
    EXPECT_EQ(z[0].riadky[0].profil, u"HEA200"_s);
    EXPECT_EQ(z[0].riadky[0].material, u"S355"_s);
    ASSERT_EQ(z[1].riadky.size(), 1u);
    EXPECT_EQ(z[1].riadky[0].profil, u"HEB200"_s);
    EXPECT_EQ(z[1].riadky[0].dlzka, 4000.0);
    EXPECT_EQ(z[0].pocet, 3);
    // Without "Bem." the first table's body reaches 12 past the neighbour's
    // last heading and its rows join it.
    auto u = hlava(100, 200, "2001", "3 x", false);
    auto u2 = hlava(250, 200, "2002");
    u.insert(u.end(), u2.begin(), u2.end());
    riadok(u, 100, 185, "1", "2001", "1", "HEA200", "3000");
    riadok(u, 250, 181, "1", "2002", "1", "HEB200", "4000");
    const auto zz = kusovnik(u);
    ASSERT_EQ(zz.size(), 2u);
    ASSERT_EQ(zz[0].riadky.size(), 2u);
    EXPECT_EQ(zz[0].riadky[0].poz, u"2001"_s);
    EXPECT_EQ(zz[0].riadky[1].poz, u"2002"_s);
    EXPECT_EQ(zz[0].riadky[1].profil, u"HEB200"_s);
    EXPECT_EQ(zz[1].riadky.size(), 1u);
}

// A table without a total-weight line ends at the heading row of a table
// drawn below it; it would otherwise take that table's rows, and the twin's
// main part with them.
TEST(BocadKusovnik, ATableEndsAtTheHeadingsOfTheNextBelow) {
    auto t = hlava(100, 200, "2001");
    riadok(t, 100, 185, "1", "2001", "1", "HEA200", "3000");
    auto t2 = hlava(100, 170, "2002");
    t.insert(t.end(), t2.begin(), t2.end());
    riadok(t, 100, 155, "1", "2002", "1", "BL10", "100");
    riadok(t, 100, 151, "2", "1003", "1", "HEA200", "3000");
    const auto z = kusovnik(t);
    ASSERT_EQ(z.size(), 2u);
    ASSERT_EQ(z[0].riadky.size(), 1u);
    EXPECT_EQ(hlavny_riadok(z[0])->poz, u"2001"_s);
    EXPECT_EQ(z[1].riadky.size(), 2u);
}

TEST(BocadKusovnik, MainRowAndNumbers) {
    auto zostava = [](std::vector<RiadokKusovnika> r) {
        Zvarenec z;
        z.poz = u"2001"_s;
        z.riadky = std::move(r);
        for (std::size_t i = 0; i < z.riadky.size(); ++i)
            if (z.riadky[i].poz == z.poz) {
                z.hlavny = i;
                break;
            }
        return z;
    };
    auto r = [](const char* poz, const char* profil, double dlzka) {
        return RiadokKusovnika{0, {}, base::to_q(poz), {}, 1, base::to_q(profil), {}, dlzka, 0.0};
    };
    const Zvarenec sam = zostava({r("2001", "HEA200", 3000), r("1002", "FL20", 150)});
    EXPECT_EQ(hlavny_riadok(sam), &sam.riadky[0]);
    const Zvarenec jeden = zostava({r("2001", "HEA200", 3000), r("1001", "HEA200", 3000.4)});
    EXPECT_EQ(hlavny_riadok(jeden), &jeden.riadky[1]);
    const Zvarenec dvaja = zostava({r("2001", "HEA200", 3000), r("1001", "HEA200", 3000), r("1003", "HEA200", 2999.6)});
    EXPECT_EQ(hlavny_riadok(dvaja), &dvaja.riadky[0]);
    const Zvarenec dalej = zostava({r("2001", "HEA200", 3000), r("1001", "HEA200", 3000.5)});
    EXPECT_EQ(hlavny_riadok(dalej), &dalej.riadky[0]);
    EXPECT_EQ(hlavny_riadok(zostava({r("1001", "HEA200", 3000)})), nullptr);

    const std::pair<const char*, std::optional<double>> cisla[] = {
        {" 12,5 ", 12.5},       {"250", 250.0},       {"12.", std::nullopt},
        {"-3", std::nullopt},   {"", std::nullopt},   {"1.234,5", std::nullopt},
        {"4 kg", std::nullopt}, {".5", std::nullopt}, {"1e3", std::nullopt},
        {"١٢", 12.0},
    };
    for (const auto& [t, v] : cisla) EXPECT_EQ(_cislo(base::to_q(t)), v) << t;
}

// ---------------------------------------------------------------------------
// Scale and labels

TEST(BocadList, Scale) {
    auto mierka = [](const std::vector<std::pair<const char*, const char*>>& texty) {
        HarokBocad h;
        for (const auto& [vrstva, t] : texty) h.text(h.blok(base::to_q(vrstva)), base::to_q(t), 0, 0);
        const auto doc = h.zdielany();
        return _mierka_listu(Prvky(*doc));
    };
    const std::pair<const char*, double> pripady[] = {
        {"1:10", 10.0},      {"1 : 25", 25.0},        {"1:2,5", 2.5}, {"1:7.5", 7.5},   {"M 1:10", 10.0},
        {"1:10 (A3)", 10.0}, {"Maßstab: 1:20", 20.0}, {"2:1", 0.5},   {"1:10 A3", 0.0}, {"1:1O", 0.0}};
    for (const auto& [t, s] : pripady) EXPECT_EQ(mierka({{"99_Rahmen", t}}), s) << t;
    EXPECT_EQ(mierka({{"98_Rahmen", "1:10"}}), 0.0);
    EXPECT_EQ(mierka({}), 0.0);
    EXPECT_EQ(mierka({{"99_Rahmen", "1:20"}, {"99_Rahmen", "1:10"}}), 20.0);
    EXPECT_EQ(mierka({{"99_Rahmen", "1:0"}, {"99_Rahmen", "1:10"}}), 0.0);
}

TEST(BocadList, Labels) {
    HarokBocad h;
    auto& a = h.blok(u"23_Teilbezeichnung"_s);
    h.text(a, u"1001"_s, 0, 0);
    h.poly(a, {{1, 1}, {2, 2}, {3, 5}});
    auto& b = h.blok(u"23_Teilbezeichnung"_s);
    h.text(b, u"1002"_s, 0, 0);
    h.text(b, u"druhý"_s, 5, 5);
    h.poly(b, {{10, 10}, {11, 11}});
    h.poly(b, {{20, 20}});
    auto& c = h.blok(u"23_Teilbezeichnung"_s);
    h.ciara(c, 0, 0, 5, 5);
    auto& d = h.blok(u"23_Teilbezeichnung"_s);
    h.v.text_na(d, u"1003"_s, 100.0, 50.0, 90);
    h.v.lwpoly(d, {{0, 0}, {5, 5}}, false);
    h.ciara(d, 0, 0, 7, 7);
    auto& e = h.blok(u"23_Teilbezeichnung"_s);
    h.text(e, u"1004"_s, 7, 8);
    h.poly(e, {});  // a leader without vertices
    auto& f = h.blok(u"23_Teilbezeichnung"_s);
    h.text(f, u"1005"_s, 0, 0);
    h.v.polyciara(f, {{1, 1, 0.5}, {4, 4, 0.0}}, false, u"0"_s);  // a leader drawn as an arc
    auto& diel = h.blok(u"3_Teile"_s);
    h.text(diel, u"A"_s, 10.0, 20.0);
    h.text(diel, u"B"_s, 30.0, 40.0);
    const auto doc = bocad_list_cez_subor(h);
    const auto p = _popisy(Prvky(*doc));
    const std::vector<Popis> ocak{
        {u"1001"_s, {{1, 1}, {3, 5}}, 2.5}, {u"1002"_s, {{10, 10}, {11, 11}, {20, 20}, {20, 20}}, 2.5},
        {u"1003"_s, {{100.0, 48.0}}, 2.5},  {u"1004"_s, {{7, 6}}, 2.5},
        {u"1005"_s, {{1, 1}, {4, 4}}, 2.5}, {u"A"_s, {{10.0, 18.0}}, 2.5},
        {u"B"_s, {{30.0, 38.0}}, 2.5}};
    EXPECT_EQ(p, ocak);
}

// ---------------------------------------------------------------------------
// Main-part views

TEST(BocadPohlady, SheetA) {
    HarokBocad h;
    h.harok_a();
    const auto doc = bocad_list_cez_subor(h);
    const Prvky pr(*doc);
    const auto z = kusovniky(pr);
    const Pohlady p = pohlady_dielov(pr, z, 10);
    ASSERT_EQ(p.keys(), (std::vector<QString>{u"2001"_s, u"2002"_s}));
    // The labelled elevation, then the plan joined above it; the plate is no view.
    EXPECT_EQ(p.at(u"2001"_s),
              (std::vector<Pohlad>{{u"E2001"_s, {100, 100, 400, 119}}, {u"P2001"_s, {100, 139, 400, 159}}}));
    EXPECT_EQ(p.at(u"2002"_s), (std::vector<Pohlad>{{u"E2002"_s, {100, 400, 400, 419}}}));
}

// The search's bounds on small sheets of one assembly (HEA200 3000 at 1:10,
// so 19 or 20 high and 30 … 301.85 wide), labelled at the elevation.
TEST(BocadPohlady, Bounds) {
    struct Blok {
        const char* meno;
        Box bb;
    };
    auto hladaj = [](const std::vector<Blok>& bloky, Bod2 stitok = {150, 110}, const char* text = "2001",
                     const char* profil = "HEA200", const char* dlzka = "3000") {
        HarokBocad h;
        auto& k = h.blok(u"97_x"_s);
        auto t = hlava(140, 300);
        riadok(t, 140, 285, "1", "2001", "1", profil, dlzka);
        for (const T& x : t) h.text(k, base::to_q(x.t), x.x, x.y);
        for (const Blok& b : bloky)
            h.obdlznik(h.blok(u"3_Teile"_s, base::to_q(b.meno)), b.bb.x0, b.bb.y0, b.bb.x1, b.bb.y1);
        auto& l = h.blok(u"23_x"_s);
        h.text(l, base::to_q(text), 0, 0);
        h.poly(l, {{0, 0}, stitok});
        const auto doc = h.zdielany();
        const Prvky pr(*doc);
        const auto z = kusovniky(pr);
        QStringList mena;
        const Pohlady vsetky = pohlady_dielov(pr, z, 10);
        for (const Pohlad& p : vsetky.at(u"2001"_s)) mena << p.meno;
        return mena;
    };
    const QStringList E{u"E"_s};
    // Heights 1.4 mm off h count, 1.6 mm off do not.
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119.14}}}), E);
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119.16}}}).isEmpty());
    // Widths: above 1.006 × 300 + 0.05, below a tenth.
    EXPECT_EQ(hladaj({{"E", {100, 100, 401.84, 119}}}), E);
    EXPECT_TRUE(hladaj({{"E", {100, 100, 401.9, 119}}}).isEmpty());
    EXPECT_TRUE(hladaj({{"E", {100, 100, 129.9, 119}}}, {110, 110}).isEmpty());
    // A leader end 0.3 outside the box counts. One that stops short of
    // every part counts for the part nearest to it, up to the label's text
    // height (2.5) away, and not where another part is as near.
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}}, {150, 119.3}), E);
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}}, {150, 119.31}), E);
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}}, {150, 121.5}), E);
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119}}}, {150, 121.51}).isEmpty());
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119}}, {"X", {100, 121, 130, 125}}}, {110, 120.2}).isEmpty());
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"X", {100, 121, 130, 125}}}, {110, 119.8}), E);
    // A label of another number does not count.
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119}}}, {150, 110}, "1002").isEmpty());
    // No main row length, an unknown profile.
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119}}}, {150, 110}, "2001", "HEA200", "0").isEmpty());
    EXPECT_TRUE(hladaj({{"E", {100, 100, 400, 119}}}, {150, 110}, "2001", "XYZ200").isEmpty());
    // Of two labelled views one narrower than 98 % of the other is not taken
    // as labelled, but joins when it stands right above.
    const QStringList EP{u"E"_s, u"P"_s};
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 119, 393, 139}}}, {150, 119}), E);
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 119, 400, 139}}}), EP);  // touching: gap 0
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 219, 400, 239}}}), EP);  // gap 100
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 219.01, 400, 239.01}}}), E);
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 118, 400, 138}}}), E);  // overlapping
    // The same height is refused for a section whose h and b differ.
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 139, 400, 158.1}}}), E);
    // A third block of that width and start in the gap prevents the join; a
    // narrower one does not.
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 159, 400, 179}}, {"X", {100, 130, 400, 145}}}), E);
    EXPECT_EQ(hladaj({{"E", {100, 100, 400, 119}}, {"P", {100, 159, 400, 179}}, {"X", {100, 130, 399.8, 145}}}), EP);
}

// Two assemblies whose main parts would fit one block: the first takes it.
TEST(BocadPohlady, ABlockBelongsToTheFirstAssembly) {
    HarokBocad h;
    auto& k = h.blok(u"97_x"_s);
    std::vector<T> t = hlava(140, 300, "2001");
    riadok(t, 140, 285, "1", "2001", "1", "HEA200", "3000");
    std::vector<T> t2 = hlava(140, 200, "2002");
    riadok(t2, 140, 185, "1", "2002", "1", "HEA200", "3000");
    t.insert(t.end(), t2.begin(), t2.end());
    for (const T& x : t) h.text(k, base::to_q(x.t), x.x, x.y);
    h.obdlznik(h.blok(u"3_Teile"_s, u"E"_s), 100, 100, 400, 119);
    for (const char* n : {"2001", "2002"}) {
        auto& l = h.blok(u"23_x"_s);
        h.text(l, base::to_q(n), 0, 0);
        h.poly(l, {{0, 0}, {150, 110}});
    }
    const auto doc = h.zdielany();
    const Prvky pr(*doc);
    const auto p = pohlady_dielov(pr, kusovniky(pr), 10);
    EXPECT_EQ(p.at(u"2001"_s).size(), 1u);
    EXPECT_TRUE(p.at(u"2002"_s).empty());
}

}  // namespace list_test
