// The Tekla drawing driver on synthetic sheets written to DXF files and read
// through the program's own loading and view reader: a single-part sheet,
// an assembly sheet with material lists, bought and catalogue items, and the
// small rules the driver applies to views and labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string_view>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/tests/tekla_harok.hpp"

namespace tekla_dxf_test {

using namespace tekla;
using namespace tekla::tekla_dxf;
using namespace tekla::zahlbenia;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

using teklatest::Harok;
using teklatest::jednodielny;
using teklatest::L;
using teklatest::Zaznamnik;

const Vysledok* najdi(const std::vector<Vysledok>& out, const char* poz) {
    for (const Vysledok& r : out)
        if (r.pozicia == base::to_q(poz)) return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------

TEST(TeklaDriver, SinglePartSheet) {
    Harok h = jednodielny();
    Zaznamnik z;
    const std::vector<Vysledok> out = spracuj(h.uloz(u"t1.dxf"_s), z.sluzby());
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out.front();
    EXPECT_EQ(r.pozicia, u"P12"_s);
    EXPECT_EQ(r.pocet, 2);
    EXPECT_EQ(r.profil, u"PL10*220"_s);  // the list's profile over the label's
    EXPECT_EQ(r.dlzka, 500.0);
    EXPECT_EQ(r.dlzka_popis, 500.0);
    EXPECT_EQ(r.akost, u"S235JR"_s);
    EXPECT_EQ(r.zdroj, u"Tekla"_s);
    EXPECT_EQ(r.kod, u"B"_s);
    // The label's plate 200 wide against the list's 220: both named.
    EXPECT_EQ(r.kontrola.value(0),
              u"profil dielu: značka dielu „PL10*200“, kusovník dielu „PL10*220“ — výkres "
              u"neuvádza jeden profil, ručne"_s)
        << r.kontrola.join(u" | "_s).toStdString();
    // Both views reach the interpreter, the edge view through the heading
    // above it; the sheet scale goes along unchanged.
    ASSERT_EQ(z.volania.size(), 1u);
    EXPECT_EQ(z.volania.front().vidy, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(z.volania.front().mierka, 10.0);

    // Without an interpreter, the part is never passed as done.
    SluzbyTekly bez = SLUZBY();
    ASSERT_TRUE(bez.spracuj_diel);  // this build's interpreter by default
    bez.spracuj_diel = {};
    const std::vector<Vysledok> out2 = spracuj(h.uloz(u"t1b.dxf"_s), bez);
    ASSERT_EQ(out2.size(), 1u);
    EXPECT_EQ(out2.front().kontrola.value(1), BEZ_INTERPRETA);
}

TEST(TeklaDriver, SinglePartListCountAndGrade) {
    struct Pripad {
        const char* popis;
        bool nadpis;
        const char* mark;
        const char* pocet;
        int ocak_pocet;
        const char* ocak_akost;
        QStringList ocak_varovania;
    };
    const std::vector<Pripad> pripady = {
        {"the list's own count", false, "P12", "3", 3, "S235JR", {}},
        {"the heading's count first", true, "P12", "3", 2, "S235JR", {}},
        // A list of another mark: 1 piece, and no word that the sheet
        // states no count (the list states one; the refusal of the mark
        // names the list).
        {"a list of another mark gives no count or grade", false, "P5", "3", 1, "", {}},
        {"an unreadable count is 1 and said so",
         false,
         "P12",
         "zwei",
         1,
         "S235JR",
         {u"kusovník dielu: počet „zwei“ nie je číslo — počet 1, overiť"_s}},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        Harok h = jednodielny(p.nadpis, p.mark, p.pocet);
        Zaznamnik z;
        const std::vector<Vysledok> out = spracuj(h.uloz(QStringLiteral("t1p%1.dxf").arg(++i)), z.sluzby());
        ASSERT_FALSE(out.empty()) << p.popis;
        EXPECT_EQ(out.front().pocet, p.ocak_pocet) << p.popis;
        EXPECT_EQ(out.front().akost, base::to_q(p.ocak_akost)) << p.popis;
        EXPECT_EQ(out.front().varovania, p.ocak_varovania) << p.popis;
        // The list's profile and length reach the views whatever its mark.
        EXPECT_EQ(out.front().profil, u"PL10*220"_s) << p.popis;
    }
}

// An assembly list whose row leaves its count empty states none: the part
// is 1 piece with the warning where nothing else states a count, and takes
// the heading's where one does (the row's 1 was written over the heading's
// count); a row no view draws says it as well. A row's count stands as it is.
TEST(TeklaDriver, AnAssemblyListRowWithoutItsCountStatesNone) {
    const QString neuvedeny = u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s;
    struct Pripad {
        const char* popis;
        bool nadpis;
        std::vector<std::array<const char*, 5>> rady;
        const char* poz;
        int ocak_pocet;
        bool varovanie;
    };
    const std::vector<Pripad> pripady = {
        {"a row without its count, nothing else", false, {{"P12", "PL10*200", "S235JR", "", "500"}}, "P12", 1, true},
        {"a row without its count under a heading", true, {{"P12", "PL10*200", "S235JR", "", "500"}}, "P12", 2, false},
        {"a row with its count", false, {{"P12", "PL10*200", "S235JR", "4", "500"}}, "P12", 4, false},
        {"a row no view draws, without its count",
         false,
         {{"P12", "PL10*200", "S235JR", "4", "500"}, {"P14", "PL10*200", "S235JR", "", "300"}},
         "P14",
         1,
         true},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        Harok h;
        h.obdlznik(u"Part-1-101 - 1"_s, 100, 100, 150, 120);
        h.kruhy(u"Bolt-1-102 - 1"_s, {{{105, 110, 1.1}}, {{145, 110, 1.1}}});
        h.kota(u"StraightDimension-1-103 - 1"_s, "500", 100, 150, 94);
        h.znacka(u"Mark-1-106 - 1"_s, {u"PL10*200 ... 500"_s, u"Pos. P12"_s}, 120, 115);
        if (p.nadpis) h.texty(u"Unknown-1-300 - 1"_s, {{"Pos. P12,", 110, 135}, {"Anz. 2", 125, 135}});
        h.texty(u"Unknown-1-400"_s, {{"1:10", 300, 10}});
        h.kusovnik(u"Unknown-1-9100"_s, p.rady);
        Zaznamnik z;
        const std::vector<Vysledok> out = spracuj(h.uloz(QStringLiteral("t1z%1.dxf").arg(++i)), z.sluzby());
        const Vysledok* r = najdi(out, p.poz);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->pocet, p.ocak_pocet);
        EXPECT_EQ(r->varovania.contains(neuvedeny), p.varovanie) << r->varovania.join(u" | "_s).toStdString();
        if (std::string_view(p.poz) == "P12")
            EXPECT_TRUE(r->kontrola.isEmpty()) << r->kontrola.join(u" | "_s).toStdString();
    }
}

// A sheet of two plates, P12 and P13, whose single-part list stacks a row
// for each above its captions: each part takes the count and grade of its
// own row, in either order and with headings or without (the second part
// was written with count 1 and no grade, exit 0); two rows of one mark in
// other grades, a heading's grade against its row's, and a row no view
// draws are each named.
TEST(TeklaDriver, EachRowOfTheSinglePartListIsItsPartsOrNamed) {
    using Rad = std::array<const char*, 5>;
    const auto harok = [](const std::vector<Rad>& rady, bool nadpisy, const char* akost_nadpisu) {
        Harok h;
        h.obdlznik(u"Part-1-101 - 1"_s, 100, 100, 150, 120);
        h.kruhy(u"Bolt-1-102 - 1"_s, {{{105, 110, 1.1}}, {{145, 110, 1.1}}});
        h.kota(u"StraightDimension-1-103 - 1"_s, "500", 100, 150, 94);
        h.znacka(u"Mark-1-106 - 1"_s, {u"PL10*200 ... 500"_s, u"Pos. P12"_s}, 120, 115);
        h.obdlznik(u"Part-1-501 - 3"_s, 100, 300, 150, 320);
        h.kruhy(u"Bolt-1-502 - 3"_s, {{{105, 310, 1.1}}, {{145, 310, 1.1}}});
        h.kota(u"StraightDimension-1-503 - 3"_s, "500", 100, 150, 294);
        h.znacka(u"Mark-1-506 - 3"_s, {u"PL10*200 ... 500"_s, u"Pos. P13"_s}, 120, 315);
        if (nadpisy) {
            if (akost_nadpisu)
                h.texty(u"Unknown-1-300 - 1"_s,
                        {{"Pos. P12,", 110, 135}, {"Anz. 2,", 125, 135}, {akost_nadpisu, 140, 135}});
            else
                h.texty(u"Unknown-1-300 - 1"_s, {{"Pos. P12,", 110, 135}, {"Anz. 2", 125, 135}});
            h.texty(u"Unknown-1-600 - 3"_s, {{"Pos. P13,", 110, 335}, {"Anz. 5", 125, 335}});
        }
        h.texty(u"Unknown-1-400"_s, {{"1:10", 300, 10}});
        std::vector<std::tuple<const char*, double, double>> t = {
            {"MARK", 400, 0}, {"PROFILE", 430, 0}, {"MATERIAL", 460, 0}, {"QUANTITY", 490, 0}, {"LENGTH", 520, 0}};
        double y = 0;
        for (const Rad& r : rady) {
            y += 3;
            for (int i = 0; i < 5; ++i) t.push_back({r[i], 400 + 30.0 * i, y});
        }
        h.texty(u"workshop_part_list-1"_s, t);
        return h;
    };
    const Rad p12 = {"P12", "PL10*200", "S235JR", "2", "500"}, p13 = {"P13", "PL10*200", "S355J2", "5", "500"};
    struct Ocak {
        const char* poz;
        int pocet;
        const char* akost;
        const char* chyba;  // the record's error, none: no error
    };
    struct Pripad {
        const char* popis;
        std::vector<Rad> rady;
        bool nadpisy;
        const char* akost_nadpisu;
        std::vector<Ocak> ocak;
    };
    const std::vector<Pripad> pripady = {
        {"two rows, no headings",
         {p12, p13},
         false,
         nullptr,
         {{"P12", 2, "S235JR", nullptr}, {"P13", 5, "S355J2", nullptr}}},
        {"two rows the other way",
         {p13, p12},
         false,
         nullptr,
         {{"P12", 2, "S235JR", nullptr}, {"P13", 5, "S355J2", nullptr}}},
        {"two rows under headings",
         {p12, p13},
         true,
         nullptr,
         {{"P12", 2, "S235JR", nullptr}, {"P13", 5, "S355J2", nullptr}}},
        {"a second row of P12 in another grade",
         {p12, p13, {"P12", "PL10*200", "S355J2", "2", "500"}},
         false,
         nullptr,
         {{"P12", 2, "S235JR",
           "akosť dielu: kusovník dielu „S235JR“, kusovník dielu „S355J2“ — výkres neuvádza jednu akosť"},
          {"P13", 5, "S355J2", nullptr}}},
        {"a row no view draws",
         {p12, p13, {"P14", "PL10*300", "S235JR", "4", "800"}},
         false,
         nullptr,
         {{"P12", 2, "S235JR", nullptr},
          {"P13", 5, "S355J2", nullptr},
          {"P14", 4, "S235JR",
           "kusovník dielu (riadok značky „P14“): vo výkrese nie je pohľad dielu so značkou „P14“"}}},
        {"a heading's grade against its row's",
         {p12, p13},
         true,
         "S355J2",
         {{"P12", 2, "S235JR", "akosť dielu: nadpis „S355J2“, kusovník dielu „S235JR“ — výkres neuvádza jednu akosť"},
          {"P13", 5, "S355J2", nullptr}}},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        Harok h = harok(p.rady, p.nadpisy, p.akost_nadpisu);
        Zaznamnik z;
        const std::vector<Vysledok> out = spracuj(h.uloz(QStringLiteral("rows%1.dxf").arg(++i)), z.sluzby());
        EXPECT_EQ(out.size(), p.ocak.size());
        for (const Ocak& o : p.ocak) {
            const Vysledok* r = najdi(out, o.poz);
            ASSERT_NE(r, nullptr) << o.poz;
            EXPECT_EQ(r->pocet, o.pocet) << o.poz;
            EXPECT_EQ(r->akost, base::to_q(o.akost)) << o.poz;
            const QString k = r->kontrola.join(u" | "_s);
            if (o.chyba) EXPECT_TRUE(k.contains(QString::fromUtf8(o.chyba))) << o.poz << ": " << k.toStdString();
            else
                EXPECT_TRUE(k.isEmpty()) << o.poz << ": " << k.toStdString();
        }
    }
}

TEST(TeklaDriver, TheConversionDriverReadsTeklaThroughThisReader) {
    Harok h = jednodielny();
    const QString cesta = h.uloz(u"t1c.dxf"_s);
    const drawing::prevod::Zoznam s = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.front().pozicia, u"P12"_s);
    EXPECT_EQ(s.front().pocet, 2);
    EXPECT_EQ(s.front().zdroj, u"Tekla"_s);
}

// An assembly sheet: a detail view of b/5, an assembly view with six Part
// blocks marked by single-text marks, the material list (3 assemblies) and a
// second list repeating b/5 with another quantity.
Harok zostava(bool rival) {
    Harok h;
    h.obdlznik(u"Part-2-10 - 6"_s, 0, 0, 300, 20);
    h.kota(u"StraightDimension-2-11 - 6"_s, "3000", 0, 300, -6);
    h.znacka(u"Mark-2-12 - 6"_s, {u"HEA200 ... 3000 Pos. b/5"_s}, 150, 10);
    // Assembly view 7 at 1:10: the plate P20 (20 × 10 drawn = 200 × 100),
    // four small blocks and a bar.
    h.obdlznik(u"Part-2-20 - 7"_s, 0, 200, 20, 210);
    for (int i = 0; i < 4; ++i) h.obdlznik(QStringLiteral("Part-2-%1 - 7").arg(21 + i), 40 + 20 * i, 200, 50 + 20 * i, 205);
    h.obdlznik(u"Part-2-25 - 7"_s, 0, 230, 100, 234);
    h.kota(u"StraightDimension-2-26 - 7"_s, "200", 0, 20, 190);
    h.znacka(u"Mark-2-27 - 7"_s, {u"P20"_s}, 5, 205);
    h.znacka(u"Mark-2-28 - 7"_s, {u"P9"_s}, 45, 202);
    // Two flat bars drawn in detail views with a two-line mark (no length).
    h.obdlznik(u"Part-2-30 - 8"_s, 0, 400, 12, 404);
    h.znacka(u"Mark-2-31 - 8"_s, {u"P1/1"_s, u"FL 40x5"_s}, 6, 402);
    if (rival) {
        h.obdlznik(u"Part-2-32 - 9"_s, 0, 500, 12, 504);
        h.znacka(u"Mark-2-33 - 9"_s, {u"P1/2"_s, u"FL 40x5"_s}, 6, 502);
    }
    h.kusovnik(u"Unknown-2-600"_s,
               {{"b/5", "HEA200", "S355J2", "2", "3000"},
                {"P20", "PL10*100", "S235", "1", "200"},
                {"P9", "HEA100", "", "1", "50"},
                {"P1*", "FL 40x5", "S235", "4", "120"},
                {"X9", "HEA100", "", "1", "50"}},
               "ASSEMBLY : B7 : 3 -PCS");
    h.kusovnik(u"Unknown-2-601"_s, {{"b/5", "HEA200", "S235", "7", "3000"}});
    return h;
}

// What each record took of the sheet outside its views is handed to the
// account of the sheet: the heading "Pos. P12, Anz. 2", the single-part
// list and the assembly list's row of P12 go to P12 as read from, the row
// of a position no view draws to that row's record. A list whose mark no
// record has, on a single-part sheet, is named by the part: handed to it as
// named, never as read from.
TEST(TeklaDriver, TheHeadingsListsAndRowsEachRecordTookAreHandedToTheAccount) {
    const auto vlozenia = [](Harok& h, const QString& meno) {
        QStringList out;
        for (dxf::entities::Entity* e : h.v.model().query("INSERT"))
            if (e->dxf().get_str("name") == meno) out << e->handle();
        return out;
    };
    const auto texty = [](Harok& h, const QString& meno, const char* text) {
        QStringList out;
        for (dxf::entities::Entity* e : h.v.doc().blocks().get(meno)->query("TEXT"))
            if (e->dxf().get_str("text") == base::to_q(text)) out << e->handle();
        return out;
    };
    const auto ma = [](const std::vector<QString>& v, const QStringList& h) {
        return !h.isEmpty() && std::all_of(h.begin(), h.end(), [&](const QString& x) {
            return std::find(v.begin(), v.end(), x) != v.end();
        });
    };
    {
        Harok h = jednodielny();
        h.kusovnik(u"Unknown-1-600"_s,
                   {{"P12", "PL10*220", "S235JR", "2", "500"}, {"P99", "FL 40x5", "S235", "4", "120"}});
        Zaznamnik z;
        const std::vector<Vysledok> out = spracuj(h.uloz(u"ucet1.dxf"_s), z.sluzby());
        ASSERT_EQ(out.size(), 2u);
        ASSERT_TRUE(out[0]._ucet.v && out[1]._ucet.v);
        const std::vector<QString>& p12 = out[0]._ucet.v->prvky;
        EXPECT_TRUE(ma(p12, vlozenia(h, u"Unknown-1-300 - 1"_s)));
        EXPECT_TRUE(ma(p12, vlozenia(h, u"workshop_part_list-1"_s)));
        EXPECT_TRUE(ma(p12, texty(h, u"Unknown-1-600"_s, "P12")));
        EXPECT_FALSE(ma(p12, texty(h, u"Unknown-1-600"_s, "P99")));
        EXPECT_EQ(out[1].pozicia, u"P99"_s);
        EXPECT_TRUE(ma(out[1]._ucet.v->prvky, texty(h, u"Unknown-1-600"_s, "P99")));
    }
    {
        Harok h = jednodielny(true, "P13");
        Zaznamnik z;
        const std::vector<Vysledok> out = spracuj(h.uloz(u"ucet2.dxf"_s), z.sluzby());
        ASSERT_EQ(out.size(), 1u);
        ASSERT_TRUE(out[0]._ucet.v);
        EXPECT_TRUE(ma(out[0]._ucet.v->pomenovane, vlozenia(h, u"workshop_part_list-1"_s)));
        EXPECT_FALSE(ma(out[0]._ucet.v->prvky, vlozenia(h, u"workshop_part_list-1"_s)));
        EXPECT_TRUE(ma(out[0]._ucet.v->prvky, vlozenia(h, u"Unknown-1-300 - 1"_s)));
        EXPECT_TRUE(out[0].kontrola.join(u" | "_s).contains(u"kusovník dielu (značka „P13“)"_s))
            << out[0].kontrola.join(u" | "_s).toStdString();
    }
}

TEST(TeklaDriver, AssemblySheet) {
    Harok h = zostava(true);
    Zaznamnik z;
    const std::vector<Vysledok> out = spracuj(h.uloz(u"t3.dxf"_s), z.sluzby());
    QStringList poradie;
    for (const Vysledok& r : out) poradie << r.pozicia;
    // Drawn positions in view order, then the list rows without views.
    EXPECT_EQ(poradie, (QStringList{u"b/5"_s, u"P1/1"_s, u"P1/2"_s, u"P20"_s, u"P9"_s, u"P1*"_s, u"X9"_s}));

    const Vysledok* b5 = najdi(out, "b/5");
    ASSERT_NE(b5, nullptr);
    EXPECT_EQ(b5->pocet, 6);  // the first list: 2 per assembly × 3
    EXPECT_EQ(b5->akost, u"S355J2"_s);
    EXPECT_EQ(b5->varovania,
              QStringList{u"kusovník: položka b/5 je aj v ďalšej tabuľke s počtom 7 ks — platí prvá tabuľka (6 ks), overiť"_s});

    // The plate seen only in the assembly view is taken from it at its scale.
    const Vysledok* p20 = najdi(out, "P20");
    ASSERT_NE(p20, nullptr);
    EXPECT_EQ(p20->pocet, 3);
    EXPECT_EQ(p20->dlzka, 200.0);
    EXPECT_EQ(p20->montaz_pohlady, QStringList{u"7"_s});
    EXPECT_EQ(p20->varovania,
              QStringList{u"plech bez vlastného detailu — tvar z montážneho pohľadu 7 (presná kresba, bez kót) — overiť"_s});
    bool p20_vylozeny = false;
    for (const auto& v : z.volania)
        if (v.poz == u"P20"_s) {
            p20_vylozeny = true;
            EXPECT_EQ(v.vidy, QStringList{u"7"_s});
            EXPECT_EQ(v.pevna, 10.0);
        }
    EXPECT_TRUE(p20_vylozeny);

    // A non-plate row marked only in the assembly view, and a row no view names.
    EXPECT_EQ(najdi(out, "P9")->kontrola,
              QStringList{u"položka kusovníka bez vlastného detailu vo výkrese — označená len v montážnom pohľade 7, ručne"_s});
    EXPECT_EQ(najdi(out, "X9")->kontrola,
              QStringList{u"položka kusovníka bez vlastného detailu vo výkrese — značka vo výkrese nenájdená, ručne"_s});
    // Two rival bars: neither takes the starred row, which stays a row of its own.
    EXPECT_EQ(najdi(out, "P1/1")->pocet, 1);
    EXPECT_EQ(najdi(out, "P1*")->pocet, 12);
    EXPECT_EQ(najdi(out, "P1*")->dlzka, 120.0);
}

TEST(TeklaDriver, StarredRowGoesToTheOnlyMatchingBar) {
    Harok h = zostava(false);
    Zaznamnik z;
    const std::vector<Vysledok> out = spracuj(h.uloz(u"t3b.dxf"_s), z.sluzby());
    EXPECT_EQ(najdi(out, "P1*"), nullptr);
    const Vysledok* p = najdi(out, "P1/1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pocet, 12);
    EXPECT_EQ(p->dlzka, 120.0);
    EXPECT_EQ(p->akost, u"S235"_s);
}

// ---------------------------------------------------------------------------
// The driver's merge rules over views as the reader hands them over

// A view with one rectangle (x0..x1 × y0..y1) of `bloky` Part blocks.
TPohladPtr v_(const char* vid, double x0, double y0, double x1, double y1, const char* poz = "",
              const char* prof = "", double dl = 0, int bloky = 1, std::vector<QStringList> znacky = {}) {
    auto v = std::make_shared<TPohlad>();
    v->vid = base::to_q(vid);
    v->segs = {{x0, y0, x1, y0, {}}, {x1, y0, x1, y1, {}}, {x1, y1, x0, y1, {}}, {x0, y1, x0, y0, {}}};
    v->pozicia = base::to_q(poz);
    v->profil = base::to_q(prof);
    v->dlzka = dl;
    for (int i = 0; i < bloky; ++i) v->bloky << QStringLiteral("Part-1-%1 - %2").arg(i).arg(base::to_q(vid));
    v->znacky_dielu = std::move(znacky);
    return v;
}

std::vector<Vysledok> spusti(Harok& h, const char* subor, Pohlady vs, Zaznamnik& z) {
    SluzbyTekly s = z.sluzby();
    s.nacitaj_pohlady = [vs](const dxf::entities::Document&, const ZuzenieNaDiel&) {
        Pohlady kopia;
        for (const TPohladPtr& v : vs) kopia.push_back(std::make_shared<TPohlad>(*v));
        return kopia;
    };
    return spracuj(h.uloz(base::to_q(subor)), s);
}

QStringList pozicie(const std::vector<Vysledok>& out) {
    QStringList p;
    for (const Vysledok& r : out) p << r.pozicia;
    return p;
}

TEST(TeklaMerge, HeadingLendsItsPositionToAnUnlabelledView) {
    struct Pripad {
        const char* popis;
        double hx;     // x of the P7 heading's centre
        double posun;  // P7's own view is posun..posun + 100 (the unlabelled one 0..100)
        bool pridany;
    };
    for (const Pripad& p : {Pripad{"within the box", 50, 0, true}, Pripad{"0.9 left of the box", -0.9, 0, true},
                            Pripad{"1.1 left of the box", -1.1, 0, false},
                            Pripad{"own view overlaps 80 %", 50, 20, true},
                            Pripad{"own view overlaps 79 %", 50, 21, false}}) {
        Harok h;
        h.texty(u"Unknown-1-1 - 2"_s, {{"Pos. P7, Anz. 3", p.hx, 60}});
        h.texty(u"Unknown-1-2 - 2"_s, {{"Pos. P8, Anz. 1", 50, 90}});  // farther above
        Zaznamnik z;
        static int i = 0;
        const auto out = spusti(h, QStringLiteral("m3_%1.dxf").arg(++i).toUtf8().constData(),
                                {v_("1", p.posun, 200, p.posun + 100, 220, "P7", "HEA200", 500),
                                 v_("8", 0, 300, 100, 320, "P8", "HEA200", 500), v_("2", 0, 0, 100, 20)},
                                z);
        ASSERT_FALSE(z.volania.empty()) << p.popis;
        EXPECT_EQ(z.volania.front().vidy.size(), p.pridany ? 2 : 1) << p.popis;
        EXPECT_EQ(najdi(out, "P7")->pocet, 3) << p.popis;
    }
    // Two headings at one height: the smaller position text is the candidate.
    Harok h;
    h.texty(u"Unknown-1-1 - 2"_s, {{"Pos. P9, Anz. 1", 50, 60}});
    h.texty(u"Unknown-1-2 - 2"_s, {{"Pos. P10, Anz. 1", 50, 60}});
    Zaznamnik z;
    spusti(h, "m3_tie.dxf",
           {v_("1", 0, 200, 100, 220, "P9", "HEA200", 500), v_("3", 0, 300, 100, 320, "P10", "HEA200", 500),
            v_("2", 0, 0, 100, 20)},
           z);
    ASSERT_EQ(z.volania.size(), 2u);
    EXPECT_EQ(z.volania[0].vidy, QStringList{u"1"_s});
    EXPECT_EQ(z.volania[1].vidy, (QStringList{u"3"_s, u"2"_s}));  // "P10" < "P9" as text
}

TEST(TeklaMerge, AssemblyMarksWildcardOrderAndUnreadableLength) {
    // An unlabelled single-block view takes the first single-line mark that
    // names a listed position without a detail; B then stays a list row.
    {
        Harok h;
        h.kusovnik(u"Unknown-1-600"_s, {{"A1", "HEA200", "", "1", "100"}, {"B1", "HEA200", "", "1", "100"},
                                        {"C1", "HEA200", "", "1", "100"}});
        Zaznamnik z;
        const auto out = spusti(h, "m6.dxf",
                                {v_("1", 0, 0, 10, 5, "C1", "HEA200", 100),
                                 v_("2", 0, 100, 10, 105, "", "", 0, 1, {{u"C1"_s}, {u"A1"_s}, {u"B1"_s}}),
                                 v_("3", 0, 200, 10, 205, "", "", 0, 2, {{u"B1"_s}})},
                                z);
        EXPECT_EQ(pozicie(out), (QStringList{u"C1"_s, u"A1"_s, u"B1"_s}));
        EXPECT_EQ(najdi(out, "A1")->profil, u"HEA200"_s);
        EXPECT_TRUE(najdi(out, "A1")->kontrola.isEmpty());
        // The two-block view is never taken; it only marks B1.
        EXPECT_EQ(najdi(out, "B1")->kontrola,
                  QStringList{u"položka kusovníka bez vlastného detailu vo výkrese — označená len v montážnom pohľade 2, 3, ručne"_s});
    }
    // Wildcard rows depend on position order: A13 first takes its row, and is
    // then no rival of A12; in the other order A13 blocks A12.
    for (const bool a13_prvy : {true, false}) {
        Harok h;
        h.kusovnik(u"Unknown-1-600"_s, {{"A13*", "FL 30x5", "", "2", "10"}, {"A12*", "FL 40x5", "", "3", "20"}});
        Pohlady vs = {v_("1", 0, 0, 10, 5, "A13", "FL30x5"), v_("2", 0, 100, 10, 105, "A13", "FL 40x5"),
                      v_("3", 0, 200, 10, 205, "A12", "FL 40x5")};
        if (!a13_prvy) vs = {vs[2], vs[0], vs[1]};
        Zaznamnik z;
        const auto out = spusti(h, a13_prvy ? "m5a.dxf" : "m5b.dxf", vs, z);
        EXPECT_EQ(najdi(out, "A13")->pocet, 2) << a13_prvy;
        EXPECT_EQ(najdi(out, "A12")->pocet, a13_prvy ? 3 : 1) << a13_prvy;
        EXPECT_EQ(najdi(out, "A12*") != nullptr, !a13_prvy) << a13_prvy;
    }
    // An unreadable list length ends the pair: the count stays the heading's or 1.
    {
        Harok h;
        h.kusovnik(u"Unknown-1-600"_s, {{"D1", "HEA200", "", "4", "n/a"}});
        Zaznamnik z;
        const auto out = spusti(h, "m7.dxf", {v_("1", 0, 0, 10, 5, "D1", "HEA200")}, z);
        EXPECT_EQ(najdi(out, "D1")->pocet, 1);
        EXPECT_EQ(najdi(out, "D1")->dlzka, 0.0);
    }
}

// ---------------------------------------------------------------------------
// Bought and catalogue items

Harok polozky() {
    Harok h;
    int id = 100;
    auto meno = [&](const char* typ, int vid) { return QStringLiteral("%1-3-%2 - %3").arg(base::to_q(typ)).arg(++id).arg(vid); };
    // Nut: any view.
    h.obdlznik(meno("Part", 1), 0, 0, 2.4, 1.3);
    h.znacka(meno("Mark", 1), {u"NUT_M16 ... 13 Pos. n1"_s}, 1, 0.5);
    // Washer 3 thick: edge view 0.6 × 6.0 at 1:5, hole edges hidden 3.4 apart.
    h.ciary(meno("Part", 2), {{100, 0, 100.6, 0},
                              {100.6, 0, 100.6, 6},
                              {100.6, 6, 100, 6},
                              {100, 6, 100, 0},
                              {100, 1.3, 100.6, 1.3, "DASHED"},
                              {100, 4.7, 100.6, 4.7, "DASHED"}});
    {
        dxf::entities::BaseLayout& b = h.blok(meno("StraightDimension", 2));
        h.v.ciara(b, 100, -3, 100.6, -3);
        h.v.ciara(b, 100, -3, 100, -1);
        h.v.ciara(b, 100.6, -3, 100.6, -1);
        h.text(b, u"3"_s, 100.3, -2.5);
    }
    h.znacka(meno("Mark", 2), {u"WASHER_M16 ... 3 Pos. w1"_s}, 100.3, 3);
    // Kick-plate strip 1000 long at 1:10: side view 3.1 high with a 45° far
    // end, face view 14.4 high with four holes and their mark.
    h.ciary(meno("Part", 3), {{200, 0, 300, 0}, {200, 0, 200, 3.1}, {200, 3.1, 296.9, 3.1}, {296.9, 3.1, 300, 0}});
    h.znacka(meno("Mark", 3), {u"OKOP_P ... 1000 Pos. k1"_s}, 250, 1);
    h.obdlznik(meno("Part", 4), 200, 50, 300, 64.4);
    h.kruhy(meno("Bolt", 4), {{{210, 57.2, 0.26}}, {{230, 57.2, 0.26}}, {{270, 57.2, 0.26}}, {{290, 57.2, 0.26}}});
    h.znacka(meno("Mark", 4), {u"OKOP_P ... 1000 Pos. k1"_s}, 250, 60);
    h.znacka(meno("Mark", 4), {u"4*D5"_s}, 210, 57.2);
    // Threaded rod and anchor.
    h.obdlznik(meno("Part", 5), 400, 0, 430, 2);
    h.znacka(meno("Mark", 5), {u"THREADBAR20 ... 300 Pos. t1"_s}, 410, 1);
    h.obdlznik(meno("Part", 6), 500, 0, 530, 2);
    h.znacka(meno("Mark", 6), {u"ANCHOR_M20x300 ... 300 Pos. a1"_s}, 510, 1);
    // A ladder rung, a rung with holes (its entry has no hole face) and a
    // strip with an oblique edge but no view of its height.
    h.obdlznik(meno("Part", 7), 600, 0, 680, 3.6);
    h.znacka(meno("Mark", 7), {u"LSP35 ... 800 Pos. r1"_s}, 610, 1);
    h.obdlznik(meno("Part", 8), 700, 0, 780, 3.6);
    h.kruhy(meno("Bolt", 8), {{{710, 1.8, 0.5}}});
    h.znacka(meno("Mark", 8), {u"LSP35 ... 800 Pos. r2"_s}, 720, 1);
    h.ciary(meno("Part", 9), {{800, 0, 900, 0}, {800, 0, 800, 4.5}, {800, 4.5, 895, 4.5}, {895, 4.5, 900, 0}});
    h.znacka(meno("Mark", 9), {u"OKOP_P ... 1000 Pos. k2"_s}, 850, 1);
    return h;
}

TEST(TeklaItems, NutWasherStripRodAnchor) {
    Harok h = polozky();
    Zaznamnik z;
    const std::vector<Vysledok> out = spracuj(h.uloz(u"t4.dxf"_s), z.sluzby());

    const Vysledok* n = najdi(out, "n1");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(std::tie(n->kod, n->h, n->b), std::make_tuple(u"RU"_s, 24.0, 24.0));
    EXPECT_EQ(n->info, QStringList{u"matica M16 — nakupovaný diel; NC1 ako Tekla (guľatina Ø24 × 13), na pílu nie"_s});

    const Vysledok* w = najdi(out, "w1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::tie(w->kod, w->h, w->b, w->tw, w->tf), std::make_tuple(u"RO"_s, 30.0, 30.0, 6.5, 6.5));
    EXPECT_EQ(w->varovania,
              (QStringList{u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                           u"podložka Ø30/17 × 3 — nakupovaný diel; NC1 ako Tekla (rúra), na pílu nie"_s}));

    const Vysledok* k = najdi(out, "k1");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->kod, u"SO"_s);
    ASSERT_TRUE(k->okop_mitra.has_value());
    EXPECT_EQ(k->okop_mitra->zac, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_NEAR(k->okop_mitra->kon[1], 1000 - 30.68, 1e-9);
    EXPECT_EQ(k->uhly, (std::array<double, 4>{0.0, 45.0, 0.0, 0.0}));
    EXPECT_TRUE(k->kontrola.isEmpty()) << k->kontrola.join(u" | "_s).toStdString();
    EXPECT_EQ(k->info, (QStringList{u"OKOP_P: šikmý rez konca (strmosť z bočného pohľadu), pásiky AK ako Tekla"_s,
                                    u"OKOP_P: okopová lišta — NC1 z katalógu ako Tekla, otvory z pohľadu na plochu"_s}));
    ASSERT_EQ(k->diery.size(), 4u);
    EXPECT_EQ(std::make_tuple(k->diery[0].plocha, k->diery[0].x, k->diery[0].y, k->diery[0].d),
              std::make_tuple(u"o"_s, 100.0, 72.0, 5.0));
    EXPECT_EQ(k->diery[3].x, 900.0);

    const Vysledok* t = najdi(out, "t1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::tie(t->kod, t->h, t->r), std::make_tuple(u"RU"_s, 20.0, 10.0));
    EXPECT_EQ(t->varovania,
              (QStringList{u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                           u"THREADBAR20 — závitová tyč / skrutka z kusovníka; NC1 ako Tekla (guľatina Ø20 × 300)"_s}));
    const Vysledok* a = najdi(out, "a1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->varovania, (QStringList{u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                                         u"kotva M20 — závitová tyč; NC1 ako Tekla (guľatina Ø20 × 300)"_s}));

    EXPECT_EQ(najdi(out, "r1")->info,
              QStringList{u"LSP35: rebríková priečka (DIN 24532) — NC1 z katalógu ako Tekla (I 36 × 35, 1.601 kg/m), dĺžka z kusovníka"_s});
    EXPECT_EQ(najdi(out, "r2")->kontrola, QStringList{u"LSP35 s dierami — katalóg Tekly diery nemá, ručne"_s});
    EXPECT_EQ(najdi(out, "k2")->kontrola, QStringList{u"OKOP_P: šikmý rez konca — katalóg Tekly ho nenesie, ručne"_s});

    // Rods and anchors are interpreted like profiles; nuts, washers and
    // strips are not.
    QStringList vylozene;
    for (const auto& v : z.volania) vylozene << v.poz;
    EXPECT_EQ(vylozene, (QStringList{u"t1"_s, u"a1"_s}));
}

// The catalogue-strip checks on views made by hand.
TPohladPtr pohlad(std::vector<Ciara> segs, std::vector<Kruh> kruhy = {}, QStringList znacky = {}) {
    auto v = std::make_shared<TPohlad>();
    v->vid = u"1"_s;
    v->segs = std::move(segs);
    if (!kruhy.empty()) v->bolty.push_back(Bolt{std::nullopt, std::move(kruhy), {}, {}, 0});
    v->znacky_dier = std::move(znacky);
    return v;
}

TEST(TeklaItems, StripMitreAngleHeightAndEnds) {
    const drawing::diery::KatalogPolozka& okop = *drawing::diery::katalog(u"OKOP_P"_s);
    Vysledok r(u"k"_s, 1, u"OKOP_P"_s, 1000);
    auto bocny = [](double dx, double dy, double x0 = 296.9) {
        return pohlad({{200, 0, 300, 0, {}}, {200, 0, 200, 3.1, {}}, {200, 3.1, x0, 3.1, {}}, {x0, dy, x0 + dx, 0, {}}});
    };
    const double dx447 = 3.1 * std::tan(44.7 * std::numbers::pi / 180.0), dx445 = 3.1 * std::tan(44.5 * std::numbers::pi / 180.0);
    EXPECT_TRUE(std::holds_alternative<Mitra>(_okop_mitra(r, okop, {bocny(dx447, 3.1, 300 - dx447)})));
    EXPECT_EQ(std::get<QString>(_okop_mitra(r, okop, {bocny(dx445, 3.1, 300 - dx445)})), u"uhol rezu 44.5° nie je 45°"_s);
    EXPECT_EQ(std::get<QString>(_okop_mitra(r, okop, {bocny(2.9, 2.9, 297.1)})),
              u"šikmá hrana nejde cez celú výšku lišty"_s);
    // A 45° edge in the middle of the strip belongs to no end.
    EXPECT_EQ(std::get<QString>(_okop_mitra(r, okop, {pohlad({{200, 0, 300, 0, {}}, {200, 3.1, 300, 3.1, {}},
                                                              {250, 0, 253.1, 3.1, {}}})})),
              u"šikmá hrana nie je na konci dielu"_s);
    // No view of the strip's height at a standard scale: no side view.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        _okop_mitra(r, okop, {pohlad({{0, 0, 100, 0, {}}, {0, 2.95, 100, 2.95, {}}, {0, 0, 3, 2.95, {}}})})));
}

TEST(TeklaItems, StripNotchAndHoleMarks) {
    const std::vector<Ciara> ram = {{0, 0, 100, 0, {}}, {100, 0, 100, 14.4, {}}, {100, 14.4, 0, 14.4, {}},
                                    {0, 14.4, 0, 0, {}}};
    auto s_ciarou = [&](double x, double dlzka) {
        std::vector<Ciara> s = ram;
        s.push_back({x, 0, x, dlzka, {}});
        return Pohlady{pohlad(s)};
    };
    EXPECT_FALSE(_okraj_nie_rovny(s_ciarou(99.96, 5)));
    EXPECT_TRUE(_okraj_nie_rovny(s_ciarou(99.94, 5)));
    EXPECT_FALSE(_okraj_nie_rovny(s_ciarou(50, 0.5)));
    EXPECT_TRUE(_okraj_nie_rovny(s_ciarou(50, 0.51)));
    Pasmo pasmo;
    pasmo.insert_or_assign(u"kon"_s, 2.0);
    EXPECT_FALSE(_okraj_nie_rovny(s_ciarou(98, 5), &pasmo));
    EXPECT_TRUE(_okraj_nie_rovny(s_ciarou(97.8, 5), &pasmo));
    EXPECT_TRUE(_okraj_nie_rovny(s_ciarou(98, 5)));

    using P = std::vector<std::pair<int, double>>;
    EXPECT_EQ(_znacky_dier_katalog(u"4*D5"_s), (P{{4, 5.0}}));
    EXPECT_EQ(_znacky_dier_katalog(u"2 x D 5,5"_s), (P{{2, 5.5}}));
    EXPECT_EQ(_znacky_dier_katalog(u"3×D17.5 2*D9"_s), (P{{3, 17.5}, {2, 9.0}}));
    EXPECT_EQ(_znacky_dier_katalog(u"4*d5"_s), P{});
    EXPECT_EQ(_znacky_dier_katalog(u"4X D5"_s), (P{{4, 5.0}}));
    EXPECT_EQ(_znacky_dier_katalog(u"D5"_s), (P{{1, 5.0}}));
    // A figure read whole or named: a letter run on, a word around it.
    QStringList zle;
    EXPECT_EQ(_znacky_dier_katalog(u"4*D5O"_s, &zle), P{});
    EXPECT_EQ(_znacky_dier_katalog(u"ROD5"_s, &zle), P{});
    EXPECT_EQ(zle, QStringList{u"značka otvorov „4*D5O“: „5O“ neudáva priemer (číslo väčšie ako 0)"_s});

    const drawing::diery::KatalogPolozka& okop = *drawing::diery::katalog(u"OKOP_P"_s);
    const std::vector<Kruh> styri = {{10, 7.2, 0.26, {}}, {30, 7.2, 0.26, {}}, {70, 7.2, 0.26, {}}, {90, 7.2, 0.26, {}}};
    for (const auto& [znacka, chyba] : std::vector<std::pair<const char*, const char*>>{
             {"4*D5", ""},
             {"3*D5", "počet alebo priemer otvorov nesedí so značkou"},
             {"4*D6", "počet alebo priemer otvorov nesedí so značkou"},
             {"4*D5-6", "značka otvorov „4*D5-6“: „5-6“ neudáva priemer (číslo väčšie ako 0)"}}) {
        Vysledok r(u"k"_s, 1, u"OKOP_P"_s, 1000);
        EXPECT_EQ(_diery_katalog(r, okop, {pohlad(ram, styri, {base::to_q(znacka)})}, std::nullopt), base::to_q(chyba)) << znacka;
        EXPECT_EQ(r.diery.size(), chyba[0] == '\0' ? 4u : 0u);
    }
    Vysledok kratka(u"k"_s, 1, u"OKOP_P"_s, 1000.7);
    EXPECT_EQ(_diery_katalog(kratka, okop, {pohlad(ram, styri)}, std::nullopt),
              u"pohľad s otvormi nemá jeden zlom ani celú dĺžku"_s);
}

TEST(TeklaItems, WasherEdgeViewChecks) {
    auto podlozka = [](double w, double hodnota, std::vector<double> skryte) {
        auto v = pohlad({{0, 0, w, 0, {}}, {w, 0, w, 6, {}}, {w, 6, 0, 6, {}}, {0, 6, 0, 0, {}}});
        for (double y : skryte) v->segs.push_back({0, y, w, y, u"DASHED"_s});
        v->koty.push_back(Kota{hodnota, {0, -3}, {w, -3}, true, -3, {}});
        return Pohlady{v};
    };
    struct Pripad {
        const char* popis;
        double w, hodnota;
        std::vector<double> skryte;
        bool ide;
    };
    for (const Pripad& p : {Pripad{"0.61 wide fits 5 within 2 %", 0.61, 3, {1.3, 4.7}, true},
                            Pripad{"0.62 wide fits no scale", 0.62, 3, {1.3, 4.7}, false},
                            Pripad{"dimension value off the thickness", 0.6, 3.01, {1.3, 4.7}, false},
                            Pripad{"two symmetric pairs", 0.6, 3, {1.3, 2, 4, 4.7}, false},
                            Pripad{"one hidden line", 0.6, 3, {1.3}, false}}) {
        Vysledok r(u"w"_s, 1, u"WASHER_M16"_s, 3);
        EXPECT_EQ(_podlozka(r, podlozka(p.w, p.hodnota, p.skryte)), p.ide) << p.popis;
        EXPECT_EQ(r.kod.isEmpty(), !p.ide) << p.popis;
    }
}

// ---------------------------------------------------------------------------
// Labels, assembly views, detail views

TEST(TeklaLabels, UnknownShortLabelsAndAxisLines) {
    for (const auto& [t, ocak] : std::vector<std::pair<const char*, bool>>{
             {"BS", true}, {" S ", true}, {"PL", true}, {"", true}, {"  ", true}, {"HEA200", false}, {"L1", false},
             {"PL8", false}, {"PLATE", false}, {"HEAA", false}})
        EXPECT_EQ(_neznamy_stitok(base::to_q(t)), ocak) << t;
    for (const auto& [t, ocak] : std::vector<std::pair<const char*, bool>>{
             {"CENTER", true}, {"center2", true}, {"DOT3", true}, {"DASHDOT3", true}, {"DASHDOT", false},
             {"DASHED", false}, {"CONTINUOUS", false}, {"", false}})
        EXPECT_EQ(_os(base::to_q(t)), ocak) << t;
}

TEST(TeklaLabels, GratingTextCachedOnTheDocument) {
    VzorkaVykresu v;
    v.text(v.blok(u"Unknown-1"_s), u"x P 30x3/30x19"_s);
    v.text(v.blok(u"Unknown-2"_s), u" P 30x3/30x19/Zn "_s);
    v.text(v.blok(u"Unknown-3"_s), u"sp 25*2 / 33*11"_s);
    EXPECT_EQ(_rost_v_kresbe(v.doc()), u"P 30x3/30x19/Zn"_s);
    v.text(v.blok(u"Unknown-0"_s), u"G 1x1/1x1"_s);
    EXPECT_EQ(_rost_v_kresbe(v.doc()), u"P 30x3/30x19/Zn"_s);  // from the cache
    VzorkaVykresu bez;
    v.text(bez.blok(u"Unknown-1"_s), u"P 30×3/30×19"_s);
    EXPECT_EQ(_rost_v_kresbe(bez.doc()), QString());
    v.text(bez.blok(u"Unknown-2"_s), u"P 30x3/30x19"_s);
    EXPECT_EQ(_rost_v_kresbe(bez.doc()), QString());  // the empty answer is cached too
}

TEST(TeklaLabels, NarrowingToTheMarkedBlock) {
    // Block A 0..10 × 0..5 (with a dashed end line), block B 20..30 × 0..5.
    auto pohlad2 = [](double kx, double ky, const char* text = "7") {
        TPohlad v;
        v.pozicia = u"7"_s;
        v.segs = {{0, 0, 10, 0, {}}, {0, 5, 10, 5, {}}, {10, 0, 10, 5, u"DASHED"_s}, {5, 0, 5, 5, u"DASHED"_s},
                  {0, 0, 0, 4.4, u"DASHED"_s}, {20, 0, 30, 0, {}}, {20, 5, 30, 5, {}}};
        v.part_rozsahy = {{u"Part-1-1 - 1"_s, 0, 0}, {u"Part-1-2 - 1"_s, 5, 0}};
        v.texty_odkaz = {{base::to_q(text), kx, ky}};
        return v;
    };
    TPohlad a = pohlad2(2, 2);
    _len_diel_znacky(a);
    ASSERT_EQ(a.segs.size(), 5u);
    EXPECT_EQ(a.segs[2].lt, u"Continuous"_s);  // full-height end line
    EXPECT_EQ(a.segs[3].lt, u"DASHED"_s);      // inner line
    EXPECT_EQ(a.segs[4].lt, u"DASHED"_s);      // 88 % of the height
    // Outside both blocks: 5 and 12 away is clear (12 ≥ 3 × 5 fails), so left.
    TPohlad b = pohlad2(15, 2.5);
    _len_diel_znacky(b);
    EXPECT_EQ(b.segs.size(), 7u);
    TPohlad c = pohlad2(-2, 2.5);  // 2 and 22 away
    _len_diel_znacky(c);
    EXPECT_EQ(c.segs.size(), 5u);
    TPohlad d = pohlad2(2, 2, "a/70");  // the position only inside a word
    _len_diel_znacky(d);
    EXPECT_EQ(d.segs.size(), 7u);
}

TEST(TeklaLabels, DetailViewsDropAssemblyViews) {
    auto v = [](int n) {
        auto p = std::make_shared<TPohlad>();
        for (int i = 0; i < n; ++i) p->bloky << QStringLiteral("Part-1-%1 - 1").arg(i);
        p->bloky << u"Bolt-1-0 - 1"_s << u"part-1-9 - 1"_s;
        return p;
    };
    auto pocty = [](const Pohlady& vs) {
        std::vector<int> n;
        for (const auto& p : vs) n.push_back(static_cast<int>(p->bloky.size()) - 2);
        return n;
    };
    for (const auto& [vstup, ocak] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{1, 30}, {1}}, {{1, 4, 5}, {1, 4}}, {{2, 30}, {2, 30}}, {{1, 4}, {1, 4}}, {{1, 0, 12}, {1, 0}},
             {{40}, {40}}, {{}, {}}}) {
        Pohlady vs;
        for (int n : vstup) vs.push_back(v(n));
        EXPECT_EQ(pocty(bez_zostavnych(vs)), ocak);
    }
}

// ---------------------------------------------------------------------------
// Countersink and thread marks no part used

TEST(TeklaMarks, UnusedMarksWarnThePartsTheyMayConcern) {
    auto znacka = [](const char* druh, const char* text, std::optional<double> M, bool pouzita = false) {
        auto z = std::make_shared<ZnackaZahlbenia>();
        z->druh = base::to_q(druh);
        z->text = base::to_q(text);
        z->M = M;
        z->_vyhodnotene = pouzita;
        return z;
    };
    auto diel = [](const char* poz, std::vector<double> d) {
        Vysledok r(base::to_q(poz), 1, u"PL10"_s, 100);
        for (double x : d) r.diery.emplace_back(u"v"_s, 10.0, 10.0, x);
        return r;
    };
    struct Pripad {
        const char* popis;
        std::shared_ptr<ZnackaZahlbenia> z;
        std::vector<std::vector<double>> diery;  // per part
        std::vector<QStringList> ocak;           // per part
    };
    const QString M12 = u"pohľad 7: „závit M12“ (len mimo detailu dielu) — "_s;
    const QString CSK = u"pohľad 7: „2*M16 - DIN ISO 10642“ (len mimo detailu dielu) — "_s;
    const std::vector<Pripad> pripady = {
        {"thread: the tap drill names the message", znacka("zavit", "závit M12", 12.0), {{10.2, 12}, {12}, {30}},
         {{M12 + u"diery Ø10.25 = vrták pre závit M12: NC1 ako Tekla bez „g“, závit narezať dodatočne — overiť"_s},
          {M12 + u"závit k dieram dielu nepriradené, diery Ø12, NC1 je bez neho — overiť"_s},
          {}}},
        {"thread: 10.6 and 12.6 fit nothing, every part with holes is told", znacka("zavit", "závit M12", 12.0),
         {{10.6}, {12.6}, {}},
         {{M12 + u"závit k dieram dielu nepriradené, NC1 je bez neho — overiť"_s},
          {M12 + u"závit k dieram dielu nepriradené, NC1 je bez neho — overiť"_s},
          {}}},
        {"countersink: clearance above M, at most 2 more", znacka("zahlbenie", "2*M16 - DIN ISO 10642", 16.0),
         {{16, 18}, {18.01}},
         {{CSK + u"zahĺbenie k dieram dielu nepriradené, diery Ø18, NC1 je bez neho — overiť"_s}, {}}},
        {"a used mark says nothing", znacka("zavit", "závit M12", 12.0, true), {{12}}, {{}}},
        {"no part with holes, no message", znacka("zavit", "závit M12", 12.0), {{}, {}}, {{}, {}}},
    };
    for (const Pripad& p : pripady) {
        auto v = std::make_shared<TPohlad>();
        v->vid = u"7"_s;
        v->zahlbenia = {p.z, p.z};  // the same text twice in one view: one message
        std::vector<Vysledok> out;
        int i = 0;
        for (const auto& d : p.diery) out.push_back(diel(QStringLiteral("P%1").arg(++i).toUtf8().constData(), d));
        _zahlbenia_nevyhodnotene({v}, out);
        for (size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k].varovania, p.ocak[k]) << p.popis << " part " << k;
    }
}

// ---------------------------------------------------------------------------
// Fixed words other steps read

TEST(TeklaTexts, WarningsTheQuietRiskStepRecognises) {
    Harok h = polozky();
    Zaznamnik z;
    const std::vector<Vysledok> out = spracuj(h.uloz(u"t4c.dxf"_s), z.sluzby());
    // The anchor's own text (after the warning that no count is stated).
    EXPECT_TRUE(drawing::tiche_riziko::je_slabe(najdi(out, "a1")->varovania.back()));
    Harok h3 = zostava(true);
    const std::vector<Vysledok> out3 = spracuj(h3.uloz(u"t3c.dxf"_s), z.sluzby());
    EXPECT_TRUE(drawing::tiche_riziko::je_slabe(najdi(out3, "P20")->varovania.front()));
    EXPECT_TRUE(najdi(out3, "X9")->kontrola.front().startsWith(BEZ_DETAILU));
}

}  // namespace

}  // namespace tekla_dxf_test
