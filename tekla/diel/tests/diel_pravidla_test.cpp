// The part interpreter's local rules: drawn-to-real x with its snapping and
// rounding, the range of a point no dimension fixes, aligned view models.

#include <gtest/gtest.h>

#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_pravidla_test {

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

}  // namespace

TEST(DielPravidla, RealXSnapsAndRounds) {
    struct Pripad {
        const char* popis;
        // One shift per segment, added to the drawn x. An empty list leaves the drawn x as it is;
        // an empty entry means that segment's real place is not known.
        Posuny posuny;
        // The drawn x matters as well as the shifted one: 12.0 - 11.7 gives 0.3, yet it is not
        // pulled to 0 because the point is drawn 12 away from the left end.
        double x11;
        // Chooses the wider snapping tolerance: 999.5 becomes 1000 with it and stays 999.5 without
        // it.
        bool prichyt;
        // Two decimals set here or in presnost turn 12.347 into 12.35; with neither set, one
        // decimal gives 12.3.
        std::optional<int> desatinne;
        std::optional<int> presnost;
        // Empty when no real x can be given, as for a point on a segment without a shift.
        std::optional<double> ocak;
    } pripady[] = {
        {"no shifts: the drawing, rounded, never snapped", {}, 999.64, true, std::nullopt, std::nullopt, 999.6},
        {"0.5 short of the length snaps", {0.0}, 999.5, true, std::nullopt, std::nullopt, 1000.0},
        {"not with the small tolerance", {0.0}, 999.5, false, std::nullopt, std::nullopt, 999.5},
        {"near 0 at the left end", {0.0}, 0.3, true, std::nullopt, std::nullopt, 0.0},
        {"near 0 but drawn away from the left end", {-11.7}, 12.0, true, std::nullopt, std::nullopt, 0.3},
        {"two decimals of the drawing", {0.0}, 12.347, true, 2, std::nullopt, 12.35},
        {"whole millimetres: one decimal", {0.0}, 12.347, true, std::nullopt, std::nullopt, 12.3},
        {"the view's own precision", {0.0}, 12.347, true, std::nullopt, 2, 12.35},
        {"a segment without a shift", {std::nullopt}, 500.0, true, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        StavbaPohladu b(u"1"_s);
        b.obdlznik(0, 0, 1000, 10);
        b.zaznam().presnost = c.presnost;
        auto [v, p] = s_modelom(b, 1.0);
        // Built anew for each case, since the length is changed further down. The 1000 is the end
        // that x snaps to.
        Vysledok r(u"P1"_s, 1, u"X"_s, 1000.0);
        Stav st;
        st.r = &r;
        st.desatinne = c.desatinne;
        if (!c.posuny.empty()) p->nastav_x(c.posuny, r.dlzka, false);
        const std::optional<double> x = realne_x(st, *p, c.posuny, c.x11, c.prichyt);
        // Stops the case on a mismatch, so the expected value is read below only when it exists.
        ASSERT_EQ(x.has_value(), c.ocak.has_value());
        if (x) EXPECT_DOUBLE_EQ(*x, *c.ocak);
        // The length is read when the rule is called, not when it was made.
        const RealneXFunkcia f = realne_x_funkcia(st);
        // st holds a pointer to r, so f sees this change: 999.5 is now 1000.5 short of the end and
        // no longer snaps.
        r.dlzka = 2000.0;
        if (c.ocak && *c.ocak == 1000.0) EXPECT_EQ(f(*p, c.posuny, c.x11), 999.5);
    }
}

TEST(DielPravidla, RangeWithoutDimension) {
    auto [v, p] = s_modelom(StavbaPohladu(u"1"_s).obrys(0, 0, 300, 10, {{100, 110}, {200, 210}}), 1.0);
    // The shifts below are matched to these three segments by index, so a different split would
    // make the ranges meaningless.
    ASSERT_EQ(p->useky, (std::vector<Usek>{{0, 100}, {110, 200}, {210, 300}}));
    const Posuny posuny{0.0, std::nullopt, 500.0};
    // From the left, segment 0 ends at real 100 and the point lies 40 into its own segment: 140.
    // From the right, segment 2 starts at 210 + 500 = 710 and the point lies 50 before its
    // segment's end: 660.
    EXPECT_EQ(rozsah_bez_koty(*p, posuny, 150), (std::pair{140.0, 660.0}));
    // Halves print to even: 139.5 -> 140, 659.5 -> 660.
    EXPECT_EQ(kde_bez_koty(*p, posuny, 149.5), u" (x medzi 140 a 660 — výkres polohu neudáva), ručne"_s);
    // No segment with a shift on one side, or no shifts at all: no range.
    EXPECT_EQ(rozsah_bez_koty(*p, Posuny{std::nullopt, std::nullopt, 500.0}, 150), std::nullopt);
    EXPECT_EQ(rozsah_bez_koty(*p, Posuny{}, 150), std::nullopt);
    EXPECT_EQ(kde_bez_koty(*p, Posuny{}, 150), QString());
    // A point on a segment's edge: the segment given wins over the lookup.
    EXPECT_EQ(rozsah_bez_koty(*p, Posuny{0.0, std::nullopt, 500.0}, 110, 1), (std::pair{100.0, 620.0}));
}

TEST(DielPravidla, AlignedViewModels) {
    auto model = [](double x0, double dlzka, std::vector<std::pair<double, double>> zlomy, double s = 1.0) {
        return s_modelom(StavbaPohladu(u"1"_s).obrys(x0, 0, x0 + dlzka, 10, zlomy), s).p;
    };
    // Breaks are compared by their distance from the view's left edge: 640 in a view starting at
    // 500 matches 140 here, while 640.1 does not.
    const auto a = model(0, 300, {{140, 150}});
    struct Pripad {
        const char* popis;
        std::shared_ptr<Pohlad11> b;
        bool ocak;
    } pripady[] = {
        {"stacked at the same x", model(0.4, 300, {{140.4, 150.4}}), true},
        {"shifted 0.8 along x, same width", model(0.8, 300, {{140.8, 150.8}}), true},
        {"elsewhere on the sheet, the same breaks", model(500, 300, {{640, 650}}), true},
        {"elsewhere, a break 0.1 off", model(500, 300, {{640.1, 650.1}}), false},
        {"another scale", model(0, 300, {{140, 150}}, 2.0), false},
        {"another segment count", model(0, 300, {}), false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_zarovnane(*a, *c.b), c.ocak);
    }
    // Unbroken views count only when stacked.
    EXPECT_TRUE(_zarovnane(*model(0, 300, {}), *model(0.3, 300, {})));
    // Without breaks, equal width alone does not make views at different places on the sheet
    // aligned.
    EXPECT_FALSE(_zarovnane(*model(0, 300, {}), *model(500, 300, {})));
}

}  // namespace diel_pravidla_test
