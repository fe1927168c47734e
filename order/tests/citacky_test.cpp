// The assembled engine: no hook of any neighbour table is left empty, the
// assembly is made once for every thread; and drawings through the complete
// reader table: a Tekla sheet reaches the Tekla reader, a file converts the
// same way twice in one run, and the countersink and thread texts of a Tekla
// sheet are told apart from the marks the Tekla reader assigns itself.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "order/citacky.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "testsupport/fixtures.hpp"

namespace citacky_test {

using namespace tekla::testy;

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;

namespace {

using namespace Qt::StringLiterals;

QString citacky_uloz(Harok& h, const char* meno) {
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(base::to_q(meno));
    h.v.uloz(cesta);
    return cesta;
}

QString citacky_spoj(const QStringList& l) { return l.join(QStringLiteral("\n")); }

// A 10 mm plate 300 × 200 at 1:5 with four holes of the M12 tap drill at
// (50, 50), (250, 50), (50, 150), (250, 150), every hole dimensioned, the
// thread mark "4x M12 TAP" on the hole group, its heading, parts list and
// title block.
Harok plech_so_zavitmi() {
    Harok h;
    h.diel("1").obdlznik(0, 0, 60, 40);
    h.diery("1", {{10, 10}, {50, 10}, {10, 30}, {50, 30}}, 10.2 / 5);
    h.kota_vod("1", 0, 60, -12, "300");
    h.kota_vod("1", 0, 10, -6, "50");
    h.kota_vod("1", 10, 50, -6, "200");
    h.kota_zvi("1", 0, 40, -12, "200");
    h.kota_zvi("1", 0, 10, -6, "50");
    h.kota_zvi("1", 10, 30, -6, "100");
    h.znacka("1", "PL10*200 ... 300 Pos. P1", 30, 20);
    auto& m = h.objekt("Mark", "1");
    h.v.text_na(m, u"4x M12 TAP"_s, 15, 20);
    h.v.ciara(m, 10.2, 10.2, 15, 20);  // the leader starts inside the hole at (10, 10)
    nadpis(h, "P1", 1, 30, 50);
    kusovnik_dielu(h, "P1", "PL10*200", "S235JR", 1, "300");
    peciatka(h, 5);
    return h;
}

}  // namespace

TEST(CompleteTable, TeklaSheetsReachTheTeklaReader) {
    Harok h = plech_so_zavitmi();
    const QString cesta = citacky_uloz(h, "p1.dxf");
    const Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out[0];
    EXPECT_EQ(r.pozicia, u"P1"_s);
    EXPECT_EQ(r.zdroj, u"Tekla"_s);
    EXPECT_EQ(r.kod, u"B"_s);
    EXPECT_EQ(r.dlzka, 300);
    EXPECT_EQ(r.h, 200);
    EXPECT_EQ(r.akost, u"S235JR"_s);
    EXPECT_TRUE(r.kontrola.isEmpty()) << citacky_spoj(r.kontrola).toStdString();
    ASSERT_EQ(r.diery.size(), 4u);
}

TEST(CompleteTable, AFileConvertsTheSameTwiceInOneRun) {
    // The same sheet three times: the records agree field by field.
    Harok h = plech_so_zavitmi();
    const QString cesta = citacky_uloz(h, "p2.dxf");
    const drawing::prevod::Citacky& c = order::uplne_citacky();
    const Zoznam prvy = drawing::prevod::spracuj(cesta, std::nullopt, true, c);
    const Zoznam druhy = drawing::prevod::spracuj(cesta, std::nullopt, true, c);
    const Zoznam treti = drawing::prevod::spracuj(cesta, std::nullopt, true, c);
    ASSERT_EQ(prvy.size(), 1u);
    for (const Zoznam* z : {&druhy, &treti}) {
        ASSERT_EQ(z->size(), 1u);
        const Vysledok& a = prvy[0];
        const Vysledok& b = z->front();
        EXPECT_EQ(b.pozicia, a.pozicia);
        EXPECT_EQ(b.dlzka, a.dlzka);
        EXPECT_EQ(b.ak, a.ak);
        EXPECT_EQ(b.kontrola, a.kontrola);
        EXPECT_EQ(b.varovania, a.varovania);
        EXPECT_EQ(b.info, a.info);
        EXPECT_EQ(drawing::diery::nc1_text(b, {}, {}), drawing::diery::nc1_text(a, {}, {}));
    }
}

TEST(CompleteTable, CountersinkAndThreadTextsOfATeklaSheet) {
    // The thread mark of the hole group is the Tekla reader's: the four
    // tap-drill warnings and nothing about a text the converter left out.
    // The drawn tap drill 10.2 is the hole written (it was written Ø10).
    Harok h = plech_so_zavitmi();
    const Zoznam out = drawing::prevod::spracuj(citacky_uloz(h, "p3.dxf"), std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u);
    Vysledok r = out[0];
    ASSERT_EQ(r.varovania.size(), 4) << citacky_spoj(r.varovania).toStdString();
    for (const QString& t : r.varovania)
        EXPECT_TRUE(t.contains(u" = vrták pre závit M12 ("_s) && t.endsWith(u"závit narezať dodatočne"_s))
            << t.toStdString();
    for (const drawing::diery::Diera& d : r.diery) EXPECT_EQ(d.d, 10.2);

    // A countersink note in the title block is outside every view mark:
    // one warning with the Tekla tail, beside the four tap-drill warnings.
    Harok s = plech_so_zavitmi();
    text_listu(blok_listu(s, u"Unknown-1-9000"_s), u"Senkung DIN 7991"_s, 610, -280);
    const Zoznam out2 = drawing::prevod::spracuj(citacky_uloz(s, "p4.dxf"), std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out2.size(), 1u);
    const QString ocak = u"výkres spomína zahĺbenie / závit („Senkung DIN 7991“) — mimo značiek pohľadov, prevodník " u"ho k dieram nepriradil, NC1 je bez neho — overiť"_s;
    EXPECT_EQ(out2[0].varovania.count(ocak), 1) << citacky_spoj(out2[0].varovania).toStdString();
    EXPECT_EQ(out2[0].varovania.size(), 5);
}

// A Bocad sheet reaches the Bocad reader first (its main parts as records of
// their own, each saying how it was read), and the table's mirror step makes
// a twin.
TEST(CompleteTable, BocadSheetsAndMirroredPieces) {
    bocadtest::HarokBocad h;
    h.harok_a();
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(u"bocad.dxf"_s);
    h.v.uloz(cesta);
    const drawing::prevod::Citacky& c = order::uplne_citacky();
    const Zoznam out = drawing::prevod::_spracuj(cesta, std::nullopt, true, c);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].pozicia, u"1001"_s);
    EXPECT_EQ(out[0].pocet, 2);
    EXPECT_TRUE(out[0].info.front().startsWith(u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: "_s));
    EXPECT_EQ(out[1].pozicia, u"1003"_s);
    // The HiCAD question of the finishing steps knows the sheet as Bocad.
    EXPECT_FALSE(c.je_hicad(cesta));

    ASSERT_TRUE(c.rozvin);
    Vysledok r(u"A"_s, 1, u"HEA200"_s, 1000);
    r.kod = u"I"_s;
    r.h = 190;
    r.b = 200;
    r.diery.push_back(drawing::diery::Diera(u"o"_s, 100, 40, 22));
    r.zrkadlo = drawing::diery::Zrkadlo{u"A'"_s, 2, u"spiegelgleich"_s};
    const Zoznam z = c.rozvin({r});
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].pozicia, u"A'"_s);
    EXPECT_EQ(z[1].zrkadlovy_k, u"A"_s);
    EXPECT_EQ(z[1].diery[0].x, 900);
}

// A flame-cutting file (a 1:1 outline with its holes and nothing else) is
// no drawing any reader recognises: the diagnosis's second look hands it to
// the flame-cut reader, whose part asks for its plate thickness.
TEST(CompleteTable, FlameCutFilesReachTheFlameCutReader) {
    const QString cesta = testsupport::fixture(u"dxf2gcode-plasma/dxf/Stir_1.dxf"_s);
    if (!QFileInfo::exists(cesta)) GTEST_SKIP() << "no sample file " << cesta.toStdString();
    const Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out[0];
    EXPECT_EQ(r.pozicia, u"Stir_1"_s);
    EXPECT_EQ(r.dlzka, 160.0);
    ASSERT_FALSE(r.kontrola.isEmpty());
    EXPECT_TRUE(r.kontrola[0].startsWith(u"výpalok bez popisu dielu"_s)) << citacky_spoj(r.kontrola).toStdString();
    // The bore of the file: one circle of 53.6 at the outline's middle
    // (160 x 119.2), and four small marks.
    ASSERT_EQ(r.diery.size(), 5u);
    int bore = 0;
    for (const auto& d : r.diery)
        if (std::abs(d.d - 53.6) < 0.05) {
            ++bore;
            EXPECT_NEAR(d.x, 80.0, 0.05);
            EXPECT_NEAR(d.y, 59.6, 0.05);
        }
    EXPECT_EQ(bore, 1);
}

}  // namespace citacky_test
