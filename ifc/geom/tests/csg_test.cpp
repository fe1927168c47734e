// Mesh differences: boxes less boxes against volumes worked out by hand, and
// products whose openings or clipping planes are subtracted on their meshes
// against the volumes their models leave (worked out from the boxes alone).

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ifc/file.hpp"
#include "ifc/geom/builder.hpp"
#include "ifc/geom/csg.hpp"
#include "ifc/geom/tests/openings_model.hpp"
#include "ifc/geom/tests/recess_model.hpp"
#include "ifc/geom/tests/support.hpp"
#include "ifc/geometry.hpp"
#include "testsupport/fixtures.hpp"

namespace csg_test {

using namespace ifc;
using namespace geomtest;

namespace {

struct Box {
    double x0, x1, y0, y1, z0, z1;
};

// A box's twelve triangles, outward, turned by `turn` radians about the
// vertical through (cx, cy).
void add_box(Mesh& m, const Box& b, double turn = 0, double cx = 0, double cy = 0) {
    const int first = static_cast<int>(m.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const double x = i & 1 ? b.x1 : b.x0, y = i & 2 ? b.y1 : b.y0, z = i & 4 ? b.z1 : b.z0;
        const double c = std::cos(turn), s = std::sin(turn);
        m.verts.insert(m.verts.end(), {cx + c * (x - cx) - s * (y - cy), cy + s * (x - cx) + c * (y - cy), z});
    }
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
        m.faces.insert(m.faces.end(),
                       {first + q[0], first + q[1], first + q[2], first + q[0], first + q[2], first + q[3]});
}

Mesh box_mesh(const Box& b, double turn = 0, double cx = 0, double cy = 0) {
    Mesh m;
    add_box(m, b, turn, cx, cy);
    return m;
}

double mesh_measure_volume(const Mesh& m) { return measure(m).volume; }

// Sides of triangles that no triangle runs along the other way: none on a
// closed surface whose triangles share their corners.
size_t open_sides(const std::vector<std::int64_t>& faces) {
    std::map<std::pair<std::int64_t, std::int64_t>, int> sides;
    for (size_t t = 0; t + 2 < faces.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) ++sides[{faces[t + k], faces[t + (k + 1) % 3]}];
    size_t open = 0;
    for (const auto& [side, n] : sides) {
        auto back = sides.find({side.second, side.first});
        if (back == sides.end() || back->second != n) ++open;
    }
    return open;
}

}  // namespace

// A cube of 100 less one or two boxes: holes, pockets, faces flush with the
// cube's (the same way or against it), nearly flush, a slot that parts it, a
// tool that takes it all. What is left and what the two share are closed and
// hold the volumes by hand.
TEST(IfcMeshDifference, ABoxLessBoxesLeavesTheVolumeByHand) {
    const Box cube{0, 100, 0, 100, 0, 100};
    const double whole = 1e6;
    struct Case {
        const char* name;
        Mesh tools;
        double kept;
        size_t pieces;
    } cases[] = {
        {"a hole through", box_mesh({40, 60, 40, 60, -10, 110}), whole - 20 * 20 * 100, 1},
        {"a hole through turned 30 degrees", box_mesh({40, 60, 40, 60, -10, 110}, std::numbers::pi / 6, 50, 50),
         whole - 20 * 20 * 100, 1},
        {"a pocket from the top", box_mesh({40, 60, 40, 60, 50, 150}), whole - 20 * 20 * 50, 1},
        {"a pocket flush with the top", box_mesh({40, 60, 40, 60, 50, 100}), whole - 20 * 20 * 50, 1},
        // A skin of 0.015 over a void inside: the void is a shell of its own.
        {"a void 0.015 below the top", box_mesh({40, 60, 40, 60, 50, 99.985}), whole - 20 * 20 * 49.985, 2},
        {"a box standing on the top", box_mesh({40, 60, 40, 60, 100, 150}), whole, 1},
        {"a notch flush with a side, the front and the back", box_mesh({90, 100, 0, 100, 40, 60}),
         whole - 10 * 100 * 20, 1},
        {"a corner cut off", box_mesh({50, 150, 50, 150, 50, 150}), whole - 50 * 50 * 50, 1},
        {"a box beside the cube", box_mesh({200, 300, 0, 100, 0, 100}), whole, 1},
        {"a slot that parts the cube", box_mesh({-10, 110, 45, 55, -10, 110}), whole - 100 * 10 * 100, 2},
        {"two holes at once", {}, whole - 2 * 10 * 10 * 100, 1},
    };
    add_box(cases[std::size(cases) - 1].tools, {20, 30, 20, 30, -10, 110});
    add_box(cases[std::size(cases) - 1].tools, {70, 80, 70, 80, -10, 110});
    const Mesh a = box_mesh(cube);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh left, common;
        ASSERT_TRUE(geom::mesh_difference(a, c.tools, 1e-7, 100000, left, &common));
        EXPECT_NEAR(geom::mesh_volume(left), c.kept, 1e-6);
        EXPECT_NEAR(geom::mesh_volume(common), whole - c.kept, 1e-6);
        EXPECT_TRUE(geom::mesh_closes(left, 1e-9));
        if (c.kept < whole) EXPECT_TRUE(geom::mesh_closes(common, 1e-9));
        EXPECT_EQ(geom::mesh_pieces(left, 1e-7), c.pieces);
    }
    // A tool around the whole cube leaves nothing; the cube less itself
    // neither.
    for (const Mesh& all : {box_mesh({-10, 110, -10, 110, -10, 110}), a}) {
        Mesh left, common;
        ASSERT_TRUE(geom::mesh_difference(a, all, 1e-7, 100000, left, &common));
        EXPECT_NEAR(geom::mesh_volume(left), 0, 1e-6);
        EXPECT_NEAR(geom::mesh_volume(common), whole, 1e-6);
    }
    // Work beyond the limit is refused and leaves the answer as it was.
    Mesh left = box_mesh({1, 2, 1, 2, 1, 2}), common;
    EXPECT_FALSE(geom::mesh_difference(a, cases[0].tools, 1e-7, 0, left, &common));
    EXPECT_NEAR(geom::mesh_volume(left), 1, 1e-12);
    // A mesh with a face missing does not close.
    Mesh open = a;
    open.faces.resize(open.faces.size() - 6);
    EXPECT_FALSE(geom::mesh_closes(open, 1e-9));
}

// A cube whose top is divided at a point on one of its edges that the side
// below does not have, with corners repeated a hair apart: made one surface,
// every side meets another the other way, the point is a corner of the side
// face too, and the volume stays.
TEST(IfcMeshDifference, TrianglesAreMadeOneSurface) {
    Mesh m = box_mesh({0, 10, 0, 10, 0, 10});
    // The top (+z) quad 4, 5, 7, 6 as three triangles about the point
    // (5, 0, 10) on its edge 4-5, added as a point of its own.
    const int p = static_cast<int>(m.verts.size() / 3);
    m.verts.insert(m.verts.end(), {5, 0, 10});
    // A copy of corner 7 a hair away.
    const int seven = static_cast<int>(m.verts.size() / 3);
    m.verts.insert(m.verts.end(), {10 + 1e-9, 10, 10});
    m.faces.erase(m.faces.begin() + 6, m.faces.begin() + 12);
    m.faces.insert(m.faces.end(), {4, p, 6, p, 5, seven, p, seven, 6});
    ASSERT_NEAR(geom::mesh_volume(m), 1000, 1e-6);
    Mesh before = m;
    ASSERT_TRUE(geom::conform_mesh(m, 1e-7));
    EXPECT_NEAR(geom::mesh_volume(m), 1000, 1e-6);
    EXPECT_EQ(open_sides(m.faces), 0u);
    EXPECT_GT(open_sides(before.faces), 0u);
    EXPECT_EQ(m.verts.size() / 3, 9u);  // eight corners and the point
    // A surface with a gap is no surface.
    Mesh open = box_mesh({0, 10, 0, 10, 0, 10});
    open.faces.resize(open.faces.size() - 3);
    EXPECT_FALSE(geom::conform_mesh(open, 1e-7));
}

// The beam of 44 overlapping, repeated and flush openings and the clipped
// beam of 47 recesses: meshed without the kernel's booleans, they hold the
// volume the boxes leave (worked out from the boxes), within the beam's own
// box, and the shape iterator delivers that mesh complete.
TEST(IfcMeshDifference, BeamsLessTheirOpeningsHoldTheVolumeTheBoxesLeave) {
    struct Case {
        const char* name;
        std::string model;
        int id;
        double volume;
        double lo[3], hi[3];
        double within;  // relative
    } cases[] = {
        {"44 openings",
         ifcmodels::openings_beam_model(),
         ifcmodels::kOpeningsBeamId,
         ifcmodels::kept_volume(ifcmodels::opening_boxes()),
         {-100, -50, 0},
         {100, 50, 6000},
         1e-9},
        // Faces that should be flush off by up to 0.02 mm (the file's six
        // digits round the boxes by up to 0.005 mm more).
        {"44 openings nearly flush",
         ifcmodels::openings_beam_model(ifcmodels::opening_boxes(0.02)),
         ifcmodels::kOpeningsBeamId,
         ifcmodels::kept_volume(ifcmodels::opening_boxes(0.02)),
         {-100, -50, 0},
         {100, 50, 6000},
         2e-6},
        {"47 recesses",
         ifcmodels::recess_beam_model(),
         ifcmodels::kRecessBeamId,
         ifcmodels::kRecessBeamVolume,
         {NAN, NAN, NAN},
         {NAN, NAN, NAN},
         1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = File::from_text(c.model);
        const Entity& beam = f->by_id(c.id);
        const GeomSettings s = mm();
        geom::Builder b(*f, s, false);
        Mesh m;
        ASSERT_TRUE(geom::polygon_mesh_with_openings(b, beam, nullptr, 1.0, s.linear_deflection / b.unit(),
                                                     s.angular_deflection, m));
        const MeshMeasure got = measure(m);
        EXPECT_NEAR(got.volume, c.volume, c.within * c.volume);
        // One surface: the viewer finds its edges where triangles meet.
        EXPECT_EQ(open_sides(m.faces), 0u);
        for (int k = 0; k < 3; ++k) {
            if (std::isnan(c.lo[k])) continue;
            EXPECT_NEAR(got.lo[k], c.lo[k], 0.03);
            EXPECT_NEAR(got.hi[k], c.hi[k], 0.03);
        }
        ShapeIterator it(*f, s);
        ASSERT_TRUE(it.initialize());
        EXPECT_NEAR(mesh_measure_volume(*it.get().mesh), got.volume, 1e-9 * c.volume);
        EXPECT_FALSE(it.next());
        EXPECT_TRUE(it.errors().empty());
        // Switched off, the kernel cuts them.
        GeomSettings kernel = s;
        kernel.mesh_booleans = false;
        geom::Builder kb(*f, kernel, false);
        Mesh none;
        EXPECT_FALSE(geom::polygon_mesh_with_openings(kb, beam, nullptr, 1.0, s.linear_deflection / b.unit(),
                                                      s.angular_deflection, none));
        EXPECT_TRUE(none.empty());
    }
}

// An opening that parts the beam is no difference of the meshes: the
// kernel's rules for openings decide (the part is never cut in two, the
// opening is reported).
TEST(IfcMeshDifference, AnOpeningThatPartsTheBeamIsLeftToTheKernel) {
    const std::vector<ifcmodels::OpeningBox> slot = {{-110, 110, -60, 60, 2000, 2100, false}};
    auto f = File::from_text(ifcmodels::openings_beam_model(slot));
    const Entity& beam = f->by_id(ifcmodels::kOpeningsBeamId);
    const GeomSettings s = mm();
    geom::Builder b(*f, s, false);
    Mesh m;
    EXPECT_FALSE(geom::polygon_mesh_with_openings(b, beam, nullptr, 1.0, s.linear_deflection / b.unit(),
                                                  s.angular_deflection, m));
    EXPECT_TRUE(m.empty());
    ShapeIterator it(*f, s);
    ASSERT_TRUE(it.initialize());
    while (it.next()) {
    }
    const std::vector<ShapeError> errors = it.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].incomplete);
    EXPECT_NE(errors[0].reason.find("not cut"), std::string::npos) << errors[0].reason;
}

// The slabs of the half-space sample, clipped by a plane and by polygons
// bounding it (convex, concave, edges on the slab's, 10 mm and 1 mm inside
// them): each meshed from its extrusion less its half space, with the
// volumes by hand (a 10 x 10 x 2 m slab).
TEST(IfcMeshDifference, HalfSpaceClippingsHoldTheVolumesByHand) {
    VELBRANT_REQUIRE_FIXTURE(path, "IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc");
    auto f = File::open(path);
    const struct {
        int id;
        double m3;
    } cases[] = {{98, 100.0},
                 {99, 200.0 - 25.0},
                 {100, 200.0 - 25.0 * 1.25},
                 {101, 200.0 - 9.98 * 9.98},
                 {102, 200.0 - 9.998 * 9.998},
                 {103, 200.0 - 9.0}};
    const GeomSettings s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Entity& slab = f->by_id(c.id);
        geom::Builder b(*f, s, false);
        Mesh m;
        ASSERT_TRUE(geom::polygon_mesh(b, body_representations(slab), nullptr, b.unit(), s.linear_deflection / b.unit(),
                                       s.angular_deflection, m));
        EXPECT_NEAR(measure(m).volume, c.m3, 1e-9 * c.m3);
    }
    ShapeIterator it(*f, s);
    size_t shapes = 0;
    if (it.initialize()) do
            ++shapes;
        while (it.next());
    EXPECT_EQ(shapes, 7u);
    EXPECT_TRUE(it.errors().empty());
}

}  // namespace csg_test
