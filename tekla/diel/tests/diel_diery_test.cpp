// The hole pass of the part drawing interpreter: concentric holes, hole
// records from circles and crosses, top-view flanges, countersink marks per
// bolt group, slots, and diameters against the view's hole marks.

#include <cmath>
#include <numbers>
#include <memory>
#include <set>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diery/prierez.hpp"
#include "tekla/diel/diery.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_diery_test {

using namespace tekla;
using namespace tekla::symboly_dier;
using namespace tekla::zahlbenia;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

// A part record and its working state with usable views of a plain part
// outline 0..L × 0..H drawn 1:1 (no breaks: real x = drawn x).
struct DielDieryDielna {
    drawing::diery::Vysledok r{u"P1"_s, 1, u"IPE200"_s, 1000.0};
    Stav st;
    DielDieryDielna(const QString& code = u"I"_s) {
        r.kod = code;
        st.r = &r;
        st.code = code;
    }
    // Adds a usable view built by `b` (its outline added here).
    PouzitelnyPohlad& pohlad(StavbaPohladu b, const QString& plocha, const QString& ref = u"dole"_s, double L = 1000,
                             double H = 100, double zv = 0.0) {
        b.obrys(0, 0, L, H);
        TPohladPtr v = b.ptr();
        st.vs.push_back(v);
        st.pp.push_back(pouzitelny_pohlad(v, std::make_shared<Pohlad11>(v, 1.0), plocha, ref, {}, zv));
        // The edge heights are measured from in this view's pass, as the
        // flange phase leaves it.
        st.ref_v = ref;
        return st.pp.back();
    }
    // Circles of view i as the symbol phase hands them over.
    void kruhy(std::size_t i) {
        st.kruhy.clear();
        for (const Bolt& b : st.pp[i].tv->bolty)
            for (const Kruh& c : b.kruhy) st.kruhy.push_back(c);
    }
};

struct PlochaXD {
    QString plocha;
    double x, y, d;
    bool operator==(const PlochaXD&) const = default;
};
std::vector<PlochaXD> diery(const drawing::diery::Vysledok& r) {
    std::vector<PlochaXD> out;
    for (const auto& d : r.diery) out.push_back({d.plocha, d.x, d.y, d.d});
    return out;
}

}  // namespace

// A size only estimated from the drawing (a hole cross's arms) is taken to
// 0.5 mm with halves to the even neighbour.
TEST(DielDiery, EstimatedDiametersAreTakenToHalfMillimetres) {
    struct Pripad {
        double r, s, d;
    } pripady[] = {
        {9.125, 1.0, 18.0}, {9.375, 1.0, 19.0}, {2.5625, 2.0, 10.0}, {2.6875, 2.0, 11.0}, {8.8, 1.0, 17.5}, {1.1, 10.0, 22.0},
    };
    for (const auto& c : pripady) EXPECT_EQ(priemer_pol_mm(c.r, c.s), c.d) << c.r << " at " << c.s;
    EXPECT_EQ(pol_mm(18.25), 18.0);
    EXPECT_EQ(pol_mm(18.75), 19.0);
}

// A mark's diameter is a circle's where the circle measures less than 0.6
// off it, the nearest of several; 0.6 is another size, also as the drawn
// radius times the scale gives it (a Ø26 drawn at 1:23 measures
// 25.999999999999996 beside a mark of 25.4, and was taken for that hole).
TEST(DielDiery, AMarksDiameterIsACirclesLessThanSixTenthsOff) {
    struct Pripad {
        double merany;
        std::vector<double> znacky;
        std::optional<double> priemer;
    } pripady[] = {
        {25.9, {25.4}, 25.4},         {2 * (13.0 / 23) * 23, {25.4}, std::nullopt},
        {26.0, {25.4}, std::nullopt}, {25.6, {25.4, 26}, 25.4},
        {25.8, {25.4, 26}, 26},       {22.0, {}, std::nullopt},
    };
    for (const Pripad& c : pripady) EXPECT_EQ(priemer_zo_znacky(c.merany, c.znacky), c.priemer) << c.merany;
}

// The hole loop end to end on a web view: sizes, the y reference, the
// decimals of the drawing, circles beyond the part noted once. A circle's
// size is the one it is drawn at, read to the drawing's decimals: 25.4 (an
// inch) and 18.26 are no half millimetres, and moved to one they would be
// holes the drawing does not have.
TEST(DielDiery, CirclesOfAWebViewBecomeHoleRecords) {
    struct Pripad {
        QString ref;
        std::optional<int> desatinne;
        double y_ocak, d_ocak;
    } pripady[] = {
        {u"dole"_s, std::nullopt, 42.3, 18.3}, {u"dole"_s, 2, 42.35, 18.26}, {u"hore"_s, std::nullopt, 57.7, 18.3}};
    for (const auto& c : pripady) {
        DielDieryDielna t;
        t.st.desatinne = c.desatinne;
        t.pohlad(StavbaPohladu(u"A"_s)
                     .diera(250, 42.349, 18.26)
                     .diera(500, 42.349, 25.4)
                     .diera(-30, 50, 18)
                     .diera(-60, 50, 18),
                 u"v"_s, c.ref, 1000, 100, 0.3);
        t.kruhy(0);
        diery_pohladu(t.st, 0);
        ASSERT_EQ(t.r.diery.size(), 2u);
        EXPECT_EQ(diery(t.r),
                  (std::vector<PlochaXD>{{u"v"_s, 250, c.y_ocak, c.d_ocak}, {u"v"_s, 500, c.y_ocak, 25.4}}));
        EXPECT_EQ(t.r.diery[0].neistota, 0.3);
        // Two holes of the neighbouring part beyond the start: one note.
        EXPECT_EQ(t.r.info, QStringList{u"pohľad A: kružnica Ø18 mimo dielu — diera iného dielu spoja"_s});
        EXPECT_TRUE(t.r.kontrola.isEmpty());
        // Every circle keeps its bookkeeping entry, also those skipped.
        ASSERT_EQ(t.st.ozn_kruhy.size(), 4u);
        EXPECT_EQ(t.st.ozn_kruhy[2].od, 2u);
    }
}

// A circle touching the outline from outside within 0.05 units is the part's.
TEST(DielDiery, ACircleTouchingTheOutlineIsInside) {
    DielDieryDielna t;
    t.pohlad(StavbaPohladu().diera(-9.04, 50, 18).diera(-9.06, 50, 18), u"v"_s);
    t.kruhy(0);
    diery_z_kruhov(t.st, t.st.pp[0]);
    EXPECT_EQ(t.r.diery.size(), 1u);
    EXPECT_EQ(t.r.info.size(), 1);
}

// Concentric circles: the pair test's bounds and the wall of each circle in a
// hollow section's front view by the drawing's origin and the top view.
TEST(DielDiery, ConcentricPairsOfAHollowSectionFrontView) {
    EXPECT_FALSE(sustredna_dvojica({0, 0, 9, {}}, {0, 0, 7.5, {}}, 1.0));
    EXPECT_TRUE(sustredna_dvojica({0, 0, 9, {}}, {0, 0, 7.4, {}}, 1.0));
    EXPECT_TRUE(sustredna_dvojica({0, 0, 9, {}}, {1.5, 0, 7.4, {}}, 1.0));
    EXPECT_FALSE(sustredna_dvojica({0, 0, 9, {}}, {1.51, 0, 7.4, {}}, 1.0));
    EXPECT_FALSE(sustredna_dvojica({0, 0, 9, {}}, {0, 0, 7.4, testy::SKRYTA}, 1.0));

    struct Pripad {
        QString zdroj;
        std::vector<double> hrany_v;
        std::vector<PlochaXD> ocak;
        QString dovod;
    } pripady[] = {
        {u"Tekla"_s, {}, {{u"h"_s, 300, 50, 30}, {u"v"_s, 300, 50, 18}}, u"Tekla kreslí väčšiu dieru zadnej steny plnou kružnicou"_s},
        {u"HiCAD"_s, {}, {{u"v"_s, 300, 50, 30}, {u"h"_s, 300, 50, 18}}, u"menšia je vidieť cez väčšiu (skutočný pohľad)"_s},
        {u"Tekla"_s, {285, 315}, {{u"v"_s, 300, 50, 30}, {u"h"_s, 300, 50, 18}}, u"podľa hrán dier v pohľade zhora"_s},
    };
    for (const auto& c : pripady) {
        DielDieryDielna t(u"M"_s);
        t.r.zdroj = c.zdroj;
        t.st.hrany_stien.insert_or_assign(u"v"_s, c.hrany_v);
        t.pohlad(StavbaPohladu().diera(300, 50, 30).diera(300, 50, 18), u"f"_s);
        t.kruhy(0);
        diery_pohladu(t.st, 0);
        EXPECT_EQ(diery(t.r), c.ocak) << c.zdroj.toStdString();
        const PlochaXD& v = c.ocak[0].plocha == u"v"_s ? c.ocak[0] : c.ocak[1];
        const PlochaXD& h = c.ocak[0].plocha == u"h"_s ? c.ocak[0] : c.ocak[1];
        EXPECT_EQ(t.r.info, QStringList{u"jäkel: sústredné diery — Ø"_s + QString::number(v.d) +
                                        u" v prednej stene (v), Ø"_s + QString::number(h.d) + u" v zadnej (h), "_s +
                                        c.dovod});
    }
}

// A dashed circle on a solid one is only the far end of the front hole when
// the top view's edges show that hole in the front wall alone.
TEST(DielDiery, FarEndCirclesLeaveTheFrontView) {
    struct Pripad {
        std::vector<double> v, h;
        std::size_t kruhov;
    } pripady[] = {{{95, 105}, {}, 1}, {{95, 105}, {95.2, 104.9}, 2}, {{94, 105.5}, {}, 2}};
    for (const auto& c : pripady) {
        DielDieryDielna t(u"M"_s);
        t.st.hrany_stien.insert_or_assign(u"v"_s, c.v);
        t.st.hrany_stien.insert_or_assign(u"h"_s, c.h);
        t.pohlad(StavbaPohladu().diera(100, 50, 10).diera(100, 50, 10, testy::SKRYTA), u"f"_s);
        t.kruhy(0);
        sustredne_diery(t.st, t.st.pp[0]);
        EXPECT_EQ(t.st.kruhy.size(), c.kruhov);
    }
}

// Crosses of a hollow section's front view: the walls whose top-view edges
// show the hole, else the back wall without a top view, else manual work.
TEST(DielDiery, CrossesOfAHollowSectionFrontView) {
    auto pripad = [](std::vector<double> v, std::vector<double> h, bool zhora) {
        auto t = std::make_unique<DielDieryDielna>(u"M"_s);
        t->st.hrany_stien.insert_or_assign(u"v"_s, v);
        t->st.hrany_stien.insert_or_assign(u"h"_s, h);
        t->pohlad(StavbaPohladu(), u"f"_s);
        if (zhora) t->pohlad(StavbaPohladu(u"B"_s), u"p"_s);
        t->st.kruhy = {{300, 50, 9, HIDDEN_KRIZ}, {600, 50, 9, HIDDEN_KRIZ}};
        diery_z_kruhov(t->st, t->st.pp[0]);
        return t;
    };
    {
        auto t = pripad({291, 309, 591.5, 608.5}, {290.5, 309.5, 591, 609}, true);
        EXPECT_EQ(diery(t->r), (std::vector<PlochaXD>{{u"v"_s, 300, 50, 18},
                                                      {u"h"_s, 300, 50, 19},
                                                      {u"v"_s, 600, 50, 17},
                                                      {u"h"_s, 600, 50, 18}}));
        EXPECT_EQ(t->st.krizove.size(), 4u);
    }
    {   // A pair 1.0 mm off the estimate is taken, 1.5 mm is not.
        auto t = pripad({291.5, 308.5, 591.75, 608.25}, {}, true);
        EXPECT_EQ(diery(t->r), (std::vector<PlochaXD>{{u"v"_s, 300, 50, 17}}));
        EXPECT_EQ(t->r.kontrola,
                  QStringList{u"x=600: krížik Ø18 v čelnom pohľade jäkla — pohľad zhora nemá jej hrany, v ktorej stene " u"je diera (predná / zadná / obe), výkres nehovorí — ručne"_s});
    }
    {   // No top view: the back wall, a note per cross, one warning per diameter.
        auto t = pripad({}, {}, false);
        EXPECT_EQ(diery(t->r), (std::vector<PlochaXD>{{u"h"_s, 300, 50, 18}, {u"h"_s, 600, 50, 18}}));
        EXPECT_EQ(t->r.info, (QStringList{u"x=300: krížik Ø18 v čelnom pohľade jäkla (iný pohľad nie je) = diera v zadnej stene h"_s,
                                          u"x=600: krížik Ø18 v čelnom pohľade jäkla (iný pohľad nie je) = diera v zadnej stene h"_s}));
        EXPECT_EQ(t->r.varovania, QStringList{u"jäkel: krížik Ø18 bez pohľadu zhora — diera zapísaná len v zadnej stene " u"(h); či ide aj cez prednú (v), výkres nehovorí — overiť"_s});
    }
}

// A cross's diameter from the flange side view, corrected to a hole mark for
// I and U sections, or from the asterisk marks when holes are drawn only as
// crosses, else the estimate with a warning.
TEST(DielDiery, HiddenHoleDiameterFromTheSideViewAndMarks) {
    struct Pripad {
        const char* nazov;
        QString code;
        std::vector<double> u, o;
        QStringList znacky;
        bool len_krize;
        double xr;
        double d;
        std::optional<double> d_bok;
        bool varovanie;
    } pripady[] = {
        {"bottom flange first", u"I"_s, {100, 118}, {101, 119}, {}, false, 109.2, 18, 18, false},
        {"cross 22 -> 18 by the mark", u"I"_s, {100, 122}, {102, 120}, {u"D18"_s}, false, 111, 18, 18, false},
        {"a mark agrees with 22", u"I"_s, {100, 122}, {102, 120}, {u"D18"_s, u"D22"_s}, false, 111, 22, 22, false},
        {"no correction on an angle", u"L"_s, {100, 122}, {102, 120}, {u"D18"_s}, false, 111, 22, 22, false},
        {"17.5 within 0.3 of D17.7", u"U"_s, {100, 117.5}, {}, {u"D17.7"_s}, false, 108.75, 17.5, 17.5, false},
        {"5.5 apart is no pair", u"I"_s, {100, 105.5}, {}, {}, false, 102.75, 12, std::nullopt, true},
        {"45 apart is a pair", u"I"_s, {100, 145}, {}, {}, false, 122.5, 45, 45, false},
        {"45.5 apart is none", u"I"_s, {100, 145.5}, {}, {}, false, 122.75, 12, std::nullopt, true},
        {"one asterisk diameter", u"L"_s, {}, {}, {u"2*D18"_s, u"4*D18"_s}, true, 300, 18, std::nullopt, false},
        {"two asterisk diameters", u"L"_s, {}, {}, {u"2*D18"_s, u"2*D22"_s}, true, 300, 12, std::nullopt, true},
        {"asterisk ignored with circles", u"L"_s, {}, {}, {u"2*D18"_s}, false, 300, 12, std::nullopt, true},
    };
    for (const auto& c : pripady) {
        DielDieryDielna t(c.code);
        t.st.skrutky_bez_kruznice = c.len_krize;
        t.st.znacky.insert_or_assign(u"u"_s, c.u);
        t.st.znacky.insert_or_assign(u"o"_s, c.o);
        StavbaPohladu b;
        for (const QString& z : c.znacky) b.znacka_diery(z);
        t.pohlad(b, u"v"_s);
        KruhDiery k;
        k.c = {c.xr, 50, 6, HIDDEN_KRIZ};
        k.xr = c.xr;
        k.d = 12;
        const auto [d, d_bok] = priemer_krizika(t.st, t.st.pp[0], k);
        EXPECT_EQ(d, c.d) << c.nazov;
        EXPECT_EQ(d_bok, c.d_bok) << c.nazov;
        EXPECT_EQ(t.r.varovania.size(), c.varovanie ? 1 : 0) << c.nazov;
        if (c.varovanie) {
            EXPECT_EQ(t.r.varovania[0], u"x="_s + QString::number(c.xr) + u": skrytá diera (krížik) — Ø12 odhadnutý z krížika, overiť"_s);
        }
    }
    // A solid circle keeps its drawn diameter whatever the side view says.
    DielDieryDielna t;
    t.st.znacky.insert_or_assign(u"u"_s, std::vector<double>{100, 118});
    t.pohlad(StavbaPohladu(), u"v"_s);
    KruhDiery k;
    k.c = {109, 50, 10, {}};
    k.xr = 109;
    k.d = 20;
    EXPECT_EQ(priemer_krizika(t.st, t.st.pp[0], k), (std::pair<double, std::optional<double>>{20, std::nullopt}));
}

// A top view's circle goes to the near flange, the far one or both, by the
// side view, the drawing style and the other circles at that place.
TEST(DielDiery, FlangeOfAHoleSeenInATopView) {
    struct Kr {
        double x, y, d;
        QString lt;
    };
    struct Pripad {
        const char* nazov;
        std::vector<Kr> kruhy;
        std::vector<double> o, u;  // side-view edge marks
        bool zhora, bocny;
        QString zdroj;
        std::vector<QString> plochy;
        int info, varovania;
    } pripady[] = {
        {"side view shows the bottom flange only",
         {{300, 50, 18, {}}},
         {},
         {291, 309},
         true,
         true,
         u"Tekla"_s,
         {u"u"_s},
         0,
         0},
        {"side view shows both, one circle",
         {{300, 50, 18, {}}},
         {291, 309},
         {291, 309},
         true,
         true,
         u"Tekla"_s,
         {u"o"_s, u"u"_s},
         0,
         0},
        {"both flanges, solid and dashed 40 apart",
         {{300, 30, 18, {}}, {300, 70, 18, testy::SKRYTA}},
         {291, 309},
         {291, 309},
         true,
         true,
         u"Tekla"_s,
         {u"o"_s, u"u"_s},
         0,
         0},
        {"from below, dashed, no side view",
         {{300, 50, 18, testy::SKRYTA}},
         {},
         {},
         false,
         false,
         u"Tekla"_s,
         {u"o"_s},
         0,
         0},
        {"from below, dashed, side view elsewhere",
         {{300, 50, 18, testy::SKRYTA}},
         {},
         {},
         false,
         true,
         u"Tekla"_s,
         {u"o"_s},
         0,
         1},
        // The visible circle's size is no half millimetre: it is written as
        // drawn, so no warning of a moved size.
        {"dashed under a visible 18.4",
         {{300, 50, 18.4, {}}, {300, 50, 18, testy::SKRYTA}},
         {},
         {},
         true,
         false,
         u"Tekla"_s,
         {u"o"_s},
         1,
         0},
        {"dashed under a visible 18.8",
         {{300, 50, 18.8, {}}, {300, 50, 18, testy::SKRYTA}},
         {},
         {},
         true,
         false,
         u"Tekla"_s,
         {u"o"_s, u"u"_s},
         0,
         0},
        {"seen through a larger concentric hole",
         {{300, 50, 30, {}}, {300, 50, 18, {}}},
         {},
         {},
         true,
         false,
         u"HiCAD"_s,
         {u"o"_s, u"u"_s},
         1,
         0},
    };
    for (const auto& c : pripady) {
        DielDieryDielna t;
        t.r.zdroj = c.zdroj;
        t.st.znacky_vsetky.insert_or_assign(u"o"_s, c.o);
        t.st.znacky_vsetky.insert_or_assign(u"u"_s, c.u);
        t.st.bocny = c.bocny;
        t.st.zhora = c.zhora;
        StavbaPohladu b;
        for (const Kr& k : c.kruhy) b.diera(k.x, k.y, k.d, k.lt);
        t.pohlad(b, u"p"_s);
        t.kruhy(0);
        diery_pohladu(t.st, 0);
        rozmery_proti_kresbe(t.st);
        std::vector<QString> plochy;
        for (const auto& d : t.r.diery) plochy.push_back(d.plocha);
        EXPECT_EQ(plochy, c.plochy) << c.nazov;
        EXPECT_EQ(t.r.info.size(), c.info) << c.nazov;
        EXPECT_EQ(t.r.varovania.size(), c.varovania) << c.nazov;
    }
    // The texts of the notes and the warning.
    DielDieryDielna t(u"M"_s);
    t.r.zdroj = u"HiCAD"_s;
    t.st.bocny = true;
    t.pohlad(StavbaPohladu().diera(300, 50, 30).diera(300, 50, 18).diera(600, 50, 18).diera(600, 50, 18, testy::SKRYTA),
             u"p"_s);
    t.kruhy(0);
    diery_pohladu(t.st, 0);
    EXPECT_EQ(t.r.info, (QStringList{u"x=300: Ø18 vidieť cez väčšiu sústrednú dieru → v ďalekej stene u"_s,
                                     u"x=600 y=50: skrytá kružnica pod viditeľnou dierou Ø18 — tá istá diera (len " u"pásnica o; v oboch pásniciach by to musel ukázať bočný pohľad)"_s}));
    EXPECT_EQ(t.r.varovania.count(u"x=300: diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s), 2);
}

// Countersink marks reach every hole record made from a circle of their bolt
// group, in the order of the view's marks; a circle without records leaves
// the next circle's alone.
TEST(DielDiery, CountersinkMarksFollowTheirBoltGroup) {
    auto znacka = [](int bolt, const char* druh) {
        auto z = std::make_shared<ZnackaZahlbenia>();
        z->druh = base::to_q(druh);
        z->bolt = bolt;
        return z;
    };
    const auto zahl = znacka(1, "zahlbenie"), zavit = znacka(1, "zavit"), ina = znacka(2, "zahlbenie");
    DielDieryDielna t;
    t.pohlad(StavbaPohladu()
                 .diery({{100, 30}, {100, 70}, {200, 30}, {-50, 70}}, 18)
                 .diera(400, 50, 22)
                 .zahlbenie(zahl)
                 .zahlbenie(ina)
                 .zahlbenie(zavit),
             u"v"_s);
    t.kruhy(0);
    diery_z_kruhov(t.st, t.st.pp[0]);
    zahlbenia_skupin(t.st, t.st.pp[0]);
    ASSERT_EQ(t.r.diery.size(), 4u);
    using Zoznam = std::vector<std::shared_ptr<ZnackaZahlbenia>>;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.st.zahl[t.r.diery[i].ident.v], (Zoznam{zahl, zavit}));
    EXPECT_EQ(t.st.zahl[t.r.diery[3].ident.v], Zoznam{ina});
}

// Slot records: faces, the DSTV direction of a skew slot and its x/y parts,
// the note, and a round slot drawn into the view map.
TEST(DielDiery, SlotRecordsAndSkewSlotAngles) {
    struct Pripad {
        const char* nazov;
        QString plocha, ref;
        Oval ov;
        std::vector<QString> plochy;
        double slot, slot_y;
        std::optional<double> uhol;
        QString info;
    } pripady[] = {
        {"web view",
         u"v"_s,
         u"dole"_s,
         {250, 50, 18, 10, 0, 0.0},
         {u"v"_s},
         10,
         0,
         std::nullopt,
         u"x=250: oválna diera Ø18 × 28"_s},
        {"front wall of a hollow section",
         u"f"_s,
         u"dole"_s,
         {250, 50, 18, 10, 0, 0.0},
         {u"v"_s},
         10,
         0,
         std::nullopt,
         u"x=250: oválna diera Ø18 × 28"_s},
        // A skew slot's parts are not rounded apart: the row writes their
        // length along the axis, 20 (rounded, 14.14 and 14.14 gave 20.01).
        {"skew 45 from below",
         u"v"_s,
         u"dole"_s,
         {250, 50, 18, 20, 0, 45.0},
         {u"v"_s},
         10 * std::numbers::sqrt2,
         10 * std::numbers::sqrt2,
         45.0,
         u"x=250: oválna diera Ø18 × 38 pod 45°"_s},
        {"skew 45 from above",
         u"v"_s,
         u"hore"_s,
         {250, 50, 18, 20, 0, 45.0},
         {u"v"_s},
         10 * std::numbers::sqrt2,
         10 * std::numbers::sqrt2,
         135.0,
         u"x=250: oválna diera Ø18 × 38 pod 135°"_s},
        {"skew 30 from above",
         u"v"_s,
         u"hore"_s,
         {250, 50, 18, 20, 0, 30.0},
         {u"v"_s},
         10 * std::numbers::sqrt3,
         10.0,
         150.0,
         u"x=250: oválna diera Ø18 × 38 pod 150°"_s},
    };
    for (const auto& c : pripady) {
        DielDieryDielna t(u"M"_s);
        t.pohlad(StavbaPohladu(), c.plocha, c.ref);
        oval_diera(t.st, t.st.pp[0], c.ov, {}, {});
        ASSERT_EQ(t.r.diery.size(), c.plochy.size()) << c.nazov;
        for (std::size_t i = 0; i < c.plochy.size(); ++i) {
            const auto& d = t.r.diery[i];
            EXPECT_EQ(d.plocha, c.plochy[i]) << c.nazov;
            EXPECT_EQ(d.x, 250);
            EXPECT_EQ(d.d, 18);
            EXPECT_DOUBLE_EQ(d.slot, c.slot) << c.nazov;
            EXPECT_DOUBLE_EQ(d.slot_y, c.slot_y) << c.nazov;
            EXPECT_EQ(d.slot_uhol, c.uhol) << c.nazov;
        }
        EXPECT_EQ(t.r.info, QStringList{c.info}) << c.nazov;
    }
}

// A slot of a top view goes to the flanges whose side view shows it (one
// note for both), else it is refused; skew slots there and arc-pair ovals
// elongated both ways are refused everywhere.
TEST(DielDiery, SlotsOfATopViewAndRefusedSlots) {
    DielDieryDielna t;
    t.st.znacky_vsetky.insert_or_assign(u"o"_s, std::vector<double>{236, 264, 536, 564});
    t.st.znacky_vsetky.insert_or_assign(u"u"_s, std::vector<double>{236, 264});
    t.pohlad(StavbaPohladu(), u"p"_s);
    const auto& e = t.st.pp[0];
    oval_diera(t.st, e, {250, 50, 18, 10, 0, 0.0}, {}, {});
    oval_diera(t.st, e, {250, 30, 18, 10, 0, 0.0}, {}, {});
    oval_diera(t.st, e, {700, 50, 18, 10, 0, 0.0}, {}, {});
    oval_diera(t.st, e, {550, 50, 18, 10, 0, 45.0}, {}, {});
    oval_diera(t.st, e, {550, 50, 18, 10, 10, std::nullopt}, {}, {});
    std::vector<QString> plochy;
    for (const auto& d : t.r.diery) plochy.push_back(d.plocha);
    EXPECT_EQ(plochy, (std::vector<QString>{u"o"_s, u"u"_s, u"o"_s, u"u"_s}));
    EXPECT_EQ(t.r.info, QStringList{u"x=250: oválna diera Ø18 × 28"_s});
    EXPECT_EQ(t.r.kontrola, (QStringList{u"x=700: oválna diera v pásnici — bočný pohľad neurčil o/u, ručne"_s,
                                         u"x=550: šikmá oválna diera v pásnici — ručne"_s,
                                         u"x=550: šikmá oválna diera — ručne"_s}));
}

// The drawn slot against the marks' overall sizes: agreement within 0.6 mm,
// the sorted pair of a rounded rectangle, snapping to a D(wxl) mark.
TEST(DielDiery, SlotSizeAgainstTheMarks) {
    EXPECT_EQ(popisy_ovalov({u"D18(18x28)"_s, u"LL f 22,5×40"_s, u"2*D18 Langloch 18x70"_s, u"2*D22x40"_s}),
              (std::vector<std::pair<double, double>>{{18, 28}, {22.5, 40}, {18, 70}, {22, 40}}));
    struct Pripad {
        const char* nazov;
        QStringList znacky;
        Oval ov;
        QString varovanie;  // the manual row
        double slot;
    } pripady[] = {
        {"D18(18x28) agrees", {u"D18(18x28)"_s}, {250, 50, 18, 10, 0, 0.0}, {}, 10},
        {"(18x28) agrees with 28.5", {u"2x(18x28)"_s}, {250, 50, 18, 10.5, 0, 0.0}, {}, 10.5},
        {"(18x28) against 29",
         {u"2x(18x28)"_s},
         {250, 50, 18, 11, 0, 0.0},
         u"oválna diera 18×29 nesedí so značkou [(18.0, 28.0)] — ručne"_s,
         11},
        {"rounded rectangle (40x30)", {u"(40x30)"_s}, {250, 50, 20, 10, 20, 0.0}, {}, 10},
        {"rounded rectangle (30x40)", {u"(30x40)"_s}, {250, 50, 20, 10, 20, 0.0}, {}, 10},
        {"snapped to D14(14x39)", {u"D14(14x39)"_s}, {250, 50, 14.5, 25, 0, 0.0}, {}, 25},
        {"no overall size in the marks", {u"4*D22"_s}, {250, 50, 18, 11, 0, 0.0}, {}, 11},
    };
    for (const auto& c : pripady) {
        DielDieryDielna t;
        StavbaPohladu b;
        for (const QString& z : c.znacky) b.znacka_diery(z);
        t.pohlad(b, u"v"_s);
        const auto& e = t.st.pp[0];
        oval_diera(t.st, e, c.ov, popisy_ovalov(e.tv->znacky_dier), znacky_ovalov(e.tv->znacky_dier));
        EXPECT_EQ(t.r.kontrola, c.varovanie.isEmpty() ? QStringList{} : QStringList{c.varovanie}) << c.nazov;
        ASSERT_EQ(t.r.diery.size(), 1u) << c.nazov;
        EXPECT_EQ(t.r.diery[0].slot, c.slot) << c.nazov;
    }
}

// A slot mark on a leader is its group's where the leader ends in one of
// the group's slots, though the lines of another group's slots span that
// end (a flange's slots seen through the other flange's between them): a
// near group of four 18×54 slots, a far one of six 18×58 and one skew
// 18×58 slot at 45°, all within the near group's span. A mark that
// contradicts the slots its leader ends in is named with them alone; a
// leader ending in no slot stays with every group whose span holds it.
TEST(DielDiery, ASlotMarkIsHeldAgainstTheGroupItsLeaderEndsIn) {
    // Slots of width 18 elongated e along x, then one along 45°.
    using Bod = std::pair<double, double>;
    const auto skupina = [](const std::vector<Bod>& stredy, double e, std::optional<Bod> sikmy = {}) {
        Bolt b;
        for (const auto& [x, y] : stredy) {
            b.ciary.push_back({x - e / 2, y - 9, x + e / 2, y - 9});
            b.ciary.push_back({x - e / 2, y + 9, x + e / 2, y + 9});
            b.oblukyg.push_back({x - e / 2, y, 9});
            b.oblukyg.push_back({x + e / 2, y, 9});
        }
        if (sikmy) {
            const double k = 20 / std::numbers::sqrt2, n = 9 / std::numbers::sqrt2;
            const auto [x, y] = *sikmy;
            b.ciary.push_back({x - k + n, y - k - n, x + k + n, y + k - n});
            b.ciary.push_back({x - k - n, y - k + n, x + k - n, y + k + n});
            b.oblukyg.push_back({x - k, y - k, 9});
            b.oblukyg.push_back({x + k, y + k, 9});
        }
        b.obluky = static_cast<int>(b.oblukyg.size());
        return b;
    };
    const Bolt blizka = skupina({{200, 30}, {200, 70}, {800, 30}, {800, 70}}, 36);
    const Bolt daleka = skupina({{100, 30}, {100, 70}, {500, 30}, {500, 70}, {900, 30}, {900, 70}}, 40, Bod{650, 50});
    const QString zly_dalekej = u"oválna diera 18×58 nesedí so značkou [(62.0, 18.0)] — ručne"_s;
    const QString zly_blizkej = u"oválna diera 18×54 nesedí so značkou [(58.0, 18.0)] — ručne"_s;
    struct Pripad {
        const char* nazov;
        QString znacka;
        double x, y;                   // the leader's end
        bool blizkej, dalekej;         // the groups that take the mark
        int zle_blizkej, zle_dalekej;  // slots of each group named against it
    } pripady[] = {
        {"in a far slot's middle", u"7 x D18(58x18)"_s, 500, 30, false, true, 0, 0},
        {"in a far slot by its side, off its end arcs", u"7 x D18(58x18)"_s, 490, 37, false, true, 0, 0},
        {"in the skew far slot, off its axis", u"7 x D18(58x18)"_s, 652.83, 61.31, false, true, 0, 0},
        {"a far slot under a mark of another length", u"7 x D18(62x18)"_s, 500, 30, false, true, 0, 7},
        {"in no slot, within both spans", u"7 x D18(58x18)"_s, 350, 50, true, true, 4, 0},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        DielDieryDielna t;
        t.pohlad(StavbaPohladu().skupina(blizka).skupina(daleka).znacka_diery(c.znacka, c.x, c.y), u"v"_s);
        const auto& e = t.st.pp[0];
        const std::vector<QStringList> zn = znacky_skupin(*e.tv, e.p->s);
        ASSERT_EQ(zn.size(), 2u);
        EXPECT_EQ(zn[0].contains(c.znacka), c.blizkej);
        EXPECT_EQ(zn[1].contains(c.znacka), c.dalekej);
        ovaly_pohladu(t.st, e);
        EXPECT_EQ(t.r.kontrola.count(zly_blizkej), c.zle_blizkej) << t.r.kontrola.join(u" | "_s).toStdString();
        EXPECT_EQ(t.r.kontrola.count(zly_dalekej), c.zle_dalekej) << t.r.kontrola.join(u" | "_s).toStdString();
        EXPECT_EQ(t.r.kontrola.size(), c.zle_blizkej + c.zle_dalekej) << t.r.kontrola.join(u" | "_s).toStdString();
    }
}

// Drawn diameters that no hole mark of the view mentions are warned about,
// exact drawn sizes saying so; crosses never warn.
TEST(DielDiery, DiametersAgainstTheViewsHoleMarks) {
    EXPECT_EQ(priemery_znaciek({u"4*D22"_s, u"2*D18"_s, u"Ø 18"_s, u"f 17,5"_s}), (std::vector<double>{17.5, 18, 22}));
    DielDieryDielna t;
    t.pohlad(StavbaPohladu().znacka_diery(u"4*D22"_s).znacka_diery(u"2*D18"_s), u"v"_s);
    t.st.kruhy = {{100, 50, 11, {}}, {200, 50, 8.8, {}}, {300, 50, 10, {}}, {400, 50, 10.1, {}},
                  {500, 50, 10, HIDDEN_KRIZ}, {-100, 50, 10, {}}};
    priemery_proti_znackam(t.st, t.st.pp[0]);
    const QString presne = u"Ø20 nie je v značkách dier ([18.0, 22.0]) — priemer z kresby presne v mierke, značky dier ho " u"neuvádzajú; overiť"_s;
    // 20.2 is drawn exactly at its scale too: the size written, as drawn.
    EXPECT_EQ(
        t.r.varovania,
        (QStringList{presne,
                     u"Ø20.2 nie je v značkách dier ([18.0, 22.0]) — priemer z kresby presne v mierke, značky dier "
                     u"ho neuvádzajú; overiť"_s,
                     presne}));
    // 0.6 mm off counts as not mentioned.
    DielDieryDielna t2;
    t2.pohlad(StavbaPohladu().znacka_diery(u"D21.9"_s), u"v"_s);
    t2.st.kruhy = {{100, 50, 11.25, {}}};
    priemery_proti_znackam(t2.st, t2.st.pp[0]);
    EXPECT_EQ(t2.r.varovania.size(), 1);
}

// Three concentric circles: every ordered pair over the ratio is decided,
// one note per distinct pair; a Tekla top view marks nothing, another
// origin's marks every smaller circle.
TEST(DielDiery, ThreeConcentricCircles) {
    DielDieryDielna t(u"M"_s);
    t.r.zdroj = u"Tekla"_s;
    t.pohlad(StavbaPohladu().diera(300, 50, 24).diera(300, 50, 18).diera(300, 50, 12), u"f"_s);
    t.kruhy(0);
    sustredne_diery(t.st, t.st.pp[0]);
    EXPECT_EQ(t.st.do_h, (std::set<int>{0, 1}));
    EXPECT_EQ(t.r.info.size(), 3);
    for (const char* zdroj : {"Tekla", "HiCAD"}) {
        DielDieryDielna z;
        z.r.zdroj = base::to_q(zdroj);
        z.pohlad(StavbaPohladu().diera(300, 50, 24).diera(300, 50, 18).diera(300, 50, 12), u"p"_s);
        z.kruhy(0);
        sustredne_diery(z.st, z.st.pp[0]);
        EXPECT_EQ(z.st.za_vacsou, z.r.zdroj == u"Tekla"_s ? std::set<int>{} : (std::set<int>{1, 2})) << zdroj;
        EXPECT_TRUE(z.r.info.isEmpty());
    }
}

// A slot whose elongation snaps to 0 is drawn into the view's map as a
// circle; the record keeps slot 0 and the note its overall size.
TEST(DielDiery, RoundSlotIntoTheViewMap) {
    DielDieryDielna t;
    t.pohlad(StavbaPohladu().znacka_diery(u"D18(18x18)"_s), u"v"_s);
    t.r.mapa.push_back(base::Json{{"segs", 1}, {"kruhy", base::Json::array()}});
    t.st.mapa = 0;
    const auto& e = t.st.pp[0];
    oval_diera(t.st, e, {250, 50, 18, 0.4, 0, 0.0}, popisy_ovalov(e.tv->znacky_dier), znacky_ovalov(e.tv->znacky_dier));
    ASSERT_EQ(t.r.diery.size(), 1u);
    EXPECT_EQ(t.r.diery[0].slot, 0.0);
    EXPECT_EQ(t.r.diery[0].slot_y, 0.0);
    EXPECT_EQ(base::dumps(t.r.mapa[0]["kruhy"]), "[[250.0, 50.0, 9.0]]");
    EXPECT_EQ(t.r.info, QStringList{u"x=250: oválna diera Ø18 × 18"_s});
}

// A plate through the whole interpreter: its circles become holes on face v
// in real millimetres (the neighbour's circle beyond the end gives none), a
// diameter no mark mentions a warning.
TEST(DielDiery, PlateHolesThroughTheInterpreter) {
    drawing::diery::Vysledok r(u"1"_s, 1, u"PL10*100"_s, 1000.0);
    r.kod = u"B"_s;
    r.h = 100;
    r.tw = 10;
    r.tf = 10;
    r.zdroj = u"Tekla"_s;
    auto v = StavbaPohladu(u"A"_s)
                 .obrys(0, 0, 100, 10)
                 .diery({{25, 5}, {75, 5}}, 2.2)
                 .diera(50, 5, 1.8)
                 .diera(-5, 5, 2.2)
                 .kota_x(0, 25, 250, -5)
                 .kota_x(25, 75, 500, -5)
                 .kota_x(75, 100, 250, -5)
                 .kota_y(0, 10, 100, -5)
                 .znacka_diery(u"2*D22"_s)
                 .ptr();
    spracuj_diel(r, {v}, 10.0, std::nullopt);
    EXPECT_EQ(diery(r), (std::vector<PlochaXD>{{u"v"_s, 250, 50, 22}, {u"v"_s, 750, 50, 22}, {u"v"_s, 500, 50, 18}}))
        << r.kontrola.join(u" | "_s).toStdString() << r.varovania.join(u" | "_s).toStdString();
    EXPECT_TRUE(r.varovania.contains(
        u"Ø18 nie je v značkách dier ([22.0]) — priemer z kresby presne v mierke, značky dier ho neuvádzajú; overiť"_s));
}

// An angle drawn with crosses only: the crosses of the leg view become
// holes; the one whose bolt axis in the other leg's view misses the legs is a
// bolt of another part and is dropped with a note.
TEST(DielDiery, AngleDrawnWithCrossesOnly) {
    drawing::diery::Vysledok r(u"1"_s, 1, u"L100*10"_s, 1000.0);
    const auto rez = drawing::diery::prierez(u"L100*10"_s);
    ASSERT_TRUE(rez);
    r.kod = rez->kod;
    r.h = rez->h, r.b = rez->b, r.tw = rez->tw, r.tf = rez->tf, r.r = rez->r;
    r.zdroj = u"Tekla"_s;
    Bolt kriz300, kriz600;
    for (auto [b, x] : {std::pair{&kriz300, 30.0}, std::pair{&kriz600, 60.0}})
        b->ciary = {{x, 5 - 2, x, 5 - 0.5}, {x, 5 + 0.5, x, 5 + 2}, {x - 2, 5, x - 0.5, 5}, {x + 0.5, 5, x + 2, 5}};
    auto rameno = StavbaPohladu(u"A"_s)
                      .obrys(0, 0, 100, 10)
                      .ciara(0, 1, 100, 1)
                      .skupina(kriz300)
                      .skupina(kriz600)
                      .kota_x(0, 30, 300, -5)
                      .kota_x(30, 60, 300, -5)
                      .kota_x(60, 100, 400, -5)
                      .kota_y(0, 10, 100, -5)
                      .ptr();
    auto druhe = StavbaPohladu(u"B"_s)
                     .obrys(0, 20, 100, 30)
                     .ciara(0, 29, 100, 29)
                     .os_skrutky(30, 21.5, 30, 28.5)
                     .os_skrutky(60, 20, 60, 24)
                     .kota_x(0, 100, 1000, 15)
                     .kota_y(20, 30, 100, -5)
                     .ptr();
    spracuj_diel(r, {rameno, druhe}, 10.0, std::nullopt);
    std::vector<double> xs;
    for (const auto& d : r.diery) xs.push_back(d.x);
    EXPECT_EQ(xs, std::vector<double>{600}) << r.kontrola.join(u" | "_s).toStdString() << " / "
                                            << r.info.join(u" | "_s).toStdString();
    EXPECT_TRUE(r.info.contains(u"1 značiek skrutiek (krížik bez kružnice) — os skrutky v bočnom pohľade dielom " u"neprechádza, diera v tomto diele nie je (ako Tekla)"_s))
        << r.info.join(u" | "_s).toStdString();
}

}  // namespace diel_diery_test
