// Tekla single-part sheets drawn from NC1 files by the tests' own sheet
// writer and converted by the drawing converter's command: the written file
// is held against the file the sheet was drawn from (every face's outline
// with its bevels, the holes) and against the NC1-to-STEP converter's
// volume of that file; a sheet whose texts state what the drawing does not
// show ends in a record naming the text, with exit code 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_objem.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_ohnute.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_rohy.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf2nc1_tekla_test {

namespace {

using namespace Qt::StringLiterals;
using nc1rohy::normal;
using nc1rohy::rohy;
using nc1rohy::rovnake_rohy;

using dxf2nc1_harky::spravy;

using dxf2nc1_objem::objem;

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
        // The face's cut-outs (windows), each corner by corner, in the order
        // of their lowest corners.
        const auto vyrezy = [&](const nc1::Part& q) {
            std::vector<std::vector<nc1rohy::RohO>> out;
            for (const nc1::Contour* c : q.contours_on(f, u"IK"_s)) {
                std::vector<nc1rohy::RohO> b;
                for (const nc1::ContourPoint& k : c->points) b.push_back({k.x, k.y});
                if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
                out.push_back(normal(b));
            }
            std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
                return a.empty() || b.empty() ? a.size() < b.size()
                                              : std::tie(a.front().y, a.front().x) < std::tie(b.front().y, b.front().x);
            });
            return out;
        };
        const auto vv = vyrezy(p), vz = vyrezy(zdroj);
        ASSERT_EQ(vv.size(), vz.size());
        for (std::size_t i = 0; i < vv.size(); ++i) rovnake_rohy(vv[i], vz[i], tol);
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

// A sheet's result: with `chyba` refused naming it (exit 1, no file);
// without, exit 0 with no record and the written file its source.
void odmietnuty_alebo_zdroj(const dxf2nc1_harky::Vysledok& v, const char* chyba, const nc1::Part& zdroj) {
    if (chyba) {
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty());
        EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(chyba))) << spravy(v);
        return;
    }
    EXPECT_EQ(v.kod, 0) << spravy(v);
    EXPECT_TRUE(v.kontrola().isEmpty()) << spravy(v);
    if (!v.diel()) {
        ADD_FAILURE() << "no file written\n" << spravy(v);
        return;
    }
    ako_zdroj(*v.diel(), zdroj, 0.005);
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
        pripady.push_back({"L 100×10 mitred through leg v, heel down", uholnik, volby(10, true, true)});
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
// mark: "N*D", "N x D", "N×D" and "N x D 5,5", with a leader from a hole of
// the group or standing beside it without one. The plate PL 20 × 400 × 400 with eight
// holes Ø26, an angle with one hole, an IPE 240's web with four, two slots
// 22 × 52 and a flat bar with three, each under a mark stating another
// count, were written with the drawn holes and exit 0; each is now an error
// naming the mark and both counts, exit 1, and no file. Under the right
// count, in any form, the written file is the source. A capital X ("6 X
// D26") and the f of a diameter ("2 x f 26") passed unread with exit 0, and
// a plate's mark stating a diameter no drawn hole has was an error only in
// the form "N*D", a section's in none: in every form it is one now, naming
// the mark and the part's holes (a diameter a millimetre off theirs passed
// as a warning, and a view not broken was said to be). A count
// standing apart ("6 D26") was read as no count, the mark passed unheld.
// The marks of the diameter sign ("6xØ26", "Ø26 (6x)", "2 Stk. Ø22")
// stating fewer holes than their group has passed unheld, exit 0; so did
// counts with the French, Polish or Italian word ("6 trous Ø26", "6 otw.
// Ø26", "6 fori Ø26"), and a diameter with its tolerance ("8*D26+0.5") was
// no diameter.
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
    const QString plech_m = nc1_rucne("PL8*100", "B", 200, 100, 8, 8, 8, 0, {0, 0, 0, 0},
                                      "AK\n  v 0 0 0\n  200 0 0\n  200 100 0\n  0 100 0\n  0 0 0\n"
                                      "BO\n  v 30 25 5.5\n  v 170 25 5.5\n  v 30 75 5.5\n  v 170 75 5.5\n");
    const QString dve = nc1_rucne("PL10*200", "B", 300, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  300 0 0\n  300 200 0\n  0 200 0\n  0 0 0\n"
                                  "BO\n  v 80 100 22\n  v 220 100 22\n");
    const struct {
        const char* nazov;
        const QString& nc1;
        const char* plocha;
        double d;
        const char* znacka;
        bool odkaz;
        const char* holes;       // the group's count in the error; none: the sheet is sound
        bool priemer = false;    // the error is the mark's diameter no hole has, holes its Ø
        bool po_jednej = false;  // each hole of face v in a one-hole bolt group of its own
        // The mark an MTEXT of this content (its tolerance stacked), quoted
        // by the record as it reads; none: a TEXT of `znacka`.
        const char* mtext = nullptr;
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
        {"4 x D 5,5 at four holes Ø5.5", plech_m, "v", 5.5, "4 x D 5,5", true, nullptr},
        {"6 x D 5,5 at four holes Ø5.5", plech_m, "v", 5.5, "6 x D 5,5", true, "uvádza 6, skupina má v kresbe 4 diery"},
        // A capital X and the f of a diameter are the same marks.
        {"8 X D26 at eight holes", plech, "v", 26, "8 X D26", true, nullptr},
        {"8 X D 26 beside eight holes, no leader", plech, "v", 26, "8 X D 26", false, nullptr},
        {"6 X D26 at eight holes", plech, "v", 26, "6 X D26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"6 X D26 beside eight holes, no leader", plech, "v", 26, "6 X D26", false,
         "uvádza 6, skupina má v kresbe 8 dier"},
        {"8 x f 26 at eight holes", plech, "v", 26, "8 x f 26", true, nullptr},
        {"2 x f 26 at eight holes", plech, "v", 26, "2 x f 26", true, "uvádza 2, skupina má v kresbe 8 dier"},
        {"2 x f 26 beside eight holes, no leader", plech, "v", 26, "2 x f 26", false,
         "uvádza 2, skupina má v kresbe 8 dier"},
        {"2×f14 at an angle's one hole", uholnik, "v", 14, "2×f14", true, "uvádza 2, skupina má v kresbe 1 diera"},
        // The count standing apart before the letter is the mark's count as well.
        {"8 D26 at eight holes", plech, "v", 26, "8 D26", true, nullptr},
        {"6 D26 at eight holes", plech, "v", 26, "6 D26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"6 D26 beside eight holes, no leader", plech, "v", 26, "6 D26", false, "uvádza 6, skupina má v kresbe 8 dier"},
        {"6 D 5,5 at four holes Ø5.5", plech_m, "v", 5.5, "6 D 5,5", true, "uvádza 6, skupina má v kresbe 4 diery"},
        {"2 D14 at an angle's one hole", uholnik, "v", 14, "2 D14", true, "uvádza 2, skupina má v kresbe 1 diera"},
        // The marks of the diameter sign, in each form the one reading of
        // hole marks takes (passed unheld unless they stated more holes
        // than the part has).
        {"8xØ26 at eight holes", plech, "v", 26, "8xØ26", true, nullptr},
        {"8 holes Ø26 beside eight holes, no leader", plech, "v", 26, "8 holes Ø26", false, nullptr},
        {"6xØ26 at eight holes", plech, "v", 26, "6xØ26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"6 x %%c26 at eight holes", plech, "v", 26, "6 x %%c26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"Ø26 (6x) beside eight holes, no leader", plech, "v", 26, "Ø26 (6x)", false,
         "uvádza 6, skupina má v kresbe 8 dier"},
        {"2 Stk. Ø22 at a web's four holes", ipe, "v", 22, "2 Stk. Ø22", true, "uvádza 2, skupina má v kresbe 4 diery"},
        {"4xØ22 at a web's four holes", ipe, "v", 22, "4xØ22", true, nullptr},
        {"2xØ5.5 at four holes Ø5.5", plech_m, "v", 5.5, "2xØ5.5", true, "uvádza 2, skupina má v kresbe 4 diery"},
        // The count's word in French, Polish and Italian (passed unread,
        // exit 0), and a tolerance after the diameter (refused as no
        // diameter).
        {"8 trous Ø26 at eight holes", plech, "v", 26, "8 trous Ø26", true, nullptr},
        {"6 trous Ø26 at eight holes", plech, "v", 26, "6 trous Ø26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"8 otw. Ø26 at eight holes", plech, "v", 26, "8 otw. Ø26", true, nullptr},
        {"6 otw. Ø26 at eight holes", plech, "v", 26, "6 otw. Ø26", true, "uvádza 6, skupina má v kresbe 8 dier"},
        {"6 fori Ø26 beside eight holes, no leader", plech, "v", 26, "6 fori Ø26", false,
         "uvádza 6, skupina má v kresbe 8 dier"},
        {"8*D26+0.5 at eight holes", plech, "v", 26, "8*D26+0.5", true, nullptr},
        {"8*D26±0.2 at eight holes", plech, "v", 26, "8*D26±0.2", true, nullptr},
        {"6*D26+0.5 at eight holes", plech, "v", 26, "6*D26+0.5", true, "uvádza 6, skupina má v kresbe 8 dier"},
        // A tolerance after the diameter sign's figure, and the upper and
        // lower deviations stacked in an MTEXT (as its plain text renders
        // them, "+0,2/ 0"): the diameter's (the stacked ones were refused as
        // no diameter).
        {"8xØ26+0,5 at eight holes", plech, "v", 26, "8xØ26+0,5", true, nullptr},
        {"8xØ26 ±0.2 at eight holes", plech, "v", 26, "8xØ26 ±0.2", true, nullptr},
        {"8xØ26+0,2/-0,1 at eight holes", plech, "v", 26, "8xØ26+0,2/-0,1", true, nullptr},
        {"8x%%c26\\S+0,2^ 0; at eight holes", plech, "v", 26, "8xØ26+0,2/ 0", true, nullptr, false, false,
         "8x%%c26\\S+0,2^ 0;"},
        {"8x%%c26 \\S+0.2^-0.1; beside eight holes, no leader", plech, "v", 26, "8xØ26 +0.2/-0.1", false, nullptr,
         false, false, "8x%%c26 \\S+0.2^-0.1;"},
        {"8x%%c26\\S0^-0,3; at eight holes", plech, "v", 26, "8xØ26 0/-0,3", true, nullptr, false, false,
         "8x%%c26\\S0^-0,3;"},
        {"6x%%c26\\S+0,2^ 0; at eight holes", plech, "v", 26, "6xØ26+0,2/ 0", true,
         "uvádza 6, skupina má v kresbe 8 dier", false, false, "6x%%c26\\S+0,2^ 0;"},
        {"8x%%c22\\S+0,2^ 0; at eight holes Ø26", plech, "v", 26, "8xØ22+0,2/ 0", true, "Ø22", true, false,
         "8x%%c22\\S+0,2^ 0;"},
        {"4x%%c22\\S+0,2/-0,1; at a web's four holes", ipe, "v", 22, "4xØ22+0,2/-0,1", true, nullptr, false, false,
         "4x%%c22\\S+0,2/-0,1;"},
        // A diameter no drawn hole has, in each form.
        {"8*D22 at eight holes Ø26", plech, "v", 26, "8*D22", true, "Ø22", true},
        {"8 x D22 at eight holes Ø26", plech, "v", 26, "8 x D22", true, "Ø22", true},
        {"8 x D22 beside eight holes Ø26, no leader", plech, "v", 26, "8 x D22", false, "Ø22", true},
        {"8×D22 at eight holes Ø26", plech, "v", 26, "8×D22", true, "Ø22", true},
        {"8 x D 22 at eight holes Ø26", plech, "v", 26, "8 x D 22", true, "Ø22", true},
        {"8 X D22 at eight holes Ø26", plech, "v", 26, "8 X D22", true, "Ø22", true},
        {"8 x f 22 at eight holes Ø26", plech, "v", 26, "8 x f 22", true, "Ø22", true},
        {"4 x D26 at a web's four holes Ø22", ipe, "v", 22, "4 x D26", true, "Ø26", true},
        {"4*D26 at a web's four holes Ø22", ipe, "v", 22, "4*D26", true, "Ø26", true},
        {"1 X D18 at an angle's hole Ø14", uholnik, "v", 14, "1 X D18", true, "Ø18", true},
        // A diameter a millimetre off the holes' passed as a warning.
        {"3 x D15 at a flat bar's three holes Ø14", pasovina, "v", 14, "3 x D15", true, "Ø15", true},
        {"3 x D13 at a flat bar's three holes Ø14", pasovina, "v", 14, "3 x D13", true, "Ø13", true},
        // Two holes each a bolt group of its own, one mark for both.
        {"2xØ22 beside two one-hole groups, no leader", dve, "v", 22, "2xØ22", false, nullptr, false, true},
        {"2xØ22 at two one-hole groups", dve, "v", 22, "2xØ22", true, nullptr, false, true},
        {"3xØ22 beside two one-hole groups, no leader", dve, "v", 22, "3xØ22", false,
         "uvádza 3, v pohľade sú 2 diery Ø22, každá v skupine sama", false, true},
        {"3xØ22 at two one-hole groups", dve, "v", 22, "3xØ22", true,
         "uvádza 3, v pohľade sú 2 diery Ø22, každá v skupine sama", false, true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5;
        vo.znacky = {{c.plocha, c.d, c.znacka, c.odkaz}};
        vo.skupina_na_dieru = c.po_jednej;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (c.mtext) {
            // The mark's TEXT an MTEXT of that content where it stands.
            int n = 0;
            for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
                for (dxf::entities::Entity* e : b->query("TEXT")) {
                    if (e->dxf().get_str("text") != QString::fromUtf8(c.znacka)) continue;
                    b->add_mtext(QString::fromUtf8(c.mtext), {{"insert", e->dxf().get("insert")},
                                                              {"char_height", e->dxf().get("height")},
                                                              {"layer", e->dxf().get("layer")}});
                    b->delete_entity(e);
                    ++n;
                }
            EXPECT_EQ(n, 1) << c.nazov;
        }
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.holes) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            // The mark and the part's holes named (the view is not broken:
            // no hole can stand in a part left out).
            EXPECT_EQ(v.kontrola(), c.priemer ? u"pohľad 1: značka dier „"_s + QString::fromUtf8(c.znacka) +
                                                    u"“ uvádza "_s + QString::fromUtf8(c.holes) +
                                                    u" — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø"_s +
                                                    QString::number(c.d) + u"), ručne"_s
                                              : u"pohľad 1: značka dier „"_s + QString::fromUtf8(c.znacka) + u"“ "_s +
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

// Views with holes of two sizes, each size with its own mark: a plate with
// two Ø18 and two Ø26, an IPE 240's web with two Ø18 and two Ø22; each
// size a bolt group of its own or all one group; the leader from the hole
// to the text or drawn from the text to the hole; the DWG form. Sound, each
// comes back as its file. Each mark is held against the holes its leader
// ends at: the marks swapped between the two sizes, one mark's diameter
// turned into the other's, or a count changed (also where the counts still
// sum to the group's holes) are named with the mark and the holes, no
// file, exit 1 (the swapped marks were written as drawn, exit 0, no word).
TEST(HoleMarks, EachMarkIsHeldAgainstTheHolesItsLeaderEndsAt) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL10*250", "B", 400, 250, 10, 10, 10, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  400 0 0\n  400 250 0\n  0 250 0\n  0 0 0\n"
                                    "BO\n  v 100 80 18\n  v 300 80 18\n  v 100 170 26\n  v 300 170 26\n");
    const QString ipe = nc1_rucne("IPE240", "I", 1200, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  1200 0 0\n  1200 240 0\n  0 240 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  1200 0 0\n  1200 120 0\n  0 120 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  1200 0 0\n  1200 120 0\n  0 120 0\n  0 0 0\n"
                                  "BO\n  v 80 80 18\n  v 80 160 18\n  v 1100 80 22\n  v 1100 160 22\n");
    struct Znacka {
        double d;  // the size of the holes it is drawn at
        const char* text;
    };
    const struct {
        const char* nazov;
        const QString& nc1;
        Znacka a, b;
        const char* chyba;  // what the record names; none: the sheet is sound
    } pripady[] = {
        {"plate", plech, {18, "2*D18"}, {26, "2*D26"}, nullptr},
        {"plate, x marks", plech, {18, "2 x D18"}, {26, "2 x D26"}, nullptr},
        {"web", ipe, {18, "2*D18"}, {22, "2*D22"}, nullptr},
        {"plate, marks swapped",
         plech,
         {18, "2*D26"},
         {26, "2*D18"},
         "značka dier „2*D26“ uvádza Ø26, jej odkaz ukazuje na dieru Ø18 (skupina: 2 diery Ø18) — ručne"},
        {"web, marks swapped",
         ipe,
         {18, "2*D22"},
         {22, "2*D18"},
         "značka dier „2*D22“ uvádza Ø22, jej odkaz ukazuje na dieru Ø18 (skupina: 2 diery Ø18) — ručne"},
        {"plate, the Ø26 holes' mark states Ø18",
         plech,
         {18, "2*D18"},
         {26, "2*D18"},
         "značka dier „2*D18“ uvádza Ø18, jej odkaz ukazuje na dieru Ø26 (skupina: 2 diery Ø26) — ručne"},
        {"plate, a count changed",
         plech,
         {18, "3*D18"},
         {26, "2*D26"},
         "značka dier „3*D18“ uvádza 3, skupina má v kresbe 2 diery"},
        {"web, counts moved between the sizes",
         ipe,
         {18, "1*D18"},
         {22, "3*D22"},
         "značka dier „3*D22“ uvádza 3, skupina má v kresbe 2 diery"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> opisy;
    std::vector<const char*> chyby;
    std::vector<const QString*> zdroje;
    QStringList mena;
    for (const auto& c : pripady)
        for (const bool jedna : {false, true})
            for (const bool od_textu : {false, true})
                for (const bool dwg : {false, true}) {
                    nc1profil::Volby vo;
                    vo.s = 5;
                    vo.jedna_skupina_v = jedna;
                    for (const Znacka& z : {c.a, c.b}) {
                        nc1profil::ZnackaDier zd{"v", z.d, z.text, true};
                        zd.od_textu = od_textu;
                        vo.znacky.push_back(zd);
                    }
                    harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
                    if (dwg) tekla::testy::na_dwg(harky.back());
                    opisy.push_back(std::string(c.nazov) + (jedna ? ", one group" : "") +
                                    (od_textu ? ", leader from the text" : "") + (dwg ? ", DWG" : ""));
                    chyby.push_back(c.chyba);
                    zdroje.push_back(&c.nc1);
                    mena << QStringLiteral("dve%1.dxf").arg(mena.size() + 1);
                }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(opisy[i]);
        odmietnuty_alebo_zdroj(out[i], chyby[i], nc1::parse_text(*zdroje[i]));
    }
}

// A mark that states no count is one hole's: "D22", "Ø22", "%%c22" or the
// bolt "M20" at the one Ø22 hole of a PL 15 × 300 × 800 whose four Ø26
// holes carry "4*D26", and "D18" at the one Ø22 web hole of a UPN 200
// whose four Ø18 carry "4*D18". Each mark stating another diameter than
// that hole, one the part has elsewhere ("D26", "Ø26", "%%c26"), or a bolt
// the hole does not take ("M24": smaller than the bolt; "M16": larger than
// its Ø18 clearance hole) was written as drawn with exit 0 and an info
// line. With its leader ending in the hole or standing beside it without
// one, in a mark block or in a Text block (whose marks were not read at
// all: exit 0), directly and through DWG, each is refused naming the mark
// and the hole; the sound marks come back as their files.
TEST(HoleMarks, AMarkWithoutACountIsHeldAgainstTheHoleItMarks) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL15*300", "B", 800, 300, 15, 15, 15, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  800 0 0\n  800 300 0\n  0 300 0\n  0 0 0\n"
                                    "BO\n  v 60 60 26\n  v 740 60 26\n  v 60 240 26\n  v 740 240 26\n"
                                    "  v 400 150 22\n");
    const QString upn = nc1_rucne("UPN200", "U", 1800, 200, 75, 11.5, 8.5, 11.5, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  1800 0 0\n  1800 200 0\n  0 200 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  1800 0 0\n  1800 75 0\n  0 75 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  1800 0 0\n  1800 75 0\n  0 75 0\n  0 0 0\n"
                                  "BO\n  v 60 60 18\n  v 60 140 18\n  v 1740 60 18\n  v 1740 140 18\n"
                                  "  v 900 100 22\n");
    const struct {
        const QString& nc1;
        double d;           // the other holes' diameter, and their mark "4*D…"
        const char* text;   // the mark at the Ø22 hole
        const char* chyba;  // what the record names; none: the sheet is sound
    } pripady[] = {
        {plech, 26, "D22", nullptr},
        {plech, 26, "Ø22", nullptr},
        {plech, 26, "%%c22", nullptr},
        {plech, 26, "M20", nullptr},
        {upn, 18, "D22", nullptr},
        {plech, 26, "D26", "značka dier „D26“ uvádza Ø26, "},
        {plech, 26, "Ø26", "značka dier „Ø26“ uvádza Ø26, "},
        {plech, 26, "%%c26", "uvádza Ø26, "},
        {upn, 18, "D18", "značka dier „D18“ uvádza Ø18, "},
        {upn, 18, "Ø18", "značka dier „Ø18“ uvádza Ø18, "},
        {plech, 26, "M24", "značka „M24“ pri diere Ø22 — skrutka M24 dierou neprejde"},
        {plech, 26, "M16", "značka „M16“ pri diere Ø22 — diera pre skrutku M16 je Ø18"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> opisy;
    std::vector<QString> chyby;
    std::vector<const QString*> zdroje;
    QStringList mena;
    for (const auto& c : pripady)
        for (const char* blok : {"Mark", "Text"})
            for (const bool odkaz : {true, false})
                for (const bool dwg : {false, true}) {
                    nc1profil::Volby vo;
                    vo.s = 5;
                    const std::string skupina = c.d == 26 ? "4*D26" : "4*D18";
                    nc1profil::ZnackaDier z{"v", 22, c.text, odkaz};
                    z.blok = blok;
                    vo.znacky = {{"v", c.d, skupina, true}, z};
                    harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
                    if (dwg) tekla::testy::na_dwg(harky.back());
                    opisy.push_back(std::string(c.text) + " at the Ø22 hole of " +
                                    (&c.nc1 == &plech ? "PL15" : "UPN200") + ", " + blok + " block" +
                                    (odkaz ? "" : ", no leader") + (dwg ? ", DWG" : ""));
                    QString t = c.chyba ? QString::fromUtf8(c.chyba) : QString();
                    // Which hole the mark is held against: its leader's or the nearest.
                    if (c.chyba && QString::fromUtf8(c.chyba).endsWith(u", "_s))
                        t += odkaz ? u"jej odkaz ukazuje na dieru Ø22"_s : u"stojí pri diere Ø22"_s;
                    chyby.push_back(t);
                    zdroje.push_back(&c.nc1);
                    mena << QStringLiteral("bez_poctu%1.dxf").arg(mena.size() + 1);
                }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(opisy[i]);
        const QByteArray chyba = chyby[i].toUtf8();
        odmietnuty_alebo_zdroj(out[i], chyby[i].isEmpty() ? nullptr : chyba.constData(), nc1::parse_text(*zdroje[i]));
    }
}

// A bolt mark states the bolts of the group it marks: their size, held
// against the holes' clearance, and their count where it writes one
// ("4xM20", "4 x M20", "4 M20"; "M20" and "M24 8.8" write none). A PL 12 ×
// 240 × 1000 with four Ø22 holes and a PL 12 × 240 × 800 with two Ø26, the
// mark at the group with its leader or beside it, in a mark block or as a
// text and a line of the model space (the mark exploded, which was read by
// nothing: "4xM20" over Ø26 holes was written with exit 0), directly and
// through DWG: the sound marks come back as their files; a count other
// than the group's holes ("6xM20" over four Ø22, which the check passed on
// its clearance), a count that is none or a bolt the holes are not drilled
// for is refused naming the mark and the holes.
TEST(HoleMarks, ABoltMarkIsHeldAgainstItsGroupsClearanceAndCountInAnyForm) {
    using tekla::testy::nc1_rucne;
    const QString styri = nc1_rucne("PL12*240", "B", 1000, 240, 12, 12, 12, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  1000 0 0\n  1000 240 0\n  0 240 0\n  0 0 0\n"
                                    "BO\n  v 60 60 22\n  v 940 60 22\n  v 60 180 22\n  v 940 180 22\n");
    const QString dve = nc1_rucne("PL12*240", "B", 800, 240, 12, 12, 12, 0, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  800 0 0\n  800 240 0\n  0 240 0\n  0 0 0\n"
                                  "BO\n  v 80 120 26\n  v 720 120 26\n");
    const struct {
        const QString& nc1;
        double d;           // the holes' diameter
        const char* text;   // the mark at their group
        const char* chyba;  // what the record names; none: the sheet is sound
    } pripady[] = {
        {styri, 22, "4xM20", nullptr},
        {styri, 22, "4 x M20", nullptr},
        {styri, 22, "4 M20", nullptr},
        {styri, 22, "M20", nullptr},
        {dve, 26, "M24 8.8", nullptr},
        {dve, 26, "2xM24 10.9", nullptr},
        {styri, 22, "6xM20", "značka „6xM20“ uvádza 6 × M20, skupina, na ktorú ukazuje, má v kresbe 4 × Ø22"},
        {styri, 22, "2 x M20", "značka „2 x M20“ uvádza 2 × M20, skupina, na ktorú ukazuje, má v kresbe 4 × Ø22"},
        {styri, 22, "6 M20", "značka „6 M20“ uvádza 6 × M20"},
        {dve, 26, "4xM24 8.8", "značka „4xM24 8.8“ uvádza 4 × M24, skupina, na ktorú ukazuje, má v kresbe 2 × Ø26"},
        {styri, 22, "1Ox M20", "koľko skrutiek značka uvádza, sa nedá prečítať"},
        {styri, 22, "4xM24", "značka „4xM24“ pri diere Ø22 — skrutka M24 dierou neprejde"},
        {dve, 26, "2xM20", "značka „2xM20“ pri diere Ø26 — diera pre skrutku M20 je Ø22"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> opisy;
    std::vector<const char*> chyby;
    std::vector<const QString*> zdroje;
    QStringList mena;
    for (const auto& c : pripady)
        for (const bool odkaz : {true, false})
            for (const bool volna : {false, true})
                for (const bool dwg : {false, true}) {
                    nc1profil::Volby vo;
                    vo.s = 5;
                    nc1profil::ZnackaDier z{"v", c.d, c.text, odkaz};
                    z.volna = volna;
                    vo.znacky = {z};
                    harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
                    if (dwg) tekla::testy::na_dwg(harky.back());
                    opisy.push_back(std::string(c.text) + (odkaz ? "" : ", no leader") +
                                    (volna ? ", loose text" : ", mark block") + (dwg ? ", DWG" : ""));
                    chyby.push_back(c.chyba);
                    zdroje.push_back(&c.nc1);
                    mena << QStringLiteral("skrutky%1.dxf").arg(mena.size() + 1);
                }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(opisy[i]);
        odmietnuty_alebo_zdroj(out[i], chyby[i], nc1::parse_text(*zdroje[i]));
    }
}

// A countersink or a depth written after a hole's mark ("Ø22 ⌵", "Ø22
// Senkung Ø40x90°", "Ø22 T=8", "Ø22 Tiefe 6"), with or without its leader,
// is that hole's mark, not another part's: the view with the holes is read,
// the mark in a mark block or in a Text block (whose depth was lost: the
// hole written through, exit 0). A PL15 × 300 × 800 with four Ø26 holes marked "4*D26" and one Ø22 at
// (400, 150): a depth short of the plate's 15 comes back as that hole's
// depth (the hand-written file's, the others through); a depth of the
// plate's thickness or more, a count or a diameter the holes do not have
// are refused naming the mark; a countersink whose screw the sheet does not
// name is refused naming the countersink.
TEST(HoleMarks, ACountersinkOrADepthAfterAHolesMarkIsThatHolesMark) {
    using tekla::testy::nc1_rucne;
    const auto plech = [](const char* diera) {
        const std::string bloky = std::string(
                                      "AK\n  v 0 0 0\n  800 0 0\n  800 300 0\n  0 300 0\n  0 0 0\n"
                                      "BO\n  v 60 60 26\n  v 740 60 26\n  v 60 240 26\n  v 740 240 26\n  ") +
                                  diera + "\n";
        return nc1_rucne("PL15*300", "B", 800, 300, 15, 15, 15, 0, {0, 0, 0, 0}, bloky.c_str());
    };
    const struct {
        const char* text;   // the mark at the Ø22 hole
        const char* diera;  // the Ø22 hole as written back
        const char* chyba;  // what the record names; none: the sheet is sound
    } pripady[] = {
        {"Ø22 T=8", "v 400 150 22 8", nullptr},
        {"Ø22 Tiefe 6", "v 400 150 22 6", nullptr},
        {"Ø22 depth 10", "v 400 150 22 10", nullptr},
        {"Ø22 hĺbka 8", "v 400 150 22 8", nullptr},
        {"1xØ22 T=8", "v 400 150 22 8", nullptr},
        {"Ø22 T=15", "v 400 150 22", "uvádza hĺbku „T=15“ (slepá diera) — hĺbka nie je menšia ako hrúbka steny 15"},
        {"2xØ22 T=8", "v 400 150 22", "značka je pre 2 × Ø22, v kresbe je okrúhlych dier Ø22 1"},
        {"Ø26 T=8", "v 400 150 22", "značka je pre 1 × Ø26, v kresbe je okrúhlych dier Ø26 4"},
        {"Ø22 T=8O", "v 400 150 22", "uvádza hĺbku „T=8O“ (slepá diera) — „8O“"},
        {"Ø22 ⌵", "v 400 150 22", "zahĺbenie („Ø22 ⌵“)"},
        {"Ø22 ⌵Ø40 90°", "v 400 150 22", "zahĺbenie („Ø22 ⌵Ø40 90°“)"},
        {"Ø22 Senkung Ø40x90°", "v 400 150 22", "zahĺbenie („Ø22 Senkung Ø40x90°“)"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> opisy;
    std::vector<QString> zdroje;
    QStringList mena;
    for (const auto& c : pripady)
        for (const char* blok : {"Mark", "Text"})
            for (const bool odkaz : {true, false}) {
                nc1profil::Volby vo;
                vo.s = 5;
                nc1profil::ZnackaDier z{"v", 22, c.text, odkaz};
                z.blok = blok;
                vo.znacky = {{"v", 26, "4*D26", true}, z};
                zdroje.push_back(plech(c.diera));
                harky.push_back(nc1profil::harok(nc1::parse_text(zdroje.back()), vo));
                opisy.push_back(std::string(c.text) + ", " + blok + " block" + (odkaz ? "" : ", no leader"));
                mena << QStringLiteral("hlbka%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(opisy[i]);
        const auto& c = pripady[i / 4];
        EXPECT_FALSE(out[i].kontrola().contains(u"nie je značka dielu"_s)) << spravy(out[i]);
        odmietnuty_alebo_zdroj(out[i], c.chyba, nc1::parse_text(zdroje[i]));
        if (c.chyba || !out[i].diel()) continue;
        const nc1::Part zdroj = nc1::parse_text(zdroje[i]);
        const auto hlbky = [](const nc1::Part& p) {
            std::vector<std::tuple<double, double, double>> h;
            for (const nc1::Hole& o : p.holes) h.emplace_back(o.x, o.y, o.depth);
            std::sort(h.begin(), h.end());
            return h;
        };
        EXPECT_EQ(hlbky(*out[i].diel()), hlbky(zdroj));
    }
}

// A general note of the sheet states the diameter of every hole no mark
// states. A PL 10 × 200 × 1000 with four holes, under the note in its
// title area in the forms and languages an export or a draughtsman writes
// (a TEXT, or a line of an MTEXT of notes; the diameter after the words or
// before them, "Ø22 ALL HOLES"), or beside the view as a mark of its own
// without a leader, directly and through DWG: its Ø22 holes, or Ø18 holes
// marked "4*D18", come back as their files; Ø18 holes no mark states
// (passed with exit 0 and no word; so too a note with the diameter before
// its words, or standing as the view's mark), or two of the four, are
// refused naming the note and the holes; a note whose figure is none
// ("Ø2O", "ØXX") stops the part naming it, however its holes are marked
// (it was a warning, the part written). Beside two holes tapped M20 under
// their thread note ("M20 Gewinde", "TAP M20"), the two Ø22 holes are the
// note's: a note of Ø12 names them (the thread's note was taken to state
// its bolt's Ø22 clearance holes as well, exit 0).
TEST(HoleNotes, ANoteOfTheHolesDiameterIsHeldAgainstTheHolesNoMarkStates) {
    using tekla::testy::nc1_rucne;
    const auto plech = [](int d1, int d2) {
        const auto f = [](int d) { return std::to_string(d); };
        return nc1_rucne("PL10*200", "B", 1000, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                         ("AK\n  v 0 0 0\n  1000 0 0\n  1000 200 0\n  0 200 0\n  0 0 0\n"
                          "BO\n  v 50 50 " +
                          f(d1) + "\n  v 50 150 " + f(d1) + "\n  v 950 50 " + f(d2) + "\n  v 950 150 " + f(d2) + "\n")
                             .c_str());
    };
    const QString d22 = plech(22, 22), d18 = plech(18, 18), zmes = plech(22, 18);
    QString zavit = d22;
    zavit.replace(QStringLiteral("v 950 50 22\n  v 950 150 22"), QStringLiteral("v 950 50g 20\n  v 950 150g 20"));
    // Where the note stands: a TEXT or an MTEXT of the title area, or a
    // mark block of the view.
    enum Miesto { text, mtext, znacka_pohladu };
    const struct {
        const char* poznamka;
        Miesto miesto;
        const QString& nc1;
        const char* znacka;  // a mark of the Ø18 holes (of the tapped ones on `zavit`)
        const char* chyba;   // what the record names; none: the sheet is sound
        const char* varovanie = nullptr;
    } pripady[] = {
        {"ALL HOLES Ø22 UNLESS NOTED", text, d22, nullptr, nullptr},
        {"ALL HOLES Ø22 UNLESS NOTED", text, d18, "4*D18", nullptr},
        {"ALL HOLES Ø22 UNLESS NOTED", text, d18, nullptr,
         "poznámka výkresu „ALL HOLES Ø22 UNLESS NOTED“ uvádza Ø22 pre diery bez značky, diel má bez značky 4 × Ø18 "
         "(plocha v, x 50, y 50; plocha v, x 50, y 150; plocha v, x 950, y 50; …) — výkres si protirečí, ručne"},
        {"ALL HOLES Ø22 UNLESS NOTED", text, zmes, nullptr, "diel má bez značky 2 × Ø18 (plocha v, x 950, y 50;"},
        {"NOTES:\\P1. ALL HOLES Ø22 UNLESS NOTED\\P2. WELD a=4", mtext, d22, nullptr, nullptr},
        {"NOTES:\\P1. ALL HOLES Ø22 UNLESS NOTED\\P2. WELD a=4", mtext, d18, nullptr,
         "„1. ALL HOLES Ø22 UNLESS NOTED“ uvádza Ø22 pre diery bez značky, diel má bez značky 4 × Ø18"},
        {"Alle Bohrungen Ø22, wenn nicht anders angegeben", text, d22, nullptr, nullptr},
        {"Alle Bohrungen Ø22, wenn nicht anders angegeben", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"Všetky diery %%c22, ak nie je uvedené inak", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"TOUS LES TROUS Ø22 SAUF INDICATION CONTRAIRE", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"HOLES 22 DIA U.N.O.", text, d22, nullptr, nullptr},
        {"HOLES 22 DIA U.N.O.", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"ALL HOLES Ø2O UNLESS NOTED", text, d22, nullptr,
         "poznámka výkresu „ALL HOLES Ø2O UNLESS NOTED“ o priemere dier sa nedá prečítať („Ø2O“ "},
        {"NOTES:\\P1. ALL HOLES ØXX UNLESS NOTED", mtext, d18, "4*D18",
         "poznámka výkresu „1. ALL HOLES ØXX UNLESS NOTED“ o priemere dier sa nedá prečítať"},
        {"ALLE BOHRUNGEN Ø2O", znacka_pohladu, d22, nullptr, "„ALLE BOHRUNGEN Ø2O“ o priemere dier sa nedá prečítať"},
        {"ALL HOLES Ø22 UNLESS NOTED", text, zavit, "M20 Gewinde", nullptr},
        {"ALL HOLES Ø12 UNLESS NOTED", text, zavit, "M20 Gewinde",
         "uvádza Ø12 pre diery bez značky, diel má bez značky 2 × Ø22 (plocha v, x 50, y 50; plocha v, x 50, y 150)"},
        {"ALL HOLES Ø12 UNLESS NOTED", text, zavit, "TAP M20",
         "uvádza Ø12 pre diery bez značky, diel má bez značky 2 × Ø22"},
        {"Ø22 ALL HOLES", text, d22, nullptr, nullptr},
        {"Ø22 ALL HOLES", text, d18, nullptr,
         "poznámka výkresu „Ø22 ALL HOLES“ uvádza Ø22 pre diery bez značky, diel má bez značky 4 × Ø18"},
        {"Ø22 ALL HOLES", text, zmes, nullptr, "diel má bez značky 2 × Ø18 (plocha v, x 950, y 50;"},
        {"%%c22 alle Bohrungen", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"ALLE BOHRUNGEN Ø22", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"VŠETKY OTVORY Ø22", text, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"Ø22 ALL HOLES", znacka_pohladu, d22, nullptr, nullptr},
        {"Ø22 ALL HOLES", znacka_pohladu, d18, "4*D18", nullptr},
        {"Ø22 ALL HOLES", znacka_pohladu, d18, nullptr,
         "poznámka výkresu „Ø22 ALL HOLES“ uvádza Ø22 pre diery bez značky, diel má bez značky 4 × Ø18"},
        {"ALLE BOHRUNGEN Ø22", znacka_pohladu, d22, nullptr, nullptr},
        {"ALLE BOHRUNGEN Ø22", znacka_pohladu, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"VŠETKY OTVORY Ø22", znacka_pohladu, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
        {"ALL HOLES Ø22 UNLESS NOTED", znacka_pohladu, d18, nullptr, "uvádza Ø22 pre diery bez značky"},
    };
    std::vector<tekla::testy::Harok> harky;
    std::vector<std::string> opisy;
    QStringList mena;
    for (const auto& c : pripady)
        for (const bool dwg : {false, true}) {
            nc1profil::Volby vo;
            vo.s = 10;
            if (c.znacka) vo.znacky = {{"v", &c.nc1 == &zavit ? 20.0 : 18.0, c.znacka, true}};
            tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(c.nc1), vo);
            if (c.miesto == znacka_pohladu) {
                // Beside the view above its top edge, no leader.
                h.v.text_na(h.objekt("Mark", "1"), QString::fromUtf8(c.poznamka), 30, 28);
            } else {
                const QString blok = QStringLiteral("Unknown-1-%1 - 1").arg(++h.id);
                auto& b = h.v.blok(blok);
                h.v.vloz(h.v.model(), blok);
                if (c.miesto == mtext) h.v.mtext_na(b, QString::fromUtf8(c.poznamka), 300, 60);
                else
                    h.v.text_na(b, QString::fromUtf8(c.poznamka), 300, 60);
            }
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            opisy.push_back(std::string(c.poznamka) + " over " +
                            (&c.nc1 == &d22     ? "Ø22"
                             : &c.nc1 == &d18   ? "Ø18"
                             : &c.nc1 == &zavit ? "Ø22 and tapped M20"
                                                : "Ø22 and Ø18") +
                            (c.znacka ? std::string(" marked ") + c.znacka : std::string()) +
                            (c.miesto == znacka_pohladu ? ", the view's mark" : "") + (dwg ? ", DWG" : ""));
            mena << QStringLiteral("poznamka%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i / 2];
        SCOPED_TRACE(opisy[i]);
        odmietnuty_alebo_zdroj(out[i], c.chyba, nc1::parse_text(c.nc1));
        if (c.varovanie) EXPECT_TRUE(out[i].varovania().contains(QString::fromUtf8(c.varovanie))) << spravy(out[i]);
    }
}

// A HEB 200 × 8000 whose front view alone is drawn broken (1000–7000 left
// out) above its plan drawn whole: the web's Ø18 and Ø26 pairs and the
// flange's Ø18 pair each with its mark, the Ø26 pair's mark standing where
// its holes would be in the view drawn whole, its leader off the broken
// view along its length and level with its holes, over the plan's extent.
// Directly and through the export to DWG the sheet comes back as its file
// (through DWG the mark was given to the plan, counted against the plan's
// holes and the sheet refused); with the mark counting three the mark is
// named, exit 1.
namespace {

// A HEB 200 × 8000 with a Ø18 and a Ø26 pair through its web near either
// end and a Ø18 pair through its top flange.
nc1::Part heb_8000() {
    return nc1::parse_text(tekla::testy::nc1_rucne("HEB200", "I", 8000, 200, 200, 15, 9, 18, {0, 0, 0, 0},
                                                   "AK\n  v 0 0 0\n  8000 0 0\n  8000 200 0\n  0 200 0\n  0 0 0\n"
                                                   "AK\n  o 0 0 0\n  8000 0 0\n  8000 200 0\n  0 200 0\n  0 0 0\n"
                                                   "AK\n  u 0 0 0\n  8000 0 0\n  8000 200 0\n  0 200 0\n  0 0 0\n"
                                                   "BO\n  v 100 59 18\n  v 100 141 18\n  v 7850 59 26\n"
                                                   "  v 7850 141 26\n  o 300 75 18\n  o 300 125 18\n"));
}

// Its sheet at 1:10 with the plan below the front view, the front view
// alone drawn broken over 1000–7000; how far the break draws the rest back.
tekla::testy::Harok zlomeny_heb(const nc1::Part& diel, nc1profil::Volby vo) {
    vo.s = 10;
    vo.zhora = true;
    tekla::testy::Harok h = nc1profil::harok(diel, vo);
    nc1profil::zlom(h, diel, vo, 1000, 7000, "1");
    return h;
}
constexpr double POSUN_ZLOMU_HEB = (7000 - 1000) / 10.0 - 1;

}  // namespace

TEST(HoleMarks, AMarkStandingOffABrokenViewAlongItsLengthIsThatViewsMark) {
    const nc1::Part diel = heb_8000();
    const struct {
        const char* znacka;
        bool dwg;
        const char* chyba;
    } pripady[] = {
        {"2*D26", false, nullptr},
        {"2*D26", true, nullptr},
        {"3*D26", false, "značka dier „3*D26“ uvádza 3, skupina má v kresbe 2 diery"},
        {"3*D26", true, "značka dier „3*D26“ uvádza 3, skupina má v kresbe 2 diery"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.znacky = {{"v", 18, "2*D18", true}, {"v", 26, c.znacka, true}, {"o", 18, "2*D18", true}};
        harky.push_back(zlomeny_heb(diel, vo));
        // The Ø26 mark back where the view drawn whole has its holes.
        const double posun = POSUN_ZLOMU_HEB;
        for (dxf::entities::BlockLayout* blok : harky.back().v.doc().blocks().all()) {
            if (!blok->name().startsWith(u"Mark-"_s)) continue;
            const auto ents = blok->query("*");
            const bool jeho = std::any_of(ents.begin(), ents.end(), [&](dxf::entities::Entity* e) {
                return e->dxftype() == "TEXT" && e->dxf().get_str("text").contains(u"D26"_s);
            });
            if (!jeho) continue;
            for (dxf::entities::Entity* e : ents)
                for (const char* bod : {"start", "end", "insert"})
                    if (e->dxf().has(bod)) {
                        dxf::tags::Vec3 p = e->dxf().get_vec3(bod);
                        p.x += posun;
                        e->dxf().set(bod, dxf::tags::Value(p));
                    }
        }
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("zlom_znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(std::string(c.znacka) + (c.dwg ? ", DWG" : ""));
        odmietnuty_alebo_zdroj(out[i], c.chyba, diel);
    }
}

// A HEB 200 × 8000 whose front view alone is drawn broken (1000–7000 left
// out) above its plan drawn whole, the figures across the front view (its
// web holes' chain and its height) standing where the view drawn whole
// would end, beside the plan's end. Directly and through the export to DWG
// the sheet comes back as its file without a warning (through DWG the
// figures were given to the plan, each named as measuring nothing there);
// a figure of that chain 1 mm off is refused naming it as the front view's
// (through DWG it was named as the plan's). Through DWG a figure across
// that stands in line with no view measures none: no view reads it, and
// the record names it.
TEST(DwgSheets, AFigureAcrossABrokenViewStandingOffItIsThatViewsFigure) {
    const nc1::Part diel = heb_8000();
    const struct {
        const char* nazov;
        bool dwg;
        const char* text;   // the first piece of the front view's chain across it stated so
        bool mimo = false;  // a further figure across, in line with no view
        const char* chyba = nullptr;
    } pripady[] = {
        {"sound", false, nullptr},
        {"sound, DWG", true, nullptr},
        {"59 stated 60", false, "60", false, "pohľad 1: kóta 60 naprieč dielu ≠ 59 v kresbe"},
        {"59 stated 60, DWG", true, "60", false, "pohľad 1: kóta 60 naprieč dielu ≠ 59 v kresbe"},
        {"a figure in line with no view, DWG", true, nullptr, true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        if (c.text)
            vo.text = [t = std::string(c.text)](const nc1profil::Text& x) {
                return x.druh == nc1profil::Druh::napriec && x.i == 0 ? t : x.text;
            };
        harky.push_back(zlomeny_heb(diel, vo));
        // The front view's figures across it moved to where the view drawn
        // whole ends (x -8 and -13 to 8 and 3 past its length).
        const double dx = 8000 / 10.0 + 16;
        for (dxf::entities::BlockLayout* blok : harky.back().v.doc().blocks().all()) {
            if (!blok->name().startsWith(u"StraightDimension-"_s) || !blok->name().endsWith(u" - 1"_s)) continue;
            const auto ents = blok->query("*");
            // Its dimension line (the first line) upright.
            const auto ciara =
                std::find_if(ents.begin(), ents.end(), [](dxf::entities::Entity* e) { return e->dxftype() == "LINE"; });
            if (ciara == ents.end()) continue;
            const dxf::tags::Vec3 a = (*ciara)->dxf().get_vec3("start"), b = (*ciara)->dxf().get_vec3("end");
            if (!(std::fabs(a.x - b.x) < 1e-9)) continue;
            for (dxf::entities::Entity* e : ents)
                for (const char* bod : {"start", "end", "insert"})
                    if (e->dxf().has(bod)) {
                        dxf::tags::Vec3 p = e->dxf().get_vec3(bod);
                        p.x += dx;
                        e->dxf().set(bod, dxf::tags::Value(p));
                    }
        }
        if (c.mimo) harky.back().kota_zvi("1", 400, 408, 300, "80");
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("zlom_koty%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        odmietnuty_alebo_zdroj(v, c.chyba, diel);
        if (c.chyba) continue;
        if (c.mimo)
            EXPECT_EQ(v.varovania(),
                      u"kóta „80“ nestojí pri žiadnom pohľade (meria mimo každého z nich) — nečíta sa, overiť"_s);
        else
            EXPECT_EQ(v.varovania(), QString()) << spravy(v);
    }
}

// Hollow sections whose views draw their walls' inner faces dashed along
// the part, their section stated by the heading and the list: drawn as
// stated, at 1:5 to 1:30, each comes back as its file (walls and holes as
// written by hand). Drawn with a wall a millimetre thinner than stated
// (3 stated 4, 4 stated 5) it was written as stated with exit 0, a
// millimetre being a tenth of one on paper at 1:10, inside an edge's
// tolerance; it is refused naming the wall drawn and the wall stated.
namespace {

// A hollow section h × b, wall t, 1500 long: a Ø18 pair through its top
// wall, a Ø14 through its front wall.
QString jakel_1500(const char* profil, double h, double b, double t) {
    const std::string hh = nc1harok::text_koty(h), bb = nc1harok::text_koty(b);
    const std::string steny = "AK\n  v 0 0 0\n  1500 0 0\n  1500 " + hh + " 0\n  0 " + hh + " 0\n  0 0 0\n" +
                              "AK\n  h 0 0 0\n  1500 0 0\n  1500 " + hh + " 0\n  0 " + hh + " 0\n  0 0 0\n" +
                              "AK\n  o 0 0 0\n  1500 0 0\n  1500 " + bb + " 0\n  0 " + bb + " 0\n  0 0 0\n" +
                              "AK\n  u 0 0 0\n  1500 0 0\n  1500 " + bb + " 0\n  0 " + bb + " 0\n  0 0 0\n";
    const std::string stred_b = nc1harok::text_koty(b / 2), stred_h = nc1harok::text_koty(h / 2);
    return tekla::testy::nc1_rucne(
        profil, "M", 1500, h, b, t, t, 1.5 * t, {0, 0, 0, 0},
        (steny + "BO\n  o 200 " + stred_b + " 18\n  o 1300 " + stred_b + " 18\n" + "BO\n  v 750 " + stred_h + " 14\n")
            .c_str());
}

}  // namespace

TEST(HollowSections, AWallDrawnOtherThanTheStatedSectionIsNamed) {
    const struct {
        const char* nazov;
        QString kresba;      // the part the views draw
        QString zapis;       // the part the sheet states
        const char* profil;  // the section as the heading and the list state it
        double s;
        const char* chyba;  // none: the sheet is sound
    } pripady[] = {
        {"SHS 50×3 at 1:5", jakel_1500("SHS50*3", 50, 50, 3), jakel_1500("SHS50*3", 50, 50, 3), "SHS50*3", 5, nullptr},
        {"SHS 50×3 at 1:10", jakel_1500("SHS50*3", 50, 50, 3), jakel_1500("SHS50*3", 50, 50, 3), "SHS50*3", 10,
         nullptr},
        {"RHS 120×60×4 at 1:20", jakel_1500("RHS120*60*4", 120, 60, 4), jakel_1500("RHS120*60*4", 120, 60, 4),
         "RHS120*60*4", 20, nullptr},
        {"RHS 100×50×3 at 1:30", jakel_1500("RHS100*50*3", 100, 50, 3), jakel_1500("RHS100*50*3", 100, 50, 3),
         "RHS100*50*3", 30, nullptr},
        {"SHS 50 drawn ×3 stated ×4 at 1:10", jakel_1500("SHS50*3", 50, 50, 3), jakel_1500("SHS50*4", 50, 50, 4),
         "SHS50*4", 10, "(stena 3), zapísaný diel má stenu 4"},
        {"SHS 50 drawn ×3 stated ×4 at 1:5", jakel_1500("SHS50*3", 50, 50, 3), jakel_1500("SHS50*4", 50, 50, 4),
         "SHS50*4", 5, "(stena 3), zapísaný diel má stenu 4"},
        {"RHS 120×60 drawn ×4 stated ×5 at 1:20", jakel_1500("RHS120*60*4", 120, 60, 4),
         jakel_1500("RHS120*60*5", 120, 60, 5), "RHS120*60*5", 20, "(stena 4), zapísaný diel má stenu 5"},
        {"RHS 100×50 drawn ×3 stated ×4 at 1:30", jakel_1500("RHS100*50*3", 100, 50, 3),
         jakel_1500("RHS100*50*4", 100, 50, 4), "RHS100*50*4", 30, "(stena 3), zapísaný diel má stenu 4"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.zhora = true, vo.profil = c.profil;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.kresba), vo));
        mena << QStringLiteral("steny%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const nc1::Part zapis = nc1::parse_text(c.zapis);
        odmietnuty_alebo_zdroj(out[i], c.chyba, zapis);
        if (c.chyba || !out[i].diel()) continue;
        EXPECT_EQ(out[i].diel()->header.web_thickness, zapis.header.web_thickness);
        EXPECT_EQ(out[i].diel()->header.flange_thickness, zapis.header.flange_thickness);
    }
}

// Round tubes whose view draws the bore dashed along the part at a wall
// other than the one the heading and the list state (CHS 114.3 stated × 5
// drawn × 6, CHS 168.3 stated × 8 drawn × 8.5) were written as stated with
// exit 0; they are refused naming the wall drawn and the wall stated. Drawn
// at the stated wall they come back exit 0 with it.
TEST(HollowSections, ARoundTubesBoreDrawnAtAnotherWallIsNamed) {
    const struct {
        const char* nazov;
        double D, t, s;
        std::optional<double> t_kresby;  // the wall drawn (none: the stated)
        const char* chyba;               // none: the sheet is sound
    } pripady[] = {
        {"CHS 114.3×5 at 1:10", 114.3, 5, 10, std::nullopt, nullptr},
        {"CHS 168.3×8 at 1:15", 168.3, 8, 15, std::nullopt, nullptr},
        {"CHS 114.3×5 drawn ×6 at 1:10", 114.3, 5, 10, 6.0, "(stena 6), zapísaný diel má stenu 5"},
        {"CHS 168.3×8 drawn ×8.5 at 1:15", 168.3, 8, 15, 8.5, "(stena 8.5), zapísaný diel má stenu 8"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1ohnute::RovnaRura r;
        r.D = c.D, r.t = c.t, r.L = 1500, r.s = c.s, r.t_kresby = c.t_kresby;
        harky.push_back(nc1ohnute::rovna_rura(r));
        mena << QStringLiteral("vrtanie%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.kontrola().isEmpty()) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.type_code, QStringLiteral("RO"));
        EXPECT_EQ(v.diel()->header.length, 1500);
        EXPECT_EQ(v.diel()->header.height, c.D);
        EXPECT_EQ(v.diel()->header.web_thickness, c.t);
    }
}

// Sections and a plate drawn broken in every view, each break drawn with
// its symbol or by its cut edges alone (a line across the view at each side
// of its gap), at 1:10: each comes back as its file. A plate whose stretch
// after the break is short (30 long, 3 drawn against a gap 1 wide) drawn by
// its cut edges lost that stretch's edges as the teeth of a break symbol
// (lines near the gap joined to its sides' lines), its break went unseen
// and the sheet was refused ("dĺžka v mierke 240.0 ≠ 700"). A line across
// the view where no gap is stays an edge the part has not and is named.
// A zigzag symbol whose sides reach past the view's edges (as the export
// draws it) is no edge of the part: its overrun was read as the view's
// height ("výška 260.0 nie je h=240"), of the plate's edge view as its
// scale; a line across the view before such a symbol is still named.
TEST(BrokenViews, ABreakDrawnByItsCutEdgesIsTheBreaks) {
    using tekla::testy::nc1_rucne;
    const QString ipe = nc1_rucne("IPE240", "I", 2000, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  2000 0 0\n  2000 240 0\n  0 240 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "BO\n  v 60 80 22\n  v 60 160 22\n  v 1940 80 22\n  v 1940 160 22\n"
                                  "BO\n  o 1500 30 18\n  o 1500 90 18\n");
    const QString upn = nc1_rucne("UPN160", "U", 2000, 160, 65, 10.5, 7.5, 10.5, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  2000 0 0\n  2000 160 0\n  0 160 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  2000 0 0\n  2000 65 0\n  0 65 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  2000 0 0\n  2000 65 0\n  0 65 0\n  0 0 0\n"
                                  "BO\n  v 100 80 22\n  v 1900 80 22\n");
    const QString uholnik = nc1_rucne("L80*8", "L", 1600, 80, 80, 8, 8, 10, {0, 0, 0, 0},
                                      "AK\n  v 0 0 0\n  1600 0 0\n  1600 80 0\n  0 80 0\n  0 0 0\n"
                                      "AK\n  u 0 0 0\n  1600 0 0\n  1600 80 0\n  0 80 0\n  0 0 0\n"
                                      "BO\n  v 100 45 14\n  v 1500 45 14\n");
    const QString plech = nc1_rucne("PL15*300", "B", 700, 300, 15, 15, 15, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  700 0 0\n  700 300 0\n  0 300 0\n  0 0 0\n"
                                    "BO\n  v 60 75 22\n  v 60 225 22\n  v 640 75 22\n  v 640 225 22\n");
    // The same plate with its holes at the start alone: the stretch after
    // the break 30 long.
    const QString plech_kratky = nc1_rucne("PL15*300", "B", 700, 300, 15, 15, 15, 0, {0, 0, 0, 0},
                                           "AK\n  v 0 0 0\n  700 0 0\n  700 300 0\n  0 300 0\n  0 0 0\n"
                                           "BO\n  v 60 75 22\n  v 60 225 22\n");
    const struct {
        const char* nazov;
        nc1::Part p;
        bool zhora;
        double od, po;  // the real stretch the break leaves out
        double h;       // the height of the view of face v
    } diely[] = {
        {"HEB 200 × 8000", heb_8000(), true, 1000, 7000, 200},
        {"IPE 240 × 2000", nc1::parse_text(ipe), true, 300, 1200, 240},
        {"UPN 160 × 2000", nc1::parse_text(upn), false, 400, 1600, 160},
        {"SHS 100×6 × 1500", nc1::parse_text(jakel_1500("SHS100*6", 100, 100, 6)), true, 300, 700, 100},
        {"L 80×8 × 1600", nc1::parse_text(uholnik), false, 400, 1200, 80},
        {"PL 15 × 300 × 700", nc1::parse_text(plech), false, 200, 500, 300},
        {"PL 15 × 300 × 700 broken to 30 before its end", nc1::parse_text(plech_kratky), false, 200, 670, 300},
    };
    // The zigzag symbol reaching 1 (10 mm) past the view's edges; and with
    // the line across the view of face v before the break.
    enum class Zlom { symbol, hrany, hrany_a_ciara, cik_cak, cik_cak_a_ciara };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const char*> chyby;
    std::vector<nc1::Part> zdroje;
    for (const auto& d : diely)
        for (const Zlom z : {Zlom::symbol, Zlom::hrany, Zlom::hrany_a_ciara, Zlom::cik_cak, Zlom::cik_cak_a_ciara}) {
            const nc1::Part& p = d.p;
            nc1profil::Volby vo;
            vo.s = 10, vo.zhora = d.zhora, vo.zlom_hranami = z == Zlom::hrany || z == Zlom::hrany_a_ciara;
            vo.zlom_cik_cak = z == Zlom::cik_cak || z == Zlom::cik_cak_a_ciara;
            tekla::testy::Harok h = nc1profil::harok(p, vo);
            nc1profil::zlom(h, p, vo, d.od, d.po);
            // A line across the view of face v 100 mm before the break: an
            // edge the part has not.
            if (z == Zlom::hrany_a_ciara || z == Zlom::cik_cak_a_ciara)
                h.diel("1").ciara((d.od - 100) / 10, 0, (d.od - 100) / 10, d.h / 10);
            harky.push_back(std::move(h));
            mena << QStringLiteral("hrany_zlomu%1.dxf").arg(mena.size() + 1);
            nazvy.push_back(std::string(d.nazov) +
                            (z == Zlom::symbol          ? ", its symbol"
                             : z == Zlom::hrany         ? ", its cut edges"
                             : z == Zlom::hrany_a_ciara ? ", its cut edges and a line across before it"
                             : z == Zlom::cik_cak       ? ", its zigzag past the edges"
                                                        : ", its zigzag past the edges and a line across before it"));
            chyby.push_back(z == Zlom::hrany_a_ciara || z == Zlom::cik_cak_a_ciara ? "pohľad 1" : nullptr);
            zdroje.push_back(p);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        odmietnuty_alebo_zdroj(out[i], chyby[i], zdroje[i]);
    }
}

// Hollow sections whose view from above alone is drawn broken twice, the
// holes through both walls seen there as their edges in each wall, the
// view of face v whole: the segment between the breaks has no dimension of
// its own and the back wall's holes in it were lost without a word (the
// edges it holds had no place). Its edges laid on the front view's circles
// place it, each comes back as its file, drawn with each wall's edges or
// with lines through both walls; back-wall holes there that the front view
// does not draw (no dashed circle) place nothing and their edges are named.
TEST(BrokenViews, TheSegmentBetweenTwoBreaksOfTheViewFromAboveKeepsTheBackWallsHoles) {
    using tekla::testy::nc1_rucne;
    const auto jakel = [](const char* profil, double L, double h, double b, double t, const std::string& bo) {
        const std::string ll = nc1harok::text_koty(L), hh = nc1harok::text_koty(h), bb = nc1harok::text_koty(b);
        std::string steny;
        for (const char* f : {"v", "h"})
            steny += std::string("AK\n  ") + f + " 0 0 0\n  " + ll + " 0 0\n  " + ll + " " + hh + " 0\n  0 " + hh +
                     " 0\n  0 0 0\n";
        for (const char* f : {"o", "u"})
            steny += std::string("AK\n  ") + f + " 0 0 0\n  " + ll + " 0 0\n  " + ll + " " + bb + " 0\n  0 " + bb +
                     " 0\n  0 0 0\n";
        return nc1::parse_text(nc1_rucne(profil, "M", L, h, b, t, t, 1.5 * t, {0, 0, 0, 0}, (steny + bo).c_str()));
    };
    const auto cez_obe = [](std::initializer_list<double> xs, double y, double d) {
        std::string bo;
        for (const char* f : {"v", "h"}) {
            bo += "BO\n";
            for (const double x : xs)
                bo += std::string("  ") + f + " " + nc1harok::text_koty(x) + " " + nc1harok::text_koty(y) + " " +
                      nc1harok::text_koty(d) + "\n";
        }
        return bo;
    };
    const struct {
        const char* nazov;
        nc1::Part p;
        std::pair<double, double> zlom1, zlom2;  // the real stretches the breaks leave out
        const char* chyba;
    } pripady[] = {
        {"RHS 200×100×8 × 6000, holes through both walls at 100, 2800, 3200, 5900",
         jakel("RHS200*100*8", 6000, 200, 100, 8, cez_obe({100, 2800, 3200, 5900}, 100, 22)),
         {400, 2500},
         {3500, 5600},
         nullptr},
        {"RHS 300×200×10 × 8000, holes through both walls at 250, 4000, 7750",
         jakel("RHS300*200*10", 8000, 300, 200, 10, cez_obe({250, 4000, 7750}, 150, 26)),
         {500, 3000},
         {5000, 7500},
         nullptr},
        {"RHS 200×100×8 × 6000, back-wall holes alone between the breaks",
         jakel("RHS200*100*8", 6000, 200, 100, 8,
               cez_obe({100, 5900}, 100, 22) + "BO\n  h 2800 100 22\n  h 3200 100 22\n"),
         {400, 2500},
         {3500, 5600},
         "pohľad 2: hrany dier (4 v zadnej stene) v úseku medzi zlommi bez kóty"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const char*> chyby;
    std::vector<nc1::Part> zdroje;
    for (const auto& c : pripady)
        for (const int forma : {0, 1, 2}) {
            nc1profil::Volby vo;
            vo.s = 20, vo.zhora = true, vo.zlom_hranami = forma != 1, vo.zlom_cik_cak = forma == 1;
            vo.skrz_steny = forma == 2, vo.bez_zadnych_kruznic = true;
            tekla::testy::Harok h = nc1profil::harok(c.p, vo);
            // The front view without dashed circles: the back wall's holes
            // are seen from above alone.
            for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all()) {
                if (!blok->name().startsWith(QStringLiteral("Bolt-")) || !blok->name().endsWith(QStringLiteral(" - 1")))
                    continue;
                std::vector<dxf::entities::Entity*> zrus;
                for (dxf::entities::Entity* e : blok->query("*"))
                    if (e->dxftype() == "CIRCLE" && e->dxf().get_str("linetype") == QStringLiteral("DASHED"))
                        zrus.push_back(e);
                for (dxf::entities::Entity* e : zrus) blok->delete_entity(e);
            }
            nc1profil::zlom(h, c.p, vo, c.zlom1.first, c.zlom1.second, "2");
            // The second break where the first has drawn the rest back.
            const double spat = c.zlom1.second - c.zlom1.first - vo.s;
            nc1profil::zlom(h, c.p, vo, c.zlom2.first - spat, c.zlom2.second - spat, "2");
            harky.push_back(std::move(h));
            mena << QStringLiteral("dva_zlomy_zhora%1.dxf").arg(mena.size() + 1);
            nazvy.push_back(std::string(c.nazov) + (forma == 0 ? ", each wall's edges, breaks by their cut edges"
                                                    : forma == 1
                                                        ? ", each wall's edges, zigzag breaks"
                                                        : ", lines through both walls, breaks by their cut edges"));
            chyby.push_back(c.chyba);
            zdroje.push_back(c.p);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        odmietnuty_alebo_zdroj(out[i], chyby[i], zdroje[i]);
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
    const QString ipe = nc1_rucne("IPE240", "I", 2000, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  2000 0 0\n  2000 240 0\n  0 240 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  2000 0 0\n  2000 120 0\n  0 120 0\n  0 0 0\n"
                                  "BO\n  v 60 80 22\n  v 60 160 22\n  v 1940 80 22\n  v 1940 160 22\n"
                                  "BO\n  o 1000 30 18\n  o 1000 90 18\n");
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
        // A mark at the edges of holes seen from the side, whose count the
        // view cannot hold: a warning names it (it was counted against the
        // nearest circles, the web's).
        const char* nepreverena = nullptr;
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
        {"IPE 240, its top flange's pair marked at the holes' edges in the front view, beside the web's", ipe,
         volby(5, {{"o", 18, "2*D18", true, true}, {"v", 22, "4*D22"}}), nullptr, "2*D18"},
        {"IPE 240, the top flange's mark at the edges 3*D18", ipe,
         volby(5, {{"o", 18, "3*D18", true, true}, {"v", 22, "4*D22"}}), nullptr, "3*D18"},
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
        if (c.nepreverena)
            EXPECT_TRUE(v.varovania().contains(u"pohľad 1: značka dier „"_s + QString::fromUtf8(c.nepreverena) +
                                               u"“ ukazuje na hrany dier z boku — počet dier sa v tomto pohľade "
                                               u"overiť nedá, overiť"_s))
                << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(c.nc1), 0.06);
    }
}

// The length of a single-part list written with its unit ("1250 mm",
// "1250mm") is the length, and the part is written as its source: the text
// was no number, and the part refused as one whose sheet states no one
// length. A length in another unit stays an error naming it.
TEST(SheetTexts, AListsLengthWithItsUnitIsRead) {
    using tekla::testy::nc1_rucne;
    const QString ipe = nc1_rucne("IPE240", "I", 1250, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  1250 0 0\n  1250 240 0\n  0 240 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  1250 0 0\n  1250 120 0\n  0 120 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  1250 0 0\n  1250 120 0\n  0 120 0\n  0 0 0\n"
                                  "BO\n  v 60 120 22\n  v 1190 120 22\n");
    const struct {
        const char* dlzka;
        bool sedi;
    } pripady[] = {{"1250 mm", true}, {"1250mm", true}, {"1250 MM", true}, {"1250,0 mm", true}, {"1250 in", false}};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.text = [&](const nc1profil::Text& t) {
            return t.druh == nc1profil::Druh::dlzka ? std::string(c.dlzka) : t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(ipe), vo));
        mena << QStringLiteral("dlzka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(pripady[i].dlzka);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!pripady[i].sedi) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_EQ(v.kontrola(), u"dĺžka dielu: značka dielu „1250“, kusovník dielu „"_s +
                                        QString::fromUtf8(pripady[i].dlzka) +
                                        u"“ — výkres neuvádza jednu dĺžku, ručne"_s)
                << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.varovania().isEmpty()) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(ipe), 0.005);
    }
}

// The sheet's parts list is the parts table drawn on the sheet: the plate
// PL10*200 × 500 (heading "3 off", holes Ø22) with its list as the part
// states it, or with the list's count (5) or length (560) changed. A sound
// list writes the part as its source, exit 0, nothing named; a list that
// disagrees leaves the part manual with the disagreement named once (the
// list's statement and the sheet's other one), on the DXF and on its export
// to DWG alike.
TEST(SheetTexts, AListThatDisagreesWithItsPartIsNamedOnce) {
    using tekla::testy::nc1_rucne;
    const QString pl = nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                 "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\n"
                                 "BO\n  v 100 100 22\n  v 400 100 22\n");
    const struct {
        const char* meno;
        nc1profil::Druh druh;
        const char* text;    // none: as the part states it
        const char* menuje;  // the record's error, none: written
    } pripady[] = {
        {"zdravy", nc1profil::Druh::pocet, nullptr, nullptr},
        {"pocet", nc1profil::Druh::pocet, "5",
         "počet kusov: nadpis „Anz. 3“, kusovník dielu „5“ — výkres neuvádza jeden počet, ručne"},
        {"dlzka", nc1profil::Druh::dlzka, "560",
         "dĺžka dielu: značka dielu „500“, kusovník dielu „560“ — výkres neuvádza jednu dĺžku, ručne | pohľad 1: "
         "dĺžka v mierke 500.0 ≠ 560, kóta celej dĺžky 500 ≠ 560 | žiadny použiteľný pohľad"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const bool dwg : {false, true})
        for (const auto& c : pripady) {
            nc1profil::Volby vo;
            vo.s = 10, vo.poz = "P1", vo.pocet = 3;
            const nc1profil::Druh druh = c.druh;
            const std::string text = c.text ? c.text : "";
            vo.text = [druh, text](const nc1profil::Text& t) {
                return !text.empty() && t.druh == druh ? text : t.text;
            };
            harky.push_back(nc1profil::harok(nc1::parse_text(pl), vo));
            if (dwg) tekla::testy::na_dwg(harky.back());
            mena << QString::fromLatin1(c.meno) + (dwg ? u"_dwg.dxf"_s : u".dxf"_s);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i % std::size(pripady)];
        SCOPED_TRACE(mena[int(i)].toStdString());
        const dxf2nc1_harky::Vysledok& v = out[i];
        ASSERT_EQ(v.riadky.size(), 1u) << spravy(v);
        if (!c.menuje) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            EXPECT_EQ(v.kontrola(), QString()) << spravy(v);
            EXPECT_FALSE(v.varovania().contains(u"tabuľk"_s)) << spravy(v);
            ASSERT_NE(v.diel(), nullptr) << spravy(v);
            EXPECT_EQ(v.diel()->header.quantity, 3);
            ako_zdroj(*v.diel(), nc1::parse_text(pl), 0.06);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        EXPECT_EQ(v.kontrola(), QString::fromUtf8(c.menuje)) << spravy(v);
    }
}

// A hollow section whose sheet states no make is written with the weight of
// the make its name denotes (hot-finished, EN 10210-2: corners 1.5t outside,
// t inside) and now with that make's corner radius too, as its source file
// has them: SHS 100×5 with 7.5 and 14.9 kg/m (it was 10, the cold-formed
// make's, so the NC1-to-STEP converter took 7.5 for the weight with a note);
// RHS 200×100×6 with 9 and 26.83 kg/m. The weights by hand at 7850 kg/m³;
// the converter models the written file as it models the source, without a
// word on its radius.
TEST(SheetTexts, AHollowSectionsRadiusIsTheMakeOfItsWeight) {
    using tekla::testy::nc1_rucne;
    const double pi = 3.14159265358979323846;
    const auto kg_m = [&](double a, double b, double t) {
        const double ro = 1.5 * t, ri = t;
        return (2 * t * (a + b - 2 * t) - (4 - pi) * (ro * ro - ri * ri)) * 7.85e-3;
    };
    const struct {
        const char* profil;
        double a, b, t;
    } pripady[] = {{"SHS100*5", 100, 100, 5}, {"RHS200*100*6", 200, 100, 6}};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<QString> zdroje;
    for (const auto& c : pripady) {
        const std::string a = std::to_string(c.a), b = std::to_string(c.b);
        zdroje.push_back(nc1_rucne(c.profil, "M", 1000, c.a, c.b, c.t, c.t, 1.5 * c.t, {0, 0, 0, 0},
                                   ("AK\n  v 0 0 0\n  1000 0 0\n  1000 " + a + " 0\n  0 " + a + " 0\n  0 0 0\n" +
                                    "AK\n  h 0 0 0\n  1000 0 0\n  1000 " + a + " 0\n  0 " + a + " 0\n  0 0 0\n" +
                                    "AK\n  o 0 0 0\n  1000 0 0\n  1000 " + b + " 0\n  0 " + b + " 0\n  0 0 0\n" +
                                    "AK\n  u 0 0 0\n  1000 0 0\n  1000 " + b + " 0\n  0 " + b + " 0\n  0 0 0\n" +
                                    "BO\n  v 200 40 18\n  v 800 40 18\n")
                                       .c_str()));
        nc1profil::Volby vo;
        vo.profil = c.profil;
        vo.akost = "S355J2H";
        harky.push_back(nc1profil::harok(nc1::parse_text(zdroje.back()), vo));
        mena << QStringLiteral("jakel%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.profil);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        const nc1::Part& p = *v.diel();
        ako_zdroj(p, nc1::parse_text(zdroje[i]), 0.005);
        EXPECT_EQ(p.header.radius, 1.5 * c.t);
        EXPECT_NEAR(p.header.weight_per_m, kg_m(c.a, c.b, c.t), 0.0005);
        static QTemporaryDir dir;
        const QString subor = dir.filePath(QStringLiteral("jakel%1.nc1").arg(i));
        QFile f(subor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p.raw_text.toUtf8());
        f.close();
        const nc1::step::Result s =
            nc1::step::convert_file(subor, dir.filePath(QStringLiteral("s%1").arg(i)), false, false);
        EXPECT_TRUE(s.ok) << s.error.toStdString();
        EXPECT_TRUE(s.complete) << s.warnings.join(u" | "_s).toStdString();
        for (const QString& w : s.warnings) EXPECT_FALSE(w.contains(u"header radius"_s)) << w.toStdString();
        EXPECT_NEAR(s.volume_mm3, objem(zdroje[i]), 1);
    }
}

// The plate ½" × 8" × 24" drawn at 1:12 in decimal inches (24.000, 1.500,
// 21.000, 8.000, 5.000) under a metric title scale that is not its own,
// "1:10": refused naming its dimension in inches, as without a scale text;
// it was read as millimetres and refused by chance ("výška 10.0 nie je
// h=254").
TEST(SheetTexts, ADecimalInchSheetUnderAWrongMetricScaleIsRefusedForItsInches) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL12.7*203.2", "B", 609.6, 203.2, 12.7, 12.7, 12.7, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  609.6 0 0\n  609.6 203.2 0\n  0 203.2 0\n  0 0 0\n"
                                    "BO\n  v 38.1 38.1 20.64\n  v 571.5 38.1 20.64\n  v 38.1 165.1 20.64\n"
                                    "  v 571.5 165.1 20.64\n");
    std::vector<tekla::testy::Harok> harky;
    for (const char* mierka : {"1:10", ""}) {
        nc1profil::Volby vo;
        vo.s = 12, vo.mierka = mierka, vo.profil = "PL0.5*8", vo.poz = "P7";
        // Every dimension in inches, three decimals; the marks and lists in
        // inches too.
        vo.text = [](const nc1profil::Text& t) {
            if (t.druh == nc1profil::Druh::pozdlz || t.druh == nc1profil::Druh::napriec ||
                t.druh == nc1profil::Druh::dlzka)
                return base::py::fmt_f(std::stod(t.text) / 25.4, 3);
            if (t.druh == nc1profil::Druh::znacka_dielu) return std::string("PL0.5*8 ... 24.000 Pos. P7");
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, {u"palce1.dxf"_s, u"palce2.dxf"_s});
    for (const dxf2nc1_harky::Vysledok& v : out) {
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_EQ(v.kontrola(),
                  u"kóty výkresu nie sú metrické (desatinné palce: kóta 24 je v mierke 609.6 mm) — "
                  u"výkres v palcoch sa neprevádza, ručne"_s)
            << spravy(v);
        EXPECT_TRUE(v.nc1.empty());
    }
}

// A perforated plate PL 3 × 240 × 240 at 1:20 with 400 holes Ø5, each drawn
// in its outline as two half circles and none dimensioned: the holes are
// written Ø5 at their places (the drawn radius rounded to a hundredth of a
// drawn unit made them Ø4.8, "Ø z výkresu 4.8", rounded back to 5 by the
// half millimetre), and the positions measured from the drawing are one
// warning with their number, not one per hole (80,000 holes gave 6.5 MB of
// report).
TEST(SheetTexts, APerforatedPlatesHolesAreTheirDrawnSizeUnderOneWarning) {
    std::string bo = "BO\n";
    for (int i = 0; i < 400; ++i)
        bo += "  v " + std::to_string(25 + 10 * (i / 20)) + " " + std::to_string(25 + 10 * (i % 20)) + " 5\n";
    const QString plech =
        tekla::testy::nc1_rucne("PL3*240", "B", 240, 240, 3, 3, 3, 0, {0, 0, 0, 0},
                                ("AK\n  v 0 0 0\n  240 0 0\n  240 240 0\n  0 240 0\n  0 0 0\n" + bo).c_str());
    nc1profil::Volby vo;
    vo.s = 20, vo.diery_v_obryse = true, vo.akost = "S235JR";
    tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech), vo);
    const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"perforovany.dxf"_s);
    EXPECT_EQ(v.kod, 0) << spravy(v);
    EXPECT_EQ(v.varovania(),
              u"pohľad 1: diera plechu nakreslená v obryse (dva polkruhy) — ako kružnica diery — tvar a "
              u"poloha diery sú z obrysu; overiť | 400 dier Ø5: poloha x, y odmeraná z výkresu 1:20, nie "
              u"z kóty (prvá x 25, y 25) — overiť"_s)
        << spravy(v).substr(0, 2000);
    ASSERT_NE(v.diel(), nullptr) << spravy(v).substr(0, 2000);
    ako_zdroj(*v.diel(), nc1::parse_text(plech), 0.005);
}

// Hollow sections bolted through: each hole of the front wall with one of
// the back wall at its place (two of them at one x), the back wall's drawn
// as a dashed circle under the front one's, and the view from above showing
// the holes' edges in each wall or their lines through both walls, the two
// walls' holes in one bolt group or each wall's in its own: the back wall's
// holes take the front ones' places and the written file is the source (the
// tubes were refused, "diera Ø18 v zadnej stene len z hrán v pohľade zhora —
// poloha y neznáma"). A dashed circle on a front hole whose edges the view
// from above shows in the front wall alone is that hole's other end: the file
// holds the front hole only, and a note names the circle.
TEST(HollowSections, HolesThroughBothWallsTakeTheFrontHolesPlaces) {
    using tekla::testy::nc1_rucne;
    const auto jakel = [](const char* profil, double a, double b, double t, const std::string& bo) {
        const std::string sa = nc1harok::text_koty(a), sb = nc1harok::text_koty(b);
        return nc1_rucne(profil, "M", 1000, a, b, t, t, 1.5 * t, {0, 0, 0, 0},
                         ("AK\n  v 0 0 0\n  1000 0 0\n  1000 " + sa + " 0\n  0 " + sa + " 0\n  0 0 0\n" +
                          "AK\n  h 0 0 0\n  1000 0 0\n  1000 " + sa + " 0\n  0 " + sa + " 0\n  0 0 0\n" +
                          "AK\n  o 0 0 0\n  1000 0 0\n  1000 " + sb + " 0\n  0 " + sb + " 0\n  0 0 0\n" +
                          "AK\n  u 0 0 0\n  1000 0 0\n  1000 " + sb + " 0\n  0 " + sb + " 0\n  0 0 0\n" + bo)
                             .c_str());
    };
    const QString rhs = jakel("RHS200*100*6", 200, 100, 6,
                              "BO\n  v 300 60 18\n  v 300 140 18\n  v 700 100 18\n"
                              "BO\n  h 300 60 18\n  h 300 140 18\n  h 700 100 18\n");
    const QString shs = jakel("SHS100*5", 100, 100, 5,
                              "BO\n  v 80 50 22\n  v 920 30 22\n  v 920 70 22\n"
                              "BO\n  h 80 50 22\n  h 920 30 22\n  h 920 70 22\n");
    const QString predna = jakel("RHS200*100*6", 200, 100, 6, "BO\n  v 300 60 18\n  v 700 100 18\n");
    // Openings through both walls beside the bolt holes, up to the walls'
    // flat width (200 − 2·20 = 160 within the cold-formed corners).
    const QString velke = jakel("RHS200*100*8", 200, 100, 8,
                                "BO\n  v 60 100 26\n  v 400 100 80\n  v 700 58 100\n"
                                "BO\n  h 60 100 26\n  h 400 100 80\n  h 700 58 100\n");
    struct Pripad {
        const char* nazov;
        QString nc1;
        nc1profil::Volby vo;
        bool koniec = false;  // a dashed circle drawn on each front hole
    };
    const auto volby = [](double s, bool skrz, std::vector<nc1profil::ZnackaDier> z, const char* profil) {
        nc1profil::Volby v;
        v.s = s, v.zhora = true, v.skrz_steny = skrz, v.znacky = std::move(z), v.profil = profil;
        return v;
    };
    // The back wall's holes only in the lines from above through both walls.
    const auto bez_kruznic = [&](double s, const char* profil) {
        nc1profil::Volby v = volby(s, true, {}, profil);
        v.bez_zadnych_kruznic = true;
        return v;
    };
    const std::vector<Pripad> pripady = {
        {"RHS 200×100×6, each wall's edges, each wall's group and mark", rhs,
         volby(5, false, {{"v", 18, "3*D18"}, {"h", 18, "3*D18"}}, "RHS200*100*6")},
        {"RHS 200×100×6, lines through both walls, one group, one mark", rhs,
         volby(5, true, {{"v", 18, "3 x D18"}}, "RHS200*100*6")},
        {"RHS 200×100×6 at 1:10, lines through both walls, no mark", rhs, volby(10, true, {}, "RHS200*100*6")},
        {"SHS 100×5 at 1:10, lines through both walls, one group", shs,
         volby(10, true, {{"v", 22, "3*D22"}}, "SHS100*5")},
        {"RHS 200×100×6, the front wall's holes alone, each with a dashed circle", predna,
         volby(5, false, {}, "RHS200*100*6"), true},
        {"RHS 200×100×6, lines through both walls, no dashed circle", rhs, bez_kruznic(5, "RHS200*100*6")},
        {"SHS 100×5 at 1:10, lines through both walls, no dashed circle", shs, bez_kruznic(10, "SHS100*5")},
        {"RHS 200×100×8 at 1:40, Ø80 and Ø100, each wall's edges", velke, volby(40, false, {}, "RHS200*100*8")},
        {"RHS 200×100×8 at 1:10, Ø80 and Ø100, no dashed circle", velke, bez_kruznic(10, "RHS200*100*8")},
        {"RHS 200×100×8 at 1:40, Ø80 and Ø100, no dashed circle", velke, bez_kruznic(40, "RHS200*100*8")},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        const nc1::Part zdroj = nc1::parse_text(c.nc1);
        harky.push_back(nc1profil::harok(zdroj, c.vo));
        if (c.koniec) {
            auto& b = harky.back().objekt("Bolt", "1");
            for (const nc1::Hole& o : zdroj.holes)
                harky.back().v.kruh_typ(b, o.x / c.vo.s, o.y / c.vo.s, o.diameter / 2 / c.vo.s, u"DASHED"_s);
        }
        mena << QStringLiteral("skrz%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.kontrola(), u""_s) << spravy(v);
        if (c.koniec)
            for (const char* x : {"300", "700"})
                EXPECT_TRUE(
                    v.info().contains(u"x="_s + QString::fromLatin1(x) +
                                      u": čiarkovaná kružnica Ø18 na diere prednej steny je jej druhý koniec"_s))
                    << spravy(v);
        // A back wall's hole taken from the lines alone is said, at each x.
        if (c.vo.bez_zadnych_kruznic)
            for (const nc1::Hole& o : nc1::parse_text(c.nc1).holes)
                if (o.face == u"h"_s)
                    EXPECT_TRUE(v.info().contains(u"x="_s + base::py::qfmt_g(o.x) + u": diera Ø"_s +
                                                  base::py::qfmt_g(o.diameter) + u" v zadnej stene z hrán"_s))
                        << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(c.nc1), 0.005);
    }
}

namespace {

// The written file against its source, as a description of the first
// difference (empty: the same part): header, holes, every face's corners
// and bevels, within `tol`.
std::string rozdiel(const nc1::Part& p, const nc1::Part& zdroj, double tol) {
    const auto blizko = [&](double a, double b) { return std::fabs(a - b) <= tol; };
    if (p.header.type_code != zdroj.header.type_code || !blizko(p.header.length, zdroj.header.length) ||
        !blizko(p.header.height, zdroj.header.height) || !blizko(p.header.width, zdroj.header.width))
        return "header";
    std::vector<std::tuple<QString, double, double, double>> dv, dz;
    for (const nc1::Hole& o : p.holes) dv.emplace_back(o.face, o.x, o.y, o.diameter);
    for (const nc1::Hole& o : zdroj.holes) dz.emplace_back(o.face, o.x, o.y, o.diameter);
    std::sort(dv.begin(), dv.end());
    std::sort(dz.begin(), dz.end());
    if (dv.size() != dz.size()) return "holes " + std::to_string(dv.size()) + " against " + std::to_string(dz.size());
    for (std::size_t i = 0; i < dv.size(); ++i)
        if (std::get<0>(dv[i]) != std::get<0>(dz[i]) || !blizko(std::get<1>(dv[i]), std::get<1>(dz[i])) ||
            !blizko(std::get<2>(dv[i]), std::get<2>(dz[i])) || std::get<3>(dv[i]) != std::get<3>(dz[i]))
            return "hole " + std::to_string(i);
    for (const char* f : {"v", "o", "u", "h"}) {
        const auto a = normal(rohy(p, f)), b = normal(rohy(zdroj, f));
        if (a.size() != b.size()) return std::string("corners of ") + f;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!blizko(a[i].x, b[i].x) || !blizko(a[i].y, b[i].y) || std::fabs(a[i].uhol - b[i].uhol) > 0.05)
                return std::string("corner ") + std::to_string(i) + " of " + f;
    }
    return {};
}

// One figure of a text changed: its first number 10 greater (a count
// one greater, a count of pieces 1 → 2), the rest as written; with the text
// a record must name: the changed text, of a part mark its length.
std::pair<std::string, std::string> zmena(const nc1profil::Text& t) {
    const QRegularExpression cislo(QStringLiteral(R"(\d+(?:\.\d+)?)"));
    const QString text = QString::fromStdString(t.text);
    const bool mark = t.druh == nc1profil::Druh::znacka_dielu;
    // A part mark's length stands after its "...".
    const QRegularExpressionMatch m = cislo.match(text, mark ? text.indexOf(u"... "_s) + 4 : 0);
    const bool pocet =
        t.druh == nc1profil::Druh::znacka_dier || t.druh == nc1profil::Druh::pocet || t.druh == nc1profil::Druh::nadpis;
    const QString nove = pocet ? QString::number(m.captured().toInt() + 1)
                               : QString::fromStdString(nc1harok::text_koty(m.captured().toDouble() + 10));
    const QString zmeneny = text.left(m.capturedStart()) + nove + text.mid(m.capturedEnd());
    return {zmeneny.toStdString(), (mark ? nove : zmeneny).toStdString()};
}

// A hole mark's diameter changed, its second number 10 greater ("4 X D26"
// → "4 X D36"); a record must name the diameter no hole has.
std::pair<std::string, std::string> zmena_priemeru(const nc1profil::Text& t) {
    const QRegularExpression cislo(QStringLiteral(R"(\d+(?:\.\d+)?)"));
    const QString text = QString::fromStdString(t.text);
    auto it = cislo.globalMatch(text);
    it.next();
    const QRegularExpressionMatch m = it.next();
    const QString nove = QString::fromStdString(nc1harok::text_koty(m.captured().toDouble() + 10));
    return {(text.left(m.capturedStart()) + nove + text.mid(m.capturedEnd())).toStdString(),
            (u"Ø"_s + nove).toStdString()};
}

}  // namespace

// The sound sheets drawn from their files, and each of them with one figure
// it states changed at a time (a hole mark's count in each form, with and
// without its leader, the mark on a far flange's or a back wall's group or
// on a tube's holes through both walls, a dimension along and across, the
// part mark's length, the heading's and the list's count, the list's
// length, a hole mark's diameter): the sound sheets come back as their files, exit 0; a changed one
// may exit 0 only where its written file is the source, and otherwise has a
// record (an error or a warning) naming the changed text.
TEST(StatedFigures, EachChangedFigureIsNamedOrChangesNothing) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL20*400", "B", 400, 400, 20, 20, 20, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  400 0 0\n  400 400 0\n  0 400 0\n  0 0 0\n"
                                    "BO\n  v 50 50 26\n  v 350 50 26\n  v 50 350 26\n  v 350 350 26\n"
                                    "BO\n  v 150 150 18\n  v 250 150 18\n  v 150 250 18\n  v 250 250 18\n");
    const std::string pasnice =
        "AK\n  o 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
        "AK\n  u 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n";
    const QString heb = nc1_rucne("HEB100", "I", 1000, 100, 100, 10, 6, 12, {0, 0, 0, 0},
                                  ("AK\n  v 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n" + pasnice +
                                   "BO\n  o 40 25 18\n  o 40 75 18\n  o 960 25 18\n  o 960 75 18\n"
                                   "BO\n  u 40 25 18\n  u 40 75 18\n  u 960 25 18\n  u 960 75 18\n")
                                      .c_str());
    const QString rhs = nc1_rucne("RHS200*100*6", "M", 1000, 200, 100, 6, 6, 9, {0, 0, 0, 0},
                                  "AK\n  v 0 0 0\n  1000 0 0\n  1000 200 0\n  0 200 0\n  0 0 0\n"
                                  "AK\n  h 0 0 0\n  1000 0 0\n  1000 200 0\n  0 200 0\n  0 0 0\n"
                                  "AK\n  o 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                  "AK\n  u 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                  "BO\n  v 300 60 18\n  v 300 140 18\n  v 700 100 18\n"
                                  "BO\n  h 300 60 18\n  h 300 140 18\n  h 700 100 18\n");
    const QString ovaly = nc1_rucne("PL10*200", "B", 300, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  300 0 0\n  300 200 0\n  0 200 0\n  0 0 0\n"
                                    "BO\n  v 65 100 22 0l 30 0 0\n  v 205 100 22 0l 30 0 0\n");
    struct Harok {
        const char* nazov;
        QString nc1;
        nc1profil::Volby vo;
    };
    const auto volby = [](double s, bool zhora, std::vector<nc1profil::ZnackaDier> z, const char* profil = "") {
        nc1profil::Volby v;
        v.s = s, v.zhora = zhora, v.znacky = std::move(z), v.profil = profil;
        return v;
    };
    nc1profil::Volby skrz = volby(5, true, {{"v", 18, "3 x D18"}}, "RHS200*100*6");
    skrz.skrz_steny = true;
    const std::vector<Harok> zdravé = {
        {"a plate's marks with and without a leader", plech,
         volby(5, false, {{"v", 26, "4 x D26", true}, {"v", 18, "4×D18", false}})},
        {"a HEB 100's marks on both flanges", heb, volby(5, true, {{"o", 18, "4*D18"}, {"u", 18, "4*D18"}})},
        {"an RHS's marks on both walls", rhs, volby(5, true, {{"v", 18, "3*D18"}, {"h", 18, "3*D18"}}, "RHS200*100*6")},
        {"a plate's slots", ovaly, volby(5, false, {{"v", 22, "2 x D22(52x22)"}})},
        {"an RHS bolted through both walls", rhs, skrz},
        {"a plate's marks with a capital X and an f", plech,
         volby(5, false, {{"v", 26, "4 X D26", true}, {"v", 18, "4 x f 18", false}})},
    };
    // The sound sheets, and a pass that lists every text each states.
    struct Beh {
        std::size_t harok;
        std::optional<nc1profil::Text> zmenena;  // none: the sound sheet
        std::string text;                        // the changed text
        std::string meno;                        // what a record must name of it
    };
    std::vector<Beh> behy;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (std::size_t i = 0; i < zdravé.size(); ++i) {
        std::vector<nc1profil::Text> texty;
        nc1profil::Volby vo = zdravé[i].vo;
        vo.text = [&](const nc1profil::Text& t) {
            texty.push_back(t);
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(zdravé[i].nc1), vo));
        behy.push_back({i, std::nullopt, {}, {}});
        for (const nc1profil::Text& t : texty) {
            std::vector<std::pair<std::string, std::string>> zmeny{zmena(t)};
            if (t.druh == nc1profil::Druh::znacka_dier) zmeny.push_back(zmena_priemeru(t));
            for (const auto& par : zmeny) {
                const std::string& nove = par.first;
                const std::string& meno = par.second;
                nc1profil::Volby m = zdravé[i].vo;
                m.text = [&t, nove](const nc1profil::Text& x) {
                    return x.druh == t.druh && x.i == t.i ? nove : x.text;
                };
                harky.push_back(nc1profil::harok(nc1::parse_text(zdravé[i].nc1), m));
                behy.push_back({i, t, nove, meno});
            }
        }
    }
    for (std::size_t i = 0; i < behy.size(); ++i) mena << QStringLiteral("mutacia%1.dxf").arg(i + 1);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    const char* druhy[] = {"along", "across", "hole mark", "part mark", "heading", "list count", "list length"};
    for (std::size_t i = 0; i < behy.size(); ++i) {
        const Beh& b = behy[i];
        const dxf2nc1_harky::Vysledok& v = out[i];
        const nc1::Part zdroj = nc1::parse_text(zdravé[b.harok].nc1);
        SCOPED_TRACE(std::string(zdravé[b.harok].nazov) +
                     (b.zmenena ? std::string(", ") + druhy[static_cast<int>(b.zmenena->druh)] + " " +
                                      std::to_string(b.zmenena->i) + " „" + b.zmenena->text + "“ → „" + b.text + "“"
                                : std::string(", as drawn")));
        const std::string r = v.diel() ? rozdiel(*v.diel(), zdroj, 0.005) : std::string("no file");
        if (!b.zmenena) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            EXPECT_EQ(r, "") << spravy(v);
            continue;
        }
        // A figure the drawing contradicts is named where it stands, in an
        // error or a warning; only a part written as its source may leave
        // with exit 0.
        const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(b.meno)) +
                                      u"(?![\\d.,])"_s);
        EXPECT_TRUE(meno.match(v.kontrola() + u" | "_s + v.varovania()).hasMatch()) << spravy(v);
        if (v.kod == 0) EXPECT_EQ(r, "") << spravy(v);
    }
}

// An IPE 200 × 2000 drawn with a part welded to it in a Part block of its
// own in each view that shows it: a 15 mm end plate standing 20 mm past the
// flanges at the far end (front view and plan), a 10 mm stiffener between
// the flanges at mid-length (front view), a 300 × 150 gusset on the top
// flange with its Ø22 bolt hole (front view), a lug 300 × 30 standing on the
// top flange (front view), of the beam's own proportions. The other part's
// lines and holes are no edges or holes of the beam: the sheet comes back as
// the beam's own file, as it did with the sheet drawing the beam alone, with
// a part mark pointing at the beam's block and without one. Without the
// mark, the lug was taken for a part of the beam as well ("výška 230.0 nie
// je h=200", exit 1). The other part's mark beside it ("P12", "G7") on views
// without the beam's own mark marks that part, not the views (the views were
// taken for "P12": no view of the heading's part, exit 1; the gusset's hole
// was asked of the beam). A beam's hole moved in the plan alone is still
// named with the gusset there, and a mark of another number beside the beam
// itself still keeps its view from the heading's part, named.
namespace {

// With `okno`, a window 200 × 80 in the web at x 400, y 60.
nc1::Part ipe_2000(bool okno = false) {
    const std::string bloky = std::string("AK\n  v 0 0 0\n  2000 0 0\n  2000 200 0\n  0 200 0\n  0 0 0\n") +
                              (okno ? "IK\n  v 400 60 0\n  600 60 0\n  600 140 0\n  400 140 0\n  400 60 0\n" : "") +
                              "AK\n  o 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                              "AK\n  u 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                              "BO\n  v 100 70 18\n  v 100 130 18\n  o 300 30 18\n"
                              "  o 300 70 18\n";
    return nc1::parse_text(
        tekla::testy::nc1_rucne("IPE200", "I", 2000, 200, 100, 8.5, 5.6, 12, {0, 0, 0, 0}, bloky.c_str()));
}

// The drawn extent (x0, y0, x1, y1) of the blocks that draw the parts of
// view `vid` ("Part-…", one for each part the export shows in it).
std::array<double, 4> rozsah_dielu(tekla::testy::Harok& h, const QString& vid) {
    std::array<double, 4> r{1e300, 1e300, -1e300, -1e300};
    for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all()) {
        if (!blok->name().startsWith(u"Part-"_s) || blok->name().section(u" - "_s, -1) != vid) continue;
        for (dxf::entities::Entity* e : blok->query("LINE"))
            for (const char* bod : {"start", "end"}) {
                const dxf::tags::Vec3 p = e->dxf().get_vec3(bod);
                r[0] = std::min(r[0], p.x), r[1] = std::min(r[1], p.y);
                r[2] = std::max(r[2], p.x), r[3] = std::max(r[3], p.y);
            }
    }
    return r;
}

}  // namespace

TEST(SeenParts, AnotherPartsBlockInAViewIsNoEdgeOfThePart) {
    const nc1::Part diel = ipe_2000(), s_oknom = ipe_2000(true);
    constexpr double S = 10;
    enum class Iny { ziadny, koncova_doska, vystuha, plech_na_pasnici, nalitok, ucho };
    const struct {
        const char* nazov;
        Iny iny;
        const char* znacka = nullptr;  // the other part's mark beside it; the beam's own left out
        bool posunuta = false;         // a flange hole of the beam 30 mm on in the plan alone
        const char* chyba = nullptr;
        bool znacka_pri_nosniku = false;  // the mark beside the beam instead
        bool bez_znacky = false;          // no part mark whose leader points at the beam's block
        bool dwg = false;                 // as the export to DWG writes it (arcs as chords)
        bool nosnik_druhy = false;        // the beam's block after the other part's in each view
        bool okno = false;                // the beam with a window in its web
    } pripady[] = {
        {"the beam alone", Iny::ziadny},
        {"end plate in the front view and the plan", Iny::koncova_doska},
        {"end plate marked P12", Iny::koncova_doska, "P12"},
        {"stiffener in the front view", Iny::vystuha},
        // Its mark inside the beam's outline, half a unit off the stiffener.
        {"stiffener marked S5", Iny::vystuha, "S5"},
        {"stiffener marked S5, a flange hole moved in the plan", Iny::vystuha, "S5", true,
         "diera Ø18 v pásnici o pri x 330, bočný pohľad ju nekreslí"},
        {"stiffener marked S5, DWG", Iny::vystuha, "S5", false, nullptr, false, false, true},
        {"stiffener, the mark 1009 inside the beam's outline", Iny::vystuha, "1009", false,
         "pohľad sa pri čítaní dielu nepoužil (značka „1009“", true},
        {"gusset on the top flange", Iny::plech_na_pasnici},
        {"gusset marked G7", Iny::plech_na_pasnici, "G7"},
        {"gusset marked G7, a flange hole moved in the plan", Iny::plech_na_pasnici, "G7", true,
         "diera Ø18 v pásnici o pri x 330, bočný pohľad ju nekreslí"},
        {"gusset, the mark 1009 beside the beam", Iny::plech_na_pasnici, "1009", false,
         "pohľad sa pri čítaní dielu nepoužil (značka „1009“", true},
        {"lug on the top flange", Iny::nalitok},
        // Its top an arc round a Ø40 hole, both in the lug's own block.
        {"lifting lug with an arc and a hole", Iny::ucho},
        {"lifting lug marked L3", Iny::ucho, "L3"},
        {"lifting lug marked L3, DWG", Iny::ucho, "L3", false, nullptr, false, false, true},
        {"lifting lug, a flange hole moved in the plan", Iny::ucho, nullptr, true,
         "diera Ø18 v pásnici o pri x 330, bočný pohľad ju nekreslí"},
        {"the beam alone, no part mark", Iny::ziadny, nullptr, false, nullptr, false, true},
        {"end plate, no part mark", Iny::koncova_doska, nullptr, false, nullptr, false, true},
        {"stiffener, no part mark", Iny::vystuha, nullptr, false, nullptr, false, true},
        {"lug on the top flange, no part mark", Iny::nalitok, nullptr, false, nullptr, false, true},
        // The beam's mark narrows the view to the beam's block when that
        // block comes second, its lines no longer where the view's list of
        // blocks had them.
        {"end plate, the beam's block second", Iny::koncova_doska, nullptr, false, nullptr, false, false, false, true},
        {"end plate, the beam's block second, a window in its web", Iny::koncova_doska, nullptr, false, nullptr, false,
         false, false, true, true},
        {"end plate, a window in the beam's web", Iny::koncova_doska, nullptr, false, nullptr, false, false, false,
         false, true},
        {"stiffener, the beam's block second", Iny::vystuha, nullptr, false, nullptr, false, false, false, true},
        {"gusset, the beam's block second", Iny::plech_na_pasnici, nullptr, false, nullptr, false, false, false, true},
        {"lifting lug, the beam's block second", Iny::ucho, nullptr, false, nullptr, false, false, false, true},
        {"lifting lug, the beam's block second, DWG", Iny::ucho, nullptr, false, nullptr, false, false, true, true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = S;
        vo.zhora = true;
        vo.poz = "1001";
        vo.bez_znacky_dielu = c.znacka != nullptr || c.bez_znacky;
        harky.push_back(nc1profil::harok(c.okno ? s_oknom : diel, vo));
        tekla::testy::Harok& h = harky.back();
        QStringList vidy;
        for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all())
            if (blok->name().startsWith(u"Part-"_s) && !vidy.contains(blok->name().section(u" - "_s, -1)))
                vidy << blok->name().section(u" - "_s, -1);
        ASSERT_EQ(vidy.size(), 2) << vidy.join(u", "_s).toStdString();
        QStringList bloky_nosnika;
        for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all())
            if (blok->name().startsWith(u"Part-"_s)) bloky_nosnika << blok->name();
        const std::array<std::array<double, 4>, 2> r{rozsah_dielu(h, vidy[0]), rozsah_dielu(h, vidy[1])};
        if (c.iny == Iny::koncova_doska)
            for (std::size_t i = 0; i < 2; ++i) {
                const QByteArray vid = vidy[static_cast<qsizetype>(i)].toUtf8();
                h.diel(vid.constData()).obdlznik(r[i][2], r[i][1] - 20 / S, r[i][2] + 15 / S, r[i][3] + 20 / S);
                if (c.znacka) h.znacka(vid.constData(), c.znacka, r[i][2] + 25 / S, r[i][3] + 30 / S);
            }
        // The front view: the taller of the two.
        const std::size_t f = r[0][3] - r[0][1] > r[1][3] - r[1][1] ? 0 : 1;
        const QByteArray vid_f = vidy[static_cast<qsizetype>(f)].toUtf8();
        if (c.iny == Iny::vystuha) {
            h.diel(vid_f.constData())
                .obdlznik(r[f][0] + 995 / S, r[f][1] + 8.5 / S, r[f][0] + 1005 / S, r[f][3] - 8.5 / S);
            if (c.znacka_pri_nosniku) h.znacka(vid_f.constData(), c.znacka, r[f][0] + 500 / S, r[f][3] - 50 / S);
            else if (c.znacka)
                h.znacka(vid_f.constData(), c.znacka, r[f][0] + 1010 / S, (r[f][1] + r[f][3]) / 2);
        }
        if (c.iny == Iny::ucho) {
            // 100 wide and 120 tall on the top flange, the top a half circle
            // of R50 round a Ø40 hole.
            const double x0 = r[f][0], hore = r[f][3];
            tekla::testy::Harok::Diel u = h.diel(vid_f.constData());
            u.ciara(x0 + 950 / S, hore, x0 + 1050 / S, hore)
                .ciara(x0 + 950 / S, hore, x0 + 950 / S, hore + 70 / S)
                .ciara(x0 + 1050 / S, hore, x0 + 1050 / S, hore + 70 / S);
            h.v.oblk(u.b, x0 + 1000 / S, hore + 70 / S, 50 / S, 0, 180);
            h.v.kruh(u.b, x0 + 1000 / S, hore + 70 / S, 20 / S);
            if (c.znacka) h.znacka(vid_f.constData(), c.znacka, x0 + 1060 / S, hore + 100 / S);
        }
        if (c.iny == Iny::plech_na_pasnici) {
            const double x0 = r[f][0], hore = r[f][3];
            h.diel(vid_f.constData()).obdlznik(x0 + 800 / S, hore, x0 + 1100 / S, hore + 150 / S);
            h.diery(vid_f.constData(), {{x0 + 950 / S, hore + 75 / S}}, 22 / S);
            if (c.znacka) {
                if (c.znacka_pri_nosniku) h.znacka(vid_f.constData(), c.znacka, x0 + 500 / S, hore - 50 / S);
                else
                    h.znacka(vid_f.constData(), c.znacka, x0 + 1110 / S, hore + 150 / S);
            }
        }
        if (c.posunuta) {
            // The plan's circle of the flange hole at x 300, y 30.
            const std::array<double, 4>& p = r[1 - f];
            bool posunuty = false;
            for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all()) {
                if (!blok->name().startsWith(u"Bolt-"_s) || blok->name().section(u" - "_s, -1) != vidy[1 - f]) continue;
                for (dxf::entities::Entity* e : blok->query("CIRCLE")) {
                    const dxf::tags::Vec3 k = e->dxf().get_vec3("center");
                    if (posunuty || std::fabs(k.x - (p[0] + 300 / S)) > 0.01) continue;
                    e->dxf().set("center", dxf::tags::Value(dxf::tags::Vec3{k.x + 30 / S, k.y, 0}));
                    posunuty = true;
                }
            }
            ASSERT_TRUE(posunuty);
        }
        if (c.iny == Iny::nalitok) {
            // 300 × 30 at mid-length: the beam's 2000 × 200 at a tenth of its size.
            const std::size_t i = r[0][3] - r[0][1] > r[1][3] - r[1][1] ? 0 : 1;
            h.diel(vidy[static_cast<qsizetype>(i)].toUtf8().constData())
                .obdlznik(r[i][0] + 850 / S, r[i][3], r[i][0] + 1150 / S, r[i][3] + 30 / S);
        }
        if (c.nosnik_druhy) {
            std::vector<dxf::entities::Entity*> vlozene;
            for (dxf::entities::Entity* e : h.v.model().query("INSERT"))
                if (bloky_nosnika.contains(e->dxf().get_str("name"))) vlozene.push_back(e);
            ASSERT_EQ(vlozene.size(), 2u);
            for (dxf::entities::Entity* e : vlozene) {
                const QString meno = e->dxf().get_str("name");
                h.v.model().delete_entity(e);
                h.v.vloz(h.v.model(), meno);
            }
        }
        if (c.dwg) tekla::testy::na_dwg(h);
        mena << QStringLiteral("videny_diel%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        odmietnuty_alebo_zdroj(out[i], pripady[i].chyba, pripady[i].okno ? s_oknom : diel);
        if (!pripady[i].chyba && out[i].diel()) EXPECT_EQ(out[i].diel()->header.piece, u"1001"_s);
    }
}

// Slots at ±45° in a web, each two half circles and two lines: an IPE 300
// and a UPN 200, at 1:10, DXF and DWG. The reader took each half circle
// between its two ends rounded to tenths, whose chord (17.96 for a slot 18
// wide) no longer holds a half circle of R 8.98: the written cut-out lost its
// arcs, reached only its corners (x 579.5–620.5 for a slot 40 long at x 600,
// 576.9–623.1 by hand) and the view check refused the sheet. Each comes back
// as its source: its ends' points of least and most x and y its corners.
TEST(ViewCheck, ASlotAtAnAngleInAWebComesBackAsItsSlot) {
    // The slot's ring counter-clockwise: its sides, and each end's half
    // circle with its points at 0°, 90°, 180° and 270° as corners.
    const auto drazka = [](double x, double y, double ls, double d, double uhol) {
        const double u = base::py::radians(uhol), R = d / 2, ex = std::cos(u), ey = std::sin(u);
        const double ax = x - ls / 2 * ex, ay = y - ls / 2 * ey, bx = x + ls / 2 * ex, by = y + ls / 2 * ey;
        std::string out = "IK\n";
        const auto bod = [&](double px, double py, double r) {
            out += (out == "IK\n" ? "  v " : "  ") + base::py::qfmt_f(px, 2).toStdString() + " " +
                   base::py::qfmt_f(py, 2).toStdString() + " " + base::py::qfmt_f(r, 2).toStdString() + "\n";
        };
        // The half circle about (cx, cy) from angle a0 on.
        const auto polkruh = [&](double cx, double cy, double a0) {
            bod(cx + R * std::cos(a0), cy + R * std::sin(a0), R);
            for (int k = -4; k <= 8; ++k) {
                const double a = k * std::numbers::pi / 2;
                if (a > a0 + 0.01 && a < a0 + std::numbers::pi - 0.01)
                    bod(cx + R * std::cos(a), cy + R * std::sin(a), R);
            }
        };
        const double dolu = u - std::numbers::pi / 2;
        bod(ax + R * std::cos(dolu), ay + R * std::sin(dolu), 0);
        polkruh(bx, by, dolu);
        bod(bx - R * std::cos(dolu), by - R * std::sin(dolu), 0);
        polkruh(ax, ay, dolu + std::numbers::pi);
        bod(ax + R * std::cos(dolu), ay + R * std::sin(dolu), 0);
        return out;
    };
    struct Pripad {
        const char* nazov;
        const char *profil, *kod;
        double h, b, tf, tw, r;
        double x, y, ls, d, uhol;
    };
    const Pripad pripady[] = {
        {"IPE 300, +45°", "IPE300", "I", 300, 150, 10.7, 7.1, 15, 600, 150, 40, 18, 45},
        {"IPE 300, −45°", "IPE300", "I", 300, 150, 10.7, 7.1, 15, 600, 150, 40, 18, -45},
        {"UPN 200, +45°", "UPN200", "U", 200, 75, 11.5, 8.5, 11.5, 400, 100, 30, 14, 45},
        {"UPN 200, 30°", "UPN200", "U", 200, 75, 11.5, 8.5, 11.5, 400, 100, 30, 14, 30},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<nc1::Part> zdroje;
    for (const Pripad& c : pripady)
        for (const bool dwg : {false, true}) {
            const auto ak = [](const char* f, double w) {
                const std::string W = base::py::qfmt_g(w).toStdString();
                return std::string("AK\n  ") + f + " 0 0 0\n  1200 0 0\n  1200 " + W + " 0\n  0 " + W + " 0\n  0 0 0\n";
            };
            const std::string bloky = ak("v", c.h) + drazka(c.x, c.y, c.ls, c.d, c.uhol) + ak("o", c.b) + ak("u", c.b);
            zdroje.push_back(nc1::parse_text(tekla::testy::nc1_rucne(c.profil, c.kod, 1200, c.h, c.b, c.tf, c.tw, c.r,
                                                                     {0, 0, 0, 0}, bloky.c_str())));
            nc1profil::Volby v;
            v.s = 10, v.celny = true;
            harky.push_back(nc1profil::harok(zdroje.back(), v));
            if (dwg) tekla::testy::na_dwg(harky.back());
            mena << QStringLiteral("drazka%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i / 2];
        SCOPED_TRACE(std::string(c.nazov) + (i % 2 ? ", DWG" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), zdroje[i], 0.06);
        // Its reach by hand: half its length along each axis and its radius.
        const double u = base::py::radians(c.uhol);
        const double dx = c.ls / 2 * std::fabs(std::cos(u)) + c.d / 2, dy = c.ls / 2 * std::fabs(std::sin(u)) + c.d / 2;
        const QString rozsah = u"výrez v stojine x "_s + base::py::qfmt_g(base::py::round(c.x - dx, 1)) + u"–"_s +
                               base::py::qfmt_g(base::py::round(c.x + dx, 1)) + u", y "_s +
                               base::py::qfmt_g(base::py::round(c.y - dy, 1)) + u"–"_s +
                               base::py::qfmt_g(base::py::round(c.y + dy, 1));
        EXPECT_TRUE(v.info().contains(rozsah)) << rozsah.toStdString() << "\n" << spravy(v);
    }
}

// The slots of a Tekla plate sheet against the plate's material, as the
// flat readers' are (Dxf2nc1Listy.ASlotOutOfItsPlatesMaterialIsNamed): a
// plate PL10 300 × 200 with its corners chamfered 50, and one 600 × 400
// with a window (200, 100)–(400, 300), each file drawn as its sheet at 1:5.
// A slot across the chamfer, across the window's edge, or in the window's
// empty space was written as drawn (exit 0): now the record names the slot
// and the edge. Each sound twin, beside the same edge up to 2 mm clear (one
// along y under the top edge), comes back as its file: every slot row
// exact (an NC1 row starts at the first end's centre).
TEST(SlotsInTheMaterial, ASlotOutOfATeklaPlatesMaterialIsNamed) {
    const std::string skosene =
        "AK\n  v 50 0 0\n  250 0 0\n  300 50 0\n  300 150 0\n  250 200 0\n  50 200 0\n  0 150 0\n  0 50 0\n"
        "  50 0 0\n";
    const std::string s_oknom =
        "AK\n  v 0 0 0\n  600 0 0\n  600 400 0\n  0 400 0\n  0 0 0\n"
        "IK\n  v 200 100 0\n  400 100 0\n  400 300 0\n  200 300 0\n  200 100 0\n";
    const auto plech = [](double L, double W, const std::string& obrys, const std::string& ovaly) {
        return tekla::testy::nc1_rucne(W == 200 ? "PL10*200" : "PL10*400", "B", L, W, 10, 10, 10, 0, {0, 0, 0, 0},
                                       (obrys + "BO\n" + ovaly).c_str());
    };
    const struct {
        const char* nazov;
        QString nc1;
        const char* chyba;  // none: the sheet is sound
    } pripady[] = {
        {"across the chamfer", plech(300, 200, skosene, "  v 15 20 22 0l 30 0 0\n  v 250 150 22\n"),
         "oválna diera Ø22 × 52 pozdĺž x na ploche v (x=30, y=20) pretína obrys AK (hrana z x=0 y=50 do x=50 y=0)"},
        // 12.7 off the chamfer's line, 2 over the bottom edge; 1 under the top.
        {"beside the chamfer and the top edge",
         plech(300, 200, skosene, "  v 55 13 22 0l 30 0 0\n  v 150 148 22 0l 0 40 0\n  v 250 150 22\n"), nullptr},
        {"across the window's edge", plech(600, 400, s_oknom, "  v 180 200 22 0l 40 0 0\n  v 550 350 22\n"),
         "oválna diera Ø22 × 62 pozdĺž x na ploche v (x=200, y=200) pretína výrez IK 1 (hrana "},
        {"beside the window's edge", plech(600, 400, s_oknom, "  v 158 200 22 0l 30 0 0\n  v 550 350 22\n"), nullptr},
        {"in the window", plech(600, 400, s_oknom, "  v 280 200 22 0l 40 0 0\n  v 550 350 22\n"),
         "oválna diera Ø22 × 62 pozdĺž x na ploche v (x=300, y=200) leží vo výreze IK 1"},
        {"under the window", plech(600, 400, s_oknom, "  v 280 88 22 0l 40 0 0\n  v 550 350 22\n"), nullptr},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1";
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        mena << QStringLiteral("oval%1.dxf").arg(mena.size());
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        const dxf2nc1_harky::Vysledok& v = out[i];
        SCOPED_TRACE(c.nazov);
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.kontrola().isEmpty()) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no one file written\n" << spravy(v);
            continue;
        }
        const nc1::Part zdroj = nc1::parse_text(c.nc1);
        EXPECT_EQ(rozdiel(*v.diel(), zdroj, 0.005), "") << spravy(v);
        const auto ovaly = [](const nc1::Part& p) {
            std::multiset<std::tuple<QString, double, double, double, bool, double, double>> m;
            for (const nc1::Hole& o : p.holes) m.insert({o.face, o.x, o.y, o.diameter, o.slot, o.slot_dx, o.slot_dy});
            return m;
        };
        EXPECT_EQ(ovaly(*v.diel()), ovaly(zdroj));
    }
}

// The radius, diameter and angular DIMENSIONs of a view, each with its text
// stating a figure: a plate PL12*300 × 1000 with a hole Ø22 at 1:10, a
// plate PL10*200 cut at 30° across its end (115.47 over its width of 200,
// 29.9996° by hand). A radius "R12" at the hole passed unheld with exit 0, as
// did an angle "31°" at the cut; a diameter "%%c22" that agrees was refused
// as a figure whose lines measure nothing, and a straight DIMENSION beside a
// radius in one block was not read. Each figure is held against what its
// points draw at the view's scale: a figure as drawn comes back as its
// source, one a millimetre or a degree off names both; in the DXF form and
// the DWG form alike.
TEST(ViewCheck, ARadiusDiameterOrAngleDimensionIsHeldAgainstTheDrawing) {
    using dxf::tags::Value;
    using dxf::tags::Vec3;
    const QString plech = tekla::testy::nc1_rucne("PL12*300", "B", 1000, 300, 12, 12, 12, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  1000 0 0\n  1000 300 0\n  0 300 0\n  0 0 0\n"
                                                  "BO\n  v 100 150 22\n  v 900 150 22\n");
    const QString sikmy = tekla::testy::nc1_rucne("PL10*200", "B", 915.47, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  800 0 0\n  915.47 200 0\n  0 200 0\n  0 0 0\n"
                                                  "BO\n  v 60 100 18\n");
    enum class Druh { polomer, priemer, uhol3, uhol2, dlzka_a_polomer };
    const struct {
        const char* nazov;
        Druh druh;
        const char* text;
        const char* chyba;  // the record naming it; none: the sheet is sound
    } pripady[] = {
        {"R11 at a hole Ø22", Druh::polomer, "R11", nullptr},
        {"R12 at a hole Ø22", Druh::polomer, "R12", "kóta „R12“ ≠ R11 v kresbe (mierka 1:10)"},
        {"R10 at a hole Ø22", Druh::polomer, "R10", "kóta „R10“ ≠ R11 v kresbe (mierka 1:10)"},
        {"Ø22 on a radius at a hole Ø22", Druh::polomer, "Ø22", nullptr},
        {"%%c22 at a hole Ø22", Druh::priemer, "%%c22", nullptr},
        {"%%c23 at a hole Ø22", Druh::priemer, "%%c23", "kóta „%%c23“ ≠ Ø22 v kresbe (mierka 1:10)"},
        {"R11 on a diameter at a hole Ø22", Druh::priemer, "R11", nullptr},
        {"30° at a 30° cut", Druh::uhol3, "30°", nullptr},
        {"30%%d at a 30° cut", Druh::uhol3, "30%%d", nullptr},
        {"31° at a 30° cut", Druh::uhol3, "31°", "kóta uhla „31°“ ≠ 30° v kresbe"},
        {"30.5° at a 30° cut", Druh::uhol3, "30.5°", "kóta uhla „30.5°“ ≠ 30° v kresbe"},
        {"150° on two lines at a 30° cut", Druh::uhol2, "150°", nullptr},
        {"16° on two lines at a 30° cut", Druh::uhol2, "16°", "kóta uhla „16°“ ≠ 30° v kresbe"},
        {"1000 beside R11 in one block", Druh::dlzka_a_polomer, "1000", nullptr},
        {"1001 beside R11 in one block", Druh::dlzka_a_polomer, "1001", "1001"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady)
        for (const bool dwg : {false, true}) {
            const bool uhol = c.druh == Druh::uhol3 || c.druh == Druh::uhol2;
            nc1profil::Volby vo;
            vo.s = 10;
            harky.push_back(nc1profil::harok(nc1::parse_text(uhol ? sikmy : plech), vo));
            tekla::testy::Harok& h = harky.back();
            dxf::entities::BaseLayout& b = h.objekt("StraightDimension", "1");
            const QString text = QString::fromUtf8(c.text);
            const auto kota = [&](long long typ, const QString& t,
                                  std::initializer_list<std::pair<const char*, Vec3>> body) {
                dxf::entities::Dimension* d = b.add_linear_dim({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0, t);
                d->dxf().set("dimtype", Value(typ));
                for (const auto& [meno, p] : body) d->dxf().set(meno, Value(p));
            };
            // The hole at x 100, y 150: its centre and the point at 45° on its circle.
            const double k = 11 / 10.0 / std::sqrt(2.0);
            switch (c.druh) {
                case Druh::polomer:
                    kota(4, text, {{"defpoint", {10, 15, 0}}, {"defpoint4", {10 + k, 15 + k, 0}}});
                    break;
                case Druh::priemer:
                    kota(3, text, {{"defpoint", {10 - k, 15 - k, 0}}, {"defpoint4", {10 + k, 15 + k, 0}}});
                    break;
                case Druh::uhol3:
                    // About the cut's lower corner: the square end's upright, the cut edge.
                    kota(5, text,
                         {{"defpoint", {85, 12, 0}},
                          {"defpoint2", {80, 20, 0}},
                          {"defpoint3", {91.547, 20, 0}},
                          {"defpoint4", {80, 0, 0}}});
                    break;
                case Druh::uhol2:
                    kota(2, text,
                         {{"defpoint2", {80, 0, 0}},
                          {"defpoint3", {80, 20, 0}},
                          {"defpoint4", {80, 0, 0}},
                          {"defpoint", {91.547, 20, 0}},
                          {"defpoint5", {85, 12, 0}}});
                    break;
                case Druh::dlzka_a_polomer:
                    b.add_linear_dim({0, -12, 0}, {0, 0, 0}, {100, 0, 0}, 0.0, text);
                    kota(4, u"R11"_s, {{"defpoint", {10, 15, 0}}, {"defpoint4", {10 + k, 15 + k, 0}}});
                    break;
            }
            if (dwg) tekla::testy::na_dwg(h);
            mena << QStringLiteral("oblukova_kota%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i / 2];
        SCOPED_TRACE(std::string(c.nazov) + (i % 2 ? ", DWG" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << c.chyba << "\n" << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        const bool uhol = c.druh == Druh::uhol3 || c.druh == Druh::uhol2;
        ako_zdroj(*v.diel(), nc1::parse_text(uhol ? sikmy : plech), 0.06);
    }
}

// The same DIMENSIONs drawn as entities of the model space beside the view's
// blocks, as a sheet edited after its export holds them: a radius "R12" at
// the hole Ø22, a diameter "%%c23" at it, an angle "31°" at the 30° cut and
// a straight "1001" along the plate of 1000 passed with exit 0 and no
// record, as nothing held them. Each is held as a dimension block's of the
// view whose extent holds its points: a figure as drawn comes back as its
// source, one off names both; one by no view is the sheet's account's.
TEST(ViewCheck, ADimensionInTheModelSpaceBesideTheViewsIsHeldAgainstTheDrawing) {
    using dxf::tags::Value;
    using dxf::tags::Vec3;
    const QString plech = tekla::testy::nc1_rucne("PL12*300", "B", 1000, 300, 12, 12, 12, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  1000 0 0\n  1000 300 0\n  0 300 0\n  0 0 0\n"
                                                  "BO\n  v 100 150 22\n  v 900 150 22\n");
    const QString sikmy = tekla::testy::nc1_rucne("PL10*200", "B", 915.47, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  800 0 0\n  915.47 200 0\n  0 200 0\n  0 0 0\n"
                                                  "BO\n  v 60 100 18\n");
    enum class Druh { polomer, priemer, uhol, dlzka, mimo };
    const struct {
        const char* nazov;
        Druh druh;
        const char* text;
        const char* chyba;  // the record naming it; none: the sheet is sound
    } pripady[] = {
        {"R11 at a hole Ø22", Druh::polomer, "R11", nullptr},
        {"R12 at a hole Ø22", Druh::polomer, "R12", "pohľad 1: kóta „R12“ ≠ R11 v kresbe (mierka 1:10)"},
        {"%%c22 at a hole Ø22", Druh::priemer, "%%c22", nullptr},
        {"%%c23 at a hole Ø22", Druh::priemer, "%%c23", "pohľad 1: kóta „%%c23“ ≠ Ø22 v kresbe (mierka 1:10)"},
        {"30° at a 30° cut", Druh::uhol, "30°", nullptr},
        {"31° at a 30° cut", Druh::uhol, "31°", "pohľad 1: kóta uhla „31°“ ≠ 30° v kresbe"},
        {"1000 along the plate", Druh::dlzka, "1000", nullptr},
        {"1001 along the plate", Druh::dlzka, "1001", "pohľad 1: kóta 1001 pozdĺž dielu ≠ 1000 v kresbe"},
        {"R11 by no view", Druh::mimo, "R11", "ktoré žiadne čítanie nevzalo ani nepomenovalo: kóta „R11“"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.druh == Druh::uhol ? sikmy : plech), vo));
        tekla::testy::Harok& h = harky.back();
        dxf::entities::BaseLayout& m = h.v.model();
        const QString text = QString::fromUtf8(c.text);
        const auto kota = [&](long long typ, std::initializer_list<std::pair<const char*, Vec3>> body) {
            dxf::entities::Dimension* d = m.add_linear_dim({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0, text);
            d->dxf().set("dimtype", Value(typ));
            for (const auto& [meno, p] : body) d->dxf().set(meno, Value(p));
        };
        const double k = 11 / 10.0 / std::sqrt(2.0);
        switch (c.druh) {
            case Druh::polomer: kota(4, {{"defpoint", {10, 15, 0}}, {"defpoint4", {10 + k, 15 + k, 0}}}); break;
            case Druh::priemer: kota(3, {{"defpoint", {10 - k, 15 - k, 0}}, {"defpoint4", {10 + k, 15 + k, 0}}}); break;
            case Druh::uhol:
                kota(5, {{"defpoint", {85, 12, 0}},
                         {"defpoint2", {80, 20, 0}},
                         {"defpoint3", {91.547, 20, 0}},
                         {"defpoint4", {80, 0, 0}}});
                break;
            case Druh::dlzka: m.add_linear_dim({0, -12, 0}, {0, 0, 0}, {100, 0, 0}, 0.0, text); break;
            case Druh::mimo: kota(4, {{"defpoint", {500, 15, 0}}, {"defpoint4", {500 + k, 15 + k, 0}}}); break;
        }
        mena << QStringLiteral("kota_v_modeli%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << c.chyba << "\n" << spravy(v);
            // A figure by no view says nothing of the part: its file stands.
            EXPECT_EQ(v.nc1.empty(), c.druh != Druh::mimo);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        ako_zdroj(*v.diel(), nc1::parse_text(c.druh == Druh::uhol ? sikmy : plech), 0.06);
    }
}

}  // namespace dxf2nc1_tekla_test
