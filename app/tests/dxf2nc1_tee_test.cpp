// Tee sections on Tekla sheets through the drawing converter's command: a
// tee's stem view (the flange's underside along the top of the stem) and
// its view from above (the stem's faces hidden under the flange), drawn by
// the tests' sheet writer from NC1 files written here by hand. The written
// file is held against the hand file (the stem's y from its tip, the
// flange's across it) and sent on through nc1_step to a STEP solid (built
// complete with its outlines and cut-outs, of the hand figure's volume) and
// through step2nc1 back: the NC1 that comes back has the length, section,
// holes and outlines of the hand file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/tests/dxf2nc1_harky.hpp"
#include "dxf/entities/entity.hpp"
#include "nc1/parser.hpp"
#include "nc1/step/io.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace dxf2nc1_tee_test {

namespace {

// A T 50 (50 × 50 × 6, the section table's row) of length L with the
// blocks `bloky` and the end angles `uhly`.
QString tee(double L, const std::array<double, 4>& uhly, const char* bloky) {
    return tekla::testy::nc1_rucne("T50", "T", L, 50, 50, 6, 6, 6, uhly, bloky);
}

// The holes of a part as "face x y Ø slot", sorted, to two decimals.
std::vector<std::string> diery(const nc1::Part& p) {
    std::vector<std::string> out;
    for (const nc1::Hole& d : p.holes) {
        char t[128];
        std::snprintf(t, sizeof t, "%s %.2f %.2f %.2f slot %.2f", d.face.toStdString().c_str(), d.x + 0.0, d.y + 0.0,
                      d.diameter + 0.0, d.slot_dx + 0.0);
        out.emplace_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The part turned about its upright axis (end for end, the flange's y
// across it reversed): a tee is the same part so turned.
nc1::Part otocena(nc1::Part p) {
    const double L = p.header.length, B = p.header.width;
    for (nc1::Hole& d : p.holes) {
        d.x = L - d.x;
        if (d.face == QStringLiteral("o")) d.y = B - d.y;
    }
    return p;
}

// nc1_step over `nc1` into `out`, then step2nc1 over its STEP file into
// `out`/back: the one NC1 file step2nc1 wrote, read back (none: empty
// header), and what the two programs said.
struct Kolo {
    int kod_step = -1;
    QString step;        // the STEP file's name
    double objem = NAN;  // its solid's volume, mm³, as the kernel integrates it
    nc1::Part diel;
    std::string spravy;
};
Kolo cez_step(const QString& nc1, const QString& out) {
    Kolo k;
    QProcess a;
    a.start(QStringLiteral(NC1_STEP_EXE), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), nc1});
    a.waitForStarted(-1);
    a.waitForFinished(-1);
    k.kod_step = a.exitCode();
    k.spravy = "nc1_step exit " + std::to_string(a.exitCode()) + ": " + a.readAllStandardOutput().toStdString();
    const QStringList step = QDir(out).entryList({QStringLiteral("*.step")}, QDir::Files);
    if (step.size() != 1) return k;
    k.step = step.front();
    k.objem = nc1::step::read_step_volume(QDir(out).filePath(step.front())).first;
    QProcess b;
    const QString spat = QDir(out).filePath(QStringLiteral("back"));
    b.start(QStringLiteral(STEP2NC1_EXE), {QStringLiteral("-o"), spat, QDir(out).filePath(step.front())});
    b.waitForStarted(-1);
    b.waitForFinished(-1);
    k.spravy += "\nstep2nc1 exit " + std::to_string(b.exitCode()) + ": " + b.readAllStandardOutput().toStdString();
    const QStringList nc = QDir(spat).entryList({QStringLiteral("*.nc1")}, QDir::Files);
    if (nc.size() == 1) k.diel = nc1::parse_file(QDir(spat).filePath(nc.front()));
    return k;
}

// The corners of a part's outer outlines as "face x y", to a tenth, sorted;
// `otoc`: of the part turned end for end (x from the other end, the
// flange's y from its other edge).
std::vector<std::string> rohy(const nc1::Part& p, bool otoc = false) {
    const double L = p.header.length, B = p.header.width;
    std::vector<std::string> out;
    for (const nc1::Contour& c : p.contours) {
        if (c.kind != QStringLiteral("AK")) continue;
        // The closing row repeats the first.
        const std::size_t n =
            c.points.size() > 1 && c.points.front().x == c.points.back().x && c.points.front().y == c.points.back().y
                ? c.points.size() - 1
                : c.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            double x = c.points[i].x, y = c.points[i].y;
            if (otoc) x = L - x, y = c.face == QStringLiteral("o") ? B - y : y;
            char t[96];
            std::snprintf(t, sizeof t, "%s %.1f %.1f", c.face.toStdString().c_str(), x + 0.0, y + 0.0);
            out.emplace_back(t);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A T 50's section: 50 × 6 of flange, 44 × 6 of stem, the two root fillets
// of 6 (a square of 6 less its quarter circle each).
constexpr double T50_PLOCHA = 50 * 6 + 44 * 6 + 2 * (36 - std::numbers::pi * 9);
// A round hole of `d` through a wall of 6.
constexpr double diera6(double d) { return std::numbers::pi * d * d / 4 * 6; }

struct Pripad {
    const char* nazov;
    QString nc1;
    // The solid's volume by hand (mm³); none where its cuts meet the root
    // fillets obliquely.
    double objem = NAN;
    bool celny = true, zhora = true, obrat_y = false, dwg = false;
    double s = 10;
};

}  // namespace

// Tees with holes in the stem (two heights, the flange's underside above
// them) and in the flange (on one side of the stem or both), a slot, an end
// mitred through the height (the stem's tip longer), the flange coped with
// the stem under it, the stem's tip coped, a notch in the flange's edge, a
// window in the stem and one in the flange; drawn in both views, in the
// view from above alone, in the stem's view alone with the flange down,
// through the export to DWG: each comes back exit 0 as its hand file, that
// file is a complete solid of the volume figured by hand, and through
// nc1_step and step2nc1 back it has its length, section, holes and outlines.
TEST(TeeSheets, ATeeComesBackAsItsFileAndThroughTheSolidConvertersAsItsHoles) {
    std::vector<Pripad> pripady;
    pripady.push_back({"stem and flange holes, square ends",
                       tee(1200, {0, 0, 0, 0},
                           "AK\n  v 0 0 0\n  1200 0 0\n  1200 50 0\n  0 50 0\n  0 0 0\n"
                           "AK\n  o 0 0 0\n  1200 0 0\n  1200 50 0\n  0 50 0\n  0 0 0\n"
                           "BO\n  v 150 19 13\n  v 450 12 11\n  v 450 30 11\n  o 700 9.5 9\n  o 950 40.5 9\n"
                           "  o 950 9.5 9\n")});
    pripady.back().objem = T50_PLOCHA * 1200 - diera6(13) - 2 * diera6(11) - 3 * diera6(9);
    pripady.push_back({"mitred 30° at the end, flange holes on one side",
                       tee(900, {0, 30, 0, 0},
                           "AK\n  v 0 0 0\n  900 0 0\n  871.13 50 0\n  0 50 0\n  0 0 0\n"
                           "AK\n  o 0 0 0\n  874.6 0 0 30 0\n  874.6 50 0\n  0 50 0\n  0 0 0\n"
                           "BO\n  v 200 19 13\n  o 400 40.5 11\n  o 600 40.5 11\n")});
    pripady.push_back({"flange coped at the start, a notch in its toe",
                       tee(1500, {0, 0, 0, 0},
                           "AK\n  v 0 0 0\n  1500 0 0\n  1500 50 0\n  80 50 0\n  80 22 0\n  0 22 0\n  0 0 0\n"
                           "AK\n  o 80 0 0\n  1500 0 0\n  1500 50 0\n  760 50 0\n  760 38 0\n  700 38 0\n"
                           "  700 50 0\n  80 50 0\n  80 0 0\n"
                           "BO\n  v 300 19 14\n  o 1100 9.5 9\n  o 1100 40.5 9\n")});
    // Before x 80 the stem up to y 22 alone; the notch 60 × 12.
    pripady.back().objem = T50_PLOCHA * 1500 - (T50_PLOCHA - 22 * 6) * 80 - 60 * 12 * 6 - diera6(14) - 2 * diera6(9);
    pripady.back().dwg = true;
    pripady.push_back({"the view from above alone, flange holes on either side",
                       tee(1000, {0, 0, 0, 0},
                           "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                           "BO\n  o 300 9.5 9\n  o 500 40.5 9\n")});
    pripady.back().objem = T50_PLOCHA * 1000 - 2 * diera6(9);
    pripady.back().celny = false;
    pripady.push_back(
        {"the stem's view alone, the flange down", tee(800, {0, 0, 0, 0},
                                                       "AK\n  v 0 0 0\n  800 0 0\n  800 50 0\n  0 50 0\n  0 0 0\n"
                                                       "BO\n  v 200 12 11\n  v 500 30 13\n")});
    pripady.back().objem = T50_PLOCHA * 800 - diera6(11) - diera6(13);
    pripady.back().zhora = false, pripady.back().obrat_y = true;
    pripady.push_back({"a slot in the stem", tee(1100, {0, 0, 0, 0},
                                                 "AK\n  v 0 0 0\n  1100 0 0\n  1100 50 0\n  0 50 0\n  0 0 0\n"
                                                 "AK\n  o 0 0 0\n  1100 0 0\n  1100 50 0\n  0 50 0\n  0 0 0\n"
                                                 "BO\n  v 400 19 13 0l 30 0 0\n  o 800 9.5 9\n  o 800 40.5 9\n")});
    pripady.back().objem = T50_PLOCHA * 1100 - diera6(13) - 30 * 13 * 6 - 2 * diera6(9);

    pripady.push_back({"the stem's tip coped at the end",
                       tee(1000, {0, 0, 0, 0},
                           "AK\n  v 0 0 0\n  920 0 0\n  920 20 0\n  1000 20 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                           "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                           "BO\n  v 300 19 13\n")});
    pripady.back().objem = T50_PLOCHA * 1000 - 80 * 20 * 6 - diera6(13);
    pripady.push_back({"a notch in the stem's tip",
                       tee(1000, {0, 0, 0, 0},
                           "AK\n  v 0 0 0\n  400 0 0\n  400 15 0\n  460 15 0\n  460 0 0\n  1000 0 0\n  1000 50 0\n"
                           "  0 50 0\n  0 0 0\n"
                           "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                           "BO\n  v 200 19 13\n")});
    pripady.back().objem = T50_PLOCHA * 1000 - 60 * 15 * 6 - diera6(13);
    pripady.push_back(
        {"a window in the stem", tee(1000, {0, 0, 0, 0},
                                     "AK\n  v 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                                     "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                                     "IK\n  v 400 10 0\n  500 10 0\n  500 30 0\n  400 30 0\n  400 10 0\n")});
    pripady.back().objem = T50_PLOCHA * 1000 - 100 * 20 * 6;
    pripady.push_back(
        {"a window in the flange", tee(1000, {0, 0, 0, 0},
                                       "AK\n  v 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                                       "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                                       "IK\n  o 400 35 0\n  500 35 0\n  500 45 0\n  400 45 0\n  400 35 0\n")});
    pripady.back().objem = T50_PLOCHA * 1000 - 100 * 10 * 6;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.celny = c.celny, vo.zhora = c.zhora, vo.obrat_y = c.obrat_y;
        vo.poz = "T1";
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("tee%1.dxf").arg(mena.size());
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        const dxf2nc1_harky::Vysledok& v = out[i];
        SCOPED_TRACE(c.nazov);
        const nc1::Part rucne = nc1::parse_text(c.nc1);
        EXPECT_EQ(v.kod, 0) << dxf2nc1_harky::spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no one file written\n" << dxf2nc1_harky::spravy(v);
            continue;
        }
        const nc1::Part& zapisany = *v.diel();
        // The hand file: header, holes, outlines (a face the hand file
        // leaves out is written as its plain outline); a corner the sheet
        // gives by a slope to its drawing's precision.
        EXPECT_EQ(zapisany.header.type_code, QStringLiteral("T"));
        EXPECT_EQ(diery(zapisany), diery(rucne));
        EXPECT_EQ(zapisany.header.length, rucne.header.length);
        EXPECT_EQ(zapisany.header.angles, rucne.header.angles);
        nc1::Part len_rucne = zapisany;
        std::erase_if(len_rucne.contours, [&](const nc1::Contour& z) {
            return std::none_of(rucne.contours.begin(), rucne.contours.end(),
                                [&](const nc1::Contour& k) { return k.face == z.face && k.kind == z.kind; });
        });
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(len_rucne, rucne, 0.02), "");
        // Through the solid: the file written, as a STEP solid and back.
        const QString nc1 = QDir(v.priecinok).filePath(v.nc1.begin()->first);
        const Kolo k = cez_step(nc1, v.priecinok + QStringLiteral("/step"));
        // The solid is built with its outlines and cut-outs: complete, its
        // volume the hand figure's.
        EXPECT_EQ(k.kod_step, 0) << k.spravy;
        EXPECT_FALSE(k.step.endsWith(QStringLiteral(".incomplete.step"))) << k.spravy;
        if (!std::isnan(c.objem)) EXPECT_NEAR(k.objem, c.objem, 1e-6 * c.objem) << k.spravy;
        EXPECT_EQ(k.diel.header.type_code, QStringLiteral("T")) << k.spravy;
        if (k.diel.header.type_code != QStringLiteral("T")) continue;
        EXPECT_NEAR(k.diel.header.length, rucne.header.length, 0.01) << k.spravy;
        EXPECT_NEAR(k.diel.header.height, 50, 0.01);
        EXPECT_NEAR(k.diel.header.width, 50, 0.01);
        const std::vector<std::string> spat = diery(k.diel);
        EXPECT_TRUE(spat == diery(rucne) || spat == diery(otocena(rucne))) << ::testing::PrintToString(spat) << "\n"
                                                                           << k.spravy;
        // The outlines of the faces the hand file gives come back too.
        nc1::Part spat_rucne = k.diel;
        std::erase_if(spat_rucne.contours, [&](const nc1::Contour& z) {
            return std::none_of(rucne.contours.begin(), rucne.contours.end(),
                                [&](const nc1::Contour& q) { return q.face == z.face && q.kind == z.kind; });
        });
        const std::vector<std::string> spat_rohy = rohy(spat_rucne);
        EXPECT_TRUE(spat_rohy == rohy(rucne) || spat_rohy == rohy(rucne, true))
            << ::testing::PrintToString(spat_rohy) << "\n"
            << ::testing::PrintToString(rohy(rucne)) << "\n"
            << k.spravy;
    }
}

// A hole written where the part's outline takes the material away: in a
// tee's stem coped at its tip (the probe's 80 × 22 corner at the start),
// in the flange coped away before x 80, in an IPE 200's web coped 100 × 50
// at its top at the end. Drawn so, the hole stands in no material and was
// written as drawn with exit 0; it is refused naming the hole. The same
// parts with their holes in the material come back exit 0 as their files.
TEST(TeeSheets, AHoleWhereTheOutlineTakesTheMaterialAwayIsNamed) {
    const std::string stena_t = "AK\n  v 0 0 0\n  1000 0 0\n  1000 50 0\n  80 50 0\n  80 22 0\n  0 22 0\n  0 0 0\n";
    // The stem's tip coped: the corner before x 80 below y 22 is gone.
    const std::string orezany_hrot =
        "AK\n  v 80 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 22 0\n  80 22 0\n"
        "  80 0 0\n"
        "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n";
    // The flange coped away before x 80, the stem under it kept to y 22.
    const std::string orezana_pasnica = stena_t + "AK\n  o 80 0 0\n  1000 0 0\n  1000 50 0\n  80 50 0\n  80 0 0\n";
    const auto ipe = [](const std::string& bo) {
        return tekla::testy::nc1_rucne("IPE200", "I", 1000, 200, 100, 8.5, 5.6, 12, {0, 0, 0, 0},
                                       ("AK\n  v 0 0 0\n  1000 0 0\n  1000 150 0\n  900 150 0\n  900 200 0\n"
                                        "  0 200 0\n  0 0 0\n"
                                        "AK\n  o 0 0 0\n  900 0 0\n  900 100 0\n  0 100 0\n  0 0 0\n"
                                        "AK\n  u 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n" +
                                        bo)
                                           .c_str());
    };
    const struct {
        const char* nazov;
        QString nc1;
        const char* chyba;  // none: the sheet is sound
    } pripady[] = {
        {"stem's tip coped, its hole in the material",
         tee(1000, {0, 0, 0, 0}, (orezany_hrot + "BO\n  v 300 19 13\n").c_str()), nullptr},
        {"stem's tip coped, a hole in the corner it takes",
         tee(1000, {0, 0, 0, 0}, (orezany_hrot + "BO\n  v 300 19 13\n  v 40 11 9\n").c_str()),
         "diera Ø9 na ploche v (x=40, y=11) leží mimo obrysu AK"},
        {"flange coped, its holes in the material",
         tee(1000, {0, 0, 0, 0}, (orezana_pasnica + "BO\n  o 500 9.5 9\n  o 500 40.5 9\n").c_str()), nullptr},
        {"flange coped, a flange hole where it is coped away",
         tee(1000, {0, 0, 0, 0}, (orezana_pasnica + "BO\n  o 500 9.5 9\n  o 40 40.5 9\n").c_str()),
         "diera Ø9 na ploche o (x=40, y=40.5) leží mimo obrysu AK"},
        {"IPE 200 coped at the top, its web hole in the material", ipe("BO\n  v 500 100 13\n"), nullptr},
        {"IPE 200 coped at the top, a web hole in the cope", ipe("BO\n  v 500 100 13\n  v 950 175 13\n"),
         "diera Ø13 na ploche v (x=950, y=175) leží mimo obrysu AK"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "T1", vo.zhora = true;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        mena << QStringLiteral("kus%1.dxf").arg(mena.size());
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        const dxf2nc1_harky::Vysledok& v = out[i];
        SCOPED_TRACE(c.nazov);
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << dxf2nc1_harky::spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << dxf2nc1_harky::spravy(v);
        EXPECT_TRUE(v.kontrola().isEmpty()) << dxf2nc1_harky::spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no one file written\n" << dxf2nc1_harky::spravy(v);
            continue;
        }
        const nc1::Part rucne = nc1::parse_text(c.nc1);
        EXPECT_EQ(diery(*v.diel()), diery(rucne));
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), rucne, 0.02), "");
    }
}

// A view onto a tee's flange that draws the stem's faces solid along it
// looks at the flange from below, the stem before it: the mirror of its
// view from above (the edge toward the viewer of the stem's view at its
// top). Drawn so alone, its holes either side of the stem come back at
// their places.
TEST(TeeSheets, AViewOntoTheFlangeFromBelowIsReadAsTheMirrorOfTheViewFromAbove) {
    const QString nc1 = tee(1000, {0, 0, 0, 0},
                            "AK\n  o 0 0 0\n  1000 0 0\n  1000 50 0\n  0 50 0\n  0 0 0\n"
                            "BO\n  o 300 9.5 9\n  o 500 40.5 11\n  o 800 9.5 13\n");
    nc1profil::Volby vo;
    // The view from above turned over across the part (its y mirrored).
    vo.s = 10, vo.poz = "T1", vo.zhora = true, vo.celny = false, vo.odvratene = true;
    tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), vo);
    // The stem's faces, hidden from above, drawn solid as from below.
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
        for (dxf::entities::Entity* e : b->query("*"))
            if (e->dxf().get_str("linetype") == QStringLiteral("DASHED")) e->dxf().discard("linetype");
    const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, QStringLiteral("zdola.dxf"));
    EXPECT_EQ(v.kod, 0) << dxf2nc1_harky::spravy(v);
    ASSERT_NE(v.diel(), nullptr) << dxf2nc1_harky::spravy(v);
    EXPECT_EQ(diery(*v.diel()), diery(nc1::parse_text(nc1)));
    EXPECT_TRUE(v.info().contains(QStringLiteral("pohľad na pásnicu T-profilu zdola"))) << dxf2nc1_harky::spravy(v);
}

// A tee split from a beam of sloped flanges (AISC ST 6 × 17.5, the shared
// data's sizes) is refused naming its section: the parallel flange of the
// NC1 record is not its own.
TEST(TeeSheets, ATeeOfSlopedFlangesIsRefusedNamingIt) {
    const QString nc1 = tekla::testy::nc1_rucne("ST6X17.5", "T", 1000, 152, 129, 13.8, 10.9, 16.4, {0, 0, 0, 0},
                                                "AK\n  v 0 0 0\n  1000 0 0\n  1000 152 0\n  0 152 0\n  0 0 0\n"
                                                "AK\n  o 0 0 0\n  1000 0 0\n  1000 129 0\n  0 129 0\n  0 0 0\n"
                                                "BO\n  v 300 60 22\n");
    nc1profil::Volby vo;
    vo.s = 10, vo.poz = "T1", vo.zhora = true;
    tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), vo);
    const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, QStringLiteral("st.dxf"));
    EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
    EXPECT_EQ(v.diel(), nullptr);
    EXPECT_TRUE(v.kontrola().contains(QStringLiteral("profil ST6X17.5: T-profil so sklonenými pásnicami (ST)")))
        << dxf2nc1_harky::spravy(v);
}

// A tee cut from an I (half an IPE 300, an HEA 300, an IPE 400 of the shared
// data, "1/2IPE300" as the sheet names it) names no section the program
// reads: it is refused naming its designation, never written as the I
// whose name it holds nor as a tee of guessed figures.
TEST(TeeSheets, ATeeCutFromAnIIsRefusedNamingItsDesignation) {
    const struct {
        const char* profil;
        double h, b, tf, tw, r;
    } pripady[] = {
        {"1/2IPE300", 150, 150, 10.7, 7.1, 15},
        {"1/2HEA300", 145, 300, 14, 8.5, 27},
        {"1/2IPE400", 200, 180, 13.5, 8.6, 21},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.profil);
        char bloky[256];
        std::snprintf(bloky, sizeof bloky,
                      "AK\n  v 0 0 0\n  1200 0 0\n  1200 %g 0\n  0 %g 0\n  0 0 0\n"
                      "AK\n  o 0 0 0\n  1200 0 0\n  1200 %g 0\n  0 %g 0\n  0 0 0\n"
                      "BO\n  v 60 45 18\n",
                      c.h, c.h, c.b, c.b);
        const QString nc1 =
            tekla::testy::nc1_rucne(c.profil, "T", 1200, c.h, c.b, c.tf, c.tw, c.r, {0, 0, 0, 0}, bloky);
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "T2", vo.zhora = true;
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), vo);
        const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, QStringLiteral("polovica.dxf"));
        EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(v.diel(), nullptr);
        EXPECT_TRUE(v.kontrola().contains(QStringLiteral("profil %1 zatiaľ nepodporovaný").arg(c.profil)))
            << dxf2nc1_harky::spravy(v);
    }
}

}  // namespace dxf2nc1_tee_test
