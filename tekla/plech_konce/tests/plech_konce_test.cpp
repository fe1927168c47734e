// Ends of bent plates: per-edge bevel offsets, ends read over the height of
// the only whole leg, the plane search over overlapping legs and the
// unfolded outline of the ends.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"
#include "tekla/plech_konce/tests/plech_konce_kanal.hpp"

namespace plech_konce_test {

using namespace tekla;
using namespace tekla::plech_konce;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

bool rovnake(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// ---------------------------------------------------------------------------
// Bevel offset per outline edge

TEST(UkosRezuOhybu, OneOffsetPerEdge) {
    const auto L = Koniec::L;
    const auto R = Koniec::R;
    struct Pripad {
        const char* nazov;
        std::vector<BodObrysuKonca> bod;
        std::vector<double> ocakavane;
    };
    const std::vector<Pripad> pripady = {
        {"empty outline", {}, {}},
        {"one point: its own offset", {{0, 0, L, 1.25}}, {1.25}},
        {"equal offsets", {{0, 0, L, 2.0}, {0, 1, L, 2.0}}, {2.0, 2.0}},
        {"smaller magnitude", {{0, 0, L, 3.07}, {0, 1, L, 2.66}}, {2.66, 2.66}},
        {"smaller magnitude, negative", {{0, 0, L, -1.5}, {0, 1, L, -0.5}}, {-0.5, -0.5}},
        {"the facets of one bend", {{0, 0, L, 3.07}, {0, 1, L, 2.66}, {0, 2, L, 1.53}, {0, 3, L, 0.0}, {9, 3, R, 0.0}},
         {2.66, 1.53, 0.0, 0.0, 0.0}},
        {"crossing signs", {{0, 0, L, 1.2}, {0, 1, L, -0.8}}, {NaN, NaN}},
        {"crossing within 0.001 keeps the small one", {{0, 0, L, 1.2}, {0, 1, L, -0.0005}}, {-0.0005, -0.0005}},
        {"equal magnitudes: the start's", {{0, 0, L, 0.0005}, {0, 1, L, -0.0005}}, {0.0005, -0.0005}},
        {"NaN within an end", {{0, 0, L, NaN}, {0, 1, L, 1.0}}, {NaN, NaN}},
        {"NaN across the ends is 0", {{0, 0, L, NaN}, {9, 0, R, 1.0}}, {0.0, 0.0}},
    };
    for (const auto& p : pripady) {
        const auto out = _ukos_rezu_ohybu(p.bod);
        ASSERT_EQ(out.size(), p.ocakavane.size()) << p.nazov;
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(rovnake(out[i], p.ocakavane[i])) << p.nazov << " edge " << i << ": " << out[i];
    }
}

// ---------------------------------------------------------------------------
// Ends over the height of the only whole leg

// A channel seen from its web: web 0..100 high, legs edge-on at the bottom
// and the top (profile vertices at 0, 5, 95, 100).
const std::vector<BodProfilu> A_KANAL = {{50, 0}, {0, 0}, {0, 100}, {50, 100}};
const std::vector<BodProfilu> B_KANAL = {{50, 5}, {5, 5}, {5, 95}, {50, 95}};

struct RovinyVysl {
    std::optional<RovinyKoncov> r;
};

RovinyVysl roviny(const std::vector<Ciara>& plF) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& g : plF) {
        x0 = std::min({x0, g.x1, g.x2});
        x1 = std::max({x1, g.x1, g.x2});
        y0 = std::min({y0, g.y1, g.y2});
        y1 = std::max({y1, g.y1, g.y2});
    }
    return {_roviny_konca_y(plF, A_KANAL, B_KANAL, x0, x1, y0, y1)};
}

TEST(RovinyKoncaY, SquareEndsFromCollinearPieces) {
    const auto v = roviny({ln(0, 0, 0, 40), ln(0, 40, 0, 100), ln(0, 0, 300, 0), ln(0, 100, 300, 100),
                           ln(300, 0, 300, 60), ln(300, 60.02, 300, 100), ln(0, 5, 300, 5)});
    ASSERT_TRUE(v.r);
    EXPECT_EQ(v.r->L, (KoniecPoVyske{{{0, 0, 0, 100}}, {}}));
    EXPECT_EQ(v.r->R, (KoniecPoVyske{{{300, 0, 0, 100}}, {}}));
}

TEST(RovinyKoncaY, SlantedEndAndJoiningWithinSlopeTolerance) {
    // x = 10 + 0.5·y from 0 to 96, and a piece of slope 0.505 within 0.03 of
    // that line from 96 to 100: joined, keeping the first slope.
    const double a2 = 10 + 0.5 * 96 - 0.505 * 96;
    const auto v = roviny({ln(10, 0, 58, 96), ln(58, 96, a2 + 0.505 * 100, 100), ln(10, 0, 300, 0),
                           ln(60.02, 100, 300, 100), ln(300, 0, 300, 100)});
    ASSERT_TRUE(v.r);
    ASSERT_EQ(v.r->L.pc.size(), 1u);
    EXPECT_EQ(v.r->L.pc[0], (KusKonca{10, 0.5, 0, 100}));
    EXPECT_TRUE(v.r->L.st.empty());
}

TEST(RovinyKoncaY, NotchedEndNeedsItsClosingLine) {
    // Left end: x 0 up to 50, x 8 above, the step closed by a horizontal line.
    const std::vector<Ciara> zaklad = {ln(0, 0, 0, 50), ln(8, 50, 8, 100), ln(0, 0, 300, 0), ln(8, 100, 300, 100),
                                       ln(300, 0, 300, 100)};
    auto s_ciarou = zaklad;
    s_ciarou.push_back(ln(0, 50, 8, 50));
    const auto v = roviny(s_ciarou);
    ASSERT_TRUE(v.r);
    EXPECT_EQ(v.r->L.st, (std::vector<StupenKonca>{{50, 0, 8}}));
    EXPECT_FALSE(roviny(zaklad).r) << "a step without its closing line";
}

TEST(RovinyKoncaY, KinkIsAStepWithoutClosingLine) {
    const auto v = roviny({ln(0, 0, 0, 50), ln(0, 50, 25, 100), ln(0, 0, 300, 0), ln(25, 100, 300, 100),
                           ln(300, 0, 300, 100)});
    ASSERT_TRUE(v.r);
    ASSERT_EQ(v.r->L.st.size(), 1u);
    EXPECT_DOUBLE_EQ(v.r->L.st[0].y, 50);
    EXPECT_NEAR(v.r->L.st[0].x_pod, v.r->L.st[0].x_nad, 1e-9);
}

TEST(RovinyKoncaY, CoverageAndGapsWithinTolerance) {
    // The left end: vertical up to 40, then slanted (a kink); the lowest piece
    // may start, and the upper one follow, up to 0.03 late.
    struct Pripad {
        double spodok, medzera;
        bool ok;
    };
    for (const auto& p : std::vector<Pripad>{{0.02, 0, true}, {0.04, 0, false}, {0, 0.02, true}, {0, 0.04, false}}) {
        const auto v = roviny({ln(0, p.spodok, 0, 40), ln(0, 40 + p.medzera, 30, 100), ln(1, 0, 300, 0),
                               ln(30, 100, 300, 100), ln(300, 0, 300, 100)});
        EXPECT_EQ(v.r.has_value(), p.ok) << "start " << p.spodok << " gap " << p.medzera;
    }
}

TEST(RovinyKoncaY, HorizontalLinesOnlyAtVertexOrStepHeights) {
    const std::vector<Ciara> zaklad = {ln(0, 0, 0, 100), ln(0, 0, 300, 0), ln(0, 100, 300, 100),
                                       ln(300, 0, 300, 50), ln(292, 50, 292, 100), ln(292, 50, 300, 50)};
    ASSERT_TRUE(roviny(zaklad).r);
    auto pri_stupni = zaklad;
    pri_stupni.push_back(ln(0, 50, 40, 50));  // at the right end's step, though on the left
    EXPECT_TRUE(roviny(pri_stupni).r);
    auto vyrez = zaklad;
    vyrez.push_back(ln(100, 30, 140, 30));  // the edge of a cut-out
    EXPECT_FALSE(roviny(vyrez).r);
}

TEST(RovinyKoncaY, LineAtTheMiddleBelongsToTheRightEnd) {
    // The only non-horizontal line on the left would be the one at the
    // middle: it goes right, so the left end has no piece.
    const auto v = roviny({ln(150, 0, 150, 100), ln(0, 0, 300, 0), ln(0, 100, 300, 100), ln(300, 0, 300, 100)});
    EXPECT_FALSE(v.r);
}

// ---------------------------------------------------------------------------
// Plane search and outline

using testy::Kanal;
using testy::kanal;

TEST(KonceRovinami, ObliquePlaneThroughOverlappingLegs) {
    const Kanal k = kanal();
    std::vector<Odsadenie> ods{{Koniec::R, 9.0}};
    const auto o = _konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25, &ods);
    ASSERT_TRUE(o);
    const std::vector<BodRozvinu> ocak = {{0, 99.875},  {100, 99.875}, {160, 69.875}, {220, 69.875},
                                          {220, 300},   {160, 300},    {100, 300},    {0, 300}};
    ASSERT_EQ(o->size(), ocak.size());
    for (std::size_t i = 0; i < ocak.size(); ++i) {
        EXPECT_DOUBLE_EQ((*o)[i].d, ocak[i].d) << i;
        EXPECT_NEAR((*o)[i].x, ocak[i].x, 1e-9) << i;
    }
    // Near surface A set back by 0.25 on the near leg (positive), outer on
    // the far leg (negative); the square right end has none.
    const std::vector<double> o_ocak = {0.25, 0.25, -0.25, -0.25, 0, 0, 0, 0};
    ASSERT_EQ(ods.size(), o_ocak.size());
    for (std::size_t i = 0; i < ods.size(); ++i) {
        EXPECT_NEAR(ods[i].o, o_ocak[i], 1e-9) << i;
        EXPECT_EQ(ods[i].koniec, i < 4 ? Koniec::L : Koniec::R) << i;
    }
}

TEST(KonceRovinami, AssignmentLimit) {
    // Near leg surfaces: 2 candidates each; far leg surfaces: every line.
    // 2·2 near lines doubled give 4·4; 16 lines per far surface make 4096,
    // 17 make 4624.
    {
        const Kanal k = kanal(12, 2);  // 4 near + 12 far lines: 16 candidates for the far surfaces
        EXPECT_TRUE(_konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25)) << "4096 assignments are searched";
    }
    {
        const Kanal k = kanal(13, 2);
        EXPECT_FALSE(_konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25)) << "more than 4096 are refused";
    }
}

TEST(KonceRovinami, FarSurfaceSolidOrHiddenMustFitWhereItEnds) {
    // The near leg's far surface sticks out beyond its near one at the left
    // end: drawn hidden it is rejected, solid it passes.
    Kanal k = kanal();
    ASSERT_TRUE(_konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25));
    k.F.segs[1].lt = QStringLiteral("DASHED");
    EXPECT_FALSE(_konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25));
}

TEST(KonceRovinami, UnexplainedObliqueLineRejects) {
    Kanal k = kanal();
    k.F.segs.push_back(ln(120, 10, 150, 40));  // its ends lie far from the envelope
    EXPECT_FALSE(_konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25));
}

// A plate seen from one upright leg 100 high at depth 0, 0.5 thick, with an
// L-bend at the bottom drawn as three facets of the outer surface's circle of
// radius 10 about (10, 10), then a lying leg to depth 100.
ProfilKoncov l_plech() {
    ProfilKoncov pr;
    const double c = std::cos(std::numbers::pi / 6) * 10, s = std::sin(std::numbers::pi / 6) * 10;
    const double ci = std::cos(std::numbers::pi / 6) * 9.5, si = std::sin(std::numbers::pi / 6) * 9.5;
    pr.A = {{0, 100}, {0, 10}, {10 - c, 10 - s}, {10 - s, 10 - c}, {10, 0}, {100, 0}};
    pr.B = {{0.5, 100}, {0.5, 10}, {10 - ci, 10 - si}, {10 - si, 10 - ci}, {10, 0.5}, {100, 0.5}};
    pr.ramena = {{{0.25, 100}, {0.25, 10}, 0.0, 40.0}, {{10, 0.25}, {100, 0.25}, 55.7, 145.7}};
    return pr;
}

TEST(KonceRovinami, SquareEndsAndBendFacetsPlacedByAngle) {
    const ProfilKoncov pr = l_plech();
    const std::vector<CeleRameno> cele = {{10, 100, 100, 10, 0, 40, 0.25}};
    TPohlad F;
    F.segs = {ln(0, 0, 0, 100), ln(200, 0, 200, 100), ln(0, 0, 200, 0), ln(0, 100, 200, 100)};
    std::vector<Odsadenie> ods;
    const auto o = _konce_rovinami(F, pr, cele, 0, 200, 0.5, 0.0, &ods);
    ASSERT_TRUE(o);
    ASSERT_EQ(o->size(), 12u);
    const double d[] = {0, 40, 40 + 15.7 / 3, 40 + 2 * 15.7 / 3, 55.7, 145.7};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR((*o)[i].d, d[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ((*o)[i].x, 0.0);
        EXPECT_NEAR((*o)[11 - i].d, d[i], 1e-9) << i;
        EXPECT_DOUBLE_EQ((*o)[11 - i].x, 200.0);
    }
    EXPECT_NEAR((*o)[2].d, 45.2333333, 1e-6);
    EXPECT_NEAR((*o)[3].d, 50.4666667, 1e-6);
    ASSERT_EQ(ods.size(), 12u);
    for (const auto& q : ods) EXPECT_EQ(q.o, 0.0);
}

TEST(KonceRovinami, FacetsOnOneLineGiveNoCircle) {
    ProfilKoncov pr;
    pr.A = {{0, 0}, {1, 1}, {2, 2}};
    pr.B = {{0, 0.5}, {1, 1.5}, {2, 2.5}};
    pr.ramena = {{{0, 0.25}, {0, 0.25}, 0, 0}, {{2, 2.25}, {2, 2.25}, 3, 3}};
    TPohlad F;
    F.segs = {ln(0, 0, 0, 3), ln(9, 0, 9, 3)};
    EXPECT_FALSE(_konce_rovinami(F, pr, {{0, 3, 0, 3, 0, 3, 0}}, 0, 9, 0.5, 0.0));
}

TEST(KonceRovinami, HairpinBendKeepsItsFractions) {
    // A 180° bend in four facets: its inner vertices go a quarter, a half and
    // three quarters of the way between the anchors.
    ProfilKoncov pr;
    const double r = 10, ri = 9.5, q = std::sqrt(0.5);
    pr.A = {{-10, 50}, {-10, 0}, {-r * q, -r * q}, {0, -r}, {r * q, -r * q}, {10, 0}, {10, 50}};
    pr.B = {{-9.5, 50}, {-9.5, 0}, {-ri * q, -ri * q}, {0, -ri}, {ri * q, -ri * q}, {9.5, 0}, {9.5, 50}};
    pr.ramena = {{{-9.75, 50}, {-9.75, 0}, 0, 50}, {{9.75, 0}, {9.75, 50}, 80, 130}};
    TPohlad F;
    F.segs = {ln(0, -10, 0, 50), ln(200, -10, 200, 50), ln(0, -10, 200, -10), ln(0, 50, 200, 50)};
    const auto o = _konce_rovinami(F, pr, {{0, 50, 50, 0, 0, 50, -9.75}, {0, 50, 0, 50, 80, 130, 9.75}}, 0, 200, 0.5,
                                   -10.0);
    ASSERT_TRUE(o);
    EXPECT_NEAR((*o)[2].d, 57.5, 1e-9);
    EXPECT_NEAR((*o)[3].d, 65.0, 1e-9);
    EXPECT_NEAR((*o)[4].d, 72.5, 1e-9);
}

TEST(KonceRovinami, EndsFromRovinyWithSteps) {
    ProfilKoncov pr;
    pr.A = {{-0.25, 0}, {-0.25, 100}};
    pr.B = {{0.25, 0}, {0.25, 100}};
    pr.ramena = {{{0, 0}, {0, 100}, 0, 100}};
    const std::vector<CeleRameno> cele = {{0, 100, 0, 100, 0, 100, 0}};
    RovinyKoncov rv;
    rv.L = {{{0, 0, 0, 50}, {5, 0, 50, 100}}, {{50, 0, 5}}};
    rv.R = {{{300, 0, 0, 100}}, {}};
    TPohlad F;  // nothing drawn to snap to
    EXPECT_FALSE(_konce_rovinami(F, pr, cele, 0, 300, 0.5, -0.25, nullptr, &rv)) << "a step needs dev_y_f";
    const auto o = _konce_rovinami(F, pr, cele, 0, 300, 0.5, -0.25, nullptr, &rv,
                                   [](double y) { return std::optional<double>(y); });
    ASSERT_TRUE(o);
    const std::vector<BodRozvinu> ocak = {{0, 0}, {50, 0}, {50, 5}, {100, 5}, {100, 300}, {0, 300}};
    EXPECT_EQ(*o, ocak);
}

TEST(KonceRovinami, SnappingToDrawnEndPoints) {
    ProfilKoncov pr;
    pr.A = {{-0.25, 0}, {-0.25, 50}};
    pr.B = {{0.25, 0}, {0.25, 50}};
    pr.ramena = {{{0, 0}, {0, 50}, 0, 50}};
    const std::vector<CeleRameno> cele = {{0, 50, 0, 50, 0, 50, 0}};
    struct Pripad {
        double x, y, ocak;
    };
    // The left end at 100.02 over the height; a drawn end point nearby is
    // taken within 0.06 in x and 0.03 in height.
    RovinyKoncov rv;
    rv.L = {{{100.02, 0, 0, 50}}, {}};
    rv.R = {{{300, 0, 0, 50}}, {}};
    for (const auto& p : std::vector<Pripad>{{100.05, 50.01, 100.05}, {100.10, 50.0, 100.02}, {100.05, 50.04, 100.02}}) {
        TPohlad F;
        F.segs = {ln(p.x, p.y, p.x + 1, p.y + 5, "DASHED")};
        const auto o = _konce_rovinami(F, pr, cele, 100.02, 300, 0.5, -0.25, nullptr, &rv);
        ASSERT_TRUE(o) << p.x;
        EXPECT_DOUBLE_EQ((*o)[1].x, p.ocak) << p.x << " " << p.y;
    }
}

}  // namespace

}  // namespace plech_konce_test
