// The bent-plate unfolder's whole legs, observer side and plate ends: the
// small rules, the observer side from the holes, and both phases on a
// hand-made working state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/obrys.hpp"
#include "tekla/plech_rozbal/ramena.hpp"
#include "tekla/plech_rozbal/ramena_detail.hpp"

namespace plech_rozbal_ramena_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::plech_konce;

using profil_rezu::Bod;
using profil_rezu::ProfilRezu;
using profil_rezu::RamenoRezu;

namespace {

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

CeleRameno leg(double lo, double hi, double ux = 0.0) { return {lo, hi, lo, hi, 0.0, hi - lo, ux}; }

// A channel 0.5 thick drawn 1:1: near leg at depth 0 from height 100 down
// to 0, web at the bottom seen edge-on, far leg at depth 60 from 0 up to 60.
ProfilRezu kanal() {
    ProfilRezu p;
    p.A = {{-0.25, 100}, {-0.25, -0.25}, {60.25, -0.25}, {60.25, 60}};
    p.B = {{0.25, 100}, {0.25, 0.25}, {59.75, 0.25}, {59.75, 60}};
    p.ramena = {RamenoRezu{{0, 100}, {0, 0}, {0, 100}}, RamenoRezu{{0, 0}, {60, 0}, {100, 160}},
                RamenoRezu{{60, 0}, {60, 60}, {160, 220}}};
    return p;
}

// The channel's face view with square ends at x = 0 and 300.
TPohladPtr kanal_rovny() {
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("F");
    F->segs = {ln(0, -0.25, 0, 100), ln(300, -0.25, 300, 100), ln(0, 100, 300, 100), ln(0, -0.25, 300, -0.25),
               ln(0, 0.25, 300, 0.25), ln(0, 60, 300, 60, "DASHED")};
    return F;
}

// The channel's face view with its left end cut by the plane x = 100 - 0.5·u
// (the far leg reaches out to x 69.875) and its right end square at 300.
TPohladPtr kanal_sikmy() {
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("F");
    const auto x = [](double u) { return 100 - 0.5 * u; };
    F->segs = {ln(x(-0.25), 0, x(-0.25), 100), ln(x(0.25), 0, x(0.25), 100), ln(x(59.75), 0, x(59.75), 60),
               ln(x(60.25), 0, x(60.25), 60),  ln(x(60.25), -0.25, 300, -0.25), ln(x(59.75), 0.25, 300, 0.25),
               ln(x(-0.25), 100, 300, 100),    ln(300, -0.25, 300, 100)};
    return F;
}

// The same with the far leg's inner end line drawn hidden.
TPohladPtr kanal_sikmy_skryta() {
    auto F = kanal_sikmy();
    F->segs[2].lt = QStringLiteral("DASHED");
    return F;
}

// A section whose hole group (id 1) shows one hole axis across the far leg
// at height 30 (or across the near leg, or across no leg).
enum class Os { Dalsie, Blizke, Ziadne };
TPohladPtr rez_s_osou(Os os = Os::Dalsie) {
    auto S = std::make_shared<TPohlad>();
    S->vid = QStringLiteral("S");
    const double u = os == Os::Dalsie ? 60 : os == Os::Blizke ? 0 : 30;
    Bolt b;
    b.id = 1;
    b.ciary = {{u - 2, 30, u + 2, 30}};
    S->bolty = {b};
    return S;
}

Bolt skupina_s_kruhom(double cx, double cy, const char* lt) {
    Bolt b;
    b.id = 1;
    b.kruhy = {{cx, cy, 5, QString::fromLatin1(lt)}};
    return b;
}

// The four arms of a hidden hole's cross about (cx, cy), reaching 4 out.
std::vector<Usecka> kriz(double cx, double cy) {
    return {{cx, cy - 4, cx, cy - 1}, {cx, cy + 1, cx, cy + 4}, {cx - 4, cy, cx - 1, cy}, {cx + 1, cy, cx + 4, cy}};
}

ProfilKoncov koncovy(const ProfilRezu& p) { return profil_koncov(p); }

}  // namespace

// ---------------------------------------------------------------------------
// Rules

TEST(RamenaRozbalu, WholeLegsRunAlongTheSectionsHeight) {
    struct Pripad {
        const char* nazov;
        Bod od, do_;
        bool cele;
    };
    const Pripad pripady[] = {
        {"upright", {0, 0}, {0, 50}, true},
        {"slope of 2 % plus 0.001 is still upright", {0, 0}, {1.001, 50}, true},
        {"a little more slope is not", {0, 0}, {1.0011, 50}, false},
        {"drawn downwards", {3, 50}, {3, 0}, true},
        {"lying", {0, 0}, {50, 0}, false},
        {"a height of 1e-06 is no height", {0, 0}, {0, 1e-06}, false},
    };
    for (const Pripad& p : pripady) {
        ProfilRezu pr;
        pr.ramena = {RamenoRezu{p.od, p.do_, {10, 60}}};
        EXPECT_EQ(_cele_ramena(pr, 2.0).size(), p.cele ? 1u : 0u) << p.nazov;
    }
    // Heights drawn, developed coordinates in mm, depth of the leg's middle;
    // the order of the profile's legs is kept.
    const auto c = _cele_ramena(kanal(), 2.0);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], (CeleRameno{0, 100, 100, 0, 0, 200, 0}));
    EXPECT_EQ(c[1], (CeleRameno{0, 60, 0, 60, 320, 440, 60}));
}

TEST(RamenaRozbalu, NearestLegAndItsNearSurface) {
    const std::vector<CeleRameno> cele_x = {leg(0, 10, 5), leg(20, 30, -3), leg(40, 50, 5), leg(60, 70, -3)};
    EXPECT_EQ(_najblizsie_rameno(cele_x, true), cele_x[1]) << "least depth, the first of equals";
    EXPECT_EQ(_najblizsie_rameno(cele_x, false), cele_x[0]) << "greatest depth, the first of equals";
    const std::vector<CeleRameno> jedno = {leg(0, 10, 7)};
    EXPECT_EQ(_najblizsie_rameno(jedno, true), jedno[0]);
    EXPECT_EQ(_najblizsie_rameno(jedno, false), jedno[0]);
    EXPECT_DOUBLE_EQ(_blizko_u(jedno[0], true, 0.5), 6.75);
    EXPECT_DOUBLE_EQ(_blizko_u(jedno[0], false, 0.5), 7.25);
}

TEST(RamenaRozbalu, HolesOfAGroup) {
    // A group's holes: circles, then the crosses on no circle as hidden.
    Bolt bb = skupina_s_kruhom(100, 30, "");
    bb.ciary = kriz(100.04, 30);
    EXPECT_EQ(_diery_skupiny(bb).size(), 1u) << "a cross 0.04 from the circle is its mark";
    bb.ciary = kriz(100, 30.05);
    const auto dve = _diery_skupiny(bb);
    ASSERT_EQ(dve.size(), 2u) << "0.05 apart: two holes";
    EXPECT_EQ(dve[0], bb.kruhy[0]);
    EXPECT_NEAR(dve[1].cy, 30.05, 1e-9);
    EXPECT_EQ(dve[1].lt, LT_SKRYTA);
    Bolt bez_kruhov;
    bez_kruhov.ciary = kriz(0, 0);
    EXPECT_EQ(_diery_skupiny(bez_kruhov).size(), 1u);
    bez_kruhov.ciary = {{0, 0, 10, 0}, {0, 3, 10, 3}};
    EXPECT_TRUE(_diery_skupiny(bez_kruhov).empty()) << "lines that draw no cross are no hole";
}

TEST(RamenaRozbalu, OverlapOfNeighbouringWholeLegs) {
    struct Pripad {
        const char* nazov;
        std::vector<CeleRameno> cele;
        bool prekryv;
    };
    const Pripad pripady[] = {
        {"sharing 0.01", {leg(0, 10), leg(9.99, 20)}, false},
        {"sharing exactly 0.02", {leg(0, 10.02), leg(10, 20)}, false},
        {"sharing 0.021", {leg(0, 10.021), leg(10, 20)}, true},
        {"sharing 0.05", {leg(0, 10.05), leg(10, 20)}, true},
        {"the first pair decides", {leg(0, 10), leg(1, 2), leg(50, 60)}, true},
        {"apart", {leg(0, 10), leg(50, 60)}, false},
        {"one leg", {leg(0, 10)}, false},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_prekryv_ramien(p.cele), p.prekryv) << p.nazov;

    // Sorted by the six numbers, lower height first, NaN last.
    std::vector<CeleRameno> c = {leg(50, 60, 1), leg(std::nan(""), 5, 2), leg(0, 100, 3), leg(0, 60, 4)};
    _zorad_cele(c);
    EXPECT_EQ(c[0].ux, 4);
    EXPECT_EQ(c[1].ux, 3);
    EXPECT_EQ(c[2].ux, 1);
    EXPECT_EQ(c[3].ux, 2);
}

TEST(RamenaRozbalu, PlainOutline) {
    const std::vector<Ciara> obdlznik = {ln(300, 0, 0, 0), ln(0, 0, 0, 100), ln(0, 100, 300, 100),
                                         ln(300, 100, 300, 0), ln(0, 50, 300, 50, "DASHED")};
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> navyse;
        bool rovne;
    };
    const Pripad pripady[] = {
        {"horizontal lines and the two end lines", {}, true},
        {"a vertical 0.019 from an end", {ln(0.019, 0, 0.019, 100)}, true},
        {"a vertical 0.02 from an end", {ln(0.02, 0, 0.02, 100, "DASHED")}, false},
        {"a vertical 0.05 from both ends", {ln(150, 0, 150, 100)}, false},
        {"a slanted hidden line", {ln(10, 0, 20, 40, "HIDDEN")}, false},
        {"a slanted axis line", {ln(10, 0, 20, 40, "DASHDOT3")}, true},
    };
    for (const Pripad& p : pripady) {
        auto segs = obdlznik;
        segs.insert(segs.end(), p.navyse.begin(), p.navyse.end());
        EXPECT_EQ(_rovny_obrys(segs, 0, 300), p.rovne) << p.nazov;
    }
    EXPECT_TRUE(_rovny_obrys({}, 0, 300));
    EXPECT_TRUE(_rovny_obrys({ln(0, 0, 10, 10, "CENTER")}, 0, 300)) << "axis lines only";
}

TEST(RamenaRozbalu, SlantedLineOutsideTheWholeLegs) {
    const std::vector<CeleRameno> cele = {leg(0, 50), leg(60, 100)};
    struct Pripad {
        const char* nazov;
        Ciara g;
        bool mimo;
    };
    const Pripad pripady[] = {
        {"ends on two different legs", ln(0, 10, 30, 70), false},
        {"an end 0.01 beyond a leg", ln(0, 10, 30, 50.01), false},
        {"an end 0.03 beyond a leg", ln(0, 10, 30, 50.03), true},
        {"the first end outside", ln(0, 55, 30, 70), true},
        {"hidden", ln(0, 10, 30, 55, "HIDDEN"), false},
        {"x differing by 0.001", ln(0, 10, 0.001, 55), false},
        {"y differing by 0.001", ln(0, 55, 30, 55.001), false},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_sikma_mimo_ramien({p.g}, cele), p.mimo) << p.nazov;
    EXPECT_TRUE(_v_celom_ramene(-0.02, cele));
    EXPECT_FALSE(_v_celom_ramene(-0.021, cele));
}

TEST(RamenaRozbalu, PatternedGrades) {
    for (const char* a : {"S235 checker", "TEARDROP", "Slzičkový", "riffelblech", "S235JR SLZ"})
        EXPECT_TRUE(_vzorovany_plech(QString::fromUtf8(a))) << a;
    for (const char* a : {"", "S355J2", "DX51D"}) EXPECT_FALSE(_vzorovany_plech(QString::fromUtf8(a))) << a;
}

// ---------------------------------------------------------------------------
// Observer side from the holes

TEST(RamenaRozbalu, ObserverSideFromTheHoles) {
    const ProfilKoncov pr = koncovy(kanal());
    const auto cele_x = _cele_ramena(kanal(), 1.0);
    struct Pripad {
        const char* nazov;
        TPohladPtr F;
        TPohladPtr S;
        Bolt bb;
        bool zlava, potvrdena;
    };
    const auto kriz_skupina = [](double cx, double cy) {
        Bolt b;
        b.id = 1;
        b.ciary = kriz(cx, cy);
        return b;
    };
    Bolt ciary_bez_dier;
    ciary_bez_dier.id = 1;
    ciary_bez_dier.ciary = {{140, 20, 160, 20}};
    const Pripad pripady[] = {
        // Square ends: the near leg covers every hole of the far leg.
        {"hidden on the far leg, seen from the left", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(150, 30, "DASHED"),
         true, true},
        {"hidden on the far leg, seen from the right", kanal_rovny(), rez_s_osou(),
         skupina_s_kruhom(150, 30, "DASHED"), false, false},
        {"solid on the far leg, seen from the left", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(150, 30, ""), true,
         false},
        {"solid on the far leg, seen from the right", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(150, 30, ""),
         false, true},
        {"a cross is a hidden hole", kanal_rovny(), rez_s_osou(), kriz_skupina(150, 30), true, true},
        {"a hole on the near leg drawn solid", kanal_rovny(), rez_s_osou(Os::Blizke), skupina_s_kruhom(150, 30, ""),
         true, true},
        {"a group with no hole proves nothing", kanal_rovny(), rez_s_osou(), ciary_bez_dier, true, false},
        {"a group matched to no leg proves nothing", kanal_rovny(), rez_s_osou(Os::Ziadne),
         skupina_s_kruhom(150, 30, "DASHED"), true, false},
        // On its own leg's outline, bounds included, no tolerance.
        {"at the right end", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(300, 30, ""), false, true},
        {"0.001 beyond the right end", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(300.001, 30, ""), false, false},
        {"at the left end", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(0, 30, ""), false, true},
        {"0.001 beyond the left end", kanal_rovny(), rez_s_osou(), skupina_s_kruhom(-0.001, 30, ""), false, false},
        // Cut end: the far leg reaches out to x 69.875, the near one to
        // 99.875 only, so a hole out there is uncovered.
        {"uncovered hole drawn hidden", kanal_sikmy(), rez_s_osou(), skupina_s_kruhom(80, 30, "DASHED"), true, false},
        {"uncovered hole drawn solid", kanal_sikmy(), rez_s_osou(), skupina_s_kruhom(80, 30, ""), true, true},
        {"within 0.05 of the near leg's end: covered", kanal_sikmy(), rez_s_osou(),
         skupina_s_kruhom(99.83, 30, "DASHED"), true, true},
        {"0.055 beyond it: not covered", kanal_sikmy(), rez_s_osou(), skupina_s_kruhom(99.82, 30, "DASHED"), true,
         false},
        {"beyond the far leg's own end", kanal_sikmy(), rez_s_osou(), skupina_s_kruhom(69.8, 30, ""), true, false},
        {"far leg's inner end hidden: it reads from the right too", kanal_sikmy_skryta(), rez_s_osou(),
         skupina_s_kruhom(80, 30, ""), false, true},
        {"and from the left", kanal_sikmy_skryta(), rez_s_osou(), skupina_s_kruhom(80, 30, ""), true, true},
    };
    for (const Pripad& p : pripady) {
        TPohlad F = *p.F;
        F.bolty = {p.bb};
        EXPECT_EQ(_strana_z_dier(F, *p.S, pr, cele_x, 0, 300, 0.5, 1.0, p.zlava), p.potvrdena) << p.nazov;
    }

    // One whole leg: nothing can be confirmed by the holes.
    TPohlad F = *kanal_rovny();
    F.bolty = {skupina_s_kruhom(150, 30, "")};
    EXPECT_FALSE(_strana_z_dier(F, *rez_s_osou(), pr, {cele_x[1]}, 0, 300, 0.5, 1.0, false));
    // No outline under that side: not confirmed.
    TPohlad Fk = *kanal_sikmy();
    Fk.bolty = {skupina_s_kruhom(150, 30, "")};
    EXPECT_FALSE(_strana_z_dier(Fk, *rez_s_osou(), pr, cele_x, 0, 300, 0.5, 1.0, false));

    // The nearest leg's developed range holds no outline point: coverage is
    // undecided, and a hole on the far leg passes either way.
    auto posunute = cele_x;
    posunute[0].da = 500;
    posunute[0].db = 600;
    for (const char* lt : {"", "DASHED"}) {
        F.bolty = {skupina_s_kruhom(150, 30, lt)};
        EXPECT_TRUE(_strana_z_dier(F, *rez_s_osou(), pr, posunute, 0, 300, 0.5, 1.0, true)) << lt;
    }
}

// ---------------------------------------------------------------------------
// Phases on a hand-made state

namespace {

struct Beh {
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL0.5*320"), 300};
    Pohlady vs;
    RozbalStav st{r, vs, 1.0};

    Beh(const ProfilRezu& pr, TPohladPtr F, TPohladPtr S = rez_s_osou()) {
        st.t = 0.5;
        st.sS = 1.0;
        st.pr = pr;
        st.W = 320;
        st.F = std::move(F);
        st.S = std::move(S);
        st.Sx0 = -100;
        st.Sx1_ = -40;
    }
};

// An L plate 0.5 thick: one upright leg at depth 0 (height 100 down to 0)
// and a lying leg to depth 60.
ProfilRezu l_plech() {
    ProfilRezu p;
    p.A = {{-0.25, 100}, {-0.25, -0.25}, {60, -0.25}};
    p.B = {{0.25, 100}, {0.25, 0.25}, {60, 0.25}};
    p.ramena = {RamenoRezu{{0, 100}, {0, 0}, {0, 100}}, RamenoRezu{{0, 0}, {60, 0}, {100, 160}}};
    return p;
}

// A channel seen from its web: the web upright at depth 2.5 (height 2.5 to
// 97.5), the flanges lying at the bottom and the top, seen edge-on.
ProfilRezu kanal_zo_steny() {
    ProfilRezu p;
    p.A = {{50, 0}, {0, 0}, {0, 100}, {50, 100}};
    p.B = {{50, 5}, {5, 5}, {5, 95}, {50, 95}};
    p.ramena = {RamenoRezu{{50, 2.5}, {2.5, 2.5}, {0, 47.5}}, RamenoRezu{{2.5, 2.5}, {2.5, 97.5}, {47.5, 142.5}},
                RamenoRezu{{2.5, 97.5}, {50, 97.5}, {142.5, 190}}};
    return p;
}

// Its face view: left end cut slanted across the bottom flange from (10, 0)
// to (0, 10), then square; right end square at 300.
TPohladPtr stena_sikmo() {
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("F");
    F->segs = {ln(10, 0, 0, 10),   ln(0, 10, 0, 100),   ln(300, 0, 300, 100), ln(10, 0, 300, 0),
               ln(0, 100, 300, 100), ln(0, 5, 300, 5), ln(0, 95, 300, 95)};
    return F;
}

}  // namespace

TEST(RamenaRozbalu, WholeLegsPhaseExtentsAndSideFromThePosition) {
    // Extents come from the solid lines only, whichever way they are drawn.
    auto F = kanal_rovny();
    F->segs.push_back(ln(350, -5, -20, 120, "DASHED"));
    F->segs.push_back(ln(305, 50, -5, 50));
    Beh b(kanal(), F);
    b.st.sS = 2.0;
    ASSERT_TRUE(faza_cele_ramena(b.st));
    EXPECT_EQ(b.st.plF.size(), 6u);
    EXPECT_EQ(b.st.Fx0, -5);
    EXPECT_EQ(b.st.Fx1, 305);
    EXPECT_EQ(b.st.FY0, -0.25);
    EXPECT_EQ(b.st.FY1, 100);
    ASSERT_EQ(b.st.cele_x.size(), 2u);
    EXPECT_EQ(b.st.cele_x[1], (CeleRameno{0, 60, 0, 60, 320, 440, 60}));
    EXPECT_EQ(b.st.cele, b.st.cele_x);
    EXPECT_TRUE(b.st.rez_vlavo) << "section drawn left of the view";
    EXPECT_TRUE(b.r.kontrola.isEmpty());

    for (const double Sx0 : {0.0, 400.0}) {
        Beh c(kanal(), kanal_rovny());
        c.st.Sx0 = Sx0;
        ASSERT_TRUE(faza_cele_ramena(c.st));
        EXPECT_FALSE(c.st.rez_vlavo) << "section's left edge at " << Sx0;
    }

    // No leg runs along y in the section.
    ProfilRezu lezi;
    lezi.ramena = {RamenoRezu{{0, 0}, {50, 0}, {0, 50}}, RamenoRezu{{50, 0}, {100, 1e-07}, {50, 100}}};
    // A face view of hidden lines only shows no leg either.
    auto skryty = std::make_shared<TPohlad>(*kanal_rovny());
    for (Ciara& g : skryty->segs) g.lt = QStringLiteral("DASHED");
    for (auto& [pr, F] : {std::pair{lezi, kanal_rovny()}, std::pair{kanal(), skryty}}) {
        Beh d(pr, F);
        EXPECT_FALSE(faza_cele_ramena(d.st));
        EXPECT_EQ(d.r.kontrola, QStringList{ZIADNE_CELE_RAMENO});
        ASSERT_TRUE(d.st.vysledok);
        EXPECT_TRUE(d.st.vysledok->empty());
    }
}

TEST(RamenaRozbalu, WholeLegsPhaseSideOfAMovedSection) {
    // The cut end with the far leg's inner end line hidden: the end reads
    // from either side, so only the holes can tell.
    const auto skryta = kanal_sikmy_skryta();
    struct Pripad {
        const char* nazov;
        TPohladPtr F;
        Bolt bb;
        std::optional<bool> rez_vlavo;  // none: the check
    };
    const Pripad pripady[] = {
        {"hidden hole on the far leg: seen from the left", kanal_rovny(), skupina_s_kruhom(150, 30, "DASHED"), true},
        {"solid hole on the far leg: seen from the right", kanal_rovny(), skupina_s_kruhom(150, 30, ""), false},
        {"a solid hole where the far leg reaches out: both sides pass", skryta, skupina_s_kruhom(80, 30, ""),
         std::nullopt},
        {"no hole: neither side passes", kanal_rovny(), Bolt{}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        auto F = std::make_shared<TPohlad>(*p.F);
        F->bolty = {p.bb};
        Beh b(kanal(), F);
        b.st.rez_mimo = true;
        b.st.Sx0 = 400;  // where the section lies does not count
        b.st.Sx1_ = 460;
        const bool dalej = faza_cele_ramena(b.st);
        if (p.rez_vlavo) {
            EXPECT_TRUE(dalej) << p.nazov;
            EXPECT_EQ(b.st.rez_vlavo, *p.rez_vlavo) << p.nazov;
            EXPECT_TRUE(b.r.kontrola.isEmpty()) << p.nazov;
        } else {
            EXPECT_FALSE(dalej) << p.nazov;
            EXPECT_EQ(b.r.kontrola, QStringList{STRANA_Z_DIER_NEURCENA}) << p.nazov;
            ASSERT_TRUE(b.st.vysledok) << p.nazov;
            EXPECT_TRUE(b.st.vysledok->empty()) << p.nazov;
        }
    }

    // One whole leg: the holes cannot tell, the section's place does, and it
    // reads opposite ways in a first run and in a re-entry.
    struct Jedno {
        double Sx0, Sx1_;
        int rot;
        std::optional<bool> rez_vlavo;
    };
    for (const Jedno& p : {Jedno{350, 400, 0, true}, Jedno{350, 400, 1, false}, Jedno{-100, -50, 0, false},
                           Jedno{-100, -50, 2, true}, Jedno{-50, 50, 0, std::nullopt},
                           Jedno{250, 350, 1, std::nullopt}}) {
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL0.5*160"), 300);
        const Pohlady vs;
        RozbalStav st(r, vs, 1.0, p.rot);
        st.t = 0.5;
        st.sS = 1.0;
        st.pr = l_plech();
        st.F = kanal_rovny();
        st.S = rez_s_osou();
        st.rez_mimo = true;
        st.Sx0 = p.Sx0;
        st.Sx1_ = p.Sx1_;
        const bool dalej = faza_cele_ramena(st);
        EXPECT_EQ(dalej, p.rez_vlavo.has_value()) << p.Sx0 << " rot " << p.rot;
        if (p.rez_vlavo)
            EXPECT_EQ(st.rez_vlavo, *p.rez_vlavo) << p.Sx0 << " rot " << p.rot;
        else
            EXPECT_EQ(r.kontrola, QStringList{STRANA_Z_DIER_NEURCENA}) << p.Sx0 << " rot " << p.rot;
    }
}

TEST(RamenaRozbalu, EndsOfOverlappingLegs) {
    struct Pripad {
        const char* nazov;
        TPohladPtr F;
        bool obluk;
        const char* akost;
        bool rez_vlavo;
        std::optional<QString> kontrola;
        bool sikmy_rez;
        std::size_t bodov;
    };
    auto neznamy = kanal_sikmy();
    neznamy->segs.push_back(ln(120, 10, 150, 40));
    const Pripad pripady[] = {
        {"square ends: no planes", kanal_rovny(), false, "checker", true, std::nullopt, false, 0},
        {"square ends seen from the right", kanal_rovny(), false, "", false, std::nullopt, false, 0},
        {"an arc anywhere makes the ends not straight", kanal_rovny(), true, "", true, std::nullopt, true, 8},
        {"a cut end is explained by a plane", kanal_sikmy(), false, "S235", true, std::nullopt, true, 8},
        {"a patterned plate with a cut end", kanal_sikmy(), false, "S235 checker", true, SLZICKOVY_S_PREKRYTIM, false,
         0},
        {"an arc on a patterned plate", kanal_rovny(), true, "RIFF", true, SLZICKOVY_S_PREKRYTIM, false, 0},
        {"no plane explains the ends", neznamy, false, "", true, ROZBAL_KONIEC_NEROVINNY, false, 0},
    };
    for (const Pripad& p : pripady) {
        TPohladPtr F = std::make_shared<TPohlad>(*p.F);
        if (p.obluk) F->arcs = {{150, 50, 3, 0, 90}};
        Beh b(kanal(), F);
        b.r.akost = QString::fromLatin1(p.akost);
        ASSERT_TRUE(faza_cele_ramena(b.st)) << p.nazov;
        b.st.rez_vlavo = p.rez_vlavo;
        const bool dalej = faza_konce(b.st);
        EXPECT_EQ(dalej, !p.kontrola) << p.nazov;
        EXPECT_TRUE(b.st.prekryv) << p.nazov;
        if (p.kontrola) {
            EXPECT_EQ(b.r.kontrola, QStringList{*p.kontrola}) << p.nazov;
            ASSERT_TRUE(b.st.vysledok) << p.nazov;
            EXPECT_TRUE(b.st.vysledok->empty()) << p.nazov;
            continue;
        }
        EXPECT_TRUE(b.r.kontrola.isEmpty()) << p.nazov;
        EXPECT_EQ(b.st.sikmy_rez, p.sikmy_rez) << p.nazov;
        EXPECT_EQ(b.st.sikmy.size(), p.bodov) << p.nazov;
        EXPECT_EQ(b.st.ods_.size(), p.bodov) << p.nazov;
        // Only the nearest leg stays, and the mappings follow it.
        const CeleRameno& blizke = b.st.cele_x[p.rez_vlavo ? 0 : 1];
        EXPECT_EQ(b.st.blizke, blizke) << p.nazov;
        ASSERT_EQ(b.st.cele.size(), 1u) << p.nazov;
        EXPECT_EQ(b.st.cele[0], blizke) << p.nazov;
        EXPECT_EQ(b.st.rastie, !p.rez_vlavo) << p.nazov << ": the near leg runs down, the far one up";
        EXPECT_EQ(b.st.W_, 320) << p.nazov;
        EXPECT_EQ(b.st.cele_x.size(), 2u) << p.nazov;
    }

    // The plane-cut end's outline and bevel offsets, point by point: the near
    // surface set back by 0.25 on the near leg, the outer one on the far leg.
    Beh b(kanal(), kanal_sikmy());
    ASSERT_TRUE(faza_cele_ramena(b.st));
    ASSERT_TRUE(faza_konce(b.st));
    const std::vector<BodRozvinu> ocak = {{0, 99.875},  {100, 99.875}, {160, 69.875}, {220, 69.875},
                                          {220, 300},   {160, 300},    {100, 300},    {0, 300}};
    ASSERT_EQ(b.st.sikmy.size(), ocak.size());
    for (std::size_t i = 0; i < ocak.size(); ++i) {
        EXPECT_DOUBLE_EQ(b.st.sikmy[i].d, ocak[i].d) << i;
        EXPECT_NEAR(b.st.sikmy[i].x, ocak[i].x, 1e-9) << i;
        EXPECT_NEAR(b.st.ods_[i].o, i < 2 ? 0.25 : i < 4 ? -0.25 : 0.0, 1e-9) << i;
    }
}

TEST(RamenaRozbalu, EndsSlantedAcrossTheBends) {
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> navyse;
        bool obluk;
        bool sikmy_rez;
    };
    const Pripad pripady[] = {
        {"a cut across the bottom flange", {}, false, true},
        {"with an arc the path does not start", {}, true, false},
        {"an unexplained horizontal line: ordinary ends, no message", {ln(100, 50, 200, 50)}, false, false},
    };
    for (const Pripad& p : pripady) {
        auto F = stena_sikmo();
        F->segs.insert(F->segs.end(), p.navyse.begin(), p.navyse.end());
        if (p.obluk) F->arcs = {{150, 50, 3, 0, 90}};
        Beh b(kanal_zo_steny(), F);
        b.st.W = 190;
        ASSERT_TRUE(faza_cele_ramena(b.st)) << p.nazov;
        ASSERT_TRUE(faza_konce(b.st)) << p.nazov;
        EXPECT_TRUE(b.r.kontrola.isEmpty()) << p.nazov;
        EXPECT_FALSE(b.st.prekryv) << p.nazov;
        EXPECT_EQ(b.st.sikmy_rez, p.sikmy_rez) << p.nazov;
        EXPECT_EQ(b.st.sikmy.size(), b.st.ods_.size()) << p.nazov;
        EXPECT_EQ(b.st.cele, b.st.cele_x) << p.nazov;
        EXPECT_TRUE(b.st.rastie) << p.nazov;
        EXPECT_EQ(b.st.W_, 190) << p.nazov;
        if (!p.sikmy_rez) continue;
        // The kink at height 10, off every profile vertex, is placed on the
        // web by the whole legs' mapping: 47.5 + 7.5.
        const auto zlom = std::find_if(b.st.sikmy.begin(), b.st.sikmy.end(),
                                       [](const BodRozvinu& q) { return std::fabs(q.d - 55.0) < 1e-9; });
        ASSERT_NE(zlom, b.st.sikmy.end()) << p.nazov;
        EXPECT_NEAR(zlom->x, 0.0, 1e-9) << p.nazov;
    }

    // Slanted lines whose ends both lie on the whole leg (within 0.02) leave
    // the ends ordinary; so does one that is vertical within 0.001.
    for (const Ciara& g : {ln(10, 2.49, 0, 12), ln(0.001, 0, 0, 10)}) {
        auto F = stena_sikmo();
        F->segs[0] = g;
        Beh b(kanal_zo_steny(), F);
        ASSERT_TRUE(faza_cele_ramena(b.st));
        ASSERT_TRUE(faza_konce(b.st));
        EXPECT_FALSE(b.st.sikmy_rez) << g.x1 << " " << g.y1;
    }
}

// ---------------------------------------------------------------------------
// Through the unfolder's entry

namespace {

// A 3 mm U of sharp corners drawn 1:1 with its outer corner at (dx, 0):
// flanges 50 (left) and 30 (right) high, web 60 wide; unfolded width 134.
TPohladPtr rez_U(double dx) {
    auto v = std::make_shared<TPohlad>();
    v->vid = QStringLiteral("R");
    v->mierka_pevna = 1.0;
    auto c = [&](double x1, double y1, double x2, double y2) {
        v->segs.push_back({x1 + dx, y1, x2 + dx, y2, QStringLiteral("CONTINUOUS")});
    };
    c(0, 50, 0, 0);
    c(0, 0, 60, 0);
    c(60, 0, 60, 30);
    c(3, 50, 3, 3);
    c(3, 3, 57, 3);
    c(57, 3, 57, 30);
    c(0, 50, 3, 50);
    c(57, 30, 60, 30);
    return v;
}

// The U's face view 500 long: the taller flange's outline and the shorter
// flange's top edge, hidden behind the taller one seen from the left, in
// front of it seen from the right.
TPohladPtr plocha_U(double x0, bool zlava = true) {
    auto v = std::make_shared<TPohlad>();
    v->vid = QStringLiteral("F");
    v->mierka_pevna = 1.0;
    const QString pl = QStringLiteral("CONTINUOUS");
    v->segs = {{x0, 0, x0 + 500, 0, pl},
               {x0 + 500, 0, x0 + 500, 50, pl},
               {x0 + 500, 50, x0, 50, pl},
               {x0, 50, x0, 0, pl},
               {x0, 30, x0 + 500, 30, zlava ? QStringLiteral("DASHED") : pl}};
    return v;
}

Vysledok plech_U(const char* akost = "S235JR") {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*134"), 500);
    r.b = 3;
    r.h = 134;
    r.akost = QString::fromLatin1(akost);
    return r;
}

}  // namespace

TEST(RamenaRozbalu, OverlappingFlangesThroughTheEntry) {
    // Straight ends: the view of the near flange unfolds, whichever side
    // the section is drawn on; from either side the web runs away from the
    // observer, so both bends point to the back.
    std::vector<double> uhly[2];
    for (int strana = 0; strana < 2; ++strana) {
        Vysledok r = plech_U();
        const Pohlady vs = strana == 0 ? Pohlady{rez_U(0), plocha_U(100)} : Pohlady{plocha_U(0, false), rez_U(600)};
        const auto v = _ohyb_plechu(r, vs, 1.0);
        ASSERT_TRUE(v) << strana;
        ASSERT_EQ(v->size(), 1u) << strana << ": " << r.kontrola.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(r.kontrola.isEmpty()) << strana;
        EXPECT_EQ(r.h, 134) << strana;
        ASSERT_EQ(r.ka.size(), 2u) << strana;
        for (const auto& o : r.ka) uhly[strana].push_back(std::get<drawing::diery::OhybPlechu>(o).uhol);
        // The unfolded view spans the unfolded width from the face view's foot.
        double y0 = 1e300, y1 = -1e300;
        for (const Ciara& g : (*v)[0]->segs) {
            y0 = std::min({y0, g.y1, g.y2});
            y1 = std::max({y1, g.y1, g.y2});
        }
        EXPECT_NEAR(y0, 0.0, 1e-9) << strana;
        EXPECT_NEAR(y1, 134.0, 1e-9) << strana;
    }
    for (int strana = 0; strana < 2; ++strana)
        EXPECT_EQ(uhly[strana], (std::vector<double>{-90.0, -90.0})) << strana;

    // A patterned plate whose ends are not straight (an arc in the view).
    Vysledok r = plech_U("checker 3/5");
    auto F = plocha_U(100);
    F->arcs = {{300, 40, 2, 0, 180}};
    const auto v = _ohyb_plechu(r, {rez_U(0), F}, 1.0);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->empty());
    EXPECT_EQ(r.kontrola, QStringList{SLZICKOVY_S_PREKRYTIM});
}

}  // namespace plech_rozbal_ramena_test
