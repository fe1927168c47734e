// Wall joints through the root zone, end bevels of hollow sections and
// cut-away flanges.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"

namespace nc1_interpreter_walls_test {

using namespace nc1::interpreter;

namespace {

// The corner order matters to the tests below: the edge starting at point 1 runs along x1 and the
// one starting at point 3 along x0, which is where the end bevels are set.
Pts rect(double x0, double y0, double x1, double y1) { return {pt(x0, y0), pt(x1, y0), pt(x1, y1), pt(x0, y1)}; }

// Only the outer contour is filled in; the other members keep their defaults.
WallPiece piece(Pts ak) {
    WallPiece p;
    p.ak = std::move(ak);
    return p;
}

// The text opens with the bracket that closes "(y=14", so each expected note is its own beginning,
// up to the flange line's y, plus this tail.
const QString kTail = QStringLiteral("); the wall is extended to it (root-zone bridge)");

TEST(Nc1InterpreterWalls, BridgeWalls) {
    // I section h 290, flanges 14 thick, root radius 27, flange width 300.
    const Pts web_low = {pt(0, 14), pt(100, 14), pt(100, 20), pt(500, 20), pt(500, 14), pt(1000, 14), pt(1000, 276), pt(0, 276)};
    // The upper flange's inner line lies at 290 - 14 = 276. Between x 100 and 500 the web stops at
    // 271.5, a gap of 4.5; point 4 starts that edge.
    const Pts web_high = {pt(0, 14), pt(1000, 14), pt(1000, 276), pt(500, 276), pt(500, 271.5), pt(100, 271.5), pt(100, 276), pt(0, 276)};
    const Pts flange = rect(0, 0, 1000, 300);
    // The notch from x 300 to 400 reaches y 200, past the flange's middle at y 150, so the flange
    // does not cover the whole web edge from x 100 to 500.
    const Pts flange_cut = {pt(0, 0), pt(300, 0), pt(300, 200), pt(400, 200), pt(400, 0), pt(1000, 0), pt(1000, 300), pt(0, 300)};
    // The same kind of notch but only 20 wide, from x 310 to 330. It fits between two sample
    // points, so the edge still counts as covered and is bridged.
    const Pts flange_slit = {pt(0, 0), pt(310, 0), pt(310, 200), pt(330, 200), pt(330, 0), pt(1000, 0), pt(1000, 300), pt(0, 300)};
    const FaceValues t = wall_thickness(QStringLiteral("I"), 14.0, 8.0, 300.0);
    const QString low_note = QStringLiteral("NOTE: AK v edge at y=20 ended 6.00 mm short of the lower flange (y=14") + kTail;
    struct Case {
        const char* name;
        const char* code;
        ResFaces faces;
        FaceValues t;
        double r;
        // A face named here counts as cut away even if its contour is still among the faces: the
        // case "lower flange cut away" passes a full u, and the web edge stays at y 20.
        QStringList absent;
        QStringList notes;
        size_t probe;    // a point of the edge in question
        double moved_y;  // its y afterwards
    };
    // The faces keep the order given. Each case lists v first, which the check on rf[0] after the
    // loop's call relies on.
    auto faces = [](std::initializer_list<std::pair<const char*, Pts>> items) {
        ResFaces out;
        for (const auto& [k, ak] : items) out.push_back({QString::fromUtf8(k), piece(ak)});
        return out;
    };
    // In the first case the lower flange's inner line is y 14 and the web edge lies at y 20, so
    // the note says 6.00 and point 2 moves to 14. Where no bridge is due, the probe must keep its
    // old y and the notes stay empty.
    const Case cases[] = {
        {"short of the lower flange", "I", faces({{"v", web_low}, {"o", flange}, {"u", flange}}), t, 27, {}, {low_note}, 2, 14},
        {"short of the upper flange", "I", faces({{"v", web_high}, {"o", flange}, {"u", flange}}), t, 27, {},
         {"NOTE: AK v edge at y=271.5 ended 4.50 mm short of the upper flange (y=276" + kTail}, 4, 276},
        {"lower flange cut away", "I", faces({{"v", web_low}, {"o", flange}, {"u", flange}}), t, 27, {"u"}, {}, 2, 20},
        {"lower flange missing from the table", "I", faces({{"v", web_low}, {"o", flange}}), t, 27, {}, {}, 2, 20},
        {"a sample falls into a cut-out", "I", faces({{"v", web_low}, {"o", flange}, {"u", flange_cut}}), t, 27, {}, {}, 2, 20},
        {"a slit between two samples is not seen", "I", faces({{"v", web_low}, {"o", flange}, {"u", flange_slit}}), t, 27,
         {}, {low_note}, 2, 14},
        {"the flange in two pieces", "I",
         faces({{"v", web_low}, {"o", flange}, {"u", rect(0, 0, 250, 300)}, {"u#2", rect(250, 0, 1000, 300)}}), t, 27, {},
         {low_note}, 2, 14},
        // line 5, gmax 5: the gap of 15 is too wide (and the web's other
        // edges at y 14 too).
        {"gap above gmax", "I", faces({{"v", web_low}, {"o", flange}, {"u", flange}}), wall_thickness("I", 5.0, 8.0, 300.0),
         0, {}, {}, 2, 20},
        // line 10, gmax max(10, 10): the gap of 10 is bridged.
        {"gap equal to gmax", "I", faces({{"v", rect(0, 20, 1000, 276)}, {"o", flange}, {"u", flange}}),
         wall_thickness("I", 10.0, 8.0, 300.0), 10, {"o"},
         {"NOTE: AK v edge at y=20 ended 10.00 mm short of the lower flange (y=10" + kTail}, 0, 10},
        {"hollow section: no job", "M", faces({{"v", web_low}, {"o", flange}, {"u", flange}}), t, 27, {}, {}, 2, 20},
        {"plate: no job", "B", faces({{"v", web_low}, {"o", flange}, {"u", flange}}), t, 27, {}, {}, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // bridge_walls() moves points in the faces it is given, so it works on a copy and the
        // table stays as written.
        ResFaces rf = c.faces;
        QStringList warn;
        bridge_walls(QString::fromUtf8(c.code), rf, c.t, 290, 300, c.r, c.absent, warn);
        EXPECT_EQ(warn, c.notes);
        EXPECT_EQ(rf[0].second.ak[c.probe].y, c.moved_y);
    }
}

TEST(Nc1InterpreterWalls, BridgeChannelsAnglesAndPieces) {
    // A channel's flange is tested at t_v / 2: a flange face holding only
    // y 0..10 (the web's strip) still covers the web.
    const Pts web = {pt(0, 12), pt(1000, 12), pt(1000, 200), pt(0, 200)};
    // Height 210 and flanges of 10 put the inner lines at y 10 and 200. The web already reaches
    // 200, so only its lower edge at 12 is short, by 2. The test line at 10 / 2 = 5 lies within
    // the u contour's 0 to 10.
    ResFaces u{{"v", piece(web)}, {"o", piece(rect(0, 0, 1000, 75))}, {"u", piece(rect(0, 0, 1000, 10))}};
    QStringList warn;
    bridge_walls(QStringLiteral("U"), u, wall_thickness("U", 10.0, 10.0, 75.0), 210, 75, 12, {}, warn);
    EXPECT_EQ(warn, QStringList{"NOTE: AK v edge at y=12 ended 2.00 mm short of the lower flange (y=10" + kTail});
    // The same faces as an I: the flange is tested at b / 2 = 37.5, outside.
    ResFaces i{{"v", piece(web)}, {"o", piece(rect(0, 0, 1000, 75))}, {"u", piece(rect(0, 0, 1000, 10))}};
    // The list is emptied before each further call, so that a check sees the notes of its own call
    // alone.
    warn.clear();
    bridge_walls(QStringLiteral("I"), i, wall_thickness("I", 10.0, 10.0, 75.0), 210, 75, 12, {}, warn);
    EXPECT_TRUE(warn.isEmpty());

    // A second web piece is bridged too; its note names face v.
    ResFaces two{{"v", piece(web)}, {"u", piece(rect(0, 0, 2000, 75))}, {"v#2", piece({pt(1000, 13), pt(2000, 13), pt(2000, 200), pt(1000, 200)})}};
    warn.clear();
    // With height 220 the upper inner line would be y 210 and the web's top at 200 lies 10 below
    // it; o is given as absent, so notes are expected for the lower edges only.
    bridge_walls(QStringLiteral("U"), two, wall_thickness("U", 10.0, 10.0, 75.0), 220, 75, 12, {"o"}, warn);
    EXPECT_EQ(warn, (QStringList{"NOTE: AK v edge at y=12 ended 2.00 mm short of the lower flange (y=10" + kTail,
                                 "NOTE: AK v edge at y=13 ended 3.00 mm short of the lower flange (y=10" + kTail}));
    // Index 2 is v#2, behind v and u: its first point has gone from y 13 to the flange line at 10,
    // so the geometry moved and not just the note.
    EXPECT_EQ(two[2].second.ak[0].y, 10.0);

    // An angle: leg v bridged to leg u, which covers the middle of leg v's
    // thickness (y 5 on face u) over the whole length.
    ResFaces l{{"v", piece({pt(0, 13), pt(1000, 13), pt(1000, 80), pt(0, 80)})}, {"u", piece(rect(0, 0, 1000, 40))}};
    warn.clear();
    // The other leg is 10 thick, so leg v's edge at y 13 is 3 short of it. The top edge at y 80 is
    // the free end of the leg and gives no note.
    bridge_walls(QStringLiteral("L"), l, wall_thickness("L", 10.0, 10.0, 80.0), 80, 40, 12, {}, warn);
    EXPECT_EQ(warn, QStringList{"NOTE: AK v edge at y=13 ended 3.00 mm short of the other leg (y=10" + kTail});

    // Coverage across two adjacent pieces of one face.
    const std::vector<Pts> pieces{rect(0, 0, 300, 100), rect(300, 0, 1000, 100)};
    // The stretch from x 100 to 500 at y 50 crosses the seam at x 300; the two pieces together
    // cover it. At y 150 the line runs outside both, and a contour without points covers nothing.
    EXPECT_TRUE(_covers(pieces, 50, 100, 500));
    EXPECT_FALSE(_covers(pieces, 150, 100, 500));
    EXPECT_FALSE(_covers(std::vector<Pts>{Pts{}}, 50, 100, 500));
}

TEST(Nc1InterpreterWalls, EndBevelsOfHollowSections) {
    // Walls o and u of a 1000 long tube; their end edges start at points 1
    // (x = 1000) and 3 (x = 0).
    auto wall = [](double end_bev, double start_bev) {
        // The edge from point 1 to point 2 is the far end and the one from point 3 to point 0 the
        // start. The bevels go on the points where these edges begin.
        Pts p = rect(0, 0, 1000, 100);
        p[1].bev = plain_bevel(end_bev);
        p[3].bev = plain_bevel(start_bev);
        return piece(p);
    };
    auto header = [](double ws, double we) {
        nc1::Header h;
        // The first angle belongs to the end at x = 0, the second to the far end, while wall()
        // takes its far-end bevel first. Mixing up the two orders would compare each bevel with
        // the wrong end.
        h.angles = {ws, we, 0, 0};
        return h;
    };
    struct Case {
        const char* name;
        ResFaces faces;
        nc1::Header h;
        QStringList warnings;
    };
    // Signs are dropped and a bevel may match directly or as its complement: 32.18 gives 90 -
    // 32.18 = 57.82 against 57.824. A difference of 5 still agrees, 5.1 does not. One edge
    // agreeing against one that does not gives no warning, and a header angle of 0.5 counts as no
    // cut, so the bevels of 70 go unreported.
    const Case cases[] = {
        {"one odd edge among three that agree", {{"o", wall(45, -78.69)}, {"u", wall(45, -45)}}, header(45, 45),
         {"APPROX: bevel -78.69 deg on the end edge x=0 of face o disagrees with the header cut angle 45 deg (the same cut "
          "plane; 3 other end edges agree): built as written, the wall of that end is +33.7 deg off"}},
        {"complement agrees", {{"o", wall(0, 57.824)}, {"u", wall(0, 32.18)}}, header(57.824, 0), {}},
        {"one agrees, one does not", {{"o", wall(0, 45)}, {"u", wall(0, 10)}}, header(45, 0), {}},
        {"five degrees off is in, 5.1 is out", {{"o", wall(45, 40)}, {"u", wall(45, 39.9)}}, header(45, 45),
         {"APPROX: bevel 39.9 deg on the end edge x=0 of face u disagrees with the header cut angle 45 deg (the same cut "
          "plane; 3 other end edges agree): built as written, the wall of that end is -5.1 deg off"}},
        {"signs ignored", {{"o", wall(0, 30)}, {"u", wall(0, -60)}}, header(-30, 0), {}},
        {"no header cut at that end", {{"o", wall(70, 45)}, {"u", wall(70, 45)}}, header(45, 0.5), {}},
        {"further pieces and other faces", {{"o#2", wall(10, 10)}, {"v", wall(10, 10)}, {"o", wall(45, 45)}, {"u", wall(45, 45)}},
         header(45, 45), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList warn;
        _check_end_bevels(c.faces, c.h, warn);
        EXPECT_EQ(warn, c.warnings);
    }
    // Which edges are end edges: the edge starting at `tested` carries a
    // bevel of 10 that agrees with nothing; face o confirms the header twice.
    struct Edge {
        const char* name;
        Pts ak;
        size_t tested;
        bool listed;
    };
    // An end edge must be longer than 5 in y, keep its x and lie within 0.05 of an end. In the
    // second case the edge from (0.05, 100) to (0, 0) changes x by 0.05 and is passed over; in the
    // fourth both its points have x 0.05 and it counts.
    const Edge edges[] = {
        {"5.0 long in y is no end edge", rect(0, 0, 1000, 5), 1, false},
        {"0.05 apart in x is no end edge", {pt(0, 0), pt(1000, 0), pt(1000, 100), pt(0.05, 100)}, 3, false},
        {"an arc is no end edge", rect(0, 0, 1000, 100), 1, false},
        {"x = 0.05 is the start end", {pt(0, 0), pt(1000, 0), pt(1000, 100), pt(0.05, 100), pt(0.05, 50), pt(0, 50)}, 3, true},
        {"x = 0.06 is passed over", {pt(0, 0), pt(1000, 0), pt(1000, 100), pt(0.06, 100), pt(0.06, 50), pt(0, 50)}, 3, false},
        {"x = 999.95 is the far end", {pt(0, 0), pt(1000, 0), pt(1000, 50), pt(999.95, 50), pt(999.95, 100), pt(0, 100)}, 3,
         true},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        // Face o supplies two end edges that match the header's 45, so a single odd bevel on face
        // u is enough to be reported.
        Pts other = rect(0, 0, 1000, 100);
        other[1].bev = plain_bevel(45);
        other[3].bev = plain_bevel(45);
        Pts u = e.ak;
        u[e.tested].bev = plain_bevel(10);
        // The arc case is picked out by the word "arc" in its name. Renaming it, or using the word
        // in another name, changes which edge gets a radius.
        if (std::string(e.name).find("arc") != std::string::npos) u[e.tested].r = 50;
        ResFaces rf{{"o", piece(other)}, {"u", piece(u)}};
        QStringList warn;
        _check_end_bevels(rf, header(45, 45), warn);
        EXPECT_EQ(!warn.isEmpty(), e.listed) << warn.join(QLatin1Char('\n')).toStdString();
    }
}

// r_first goes on the first point and makes the edge that starts there an arc; 0 leaves it
// straight. The list must hold at least one point, as points[0] is written without a check.
nc1::Contour nc1_interpreter_walls_contour(std::initializer_list<std::pair<double, double>> pts, double r_first = 0) {
    nc1::Contour c;
    c.kind = QStringLiteral("AK");
    for (const auto& [x, y] : pts) {
        nc1::ContourPoint p;
        p.x = x;
        p.y = y;
        c.points.push_back(p);
    }
    c.points[0].radius = r_first;
    return c;
}

// The same letter fills both face fields, so these cases do not cover a face h that is filed under
// v.
FaceContour fc(const char* face, nc1::Contour c, const char* kind = "AK") {
    return FaceContour{QString::fromUtf8(kind), QString::fromUtf8(face), QString::fromUtf8(face), std::move(c)};
}

// A band over the full length of 1000 between two y values. It stands for a flange cut down to the
// web's strip, a whole flange or the web itself, depending on the face it is put on.
nc1::Contour strip(double y0, double y1) { return nc1_interpreter_walls_contour({{0, y0}, {1000, y0}, {1000, y1}, {0, y1}}); }

TEST(Nc1InterpreterFlanges, WebStrip) {
    struct Case {
        const char* name;
        const char* code;
        std::vector<FaceContour> contours;
        double h, b, tw;
        // An empty value means that no flange is taken for a strip: the face is empty and the
        // shift 0.
        StripFlange want;
    };
    const Case cases[] = {
        {"top flange a strip", "I", {fc("o", strip(71, 79)), fc("u", strip(0, 150))}, 300, 150, 8, {"o", 0}},
        {"strip exactly half the web", "I", {fc("o", strip(73, 77)), fc("u", strip(0, 150))}, 300, 150, 8, {"o", 0}},
        {"bottom flange a strip, web shifted", "I", {fc("u", strip(71, 79)), fc("o", strip(0, 150)), fc("v", strip(0, 270))},
         300, 150, 8, {"u", 30}},
        {"web reaching 299.5: no shift", "I", {fc("u", strip(71, 79)), fc("o", strip(0, 150)), fc("v", strip(0, 299.5))},
         300, 150, 8, {"u", 0}},
        {"web from 0.5", "I", {fc("u", strip(71, 79)), fc("o", strip(0, 150)), fc("v", strip(0.5, 280))}, 300, 150, 8,
         {"u", 20}},
        {"web from 0.6", "I", {fc("u", strip(71, 79)), fc("o", strip(0, 150)), fc("v", strip(0.6, 280))}, 300, 150, 8,
         {"u", 0}},
        {"both faces narrow", "I", {fc("u", strip(71, 79)), fc("o", strip(73, 76))}, 300, 150, 8, {}},
        {"no top flange contour", "I", {fc("u", strip(71, 79)), fc("v", strip(0, 270))}, 300, 150, 8, {"u", 30}},
        {"two strip contours on a face", "I", {fc("o", strip(71, 79)), fc("o", strip(71, 79)), fc("u", strip(0, 150))}, 300,
         150, 8, {}},
        {"an arc edge", "I", {fc("o", nc1_interpreter_walls_contour({{0, 71}, {1000, 71}, {1000, 79}, {0, 79}}, 5)), fc("u", strip(0, 150))}, 300,
         150, 8, {}},
        {"both strips", "I", {fc("o", strip(71, 79)), fc("u", strip(71, 79))}, 300, 150, 8, {}},
        {"inner contours are not read", "I", {fc("o", strip(71, 79), "IK"), fc("u", strip(0, 150))}, 300, 150, 8, {}},
        {"channel strip at the rear", "U", {fc("o", strip(0, 10)), fc("u", strip(0, 75))}, 200, 75, 10, {"o", 0}},
        {"channel strip too wide", "U", {fc("o", strip(0, 11)), fc("u", strip(0, 75))}, 200, 75, 10, {}},
        {"channel strip off the rear", "U", {fc("o", strip(1, 10)), fc("u", strip(0, 75))}, 200, 75, 10, {}},
        {"angle", "L", {fc("o", strip(71, 79)), fc("u", strip(0, 150))}, 300, 150, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripFlange got = web_strip_flange(QString::fromUtf8(c.code), c.contours, c.h, c.b, c.tw);
        EXPECT_EQ(got.face, c.want.face);
        EXPECT_EQ(got.shift, c.want.shift);
    }
}

TEST(Nc1InterpreterFlanges, ClipAndFlangeFromWeb) {
    using P = std::vector<XY>;
    struct Clip {
        const char* name;
        P poly;
        double y0, y1;
        P want;
    };
    // The comparison is exact, order of points included. The square starts at (10, 0), where its
    // outline first enters the band. A triangle touching the band with one tip gives that point
    // three times, not an empty result.
    const Clip clips[] = {
        {"square", {{0, -10}, {10, -10}, {10, 10}, {0, 10}}, 0, 5, {{10, 0}, {10, 5}, {0, 5}, {0, 0}}},
        {"inside", {{0, 1}, {10, 1}, {10, 4}}, 0, 5, {{0, 1}, {10, 1}, {10, 4}}},
        {"outside", {{0, 10}, {10, 10}, {10, 14}}, 0, 5, {}},
        {"empty", {}, 0, 5, {}},
        {"band upside down", {{0, 1}, {10, 1}, {10, 4}}, 5, 0, {}},
        {"touching at one vertex", {{0, -5}, {10, -5}, {5, 0}}, 0, 5, {{5, 0}, {5, 0}, {5, 0}}},
    };
    for (const Clip& c : clips) EXPECT_EQ(clip_to_band(std::span<const XY>(c.poly), c.y0, c.y1), c.want) << c.name;

    using R = std::optional<std::pair<double, double>>;
    // The slanted edge falls from (400, 300) to (1000, 150), 4 in x for each 1 in y. The expected
    // 442 is its x at y 289.5, so the upper flange's band starts 0.5 below the inner line at 290.
    const std::vector<Pts> slanted{{pt(0, 0), pt(1000, 0), pt(1000, 150), pt(400, 300), pt(0, 300)}};
    const std::vector<Pts> low{{pt(0, 0), pt(1000, 0), pt(1000, 200), pt(0, 250)}};
    // The tip just reaches y 289.5, the edge of that band, and yields a range of no length, {5,
    // 5}. The contour "low" ends at y 250 and yields no range at all.
    const std::vector<Pts> touch{{pt(0, 280), pt(10, 280), pt(5, 289.5)}};
    EXPECT_EQ(flange_from_web(slanted, "o", 300, 10), R({0, 442}));
    EXPECT_EQ(flange_from_web(slanted, "u", 300, 10), R({0, 1000}));
    EXPECT_EQ(flange_from_web(low, "o", 300, 10), R());
    EXPECT_EQ(flange_from_web(touch, "o", 300, 10), R({5, 5}));
    EXPECT_EQ(flange_from_web({}, "o", 300, 10), R());
}

}  // namespace

}  // namespace nc1_interpreter_walls_test
