// The height mappings of a bent plate's face view onto its unfolded width,
// and the section profile handed to the neighbouring readers.

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"
#include "tekla/plech_rozbal/stav.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"

namespace plech_rozbal_stav_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::plech_varianty;
using namespace tekla::plech_konce;

namespace {

struct Mapa {
    Vysledok r{QStringLiteral("P"), 1, QStringLiteral("PL"), 1000};
    Pohlady vs;
    RozbalStav st{r, vs, 1.0};
    // One whole leg 10..60 developed 20..70 in a view 0..70 of a 95 mm plate.
    Mapa() {
        st.cele = {{10, 60, 10, 60, 20, 70, 0}};
        st.FY0 = 0;
        st.FY1 = 70;
        st.W = st.W_ = 95;
        st.sS = 1;
        st.t = 5;
    }
};

}  // namespace

TEST(PlechRozbalMapa, DevY) {
    struct Pripad {
        const char* nazov;
        CeleRameno leg;
        double FY1, y, d;
        bool cele;
    };
    const CeleRameno hore{10, 60, 10, 60, 20, 70, 0}, dole{10, 60, 60, 10, 20, 70, 0};
    const Pripad pripady[] = {
        {"on the leg", hore, 70, 35, 45, true},
        {"within 0.02 below it", hore, 70, 9.99, 19.99, true},
        {"0.02 above it, inclusive", hore, 70, 60.02, 70.02, true},
        {"band below stretched onto 0..20", hore, 70, 5, 10, false},
        {"band above stretched onto 70..95", hore, 70, 65, 82.5, false},
        {"the top border", hore, 70, 70, 95, false},
        {"beyond the bottom border extrapolated", hore, 70, -2, -4, false},
        {"ends reversed, below", dole, 70, 5, 82.5, false},
        {"ends reversed, above", dole, 70, 65, 10, false},
        {"leg reaching the top border", hore, 60, 60.5, 70, false},
    };
    for (const Pripad& p : pripady) {
        Mapa m;
        m.st.cele = {p.leg};
        m.st.FY1 = p.FY1;
        const auto [d, na_celom] = dev_y(m.st, p.y);
        EXPECT_NEAR(d, p.d, 1e-9) << p.nazov;
        EXPECT_EQ(na_celom, p.cele) << p.nazov;
    }
}

TEST(PlechRozbalMapa, DvaCeleRamena) {
    // A U: whole legs 0..20 (developed 40..20) and 50..70 (developed 80..100)
    // of a 120 mm plate; a height in the gap between them goes by the last leg.
    Mapa m;
    m.st.cele = {{0, 20, 20, 0, 20, 40, 0}, {50, 70, 50, 70, 80, 100, 0}};
    m.st.FY0 = -10;
    m.st.FY1 = 80;
    m.st.W = m.st.W_ = 120;
    EXPECT_EQ(dev_y(m.st, 10), (std::pair{30.0, true}));
    EXPECT_EQ(dev_y(m.st, 60), (std::pair{90.0, true}));
    // Below the first leg: from its end at 0 (developed 40, its greater end)
    // out to the border at −10, which stands for W.
    EXPECT_EQ(dev_y(m.st, -5), (std::pair{80.0, false}));
    // In the gap: by the last leg, from its lower end (80, its smaller end)
    // down towards the bottom border, which then stands for 0.
    EXPECT_EQ(dev_y(m.st, 30).second, false);
    EXPECT_NEAR(dev_y(m.st, 30).first, 80 + (30.0 - 50) / (-10 - 50) * (0 - 80), 1e-9);
    EXPECT_NEAR(dev_y(m.st, 75).first, 110, 1e-9);
}

TEST(PlechRozbalMapa, DevCeleYSynYrUholOds) {
    Mapa m;
    m.st.sS = 2;
    EXPECT_EQ(dev_cele(m.st, 35), 22.5);
    EXPECT_FALSE(dev_cele(m.st, 5));
    EXPECT_EQ(dev_cele(m.st, 9.98), (9.98 - 10 + 20) / 2);

    Mapa n;
    EXPECT_DOUBLE_EQ(y_syn(n.st, 65), 82.5);
    n.st.rastie = false;
    EXPECT_DOUBLE_EQ(y_syn(n.st, 65), 12.5);
    n.st.FY0 = 100;
    n.st.sS = 2;
    // Along one given leg, with no range test: 20 + (80 − 10) = 90 mm.
    EXPECT_DOUBLE_EQ(y_r(n.st, 80, 10, 60, 20, 70), 100 + (95 - 90) / 2.0);
    n.st.rastie = true;
    EXPECT_DOUBLE_EQ(y_r(n.st, 80, 10, 60, 20, 70), 100 + 90 / 2.0);

    Mapa u;
    EXPECT_NEAR(uhol_ods(u.st, 4.5), 41.987, 1e-3);
    EXPECT_NEAR(uhol_ods(u.st, -4.5), 41.987, 1e-3);
    EXPECT_EQ(uhol_ods(u.st, 0), 0.0);
    u.st.sS = 2;
    EXPECT_NEAR(uhol_ods(u.st, 2.5), 45.0, 1e-12);
}

TEST(PlechRozbalMapa, BezCelehoRamenaChyba) {
    // The mappings are only made once a whole leg is known; asked without
    // one they fail loudly instead of reading past the list.
    Mapa m;
    m.st.cele.clear();
    EXPECT_THROW(dev_y(m.st, 5), base::Error);
    EXPECT_THROW(y_syn(m.st, 5), base::Error);
    EXPECT_FALSE(dev_cele(m.st, 5));
}

TEST(PlechRozbalMapa, ProfilPreSusedov) {
    const auto pr = profil_pohladu(*testy::rez_L(), 3.0);
    ASSERT_TRUE(pr);
    const ProfilOhybov po = profil_ohybov(*pr);
    ASSERT_EQ(po.ohyby.size(), 1u);
    EXPECT_EQ(po.ohyby[0].uhol, pr->ohyby[0].uhol);
    EXPECT_EQ(po.ohyby[0].znam, pr->ohyby[0].znam);
    EXPECT_EQ(po.ohyby[0].r_in, pr->ohyby[0].r_in);
    EXPECT_EQ(po.poloha, pr->poloha);
    EXPECT_EQ(po.sirka, pr->sirka);
    const ProfilKoncov pk = profil_koncov(*pr);
    ASSERT_EQ(pk.A.size(), pr->A.size());
    ASSERT_EQ(pk.ramena.size(), 2u);
    EXPECT_EQ(pk.A.back().u, pr->A.back().x);
    EXPECT_EQ(pk.B.front().y, pr->B.front().y);
    EXPECT_EQ(pk.ramena[1].do_.y, pr->ramena[1].do_.y);
    EXPECT_EQ(pk.ramena[1].dev_do, pr->ramena[1].dev[1]);
}

}  // namespace plech_rozbal_stav_test
