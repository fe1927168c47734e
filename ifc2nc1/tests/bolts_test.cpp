// Fasteners of an IFC model: the extruded circles of their bodies, the
// shank choice, sizes, holes, slots and names, and the shank of a fastener
// modelled as a mesh.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <numbers>

#include "base/files.hpp"
#include "ifc2nc1/model/model.hpp"
#include "ifc2nc1/model/model_detail.hpp"
#include "model_text.hpp"

namespace bolts_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;

using modeltest::Model;
using Eigen::Vector3d;

namespace {

void expect_near(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_LT((a - b).norm(), 1e-9) << what << ": (" << a.transpose() << ") vs (" << b.transpose() << ")";
}

TEST(IfcBolts, CircleExtrusionsOfFastenerBodies) {
    Model m;
    const int c10 = m.circle(10);
    const int plain = m.extrusion(c10, 60, {0, 0, 1}, -1);
    const int twice = m.extrusion(c10, 60, {0, 0, 2}, -1);
    const int down = m.extrusion(c10, 60, {0, 0, -1}, -1);
    const int along_x = m.extrusion(c10, 60, {0, 0, 1}, m.axes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    const int metre = m.extrusion(m.circle(0.01), 0.06, {0, 0, 1}, m.axes({0.01, 0, 0}));
    const int hollow = m.extrusion(m.circle(12, true), 60, {0, 0, 1}, -1);
    const int rect = m.extrusion(m.rect(10, 10), 60, {0, 0, 1}, -1);
    const int in_bool = m.boolean(plain, m.extrusion(m.circle(3), 5));
    const int shifted = m.mapped({plain}, {0, 0, 5});
    const int bool_of_mapped = m.boolean(shifted, m.extrusion(m.circle(4), 5));
    const int zero_dir = m.extrusion(c10, 60, {0, 0, 0}, -1);
    // A mapped item whose target is no transformation operator.
    const int rep = m.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#" + std::to_string(plain) + "))");
    const int map = m.add("IFCREPRESENTATIONMAP(" + Model::ref(m.axes({0, 0, 0})) + "," + Model::ref(rep) + ")");
    const int broken_map = m.add("IFCMAPPEDITEM(" + Model::ref(map) + "," + Model::ref(m.point({1, 1, 1})) + ")");
    const int self = m.next_id();  // a mapped item inside its own representation
    m.add("IFCMAPPEDITEM(#" + std::to_string(self + 1) + ",#" + std::to_string(self + 4) + ")");
    m.add("IFCREPRESENTATIONMAP(#" + std::to_string(self + 2) + ",#" + std::to_string(self + 3) + ")");
    m.add("IFCAXIS2PLACEMENT3D(#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#" + std::to_string(self) + "))");
    m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCCARTESIANPOINT((0.,0.,0.))");
    const auto f = m.open();

    Mat4 M = Mat4::Identity();
    M(0, 3) = 1000.0;
    const struct {
        const char* what;
        std::vector<int> items;
        double s;
        std::vector<CircleExtrusion> out;
    } cases[] = {
        {"empty", {}, 1.0, {}},
        {"plain", {plain}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 10, 60}}},
        {"metres", {metre}, 1000.0, {{{1010, 0, 0}, {1010, 0, 60}, 10, 60}}},
        {"direction not unit", {twice}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 10, 60}}},
        {"negative direction", {down}, 1.0, {{{1000, 0, 0}, {1000, 0, -60}, 10, 60}}},
        {"placement turns it along x", {along_x}, 1.0, {{{1000, 0, 0}, {1060, 0, 0}, 10, 60}}},
        {"boolean: first operand only", {in_bool}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 10, 60}}},
        {"mapped inside a boolean", {bool_of_mapped}, 1.0, {{{1000, 0, 5}, {1000, 0, 65}, 10, 60}}},
        {"mapping that cannot be computed", {broken_map}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 10, 60}}},
        {"hollow circle: outer radius", {hollow}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 12, 60}}},
        {"rectangle", {rect}, 1.0, {}},
        {"direction of no length left out", {zero_dir, plain}, 1.0, {{{1000, 0, 0}, {1000, 0, 60}, 10, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const ifc::Entity*> items;
        for (int id : c.items) items.push_back(&f->by_id(id));
        std::vector<CircleExtrusion> out;
        _circle_extrusions(items, M, c.s, out);
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t k = 0; k < out.size(); ++k) {
            expect_near(out[k].p0, c.out[k].p0, "p0");
            expect_near(out[k].p1, c.out[k].p1, "p1");
            EXPECT_NEAR(out[k].radius, c.out[k].radius, 1e-9);
            EXPECT_NEAR(out[k].depth, c.out[k].depth, 1e-9);
        }
    }
    std::vector<CircleExtrusion> out;
    EXPECT_THROW(_circle_extrusions({&f->by_id(self)}, M, 1.0, out), base::Error);  // bounded, no stack overflow
}

// Fasteners side by side along x; each gets its own bolt set.
struct Fasteners {
    Model m;
    int n = 0;
    int add(const char* guid, const std::vector<int>& items, const modeltest::Props& bolt_set,
            const std::string& set_name = "Tekla Bolt", const char* name = "'BOLT'", const std::string& nominal = "$") {
        const int body = items.empty() ? 0 : m.body(items);
        const int el = m.element("IFCMECHANICALFASTENER", guid, name, body, "$", m.local({1000.0 * ++n, 0, 0}), "," + nominal + ",$");
        if (!bolt_set.empty()) m.pset({el}, set_name, bolt_set);
        return el;
    }
    int circle(double r, double depth) { return m.extrusion(m.circle(r), depth); }
};

TEST(IfcBolts, ShanksSizesHolesSlotsAndNames) {
    Fasteners b;
    auto& m = b.m;
    b.add("candidates", {b.circle(9.95, 60), b.circle(9.94, 60), b.circle(11, 3), b.circle(15, 12)},
          {{"Bolt size", "IFCLABEL('20')"}, {"Bolt hole diameter", "IFCLENGTHMEASURE(22.)"}, {"Bolt Name", "IFCLABEL('M20 8.8')"}});
    b.add("depth-60-45", {b.circle(10, 60), b.circle(10, 45)}, {{"Bolt size", "IFCREAL(20.)"}});
    b.add("depth-60-50", {b.circle(10, 60), b.circle(10, 50)}, {{"Bolt size", "IFCREAL(20.)"}});
    b.add("no-size", {b.circle(8, 40), b.circle(12, 5)}, {{"Slotted hole x", "IFCREAL(26.)"}, {"Slotted hole y", "IFCLABEL('')"}});
    b.add("head-and-washers-only", {b.circle(15, 12), b.circle(11, 3)}, {{"Bolt size", "IFCREAL(20.)"}});
    b.add("size-in-letters", {b.circle(10, 60)}, {{"Bolt size", "IFCLABEL('M20x')"}});
    b.add("name-without-value", {b.circle(8, 60)}, {{"Bolt size", "IFCREAL(16.)"}, {"Bolt Name", "$"}}, "Tekla Bolt", "'Own name'");
    b.add("set-name-any-case", {b.circle(6, 30)}, {{"Bolt size", "IFCREAL(12.)"}}, "MyCad BOLT data");
    const int second = b.add("first-bolt-set-wins", {b.circle(6, 30)}, {{"Bolt size", "IFCREAL(12.)"}}, "A bolt");
    m.pset({second}, "B bolt", {{"Bolt size", "IFCREAL(30.)"}});
    b.add("no-representation", {}, {{"Bolt size", "IFCREAL(20.)"}});
    b.add("zero-size-text", {b.circle(10, 60)}, {{"Bolt size", "IFCLABEL('0')"}}, "Tekla Bolt", "'B'", "20.");
    const int asm_id = m.element("IFCELEMENTASSEMBLY", "asm", "'Joint 7'", 0, "$", 0, ",.FACTORY.,.NOTDEFINED.");
    const int in_asm = b.add("in-assembly", {b.circle(10, 60)}, {{"Bolt size", "IFCREAL(20.)"}});
    m.aggregate(asm_id, {in_asm});
    m.element("IFCFASTENER", "plain-fastener", "'F'", m.body({b.circle(10, 60)}));
    const auto f = m.open();
    const std::vector<Bolt> bolts = bolts_of(*f);
    std::map<QString, Bolt> by;
    for (const Bolt& x : bolts) by[x.guid] = x;

    const Bolt& c = by.at("candidates");
    ASSERT_EQ(c.shanks.size(), 1u);
    EXPECT_EQ(c.shanks[0].r, 9.95);
    expect_near(c.shanks[0].p0, {1000, 0, 0}, "world start");
    expect_near(c.shanks[0].p1, {1000, 0, 60}, "world end");
    EXPECT_EQ(c.size, 20.0);
    EXPECT_EQ(c.hole_d, 22.0);
    EXPECT_EQ(c.hole_src, "pset");
    EXPECT_EQ(c.name, "M20 8.8");
    ASSERT_TRUE(c.frame);
    EXPECT_EQ((*c.frame)(0, 3), 1000.0);
    EXPECT_EQ(by.at("depth-60-45").shanks.size(), 1u);
    EXPECT_EQ(by.at("depth-60-50").shanks.size(), 2u);
    EXPECT_EQ(by.at("depth-60-50").hole_d, 22.0);
    EXPECT_EQ(by.at("depth-60-50").hole_src, "size+2");

    const Bolt& ns = by.at("no-size");
    ASSERT_EQ(ns.shanks.size(), 1u);
    // No size stated: the shank is the longest circle (the wider head is
    // shorter), and its diameter is the size the hole is taken for.
    EXPECT_EQ(ns.shanks[0].r, 8.0);
    EXPECT_EQ(ns.size, 16.0);
    EXPECT_EQ(ns.hole_d, 18.0);
    EXPECT_EQ(ns.hole_src, "size+2");
    EXPECT_EQ(ns.slot_x, 26.0);
    EXPECT_EQ(ns.slot_y, 0.0);
    EXPECT_EQ(ns.name, "BOLT");

    EXPECT_EQ(by.count("head-and-washers-only"), 0u);
    EXPECT_EQ(by.count("size-in-letters"), 0u);
    EXPECT_EQ(by.at("name-without-value").name, "Own name");
    EXPECT_EQ(by.at("set-name-any-case").size, 12.0);
    EXPECT_EQ(by.at("first-bolt-set-wins").size, 12.0);
    EXPECT_EQ(by.count("no-representation"), 0u);
    EXPECT_EQ(by.at("zero-size-text").size, 20.0);  // "0" gives no size: NominalDiameter
    EXPECT_EQ(by.at("in-assembly").assembly, "Joint 7");
    // A plain IfcFastener's shank cuts its hole as a mechanical one's does.
    ASSERT_EQ(by.count("plain-fastener"), 1u);
    ASSERT_EQ(by.at("plain-fastener").shanks.size(), 1u);
    EXPECT_EQ(by.at("plain-fastener").shanks[0].r, 10.0);
    EXPECT_EQ(bolts.size(), 10u);
    EXPECT_EQ(bolts.front().guid, "candidates");  // model order
    // What is left out is given back, each saying why: never dropped.
    std::vector<Bolt> unread;
    EXPECT_EQ(bolts_of(*f, std::nullopt, nullptr, &unread).size(), bolts.size());
    std::map<QString, QString> why;
    for (const Bolt& u : unread) why[u.guid] = u.unread;
    ASSERT_EQ(why.size(), 3u);
    EXPECT_TRUE(why["head-and-washers-only"].contains("holds no shank of its size Ø20 (its circles: Ø30, Ø22)"))
        << why["head-and-washers-only"].toStdString();
    EXPECT_TRUE(why["size-in-letters"].contains("M20x")) << why["size-in-letters"].toStdString();
    EXPECT_TRUE(why["no-representation"].contains("has no shape (Representation)"))
        << why["no-representation"].toStdString();

    // The clearance table of the hole settings replaces the model's rule.
    HoleSettings table;
    table.z_modelu = false;
    const auto tab = bolts_of(*f, std::nullopt, &table);
    EXPECT_EQ(tab.front().hole_d, 22.0);
    EXPECT_EQ(tab.front().hole_src, "tab");

    // A model in metres: NominalDiameter and the geometry are scaled, the
    // property values are not.
    Fasteners mb;
    mb.m = Model("IFC2X3", "");
    mb.add("metres", {mb.circle(0.01, 0.06)}, {}, "", "'B'", "0.02");
    const auto fm = mb.m.open();
    const auto metric = bolts_of(*fm);
    ASSERT_EQ(metric.size(), 1u);
    EXPECT_NEAR(metric[0].size, 20.0, 1e-12);
    EXPECT_NEAR(metric[0].shanks[0].r, 10.0, 1e-12);
    EXPECT_NEAR(metric[0].hole_d, 22.0, 1e-12);
    expect_near(metric[0].shanks[0].p0, {1000000, 0, 0}, "placement in mm");
}

// Fasteners whose bodies are faceted (no extruded circle): the shank is
// read from the mesh.
TEST(IfcBolts, ShankFromTheMeshOfAFastener) {
    Fasteners b;
    auto& m = b.m;
    // A hexagonal pyramid: 7 vertices.
    std::vector<Vector3d> pyr;
    for (int k = 0; k < 6; ++k) pyr.emplace_back(8 * std::cos(k * std::numbers::pi / 3), 8 * std::sin(k * std::numbers::pi / 3), 0);
    pyr.emplace_back(0, 0, 100);
    std::vector<std::vector<int>> pf = {{5, 4, 3, 2, 1, 0}};
    for (int k = 0; k < 6; ++k) pf.push_back({k, (k + 1) % 6, 6});
    b.add("seven-vertices", {m.brep(pyr, pf)}, {{"Bolt size", "IFCREAL(16.)"}});
    b.add("too-short", {m.prism(8, 0.3, {0, 0.4, 0.8})}, {{"Bolt size", "IFCREAL(16.)"}});
    b.add("size-0-three-rings", {m.prism(8, 8, {0, 50, 100})}, {});
    b.add("size-0-two-rings", {m.prism(8, 8, {0, 100})}, {});
    // The same prism turned 20 degrees about y by a mapping.
    const double a = 20 * std::numbers::pi / 180;
    const int rep = m.add("IFCSHAPEREPRESENTATION($,'Body','Brep',(#" + std::to_string(m.prism(8, 8, {0, 50, 100})) + "))");
    const int map = m.add("IFCREPRESENTATIONMAP(" + Model::ref(m.axes({0, 0, 0})) + "," + Model::ref(rep) + ")");
    const int op = m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D(" + Model::ref(m.direction({std::cos(a), 0, -std::sin(a)})) +
                         ",$," + Model::ref(m.point({0, 0, 0})) + ",$," +
                         Model::ref(m.direction({std::sin(a), 0, std::cos(a)})) + ")");
    b.add("tilted-size-16", {m.add("IFCMAPPEDITEM(" + Model::ref(map) + "," + Model::ref(op) + ")")}, {{"Bolt size", "IFCREAL(16.)"}});
    const auto f = m.open();
    std::map<QString, Bolt> by;
    for (const Bolt& x : bolts_of(*f)) by[x.guid] = x;

    EXPECT_EQ(by.count("seven-vertices"), 0u);
    EXPECT_EQ(by.count("too-short"), 0u);
    // No vertex in the central fifth of a two-ring prism: no radius, no bolt.
    EXPECT_EQ(by.count("size-0-two-rings"), 0u);

    ASSERT_EQ(by.count("size-0-three-rings"), 1u);
    const Bolt& r3 = by.at("size-0-three-rings");
    ASSERT_EQ(r3.shanks.size(), 1u);
    EXPECT_NEAR(r3.shanks[0].r, 8.0, 1e-6);
    EXPECT_NEAR(r3.size, 16.0, 1e-6);
    EXPECT_NEAR(r3.hole_d, 18.0, 1e-6);
    EXPECT_EQ(r3.hole_src, "size+2");
    const Vec3 d = r3.shanks[0].p1 - r3.shanks[0].p0;
    EXPECT_NEAR(std::abs(d.z()), 100.0, 1e-6);  // head to tail of the whole body
    EXPECT_NEAR(r3.shanks[0].p0.x(), 3000.0, 1e-6);

    ASSERT_EQ(by.count("tilted-size-16"), 1u);
    const Bolt& t = by.at("tilted-size-16");
    EXPECT_EQ(t.shanks[0].r, 8.0);
    const Vec3 dt = t.shanks[0].p1 - t.shanks[0].p0;
    EXPECT_NEAR(dt.x(), 0.0, 1e-9);  // snapped to the placement's z
    EXPECT_NEAR(dt.y(), 0.0, 1e-9);
    EXPECT_GT(dt.z(), 95.0);
}

// A file whose length unit cannot be read is taken to be in millimetres on
// every side: the mesh of a fastener is built in the same unit as its
// placement, so its shank lies where the fastener is.
TEST(IfcBolts, MeshShankAndPlacementShareTheFallbackUnit) {
    Fasteners b;
    b.m = Model("IFC2X3", "bad");
    b.add("mesh", {b.m.prism(8, 8, {0, 50, 100})}, {});
    const auto f = b.m.open();
    EXPECT_EQ(ifc2nc1::model::unit_scale(*f), 1.0);
    const auto bolts = bolts_of(*f);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_NEAR(bolts[0].shanks[0].r, 8.0, 1e-6);
    EXPECT_NEAR(bolts[0].shanks[0].p0.x(), 1000.0, 1e-6);
    EXPECT_NEAR((bolts[0].shanks[0].p1 - bolts[0].shanks[0].p0).norm(), 100.0, 1e-6);
}

TEST(IfcBolts, ReadModelCountsBoltsAndShanks) {
    Fasteners b;
    b.add("one", {b.circle(10, 60)}, {{"Bolt size", "IFCREAL(20.)"}});
    b.add("two", {b.circle(10, 60), b.circle(10, 55)}, {{"Bolt size", "IFCREAL(20.)"}});
    b.m.element("IFCPLATE", "plate", "'PL1'", b.m.body({b.m.extrusion(b.m.rect(100, 100), 10)}));
    QTemporaryDir dir;
    const QString path = dir.filePath("bolts.ifc");
    base::atomic_write(path, QByteArray::fromStdString(b.m.text()));
    const ModelRead r = read_model(path);
    EXPECT_EQ(r.info["n_parts"], 1);
    EXPECT_EQ(r.info["n_bolts"], 2);
    EXPECT_EQ(r.info["n_shanks"], 3);
    EXPECT_EQ(r.info["path"], path.toStdString());
    EXPECT_EQ(r.parts[0].mark, "PL1");
    EXPECT_EQ(r.info["app"], "unknown");

    // The family comes from the header's originating system and the first
    // five application records.
    auto family = [&](const std::string& origin, int apps, const char* sixth) {
        Model m;
        m.file_name_ = "'x.ifc','',(''),(''),'',' " + origin + "',''";
        const int org = m.add("IFCORGANIZATION($,'Org',$,$,$)");
        for (int k = 0; k < apps; ++k)
            m.add("IFCAPPLICATION(#" + std::to_string(org) + ",'1','" + (k == 5 ? sixth : "Tool") + "','t')");
        const QString p = dir.filePath("apps.ifc");
        base::atomic_write(p, QByteArray::fromStdString(m.text()));
        return QString::fromStdString(read_model(p).info["app"].get<std::string>());
    };
    EXPECT_EQ(family("Tekla Structures", 0, ""), "Tekla");
    EXPECT_EQ(family("", 7, "Tekla Structures"), "unknown");
    EXPECT_EQ(family("", 6, "Revit"), "unknown");
    auto fifth = [&](const char* name) {
        Model m;
        const int org = m.add("IFCORGANIZATION($,'Org',$,$,$)");
        for (int k = 0; k < 5; ++k)
            m.add("IFCAPPLICATION(#" + std::to_string(org) + ",'1','" + (k == 4 ? name : "Tool") + "','t')");
        const QString p = dir.filePath("apps5.ifc");
        base::atomic_write(p, QByteArray::fromStdString(m.text()));
        return QString::fromStdString(read_model(p).info["app"].get<std::string>());
    };
    EXPECT_EQ(fifth("Revit"), "Revit");
}

}  // namespace

}  // namespace bolts_test
