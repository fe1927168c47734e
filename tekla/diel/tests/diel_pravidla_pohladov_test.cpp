// The interpreter's rules of the part-wide preparation and the view pass:
// length from bare views, drawn orientation, pattern symbols, broken twins,
// holes of another part, borrowed scales, axonometric and bare views, the
// checks of a classified view, flange-view corners, crosses, dimension feet,
// web openings, break gaps and taper lines. Bounds are tested on both sides
// with binary-exact values where the rule compares with a tolerance.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tekla/diel/pohlady.hpp"
#include "tekla/diel/pravidla_dlzka.hpp"
#include "tekla/diel/pravidla_dlzka_detail.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/priprava_detail.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "testsupport/qt_print.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace diel_pravidla_pohladov_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::zlomy;
using namespace tekla::symboly_dier;
using namespace tekla::zahlbenia;
using namespace tekla::diel;
using namespace tekla::testy;

using drawing::diery::Obrys;

namespace {

using namespace Qt::StringLiterals;

// Leaving the line type out gives a solid line, which the tables below rely on wherever only the
// geometry matters.
Ciara ciara(double x1, double y1, double x2, double y2, const QString& lt = {}) { return Ciara{x1, y1, x2, y2, lt}; }

// Sets just the value and the direction; the other fields keep their defaults, so use it only for
// rules that read these two.
Kota kota(double hodnota, bool vodorovna) {
    Kota k;
    k.hodnota = hodnota;
    k.vodorovna = vodorovna;
    return k;
}

// Each triple is x, y and the arc radius at that point, with 0 for a plain corner. The radius may
// be negative.
Obrys obrys(std::initializer_list<std::array<double, 3>> b) {
    Obrys o;
    for (const auto& [x, y, r] : b) o.push_back(drawing::diery::bod(x, y, r));
    return o;
}

// The number of arcs and their geometry are separate arguments and nothing here ties them
// together. A row that means real arcs has to pass both, while a count without geometry is a case
// of its own in the test of hole groups.
Bolt skupina(std::vector<Kruh> kruhy, std::vector<Usecka> ciary = {}, int obluky = 0, std::vector<KruhG> oblukyg = {}) {
    Bolt b;
    b.kruhy = std::move(kruhy);
    b.ciary = std::move(ciary);
    b.obluky = obluky;
    b.oblukyg = std::move(oblukyg);
    return b;
}

// A part record with the working state over it, for the phases.
struct Diel {
    Vysledok r;
    // The state points into the record beside it. A copied or moved Diel would still point at the
    // record of the object it came from, so create it in place and keep it there.
    Stav st;
    Diel(const char* code, double dlzka, double h, double b) : r(QStringLiteral("P1"), 1, QStringLiteral("X"), dlzka) {
        r.kod = QString::fromUtf8(code);
        r.h = h;
        r.b = b;
        // Starts as an empty list so that failures put off by a phase are collected here and can
        // be compared afterwards.
        r._mak = QStringList{};
        st.r = &r;
        st.code = r.kod;
        st.h = h;
        st.b = b;
        st.tf_t = 10.0;
        // The phase tests below draw their views at 1:10, and this matches them; a view drawn at
        // another scale needs its own value.
        st.mierka = 10.0;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Length from whole-view dimensions

TEST(DielPravidlaPohladov, SolidLinesAndWallThicknesses) {
    // One solid line is enough, wherever it stands in the list. Hidden and axis lines do not
    // count, and a view without lines has none.
    const struct {
        const char* popis;
        std::vector<Ciara> segs;
        bool plna;
    } pripady[] = {
        {"no lines", {}, false},
        {"hidden and axis lines only", {ciara(0, 0, 10, 0, SKRYTA), ciara(0, 5, 10, 5, OS)}, false},
        {"one solid line among hidden ones", {ciara(0, 0, 10, 0, SKRYTA), ciara(0, 5, 10, 5)}, true},
    };
    for (const auto& p : pripady) {
        TPohlad tv;
        tv.segs = p.segs;
        EXPECT_EQ(_ma_plnu_ciaru(tv), p.plna) << p.popis;
    }
    // Only the channel and the angle give wall thicknesses, in the order in which they were passed
    // in. The angle keeps both values even when they are equal, and the other codes give an empty
    // list and not zeros.
    EXPECT_EQ(hrubky_stien(u"U"_s, 6, 9), (std::vector<std::optional<double>>{6.0, 9.0}));
    EXPECT_EQ(hrubky_stien(u"L"_s, 10, 10), (std::vector<std::optional<double>>{10.0, 10.0}));
    EXPECT_TRUE(hrubky_stien(u"I"_s, 6, 9).empty());
    EXPECT_TRUE(hrubky_stien(u"B"_s, 0, 0).empty());
}

TEST(DielPravidlaPohladov, LengthFromBareViewDimensions) {
    // Section h 200, b 100.
    const struct {
        const char* popis;
        // Empty and zero entries are skipped first, then values within 1.0 of h or b are taken as
        // section sizes, and what is left must be a single distinct value. So {99, 800} gives 800
        // because 99 is b - 1, while {800, 850} gives nothing because two lengths remain.
        std::vector<std::optional<double>> cel;
        std::optional<double> dlzka;
    } pripady[] = {
        {"one value", {800.0}, 800.0},
        {"the same value twice counts once", {800.0, 800.0}, 800.0},
        {"two different values", {800.0, 850.0}, std::nullopt},
        {"none and zero contribute nothing", {std::nullopt, 0.0, 800.0}, 800.0},
        {"no value", {}, std::nullopt},
        {"h + 1.0 is the section height", {201.0}, std::nullopt},
        {"h + 1.01 is a length", {201.01}, 201.01},
        {"b - 1.0 is the section width, the other value stays", {99.0, 800.0}, 800.0},
    };
    for (const auto& p : pripady) EXPECT_EQ(dlzka_z_holych(p.cel, 200, 100), p.dlzka) << p.popis;

    // Drawn 80 long at 1:10, the rectangle agrees with its own dimension of 800. The second view
    // differs by its hole, so the hole is what turns the answer.
    const TPohladPtr holy = StavbaPohladu("1").obdlznik(0, 0, 80, 10).kota_x(0, 80, 800).ptr();
    const TPohladPtr s_dierou = StavbaPohladu("2").obdlznik(0, 20, 80, 30).diera(40, 25, 2).kota_x(0, 80, 800).ptr();
    EXPECT_TRUE(_all_bare_rectangles({holy}, 10.0, 100, 100, u"B"_s, 0, 0));
    EXPECT_FALSE(_all_bare_rectangles({holy, s_dierou}, 10.0, 100, 100, u"B"_s, 0, 0));
    EXPECT_FALSE(_all_bare_rectangles({s_dierou, holy}, 10.0, 100, 100, u"B"_s, 0, 0));
    // No views at all also gives true. The answer alone therefore does not tell a caller that
    // there was a bare view.
    EXPECT_TRUE(_all_bare_rectangles({}, 10.0, 100, 100, u"B"_s, 0, 0));
}

// ---------------------------------------------------------------------------
// Drawn orientation

TEST(DielPravidlaPohladov, LengthAlongXOrAlongY) {
    const struct {
        const char* popis;
        // Each entry is the length along x, the height, and a flag for a broken view without a
        // whole dimension. With the flag set the length is not the true one, so only the height
        // can be compared with L.
        std::vector<Rozmery> rz;
        double L;
        // The flagged view 450 × 120 counts as lengthwise for L 900, because its height is clearly
        // not the length, but its x extent confirms nothing. At a height of 900.5 the same kind of
        // view is upright, being only 0.5 from L.
        bool lengthwise, height, x_extent;
    } pripady[] = {
        {"no measured view", {}, 800, false, false, false},
        {"800 long matches 801 (exactly 1.0)", {{800, 200, false}}, 801, true, false, true},
        {"800 long does not match 801.01", {{800, 200, false}}, 801.01, false, false, false},
        {"broken without a whole dimension, 120 high, length 900", {{450, 120, true}}, 900, true, false, false},
        {"broken without a whole dimension, 900.5 high", {{450, 900.5, true}}, 900, false, true, false},
        {"upright: height is the length", {{200, 1000, false}}, 1000, false, true, false},
        {"second view decides", {{200, 300, false}, {1000, 200, false}}, 1000, true, false, true},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(_drawn_lengthwise(p.rz, p.L), p.lengthwise) << p.popis;
        EXPECT_EQ(_height_matches_length(p.rz, p.L), p.height) << p.popis;
        EXPECT_EQ(_x_extent_matches_length(p.rz, p.L), p.x_extent) << p.popis;
    }
    EXPECT_TRUE(_length_dimensions_vertical({kota(1000, false), kota(1000, false)}));
    // One horizontal dimension among the length dimensions is enough to refuse; they must all be
    // vertical.
    EXPECT_FALSE(_length_dimensions_vertical({kota(1000, false), kota(1000, true)}));
}

TEST(DielPravidlaPohladov, WholeDimensionOfAnAlignedView) {
    // tv has its own whole dimension: it is never its own aligned view. The
    // view off to the right is not aligned; the one under it without a
    // whole dimension is skipped; the next aligned one gives 1000.
    const TPohladPtr tv = StavbaPohladu("1").obdlznik(0, 0, 100, 20).kota_x(0, 100, 999).ptr();
    const TPohladPtr vedla = StavbaPohladu("2").obdlznik(200, 0, 300, 20).kota_x(200, 300, 1200).ptr();
    const TPohladPtr bez_koty = StavbaPohladu("3").obdlznik(0, -40, 100, -30).ptr();
    const TPohladPtr pod = StavbaPohladu("4").obdlznik(0, -80, 100, -70).kota_x(0, 100, 1000, -85).ptr();
    // Also aligned and also dimensioned, but later in the list. Its 1001 would show up if the
    // search did not stop at the first match.
    const TPohladPtr dalsi = StavbaPohladu("5").obdlznik(0, -120, 100, -110).kota_x(0, 100, 1001, -125).ptr();
    EXPECT_EQ(_aligned_whole_dimension(tv, {tv, vedla, bez_koty, pod, dalsi}), 1000.0);
    // The list holds the view itself, one off to the side and one without a dimension, so neither
    // 999 nor 1200 may come back.
    EXPECT_EQ(_aligned_whole_dimension(tv, {tv, vedla, bez_koty}), std::nullopt);
    EXPECT_EQ(_aligned_whole_dimension(tv, {tv}), std::nullopt);
}

// ---------------------------------------------------------------------------
// Pattern symbols of floor plates

TEST(DielPravidlaPohladov, PatternFiguresAgainstTheOutlineBox) {
    // The sides are given as x from, x to, y from, y to. A figure touches the box as soon as one
    // of its points is nearer than 0.02 to a side; the limit itself is outside, so 0.019 touches
    // and 0.02 does not.
    const Ramcek box{0, 100, 0, 50};
    const struct {
        const char* popis;
        std::vector<std::pair<double, double>> body;
        bool dotyka;
    } pripady[] = {
        {"0.019 from the left side", {{0.019, 20}, {10, 25}}, true},
        {"exactly 0.02 from the left side", {{0.02, 20}, {10, 25}}, false},
        {"0.019 below the top", {{30, 50 - 0.019}}, true},
        {"free inside", {{30, 20}, {40, 30}}, false},
        {"on the right side", {{100, 20}}, true},
        {"no points", {}, false},
    };
    for (const auto& p : pripady) EXPECT_EQ(_touches_outline_box(p.body, box), p.dotyka) << p.popis;

    // Solid lines 0..2, then one arc chord (index 3).
    const std::vector<Usecka> pla{{0, 0, 0.001, 10}, {0, 0, 10, 0}, {0, 0, 5, 5}, {1, 1, 4, 3}};
    const struct {
        const char* popis;
        // Indices into the segment list, as a connected figure would hold them. The last argument
        // of the call, 3, is where the arc chords begin: index 3 rises from (1, 1) to (4, 3) and
        // is oblique, yet it is left out for its position.
        std::vector<std::size_t> comp;
        bool sikme;
    } figury[] = {
        {"dx exactly 0.001 is vertical", {0}, false},
        {"axis-parallel lines only", {0, 1}, false},
        {"one oblique solid line", {0, 2}, true},
        {"an oblique arc chord never counts", {1, 3}, false},
    };
    for (const auto& p : figury) EXPECT_EQ(_has_oblique_segment(p.comp, pla, 3), p.sikme) << p.popis;
}

// ---------------------------------------------------------------------------
// Broken views: the true length from a twin view

TEST(DielPravidlaPohladov, TwinBrokenViewLength) {
    const TPohladPtr v = StavbaPohladu("1").obrys(10, 0, 60, 10, {{30, 31}}).ptr();
    // Builds a model from one common view and then overwrites its ends and breaks, so a row
    // controls exactly the values that are compared. The lists below take raw pointers, so the
    // returned shared pointer must stay alive during the call.
    const auto m = [&](double X0, double X1, std::vector<double> zlomy) {
        auto p = std::make_shared<Pohlad11>(v, 10);
        p->X0 = X0;
        p->X1 = X1;
        p->zlomy_k = std::move(zlomy);
        return p;
    };
    // The view being unfolded: ends 10.5 and 60.2, one break 30..31, 1:10.
    const auto p_ = m(10.5, 60.2, {30, 31});
    const auto twin = m(10, 60, {30, 31});
    // 500 + ((60.2 - 60) - (10.5 - 10)) × 10
    EXPECT_DOUBLE_EQ(*_twin_view_lengths({{twin.get(), 10, 500.0}}, *p_, 10), 497.0);

    // The view whose length is sought: ends at 10 and 20, one break at 14..15. The rows change one
    // property of the twin at a time.
    const auto ref = m(10, 20, {14, 15});
    const struct {
        const char* popis;
        std::shared_ptr<Pohlad11> q;
        double s2;
        std::optional<double> c;
        // The twin's length is corrected by the difference of the ends times the scale. A twin
        // ending at 21 gives 300 + (20 - 21) × 10 = 290, and one starting at 9 gives 300 - (10 -
        // 9) × 10 = 290. Ends may differ by 1.0 at most and breaks by about 0.05; beyond that the
        // view is no twin.
        std::optional<double> dlzka;
    } pripady[] = {
        {"same ends, scale and break", m(10, 20, {14, 15}), 10, 300.0, 300.0},
        {"scale 10.0000000005 is equal", m(10, 20, {14, 15}), 10.0000000005, 300.0, 300.0},
        {"scale 10.000001 is not", m(10, 20, {14, 15}), 10.000001, 300.0, std::nullopt},
        {"right end exactly 1.0 off", m(10, 21, {14, 15}), 10, 300.0, 290.0},
        {"right end 1.0001 off", m(10, 21.0001, {14, 15}), 10, 300.0, std::nullopt},
        {"left end exactly 1.0 off", m(9, 20, {14, 15}), 10, 300.0, 290.0},
        {"break 0.04 off", m(10, 20, {14.04, 15}), 10, 300.0, 300.0},
        {"break 0.06 off", m(10, 20, {14.06, 15}), 10, 300.0, std::nullopt},
        {"two breaks against one", m(10, 20, {14, 15, 16, 17}), 10, 300.0, std::nullopt},
        {"whole dimension 0 is passed over", m(10, 20, {14, 15}), 10, 0.0, std::nullopt},
        {"no whole dimension", m(10, 20, {14, 15}), 10, std::nullopt, std::nullopt},
    };
    for (const auto& p : pripady) {
        const std::optional<double> d = _twin_view_lengths({{p.q.get(), p.s2, p.c}}, *ref, 10);
        // Stops the test on a mismatch, so that the expected value is read below only when both
        // sides have one.
        ASSERT_EQ(d.has_value(), p.dlzka.has_value()) << p.popis;
        if (d) {
            EXPECT_DOUBLE_EQ(*d, *p.dlzka) << p.popis;
        }
    }
    // The first matching view in order supplies the length.
    const auto a = m(10, 20, {14, 15}), b = m(10, 20, {14, 15});
    // The first entry matches but has no length, so it is passed over and the search goes on; the
    // second supplies 700 and the 800 behind it is not reached.
    EXPECT_EQ(_twin_view_lengths({{a.get(), 10, std::nullopt}, {a.get(), 10, 700.0}, {b.get(), 10, 800.0}}, *ref, 10),
              700.0);
}

TEST(DielPravidlaPohladov, HolesDrawnOnlyAsCrosses) {
    const TPohladPtr kruhy = StavbaPohladu("1").obdlznik(0, 0, 10, 5).diera(5, 2, 1).ptr();
    const TPohladPtr krize = StavbaPohladu("2").obdlznik(0, 0, 10, 5).kriz(5, 2, 0.2, 1).ptr();
    const TPohladPtr nic = StavbaPohladu("3").obdlznik(0, 0, 10, 5).ptr();
    // A bolt of the next part, wholly beyond the drawn end, beside the crosses.
    const TPohladPtr sused = StavbaPohladu("4").obdlznik(0, 0, 10, 5).kriz(5, 2, 0.2, 1).diera(12, 2, 1).ptr();
    // The circle at 10.5 with radius 1 spans 9.5..11.5 and so reaches over the part's end at 10.
    // It still counts as the part's own, unlike the one at 12, which begins at 11.
    const TPohladPtr na_konci = StavbaPohladu("5").obdlznik(0, 0, 10, 5).kriz(5, 2, 0.2, 1).diera(10.5, 2, 1).ptr();
    // A slot drawn as its two sides and two half circles, and one drawn as
    // a closed outline of chords: lines, but no cross.
    TPohladPtr strany = StavbaPohladu("6").obdlznik(0, 0, 10, 5).ptr();
    // The arcs are given both as geometry and as the count 2. The two level sides are lines of a
    // hole group, and they must not be mistaken for the arms of a cross.
    strany->bolty.push_back(Bolt{1, {}, {{4, 1.1, 6, 1.1}, {4, 2.9, 6, 2.9}}, {{4, 2, 0.9}, {6, 2, 0.9}}, 2});
    TPohladPtr tetivy = StavbaPohladu("7").obdlznik(0, 0, 10, 5).ptr();
    {
        Bolt b{1, {}, {}, {}, 0};
        std::vector<std::pair<double, double>> body;
        // Nine points of the left half circle, from the top at 90° round to the bottom at 270°.
        // The next loop takes the right half from the bottom back to the top, so the points run
        // once round the slot without a jump.
        for (int k = 0; k <= 8; ++k) body.push_back({4 + 0.9 * std::cos(std::numbers::pi / 2 + std::numbers::pi * k / 8), 2 + 0.9 * std::sin(std::numbers::pi / 2 + std::numbers::pi * k / 8)});
        for (int k = 0; k <= 8; ++k) body.push_back({6 + 0.9 * std::cos(-std::numbers::pi / 2 + std::numbers::pi * k / 8), 2 + 0.9 * std::sin(-std::numbers::pi / 2 + std::numbers::pi * k / 8)});
        // The remainder joins the last point to the first and closes the outline. The 18 points
        // give 18 lines: eight chords on each half circle and the two long sides.
        for (std::size_t i = 0; i < body.size(); ++i)
            b.ciary.push_back({body[i].first, body[i].second, body[(i + 1) % body.size()].first, body[(i + 1) % body.size()].second});
        tetivy->bolty.push_back(b);
    }
    const struct {
        const char* popis;
        Pohlady vs;
        // The two answers are independent. Holes are drawn only as crosses when the first is true
        // and the second false, which is how the next part's circle beyond the end must leave the
        // result.
        bool ciary, kruhy;
    } pripady[] = {
        {"crosses only", {krize, nic}, true, false},
        {"circles in one view, crosses in another", {kruhy, krize}, true, true},
        {"no hole groups", {nic}, false, false},
        {"crosses and the next part's circle beyond the end", {sused}, true, false},
        {"crosses and a circle over the end", {na_konci}, true, true},
        {"a slot of sides and arcs", {strany}, false, false},
        {"a slot of chords", {tetivy}, false, false},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(_views_have_crosses(p.vs), p.ciary) << p.popis;
        EXPECT_EQ(_views_have_circles(p.vs), p.kruhy) << p.popis;
    }
}

// ---------------------------------------------------------------------------
// Holes of another part beyond the ends; borrowed scales

TEST(DielPravidlaPohladov, HoleGroupsBeyondThePartEnds) {
    // The part's solid lines span drawn x 0..100.
    const struct {
        const char* popis;
        std::vector<Kruh> kruhy;
        std::vector<Usecka> ciary;
        // A group belongs to another part only when all its circles and all its lines lie beyond
        // the ends by more than 0.05. A circle at 105 with radius 4.96 begins at 100.04 and stays;
        // with 4.94 it begins at 100.06 and is beyond. Different circles may lie beyond different
        // ends.
        bool mimo;
    } pripady[] = {
        {"circle edge 0.04 beyond the right end", {{105, 5, 4.96, {}}}, {}, false},
        {"circle edge 0.06 beyond the right end", {{105, 5, 4.94, {}}}, {}, true},
        {"one beyond each end", {{110, 5, 2, {}}, {-10, 5, 2, {}}}, {}, true},
        {"one beyond, one inside", {{110, 5, 2, {}}, {50, 5, 2, {}}}, {}, false},
        {"a cross line reaching back over the end", {{110, 5, 2, {}}}, {{99, 5, 120, 5}}, false},
        {"cross lines beyond the end too", {{110, 5, 2, {}}}, {{105, 5, 115, 5}}, true},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(_circles_beyond_ends(p.kruhy, 0, 100) && _crosses_beyond_ends(p.ciary, 0, 100), p.mimo) << p.popis;
    // A group without lines must pass this half of the test, or a neighbour's plain circles could
    // never be recognised.
    EXPECT_TRUE(_crosses_beyond_ends({}, 0, 100));

    // Removed holes at x 110 and 120 (y 5 and 15); a remaining hole at y 15.
    const std::vector<double> xs_m{110, 120}, ys_m{5, 15}, ys_ost{15};
    EXPECT_TRUE(_foot_at_removed_x(100, 110, xs_m, 0, 100)) << "from the end to a removed hole";
    EXPECT_TRUE(_foot_at_removed_x(110.05, 50, xs_m, 0, 100)) << "within 0.05 of it, the first foot";
    EXPECT_FALSE(_foot_at_removed_x(100, 110.06, xs_m, 0, 100)) << "more than 0.05 from every removed hole";
    // Both feet stand on the part's ends, and the removed x equals one of them. A dimension of the
    // part itself must not be lost because a foreign hole happens to share its end.
    EXPECT_FALSE(_foot_at_removed_x(0, 100, {100}, 0, 100)) << "at a removed x but not beyond the end";
    EXPECT_TRUE(_foot_at_removed_y(0, 5, ys_m, ys_ost)) << "a removed hole's y only";
    // A dimension to y 15 is still needed by the remaining hole, so a y counts only when no
    // remaining hole shares it.
    EXPECT_FALSE(_foot_at_removed_y(0, 15, ys_m, ys_ost)) << "also a remaining hole's y";
    EXPECT_TRUE(_foot_at_removed_y(0, 15, ys_m, {})) << "every group removed";
}

TEST(DielPravidlaPohladov, ScalesOfTheOtherViews) {
    using M = std::vector<std::optional<double>>;
    // Repeated scales are reported once, in the order in which they first appear and not sorted;
    // empty and zero entries are dropped.
    EXPECT_EQ(_other_view_scales(M{10.0, 10.0, 5.0}), (std::vector<double>{10, 5}));
    EXPECT_EQ(_other_view_scales(M{std::nullopt, 0.0, 20.0, 10.0}), (std::vector<double>{20, 10}));
    EXPECT_EQ(_other_view_scales(M{std::nullopt, 0.0}), std::vector<double>{});
    // Without the view itself and its own scale.
    EXPECT_EQ(_other_view_scales(M{5.0, 10.0, 10.0, 20.0}, 3, 10.0), (std::vector<double>{5}));
    // Index 0 is the view itself and the other entry equals its own scale, so nothing is left to
    // borrow.
    EXPECT_EQ(_other_view_scales(M{10.0, 10.0}, 0, 10.0), std::vector<double>{});

    // Both functions are checked against the same rows, as they share one rule: within 1.0 of h or
    // b, limit included. A section size of zero is skipped, otherwise a value of 0 would match it
    // with a difference of 0.
    const struct {
        const char* popis;
        double v, h, b;
        bool sedi;
    } pripady[] = {
        {"exactly 1.0 from h", 201, 200, 100, true},
        {"1.01 from h and far from b", 201.01, 200, 100, false},
        {"within 1.0 of b", 99.5, 200, 100, true},
        {"h and b zero are never tried", 0, 0, 0, false},
    };
    for (const auto& p : pripady) {
        EXPECT_EQ(_height_fits_section(p.v, p.h, p.b), p.sedi) << p.popis;
        EXPECT_EQ(_length_fits_section(p.v, p.h, p.b), p.sedi) << p.popis;
    }
}

// ---------------------------------------------------------------------------
// Views without a scale

TEST(DielPravidlaPohladov, AxonometricViews) {
    const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
    // Directions only one degree off level. They still count as oblique, and 1° and 179° as two
    // different directions.
    const double c1 = std::cos(std::numbers::pi / 180), s1 = std::sin(std::numbers::pi / 180);
    const struct {
        const char* popis;
        std::vector<Ciara> pl;
        // Either of two signs is enough: two oblique directions, or oblique lines making up more
        // than half of the solid length. The isometric row has only 30 of 230 oblique but two
        // directions. A single direction fails with 10 of 110 and passes with 50 of 60.
        bool axo;
    } pripady[] = {
        {"no solid lines", {}, false},
        {"isometric: 30° and 150° below half the length",
         {ciara(0, 0, 100, 0), ciara(0, 0, 0, 100), ciara(0, 0, 15 * c30, 15 * s30), ciara(0, 0, -15 * c30, 15 * s30)},
         true},
        {"one oblique direction below half", {ciara(0, 0, 100, 0), ciara(0, 0, 10 * c30, 10 * s30)}, false},
        {"one oblique direction above half", {ciara(0, 0, 10, 0), ciara(0, 0, 50 * c30, 50 * s30)}, true},
        {"1° and 179° are two directions",
         {ciara(0, 0, 100, 0), ciara(0, 0, 10 * c1, 10 * s1), ciara(0, 0, -10 * c1, 10 * s1)},
         true},
        {"a rise of exactly 0.001 is level", {ciara(0, 0, 10, 0.001), ciara(0, 0, 10, 0.001)}, false},
        {"zero-length lines", {ciara(5, 5, 5, 5)}, false},
    };
    for (const auto& p : pripady) EXPECT_EQ(_axonometricky(p.pl), p.axo) << p.popis;
    // Only the 3-4-5 line adds its length. The level line and the one rising by exactly 0.001 add
    // nothing.
    EXPECT_DOUBLE_EQ(_oblique_solid_length({ciara(0, 0, 3, 4), ciara(0, 0, 10, 0), ciara(0, 0, 10, 0.001)}), 5.0);
    // A rise of exactly 0.001 is no axis-parallel line either.
    EXPECT_FALSE(_all_axis_parallel({ciara(0, 0, 10, 0.001)}));
    // A rise of 0.0009 is still level. Together with the line above this leaves exactly 0.001 in
    // neither class, so the two rules are not each other's opposite.
    EXPECT_TRUE(_all_axis_parallel({ciara(0, 0, 10, 0.0009), ciara(3, 0, 3, 10)}));
}

TEST(DielPravidlaPohladov, BareViewsWithoutAScale) {
    // Returns a new builder on each call, so whatever one row adds does not carry over into the
    // next.
    const auto zaklad = [] { return StavbaPohladu("1").obdlznik(0, 0, 100, 10).ciara(0, 4, 100, 4).os(-2, 5, 102, 5); };
    const struct {
        const char* popis;
        StavbaPohladu b;
        bool holy;
    } pripady[] = {
        {"solid axis-parallel lines and a centre line", zaklad(), true},
        {"one hidden line", zaklad().skryta(0, 2, 100, 2), false},
        {"an ellipse", zaklad().elipsa(40, 2, 60, 8), false},
        {"an outline arc", zaklad().obluk(50, 5, 2, 0, 90), false},
        {"a circle", zaklad().diera(50, 5, 2), false},
        {"a bolt line", zaklad().os_skrutky(50, 0, 50, 10), false},
        {"an oblique solid line", zaklad().ciara(0, 0, 10, 10), false},
        {"no solid line", StavbaPohladu("1").os(0, 5, 100, 5), false},
    };
    for (const auto& p : pripady) {
        const TPohlad tv = p.b.pohlad();
        EXPECT_EQ(_holy_bez_mierky(tv), p.holy) << p.popis;
    }
    Bolt obluk;
    obluk.oblukyg = {{5, 5, 1}};
    obluk.obluky = 1;
    // An arc alone is hole geometry, and a group that draws nothing beside it does not hide it.
    EXPECT_TRUE(_draws_hole_geometry({Bolt{}, obluk}));
    EXPECT_FALSE(_draws_hole_geometry({Bolt{}}));
    // The DASHDOT type is neither solid nor the axis type this rule accepts, so a single line of
    // it makes the answer false.
    EXPECT_FALSE(_only_solid_or_axis_lines({ciara(0, 0, 1, 0), ciara(0, 1, 1, 1, u"DASHDOT"_s)}));
}

// ---------------------------------------------------------------------------
// Checks of a classified view

TEST(DielPravidlaPohladov, ArcsOfHoleGroups) {
    // Shares its centre and radius with the arc {5, 5, 1} used in the rows, so that arc reads as
    // part of a drawn circle.
    const Kruh k{5, 5, 1, {}};
    const Bolt oval = StavbaPohladu("1").oval(10, 20, 5, 4).pohlad().bolty.front();
    const struct {
        const char* popis;
        std::vector<Bolt> bolty;
        QString plocha;
        // A single arc is explained by a circle in its group, or by the view being a flange view,
        // where it needs no circle. Two arcs have to form an oval; a flange view does not excuse
        // them.
        bool nevysvetlene;
    } pripady[] = {
        {"one arc with a circle", {skupina({k}, {}, 1, {{5, 5, 1}})}, u"v"_s, false},
        {"one arc without circles in a flange view", {skupina({}, {}, 1, {{5, 5, 1}})}, u"p"_s, false},
        {"one arc without circles in a web view", {skupina({}, {}, 1, {{5, 5, 1}})}, u"v"_s, true},
        {"two arcs that are no oval, flange view", {skupina({k}, {}, 2, {{5, 5, 1}, {9, 9, 3}})}, u"p"_s, true},
        {"an oval", {oval}, u"v"_s, false},
        {"no arcs", {skupina({k})}, u"v"_s, false},
    };
    for (const auto& p : pripady) EXPECT_EQ(_has_unexplained_arcs(p.bolty, p.plocha), p.nevysvetlene) << p.popis;
    // Only the number of arcs is set here, without geometry, and that is already enough. Lines on
    // their own, two lines below, are not.
    EXPECT_TRUE(_has_hole_or_arc({Bolt{}, skupina({}, {}, 1)}));
    EXPECT_TRUE(_has_hole_or_arc({skupina({k})}));
    EXPECT_FALSE(_has_hole_or_arc({skupina({}, {{0, 0, 1, 1}})}));
}

TEST(DielPravidlaPohladov, ResidualOfAViewWithHoles) {
    const struct {
        const char* popis;
        double zvysok;
        bool diery, desatinne;
        // Empty when there is nothing to report: no holes, or a residual of no more than 0.3.
        // Otherwise the flag is true for a plain note within the tolerance and false for a text
        // that asks for a check.
        std::optional<SpravaZvysku> sprava;
    } pripady[] = {
        {"exactly 0.3", 0.3, true, false, std::nullopt},
        {"no holes", 5.0, false, false, std::nullopt},
        {"whole mm, equal to the tolerance", 1.0, true, false,
         SpravaZvysku{u"pohľad 2: kresba a zaokrúhlené kóty sa líšia o 1.0 mm — poloha dier z presnej kresby (v " u"tolerancii výroby)"_s,
                      true}},
        {"whole mm, above the tolerance", 1.04, true, false,
         SpravaZvysku{u"pohľad 2: kresba a zaokrúhlené kóty sa líšia o 1.0 mm — poloha dier z presnej kresby, overiť"_s,
                      false}},
        {"decimals, within the tolerance", 0.45, true, true,
         SpravaZvysku{u"pohľad 2: kóty sa nesčítajú presne (odchýlka 0.5 mm) — poloha dier ±0.5 mm (v tolerancii " u"výroby)"_s,
                      true}},
        {"decimals, above the tolerance", 1.25, true, true,
         SpravaZvysku{u"pohľad 2: kóty sa nesčítajú presne (odchýlka 1.2 mm) — poloha dier ±1.2 mm, overiť"_s, false}},
    };
    for (const auto& p : pripady) {
        // The tolerance of 1.0 is compared with the unrounded residual, while the text shows one
        // decimal. So 1.04 is printed as 1.0 and still counts as above it. The text follows the
        // exact value as well: 0.45 prints as 0.5 and the tie 1.25 as 1.2.
        const auto s = sprava_zvysku(u"2"_s, p.zvysok, p.diery, p.desatinne, 1.0);
        ASSERT_EQ(s.has_value(), p.sprava.has_value()) << p.popis;
        if (s) {
            EXPECT_EQ(s->text, p.sprava->text) << p.popis;
            EXPECT_EQ(s->info, p.sprava->info) << p.popis;
        }
    }
}

TEST(DielPravidlaPohladov, OutlineViewsAndKnownShifts) {
    const TPohladPtr holy = StavbaPohladu("1").obdlznik(0, 0, 80, 10).ptr();
    const TPohladPtr s_dierou = StavbaPohladu("2").obdlznik(0, 20, 80, 30).diera(40, 25, 2).ptr();
    // Has only an axis line and therefore no outline. It must neither be counted nor stop the
    // others from being bare.
    const TPohladPtr bez_obrysu = StavbaPohladu("3").os(0, 50, 80, 50).ptr();
    EXPECT_EQ(_count_outline_views({holy, s_dierou, bez_obrysu}), 2);
    EXPECT_EQ(_count_outline_views({bez_obrysu}), 0);
    EXPECT_TRUE(_all_outline_views_bare({bez_obrysu}, {std::nullopt}, {})) << "no view has an outline";
    // The scales run parallel to the views. The view without an outline has none, which does no
    // harm because it is left out.
    EXPECT_TRUE(_all_outline_views_bare({holy, bez_obrysu}, {10.0, std::nullopt}, {}));
    EXPECT_FALSE(_all_outline_views_bare({holy, s_dierou}, {10.0, 10.0}, {}));

    using P = std::vector<std::optional<double>>;
    EXPECT_TRUE(_all_shifts_known(P{}));
    EXPECT_TRUE(_all_shifts_known(P{0.0, 120.0}));
    // A shift of 0.0 is a known one and differs from an empty entry, so the values must not be
    // tested as true or false.
    EXPECT_FALSE(_all_shifts_known(P{0.0, std::nullopt, 120.0}));
}

// ---------------------------------------------------------------------------
// Flange-view corners, crosses, dimension feet, the front view

TEST(DielPravidlaPohladov, MarksCrossesAndDimensionFeet) {
    EXPECT_TRUE(_near_flange_view_corner(101.0, {0.0, 100.0})) << "exactly 1.0";
    EXPECT_FALSE(_near_flange_view_corner(101.0001, {0.0, 100.0})) << "1.0001";
    EXPECT_FALSE(_near_flange_view_corner(50.0, {})) << "no flange view";

    const std::vector<KruhZnacky> kr{{0, 0, 1}, {20, 5, 1}};
    // The limit of 0.001 is strict and holds for x and y separately, so an offset of exactly 0.001
    // in either one makes it a new cross.
    EXPECT_TRUE(_plus_at_known_cross({0.0009, 0, 1}, kr));
    EXPECT_FALSE(_plus_at_known_cross({0.001, 0, 1}, kr)) << "0.001 apart in x";
    EXPECT_FALSE(_plus_at_known_cross({0, 0.001, 1}, kr)) << "0.001 apart in y";
    EXPECT_FALSE(_plus_at_known_cross({0, 0, 1}, {})) << "no crosses";

    EXPECT_TRUE(_circle_at_cross(0.001, 0, {{0, 0, 0, {}}})) << "radius 0 catches within 0.001";
    EXPECT_FALSE(_circle_at_cross(0.0011, 0, {{0, 0, 0, {}}}));
    // The reach grows with the circle: 5 % of a radius of 10 is 0.5, and the point is exactly that
    // far away. For a radius of 0 the fixed 0.001 above takes over.
    EXPECT_TRUE(_circle_at_cross(10.5, 10, {{10, 10, 10, {}}})) << "within 5 % of the radius";
    EXPECT_FALSE(_circle_at_cross(0, 0, {})) << "a group without circles";

    // View drawn from x -100 to 0.
    EXPECT_TRUE(_feet_within_view(-100, 0.6, -100, 0)) << "exactly 0.6 beyond X1";
    EXPECT_FALSE(_feet_within_view(-100, 0.61, -100, 0));
    // Both feet are checked: -50 is well inside, but -100.61 lies 0.61 beyond the left end.
    EXPECT_FALSE(_feet_within_view(-100.61, -50, -100, 0));

    const TPohladPtr v = StavbaPohladu("1").obdlznik(0, 0, 80, 10).ptr();
    // Three models of the same drawing, equal in content. The expectations compare addresses, so
    // they tell which entry was picked.
    const Pohlad11 a(v, 10), b(v, 10), c(v, 10);
    std::vector<PohladDielu> pp(3);
    pp[0].plocha = u"p"_s, pp[0].p = &a;
    pp[1].plocha = u"f"_s, pp[1].p = &b;
    pp[2].plocha = u"v"_s, pp[2].p = &c;
    EXPECT_EQ(_first_front_view(pp), &b);
    pp[1].plocha = u"p"_s;
    // With no f view left, the v view takes its place; once that is removed too, only p views
    // remain and the result is a null pointer, which a caller has to expect.
    EXPECT_EQ(_first_front_view(pp), &c);
    pp.pop_back();
    EXPECT_EQ(_first_front_view(pp), nullptr);
}

// ---------------------------------------------------------------------------
// Web openings

TEST(DielPravidlaPohladov, WebOpeningOutlines) {
    const struct {
        const char* popis;
        // The closing point that repeats the first one is normal and must not be reported; two
        // equal points in a row are. The comparison is exact, so points 1e-6 apart are different.
        Obrys obr;
        bool opakovany;
    } pripady[] = {
        {"last point repeats the first", obrys({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 0, 0}}), false},
        {"one point", obrys({{0, 0, 0}}), false},
        {"1e-6 apart in x", obrys({{0, 0, 0}, {1e-6, 0, 0}, {10, 5, 0}}), false},
        {"two consecutive equal points", obrys({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}}), true},
    };
    for (const auto& p : pripady) EXPECT_EQ(_outline_has_repeated_point(p.obr), p.opakovany) << p.popis;

    // Recorded contour with an x range of 0..100. Only this range is compared, with 0.5 allowed at
    // each end, so an opening at another height still matches.
    const std::vector<Obrys> ik{obrys({{0, 20, 0}, {100, 20, 0}, {100, 60, 0}, {0, 60, 0}})};
    EXPECT_TRUE(_same_x_range_contour(obrys({{0.5, 100, 0}, {99.5, 100, 0}, {99.5, 120, 0}}), ik))
        << "same x range at another height";
    EXPECT_FALSE(_same_x_range_contour(obrys({{0.6, 20, 0}, {100, 20, 0}, {100, 60, 0}}), ik)) << "left end 0.6 off";
    EXPECT_FALSE(_same_x_range_contour(obrys({{0, 20, 0}, {100, 20, 0}}), {})) << "nothing recorded";
    // An empty contour has no x range, so it matches nothing; neither does an empty opening. Both
    // cases have to be caught before a smallest or largest x is taken.
    EXPECT_FALSE(_same_x_range_contour(obrys({{0, 20, 0}, {100, 20, 0}}), {Obrys{}})) << "an empty recorded contour";
    EXPECT_FALSE(_same_x_range_contour(Obrys{}, ik)) << "an empty opening";

    EXPECT_EQ(text_oblukov(obrys({{0, 0, 0}, {10, 0, 0}})), QString());
    // The radii are listed once each, largest first and without sign: 5, 10, 5 gives R10/5, and 5
    // with -5 gives R5.
    EXPECT_EQ(text_oblukov(obrys({{0, 0, 5}, {10, 0, 10}, {10, 5, 5}})), u" (oblúky R10/5)"_s);
    EXPECT_EQ(text_oblukov(obrys({{0, 0, 5}, {10, 0, -5}})), u" (oblúky R5)"_s);
    // The order is by value and not by text, or 12.5 would come before 100.
    EXPECT_EQ(text_oblukov(obrys({{0, 0, 12.5}, {10, 0, 100}})), u" (oblúky R100/12.5)"_s);
}

// ---------------------------------------------------------------------------
// Break gaps and the channel's taper lines

TEST(DielPravidlaPohladov, BreakGapsAndTaperLines) {
    // Read in pairs: one gap from 10 to 12 and one from 30 to 33. The list must have an even
    // number of entries in ascending order.
    const std::vector<double> zlomy{10, 12, 30, 33};
    EXPECT_TRUE(_in_break_gap(10.0 - 0.6, zlomy)) << "exactly 0.6 left of a gap";
    EXPECT_FALSE(_in_break_gap(9.39, zlomy));
    EXPECT_TRUE(_in_break_gap(33.0 + 0.6, zlomy));
    // Lies between the two gaps. Pairing 12 with 30 by mistake would make this true.
    EXPECT_FALSE(_in_break_gap(20, zlomy));
    EXPECT_FALSE(_in_break_gap(10, {})) << "no breaks";
    EXPECT_EQ(_total_gap_width({}), 0.0);
    // 2 for the first gap and 3 for the second; the drawing between the gaps is not counted.
    EXPECT_EQ(_total_gap_width(zlomy), 5.0);

    const struct {
        const char* popis;
        std::vector<double> hrubky;
        double tf;
        // Keeps the values strictly between 0.3 and twice tf, sorted. For tf 10 that drops 0.3 and
        // 20. For tf 0.15 both bounds are 0.3 and nothing can pass. The number of values is not
        // limited to two, so a caller that needs a pair has to check it.
        std::vector<double> t;
    } pripady[] = {
        {"two in range, sorted", {20, 5, 0.3, 2}, 10, {2, 5}},
        {"exactly 0.3 and exactly 2·tf left out", {0.3, 20, 7}, 10, {7}},
        {"three in range", {1, 2, 3}, 10, {1, 2, 3}},
        {"tf 0.15: nothing in range", {0.31, 0.2}, 0.15, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(_taper_line_distances(p.hrubky, p.tf), p.t) << p.popis;

    EXPECT_TRUE(_touches_gap_start(0.019, 50, 0));
    EXPECT_TRUE(_touches_gap_start(-50, -0.019, 0)) << "either end";
    EXPECT_FALSE(_touches_gap_start(0.02, 50, 0)) << "exactly 0.02";
    EXPECT_FALSE(_touches_gap_start(-50, -0.02, 0));
}

// ---------------------------------------------------------------------------
// The phases that call these rules

TEST(DielPravidlaPohladov, PlateDrawnStandingWithABreakAcrossItsWidth) {
    // A plate 1000 wide and 300 long at 1:10 drawn standing: its width runs
    // along x, broken at 40..41 drawn, dimensioned over the whole view.
    const auto pohlad = [](bool zla_kota) {
        StavbaPohladu b(u"1"_s);
        // The outline is 81 drawn units wide including the break of 1, but its dimension says
        // 1000, so the true width can come only from the dimensions. The height of 30 at 1:10 is
        // the part length of 300, which makes the plate stand.
        b.obrys(0, 0, 81, 30, {{40, 41}}).kota_x(0, 81, 1000).kota_y(0, 30, 300);
        if (zla_kota) b.kota_x(0, 40, 500, -10);  // 400 drawn: the break's dimensions contradict
        return b.ptr();
    };
    Diel d("B", 300, 1000, 10);
    d.st.vs = {pohlad(false)};
    // One call does both steps, and the order of the messages shows it: first the break across the
    // width is unfolded, then the view is turned.
    orientacia(d.st);
    EXPECT_EQ(d.r.info, (QStringList{u"pohľad 1: zlom naprieč šírkou rozbalený podľa kót"_s,
                                     u"diel kreslený zvislo — pohľady otočené o 90°"_s}));
    EXPECT_EQ(d.r.varovania, QStringList{u"pohľad 1: zlom naprieč šírkou — šírka plechu rozbalená podľa kót, tvar vo " u"zlome nie je nakreslený, over"_s});
    EXPECT_EQ(d.r._mak, QStringList{});
    // Checked before the element is read. The view is replaced in the list, not added beside the
    // old one.
    ASSERT_EQ(d.st.vs.size(), 1u);
    // Measured again from the state, so this checks the turned view itself and not only the
    // messages about it.
    const auto m = _rozmery(d.st, d.st.vs[0]);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->dl, 300, 1e-6);  // turned: the length along x
    EXPECT_NEAR(m->H, 1000, 1e-6);  // and the unfolded width across

    // When the unfolding fails the view stays as drawn (then turned), and the
    // failure is deferred to the view's safeguard.
    Diel z("B", 300, 1000, 10);
    z.st.vs = {pohlad(true)};
    orientacia(z.st);
    EXPECT_EQ(z.r.info, QStringList{u"diel kreslený zvislo — pohľady otočené o 90°"_s});
    EXPECT_EQ(z.r.varovania, QStringList{});
    // The list of deferred failures receives the message while the warnings stay empty; the
    // failure is not yet reported as a problem of the part.
    EXPECT_EQ(z.r._mak, QStringList{u"pohľad 1: plech na výšku so zlomom naprieč — kóty zlomu nevyšli"_s});
}

TEST(DielPravidlaPohladov, ObliquePlateProjection) {
    // A plate 100 wide, 10 thick: view 1 is 30 drawn high at 1:10 (300, fits
    // neither size), view 2 under it with the same ends shows the plate's
    // face (10 drawn, 100).
    const struct {
        const char* popis;
        bool diera;
        std::optional<double> mierka2;
        QStringList info;
        // Tells the two ways in which the view is given up: recognised as an oblique projection,
        // with only a note, or failed, with an entry among the checks.
        bool chyba;
    } pripady[] = {
        {"no hole symbol, an aligned face view", false, 10.0,
         {u"pohľad 1: šikmý priemet plechu (výška 300.0) — tvar z pohľadu 2"_s}, false},
        {"a hole symbol: never an oblique projection", true, 10.0, {}, true},
        {"the face view has no scale", false, std::nullopt, {}, true},
    };
    for (const auto& c : pripady) {
        StavbaPohladu v1(u"1"_s);
        v1.obdlznik(0, 0, 100, 30).kota_x(0, 100, 1000);
        if (c.diera) v1.diera(50, 15, 2);
        const TPohladPtr v2 = StavbaPohladu(u"2"_s).obdlznik(0, -40, 100, -30).kota_x(0, 100, 1000, -45).ptr();
        Diel d("B", 1000, 100, 10);
        d.st.vs = {v1.ptr(), v2};
        // One entry per view in the same order as the views. The second may be empty, and then the
        // aligned view cannot prove that it shows the face.
        d.st.mierky_vs = std::vector<std::optional<double>>{10.0, c.mierka2};
        KrokPohladu k;
        k.i_vw = 0;
        k.tv = d.st.vs[0];
        k.s = 10.0;
        // Has to run first and on the same step object, because the classification below uses the
        // model it prepares.
        ASSERT_TRUE(model_pohladu(d.st, k)) << c.popis;
        // False in every row, even when the projection was recognised: this view gives no face of
        // its own. The difference shows only in the messages.
        EXPECT_FALSE(plocha_pohladu(d.st, k)) << c.popis;
        EXPECT_EQ(d.r.info, c.info) << c.popis;
        ASSERT_EQ(d.r.kontrola.size(), c.chyba ? 1 : 0) << c.popis;
        if (c.chyba) {
            // Only the prefix is compared, so the reason may be reworded without breaking the
            // test. The size is asserted above, so the first element exists.
            EXPECT_TRUE(d.r.kontrola[0].startsWith(u"pohľad 1: "_s)) << c.popis;
        }
    }
}

TEST(DielPravidlaPohladov, StraightPieceOnlyWhenEveryOutlineViewWasSkippedAsBare) {
    // Bare rectangles at 1:10 (broken 20..40 drawn, no hole); after the pass
    // no view is usable. A part is a straight piece only when every view with
    // an outline was skipped as bare and the length is confirmed (by a bare
    // broken view's dimension, or by every such view being bare).
    const struct {
        const char* popis;
        // The number of views in the part and the number of them that the pass skipped as bare.
        // All of them have an outline, so a part passes as a straight piece only when the two are
        // equal.
        int pohladov, hole;
        // Confirms the length from a bare broken view's dimension. The second row leaves it false
        // and passes through the other way, all outline views being bare; the third has it true
        // and still fails, because one view of the two was not skipped.
        bool holy_dlzka;
        QStringList info, kontrola;
    } pripady[] = {
        {"one bare view, its length confirmed", 1, 1, true, {u"rovný kus bez dier a rezov — dĺžka 1000 z kusovníka"_s}, {}},
        {"one bare view, every outline view bare", 1, 1, false,
         {u"rovný kus bez dier a rezov — dĺžka 1000 z kusovníka"_s}, {}},
        {"two bare views, only one of them skipped", 2, 1, true, {}, {u"žiadny použiteľný pohľad"_s}},
    };
    for (const auto& c : pripady) {
        Diel d("B", 1000, 100, 10);
        std::vector<std::optional<double>> m;
        for (int i = 0; i < c.pohladov; ++i) {
            // The same view each time, 60 drawn with a break of 20 and no dimension, so it cannot
            // confirm the length of 1000 by itself.
            d.st.vs.push_back(StavbaPohladu(u"1"_s).obrys(0, 0, 60, 10, {{20, 40}}).ptr());
            m.push_back(10.0);
        }
        d.st.mierky_vs = m;
        d.st.hole_pohlady = c.hole;
        d.st.holy_dlzka = c.holy_dlzka;
        // False for the straight piece as well as for the failure, since in neither case is there
        // a usable view to go on with; the two lists below tell them apart.
        EXPECT_FALSE(koniec_prechodu(d.st)) << c.popis;
        EXPECT_EQ(d.r.info, c.info) << c.popis;
        EXPECT_EQ(d.r.kontrola, c.kontrola) << c.popis;
    }
}

}  // namespace diel_pravidla_pohladov_test
