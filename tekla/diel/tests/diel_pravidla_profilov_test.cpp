// The interpreter's rules of section views: web edges across breaks, outer
// line pieces and break gaps, flange cut-outs, notches and longitudinal
// lines, the far flange's end shape, hidden crosses and twin circles, oval
// and diameter marks, the hole checks and the outline assembly.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tekla/diel/obrysy.hpp"
#include "tekla/diel/pravidla_dier.hpp"
#include "tekla/diel/pravidla_dier_detail.hpp"
#include "tekla/diel/pravidla_obrysov.hpp"
#include "tekla/diel/pravidla_obrysov_detail.hpp"
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/diel/pravidla_pasnice_detail.hpp"
#include "tekla/diel/pravidla_stojiny.hpp"
#include "tekla/diel/pravidla_stojiny_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace diel_pravidla_profilov_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::zahlbenia;
using namespace tekla::diel;
using namespace tekla::testy;

using drawing::diery::Obrys;

namespace {

using namespace Qt::StringLiterals;

drawing::diery::Bod b3(double x, double y, double r = 0.0) { return drawing::diery::bod(x, y, r); }
// Lists the corners as (x0, 0), (x1, 0), (x1, W), (x0, W). Several tests compare whole outlines
// with ==, so this start corner and direction are part of what they expect; reordering the points
// would break those comparisons.
Obrys obdlznik(double x0, double x1, double W) { return {b3(x0, 0), b3(x1, 0), b3(x1, W), b3(x0, W)}; }
// The edge notches of these tests pass a druh of 0 or 1 and leave y1 and y2 at zero. The end notch
// further down passes druh 2 and sets the y range as well, here 10 to 40.
ZarezOkraja zarez(double x1, double x2, int druh, double hlbka, double y1 = 0.0, double y2 = 0.0) {
    ZarezOkraja z;
    z.x1 = x1;
    z.x2 = x2;
    z.druh = druh;
    z.hlbka = hlbka;
    z.y1 = y1;
    z.y2 = y2;
    return z;
}

}  // namespace

TEST(DielPravidlaProfilov, WebEdgePiecesAcrossABreak) {
    // Every test against a break line at drawn x 0, so that 0.02 and 0.05
    // are the very bounds.
    struct Pripad {
        const char* popis;
        Ciara g;
        bool spoj, most;  // first pass (0.02); second pass, either line (0.05)
    } pripady[] = {
        {"x1 on the line", {0, 5, 80, 5}, true, true},
        {"an end 0.019 off", {0.019, 5, 80, 5}, true, true},
        {"an end exactly 0.02 off", {0.02, 5, 80, 5}, false, true},
        {"its far end 0.04 off", {80, 5, -0.04, 5}, false, true},
        {"an end exactly 0.05 off", {-0.05, 5, -80, 5}, false, false},
        {"both ends miss", {1, 5, 80, 5}, false, false},
    };
    // The same line goes through three predicates, so a row pins two tolerances at once. Both
    // bounds are strict: an end exactly 0.02 off fails the first pass but passes the second, and
    // one exactly 0.05 off fails both. Either end may be the one that touches, as {80, 5, -0.04,
    // 5} shows.
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_join_piece_at_break_end(c.g, 0), c.spoj);
        EXPECT_EQ(_bridge_edge_at_break_start(c.g, 0), c.most);
        EXPECT_EQ(_bridge_piece_at_break_end(c.g, 0), c.most);
    }
    const Ciara g1{-80, 5, -1, 5};
    // The edge g1 stops at x -1, just before the break at 0, at height 5. It resumes if some solid
    // line has an end less than 0.05 from the break and both its ends at height 5. {0, 5, 80, 6}
    // starts right but climbs to 6, and 0.002 of height difference is already too much.
    struct Pokracovanie {
        const char* popis;
        std::vector<Ciara> plne;
        bool ocak;
    } dalej[] = {
        {"no lines", {}, false},
        {"resumes at the height", {{0.04, 5, 80, 5}}, true},
        {"resumes exactly 0.05 off", {{0.05, 5, 80, 5}}, false},
        {"at another height", {{0, 5.002, 80, 5.002}}, false},
        {"one end at the height only", {{0, 5, 80, 6}}, false},
        {"the second line qualifies", {{0, 9, 80, 9}, {80, 5, 0, 5}}, true},
    };
    for (const Pokracovanie& c : dalej) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_bridge_edge_resumes(g1, 0, c.plne), c.ocak);
    }
}

TEST(DielPravidlaProfilov, OuterLinePiecesAndViewBreakGaps) {
    // Four of the seven lines survive at height 0. {50, 0, 30, 0} is turned round to 30–50, and
    // {70, 0, 90, 0.0009} passes because its ends are under 0.001 off. The line at 0.001, the
    // vertical one and the piece only 0.0000005 long drop out.
    const std::vector<Ciara> plne{{50, 0, 30, 0}, {0, 0, 20, 0}, {60, 0.0005, 60.0000005, 0.0005}, {0, 0.001, 90, 0.001},
                                  {25, 0, 25, 10}, {30, 0, 45, 0}, {70, 0, 90, 0.0009}};
    // The pieces come back sorted by start and then by end. Overlapping ones are not merged, so
    // 30–45 and 30–50 both stay in the list.
    EXPECT_EQ(_edge_line_pieces(plne, 0.0),
              (std::vector<std::pair<double, double>>{{0, 20}, {30, 45}, {30, 50}, {70, 90}}));
    EXPECT_TRUE(_edge_line_pieces({}, 0.0).empty());

    // The break positions are read in twos: 40 with 41, then 70 with 72. A gap from 41 to 70
    // touches two listed lines, yet they belong to different breaks, so it is refused.
    const std::vector<double> zlomy{40, 41, 70, 72};
    struct Pripad {
        const char* popis;
        double b1, a2;
        bool ocak;
    } pripady[] = {
        {"both ends at one break", 40.04, 40.96, true},
        {"the second break", 70, 72, true},
        {"one end 0.06 off", 40, 41.06, false},
        {"only the first end matches", 40, 50, false},
        {"ends at lines of two breaks", 41, 70, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_gap_is_view_break(c.b1, c.a2, zlomy), c.ocak);
    }
    // A single position has no partner, so it forms no break even though the gap starts exactly on
    // it.
    EXPECT_FALSE(_gap_is_view_break(40, 41, {40}));
    EXPECT_FALSE(_gap_is_view_break(40, 41, {}));
}

TEST(DielPravidlaProfilov, FlangeCutOutsAndNotchPairs) {
    const std::vector<Obrys> ik{{b3(100, 20), b3(200, 20), b3(200, 60), b3(100, 60)}};
    // All four extents must agree, and a difference of exactly 0.5 still counts as the same
    // cut-out. The offsets are exact binary fractions, so the row at the bound does not depend on
    // rounding. One extent 0.625 off is enough to make it a new cut-out.
    struct Vyrez {
        const char* popis;
        double x0, x1, y0, y1;
        bool ocak;
    } vyrezy[] = {
        {"the same extents", 100, 200, 20, 60, true},
        {"each extent 0.5 off", 100.5, 199.5, 20.5, 59.5, true},
        {"one extent 0.75 off", 100, 200.75, 20, 60, false},
        {"the top 0.625 off", 100, 200, 20, 60.625, false},
    };
    for (const Vyrez& c : vyrezy) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_cutout_already_recorded(&ik, c.x0, c.x1, c.y0, c.y1), c.ocak);
    }
    // A null pointer stands for a face with no cut-outs recorded, so the answer is no and not a
    // failure.
    EXPECT_FALSE(_cutout_already_recorded(nullptr, 100, 200, 20, 60));
    // An outline without points has no extents to compare. It must not match, and it must not
    // break the search.
    const std::vector<Obrys> prazdne{{}};
    EXPECT_FALSE(_cutout_already_recorded(&prazdne, 100, 200, 20, 60));

    // An IPE 200 flange: b 100, tw 5.6, hl_ = 46.2; h 200, L 3000.
    const double hl = (100 - 5.6) / 2 - 1.0;
    // Notches pair when both are deeper than 46.2, their x1 and x2 agree within 0.5, and they lie
    // by a part end: x2 at most h = 200, or x1 at least 3000 − 200 = 2800. So 150 pairs with 150.5
    // but not with 150.75, and a depth of 46 is too shallow. The edge is not compared, so two
    // notches on edge 0 pair too. The result holds indices into the input list.
    struct Pary {
        const char* popis;
        std::vector<ZarezOkraja> zar;
        std::vector<std::size_t> ocak;
    } pary[] = {
        {"a pair at the start", {zarez(0, 150, 0, 47.2), zarez(0.5, 150.5, 1, 47.2)}, {0, 1}},
        {"alone at the start", {zarez(0, 150, 0, 47.2), zarez(1000, 1100, 1, 47.2)}, {}},
        {"a shallow partner", {zarez(0, 150, 0, 47.2), zarez(0, 150, 1, 46)}, {}},
        {"a partner on the same edge", {zarez(0, 150, 0, 47.2), zarez(0.25, 150, 0, 50)}, {0, 1}},
        {"x2 exactly h", {zarez(0, 200, 0, 47.2), zarez(0, 200, 1, 47.2)}, {0, 1}},
        {"x1 exactly L − h", {zarez(2800, 3000, 0, 47.2), zarez(2800, 3000, 1, 47.2)}, {0, 1}},
        {"away from the ends", {zarez(1000, 1200, 0, 47.2), zarez(1000, 1200, 1, 47.2)}, {}},
        {"a pair 0.75 apart", {zarez(0, 150, 0, 47.2), zarez(0, 150.75, 1, 47.2)}, {}},
    };
    for (const Pary& c : pary) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(pary_hlbokych_zarezov(c.zar, 200, 3000, hl), c.ocak);
    }
    // The count includes the notch itself, so a notch on its own gives 1. The row "alone at the
    // start" above shows that this is not yet a pair.
    EXPECT_EQ(_deep_notch_pair_count({zarez(0, 150, 0, 47.2)}, zarez(0, 150, 0, 47.2), hl), 1u);

    // Far-flange notches at a cut of the near flange (part length 3000).
    struct Rez {
        // The end of the notch that faces into the part is compared with the cuts: x2 for a notch
        // at the start, x1 for one at the far end. For 0.6–300 that is 300, which is 0.5 from the
        // cut at 300.5 and passes; 300.75 is too far. The call gets no part length, so the choice
        // of end has to come from the notch itself.
        const char* popis;
        std::vector<double> vid_x;
        ZarezOkraja z;
        bool ocak;
    } rezy_[] = {
        {"starts at 0.6, its inner end 0.5 from the cut", {300.5}, zarez(0.6, 300, 0, 20), true},
        {"its inner end 0.75 from the cut", {300.75}, zarez(0, 300, 0, 20), false},
        {"at the far end, its inner end x1", {2500.25}, zarez(2500, 3000, 1, 20), true},
        {"no cut", {}, zarez(0, 300, 0, 20), false},
    };
    for (const Rez& c : rezy_) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_notch_ends_at_visible_cut(c.vid_x, c.z), c.ocak);
    }

    // The end notch spans x 2900 to 3000. An edge at 2899.25 lies 0.75 before its start and is
    // refused, while positions 0.5 inside either end are accepted.
    const std::vector<ZarezOkraja> cela{zarez(2900, 3000, 2, 30, 10, 40)};
    EXPECT_TRUE(_edge_at_end_notch(cela, 2900.5));
    EXPECT_TRUE(_edge_at_end_notch(cela, 2999.5));
    EXPECT_FALSE(_edge_at_end_notch(cela, 2899.25));
    EXPECT_FALSE(_edge_at_end_notch({}, 2900));
}

TEST(DielPravidlaProfilov, LongitudinalLinesPassedOver) {
    // Tip bands of a UPN 200 (b 75, tf 11.5): (63.5, 75).
    const std::vector<std::pair<double, double>> spicky{{63.5, 75}};
    // The band starts at 75 − 11.5 = 63.5 and is widened by 0.5, so 63.0 still belongs to it and
    // 62.75 does not.
    EXPECT_TRUE(_in_flange_tip_band(spicky, 63.0));
    EXPECT_FALSE(_in_flange_tip_band(spicky, 62.75));
    EXPECT_FALSE(_in_flange_tip_band({}, 70));
    const std::vector<std::pair<double, double>> kon_x{{-0.5, 80.5}};
    // The line is given from right to left on purpose: the order of its ends must not matter. In
    // the next check one end at 81 lies past 80.5, and that alone puts the line outside.
    EXPECT_TRUE(_within_stepped_end(kon_x, {80.5, 30, -0.5, 30}));  // on both bounds
    EXPECT_FALSE(_within_stepped_end(kon_x, {0, 30, 81, 30}));
    EXPECT_FALSE(_within_stepped_end({}, {0, 30, 10, 30}));
}

TEST(DielPravidlaProfilov, FarFlangeEndShape) {
    // A block counts when its name starts with "Part-" in exactly this case. The lower-case
    // "part-1-101 - 1" and the bolt block are therefore left out, and that list gives 0.
    struct Bloky {
        QStringList mena;
        int ocak;
    } bloky[] = {
        {{u"Part-1-101 - 1"_s}, 1},
        {{u"Part-1-101 - 1"_s, u"Part-2-102 - 1"_s}, 2},
        {{u"part-1-101 - 1"_s, u"Bolt-1-102 - 1"_s}, 0},
        {{}, 0},
    };
    for (const Bloky& c : bloky) EXPECT_EQ(_part_block_count(c.mena), c.ocak) << c.mena.join(u","_s).toStdString();

    // Hidden lines at drawn y 4.5 (real 45 at 1:10) and their length.
    const std::vector<Ciara> segs{{0, 4.5, 50, 4.5, SKRYTA},   {50, 4.5, 100, 4.5, SKRYTA}, {0, 4.5, 100, 4.5},
                                  {0, 4.5, 100, 4.5, OS},      {0, 4.51, 30, 4.51, SKRYTA}, {0, 4.52, 30, 4.52, SKRYTA},
                                  {0, 4.5, 10, 4.500002, SKRYTA}};
    // Heights are compared after this mapping, in real millimetres, while lengths are scaled by
    // the last argument. A drawn length of 50 thus adds 500, and a drawn offset of 0.01 in y
    // counts as 0.1 mm.
    const auto fy = [](double y) { return y * 10; };
    // 500 + 500 + the piece 0.1 mm up (300); the one 0.2 up and the sloped one are not.
    EXPECT_DOUBLE_EQ(_hidden_line_length_at(segs, 45, fy, 10), 1300);
    EXPECT_EQ(_hidden_line_length_at({}, 45, fy, 10), 0.0);

    // One matching height in the list is enough, and the tolerance is about 0.1. The samples sit
    // 0.09 and 0.11 away, on either side of the bound, so rounding at the bound itself plays no
    // part.
    EXPECT_TRUE(_on_web_root_line(45.09, {20, 45}));
    EXPECT_FALSE(_on_web_root_line(45.11, {20, 45}));
    EXPECT_FALSE(_on_web_root_line(45, {}));

    // A stepped end outline extended 5 mm into the part at both ends.
    const Obrys bd{b3(5, 0), b3(0, 0), b3(0, 40), b3(80, 40), b3(80, 100), b3(85, 100)};
    // The distance goes to the nearest segment of the outline, not to its nearest point. (40,
    // 40.5) lies 0.5 above the step at y 40, although the closest corners are 40 away; (79, 70)
    // lies 1.0 left of the riser at x 80.
    EXPECT_DOUBLE_EQ(_distance_to_end_outline(40, 40.5, bd), 0.5);
    EXPECT_DOUBLE_EQ(_distance_to_end_outline(79, 70, bd), 1.0);
    EXPECT_DOUBLE_EQ(_distance_to_end_outline(0, 20, bd), 0.0);
}

TEST(DielPravidlaProfilov, HiddenCrossDiameterFromTheSideView) {
    // 21.75 is 0.25 from the mark 22 and counts as marked, while 21.5 is 0.5 away and does not.
    EXPECT_TRUE(_side_diameter_marked({18.0, 22.0}, 21.75));
    EXPECT_FALSE(_side_diameter_marked({18.0, 22.0}, 21.5));
    EXPECT_FALSE(_side_diameter_marked({}, 22));

    // The result is the diameter written in the mark, not the measured width: a width of 21.75
    // gives 22.0. With no mark close enough the optional stays empty, which differs from a
    // diameter of zero.
    struct Pripad {
        const char* popis;
        std::vector<double> pri_zn;
        double w;
        std::optional<double> ocak;
    } pripady[] = {
        {"no marks", {}, 17.7, std::nullopt},
        {"the smaller of two fitting", {18.0, 17.5}, 17.7, 17.5},
        {"0.25 off fits", {22.0}, 21.75, 22.0},
        {"0.5 off does not", {22.0}, 21.5, std::nullopt},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_marked_diameter_for_width(c.pri_zn, c.w), c.ocak);
    }
    std::vector<PouzitelnyPohlad> pp;
    EXPECT_FALSE(_any_flange_face_view(pp));
}

TEST(DielPravidlaProfilov, TwinCirclesOfAFlangeView) {
    // Scale 1, view from y 0: p.yr(cy) is cy. Real x: the drawn x, or none
    // for circles left of 0.
    const Pohlad11 p = model(StavbaPohladu().obdlznik(0, 0, 1000, 100).ptr(), 1.0);
    // An empty result means that the circle has no real position. The twin search must pass over
    // such a circle: the hidden one at x -1 is no twin.
    const RealneXKruhu rx = [](double cx) -> std::optional<double> {
        if (cx < 0) return std::nullopt;
        return cx;
    };
    // The circle looked for sits at y 25, x 500. Its opposite twin must differ in visibility, lie
    // clearly across the flange (y 75 does, y 25.5 does not) and be at most 1.5 away along the
    // part. The 1.5 is inclusive, and 1.75 fails.
    struct Opacny {
        const char* popis;
        std::vector<Kruh> kruhy;
        bool ocak;
    } opacne[] = {
        {"hidden across the flange at 1.5 along", {{501.5, 75, 11, SKRYTA}}, true},
        {"only 0.5 across", {{500, 25.5, 11, SKRYTA}}, false},
        {"1.75 along", {{501.75, 75, 11, SKRYTA}}, false},
        {"of the same visibility", {{500, 75, 11}}, false},
        {"not placed", {{-1, 75, 11, SKRYTA}}, false},
    };
    for (const Opacny& c : opacne) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_opposite_twin_circle(c.kruhy, QString(), 25, 500, p, rx), c.ocak);
    }
    // Here the twin must be solid and nearly in the same place, at most 0.5 off in y, in x and in
    // diameter. The call passes a diameter while a circle holds its radius, so radius 11.25 means
    // 22.5 against 22 and passes; 11.375 means 22.75 and fails.
    struct Dvojca {
        const char* popis;
        std::vector<Kruh> kruhy;
        bool ocak;
    } dvojce[] = {
        {"solid, 0.5 across, 0.5 bigger, 0.5 along", {{500.5, 25.5, 11.25}}, true},
        {"hidden", {{500, 25, 11, SKRYTA}}, false},
        {"0.75 across", {{500, 25.75, 11}}, false},
        {"0.75 bigger", {{500, 25, 11.375}}, false},
        {"0.75 along", {{500.75, 25, 11}}, false},
    };
    for (const Dvojca& c : dvojce) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_visible_twin_circle(c.kruhy, 22, 25, 500, p, rx), c.ocak);
    }
}

TEST(DielPravidlaProfilov, OvalAndDiameterMarks) {
    using Popis = std::vector<std::pair<double, double>>;
    // d is the width, and ex and ey are the extensions added to it. A mark may give the sizes in
    // either order, and an oval's long size may be the total 72 or just the extension 50. When
    // both extensions are set, the sizes are d + ex and d + ey, here 30 and 50, with a far tighter
    // tolerance: 0.04 off already fails.
    struct Pripad {
        const char* popis;
        Popis znacky;
        double d, ex, ey;
        bool sikmy, ocak;
    } pripady[] = {
        // The oval 22 × 72: width 22, extension 50.
        {"(22 x 72)", {{22, 72}}, 22, 50, 0, false, true},
        {"(72 x 22)", {{72, 22}}, 22, 50, 0, false, true},
        {"(22 x 50)", {{22, 50}}, 22, 50, 0, false, true},
        {"(22.6 x 72): 0.6 off", {{22.6, 72}}, 22, 50, 0, false, false},
        {"the second mark fits", {{30, 30}, {22, 72}}, 22, 50, 0, false, true},
        // A rounded rectangle 20 wide, extensions 10 and 30: sizes 30 and 50.
        {"rectangle (50 x 30)", {{50, 30}}, 20, 10, 30, false, true},
        {"rectangle (50.1 x 30)", {{50.1, 30}}, 20, 10, 30, false, false},
        {"rectangle (30 x 50.04)", {{30, 50.04}}, 20, 10, 30, false, false},
        {"skew: no size test", {{50, 30}}, 20, 10, 30, true, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        // The third argument is the overall long size, taken from the larger extension: 22 + 50 =
        // 72 for the oval and 20 + 30 = 50 for the rectangle.
        EXPECT_EQ(_oval_matches_mark(c.znacky, c.d, c.d + std::max(c.ex, c.ey), c.ex, c.ey, c.sikmy), c.ocak);
    }
    // 17.5 lies exactly 0.5 from the mark 18 and still counts, so this bound is inclusive.
    EXPECT_TRUE(_diameter_in_marks({18, 22}, 17.5));
    EXPECT_FALSE(_diameter_in_marks({18, 22}, 17));
    EXPECT_FALSE(_diameter_in_marks({18, 22}, 17.25 + 0.125));  // 0.625 off
    EXPECT_FALSE(_diameter_in_marks({}, 18));
}

TEST(DielPravidlaProfilov, ViewsReportingAMissingDimensionAndUnplacedFlangeHoles) {
    // One message must hold both the view's own number and the words "bez kót"; "bez kóty"
    // qualifies because it begins with them. A message with only one of the two does not count.
    struct Pripad {
        const char* popis;
        QStringList kontrola;
        bool ocak;
    } pripady[] = {
        {"view 12, bez kót", {u"pohľad 12: segment bez kót — ručne"_s}, true},
        {"bez kóty also", {u"pohľad 12: hrana bez kóty"_s}, true},
        {"view 1 is not view 12", {u"pohľad 1: segment bez kót"_s}, false},
        {"view 12 without bez kót", {u"pohľad 12: oblúk v obryse — ručne"_s}, false},
        {"bez kót of no view", {u"diera v úseku bez kóty"_s}, false},
        {"no errors", {}, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_view_has_undimensioned_error(c.kontrola, u"12"_s), c.ocak);
    }
    // The reverse of the "view 1 is not view 12" row: the number must match whole, since "1" is
    // also the beginning of "12".
    EXPECT_FALSE(_view_has_undimensioned_error({u"pohľad 12: segment bez kót"_s}, u"1"_s));

    // The range is widened by 2 at both ends, bounds included, so it reaches from 98 to 202. One
    // hole inside is enough: 500 lies far off, but 202 decides.
    const std::pair<double, double> rz{100.0, 200.0};
    EXPECT_TRUE(_hole_in_unconstrained_range({98.0}, rz));
    EXPECT_TRUE(_hole_in_unconstrained_range({500.0, 202.0}, rz));
    EXPECT_FALSE(_hole_in_unconstrained_range({97.9, 202.1}, rz));
    EXPECT_FALSE(_hole_in_unconstrained_range({}, rz));
}

TEST(DielPravidlaProfilov, OutlineAssemblyRules) {
    // IPE: b 100, tw 10, web band (45, 55).
    const std::pair<double, double> pas{45, 55};
    // The notch has to reach the far side of the web, so the depth is measured from its own edge:
    // edge 0 must get to 55, edge 1 to 100 − 45 = 55. Falling 0.55 short (54.45) is accepted and
    // 0.65 short (54.35) is not. The notch's ends along the part have the same margin, and one
    // fitting notch in the list suffices.
    struct Pripad {
        const char* popis;
        std::vector<ZarezOkraja> zar;
        bool ocak;
    } pripady[] = {
        {"edge 0, 54.45 deep", {zarez(500, 600, 0, 54.45)}, true},
        {"edge 0, 54.35 deep", {zarez(500, 600, 0, 54.35)}, false},
        {"edge 1, 54.45 deep", {zarez(500, 600, 1, 54.45)}, true},
        {"edge 1, 54.35 deep", {zarez(500, 600, 1, 54.35)}, false},
        {"ends 0.55 off", {zarez(499.45, 600.55, 0, 60)}, true},
        {"an end 0.65 off", {zarez(499.35, 600, 0, 60)}, false},
        {"the second notch fits", {zarez(0, 50, 0, 60), zarez(500, 600, 1, 60)}, true},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_flange_notch_through_web(&c.zar, 500, 600, pas, 100), c.ocak);
    }
    EXPECT_FALSE(_flange_notch_through_web(nullptr, 500, 600, pas, 100));

    const std::pair<double, double> rz{0, 3000};
    // A run may miss the outline's ends by 0.5, inward or outward, but not by 0.75. In the list of
    // three, the last run spans the outline by itself.
    EXPECT_TRUE(_edge_run_spans_outline({{0.5, 2999.5}}, rz));
    EXPECT_FALSE(_edge_run_spans_outline({{0.75, 3000}}, rz));
    EXPECT_TRUE(_edge_run_spans_outline({{0, 1000}, {1200, 3000}, {-0.5, 3000.5}}, rz));
    EXPECT_FALSE(_edge_run_spans_outline({}, rz));

    EXPECT_TRUE(_points_on_flange_edges(obdlznik(0, 1500, 75), 75));
    // Every point must lie on y 0 or on y 75, with less than 1e-6 of deviation. One stray point,
    // such as (700, 30), rejects the whole outline.
    EXPECT_TRUE(_points_on_flange_edges({b3(0, 5e-07), b3(1500, 75 - 5e-07)}, 75));
    EXPECT_FALSE(_points_on_flange_edges({b3(0, 2e-06), b3(1500, 75)}, 75));
    EXPECT_FALSE(_points_on_flange_edges({b3(0, 1e-06)}, 75));  // strictly within 1e-6
    EXPECT_FALSE(_points_on_flange_edges({b3(0, 0), b3(700, 30)}, 75));

    drawing::diery::Vysledok r(u"P1"_s, 1, u"IPE200"_s, 1000);
    r.ak.insert_or_assign(u"v"_s, obdlznik(0, 1000, 200));
    r.ak.insert_or_assign(u"u"_s, obdlznik(0, 1000, 100));
    EXPECT_FALSE(_all_faces_outlined(u"I"_s, r));
    r.ak.insert_or_assign(u"o"_s, Obrys{});
    EXPECT_FALSE(_all_faces_outlined(u"I"_s, r));
    r.ak.insert_or_assign(u"o"_s, obdlznik(0, 1000, 100));
    EXPECT_TRUE(_all_faces_outlined(u"I"_s, r));
    EXPECT_FALSE(_all_faces_outlined(u"M"_s, r));  // no back wall
    EXPECT_FALSE(_any_view_broken({}));
}

// A web opening that the web-opening step turned into a notch, and that the
// flange split holds too: the notch goes into the web's outline once.
TEST(DielPravidlaProfilov, WebOpeningTurnedIntoANotchIsCutOnce) {
    drawing::diery::Vysledok r(u"P1"_s, 1, u"IPE300"_s, 1000);
    r.kod = u"I"_s;
    // The state keeps a bare pointer to r, so r must be declared first and outlive it. The steps
    // below read and change the result through that pointer.
    Stav st;
    st.r = &r;
    st.code = u"I"_s;
    st.h = 300, st.b = 150, st.tw_t = 7.1, st.tf_t = 10.7;
    // The opening starts at y 10.7, the flange thickness set above, so it touches the inner face
    // of the flange at the web's edge 0.
    const Obrys otvor{b3(500, 10.7), b3(600, 10.7), b3(600, 60), b3(500, 60)};
    r.ik.insert_or_assign(u"v"_s, std::vector<Obrys>{otvor});
    st.prerusenia_pl[u"u"_s] = {500, 600};
    // The flange is interrupted over the same 500–600 as the opening. The web takes up (150 − 7.1)
    // / 2 = 71.45 to 78.55 of the flange width, so a notch 100 deep goes right through it and
    // nothing closes the opening on that side.
    st.zarezy_pl[u"u"_s] = {zarez(500, 600, 0, 100)};
    medzery_pasnic(st);
    // This stops the test if the opening was not recorded for conversion, since the steps below
    // would then have nothing to show.
    ASSERT_EQ(st.ik_na_zarez.size(), 1u);
    // Messages and outlines left by the first step are dropped, so the comparisons below see just
    // what the next two steps produce.
    r.kontrola.clear();
    r.ak.clear();
    otvory_otvorene_zarezom(st);
    // The expected notch is 60 deep, not 60 − 10.7 = 49.3: once the flange is gone, the cut runs
    // from the web's outer edge to the far side of the opening.
    const Obrys raz = drawing::rezy::vloz_zarezy(obdlznik(0, 1000, 300), {zarez(500, 600, 0, 60)}, 300);
    EXPECT_EQ(r.ak.at(u"v"_s), raz);
    // The flange split meets the same opening again. The outline must stay equal to raz, the
    // opening must be gone from the inner cut-outs, and no message may be raised.
    pasnice_na_kusy(st);
    EXPECT_EQ(r.ak.at(u"v"_s), raz);
    EXPECT_FALSE(r.ik.contains(u"v"_s));
    EXPECT_EQ(r.kontrola, QStringList{});
}

// Line type names: solid and axis lines in any case; a name outside ASCII
// takes the full upper-case mapping ("ſ" upper-cases to "S").
TEST(DielPravidlaProfilov, LineTypeNamesInAnyCase) {
    // A name can be neither solid nor axis, as DASHED is. "CONTİNUOUS" fails because the dotted
    // capital İ is a letter of its own and does not turn into a plain I.
    struct Pripad {
        const char* lt;
        bool plna, os;
    } pripady[] = {
        {"", true, false},           {"Continuous", true, false},  {"bylayer", true, false},
        {"continuouſ", true, false}, {"CONTİNUOUS", false, false}, {"DASHED", false, false},
        {"Center", false, true},     {"dashdot3", false, true},    {"HIDDEN_KRIZ", false, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.lt);
        EXPECT_EQ(_plna(base::to_q(c.lt)), c.plna);
        EXPECT_EQ(_os(base::to_q(c.lt)), c.os);
    }
}

// A taper-flange channel with b = 65: the slope widths' mean narrows the
// flange when they agree within 0.3; the contour takes the mean to one
// decimal (ties to even), the note the mean itself.
TEST(DielPravidlaProfilov, ChannelFlangeWidthsFromTheSlope) {
    // Three outcomes are covered. Widths that agree and lie more than 1.0 under b narrow the
    // contour and leave a note: (62.3 + 62.55) / 2 = 62.425, stored as 62.4. A mean of 64.0,
    // exactly 1.0 under 65, changes nothing and says nothing. A spread of 0.35 or a mean of 66.5
    // leaves the contour alone and reports an error. The error lists repeated widths once, so
    // 62.3, 62.65, 62.3 reads [62.3, 62.65].
    struct Pripad {
        const char* popis;
        std::vector<double> sirky;
        std::optional<double> W;  // the new contour's width; none: unchanged
        QString sprava;
        bool chyba;
    } pripady[] = {
        {"62.3 and 62.55: spread 0.25", {62.3, 62.55}, 62.4,
         u"UNP: pásnica o zúžená na šírku 62.425 (z čiar sklonu 8 % v čelnom pohľade)"_s, false},
        {"62.3 and 62.65: spread 0.35", {62.3, 62.65, 62.3}, std::nullopt,
         u"UNP: šírka pásnice o zo sklonu nejednoznačná ([62.3, 62.65]) — ručne"_s, true},
        {"62.2 and 62.3: 62.25 stored as 62.2", {62.2, 62.3}, 62.2,
         u"UNP: pásnica o zúžená na šírku 62.25 (z čiar sklonu 8 % v čelnom pohľade)"_s, false},
        {"a mean exactly 1.0 under b", {64.0}, std::nullopt, {}, false},
        {"a mean 1.5 over b", {66.5}, std::nullopt, u"UNP: šírka pásnice o zo sklonu nejednoznačná ([66.5]) — ručne"_s, true},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        // Result and state are built anew for each row, because the step rewrites the outline and
        // appends messages; leftovers would spoil the next row.
        drawing::diery::Vysledok r(u"P1"_s, 1, u"UNP"_s, 1500);
        Stav st;
        st.r = &r;
        st.code = u"U"_s;
        st.h = 160, st.b = 65, st.tw_t = 7.5, st.tf_t = 10.5;
        r.ak.insert_or_assign(u"o"_s, obdlznik(0, 1500, 65));
        st.sirky_unp[u"o"_s] = c.sirky;
        sirka_pasnice_unp(st);
        EXPECT_EQ(r.ak.at(u"o"_s), obdlznik(0, 1500, c.W.value_or(65)));
        // An error belongs in kontrola and a note in info. The row's flag picks the list that must
        // hold exactly the message, or nothing if the row has none, and the next line requires the
        // other list to be empty.
        EXPECT_EQ(c.chyba ? r.kontrola : r.info, c.sprava.isEmpty() ? QStringList{} : QStringList{c.sprava});
        EXPECT_EQ(c.chyba ? r.info : r.kontrola, QStringList{});
    }
}

}  // namespace diel_pravidla_profilov_test
