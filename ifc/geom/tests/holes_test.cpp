// Openings cut directly must give the boolean's solid; openings that are no
// plain through-hole must take the boolean.

#include <gtest/gtest.h>

#include <numbers>

#include <optional>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include "ifc/geom/holes.hpp"
#include "ifc/geom/tests/support.hpp"

namespace holes_test {

using namespace ifc;
using namespace geomtest;

namespace {

// A plate 200 x 100 x 10 (#10, z from 0 to 10) and openings: a profile #P
// extruded from (x, y, z0) along `dir` for `depth`.
std::string plate_with(const std::vector<std::string>& openings) {
    // The profile has no position of its own, so it is centred on the origin: x runs from -100 to
    // 100 and y from -50 to 50. An opening at x = 100 therefore sits right on the edge.
    std::string d =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.);\n#2=IFCDIRECTION((0.,0.,1.));\n"
        "#3=IFCEXTRUDEDAREASOLID(#1,$,#2,10.);\n#4=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#3));\n"
        "#5=IFCPRODUCTDEFINITIONSHAPE($,$,(#4));\n#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#8=IFCLOCALPLACEMENT($,#7);\n#10=IFCPLATE('p',$,$,$,$,#8,#5,$,$);\n";
    // Each opening takes a block of ten ids and uses nine of them (the second starts at #110),
    // which keeps clear of the plate's #1 to #10. An opening written with more than ten instances
    // would need a larger step below.
    int id = 100;
    for (const std::string& o : openings) {
        // o: "PROFILE|x,y,z|dx,dy,dz|depth"
        const size_t a = o.find('|'), b = o.find('|', a + 1), c = o.find('|', b + 1);
        const std::string n = std::to_string(id);
        auto at = [&](int k) { return "#" + std::to_string(id + k); };
        d += at(0) + "=" + o.substr(0, a) + ";\n";
        d += at(1) + "=IFCCARTESIANPOINT((" + o.substr(a + 1, b - a - 1) + "));\n";
        d += at(2) + "=IFCDIRECTION((" + o.substr(b + 1, c - b - 1) + "));\n";
        d += at(3) + "=IFCAXIS2PLACEMENT3D(" + at(1) + "," + at(2) + ",$);\n";
        // #2 is read in the opening's own axes, whose z is `dir`, so the one shared direction
        // serves every opening: with `dir` (0,0,-1) the extrusion runs down from its start point.
        d += at(4) + "=IFCEXTRUDEDAREASOLID(" + at(0) + "," + at(3) + ",#2," + o.substr(c + 1) + ");\n";
        d += at(5) + "=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(" + at(4) + "));\n";
        d += at(6) + "=IFCPRODUCTDEFINITIONSHAPE($,$,(" + at(5) + "));\n";
        // The opening shares the plate's placement #8, so its coordinates are the plate's.
        d += at(7) + "=IFCOPENINGELEMENT('o',$,$,$,$,#8," + at(6) + ",$,$);\n";
        d += at(8) + "=IFCRELVOIDSELEMENT('v',$,$,$,#10," + at(7) + ");\n";
        id += 10;
    }
    return d;
}

TEST(IfcDirectHoles, SameSolidAsTheBoolean) {
    const std::string circle = "IFCCIRCLEPROFILEDEF(.AREA.,$,$,9.)";
    const std::string slot = "IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,40.,18.,9.)";
    // `removed` is worked out by hand from what lies inside the plate, not from the extruded
    // depth. The blind hole starts at z = 5 and leaves at 10, so 5 of its 20 count; the tunnel
    // counts 200 of its 300. The slot's corner radius is half its width, so it loses (4 - pi) * 81
    // at the corners: 650.5 mm2. The overlapping pair, 10 apart, counts its common lens of 84.2
    // mm2 once: 508.9 - 84.2 = 424.7 mm2. A negative value means no hand figure, and the solid is
    // held against the boolean alone.
    struct Case {
        const char* name;
        std::vector<std::string> openings;
        double removed;  // mm3
    } cases[] = {
        {"one bolt hole", {circle + "|0.,0.,-5.|0.,0.,1.|20."}, std::numbers::pi * 81 * 10},
        {"drilled from above", {circle + "|0.,0.,15.|0.,0.,-1.|20."}, std::numbers::pi * 81 * 10},
        {"a slot and two holes", {slot + "|0.,0.,-5.|0.,0.,1.|20.", circle + "|60.,20.,-5.|0.,0.,1.|20.",
                                  circle + "|-60.,-20.,-5.|0.,0.,1.|20."},
         (40 * 18 - (4 - std::numbers::pi) * 81) * 10 + 2 * std::numbers::pi * 81 * 10},
        // Not plain through-holes: left to the boolean.
        {"blind hole", {circle + "|0.,0.,5.|0.,0.,1.|20."}, std::numbers::pi * 81 * 5},
        {"hole over the edge", {circle + "|100.,0.,-5.|0.,0.,1.|20."}, std::numbers::pi * 81 * 10 / 2},
        {"two holes overlapping", {circle + "|0.,0.,-5.|0.,0.,1.|20.", circle + "|10.,0.,-5.|0.,0.,1.|20."},
         (2 * std::numbers::pi * 81 - 2 * (81 * std::acos(5.0 / 9) - 5 * std::sqrt(81 - 25))) * 10},
        {"slanted hole", {circle + "|0.,0.,-5.|0.,0.6,0.8|30."}, -1},
        {"tunnel along the plate", {"IFCCIRCLEPROFILEDEF(.AREA.,$,$,3.)|-150.,0.,5.|1.,0.,0.|300."}, std::numbers::pi * 9 * 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model(plate_with(c.openings));
        GeomSettings direct = mm(), boolean = mm();
        boolean.direct_holes = false;
        TopoDS_Shape a = build_product(f->by_id(10), direct);
        TopoDS_Shape b = build_product(f->by_id(10), boolean);
        EXPECT_TRUE(valid(a));
        EXPECT_EQ(count(a, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(a), volume(b), 1e-6 * volume(b));
        // Equal volumes would not show a face left split or doubled; the face count does.
        EXPECT_EQ(count(a, TopAbs_FACE), count(b, TopAbs_FACE));
        if (c.removed > 0) {
            EXPECT_NEAR(volume(a), 200000.0 - c.removed, 1e-6 * 200000);
        }
        EXPECT_TRUE(tessellate(a, mm()).faces.size() > 0);
    }
}

// The drill measures what its holes take over the faces they change and
// add: a round hole, a square pocket and both together, to the volumes
// worked out by hand and to the kernel's volume of the drilled solid; a hole
// of a section whose walls are no plane or cylinder (an ellipse) is not
// measured that way.
TEST(IfcDirectHoles, TheDrillMeasuresWhatItsHolesTake) {
    const TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-100, -50, 0), 200, 100, 10).Shape();
    // A full circle or ellipse closes on itself, so one edge is enough for the wire.
    auto face_of = [](const TopoDS_Edge& e) {
        return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(e).Wire()).Face();
    };
    const TopoDS_Face round = face_of(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 0, -5), gp_Dir(0, 0, 1)), 9)));
    // The section lies at z = 15, above the plate, and is swept 9 down to z = 6, which leaves a
    // pocket 10 - 6 = 4 deep.
    BRepBuilderAPI_MakePolygon sq(gp_Pnt(40, -15, 15), gp_Pnt(60, -15, 15), gp_Pnt(60, 15, 15), gp_Pnt(40, 15, 15), true);
    const TopoDS_Face square = BRepBuilderAPI_MakeFace(sq.Wire()).Face();
    const TopoDS_Face oval =
        face_of(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(-50, 0, -5), gp_Dir(0, 0, 1)), 12, 6)));
    // The section is held by pointer, so the faces above must outlive the cases.
    struct Hole {
        const TopoDS_Face* section;
        double area;
        gp_Dir d;
        double depth;
    };
    const Hole round_hole{&round, std::numbers::pi * 81, gp_Dir(0, 0, 1), 20}, pocket{&square, 600, gp_Dir(0, 0, -1), 9},
        oval_hole{&oval, std::numbers::pi * 72, gp_Dir(0, 0, 1), 20};
    struct Case {
        const char* name;
        std::vector<Hole> holes;
        // Empty means the drill must decline to give a figure, not that nothing is removed.
        std::optional<double> change;  // by hand
    } cases[] = {
        {"a round hole through the plate", {round_hole}, -std::numbers::pi * 81 * 10},
        {"a square pocket 4 deep", {pocket}, -600.0 * 4},
        {"both", {round_hole, pocket}, -std::numbers::pi * 81 * 10 - 2400},
        {"an oval hole", {oval_hole}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drill for each case, so that the holes of one do not count in the next.
        ifc::geom::Drill drill;
        ASSERT_TRUE(drill.init(plate));
        for (const Hole& h : c.holes) ASSERT_TRUE(drill.hole(*h.section, h.area, h.d, h.depth, 1e-7));
        const std::optional<double> change = drill.volume_change();
        // This has to stop the test on a mismatch, because `change` is dereferenced below whenever
        // the case has a figure.
        ASSERT_EQ(change.has_value(), c.change.has_value());
        // The change is negative where material goes, hence the sign. The oval hole has no
        // measured change, but its solid is still checked, against the ellipse's area of pi * 12 *
        // 6 over the thickness of 10.
        const double removed = -(c.change ? *c.change : -std::numbers::pi * 72 * 10);
        EXPECT_NEAR(volume(drill.result()), 200000 - removed, 1e-6 * 200000);
        if (c.change) {
            // The drill's own figure is held to 0.0002 mm3, a thousand times closer than the
            // volume of the solid above.
            EXPECT_NEAR(*change, *c.change, 1e-9 * 200000);
        }
    }
}

}  // namespace

}  // namespace holes_test
