// The SolidSpec builder's face stage: the outlines of a tee, corner reliefs,
// cut-away flanges, several pieces, second views and plate outlines, contour
// repairs and refusals, missing flanges, inner cut-outs and the weld
// preparation summary.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include "nc1/builder/tests/nc1_build_text.hpp"

namespace nc1_interpreter_build_faces_test {

using namespace nc1::interpreter;
using namespace nc1::builder;

using buildtext::Hdr;

namespace {

// The defaults give a sharp, square corner. A radius belongs to the edge that starts at this row:
// cp(600, 200, 100) followed by cp(400, 200) is an arc of radius 100 between x 600 and x 400. The
// suffix "w" on a row with a radius marks a corner relief, and extra carries the bevel columns,
// whose first number is an angle in degrees.
nc1::ContourPoint cp(double x, double y, double r = 0.0, const char* sfx = "", std::vector<double> extra = {}) {
    nc1::ContourPoint p;
    p.x = x;
    p.y = y;
    p.radius = r;
    p.y_suffix = QString::fromUtf8(sfx);
    p.extra = std::move(extra);
    return p;
}

nc1::Contour contour(const char* kind, const char* face, std::vector<nc1::ContourPoint> rows) {
    nc1::Contour c;
    c.kind = QString::fromUtf8(kind);
    c.face = QString::fromUtf8(face);
    c.points = std::move(rows);
    return c;
}

// The arguments are two x values and then two y values, not two points. The corners run
// counter-clockwise from (x0, y0) and the first is not repeated at the end, so the tests can read
// ak[0] as lower left, ak[1] as lower right and ak[2] as upper right.
nc1::Contour box(const char* kind, const char* face, double x0, double x1, double y0, double y1) {
    return contour(kind, face, {cp(x0, y0), cp(x1, y0), cp(x1, y1), cp(x0, y1)});
}

nc1::Hole nc1_interpreter_build_faces_hole(const char* face, double x, double y, double d) {
    nc1::Hole h;
    h.face = QString::fromUtf8(face);
    h.x = x;
    h.y = y;
    h.diameter = d;
    return h;
}

// A plate 200 high and 10 thick. The weight has to stay in step with the thickness, 7.85 x 10 =
// 78.5 kg/m2, because the message about differing outlines states weights only when the two agree.
Hdr nc1_interpreter_build_faces_plate_hdr() {
    Hdr h;
    h.code = "B";
    h.profile = "PL10";
    h.h = "200";
    h.b = "10";
    h.tf = "0";
    h.tw = "0";
    h.r = "0";
    h.kgm = "78.5";
    return h;
}

// The contours and holes given here replace those of the part made from the header. Their order is
// kept, and it matters: when two views of a web differ, the first one written is the one built.
nc1::Part part_of(const Hdr& h, std::vector<nc1::Contour> cs, std::vector<nc1::Hole> holes = {}) {
    nc1::Part p = buildtext::part(h);
    p.contours = std::move(cs);
    p.holes = std::move(holes);
    return p;
}

// The part is taken by value, so a build cannot alter the caller's part and the same contours can
// serve several builds.
SolidSpec nc1_interpreter_build_faces_build(nc1::Part p, const SpecOptions& o = {}) { return spec_from_part(p, o); }

QString refusal(nc1::Part p, const SpecOptions& o = {}) { return buildtext::refusal(std::move(p), o).reason(); }

// Matches a whole line, so a changed number or word anywhere in the message fails the test. Where
// the tail of a message is left open, has_start compares the lead only.
bool has(const SolidSpec& s, const QString& line) { return s.warnings.contains(line); }
bool has_start(const SolidSpec& s, const QString& lead) {
    return std::any_of(s.warnings.begin(), s.warnings.end(), [&](const QString& w) { return w.startsWith(lead); });
}

// Each case compares the built corners of stem and flange as ordered lists of exact numbers, so
// the starting point and the direction of the outline count as much as its shape.
TEST(Nc1InterpreterBuildFaces, TSectionTakesItsContours) {
    // A tee 100 high and 100 wide (flange 11, stem 6, root radius 5): its
    // outlines are its walls' as an I's are, the stem on v from its tip
    // (y 0) to the flange's top (y 100), the flange on o across its width.
    Hdr t;
    t.code = "T";
    t.profile = "T100";
    t.h = "100";
    t.b = "100";
    t.tf = "11";
    t.tw = "6";
    t.r = "5";
    // The cope takes 150 x 40 mm off the end of the stem at its tip: x from 850 to 1000, y from 0
    // to 40. The flange side at y 100 keeps its full length.
    const nc1::Contour cope =
        contour("AK", "v", {cp(0, 0), cp(850, 0), cp(850, 40), cp(1000, 40), cp(1000, 100), cp(0, 100)});
    const nc1::Contour flange = box("AK", "o", 0, 1000, 0, 100);
    struct Case {
        const char* what;
        std::vector<nc1::Contour> aks;
        std::vector<std::pair<double, double>> v, o;  // the faces' corners built
        const char* line;                             // "" none
    };
    const std::vector<std::pair<double, double>> full_v{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}};
    const std::vector<std::pair<double, double>> full_o{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}};
    // The flange's underside lies at 100 - 11 = 89. A stem outline that stops at 87 therefore
    // leaves a gap of 2.00 mm, and its upper corners are moved to 89. When only the web is
    // written, from 20 to 970, the flange without an outline takes over that x-range. With no
    // outline at all both faces are full rectangles.
    const Case cases[] = {
        {"no AK", {}, full_v, full_o, ""},
        {"a cope of the stem's tip",
         {cope, flange},
         {{0, 0}, {850, 0}, {850, 40}, {1000, 40}, {1000, 100}, {0, 100}},
         full_o,
         ""},
        {"the flange cut back",
         {box("AK", "v", 0, 1000, 0, 100), box("AK", "o", 0, 990, 0, 100)},
         full_v,
         {{0, 0}, {990, 0}, {990, 100}, {0, 100}},
         ""},
        {"the web's outline alone, cut back",
         {box("AK", "v", 20, 970, 0, 100)},
         {{20, 0}, {970, 0}, {970, 100}, {20, 100}},
         {{20, 0}, {970, 0}, {970, 100}, {20, 100}},
         "APPROX: AK o is missing: the flange is clipped to the x-range of the web contour in the flange zone "
         "(20..970)"},
        {"the stem's outline short of the flange",
         {box("AK", "v", 0, 1000, 0, 87), flange},
         {{0, 0}, {1000, 0}, {1000, 89}, {0, 89}},
         full_o,
         "NOTE: AK v edge at y=87 ended 2.00 mm short of the upper flange (y=89); the wall is extended to it "
         "(root-zone bridge)"},
    };
    for (const Case& c : cases) {
        const SolidSpec s = nc1_interpreter_build_faces_build(part_of(t, c.aks));
        EXPECT_EQ(s.code, "T");
        EXPECT_FALSE(has_start(s, "NOTE: T profile") || has_start(s, "APPROX: T profile")) << c.what;
        // Only positions are compared here; radii and bevels of the built points are left out.
        const auto corners = [](const FaceSpec& f) {
            std::vector<std::pair<double, double>> out;
            for (const Pt& p : f.ak) out.emplace_back(p.x, p.y);
            return out;
        };
        EXPECT_EQ(corners(s.faces.at("v")), c.v) << c.what;
        EXPECT_EQ(corners(s.faces.at("o")), c.o) << c.what;
        // An empty line means that no message is looked for, not that the build has to be silent.
        if (*c.line) {
            EXPECT_TRUE(has(s, c.line)) << c.what << "\n" << s.warnings.join("\n").toStdString();
        }
    }
}

TEST(Nc1InterpreterBuildFaces, CornerReliefs) {
    // A relief at the convex corner (1000, 200) of a plate, one at the inner
    // corner (500, 100) of an L plate.
    const nc1::Contour convex =
        contour("AK", "v", {cp(0, 0), cp(1000, 0), cp(1000, 195), cp(1000, 200, 5, "w"), cp(0, 200)});
    // The relief row follows a point 5 mm away on the same edge, (505, 100) before (500, 100),
    // just as (1000, 195) precedes (1000, 200) in the convex outline. These extra points have to
    // disappear when the corner is made sharp.
    const nc1::Contour inner = contour(
        "AK", "v", {cp(0, 0), cp(1000, 0), cp(1000, 100), cp(505, 100), cp(500, 100, 5, "w"), cp(500, 200), cp(0, 200)});
    SpecOptions collapse;
    collapse.relief = "collapse";
    struct Case {
        const char* what;
        const nc1::Contour* ak;
        const char* code;
        bool collapse;
        int relief_holes;
        const char* line;
    };
    const Case cases[] = {
        {"disc", &convex, "B", false, 1, "NOTE: 1 corner relief circle(s) cut as holes of the relief diameter"},
        {"collapse", &convex, "B", true, 0,
         "APPROX: 1 corner relief circle(s) replaced by sharp corners (the NC1 removes a little more material there)"},
        {"inner corner of a plate", &inner, "B", false, 0,
         "NOTE: 1 corner relief circle(s) at inner corners of the plate outline are not cut: the customer DXF and the "
         "Tekla part weight of the 7 plates with such circles that have a reference have the sharp corner, not the disc"},
    };
    for (const Case& c : cases) {
        const SolidSpec s = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {*c.ak}), c.collapse ? collapse : SpecOptions{});
        int n = 0;
        // The relief flag counts as 0 or 1, so the sum is the number of holes that came from
        // reliefs and not from hole rows.
        for (const SpecHole& h : s.holes) n += h.relief;
        EXPECT_EQ(n, c.relief_holes) << c.what;
        // The record's flag follows the discs really cut: it stays false when the relief is
        // collapsed or lies at an inner corner, although the file has a relief in both cases.
        EXPECT_EQ(s.has_relief, c.relief_holes > 0) << c.what;
        EXPECT_TRUE(has(s, c.line)) << c.what << "\n" << s.warnings.join("\n").toStdString();
        // The five convex rows become four corners and the seven inner rows become six. This holds
        // with the disc as well, since the disc is a hole of its own and leaves no arc in the
        // outline.
        EXPECT_EQ(s.faces.at("v").ak.size(), c.ak == &convex ? 4u : 6u) << c.what;  // collapsed to the corner
    }
    const SolidSpec disc = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {convex}));
    ASSERT_EQ(disc.holes.size(), 1u);
    EXPECT_EQ(disc.holes[0].x, 1000.0);
    EXPECT_EQ(disc.holes[0].y, 200.0);
    // The relief radius of 5 gives a hole of diameter 10. Its centre is the corner itself, so only
    // a quarter of the disc lies within the plate.
    EXPECT_EQ(disc.holes[0].d, 10.0);
    EXPECT_EQ(disc.holes[0].side, "v");
    // A relief disc that a hole row of the same place and size covers: no
    // second hole, the note with the count 0.
    const SolidSpec covered = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {convex}, {nc1_interpreter_build_faces_hole("v", 1000, 200, 10)}));
    // The one hole left is the written one. Hole rows and relief discs end up in the same list, so
    // without the comparison of place and size this would be 2.
    EXPECT_EQ(covered.holes.size(), 1u);
    EXPECT_TRUE(has(covered, "NOTE: 0 corner relief circle(s) cut as holes of the relief diameter"));
}

TEST(Nc1InterpreterBuildFaces, CutAwayFlangeAndWebShift) {
    // The bottom flange u written as the web-thickness strip only.
    const nc1::Contour strip = box("AK", "u", 0, 1000, 47.2, 52.8);
    // A web outline that ends at 200 fills the section height and stays where it is. One that ends
    // at 190 is 10 short and is moved up by 10, so its top lies at 200 in both cases.
    struct Case {
        double web_top;
        double shift;
    };
    for (const Case c : {Case{200, 0.0}, Case{190, 10.0}}) {
        const SolidSpec s = nc1_interpreter_build_faces_build(part_of(Hdr{}, {box("AK", "v", 0, 1000, 0, c.web_top), strip, box("AK", "o", 0, 1000, 0, 100)},
                                          {nc1_interpreter_build_faces_hole("u", 500, 50, 22), nc1_interpreter_build_faces_hole("v", 500, 100, 22)}));
        // The flange is listed as absent and yet keeps an entry in faces with a full rectangle.
        // Finding a face in the map therefore does not tell that it is built; the absent list
        // does.
        EXPECT_EQ(s.absent, QStringList{"u"});
        EXPECT_TRUE(has(s, "NOTE: AK u is only the web-thickness strip: the lower flange is cut away, the strip is the "
                           "view of the web edge and is not built as a flange"));
        EXPECT_TRUE(has(s, "SKIPPED: 1 IK/hole operation(s) on face 'u', whose flange is cut away"));
        const FaceSpec& u = s.faces.at("u");
        EXPECT_EQ(u.ak[2].x, 1000.0);
        EXPECT_EQ(u.ak[2].y, 100.0);  // the full rectangle L x b
        EXPECT_TRUE(u.ik.empty());
        EXPECT_EQ(u.frame, "u");
        // The web and its hole move up by the shift.
        EXPECT_EQ(s.faces.at("v").ak[2].y, c.web_top + c.shift);
        // The hole on u was written first but is dropped with its flange, so the last hole is the
        // one on v. With a shift of 10 it goes from y 100 to 110, together with the web.
        EXPECT_EQ(s.holes.back().y, 100 + c.shift);
        EXPECT_EQ(has_start(s, "APPROX: web contour (AK v, IK, holes on v) measured from the lowest remaining edge: "
                               "shifted up by 10 "),
                  c.shift != 0.0);
    }
}

TEST(Nc1InterpreterBuildFaces, PiecesSecondViewsAndPlateOutlines) {
    // Two AKs written for the web: two pieces; a third from h is dropped.
    const SolidSpec pcs = nc1_interpreter_build_faces_build(part_of(Hdr{}, {box("AK", "v", 0, 400, 0, 200), box("AK", "v", 600, 1000, 0, 200),
                                                box("AK", "h", 0, 1000, 0, 200)}));
    // The order of the keys is part of the expectation: the second piece follows its wall
    // directly, and the flanges come after both. The key carries the number of the piece, while
    // base still names the wall.
    EXPECT_EQ(pcs.faces.keys(), (std::vector<QString>{"v", "v#2", "o", "u"}));
    EXPECT_EQ(pcs.faces.at("v#2").base, "v");
    EXPECT_EQ(pcs.faces.at("v#2").ak[0].x, 600.0);
    EXPECT_TRUE(has(pcs, "NOTE: 2 AK contours on face v are separate pieces of the wall; united into one solid"));
    EXPECT_TRUE(has(pcs, "SKIPPED: 1 AK on face h of the single wall ignored (several pieces on face v)"));
    // The same on a plate is refused.
    EXPECT_EQ(refusal(part_of(nc1_interpreter_build_faces_plate_hdr(), {box("AK", "v", 0, 400, 0, 200), box("AK", "v", 600, 1000, 0, 200)})),
              "more than one AK on face v (several pieces?)");
    // A second view of the web that differs: the first is used.
    const SolidSpec views = nc1_interpreter_build_faces_build(part_of(Hdr{}, {box("AK", "v", 0, 1000, 0, 200), box("AK", "h", 0, 990, 0, 200)}));
    EXPECT_TRUE(has(views, "SKIPPED: second AK on face v (the other view of the same wall) differs; first used"));
    EXPECT_EQ(views.faces.at("v").ak[1].x, 1000.0);

    // Plate outlines on v and h.
    const nc1::Contour v =
        contour("AK", "v", {cp(0, 0), cp(1000, 0), cp(1000, 150), cp(900, 200), cp(0, 200), cp(0, 0)});
    // The same corners as v, written in the opposite direction and from another starting point.
    // This counts as the same outline and gives no message about the two faces.
    const nc1::Contour reversed =
        contour("AK", "h", {cp(0, 200), cp(900, 200), cp(1000, 150), cp(1000, 0), cp(0, 0), cp(0, 200)});
    // Each y of v is replaced by 200 - y: (1000, 150) becomes (1000, 50) and (900, 200) becomes
    // (900, 0).
    const nc1::Contour mirrored =
        contour("AK", "h", {cp(0, 200), cp(1000, 200), cp(1000, 50), cp(900, 0), cp(0, 0), cp(0, 200)});
    const nc1::Contour other = box("AK", "h", 0, 1000, 0, 200);
    // (Without block texts the input check notes that the file has no
    // operations; nothing else is said.)
    EXPECT_EQ(nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {v, reversed})).warnings, QStringList{"NOTE: no AK/IK/BO operations in the file"});
    EXPECT_TRUE(has(nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {v, mirrored})),
                    "NOTE: the AK on face h is the mirror image (y) of the AK on face v: the same outline written from "
                    "the other side; face v used"));
    // Different outlines: the rectangle fits L x h and wins; the weight
    // clause only when 78.5 kg/m2 agrees with 7.85 x 10.
    const SolidSpec diff = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {v, other}));
    // The cut corner of v is a triangle of 100 x 50 / 2 = 2500 mm2, hence 197500 against 200000,
    // and 200000 / 197500 gives the +1.3%. At 78.5 kg/m2 the areas weigh 15.504 and 15.700 kg. The
    // 44.72 mm is the distance of the corner (1000, 200) from the sloping edge: 100 x 50 /
    // sqrt(100 x 100 + 50 x 50).
    EXPECT_TRUE(has(diff, "APPROX: the AK of the plate on faces v and h really differ (outlines up to 44.72 mm apart): "
                          "face v 197500 mm2 / face h 200000 mm2 = 15.504 / 15.700 kg at 78.5 kg/m2, the built one is "
                          "+1.3% against the other; built from face h (larger outline (both agree with the header and the holes)); the other "
                          "face's contour is not used"))
        << diff.warnings.join("\n").toStdString();
    EXPECT_EQ(diff.faces.at("v").ak.size(), 4u);
    EXPECT_EQ(diff.faces.at("v").frame, "h");  // the outline built is the one written on h
    Hdr light = nc1_interpreter_build_faces_plate_hdr();
    // 70 no longer agrees with 7.85 x 10 = 78.5, so the message goes straight from the areas to
    // the comparison and names no weights.
    light.kgm = "70";
    EXPECT_TRUE(has_start(nc1_interpreter_build_faces_build(part_of(light, {v, other})),
                          "APPROX: the AK of the plate on faces v and h really differ (outlines up to 44.72 mm apart): "
                          "face v 197500 mm2 / face h 200000 mm2, the built one"));
    // A degenerate outline left unused gives an infinite percentage, no error.
    const nc1::Contour flat = contour("AK", "h", {cp(0, 0), cp(1000, 0), cp(500, 0)});
    const SolidSpec inf = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {box("AK", "v", 0, 1000, 0, 200), flat}));
    EXPECT_TRUE(std::any_of(inf.warnings.begin(), inf.warnings.end(),
                            [](const QString& w) { return w.contains("the built one is +inf% against the other"); }))
        << inf.warnings.join("\n").toStdString();
}

TEST(Nc1InterpreterBuildFaces, ContourRepairsAndRefusals) {
    struct Case {
        const char* what;
        std::vector<nc1::ContourPoint> rows;
        const char* outcome;  // "OK" or the refusal
        const char* line;
    };
    // Legs of sqrt(1.8), about 1.34 mm, give 1.8 / 2 = 0.9 mm2, which is refused as zero area. The
    // next case has legs of sqrt(2) and thus an area of 1, which is accepted; the limit lies
    // between the two.
    const double s = std::sqrt(0.9 * 2);  // a right triangle of area 0.9
    // Two points suffice when arcs join them: radius 100 over a span of 200 makes two half
    // circles. In the slot case the edges at x 1000 run from 0 to 100 and from 60 to 200, so they
    // overlap between 60 and 100. The arc with the wrong sign is a half circle of radius 250 on
    // the edge at y 200; turned inwards it would reach y -50 and cross the bottom edge. A crossing
    // as large as the one towards (100, -50) is refused, not trimmed.
    const Case cases[] = {
        {"two points with an arc", {cp(0, 100, 100), cp(200, 100, 100)}, "OK", ""},
        {"two straight points", {cp(0, 0), cp(1000, 200)}, "AK v has fewer than 3 points", ""},
        {"zero area", {cp(0, 0), cp(s, 0), cp(0, s)}, "AK v has zero area", ""},
        {"area 1.0", {cp(0, 0), cp(std::sqrt(2.0), 0), cp(0, std::sqrt(2.0))}, "OK", ""},
        {"slot mouth in the wrong order",
         {cp(0, 0), cp(1000, 0), cp(1000, 100), cp(990, 100), cp(990, 60), cp(1000, 60), cp(1000, 200), cp(0, 200)},
         "OK",
         "APPROX: 1 pair(s) of overlapping collinear edges of AK v (a slot mouth written in the wrong order): the vertex "
         "order was repaired"},
        {"small loop at a curve end",
         {cp(0, 0), cp(1000, 0), cp(1000, 200), cp(590, 200), cp(590.5, 200.4), cp(590.8, 199.6), cp(0, 199.6)},
         "OK", "APPROX: 1 self-intersection loop(s) of face v cut off the contour ("},
        {"arc sign written the wrong way",
         {cp(0, 0), cp(1000, 0), cp(1000, 200), cp(750, 200, -250), cp(250, 200), cp(0, 200)}, "OK",
         "APPROX: arc sign of AK v read the opposite way (the written sign gives a contour that crosses itself)"},
        {"large crossing", {cp(0, 0), cp(1000, 0), cp(1000, 200), cp(0, 200), cp(100, -50)}, "AK v self-intersects", ""},
        {"bevel on an arc edge",
         {cp(0, 0), cp(1000, 0, 0, "", {30}), cp(1000, 200, 0, "", {20}), cp(600, 200, 100, "", {30}), cp(400, 200),
          cp(0, 200)},
         "OK", "APPROX: bevel on 1 arc edge(s) of face v ignored (arc cut square)"},
    };
    for (const Case& c : cases) {
        nc1::Part p = part_of(nc1_interpreter_build_faces_plate_hdr(), {contour("AK", "v", c.rows)});
        if (QString(c.outcome) != "OK") {
            EXPECT_EQ(refusal(p), c.outcome) << c.what;
            continue;
        }
        const SolidSpec sp = nc1_interpreter_build_faces_build(p);
        if (*c.line) {
            EXPECT_TRUE(has_start(sp, c.line)) << c.what << "\n" << sp.warnings.join("\n").toStdString();
        }
        // Checked for each accepted case, also for those without a message: whatever was repaired,
        // the outline handed on must not cross itself.
        EXPECT_FALSE(self_intersects(sp.faces.at("v").ak)) << c.what;
    }
    // Without bevels: every AK bevel goes, counted once after the faces.
    SpecOptions nb;
    nb.no_bevel = true;
    // Four rows carry bevel columns but three are counted: 30, the pair -20 and 10 as one point,
    // and 45. The 0.005 is too small to count as a bevel, yet the loop below expects its angle to
    // be gone as well.
    std::vector<nc1::ContourPoint> rows{cp(0, 0, 0, "", {30}), cp(500, 0), cp(1000, 0, 0, "", {-20, 10}),
                                         cp(1000, 100), cp(1000, 200, 0, "", {45}), cp(500, 200), cp(0, 200),
                                         cp(0, 100, 0, "", {0.005})};
    const SolidSpec sn = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {contour("AK", "v", rows)}), nb);
    EXPECT_TRUE(has(sn, "APPROX: bevel angle of 3 AK point(s) dropped (the build with the bevels failed): the edges are "
                        "cut square through the full thickness"));
    for (const Pt& p : sn.faces.at("v").ak) EXPECT_EQ(p.bev.angle(), 0.0);
    // An arc edge bevelled 0.005 degrees keeps it.
    const SolidSpec tiny = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {contour("AK", "v", {cp(0, 0), cp(1000, 0), cp(1000, 200),
                                                                          cp(600, 200, 100, "", {0.005}), cp(400, 200),
                                                                          cp(0, 200)})}));
    EXPECT_FALSE(has_start(tiny, "APPROX: bevel on"));
}

TEST(Nc1InterpreterBuildFaces, MissingFlangesFromTheWeb) {
    struct Case {
        const char* what;
        double x0, x1, top;
        const char* line;  // "" none
        bool absent;
    };
    // The web's ends decide on the length of the flange and its top on whether there is a flange
    // at all. Ends at 0.4 and 999.7 are less than 0.5 from 0 and 1000 and count as full length. A
    // top at 150 stays below the flange of a section 200 high, so the flange is left out.
    const Case cases[] = {
        {"full web", 0, 1000, 200, "", false},
        {"within 0.5", 0.4, 999.7, 200, "", false},
        {"web cut back",
         20, 970, 200, "APPROX: AK o is missing: the flange is clipped to the x-range of the web contour in the flange zone "
                       "(20..970)",
         false},
        {"web below the top flange", 0, 1000, 150,
         "APPROX: AK o is missing and the web contour does not reach the flange: the flange is cut away (left out)", true},
    };
    for (const Case& c : cases) {
        // No case has an outline for o, but each has one cut-out and one hole there. These are the
        // 2 operations reported as dropped when the flange is left out.
        const SolidSpec s = nc1_interpreter_build_faces_build(part_of(Hdr{}, {box("AK", "v", c.x0, c.x1, 0, c.top), box("IK", "o", 100, 200, 20, 60)},
                                          {nc1_interpreter_build_faces_hole("o", 500, 50, 22)}));
        const FaceSpec& o = s.faces.at("o");
        if (*c.line) {
            EXPECT_TRUE(has(s, c.line)) << c.what << "\n" << s.warnings.join("\n").toStdString();
        }
        EXPECT_EQ(s.absent.contains("o"), c.absent) << c.what;
        // Operations of a flange left out are said to be dropped.
        EXPECT_EQ(has(s, "SKIPPED: 2 IK/hole operation(s) on face 'o', whose flange is cut away"), c.absent) << c.what;
        // The name of the case selects the expected corners, so renaming that case also changes
        // what is checked. The else branch includes the flange left out, which still holds its
        // full rectangle.
        if (QString(c.what) == "web cut back") {
            EXPECT_EQ(o.ak[0].x, 20.0);
            EXPECT_EQ(o.ak[1].x, 970.0);
        } else {
            EXPECT_EQ(o.ak[0].x, 0.0);
            EXPECT_EQ(o.ak[1].x, 1000.0);
        }
        // Clipping works along the length only; the flange keeps its whole width of 100 in each
        // case.
        EXPECT_EQ(o.ak[2].y, 100.0);
    }
}

TEST(Nc1InterpreterBuildFaces, InnerContours) {
    // Two rows of radius 20 set 40 apart close to a full circle of diameter 40, which is a valid
    // cut-out. The next contour has a radius on one row only and is expected to be skipped.
    const nc1::Contour two_arcs = contour("IK", "v", {cp(400, 100, 20), cp(440, 100, 20)});
    const nc1::Contour two_straight = contour("IK", "v", {cp(400, 100, 20), cp(440, 100)});
    // A triangle of 0.1 x 0.05 / 2 = 0.0025 mm2. It has three points, so it is its size that makes
    // it degenerate and not the number of rows.
    const nc1::Contour tiny = contour("IK", "v", {cp(100, 100), cp(100.1, 100), cp(100.1, 100.05)});
    const nc1::Contour win = box("IK", "v", 600, 700, 50, 150);
    // The bevels sit on the straight bottom edge and on the arc that follows it. The cut-out
    // itself is kept and only its bevels are ignored.
    const nc1::Contour arc_bevel =
        contour("IK", "v", {cp(800, 50, 0, "", {30}), cp(900, 50, 50, "", {30}), cp(900, 150), cp(800, 150)});
    const SolidSpec s = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {box("AK", "v", 0, 1000, 0, 200), two_arcs, two_straight, tiny, win,
                                                    win, arc_bevel}));
    const std::vector<Pts>& ik = s.faces.at("v").ik;
    ASSERT_EQ(ik.size(), 3u);  // two arcs, the window once, the bevelled one
    EXPECT_EQ(ik[0].size(), 2u);
    EXPECT_TRUE(has(s, "SKIPPED: IK on v with 2 points and no arcs"));
    EXPECT_TRUE(has(s, "SKIPPED: degenerate IK on v"));
    EXPECT_TRUE(has(s, "NOTE: bevel on IK of face v ignored"));
    // A cut-out written twice on two faces is on both.
    const SolidSpec both = nc1_interpreter_build_faces_build(part_of(Hdr{}, {box("IK", "o", 100, 200, 20, 60), box("IK", "u", 100, 200, 20, 60)}));
    EXPECT_EQ(both.faces.at("o").ik.size(), 1u);
    EXPECT_EQ(both.faces.at("u").ik.size(), 1u);
}

TEST(Nc1InterpreterBuildFaces, WeldPreparationSummary) {
    // IK bevels against the part volume: 1000 x 200 x 10 = 2e6 mm3; a 100 mm
    // edge at 45 degrees cuts 0.5 x 10 x 10 x 100 = 5000 mm3 (0.25 %;
    // tan 45 degrees falls just short of 1, so 104 mm make the certain case).
    const auto ik_with = [](double len, double bevel) {
        return contour("IK", "v", {cp(100, 50, 0, "", {bevel}), cp(100 + len, 50), cp(100 + len, 150), cp(100, 150)});
    };
    // An edge of 80 mm cuts 0.5 x 10 x 10 x 80 = 4000 mm3, which is 0.200 % of 2e6 and so below
    // the limit: a NOTE. The 104 mm of the next build cut 5200 mm3 = 0.26 % and turn the message
    // into an APPROX.
    const SolidSpec note = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {box("AK", "v", 0, 1000, 0, 200), ik_with(80, 45)}));
    EXPECT_TRUE(has(note, "NOTE: bevel on IK cut-out(s) ignored: 1 edge(s), offset up to 10.00 mm, together 4000 mm3 = "
                          "0.200 % of the part (under 0.25 %); the cut-outs are square"))
        << note.warnings.join("\n").toStdString();
    const SolidSpec approx = nc1_interpreter_build_faces_build(part_of(nc1_interpreter_build_faces_plate_hdr(), {box("AK", "v", 0, 1000, 0, 200), ik_with(104, 45)}));
    EXPECT_TRUE(has_start(approx, "APPROX: bevel on IK cut-out(s) not modelled: 1 edge(s), offset up to 10.0 mm = 0.26 % "
                                  "of the part volume"))
        << approx.warnings.join("\n").toStdString();

    // Two outer contours with an unbuildable steep bevel (pieces of a web)
    // and a bevelled cut-out: the steep reason first, then the cut-out.
    const auto steep_ak = [](double x0) {
        return contour("AK", "v", {cp(x0, 0, 0, "", {89.7, 0}), cp(x0 + 300, 0), cp(x0 + 300, 200), cp(x0, 200)});
    };
    // A beam header is needed here, as a plate with two outer contours on v is refused. Each piece
    // has one row at 89.7 degrees, above the 89.5 that can be built, which makes the 2 contour
    // points of the message.
    const SolidSpec two = nc1_interpreter_build_faces_build(part_of(Hdr{}, {steep_ak(0), steep_ak(500), ik_with(80, 45)}));
    const qsizetype i_steep = two.warnings.indexOf(
        "APPROX: weld-preparation data (bevel columns) not modelled: bevel >= 89.5 deg cannot be built (edge cut "
        "square), 2 contour point(s); the solid is cut full-thickness there");
    // The assertion stops the test when the line was not found; otherwise the index -1 would make
    // the next check look at the first warning. value() returns an empty string past the end of
    // the list, so a missing second message fails the check without an access out of range.
    ASSERT_GE(i_steep, 0) << two.warnings.join("\n").toStdString();
    EXPECT_TRUE(two.warnings.value(i_steep + 1).startsWith("NOTE: bevel on IK cut-out(s) ignored"));
}

}  // namespace

}  // namespace nc1_interpreter_build_faces_test
