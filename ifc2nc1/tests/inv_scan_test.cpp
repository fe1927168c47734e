// The inventory: the geometry class of Body representations, the hole
// evidence, the scan record of synthetic and sample models, and the
// inventory command.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include "base/files.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "model_text.hpp"
#include "testsupport/fixtures.hpp"

namespace inv_scan_test {

using namespace ifc2nc1::inv_scan;

using modeltest::Model;
using Json = base::Json;

namespace {

// One row of expectations for classify(). The rows are brace lists filled by position, so the
// order of the fields is part of the table: a field put in the middle would shift the numbers of
// the longer rows without a compile error where the types still convert.
struct Expect {
    const char* what;
    // Entity id as returned by the model builder; check() looks it up in the opened file.
    int element;
    // Factor from file units to millimetres: 1 for a model in millimetres, 1000 for one in metres.
    double sc;
    const char* geom;
    // The class without the "MAPPED:" prefix. It is empty when there is no representation at all,
    // but "NONE" when a Body exists and has no items.
    const char* base;
    const char* hole;
    const char* items;
    // All six default to zero, so a row for a plain solid can stop after the items text, and a row
    // that needs a later counter must spell out the zeros before it.
    int n_bool = 0, n_halfspace = 0, n_cut_circle = 0, n_cut_other = 0, n_brep_inner = 0, n_voids = 0;
    // An empty optional means that the value must be absent from the result, not that it goes
    // unchecked; a {} in a row says the same.
    std::optional<double> depth = std::nullopt, w = std::nullopt, h = std::nullopt;
    const char* prof_types = "";
    // Null leaves the representation type unchecked, unlike the other fields, which are compared
    // in every row.
    const char* rep_type = nullptr;
};

// Classifies one element and compares the result field by field. The checks are EXPECT, so one
// wrong field does not hide the others of the same row.
void check(const ifc::File& f, const Expect& c) {
    // Puts the row's label into each failure message; without it, failures from the loop over the
    // table could not be told apart.
    SCOPED_TRACE(c.what);
    const GeomClass g = classify(f.by_id(c.element), c.sc);
    EXPECT_EQ(g.geom, c.geom);
    EXPECT_EQ(g.base, c.base);
    EXPECT_EQ(hole_evidence(g), c.hole);
    EXPECT_EQ(g.items, c.items);
    EXPECT_EQ(g.n_bool, c.n_bool);
    EXPECT_EQ(g.n_halfspace, c.n_halfspace);
    EXPECT_EQ(g.n_cut_circle, c.n_cut_circle);
    EXPECT_EQ(g.n_cut_other, c.n_cut_other);
    EXPECT_EQ(g.n_brep_inner, c.n_brep_inner);
    EXPECT_EQ(g.n_voids, c.n_voids);
    // Exact comparison of optional doubles, with no tolerance: the sizes in the models have to
    // scale to exactly the expected number, as 6 * 1000 does to 6000.
    EXPECT_EQ(g.ext_depth, c.depth);
    EXPECT_EQ(g.prof_w, c.w);
    EXPECT_EQ(g.prof_h, c.h);
    EXPECT_EQ(g.prof_types, c.prof_types);
    // The flag has no column of its own; it must agree with the prefix of the expected class, so
    // "MAPPED:EXT" expects true and "EXT" false.
    EXPECT_EQ(g.mapped, QString(c.geom).startsWith("MAPPED:"));
    if (c.rep_type) EXPECT_EQ(g.rep_type, c.rep_type);
}

// Adds a half space bounded by a plane at the origin and returns its id. Each call adds new
// entities, so two clips in one model do not share an operand.
int inv_scan_halfspace(Model& m) {
    return m.add("IFCHALFSPACESOLID(" + Model::ref(m.add("IFCPLANE(" + Model::ref(m.axes({0, 0, 0})) + ")")) + ",.T.)");
}

// Corners of a unit tetrahedron; kTetFaces indexes them from zero. The faces are wound
// counter-clockwise seen from outside: 0, 2, 1 lies in the z = 0 plane and its normal points to
// -z.
const std::vector<Eigen::Vector3d> kTet = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<std::vector<int>> kTetFaces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};

TEST(IfcClassify, GeometryClassesCountersAndHoleEvidence) {
    Model m;
    // The guid doubles as a readable tag for the case. A shape id of 0 gives the plate no
    // representation.
    auto plate = [&](const char* guid, int shape) { return m.element("IFCPLATE", guid, "'P'", shape); };
    // The common host solid: a 200 by 10 rectangle extruded by 10. It is built anew on each call,
    // and its sizes come back as prof_w, prof_h and ext_depth in most rows.
    auto ext = [&](double depth = 10) { return m.extrusion(m.rect(200, 10), depth); };
    const int no_rep = plate("no-rep", 0);
    const int voided = plate("voided", 0);
    const int opening = m.element("IFCOPENINGELEMENT", "o1", "$", 0);
    // The relation ties the opening to the plate. The plate has no geometry of its own, yet the
    // row expects one void and the evidence "voids", so openings are counted apart from the shape.
    m.add("IFCRELVOIDSELEMENT('rv',$,$,$," + Model::ref(voided) + "," + Model::ref(opening) + ")");
    const int empty_body = plate("empty-body", m.body({}));
    // Neither representation is named Body: the first has no identifier, the second is an Axis.
    // The one of type Clipping is taken instead, and its operands are walked as a Body's would be.
    const int clip_only = plate("clipping-without-body", m.shape({{"$", "Clipping", {m.boolean(ext(), inv_scan_halfspace(m), ".DIFFERENCE.")}},
                                                                  {"'Axis'", "Curve3D", {}}}));
    // The Clipping representation comes first in the list, yet the Body must win. If both were
    // walked, n_bool and n_halfspace would be 1 instead of 0.
    const int body_wins = plate("body-wins", m.shape({{"$", "Clipping", {m.boolean(ext(), inv_scan_halfspace(m))}},
                                                      {"'Body'", "SweptSolid", {ext()}}}));
    // Sizes in metres. The row expects the depth 6 as 6000 but no profile width or height,
    // although the profile states 0.1 and 0.2: this profile type is reported by name without a
    // size.
    const int ishape = m.add("IFCISHAPEPROFILEDEF(.AREA.,$,$,0.1,0.2,0.0056,0.0085,0.012)");
    const int i_metres = plate("i-shape-metres", m.body({m.extrusion(ishape, 6)}));
    const int inner_clip = m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(ext()) + "," + Model::ref(inv_scan_halfspace(m)) + ")");
    // The first operand is itself a clipping result, so the walk has to go down two levels to
    // reach the extrusion. Both levels count: two booleans and two half spaces.
    const int clipped = plate("clipped-twice", m.body({m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(inner_clip) +
                                                             "," + Model::ref(inv_scan_halfspace(m)) + ")")}));
    int cut = ext();
    // Each pass wraps the previous result as the first operand. After four passes there are one
    // host and four cutters, hence ExtrudedAreaSolid:5 and BooleanResult:4. Depth, width and
    // profile type still come from the host, not from the circles.
    for (int k = 0; k < 4; ++k) cut = m.boolean(cut, m.extrusion(m.circle(11), 10));
    const int four = plate("four-circle-cutters", m.body({cut}));
    const int ellipse = m.extrusion(m.add("IFCELLIPSEPROFILEDEF(.AREA.,$,$,20.,10.)"), 10);
    // One round and one other cutter, giving n_cut_circle 1 and n_cut_other 1. The evidence names
    // the circle, so a round cutter outranks the other kind.
    const int mixed = plate("circle-and-ellipse", m.body({m.boolean(m.boolean(ext(), m.extrusion(m.circle(11), 10)), ellipse)}));
    const int ell = plate("ellipse-only", m.body({m.boolean(ext(), m.extrusion(m.add("IFCELLIPSEPROFILEDEF(.AREA.,$,$,20.,10.)"), 10))}));
    const int hs = plate("halfspace-operand", m.body({m.boolean(ext(), inv_scan_halfspace(m))}));
    // A faceted brep as second operand counts as a cutter of the other kind and leaves the class
    // at EXT+BOOL; the same brep as the main body gives FBREP in the next case.
    const int brep_cut = plate("brep-cutter", m.body({m.boolean(ext(), m.brep(kTet, kTetFaces))}));
    const int brep_main = plate("brep-main", m.body({m.brep(kTet, kTetFaces)}));
    // The last argument asks for one inner bound. That alone turns the hole evidence from "none"
    // into "brep-inner-loops".
    const int brep_inner = plate("brep-inner-loops", m.body({m.brep(kTet, kTetFaces, 1)}));
    const int mapped = plate("mapped-extrusion", m.body({m.mapped({ext()})}));
    // A geometric set is not a solid the classes name, so it falls to CSG, and the hole evidence
    // is "unknown" rather than "none".
    const int gset = plate("geometric-set", m.body({m.add("IFCGEOMETRICSET((" + Model::ref(m.point({0, 0, 0})) + "))")}));
    // Four corners of a rectangle, without repeating the first point at the end. The expected
    // width and height, 150 and 80, are the extent of these points.
    const int poly = m.add("IFCPOLYLINE((" + Model::ref(m.add("IFCCARTESIANPOINT((0.,0.))")) + "," +
                           Model::ref(m.add("IFCCARTESIANPOINT((150.,0.))")) + "," +
                           Model::ref(m.add("IFCCARTESIANPOINT((150.,80.))")) + "," +
                           Model::ref(m.add("IFCCARTESIANPOINT((0.,80.))")) + "))");
    const int arb = plate("arbitrary-polyline", m.body({m.extrusion(m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(poly) + ")"), 5)}));
    // A curve without segments has no points to measure. The row expects the depth 5 all the same,
    // with width and height absent.
    const int comp = m.add("IFCCOMPOSITECURVE((),.F.)");
    const int arb_comp = plate("arbitrary-composite", m.body({m.extrusion(m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(comp) + ")"), 5)}));
    const int voids_and_loops = plate("voids-and-loops", m.body({m.brep(kTet, kTetFaces, 2)}));
    const int op2 = m.element("IFCOPENINGELEMENT", "o2", "$", 0);
    // This plate has both signs of holes, two inner bounds and one opening. Both counters are
    // kept, but the evidence names the opening.
    m.add("IFCRELVOIDSELEMENT('rv2',$,$,$," + Model::ref(voids_and_loops) + "," + Model::ref(op2) + ")");
    // A mapped item inside its own representation, then a plain extrusion.
    const int self = m.next_id();
    // The ids are worked out ahead from next_id(), so these six entities must be added in exactly
    // this order with nothing between them: item, map, placement, representation, operator, point.
    // The representation at self + 3 lists the item at self, which closes the loop.
    m.add("IFCMAPPEDITEM(#" + std::to_string(self + 1) + ",#" + std::to_string(self + 4) + ")");
    m.add("IFCREPRESENTATIONMAP(#" + std::to_string(self + 2) + ",#" + std::to_string(self + 3) + ")");
    m.add("IFCAXIS2PLACEMENT3D(#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#" + std::to_string(self) + "))");
    m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCCARTESIANPOINT((0.,0.,0.))");
    // The looping item stands first on purpose: the extrusion after it must still supply the class
    // and the sizes. MappedItem:65 is the count reached when the walk gives up on the loop.
    const int looped = plate("self-mapped", m.body({self, ext()}));
    // With nothing after the loop, no solid is found and the class falls back to CSG with unknown
    // evidence.
    const int looped_alone = plate("self-mapped-alone", m.body({self}));
    const auto f = m.open();

    // In the items text the larger counts come first, and equal counts stay in the order in which
    // the walk meets them: "ExtrudedAreaSolid:5,BooleanResult:4", but
    // "MappedItem:1,ExtrudedAreaSolid:1".
    const Expect cases[] = {
        {"no representation", no_rep, 1, "NONE", "", "none", ""},
        {"no representation, openings", voided, 1, "NONE", "", "voids", "", 0, 0, 0, 0, 0, 1},
        {"Body without items", empty_body, 1, "NONE", "NONE", "unknown", "", 0, 0, 0, 0, 0, 0, {}, {}, {}, "", "SweptSolid"},
        {"a Clipping representation without Body", clip_only, 1, "EXT+CLIP", "EXT+CLIP", "none",
         "BooleanResult:1,ExtrudedAreaSolid:1,HalfSpaceSolid:1", 1, 1, 0, 0, 0, 0, 10.0, 200.0, 10.0, "Rectangle", "Clipping"},
        {"only the Body is walked", body_wins, 1, "EXT", "EXT", "none", "ExtrudedAreaSolid:1", 0, 0, 0, 0, 0, 0, 10.0,
         200.0, 10.0, "Rectangle"},
        {"I-shape in metres", i_metres, 1000, "EXT", "EXT", "none", "ExtrudedAreaSolid:1", 0, 0, 0, 0, 0, 0, 6000.0, {}, {}, "IShape"},
        {"clipped twice", clipped, 1, "EXT+CLIP", "EXT+CLIP", "none",
         "BooleanClippingResult:2,HalfSpaceSolid:2,ExtrudedAreaSolid:1", 2, 2, 0, 0, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"four circle cutters", four, 1, "EXT+BOOL", "EXT+BOOL", "cutter-circle", "ExtrudedAreaSolid:5,BooleanResult:4", 4, 0, 4,
         0, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"circle and ellipse", mixed, 1, "EXT+BOOL", "EXT+BOOL", "cutter-circle", "ExtrudedAreaSolid:3,BooleanResult:2", 2, 0, 1,
         1, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"ellipse only", ell, 1, "EXT+BOOL", "EXT+BOOL", "cutter-other", "ExtrudedAreaSolid:2,BooleanResult:1", 1, 0, 0, 1, 0, 0,
         10.0, 200.0, 10.0, "Rectangle"},
        {"half-space operand", hs, 1, "EXT+CLIP", "EXT+CLIP", "none", "BooleanResult:1,ExtrudedAreaSolid:1,HalfSpaceSolid:1", 1,
         1, 0, 0, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"brep cutter", brep_cut, 1, "EXT+BOOL", "EXT+BOOL", "cutter-other", "BooleanResult:1,ExtrudedAreaSolid:1,FacetedBrep:1",
         1, 0, 0, 1, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"brep main body", brep_main, 1, "FBREP", "FBREP", "none", "FacetedBrep:1"},
        {"brep with an inner bound", brep_inner, 1, "FBREP", "FBREP", "brep-inner-loops", "FacetedBrep:1", 0, 0, 0, 0, 1},
        {"mapped extrusion", mapped, 1, "MAPPED:EXT", "EXT", "none", "MappedItem:1,ExtrudedAreaSolid:1", 0, 0, 0, 0, 0, 0, 10.0,
         200.0, 10.0, "Rectangle"},
        {"geometric set", gset, 1, "CSG", "CSG", "unknown", "GeometricSet:1"},
        {"polyline profile", arb, 1, "EXT", "EXT", "none", "ExtrudedAreaSolid:1", 0, 0, 0, 0, 0, 0, 5.0, 150.0, 80.0, "ArbitraryClosed"},
        {"composite curve profile", arb_comp, 1, "EXT", "EXT", "none", "ExtrudedAreaSolid:1", 0, 0, 0, 0, 0, 0, 5.0, {}, {},
         "ArbitraryClosed"},
        {"openings before inner loops", voids_and_loops, 1, "FBREP", "FBREP", "voids", "FacetedBrep:1", 0, 0, 0, 0, 2, 1},
        // The walk stops at the nesting limit: the looping item fails, and
        // the next item is walked.
        {"self-mapped, then an extrusion", looped, 1, "MAPPED:EXT", "EXT", "none", "MappedItem:65,ExtrudedAreaSolid:1", 0, 0, 0,
         0, 0, 0, 10.0, 200.0, 10.0, "Rectangle"},
        {"self-mapped alone", looped_alone, 1, "MAPPED:CSG", "CSG", "unknown", "MappedItem:65"},
    };
    for (const Expect& c : cases) check(*f, c);

    // These entity types exist from IFC4 on, so they need a model of that schema. The trailing
    // ",$" given to the elements fills PredefinedType, an attribute that IfcPlate does not have in
    // IFC2X3.
    Model m4("IFC4");
    const int pts = m4.add("IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.)))");
    const int tess = m4.element("IFCPLATE", "tess", "$", m4.body({m4.add("IFCTRIANGULATEDFACESET(#" + std::to_string(pts) +
                                                                          ",$,$,((1,2,3)),$)")}), "$", 0, ",$");
    // The shell is empty: the classification goes by the entity type, so no faces are needed. The
    // same entity serves below as a cutter and as a main body.
    const int adv = m4.add("IFCADVANCEDBREP(" + Model::ref(m4.add("IFCCLOSEDSHELL(())")) + ")");
    const int adv_cut = m4.element("IFCPLATE", "advanced-cutter", "$",
                                   m4.body({m4.boolean(m4.extrusion(m4.rect(1, 1), 1), adv)}), "$", 0, ",$");
    const int adv_main = m4.element("IFCPLATE", "advanced-main", "$", m4.body({adv}), "$", 0, ",$");
    const auto f4 = m4.open();
    check(*f4, {"triangulated", tess, 1, "TESS", "TESS", "unknown", "TriangulatedFaceSet:1"});
    // The boolean is counted, but neither cutter counter rises, so the class stays EXT and the
    // evidence "none" although a second operand is present.
    check(*f4, {"advanced brep cutter counts no cutter", adv_cut, 1, "EXT", "EXT", "none",
                "BooleanResult:1,ExtrudedAreaSolid:1,AdvancedBrep:1", 1, 0, 0, 0, 0, 0, 1.0, 1.0, 1.0, "Rectangle"});
    check(*f4, {"advanced brep", adv_main, 1, "ABREP", "ABREP", "none", "AdvancedBrep:1"});

    std::vector<std::string> keys;
    // The element without a representation is used to show that the record keeps its full set of
    // keys even when there is nothing to report.
    const Json j = to_json(classify(f->by_id(no_rep), 1));
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Compares order as well as names, so moving a key in to_json() fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"rep_type", "geom", "base", "prof_types", "n_bool", "n_halfspace",
                                              "n_cut_circle", "n_cut_other", "n_brep_inner", "mapped", "n_voids",
                                              "ext_depth", "prof_w", "prof_h", "items"}));
    // A missing measure is written as null, not as zero or by leaving the key out.
    EXPECT_TRUE(j["ext_depth"].is_null());
}

// Writes the model text byte for byte under the given name and returns the full path. The file
// lives no longer than dir, so the caller must keep dir until the scan is over.
QString inv_scan_write(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString path = dir.filePath(name);
    base::atomic_write(path, QByteArray::fromStdString(text));
    return path;
}

TEST(IfcInventory, ScanRecordOfASyntheticModel) {
    Model m("IFC2X3", "");  // metres
    // The header names IfcOpenShell, while one of the application records below names Tekla
    // Structures; the two disagree so that the test can tell which one decides the family.
    m.file_name_ = "'scan.ifc','',(''),(''),'IfcOpenShell 0.7','SomeTool',''";
    const int org = m.add("IFCORGANIZATION($,'Org',$,$,$)");
    // Tekla Structures is the sixth entry, one past the five that the scan keeps.
    const char* apps[] = {"A", "B", "C", "D", "E", "Tekla Structures"};
    // The version carries blanks on both sides. The outer one is trimmed, but the inner one stays
    // next to the joining blank, which is why the result "A  1.0" has two.
    for (const char* a : apps) m.add("IFCAPPLICATION(#" + std::to_string(org) + ",' 1.0 ','" + a + "','id')");
    // One solid shared by the beam and the second plate. In metres: 0.2 by 0.01, 6 long.
    const int e = m.extrusion(m.rect(0.2, 0.01), 6);
    const int beam = m.element("IFCBEAM", "beam-1", "'Nosník Č1'", m.body({e}), "'T'");
    // The blanks around B1 must be trimmed. The integer Material comes before the text one in the
    // next set, so it has to be passed over and not merely lose to a later value.
    m.pset({beam}, "Tekla Common", {{"Part mark", "IFCLABEL(' B1 ')"}, {"Material", "IFCINTEGER(1)"}});
    // Mark repeats the value already chosen from the first set. It still appears among the
    // alternatives.
    m.pset({beam}, "Second", {{"Mark", "IFCLABEL('B1')"}, {"Assembly mark", "IFCLABEL(' A1 ')"}, {"Material", "IFCLABEL(' S355 ')"}});
    // Length 99 sits in a set that is not about quantities and must not become length_q.
    m.pset({beam}, "Third", {{"Position", "IFCLABEL('X9')"}, {"Profile", "IFCLABEL(' HEA200 ')"}, {"Length", "IFCREAL(99.)"}});
    // After trimming this equals the B1 of the second set, so the alternatives stay "B1|X9" and
    // not "B1|X9|B1".
    m.pset({beam}, "Fourth", {{"Mark", "IFCLABEL(' B1')"}});
    // The text length is skipped without ending the search, so the length comes from
    // BaseQuantities, while the width is still taken from this set.
    m.pset({beam}, "Tekla Quantity", {{"Length", "IFCLABEL('n/a')"}, {"Width", "IFCREAL(0.2)"}});
    m.qset({beam}, "BaseQuantities", {{"IFCQUANTITYLENGTH", "Length", 6.0}, {"IFCQUANTITYWEIGHT", "Weight", 95.0}});
    // A broken representation gives an error entry; the scan goes on.
    const int broken = m.element("IFCPLATE", "broken", "'Bad'", m.add("IFCPRODUCTDEFINITIONSHAPE($,$,(" +
                                     Model::ref(m.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',$)")) + "))"));
    (void)broken;
    // Comes after the broken plate, so its record shows that the scan went on past the error.
    m.element("IFCPLATE", "plate-2", "'P2'", m.body({e}));
    // A proxy with an Axis but no Body is still listed as a part, with the class NONE. The next
    // proxy has no representation at all and is left out of the parts, though both are counted.
    m.element("IFCBUILDINGELEMENTPROXY", "proxy-axis", "'X'", m.shape({{"'Axis'", "Curve3D", {}}}), "$", 0, ",$");
    m.element("IFCBUILDINGELEMENTPROXY", "proxy-none", "'Y'", 0, "$", 0, ",$");
    m.element("IFCSLAB", "slab", "'S'", 0, "$", 0, ",$");
    QTemporaryDir dir;
    const QString path = inv_scan_write(dir, "scan.ifc", m.text());
    const Json r = scan_file(path);

    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "schema", "size", "unit_mm", "header", "applications", "app_family",
                                              "counts", "other_elements", "parts", "n_parts_total", "secs"}));
    // Millimetres per file unit, so 1000 for a model in metres.
    EXPECT_EQ(r["unit_mm"], 1000.0);
    EXPECT_EQ(r["size"], static_cast<long long>(m.text().size()));
    ASSERT_EQ(r["applications"].size(), 5u);
    EXPECT_EQ(r["applications"][0], "A  1.0");  // name, blank, version; trimmed at the ends
    // Decided on the header and the first five applications only.
    EXPECT_EQ(r["app_family"], "Blender/IfcOpenShell");
    // The table has a fixed set of classes, and those that do not occur are present with 0, as
    // IfcDiscreteAccessory is below.
    EXPECT_EQ(r["counts"].size(), 15u);
    EXPECT_EQ(r["counts"]["IfcPlate"], 2);
    EXPECT_EQ(r["counts"]["IfcBuildingElementProxy"], 2);
    EXPECT_EQ(r["counts"]["IfcDiscreteAccessory"], 0);
    // Compared as text to pin the order too: larger counts first, equal counts in the order of the
    // file.
    EXPECT_EQ(r["other_elements"].dump(), R"({"IfcPlate":2,"IfcBuildingElementProxy":2,"IfcBeam":1,"IfcSlab":1})");

    ASSERT_EQ(r["n_parts_total"], 4);  // beam, two plates, the proxy with a representation
    const Json& b = r["parts"][0];
    EXPECT_EQ(b["name"], "Nosník Č1");
    EXPECT_EQ(b["mark"], "B1");
    EXPECT_EQ(b["mark_src"], "Tekla Common.Part mark");
    EXPECT_EQ(b["mark_alts"], "B1|X9");  // repeats once, the equal value listed too
    EXPECT_EQ(b["asm_mark"], "A1");
    EXPECT_EQ(b["profile_pset"], "HEA200");
    EXPECT_EQ(b["material_pset"], "S355");  // the number is never the material
    EXPECT_EQ(b["length_q"], 6.0);           // as written, in metres; "n/a" and the plain set ignored
    EXPECT_EQ(b["width_q"], 0.2);
    EXPECT_TRUE(b["height_q"].is_null());
    EXPECT_EQ(b["weight_q"], 95.0);
    // Geometry is scaled to millimetres, 6 * 1000 = 6000, while length_q above keeps the file's
    // 6.0. The two must not be compared without unit_mm.
    EXPECT_EQ(b["ext_depth"], 6000.0);
    EXPECT_EQ(b["prof_w"], 200.0);
    EXPECT_EQ(b["hole_ev"], "none");
    const Json& bad = r["parts"][1];
    EXPECT_EQ(bad["guid"], "broken");
    ASSERT_TRUE(bad.contains("error"));
    // An error record is short: the geometry and property keys are absent, so a reader has to test
    // for "error" before using them.
    EXPECT_EQ(bad.size(), 4u);
    EXPECT_EQ(QString::fromStdString(bad["error"].get<std::string>()).left(12), "ValueError: ");
    EXPECT_EQ(r["parts"][2]["guid"], "plate-2");
    EXPECT_EQ(r["parts"][3]["guid"], "proxy-axis");
    EXPECT_EQ(r["parts"][3]["geom"], "NONE");
    const double secs = r["secs"].get<double>();
    EXPECT_GE(secs, 0.0);
    // Holds when the value is already rounded to one decimal, whatever time the scan took.
    EXPECT_EQ(secs, std::round(secs * 10) / 10);
}

TEST(IfcInventory, SampleModels) {
    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    const Json r = scan_file(beam);
    ASSERT_EQ(r["parts"].size(), 1u);
    const Json& p = r["parts"][0];
    EXPECT_EQ(p["mark"], "Spikerslag");
    EXPECT_EQ(p["mark_src"], "Pset_BeamCommon.Reference");
    // A second mark candidate with a different value; the chosen one is not repeated here because
    // no other property holds it.
    EXPECT_EQ(p["mark_alts"], "1146");
    EXPECT_EQ(p["material_assoc"], "Tre");
    EXPECT_EQ(p["type_name"], "Spikerslag");
    EXPECT_EQ(p["geom"], "MAPPED:FBREP");
    EXPECT_EQ(p["items"], "MappedItem:1,FacetedBrep:1");
    EXPECT_EQ(p["n_voids"], 0);
    EXPECT_EQ(p["hole_ev"], "none");
    // The openings in the file belong to other elements: this beam has n_voids 0 in spite of the
    // 251 counted here.
    EXPECT_EQ(r["other_elements"]["IfcOpeningElement"], 251);
    // The header names no program; the application records name Tekla
    // Structures among others, and Tekla's row comes first.
    EXPECT_EQ(r["app_family"], "Tekla");

    // Whole-file expectations. The half-space sample has seven slabs and no parts, so being
    // counted does not make an element a part.
    const struct {
        const char* file;
        double unit_mm;
        const char* family;
        size_t parts;
        const char* cls_count;  // a class with its count in "counts"
        int count;
    } samples[] = {
        {"IfcOpenShell/src/bonsai/test/files/ifc2x3.ifc", 1000.0, "Blender/IfcOpenShell", 0, "IfcBeam", 0},
        {"IfcOpenShell/test/input/standard_case_element_beam.ifc", 1.0, "SDS/2", 0, "IfcBeam", 0},
        {"IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc", 1.0, "Blender/IfcOpenShell", 0, "IfcSlab", 7},
        {"IfcOpenShell/src/ifcbimtester/examples/01_ifcschema_translated/IFC4_col.ifc", 1000.0, "FreeCAD", 1,
         "IfcBuildingElementProxy", 1},
    };
    for (const auto& s : samples) {
        const QString path = testsupport::fixture(s.file);
        // A sample that is not installed is passed over, and the others are still checked.
        if (path.isEmpty()) continue;
        SCOPED_TRACE(s.file);
        const Json x = scan_file(path);
        EXPECT_EQ(x["unit_mm"], s.unit_mm);
        EXPECT_EQ(x["app_family"], s.family);
        EXPECT_EQ(x["parts"].size(), s.parts);
        EXPECT_EQ(x["counts"][s.cls_count], s.count);
    }
    VELBRANT_REQUIRE_FIXTURE(sc, "IfcOpenShell/test/input/standard_case_element_beam.ifc");
    // The same file gives IfcBeam 0 and no parts above: the classes are matched exactly, so the 18
    // elements of this subtype show up only under their own name.
    EXPECT_EQ(scan_file(sc)["other_elements"]["IfcBeamStandardCase"], 18);
    const struct {
        const char* file;
        const char* key;
        // The value is a Json so that one table can hold both text and numbers.
        Json value;
    } geoms[] = {
        {"IfcOpenShell/test/input/faceted_brep.ifc", "geom", "FBREP"},
        {"IfcOpenShell/test/input/mapped_shape_transformation.ifc", "geom", "MAPPED:EXT"},
        {"IfcOpenShell/test/input/IfcRectangleProfileDef.ifc", "prof_w", 50.0},
        {"IfcOpenShell/test/input/IfcRectangleProfileDef.ifc", "prof_h", 25.0},
        {"IfcOpenShell/test/input/IfcIShapeProfileDef.ifc", "prof_types", "IShape"},
    };
    for (const auto& g : geoms) {
        const QString path = testsupport::fixture(g.file);
        if (path.isEmpty()) continue;
        const Json x = scan_file(path);
        // Must be an ASSERT: the next line reads the first part, which has to exist.
        ASSERT_FALSE(x["parts"].empty()) << g.file;
        EXPECT_EQ(x["parts"][0][g.key], g.value) << g.file;
    }
}

TEST(IfcInventory, CommandLine) {
    // Runs the real executable and returns its exit code, waiting at most 60 seconds. Standard
    // error is handed back when the caller passes a string for it.
    auto run = [](const QStringList& args, QString* err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(IFC2NC1_INV_SCAN_EXE), args);
        p.waitForFinished(60000);
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString err;
    // Exit codes: 2 for a wrong number of arguments, here none and then three; 1 for a failed
    // scan; 0 for success.
    EXPECT_EQ(run({}, &err), 2);
    EXPECT_TRUE(err.startsWith("usage: ")) << err.toStdString();
    EXPECT_EQ(run({"a", "b", "c"}), 2);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.json");
    EXPECT_EQ(run({dir.filePath("missing.ifc"), out}, &err), 1);
    EXPECT_TRUE(err.startsWith("IoError: Unable to open file")) << err.toStdString();
    // A failed scan must not leave an output file that could be taken for a result.
    EXPECT_FALSE(QFile::exists(out));

    Model m;
    m.element("IFCPLATE", "p", "'Plech Č1'", m.body({m.extrusion(m.rect(100, 10), 200)}));
    const QString in = inv_scan_write(dir, "in.ifc", m.text());
    EXPECT_EQ(run({in, out}), 0);
    const QByteArray bytes = base::read_bytes(out);
    // The literal is split after \x8c because a hex escape takes in all hex digits that follow,
    // and the 1 would become part of it.
    EXPECT_TRUE(bytes.contains("\"name\": \"Plech \xc4\x8c" "1\""));  // UTF-8 as it is, indented
    const Json j = base::parse_json(bytes.toStdString());
    EXPECT_EQ(j["n_parts_total"], 1);
    EXPECT_EQ(j["parts"][0]["prof_w"], 100.0);
    // The two files are in.ifc and out.json.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

}  // namespace

}  // namespace inv_scan_test
