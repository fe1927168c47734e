// The sample models: every structural part yields a closed, valid solid; the
// volume of each plain extrusion is its profile's area (worked out here from
// the profile's dimensions, independently of the builder) times its length.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <numbers>

#include <QDirIterator>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/tests/support.hpp"
#include "ifc/util.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace fixtures_test {

using namespace ifc;
using namespace geomtest;

namespace {

constexpr double fixtures_k = 1.0 - std::numbers::pi / 4.0;

double attr(const Entity& e, const char* name, double fallback = 0.0) {
    if (!e.has_attribute(name)) return fallback;
    Value v = e.get(name);
    return v.is_none() ? fallback : v.as_double();
}

// The area of a parameterised profile with parallel flanges, or -1 when the
// profile is of another kind (or sloped).
double profile_area(const Entity& p) {
    const std::string t(p.is_a());
    auto slope = [&](const char* n) { return attr(p, n) != 0.0; };
    if (t == "IfcRectangleProfileDef") return attr(p, "XDim") * attr(p, "YDim");
    if (t == "IfcRectangleHollowProfileDef") {
        const double x = attr(p, "XDim"), y = attr(p, "YDim"), w = attr(p, "WallThickness");
        const double ro = attr(p, "OuterFilletRadius"), ri = attr(p, "InnerFilletRadius");
        return (x * y - 4 * fixtures_k * ro * ro) - ((x - 2 * w) * (y - 2 * w) - 4 * fixtures_k * ri * ri);
    }
    if (t == "IfcCircleProfileDef") return std::numbers::pi * std::pow(attr(p, "Radius"), 2);
    if (t == "IfcCircleHollowProfileDef") {
        const double r = attr(p, "Radius"), w = attr(p, "WallThickness");
        return std::numbers::pi * (r * r - (r - w) * (r - w));
    }
    if (t == "IfcIShapeProfileDef" && !slope("FlangeSlope")) {
        const double b = attr(p, "OverallWidth"), h = attr(p, "OverallDepth"), tw = attr(p, "WebThickness"),
                     tf = attr(p, "FlangeThickness"), r = attr(p, "FilletRadius"), e = attr(p, "FlangeEdgeRadius");
        return 2 * b * tf + (h - 2 * tf) * tw + 4 * fixtures_k * r * r - 4 * fixtures_k * e * e;
    }
    if (t == "IfcLShapeProfileDef" && !slope("LegSlope")) {
        const double d = attr(p, "Depth"), w = attr(p, "Width", d), th = attr(p, "Thickness"),
                     r = attr(p, "FilletRadius"), e = attr(p, "EdgeRadius");
        return th * (d + w - th) + fixtures_k * r * r - 2 * fixtures_k * e * e;
    }
    if ((t == "IfcUShapeProfileDef" && !slope("FlangeSlope")) || t == "IfcZShapeProfileDef") {
        const double h = attr(p, "Depth"), b = attr(p, "FlangeWidth"), tw = attr(p, "WebThickness"),
                     tf = attr(p, "FlangeThickness"), r = attr(p, "FilletRadius"), e = attr(p, "EdgeRadius");
        return 2 * b * tf + (h - 2 * tf) * tw + 2 * fixtures_k * r * r - 2 * fixtures_k * e * e;
    }
    if (t == "IfcTShapeProfileDef" && !slope("FlangeSlope") && !slope("WebSlope")) {
        const double h = attr(p, "Depth"), b = attr(p, "FlangeWidth"), tw = attr(p, "WebThickness"),
                     tf = attr(p, "FlangeThickness"), r = attr(p, "FilletRadius"), fe = attr(p, "FlangeEdgeRadius"),
                     we = attr(p, "WebEdgeRadius");
        return b * tf + (h - tf) * tw + 2 * fixtures_k * r * r - 2 * fixtures_k * fe * fe - 2 * fixtures_k * we * we;
    }
    if (t == "IfcCShapeProfileDef") {
        const double h = attr(p, "Depth"), b = attr(p, "Width"), w = attr(p, "WallThickness"), g = attr(p, "Girth"),
                     ri = attr(p, "InternalFilletRadius"), ro = ri > 0 ? ri + w : 0.0;
        if (g <= w) return -1;
        return w * (h + 2 * b + 2 * g - 4 * w) + 4 * fixtures_k * (ri * ri - ro * ro);
    }
    return -1;
}

// The single plain extrusion of a product's body, if that is all it is.
const Entity* plain_extrusion(const Entity& product) {
    if (product.has_inverse("HasOpenings") && !product.inverse("HasOpenings").empty()) return nullptr;
    std::vector<const Entity*> reps = body_representations(product);
    if (reps.size() != 1) return nullptr;
    std::vector<const Entity*> items = reps[0]->get("Items").as_entities();
    if (items.size() != 1 || items[0]->is_a() != "IfcExtrudedAreaSolid") return nullptr;
    return items[0];
}

// Checks one part: closed valid solids (loose faces are sewn first, as the
// converter does); the volume of a plain extrusion against its profile.
// Returns whether the volume was checked.
bool check_part(const Entity& e, double mm_per_unit) {
    const testsupport::CpuTimer t;
    TopoDS_Shape s = build_product(e, mm());
    EXPECT_LT(t.seconds(), 10.0 * testsupport::time_scale());
    if (count(s, TopAbs_SOLID) == 0) s = sew_solids(s, 1e-3);
    EXPECT_GE(count(s, TopAbs_SOLID), 1);
    for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) {
        EXPECT_TRUE(valid(ex.Current()));
        EXPECT_GT(volume(ex.Current()), 0.0);
        for (TopExp_Explorer sh(ex.Current(), TopAbs_SHELL); sh.More(); sh.Next())
            EXPECT_TRUE(BRep_Tool::IsClosed(sh.Current()));
    }
    const Entity* ext = plain_extrusion(e);
    if (!ext) return false;
    const double a = profile_area(*ext->get("SweptArea").as_entity());
    if (a < 0) return false;
    std::vector<double> d = ext->get("ExtrudedDirection").as_entity()->get("DirectionRatios").as_doubles();
    const double dz = std::abs(d[2]) / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double expected = a * ext->get("Depth").as_double() * dz * std::pow(mm_per_unit, 3);
    EXPECT_NEAR(volume(s), expected, expected * 1e-6);
    return true;
}

std::vector<QString> sample_files(const QString& root) {
    std::vector<QString> out;
    QDirIterator it(root, {QStringLiteral("*.ifc"), QStringLiteral("*.ifczip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out.push_back(it.next());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(IfcSampleModels, EveryBeamColumnMemberAndPlateIsAClosedSolid) {
    VELBRANT_REQUIRE_FIXTURE(root, "IfcOpenShell");
    int parts = 0, volumes = 0;
    for (const QString& path : sample_files(root)) {
        auto f = File::open(path);
        const double mm_per_unit = unit_scale(*f) * 1000.0;
        for (const char* cls : {"IfcBeam", "IfcColumn", "IfcMember", "IfcPlate"})
            for (const Entity* e : f->by_type(cls)) {
                if (e->get("Representation").is_none()) continue;
                SCOPED_TRACE(path.toStdString() + " " + e->label());
                volumes += check_part(*e, mm_per_unit);
                ++parts;
            }
    }
    EXPECT_GE(parts, 20);
    EXPECT_GE(volumes, 15);
}

// The profile samples hold their parts as proxies; bodies that are only
// curves or surfaces (geometric sets) are refused by name.
TEST(IfcSampleModels, EveryProfileSampleBuilds) {
    VELBRANT_REQUIRE_FIXTURE(root, "IfcOpenShell/test/input");
    int parts = 0, volumes = 0, refused = 0;
    for (const QString& path : sample_files(root)) {
        if (!path.endsWith(QStringLiteral("ProfileDef.ifc"))) continue;
        auto f = File::open(path);
        const double mm_per_unit = unit_scale(*f) * 1000.0;
        for (const Entity* e : f->by_type("IfcBuildingElementProxy")) {
            SCOPED_TRACE(path.toStdString() + " " + e->label());
            std::vector<const Entity*> reps = body_representations(*e);
            ASSERT_FALSE(reps.empty());
            if (reps[0]->get("Items").as_entities()[0]->is_a("IfcGeometricSet")) {
                EXPECT_THROW(
                    {
                        try {
                            build_product(*e, mm());
                        } catch (const GeometryError& g) {
                            EXPECT_EQ(g.entity_type, "IfcGeometricSet");
                            throw;
                        }
                    },
                    GeometryError);
                ++refused;
                continue;
            }
            volumes += check_part(*e, mm_per_unit);
            ++parts;
        }
    }
    EXPECT_GE(parts, 30);
    EXPECT_GE(volumes, 17);
    EXPECT_EQ(refused, 4);
}

// Every sample product whose body is extruded profiles, without openings,
// is meshed by the shape iterator straight from its profiles' loops: the
// same triangles, volume, area and box as the kernel's solid meshed.
TEST(IfcSampleModels, ExtrudedBodiesAreMeshedAsTheirSolidsWouldBe) {
    VELBRANT_REQUIRE_FIXTURE(root, "IfcOpenShell");
    int compared = 0;
    for (const QString& path : sample_files(root)) {
        auto f = File::open(path);
        const GeomSettings s = mm();
        ShapeIterator it(*f, s);
        if (!it.initialize()) continue;
        do {
            const Entity& p = f->by_id(it.get().id);
            if (p.has_inverse("HasOpenings") && !p.inverse("HasOpenings").empty()) continue;
            bool extruded = true;
            for (const Entity* rep : body_representations(p))
                for (const Entity* item : rep->get("Items").as_entities())
                    extruded = extruded && item->is_a() == "IfcExtrudedAreaSolid";
            if (!extruded) continue;
            const std::string what = path.toStdString() + " " + p.label();
            // The iterator took the profiles' loops: so does the mesher itself.
            geom::Builder b(*f, s, false);
            Mesh direct;
            EXPECT_TRUE(geom::polygon_mesh(b, body_representations(p), nullptr, b.unit() * s.out_scale,
                                           s.linear_deflection / b.unit(), s.angular_deflection, direct))
                << what;
            const MeshMeasure m = measure(*it.get().mesh);
            EXPECT_GT(m.volume, 0) << what;
            expect_alike(m, measure(tessellate(build_product(p, s), s)), what);
            ++compared;
        } while (it.next());
    }
    // The profile samples, the columns, the standard-case beams and more.
    EXPECT_GE(compared, 50);
}

// Every sample product whose openings or clipping planes are subtracted on
// the meshes (the shape iterator's way for polygon solids) holds the volume
// and box of the kernel's solid of it, cut by the kernel's booleans.
TEST(IfcSampleModels, OpeningsAndClippingsCutOnTheMeshesAsTheKernelCutsThem) {
    VELBRANT_REQUIRE_FIXTURE(root, "IfcOpenShell");
    int compared = 0, clipped = 0;
    for (const QString& path : sample_files(root)) {
        auto f = File::open(path);
        const GeomSettings s = mm();
        for (const Entity* p : f->by_type("IfcProduct")) {
            if (p->is_a("IfcOpeningElement") || p->get("Representation").kind() != Value::Kind::Entity) continue;
            std::vector<const Entity*> reps;
            try {
                reps = body_representations(*p);
            } catch (const Error&) {
                continue;
            }
            const bool openings = p->has_inverse("HasOpenings") && !p->inverse("HasOpenings").empty();
            bool boolean = false;
            for (const Entity* rep : reps)
                for (const Entity* item : rep->get("Items").as_entities())
                    boolean = boolean || item->is_a("IfcBooleanResult");
            if (!openings && !boolean) continue;
            geom::Builder b(*f, s, false);
            Mesh m;
            const double linear = s.linear_deflection / b.unit(), scale = b.unit() * s.out_scale;
            const bool meshed =
                openings ? geom::polygon_mesh_with_openings(b, *p, nullptr, scale, linear, s.angular_deflection, m)
                         : geom::polygon_mesh(b, reps, nullptr, scale, linear, s.angular_deflection, m);
            if (!meshed) continue;
            const std::string what = path.toStdString() + " " + p->label();
            const MeshMeasure got = measure(m);
            BuildReport report;
            const MeshMeasure kernel = measure(tessellate(build_product(*p, s, nullptr, &report), s));
            EXPECT_TRUE(report.lost.empty()) << what;
            EXPECT_NEAR(got.volume, kernel.volume, 1e-6 * kernel.volume) << what;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got.lo[k], kernel.lo[k], 1e-3) << what;
                EXPECT_NEAR(got.hi[k], kernel.hi[k], 1e-3) << what;
            }
            ++compared;
            clipped += boolean;
        }
    }
    // The half-space slabs (the only samples with openings or booleans).
    EXPECT_GE(compared, 6);
    EXPECT_GE(clipped, 6);
}

TEST(IfcSampleModels, HalfSpaceClippings) {
    VELBRANT_REQUIRE_FIXTURE(path, "IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc");
    auto f = File::open(path);
    // A 10 x 10 x 2 m slab clipped by a plane tilted 1:10 through its middle
    // (z = 1 m - x / 10), inside the bounding polygons the slabs name.
    struct Case {
        int id;
        double m3;
    } cases[] = {{97, 200.0},       {98, 100.0},         {99, 200.0 - 25.0},        {100, 200.0 - 25.0 * 1.25},
                 {101, 200.0 - 9.98 * 9.98}, {102, 200.0 - 9.998 * 9.998}, {103, 200.0 - 9.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TopoDS_Shape s = build_product(f->by_id(c.id));
        EXPECT_TRUE(valid(s));
        EXPECT_NEAR(volume(s), c.m3, c.m3 * 1e-9);
    }
}

// An IFC4X3 file of IFC4 standard-case beams, which IFC4X3 dropped.
TEST(IfcSampleModels, StandardCaseBeamsOfALaterReleaseAreMeshedAsBeams) {
    VELBRANT_REQUIRE_FIXTURE(path, "IfcOpenShell/src/ifcopenshell-python/test/fixtures/units/beam-standard-case.ifc");
    auto f = File::open(path);
    EXPECT_EQ(f->schema(), "IFC4X3");
    const std::vector<const Entity*> beams = f->by_type("IfcBeam");
    EXPECT_EQ(beams.size(), 18u);
    ASSERT_EQ(f->class_warnings().size(), 1u);
    EXPECT_EQ(f->class_warnings()[0],
              "18 instances of IfcBeamStandardCase, which IFC4X3 does not define (IFC4 does): read as IfcBeam");
    ShapeIterator it(*f, GeomSettings{}, beams, 2);
    size_t meshed = 0;
    if (it.initialize()) do meshed += it.get().mesh->empty() ? 0 : 1;
        while (it.next());
    EXPECT_EQ(meshed, 18u);
    EXPECT_TRUE(it.errors().empty());
}

TEST(IfcSampleModels, DamagedFacetedModelsBuildWhatTheyHold) {
    VELBRANT_REQUIRE_FIXTURE(faceted, "IfcOpenShell/test/input/faceted_brep.ifc");
    auto f = File::open(faceted);
    EXPECT_EQ(count(build_product(f->by_id(1)), TopAbs_FACE), 58);

    // A mapped faceted beam with an empty face (which once crashed a
    // reader), beside 251 opening elements that void nothing.
    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    auto b = File::open(beam);
    EXPECT_EQ(b->by_type("IfcOpeningElement").size(), 251u);
    EXPECT_TRUE(b->by_id(7).inverse("HasOpenings").empty());
    TopoDS_Shape s = sew_solids(build_product(b->by_id(7), mm()), 1e-3);
    EXPECT_EQ(count(s, TopAbs_SOLID), 1);
    EXPECT_TRUE(valid(s));
}

// A 12 m HEB 300 with 251 round holes through its web, each its own opening
// element placed relative to the beam.
TEST(IfcOpenings, ABeamWith251OpeningsWithinTheTimeLimit) {
    std::string d =
        "#1=IFCISHAPEPROFILEDEF(.AREA.,$,$,300.,300.,11.,19.,27.,$,$);\n"
        "#2=IFCDIRECTION((0.,0.,1.));\n#3=IFCEXTRUDEDAREASOLID(#1,$,#2,12000.);\n"
        "#4=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#3));\n#5=IFCPRODUCTDEFINITIONSHAPE($,$,(#4));\n"
        "#6=IFCCARTESIANPOINT((0.,0.,0.));\n#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#8=IFCLOCALPLACEMENT($,#7);\n"
        "#10=IFCBEAM('b',$,'B1',$,$,#8,#5,$,$);\n"
        // A hole: a circle of radius 10 extruded 100 mm across the web (x).
        "#20=IFCCIRCLEPROFILEDEF(.AREA.,$,$,10.);\n#21=IFCEXTRUDEDAREASOLID(#20,#22,#2,100.);\n"
        "#22=IFCAXIS2PLACEMENT3D(#23,#24,#25);\n#23=IFCCARTESIANPOINT((-50.,0.,0.));\n"
        "#24=IFCDIRECTION((1.,0.,0.));\n#25=IFCDIRECTION((0.,1.,0.));\n"
        "#26=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#21));\n#27=IFCPRODUCTDEFINITIONSHAPE($,$,(#26));\n";
    for (int fixtures_k = 0; fixtures_k < 251; ++fixtures_k) {
        const int id = 100 + 4 * fixtures_k;
        d += "#" + std::to_string(id) + "=IFCCARTESIANPOINT((0.,0.," + std::to_string(40 + 47 * fixtures_k) + ".));\n";
        d += "#" + std::to_string(id + 1) + "=IFCAXIS2PLACEMENT3D(#" + std::to_string(id) + ",$,$);\n";
        d += "#" + std::to_string(id + 2) + "=IFCLOCALPLACEMENT(#8,#" + std::to_string(id + 1) + ");\n";
        d += "#" + std::to_string(id + 3) + "=IFCOPENINGELEMENT('o',$,$,$,$,#" + std::to_string(id + 2) +
             ",#27,$,.OPENING.);\n";
        d += "#" + std::to_string(5000 + fixtures_k) + "=IFCRELVOIDSELEMENT('v',$,$,$,#10,#" + std::to_string(id + 3) + ");\n";
    }
    auto f = model(d);
    // Every hole is drilled directly, and the drilled solid taken as it is
    // (its volume change checked over the faces the holes made): no boolean.
    int drilled = 0, booleans = 0;
    ifc::geom::set_cut_seam([&](ifc::geom::CutStage st, const TopoDS_Shape& r) {
        (st == ifc::geom::CutStage::Drilled ? drilled : booleans)++;
        return r;
    });
    const testsupport::CpuTimer t;
    TopoDS_Shape s = build_product(f->by_id(10), mm());
    const double seconds = t.seconds();
    ifc::geom::set_cut_seam({});
    EXPECT_EQ(drilled, 1);
    EXPECT_EQ(booleans, 0);
    EXPECT_LT(seconds, 30.0 * testsupport::time_scale());
    EXPECT_TRUE(valid(s));
    EXPECT_EQ(count(s, TopAbs_SOLID), 1);
    const double section = 2 * 300 * 19 + 262 * 11 + 4 * fixtures_k * 27 * 27;
    EXPECT_NEAR(volume(s), section * 12000 - 251 * std::numbers::pi * 100 * 11, 1.0);
}

}  // namespace

}  // namespace fixtures_test
