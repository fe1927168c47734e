// Tekla single-part sheets drawn from NC1 files by the tests' own sheet
// writer and converted by the drawing converter's command: the written file
// is held against the file the sheet was drawn from (every face's outline
// with its bevels, the holes) and against the NC1-to-STEP converter's
// volume of that file; a sheet whose texts state what the drawing does not
// show ends in a record naming the text, with exit code 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_harky.hpp"
#include "nc1/parser.hpp"
#include "nc1/step/step.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_rohy.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf2nc1_tekla_test {

namespace {

using namespace Qt::StringLiterals;
using nc1rohy::normal;
using nc1rohy::rohy;
using nc1rohy::rovnake_rohy;

std::string spravy(const dxf2nc1_harky::Vysledok& v) {
    return ("exit " + QString::number(v.kod) + "\nkontrola: " + v.kontrola() + "\nvarovania: " + v.varovania() +
            "\ninfo: " + v.info() + "\n" + v.err)
        .toStdString();
}

// The NC1-to-STEP converter's volume of an NC1 text (mm³).
double objem(const QString& text) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString subor = dir.filePath(QStringLiteral("objem%1.nc1").arg(++n));
    QFile f(subor);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    const nc1::step::Result s =
        nc1::step::convert_file(subor, dir.filePath(QStringLiteral("step%1").arg(n)), false, false);
    EXPECT_TRUE(s.ok) << s.error.toStdString();
    return s.volume_mm3;
}

// The written file against its source: every face's outline corner by
// corner (places within `tol`, bevels and their depths), the holes (face,
// place within `tol`, diameter).
void ako_zdroj(const nc1::Part& p, const nc1::Part& zdroj, double tol) {
    EXPECT_EQ(p.header.type_code, zdroj.header.type_code);
    EXPECT_NEAR(p.header.length, zdroj.header.length, tol);
    for (const QString& f : {u"v"_s, u"o"_s, u"u"_s, u"h"_s}) {
        SCOPED_TRACE(f.toStdString());
        const char* plocha = f == u"v"_s ? "v" : f == u"o"_s ? "o" : f == u"u"_s ? "u" : "h";
        // A web given twice (both its sides) is written once, as v.
        if (f == u"h"_s && zdroj.header.type_code != u"M"_s) continue;
        rovnake_rohy(normal(rohy(p, plocha)), normal(rohy(zdroj, plocha)), tol);
    }
    EXPECT_NEAR(p.header.height, zdroj.header.height, tol);
    EXPECT_NEAR(p.header.width, zdroj.header.width, tol);
    const auto diery = [](const nc1::Part& q) {
        std::vector<std::tuple<QString, double, double, double>> d;
        for (const nc1::Hole& o : q.holes) d.emplace_back(o.face, o.x, o.y, o.diameter);
        std::sort(d.begin(), d.end());
        return d;
    };
    const auto dv = diery(p), dz = diery(zdroj);
    ASSERT_EQ(dv.size(), dz.size());
    for (std::size_t i = 0; i < dv.size(); ++i) {
        EXPECT_EQ(std::get<0>(dv[i]), std::get<0>(dz[i])) << i;
        EXPECT_NEAR(std::get<1>(dv[i]), std::get<1>(dz[i]), tol) << i;
        EXPECT_NEAR(std::get<2>(dv[i]), std::get<2>(dz[i]), tol) << i;
        EXPECT_EQ(std::get<3>(dv[i]), std::get<3>(dz[i])) << i;
    }
}

}  // namespace

// Sections mitred through their height and coped or notched at the other
// end, an angle mitred through its height in each pose, and a HEA 160
// mitred across its width (drawn from above): every wall the plane cuts
// through its thickness keeps its bevel on the mitred edge whatever the
// outline around it, as the source writes it, and the written file's solid
// holds the source's volume to the length's rounding. Square through their
// thickness, the flanges held 3,935 (the UPE of a real file, coped at the
// start, 22.5° at the end), 9,759 (IPE 300 coped, 30°) and 4,487 mm³ (UPN
// 200 notched, 25°) more, the angle's leg 2,815 and the HEA's web 4,980.
TEST(CopedMitres, EveryWallCutThroughItsThicknessKeepsItsBevel) {
    VELBRANT_REQUIRE_FIXTURE(se0004, "dstv-rust/tests/data/0008-SE0004.nc1");
    VELBRANT_REQUIRE_FIXTURE(hea160, "dstvparser/Examples/4026.nc");
    const auto subor = [](const QString& cesta) {
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    using tekla::testy::nc1_rucne;
    // IPE 300 × 1500: the top flange and 50 of the web coped away over 120
    // at the start, the end mitred 30° through the height (the bottom edge
    // to 1500, the top to 1500 − 300·tan 30° = 1326.79): flange o to its
    // inner face 1500 − 289.3·tan 30° = 1332.97 with +30°, u to 1500 with
    // −30° through its 10.7.
    const QString ipe = nc1_rucne("IPE300", "I", 1500, 300, 150, 10.7, 7.1, 15, {0, 30, 0, 0},
                                  "AK\n  v 0 0 0\n  1500 0 0\n  1326.79 300 0\n  120 300 0\n  120 250 0\n  0 250 0\n"
                                  "  0 0 0\n"
                                  "AK\n  o 120 0 0\n  1332.97 0 0 30 0\n  1332.97 150 0\n  120 150 0\n  120 0 0\n"
                                  "AK\n  u 0 0 0\n  1500 0 0 -30 10.7\n  1500 150 0\n  0 150 0\n  0 0 0\n"
                                  "BO\n  v 60 150 22\n  v 60 80 22\n");
    // UPN 200 × 1200 notched 80 × 40 at the bottom of the start (the
    // bottom flange and 28.5 of the web), the end mitred 25°: the top at
    // 1200 − 200·tan 25° = 1106.74, flange o to its inner face 1200 −
    // 188.5·tan 25° = 1112.10 with +25°, u from 80 to 1200 with −25°.
    const QString upn = nc1_rucne("UPN200", "U", 1200, 200, 75, 11.5, 8.5, 11.5, {0, 25, 0, 0},
                                  "AK\n  v 80 0 0\n  1200 0 0\n  1106.74 200 0\n  0 200 0\n  0 40 0\n  80 40 0\n"
                                  "  80 0 0\n"
                                  "AK\n  o 0 0 0\n  1112.1 0 0 25 0\n  1112.1 75 0\n  0 75 0\n  0 0 0\n"
                                  "AK\n  u 80 0 0\n  1200 0 0 -25 11.5\n  1200 75 0\n  80 75 0\n  80 0 0\n"
                                  "BO\n  v 600 100 22\n");
    // L 100×10 × 1000 mitred 30° through the height of leg v: the leg's
    // top at 942.26, leg u to 1000 with −30° through its 10.
    const QString uholnik = nc1_rucne("L100*10", "L", 1000, 100, 100, 10, 10, 12, {0, 30, 0, 0},
                                      "AK\n  v 0 0 0\n  1000 0 0\n  942.26 100 0\n  0 100 0\n  0 0 0\n"
                                      "AK\n  u 0 0 0\n  1000 0 0 -30 10\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                      "BO\n  v 200 60 18\n");
    // The same angle mitred 30° across leg v, in the plane of leg u: u's
    // toe at 942.26, leg v to 1000 at its back with +30° through its 10
    // (the face it is seen on, 10 from the back, ends at 994.23).
    const QString uholnik_u = nc1_rucne("L100*10", "L", 1000, 100, 100, 10, 10, 12, {0, 0, 0, 30},
                                        "AK\n  v 0 0 0\n  1000 0 0 30 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                        "AK\n  u 0 0 0\n  1000 0 0\n  942.26 100 0\n  0 100 0\n  0 0 0\n"
                                        "BO\n  v 200 60 18\n");
    struct Pripad {
        const char* nazov;
        QString nc1;
        nc1profil::Volby vo;
        double tol = 0.06;  // the source's hundredths and the length's tenth
    };
    std::vector<Pripad> pripady;
    const auto volby = [](double s, bool celny = true, bool zhora = false) {
        nc1profil::Volby v;
        v.s = s, v.celny = celny, v.zhora = zhora;
        return v;
    };
    pripady.push_back({"UPE 200 of the file 0008-SE0004, coped and mitred 22.5°", subor(se0004), volby(5)});
    pripady.push_back({"IPE 300 coped, mitred 30°", ipe, volby(10)});
    pripady.push_back({"UPN 200 notched, mitred 25°", upn, volby(10)});
    {
        // Heel up, the other leg away from the viewer: drawn end for end
        // and upside down.
        nc1profil::Volby v = volby(10, true, true);
        v.obrat_y = true, v.odvratene = true;
        pripady.push_back({"L 100×10 mitred through leg v, heel up, leg away", uholnik, v});
    }
    pripady.push_back({"L 100×10 mitred through leg u", uholnik_u, volby(10, true, true)});
    // The file's web ends lie 0.06 inside the planes through its flanges'
    // corners.
    pripady.push_back(
        {"HEA 160 of the file 4026, mitred 45° across its width", subor(hea160), volby(5, false, true), 0.11});

    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        mena << QStringLiteral("pokos%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        const nc1::Part zdroj = nc1::parse_text(c.nc1);
        ako_zdroj(*v.diel(), zdroj, c.tol);
        // The volumes: the source's length rounded to a tenth moves the
        // solid by its section times 0.05; a tenth of a millimetre of
        // section is the bound.
        const double V = objem(v.diel()->raw_text), V0 = objem(c.nc1);
        EXPECT_NEAR(V, V0, V0 / zdroj.header.length * 0.1) << V - V0;
    }
}

// Hole marks in every form a sheet writes them, held against the group they
// mark: "N*D", "N x D" and "N×D", with a leader from a hole of the group or
// standing beside it without one. The plate PL 20 × 400 × 400 with eight
// holes Ø26, an angle with one hole, an IPE 240's web with four, two slots
// 22 × 52 and a flat bar with three, each under a mark stating another
// count, were written with the drawn holes and exit 0; each is now an error
// naming the mark and both counts, exit 1, and no file. Under the right
// count, in any form, the written file is the source.
TEST(HoleMarks, EveryFormOfACountIsHeldAgainstItsGroup) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL20*400", "B", 400, 400, 20, 20, 20, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  400 0 0\n  400 400 0\n  0 400 0\n  0 0 0\n"
                                    "BO\n  v 50 50 26\n  v 150 50 26\n  v 250 50 26\n  v 350 50 26\n"
                                    "  v 50 350 26\n  v 150 350 26\n  v 250 350 26\n  v 350 350 26\n");
    const QString uholnik = nc1_rucne("L80*8", "L", 600, 80, 80, 8, 8, 10, {0, 0, 0, 0},
                                      "AK\n  v 0 0 0\n  600 0 0\n  600 80 0\n  0 80 0\n  0 0 0\n"
                                      "AK\n  u 0 0 0\n  600 0 0\n  600 80 0\n  0 80 0\n  0 0 0\n"
                                      "BO\n  v 300 45 14\n");
    const QString ipe = nc1_rucne("IPE240", "I", 2000, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  2000 0 0\n  2000 240 0\n  0 240 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "BO\n  v 60 80 22\n  v 60 160 22\n  v 1940 80 22\n  v 1940 160 22\n");
    const QString ovaly = nc1_rucne("PL10*200", "B", 300, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  300 0 0\n  300 200 0\n  0 200 0\n  0 0 0\n"
                                    "BO\n  v 65 100 22 0l 30 0 0\n  v 205 100 22 0l 30 0 0\n");
    const QString pasovina = nc1_rucne("PL10*100", "B", 600, 100, 10, 10, 10, 0, {0, 0, 0, 0},
                                       "AK\n  v 0 0 0\n  600 0 0\n  600 100 0\n  0 100 0\n  0 0 0\n"
                                       "BO\n  v 100 50 14\n  v 300 50 14\n  v 500 50 14\n");
    const struct {
        const char* nazov;
        const QString& nc1;
        const char* plocha;
        double d;
        const char* znacka;
        bool odkaz;
        const char* holes;  // the group's count in the error; none: the sheet is sound
    } pripady[] = {
        {"8 x D26 at eight holes", plech, "v", 26, "8 x D26", true, nullptr},
        {"8×D26 at eight holes", plech, "v", 26, "8×D26", true, nullptr},
        {"8*D26 beside eight holes, no leader", plech, "v", 26, "8*D26", false, nullptr},
        {"6 x D26 at eight holes", plech, "v", 26, "6 x D26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"10×D26 at eight holes", plech, "v", 26, "10×D26", true, "uvádza 10, skupina má v kresbe 8 dier"},
        {"6*D26 beside eight holes, no leader", plech, "v", 26, "6*D26", false, "uvádza 6, skupina má v kresbe 8 dier"},
        {"2 x D14 at an angle's one hole", uholnik, "v", 14, "2 x D14", true, "uvádza 2, skupina má v kresbe 1 diera"},
        {"6 x D22 at a web's four holes", ipe, "v", 22, "6 x D22", true, "uvádza 6, skupina má v kresbe 4 diery"},
        {"4 x D22 at a web's four holes", ipe, "v", 22, "4 x D22", true, nullptr},
        {"3 x D22(52x22) at two slots", ovaly, "v", 22, "3 x D22(52x22)", true,
         "uvádza 3, skupina má v kresbe 2 diery"},
        {"2 x D22(52x22) at two slots", ovaly, "v", 22, "2 x D22(52x22)", true, nullptr},
        {"5 x D14 beside a flat bar's three holes", pasovina, "v", 14, "5 x D14", false,
         "uvádza 5, skupina má v kresbe 3 diery"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5;
        vo.znacky = {{c.plocha, c.d, c.znacka, c.odkaz}};
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.holes) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_EQ(v.kontrola(), u"pohľad 1: značka dier „"_s + QString::fromUtf8(c.znacka) + u"“ "_s +
                                        QString::fromUtf8(c.holes) + u" — ručne"_s)
                << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(c.nc1), 0.005);
    }
}

// A beam whose far flange's holes lie under the near flange's, seen from
// above, each flange's group under a mark of its own, both leaders ending
// at the same circles (a HEB 100 spliced through both flanges, a HEA 300),
// and the hollow section of a real file with the holes of its top and
// bottom walls at one place: each mark counts once, for one group, and the
// written file is the source (the marks were counted twice against one
// group, 2 + 2 against 2, and the beam refused). A mark stating another
// count on the hidden group is an error naming it; with marks on the near
// flange only the file is the source too.
TEST(HoleMarks, MarksOfTheFarFlangesGroupCountOnce) {
    VELBRANT_REQUIRE_FIXTURE(se0009, "dstv-rust/tests/data/0008-SE0009.nc1");
    using tekla::testy::nc1_rucne;
    const std::string pasnice =
        "AK\n  o 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
        "AK\n  u 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n";
    const QString heb = nc1_rucne("HEB100", "I", 1000, 100, 100, 10, 6, 12, {0, 0, 0, 0},
                                  ("AK\n  v 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n" + pasnice +
                                   "BO\n  o 40 25 18\n  o 40 75 18\n  o 960 25 18\n  o 960 75 18\n"
                                   "BO\n  u 40 25 18\n  u 40 75 18\n  u 960 25 18\n  u 960 75 18\n")
                                      .c_str());
    const QString hea = nc1_rucne("HEA300", "I", 2400, 290, 300, 14, 8.5, 27, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  2400 0 0\n  2400 290 0\n  0 290 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  2400 0 0\n  2400 300 0\n  0 300 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  2400 0 0\n  2400 300 0\n  0 300 0\n  0 0 0\n"
                                  "BO\n  o 1200 60 22\n  o 1200 240 22\n"
                                  "BO\n  u 1200 60 22\n  u 1200 240 22\n");
    // The holes of the file 0008-SE0009 in its SHS 100×6 × 1000, the
    // ends square (its mitres across the depth are drawn otherwise).
    const nc1::Part se = nc1::parse_file(se0009);
    std::string bo;
    for (const nc1::Hole& o : se.holes)
        bo += "BO\n  " + o.face.toStdString() + " " + nc1harok::text_koty(o.x) + " " + nc1harok::text_koty(o.y) + " " +
              nc1harok::text_koty(o.diameter) + "\n";
    ASSERT_EQ(se.holes.size(), 4u);
    const QString shs = nc1_rucne("SHS100*6", "M", 1000, 100, 100, 6, 6, 7.5, {0, 0, 0, 0},
                                  ("AK\n  v 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                   "AK\n  h 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n" +
                                   pasnice + bo)
                                      .c_str());
    struct Pripad {
        const char* nazov;
        QString nc1;
        nc1profil::Volby vo;
        const char* chyba;  // the error's mark; none: the sheet is sound
    };
    const auto volby = [](double s, std::vector<nc1profil::ZnackaDier> z, bool celny = true) {
        nc1profil::Volby v;
        v.s = s, v.zhora = true, v.celny = celny, v.znacky = std::move(z);
        return v;
    };
    const std::vector<Pripad> pripady = {
        {"HEB 100, both flanges marked", heb, volby(5, {{"o", 18, "4*D18"}, {"u", 18, "4*D18"}}), nullptr},
        {"HEB 100, the near flange marked", heb, volby(5, {{"o", 18, "4*D18"}}), nullptr},
        {"HEB 100, the far flange's mark 5*D18", heb, volby(5, {{"o", 18, "4*D18"}, {"u", 18, "5*D18"}}), "5*D18"},
        {"HEA 300, both flanges marked", hea, volby(10, {{"o", 22, "2*D22"}, {"u", 22, "2*D22"}}), nullptr},
        {"HEA 300, the far flange's mark 3 x D22", hea, volby(10, {{"o", 22, "2*D22"}, {"u", 22, "3 x D22"}}),
         "3 x D22"},
        {"SHS 100×6 with the holes of the file 0008-SE0009, both walls marked", shs,
         volby(5, {{"o", 40, "1*D40"}, {"u", 40, "1*D40"}, {"o", 25, "1*D25"}, {"u", 25, "1*D25"}}), nullptr},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        mena << QStringLiteral("skryte%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(u"značka dier „"_s + QString::fromUtf8(c.chyba) + u"“ uvádza"_s))
                << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(c.nc1), 0.06);
    }
}

}  // namespace dxf2nc1_tekla_test
