// The SolidSpec builder's entry and header stage: type routes, round
// bars, the second header length, settings and patterns, header refusals,
// thickness completion, radius clamps, plate thickness, wall thicknesses and
// the faces of contours and holes.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include "nc1/builder/tests/nc1_build_text.hpp"

namespace nc1_interpreter_build_entry_test {

using namespace nc1::interpreter;
using namespace nc1::builder;

using buildtext::Hdr;

namespace {

SolidSpec nc1_interpreter_build_entry_build(const Hdr& h, const QString& blocks = QString(), const SpecOptions& o = {}) {
    nc1::Part p = buildtext::part(h, blocks);
    return spec_from_part(p, o);
}

QString reason(const Hdr& h, const QString& blocks = QString(), const SpecOptions& o = {}) {
    return buildtext::refusal(buildtext::part(h, blocks), o).reason();
}

Hdr channel() {
    Hdr h;
    h.profile = "UPN200x";
    h.code = "U";
    h.h = "200";
    h.b = "75";
    h.tf = "11.5";
    h.tw = "8.5";
    h.r = "11.5";
    return h;
}

TEST(Nc1InterpreterBuildEntry, TypeCodesAndRoutes) {
    Hdr c = channel();
    c.code = "c";
    const SolidSpec sc = nc1_interpreter_build_entry_build(c);
    EXPECT_EQ(sc.code, "U");
    ASSERT_FALSE(sc.warnings.isEmpty());
    EXPECT_EQ(sc.warnings[0], "APPROX: type C modelled like U (no CAD sample, assumption)");

    struct So {
        const char* profile;
        const char* outcome;
    };
    const So sos[] = {
        {"T120", "OK T"},
        {"  t 80x8", "OK T"},
        {"TUBE60", "REFUSED: SO profile 'TUBE60' has no PR block and is no catalog section"},
        {"SHS40", "REFUSED: SO profile 'SHS40' has no PR block and is no catalog section"},
    };
    for (const So& s : sos) {
        Hdr h;
        h.code = "SO";
        h.profile = s.profile;
        h.h = "100";
        h.b = "80";
        h.tf = "8";
        h.tw = "6";
        h.r = "0";
        EXPECT_TRUE(buildtext::outcome(buildtext::part(h)).startsWith(s.outcome)) << s.profile;
    }
    Hdr t;
    t.code = "SO";
    t.profile = "T120";
    t.h = "120";
    t.b = "120";
    t.tf = "13";
    t.tw = "13";
    t.r = "10";
    EXPECT_EQ(nc1_interpreter_build_entry_build(t).warnings[0], "NOTE: type SO with the T profile name T120: modelled as a T section from the header");

    Hdr none;
    none.code = "";
    EXPECT_EQ(reason(none), "profile type '' not supported: the header's type-code field is empty");
    none.code = "Z";
    EXPECT_EQ(reason(none), "profile type 'Z' not supported");
    // A length where the type code belongs: the refusal names the field and
    // what the profile and length fields hold, so the shifted header shows.
    none.code = "6000";
    none.profile = "15";
    none.L = "300";
    EXPECT_EQ(reason(none), "profile type '6000' not supported: the header's type-code field holds a number, so the "
                            "header lines are not in the DSTV order (the profile field holds '15', the length field "
                            "300)");
}

TEST(Nc1InterpreterBuildEntry, BendBlocksOfPlatesAndSections) {
    const QString ka1 = QStringLiteral("KA\n  0 100 1000 100 90\n");
    Hdr plate;
    plate.profile = "PL10";
    plate.code = "B";
    plate.b = "10";
    plate.tf = "0";
    plate.tw = "0";
    SpecOptions flat;
    flat.fold = false;
    const SolidSpec sp = nc1_interpreter_build_entry_build(plate, ka1, flat);
    EXPECT_TRUE(sp.warnings.contains(
        "SKIPPED: bend block KA (1 line group(s)) not folded - the flat blank (unrolled, as cut) is modelled"));
    EXPECT_FALSE(sp.bend_plate);
    const SolidSpec si = nc1_interpreter_build_entry_build(Hdr{}, ka1 + ka1);
    EXPECT_EQ(si.code, "I");
    EXPECT_TRUE(si.warnings.contains(
        "SKIPPED: bend block KA (2 line group(s)) not folded - the flat blank (unrolled, as cut) is modelled"));
}

TEST(Nc1InterpreterBuildEntry, RoundBars) {
    Hdr bar;
    bar.code = "RU";
    bar.profile = "RD20";
    bar.L = "1200";
    bar.h = "0";
    bar.b = "20";
    // The bar takes the tube path: a solid bar of the header length.
    const SolidSpec b = nc1_interpreter_build_entry_build(bar);
    EXPECT_EQ(b.code, "RO");
    EXPECT_TRUE(b.solid_bar);
    ASSERT_TRUE(b.tube && b.tube->plane_start && b.tube->plane_end);
    EXPECT_EQ(b.tube->plane_end->x0, 1200.0);
    bar.L = "0";
    EXPECT_EQ(reason(bar), "header without dimensions (RU: L=0 D=20)");
    // A bar whose bend rows cannot be read goes on straight, with the line.
    bar.L = "1200";
    const SolidSpec kb = nc1_interpreter_build_entry_build(bar, QStringLiteral("KA\n  v 1 2\n"));
    EXPECT_TRUE(kb.tube && !kb.tube->bends);
    EXPECT_EQ(kb.L, 1200.0);
}

TEST(Nc1InterpreterBuildEntry, SecondHeaderLength) {
    struct Case {
        const char* code;
        const char* L;
        bool note;
    };
    const Case cases[] = {{"I", "6000,6000.4", false}, {"I", "6000,6012", true}, {"B", "6000,6012", false},
                          {"I", "6000,5990", false}};
    for (const Case& c : cases) {
        Hdr h;
        h.code = c.code;
        h.L = c.L;
        if (QString(c.code) == "B") h.b = "10", h.profile = "PL10";
        const SolidSpec s = nc1_interpreter_build_entry_build(h);
        const QString note = "NOTE: the header carries a second length 6012 (+12.00 mm against the part length 6000): "
                             "read as the stock (saw) length; the part is built to the first length / the AK";
        EXPECT_EQ(s.warnings.contains(note), c.note) << c.code << " " << c.L;
        EXPECT_EQ(s.L, 6000.0);
    }
    // Two builds of one part are independent records.
    nc1::Part p = buildtext::part(Hdr{});
    SolidSpec a = spec_from_part(p);
    a.warnings.prepend("NOTE: the caller's own line");
    a.faces.at("v").ak.clear();
    const SolidSpec b = spec_from_part(p);
    EXPECT_FALSE(b.warnings.contains("NOTE: the caller's own line"));
    EXPECT_EQ(b.faces.at("v").ak.size(), 4u);
}

TEST(Nc1InterpreterBuildEntry, SettingsAndPatterns) {
    struct Env {
        const char* value;
        bool on;
    };
    const Env envs[] = {{nullptr, true}, {"1", true}, {"", true}, {"false", true}, {"00", true}, {"0 ", true}, {"0", false}};
    for (const Env& e : envs) EXPECT_EQ(bend_plates_from(e.value), e.on) << (e.value ? e.value : "(unset)");

    struct Name {
        const char* name;
        bool t, fastener;
    };
    const Name names[] = {
        {"T 80", true, false},       {"t100x10", true, false},    {"TUBE60", false, false},
        {"BOLT M16", false, true},   {"nut_M12", false, true},    {"BOLTED", false, false},
        {"BOLT", false, false},      {" washer 12", false, true}, {"Skrutka8", false, true},
        {"T", false, false},
    };
    for (const Name& n : names) {
        EXPECT_EQ(is_t_name(n.name), n.t) << n.name;
        EXPECT_EQ(is_fastener(n.name), n.fastener) << n.name;
    }
    EXPECT_EQ(SINGLE_WALL, (QStringList{"I", "U", "L", "T"}));
    EXPECT_EQ(tube_face("u")->n, (std::array<double, 2>{0, -1}));
    EXPECT_EQ(tube_face("h")->sign, 1);
    EXPECT_EQ(tube_face("x"), nullptr);
    try {
        throw Unsupported(QStringLiteral("a reason"));
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "a reason");
        EXPECT_EQ(e.type_name(), "Unsupported");
    }
}

TEST(Nc1InterpreterBuildHeader, RefusalsCompletionAndClamps) {
    struct Case {
        const char* what;
        Hdr h;
        const char* outcome;        // "OK" or the refusal
        double r;                   // the record's r when built
        const char* warning;        // a line the record holds, or ""
    };
    const auto H = [](const char* code, const char* h, const char* b, const char* tf, const char* tw, const char* r) {
        Hdr x;
        x.code = code;
        x.profile = "X";
        x.h = h;
        x.b = b;
        x.tf = tf;
        x.tw = tw;
        x.r = r;
        return x;
    };
    const Case cases[] = {
        {"I clamp", H("I", "200", "100", "10", "6", "60"), "OK", 46.95, "APPROX: root radius 60 clamped to 46.95"},
        {"U keeps", H("U", "200", "100", "10", "6", "60"), "OK", 60, ""},
        {"web from flange", H("I", "200", "100", "10", "0", "5"), "OK", 5,
         "WARN: web thickness missing, using flange thickness 10: the catalogue has no row of the section 'X' with "
         "the header's h 200, b 100 and flange thickness 10"},
        {"no thickness", H("I", "200", "100", "0", "0", "5"), "header without thicknesses", 0, ""},
        {"2 tf = h", H("I", "100", "100", "50", "6", "5"), "inconsistent header: h=100 b=100 tf=50 tw=6", 0, ""},
        {"T tf = h", H("T", "100", "100", "100", "6", "5"), "inconsistent T header: h=100 b=100 tf=100 tw=6", 0, ""},
        {"L legs", H("L", "100", "8", "8", "8", "5"), "inconsistent L header: h=100 b=8 tf=8 tw=8", 0, ""},
        {"M walls", H("M", "100", "50", "5", "25", "5"), "inconsistent M header: h=100 b=50 tf=5 tw=25", 0, ""},
        {"M corner", H("M", "100", "50", "4", "4", "30"), "OK", 24.95, "APPROX: corner radius 30 clamped to 24.95"},
        {"M corner 25", H("M", "100", "50", "4", "4", "25"), "OK", 25, ""},
        {"T clamp", H("T", "100", "100", "10", "10", "50"), "OK", 44.95, "APPROX: root radius 50 clamped to 44.95"},
        {"no length", H("I", "200", "100", "10", "6", "5"), "", 0, ""},
        {"RO width 0", H("RO", "60.3", "0", "4", "4", "0"), "header without dimensions (L=1000 h=60.3 b=0)", 0, ""},
        {"plate from tw", H("B", "200", "0", "0", "10", "0"), "OK", 0,
         "NOTE: plate thickness 10 taken from the web-thickness field (header field b is 0)"},
        {"plate no thickness", H("B", "200", "0", "0", "0", "0"), "header without dimensions (L=1000 h=200 b=0)", 0,
         ""},
        {"plate thicker than wide", H("B", "10", "196.451", "0", "10", "0"),
         "inconsistent plate header: thickness 196.451 larger than the width h=10", 0, ""},
    };
    for (Case c : cases) {
        if (QString(c.what) == "no length") {
            c.h.L = "0";
            c.outcome = "header without dimensions (L=0 h=200 b=100)";
        }
        nc1::Part p = buildtext::part(c.h);
        if (QString(c.outcome) != "OK") {
            EXPECT_EQ(buildtext::refusal(p).reason(), c.outcome) << c.what;
            continue;
        }
        const SolidSpec s = spec_from_part(p);
        EXPECT_NEAR(s.r, c.r, 1e-12) << c.what;
        if (*c.warning) {
            EXPECT_TRUE(s.warnings.contains(c.warning)) << c.what << "\n" << s.warnings.join("\n").toStdString();
        }
    }

    // Non-finite header values never pass a guard.
    nc1::Part p = buildtext::part(H("I", "200", "100", "10", "6", "5"));
    p.header.length = NAN;
    EXPECT_EQ(buildtext::refusal(p).reason(), "header without dimensions (L=nan h=200 b=100)");
    p = buildtext::part(H("I", "200", "100", "10", "6", "5"));
    p.header.flange_thickness = NAN;
    p.header.web_thickness = NAN;
    EXPECT_EQ(buildtext::refusal(p).reason(), "header without thicknesses");
    p = buildtext::part(H("I", "200", "100", "10", "6", "5"));
    p.header.radius = NAN;
    EXPECT_TRUE(spec_from_part(p).warnings.contains("APPROX: root radius nan clamped to 46.95"));
}

// A thickness the header leaves out (0) comes from the catalogue row of the
// section the header names when that row has the header's height, width and
// other thickness; otherwise the other thickness stands in for it, and the
// walls of that kind are then not the part's: a WARN. One below zero is
// replaced the same way, named as below zero (and by the reader, a WARN).
TEST(Nc1InterpreterBuildHeader, MissingThicknessFromTheCatalogue) {
    struct Case {
        const char* profile;
        const char* code;
        const char* h;
        const char* b;
        const char* tf;
        const char* tw;
        double want_tf, want_tw;
        const char* note;
    };
    const Case cases[] = {
        {"IPE 300", "I", "300", "150", "0", "7.1", 10.7, 7.1,
         "NOTE: flange thickness missing: 10.7 taken from the catalogue's IPE 300 (h 300, b 150 and web thickness 7.1 "
         "as in the header)"},
        {"IPE 300", "I", "300", "150", "-10.7", "7.1", 10.7, 7.1,
         "NOTE: flange thickness -10.7 below zero: 10.7 taken from the catalogue's IPE 300 (h 300, b 150 and web "
         "thickness 7.1 as in the header)"},
        {"I300X", "I", "300", "150", "7.1", "-7.1", 7.1, 7.1,
         "WARN: web thickness -7.1 below zero, using flange thickness 7.1: the catalogue has no row of the section "
         "'I300X' with the header's h 300, b 150 and flange thickness 7.1"},
        {"HEA240", "I", "230", "240", "12", "0", 12, 7.5,
         "NOTE: web thickness missing: 7.5 taken from the catalogue's HE 240 A (h 230, b 240 and flange thickness 12 "
         "as in the header)"},
        {"UPN 160", "U", "160", "65", "0", "7.5", 10.5, 7.5,
         "NOTE: flange thickness missing: 10.5 taken from the catalogue's UPN 160 (h 160, b 65 and web thickness 7.5 "
         "as in the header)"},
        // A row of other dimensions is not the part's section.
        {"IPE 300", "I", "300", "150", "0", "9", 9, 9,
         "WARN: flange thickness missing, using web thickness 9: the catalogue has no row of the section 'IPE 300' "
         "with the header's h 300, b 150 and web thickness 9"},
        {"IPE 300", "I", "270", "135", "0", "7.1", 7.1, 7.1,
         "WARN: flange thickness missing, using web thickness 7.1: the catalogue has no row of the section 'IPE 300' "
         "with the header's h 270, b 135 and web thickness 7.1"},
        {"I300X", "I", "300", "150", "0", "7.1", 7.1, 7.1,
         "WARN: flange thickness missing, using web thickness 7.1: the catalogue has no row of the section 'I300X' "
         "with the header's h 300, b 150 and web thickness 7.1"},
    };
    for (const Case& c : cases) {
        Hdr h;
        h.profile = c.profile;
        h.code = c.code;
        h.h = c.h;
        h.b = c.b;
        h.tf = c.tf;
        h.tw = c.tw;
        h.r = "15";
        h.kgm = "0";
        nc1::Part p = buildtext::part(h);
        const SolidSpec s = spec_from_part(p);
        EXPECT_EQ(s.tf, c.want_tf) << c.profile << " tf " << c.tf;
        EXPECT_EQ(s.tw, c.want_tw) << c.profile << " tf " << c.tf;
        EXPECT_TRUE(s.warnings.contains(c.note)) << c.profile << "\n" << s.warnings.join("\n").toStdString();
    }
}

TEST(Nc1InterpreterBuildHeader, WallsFacesAndDims) {
    // An angle without flange thickness: its leg u takes the web's.
    Hdr l;
    l.code = "L";
    l.profile = "L80x8";
    l.h = "80";
    l.b = "80";
    l.tf = "0";
    l.tw = "8";
    l.r = "10";
    const SolidSpec sl = nc1_interpreter_build_entry_build(l, buildtext::rect("AK", "o", 0, 1000, 0, 80));
    EXPECT_EQ(sl.tf, 0.0);
    EXPECT_EQ(sl.faces.at("u").t, 8.0);
    EXPECT_EQ(sl.faces.keys(), (std::vector<QString>{"v", "u"}));
    // Its AK written on o is built on u.
    EXPECT_EQ(sl.faces.at("u").ak.size(), 4u);
    EXPECT_EQ(sl.faces.at("u").ak[1].x, 1000.0);

    // A plate's contour written on h is built on v, in the frame of h.
    Hdr b;
    b.code = "B";
    b.profile = "PL10";
    b.h = "200";
    b.b = "10";
    const SolidSpec sb = nc1_interpreter_build_entry_build(b, buildtext::rect("AK", "h", 0, 1000, 0, 200));
    EXPECT_EQ(sb.faces.at("v").frame, "h");

    // Operations on faces the section does not have, sorted by letter.
    Hdr t;
    t.code = "T";
    t.profile = "T100";
    t.h = "100";
    t.b = "100";
    t.tf = "11";
    t.tw = "11";
    t.r = "5";
    const SolidSpec st = nc1_interpreter_build_entry_build(t, buildtext::rect("IK", "u", 100, 200, 10, 50) +
                                      QStringLiteral("BO\n  u 500 50 22\n"));
    EXPECT_TRUE(st.warnings.contains("SKIPPED: 2 operation(s) on face 'u', which does not exist on a T profile"));
    const SolidSpec sbo = nc1_interpreter_build_entry_build(b, buildtext::rect("IK", "u", 100, 200, 10, 50) + buildtext::rect("IK", "o", 100, 200, 10, 50));
    const qsizetype io = sbo.warnings.indexOf("SKIPPED: 1 operation(s) on face 'o', which does not exist on a B profile");
    const qsizetype iu = sbo.warnings.indexOf("SKIPPED: 1 operation(s) on face 'u', which does not exist on a B profile");
    EXPECT_GE(io, 0);
    EXPECT_GT(iu, io);
    const SolidSpec slo = nc1_interpreter_build_entry_build(l, buildtext::rect("IK", "o", 100, 200, 10, 50) + buildtext::rect("IK", "h", 100, 200, 10, 50));
    for (const QString& w : slo.warnings) EXPECT_FALSE(w.contains("which does not exist")) << w.toStdString();

    // dims replace the header's thicknesses and radius.
    Hdr i;
    i.tf = "10.2";
    i.tw = "6.2";
    SpecOptions o;
    o.dims = std::array<double, 3>{10.7, 7.1, 15};
    const SolidSpec sd = nc1_interpreter_build_entry_build(i, QString(), o);
    EXPECT_EQ(sd.tf, 10.7);
    EXPECT_EQ(sd.tw, 7.1);
    EXPECT_EQ(sd.r, 15.0);
    EXPECT_EQ(sd.faces.at("v").t, 7.1);
    EXPECT_EQ(sd.faces.at("o").t, 10.7);
    // swap_tf_tw exchanges the header's two thicknesses first.
    SpecOptions sw;
    sw.swap_tf_tw = true;
    const SolidSpec ss = nc1_interpreter_build_entry_build(i, QString(), sw);
    EXPECT_EQ(ss.tf, 6.2);
    EXPECT_EQ(ss.faces.at("v").t, 10.2);

    // A developed tube written as a plate takes the tube route; h 80 stays
    // a plate.
    Hdr dev;
    dev.code = "B";
    dev.profile = "RO26.9/2.6";
    dev.h = "84.5";
    dev.b = "2.6";
    dev.tw = "2.6";
    EXPECT_EQ(nc1_interpreter_build_entry_build(dev).code, "RO");
    EXPECT_EQ(reason(dev, QStringLiteral("KA\n  v 0 10 100 10 90\n")), "bend block KA (bent tube) - not modelled");
    dev.h = "80";
    EXPECT_EQ(nc1_interpreter_build_entry_build(dev).code, "B");
}

}  // namespace

}  // namespace nc1_interpreter_build_entry_test
