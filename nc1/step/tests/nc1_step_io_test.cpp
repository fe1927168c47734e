// STEP and IGES output with read-back, output stems, the report row, the
// converter's checks and the plate net area.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <limits>
#include <optional>
#include <utility>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "nc1/step/io.hpp"
#include "nc1/step/io_detail.hpp"

namespace nc1_step_io_test {

using namespace nc1::step;

using nc1::interpreter::pt;

namespace {

using namespace Qt::StringLiterals;

// Gives an empty array when the file cannot be opened. A check that some text is absent then
// passes, so it proves something only beside a check that other text is present in the same bytes.
QByteArray citaj(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box starts at (x0, 0, 0), and the default size gives 10 * 20 * 30 = 6000 mm3. Moving x0 is
// enough to keep two boxes apart: 0 and 100 leave a gap of 90 mm.
TopoDS_Shape kvader(double x0, double dx = 10, double dy = 20, double dz = 30) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, 0, 0), dx, dy, dz).Shape();
}

// First in this binary: the first STEP file of the process must already
// declare AP214 (the controller is initialised before the schema is set).
TEST(StepFiles, Ap214InMillimetresNamedByTheMarkAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"P1.step"_s);
    write_step(kvader(0), path, u"B-12"_s);
    const QByteArray t = citaj(path);
    EXPECT_TRUE(t.contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN")) << t.left(800).toStdString();
    // The check above has no closing quote, so it would also match a schema name that merely
    // begins with AUTOMOTIVE_DESIGN. This one rules out the longer CC2 name.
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
    const QString dva = dir.filePath(u"dva.step"_s);
    write_step(c, dva, u"Poz č. 5"_s);  // a mark that is not ASCII writes too
    EXPECT_TRUE(citaj(dva).contains(u"PRODUCT('Poz č. 5'"_s.toUtf8()));  // the kernel writes the mark as UTF-8
    EXPECT_EQ(read_step_volume(dva).second, 2);
    EXPECT_NEAR(read_step_volume(dva).first, 12000.0, 1e-6);

    QFile g(dir.filePath(u"zle.step"_s));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("ISO-10303-21;\ngarbage\n");
    // Closed before the read-back, so that the buffered bytes are on disk. The loop then expects a
    // file that does not parse and a file that does not exist to fail with the same reason.
    g.close();
    for (const QString& p : {g.fileName(), dir.filePath(u"missing.step"_s)}) {
        try {
            read_step_volume(p);
            // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the reason and type name of the exception are compared too.
            ADD_FAILURE() << "read";
        } catch (const ConvRuntimeError& e) {
            EXPECT_EQ(e.reason(), u"STEP re-read failed"_s);
            EXPECT_EQ(e.type_name(), "RuntimeError");
        }
    }
    EXPECT_THROW(write_step(kvader(0), dir.filePath(u"no/such/dir/x.step"_s), u"X"_s), ConvRuntimeError);
}

// The volume the read-back compares: by hand for a plate with holes (small
// enough to be summed on one thread, and with enough faces to be shared out),
// a reversed solid, two solids, and against the kernel's own adaptive
// integration of the whole shape.
TEST(StepFiles, VolumeOfPlatesWithHoles) {
    // The geometry is chosen so that the volume can be written by hand. Holes of radius 11 stand
    // 60 apart and 60 from both ends, so they never touch each other or an edge, and the cylinders
    // from z 0 to 30 pass right through the plate from z 5 to 17.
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
    // A box has 6 faces and each hole adds its wall, so these plates have 6, 9 and 46 faces.
    for (int holes : {0, 3, 40}) {
        const TopoDS_Shape s = plate(holes);
        // For 3 holes: 240 * 100 * 12 = 288000, less 3 * pi * 121 * 12 = 13684.8, leaves about
        // 274315.2 mm3.
        const double want = (60.0 * holes + 60) * 100 * 12 - holes * std::numbers::pi * 121 * 12;
        EXPECT_NEAR(step_volume(s), want, 1e-9 * want) << holes;
        GProp_GProps g;
        BRepGProp::VolumeProperties(s, g, 1e-9);
        // Exact equality of doubles, not a tolerance. Adding the face volumes in another order,
        // for instance as threads finish, can change the last bits and fail here even though the
        // check by hand still passes.
        EXPECT_EQ(step_volume(s), g.Mass()) << holes << ": the kernel's own sum, face by face";
        // Reversing a solid turns its face normals inward, so the volume keeps its size and
        // becomes negative. The sign must not be dropped.
        EXPECT_NEAR(step_volume(s.Reversed()), -want, 1e-9 * want) << holes;
    }
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    // Both plates start at the same corner and overlap in space. A compound only collects shapes
    // and does not fuse them, so the expected volume is the plain sum.
    b.Add(c, plate(40));
    b.Add(c, plate(3));
    const double both = 2460.0 * 1200 - 40 * std::numbers::pi * 1452 + 240.0 * 1200 - 3 * std::numbers::pi * 1452;
    EXPECT_NEAR(step_volume(c), both, 1e-9 * both);
}

// The read-back gives the kernel's lexer its input in blocks; the kernel's
// own reader gives it one character at a time. Both find the same solid in a
// file of many blocks, also where a token runs across the end of a block (a
// mark of 9,000 characters, longer than a block), and both refuse a token
// longer than the lexer's buffer.
TEST(StepFiles, ReadBackFindsWhatTheKernelsReaderFinds) {
    TopTools_ListOfShape args, tools;
    args.Append(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2460, 100, 12).Shape());
    for (int k = 0; k < 40; ++k)
        tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(60 + 60.0 * k, 50, -5), gp_Dir(0, 0, 1)), 11, 30).Shape());
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(args);
    cut.SetTools(tools);
    cut.Build();
    ASSERT_TRUE(cut.IsDone());
    const double want = 2460.0 * 100 * 12 - 40 * std::numbers::pi * 121 * 12;
    QTemporaryDir dir;
    // The mark's length sets the length of one token in the file: 4 is an ordinary name, 9000 is
    // longer than a block but still accepted, and 20000 must be refused.
    for (const int length : {4, 9000, 20000}) {
        const QString path = dir.filePath(u"mark-%1.step"_s.arg(length));
        write_step(cut.Shape(), path, QString(length, u'M'));
        ASSERT_GT(QFileInfo(path).size(), 100000) << "a file of many blocks";
        // Each result stays empty when its reader refuses the file, whether by status or by
        // exception, so one comparison covers both the values and the refusal.
        std::optional<std::pair<double, int>> kernel, ours;
        try {
            STEPControl_Reader reader;
            if (reader.ReadFile(path.toUtf8().constData()) == IFSelect_RetDone) {
                // The roots must be transferred before OneShape is asked for, because the transfer
                // is what builds the shapes from the file's entities.
                reader.TransferRoots();
                int solids = 0;
                for (TopExp_Explorer ex(reader.OneShape(), TopAbs_SOLID); ex.More(); ex.Next()) ++solids;
                // The kernel's shape is measured with the same step_volume, so a difference can
                // come only from the reading.
                kernel = std::make_pair(step_volume(reader.OneShape()), solids);
            }
        } catch (const Standard_Failure&) {
            // Refused: compared below.
        }
        try {
            ours = read_step_volume(path);
        } catch (const ConvRuntimeError& e) {
            EXPECT_EQ(e.reason(), u"STEP re-read failed"_s);
        }
        // Two empty results also compare equal, so this line alone would pass if both readers
        // refused every file. The branches below fix which outcome each length must have.
        EXPECT_EQ(ours, kernel) << length;
        if (length < 16384) {
            // Must stop the test here, since the next lines dereference the optional.
            ASSERT_TRUE(kernel) << length;
            EXPECT_NEAR(kernel->first, want, 1e-9 * want) << length;
            EXPECT_EQ(kernel->second, 1) << length;
        } else {
            EXPECT_FALSE(kernel) << "a token longer than the lexer's buffer";
        }
    }
}

TEST(StepFiles, Iges) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"P1.igs"_s);
    write_iges(kvader(0), path);
    EXPECT_TRUE(citaj(path).contains("MM"));
    try {
        write_iges(kvader(0), dir.filePath(u"no/such/dir/x.igs"_s));
        ADD_FAILURE() << "written";
    } catch (const ConvRuntimeError& e) {
        EXPECT_EQ(e.reason(), u"IGES write failed"_s);
    }
}

// A run of characters that are not allowed becomes one underscore, while underscores already in
// the name are kept, so "a  b" gives "a_b" but "a__b" stays. Dots and underscores are trimmed at
// both ends, and a name with nothing left becomes "part". Compatibility forms are unfolded first:
// "½" turns into 1, a fraction slash and 2, hence "1_2".
TEST(OutputNames, SafeNamesAndStems) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", "part"},
                 {"...", "part"},
                 {"___", "part"},
                 {"A 1/2", "A_1_2"},
                 {"Ø20 plate", "20_plate"},
                 {"Šk 5", "Sk_5"},
                 {"B-12+3", "B-12+3"},
                 {"_.-a-._", "-a-"},
                 {"a  b", "a_b"},
                 {"a__b", "a__b"},
                 {"pos.1", "pos.1"},
                 {"a b#1", "a_b_1"},
                 {"1001_HEA160.nc_N°4 pz", "1001_HEA160.nc_N_4_pz"},
                 {"x\U0001F600y", "x_y"},
                 // letters with accents are folded, not dropped
                 {"Kotevní deska č 1 (rev B)", "Kotevni_deska_c_1_rev_B"},
                 {"ﬁ½", "fi1_2"}};
    for (const auto& c : cases) EXPECT_EQ(safe_name(base::to_q(c.in)), base::to_q(c.out)) << c.in;
    // Only the last suffix is removed, and leading dots do not start one: "a.b.nc1" gives "a.b",
    // but ".nc1" and "..nc1" stay whole. Spaces survive, as cleaning the name is the job of
    // safe_name.
    const struct {
        const char* in;
        const char* out;
    } stems[] = {{"P1.nc1", "P1"}, {".nc1", ".nc1"}, {"..nc1", "..nc1"}, {"a.b.nc1", "a.b"}, {"noext", "noext"},
                 {"..a.nc", "..a"}, {"P 1.nc1", "P 1"}};
    for (const auto& c : stems) EXPECT_EQ(file_stem(base::to_q(c.in)), base::to_q(c.out)) << c.in;
    // Different inputs can end in the same output name: the stems "P 1" and "P_1" both become
    // "P_1". A caller that writes many files cannot rely on the names being distinct.
    EXPECT_EQ(safe_name(file_stem(u"P 1.nc1"_s)), safe_name(file_stem(u"P_1.nc1"_s)));
}

TEST(ReportRow, CellsOfARecord) {
    Result r{u"/a/P1.nc1"_s};
    const auto prazdny = row(r);
    // The keys must match REPORT_FIELDS in order as well as in content, so that the cells line up
    // with the columns.
    EXPECT_EQ(prazdny.keys(), std::vector<QString>(REPORT_FIELDS.begin(), REPORT_FIELDS.end()));
    QStringList cells;
    for (const auto& [k, v] : prazdny) cells << v;
    // A fresh record shows its flags as False and its plain numbers as 0 or 0.0, while values that
    // were not set give blank cells and so differ from a measured zero.
    EXPECT_EQ(cells, (QStringList{u"/a/P1.nc1"_s, "", "", "", u"False"_s, u"False"_s, u"0"_s, u"False"_s, u"0.0"_s,
                                  u"0.0"_s, "", "", "", "", u"0.0"_s, "", "", "", ""}));

    r.mass_kg = 12.345678, r.volume_mm3 = 123.45678, r.time_s = 2.0, r.deviation_pct = -0.0004,
    r.header_mass_kg = 0.00005, r.step_volume_dev_pct = 1e16, r.wall_fidelity_dev_pct = 2.675;
    r.warnings = {u"NOTE: a"_s, u"WARN: b, c"_s};
    r.ok = true;
    const auto m = row(r);
    // The mass is rounded to four decimals. The percentages below keep three, so 2.675 is
    // unchanged and -0.0004 becomes a zero that keeps its minus sign.
    EXPECT_EQ(m.at(u"mass_kg"_s), u"12.3457"_s);
    EXPECT_EQ(m.at(u"volume_mm3"_s), u"123.457"_s);
    EXPECT_EQ(m.at(u"time_s"_s), u"2.0"_s);
    EXPECT_EQ(m.at(u"deviation_pct"_s), u"-0.0"_s);
    EXPECT_EQ(m.at(u"header_mass_kg"_s), u"0.0001"_s);  // 0.00005 lies just above the tie
    EXPECT_EQ(m.at(u"step_volume_dev_pct"_s), u"1e+16"_s);
    EXPECT_EQ(m.at(u"wall_fidelity_dev_pct"_s), u"2.675"_s);
    EXPECT_EQ(m.at(u"ok"_s), u"True"_s);
    // The notes are joined into one cell. The comma inside a note is left alone here, because
    // quoting is done by csv_line.
    EXPECT_EQ(m.at(u"warnings"_s), u"NOTE: a | WARN: b, c"_s);
    EXPECT_EQ(r.warnings.size(), 2);  // the record keeps its notes

    // Only cells with a comma, a quote or a line break are quoted, and inner quotes are doubled. A
    // null string gives an empty cell, and the line ends in CR LF.
    EXPECT_EQ(csv_line({u"a"_s, u"b,c"_s, u"say \"x\""_s, u"l1\nl2"_s, QString()}),
              u"a,\"b,c\",\"say \"\"x\"\"\",\"l1\nl2\",\r\n"_s);
    Result a{u"a"_s}, b{u"b"_s};
    a.warnings << u"x"_s;
    EXPECT_TRUE(b.warnings.isEmpty());
}

TEST(ConverterChecks, NotesErrorsCandidatesAndTallies) {
    // The prefix counts only at the very start of a note and in capitals. A leading space, lower
    // case or APPROX in mid-sentence leaves the part complete, so the wording of a note decides
    // the result.
    const struct {
        QStringList notes;
        bool complete;
    } c[] = {{{}, true},
             {{u"NOTE: x"_s, u"TRACE: y"_s}, true},
             {{u"WARNING: z"_s}, false},
             {{u" WARN: z"_s}, true},
             {{u"warn: z"_s}, true},
             {{u"NOTE: the APPROX value"_s}, true},
             {{u"SKIPPED: hole"_s}, false},
             {{u"APPROX: bevel"_s}, false}};
    for (const auto& k : c) EXPECT_EQ(is_complete(k.notes), k.complete) << k.notes.join(u'|').toStdString();

    // The failure is recognised by the text of the error alone, so rewording one of these messages
    // changes which errors count as a failed bevel build.
    EXPECT_TRUE(is_bevel_build_failure(u"RuntimeError: result has 2 solids, expected exactly 1"_s));
    EXPECT_TRUE(is_bevel_build_failure(u"RuntimeError: BRepCheck_Analyzer: shape is not valid"_s));
    EXPECT_TRUE(is_bevel_build_failure(u"BuildError: bevel next to an arc at 3"_s));
    EXPECT_FALSE(is_bevel_build_failure(u"UNSUPPORTED: no section"_s));
    EXPECT_FALSE(is_bevel_build_failure(QString()));

    Result f{u"f"_s};
    // The fold note may stand anywhere in the list, but it must begin its own string: the leading
    // space in the second case is enough to miss it.
    f.warnings = {u"WARN: a"_s, u"NOTE: plate folded along 2 lines"_s};
    EXPECT_TRUE(from_folded_plate(f));
    f.warnings = {u" NOTE: plate folded"_s};
    EXPECT_FALSE(from_folded_plate(f));
    // The error text is cut to 90 characters before it goes into the note.
    EXPECT_EQ(fold_failed_note(QString(100, u'e')),
              u"NOTE: fold of the plate failed ("_s + QString(90, u'e') + u"); the flat blank is modelled"_s);

    const QStringList tube = {u"NOTE: x"_s, u"APPROX: bevel angle of 30 deg of the tube dropped (the build with the bevel offsets failed)"_s,
                              u"APPROX: bevel angle of 20 deg of the tube dropped (the build with the bevel offsets failed)"_s};
    // The result is the index of the first matching note. Notes 1 and 2 both match here, and the
    // same wording without "of the tube" does not.
    EXPECT_EQ(dropped_tube_bevel_note(tube), 1);
    EXPECT_FALSE(dropped_tube_bevel_note({u"APPROX: bevel angle of 30 deg dropped"_s}));
    EXPECT_TRUE(needs_step_roundtrip({u"NOTE: relief discs: ShapeFix repaired it"_s}));
    EXPECT_FALSE(needs_step_roundtrip({u"NOTE: relief discs"_s}));

    // The names v and v#2 are two pieces on one face, which gives the longer message. With v and
    // o, two different faces, and no solid, the plain message remains.
    EXPECT_EQ(solid_count_error(2, {u"v"_s, u"v#2"_s}),
              u"result has 2 solids, expected exactly 1; the separate AK pieces on one face do not join into one solid"_s);
    EXPECT_EQ(solid_count_error(0, {u"v"_s, u"o"_s}), u"result has 0 solids, expected exactly 1"_s);

    // The earlier candidate is kept unless a later one is clearly smaller: 0.050 does not beat
    // 0.052 but does beat 0.053. An empty list gives no index.
    EXPECT_EQ(pick_radius_candidate({0.052, 0.050}), 0u);
    EXPECT_EQ(pick_radius_candidate({0.053, 0.050}), 1u);
    EXPECT_FALSE(pick_radius_candidate({}));

    EXPECT_EQ(batch_summary({}, u"out"_s).line, u"0/0 converted (0 complete, 0 with warnings); report: out/report.csv"_s);
    EXPECT_EQ(batch_summary({}, u"out"_s).exit_status, 0);
    Result x{u"1"_s}, y{u"2"_s}, z{u"3"_s};
    x.ok = x.complete = true;
    y.ok = true;
    y.warnings = {u"APPROX: a"_s};
    // One part is complete, one is converted with an approximation and one failed, hence 2/3 with
    // 1 and 1. The trailing slash of the folder must not be doubled in the report path.
    const auto s = batch_summary({x, y, z}, u"out/"_s);
    EXPECT_EQ(s.line, u"2/3 converted (1 complete, 1 with warnings); report: out/report.csv"_s);
    EXPECT_EQ(s.exit_status, 1);
    // A part converted with geometry missing or approximated is no success.
    EXPECT_EQ(batch_summary({x, y}, u"out"_s).exit_status, 1);
    EXPECT_EQ(batch_summary({x, x}, u"out"_s).exit_status, 0);
    // Names the first note that makes the part incomplete and counts the later ones: WARN is
    // shown, APPROX and SKIPPED make "+2 more", and the NOTE is not counted.
    EXPECT_EQ(incomplete_reason({u"NOTE: a"_s, u"WARN: b"_s, u"APPROX: c"_s, u"SKIPPED: d"_s}), u"WARN: b (+2 more)"_s);
    EXPECT_EQ(incomplete_reason({u"NOTE: a"_s, u"APPROX: c"_s}), u"APPROX: c"_s);
    EXPECT_EQ(incomplete_reason({u"NOTE: a"_s}), QString());
}

// ---------------------------------------------------------------------------
// Plate net area

nc1::interpreter::SolidSpec plech(double L = 100, double W = 50, double t = 10) {
    // One rectangular piece on face v, listed counter-clockwise from the origin. The defaults give
    // the 5000 mm2 that the area checks start from.
    nc1::interpreter::SolidSpec s;
    nc1::interpreter::FaceSpec f;
    f.t = t;
    f.ak = {pt(0, 0), pt(L, 0), pt(L, W), pt(0, W)};
    s.faces.insert_or_assign(u"v"_s, f);
    return s;
}

nc1::interpreter::SpecHole diera(double x, double y, double d, const char* kind = "through") {
    nc1::interpreter::SpecHole h;
    h.f = u"v"_s, h.x = x, h.y = y, h.d = d, h.kind = base::to_q(kind);
    return h;
}

TEST(PlateNetArea, OutlineMinusOpeningsAndHoles) {
    // The area of a hole of diameter 10, about 78.54 mm2.
    const double disc = std::numbers::pi * 10 * 10 / 4;
    auto area = [](const nc1::interpreter::SolidSpec& s) { return plate_net_area(s); };
    EXPECT_NEAR(*area(plech()), 5000.0, 1e-6);  // no boolean at all

    auto s = plech();
    s.holes = {diera(20, 25, 10)};
    EXPECT_NEAR(*area(s), 5000 - disc, 1e-6);
    s.holes[0].relief = true;  // corner relief discs are not subtracted
    EXPECT_NEAR(*area(s), 5000.0, 1e-6);
    s.holes[0] = diera(20, 25, 10);
    // Only holes on face v reduce the area. This one is on another face, so the full 5000 remains.
    s.holes[0].f = u"o"_s;
    EXPECT_NEAR(*area(s), 5000.0, 1e-6);

    s.holes = {diera(20, 25, 10, "slot")};
    EXPECT_NEAR(*area(s), 5000 - disc, 1e-6);  // a slot without extension is a round hole
    s.holes[0].dx = 30;
    // The extension adds a rectangle as long as dx and as wide as the diameter: 30 * 10 = 300 on
    // top of the disc.
    EXPECT_NEAR(*area(s), 5000 - disc - 30 * 10, 1e-6);
    s.holes[0].dx = 0, s.holes[0].dy = 20;
    EXPECT_NEAR(*area(s), 5000 - disc - 20 * 10, 1e-6);

    // Overlapping holes, a hole over the edge and one into an opening remove material once.
    s = plech();
    s.holes = {diera(20, 25, 10), diera(20, 25, 10), diera(0, 25, 10)};
    // The two equal holes count once, and the hole centred on the edge x = 0 takes only half a
    // disc: 5000 - 78.54 - 39.27 = 4882.19.
    EXPECT_NEAR(*area(s), 5000 - disc - disc / 2, 1e-6);
    s.faces.at(u"v"_s).ik = {{pt(60, 10), pt(80, 10), pt(80, 40), pt(60, 40)}};
    s.holes = {diera(60, 25, 10)};
    // The opening takes 20 * 30 = 600. The hole is centred on its left edge, so half of it lies in
    // material already removed.
    EXPECT_NEAR(*area(s), 5000 - 600 - disc / 2, 1e-6);

    // Blind holes by the share of the thickness, once per plate even with several pieces.
    const struct {
        double depth, share;
    } blind[] = {{0, 0}, {5, 0.5}, {10, 1}, {20, 1}, {-3, 0}};
    // The share is depth over thickness, held between 0 and 1. With a thickness of 10, a depth of
    // 5 counts half a disc, 20 counts one whole disc and -3 counts nothing.
    for (const auto& b : blind) {
        auto p = plech();
        p.holes = {diera(20, 25, 10, "blind")};
        p.holes[0].depth = b.depth;
        EXPECT_NEAR(*area(p), 5000 - disc * b.share, 1e-6) << b.depth;
    }
    auto two = plech();
    nc1::interpreter::FaceSpec kus = two.faces.at(u"v"_s);
    kus.ak = {pt(200, 0), pt(300, 0), pt(300, 50), pt(200, 50)};
    two.faces.insert_or_assign(u"v#2"_s, kus);
    two.holes = {diera(500, 500, 10, "blind"), diera(250, 25, 10)};  // the blind disc lies outside: still counted
    two.holes[0].depth = 10;
    EXPECT_NEAR(*area(two), 10000 - disc - disc, 1e-6);

    // No value: no face v, shares eating everything, zero thickness with a blind hole, a bad arc.
    nc1::interpreter::SolidSpec leer;
    EXPECT_FALSE(area(leer));
    auto maly = plech(10, 10, 1);
    maly.holes = {diera(5, 5, 20, "blind")};
    maly.holes[0].depth = 1;
    // The blind disc of diameter 20 has 314 mm2 against a plate of 100 mm2, so nothing would
    // remain, and the result is empty instead of negative.
    EXPECT_FALSE(area(maly));
    auto nula = plech(100, 50, 0);
    nula.holes = {diera(20, 25, 10, "blind")};
    EXPECT_FALSE(area(nula));
    auto nan = plech();
    nan.faces.at(u"v"_s).ak[1].x = std::numeric_limits<double>::quiet_NaN();
    // A coordinate that is not a number gives no value, so it does not spread into the area.
    EXPECT_FALSE(area(nan));
}

TEST(PlateNetArea, ArcsExactAndTheFallbackPolygon) {
    // A half disc of radius 1 below the x axis: (0,0, r 1) -> (2,0).
    const nc1::interpreter::Pts half = {pt(0, 0, 1), pt(2, 0, 0)};
    // A chord of 2 with radius 1 spans 180 degrees. Steps of 2 degrees make 90 segments and thus
    // 91 points, with the lowest, (1, -1), at index 45.
    const auto poly = _arc_poly(half);
    ASSERT_EQ(poly.size(), 91u);
    EXPECT_EQ(poly.front().x, 0.0);
    EXPECT_NEAR(poly[1].y, -std::sin(2 * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(poly[45].x, 1.0, 1e-12);
    EXPECT_NEAR(poly[45].y, -1.0, 1e-12);
    EXPECT_NEAR(poly[90].x, 2.0, 1e-12);
    // The sign of the radius picks the side: positive bulges to the right of the direction of
    // travel, negative to the left. On a counter-clockwise outline, positive therefore bulges
    // outward.
    const auto above = _arc_poly({pt(0, 0, -1), pt(2, 0, 0)});
    EXPECT_NEAR(above[45].y, 1.0, 1e-12);
    const nc1::interpreter::Pts rect = {pt(0, 0), pt(4, 0), pt(4, 3), pt(0, 3)};
    const auto r = _arc_poly(rect);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].x, 4.0);
    EXPECT_EQ(r[2].y, 3.0);
    // The arc spans 2 * asin(5 / 100), about 5.7 degrees, so one point is added between the two
    // ends.
    const auto small = _arc_poly({pt(0, 0, 100), pt(10, 0, 0)});  // < 6 degrees: its midpoint only
    EXPECT_EQ(small.size(), 3u);

    auto s = plech();
    s.faces.at(u"v"_s).ak = {pt(0, 0), pt(100, 0), pt(100, 50, 25), pt(100, 100), pt(0, 100)};  // a bulge of radius 25
    // The tolerance holds only for a true arc. The polygon with steps of 2 degrees would come out
    // about 0.2 mm2 short on this half disc of 981.75.
    EXPECT_NEAR(*plate_net_area(s), 10000 + std::numbers::pi * 25 * 25 / 2, 1e-6);
    // Without an extension there is no slot outline and the result is empty, in line with such a
    // slot being treated as a round hole in the area test.
    EXPECT_FALSE(_slot_face_edges(0, 0, 0, 0, 10));
    EXPECT_EQ(_slot_face_edges(0, 0, 5, 0, 10)->size(), 4u);
}

}  // namespace

}  // namespace nc1_step_io_test
