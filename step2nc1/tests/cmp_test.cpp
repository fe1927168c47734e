// Comparison of two NC1 files of one part on frame-free facts, and the
// fingerprints of solids rebuilt from NC1 files.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include <BRepBuilderAPI_Transform.hxx>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/cmp.hpp"
#include "step2nc1/cmp_detail.hpp"
#include "step2nc1/write.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"

namespace cmp_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;

// Each point is given as {x, y, radius}. The radius belongs to the edge that starts at the point
// and runs to the next one: in {90, 0, 10}, {100, 10, 0} the edge between the two is an arc of 10,
// and the one after it is straight. The last point leads back to the first, so a rectangle is
// listed with four points and no repeated corner.
nc1::Contour contour(const char* kind, std::vector<std::array<double, 3>> pts, const char* face = "v") {
    nc1::Contour c;
    c.kind = QString::fromLatin1(kind);
    c.face = QString::fromLatin1(face);
    for (const auto& p : pts) {
        nc1::ContourPoint q;
        q.x = p[0];
        q.y = p[1];
        q.radius = p[2];
        c.points.push_back(q);
    }
    return c;
}

// Fills only the fields a round hole needs. The slot fields keep their defaults, so a test that
// wants a slot sets slot, slot_dx and slot_angle on the returned hole itself.
nc1::Hole bo(double x, double y, double d, const char* type = "", const char* face = "v") {
    nc1::Hole h;
    h.face = QString::fromLatin1(face);
    h.x = x;
    h.y = y;
    h.diameter = d;
    h.hole_type = QString::fromLatin1(type);
    return h;
}

// A circle of radius R about (cx, cy) as two half circles.
nc1::Contour ring(double cx, double cy, double R) { return contour("IK", {{cx + R, cy, R}, {cx - R, cy, R}}); }

// `sl` is the overall length, ends included, not the distance between the end centres: a slot of
// 18 with 40 between its centres is h(x, y, 18, true, 58). For a round hole the argument is
// ignored and the length is the diameter.
NcHole h(double x, double y, double d, bool slot = false, double sl = 0.0) {
    return NcHole{QStringLiteral("v"), x, y, d, slot, slot ? sl : d, 0.0, QString()};
}

// A round hole on a face other than "v"; like `h` it gives the diameter as the length.
NcHole on(const char* face, double x, double y, double d) {
    return NcHole{QString::fromLatin1(face), x, y, d, false, d, 0.0, QString()};
}

// Angles, holes and contour figures stay at their defaults, so two results with the same arguments
// differ only in what a test changes afterwards. For a plate `hh` carries the width and `b` the
// thickness; tf and tw then still hold 10 and 6, which the plate cases rely on being ignored.
Facts profile_facts(const char* type, double L = 1000, double hh = 200, double b = 100, double tf = 10, double tw = 6) {
    Facts f;
    f.type = QString::fromLatin1(type);
    f.L = L;
    f.h = hh;
    f.b = b;
    f.tf = tf;
    f.tw = tw;
    return f;
}

// Holds contour_geom to hand-computed areas and to its answer whether a contour is one circle,
// then _clean to the spelling in which profile names are compared.
TEST(NcFacts, ContourAreasAndCircles) {
    struct Case {
        const char* what;
        nc1::Contour c;
        // A negative area means that the area isn't checked; that case asks only that a straight
        // edge among arcs prevents a circle. The rounded corner loses a 10 x 10 square less a
        // quarter disc, 100 - 78.54 = 21.46, so 4978.54 is left. The two rectangles run in
        // opposite directions and must both give +5000.
        double area;
        bool circle;
    } cases[] = {
        {"rectangle", contour("AK", {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}), 5000, false},
        {"rectangle the other way round", contour("AK", {{0, 0, 0}, {0, 50, 0}, {100, 50, 0}, {100, 0, 0}}), 5000, false},
        {"two half circles", contour("IK", {{0, 0, 10}, {20, 0, 10}}), 100 * std::numbers::pi, true},
        {"one rounded corner",
         contour("AK", {{0, 0, 0}, {90, 0, 10}, {100, 10, 0}, {100, 50, 0}, {0, 50, 0}}), 5000 - (100 - 25 * std::numbers::pi), false},
        {"a straight edge among arcs", contour("IK", {{0, 0, 10}, {20, 0, 0}, {20, 5, 10}}), -1, false},
        {"one point", contour("IK", {{5, 5, 0}}), 0, false},
    };
    for (const Case& k : cases) {
        const ContourGeom g = contour_geom(k.c);
        if (k.area >= 0) EXPECT_NEAR(g.area, k.area, 1e-6) << k.what;
        EXPECT_EQ(g.circle.has_value(), k.circle) << k.what;
    }
    // The points (0, 0) and (20, 0) are the ends of a diameter, so the result, laid out as centre
    // x, centre y and radius, has to be (10, 0, 10).
    const ContourGeom two = contour_geom(contour("IK", {{0, 0, 10}, {20, 0, 10}}));
    EXPECT_NEAR((*two.circle)[0], 10, 1e-9);
    EXPECT_NEAR((*two.circle)[1], 0, 1e-9);
    EXPECT_NEAR((*two.circle)[2], 10, 1e-9);

    // Arcs of slightly different circles: within 1 mm of centre and 0.5 mm
    // of radius they still make one circle.
    // Four quarter arcs of radius 10, the last with radius r2: its centre
    // moves by 0.56 (10.4) or 0.83 mm (10.6), its radius by 0.4 or 0.6.
    struct Near {
        // Only the arc from (0, -10) back to (10, 0) takes this radius. At 10.6 the centre is
        // still within its limit, 0.83 against 1, and it is the radius, 0.6 off against 0.5, that
        // refuses the circle.
        double r2;
        bool circle;
    } radii[] = {{10.4, true}, {10.6, false}};
    for (const Near& k : radii) {
        const ContourGeom g = contour_geom(contour("IK", {{10, 0, 10}, {0, 10, 10}, {-10, 0, 10}, {0, -10, k.r2}}));
        EXPECT_EQ(g.circle.has_value(), k.circle) << k.r2;
    }

    struct Name {
        QString in;
        const char* out;
    } names[] = {{QString(), ""},           {"hea200", "HEA200"},         {"T 120x12", "T120*12"},
                 {"FL 20\u00D7200", "FL20*200"}, {"RO 168,3x8", "RO1683*8"}, {"RO 168.3x8", "RO168.3*8"}};
    // Cleaning removes blanks, raises letters to capitals and turns both "x" and the
    // multiplication sign into "*". A decimal comma is dropped while a decimal point stays, so
    // "168,3" becomes "1683" and doesn't equal "168.3".
    for (const Name& n : names) EXPECT_EQ(_clean(n.in).toStdString(), n.out);
}

// One part carries a case for each rule by which facts() turns holes and contours into comparable
// figures. Eleven holes go in, two are no holes at all, two circular cut-outs join them and two
// are dropped as redundant, which leaves the nine listed below.
TEST(NcFacts, HolesCutOutsAndOutlines) {
    nc1::Part p;
    p.header.type_code = QStringLiteral("B");
    p.header.profile_name = QStringLiteral("PL10*200");
    p.header.length = 1000;
    p.header.height = 200;
    p.header.angles = {1, 2, 3, 4};
    // An NC1 slot is placed by the centre of one end. With slot_dx 40 the middle lies 20 further
    // on, at x 120, and the overall length is 40 + 18 = 58.
    nc1::Hole slot = bo(100, 50, 18);
    slot.slot = true;
    slot.slot_dx = 40;
    // Copied after the slot fields are set, so it keeps the 40 between the end centres. Turned by
    // 90 degrees the 20 to the middle goes into y: (500, 50) becomes (500, 70).
    nc1::Hole turned = slot;
    turned.x = 500;
    turned.slot_angle = 90;
    p.holes = {bo(10, 10, 12, "m"),  bo(20, 20, 0),       bo(30, 30, 12, "g"), slot, turned,
               bo(700, 50, 18),      bo(800, 50, 22.000), bo(800, 50, 22.005), bo(900, 50, 22.00), bo(900, 50, 22.02),
               bo(700, 50, 18, "", "u")};
    // The outline with a 45 degree end cut across its 200 mm: 20000 mm2 off
    // its bounding rectangle.
    p.contours = {contour("AK", {{0, 0, 0}, {1000, 0, 0}, {800, 200, 0}, {0, 200, 0}}),
                  ring(700.2, 50, 11), ring(300, 100, 11), contour("IK", {{400, 50, 0}, {450, 50, 0}, {450, 90, 0}})};
    const Facts f = facts(p);
    EXPECT_EQ(f.type, u"B");
    EXPECT_EQ(f.angles, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(f.n_ak, 1);
    // Three IK contours go in, but the two rings are circles and are counted as holes. Only the
    // triangle remains a cut-out, with 50 x 40 / 2 = 1000 mm2.
    EXPECT_EQ(f.n_ik, 1);
    EXPECT_NEAR(f.ik_area, 1000, 1e-9);
    EXPECT_NEAR(f.ak_area, 1000 * 200 - 20000, 1e-9);
    EXPECT_EQ(f.ak_faces, QStringList{"v"});
    // Stops the test here if the list is empty, because the next line reads its first element.
    ASSERT_EQ(f.ak_defic.size(), 1u);
    EXPECT_EQ(f.ak_defic[0], 20000.0);

    // Marking points and zero diameters are no holes; a thread is one. The
    // 18 mm hole inside the 22 mm circle 0.2 mm off goes, and of 22.00 and
    // 22.02 at one place the smaller; 22.000 and 22.005 both stay.
    EXPECT_EQ(f.holes_redundant, 2);
    // Place and diameter are enough to tell the survivors apart. The order matters too: the file's
    // own holes come first in their order, then the circles made from IK contours in theirs.
    std::vector<std::pair<double, double>> xy;
    for (const NcHole& k : f.holes) xy.push_back({k.x, k.d});
    EXPECT_EQ(xy, (std::vector<std::pair<double, double>>{{30, 12}, {120, 18}, {500, 18}, {800, 22}, {800, 22.005},
                                                          {900, 22.02}, {700, 18}, {700.2, 22}, {300, 22}}));
    EXPECT_EQ(f.holes[0].typ, u"g");
    EXPECT_EQ(f.holes[1].y, 50);
    EXPECT_EQ(f.holes[1].sl, 58);
    EXPECT_NEAR(f.holes[2].x, 500, 1e-9);
    EXPECT_NEAR(f.holes[2].y, 70, 1e-9);
    EXPECT_EQ(f.holes[2].sl, 58);
    EXPECT_EQ(f.holes[6].face, u"u");  // the same hole on another face stays
    // The ring about (300, 100) with radius 11, now a hole of diameter 22. Its type "ik" records
    // that it came from a contour, and as a round hole its length equals its diameter.
    const NcHole& circle = f.holes[8];
    EXPECT_EQ(circle.typ, u"ik");
    EXPECT_FALSE(circle.slot);
    EXPECT_EQ(circle.sl, 22);

    // A special profile named like a tee is a tee.
    nc1::Part so;
    // The type is taken from the name only when the T stands alone as a word: " t 80" counts
    // despite its leading blank and small letter, whereas "TUBE 80" stays SO.
    so.header.type_code = QStringLiteral("SO");
    so.header.profile_name = QStringLiteral(" t 80");
    EXPECT_EQ(facts(so).type, u"T");
    so.header.profile_name = QStringLiteral("TUBE 80");
    EXPECT_EQ(facts(so).type, u"SO");
    // A part with no contour gives an area of 0 and an empty list of faces rather than an error.
    // cmp_contours takes an outline area of 0 on their side as nothing to compare.
    EXPECT_EQ(facts(so).ak_area, 0.0);
    EXPECT_TRUE(facts(so).ak_faces.isEmpty());
}

// Runs cmp_profile, cmp_length and cmp_angles over pairs of facts. Each returns a list of causes,
// and an empty list means that the two agree.
TEST(NcCompare, ProfileLengthAndAngles) {
    struct Case {
        const char* what;
        Facts a, b;
        // The causes expected from cmp_profile and from cmp_length, kept apart because the same
        // pair can fail one and pass the other.
        QStringList profile, length;
    };
    // Three bases for the cases below: a plate 200 wide and 10 thick, a rectangular tube 200 x 100
    // with walls of 8, and a round tube of 168.3 with walls of 8.
    Facts plate_facts = profile_facts("B", 1000, 200, 10);
    Facts m = profile_facts("M", 1000, 200, 100, 8, 8);
    Facts ro = profile_facts("RO", 1000, 168.3, 168.3, 8, 8);
    // Takes the facts by value, so the change is made to a copy and the base can serve the next
    // case unchanged.
    auto with = [](Facts f, auto change) {
        change(f);
        return f;
    };
    // A type difference is reported alone, without the section figures. Plates and hollow sections
    // are compared with their sides in either order, other profiles as they stand. A wall, flange
    // or round tube's width of 0 counts as not stated. A plate whose length and width are
    // exchanged, 1000 x 300 against 300 x 1000, gives no length cause but still a plate cause;
    // with 999 the exchange no longer fits and the length is reported as well.
    const Case cases[] = {
        {"type alone", profile_facts("I"), profile_facts("U", 500, 10), {"type I!=U"}, {"length 1000 vs 500"}},
        {"B against PL", plate_facts, with(plate_facts, [](Facts& f) { f.type = "PL"; }), {}, {}},
        {"plate turned", plate_facts, with(plate_facts, [](Facts& f) { f.h = 10, f.b = 200; }), {}, {}},
        {"plate 10.5", plate_facts, with(plate_facts, [](Facts& f) { f.h = 10.5, f.b = 200; }), {}, {}},
        {"plate 10.75", plate_facts, with(plate_facts, [](Facts& f) { f.h = 10.75, f.b = 200; }), {"plate 10x200 vs 10.75x200"}, {}},
        {"hollow turned", m, with(m, [](Facts& f) { f.h = 100, f.b = 200; }), {}, {}},
        {"hollow 201", m, with(m, [](Facts& f) { f.h = 100, f.b = 201; }), {"section 200x100 vs 100x201"}, {}},
        {"round, their width 0", ro, with(ro, [](Facts& f) { f.b = 0; }), {}, {}},
        {"walls 8.25", ro, with(ro, [](Facts& f) { f.tf = f.tw = 8.25; }), {}, {}},
        {"walls 8.5", ro, with(ro, [](Facts& f) { f.tf = f.tw = 8.5; }), {"wall 8 vs 8.5"}, {}},
        {"walls 8.3 differ by a hair more", ro, with(ro, [](Facts& f) { f.tw = 8.3; }), {"wall 8 vs 8.3"}, {}},
        {"a wall of 0", ro, with(ro, [](Facts& f) { f.tf = f.tw = 0; }), {}, {}},
        {"a bar has no wall", with(ro, [](Facts& f) { f.type = "RU"; }), with(ro, [](Facts& f) { f.type = "RU", f.tw = 20; }), {}, {}},
        {"tf 10.75", profile_facts("I", 1000, 200, 100, 10.25), profile_facts("I", 1000, 200, 100, 10.75), {"tf 10.25 vs 10.75"}, {}},
        {"tf 10.5", profile_facts("I", 1000, 200, 100, 10.25), profile_facts("I", 1000, 200, 100, 10.5), {}, {}},
        {"their tf 0", profile_facts("I", 1000, 200, 100, 10.25), profile_facts("I", 1000, 200, 100, 0), {}, {}},
        {"length 500.5", profile_facts("I", 500), profile_facts("I", 500.5), {}, {}},
        {"length 500.6", profile_facts("I", 500), profile_facts("I", 500.6), {}, {"length 500 vs 500.6"}},
        {"length 500.75", profile_facts("I", 500), profile_facts("I", 500.75), {}, {"length 500 vs 500.75"}},
        {"plate laid out along its other side", profile_facts("B", 1000, 300, 10), profile_facts("B", 300, 1000, 10),
         {"plate 10x300 vs 10x1000"}, {}},
        {"the same with 999", profile_facts("B", 1000, 300, 10), profile_facts("B", 300, 999, 10), {"plate 10x300 vs 10x999"},
         {"length 1000 vs 300"}},
        {"a profile is never turned", profile_facts("I", 1000, 300, 10), profile_facts("I", 300, 1000, 10),
         {"section 300x10 vs 1000x10"}, {"length 1000 vs 300"}},
    };
    // The rules of each figure, at the coarser figures with which a file is
    // looked for near a part (the comparison holds them as stated:
    // StatedFiguresAreHeldAtTheNc1sPrecision).
    const FactTolerance& near = same::PAIRING_FACTS;
    // The same pair goes through both functions, so a case also shows that a difference in one
    // figure isn't reported by the other.
    for (const Case& k : cases) {
        EXPECT_EQ(cmp_profile(k.a, k.b, near), k.profile) << k.what;
        EXPECT_EQ(cmp_length(k.a, k.b, near), k.length) << k.what;
    }

    // The four angles are two pairs, web then flange, each with its start and its end. For a round
    // tube the pairs have no meaning of their own, so the compound angle is compared: cuts of 20
    // and 20 give atan(√(tan² 20 + tan² 20)) = 27.236. Against it 27.3 is 0.06 off and passes,
    // while 27.6 is 0.36 off and exceeds the 0.3 allowed.
    struct Angles {
        const char* type;
        std::array<double, 4> a, b;
        bool same;
    } angles[] = {
        {"I", {30, 0, 0, 0}, {0, -30, 0, 0}, true},    // read from the other end
        {"I", {30, 0, 0, 0}, {-30, 0, 0, 0}, true},    // sign flipped
        {"I", {30, 0, 0, 0}, {0, 0, 30, 0}, false},    // web and flange exchanged
        {"M", {30, 0, 0, 0}, {0, 0, 30, 0}, true},     // allowed for tubes
        {"I", {30, 10, 5, -5}, {10, 30, -5, 5}, true},
        {"I", {30, 10, 5, -5}, {10, 30, 5, -5}, true},
        {"I", {0.3, 0, 0, 0}, {0, 0, 0, 0}, true},     // exactly the tolerance
        {"I", {0.31, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"RO", {30, 0, 0, 0}, {0, 0, 0, -30}, true},
        {"RO", {20, 0, 20, 0}, {27.3, 0, 0, 0}, true}, // compound 27.236
        {"RO", {20, 0, 20, 0}, {27.6, 0, 0, 0}, false},
        {"B", {45, 0, 0, 0}, {0, 0, 0, 0}, true},      // plates: never compared
    };
    // Both sides get the same type, which decides how the angles may be rearranged or whether they
    // are compared at all.
    for (const Angles& k : angles) {
        Facts a = profile_facts(k.type), b = profile_facts(k.type);
        a.angles = k.a;
        b.angles = k.b;
        EXPECT_EQ(cmp_angles(a, b, near).isEmpty(), k.same) << k.type << " " << k.b[0] << " " << k.b[2];
    }
    // Checked at the default tolerance, for the wording of the cause: each angle is shown with at
    // most two decimals and at least one, so 30 appears as 30.0 and -12.345 as -12.35.
    Facts a = profile_facts("I"), b = profile_facts("I");
    a.angles = {30, 0, -12.345, 0};
    b.angles = {0, 0, 30, 0};
    EXPECT_EQ(cmp_angles(a, b), QStringList{"angles (30.0, 0.0, -12.35, 0.0) vs (0.0, 0.0, 30.0, 0.0)"});
}

// Every figure the facts hold, as an NC1 states it: a figure at the
// writer's rounding (0.004 off) is the same, one step of 0.01 off another
// (0.01 mm, 0.01° for an angle), whatever the kind of part.
TEST(NcCompare, StatedFiguresAreHeldAtTheNc1sPrecision) {
    using Change = std::function<void(Facts&, double)>;
    // Gives the facts one round hole and one slot, in that order. The changes below reach them by
    // index: holes[0] for diameter and place, holes[1] for the slot's length.
    const auto holed = [](Facts f) {
        f.holes = {h(300, 80, 22), h(600, 40, 18, true, 60)};
        return f;
    };
    const struct Figure {
        const char* what;
        Facts f;
        // Moves a single figure by the given amount. The tube's wall and the end cut set an
        // absolute value, 8 + d and 30 + d, so their base has to hold 8 and 30.
        Change change;
    } figures[] = {
        {"a plate's thickness", profile_facts("B", 1000, 200, 10), [](Facts& f, double d) { f.b += d; }},
        {"a plate's width", profile_facts("B", 1000, 200, 10), [](Facts& f, double d) { f.h += d; }},
        {"a section's height", profile_facts("I"), [](Facts& f, double d) { f.h += d; }},
        {"a section's width", profile_facts("I"), [](Facts& f, double d) { f.b += d; }},
        {"a flange", profile_facts("I"), [](Facts& f, double d) { f.tf += d; }},
        {"a web", profile_facts("U"), [](Facts& f, double d) { f.tw += d; }},
        {"a tube's wall", profile_facts("RO", 1000, 168.3, 168.3, 8, 8),
         [](Facts& f, double d) { f.tf = f.tw = 8 + d; }},
        {"the length", profile_facts("I"), [](Facts& f, double d) { f.L += d; }},
        {"an end cut's angle", profile_facts("I"), [](Facts& f, double d) { f.angles[1] = 30 + d; }},
        {"a hole's diameter", holed(profile_facts("I")), [](Facts& f, double d) { f.holes[0].d += d; }},
        {"a slot's length", holed(profile_facts("I")), [](Facts& f, double d) { f.holes[1].sl += d; }},
        {"a hole's place along", holed(profile_facts("I")), [](Facts& f, double d) { f.holes[0].x += d; }},
        {"a hole's place across", holed(profile_facts("B", 1000, 200, 10)),
         [](Facts& f, double d) { f.holes[0].y += d; }},
    };
    // Joins the causes of all four comparisons at their default tolerances, so it doesn't matter
    // which of them notices a figure.
    const auto differences = [](const Facts& a, const Facts& b) {
        return cmp_profile(a, b) + cmp_length(a, b) + cmp_angles(a, b) + cmp_holes(a, b).causes;
    };
    for (const Figure& k : figures) {
        Facts a = k.f;
        // The change sets this angle to 30 + d outright. Without the same 30 in the base, even
        // 0.004 would be compared with 0 and reported as a difference.
        if (QString(k.what) == "an end cut's angle") a.angles[1] = 30;
        // Both signs are tried because a limit tested without the absolute value would pass one of
        // them. The 0.5 separates the default from the pairing figures, under which a length of
        // 500 and one of 500.5 are the same.
        for (const auto& [d, differs] : {std::pair{0.004, false}, std::pair{-0.004, false}, std::pair{0.01, true},
                                         std::pair{-0.01, true}, std::pair{0.5, true}}) {
            // Copied from `a` after its angle is set and anew for each step, so that the changes
            // don't add up.
            Facts b = a;
            k.change(b, d);
            EXPECT_EQ(!differences(a, b).isEmpty(), differs)
                << k.what << " " << d << ": " << differences(a, b).join(" | ").toStdString();
        }
    }
}

// Hole pairing first, at the coarser figures and then for the places named in causes, followed by
// cut-out, outline and end cut areas.
TEST(NcCompare, HolesAndContours) {
    Facts pa = profile_facts("I", 1000), pb = profile_facts("I", 1000);
    Facts la = profile_facts("B", 1000, 300, 10), lb = profile_facts("B", 1000, 300, 10);
    auto holes = [](Facts f, std::vector<NcHole> hs) {
        f.holes = std::move(hs);
        return f;
    };
    struct Case {
        const char* what;
        Facts a, b;
        // With equal counts the cause gives just the number left over. With more of theirs it
        // lists the unmatched, at most four, as diameter, "s" for a slot, and place rounded to
        // whole mm. With more of ours only the counts appear. Where the plates' sizes differ too
        // much, holes pair by size alone and the place reads 0/0. Theirs are paired from the
        // largest down: 21.5 takes our 21, so 20.5 is the one left.
        QStringList causes;
    } cases[] = {
        {"plate reversed and mirrored, other order",
         holes(la, {h(100, 50, 22), h(300, 200, 18)}),
         holes(lb, {h(700, 100, 18), h(900, 250, 22)}),
         {}},
        // A section's hole is held by its face and its place along and
        // across it, under one turn of the part for all its holes.
        {"profile: another face, same distance from the end",
         holes(pa, {h(100, 50, 22)}),
         holes(pb, {on("o", 900, 10, 22)}),
         {"1 hole(s) of theirs without a match"}},
        {"profile: a web hole 10 mm off across",
         holes(pa, {h(500, 80, 17)}),
         holes(pb, {h(500, 90, 17)}),
         {"1 hole(s) of theirs without a match"}},
        {"an I turned end for end: its web holes from the other end, its flange holes across",
         holes(pa, {h(300, 80, 17), on("o", 500, 30, 17)}),
         holes(pb, {h(700, 80, 17), on("o", 500, 70, 17)}),
         {}},
        {"an I turned over: its top flange holes on the bottom flange, across",
         holes(pa, {h(300, 80, 17), on("o", 300, 30, 17)}),
         holes(pb, {h(300, 120, 17), on("u", 300, 70, 17)}),
         {}},
        {"an I turned over end for end: the holes of the other flange from the other end",
         holes(pa, {on("o", 300, 30, 17)}),
         holes(pb, {on("u", 700, 30, 17)}),
         {}},
        {"a flange hole on the other flange at its place is a mirror image",
         holes(pa, {on("o", 300, 30, 17)}),
         holes(pb, {on("u", 300, 30, 17)}),
         {"1 hole(s) of theirs without a match"}},
        {"one turn for all holes: one turned, the other not",
         holes(pa, {h(300, 80, 17), h(100, 50, 17)}),
         holes(pb, {h(700, 80, 17), h(100, 50, 17)}),
         {"1 hole(s) of theirs without a match"}},
        {"a U is turned only about its web's width: the other flange from the other end",
         holes(profile_facts("U", 1000), {on("o", 300, 30, 17)}),
         holes(profile_facts("U", 1000), {on("u", 700, 30, 17)}),
         {}},
        {"a U flange hole on the other flange",
         holes(profile_facts("U", 1000), {on("o", 300, 30, 17)}),
         holes(profile_facts("U", 1000), {on("u", 300, 30, 17)}),
         {"1 hole(s) of theirs without a match"}},
        {"an angle's leg hole 10 mm off",
         holes(profile_facts("L", 1000, 100, 60), {h(400, 40, 17)}),
         holes(profile_facts("L", 1000, 100, 60), {h(400, 50, 17)}),
         {"1 hole(s) of theirs without a match"}},
        {"an angle of equal legs written with its legs exchanged",
         holes(profile_facts("L", 1000, 80, 80), {h(400, 40, 17)}),
         holes(profile_facts("L", 1000, 80, 80), {on("u", 600, 40, 17)}),
         {}},
        {"keys 1.0 apart match", holes(pa, {h(100, 0, 22)}), holes(pb, {h(101, 0, 22)}), {}},
        {"keys 1.5 apart do not",
         holes(pa, {h(100, 0, 22)}),
         holes(pb, {h(101.5, 0, 22)}),
         {"1 hole(s) of theirs without a match"}},
        {"22.5 fits 22", holes(pa, {h(100, 0, 22)}), holes(pb, {h(100, 0, 22.5)}), {}},
        {"22.75 does not",
         holes(pa, {h(100, 0, 22)}),
         holes(pb, {h(100, 0, 22.75)}),
         {"1 hole(s) of theirs without a match"}},
        {"a hole never matches a slot",
         holes(pa, {h(100, 0, 18)}),
         holes(pb, {h(100, 0, 18, true, 58)}),
         {"1 hole(s) of theirs without a match"}},
        {"slots 1.5 longer do not match",
         holes(pa, {h(100, 0, 18, true, 58)}),
         holes(pb, {h(100, 0, 18, true, 59.5)}),
         {"1 hole(s) of theirs without a match"}},
        {"plates 1.0 longer: no positions",
         holes(la, {h(100, 50, 22)}),
         holes(profile_facts("B", 1001, 300, 10), {h(500, 150, 22), h(20, 20, 18, true, 50)}),
         {"holes 1 vs 2 (1 unmatched: d18s@0/0)"}},
        {"plates 0.5 longer: with positions",
         holes(la, {h(100, 50, 22)}),
         holes(profile_facts("B", 1000.5, 300, 10), {h(500, 150, 22)}),
         {"1 hole(s) of theirs without a match"}},
        {"greedy: the larger hole first",
         holes(pa, {h(100, 0, 21)}),
         holes(pb, {h(100.8, 0, 21.5), h(100, 0, 20.5)}),
         {"holes 1 vs 2 (1 unmatched: d20.5@100/0)"}},
        {"two extra holes of ours",
         holes(pa, {h(100, 0, 22), h(200, 0, 22), h(300, 0, 22)}),
         holes(pb, {h(100, 0, 22)}),
         {"holes 3 vs 1"}},
        {"seven unmatched, four listed",
         holes(pa, {h(1, 0, 5)}),
         holes(pb, {h(100, 0, 22), h(110, 0, 22), h(120, 0, 22), h(130.5, 0, 22), h(140, 0, 22), h(150, 0, 22),
                    h(160, 0, 22), h(1, 0, 5)}),
         {"holes 1 vs 8 (7 unmatched: d22@100/0, d22@110/0, d22@120/0, d22@130/0)"}},
    };
    // The pairing's rules, at its coarser figures (a file looked for near a
    // part; the comparison holds them as stated).
    const FactTolerance& near = same::PAIRING_FACTS;
    // Each case is compared in one direction only, ours against theirs; the wording of the causes
    // depends on which side has more holes.
    for (const Case& k : cases) {
        const HoleComparison r = cmp_holes(k.a, k.b, near);
        EXPECT_EQ(r.causes, k.causes) << k.what;
        EXPECT_TRUE(r.notes.isEmpty());
    }
    // Equally near: the earlier of ours is taken, so the later is left for
    // their second hole.
    EXPECT_TRUE(cmp_holes(holes(pa, {h(99, 0, 22), h(101, 0, 22)}), holes(pb, {h(100, 0, 22), h(101.5, 0, 22)}), near)
                    .causes.isEmpty());
    // A hole of theirs is named at its place in our frame, as the turn that
    // pairs the most puts it.
    EXPECT_EQ(cmp_holes(holes(la, {}), holes(lb, {h(35.4, 179.4, 22)})).causes,
              QStringList{"holes 0 vs 1 (1 unmatched: d22@35/179)"});
    // The pair (100, 50) and (900, 250) fixes the half turn, which puts the other hole at 1000 -
    // 35.4 = 964.6 and 300 - 179.4 = 120.6, shown as 965/121. With no hole of ours in the check
    // before, no turn pairs more than another and the place stays as written.
    EXPECT_EQ(cmp_holes(holes(la, {h(100, 50, 22)}), holes(lb, {h(900, 250, 22), h(35.4, 179.4, 22)})).causes,
              QStringList{"holes 1 vs 2 (1 unmatched: d22@965/121)"});

    struct Contours {
        const char* what;
        Facts a, b;
        QStringList causes;
    };
    // Sets the contour figures directly, so cmp_contours is tested without going through facts().
    // An omitted `defic` means no end cuts.
    auto areas = [](Facts f, double ak, double ik, int n_ik, std::vector<double> defic = {}) {
        f.ak_area = ak;
        f.ik_area = ik;
        f.n_ik = n_ik;
        f.ak_defic = std::move(defic);
        return f;
    };
    // Outline areas are compared for plates, the areas missing from the bounding rectangle for
    // profiles. If only one side is a plate, the outline is compared and the end cuts are left
    // out, as the last case shows. The outline limit is 1 % with a floor of 5 mm2: 406 against 400
    // is 6 off and beyond both. Cut-out areas 4 apart pass and 6 apart don't, and end cuts of 500
    // and 505 are the same but 500 and 507 are not.
    const Contours contours[] = {
        {"outline within 1 %", areas(la, 100990, 0, 0), areas(lb, 100000, 0, 0), {}},
        {"outline beyond 1 %", areas(la, 101500, 0, 0), areas(lb, 100000, 0, 0), {"outline area 101500 vs 100000"}},
        {"small outline, the 5 mm2 floor", areas(la, 404, 0, 0), areas(lb, 400, 0, 0), {}},
        {"small outline beyond it", areas(la, 406, 0, 0), areas(lb, 400, 0, 0), {"outline area 406 vs 400"}},
        {"their outline 0", areas(la, 5000, 0, 0), areas(lb, 0, 0, 0), {}},
        {"cut-outs 4 mm2", areas(la, 0, 4, 1), areas(lb, 0, 0, 1), {}},
        {"cut-outs 6 mm2, IK count", areas(la, 0, 6, 1), areas(lb, 0, 0, 2), {"cut-out area 6 vs 0", "IK 1 vs 2"}},
        {"end cuts within 6 mm2", areas(pa, 0, 0, 0, {500}), areas(pb, 0, 0, 0, {505}), {}},
        {"end cuts beyond", areas(pa, 0, 0, 0, {500}), areas(pb, 0, 0, 0, {507}),
         {"AK end cuts / cut-outs: 1 piece(s) removing 500 mm2 vs 1 removing 507 mm2"}},
        {"an end cut of ours only", areas(pa, 0, 0, 2, {120}), areas(pb, 0, 0, 3, {}),
         {"IK 2 vs 3", "AK end cuts / cut-outs: 1 piece(s) removing 120 mm2 vs 0 removing 0 mm2"}},
        {"a plate of ours against a profile", areas(la, 101500, 0, 0, {}), areas(pb, 100000, 0, 0, {500}),
         {"outline area 101500 vs 100000"}},
    };
    // The lists are compared in order: the area causes come before the IK count, and the IK count
    // before the end cuts.
    for (const Contours& k : contours) EXPECT_EQ(cmp_contours(k.a, k.b), k.causes) << k.what;
}

// Opened without text mode, so the line ends in the text reach the file as they are. WriteOnly
// empties an existing file, which lets a loop write "theirs.nc1" again for each case. The file is
// closed when `f` goes out of scope, before the caller reads the returned path.
QString write_file(const QTemporaryDir& dir, const char* name, const QString& text) {
    const QString p = dir.filePath(QString::fromLatin1(name));
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
    return p;
}

// Returns the text of an NC1 file, not Facts. The thickness goes into b, tf and tw of the header
// and into the face, so the whole file agrees on it; the outline is an L x W rectangle on face
// "v".
QString plate_facts(const char* name, double L, double W, double t, std::vector<Hole> holes = {}) {
    Header hd;
    hd.mark = QStringLiteral("P");
    hd.name = QString::fromLatin1(name);
    hd.code = QStringLiteral("B");
    hd.L = L;
    hd.h = W;
    hd.b = t;
    hd.tf = hd.tw = t;
    FaceData fd;
    fd.t = t;
    fd.aks = {{{0, 0, 0, 0}, {L, 0, 0, 0}, {L, W, 0, 0}, {0, W, 0, 0}}};
    return nc1_text(hd, Faces{{QStringLiteral("v"), fd}}, holes);
}

// A Ø22 hole at x 50, y 30 of face v.
Hole hole_22() {
    Hole hole;
    hole.f = QStringLiteral("v");
    hole.x = 50;
    // `s` is the place across the face, the y of the comment above.
    hole.s = 30;
    hole.d = 22;
    return hole;
}

// Follows compare_files from the files on disk to its causes, including the rule that applies only
// when the outlines agree.
TEST(NcCompare, WholeFiles) {
    QTemporaryDir dir;
    const Hole hole = hole_22();
    const QString ours = write_file(dir, "ours.nc1", plate_facts("PL 10x200", 200, 100, 10, {hole}));
    // A file against itself is the baseline: any cause here would come from the reading or the
    // comparison itself, not from a difference.
    FileComparison r = compare_files(ours, ours);
    EXPECT_TRUE(r.causes.isEmpty());
    EXPECT_FALSE(r.name_diff);

    // Their plate written with width and thickness in other header fields
    // and 0.75 % more outline: only the thickness counts.
    struct Case {
        const char* what;
        // The text of their file, not its path; the loop writes it out. Against 200 x 100 = 20000
        // mm2, a width of 100.75 gives 20150, 0.75 % more and inside the 1 % limit, so the width
        // isn't reported. A width of 110 gives 22000, 10 % more, and the ordinary plate and
        // outline causes return.
        QString theirs;
        QStringList causes;
        // Names are compared after _clean, so "PL 10x200", "PL10*200" and "pl 10x200" are one name
        // and only "FL10" differs. A different name sets this flag and adds nothing to the causes.
        bool name_diff;
    } cases[] = {
        {"thickness 10.004, as written", plate_facts("PL10*200", 200, 100.75, 10.004, {hole}), {}, false},
        {"thickness 10.01",
         plate_facts("PL10*200", 200, 100.75, 10.01, {hole}),
         {"plate thickness 10 vs 10.01"},
         false},
        {"thickness 12", plate_facts("pl 10x200", 200, 100.75, 12, {hole}), {"plate thickness 10 vs 12"}, false},
        {"outlines apart: no thickness rule",
         plate_facts("FL10", 200, 110, 12, {hole}),
         {"plate 10x100 vs 12x110", "outline area 20000 vs 22000"},
         true},
    };
    for (const Case& k : cases) {
        r = compare_files(ours, write_file(dir, "theirs.nc1", k.theirs));
        EXPECT_EQ(r.causes, k.causes) << k.what;
        EXPECT_EQ(r.name_diff, k.name_diff) << k.what;
        EXPECT_EQ(r.ours.type, u"B");
    }
    // A file that can't be opened is an exception here, unlike in the rebuilding functions, which
    // return the error as text.
    EXPECT_THROW(compare_files(ours, dir.filePath("missing.nc1")), base::Error);
}

// Their file with its hole block's head damaged ("B O"): the reading names
// the line and its rows, the comparison says it and the files are no pair;
// a file compared with itself leaves the same lines unread, named as notes.
TEST(NcCompare, LinesTheReadingDidNotRead) {
    QTemporaryDir dir;
    const QString text = plate_facts("PL 10x200", 200, 100, 10, {hole_22()});
    // Matches a line holding nothing but BO. The carriage return is only looked at, not matched,
    // so the replacement leaves the line end intact.
    static const QRegularExpression head(QStringLiteral("(?m)^BO(?=\\r?$)"));
    // If the writer no longer wrote such a line, the replacement would change nothing and the test
    // would compare two equal files.
    ASSERT_TRUE(text.contains(head));
    QString damaged = text;
    damaged.replace(head, QStringLiteral("B O"));
    const QString ours = write_file(dir, "ours.nc1", text);
    const QString theirs = write_file(dir, "theirs.nc1", damaged);
    const FileComparison r = compare_files(ours, theirs);
    // Filtered by prefix because the unread hole block can bring further causes, such as the hole
    // it no longer supplies. Exactly one has to name the damaged line.
    const QStringList named = r.causes.filter(QStringLiteral("their NC1: WARN: line "));
    ASSERT_EQ(named.size(), 1) << r.causes.join(" | ").toStdString();
    EXPECT_TRUE(named[0].contains(QStringLiteral("'B O' stands for a block head 'BO'")) &&
                named[0].contains(QStringLiteral("its 1 row(s) (lines ")))
        << named[0].toStdString();
    const FileComparison same = compare_files(theirs, theirs);
    EXPECT_TRUE(same.causes.isEmpty()) << same.causes.join(" | ").toStdString();
    // The file is read once as ours and once as theirs, and each reading leaves its own note,
    // hence two.
    EXPECT_EQ(same.notes.filter(QStringLiteral("stands for a block head 'BO'")).size(), 2);
}

// Checks that the fingerprint ignores where a solid lies but not what it is, then the limits of
// same_solid, then how rebuilding from a file succeeds and fails.
TEST(NcFingerprint, SameSolidAndRebuilds) {
    const TopoDS_Shape s = shapes::plate(300, 100, 10, {{50, 50, 20}});
    gp_Trsf t;
    // The rotation has to come first, since SetRotation sets the whole transformation and would
    // wipe out an earlier translation. The next call then replaces the translation part, leaving a
    // rigid motion that keeps volume, area and principal moments.
    t.SetRotation(gp_Ax1(gp_Pnt(5, 5, 5), gp_Dir(1, 2, 3)), 0.7);
    t.SetTranslationPart(gp_Vec(100, -40, 7));
    // The final `true` copies the geometry, so the moved solid has transformed surfaces of its own
    // instead of sharing those of `s` under a new location.
    const TopoDS_Shape moved = BRepBuilderAPI_Transform(s, t, true).Shape();
    EXPECT_TRUE(same_solid(invariants(s), invariants(moved)));
    // The same plate with a larger hole, to show that the fingerprint doesn't simply accept
    // everything.
    EXPECT_FALSE(same_solid(invariants(s), invariants(shapes::plate(300, 100, 10, {{50, 50, 24}}))));

    // Volume, area and three moments. At a tolerance of 0.002 the limits are 1000 x 0.002 = 2 for
    // the volume, 600 x 0.005 = 3 for the area and 10 x 0.004 = 0.04 for the middle moment; the
    // cases sit on each limit and just beyond it. The zero moment covers a relative comparison
    // that has nothing to divide by.
    const Invariants base{1000, 600, {0, 10, 20}};
    struct Case {
        Invariants other;
        double tol;
        bool same;
    } cases[] = {
        {{998, 600, {0, 10, 20}}, 0.002, true},       // bounds include equality; two zeros agree
        {{997.9, 600, {0, 10, 20}}, 0.002, false},
        {{1000, 603, {0, 10, 20}}, 0.002, true},      // area: 2.5 x tol
        {{1000, 603.1, {0, 10, 20}}, 0.002, false},
        {{1000, 600, {0, 10.04, 20}}, 0.002, true},   // moments: 2 x tol
        {{1000, 600, {0, 10.05, 20}}, 0.002, false},
        {{990, 600, {0, 10, 20}}, 0.01, true},
    };
    for (const Case& k : cases) EXPECT_EQ(same_solid(base, k.other, k.tol), k.same) << k.other.V << " " << k.other.A;

    QTemporaryDir dir;
    const QString p = write_file(dir, "p.nc1", plate_facts("PL10*100", 200, 100, 10));
    // Fallible carries either a value or an error text, so the value is asserted before it is
    // read.
    const Fallible<Invariants> inv = rebuilt_invariants(p);
    ASSERT_TRUE(inv.value.has_value()) << inv.error.toStdString();
    EXPECT_NEAR(inv.value->V, 200 * 100 * 10, 1e-3);
    // A plate has no root fillets, yet asking for a radius of 0 must still give a solid.
    EXPECT_TRUE(rebuilt_invariants_radius(p, 0).value.has_value());
    // theirs_solid gives a volume here. A failed build turns into 0, which misses 200000 and fails
    // the check without reading an absent value.
    EXPECT_NEAR(theirs_solid(p).value.value_or(0), 200000, 1e-3);
    const QString missing = dir.filePath("missing.nc1");
    // All three functions must report a file that isn't there in the same form, as a returned
    // error and not as an exception.
    for (const QString& e : {rebuilt_invariants(missing).error, rebuilt_invariants_radius(missing, 0).error,
                             theirs_solid(missing).error}) {
        EXPECT_TRUE(e.startsWith(u"OSError: ")) << e.toStdString();
        // The prefix "OSError: " takes 9 characters, so at most 100 remain for the message,
        // however long the temporary path is.
        EXPECT_LE(e.size(), 109);
    }
    // A file without an ST block has no header to build from. Both functions must return no value
    // for it and not throw.
    const QString no_st = write_file(dir, "e.nc1", QStringLiteral("  x\r\nBO\r\nEN\r\n"));
    EXPECT_FALSE(rebuilt_invariants_radius(no_st, 0).value.has_value());
    EXPECT_FALSE(rebuilt_invariants(no_st).value.has_value());
}

// A customer's file built with our root radius: the radius its header
// states, as the reading reads it, replaced. An HEA 160 of 1000 stating
// roots of 15 built with none lacks four fillets, 4 (1 - π/4) 15² × 1000 mm³
// (by hand); built with 15 it is itself; stating none and built with 15 it
// is the file stating 15. The header is the reading's, a comment line
// inside it too.
TEST(NcFingerprint, TheirFileBuiltWithOurRootRadius) {
    // No faces and no holes are given, so the solid follows from the header alone and the files
    // differ in nothing but the radius.
    const auto hea = [](double r) {
        Header hd;
        hd.mark = QStringLiteral("P");
        hd.name = QStringLiteral("HEA160");
        hd.L = 1000;
        hd.h = 152;
        hd.b = 160;
        hd.tf = 9;
        hd.tw = 6;
        hd.r = r;
        return nc1_text(hd, Faces{}, {});
    };
    // Each root fillet fills a square of 15 x 15 less a quarter disc, about 48.3 mm2; four of them
    // over 1000 mm come to about 193,000 mm3.
    const double fillets = 4 * (1 - std::numbers::pi / 4) * 15 * 15 * 1000;
    QTemporaryDir dir;
    const QString r15 = write_file(dir, "r15.nc1", hea(15)), r0 = write_file(dir, "r0.nc1", hea(0));
    // The same header with a comment line before its radius row.
    QStringList lines = hea(15).split(QStringLiteral("\r\n"));
    // Pushes the radius row down by one line. Replacing the radius by a fixed line count from ST
    // would now hit the wrong row, and the volume below would not drop by the fillets.
    lines.insert(lines.indexOf(QStringLiteral("ST")) + 10, QStringLiteral("** note"));
    const QString commented = write_file(dir, "c15.nc1", lines.join(QStringLiteral("\r\n")));
    // A failed build is recorded with its error and counted as 0, so the helper never reads an
    // absent shape and the remaining checks still run.
    const auto V = [](const Fallible<TopoDS_Shape>& s) {
        EXPECT_TRUE(s.value.has_value()) << s.error.toStdString();
        return s.value ? vol(*s.value) : 0.0;
    };
    const double v15 = V(rebuilt_shape(r15));
    // Compared within 0.1 % of the fillets' own volume, not of the whole solid, where a missing
    // fillet would weigh far less.
    EXPECT_NEAR(v15 - V(rebuilt_shape_radius(r15, 0)), fillets, 1e-3 * fillets);
    EXPECT_NEAR(v15 - V(rebuilt_shape_radius(commented, 0)), fillets, 1e-3 * fillets);
    EXPECT_NEAR(V(rebuilt_shape_radius(r15, 15)), v15, 1e-6 * v15);
    // The file states a radius of 0, so this shows that a radius can be added as well as taken
    // away.
    EXPECT_NEAR(V(rebuilt_shape_radius(r0, 15)), v15, 1e-6 * v15);
}

// The third-party NC1 files, one case each: facts on each, each equal to
// itself, the fingerprints never raise, and the radius line found where the
// reader finds the radius.
QStringList fingerprint_files() {
    QStringList files;
    for (const char* sub : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"})
        files << testsupport::fixture_files({QStringLiteral(".nc"), QStringLiteral(".nc1")}, QString::fromLatin1(sub));
    // Sorted across the folders, so the list doesn't depend on the order in which they are
    // gathered.
    files.sort();
    return files;
}

std::vector<std::string> fingerprint_cases() {
    std::vector<std::string> out;
    for (const QString& f : testsupport::sweep(fingerprint_files())) out.push_back(f.toStdString());
    // With no sample files a single empty name is returned, so the suite still has one case, which
    // the test below skips with a message instead of vanishing without notice.
    if (out.empty()) out.emplace_back();
    return out;
}

// The parameter is the name of a sample file as a string, or empty when there are none.
class NcFingerprintFile : public ::testing::TestWithParam<std::string> {};

TEST_P(NcFingerprintFile, ThirdPartyFiles) {
    if (GetParam().empty()) GTEST_SKIP() << "no NC1 sample files";
    // The parameter is only a name; the test needs the path that it resolves to, and stops if
    // there is none.
    const QString path = testsupport::fixture(QString::fromStdString(GetParam()));
    ASSERT_FALSE(path.isEmpty());
    nc1::Part part;
    try {
        part = nc1::interpreter::parse(path);
    } catch (const base::Error& e) {
        // Caught here so that the failure shows the reader's own message; nothing below makes
        // sense without the parsed part.
        FAIL() << e.what();
    }
    EXPECT_NO_THROW(facts(part));
    EXPECT_NO_THROW({
        const FileComparison r = compare_files(path, path);
        EXPECT_TRUE(r.causes.isEmpty()) << r.causes.join(" | ").toStdString();
    });
    // Built with the radius it states, a file is itself.
    const Fallible<Invariants> own = rebuilt_invariants(path);
    // A sample that reads but can't be built into a solid isn't a failure of this test; only the
    // radius checks that need the solid are left out.
    if (!own.value) return;
    // Passes the radius as the reader found it. If the replacement changed another row of the
    // header, the solid would differ from the file's own, and the tolerance of 1e-9 leaves almost
    // no room for that.
    const Fallible<Invariants> stated = rebuilt_invariants_radius(path, part.header.radius);
    ASSERT_TRUE(stated.value.has_value()) << stated.error.toStdString();
    EXPECT_TRUE(same_solid(*own.value, *stated.value, 1e-9));
    // Some samples may give no solid without their radius, so only the absence of an exception is
    // asked for, not a value.
    EXPECT_NO_THROW(rebuilt_invariants_radius(path, 0));
}

INSTANTIATE_TEST_SUITE_P(Samples, NcFingerprintFile, ::testing::ValuesIn(fingerprint_cases()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return testsupport::case_name(i.param); });

}  // namespace

namespace {

// All arcs of these cases share the last member, so centre and radius are the only things that
// vary.
nc1::solid::Circle2D arc(double cx, double cy, double R) { return nc1::solid::Circle2D{cx, cy, R, true}; }

// Tests one_circle and drop_redundant_holes directly, at the edges of their limits, without
// building a part first.
TEST(NcRules, OneCircleAndConcentricHoles) {
    using C3 = std::optional<std::array<double, 3>>;
    struct Circle {
        const char* what;
        std::vector<nc1::solid::Circle2D> arcs;
        // The expected centre x, centre y and radius, or nothing when the arcs don't make one
        // circle. Both limits exclude equality: a centre off by (0.6, 0.8) is exactly 1.0 away and
        // is refused, while (0.6, 0.79) is 0.992 away and passes; a radius 0.5 larger is refused
        // too. In the case of three arcs the last two lie 1.8 apart but each 0.9 from the first,
        // which is enough.
        C3 out;
    } circles[] = {
        {"two halves", {arc(5, 5, 10), arc(5, 5, 10)}, C3({5, 5, 10})},
        {"centre 1.0 mm off", {arc(0, 0, 10), arc(0.6, 0.8, 10)}, std::nullopt},
        {"centre just inside", {arc(0, 0, 10), arc(0.6, 0.79, 10)}, C3({0.3, 0.395, 10})},  // the mean centre
        {"radius 0.5 larger", {arc(0, 0, 10.0), arc(0, 0, 10.5)}, std::nullopt},
        {"radius 0.4 larger", {arc(0, 0, 10.0), arc(0, 0, 10.4)}, C3({0, 0, 10.0})},  // the first radius
        {"tested against the first arc only", {arc(0, 0, 10), arc(0.9, 0, 10), arc(-0.9, 0, 10)}, C3({0, 0, 10})},
        {"no arc", {}, std::nullopt},
    };
    for (const auto& c : circles) {
        const C3 got = one_circle(c.arcs);
        // Has to stop the test on a mismatch, because the loop below reads both optionals once
        // `got` holds a value.
        ASSERT_EQ(got.has_value(), c.out.has_value()) << c.what;
        if (got)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR((*got)[k], (*c.out)[k], 1e-12) << c.what;
    }

    // Moves a finished hole to another face. Inside this test it hides the function `on` above,
    // which builds a hole from its figures.
    auto on = [](NcHole k, const char* face) {
        k.face = QString::fromLatin1(face);
        return k;
    };
    struct Holes {
        const char* what;
        std::vector<NcHole> in;
        // The survivors in the order they were given. A smaller round hole goes when a larger
        // round one lies over it on the same face: 0.2 mm off is near enough, 0.3 is not.
        // Diameters 0.005 apart count as equal and both stay, as do two identical holes, while
        // 0.02 makes one the larger. Slots take no part on either side.
        std::vector<double> kept;  // diameters
    } sets[] = {
        {"14 inside 22, 0.2 mm off", {h(100, 50, 14), h(100.2, 50, 22)}, {22}},
        {"on different faces", {h(100, 50, 14), on(h(100.2, 50, 22), "o")}, {14, 22}},
        {"0.3 mm off", {h(0, 50, 14), h(0.3, 50, 22)}, {14, 22}},
        {"10.0 and 10.005", {h(100, 50, 10.0), h(100, 50, 10.005)}, {10.0, 10.005}},
        {"10.0 and 10.02", {h(100, 50, 10.0), h(100, 50, 10.02)}, {10.02}},
        {"two identical holes", {h(100, 50, 18), h(100, 50, 18)}, {18, 18}},
        {"a slot neither goes", {h(100, 50, 14, true, 40), h(100, 50, 22)}, {14, 22}},
        {"nor makes others go", {h(100, 50, 14), h(100, 50, 22, true, 40)}, {14, 22}},
        {"three concentric", {h(100, 50, 14), h(100, 50, 18), h(100, 50, 22)}, {22}},
    };
    for (const auto& c : sets) {
        const auto [keep, dropped] = drop_redundant_holes(c.in);
        std::vector<double> d;
        for (const NcHole& k : keep) d.push_back(k.d);
        EXPECT_EQ(d, c.kept) << c.what;
        // The count returned must equal what is missing from the list; with three concentric holes
        // that is two.
        EXPECT_EQ(dropped, int(c.in.size() - c.kept.size())) << c.what;
    }
}

// Covers which outlines give a deficiency and which one gives the area, and then when a plate's
// exchanged length and width excuse a length difference.
TEST(NcRules, OutlineDeficienciesAndTurnedPlates) {
    // Outlines of 100 x 50 with one corner cut off by a triangle of legs 2
    // and `b`: a deficiency of b mm2.
    auto cut_corner = [](double b) {
        // The cut runs from (100, 50 - b) to (98, 50), so the triangle has an area of 2 x b / 2 =
        // b. The bounding rectangle stays 100 x 50, which makes the deficiency exactly `b`.
        return contour("AK", {{0, 0, 0}, {100, 0, 0}, {100, 50 - b, 0}, {98, 50, 0}, {0, 50, 0}});
    };
    nc1::Part p;
    p.header.type_code = QStringLiteral("I");
    p.contours = {cut_corner(5.0), cut_corner(3.0), cut_corner(3.1), contour("AK", {{0, 0, 0}, {10, 0, 0}})};
    const Facts f = facts(p);
    EXPECT_EQ(f.ak_defic, (std::vector<double>{3.1, 5.0}));  // 3.0 dropped, ascending; two points give none
    // Counts every AK contour, the one with two points included, although that one gives no
    // deficiency.
    EXPECT_EQ(f.n_ak, 4);
    // The area is that of the largest outline and not the sum: of 4995, 4997 and 4996.9 it is
    // 4997.
    EXPECT_NEAR(f.ak_area, 5000 - 3.0, 1e-9);
    EXPECT_EQ(f.ik_area, 0.0);
    EXPECT_EQ(facts(nc1::Part{}).ak_area, 0.0);

    // Our 1000 x 200 is their 200 x 1000, so the length is excused although the thicknesses, 0 and
    // 10, don't agree; cmp_length leaves those to cmp_profile.
    Facts ours = profile_facts("B", 1000, 200, 0), theirs = profile_facts("B", 200, 1000, 10);
    EXPECT_EQ(cmp_length(ours, theirs), QStringList{});
    // With no width on our side there is nothing to match against their length, and the plain
    // length difference is reported.
    ours.h = 0;
    EXPECT_EQ(cmp_length(ours, theirs), QStringList{"length 1000 vs 200"});
    EXPECT_EQ(cmp_length(profile_facts("I", 1000, 200, 0), profile_facts("I", 200, 1000, 10)), QStringList{"length 1000 vs 200"});
}

// Fixes the arrangements under which two sets of end angles count as the same cut, and the text in
// which angles are shown.
TEST(NcRules, AngleArrangementsAndDisplay) {
    // The second arrangement reads the part from its other end: start and end swap places and
    // every sign turns, so (10, 20) becomes (-20, -10). `rev` tells which arrangement is the
    // reversed one.
    const auto v = variants({10, 20}, {30, 40});
    EXPECT_EQ(v[0].p, (AnglePair{10, 20}));
    EXPECT_EQ(v[0].q, (AnglePair{30, 40}));
    EXPECT_FALSE(v[0].rev);
    EXPECT_EQ(v[1].p, (AnglePair{-20, -10}));
    EXPECT_EQ(v[1].q, (AnglePair{-40, -30}));
    EXPECT_TRUE(v[1].rev);
    // Without the exchange of web and flange there are 16 candidates. The first is the input
    // itself, and those read from the other end begin at index 8, halfway.
    const auto ext = angle_candidates({1, 2, 3, 4}, false);
    ASSERT_EQ(ext.size(), 16u);
    EXPECT_EQ(ext[0], (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(ext[1], (std::array<double, 4>{2, 1, 4, 3}));  // start and end exchanged, signs kept
    EXPECT_EQ(ext[2], (std::array<double, 4>{1, 2, -3, -4}));
    EXPECT_EQ(ext[8], (std::array<double, 4>{-2, -1, -4, -3}));  // from the other end
    // Allowing web and flange to change places doubles the list to 32 and shifts the order, so an
    // index from the list above doesn't carry over to this one.
    const auto tube = angle_candidates({1, 2, 3, 4}, true);
    ASSERT_EQ(tube.size(), 32u);
    EXPECT_EQ(tube[2], (std::array<double, 4>{3, 4, 1, 2}));  // web and flange exchanged

    struct Case {
        const char* type;
        std::array<double, 4> a, b;
        bool same;
    } cases[] = {
        {"I", {0, 30, 0, 0}, {-30, 0, 0, 0}, true},  // the end reversal
        {"I", {30, 0, 0, 0}, {0, 30, 0, 0}, true},   // start and end exchanged
        {"I", {30, 0, 0, 0}, {-30, 0, 0, 0}, true},  // the sign flip
        {"RO", {10, 0, 20, 0}, {20, 0, 10, 0}, true},
        {"M", {0, 0, 30, 0}, {30, 0, 0, 0}, true},
        {"I", {0, 0, 30, 0}, {30, 0, 0, 0}, false},
        {"B", {0, 0, 30, 0}, {30, 0, 0, 0}, true},
    };
    // Runs at the default tolerance, so these matches come from the rearrangement alone and not
    // from a wide limit.
    for (const auto& c : cases) {
        Facts a = profile_facts(c.type), b = profile_facts(c.type);
        a.angles = c.a;
        b.angles = c.b;
        EXPECT_EQ(cmp_angles(a, b).isEmpty(), c.same) << c.type << " " << c.a[0] << " " << c.a[2];
    }
    // Two decimals, ties to even on the stored value, written as repr.
    Facts a = profile_facts("I"), b = profile_facts("I");
    // 0.125 and 0.375 are stored exactly and are true ties, so they go to the even digit, 0.12 and
    // 0.38. 2.675 is stored slightly below its written value and gives 2.67. The tiny negative
    // value rounds to zero but keeps its sign.
    a.angles = {0.125, 0.375, 2.675, -1e-9};
    b.angles = {30, 0, 0, 0};
    EXPECT_EQ(cmp_angles(a, b), QStringList{"angles (0.12, 0.38, 2.67, -0.0) vs (30.0, 0.0, 0.0, 0.0)"});
    // A round tube is compared by its compound angle, yet the cause still shows the four angles as
    // stated.
    a.type = b.type = QStringLiteral("RO");
    EXPECT_EQ(cmp_angles(a, b), QStringList{"angles (0.12, 0.38, 2.67, -0.0) vs (30.0, 0.0, 0.0, 0.0)"});
}

}  // namespace

}  // namespace cmp_test
