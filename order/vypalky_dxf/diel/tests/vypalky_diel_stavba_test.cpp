// The flame-cut part builder through the driver: the sample files end to
// end, and small synthetic parts for its stages and their messages.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "testsupport/fixtures.hpp"
#include "order/vypalky_dxf/tests/vypalky_pomoc.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace vypalky_diel_stavba_test {

using namespace order::vypalky_dxf;
using namespace order::vypalky_dxf::diel;

using VzorkaVypalkov = vypalkytest::VzorkaVykresu;
using drawing::diery::Vysledok;

namespace {


using namespace Qt::StringLiterals;


// Reads a drawing held in memory. The document goes in together with a path that need not exist on
// disk; the stem of the default path, K7, is what later shows up in the drawn name "výpalok K7
// 300x100". An empty `k` means the part is built without any order context.
std::vector<Vysledok> precitaj(VzorkaVypalkov& v, const char* cesta = "/x/K7.dxf", ZKontextu k = {}) {
    return spracuj(base::to_q(cesta), &v.doc(), sluzby_vypalkov(std::move(k)));
}
// Takes two opposite corners, not a corner and a size, so the sides are x1 − x0 and y1 − y0. With
// x0 < x1 and y0 < y1 the closed loop runs counter-clockwise.
void vypalky_diel_stavba_obdlznik(VzorkaVypalkov& v, double x0, double y0, double x1, double y1, const char* vrstva = "0") {
    v.model().add_lwpolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, VzorkaVypalkov::vrstva(base::to_q(vrstva)));
}
// The default spot (−50, −50) lies outside the outlines drawn in these tests, so the text cannot
// be taken for something inside the part. Several texts of one drawing may share the spot; they
// are still read one by one.
void vypalky_diel_stavba_text(VzorkaVypalkov& v, const char* t, double x = -50, double y = -50) {
    v.text_vo_vrstve(v.model(), base::to_q(t), x, y, u"0"_s);
}

// Only the beginning of the message. The rounded width and the closing words depend on the part,
// so a test appends them ("119) do poľa Profil" for a width of 119.2) or compares with startsWith.
const QString BEZ_POPISU = u"výpalok bez popisu dielu — hrúbka plechu sa z kresby 1:1 určiť nedá; zadaj profil plechu " u"(napr. PL10*"_s;

// Needs the folder of sample drawings and is skipped without it. It runs the files through the
// real path on disk, while the other tests build their drawings in memory.
TEST(DielVypalku, SampleFilesEndToEnd) {
    const QString priecinok = testsupport::fixture(u"dxf2gcode-plasma/dxf"_s);
    if (priecinok.isEmpty()) GTEST_SKIP() << "sample files not found";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Copies a sample into a folder of its own, such as Stir_1.dxf.d/Stir_1.dxf, and returns the
    // path of the copy. The builder may look at files around the drawing, so the neighbours from
    // the sample folder must not take part in the result.
    auto sam = [&](const char* meno) {
        const QString d = tmp.filePath(base::to_q(meno) + u".d"_s);
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(base::to_q(meno));
        QFile::copy(QDir(priecinok).filePath(base::to_q(meno)), c);
        return c;
    };
    // One set of services serves the whole test, so the files below are also read one after
    // another through the same object.
    const SluzbyVypalku s = sluzby_vypalkov();
    {
        // With nullptr in place of a document the path is the only source of the drawing, so the
        // loading of the file is tested too.
        const auto r = spracuj(sam("Stir_1.dxf"), nullptr, s);
        ASSERT_EQ(r.size(), 1u);
        const Vysledok& x = r[0];
        EXPECT_EQ(x.pozicia, u"Stir_1"_s);
        EXPECT_EQ(x.zdroj, u"výpalok (CAM)"_s);
        EXPECT_EQ(x.kod, u"B"_s);
        EXPECT_EQ(x.pocet, 1);
        EXPECT_EQ(x.dlzka, 160.0);
        EXPECT_EQ(x.h, 119.2);
        EXPECT_EQ(x.profil, u"výpalok Stir_1 160x119.2"_s);
        // The message suggests the width as a whole number: 119.2 becomes 119, although the drawn
        // name keeps 119.2.
        EXPECT_EQ(x.kontrola, QStringList{BEZ_POPISU + u"119) do poľa Profil"_s});
        EXPECT_TRUE(x.varovania.isEmpty()) << x.varovania.join(u" | "_s).toStdString();
        EXPECT_EQ(x.info, QStringList{drawing::diery::INFO_DIERY});
        ASSERT_TRUE(x.ik.get(u"v"_s));
        EXPECT_EQ(x.ik.at(u"v"_s).size(), 8u);
        ASSERT_EQ(x.diery.size(), 5u);
        // Five holes are expected: one of 53.6 in the middle of the box (160 / 2 = 80, 119.2 / 2 =
        // 59.6) and four of 0.9. Counting the small ones keeps the check independent of the order
        // of the holes.
        int male = 0;
        for (const auto& h : x.diery) {
            EXPECT_EQ(h.plocha, u"v"_s);
            if (h.d == 53.6) {
                EXPECT_EQ(h.x, 80.0);
                EXPECT_EQ(h.y, 59.6);
            } else {
                EXPECT_EQ(h.d, 0.9);
                ++male;
            }
        }
        EXPECT_EQ(male, 4);
        // The outline counter-clockwise from the box corner: 160 × 119.2.
        double xmax = 0, ymax = 0;
        // The maxima equal the size of the box only when the points are counted from its corner;
        // an outline left at its place in the drawing would give larger or smaller numbers.
        for (const auto& b : x.ak.at(u"v"_s)) {
            xmax = std::max(xmax, b.x);
            ymax = std::max(ymax, b.y);
        }
        EXPECT_NEAR(xmax, 160.0, 1e-9);
        EXPECT_NEAR(ymax, 119.2, 1e-9);
    }
    {
        const auto r = spracuj(sam("pumpenteile.dxf"), nullptr, s);
        ASSERT_GT(r.size(), 1u);
        // A drawing with more than one part numbers them from 1 in the order of the records,
        // appending "-1", "-2" to the stem. A single part, like Stir_1 above, keeps the bare stem.
        for (size_t k = 0; k < r.size(); ++k) {
            EXPECT_EQ(r[k].pozicia, u"pumpenteile-"_s + QString::number(k + 1));
            ASSERT_FALSE(r[k].kontrola.isEmpty());
            bool bez = false;
            // A part may carry further errors and its width is not known here, so it is enough
            // that one message starts with the common beginning.
            for (const QString& t : r[k].kontrola) bez = bez || t.startsWith(BEZ_POPISU);
            EXPECT_TRUE(bez) << k;
        }
    }
    // This sample is checked only for giving some part; its sizes and messages are not fixed by
    // the test.
    EXPECT_GE(spracuj(sam("ATT00079.dxf"), nullptr, s).size(), 1u);
    // Drawings that are not flame-cut parts must give an empty list, not a record with an error.
    // The names also cover an upper-case extension and letters outside ASCII.
    for (const char* meno : {"DEMO.DXF", "Wiele.DXF", "Część1.DXF", "Drawing2.dxf", "Frontplatte_Texte_aufgebrochen.dxf"})
        EXPECT_TRUE(spracuj(sam(meno), nullptr, s).empty()) << meno;
}

// One record of a drawing made by `stavba`.
Vysledok vypalky_diel_stavba_diel(const std::function<void(VzorkaVypalkov&)>& stavba, const char* cesta = "/x/K7.dxf") {
    // The drawing lives only inside this call; the caller gets its own copy of the record and can
    // keep it after the drawing is gone.
    VzorkaVypalkov v;
    stavba(v);
    auto r = precitaj(v, cesta);
    // ASSERT_EQ cannot stand here, because it leaves with a bare return and this function returns
    // a value. EXPECT_EQ records the failure, and the blank record below keeps the caller from
    // touching r[0] of an empty list.
    EXPECT_EQ(r.size(), 1u);
    if (r.empty()) return Vysledok(QString(), 0, QString(), 0.0);
    return r[0];
}

// Builds the expected note about an offset outline. The numbers come as text so that their format
// is tested as well: an offset of 6.0 has to be printed as "6", one of 0.5 as "0.5".
QString odsadenie_info(const char* px, const char* py, const char* L, const char* W) {
    return u"kontúra výpalku je odsadená od počiatku DXF ("_s + base::to_q(px) + u"; "_s + base::to_q(py) +
           u") — Tekla výpalok plechu zmenšuje, rozmer dielu "_s + base::to_q(L) + u" × "_s + base::to_q(W) +
           u" = kontúra + odsadenie z oboch strán"_s;
}
// The warning that goes with the note above: the same four numbers, but worded as an assumption to
// be verified. The first case below expects both for one part, the note in info and this one in
// varovania.
QString odsadenie_var(const char* px, const char* py, const char* L, const char* W) {
    return u"rozmer dielu "_s + base::to_q(L) + u" × "_s + base::to_q(W) + u" je kontúra výpalku + odsadenie od počiatku DXF ("_s + base::to_q(px) +
           u"; "_s + base::to_q(py) + u") — predpoklad (Tekla výpalok plechu zmenšuje), kresba rozmer dielu neuvádza, over"_s;
}
// Expected when the drawing gives no count and one piece is assumed. A written count of 0 is a
// different case and gives an error instead.
const QString BEZ_POCTU = u"výpalok neuvádza počet kusov — 1 ks, overiť"_s;
// The standing note about holes; where it is expected together with others, it comes first in
// info.
const QString& INFO = drawing::diery::INFO_DIERY;

TEST(DielVypalku, PlateOffsetCountAndName) {
    // Thickness 10, box from (5, 3): the DXF origin is the part origin.
    {
        // The box is 200 × 100 and its offset is added on both sides: 200 + 2·5 = 210 and 100 +
        // 2·3 = 106. The plate name follows the enlarged width, hence PL10*106.
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 5, 3, 205, 103);
            vypalky_diel_stavba_text(v, "Hrubka: 10");
        });
        EXPECT_EQ(r.dlzka, 210.0);
        EXPECT_EQ(r.h, 106.0);
        EXPECT_EQ(r.profil, u"PL10*106"_s);
        EXPECT_EQ(r.b, 10.0);
        EXPECT_EQ(r.info, (QStringList{INFO, odsadenie_info("5", "3", "210", "106")}));
        EXPECT_EQ(r.varovania, (QStringList{odsadenie_var("5", "3", "210", "106"), BEZ_POCTU}));
        // Only the size grows; the outline keeps its distance from the origin, so its first point
        // stays at x = 5.
        EXPECT_EQ(r.ak.at(u"v"_s).front().x, 5.0);
        EXPECT_TRUE(r.kontrola.isEmpty());
    }
    // Where the offset starts and stops counting, for a box of 200 × 100. Corner (0.5, 6) counts
    // on both axes: 201 × 112. With (0.49, 6.01) neither axis adds anything and the note is
    // missing. A negative x counts as 0 while y is still judged by itself: (−3, 2) gives 200 ×
    // 104.
    const struct {
        double x0, y0;
        double L, W;
        QStringList info;
    } posuny[] = {
        {0.5, 6.0, 201.0, 112.0, {INFO, odsadenie_info("0.5", "6", "201", "112")}},
        {0.49, 6.01, 200.0, 100.0, {INFO}},
        {-3.0, 2.0, 200.0, 104.0, {INFO, odsadenie_info("0", "2", "200", "104")}},
    };
    for (const auto& p : posuny) {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, p.x0, p.y0, p.x0 + 200, p.y0 + 100);
            // The description stands far from the box, which ends near (200, 106), and still has
            // to be found for the only part of the drawing.
            vypalky_diel_stavba_text(v, "Qty: 2", 1000, 1000);
            vypalky_diel_stavba_text(v, "Profil: PL8", 1000, 1010);
        });
        EXPECT_EQ(r.dlzka, p.L) << p.x0;
        EXPECT_EQ(r.h, p.W) << p.x0;
        EXPECT_EQ(r.info, p.info) << p.x0;
        EXPECT_EQ(r.pocet, 2);
    }
    // Width rounded half to even in the plate name; a count of 0 is no count
    // of pieces, the part's error naming its line.
    for (const auto& [w, meno] : {std::pair{250.5, "PL10*250"}, std::pair{251.5, "PL10*252"}}) {
        // The width is copied into a capture of its own by `w = w`, because it is a structured
        // binding of the loop.
        const Vysledok r = vypalky_diel_stavba_diel([&, w = w](VzorkaVypalkov& v) {
            // The corner at (10, 10) is beyond the range in which an offset counts, so the drawn
            // size stays as it is: 1000 × w.
            vypalky_diel_stavba_obdlznik(v, 10, 10, 1010, 10 + w);
            vypalky_diel_stavba_text(v, "t: 10");
            vypalky_diel_stavba_text(v, "Qty: 0");
        });
        EXPECT_EQ(r.profil, base::to_q(meno));
        // The written zero is kept and not replaced by 1, so the warning about a missing count
        // does not appear either; the varovania below hold only the one about bends.
        EXPECT_EQ(r.pocet, 0);
        EXPECT_EQ(r.kontrola, QStringList{u"výpalok: „Qty: 0“ neudáva počet kusov (celé číslo od 1) — ručne"_s});
        // A size that is no whole number: the first sign of bends.
        EXPECT_EQ(r.varovania, (QStringList{u"DXF je rozvinutý prístrih PL10 1000 × "_s + QString::number(w) +
                                            u" (rozmer nie je celé číslo, ako rozvinutá dĺžka ohýbaného "
                                            u"dielu) a ohyby (KA) nenesie — ak je diel ohýbaný (zábradlie, "
                                            u"päta, krycí plech), NC1 ohyby nemá; overiť na výkrese dielu"_s}));
    }
    // No description: the drawn name and the error; a substitution for the
    // drawn name gives the plate.
    {
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) { vypalky_diel_stavba_obdlznik(v, 10, 10, 310, 110); });
        // Without a thickness no plate name can be made, so the profile is put together from the
        // stem and the drawn size, here 300 × 100.
        EXPECT_EQ(r.profil, u"výpalok K7 300x100"_s);
        EXPECT_EQ(r.kontrola, QStringList{BEZ_POPISU + u"100) do poľa Profil"_s});
        // Neither is the missing count warned about while the profile itself is unknown; the error
        // stands alone.
        EXPECT_TRUE(r.varovania.isEmpty());
        // The substitution is state outside the drawing: the next reading finds it without being
        // handed anything. The key is made from the drawn name of the previous reading, so stem
        // and size must be the same in both drawings.
        drawing::diery::nastav_zamenu(drawing::diery::kluc_zameny(u"výpalok K7 300x100"_s), u"PL12*100"_s);
        const Vysledok z = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) { vypalky_diel_stavba_obdlznik(v, 10, 10, 310, 110); });
        // Removed before the checks, so that a failed one cannot leave the substitution behind for
        // other tests that draw the same name.
        drawing::diery::zrus_zamenu(drawing::diery::kluc_zameny(u"výpalok K7 300x100"_s));
        EXPECT_TRUE(z.kontrola.isEmpty()) << z.kontrola.join(u"|"_s).toStdString();
        EXPECT_EQ(z.b, 12.0);
    }
    // The order context fills the thickness of a part without description.
    {
        VzorkaVypalkov v;
        vypalky_diel_stavba_obdlznik(v, 10, 10, 310, 110);
        // The context function gets the description by reference and may complete it before the
        // profile is named: the thickness of 8 written here gives PL8*100. The notes it returns
        // are placed behind the standing one.
        const auto r = precitaj(v, "/x/K7.dxf", [](const QString&, const QString& stem, const QString&, const Slucka&,
                                                    const std::vector<Slucka>&, PopisDielu& p) {
            EXPECT_EQ(stem, u"K7"_s);
            p.hrubka = 8.0;
            KontextVypalku k;
            k.info << u"hrúbka z kusovníka"_s;
            return k;
        });
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].profil, u"PL8*100"_s);
        EXPECT_EQ(r[0].info, (QStringList{INFO, u"hrúbka z kusovníka"_s}));
        // The context supplied a thickness but no count, so the usual warning about the count
        // remains.
        EXPECT_EQ(r[0].varovania, QStringList{BEZ_POCTU});
    }
}

TEST(DielVypalku, TubesFacesRoundBars) {
    // Circumference of a tube of diameter 100, about 314.16. The shells below are drawn as parts
    // of it.
    const double U100 = 100.0 * std::numbers::pi;
    const QString rura = u"výpalok rúry — rozvinutý plášť (x pozdĺž osi, y po obvode) sa zapísal ako rúra RO s plášťom " u"v AK; vrtané diery, ohyby a úkosy výpalok nenesie"_s;
    {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            // A shell of 95 % of the circumference, about 298.45 wide, still passes as the whole
            // tube. Its length of 1000 is read along x.
            vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, 0.95 * U100);
            vypalky_diel_stavba_text(v, "Profil: RO100*5");
            vypalky_diel_stavba_text(v, "Qty: 1");
        });
        EXPECT_EQ(r.kod, u"RO"_s);
        EXPECT_EQ(r.h, 100.0);
        EXPECT_EQ(r.tw, 5.0);
        EXPECT_EQ(r.dlzka, 1000.0);
        EXPECT_EQ(r.info, (QStringList{INFO, rura}));
        EXPECT_TRUE(r.kontrola.isEmpty());
    }
    {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            // At 85 %, about 267.04 wide, the drawing is no longer a whole shell but a strip
            // around the axis, which means a bent tube and an error instead of a finished part.
            vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, 0.85 * U100);
            vypalky_diel_stavba_text(v, "Profil: RO100*5");
        });
        ASSERT_EQ(r.kontrola.size(), 1);
        EXPECT_EQ(r.kontrola[0], u"výpalok rúry RO100*5: kontúra má šírku "_s +
                                     base::py::qfmt_g(0.85 * U100) +
                                     u" mm z obvodu 314.2 mm — pás okolo osi, tak Tekla kreslí ohýbanú rúru; ohyby " u"(poloha, uhol, polomer) výpalok nenesie, ručne podľa výkresu dielu"_s);
    }
    {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            // From −3 to 300 the box is 303 wide. That is nearer to 314.16 than the 298.45
            // accepted above, yet it ends in an error, so the distance from the circumference
            // alone does not decide.
            vypalky_diel_stavba_obdlznik(v, 0, -3, 1000, 300);
            vypalky_diel_stavba_text(v, "Profil: RO100*5");
        });
        ASSERT_EQ(r.kontrola.size(), 1);
        EXPECT_EQ(r.kontrola[0], u"výpalok rúry RO100*5: rozvinutý plášť má šírku 303 mm, obvod rúry je 314.2 mm — " u"výkres nie je 1 : 1 / iný priemer?, ručne"_s);
    }
    // A web of IPE200 drawn as a trapezoid: skew ends, no standing note.
    {
        // Both ends lean by 100 over the height of 200, so the angle is atan(100 / 200) = 26.57°.
        // The ends mirror each other, hence the opposite signs.
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
            v.model().add_lwpolyline({{0, 0}, {1000, 0}, {900, 200}, {100, 200}}, true, VzorkaVypalkov::vrstva(u"0"_s));
            vypalky_diel_stavba_text(v, "Profil: IPE200");
            vypalky_diel_stavba_text(v, "Qty: 2");
        });
        EXPECT_EQ(r.kod, u"I"_s);
        EXPECT_EQ(r.h, 200.0);
        EXPECT_EQ(r.uhly[0], -26.57);  // −atan(0.5)
        EXPECT_EQ(r.uhly[1], 26.57);
        // The whole list is compared, which also proves that the standing note about holes is
        // missing for this part.
        EXPECT_EQ(r.info, QStringList{u"šikmý rez v ploche výpalku: uhly -26.57° / 26.57° z kresby, obrysy pásníc " u"odvodené z rezu"_s});
        EXPECT_EQ(r.varovania,
                  QStringList{u"výpalok dielu z profilu IPE200: kresba nesie len jednu plochu profilu (plocha „v“ 1000 " u"× 200) — NC1 má jej obrys a diery; zvyšné plochy (pásnice / steny), šikmé rezy v ich " u"rovine a diery v nich výpalok nenesie, doplniť podľa výkresu dielu"_s});
        // The drawing holds a single loop, so the outlines on "o" and "u" must have been derived
        // from the skew cut.
        EXPECT_TRUE(r.ak.contains(u"o"_s) && r.ak.contains(u"u"_s));
    }
    // A web with an end notch through the bottom flange.
    {
        // The step takes away x from 800 to 1000 up to y = 40, at the lower edge only.
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
            v.model().add_lwpolyline({{0, 0}, {800, 0}, {800, 40}, {1000, 40}, {1000, 200}, {0, 200}}, true,
                                     VzorkaVypalkov::vrstva(u"0"_s));
            vypalky_diel_stavba_text(v, "Profil: IPE200");
        });
        ASSERT_TRUE(r.ak.contains(u"u"_s));
        // The face "u" loses the length of the notch and ends at 800 instead of 1000; its width of
        // 100 is the flange width of IPE200, which the drawing does not state.
        EXPECT_EQ(r.ak.at(u"u"_s), (drawing::diery::Obrys{drawing::diery::bod(0, 0, 0), drawing::diery::bod(800, 0, 0),
                                                      drawing::diery::bod(800, 100, 0), drawing::diery::bod(0, 100, 0)}));
        EXPECT_TRUE(r.info.contains(u"pásnica „u“ skrátená podľa výrezu stojiny (0 – 800)"_s));
    }
    // An angle shown by its other leg: contours and holes on face "u".
    {
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
            // The box is 50 wide, which fits the shorter leg of L100*50*8 and not the leg of 100.
            // The face is chosen by that width.
            vypalky_diel_stavba_obdlznik(v, 0, 0, 500, 50);
            v.kruh(v.model(), 100, 25, 9);
            vypalky_diel_stavba_text(v, "Profil: L100*50*8");
        });
        EXPECT_EQ(r.kod, u"L"_s);
        // No other face may be present: the outline must move to "u" as a whole, and the hole has
        // to follow it.
        EXPECT_EQ(r.ak.keys(), std::vector<QString>{u"u"_s});
        EXPECT_TRUE(r.ik.empty());
        ASSERT_EQ(r.diery.size(), 1u);
        EXPECT_EQ(r.diery[0].plocha, u"u"_s);
    }
    // A round bar strip 2.24 wide at y 100: its centre line at y = 10.
    for (const auto& [sirka, tyc] : {std::pair{2.24, true}, std::pair{2.20, true}, std::pair{2.30, false}}) {
        const Vysledok r = vypalky_diel_stavba_diel([&, sirka = sirka](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 0, 100, 800, 100 + sirka);
            vypalky_diel_stavba_text(v, "Profil: RD20");
        });
        // For the rejected width only the code is tested, since what the part becomes then is not
        // the matter of this case.
        EXPECT_EQ(r.kod == u"RU"_s, tyc) << sirka;
        if (tyc) {
            double ymin = 1e9, ymax = -1e9;
            for (const auto& b : r.ak.at(u"v"_s)) {
                ymin = std::min(ymin, b.y);
                ymax = std::max(ymax, b.y);
            }
            // The strip is drawn around y = 101 but has to end up around half the diameter, 20 / 2
            // = 10, whatever its own width is.
            EXPECT_NEAR((ymin + ymax) / 2.0, 10.0, 1e-9) << sirka;
            EXPECT_FALSE(r.info.contains(INFO));
        }
    }
}

TEST(DielVypalku, WidthCheckSlotsCirclesAndMarks) {
    // A described width of 200 against various outlines. A difference of 0.5 passes; from 1 to 4
    // (199, 196) the error says that the right plate cannot be told; 4.1 (195.9) gives another
    // wording. An outline smaller than the width in both directions, and one whose length is a
    // whole multiple of it (1000 / 200 = 5), are reported as a wrong scale. The length of 1100 in
    // the other rows avoids such a multiple, being 5.5 times the width.
    const struct {
        double L, W;
        const char* zoznam;  // k: kontrola, v: varovania, -: none
        QString text;
    } sirky[] = {
        {1100, 200.5, "-", {}},
        {1100, 199.5, "-", {}},
        {1100, 199, "k",
         u"popis „PL10*200“ uvádza šírku plechu 200, obrys výpalku má 1100 × 199 — ktorý plech platí, sa určiť nedá; "
         u"ručne"_s},
        {1100, 196, "k",
         u"popis „PL10*200“ uvádza šírku plechu 200, obrys výpalku má 1100 × 196 — ktorý plech platí, sa určiť nedá; "
         u"ručne"_s},
        {1100, 195.9, "k",
         u"šírka 200 z popisu „PL10*200\" nesedí s obrysom 1100 × 195.9 — popis a kresba uvádzajú iný plech, ručne"_s},
        {40, 20, "k",
         u"rozmer z kresby 40 × 20 je menší ako šírka 200 z popisu „PL10*200\" — výkres nie je 1 : 1 / iné jednotky?, "
         u"ručne"_s},
        {1000, 160, "k",
         u"rozmer z kresby 1000 × 160 je k šírke 200 z popisu „PL10*200\" v pomere 5 : 1 — výkres nie je 1 : 1 / iné "
         u"jednotky?, ručne"_s},
    };
    // An arc of the outline whose diameter is the described width: only a
    // warning.
    {
        // The same 1000 × 160 that the table reports as 5 : 1, but with one corner rounded. The
        // bulge tan(π/8) makes a quarter circle from (1010, 69.5) to (909.5, 170), with radius
        // 100.5. Its diameter of 201 is close enough to 200 to explain the described width.
        const Vysledok r = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
            v.model().add_lwpolyline({{10, 10}, {1010, 10}, {1010, 69.5, 0, 0, std::tan(std::numbers::pi / 8)}, {909.5, 170}, {10, 170}},
                                     true, VzorkaVypalkov::vrstva(u"0"_s));
            vypalky_diel_stavba_text(v, "Profil: PL10*200");
            vypalky_diel_stavba_text(v, "Qty: 1");
        });
        EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u"\n"_s).toStdString();
        // value(0) gives an empty text for an empty list, so a missing warning fails the check
        // instead of stopping the program.
        EXPECT_TRUE(r.varovania.value(0).startsWith(u"šírka 200 z popisu „PL10*200\" nesedí s obrysom 1000 × 160"_s))
            << r.varovania.join(u"\n"_s).toStdString();
    }
    for (const auto& p : sirky) {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 10, 10, 10 + p.L, 10 + p.W);
            vypalky_diel_stavba_text(v, "Profil: PL10*200");
            vypalky_diel_stavba_text(v, "Qty: 1");
        });
        // Warnings about possible bends depend on the size and may come along in some rows, for
        // example with 199.5, which is no whole number. They are removed here, as this table is
        // about the width only.
        const QStringList bez_ohybu = [&] {
            QStringList x = r.varovania;
            x.removeIf([](const QString& t) { return t.startsWith(u"DXF je rozvinutý"_s) || t.startsWith(u"tenký pás"_s); });
            return x;
        }();
        // The letter picks the list that must hold the text, and the other one must be empty. A
        // row with "-" therefore demands silence in both.
        EXPECT_EQ(r.kontrola, p.zoznam[0] == 'k' ? QStringList{p.text} : QStringList{}) << p.W;
        EXPECT_EQ(bez_ohybu, p.zoznam[0] == 'v' ? QStringList{p.text} : QStringList{}) << p.W;
    }
    // Slots, an oval taken as contour, a circle inside a slot, a countersink.
    {
        const auto a = VzorkaVypalkov::vrstva(u"0"_s);
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, 400);
            // Horizontal: centres (100, 100) and (120, 100), radius 5.
            v.model().add_lwpolyline({{100, 95, 0, 0, 0}, {120, 95, 0, 0, 1}, {120, 105, 0, 0, 0}, {100, 105, 0, 0, 1}},
                                     true, a);
            v.kruh(v.model(), 110, 100, 2);  // the slot's drilling point: no hole
            // Draws a slot from its first centre (cx, cy) to a second one shifted by (dx, dy). The
            // vector (ox, oy) is perpendicular to the shift and 5 long, so the slot is 10 wide.
            // For a shift of (10, 10) it is about (−3.54, 3.54). A bulge of 1 turns each end into
            // a half circle.
            auto sikmy = [&](double cx, double cy, double dx, double dy) {
                const double n = std::hypot(dx, dy), ox = -dy / n * 5, oy = dx / n * 5;
                v.model().add_lwpolyline({{cx - ox, cy - oy, 0, 0, 0},
                                          {cx + dx - ox, cy + dy - oy, 0, 0, 1},
                                          {cx + dx + ox, cy + dy + oy, 0, 0, 0},
                                          {cx + ox, cy + oy, 0, 0, 1}},
                                         true, a);
            };
            // Centres (10, 10) apart: the record keeps the shift as its two parts, slot 10 and
            // slot_y 10, with the angle 45° and not the distance of 14.14.
            sikmy(300, 100, 10, 10);
            // The shift points to the left and up, which gives 135°.
            sikmy(500, 100, -10, 10);
            sikmy(700, 100, 0.2, 0.2);
            // A circle of Ø13 around a drilling point on layer "8". The point decides the hole, so
            // Ø8 is written, and the circle is reported as a possible countersink.
            v.kruh(v.model(), 300, 300, 6.5, u"13"_s);
            v.add_point_na(300, 300, u"8"_s);
        });
        // Three slots and the drilling point. The circle inside the first slot, the one around the
        // point and the tiny oval must not add holes.
        ASSERT_EQ(r.diery.size(), 4u);
        EXPECT_EQ(r.diery[0].d, 10.0);
        EXPECT_EQ(r.diery[0].slot, 20.0);
        EXPECT_EQ(r.diery[0].slot_y, 0.0);
        // A slot along x has no angle at all, which is something other than an angle of 0.
        EXPECT_EQ(r.diery[0].slot_uhol, std::nullopt);
        EXPECT_EQ(r.diery[1].slot_uhol, 45.0);
        EXPECT_EQ(r.diery[1].slot, 10.0);
        EXPECT_EQ(r.diery[1].slot_y, 10.0);
        EXPECT_EQ(r.diery[2].slot_uhol, 135.0);
        EXPECT_EQ(r.diery[3].d, 8.0);
        EXPECT_EQ(r.diery[3].x, 300.0);
        ASSERT_TRUE(r.ik.get(u"v"_s));
        EXPECT_EQ(r.ik.at(u"v"_s).size(), 1u);  // the oval whose centres lie 0.28 apart
        EXPECT_TRUE(r.kontrola.contains(
            u"zahĺbenie? 1× kružnica okolo bodu vŕtania (Ø13 v hladine 13 okolo Ø8) — vo výpalku nie je hĺbka ani uhol " u"zahĺbenia; NC1 má len priechodnú dieru podľa bodu vŕtania, zahĺbenie doplň ručne (⚙ Závit / zahĺbenie…)"_s))
            << r.kontrola.join(u" | "_s).toStdString();
    }
    // Drilling points.
    const QString m6 = u"bod vŕtania v hladine 8 (skrutka M8) → otvor Ø9"_s;
    // The layer name of a point carries its diameter. Two points 0.02 or 0.04 apart give a single
    // hole, and a decimal comma is read, so "0,06" means 0.06. Names without a diameter ("0",
    // "ZNACKA") give a note instead of a hole. The same point on layer "8" becomes Ø9 on a plate
    // 150 wide and stays Ø8 on one 120 wide.
    const struct {
        const char* meno;
        double W;
        std::vector<std::tuple<double, double, const char*>> body;
        std::vector<double> diery;
        QStringList info;
    } body[] = {
        {"0.02 apart in 12", 300, {{100, 100, "12"}, {100.02, 100, "12"}}, {12}, {}},
        {"0.04 apart in 0,06", 300, {{100, 100, "0,06"}, {100.04, 100, "0,06"}}, {0.06}, {}},
        {"inside a cut-out", 300, {{510, 100, "12"}}, {}, {}},
        {"no diameter", 300, {{100, 100, "0"}, {200, 100, "ZNACKA"}}, {},
         {u"výpalok má 2 bodov na označenie bez priemeru (UNDERSIZE — Tekla ich v NC1 píše ako značku Ø0) — NC1 ich " u"nemá"_s}},
        {"M8 on 150 wide", 150, {{100, 100, "8"}}, {9}, {m6}},
        {"M8 on 120 wide", 120, {{100, 100, "8"}}, {8}, {}},
    };
    for (const auto& p : body) {
        const Vysledok r = vypalky_diel_stavba_diel([&](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 0, 0, 2000, p.W);
            // A cut-out from (500, 50) to (540, 110) is present in each row and fits even the
            // narrowest plate of 120. The point at (510, 100) falls into it, where there is no
            // material to drill.
            vypalky_diel_stavba_obdlznik(v, 500, 100 - 50, 540, 100 + 10);
            for (const auto& [x, y, ly] : p.body) v.add_point_na(x, y, base::to_q(ly));
        });
        std::vector<double> d;
        // The vector is compared as a whole, so the number of holes is checked along with the
        // diameters.
        for (const auto& h : r.diery) d.push_back(h.d);
        EXPECT_EQ(d, p.diery) << p.meno;
        QStringList info = r.info;
        // The standing note is taken out so that the rows list only what their points cause.
        info.removeAll(INFO);
        EXPECT_EQ(info, p.info) << p.meno;
    }
}

TEST(DielVypalku, HoleLayersAndFinalChecks) {
    // One drawing and one message that must be among the errors or warnings. Other messages may
    // stand beside it, because the check asks only whether the list contains the text.
    struct Pripad {
        const char* meno;
        std::function<void(VzorkaVypalkov&)> stavba;
        const char* zoznam;  // k: kontrola, v: varovania
        QString text;
    };
    const auto a0 = VzorkaVypalkov::vrstva(u"0"_s);
    const std::vector<Pripad> pripady = {
        {"pilot circles and an empty layer 22",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             v.kruh(v.model(), 50, 50, 1.25);
             v.kruh(v.model(), 80, 50, 1.25);
             // Creates the layer without drawing on it. A hole layer that exists but is empty is
             // the sign that the circles of Ø2.5 only mark the places for larger holes.
             v.vrstvy({u"22"_s});
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "k",
         u"2× kružnica Ø2.5 v hladine bez priemeru a prázdna hladina dier 22 — sú to asi značky stredu (predvŕtanie) pre " u"diery vŕtané zvlášť, nie priemer diery (hladina 22 → Ø22?); priemer doplň ručne podľa výkresu dielu"_s},
        {"holes of layer 22 drawn at 1 : 5",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             // Radius 2.2 is Ø4.4, and 22 / 4.4 = 5. Both circles show the same ratio to their
             // layer, which points to the scale and not to one wrong hole.
             v.kruh(v.model(), 50, 50, 2.2, u"22"_s);
             v.kruh(v.model(), 80, 50, 2.2, u"22"_s);
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "k",
         u"diery Ø4.4 v hladinách 22 sú všetky v pomere 1 : 5 k priemeru hladiny — výkres nie je 1 : 1 / iné " u"jednotky?, ručne"_s},
        {"a diameter without its layer",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             // Ø22.5 has no layer of its own. The nearest is 22, and the difference of 0.5 goes
             // into the message as a possible burning allowance.
             v.kruh(v.model(), 50, 50, 11.25);
             v.vrstvy({u"18"_s, u"22"_s});
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "v",
         u"priemer Ø22.5 vo výpalku nemá svoju hladinu, výpalok má hladiny dier 18, 22 — otvor upravený na pálenie? NC1 " u"má priemer podľa kresby, overiť s výkresom dielu (Ø22.5 je o 0.5 mm väčší než hladina 22 — prídavok na " u"pálenie, menovitý Ø22?)"_s},
        {"a burned circle in CUTOUT",
         [&](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             // Two half circles (bulge 1) between x = 40 and 60 form a circle of Ø20, so a hole
             // drawn as a polyline is recognised too. The layer name has spaces around it and
             // small letters; it still counts as a cut-out layer and is printed as written.
             v.model().add_lwpolyline({{40, 50, 0, 0, 1}, {60, 50, 0, 0, 1}}, true, VzorkaVypalkov::vrstva(u" cutout "_s));
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "v",
         u"1× pálený otvor Ø20 (LWPOLYLINE v hladine  cutout ) nemá v kresbe menovitý priemer — pri takých výpalkoch " u"býva pálený otvor o prídavok na pálenie (0,6 – 2 mm) väčší než Ø v NC1 Tekly; NC1 má Ø z kresby, overiť s " u"výkresom dielu"_s},
        {"a diameter range in the layer name",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             v.kruh(v.model(), 50, 50, 9.5, u"HOLE_18-20"_s);
             // The range 20-20 has no spread, so its hole is not doubtful; the message therefore
             // counts one hole and not two.
             v.kruh(v.model(), 90, 50, 10, u"HOLE_20-20"_s);
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "v",
         u"1× otvor v hladine HOLE_18-20 má v mene hladiny rozsah priemeru, kresba nesie Ø19 — menovitý Ø v NC1 Tekly " u"môže byť kdekoľvek v rozsahu (v archíve ZORVAND býva o 1 – 2 mm menší), overiť s výkresom dielu"_s},
        {"a layer-0 circle of a CUT outline",
         [](VzorkaVypalkov& v) {
             // The outline lies on "CUT" while the circle stays on "0". This difference of layers
             // is what makes the circle doubtful; with the outline on "0" as well it would be an
             // ordinary way of drawing.
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200, "CUT");
             v.kruh(v.model(), 50, 50, 5);
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "v",
         u"1× kružnica Ø10 v hladine 0 (nie je hladina otvorov ani priemeru) je zapísaná ako diera — v NC1 Tekly takáto " u"kružnica väčšinou diera nie je (značka / pomocná kružnica), overiť s výkresom dielu"_s},
        {"a pilot of exactly 3.5",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200);
             // Ø3.5 still counts as a pilot hole, Ø3.51 on the next line does not, so the message
             // speaks of one circle.
             v.kruh(v.model(), 50, 50, 1.75);
             v.kruh(v.model(), 80, 50, 1.755);
             v.vrstvy({u"18"_s, u"22"_s});
             vypalky_diel_stavba_text(v, "Profil: PL10*200");
         },
         "k",
         u"1× kružnica Ø3.5 v hladine bez priemeru a prázdna hladina dier 18, 22 — sú to asi značky stredu " u"(predvŕtanie) pre diery vŕtané zvlášť, nie priemer diery; priemer doplň ručne podľa výkresu dielu"_s},
        {"a part thinner than its plate",
         [](VzorkaVypalkov& v) {
             // From 10 to 15 the part is 5 wide, less than its thickness of 6.
             vypalky_diel_stavba_obdlznik(v, 10, 10, 310, 15);
             v.kruh(v.model(), 50, 12.5, 1);
             vypalky_diel_stavba_text(v, "t: 6");
         },
         "k", u"rozmer z kresby 300 × 5 je menší ako hrúbka 6 — výkres nie je 1 : 1 / iné jednotky?, ručne"_s},
        {"holes below 3 mm",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 10, 10, 310, 110);
             v.kruh(v.model(), 50, 50, 1);
             vypalky_diel_stavba_text(v, "t: 12");
         },
         "k", u"diera Ø2 < 3 mm — iná mierka? výpalok má byť 1 : 1, ručne"_s},
        {"a thin strip",
         [](VzorkaVypalkov& v) {
             vypalky_diel_stavba_obdlznik(v, 10, 10, 1240, 420);
             vypalky_diel_stavba_text(v, "t: 6");
         },
         "v",
         u"tenký pás PL6 1230 × 410: DXF nenesie ohyby (KA) — ak je diel ohýbaný (zábradlie, krycí pás, päta), NC1 " u"ohyby nemá; overiť na výkrese dielu"_s},
        {"not thin at 6.01",
         [](VzorkaVypalkov& v) {
             // The same 1230 × 410 as in the case before. At 6 the plate counts as a thin strip;
             // at 6.01 it does not and gets the warning about a large blank instead.
             vypalky_diel_stavba_obdlznik(v, 10, 10, 1240, 420);
             vypalky_diel_stavba_text(v, "t: 6.01");
         },
         "v",
         u"DXF je rozvinutý prístrih PL6.01 1230 × 410 (veľký prístrih, kratšia strana 410 mm) a ohyby (KA) nenesie — ak " u"je diel ohýbaný (zábradlie, päta, krycí plech), NC1 ohyby nemá; overiť na výkrese dielu"_s},
    };
    for (const auto& p : pripady) {
        const Vysledok r = vypalky_diel_stavba_diel(p.stavba);
        const QStringList& zoznam = p.zoznam[0] == 'k' ? r.kontrola : r.varovania;
        EXPECT_TRUE(zoznam.contains(p.text)) << p.meno << "\n  " << zoznam.join(u"\n  "_s).toStdString();
    }
    // A scale found among the layers silences the diameter warning.
    const Vysledok r = vypalky_diel_stavba_diel(pripady[1].stavba);
    for (const QString& t : r.varovania) EXPECT_FALSE(t.startsWith(u"priemer "_s)) << t.toStdString();
}

TEST(DielVypalku, NestOfTwoThousandLoopsInUnderASecond) {
    VzorkaVypalkov v;
    const auto a = VzorkaVypalkov::vrstva(u"0"_s);
    // 1000 plates of different sizes, each with one hole: 2000 loops, the
    // most a file may hold. Processor time: 0.03 s in the release build (the
    // benchmark holds the speed); the bound only stops a runaway.
    for (int k = 0; k < 1000; ++k) {
        // 40 plates in a row, 200 apart. The widest is 100 + 0.1·999 = 199.9, so no two plates
        // touch, and the steps of 0.1 keep any two from having the same size.
        const double x = (k % 40) * 200.0, y = (k / 40) * 200.0, w = 100.0 + 0.1 * k;
        v.model().add_lwpolyline({{x, y}, {x + w, y}, {x + w, y + 80}, {x, y + 80}}, true, a);
        v.kruh(v.model(), x + 20, y + 20, 5);
    }
    // Started after the drawing is complete, so that building the test data does not count.
    const testsupport::CpuTimer t;
    const auto r = precitaj(v, "/x/hniezdo.dxf");
    const double s = t.seconds();
    EXPECT_EQ(r.size(), 1000u);
    // time_scale() stretches the bound together with the timing conditions of the test run.
    EXPECT_LT(s, 1.0 * testsupport::time_scale());
}

TEST(DielVypalku, TeklaAndDutchExports) {
    // A Tekla-like plate: outline on CUT, a burned hole on CUTOUT, a Ø18 on
    // "18", an empty "22", a mark and a marking line on SCRIBE, the
    // thickness on MARK_TEXT.
    {
        VzorkaVypalkov v;
        vypalky_diel_stavba_obdlznik(v, 0, 0, 300, 200, "CUT");
        v.kruh(v.model(), 50, 50, 12.5, u"CUTOUT"_s);
        v.kruh(v.model(), 150, 100, 9, u"18"_s);
        // Declares the layers by name. After the drawing is finished "22" is the one among them
        // that holds nothing, which leads to the second warning below.
        v.vrstvy({u"CUT"_s, u"CUTOUT"_s, u"18"_s, u"22"_s, u"SCRIBE"_s, u"MARK_TEXT"_s});
        v.ciara(v.model(), 200, 150, 250, 150, u"SCRIBE"_s);
        v.text_vo_vrstve(v.model(), u"P12"_s, 100, 150, u"SCRIBE"_s);
        v.text_vo_vrstve(v.model(), u"DIKTE: 15.00"_s, 100, 170, u"MARK_TEXT"_s);
        const auto r = precitaj(v, "/x/P12.dxf");
        ASSERT_EQ(r.size(), 1u);
        const Vysledok& x = r[0];
        EXPECT_EQ(x.pozicia, u"P12"_s);
        EXPECT_EQ(x.profil, u"PL15*200"_s);
        EXPECT_EQ(x.b, 15.0);
        EXPECT_EQ(x.tf, 15.0);
        std::vector<double> d;
        for (const auto& h : x.diery) d.push_back(h.d);
        // The burned hole of Ø25 and the one on layer "18" are both written, with the drawn
        // diameters, which here also agree with the layer "18".
        EXPECT_EQ(d, (std::vector<double>{25.0, 18.0}));
        EXPECT_TRUE(x.kontrola.isEmpty()) << x.kontrola.join(u" | "_s).toStdString();
        EXPECT_EQ(x.varovania,
                  (QStringList{BEZ_POCTU, u"hladina 22 je vo výpalku prázdna (CAD ju zakladá len s dierami / výrezmi) — " u"diery boli z výpalku asi vymazané (vŕtajú sa zvlášť); NC1 ich nemá, doplniť " u"podľa výkresu dielu"_s}));
        // One marking line is counted; the text "P12" on the same layer is not part of the number.
        EXPECT_EQ(x.info, (QStringList{INFO, u"značenie výpalku (1 čiar v hladinách značenia) NC1 nenesie"_s}));
    }
    // A Dutch export: CONTOUR_OUTER with layers of diameter ranges.
    {
        VzorkaVypalkov v;
        vypalky_diel_stavba_obdlznik(v, 0, 0, 400, 200, "CONTOUR_OUTER");
        v.kruh(v.model(), 50, 50, 9.5, u"HOLE_18-20"_s);
        // The slot reaches from y = 92.5 to 107.5, so it is 15 wide, and its centres are 30 apart.
        // Its width lies within the 14-16 of the layer name, as the Ø19 above lies within 18-20.
        v.model().add_lwpolyline({{100, 92.5, 0, 0, 0}, {130, 92.5, 0, 0, 1}, {130, 107.5, 0, 0, 0}, {100, 107.5, 0, 0, 1}},
                                 true, VzorkaVypalkov::vrstva(u"SLOT_14-16"_s));
        v.text_vo_vrstve(v.model(), u"Thickness: 10"_s, 300, 150, u"0"_s);
        // The Dutch word for the count has to be understood just like "Qty", and so has
        // "Thickness" for the plate.
        v.text_vo_vrstve(v.model(), u"Aantal: 3"_s, 300, 170, u"0"_s);
        const auto r = precitaj(v, "/x/NL-7.dxf");
        ASSERT_EQ(r.size(), 1u);
        const Vysledok& x = r[0];
        EXPECT_EQ(x.profil, u"PL10*200"_s);
        EXPECT_EQ(x.pocet, 3);
        ASSERT_EQ(x.diery.size(), 2u);
        EXPECT_EQ(x.diery[0].d, 15.0);  // the slot first
        EXPECT_EQ(x.diery[0].slot, 30.0);
        EXPECT_EQ(x.diery[1].d, 19.0);
        // One message covers both holes. Layers and diameters are gathered into lists, and the
        // count no longer gives a warning because the drawing states it.
        EXPECT_EQ(x.varovania,
                  QStringList{u"2× otvor v hladine HOLE_18-20, SLOT_14-16 má v mene hladiny rozsah priemeru, kresba nesie " u"Ø15, Ø19 — menovitý Ø v NC1 Tekly môže byť kdekoľvek v rozsahu (v archíve ZORVAND býva " u"o 1 – 2 mm menší), overiť s výkresom dielu"_s});
        EXPECT_TRUE(x.kontrola.isEmpty()) << x.kontrola.join(u" | "_s).toStdString();
    }
}

TEST(DielVypalku, NamesInchHeadersAndANestBesideAnExport) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // "PL10-11-2ks" with two line weights: read again with weights allowed;
    // thickness and count from the name.
    {
        VzorkaVypalkov v;
        v.model().add_lwpolyline({{0, 0}, {300, 0}, {300, 120}, {0, 120}}, true,
                                 {{"layer", dxf::tags::Value(u"0"_s)}, {"lineweight", dxf::tags::Value(35LL)}});
        v.model().add_circle({50, 50, 0}, 11,
                             {{"layer", dxf::tags::Value(u"0"_s)}, {"lineweight", dxf::tags::Value(50LL)}});
        QDir().mkpath(tmp.filePath(u"a"_s));
        // The file is saved under the name that is read, and the path exists this time. The
        // drawing itself has no text, so thickness 10 and count 2 can come only from the name.
        const QString c = tmp.filePath(u"a/PL10-11-2ks.dxf"_s);
        v.uloz(c);
        const auto r = spracuj(c, &v.doc(), sluzby_vypalkov());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].profil, u"PL10*120"_s);
        EXPECT_EQ(r[0].pocet, 2);
        EXPECT_EQ(r[0].b, 10.0);
        EXPECT_TRUE(r[0].info.contains(u"hrúbka PL10 a počet 2 ks z mena súboru „PL10-11-2ks\" — výkres ich neuvádza"_s))
            << r[0].info.join(u"\n"_s).toStdString();
        EXPECT_TRUE(r[0].kontrola.isEmpty()) << r[0].kontrola.join(u"\n"_s).toStdString();
    }
    // An inch header over sizes that make sense only in millimetres.
    {
        VzorkaVypalkov v;
        // The value 1 of $INSUNITS stands for inches. Converted, the 1200 × 300 below would be
        // more than 30 metres long.
        v.doc().header().set("$INSUNITS", dxf::tags::Value(1LL));
        vypalky_diel_stavba_obdlznik(v, 0, 0, 1200, 300);
        vypalky_diel_stavba_text(v, "t: 10");
        const auto r = precitaj(v, "/x/palce.dxf");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].varovania.value(0), u"Hlavička výkresu uvádza palce, rozmery zodpovedajú mm — použité mm."_s);
    }
    // A nest of 2000 plates without holes beside a folder with an export of
    // the same name: every part asks for the export, which is read once.
    {
        VzorkaVypalkov v;
        const auto a = VzorkaVypalkov::vrstva(u"0"_s);
        for (int k = 0; k < 2000; ++k) {
            // Rows of 50 at a spacing of 200; the widest plate is 100 + 0.05·1999 = 199.95, so the
            // outlines stay apart and differ in size.
            const double x = (k % 50) * 200.0, y = (k / 50) * 200.0, w = 100.0 + 0.05 * k;
            v.model().add_lwpolyline({{x, y}, {x + w, y}, {x + w, y + 80}, {x, y + 80}}, true, a);
        }
        v.text_vo_vrstve(v.model(), u"t: 8"_s, -100, -100, u"0"_s);
        QDir().mkpath(tmp.filePath(u"nest"_s));
        QDir().mkpath(tmp.filePath(u"export"_s));
        const QString c = tmp.filePath(u"nest/hniezdo.dxf"_s);
        v.uloz(c);
        // The second copy lies in a sibling folder under the same file name, which is what makes
        // it an export of the nest. Both files must be on disk before the reading starts.
        v.uloz(tmp.filePath(u"export/hniezdo.dxf"_s));
        // Processor time: 0.12 s in the release build; the bound only stops a runaway.
        const testsupport::CpuTimer t;
        const auto r = spracuj(c, &v.doc(), sluzby_vypalkov());
        EXPECT_EQ(r.size(), 2000u);
        EXPECT_LT(t.seconds(), 2.0 * testsupport::time_scale());
    }
}

TEST(DielVypalku, CatalogueStrips) {
    // LSP35's web contour in the catalogue is 2.0 high (y 34 … 36).
    for (const auto& [sirka, katalog] : {std::pair{2.0, true}, std::pair{2.04, true}, std::pair{2.06, false}}) {
        const Vysledok r = vypalky_diel_stavba_diel([&, sirka = sirka](VzorkaVypalkov& v) {
            vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, sirka);
            vypalky_diel_stavba_text(v, "Profil: LSP35");
        });
        if (katalog) {
            EXPECT_EQ(r.kod, u"I"_s) << sirka;
            // The values 36 and 35 come from the catalogue entry; the drawn strip is only about 2
            // high and supplies just the length of 1000.
            EXPECT_EQ(r.h, 36.0);
            EXPECT_EQ(r.b, 35.0);
            EXPECT_EQ(r.r, 0.0);
            EXPECT_EQ(r.info, QStringList{u"LSP35: katalógový profil — NC1 z katalógu ako Tekla, dĺžka 1000 z kresby"_s});
        } else {
            // A strip that does not fit falls back to an ordinary plate record, which brings back
            // the standing note and an error about the described profile.
            EXPECT_EQ(r.kod, u"B"_s) << sirka;
            EXPECT_TRUE(r.info.contains(INFO));
            ASSERT_FALSE(r.kontrola.isEmpty());
        }
    }
    // A catalogue entry that carries its holes on a face is never taken
    // from a strip; nor is one with an inner loop.
    const Vysledok o = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
        vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, 2.1);
        vypalky_diel_stavba_text(v, "Profil: OKOPP");
    });
    EXPECT_EQ(o.kod, u"B"_s);
    const Vysledok d = vypalky_diel_stavba_diel([](VzorkaVypalkov& v) {
        vypalky_diel_stavba_obdlznik(v, 0, 0, 1000, 2.0);
        // The height of 2.0 would match the catalogue exactly, so it is the circle of Ø1 inside
        // the strip that keeps the part from being taken as a catalogue profile.
        v.kruh(v.model(), 500, 1.0, 0.5);
        vypalky_diel_stavba_text(v, "Profil: LSP35");
    });
    EXPECT_EQ(d.kod, u"B"_s);
}

}  // namespace

}  // namespace vypalky_diel_stavba_test
