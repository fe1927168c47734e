// Bent round tubes drawn with chord arcs or mitred corners, joined across
// drawn breaks and checked against the parts list; tubes bent out of the
// view's plane; elbow segments excluded from NC1.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>

#include "drawing/diery/diery.hpp"
#include "nc1/bend.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/rura_ohnuta.hpp"
#include "tekla/rura_ohnuta_detail.hpp"
#include "testsupport/timing.hpp"

namespace rura_ohnuta_test {

using namespace tekla;
using namespace tekla::tekla_dxf;
using namespace tekla::jakel_vyrezy;

namespace {

constexpr double D = 42.4;

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromUtf8(lt)};
}

// Chords of a circle about (cx, cy) from angle a0 to a1 (degrees), n pieces.
void oblúk(std::vector<Ciara>& s, double cx, double cy, double r, double a0, double a1, int n) {
    for (int i = 0; i < n; ++i) {
        const double u = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180, v = (a0 + (a1 - a0) * (i + 1) / n) * std::numbers::pi / 180;
        s.push_back(ln(cx + r * std::cos(u), cy + r * std::sin(u), cx + r * std::cos(v), cy + r * std::sin(v)));
    }
}

// A tube of diameter D: an arm along +x from x = x0 to 115, a 90° left turn
// about (115, 100) (axis radius 100), an arm up to y = 215. `medzera`
// breaks the first arm's edges at x in (-g/2, g/2) with marks at the gap
// ends shifted by `znacka_od`.
std::vector<Ciara> rura_L(double x0 = 0.0, double medzera = 0.0, double znacka_od = 0.0, int tetiv = 8) {
    const double h = D / 2;
    std::vector<Ciara> s{ln(x0, -h, x0, h), ln(115, -h, 115, h), ln(215 - h, 100, 215 + h, 100)};
    s.push_back(ln(215 - h, 215, 215 + h, 215));
    for (double y : {-h, h}) {
        if (medzera > 0) {
            s.push_back(ln(x0, y, -medzera / 2, y));
            s.push_back(ln(medzera / 2, y, 115, y));
        } else {
            s.push_back(ln(x0, y, 115, y));
        }
    }
    oblúk(s, 115, 100, 100 + h, -90, 0, tetiv);
    oblúk(s, 115, 100, 100 - h, -90, 0, tetiv);
    s.push_back(ln(215 + h, 100, 215 + h, 215));
    s.push_back(ln(215 - h, 100, 215 - h, 215));
    if (medzera > 0)
        for (double x : {-medzera / 2 - znacka_od, medzera / 2 + znacka_od})
            s.push_back(ln(x, -h - 3, x, h + 3, "DASHED"));
    return s;
}

// Arms of 50.5 and 215 along the axis with one 90° mitre; one side edge
// drawn as two collinear lines.
std::vector<Ciara> rura_pokos() {
    const double h = D / 2;
    return {ln(0, -h, 0, h),           ln(0, -h, 50.5 + h, -h),        ln(0, h, 20, h),
            ln(20, h, 50.5 - h, h),    ln(50.5 + h, -h, 50.5 - h, h),  ln(50.5 + h, -h, 50.5 + h, 215),
            ln(50.5 - h, h, 50.5 - h, 215), ln(50.5 - h, 215, 50.5 + h, 215)};
}

TPohladPtr pohlad(const QString& vid, std::vector<Ciara> segs, double mierka = 1.0) {
    auto v = std::make_shared<TPohlad>();
    v->vid = vid;
    v->segs = std::move(segs);
    v->mierka_pevna = mierka;
    return v;
}

// Moves the outer-arc vertex between chords i and i + 1 of rura_L by
// `o` away from the bend centre.
void posun_vrchol(std::vector<Ciara>& s, std::size_t i, double o) {
    const double x = s[i].x2 - 115, y = s[i].y2 - 100, l = std::hypot(x, y);
    const double nx = 115 + x * (l + o) / l, ny = 100 + y * (l + o) / l;
    s[i].x2 = s[i + 1].x1 = nx;
    s[i].y2 = s[i + 1].y1 = ny;
}

std::vector<Ciara> zmensene(std::vector<Ciara> s, double n) {
    for (Ciara& c : s) c = {c.x1 / n, c.y1 / n, c.x2 / n, c.y2 / n, c.lt};
    return s;
}
std::vector<Ciara> zrkadlo(std::vector<Ciara> s) {
    for (Ciara& c : s) c = {c.x1, -c.y1, c.x2, -c.y2, c.lt};
    return s;
}

Vysledok rura(double dlzka) {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("RO42.4*3"), dlzka);
    r.h = D;
    r.kod = QStringLiteral("RO");
    return r;
}

const drawing::diery::OhybRury& ohyb(const Vysledok& r, std::size_t i = 0) {
    return std::get<drawing::diery::OhybRury>(r.ka.at(i));
}

}  // namespace

TEST(OhybPohlad, ArcsBetweenCrossbarsAtEveryScaleAndMirrored) {
    struct Pripad {
        double n;
        bool zrkadlo;
        int zn;
    };
    for (const Pripad p : {Pripad{1, false, 1}, Pripad{10, false, 1}, Pripad{1, true, -1}}) {
        SCOPED_TRACE(p.n);
        auto s = zmensene(rura_L(), p.n);
        if (p.zrkadlo) s = zrkadlo(s);
        const auto v = _ohyb_pohlad(s, D / p.n);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->kusy.size(), 3u);
        EXPECT_EQ(v->kusy[0].typ, 'r');
        EXPECT_NEAR(v->kusy[0].dl * p.n, 115, 1e-9);
        EXPECT_EQ(v->kusy[1].typ, 'o');
        EXPECT_NEAR(v->kusy[1].dl * p.n, 157.0796, 1e-4);
        EXPECT_NEAR(v->kusy[1].R * p.n, 100, 1e-9);
        EXPECT_NEAR(v->kusy[1].uhol, 90, 1e-9);
        EXPECT_EQ(v->kusy[1].zn, p.zn);
        EXPECT_NEAR(v->kusy[2].dl * p.n, 115, 1e-9);
    }
}

// A tube bent 140° in 6 chords about an axis radius at which each inner
// chord comes out exactly the diameter long: the chords are the bend's, not
// crossbars. By hand: arms 115 and 200, the bend 140/180 · π · R along the
// axis.
TEST(OhybPohlad, BendOverNinetyWhoseInnerChordsAreAsLongAsTheDiameter) {
    const double h = D / 2, t = 140.0, R = h + D / (2 * std::sin(t / 12 * std::numbers::pi / 180));
    const double f = (t - 90) * std::numbers::pi / 180, ux = std::cos(t * std::numbers::pi / 180),
                 uy = std::sin(t * std::numbers::pi / 180);
    std::vector<Ciara> s{ln(0, -h, 0, h), ln(115, -h, 115, h), ln(0, -h, 115, -h), ln(0, h, 115, h)};
    oblúk(s, 115, R, R + h, -90, t - 90, 6);
    oblúk(s, 115, R, R - h, -90, t - 90, 6);
    const double ax = 115 + (R - h) * std::cos(f), ay = R + (R - h) * std::sin(f);
    const double bx = 115 + (R + h) * std::cos(f), by = R + (R + h) * std::sin(f);
    s.push_back(ln(ax, ay, bx, by));
    s.push_back(ln(ax, ay, ax + 200 * ux, ay + 200 * uy));
    s.push_back(ln(bx, by, bx + 200 * ux, by + 200 * uy));
    s.push_back(ln(ax + 200 * ux, ay + 200 * uy, bx + 200 * ux, by + 200 * uy));
    ASSERT_NEAR(std::hypot(s[10].x2 - s[10].x1, s[10].y2 - s[10].y1), D, 1e-9);  // an inner chord
    const auto v = _ohyb_pohlad(s, D);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->kusy.size(), 3u);
    EXPECT_NEAR(v->kusy[0].dl, 115, 1e-9);
    EXPECT_EQ(v->kusy[1].typ, 'o');
    EXPECT_NEAR(v->kusy[1].uhol, 140, 1e-9);
    EXPECT_NEAR(v->kusy[1].R, R, 1e-9);
    EXPECT_NEAR(v->kusy[1].dl, 140.0 / 180 * std::numbers::pi * R, 1e-9);
    EXPECT_NEAR(v->kusy[2].dl, 200, 1e-9);
}

TEST(OhybPohlad, RejectsWhatIsNotOneBentTube) {
    const double h = D / 2;
    auto priama = std::vector<Ciara>{ln(0, -h, 0, h), ln(300, -h, 300, h), ln(0, -h, 300, -h), ln(0, h, 300, h)};
    auto s_priecnikom = priama;
    s_priecnikom.push_back(ln(150, -h, 150, h));
    auto navyse = rura_L();
    navyse.push_back(ln(500, 500, 600, 500));  // a line meeting nothing
    auto vetva = rura_L();
    vetva.push_back(ln(50, h, 50, 80));  // a line branching off an edge
    auto mimo = rura_L();
    posun_vrchol(mimo, 9, 0.03);  // one arc vertex 0.03 off its circle
    auto medzera = rura_L();
    medzera[4].x2 = 115 - 0.006;  // an edge ending 0.006 short of its crossbar
    for (const auto& [nazov, s] : std::vector<std::pair<const char*, std::vector<Ciara>>>{
             {"straight", priama}, {"straight with a middle crossbar", s_priecnikom}, {"stray line", navyse},
             {"branch", vetva}, {"vertex off its circle", mimo}, {"open node", medzera}}) {
        SCOPED_TRACE(nazov);
        EXPECT_FALSE(_ohyb_pohlad(s, D));
    }
    auto blizko = rura_L();
    blizko[4].x2 = 115 - 0.004;  // 0.004 falls on the node
    posun_vrchol(blizko, 9, 0.015);  // 0.015 off its circle is accepted
    EXPECT_TRUE(_ohyb_pohlad(blizko, D));
    auto delene = rura_L();
    delene[4] = ln(0, -h, 50, -h);  // an edge in two collinear pieces
    delene.push_back(ln(50, -h, 115, -h));
    delene.push_back(ln(115, h, 0, h));  // a line drawn again, the other way
    EXPECT_TRUE(_ohyb_pohlad(delene, D));
}

TEST(OstryOhybPohlad, MitreWithSplitSideAndMirror) {
    for (bool zr : {false, true}) {
        const auto v = _ostry_ohyb_pohlad(zr ? zrkadlo(rura_pokos()) : rura_pokos(), D);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->kusy.size(), 3u);
        EXPECT_NEAR(v->kusy[0].dl, 50.5, 1e-9);
        EXPECT_EQ(v->kusy[1].typ, 'o');
        EXPECT_EQ(v->kusy[1].dl, 0.0);
        EXPECT_EQ(v->kusy[1].R, 0.0);
        EXPECT_NEAR(v->kusy[1].uhol, 90, 1e-9);
        EXPECT_EQ(v->kusy[1].zn, zr ? -1 : 1);
        EXPECT_NEAR(v->kusy[2].dl, 215, 1e-9);
    }
    auto sikmy = rura_pokos();
    sikmy[0].x2 += 1.0;  // a slanted tube end
    sikmy[2].x1 += 1.0;
    auto navyse = rura_pokos();
    navyse.push_back(ln(60, 100, 62, 100));
    EXPECT_FALSE(_ostry_ohyb_pohlad(sikmy, D));
    EXPECT_FALSE(_ostry_ohyb_pohlad(navyse, D));
}

TEST(OstryOhybPohlad, TwoCornersWithALongMiddleArm) {
    // Arms 100, 200 (up), 100 (right again): a Z of two 90° mitres.
    const double h = D / 2;
    const std::vector<Ciara> s{
        ln(0, -h, 0, h),           ln(0, -h, 100 + h, -h),           ln(0, h, 100 - h, h),
        ln(100 + h, -h, 100 - h, h), ln(100 + h, -h, 100 + h, 200 - h), ln(100 - h, h, 100 - h, 200 + h),
        ln(100 - h, 200 + h, 100 + h, 200 - h), ln(100 - h, 200 + h, 200, 200 + h), ln(100 + h, 200 - h, 200, 200 - h),
        ln(200, 200 - h, 200, 200 + h)};
    const auto v = _ostry_ohyb_pohlad(s, D);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->kusy.size(), 5u);
    EXPECT_NEAR(v->kusy[0].dl, 100, 1e-9);
    EXPECT_NEAR(v->kusy[2].dl, 200, 1e-9);
    EXPECT_NEAR(v->kusy[4].dl, 100, 1e-9);
    EXPECT_EQ(v->kusy[1].zn, 1);
    EXPECT_EQ(v->kusy[3].zn, -1);
}

TEST(OhybRury, WorkedExampleBecomesAStraightTubeWithOneKaRow) {
    for (double n : {1.0, 10.0}) {
        Vysledok r = rura(387);
        r.kontrola.append(QStringLiteral("iné"));
        ASSERT_TRUE(_ohyb_rury(r, {pohlad("A", zmensene(rura_L(), n), n)}, 1.0));
        EXPECT_EQ(r.dlzka, 387.08);
        ASSERT_EQ(r.ka.size(), 1u);
        EXPECT_EQ(ohyb(r).x, 193.54);
        EXPECT_EQ(ohyb(r).uhol, 90.0);
        EXPECT_EQ(ohyb(r).R, 78.8);
        EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
        EXPECT_EQ(r.info, QStringList{QStringLiteral(
                              "ohýbaná rúra: rozvinutá dĺžka po osi 387.08 (kusovník 387); ohyby x 193.54 90° R100 (os)")});
        EXPECT_EQ(r.kontrola.size(), 1);
    }
    Vysledok r = rura(387);
    ASSERT_TRUE(_ohyb_rury(r, {pohlad("A", zrkadlo(rura_L()))}, 1.0));
    EXPECT_EQ(ohyb(r).uhol, -90.0);
}

TEST(OhybRury, MitredTubeGivesARowWithoutRadius) {
    Vysledok r = rura(265.5);
    ASSERT_TRUE(_ohyb_rury(r, {pohlad("B", rura_pokos())}, 1.0));
    EXPECT_EQ(r.dlzka, 265.5);
    ASSERT_EQ(r.ka.size(), 1u);
    EXPECT_EQ(ohyb(r).x, 50.5);
    EXPECT_EQ(ohyb(r).uhol, 90.0);
    EXPECT_FALSE(ohyb(r).R);
    EXPECT_EQ(r.info.at(0), QStringLiteral("ohýbaná rúra: rozvinutá dĺžka po osi 265.50 (kusovník 265.5); ohyby x 50.5 "
                                           "90° ostrý roh (pokos)"));
}

TEST(OhybRury, DeclinesWithTheRecordUnchanged) {
    auto sedem = rura_pokos();
    sedem.erase(sedem.begin() + 2, sedem.begin() + 4);
    sedem.push_back(ln(0, D / 2, 50.5 - D / 2, D / 2));  // the same mitre tube in 7 lines
    struct Pripad {
        const char* nazov;
        Vysledok r;
        std::vector<Ciara> s;
    };
    Vysledok bez_h = rura(387);
    bez_h.h = 0.0;
    for (const Pripad& p : {Pripad{"1.5 mm off the parts list", rura(385.5), rura_L()},
                            Pripad{"no diameter", bez_h, rura_L()}, Pripad{"seven lines", rura(265.5), sedem}}) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = p.r;
        EXPECT_FALSE(_ohyb_rury(r, {pohlad("A", p.s)}, 1.0));
        EXPECT_EQ(r, p.r);
    }
}

TEST(OhybRury, HolesInAnyListOfAnyViewRefuseTheTube) {
    for (int zoznam = 0; zoznam < 3; ++zoznam) {
        SCOPED_TRACE(zoznam);
        auto bok = pohlad("B", {ln(0, 0, 10, 0)});
        Bolt b;
        if (zoznam == 0) b.kruhy.push_back({5, 5, 1, {}});
        if (zoznam == 1) b.ciary.push_back({4, 0, 4, 3});
        if (zoznam == 2) b.oblukyg.push_back({5, 5, 1});
        bok->bolty.push_back(b);
        Vysledok r = rura(387);
        ASSERT_TRUE(_ohyb_rury(r, {pohlad("A", rura_L()), bok}, 1.0));
        EXPECT_EQ(r.kontrola, QStringList{QStringLiteral("ohýbaná rúra s dierami — ručne")});
        EXPECT_EQ(r.dlzka, 387);
        EXPECT_TRUE(r.ka.empty());
        EXPECT_TRUE(r.info.empty());
    }
}

TEST(OhybRury, BrokenArmJoinedAndTakenFromThePartsList) {
    // The first arm is 300 long, drawn 115 with a break; the rest of the
    // parts list goes to it, and the bend's fraction of a millimetre is
    // added back (bends of axis radius 100).
    struct Pripad {
        double medzera, znacka;
        bool spojene;
    };
    for (const Pripad p : {Pripad{0.25, 0.0, true}, Pripad{0.2, 0.0, false}, Pripad{3.0, 0.0, false},
                           Pripad{0.25, 0.05, true}, Pripad{0.25, 0.06, false}}) {
        SCOPED_TRACE(testing::Message() << p.medzera << " " << p.znacka);
        Vysledok r = rura(572);
        const bool ok = _ohyb_rury(r, {pohlad("A", rura_L(-50, p.medzera, p.znacka))}, 1.0);
        EXPECT_EQ(ok, p.spojene);
        if (!ok) continue;
        EXPECT_EQ(r.dlzka, 572.08);
        EXPECT_EQ(ohyb(r).x, 378.54);
    }
}

TEST(OhybRury, ArmBentOutOfTheViewsPlane) {
    // A straight tube drawn from 0 to 300 with an arm seen end-on at x 100:
    // a circle of the tube's diameter with 12 vertices (11: nothing).
    for (int vrcholy : {12, 11}) {
        std::vector<Ciara> s{ln(0, -D / 2, 300, -D / 2), ln(0, D / 2, 300, D / 2)};
        oblúk(s, 100, 60, D / 2, 0, 360, 12);
        if (vrcholy == 11) s.erase(s.begin() + 5, s.begin() + 7);  // drop the vertex at 90°
        Vysledok r = rura(400);
        const Vysledok pred = r;
        const bool ok = _ohyb_rury(r, {pohlad("A", {ln(0, 0, 1, 0)}), pohlad("C", s)}, 1.0);
        if (vrcholy == 11) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(r, pred);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(r.kontrola, QStringList{QStringLiteral(
                                  "pohľad C: rúra ohnutá mimo roviny pohľadu (rameno kolmo na pohľad, vidno len jeho "
                                  "prierez) — dĺžky ramien z jedného pohľadu nejdú určiť, ručne")});
    }
}

TEST(OhybRury, FiveThousandSegmentViewsAreQuick) {
    // A bent tube whose arcs have n chords each, and a view of 4 n short
    // lines that nothing reads (every pass runs to its end). Four times the
    // lines cost at most six times the processor time (a quadratic pass
    // would cost sixteen).
    struct Pohlady {
        TPohladPtr rura_v, ciary_v;
    };
    const auto pohlady = [](int n) {
        std::vector<Ciara> s;
        for (int i = 0; i < 4 * n; ++i) s.push_back(ln(i * 0.5, 0.3 * (i % 7), i * 0.5 + 0.4, 0.3 * (i % 5)));
        return Pohlady{pohlad("A", rura_L(0, 0, 0, n)), pohlad("A", s)};
    };
    const Pohlady p[2] = {pohlady(1248 / testsupport::kGrowthFactor), pohlady(1248)};
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const Pohlady& v = p[k == 1 ? 0 : 1];
        Vysledok r = rura(387);
        EXPECT_TRUE(_ohyb_rury(r, {v.rura_v}, 1.0));
        EXPECT_EQ(r.dlzka, 387.08);
        Vysledok r2 = rura(1000);
        EXPECT_FALSE(_ohyb_rury(r2, {v.ciary_v}, 1.0));
        EXPECT_FALSE(_cast_kolienka(r2, {v.ciary_v}, 1.0));
    });
    // About 5 times on a quiet machine; the larger about 0.026 s there.
    EXPECT_TRUE(testsupport::grows_linearly(g, 0.026));
}

namespace {

// An elbow segment of D 76.1: concentric chord arcs about (0, 0) over
// `uhol` degrees, axis radius 115, straight ends through the centre.
std::vector<Ciara> kolienko(double uhol, int n = 8) {
    const double d = 76.1, ri = 115 - d / 2, ro = 115 + d / 2;
    std::vector<Ciara> s;
    const double u = uhol * std::numbers::pi / 180;
    s.push_back(ln(ri, 0, ro, 0));
    s.push_back(ln(ri * std::cos(u), ri * std::sin(u), ro * std::cos(u), ro * std::sin(u)));
    oblúk(s, 0, 0, ri, 0, uhol, n);
    oblúk(s, 0, 0, ro, 0, uhol, n);
    return s;
}

Vysledok koleno(double dlzka) {
    Vysledok r = rura(dlzka);
    r.h = 76.1;
    r.kontrola = {QStringLiteral("stará chyba")};
    r.varovania = {QStringLiteral("varovanie")};
    r.info = {QStringLiteral("poznámka")};
    r.diery.emplace_back(QStringLiteral("v"), 10.0, 10.0, 18.0);
    return r;
}

}  // namespace

TEST(CastKolienka, SegmentIsExcludedWithItsNumbers) {
    struct Pripad {
        double uhol, dlzka;
        bool vyradene;
        const char* text;
    };
    for (const Pripad p : {Pripad{75, 0, true, "(oblúk 75°, R osi 115, po osi 151 mm — pohľad K)"},
                           Pripad{75, 152, true, "(oblúk 75°, R osi 115, po osi 151 mm — pohľad K)"},
                           Pripad{75, 160, false, ""},
                           Pripad{120, 0, true, "(oblúk 120°, R osi 115, po osi 241 mm — pohľad K)"}}) {
        SCOPED_TRACE(testing::Message() << p.uhol << " " << p.dlzka);
        Vysledok r = koleno(p.dlzka);
        const Vysledok pred = r;
        ASSERT_EQ(_cast_kolienka(r, {pohlad("K", kolienko(p.uhol, p.uhol > 90 ? 12 : 8))}, 1.0), p.vyradene);
        if (!p.vyradene) {
            EXPECT_EQ(r, pred);
            continue;
        }
        EXPECT_EQ(r.kontrola, QStringList{drawing::diery::VYRADENE_KOLIENKO + QStringLiteral(" ") + QString::fromUtf8(p.text)});
        EXPECT_EQ(r.kontrola.at(0),
                  QStringLiteral("časť kolienka (výsek oblúka rúry) — NC1 netreba, vyradené ") + QString::fromUtf8(p.text));
        EXPECT_TRUE(drawing::diery::vyradene(r));
        EXPECT_TRUE(r.varovania.empty());
        EXPECT_TRUE(r.diery.empty());
        EXPECT_EQ(r.info, pred.info);
    }
}

TEST(CastKolienka, PassesOverOtherShapes) {
    auto tri = kolienko(75, 2);  // two chords per wall: too few, and too long
    auto dlha = kolienko(75, 1);
    auto tretí_koniec = kolienko(75);
    tretí_koniec.push_back(ln(300, 0, 376.1, 0));
    for (const auto& s : {tri, dlha, tretí_koniec, kolienko(180, 16)}) {
        Vysledok r = koleno(0);
        EXPECT_FALSE(_cast_kolienka(r, {pohlad("K", s)}, 1.0));
    }
    Vysledok r = koleno(0);
    r.h = 0;
    EXPECT_FALSE(_cast_kolienka(r, {pohlad("K", kolienko(75))}, 1.0));
}

TEST(OhybRury, ThroughThePartInterpreter) {
    diel::SluzbyDielu sl;
    pripoj_citatele_ohybov(sl);
    Vysledok r = rura(387);
    diel::spracuj_diel(r, {pohlad("A", rura_L())}, 1.0, std::nullopt, sl);
    EXPECT_EQ(r.dlzka, 387.08);
    ASSERT_EQ(r.ka.size(), 1u);
    EXPECT_EQ(ohyb(r).R, 78.8);
    EXPECT_TRUE(r.kontrola.isEmpty());

    Vysledok k = koleno(0);
    diel::spracuj_diel(k, {pohlad("K", kolienko(75))}, 1.0, std::nullopt, sl);
    EXPECT_TRUE(drawing::diery::vyradene(k));
}

TEST(OhybRury, TheDriversInterpreterHandsBentTubesToTheReader) {
    const SluzbyTekly drv = SLUZBY();
    Vysledok r = rura(387);
    drv.spracuj_diel(r, {pohlad("A", rura_L())}, 1.0);
    EXPECT_EQ(r.dlzka, 387.08);
    EXPECT_EQ(r.ka.size(), 1u);
    Vysledok k = koleno(0);
    drv.spracuj_diel(k, {pohlad("K", kolienko(75))}, 1.0);
    EXPECT_TRUE(drawing::diery::vyradene(k));
}

TEST(OhybRury, RoundTripThroughTheNc1WriterAndReader) {
    // Catches inner/axis radius and sign mix-ups between the reader's rows,
    // the writer and the bend layout of the 3D preview.
    Vysledok r = rura(387);
    r.b = 3.0;
    r.akost = QStringLiteral("S235");
    ASSERT_TRUE(_ohyb_rury(r, {pohlad("A", rura_L())}, 1.0));
    const auto part = nc1::interpreter::parse_text(drawing::diery::nc1_text(r, QStringLiteral("Z1"), QStringLiteral("V1")));
    EXPECT_EQ(part.header.length, 387.08);
    const auto rows = nc1::interpreter::ka_rows(part);
    ASSERT_EQ(rows.size(), 1u);
    const auto path = nc1::layout(part.header.length, D, rows);
    EXPECT_NEAR(path.L, 387.08, 1e-9);
    const auto arcs = path.arcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].Rc, 100.0, 1e-6);
    EXPECT_NEAR(std::abs(path.total_turn()), std::numbers::pi / 2, 1e-6);
}

TEST(OhybRury, BrokenArmTakenFromADimension) {
    // The 300 mm first arm drawn 165 long with a break: a dimension over the
    // arm, or one reaching the bend's axis radius beyond it, settles it before
    // the parts list does.
    struct Pripad {
        const char* nazov;
        std::optional<std::pair<double, double>> kota;  // value, far end x
        double dlzka;
        std::optional<double> vysledok;
    };
    for (const Pripad& p : {Pripad{"parts list", std::nullopt, 572, 572.08},
                            Pripad{"parts list leaves no length for the arm", std::nullopt, 200, std::nullopt},
                            Pripad{"dimension 299 over the arm", std::pair{299.0, 115.0}, 572.5, std::nullopt},
                            Pripad{"dimension 300 over the arm", std::pair{300.0, 115.0}, 572.5, 572.58},
                            Pripad{"dimension to the bend's centre line", std::pair{400.0, 215.0}, 572, 572.08},
                            Pripad{"dimension 395 to the bend's centre line", std::pair{395.0, 215.0}, 572, std::nullopt}}) {
        SCOPED_TRACE(p.nazov);
        auto v = pohlad("A", rura_L(-50, 0.25));
        if (p.kota) {
            Kota k;
            k.hodnota = p.kota->first;
            k.a = {-50, -40};
            k.b = {p.kota->second, -40};
            k.vodorovna = true;
            v->koty.push_back(k);
        }
        Vysledok r = rura(p.dlzka);
        ASSERT_EQ(_ohyb_rury(r, {v}, 1.0), p.vysledok.has_value());
        if (p.vysledok) EXPECT_EQ(r.dlzka, *p.vysledok);
    }
}

}  // namespace rura_ohnuta_test
