// The face view of a bent plate: the widest view beside the section at its
// heights, the one view of the section's height drawn elsewhere (the
// section moved onto it), and the checks when there is none.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"
#include "tekla/plech_rozbal/pohlad_detail.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"

namespace plech_rozbal_pohlad_test {

using namespace tekla;
using namespace tekla::plech_rozbal;

using testy::plocha;
using testy::rez_L;

namespace {

// A run whose section is the L at index 0, drawn 1:1, the views' own
// scales `mierky` (the sheet scale 1 where none), at re-entry level 2 so
// that no fallback runs.
struct Beh {
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000};
    Pohlady vs;
    RozbalStav st;
    Beh(Pohlady vs_, std::vector<std::optional<double>> mierky = {}, int rot = 2)
        : vs(std::move(vs_)), st(r, vs, 1.0, rot) {
        r.b = 3;
        r.h = 65;
        st.t = 3;
        st.i_s = 0;
        st.S = vs[0];
        st.sS = 1;
        st.mierky = mierky.empty() ? std::vector<std::optional<double>>(vs.size(), 1.0) : std::move(mierky);
        st.pr = *profil_pohladu(*st.S, 3.0);
        st.W = st.pr.sirka;
    }
};

}  // namespace

TEST(PlechRozbalPohlad, PohladVedlaRezu) {
    struct Pripad {
        const char* nazov;
        Pohlady dalsie;          // views after the section
        std::vector<std::optional<double>> mierky;  // of all views; empty: all 1
        std::optional<std::size_t> iF;
    };
    const Pripad pripady[] = {
        {"the widest of two", {plocha(100, 0, 600, 20), plocha(100, 0, 900, 20)}, {}, 2},
        {"equally wide: the first", {plocha(100, 0, 600, 20, "A"), plocha(700, 0, 1200, 20, "B")}, {}, 1},
        {"0.04 below the section", {plocha(100, -0.04, 600, 20)}, {}, 1},
        {"0.06 below the section", {plocha(100, -0.06, 600, 20)}, {}, std::nullopt},
        {"0.04 above the section", {plocha(100, 0, 600, 20.04)}, {}, 1},
        {"0.06 above the section", {plocha(100, 0, 600, 20.06)}, {}, std::nullopt},
        {"lower than the section", {plocha(100, 3, 600, 17)}, {}, 1},
        // Within the drawing's precision (0.06 at 1:1) over the view's 500:
        // the same scale, as a scale pooled from rounded figures gives it.
        {"scale off by 1e-7", {plocha(100, 0, 600, 20)}, {1.0, 1.0 + 1e-7}, 1},
        {"scale off by 2e-6", {plocha(100, 0, 600, 20)}, {1.0, 1.0 + 2e-6}, 1},
        {"scale off by 1e-4", {plocha(100, 0, 600, 20)}, {1.0, 1.0 + 1e-4}, 1},
        {"scale off by 2e-4", {plocha(100, 0, 600, 20)}, {1.0, 1.0 + 2e-4}, std::nullopt},
        {"another scale", {plocha(100, 0, 600, 20)}, {1.0, 1.25}, std::nullopt},
        {"no own scale: the sheet's", {plocha(100, 0, 600, 20)}, {1.0, std::nullopt}, 1},
        {"own scale zero: the sheet's", {plocha(100, 0, 600, 20)}, {1.0, 0.0}, 1},
        {"hidden lines only", {plocha(100, 0, 600, 20, "F", "DASHED")}, {}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        Pohlady vs{rez_L()};
        vs.insert(vs.end(), p.dalsie.begin(), p.dalsie.end());
        Beh b(vs, p.mierky);
        const bool dalej = faza_pohlad_na_plochu(b.st);
        EXPECT_EQ(dalej, p.iF.has_value()) << p.nazov;
        if (p.iF) {
            EXPECT_EQ(b.st.F, b.vs[*p.iF]) << p.nazov;
            EXPECT_EQ(b.st.iF, *p.iF) << p.nazov;
            EXPECT_FALSE(b.st.rez_mimo) << p.nazov;
            EXPECT_EQ(b.st.S, b.vs[0]) << p.nazov;
            EXPECT_TRUE(b.r.kontrola.isEmpty()) << p.nazov;
        } else {
            ASSERT_TRUE(b.st.vysledok) << p.nazov;
            EXPECT_TRUE(b.st.vysledok->empty()) << p.nazov;
            EXPECT_EQ(b.r.kontrola.size(), 1) << p.nazov;
        }
        EXPECT_EQ(b.st.Sx0, 0.0) << p.nazov;
        EXPECT_EQ(b.st.Sx1_, 50.0) << p.nazov;
        EXPECT_EQ(b.st.Sy0, 0.0) << p.nazov;
        EXPECT_EQ(b.st.Sy1, 20.0) << p.nazov;
    }
}

TEST(PlechRozbalPohlad, RezMimoPohladu) {
    // The section drawn lower on the sheet than the only view of its height.
    auto S = rez_L(0, 0, QStringLiteral("3"));
    Bolt skupina;
    skupina.kruhy = {{10, 1.5, 2, {}}};
    skupina.ciary = {{5, 0, 5, 3}};
    skupina.oblukyg = {{20, 1, 1}};
    S->bolty = {skupina};
    Beh b({S, plocha(100, 100, 600, 120, QStringLiteral("7"))});
    ASSERT_TRUE(faza_pohlad_na_plochu(b.st));
    EXPECT_TRUE(b.st.rez_mimo);
    EXPECT_EQ(b.st.F, b.vs[1]);
    EXPECT_EQ(b.st.iF, 1u);
    EXPECT_EQ(b.st.Sy0, 100.0);
    EXPECT_EQ(b.st.Sy1, 120.0);
    EXPECT_EQ(b.r.info, QStringList{QStringLiteral("ohýbaný plech: rez 3 je mimo pohľadu 7 — zarovnaný podľa výšky")});

    // A moved copy: lines, arcs and holes up by 100, x kept, the drawing's view untouched.
    ASSERT_NE(b.st.S, S);
    EXPECT_EQ(S->segs[0].y1, 3.0);
    ASSERT_EQ(b.st.S->segs.size(), S->segs.size());
    for (std::size_t i = 0; i < S->segs.size(); ++i) {
        EXPECT_EQ(b.st.S->segs[i].x1, S->segs[i].x1);
        EXPECT_EQ(b.st.S->segs[i].y1, S->segs[i].y1 + 100);
        EXPECT_EQ(b.st.S->segs[i].y2, S->segs[i].y2 + 100);
        EXPECT_EQ(b.st.S->segs[i].lt, S->segs[i].lt);
    }
    EXPECT_EQ(b.st.S->arcs[1], (Obluk{6, 106, 6, 180, 270}));
    EXPECT_EQ(b.st.S->bolty[0].kruhy[0], (Kruh{10, 101.5, 2, {}}));
    EXPECT_EQ(b.st.S->bolty[0].ciary[0], (Usecka{5, 100, 5, 103}));
    EXPECT_EQ(b.st.S->bolty[0].oblukyg[0], (KruhG{20, 101, 1}));
    EXPECT_EQ(b.st.S->vid, S->vid);
    // The profile is the moved section's, with the same width.
    EXPECT_EQ(b.st.pr.ohyby.size(), 1u);
    EXPECT_NEAR(b.st.pr.sirka, 65.0686, 1e-3);
    EXPECT_NEAR(b.st.pr.ramena[0].od.y + b.st.pr.ramena[0].do_.y, 2 * 101.5, 1e-6);
}

TEST(PlechRozbalPohlad, VyskaRezuInde) {
    // Views of the section's height elsewhere on the sheet: exactly one moves
    // the section; heights count as equal within 0.02.
    struct Pripad {
        const char* nazov;
        Pohlady dalsie;
        bool najdeny;
    };
    const Pripad pripady[] = {
        {"height 20.019", {plocha(100, 100, 600, 120.019)}, true},
        {"height 20.021", {plocha(100, 100, 600, 120.021)}, false},
        {"height 19.981", {plocha(100, 100, 600, 119.981)}, true},
        {"two of the height", {plocha(100, 100, 600, 120), plocha(100, 200, 600, 220)}, false},
        {"one of the height, one other", {plocha(100, 100, 600, 120), plocha(100, 200, 600, 260)}, true},
    };
    for (const Pripad& p : pripady) {
        Pohlady vs{rez_L()};
        vs.insert(vs.end(), p.dalsie.begin(), p.dalsie.end());
        Beh b(vs);
        EXPECT_EQ(faza_pohlad_na_plochu(b.st), p.najdeny) << p.nazov;
        EXPECT_EQ(b.st.rez_mimo, p.najdeny) << p.nazov;
        // Not found: no note, the section stays, only the final check.
        if (!p.najdeny) {
            EXPECT_TRUE(b.r.info.isEmpty()) << p.nazov;
            EXPECT_EQ(b.st.S, b.vs[0]) << p.nazov;
            EXPECT_EQ(b.r.kontrola, QStringList{KONTROLA_BEZ_POHLADU}) << p.nazov;
        }
    }
}

TEST(PlechRozbalPohlad, KontrolyBezPohladu) {
    // With no face view (at a level that tries no fallback): only the section
    // has a solid line, or some other view has one too.
    struct Pripad {
        const char* nazov;
        Pohlady dalsie;
        double mierka_dalsich;
        QString kontrola;
    };
    const Pripad pripady[] = {
        {"the section alone", {}, 1.0, KONTROLA_LEN_REZ},
        {"others hidden or axes only",
         {plocha(100, 0, 600, 20, "F", "DASHED"), plocha(100, 0, 600, 20, "O", "DASHDOT3")}, 1.0, KONTROLA_LEN_REZ},
        {"another view at a different scale", {plocha(100, 0, 600, 20)}, 2.0, KONTROLA_BEZ_POHLADU},
        {"another view too high", {plocha(100, 0, 600, 45)}, 1.0, KONTROLA_BEZ_POHLADU},
    };
    for (const Pripad& p : pripady) {
        Pohlady vs{rez_L()};
        vs.insert(vs.end(), p.dalsie.begin(), p.dalsie.end());
        std::vector<std::optional<double>> mierky(vs.size(), p.mierka_dalsich);
        mierky[0] = 1.0;
        Beh b(vs, mierky);
        EXPECT_FALSE(faza_pohlad_na_plochu(b.st)) << p.nazov;
        ASSERT_TRUE(b.st.vysledok) << p.nazov;
        EXPECT_TRUE(b.st.vysledok->empty()) << p.nazov;
        EXPECT_EQ(b.r.kontrola, QStringList{p.kontrola}) << p.nazov;
    }
    // The turned run withdraws exactly the checks of a missing face view.
    EXPECT_TRUE(KONTROLA_BEZ_POHLADU.contains(POHLAD_NA_RAMENO));
    EXPECT_FALSE(KONTROLA_LEN_REZ.contains(POHLAD_NA_RAMENO));
}

TEST(PlechRozbalPohlad, KontrolaMimoRamena) {
    const QString ina = QStringLiteral("ohýbaný plech: rez mimo pohľadu — strana pozorovateľa sa z dier nedá určiť — ručne");
    const QString napriec = QStringLiteral(
        "ohýbaný plech: ohyby naprieč dĺžky (rozvinutá šírka 65.07 = dĺžka) — pohľad na rameno sa nenašiel — ručne");
    struct Pripad {
        QStringList kontrola;
        qsizetype n_k;
        bool mimo;
    };
    const Pripad pripady[] = {
        {{}, 0, false},
        {{ina}, 1, false},                         // an earlier check does not count
        {{KONTROLA_BEZ_POHLADU}, 0, false},
        {{KONTROLA_BEZ_POHLADU, napriec}, 0, false},
        {{KONTROLA_BEZ_POHLADU, ina}, 0, true},    // "pohľadu" is not the face-view text
        {{KONTROLA_LEN_REZ}, 0, true},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_kontrola_mimo_ramena(p.kontrola, p.n_k), p.mimo) << p.kontrola.join('|').toStdString();
}

TEST(PlechRozbalPohlad, ObratenePohladyNaUrovni0) {
    // Level 0, no view at the section's heights or of its height: the run on
    // turned views finds none either and its messages are withdrawn; the run
    // ends with one check of its own.
    Beh b({rez_L(), plocha(100, 0, 600, 45)}, {}, 0);
    b.r.info << QStringLiteral("predtým");
    EXPECT_FALSE(faza_pohlad_na_plochu(b.st));
    ASSERT_TRUE(b.st.vysledok);
    EXPECT_TRUE(b.st.vysledok->empty());
    EXPECT_EQ(b.r.kontrola, QStringList{KONTROLA_BEZ_POHLADU});
    EXPECT_EQ(b.r.info, QStringList{QStringLiteral("predtým")});
    EXPECT_TRUE(b.r.varovania.isEmpty());

    // The section alone: the turned run's own check stands (once).
    Beh c({rez_L()}, {}, 0);
    EXPECT_FALSE(faza_pohlad_na_plochu(c.st));
    EXPECT_EQ(c.r.kontrola, QStringList{KONTROLA_LEN_REZ});
}

TEST(PlechRozbalPohlad, PrikladyRezu) {
    // A quarter arc drawn as six chords between two straight legs: seven
    // sharp joints of 7.5, five times 15 and 7.5 degrees, one run of 90°
    // over six chords of 15.00° each.
    profil_rezu::ProfilRezu pr;
    for (const double u : {7.5, 15.0, 15.0, 15.0, 15.0, 15.0, 7.5}) {
        profil_rezu::OhybRezu o;
        o.uhol = u;
        o.ostry = true;
        pr.ohyby.push_back(o);
    }
    pr.dlzky = {40, 5.22, 5.22, 5.22, 5.22, 5.22, 5.22, 40};
    const auto k = _lomeny_obluk(pr, 1.0, 2.0);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->startsWith(QStringLiteral("ohýbaný plech: oblúk 90° R19 kreslený lomenou čiarou (6 tetív po 15.00°)")))
        << k->toStdString();

    // A bend of 89.6° with an inner radius of 2.5 mm is listed as 90° R2.5.
    profil_rezu::ProfilRezu jeden;
    profil_rezu::OhybRezu o;
    o.uhol = 89.6;
    o.r_in = 0.25;
    jeden.ohyby = {o};
    EXPECT_EQ(_poznamka_rozvinu(65.0, jeden, 10.0),
              QStringLiteral("ohýbaný plech: rozvinutá šírka 65.00 (neutrálna os v strede hrúbky), ohyby 90° R2.5"));
}

}  // namespace plech_rozbal_pohlad_test
