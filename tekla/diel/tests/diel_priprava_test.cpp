// The part interpreter's preparation: section shortcuts, the length from a
// whole-view dimension, discs, parts drawn upright, floor-plate symbols,
// broken views unfolded, and length and width against the parts list.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/text.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/priprava_detail.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "testsupport/timing.hpp"

namespace diel_priprava_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

// A view of fixed scale s (real mm per drawn unit).
TPohladPtr diel_priprava_pevna(StavbaPohladu b, double s) {
    b.zaznam().mierka_pevna = s;
    return b.ptr();
}
// A rectangle dl × H mm drawn at 1:10.
TPohladPtr obdlznik(const char* vid, double dl, double H) {
    return diel_priprava_pevna(StavbaPohladu(base::to_q(vid)).obdlznik(0, 0, dl / 10, H / 10), 10.0);
}

struct DielPripravaDiel {
    Vysledok r;
    Stav st;
    DielPripravaDiel(const char* code, double dlzka, double h = 100.0, double b = 100.0, const char* profil = "X")
        : r(u"P1"_s, 2, base::to_q(profil), dlzka) {
        r.kod = base::to_q(code);
        r.h = h;
        r.b = b;
        st.r = &r;
        st.code = base::to_q(code);
        st.h = h;
        st.b = b;
        st.tw_t = 6.0;
        st.tf_t = 10.0;
        st.mierka = 10.0;
    }
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(DielPriprava, TubeReadersAndFlatDrawings) {
    int ohyb = 0, koleno = 0;
    SluzbyDielu sl;
    sl.ohyb_rury = [&](Vysledok&, const Pohlady&, std::optional<double>) { return ++ohyb, false; };
    sl.cast_kolienka = [&](Vysledok&, const Pohlady&, std::optional<double>) { return ++koleno, true; };
    // Without a length the bent-tube reader is not asked; the elbow ends the call.
    DielPripravaDiel a("RO", 0.0);
    a.st.sluzby = sl;
    EXPECT_TRUE(rura_ohyb(a.st));
    EXPECT_EQ(ohyb, 0);
    EXPECT_EQ(koleno, 1);
    // Neither applies: the call goes on.
    DielPripravaDiel b("RO", 500.0);
    b.st.sluzby = sl;
    b.st.sluzby.cast_kolienka = [&](Vysledok&, const Pohlady&, std::optional<double>) { return ++koleno, false; };
    EXPECT_FALSE(rura_ohyb(b.st));
    EXPECT_EQ(ohyb, 1);
    // A round bar and a flat drawing never reach the readers.
    DielPripravaDiel c("RU", 500.0);
    c.st.sluzby = sl;
    DielPripravaDiel d("RO", 500.0);
    d.st.sluzby = sl;
    d.st.desatinne = 2;
    EXPECT_FALSE(rura_ohyb(c.st));
    EXPECT_FALSE(rura_ohyb(d.st));
    EXPECT_EQ(ohyb + koleno, 3);

    // A flat drawing keeps its very view list.
    DielPripravaDiel e("B", 500.0);
    e.st.desatinne = 2;
    e.st.vs = {obdlznik("1", 500, 100)};
    const Pohlady pred = e.st.vs;
    sada_pohladov(e.st);
    EXPECT_EQ(e.st.vs, pred);
}

TEST(DielPriprava, LengthFromWholeViewDimension) {
    struct Pripad {
        const char* popis;
        const char* code;
        double b;
        std::vector<TPohladPtr> vs;
        double dlzka;
    };
    // Each view has a hole, so the bare-view rule below never applies.
    auto kotovany = [](const char* vid, double od, double hodnota, double dl_kresba = 50.0) {
        return diel_priprava_pevna(StavbaPohladu(base::to_q(vid)).obdlznik(0, 0, dl_kresba, 5).diera(3, 2.5, 1).kota_x(od, dl_kresba, hodnota),
                     10.0);
    };
    auto prelomeny = [](double hodnota) {
        return diel_priprava_pevna(StavbaPohladu(u"1"_s).obrys(0, 0, 30, 5, {{14, 16}}).diera(3, 2.5, 1).kota_x(0, 30, hodnota).kota_y(0, 5, 50),
                     10.0);
    };
    Pripad pripady[] = {
        {"foot 0.04 inside the end", "I", 100, {kotovany("1", 0.04, 500)}, 500},
        {"foot 0.05 inside the end", "I", 100, {kotovany("1", 0.05, 500)}, 0},
        {"501 fits a 500 mm drawing", "I", 100, {kotovany("1", 0, 501)}, 501},
        {"502 does not", "I", 100, {kotovany("1", 0, 502)}, 0},
        {"a broken view takes the longer value", "I", 100, {prelomeny(1200)}, 1200},
        {"the leg width is no length", "L", 60, {kotovany("1", 0, 60.5, 6.05)}, 0},
        {"two views, one value", "I", 100, {kotovany("1", 0, 500), kotovany("2", 0, 500)}, 500},
        {"two views, two values", "I", 100, {kotovany("1", 0, 500), kotovany("2", 0, 500.5)}, 0},
    };
    for (Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPripravaDiel d(c.code, 0.0, 200.0, c.b);
        d.st.vs = c.vs;
        dlzka_z_koty_celeho(d.st);
        EXPECT_EQ(d.r.dlzka, c.dlzka);
        if (c.dlzka > 0) {
            EXPECT_EQ(d.r.dlzka_popis, c.dlzka);
            EXPECT_EQ(d.r.varovania, QStringList{u"položka nie je v kusovníku výkresu — dĺžka "_s +
                                                 QString::number(c.dlzka) + u" z kóty celého pohľadu, počet 2 — overiť"_s});
        } else {
            EXPECT_TRUE(d.r.varovania.isEmpty());
        }
    }
    // A view at a scale that is not standard yields nothing.
    DielPripravaDiel n("I", 0.0, 200.0, 100.0);
    n.st.vs = {diel_priprava_pevna(StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).diera(3, 2.5, 1).kota_x(0, 50, 350), 7.0)};
    dlzka_z_koty_celeho(n.st);
    EXPECT_EQ(n.r.dlzka, 0.0);
}

TEST(DielPriprava, LengthOfBareBrokenPartAndDisc) {
    DielPripravaDiel d("B", 0.0, 200.0, 10.0);
    // A bare broken rectangle whose dimension across the break is no
    // candidate of the first rule (the view is drawn at a non-standard scale).
    d.st.vs = {diel_priprava_pevna(StavbaPohladu(u"1"_s).obrys(0, 0, 60, 20, {{20, 40}}).kota_x(0, 60, 2400), 7.0)};
    dlzka_z_koty_celeho(d.st);
    EXPECT_EQ(d.r.dlzka, 2400.0);
    EXPECT_EQ(d.r.info, QStringList{u"dĺžka 2400 z kóty cez celý prelomený pohľad (holý obdĺžnik bez dier a rezov; " u"dĺžka nie je v popise dielu)"_s});

    // A disc of radius 49.97 mm for a nominal 100: written, and the call ends.
    DielPripravaDiel k("B", 100.0, 100.0, 10.0);
    k.st.vs = {diel_priprava_pevna(StavbaPohladu(u"1"_s).obluk(0, 0, 4.997, 0, 180).obluk(0, 0, 4.997, 180, 360), 10.0)};
    ASSERT_TRUE(kotuc(k.st));
    EXPECT_EQ(k.r.dlzka, 99.9);
    EXPECT_EQ(k.r.h, 99.9);
    EXPECT_EQ(k.st.h, 99.9);
    EXPECT_EQ(k.r.info, QStringList{u"kotúč Ø99.9 (záslepka) — obrys AK dva polkruhy ako Tekla; kusovník 100"_s});
    ASSERT_EQ(k.r.ak.size(), 1u);
    const drawing::diery::Obrys& o = k.r.ak.at(u"v"_s);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].x, 0.0);
    EXPECT_EQ(o[1].x, 99.9);
    EXPECT_DOUBLE_EQ(o[0].y, 49.95);  // the written diameter's half, so the contour is a circle
    // 2.5 mm off the nominal width: no disc.
    DielPripravaDiel m("B", 100.0, 102.5, 10.0);
    m.st.vs = k.st.vs;
    EXPECT_FALSE(kotuc(m.st));
}

TEST(DielPriprava, OrientationDecision) {
    struct Pripad {
        const char* popis;
        const char* code;
        double dlzka, h;
        std::vector<std::pair<double, double>> pohlady;  // (length, height) mm at 1:10
        bool otocene;
    } pripady[] = {
        {"column 300 × 2500", "I", 2500, 300, {{300, 2500}}, true},
        {"beam 2500 × 300", "I", 2500, 300, {{2500, 300}}, false},
        {"square plate 500 × 500 stays", "B", 500, 500, {{500, 500}}, false},
        {"plate 600 × 300 both ways: the first view decides", "B", 600, 300, {{600, 300}, {300, 600}}, false},
        {"plate 600 × 300.5 and 300 × 600", "B", 600, 300, {{600, 300.5}, {300, 600}}, true},
        {"no length", "I", 0, 300, {{300, 2500}}, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPripravaDiel d(c.code, c.dlzka, c.h, 10.0);
        int i = 0;
        for (const auto& [dl, H] : c.pohlady) d.st.vs.push_back(obdlznik(std::to_string(++i).c_str(), dl, H));
        const Pohlady pred = d.st.vs;
        orientacia(d.st);
        if (c.otocene) {
            EXPECT_EQ(d.r.info, QStringList{u"diel kreslený zvislo — pohľady otočené o 90°"_s});
            ASSERT_EQ(d.st.vs.size(), pred.size());
            const auto m = _rozmery(d.st, d.st.vs[0]);
            ASSERT_TRUE(m);
            EXPECT_NEAR(m->dl, c.pohlady[0].second, 1e-9);  // turned: the height runs along x
        } else {
            EXPECT_TRUE(d.r.info.isEmpty());
            EXPECT_EQ(d.st.vs, pred);
        }
    }
    // Only vertical dimensions equal the length and no view measures: standing.
    DielPripravaDiel z("I", 2500, 300, 10.0);
    z.st.vs = {StavbaPohladu(u"1"_s).obdlznik(0, 0, 30, 250).kota_y(0, 250, 2500).ptr()};
    z.st.mierka = std::nullopt;
    orientacia(z.st);
    EXPECT_EQ(z.r.info, QStringList{u"diel kreslený zvislo — pohľady otočené o 90°"_s});
}

TEST(DielPriprava, FloorPlateSymbols) {
    // A plate 0..100 × 0..50 with a dimension; `symbol` adds a diamond.
    auto plech = [](std::vector<std::pair<double, double>> kosostvorec, bool skryta = false) {
        StavbaPohladu b(u"1"_s);
        b.obdlznik(0, 0, 100, 50).kota_x(0, 100, 1000);
        if (!kosostvorec.empty()) b.lomena(kosostvorec, true, skryta ? SKRYTA : QString());
        return b.ptr();
    };
    struct Pripad {
        const char* popis;
        const char* akost;
        TPohladPtr v;
        int zostane;  // lines left
    } pripady[] = {
        {"diamond 0.03 clear of the box: removed", "S235JR TEARDROP", plech({{0.03, 25}, {5, 30}, {10, 25}, {5, 20}}), 4},
        {"one corner 0.01 from the edge: kept", "S235JR TEARDROP", plech({{0.01, 25}, {5, 30}, {10, 25}, {5, 20}}), 8},
        {"a square cut-out: kept", "slz", plech({{20, 20}, {30, 20}, {30, 30}, {20, 30}}), 8},
        {"hidden lines never go", "CHECKER", plech({{40, 25}, {45, 30}, {50, 25}, {45, 20}}, true), 8},
        {"symbol touching the outline belongs to it", "RIFF", plech({{0, 25}, {5, 30}, {10, 25}, {5, 20}}), 8},
        {"no pattern grade", "S235JR", plech({{40, 25}, {45, 30}, {50, 25}, {45, 20}}), 8},
    };
    for (Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPripravaDiel d("B", 1000, 500);
        d.r.akost = base::to_q(c.akost);
        d.st.vs = {c.v};
        slzickovy_vzor(d.st);
        EXPECT_EQ(static_cast<int>(d.st.vs[0]->segs.size()), c.zostane);
        EXPECT_EQ(c.v->segs.size(), c.v == d.st.vs[0] ? static_cast<std::size_t>(c.zostane) : 8u);  // the original stays
        EXPECT_EQ(d.r.info.size(), c.zostane == 4 ? 1 : 0);
        if (c.zostane == 4) EXPECT_EQ(d.r.info.front(), u"pohľad 1: symbol slzičkového vzoru — nie je výrez"_s);
    }
    // Two symbols sharing a rounded end point: one group, one note; the arc
    // warning for a view with arcs; a view without dimensions untouched.
    StavbaPohladu b(u"2"_s);
    b.obdlznik(0, 0, 100, 50).kota_x(0, 100, 1000).obluk(50, 50, 5, 180, 360);
    b.lomena({{20, 25}, {25, 30}, {30, 25}, {25, 20}}, true).lomena({{30.004, 25}, {35, 30}, {40, 25}, {35, 20}}, true);
    DielPripravaDiel d("B", 1000, 500);
    d.r.akost = u"Teardrop 5/7"_s;
    d.st.vs = {b.ptr(), StavbaPohladu(u"3"_s).obdlznik(0, 0, 100, 50).lomena({{20, 25}, {25, 30}, {30, 25}, {25, 20}}, true).ptr()};
    slzickovy_vzor(d.st);
    EXPECT_EQ(d.st.vs[0]->segs.size(), 4u);
    EXPECT_EQ(d.st.vs[1]->segs.size(), 8u);
    EXPECT_EQ(d.r.info, QStringList{u"pohľad 2: symbol slzičkového vzoru — nie je výrez"_s});
    EXPECT_EQ(d.r.varovania,
              QStringList{u"pohľad 2: slzičkový plech s oblúkmi v obryse — body oblúkov z kresby (±1 mm), overiť"_s});
    // Their shared point written with digits that round apart (30.0049…
    // and 30.0050…): one point all the same.
    StavbaPohladu c(u"4"_s);
    c.obdlznik(0, 0, 100, 50).kota_x(0, 100, 1000);
    c.lomena({{20, 25}, {25, 30}, {30.0049999999, 25}, {25, 20}}, true)
        .lomena({{30.0050000001, 25}, {35, 30}, {40, 25}, {35, 20}}, true);
    DielPripravaDiel e("B", 1000, 500);
    e.r.akost = u"TEARDROP"_s;
    e.st.vs = {c.ptr()};
    slzickovy_vzor(e.st);
    EXPECT_EQ(e.st.vs[0]->segs.size(), 4u);
    EXPECT_EQ(e.r.info, QStringList{u"pohľad 4: symbol slzičkového vzoru — nie je výrez"_s});
}

TEST(DielPriprava, FloorPlateStarIsLinear) {
    // 100 000 lines through one point (a fan) inside a plate: one group,
    // removed; four times the lines cost at most six times the processor
    // time (both sizes well past the processor's caches, where a loaded
    // machine's other work cannot make the larger one disproportionately
    // slow). Each run gets a fresh copy of the view, made beforehand, as
    // many as the runs may be.
    auto vejar = [](int n) {
        StavbaPohladu b(u"1"_s);
        b.obdlznik(0, 0, 1000, 1000).kota_x(0, 1000, 1000);
        TPohlad& v = b.zaznam();
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * std::numbers::pi * i / n;
            v.segs.push_back({500.0, 500.0, 500.0 + 300.0 * std::cos(a), 500.0 + 300.0 * std::sin(a), QString()});
        }
        std::vector<TPohladPtr> kopie;
        for (int k = 0; k < testsupport::kGrowthMostRuns; ++k) kopie.push_back(b.ptr());
        return kopie;
    };
    std::vector<TPohladPtr> kopie[2] = {vejar(100000), vejar(100000 * testsupport::kGrowthFactor)};
    std::size_t zostalo[2] = {0, 0};
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const int i = k == 1 ? 0 : 1;
        DielPripravaDiel d("B", 1000, 1000);
        d.r.akost = u"TEARDROP"_s;
        d.st.vs = {kopie[i].back()};
        kopie[i].pop_back();
        slzickovy_vzor(d.st);
        zostalo[i] = d.st.vs[0]->segs.size();
    });
    EXPECT_EQ(zostalo[0], 4u);
    EXPECT_EQ(zostalo[1], 4u);
    // The larger about 0.4 s on a quiet machine.
    EXPECT_TRUE(testsupport::grows_linearly(g, 0.4));
}

TEST(DielPriprava, BrokenPlateViewsUnfolded) {
    // A plate view 0..30 at 1:10 broken at 14..16, with a dimension over the
    // whole view, and the same view drawn under it 0.4 units longer without one.
    auto horny = diel_priprava_pevna(StavbaPohladu(u"1"_s).obrys(0, 20, 30, 25, {{14, 16}}).kota_x(0, 30, 1850), 10.0);
    auto dolny = diel_priprava_pevna(StavbaPohladu(u"2"_s).obrys(0, 0, 30.4, 5, {{14, 16}}), 10.0);
    DielPripravaDiel d("B", 1850, 50);
    d.st.vs = {horny, dolny};
    rozbal_prelomene(d.st);
    ASSERT_EQ(d.st.vs.size(), 2u);
    EXPECT_EQ(d.r.info, (QStringList{u"pohľad 1: prelomený — rozbalený podľa kót"_s,
                                     u"pohľad 2: prelomený — rozbalený podľa kót"_s}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(d.st.vs[i], (i ? dolny : horny));
        EXPECT_EQ(d.st.vs[i]->rozbaleny, true);
    }
    const Pohlad11 ph(d.st.vs[0], 10.0), pd(d.st.vs[1], 10.0);
    EXPECT_NEAR(ph.x1 - ph.x0, 1850.0, 0.01);
    EXPECT_NEAR(pd.x1 - pd.x0, 1854.0, 0.01);
    // An I section is not touched; nor is a part without a length.
    DielPripravaDiel i("I", 1850, 50);
    i.st.vs = {horny};
    rozbal_prelomene(i.st);
    EXPECT_EQ(i.st.vs[0], horny);
    DielPripravaDiel n("B", 0, 50);
    n.st.vs = {horny};
    rozbal_prelomene(n.st);
    EXPECT_EQ(n.st.vs[0], horny);
}

TEST(DielPriprava, BentPlateReaders) {
    int druhy = 0;
    auto jeden = StavbaPohladu(u"R"_s).obdlznik(0, 0, 100, 20).ptr();
    DielPripravaDiel d("B", 1000, 100);
    d.st.sluzby.rozvinuty_plech = [&](Vysledok& r, const Pohlady&, std::optional<double>) -> std::optional<Pohlady> {
        r.h = 123.4;
        return Pohlady{jeden};
    };
    d.st.sluzby.ohyb_plechu = [&](Vysledok&, const Pohlady&, std::optional<double>) -> std::optional<Pohlady> {
        ++druhy;
        return Pohlady{};
    };
    EXPECT_FALSE(ohnuty_plech(d.st));
    EXPECT_EQ(d.st.vs, Pohlady{jeden});
    EXPECT_EQ(d.st.h, 123.4);
    EXPECT_EQ(druhy, 0);
    d.st.sluzby.rozvinuty_plech = {};
    EXPECT_TRUE(ohnuty_plech(d.st));  // an error written: the call ends
    EXPECT_EQ(druhy, 1);
    d.st.desatinne = 2;
    EXPECT_FALSE(ohnuty_plech(d.st));
    EXPECT_EQ(druhy, 1);
}

TEST(DielPriprava, LengthAgainstPartsList) {
    // The views are drawn at 1:10: the list's 800 holds a drawn length within
    // its rounding and the drawing's precision, 0.51 + 0.05 + 0.1 (+ 0.05 for
    // the length read to 0.1).
    struct Pripad {
        const char* popis;
        double kusovnik;
        std::vector<double> kresba;
        bool rozbalene;
        double tolerancia;
        double dlzka;
        QStringList info, varovania, kontrola;
        bool rozpor;
    } pripady[] = {
        // clang-format off
        {"800.07 and 800.09", 800, {800.07, 800.09}, false, 2, 800.1, {u"dĺžka z kresby 800.1 (popis/kusovník 800)"_s}, {}, {}, false},
        {"800.02: nothing", 800, {800.02}, false, 2, 800, {}, {}, {}, false},
        {"a list length with decimals", 800.5, {801.5}, false, 2, 801.5, {u"dĺžka z kresby 801.5 (popis/kusovník 800.5)"_s}, {}, {}, false},
        {"unfolded views within the tolerance 2", 800, {801}, true, 2, 801,
         {u"dĺžka 801 z kót prelomeného pohľadu (kusovník 800) — v tolerancii výroby ±2 mm"_s},
         {u"dĺžka 801 z kót prelomeného pohľadu ≠ 800 v kusovníku (o 1 mm, v tolerancii výroby) — NC1 podľa kót, over"_s}, {}, false},
        {"unfolded views within the tolerance 1", 800, {801}, true, 1, 801,
         {u"dĺžka 801 z kót prelomeného pohľadu (kusovník 800) — v tolerancii výroby ±1 mm"_s},
         {u"dĺžka 801 z kót prelomeného pohľadu ≠ 800 v kusovníku (o 1 mm, v tolerancii výroby) — NC1 podľa kót, over"_s}, {}, false},
        {"801, not unfolded: the list 1 mm off the drawing is refused naming both", 800, {801}, false, 2, 801, {}, {},
         {u"dĺžka z kresby 801 nesedí s kusovníkom 800 (o 1 mm) — výkres si protirečí (detail z iného stavu dielu?), ručne"_s}, false},
        {"802: the drawing contradicts itself", 800, {802}, false, 2, 802, {}, {},
         {u"dĺžka z kresby 802 nesedí s kusovníkom 800 (o 2 mm) — výkres si protirečí (detail z iného stavu dielu?), ručne"_s}, false},
        {"799.4: within the rounding and the precision, a note", 800, {799.4}, false, 2, 799.4,
         {u"dĺžka z kresby 799.4 (popis/kusovník 800)"_s}, {}, {}, false},
        {"0.5 exactly: a note", 800, {800.5}, false, 2, 800.5, {u"dĺžka z kresby 800.5 (popis/kusovník 800)"_s}, {}, {}, false},
        {"views 0.4 apart: nothing", 800, {799.9, 800.3}, false, 2, 800, {}, {}, {}, false},
        // clang-format on
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPripravaDiel d("I", c.kusovnik, 200, 100);
        int i = 0;
        for (const double dl : c.kresba) {
            TPohladPtr v = obdlznik(std::to_string(++i).c_str(), dl, 200);
            if (c.rozbalene) v->rozbaleny = true;
            d.st.vs.push_back(v);
        }
        dlzka_z_kresby(d.st, c.tolerancia);
        EXPECT_DOUBLE_EQ(d.r.dlzka, c.dlzka);
        EXPECT_EQ(d.r.info, c.info);
        EXPECT_EQ(d.r.varovania, c.varovania);
        EXPECT_EQ(d.r.kontrola, c.kontrola);
        EXPECT_EQ(d.r._dl_rozpor.has_value(), c.rozpor);
    }
}

TEST(DielPriprava, PlateWidthAndCrossOnlyHoles) {
    // Tekla: a plate drawn 150.3 wide for a nominal 150.
    DielPripravaDiel t("B", 800, 150, 10);
    t.st.vs = {obdlznik("1", 800, 150.3)};
    dlzka_z_kresby(t.st);
    EXPECT_EQ(t.st.h, 150.3);
    EXPECT_EQ(t.r.h, 150.3);
    EXPECT_EQ(t.r.info, QStringList{u"šírka plechu z kresby 150.3 (názov 150)"_s});

    // A flat drawing: the dimension chain across the view gives 149.98.
    DielPripravaDiel f("B", 800, 150, 10);
    f.st.desatinne = 2;
    f.st.vs = {diel_priprava_pevna(StavbaPohladu(u"1"_s).obdlznik(0, 0, 80, 14.998).kota_y(0, 14.998, 149.98), 10.0)};
    sirka_z_kot(f.st);
    EXPECT_EQ(f.st.h, 149.98);
    EXPECT_EQ(f.r.info, QStringList{u"šírka plechu z kót 149.98 (názov 150)"_s});

    // Holes drawn only as crosses: a note for an angle, nothing for a tube.
    for (const char* code : {"L", "RO"}) {
        SCOPED_TRACE(code);
        DielPripravaDiel d(code, 800, 100, 100);
        d.st.vs = {StavbaPohladu(u"1"_s).obdlznik(0, 0, 80, 10).kriz(10, 5, 0.5, 2).kriz(20, 5, 0.5, 2).ptr(),
                   StavbaPohladu(u"2"_s).obdlznik(0, 0, 80, 10).ptr()};
        skrutky_krizikom(d.st);
        const bool l = QString::fromLatin1(code) == u"L"_s;
        EXPECT_EQ(d.st.skrutky_bez_kruznice, l);
        EXPECT_EQ(d.r.info, l ? QStringList{LEN_KRIZIKOM_POZNAMKA} : QStringList{});
        EXPECT_TRUE(d.r.info.isEmpty() || d.r.info.front().startsWith(LEN_KRIZIKOM));
    }
    // A circle anywhere: no flag.
    DielPripravaDiel k("L", 800, 100, 100);
    k.st.vs = {StavbaPohladu(u"1"_s).obdlznik(0, 0, 80, 10).kriz(10, 5, 0.5, 2).diera(30, 5, 1.8).ptr()};
    skrutky_krizikom(k.st);
    EXPECT_FALSE(k.st.skrutky_bez_kruznice);
}

}  // namespace diel_priprava_test
