// Catalogue names, rolled-section details, header fixes, bevel presence,
// plate thickness and plate outline choice.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <set>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"

namespace nc1_interpreter_header_test {

using namespace nc1::interpreter;

namespace {

// Builds one contour row; with the defaults it is a plain corner without arc, suffix or bevel
// columns. The tests below set only the property they are about.
nc1::ContourPoint nc1_interpreter_header_cp(double x, double y, double r = 0.0, const char* sfx = "", std::vector<double> extra = {}) {
    nc1::ContourPoint p;
    p.x = x;
    p.y = y;
    p.radius = r;
    p.y_suffix = QString::fromUtf8(sfx);
    p.extra = std::move(extra);
    return p;
}

// A closed-up rectangle 1000 long whose largest y is exactly top. That maximum is what the header
// check reads as the extent of the face, so top is the evidence a test supplies.
nc1::Contour ak(const char* face, double top, const char* kind = "AK") {
    nc1::Contour c;
    c.kind = QString::fromUtf8(kind);
    c.face = QString::fromUtf8(face);
    c.points = {nc1_interpreter_header_cp(0, 0), nc1_interpreter_header_cp(1000, 0), nc1_interpreter_header_cp(1000, top), nc1_interpreter_header_cp(0, top)};
    return c;
}

TEST(Nc1InterpreterCatalog, Names) {
    struct Case {
        std::optional<QString> name;
        QStringList names;
    };
    // The trimmed name always comes first, with its case and inner spaces kept. A long form
    // follows only if the whole name is the short letters and then digits: "U 80a" and "I140x" get
    // none. Leading zeros survive, and digits outside ASCII count too. A missing name gives a list
    // with one empty string, not an empty list.
    const Case cases[] = {
        {std::nullopt, {""}},
        {"", {""}},
        {"   ", {""}},
        {" i 140 ", {"i 140", "IPN140"}},
        {"U80", {"U80", "UPN80"}},
        {" U80", {"U80", "UPN80"}},
        {"unp 100", {"unp 100", "UPN100"}},
        {"I 0140", {"I 0140", "IPN0140"}},
        {"UPN100", {"UPN100"}},
        {"IPN140", {"IPN140"}},
        {"IPE200", {"IPE200"}},
        {"I140x", {"I140x"}},
        {"I", {"I"}},
        {"U 80a", {"U 80a"}},
        {"HEA 200", {"HEA 200"}},
        {QStringLiteral("I") + QChar(0x0661) + QChar(0x0664), {QStringLiteral("I") + QChar(0x0661) + QChar(0x0664),
                                                               QStringLiteral("IPN") + QChar(0x0661) + QChar(0x0664)}},
    };
    for (const Case& c : cases) EXPECT_EQ(catalog_names(c.name), c.names) << c.name.value_or("<none>").toStdString();

    EXPECT_EQ(catalog_kgm(std::nullopt), std::nullopt);
    // The lookup ignores case and spaces, so "UPN 160" and "upn160" reach the same row.
    EXPECT_EQ(catalog_kgm(QStringLiteral("UPN 160")), 18.8);
    EXPECT_EQ(catalog_kgm(QStringLiteral("upn160")), 18.8);
    // The short form is the section every program reads it as: IPN 140.
    EXPECT_EQ(catalog_kgm(QStringLiteral("I140")), 14.3);
    EXPECT_EQ(_catalog_entry(QString()), std::nullopt);
    // Must be an assertion, since the next line dereferences the entry. The designation is the
    // catalogue's own spelling and differs from the name that was asked for.
    ASSERT_NE(_catalog_entry(QStringLiteral("HEA300")), std::nullopt);
    EXPECT_EQ(_catalog_entry(QStringLiteral("HEA300"))->designation, QStringLiteral("HE 300 A"));
}

TEST(Nc1InterpreterSection, Details) {
    // Shared ending of the notes that describe a toe radius. The texts are compared in full, so a
    // change of wording in the interpreter has to be made here as well.
    const QString tail = QStringLiteral(" modelled (DIN 1026 / DIN 1025 / EN 10056-1; the header gives only the root radius)");
    // The numbers stand in the order section_details takes them: height, width, flange thickness,
    // web thickness, root radius. An empty want means that the header is taken as it stands.
    struct Case {
        const char* name;
        const char* code;
        const char* profile;
        double h, b, tf, tw, r;
        std::optional<SectionDetails> want;
    };
    // The toe radius follows the header's root radius: 10 against 8.5 in the table gives 10·4.5 /
    // 8.5 = 5.294, written as 5.29. The reference place of the flange thickness is half the width
    // for the channels (50 gives 25) and a quarter for the IPN (66 gives 16.5). A web 0.5 off
    // still matches the row, a width 2 off does not. An angle matches with its legs in either
    // order and its thickness in either field.
    const Case cases[] = {
        {"UPN 100", "U", "UPN100", 100, 50, 8.5, 6, 8.5,
         SectionDetails{0.08, 25.0, 4.5,
                        "NOTE: section of the catalog profile UPN 100: flange slope 8 % and toe radius r2 4.5" + tail}},
        {"radius scaled", "U", "UPN100", 100, 50, 8.5, 6, 10,
         SectionDetails{
             0.08, 25.0, 10 * 4.5 / 8.5,
             "NOTE: section of the catalog profile UPN 100: flange slope 8 % and toe radius r2 5.29" + tail}},
        {"web 0.5 off", "U", "UPN100", 100, 50, 8.5, 6.5, 8.5,
         SectionDetails{0.08, 25.0, 4.5,
                        "NOTE: section of the catalog profile UPN 100: flange slope 8 % and toe radius r2 4.5" + tail}},
        {"width 2 off", "U", "UPN100", 100, 52, 8.5, 6, 8.5, std::nullopt},
        {"UPN 320 parallel flanges", "U", "UPN 320", 320, 100, 17.5, 14, 17.5,
         SectionDetails{0.0, 50.0, 8.8, "NOTE: section of the catalog profile UPN 320: toe radius r2 8.8" + tail}},
        {"IPN through its short form", "I", "I140", 140, 66, 8.6, 5.7, 5.7,
         SectionDetails{
             0.14, 16.5, 3.4,
             "NOTE: section of the catalog profile IPN 140: flange slope 14 % and toe radius r2 3.4" + tail}},
        {"IPE is no IPN", "I", "IPE200", 200, 100, 8.5, 5.6, 12, std::nullopt},
        {"HE 300 A is no IPN", "I", "HEA300", 290, 300, 14, 8.5, 27, std::nullopt},
        {"angle, legs the other way", "L", "L 80x40x6", 40, 80, 0, 6, 7,
         SectionDetails{0.0, std::nullopt, 3.5,
                        "NOTE: section of the catalog profile L 80x40x6: toe radius r2 3.5" + tail}},
        {"angle thickness in tf", "L", "L 80x40x6", 80, 40, 6, 0, 7.5,
         SectionDetails{0.0, std::nullopt, 3.5,
                        "NOTE: section of the catalog profile L 80x40x6: toe radius r2 3.5" + tail}},
        {"angle 0.4 thicker", "L", "L 80x40x6", 80, 40, 6.4, 6.4, 7, std::nullopt},
        {"welded section", "I", "HI800-16-30*450", 800, 450, 30, 16, 10, std::nullopt},
        // A row whose radius the data derive is held to its area only where
        // the header's radius is the row's; parallel flanges over a derived
        // radius within the area's tolerance stay as written.
        {"S shape with a radius of its own", "I", "S12X31.8", 305, 127, 13.8, 8.89, 12, std::nullopt},
        {"W shape", "I", "W12X26", 310, 165, 9.65, 5.84, 7.7, std::nullopt},
        // A row whose radius is not the one its area was made with (HD 400 x
        // 187: r1 20, its area 237.6 cm² that of r 15): by hand 2·391·24 +
        // 320·15 + 4·(1 − π/4)·20² = 23,911 mm², +0.64 %; the solid keeps
        // the header's figures and says so. Over the radius of the area the
        // header is a section of its own.
        {"radius not the area's", "I", "HD400X187", 368, 391, 24, 15, 20,
         SectionDetails{0.0, std::nullopt, 0.0,
                        "NOTE: section of the catalog profile HD 400 x 187: over the header's figures (root radius "
                        "20) the section has 239.1 cm2, the table's area is 237.6 cm2 (+0.64 %): the solid follows the "
                        "header's figures, its volume is not the table's area times the length"}},
        {"the area's radius", "I", "HD400X187", 368, 391, 24, 15, 15, std::nullopt},
        {"plate", "B", "UPN100", 100, 50, 8.5, 6, 8.5, std::nullopt},
        {"no radius", "U", "UPN100", 100, 50, 8.5, 6, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = section_details(QString::fromUtf8(c.code), QString::fromUtf8(c.profile), c.h, c.b, c.tf, c.tw, c.r);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        // Where no details are expected there is nothing left to compare, and reading through the
        // empty optional would be undefined.
        if (!got) continue;
        EXPECT_EQ(got->slope, c.want->slope);
        EXPECT_EQ(got->tf_ref, c.want->tf_ref);
        // The toe radius may be the result of a scaling, so it is compared within a few units in
        // the last place; slope and tf_ref must match exactly.
        EXPECT_DOUBLE_EQ(got->r2, c.want->r2);
        EXPECT_EQ(got->text, c.want->text);
        // The cases with details name only the first four members, so r is expected to keep its
        // default value.
        EXPECT_EQ(got->r, c.want->r);
    }
}

TEST(Nc1InterpreterHeader, HeightAndWidthSwapped) {
    // Sets only the profile name and the contours. The header's dimensions are handed to
    // header_hb_fix separately, so they stay at their defaults in the part.
    auto part = [](const char* profile, std::vector<nc1::Contour> contours) {
        nc1::Part p;
        p.header.profile_name = QString::fromUtf8(profile);
        p.contours = std::move(contours);
        return p;
    };
    // A swap is a NOTE when web, flange and catalogue all speak for it. If one of them is missing
    // or does not give the swapped pair, the same change is marked APPROX.
    const QString swap_note = QStringLiteral(
        "NOTE: header height / width are swapped (h 300 / b 290; the AK of the web reaches 290 and the flange AK 300; "
        "the catalog gives 290 x 300): h = 290, b = 300 used");
    const QString tf_note = QStringLiteral(
        "APPROX: header flange thickness 8.5 repeats the web thickness; catalog HE 300 A has 14 (web 8.5, same section "
        "290 x 300): tf = 14 used");
    struct Case {
        const char* name;
        const char* code;
        nc1::Part part;
        double h, b, tf, tw;
        HeaderFix want;
    };
    // The web reaches 290 and the flanges 300, which contradicts a header of h 300 and b 290.
    const std::vector<nc1::Contour> full = {ak("v", 290), ak("o", 300), ak("u", 300)};
    const Case cases[] = {
        {"HE 300 A with both pieces of evidence", "I", part("HEA300", full), 300, 290, 8.5, 8.5,
         {290, 300, 14, {swap_note, tf_note}}},
        {"no web contour", "I", part("HEA300", {ak("o", 300), ak("u", 300)}), 300, 290, 8.5, 8.5,
         {290, 300, 14,
          {"APPROX: header height / width are swapped (h 300 / b 290; the AK of the web reaches nan and the flange AK 300; "
           "the catalog gives 290 x 300): h = 290, b = 300 used",
           tf_note}}},
        {"unknown profile, both faces", "I", part("XYZ300", full), 300, 290, 8.5, 8.5,
         {290, 300, 8.5,
          {"APPROX: header height / width are swapped (h 300 / b 290; the AK of the web reaches 290 and the flange AK "
           "300): h = 290, b = 300 used"}}},
        {"web only, no catalogue entry", "I", part("XYZ300", {ak("v", 290)}), 300, 290, 8.5, 8.5, {300, 290, 8.5, {}}},
        {"the catalogue confirms the header", "I", part("HEA300", {ak("v", 300), ak("o", 290)}), 290, 300, 14, 8.5,
         {290, 300, 14, {}}},
        {"a square entry raises no objection", "I", part("HEB300", {ak("v", 290)}), 300, 290, 19, 11,
         {290, 300, 19,
          {"APPROX: header height / width are swapped (h 300 / b 290; the AK of the web reaches 290 and the flange AK "
           "nan; the catalog gives 300 x 300): h = 290, b = 300 used"}}},
        {"close h and b: flange thickness only", "I", part("HEB300", {}), 300, 300, 11, 11,
         {300, 300, 19,
          {"APPROX: header flange thickness 11 repeats the web thickness; catalog HE 300 B has 19 (web 11, same section "
           "300 x 300): tf = 19 used"}}},
        {"channel: swapped, flange never repaired", "U", part("UPN320", {ak("v", 320), ak("o", 100), ak("u", 100)}), 100,
         320, 14, 14,
         {320, 100, 14,
          {"NOTE: header height / width are swapped (h 100 / b 320; the AK of the web reaches 320 and the flange AK 100; "
           "the catalog gives 320 x 100): h = 320, b = 100 used"}}},
        {"angle", "L", part("HEA300", full), 300, 290, 8.5, 8.5, {300, 290, 8.5, {}}},
        {"zero width", "I", part("HEA300", full), 300, 0, 8.5, 8.5, {300, 0, 8.5, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderFix got = header_hb_fix(QString::fromUtf8(c.code), c.part, c.h, c.b, c.tf, c.tw, 27);
        EXPECT_EQ(got.h, c.want.h);
        EXPECT_EQ(got.b, c.want.b);
        EXPECT_EQ(got.tf, c.want.tf);
        // The whole list is compared, so the order matters too: the swap is reported before the
        // flange thickness.
        EXPECT_EQ(got.notes, c.want.notes);
    }

    // Arc starts and info rows are no evidence.
    nc1::Part p;
    nc1::Contour web = ak("v", 290);
    // Both added rows reach higher than 290, so the maximum would change at once if a suffixed row
    // or the start of an arc were counted.
    web.points.push_back(nc1_interpreter_header_cp(0, 500, 0, "w"));
    web.points.push_back(nc1_interpreter_header_cp(0, 400, 12));
    // The face "o" has only an IK here. Cutouts are no evidence for the outer size, so the flanges
    // have no maximum at all.
    p.contours = {web, ak("o", 7, "IK")};
    EXPECT_EQ(_ak_ymax(p, QStringLiteral("vh")), 290.0);
    EXPECT_EQ(_ak_ymax(p, QStringLiteral("ou")), std::nullopt);
    nc1::Contour arcs_only;
    arcs_only.kind = QStringLiteral("AK");
    arcs_only.face = QStringLiteral("o");
    arcs_only.points = {nc1_interpreter_header_cp(0, 1, 5), nc1_interpreter_header_cp(1, 2, 0, "t")};
    // Here the face does have an AK, but each of its rows is ruled out. The answer must again be
    // empty and not a zero that could pass for a measured size.
    p.contours = {arcs_only};
    EXPECT_EQ(_ak_ymax(p, QStringLiteral("ou")), std::nullopt);
}

TEST(Nc1InterpreterHeader, BevelsAndTubesAsPlates) {
    struct Bevel {
        std::vector<double> extra;
        const char* kind;
        bool bevelled;
    };
    // Angles sit at the even positions of the columns and depths at the odd ones: {0, 5} has a
    // depth but no angle, while {0, 0, -30} has its angle in the second pair. An angle of 0.01 is
    // too small to count. The AK and IK contours are looked at, the KA is not.
    const Bevel bevels[] = {
        {{0.0, 5.0}, "AK", false}, {{0.0, 0.0, -30.0}, "AK", true}, {{0.01}, "AK", false},
        {{30}, "IK", true},        {{30}, "KA", false},             {{}, "AK", false},
    };
    for (const Bevel& b : bevels) {
        nc1::Part p;
        nc1::Contour c = ak("v", 100, b.kind);
        // Only the third row gets the columns, so one bevelled row anywhere in the contour has to
        // be enough.
        c.points[2].extra = b.extra;
        p.contours = {c};
        EXPECT_EQ(has_bevels(p), b.bevelled) << b.kind;
    }
    struct Tube {
        std::optional<QString> name;
        double h;
        std::optional<double> d;
    };
    // A tube is recognised by its unrolled width: π·26.9 = 84.51 fits a plate height of 84.5, but
    // not 86. Prefixes are read in either case, and a comma serves as decimal point. A NaN height,
    // a zero diameter and a number of 400 digits, which is beyond the range of a double, all give
    // no tube.
    const Tube tubes[] = {
        {"RO26.9/2.6", 84.5, 26.9},  {"RO26.9/2.6", 86, std::nullopt}, {" ro 26,9x2,6", 84.5, 26.9},
        {"ROHR 26.9", 84.5, 26.9},   {"ROR26.9", 84.5, 26.9},          {"CHS 168.3x8", 528.7, 168.3},
        {"tube26.9", 84.5, 26.9},    {"PL10*200", 31.4, std::nullopt},  {"", 0, std::nullopt},
        {std::nullopt, 0, std::nullopt}, {"RO0", 0, std::nullopt},     {"RO 26.9", NAN, std::nullopt},
        {"RO" + QString(400, QLatin1Char('9')), 84.5, std::nullopt},
    };
    for (const Tube& t : tubes) EXPECT_EQ(tube_as_plate(t.name, t.h), t.d) << t.name.value_or("<none>").toStdString();
}

TEST(Nc1InterpreterPlate, Thickness) {
    const QString agreeing = QStringLiteral(" (they agree with each other and not with b)");
    // The figures follow the parameter order of plate_thickness: fields b, web and flange, then
    // the name, the plate height and the weight per area.
    struct Case {
        const char* name;
        double b, tw, tf;
        std::optional<QString> profile;
        double h, kg;
        PlateThickness want;
    };
    // The weight counts as steel at 7.85 kg per m² and mm, so 39.25 means 5 mm. Field b is
    // overruled when other sources agree against it, but two header fields alone are not enough:
    // 10 and 10 leave b at 8. If b repeats the plate width, a thin web field replaces it; 280 is
    // not thin, so 300 stays. A negative b ends in 0 with an empty label, whatever the other
    // fields say.
    const Case cases[] = {
        {"evidence overrules b", 5.34, 5, 5, "BL5*300", 300, 39.25,
         {5.0, "name, weight per area, web-thickness field, flange-thickness field" + agreeing}},
        {"evidence agrees with b", 5.0, 5, 5, "BL5*300", 300, 39.25, {5.0, "b"}},
        {"two fields alone never overrule b", 8, 10, 10, "PL", 300, 0, {8.0, "b"}},
        {"BOCAD: thickness in the web field", 0, 12, 0, "", 300, 0, {12.0, "web-thickness field"}},
        {"b repeats the width", 300, 10, 0, "PL300", 300, 0, {10.0, "web-thickness field (field b equals the plate width)"}},
        {"b repeats the width, no thin field", 300, 280, 0, "PL300", 300, 0, {300.0, "b"}},
        {"flange field", 0, 0, 6, "", 300, 0, {6.0, "flange-thickness field"}},
        {"profile name", 0, 0, 0, "BL12", 100, 0, {12.0, "profile name"}},
        {"negative field", -1, 5, 5, "BL5", 100, 0, {0.0, ""}},
        {"nothing", 0, 0, 0, "PL", 100, 0, {0.0, ""}},
        {"mean rounded to 3 places", 8, 5.01, 0, "BL5*300", 300, 0, {5.005, "name, web-thickness field" + agreeing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlateThickness got = plate_thickness(c.b, c.tw, c.tf, c.profile, c.h, c.kg);
        // An exact comparison, which also holds the rounding: the mean of 5 and 5.01 must be the
        // same double as the literal 5.005.
        EXPECT_EQ(got.t, c.want.t);
        EXPECT_EQ(got.label, c.want.label);
    }
    struct Name {
        std::optional<QString> name;
        double h, t;
    };
    // A number equal to the plate height h is taken for the width and passed over, so "BL10*220"
    // and "BL220*10" both give 10, and "BL15" on a plate 15 high gives nothing. Inch sizes are
    // multiplied by 25.4: 1-1/4 is 1.25·25.4 = 31.75. Zero stands for a name that states no
    // thickness.
    const Name names[] = {
        {"BL10*220", 220, 10},
        {"TRBL5", 0, 5},
        {"PL12,5x300", 300, 12.5},
        {"BL220*10", 220, 10},
        {"S355 BL10", 200, 355},
        {"BL15", 15, 0.0},
        {"PLATE", 100, 0.0},
        {"10.5.3", 0, 10.5},
        {std::nullopt, 0, 0.0},
        {"BL0.4", 0, 0.0},
        {"PL" + QString(400, QLatin1Char('9')), 0, 0.0},
        {QStringLiteral("BL") + QChar(0x0668), 0, 8.0},
        // Inches: a fraction is no two numbers, and its first digits no
        // millimetres; a number over another that is no inch fraction
        // states nothing.
        {"PL1/2", 0, 12.7},
        {"PL 1-1/4X8", 0, 31.75},
        {"PL1 1/4", 0, 31.75},
        {"PL3/8\"", 0, 9.525},
        {"PL0.5\"X10", 0, 12.7},
        {"PL10/12", 0, 0.0},
        {"PL1/0", 0, 0.0},
        {"PL5/4", 0, 0.0},
    };
    for (const Name& n : names) EXPECT_EQ(_name_thickness(n.name, n.h), n.t) << n.name.value_or("<none>").toStdString();
}

TEST(Nc1InterpreterPlate, OutlineChoiceAndKeys) {
    const Pts full = {pt(0, 0), pt(1000, 0), pt(1000, 300), pt(0, 300)};
    // The notch is 100 wide and 50 deep in the upper edge. It leaves the bounding box at 1000 x
    // 300, so the box cannot tell the two outlines apart; only the area, 295,000 against 300,000,
    // or a hole can.
    const Pts notched = {pt(0, 0), pt(1000, 0), pt(1000, 300), pt(500, 300), pt(500, 250), pt(400, 250), pt(400, 300),
                         pt(0, 300)};
    const Pts short_one = {pt(0, 0), pt(999, 0), pt(999, 300), pt(0, 300)};
    nc1::Hole in;
    // This hole lies in the middle of the notch: inside the full outline, outside the notched one.
    in.x = 450;
    in.y = 280;
    in.diameter = 18;
    nc1::Hole tiny = in;
    // Far outside both outlines, so it would rule out each of them if its diameter of 0.5 were not
    // too small to count.
    tiny.x = 2000;
    tiny.diameter = 0.5;
    struct Case {
        const char* name;
        std::vector<OutlineCandidate> cands;
        std::vector<FaceHole> holes;
        OutlineChoice want;
    };
    const QString larger = QStringLiteral("larger outline (both agree with the header and the holes)");
    // The index refers to the position in the candidate list. First the bounding box and the holes
    // decide; only if the candidates are equal on both does the larger area win. A single
    // candidate is returned with the same reason as a tie. An outline 1 mm short of the header
    // already loses to one that fits.
    const Case cases[] = {
        {"both fit: the larger", {{"v", notched}, {"h", full}}, {}, {1, larger}},
        {"single candidate", {{"v", notched}}, {}, {0, larger}},
        {"one is 1 mm short", {{"v", short_one}, {"h", notched}}, {}, {1, "bounding box = header length x width"}},
        {"one is 1 mm short, with holes", {{"v", short_one}, {"h", full}}, {{"v", tiny}},
         {1, "bounding box = header length x width and holes inside"}},
        {"a hole in the notch", {{"v", notched}, {"h", full}}, {{"v", in}}, {1, "bounding box = header length x width and holes inside"}},
        {"a small hole changes nothing", {{"v", full}, {"h", notched}}, {{"v", tiny}}, {0, larger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineChoice got = pick_plate_outline(c.cands, 1000, 300, c.holes);
        EXPECT_EQ(got.index, c.want.index);
        EXPECT_EQ(got.reason, c.want.reason);
    }

    // Coordinates are rounded to two places: 10.001 and 10.004 both become 10.00 and share a key.
    // The third list is the same triangle begun at another corner, and its key differs because the
    // order of points is kept.
    const Pts a = {pt(10.001, 5), pt(20, 5), pt(20, 15)};
    const Pts b = {pt(10.004, 5), pt(20, 5), pt(20, 15)};
    const Pts other_start = {pt(20, 5), pt(20, 15), pt(10.001, 5)};
    EXPECT_EQ(_key_pts(a), _key_pts(b));
    EXPECT_NE(_key_pts(a), _key_pts(other_start));
    const Pts neg = {pt(-0.001, 1)};
    const Pts zero = {pt(0, 1)};
    std::set<PointKey> seen{_key_pts(zero)};
    EXPECT_TRUE(seen.count(_key_pts(neg)));
    // The set lookup cannot show this, because -0.0 and 0.0 compare equal; the sign has to be
    // asked for by itself.
    EXPECT_FALSE(std::signbit(_key_pts(neg)[0].first));
    // 1.005 has no exact double and lies slightly below, so it rounds to 1.0. The value 0.125 is
    // an exact tie and goes to the even digit, 0.12 and not 0.13.
    EXPECT_EQ(_key_pts(std::vector<Pt>{pt(1.005, 0.125)})[0], (std::pair<double, double>{1.0, 0.12}));
}

}  // namespace

}  // namespace nc1_interpreter_header_test
