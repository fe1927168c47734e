// STEP and IGES output with read-back, output stems, the report row, the
// converter's checks and the plate net area.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "nc1/step/io.hpp"

using namespace nc1_step;
using nc1_spec::pt;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

QByteArray citaj(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TopoDS_Shape kvader(double x0, double dx = 10, double dy = 20, double dz = 30) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, 0, 0), dx, dy, dz).Shape();
}

// First in this binary: the first STEP file of the process must already
// declare AP214 (the controller is initialised before the schema is set).
TEST(StepFiles, Ap214InMillimetresNamedByTheMarkAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(q("P1.step"));
    write_step(kvader(0), path, q("B-12"));
    const QByteArray t = citaj(path);
    EXPECT_TRUE(t.contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN")) << t.left(800).toStdString();
    EXPECT_FALSE(t.contains("AUTOMOTIVE_DESIGN_CC2"));
    EXPECT_TRUE(t.contains("PRODUCT('B-12'"));
    EXPECT_TRUE(t.contains(".MILLI.,.METRE."));
    const auto [v, n] = read_step_volume(path);
    EXPECT_NEAR(v, 6000.0, 1e-6);
    EXPECT_EQ(n, 1);

    // A compound of two solids stays one product and reads back as 2 solids.
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    b.Add(c, kvader(0));
    b.Add(c, kvader(100));
    const QString dva = dir.filePath(q("dva.step"));
    write_step(c, dva, q("Poz č. 5"));  // a mark that is not ASCII writes too
    EXPECT_TRUE(citaj(dva).contains(q("PRODUCT('Poz č. 5'").toUtf8()));  // the kernel writes the mark as UTF-8
    EXPECT_EQ(read_step_volume(dva).second, 2);
    EXPECT_NEAR(read_step_volume(dva).first, 12000.0, 1e-6);

    QFile g(dir.filePath(q("zle.step")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("ISO-10303-21;\ngarbage\n");
    g.close();
    for (const QString& p : {g.fileName(), dir.filePath(q("missing.step"))}) {
        try {
            read_step_volume(p);
            ADD_FAILURE() << "read";
        } catch (const ConvRuntimeError& e) {
            EXPECT_EQ(e.reason(), q("STEP re-read failed"));
            EXPECT_EQ(e.type_name(), "RuntimeError");
        }
    }
    EXPECT_THROW(write_step(kvader(0), dir.filePath(q("no/such/dir/x.step")), q("X")), ConvRuntimeError);
}

// The volume the read-back compares: by hand for a plate with holes (small
// enough to be summed on one thread, and with enough faces to be shared out),
// a reversed solid, two solids, and against the kernel's own adaptive
// integration of the whole shape.
TEST(StepFiles, VolumeOfPlatesWithHoles) {
    const auto plate = [](int holes) {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1000, -20, 5), 60.0 * holes + 60, 100, 12).Shape();
        if (holes == 0) return box;
        TopTools_ListOfShape args, tools;
        args.Append(box);
        for (int k = 0; k < holes; ++k)
            tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060 + 60.0 * k, 30, 0), gp_Dir(0, 0, 1)), 11, 30).Shape());
        BRepAlgoAPI_Cut cut;
        cut.SetArguments(args);
        cut.SetTools(tools);
        cut.Build();
        return cut.Shape();
    };
    for (int holes : {0, 3, 40}) {
        const TopoDS_Shape s = plate(holes);
        const double want = (60.0 * holes + 60) * 100 * 12 - holes * std::numbers::pi * 121 * 12;
        EXPECT_NEAR(step_volume(s), want, 1e-9 * want) << holes;
        GProp_GProps g;
        BRepGProp::VolumeProperties(s, g, 1e-9);
        EXPECT_EQ(step_volume(s), g.Mass()) << holes << ": the kernel's own sum, face by face";
        EXPECT_NEAR(step_volume(s.Reversed()), -want, 1e-9 * want) << holes;
    }
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    b.Add(c, plate(40));
    b.Add(c, plate(3));
    const double both = 2460.0 * 1200 - 40 * std::numbers::pi * 1452 + 240.0 * 1200 - 3 * std::numbers::pi * 1452;
    EXPECT_NEAR(step_volume(c), both, 1e-9 * both);
}

TEST(StepFiles, Iges) {
    QTemporaryDir dir;
    const QString path = dir.filePath(q("P1.igs"));
    write_iges(kvader(0), path);
    EXPECT_TRUE(citaj(path).contains("MM"));
    try {
        write_iges(kvader(0), dir.filePath(q("no/such/dir/x.igs")));
        ADD_FAILURE() << "written";
    } catch (const ConvRuntimeError& e) {
        EXPECT_EQ(e.reason(), q("IGES write failed"));
    }
}

TEST(OutputNames, SafeNamesAndStems) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", "part"},         {"...", "part"},     {"___", "part"},   {"A 1/2", "A_1_2"},
                 {"Ø20 plate", "20_plate"}, {"Šk 5", "k_5"}, {"B-12+3", "B-12+3"}, {"_.-a-._", "-a-"},
                 {"a  b", "a_b"},      {"a__b", "a__b"},    {"pos.1", "pos.1"}, {"a b#1", "a_b_1"},
                 {"1001_HEA160.nc_N°4 pz", "1001_HEA160.nc_N_4_pz"}, {"x\U0001F600y", "x_y"}};
    for (const auto& c : cases) EXPECT_EQ(safe_name(q(c.in)), q(c.out)) << c.in;
    const struct {
        const char* in;
        const char* out;
    } stems[] = {{"P1.nc1", "P1"}, {".nc1", ".nc1"}, {"..nc1", "..nc1"}, {"a.b.nc1", "a.b"}, {"noext", "noext"},
                 {"..a.nc", "..a"}, {"P 1.nc1", "P 1"}};
    for (const auto& c : stems) EXPECT_EQ(file_stem(q(c.in)), q(c.out)) << c.in;
    EXPECT_EQ(safe_name(file_stem(q("P 1.nc1"))), safe_name(file_stem(q("P_1.nc1"))));
}

TEST(ReportRow, CellsOfARecord) {
    Result r{q("/a/P1.nc1")};
    const auto prazdny = row(r);
    EXPECT_EQ(prazdny.keys(), std::vector<QString>(REPORT_FIELDS.begin(), REPORT_FIELDS.end()));
    QStringList cells;
    for (const auto& [k, v] : prazdny) cells << v;
    EXPECT_EQ(cells, (QStringList{q("/a/P1.nc1"), "", "", "", q("False"), q("False"), q("0"), q("False"), q("0.0"),
                                  q("0.0"), "", "", "", "", q("0.0"), "", "", "", ""}));

    r.mass_kg = 12.345678, r.volume_mm3 = 123.45678, r.time_s = 2.0, r.deviation_pct = -0.0004,
    r.header_mass_kg = 0.00005, r.step_volume_dev_pct = 1e16, r.wall_fidelity_dev_pct = 2.675;
    r.warnings = {q("NOTE: a"), q("WARN: b, c")};
    r.ok = true;
    const auto m = row(r);
    EXPECT_EQ(m.at(q("mass_kg")), q("12.3457"));
    EXPECT_EQ(m.at(q("volume_mm3")), q("123.457"));
    EXPECT_EQ(m.at(q("time_s")), q("2.0"));
    EXPECT_EQ(m.at(q("deviation_pct")), q("-0.0"));
    EXPECT_EQ(m.at(q("header_mass_kg")), q("0.0001"));  // 0.00005 lies just above the tie
    EXPECT_EQ(m.at(q("step_volume_dev_pct")), q("1e+16"));
    EXPECT_EQ(m.at(q("wall_fidelity_dev_pct")), q("2.675"));
    EXPECT_EQ(m.at(q("ok")), q("True"));
    EXPECT_EQ(m.at(q("warnings")), q("NOTE: a | WARN: b, c"));
    EXPECT_EQ(r.warnings.size(), 2);  // the record keeps its notes

    EXPECT_EQ(csv_line({q("a"), q("b,c"), q("say \"x\""), q("l1\nl2"), QString()}),
              q("a,\"b,c\",\"say \"\"x\"\"\",\"l1\nl2\",\r\n"));
    Result a{q("a")}, b{q("b")};
    a.warnings << q("x");
    EXPECT_TRUE(b.warnings.isEmpty());
}

TEST(ConverterChecks, NotesErrorsCandidatesAndTallies) {
    const struct {
        QStringList notes;
        bool complete;
    } c[] = {{{}, true},
             {{q("NOTE: x"), q("TRACE: y")}, true},
             {{q("WARNING: z")}, false},
             {{q(" WARN: z")}, true},
             {{q("warn: z")}, true},
             {{q("NOTE: the APPROX value")}, true},
             {{q("SKIPPED: hole")}, false},
             {{q("APPROX: bevel")}, false}};
    for (const auto& k : c) EXPECT_EQ(is_complete(k.notes), k.complete) << k.notes.join(u'|').toStdString();

    EXPECT_TRUE(is_bevel_build_failure(q("RuntimeError: result has 2 solids, expected exactly 1")));
    EXPECT_TRUE(is_bevel_build_failure(q("RuntimeError: BRepCheck_Analyzer: shape is not valid")));
    EXPECT_TRUE(is_bevel_build_failure(q("BuildError: bevel next to an arc at 3")));
    EXPECT_FALSE(is_bevel_build_failure(q("UNSUPPORTED: no section")));
    EXPECT_FALSE(is_bevel_build_failure(QString()));

    Result f{q("f")};
    f.warnings = {q("WARN: a"), q("NOTE: plate folded along 2 lines")};
    EXPECT_TRUE(from_folded_plate(f));
    f.warnings = {q(" NOTE: plate folded")};
    EXPECT_FALSE(from_folded_plate(f));
    EXPECT_EQ(fold_failed_note(QString(100, u'e')),
              q("NOTE: fold of the plate failed (") + QString(90, u'e') + q("); the flat blank is modelled"));

    const QStringList tube = {q("NOTE: x"), q("APPROX: bevel angle of 30 deg of the tube dropped (the build with the bevel offsets failed)"),
                              q("APPROX: bevel angle of 20 deg of the tube dropped (the build with the bevel offsets failed)")};
    EXPECT_EQ(dropped_tube_bevel_note(tube), 1);
    EXPECT_FALSE(dropped_tube_bevel_note({q("APPROX: bevel angle of 30 deg dropped")}));
    EXPECT_TRUE(needs_step_roundtrip({q("NOTE: relief discs: ShapeFix repaired it")}));
    EXPECT_FALSE(needs_step_roundtrip({q("NOTE: relief discs")}));

    EXPECT_EQ(solid_count_error(2, {q("v"), q("v#2")}),
              q("result has 2 solids, expected exactly 1; the separate AK pieces on one face do not join into one solid"));
    EXPECT_EQ(solid_count_error(0, {q("v"), q("o")}), q("result has 0 solids, expected exactly 1"));

    EXPECT_EQ(pick_radius_candidate({0.052, 0.050}), 0u);
    EXPECT_EQ(pick_radius_candidate({0.053, 0.050}), 1u);
    EXPECT_FALSE(pick_radius_candidate({}));

    EXPECT_EQ(batch_summary({}, q("out")).line, q("0/0 converted (0 complete, 0 with warnings); report: out/report.csv"));
    EXPECT_EQ(batch_summary({}, q("out")).exit_status, 0);
    Result x{q("1")}, y{q("2")}, z{q("3")};
    x.ok = x.complete = true;
    y.ok = true;
    y.warnings = {q("APPROX: a")};
    const auto s = batch_summary({x, y, z}, q("out/"));
    EXPECT_EQ(s.line, q("2/3 converted (1 complete, 1 with warnings); report: out/report.csv"));
    EXPECT_EQ(s.exit_status, 1);
    // A part converted with geometry missing or approximated is no success.
    EXPECT_EQ(batch_summary({x, y}, q("out")).exit_status, 1);
    EXPECT_EQ(batch_summary({x, x}, q("out")).exit_status, 0);
    EXPECT_EQ(incomplete_reason({q("NOTE: a"), q("WARN: b"), q("APPROX: c"), q("SKIPPED: d")}), q("WARN: b (+2 more)"));
    EXPECT_EQ(incomplete_reason({q("NOTE: a"), q("APPROX: c")}), q("APPROX: c"));
    EXPECT_EQ(incomplete_reason({q("NOTE: a")}), QString());
}

// ---------------------------------------------------------------------------
// Plate net area

nc1_spec::SolidSpec plech(double L = 100, double W = 50, double t = 10) {
    nc1_spec::SolidSpec s;
    nc1_spec::FaceSpec f;
    f.t = t;
    f.ak = {pt(0, 0), pt(L, 0), pt(L, W), pt(0, W)};
    s.faces.insert_or_assign(q("v"), f);
    return s;
}

nc1_spec::SpecHole diera(double x, double y, double d, const char* kind = "through") {
    nc1_spec::SpecHole h;
    h.f = q("v"), h.x = x, h.y = y, h.d = d, h.kind = q(kind);
    return h;
}

TEST(PlateNetArea, OutlineMinusOpeningsAndHoles) {
    const double disc = std::numbers::pi * 10 * 10 / 4;
    auto area = [](const nc1_spec::SolidSpec& s) { return plate_net_area(s); };
    EXPECT_NEAR(*area(plech()), 5000.0, 1e-6);  // no boolean at all

    auto s = plech();
    s.holes = {diera(20, 25, 10)};
    EXPECT_NEAR(*area(s), 5000 - disc, 1e-6);
    s.holes[0].relief = true;  // corner relief discs are not subtracted
    EXPECT_NEAR(*area(s), 5000.0, 1e-6);
    s.holes[0] = diera(20, 25, 10);
    s.holes[0].f = q("o");
    EXPECT_NEAR(*area(s), 5000.0, 1e-6);

    s.holes = {diera(20, 25, 10, "slot")};
    EXPECT_NEAR(*area(s), 5000 - disc, 1e-6);  // a slot without extension is a round hole
    s.holes[0].dx = 30;
    EXPECT_NEAR(*area(s), 5000 - disc - 30 * 10, 1e-6);
    s.holes[0].dx = 0, s.holes[0].dy = 20;
    EXPECT_NEAR(*area(s), 5000 - disc - 20 * 10, 1e-6);

    // Overlapping holes, a hole over the edge and one into an opening remove material once.
    s = plech();
    s.holes = {diera(20, 25, 10), diera(20, 25, 10), diera(0, 25, 10)};
    EXPECT_NEAR(*area(s), 5000 - disc - disc / 2, 1e-6);
    s.faces.at(q("v")).ik = {{pt(60, 10), pt(80, 10), pt(80, 40), pt(60, 40)}};
    s.holes = {diera(60, 25, 10)};
    EXPECT_NEAR(*area(s), 5000 - 600 - disc / 2, 1e-6);

    // Blind holes by the share of the thickness, once per plate even with several pieces.
    const struct {
        double depth, share;
    } blind[] = {{0, 0}, {5, 0.5}, {10, 1}, {20, 1}, {-3, 0}};
    for (const auto& b : blind) {
        auto p = plech();
        p.holes = {diera(20, 25, 10, "blind")};
        p.holes[0].depth = b.depth;
        EXPECT_NEAR(*area(p), 5000 - disc * b.share, 1e-6) << b.depth;
    }
    auto two = plech();
    nc1_spec::FaceSpec kus = two.faces.at(q("v"));
    kus.ak = {pt(200, 0), pt(300, 0), pt(300, 50), pt(200, 50)};
    two.faces.insert_or_assign(q("v#2"), kus);
    two.holes = {diera(500, 500, 10, "blind"), diera(250, 25, 10)};  // the blind disc lies outside: still counted
    two.holes[0].depth = 10;
    EXPECT_NEAR(*area(two), 10000 - disc - disc, 1e-6);

    // No value: no face v, shares eating everything, zero thickness with a blind hole, a bad arc.
    nc1_spec::SolidSpec leer;
    EXPECT_FALSE(area(leer));
    auto maly = plech(10, 10, 1);
    maly.holes = {diera(5, 5, 20, "blind")};
    maly.holes[0].depth = 1;
    EXPECT_FALSE(area(maly));
    auto nula = plech(100, 50, 0);
    nula.holes = {diera(20, 25, 10, "blind")};
    EXPECT_FALSE(area(nula));
    auto nan = plech();
    nan.faces.at(q("v")).ak[1].x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(area(nan));
}

TEST(PlateNetArea, ArcsExactAndTheFallbackPolygon) {
    // A half disc of radius 1 below the x axis: (0,0, r 1) -> (2,0).
    const nc1_spec::Pts half = {pt(0, 0, 1), pt(2, 0, 0)};
    const auto poly = _arc_poly(half);
    ASSERT_EQ(poly.size(), 91u);
    EXPECT_EQ(poly.front().x, 0.0);
    EXPECT_NEAR(poly[1].y, -std::sin(2 * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(poly[45].x, 1.0, 1e-12);
    EXPECT_NEAR(poly[45].y, -1.0, 1e-12);
    EXPECT_NEAR(poly[90].x, 2.0, 1e-12);
    const auto above = _arc_poly({pt(0, 0, -1), pt(2, 0, 0)});
    EXPECT_NEAR(above[45].y, 1.0, 1e-12);
    const nc1_spec::Pts rect = {pt(0, 0), pt(4, 0), pt(4, 3), pt(0, 3)};
    const auto r = _arc_poly(rect);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].x, 4.0);
    EXPECT_EQ(r[2].y, 3.0);
    const auto small = _arc_poly({pt(0, 0, 100), pt(10, 0, 0)});  // < 6 degrees: its midpoint only
    EXPECT_EQ(small.size(), 3u);

    auto s = plech();
    s.faces.at(q("v")).ak = {pt(0, 0), pt(100, 0), pt(100, 50, 25), pt(100, 100), pt(0, 100)};  // a bulge of radius 25
    EXPECT_NEAR(*plate_net_area(s), 10000 + std::numbers::pi * 25 * 25 / 2, 1e-6);
    EXPECT_FALSE(_slot_face_edges(0, 0, 0, 0, 10));
    EXPECT_EQ(_slot_face_edges(0, 0, 5, 0, 10)->size(), 4u);
}

}  // namespace
