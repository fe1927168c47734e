// The report file and the worker's record, the STEP round-trip probe, the
// header mass and consistency rules, and the checks of a finished build.

#include <cmath>
#include <functional>
#include <numbers>

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "testsupport/qt_print.hpp"

namespace {

using nc1::step::Result;
using nc1::interpreter::pt;

// Pins the exact texts, numbers and thresholds with which a part's result is reported, using
// inputs made in memory or, for the tube bevels, in a temporary directory. The mass tests feed
// specs and header weights to header_mass and consistency_fix; the latter returns the spec,
// corrected where it can be, and reports what it cannot correct through a separate list. The check
// tests turn build figures into notes in a Result, and is_complete judges the part from those
// notes alone, so a changed prefix changes the verdict as well as the wording. The last test swaps
// a process-wide volume function and must put it back.
TEST(Nc1StepRecord, RowAndReportBytes) {
    Result empty;
    // Only the path is set, so this row shows the defaults: flags print False, plain numbers 0 or
    // 0.0, and optional figures that were never set leave their cell empty.
    empty.file = QStringLiteral("/a/P1.nc1");

    Result r;
    // The comma in the path forces quotes around that cell; without them the columns after it
    // would shift.
    r.file = QStringLiteral("/a/b,c.nc1");
    r.name = QStringLiteral("Ø1");
    r.ok = r.complete = r.valid = true;
    r.solids = 1;
    // The report rounds: 123.45678 becomes 123.457 here and the mass 12.345678 becomes 12.3457.
    r.volume_mm3 = 123.45678;
    r.mass_kg = 12.345678;
    r.header_mass_kg = 2.0;
    // Rounds to zero but keeps its sign, so the cell reads -0.0; the 1e16 below is written with an
    // exponent, as 1e+16.
    r.deviation_pct = -0.0004;
    r.wall_fidelity_dev_pct = 1e16;
    r.step_volume_dev_pct = 0.0001;
    r.time_s = 2.0;
    r.warnings = {QStringLiteral("NOTE: a"), QStringLiteral("WARN: b \"q\"")};
    const QByteArray bytes = nc1::step::report_bytes({empty, r});
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows: the f of "file" would otherwise become part of \xBF.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "file,name,type,profile,ok,complete,solids,valid,volume_mm3,mass_kg,"
                                 "header_mass_kg,deviation_pct,wall_fidelity_dev_pct,step_volume_dev_pct,time_s,step,"
                                 "png,warnings,error\r\n"));
    // Splitting at the line feed alone leaves the carriage return on each row, which is why the
    // expected rows end in \r.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4);  // three lines and the empty rest
    EXPECT_EQ(lines[1], "/a/P1.nc1,,,,False,False,0,False,0.0,0.0,,,,,0.0,,,,\r");
    // Warnings share one cell, joined by " | ", and the quotes inside it are doubled.
    EXPECT_EQ(QString::fromUtf8(lines[2]),
              QStringLiteral("\"/a/b,c.nc1\",Ø1,,,True,True,1,True,123.457,12.3457,2.0,-0.0,1e+16,0.0,2.0,,,"
                             "\"NOTE: a | WARN: b \"\"q\"\"\",\r"));
}

TEST(Nc1StepRecord, JsonRoundTripAndRefusals) {
    Result r;
    r.file = QStringLiteral("/d/Ø 10.nc1");
    r.name = QStringLiteral("Pos č.1");
    r.ok = true;
    r.solids = 1;
    // Neither 1/3 nor 0.1 is exact in binary, so the equality after the round trip holds only if
    // the JSON text carries full precision, unlike the rounded report cells.
    r.volume_mm3 = 1.0 / 3.0;
    r.header_mass_kg = 0.1;
    r.time_s = 0.25;
    // The empty second entry must come back as an entry of its own; dropping it would shorten the
    // list and fail the comparison.
    r.warnings = {QStringLiteral("NOTE: ü"), QString()};
    const base::Json j = nc1::step::to_json(r);
    ASSERT_EQ(j.size(), 19u);
    int i = 0;
    // The keys must come out in the order of the report's columns, which a map sorted by key would
    // not give: "complete" would then stand before "file".
    for (const auto& [k, v] : j.items()) EXPECT_EQ(QString::fromStdString(k), nc1::step::REPORT_FIELDS[i++]);
    // A figure that was never set is written as null under its key, not left out, so the record
    // keeps its 19 fields.
    EXPECT_TRUE(j["deviation_pct"].is_null());
    const Result back = nc1::step::result_from_json(base::parse_json(base::dumps(j)));
    EXPECT_EQ(back, r);

    // Three records that must be refused: a missing key, a fraction where a whole number belongs,
    // and an array in place of the object.
    base::Json broken = j;
    broken.erase("warnings");
    EXPECT_THROW(nc1::step::result_from_json(broken), base::ValueError);
    // Starts again from the intact record, so that the fraction is the only thing wrong with it.
    broken = j;
    broken["solids"] = 1.5;
    EXPECT_THROW(nc1::step::result_from_json(broken), base::ValueError);
    EXPECT_THROW(nc1::step::result_from_json(base::Json::array()), base::ValueError);
}

TEST(Nc1StepFiles, RoundTripProbe) {
    BRep_Builder bb;
    TopoDS_Compound two;
    bb.MakeCompound(two);
    bb.Add(two, nc1::solid::box(0, 10, 0, 10, 0, 10));
    // The second box starts at x = 20 and the first ends at 10, so the two do not touch and remain
    // two solids.
    bb.Add(two, nc1::solid::box(20, 30, 0, 10, 0, 10));
    EXPECT_TRUE(nc1::step::_step_roundtrip_ok(nc1::solid::box(0, 10, 0, 10, 0, 10), "R"));
    EXPECT_FALSE(nc1::step::_step_roundtrip_ok(two, "R")) << "two solids do not survive as one";
    // A null shape must give false, not an exception.
    EXPECT_FALSE(nc1::step::_step_roundtrip_ok(TopoDS_Shape(), "R")) << "nothing to write";
}

// A plate 200 x 100 with its face v, thickness t.
nc1::interpreter::SolidSpec plate(double t = 10.0) {
    // The outline encloses 200 x 100 = 20000 mm2, and L and L_header agree, so a test can change
    // one field and see its effect alone.
    nc1::interpreter::SolidSpec s;
    s.code = QStringLiteral("B");
    s.L = s.L_header = 200.0;
    s.h = 100.0;
    s.b = t;
    nc1::interpreter::FaceSpec v;
    v.t = t;
    v.ak = {pt(0, 0), pt(200, 0), pt(200, 100), pt(0, 100)};
    s.faces.insert_or_assign(QStringLiteral("v"), v);
    return s;
}
// Sets no depth; a caller that asks for a blind hole gives it itself.
nc1::interpreter::SpecHole hole(double x, double y, double d, const char* kind = "through") {
    nc1::interpreter::SpecHole h;
    h.f = QStringLiteral("v");
    h.x = x;
    h.y = y;
    h.d = d;
    h.kind = QString::fromLatin1(kind);
    return h;
}

TEST(Nc1StepMass, HeaderMassReadings) {
    // The weight field can be read in two ways. For this plate 7850 kg/m3 x 0.010 m gives 78.5
    // kg/m2, and a strip 100 mm wide weighs 7.85 kg/m; both lead to 1.57 kg. 80.8 is 2.9 % above
    // the first and still accepted, while 50 fits neither and gives no mass. At a width of 1000
    // both readings give 78.5, and the note shows that kg/m2 wins.
    struct Case {
        double w, kgm;
        std::optional<double> mass;
        const char* note;
    };
    // A 10 mm plate of 200 x 100 mm (gross = net = 20000 mm2).
    const Case cases[] = {
        {100, 78.5, 78.5 * 0.02, "plate weight read as kg/m2 (net of holes and openings)"},
        {100, 80.8, 80.8 * 0.02, "plate weight read as kg/m2 (net of holes and openings)"},
        {100, 7.85, 7.85 * (20000.0 / 100) / 1000,
         "plate weight read as kg/m of the full width, scaled by the area / width (net of holes and openings)"},
        {100, 50, std::nullopt, "plate weight field ambiguous"},
        {100, 0, std::nullopt, "no weight in header (and profile not in catalog)"},
        {100, NAN, std::nullopt, "no weight in header (and profile not in catalog)"},
        {1000, 78.5, 78.5 * 0.02, "plate weight read as kg/m2 (net of holes and openings)"},
    };
    for (const auto& c : cases) {
        nc1::interpreter::SolidSpec s = plate();
        // Changes only the header's width; the outline of face v stays 200 x 100, so the area
        // behind the expected mass is 20000 mm2 in every case.
        s.h = c.w;
        s.kgm = c.kgm;
        // With a weight of 0 or NaN a catalogue lookup would find a figure for this name, so the
        // empty result shows that none is made.
        s.profile = QStringLiteral("IPE200");  // never asked for a plate
        const auto m = nc1::step::header_mass(s);
        EXPECT_EQ(m.note, QString::fromLatin1(c.note)) << c.kgm;
        // Must stop the test on a mismatch, because the mass is dereferenced below.
        ASSERT_EQ(m.mass.has_value(), c.mass.has_value()) << c.kgm;
        if (c.mass) {
            EXPECT_NEAR(*m.mass, *c.mass, 1e-9) << c.kgm;
        }
    }
    // A plate whose outline gives no face: the gross outline, and the note
    // says so.
    nc1::interpreter::SolidSpec bad = plate();
    bad.kgm = 78.5;
    // The repeated last point adds no area, so the gross outline is still 20000 mm2.
    bad.faces[QStringLiteral("v")].ak = {pt(0, 0), pt(200, 0), pt(200, 100), pt(0, 100), pt(0, 100)};
    bad.faces[QStringLiteral("v")].t = 0.0;
    auto h = hole(50, 50, 20, "blind");
    h.depth = 5;
    bad.holes = {h};
    const auto gm = nc1::step::header_mass(bad);
    EXPECT_EQ(gm.note, "plate weight read as kg/m2 (gross outline: the net area could not be built)");
    // The gross reading takes nothing off for the hole: 78.5 x 0.02 = 1.57 kg.
    EXPECT_NEAR(*gm.mass, 78.5 * 0.02, 1e-9);

    // Sections: the header's weight, else the catalogue's; L_header first.
    nc1::interpreter::SolidSpec beam;
    beam.code = QStringLiteral("I");
    beam.L = 1000;
    beam.L_header = 2000;
    beam.kgm = 22.4;
    // 22.4 kg/m x 2 m = 44.8 kg; using L instead of L_header would give 22.4.
    EXPECT_NEAR(*nc1::step::header_mass(beam).mass, 44.8, 1e-12);
    EXPECT_EQ(nc1::step::header_mass(beam).note, "");
    beam.kgm = 0;
    // Without a header length the mass falls back to L. At 1000 mm the mass in kg equals the
    // weight per metre, which is what the last check compares.
    beam.L_header = 0;
    beam.profile = QStringLiteral("IPE200");
    const auto cat = nc1::step::header_mass(beam);
    EXPECT_EQ(cat.note, "header has no weight: kg/m from the Velbrant profile catalog");
    EXPECT_NEAR(*cat.mass, nc1::interpreter::catalog_kgm(QStringLiteral("IPE200")).value(), 1e-12);
}

TEST(Nc1StepMass, TubeWeightWarnings) {
    // By hand the section is pi x (60.3 - 4) x 4 = 707.5 mm2, or 5.554 kg/m. 5.9 is 6.2 % above it
    // and warned about, 5.8 is 4.4 % above and passes, and 0 counts as no weight given, so nothing
    // is compared.
    struct Case {
        const char* kgm;
        const char* warn;
    };
    const Case cases[] = {
        {"11.1", "WARN: header kg/m 11.1 is 2.0 times the tube section (5.554 kg/m for 60.3x4); the header mass is not reliable"},
        {"2.8", "WARN: header kg/m 2.8 is 0.50 times the tube section (5.554 kg/m for 60.3x4); the header mass is not reliable"},
        {"5.9", "WARN: header kg/m 5.9 is 1.1 times the tube section (5.554 kg/m for 60.3x4); the header mass is not reliable"},
        {"5.8", ""},
        {"0", ""},
    };
    auto part = buildtext::part(buildtext::Hdr{});
    for (const auto& c : cases) {
        // The tube rule reads the record only: D, t and the header's kg/m.
        nc1::interpreter::SolidSpec s;
        s.code = QStringLiteral("RO");
        s.h = 60.3;
        s.tw = 4;
        s.kgm = QString::fromLatin1(c.kgm).toDouble();
        // A note already present shows where the warning goes: into the separate list, leaving the
        // returned spec's own warnings as they were.
        s.warnings = {QStringLiteral("NOTE: x")};
        QStringList warn;
        const nc1::interpreter::SolidSpec out = nc1::step::consistency_fix(part, "P1", s, warn);
        EXPECT_EQ(warn.join('|'), QString::fromLatin1(c.warn)) << c.kgm;
        EXPECT_EQ(out.h, s.h);
        EXPECT_EQ(out.warnings, s.warnings);
    }
}

TEST(Nc1StepMass, SwappedAndRoundedSectionDimensions) {
    // HEA 300 written with its flange and web thicknesses exchanged: the
    // model is 15 % too light, the exchange reproduces the header's weight.
    buildtext::Hdr h;
    h.profile = QStringLiteral("HEA300");
    h.h = QStringLiteral("290");
    h.b = QStringLiteral("300");
    // As written the area is 2 x 300 x 8.5 + 273 x 14 + 626 for the fillets = 9548 mm2, or 74.9
    // kg/m. Exchanged it is 8400 + 2227 + 626 = 11253 mm2, or 88.3 kg/m, the header's figure.
    h.tf = QStringLiteral("8.5");
    h.tw = QStringLiteral("14");
    h.r = QStringLiteral("27");
    h.kgm = QStringLiteral("88.3");
    auto part = buildtext::part(h);
    QStringList warn;
    nc1::interpreter::SolidSpec fixed =
        nc1::step::consistency_fix(part, "P1", nc1::builder::spec_from_part(part), warn);
    // A successful correction leaves this list empty and is recorded in the returned spec's
    // warnings instead.
    EXPECT_TRUE(warn.isEmpty()) << warn.join('|').toStdString();
    ASSERT_FALSE(fixed.warnings.isEmpty());
    EXPECT_TRUE(fixed.warnings.front().startsWith("APPROX: header tf/tw look swapped (cross-section kg/m off by "))
        << fixed.warnings.front().toStdString();
    EXPECT_DOUBLE_EQ(fixed.tf, 14);
    EXPECT_DOUBLE_EQ(fixed.tw, 8.5);

    // IPE 120 written with its thicknesses rounded (6 / 4): 6 % too light;
    // the catalogue's 6.3 / 4.4 reproduce the header's weight.
    buildtext::Hdr rounded;
    rounded.profile = QStringLiteral("IPE120");
    rounded.h = QStringLiteral("120");
    rounded.b = QStringLiteral("64");
    // 6 / 4 gives 1242 mm2 or 9.75 kg/m against 10.4, and exchanging them gives 9.62, which is no
    // better. The catalogue's 6.3 / 4.4 gives 10.37, so that row is taken.
    rounded.tf = QStringLiteral("6");
    rounded.tw = QStringLiteral("4");
    rounded.r = QStringLiteral("7");
    rounded.kgm = QStringLiteral("10.4");
    auto rpart = buildtext::part(rounded);
    warn.clear();
    const nc1::interpreter::SolidSpec cat =
        nc1::step::consistency_fix(rpart, "P1", nc1::builder::spec_from_part(rpart), warn);
    EXPECT_TRUE(warn.isEmpty()) << warn.join('|').toStdString();
    EXPECT_DOUBLE_EQ(cat.tf, 6.3);
    EXPECT_DOUBLE_EQ(cat.tw, 4.4);
    ASSERT_FALSE(cat.warnings.isEmpty());
    EXPECT_TRUE(cat.warnings.front().startsWith("NOTE: header section dimensions tf 6 / tw 4 are rounded; the catalog "))
        << cat.warnings.front().toStdString();
    EXPECT_TRUE(cat.warnings.front().contains("(10.4 kg/m, the header's) has 6.3 / 4.4, r 7: cross-section kg/m off by "))
        << cat.warnings.front().toStdString();

    // The same section with correct thicknesses: nothing is tried.
    buildtext::Hdr good;
    // The default header is an IPE 200 whose dimensions give 22.36 kg/m against the stated 22.4,
    // too close for any correction.
    auto gpart = buildtext::part(good);
    warn.clear();
    const nc1::interpreter::SolidSpec g0 = nc1::builder::spec_from_part(gpart);
    const nc1::interpreter::SolidSpec same = nc1::step::consistency_fix(gpart, "P1", g0, warn);
    EXPECT_TRUE(warn.isEmpty());
    // Compared with the spec as it went in, not with an empty list, so notes made while deriving
    // the spec do not matter.
    EXPECT_EQ(same.warnings, g0.warnings);

    // A "T" section 8 % off gets only the closing warning; the header is kept.
    buildtext::Hdr t;
    t.profile = QStringLiteral("T100");
    t.code = QStringLiteral("T");
    t.h = t.b = QStringLiteral("100");
    t.tf = t.tw = QStringLiteral("11");
    t.r = QStringLiteral("0");
    auto tpart = buildtext::part(t);
    const nc1::interpreter::SolidSpec ts = nc1::builder::spec_from_part(tpart);
    nc1::interpreter::SolidSpec tcopy = ts;
    nc1::solid::SolidBuilder tb(tcopy);
    const double a = tb.section_area().value();
    // The weight is derived from the measured area so that the model comes out 8 % heavier than
    // the header.
    tpart.header.weight_per_m = a * 0.00785 / 1.08;
    // The spec is derived again because the first one was taken before the header's weight
    // changed.
    nc1::interpreter::SolidSpec ts2 = nc1::builder::spec_from_part(tpart);
    warn.clear();
    (void)nc1::step::consistency_fix(tpart, "P1", ts2, warn);
    // By hand: 100 x 11 + 89 x 11 = 2079 mm2, 16.32 kg/m; the header 16.32 / 1.08.
    ASSERT_NEAR(a, 2079.0, 0.01);
    EXPECT_EQ(warn, QStringList{"WARN: header kg/m differs +8.0% from the modelled cross-section (the header's 15.11 "
                                "kg/m, the section's 16.32 kg/m: sloped flanges / toe radii / header inconsistency)"});
}

TEST(Nc1StepMass, HollowSectionRadiusFromWeightAndPaint) {
    // A square tube 100 x 100 x 6 written with r = 0, whose weight and paint
    // surface are those of the EN 10219 radius 2 t = 12.
    buildtext::Hdr h;
    h.profile = QStringLiteral("SHS100X6");
    h.code = QStringLiteral("M");
    h.h = h.b = QStringLiteral("100");
    h.tf = h.tw = QStringLiteral("6");
    h.r = QStringLiteral("0");
    auto part = buildtext::part(h);
    nc1::interpreter::SolidSpec r12 = nc1::builder::spec_from_part(part);
    // Only this spec gets the radius 12; the header keeps 0. Weighing it with the same builder
    // makes the correction land at +0.0%.
    r12.r = 12;
    nc1::solid::SolidBuilder b12(r12);
    const double kgm = b12.section_area().value() * 0.00785;
    part.header.weight_per_m = kgm;
    // Each rounded corner replaces 2 r of straight edge by an arc of pi r / 2, so four take (8 - 2
    // pi) r off the perimeter: 400 - 20.6 = 379.4 mm, or 0.3794 m2 per metre.
    part.header.paint_surface = (400 - (8 - 2 * std::numbers::pi) * 12) / 1000;
    const nc1::interpreter::SolidSpec s0 = nc1::builder::spec_from_part(part);
    QStringList warn;
    const nc1::interpreter::SolidSpec fixed = nc1::step::consistency_fix(part, "P1", s0, warn);
    EXPECT_TRUE(warn.isEmpty()) << warn.join('|').toStdString();
    EXPECT_DOUBLE_EQ(fixed.r, 12.0);
    ASSERT_FALSE(fixed.warnings.isEmpty());
    EXPECT_TRUE(fixed.warnings.front().startsWith("NOTE: header radius 0 contradicts the header kg/m "))
        << fixed.warnings.front().toStdString();
    EXPECT_TRUE(fixed.warnings.front().contains("; the series radius 2 t = 12 reproduces them better (kg/m "))
        << fixed.warnings.front().toStdString();
    EXPECT_TRUE(fixed.warnings.front().contains("-> +0.0%, paint surface ")) << fixed.warnings.front().toStdString();

    // The header's own radius fits: kept, nothing said.
    nc1::interpreter::SolidSpec fits = nc1::builder::spec_from_part(part);
    // The radius is set in the spec while the part's header still says 0, so the silence here
    // shows that the spec's radius is the one tested.
    fits.r = 12;
    warn.clear();
    EXPECT_EQ(nc1::step::consistency_fix(part, "P1", fits, warn).r, 12.0);
    EXPECT_TRUE(warn.isEmpty());
}

// The checks after a build, on injected build results: what each entry of
// the build's record turns into, at the edges of each threshold.
TEST(Nc1StepChecks, BuildResultsBecomeTheirNotes) {
    using nc1::solid::BuildInfo;
    const QString lost = QStringLiteral(" (finished solid vs bare wall minus cuts at mid thickness: walls disagree or "
                                        "material lost)");
    // Longer than the 80 characters of an error that a note keeps, so the last case sees it cut.
    const QString long_error(100, u'x');
    struct Case {
        const char* what;
        std::function<void(BuildInfo&)> set;
        QStringList notes;
        std::optional<double> wall_dev;
        bool complete;
    };
    // Walls and tube are given as expected and measured volume. Thresholds are strict and applied
    // before rounding: 102.0 against 100 passes, while 102.04 fails although its note reads +2.0%.
    // A wall with next to no expected volume is skipped, yet the recorded deviation is 0.0 and not
    // empty.
    const Case cases[] = {
        {"nothing to say", [](BuildInfo&) {}, {}, std::nullopt, true},
        {"builder notes first", [](BuildInfo& i) { i.notes = {"NOTE: a"}; }, {"NOTE: a"}, std::nullopt, true},
        {"no sliver", [](BuildInfo& i) { i.slivers_dropped = 0; }, {}, std::nullopt, true},
        {"two slivers", [](BuildInfo& i) { i.slivers_dropped = 2; },
         {"NOTE: 2 sliver solid(s) dropped (below 0.001 mm3, or below 100 mm3 and 0.01 % of the part: zero-width "
          "tooth / 0.3 mm contour mismatch of the writer, not part of the piece)"},
         std::nullopt, true},
        {"a cutter that misses", [](BuildInfo& i) { i.missed_cutters = {"BO v x=10 y=20 d=18"}; },
         {"WARN: cutter BO v x=10 y=20 d=18 does not touch the material (wrong face mapping?)"}, std::nullopt, false},
        {"wall exactly 2.0 %", [](BuildInfo& i) { i.fidelity.insert_or_assign("v", {100.0, 102.0}); }, {}, 2.0, true},
        {"wall 2.04 % reads +2.0", [](BuildInfo& i) { i.fidelity.insert_or_assign("v", {100.0, 102.04}); },
         {"WARN: wall v fidelity +2.0%" + lost}, 2.04, false},
        {"the worst wall is kept, by magnitude",
         [](BuildInfo& i) {
             i.fidelity.insert_or_assign("v", {100.0, 101.0});
             // -3.1 % outweighs the other wall's +1.0 % by magnitude and keeps its sign; the +1.0
             // % is within the limit and gets no note.
             i.fidelity.insert_or_assign("o", {100.0, 96.9});
         },
         {"WARN: wall o fidelity -3.1%" + lost}, -3.1, false},
        {"a wall without volume is not counted", [](BuildInfo& i) { i.fidelity.insert_or_assign("u", {1e-6, 5.0}); },
         {}, 0.0, true},
        {"tube exactly 0.1 %", [](BuildInfo& i) { i.tube_check = std::make_pair(1000.0, 1001.0); }, {}, 0.1, true},
        {"tube 0.101 %", [](BuildInfo& i) { i.tube_check = std::make_pair(1000.0, 1001.01); },
         {"WARN: tube volume +0.101% off the unrolled-area check (B-rep construction lost or invented material)"},
         0.101, false},
        {"bent tube, inexact check",
         [](BuildInfo& i) {
             i.tube_check = std::make_pair(1000.0, 998.0);
             // Turns what would be a warning into a NOTE, so the part stays complete with a
             // deviation of -0.2 %, beyond the 0.1 % limit.
             i.tube_check_inexact = true;
         },
         {"NOTE: bent tube volume -0.200% off the straight-tube check: an oblique end cut reaches into a bend, where "
          "that check is only approximate (the cut of the swept tube by the end plane is exact)"},
         -0.2, true},
        {"the tube check replaces the wall value",
         [](BuildInfo& i) {
             i.fidelity.insert_or_assign("v", {100.0, 101.0});
             // The result holds one deviation, and the tube's 0.05 % takes the place of the wall's
             // 1.0 %.
             i.tube_check = std::make_pair(1000.0, 1000.5);
         },
         {}, 0.05, true},
        {"a tube check without expected volume",
         [](BuildInfo& i) { i.tube_check = std::make_pair(0.0, 1000.0); },
         {"WARN: tube volume check not possible (expected volume 0 mm3)"}, std::nullopt, false},
        {"walls skipped", [](BuildInfo& i) { i.fidelity_skipped = QStringList{"v", "o"}; },
         {"NOTE: wall check skipped for face(s) v, o: the extruded outline is not a valid solid by itself "
          "(self-touching contour)"},
         std::nullopt, true},
        {"an empty skip list says nothing", [](BuildInfo& i) { i.fidelity_skipped = QStringList{}; }, {}, std::nullopt,
         true},
        {"the check failed", [&](BuildInfo& i) { i.fidelity_error = long_error; },
         {"WARN: fidelity check failed: " + QString(80, u'x')}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no figure or note carries over from the one before.
        BuildInfo info;
        c.set(info);
        Result r;
        nc1::step::_build_checks(info, r);
        EXPECT_EQ(r.warnings, c.notes) << c.what;
        EXPECT_EQ(r.wall_fidelity_dev_pct.has_value(), c.wall_dev.has_value()) << c.what;
        // The check above does not stop the test, so both values are tested before they are
        // dereferenced.
        if (r.wall_fidelity_dev_pct && c.wall_dev) EXPECT_NEAR(*r.wall_fidelity_dev_pct, *c.wall_dev, 1e-9) << c.what;
        EXPECT_EQ(nc1::step::is_complete(r.warnings), c.complete) << c.what;
    }
    // The boundary really is 2.0 and 0.1 in the arithmetic the checks use.
    EXPECT_EQ((102.0 - 100.0) / 100.0 * 100, 2.0);
    // The case at exactly the limit passes only if the division and the multiplication round to
    // the same double as the literal 0.1; a different order of operations could tip it over.
    EXPECT_EQ((1001.0 - 1000.0) / 1000.0 * 100, 0.1);

    // The read-back: exactly 0.001 % passes, a hair more fails.
    EXPECT_EQ(nc1::step::_readback_mismatch(1, 0.001), std::nullopt);
    EXPECT_EQ(nc1::step::_readback_mismatch(1, -0.001), std::nullopt);
    // Five decimals print this as 0.00100%, the same as the limit, so the comparison must use the
    // unrounded value.
    EXPECT_EQ(nc1::step::_readback_mismatch(1, 0.0010001), "STEP re-read mismatch: 1 solid(s), volume dev 0.00100%");
    EXPECT_EQ(nc1::step::_readback_mismatch(1, -0.0123456), "STEP re-read mismatch: 1 solid(s), volume dev -0.01235%");
    // The number of solids is tested on its own: two fail even with no difference in volume.
    EXPECT_EQ(nc1::step::_readback_mismatch(2, 0.0), "STEP re-read mismatch: 2 solid(s), volume dev 0.00000%");
}

// The dropped bevels of a tube built square-edged: within 0.25 % of the
// integration with the bevels the note becomes a NOTE, beyond it stays
// APPROX with the difference at its end.
TEST(Nc1StepChecks, DroppedTubeBevelsAreQuantified) {
    QTemporaryDir d;
    const buildtext::Hdr h = buildtext::tube("RO100x5", "100", "5", "11.7");
    // The tube's outline is given unrolled on face v, so its height is the circumference, pi x 100
    // = 314.16 mm.
    const double c = std::numbers::pi * 100;
    const QString path = d.filePath("tube.nc1");
    // The function under test is handed a path, so the part has to exist as a file.
    base::atomic_write(path, buildtext::text(h, buildtext::rect("AK", "v", 0, 1000, 0, c)).toUtf8());
    const QString approx = QStringLiteral("APPROX: bevel angle of 4 AK / IK point(s) of the tube dropped (the build "
                                          "with the bevel offsets failed): the edges are cut square through the wall");
    nc1::step::TubeVolume saved = nc1::step::tube_expected_volume();
    // A fixed 1000000 mm3 in place of the integration makes the deviation depend on the case's
    // volume alone: 1002500 is +0.25 %, 1002501 is +0.2501 % and just over the limit.
    nc1::step::tube_expected_volume() = [](const nc1::interpreter::TubeSpec&, const std::vector<nc1::interpreter::SpecHole>&) {
        return 1e6;
    };
    struct Case {
        double volume;
        QString note;
    };
    const Case cases[] = {
        {1002500.0, "NOTE: bevel angle of 4 AK / IK point(s) of the tube dropped: the edges are cut square through the "
                    "wall; the volume integration with the bevel offsets differs from the built tube by +0.250 % "
                    "(under 0.25 %)"},
        {997500.0, "NOTE: bevel angle of 4 AK / IK point(s) of the tube dropped: the edges are cut square through the "
                   "wall; the volume integration with the bevel offsets differs from the built tube by -0.250 % "
                   "(under 0.25 %)"},
        {1002501.0, approx + "; the volume integration with the bevel offsets differs from the built tube by +0.25 %"},
    };
    for (const Case& k : cases) {
        Result r;
        r.name = QStringLiteral("T");
        r.volume_mm3 = k.volume;
        // The unrelated note must stay untouched in first place, with the bevel note replaced
        // where it stands.
        r.warnings = {QStringLiteral("NOTE: other"), approx};
        nc1::step::_quantify_tube_bevels(path, nullptr, r);
        EXPECT_EQ(r.warnings, (QStringList{"NOTE: other", k.note})) << k.volume;
    }
    EXPECT_EQ((1002500.0 - 1e6) / 1e6 * 100, 0.25);
    // The function outlives this test, so without this line later callers in the same process
    // would get the fixed volume. The checks above are EXPECT because a failing ASSERT would
    // return before reaching it.
    nc1::step::tube_expected_volume() = saved;
}

}  // namespace
