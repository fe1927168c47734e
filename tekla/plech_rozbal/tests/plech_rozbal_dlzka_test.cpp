// Plates bent across their length: the bend records carried over from the
// turned and from the beside reading, and the record put back when neither
// reads the plate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/dlzka.hpp"
#include "tekla/plech_rozbal/dlzka_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "base/py/pynum.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"

namespace plech_rozbal_dlzka_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::zlomy;

using drawing::diery::Vysledok;
using drawing::diery::OhybPlechu;
using drawing::diery::OhybRury;

TEST(PlechRozbalNapriec, PrevzateOhyby) {
    // W = 300: a bend line at height 120.5 of a turned run lies at x 179.5;
    // of the beside run at x 120.5 with its direction reversed. Lines span
    // the extent along the bends, rounded to 2 decimals; a tube's bend stays.
    const std::vector<drawing::diery::Ohyb> ka{OhybPlechu{0.0, 120.5, 480.0, 120.5, 90.0, 3.0},
                                          OhybPlechu{0.0, 250.004, 480.0, 250.004, -45.0, 0.0},
                                          OhybRury{12.0, 30.0, std::nullopt}};
    auto otocene = ka;
    _ka_z_otocenych(otocene, 300.0, 480.004);
    EXPECT_EQ(std::get<OhybPlechu>(otocene[0]), (OhybPlechu{179.5, 0.0, 179.5, 480.0, 90.0, 3.0}));
    EXPECT_EQ(std::get<OhybPlechu>(otocene[1]), (OhybPlechu{50.0, 0.0, 50.0, 480.0, -45.0, 0.0}));
    EXPECT_EQ(otocene[2], ka[2]);

    auto vedla = ka;
    _ka_z_vedla(vedla, 480.0);
    EXPECT_EQ(std::get<OhybPlechu>(vedla[0]), (OhybPlechu{120.5, 0.0, 120.5, 480.0, -90.0, 3.0}));
    EXPECT_EQ(std::get<OhybPlechu>(vedla[1]), (OhybPlechu{250.004, 0.0, 250.004, 480.0, 45.0, 0.0}));
    EXPECT_EQ(vedla[2], ka[2]);
}

TEST(PlechRozbalNapriec, ZiadneCitanieZaznamSpat) {
    // The L's unfolded width 65.07 is the part's length, not its named width
    // 300; the drawing shows only the section, so neither the turned nor the
    // beside reading finds a face view: length and width come back, the
    // turned run's check stands, the beside run leaves nothing.
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*300"), 65);
    r.b = 3;
    r.h = 300;
    r.varovania << QStringLiteral("predtým");
    const auto v = _ohyb_plechu(r, {testy::rez_L()}, 1.0);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->empty());
    EXPECT_EQ(r.dlzka, 65.0);
    EXPECT_EQ(r.h, 300.0);
    EXPECT_EQ(r.kontrola, QStringList{KONTROLA_LEN_REZ});
    EXPECT_EQ(r.info,
              QStringList{QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3")});
    EXPECT_EQ(r.varovania, QStringList{QStringLiteral("predtým")});
}

TEST(PlechRozbalNapriec, PasovinaBezOpakovania) {
    // A 4 × 50 flat bar bent once across its length, sharp: the section's
    // mid-line 598 + 398 = 996 is the part's length. The flat-bar reading
    // takes it; nothing else runs and nothing is put back.
    auto S = std::make_shared<TPohlad>();
    S->vid = QStringLiteral("R");
    S->mierka_pevna = 1.0;
    S->segs = {{600, 4, 4, 4, {}}, {4, 4, 4, 400, {}}, {600, 0, 0, 0, {}},
               {0, 0, 0, 400, {}}, {600, 0, 600, 4, {}}, {0, 400, 4, 400, {}}};
    auto F = testy::plocha(1000, 0, 1996, 50);
    F->segs.push_back({1598, 0, 1598, 50, QStringLiteral("DASHED")});
    Vysledok r(QStringLiteral("P2"), 1, QStringLiteral("FLT4*50"), 996);
    r.b = 4;
    r.h = 50;
    const auto v = _ohyb_plechu(r, {S, F}, 1.0);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->size(), 1u);
    EXPECT_EQ(v->front()->mierka_pevna, 1.0);
    EXPECT_EQ(r.dlzka, 996.0);
    EXPECT_EQ(r.h, 50.0);
    EXPECT_TRUE(r.kontrola.isEmpty());
    ASSERT_EQ(r.ka.size(), 1u);
    const auto& o = std::get<OhybPlechu>(r.ka[0]);
    EXPECT_EQ(o.x1, o.x2);
    EXPECT_NEAR(o.x1, 598, 1e-6);
    EXPECT_EQ(std::fabs(o.uhol), 90.0);
    EXPECT_EQ(r.info.size(), 2);
    EXPECT_TRUE(r.info.back().contains(QStringLiteral("NC1 obdĺžnik 996.00 × 50"))) << r.info.back().toStdString();
}

namespace {

// The L's face view beside the section: its vertical leg seen whole over
// x0..x1, the horizontal leg's edge at height 3.
TPohladPtr plech_rozbal_dlzka_plocha_L(double x0, double x1) {
    auto F = testy::plocha(x0, 0, x1, 20);
    // The horizontal leg's upper face, behind the vertical leg seen from the
    // section's left: hidden.
    F->segs.push_back({x0, 3, x1, 3, QStringLiteral("DASHED")});
    return F;
}

Pohlady otocene(const Pohlady& vs) {
    Pohlady out;
    for (const auto& v : vs) out.push_back(_otoc_pohlad(*v));
    return out;
}

Vysledok plech_rozbal_dlzka_plech(double h, double dlzka) {
    Vysledok r(QStringLiteral("P3"), 1, QStringLiteral("PL3"), dlzka);
    r.b = 3;
    r.h = h;
    r.kod = QStringLiteral("B");
    return r;
}

const QString PLECH_ROZBAL_DLZKA_POZNAMKA_L =
    QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3");

}  // namespace

TEST(PlechRozbalNapriec, RezVedlaPohladu) {
    // The L bent across a 300 mm wide plate 65.07 long: its face view drawn
    // beside the section, 300 long. The views turned read nothing; the run
    // with length and width exchanged does, and its bend line comes across
    // the plate with the direction reversed.
    const Pohlady vs{testy::rez_L(), plech_rozbal_dlzka_plocha_L(100, 400)};
    Vysledok ref = plech_rozbal_dlzka_plech(65, 300);  // the same drawing read as a plate 300 long
    ASSERT_TRUE(_ohyb_plechu(ref, vs, 1.0));
    ASSERT_EQ(ref.ka.size(), 1u);
    const auto o = std::get<OhybPlechu>(ref.ka[0]);

    Vysledok r = plech_rozbal_dlzka_plech(300, 65);
    const auto v = _ohyb_plechu(r, vs, 1.0);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->size(), 1u) << r.kontrola.join('\n').toStdString();
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_EQ(r.dlzka, 65.07);
    EXPECT_EQ(r.h, 300.0);
    EXPECT_EQ(r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{o.y1, 0.0, o.y1, 300.0, -o.uhol, 3.0}}));
    EXPECT_EQ(r.info, (QStringList{PLECH_ROZBAL_DLZKA_POZNAMKA_L, QStringLiteral("ohýbaný plech: rez vedľa pohľadu na plochu — dĺžka = "
                                                             "rozvinutá šírka 65.07, šírka 300.00 pozdĺž ohybu")}));
    // The unfolded view lies along x: 65.07 long, 300 wide, at the section's scale.
    const auto& w = *v->front();
    EXPECT_EQ(w.mierka_pevna, 1.0);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Ciara& c : w.segs) {
        x0 = std::min({x0, c.x1, c.x2});
        x1 = std::max({x1, c.x1, c.x2});
        y0 = std::min({y0, c.y1, c.y2});
        y1 = std::max({y1, c.y1, c.y2});
    }
    EXPECT_NEAR(x1 - x0, 65.07, 0.01);
    EXPECT_NEAR(y1 - y0, 300.0, 1e-9);
}

TEST(PlechRozbalNapriec, PohladNadRezom) {
    // The same plate with its face view drawn above the section and a hole
    // in its whole leg (so it is no plain flat bar): turned by a quarter turn
    // the face view lies beside the section. The bend line of that run, at
    // height y across its unfolded width, comes at x = W − y.
    const auto F = testy::plocha(0, 100, 50, 400);
    // The vertical leg's inner face, seen edge-on from below (first angle
    // puts that view above the section): hidden behind the horizontal leg.
    F->segs.push_back({3, 100, 3, 400, QStringLiteral("DASHED")});
    Bolt diera;
    diera.kruhy = {{30, 250, 5, QStringLiteral("CONTINUOUS")}};
    F->bolty = {diera};
    const Pohlady vs{testy::rez_L(), F};
    Vysledok ref = plech_rozbal_dlzka_plech(65, 300);
    ASSERT_TRUE(_ohyb_plechu(ref, otocene(vs), 1.0));
    ASSERT_EQ(ref.ka.size(), 1u);
    const auto o = std::get<OhybPlechu>(ref.ka[0]);

    Vysledok r = plech_rozbal_dlzka_plech(300, 65);
    const auto v = _ohyb_plechu(r, vs, 1.0);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->size(), 1u) << r.kontrola.join('\n').toStdString();
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_EQ(r.dlzka, 65.07);
    EXPECT_EQ(r.h, 300.0);
    const double x = base::py::round(65.0686 - o.y1, 2);
    ASSERT_EQ(r.ka.size(), 1u);
    const auto n = std::get<OhybPlechu>(r.ka[0]);
    EXPECT_NEAR(n.x1, x, 0.011);
    EXPECT_EQ(n, (OhybPlechu{n.x1, 0.0, n.x1, 300.0, o.uhol, 3.0}));
    EXPECT_EQ(r.info, (QStringList{PLECH_ROZBAL_DLZKA_POZNAMKA_L, QStringLiteral("ohýbaný plech: ohyby naprieč dĺžky — dĺžka = rozvinutá "
                                                             "šírka 65.07, šírka 300.00 pozdĺž ohybu")}));
    EXPECT_EQ(v->front()->mierka_pevna, 1.0);
    // The quiet-risk rules know both notes as values computed from the
    // drawing (they match the notes' texts, so the texts must not drift).
    for (const QString& n : r.info)
        EXPECT_TRUE(std::any_of(drawing::tiche_riziko::_POVYSIT().begin(), drawing::tiche_riziko::_POVYSIT().end(),
                                [&](const drawing::tiche_riziko::Povysenie& p) { return p.vzor.match(n).hasMatch(); }))
            << n.toStdString();
}

}  // namespace plech_rozbal_dlzka_test
