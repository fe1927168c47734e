// How a Body representation is built, the inventory of parts and assemblies
// of an IFC file, phase labels of paths, and the header scan of a folder of
// NC1 files.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/py/pytext.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "testsupport/fixtures.hpp"

namespace lib_scan_test {

using namespace ifc2nc1;
using namespace ifc2nc1::lib;

namespace {

using modeltest::Model;

const ifc::Entity& by_id(const ifc::File& f, int id) { return f.by_id(id); }

// Adds the plane at z = 500 before the solid that refers to it, and returns the id of the
// half-space, ready to be the second operand of a clipping. With polygonal set, the plane is the
// same but the solid is the bounded subtype, which the description counts in a field of its own.
int lib_scan_halfspace(Model& m, bool polygonal = false) {
    const int plane = m.add("IFCPLANE(" + Model::ref(m.axes({0, 0, 500})) + ")");
    if (!polygonal) return m.add("IFCHALFSPACESOLID(" + Model::ref(plane) + ",.F.)");
    const int a = m.point({0, 0, 0}), b = m.point({100, 0, 0}), c = m.point({0, 100, 0});
    // The first point is listed again at the end to close the triangle.
    const int line = m.add("IFCPOLYLINE(" + Model::refs({a, b, c, a}) + ")");
    return m.add("IFCPOLYGONALBOUNDEDHALFSPACE(" + Model::ref(plane) + ",.F.," + Model::ref(m.axes({0, 0, 0})) + "," +
                 Model::ref(line) + ")");
}

// Gives a profile whose polyline has exactly n_points entries, because the first point is not
// repeated at the end. For n_points = 5 the zigzag is (0,0), (10,50), (20,0), (30,50), (40,0), and
// the plate case expects poly_pts = 5. The outline is there to be counted, not to be built as a
// solid.
int outline(Model& m, int n_points) {
    std::vector<int> pts;
    for (int k = 0; k < n_points; ++k) pts.push_back(m.add("IFCCARTESIANPOINT((" + Model::num(k * 10.0) + "," +
                                                          Model::num(k % 2 * 50.0) + "))"));
    const int line = m.add("IFCPOLYLINE(" + Model::refs(pts) + ")");
    return m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(line) + ")");
}

// Piece and length go in as given, so the caller chooses the blanks around the piece name; the
// other header lines have fixed values that the folder test reads back. The BO block holds two
// hole lines, which is where n_holes = 2 comes from.
QByteArray lib_scan_nc1_text(const char* piece, const char* length) {
    return QByteArray("ST\r\n** scan\r\n  Z1\r\n  V1\r\n  F1\r\n") + piece +
           "\r\n  S235JR\r\n  2\r\n  HEA200\r\n  I\r\n  " + length +
           "\r\n  190.00\r\n  200.00\r\n  10.00\r\n  6.50\r\n  18.00\r\n  42.30\r\n  1.136\r\n  0.00\r\n  0.00\r\n"
           "  0.00\r\n  0.00\r\n  -\r\n  -\r\n  -\r\n  -\r\n"
           "BO\r\n  v    100.00s     60.00    22.00\r\n  o    750.00s     50.00    18.00\r\nEN\r\n";
}

}  // namespace

// Ids are collected while the model text is built, and the entities are looked up by these ids
// once the file is open. Elements therefore have to be added before m.open().
TEST(IfcRepresentation, CountsMainPathAndCutters) {
    Model m;
    // 1: no representation; 2: only an axis.
    const int none = m.element("IFCBEAM", "n", "'N'", 0);
    // An element with a representation, but none called Body, must give the same empty description
    // as an element without any.
    const int axis = m.element("IFCBEAM", "a", "'A'", m.shape({{"'Axis'", "Curve3D", {m.point({0, 0, 0})}}}));
    // 3: the clipped I-beam: (I extrusion clip half-space) clip polygonal half-space.
    const int prof_i = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    const int ext_i = m.extrusion(prof_i, 6000);
    const int inner = m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(ext_i) + "," +
                            Model::ref(lib_scan_halfspace(m)) + ")");
    const int outer = m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(inner) + "," +
                            Model::ref(lib_scan_halfspace(m, true)) + ")");
    const int clipped = m.element("IFCBEAM", "c", "'C'", m.body({outer}, "Clipping"));
    // 4: a polyline plate cut three times: circle, rectangle, circle.
    int cut = m.extrusion(outline(m, 5), 10);
    // Each turn makes the previous result the first operand, so the plate stays on the main path
    // and the new extrusion is the cutter. After three turns there are 3 booleans and 1 + 3 = 4
    // extrusions. The circle occurs twice among the cutters but is named once in
    // "Circle,Rectangle".
    for (int p : {m.circle(11), m.rect(20, 40), m.circle(9)}) cut = m.boolean(cut, m.extrusion(p, 10));
    const int plate = m.element("IFCPLATE", "p", "'P'", m.body({cut}, "CSG"));
    // 5: two Body representations (the later type wins, items add up), one a
    // mapped item (counted, not entered), and a second top-level extrusion.
    const int two = m.element("IFCMEMBER", "t", "'T'",
                              m.shape({{"'Body'", "SweptSolid", {m.extrusion(m.rect(5, 5), 7), m.extrusion(m.circle(3), 8)}},
                                       {"'Box'", "BoundingBox", {m.point({0, 0, 0})}},
                                       {"'Body'", "MappedRepresentation", {m.mapped({m.extrusion(m.rect(1, 1), 1)})}}}));
    // 6: a brep cut by a cutter that is itself a boolean of two extrusions:
    // the cutter's first operand is main again.
    const int brep = m.brep({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}});
    // The brep has no profile, so profile and depth come from the main operand of the cutter: the
    // rectangle with depth 12.5. The circle is the second operand there and ends up in the cutter
    // profiles. Both booleans and both extrusions are counted.
    const int cutter = m.boolean(m.extrusion(m.rect(30, 30), 12.5), m.extrusion(m.circle(4), 3));
    const int brep_el = m.element("IFCCOLUMN", "b", "'B'", m.body({m.boolean(brep, cutter)}, "Brep"));
    // 7: a boolean that holds itself (a damaged file).
    const int self_id = m.next_id();
    // The id was read just before this add, so the new entity gets that very number and its first
    // operand is itself. Any other add in between would take the number and the loop would be
    // gone.
    m.add("IFCBOOLEANRESULT(.DIFFERENCE.," + Model::ref(self_id) + "," + Model::ref(ext_i) + ")");
    const int loop = m.element("IFCBEAM", "l", "'L'", m.body({self_id}, "CSG"));
    const auto f = m.open();

    // The expected values stand in the order of RepDescription's members; {} is the default
    // description. In the case of two Body representations, items is 2 + 1 = 3 with the Box left
    // out, and the first extrusion (rectangle, depth 7) sets profile and depth, not the circle
    // with depth 8.
    const struct {
        int el;
        RepDescription d;
    } cases[] = {
        {none, {}},
        {axis, {}},
        {clipped, {"Clipping", 1, 1, 1, 2, 1, "IfcIShapeProfileDef", 6000.0, 0, false, ""}},
        {plate, {"CSG", 1, 4, 0, 3, 0, "IfcArbitraryClosedProfileDef", 10.0, 5, false, "Circle,Rectangle"}},
        {two, {"MappedRepresentation", 3, 2, 0, 0, 0, "IfcRectangleProfileDef", 7.0, 0, false, ""}},
        {brep_el, {"Brep", 1, 2, 0, 2, 0, "IfcRectangleProfileDef", 12.5, 0, true, "Circle"}},
    };
    for (const auto& c : cases) {
        const RepDescription d = describe_representation(by_id(*f, c.el));
        const std::string at = "#" + std::to_string(c.el);
        EXPECT_EQ(d.kind, c.d.kind) << at;
        EXPECT_EQ(d.items, c.d.items) << at;
        EXPECT_EQ(d.n_extruded, c.d.n_extruded) << at;
        EXPECT_EQ(d.n_halfspace, c.d.n_halfspace) << at;
        EXPECT_EQ(d.n_bool, c.d.n_bool) << at;
        EXPECT_EQ(d.n_poly_halfspace, c.d.n_poly_halfspace) << at;
        EXPECT_EQ(d.profile_def, c.d.profile_def) << at;
        EXPECT_EQ(d.depth, c.d.depth) << at;
        EXPECT_EQ(d.poly_pts, c.d.poly_pts) << at;
        EXPECT_EQ(d.has_brep, c.d.has_brep) << at;
        EXPECT_EQ(d.cutter_profiles, c.d.cutter_profiles) << at;
    }
    // The loop has to end in an error that the caller can catch, not in endless recursion. It is
    // kept out of the table because it gives no description to compare.
    EXPECT_THROW(describe_representation(by_id(*f, loop)), base::ValueError);
}

// The label is "Ph" in this spelling plus the digits as they stand in the path, so PH07 becomes
// Ph07 with its zero. A "Ph" without a digit is passed over and the search goes on, even into the
// file name. Without a match the label is "?".
TEST(IfcInventory, PhaseLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"/jobs/Ph3/model.ifc", "Ph3"},
        {"C:\\jobs\\PH07\\m.ifc", "Ph07"},
        {"/jobs/model.ifc", "?"},
        {"/jobs/graph12/Ph4/x", "Ph12"},  // inside a longer word, the first from the left
        {"/jobs/Ph/ph9.nc1", "Ph9"},
    };
    for (const auto& [path, label] : cases) EXPECT_EQ(phase_of_path(path), label) << path;
}

// The tree is: asm1 aggregates b1 and nests b2 and asm2, and asm2 aggregates p1. This shows side
// by side that a part finds its parent through aggregation, while the child count of an assembly
// includes nesting.
TEST(IfcInventory, PartsAssembliesAndCounts) {
    Model m;
    const int body = m.body({m.extrusion(m.rect(10, 20), 100)});
    const int b1 = m.element("IFCBEAM", "g-b1", "'B1'", body, "'T1'", 0, "", "'HEA200'");
    // The order of the properties matters: with "Repère" ahead of "Repère assemblage", the mark of
    // the beam would be 12 and no longer A7. The blanks around the values show which fields are
    // trimmed: the marks are, the material is not.
    m.pset({b1}, "Tekla Commun", {{"Repère assemblage", "IFCLABEL(' A7 ')"}, {"Repère", "IFCLABEL(' 12 ')"},
                                  {"Matériau", "IFCLABEL('S355 ')"}, {"Phase", "IFCINTEGER(2)"},
                                  {"Finition", "IFCLABEL('galv')"}});
    m.pset({b1}, "Tekla Quantités", {{"Longueur", "IFCREAL(6000.)"}, {"Poids", "IFCREAL(254.5)"}});
    const int b2 = m.element("IFCCOLUMN", "g-c1", "$", body);  // no sets at all
    // The name of this set does not begin with "Tekla", so its Reference must not turn up as a
    // mark of the column.
    m.pset({b2}, "Pset_ColumnCommon", {{"Reference", "IFCLABEL('x')"}});
    const int p1 = m.element("IFCPLATE", "g-p1", "'P'", body, "$", 0, "", "'PL10'");
    // The English names give the assembly mark and the profile. The profile property PL10*200 must
    // win over the ObjectType PL10.
    m.pset({p1}, "Tekla Common", {{"Part mark", "IFCLABEL('p1')"}, {"Assembly mark", "IFCLABEL('A2')"},
                                  {"Profile", "IFCLABEL('PL10*200')"}});
    // The extra text ",$,$" fills the two attributes that an assembly has after those of a plain
    // element.
    const int asm1 = m.element("IFCELEMENTASSEMBLY", "g-a1", "'ASM'", 0, "'AT'", 0, ",$,$");
    m.pset({asm1}, "Tekla Assemblage", {{"Repère", "IFCLABEL(' A7 ')"}, {"Poids", "IFCREAL(300.)"}});
    const int asm2 = m.element("IFCELEMENTASSEMBLY", "g-a2", "$", 0, "'AT2'", 0, ",$,$");
    m.aggregate(asm1, {b1});
    m.add("IFCRELNESTS('rn',$,$,$," + Model::ref(asm1) + "," + Model::refs({b2, asm2}) + ")");
    m.aggregate(asm2, {p1});
    // The bolt is a mechanical fastener and counts in n_fasteners; the plain fastener below goes
    // to n_other.
    m.add("IFCMECHANICALFASTENER('g-f',$,'bolt',$,$," + Model::ref(m.local({0, 0, 0})) + ",$,$,20.,60.)");
    m.add("IFCFASTENER('g-w',$,'weld',$,$," + Model::ref(m.local({0, 0, 0})) + ",$,$)");
    const auto f = m.open();

    // The model is already open here, so the path serves for the file name and the phase label.
    const IfcScan s = scan_ifc(*f, "/site/Ph5/hall.ifc");
    EXPECT_EQ(s.file, "/site/Ph5/hall.ifc");
    EXPECT_EQ(s.phase, "Ph5");
    EXPECT_EQ(s.schema, "IFC2X3");
    EXPECT_EQ(s.n_fasteners, 1);
    EXPECT_EQ(s.n_other, 1);  // the weld
    // This has to stop the test on a wrong size, since the lines below index up to parts[2].
    ASSERT_EQ(s.parts.size(), 3u);
    const ScanPart& b = s.parts[0];
    EXPECT_EQ(b.cls, "IfcBeam");
    EXPECT_EQ(b.guid, "g-b1");
    EXPECT_EQ(b.step_id, b1);
    EXPECT_EQ(b.name, "B1");
    EXPECT_EQ(b.tag, "T1");
    EXPECT_EQ(b.phase_dir, "Ph5");
    EXPECT_EQ(b.mark, "A7");  // the assembly mark comes first and begins with "repere"
    EXPECT_EQ(b.asm_mark, "A7");
    EXPECT_EQ(b.profile, "HEA200");  // no profile property: the ObjectType
    EXPECT_EQ(b.material, "S355 ");
    // Comparing the printed value checks the type too: an integer prints as 2, a real as 2.0, and
    // a property that was not found as None.
    EXPECT_EQ(base::py::repr(b.phase_attr), "2");
    EXPECT_EQ(b.finish, "galv");
    EXPECT_EQ(base::py::repr(b.length), "6000.0");
    EXPECT_EQ(base::py::repr(b.weight), "254.5");
    EXPECT_EQ(base::py::repr(b.width), "None");
    // The parent has three states: a name, an empty string when no assembly aggregates the part,
    // and no value when the assembly exists but has no name.
    EXPECT_EQ(b.parent, std::optional<QString>("ASM"));
    EXPECT_EQ(b.parent_tag, "AT");
    EXPECT_EQ(b.n_voids, 0);
    EXPECT_EQ(b.rep.profile_def, "IfcRectangleProfileDef");
    EXPECT_EQ(b.rep.depth, 100.0);

    const ScanPart& c = s.parts[1];  // nested, not aggregated: no parent
    EXPECT_EQ(c.cls, "IfcColumn");
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.mark, "");
    EXPECT_EQ(c.asm_mark, "");
    EXPECT_EQ(c.profile, "");
    EXPECT_EQ(base::py::repr(c.phase_attr), "None");
    EXPECT_EQ(c.parent, std::optional<QString>(""));

    const ScanPart& p = s.parts[2];
    EXPECT_EQ(p.mark, "");  // the part mark is found by the French name only
    EXPECT_EQ(p.asm_mark, "A2");
    EXPECT_EQ(p.profile, "PL10*200");
    EXPECT_EQ(p.parent, std::nullopt);  // an assembly without a name
    EXPECT_EQ(p.parent_tag, "AT2");

    ASSERT_EQ(s.assemblies.size(), 2u);
    EXPECT_EQ(s.assemblies[0].mark, " A7 ");  // an assembly's mark keeps its blanks
    EXPECT_EQ(base::py::repr(s.assemblies[0].weight), "300.0");
    EXPECT_EQ(s.assemblies[0].n_children, 3);  // aggregation and nesting alike
    EXPECT_EQ(s.assemblies[0].tag, "AT");
    // The missing name is an empty string in the assembly's own record, though the part below it
    // reports the same name as no value.
    EXPECT_EQ(s.assemblies[1].name, "");
    EXPECT_EQ(s.assemblies[1].n_children, 1);
}

TEST(IfcInventory, RealFiles) {
    VELBRANT_REQUIRE_FIXTURE(standard, "IfcOpenShell/test/input/standard_case_element_beam.ifc");
    VELBRANT_REQUIRE_FIXTURE(empty, "IfcOpenShell/src/bonsai/test/files/ifc2x3.ifc");
    VELBRANT_REQUIRE_FIXTURE(halfspaces, "IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc");
    // Subclasses of the part classes are no parts here.
    const IfcScan s = scan_ifc(standard);
    EXPECT_TRUE(s.parts.empty());
    // Elements that are not taken as parts are still counted here and do not vanish from the
    // inventory.
    EXPECT_GE(s.n_other, 18);
    EXPECT_EQ(s.schema, "IFC4");
    const IfcScan e = scan_ifc(empty);
    EXPECT_TRUE(e.parts.empty() && e.assemblies.empty());
    EXPECT_EQ(e.n_fasteners + e.n_other, 0);
    EXPECT_EQ(e.schema, "IFC2X3");
    // This holds as long as no folder above the fixture has "ph" and a digit in its name.
    EXPECT_EQ(e.phase, "?");
    // Slabs clipped by polygonal bounded half-spaces.
    const auto f = ifc::File::open(halfspaces);
    int clipped = 0;
    for (const ifc::Entity* slab : f->by_type("IfcSlab")) {
        const RepDescription d = describe_representation(*slab);
        if (d.kind == "Clipping" && d.n_poly_halfspace > 0) ++clipped;
    }
    EXPECT_GT(clipped, 0);
    // A model that cannot be opened throws, whereas the folder scan below returns an empty list
    // for a missing folder.
    EXPECT_THROW(scan_ifc(QDir::temp().filePath("no-such-model.ifc")), ifc::IoError);
}

TEST(NcFolderScan, HeadersOfATree) {
    // The phase folder is read from anywhere in the path, so the random part of
    // the temporary folder's name must not look like one ("ph" and a digit).
    std::unique_ptr<QTemporaryDir> tmp_dir;
    const QRegularExpression phase_like(QStringLiteral("ph\\d"), QRegularExpression::CaseInsensitiveOption);
    // A rejected folder is deleted when t goes out of scope. The limit keeps the loop from running
    // forever when the system's temporary path itself contains such a name; the assertion after it
    // then reports the failure.
    for (int i = 0; i < 1000 && !tmp_dir; ++i) {
        auto t = std::make_unique<QTemporaryDir>();
        if (t->isValid() && !phase_like.match(t->path()).hasMatch()) tmp_dir = std::move(t);
    }
    ASSERT_TRUE(tmp_dir);
    QTemporaryDir& tmp = *tmp_dir;
    const QDir d(tmp.path());
    testsupport::write_file(d.filePath("a.nc1"), lib_scan_nc1_text("  P1  ", "1500.00"));
    testsupport::write_file(d.filePath("sub/b.NC2"), lib_scan_nc1_text("  P2", "0.00"));
    testsupport::write_file(d.filePath("plats/c.nc1"), lib_scan_nc1_text("  P3", "10.00"));
    // This needs a file system that tells upper and lower case apart. Otherwise Plats and plats
    // are one folder, and the expected list and kinds no longer hold.
    testsupport::write_file(d.filePath("Plats/d.nc1"), lib_scan_nc1_text("  P4", "10.00"));
    testsupport::write_file(d.filePath("plats2/Ph12/e.nc1"), lib_scan_nc1_text("  P5", "10.00"));
    // Neither a file in a hidden folder nor a hidden file may appear in the result, although both
    // have a matching extension.
    testsupport::write_file(d.filePath(".hidden/f.nc1"), lib_scan_nc1_text("  P6", "10.00"));
    testsupport::write_file(d.filePath(".g.nc1"), lib_scan_nc1_text("  P7", "10.00"));
    testsupport::write_file(d.filePath("notes.txt"), "x");
    QDir().mkpath(d.filePath("z/bad.nc1"));  // a folder that matches is listed like a file
    const std::vector<NcScan> r = scan_nc(tmp.path());
    QStringList rel;
    for (const NcScan& x : r) rel << d.relativeFilePath(x.path);
    // Capitals sort before small letters, so Plats comes before a.nc1, and "/" sorts before "2",
    // so plats/ comes before plats2/. The indexes into r below depend on this order.
    EXPECT_EQ(rel, (QStringList{"Plats/d.nc1", "a.nc1", "plats/c.nc1", "plats2/Ph12/e.nc1", "sub/b.NC2", "z/bad.nc1"}));
    ASSERT_EQ(r.size(), 6u);

    const NcScan& a = r[1];
    EXPECT_TRUE(a.read);
    EXPECT_EQ(a.ext, ".nc1");
    EXPECT_EQ(a.stem, "a");
    EXPECT_EQ(a.kind, "profils");
    // The blanks on both sides of the name in the file are gone.
    EXPECT_EQ(a.piece, "P1");
    EXPECT_EQ(a.profile, "HEA200");
    EXPECT_EQ(a.type, "I");
    EXPECT_EQ(a.length, 1500.0);
    EXPECT_EQ(a.h, 190.0);
    EXPECT_EQ(a.b, 200.0);
    EXPECT_EQ(a.tf, 10.0);
    EXPECT_EQ(a.tw, 6.5);
    EXPECT_EQ(a.qty, 2);
    EXPECT_EQ(a.grade, "S235JR");
    EXPECT_EQ(a.order, "Z1");
    EXPECT_EQ(a.drawing, "V1");
    EXPECT_EQ(a.phase_hdr, "F1");
    EXPECT_EQ(a.n_holes, 2);
    EXPECT_EQ(a.weight_per_m, 42.3);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(r[0].kind, "profils");  // Plats: the letter case counts
    EXPECT_EQ(r[2].kind, "plats");
    // The folder name has to match as a whole: plats2 does not count as plats.
    EXPECT_EQ(r[3].kind, "profils");
    EXPECT_EQ(r[3].phase_dir, "Ph12");
    EXPECT_EQ(a.phase_dir, "?");
    // The extension is given in small letters, while the path keeps the spelling NC2.
    EXPECT_EQ(r[4].ext, ".nc2");
    EXPECT_EQ(r[4].stem, "b");
    EXPECT_EQ(r[4].length, 0.0);

    const NcScan& bad = r[5];
    // An entry that cannot be read stays in the list with read = false, empty header fields and
    // the reason in err, so one bad entry does not end the scan. The message is limited to 200
    // code points.
    EXPECT_FALSE(bad.read);
    EXPECT_EQ(bad.stem, "bad");
    EXPECT_EQ(bad.piece, "");
    EXPECT_TRUE(bad.err.startsWith("OSError: ")) << bad.err.toStdString();
    EXPECT_LE(base::py::cp_len(bad.err), 200);

    EXPECT_TRUE(scan_nc(d.filePath("missing")).empty());
}

}  // namespace lib_scan_test
