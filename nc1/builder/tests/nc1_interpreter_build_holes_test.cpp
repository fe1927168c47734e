// The SolidSpec builder's holes stage: marking points, slot readings,
// countersinks, threaded and blind holes, duplicates, touching holes, the
// length note and holes off their face; and the press-brake seam.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

#include <QRegularExpression>

#include "base/py/pyformat.hpp"
#include "nc1/plate_bend.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"

namespace nc1_interpreter_build_holes_test {

using namespace nc1::interpreter;
using namespace nc1::builder;

using buildtext::Hdr;

namespace {

// A tee 100 x 100 x 7 x 11, r 11, under the code, name and mass given.
Hdr tee_100x100x7x11(const char* code, const char* profile, const char* kgm) {
    // Header values are text, as they would stand in the file. The length is not set here, so it
    // keeps the default of Hdr, which the length test further down shows to be 1000. The flange
    // thickness 11, web 7 and root radius 11 give the limits used later: the flat part of the web
    // ends at 100 - 11 - 11 = 78, that of the flange at (100 - 7) / 2 - 11 = 35.5.
    Hdr t;
    t.code = code;
    t.profile = profile;
    t.h = "100";
    t.b = "100";
    t.tf = "11";
    t.tw = "7";
    t.r = "11";
    t.kgm = kgm;
    return t;
}

// A square hollow section 100 x 100 x 5 of outer radius 10.
Hdr shs_100x5() {
    // Both thicknesses are 5 because the four walls are alike; the depth test relies on that when
    // it reads 5 as the wall on v and on o. The radius 10 is the outer one, so the flat part of a
    // 100 wide face runs from 10 to 90.
    Hdr t;
    t.code = "M";
    t.profile = "SHS100x5";
    t.h = "100";
    t.b = "100";
    t.tf = "5";
    t.tw = "5";
    t.r = "10";
    t.kgm = "14.7";
    return t;
}

// One hole row, given straight to the builder. The defaults describe a plain round hole: an empty
// type, and a depth of 0, which the builder takes as no stated depth, so the hole goes through.
nc1::Hole nc1_interpreter_build_holes_hole(const char* face, double x, double y, double d, const char* type = "", double depth = 0.0) {
    nc1::Hole h;
    h.face = QString::fromUtf8(face);
    h.x = x;
    h.y = y;
    h.diameter = d;
    h.hole_type = QString::fromUtf8(type);
    h.depth = depth;
    return h;
}

// A slot starts as a round hole row of the same centre and diameter and then gets the slot fields.
// dx and dy run from the centre of the first end to that of the second, and the angle is in
// degrees. A slot at x=300 with d=22 and dx=78 thus reaches x = 300 + 78 + 11 = 389.
nc1::Hole slot(const char* face, double x, double y, double d, double dx, double dy, double angle) {
    nc1::Hole h = nc1_interpreter_build_holes_hole(face, x, y, d);
    h.slot = true;
    h.slot_dx = dx;
    h.slot_dy = dy;
    h.slot_angle = angle;
    return h;
}

// The thickness of the plate stands in b, not in tw or tf, which are 0. The tests below rely on
// this: b = 10 is the wall that hole depths are measured against and the thickness handed to the
// press-brake planner. With the default length the face v is 1000 x 200.
Hdr nc1_interpreter_build_holes_plate_hdr() {
    Hdr h;
    h.code = "B";
    h.profile = "PL10";
    h.h = "200";
    h.b = "10";
    h.tf = "0";
    h.tw = "0";
    h.r = "0";
    return h;
}

// Makes the part from the header and the text blocks, then runs the builder on it. The holes go in
// as values and not as BO rows, so a test can use figures such as 80.004 or 9.995 without their
// passing through the text. With no blocks given, the face contour has to come from the header
// alone.
SolidSpec nc1_interpreter_build_holes_build(const Hdr& hd, std::vector<nc1::Hole> holes, const QString& blocks = QString(), const SpecOptions& o = {}) {
    nc1::Part p = buildtext::part(hd, blocks);
    // This assignment replaces the whole list, so holes written in `blocks` would be lost; pass
    // them in `holes`.
    p.holes = std::move(holes);
    return spec_from_part(p, o);
}

// Eleven rows go in and seven holes come out: two rows are marking points and two repeat the hole
// at x=80. The checks below index the result, so they depend on the survivors keeping the order of
// the rows: x = 20, 40, 50 (v), 50 (h), 60, 70, 80. A row added in the middle shifts the indexes
// after it.
TEST(Nc1InterpreterBuildHoles, KindsMarksAndDuplicates) {
    // Diameters 0.5 and 0.51 stand on either side of the marking limit, which still includes 0.5.
    // The type decides as well: the row at x=30 is 18 wide and yet a marking because of its "M".
    const SolidSpec s = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {
                                               nc1_interpreter_build_holes_hole("v", 10, 10, 0.5),          // marking by size
                                               nc1_interpreter_build_holes_hole("v", 20, 10, 0.51),         // a hole
                                               nc1_interpreter_build_holes_hole("v", 30, 10, 18, "M"),      // marking by type
                                               nc1_interpreter_build_holes_hole("v", 40, 10, 18, "s", 0),   // countersink without depth
                                               nc1_interpreter_build_holes_hole("v", 50, 10, 18, "s", 4),   // countersink
                                               nc1_interpreter_build_holes_hole("h", 50, 10, 18, "s", 4),   // from the other side: kept
                                               nc1_interpreter_build_holes_hole("v", 60, 10, 16, "g"),      // threaded
                                               nc1_interpreter_build_holes_hole("v", 70, 10, 16, "", 6),    // blind
                                               nc1_interpreter_build_holes_hole("v", 80, 10, 22),           //
                                               nc1_interpreter_build_holes_hole("h", 80, 10, 22),           // the same through hole: once
                                               nc1_interpreter_build_holes_hole("v", 80.004, 10.001, 22),   // same to 2 decimals
                                           });
    // An ASSERT, because the lines after it read up to holes[6] and a shorter list would be read
    // past its end.
    ASSERT_EQ(s.holes.size(), 7u);
    EXPECT_TRUE(s.warnings.contains("NOTE: marking point on v at x=10 y=10 ignored"));
    EXPECT_TRUE(s.warnings.contains("NOTE: marking point on v at x=30 y=10 ignored"));
    EXPECT_EQ(s.holes[0].d, 0.51);
    // The row at x=40 has the countersink type but a depth of 0, so there is no cone to cut and it
    // counts as a plain hole through the plate.
    EXPECT_EQ(kind_of(s.holes[1]), "through");
    EXPECT_EQ(s.holes[1].angle, 90.0);
    EXPECT_EQ(s.holes[2].kind, "countersink");
    EXPECT_EQ(s.holes[2].depth, 4.0);
    EXPECT_EQ(s.holes[3].kind, "countersink");
    // The face is brought to v for both sides of the plate, and `side` keeps the side the row was
    // written on. That is what tells this countersink from the one at the same point on v; without
    // it the two would look like duplicates.
    EXPECT_EQ(s.holes[3].side, "h");
    EXPECT_EQ(s.holes[3].f, "v");
    EXPECT_TRUE(s.warnings.contains("NOTE: threaded hole on v x=60 modelled as plain hole of the nominal diameter"));
    EXPECT_EQ(s.holes[5].kind, "blind");
    EXPECT_TRUE(s.warnings.contains("NOTE: blind hole depth 6 on v x=70 measured from the face surface"));
    // Of the three rows around x=80 the first one is kept: its x is 80.0, not 80.004. The row from
    // h is dropped too, since a plain through hole is the same from both sides.
    EXPECT_EQ(s.holes[6].x, 80.0);
    for (const SpecHole& h : s.holes) EXPECT_FALSE(h.relief);
}

// A round hole whose depth is its wall's thickness (the plate's, the web's,
// a flange's, from the header) or more goes through that wall, as writers
// that put the thickness in the depth field mean it: no blind hole and no
// blind note; more than the wall is named once per face and depth. A depth
// short of the wall is the blind hole it states.
TEST(Nc1InterpreterBuildHoles, ADepthOfTheWallOrMoreIsAHoleThrough) {
    const Hdr ipe;  // IPE200: web 5.6, flanges 8.5
    // A tee written as a special section (SO) by its name: web 7, flange 11.
    const Hdr tee = tee_100x100x7x11("SO", "T100", "16.4");
    // A square hollow section 100 x 100 x 5.
    const Hdr shs = shs_100x5();
    // Each case holds one row and what must become of it. A hole read as through has the depth 0
    // in the result, so the stated depth is dropped and not carried along. The plate rows fix the
    // tolerance: 9.995 in a wall of 10 still goes through, 9.9 is blind. The IPE rows show that
    // the wall is that of the row's own face: 5.6 goes through the web on v but is a blind hole in
    // the 8.5 flange on u.
    const struct {
        const char* what;
        Hdr hdr;
        nc1::Hole row;
        const char* kind;
        double depth;
        const char* note;  // "" none besides a blind hole's
    } cases[] = {
        {"plate, the thickness", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("v", 70, 10, 16, "", 10), "through", 0, ""},
        {"plate from h, the thickness", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("h", 70, 10, 16, "", 10), "through", 0, ""},
        {"plate, a hundredth short", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("v", 70, 10, 16, "", 9.995), "through", 0, ""},
        {"plate, more", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("v", 70, 10, 16, "", 12), "through", 0,
         "NOTE: 1 hole(s) on v at x=70 state the depth 12, more than the wall 10: drilled through"},
        {"plate, blind", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("v", 70, 10, 16, "", 9.9), "blind", 9.9, ""},
        {"web, its thickness", ipe, nc1_interpreter_build_holes_hole("v", 300, 100, 13, "", 5.6), "through", 0, ""},
        {"web, the flange's", ipe, nc1_interpreter_build_holes_hole("v", 300, 100, 13, "", 8.5), "through", 0,
         "NOTE: 1 hole(s) on v at x=300 state the depth 8.5, more than the wall 5.6: drilled through"},
        {"flange, its thickness", ipe, nc1_interpreter_build_holes_hole("o", 300, 25, 13, "", 8.5), "through", 0, ""},
        {"flange, the web's", ipe, nc1_interpreter_build_holes_hole("u", 300, 25, 13, "", 5.6), "blind", 5.6, ""},
        {"SO tee's web, its thickness", tee, nc1_interpreter_build_holes_hole("v", 300, 50, 13, "", 7), "through", 0,
         ""},
        {"SO tee's flange, its thickness", tee, nc1_interpreter_build_holes_hole("o", 300, 25, 13, "", 11), "through",
         0, ""},
        {"SO tee's flange, blind", tee, nc1_interpreter_build_holes_hole("o", 300, 25, 13, "", 6), "blind", 6, ""},
        {"hollow section's wall", shs, nc1_interpreter_build_holes_hole("o", 300, 50, 13, "", 5), "through", 0, ""},
        {"hollow section's wall, blind", shs, nc1_interpreter_build_holes_hole("v", 300, 50, 13, "", 3), "blind", 3,
         ""},
        // Threads and countersinks keep their own reading of the field.
        {"countersink", nc1_interpreter_build_holes_plate_hdr(),
         nc1_interpreter_build_holes_hole("v", 70, 10, 18, "s", 10), "countersink", 10, ""},
    };
    // The parts are built one at a time with a single hole, so the count in a note is 1 and no
    // other hole can add a line about depth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SolidSpec s = nc1_interpreter_build_holes_build(c.hdr, {c.row});
        ASSERT_EQ(s.holes.size(), 1u);
        EXPECT_EQ(kind_of(s.holes[0]), c.kind);
        EXPECT_EQ(s.holes[0].depth, c.depth);
        // The filter takes every warning that contains the word "depth", and the whole list is
        // compared below. A note too many therefore fails the test just as a missing one does.
        const QStringList depth_lines = s.warnings.filter(QStringLiteral("depth"));
        const bool blind = std::string_view(c.kind) == "blind";
        // Starts empty, so a through hole or countersink without a note of its own must give no
        // line on depth at all. The text for a blind hole is put together from the case's own
        // depth, face and x, in the short number form of the notes (9.9, 70).
        QStringList expected;
        if (blind)
            expected << QStringLiteral("NOTE: blind hole depth %1 on %2 x=%3 measured from the face surface")
                            .arg(base::py::qfmt_g(c.depth), c.row.face, base::py::qfmt_g(c.row.x));
        // An empty string means no note, so the first character is tested. No case here expects
        // both this note and the blind one, so their order is not put to the test.
        if (*c.note) expected << QString::fromUtf8(c.note);
        EXPECT_EQ(depth_lines, expected);
    }
}

// For each slot row this checks which extension the builder uses and which line, if any, it
// writes. The extension is turned by the row's angle; if the turned end leaves the face, the
// reversed direction is tried; if that fails too, the turned one stays and a WARN is written.
TEST(Nc1InterpreterBuildHoles, SlotReadings) {
    // dx and dy are the extension expected in the result, after turning or reversal, and not the
    // values of the row. `line` is a full warning text, since it is looked up as a whole entry of
    // the list.
    struct Case {
        const char* what;
        const char* code;
        nc1::Hole row;
        double dx, dy;      // the extension used
        const char* line;   // "" none
    };
    // A plate 1000 x 200; slot centre at (970, 100), extension (0, 20) at 30
    // degrees: rotated end x = 970 - 20 sin 30 = 960.
    const double r30x = -20 * std::sin(std::numbers::pi / 6), r30y = 20 * std::cos(std::numbers::pi / 6);
    // The figures stand close to the limits. An angle of 0.000001 counts as none, 0.000002 as a
    // rotation. Turned by 30 degrees, the extension 10.4 / cos 30 puts the end at x = 990 + 10.4 =
    // 1000.4, 0.4 off the plate, and is kept; 10.6 / cos 30 gives 1000.6 and is reversed to -10.6.
    // The extension (0,400) at 45 degrees moves y by 282.8 either way, so from y=100 it leaves the
    // 200 high plate in both directions. At 1.5 degrees 40 sin 1.5 = 1.05 is the tilt named in the
    // text.
    const Case cases[] = {
        {"no rotation", "B", slot("v", 500, 100, 22, 40, 0, 0.000001), 40, 0, ""},
        {"negative extension", "B", slot("v", 500, 100, 22, -40, 0, 0), -40, 0,
         "APPROX: slot on v x=500 with negative extension - direction assumed"},
        {"rotated, on the face", "B", slot("v", 970, 100, 22, 0, 20, 30), r30x, r30y, ""},
        {"rotation 0.000002", "B", slot("v", 500, 100, 22, 40, 0, 0.000002),
         40 * std::cos(0.000002 * std::numbers::pi / 180), 40 * std::sin(0.000002 * std::numbers::pi / 180),
         "APPROX: slot with a small angle 2e-06 on v at x=500: the extension (40,0) lies on an axis, the rotated reading "
         "tilts the slot end 0.00 mm off it (the DXF of such a slot is axis-parallel); DSTV convention unverified"},
        {"rotated end 0.4 outside", "B", slot("v", 990, 100, 22, 10.4 / std::cos(std::numbers::pi / 6), 0, 30), 10.4,
         10.4 * std::tan(std::numbers::pi / 6), ""},
        {"rotated end 0.6 outside, reversed inside", "B",
         slot("v", 990, 100, 22, 10.6 / std::cos(std::numbers::pi / 6), 0, 30), -10.6,
         -10.6 * std::tan(std::numbers::pi / 6),
         "APPROX: slot with angle 30 on v at x=990: extension (12.2398,0) read as rotated, reversed: the rotated reading "
         "ends off the face"},
        // A section's web seen from the front is laid out as a plate: its
        // slot turns as a plate's; a flange's is named.
        {"section web, 45 degrees", "I", slot("v", 500, 100, 22, 20, 0, 45), 20 * std::cos(std::numbers::pi / 4),
         20 * std::sin(std::numbers::pi / 4), ""},
        {"section flange, 45 degrees", "I", slot("o", 500, 50, 22, 20, 0, 45), 20 * std::cos(std::numbers::pi / 4),
         20 * std::sin(std::numbers::pi / 4),
         "APPROX: slot with angle 45 on o at x=500: extension (20,0) read as rotated; DSTV convention unverified "
         "(confirmed on plates only)"},
        {"plate, 45 degrees", "B", slot("v", 500, 100, 22, 20, 0, 45), 20 * std::cos(std::numbers::pi / 4),
         20 * std::sin(std::numbers::pi / 4), ""},
        {"1.5 degrees on an axis", "B", slot("v", 500, 100, 22, 40, 0, 1.5),
         40 * std::cos(1.5 * std::numbers::pi / 180), 40 * std::sin(1.5 * std::numbers::pi / 180),
         "APPROX: slot with a small angle 1.5 on v at x=500: the extension (40,0) lies on an axis, the rotated reading "
         "tilts the slot end 1.05 mm off it (the DXF of such a slot is axis-parallel); DSTV convention unverified"},
        {"1.5 degrees off the axes", "B", slot("v", 500, 100, 22, 40, 10, 1.5),
         40 * std::cos(1.5 * std::numbers::pi / 180) - 10 * std::sin(1.5 * std::numbers::pi / 180),
         40 * std::sin(1.5 * std::numbers::pi / 180) + 10 * std::cos(1.5 * std::numbers::pi / 180),
         "APPROX: slot with a small angle 1.5 on v at x=500: extension (40,10) read as rotated; unverified for angles "
         "under 2 deg"},
        {"no reading on the face", "B", slot("v", 500, 100, 22, 0, 400, 45), -400 * std::sin(std::numbers::pi / 4),
         400 * std::cos(std::numbers::pi / 4),
         "WARN: slot on v x=500 y=100: no reading of the extension keeps the slot on the face"},
        {"marking slot", "B",
         [] {
             // slot() takes no hole type, so it is set afterwards. The type wins over the slot
             // fields: the row is ignored as a marking although it is 22 wide and has an
             // extension. The lower-case "m" does the same here as the "M" of the first test.
             nc1::Hole h = slot("v", 500, 100, 22, 40, 0, 0);
             h.hole_type = "m";
             return h;
         }(),
         0, 0, "NOTE: marking point on v at x=500 y=100 ignored"},
    };
    for (const Case& c : cases) {
        // Any code but "B" gets the default header, which is the IPE 200. Its web v is laid out
        // like a plate, while its flange o is the face on which the reading must be reported as
        // unconfirmed.
        Hdr hd = QString(c.code) == "B" ? nc1_interpreter_build_holes_plate_hdr() : Hdr{};
        const SolidSpec s = nc1_interpreter_build_holes_build(hd, {c.row});
        if (*c.line) {
            EXPECT_TRUE(s.warnings.contains(c.line)) << c.what << "\n" << s.warnings.join("\n").toStdString();
        } else {
            // Only the doubt about the convention must be absent. Other lines may well be there,
            // such as the summary note on slotted holes, so the list is not required to be empty.
            EXPECT_FALSE(s.warnings.join("\n").contains("convention unverified")) << c.what;
        }
        // This case is told apart by its name, so renaming it in the table means renaming it here.
        // It has to leave the loop early, because the checks below need one hole in the result.
        if (QString(c.what) == "marking slot") {
            EXPECT_TRUE(s.holes.empty());
            continue;
        }
        ASSERT_EQ(s.holes.size(), 1u) << c.what;
        EXPECT_EQ(s.holes[0].kind, "slot") << c.what;
        // The margin of 1e-9 only allows for the rounding of sine and cosine: the builder must
        // keep the turned extension as computed and not round it to the decimals of the file.
        EXPECT_NEAR(s.holes[0].dx, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(s.holes[0].dy, c.dy, 1e-9) << c.what;
        // Adds up the lines on slots, a true comparison counting one. A single slot may meet
        // several conditions at once, such as a small angle on an axis and an unconfirmed reading,
        // but it must be reported once at most.
        int approx = 0;
        for (const QString& w : s.warnings) approx += w.startsWith("APPROX: slot");
        EXPECT_LE(approx, 1) << c.what;
    }
    // The plate summary, with the rotation clause when any row is rotated.
    const QString base = "NOTE: 2 slotted hole(s): the two values behind the depth field are read as the "
                         "centre-to-centre extension (dx, dy) of the slot in the face x / y";
    // Kept apart from `base` because the rotation clause goes between the two. The count 2 in
    // `base` fits the two slots built in both checks below.
    const QString tail = "; this reading is the best of five against the customer DXF in 141 of 143 plates with slots "
                         "(the DXF may draw a slot 1 mm wider than the NC1)";
    // Both angles are 0, so the two halves must follow each other directly. In the second check
    // only one of the two slots has an angle, and that is enough to bring in the clause.
    EXPECT_TRUE(nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {slot("v", 300, 100, 22, 40, 0, 0), slot("v", 600, 100, 22, 40, 0, 0)})
                    .warnings.contains(base + tail));
    EXPECT_TRUE(nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {slot("v", 300, 100, 22, 40, 0, 0), slot("v", 600, 100, 22, 40, 0, 45)})
                    .warnings.contains(base + " (rotated by the rotation value of the row when it has one)" + tail));
}

// Three limits in one test: when two holes count as touching, when a hole is off its face, and
// when the length of the contour is reported against the header.
TEST(Nc1InterpreterBuildHoles, TouchingOffFaceAndLength) {
    struct Case {
        double gap;
        double d;
    };
    // Both holes are 10 wide, so the sum of the radii is 10. A centre distance of 10.005 still
    // counts as touching and both diameters become 10.004; at 10.02 the web between them is left
    // as it is and the diameters stay 10.
    for (const Case c : {Case{10.005, 10.004}, Case{10.02, 10.0}}) {
        const SolidSpec s = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {nc1_interpreter_build_holes_hole("v", 500, 100, 10), nc1_interpreter_build_holes_hole("v", 500 + c.gap, 100, 10)});
        EXPECT_EQ(s.holes[0].d, c.d) << c.gap;
        EXPECT_EQ(s.holes[1].d, c.d) << c.gap;
        // Compares two truth values, so the note must be there for the widened pair and must be
        // missing for the other. An expected diameter other than 10.0 is what marks the widened
        // case.
        EXPECT_EQ(s.warnings.contains("NOTE: 1 pair(s) of holes touch each other (centre distance = sum of the radii): "
                                      "both widened by 0.004 mm so that the web between them is not a zero-width bridge "
                                      "(the part would not be a valid solid)"),
                  c.d != 10.0);
    }
    // The plate ends at x=1000. A centre 0.6 beyond it is reported, one exactly 0.5 beyond it is
    // not.
    const SolidSpec off = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {nc1_interpreter_build_holes_hole("v", 1000.6, 100, 10), nc1_interpreter_build_holes_hole("v", 1000.5, 100, 10)});
    EXPECT_TRUE(off.warnings.contains("WARN: hole on v x=1000.6 y=100 lies outside the face contour box"));
    // The filter proves that the hole at 1000.5 got no line of its own. Both holes stay in the
    // result: the warning names a hole but does not drop it.
    EXPECT_EQ(off.warnings.filter("lies outside the face contour box").size(), 1);
    EXPECT_EQ(off.holes.size(), 2u);

    struct Len {
        double x0;
        bool note;
    };
    // The contour runs from x0 to 1000 against a header length of 1000. Starting at -0.04 it is
    // 1000.04 long and passes, at -0.06 it is 1000.06 long and is noted. Starting at 3 it is only
    // 997 long, and no note is expected for that.
    for (const Len l : {Len{-0.04, false}, Len{-0.06, true}, Len{3, false}}) {
        const SolidSpec s = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {}, buildtext::rect("AK", "v", l.x0, 1000, 0, 200));
        EXPECT_EQ(std::any_of(s.warnings.begin(), s.warnings.end(),
                              [](const QString& w) { return w.startsWith("NOTE: header length 1000 differs from AK x-range"); }),
                  l.note)
            << l.x0;
    }
}

// Overlapping holes are counted and named; holes or overlaps beyond any
// real part refuse the part before any work on it.
// Every hole, slot and countersink is held against the face it is
// written on: its outline inside the face's contour, a rolled section's
// hole on the flat part of the wall between the root radii, a countersink
// within its wall. Figures by hand: a PL12 400 x 250; an IPE 200 (flanges
// 8.5, web 5.6, root radius 12: the web is flat for y 20.5..179.5, a flange
// for y up to 35.2 and from 64.8; a hole may reach 6 mm, half the radius,
// into the root).
TEST(Nc1InterpreterBuildHoles, HolesThePartCannotHoldAreNamed) {
    // The shared plate header is changed to 400 x 250 x 12. The thickness in b has to change along
    // with the profile name, since it is the wall the countersink depths 12 and 20 are held
    // against.
    Hdr pl = nc1_interpreter_build_holes_plate_hdr();
    pl.profile = "PL12";
    pl.L = "400";
    pl.h = "250";
    pl.b = "12";
    const Hdr ipe;
    // A tee 100 x 100 x 7 x 11, r 11: the web v up to its flange o at the top.
    const Hdr tee = tee_100x100x7x11("T", "T100x100x7x11", "15.4");
    // A square hollow section 100 x 100 x 5 of outer radius 10: each face's
    // flat part runs from y=10 to y=90.
    const Hdr shs = shs_100x5();
    // The plate with a window 150..250 x 80..170 cut in it.
    const QString window = buildtext::rect("AK", "v", 0, 400, 0, 250) + buildtext::rect("IK", "v", 150, 250, 80, 170);
    // The header is held by pointer, so the four headers above must outlive the table. A null
    // `warn` means that no line of the kinds filtered below may appear. With empty `blocks` the
    // outline is the plain rectangle of the header; only the window cases bring their own
    // contours.
    struct Case {
        const char* what;
        const Hdr* hdr;
        nc1::Hole hole;
        const char* warn;  // the record, or none for a sound row
        QString blocks = QString();
    };
    // The reach is the centre plus extension plus radius. On the plate 350 + 100 + 11 = 461 is 61
    // past 400, while 389 + 11 = 400 just touches and passes. On the IPE web the flat part starts
    // at 8.5 + 12 = 20.5 and a hole may reach down to 14.5: 23.5 - 9 = 14.5 passes, 15 - 9 = 6
    // does not. The hollow section gives no such allowance: 15 - 7 = 8 is only 2 below the flat
    // part and is named, 17 - 7 = 10 passes. Beside the window 139 + 11 = 150 touches its edge and
    // passes.
    const Case cases[] = {
        {"slot off the end", &pl, slot("v", 350, 100, 22, 100, 0, 0),
         "WARN: slot on v x=350 y=100 d=22 (extension 100,0) crosses the outline of face v (its edge reaches 61.00 "
         "mm past it): only the part inside is cut, not the slot the row states"},
        {"slot off the side", &pl, slot("v", 200, 200, 22, 0, 80, 0),
         "WARN: slot on v x=200 y=200 d=22 (extension 0,80) crosses the outline of face v (its edge reaches 41.00 mm "
         "past it): only the part inside is cut, not the slot the row states"},
        {"hole across the edge", &pl, nc1_interpreter_build_holes_hole("v", 395, 100, 22),
         "WARN: hole on v x=395 y=100 d=22 crosses the outline of face v (its edge reaches 6.00 mm past it): only the "
         "part inside is cut, not the hole the row states"},
        {"hole touching the edge", &pl, nc1_interpreter_build_holes_hole("v", 389, 100, 22), nullptr},
        {"hole in the corner", &pl, nc1_interpreter_build_holes_hole("v", 11.02, 238.98, 22), nullptr},
        {"slot up to the edge", &pl, slot("v", 300, 100, 22, 78, 0, 0), nullptr},
        {"countersink deeper than the plate", &pl, nc1_interpreter_build_holes_hole("v", 200, 125, 30, "s", 20),
         "WARN: countersink on v x=200 y=125 d=30 states the countersink depth 20, deeper than the wall 12: the cone "
         "runs out of the far side"},
        {"countersink as deep as the plate", &pl, nc1_interpreter_build_holes_hole("v", 200, 125, 30, "s", 12),
         nullptr},
        {"web hole in the lower root", &ipe, nc1_interpreter_build_holes_hole("v", 500, 15, 18),
         "WARN: hole on v x=500 y=15 d=18 reaches y=6, more than half-way into the root radius 12 where the wall u "
         "joins (the flat part of the wall ends at y=20.5): the drill would run into the fillet"},
        {"web hole in the upper root", &ipe, nc1_interpreter_build_holes_hole("v", 500, 177, 18),
         "WARN: hole on v x=500 y=177 d=18 reaches y=186, more than half-way into the root radius 12 where the wall "
         "o joins (the flat part of the wall ends at y=179.5): the drill would run into the fillet"},
        {"web hole at the root", &ipe, nc1_interpreter_build_holes_hole("v", 500, 29.5, 18), nullptr},
        {"web hole half-way into the root", &ipe, nc1_interpreter_build_holes_hole("v", 500, 23.5, 18), nullptr},
        {"web slot into the root", &ipe, slot("v", 500, 100, 18, 0, 80, 0),
         "WARN: slot on v x=500 y=100 d=18 (extension 0,80) reaches y=189, more than half-way into the root radius 12 "
         "where the wall o joins (the flat part of the wall ends at y=179.5): the drill would run into the fillet"},
        {"flange hole in the root", &ipe, nc1_interpreter_build_holes_hole("u", 500, 35, 14),
         "WARN: hole on u x=500 y=35 d=14 reaches y=42, more than half-way into the root radius 12 where the wall v "
         "joins (the flat part of the wall ends at y=35.2): the drill would run into the fillet"},
        {"flange hole beside the root", &ipe, nc1_interpreter_build_holes_hole("o", 500, 71.8, 14), nullptr},
        {"hole across the window's edge", &pl, nc1_interpreter_build_holes_hole("v", 150, 125, 22),
         "WARN: hole on v x=150 y=125 d=22 crosses the inner contour of face v around x=200 y=125: only the part in "
         "the material is cut, not the hole the row states",
         window},
        {"hole in the window", &pl, nc1_interpreter_build_holes_hole("v", 200, 125, 22),
         "WARN: hole on v x=200 y=125 d=22 lies inside the inner contour of face v around x=200 y=125: the cut-out "
         "leaves no material to cut it in",
         window},
        {"slot into the window", &pl, slot("v", 100, 125, 18, 50, 0, 0),
         "WARN: slot on v x=100 y=125 d=18 (extension 50,0) crosses the inner contour of face v around x=200 y=125: "
         "only the part in the material is cut, not the slot the row states",
         window},
        {"hole beside the window", &pl, nc1_interpreter_build_holes_hole("v", 139, 125, 22), nullptr, window},
        // The hole is cut whole; the cut-out within it cuts nothing of the part.
        {"hole around a smaller cut-out", &pl, nc1_interpreter_build_holes_hole("v", 200, 125, 40),
         "WARN: inner contour (IK) of face v around x=200 y=125 lies wholly within the hole on v x=200 y=125 d=40: it "
         "cuts nothing of the part (the opening written twice)",
         buildtext::rect("AK", "v", 0, 400, 0, 250) + buildtext::rect("IK", "v", 190, 210, 115, 135)},
        {"tee's web hole in the root", &tee, nc1_interpreter_build_holes_hole("v", 500, 80, 14),
         "WARN: hole on v x=500 y=80 d=14 reaches y=87, more than half-way into the root radius 11 where the wall o "
         "joins (the flat part of the wall ends at y=78): the drill would run into the fillet"},
        {"tee's web hole below the root", &tee, nc1_interpreter_build_holes_hole("v", 500, 70, 14), nullptr},
        {"tee's flange hole in the root", &tee, nc1_interpreter_build_holes_hole("o", 500, 35, 14),
         "WARN: hole on o x=500 y=35 d=14 reaches y=42, more than half-way into the root radius 11 where the wall v "
         "joins (the flat part of the wall ends at y=35.5): the drill would run into the fillet"},
        {"tee's flange hole beside the root", &tee, nc1_interpreter_build_holes_hole("o", 500, 28, 14), nullptr},
        {"hollow section's hole in the corner", &shs, nc1_interpreter_build_holes_hole("v", 500, 15, 14),
         "WARN: hole on v x=500 y=15 d=14 reaches y=8, into the corner where the wall u joins (the flat part of the "
         "wall ends at y=10, the corner's outer radius is 10): the drill would run into the corner"},
        {"hollow section's hole in the far corner", &shs, nc1_interpreter_build_holes_hole("o", 500, 88, 10),
         "WARN: hole on o x=500 y=88 d=10 reaches y=93, into the corner where the wall v joins (the flat part of the "
         "wall ends at y=90, the corner's outer radius is 10): the drill would run into the corner"},
        {"hollow section's hole on the flat", &shs, nc1_interpreter_build_holes_hole("h", 500, 17, 14), nullptr},
        {"hollow section's centred hole", &shs, nc1_interpreter_build_holes_hole("u", 500, 50, 22), nullptr},
    };
    for (const Case& c : cases) {
        const SolidSpec s = nc1_interpreter_build_holes_build(*c.hdr, {c.hole}, c.blocks);
        // Collects the lines of all the kinds checked here and not just the expected one, so a row
        // that should be named for its root radius fails if it is named for the outline as well. A
        // new kind of warning has to be added to this pattern, or the sound rows no longer prove
        // its absence.
        const QStringList named =
            s.warnings.filter(QRegularExpression("crosses the outline|into the root radius|"
                                                 "deeper than the wall|inner contour|into the corner"));
        if (c.warn) EXPECT_EQ(named, QStringList{QString::fromUtf8(c.warn)}) << c.what;
        else
            EXPECT_TRUE(named.isEmpty()) << c.what << ": " << named.join('\n').toStdString();
        // The row is still cut as far as the material goes.
        EXPECT_EQ(s.holes.size(), 1u) << c.what;
    }
    // A web hole where the flange is cut away has no root beside it.
    const SolidSpec coped = nc1_interpreter_build_holes_build(ipe, {nc1_interpreter_build_holes_hole("v", 50, 15, 18)},
                                                              buildtext::rect("AK", "v", 0, 1000, 0, 200) +
                                                                  buildtext::rect("AK", "u", 120, 1000, 0, 100) +
                                                                  buildtext::rect("AK", "o", 0, 1000, 0, 100));
    // At x=500 a hole of this height and diameter is named, for it reaches y=6. Here it spans x 41
    // to 59, and the contour of the flange u only begins at x=120. The check therefore has to look
    // at the flange beside the hole and not only at the section's dimensions.
    EXPECT_TRUE(coped.warnings.filter("into the root radius").isEmpty()) << coped.warnings.join('\n').toStdString();
}

// Covers how overlaps are counted and the two limits beyond which the builder refuses a part by
// throwing Unsupported.
TEST(Nc1InterpreterBuildHoles, OverlapsAndHolesBeyondAnyPart) {
    const SolidSpec three = nc1_interpreter_build_holes_build(
        nc1_interpreter_build_holes_plate_hdr(), {nc1_interpreter_build_holes_hole("v", 400, 100, 20), nc1_interpreter_build_holes_hole("v", 410, 100, 20),
                                           nc1_interpreter_build_holes_hole("v", 420, 100, 20), nc1_interpreter_build_holes_hole("v", 600, 100, 20)});
    // With d=20 the centres at 400 and 410 overlap, and so do those at 410 and 420. Those at 400
    // and 420 are exactly 20 apart, the sum of the radii, and are not a third pair. The hole at
    // 600 stands alone, which leaves 3 holes in 2 pairs.
    EXPECT_TRUE(three.warnings.contains("NOTE: 3 hole(s) on v overlap other holes (2 pair(s), the first at x=400 y=100): "
                                        "each group of overlapping holes is cut as one opening"))
        << three.warnings.join('\n').toStdString();
    // Touching holes are widened, not counted as overlapping.
    const SolidSpec touch = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(),
                                                       {nc1_interpreter_build_holes_hole("v", 400, 100, 20), nc1_interpreter_build_holes_hole("v", 420, 100, 20)});
    EXPECT_TRUE(touch.warnings.filter("overlap other holes").isEmpty());

    // 2,000 holes of 2 strewn over 66 x 66 mm overlap in thousands of pairs.
    std::vector<nc1::Hole> strewn;
    // The fixed seed keeps the run repeatable. The standard does not fix the numbers the
    // distribution makes of it, but the test does not need them: two holes overlap when their
    // centres are less than 2 apart, which for about 2 million pairs on 66 x 66 mm gives some
    // 5,700 overlaps, far above the limit of 1000.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(5, 71);
    for (int k = 0; k < 2000; ++k) strewn.push_back(nc1_interpreter_build_holes_hole("v", at(rng), at(rng), 2));
    // The build must throw. If it returns, the line after it records the failure, since nothing
    // else in the block would.
    try {
        nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), strewn);
        ADD_FAILURE() << "not refused";
    } catch (const Unsupported& e) {
        EXPECT_EQ(e.reason(), "more than 1000 pairs of holes overlap each other (no real part has as many; cutting them "
                              "would take far too long)");
    }
    // 20,001 holes, apart.
    std::vector<nc1::Hole> many;
    // One hole more than the 20,000 allowed. The grid has 200 columns 4.9 apart and rows 1.9
    // apart, so holes of 1 never meet, and its last positions, x = 980.1 and y = 195, are still on
    // the 1000 x 200 plate. Neither an overlap nor a hole off the face can thus be the cause of
    // the refusal. k / 200 is a whole-number division and gives the row.
    for (int k = 0; k < 20001; ++k) many.push_back(nc1_interpreter_build_holes_hole("v", 5 + (k % 200) * 4.9, 5 + (k / 200) * 1.9, 1));
    try {
        nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), many);
        ADD_FAILURE() << "not refused";
    } catch (const Unsupported& e) {
        EXPECT_EQ(e.reason(), "the part holds 20001 holes (BO rows), more than the 20000 a solid is built with (no real "
                              "part has as many; cutting them would take far too long)");
    }
}

TEST(Nc1InterpreterBuildHoles, PressBrakeFolding) {
    // Two bend rows along the whole length, at y=100 and y=150, by 90 and -90 degrees. Both belong
    // to one KA block, which is why the SKIPPED text speaks of one line group and the folded text
    // of two lines.
    const QString ka = QStringLiteral("KA\n  0 100 1000 100 90\n  0 150 1000 150 -90\n");
    const QString skipped =
        "SKIPPED: bend block KA (1 line group(s)) not folded - the flat blank (unrolled, as cut) is modelled";
    const QString folded = "NOTE: plate folded along 2 KA line(s) (press brake option): the AK is the developed "
                           "mid-surface, R = inner radius, positive angle towards the observer of face v";
    // plate_planner() gives access to the stored function itself, so assigning to it changes the
    // planner for all code that runs afterwards. The switch is shared in the same way. Both values
    // are taken down here to be written back further on.
    const PlatePlanner saved = plate_planner();
    const bool saved_on = bend_plates();
    int calls = 0;
    double seen_t = 0.0;
    // Counts its calls and notes the thickness it was given. It holds `calls` and `seen_t` by
    // reference, so it must be replaced before this test returns. It answers with no folded shape
    // and the number 2, which the builder reports as holes on a bend.
    plate_planner() = [&](const PlateFoldRequest& r) {
        ++calls;
        seen_t = r.t;
        return PlateFold{nullptr, 2};
    };
    {
        set_bend_plates(true);
        const SolidSpec s = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {nc1_interpreter_build_holes_hole("v", 500, 100, 22)}, ka);
        EXPECT_EQ(calls, 1);
        // The thickness reaches the planner as 10, the b of the plate header.
        EXPECT_EQ(seen_t, 10.0);
        // The position is kept, not just the presence, to be compared with that of the SKIPPED
        // line in the build without folding.
        const qsizetype at = s.warnings.indexOf(folded);
        EXPECT_GE(at, 0) << s.warnings.join("\n").toStdString();
        EXPECT_FALSE(s.warnings.contains(skipped));
        // The part has one hole, yet the line says 2: the figure comes from the planner's answer
        // and not from a count of the builder's own. It must be the last of all the warnings.
        EXPECT_EQ(s.warnings.last(), "APPROX: 2 hole(s) lie on a bend: radial cutter at that point of the arc, volume not "
                                     "checked exactly");
        // The NOTE stands where the SKIPPED line stood.
        set_bend_plates(false);
        // The same part with the switch off. Nothing but the switch may differ from the build
        // above, or the positions of the two lines could not be compared.
        const SolidSpec flat = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {nc1_interpreter_build_holes_hole("v", 500, 100, 22)}, ka);
        EXPECT_EQ(flat.warnings.indexOf(skipped), at);
        EXPECT_EQ(calls, 1);
        set_bend_plates(true);
        // The switch is on again, so what keeps the planner from being called in the next three
        // builds is one missing condition each: the fold option, a plate as the profile, and a KA
        // block. The count must still be 1 after them.
        SpecOptions nofold;
        nofold.fold = false;
        nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {}, ka, nofold);
        nc1_interpreter_build_holes_build(Hdr{}, {}, ka);  // not a plate
        nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {});  // no KA block
        EXPECT_EQ(calls, 1);
    }
    // A refusal keeps the SKIPPED line and adds the reason after it.
    plate_planner() = [](const PlateFoldRequest&) -> PlateFold { throw PlateBendRefusal("no readable KA row"); };
    // A PlateBendRefusal from the planner must not leave the builder: the part is still built, as
    // the flat blank.
    const SolidSpec ref = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {}, ka);
    const qsizetype i_skip = ref.warnings.indexOf(skipped);
    EXPECT_GE(i_skip, 0);
    // The search gives -1 for a text that is not found. As i_skip was checked to be 0 or more,
    // this one comparison proves both that the reason is there and that it comes later.
    EXPECT_GT(ref.warnings.indexOf("NOTE: bend option on, plate left flat: no readable KA row"), i_skip);
    EXPECT_FALSE(ref.bend_plate);
    // From here on the planner found at the start is in use again, while the switch is still on
    // from above. The last build needs both.
    plate_planner() = saved;
    // The press-brake planner: two sharp bends across a plain blank fold it.
    const SolidSpec f = nc1_interpreter_build_holes_build(nc1_interpreter_build_holes_plate_hdr(), {}, ka);
    EXPECT_TRUE(f.warnings.contains(folded)) << f.warnings.join("\n").toStdString();
    // An ASSERT, because the next lines reach through bend_plate, which stays unset when the plate
    // is left flat.
    ASSERT_TRUE(f.bend_plate);
    EXPECT_EQ(f.bend_plate->axis, "y");
    // One joint for each of the two KA rows.
    EXPECT_EQ(f.bend_plate->path.joints().size(), 2u);
    // Comes after the last build, which would stay flat if the switch were put back earlier to
    // off.
    set_bend_plates(saved_on);
}

}  // namespace

}  // namespace nc1_interpreter_build_holes_test

namespace nc1_interpreter_build_holes_test {

namespace {

// n holes of 3 on a grid: over a 2000 x 1000 plate (its first outline edge
// bevelled by `bevel`) or over the web of a 2 m IPE 300 between heights 60
// and 240.
QString grid_part(const char* code, int n, double bevel = 0.0) {
    // Unlike the parts above, this one is returned as full text with its holes as BO rows, so the
    // counting test goes through the parser as well.
    Hdr h = nc1_interpreter_build_holes_plate_hdr();
    h.L = "2000";
    h.h = "1000";
    // The outline is written out by hand because only the first row carries the bevel. The last
    // row repeats the first point to close the outline and is not counted as a point of its own. A
    // bevel of 0 leaves a plain plate, which is cut in strips.
    QString blocks = buildtext::block(
        "AK", "v",
        {buildtext::row({0, 0, 0, bevel}), buildtext::row({2000, 0, 0, 0}), buildtext::row({2000, 1000, 0, 0}),
         buildtext::row({0, 1000, 0, 0}), buildtext::row({0, 0, 0, 0})});
    double y0 = 5, y1 = 995;
    // For the section the header is started afresh, so nothing of the plate is left in it. The
    // outline is cleared too, and the web gets its rectangle from the header. Heights 60 to 240
    // keep the holes off the root radii, which end at 10.7 + 15 = 25.7 from either edge.
    if (QLatin1String(code) == QLatin1String("I")) {
        h = Hdr{};
        h.profile = "IPE300";
        h.L = "2000";
        h.h = "300";
        h.b = "150";
        h.tf = "10.7";
        h.tw = "7.1";
        h.r = "15";
        h.kgm = "42.2";
        blocks.clear();
        y0 = 60;
        y1 = 240;
    }
    // Picks the columns so that the cells come out nearly square, and rounds the rows up so that
    // all n holes find a place. For 1,000 holes on the plate, sqrt(1000 * 1990 / 990) = 44.8 gives
    // 45 columns and 23 rows. Even 20,000 holes make 201 x 100 cells of 9.9 mm, so holes of 3 do
    // not overlap. The lower bound of 1 keeps the division by `cols` valid for a very small n.
    const int cols = std::max(1, int(std::lround(std::sqrt(n * 1990 / (y1 - y0))))), rows = (n + cols - 1) / cols;
    std::vector<buildtext::Row> bo;
    // Each hole sits in the middle of its cell, hence the 0.5, and fills the grid row by row. The
    // offset of 5 in x leaves a margin at both ends of the 2000 length. The last row may be only
    // partly filled.
    for (int k = 0; k < n; ++k)
        bo.push_back(
            buildtext::row({5 + 1990.0 / cols * (k % cols + 0.5), y0 + (y1 - y0) / rows * (k / cols + 0.5), 3}));
    return buildtext::text(h, blocks + buildtext::block("BO", "v", bo));
}

}  // namespace

// What the holes will cost is counted from the record before any of them is
// cut, in holes of a flat plate cut in strips: there each hole counts one;
// on a face cut whole (a bevelled plate, a section) H holes among P contour
// points count H + H (H + 5 P) / 1000. Above 3,000 the part is refused with
// the estimate; a plate of 1,000 holes stays far below.
TEST(Nc1InterpreterBuildHoles, TheWorkOfTheHolesIsCountedBeforeAnyCut) {
    struct Case {
        const char* name;
        QString text;
        double work;  // by hand
    };
    // The bound itself is still allowed: 3,000 holes pass and 3,001 do not. 20,000 holes is the
    // most the count limit lets through, so that plate is refused for its work and not for its
    // number of holes. With a bevel, 1,000 holes make 1000 + 1020 = 2020 and pass, while 1,300
    // make 1300 + 1716 = 3016 and are refused, though far fewer than the plain plate may have.
    const Case cases[] = {
        {"plate, 1,000 holes", grid_part("B", 1000), 1000},
        {"plate, 3,000 holes", grid_part("B", 3000), 3000},
        {"plate, 3,001 holes", grid_part("B", 3001), 3001},
        {"plate, 20,000 holes", grid_part("B", 20000), 20000},
        // Four outline points, the closing row not among them.
        {"bevelled plate, 1,000 holes", grid_part("B", 1000, 20), 1000 + 1000 * (1000 + 5 * 4) / 1000.0},
        {"bevelled plate, 1,300 holes", grid_part("B", 1300, 20), 1300 + 1300 * (1300 + 5 * 4) / 1000.0},
        // The web holds the holes and its full rectangle of four points.
        {"IPE 300, 1,000 web holes", grid_part("I", 1000), 1000 + 1000 * (1000 + 5 * 4) / 1000.0},
    };
    for (const Case& c : cases) {
        nc1::Part part = nc1::interpreter::parse_text(c.text);
        const QString got = buildtext::outcome(part);
        // The expected outcome follows from the figure worked out by hand, so a case added to the
        // table needs no flag to say whether it is refused.
        if (c.work <= MAX_HOLE_WORK) {
            // The outcome text begins with "OK " for a part that was built. The estimate is then
            // read from the finished spec and compared almost exactly, so a slip in the formula
            // shows even when the part stays under the bound.
            EXPECT_TRUE(got.startsWith("OK ")) << c.name << ": " << got.toStdString();
            EXPECT_NEAR(hole_work(spec_from_part(part)), c.work, 1e-9) << c.name;
        } else {
            // The refusal names the number of holes in the part and the estimate rounded to a
            // whole number, for the bevelled plate 1300 and 3016.
            EXPECT_EQ(got, QStringLiteral("REFUSED: cutting its %1 holes would take too long: an estimated %2 units of "
                                          "work (a hole of a flat plate cut in strips is one), more than the 3000 a "
                                          "solid is built with")
                               .arg(part.holes.size())
                               .arg(std::lround(c.work)))
                << c.name;
        }
    }
    // Guards the constant itself: if the bound were lowered below 3,000, this would fail even
    // though the cases above might still agree with it.
    EXPECT_LE(1000, MAX_HOLE_WORK / 3) << "a plate of 1,000 holes stays well within the bound";
}

}  // namespace nc1_interpreter_build_holes_test
