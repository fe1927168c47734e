// Flat, label, Advance Steel, Bocad and flame-cut sheets through the engine
// as this folder assembles it, read as a fabricator gets them: the NC1
// header, holes and messages of each part. No part may pass with a count of
// no pieces, with a hole less than drawn or with a section other than its
// label names; what the reader cannot take is named, never dropped.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "nc1/parser.hpp"
#include "order/citacky.hpp"
#include "order/tests/listy_plochych.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;
using listy::List;

namespace listy_plochych_test {

namespace {

using namespace Qt::StringLiterals;

QTemporaryDir& priecinok() {
    static QTemporaryDir d;
    return d;
}

QString cesta(const QString& meno) { return priecinok().filePath(meno); }

Zoznam preved(const QString& p) { return drawing::prevod::spracuj(p, std::nullopt, true, order::uplne_citacky()); }
Zoznam preved(const List& l, const char* meno) {
    const QString p = cesta(base::to_q(meno));
    l.uloz(p);
    return preved(p);
}

std::string spoj(const QStringList& l) { return l.join(QStringLiteral("\n")).toStdString(); }

// The record of a position (a test fails when there is none).
const Vysledok& poz(const Zoznam& z, const char* p) {
    for (const Vysledok& r : z)
        if (r.pozicia == base::to_q(p)) return r;
    ADD_FAILURE() << "no record " << p;
    static const Vysledok nic(QString(), 0, QString(), 0);
    return nic;
}

// The NC1 file of a record that passed, read back by the NC1 reader.
nc1::Part nc1_part(const Vysledok& r) {
    return nc1::parse_text(drawing::diery::nc1_text(r, QString(), u"list"_s));
}

// The NC1 file of a plate with one hole (x, y, d): its count, section,
// length and width.
void plech_s_dierou(const Vysledok& r, int pocet, const QString& profil, double L, double h, std::array<double, 3> d) {
    const auto p = nc1_part(r);
    EXPECT_EQ(p.header.quantity, pocet);
    EXPECT_EQ(p.header.profile_name, profil);
    EXPECT_DOUBLE_EQ(p.header.length, L);
    EXPECT_DOUBLE_EQ(p.header.height, h);
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_DOUBLE_EQ(p.holes[0].x, d[0]);
    EXPECT_DOUBLE_EQ(p.holes[0].y, d[1]);
    EXPECT_DOUBLE_EQ(p.holes[0].diameter, d[2]);
}
// The plate of listy::plech_so_stitkom: its label "P10x200-300" makes it 300
// long and 200 wide, 10 thick; its view stands upright, 200 × 300 with the
// hole Ø22 at (100, 150). Written along the label's length, the view turned
// a quarter clockwise, the hole stands at (150, 200 − 100).
void plech_300x200(const Vysledok& r, int pocet) { plech_s_dierou(r, pocet, u"PL10x200"_s, 300, 200, {150, 100, 22}); }

bool obsahuje(const QStringList& l, const QString& kus) {
    return std::any_of(l.begin(), l.end(), [&](const QString& t) { return t.contains(kus); });
}

}  // namespace

// ---------------------------------------------------------------------------
// Flame-cut plates are no accessories by their file name

TEST(ListyFlameCut, CopiesNamedLikeAccessoriesKeepTheirPlate) {
    const QString vzor = testsupport::fixture(u"dxf2gcode-plasma/dxf/Stir_1.dxf"_s);
    if (vzor.isEmpty()) GTEST_SKIP() << "fixture not available: dxf2gcode-plasma/dxf/Stir_1.dxf";
    // The file's five circles (its own numbers): one of radius 26.8 and four of 0.45.
    const std::multiset<double> priemery{0.9, 0.9, 0.9, 0.9, 53.6};
    for (const char* meno : {"Stir_1", "bearing_plate", "lock_plate", "Kettenlasche", "hinge_bracket", "spring_seat",
                             "wheel_flange", "rope_anchor", "Seilklemme"}) {
        SCOPED_TRACE(meno);
        // Each copy alone in its folder: no order context beside it.
        const QString d = cesta(base::to_q(meno) + u".d"_s);
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(base::to_q(meno) + u".dxf"_s);
        QFile::remove(c);
        ASSERT_TRUE(QFile::copy(vzor, c));
        const Zoznam z = preved(c);
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        EXPECT_EQ(r.pozicia, base::to_q(meno));
        EXPECT_EQ(r.profil, u"výpalok "_s + base::to_q(meno) + u" 160x119.2"_s);
        EXPECT_EQ(r.kontrola, QStringList{u"výpalok bez popisu dielu — hrúbka plechu sa z kresby 1:1 určiť nedá; zadaj " u"profil plechu (napr. PL10*119) do poľa Profil"_s});
        std::multiset<double> d_;
        for (const drawing::diery::Diera& h : r.diery) d_.insert(std::round(h.d * 10) / 10);
        EXPECT_EQ(d_, priemery);
    }
}

// ---------------------------------------------------------------------------
// Counts of no pieces, and counts too large to write

TEST(ListyPocty, LabelsOfNoPiecesAndOfACountBeyondAnyCount) {
    List l;
    listy::plech_so_stitkom(l, 0, 0, u"101"_s, u"0x P10x200-300"_s);
    listy::plech_so_stitkom(l, 100, 0, u"102"_s, u"1x P10x200-300"_s);
    listy::plech_so_stitkom(l, 200, 0, u"103"_s, u"99999999999999999999x P10x200-300"_s);
    // The first notation states neither position nor scale (its view, drawn
    // without dimensions, has no scale to be read at).
    l.stitok(300, 0, u"P10-200x300-0ks, S235JR"_s, QString(), QString());
    l.obdlznik(300, -310, 500, -10);
    const Zoznam z = preved(l, "pocty.dxf");
    ASSERT_EQ(z.size(), 4u);
    const struct {
        const char* poz;
        int pocet;
        const char* chyba;  // none: the part passes
        bool pohlad;        // its view read at the label's scale
    } ocak[] = {
        {"101", 0, "štítok „0x P10x200-300“: počet kusov 0 nie je kladný — ručne", true},
        {"102", 1, nullptr, true},
        {"103", 0, "štítok „99999999999999999999x P10x200-300“: počet kusov 99999999999999999999 sa nedá zapísať — ručne", true},
        {"P10-200x300", 0, "štítok „P10-200x300-0ks, S235JR“: počet kusov 0 nie je kladný — ručne", false},
    };
    for (const auto& o : ocak) {
        SCOPED_TRACE(o.poz);
        const Vysledok& r = poz(z, o.poz);
        EXPECT_EQ(r.pocet, o.pocet);
        if (o.pohlad) {
            // The view under each label is read all the same: its plate (as
            // long as the label says) and hole.
            EXPECT_EQ(r.dlzka, 300.0);
            EXPECT_EQ(r.h, 200.0);
            ASSERT_EQ(r.diery.size(), 1u);
            EXPECT_DOUBLE_EQ(r.diery[0].d, 22.0);
        }
        if (!o.chyba) {
            EXPECT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
            plech_300x200(r, 1);
        } else {
            EXPECT_TRUE(r.kontrola.contains(base::to_q(o.chyba))) << spoj(r.kontrola);
        }
    }
}

TEST(ListyPocty, FlameCutCountsOfNoPiecesAndBeyondAnyCount) {
    // A flame-cut plate 200 × 100 with four holes Ø18, each file alone in its
    // folder (no order context), its count written as the case says.
    const struct {
        const char* meno;
        const char* pocet;  // the count's line
        int ks;             // the count written; 0: the part's error names the line
    } pripady[] = {
        {"Q0", "Qty: 0", 0},         {"Qzwei", "Qty: zwei x", 0},
        {"Qx2", "Qty: x2", 2},       {"Qbig", "Qty: 99999999999", 0},
        {"N0", "0 + PL8 + S235", 0}, {"Nbig", "99999999999 + PL8 + S235", 0},
        {"Q2x", "Qty: 2x", 2},       {"Q6", "Qty: 6", 6},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.pocet);
        const List f = listy::vypalok(base::to_q(c.pocet));
        const QString d = u"vypalok_"_s + base::to_q(c.meno);
        QDir().mkpath(cesta(d));
        const Zoznam z = preved(f, (d + u"/"_s + base::to_q(c.meno) + u".dxf"_s).toUtf8().constData());
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        EXPECT_EQ(r.pocet, c.ks);
        EXPECT_FALSE(r.varovania.contains(u"výpalok neuvádza počet kusov — 1 ks, overiť"_s)) << spoj(r.varovania);
        if (c.ks == 0) {
            EXPECT_EQ(r.kontrola, QStringList{u"výpalok: „"_s + base::to_q(c.pocet) +
                                              u"“ neudáva počet kusov (celé číslo od 1) — ručne"_s});
            continue;
        }
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        const auto n = nc1_part(r);
        EXPECT_EQ(n.header.quantity, c.ks);
        EXPECT_EQ(n.header.profile_name, u"PL8"_s);
        EXPECT_DOUBLE_EQ(n.header.length, 200.0);
        EXPECT_DOUBLE_EQ(n.header.height, 100.0);
        EXPECT_DOUBLE_EQ(n.header.web_thickness, 8.0);
        EXPECT_EQ(n.holes.size(), 4u);
    }
}

TEST(ListyPocty, AdvanceHeadersAndSheetNotesOfNoPieces) {
    // An Advance Steel sheet: one header counts 0, the other 2.
    {
        List l;
        listy::advance_bunka(l, 0, "0x", "501", "HEA100");
        listy::advance_bunka(l, 320, "2x", "502", "HEA100");
        const Zoznam z = preved(l, "ADV_1.dxf");
        ASSERT_EQ(z.size(), 2u);
        const Vysledok& nula = poz(z, "501");
        EXPECT_EQ(nula.pocet, 0);
        EXPECT_TRUE(nula.kontrola.contains(u"hlavička dielu 501: počet kusov 0 nie je kladný — ručne"_s)) << spoj(nula.kontrola);
        const Vysledok& dva = poz(z, "502");
        ASSERT_TRUE(dva.kontrola.isEmpty()) << spoj(dva.kontrola);
        const auto p = nc1_part(dva);
        EXPECT_EQ(p.header.quantity, 2);
        EXPECT_EQ(p.header.profile_name, u"HEA100"_s);
        EXPECT_DOUBLE_EQ(p.header.length, 1000.0);
        EXPECT_EQ(p.header.grade, u"S355J2"_s);
    }
    // A sheet of two balloon parts with the notes of its whole assembly.
    struct C {
        const char* subor;  // the sheet's number is its name's first part
        const char* wie;
        const char* spiegel;
        int pocet5;            // part 005 (1 drawn) after the notes; 0: not held
        const char* chyba5;    // its error, none when it passes
        int dvojca5;           // its twin's count (the twin is a manual record); -1: no twin
    };
    const C pripady[] = {
        {"D13_1.dxf", "0x wie gezeichnet", "1x spiegelbildlich", 1,
         "zostava listu 0× ako nakreslená („wie gezeichnet“) — počet kusov nie je kladný, ručne", 1},
        // A request of no mirrored pieces is a count that is none: the part
        // manual naming it, no twin made.
        {"D13_2.dxf", "2x wie gezeichnet", "0x spiegelbildlich", 0,
         "zostava listu: „0x spiegelbildlich“: „0x“ neudáva počet kusov (celé číslo od 1) — zrkadlový kus "
         "nevznikol, ručne",
         -1},
    };
    for (const C& c : pripady) {
        SCOPED_TRACE(c.wie);
        List l;
        listy::dva_balony(l);
        l.text(base::to_q(c.wie), 2000, -600);
        l.text(base::to_q(c.spiegel), 2000, -640);
        const Zoznam z = preved(l, c.subor);
        const Vysledok& r = poz(z, "D13-005");
        if (c.pocet5 > 0) EXPECT_EQ(r.pocet, c.pocet5);
        if (c.chyba5) EXPECT_TRUE(r.kontrola.contains(base::to_q(c.chyba5))) << spoj(r.kontrola);
        if (c.dvojca5 < 0) {
            for (const Vysledok& x : z) EXPECT_NE(x.pozicia, u"D13-005-Z"_s);
            continue;
        }
        const Vysledok& zr = poz(z, "D13-005-Z");
        EXPECT_EQ(zr.pocet, c.dvojca5);
        EXPECT_FALSE(zr.kontrola.isEmpty());
        if (c.dvojca5 < 1)
            EXPECT_TRUE(obsahuje(zr.kontrola, u"počet kusov 0 nie je kladný — ručne"_s)) << spoj(zr.kontrola);
        for (const Vysledok& x : z)
            if (x.kontrola.isEmpty()) EXPECT_GE(x.pocet, 1) << x.pozicia.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Every view of a label sheet ends in a record

TEST(ListyStitky, EveryViewEndsInARecord) {
    // Three plates read by their labels, and a fourth view whose label the
    // notations do not read, names a section no table knows or is missing.
    const struct {
        const char* subor;
        const char* stitok;  // none: the view has no label
        const char* poz;     // the fourth record's position
        int pocet;
        const char* chyba;
    } pripady[] = {
        {"stitok_x3.dxf", "x3x P12x250-400", "104", 1,
         "štítok „x3x P12x250-400“ sa nedá prečítať (čaká sa napr. „2x P10x200-300“ alebo „2x HEA160x5950“) — diel z "
         "pohľadu pod ním sa nečítal, ručne"},
        {"stitok_4OO.dxf", "2x P12x250-4OO", "104", 1,
         "štítok „2x P12x250-4OO“ sa nedá prečítať (čaká sa napr. „2x P10x200-300“ alebo „2x HEA160x5950“): "
         "„P12x250-4OO“ nie je označenie plechu: „250-4OO“ neudáva rozmer (číslo väčšie ako 0) — diel z pohľadu pod "
         "ním sa nečítal, ručne"},
        {"stitok_xyz.dxf", "2x XYZ160x1500", "104", 2,
         "štítok „2x XYZ160x1500“: profil XYZ160 nie je v tabuľke profilov — diel z pohľadu pod ním sa nečítal, ručne"},
        {"stitok_ziadny.dxf", nullptr, "stitok_ziadny-pohľad1", 1,
         "pohľad bez štítku (v kresbe x 300…320, y -44…-14) — diel sa z neho nečítal, ručne"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.subor);
        List l;
        for (int k = 0; k < 3; ++k) listy::plech_so_stitkom(l, 100.0 * k, 0, QString::number(101 + k));
        if (c.stitok) l.stitok(300, 0, base::to_q(c.stitok), u"104"_s);
        l.obdlznik(300, -44, 320, -14);
        l.kruh(310, -29, 1.1);
        const Zoznam z = preved(l, c.subor);
        ASSERT_EQ(z.size(), 4u);
        for (const char* p : {"101", "102", "103"}) {
            const Vysledok& r = poz(z, p);
            ASSERT_TRUE(r.kontrola.isEmpty()) << p << "\n" << spoj(r.kontrola);
            plech_300x200(r, 2);
        }
        const Vysledok& r = poz(z, c.poz);
        EXPECT_EQ(r.pocet, c.pocet);
        EXPECT_EQ(r.kontrola, QStringList{base::to_q(c.chyba)});
    }
    // A sheet of headed parts: a view in no heading's field is a manual
    // record of its own.
    {
        List l;
        for (int i = 0; i < 2; ++i) {
            const double x = 600.0 * i;
            l.text(u"Pos. 30"_s + QString::number(i + 1) + u" Blech t=10 ... 1x"_s, x, 30, 3.5);
            l.obdlznik(x, -200, x + 300, -20);
            l.kruh(x + 50, -70, 11);
            l.v.kota(l.m(), {x + 150, -230, 0}, {x, -200, 0}, {x + 300, -200, 0});
        }
        l.obdlznik(-1000, -800, -700, -620);
        l.kruh(-950, -670, 11);
        const Zoznam z = preved(l, "N8.dxf");
        ASSERT_EQ(z.size(), 3u);
        for (const char* p : {"N8-301", "N8-302"})
            EXPECT_TRUE(poz(z, p).kontrola.isEmpty()) << spoj(poz(z, p).kontrola);
        EXPECT_EQ(poz(z, "N8-pohľad1").kontrola,
                  QStringList{u"pohľad bez nadpisu ani krúžku dielu (v kresbe x -1000…-700, y -800…-620) — diel sa z "
                              u"neho nečítal, ručne"_s});
    }
    // A second view beside a plate that was read: its warning, and its error
    // when the view shows holes the reading never saw.
    for (const bool diery : {false, true}) {
        SCOPED_TRACE(diery ? "with a hole" : "an edge view");
        List l;
        listy::plech_so_stitkom(l, 0, 0, u"101"_s);
        listy::plech_so_stitkom(l, 100, 0, u"102"_s);
        if (diery) {
            l.obdlznik(24, -44, 44, -14);
            l.kruh(34, -29, 1.1);
        } else {
            l.obdlznik(0, -52, 20, -51);
        }
        const Zoznam z = preved(l, diery ? "druhy_s_dierou.dxf" : "druhy_hrana.dxf");
        ASSERT_EQ(z.size(), 2u);
        const Vysledok& r = poz(z, "101");
        if (diery) {
            EXPECT_EQ(r.kontrola,
                      QStringList{u"pohľad s dierami pri štítku „2x P10x200-300“ (v kresbe x 24…44, y -44…-14) sa "
                                  u"pri čítaní dielu nepoužil — NC1 by bol bez jeho dier; ručne"_s});
        } else {
            EXPECT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
            EXPECT_TRUE(
                r.varovania.contains(u"pohľad pri štítku „2x P10x200-300“ (v kresbe x 0…20, y -52…-51) sa pri "
                                     u"čítaní dielu nepoužil — overiť"_s))
                << spoj(r.varovania);
        }
        EXPECT_TRUE(poz(z, "102").kontrola.isEmpty()) << spoj(poz(z, "102").kontrola);
    }
}

// ---------------------------------------------------------------------------
// A section named by a label is that section or a manual fix, never a plate

TEST(ListyProfil, AnAngleNamedByItsLegAlone) {
    // Drawn 6 thick: the catalogue's L 60 × 6, 1200 long, two pieces.
    const Zoznam sest = preved(listy::uholnik_l60(6), "L60_6.dxf");
    ASSERT_EQ(sest.size(), 1u);
    const Vysledok& r = sest[0];
    ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
    EXPECT_EQ(r.profil, u"L60x6"_s);
    EXPECT_TRUE(obsahuje(r.varovania, u"výkres uvádza len „L60“ bez hrúbky — hrúbka 6 určená z prierezu v kresbe"_s)) << spoj(r.varovania);
    const auto p = nc1_part(r);
    EXPECT_EQ(p.header.quantity, 2);
    EXPECT_EQ(p.header.type_code, u"L"_s);
    EXPECT_DOUBLE_EQ(p.header.length, 1200.0);
    EXPECT_DOUBLE_EQ(p.header.height, 60.0);
    EXPECT_DOUBLE_EQ(p.header.width, 60.0);
    EXPECT_DOUBLE_EQ(p.header.web_thickness, 6.0);
    // Drawn 5.5 thick, which no L 60 has: a manual fix that names the label,
    // no plate with an invented bevel.
    const Zoznam pat = preved(listy::uholnik_l60(5.5), "L60_55.dxf");
    ASSERT_EQ(pat.size(), 1u);
    EXPECT_EQ(pat[0].kontrola,
              QStringList{u"výkres uvádza len „L60“ bez hrúbky a hrúbka sa z prierezu v kresbe neurčila (prierez vo výkrese " u"nesedí so žiadnym uholníkom L60 z katalógu) — diel nie je plech; profil uholníka (L60x…) zadaj ručne"_s});
    EXPECT_FALSE(pat[0].profil.startsWith(u"BL"_s));
    EXPECT_TRUE(pat[0].ak.empty());
    // A leg no equal-leg angle has is no section name ("L 1200", a length):
    // the drawing is read on as the texts allow, and the text no reading
    // took is named in a record of its own.
    const Zoznam dlzka = preved(listy::uholnik_l60(5.5, "L 1200"), "L1200.dxf");
    ASSERT_EQ(dlzka.size(), 2u);
    EXPECT_FALSE(obsahuje(dlzka[0].kontrola, u"bez hrúbky"_s)) << spoj(dlzka[0].kontrola);
    EXPECT_TRUE(obsahuje(dlzka[1].kontrola, u"text „L 1200“"_s)) << spoj(dlzka[1].kontrola);
}

// ---------------------------------------------------------------------------
// A shape the drawing's units change is a manual fix

TEST(ListyJednotky, ADiscAndAFlatPlateUnderAnInchHeader) {
    // A disc Ø102 (the circle's radius 5.1 at 1:10) and a flat plate
    // 300 × 120 (its view 30 × 12, no holes) drawn in millimetres.
    auto list = [](long long ins) {
        List l(ins);
        l.stitok(0, 40, u"1x P10x102-102"_s, u"102"_s);
        l.kruh(5.1, 20, 5.1);
        l.stitok(100, 40, u"1x P10x120-300"_s, u"105"_s);
        l.obdlznik(100, 0, 130, 12);
        return l;
    };
    // In millimetres: the disc and the plate.
    const Zoznam mm = preved(list(4), "jednotky_mm.dxf");
    ASSERT_EQ(mm.size(), 2u);
    for (const Vysledok& r : mm) ASSERT_TRUE(r.kontrola.isEmpty()) << r.pozicia.toStdString() << "\n" << spoj(r.kontrola);
    const auto kotuc = nc1_part(poz(mm, "102"));
    EXPECT_DOUBLE_EQ(kotuc.header.length, 102.0);
    EXPECT_DOUBLE_EQ(kotuc.header.height, 102.0);
    ASSERT_FALSE(kotuc.contours.empty());
    // Its outline: two half circles of radius 51, no corner of a rectangle.
    bool oblukom = false;
    for (const auto& b : kotuc.contours.front().points) oblukom = oblukom || std::fabs(std::fabs(b.radius) - 51.0) < 1e-9;
    EXPECT_TRUE(oblukom);
    const auto plech = nc1_part(poz(mm, "105"));
    EXPECT_DOUBLE_EQ(plech.header.length, 300.0);
    EXPECT_DOUBLE_EQ(plech.header.height, 120.0);
    EXPECT_TRUE(poz(mm, "105").ka.empty());
    // Under the header's inches the circle would be Ø2590.8 and the strip
    // 3048 high: neither is written as a rectangle or a bent plate.
    const Zoznam palce = preved(list(1), "jednotky_palce.dxf");
    ASSERT_EQ(palce.size(), 2u);
    const QString jedn = u" — rozpor s jednotkami výkresu (jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm), diel ručne"_s;
    EXPECT_TRUE(poz(palce, "102").kontrola.contains(
        u"štítok „1x P10x102-102“: kružnica pod ním je v kresbe kotúč Ø102, prepočítaná má Ø2590.8 (NC1 by bol obdĺžnik)"_s + jedn))
        << spoj(poz(palce, "102").kontrola);
    EXPECT_TRUE(poz(palce, "105").kontrola.contains(
        u"štítok „1x P10x120-300“: pohľad pod ním je v kresbe plochý plech 120 mm vysoký, prepočítaný je 3048 mm vysoký " u"(ako ohýbaný plech)"_s + jedn))
        << spoj(poz(palce, "105").kontrola);
}

TEST(ListyJednotky, AHeadedSheetInOtherUnitsIsNeverOnePart) {
    // Three plates 300 × 180 drawn 1:1 under their headings, each with a hole
    // Ø22 at (50, 130) and its two DIMENSIONs.
    auto list = [](long long ins) {
        List l(ins);
        const struct {
            const char* poz;
            int n;
        } diely[] = {{"301", 2}, {"302", 4}, {"303", 1}};
        for (int i = 0; i < 3; ++i) {
            const double x = 600.0 * i;
            l.text(u"Pos. "_s + base::to_q(diely[i].poz) + u" Blech t=10 ... "_s + QString::number(diely[i].n) + u"x"_s,
                   x, 30, 3.5);
            l.obdlznik(x, -200, x + 300, -20);
            l.kruh(x + 50, -70, 11);
            l.v.kota(l.m(), {x + 150, -230, 0}, {x, -200, 0}, {x + 300, -200, 0});
            l.v.kota(l.m(), {x - 30, -110, 0}, {x, -200, 0}, {x, -20, 0}, 90.0);
        }
        return l;
    };
    // In millimetres: each field read as a drawing of its own.
    const Zoznam mm = preved(list(4), "nadpisymm.dxf");
    ASSERT_EQ(mm.size(), 3u);
    for (const auto& [p, n] : {std::pair{"nadpisymm-301", 2}, {"nadpisymm-302", 4}, {"nadpisymm-303", 1}}) {
        SCOPED_TRACE(p);
        const Vysledok& r = poz(mm, p);
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        plech_s_dierou(r, n, u"PL10x180"_s, 300, 180, {50, 130, 22});
    }
    // In inches, feet, centimetres and metres: never one part at the
    // converted size, each heading a manual record naming the units.
    const struct {
        long long ins;
        const char* jednotky;
    } pripady[] = {{1, "palce ($INSUNITS = 1)"},
                   {2, "stopy ($INSUNITS = 2)"},
                   {5, "cm ($INSUNITS = 5)"},
                   {6, "m ($INSUNITS = 6)"}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.jednotky);
        const Zoznam z = preved(list(c.ins), ("nadpisy" + std::to_string(c.ins) + ".dxf").c_str());
        ASSERT_EQ(z.size(), 3u);
        const QString stem = u"nadpisy"_s + QString::number(c.ins);
        for (const auto& [p, n] : {std::pair{"301", 2}, {"302", 4}, {"303", 1}}) {
            const Vysledok& r = poz(z, (stem + u"-"_s + base::to_q(p)).toUtf8().constData());
            EXPECT_EQ(r.pocet, n);
            EXPECT_EQ(
                r.kontrola,
                QStringList{u"nadpis „Pos. "_s + base::to_q(p) + u" Blech t=10 ... "_s + QString::number(n) +
                            u"x“: list dielov nie je kreslený v mm (jednotky výkresu: "_s + base::to_q(c.jednotky) +
                            u" — prepočítané na mm) — polia dielov sa delia len na liste v mm, rozmery "
                            u"dielu by sa nedali overiť; diel ručne"_s});
        }
    }
}

TEST(ListyJednotky, AnUnknownUnitCodeAndABlockAtScaleZeroAreGuessesNamed) {
    // A plate 300 × 200 at 1:10 with four holes Ø18 and its title, with or
    // without its two DIMENSIONs, in the model space or in a block placed at
    // the scale (x, y).
    auto plech = [](long long ins, bool koty, std::optional<std::pair<double, double>> blok) {
        List l(ins);
        dxf::entities::BaseLayout& b = blok ? l.v.blok(u"LIST"_s) : l.m();
        for (const auto& [x0, y0, x1, y1] :
             {std::array{0.0, 0.0, 30.0, 0.0}, {30.0, 0.0, 30.0, 20.0}, {30.0, 20.0, 0.0, 20.0}, {0.0, 20.0, 0.0, 0.0}})
            l.v.ciara_perom(b, x0, y0, x1, y1, listy::HRANA);
        for (const auto& [x, y] : {std::pair{5.0, 5.0}, {25.0, 5.0}, {5.0, 15.0}, {25.0, 15.0}})
            l.v.kruh_perom(b, x, y, 0.9, listy::HRANA);
        if (koty) {
            l.v.kota(b, {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
            l.v.kota(b, {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        }
        double y = -50;
        for (const char* t : {"Pos. 12", "PL10*200", "1:10"}) l.v.text_perom(b, base::to_q(t), 200, y -= 10, 3.5);
        if (blok) {
            dxf::entities::Insert* i = l.v.vloz_na(l.m(), u"LIST"_s, 0, 0);
            i->dxf().set("xscale", blok->first);
            i->dxf().set("yscale", blok->second);
        }
        return l;
    };
    const QString jednotky =
        u"jednotky výkresu: $INSUNITS = 99 nie je jednotka, ktorú prevodník pozná — rozmery čítané ako v mm"_s;
    const struct {
        const char* subor;
        long long ins;
        bool koty;
        std::optional<std::pair<double, double>> blok;
        QString odhad;  // the guess each record names
    } pripady[] = {
        {"jednotky99_koty.dxf", 99, true, std::nullopt, jednotky},
        {"jednotky99.dxf", 99, false, std::nullopt, jednotky},
        {"blok0_koty.dxf", 4, true, std::pair{0.0, 0.0}, u"blok „LIST“ vložený v mierke x 0, y 0 čítaný v mierke 1"_s},
        {"blok0.dxf", 4, false, std::pair{0.0, 0.0}, u"blok „LIST“ vložený v mierke x 0, y 0 čítaný v mierke 1"_s},
        {"blok0x.dxf", 4, false, std::pair{0.0, 1.0}, u"blok „LIST“ vložený v mierke x 0, y 1 čítaný v mierke 1"_s},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.subor);
        const Zoznam z = preved(plech(c.ins, c.koty, c.blok), c.subor);
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        EXPECT_TRUE(r.varovania.contains(c.odhad + u" — overiť rozmery dielu"_s)) << spoj(r.varovania);
        if (!c.koty) {
            // The length rests on the drawing at the guessed scale alone.
            EXPECT_EQ(r.kontrola, QStringList{u"dĺžka dielu je len z kresby, ktorej mierka je odhad ("_s + c.odhad +
                                              u") — ručne"_s});
            continue;
        }
        // Its dimensions give its size, but a unit the converter has no
        // millimetres for leaves it a manual part naming the unit.
        if (c.ins == 99) {
            EXPECT_EQ(r.kontrola, QStringList{c.odhad + u" — diel ručne"_s});
            continue;
        }
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        const auto n = nc1_part(r);
        EXPECT_DOUBLE_EQ(n.header.length, 300.0);
        EXPECT_DOUBLE_EQ(n.header.height, 200.0);
        EXPECT_EQ(n.holes.size(), 4u);
    }
    // The same plate in millimetres, in a block at scale 1: no guess.
    const Zoznam mm = preved(plech(4, false, std::pair{1.0, 1.0}), "blok1.dxf");
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_TRUE(mm[0].kontrola.isEmpty()) << spoj(mm[0].kontrola);
    EXPECT_FALSE(obsahuje(mm[0].varovania, u"overiť rozmery dielu"_s)) << spoj(mm[0].varovania);
}

// ---------------------------------------------------------------------------
// Mirror texts of a sheet of one part

TEST(ListyZrkadlo, OnePartSheetReadsItsMirrorTexts) {
    // The balloon's own description, and the sheet's notes.
    for (const bool poznamky : {false, true}) {
        SCOPED_TRACE(poznamky ? "sheet notes" : "balloon text");
        List l;
        l.balon(u"006"_s, 0, -300);
        l.text(poznamky ? u"HEA100 .....1x"_s : u"HEA100 .....2x wie gezeichnet / 1x spiegelbildlich"_s, 6, -300);
        l.obdlznik(0, -500, 1000, -400);
        l.kruh(100, -475, 11);
        l.kruh(100, -425, 11);
        l.kota(0, 1000, -500, -530);
        if (poznamky) {
            l.text(u"2x wie gezeichnet"_s, 2000, -600);
            l.text(u"1x spiegelbildlich"_s, 2000, -640);
        }
        const Zoznam z = preved(l, poznamky ? "D22_1.dxf" : "D21_1.dxf");
        // HEA 100 with a hole either side of the web's middle line (one on
        // it would stand over the web, where no drill makes it): its mirror
        // image is the same piece turned end for end, so the twin joins its
        // count.
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        EXPECT_EQ(r.pocet, 3);
        EXPECT_TRUE(obsahuje(r.info, u"je ten istý kus — súmerný, zrkadlo je len otočený kus → jedno NC1, 2 + 1 ks"_s)) << spoj(r.info);
        const auto p = nc1_part(r);
        EXPECT_EQ(p.header.quantity, 3);
        EXPECT_EQ(p.header.profile_name, u"HEA100"_s);
        EXPECT_DOUBLE_EQ(p.header.length, 1000.0);
        ASSERT_EQ(p.holes.size(), 2u);
        for (const nc1::Hole& h : p.holes) EXPECT_DOUBLE_EQ(h.diameter, 22.0);
    }
}

// ---------------------------------------------------------------------------
// Elements whose numbers are no numbers are named, and stop their part

TEST(ListyVynechane, AHoleWithoutANumberStopsItsPart) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const QString vynechana = u"1 prvok kresby vynechaný (kružnica; súradnica, polomer alebo uhol nie je číslo) v mieste dielu — " u"NC1 by bol bez tejto diery alebo hrany, oprav kresbu; ručne"_s;
    struct C {
        const char* subor;
        const char* stratil;  // the part that lost the hole
        const char* cely;     // a part beside it that keeps all its holes (none: no other part)
        std::function<void(List&)> kresli;
    };
    const C pripady[] = {
        {"nan_stitky.dxf", "101", "102",
         [&](List& l) {
             listy::plech_so_stitkom(l, 0, 0, u"101"_s);
             listy::plech_so_stitkom(l, 100, 0, u"102"_s);
             l.kruh(5, NaN, 1.1);  // x within 101's view, y no number
         }},
        {"ADV_nan.dxf", "501", "502",
         [&](List& l) {
             listy::advance_bunka(l, 0, "1x", "501", "PL 10x100x1000", {20, -100, 120, -90});
             l.kruh(40, -95, 1.1);
             l.kruh(NaN, -95, 1.1);  // y within 501's view only
             listy::advance_bunka(l, 320, "1x", "502", "PL 10x100x1000", {20, -150, 120, -140});
             l.kruh(360, -145, 1.1);
         }},
        {"nan_ohyb.dxf", "201", "102",
         [&](List& l) {
             // A bent plate known by the note under its label.
             l.stitok(0, -100, u"1x P4x158-400"_s, u"201"_s);
             l.text(u"ohýbať podľa výkresu"_s, 2, -106);
             l.obdlznik(0, -144, 40, -130);
             l.kruh(NaN, -137, 0.5);  // y within 201's view only
             listy::plech_so_stitkom(l, 100, 0, u"102"_s);
         }},
        {"nan_uholnik.dxf", "7", nullptr, [&](List& l) { l.kruh(120, NaN, 1.1); }},
    };
    for (const C& c : pripady) {
        SCOPED_TRACE(c.subor);
        List l = std::string(c.subor) == "nan_uholnik.dxf" ? listy::uholnik_l60(6) : List();
        c.kresli(l);
        const Zoznam z = preved(l, c.subor);
        const Vysledok& r = poz(z, c.stratil);
        EXPECT_TRUE(r.kontrola.contains(vynechana)) << spoj(r.kontrola);
        if (!c.cely) continue;
        const Vysledok& o = poz(z, c.cely);
        EXPECT_TRUE(o.kontrola.isEmpty()) << spoj(o.kontrola);
        EXPECT_EQ(o.diery.size(), 1u);
    }
    // An outline edge without a number far from every part: no part lost it,
    // every part hears of it.
    List l;
    listy::plech_so_stitkom(l, 0, 0, u"101"_s);
    listy::plech_so_stitkom(l, 100, 0, u"102"_s);
    l.v.ciara_perom(l.m(), 1000, 1000, NaN, 1000, listy::HRANA);
    const Zoznam z = preved(l, "nan_mimo.dxf");
    ASSERT_EQ(z.size(), 2u);
    for (const Vysledok& r : z) {
        EXPECT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        EXPECT_TRUE(r.varovania.contains(u"1 prvok kresby vynechaný (úsečka; súradnica, polomer alebo uhol nie je číslo) mimo " u"dielov — overiť kresbu"_s))
            << spoj(r.varovania);
    }
}

// ---------------------------------------------------------------------------
// Circles the reader cannot use are named, and the hole mark counts the rest

TEST(ListyVynechane, ACircleOfNoRadiusIsNamedAndTheHoleMarkCountsTheHoles) {
    // A plate 300 × 200 at 1:10 with four holes Ø18 (drawn radius 0.9) at
    // its corners and the hole mark "4x Ø18" (or another count) in its title;
    // `obluk`: an arc of radius 1e300 beside them, or a spline whose data
    // describe no curve.
    enum class Navyse { nic, obluk, splajn };
    auto plech = [](const char* znacka, double r4, Navyse navyse) {
        List l;
        l.obdlznik(0, 0, 30, 20);
        const std::array<std::pair<double, double>, 4> stredy{{{5, 5}, {25, 5}, {5, 15}, {25, 15}}};
        for (size_t i = 0; i < 4; ++i) l.kruh(stredy[i].first, stredy[i].second, i == 3 ? r4 : 0.9);
        if (navyse == Navyse::obluk)
            l.m().add_arc({15, 10, 0}, 1e300, 0, 90, listy::VzorkaVykresu::atributy(listy::HRANA));
        if (navyse == Navyse::splajn) {
            dxf::entities::AttrList a = listy::VzorkaVykresu::atributy(listy::HRANA);
            a.push_back({"degree", dxf::tags::Value(3LL)});
            auto* sp = l.m().new_entity("SPLINE", a)->as<dxf::entities::Spline>();
            sp->data_for_update().control_points = {{10, 8, 0}, {20, 12, 0}};
        }
        l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.text(u"Pos. 12"_s, 200, -60, 3.5);
        l.text(u"PL10*200"_s, 200, -70, 3.5);
        l.text(u"1:10"_s, 200, -80, 3.5);
        l.text(base::to_q(znacka), 200, -90, 3.5);
        return l;
    };
    const QString zaporna =
        u"prvok kresby vynechaný (kružnica so stredom x 25, y 15: polomer -0.9 nie je kladný) v "
        u"mieste dielu, NC1 ho nemá — overiť kresbu"_s;
    const QString obrovsky =
        u"prvok kresby vynechaný (oblúk so stredom x 15, y 10: polomer 1e+300 je väčší ako "
        u"akýkoľvek výkres) v mieste dielu, NC1 ho nemá — overiť kresbu"_s;
    const QString splajn =
        u"prvok kresby vynechaný (krivka (SPLINE): jej údaje neopisujú krivku) v mieste dielu, NC1 "
        u"ho nemá — overiť kresbu"_s;
    const struct {
        const char* subor;
        const char* znacka;
        double r4;
        Navyse navyse;
        int diery;
        const char* chyba;         // none: the part passes
        const QString* varovanie;  // of the element left out, none when none is
    } pripady[] = {
        {"diery_4.dxf", "4x Ø18", 0.9, Navyse::nic, 4, nullptr, nullptr},
        {"diery_zaporna.dxf", "4x Ø18", -0.9, Navyse::nic, 3,
         "značka dier „4x Ø18“: diel má len 3 × Ø18 — NC1 by bol bez dier, ktoré značka uvádza; ručne", &zaporna},
        {"diery_obluk.dxf", "4x Ø18", 0.9, Navyse::obluk, 4, nullptr, &obrovsky},
        {"diery_splajn.dxf", "4x Ø18", 0.9, Navyse::splajn, 4, nullptr, &splajn},
        {"diery_6.dxf", "6x Ø18", 0.9, Navyse::nic, 4,
         "značka dier „6x Ø18“: diel má len 4 × Ø18 — NC1 by bol bez dier, ktoré značka uvádza; ručne", nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.subor);
        const Zoznam z = preved(plech(c.znacka, c.r4, c.navyse), c.subor);
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        EXPECT_EQ(r.diery.size(), size_t(c.diery));
        if (c.chyba) {
            EXPECT_EQ(r.kontrola, QStringList{base::to_q(c.chyba)});
        } else {
            ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
            const auto n = nc1_part(r);
            EXPECT_DOUBLE_EQ(n.header.length, 300.0);
            EXPECT_DOUBLE_EQ(n.header.height, 200.0);
            std::multiset<std::tuple<double, double, double>> d;
            for (const auto& h : n.holes) d.insert({h.x, h.y, h.diameter});
            EXPECT_EQ(d, (std::multiset<std::tuple<double, double, double>>{
                             {50, 50, 18}, {250, 50, 18}, {50, 150, 18}, {250, 150, 18}}));
        }
        for (const QString* v : {&zaporna, &obrovsky, &splajn})
            EXPECT_EQ(r.varovania.contains(*v), v == c.varovanie) << spoj(r.varovania);
    }
    // A flame-cut plate whose fourth circle has a radius below 0: three
    // holes, the circle named.
    List f;
    f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, listy::PeroVykresu{u"0"_s});
    for (const auto& [x, y, r] :
         {std::tuple{20.0, 20.0, 9.0}, {180.0, 20.0, 9.0}, {20.0, 80.0, 9.0}, {180.0, 80.0, -9.0}})
        f.v.kruh(f.m(), x, y, r);
    f.v.text_na(f.m(), u"Qty: 2"_s, 50, 40);
    f.v.text_na(f.m(), u"Profil: PL8"_s, 50, 50);
    QDir().mkpath(cesta(u"vypalok_kruh"_s));
    const Zoznam z = preved(f, "vypalok_kruh/K9.dxf");
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].diery.size(), 3u);
    EXPECT_TRUE(
        z[0].varovania.contains(u"výpalok: kružnica so stredom x 180, y 80 a polomerom -9 vynechaná (polomer nie je "
                                u"kladný) — NC1 ju nemá, overiť kresbu"_s))
        << spoj(z[0].varovania);
}

// ---------------------------------------------------------------------------
// Bocad: the dimensions of a sheet at 1:20 reach as far as on its paper

TEST(ListyBocad, DimensionsBeyondEightyMillimetresAtOneToTwenty) {
    // Assembly 3001 (1 ×), main part 1011 a flat bar 20 × 200 × 4500 at 1:20:
    // its face 225 × 10 and its edge 225 × 1 above it, a hole Ø22 at x 1200
    // on the face's middle, the chain 1200 | 3300 nine sheet units (180 mm)
    // under the face and the overall 4500 fourteen units (280 mm) under it.
    bocadtest::HarokBocad h;
    auto& ram = h.blok(u"99_Rahmen"_s, u"RAHMEN"_s);
    h.text(ram, u"MASSTAB"_s, 500, 20);
    h.text(ram, u"1:20"_s, 500, 15);
    h.kusovnik(u"97_Stücklisten_Legenden"_s, 140, 300, u"3001"_s, u"1 x"_s,
               {{{"1", "", "3001", "Zusammenbau", "1", "BL20*200", "", "4500", "141,3"}},
                {{"2", "", "1011", "PLATTE", "1", "BL20*200", "S355J2", "4500", "141,3"}}});
    auto& e = h.blok(u"3_Teile"_s, u"E3001"_s);
    h.obdlznik(e, 100, 100, 325, 110);
    auto& p = h.blok(u"3_Teile"_s, u"P3001"_s);
    h.obdlznik(p, 100, 130, 325, 131);
    auto& s = h.blok(u"5_Schrauben"_s);
    h.kruh(s, 160, 105, 0.55);
    h.ciara(s, 159, 105, 161, 105);
    h.retaz({{100, 98.5}, {160, 106.5}, {325, 98.5}}, 91, {u"1200"_s, u"3300"_s});
    h.retaz({{100, 98.5}, {325, 98.5}}, 86, {u"4500"_s});
    auto& l1 = h.blok(u"23_Teilbezeichnung"_s);
    h.text(l1, u"3001"_s, 170, 118);
    h.poly(l1, {{172, 117}, {175, 108}});
    const QString c = cesta(u"bocad_1_20.dxf"_s);
    h.v.uloz(c);
    const Zoznam z = preved(c);
    ASSERT_EQ(z.size(), 1u);
    const Vysledok& r = z[0];
    EXPECT_EQ(r.pozicia, u"1011"_s);
    EXPECT_TRUE(r.info.value(0).startsWith(u"zvarenec 3001 (1 ks)"_s)) << spoj(r.info);
    ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
    // Both dimensions were given to the part: its length is no drawn length.
    EXPECT_FALSE(obsahuje(r.varovania, u"dĺžka len z kresby"_s)) << spoj(r.varovania);
    EXPECT_FALSE(obsahuje(r.varovania, u"poloha x"_s)) << spoj(r.varovania);  // the chain places the hole along
    const auto n = nc1_part(r);
    EXPECT_DOUBLE_EQ(n.header.length, 4500.0);
    EXPECT_DOUBLE_EQ(n.header.height, 200.0);
    ASSERT_EQ(n.holes.size(), 1u);
    EXPECT_DOUBLE_EQ(n.holes[0].x, 1200.0);
    EXPECT_DOUBLE_EQ(n.holes[0].diameter, 22.0);
}

// ---------------------------------------------------------------------------
// Refusals and notes that say what the sheet holds

TEST(ListyRamik, AFrameAtTheWeightOfPartEdges) {
    // The frame holds the whole drawing, its title block too: it is no view,
    // with weights and without (the edges told from the dimensions' layer).
    const listy::PeroVykresu bez_hrubky{u"0"_s}, kotovanie{u"Koty"_s, -1, 1};
    for (const bool vahy : {true, false}) {
        SCOPED_TRACE(vahy ? "weights" : "no weights");
        const Zoznam z = vahy ? preved(listy::plech_v_ramiku(200, -60), "ramik.dxf")
                              : preved(listy::plech_v_ramiku(200, -60, bez_hrubky, kotovanie), "ramik_bez_hrubok.dxf");
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        EXPECT_EQ(r.pozicia, u"12"_s);
        const auto n = nc1_part(r);
        EXPECT_DOUBLE_EQ(n.header.length, 300.0);
        EXPECT_DOUBLE_EQ(n.header.height, 200.0);
        EXPECT_DOUBLE_EQ(n.header.web_thickness, 10.0);
        ASSERT_EQ(n.holes.size(), 1u);
        EXPECT_DOUBLE_EQ(n.holes[0].x, 50.0);
        EXPECT_DOUBLE_EQ(n.holes[0].y, 50.0);
        EXPECT_DOUBLE_EQ(n.holes[0].diameter, 18.0);
    }
    // The title block outside the frame: the frame stays a view, and the
    // manual work it causes names it.
    const Zoznam z = preved(listy::plech_v_ramiku(400, -60), "ramik_mimo.dxf");
    ASSERT_EQ(z.size(), 1u);
    EXPECT_TRUE(z[0].kontrola.contains(u"pohľad 1: obdĺžnik x≈-100…390, y≈-100…250 okolo ďalšej kresby je asi rám listu kreslený " u"hrúbkou hrán, nie hrana dielu (rám vymaž alebo ho nakresli tenkou čiarou) — ručne"_s))
        << spoj(z[0].kontrola);
}

TEST(ListyDiagnoza, ATitleBlockInABlockAndAPlateOfOnePolyline) {
    // The part drawn in the model space, the title block a block: read
    // through the explosion, with a note that says so.
    {
        List l;
        dxf::entities::BaseLayout& b = l.v.blok(u"PECIATKA"_s);
        l.v.ciara(b, 0, 0, 100, 0), l.v.ciara(b, 100, 0, 100, 30), l.v.ciara(b, 100, 30, 0, 30), l.v.ciara(b, 0, 30, 0, 0);
        l.v.text_perom(b, u"Pos. 12"_s, 5, 20, 3.5);
        l.v.text_perom(b, u"PL10*200"_s, 5, 10, 3.5);
        l.v.text_perom(b, u"M 1:10"_s, 50, 10, 3.5);
        l.v.vloz_na(l.m(), u"PECIATKA"_s, 200, -80);
        l.obdlznik(0, 0, 30, 20);
        l.kruh(5, 5, 0.9);
        l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        const Zoznam z = preved(l, "peciatka.dxf");
        ASSERT_EQ(z.size(), 1u);
        const Vysledok& r = z[0];
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        EXPECT_TRUE(r.info.contains(u"kresba dielu mimo blokov, vo výkrese aj vložené bloky (PECIATKA) — s nimi výkres nebol " u"uznaný za plochý; bloky rozložené a výkres čítaný ako plochý výkres"_s))
            << spoj(r.info);
        EXPECT_FALSE(r.info.contains(drawing::prevod::POZNAMKA_ROZLOZENA));
        const auto n = nc1_part(r);
        EXPECT_DOUBLE_EQ(n.header.length, 300.0);
        ASSERT_EQ(n.holes.size(), 1u);
        EXPECT_DOUBLE_EQ(n.holes[0].diameter, 18.0);
    }
    // A plate whose outline is one closed polyline and whose holes are
    // circles: read as the flat drawing it is, its four holes with it, where
    // its dimensions give its scale; without them (no scale stated, its
    // texts a flame-cut file's) it is a flame-cut file drawn 1:1 whatever
    // its lines' weights: the same plate.
    for (const bool s_kotami : {true, false}) {
        SCOPED_TRACE(s_kotami);
        List l;
        l.v.lwpoly(l.m(), {{0, 0}, {300, 0}, {300, 200}, {0, 200}}, true, listy::HRANA);
        for (const auto& [x, y] : {std::pair{50.0, 50.0}, {250.0, 50.0}, {50.0, 150.0}, {250.0, 150.0}}) l.kruh(x, y, 9);
        l.text(u"Pos. 12"_s, 0, 250, 5);
        l.text(u"PL10*200"_s, 0, 240, 5);
        if (s_kotami) {
            l.kota(0, 300, 0, -20);
            l.v.kota(l.m(), {-20, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
        }
        const Zoznam z = preved(l, s_kotami ? "lomena_koty.dxf" : "lomena.dxf");
        ASSERT_EQ(z.size(), 1u);
        ASSERT_TRUE(z[0].kontrola.isEmpty()) << spoj(z[0].kontrola);
        const auto n = nc1_part(z[0]);
        EXPECT_DOUBLE_EQ(n.header.length, 300.0);
        EXPECT_DOUBLE_EQ(n.header.height, 200.0);
        ASSERT_EQ(n.holes.size(), 4u);
        for (const auto& h : n.holes) EXPECT_DOUBLE_EQ(h.diameter, 18.0);
    }
}

// ---------------------------------------------------------------------------
// A sheet read twice from its one shared document

TEST(ListyDvakrat, StraightenedAndTurnedPartsReadTheSame) {
    // A plate 300 × 150 at 1:10 (its view 30 × 15, a hole Ø18 at (50, 50)),
    // its drawing turned by `uhol` degrees about the origin: 0.002 is
    // straightened back, 90 draws it upright (turned), 90.002 both.
    auto plech = [](double uhol) {
        const double c = std::cos(uhol * std::numbers::pi / 180), s_ = std::sin(uhol * std::numbers::pi / 180);
        auto t = [&](double x, double y) { return dxf::tags::Vec3{x * c - y * s_, x * s_ + y * c, 0}; };
        List l;
        const std::pair<double, double> rohy[] = {{0, 0}, {30, 0}, {30, 15}, {0, 15}};
        for (int i = 0; i < 4; ++i) {
            const auto [x0, y0] = rohy[i];
            const auto [x1, y1] = rohy[(i + 1) % 4];
            l.m().add_line(t(x0, y0), t(x1, y1), listy::VzorkaVykresu::atributy(listy::HRANA));
        }
        l.m().add_circle(t(5, 5), 0.9, listy::VzorkaVykresu::atributy(listy::HRANA));
        for (const auto& [a, b, d, u] : {std::tuple{std::pair{0.0, 0.0}, std::pair{30.0, 0.0}, std::pair{15.0, -10.0}, 0.0},
                                         std::tuple{std::pair{0.0, 0.0}, std::pair{0.0, 15.0}, std::pair{-10.0, 7.5}, 90.0}})
            l.v.kota(l.m(), t(d.first, d.second), t(a.first, a.second), t(b.first, b.second), u + uhol, u"<>"_s,
                     {{"dimlfac", dxf::tags::Value(10.0)}});
        const dxf::tags::Vec3 p = t(200, -60);
        l.text(u"Pos. 12"_s, p.x, p.y, 3.5);
        l.text(u"PL10*150"_s, p.x, p.y - 10, 3.5);
        l.text(u"1:10"_s, p.x, p.y - 20, 3.5);
        return l;
    };
    const QString narovnany = u"výkres pootočený o 0.0020° (kóty aj hrany) — narovnaný"_s;
    const QString otoceny = u"diel kreslený zvislo — výkres otočený o 90° (najdlhšie hrany dielu sú zvislé)"_s;
    const struct {
        const char* subor;
        double uhol;
        bool narovnat, otocit;
    } pripady[] = {{"dva_sikmy.dxf", 0.002, true, false}, {"dva_zvisly.dxf", 90.0, false, true}, {"dva_oba.dxf", 90.002, true, true}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.subor);
        const QString p = cesta(base::to_q(c.subor));
        plech(c.uhol).uloz(p);
        const Zoznam prvy = preved(p);
        // The second reading takes the document the first left in the cache.
        ASSERT_TRUE(drawing::diely::DOCS().contains(drawing::diely::kluc(p)));
        const Zoznam druhy = preved(p);
        ASSERT_EQ(prvy.size(), 1u);
        ASSERT_EQ(druhy.size(), 1u);
        const Vysledok& r = prvy[0];
        ASSERT_TRUE(r.kontrola.isEmpty()) << spoj(r.kontrola);
        EXPECT_EQ(r.info.contains(narovnany), c.narovnat) << spoj(r.info);
        EXPECT_EQ(r.info.contains(otoceny), c.otocit) << spoj(r.info);
        EXPECT_EQ(druhy[0], r);
        EXPECT_EQ(drawing::diery::nc1_text(druhy[0], {}, {}), drawing::diery::nc1_text(r, {}, {}));
        // Whichever way it was drawn, the plate 300 × 150 with its hole.
        const auto n = nc1_part(r);
        EXPECT_DOUBLE_EQ(n.header.length, 300.0);
        EXPECT_DOUBLE_EQ(n.header.height, 150.0);
        ASSERT_EQ(n.holes.size(), 1u);
        EXPECT_DOUBLE_EQ(n.holes[0].diameter, 18.0);
    }
}

// ---------------------------------------------------------------------------
// Work bounded on large label sheets

namespace {

// The processor time of the whole conversion of the sheets of 150 and of
// 600 parts that `list` draws, the sizes in turn: within 6 times, every part
// a record.
void rastie_linearne(const char* meno, const std::function<List(int)>& list) {
    const int n[2] = {150, 150 * testsupport::kGrowthFactor};
    QString p[2];
    for (int i = 0; i < 2; ++i) {
        p[i] = cesta(QStringLiteral("%1_%2.dxf").arg(QString::fromLatin1(meno)).arg(n[i]));
        list(n[i]).uloz(p[i]);
    }
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const int i = k == 1 ? 0 : 1;
        drawing::diely::DOCS().erase(drawing::diely::kluc(p[i]));
        const Zoznam z = preved(p[i]);
        EXPECT_EQ(z.size(), size_t(n[i]));
    });
    EXPECT_TRUE(testsupport::grows_linearly(g));
}

}  // namespace

TEST(ListyCas, FourTimesTheLabelsInAboutFourTimesTheWork) {
    // Each label with its view and a hole.
    rastie_linearne("cas", [](int n) { return listy::list_stitkov(n); });
}

TEST(ListyCas, ViewsOfUnreadLabelsInAboutFourTimesTheWork) {
    // A third of the views under a label the notations cannot read, a third
    // without any label, in rows of 20.
    rastie_linearne("cas_neprecitane", [](int n) {
        List l;
        for (int k = 0; k < n; ++k) {
            const double x = (k % 20) * 100.0, y = -(k / 20) * 80.0;
            const QString poz = QString::number(1000 + k);
            if (k % 3 == 0) {
                listy::plech_so_stitkom(l, x, y, poz);
            } else if (k % 3 == 1) {
                listy::plech_so_stitkom(l, x, y, poz, u"x2 P10x200-300"_s);
            } else {
                l.obdlznik(x, y - 44, x + 20, y - 14);
                l.kruh(x + 10, y - 29, 1.1);
            }
        }
        return l;
    });
}

}  // namespace listy_plochych_test
