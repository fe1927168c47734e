#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <set>

#include "ifc/geom/tests/support.hpp"
#include "ifc/util.hpp"

namespace product_test {

using namespace ifc;
using namespace geomtest;

namespace {

// A 100 x 100 x 1000 box body (#100) in a representation (#110).
const std::string kBox =
    "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n"
    "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,1000.);\n#101=IFCDIRECTION((0.,0.,1.));\n"
    "#110=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#100));\n"
    "#111=IFCCARTESIANPOINT((0.,0.,0.));\n#112=IFCCARTESIANPOINT((5.,0.,0.));\n"
    "#113=IFCSHAPEREPRESENTATION($,'Axis','Curve3D',(#114));\n#114=IFCPOLYLINE((#111,#112));\n";

// An IfcLocalPlacement #id at (x, y, z), relative to #rel; its axis
// placement and point take the numbers id + 100000 and id + 200000.
std::string placement(int id, double x, double y, double z, int rel = 0) {
    const std::string n = std::to_string(id), a = std::to_string(id + 100000), p = std::to_string(id + 200000);
    return "#" + n + "=IFCLOCALPLACEMENT(" + (rel ? "#" + std::to_string(rel) : std::string("$")) + ",#" + a +
           ");\n#" + a + "=IFCAXIS2PLACEMENT3D(#" + p + ",$,$);\n#" + p + "=IFCCARTESIANPOINT((" +
           std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "));\n";
}

// A beam at x = 1000 with a hole of radius 10 across it at mid-height, and
// an opening that misses it.
std::string beam_with_openings() {
    return kBox + placement(20, 1000, 0, 0) +
           "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#113,#110));\n"
           "#10=IFCBEAM('beam',$,'B1',$,$,#20,#30,$,$);\n" +
           placement(40, 0, 0, 500, 20) +
           "#41=IFCCIRCLEPROFILEDEF(.AREA.,$,$,10.);\n#42=IFCEXTRUDEDAREASOLID(#41,#43,#101,200.);\n"
           "#43=IFCAXIS2PLACEMENT3D(#44,#45,#46);\n#44=IFCCARTESIANPOINT((-100.,0.,0.));\n"
           "#45=IFCDIRECTION((1.,0.,0.));\n#46=IFCDIRECTION((0.,1.,0.));\n"
           "#47=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#42));\n#48=IFCPRODUCTDEFINITIONSHAPE($,$,(#47));\n"
           "#49=IFCOPENINGELEMENT('o1',$,$,$,$,#40,#48,$,.OPENING.);\n"
           "#50=IFCRELVOIDSELEMENT('v1',$,$,$,#10,#49);\n" +
           placement(60, 0, 0, 5000, 20) +
           "#61=IFCOPENINGELEMENT('o2',$,$,$,$,#60,#48,$,.OPENING.);\n"
           "#62=IFCRELVOIDSELEMENT('v2',$,$,$,#10,#61);\n";
}

TEST(IfcProducts, OpeningsAreSubtractedInTheProductFrame) {
    auto f = model(beam_with_openings());
    const Entity& beam = f->by_id(10);
    const double hole = std::numbers::pi * 100 * 100;

    TopoDS_Shape s = build_product(beam, mm());
    EXPECT_TRUE(valid(s));
    EXPECT_NEAR(volume(s), 1e7 - hole, 1e-3);
    double x0, y0, z0, x1, y1, z1;
    box(s).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, -50, 1e-6);  // the product's own frame

    GeomSettings no_openings = mm();
    no_openings.subtract_openings = false;
    EXPECT_NEAR(volume(build_product(beam, no_openings)), 1e7, 1e-3);

    GeomSettings world = mm();
    world.world_coords = true;
    TopoDS_Shape w = build_product(beam, world);
    box(w).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, 950, 1e-6);
    EXPECT_NEAR(volume(w), 1e7 - hole, 1e-3);

    // Only the Body representation counts, not the axis.
    std::vector<const Entity*> reps = body_representations(beam);
    ASSERT_EQ(reps.size(), 1u);
    EXPECT_EQ(reps[0]->id(), 110);
}

TEST(IfcProducts, RepresentationChoiceFailuresAndEmptyProducts) {
    auto f = model(kBox + placement(20, 0, 0, 0) +
                   // No "Body": the unnamed solid representation is taken.
                   "#120=IFCSHAPEREPRESENTATION($,$,'SweptSolid',(#100));\n"
                   "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#113,#120));\n#10=IFCMEMBER('m',$,$,$,$,#20,#30,$,$);\n"
                   // A body whose profile curve is open.
                   "#130=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#114);\n"
                   "#131=IFCEXTRUDEDAREASOLID(#130,$,#101,10.);\n"
                   "#132=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#131));\n"
                   "#133=IFCPRODUCTDEFINITIONSHAPE($,$,(#132));\n#11=IFCPLATE('p',$,$,$,$,#20,#133,$,$);\n"
                   // No representation at all, and only an axis.
                   "#12=IFCCOLUMN('c',$,$,$,$,#20,$,$,$);\n"
                   "#134=IFCPRODUCTDEFINITIONSHAPE($,$,(#113));\n#13=IFCCOLUMN('d',$,$,$,$,#20,#134,$,$);\n");
    EXPECT_NEAR(volume(build_product(f->by_id(10), mm())), 1e7, 1e-3);
    try {
        build_product(f->by_id(11), mm());
        ADD_FAILURE();
    } catch (const GeometryError& e) {
        EXPECT_EQ(e.entity_type, "IfcPolyline");
    }
    EXPECT_EQ(count(build_product(f->by_id(12)), TopAbs_FACE), 0);
    EXPECT_TRUE(body_representations(f->by_id(13)).empty());
    EXPECT_THROW(build_product(f->by_id(100)), GeometryError);  // not a product
}

// The length unit given in the settings takes the place of the file's: a
// millimetre box read as if the file were in metres comes out 1000 times
// larger, in each direction, and a malformed unit no longer falls back to
// metres behind the caller's back.
TEST(IfcProducts, SettingsUnitOverridesTheFileUnit) {
    auto f = model(kBox + placement(20, 0, 0, 0) + "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#110));\n"
                   "#10=IFCBEAM('b',$,$,$,$,#20,#30,$,$);\n");
    ifc::GeomSettings s = mm();
    EXPECT_NEAR(volume(build_product(f->by_id(10), s)), 1e7, 1e-3);
    s.unit = 1.0;
    EXPECT_NEAR(volume(build_product(f->by_id(10), s)), 1e16, 1e4);
    s.unit = 0.001;
    EXPECT_NEAR(volume(build_product(f->by_id(10), s)), 1e7, 1e-3);
    auto bad = ifc::File::from_text(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n#900001=IFCPROJECT('p',$,$,$,$,$,$,$,#900002);\n"
        "#900002=IFCUNITASSIGNMENT((#900003));\n#900003=IFCSIUNIT(*,.LENGTHUNIT.,.WHOPPING.,.METRE.);\n" +
        kBox + placement(20, 0, 0, 0) + "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#110));\n"
        "#10=IFCBEAM('b',$,$,$,$,#20,#30,$,$);\nENDSEC;\nEND-ISO-10303-21;\n");
    EXPECT_NEAR(volume(build_product(bad->by_id(10), mm())), 1e16, 1e4);  // the builder's own fallback: metres
    s.unit = 0.001;
    EXPECT_NEAR(volume(build_product(bad->by_id(10), s)), 1e7, 1e-3);
}

// Three members from one representation map, a beam with openings, a plate
// that fails and a column without representation.
std::string iterator_model() {
    std::string d = beam_with_openings() +
                    "#200=IFCAXIS2PLACEMENT3D(#111,$,$);\n#201=IFCREPRESENTATIONMAP(#200,#110);\n";
    for (int k = 0; k < 3; ++k) {
        const int id = 210 + 10 * k;
        const std::string n = std::to_string(id);
        d += "#" + n + "=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#" + n + "1,$,$);\n#" + n +
             "1=IFCCARTESIANPOINT((0.,0.," + std::to_string(100 * k) + ".));\n#" + n + "2=IFCMAPPEDITEM(#201,#" + n +
             ");\n#" + n + "3=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#" + n + "2));\n#" + n +
             "4=IFCPRODUCTDEFINITIONSHAPE($,$,(#" + n + "3));\n";
        d += placement(id + 5, 0, 2000.0 * (k + 1), 0);
        d += "#" + std::to_string(300 + k) + "=IFCMEMBER('m" + std::to_string(k) + "',$,$,$,$,#" +
             std::to_string(id + 5) + ",#" + n + "4,$,$);\n";
    }
    d += "#400=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#114);\n#401=IFCEXTRUDEDAREASOLID(#400,$,#101,10.);\n"
         "#402=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#401));\n#403=IFCPRODUCTDEFINITIONSHAPE($,$,(#402));\n"
         "#404=IFCPLATE('p',$,$,$,$,#20,#403,$,$);\n#405=IFCCOLUMN('c',$,$,$,$,#20,$,$,$);\n";
    return d;
}

std::vector<IteratorShape> run(const File& f, const GeomSettings& s, const std::vector<const Entity*>& products,
                               int threads, std::vector<ShapeError>* errors = nullptr) {
    ShapeIterator it(f, s, products, threads);
    std::vector<IteratorShape> out;
    if (it.initialize()) {
        do out.push_back(it.get());
        while (it.next());
    }
    if (errors) *errors = it.errors();
    return out;
}

TEST(IfcShapeIterator, SharedGeometryPlacementsAndFailures) {
    auto f = model(iterator_model());
    std::vector<const Entity*> products{&f->by_id(300), &f->by_id(301), &f->by_id(302), &f->by_id(10),
                                        &f->by_id(404), &f->by_id(405)};
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::vector<ShapeError> errors;
        std::vector<IteratorShape> shapes = run(*f, GeomSettings{}, products, threads, &errors);
        ASSERT_EQ(shapes.size(), 4u);
        std::map<int, IteratorShape> by_id;
        for (auto& s : shapes) by_id[s.id] = s;
        ASSERT_EQ(by_id.size(), 4u);

        // The members share the map's geometry; its mapping moved into the
        // matrix (metres).
        const IteratorShape& m2 = by_id.at(302);
        EXPECT_EQ(m2.geometry_id, "201");
        EXPECT_EQ(by_id.at(300).geometry_id, "201");
        EXPECT_EQ(by_id.at(300).mesh.get(), m2.mesh.get());
        EXPECT_NEAR(m2.matrix(1, 3), 6.0, 1e-12);
        EXPECT_NEAR(m2.matrix(2, 3), 0.2, 1e-12);

        // The beam's geometry is its own: the hole is in its mesh.
        const IteratorShape& beam = by_id.at(10);
        EXPECT_NE(beam.geometry_id, "30");
        EXPECT_NE(beam.geometry_id.find("/"), std::string::npos);
        EXPECT_GT(beam.mesh->faces.size(), m2.mesh->faces.size());
        EXPECT_NEAR(beam.matrix(0, 3), 1.0, 1e-12);
        double zmax = 0;
        for (size_t k = 2; k < beam.mesh->verts.size(); k += 3) zmax = std::max(zmax, beam.mesh->verts[k]);
        EXPECT_NEAR(zmax, 1.0, 1e-9);  // metres, product frame

        std::set<int> failed;
        for (const ShapeError& e : errors) failed.insert(e.id);
        EXPECT_EQ(failed, (std::set<int>{404, 405}));
    }
}

TEST(IfcShapeIterator, WorldCoordinatesAndTheDefaultProductList) {
    auto f = model(iterator_model());
    GeomSettings world;
    world.world_coords = true;
    std::vector<IteratorShape> shapes = run(*f, world, {&f->by_id(301)}, 2);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(shapes[0].matrix.isIdentity());
    double ymin = 1e9, zmin = 1e9;
    for (size_t k = 0; k < shapes[0].mesh->verts.size(); k += 3) {
        ymin = std::min(ymin, shapes[0].mesh->verts[k + 1]);
        zmin = std::min(zmin, shapes[0].mesh->verts[k + 2]);
    }
    EXPECT_NEAR(ymin, 4.0 - 0.05, 1e-9);
    EXPECT_NEAR(zmin, 0.1, 1e-9);

    // Without a list: every product with a representation except openings.
    std::set<int> ids;
    for (auto& s : run(*f, GeomSettings{}, {}, 0)) ids.insert(s.id);
    EXPECT_EQ(ids, (std::set<int>{10, 300, 301, 302}));

    // An iterator destroyed before it is read stops its workers.
    { ShapeIterator it(*f, GeomSettings{}, {}, 3); }
    ShapeIterator started(*f, GeomSettings{}, {}, 3);
    EXPECT_TRUE(started.initialize());
}

}  // namespace

}  // namespace product_test
