// A part seen square onto one face and from an end, as a shop drawing's
// views draw it, checked with worked numbers: what lies where two faces are
// one body, which edges a side shows, and where the holes' edges stand in
// the section.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "nc1/parser.hpp"
#include "nc1/side_view.hpp"
#include "nc1_test_util.hpp"

namespace side_view_test {

namespace {

using namespace Qt::StringLiterals;

// A section's part of the header's sizes and the given blocks.
nc1::Part dielec(const char* profil, const char* kod, const char* L, const char* h, const char* b, const char* tf,
                 const char* tw, const QString& bloky) {
    return nc1::parse_text(nc1test::section_header(profil, kod, L, h, b, tf, tw) + bloky + u"EN\n"_s);
}

// The pieces of the view standing straight across at x (within 0.01), with
// the part of y they cover.
std::vector<nc1::SideLine> zvisle_pri(const nc1::SideView& sv, double x) {
    std::vector<nc1::SideLine> out;
    for (const nc1::SideLine& l : sv.lines)
        if (std::fabs(l.a.x - x) < 0.01 && std::fabs(l.b.x - x) < 0.01 && std::fabs(l.a.y - l.b.y) > 1e-9)
            out.push_back(l);
    return out;
}
bool pokryva(const nc1::SideLine& l, double y) { return std::min(l.a.y, l.b.y) < y && y < std::max(l.a.y, l.b.y); }

}  // namespace

// An L 100×10 × 1000 mitred 30° through leg v with the heel shorter: leg
// v's heel ends at 1000 − 100·tan 30° = 942.26, its toe at 1000; leg u is
// cut through its thickness, its outline at its inner face 942.26 + 10·tan
// 30° = 948.04 with the bevel to 942.26 at its outer face. Seen from
// outside, the bevel's other edge is seen across the whole leg; seen from
// within, it is hidden, leg v stands toward the viewer over the heel band
// (y 0 to 10) and reaches on to 1000: there leg u's end is no edge, and
// leg v's two sides and its end at 1000 are seen.
TEST(SideViews, AnAnglesLegUFromEitherSideWithTheHeelShorter) {
    const nc1::Part l = dielec("L100*10", "L", "1000", "100", "100", "10", "10",
                               u"AK\n  v 0 0 0\n  942.26 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                               u"AK\n  u 0 0 0\n  948.04 0 0 30 0\n  948.04 100 0\n  0 100 0\n  0 0 0\n"_s);
    const nc1::SideView von = nc1::build_side_view(l, u"u"_s);
    const nc1::SideView dnu = nc1::build_side_view(l, u"u"_s, true);
    const auto ukos = [](const nc1::SideView& sv) {
        for (const nc1::SideLine& c : zvisle_pri(sv, 942.26))
            if (c.kind == u"bevel"_s && pokryva(c, 50)) return std::optional<bool>(c.hidden);
        return std::optional<bool>();
    };
    ASSERT_TRUE(ukos(von));
    EXPECT_FALSE(*ukos(von));
    ASSERT_TRUE(ukos(dnu));
    EXPECT_TRUE(*ukos(dnu));
    // Over the heel band from within: nothing of leg u's end, seen or not.
    for (const double x : {942.26, 948.04})
        for (const nc1::SideLine& c : zvisle_pri(dnu, x))
            EXPECT_FALSE(pokryva(c, 5) && c.face == u"u"_s) << x << " " << c.kind.toStdString();
    // Leg v's end across the band at 1000, and its sides along the part.
    bool koniec = false;
    for (const nc1::SideLine& c : zvisle_pri(dnu, 1000)) koniec = koniec || (pokryva(c, 5) && !c.hidden);
    EXPECT_TRUE(koniec);
    for (const double y : {0.0, 10.0}) {
        bool bok = false;
        for (const nc1::SideLine& c : dnu.lines)
            if (c.kind == u"side"_s && std::fabs(c.a.y - y) < 1e-9 && std::fabs(c.b.y - y) < 1e-9 && !c.hidden &&
                std::min(c.a.x, c.b.x) < 1 && std::max(c.a.x, c.b.x) > 999)
                bok = true;
        EXPECT_TRUE(bok) << y;
    }
}

// An IPE 200 × 2000 mitred 30° in the flanges' plane: each flange's end
// runs from 2000 at y 0 to 2000 − 100·tan 30° = 1942.26 at y 100, the web
// (in the middle) ends at 1971.13. Seen from the front, the web's end
// stands between the flanges only: over each flange's thickness the flange
// runs on past it on both sides, one body with it.
TEST(SideViews, AWebsEndInsideFlangesThatRunOnIsNoEdge) {
    const nc1::Part ipe = dielec("IPE200", "I", "2000", "200", "100", "8.5", "5.6",
                                 u"AK\n  v 0 0 0\n  1971.13 0 0\n  1971.13 200 0\n  0 200 0\n  0 0 0\n"
                                 u"AK\n  o 0 0 0\n  2000 0 0\n  1942.26 100 0\n  0 100 0\n  0 0 0\n"
                                 u"AK\n  u 0 0 0\n  2000 0 0\n  1942.26 100 0\n  0 100 0\n  0 0 0\n"_s);
    const nc1::SideView sv = nc1::build_side_view(ipe, u"v"_s);
    bool medzi = false;
    for (const nc1::SideLine& c : zvisle_pri(sv, 1971.13)) {
        if (c.face != u"v"_s) continue;
        EXPECT_FALSE(pokryva(c, 4) || pokryva(c, 196)) << c.a.y << "–" << c.b.y;
        medzi = medzi || pokryva(c, 100);
    }
    EXPECT_TRUE(medzi);
}

// The section seen from an end: an IPE 200's web hole Ø22 at y 100 stands
// as two lines across the web's thickness ((100 − 5.6)/2 = 47.2 to 52.8)
// at heights 89 and 111; a hole Ø18 at y 30 of flange o as two lines across
// its thickness (191.5 to 200) at 21 and 39.
TEST(SideViews, AnEndViewsHoleEdgesStandAcrossTheirFacesThickness) {
    const nc1::Part ipe =
        dielec("IPE200", "I", "1000", "200", "100", "8.5", "5.6", u"BO\n  v 500 100 22\nBO\n  o 300 30 18\n"_s);
    const nc1::SideView sv = nc1::build_end_view(ipe);
    std::vector<std::array<double, 4>> hrany;
    for (const nc1::SideLine& c : sv.lines)
        if (c.kind == u"hole_edge"_s) hrany.push_back({c.a.x, c.a.y, c.b.x, c.b.y});
    const std::vector<std::array<double, 4>> ocakavane = {
        {47.2, 89, 52.8, 89}, {47.2, 111, 52.8, 111}, {21, 191.5, 21, 200}, {39, 191.5, 39, 200}};
    ASSERT_EQ(hrany.size(), ocakavane.size());
    for (const std::array<double, 4>& o : ocakavane)
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(),
                                [&](const std::array<double, 4>& h) {
                                    for (int k = 0; k < 4; ++k)
                                        if (std::fabs(h[k] - o[k]) > 1e-6) return false;
                                    return true;
                                }))
            << o[0] << " " << o[1] << " " << o[2] << " " << o[3];
}

// A round tube 60.3 × 5 mitred 14° at its start, the top shorter, its shell
// outline written at 2.63 mm of arc: the two points either side of the
// mitre's apex stand at one x (15.01), a chord across the tube. It is an
// edge of the cut, drawn at the outer surface (the top, 60.3), not a slot's
// closed end at the inner one: the view drew a visible line at 55.3 that no
// export draws, and a sound sheet was refused. A slot's closed end (an edge
// across between edges along the tube) stays at the inner surface.
TEST(SideViews, AChordAcrossAMitresApexIsTheCutsEdgeNotASlotsEnd) {
    const double R = 60.3 / 2, ri = R - 5;
    const nc1::Part ro = dielec("RO60.3*5", "RO", "350", "60.3", "60.3", "5", "5",
                                u"AK\n  v 7.52 0 0\n  350 0 0\n  350 189.44 0\n  7.52 189.44 0\n"
                                u"  13.28 163.13 0\n  15.01 144.71 0\n  15.01 139.45 0\n  13.28 121.03 0\n"
                                u"  0 47.36 0\n  7.52 0 0\n"
                                u"IK\n  v 100 90 0\n  140 90 0\n  140 100 0\n  100 100 0\n  100 90 0\n"_s);
    const nc1::SideView sv = nc1::build_side_view(ro, u"v"_s);
    bool hore = false;
    for (const nc1::SideLine& l : zvisle_pri(sv, 15.01)) {
        if (l.kind != u"outline"_s) continue;
        EXPECT_GT(std::min(l.a.y, l.b.y), R + ri + 1) << l.a.y << " " << l.b.y;
        hore = hore || !l.hidden;
    }
    EXPECT_TRUE(hore);
    // The slot's end at x 100, from 90 to 100 of the shell: its outline
    // at the inner surface, R − ri·sin θ.
    const std::vector<nc1::SideLine> koniec = zvisle_pri(sv, 100);
    EXPECT_TRUE(std::any_of(koniec.begin(), koniec.end(), [&](const nc1::SideLine& l) {
        const double y = R - ri * std::sin(90 / R);
        return l.kind == u"outline"_s && (std::fabs(l.a.y - y) < 1e-9 || std::fabs(l.b.y - y) < 1e-9);
    }));
}

}  // namespace side_view_test
