// The part interpreter's view pass: holes of a neighbouring part, views
// without a scale, the view model with its scale correction and length
// check, the face of a view, the segment shifts and the usable-view record,
// and the closing step.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tekla/diel/pohlady.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/spracuj_diel_detail.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_pohlady_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::zlomy;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

TPohladPtr diel_pohlady_pevna(StavbaPohladu b, double s) {
    b.zaznam().mierka_pevna = s;
    return b.ptr();
}

struct DielPohladyDiel {
    Vysledok r;
    Stav st;
    DielPohladyDiel(const char* code, double dlzka, double h = 100.0, double b = 50.0) : r(u"P1"_s, 1, u"X"_s, dlzka) {
        r.kod = base::to_q(code);
        r.h = h;
        r.b = b;
        r._mak = QStringList{};
        st.r = &r;
        st.code = base::to_q(code);
        st.h = h;
        st.b = b;
        st.tw_t = 6.0;
        st.tf_t = 10.0;
        st.mierka = 10.0;
    }
    // The views with their scales (none: the view gives none).
    void pohlady(Pohlady vs, std::vector<std::optional<double>> mierky) {
        st.vs = std::move(vs);
        st.mierky_vs = std::move(mierky);
    }
    KrokPohladu krok(std::size_t i) {
        KrokPohladu k;
        k.i_vw = i;
        k.tv = st.vs[i];
        k.s = (*st.mierky_vs)[i];
        return k;
    }
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(DielPrechod, HolesOfANeighbouringPart) {
    // Outline 0..100; groups: a foreign hole beyond each end, one hole inside,
    // one group inside and beyond, one straddling the end, lines only beyond.
    StavbaPohladu b(u"1"_s);
    b.obdlznik(0, 0, 100, 20);
    b.diera(104, 10, 4);    // 1: beyond the right end
    b.diera(-5, 12, 4);     // 2: beyond the left end
    b.diera(50, 10, 4);     // 3: inside
    b.diery({{80, 5}, {110, 5}}, 4);  // 4: one inside, one beyond
    b.diera(101.95, 15, 4);  // 5: reaches back within 0.05 of the end
    b.os_skrutky(120, 0, 120, 20);  // 6: lines only
    b.kota_x(100, 104, 40);          // to the foreign hole: goes
    b.kota_x(0, 50, 500);            // stays
    b.kota_y(10, 12, 20, 130);       // at a foreign height only, beyond the outline: goes
    b.kota_y(0, 10, 100, 130);       // also at the kept hole's height: stays
    b.kota_y(12, 20, 80, 60);        // its line over the part: stays
    DielPohladyDiel d("B", 1000);
    d.pohlady({b.ptr()}, {10.0});
    KrokPohladu k = d.krok(0);
    ASSERT_TRUE(cudzie_diery(d.st, k));
    ASSERT_NE(k.tv, d.st.vs[0]);
    EXPECT_EQ(d.st.vs[0]->bolty.size(), 6u);  // the view of the list stays whole
    std::vector<int> ids;
    for (const Bolt& g : k.tv->bolty) ids.push_back(*g.id);
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 5, 6}));
    std::vector<double> hodnoty;
    for (const Kota& kt : k.tv->koty) hodnoty.push_back(kt.hodnota);
    EXPECT_EQ(hodnoty, (std::vector<double>{500, 100, 80}));
    EXPECT_EQ(d.r.info, QStringList{u"pohľad 1: 2 dier za koncom dielu (iný diel spoja) — vynechané"_s});

    // Nothing foreign: the view itself, no note; a view without an outline is skipped.
    DielPohladyDiel e("B", 1000);
    e.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 20).diera(50, 10, 4).ptr(),
               StavbaPohladu(u"2"_s).ciara(0, 0, 100, 0, SKRYTA).ptr()},
              {10.0, 10.0});
    KrokPohladu k0 = e.krok(0), k1 = e.krok(1);
    EXPECT_TRUE(cudzie_diery(e.st, k0));
    EXPECT_EQ(k0.tv, e.st.vs[0]);
    EXPECT_FALSE(cudzie_diery(e.st, k1));
    EXPECT_TRUE(e.r.info.isEmpty());
}

TEST(DielPrechod, ViewsWithoutAScale) {
    struct Pripad {
        const char* popis;
        TPohladPtr v;
        std::vector<std::optional<double>> ostatne;
        std::optional<double> s;
        QStringList info;
        QStringList odlozene;
        int hole = 0;
    } pripady[] = {
        {"borrows 20, the scale that fits the length", StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).diera(5, 2, 1).kota_x(0, 5, 5).ptr(),
         {10.0, 20.0}, 20.0, {u"pohľad 1: bez kót — mierka 1:20 z ostatných pohľadov dielu"_s}, {}},
        {"an end view of the section", StavbaPohladu(u"1"_s).obdlznik(0, 0, 5, 10).ptr(), {10.0}, 10.0,
         {u"pohľad 1: bez kót — mierka 1:10 z ostatných pohľadov dielu"_s}, {}},
        {"axonometric lines at 30° and 150°",
         StavbaPohladu(u"1"_s).ciara(0, 0, 86.6, 50).ciara(86.6, 50, 0, 100).ciara(0, 0, 0, 10).ptr(), {}, std::nullopt,
         {u"pohľad 1: axonometrický (3D) bez kót — preskočený"_s}, {}},
        {"dimensions but no scale", StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).diera(5, 2, 1).kota_x(0, 5, 7).ptr(), {},
         std::nullopt, {}, {u"pohľad 1: nezistená mierka"_s}},
        {"a rectangle with a hidden line is not bare", StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).skryta(0, 1, 50, 1).ptr(), {},
         std::nullopt, {}, {u"pohľad 1: nezistená mierka"_s}},
        {"a bare rectangle", StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).kota_x(0, 50, 3).ptr(), {}, std::nullopt,
         {u"pohľad 1: bez mierky (prelomený), len obdĺžnik bez dier — preskočený"_s}, {}, 1},
    };
    for (Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPohladyDiel d("I", 1000, 100, 50);
        Pohlady vs{c.v};
        std::vector<std::optional<double>> m{std::nullopt};
        for (const auto& s : c.ostatne) {
            vs.push_back(StavbaPohladu(u"9"_s).obdlznik(0, 0, 10, 10).ptr());
            m.push_back(s);
        }
        d.pohlady(vs, m);
        KrokPohladu k = d.krok(0);
        EXPECT_EQ(bez_mierky(d.st, k), c.s.has_value());
        EXPECT_EQ(k.s, c.s);
        EXPECT_EQ(d.r.info, c.info);
        EXPECT_EQ(*d.r._mak, c.odlozene);
        EXPECT_EQ(d.st.hole_pohlady, c.hole);
    }
    // A scale of 0 is no scale: never a model at 0, and no candidate either.
    DielPohladyDiel z("I", 1000, 100, 50);
    z.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 50, 5).diera(5, 2, 1).kota_x(0, 5, 7).ptr(),
               StavbaPohladu(u"2"_s).obdlznik(0, 0, 10, 10).ptr()},
              {0.0, 0.0});
    KrokPohladu k = z.krok(0);
    EXPECT_FALSE(bez_mierky(z.st, k));
    EXPECT_EQ(k.s, std::nullopt);
    EXPECT_EQ(*z.r._mak, QStringList{u"pohľad 1: nezistená mierka"_s});
}

TEST(DielPrechod, ScaleCorrectionAndLengthCheck) {
    struct Pripad {
        const char* popis;
        const char* code;
        TPohladPtr v;
        std::vector<std::optional<double>> mierky;  // this view first
        bool rozpor;
        bool pouzity;
        double s;
        QStringList info, odlozene;
    };
    const auto obd = [](double dl) { return StavbaPohladu(u"1"_s).obdlznik(0, 0, dl, 10).diera(5, 5, 1).ptr(); };
    // clang-format off
    std::vector<Pripad> pripady{
        {"a 1:15 view on a 1:10 sheet", "I", obd(1000.0 / 15), {10.0, 15.0}, false, true, 15.0, {}, {}},
        // The tolerance at 1:10 of a length drawn on the hundredth of a drawn
        // unit: 0.5 for the length's rounding, 0.1 for that hundredth, both
        // reached together only at ties (0.6 off is one figure too many); off
        // that grid 0.51 and 0.05 + 0.1 for the drawing's precision.
        {"0.55 off: within the tolerance", "I", obd(100.055), {10.0}, false, true, 10.0, {}, {}},
        {"0.59 off: within the tolerance", "I", obd(100.059), {10.0}, false, true, 10.0, {}, {}},
        {"0.6 off on the hundredth", "I", obd(100.06), {10.0}, false, false, 10.0, {},
         {u"pohľad 1: dĺžka v mierke 1000.6 ≠ 1000"_s}},
        {"1.0 off: a figure the drawing contradicts", "I", obd(100.1), {10.0}, false, false, 10.0, {},
         {u"pohľad 1: dĺžka v mierke 1001.0 ≠ 1000"_s}},
        {"1.3 off", "I", obd(100.13), {10.0}, false, false, 10.0, {}, {u"pohľad 1: dĺžka v mierke 1001.3 ≠ 1000"_s}},
        {"1.3 off with a recorded length contradiction", "I", obd(100.13), {10.0}, true, true, 10.0, {}, {}},
        {"a partial view", "I", obd(30), {10.0}, false, false, 10.0, {}, {}},
        {"an angle's end view", "L", StavbaPohladu(u"1"_s).obdlznik(0, 0, 5, 10).obluk(1, 1, 1, 0, 90).ptr(), {10.0}, false, false,
         10.0, {}, {}},
        {"a broken view far below the length", "I", StavbaPohladu(u"1"_s).obrys(0, 0, 30, 10, {{14, 16}}).ptr(), {10.0}, false,
         true, 10.0, {}, {}},
        {"a scale from the length confirmed by two dimensions", "I",
         StavbaPohladu(u"1"_s).obdlznik(0, 0, 80, 10).diera(5, 5, 1).kota_x(0, 20, 250).kota_x(20, 60, 500).ptr(), {10.0}, false,
         true, 12.5, {u"pohľad 1: mierka 1:12.5 z dĺžky dielu, potvrdená 2 kótami (mierka výkresu 1:10 nesedela)"_s}, {}},
        // Drawn 999 long at 1:10, its dimensions holding 1:10: the list's 1000
        // is the figure off the drawing, no scale 1:10.01 is fitted to it.
        {"a length 1 mm off whose view's dimensions hold the drawing's scale", "I",
         StavbaPohladu(u"1"_s).obdlznik(0, 0, 99.9, 10).diera(5, 5, 1).kota_x(0, 20, 200).kota_x(20, 60, 400).ptr(), {10.0},
         false, false, 10.0, {}, {u"pohľad 1: dĺžka v mierke 999.0 ≠ 1000"_s}},
    };
    // clang-format on
    for (Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPohladyDiel d(c.code, 1000, 100, 50);
        Pohlady vs{c.v};
        for (std::size_t i = 1; i < c.mierky.size(); ++i) vs.push_back(StavbaPohladu(u"9"_s).obdlznik(0, 0, 10, 10).ptr());
        d.pohlady(vs, c.mierky);
        if (c.rozpor) d.r._dl_rozpor = std::pair{u"E"_s, u"W"_s};
        KrokPohladu k = d.krok(0);
        EXPECT_EQ(model_pohladu(d.st, k), c.pouzity);
        EXPECT_EQ(*k.s, c.s);
        EXPECT_EQ(k.p->kresba_presna, true);
        EXPECT_EQ(d.r.info, c.info);
        EXPECT_EQ(*d.r._mak, c.odlozene);
    }
}

TEST(DielPrechod, FaceOfAView) {
    // A plate seen edge-on is skipped silently; a tube view with holes is refused.
    DielPohladyDiel p("B", 1000, 100, 10);
    p.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 1).ptr()}, {10.0});
    KrokPohladu k = p.krok(0);
    ASSERT_TRUE(model_pohladu(p.st, k));
    EXPECT_FALSE(plocha_pohladu(p.st, k));
    EXPECT_TRUE(p.r.kontrola.isEmpty());

    DielPohladyDiel t("RO", 1000, 48.3, 48.3);
    t.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 4.83).diera(50, 2.4, 1).ptr()}, {10.0});
    k = t.krok(0);
    ASSERT_TRUE(model_pohladu(t.st, k));
    EXPECT_FALSE(plocha_pohladu(t.st, k));
    EXPECT_EQ(t.r.kontrola, QStringList{DIERY_V_RURE});

    // A web view: face v measured from the bottom, its top anchored at h.
    DielPohladyDiel i("I", 1000, 100, 50);
    i.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 10.04).diera(50, 5, 1).ptr()}, {10.0});
    k = i.krok(0);
    ASSERT_TRUE(model_pohladu(i.st, k));
    ASSERT_TRUE(plocha_pohladu(i.st, k));
    EXPECT_EQ(k.plocha, u"v"_s);
    EXPECT_EQ(k.ref, u"dole"_s);
    EXPECT_NEAR(k.p->vyska_r(), 100.0, 0.05);  // drawn 100.4
    EXPECT_NEAR(Pohlad11(i.st.vs[0], 10.0).vyska_r(), 100.4, 1e-9);
    EXPECT_EQ(k.kruhy.size(), 1u);

    // A height that is neither size: the error after the view's name, the
    // section stated beside it.
    DielPohladyDiel c("I", 1000, 100, 50);
    c.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 7).ptr()}, {10.0});
    k = c.krok(0);
    ASSERT_TRUE(model_pohladu(c.st, k));
    EXPECT_FALSE(plocha_pohladu(c.st, k));
    EXPECT_EQ(c.r.kontrola, QStringList{u"pohľad 1: výška 70.0 nie je h=100 ani b=50 profilu „X“"_s});
}

TEST(DielPrechod, ShiftsAndTheUsableViewRecord) {
    struct Pripad {
        const char* popis;
        double zvysok;
        QString chyba;
        std::optional<int> desatinne;
        bool diery;
        bool pouzity;
        QStringList info, varovania, kontrola;
    } pripady[] = {
        {"residual 1.5 passes", 1.5, {}, std::nullopt, false, true, {}, {}, {}},
        {"residual 1.51 is refused", 1.51, {}, std::nullopt, false, false, {}, {}, {u"pohľad 1: kóty nesedia (zvyšok 1.5 mm)"_s}},
        {"0.3 gives no rounding note", 0.3, {}, std::nullopt, true, true, {}, {}, {}},
        {"0.4 with holes: a note", 0.4, {}, std::nullopt, true, true,
         {u"pohľad 1: kresba a zaokrúhlené kóty sa líšia o 0.4 mm — poloha dier z presnej kresby (v tolerancii výroby)"_s}, {}, {}},
        {"a flat drawing off by 1.2: a warning", 1.2, {}, 2, true, true, {},
         {u"pohľad 1: kóty sa nesčítajú presne (odchýlka 1.2 mm) — poloha dier ±1.2 mm, overiť"_s}, {}},
        {"unsolved shifts of a view with holes", 0.0, u"úsek bez kóty"_s, std::nullopt, true, false, {}, {},
         {u"pohľad 1: úsek bez kóty"_s}},
        {"unsolved shifts, no holes, no breaks", 0.8, u"úsek bez kóty"_s, std::nullopt, false, true, {}, {}, {}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPohladyDiel d("I", 1000, 100, 50);
        d.st.desatinne = c.desatinne;
        StavbaPohladu b(u"1"_s);
        b.obdlznik(0, 0, 100, 10);
        if (c.diery) b.diera(50, 5, 1);
        d.pohlady({b.ptr()}, {10.0});
        d.st.riesic_posunov = [&](const Pohlad11&, double) {
            return RieseniePosunov{c.chyba.isEmpty() ? std::optional<Posuny>(Posuny{0.0}) : std::nullopt, c.zvysok, c.chyba};
        };
        KrokPohladu k = d.krok(0);
        ASSERT_TRUE(model_pohladu(d.st, k));
        ASSERT_TRUE(plocha_pohladu(d.st, k));
        EXPECT_EQ(posuny_pohladu(d.st, k), c.pouzity);
        EXPECT_EQ(d.r.info, c.info);
        EXPECT_EQ(d.r.varovania, c.varovania);
        EXPECT_EQ(d.r.kontrola, c.kontrola);
        ASSERT_EQ(d.st.pp.size(), c.pouzity ? 1u : 0u);
        if (c.pouzity) {
            const PouzitelnyPohlad& e = d.st.pp.front();
            EXPECT_EQ(e.tv, k.tv.get());
            EXPECT_EQ(e.p, k.p.get());
            EXPECT_EQ(e.plocha, u"v"_s);
            EXPECT_EQ(e.ref, u"dole"_s);
            EXPECT_EQ(e.zv, c.zvysok);
            EXPECT_EQ(e.posuny, c.chyba.isEmpty() ? Posuny{0.0} : Posuny{});
        }
    }
}

TEST(DielPrechod, HoleShapesAndBareBrokenViews) {
    struct Pripad {
        const char* popis;
        const char* code;
        double H;  // drawn height at 1:10
        Bolt skupina;
        bool chyba;
    };
    Bolt jeden_obluk;
    jeden_obluk.oblukyg = {{50, 5, 1}};
    jeden_obluk.obluky = 1;
    Bolt oval;
    oval.ciary = {{40, 4, 60, 4}, {40, 6, 60, 6}};
    oval.oblukyg = {{40, 5, 1}, {60, 5, 1}};
    oval.obluky = 2;
    const Pripad pripady[] = {
        {"one arc in a web view", "I", 10, jeden_obluk, true},
        {"one arc in a flange view", "I", 5, jeden_obluk, false},
        {"two arcs forming an oval", "I", 10, oval, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPohladyDiel d(c.code, 1000, 100, 50);
        d.pohlady({StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, c.H).skupina(c.skupina).ptr()}, {10.0});
        d.st.riesic_posunov = [](const Pohlad11&, double) { return RieseniePosunov{Posuny{0.0}, 0.0, {}}; };
        KrokPohladu k = d.krok(0);
        ASSERT_TRUE(model_pohladu(d.st, k));
        ASSERT_TRUE(plocha_pohladu(d.st, k));
        EXPECT_TRUE(posuny_pohladu(d.st, k));  // the view is still used
        EXPECT_EQ(d.r.kontrola, c.chyba ? QStringList{NEZNAMY_TVAR} : QStringList{});
    }

    // A bare broken rectangle whose shifts fail: the whole-view dimension
    // equal to the length skips it as bare; 2 mm off, the shift error stands.
    for (const double cel : {1000.0, 1002.0}) {
        SCOPED_TRACE(cel);
        DielPohladyDiel d("I", 1000, 100, 50);
        d.pohlady({StavbaPohladu(u"1"_s).obrys(0, 0, 60, 10, {{20, 40}}).kota_x(0, 60, cel).ptr()}, {10.0});
        d.st.riesic_posunov = [](const Pohlad11&, double) { return RieseniePosunov{std::nullopt, 0.0, u"nevyriešené"_s}; };
        KrokPohladu k = d.krok(0);
        ASSERT_TRUE(model_pohladu(d.st, k));
        ASSERT_TRUE(plocha_pohladu(d.st, k));
        EXPECT_FALSE(posuny_pohladu(d.st, k));
        if (cel == 1000.0) {
            EXPECT_EQ(d.r.info, QStringList{u"pohľad 1: holý prelomený obdĺžnik, kóta cez celý pohľad 1000 = dĺžka dielu — " u"pohľad nenesie diery ani rezy"_s});
            EXPECT_EQ(d.st.hole_pohlady, 1);
            EXPECT_TRUE(d.st.holy_dlzka);
            EXPECT_TRUE(d.r.kontrola.isEmpty());
        } else {
            EXPECT_EQ(d.r.kontrola, QStringList{u"pohľad 1: nevyriešené"_s});
            EXPECT_FALSE(d.st.holy_dlzka);
        }
    }
}

TEST(DielPrechod, ClosingThePass) {
    struct Pripad {
        const char* popis;
        double dlzka;
        int hole;
        bool holy_dlzka;
        int obrysove;   // views with an outline
        QStringList odlozene;
        bool pokracuje;
        QStringList info, kontrola;
    } pripady[] = {
        {"a straight piece", 1000, 1, true, 1, {}, false, {u"rovný kus bez dier a rezov — dĺžka 1000 z kusovníka"_s}, {}},
        {"a second view dropped silently", 1000, 1, true, 2, {}, false, {}, {ZIADNY_POHLAD}},
        {"a held-back message becomes an error", 1000, 1, true, 1, {u"pohľad 2: nezistená mierka"_s}, false, {},
         {u"pohľad 2: nezistená mierka"_s, ZIADNY_POHLAD}},
        {"no length: never a straight piece", 0, 1, true, 1, {}, false, {}, {ZIADNY_POHLAD}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        DielPohladyDiel d("B", c.dlzka, 100, 10);
        Pohlady vs;
        std::vector<std::optional<double>> m;
        for (int i = 0; i < c.obrysove; ++i) {
            vs.push_back(StavbaPohladu(u"1"_s).obrys(0, 0, 60, 10, {{20, 40}}).diera(10, 5, 1).ptr());
            m.push_back(10.0);
        }
        d.pohlady(vs, m);
        d.st.hole_pohlady = c.hole;
        d.st.holy_dlzka = c.holy_dlzka;
        *d.r._mak = c.odlozene;
        EXPECT_EQ(koniec_prechodu(d.st), c.pokracuje);
        EXPECT_EQ(d.r.info, c.info);
        EXPECT_EQ(d.r.kontrola, c.kontrola);
    }
}

TEST(DielPrechod, WholePassKeepsTheUsableViews) {
    // A plate 1000 × 100 at 1:10 with one hole and a dimension chain, and a
    // second view whose own scale gives a length of 777: one usable view, the
    // held-back length message a warning naming it and its dimension over
    // the whole length.
    DielPohladyDiel d("B", 1000, 100, 10);
    d.st.vs = {diel_pohlady_pevna(StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 10).diera(50, 5, 2).retaz_x({0, 50, 100}, 10).kota_y(0, 10, 100),
                     10.0),
               StavbaPohladu(u"2"_s).obdlznik(0, 0, 50, 3).kota_x(0, 50, 777).diera(5, 1.5, 0.2).ptr()};
    d.st.mierka = std::nullopt;
    const bool ide = prechod_pohladov(d.st);
    SCOPED_TRACE((d.r.info + d.r.varovania + d.r.kontrola).join(u" | "_s).toStdString());
    ASSERT_TRUE(ide);
    ASSERT_EQ(d.st.pp.size(), 1u);
    const PouzitelnyPohlad& e = d.st.pp.front();
    EXPECT_EQ(e.tv->vid, u"1"_s);
    EXPECT_EQ(e.plocha, u"v"_s);
    EXPECT_EQ(e.posuny, Posuny{0.0});
    EXPECT_EQ(e.p->xr(e.p->x(50)), 500.0);
    EXPECT_EQ(d.r.varovania,
              QStringList{u"pohľad 2: dĺžka v mierke 777.0 ≠ 1000, kóta celej dĺžky 777 ≠ 1000 — tento pohľad sa "
                          u"nepoužil, diel určil pohľad 1; overiť"_s});
    EXPECT_TRUE(d.r.kontrola.isEmpty());
    EXPECT_TRUE(d.r._mak->isEmpty());
    ASSERT_TRUE(d.st.mierky_vs);
    EXPECT_EQ(d.st.mierky_vs->size(), 2u);
}

TEST(DielPrechod, FilteredCopySharesTheLinesOfItsView) {
    // A broken view with the export's break symbol and a hole of the
    // neighbouring part: the model of the filtered copy takes the break teeth
    // out, and the view of the list, read again later, no longer has them.
    DielPohladyDiel d("I", 1000, 100, 50);
    d.pohlady({StavbaPohladu(u"1"_s).obrys(0, 0, 60, 10, {{29, 31}}).diera(64, 5, 2).retaz_x({0, 29, 31, 60}, 10).ptr()},
              {10.0});
    const std::size_t pred = d.st.vs[0]->segs.size();
    KrokPohladu k = d.krok(0);
    ASSERT_TRUE(cudzie_diery(d.st, k));
    ASSERT_NE(k.tv, d.st.vs[0]);
    ASSERT_TRUE(model_pohladu(d.st, k));
    EXPECT_LT(k.tv->segs.size(), pred);
    EXPECT_EQ(d.st.vs[0]->segs, k.tv->segs);
    EXPECT_EQ(d.st.vs[0]->bolty.size(), 1u);  // its holes stay
}

}  // namespace diel_pohlady_test
