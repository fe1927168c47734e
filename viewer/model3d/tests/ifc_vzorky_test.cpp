// Every sample IFC model through the IFC-side operations as the loader uses
// them: property rows and the spatial tree of all elements, then feature
// edges and circles of every meshed shape.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QDirIterator>

#include "ifc/geometry.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/model3d/hrany_ifc.hpp"
#include "viewer/model3d/ifc_diely.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"

namespace m3 = viewer::model3d;
using m3::Json;

namespace {

std::size_t uzly_stromu(const Json& n) {
    std::size_t k = 1;
    for (const Json& d : n["deti"]) k += uzly_stromu(d);
    return k;
}

TEST(IfcSampleModels, RowsTreeEdgesAndCircles) {
    const QString root = testsupport::fixture(QStringLiteral("IfcOpenShell"));
    if (root.isEmpty()) GTEST_SKIP() << "fixture not available: IfcOpenShell";
    QDirIterator it(root, {QStringLiteral("*.ifc"), QStringLiteral("*.ifczip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    std::size_t files = 0, shapes = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++files;
        std::unique_ptr<ifc::File> f;
        ASSERT_NO_THROW(f = ifc::File::open(path));
        const auto elements = f->by_type("IfcElement");

        for (const ifc::Entity* el : elements) {
            const Json row = m3::ifc_part_info(*el);
            ASSERT_EQ(row.size(), 21u);
            EXPECT_FALSE(row["profil_rodina"].get<std::string>().empty());
            const std::string druh = row["druh"];
            EXPECT_TRUE(druh == "profil" || druh == "plech" || druh == "skrutka") << druh;
        }

        // Every node is reached once from the roots: a forest.
        const m3::StromIfc strom = m3::build_ifc_tree(elements);
        const Json tree = strom.strom_json();
        EXPECT_EQ(uzly_stromu(tree), strom.uzly.size() + 1);
        for (const ifc::Entity* el : elements) {
            const std::string gid = m3::ifc_text(*el, "GlobalId");
            EXPECT_NE(strom.najdi(gid.empty() ? "_" + std::to_string(el->id()) : gid), nullptr);
        }

        std::size_t circles = 0;
        if (!elements.empty()) {
            ifc::ShapeIterator shapes_it(*f, ifc::GeomSettings{}, elements, 2);
            if (shapes_it.initialize()) do {
                    const ifc::IteratorShape& s = shapes_it.get();
                    ++shapes;
                    const m3::Mat4 m = m3::ifc_matrix(s);
                    EXPECT_EQ(m[12], 0.0);
                    EXPECT_EQ(m[15], 1.0);
                    const auto& verts = s.mesh->verts;
                    const auto edges = m3::ifc_mesh_edges(verts, s.mesh->faces);
                    std::set<m3::Hrana> unique(edges.begin(), edges.end());
                    EXPECT_EQ(unique.size(), edges.size());
                    for (const m3::Hrana& e : edges) {
                        ASSERT_LE(e[0], e[1]);
                        ASSERT_LT(static_cast<std::size_t>(e[1]), verts.size() / 3);
                    }
                    for (const m3::Kruh& k : m3::find_circles(edges, verts)) {
                        ++circles;
                        for (double x : k) EXPECT_TRUE(std::isfinite(x));
                        EXPECT_GT(k[6], 0.0);
                        EXPECT_NEAR(std::hypot(k[3], k[4], k[5]), 1.0, 1e-9);
                    }
                } while (shapes_it.next());
        }
        // The cylinder and the tube of the circle sample: their rims.
        if (path.endsWith(QStringLiteral("IfcCircleProfileDef.ifc"))) {
            EXPECT_EQ(circles, 6u);
        }
    }
    EXPECT_GE(files, 15u);
    EXPECT_GT(shapes, 20u);
}

}  // namespace
