/*
 * Checks the reading side of the STEP to NC1 converter from small helpers up to whole files. The
 * first tests feed names, stems and hand-made PartRec lists to the marking code. The next ones
 * build solids in memory and run sewing, healing, the unit guard, the comparison of parts and the
 * recognition of analytic faces one at a time. The ReadStep tests then write such solids to a
 * temporary directory and take them through read_step, where those steps meet. Expected notes,
 * warnings and refusals are compared word for word, so a reworded message breaks tests here. The
 * last tests read STEP files from the fixtures.
 */
#include <gtest/gtest.h>

#include <numbers>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BezierCurve.hxx>
#include <ShapeAnalysis_ShapeTolerance.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Shell.hxx>

#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "base/text.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/read/read_detail.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace read_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Marks

TEST(ReadMarks, GeneratedNames) {
    // The borderline entries matter most: an empty or blank name counts as generated, one trailing
    // line break or control separator is tolerated, and the last entry has a no-break space and a
    // non-ASCII digit between "part" and its end. A pattern that knows only ASCII blanks and
    // digits would let that one through as a real part name.
    for (const char* n : {"Body", "Body1", "body 12", "Solid", "Solid3", "SOLID 7", "Part", "PART", "Part1",
                          "untitled-3", "Open CASCADE STEP translator 7.6 1", "Shape", "Shape 2", "No Name", "noname",
                          "NoName", "unnamed_1", "", "   ", "product-6f2a1b3c-0000-4c4c-b0dy", "Body1\n", "Body\x1c",
                          "part\xc2\xa0\xd9\xa3"})
        EXPECT_TRUE(is_generated_name(base::to_q(n))) << n;
    // Near misses that must stay real names. A leading blank, a hyphen or underscore before the
    // number, a second line break or a letter more than the known word ("shapes") is enough to
    // keep the name as the user's own.
    for (const char* n : {"Part1 (2)", "part-1", "SOLID_1", "HEA200", " Part1", "product-123", "Body1\n\n", "B1",
                          "shapes"})
        EXPECT_FALSE(is_generated_name(base::to_q(n))) << n;
}

TEST(ReadMarks, StemsAndFileNames) {
    // The count is what follows the last underscore: "a_b_12" gives base "a_b" and 12. "x_007"
    // shows that three digits with leading zeros still count, as 7, while the four of "389_1234"
    // do not and the stem stays whole. "_5" stays whole too, since nothing would be left as base.
    // A zero is reported here as 0; name_parts is what turns it into one piece.
    struct Case { const char* stem; const char* base; std::optional<int> q; } cases[] = {
        {"389_2", "389", 2}, {"1450", "1450", std::nullopt}, {"389_0", "389", 0}, {"389_1234", "389_1234", std::nullopt},
        {"_5", "_5", std::nullopt}, {"a_b_12", "a_b", 12}, {"389_\xd9\xa2", "389", 2}, {"x_007", "x", 7},
    };
    for (const auto& c : cases) {
        const StemMark m = mark_from_stem(base::to_q(c.stem));
        EXPECT_EQ(m.base, base::to_q(c.base)) << c.stem;
        EXPECT_EQ(m.qty, c.q) << c.stem;
    }
    // Both slash and backslash part the directories, whatever system the test runs on. Only the
    // last extension goes, so "a.b.step" keeps "a.b", and a name with nothing but dots before its
    // last dot is not cut at all: ".stp" and "..a" come back whole.
    EXPECT_EQ(file_stem("/x/y/389_2.stp"), "389_2");
    EXPECT_EQ(file_stem("C:\\d\\a.b.step"), "a.b");
    EXPECT_EQ(file_stem(".stp"), ".stp");
    EXPECT_EQ(file_stem("d/..a"), "..a");
    EXPECT_EQ(file_stem("x."), "x");
}

// Builds records with just a name and a count; the other fields keep their defaults. An empty name
// stands for a product without one, which sends name_parts to the file name.
std::vector<PartRec> recs_of(std::initializer_list<std::pair<const char*, int>> items) {
    std::vector<PartRec> out;
    for (const auto& [name, count] : items) {
        PartRec r;
        r.name = base::to_q(name);
        r.count = count;
        out.push_back(r);
    }
    return out;
}

TEST(ReadMarks, NamePartsFromProductsAndFileNames) {
    // marks and notes run parallel to recs: entry i of each belongs to record i, and an empty list
    // in notes says that the record must get no note at all.
    struct Case {
        const char* path;
        std::vector<PartRec> recs;
        std::vector<std::pair<const char*, int>> marks;
        std::vector<QStringList> notes;
    };
    // The rows fix which source wins. A real product name beats the stem, even when only its
    // leading blank keeps it from looking generated. A count of instances beats the one in the
    // file name: 3 bodies in "389_2" give quantity 3, not 2. With two different unnamed bodies the
    // stem's 2 is no count any more, so the base is numbered 389_1 and 389_2 with one piece each.
    // Equal product names are numbered from the second on, and "389_0" yields one piece instead of
    // none.
    const std::vector<Case> cases = {
        {"d/389_2.stp", recs_of({{"", 1}}), {{"389", 2}}, {{u"NOTE: part mark 389 taken from the file name, quantity 2"_s}}},
        {"389_2.stp", recs_of({{"Body1", 3}}), {{"389", 3}},
         {{u"NOTE: part mark 389 taken from the file name, quantity 3"_s, u"NOTE: quantity 3 = identical instances in the file"_s}}},
        {"389_2.stp", recs_of({{"Body1", 1}, {"Body2", 1}}), {{"389_1", 1}, {"389_2", 1}},
         {{u"NOTE: part mark 389_1 taken from the file name"_s}, {u"NOTE: part mark 389_2 taken from the file name"_s}}},
        {"389_0.stp", recs_of({{"", 1}}), {{"389", 1}}, {{u"NOTE: part mark 389 taken from the file name"_s}}},
        {"389_1234.stp", recs_of({{"", 2}}), {{"389_1234", 2}},
         {{u"NOTE: part mark 389_1234 taken from the file name, quantity 2"_s, u"NOTE: quantity 2 = identical instances in the file"_s}}},
        {"x.stp", recs_of({{" Part1", 1}}), {{"Part1", 1}}, {{}}},
        {"x.stp", recs_of({{"HEA200-1", 1}, {"HEA200-1", 1}, {"HEA200-1", 2}}), {{"HEA200-1", 1}, {"HEA200-1_2", 1}, {"HEA200-1_3", 2}},
         {{}, {}, {u"NOTE: quantity 2 = identical instances in the file"_s}}},
        {"1450.stp", recs_of({{"B1", 4}, {"Solid1", 1}}), {{"B1", 4}, {"1450", 1}},
         {{u"NOTE: quantity 4 = identical instances in the file"_s}, {u"NOTE: part mark 1450 taken from the file name"_s}}},
    };
    for (const Case& c : cases) {
        // name_parts writes its notes into the records it is given, so each row works on a copy;
        // the table itself is const.
        std::vector<PartRec> recs = c.recs;
        const auto got = name_parts(recs, base::to_q(c.path));
        // The sizes are asserted, not merely expected, because the loop below indexes marks and
        // notes by the positions of got and would run past their ends on a mismatch.
        ASSERT_EQ(got.size(), c.marks.size()) << c.path;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].mark, base::to_q(c.marks[i].first)) << c.path;
            EXPECT_EQ(got[i].qty, c.marks[i].second) << c.path;
            EXPECT_EQ(recs[i].notes, c.notes[i]) << c.path << " " << i;
        }
    }
    // A stem the file-safe mark trims says so with both.
    std::vector<PartRec> recs = recs_of({{"", 1}});
    const auto got = name_parts(recs, u"_5.stp"_s);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mark, u"5"_s);
    EXPECT_EQ(
        recs[0].notes,
        (QStringList{
            u"NOTE: part mark 5 taken from the file name"_s,
            u"NOTE: part mark 5 written for the name '_5' (a mark carries ASCII letters, digits and _.+- alone)"_s}));
}

// A stem whose tail reads as a section's figure ("IPE_200": IPE 200,
// "PL_12": PL12, "HD320x74_2": HD320x74.2) states a
// count no surer than the section: the part goes with the suspect ones,
// naming both readings. A section mark with a count ("IPE200_2") and a mark
// of digits ("389_2") are counts.
TEST(ReadMarks, AStemEndingInASectionsFigureIsNoSureCount) {
    const struct {
        const char* path;
        const char* mark;
        int qty;
        const char* section;  // nullptr: no witness line
    } cases[] = {
        {"d/IPE_200.step", "IPE", 200, "IPE 200"},
        {"x_HEA_240.stp", "x_HEA", 240, "HEA 240"},
        {"IPE200_2.stp", "IPE200", 2, nullptr},
        {"389_2.stp", "389", 2, nullptr},
        // A tail that is the plate's thickness ("PL 12" names nothing, "PL12"
        // a plate) and a figure's decimals behind an underscore.
        {"PL_12.step", "PL", 12, "PL12"},
        {"HD320x74_2.stp", "HD320x74", 2, "HD320x74.2"},
        {"beam_389_2.stp", "beam_389", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // One unnamed record with count 1 leaves the file name as the only source for both mark
        // and quantity, so the doubt about the stem's tail can show.
        std::vector<PartRec> recs = recs_of({{"", 1}});
        const auto got = name_parts(recs, base::to_q(c.path));
        ASSERT_EQ(got.size(), 1u);
        // The doubtful count is still used: "IPE_200" yields mark IPE with 200 pieces. The warning
        // goes to the record's witness list and changes neither value.
        EXPECT_EQ(got[0].mark, base::to_q(c.mark));
        EXPECT_EQ(got[0].qty, c.qty);
        const QString stem = file_stem(base::to_q(c.path));
        // The whole list is compared, so a plain count such as "389_2" must leave witness empty.
        // The arg calls fill the lowest free place marker in turn, which makes their order stem,
        // quantity, section part of the expected text.
        EXPECT_EQ(recs[0].witness,
                  c.section ? QStringList{QStringLiteral("WARN: the file name '%1' ends in a count of %2 pieces, and "
                                                         "it reads as the section %3 as well: which one it states, "
                                                         "the name does not say")
                                              .arg(stem)
                                              .arg(c.qty)
                                              .arg(QLatin1String(c.section))}
                            : QStringList{});
    }
}

TEST(ReadMarks, LongMarksStayUniqueWithinTwentyCharacters) {
    // Twelve unnamed solids and a stem of 18 characters: the suffix _10 does
    // not fit behind the whole stem.
    std::vector<PartRec> recs(12);
    // The stem has 18 characters, so "_9" just fills the limit of 20 while "_10" would make 21.
    // The tenth mark therefore gives up the stem's last letter, R, before it takes its suffix. The
    // set in the loop checks that such trimming never makes two marks equal.
    const auto got = name_parts(recs, "ABCDEFGHIJKLMNOPQR.stp");
    QSet<QString> seen;
    for (const auto& m : got) {
        EXPECT_LE(m.mark.size(), 20);
        EXPECT_FALSE(seen.contains(m.mark)) << m.mark.toStdString();
        seen.insert(m.mark);
    }
    EXPECT_EQ(got[8].mark, "ABCDEFGHIJKLMNOPQR_9");
    EXPECT_EQ(got[9].mark, "ABCDEFGHIJKLMNOPQ_10");
    // Two products whose long names differ only past their first 20
    // characters keep those 20, the second numbered, and each record names
    // the whole name it was shortened from.
    std::vector<PartRec> two = recs_of({{"W-BEAM-LONG-DESCRIPTION-01", 1}, {"W-BEAM-LONG-DESCRIPTION-02", 1}});
    // Both names share their first 20 characters. The first record takes them as they are; the
    // second needs two places for "_2" and so keeps 18 characters of the name. The notes quote the
    // full names, the only way left to tell the two parts apart.
    const auto g2 = name_parts(two, "a.stp");
    EXPECT_EQ(g2[0].mark, "W-BEAM-LONG-DESCRIPT");
    EXPECT_EQ(g2[1].mark, "W-BEAM-LONG-DESCRI_2");
    EXPECT_EQ(two[0].notes, QStringList{"NOTE: part mark W-BEAM-LONG-DESCRIPT shortened to 20 characters from the "
                                        "name 'W-BEAM-LONG-DESCRIPTION-01'"});
    EXPECT_EQ(two[1].notes, QStringList{"NOTE: part mark W-BEAM-LONG-DESCRI_2 shortened to 20 characters from the "
                                        "name 'W-BEAM-LONG-DESCRIPTION-02'"});
    // Here the names differ in their first letter, inside the 20 characters kept, so no number is
    // needed although both are cut. The blank becomes an underscore, as a mark holds no blanks.
    std::vector<PartRec> same = recs_of({{"X BuildingElementProxy-002", 1}, {"Y BuildingElementProxy-002", 1}});
    const auto g_same = name_parts(same, "a.stp");
    EXPECT_EQ(g_same[0].mark, "X_BuildingElementPro");
    EXPECT_EQ(g_same[1].mark, "Y_BuildingElementPro");
    // A stem of 25 characters read as the mark is shortened and named too.
    std::vector<PartRec> unnamed(1);
    const auto g_stem = name_parts(unnamed, "ABCDEFGHIJKLMNOPQRSTUVWXY.stp");
    EXPECT_EQ(g_stem[0].mark, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(unnamed[0].notes,
              (QStringList{"NOTE: part mark ABCDEFGHIJKLMNOPQRST shortened to 20 characters from the name "
                           "'ABCDEFGHIJKLMNOPQRSTUVWXY'",
                           "NOTE: part mark ABCDEFGHIJKLMNOPQRST taken from the file name"}));
    EXPECT_EQ(_suffixed("ab", 3), "ab_3");
    // Two products whose marks differ only in letter case get two file names.
    std::vector<PartRec> cased = recs_of({{"B12", 1}, {"b12", 1}});
    // Uniqueness is judged without regard to case, but the letters themselves are kept: the second
    // mark is "b12_2", not "B12_2".
    const auto g3 = name_parts(cased, "a.stp");
    EXPECT_EQ(g3[0].mark, "B12");
    EXPECT_EQ(g3[1].mark, "b12_2");
}

// ---------------------------------------------------------------------------
// Sewing, healing, unit guard, key, congruence

TEST(ReadSolids, SewingSurfaceModels) {
    QStringList notes;
    const TopoDS_Shape b = shapes::box(0, 0, 0, 100, 100, 100);
    // A shape with a solid is never sewn.
    EXPECT_EQ(_solids_or_sew(shapes::compound({b, shapes::loose_faces(shapes::box(200, 0, 0, 210, 10, 10))}), notes).size(), 1u);
    // The six loose faces of the small box beside the solid are passed over without a word: they
    // give no second solid and no note.
    EXPECT_TRUE(notes.isEmpty());
    auto sols = _solids_or_sew(shapes::loose_faces(b), notes);
    ASSERT_EQ(sols.size(), 1u);
    EXPECT_NEAR(vol(sols[0]), 1e6, 1e-3);
    EXPECT_EQ(notes, QStringList{"NOTE: surface model with 6 faces sewn into 1 solid(s)"});
    // Faces pointing inwards: the solid comes out turned outwards.
    std::vector<TopoDS_Shape> inward;
    // Reversed returns a face with its orientation flipped and leaves b alone, so b can be used
    // again below.
    for (const TopoDS_Face& f : faces_of(b)) inward.push_back(f.Reversed());
    // The functions under test append to notes. Without this clear, the comparison further down
    // would still see the line from the sewing before.
    notes.clear();
    sols = _solids_or_sew(shapes::compound(inward), notes);
    ASSERT_EQ(sols.size(), 1u);
    // The volume is signed, so a positive value shows that the solid's faces point outwards even
    // though every face went in the wrong way round.
    EXPECT_GT(vol(sols[0]), 0.0);
    // Two closed bodies; one open face.
    notes.clear();
    EXPECT_EQ(_solids_or_sew(shapes::compound({shapes::loose_faces(b), shapes::loose_faces(shapes::box(300, 0, 0, 310, 10, 10))}), notes).size(), 2u);
    EXPECT_EQ(notes, QStringList{"NOTE: surface model with 12 faces sewn into 2 solid(s)"});
    notes.clear();
    // One open face sews into no closed body. The result is an empty list, with neither an
    // exception nor a note; turning this into a rejected part is left to read_step.
    EXPECT_TRUE(_solids_or_sew(faces_of(b)[0], notes).empty());
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_TRUE(_solids_or_sew(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge(), notes).empty());
}

// Makes n separate triangles with legs of 1, each starting 3 after the last. The gap of 2 between
// neighbours means no edges are shared, so sewing can join nothing and the face count stays
// exactly n.
TopoDS_Shape many_faces(int n) {
    std::vector<TopoDS_Shape> f;
    for (int k = 0; k < n; ++k) {
        BRepBuilderAPI_MakePolygon p(gp_Pnt(3 * k, 0, 0), gp_Pnt(3 * k + 1, 0, 0), gp_Pnt(3 * k + 1, 1, 0), true);
        f.push_back(BRepBuilderAPI_MakeFace(p.Wire(), true).Face());
    }
    return shapes::compound(f);
}

TEST(ReadSolids, MeshLikeSurfaceModelsAreRefusedBeforeSewing) {
    QStringList notes;
    try {
        // The count is checked before any sewing, and the refusal comes as an exception, not as an
        // empty list. That keeps "too many faces to try" apart from "tried, but no solid came
        // out". The limit of 5000 is itself still allowed.
        _solids_or_sew(many_faces(5001), notes);
        FAIL() << "no refusal";
    } catch (const SewRefused& e) {
        EXPECT_EQ(e.reason(), "mesh-like surface model (5001 faces)");
        EXPECT_EQ(e.type_name(), "ValueError");
    }
    // Exactly 5000 faces are still sewn (open triangles: no solid).
    EXPECT_TRUE(_solids_or_sew(many_faces(5000), notes).empty());
}

TEST(ReadSolids, HealKeepsOneSolidOnly) {
    QStringList notes;
    const TopoDS_Shape b = shapes::box(0, 0, 0, 10, 10, 10);
    const TopoDS_Shape h = _heal(b, notes);
    EXPECT_EQ(h.ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(vol(h), 1000.0, 1e-9);
    // Two solids, or no solid: the input comes back.
    const TopoDS_Shape two = shapes::compound({b, shapes::box(20, 0, 0, 30, 10, 10)});
    // IsSame compares the underlying shape and its location, so this demands the very input back
    // and not an equal copy. Healing acts only where there is exactly one solid to give back.
    EXPECT_TRUE(_heal(two, notes).IsSame(two));
    const TopoDS_Shape shell = shapes::loose_faces(b);
    EXPECT_TRUE(_heal(shell, notes).IsSame(shell));
    EXPECT_TRUE(notes.isEmpty());
}

TEST(ReadSolids, UnitGuardRows) {
    // ext is the largest dimension of the shape, file that of the whole file where it is known,
    // and warn is null where nothing may be said. The file's size decides when it is given: 15
    // beside a file size of 300 stays, while 5 in a file of 15 is scaled by 1000. Without it the
    // shape's own size decides. 20 and 200000 are left alone, 12.5 counts as metres and 250000 as
    // micrometres; 0.015 is too small even for the guess of metres.
    struct Case { double ext; std::optional<double> file; double scale; const char* warn; } cases[] = {
        {12.5, std::nullopt, 1000, "WARN: unit-less STEP read as metres (largest dimension 12.5 mm -> 12500 mm)"},
        {0.015, std::nullopt, 1, nullptr},
        {20, std::nullopt, 1, nullptr},
        {200000, std::nullopt, 1, nullptr},
        {250000, std::nullopt, 0.001, "WARN: STEP read as micrometres (largest dimension 250000 mm -> 250 mm)"},
        {6000000, std::nullopt, 0.001, "WARN: STEP read as micrometres (largest dimension 6e+06 mm -> 6000 mm)"},
        // Decided for the file: a 15 mm part beside a 300 mm one stays.
        {15, 300.0, 1, nullptr},
        {15, 15.0, 1000, "WARN: unit-less STEP read as metres (largest dimension 15 mm -> 15000 mm)"},
        {5, 15.0, 1000, "WARN: unit-less STEP read as metres (largest dimension 5 mm -> 5000 mm)"},
    };
    for (const auto& c : cases) {
        QStringList notes, warns;
        // The other two sides are a fifth and a tenth of ext, so ext is always the largest
        // dimension, the one the guard looks at.
        const TopoDS_Shape s = shapes::box(0, 0, 0, c.ext, c.ext / 5, c.ext / 10);
        const TopoDS_Shape g = unit_guard(s, notes, warns, c.file);
        const Box b = tight_bbox(g);
        // The tolerance grows with the expected size, since the rows run from 0.015 to 12500 and
        // no fixed figure would suit both ends.
        EXPECT_NEAR((b.hi - b.lo).maxCoeff(), c.ext * c.scale, 1e-6 * c.ext * c.scale) << c.ext;
        EXPECT_EQ(warns, c.warn ? QStringList{base::to_q(c.warn)} : QStringList{}) << c.ext;
        EXPECT_TRUE(notes.isEmpty());
        // When nothing is scaled the guard must return the input itself. A scale of 1 applied as a
        // transformation would pass the size check above but fail here.
        if (c.scale == 1) {
            EXPECT_TRUE(g.IsSame(s));
        }
    }
}

TEST(ReadSolids, KeysIgnorePlacementButNotThickness) {
    const TopoDS_Shape p = shapes::plate(100, 50, 10, {{20, 20, 10}});
    // A turn about a slanted axis together with a shift, so that no figure in the key can match
    // merely because it follows the coordinate axes.
    const TopoDS_Shape q = shapes::moved(p, gp_Ax1(gp_Pnt(3, 4, 5), gp_Dir(0.3, 0.5, 0.8)), 1.1, gp_Vec(500, -20, 7));
    EXPECT_TRUE(_same(_stats_key(p), _stats_key(q)));
    EXPECT_FALSE(_same(_stats_key(p), _stats_key(shapes::plate(100, 50, 10.01, {{20, 20, 10}}))));
    // The tolerance is relative: on a value of 5, a difference of 5e-6 is one part in a million
    // and passes, 6e-6 does not. Near zero an absolute margin takes over, for 1e-7 and 9e-7 in the
    // third check differ ninefold and still count as equal.
    EXPECT_TRUE(_same({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5 + 5e-6}));
    EXPECT_FALSE(_same({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5 + 6e-6}));
    EXPECT_TRUE(_same({0, 0, 0, 0, 1e-7}, {0, 0, 0, 0, 9e-7}));
}

// An angle cleat with one hole off its middle: its mirror image is another part.
TopoDS_Shape cleat() {
    const shapes::Outline o = shapes::l_section(80, 60, 8);
    TopoDS_Shape s = shapes::extrude(o.pts, 120);
    // The hole is what makes the part chiral. A plain length of angle has a mirror plane at half
    // its length, so its mirror image would be the same part and the tests on congruence would
    // prove nothing.
    return shapes::solid(shapes::cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(30, 30, -1), gp_Dir(0, 0, 1)), 7, 20).Shape()));
}

TEST(ReadSolids, CongruenceTellsMirrorImagesApart) {
    const TopoDS_Shape c = cleat();
    const TopoDS_Shape m = shapes::mirrored(c, gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)));
    const TopoDS_Shape moved = shapes::moved(c, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 1)), 2.0, gp_Vec(1000, 0, 0));
    // The keys of a part and its mirror image are equal, so an equal key only makes two solids
    // candidates for merging. It takes congruent to tell left from right.
    EXPECT_TRUE(_same(_stats_key(c), _stats_key(m)));
    EXPECT_FALSE(congruent(c, m));
    EXPECT_TRUE(congruent(c, moved));
    // The hole lies off both centre lines, yet the plate equals its mirror image: a flat plate is
    // symmetric about the middle of its thickness, so turning it over gives the same result as
    // mirroring it.
    const TopoDS_Shape p = shapes::plate(200, 100, 10, {{30, 20, 12}});
    EXPECT_TRUE(congruent(p, shapes::mirrored(p, gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)))));
}

// ---------------------------------------------------------------------------
// Analytic faces

int count_type(const TopoDS_Shape& s, Surf t) {
    // Counts the faces of one surface type by adding the comparison's 0 or 1 for each record of
    // the census.
    int n = 0;
    for (const FaceRec& r : face_census(s)) n += r.type == t;
    return n;
}

// A solid of revolution about z whose side is a free-form curve.
TopoDS_Shape bulb() {
    // The profile is a closed outline in the plane y = 0, its edges given to the wire in the order
    // in which they join. The curve swells from radius 20 at both ends to 0.25 * 20 + 0.5 * 40 +
    // 0.25 * 20 = 30 at half height. The edge on the axis sweeps out no face, so the solid has
    // three: two flat discs and the free-form side.
    TColgp_Array1OfPnt poles(1, 3);
    poles(1) = gp_Pnt(20, 0, 0);
    poles(2) = gp_Pnt(40, 0, 25);
    poles(3) = gp_Pnt(20, 0, 50);
    const TopoDS_Edge side = BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(new Geom_BezierCurve(poles))).Edge();
    const TopoDS_Edge top = BRepBuilderAPI_MakeEdge(gp_Pnt(20, 0, 50), gp_Pnt(0, 0, 50)).Edge();
    const TopoDS_Edge axis = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 50), gp_Pnt(0, 0, 0)).Edge();
    const TopoDS_Edge bot = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(20, 0, 0)).Edge();
    const TopoDS_Face f = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(bot, side, top, axis).Wire(), true).Face();
    return BRepPrimAPI_MakeRevol(f, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))).Shape();
}

TEST(ReadFaces, RecogniserFindsPlanesCylindersAndCones) {
    // The conversion turns every face into a B-spline surface, so the recogniser has to find the
    // shape from geometry alone. The plate has six flat faces and the wall of one hole, hence 6
    // planes and 1 cylinder.
    const TopoDS_Shape hole = shapes::nurbs(shapes::plate(100, 50, 10, {{50, 25, 12}}));
    int planes = 0, cyls = 0;
    for (const TopoDS_Face& f : faces_of(hole)) {
        const auto r = recognise(f, 0.002);
        ASSERT_TRUE(r);
        // The surfaces are exact copies of planes and cylinders, so the deviation must be far
        // below the 0.002 allowed; a value close to the limit would mean a poorly fitted surface
        // that still passes.
        EXPECT_LT(r->deviation, 1e-6);
        planes += r->kind == Canonical::Plane;
        cyls += r->kind == Canonical::Cylinder;
    }
    EXPECT_EQ(planes, 6);
    EXPECT_EQ(cyls, 1);
    const TopoDS_Shape cone = shapes::nurbs(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 20, 10, 30).Shape());
    int cones = 0;
    for (const TopoDS_Face& f : faces_of(cone)) {
        const auto r = recognise(f, 0.002);
        ASSERT_TRUE(r);
        cones += r->kind == Canonical::Cone;
    }
    EXPECT_EQ(cones, 1);
    // The side of a bulb is no plane, cylinder or cone.
    int none = 0;
    // An empty result means no match. The two end discs are recognised and only the side is not,
    // so the count is 1 out of three faces.
    for (const TopoDS_Face& f : faces_of(bulb())) none += !recognise(f, 0.002);
    EXPECT_EQ(none, 1);
}

TEST(ReadFaces, BSplinePlatesGetTheirAnalyticFacesBack) {
    struct Case {
        const char* what;
        TopoDS_Shape analytic;
        int n, planes, cyls, cones;
    };
    // A plate with a countersunk hole: the countersink is a cone.
    const TopoDS_Shape cs = shapes::solid(shapes::cut(
        shapes::plate(120, 60, 12, {{60, 30, 10}}),
        BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(60, 30, 7), gp_Dir(0, 0, 1)), 5, 10, 5).Shape()));
    // n is the number of all faces and equals planes + cylinders + cones, so each row demands that
    // no B-spline face is left over. In the countersink the cone runs from radius 5 at z = 7 to
    // radius 10 at the top, z = 12. It starts at the radius of the hole of diameter 10, which
    // leaves a cylinder below it and gives 6 + 1 + 1 = 8 faces.
    const std::vector<Case> cases = {
        {"one hole", shapes::plate(100, 50, 10, {{50, 25, 12}}), 7, 6, 1, 0},
        {"two holes", shapes::plate(200, 80, 8, {{40, 40, 14}, {160, 40, 14}}), 8, 6, 2, 0},
        {"countersink", cs, 8, 6, 1, 1},
    };
    for (const Case& c : cases) {
        const TopoDS_Shape in = shapes::nurbs(c.analytic);
        // Mode 1 asks for the largest tolerance found in the shape. It is taken before the call
        // because shapes share their edges and vertices: a replacement that widened a tolerance in
        // place would change the input too, and the exact comparison below would show it.
        const double tol_before = ShapeAnalysis_ShapeTolerance().Tolerance(in, 1);
        QStringList notes;
        const TopoDS_Shape out = canonical_faces(in, notes);
        EXPECT_EQ(notes, QStringList{QStringLiteral("NOTE: %1 B-spline face(s) recognised as exact planes / cylinders / cones and replaced").arg(c.n)}) << c.what;
        EXPECT_EQ(count_type(out, Surf::Plane), c.planes) << c.what;
        EXPECT_EQ(count_type(out, Surf::Cyl), c.cyls) << c.what;
        EXPECT_EQ(count_type(out, Surf::Cone), c.cones) << c.what;
        // The new solid is measured against the analytic original, not against the B-spline input,
        // so an error in the recognised surfaces cannot hide behind the one they came from.
        EXPECT_NEAR(vol_precise(out), vol(c.analytic), 1e-6 * vol(c.analytic)) << c.what;
        EXPECT_TRUE(nc1::solid::is_valid(out)) << c.what;
        // The input is left as it was.
        EXPECT_EQ(count_type(in, Surf::Other), c.n) << c.what;
        EXPECT_EQ(ShapeAnalysis_ShapeTolerance().Tolerance(in, 1), tol_before) << c.what;
        // Again on its own result: nothing left to do.
        QStringList again;
        // A second pass must find no candidates, return the same shape and stay silent. Otherwise
        // running the step twice would pile up notes on the part.
        EXPECT_TRUE(canonical_faces(out, again).IsSame(out)) << c.what;
        EXPECT_TRUE(again.isEmpty()) << c.what;
    }
}

TEST(ReadFaces, FreeFormFacesStay) {
    QStringList notes;
    const TopoDS_Shape b = bulb();
    // Here the discs are planes already and only the side could be replaced. After the conversion
    // below all three faces are B-splines, so the two discs are replaced and the side stays.
    EXPECT_TRUE(canonical_faces(b, notes).IsSame(b));  // the only candidate is free-form
    EXPECT_TRUE(notes.isEmpty());
    const TopoDS_Shape nb = shapes::nurbs(b);
    const TopoDS_Shape out = canonical_faces(nb, notes);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0], "NOTE: 2 B-spline face(s) recognised as exact planes / cylinders / cones and replaced");
    EXPECT_EQ(count_type(out, Surf::Plane), 2);
    EXPECT_EQ(count_type(out, Surf::Other), 1);
    // Analytic solids are returned as they are, without a note.
    notes.clear();
    const TopoDS_Shape p = shapes::plate(10, 10, 2, {{5, 5, 3}});
    EXPECT_TRUE(canonical_faces(p, notes).IsSame(p));
    EXPECT_TRUE(notes.isEmpty());
}

// ---------------------------------------------------------------------------
// STEP files

class ReadStep : public ::testing::Test {
protected:
    // Each test gets its own fixture object and with it a fresh directory, removed when the object
    // goes. Tests can therefore use the same file names without seeing each other's files.
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(base::to_q(name)); }
    std::vector<PartRec> read(const char* name, const std::vector<shapes::Product>& products) {
        const QString p = file(name);
        // A fatal assertion can't stand in a function that returns a value, so a failed write is
        // recorded here and the read goes on regardless.
        EXPECT_TRUE(shapes::write_step(p, products));
        return read_step(p);
    }
};

using shapes::Instance;
using shapes::Product;
using shapes::translation;

TEST_F(ReadStep, FilesThatAreNoStep) {
    QFile f(file("junk.stp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no STEP file\n");
    // Closing flushes the text to disk; read_step opens the file by its path and would otherwise
    // find it empty.
    f.close();
    // Text the kernel cannot parse, and a file that is not there (named).
    for (const auto& [p, why] :
         {std::pair{file("junk.stp"), QStringLiteral("STEP file could not be read: line 1: a name "
                                                     "where ISO-10303-21; belongs")},
          std::pair{file("missing.stp"), QStringLiteral("STEP file could not be read: No such file or directory")}}) {
        try {
            read_step(p);
            FAIL() << p.toStdString();
        } catch (const ReadError& e) {
            EXPECT_EQ(e.reason(), why);
        }
    }
}

// Files damaged as users meet them, each refused with its cause: the
// kernel's parser's own (the line, what stands there and what belongs
// there) where the scan before it lets the file through. A header without
// FILE_SCHEMA is read (the kernel takes its default schema).
TEST_F(ReadStep, EveryRefusalNamesItsCause) {
    // All the damaged texts are cut from this one good file, a box of 300 x 50 x 10, so each
    // differs from a readable file in a single respect.
    ASSERT_TRUE(shapes::write_step(file("good.stp"), {{shapes::box(0, 0, 0, 300, 50, 10), u"PL"_s, {}}}));
    const QByteArray good = base::read_bytes(file("good.stp"));
    // Gives the line, counted from 1, on which a text first stands: the line breaks before it plus
    // one. The expected messages take their numbers from here and so don't depend on how many
    // lines the writer puts out.
    const auto line_of = [&](const QByteArray& text, const QByteArray& what) {
        return text.left(text.indexOf(what)).count('\n') + 1;
    };
    QByteArray no_data = good;
    no_data.replace("DATA;", "");
    QByteArray no_endsec = good;
    // Removes the first ENDSEC; alone, the one that closes the header; the 7 is the length of that
    // word. Replacing by text would take away the end of the data section as well.
    no_endsec.replace(no_endsec.indexOf("ENDSEC;"), 7, "");
    QByteArray bad_id = good;
    bad_id.replace("#5 =", "#5x =");
    QByteArray minus_id = good;
    minus_id.replace("#5 =", "#-5 =");
    QByteArray no_schema = good;
    // Cuts from FILE_SCHEMA up to and including the next semicolon: the position of the semicolon
    // plus one, less the start, is the length to remove. A semicolon left behind would be a fault
    // of its own.
    no_schema.replace(no_schema.indexOf("FILE_SCHEMA"),
                      no_schema.indexOf(";", no_schema.indexOf("FILE_SCHEMA")) + 1 - no_schema.indexOf("FILE_SCHEMA"),
                      "");
    const QByteArray lost_quote =
        good.left(good.lastIndexOf("ENDSEC;")) + "#999999 = PRODUCT('PL,'PL','',());\nENDSEC;\nEND-ISO-10303-21;\n";
    // No quote and no closing section follow, so the string opened here runs to the end of the
    // file. The text above, by contrast, is closed properly and fails only inside its record.
    const QByteArray open_string = good.left(good.lastIndexOf("ENDSEC;")) + "#999999 = PRODUCT('PL);\n";
    struct Case {
        const char* name;
        QByteArray text;
        QString cause;  // empty: read
    } cases[] = {
        {"no_data.stp", no_data,
         QStringLiteral("line %1: END-ISO-10303-21; where DATA; belongs").arg(line_of(no_data, "END-ISO-10303-21;"))},
        {"no_endsec.stp", no_endsec,
         QStringLiteral("line %1: END-ISO-10303-21; where DATA; belongs").arg(line_of(no_endsec, "END-ISO-10303-21;"))},
        {"bad_id.stp", bad_id,
         QStringLiteral("a reference (#5) outside any record (line %1)").arg(line_of(bad_id, "#5x ="))},
        {"minus_id.stp", minus_id,
         QStringLiteral("a '#' without an instance number (line %1)").arg(line_of(minus_id, "#-5 ="))},
        {"lost_quote.stp", lost_quote, "instance #999999 is damaged (Count of Parameters is not 4 for product)"},
        {"open_string.stp", open_string, "the file ends inside a string"},
        {"no_iso.stp", good.mid(good.indexOf("HEADER;")), "line 1: HEADER; where ISO-10303-21; belongs"},
        {"junk.stp", "this is no STEP file\n", "line 1: a name where ISO-10303-21; belongs"},
        {"empty.stp", "", "the file is empty"},
        {"no_schema.stp", no_schema, {}},
    };
    for (const Case& c : cases) {
        testsupport::write_file(file(c.name), c.text);
        // One loop serves both outcomes. A file that is read must have an empty cause, and one
        // that is refused must match its cause in full; a refusal of the row with the empty cause
        // fails as well, since the real message says more than the prefix.
        try {
            const auto recs = read_step(file(c.name));
            EXPECT_TRUE(c.cause.isEmpty()) << c.name;
            ASSERT_EQ(recs.size(), 1u) << c.name;
            // 300 * 50 * 10 = 150000: losing the schema line must change neither the geometry nor
            // its scale.
            EXPECT_NEAR(vol(recs[0].shape), 150000.0, 1e-6) << c.name;
        } catch (const ReadError& e) {
            EXPECT_EQ(e.reason(), "STEP file could not be read: " + c.cause) << c.name;
        }
    }
    // The kernel's words, translated; a text that is no syntax fault stays.
    EXPECT_EQ(parser_cause("**** ERR StepFile : Undefined Parsing: Line 10: Incorrect syntax: unexpected IDENT, "
                           "expecting ENDSEC or ENTITY    ****"),
              "line 9: a reference (#n) where ENDSEC; or an instance (#n =) belongs");
    EXPECT_EQ(parser_cause("Unresolved Reference, Ent.Id.#160 Param.n0 3 (Id.#5)"),
              "Unresolved Reference, Ent.Id.#160 Param.n0 3 (Id.#5)");
    // Asterisks and blanks only frame the kernel's messages. Once they are taken away nothing is
    // left, and the result is no cause at all instead of an empty one.
    EXPECT_FALSE(parser_cause(" **** "));
}

TEST_F(ReadStep, InstancesMergeWithTheNameOfTheDefinitionOrTheFirstInstance) {
    const TopoDS_Shape pl = shapes::plate(200, 100, 10, {{50, 50, 18}});
    std::vector<Instance> four;
    // The copies start at y = 50, 350, 650 and 950. With the first one away from the origin, the
    // check of the lower bound below can tell the placed instance from the bare definition, which
    // starts at 0.
    for (int k = 0; k < 4; ++k) four.push_back({translation(0, 300.0 * k + 50, 0), std::nullopt});
    auto recs = read("four.stp", {{pl, u"PL-1"_s, four}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].name, "PL-1");
    EXPECT_EQ(recs[0].count, 4);
    EXPECT_EQ(recs[0].index, 0);
    EXPECT_TRUE(recs[0].reject.isEmpty());
    EXPECT_NEAR(tight_bbox(recs[0].shape).lo[1], 50.0, 1e-6);  // the first instance, in its place
    for (int k = 0; k < 4; ++k) four[size_t(k)].name = QStringLiteral("POS-%1").arg(k + 1);
    // Now the product has no name and the instances have four different ones. They still merge
    // into one record, which takes the name of the first; differing instance names don't split a
    // part.
    recs = read("named.stp", {{pl, std::nullopt, four}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].name, "POS-1");
    EXPECT_EQ(recs[0].count, 4);
}

TEST_F(ReadStep, MergesByGeometryAndCongruence) {
    const TopoDS_Shape a = shapes::plate(200, 100, 10);
    const TopoDS_Shape thicker = shapes::plate(200, 100, 10.01);
    const TopoDS_Shape c = cleat();
    const TopoDS_Shape cm = shapes::mirrored(c, gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)));
    const TopoDS_Shape pm =
        shapes::mirrored(shapes::plate(200, 100, 10, {{20, 20, 10}}), gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)));
    auto recs = read("merge.stp",
                     {{a, u"A"_s, {}},
                      {shapes::moved(a, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), std::numbers::pi / 2), u"B"_s, {}},
                      {thicker, u"C"_s, {}},
                      {c, u"CLEAT-L"_s, {}},
                      {cm, u"CLEAT-R"_s, {}},
                      {shapes::plate(200, 100, 10, {{20, 20, 10}}), u"P"_s, {}},
                      {pm, u"P-MIRROR"_s, {}},
                      // One plate modelled twice, its hole's
                      // diameter or place 0.004 apart (an NC1
                      // states them alike), and once with a
                      // hole 0.01 larger.
                      {shapes::plate(300, 120, 8, {{60, 40, 11}}), u"Q"_s, {}},
                      {shapes::plate(300, 120, 8, {{60, 40, 11.004}}), u"Q-D"_s, {}},
                      {shapes::plate(300, 120, 8, {{60.004, 40, 11}}), u"Q-X"_s, {}},
                      {shapes::plate(300, 120, 8, {{60, 40, 11.01}}), u"Q-STEP"_s, {}}});
    // Eleven products give seven records: B joins A, P-MIRROR joins P, and Q-D and Q-X join Q. A
    // merged record keeps the name of its first product, and the records stay in the order in
    // which their first products appear.
    ASSERT_EQ(recs.size(), 7u);
    EXPECT_EQ(recs[0].name, "A");
    EXPECT_EQ(recs[0].count, 2);   // two names, one geometry
    EXPECT_EQ(recs[1].name, "C");  // 0.01 mm thicker: a part of its own
    EXPECT_EQ(recs[2].name, "CLEAT-L");
    EXPECT_EQ(recs[3].name, "CLEAT-R");  // the mirror image of a chiral part
    EXPECT_EQ(recs[4].name, "P");
    EXPECT_EQ(recs[4].count, 2);  // a plate and its mirror image are one part
    EXPECT_EQ(recs[5].name, "Q");
    EXPECT_EQ(recs[5].count, 3);        // at the writer's rounding: one part
    EXPECT_EQ(recs[6].name, "Q-STEP");  // a hole one step larger: a part of its own
    // The index is the position in the final list, without gaps for the products that were merged
    // away.
    for (size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i].index, int(i));
}

TEST_F(ReadStep, BodiesOfOneProductKeepTheirOwnNotes) {
    const TopoDS_Shape first = shapes::nurbs(shapes::plate(100, 50, 10, {{50, 25, 12}}));
    const TopoDS_Shape second = shapes::box(300, 0, 0, 400, 30, 30);
    auto recs = read("two.stp", {{shapes::compound({first, second}), u"ASSY-PART"_s, {}}});
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].name, "ASSY-PART");
    EXPECT_EQ(recs[1].name, "ASSY-PART");
    // Only the first body was made of B-splines, so only its record may carry the note on replaced
    // faces. Both bodies come from one product, and a list of notes shared between them would show
    // up on the second.
    EXPECT_EQ(recs[0].notes.size(), 1);
    EXPECT_TRUE(recs[1].notes.isEmpty());
    EXPECT_EQ(count_type(recs[0].shape, Surf::Cyl), 1);
}

TEST_F(ReadStep, SurfaceModelsAndCurves) {
    const TopoDS_Shape solid = shapes::box(0, 0, 0, 100, 50, 20);
    const TopoDS_Shape shell = shapes::loose_faces(shapes::box(500, 0, 0, 600, 100, 100));
    auto recs = read("mixed.stp", {{shell, u"SKIN"_s, {}}, {solid, u"BLOCK"_s, {}}});
    ASSERT_EQ(recs.size(), 2u);
    // The solid comes first although the surface model stands first in the file: sewn bodies are
    // listed after the ready solids.
    EXPECT_EQ(recs[0].name, "BLOCK");
    EXPECT_EQ(recs[1].name, "SKIN");
    EXPECT_NEAR(vol(recs[1].shape), 1e6, 1.0);
    EXPECT_EQ(recs[1].notes, QStringList{"NOTE: surface model with 6 faces sewn into 1 solid(s)"});

    const TopoDS_Shape open_face = faces_of(solid)[0];
    recs = read("open.stp", {{open_face, u"SHEET"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    // A face that can't be sewn still yields a record, with its name and shape kept beside the
    // reason, so the part is reported and not lost.
    EXPECT_EQ(recs[0].reject, "surface model (1 faces) could not be sewn into a solid");
    EXPECT_EQ(recs[0].name, "SHEET");
    EXPECT_FALSE(recs[0].shape.IsNull());

    const TopoDS_Shape curve = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(100, 0, 0)).Edge();
    recs = read("curves.stp", {{curve, u"AXIS"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].reject, "no solid in the STEP (only curves / empty)");
    // With only curves there is nothing to show: the record has neither shape nor name and exists
    // to carry the reason, with a count of 1. Beside a solid or a face, as in the two reads below,
    // curves give no record at all.
    EXPECT_TRUE(recs[0].shape.IsNull());
    EXPECT_TRUE(recs[0].name.isEmpty());
    EXPECT_EQ(recs[0].count, 1);
    recs = read("curves_solid.stp", {{curve, u"AXIS"_s, {}}, {solid, u"BLOCK"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].name, "BLOCK");
    recs = read("curves_faces.stp", {{curve, u"AXIS"_s, {}}, {open_face, u"SHEET"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].reject, "surface model (1 faces) could not be sewn into a solid");
}

TEST_F(ReadStep, MeshLikeSurfaceModelIsARejectRecord) {
    auto recs = read("mesh.stp", {{many_faces(5001), u"MESH"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    // The refusal thrown while sewing is caught inside read_step and its reason becomes the reject
    // text, so one such product does not end the reading of the file.
    EXPECT_EQ(recs[0].reject, "mesh-like surface model (5001 faces)");
}

TEST_F(ReadStep, UnitGuardIsDecidedForTheWholeFile) {
    // Files that declare no length unit: the guess is the file's, and a
    // guessed scale is a witness line of the record.
    const TopoDS_Shape small = shapes::box(0, 0, 0, 15, 10, 3);
    ASSERT_TRUE(shapes::write_step_in(file("small.stp"), {{small, u"NUT"_s, {}}}, ""));
    auto recs = read_step(file("small.stp"));
    ASSERT_EQ(recs.size(), 1u);
    // The scaling is stated twice, in two lists: warnings says what was done, 15 * 1000 = 15000
    // mm, and witness says that it rests on a guess.
    EXPECT_EQ(recs[0].warnings, QStringList{"WARN: unit-less STEP read as metres (largest dimension 15 mm -> 15000 mm)"});
    EXPECT_EQ(recs[0].witness, QStringList{"WARN: the file declares no length unit: the scale above is a guess"});
    ASSERT_TRUE(shapes::write_step_in(
        file("beside.stp"), {{small, u"NUT"_s, {}}, {shapes::box(100, 0, 0, 400, 50, 10), u"PLATE"_s, {}}}, ""));
    recs = read_step(file("beside.stp"));
    ASSERT_EQ(recs.size(), 2u);
    // The plate is 400 - 100 = 300 mm long, which makes the file's largest dimension plausible in
    // millimetres. The small part is judged by that figure and not by its own 15 mm, so it keeps
    // its size and gets just a note on the assumed unit.
    EXPECT_TRUE(recs[0].warnings.isEmpty());
    EXPECT_TRUE(recs[0].witness.isEmpty());
    EXPECT_TRUE(recs[0].notes.contains("NOTE: the file declares no length unit; its lengths are read as millimetres"));
    EXPECT_NEAR((tight_bbox(recs[0].shape).hi - tight_bbox(recs[0].shape).lo).maxCoeff(), 15.0, 1e-6);
    // The same small part in a file that declares millimetres is never
    // scaled: its size is named against the unit instead.
    recs = read("small_mm.stp", {{small, u"NUT"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_TRUE(recs[0].warnings.isEmpty());
    EXPECT_NEAR((tight_bbox(recs[0].shape).hi - tight_bbox(recs[0].shape).lo).maxCoeff(), 15.0, 1e-6);
    EXPECT_EQ(recs[0].witness, QStringList{"WARN: the file's parts measure at most 15 mm in its declared unit (the "
                                           "millimetre), less than a steel part (20 mm); read as metres they would be "
                                           "15000 mm: the declared unit is kept"});
}

// A plate 150 x 100 x 3 whose two large faces are B-spline surfaces bulging
// by bulge at the middle (sides flat), written in metres when tiny.
TopoDS_Shape bulged_plate(double bulge, double k) {
    // The 11 x 11 points lie 15 apart in x and 10 apart in y, which spans 150 x 100. Both sines
    // are zero at the rims, so the edges stay straight at height 3, and at the middle point (75,
    // 50) both are 1 and the height is 3 + bulge.
    TColgp_Array2OfPnt pts(1, 11, 1, 11);
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 11; ++j) {
            const double x = 15.0 * (i - 1), y = 10.0 * (j - 1);
            pts(i, j) = gp_Pnt(x, y, 3 + bulge * std::sin(std::numbers::pi * x / 150) * std::sin(std::numbers::pi * y / 100));
        }
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(pts);
    const TopoDS_Face top = BRepBuilderAPI_MakeFace(fit.Surface(), 1e-7).Face();
    // The prism carries the top surface down by 3, so the lower large face has the same bulge as
    // the upper one and the thickness is 3 throughout.
    TopoDS_Shape s = BRepPrimAPI_MakePrism(top, gp_Vec(0, 0, -3)).Shape();
    s = shapes::solid(s);
    // A negative volume means that the faces point inwards. Reversing the solid here keeps its
    // orientation from mattering in tests that are about its faces.
    if (vol(s) < 0) s.Reverse();
    return scaled(s, k);
}

TEST_F(ReadStep, AnalyticFacesAreSoughtAtTheSizeOfTheRealPart) {
    // A part written in metres (in a file without a unit, which the guard
    // scales): its faces are recognised after it is brought
    // to millimetres, where a bulge of 0.02 mm is ten times the tolerance;
    // at the file's scale it would be 0.00002 mm and pass for flat.
    ASSERT_TRUE(shapes::write_step_in(file("metres.stp"), {{bulged_plate(0.02, 0.001), u"PLATE"_s, {}}}, ""));
    auto recs = read_step(file("metres.stp"));
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].warnings, QStringList{"WARN: unit-less STEP read as metres (largest dimension 0.15 mm -> 150 mm)"});
    // The four are the flat sides. Both large faces stay B-splines, as 0.02 is above the tolerance
    // of 0.002. Were the faces sought before the scaling, all six would pass for flat and the note
    // would say 6, so this number guards the order of the two steps.
    EXPECT_EQ(recs[0].notes, QStringList{"NOTE: 4 B-spline face(s) recognised as exact planes / cylinders / cones and replaced"});
    // Written in millimetres, the same part gives the same faces.
    recs = read("mm.stp", {{bulged_plate(0.02, 1.0), u"PLATE"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].notes, QStringList{"NOTE: 4 B-spline face(s) recognised as exact planes / cylinders / cones and replaced"});
}

TEST_F(ReadStep, AnInsideOutSolidIsTurnedOutwards) {
    const TopoDS_Shape b = shapes::box(0, 0, 0, 50, 40, 30);
    BRepBuilderAPI_Sewing sew(1e-4);
    for (const TopoDS_Face& f : faces_of(b)) sew.Add(f.Reversed());
    sew.Perform();
    TopoDS_Shell sh;
    // The loop keeps the last shell it meets; six faces of one box sew into a single shell, so
    // there is just one to find.
    for (TopExp_Explorer ex(sew.SewedShape(), TopAbs_SHELL); ex.More(); ex.Next()) sh = TopoDS::Shell(ex.Current());
    const TopoDS_Solid inside_out = BRepBuilderAPI_MakeSolid(sh).Solid();
    // Proves the premise: the solid built from the shell really is inside out. If it were turned
    // by itself, the rest of the test would pass without testing anything.
    ASSERT_LT(vol(inside_out), 0.0);
    auto recs = read("inside_out.stp", {{inside_out, u"BOX"_s, {}}});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_NEAR(vol(recs[0].shape), 60000.0, 1e-6);
}

TEST_F(ReadStep, ManyInstancesCostLittleMoreThanTheirParts) {
    std::vector<Product> few, many;
    for (int k = 0; k < 10; ++k) {
        // Plates with eight holes: parts of an ordinary steel structure.
        std::vector<shapes::HoleXY> holes;
        // The holes stand 40 apart from x = 30 to 310, by turns at y = 60 and y = 20. Even the
        // shortest plate, 360 long, has room for them all, and the lengths differ by 10 so that
        // the ten parts never merge with one another.
        for (int h = 0; h < 8; ++h) holes.push_back({30.0 + 40 * h, h % 2 ? 20.0 : 60.0, 14.0});
        const TopoDS_Shape p = shapes::plate(360 + 10 * k, 80, 10, holes);
        few.push_back({p, QStringLiteral("P%1").arg(k), {Instance{translation(0, 0, 0), std::nullopt}}});
        std::vector<Instance> ins;
        // The instances of a part stand 100 apart, more than the 80 of the plate's width, and each
        // part has its own height, so no two placements coincide.
        for (int j = 0; j < 100; ++j) ins.push_back({translation(0, 100.0 * j, 20.0 * k), std::nullopt});
        many.push_back({p, QStringLiteral("P%1").arg(k), ins});
    }
    ASSERT_TRUE(shapes::write_step(file("few.stp"), few));
    ASSERT_TRUE(shapes::write_step(file("many.stp"), many));
    // The least processor time of three reads (all threads).
    auto time = [&](const QString& p, std::vector<PartRec>& out) {
        // Each run assigns its result to out, so the records of the last read are still there for
        // the checks below.
        return testsupport::least_cpu([&] { out = read_step(p); });
    };
    std::vector<PartRec> rf, rm;
    const double tf = time(file("few.stp"), rf), tm = time(file("many.stp"), rm);
    ASSERT_EQ(rf.size(), 10u);
    ASSERT_EQ(rm.size(), 10u);
    for (const PartRec& r : rm) EXPECT_EQ(r.count, 100);
    // Transferring each instance's part again would cost about a hundred
    // times the ten parts; the file of a thousand placements itself takes
    // up to about twice as long to parse, more when the machine is busy.
    EXPECT_LT(tm, 4.0 * tf) << "10 parts " << tf << " s, 1000 instances " << tm << " s";
}

// ---------------------------------------------------------------------------
// Real files

TEST(ReadRealFiles, AssemblyOfPlateBracketsBoltsNutsAndRod) {
    VELBRANT_REQUIRE_FIXTURE(path, "OCCT/data/step/trj6_as1-pe-203.stp");
    auto recs = read_step(path);
    // Must run before the notes are checked: the line about identical instances is written into
    // recs by name_parts, not by read_step.
    const auto marks = name_parts(recs, path);
    const std::vector<std::pair<const char*, int>> want = {
        {"XR1-PE-PLT", 1}, {"XR1-PE-LBR", 2}, {"XR1-PE-BOLT", 6}, {"XR1-PE-NUT", 8}, {"XR1-PE-ROD", 1}};
    ASSERT_EQ(marks.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(marks[i].mark, base::to_q(want[i].first));
        EXPECT_EQ(marks[i].qty, want[i].second);
        EXPECT_TRUE(recs[i].warnings.isEmpty()) << recs[i].warnings.join(" | ").toStdString();
        EXPECT_TRUE(recs[i].reject.isEmpty());
        if (want[i].second > 1) {
            EXPECT_TRUE(recs[i].notes.contains(QStringLiteral("NOTE: quantity %1 = identical instances in the file").arg(want[i].second)));
        }
    }
}

TEST(ReadRealFiles, ACorruptedFileIsRefused) {
    VELBRANT_REQUIRE_FIXTURE(path, "OCCT/data/step/bug32314_corrupted.stp");
    try {
        read_step(path);
        FAIL() << "read";
    } catch (const ReadError& e) {
        // Line 20 goes on after a record's ';' with the rest of another
        // ("tzjtzjD_EDGE('',*,*,#389363,.F.);"): a reference outside any
        // record (the file also refers to #7 and #11, which none of its
        // lines defines).
        EXPECT_EQ(e.reason(), "STEP file could not be read: a reference (#389363) outside any record (line 20)");
    }
}

TEST(ReadRealFiles, TheNutIsNotRescaled) {
    VELBRANT_REQUIRE_FIXTURE(path, "OCCT/data/step/bug3883_xr2-ct-214_nut.stp");
    const auto recs = read_step(path);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_TRUE(recs[0].warnings.isEmpty());
    const Box b = tight_bbox(recs[0].shape);
    // 20 mm is the very size at which the guard stops taking a part for one in metres, so this nut
    // sits on the edge of the rule and must come through unscaled.
    EXPECT_NEAR((b.hi - b.lo).maxCoeff(), 20.0, 1e-6);
}

}  // namespace

}  // namespace read_test
