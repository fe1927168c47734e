// Tekla sheets in the other forms an export writes, through the drawing
// converter's command: the export to DWG (every object an anonymous block,
// every arc of a part or a hole group drawn as chords, diel_harok_dwg.hpp)
// with slots and tubes bent in one plane. Each sheet is sound: it comes back
// as the part it was drawn from, its records held against a hand
// calculation.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_objem.hpp"
#include "app/tests/dxf2nc1_odmietnuty.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/tags/types.hpp"
#include "nc1/parser.hpp"
#include "nc1/step/io.hpp"
#include "nc1/step/step.hpp"
#include "order/tests/nc1_nahodne.hpp"
#include "order/tests/nc1_ohnute.hpp"
#include "order/tests/nc1_vzorky.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "tekla/tests/diel_harok_mimo.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf2nc1_tekla_formy_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::spravy;

std::string f(double v) { return nc1harok::text_koty(v); }

// A changed sheet refused by the check of the written part against its
// view 1, the record naming `zaznam`.
void odmietnuty_pohladom(const dxf2nc1_harky::Vysledok& v, const char* zaznam) {
    EXPECT_EQ(v.kod, 1) << spravy(v);
    EXPECT_TRUE(v.kontrola().contains(u"pohľad 1 nesedí so zapísaným dielom"_s)) << spravy(v);
    EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(zaznam))) << spravy(v);
}

}  // namespace

// Slots as the export to DWG draws them, their half circles chords in the
// hole group: generated parts of every family with slots on the faces they
// lie on (plates, the web and flanges of I sections and channels, seen from
// the front, from its back, turned), and the real samples with slots (a
// strip with slots along it and a notch, an HEA 160 with slots in a flange)
// drawn by the tests' writer, each sheet also as the direct export draws it:
// every one comes back as its part (exit 0, the written file the source,
// turned over as a whole or not). The check of the written part against
// its views found no slot there (its lines lie round the slot's axis, not
// its centre) and refused them all.
TEST(DwgSheets, SlotsDrawnAsChordsComeBackExact) {
    std::vector<tekla::testy::Harok> harky;
    std::vector<nc1::Part> zdroje;
    QStringList mena;
    std::vector<std::string> nazvy;
    // Each sheet as the direct export draws it and through DWG.
    const auto pridaj = [&](const std::string& nazov, const nc1::Part& zdroj, const auto& kresli) {
        for (const bool dwg : {false, true}) {
            harky.push_back(kresli());
            if (dwg) tekla::testy::na_dwg(harky.back());
            zdroje.push_back(zdroj);
            nazvy.push_back(nazov + (dwg ? ", the export to DWG" : ", the direct export"));
            mena << QStringLiteral("drazka%1.dxf").arg(mena.size() + 1);
        }
    };
    for (std::uint64_t seed = 1; seed <= 4 && harky.size() < 56; ++seed)
        for (int i = 0; i < 60 && harky.size() < 56; ++i) {
            nc1nahodne::Diel d = nc1nahodne::diel(seed, i);
            if (d.popis.find(" slots ") == std::string::npos) continue;
            // Drawn as the direct export draws it, its twin through DWG below.
            const std::string_view t = ", through the export to DWG";
            if (const auto k = d.popis.find(t); k != std::string::npos) d.popis.erase(k, t.size());
            d.dwg = false;
            pridaj(d.popis, nc1::parse_text(d.nc1), [&] { return nc1nahodne::harok(d); });
        }
    for (const char* vzorka : {"dstv-rust/tests/data/P465.nc", "dstvparser/Examples/Slotted.nc"}) {
        const QString cesta = testsupport::fixture(QString::fromLatin1(vzorka));
        if (cesta.isEmpty()) continue;
        QFile subor(cesta);
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly)) << vzorka;
        const std::optional<nc1vzorky::Vzorka> v =
            nc1vzorky::vzorka(nc1::parse_text(QString::fromLatin1(subor.readAll())), "P1");
        ASSERT_TRUE(v) << vzorka;
        ASSERT_TRUE(std::any_of(v->p.holes.begin(), v->p.holes.end(), [](const nc1::Hole& h) { return h.slot; }));
        pridaj(vzorka, v->p, [&] { return nc1profil::harok(v->p, v->vo); });
    }
    ASSERT_GE(harky.size(), 20u);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroje[i], 0.06), "") << spravy(v);
    }
}

// A plate's slot cut out in its outline, two half circles Ø14 and the two
// sides between them, its straight length 0.5, 1 and 2 mm, at 1:10, 1:20 and
// 1:40 as the direct export draws it: every one comes back as its cut-out
// (exit 0, the written file the source). At 1:20 and coarser the sides,
// 0.05 drawn units or less, fell within the tracer's join tolerance: the
// slot was read as nothing and the view check refused its lines and arcs.
TEST(PlateCutOuts, AShortSlotIsItsCutOutAtEveryScale) {
    std::vector<tekla::testy::Harok> harky;
    std::vector<nc1::Part> zdroje;
    std::vector<std::string> nazvy;
    QStringList mena;
    for (const double rovna : {0.5, 1.0, 2.0})
        for (const double s : {10.0, 20.0, 40.0}) {
            const double x0 = 700 - rovna / 2, x1 = 700 + rovna / 2;
            const std::string ik = "IK\n  v " + f(x0) + " 143 -7\n  " + f(x0) + " 157 0\n  " + f(x1) + " 157 -7\n  " +
                                   f(x1) + " 143 0\n  " + f(x0) + " 143 0\n";
            const std::string bloky =
                "AK\n  v 0 0 0\n  800 0 0\n  800 300 0\n  0 300 0\n  0 0 0\n" + ik + "BO\n  v 60 60 18\n";
            const nc1::Part zdroj = nc1::parse_text(
                tekla::testy::nc1_rucne("PL10*300", "B", 800, 300, 10, 10, 10, 0, {0, 0, 0, 0}, bloky.c_str()));
            nc1profil::Volby vo;
            vo.s = s, vo.profil = "PL10*300";
            harky.push_back(nc1profil::harok(zdroj, vo));
            zdroje.push_back(zdroj);
            nazvy.push_back("slot " + f(14 + rovna) + "×14 at 1:" + f(s));
            mena << QStringLiteral("kratka%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroje[i], 0.06), "") << spravy(v);
    }
}

// The short slots above through the export to DWG, their half circles
// drawn as 3, 4 and 6 chords to a quarter, each sheet also with the lines of
// its part blocks in the opposite order, each run the other way: every one
// comes back as its cut-out (exit 0, the written file the source). A 16 × 14
// slot of four chords to a quarter at 1:10 was refused ("v kresbe oblúk R7.6
// so stredom x 700.5, y 149.5"): its arcs were rebuilt from the chords as the
// block held them, a side and a few chords taken for one arc.
TEST(DwgSheets, AShortSlotIsItsCutOutInEveryOrderOfItsChords) {
    // The part blocks' lines again, last first, each from its other end.
    const auto obrat_ciary = [](tekla::testy::Harok& h) {
        dxf::entities::Document& doc = h.v.doc();
        for (dxf::entities::BlockLayout* b : doc.blocks()) {
            if (!b->name().startsWith(QStringLiteral("*U"))) continue;
            std::vector<dxf::entities::Entity*> ciary = b->query("LINE");
            std::reverse(ciary.begin(), ciary.end());
            for (dxf::entities::Entity* e : ciary) {
                dxf::entities::AttrList atr;
                for (const char* k : {"layer", "linetype", "color"})
                    if (e->dxf().has(k)) atr.push_back({k, e->dxf().get(k)});
                b->add_line(dxf::tags::to_vec3(e->dxf().value("end")), dxf::tags::to_vec3(e->dxf().value("start")),
                            atr);
                b->delete_entity(e);
            }
        }
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<nc1::Part> zdroje;
    std::vector<std::string> nazvy;
    QStringList mena;
    for (const double rovna : {0.5, 1.0, 2.0})
        for (const double s : {10.0, 20.0, 40.0})
            for (const int tetiv : {3, 4, 6})
                for (const bool obratene : {false, true}) {
                    const double x0 = 700 - rovna / 2, x1 = 700 + rovna / 2;
                    const std::string ik = "IK\n  v " + f(x0) + " 143 -7\n  " + f(x0) + " 157 0\n  " + f(x1) +
                                           " 157 -7\n  " + f(x1) + " 143 0\n  " + f(x0) + " 143 0\n";
                    const std::string bloky =
                        "AK\n  v 0 0 0\n  800 0 0\n  800 300 0\n  0 300 0\n  0 0 0\n" + ik + "BO\n  v 60 60 18\n";
                    const nc1::Part zdroj = nc1::parse_text(
                        tekla::testy::nc1_rucne("PL10*300", "B", 800, 300, 10, 10, 10, 0, {0, 0, 0, 0}, bloky.c_str()));
                    nc1profil::Volby vo;
                    vo.s = s, vo.profil = "PL10*300";
                    harky.push_back(nc1profil::harok(zdroj, vo));
                    tekla::testy::na_dwg(harky.back(), tetiv);
                    if (obratene) obrat_ciary(harky.back());
                    zdroje.push_back(zdroj);
                    nazvy.push_back("slot " + f(14 + rovna) + "×14 at 1:" + f(s) + ", " + std::to_string(tetiv) +
                                    " chords to a quarter" + (obratene ? ", its lines the other way" : ""));
                    mena << QStringLiteral("kratka_dwg%1.dxf").arg(mena.size() + 1);
                }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroje[i], 0.06), "") << spravy(v);
    }
}

// Plates whose end is cut off at both corners, through the export to DWG
// (and as the direct export draws them): the chamfer, the end and the
// chamfer lie on one circle, and the renaming of anonymous blocks made one
// arc of them, bulging past the end (a PL 12 × 70 × 680 read 683.1 long and
// refused). A PL 12 × 70 cut 20 × 20 at both corners of its end at 1:15, a
// PL 20 × 70 at three corners at 1:10, a PL 10 × 150 at all four 30 × 30 with
// holes, and a PL 10 × 300 with a corner radius R 25 beside a corner cut 40
// × 40 (its arc drawn as chords, which the renaming makes an arc again):
// each comes back as its file.
TEST(DwgSheets, APlatesEndCutOffAtBothCornersKeepsItsCorners) {
    const auto plech = [](double t, double w, double L, const std::string& obrys, const std::string& diery = "") {
        return tekla::testy::nc1_rucne(("PL" + f(t) + "*" + f(w)).c_str(), "B", L, w, t, t, t, 0, {0, 0, 0, 0},
                                       (obrys + diery).c_str());
    };
    const auto ak = [](const std::vector<std::array<double, 3>>& b) {
        std::string t = "AK\n";
        for (std::size_t i = 0; i <= b.size(); ++i) {
            const auto& [x, y, r] = b[i % b.size()];
            t += std::string("  ") + (i == 0 ? "v " : "") + f(x) + " " + f(y) + " " + f(r) + "\n";
        }
        return t;
    };
    struct Plech {
        std::string nazov;
        QString nc1;
        double s;
    };
    const std::vector<Plech> plechy = {
        {"PL12×70×680, both corners of its end cut 20 × 20",
         plech(12, 70, 680, ak({{0, 0, 0}, {660, 0, 0}, {680, 20, 0}, {680, 50, 0}, {660, 70, 0}, {0, 70, 0}})), 15},
        {"PL20×70×2480, three corners cut 20 × 20",
         plech(20, 70, 2480,
               ak({{0, 20, 0}, {20, 0, 0}, {2460, 0, 0}, {2480, 20, 0}, {2480, 50, 0}, {2460, 70, 0}, {0, 70, 0}})),
         10},
        {"PL10×150×900, all four corners cut 30 × 30, two holes",
         plech(10, 150, 900,
               ak({{0, 30, 0},
                   {30, 0, 0},
                   {870, 0, 0},
                   {900, 30, 0},
                   {900, 120, 0},
                   {870, 150, 0},
                   {30, 150, 0},
                   {0, 120, 0}}),
               "BO\n  v 300 75 22\n  v 600 75 22\n"),
         10},
        {"PL10×300×1200, a corner R25 beside a corner cut 40 × 40",
         plech(10, 300, 1200,
               ak({{0, 0, 0}, {1175, 0, 25}, {1200, 25, 0}, {1200, 260, 0}, {1160, 300, 0}, {0, 300, 0}})),
         10},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const Plech*> zdroje;
    for (const Plech& c : plechy)
        for (const bool dwg : {false, true}) {
            nc1nahodne::Diel d;
            d.nc1 = c.nc1, d.vo.s = c.s, d.dwg = dwg;
            harky.push_back(nc1nahodne::harok(d));
            nazvy.push_back(c.nazov + (dwg ? ", the export to DWG" : ", the direct export"));
            zdroje.push_back(&c);
            mena << QStringLiteral("skosy%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(zdroje[i]->nc1), 0.011), "") << spravy(v);
    }
}

// Straight round tubes whose only dimension along, the overall length, is
// stated otherwise than the length the part list and the mark give and the
// view is drawn at (CHS 193.7 × 8, 3300 long, "3350" at 1:17 and 1:10; Ø60.3,
// 1500, "1510" at 1:10, "1450" at 1:20): refused naming the changed figure
// against the length (at 1:17 the record named only the view's length at a
// scale the figure gave, "3324.3 ≠ 3300", a figure of no text of the sheet).
TEST(StraightTubes, AnOverallLengthStatedOtherwiseIsNamedWithTheLength) {
    struct Pripad {
        double D, t, L, s;
        std::string text;
    };
    const Pripad pripady[] = {{193.7, 8, 3300, 17, "3350"},
                              {193.7, 8, 3300, 10, "3350"},
                              {60.3, 4, 1500, 10, "1510"},
                              {60.3, 4, 1500, 20, "1450"}};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1ohnute::RovnaRura r;
        r.D = c.D, r.t = c.t, r.L = c.L, r.s = c.s, r.kota_dlzky = c.text;
        harky.push_back(nc1ohnute::rovna_rura(r));
        mena << QStringLiteral("rura_dlzka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE("Ø" + f(c.D) + " " + f(c.L) + " at 1:" + f(c.s) + ", the length stated " + c.text);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(QString::fromStdString(c.text)) &&
                    v.kontrola().contains(QString::fromStdString(f(c.L))))
            << spravy(v);
    }
}

using nc1ohnute::Rura;
using nc1ohnute::rura;

// Tubes bent in one plane, 30° to 150° in either sense, at 1:1 to 1:18, as
// the direct export draws them and through the export to DWG (whose chords
// the renaming of its anonymous blocks makes arcs again): each comes back as
// a straight tube of the hand calculation's developed length A1 + A2 + R·θ
// with one bend record at A1 + R·θ/2 of angle θ and inner radius R − D/2,
// and the NC1-to-STEP converter builds the written file complete, of the
// shell's volume π/4·(D² − (D − 2t)²) over that length (the file carried
// the developed rectangle as its outline, a cut of the shell the bends do
// not carry, and was refused as incomplete).
TEST(DwgSheets, ATubeBentInOnePlaneComesBackWithItsBendRecords) {
    std::vector<Rura> rury;
    for (const double u : {30.0, 90.0, 150.0})
        for (const double s : {1.0, 10.0}) {
            Rura r;
            r.uhol = u, r.s = s, r.vpravo = u == 30.0;
            rury.push_back(r);
        }
    Rura dlha;
    dlha.D = 60.3, dlha.A1 = 1200, dlha.A2 = 800, dlha.R = 250, dlha.uhol = 45, dlha.s = 10, dlha.tetiv = 6;
    rury.push_back(dlha);
    // Scales outside the standard row, the bend of 8 or 12 chords: the
    // scale pooled from the figures differs from the sheet's in its fifth
    // digit, and the length came out a tenth off the hand figure (R119.99).
    for (const double s : {7.0, 9.0, 11.0, 13.0, 18.0}) {
        Rura r;
        r.D = 48.3, r.A1 = 600, r.A2 = 400, r.s = s, r.tetiv = s < 12 ? 8 : 12, r.uhol = s == 9.0 ? 60 : 90;
        rury.push_back(r);
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const Rura*> zdroj;
    for (const Rura& r : rury)
        for (const bool dwg : {false, true}) {
            harky.push_back(rura(r));
            if (dwg) tekla::testy::na_dwg(harky.back());
            nazvy.push_back("RO" + f(r.D) + " bent " + f(r.uhol) + (r.vpravo ? "° clockwise" : "°") + " R" + f(r.R) +
                            " at 1:" + f(r.s) + ", " + std::to_string(r.tetiv) + " chords" +
                            (dwg ? ", the export to DWG" : ", the direct export"));
            zdroj.push_back(&r);
            mena << QStringLiteral("rura%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const Rura& r = *zdroj[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const nc1::Part& p = *v.diel();
        EXPECT_NEAR(p.header.length, r.dlzka(), 0.006);
        std::vector<QStringList> ka;
        for (const nc1::RawBlock& b : p.raw_blocks)
            if (b.kind == u"KA"_s)
                for (const QString& l : b.lines) ka.push_back(l.simplified().split(u' '));
        ASSERT_EQ(ka.size(), 1u) << spravy(v);
        ASSERT_GE(ka[0].size(), 6);
        // x, y, x, y of the bend line, its angle, its inner radius.
        EXPECT_NEAR(ka[0][0].toDouble(), r.ohyb_x(), 0.006);
        EXPECT_NEAR(ka[0][3].toDouble(), r.D, 0.006);
        EXPECT_NEAR(std::fabs(ka[0][4].toDouble()), r.uhol, 0.006);
        EXPECT_NEAR(ka[0][5].toDouble(), r.R - r.D / 2, 0.006);
        const QString subor = QDir(v.priecinok).filePath(v.nc1.begin()->first);
        const nc1::step::Result st = nc1::step::convert_file(subor, v.priecinok + u"/step"_s, false, false);
        EXPECT_TRUE(st.ok && st.complete) << st.error.toStdString() << "\n" << st.warnings.join(u'\n').toStdString();
        const double t = p.header.web_thickness;
        const double shell = std::numbers::pi / 4 * (r.D * r.D - (r.D - 2 * t) * (r.D - 2 * t)) * r.dlzka();
        EXPECT_NEAR(st.volume_mm3, shell, 0.01 * shell);
    }
}

// A bent tube whose part mark states its developed length A1 + A2 + R·θ
// (to the millimetre or the tenth) comes back at the drawn length; one that
// states a length the drawing does not give (0.8, 1.5 or 10 off) is
// refused naming both figures, at 1:1 and at 1:7 (a length up to 1 mm off
// was written at the drawn length with exit 0, one farther off refused as
// a view too short).
TEST(DwgSheets, ALengthTheMarkStatesOtherwiseThanTheBentTubeIsNamedWithTheDrawnOne) {
    struct Pripad {
        std::string nazov;
        Rura r;
        bool zhoda = false;
    };
    std::vector<Pripad> pripady;
    for (const double s : {1.0, 7.0}) {
        Rura r;
        r.s = s, r.D = 48.3, r.A1 = 600, r.A2 = 400;
        const double L = r.dlzka();  // 1188.50
        for (const auto& [text, zhoda] :
             std::vector<std::pair<std::string, bool>>{{f(std::round(L)), true},
                                                       {f(std::round(L * 10) / 10), true},
                                                       {f(std::round(L * 10) / 10 + 0.8), false},
                                                       {f(std::round(L * 10) / 10 + 1.5), false},
                                                       {f(std::round(L) + 10), false}}) {
            Rura q = r;
            q.dlzka_v_znacke = text;
            pripady.push_back({"the mark states " + text + " at 1:" + f(s), q, zhoda});
        }
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(rura(c.r));
        mena << QStringLiteral("rura_dlzka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.zhoda) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            ASSERT_TRUE(v.diel()) << spravy(v);
            EXPECT_NEAR(v.diel()->header.length, c.r.dlzka(), 0.006);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        const QString drawn = base::py::qfmt_f(c.r.dlzka(), 2), stated = QString::fromStdString(*c.r.dlzka_v_znacke);
        EXPECT_TRUE(v.kontrola().contains(drawn + u" v kresbe ≠ "_s + stated)) << spravy(v);
    }
}

// A bent tube's view held against the tube written, arm by arm: the tube
// drawn sound comes back, with its bore drawn hidden as well; drawn with a
// hidden line along its first arm that no wall of the tube lies at, it is
// refused naming the line (it was written with exit 0: a part with bend
// records was held against no view).
TEST(DwgSheets, ATubeBentInOnePlaneIsHeldAgainstItsViewArmByArm) {
    struct Pripad {
        std::string nazov;
        Rura r;
        const char* zaznam = nullptr;
    };
    std::vector<Pripad> pripady;
    for (const double u : {45.0, 90.0, 150.0})
        for (const bool skryte : {false, true}) {
            Rura r;
            r.uhol = u, r.skryte = skryte;
            const std::string nazov = "bent " + f(u) + "°" + (skryte ? ", its bore drawn hidden" : "");
            pripady.push_back({nazov, r});
            Rura b = r;
            b.pozdlzna = 10;
            pripady.push_back(
                {nazov + ", a hidden line along the first arm", b, "v kresbe hrana pri x 76–224, y 31.2"});
        }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(rura(c.r));
        mena << QStringLiteral("rura_ramena%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.zaznam) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            ASSERT_TRUE(v.diel()) << spravy(v);
            EXPECT_NEAR(v.diel()->header.length, c.r.dlzka(), 0.006);
            continue;
        }
        odmietnuty_pohladom(v, c.zaznam);
    }
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

namespace {

std::string ak(const char* plocha, const std::vector<std::array<double, 2>>& b, const std::vector<double>& ukos = {}) {
    std::string t = "AK\n";
    for (std::size_t i = 0; i <= b.size(); ++i) {
        const auto& [x, y] = b[i % b.size()];
        t += std::string("  ") + (i == 0 ? std::string(plocha) + " " : "") + f(x) + " " + f(y) + " 0";
        if (i == 1 && !ukos.empty()) t += " " + f(ukos[0]) + " " + f(ukos[1]);
        t += "\n";
    }
    return t;
}

QString subor(const char* meno, double L, const std::string& bloky, std::array<double, 4> uhly = {0, 0, 0, 0}) {
    const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
    EXPECT_TRUE(rez) << meno;
    return tekla::testy::nc1_rucne(meno, rez->kod.toLatin1().constData(), L, rez->h, rez->b, rez->tf, rez->tw, rez->r,
                                   uhly, bloky.c_str());
}

struct Pripad {
    std::string nazov;
    QString nc1;
    nc1profil::Volby vo;
    nc1zhoda::Otocenie otocenie = nc1zhoda::Otocenie::ziadne;
    bool zlom = false;  // drawn broken as the export shortens a long part
};

// Each case drawn (turned and broken as asked) and converted: exit 0 and the
// written file the source.
void spat_ako_zdroj(const std::vector<Pripad>& pripady, const char* meno) {
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1nahodne::Diel d;
        d.nc1 = c.nc1, d.vo = c.vo, d.otocenie = c.otocenie, d.zlom = c.zlom;
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("%1%2.dxf").arg(QString::fromLatin1(meno)).arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(pripady[i].nc1), 0.011), "") << spravy(v);
    }
}

nc1profil::Volby volby(double s, bool zdola = false) {
    nc1profil::Volby v;
    v.s = s, v.zhora = true, v.zdola = zdola;
    return v;
}

}  // namespace

// Slots in a flange of an I drawn in the view of that flange alone, no
// front view on the sheet: the flange is the one the view shows, as a round
// hole's is (the part is the same turned over); they were refused as
// "bočný pohľad neurčil o/u". An HEB 200 seen from above and an IPE 300
// seen from below, its slots off the middle, in both projections.
TEST(FlangeSlots, ASlotSeenOnlyInItsFlangesViewIsInThatFlange) {
    std::vector<Pripad> pripady;
    for (const bool tretie : {false, true}) {
        Pripad heb{"HEB 200 from above",
                   subor("HEB200", 3030,
                         ak("v", {{0, 0}, {3030, 0}, {3030, 200}, {0, 200}}) +
                             ak("o", {{0, 0}, {3030, 0}, {3030, 200}, {0, 200}}) +
                             ak("u", {{0, 0}, {3030, 0}, {3030, 200}, {0, 200}}) +
                             "BO\n  o 1295 65 18 0l 24 0 0\n  o 1295 135 18 0l 24 0 0\n"
                             "  o 1980 65 18 0l 24 0 0\n  o 1980 135 18 0l 24 0 0\n"),
                   {}};
        heb.vo.s = 25, heb.vo.celny = false, heb.vo.zhora = true, heb.vo.tretie = tretie;
        Pripad ipe{"IPE 300 from below",
                   subor("IPE300", 2400,
                         ak("v", {{0, 0}, {2400, 0}, {2400, 300}, {0, 300}}) +
                             ak("o", {{0, 0}, {2400, 0}, {2400, 150}, {0, 150}}) +
                             ak("u", {{0, 0}, {2400, 0}, {2400, 150}, {0, 150}}) +
                             "BO\n  u 600 40 22 0l 40 0 0\n  u 1700 115 22 0l 40 0 0\n"),
                   {}};
        ipe.vo.s = 20, ipe.vo.celny = false, ipe.vo.zdola = true, ipe.vo.tretie = tretie;
        for (Pripad* c : {&heb, &ipe}) {
            c->nazov += tretie ? ", third angle" : ", first angle";
            pripady.push_back(*c);
        }
    }
    spat_ako_zdroj(pripady, "drazka");
}

// A channel drawn in views onto its flanges alone, no front view on the
// sheet: the flange a view sees and the edge its web stands at state the
// part (turned about its axis it would only be mirrored), and the side it
// is seen from is the one that edge tells, as beside a front view, whose
// place is between two such views; it was refused as "nezistené, z ktorej
// strany je čelný pohľad". A UPN 160 with holes in flange o, a notch in its
// toe and a hole of flange u seen through it, and a UPE 200 with a hole of
// flange u alone, each from above or from below, or from both (in first and
// third angle), seen from the open side or from its back, direct and
// through the export to DWG: each comes back as its file.
TEST(ChannelViews, AChannelDrawnInViewsOntoItsFlangesAloneIsThePartTheyShow) {
    const QString upn = subor(
        "UPN160", 1570,
        ak("v", {{0, 0}, {1570, 0}, {1570, 160}, {0, 160}}) +
            ak("o", {{0, 0}, {1570, 0}, {1570, 65}, {1185, 65}, {1185, 35}, {1070, 35}, {1070, 65}, {0, 65}}) +
            ak("u", {{0, 0}, {1570, 0}, {1570, 65}, {0, 65}}) + "BO\n  o 300 35 18\n  o 660 41.5 18\n  u 1400 30 18\n");
    const QString upe =
        subor("UPE200", 2610,
              ak("v", {{0, 0}, {2610, 0}, {2610, 200}, {0, 200}}) + ak("o", {{0, 0}, {2610, 0}, {2610, 80}, {0, 80}}) +
                  ak("u", {{0, 0}, {2610, 0}, {2610, 80}, {0, 80}}) + "BO\n  u 860 45 22\n");
    std::vector<Pripad> pripady;
    std::vector<bool> dwg;
    for (const auto& [meno, nc1] : {std::pair{"UPN 160", upn}, std::pair{"UPE 200", upe}})
        for (const int pohlady : {0, 1, 2, 3})  // from above, from below, both, both in third angle
            for (const bool chrbat : {false, true})
                for (const bool d : {false, true}) {
                    const char* nazov = pohlady == 0   ? " from above"
                                        : pohlady == 1 ? " from below"
                                        : pohlady == 2 ? " from above and below"
                                                       : " from above and below, third angle";
                    Pripad c{std::string(meno) + nazov + (chrbat ? ", seen from its back" : "") + (d ? ", DWG" : ""),
                             nc1,
                             {}};
                    c.vo.s = 10, c.vo.celny = false, c.vo.zhora = pohlady != 1, c.vo.zdola = pohlady >= 1;
                    c.vo.tretie = pohlady == 3;
                    c.vo.obrat_x = c.vo.odvratene = chrbat;
                    pripady.push_back(c);
                    dwg.push_back(d);
                }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        nc1nahodne::Diel d;
        d.nc1 = pripady[i].nc1, d.vo = pripady[i].vo, d.dwg = dwg[i];
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("pasnica%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        EXPECT_EQ(out[i].kod, 0) << spravy(out[i]);
        if (!out[i].diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*out[i].diel(), nc1::parse_text(pripady[i].nc1), 0.011), "")
            << spravy(out[i]);
    }
}

// Slots turned by an angle, as a skew slot's row states it (from its first
// end's centre, its length along x turned by the angle), drawn through the
// export to DWG, their half circles chords across the turned axis: a PL 12 ×
// 200 with a slot Ø18 × 60 at 30°, 45° and 135° about (300, 100), and an
// IPE 300 with one in its web at 45°. Each was read right and refused by
// the check of the written part against its view, which laid every slot
// along x or y: each comes back as its file. Drawn directly, with true arcs
// (whose centres give the slot's axis), each comes back as its file too,
// the IPE also upside down (each was refused, "šikmá oválna diera —
// ručne"); so does a UPE 300 seen from its back with a web slot at 30°
// off the web's middle, the slot turned with the web's y.
TEST(SkewSlots, ASlotTurnedByItsAngleComesBackAsItsFile) {
    const auto riadok = [](const char* plocha, double cx, double cy, double d, double e, double uhol) {
        const double a = uhol * std::numbers::pi / 180;
        return std::string("BO\n  ") + plocha + " " + f(cx - e / 2 * std::cos(a)) + " " + f(cy - e / 2 * std::sin(a)) +
               " " + f(d) + " 0l " + f(e) + " 0 " + f(uhol) + "\n";
    };
    std::vector<std::pair<std::string, QString>> diely;
    for (const double uhol : {30.0, 45.0, 135.0})
        diely.push_back(
            {"PL12×200, a slot at " + f(uhol) + "°",
             tekla::testy::nc1_rucne(
                 "PL12*200", "B", 600, 200, 12, 12, 12, 0, {0, 0, 0, 0},
                 (ak("v", {{0, 0}, {600, 0}, {600, 200}, {0, 200}}) + riadok("v", 300, 100, 18, 60, uhol)).c_str())});
    diely.push_back({"IPE300, a web slot at 45°", subor("IPE300", 2000,
                                                        ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) +
                                                            ak("o", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
                                                            ak("u", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
                                                            riadok("v", 800, 150, 22, 80, 45))});
    diely.push_back(
        {"UPE300 seen from its back, a web slot at 30°",
         subor("UPE300", 2000,
               ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) +
                   ak("o", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) +
                   ak("u", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) + riadok("v", 900, 120, 22, 50, 30))});
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    std::vector<const QString*> zdroje;
    QStringList mena;
    for (const bool dwg : {true, false})
        for (const auto& [nazov, nc1] : diely)
            for (const bool hore_nohami : {false, true}) {
                const bool ipe = nazov.rfind("IPE", 0) == 0, upe = nazov.rfind("UPE", 0) == 0;
                if (hore_nohami && !ipe) continue;
                nc1nahodne::Diel d;
                d.nc1 = nc1, d.vo.s = 10, d.vo.zhora = ipe, d.dwg = dwg, d.vo.obrat_y = hore_nohami;
                if (upe) d.vo.obrat_x = d.vo.odvratene = true;
                harky.push_back(nc1nahodne::harok(d));
                nazvy.push_back(nazov + (dwg ? ", DWG (chords)" : ", arcs") + (hore_nohami ? ", upside down" : ""));
                zdroje.push_back(&nc1);
                mena << QStringLiteral("sikma%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        EXPECT_EQ(out[i].kod, 0) << spravy(out[i]);
        if (!out[i].diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*out[i].diel(), nc1::parse_text(*zdroje[i]), 0.011), "")
            << spravy(out[i]);
    }
}

// A PL10 × 250 × 600 at 1:5 with a slot Ø18, 58 overall, turned by 30°,
// 60°, 135° or −30° about (150, 125) in a bolt group of its own, its mark
// stating both its sizes ("1 x D18(58x18)"), and two round holes Ø18 of the
// slot's width at x 500 in another group or none; its edge view below it
// showing each hole's and the slot's extent along the plate across the
// thickness. The mark was held against the slot's extent along x (52.64 at
// 30°): beside the round holes the slot was taken for no slot of the mark
// and the part refused ("… ovál sa nenašiel (v NC1 je okrúhla Ø18)"), alone
// it was written with the warning that the part's slot is 18×52.64. Each
// comes back as its file with no word of its slot's size, drawn directly and
// through DWG; the row states the slot from its first end's centre, its axis
// 40 long turned by the angle.
TEST(SkewSlots, AMarkedSlotComesBackAsItsFileAloneOrBesideRoundHolesOfItsWidth) {
    const double s = 5, cx = 150, cy = 125, d = 18, e = 40;
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    std::vector<std::string> zdroje;
    QStringList mena;
    for (const double uhol : {30.0, 60.0, 135.0, -30.0})
        for (const bool dwg : {false, true})
            for (const bool kruhy : {true, false}) {
                const double a = uhol * std::numbers::pi / 180, ca = std::cos(a), sa = std::sin(a);
                tekla::testy::Harok h;
                h.diel("1").obdlznik(0, 0, 600 / s, 250 / s);
                // The slot: its two sides and its half circles about the ends of
                // its axis.
                auto slot = h.bolt("1");
                const double r = d / 2, x1 = cx - e / 2 * ca, y1 = cy - e / 2 * sa, x2 = cx + e / 2 * ca,
                             y2 = cy + e / 2 * sa;
                slot.ciara((x1 - r * sa) / s, (y1 + r * ca) / s, (x2 - r * sa) / s, (y2 + r * ca) / s);
                slot.ciara((x1 + r * sa) / s, (y1 - r * ca) / s, (x2 + r * sa) / s, (y2 - r * ca) / s);
                h.v.oblk(slot.b, x2 / s, y2 / s, r / s, uhol - 90, uhol + 90);
                h.v.oblk(slot.b, x1 / s, y1 / s, r / s, uhol + 90, uhol + 270);
                h.znacka("1", "1 x D18(58x18)", cx / s, cy / s);
                h.kota_vod("1", 0, cx / s, 250 / s + 8, "150");
                if (kruhy) {
                    h.diery("1", {{500 / s, 60 / s}, {500 / s, 190 / s}}, d / s);
                    h.kota_vod("1", cx / s, 500 / s, 250 / s + 8, "350");
                    h.kota_vod("1", 500 / s, 600 / s, 250 / s + 8, "100");
                } else {
                    h.kota_vod("1", cx / s, 600 / s, 250 / s + 8, "450");
                }
                h.kota_vod("1", 0, 600 / s, 250 / s + 16, "600");
                if (kruhy) {
                    h.kota_zvi("1", 0, 60 / s, -8, "60");
                    h.kota_zvi("1", 60 / s, cy / s, -8, "65");
                    h.kota_zvi("1", cy / s, 190 / s, -8, "65");
                    h.kota_zvi("1", 190 / s, 250 / s, -8, "60");
                } else {
                    h.kota_zvi("1", 0, cy / s, -8, "125");
                    h.kota_zvi("1", cy / s, 250 / s, -8, "125");
                }
                h.kota_zvi("1", 0, 250 / s, -16, "250");
                h.znacka("1", "PL10*250 ... 600 Pos. P30", 300 / s, 20 / s);
                // The edge view 30 below: the plate's thickness, the holes'
                // and the slot's extents along it hidden across it.
                const double yh = -30 - 10 / s;
                h.diel("2").obdlznik(0, yh, 600 / s, -30);
                const double ex = e / 2 * std::fabs(ca) + r;
                auto hrany = h.bolt("2");
                for (const double x : {cx - ex, cx + ex, 500 - r, 500 + r})
                    if (kruhy || x < 300) hrany.ciara(x / s, yh, x / s, -30, "DASHED");
                tekla::testy::peciatka(h, s);
                if (dwg) tekla::testy::na_dwg(h);
                harky.push_back(std::move(h));
                const double u = uhol < 0 ? uhol + 180 : uhol, uu = u * std::numbers::pi / 180;
                zdroje.push_back(tekla::testy::nc1_rucne(
                                     "PL10*250", "B", 600, 250, 10, 10, 10, 0, {0, 0, 0, 0},
                                     (ak("v", {{0, 0}, {600, 0}, {600, 250}, {0, 250}}) + "BO\n  v " +
                                      f(cx - e / 2 * std::cos(uu)) + " " + f(cy - e / 2 * std::sin(uu)) +
                                      " 18 0l 40 0 " + f(u) + "\n" + (kruhy ? "  v 500 60 18\n  v 500 190 18\n" : ""))
                                         .c_str())
                                     .toStdString());
                nazvy.push_back("a slot at " + f(uhol) + "°" + (kruhy ? " beside round holes" : " alone") +
                                (dwg ? ", DWG" : ""));
                mena << QStringLiteral("oval_znacka%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        EXPECT_EQ(out[i].kod, 0) << spravy(out[i]);
        EXPECT_FALSE(out[i].varovania().contains(u"uvádza ovál"_s)) << spravy(out[i]);
        ASSERT_TRUE(out[i].diel()) << spravy(out[i]);
        EXPECT_EQ(
            nc1zhoda::rozdiel_az_na_otocenie(*out[i].diel(), nc1::parse_text(QString::fromStdString(zdroje[i])), 0.011),
            "")
            << spravy(out[i]);
    }
}

// Plates drawn broken across the middle at 1:20, the part mark standing
// over the break: the break symbol, a block of its own reaching above and
// below a plate drawn 3 high, stood nearer the mark than the plate
// and was taken for the part the mark names, the plate for a neighbour of
// the joint ("dĺžka v mierke 60.0 ≠ 890", the teeth's width). Each comes
// back as its file; a plate drawn higher than the symbol did before.
TEST(BrokenViews, APlateIsTheMarkedPartWhereItsMarkStandsOverTheBreak) {
    const auto plech = [](double t, double w, double L, const std::string& bloky) {
        return tekla::testy::nc1_rucne(("PL" + f(t) + "*" + f(w)).c_str(), "B", L, w, t, t, t, 0, {0, 0, 0, 0},
                                       bloky.c_str());
    };
    std::vector<Pripad> pripady = {
        {"PL15×60×890, its bottom corners cut 20 × 20, a hole",
         plech(15, 60, 890,
               ak("v", {{0, 20}, {20, 0}, {870, 0}, {890, 20}, {890, 60}, {0, 60}}) + "BO\n  v 730 30 26\n"),
         {}},
        {"PL10×200×1050, two holes",
         plech(10, 200, 1050,
               ak("v", {{0, 0}, {1050, 0}, {1050, 200}, {0, 200}}) + "BO\n  v 100 100 18\n  v 950 100 18\n"),
         {}},
    };
    for (Pripad& c : pripady) c.vo.s = 20, c.zlom = true;
    spat_ako_zdroj(pripady, "zlom");
}

// A notch's bottom drawn half a millimetre beside the place of a hole that
// the dimensions across the view give: a UPE 200's toe notch 30 deep with a
// hole of the other flange at 49.5 from the web, seen through from above
// (the notch hidden where the part is turned end for end and upside down,
// solid where not), and an HEA 200's toe notch 40 deep beside a hole of its
// own flange at 159.5 from the back edge, at 1:5 and 1:10: the notch keeps
// the depth the drawing, exact to its scale, gives it (the hidden one was
// read at the hole's place, 30.43 deep, with exit 0), the hole its place.
TEST(DrawnPlaces, ANotchsBottomBesideAHolesDimensionedPlaceIsTheNotchs) {
    std::vector<Pripad> pripady;
    const std::vector<std::array<double, 2>> web = {{0, 0}, {2700, 0}, {2700, 200}, {0, 200}};
    const QString upe =
        subor("UPE200", 2700,
              ak("v", web) +
                  ak("o", {{0, 0}, {2700, 0}, {2700, 80}, {2130, 80}, {2130, 50}, {2020, 50}, {2020, 80}, {0, 80}}) +
                  ak("u", {{0, 0}, {2700, 0}, {2700, 80}, {0, 80}}) + "BO\n  u 1695 49.5 26\n");
    const QString hea =
        subor("HEA200", 2000,
              ak("v", {{0, 0}, {2000, 0}, {2000, 190}, {0, 190}}) +
                  ak("o", {{0, 0}, {2000, 0}, {2000, 200}, {900, 200}, {900, 160}, {800, 160}, {800, 200}, {0, 200}}) +
                  ak("u", {{0, 0}, {2000, 0}, {2000, 200}, {0, 200}}) + "BO\n  o 1400 40.5 22\n  o 1400 159.5 22\n");
    for (const double s : {5.0, 10.0}) {
        pripady.push_back({"UPE 200 at 1:" + f(s), upe, volby(s)});
        pripady.push_back(
            {"UPE 200 at 1:" + f(s) + ", end for end and upside down", upe, volby(s), nc1zhoda::Otocenie::oba});
        pripady.push_back({"HEA 200 at 1:" + f(s), hea, volby(s, true)});
        pripady.push_back(
            {"HEA 200 at 1:" + f(s) + ", upside down", hea, volby(s, true), nc1zhoda::Otocenie::hore_nohami});
    }
    spat_ako_zdroj(pripady, "dno");
}

// A view dimensioned to hundredths is read to hundredths: an HEA 240 mitred
// 25° at its end (the web's corner at 1932.75, the flange's at its inner
// face at 1938.35), as drawn and upside down, and a plate with holes and a
// corner cut at places of hundredths, at 1:10 and 1:15. Each corner and hole
// comes back within 0.006 of its file (the corner at the bottom was 1932.8,
// read to tenths).
TEST(DrawnPlaces, AViewDimensionedToHundredthsIsReadToHundredths) {
    std::vector<Pripad> pripady;
    const double t = std::tan(25 * std::numbers::pi / 180);
    const double xv = 2040 - 230 * t, xo = 2040 - (230 - 12) * t;
    const QString hea = subor("HEA240", 2040,
                              ak("v", {{0, 0}, {2040, 0}, {xv, 230}, {0, 230}}) +
                                  ak("o", {{0, 0}, {xo, 0}, {xo, 240}, {0, 240}}, {25, 0}) +
                                  ak("u", {{0, 0}, {2040, 0}, {2040, 240}, {0, 240}}, {-25, 12}) +
                                  "BO\n  u 470.25 60 18\n  u 470.25 180 18\n",
                              {0, 25, 0, 0});
    const QString plech =
        tekla::testy::nc1_rucne("PL10*300", "B", 1200, 300, 10, 10, 10, 0, {0, 0, 0, 0},
                                (ak("v", {{0, 0}, {1163.35, 0}, {1200, 36.65}, {1200, 300}, {0, 300}}) +
                                 "BO\n  v 120.45 60.5 22\n  v 120.45 239.5 22\n  v 845.55 150 18\n")
                                    .c_str());
    for (const double s : {10.0, 15.0}) {
        pripady.push_back({"HEA 240 mitred at 1:" + f(s), hea, volby(s, true)});
        pripady.push_back(
            {"HEA 240 mitred at 1:" + f(s) + ", upside down", hea, volby(s, true), nc1zhoda::Otocenie::hore_nohami});
        nc1profil::Volby p;
        p.s = s, p.profil = "PL10*300";
        pripady.push_back({"PL 10 × 300 at 1:" + f(s), plech, p});
    }
    spat_ako_zdroj(pripady, "stotiny");
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

// Channels of the UAP series, which the section tables hold and the
// drawing's own table does not: a UAP 200 with holes in its web and bottom
// flange and a notch in its top flange's toe, a UAP 130 coped at its start
// with a hole in its top flange, a UAP 300 coped at its end with web holes;
// seen from the front with the views onto the flanges, from its back, and
// turned end for end and upside down. Each comes back as its file, the
// section's sizes those of the tables (they were refused as a section not
// supported).
TEST(SectionTables, AUapChannelIsReadAsTheChannelItIs) {
    std::vector<Pripad> pripady;
    const QString uap200 =
        subor("UAP200", 2400,
              ak("v", {{0, 0}, {2400, 0}, {2400, 200}, {0, 200}}) +
                  ak("o", {{0, 0}, {2400, 0}, {2400, 75}, {1600, 75}, {1600, 50}, {1500, 50}, {1500, 75}, {0, 75}}) +
                  ak("u", {{0, 0}, {2400, 0}, {2400, 75}, {0, 75}}) +
                  "BO\n  v 400 100 22\n  v 900 70 22\n  v 900 130 22\n  u 1200 45 18\n");
    const QString uap130 =
        subor("UAP130", 1500,
              ak("v", {{0, 0}, {1500, 0}, {1500, 130}, {120, 130}, {120, 90}, {0, 90}}) +
                  ak("o", {{120, 0}, {1500, 0}, {1500, 55}, {120, 55}}) +
                  ak("u", {{0, 0}, {1500, 0}, {1500, 55}, {0, 55}}) + "BO\n  o 800 32 14\n  v 300 45 18\n");
    const QString uap300 = subor("UAP300", 3000,
                                 ak("v", {{0, 0}, {2850, 0}, {2850, 80}, {3000, 80}, {3000, 300}, {0, 300}}) +
                                     ak("o", {{0, 0}, {3000, 0}, {3000, 100}, {0, 100}}) +
                                     ak("u", {{0, 0}, {2850, 0}, {2850, 100}, {0, 100}}) +
                                     "BO\n  v 500 150 26\n  v 1500 100 26\n  v 1500 200 26\n");
    for (const auto& [meno, nc1] : {std::pair{"UAP 200", uap200}, {"UAP 130", uap130}, {"UAP 300", uap300}}) {
        const double s = std::string(meno) == "UAP 300" ? 15 : 10;
        pripady.push_back({std::string(meno) + ", front view and the view from above", nc1, volby(s)});
        pripady.push_back({std::string(meno) + ", all three views", nc1, volby(s, true)});
        nc1profil::Volby zozadu = volby(s, true);
        zozadu.obrat_x = zozadu.odvratene = true;
        pripady.push_back({std::string(meno) + ", seen from its back", nc1, zozadu});
        pripady.push_back(
            {std::string(meno) + ", end for end and upside down", nc1, volby(s, true), nc1zhoda::Otocenie::oba});
    }
    spat_ako_zdroj(pripady, "uap");
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

// A part mark of the position alone, as the export writes it where the mark
// shows only the position ("66_", "Pos. 66_", "Poz. A-1_"), on a sheet whose
// heading and single-part list state that position: the part comes back
// under it with its holes (it was refused, the view with its holes named as
// unused: "„66_“ is no part mark the drawing reads"). A mark of another
// position than the list's is still named. A mark that states the section
// as well, or the section alone ("IPE300", "1001 IPE300", "IPE300 ...
// 2000", "1001 - IPE300 - 2000"), is the part's mark too (each was refused
// the same way); one whose section is another than the list's ("HEA300 ...
// 2000" over the list's IPE300) is named with both (written as the list's,
// exit 0, no word).
TEST(SheetMarks, AMarkOfThePositionAloneIsThePositionTheSheetStates) {
    const QString ipe = tekla::testy::nc1_rucne(
        "IPE300", "I", 2000, 300, 150, 10.7, 7.1, 15, {0, 0, 0, 0},
        (ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) + ak("o", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
         ak("u", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) + "BO\n  v 500 150 22\n  v 1500 100 22\n")
            .c_str());
    struct Pripad {
        const char *poz, *znacka;
        bool iny = false;
        const char* chyba = nullptr;  // the record's error; none: written
    };
    const std::vector<Pripad> pripady = {
        {"66_", "66_"},
        {"66_", "Pos. 66_"},
        {"A-1_", "Poz. A-1_"},
        {"1001", "1001"},
        {"66_", "Pos. 67", true, "„Pos. 67“"},
        {"1001", "IPE300"},
        {"1001", "1001 IPE300"},
        {"1001", "IPE300 ... 2000"},
        {"1001", "1001 - IPE300 - 2000"},
        {"1001", "HEA300 ... 2000", true,
         "profil dielu: značka dielu „HEA300“, kusovník dielu „IPE300“ — výkres neuvádza jeden profil, ručne"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1nahodne::Diel d;
        d.nc1 = ipe;
        d.vo.s = 10, d.vo.poz = c.poz;
        const std::string z = c.znacka;
        d.vo.text = [z](const nc1profil::Text& t) { return t.druh == nc1profil::Druh::znacka_dielu ? z : t.text; };
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(std::string("list ") + c.poz + ", mark " + c.znacka);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.iny) {
            dxf2nc1_harky::odmietnuty(v, QString::fromUtf8(c.chyba));
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_EQ(v.nc1.size(), 1u) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, QString::fromLatin1(c.poz) + u".nc1"_s);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(v.nc1.begin()->second, nc1::parse_text(ipe), 0.006), "")
            << spravy(v);
    }
}

// The part mark in the spellings an export or a detailer writes: the
// position after its word glued to it or followed by a colon ("Pos.1001",
// "Pos: 1001", "Pos.: 1001", "Poz.1001", "Pos.B-12", each written as the
// position with its word, "Pos.1001.nc1", exit 0, no word; the number sign
// before it its caption, "Pos.: #1001" is 1001), the section
// with blanks ("IPE 300"), the length after "L=", a dash, an "x" or an
// ellipsis glued to it, the position first (each refused, the view named as
// unread). On a sheet of the mark alone a count or grade the mark writes
// after the position is the part's, a count nothing states is 1 piece with a
// warning; on a sheet with a heading and list the mark's grade against the
// list's is named with both.
TEST(SheetMarks, AMarkIsReadWholeInEachSpellingOnASheetWithOrWithoutItsList) {
    const QString ipe = tekla::testy::nc1_rucne(
        "IPE300", "I", 2000, 300, 150, 10.7, 7.1, 15, {0, 0, 0, 0},
        (ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) + ak("o", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
         ak("u", {{0, 0}, {2000, 0}, {2000, 150}, {0, 150}}) + "BO\n  v 500 150 22\n  v 1500 100 22\n")
            .c_str());
    struct Pripad {
        const char *poz, *znacka;
        bool len_znacka;
        int pocet;
        const char* akost;
        const char* sprava = nullptr;  // a warning (exit 0) or, with chyba, the record's error
        bool chyba = false;
    };
    const std::vector<Pripad> pripady = {
        {"1001", "IPE300 ... 2000 Pos.1001", true, 1, ""},
        {"1001", "IPE300 ... 2000 Pos: 1001", true, 1, ""},
        {"1001", "IPE300 ... 2000 Pos.: 1001", true, 1, ""},
        {"1001", "IPE300 ... 2000 Pos.: #1001", true, 1, ""},
        {"1001", "Pos. #1001 - IPE300 - 2000", true, 1, ""},
        {"1001", "IPE300 ... 2000 Poz.1001", true, 1, ""},
        {"B-12", "IPE300 ... 2000 Pos.B-12", true, 1, ""},
        {"1001", "IPE300 ... 2000 POS 1001", true, 1, ""},
        {"1001", "IPE 300 ... 2000 Pos. 1001", true, 1, ""},
        {"1001", "IPE300 L=2000 Pos. 1001", true, 1, ""},
        {"1001", "IPE300 - 2000 - Pos. 1001", true, 1, ""},
        {"1001", "IPE300 x 2000 Pos. 1001", true, 1, ""},
        {"1001", "IPE300...2000 Pos. 1001", true, 1, ""},
        {"1001", "Pos. 1001 - IPE300 - 2000", true, 1, ""},
        {"1001", "IPE300 ... 2000 Pos. 1001 (2x)", true, 2, ""},
        {"1001", "IPE300 ... 2000 Pos. 1001 S355J2", true, 1, "S355J2"},
        {"1001", "IPE300 ... 2000 Pos. 1001 ABC", true, 1, "", "„ABC“ za pozíciou sa nečíta"},
        {"1001", "IPE300 ... 2000 Pos.1001", false, 1, "S355J2"},
        {"1001", "IPE 300 ... 2000 Pos. 1001", false, 1, "S355J2"},
        {"1001", "IPE300...2000 Pos.: 1001", false, 1, "S355J2"},
        {"1001", "IPE300 ... 2000 Pos.: #1001", false, 1, "S355J2"},
        {"1001", "IPE300 ... 2000 Pos. 1001 S235JR", false, 1, "",
         "akosť dielu: kusovník dielu „S355J2“, značka dielu „S235JR“", true},
        {"1001", "IPE300 ... 2000 Pos. 1001 (3x)", false, 1, "", "značka dielu „3“", true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1nahodne::Diel d;
        d.nc1 = ipe;
        d.vo.s = 10, d.vo.poz = c.poz, d.vo.len_znacka = c.len_znacka;
        const std::string z = c.znacka;
        d.vo.text = [z](const nc1profil::Text& t) { return t.druh == nc1profil::Druh::znacka_dielu ? z : t.text; };
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("spelling%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(std::string("mark ") + c.znacka + (c.len_znacka ? ", no heading or list" : ", under its list"));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            dxf2nc1_harky::odmietnuty(v, QString::fromUtf8(c.sprava));
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_EQ(v.nc1.size(), 1u) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, QString::fromLatin1(c.poz) + u".nc1"_s);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(v.nc1.begin()->second, nc1::parse_text(ipe), 0.006), "")
            << spravy(v);
        const nc1::Part& p = v.nc1.begin()->second;
        EXPECT_EQ(p.header.quantity, c.pocet) << spravy(v);
        EXPECT_EQ(p.header.grade, QString::fromLatin1(c.akost)) << spravy(v);
        if (c.sprava) EXPECT_TRUE(v.varovania().contains(QString::fromUtf8(c.sprava))) << spravy(v);
        // A sheet of the mark alone states a count only where the mark writes
        // one ("(2x)"): elsewhere the 1 piece written is said.
        const bool bez_poctu = c.len_znacka && !std::string_view(c.znacka).ends_with("x)");
        EXPECT_EQ(v.varovania().contains(u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s), bez_poctu)
            << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

// A window (200 × 60) in one wall of an RHS 200×100×6, or through two
// opposite ones, drawn with the front view and the view from above, where
// the export draws its ends across the walls seen edge-on (hidden under the
// near wall): each comes back as its file, the window in the walls it is in
// (one in the front wall was written in the back wall too, one in the back
// wall alone was lost with exit 0). From the front view alone a window in
// the back wall (drawn hidden) is read; one drawn solid may be in the front
// wall alone or through both, which nothing on the sheet tells: exit 1, no
// file, the record naming its place.
TEST(HollowSectionWindows, AWindowIsWrittenInTheWallsTheViewsShow) {
    const auto rhs = [](const std::vector<std::string>& steny) {
        const std::vector<std::array<double, 2>> v = {{0, 0}, {1500, 0}, {1500, 200}, {0, 200}},
                                                 o = {{0, 0}, {1500, 0}, {1500, 100}, {0, 100}};
        std::string bl = ak("v", v) + ak("o", o) + ak("u", o) + ak("h", v);
        for (const std::string& f : steny) {
            const bool vh = f == "v" || f == "h";
            const double y0 = vh ? 70 : 30, y1 = vh ? 130 : 70;
            bl += "IK\n  " + f + " 500 " + nc1harok::text_koty(y0) + " 0\n  700 " + nc1harok::text_koty(y0) +
                  " 0\n  700 " + nc1harok::text_koty(y1) + " 0\n  500 " + nc1harok::text_koty(y1) + " 0\n  500 " +
                  nc1harok::text_koty(y0) + " 0\n";
        }
        return subor("RHS200*100*6", 1500, bl);
    };
    std::vector<Pripad> pripady;
    for (const std::vector<std::string>& steny :
         std::vector<std::vector<std::string>>{{"v"}, {"h"}, {"o"}, {"v", "h"}, {"o", "u"}}) {
        std::string n = "a window in";
        for (const std::string& f : steny) n += " " + f;
        pripady.push_back({n + ", front view and the view from above", rhs(steny), volby(10)});
        pripady.push_back({n + ", all three views", rhs(steny), volby(10, true)});
    }
    nc1profil::Volby celny;
    celny.s = 10;
    pripady.push_back({"a window in h, the front view alone", rhs({"h"}), celny});
    spat_ako_zdroj(pripady, "okno");

    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const std::vector<std::string>& steny : std::vector<std::vector<std::string>>{{"v"}, {"v", "h"}}) {
        nc1nahodne::Diel d;
        d.nc1 = rhs(steny), d.vo = celny;
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("okno_celny%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (const dxf2nc1_harky::Vysledok& v : out) {
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(u"otvor v stene jäkla x 500–700"_s)) << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

// Flange holes of an IPE 270 and an IPE 360 at 26.6 and 36.6 from a flange's
// edge (and at the width less that), in one flange or both, drawn at 1:10 to
// 1:25 with the view from above, with both views onto the flanges, in third
// angle, without hidden lines and with the dimensions across the views
// rounded to the millimetre as an export writes them, each sheet as the
// direct export draws it and through the export to DWG: each hole comes back
// once at its place (they were written twice 0.1 apart, then refused as a
// collision).
TEST(FlangeHoles, AHoleNearAFlangesEdgeIsWrittenOnceAtItsPlace) {
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    std::vector<QString> zdroje;
    QStringList mena;
    for (const char* meno : {"IPE270", "IPE360"})
        for (const double y : {26.6, 36.6}) {
            const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
            ASSERT_TRUE(rez) << meno;
            const double L = 2000, B = rez->b;
            const std::string bloky = ak("v", {{0, 0}, {L, 0}, {L, rez->h}, {0, rez->h}}) +
                                      ak("o", {{0, 0}, {L, 0}, {L, B}, {0, B}}) +
                                      ak("u", {{0, 0}, {L, 0}, {L, B}, {0, B}});
            const QString jedna = subor(meno, L, bloky + "BO\n  o 500 " + f(y) + " 22\n  o 1300 " + f(B - y) + " 22\n");
            const QString obe = subor(meno, L,
                                      bloky + "BO\n  o 500 " + f(y) + " 22\n  o 500 " + f(B - y) + " 22\n  u 500 " +
                                          f(y) + " 22\n  u 500 " + f(B - y) + " 22\n  u 800 " + f(B - y) + " 22\n");
            for (const double s : {10.0, 20.0, 25.0}) {
                struct Kresba {
                    const char* nazov;
                    bool obe, zdola, tretie, bez_skrytych, zaokruhlene;
                };
                for (const Kresba& k : {Kresba{"the view from above", false, false, false, false, false},
                                        Kresba{"both views onto the flanges", true, true, false, false, true},
                                        Kresba{"third angle", true, true, true, false, false},
                                        Kresba{"no hidden lines", false, true, false, true, true}}) {
                    nc1nahodne::Diel d;
                    d.nc1 = k.obe ? obe : jedna;
                    d.vo.s = s, d.vo.zhora = true, d.vo.zdola = k.zdola, d.vo.tretie = k.tretie;
                    d.vo.bez_skrytych = k.bez_skrytych;
                    if (k.zaokruhlene)
                        d.vo.text = [](const nc1profil::Text& t) {
                            if (t.druh != nc1profil::Druh::napriec && t.druh != nc1profil::Druh::pozdlz) return t.text;
                            return f(std::round(QString::fromStdString(t.text).toDouble()));
                        };
                    for (const bool dwg : {false, true}) {
                        harky.push_back(nc1nahodne::harok(d));
                        if (dwg) tekla::testy::na_dwg(harky.back());
                        nazvy.push_back(std::string(meno) + ", holes at " + f(y) + (k.obe ? " in both flanges" : "") +
                                        ", 1:" + f(s) + ", " + k.nazov + (dwg ? ", the export to DWG" : ""));
                        zdroje.push_back(d.nc1);
                        mena << QStringLiteral("pasnica%1.dxf").arg(mena.size() + 1);
                    }
                }
            }
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const nc1::Part zdroj = nc1::parse_text(zdroje[i]);
        EXPECT_EQ(v.diel()->holes.size(), zdroj.holes.size()) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroj, 0.011), "") << spravy(v);
    }
}

using nc1ohnute::ohnuty_plech;
using nc1ohnute::OhnutyPlech;

// Sheets whose every point (a line's ends, an arc's or a circle's centre)
// is moved on its own by up to 1e-6, 1e-5 or 1e-4 drawn units, as a writer
// working in single precision or through a transform leaves them: an HEB
// 200 with holes in both flanges seen from above and below, an L 120×80×12
// with holes in both legs, a UPN 240 seen from its front and from its back,
// a square plate with slots, a plate bent 90° with a hole in its upright
// leg, each as the direct export
// draws it and through the export to DWG: each comes back as its file (the
// bent plate developed with its bend record), as the same sheet drawn
// exactly does. Each was refused: the views from above lost their holes,
// the angle's heel was not found, the channel's side was undecided, the
// bent leg's edge was taken for a slant, the square plate was turned a
// quarter with its slots written across it (exit 0).
TEST(NoisySheets, ASheetWhosePointsCarrySubMicronNoiseComesBackAsItsPart) {
    std::vector<nc1nahodne::Diel> diely;
    const auto profil = [&](const char* meno, double L, double s, const std::string& bo, bool zdola, bool zozadu) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        EXPECT_TRUE(rez) << meno;
        const double H = rez->h, B = rez->b;
        const bool uholnik = rez->kod == u"L"_s;
        std::string bloky =
            ak("v", {{0, 0}, {L, 0}, {L, H}, {0, H}}) + ak(uholnik ? "u" : "o", {{0, 0}, {L, 0}, {L, B}, {0, B}});
        if (!uholnik) bloky += ak("u", {{0, 0}, {L, 0}, {L, B}, {0, B}});
        nc1nahodne::Diel d;
        d.nc1 = subor(meno, L, bloky + bo);
        d.vo.s = s, d.vo.zhora = true, d.vo.zdola = zdola;
        d.vo.obrat_x = d.vo.odvratene = zozadu;
        d.popis = std::string(meno) + " at 1:" + f(s) + (zozadu ? ", seen from its back" : "");
        return d;
    };
    std::vector<nc1nahodne::Diel> vzory{
        profil("HEB200", 2000, 10,
               "BO\n  o 300 48 22\n  o 300 152 22\n  u 1500 48 22\n  u 1500 152 22\n  v 1000 100 22\n", true, false),
        profil("L120*80*12", 2000, 12, "BO\n  v 35 60 22\n  v 1965 60 22\n  u 1000 45 18\n", false, false),
        profil("UPN240", 3000, 15, "BO\n  v 500 120 22\n  o 1500 35 18\n", false, false),
        profil("UPN240", 3000, 15, "BO\n  v 500 120 22\n  o 1500 35 18\n", false, true)};
    {
        // A square plate with slots along it, at 1:11: drawn square, it
        // lies as drawn (it was turned a quarter, its slots written across).
        nc1nahodne::Diel d;
        d.nc1 = tekla::testy::nc1_rucne(
            "PL15*440", "B", 440, 440, 15, 15, 15, 0, {0, 0, 0, 0},
            (ak("v", {{0, 0}, {440, 0}, {440, 440}, {0, 440}}) +
             "BO\n  v 150 90 25.4 0l 34 0 0\n  v 150 350 25.4 0l 34 0 0\n  v 280 90 14 0l 18 0 0\n")
                .c_str());
        d.vo.s = 11;
        d.popis = "PL15*440 × 440 with slots at 1:11";
        vzory.push_back(d);
    }
    {
        nc1nahodne::Diel d;
        OhnutyPlech q;
        q.t = 15, q.R = 22, q.a = 113, q.b = 313, q.L = 2000, q.s = 10;
        q.diery = {{600, 150, 22}};
        const double W = std::round(q.sirka() * 100) / 100, y = std::round((q.a + q.ohyb() + 150) * 100) / 100;
        d.nc1 = tekla::testy::nc1_rucne(
            ("PL15*" + f(W)).c_str(), "B", q.L, W, q.t, q.t, q.t, 0, {0, 0, 0, 0},
            (ak("v", {{0, 0}, {q.L, 0}, {q.L, W}, {0, W}}) + "BO\n  v 600 " + f(y) + " 22\n").c_str());
        d.ka.push_back({0, q.a + q.ohyb() / 2, q.L, q.a + q.ohyb() / 2, q.uhol, q.R});
        d.plech = q;
        d.popis = "PL15 bent 90° R22 at 1:10";
        vzory.push_back(d);
    }
    std::uint64_t semeno = 0;
    for (const nc1nahodne::Diel& vzor : vzory)
        for (const int n : {6, 5, 4})
            for (const bool dwg : {false, true}) {
                nc1nahodne::Diel d = vzor;
                d.sum = std::pow(10.0, -n), d.semeno_sumu = ++semeno, d.dwg = dwg;
                d.popis += ", points moved by up to 1e-" + std::to_string(n) + (dwg ? ", the export to DWG" : "");
                diely.push_back(std::move(d));
            }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const nc1nahodne::Diel& d : diely) {
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("sum%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(diely[i].popis);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
    }
}

// Plates bent once through 90° to 150° (and 45°), the section drawn beside
// the face view of the upright leg, at 1:1 and 1:5, as the direct export
// draws them and through the export to DWG: each comes back as its
// developed plate, the width of the hand calculation a + b + (R + t/2)·θ
// and one bend record across the length at a + (R + t/2)·θ/2 from the end
// of leg a, of angle θ and inner radius R (bends over 90° were refused).
// The face view draws the faces of a leg seen edge-on behind the upright
// one hidden; a plate at right angles drawn so with its section on the
// other side of the face view is drawn in third angle, the same plate (it
// was written bent the other way, exit 0). The section is named as the view
// the plate was read from (it was "not used").
TEST(BentPlates, APlateBentOverARightAngleComesBackDeveloped) {
    std::vector<OhnutyPlech> plechy;
    for (const double u : {45.0, 90.0, 100.0, 120.0, 135.0, 150.0})
        for (const double s : {1.0, 5.0}) {
            OhnutyPlech q;
            q.uhol = u, q.s = s;
            if (u == 135.0) q.t = 10, q.R = 15, q.a = 120, q.b = 45;
            plechy.push_back(q);
        }
    // Sections whose drawn height at another standard scale than the
    // sheet's comes within a millimetre of the plate's width or thickness
    // (46.6 × 6 for 280, 9.2 × 1 for 10): read at that scale, they were no
    // bent plate's and the sheet was refused.
    for (const auto& [t, R, a, b, u, s] : std::vector<std::array<double, 6>>{
             {4, 8, 110, 160, 55, 5}, {10, 20, 80, 75, 145, 10}, {6, 9, 135, 135, 145, 5}, {6, 9, 100, 100, 145, 5}}) {
        OhnutyPlech q;
        q.t = t, q.R = R, q.a = a, q.b = b, q.uhol = u, q.s = s;
        plechy.push_back(q);
    }
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    std::vector<const OhnutyPlech*> zdroj;
    QStringList mena;
    for (const double s : {1.0, 5.0}) {
        OhnutyPlech q;
        q.s = s, q.tretie = true;
        plechy.push_back(q);
    }
    for (const OhnutyPlech& q : plechy)
        for (const bool dwg : {false, true}) {
            harky.push_back(ohnuty_plech(q));
            if (dwg) tekla::testy::na_dwg(harky.back());
            nazvy.push_back("PL" + f(q.t) + " bent " + f(q.uhol) + "° R" + f(q.R) + " at 1:" + f(q.s) +
                            (dwg ? ", the export to DWG" : ", the direct export") + (q.tretie ? ", third angle" : ""));
            zdroj.push_back(&q);
            mena << QStringLiteral("ohyb%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const OhnutyPlech& q = *zdroj[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const nc1::Part& p = *v.diel();
        EXPECT_NEAR(p.header.length, q.L, 0.006);
        EXPECT_NEAR(p.header.height, q.sirka(), 0.006);
        EXPECT_NEAR(p.header.flange_thickness, q.t, 0.006);
        std::vector<QStringList> ka;
        for (const nc1::RawBlock& b : p.raw_blocks)
            if (b.kind == u"KA"_s)
                for (const QString& l : b.lines) ka.push_back(l.simplified().split(u' '));
        ASSERT_EQ(ka.size(), 1u) << spravy(v);
        ASSERT_GE(ka[0].size(), 6);
        // x, y, x, y of the bend line, its angle, its inner radius.
        const double y = q.a + q.ohyb() / 2;
        EXPECT_NEAR(ka[0][0].toDouble(), 0, 0.006);
        EXPECT_NEAR(ka[0][1].toDouble(), y, 0.006);
        EXPECT_NEAR(ka[0][2].toDouble(), q.L, 0.006);
        EXPECT_NEAR(ka[0][3].toDouble(), y, 0.006);
        EXPECT_NEAR(ka[0][4].toDouble(), -q.uhol, 0.006);
        EXPECT_NEAR(ka[0][5].toDouble(), q.R, 0.006);
        EXPECT_EQ(v.info().contains(u"premietanie americké (tretí uhol)"_s), q.tretie) << spravy(v);
        // The section is the view the developed plate was read from.
        EXPECT_FALSE(v.info().contains(u"pri čítaní dielu sa nepoužil"_s)) << spravy(v);
    }
}

// Bent plates with holes through the upright leg (the leg the face view
// shows whole) come back as their developed plates with the holes at
// a + (R + t/2)·θ + u across the width; the same sheets with the face view
// otherwise than the part (a line across that leg the part has no edge at,
// the leg's end edge left out) are refused by the check of the written part
// against the face view, naming the line (both were written with exit 0: a
// part with bend records was held against no view).
TEST(BentPlates, TheFaceViewIsHeldAgainstTheDevelopedPlate) {
    struct Pripad {
        std::string nazov;
        OhnutyPlech q;
        bool dwg = false;
        const char* zaznam = nullptr;  // the record a changed sheet ends in
    };
    std::vector<Pripad> pripady;
    for (const double u : {45.0, 90.0, 135.0})
        for (const double s : {1.0, 5.0})
            for (const bool dwg : {false, true}) {
                OhnutyPlech q;
                q.uhol = u, q.s = s, q.b = 90;
                q.diery = {{200, 30, 18}, {700, 45, 14}};
                pripady.push_back({"PL6 bent " + f(u) + "° at 1:" + f(s) + (dwg ? ", the export to DWG" : ""), q, dwg});
            }
    for (const double u : {45.0, 90.0, 135.0})
        for (const double s : {1.0, 5.0}) {
            OhnutyPlech q;
            q.uhol = u, q.s = s, q.b = 90, q.skryty_kruh = true;
            q.diery = {{200, 75, 18}, {700, 45, 14}};
            pripady.push_back(
                {"PL6 bent " + f(u) + "° at 1:" + f(s) + ", a hole drawn hidden", q, false, "dieru Ø18 pri x 200"});
        }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(ohnuty_plech(c.q));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("ohyb_diery%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.zaznam) {
            odmietnuty_pohladom(v, c.zaznam);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const OhnutyPlech& q = c.q;
        const double W = std::round(q.sirka() * 100) / 100;
        std::string bo = "BO\n";
        for (const OhnutyPlech::Diera& d : q.diery)
            bo += "  v " + f(d.x) + " " + f(std::round((q.a + q.ohyb() + d.u) * 100) / 100) + " " + f(d.d) + "\n";
        const std::string bloky = ak("v", {{0, 0}, {q.L, 0}, {q.L, W}, {0, W}}) + bo;
        const nc1::Part zdroj = nc1::parse_text(tekla::testy::nc1_rucne(("PL6*" + f(W)).c_str(), "B", q.L, W, q.t, q.t,
                                                                        q.t, 0, {0, 0, 0, 0}, bloky.c_str()));
        // Places across the width as the drawing shows them at its scale,
        // to the tenth (no dimension across the leg).
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroj, 0.06), "") << spravy(v);
        EXPECT_EQ(v.diel()->holes.size(), q.diery.size()) << spravy(v);
    }
}

// Bent plates (45° and 90°, at 1:1 and 1:5, as the direct export draws them
// and through the export to DWG) with a window through the upright leg,
// alone or beside a hole: each comes back as its developed plate with the
// window an inner contour at a + (R + t/2)·θ + u across the width, and its
// volume by the NC1-to-STEP converter is L·t·(a + b + (R + t/2)·θ) less the
// window's and the hole's (each was refused, the window's edges taken for
// an end cut of no shape).
TEST(BentPlates, AWindowThroughALegIsItsInnerContour) {
    struct Pripad {
        std::string nazov;
        OhnutyPlech q;
        bool dwg = false;
    };
    std::vector<Pripad> pripady;
    for (const double u : {45.0, 90.0})
        for (const double s : {1.0, 5.0})
            for (const bool dwg : {false, true}) {
                OhnutyPlech q;
                q.uhol = u, q.s = s, q.b = 90;
                q.okna = {{400, 600, 30, 70}};
                if (dwg) q.diery = {{150, 45, 18}};
                pripady.push_back({"PL6 bent " + f(u) + "° at 1:" + f(s) +
                                       (dwg ? ", a hole beside, the export to DWG" : ", the direct export"),
                                   q, dwg});
            }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(ohnuty_plech(c.q));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("ohyb_okno%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const OhnutyPlech& q = c.q;
        const double W = std::round(q.sirka() * 100) / 100, u0 = q.a + q.ohyb();
        const auto y = [&](double u) { return f(std::round((u0 + u) * 100) / 100); };
        std::string ik;
        for (const OhnutyPlech::Okno& o : q.okna)
            ik += "IK\n  v " + f(o.x0) + " " + y(o.u0) + " 0\n  " + f(o.x1) + " " + y(o.u0) + " 0\n  " + f(o.x1) + " " +
                  y(o.u1) + " 0\n  " + f(o.x0) + " " + y(o.u1) + " 0\n  " + f(o.x0) + " " + y(o.u0) + " 0\n";
        std::string bo;
        for (const OhnutyPlech::Diera& d : q.diery) bo += "  v " + f(d.x) + " " + y(d.u) + " " + f(d.d) + "\n";
        const std::string bloky = ak("v", {{0, 0}, {q.L, 0}, {q.L, W}, {0, W}}) + ik + (bo.empty() ? "" : "BO\n" + bo);
        const nc1::Part zdroj = nc1::parse_text(tekla::testy::nc1_rucne(("PL6*" + f(W)).c_str(), "B", q.L, W, q.t, q.t,
                                                                        q.t, 0, {0, 0, 0, 0}, bloky.c_str()));
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), zdroj, 0.06), "") << spravy(v);
        QFile subor(QDir(v.priecinok).filePath(v.nc1.begin()->first));
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
        double V = q.L * q.t * q.sirka();
        for (const OhnutyPlech::Okno& o : q.okna) V -= (o.x1 - o.x0) * (o.u1 - o.u0) * q.t;
        for (const OhnutyPlech::Diera& d : q.diery) V -= d.d * d.d / 4 * std::numbers::pi * q.t;
        EXPECT_NEAR(dxf2nc1_objem::objem(QString::fromUtf8(subor.readAll())), V, 0.002 * V) << spravy(v);
    }
}

// Bent plates whose section is dimensioned as the export dimensions it (its
// extent across and up, the thickness over the upright leg's end) and whose
// face view states its height, bent 90° and 135° at 1:1 and 1:5 and 90° at
// every whole scale from 1:4 to 1:25, as the direct export draws them and
// through the export to DWG: each comes back as its developed plate, its
// volume by the NC1-to-STEP converter the hand figure
// L·t·(a + b + (R + t/2)·θ) less its holes'. The same sheets with one of those
// figures changed are refused naming the figure and the drawn one (each was
// written with exit 0 as the drawn plate: nothing held the section's figures
// or the face view's height).
TEST(BentPlates, TheSectionsFiguresAndTheFaceViewsHeightAreHeldAgainstTheDrawing) {
    struct Pripad {
        std::string nazov;
        OhnutyPlech q;
        bool dwg = false;
        std::string zaznam;  // the record a changed sheet ends in (the export to DWG numbers the views anew)
    };
    std::vector<Pripad> pripady;
    for (const double u : {90.0, 135.0})
        for (const double s : {1.0, 5.0})
            for (const bool dwg : {false, true}) {
                OhnutyPlech q;
                q.uhol = u, q.s = s, q.koty_rezu = true;
                pripady.push_back({"PL6 bent " + f(u) + "° at 1:" + f(s) + (dwg ? ", the export to DWG" : ""), q, dwg});
            }
    // Bent 90° at every whole scale from 1:4 to 1:25, PL15 R22 at the even
    // ones, PL8 R12 with a hole through the upright leg at the odd ones: at
    // the scales outside the standard row (1:7, 1:9, 1:11 to 1:14, 1:18 …)
    // the scale each view's figures give differs from the section's in its
    // fifth digit, and the face view beside the section was taken for a view
    // at another scale (the sheet was refused).
    for (int s = 4; s <= 25; ++s) {
        OhnutyPlech q;
        q.s = s, q.koty_rezu = true;
        if (s % 2 == 0) {
            q.t = 15, q.R = 22, q.a = 113, q.b = 313, q.L = 1600;
        } else {
            q.t = 8, q.R = 12, q.a = 80, q.b = 180, q.L = 900;
            q.diery = {{300, 90, 18}};
        }
        const std::string nazov = "PL" + f(q.t) + " bent 90° R" + f(q.R) + " at 1:" + f(s);
        pripady.push_back({nazov, q, false});
        if (s % 3 == 0) pripady.push_back({nazov + ", the export to DWG", q, true});
    }
    // At 90° the section spans a + R + t across and b + R + t up, as the
    // face view does: 92 and 72 for the plate of 6 bent about R 6 with legs
    // 80 and 60.
    for (const bool dwg : {false, true}) {
        OhnutyPlech q;
        q.s = 5, q.koty_rezu = true;
        const std::string forma = dwg ? ", the export to DWG" : "";
        Pripad c{"", q, dwg};
        c.nazov = "the section's extent across 92 written 102" + forma, c.q.kota_sirky_rezu = "102";
        c.zaznam = "kóta 102 ≠ 92 v kresbe";
        pripady.push_back(c);
        c = Pripad{"the section's height 72 written 62" + forma, q, dwg};
        c.q.kota_vysky_rezu = "62", c.zaznam = "kóta 62 ≠ 72 v kresbe";
        pripady.push_back(c);
        c = Pripad{"the thickness 6 written 8" + forma, q, dwg};
        c.q.kota_hrubky = "8", c.zaznam = "kóta 8 ≠ 6 v kresbe";
        pripady.push_back(c);
        c = Pripad{"the face view's height 72 written 82" + forma, q, dwg};
        c.q.kota_vysky_pohladu = "82", c.zaznam = "kóta 82 ≠ 72 v kresbe";
        pripady.push_back(c);
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(ohnuty_plech(c.q));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("ohyb_koty%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.zaznam.empty()) {
            EXPECT_NE(v.kod, 0) << spravy(v);
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(QString::fromStdString(c.zaznam))) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        const OhnutyPlech& q = c.q;
        EXPECT_NEAR(v.diel()->header.length, q.L, 0.006);
        EXPECT_NEAR(v.diel()->header.height, q.sirka(), 0.006);
        EXPECT_EQ(v.diel()->holes.size(), q.diery.size()) << spravy(v);
        QFile subor(QDir(v.priecinok).filePath(v.nc1.begin()->first));
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
        double V = q.L * q.t * q.sirka();
        for (const OhnutyPlech::Diera& d : q.diery) V -= d.d * d.d / 4 * std::numbers::pi * q.t;
        EXPECT_NEAR(dxf2nc1_objem::objem(QString::fromUtf8(subor.readAll())), V, 0.002 * V) << spravy(v);
    }
}

namespace {

// The sheet of a plate PL6 × 400 × 1845 drawn unfolded at 1:10, its bend a
// dashed line 80 from its lower edge, beside its section (the upright leg
// `noha` outside, the other 323), the section dimensioned; with `ciara` a
// solid line across the unfolded view 250 from its lower edge.
tekla::testy::Harok rozvinuty_plech(const char* noha, bool ciara = false) {
    tekla::testy::Harok h;
    auto d = h.diel("1");
    d.obdlznik(30, 120, 214.5, 160).ciara(30, 128, 214.5, 128, "DASHED");
    if (ciara) d.ciara(30, 145, 214.5, 145);
    h.diery("1", {{40, 124}}, 1.4);
    h.kota_vod("1", 30, 214.5, 108, "1845");
    h.kota_vod("1", 30, 40, 168, "100");
    h.kota_vod("1", 40, 214.5, 168, "1745");
    h.kota_zvi("1", 120, 160, 20, "400");
    h.kota_zvi("1", 120, 124, 222.5, "40");
    h.kota_zvi("1", 124, 160, 222.5, "360");
    h.znacka("1", "PL6*400 ... 1845 Pos. 1204", 109, 140);
    h.znacka("1", "1*D14", 40, 124);
    h.diel("3").lomena({{254.5, 120}, {255.1, 120}, {255.1, 127.7}, {286.8, 127.7}, {286.8, 128.3}, {254.5, 128.3}});
    h.kota_zvi("3", 120, 128.3, 246.5, noha);
    h.kota_vod("3", 254.5, 286.8, 136.3, "323");
    tekla::testy::nadpis(h, "1204", 2, 60, 200);
    tekla::testy::kusovnik_dielu(h, "1204", "PL6*400", "S275JR", 2, "1845");
    tekla::testy::peciatka(h, 10);
    return h;
}

}  // namespace

// A plate PL6 × 400 × 1845 drawn unfolded at 1:10, its bend a dashed line
// 80 from its lower edge, beside its section (the upright leg 83 outside,
// the other 323), the section dimensioned: as drawn it comes back with its
// width; with the leg's figure 85 (or 81) the section and the unfolded
// view disagree by 2 mm, and it was written with the generic warning that
// the width is computed from the drawing. It is refused naming the figure
// and the drawn length.
TEST(BentPlates, ASectionsFigureBesideAnUnfoldedViewIsHeldAgainstTheDrawing) {
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    const std::vector<const char*> nohy = {"83", "85", "81"};
    for (const char* noha : nohy) {
        harky.push_back(rozvinuty_plech(noha));
        mena << QStringLiteral("rozvinuty_rez%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nohy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (i == 0) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            ASSERT_TRUE(v.diel()) << spravy(v);
            EXPECT_NEAR(v.diel()->header.length, 1845, 0.006);
            EXPECT_NEAR(v.diel()->header.height, 400, 0.006);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(u"kóta "_s + QString::fromLatin1(nohy[i]) + u" ≠ 83 v kresbe"_s))
            << spravy(v);
    }
}

// The plate of the test above, its face view drawn developed beside its
// section: as drawn it comes back, held against that view, its dashed bend
// line the bend record's. The same view with a solid line across the plate
// 250 from its edge, where the plate has no edge, is refused naming the
// line (it was written with exit 0: a plate with a bend record was held
// against no view but a face view of its whole legs).
TEST(BentPlates, AFaceViewDrawnDevelopedIsHeldAgainstTheWrittenPlate) {
    const struct {
        const char* nazov;
        bool ciara = false;
        const char* zaznam = nullptr;
    } pripady[] = {
        {"as drawn"},
        {"a line across the plate 250 from its edge", true, "y 250, zapísaný diel ju nemá"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        harky.push_back(rozvinuty_plech("83", c.ciara));
        mena << QStringLiteral("rozvinuty_pohlad%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.zaznam) {
            odmietnuty_pohladom(v, c.zaznam);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_NEAR(v.diel()->header.length, 1845, 0.006);
        EXPECT_NEAR(v.diel()->header.height, 400, 0.006);
        EXPECT_EQ(v.diel()->holes.size(), 1u) << spravy(v);
        EXPECT_TRUE(v.info().contains(u"pohľad na plochu je rozvinutý"_s)) << spravy(v);
    }
}

// Bent plates drawn by an export set to two decimals (every coordinate,
// radius and angle of the sheet rounded to the hundredth of a drawn unit):
// at 1:7, 1:12 and 1:13 a radius of 22 is drawn 21.98, 21.96 and 21.97,
// and the developed width computed from the drawing was written with exit 0
// 0.06 to 0.17 off the hand width. At every whole scale from 1:4 to 1:25,
// bent 90° and 135°, with and without the section's figures, as the direct
// export and through the export to DWG: a sheet written with exit 0 is the
// plate to the hundredth (width and length; a hole up the leg, which only
// the drawing places, to the tenth it is written to with its warning), and
// any other is refused naming the developed width it could not state.
TEST(BentPlates, ADrawingToTwoDecimalsComesBackExactOrIsRefusedNamingTheWidth) {
    struct Pripad {
        std::string nazov;
        OhnutyPlech q;
        bool dwg = false;
    };
    std::vector<Pripad> pripady;
    for (int s = 4; s <= 25; ++s) {
        OhnutyPlech q;
        q.s = s;
        q.t = 15, q.R = 22, q.a = 113, q.b = 313, q.L = 1600, q.koty_rezu = true;
        pripady.push_back({"PL15 bent 90° R22 at 1:" + f(s), q, false});
        q = OhnutyPlech{};
        q.s = s;
        q.t = 8, q.R = 12, q.a = 80, q.b = 180, q.L = 900, q.diery = {{300, 90, 18}};
        pripady.push_back({"PL8 bent 90° R12 with a hole at 1:" + f(s), q, s % 3 == 1});
        q = OhnutyPlech{};
        q.s = s;
        q.uhol = 135, q.koty_rezu = s % 2 == 0;
        pripady.push_back({"PL6 bent 135° R6 at 1:" + f(s), q, s % 3 == 2});
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (Pripad& c : pripady) {
        if (c.dwg) c.nazov += ", the export to DWG";
        harky.push_back(ohnuty_plech(c.q));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        nc1nahodne::na_desatiny(harky.back(), 2);
        mena << QStringLiteral("dve_desatiny%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    int presne = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const OhnutyPlech& q = c.q;
        if (v.kod != 0) {
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(QRegularExpression(u"rozvinutá šírka [\\d.]+ nie je istá na 0.01 mm"_s)))
                << spravy(v);
            continue;
        }
        ASSERT_TRUE(v.diel()) << spravy(v);
        ++presne;
        EXPECT_NEAR(v.diel()->header.length, q.L, 0.01) << spravy(v);
        EXPECT_NEAR(v.diel()->header.height, q.sirka(), 0.01) << spravy(v);
        ASSERT_EQ(v.diel()->holes.size(), q.diery.size()) << spravy(v);
        for (std::size_t k = 0; k < q.diery.size(); ++k) {
            EXPECT_NEAR(v.diel()->holes[k].x, q.diery[k].x, 0.01) << spravy(v);
            EXPECT_NEAR(v.diel()->holes[k].y, q.a + q.ohyb() + q.diery[k].u, 0.06) << spravy(v);
        }
    }
    // The scales at which two decimals draw the plate's figures exactly
    // (1:4, 1:5, 1:10, 1:20, 1:25 at right angles) come back.
    EXPECT_GE(presne, 5);
}

// A bent plate drawn and dimensioned 1000 long whose mark and parts list
// state one length: where they state another, from half a millimetre off
// (beyond the list figure's rounding and the drawing's precision), the
// sheet states two lengths and the part is manual naming the drawn one with
// its dimension and the list's (a millimetre off passed with no word, up to
// 1.5 with a warning only); where they state the drawn length, the plate
// comes back exact. At 1:1 and 1:5, directly and through DWG.
TEST(BentPlates, ALengthTheListStatesOtherwiseThanTheDrawingIsNamedWithBoth) {
    struct Pripad {
        std::string nazov;
        OhnutyPlech q;
        bool dwg;
    };
    std::vector<Pripad> pripady;
    for (const char* zoznam : {"1000", "1001", "999", "1000.5", "1001.5"})
        for (const double s : {1.0, 5.0})
            for (const bool dwg : {false, true}) {
                OhnutyPlech q;
                q.s = s, q.dlzka_v_znacke = zoznam, q.dlzka_v_zozname = zoznam;
                pripady.push_back({std::string("list ") + zoznam + " at 1:" + f(s) + (dwg ? ", DWG" : ""), q, dwg});
            }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(ohnuty_plech(c.q));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("dlzka_zoznamu%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const QString zoznam = QString::fromStdString(*c.q.dlzka_v_zozname);
        if (zoznam == u"1000"_s) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            ASSERT_TRUE(v.diel()) << spravy(v);
            EXPECT_NEAR(v.diel()->header.length, 1000, 0.006);
            EXPECT_NEAR(v.diel()->header.height, c.q.sirka(), 0.006);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(u"ohýbaný plech: dĺžka z kresby 1000.00 (kóta 1000) nesedí s kusovníkom "_s +
                                          zoznam + u" — výkres si protirečí"_s))
            << spravy(v);
    }
}

// Plates bent once whose developed width is longer than their extent along
// the bend, which the export names with the developed width as their length
// ("PL8*300 ... 437"): bent 45°, 90° and 135°, with a hole through the
// upright leg, at 1:1 and every whole scale from 1:4 to 1:25, as the direct
// export draws them and through the export to DWG; bent 90°, also without
// holes and as long along the bend as its face view is high, which is a
// flat bar's drawing too. Drawn exactly, each comes back as its developed
// plate, a + b + (R + t/2)·θ long, its bend record across it at
// a + (R + t/2)·θ/2, the hole at a + (R + t/2)·θ + u along it. The same
// sheets drawn by an export set to two decimals come back so to the
// hundredth or are refused, the flat bar's drawings naming the developed
// width they cannot state (those were written with exit 0 up to 0.31 off
// the hand width and with the bend's angle and radius as drawn: the
// check of the drawing's precision was not made on them).
TEST(BentPlates, APlateBentAcrossItsLengthComesBackDevelopedOrIsRefusedNamingTheWidth) {
    struct Pripad {
        std::string nazov;
        nc1nahodne::Diel d;
        bool desatiny = false;
    };
    std::vector<Pripad> pripady;
    std::vector<double> mierky{1};
    for (int s = 4; s <= 25; ++s) mierky.push_back(s);
    for (const double s : mierky)
        for (const double u : {45.0, 90.0, 135.0}) {
            OhnutyPlech q;
            q.s = s, q.uhol = u, q.napriec = true;
            if (u == 90.0) q.t = 15, q.R = 22, q.a = 113, q.b = 313, q.L = 300, q.diery = {{150, 150, 22}};
            else
                q.t = 8, q.R = 12, q.a = 80, q.b = 180, q.L = 160, q.diery = {{80, 90, 18}};
            const int n = static_cast<int>(s) + static_cast<int>(u);
            const bool dwg = n % 3 == 0;
            Pripad c{"PL" + f(q.t) + " bent " + f(u) + "° R" + f(q.R) + " × " + f(q.L) +
                         " across its length at 1:" + f(s) + (dwg ? ", the export to DWG" : ""),
                     nc1nahodne::diel_plechu(q)};
            c.d.dwg = dwg;
            pripady.push_back(c);
            c.nazov += ", drawn to two decimals", c.desatiny = true;
            pripady.push_back(c);
            if (u != 90.0) continue;
            // Without holes and as long along its bend as its face view is
            // high: the face view is also a flat bar's drawing.
            q.diery.clear(), q.L = nc1ohnute::vyska_pohladu(q);
            c = Pripad{"PL15 bent 90° R22 × " + f(q.L) + " across its length, no holes, at 1:" + f(s) +
                           (dwg ? ", the export to DWG" : ""),
                       nc1nahodne::diel_plechu(q)};
            c.d.dwg = dwg;
            pripady.push_back(c);
            c.nazov += ", drawn to two decimals", c.desatiny = true;
            pripady.push_back(c);
        }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1nahodne::harok(c.d));
        if (c.desatiny) nc1nahodne::na_desatiny(harky.back(), 2);
        mena << QStringLiteral("napriec%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    int presne = 0, sirkou = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.desatiny && v.kod != 0) {
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            const bool sirka =
                v.kontrola().contains(QRegularExpression(u"rozvinutá šírka [\\d.]+ nie je istá na 0.01 mm"_s));
            sirkou += sirka;
            // The flat bar's reading (no holes) is refused for the width it
            // cannot state. (A PL8 bent 45° through DWG at 1:6, 1:12 and 1:24:
            // its section's chords to two decimals are read as no bent
            // plate's, along its length as across it, and refused so.)
            if (c.d.plech->diery.empty()) EXPECT_TRUE(sirka) << spravy(v);
            else
                EXPECT_FALSE(v.kontrola().isEmpty()) << spravy(v);
            continue;
        }
        presne += c.desatiny;
        EXPECT_EQ(nc1nahodne::posudok(c.d, v.kod, v.kontrola(), v.diel()), "") << spravy(v);
        if (v.diel()) EXPECT_NEAR(v.diel()->header.length, c.d.plech->sirka(), 0.01) << spravy(v);
    }
    EXPECT_GE(presne, 5);
    EXPECT_GE(sirkou, 10);
}

// Plates bent across their length whose legs are longer than the plate is
// along its bend: the export sets the section beside the face view farther
// off than the face view is wide (within its height). A PL6 bent 30° R9,
// legs 135 and 130 × 135 (the benchmark's sheet), a PL8 bent 45° R12, legs
// 200 and 180 × 120 with a hole, a PL10 bent 60° R15, legs 160 and 150 × 100,
// each at 1:10 and 1:5, as the direct export draws them and through DWG:
// each comes back as its developed plate. The section was taken for no view
// of the part, the face view for a detail shorter than half the developed
// length, and the sheet refused ("žiadny použiteľný pohľad").
TEST(BentPlates, ASectionSetFartherOffThanThePlateIsWideIsThatPlatesSection) {
    struct Tvar {
        double t, R, uhol, a, b, L;
        std::vector<OhnutyPlech::Diera> diery;
    };
    const std::vector<Tvar> tvary = {
        {6, 9, 30, 135, 130, 135, {}}, {8, 12, 45, 200, 180, 120, {{60, 90, 18}}}, {10, 15, 60, 160, 150, 100, {}}};
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> nazvy;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Tvar& tv : tvary)
        for (const double s : {10.0, 5.0})
            for (const bool dwg : {false, true}) {
                OhnutyPlech q;
                q.s = s, q.uhol = tv.uhol, q.napriec = true, q.t = tv.t, q.R = tv.R, q.a = tv.a, q.b = tv.b;
                q.L = tv.L, q.diery = tv.diery;
                diely.push_back(nc1nahodne::diel_plechu(q));
                diely.back().dwg = dwg;
                nazvy.push_back("PL" + f(q.t) + " bent " + f(q.uhol) + "°, legs " + f(q.a) + " and " + f(q.b) + " × " +
                                f(q.L) + " at 1:" + f(s) + (dwg ? ", through DWG" : ""));
                harky.push_back(nc1nahodne::harok(diely.back()));
                mena << QStringLiteral("napriec_kratky%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
        if (v.diel()) EXPECT_NEAR(v.diel()->header.length, diely[i].plech->sirka(), 0.01) << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_formy_test

namespace dxf2nc1_tekla_formy_test {

// The generated I sections, channels and hollow sections with a view onto a
// flange (wall), each drawn in third-angle projection (the view from above
// above the front view, the one from below under it) as the direct export
// draws it and through the export to DWG: each comes back as its file, the
// flanges the holes, copes, notches and outlines are in those of the file
// (a channel's was refused as drawn from a side its signs contradicted, a
// hollow section's wall holes written in the other wall or refused, an HEA
// 160 upside down with its copes written with exit 0 as its mirror image).
// The same parts in first-angle projection are read as they were: never
// read again as third angle. Coped parts drawn by hand in third angle say
// that they were read so.
TEST(ThirdAngle, EachFlangeIsTheOneItsViewShows) {
    std::vector<nc1nahodne::Diel> diely;
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    QStringList mena;
    const auto rodina = [](const std::string& popis) {
        for (const char* r : {"HE", "IPE", "UPE", "UPN", "RHS", "SHS"})
            if (popis.rfind(r, 0) == 0) return true;
        return false;
    };
    for (std::uint64_t seed = 1; seed <= 12 && diely.size() < 120; ++seed)
        for (int i = 0; i < 60 && diely.size() < 120; ++i) {
            nc1nahodne::Diel d = nc1nahodne::diel(seed, i);
            if (!rodina(d.popis) || (!d.vo.zhora && !d.vo.zdola)) continue;
            // The projection and the form each sheet below takes, not the
            // generator's.
            for (const std::string_view t : {", through the export to DWG", ", third-angle projection"})
                if (const auto k = d.popis.find(t); k != std::string::npos) d.popis.erase(k, t.size());
            for (const int druh : {0, 1, 2}) {
                nc1nahodne::Diel e = d;
                e.vo.tretie = druh > 0;
                e.dwg = druh == 2;
                harky.push_back(nc1nahodne::harok(e));
                nazvy.push_back("seed " + std::to_string(seed) + ", part " + std::to_string(i) + ": " + d.popis +
                                (druh == 0   ? ", first angle"
                                 : druh == 1 ? ", third angle"
                                             : ", third angle, DWG"));
                diely.push_back(e);
                mena << QStringLiteral("tretie%1.dxf").arg(mena.size() + 1);
            }
        }
    // Coped parts seen from the front and from above, each in both
    // projections. An HEA 160 coped at the bottom of its start and the top
    // of its end, turned upside down. A UPE 160 coped at the top of its end
    // with a hole in flange u, turned in its web's plane, without hidden
    // lines: in third angle its hole was written in the flange the view
    // shows but mirrored across it (y 26 for 44), the back taken from where
    // the view stands as first angle's and that taken as a sign of first
    // angle. An IPE 300 with a notch in the toe of both flanges at one place,
    // in the far toe (hidden in the front view) and in the near one: the
    // front view cannot tell which flange the view from above shows, and in
    // third angle both notches were written mirrored across the flanges.
    // Without hidden lines, where only an edge the view leaves out tells the
    // flange it shows: an IPE 160 coped at the top of its start seen from
    // below (the front view draws the cope's flank across flange o, which
    // the view from below hides), refused in third angle. Hollow sections
    // whose only holes are in the front wall or in the back wall: the side
    // walls' views tell the projection by the wall the edges stand across,
    // the front view by the circle drawn solid or hidden; in third angle
    // the holes were written in the other wall and refused. An HEA 240
    // turned upside down with a notch in one flange's toe, without hidden
    // lines, seen from above and below: no sign tells the projection, and in
    // third angle the part read in first angle has the notch's flanks in
    // the near toe, which the front view would draw; it was refused.
    struct Rucny {
        const char* nazov;
        QString nc1;
        double s;
        bool bez_skrytych;
        nc1zhoda::Otocenie otocenie;
        bool zhora = true, zdola = false;  // the views from above and from below beside the front view
    };
    const std::vector<Rucny> rucne = {
        {"a coped HEA 160",
         subor("HEA160", 1160,
               ak("v", {{0, 65}, {75, 65}, {75, 0}, {1160, 0}, {1160, 107}, {1040, 107}, {1040, 152}, {0, 152}}) +
                   ak("o", {{0, 0}, {1040, 0}, {1040, 160}, {0, 160}}) +
                   ak("u", {{75, 0}, {1160, 0}, {1160, 160}, {75, 160}}) + "BO\n  v 400 76 22\n"),
         10, false, nc1zhoda::Otocenie::hore_nohami},
        {"a coped UPE 160 with a hole in flange u, no hidden lines",
         subor("UPE160", 2880,
               ak("v", {{0, 0}, {2880, 0}, {2880, 125}, {2780, 125}, {2780, 160}, {0, 160}}) +
                   ak("o", {{0, 0}, {2780, 0}, {2780, 70}, {0, 70}}) +
                   ak("u", {{0, 0}, {2880, 0}, {2880, 70}, {0, 70}}) + "BO\n  u 1550 44 26\n"),
         20, true, nc1zhoda::Otocenie::oba},
        {"an IPE 300 notched in the far toe of both flanges at one place",
         subor("IPE300", 2000,
               ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) +
                   ak("o",
                      {{0, 0}, {2000, 0}, {2000, 150}, {1295, 150}, {1295, 110}, {1200, 110}, {1200, 150}, {0, 150}}) +
                   ak("u",
                      {{0, 0}, {2000, 0}, {2000, 150}, {1295, 150}, {1295, 110}, {1200, 110}, {1200, 150}, {0, 150}}) +
                   "BO\n  v 400 100 22\n"),
         10, false, nc1zhoda::Otocenie::ziadne},
        {"an IPE 300 notched in the near toe of both flanges at one place, no hidden lines",
         subor("IPE300", 2000,
               ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {0, 300}}) +
                   ak("o", {{0, 0}, {1200, 0}, {1200, 40}, {1295, 40}, {1295, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
                   ak("u", {{0, 0}, {1200, 0}, {1200, 40}, {1295, 40}, {1295, 0}, {2000, 0}, {2000, 150}, {0, 150}}) +
                   "BO\n  v 400 100 22\n"),
         10, true, nc1zhoda::Otocenie::hore_nohami},
        {"a coped IPE 160 seen from below, no hidden lines",
         subor("IPE160", 2610,
               ak("v", {{0, 0}, {2610, 0}, {2610, 160}, {75, 160}, {75, 90}, {0, 90}}) +
                   ak("o", {{75, 0}, {2610, 0}, {2610, 82}, {75, 82}}) +
                   ak("u", {{0, 0}, {2610, 0}, {2610, 82}, {0, 82}}) +
                   "BO\n  v 600 50 26\n  v 600 110 26\n  v 1465 50 26\n"),
         15, true, nc1zhoda::Otocenie::ziadne, false, true},
        {"an HEA 240 notched in one flange's toe, turned upside down, no hidden lines",
         subor("HEA240", 3320,
               ak("v", {{0, 0}, {3320, 0}, {3320, 230}, {0, 230}}) +
                   ak("o",
                      {{0, 0}, {3320, 0}, {3320, 240}, {2850, 240}, {2850, 205}, {2795, 205}, {2795, 240}, {0, 240}}) +
                   ak("u", {{0, 0}, {3320, 0}, {3320, 240}, {0, 240}}) + "BO\n  v 600 115 18\n  v 1600 115 18\n"),
         20, true, nc1zhoda::Otocenie::hore_nohami, true, true},
        {"an RHS 120×80×5 with holes in its front wall",
         subor(
             "RHS120*80*5", 2560,
             ak("v", {{0, 0}, {2560, 0}, {2560, 120}, {0, 120}}) + ak("h", {{0, 0}, {2560, 0}, {2560, 120}, {0, 120}}) +
                 ak("o", {{0, 0}, {2560, 0}, {2560, 80}, {0, 80}}) + ak("u", {{0, 0}, {2560, 0}, {2560, 80}, {0, 80}}) +
                 "BO\n  v 890 60 18\n  v 1250 60 18\n  v 2385 60 18\n"),
         20, false, nc1zhoda::Otocenie::koncom, true, true},
        {"an SHS 100×5 with a hole in its back wall",
         subor("SHS100*5", 1290,
               ak("v", {{0, 0}, {1290, 0}, {1290, 100}, {0, 100}}) +
                   ak("h", {{0, 0}, {1290, 0}, {1290, 100}, {0, 100}}) +
                   ak("o", {{0, 0}, {1290, 0}, {1290, 100}, {0, 100}}) +
                   ak("u", {{0, 0}, {1290, 0}, {1290, 100}, {0, 100}}) + "BO\n  h 525 35 18\n"),
         10, false, nc1zhoda::Otocenie::hore_nohami},
    };
    const std::size_t n_rucne = diely.size();
    for (const Rucny& c : rucne)
        for (const bool tretie : {false, true}) {
            nc1nahodne::Diel d;
            d.nc1 = c.nc1, d.vo.s = c.s, d.vo.zhora = c.zhora, d.vo.zdola = c.zdola, d.vo.tretie = tretie,
            d.otocenie = c.otocenie;
            d.bez_skrytych = d.vo.bez_skrytych = c.bez_skrytych;
            d.popis = c.nazov;
            harky.push_back(nc1nahodne::harok(d));
            nazvy.push_back(std::string(c.nazov) + (tretie ? ", third angle" : ", first angle"));
            diely.push_back(d);
            mena << QStringLiteral("tretie%1.dxf").arg(mena.size() + 1);
        }
    ASSERT_GE(n_rucne, 90u);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    const QString americke = u"premietanie americké (tretí uhol)"_s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
        if (!diely[i].vo.tretie) EXPECT_FALSE(v.info().contains(americke)) << spravy(v);
        if (i >= n_rucne) EXPECT_EQ(v.info().contains(americke), diely[i].vo.tretie) << spravy(v);
    }
}

// Sheets exported without hidden lines, nothing else on them telling the
// projection (the edges of a flange's holes across it in the front view
// left out as hidden): an IPE 200 and an HEA 200 with holes in flange o and a web
// hole off the web's middle, a UPE 200 with holes in flange o and in its
// web, an RHS 120×80×5 with holes in its top wall and its front wall, each
// seen from the front and from above, in first and in third angle, as the
// direct export draws it and through the export to DWG. Which flange (wall)
// the view onto it shows rests on the projection alone, and the part read
// in first angle is not the part read in third turned over: refused naming
// each such hole (in third angle the holes were written in the other
// flange, exit 0). The same sheets with their hidden lines, and an HEA 200
// whose only holes are in one flange without them (the two readings are
// one part turned over), come back as their files.
TEST(ThirdAngle, AFlangeOnlyTheProjectionTellsIsRefusedNamingTheHole) {
    struct Kus {
        const char* nazov;
        QString nc1;
        const char* diera;  // what the record names of a flange's hole; none: comes back without hidden lines too
    };
    const std::vector<Kus> kusy = {
        {"an IPE 200 with holes in flange o and one in the web",
         subor("IPE200", 2000,
               ak("v", {{0, 0}, {2000, 0}, {2000, 200}, {0, 200}}) +
                   ak("o", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) +
                   ak("u", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) +
                   "BO\n  o 150 25 14\n  o 150 75 14\n  o 1700 25 14\n  o 1700 75 14\n  v 1000 60 18\n"),
         "diera Ø14 na ploche "},
        {"an HEA 200 with two holes in flange o and one in the web",
         subor("HEA200", 1800,
               ak("v", {{0, 0}, {1800, 0}, {1800, 190}, {0, 190}}) +
                   ak("o", {{0, 0}, {1800, 0}, {1800, 200}, {0, 200}}) +
                   ak("u", {{0, 0}, {1800, 0}, {1800, 200}, {0, 200}}) +
                   "BO\n  o 200 50 22\n  o 1500 150 22\n  v 900 50 18\n"),
         "diera Ø22 na ploche "},
        {"a UPE 200 with holes in flange o and in the web",
         subor("UPE200", 1600,
               ak("v", {{0, 0}, {1600, 0}, {1600, 200}, {0, 200}}) + ak("o", {{0, 0}, {1600, 0}, {1600, 80}, {0, 80}}) +
                   ak("u", {{0, 0}, {1600, 0}, {1600, 80}, {0, 80}}) +
                   "BO\n  o 90 30 18\n  o 1200 30 18\n  v 800 60 22\n"),
         "diera Ø18 na ploche "},
        {"an RHS 120×80×5 with holes in its top wall and its front wall",
         subor(
             "RHS120*80*5", 1200,
             ak("v", {{0, 0}, {1200, 0}, {1200, 120}, {0, 120}}) + ak("h", {{0, 0}, {1200, 0}, {1200, 120}, {0, 120}}) +
                 ak("o", {{0, 0}, {1200, 0}, {1200, 80}, {0, 80}}) + ak("u", {{0, 0}, {1200, 0}, {1200, 80}, {0, 80}}) +
                 "BO\n  o 200 40 18\n  o 900 40 18\n  v 600 40 14\n"),
         "diera Ø18 na ploche "},
        {"an HEA 200 with its only holes in flange o",
         subor("HEA200", 1800,
               ak("v", {{0, 0}, {1800, 0}, {1800, 190}, {0, 190}}) +
                   ak("o", {{0, 0}, {1800, 0}, {1800, 200}, {0, 200}}) +
                   ak("u", {{0, 0}, {1800, 0}, {1800, 200}, {0, 200}}) + "BO\n  o 200 50 22\n  o 1500 150 22\n"),
         nullptr},
    };
    std::vector<nc1nahodne::Diel> diely;
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> nazvy;
    std::vector<const char*> diery;
    QStringList mena;
    for (const Kus& k : kusy)
        for (const bool bez_skrytych : {true, false})
            for (const bool tretie : {false, true})
                for (const bool dwg : {false, true}) {
                    nc1nahodne::Diel d;
                    d.nc1 = k.nc1, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
                    d.bez_skrytych = d.vo.bez_skrytych = bez_skrytych;
                    d.popis = k.nazov;
                    harky.push_back(nc1nahodne::harok(d));
                    // The edges of the flange's (wall's) holes across it in
                    // the front view lie behind its near edge: hidden, left
                    // out without hidden lines.
                    if (bez_skrytych)
                        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
                            if (b->name().startsWith(u"Bolt-"_s) && b->name().endsWith(u" - 1"_s))
                                for (dxf::entities::Entity* e : b->query("LINE")) b->delete_entity(e);
                    if (dwg) tekla::testy::na_dwg(harky.back());
                    d.dwg = dwg;
                    nazvy.push_back(std::string(k.nazov) + (tretie ? ", third angle" : ", first angle") +
                                    (bez_skrytych ? ", no hidden lines" : ", hidden lines") + (dwg ? ", DWG" : ""));
                    diery.push_back(bez_skrytych ? k.diera : nullptr);
                    diely.push_back(d);
                    mena << QStringLiteral("neurcene%1.dxf").arg(mena.size() + 1);
                }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    const QString neurcene = u": ktorú pásnicu (stenu) pohľad ukazuje, určuje len premietanie"_s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!diery[i]) {
            EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        const QString kontrola = v.kontrola();
        EXPECT_TRUE(kontrola.contains(QString::fromUtf8(diery[i]))) << spravy(v);
        EXPECT_TRUE(kontrola.contains(neurcene)) << spravy(v);
    }
}

namespace {

// An IPE 200, a UPE 200 and an RHS 120×80×5 with holes in a flange (wall)
// whose views onto the flanges only the projection tells apart.
const std::vector<std::pair<const char*, QString>>& kusy_s_dierami_v_pasnici() {
    static const std::vector<std::pair<const char*, QString>> kusy = {
        {"an IPE 200 with holes in flange o and one in the web",
         subor("IPE200", 2000,
               ak("v", {{0, 0}, {2000, 0}, {2000, 200}, {0, 200}}) +
                   ak("o", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) +
                   ak("u", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}}) +
                   "BO\n  o 150 25 14\n  o 150 75 14\n  o 1700 25 14\n  o 1700 75 14\n  v 1000 60 18\n")},
        {"a UPE 200 with holes in flange o and in the web",
         subor("UPE200", 1600,
               ak("v", {{0, 0}, {1600, 0}, {1600, 200}, {0, 200}}) + ak("o", {{0, 0}, {1600, 0}, {1600, 80}, {0, 80}}) +
                   ak("u", {{0, 0}, {1600, 0}, {1600, 80}, {0, 80}}) +
                   "BO\n  o 90 30 18\n  o 1200 30 18\n  v 800 60 22\n")},
        {"an RHS 120×80×5 with holes in its top wall and its front wall",
         subor(
             "RHS120*80*5", 1200,
             ak("v", {{0, 0}, {1200, 0}, {1200, 120}, {0, 120}}) + ak("h", {{0, 0}, {1200, 0}, {1200, 120}, {0, 120}}) +
                 ak("o", {{0, 0}, {1200, 0}, {1200, 80}, {0, 80}}) + ak("u", {{0, 0}, {1200, 0}, {1200, 80}, {0, 80}}) +
                 "BO\n  o 200 40 18\n  o 900 40 18\n  v 600 40 14\n")},
        // Its leg reads alike in either projection; the heel line of the
        // view onto leg u (solid from the side leg v stands to) tells it.
        {"an L 150×100×12 with holes in both legs",
         subor("L150*100*12", 1500,
               ak("v", {{0, 0}, {1500, 0}, {1500, 150}, {0, 150}}) +
                   ak("u", {{0, 0}, {1500, 0}, {1500, 100}, {0, 100}}) +
                   "BO\n  v 100 90 22\n  v 1400 90 22\n  u 400 55 18\n  u 1100 55 18\n")},
    };
    return kusy;
}

// Sheet h drawn without hidden lines: the edges of the flange's (wall's)
// holes across it in the front view lie behind its near edge.
void bez_skrytych_dier(tekla::testy::Harok& h) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
        if (b->name().startsWith(u"Bolt-"_s) && b->name().endsWith(u" - 1"_s))
            for (dxf::entities::Entity* e : b->query("LINE")) b->delete_entity(e);
}

// A sheet of a part and what its record must name (empty: it comes back as
// its file, exit 0; else it is refused, nothing written, the record naming
// each text).
struct PripadPremietania {
    std::string nazov;
    nc1nahodne::Diel d;
    QStringList chyby;
};
void posud(const std::vector<PripadPremietania>& pripady, const std::vector<dxf2nc1_harky::Vysledok>& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (pripady[i].chyby.isEmpty()) {
            EXPECT_EQ(nc1nahodne::posudok(pripady[i].d, v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            EXPECT_EQ(v.kod, 0) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        for (const QString& c : pripady[i].chyby)
            EXPECT_TRUE(v.kontrola().contains(c)) << c.toStdString() << "\n" << spravy(v);
    }
}

}  // namespace

// Sheets that state their projection in words in the title block ("first
// angle", "1st angle projection", "1. Winkel", "projekcia E"; "third angle",
// "3. Winkel", "projekcia A", "americké premietanie"): an IPE 200, a UPE 200
// and an RHS 120×80×5 with holes in a flange (wall) and an L 150×100×12
// with holes in both legs, drawn without hidden lines in first and in third
// angle, as the direct export draws them and through DWG, each with the
// statement of its projection: each comes back as its file (refused as
// undecided before, nothing reading the words; the angle's heel, which no
// line shows then, read from where its views stand as the statement places
// them). The same sheets drawn with their hidden lines and stating the
// other projection are refused, the record naming the statement against
// what the views show (of the angle, its heel line solid or hidden: it was
// written without a word); a sheet stating both is refused naming both.
TEST(ThirdAngle, AProjectionTheSheetStatesInWordsIsReadOrHeldAgainstItsViews) {
    const std::vector<std::pair<const char*, QString>>& kusy = kusy_s_dierami_v_pasnici();
    static const char* const PRVE[] = {"first angle", "1st angle projection", "1. Winkel", "projekcia E"};
    static const char* const TRETIE[] = {"third angle", "3. Winkel", "projekcia A", "americké premietanie"};
    struct Harok {
        std::string nazov;
        nc1nahodne::Diel d;
        QString chyba;  // what the record names; empty: comes back as its file
    };
    std::vector<Harok> pripady;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    int n = 0;
    const auto pridaj = [&](const char* nazov, const QString& nc1, bool tretie, bool bez_skrytych, bool dwg,
                            const QStringList& texty, const QString& chyba) {
        nc1nahodne::Diel d;
        d.nc1 = nc1, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
        d.bez_skrytych = d.vo.bez_skrytych = bez_skrytych;
        tekla::testy::Harok h = nc1nahodne::harok(d);
        if (bez_skrytych)
            for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
                if (b->name().startsWith(u"Bolt-"_s) && b->name().endsWith(u" - 1"_s))
                    for (dxf::entities::Entity* e : b->query("LINE")) b->delete_entity(e);
        dxf::entities::BaseLayout& b = tekla::testy::blok_listu(h, u"Unknown-1-9000"_s);
        for (qsizetype i = 0; i < texty.size(); ++i) tekla::testy::text_listu(b, texty[i], 610, -260 - 6.0 * double(i));
        if (dwg) tekla::testy::na_dwg(h);
        d.dwg = dwg;
        pripady.push_back({std::string(nazov) + (tretie ? ", third angle" : ", first angle") +
                               (bez_skrytych ? ", no hidden lines" : ", hidden lines") + (dwg ? ", DWG" : "") +
                               ", stating " + texty.join(u" / "_s).toStdString(),
                           d, chyba});
        harky.push_back(std::move(h));
        mena << QStringLiteral("uvedene%1.dxf").arg(mena.size() + 1);
    };
    for (const auto& [nazov, nc1] : kusy)
        for (const bool tretie : {false, true})
            for (const bool dwg : {false, true}) {
                const char* text = tretie ? TRETIE[n % 4] : PRVE[n % 4];
                ++n;
                pridaj(nazov, nc1, tretie, true, dwg, {QString::fromUtf8(text)}, {});
                // With hidden lines, the other projection stated.
                const char* ine = tretie ? PRVE[n % 4] : TRETIE[n % 4];
                pridaj(nazov, nc1, tretie, false, dwg, {QString::fromUtf8(ine)},
                       u"premietanie („"_s + QString::fromUtf8(ine) + u"“), pohľady dielu ukazujú "_s +
                           (tretie ? u"tretie"_s : u"prvé"_s));
            }
    pridaj(kusy.front().first, kusy.front().second, false, true, false, {u"first angle"_s, u"third angle"_s},
           u"výkres uvádza obe premietania („first angle“ a „third angle“)"_s);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (pripady[i].chyba.isEmpty()) {
            EXPECT_EQ(nc1nahodne::posudok(pripady[i].d, v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            EXPECT_EQ(v.kod, 0) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(pripady[i].chyba)) << spravy(v);
    }
}

// The same sheets stating their projection by the symbol of the title
// area, the truncated cone (two circles beside a trapezoid, first angle
// where the circles stand beyond its wide end, third beyond its narrow
// end): drawn as lines, as a closed polyline, turned a quarter, in a block
// of its own, in the template's named title block (placed as it is, or
// turned and scaled by its reference), loose in model space; directly and
// through DWG. Without hidden lines each comes back as its file (refused as
// undecided while the symbol went unread; in a named title block the
// account named its circles and outline, exit 1). With hidden lines and the
// symbol of the other projection, and with the symbol beside words of the
// other, each is refused naming both. Two circles beside a rectangle are
// no symbol: named as drawing no reading took.
TEST(ThirdAngle, TheProjectionSymbolIsReadAsTheWordsAreAndHeldAgainstTheViewsAndTheWords) {
    const std::vector<std::pair<const char*, QString>>& kusy = kusy_s_dierami_v_pasnici();
    // Where the symbol is drawn: in the export's title block, in a block of
    // its own, in the template's named title block (placed at the origin,
    // or placed turned a quarter at twice its size), loose in model space.
    enum class Kde { titul, vlastny_blok, pomenovany, pomenovany_otoceny, model };
    const struct {
        const char* nazov;
        int otocenie;
        bool lomena;
        Kde kde;
    } formy[] = {
        {"the symbol drawn as lines", 0, false, Kde::titul},
        {"the symbol's trapezoid a closed polyline", 0, true, Kde::titul},
        {"the symbol turned a quarter", 1, false, Kde::titul},
        {"the symbol a block of its own", 0, false, Kde::vlastny_blok},
        {"the symbol in a named title block", 0, true, Kde::pomenovany},
        {"the symbol in a named title block placed turned and scaled", 0, false, Kde::pomenovany_otoceny},
        {"the symbol loose in model space", 1, true, Kde::model},
    };
    // The symbol's block (or model space) on sheet h, and where in it the
    // symbol stands so that the sheet shows it at (750, -280).
    const auto miesto = [](tekla::testy::Harok& h,
                           Kde kde) -> std::pair<dxf::entities::BaseLayout*, std::array<double, 2>> {
        switch (kde) {
            case Kde::titul: return {&tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), {750, -280}};
            case Kde::vlastny_blok: return {&tekla::testy::blok_listu(h, u"Unknown-1-9100"_s), {750, -280}};
            case Kde::pomenovany: return {&tekla::testy::blok_listu(h, u"title_block_1_1"_s), {750, -280}};
            case Kde::pomenovany_otoceny: {
                // (-20, -40) turned a quarter and doubled is (80, -40).
                dxf::entities::BaseLayout& b = h.v.blok(u"title_block_1_1"_s);
                h.v.vloz_na(h.v.model(), u"title_block_1_1"_s, 670, -240, 2.0, 90.0);
                return {&b, {-20, -40}};
            }
            case Kde::model: break;
        }
        return {&h.v.model(), {750, -280}};
    };
    struct Pripad {
        std::string nazov;
        nc1nahodne::Diel d;
        QStringList chyby;  // what the record names; empty: comes back as its file
    };
    std::vector<Pripad> pripady;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    int n = 0;
    const auto pridaj = [&](const char* nazov, const QString& nc1, bool tretie, bool znacka_tretie, bool bez_skrytych,
                            bool dwg, const char* slova, const QStringList& chyby) {
        const auto& forma = formy[n++ % std::size(formy)];
        nc1nahodne::Diel d;
        d.nc1 = nc1, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
        d.bez_skrytych = d.vo.bez_skrytych = bez_skrytych;
        tekla::testy::Harok h = nc1nahodne::harok(d);
        if (bez_skrytych) bez_skrytych_dier(h);
        const auto [b, kde] = miesto(h, forma.kde);
        tekla::testy::znacka_premietania(h, *b, kde[0], kde[1], {znacka_tretie, forma.otocenie, forma.lomena});
        if (slova)
            tekla::testy::text_listu(tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), QString::fromUtf8(slova), 610,
                                     -300);
        if (dwg) tekla::testy::na_dwg(h);
        d.dwg = dwg;
        pripady.push_back({std::string(nazov) + (tretie ? ", third angle" : ", first angle") +
                               (bez_skrytych ? ", no hidden lines" : ", hidden lines") + (dwg ? ", DWG, " : ", ") +
                               forma.nazov + (znacka_tretie ? " in third angle" : " in first angle") +
                               (slova ? std::string(", stating ") + slova : std::string()),
                           d, chyby});
        harky.push_back(std::move(h));
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    };
    const QString znacka = u"premietanie („značka premietania (kružnice "_s;
    for (const auto& [nazov, nc1] : kusy)
        for (const bool tretie : {false, true})
            for (const bool dwg : {false, true}) {
                pridaj(nazov, nc1, tretie, tretie, true, dwg, nullptr, {});
                pridaj(nazov, nc1, tretie, !tretie, false, dwg, nullptr,
                       {znacka, u"pohľady dielu ukazujú "_s + (tretie ? u"tretie"_s : u"prvé"_s)});
            }
    for (const bool tretie : {false, true})
        pridaj(kusy.front().first, kusy.front().second, tretie, tretie, true, false,
               tretie ? "first angle" : "third angle",
               {u"výkres uvádza obe premietania („"_s, tretie ? u"„first angle“"_s : u"„third angle“"_s,
                u"„značka premietania (kružnice "_s});
    // Two concentric circles beside a rectangle in the named title block
    // are no symbol: the sheet's views tell its projection, and the drawing
    // stays named as what no reading took.
    const std::size_t prve_ine = pripady.size();
    for (const bool tretie : {false, true}) {
        nc1nahodne::Diel d;
        d.nc1 = kusy.front().second, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
        tekla::testy::Harok h = nc1nahodne::harok(d);
        dxf::entities::BaseLayout& b = tekla::testy::blok_listu(h, u"title_block_1_1"_s);
        h.v.kruh(b, 750, -280, 5);
        h.v.kruh(b, 750, -280, 2.5);
        b.add_lwpolyline(std::vector<dxf::entities::LwVertex>{{758, -285}, {770, -285}, {770, -275}, {758, -275}},
                         true);
        pripady.push_back({std::string(kusy.front().first) + (tretie ? ", third angle" : ", first angle") +
                               ", two circles beside a rectangle in a named title block",
                           d,
                           {u"kružnica r 5 so stredom x 750, y -280 v bloku „title_block_1_1“"_s,
                            u"kružnica r 2.5 so stredom x 750, y -280 v bloku „title_block_1_1“"_s,
                            u"uzavretý obrys x 758…770, y -285…-275 v bloku „title_block_1_1“"_s}});
        harky.push_back(std::move(h));
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (pripady[i].chyby.isEmpty()) {
            EXPECT_EQ(nc1nahodne::posudok(pripady[i].d, v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            EXPECT_EQ(v.kod, 0) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        // The part stands as read beside the record of what no reading took.
        if (i >= prve_ine) EXPECT_EQ(nc1nahodne::posudok(pripady[i].d, 0, QString(), v.diel()), "") << spravy(v);
        else
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        for (const QString& c : pripady[i].chyby)
            EXPECT_TRUE(v.kontrola().contains(c)) << c.toStdString() << "\n" << spravy(v);
    }
}

// The sheets of AProjectionTheSheetStatesInWordsIsReadOrHeldAgainstItsViews
// stating their projection in every other place a sheet shows a text:
// drawn in first and in third angle, directly and through DWG, without
// hidden lines or with them but for the edges of the flange's (wall's)
// holes, each comes back as its file (a statement as an attribute or in
// paper space went unread: an IPE 200 drawn in third angle was written
// with its flange holes in flange u, exit 0). Drawn with every hidden line
// and stating the other projection there, each is refused naming the
// statement against the views; two places stating two projections are
// refused naming both; an attribute flagged invisible, which the printed
// sheet does not show, states nothing, nor does a note counting an angle
// ("1 Winkel").
TEST(ThirdAngle, AProjectionStatedInAnyPlaceTheSheetShowsIsReadOrHeldAgainstItsViews) {
    const std::vector<std::pair<const char*, QString>>& kusy = kusy_s_dierami_v_pasnici();
    static const char* const PRVE[] = {"FIRST ANGLE PROJECTION", "1st angle projection", "Projektion E", "1. Winkel"};
    static const char* const TRETIE[] = {"THIRD ANGLE PROJECTION", "Projection: 3rd angle", "projekcia A", "3. Winkel"};
    const struct {
        const char* nazov;
        tekla::testy::MiestoVyroku kde;
    } MIESTA[] = {
        {"an attribute of the title block's reference", tekla::testy::MiestoVyroku::atribut},
        {"a constant attribute of the title block", tekla::testy::MiestoVyroku::konstanta},
        {"an MTEXT in a block nested in the title block", tekla::testy::MiestoVyroku::vnorene_mtext},
        {"an attribute of a reference nested in a block", tekla::testy::MiestoVyroku::vnoreny_atribut},
        {"a text loose in model space", tekla::testy::MiestoVyroku::model},
        {"a text in paper space", tekla::testy::MiestoVyroku::papier},
        {"a text in a block placed in paper space", tekla::testy::MiestoVyroku::blok_papiera},
        {"the symbol loose in paper space", tekla::testy::MiestoVyroku::znacka_papiera},
    };
    std::vector<PripadPremietania> pripady;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    int n = 0;
    // Sheet of part nc1 drawn in `tretie` angle: `skryte` 0 without hidden
    // lines, 1 with them but for the hole edges across the flange, 2 with
    // every one; each statement (text, its place, whether it states third).
    struct Vyrok {
        QString text;
        std::size_t miesto;
        bool tretie;
    };
    const auto pridaj = [&](const char* nazov, const QString& nc1, bool tretie, int skryte, bool dwg,
                            const std::vector<Vyrok>& vyroky, const QStringList& chyby) {
        nc1nahodne::Diel d;
        d.nc1 = nc1, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
        d.bez_skrytych = d.vo.bez_skrytych = skryte == 0;
        tekla::testy::Harok h = nc1nahodne::harok(d);
        if (skryte < 2) bez_skrytych_dier(h);
        std::string opis;
        for (const Vyrok& v : vyroky) {
            tekla::testy::vyrok_premietania(h, MIESTA[v.miesto].kde, v.text, v.tretie);
            opis += std::string(", ") + MIESTA[v.miesto].nazov +
                    (MIESTA[v.miesto].kde == tekla::testy::MiestoVyroku::znacka_papiera
                         ? (v.tretie ? " (third)" : " (first)")
                         : " „" + v.text.toStdString() + "“");
        }
        if (dwg) tekla::testy::na_dwg(h);
        d.dwg = dwg;
        pripady.push_back({std::string(nazov) + (tretie ? ", third angle" : ", first angle") +
                               (skryte == 0   ? ", no hidden lines"
                                : skryte == 1 ? ", hidden lines but the hole edges"
                                              : ", hidden lines") +
                               (dwg ? ", DWG" : "") + opis,
                           d, chyby});
        harky.push_back(std::move(h));
        mena << QStringLiteral("miesto%1.dxf").arg(mena.size() + 1);
    };
    const auto text = [](bool tretie, int i) { return QString::fromUtf8(tretie ? TRETIE[i % 4] : PRVE[i % 4]); };
    for (std::size_t m = 0; m < std::size(MIESTA); ++m) {
        for (const auto& [nazov, nc1] : kusy)
            for (const bool tretie : {false, true}) {
                const bool uholnik = std::string_view(nazov).find("L 150") != std::string_view::npos;
                pridaj(nazov, nc1, tretie, uholnik ? 0 : (n + int(m)) % 2, n % 3 == 0, {{text(tretie, n), m, tretie}},
                       {});
                ++n;
            }
        // With every hidden line, the other projection stated.
        const auto& [nazov, nc1] = kusy[m % kusy.size()];
        for (const bool tretie : {false, true}) {
            const QString ine = text(!tretie, n);
            const QString uvedene = MIESTA[m].kde == tekla::testy::MiestoVyroku::znacka_papiera
                                        ? u"„značka premietania (kružnice "_s
                                        : u"„"_s + ine + u"“"_s;
            pridaj(nazov, nc1, tretie, 2, n % 3 == 0, {{ine, m, !tretie}},
                   {u"premietanie ("_s + uvedene, u"pohľady dielu ukazujú "_s + (tretie ? u"tretie"_s : u"prvé"_s)});
            ++n;
        }
    }
    // Two places, two projections.
    for (std::size_t m = 0; m + 1 < std::size(MIESTA); m += 3)
        pridaj(
            kusy.front().first, kusy.front().second, true, 1, m % 2 == 1,
            {{text(true, int(m)), m, true}, {text(false, int(m)), m + 1, false}},
            {u"výkres uvádza obe premietania"_s, u"„"_s + text(true, int(m)) + u"“"_s,
             MIESTA[m + 1].kde == tekla::testy::MiestoVyroku::znacka_papiera ? u"„značka premietania (kružnice "_s
                                                                             : u"„"_s + text(false, int(m)) + u"“"_s});
    // A note counting an angle states nothing: the views tell third angle.
    pridaj(kusy.front().first, kusy.front().second, true, 2, false, {}, {});
    tekla::testy::text_listu(tekla::testy::blok_listu(harky.back(), u"Text-1-9300 - 1"_s),
                             u"1 Winkel L50x5 beistellen"_s, 610, -240);
    pripady.back().nazov += ", a note \"1 Winkel L50x5 beistellen\"";
    // An attribute the printed sheet does not show states nothing: the
    // views tell first angle.
    {
        pridaj(kusy.front().first, kusy.front().second, false, 2, false, {}, {});
        tekla::testy::Harok& h = harky.back();
        h.v.blok(u"TB_HIDDEN"_s);
        dxf::entities::Insert* i = h.v.vloz_na(h.v.model(), u"TB_HIDDEN"_s, 610, -260);
        i->add_attrib(u"PROJ"_s, u"THIRD ANGLE PROJECTION"_s, {610, -260, 0}, {{"flags", dxf::tags::Value(1LL)}});
        pripady.back().nazov += ", an invisible attribute stating third angle";
    }
    posud(pripady, dxf2nc1_harky::preved(harky, mena));
}

// Angles drawn without hidden lines, whose view of leg u looks onto its
// outer face and so shows no line of leg v, the heel told only by the view
// of leg v beside it: an L 150×100×12, an L 100×10 and an L 200×100×12
// with holes off the middle of both legs, heel down or up, turned end for
// end or not, in first and in third angle, directly and through DWG, with
// no statement of the projection: each comes back as its file (in third
// angle the heel was read from the view's place as first angle sets it,
// and the holes of leg u were written mirrored across the leg, exit 0).
// The same sheets stating the projection the views' places deny are
// refused naming both; stating the one they show, they come back.
TEST(ThirdAngle, AnAnglesHeelNoLineShowsIsReadFromTheOtherLegsViewInEitherProjection) {
    const struct {
        const char* nazov;
        QString nc1;
    } kusy[] = {
        {"an L 150×100×12", kusy_s_dierami_v_pasnici()[3].second},
        {"an L 100×10", subor("L100*10", 1200,
                              ak("v", {{0, 0}, {1200, 0}, {1200, 100}, {0, 100}}) +
                                  ak("u", {{0, 0}, {1200, 0}, {1200, 100}, {0, 100}}) +
                                  "BO\n  v 150 62 18\n  v 1050 62 18\n  u 300 38 14\n  u 900 38 14\n")},
        {"an L 200×100×12", subor("L200*100*12", 1800,
                                  ak("v", {{0, 0}, {1800, 0}, {1800, 200}, {0, 200}}) +
                                      ak("u", {{0, 0}, {1800, 0}, {1800, 100}, {0, 100}}) +
                                      "BO\n  v 200 130 22\n  v 1600 130 22\n  u 500 60 18\n  u 1300 60 18\n")},
    };
    const struct {
        const char* nazov;
        bool obrat_x, obrat_y;
    } polohy[] = {{"heel down", false, false}, {"heel up", false, true}, {"end for end, heel up", true, true}};
    std::vector<PripadPremietania> pripady;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    int n = 0;
    for (const auto& kus : kusy)
        for (const auto& poloha : polohy)
            for (const bool tretie : {false, true})
                for (const int vyrok : {0, 1, 2}) {  // none, the other projection, the same
                    // The statements only for one pose of each part.
                    if (vyrok > 0 && (&poloha - polohy) != (&kus - kusy) % 3) continue;
                    nc1nahodne::Diel d;
                    d.nc1 = kus.nc1, d.vo.s = 10, d.vo.zhora = true, d.vo.tretie = tretie;
                    d.vo.obrat_x = poloha.obrat_x, d.vo.obrat_y = poloha.obrat_y;
                    d.bez_skrytych = d.vo.bez_skrytych = true;
                    tekla::testy::Harok h = nc1nahodne::harok(d);
                    d.dwg = n++ % 2 == 1;
                    const bool uvedene_tretie = vyrok == 1 ? !tretie : tretie;
                    const QString text = uvedene_tretie ? u"THIRD ANGLE PROJECTION"_s : u"FIRST ANGLE PROJECTION"_s;
                    if (vyrok > 0)
                        tekla::testy::text_listu(tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), text, 610, -260);
                    if (d.dwg) tekla::testy::na_dwg(h);
                    QStringList chyby;
                    if (vyrok == 1)
                        chyby = {u"„"_s + text + u"“"_s,
                                 u"pohľady dielu ukazujú "_s + (tretie ? u"tretie"_s : u"prvé"_s)};
                    pripady.push_back({std::string(kus.nazov) + ", " + poloha.nazov +
                                           (tretie ? ", third angle" : ", first angle") + (d.dwg ? ", DWG" : "") +
                                           (vyrok > 0 ? ", stating " + text.toStdString() : std::string()),
                                       d, chyby});
                    harky.push_back(std::move(h));
                    mena << QStringLiteral("pata%1.dxf").arg(mena.size() + 1);
                }
    posud(pripady, dxf2nc1_harky::preved(harky, mena));
}

// A title block's own drawing (a logo of two circles, a trapezoid alone, a
// hatched logo, in the block that states the scale, in a block nested in
// it, loose in model space beside its texts or inside its frame) is the
// title block's: the sheet comes back as its part (each was named as
// drawing no reading took, exit 1). What looks like a part of the
// projection symbol without being one is named in a note; the projection
// is not read from it. A circle loose in model space beyond the title
// block, in no view, stays named. Directly and through DWG.
TEST(TitleBlocks, TheTitleBlocksOwnDrawingIsItsAndWhatStandsBeyondItIsNamed) {
    enum class Kde { blok, vnoreny, model };
    using drawing::testsupport::VzorkaVykresu;
    using Vrchol = VzorkaVykresu::Vrchol;
    const struct {
        const char* nazov;
        Kde kde;
        double x, y;           // where the drawing stands on the sheet
        int co;                // 0 two circles, 1 a trapezoid, 2 a hatch
        bool ram;              // the title block drawn with its frame
        const char* poznamka;  // in a note; empty: no note of it
        const char* chyba;     // named on a refused sheet; null: exact
    } pripady[] = {
        {"two concentric circles in the title block", Kde::blok, 665, -327, 0, false,
         "(dve sústredné kružnice r 3 a r 1.5 so stredom x 665, y -327", nullptr},
        {"a trapezoid alone in the title block", Kde::blok, 665, -327, 1, false, "(lichobežník x 661…669, y -330…-324",
         nullptr},
        {"a hatched logo in the title block", Kde::blok, 665, -327, 2, false, "", nullptr},
        {"two circles in a block nested in the title block", Kde::vnoreny, 665, -327, 0, false,
         "(dve sústredné kružnice r 3 a r 1.5", nullptr},
        {"two circles loose in model space beside the title block", Kde::model, 665, -327, 0, false,
         "(dve sústredné kružnice r 3 a r 1.5", nullptr},
        {"a hatch loose in model space beside the title block", Kde::model, 665, -327, 2, false, "", nullptr},
        {"two circles loose in model space inside the title block's frame", Kde::model, 745, -327, 0, true,
         "(dve sústredné kružnice r 3 a r 1.5 so stredom x 745", nullptr},
        {"two circles loose in model space far below the title block", Kde::model, 665, -420, 0, false, "",
         "kružnica r 3 so stredom x 665, y -420"},
        {"two circles loose in model space beyond the title block's frame", Kde::model, 790, -327, 0, true, "",
         "kružnica r 3 so stredom x 790, y -327"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> nazvy;
    QStringList mena;
    for (const auto& p : pripady)
        for (const bool dwg : {false, true}) {
            nc1nahodne::Diel d;
            d.nc1 = kusy_s_dierami_v_pasnici().front().second, d.vo.s = 10, d.vo.zhora = true;
            tekla::testy::Harok h = nc1nahodne::harok(d);
            dxf::entities::BaseLayout& t = tekla::testy::blok_listu(h, u"Schriftfeld"_s);
            tekla::testy::text_listu(t, u"Maßstab 1:10"_s, 610, -330);
            tekla::testy::text_listu(t, u"Zeichnung 4711"_s, 610, -325);
            if (p.ram)
                t.add_lwpolyline(
                    std::vector<dxf::entities::LwVertex>{{605, -340}, {760, -340}, {760, -318}, {605, -318}}, true);
            dxf::entities::BaseLayout* b = &t;
            if (p.kde == Kde::vnoreny) {
                b = &h.v.blok(u"LOGO"_s);
                h.v.vloz(t, u"LOGO"_s);
            } else if (p.kde == Kde::model) {
                b = &h.v.model();
            }
            if (p.co == 0) {
                h.v.kruh(*b, p.x, p.y, 3);
                h.v.kruh(*b, p.x, p.y, 1.5);
            } else if (p.co == 1) {
                b->add_lwpolyline(
                    std::vector<dxf::entities::LwVertex>{
                        {p.x - 4, p.y - 1.5}, {p.x + 4, p.y - 3}, {p.x + 4, p.y + 3}, {p.x - 4, p.y + 1.5}},
                    true);
            } else {
                h.v.vypln(*b, {VzorkaVykresu::cesta_vrcholov(
                                  std::vector<Vrchol>{{p.x - 3, p.y - 2}, {p.x + 3, p.y - 2}, {p.x, p.y + 3}})});
            }
            if (dwg) tekla::testy::na_dwg(h);
            d.dwg = dwg;
            harky.push_back(std::move(h));
            diely.push_back(d);
            nazvy.push_back(std::string(p.nazov) + (dwg ? ", DWG" : ""));
            mena << QStringLiteral("titul%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const auto& p = pripady[i / 2];
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (p.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(p.chyba))) << spravy(v);
            continue;
        }
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (*p.poznamka)
            EXPECT_TRUE(v.info().contains(QString::fromUtf8(p.poznamka)) &&
                        v.info().contains(p.kde == Kde::model ? u"pri popisovom poli „"_s : u"v popisovom poli „"_s) &&
                        v.info().contains(u"nie je značkou premietania"_s))
                << spravy(v);
        else
            EXPECT_FALSE(v.info().contains(u"značkou premietania"_s)) << spravy(v);
    }
}

// A round tube whose mitre the front view draws finer than the reader's
// tolerance of a point (1° on RO42.4 at 1:15: 0.74 mm along, 0.049 drawing
// units; 0.5° on RO33.7 at 1:10) comes back mitred, each corner of its
// unrolled outline on the end's curve of the hand calculation, as a mitre
// drawn wide does. It was written square with exit 0 beside the dimension
// of its shorter side (959.26).
TEST(StraightTubes, AMitreDrawnFinerThanThePointToleranceComesBackMitred) {
    const struct {
        const char* nazov;
        double D, t, L, s, uhol;
        bool hore, dwg;
    } pripady[] = {
        {"RO42.4 1° at 1:15, the top shorter", 42.4, 4, 960, 15, 1, true, false},
        {"RO42.4 1° at 1:15, the bottom shorter", 42.4, 4, 960, 15, 1, false, false},
        {"RO42.4 1° at 1:15, the export to DWG", 42.4, 4, 960, 15, 1, true, true},
        {"RO33.7 0.5° at 1:10", 33.7, 3.2, 800, 10, 0.5, true, false},
        {"RO42.4 5° at 1:15, drawn wide enough", 42.4, 4, 960, 15, 5, true, false},
    };
    std::vector<nc1ohnute::RovnaRura> rury;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1ohnute::RovnaRura r;
        r.D = c.D, r.t = c.t, r.L = c.L, r.s = c.s;
        r.uhly = {c.uhol, 0};
        r.hore_kratsia = {c.hore, true};
        rury.push_back(r);
        harky.push_back(nc1ohnute::rovna_rura(r));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("rura%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_TRUE(v.diel()) << spravy(v);
        EXPECT_EQ(nc1nahodne::rozdiel_rovnej_rury(rury[i], *v.diel()), "") << spravy(v);
    }
}

namespace {

// A generated part of each family with holes (plate, I section, channel,
// angle, hollow section), drawn in first angle with hidden lines, unbroken,
// each block at the origin, without noise, in the direct export.
std::vector<nc1nahodne::Diel> rodiny_s_dierami() {
    std::vector<nc1nahodne::Diel> vzory;
    std::set<QString> rodiny;
    for (int i = 0; i < 400 && vzory.size() < 5; ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel(21, i);
        const nc1::Part p = nc1::parse_text(d.nc1);
        if (p.holes.empty() || d.bez_skrytych || d.zlom || d.vo.tretie || !rodiny.insert(p.header.type_code).second)
            continue;
        d.mimo_pociatku = false;
        d.sum = 0;
        d.dwg = false;
        vzory.push_back(std::move(d));
    }
    return vzory;
}

}  // namespace

// Sheets whose blocks are stored about base points of their own and placed
// there, as a conversion from DWG may write them (the sheet looks the same):
// a generated part of each family (plate, I section, channel, angle, hollow
// section, with holes), every block placed by its own reference off the
// origin, about a base point of the block or not, turned by a quarter, a
// half, three quarters or 33°, at a scale of 2 or 1/2, each in the direct
// export and through DWG. Each comes back as its part, and its twin with
// the overall figure 1 mm off is refused naming that figure. They were
// refused with records naming places the sheet does not have, and through
// DWG not taken for a Tekla export at all.
TEST(PlacedBlocks, ASheetOfBlocksPlacedOffTheOriginComesBackAsItsPart) {
    struct Druh {
        const char* nazov;
        double uhol, mierka;
        bool zaklad;
    };
    static const Druh DRUHY[] = {{"moved", 0, 1, false},
                                 {"moved, about a base point", 0, 1, true},
                                 {"turned a quarter about a base point", 90, 1, true},
                                 {"turned a half at scale 2", 180, 2, false},
                                 {"turned three quarters at scale 1/2 about a base point", 270, 0.5, true},
                                 {"turned 33° about a base point", 33, 1, true}};
    // Every block of sheet h placed so, each by a placement of its own.
    const auto rozmiestni = [](tekla::testy::Harok& h, const Druh& d) {
        int j = 0;
        for (dxf::entities::Entity* e : h.v.doc().modelspace().query("INSERT")) {
            auto* v = e->as<dxf::entities::Insert>();
            if (!v || !v->block()) continue;
            ++j;
            tekla::testy::Umiestnenie u;
            u.x = 13.25 * (j % 7) - 40, u.y = 7.5 * (j % 5) + 11.125;
            u.uhol = d.uhol, u.mierka = d.mierka;
            if (d.zaklad) u.bx = 25.5 + j, u.by = -17.25 * (j % 3);
            tekla::testy::umiestni(*v, *v->block(), u);
        }
    };
    std::vector<nc1nahodne::Diel> vzory = rodiny_s_dierami();
    ASSERT_EQ(vzory.size(), 5u);
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const nc1nahodne::Diel*> diely;  // null: the twin of the sheet before it
    std::vector<std::vector<std::string>> figury;
    for (const Druh& druh : DRUHY)
        for (const bool dwg : {false, true})
            for (std::size_t r = 0; r < vzory.size(); ++r) {
                nc1nahodne::Diel& d = vzory[r];
                d.dwg = dwg;
                const std::string nazov =
                    d.popis + ", blocks " + druh.nazov + (dwg ? ", through DWG" : ", the direct export");
                harky.push_back(nc1nahodne::harok(d));
                rozmiestni(harky.back(), druh);
                mena << QStringLiteral("umiestnene%1.dxf").arg(mena.size());
                nazvy.push_back(nazov);
                diely.push_back(&d);
                figury.emplace_back();
                // The twin of one family in turn.
                if (r != (&druh - DRUHY + (dwg ? 3 : 0)) % vzory.size()) continue;
                std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, nc1nahodne::FiguraDvojcata::celkova);
                ASSERT_TRUE(t) << nazov;
                rozmiestni(t->harok, druh);
                harky.push_back(std::move(t->harok));
                mena << QStringLiteral("umiestnene%1_dvojca.dxf").arg(mena.size());
                nazvy.push_back(nazov + ", the overall figure 1 mm off");
                diely.push_back(nullptr);
                figury.push_back(t->figury);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (diely[i]) {
            EXPECT_EQ(nc1nahodne::posudok(*diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        for (const std::string& f : figury[i]) {
            const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(f)) +
                                          u"(?![\\d.]|,\\d)"_s);
            EXPECT_TRUE(meno.match(v.kontrola()).hasMatch()) << f << "\n" << spravy(v);
        }
    }
}

// Sheets whose objects an export or a conversion grouped into blocks: the
// whole sheet inside one block placed off the origin (turned 60° about a
// base point, or inside one more block), each view's objects inside one
// block of that view, and each hole drawn as one block of its size placed
// at every hole of the bolt group (alone, and in a sheet grouped into one
// block), for a generated part of each family with holes, in the direct
// export and through DWG. Each comes back as its part; its twin with the
// overall figure 1 mm off is refused naming that figure, and with a hole
// mark its holes contradict, naming the mark. They were read as drawings
// of no view or of views without their parts, and holes so drawn were no
// holes.
TEST(NestedBlocks, ASheetGroupedIntoBlocksComesBackAsItsPart) {
    using tekla::testy::Umiestnenie;
    struct Druh {
        const char* nazov;
        int skupiny;  // 0 none, 1 the whole sheet, 2 each view, 3 the whole sheet twice
        Umiestnenie u;
        bool diery = false;
    };
    static const Druh DRUHY[] = {
        {"the whole sheet in one block placed off the origin", 1, {250, -120}},
        {"the whole sheet in one block turned 60° about a base point", 1, {-75.5, 310.25, 60, 1, 12, -7.5}},
        {"the whole sheet in a block inside a block", 3, {31.5, 44, 90, 1, 0, 0}},
        {"each view in a block of its own", 2, {40, -30}},
        {"each view in a block of its own turned a quarter", 2, {-12.5, 18, 90, 1, 0, 0}},
        {"each hole a block placed at the hole", 0, {}, true},
        {"each hole a block placed at the hole, the sheet in one block", 1, {250, -120, 30, 1, 0, 0}, true},
    };
    // The groupings of `druh` laid over sheet h (the direct export's names
    // or, through DWG, its anonymous blocks), the views told by the names
    // the export gave the references before.
    const auto zoskup = [](tekla::testy::Harok& h, const Druh& druh, bool dwg) {
        std::map<QString, QString> pohlad;  // by the reference's handle
        for (const dxf::entities::Entity* e : h.v.doc().modelspace().query("INSERT"))
            if (const QString m = e->dxf().get_str("name"); m.contains(u" - "_s))
                pohlad[e->handle()] = m.section(u" - "_s, 1);
        if (dwg) tekla::testy::na_dwg(h);
        if (druh.diery) tekla::testy::diery_ako_bloky(h, dwg ? u"*U80"_s : u"HOLE_"_s);
        int n = 0;
        const auto meno = [&](const QString& k) {
            return dwg ? QStringLiteral("*U9%1").arg(++n) : QStringLiteral("GROUP_%1_%2").arg(k).arg(++n);
        };
        if (druh.skupiny == 2) {
            tekla::testy::zoskup(
                h,
                [&](const dxf::entities::Insert& v) {
                    const auto it = pohlad.find(v.handle());
                    return it != pohlad.end() ? it->second : QString();
                },
                meno, druh.u);
            return;
        }
        for (int k = 0; k < (druh.skupiny == 3 ? 2 : druh.skupiny); ++k)
            tekla::testy::zoskup(
                h, [](const dxf::entities::Insert&) { return u"SHEET"_s; }, meno, druh.u);
    };
    const std::vector<nc1nahodne::Diel> vzory = rodiny_s_dierami();
    ASSERT_EQ(vzory.size(), 5u);
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const nc1nahodne::Diel*> diely;  // null: a twin
    std::vector<std::vector<std::string>> figury;
    for (const Druh& druh : DRUHY)
        for (const bool dwg : {false, true})
            for (std::size_t r = 0; r < vzory.size(); ++r) {
                const nc1nahodne::Diel& d = vzory[r];
                const std::string nazov = d.popis + ", " + druh.nazov + (dwg ? ", through DWG" : ", the direct export");
                harky.push_back(nc1nahodne::harok(d));
                zoskup(harky.back(), druh, dwg);
                mena << QStringLiteral("skupiny%1.dxf").arg(mena.size());
                nazvy.push_back(nazov);
                diely.push_back(&d);
                figury.emplace_back();
                // The twins of one family in turn.
                if (r != (&druh - DRUHY + (dwg ? 2 : 0)) % vzory.size()) continue;
                std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, nc1nahodne::FiguraDvojcata::celkova);
                ASSERT_TRUE(t) << nazov;
                zoskup(t->harok, druh, dwg);
                harky.push_back(std::move(t->harok));
                mena << QStringLiteral("skupiny%1_dvojca.dxf").arg(mena.size());
                nazvy.push_back(nazov + ", the overall figure 1 mm off");
                diely.push_back(nullptr);
                figury.push_back(t->figury);
                if (!druh.diery) continue;
                for (std::size_t q = 0; q < vzory.size(); ++q) {
                    std::optional<std::pair<nc1nahodne::Diel, std::string>> z =
                        nc1nahodne::dvojca_znacky(vzory[q], int(q % 3));
                    if (!z) continue;
                    harky.push_back(nc1nahodne::harok(z->first));
                    zoskup(harky.back(), druh, dwg);
                    mena << QStringLiteral("skupiny%1_znacka.dxf").arg(mena.size());
                    nazvy.push_back(z->first.popis + ", " + druh.nazov + (dwg ? ", through DWG" : ""));
                    diely.push_back(nullptr);
                    figury.push_back({z->second});
                }
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    int znacky = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (diely[i]) {
            EXPECT_EQ(nc1nahodne::posudok(*diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        if (mena[int(i)].endsWith(u"_znacka.dxf"_s)) {
            ++znacky;
            EXPECT_TRUE(v.kontrola().contains(u"„"_s + QString::fromStdString(figury[i].front()) + u"“"_s))
                << spravy(v);
            continue;
        }
        for (const std::string& f : figury[i]) {
            const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(f)) +
                                          u"(?![\\d.]|,\\d)"_s);
            EXPECT_TRUE(meno.match(v.kontrola()).hasMatch()) << f << "\n" << spravy(v);
        }
    }
    EXPECT_GT(znacky, 0);
}

// A whole sheet in one block that its reference places off the origin and
// scaled (2, 2.5 or 4: the block holds the sheet at 1:s, the model space
// shows it at 1:s/k, its title stating that), for a generated part of each
// family with holes, in the direct export and through DWG: each comes back
// as its part, with no word of its scale. Its twin with the overall figure
// 1 mm off is refused naming that figure; the twin whose title states the
// scale the block holds the sheet at (1:s) is held as an unwrapped sheet
// whose title disagrees with its dimensions: read by them, the title and
// the dimensions' scale named. From a scale of 2 up the sheet was refused
// whole: its part list, read in drawn units, lost its rows, and no view was
// taken for the part.
TEST(NestedBlocks, AWholeSheetInOneBlockPlacedScaledIsReadAsDrawn) {
    const std::vector<nc1nahodne::Diel> vzory = rodiny_s_dierami();
    ASSERT_EQ(vzory.size(), 5u);
    // Sheet h grouped into one block, that block placed at (500, 300) at scale k.
    const auto zabal = [](tekla::testy::Harok& h, double k, bool dwg) {
        const QString m = dwg ? u"*U97"_s : u"SHEET_A1"_s;
        tekla::testy::zoskup(
            h, [](const dxf::entities::Insert&) { return u"SHEET"_s; }, [&](const QString&) { return m; },
            tekla::testy::Umiestnenie{});
        for (dxf::entities::Entity* e : h.v.doc().modelspace().query("INSERT"))
            if (e->dxf().get_str("name") == m) {
                e->dxf().set("insert", dxf::tags::Vec3{500, 300, 0});
                for (const char* c : {"xscale", "yscale", "zscale"}) e->dxf().set(c, k);
            }
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const nc1nahodne::Diel*> diely;  // null: the twin 1 mm off
    std::vector<std::vector<std::string>> figury;
    std::vector<QString> titul;  // the warning a title twin is read with; empty: a sheet whose title agrees
    std::vector<nc1nahodne::Diel> kopie;
    kopie.reserve(4 * 2 * vzory.size());
    for (const double k : {2.0, 2.5, 4.0})
        for (const bool dwg : {false, true})
            for (std::size_t r = 0; r < vzory.size(); ++r) {
                nc1nahodne::Diel& d = kopie.emplace_back(vzory[r]);
                d.dwg = dwg;
                d.vo.mierka = "1:" + QString::number(d.vo.s / k, 'g', 6).toStdString();
                const std::string nazov = d.popis + ", 1:" + QString::number(d.vo.s).toStdString() +
                                          " in a block at scale " + QString::number(k).toStdString() +
                                          (dwg ? ", through DWG" : ", the direct export");
                harky.push_back(nc1nahodne::harok(d));
                zabal(harky.back(), k, dwg);
                mena << QStringLiteral("v_mierke%1.dxf").arg(mena.size());
                nazvy.push_back(nazov);
                diely.push_back(&d);
                figury.emplace_back();
                titul.emplace_back();
                // The twins of one family in turn.
                if (r != (std::size_t(k * 2) + (dwg ? 1 : 0)) % vzory.size()) continue;
                std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, nc1nahodne::FiguraDvojcata::celkova);
                ASSERT_TRUE(t) << nazov;
                zabal(t->harok, k, dwg);
                harky.push_back(std::move(t->harok));
                mena << QStringLiteral("v_mierke%1_dvojca.dxf").arg(mena.size());
                nazvy.push_back(nazov + ", the overall figure 1 mm off");
                diely.push_back(nullptr);
                figury.push_back(t->figury);
                titul.emplace_back();
                nc1nahodne::Diel& z = kopie.emplace_back(d);
                z.vo.mierka = "1:" + QString::number(d.vo.s).toStdString();
                harky.push_back(nc1nahodne::harok(z));
                zabal(harky.back(), k, dwg);
                mena << QStringLiteral("v_mierke%1_titul.dxf").arg(mena.size());
                nazvy.push_back(nazov + ", the title stating " + z.vo.mierka);
                diely.push_back(&z);
                figury.emplace_back();
                titul.push_back(u"mierka výkresu "_s + QString::fromStdString(z.vo.mierka) +
                                u" nesedí s mierkou pohľadov dielu podľa kót (1:"_s + QString::number(d.vo.s / k));
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    ASSERT_EQ(out.size(), harky.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (diely[i]) {
            EXPECT_EQ(nc1nahodne::posudok(*diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            if (titul[i].isEmpty()) EXPECT_FALSE(v.varovania().contains(u"mierka výkresu"_s)) << spravy(v);
            else
                EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(titul[i]) + u"[,)]"_s)
                                .match(v.varovania())
                                .hasMatch())
                    << titul[i].toStdString() << "\n"
                    << spravy(v);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        for (const std::string& f : figury[i]) {
            const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(f)) +
                                          u"(?![\\d.]|,\\d)"_s);
            EXPECT_TRUE(meno.match(v.kontrola()).hasMatch()) << f << "\n" << spravy(v);
        }
    }
}

// A sheet grouped into one block that the model space places twice (the
// second placement beside the first) or once mirrored, and a sheet whose
// views are each grouped into a block, one of them placed twice, for the
// generated plate and I section, in the direct export and through DWG:
// the group is named with how it is placed, exit 1, no file (its objects
// stood as stored, the sheet shown twice or mirrored read as one part
// drawn once unmirrored).
TEST(NestedBlocks, AGroupPlacedTwiceOrMirroredIsNamed) {
    using tekla::testy::Umiestnenie;
    enum class Druh { dvakrat, zrkadlovo, pohlad_dvakrat };
    const std::vector<nc1nahodne::Diel> vzory = rodiny_s_dierami();
    ASSERT_GE(vzory.size(), 2u);
    struct Pripad {
        std::string nazov;
        QString menuje;
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<Pripad> pripady;
    for (const Druh druh : {Druh::dvakrat, Druh::zrkadlovo, Druh::pohlad_dvakrat})
        for (const bool dwg : {false, true})
            for (std::size_t r = 0; r < 2; ++r) {
                tekla::testy::Harok h = nc1nahodne::harok(vzory[r]);
                std::map<QString, QString> pohlad;  // by the reference's handle
                for (const dxf::entities::Entity* e : h.v.doc().modelspace().query("INSERT"))
                    if (const QString m = e->dxf().get_str("name"); m.contains(u" - "_s))
                        pohlad[e->handle()] = m.section(u" - "_s, 1);
                if (dwg) tekla::testy::na_dwg(h);
                int n = 0;
                QString skupina;  // the first group made
                const auto meno = [&](const QString& k) {
                    const QString m =
                        dwg ? QStringLiteral("*U9%1").arg(++n) : QStringLiteral("GROUP_%1_%2").arg(k).arg(++n);
                    if (skupina.isEmpty()) skupina = m;
                    return m;
                };
                if (druh == Druh::pohlad_dvakrat)
                    tekla::testy::zoskup(
                        h,
                        [&](const dxf::entities::Insert& v) {
                            const auto it = pohlad.find(v.handle());
                            return it != pohlad.end() ? it->second : QString();
                        },
                        meno, Umiestnenie{});
                else
                    tekla::testy::zoskup(
                        h, [](const dxf::entities::Insert&) { return u"SHEET"_s; }, meno, Umiestnenie{});
                // The group placed again beside the first (the first view's
                // group where each view has one), or its one placement mirrored.
                if (druh == Druh::zrkadlovo) {
                    for (dxf::entities::Entity* e : h.v.doc().modelspace().query("INSERT"))
                        if (e->dxf().get_str("name") == skupina) e->dxf().set("xscale", -1.0);
                } else {
                    dxf::entities::Insert* druhe = h.v.vloz(h.v.model(), skupina);
                    druhe->dxf().set("insert", dxf::tags::Vec3{6000, 0, 0});
                }
                harky.push_back(std::move(h));
                mena << QStringLiteral("skupina_vlozena%1.dxf").arg(mena.size());
                pripady.push_back({vzory[r].popis +
                                       (druh == Druh::zrkadlovo ? ", the sheet's group mirrored"
                                        : druh == Druh::dvakrat ? ", the sheet's group placed twice"
                                                                : ", a view's group placed twice") +
                                       (dwg ? ", through DWG" : ""),
                                   u"skupina blokov „"_s + skupina + u"“ vložená "_s +
                                       (druh == Druh::zrkadlovo ? u"zrkadlovo"_s : u"2×"_s)});
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(pripady[i].menuje)) << pripady[i].menuje.toStdString() << "\n" << spravy(v);
    }
}

namespace {

// How a sheet's part lines and hidden lines are redrawn (prekresli).
struct FormaCiar {
    const char* nazov;
    int lomene = 0;               // 0 lines and arcs as written, 1 LWPOLYLINE, 2 POLYLINE of vertices
    double sirka = 0.0;           // the polylines' constant width
    bool zrkadlo = false;         // the polylines drawn with their normal along -z
    const char* vrstva = "";      // the layer every hidden line is moved to, drawn BYLAYER
    const char* typ_vrstvy = "";  // that layer's line type
    bool byblock = false;         // the hidden lines drawn BYBLOCK, their part's reference in DASHED
};

// Sheet h redrawn in form f. The lines and arcs of each part's block are
// joined by their shared ends into chains of one line type, each chain one
// polyline, closed where it comes back to its start (an arc a bulge of
// tan(sweep/4), negated against its run, and with the normal along -z the
// vertices' x and the bulges negated, so that the sheet shows the same).
// The writer draws hidden lines DASHED.
void prekresli(tekla::testy::Harok& h, const FormaCiar& f) {
    dxf::entities::Document& doc = h.v.doc();
    const QString dashed = u"DASHED"_s;
    if (f.lomene)
        for (dxf::entities::BlockLayout* b : doc.blocks().all()) {
            if (!b->name().startsWith(u"Part-"_s)) continue;
            struct Usek {
                dxf::tags::Vec3 a, b;
                double bulge;
                QString typ;
                bool pouzity = false;
            };
            std::vector<Usek> useky;
            for (dxf::entities::Entity* e : b->query("LINE ARC")) {
                const QString typ = e->dxf().get_str("linetype");
                if (e->dxftype() == "LINE") {
                    useky.push_back({e->dxf().get_vec3("start"), e->dxf().get_vec3("end"), 0.0, typ});
                } else {
                    const dxf::tags::Vec3 c = e->dxf().get_vec3("center");
                    const double r = e->dxf().get_double("radius"), a0 = e->dxf().get_double("start_angle"),
                                 a1 = e->dxf().get_double("end_angle");
                    double sweep = std::fmod(a1 - a0, 360.0);
                    if (sweep <= 0) sweep += 360.0;
                    if (sweep > 359.0) continue;  // a whole circle stays as it is
                    const auto bod = [&](double u) {
                        return dxf::tags::Vec3{c.x + r * std::cos(u * std::numbers::pi / 180),
                                               c.y + r * std::sin(u * std::numbers::pi / 180), 0};
                    };
                    useky.push_back({bod(a0), bod(a1), std::tan(sweep * std::numbers::pi / 720), typ});
                }
                b->delete_entity(e);
            }
            const auto rovnake = [](const dxf::tags::Vec3& p, const dxf::tags::Vec3& q) {
                return std::hypot(p.x - q.x, p.y - q.y) < 1e-6;
            };
            for (std::size_t i = 0; i < useky.size(); ++i) {
                if (useky[i].pouzity) continue;
                useky[i].pouzity = true;
                std::vector<dxf::entities::LwVertex> v{{useky[i].a.x, useky[i].a.y, 0, 0, useky[i].bulge}};
                dxf::tags::Vec3 koniec = useky[i].b;
                bool zavreta = false;
                for (bool dalej = true; dalej;) {
                    dalej = false;
                    if (rovnake(koniec, useky[i].a)) {
                        zavreta = true;
                        break;
                    }
                    for (Usek& u : useky) {
                        if (u.pouzity || u.typ != useky[i].typ) continue;
                        const bool od_a = rovnake(u.a, koniec);
                        if (!od_a && !rovnake(u.b, koniec)) continue;
                        u.pouzity = true;
                        v.push_back({koniec.x, koniec.y, 0, 0, od_a ? u.bulge : -u.bulge});
                        koniec = od_a ? u.b : u.a;
                        dalej = true;
                        break;
                    }
                }
                if (!zavreta) v.push_back({koniec.x, koniec.y});
                for (dxf::entities::LwVertex& x : v) {
                    x.start_width = x.end_width = f.sirka;
                    if (f.zrkadlo) x.x = -x.x, x.bulge = -x.bulge;
                }
                dxf::entities::AttrList a{{"layer", dxf::tags::Value(u"0"_s)}};
                if (!useky[i].typ.isEmpty()) a.push_back({"linetype", dxf::tags::Value(useky[i].typ)});
                if (f.zrkadlo) a.push_back({"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1})});
                if (f.lomene == 1) {
                    a.push_back({"const_width", dxf::tags::Value(f.sirka)});
                    b->add_lwpolyline(v, zavreta, a);
                } else {
                    std::vector<drawing::testsupport::VzorkaVykresu::Vrchol> body;
                    for (const dxf::entities::LwVertex& x : v) body.push_back({x.x, x.y, x.bulge});
                    dxf::entities::Polyline* p = h.v.polyciara(*b, body, zavreta, u"0"_s, useky[i].typ);
                    if (f.zrkadlo) p->dxf().set("extrusion", dxf::tags::Vec3{0, 0, -1});
                }
            }
        }
    if (*f.vrstva) {
        const QString vrstva = QString::fromUtf8(f.vrstva), typ = QString::fromUtf8(f.typ_vrstvy);
        if (!doc.linetypes().has(typ)) h.v.typ_ciary(typ, {6.0, -3.0});
        doc.layers().add(vrstva)->dxf().set("linetype", typ);
    }
    if (*f.vrstva || f.byblock)
        for (dxf::entities::BlockLayout* b : doc.blocks().all())
            for (dxf::entities::Entity* e : b->query("*")) {
                if (e->dxf().get_str("linetype") != dashed) continue;
                e->dxf().set("linetype", f.byblock ? u"BYBLOCK"_s : u"BYLAYER"_s);
                if (*f.vrstva) e->dxf().set("layer", QString::fromUtf8(f.vrstva));
            }
    if (f.byblock)
        for (dxf::entities::Entity* e : doc.modelspace().query("INSERT"))
            if (e->dxf().get_str("name").startsWith(u"Part-"_s) || e->dxf().get_str("name").startsWith(u"Bolt-"_s))
                e->dxf().set("linetype", dashed);
}

}  // namespace

// Tekla sheets whose part lines are polylines and whose hidden lines take
// their line type from their layer or their block reference: a generated
// part of each family (plate, I section, channel, angle, hollow section,
// with holes and hidden lines), its views' lines and arcs joined into
// closed LWPOLYLINEs (of no width or a constant one, bulges for the arcs,
// the normal along +z or -z) or old 2D POLYLINEs, its hidden lines drawn
// BYLAYER on a layer of a hidden line type (three layer and line type
// pairs) or BYBLOCK under a DASHED reference, and both at once. Each comes
// back as its part (the written file against the one it was drawn from),
// and its twin with the overall figure 1 mm off is refused naming that
// figure. A polyline drew nothing of a part (the view too short for its
// section), and a hidden line by its layer was taken for a visible one (a
// channel's front view not told).
TEST(PolylineViews, APartDrawnWithPolylinesAndHiddenLinesByLayerComesBackAsItsPart) {
    static const FormaCiar FORMY[] = {
        {"outlines as closed LWPOLYLINEs", 1},
        {"outlines as LWPOLYLINEs of width 0.5 with the normal along -z", 1, 0.5, true},
        {"outlines as 2D POLYLINEs", 2},
        {"outlines as 2D POLYLINEs with the normal along -z", 2, 0.0, true},
        {"hidden lines BYLAYER on Verdeckt (ACAD_ISO02W100)", 0, 0.0, false, "Verdeckt", "ACAD_ISO02W100"},
        {"hidden lines BYLAYER on HIDDEN (DASHED)", 0, 0.0, false, "HIDDEN", "DASHED"},
        {"hidden lines BYBLOCK, their references DASHED", 0, 0.0, false, "", "", true},
        {"LWPOLYLINEs and hidden lines BYLAYER on Tekla_hidden (HIDDEN2)", 1, 0.0, false, "Tekla_hidden", "HIDDEN2"},
    };
    const std::vector<nc1nahodne::Diel> vzory = rodiny_s_dierami();
    ASSERT_EQ(vzory.size(), 5u);
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const nc1nahodne::Diel*> diely;  // null: a twin
    std::vector<std::vector<std::string>> figury;
    for (const FormaCiar& forma : FORMY)
        for (const nc1nahodne::Diel& d : vzory) {
            const std::string nazov = d.popis + ", " + forma.nazov;
            harky.push_back(nc1nahodne::harok(d));
            prekresli(harky.back(), forma);
            mena << QStringLiteral("lomene%1.dxf").arg(mena.size());
            nazvy.push_back(nazov);
            diely.push_back(&d);
            figury.emplace_back();
            std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, nc1nahodne::FiguraDvojcata::celkova);
            ASSERT_TRUE(t) << nazov;
            prekresli(t->harok, forma);
            harky.push_back(std::move(t->harok));
            mena << QStringLiteral("lomene%1_dvojca.dxf").arg(mena.size());
            nazvy.push_back(nazov + ", the overall figure 1 mm off");
            diely.push_back(nullptr);
            figury.push_back(t->figury);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (diely[i]) {
            EXPECT_EQ(nc1nahodne::posudok(*diely[i], v.kod, v.kontrola(), v.diel()), "") << spravy(v);
            continue;
        }
        EXPECT_NE(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        for (const std::string& f : figury[i]) {
            const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(f)) +
                                          u"(?![\\d.]|,\\d)"_s);
            EXPECT_TRUE(meno.match(v.kontrola()).hasMatch()) << f << "\n" << spravy(v);
        }
    }
}

}  // namespace dxf2nc1_tekla_formy_test
