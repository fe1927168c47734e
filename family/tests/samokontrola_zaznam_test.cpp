// The part self-check: errors for values that would be scrap, holes out of
// their material, the warning on an outline short of the length, and hole
// collisions.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "family/samokontrola/zaznam.hpp"

namespace samokontrola_zaznam_test {

using namespace family::samokontrola;

namespace {

using namespace Qt::StringLiterals;

DielKontroly plech(double L, double sirka, double koniec_x) {
    DielKontroly d;
    d.dlzka = L;
    d.plochy.push_back({u"v"_s, sirka, {{0, 0}, {koniec_x, 0}, {koniec_x, sirka}, {0, sirka}}, {}});
    return d;
}

// A plate whose outer outline is the points (x, y, radius of the edge to the
// next point).
DielKontroly plech_obrys(double L, double sirka, std::vector<BodKontroly> ak) {
    DielKontroly d;
    d.dlzka = L;
    d.plochy.push_back({u"v"_s, sirka, std::move(ak), {}});
    return d;
}

// An IPE 80 (h 80, b 46, tf 5.2), 800 long, its web coped at the far end
// over the last 40 mm, hore deep at the top and dole at the bottom (0: not
// coped there), its flanges ending at koniec_o and koniec_u, its web at
// koniec_v.
DielKontroly nosnik(double hore, double dole, double koniec_o, double koniec_u, double koniec_v = 800) {
    DielKontroly d;
    d.dlzka = 800, d.kod = u"I"_s, d.h = 80, d.b = 46, d.tw = 3.8, d.tf = 5.2;
    const double z = koniec_v - 40;
    d.plochy.push_back(
        {u"v"_s,
         80,
         {{0, 0}, {z, 0}, {z, dole}, {koniec_v, dole}, {koniec_v, 80 - hore}, {z, 80 - hore}, {z, 80}, {0, 80}},
         {}});
    d.plochy.push_back({u"o"_s, 46, {{0, 0}, {koniec_o, 0}, {koniec_o, 46}, {0, 46}}, {}});
    d.plochy.push_back({u"u"_s, 46, {{0, 0}, {koniec_u, 0}, {koniec_u, 46}, {0, 46}}, {}});
    return d;
}

TEST(PartSelfCheck, OutlineAgainstLengthAndWidth) {
    const double T = TOLERANCIA_VYROBY;
    const struct {
        const char* nazov;
        DielKontroly d;
        int chyby;
        bool nesiaha;
    } cases[] = {
        {"exact", plech(500, 100, 500), 0, false},
        {"short within the check's threshold", plech(500, 100, 500 - TOL), 0, false},
        {"short beyond it", plech(500, 100, 500 - TOL - 0.01), 0, true},
        {"sticks out within tolerance", plech(500, 100, 500 + T), 0, false},
        {"sticks out beyond tolerance", plech(500, 100, 500 + T + 0.01), 1, false},
        {"length not positive", plech(0, 100, 0), 1, false},
        {"length no number", plech(NAN, 100, 10), 1, false},
        // The outline's end is where its arcs reach, not its last point.
        {"disc of half circles meeting at its top and bottom", plech_obrys(220, 220, {{110, 0, 110}, {110, 220, 110}}),
         0, false},
        {"disc of half circles meeting left and right", plech_obrys(220, 220, {{0, 110, 110}, {220, 110, 110}}), 0,
         false},
        {"disc run clockwise", plech_obrys(220, 220, {{110, 220, -110}, {110, 0, -110}}), 0, false},
        {"half-round ends", plech_obrys(300, 100, {{50, 0, 0}, {250, 0, 50}, {250, 100, 0}, {50, 100, 50}}), 0, false},
        {"half-round ends of a part 1 longer",
         plech_obrys(301, 100, {{50, 0, 0}, {250, 0, 50}, {250, 100, 0}, {50, 100, 50}}), 0, true},
        {"a rounded corner ends at its last point",
         plech_obrys(300, 100, {{0, 0, 0}, {290, 0, 10}, {300, 10, 0}, {300, 100, 0}, {0, 100, 0}}), 0, false},
        {"an end hollowed by a half circle reaches no further than its points",
         plech_obrys(301, 100, {{0, 0, 0}, {300, 0, -50}, {300, 100, 0}, {0, 100, 0}}), 0, true},
        // A face a skew end leaves short by up to what the cut takes.
        {"short by what the skew end allows",
         [] {
             DielKontroly d = plech(1000, 100, 900);
             d.plochy[0].skratenie = 100;
             return d;
         }(),
         0, false},
        {"shorter than the skew end allows",
         [] {
             DielKontroly d = plech(1000, 100, 899);
             d.plochy[0].skratenie = 100;
             return d;
         }(),
         0, true},
        // A flange ends where the web's cope takes it away.
        {"both flanges ended by the web's copes", nosnik(20, 20, 760, 760), 0, false},
        {"the top flange short over a web not coped there", nosnik(0, 20, 760, 760), 0, true},
        {"a cope shallower than the flange", nosnik(3, 20, 760, 760), 0, true},
        {"a flange shorter than its cope", nosnik(20, 20, 750, 760), 0, true},
        {"the web short too", nosnik(20, 20, 760, 760, 790), 0, true},
    };
    for (const auto& c : cases) {
        QStringList info;
        const auto v = skontroluj(c.d, info);
        EXPECT_EQ(v.chyby.size(), c.chyby) << c.nazov << " " << v.chyby.join(u" | "_s).toStdString();
        bool nesiaha = false;
        for (const QString& w : v.varovania) nesiaha = nesiaha || w.contains(NESIAHA_PO_DLZKU);
        EXPECT_EQ(nesiaha, c.nesiaha) << c.nazov;
    }
    DielKontroly siroky = plech(500, 100, 500);
    siroky.plochy[0].ak.push_back({10, 100 + T + 0.5});
    QStringList info;
    EXPECT_EQ(skontroluj(siroky, info).chyby.size(), 1);
    siroky.plochy[0].sirka = 0;  // width unknown: not judged
    EXPECT_TRUE(skontroluj(siroky, info).chyby.isEmpty());
}

TEST(PartSelfCheck, HolesOutsideAndCollisions) {
    DielKontroly d = plech(1000, 200, 1000);
    d.diery = {{u"v"_s, 100, 50, 18},   {u"v"_s, 117.9, 50, 18}, {u"o"_s, 110, 50, 18}, {u"v"_s, 500, 50, 18},
               {u"v"_s, 518.1, 50, 18}, {u"v"_s, 1002, 50, 18},  {u"v"_s, 20, 20, NAN}};
    QStringList info;
    const auto v = skontroluj(d, info);
    ASSERT_EQ(v.chyby.size(), 2);
    EXPECT_TRUE(v.chyby[0].contains(u"x=1002 mimo dĺžky"_s));
    EXPECT_TRUE(v.chyby[1].contains(u"nie je číslo"_s));
    ASSERT_EQ(v.varovania.size(), 1);  // only the overlapping pair on one face
    EXPECT_TRUE(je_kolizia(v.varovania[0]));
    EXPECT_EQ(v.varovania[0], u"kolízia: diery Ø18 (x=100 y=50) a Ø18 (x=117.9 y=50) na ploche v sa prekrývajú"_s);
    EXPECT_FALSE(je_kolizia(u"obrys AK plochy v nesiaha po dĺžku"_s));
}

// Hole kinds the drawn sheets seldom carry, held against the material by
// hand: a plate 300 × 200 (its corner chamfered 50 × 50 at the origin, or a
// half circle R100 over its right end reaching x 400, or a round window R50
// of two half arcs around (150, 100)); a countersunk bore; a slot elongated
// both ways; an inclined slot; a flange in two pieces, 0–400 and 600–1000.
TEST(PartSelfCheck, EveryHoleKindIsHeldAgainstItsMaterial) {
    const std::vector<BodKontroly> skosene = {{50, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 50}};
    const std::vector<BodKontroly> polkruh = {{0, 0}, {300, 0, 100}, {300, 200}, {0, 200}};
    const std::vector<BodKontroly> obdlznik = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
    const double e = std::sqrt(200.0);  // an axis 20 long at 45°: its parts along x and y
    const auto sikmy = [](double x, double y, double sx, double sy, double uhol) {
        DieraKontroly d{u"v"_s, x, y, 10, sx, sy};
        d.slot_uhol = uhol;
        return d;
    };
    const auto zahlbeny = [](double x) {
        DieraKontroly d{u"v"_s, x, 100, 10};
        d.zahlbenie = 20;
        return d;
    };
    const struct {
        const char* nazov;
        DielKontroly d;
        DieraKontroly h;
        const char* chyba;  // none: sound
    } pripady[] = {
        // Its axis along the chamfer, 7.07 off it.
        {"inclined slot along a chamfer", plech_obrys(300, 200, skosene), sikmy(30, 30, -e, e, 135), nullptr},
        {"inclined slot across a chamfer", plech_obrys(300, 200, skosene), sikmy(30, 30, e, e, 45),
         "oválna diera Ø10 × 30 pod uhlom 45° na ploche v (x=30, y=30) pretína obrys AK (hrana z x=0 y=50 do x=50 "
         "y=0)"},
        // 100 from the half circle's centre, on the side the arc is not.
        {"hole at the half circle's radius inside", plech_obrys(400, 200, polkruh), {u"v"_s, 200, 100, 20}, nullptr},
        {"slot in the half circle's bulge", plech_obrys(400, 200, polkruh), {u"v"_s, 350, 100, 20, 40}, nullptr},
        {"slot across the half circle",
         plech_obrys(400, 200, polkruh),
         {u"v"_s, 380, 100, 20, 40},
         "oválna diera Ø20 × 60 pozdĺž x na ploche v (x=380, y=100) pretína obrys AK (oblúk R100 z x=300 y=0 do "
         "x=300 y=200)"},
        {"countersink clear of the edge", plech_obrys(300, 200, obdlznik), zahlbeny(10), nullptr},
        {"countersink across the edge, its bore inside", plech_obrys(300, 200, obdlznik), zahlbeny(8),
         "diera Ø10 so zahĺbením Ø20 na ploche v (x=8, y=100) pretína obrys AK (hrana z x=0 y=200 do x=0 y=0)"},
        {"slot elongated both ways in the corner",
         plech_obrys(300, 200, obdlznik),
         {u"v"_s, 15, 15, 10, 20, 20},
         nullptr},
        {"slot elongated both ways across the edge",
         plech_obrys(300, 200, obdlznik),
         {u"v"_s, 14, 100, 10, 20, 20},
         "oválna diera Ø10 × 30 × 30 na ploche v (x=14, y=100) pretína obrys AK (hrana z x=0 y=200 do x=0 y=0)"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        DielKontroly d = c.d;
        d.diery = {c.h};
        QStringList info;
        const auto v = skontroluj(d, info);
        if (!c.chyba) {
            EXPECT_TRUE(v.chyby.isEmpty()) << v.chyby.join(u"\n"_s).toStdString();
            continue;
        }
        ASSERT_EQ(v.chyby.size(), 1) << v.chyby.join(u"\n"_s).toStdString();
        EXPECT_EQ(v.chyby[0], QString::fromUtf8(c.chyba) + u" — v materiáli celá nie je, ručne"_s);
    }

    // A round window of two half arcs, the lower first.
    const auto s_oknom = [&](const DieraKontroly& h) {
        DielKontroly d = plech_obrys(300, 200, obdlznik);
        d.plochy[0].ik = {{{100, 100, 50}, {200, 100, 50}}};
        d.diery = {h};
        QStringList info;
        return skontroluj(d, info).chyby;
    };
    EXPECT_EQ(s_oknom({u"v"_s, 150, 100, 10, 20}),
              QStringList{u"oválna diera Ø10 × 30 pozdĺž x na ploche v (x=150, y=100) leží vo výreze IK 1 — v "
                          u"materiáli celá nie je, ručne"_s});
    EXPECT_EQ(s_oknom({u"v"_s, 150, 52, 10, 20}),
              QStringList{u"oválna diera Ø10 × 30 pozdĺž x na ploche v (x=150, y=52) pretína výrez IK 1 (oblúk R50 z "
                          u"x=100 y=100 do x=200 y=100) — v materiáli celá nie je, ručne"_s});
    EXPECT_EQ(s_oknom({u"v"_s, 150, 40, 10, 20}), QStringList{});
    EXPECT_EQ(s_oknom({u"v"_s, 150, 160, 10, 20}), QStringList{});

    // A flange in two pieces: a hole lies wholly in one of them.
    const auto v_kusoch = [&](const DieraKontroly& h) {
        DielKontroly d = plech_obrys(1000, 100, {{0, 0}, {400, 0}, {400, 100}, {0, 100}});
        d.plochy[0].ak_dalsie = {{{600, 0}, {1000, 0}, {1000, 100}, {600, 100}}};
        d.diery = {h};
        QStringList info;
        return skontroluj(d, info).chyby;
    };
    EXPECT_EQ(v_kusoch({u"v"_s, 800, 50, 18, 40}), QStringList{});
    EXPECT_EQ(v_kusoch({u"v"_s, 200, 50, 18, 40}), QStringList{});
    EXPECT_EQ(
        v_kusoch({u"v"_s, 500, 50, 18}),
        QStringList{u"diera Ø18 na ploche v (x=500, y=50) leží mimo obrysu AK — v materiáli celá nie je, ručne"_s});
    EXPECT_EQ(v_kusoch({u"v"_s, 600, 50, 18, 40}),
              QStringList{u"oválna diera Ø18 × 58 pozdĺž x na ploche v (x=600, y=50) pretína obrys AK (hrana z x=600 "
                          u"y=100 do x=600 y=0) — v materiáli celá nie je, ručne"_s});
}

TEST(PartSelfCheck, ManyHolesAreCheckedQuickly) {
    DielKontroly d = plech(100000, 200, 100000);
    for (int i = 0; i < 20000; ++i) d.diery.push_back({u"v"_s, 5.0 * i + 2.5, 50, 4});
    QStringList info;
    const auto v = skontroluj(d, info);
    EXPECT_TRUE(v.chyby.isEmpty());
    EXPECT_TRUE(v.varovania.isEmpty());
}

}  // namespace

}  // namespace samokontrola_zaznam_test
