// Special profiles (PR sections, the channel reading, refusals), the round
// tube path, and the exact end angles from an IFC model.

#include <gtest/gtest.h>

#include <array>

#include "base/py/pynum.hpp"

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "nc1/bend.hpp"
#include "nc1/builder/build_tube.hpp"
#include "nc1/builder/build_tube_detail.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "nc1/builder/builder_detail.hpp"

namespace nc1_interpreter_build_so_tube_test {

using namespace nc1::interpreter;
using namespace nc1::builder;

using buildtext::Hdr;

namespace {

Hdr so_hdr(const char* profile = "ZS175*1.5") {
    Hdr h;
    h.code = "SO";
    h.profile = profile;
    h.L = "1000";
    h.h = "175";
    h.b = "70";
    h.tf = "0";
    h.tw = "0";
    h.r = "0";
    h.kgm = "4.4";
    return h;
}

QString pr(const QStringList& rows) { return QStringLiteral("PR\n") + rows.join('\n') + QLatin1Char('\n'); }

const QStringList kRect{"+ 0 0 0", "+ 100 0 0", "+ 100 50 0", "+ 0 50 0", "+ 0 0 0"};

TEST(Nc1InterpreterBuildSo, PrLoops) {
    struct Case {
        const char* what;
        QString text;  // the whole file
        std::vector<std::pair<int, size_t>> loops;  // sign, points
    };
    const QString head = buildtext::text(so_hdr()).chopped(3);  // without EN
    const Case cases[] = {
        {"closed by the repeat", head + pr(kRect) + "EN\n", {{1, 4}}},
        {"figures with a comma are no points",
         head + pr({"+ 0,0 0,0 0", "+ 100,0 0,0 0", "+ 100,0 50,0 0", "+ 0 50,0 0"}) + "EN\n",
         {}},
        {"inner loop by its sign",
         head + pr({"+ 0 0", "+ 100 0", "+ 100 50", "+ 0 50", "- 10 10", "- 20 10", "- 20 20"}) + "EN\n",
         {{1, 4}, {-1, 3}}},
        {"two closed loops",
         head + pr(kRect + QStringList{"+ 200 0", "+ 300 0", "+ 300 50", "+ 200 0"}) + "EN\n",
         {{1, 4}, {1, 3}}},
        {"merged without the repeat",
         head + pr({"+ 0 0", "+ 100 0", "+ 100 50", "+ 200 0", "+ 300 0", "+ 300 50"}) + "EN\n",
         {{1, 6}}},
        {"sign glued to the number", head + pr({"+5 0 0", "+ 0 0", "+ 100 0", "+ 100 50"}) + "EN\n", {{1, 3}}},
        {"unreadable and non-finite rows",
         head + pr({"+ 0 0", "+ nan 0", "+ inf 5", "+ x 1", "+ 100 0", "+ 100 50"}) + "EN\n",
         {{1, 3}}},
        {"before ST and after EN", pr(kRect) + buildtext::text(so_hdr()) + kRect.join('\n'), {}},
        {"ended by EN", head + pr(kRect) + "EN\n" + kRect.join('\n'), {{1, 4}}},
        {"short loops dropped", head + pr({"+ 0 0", "+ 100 0", "- 1 1", "- 2 2", "- 3 3"}) + "EN\n", {{-1, 3}}},
        // y, z and the radius: a fourth figure has no place in the point.
        {"a point past its form", head + pr({"+ 0 0 0", "+ 100 0 0", "+ 100 50 0 7", "+ 0 50 0"}) + "EN\n", {{1, 3}}},
    };
    for (const Case& c : cases) {
        const std::vector<SectionLoop> loops = pr_loops(parse_text(c.text));
        ASSERT_EQ(loops.size(), c.loops.size()) << c.what;
        for (size_t k = 0; k < loops.size(); ++k) {
            EXPECT_EQ(loops[k].sign, c.loops[k].first) << c.what << k;
            EXPECT_EQ(loops[k].points.size(), c.loops[k].second) << c.what << k;
        }
    }
}

TEST(Nc1InterpreterBuildSo, SectionRecordsAndRefusals) {
    nc1::Part p = buildtext::part(so_hdr(), pr(kRect) + buildtext::rect("AK", "v", 0, 1000, 0, 175) +
                                               QStringLiteral("BO\n  v 500 50 22\n"));
    const SolidSpec s = spec_from_part(p);
    EXPECT_EQ(s.code, "SO");
    EXPECT_EQ(s.section_area, 5000.0);
    EXPECT_TRUE(s.faces.empty());
    ASSERT_EQ(s.holes.size(), 1u);  // drilled on the section's face v
    EXPECT_EQ(s.holes[0].f, "v");
    EXPECT_EQ(s.holes[0].d, 22.0);
    EXPECT_EQ(s.x1, 1000.0);
    EXPECT_EQ(s.angles, (Angles{0, 0, 0, 0}));
    EXPECT_TRUE(s.warnings.contains("NOTE: SO profile ZS175*1.5: section from the PR block (1 loop(s), area 5000.0 mm2), "
                                    "prism of the header length; y / z of the PR rows are used as they are (axis sense not "
                                    "verifiable)"));
    EXPECT_TRUE(s.warnings.contains("SKIPPED: AK block(s) of the SO profile not modelled (the machining views of a "
                                    "cut-out section are not mapped)"));
    for (const QString& w : s.warnings) EXPECT_FALSE(w.startsWith("SKIPPED") && w.contains("PR block")) << w.toStdString();
    const base::Json j = to_ordered_json(s);
    EXPECT_EQ(j.size(), 23u);
    EXPECT_EQ(j.begin().key(), "name");
    EXPECT_EQ(std::prev(j.end()).key(), "section_area");

    struct Bad {
        const char* what;
        Hdr h;
        QStringList rows;
        const char* reason;
    };
    Hdr no_len = so_hdr();
    no_len.L = "0";
    const QString no_section = "SO profile 'ZS175*1.5' has no PR block and is no catalog section: the NC holds only the "
                               "faces parallel to the four view planes (o/u/v/h), the inclined walls / bend radii of the "
                               "cold-formed section are missing, so the section cannot be rebuilt (a PR block, or the "
                               "section in the Velbrant profile catalog, would be needed)";
    const Bad bad[] = {
        {"no length", no_len, kRect, "SO profile without length"},
        {"no area", so_hdr(), {"+ 0 0", "+ 50 0", "+ 100 0"}, "SO profile: the PR loops enclose no area"},
        {"crossing", so_hdr(), {"+ 0 0", "+ 100 0", "+ 100 50", "+ 0 50", "+ 10 -10"}, "SO profile: a PR loop crosses itself"},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(buildtext::refusal(buildtext::part(b.h, pr(b.rows))).reason(), b.reason) << b.what;
    EXPECT_EQ(buildtext::refusal(buildtext::part(no_len)).reason(), no_section);
    // A PR block whose rows are all unreadable (decimal commas, which the
    // reading names) is no missing block: the refusal names its rows.
    const QString commas =
        buildtext::refusal(
            buildtext::part(so_hdr(), pr({"+ 0,0 0,0 0", "+ 100,0 0,0 0", "+ 100,0 50,0 0", "+ 0 50,0 0"})))
            .reason();
    EXPECT_TRUE(commas.startsWith("SO profile 'ZS175*1.5': its PR block has 4 row(s) (lines ")) << commas.toStdString();
    EXPECT_TRUE(
        commas.endsWith("none of them a point of a loop the reading could read (see the rows named "
                        "unreadable): the section cannot be rebuilt"))
        << commas.toStdString();

    struct Name {
        const char* profile;
        const char* h;
        const char* b;
        const char* start;
    };
    const Name names[] = {
        {"NUT M20", "30", "30", "SO part 'NUT M20' is a fastener / part without a section (header h = 30, b = 30)"},
        {"NUT", "30", "30", "SO profile 'NUT' has no PR block"},
        {"NUT", "0", "0", "SO part 'NUT' is a fastener"},
        {"O'BRIEN", "30", "30", "SO profile \"O'BRIEN\" has no PR block"},
        {"Z\u00a0S", "30", "30", "SO profile 'Z\\xa0S' has no PR block"},
    };
    for (const Name& n : names) {
        Hdr h = so_hdr(n.profile);
        h.h = n.h;
        h.b = n.b;
        EXPECT_TRUE(buildtext::refusal(buildtext::part(h)).reason().startsWith(QString::fromUtf8(n.start))) << n.profile;
    }
}

TEST(Nc1InterpreterBuildSo, ThinChannelRebuiltAndRemembered) {
    // AK views with 4 mm strips along the length: a channel 200 x 75 x 4 of
    // 10.739 kg/m.
    const QString views = buildtext::rect("AK", "o", 0, 6000, 0, 4) + buildtext::rect("AK", "u", 0, 6000, 0, 4) +
                          buildtext::rect("AK", "v", 0, 6000, 0, 200) + QStringLiteral("BO\n  v 500 100 22\n");
    Hdr h = so_hdr("C200x75x4");
    h.L = "6000";
    h.h = "200";
    h.b = "75";
    h.kgm = "18.84";
    EXPECT_TRUE(buildtext::refusal(buildtext::part(h, views)).reason().startsWith("SO profile 'C200x75x4' has no PR block"));
    h.kgm = "10.8";
    nc1::Part p = buildtext::part(h, views);
    const SolidSpec s = spec_from_part(p);
    const QString approx = "APPROX: SO profile C200x75x4: no section in the file; built as a channel U 200 x 75, wall 4 "
                           "(the thin edges of the AK views), sharp corners, standard orientation: 10.739 kg/m against "
                           "10.8 in the header; the AK / IK / BO of the file are not used";
    EXPECT_EQ(s.code, "U");
    EXPECT_TRUE(s.code_so);
    ASSERT_FALSE(s.warnings.isEmpty());
    EXPECT_EQ(s.warnings[0], approx);
    EXPECT_EQ(s.warnings.count(approx), 1);
    EXPECT_TRUE(s.holes.empty());
    EXPECT_EQ(s.tf, 4.0);
    // The part is now the channel, and says so on every later build (a
    // caller's rebuild with other thicknesses included).
    EXPECT_EQ(p.header.type_code, "U");
    EXPECT_TRUE(p.contours.empty());
    SpecOptions o;
    o.dims = std::array<double, 3>{4.5, 4.5, 0};
    const SolidSpec again = spec_from_part(p, o);
    EXPECT_EQ(again.warnings.value(0), approx);
    EXPECT_TRUE(again.code_so);
    EXPECT_TRUE(to_ordered_json(again).contains("code_so"));
}

class FakeModel : public TubeCutModel {
public:
    Supplement sup;
    bool fail = false;
    std::vector<AngleBand> seen_est;
    QString seen_mark;
    Supplement supplement_angles(const QString& mark, double, double, double, const Angles&,
                                 const std::vector<AngleBand>& est) override {
        seen_mark = mark;
        seen_est = est;
        if (fail) throw base::ValueError(std::string(300, 'x'));
        return sup;
    }
    std::optional<QString> conflict_note(const QString&, double, double, double, const Angles&, const Angles&) override {
        return std::nullopt;
    }
};

TEST(Nc1InterpreterBuildTube, IfcSupplement) {
    nc1::Header H;
    H.piece = "  T-12 ";
    const Angles band{0, 0, 11.0, 0};
    const QStringList notes{"WARN: start flange cut missing in the header; estimated", "NOTE: end web cut read back",
                            "NOTE: start web cut read back", "APPROX: the band stops short"};
    AngleBounds bounds;
    bounds.insert_or_assign("fs", {10.9, 14.1});
    AngleBounds recovered;
    recovered.insert_or_assign("we", {29.9, 30.1});

    FakeModel m;
    m.sup = {std::vector<std::pair<QString, double>>{{"fs", 12.5}}, "NOTE: IFC part T-12: start flange 12.5"};
    IfcSupplement r = _ifc_supplement(m, H, 60.3, 4, 1000, band, notes, bounds, recovered);
    EXPECT_EQ(m.seen_mark, "T-12");
    EXPECT_EQ(m.seen_est, (std::vector<AngleBand>{{"we", 29.9, 30.1}, {"fs", 10.9, 14.1}}));
    EXPECT_EQ(r.angles, (Angles{0, 0, 12.5, 0}));
    EXPECT_EQ(r.notes, (QStringList{"NOTE: end web cut read back", "NOTE: start web cut read back",
                                    "APPROX: the band stops short", "NOTE: IFC part T-12: start flange 12.5"}));
    EXPECT_TRUE(r.bounds.empty());
    EXPECT_EQ(r.source.keys(), std::vector<QString>{"fs"});
    EXPECT_EQ(r.source.at("fs"), "ifc");

    m.sup = {std::vector<std::pair<QString, double>>{{"we", 30.0}}, "NOTE: from the model"};
    r = _ifc_supplement(m, H, 60.3, 4, 1000, band, notes, bounds, recovered);
    EXPECT_EQ(r.angles, (Angles{0, 30.0, 11.0, 0}));
    EXPECT_FALSE(r.notes.contains("NOTE: end web cut read back"));
    EXPECT_TRUE(r.notes.contains("NOTE: start web cut read back"));
    EXPECT_EQ(r.bounds.keys(), std::vector<QString>{"fs"});

    m.sup = {std::nullopt, "NOTE: part T-12 not in the IFC model (2 files)"};
    r = _ifc_supplement(m, H, 60.3, 4, 1000, band, notes, bounds, recovered);
    EXPECT_EQ(r.angles, band);
    EXPECT_EQ(r.notes, notes + QStringList{"NOTE: part T-12 not in the IFC model (2 files)"});
    EXPECT_TRUE(r.source.empty());

    m.fail = true;
    r = _ifc_supplement(m, H, 60.3, 4, 1000, band, notes, bounds, recovered);
    ASSERT_EQ(r.notes.size(), notes.size() + 1);
    EXPECT_EQ(r.notes.last().size(), 200);
    EXPECT_TRUE(r.notes.last().startsWith("NOTE: IFC model not used for part T-12: ValueError: xxx"));
    EXPECT_EQ(r.bounds.keys(), std::vector<QString>{"fs"});
}

// A tube part: D 100, wall 5, 1000 long, with the given blocks.
nc1::Part tube_part(const QString& blocks = QString(), const char* code = "RO") {
    Hdr h;
    h.code = code;
    h.profile = "RO100x5";
    h.h = "100";
    h.b = "100";
    h.tf = "5";
    h.tw = "5";
    h.r = "0";
    return buildtext::part(h, blocks);
}

// The state the stages before the holes give that tube (plain, its length
// and circumference).
nc1::builder::detail::TubeState tube_state() {
    nc1::builder::detail::TubeState st;
    st.D = 100;
    st.R = 50;
    st.t = 5;
    st.P = std::numbers::pi * 100;
    st.L = 1000;
    st.xrange = {0, 1000};
    return st;
}

nc1::Hole tube_hole(const char* f, double x, double y, double d, const char* type = "") {
    nc1::Hole o;
    o.face = f;
    o.x = x;
    o.y = y;
    o.diameter = d;
    o.hole_type = type;
    return o;
}

QString tube_refusal(const nc1::Part& p, nc1::builder::detail::TubeArgs a) {
    QStringList warn;
    try {
        nc1::builder::detail::_spec_tube(p, p.header, warn, a);
    } catch (const Unsupported& e) {
        return e.reason();
    }
    return "(no refusal)";
}

nc1::builder::detail::TubeArgs args(double D = 100, double t = 5, double L = 1000) {
    nc1::builder::detail::TubeArgs a;
    a.L = L;
    a.D = D;
    a.tf = a.tw = t;
    return a;
}

// The warnings of a tube build: the record's on success, else those
// appended before the refusal, and the refusal ("" on success).
std::pair<QString, QStringList> tube_outcome(const nc1::Part& p, const nc1::builder::detail::TubeArgs& a) {
    QStringList warn;
    try {
        SolidSpec s = nc1::builder::detail::_spec_tube(p, p.header, warn, a);
        return {QString(), s.warnings};
    } catch (const Unsupported& e) {
        return {e.reason(), warn};
    }
}

TEST(Nc1InterpreterBuildTube, WallLengthBendsAndOuterContours) {
    const QString ok;  // built
    struct Case {
        const char* what;
        nc1::Part part;
        nc1::builder::detail::TubeArgs a;
        QString reason;
        QString line;  // a warning appended before the refusal, empty: none
    };
    nc1::builder::detail::TubeArgs thin = args(60.3, 0);
    nc1::builder::detail::TubeArgs half = args(60.3, 30.15);
    nc1::builder::detail::TubeArgs bar_half = half;
    bar_half.solid = true;
    nc1::builder::detail::TubeArgs flange_only = args(60.3, 0);
    flange_only.tf = 4;
    nc1::builder::detail::TubeArgs no_len = args(100, 5, 0);
    nc1::builder::detail::TubeArgs bent = args();
    bent.bend_rows = std::vector<std::vector<double>>{};
    nc1::builder::detail::TubeArgs bent_bar = bent;
    bent_bar.solid = true;
    nc1::builder::detail::TubeArgs bent_rows = args();
    bent_rows.bend_rows = std::vector<std::vector<double>>{{0, 0, 100, 0, 90}};
    const double P = std::numbers::pi * 100;
    const QString dev = buildtext::contour("AK", "v", {{{0, 0}}, {{1000, 0}}, {{1000, P}}, {{0, P}}});
    const Case cases[] = {
        {"no wall", tube_part(), thin, "tube wall 0 inconsistent with D=60.3", ""},
        {"wall half the diameter", tube_part(), half, "tube wall 30.15 inconsistent with D=60.3", ""},
        {"a bar may", tube_part(), bar_half, ok, ""},
        {"flange thickness only", tube_part(), flange_only, ok, ""},
        {"no length", tube_part(), no_len, "tube without length", ""},
        {"bent tube, no row", tube_part(), bent, "bent tube: KA block without a readable row", ""},
        {"bent tube", tube_part(), bent_rows, "bent tube: KA line not perpendicular to the tube axis (x 0 .. 100)", ""},
        {"bent bar, no row", tube_part(), bent_bar, ok,
         "SKIPPED: bend block KA not folded (KA block without a readable row) - the straight bar is modelled"},
        {"two AKs on v", tube_part(dev + dev), args(), "2 AK contours on one face of a tube (several pieces?)", ""},
        {"AKs on v and h", tube_part(dev + buildtext::contour("AK", "h", {{{0, 0}}, {{1000, 0}}, {{1000, P}}, {{0, P}}})),
         args(), ok, ""},
        {"AK on o", tube_part(buildtext::rect("AK", "o", 0, 1000, 0, 100)), args(), ok,
         "SKIPPED: 1 AK on face o/u of a tube ignored (no convention)"},
        {"AK of two points", tube_part(QStringLiteral("AK\n  v 0 0 0\n    1000 50 0\n")), args(), ok, ""},
        {"a line across the circumference",
         tube_part(buildtext::contour("AK", "v", {{{500, 0}}, {{500.5, P / 2}}, {{501, P}}})), args(),
         ok,
         "APPROX: degenerate AK of the tube (zero area, a line across the circumference) ignored: tube of the header "
         "length and angles"},
        {"something else", tube_part(buildtext::rect("AK", "v", 0, 1000, 0, 100)), args(), ok,
         "NOTE: degenerate AK of the tube ignored (tube of the header length and angles)"},
        {"a band", tube_part(buildtext::rect("AK", "v", 0, 1000, 45, 55)), args(), ok, ""},
        {"development only on h", tube_part(buildtext::contour("AK", "h", {{{0, 0}}, {{1000, 0}}, {{1000, P}}, {{0, P}}})),
         args(), ok, "APPROX: unrolled tube AK only on face h; read like face v (outer development)"},
    };
    for (const Case& c : cases) {
        const auto [got, warn] = tube_outcome(c.part, c.a);
        EXPECT_EQ(got, c.reason) << c.what;
        if (!c.line.isEmpty()) {
            EXPECT_TRUE(warn.contains(c.line)) << c.what << "\n" << warn.join("\n").toStdString();
        }
    }

    // The development: steep bevels, the modulo note.
    struct Dev {
        double ylo, yhi;
        bool modulo;
    };
    for (const Dev d : {Dev{-2.0, P + 0.5, true}, Dev{-1.5, P + 1.49, false}}) {
        const QString ak = buildtext::block("AK", "v", {buildtext::row({0, d.ylo, 0, 85}), buildtext::row({1000, d.ylo, 0, -85}),
                                                        buildtext::row({1000, d.yhi, 0, 85}), buildtext::row({0, d.yhi, 0, 30}),
                                                        buildtext::row({0, d.ylo, 0})});
        const auto [got, warn] = tube_outcome(tube_part(ak), args());
        EXPECT_EQ(got, "") << d.ylo;
        EXPECT_TRUE(warn.contains("APPROX: 3 steep bevel(s) (>= 80 deg) of the unrolled tube AK dropped: those edges are "
                                  "cut radially (a facet this steep is deeper than the wall)"))
            << warn.join("\n").toStdString();
        EXPECT_EQ(std::any_of(warn.begin(), warn.end(), [](const QString& w) { return w.startsWith("NOTE: unrolled AK y range"); }),
                  d.modulo);
    }

    // A solid bar's development: the plain rectangle says nothing, a shaped
    // one is reported; a narrow AK is read as a band.
    nc1::builder::detail::TubeArgs bar = args(100, 50);
    bar.solid = true;
    const QString plain = buildtext::contour("AK", "v", {{{0.1, 0}}, {{999.9, 0}}, {{999.9, P}}, {{0.1, P}}});
    const QString shaped = buildtext::contour("AK", "v", {{{0.1, 0}}, {{999.9, 0}}, {{999.9, P}}, {{500, P}}, {{0.1, P}}});
    EXPECT_EQ(tube_outcome(tube_part(plain, "RU"), bar), (std::pair<QString, QStringList>{}));
    EXPECT_TRUE(tube_outcome(tube_part(shaped, "RU"), bar)
                    .second.contains("SKIPPED: shaped end (unrolled AK) of a round bar not modelled - straight bar "
                                     "with the header end cuts"));
    EXPECT_EQ(tube_refusal(tube_part(buildtext::rect("AK", "v", 0, 1000, 45, 55), "RU"), bar), "(no refusal)");

    // End angles of 89.5 degrees (or no number) are refused before any plane.
    nc1::Part steep = tube_part();
    steep.header.angles = {0, 0, 89.7, 0};
    EXPECT_EQ(tube_refusal(steep, args()), "tube end angle >= 89.5 deg ((0.0, 0.0, 89.7, 0.0))");
    steep.header.angles = {0, 0, 89.5, 0};
    EXPECT_EQ(tube_refusal(steep, args()), "tube end angle >= 89.5 deg ((0.0, 0.0, 89.5, 0.0))");
    steep.header.angles = {0, NAN, 0, 0};
    EXPECT_EQ(tube_refusal(steep, args()), "tube end angle >= 89.5 deg ((0.0, nan, 0.0, 0.0))");
    // 89.4 degrees passes the angle test; such a flange cut on a 1000 mm tube
    // of D 100 reaches past the other end.
    steep.header.angles = {0, 0, 89.4, 0};
    EXPECT_EQ(tube_refusal(steep, args()),
              "the end cuts of the tube cross inside the material (tube too short for its angles)");
}

TEST(Nc1InterpreterBuildTube, DevelopmentBandBendsAndCutOuts) {
    const double P = std::numbers::pi * 100;
    // A development that leaves a gap of 1 mm across the seam at mid-length.
    auto [why, warn] = tube_outcome(
        tube_part(buildtext::contour("AK", "v", {{{0, 0.5}}, {{1000, 0.5}}, {{1000, P - 0.5}}, {{0, P - 0.5}}})), args());
    EXPECT_EQ(why, "");
    EXPECT_TRUE(warn.contains("WARN: the unrolled AK leaves a longitudinal slit 1.00 mm wide at mid-length (y " +
                              base::py::qfmt_f(P - 0.5, 2) +
                              "); cut as written - Tekla exports a slot that crosses the seam y = 0 this way, check the "
                              "part"))
        << warn.join("\n").toStdString();
    // A small loop the writer left in the top edge is cut off.
    std::tie(why, warn) = tube_outcome(
        tube_part(buildtext::contour("AK", "v", {{{0, 0}}, {{1000, 0}}, {{1000, P}}, {{500, P}}, {{500, P - 2}},
                                                 {{505, P - 2}}, {{505, P + 1}}, {{0, P + 1}}})),
        args());
    EXPECT_EQ(why, "");
    EXPECT_TRUE(std::any_of(warn.begin(), warn.end(), [](const QString& w) {
        return w.startsWith("APPROX: 1 self-intersection loop(s) of the unrolled tube AK cut off the contour (10.000 "
                            "mm2 of ");
    })) << warn.join("\n").toStdString();
    // The record of a development: its prepared contour and planes.
    nc1::Part dev = tube_part(
        buildtext::contour("AK", "v", {{{0, 0}}, {{1000, 0}}, {{1000, P}}, {{0, P}}}) +
        buildtext::block("IK", "v", {buildtext::row({400, 100, 0, 30}), buildtext::row({500, 110, 0, 30}),
                                     buildtext::row({500, 140, 0}), buildtext::row({400, 140, 0}),
                                     buildtext::row({400, 100, 0})}));
    QStringList w2;
    const SolidSpec r = nc1::builder::detail::_spec_tube(dev, dev.header, w2, args());
    ASSERT_TRUE(r.tube && r.tube->ak);
    EXPECT_EQ(r.tube->mode, "unrolled");
    EXPECT_TRUE(r.tube->plane_start && r.tube->plane_end);
    EXPECT_EQ(r.tube->xrange, (std::pair<double, double>{0, 1000}));
    ASSERT_EQ(r.tube->iks.size(), 1u);
    EXPECT_NEAR(r.tube->iks[0][0].o_out, 5 * std::tan(std::numbers::pi / 6), 1e-12);  // the slot rule
    EXPECT_TRUE(r.warnings.contains("APPROX: 2 bevelled non-axial IK edge(s) of the tube: Tekla slot offset rule applied "
                                    "(fitted on axial edges only)"))
        << r.warnings.join("\n").toStdString();
    EXPECT_FALSE(std::any_of(r.warnings.begin(), r.warnings.end(),
                             [](const QString& w) { return w.contains("IK on a tube without an unrolled AK"); }));

    // A band with a header cut it confirms: the header angles, no note.
    nc1::Part band = tube_part(buildtext::contour(
        "AK", "v", {{{28.8675 + 2.8868, 45}}, {{1000, 45}}, {{1000, 55}}, {{28.8675 - 2.8868, 55}}}));
    band.header.angles = {30, 0, 0, 0};
    std::tie(why, warn) = tube_outcome(band, args());
    EXPECT_EQ(why, "");
    EXPECT_TRUE(warn.isEmpty()) << warn.join("\n").toStdString();

    // A bent tube: the layout's path, refused with a cut-out.
    nc1::builder::detail::TubeArgs bent = args();
    bent.bend_rows = std::vector<std::vector<double>>{{500, 0, 500, 100, 90, 100}};
    QStringList w3;
    const nc1::Part plain = tube_part();
    const SolidSpec b = nc1::builder::detail::_spec_tube(plain, plain.header, w3, bent);
    ASSERT_TRUE(b.tube && b.tube->bends);
    EXPECT_EQ(b.tube->bends->arcs().size(), 1u);
    EXPECT_EQ(b.warnings.last(), "NOTE: bent tube, bend plane is not in the NC (KA has no plane field; rotation about "
                                 "the axis is free): bent in the horizontal x-y plane of the NC frame, positive angle "
                                 "towards the front");
    EXPECT_EQ(tube_refusal(tube_part(buildtext::rect("IK", "v", 100, 200, 50, 100)), bent),
              "bent tube with an unrolled AK / IK cutout: the cut is not mapped onto the bends");
}

TEST(Nc1InterpreterBuildTube, InnerCutOutsAndSquaredBevels) {
    const QString ik = buildtext::rect("IK", "v", 100, 200, 50, 100);
    const QString steep = buildtext::block("IK", "v", {buildtext::row({100, 50, 0, -80}), buildtext::row({200, 50, 0}),
                                                       buildtext::row({200, 100, 0, 30}), buildtext::row({100, 100, 0}),
                                                       buildtext::row({100, 50, 0})});
    struct Case {
        const char* what;
        QString blocks;
        bool solid, no_bevel;
        const char* reason;  // "" none
        QStringList lines;
        int nbev;
    };
    const QString without_ak = "APPROX: 1 IK on a tube without an unrolled AK: read as the development of the outer "
                               "surface (y = arc length from the rear generator), no sample of this exporter";
    const Case cases[] = {
        {"solid bar with three IKs",
         ik + ik + ik,
         true,
         false,
         "",
         {"SKIPPED: IK cutout on a solid round bar not modelled"},
         0},
        {"IK on face o",
         buildtext::rect("IK", "o", 100, 200, 50, 100),
         false,
         false,
         "",
         {"SKIPPED: IK on face o of a tube (no convention)"},
         0},
        {"degenerate IKs",
         buildtext::rect("IK", "v", 100, 200, 50, 50.00001) + QStringLiteral("IK\n  v 100 50 0\n    200 100 0\n") +
             buildtext::contour("IK", "v", {{{100, 50}}, {{200, 100}}, {{200, 50}}, {{100, 100}}}),
         false,
         false,
         "",
         {"SKIPPED: degenerate IK on the tube", "SKIPPED: degenerate IK on the tube",
          "SKIPPED: degenerate IK on the tube"},
         0},
        {"steep bevel", steep, false, false, "bevel >= 80 deg on a tube IK", {}, 0},
        {"steep bevel squared", steep, false, true, "", {without_ak}, 2},
        {"accepted IK", ik, false, false, "", {without_ak}, 0},
        {"IK past the circumference",
         buildtext::rect("IK", "v", 100, 200, 300, 330),
         false,
         false,
         "",
         {"WARN: inner contour (IK) of face v at line 27 crosses the tube's face, its circumference 0..314.2 on the "
          "development (it reaches 15.84 mm past it): it is no cut-out of the tube the file states",
          without_ak},
         0},
    };
    for (const Case& c : cases) {
        nc1::builder::detail::TubeState st;
        st.t = 5;
        st.xrange = {0.0, 1000.0};  // the tube's length and circumference, as the stages before give them
        st.R = 50;
        st.P = std::numbers::pi * 100;
        st.solid = c.solid;
        st.no_bevel = c.no_bevel;
        QStringList warn;
        QString got;
        const nc1::Part p = tube_part(c.blocks);
        try {
            nc1::builder::detail::inner_cutouts(p, st, warn);
        } catch (const Unsupported& e) {
            got = e.reason();
        }
        EXPECT_EQ(got, c.reason) << c.what;
        EXPECT_EQ(warn, c.lines) << c.what;
        EXPECT_EQ(st.nbev_tube, c.nbev) << c.what;
    }
}

TEST(Nc1InterpreterBuildTube, HolesWeightAndRecordPieces) {
    nc1::builder::detail::TubeState st = tube_state();
    const auto h = [](auto... a) { return tube_hole(a...); };
    nc1::Part p = tube_part();
    p.holes = {h("v", 100, 50, 20),     h("v", 200, 50.06, 20), h("v", 300, 50, 90),  h("v", 400, 50, 89),
               h("o", 500, 0, 10),      h("v", 600, 50, 0.5),   h("v", 600, 50, 0.51), h("v", 700, 50, 20, "M"),
               h("v", 120, 50, 20, "S"), h("x", 800, 50, 20),   h("v", 100.004, 50, 20), h("v", 1000.6, 50, 20)};
    QStringList warn;
    std::vector<SpecHole> holes = nc1::builder::detail::tube_holes(p, st, warn);
    ASSERT_EQ(holes.size(), 8u);
    EXPECT_EQ(holes[0].tube->c, 0.0);
    EXPECT_EQ(holes[0].tube->lam0, 0.0);
    EXPECT_EQ(holes[0].tube->lam1, 51.0);
    EXPECT_EQ(holes[0].tube->n, (std::array<double, 2>{-1, 0}));
    EXPECT_NEAR(holes[1].tube->c, 0.06, 1e-12);
    EXPECT_EQ(holes[2].tube->lam0, 44.0);
    EXPECT_EQ(holes[3].tube->lam0, 0.0);
    EXPECT_EQ(holes[4].tube->c, 50.0);
    EXPECT_EQ(holes[4].tube->m, (std::array<double, 2>{1, 0}));
    EXPECT_EQ(holes[4].tube->lam0, 44.0);
    EXPECT_EQ(holes[5].d, 0.51);
    EXPECT_EQ(holes[6].f, "v");  // face x read as v
    EXPECT_EQ(warn, (QStringList{
                        "WARN: tube hole d=90 at x=300 is not smaller than the bore 90",
                        "WARN: tube hole on o at x=500 y=0 d=10 reaches beyond the face of the tube (0..100)",
                        "SKIPPED: special hole (slot/countersink/blind) on tube x=120",
                        "WARN: tube hole at x=1000.6 lies outside the tube length 0..1000",
                        "APPROX: 2 tube hole(s) off the face centre (y != D/2): offset read across the face, hole "
                        "parallel to the face normal (unverified)",
                    }));

    // On the development: y is the arc length from the rear generator.
    st.mode = "unrolled";
    p.holes = {h("v", 100, st.P / 4, 20), h("h", 100, st.P / 4, 20), h("v", 300, -0.6, 20)};
    warn.clear();
    holes = nc1::builder::detail::tube_holes(p, st, warn);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_NEAR(holes[0].tube->n[0], 0, 1e-15);
    EXPECT_NEAR(holes[0].tube->n[1], -1, 1e-15);
    EXPECT_NEAR(holes[0].tube->m[0], 1, 1e-15);
    EXPECT_EQ(warn, (QStringList{"WARN: tube hole at x=300 y=-0.6 lies outside the unrolled circumference 0..314.2",
                                 "APPROX: 2 hole(s) on an unrolled tube: y read as arc length on the outer surface from "
                                 "the rear generator (no corpus sample with unrolled AK and BO)"}));
    // A solid bar's cutters run through the bar, and it has no bore.
    st.mode = "plain";
    st.solid = true;
    st.t = 50;
    p.holes = {h("v", 100, 50, 90)};
    warn.clear();
    holes = nc1::builder::detail::tube_holes(p, st, warn);
    EXPECT_EQ(holes[0].tube->lam0, -51.0);
    EXPECT_TRUE(warn.isEmpty());

    // The header weight read as the shell's weight per m2.
    nc1::Header H;
    H.weight_per_m = 39.25;
    nc1::builder::detail::TubeState ts;
    ts.D = 100;
    ts.t = 5;
    warn.clear();
    EXPECT_NEAR(nc1::builder::detail::tube_kgm(H, ts, std::nullopt, warn), 39.25 * std::numbers::pi * 95 / 1000, 1e-12);
    EXPECT_EQ(warn, QStringList{"NOTE: tube header weight 39.25 is the weight per m2 of the shell (7.85 x 5); read as "
                                "11.714 kg/m"});
    warn.clear();
    EXPECT_EQ(nc1::builder::detail::tube_kgm(H, ts, 2.5, warn), 2.5);
    ts.solid = true;
    EXPECT_EQ(nc1::builder::detail::tube_kgm(H, ts, std::nullopt, warn), 39.25);
    ts.solid = false;
    ts.D = 323.9;  // one metre of shell is about one square metre
    EXPECT_EQ(nc1::builder::detail::tube_kgm(H, ts, std::nullopt, warn), 39.25);
    EXPECT_TRUE(warn.isEmpty());

    // Squared bevels are counted.
    nc1::builder::detail::TubeState sq;
    sq.no_bevel = true;
    Pts pts{pt(0, 0, 0, 30), pt(1, 0, 0, 0.005), pt(1, 1, 0, -45)};
    nc1::builder::detail::_square(pts, sq);
    EXPECT_EQ(sq.nbev_tube, 2);
    for (const Pt& q : pts) EXPECT_EQ(q.bev.angle(), 0.0);
}

// A tube's holes are held against its inner cut-outs on the development
// (y the arc length from the rear generator, where face h's centre line
// lies; u, v and o a quarter, a half and three quarters round): a hole
// inside a cut-out or across its edge is named, one beside it is not. The
// tube D 100 (P 314.16) with a cut-out x 400..500, y 100..200 around face
// v's centre line (157.08); face u's lies at 78.54, o's at 235.62. A
// cut-out of 10 x 10 that a hole of 20 on that line holds whole cuts
// nothing the hole does not (the opening written twice): named.
TEST(Nc1InterpreterBuildTube, HolesInOrAcrossACutOutAreNamed) {
    const auto h = [](auto... a) { return tube_hole(a...); };
    const struct {
        const char* what;
        nc1::Hole hole;
        const char* named;  // nullptr: held
        const char* mode = "plain";
        std::array<double, 4> ik{400, 500, 100, 200};  // x0, x1, y0, y1
    } cases[] = {
        {"a cut-out the hole holds whole",
         h("v", 450, 50, 20),
         "WARN: inner contour of the tube around x=450 y=157 on the development lies wholly within the tube hole on v "
         "at x=450 y=50 d=20: it cuts nothing of the part",
         "plain",
         {445, 455, 152, 162}},
        {"inside, on v", h("v", 450, 50, 20),
         "WARN: tube hole on v at x=450 y=50 d=20 lies inside the inner contour of the tube around x=450 y=150"},
        {"across the end edge, on v", h("v", 500, 50, 20),
         "WARN: tube hole on v at x=500 y=50 d=20 crosses the inner contour of the tube around x=450 y=150"},
        // 40 across face v is the arc length 157.08 + 50 asin(0.8) = 203.45.
        {"off the centre line across the edge", h("v", 450, 90, 10),
         "WARN: tube hole on v at x=450 y=90 d=10 crosses the inner contour"},
        {"off the centre line inside", h("v", 450, 20, 10),
         "WARN: tube hole on v at x=450 y=20 d=10 lies inside the inner contour"},
        {"beside it on u", h("u", 450, 50, 20), nullptr},
        {"beside it on o", h("o", 450, 50, 20), nullptr},
        {"beside it on v", h("v", 380, 50, 20), nullptr},
        {"on the development, inside", h("v", 450, 150, 20),
         "WARN: tube hole on v at x=450 y=150 d=20 lies inside the inner contour", "unrolled"},
        {"on the development, beside", h("h", 450, 80, 20), nullptr, "unrolled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nc1::builder::detail::TubeState st = tube_state();
        nc1::Part p = tube_part(buildtext::rect("IK", "v", c.ik[0], c.ik[1], c.ik[2], c.ik[3]));
        QStringList warn;
        nc1::builder::detail::inner_cutouts(p, st, warn);
        st.mode = c.mode;
        p.holes = {c.hole};
        const std::vector<SpecHole> holes = nc1::builder::detail::tube_holes(p, st, warn);
        ASSERT_EQ(holes.size(), 1u);
        warn.clear();
        nc1::builder::detail::hold_tube_holes(st, holes, warn);
        if (!c.named) {
            EXPECT_TRUE(warn.isEmpty()) << warn.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(warn.size(), 1) << warn.join('\n').toStdString();
        EXPECT_TRUE(warn[0].startsWith(QString::fromUtf8(c.named))) << warn[0].toStdString();
    }
}

}  // namespace

}  // namespace nc1_interpreter_build_so_tube_test
