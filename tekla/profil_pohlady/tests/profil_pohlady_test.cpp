// Profile-view helpers: channel back and angle heel from the view position,
// hole edges in hollow-section walls, and stepped ends.

#include <cmath>

#include <gtest/gtest.h>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"

namespace profil_pohlady_test {

using namespace tekla;
using namespace tekla::profil_pohlady;
using namespace tekla::zlomy;

namespace {

using namespace Qt::StringLiterals;

// Keeps a view or a view model alive for the whole test run; the classified
// view list holds plain pointers.
template <class T>
T* profil_pohlady_drz(std::shared_ptr<T> p) {
    // Each T gets its own static list, since the function is a template. Entries are not removed,
    // so a returned plain pointer stays valid after the shared pointer the caller held has gone.
    // The list holds shared_ptr<void>, which still destroys the object through its real type.
    static std::vector<std::shared_ptr<void>> drzane;
    drzane.push_back(p);
    return p.get();
}

// A view whose solid outline is the rectangle x 0..100, y y0..y1, plus the
// given horizontal lines over the whole length at the given heights.
TPohladPtr profil_pohlady_pohlad(double y0, double y1, std::vector<std::pair<double, const char*>> ciary = {}) {
    auto v = std::make_shared<TPohlad>();
    // The four edges run round the rectangle: bottom, right, top, left. The left edge is therefore
    // stored from y1 down to y0, which matters wherever a line is compared as a whole.
    v->segs = {{0, y0, 100, y0, {}}, {100, y0, 100, y1, {}}, {100, y1, 0, y1, {}}, {0, y1, 0, y0, {}}};
    for (const auto& [y, lt] : ciary) v->segs.push_back({0, y, 100, y, base::to_q(lt)});
    return v;
}

// A null text stands for "no view decides", so the tables can hold plain literals and still be
// compared with the optional the helpers return.
std::optional<QString> profil_pohlady_nq(const char* s) { return s ? std::optional(base::to_q(s)) : std::nullopt; }

}  // namespace

// The rows show a rule in two parts. Where both flange-face lines are dashed, the back lies on the
// edge of the flange view turned away from the front view; one solid line puts it on the edge
// facing the front view. With the front view at 100..200 and the flange view at 0..50, the facing
// edge is the top, so one solid line gives "hore". With the front view at -150..-50 the facing
// edge is the bottom and the answers swap.
TEST(ViewPosition, ChannelBackFromTheFrontView) {
    // U 100, tf 10, drawn 1:1. The flange view is 50 high; the front view is
    // 100 high with its flange-face lines 10 inside both edges.
    struct Pripad {
        const char* nazov;
        double y0;           // the front view's bottom
        const char* druh2;   // the second flange-face line ("" solid)
        // Null where no view may decide. In the last row the front view spans 20..120 and overlaps
        // the flange view's 0..50, so it is neither wholly above nor wholly below.
        const char* ocakavane;
    } pripady[] = {
        {"flange view below, all dashed", 100, "DASHED", "dole"},
        {"flange view below, one solid", 100, "", "hore"},
        {"flange view above, all dashed", -150, "DASHED", "hore"},
        {"flange view above, one solid", -150, "", "dole"},
        {"an axis line in the band counts as dashed", 100, "DASHDOT3", "dole"},
        {"beside it, overlapping in height", 20, "DASHED", nullptr},
    };
    for (const Pripad& p : pripady) {
        auto pas = profil_pohlady_pohlad(0, 50);
        // The line near the bottom edge is dashed in each row and only the one near the top
        // varies, so a single solid line is enough to turn the answer.
        auto cel = profil_pohlady_pohlad(p.y0, p.y0 + 100, {{p.y0 + 10, "DASHED"}, {p.y0 + 90, p.druh2}});
        const Pohlad11 m(pas, 1.0);
        // The flange view is in the list as well. It is 50 high, outside the 100 ± 1.0 asked of a
        // front view, so it does not answer for itself. The scales run parallel to the views, one
        // for each.
        EXPECT_EQ(_chrbat_z_polohy(m, {pas, cel}, {1.0, 1.0}, 100, 10), profil_pohlady_nq(p.ocakavane)) << p.nazov;
    }
}

// Both candidates lie above the flange view and are built to give opposite answers, "dole" from
// the all-dashed one and "hore" from the one with a solid line. The result thus tells which of
// them was read.
TEST(ViewPosition, ChannelCandidatesAreTakenInListOrder) {
    auto pas = profil_pohlady_pohlad(0, 50);
    const Pohlad11 m(pas, 1.0);
    auto daleko = profil_pohlady_pohlad(300, 400, {{310, "DASHED"}, {390, "DASHED"}});  // farther, but first
    auto blizko = profil_pohlady_pohlad(100, 200, {{110, ""}, {190, "DASHED"}});
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, daleko, blizko}, {1.0, 1.0, 1.0}, 100, 10), u"dole"_s);
    // Without a scale, drawn in hidden lines only, or off the height by more
    // than 1.0, the first candidate is skipped.
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, daleko, blizko}, {1.0, std::nullopt, 1.0}, 100, 10), u"hore"_s);
    // A scale of 0 is treated like a missing one: the candidate is passed over and the search goes
    // on to the next view.
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, daleko, blizko}, {1.0, 0.0, 1.0}, 100, 10), u"hore"_s);
    // At scale 1.1 the 100 drawn units stand for 110 mm, 10 off the wanted height, so the farther
    // view drops out.
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, daleko, blizko}, {1.0, 1.1, 1.0}, 100, 10), u"hore"_s);
    // The copy leaves the original view as it was for the other checks. Its outline turns hidden
    // too, not just the flange-face lines that were dashed already, and that is what disqualifies
    // it.
    auto skryta = std::make_shared<TPohlad>(*daleko);
    for (Ciara& c : skryta->segs) c.lt = u"HIDDEN"_s;
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, skryta, blizko}, {1.0, 1.0, 1.0}, 100, 10), u"hore"_s);
    // Height off by exactly 1.0 (101 at 1:1) still counts.
    auto vyssi = profil_pohlady_pohlad(300, 401, {{310, "DASHED"}, {391, "DASHED"}});
    // The second line sits at 391, again 10 inside the top edge at 401, so the height is the one
    // thing that differs from the first candidate.
    EXPECT_EQ(_chrbat_z_polohy(m, {pas, vyssi, blizko}, {1.0, 1.0, 1.0}, 100, 10), u"dole"_s);
}

// The limits are probed with quarters and halves, which binary floating point holds exactly, so a
// value meant to lie on a limit really does.
TEST(ViewPosition, ChannelBandLimits) {
    auto pas = profil_pohlady_pohlad(0, 50);
    const Pohlad11 m(pas, 1.0);
    // Builds a front view at 100..200 with one dashed line, d above its bottom edge and running
    // from x 0 to dlzka. One such line in the band is enough for an answer, so each check turns on
    // that line alone.
    auto s_ciarou = [](double d, double dlzka) {
        auto v = profil_pohlady_pohlad(100, 200);
        v->segs.push_back({0, 100 + d, dlzka, 100 + d, u"DASHED"_s});
        return v;
    };
    // 0.25 from the edge: ignored; tf + 3 exactly (13) counts; a line not
    // longer than 0.3 of the width does not.
    EXPECT_EQ(_chrbat_z_polohy(m, {s_ciarou(0.25, 100)}, {1.0}, 100, 10), std::nullopt);
    EXPECT_EQ(_chrbat_z_polohy(m, {s_ciarou(13, 100)}, {1.0}, 100, 10), u"dole"_s);
    // 13.25 lies just past tf + 3 = 13. With no other line in either band the view cannot decide,
    // and no edge is returned.
    EXPECT_EQ(_chrbat_z_polohy(m, {s_ciarou(13.25, 100)}, {1.0}, 100, 10), std::nullopt);
    // The view is 100 wide, so the length limit is 30: 29.5 falls short of it and 30.5 in the next
    // check passes.
    EXPECT_EQ(_chrbat_z_polohy(m, {s_ciarou(10, 29.5)}, {1.0}, 100, 10), std::nullopt);
    EXPECT_EQ(_chrbat_z_polohy(m, {s_ciarou(10, 30.5)}, {1.0}, 100, 10), u"dole"_s);
}

// A solid thickness line puts the heel on the edge facing the other view, a dashed one on the edge
// turned away. Below the other view the facing edge is the top, so solid gives "hore"; above it
// the facing edge is the bottom, so solid gives "dole". Unlike the channel's band, where an axis
// line counts as dashed, here an axis line on its own decides nothing.
TEST(ViewPosition, AngleHeelFromTheOtherLeg) {
    // L 100×50×10 at 1:1: the classified view shows the 50 leg; the
    // candidate the 100 leg, with a thickness line 10 from one edge.
    struct Pripad {
        const char* nazov;
        double y0;
        std::vector<std::pair<double, const char*>> ciary;  // heights above y0
        const char* ocakavane;
    } pripady[] = {
        {"below, solid", 100, {{10, ""}}, "hore"},
        {"below, dashed", 100, {{10, "DASHED"}}, "dole"},
        {"above, solid", -150, {{90, ""}}, "dole"},
        {"above, dashed", -150, {{90, "DASHED"}}, "hore"},
        {"lines near both edges", 100, {{10, ""}, {90, ""}}, nullptr},
        {"solid and dashed at one edge", 100, {{10, ""}, {10.25, "DASHED"}}, nullptr},
        {"only an axis line", 100, {{10, "CENTER"}}, nullptr},
        {"no thickness line", 100, {}, nullptr},
        {"beside it", 0, {{10, ""}}, nullptr},
    };
    for (const Pripad& p : pripady) {
        auto noha = profil_pohlady_pohlad(0, 50);
        std::vector<std::pair<double, const char*>> ciary;
        // The table gives heights above the view's own bottom. In the rows above, y0 = -150 and
        // height 90 make a line at -60, 10 below the top edge at -50, which is the edge facing the
        // leg view.
        for (const auto& [y, lt] : p.ciary) ciary.push_back({p.y0 + y, lt});
        auto druha = profil_pohlady_pohlad(p.y0, p.y0 + 100, ciary);
        const Pohlad11 m(noha, 1.0);
        // The projection argument is left at its default, so these answers hold for first angle.
        EXPECT_EQ(_pata_z_polohy(m, {noha, druha}, {1.0, 1.0}, 100, 50, 10), profil_pohlady_nq(p.ocakavane)) << p.nazov;
    }
}

// A candidate that cannot decide must not end the search. The first has lines near both edges, the
// second has one line too short to count, and the third finally answers.
TEST(ViewPosition, AngleSkipsDisqualifiedCandidatesAndGoesOn) {
    auto noha = profil_pohlady_pohlad(0, 50);
    const Pohlad11 m(noha, 1.0);
    auto obe = profil_pohlady_pohlad(100, 200, {{110, ""}, {190, ""}});
    auto kratka = profil_pohlady_pohlad(300, 400);
    kratka->segs.push_back({0, 310, 0.5, 310, {}});  // drawn length exactly 0.5: ignored
    // The height of 50 matches the leg b rather than h, and the view is still accepted. Its line
    // lies near the edge away from the classified view, yet dashed again gives "dole": the line
    // type and the side the view stands on settle it, not the edge the line is near.
    auto dobra = profil_pohlady_pohlad(500, 550, {{540, "DASHED"}});  // the other leg of an equal angle
    EXPECT_EQ(_pata_z_polohy(m, {noha, obe, kratka, dobra}, {1.0, 1.0, 1.0, 1.0}, 100, 50, 10), u"dole"_s);
    // A notch 20 long and as deep as the leg is thick in the other edge is
    // no thickness line: the one along the part decides.
    auto zarez = profil_pohlady_pohlad(100, 200, {{110, ""}});
    // Without the length rule this line would put thickness lines near both edges, and the view
    // would be passed over as ambiguous.
    zarez->segs.push_back({40, 190, 60, 190, {}});
    EXPECT_EQ(_pata_z_polohy(m, {noha, zarez}, {1.0, 1.0}, 100, 50, 10), u"hore"_s);
    // The classified view itself never serves, even when listed first.
    EXPECT_EQ(_pata_z_polohy(m, {noha}, {1.0}, 50, 50, 10), std::nullopt);
}

// ---------------------------------------------------------------------------

TEST(WallEdges, DiameterFromEdgePairs) {
    // Each row gives the edges, the hole's centre, the estimated diameter and the expected result.
    // In the first row 105/110 is also centred within 1.0 of 108 (at 107.5) but is 5 wide, while
    // 100/116 is 16 wide, so the estimate of 16 picks the latter.
    struct Pripad {
        std::vector<double> hrany;
        double xr, odhad;
        std::optional<double> d;
    } pripady[] = {
        {{100, 105, 110, 116}, 108, 16, 16.0},
        {{}, 100, 10, std::nullopt},
        {{100}, 100, 10, std::nullopt},
        {{100, 101.5}, 100.75, 2, std::nullopt},           // narrower than 2
        {{100, 102}, 101, 2, 2.0},                          // exactly 2
        {{100, 160}, 130, 60, 60.0},                        // exactly 60
        {{100, 160.5}, 130.25, 60, std::nullopt},
        {{100, 110}, 104, 10, 10.0},                        // exactly 1.0 off centre
        {{100, 110}, 103.75, 10, std::nullopt},
        {{100, 112.25}, 106.125, 12, 12.0},                 // 12.25 -> 24.5 -> 24 (even)
        {{100, 112.5}, 106.25, 12, 12.5},
        {{100, 113.75}, 106.875, 14, 14.0},                 // 13.75 -> 27.5 -> 28
        // Deviations 1.25 and 0.75 both round to 1: the more symmetric pair
        // wins although it lies farther from the estimate.
        {{100, 112.6, 113.1}, 106.55, 11.85, 13.0},
    };
    // The upper limit is 60 here, so 160 − 100 = 60 passes and 60.5 does not. In the last row the
    // pairs are 12.6 wide and 0.25 off centre, and 13.1 wide and exactly centred; the second wins
    // and 13.1 goes to the half-millimetre step 13.0.
    for (const Pripad& p : pripady) EXPECT_EQ(_priemer_z_hran(p.hrany, p.xr, p.odhad, 60), p.d) << p.xr;
    // The widest pair is the wall's flat width (RHS 200×100×8 cold-formed:
    // 200 − 2·20 = 160), a large opening as much as a bolt hole.
    const Pripad siroke[] = {
        {{1460, 1540}, 1500, 80, 80.0},
        {{1450, 1550}, 1500, 100, 100.0},
        {{1420, 1580}, 1500, 160, 160.0},  // exactly the flat width
        {{1419.5, 1580.5}, 1500, 161, std::nullopt},
    };
    // The same search with the limit raised to 160: the pair 1420/1580 fits exactly, while
    // 1419.5/1580.5 is 161 wide and gives none although it matches its estimate.
    for (const Pripad& p : siroke) EXPECT_EQ(_priemer_z_hran(p.hrany, p.xr, p.odhad, 160), p.d) << p.odhad;
}

// The pair 95/105 has its centre at 100 and is 10 wide. Centre and width are checked separately,
// each against the default tolerance of 1.0, and the limit itself still counts.
TEST(WallEdges, PairOfOneHole) {
    EXPECT_FALSE(_hrany_diery({}, 100, 10));
    EXPECT_TRUE(_hrany_diery({95, 105}, 101, 11));   // off by exactly 1 in both
    // Only the centre is wrong here: 101.25 is 1.25 away from 100, though the width agrees
    // exactly.
    EXPECT_FALSE(_hrany_diery({95, 105}, 101.25, 10));
    // The reverse case: the centre agrees and the width is 1.25 off.
    EXPECT_FALSE(_hrany_diery({95, 105}, 100, 11.25));
    // The edge at 60 belongs to no pair about 100. Edges of other features in the list must not
    // hide the right pair, even when they come first.
    EXPECT_TRUE(_hrany_diery({60, 95, 105}, 100, 10));
    EXPECT_TRUE(_hrany_diery({0, 100}, 50, 100));     // no width limit
}

namespace {

// A view x 0..100 over y0..y1 (drawn 1:1) whose bolt group holds vertical
// lines at x from ya to yb.
PohladDielu stena(const char* plocha, double y0, double y1, std::vector<std::array<double, 3>> znacky = {}) {
    auto v = profil_pohlady_pohlad(y0, y1);
    // One bolt group is added even when there are no marks, so a view without edges still carries
    // an empty group.
    Bolt b;
    // The marks go into the bolt group and not among the view's segments, so the edges these tests
    // expect have to be collected from the bolts.
    for (const auto& [x, ya, yb] : znacky) b.ciary.push_back({x, ya, x, yb});
    v->bolty.push_back(b);
    // The view and its model are both kept alive, because the record holds plain pointers to them
    // and outlives this function. The empty last value is the reference edge, which these cases
    // leave unset.
    return {profil_pohlady_drz(v), profil_pohlady_drz(std::make_shared<Pohlad11>(v, 1.0)), base::to_q(plocha), {}};
}
// Stands in for the interpreter's mapping: view and shifts are ignored and drawn x is taken as
// real x. The rounding to 0.1 is needed by the row where 10 and 10.04 must come out as one edge.
std::optional<double> identita(const Pohlad11&, const Posuny&, double x) { return base::py::round(x, 1); }

}  // namespace

// The bands are the wall thickness widened by 0.6 on both sides: for a view at 0..50 with wall 4
// they are -0.6..4.6 and 45.4..50.6. The side next to the front view is the back wall, so the
// sides swap for a view above: its mark at 200..204 goes to h, while the mark at 0..4 in a view
// below goes to v.
TEST(WallEdges, EdgesByWallFromViewsAboveAndBelow) {
    using H = HranyStien;
    // Front view 100..150; wall 4; a view below 0..50 (back wall band 45.4..50.6
    // next to the front view, front wall -0.6..4.6), a view above 200..250.
    struct Pripad {
        const char* nazov;
        PohladyDielu pp;
        // The lists come in the order v, h, skrz. A line running between both outer faces appears
        // in all three; its ends may miss the faces by up to the tolerance, as 200.4 and 249.5 do
        // for a view at 200..250.
        H ocakavane;
    } pripady[] = {
        {"no front view", {stena("p", 0, 50, {{{10, 0, 4}}})}, H{}},
        {"below", {stena("f", 100, 150), stena("p", 0, 50, {{{10, 0, 4}}, {{20, 46, 50}}})}, H{{10}, {20}}},
        {"above", {stena("f", 100, 150), stena("p", 200, 250, {{{10, 200, 204}}, {{20, 246, 250}}})}, H{{20}, {10}}},
        {"touching the front view counts as below",
         {stena("f", 50, 100), stena("p", 0, 50, {{{10, 0, 4}}})},
         H{{10}, {}}},
        {"reaching into it is skipped", {stena("f", 49.999, 100), stena("p", 0, 50, {{{10, 0, 4}}})}, H{}},
        {"a mark leaving its band is not taken",
         {stena("f", 100, 150), stena("p", 0, 50, {{{10, 0, 5}}, {{12, 45, 50}}})},
         H{}},
        {"marks just inside the bands are taken",
         {stena("f", 100, 150), stena("p", 0, 50, {{{10, 0, 4.5}}, {{12, 45.5, 50}}})},
         H{{10}, {12}}},
        {"the same edge from above and below once",
         {stena("f", 100, 150), stena("p", 0, 50, {{{10, 0, 4}}}),
          stena("p", 200, 250, {{{10, 246, 250}}, {{10.04, 246, 250}}})},
         H{{10}, {}}},
        {"only the first front view is the reference",
         {stena("f", 100, 150), stena("f", -100, -50), stena("p", 0, 50, {{{10, 0, 4}}})},
         H{{10}, {}}},
        {"a line from one outer face to the other is an edge of both walls",
         {stena("f", 100, 150), stena("p", 200, 250, {{{10, 200, 250}}, {{30, 200.4, 249.5}}})},
         H{{10, 30}, {10, 30}, {10, 30}}},
        {"a line ending inside a wall is no edge of both",
         {stena("f", 100, 150), stena("p", 0, 50, {{{10, 2, 50}}})},
         H{}},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_hrany_stien_m(p.pp, 4, identita), p.ocakavane) << p.nazov;
    // A low section (H <= 2·tw + 1.2): the bands overlap and a mark in both
    // counts for both walls.
    const PohladyDielu nizky{stena("f", 100, 108), stena("p", 0, 8, {{{10, 3.5, 4.5}}})};
    // With H = 8 and wall 4 the bands are -0.6..4.6 and 3.4..8.6, so the mark at 3.5..4.5 lies in
    // both. It does not run from one outer face to the other, so skrz stays empty.
    EXPECT_EQ(_hrany_stien_m(nizky, 4, identita), (H{{10}, {10}}));
}

// ---------------------------------------------------------------------------
// Web or flange view of square I sections

namespace {

// A view 0..1000 × 0..300 at 1:1 with horizontal lines (height, from, to, type).
struct Cv {
    double y, x0, x1;
    const char* lt = "";
};
// The face letter defaults to a web view and the reference edge is "dole", so a test can see both
// the change of letter and the clearing of the reference.
PohladDielu heb(const char* vid, const std::vector<Cv>& ciary, const char* plocha = "v") {
    auto v = std::make_shared<TPohlad>();
    v->vid = base::to_q(vid);
    // The outline's horizontals lie at 0 and 300, away from the flange and web faces, so a view
    // with no further lines counts as bare.
    v->segs = {{0, 0, 1000, 0, {}}, {1000, 0, 1000, 300, {}}, {1000, 300, 0, 300, {}}, {0, 300, 0, 0, {}}};
    for (const Cv& c : ciary) v->segs.push_back({c.x0, c.y, c.x1, c.y, base::to_q(c.lt)});
    return {profil_pohlady_drz(v), profil_pohlady_drz(std::make_shared<Pohlad11>(v, 1.0)), base::to_q(plocha), u"dole"_s};
}

}  // namespace

// Each web view is judged by how much line length it shows at the web faces against the flange
// faces. More at the web faces, or nothing at either, makes it a flange view.
TEST(SquareISections, WebOrFlangeViewByLineLengths) {
    // HEB 300: tf 19, tw 11; flange faces at 19 and 281, web faces at 144.5 and 155.5.
    const std::vector<Cv> pasnice{{19, 0, 1000}, {281, 0, 1000}};
    // The heights are (300 − 11)/2 = 144.5 and (300 + 11)/2 = 155.5.
    const std::vector<Cv> stojina{{144.5, 0, 1000, "DASHED"}, {155.5, 0, 1000, "DASHED"}};
    // Each flange height totals 56: two pieces of 28 at 19, and one of 56 at 281. The expected
    // note says 56 mm and not 112, so the two heights are not added together.
    const std::vector<Cv> zarezy{{19, 0, 28}, {19, 972, 1000}, {281, 0, 56}};
    // A tie of 500 against 500. The web faces must show strictly more before the view is changed.
    const std::vector<Cv> rovnake{{19, 0, 500}, {281, 0, 500}, {144.5, 0, 500}, {155.5, 0, 500}};
    // The web lines are 409.5 long and the expected note prints 410: the comparison uses the real
    // length and only the text is rounded to whole millimetres.
    const std::vector<Cv> notch409{{19, 0, 56}, {281, 0, 56}, {144.5, 0, 409.5, "DASHED"}, {155.5, 0, 409.5, "DASHED"}};
    // Each line fails for its own reason: 18.375 and 281.625 are 0.625 off the flange faces, two
    // web lines are only 0.5 long, and the two long ones are axis lines. Both totals are then 0
    // and the view is handled as a bare one.
    const std::vector<Cv> mimo{{18.375, 0, 1000}, {281.625, 0, 1000}, {144.5, 0, 0.5}, {155.5, 0, 0.5},
                               {144.5, 0, 900, "DASHDOT3"}, {155.5, 0, 900, "CENTER"}};
    struct Pripad {
        const char* nazov;
        PohladyDielu pp;
        // The expected face letter of each view, in the order of the view list.
        std::vector<const char*> plochy;
        // The expected notes in view order, one for each view that was changed and none for the
        // rest.
        std::vector<const char*> info;
    } pripady[] = {
        {"a web view", {heb("1", pasnice)}, {"v"}, {}},
        {"a flange view with notch lines",
         {heb("1", pasnice), heb("2",
                                 [&] {
                                     // Works on a copy, so the shared list of web lines stays
                                     // unchanged for the later rows.
                                     auto c = stojina;
                                     c.insert(c.end(), zarezy.begin(), zarezy.end());
                                     return c;
                                 }())},
         {"v", "p"},
         {"pohľad 2: h = b — pohľad na pásnicu (čiary stojiny 1000 mm, čiary pásníc 56 mm)"}},
        {"notches as deep as tf",
         {heb("3", notch409)},
         {"p"},
         {"pohľad 3: h = b — pohľad na pásnicu (čiary stojiny 410 mm, čiary pásníc 56 mm)"}},
        {"equal lengths stay a web view", {heb("1", rovnake)}, {"v"}, {}},
        {"two bare views alone",
         {heb("1", {}), heb("2", {})},
         {"p", "p"},
         {"pohľad 1: h = b — pohľad na pásnicu (čiary stojiny 0 mm, čiary pásníc 0 mm)",
          "pohľad 2: h = b — pohľad na pásnicu (čiary stojiny 0 mm, čiary pásníc 0 mm)"}},
        {"two bare views next to a web view",
         {heb("1", {}), heb("2", pasnice), heb("3", {})},
         {"p", "v", "p"},
         {"pohľad 1: h = b — pohľad na pásnicu (čiary stojiny 0 mm, čiary pásníc 0 mm)",
          "pohľad 3: h = b — pohľad na pásnicu (čiary stojiny 0 mm, čiary pásníc 0 mm)"}},
        // 0.625 off the target heights, short lines and axis lines do not count.
        {"lines that do not count",
         {heb("1", mimo), heb("2", pasnice)},
         {"p", "v"},
         {"pohľad 1: h = b — pohľad na pásnicu (čiary stojiny 0 mm, čiary pásníc 0 mm)"}},
        {"other views are left alone", {heb("1", stojina, "u"), heb("2", pasnice)}, {"u", "v"}, {}},
    };
    // The loop variable is not const because the helper rewrites the face letters and reference
    // edges inside the case's own list.
    for (Pripad& p : pripady) {
        Vysledok r(u"1"_s, 1, u"HEB 300"_s, 1000);
        _stojina_pasnica_heb(r, p.pp, 19, 11);
        // Must stop the test on a mismatch, since the loop below indexes the expected letters by
        // the position of the view.
        ASSERT_EQ(p.pp.size(), p.plochy.size()) << p.nazov;
        for (size_t n = 0; n < p.pp.size(); ++n) {
            EXPECT_EQ(p.pp[n].plocha, base::to_q(p.plochy[n])) << p.nazov << " " << n;
            // A flange view has no reference edge, so a changed view must lose its "dole". A view
            // left as it was, including the one lettered "u", must keep it.
            EXPECT_EQ(p.pp[n].ref, p.pp[n].plocha == u"p"_s ? QString() : u"dole"_s) << p.nazov;
        }
        QStringList info;
        for (const char* t : p.info) info << base::to_q(t);
        EXPECT_EQ(r.info, info) << p.nazov;
    }
}

// ---------------------------------------------------------------------------
// Stepped ends

namespace {

using drawing::diery::bod;
using drawing::diery::Obrys;

// Sets only the kind and the points. Comparing a result with a fresh record of the same points
// therefore shows that no field was touched.
TvarKonca lomeny(Obrys body) {
    TvarKonca k;
    k.typ = u"lomeny"_s;
    k.body = std::move(body);
    return k;
}

}  // namespace

// The corner line of the first row runs from (10, 0) to (10.5, 20) and passes x 10.175 at height
// 7. The step point at 10.2 is 0.025 off it and is dropped as drawing noise; the one at 10.3 is
// 0.125 off, over the limit of 0.1, and stays a step.
TEST(StepEnds, OneObliqueCutOrSquare) {
    // A view 0..100 × 0..20 at 1:1 (s 1: the limit is 0.1 drawn units).
    auto v = profil_pohlady_pohlad(0, 20);
    const Pohlad11 p(v, 1.0);
    struct Pripad {
        const char* nazov;
        Obrys body;
        const char* typ;  // expected kind
    } pripady[] = {
        {"a step 0.025 off the corner line", {bod(10, 0, 0), bod(10.2, 7, 0), bod(10.5, 20, 0)}, "sikmy"},
        {"a step 0.125 off it", {bod(10, 0, 0), bod(10.3, 7, 0), bod(10.5, 20, 0)}, "lomeny"},
        {"top corner within 0.1 in x", {bod(10, 0, 0), bod(10.02, 10, 0), bod(10.0625, 20, 0)}, "rovny"},
        {"an arc piece", {bod(10, 0, 0), bod(10.2, 7, 5), bod(10.5, 20, 0)}, "lomeny"},
        {"first point off the bottom edge", {bod(10, 0.002, 0), bod(10.5, 20, 0)}, "lomeny"},
        {"last point off the top edge", {bod(10, 0, 0), bod(10.5, 19.998, 0)}, "lomeny"},
        {"corners coincide", {bod(10, 0, 0), bod(10, 0, 0)}, "lomeny"},
    };
    for (const Pripad& c : pripady) {
        const auto k = _lomeny_ako_sikmy(lomeny(c.body), p);
        ASSERT_TRUE(k) << c.nazov;
        EXPECT_EQ(k->typ, base::to_q(c.typ)) << c.nazov;
        if (base::to_q(c.typ) == u"lomeny"_s) {
            // A refused end must come back whole, not merely with its kind unchanged.
            EXPECT_EQ(*k, lomeny(c.body)) << c.nazov;
        }
    }
    const auto sikmy = _lomeny_ako_sikmy(lomeny({bod(10, 0, 0), bod(10.2, 7, 0), bod(10.5, 20, 0)}), p);
    // The slope is the shift in x from bottom to top divided by the view's height, 0.5 over 20,
    // and not an angle.
    EXPECT_DOUBLE_EQ(sikmy->sklon, 0.5 / 20);
    // The step point is gone; only the two corners remain.
    EXPECT_EQ(sikmy->body, (Obrys{bod(10, 0, 0), bod(10.5, 20, 0)}));
    EXPECT_EQ(sikmy->x_dole, 10);
    EXPECT_EQ(sikmy->x_hore, 10.5);
    const auto rovny = _lomeny_ako_sikmy(lomeny({bod(10, 0, 0), bod(10.02, 10, 0), bod(10.0625, 20, 0)}), p);
    // The corners differ by 0.0625, within 0.1, so the end becomes square. The bottom corner's x
    // is used for both: the top moves from 10.0625 to 10.
    EXPECT_EQ(*rovny, (TvarKonca{u"rovny"_s, 0.0, 10, 10, Obrys{bod(10, 0, 0), bod(10, 20, 0)}}));
    // The same at 1:10: the limit is 0.01 drawn units, so the 0.025 step stays.
    const Pohlad11 p10(v, 10.0);
    // The tolerance is given in real millimetres, so the scale decides how much of the drawing it
    // covers: 0.1 mm is 0.01 drawn units at 1:10.
    EXPECT_EQ(_lomeny_ako_sikmy(lomeny({bod(10, 0, 0), bod(10.2, 7, 0), bod(10.5, 20, 0)}), p10)->typ, u"lomeny"_s);
    // Other kinds and absent records pass through.
    EXPECT_FALSE(_lomeny_ako_sikmy(std::nullopt, p));
    TvarKonca r;
    r.typ = u"rovny"_s;
    EXPECT_EQ(_lomeny_ako_sikmy(r, p), r);
    // A stepped record without points has no corners to compare and must come back as it is.
    EXPECT_EQ(_lomeny_ako_sikmy(lomeny({}), p), lomeny({}));
}

// A spike needs exactly three points with straight pieces, a tip on the axis at 48/2 = 24 that
// reaches beyond both corners, and nothing in its zone that contradicts it, such as a break or a
// line ending away from the flanks.
TEST(StepEnds, TubeSpike) {
    // A tube view 0..100 × 0..48 at 1:1; the left end sharpened to a tip on
    // the axis 8 beyond both corners.
    auto v = profil_pohlady_pohlad(0, 48);
    const Pohlad11 p(v, 1.0);
    const Obrys vlavo{bod(8, 0, 0), bod(0, 24, 0), bod(8, 48, 0)};
    const Obrys vpravo{bod(92, 0, 0), bod(100, 24, 0), bod(92, 48, 0)};
    struct Pripad {
        const char* nazov;
        Obrys body;
        // The end decides which way is outward. The points with the tip at x 0 are a spike at the
        // left end, while at the right end the same tip points into the material.
        int i;
        // Places of breaks along the view. The one at 4 falls between the tip at 0 and the corners
        // at 8; the one at 8.125 is past the corners by more than the tolerance of 0.1.
        std::vector<double> zlomy;
        // The lower flank runs from (8, 0) to (0, 24) and so passes through (4, 12). A line that
        // ends there is taken as part of the spike's silhouette, while one ending at 4.0625 is
        // 0.0625 to the side and speaks against a spike.
        std::vector<Ciara> ine;  // further solid lines
        bool spic;
    } pripady[] = {
        {"left end", vlavo, 0, {}, {}, true},
        {"the same shape at the right end points into the material", vlavo, 1, {}, {}, false},
        {"mirrored at the right end", vpravo, 1, {}, {}, true},
        {"tip off the axis by more than 0.1", {bod(8, 0, 0), bod(0, 24.125, 0), bod(8, 48, 0)}, 0, {}, {}, false},
        {"tip only 0.0625 beyond a corner", {bod(8, 0, 0), bod(0, 24, 0), bod(0.0625, 48, 0)}, 0, {}, {}, false},
        {"two points", {bod(8, 0, 0), bod(8, 48, 0)}, 0, {}, {}, false},
        {"four points", {bod(8, 0, 0), bod(0, 24, 0), bod(0, 25, 0), bod(8, 48, 0)}, 0, {}, {}, false},
        {"an arc piece", {bod(8, 0, 0), bod(0, 24, 3), bod(8, 48, 0)}, 0, {}, {}, false},
        {"a break inside the spike zone", vlavo, 0, {4}, {}, false},
        {"a break just beyond the widened bound", vlavo, 0, {8.125}, {}, true},
        {"a line ending 0.0125 off a flank", vlavo, 0, {}, {{4, 12 + 0.0125 * 0.9, 50, 12, {}}}, true},
        {"a line ending 0.0625 off both flanks", vlavo, 0, {}, {{4.0625, 12, 50, 12, {}}}, false},
        {"a line ending on the bottom edge", vlavo, 0, {}, {{4, 0.0005, 50, 0.0005, {}}}, true},
        {"a line ending beyond the zone", vlavo, 0, {}, {{8.25, 20, 50, 20, {}}}, true},
    };
    for (const Pripad& c : pripady) {
        // Each case gets its own copy of the model, so its breaks and extra lines do not carry
        // over into the next row.
        Pohlad11 m = p;
        m.zlomy_k = c.zlomy;
        m.plne.insert(m.plne.end(), c.ine.begin(), c.ine.end());
        const auto k = _spic_rury(lomeny(c.body), m, c.i);
        ASSERT_TRUE(k) << c.nazov;
        if (!c.spic) {
            EXPECT_EQ(*k, lomeny(c.body)) << c.nazov;
            continue;
        }
        EXPECT_EQ(k->typ, u"spic"_s) << c.nazov;
        // The slope is zero although the flanks are inclined: the shape of a spike is carried by
        // its points.
        EXPECT_EQ(k->sklon, 0.0);
        // The two x values are those of the bottom and top corners, not of the tip, so the tip is
        // found only among the points.
        EXPECT_EQ(k->x_dole, c.body.front().x);
        EXPECT_EQ(k->x_hore, c.body.back().x);
        EXPECT_EQ(k->body, c.body);
    }
}

// The left step spans x 0..5 and the right one 95..100. A horizontal line inside such a zone must
// lie at a height of the outline (0, 40 or 80) or on an inner wall face (4 or 76); any other
// height means the two walls have different shapes.
TEST(StepEnds, PrismThroughTheDepthOfAHollowSection) {
    // An 80 square section's front view at 1:1, wall 4; the left end stepped
    // through (0,0), (5,40), (0,80), the right one through (100,0), (95,40),
    // (100,80).
    const std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>> konce{
        lomeny({bod(0, 0, 0), bod(5, 40, 0), bod(0, 80, 0)}), lomeny({bod(100, 0, 0), bod(95, 40, 0), bod(100, 80, 0)})};
    auto text = [](const char* koniec, const char* y) {
        // The whole sentence is compared, so a change to the wording of the message has to be made
        // here as well.
        return u"pohľad 7: "_s + base::to_q(koniec) + u" jäkla — hrany v oblasti rezu na y "_s + base::to_q(y) +
               u" nesedia s obrysom: predná a zadná stena majú iný tvar (napr. šikmá drážka) — ručne"_s;
    };
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> ciary;
        // At most one text for each end. It lists four heights at most and ends with "…" when
        // there are more: 30 and 30.001 merge into 30, so 10, 20, 30 and 50 are shown and 60 is
        // cut.
        QStringList kontrola;
    } pripady[] = {
        {"a line 0.86 off every outline height", {{0, 40.86, 5, 40.86, u"HIDDEN"_s}}, {text("začiatok", "40.86")}},
        {"a line 0.22 off", {{0, 40.22, 5, 40.22, {}}}, {}},
        {"lines on the inner wall faces", {{0, 4, 5, 4, {}}, {0, 76, 5, 76, {}}}, {}},
        {"an axis line", {{0, 20, 5, 20, u"DASHDOT3"_s}}, {}},
        {"a line no longer than 0.1", {{1, 20, 1.0625, 20, {}}}, {}},
        {"an inclined line", {{0, 20, 5, 21, {}}}, {}},
        {"a line reaching beyond the zone", {{0, 20, 6, 20, {}}}, {}},
        {"five foreign heights, two equal after rounding",
         {{0, 10, 5, 10, {}}, {0, 20, 5, 20, {}}, {0, 30, 5, 30, {}}, {0, 30.001, 5, 30.001, {}},
          {0, 50, 5, 50, {}}, {0, 60, 5, 60, {}}},
         {text("začiatok", "10, 20, 30, 50 …")}},
        {"both ends", {{0, 20, 5, 20, {}}, {96, 35.09, 100, 35.09, {}}},
         {text("začiatok", "20"), text("koniec", "35.09")}},
    };
    for (const Pripad& c : pripady) {
        auto v = profil_pohlady_pohlad(0, 80);
        v->vid = u"7"_s;
        const Pohlad11 p(v, 1.0);
        // The lines join the view after the model was built from the bare rectangle, so whatever
        // the model took over at construction does not include them.
        v->segs.insert(v->segs.end(), c.ciary.begin(), c.ciary.end());
        Vysledok r(u"1"_s, 1, u"SHS80*4"_s, 1000);
        _hranol_cez_hlbku(r, *v, p, konce, 4);
        EXPECT_EQ(r.kontrola, c.kontrola) << c.nazov;
    }
    // Records that are not stepped are skipped.
    auto v = profil_pohlady_pohlad(0, 80);
    // Height 20 is foreign to the outline and would be reported if the left end were stepped.
    v->segs.push_back({0, 20, 5, 20, {}});
    const Pohlad11 p(v, 1.0);
    Vysledok r(u"1"_s, 1, u"SHS80*4"_s, 1000);
    TvarKonca rovny;
    rovny.typ = u"rovny"_s;
    // The right end is a stepped record with no points. It has no zone to search and must pass
    // without a report.
    _hranol_cez_hlbku(r, *v, p, {rovny, lomeny({})}, 4);
    EXPECT_TRUE(r.kontrola.isEmpty());
}

// ---------------------------------------------------------------------------
// Slots in circular tubes

namespace {

// A tube view at 1:1, 1000 long, Ø48, bottom at y0, with its length
// dimension, and further lines.
TPohladPtr rura(double y0, std::vector<Ciara> ciary = {}) {
    auto v = std::make_shared<TPohlad>();
    v->segs = {{0, y0, 1000, y0, {}}, {1000, y0, 1000, y0 + 48, {}}, {1000, y0 + 48, 0, y0 + 48, {}}, {0, y0 + 48, 0, y0, {}}};
    v->segs.insert(v->segs.end(), ciary.begin(), ciary.end());
    // The dimension says 1000 over a drawn 1000, in agreement with the part length in rurka(). The
    // segment shifts of a view come from its horizontal dimensions, so this one gives the view a
    // place along the part.
    Kota k;
    k.hodnota = 1000;
    k.a = {0, y0 - 5};
    k.b = {1000, y0 - 5};
    k.vodorovna = true;
    k.ciara = y0 - 5;
    v->koty.push_back(k);
    return v;
}
// A slot rectangle between heights ya and yb above y0 from x1 to x2, with
// the given verticals.
std::vector<Ciara> profil_pohlady_obdlznik(double y0, double ya, double yb, double x1, double x2, bool lava, bool prava,
                            const char* lt = "") {
    // The two long edges are present in each slot. The flags add the closing verticals, and a slot
    // open at the part's end leaves out the one on that end.
    std::vector<Ciara> c{{x1, y0 + ya, x2, y0 + ya, base::to_q(lt)}, {x1, y0 + yb, x2, y0 + yb, base::to_q(lt)}};
    if (lava) c.push_back({x1, y0 + ya, x1, y0 + yb, base::to_q(lt)});
    if (prava) c.push_back({x2, y0 + ya, x2, y0 + yb, base::to_q(lt)});
    return c;
}
// Appends the further lists in the order given. The first list is taken by value, so the caller's
// own is not changed.
template <class... T>
std::vector<Ciara> spolu(std::vector<Ciara> a, const T&... b) {
    (a.insert(a.end(), b.begin(), b.end()), ...);
    return a;
}
Vysledok rurka() {
    Vysledok r(u"1"_s, 1, u"RO48.3*4"_s, 1000);
    r.kod = u"RO"_s;
    // The height equals that of the drawn views, 48. The helper compares drawn distances with it,
    // for example in the limit of 0.6 H between the two slot edges.
    r.h = 48;
    r.tw = 4;
    return r;
}

}  // namespace

// A slot seen in the front view has a horizontal plate, one seen from above or below a vertical
// plate. The view below is mirrored across the tube: edges 10 and 18 above its bottom become 48 −
// 18 = 30 and 48 − 10 = 38, while the view above gives 10 and 18 directly.
TEST(TubeSlots, SlotsByViewAndShape) {
    using S = Strbina;
    struct Pripad {
        const char* nazov;
        Pohlady vs;
        // Empty where a rectangle is refused: edges 29 apart exceed 0.6 · 48 = 28.8, and edges at
        // 1 and 4.25 both lie in the band of the 4 mm wall. Dashed verticals at 430 and 530 repeat
        // the slot 30 further on and give a far opening. A second pair at 370 and 470 fits equally
        // well the other way, so none is reported, but the slot itself stays.
        std::vector<S> ocakavane;
    } pripady[] = {
        {"an end slot in the front view", {rura(0, profil_pohlady_obdlznik(0, 20, 28, 0, 100, false, true))},
         {S{u"zac"_s, 0, 100, u"vodorovna"_s, 20, 28, {}}}},
        {"at the far end", {rura(0, profil_pohlady_obdlznik(0, 20, 28, 900, 1000, true, false))},
         {S{u"kon"_s, 900, 1000, u"vodorovna"_s, 20, 28, {}}}},
        {"in the view below", {rura(0), rura(-100, profil_pohlady_obdlznik(-100, 10, 18, 0, 100, false, true))},
         {S{u"zac"_s, 0, 100, u"zvisla"_s, 30, 38, {}}}},
        {"in the view above", {rura(0), rura(100, profil_pohlady_obdlznik(100, 10, 18, 0, 100, false, true))},
         {S{u"zac"_s, 0, 100, u"zvisla"_s, 10, 18, {}}}},
        {"a middle slot", {rura(0, profil_pohlady_obdlznik(0, 20, 28, 400, 500, true, true))},
         {S{u"stred"_s, 400, 500, u"vodorovna"_s, 20, 28, {}}}},
        {"a vertical stopping short", {rura(0, spolu(profil_pohlady_obdlznik(0, 20, 28, 400, 500, true, false),
                                                   std::vector<Ciara>{{500, 20, 500, 27.5, {}}}))}, {}},
        {"a vertical with a gap", {rura(0, spolu(profil_pohlady_obdlznik(0, 20, 28, 400, 500, true, false),
                                               std::vector<Ciara>{{500, 20, 500, 23, {}}, {500, 24, 500, 28, {}}}))}, {}},
        {"edges 0.5 apart", {rura(0, profil_pohlady_obdlznik(0, 20, 20.5, 0, 100, false, true))}, {}},
        {"edges farther than 0.6 H", {rura(0, profil_pohlady_obdlznik(0, 5, 34, 0, 100, false, true))}, {}},
        {"ends differing by 0.75", {rura(0, spolu(std::vector<Ciara>{{0, 20, 100, 20, {}}, {0, 28, 100.75, 28, {}}},
                                                 std::vector<Ciara>{{100, 20, 100, 28, {}}}))}, {}},
        {"both edges in the wall band", {rura(0, profil_pohlady_obdlznik(0, 1, 4.25, 0, 100, false, true))}, {}},
        {"hidden slot edges", {rura(0, profil_pohlady_obdlznik(0, 20, 28, 0, 100, false, true, "DASHED"))}, {}},
        {"a far opening", {rura(0, spolu(profil_pohlady_obdlznik(0, 20, 28, 400, 500, true, true),
                                          std::vector<Ciara>{{430, 20, 430, 28, u"DASHED"_s}, {530, 20, 530, 28, u"DASHED"_s}}))},
         {S{u"stred"_s, 400, 500, u"vodorovna"_s, 20, 28, DalejStrbiny{430, 530, 1}}}},
        {"two far openings", {rura(0, spolu(profil_pohlady_obdlznik(0, 20, 28, 400, 500, true, true),
                                             std::vector<Ciara>{{430, 20, 430, 28, u"DASHED"_s}, {530, 20, 530, 28, u"DASHED"_s},
                                                                {370, 20, 370, 28, u"DASHED"_s}, {470, 20, 470, 28, u"DASHED"_s}}))},
         {S{u"stred"_s, 400, 500, u"vodorovna"_s, 20, 28, {}}}},
    };
    for (const Pripad& p : pripady) {
        const std::vector<std::optional<double>> mierky(p.vs.size(), 1.0);
        // Copies the segments before the call, because the views are shared pointers and a change
        // made through them would otherwise go unseen.
        const std::vector<std::vector<Ciara>> pred = [&] {
            std::vector<std::vector<Ciara>> o;
            for (const auto& v : p.vs) o.push_back(v->segs);
            return o;
        }();
        const StrbinyRury out = _strbiny_rury(rurka(), p.vs, mierky);
        EXPECT_EQ(out.strbiny, p.ocakavane) << p.nazov;
        ASSERT_EQ(out.vs.size(), p.vs.size()) << p.nazov;
        for (size_t k = 0; k < p.vs.size(); ++k) {
            // With a slot found, every view is a new object, even one that shows no slot edges;
            // without one, the very same objects come back.
            EXPECT_EQ(out.vs[k].get() == p.vs[k].get(), p.ocakavane.empty()) << p.nazov;  // copies only with a slot
            EXPECT_EQ(p.vs[k]->segs, pred[k]) << p.nazov;                                    // inputs untouched
        }
    }
}

// A slot seen in one view also leaves traces in the others. They have to go as well, or a later
// reading of the outline would meet a broken edge where the tube is whole.
TEST(TubeSlots, CleanedViews) {
    // The end slot in the front view; the view below shows it only as marks
    // on its outline: a short vertical and a broken top outline.
    const Pohlady vs{rura(0, profil_pohlady_obdlznik(0, 20, 28, 0, 100, false, true)),
                     rura(-100, {{50, -52.5, 50, -52, {}}, {0, -52.5, 100, -52.5, {}}, {60, -70, 60, -52, {}}})};
    const StrbinyRury out = _strbiny_rury(rurka(), vs, {1.0, 1.0});
    ASSERT_EQ(out.strbiny.size(), 1u);
    // Compares whole lines, so the direction and the line type count as well as the position.
    auto ma = [](const TPohlad& v, const Ciara& c) { return std::find(v.segs.begin(), v.segs.end(), c) != v.segs.end(); };
    const TPohlad& f = *out.vs[0];
    EXPECT_FALSE(ma(f, {0, 20, 100, 20, {}}));
    EXPECT_FALSE(ma(f, {100, 20, 100, 28, {}}));
    // The original left edge ran from 48 down to 0. It is replaced by a line drawn upwards with
    // the type Continuous, so the old and the new one can be told apart.
    EXPECT_FALSE(ma(f, {0, 48, 0, 0, {}}));
    EXPECT_TRUE(ma(f, {0, 0, 0, 48, u"Continuous"_s}));  // the end face as one line
    const TPohlad& d = *out.vs[1];
    // Only 0.5 high and touching the outline at -52, it is a trace of the slot and not an edge of
    // its own.
    EXPECT_FALSE(ma(d, {50, -52.5, 50, -52, {}}));
    EXPECT_FALSE(ma(d, {0, -52.5, 100, -52.5, {}}));
    EXPECT_TRUE(ma(d, {60, -70, 60, -52, {}}));  // longer than 1.5 across: no mark
    // The broken outline 0.5 further in is replaced by a straight piece on the true edge, over the
    // slot's own range 0..100. The bottom edge gets the same.
    EXPECT_TRUE(ma(d, {0, -52, 100, -52, u"Continuous"_s}));
    EXPECT_TRUE(ma(d, {0, -100, 100, -100, u"Continuous"_s}));
    // Not a tube, or no view: the same list.
    Vysledok u = rurka();
    u.kod = u"I"_s;
    // The section code alone switches the search off: the views still contain the slot found
    // above.
    EXPECT_EQ(_strbiny_rury(u, vs, {1.0, 1.0}).vs[0].get(), vs[0].get());
    // An empty list has no front view to start from and gives no slots.
    EXPECT_TRUE(_strbiny_rury(rurka(), {}, {}).strbiny.empty());
}

}  // namespace profil_pohlady_test
