// The exact part solid of an IFC element: solids, specks, sewing of faceted
// bodies, openings the library cut or lost, refusals and their reasons, the
// unit fallback shared with placements; and real models.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ShapeFix_Shape.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <numbers>

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"
#include "model_text.hpp"
#include "testsupport/fixtures.hpp"

namespace geom_solid_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;

using modeltest::Model;

namespace {

int faces(const TopoDS_Shape& s) {
    int n = 0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) ++n;
    return n;
}

// The 12 triangles that close a box of a × b × c.
int triangle_box(Model& m, double a, double b, double c) {
    const std::vector<Eigen::Vector3d> p = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0},
                                            {0, 0, c}, {a, 0, c}, {a, b, c}, {0, b, c}};
    const std::vector<std::vector<int>> quads = {{3, 2, 1, 0}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<std::vector<int>> tris;
    for (const auto& q : quads) {
        tris.push_back({q[0], q[1], q[2]});
        tris.push_back({q[0], q[2], q[3]});
    }
    return m.brep(p, tris);
}

// An opening element voiding `host`, with the given body items.
void opening(Model& m, int host, const std::vector<int>& items, const std::string& guid) {
    const int op = m.element("IFCOPENINGELEMENT", guid, "'Hole'", m.body(items));
    m.add("IFCRELVOIDSELEMENT('v" + guid + "',$,$,$," + Model::ref(host) + "," + Model::ref(op) + ")");
}

struct SolidCase {
    const char* what;
    double volume;       // 0: a refusal is expected
    const char* notes;   // notes joined by " | "
    const char* refusal;
};

TEST(IfcPartSolid, SolidsSpecksSewingAndRefusals) {
    Model m;
    const int plate = m.element("IFCPLATE", "plate", "'P'", m.body({m.extrusion(m.rect(100, 50), 10)}));
    const int two = m.element(
        "IFCPLATE", "two", "'P2'",
        m.body({m.extrusion(m.rect(100, 50), 10), m.extrusion(m.rect(10, 10), 10, {0, 0, 1}, m.axes({500, 0, 0}))}));
    const int speck = m.element(
        "IFCPLATE", "speck", "'S'",
        m.body({m.extrusion(m.rect(100, 50), 10), m.extrusion(m.rect(0.5, 0.5), 0.5, {0, 0, 1}, m.axes({500, 0, 0}))}));
    const int only_speck =
        m.element("IFCPLATE", "only", "'O'", m.body({m.extrusion(m.rect(0.5, 0.5), 0.5)}));
    const int tri = m.element("IFCPLATE", "tri", "'T'", m.body({triangle_box(m, 100, 50, 10)}, "Brep"));
    const int tiny_tri = m.element("IFCPLATE", "tinytri", "'T'", m.body({triangle_box(m, 1, 1, 0.5)}, "Brep"));
    const int no_rep = m.element("IFCPLATE", "norep", "'N'", 0);
    const int axis_only = m.element(
        "IFCPLATE", "axis", "'A'",
        m.shape({{"'Axis'", "Curve3D",
                  {m.add("IFCPOLYLINE((" + Model::ref(m.point({0, 0, 0})) + "," + Model::ref(m.point({1, 0, 0})) +
                         "))")}}}));
    // An extrusion of a profile whose curve does not close, clipped by a
    // half-space: the half-space builds, the extrusion does not.
    const int open_curve = m.add("IFCPOLYLINE((" + Model::ref(m.point({0, 0, 0})) + "," +
                                 Model::ref(m.point({10, 0, 0})) + "))");
    const int bad_profile = m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(open_curve) + ")");
    const int bad_ext = m.extrusion(bad_profile, 10);
    const int plane = m.add("IFCPLANE(" + Model::ref(m.axes({0, 0, 5})) + ")");
    const int half = m.add("IFCHALFSPACESOLID(" + Model::ref(plane) + ",.F.)");
    const int clipped = m.element("IFCPLATE", "clip", "'C'",
                                  m.body({m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(bad_ext) + "," +
                                                Model::ref(half) + ")")},
                                         "Clipping"));
    const int zero_ext = m.extrusion(m.rect(100, 50), 10, {0, 0, 0});
    const int zero_dir = m.element("IFCPLATE", "zero", "'Z'", m.body({zero_ext}));
    const auto f = m.open();

    const std::vector<std::pair<int, SolidCase>> cases = {
        {plate, {"one extruded solid", 50000, "", nullptr}},
        {speck, {"a speck beside the part is dropped", 50000, "", nullptr}},
        {tri,
         {"twelve loose triangles", 50000, "NOTE: faceted surface model of 12 faces sewn into 1 solid(s)", nullptr}},
        {two, {"two solids", 0, "", "the Body representation has 2 separate solids (one part = one solid expected)"}},
        {only_speck,
         {"only a speck", 0, "",
          "no solid could be built from the Body representation: every solid is 1.0 mm3 or smaller"}},
        {tiny_tri,
         {"a sewn speck is not kept", 0, "",
          "no solid could be built from the Body representation: the kernel boolean returned an empty shape"}},
        {no_rep,
         {"no representation", 0, "",
          "no solid could be built from the Body representation: the product has no "
          "representation"}},
        {axis_only,
         {"no Body", 0, "",
          "no solid could be built from the Body representation: the kernel boolean returned an empty shape"}},
        {clipped, {"the clipped extrusion is named", 0, "", "the IFC geometry could not be built: IfcPolyline #"}},
    };
    for (const auto& [id, c] : cases) {
        SCOPED_TRACE(c.what);
        const ifc::Entity& el = f->by_id(id);
        if (c.refusal) {
            try {
                part_solid(el);
                ADD_FAILURE() << "no refusal";
            } catch (const GeomError& e) {
                EXPECT_TRUE(e.reason().startsWith(QString::fromUtf8(c.refusal))) << e.reason().toStdString();
                EXPECT_EQ(e.type_name(), "GeomError");
            }
            continue;
        }
        const PartSolid ps = part_solid(el);
        EXPECT_NEAR(step2nc1::vol(ps.solid), c.volume, 1e-6 * c.volume);
        EXPECT_EQ(ps.notes.join(" | ").toStdString(), c.notes);
        EXPECT_EQ(ps.solid.ShapeType(), TopAbs_SOLID);
    }
    // A direction of no length is a damaged product, not a refusal.
    try {
        part_solid(f->by_id(zero_dir));
        ADD_FAILURE() << "built";
    } catch (const DamagedGeometry& e) {
        EXPECT_EQ(e.reason(),
                  QStringLiteral("the product's geometry is damaged: IfcExtrudedAreaSolid #%1: the extrusion "
                                 "direction (0,0,0) has no length")
                      .arg(zero_ext));
    }
    // The sewn box has one face per side after the merge.
    EXPECT_EQ(faces(part_solid(f->by_id(tri)).solid), 6);
    // The extrusion that cannot be built is named with its profile and curve.
    EXPECT_EQ(_why_empty(f->by_id(clipped)).toStdString(),
              "the kernel cannot process IfcExtrudedAreaSolid with IfcArbitraryClosedProfileDef (IfcPolyline) "
              "(profile curve not closed or unsupported)");
}

TEST(IfcPartSolid, OpeningsCutLostAndSewnAreReported) {
    Model m;
    const int beam = m.element("IFCBEAM", "beam", "'B'", m.body({m.extrusion(m.rect(100, 50), 1000)}));
    opening(m, beam, {m.extrusion(m.rect(20, 20), 120, {0, 0, 1}, m.axes({0, -60, 500}, {0, 1, 0}, {1, 0, 0}))},
            "goodhole");
    const int beam2 = m.element("IFCBEAM", "beam2", "'B2'", m.body({m.extrusion(m.rect(100, 50), 1000)}));
    const int bad = m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," +
                          Model::ref(m.add("IFCPOLYLINE((" + Model::ref(m.point({0, 0, 0})) + "," +
                                           Model::ref(m.point({10, 0, 0})) + "))")) +
                          ")");
    opening(m, beam2, {m.extrusion(bad, 100)}, "badhole");
    // A faceted body with an opening comes back sewn by the library.
    const int faceted = m.element("IFCPLATE", "fac", "'F'", m.body({triangle_box(m, 100, 50, 10)}, "Brep"));
    opening(m, faceted, {m.extrusion(m.rect(10, 10), 40, {0, 0, 1}, m.axes({50, 25, -10}))}, "fachole");
    const auto f = m.open();

    const PartSolid cut = part_solid(f->by_id(beam));
    EXPECT_TRUE(cut.notes.isEmpty()) << cut.notes.join(" | ").toStdString();
    EXPECT_NEAR(step2nc1::vol(cut.solid), 100.0 * 50 * 1000 - 20.0 * 20 * 50, 1.0);

    ifc::BuildReport report;
    ifc_part_shape(f->by_id(beam), 1000.0, std::nullopt, &report);
    ASSERT_EQ(report.cut.size(), 1u);
    EXPECT_EQ(report.cut[0].global_id, "goodhole");
    EXPECT_TRUE(report.lost.empty());

    const PartSolid lost = part_solid(f->by_id(beam2));
    ASSERT_EQ(lost.notes.size(), 1);
    EXPECT_TRUE(lost.notes[0].startsWith("WARN: opening badhole of the part could not be cut ("))
        << lost.notes[0].toStdString();
    EXPECT_TRUE(lost.notes[0].endsWith("); the NC1 lacks it"));
    EXPECT_NEAR(step2nc1::vol(lost.solid), 100.0 * 50 * 1000, 1.0);
    ifc_part_shape(f->by_id(beam2), 1000.0, std::nullopt, &report);
    ASSERT_EQ(report.lost.size(), 1u);
    EXPECT_EQ(report.lost[0].cls, "IfcOpeningElement");
    EXPECT_FALSE(report.lost[0].reason.empty());

    const PartSolid sewn = part_solid(f->by_id(faceted));
    EXPECT_EQ(sewn.notes.join(" | ").toStdString(), "NOTE: faceted surface model of 12 faces sewn into 1 solid(s)");
    EXPECT_NEAR(step2nc1::vol(sewn.solid), 100.0 * 50 * 10 - 10.0 * 10 * 10, 1e-3);
}

TEST(IfcPartSolid, UnreadableUnitFallsBackLikePlacements) {
    // Placements and shanks take 1 mm per unit when the unit cannot be
    // read; the solid must be in the same unit, not in metres.
    Model m("IFC2X3", "bad");
    const int plate = m.element("IFCPLATE", "p", "'P'", m.body({m.extrusion(m.rect(100, 50), 10)}));
    const auto f = m.open();
    EXPECT_EQ(ifc2nc1::model::unit_scale(*f), 1.0);
    EXPECT_NEAR(step2nc1::vol(part_solid(f->by_id(plate)).solid), 50000, 1e-6);
}

TEST(IfcPartSolid, SewingLimitAndHelpers) {
    // More than 20000 loose faces are refused before any sewing.
    TopoDS_Compound c;
    BRep_Builder bb;
    bb.MakeCompound(c);
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    std::vector<TopoDS_Shape> boxfaces;
    for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next()) boxfaces.push_back(ex.Current());
    for (int k = 0; k < 20001; ++k) bb.Add(c, boxfaces[static_cast<size_t>(k % 6)]);
    Notes notes;
    try {
        _sew(c, notes);
        ADD_FAILURE() << "no refusal";
    } catch (const GeomError& e) {
        EXPECT_EQ(e.reason().toStdString(), "mesh-like surface model (20001 faces)");
    }
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_TRUE(_sew(TopoDS_Compound(), notes).empty());

    // Merging that gives two solids keeps the input.
    TopoDS_Compound two;
    bb.MakeCompound(two);
    bb.Add(two, BRepPrimAPI_MakeBox(10, 10, 10).Shape());
    bb.Add(two, BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 10, 10, 10).Shape());
    EXPECT_TRUE(_unify(two, notes).IsSame(two));
    // A reversed solid comes out of the whole chain turned outwards.
    TopoDS_Shape rev = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
    rev.Reverse();
    EXPECT_LT(step2nc1::vol(rev), 0);
    EXPECT_NEAR(std::abs(step2nc1::vol(_heal(rev))), 6000, 1e-6);
}

TEST(IfcPartSolid, RealModels) {
    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    {
        const auto f = ifc::File::open(beam);
        const auto parts = parts_of(*f);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].mark, "Spikerslag");
        const PartSolid ps = part_solid(*parts[0].el);
        // Its shell lists 7 faces, one of them without any bound
        // (IFCFACE(())): the kernel gets the 6 that have geometry.
        EXPECT_EQ(ps.notes.join(" | ").toStdString(), "NOTE: faceted surface model of 6 faces sewn into 1 solid(s)");
        EXPECT_GT(step2nc1::vol(ps.solid), 0);
    }
    const QString faceted = testsupport::fixture("IfcOpenShell/test/input/faceted_brep.ifc");
    if (!faceted.isEmpty()) {
        const auto f = ifc::File::open(faceted);
        const auto parts = parts_of(*f);
        ASSERT_EQ(parts.size(), 1u);
        const PartSolid ps = part_solid(*parts[0].el);
        EXPECT_EQ(ps.notes.join(" | ").toStdString(), "NOTE: faceted surface model of 58 faces sewn into 1 solid(s)");
    }
    // The profile stubs are 20 mm extrusions: volume = section area × 20,
    // the section area read off the end face of the solid.
    for (const char* name : {"IfcIShapeProfileDef", "IfcLShapeProfileDef", "IfcUShapeProfileDef", "IfcTShapeProfileDef",
                             "IfcCShapeProfileDef", "IfcZShapeProfileDef", "IfcRectangleProfileDef",
                             "IfcCircleProfileDef"}) {
        const QString path = testsupport::fixture(QStringLiteral("IfcOpenShell/test/input/%1.ifc").arg(name));
        if (path.isEmpty()) continue;
        const auto f = ifc::File::open(path);
        const auto parts = parts_of(*f);
        ASSERT_FALSE(parts.empty()) << name;
        for (const IfcPart& p : parts) {
            SCOPED_TRACE(std::string(name) + " #" + std::to_string(p.el->id()));
            const PartSolid ps = part_solid(*p.el);
            const step2nc1::Census census = step2nc1::face_census(ps.solid);
            double end_area = 0.0;
            const step2nc1::Box b = step2nc1::tight_bbox(ps.solid);
            const Vec3 ext = b.hi - b.lo;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(ext[k] - 20.0) > 1e-6) continue;
                for (const step2nc1::FaceRec& r : census)
                    if (r.type == step2nc1::Surf::Plane && std::abs(std::abs((*r.n)[k]) - 1.0) < 1e-9)
                        end_area = std::max(end_area, r.A);
            }
            ASSERT_GT(end_area, 0);
            EXPECT_NEAR(step2nc1::vol(ps.solid), end_area * 20.0, 1e-6 * end_area * 20.0);
        }
    }
}

}  // namespace

// A polygon outline in the plane z = 0.
TopoDS_Wire outline(const std::vector<std::pair<double, double>>& pts) {
    BRepBuilderAPI_MakePolygon poly;
    for (const auto& [x, y] : pts) poly.Add(gp_Pnt(x, y, 0));
    poly.Close();
    return poly.Wire();
}

TopoDS_Wire square(double x, double y, double a) { return outline({{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}}); }

// A plate 400 x 200 x 10, one prism of a face with the given openings.
TopoDS_Shape plate_with(const std::vector<TopoDS_Wire>& openings) {
    BRepBuilderAPI_MakeFace mk(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), square(0, 0, 400));
    for (TopoDS_Wire w : openings) {
        w.Reverse();
        mk.Add(w);
    }
    return BRepPrimAPI_MakePrism(mk.Face(), gp_Vec(0, 0, 10)).Shape();
}

int count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
    int n = 0;
    for (TopExp_Explorer ex(s, kind); ex.More(); ex.Next()) ++n;
    return n;
}

// The healer's search for crossing outlines is left out only where the
// boxes show that none can cross; its result is then the full healer's.
TEST(IfcPartSolid, HealingSkipsTheSearchForCrossingsOnlyWhereNoneCanBe) {
    std::vector<TopoDS_Wire> grid;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 10; ++j) grid.push_back(square(10 + 15 * i, 10 + 15 * j, 2));
    const TopoDS_Shape apart = plate_with(grid);
    EXPECT_TRUE(_outlines_apart(apart));
    ShapeFix_Shape full(apart);
    full.Perform();
    const TopoDS_Shape healed = _heal(apart);
    EXPECT_NEAR(step2nc1::vol(healed), 400.0 * 400 * 10 - 200 * 4 * 10, 1e-6);
    EXPECT_NEAR(step2nc1::vol(healed), step2nc1::vol(full.Shape()), 1e-6);
    for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
        EXPECT_EQ(count(healed, kind), count(full.Shape(), kind));
    // With a round hole too: the wall of the hole runs its seam twice, which
    // is no crossing.
    {
        std::vector<TopoDS_Wire> with = grid;
        with.push_back(
            BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(350, 350, 0), gp_Dir(0, 0, 1)), 9)))
                .Wire());
        const TopoDS_Shape drilled = plate_with(with);
        EXPECT_TRUE(_outlines_apart(drilled));
        ShapeFix_Shape all(drilled);
        all.Perform();
        const TopoDS_Shape h = _heal(drilled);
        EXPECT_NEAR(step2nc1::vol(h), 400.0 * 400 * 10 - 200 * 4 * 10 - std::numbers::pi * 81 * 10, 1e-6);
        EXPECT_NEAR(step2nc1::vol(h), step2nc1::vol(all.Shape()), 1e-6);
        for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
            EXPECT_EQ(count(h, kind), count(all.Shape(), kind));
    }

    const struct {
        const char* what;
        TopoDS_Wire extra;
    } crossing[] = {
        {"two openings that overlap", square(11, 11, 2)},
        {"an opening across the outline", square(399, 100, 2)},
        {"an opening whose edges cross", outline({{200, 200}, {202, 202}, {202, 200}, {200, 202}})},
    };
    for (const auto& c : crossing) {
        SCOPED_TRACE(c.what);
        std::vector<TopoDS_Wire> with = grid;
        with.push_back(c.extra);
        EXPECT_FALSE(_outlines_apart(plate_with(with)));
    }
}

}  // namespace geom_solid_test
