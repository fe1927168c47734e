// The HiCAD part conversion on synthetic workshop sheets written to .dxf and
// read back through the converter's entry: a flat bar, a shortened beam with
// flange holes confirmed by its web view, channel and angle sides, slots,
// views that cannot be read and lengths checked against the dimensions.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/py/pynum.hpp"

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/prevod/hicad.hpp"
#include "drawing/prevod/hicad_detail.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "testsupport/qt_print.hpp"
#include "drawing/prevod/hicad_vstup_detail.hpp"

namespace dxf_diery_hicad_test {

using namespace drawing::diery;
using namespace drawing::prevod;

using drawing::testsupport::HicadList;

namespace {

using namespace Qt::StringLiterals;

// Builds small HiCAD sheets in drawn coordinates, saves them as .dxf, reads them back and compares
// the converted part with expected holes and messages. Most tests call the HiCAD reader directly,
// and some repeat the sheet through spracuj to see that the finishing steps keep the result. The
// side and alignment rules are tested without a file, on views filled in by hand. Sheet helpers
// draw at an offset such as (1000, 500), so expected values are the drawn ones less that origin,
// plus whatever a break leaves out. This record holds the part of a hole that the tests compare,
// with exact equality.
struct Otvor {
    QString plocha;
    double x, y, d, slot = 0, slot_y = 0;
    bool operator==(const Otvor&) const = default;
};
// Lets a failed comparison print the holes as text instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Otvor& d) {
    return o << d.plocha.toStdString() << "@(" << d.x << "," << d.y << ") d" << d.d << " slot " << d.slot << "/"
             << d.slot_y;
}
// Keeps the reader's order, so the comparisons check the order of the holes as well.
std::vector<Otvor> otvory(const Vysledok& r) {
    std::vector<Otvor> v;
    for (const Diera& d : r.diery) v.push_back({d.plocha, d.x, d.y, d.d, d.slot, d.slot_y});
    return v;
}

// The folder is deleted with this object, so a path handed out through cesta is usable only while
// it lives.
struct Vykres {
    QTemporaryDir dir;
    // Gives every sheet of one test its own file name, so an earlier path still points to its own
    // drawing.
    int n = 0;
    // Writes the sheet, reads it back and converts it with the HiCAD reader.
    std::vector<Vysledok> hicad(HicadList& h, QString* cesta = nullptr) {
        const QString p = h.uloz(dir.filePath(QStringLiteral("h%1.dxf").arg(++n)));
        if (cesta) *cesta = p;
        const auto doc = drawing::diely::nacitaj(p);
        return _spracuj_hicad(p, *doc);
    }
};

// A flat bar Fl 100x6 × 180, position 321, two Ø18 holes, with an edge view
// under it.
void plochac(HicadList& h, double dlzka = 180, const char* text_dlzky = "180", const char* k40 = "40") {
    // The second argument is the number of pieces, which the entry test reads back as pocet 2.
    h.oznac(1, 2, u"Fl 100x6"_s, u"180"_s, u"321"_s);
    h.obdlznik(1, 1000, 500, 1000 + dlzka, 600);
    h.kruh(1, 1040, 550, 9);
    h.kruh(1, 1140, 550, 9);
    h.kota_h(1, base::to_q(text_dlzky), 1000, 1000 + dlzka, 475, 495);
    // The text is a parameter while the drawn length stays 40, so a test can make text and drawing
    // disagree by a chosen amount.
    h.kota_h(1, base::to_q(k40), 1000, 1040, 485, 495);
    h.kota_h(1, u"100"_s, 1040, 1140, 485, 495);
    h.kota_v(1, u"50"_s, 500, 550, 980, 995);
    h.popis(1, {u"2xØ18"_s}, std::pair{1040.0, 550.0});
    // The height of 6 equals the thickness in the profile, which marks this view as the edge of
    // the bar.
    h.obdlznik(2, 1000, 400, 1000 + dlzka, 406);
    h.kota_h(2, base::to_q(text_dlzky), 1000, 1000 + dlzka, 385, 398);
}

TEST(HicadPrevod, FlatBarThroughTheConvertersEntry) {
    Vykres v;
    HicadList h;
    plochac(h);
    QString cesta;
    const auto priamo = v.hicad(h, &cesta);
    ASSERT_EQ(priamo.size(), 1u);
    // Drawn centres 1040 and 1140 less the left edge 1000 give 40 and 140; 550 less 500 gives 50.
    const std::vector<Otvor> cakane{{u"v"_s, 40, 50, 18}, {u"v"_s, 140, 50, 18}};
    EXPECT_EQ(otvory(priamo[0]), cakane);
    EXPECT_TRUE(priamo[0].kontrola.isEmpty()) << priamo[0].kontrola.join(u" | "_s).toStdString();
    EXPECT_TRUE(priamo[0].varovania.isEmpty()) << priamo[0].varovania.join(u" | "_s).toStdString();
    EXPECT_EQ(priamo[0].mapa.size(), 1u);  // the edge view is dropped silently

    // The same file goes through the public entry, which must choose the HiCAD reader by itself
    // and leave the holes as they were.
    const Zoznam z = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(z.size(), 1u);
    const Vysledok& r = z[0];
    EXPECT_EQ(r.pozicia, u"321"_s);
    EXPECT_EQ(r.pocet, 2);
    EXPECT_EQ(r.kod, u"B"_s);
    EXPECT_EQ(r.dlzka, 180.0);
    EXPECT_EQ(r.h, 100.0);
    EXPECT_EQ(otvory(r), cakane);
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
}

// Dimensions that do not add up: a small residual is a note on the hole
// positions, one over 1 mm refuses the view.
TEST(HicadPrevod, DimensionResiduals) {
    // The drawn distance is 40 each time. The text 40.6 leaves 0.6 and keeps both holes with a
    // note; 43 leaves 3.0, which refuses the view and loses them.
    const struct {
        const char* k40;
        size_t diery;
        QStringList kontrola, info;
    } cases[] = {
        {"40", 2, {}, {}},
        {"40.6",
         2,
         {},
         {u"pohľad 1: kóty sa nesčítajú presne (odchýlka 0.6 mm) — poloha dier ±0.6 mm (v tolerancii výroby)"_s}},
        {"43", 0, {u"pohľad 1: kóty nesedia (zvyšok 3.0 mm)"_s}, {}},
    };
    for (const auto& c : cases) {
        Vykres v;
        HicadList h;
        plochac(h, 180, "180", c.k40);
        const auto z = v.hicad(h);
        ASSERT_EQ(z.size(), 1u) << c.k40;
        EXPECT_EQ(z[0].diery.size(), c.diery) << c.k40;
        EXPECT_EQ(z[0].kontrola, c.kontrola) << c.k40 << " " << z[0].kontrola.join(u" | "_s).toStdString();
        EXPECT_EQ(z[0].info, c.info) << c.k40 << " " << z[0].info.join(u" | "_s).toStdString();
    }
}

// Per-view checks that refuse a view or object to the drawing.
TEST(HicadPrevod, ViewChecks) {
    // Each case changes one thing in an otherwise readable view and expects exactly one message.
    // For the HEA 200 the height is 190 and the table gives a flange of 10: the line at 180 fits,
    // the one at 12 does not.
    const struct {
        const char* nazov;
        const char* profil;
        double H;
        std::vector<double> ciary;  // further long horizontal lines (heights)
        bool elipsa, kruh;
        QStringList kontrola;
    } cases[] = {
        {"ellipse in a plate", "Fl 100x6", 100, {}, true, false, {u"pohľad 1: elipsa v obryse — tvar zatiaľ ručne"_s}},
        {"holes in a tube", "RO 88,9x3,2", 88.9, {}, false, true, {u"diery v rúre/tyči — zatiaľ ručne"_s}},
        {"flange line off the table",
         "HEA 200",
         190,
         {12, 180},
         false,
         false,
         {u"hrúbka pásnice vo výkrese 12 ≠ norma 10"_s}},
        {"height fits no face", "Fl 100x6", 150, {}, false, false, {u"pohľad 1: výška 150.0 nie je h=100 ani b=6"_s}},
    };
    for (const auto& c : cases) {
        Vykres v;
        HicadList h;
        h.oznac(1, 1, base::to_q(c.profil), u"500"_s, u"4"_s);
        h.obdlznik(1, 1000, 500, 1500, 500 + c.H);
        for (double y : c.ciary) h.ciara(1, 1000, 500 + y, 1500, 500 + y);
        // The half axes are 20 and 10, so the ellipse spans 530 to 550 in height and lies wholly
        // inside the face.
        if (c.elipsa)
            h.geo(1).new_entity("ELLIPSE", {{"layer", dxf::tags::Value(u"LE_ALL"_s)},
                                            {"center", dxf::tags::Vec3{1250, 540, 0}},
                                            {"major_axis", dxf::tags::Vec3{20, 0, 0}},
                                            {"ratio", 0.5},
                                            {"start_param", 0.0},
                                            {"end_param", 6.283185307179586}});
        // The centre is at half the tube's height, 500 + 88.9 / 2.
        if (c.kruh) h.kruh(1, 1250, 544.45, 5);
        h.kota_h(1, u"500"_s, 1000, 1500, 488, 495);
        const auto z = v.hicad(h);
        // The part is still returned when its view is refused, so the message reaches the user.
        ASSERT_EQ(z.size(), 1u) << c.nazov;
        EXPECT_EQ(z[0].kontrola, c.kontrola) << c.nazov;
    }
}

// A HEA 200 × 3000 drawn shortened: web view with two break lines 40 apart
// and short hidden marks at the hole edges, the flange view aligned under
// it with Ø22 holes at 100 (two) and 2900 (two, drilled through).
struct Nosnik {
    // The defaults describe the consistent drawing; a case changes just the flags it is about.
    bool dolne_znacky = true;  // marks of the through holes in the bottom band
    bool znacky = true;        // any marks at all
    bool navyse = false;       // a mark pair where no hole is drawn
    bool slot_v_pasnici = false;
    bool len_prve = false;  // only the pair at 100, nothing drilled through
};

// The part is drawn as two pieces of 400 with a gap of 40, so 840 drawn units stand for 3000 mm.
// On the left, real x is drawn x − 1000. On the right it is drawn x + 1160, because 1840 must give
// 3000, and the holes at 1740 land at 2900.
void nosnik(HicadList& h, const Nosnik& o) {
    h.oznac(1, 1, u"HEA 200"_s, u"3000"_s, u"7"_s);
    // Draws a long line in two pieces, leaving the break between 1400 and 1440 empty.
    auto pas = [&](int n, double y, const char* vrstva) {
        h.ciara(n, 1000, y, 1400, y, base::to_q(vrstva));
        h.ciara(n, 1440, y, 1840, y, base::to_q(vrstva));
    };
    // The outer edges are at 500 and 690 and the inner flange edges 10 further in, so the flange
    // bands are 500 to 510 and 680 to 690.
    for (double y : {500.0, 690.0, 510.0, 680.0}) pas(1, y, "LE_ALL");
    h.ciara(1, 1000, 500, 1000, 690);
    h.ciara(1, 1840, 500, 1840, 690);
    h.zlom(1, 1400, 500, 690);
    h.zlom(1, 1440, 500, 690);
    if (o.znacky) {
        // Each pair stands 11 either side of a hole centre, 1100 ± 11 and 1740 ± 11, which are the
        // edges of a Ø22 hole.
        for (double x : {1089.0, 1111.0, 1729.0, 1751.0}) h.ciara(1, x, 680, x, 690, u"LE_HIDDEN"_s);
        if (o.dolne_znacky)
            for (double x : {1729.0, 1751.0}) h.ciara(1, x, 500, x, 510, u"LE_HIDDEN"_s);
    }
    // The pair is centred on 1300, real x 300, where the flange view has no hole.
    if (o.navyse)
        for (double x : {1289.0, 1311.0}) h.ciara(1, x, 680, x, 690, u"LE_HIDDEN"_s);
    // The overall dimension spans the break and gives the real length; the two of 100 tie the
    // holes to the nearer end of the part.
    h.kota_h(1, u"3000"_s, 1000, 1840, 488, 495);
    h.kota_h(1, u"100"_s, 1000, 1100, 491, 495);
    h.kota_h(1, u"100"_s, 1740, 1840, 491, 495);

    for (double y : {280.0, 480.0}) pas(2, y, "LE_ALL");
    // The hidden web lines lie 3.25 either side of the middle at 380, a web of 6.5.
    for (double y : {376.75, 383.25}) pas(2, y, "LE_HIDDEN");
    h.ciara(2, 1000, 280, 1000, 480);
    h.ciara(2, 1840, 280, 1840, 480);
    h.zlom(2, 1400, 280, 480);
    h.zlom(2, 1440, 280, 480);
    // Heights 325 and 435 less the lower edge 280 give the expected y of 45 and 155.
    for (double x : {1100.0, 1740.0})
        for (double y : {325.0, 435.0})
            if (!o.len_prve || x < 1500) h.kruh(2, x, y, 11);
    if (o.slot_v_pasnici) h.slot(2, 1200, 380, 22, 30);
    h.kota_h(2, u"100"_s, 1000, 1100, 265, 275);
    h.kota_h(2, u"100"_s, 1740, 1840, 265, 275);
    h.popis(2, {u"4xØ22"_s}, std::pair{1100.0, 325.0});
    // The note points at a single hole, yet the test expects both holes at this x to pass through
    // both flanges.
    if (!o.len_prve) h.popis(2, {u"durchbohren"_s}, std::pair{1740.0, 435.0});
}

TEST(HicadPrevod, ShortenedBeamFlangeHolesConfirmedBySideView) {
    // A hole through both flanges is listed as "o" and directly after it as "u" at the same place,
    // so four circles make six holes.
    const std::vector<Otvor> cez{{u"o"_s, 100, 155, 22},  {u"o"_s, 100, 45, 22},  {u"o"_s, 2900, 155, 22},
                                 {u"u"_s, 2900, 155, 22}, {u"o"_s, 2900, 45, 22}, {u"u"_s, 2900, 45, 22}};
    const QString potvrdene = u"„durchbohren“ — 2 dier do oboch pásnic (potvrdené bočným pohľadom)"_s;
    const struct {
        const char* nazov;
        Nosnik o;
        std::vector<Otvor> diery;
        QStringList kontrola, varovania, info;
    } cases[] = {
        {"both bands confirm", {}, cez, {}, {}, {potvrdene}},
        {"through holes seen in the top band only",
         {.dolne_znacky = false},
         {{u"o"_s, 100, 155, 22}, {u"o"_s, 100, 45, 22}, {u"o"_s, 2900, 155, 22}, {u"o"_s, 2900, 45, 22}},
         {},
         {u"x=2900: bočný pohľad = o, kresba = o+u — platí bočný"_s,
          u"x=2900: bočný pohľad = o, kresba = o+u — platí bočný"_s},
         {potvrdene}},
        {"no marks",
         {.znacky = false},
         cez,
         {},
         {drawing::diery::PASNICA_NEPOTVRDENA + u" — predpoklad pohľad zhora (európske premietanie)"_s,
          u"x=100: diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s,
          u"x=100: diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s,
          u"„durchbohren“ — 2 z 2 dier do oboch pásnic bočný pohľad nepotvrdil, overiť"_s},
         {}},
        {"a hole the side view shows but the flange view lacks",
         {.navyse = true},
         cez,
         {u"bočný pohľad ukazuje 1 dier v hornej pásnici, ktoré v NC1 nie sú (x≈300) — doplniť ručne"_s},
         {},
         {potvrdene}},
        {"slot in the flange view",
         {.slot_v_pasnici = true},
         cez,
         {u"oválna diera v pásnici — plocha o/u zatiaľ ručne"_s},
         {},
         {potvrdene}},
    };
    for (const auto& c : cases) {
        Vykres v;
        HicadList h;
        nosnik(h, c.o);
        const auto z = v.hicad(h);
        ASSERT_EQ(z.size(), 1u) << c.nazov;
        const Vysledok& r = z[0];
        EXPECT_EQ(r.kod, u"I"_s) << c.nazov;
        EXPECT_EQ(otvory(r), c.diery) << c.nazov;
        EXPECT_EQ(r.kontrola, c.kontrola) << c.nazov;
        EXPECT_EQ(r.varovania, c.varovania) << c.nazov;
        EXPECT_EQ(r.info, c.info) << c.nazov;
        // The right segment is shifted by what the break leaves out.
        ASSERT_EQ(r.mapa.size(), 2u) << c.nazov;
        // The shift of the right piece, 3000 − 1840.
        EXPECT_NEAR(r.mapa[1]["segs"][1][2].get<double>(), 1160.0, 1e-6) << c.nazov;
        EXPECT_EQ(r.mapa[1]["ref"], "hore") << c.nazov;  // seen from above
    }
    // Through the converter's entry the holes survive the finishing steps.
    Vykres v;
    HicadList h;
    nosnik(h, {});
    QString cesta;
    v.hicad(h, &cesta);
    const Zoznam z = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(otvory(z[0]), cez);
    EXPECT_EQ(z[0].dlzka, 3000.0);

    // The reader's flange assumption is the warning the symmetry rule looks
    // for: holes in one flange only, so it becomes a note.
    HicadList jedna;
    // With just the pair at 100 and no marks, the reader has to assume the upper flange. The web
    // has no features and the ends no angles, so _pasnica_je_jedno may settle the question.
    nosnik(jedna, {.znacky = false, .len_prve = true});
    QString c2;
    const auto pred = v.hicad(jedna, &c2);
    ASSERT_EQ(pred.size(), 1u);
    // Checks first that the reader does give the warning; without this the later check could pass
    // for a warning that never existed.
    ASSERT_FALSE(pred[0].varovania.isEmpty());
    EXPECT_TRUE(pred[0].varovania.front().startsWith(drawing::diery::PASNICA_NEPOTVRDENA));
    const Zoznam po = spracuj(c2, std::nullopt, true, CITACKY());
    ASSERT_EQ(po.size(), 1u);
    for (const QString& t : po[0].varovania)
        EXPECT_FALSE(t.startsWith(drawing::diery::PASNICA_NEPOTVRDENA)) << t.toStdString();
    EXPECT_TRUE(po[0].info.join(u"|"_s).contains(u"prvky len v jednej pásnici"_s))
        << po[0].info.join(u" | "_s).toStdString();
}

// IPE 200 × 1000 with Ø13 flange holes at 200 and 800: the web view drawn
// aligned with the flange view shows the first pair's edges, a second web
// view drawn 10 further right (compared in real millimetres through its own
// dimensions) the second pair's.
void ipe(HicadList& h, bool druhy_bok) {
    // The flange is 8.5 thick, so the inner edges lie at 8.5 and 191.5 above the lower edge of
    // each web view.
    h.oznac(1, 1, u"IPE 200"_s, u"1000"_s, u"11"_s);
    auto stojina = [&](int n, double x0, double y0, double xz) {
        h.obdlznik(n, x0, y0, x0 + 1000, y0 + 200);
        h.ciara(n, x0, y0 + 8.5, x0 + 1000, y0 + 8.5);
        h.ciara(n, x0, y0 + 191.5, x0 + 1000, y0 + 191.5);
        // Marks the edges of a Ø13 hole, 6.5 either side of xz, in the upper flange only; all
        // expected holes are therefore in "o".
        for (double x : {xz - 6.5, xz + 6.5}) h.ciara(n, x, y0 + 191.5, x, y0 + 200, u"LE_HIDDEN"_s);
    };
    stojina(1, 1000, 500, 1200);
    h.kota_h(1, u"1000"_s, 1000, 2000, 488, 495);
    h.kota_h(1, u"200"_s, 1000, 1200, 491, 495);
    h.obdlznik(2, 1000, 300, 2000, 400);
    h.ciara(2, 1000, 347.2, 2000, 347.2, u"LE_HIDDEN"_s);
    h.ciara(2, 1000, 352.8, 2000, 352.8, u"LE_HIDDEN"_s);
    for (double x : {1200.0, 1800.0})
        for (double y : {325.0, 375.0}) h.kruh(2, x, y, 6.5);
    h.kota_h(2, u"200"_s, 1000, 1200, 285, 295);
    h.kota_h(2, u"200"_s, 1800, 2000, 285, 295);
    if (druhy_bok) {
        // Drawn 10 to the right of the flange view: the hole at drawn 1810 is real 800, and
        // comparing drawn x with the flange view's 1800 would miss it.
        stojina(3, 1010, 50, 1810);
        // This dimension gives the view its own link from drawn to real x, which the comparison
        // needs because the view is not aligned.
        h.kota_h(3, u"1000"_s, 1010, 2010, 258, 252);
    }
}

TEST(HicadPrevod, FlangeHolesConfirmedByTwoSideViews) {
    const std::vector<Otvor> diery{
        {u"o"_s, 200, 75, 13}, {u"o"_s, 200, 25, 13}, {u"o"_s, 800, 75, 13}, {u"o"_s, 800, 25, 13}};
    Vykres v;
    HicadList h;
    ipe(h, true);
    QString cesta;
    const auto z = v.hicad(h, &cesta);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(otvory(z[0]), diery);
    EXPECT_TRUE(z[0].kontrola.isEmpty()) << z[0].kontrola.join(u" | "_s).toStdString();
    EXPECT_TRUE(z[0].varovania.isEmpty()) << z[0].varovania.join(u" | "_s).toStdString();
    const Zoznam s = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(otvory(s[0]), diery);
    // Without the second web view the holes at 800 keep their face from
    // the drawing, with a warning each.
    HicadList jeden;
    // The holes themselves must stay the same; only the confirmation for the pair at 800 is lost,
    // one warning per hole.
    ipe(jeden, false);
    const auto j = v.hicad(jeden);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(otvory(j[0]), diery);
    EXPECT_EQ(j[0].varovania, (QStringList{u"x=800: diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s,
                                           u"x=800: diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s}));
}

// UPN 200 × 500: a front view with its inner flange edges hidden (seen from
// the back) and a flange view under it whose web line lies at its upper
// edge (seen from the open side): the two signs disagree.
TEST(HicadPrevod, ChannelAndAngleSideRecords) {
    Vykres v;
    HicadList h;
    h.oznac(1, 1, u"UPN 200"_s, u"500"_s, u"5"_s);
    h.obdlznik(1, 1000, 500, 1500, 700);
    // The flange is 11.5 thick, so the hidden inner edges lie at 500 + 11.5 and 700 − 11.5.
    h.ciara(1, 1000, 511.5, 1500, 511.5, u"LE_HIDDEN"_s);
    h.ciara(1, 1000, 688.5, 1500, 688.5, u"LE_HIDDEN"_s);
    h.kota_h(1, u"500"_s, 1000, 1500, 488, 495);
    h.obdlznik(2, 1000, 300, 1500, 375);
    // The web of 8.5 is drawn at the upper edge, 375 − 8.5.
    h.ciara(2, 1000, 366.5, 1500, 366.5);
    h.kota_h(2, u"500"_s, 1000, 1500, 285, 295);
    const auto z = v.hicad(h);
    ASSERT_EQ(z.size(), 1u);
    ASSERT_TRUE(z[0].strana);
    // When the signs disagree, od_chrbta stays null rather than following one of them, and rozpor
    // is set. The part gets no message in kontrola for it.
    EXPECT_EQ(
        strana_json(*z[0].strana).dump(),
        R"({"kod":"U","znaky":{"čelný pohľad":"chrbát","pohľad 2 pod":"otvorená"},"od_chrbta":null,"rozpor":true})");
    EXPECT_TRUE(z[0].kontrola.isEmpty()) << z[0].kontrola.join(u" | "_s).toStdString();

    // An angle L 80x8 with the heel down and a solid thickness line; through
    // the converter's entry the drawing is known as HiCAD's, so the root
    // radius follows HiCAD's rule (1.5 × thickness) instead of the table's.
    HicadList l;
    l.oznac(1, 1, u"L 80x8"_s, u"500"_s, u"6"_s);
    l.obdlznik(1, 1000, 500, 1500, 580);
    l.ciara(1, 1000, 508, 1500, 508);
    l.kota_h(1, u"500"_s, 1000, 1500, 488, 495);
    QString cesta;
    const auto u = v.hicad(l, &cesta);
    ASSERT_EQ(u.size(), 1u);
    ASSERT_TRUE(u[0].strana);
    EXPECT_EQ(strana_json(*u[0].strana).dump(),
              R"({"kod":"L","znaky":{"päta":"dole","rameno":"k pozorovateľovi"},"zrkadlit_x":false,"rozpor":false})");
    // Read directly, the part has the table's radius of 10; the entry replaces it with 1.5 × 8 =
    // 12 below.
    EXPECT_EQ(u[0].r, 10.0);
    const Zoznam s = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].kontrola.isEmpty()) << s[0].kontrola.join(u" | "_s).toStdString();
    EXPECT_EQ(s[0].r, 12.0);
    EXPECT_TRUE(je_hicad(cesta));
}

// Fills only what the side rules are tested with. A dashed line has to be listed in both hlines
// and hlines_skryte, as the cases below do.
PohladHicad vyska(double H, std::vector<double> hlines, std::vector<double> skryte = {}) {
    PohladHicad p;
    p.vyska = H;
    p.hlines = std::move(hlines);
    p.hlines_skryte = std::move(skryte);
    return p;
}

TEST(HicadStrana, RulesOfChannelsAndAngles) {
    drawing::diely::Pohlad predny, pod, nad, vedla;
    // The boxes are left, bottom, right, top. The other views touch the front view below and above
    // or stand to its right, so their position alone decides what they are.
    predny.view = u"1"_s, predny.bbox = {0, 500, 100, 700};
    pod.view = u"2"_s, pod.bbox = {0, 300, 100, 500};
    nad.view = u"3"_s, nad.bbox = {0, 700, 100, 800};
    vedla.view = u"4"_s, vedla.bbox = {200, 550, 300, 650};
    auto e = [](const drawing::diely::Pohlad& w, PohladHicad p, const char* plocha, std::optional<QString> ref) {
        // Keeps a pointer to the sheet view, so the views above must outlive the table of cases.
        return PrijatyPohlad{&w, std::move(p), base::to_q(plocha), std::move(ref), std::nullopt, 0.0};
    };
    const std::optional<QString> DOLE = u"dole"_s, HORE = u"hore"_s;
    // An empty json means that no side record is made, which is different from a record without
    // signs. For flange views the same web line means the back when the view is below the front
    // view and the open side when it is above.
    const struct {
        const char* nazov;
        const char* code;
        std::vector<PrijatyPohlad> pp;
        const char* json;  // empty: none
    } cases[] = {
        {"I section", "I", {e(predny, vyska(190, {0, 10, 180, 190}), "v", DOLE)}, ""},
        {"channel, both inner edges dashed",
         "U",
         {e(predny, vyska(200, {0, 11.5, 188.5, 200}, {11.5, 188.5}), "v", DOLE)},
         R"({"kod":"U","znaky":{"čelný pohľad":"chrbát"},"od_chrbta":true,"rozpor":false})"},
        {"channel, one full one hidden",
         "U",
         {e(predny, vyska(200, {0, 11.5, 188.5, 200}, {11.5}), "v", DOLE)},
         R"({"kod":"U","znaky":{"čelný pohľad":"otvorená"},"od_chrbta":false,"rozpor":false})"},
        {"channel, outer edges only",
         "U",
         {e(predny, vyska(200, {0, 200}), "v", DOLE)},
         R"({"kod":"U","znaky":{},"od_chrbta":null,"rozpor":false})"},
        {"channel, band bounds exclusive",
         "U",
         {e(predny, vyska(200, {0, 0.5, 14.5, 200}, {0.5, 14.5}), "v", DOLE)},
         R"({"kod":"U","znaky":{},"od_chrbta":null,"rozpor":false})"},
        {"flange view below, web line at its lower edge",
         "U",
         {e(predny, vyska(200, {0, 200}), "v", DOLE), e(pod, vyska(75, {0, 8.5, 75}), "p", DOLE)},
         R"({"kod":"U","znaky":{"pohľad 2 pod":"chrbát"},"od_chrbta":true,"rozpor":false})"},
        {"flange view above, web line at its lower edge",
         "U",
         {e(predny, vyska(200, {0, 200}), "v", DOLE), e(nad, vyska(75, {0, 8.5, 75}), "p", DOLE)},
         R"({"kod":"U","znaky":{"pohľad 3 nad":"otvorená"},"od_chrbta":false,"rozpor":false})"},
        {"flange view beside, or without a back edge",
         "U",
         {e(predny, vyska(200, {0, 200}), "v", DOLE), e(vedla, vyska(75, {0, 75}), "p", HORE),
          e(pod, vyska(75, {0, 75}), "p", std::nullopt)},
         R"({"kod":"U","znaky":{},"od_chrbta":null,"rozpor":false})"},
        {"angle, heel down, solid",
         "L",
         {e(predny, vyska(80, {0, 8, 80}), "v", DOLE)},
         R"({"kod":"L","znaky":{"päta":"dole","rameno":"k pozorovateľovi"},"zrkadlit_x":false,"rozpor":false})"},
        {"angle, heel down, dashed",
         "L",
         {e(predny, vyska(80, {0, 8, 80}, {8}), "v", DOLE)},
         R"({"kod":"L","znaky":{"päta":"dole","rameno":"od pozorovateľa"},"zrkadlit_x":true,"rozpor":false})"},
        {"angle, heel up, solid",
         "L",
         {e(predny, vyska(80, {0, 72, 80}), "v", HORE)},
         R"({"kod":"L","znaky":{"päta":"hore","rameno":"k pozorovateľovi"},"zrkadlit_x":true,"rozpor":false})"},
        {"angle, heel up, dashed",
         "L",
         {e(predny, vyska(80, {0, 72, 80}, {72}), "v", HORE)},
         R"({"kod":"L","znaky":{"päta":"hore","rameno":"od pozorovateľa"},"zrkadlit_x":false,"rozpor":false})"},
        {"angle, no thickness line",
         "L",
         {e(predny, vyska(80, {0, 80}), "v", DOLE)},
         R"({"kod":"L","znaky":{"päta":"dole"},"zrkadlit_x":null,"rozpor":false})"},
        {"angle without heel edge", "L", {e(predny, vyska(80, {0, 8, 80}), "v", std::nullopt)}, ""},
        {"no front view", "U", {e(pod, vyska(75, {0, 8.5, 75}), "p", DOLE)}, ""},
    };
    for (const auto& c : cases) {
        // The thickness passed is 11.5 for a channel and 8 for an angle. A channel's line at 11.5
        // is a sign, while lines at exactly 0.5 and 14.5 are outside the band.
        const auto s = _strana_hicad(base::to_q(c.code), c.pp, c.code == std::string("U") ? 11.5 : 8.0, 8.5);
        EXPECT_EQ(s ? strana_json(*s).dump() : std::string(), c.json) << c.nazov;
    }
}

// Builds the drawn pieces from the ends and the break lines. From 0 to 1000 with breaks at 100 and
// 300 the bounds are 0, 100, 300, 1000 and the pieces 0–100 and 300–1000. Break lines must come in
// ascending pairs, or the pieces would cover the gaps.
PohladHicad usekovy(double x0, double x1, std::vector<double> zlomy = {}) {
    PohladHicad p;
    p.x0 = x0, p.x1 = x1, p.zlomy = zlomy;
    std::vector<double> b{x0};
    b.insert(b.end(), zlomy.begin(), zlomy.end());
    b.push_back(x1);
    for (size_t i = 0; i + 1 < b.size(); i += 2) p.useky.push_back({b[i], b[i + 1]});
    return p;
}

TEST(HicadStrana, AlignedViewsAndFlangeConfirmation) {
    const struct {
        std::vector<double> a, b;
        double dx0;
        bool zarovnane;
    } zarovnanie[] = {
        {{100, 300}, {100.4, 300.4}, 0, true},
        {{100, 300}, {100.4, 300.6}, 0, false},
        {{}, {}, 0.49, true},
        {{}, {}, 0.5, false},
        {{100, 300}, {}, 0, false},
    };
    for (const auto& c : zarovnanie)
        EXPECT_EQ(zarovnane(usekovy(0, 1000, c.a), usekovy(c.dx0, 1000, c.b)), c.zarovnane) << c.dx0;

    // The side views are held by pointer in the cases, so these objects must live as long as the
    // table.
    const PohladHicad pf = usekovy(0, 1000);
    const PohladHicad bok = usekovy(0, 1000);
    const PohladHicad posunuty = usekovy(5, 1005);
    // The hole is at x 100, so Ø22 has its edges at 89 and 111. Marks at 90 and 110 are exactly
    // 1.0 off and pass, while 87.99 is 1.01 off and fails. For the shifted view, 94 and 116 with a
    // shift of −5 give 89 and 111. For Ø2 the one mark at 100 is within 1.0 of both edges. Both
    // edges must come from the same view.
    const struct {
        const char* nazov;
        std::vector<BocnyPohlad> bocne;
        const char* face;
        double d;
        bool cakane;
    } cases[] = {
        {"no side views", {}, "o", 22, false},
        {"edges within 1.0", {{&bok, std::nullopt, {90, 110}, {}}}, "o", 22, true},
        {"edges 1.01 off", {{&bok, std::nullopt, {87.99, 110}, {}}}, "o", 22, false},
        {"other flange", {{&bok, std::nullopt, {}, {89, 111}}}, "o", 22, false},
        {"other flange asked", {{&bok, std::nullopt, {}, {89, 111}}}, "u", 22, true},
        {"not aligned, no shifts", {{&posunuty, std::nullopt, {89, 111}, {}}}, "o", 22, false},
        {"not aligned, real x", {{&posunuty, ZoznamPosunov{-5.0}, {94, 116}, {}}}, "o", 22, true},
        {"not aligned, segment without shift",
         {{&posunuty, ZoznamPosunov{std::nullopt}, {94, 116}, {}}},
         "o",
         22,
         false},
        {"small hole, one mark", {{&bok, std::nullopt, {100}, {}}}, "o", 2, true},
        {"one edge in each of two views",
         {{&bok, std::nullopt, {89}, {}}, {&bok, std::nullopt, {111}, {}}},
         "o",
         22,
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(v_pasnici(c.bocne, base::to_q(c.face), 100, 100, c.d, pf), c.cakane) << c.nazov;
}

// A plate Fl 200x10 × 300 with one slot drawn at x 150, width 22.
void plech_so_slotom(HicadList& h, std::optional<std::pair<double, double>> slot, const char* text) {
    // The slot is optional and the text may be empty, so drawing and description can be tested
    // apart. Its pair is the slot's extent along x and y, and the centre (1150, 600) is read as
    // (150, 100).
    h.oznac(1, 1, u"Fl 200x10"_s, u"300"_s, u"9"_s);
    h.obdlznik(1, 1000, 500, 1300, 700);
    if (slot) h.slot(1, 1150, 600, 22, slot->first, slot->second);
    if (*text) h.popis(1, {base::to_q(text)});
    h.kota_h(1, u"300"_s, 1000, 1300, 475, 495);
    h.kota_h(1, u"150"_s, 1000, 1150, 485, 495);
}

TEST(HicadPrevod, SlotsAgainstTheirLanglochTexts) {
    const std::pair<double, double> PRIAMY{30, 0};
    // A mismatch with the text keeps the drawn size and warns, since the drawing can still be
    // measured. An inclined slot gives no hole at all but a manual message. A drift of 0.04 over
    // 30 still counts as lying along the part.
    const struct {
        const char* nazov;
        std::optional<std::pair<double, double>> slot;
        const char* text;
        std::vector<Otvor> diery;
        QStringList kontrola, varovania;
    } cases[] = {
        {"matches its text", PRIAMY, "Langloch 22x30", {{u"v"_s, 150, 100, 22, 30, 0}}, {}, {}},
        {"text in other spellings", PRIAMY, "LANGLOCH 22 × 30", {{u"v"_s, 150, 100, 22, 30, 0}}, {}, {}},
        {"decimal comma",
         PRIAMY,
         "langloch22,5x30",
         {{u"v"_s, 150, 100, 22, 30, 0}},
         {},
         {u"oválna diera 22×30 nesedí s popisom [(22.5, 30.0)]"_s}},
        {"text says 40",
         PRIAMY,
         "Langloch 22x40",
         {{u"v"_s, 150, 100, 22, 30, 0}},
         {},
         {u"oválna diera 22×30 nesedí s popisom [(22.0, 40.0)]"_s}},
        {"nearly along the part", std::pair{30.0, 0.04}, "", {{u"v"_s, 150, 100, 22, 30, 0}}, {}, {}},
        {"upright", std::pair{0.0, 30.0}, "", {{u"v"_s, 150, 100, 22, 0, 30}}, {}, {}},
        {"inclined", std::pair{20.0, 10.0}, "", {}, {u"x=150: šikmá oválna diera — ručne"_s}, {}},
        {"text without a drawn slot",
         std::nullopt,
         "Langloch 22x30",
         {},
         {u"Langloch v popise, ale oválnu dieru v kresbe nenašiel — ručne"_s},
         {}},
    };
    for (const auto& c : cases) {
        Vykres v;
        HicadList h;
        plech_so_slotom(h, c.slot, c.text);
        const auto z = v.hicad(h);
        ASSERT_EQ(z.size(), 1u) << c.nazov;
        EXPECT_EQ(otvory(z[0]), c.diery) << c.nazov;
        EXPECT_EQ(z[0].kontrola, c.kontrola) << c.nazov;
        EXPECT_EQ(z[0].varovania, c.varovania) << c.nazov;
        if (!c.diery.empty()) {
            // The note gives the length as 30 for a lengthwise and an upright slot alike; the
            // direction is seen only in slot and slot_y.
            EXPECT_EQ(z[0].info.back(), u"x=150: oválna diera Ø22 × 30"_s) << c.nazov;
        }
    }
}

// A view the geometry reader cannot build is refused alone: the part keeps
// what its other views give, and the other parts go on.
TEST(HicadPrevod, UnreadableViewsAreRefusedAlone) {
    Vykres v;
    HicadList h;
    plochac(h);
    // View 3, unlabelled under view 1: a 20 × 20 square, no long edge.
    h.obdlznik(3, 1050, 330, 1070, 350);
    // The view has a dimension and a closed outline, so what makes it unreadable is the missing
    // long edge.
    h.kota_h(3, u"20"_s, 1050, 1070, 352, 356);
    // View 4: another part with no geometry block at all.
    h.oznac(4, 1, u"Fl 100x6"_s, u"100"_s, u"322"_s);
    // A dimension without any geometry: the view exists, but there is nothing to measure.
    h.kota_h(4, u"100"_s, 3000, 3100, 475, 495);
    QString cesta;
    const auto z = v.hicad(h, &cesta);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].pozicia, u"321"_s);
    // A view that has lines but no long edge gets the same message as one without geometry, and
    // the two holes of view 1 stay.
    EXPECT_EQ(z[0].kontrola, QStringList{u"pohľad 3: chýba geometria"_s});
    EXPECT_EQ(z[0].diery.size(), 2u);
    EXPECT_EQ(z[1].pozicia, u"322"_s);
    EXPECT_EQ(z[1].kontrola, QStringList{u"pohľad 4: chýba geometria"_s});
    const Zoznam s = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(s.size(), 2u);
    // Here the message only has to be among the others, since the finishing steps may add their
    // own.
    EXPECT_TRUE(s[0].kontrola.contains(u"pohľad 3: chýba geometria"_s));
    EXPECT_TRUE(s[1].kontrola.contains(u"pohľad 4: chýba geometria"_s));
}

// A second labelled view of a position is not read; when it shows holes
// the part is stopped for a manual check instead of losing them silently.
TEST(HicadPrevod, SecondLabelledViewWithHolesIsReported) {
    Vykres v;
    HicadList h;
    plochac(h);
    // It has the same position, 321, as view 1, so it belongs to that part and must not become a
    // second record.
    h.oznac(5, 2, u"Fl 100x6"_s, u"180"_s, u"321"_s);
    h.obdlznik(5, 5000, 500, 5180, 600);
    h.kruh(5, 5090, 550, 9);
    h.kota_h(5, u"180"_s, 5000, 5180, 475, 495);
    const auto z = v.hicad(h);
    ASSERT_EQ(z.size(), 1u);
    // The third drawn hole is not added to the part; it is reported only through the message.
    EXPECT_EQ(z[0].diery.size(), 2u);
    EXPECT_EQ(z[0].kontrola, QStringList{u"pohľad 5: ďalší popísaný pohľad dielu 321 má diery, prevodník ho nečíta — "
                                         u"diery over a doplň ručne"_s});
}

TEST(HicadPrevod, LengthFromTheDimensions) {
    // The description says 180 each time. A difference of 0.4 makes the dimensions win with a
    // warning, while one of 2 keeps 180 and stops the part for a manual check.
    const struct {
        const char* nazov;
        double drawn;
        const char* celkova;  // overall dimension value, or empty for a chain only
        double dlzka;
        QStringList kontrola, varovania, info;
    } cases[] = {
        {"agrees", 180, "180", 180, {}, {}, {}},
        {"within the production tolerance",
         180.4,
         "180.4",
         180.4,
         {},
         {u"dĺžka z kót 180.4 ≠ 180 v popise dielu (o 0.4 mm) — NC1 podľa kót, over"_s},
         {u"dĺžka podľa kót 180.4 (popis dielu 180)"_s}},
        {"beyond it",
         182,
         "182",
         180,
         {u"najdlhšia kóta 182 ≠ dĺžka 180"_s, u"dĺžka z kót 182 ≠ 180 z popisu dielu — nad toleranciu, ručne"_s,
          u"pohľad 1: kreslená dĺžka 182.0 bez zlomov ≠ 180"_s},
         {},
         {}},
        {"chain only",
         180.4,
         "",
         180.4,
         {},
         {u"dĺžka z kót 180.4 ≠ 180 v popise dielu (o 0.4 mm) — NC1 podľa kót, over"_s},
         {u"dĺžka podľa kót 180.4 (popis dielu 180)"_s}},
    };
    for (const auto& c : cases) {
        Vykres v;
        HicadList h;
        h.oznac(1, 1, u"Fl 100x6"_s, u"180"_s, u"8"_s);
        h.obdlznik(1, 1000, 500, 1000 + c.drawn, 600);
        if (*c.celkova) {
            h.kota_h(1, base::to_q(c.celkova), 1000, 1000 + c.drawn, 475, 495);
        } else {
            h.kota_h(1, u"40"_s, 1000, 1040, 485, 495);
            h.kota_h(1, u"100"_s, 1040, 1140, 485, 495);
            // Closes the chain to the drawn length: for 180.4 the last link is 40.4, and 40 + 100
            // + 40.4 gives the total without an overall dimension.
            h.kota_h(1, base::py::qfmt_g(c.drawn - 140), 1140, 1000 + c.drawn, 485, 495);
        }
        const auto z = v.hicad(h);
        ASSERT_EQ(z.size(), 1u) << c.nazov;
        EXPECT_EQ(z[0].dlzka, c.dlzka) << c.nazov;
        EXPECT_EQ(z[0].kontrola, c.kontrola) << c.nazov;
        EXPECT_EQ(z[0].varovania, c.varovania) << c.nazov;
        EXPECT_EQ(z[0].info, c.info) << c.nazov;
    }
}

TEST(HicadPrevod, SectionNotFoundAndDrawingsWithoutViews) {
    Vykres v;
    HicadList h;
    // The first profile is of an unknown kind, the second of a known kind in a size the table
    // lacks; the messages must tell them apart.
    h.oznac(1, 1, u"XYZ 12"_s, u"100"_s, u"1"_s);
    h.oznac(2, 1, u"HEA 123"_s, u"100"_s, u"2"_s);
    h.kota_h(1, u"100"_s, 0, 100, 0, 5);
    h.kota_h(2, u"100"_s, 500, 600, 0, 5);
    // A view without a description that attaches nowhere is a manual record
    // naming it.
    h.obdlznik(3, 5000, 0, 5100, 100);
    h.kota_h(3, u"100"_s, 5000, 5100, 0, 5);
    const auto z = v.hicad(h);
    // Even a part that cannot be converted yields a record, so nothing on the sheet disappears
    // without a word.
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].kontrola, QStringList{u"profil „XYZ 12“ zatiaľ nepodporovaný (I, H, U, L)"_s});
    EXPECT_EQ(z[1].kontrola, QStringList{u"profil „HEA 123“ nie je v normovej tabuľke"_s});
    EXPECT_TRUE(z[2].pozicia.endsWith(u"-pohľad3"_s)) << z[2].pozicia.toStdString();
    EXPECT_EQ(z[2].kontrola, QStringList{u"pohľad 3 bez popisu dielu a pri žiadnom popísanom pohľade — diel sa z neho "
                                         u"nečítal, ručne"_s});
    HicadList prazdny;
    EXPECT_TRUE(v.hicad(prazdny).empty());
}

TEST(HicadPrevod, OriginTest) {
    Vykres v;
    HicadList h;
    plochac(h);
    QString cesta;
    v.hicad(h, &cesta);
    EXPECT_TRUE(je_hicad(cesta));
    // The file was never written; the answer must be false, not an error.
    EXPECT_FALSE(je_hicad(v.dir.filePath(u"nie.dxf"_s)));
    // The origin test can be passed in, and its answer decides even for a file that was recognised
    // a moment ago.
    EXPECT_FALSE(je_hicad(cesta, [](const dxf::entities::Document&) { return std::pair{u"neznámy"_s, QString()}; }));
    drawing::testsupport::VzorkaVykresu t;
    t.blok(u"Part-1-101 - 1"_s);
    t.blok(u"Mark-1-106 - 1"_s);
    t.blok(u"VIEW_1_1"_s);
    EXPECT_EQ(zdroj_hicad(t.doc()).first, u"Tekla Structures"_s);
    drawing::testsupport::VzorkaVykresu vrstvy;
    vrstvy.vrstvy({u"LE_ALL"_s});
    // The layer LE_ALL alone is too weak a sign; the answer becomes HiCAD only once Dim49 is there
    // too.
    EXPECT_EQ(zdroj_hicad(vrstvy.doc()).first, u"neznámy"_s);
    vrstvy.vrstvy({u"Dim49"_s});
    EXPECT_EQ(zdroj_hicad(vrstvy.doc()).first, u"HiCAD"_s);
}

}  // namespace

}  // namespace dxf_diery_hicad_test
