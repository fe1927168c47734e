// Label sheets of plates and profiles: the labels of the texts with their
// position texts and scale lines, profile names in the converter's
// notation, and the outline of a plate taken from its view's lines and arcs.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "flat/plechy/obrys.hpp"
#include "flat/plechy/obrys_detail.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/plechy/stitky_detail.hpp"

namespace stitky_plechov_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::plechy;

using Druh = StitokPlechu::Druh;
using namespace Qt::StringLiterals;

namespace {

TextovyZaznam tx(const char* t, double x, double y, double h = 2.5) { return {base::to_q(t), x, y, 0, h}; }

}  // namespace

TEST(StitkyPlechov, Notacie) {
    // the second notation, the profile with its position and scale, the first notation
    const Texty t{tx("6x P4x158-5980x5980", 0, 100), tx("2x HEA160x5950", 0, 0), tx("1:10 S235JR", 0, -2.5),
                  tx("1000", 20, 0), tx("P8 - 120 x 250 - 4 ks, S355J2 zvyšok", 0, 300), tx("1:5 S355", 0, 298),
                  tx("12", 5, 300)};
    const auto s = stitky_plechov(t);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].druh, Druh::Plech2);
    EXPECT_EQ(s[0].n, 6);
    EXPECT_EQ(s[0].hr, 4);
    EXPECT_EQ(s[0].a, 158);
    EXPECT_EQ(s[0].b, 5980);
    EXPECT_EQ(s[0].poz, QString());
    EXPECT_FALSE(s[0].mierka);
    EXPECT_EQ(s[1].druh, Druh::Profil);
    EXPECT_EQ(s[1].profil, QStringLiteral("HEA160"));
    EXPECT_EQ(s[1].L, 5950);
    EXPECT_EQ(s[1].a, 5950);
    EXPECT_EQ(s[1].hr, 0);
    EXPECT_EQ(s[1].b, 0);
    EXPECT_EQ(s[1].n, 2);
    EXPECT_EQ(s[1].mierka, 10.0);
    EXPECT_EQ(s[1].akost, QStringLiteral("S235JR"));
    EXPECT_EQ(s[1].poz, QStringLiteral("1000"));
    EXPECT_EQ(s[2].druh, Druh::Plech1);
    EXPECT_EQ(s[2].hr, 8);
    EXPECT_EQ(s[2].a, 120);
    EXPECT_EQ(s[2].b, 250);
    EXPECT_EQ(s[2].n, 4);
    EXPECT_EQ(s[2].akost, QStringLiteral("S355J2"));
    EXPECT_EQ(s[2].poz, QString()) << "no position in the first notation";
    EXPECT_FALSE(s[2].mierka);

    struct C { const char* t; std::optional<Druh> druh; double hr, a, b; int n; const char* akost; };
    const C pripady[] = {
        {"2x HEA160x5950 (1000)", {}, 0, 0, 0, 0, ""},
        {"6x P4x158-5980 1:10", {}, 0, 0, 0, 0, ""},
        {"P8-120x250-4ks", Druh::Plech1, 8, 120, 250, 4, ""},
        {"P2,5 - 100 × 200 - 3 KS s235", Druh::Plech1, 2.5, 100, 200, 3, "s235"},
        {"P8-120x250-4kst", {}, 0, 0, 0, 0, ""},
        {"6X p4X158-5980", Druh::Plech2, 4, 158, 5980, 6, ""},
        {"6x P4x158-5980 S355J2", Druh::Plech2, 4, 158, 5980, 6, "S355J2"},  // its grade after it
        {"1x L50x5x1200", Druh::Profil, 0, 1200, 0, 1, ""},
        {"1x hea160x100", Druh::Profil, 0, 100, 0, 1, ""},
        {"1x XYZ160x100", {}, 0, 0, 0, 0, ""},
        {"2x HEA 160x5950", {}, 0, 0, 0, 0, ""},
        {"99999999999x P4x158-5980", Druh::Plech2, 4, 158, 5980, 0, ""},  // a count beyond any count: kept as written
        {"P4-158x5980-99999999999ks", Druh::Plech1, 4, 158, 5980, 0, ""},
        {"P1e3-1x1-1ks", {}, 0, 0, 0, 0, ""},
    };
    for (const auto& c : pripady) {
        const auto r = stitky_plechov({tx(c.t, 0, 0)});
        ASSERT_EQ(r.size(), c.druh ? 1u : 0u) << c.t;
        if (!c.druh) continue;
        EXPECT_EQ(r[0].druh, *c.druh) << c.t;
        EXPECT_EQ(r[0].hr, c.hr) << c.t;
        EXPECT_EQ(r[0].a, c.a) << c.t;
        EXPECT_EQ(r[0].b, c.b) << c.t;
        EXPECT_EQ(r[0].n, c.n) << c.t;
        EXPECT_EQ(r[0].akost, base::to_q(c.akost)) << c.t;
        EXPECT_EQ(r[0].pocet_text, c.n == 0 ? QStringLiteral("99999999999") : QString()) << c.t;
    }
    // a size of hundreds of digits is infinite: no label
    EXPECT_TRUE(stitky_plechov({{QStringLiteral("6x P4x1") + QString(400, QLatin1Char('0')) + QStringLiteral("-5980"),
                                 0, 0, 0, 2.5}})
                    .empty());
    EXPECT_TRUE(stitky_plechov({}).empty());
}

TEST(StitkyPlechov, OknaPozicieAMierky) {
    // hgt 2.5; label "6x P4x158-5980" has 14 characters: position window 0 < dx < 40, |dy| < 1.5;
    // scale window 0 < dy < 6.25, |dx| < 5
    struct C { TextovyZaznam t; const char* poz; std::optional<double> mierka; };
    const C pripady[] = {
        {tx("12A", 10, 0), "12A", {}},
        {tx("1", 10, 0), "", {}},
        {tx("1234567", 10, 0), "", {}},
        {tx("12AB", 10, 0), "", {}},
        {tx("(12)", 10, 0), "", {}},
        {tx("12", 10, 1.5), "", {}},
        {tx("12", 10, -1.5), "", {}},
        {tx("12", 10, 1.49), "12", {}},
        {tx("12", 39.99, 0), "12", {}},
        // Beyond the window the next text on the line within twice it, when
        // it is a position (an MTEXT label placed by the length of its
        // codes): taken; at twice the window, or beyond, not.
        {tx("12", 40, 0), "12", {}},
        {tx("12", 79.99, 0), "12", {}},
        {tx("12", 80, 0), "", {}},
        {tx("12", 0, 0), "", {}},
        {tx("1:10", 0, -6.25), "", {}},
        {tx("1:10", 0, -6.24), "", 10.0},
        {tx("1:10", 5, -3), "", {}},
        {tx("1:10", -4.99, -3), "", 10.0},
        {tx("1 : 12,5 S235", 0, -3), "", 12.5},
    };
    for (const auto& c : pripady) {
        const auto r = stitky_plechov({tx("6x P4x158-5980", 0, 0), c.t});
        ASSERT_EQ(r.size(), 1u) << c.t.text.toStdString();
        EXPECT_EQ(r[0].poz, base::to_q(c.poz)) << c.t.text.toStdString() << " " << c.t.x << " " << c.t.y;
        EXPECT_EQ(r[0].mierka, c.mierka) << c.t.text.toStdString() << " " << c.t.x << " " << c.t.y;
    }
    // the nearer position text; at equal distance the earlier record; the first scale line in record order
    auto r = stitky_plechov({tx("6x P4x158-5980", 0, 0), tx("22", 20, 0), tx("11", 10, 0.5), tx("33", 10, -0.5),
                             tx("1:20 S355", 0, -5), tx("1:10 S235", 0, -2.6)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].poz, QStringLiteral("11"));
    EXPECT_EQ(r[0].mierka, 20.0);
    EXPECT_EQ(r[0].akost, QStringLiteral("S355"));
    // beyond the window a text standing between leaves the position none
    r = stitky_plechov({tx("6x P4x158-5980", 0, 0), tx("S235", 45, 0), tx("12", 60, 0)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].poz, QString());
    // a label read mirrored (a block placed with x scale -1 turns it a half
    // turn and sets it upside down): its position and scale line the way it
    // reads, leftwards and under it
    TextovyZaznam zrkadleny = tx("6x P4x158-5980", 100, 0);
    zrkadleny.rot = 180;
    zrkadleny.dolu = true;
    r = stitky_plechov({zrkadleny, tx("12", 90, 0), tx("1:10 S235", 101, -3)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].poz, QStringLiteral("12"));
    EXPECT_EQ(r[0].mierka, 10.0);
    r = stitky_plechov({zrkadleny, tx("12", 110, 0), tx("1:10 S235", 101, 3)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].poz, QString());
    EXPECT_EQ(r[0].mierka, std::nullopt);
    // a record without a height: 3.0, and the windows scale with it (|dy| < 1.8)
    r = stitky_plechov({tx("6x P4x158-5980", 0, 0, 0.0), tx("12", 10, 1.7)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].hgt, 3.0);
    EXPECT_EQ(r[0].poz, QStringLiteral("12"));
    // one position text serves two labels, equal labels give two records
    r = stitky_plechov({tx("6x P4x158-5980", 0, 0), tx("6x P4x158-5980", 0, 0), tx("12", 10, 0)});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].poz, QStringLiteral("12"));
}

TEST(StitkyPlechov, APositionTextOnTwoLabelsLinesGoesToOneLabelOrNone) {
    // Text height 9: the first label's mark (after its text, 0.6 h a
    // character) lies 5 over the second label's line and 21 along it, well
    // within both windows. It is the first label's, whose text it follows;
    // the second takes its own, and never the first label's text nor
    // another label's text as its position.
    const std::vector<std::pair<Texty, std::vector<const char*>>> pripady{
        {{tx("3x P12x150-250", 0, 27, 9), tx("905", 81, 27, 9), tx("2x P10x100-300", 60, 22, 9), tx("906", 141, 22, 9)},
         {"905", "906"}},
        // the records in the other order
        {{tx("906", 141, 22, 9), tx("2x P10x100-300", 60, 22, 9), tx("905", 81, 27, 9), tx("3x P12x150-250", 0, 27, 9)},
         {"906", "905"}},
        // the second label without a mark of its own: none, not the first's
        {{tx("3x P12x150-250", 0, 27, 9), tx("905", 81, 27, 9), tx("2x P10x100-300", 60, 22, 9)}, {"905", ""}},
        // two labels of one length, the mark between their lines: neither's
        {{tx("3x P12x150-250", 0, 0), tx("2x P10x100-300", 0, -1.4), tx("12", 30, -0.7)}, {"", ""}},
    };
    for (const auto& [texty, poz] : pripady) {
        const std::vector<StitokPlechu> r = stitky_plechov(texty);
        ASSERT_EQ(r.size(), poz.size());
        for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].poz, base::to_q(poz[i])) << r[i].t.toStdString();
    }
    // where no label is plainly the nearer, each names the text and both labels
    const std::vector<StitokPlechu> r = stitky_plechov(pripady[3].first);
    for (const StitokPlechu& st : r) {
        EXPECT_TRUE(st.poz_text.contains(u"„12“"_s)) << st.poz_text.toStdString();
        EXPECT_TRUE(st.poz_text.contains(u"„3x P12x150-250“"_s) && st.poz_text.contains(u"„2x P10x100-300“"_s))
            << st.poz_text.toStdString();
    }
}

TEST(StitkyPlechov, ProfilZorvand) {
    struct C { const char* p; const char* ok; };
    const C pripady[] = {
        {"TRČTV120x5", "SHS120x120x5"}, {"trčtv120x5", "SHS120x120x5"}, {"TRCTV120,5x5", "SHS120.5x120.5x5"},
        {"TROBD120x80x5", "RHS120x80x5"}, {"PL60x5", "PL5*60"},          {"PL5x60", "PL5*60"},
        {"pl12,5x100", "PL12.5*100"},     {"HEA160", "HEA160"},          {"hea160", "hea160"},
        {"TR76x4", "TR76x4"},             {"L50x4", "L50x4"},            {"L50,5x4", "L50,5x4"},
    };
    for (const auto& c : pripady) EXPECT_EQ(_profil_zorvand(base::to_q(c.p)), base::to_q(c.ok)) << c.p;
}

namespace {

Prvok stitky_plechov_L(double x1, double y1, double x2, double y2) { return PrvokL{x1, y1, x2, y2}; }
Prvok A(double cx, double cy, double r, double a0, double a1) { return PrvokA{cx, cy, r, a0, a1}; }
Prvok C(double cx, double cy, double r) { return PrvokC{cx, cy, r}; }

using B = std::vector<std::array<double, 3>>;

}  // namespace

TEST(ObrysZPrvkov, Priklady) {
    struct P { const char* nazov; Prvky prvky; B body; double sirka, vyska; };
    const P pripady[] = {
        {"rectangle", {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 5, 10, 0), stitky_plechov_L(10, 5, 0, 5), stitky_plechov_L(0, 0, 0, 5)},
         {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 100, 50},
        {"clockwise", {stitky_plechov_L(0, 0, 0, 5), stitky_plechov_L(0, 5, 10, 5), stitky_plechov_L(10, 5, 10, 0), stitky_plechov_L(10, 0, 0, 0)},
         {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 100, 50},
        {"rounded corner", {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0, 10, 3), A(8, 3, 2, 0, 90), stitky_plechov_L(8, 5, 0, 5), stitky_plechov_L(0, 5, 0, 0)},
         {{0, 0, 0}, {100, 0, 0}, {100, 30, 20}, {80, 50, 0}, {0, 50, 0}}, 100, 50},
        // the chords enclose nothing; the arc's own area turns the loop counter-clockwise
        {"half disc", {stitky_plechov_L(0, 0, 10, 0), A(5, 0, 5, 180, 360)}, {{0, 0, 50}, {100, 0, 0}}, 100, 50},
        {"near ends join", {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10.005, 0, 10, 5), stitky_plechov_L(10, 5, 0, 5), stitky_plechov_L(0, 5, 0, 0.009)},
         {{0, 0, 0}, {100.05, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 100.05, 50},
    };
    for (const auto& c : pripady) {
        const auto o = obrys_z_prvkov(c.prvky, 10);
        ASSERT_TRUE(o) << c.nazov;
        ASSERT_EQ(o->body.size(), c.body.size()) << c.nazov;
        for (std::size_t i = 0; i < c.body.size(); ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(o->body[i][k], c.body[i][k], 1e-9) << c.nazov << " " << i << " " << k;
        EXPECT_NEAR(o->sirka, c.sirka, 1e-9) << c.nazov;
        EXPECT_NEAR(o->vyska, c.vyska, 1e-9) << c.nazov;
    }
}

TEST(ObrysZPrvkov, NicAleboDiery) {
    // a gap wider than tol (0.01 here), a line twice, a stray line, one arc only, circles only
    const std::vector<Prvky> zle = {
        {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0.02, 10, 5), stitky_plechov_L(10, 5, 0, 5),
         stitky_plechov_L(0, 5, 0, 0)},
        {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0, 10, 5), stitky_plechov_L(10, 5, 0, 5),
         stitky_plechov_L(0, 5, 0, 0), stitky_plechov_L(0, 0, 10, 0)},
        {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0, 10, 5), stitky_plechov_L(10, 5, 0, 5),
         stitky_plechov_L(0, 5, 0, 0), stitky_plechov_L(2, 2, 3, 3)},
        {A(0, 0, 5, 0, 90)},
        {C(0, 0, 5), C(3, 3, 1)},
        {},
        // an oval hole, an ellipse or a curve in the view: no hole the
        // outline from lines and arcs takes, so no outline
        {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0, 10, 5), stitky_plechov_L(10, 5, 0, 5),
         stitky_plechov_L(0, 5, 0, 0), PrvokO{1, 1, 2, 1, 0.2}},
        {stitky_plechov_L(0, 0, 10, 0), stitky_plechov_L(10, 0, 10, 5), stitky_plechov_L(10, 5, 0, 5),
         stitky_plechov_L(0, 5, 0, 0), PrvokE{1, 1, 3, 2}},
    };
    for (std::size_t i = 0; i < zle.size(); ++i) EXPECT_FALSE(obrys_z_prvkov(zle[i], 10)) << i;
    // holes: every circle, outside the outline too, diameters to 0.5 mm (half to even)
    const Prvky s_dierami{stitky_plechov_L(0, 0, 10, 0),
                          stitky_plechov_L(10, 0, 10, 5),
                          stitky_plechov_L(10, 5, 0, 5),
                          stitky_plechov_L(0, 5, 0, 0),
                          C(2, 2, 0.5125),
                          C(20, 2, 0.5375)};
    const auto o = obrys_z_prvkov(s_dierami, 10);
    ASSERT_TRUE(o);
    ASSERT_EQ(o->diery.size(), 2u);
    EXPECT_EQ(o->diery[0], (std::array<double, 3>{20, 20, 10.0}));
    EXPECT_EQ(o->diery[1], (std::array<double, 3>{200, 20, 11.0}));
    // an arc left over after the loop closed
    const auto polkruh = obrys_z_prvkov({stitky_plechov_L(0, 0, 10, 0), A(5, 0, 5, 180, 540)}, 1);
    EXPECT_FALSE(polkruh);
    // an arc whose ends meet spans the whole circle, and counts whole for the extents
    const auto obluk = obrys_z_prvkov({stitky_plechov_L(10, 0, 10, 0.0), A(5, 0, 5, 0, 0)}, 1);
    ASSERT_TRUE(obluk);
    EXPECT_NEAR(obluk->sirka, 10, 1e-9);
    EXPECT_NEAR(obluk->vyska, 10, 1e-9);
}

namespace {

StitokPlechu stitky_plechov_profil(double x, double y, double stitky_plechov_L, std::optional<double> mierka, double hgt = 2.5) {
    StitokPlechu s;
    s.druh = Druh::Profil;
    s.profil = QStringLiteral("HEA160");
    s.t = QStringLiteral("1x HEA160x%1").arg(stitky_plechov_L);
    s.x = x;
    s.y = y;
    s.hgt = hgt;
    s.L = stitky_plechov_L;
    s.a = stitky_plechov_L;
    s.mierka = mierka;
    return s;
}

}  // namespace

TEST(PohladyProfilov, PolohaADlzka) {
    // one view (100, 50, 130, 60): 30 units wide, 300 mm at 1:10
    const std::vector<Prvky> sk(1);
    const std::vector<Rozsah> rz{{100, 50, 130, 60}};
    using P = PridelPohladov;
    struct C { const char* co; std::vector<StitokPlechu> st; P ok; };
    StitokPlechu plech;
    plech.x = 100;
    plech.y = 70;
    const C pripady[] = {
        {"10 hgt left", {stitky_plechov_profil(75, 70, 999, {})}, P{{0, {0}}}},
        {"beyond 10 hgt", {stitky_plechov_profil(74.99, 70, 999, {})}, P{}},
        {"2 hgt right", {stitky_plechov_profil(135, 70, 999, {})}, P{{0, {0}}}},
        {"beyond 2 hgt", {stitky_plechov_profil(135.01, 70, 999, {})}, P{}},
        {"plate labels never", {plech}, P{}},
        {"length before distance", {stitky_plechov_profil(100, 61, 999, 10.0), stitky_plechov_profil(100, 80, 300, 10.0)}, P{{1, {0}}}},
        {"chosen out of reach", {stitky_plechov_profil(100, 61, 999, 10.0), stitky_plechov_profil(100, 60 + 150.1, 300, 10.0)}, P{}},
        {"above wins though farther", {stitky_plechov_profil(100, 90, 300, 10.0), stitky_plechov_profil(100, 45, 300, 10.0)}, P{{0, {0}}}},
        {"51 heights below", {stitky_plechov_profil(100, 50 - 51 * 2.5, 300, 10.0)}, P{}},
        {"50 heights below", {stitky_plechov_profil(100, 50 - 50 * 2.5, 300, 10.0)}, P{{0, {0}}}},
        {"tolerance 2 at 300", {stitky_plechov_profil(100, 90, 302, 10.0), stitky_plechov_profil(100, 70, 302.01, 10.0)}, P{{0, {0}}}},
        {"no scale never matches", {stitky_plechov_profil(100, 90, 300, {}), stitky_plechov_profil(100, 70, 999, {})}, P{{1, {0}}}},
        {"equal keys: first label", {stitky_plechov_profil(100, 70, 999, {}), stitky_plechov_profil(101, 70, 999, {})}, P{{0, {0}}}},
        {"inside the view: 0", {stitky_plechov_profil(100, 70, 999, {}), stitky_plechov_profil(101, 55, 999, {})}, P{{1, {0}}}},
    };
    for (const auto& c : pripady) EXPECT_EQ(_pohlady_profilov(c.st, sk, rz), c.ok) << c.co;
    // 0.5 % of the label length from 400 mm on: 1005 tolerates 5.025
    const std::vector<Rozsah> dlhy{{100, 50, 200, 60}};
    EXPECT_EQ(_pohlady_profilov({stitky_plechov_profil(100, 90, 1005, 10.0), stitky_plechov_profil(100, 70, 900, 10.0)}, sk, dlhy), (P{{0, {0}}}));
    EXPECT_EQ(_pohlady_profilov({stitky_plechov_profil(100, 90, 1005.1, 10.0), stitky_plechov_profil(100, 70, 900, 10.0)}, sk, dlhy), (P{{1, {0}}}));
    // views in order, each to one label
    EXPECT_EQ(_pohlady_profilov({stitky_plechov_profil(100, 70, 300, 10.0)}, std::vector<Prvky>(3),
                                {{100, 50, 130, 60}, {500, 50, 530, 60}, {100, 10, 130, 20}}),
              (P{{0, {0, 2}}}));
    EXPECT_TRUE(_pohlady_profilov({}, sk, rz).empty());
}

TEST(PohladyProfilov, PodlaKoty) {
    const std::vector<Prvky> sk(1);
    const std::vector<Rozsah> rz{{100, 50, 200, 60}};
    using P = PridelPohladov;
    auto kota = [](double xa, double xb, double h, bool vod = true) {
        Kota k;
        k.a = Bod{xa, 0};
        k.b = Bod{xb, 0};
        k.hodnota = h;
        k.vodorovna = vod;
        return k;
    };
    struct C { const char* co; std::vector<StitokPlechu> st; std::vector<Kota> koty; P ok; };
    const C pripady[] = {
        {"spans 1.0 outside", {stitky_plechov_profil(100, 70, 1000, {})}, {kota(201, 99, 1000)}, P{{0, {0}}}},
        {"1.01 off", {stitky_plechov_profil(100, 70, 1000, {})}, {kota(98.99, 200, 1000)}, P{}},
        {"vertical never", {stitky_plechov_profil(100, 70, 1000, {})}, {kota(100, 200, 1000, false)}, P{}},
        {"length 1.0 off", {stitky_plechov_profil(100, 70, 1001, {})}, {kota(100, 200, 1000)}, P{{0, {0}}}},
        {"length 1.01 off", {stitky_plechov_profil(100, 70, 1001.01, {})}, {kota(100, 200, 1000)}, P{}},
        {"starts at x1", {stitky_plechov_profil(200, 70, 1000, {})}, {kota(100, 200, 1000)}, P{{0, {0}}}},
        {"starts beyond x1", {stitky_plechov_profil(200.01, 70, 1000, {})}, {kota(100, 200, 1000)}, P{}},
        {"above the middle first", {stitky_plechov_profil(100, 56, 1000, {}), stitky_plechov_profil(100, 54, 1000, {})}, {kota(100, 200, 1000)},
         P{{0, {0}}}},
        {"middle is not above", {stitky_plechov_profil(100, 55, 1000, {}), stitky_plechov_profil(100, 90, 1000, {})}, {kota(100, 200, 1000)},
         P{{1, {0}}}},
        {"nearer below when none above", {stitky_plechov_profil(100, 10, 1000, {}), stitky_plechov_profil(100, 40, 1000, {})},
         {kota(100, 200, 1000)}, P{{1, {0}}}},
        {"no length", {stitky_plechov_profil(100, 70, 0, {})}, {kota(100, 200, 0)}, P{}},
    };
    for (const auto& c : pripady) EXPECT_EQ(_pohlady_podla_koty(c.st, sk, rz, c.koty), c.ok) << c.co;
}

}  // namespace stitky_plechov_test
