// The bolt holes of a model through the ifc2nc1 program, with models the
// tests write: a slotted hole is cut and written as the slot it is, in
// either of the fastener's directions and in any wall; a hole the model
// states one step of the NC1's precision (or one drill step) off another
// instance's makes the instances two parts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <Eigen/Core>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "ifc2nc1/tests/record_models.hpp"
#include "nc1/parser.hpp"

namespace bolt_holes_test {

namespace {

using Eigen::Vector3d;
using ifc2nc1::testy::convert_model;
using ifc2nc1::testy::Outcome;
using modeltest::Model;

// A fastener of `size` whose shank runs from 25 below its placement to 40
// above it along the placement's z axis, its x axis `x`; its bolt set
// states the size and the slot properties given.
int bolt(Model& m, const std::string& guid, const Vector3d& at, double size, const modeltest::Props& slot,
         const Vector3d& x = {1, 0, 0}, const Vector3d& z = {0, 0, 1}) {
    const int body = m.body({m.extrusion(m.circle(size / 2), 65, {0, 0, 1}, m.axes({0, 0, -25}))});
    const int b = m.element("IFCMECHANICALFASTENER", guid, "'BOLT'", body, "$", m.local(at, z, x),
                            "," + Model::num(size) + ",65.");
    modeltest::Props props = {{"Bolt size", "IFCREAL(" + Model::num(size) + ")"}};
    props.insert(props.end(), slot.begin(), slot.end());
    m.pset({b}, "Tekla Bolt", props);
    return b;
}

int plate(Model& m, const std::string& mark, double L, double W, double t, const Vector3d& at,
          const std::string& guid = "") {
    const int p = m.element("IFCPLATE", guid.empty() ? "plate-" + mark : guid, "'PLATE'",
                            m.body({m.extrusion(m.rect(L, W), t)}), "'" + mark + "'", m.local(at));
    m.material({p}, m.add("IFCMATERIAL('S355J2')"));
    return p;
}

struct Row {
    QString face;
    double x = 0, y = 0, d = 0, dx = 0, dy = 0, angle = 0;
    bool slot = false;
};

// The BO rows of an NC1 file as the one NC1 reading reads them.
std::vector<Row> rows_of(const QString& nc1) {
    std::vector<Row> out;
    for (const nc1::Hole& h : nc1::parse_file(nc1).holes)
        out.push_back({h.face, h.x, h.y, h.diameter, h.slot_dx, h.slot_dy, h.slot_angle, h.slot});
    return out;
}

std::string text_of(const std::vector<Row>& rows) {
    std::string s;
    for (const Row& r : rows)
        s += " [" + r.face.toStdString() + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " Ø" +
             std::to_string(r.d) +
             (r.slot ? " slot " + std::to_string(r.dx) + " " + std::to_string(r.dy) + " " + std::to_string(r.angle)
                     : std::string()) +
             "]";
    return s;
}

// A slot's middle from its row: the row's place is its first end, the slot
// runs (dx, dy) from there, turned by its angle.
std::pair<double, double> middle(const Row& r) {
    const double a = r.angle * std::numbers::pi / 180;
    const double dx = r.dx * std::cos(a) - r.dy * std::sin(a), dy = r.dx * std::sin(a) + r.dy * std::cos(a);
    return {r.x + dx / 2, r.y + dy / 2};
}

}  // namespace

// Slotted holes as the model states them: "Slotted hole y" 20 on a plate
// 300 x 200 x 15 with M20 (hole 22) and with M24 (hole 26), along the plate's
// width; "Slotted hole x" 6 (a short slot), and 30 with the fastener turned
// 30° about its shank; on an IPE 200, "Slotted hole x" 30 in a flange and 24
// in the web along the beam, "Slotted hole y" 24 in the web across it. Each
// is written as a slot row centred on its bolt, of the bolt's hole
// diameter, along its direction, OK and PASS; a bolt slotted both ways is an
// ERROR naming it (its parts are not written), the run exits 1.
TEST(IfcBoltHoles, ASlottedHoleIsWrittenAsItsSlotInEitherDirectionOnEveryWall) {
    Model m;
    plate(m, "P1", 300, 200, 15, {0, 0, 0});
    bolt(m, "b1", {0, 0, 0}, 20, {{"Slotted hole y", "IFCREAL(20.)"}});
    plate(m, "P2", 300, 200, 15, {0, 1000, 0});
    bolt(m, "b2", {0, 1000, 0}, 24, {{"Slotted hole y", "IFCREAL(20.)"}});
    plate(m, "P3", 300, 200, 15, {0, 2000, 0});
    bolt(m, "b3", {0, 2000, 0}, 20, {{"Slotted hole x", "IFCREAL(6.)"}});
    plate(m, "P4", 300, 200, 15, {0, 3000, 0});
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    bolt(m, "b4", {0, 3000, 0}, 20, {{"Slotted hole x", "IFCREAL(30.)"}}, {c, s, 0});
    const int prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)");
    const int beam =
        m.element("IFCBEAM", "beam-1", "'BEAM'", m.body({m.extrusion(prof, 3000)}), "'B1'", m.local({0, 5000, 0}));
    m.material({beam}, m.add("IFCMATERIAL('S355J2')"));
    bolt(m, "f1", {25, 5070, 500}, 20, {{"Slotted hole x", "IFCREAL(30.)"}}, {0, 0, 1}, {0, 1, 0});
    bolt(m, "w1", {-20, 5000, 2200}, 16, {{"Slotted hole x", "IFCREAL(24.)"}}, {0, 0, 1}, {1, 0, 0});
    bolt(m, "w2", {-20, 5030, 1200}, 16, {{"Slotted hole y", "IFCREAL(24.)"}}, {0, 0, 1}, {1, 0, 0});
    QTemporaryDir dir;
    const Outcome o = convert_model(m.text(), dir.path());
    EXPECT_EQ(o.rc, 0) << o.all_text.toStdString();

    // Each part's one slot (the beam's three) by hand: the bolt's hole
    // diameter, the slot's length along its direction, its middle on the
    // bolt's axis in the part's frame (a plate's x along its 300 mm, y across
    // from its edge; the beam's web y from its lower flange, a flange's y
    // across it).
    struct Want {
        const char* mark;
        const char* face;
        double x, y, d, length, angle;  // angle of the slot to the part's x
    };
    const Want want[] = {
        {"P1", "v", 150, 100, 22, 20, 90}, {"P2", "v", 150, 100, 26, 20, 90}, {"P3", "v", 150, 100, 22, 6, 0},
        {"P4", "v", 150, 100, 22, 30, 30}, {"B1", "u", 500, 75, 22, 30, 0},   {"B1", "v", 2200, 100, 18, 24, 0},
        {"B1", "v", 1200, 70, 18, 24, 90},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(std::string(w.mark) + " " + w.face + " " + std::to_string(w.x));
        EXPECT_EQ(o.csv.at(w.mark, "status"), "OK") << o.all_text.toStdString();
        EXPECT_EQ(o.csv.at(w.mark, "check"), "PASS");
        const std::vector<Row> rows = rows_of(o.csv.at(w.mark, "nc1"));
        bool found = false;
        for (const Row& r : rows) {
            if (r.face != w.face || !r.slot || std::abs(r.d - w.d) > 1e-9) continue;
            const auto [mx, my] = middle(r);
            const double length = std::hypot(r.dx, r.dy);
            const double a = std::atan2(r.dy, r.dx) * 180 / std::numbers::pi + r.angle;
            const double turn = std::fmod(std::fmod(a - w.angle, 180.0) + 180.0, 180.0);
            found = found || (std::abs(mx - w.x) < 0.01 && std::abs(my - w.y) < 0.01 &&
                              std::abs(length - w.length) < 0.01 && (turn < 0.01 || turn > 179.99));
        }
        EXPECT_TRUE(found) << text_of(rows);
        for (const Row& r : rows) EXPECT_TRUE(r.slot) << "a round hole where the model has slots:" << text_of(rows);
    }
    // Where the diameters come from: no hole stated, the size + 2.
    EXPECT_TRUE(o.csv.at("P2", "warnings")
                    .contains("NOTE: the bolt holes' diameters: d 26 from the bolt's size + 2 mm (the model states no "
                              "hole)"))
        << o.csv.at("P2", "warnings").toStdString();

    // Slotted both ways: no slot an NC1 row writes.
    Model both;
    plate(both, "P9", 300, 200, 15, {0, 0, 0});
    const int b9 =
        bolt(both, "b9", {0, 0, 0}, 20, {{"Slotted hole x", "IFCREAL(20.)"}, {"Slotted hole y", "IFCREAL(10.)"}});
    QTemporaryDir dir2;
    const Outcome refused = convert_model(both.text(), dir2.path());
    EXPECT_EQ(refused.rc, 1);
    EXPECT_EQ(refused.csv.at("P9", "status"), "ERROR");
    EXPECT_EQ(refused.csv.at("P9", "nc1"), "");
    EXPECT_TRUE(refused.csv.at("P9", "error").contains(QStringLiteral("#%1=IfcMechanicalFastener").arg(b9)))
        << refused.all_text.toStdString();
    EXPECT_TRUE(refused.csv.at("P9", "error").contains("slotted both ways (20 mm in x, 10 mm in y)"))
        << refused.all_text.toStdString();
}

// Two instances of one mark whose holes differ by one drill step (Ø22.5 or
// Ø21.5 against Ø22, Ø17.5 against Ø18) or by one step of 0.01 mm are two
// parts, each written with its own hole (the mark's second a variant of its
// name, both rows naming the other shape); at the NC1's rounding (Ø22.004)
// they are one part of quantity 2. Holes of the plates' own openings and
// holes the model's bolts make alike.
TEST(IfcBoltHoles, AHoleOneStepOffIsAPartOfItsOwn) {
    using recordmodels::holed_plate;
    const struct Case {
        double ours, theirs;
    } cases[] = {{22, 22.5}, {22, 21.5}, {18, 17.5}, {22, 22.01}, {22, 22.004}};
    for (const Case& c : cases) {
        for (const bool by_bolts : {false, true}) {
            SCOPED_TRACE(std::to_string(c.theirs) + (by_bolts ? " by bolts" : " by openings"));
            Model m;
            if (by_bolts) {
                for (const auto& [k, d] : {std::pair{0, c.ours}, std::pair{1, c.theirs}}) {
                    plate(m, "P1", 400, 200, 10, {0, 1000.0 * k, 0}, "plate-" + std::to_string(k));
                    bolt(m, "b" + std::to_string(k), {-100, 1000.0 * k + 40, 0}, 20,
                         {{"Bolt hole diameter", "IFCREAL(" + Model::num(d) + ")"}});
                }
            } else {
                holed_plate(m, "P1", 400, 200, 10, {{-100, 40, c.ours}}, {0, 0, 0});
                holed_plate(m, "P1", 400, 200, 10, {{-100, 40, c.theirs}}, {0, 1000, 0});
            }
            QTemporaryDir dir;
            const Outcome o = convert_model(m.text(), dir.path());
            const bool same = std::abs(c.theirs - c.ours) < 0.005;
            if (same) {
                EXPECT_EQ(o.csv.rows.size(), 1u) << o.all_text.toStdString();
                EXPECT_EQ(o.csv.at("P1", "qty"), "2");
                EXPECT_EQ(o.csv.at("P1", "status"), "OK") << o.all_text.toStdString();
                continue;
            }
            ASSERT_EQ(o.csv.rows.size(), 2u) << o.all_text.toStdString();
            EXPECT_EQ(o.csv.at("P1", "qty"), "1");
            EXPECT_EQ(o.csv.at("P1_v2", "qty"), "1");
            for (const auto& [name, d] : {std::pair{"P1", c.ours}, std::pair{"P1_v2", c.theirs}}) {
                const std::vector<Row> rows = rows_of(o.csv.at(name, "nc1"));
                ASSERT_EQ(rows.size(), 1u) << name << text_of(rows);
                EXPECT_NEAR(rows[0].d, d, 1e-9) << name;
                // The header's mark is the one the file is named by: the
                // variant's header said P1 over its file P1_v2.
                EXPECT_EQ(nc1::parse_file(o.csv.at(name, "nc1")).header.piece, name);
            }
            EXPECT_TRUE(o.csv.at("P1_v2", "warnings").contains("WARN: mark P1 occurs with another geometry"))
                << o.all_text.toStdString();
            if (by_bolts)
                EXPECT_TRUE(
                    o.csv.at("P1_v2", "warnings")
                        .contains(QStringLiteral("NOTE: the bolt holes' diameters: d %1 from the model's \"Bolt "
                                                 "hole diameter\"")
                                      .arg(c.theirs)))
                    << o.all_text.toStdString();
            EXPECT_EQ(o.rc, 0);  // both written right; the rows say the mark holds two shapes
        }
    }
}

}  // namespace bolt_holes_test
