// Real NC1 files through the bevel geometry: the mitred hollow section whose
// four faces describe one saw cut at each end, and the welded beam with
// X-groove weld preparations on its web and flanges.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QDir>
#include <QDirIterator>

#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_solid_fixtures_test {

using namespace nc1::solid;

using nc1::interpreter::Facet;

namespace {

nc1::interpreter::SolidSpec nc1_solid_fixtures_spec_of(const QString& path) {
    nc1::Part part = nc1::interpreter::parse(path);
    return nc1::builder::spec_from_part(part);
}

const CutPlane& plane(const SolidBuilder& sb, const char* f, int i) {
    return std::get<CutPlane>(sb.planes.at(f).at(size_t(i)));
}

// The same plane up to the sign of its normal and offset.
bool same_plane(const CutPlane& a, const CutPlane& b) {
    const double sg = a.N.dot(b.N) > 0 ? 1.0 : -1.0;
    return (a.N - sg * b.N).norm() == 0.0 && a.d == sg * b.d;
}

TEST(Nc1SolidFixtures, MitredHollowSectionEndsAreOneSawPlaneEach) {
    VELBRANT_REQUIRE_FIXTURE(path, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    nc1::interpreter::SolidSpec s = nc1_solid_fixtures_spec_of(path);
    ASSERT_EQ(s.faces.keys(), (std::vector<QString>{"v", "o", "u", "h"}));
    SolidBuilder sb(s);

    // Start: v 28.39/50.8 -> 0/0 (edge 3), h edge 0, o at x 25.72 with
    // +29.2 (edge 0), u at x 0 with -29.2 (edge 3); the end alike.
    const CutPlane* start[] = {&plane(sb, "v", 3), &plane(sb, "h", 0), &plane(sb, "o", 0), &plane(sb, "u", 3)};
    const CutPlane* end[] = {&plane(sb, "v", 1), &plane(sb, "h", 2), &plane(sb, "o", 2), &plane(sb, "u", 1)};
    for (const CutPlane* p : start) EXPECT_TRUE(same_plane(*p, *start[0]));
    for (const CutPlane* p : end) EXPECT_TRUE(same_plane(*p, *end[0]));
    EXPECT_FALSE(same_plane(*start[0], *end[0]));
    // The representative is the longest edge, v's (v and h tie; v comes
    // first): the plane of the mitre x = 28.39 z / 50.8 at y = -25.4.
    const double slope = 28.39 / 50.8;
    const Vec3 n = vec3(1, 0, -slope).normalized();
    EXPECT_NEAR(std::abs(start[0]->N.dot(n)), 1.0, 1e-12);
    EXPECT_NEAR(std::abs(start[0]->d), 0.0, 1e-9);
    // Every member's own corners still lie within the merge tolerance.
    for (const CutPlane* p : start)
        for (const Vec3& q : p->check) EXPECT_LE(std::abs(start[0]->N.dot(q) - start[0]->d), 0.15);
    // The holes' faces and the side walls are untouched: the long edges of o
    // and u are their own planes.
    EXPECT_FALSE(same_plane(plane(sb, "o", 1), plane(sb, "u", 0)));

    // The wall profile: the hollow section with its corner radii.
    const std::optional<TopoDS_Shape> prof = sb.profile();
    ASSERT_TRUE(prof);
    const double ri = 9.56 - 4.78;
    const double area = (50.8 * 50.8 - (4 - std::numbers::pi) * 9.56 * 9.56) - (41.24 * 41.24 - (4 - std::numbers::pi) * ri * ri);
    EXPECT_NEAR(volume(*prof) / (sb.x1 - sb.x0), area, 1e-6 * area);
}

TEST(Nc1SolidFixtures, WeldedBeamKeepsItsXGrooves) {
    VELBRANT_REQUIRE_FIXTURE(path, "dstvparser/Examples/issue#1.nc1");
    nc1::interpreter::SolidSpec s = nc1_solid_fixtures_spec_of(path);
    SolidBuilder sb(s);

    struct Groove {
        const char* f;
        int edge;
        double t;
        std::vector<std::pair<double, double>> zones;
        std::vector<std::optional<Facet>> facets;
    };
    const Groove grooves[] = {
        // Web 16: -45 deep 7 from the far side, 45 deep 7 from the near side.
        {"v", 5, 16, {{0, 7}, {7, 9}, {9, 16}}, {Facet{45, 7}, std::nullopt, Facet{-45, 9}}},
        // Flanges 30: 45 over 0..14, a land, -45 over 16..30.
        {"o", 0, 30, {{0, 14}, {14, 16}, {16, 30}}, {Facet{45, 14}, std::nullopt, Facet{-45, 16}}},
        {"u", 3, 30, {{0, 14}, {14, 16}, {16, 30}}, {Facet{45, 14}, std::nullopt, Facet{-45, 16}}},
    };
    for (const Groove& g : grooves) {
        const auto* pc = std::get_if<Pieces>(&sb.planes.at(g.f).at(size_t(g.edge)));
        ASSERT_TRUE(pc) << g.f;
        ASSERT_EQ(pc->segs().size(), g.zones.size()) << g.f;
        for (size_t k = 0; k < g.zones.size(); ++k) {
            EXPECT_NEAR(pc->segs()[k].tau0, g.zones[k].first, 1e-9) << g.f << k;
            EXPECT_NEAR(pc->segs()[k].tau1, g.zones[k].second, 1e-9) << g.f << k;
            EXPECT_EQ(pc->segs()[k].facet, g.facets[k]) << g.f << k;
        }
        // The land stands on the contour line x = 0 (the start of the beam).
        EXPECT_NEAR(std::abs(pc->segs()[1].plane.d), 0.0, 1e-9) << g.f;
        EXPECT_NEAR(std::abs(pc->segs()[1].plane.N[0]), 1.0, 1e-12) << g.f;
    }
    // The square ends at x = 650 are one plane for all three faces; the
    // grooved start edges stay out of any merge, so the corner snipes keep
    // their own planes.
    EXPECT_TRUE(same_plane(plane(sb, "v", 2), plane(sb, "o", 2)));
    EXPECT_TRUE(same_plane(plane(sb, "v", 2), plane(sb, "u", 1)));
    // The x range covers the deepest facet: 5 + 30 tan 45.
    EXPECT_NEAR(sb.x0, -35.0, 1e-9);
}

// Every section and plate record of the sample files sets up a builder, and
// the cross-section of every section is one valid solid over the x range.
TEST(Nc1SolidFixtures, EveryRecordSetsUpABuilder) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    int built = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (!lower.endsWith(".nc1") && !lower.endsWith(".nc")) continue;
        SCOPED_TRACE(path.toStdString());
        nc1::Part part = nc1::interpreter::parse(path);
        nc1::interpreter::SolidSpec s;
        try {
            s = nc1::builder::spec_from_part(part);
        } catch (const nc1::interpreter::Unsupported&) {
            continue;
        }
        if (s.code == "SO" || s.code == "RO") continue;
        SolidBuilder sb(s);
        ++built;
        EXPECT_EQ(sb.planes.size(), sb.sys.size());
        for (const auto& [f, entries] : sb.planes) EXPECT_EQ(entries.size(), s.faces.at(f).ak.size());
        EXPECT_LT(sb.x0, sb.x1);
        const std::optional<TopoDS_Shape> prof = sb.profile();
        EXPECT_EQ(bool(prof), s.code != "B");
        if (prof) {
            EXPECT_TRUE(is_valid(*prof));
            EXPECT_EQ(solids_of(*prof).size(), 1u);
            EXPECT_GT(volume(*prof), 0.0);
        }
    }
    EXPECT_GT(built, 60);
}

}  // namespace

}  // namespace nc1_solid_fixtures_test
