// The end-cut evaluation, driven by per-view end records built in code: the
// saw model and its services, composition of the planes from front views
// and views from above, tube ends, the edge checks and the results written
// into the part record. The tube and stepped-end writers are recorded by a
// fake, so that each hand-off and what it receives can be checked.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace rezy_vyhodnot_test {

using namespace drawing::rezy;

using drawing::diery::bod;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

struct Zapisovac : Nadvaznosti {
    int rury = 0, lomene = 0, pasnice = 0;
    drawing::rezy::Rez zac{}, kon{};
    bool sedlo_text = false;
    Skrat skrat{};
    Lomene lom{};
    Obrysy kontury{};
    void rura_vysledok(Vysledok&, drawing::rezy::Rez& z, drawing::rezy::Rez& k, const SedlaKoncov&, bool st,
                       const std::array<std::optional<Prizma>, 2>&) override {
        ++rury, zac = z, kon = k, sedlo_text = st;
    }
    void lomene_ak(Vysledok&, const Lomene& l, const drawing::rezy::Rez& z, const drawing::rezy::Rez& k,
                   const Obrysy& ko, const Skrat& s, const Obrysy&) override {
        ++lomene, lom = l, zac = z, kon = k, kontury = ko, skrat = s;
    }
    void konce_pasnic_z_hran(Vysledok&, const std::vector<Zaznam>&, Skrat&, const KoniecVPase&,
                             std::vector<double>&) override {
        ++pasnice;
    }
};

Koniec rezy_vyhodnot_sikmy(double xd, double xh, std::optional<double> dx = std::nullopt) {
    return Koniec{u"sikmy"_s, xd, xh, std::nullopt, dx};
}
Koniec rezy_vyhodnot_rovny(double x) { return Koniec{u"rovny"_s, x, x, std::nullopt, std::nullopt}; }
Koniec rezy_vyhodnot_lomeny(Obrys body) {
    return Koniec{u"lomeny"_s, body.front().x, body.back().x, std::move(body), std::nullopt};
}

Zaznam rezy_vyhodnot_pohlad(const char* vid, const char* plocha, double H, std::vector<Koniec> konce,
                            std::vector<double> hrany = {}, const char* ref = "dole") {
    Zaznam z;
    z.vid = base::to_q(vid);
    z.plocha = base::to_q(plocha);
    z.ref = base::to_q(ref);
    z.H = H;
    z.konce = std::move(konce);
    z.hrany = std::move(hrany);
    return z;
}

Vysledok rezy_vyhodnot_diel(const char* kod, double dlzka, double h, double b = 0, double tw = 0, double tf = 0) {
    Vysledok r(u"P1"_s, 1, u"X"_s, dlzka);
    r.kod = base::to_q(kod);
    r.h = h, r.b = b, r.tw = tw, r.tf = tf;
    return r;
}

struct Beh {
    Vysledok r;
    Zapisovac zap{};
};
Beh rezy_vyhodnot_vyhodnot(Vysledok r, std::vector<Zaznam> zaznamy, std::vector<double> uhly_text = {}) {
    Beh b{std::move(r)};
    KontextRezov k{std::move(uhly_text), &b.zap};
    vyhodnot_rezy(b.r, zaznamy, k);
    return b;
}

const QString NEZNAMY = u": koniec dielu nie je rovný ani jednoduchý šikmý rez (výrez?) — ručne"_s;

// ---------------------------------------------------------------------------
// Saw model services

TEST(SawModel, FacesLengthAndAngles) {
    // I 400 × 200, web 10, flange 15; square start, end skewed over the flange.
    const drawing::rezy::Rez zac{}, kon{1000, 0, 0.1};
    const Obrysy povrch = obrysy(u"I"_s, 400, 200, 10, zac, kon);
    ASSERT_EQ(povrch.size(), 3u);
    EXPECT_EQ(povrch.begin()->first, u"v"_s);
    // The web face at depth 95 alone; with tf the web's whole thickness.
    EXPECT_EQ(povrch.find(u"v"_s)->second, (Obrys{bod(0, 0), bod(1009.5, 0), bod(1009.5, 400), bod(0, 400)}));
    const Obrys stena = obrysy(u"I"_s, 400, 200, 10, zac, kon, 15.0).find(u"v"_s)->second;
    EXPECT_EQ(stena[1], bod(1010.5, 0));
    // The flange "o" runs from depth 0 to b.
    EXPECT_EQ(povrch.find(u"o"_s)->second, (Obrys{bod(0, 0), bod(1000, 0), bod(1020, 200), bod(0, 200)}));
    // Shifted so the smallest x is 0, unless asked not to.
    const drawing::rezy::Rez zac2{-50, 0, 0.1};
    EXPECT_EQ(obrysy(u"B"_s, 100, 0, 0, zac2, drawing::rezy::Rez{500}).find(u"v"_s)->second.front().x, 0);
    EXPECT_EQ(
        obrysy(u"B"_s, 100, 0, 0, zac2, drawing::rezy::Rez{500}, std::nullopt, false).find(u"v"_s)->second.front().x,
        -50);
    EXPECT_EQ(obrysy(u"M"_s, 100, 50, 5, zac, drawing::rezy::Rez{300}).size(), 4u);
    EXPECT_EQ(obrysy(u"L"_s, 100, 50, 5, zac, drawing::rezy::Rez{300}).size(), 2u);

    EXPECT_EQ(dlzka(povrch), 1020);
    const std::array<double, 4> u = uhly(drawing::rezy::Rez{0, 0.2, -0.0}, drawing::rezy::Rez{1000, 0, -1});
    EXPECT_EQ(u, (std::array<double, 4>{-11.31, 0, 0, 45}));
    EXPECT_FALSE(std::signbit(u[2]));
}

TEST(SawModel, SlopeSnappedToWrittenAngles) {
    const double t45 = 1.0;
    const struct {
        const char* nazov;
        double k;
        std::vector<double> uhly;
        double want;
    } cases[] = {
        {"no text angles", 0.98, {}, 0.98},
        {"a square cut stays", 0.0, {45}, 0.0},
        {"within a degree", std::tan(44.2 * std::numbers::pi / 180), {45}, t45},
        {"135 is 45 from the perpendicular", -std::tan(44.2 * std::numbers::pi / 180), {135}, -t45},
        {"more than a degree off",
         std::tan(43.9 * std::numbers::pi / 180),
         {45},
         std::tan(43.9 * std::numbers::pi / 180)},
        {"already on it", std::tan(44.998 * std::numbers::pi / 180), {45}, std::tan(44.998 * std::numbers::pi / 180)},
        {"the first that qualifies",
         std::tan(30.5 * std::numbers::pi / 180),
         {10, 60, 59.8},
         std::tan(30 * std::numbers::pi / 180)},
    };
    for (const auto& c : cases) EXPECT_NEAR(sklon_z_textu(c.k, c.uhly), c.want, 1e-12) << c.nazov;
    EXPECT_EQ(lomene_plocha(u"M"_s, u"f"_s), u"v"_s);
    EXPECT_EQ(lomene_plocha(u"L"_s, u"u"_s), u"u"_s);
    EXPECT_EQ(lomene_plocha(u"B"_s, u"p"_s), std::nullopt);
}

TEST(SawModel, ExtentWithBulgesAndOutlineMatch) {
    // Counter-clockwise half circle below the chord (0,0)–(20,0) stays within
    // x 0..20; a quarter arc from (10,0) to (0,10) about the origin bulges to
    // x 10 only; a clockwise arc from (0,0) to (0,20) bulges left to −10.
    EXPECT_EQ(_rozsah_x({bod(0, 0, 10.0), bod(20, 0, 0.0)}), (Rozsah{0, 20}));
    EXPECT_EQ(_rozsah_x({bod(0, 0, 0.0), bod(0, 20, -10.0)}), (Rozsah{0, 10}));
    const Rozsah r = _rozsah_x({bod(0, 0, -10.0), bod(0, 20, 0.0)});
    EXPECT_NEAR(r.first, -10, 1e-9);
    EXPECT_NEAR(r.second, 0, 1e-9);
    EXPECT_NEAR(_rozsah_x({bod(0, 0, 10.0), bod(0, 20, 0.0)}).second, 10, 1e-9);

    const Obrys model{bod(0, 0), bod(500, 0), bod(520, 100), bod(0, 100)};
    const Obrys kresba{bod(100, 0, 0.0), bod(600.8, 0, 0.0), bod(620, 100, 0.0), bod(100, 100, 0.0)};
    EXPECT_TRUE(_zhodny(kresba, model, 1.0));
    Obrys oblukom = kresba, ukos = kresba, posun = kresba;
    oblukom[1].r = 5.0;
    ukos[1].uk = 30.0;
    posun[2].y = 101.1;
    for (const Obrys* o : {&oblukom, &ukos, &posun}) EXPECT_FALSE(_zhodny(*o, model, 1.0));
    EXPECT_FALSE(_zhodny(kresba, std::nullopt, 1.0));
    EXPECT_FALSE(_zhodny(kresba, Obrys{bod(0, 0), bod(500, 0), bod(520, 100)}, 1.0));
}

TEST(TubePrism, FromAStepEndAndItsHeights) {
    Zaznam z = rezy_vyhodnot_pohlad("A", "v", 60, {});
    const Koniec spic = rezy_vyhodnot_lomeny({bod(100, 0), bod(110, 30), bod(100, 60)});
    const std::optional<Prizma> p = Prizma::z_konca(z, spic);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->celny);
    EXPECT_EQ(p->x(15, 0), 105);
    EXPECT_EQ(p->x(-5, 0), 100);  // below the first point
    EXPECT_EQ(p->x(45, 0), 105);
    EXPECT_EQ(p->x(70, 0), 100);  // above the last point
    const struct {
        const char* nazov;
        Koniec k;
        double H;
    } zle[] = {
        {"two points", rezy_vyhodnot_lomeny({bod(100, 0), bod(100, 60)}), 60},
        {"an arc", rezy_vyhodnot_lomeny({bod(100, 0, 5.0), bod(110, 30), bod(100, 60)}), 60},
        {"not from the bottom", rezy_vyhodnot_lomeny({bod(100, 1), bod(110, 30), bod(100, 60)}), 60},
        {"not to the top", rezy_vyhodnot_lomeny({bod(100, 0), bod(110, 30), bod(100, 59)}), 60},
        {"y not increasing", rezy_vyhodnot_lomeny({bod(100, 0), bod(110, 30), bod(105, 30), bod(100, 60)}), 60},
        {"no height", spic, 0},
        {"not stepped", rezy_vyhodnot_sikmy(100, 110), 60},
    };
    for (const auto& c : zle) {
        z.H = c.H;
        EXPECT_FALSE(Prizma::z_konca(z, c.k)) << c.nazov;
    }
    // From above with the back plane at the top: height = H − y.
    const Prizma zhora{false, u"hore"_s, 60, {{100, 0}, {110, 30}, {100, 60}}, u"B"_s};
    EXPECT_EQ(zhora.x(0, 45), 105);
}

TEST(TubePrism, ProjectionTestAndConfirmation) {
    const KoncovyRez sikmy_rez{drawing::rezy::Rez{100, 0.5, 0}}, rovny_rez{};
    const struct {
        const char* nazov;
        double x, y;
        bool celny;
        double ri;
        bool want;
    } cases[] = {
        {"on the trace", 105, 10, true, 27, true},
        {"1.34 off", 105, 13, true, 27, true},
        {"1.79 off", 105, 14, true, 27, false},
        {"on the outer ellipse", 100, 30, false, 27, true},
        {"near the inner ellipse", 102, 30, false, 27, true},
        {"a bar has no inner one", 102, 30, false, 30, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(na_reze_rury(sikmy_rez, rovny_rez, 30, c.ri, c.x, c.y, c.celny, u"dole"_s, 60), c.want) << c.nazov;
    EXPECT_FALSE(na_reze_rury(rovny_rez, rovny_rez, 30, 27, 0, 0, true, u"dole"_s, 60));

    // A spike read in the front view, confirmed from above by three points
    // on its projection; a third view's point 5 off refutes it.
    const Prizma pr{true, u"dole"_s, 60, {{100, 0}, {110, 30}, {100, 60}}, u"A"_s};
    Zaznam zhora = rezy_vyhodnot_pohlad("B", "p", 60, {});
    zhora.hrany_xy = {{100, 30}, {110, 0}, {110, 60}, {110, 0}, {500, 7}};  // a repeat, and one outside the band
    Zaznam iny = rezy_vyhodnot_pohlad("C", "p", 60, {});
    iny.hrany_xy = {{105, 0}};
    EXPECT_TRUE(_prizma_potvrdena(pr, {zhora}, 30, 27));
    EXPECT_FALSE(_prizma_potvrdena(pr, {zhora, iny}, 30, 27));
    EXPECT_FALSE(_prizma_potvrdena(pr, {iny, zhora}, 30, 27));
    Zaznam dva = zhora;
    dva.hrany_xy = {{100, 30}, {110, 0}, {110, 0}};
    EXPECT_FALSE(_prizma_potvrdena(pr, {dva}, 30, 27));
    Zaznam vlastny = zhora;
    vlastny.vid = u"A"_s;  // the prism's own view does not confirm it
    EXPECT_FALSE(_prizma_potvrdena(pr, {vlastny}, 30, 27));
}

// ---------------------------------------------------------------------------
// Composition of the planes

TEST(EndCuts, PlanesFromFrontViewsAndViewsFromAbove) {
    // A plate 100 high: square start at 0, the end read in each scenario;
    // the header angles show which slope landed where.
    const struct {
        const char* nazov;
        std::vector<Zaznam> pohlady;
        std::array<double, 4> uhly;
    } cases[] = {
        {"front view oblique end",
         {rezy_vyhodnot_pohlad("A", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(500, 520)})},
         {0, -11.31, 0, 0}},
        {"dx given wins over the x values",
         {rezy_vyhodnot_pohlad("A", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(490, 540, 30.0)})},
         {0, -16.7, 0, 0}},
        {"a later front view overwrites",
         {rezy_vyhodnot_pohlad("A", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(500, 520)}),
          rezy_vyhodnot_pohlad("B", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(510, 520)})},
         {0, -5.71, 0, 0}},
    };
    for (const auto& c : cases) {
        Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("B", 520, 100), c.pohlady);
        EXPECT_EQ(b.r.uhly, c.uhly) << c.nazov;
        EXPECT_TRUE(b.r.kontrola.isEmpty()) << c.nazov << b.r.kontrola.join("|").toStdString();
    }
    // A flange view with the back plane at the top: ky = −40/150, a = 140,
    // so the plane gives 100 at depth 150 (the view's bottom).
    Beh f = rezy_vyhodnot_vyhodnot(
        rezy_vyhodnot_diel("I", 1000, 300, 150, 10, 15),
        {rezy_vyhodnot_pohlad("A", "p", 150, {rezy_vyhodnot_sikmy(100, 140), rezy_vyhodnot_rovny(1000)}, {}, "hore")});
    EXPECT_EQ(f.r.uhly[2], 14.93);
    ASSERT_TRUE(f.r.ak.contains(u"o"_s));
    const Obrys& o = f.r.ak.find(u"o"_s)->second;
    EXPECT_EQ(o[0].x, 40);  // shifted: the plane's 100 at depth 150 is the part's smallest x
    EXPECT_EQ(o[3].x, 0);
}

TEST(EndCuts, ViewsThatCannotBeRead) {
    Zaznam prazdny = rezy_vyhodnot_pohlad("A", "v", 200, {});
    Zaznam bez_plochy = rezy_vyhodnot_pohlad(
        "P", "x", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_lomeny({bod(990, 0), bod(1000, 50), bod(990, 100)})});
    for (const char* kod : {"B", "I", "L"}) {
        Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel(kod, 1000, 200, 100, 8, 8), {prazdny});
        EXPECT_EQ(b.r.kontrola, QStringList{u"pohľad A"_s + NEZNAMY}) << kod;
    }
    Beh t = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("RO", 1000, 60.3, 60.3, 4), {prazdny});
    EXPECT_FALSE(t.r.kontrola.contains(u"pohľad A"_s + NEZNAMY));
    EXPECT_EQ(t.zap.rury, 1);
    // A stepped end where the view's face has no outline to take it.
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 100, 100, 8, 8), {bez_plochy}).r.kontrola,
              QStringList{u"pohľad P"_s + NEZNAMY});
    // A view without height reads as two unknown ends.
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(
                  rezy_vyhodnot_diel("B", 1000, 100),
                  {rezy_vyhodnot_pohlad("H", "v", 0, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(990, 1000)})})
                  .r.kontrola,
              QStringList{u"pohľad H"_s + NEZNAMY});
    // A record whose outline became the face outline is never reported.
    Zaznam s_obrysom = prazdny;
    s_obrysom.obrys = Obrys{bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)};
    s_obrysom.obluky = 3;
    std::vector<Zaznam> zz{s_obrysom};
    Vysledok r = rezy_vyhodnot_diel("B", 1000, 200);
    Zapisovac zap;
    vyhodnot_rezy(r, zz, KontextRezov{{}, &zap});
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_TRUE(zz[0]._kontura);  // marked on the caller's record
}

TEST(EndCuts, ArcsExplainedByStepsAndObliqueCuts) {
    const Obrys s_oblukom{bod(0, 0, 0.0), bod(20, 0, 10.0), bod(30, 10, 0.0), bod(30, 200)};
    Zaznam z = rezy_vyhodnot_pohlad("A", "v", 200, {rezy_vyhodnot_lomeny(s_oblukom), rezy_vyhodnot_sikmy(980, 1000)});
    z.obluky = 2;
    const QString hlaska = u"pohľad A: oblúk v obryse mimo koncov dielu — ručne"_s;
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9), {z}).r.kontrola,
              QStringList{hlaska});
    z.obluky_x = {{985, 995}};  // the second arc inside the oblique cut's range
    Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9), {z});
    EXPECT_TRUE(b.r.kontrola.isEmpty()) << b.r.kontrola.join("|").toStdString();
    EXPECT_EQ(b.zap.lomene, 1);
    ASSERT_TRUE(b.zap.lom.contains(u"v"_s));
    EXPECT_EQ(b.zap.lom.find(u"v"_s)->second[0], s_oblukom);
    EXPECT_FALSE(b.zap.lom.find(u"v"_s)->second[1]);
}

TEST(EndCuts, FlangeCutSeenFromTheFrontIsNoStep) {
    // The flange view cuts the start obliquely from x 0 to 40 across the
    // flange; the front view's step within that range (widened by 1.0) is
    // the same cut.
    Zaznam p = rezy_vyhodnot_pohlad("P", "p", 100, {rezy_vyhodnot_sikmy(0, 40), rezy_vyhodnot_rovny(1000)});
    Zaznam v = rezy_vyhodnot_pohlad(
        "V", "v", 200, {rezy_vyhodnot_lomeny({bod(-1, 0), bod(41, 100), bod(20, 200)}), rezy_vyhodnot_rovny(1000)});
    Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9), {p, v});
    EXPECT_EQ(b.zap.lomene, 0);
    EXPECT_EQ(b.r.uhly[2], -21.8);
    Zaznam mimo = v;
    mimo.konce[0] = rezy_vyhodnot_lomeny({bod(-1.1, 0), bod(41, 100), bod(20, 200)});
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9), {p, mimo}).zap.lomene, 1);
}

TEST(EndCuts, HollowSectionMitreFixedByTheFirstView) {
    Zaznam a = rezy_vyhodnot_pohlad("A", "f", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)});
    a.pokos_hlbka[1] = Pokos{1000, 50, std::nullopt};  // on the front edge: a = 950, ky = 0.5
    Zaznam b = rezy_vyhodnot_pohlad("B", "f", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(900, 1000)});
    b.pokos_hlbka[1] = Pokos{1000, 80, true};
    Beh r = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("M", 1000, 100, 100, 5), {a, b});
    EXPECT_EQ(r.r.uhly, (std::array<double, 4>{0, 0, 0, -26.57}));
    EXPECT_TRUE(r.r.kontrola.isEmpty()) << r.r.kontrola.join("|").toStdString();
    // Without the section's width no mitre is taken: the views decide, and
    // no slope is infinite.
    Beh bez = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("M", 1000, 100, 0, 5), {a});
    EXPECT_EQ(bez.r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(bez.r.ak.empty());
}

// ---------------------------------------------------------------------------
// Tubes

TEST(TubeEnds, AxisAgreementSpikesAndSaddles) {
    const auto rura = [](std::vector<Zaznam> z) {
        return rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("RO", 1000, 60.3, 60.3, 4), std::move(z));
    };
    // Axis x 500.0 and 501.2 at the end: one message, planes placed anyway.
    Beh spread =
        rura({rezy_vyhodnot_pohlad("A", "v", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(490, 510)}),
              rezy_vyhodnot_pohlad("B", "p", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(491.2, 511.2)})});
    EXPECT_EQ(spread.r.kontrola, QStringList{u"rúra: pohľady nesedia na konci (x na osi 500.0 / 501.2) — ručne"_s});
    EXPECT_NEAR(spread.zap.kon.x(30.15, 30.15), 500.6, 1e-9);
    // Exactly 1.0 apart: quiet.
    EXPECT_TRUE(rura({rezy_vyhodnot_pohlad("A", "v", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(490, 510)}),
                      rezy_vyhodnot_pohlad("B", "p", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(491, 511)})})
                    .r.kontrola.isEmpty());

    // A spike at the start against a true saddle: the saddle wins.
    Zaznam spic = rezy_vyhodnot_pohlad(
        "S", "v", 60.3,
        {Koniec{u"spic"_s, 0, 0, Obrys{bod(0, 0), bod(30, 30.15), bod(0, 60.3)}, {}}, rezy_vyhodnot_rovny(1000)});
    Zaznam kruh = rezy_vyhodnot_pohlad("K", "p", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)});
    kruh.sedlo = true;
    kruh.sedla[0] = SedloZ{-20, 40, std::nullopt};
    Beh s = rura({spic, kruh});
    EXPECT_TRUE(s.r.kontrola.isEmpty()) << s.r.kontrola.join("|").toStdString();
    EXPECT_TRUE(s.zap.sedlo_text);
    // Against a wedge: the wedge is dropped and does not count as a missing saddle.
    kruh.sedla[0] = SedloZ{0, 30, u"klin"_s};
    Beh w = rura({spic, kruh});
    EXPECT_FALSE(w.zap.sedlo_text);
    // A spike whose axis x is 1.5 from a straight end in another view.
    Beh n = rura({spic, rezy_vyhodnot_pohlad("R", "p", 60.3, {rezy_vyhodnot_rovny(31.5), rezy_vyhodnot_rovny(1000)})});
    EXPECT_EQ(n.r.kontrola, QStringList{u"rúra: špic na začiatku nesedí s iným pohľadom — ručne"_s});
    // A stepped end in one view only, nothing confirms it.
    Beh u = rura({rezy_vyhodnot_pohlad(
        "L", "v", 60.3, {rezy_vyhodnot_lomeny({bod(0, 0), bod(20, 30), bod(0, 60.3)}), rezy_vyhodnot_rovny(1000)})});
    EXPECT_EQ(u.r.kontrola, QStringList{u"koniec rúry nie je v žiadnom pohľade rovný ani šikmý rez — ručne"_s});
}

// ---------------------------------------------------------------------------
// Edge checks

TEST(EdgeChecks, AllowedPositionsPlateBordersAndHiddenEdges) {
    const auto beam = [](std::vector<Zaznam> z) {
        return rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 5000, 400, 200, 10, 15), std::move(z));
    };
    EXPECT_TRUE(beam({rezy_vyhodnot_pohlad("A", "v", 400, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(5000)},
                                           {0, 1.5, 4998.5, 5000})})
                    .r.kontrola.isEmpty());
    Beh b =
        beam({rezy_vyhodnot_pohlad("A", "v", 400, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(5000)}, {1.6, 2500})});
    EXPECT_EQ(b.r.kontrola, QStringList{u"pohľad A: hrana na x≈2 nesedí s tvarom rezu (výrez/zárez?) — ručne"_s});

    // A plate edge with both end points on the view's border: a warning.
    Zaznam okraj = rezy_vyhodnot_pohlad("P", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)}, {812.4});
    okraj.hrany_xy = {{812.4, 0}, {812.4, 100}};
    Beh p = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("B", 1000, 100), {okraj});
    EXPECT_TRUE(p.r.kontrola.isEmpty());
    EXPECT_EQ(
        p.r.varovania,
        QStringList{u"pohľad P: hrana na x≈812 leží len na okraji plechu (skosenie / ohyb?) — NC1 ju nemá, overiť"_s});
    okraj.hrany = {812.4, 700};
    okraj.hrany_xy = {{812.4, 0}, {812.4, 50}, {700, 0}};
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("B", 1000, 100), {okraj}).r.kontrola,
              QStringList{u"pohľad P: hrana na x≈812 nesedí s tvarom rezu (výrez/zárez?) — ručne"_s});

    // Seven hidden edges: the first five, ties to even.
    Zaznam skryte = rezy_vyhodnot_pohlad("S", "p", 200, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(5000)});
    skryte.skryte = {100.5, 101.5, 200, 300, 400, 500, 600, 1.5};
    EXPECT_EQ(beam({skryte}).r.kontrola,
              QStringList{u"pohľad S: skrytá hrana druhej pásnice x≈100, 102, 200, 300, 400 — neznámy tvar, ručne"_s});
}

TEST(EdgeChecks, EdgesOnTheSkewPlaneAndNearSaddles) {
    // A channel 80 high, its start cut at x = 80 − z: the fillet's edge at
    // height 10 is at 70.
    Zaznam v = rezy_vyhodnot_pohlad("A", "v", 80, {rezy_vyhodnot_sikmy(80, 0), rezy_vyhodnot_rovny(2000)}, {70});
    v.hrany_xy = {{70, 10}, {70, 10}};
    Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("U", 2000, 80, 45, 6, 8), {v});
    EXPECT_TRUE(b.r.kontrola.isEmpty()) << b.r.kontrola.join("|").toStdString();
    v.hrany_xy.reset();  // without heights the plane test explains nothing
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("U", 2000, 80, 45, 6, 8), {v}).r.kontrola,
              QStringList{u"pohľad A: hrana na x≈70 nesedí s tvarom rezu (výrez/zárez?) — ručne"_s});

    // A saddle view of a tube 60.3 ignores edges within 61.3 of either end.
    Zaznam s = rezy_vyhodnot_pohlad("S", "v", 60.3, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)}, {61.3, 938.7});
    s.sedlo = true;
    EXPECT_TRUE(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("RO", 1000, 60.3, 60.3, 4), {s}).r.kontrola.isEmpty());
    s.hrany = {61.4};
    EXPECT_EQ(rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("RO", 1000, 60.3, 60.3, 4), {s}).r.kontrola.size(), 1);
}

TEST(EdgeChecks, FlangeCutBackAtTheWeb) {
    Zaznam v = rezy_vyhodnot_pohlad("V", "v", 400, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)}, {120, 880});
    v.pasnice.insert_or_assign(u"o"_s, Rozsah{120.0, 880.0});
    Beh b = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 400, 200, 10, 15), {v});
    EXPECT_TRUE(b.r.kontrola.isEmpty()) << b.r.kontrola.join("|").toStdString();
    EXPECT_EQ(b.zap.pasnice, 1);
    ASSERT_EQ(b.zap.lomene, 1);  // a shortened flange always goes to the stepped-end writer
    EXPECT_EQ(b.zap.skrat.find(u"o"_s)->second, (std::array<std::optional<double>, 2>{120.0, 880.0}));

    // A flange view whose lines at 120 cover the flange only in part.
    Zaznam p = rezy_vyhodnot_pohlad("P", "p", 200, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)});
    p.zvisle = {{120, 0, 50}, {880, 0, 95}, {880, 105, 200}};
    Beh c = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 400, 200, 10, 15), {v, p});
    ASSERT_EQ(c.zap.lomene, 1);
    EXPECT_EQ(c.zap.skrat.find(u"o"_s)->second, (std::array<std::optional<double>, 2>{std::nullopt, 880.0}));

    // An end with a flange cut has no flange end of its own there.
    Zaznam z = rezy_vyhodnot_pohlad("Z", "p", 200, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(1000, 940)});
    Beh d = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("I", 1000, 400, 200, 10, 15), {v, z});
    ASSERT_EQ(d.zap.lomene, 1);
    EXPECT_EQ(d.zap.skrat.find(u"o"_s)->second, (std::array<std::optional<double>, 2>{120.0, std::nullopt}));
}

// ---------------------------------------------------------------------------
// Results

TEST(EndCutResults, ObliqueEndsLengthAndAngles) {
    // Plate 100 high, 520 long over its oblique end (kz 0.2).
    const auto plech = [](double x_dole, const char* zdroj) {
        Vysledok r = rezy_vyhodnot_diel("B", 520, 100);
        r.zdroj = base::to_q(zdroj);
        return rezy_vyhodnot_vyhodnot(
            r,
            {rezy_vyhodnot_pohlad("A", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(x_dole, x_dole + 20)})});
    };
    Beh a = plech(500, "HiCAD");
    EXPECT_EQ(a.r.info, QStringList{u"šikmý rez: uhly 0° / -11.31° / 0° / 0°"_s});
    EXPECT_EQ(a.r.ak.find(u"v"_s)->second, (Obrys{bod(0, 0), bod(500, 0), bod(520, 100), bod(0, 100)}));

    Beh posun = plech(500.05, "HiCAD");  // absorbed by the end plane
    EXPECT_EQ(posun.r.dlzka, 520);
    EXPECT_EQ(dlzka(posun.r.ak), 520);
    EXPECT_EQ(posun.r.info.size(), 1);

    Beh tekla = plech(500.3, "Tekla");
    EXPECT_EQ(tekla.r.info.front(), u"dĺžka z obrysu šikmých rezov 520.3 (kóta 520 zaokrúhlená)"_s);
    EXPECT_EQ(tekla.r.dlzka, 520.3);
    Beh ina = plech(500.3, "HiCAD");
    EXPECT_EQ(ina.r.dlzka, 520);
    EXPECT_TRUE(ina.r.kontrola.isEmpty());
    EXPECT_EQ(ina.r.info.size(), 1);

    Beh dlhy = plech(501.5, "Tekla");
    EXPECT_EQ(dlhy.r.kontrola, QStringList{u"šikmé rezy: dĺžka z obrysu 521.5 ≠ 520"_s});
    EXPECT_FALSE(dlhy.r.ak.empty());
}

TEST(EndCutResults, CompoundSquareAndStepped) {
    // kz from the front view, ky from the flange view at both ends.
    Beh z = rezy_vyhodnot_vyhodnot(
        rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9),
        {rezy_vyhodnot_pohlad("V", "v", 200, {rezy_vyhodnot_sikmy(0, 40), rezy_vyhodnot_sikmy(1000, 960)}),
         rezy_vyhodnot_pohlad("P", "p", 100, {rezy_vyhodnot_sikmy(0, 10), rezy_vyhodnot_sikmy(1000, 990)})});
    const QString zlozeny = u"zložený šikmý rez (v oboch pohľadoch naraz) — ručne"_s;
    EXPECT_EQ(z.r.kontrola.count(zlozeny), 2);
    ASSERT_FALSE(z.r.info.isEmpty());
    EXPECT_TRUE(z.r.info.back().endsWith(u" (zložený rez)"_s));
    EXPECT_FALSE(z.r.ak.empty());

    // Two square ends: nothing written.
    Beh s = rezy_vyhodnot_vyhodnot(
        rezy_vyhodnot_diel("I", 1000, 200, 100, 6, 9),
        {rezy_vyhodnot_pohlad("V", "v", 200, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_rovny(1000)})});
    EXPECT_TRUE(s.r.ak.empty());
    EXPECT_TRUE(s.r.info.isEmpty());
    EXPECT_EQ(s.r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.zap.lomene + s.zap.rury, 0);

    // A drawn plate outline equal to the saw model goes the oblique way; one
    // with a notch goes to the stepped-end writer.
    Zaznam rovnaky = rezy_vyhodnot_pohlad("A", "v", 100, {});
    rovnaky.obrys = Obrys{bod(0, 0, 0.0), bod(500.4, 0, 0.0), bod(520, 100, 0.0), bod(0, 100, 0.0)};
    Zaznam rez = rezy_vyhodnot_pohlad("B", "v", 100, {rezy_vyhodnot_rovny(0), rezy_vyhodnot_sikmy(500, 520)});
    Beh o = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("B", 520, 100), {rovnaky, rez});
    EXPECT_EQ(o.zap.lomene, 0);
    EXPECT_EQ(o.r.uhly[1], -11.31);
    Zaznam zarez = rovnaky;
    zarez.obrys = Obrys{bod(0, 0, 0.0),    bod(500, 0, 0.0), bod(520, 100, 0.0),
                        bod(40, 100, 0.0), bod(40, 80, 0.0), bod(0, 80, 0.0)};
    Beh l = rezy_vyhodnot_vyhodnot(rezy_vyhodnot_diel("B", 520, 100), {zarez, rez});
    EXPECT_EQ(l.zap.lomene, 1);
    EXPECT_TRUE(l.zap.kontury.contains(u"v"_s));

    // Without the writers, a hand-off is refused loudly.
    std::vector<Zaznam> zz{zarez, rez};
    Vysledok r = rezy_vyhodnot_diel("B", 520, 100);
    EXPECT_THROW(vyhodnot_rezy(r, zz, KontextRezov{}), ChybaRezov);
}

}  // namespace

}  // namespace rezy_vyhodnot_test
