// The customer-NC check through the programs: the model is an NC1 file the
// test writes, made a STEP model by nc1_step; the customer's file is that
// NC1 with one thing changed (a hole's face or place, an end cut's angle)
// or written another way (from the other end, an end cut in the header
// rather than in the outline). step2nc1 --compare-nc says MATCH, exit 0,
// only for the files that describe the model's part, and DIFFERENT, exit
// 1, naming what differs, for the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/files.hpp"
#include "step2nc1/tests/nc_text.hpp"
#include "step2nc1/tests/step_runs.hpp"
#include "testsupport/fixtures.hpp"

namespace customer_nc_test {

namespace {

using nctext::Hole;
using nctext::Nc;
using nctext::Outline;
using nctext::rect;
using nctext::text;

using stepruns::check;
using stepruns::Checked;

// An I section of L with its web and flanges' outlines.
Nc section(const char* name, const char* code, double L, double h, double b, double tf, double tw, double r) {
    Nc p{name, code, L, h, b, tf, tw, r};
    p.aks = {{"v", rect(L, h)}, {"o", rect(L, b)}};
    if (std::string(code) != "L") p.aks.push_back({"u", rect(L, b)});
    return p;
}

}  // namespace

// A section's hole is held by its face and its place along and across it
// (the customer check once keyed it by its distance from the nearer end
// alone): an IPE 160's web hole 10 mm off across, a UPE 200's flange hole
// on the other flange, an angle's leg hole 10 mm off, a notched plate's
// hole mirrored about the middle, the hole of a beam cut at one end
// mirrored about the middle are DIFFERENT, naming the hole; the IPE 160
// written from its other end, and the notched plate written turned with
// its notch, MATCH.
TEST(CustomerNc, ASectionsHoleIsHeldByItsFaceAndPlace) {
    Nc ipe = section("IPE160", "I", 2000, 160, 82, 7.4, 5, 9);
    ipe.holes = {{"v", 500, 40, 17}, {"o", 300, 20, 13}};
    Nc ipe_off = ipe;
    ipe_off.holes[0].y = 50;
    // From the other end: x from there, a flange hole across its flange.
    Nc ipe_back = ipe;
    ipe_back.holes = {{"v", 1500, 40, 17}, {"o", 1700, 62, 13}};

    Nc upe = section("UPE200", "U", 2000, 200, 80, 11, 6, 13);
    upe.holes = {{"o", 400, 30, 13}};
    Nc upe_other = upe;
    upe_other.holes[0].face = "u";

    Nc angle = section("L100X65X8", "L", 1500, 100, 65, 8, 8, 10);
    angle.holes = {{"v", 300, 50, 13}};
    Nc angle_off = angle;
    angle_off.holes[0].y = 60;

    // A plate 400 x 200 with a corner notch 40 x 30 at its far end and a
    // hole 100 from its start; mirrored about the middle, and written
    // turned end for end (notch and hole both at the other end).
    Nc plate{"PL10*200", "B", 400, 200, 10, 10, 10, 0};
    plate.aks = {{"v", {{0, 0}, {360, 0}, {360, 30}, {400, 30}, {400, 200}, {0, 200}}}};
    plate.holes = {{"v", 100, 50, 22}};
    Nc plate_mirrored = plate;
    plate_mirrored.holes[0].x = 300;
    Nc plate_turned = plate;
    plate_turned.aks = {{"v", {{0, 0}, {400, 0}, {400, 200}, {40, 200}, {40, 170}, {0, 170}}}};
    plate_turned.holes = {{"v", 300, 150, 22}};

    // An IPE 200 x 3000 cut at 20 degrees at its far end, a web hole 500
    // from its start, and the hole mirrored about the middle.
    Nc cut = section("IPE200", "I", 3000, 200, 100, 8.5, 5.6, 12);
    cut.aks.clear();
    cut.angles[1] = 20;
    cut.holes = {{"v", 500, 100, 22}};
    Nc cut_mirrored = cut;
    cut_mirrored.holes[0].x = 2500;

    const struct Case {
        const char* what;
        Nc model, customer;
        bool match;
        const char* named;  // what the report names of the hole (English)
    } cases[] = {
        {"an IPE 160 web hole 10 mm off across", ipe, ipe_off, false, "1 hole Ø17 missing at x=500, y=40 mm"},
        {"an IPE 160 written from its other end", ipe, ipe_back, true, ""},
        {"a UPE 200 flange hole on the other flange", upe, upe_other, false, "1 hole Ø13 missing at x=400, y=30 mm"},
        {"an angle's leg hole 10 mm off", angle, angle_off, false, "1 hole Ø13 missing at x=300, y=50 mm"},
        {"a notched plate's hole mirrored about the middle", plate, plate_mirrored, false, "hole Ø22"},
        {"a notched plate written turned", plate, plate_turned, true, ""},
        {"a hole of a beam cut at one end mirrored", cut, cut_mirrored, false, "hole Ø22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked r = check(text(c.model, "B1"), text(c.customer, "B1"));
        EXPECT_EQ(r.rc, c.match ? 0 : 1) << r.line.toStdString();
        EXPECT_TRUE(r.line.startsWith(c.match ? "MATCH" : "DIFFERENT")) << r.line.toStdString();
        if (!c.match) EXPECT_TRUE(r.report.contains(QString::fromUtf8(c.named))) << r.report.toStdString();
    }
}

// An end cut's angle is held by the comparison of the shapes, never
// excused by the volume (a different angle was once EQUIV, "matches", with
// the rebuilt volume within its tolerance): an IPE 200 x 12000 cut at 20
// degrees against 26 (the cut edge 24.8 mm apart at its top), a 3.1 m beam
// at 20 against 22, are DIFFERENT with both angles named; the cut written
// in the header against our NC1's outline is the same part, MATCH.
TEST(CustomerNc, AnEndCutIsHeldByItsAngle) {
    const auto beam = [](double L, double angle) {
        Nc p{"IPE200", "I", L, 200, 100, 8.5, 5.6, 12};
        p.angles[1] = angle;
        p.holes = {{"v", 500, 100, 22}};
        return p;
    };
    const struct Case {
        const char* what;
        Nc model, customer;
        bool match;
    } cases[] = {
        {"20 against 26 degrees on 12 m", beam(12000, 20), beam(12000, 26), false},
        {"20 against 22 degrees on 3.1 m", beam(3100, 20), beam(3100, 22), false},
        {"20 degrees in the header against our outline", beam(3100, 20), beam(3100, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked r = check(text(c.model, "B1"), text(c.customer, "B1"));
        EXPECT_EQ(r.rc, c.match ? 0 : 1) << r.line.toStdString();
        EXPECT_TRUE(r.line.startsWith(c.match ? "MATCH" : "DIFFERENT")) << r.line.toStdString();
        if (c.match) continue;
        const double a = c.customer.angles[1];
        EXPECT_TRUE(r.report.contains(QStringLiteral("End cut angles (header: web start / end, flange start / end): 3D "
                                                     "model 0 / 20 / 0 / 0°, NC 0 / %1 / 0 / 0°.")
                                          .arg(a)))
            << r.report.toStdString();
        // The angles as the two solids' end faces have them.
        EXPECT_TRUE(r.report.contains(QRegularExpression(
            QStringLiteral("is cut at %1(\\.\\d)?°, that of the solid of our NC1 cut at 20(\\.\\d)?°").arg(a))))
            << r.report.toStdString();
    }
}

// A plate written with its thickness in the web's field and 0 in field b
// (so written by other programs: nc1_step reads it 10 thick) is read by the
// customer check as the converters read it: the sample file against the
// model made of it matches (it was refused, its thickness read as 0).
TEST(CustomerNc, APlatesThicknessIsReadAsTheConvertersReadIt) {
    VELBRANT_REQUIRE_FIXTURE(sample, "TOPSTEELCAD/test-files/dstv/9.nc");
    const std::string bytes = base::read_bytes(sample).toStdString();
    const Checked r = check(bytes, bytes);
    EXPECT_EQ(r.rc, 0) << r.line.toStdString();
    EXPECT_TRUE(r.line.startsWith("MATCH")) << r.line.toStdString() << r.report.toStdString();
}

// A hole's diameter is held as the NC1 states it: a customer's Ø22.004
// (the writer's rounding of our 22.00) matches; one drill step off (21.5,
// 22.5 for 22; 17.5, 18.5 for 18; 12.5 for 13), one step of 0.01 off, or
// 22.05 or 22.6, is DIFFERENT naming both holes.
TEST(CustomerNc, AHoleOneDrillStepOffIsAnotherHole) {
    Nc plate{"PL10*200", "B", 400, 200, 10, 10, 10, 0};
    plate.aks = {{"v", rect(400, 200)}};
    plate.holes = {{"v", 100, 60, 22}, {"v", 300, 140, 18}, {"v", 200, 100, 13}};
    const struct Case {
        int hole;
        double d;
    } cases[] = {{0, 22.004}, {0, 21.5}, {0, 22.5}, {0, 22.01}, {0, 22.05},
                 {0, 22.6},   {1, 17.5}, {1, 18.5}, {2, 12.5},  {2, 13.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Nc customer = plate;
        customer.holes[static_cast<size_t>(c.hole)].d = c.d;
        const bool same = std::abs(c.d - plate.holes[static_cast<size_t>(c.hole)].d) < 0.005;
        const Checked r = check(text(plate, "B1"), text(customer, "B1"));
        EXPECT_EQ(r.rc, same ? 0 : 1) << r.line.toStdString();
        EXPECT_TRUE(r.line.startsWith(same ? "MATCH" : "DIFFERENT")) << r.line.toStdString();
        if (same) continue;
        const QString theirs = QString::number(c.d);
        const QString ours = QString::number(plate.holes[static_cast<size_t>(c.hole)].d);
        EXPECT_TRUE(r.line.contains("extra hole Ø" + theirs)) << r.line.toStdString();
        EXPECT_TRUE(r.line.contains("hole Ø" + ours + " missing")) << r.line.toStdString();
    }
}

// Files that describe the model's part in another way are that part: a
// plate's holes written on its back face h (the builder cuts them through
// the plate at the same place), an angle's holes on h, an angle of equal
// legs turned over about the line between its legs (legs exchanged, end
// for end: a proper turn). Each with one hole one step of 0.01 mm off is
// DIFFERENT, naming the hole.
TEST(CustomerNc, OnePartWrittenAnotherWayMatches) {
    const auto plate = [](double L, double W, double t) {
        Nc p{"PL" + std::to_string(int(t)) + "*" + std::to_string(int(W)), "B", L, W, t, t, t, 0};
        p.aks = {{"v", rect(L, W)}};
        return p;
    };
    const auto on = [](Nc p, std::vector<Hole> holes) {
        p.holes = std::move(holes);
        return p;
    };
    const auto moved = [](Nc p) {
        p.holes.back().y += 0.01;
        return p;
    };
    Nc angle = section("L100X100X10", "L", 1500, 100, 100, 10, 10, 12);
    angle.aks = {{"v", rect(1500, 100)}, {"u", rect(1500, 100)}};
    const struct Case {
        const char* what;
        Nc model, customer;
    } cases[] = {
        {"a plate 400 x 200 x 10, its holes on h", on(plate(400, 200, 10), {{"v", 100, 60, 22}, {"v", 300, 140, 18}}),
         on(plate(400, 200, 10), {{"h", 100, 60, 22}, {"h", 300, 140, 18}})},
        {"a plate 650 x 300 x 15, its holes on h", on(plate(650, 300, 15), {{"v", 50, 50, 26}, {"v", 600, 250, 26}}),
         on(plate(650, 300, 15), {{"h", 50, 50, 26}, {"h", 600, 250, 26}})},
        {"a plate 250 x 250 x 20, one hole on h", on(plate(250, 250, 20), {{"v", 125, 125, 33}, {"v", 40, 40, 14}}),
         on(plate(250, 250, 20), {{"v", 125, 125, 33}, {"h", 40, 40, 14}})},
        {"an angle, its holes on h", on(angle, {{"v", 30, 65, 22}, {"v", 105, 65, 22}}),
         on(angle, {{"h", 30, 65, 22}, {"h", 105, 65, 22}})},
        {"an angle of equal legs turned over about the line between its legs",
         on(angle, {{"v", 300, 40, 22}, {"u", 1000, 60, 18}}), on(angle, {{"u", 1200, 40, 22}, {"v", 500, 60, 18}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked r = check(text(c.model, "B1"), text(c.customer, "B1"));
        EXPECT_EQ(r.rc, 0) << r.line.toStdString() << r.report.toStdString();
        EXPECT_TRUE(r.line.startsWith("MATCH")) << r.line.toStdString();
        const Checked off = check(text(c.model, "B1"), text(moved(c.customer), "B1"));
        EXPECT_EQ(off.rc, 1) << off.line.toStdString();
        EXPECT_TRUE(off.line.startsWith("DIFFERENT")) << off.line.toStdString();
        const Nc m = moved(c.customer);
        const Hole& h = m.holes.back();
        EXPECT_TRUE(off.line.contains("extra hole Ø" + QString::number(h.d))) << off.line.toStdString();
    }
}

// A round tube drilled through both walls at one place (holes through v and
// h, and through o and u, at one x): converted with both holes of each
// pair (it was written with one and refused by its own rebuild), the
// customer's file of it a match; one hole moved a step, DIFFERENT.
TEST(CustomerNc, ATubeDrilledThroughBothWallsKeepsBothHoles) {
    Nc chs{"CHS114.3*6", "RO", 2000, 114.3, 114.3, 6, 6, 0};
    chs.holes = {{"v", 500, 57.15, 18}, {"h", 500, 57.15, 18}, {"o", 1200, 57.15, 14}, {"u", 1200, 57.15, 14}};
    const Checked r = check(text(chs, "B1"), text(chs, "B1"));
    EXPECT_EQ(r.rc, 0) << r.line.toStdString() << r.report.toStdString();
    EXPECT_TRUE(r.line.startsWith("MATCH")) << r.line.toStdString();
    Nc moved = chs;
    moved.holes[1].x += 0.01;
    const Checked off = check(text(chs, "B1"), text(moved, "B1"));
    EXPECT_EQ(off.rc, 1) << off.line.toStdString();
    EXPECT_TRUE(off.line.startsWith("DIFFERENT")) << off.line.toStdString();
}

// Real customer files against the model each describes (made of it by
// nc1_step): a round plate drawn about its centre, its holes at x < 0; an
// IPE 300 whose flange slots are drawn as their outlines where we write
// slot rows; an angle whose file states no toe radius (its section name is
// in no catalogue); an angle with its holes on face h. Each MATCHes; each
// with one figure one step of 0.01 off (a hole's place, a slot's end, the
// length, a hole across) is DIFFERENT.
TEST(CustomerNc, RealFilesAgainstTheirOwnModels) {
    const struct Case {
        const char* file;
        const char* from;
        const char* to;
    } cases[] = {
        {"dstv-rust/tests/data/P1728.nc", "  v      31.43s     44.67      25.00",
         "  v      31.44s     44.67      25.00"},
        {"dstv-rust/tests/data/P1730.nc", "  v     -42.64s     51.37      25.00",
         "  v     -42.64s     51.38      25.00"},
        {"dstv-rust/tests/data/0008-SE0008.nc1", "  o\t\t580.00o\t\t101.00", "  o\t\t580.01o\t\t101.00"},
        {"TOPSTEELCAD/test-files/dstv/F1002.nc", "     359.37", "     359.38"},
        {"TOPSTEELCAD/test-files/dstv/F1001.nc", "  h   105.00u    65.00", "  h   105.00u    65.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString sample = testsupport::fixture(QString::fromUtf8(c.file));
        if (sample.isEmpty()) GTEST_SKIP() << "fixture not available: " << c.file;
        const std::string bytes = base::read_bytes(sample).toStdString();
        const Checked r = check(bytes, bytes);
        EXPECT_EQ(r.rc, 0) << r.line.toStdString() << r.report.toStdString();
        EXPECT_TRUE(r.line.startsWith("MATCH")) << r.line.toStdString();
        std::string changed = bytes;
        const size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, std::strlen(c.from), c.to);
        if (QString(c.file).contains("SE0008")) {
            // The slot's other end too: the slot one step longer.
            const std::string from = "  o\t\t580.00o\t\t119.00", to = "  o\t\t580.01o\t\t119.00";
            changed.replace(changed.find(from), from.size(), to);
        }
        const Checked off = check(bytes, changed);
        EXPECT_EQ(off.rc, 1) << off.line.toStdString();
        EXPECT_TRUE(off.line.startsWith("DIFFERENT")) << off.line.toStdString();
    }
}

// The customer's file is read by the one NC1 reading, and what the reading
// says stays with the answer: holes under a block it does not know (in
// lower case, or of another name, or no block line at all), a hole row
// whose figure it cannot read or whose slot mark has no slot behind it,
// leave the part it reads short of the file; a count of pieces it does not
// take as written, or a mark row it drops, leaves the file unsure. Such a file is never a match
// (UNCERTAIN, exit 1, the report naming the reading's note). The same
// holes under their block are DIFFERENT, two extra holes; the plate as
// modelled matches.
TEST(CustomerNc, WhatTheReadingLeavesOutIsNeverAMatch) {
    Nc plate{"PL10*200", "B", 400, 200, 10, 10, 10, 0};
    plate.aks = {{"v", rect(400, 200)}};
    Nc holed = plate;
    holed.holes = {{"v", 100, 60, 18}, {"v", 300, 140, 18}};
    const std::string under_bo = text(holed, "B1");
    const auto replaced = [](std::string t, const std::string& from, const std::string& to) {
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct Case {
        const char* what;
        std::string customer;
        const char* status;
        const char* named;
    } cases[] = {
        {"the plate as modelled", text(plate, "B1"), "MATCH", ""},
        {"its holes under BO", under_bo, "DIFFERENT", "2 extra holes Ø18"},
        {"its holes under bo", replaced(under_bo, "\r\nBO\r\n", "\r\nbo\r\n"), "UNCERTAIN", "'bo'"},
        {"its holes under a block of no name the reader knows", replaced(under_bo, "\r\nBO\r\n", "\r\nZZ\r\n"),
         "UNCERTAIN", "block 'ZZ'"},
        {"its holes right after the header, no block line",
         replaced(text(Nc{plate.name, "B", 400, 200, 10, 10, 10, 0, {}, {}, holed.holes}, "B1"), "\r\nBO\r\n", "\r\n"),
         "UNCERTAIN", "row outside any block"},
        {"a count of pieces that is no whole number",
         replaced(text(plate, "B1"), "S235JR\r\n  1\r\n", "S235JR\r\n  2.5\r\n"), "UNCERTAIN",
         "pocet kusov '2.5' nie je kladne cele cislo"},
        {"a hole row with the slot mark and no slot values",
         replaced(text(Nc{plate.name, "B", 400, 200, 10, 10, 10, 0, {}, plate.aks, {{"v", 100, 60, 18}}}, "B1"),
                  "18.00\r\n", "18.00      0.00l\r\n"),
         "UNCERTAIN", "bez dlzky drazky"},
        {"a hole row of a figure with a letter no writer puts there",
         replaced(text(Nc{plate.name, "B", 400, 200, 10, 10, 10, 0, {}, plate.aks, {{"v", 100, 60, 18}}}, "B1"),
                  "18.00\r\n", "18.00x\r\n"),
         "UNCERTAIN", "unreadable input row"},
        // A mark or marking line the reader drops is no geometry of the
        // part, but a line of the file the answer did not hold.
        {"a centre-punch row of a figure written with a letter O",
         replaced(text(plate, "B1"), "\r\nEN", "\r\nKO\r\n  v 100.00u 5O.00 0.00\r\nEN"), "UNCERTAIN",
         "necitatelny KO riadok"},
        {"a marking-line row of a figure written with a letter O",
         replaced(text(plate, "B1"), "\r\nEN", "\r\nPU\r\n  v 100.00u 5O.00 0.00 0.00\r\nEN"), "UNCERTAIN",
         "necitatelny PU riadok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked r = check(text(plate, "B1"), c.customer);
        EXPECT_EQ(r.rc, QString(c.status) == "MATCH" ? 0 : 1) << r.line.toStdString();
        EXPECT_TRUE(r.line.startsWith(c.status)) << r.line.toStdString();
        EXPECT_TRUE(r.report.contains(QString::fromUtf8(c.named))) << r.report.toStdString();
        if (QString(c.status) == "UNCERTAIN")
            EXPECT_TRUE(r.report.contains("Reading the NC file: ")) << r.report.toStdString();
    }
}

// A figure the file states between two parallel faces, one step of
// 0.01 mm off, is another part, whatever the volumes say (each was MATCH
// on a volume within its tolerance): a plate's width (its header and its
// outline) or thickness, an IPE 200's flange or web, an angle's legs'
// thickness; so is a web's end cut of 0.01° in the header against a square
// end. Each is DIFFERENT, exit 1, the report naming the figure; at the
// writer's rounding (0.004 off) each is the part, MATCH.
TEST(CustomerNc, AFigureOneStepOffIsDifferentWhateverTheVolume) {
    const auto plate = [](double W, double t) {
        Nc p{"PL10*200", "B", 400, W, t, t, t, 0};
        p.aks = {{"v", rect(400, W)}};
        p.holes = {{"v", 100, 60, 22}, {"v", 300, 140, 18}};
        return p;
    };
    const auto ipe = [](double tf, double tw) {
        Nc p = section("IPE200", "I", 2000, 200, 100, tf, tw, 12);
        p.holes = {{"v", 500, 140, 22}, {"v", 1500, 60, 18}};
        return p;
    };
    const auto angle = [](double t) {
        Nc p = section("L100X100X10", "L", 1500, 100, 100, t, t, 12);
        p.aks = {{"v", rect(1500, 100)}, {"u", rect(1500, 100)}};
        p.holes = {{"v", 300, 60, 22}, {"u", 1000, 60, 18}};
        return p;
    };
    const auto web_cut = [&](double a) {
        Nc p = ipe(8.5, 5.6);
        p.aks.clear();
        p.angles[0] = a;
        return p;
    };
    const struct Case {
        const char* what;
        std::function<Nc(double)> part;  // the part with its figure moved by d
        const char* named;               // what the report says of one step off
    } cases[] = {
        {"a plate's width", [&](double d) { return plate(200 + d, 10); }, "Comparison of the shapes: the solid of the NC is"},
        {"a plate's thickness", [&](double d) { return plate(200, 10 + d); }, "plate thickness 10 vs 10.01"},
        {"a flange", [&](double d) { return ipe(8.5 + d, 5.6); }, "tf 8.5 vs 8.51"},
        {"a web", [&](double d) { return ipe(8.5, 5.6 + d); }, "tw 5.6 vs 5.61"},
        {"a web thinner", [&](double d) { return ipe(8.5, 5.6 - d); }, "tw 5.6 vs 5.59"},
        {"an angle's legs", [&](double d) { return angle(10 + d); }, "10 vs 10.01"},
        {"a web's end cut", [&](double d) { return web_cut(d); }, "0 / 0 / 0 / 0°, NC 0.01 / 0 / 0 / 0°"},
    };
    for (const Case& c : cases)
        for (const double d : {0.01, 0.004}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(d));
            const Checked r = check(text(c.part(0), "B1"), text(c.part(d), "B1"));
            const bool same = d < 0.005;
            EXPECT_EQ(r.rc, same ? 0 : 1) << r.line.toStdString() << r.report.toStdString();
            EXPECT_TRUE(r.line.startsWith(same ? "MATCH" : "DIFFERENT")) << r.line.toStdString();
            if (!same) EXPECT_TRUE(r.report.contains(QString::fromUtf8(c.named))) << r.report.toStdString();
        }
}

// The evidence of a difference names the figures that differ, measured
// where the parts lie on each other: a customer plate of 500 x 200 x 10 with
// one hole 0.01 mm off, or one hole less, is as long as ours (no turn of it
// in which it is not is what tells them apart) and differs by the hole at x
// 400, y 150 (the solids' frame: x along, y through the thickness from its
// middle, z across), not by its twin at 100, 50 on the plate turned end for
// end; one 12 mm thick is a wall of another thickness, with no cut-out it
// lacks.
TEST(CustomerNc, TheEvidenceNamesTheFiguresThatDiffer) {
    const auto plate = [](double t, std::vector<Hole> holes) {
        Nc p{"PL10*200", "B", 500, 200, t, t, t, 0};
        p.aks = {{"v", rect(500, 200)}};
        p.holes = std::move(holes);
        return p;
    };
    const Nc ours = plate(10, {{"v", 100, 50, 22}, {"v", 400, 150, 22}});
    const struct Case {
        const char* what;
        Nc customer;
        QStringList named;  // what the report says of it (English)
    } cases[] = {
        {"a hole 0.01 mm off",
         plate(10, {{"v", 100, 50, 22}, {"v", 400, 150.01, 22}}),
         {"Comparison of the shapes: the solid of the NC has a hole Ø22 at (400, 0, 150) that the solid of our NC1 "
          "lacks."}},
        {"a hole less",
         plate(10, {{"v", 100, 50, 22}}),
         {"Comparison of the shapes: the solid of the NC lacks the hole Ø22 at (400, 0, 150) of the solid of our "
          "NC1.",
          "1× hole Ø22, volume 3801 mm³, size 22×22×10 mm, x=400 mm from the start"}},
        {"12 mm thick",
         plate(12, ours.holes),
         {"Comparison of the shapes: the solid of the NC is 12.00 mm across, the solid of our NC1 10.00 mm",
          "2× layer over a whole face, 1 mm thick (a wall of another thickness), volume 99240 mm³, size 500×200×1 mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked r = check(text(ours, "B1"), text(c.customer, "B1"));
        EXPECT_EQ(r.rc, 1) << r.line.toStdString();
        EXPECT_TRUE(r.line.startsWith("DIFFERENT")) << r.line.toStdString();
        for (const QString& n : c.named)
            EXPECT_TRUE(r.report.contains(n)) << n.toStdString() << "\n" << r.report.toStdString();
        EXPECT_FALSE(r.report.contains("mm long")) << r.report.toStdString();
        EXPECT_FALSE(r.report.contains("cut-out / groove at the end")) << r.report.toStdString();
    }
}

// A plate is one part in whatever frame a file lays it: step2nc1 lays a
// right-angled gusset, two triangles, a parallelogram, a pentagon, a square
// turned 30 degrees and an equilateral triangle along the edge of its own
// choosing, the model's file otherwise, and each compared with the very
// file it came from MATCHes, exit 0 (the two were once held by a length
// along one axis of either frame, DIFFERENT). The gusset with its hole 2 mm
// off or one leg 1 mm longer, and the square with its hole 2 mm off its
// middle, are DIFFERENT, exit 1, naming the hole or the length that differs.
TEST(CustomerNc, APlateIsOnePartInWhateverFrameItIsLaid) {
    const auto plate = [](const char* name, Outline outline, std::vector<Hole> holes) {
        double L = 0, W = 0;
        for (const auto& [x, y] : outline) {
            L = std::max(L, x);
            W = std::max(W, y);
        }
        Nc p{name, "B", L, W, 10, 10, 10, 0};
        p.aks = {{"v", std::move(outline)}};
        p.holes = std::move(holes);
        return p;
    };
    const Outline triangle = {{0, 0}, {300, 0}, {0, 200}};
    const Nc gusset = plate("PL10*200", triangle, {{"v", 40, 40, 18}});
    // A square turned 30 degrees and an equilateral triangle, each with a
    // hole at its middle: their moments alike in their plane, their corners
    // alone fix the turn.
    const Outline turned = {{259.81, 204.9}, {54.9, 259.81}, {0, 54.9}, {204.9, 0}};
    const Nc square = plate("PL10*259.81", turned, {{"v", 129.9, 129.9, 18}});
    const Nc equilateral = plate("PL10*255.86", {{244.14, 167}, {0, 255.86}, {45.12, 0}}, {{"v", 96.42, 140.95, 18}});
    const struct Case {
        const char* what;
        Nc model, customer;  // no customer's file: the model's own
        QStringList named;   // empty: the same part
    } cases[] = {
        {"a gusset 300 x 200 with a hole", gusset, {}, {}},
        {"a triangle 400 x 150", plate("PL10*150", {{0, 0}, {400, 0}, {0, 150}}, {}), {}, {}},
        {"a triangle 250 x 250", plate("PL10*250", {{0, 0}, {250, 0}, {0, 250}}, {}), {}, {}},
        {"a parallelogram", plate("PL10*200", {{0, 0}, {300, 0}, {400, 200}, {100, 200}}, {}), {}, {}},
        {"a pentagon", plate("PL10*250", {{0, 0}, {500, 0}, {500, 120}, {250, 250}, {0, 120}}, {}), {}, {}},
        {"a square turned 30 degrees", square, {}, {}},
        {"an equilateral triangle", equilateral, {}, {}},
        // Our frame lays the long edge from the corner (0, 200) along x:
        // (42, 40) is 123.70 along it and 56.58 from the far corner's side.
        {"the gusset's hole 2 mm off",
         gusset,
         plate("PL10*200", triangle, {{"v", 42, 40, 18}}),
         {"Comparison of the shapes: the solid of the NC has a hole Ø18 at (123.7, 0, 56.6) that the solid of our NC1 "
          "lacks."}},
        // The extent along our long principal axis by hand, the hole's
        // moments taken off the triangle's: 357.52 mm (ours 356.73).
        {"the gusset's leg 1 mm longer",
         gusset,
         plate("PL10*200", {{0, 0}, {301, 0}, {0, 200}}, {{"v", 40, 40, 18}}),
         {"Comparison of the shapes: the solid of the NC is 357.52 mm long, the solid of our NC1 356.7"}},
        {"the square's hole 2 mm off its middle",
         square,
         plate("PL10*259.81", turned, {{"v", 131.9, 129.9, 18}}),
         {"Comparison of the shapes: the solid of the NC has a hole Ø18 at"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Nc& customer = c.customer.code.empty() ? c.model : c.customer;
        const Checked r = check(text(c.model, "B1"), text(customer, "B1"));
        const bool same = c.named.isEmpty();
        EXPECT_EQ(r.rc, same ? 0 : 1) << r.line.toStdString() << r.report.toStdString();
        EXPECT_TRUE(r.line.startsWith(same ? "MATCH" : "DIFFERENT")) << r.line.toStdString() << r.report.toStdString();
        for (const QString& n : c.named)
            EXPECT_TRUE(r.report.contains(n)) << n.toStdString() << "\n" << r.report.toStdString();
    }
}

}  // namespace customer_nc_test
