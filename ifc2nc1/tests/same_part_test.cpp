// The instances of one mark held by the one comparison of shapes, through
// the ifc2nc1 program with models the tests write: an instance whose
// outline, end cut, bolt or length is not its mark's first is a part of its
// own, in either order, and each NC1 holds the outline, holes and length of
// the instances it counts as the file states them; copies of one shape
// modelled turned, turned over, mirrored or end for end keep one mark.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <Eigen/Core>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/json.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"

namespace same_part_test {

using Eigen::Vector2d;
using Eigen::Vector3d;
using ifc2nc1::testy::slurp;
using modeltest::Model;

namespace {

// What an NC1 file states: its quantity, code, length and the outline of
// each face (the AK rows) and its holes (face, x, y, d).
struct Nc1 {
    int qty = 0;
    QString code;
    double length = 0;
    std::map<QString, std::vector<Vector2d>> ak;
    struct Hole {
        QString face;
        double x = 0, y = 0, d = 0;
    };
    std::vector<Hole> holes;
    // The area of the outlines of one face, or of all.
    double ak_area(const QString& only = {}) const {
        double total = 0;
        for (const auto& [face, pts] : ak) {
            if (!only.isEmpty() && face != only) continue;
            double s = 0;
            for (size_t k = 0; k + 1 < pts.size(); ++k) s += pts[k].x() * pts[k + 1].y() - pts[k + 1].x() * pts[k].y();
            total += std::abs(s) / 2;
        }
        return total;
    }
};

double number(QString field) {
    field.remove(QRegularExpression("[a-z]$"));
    return field.toDouble();
}

Nc1 read_nc1(const QString& path) {
    const QStringList lines = QString::fromLatin1(slurp(path)).split("\r\n");
    Nc1 w;
    if (lines.size() < 12) return w;
    w.qty = lines[7].trimmed().toInt();
    w.code = lines[9].trimmed();
    w.length = lines[10].toDouble();
    QString block, face;
    for (qsizetype i = 11; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.size() == 2 && l[0].isUpper()) {
            block = l;
            face.clear();
            continue;
        }
        const QStringList f = l.simplified().split(' ');
        if (f.size() < 3 || !l.startsWith("  ")) continue;
        const bool first = !l.startsWith("   ");
        if (first) face = f[0];
        const qsizetype at = first ? 1 : 0;
        if (block == "AK") w.ak[face].emplace_back(number(f[at]), number(f[at + 1]));
        if (block == "BO" && f.size() > at + 2)
            w.holes.push_back({face, number(f[at]), number(f[at + 1]), number(f[at + 2])});
    }
    return w;
}

using ifc2nc1::testy::Outcome;

// Two instances converted in either order (the other first too): the
// outcome of each with the instances as they were written.
template <class Instance, class ModelOf, class Check>
void in_both_orders(const char* what, const Instance& first, const Instance& other, const ModelOf& model_of,
                    const Check& check) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(testing::Message() << what << (swap ? ", the other first" : ""));
        const std::vector<Instance> insts =
            swap ? std::vector<Instance>{other, first} : std::vector<Instance>{first, other};
        QTemporaryDir dir;
        check(ifc2nc1::testy::convert_model(model_of(insts), dir.path()), insts);
    }
}

// A plate instance: its outline (x, y in mm about its middle) 10 thick, its
// local axes, and whether it is drawn through a mapped item (mirrored
// about its own y-z plane when `mirror`).
struct Plate {
    std::string guid;
    std::vector<Vector2d> outline;
    Vector3d z = Vector3d::UnitZ(), x = Vector3d::UnitX();
    bool mapped = false, mirror = false;
    double truth() const {  // the outline's area: what the NC1's AK must hold
        double s = 0;
        for (size_t k = 0; k < outline.size(); ++k) {
            const Vector2d& a = outline[k];
            const Vector2d& b = outline[(k + 1) % outline.size()];
            s += a.x() * b.y() - b.x() * a.y();
        }
        return std::abs(s) / 2;
    }
};

int polyline(Model& m, const std::vector<Vector2d>& pts) {
    std::vector<int> ids;
    for (const Vector2d& p : pts)
        ids.push_back(m.add("IFCCARTESIANPOINT((" + Model::num(p.x()) + "," + Model::num(p.y()) + "))"));
    ids.push_back(ids.front());
    return m.add("IFCPOLYLINE(" + Model::refs(ids) + ")");
}

std::string plates_model(const std::vector<Plate>& plates) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int k = 0;
    for (const Plate& p : plates) {
        const int prof = m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(polyline(m, p.outline)) + ")");
        int item = m.extrusion(prof, 10);
        std::string type = "SweptSolid";
        if (p.mapped) {
            const int rep = m.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(" + Model::ref(item) + "))");
            const int map =
                m.add("IFCREPRESENTATIONMAP(" + Model::ref(m.axes({0, 0, 0})) + "," + Model::ref(rep) + ")");
            const std::string axis1 = p.mirror ? Model::ref(m.direction({-1, 0, 0})) : "$";
            const std::string axis2 = p.mirror ? Model::ref(m.direction({0, 1, 0})) : "$";
            const std::string axis3 = p.mirror ? Model::ref(m.direction({0, 0, 1})) : "$";
            const int op = m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D(" + axis1 + "," + axis2 + "," +
                                 Model::ref(m.point({0, 0, 0})) + ",$," + axis3 + ")");
            item = m.add("IFCMAPPEDITEM(" + Model::ref(map) + "," + Model::ref(op) + ")");
            type = "MappedRepresentation";
        }
        const int el = m.element("IFCPLATE", p.guid, "'PLATE'", m.body({item}, type), "'P1'",
                                 m.local({1000.0 * k++, 0, 0}, p.z, p.x));
        m.material({el}, steel);
    }
    return m.text();
}

std::vector<Vector2d> rect(double L, double W) {
    return {{-L / 2, -W / 2}, {L / 2, -W / 2}, {L / 2, W / 2}, {-L / 2, W / 2}};
}

// Every instance is counted in exactly one NC1 whose quantity is the
// number it counts, and whose outline holds each one's area; how many
// NC1 files there are.
void expect_written_as_stated(const Outcome& run, const std::vector<Plate>& plates, size_t files) {
    std::map<QString, int> counted;
    for (const Plate& p : plates) {
        const auto it = run.nc1_of.find(p.guid);
        ASSERT_TRUE(it != run.nc1_of.end() && !it->second.isEmpty()) << p.guid << " is in no NC1";
        ++counted[it->second];
    }
    EXPECT_EQ(counted.size(), files) << run.all_text.toStdString();
    for (const Plate& p : plates) {
        const QString nc1 = run.nc1_of.at(p.guid);
        const Nc1 w = read_nc1(nc1);
        EXPECT_EQ(w.qty, counted[nc1]) << nc1.toStdString();
        EXPECT_NEAR(w.ak_area(), p.truth(), 1.0) << p.guid << " in " << nc1.toStdString();
    }
}

}  // namespace

// Plates of one mark, 400 x 200 x 10, one of them with a chamfer or a
// corner notch (also drawn through a mapped item), and a flat bar 12 m
// long with a chamfer of 15 mm against the plain bar: two parts whichever
// comes first, each NC1 with its own outline (a chamfer of 5 mm was once
// counted in the plain plate's quantity, or the plain plate in the
// chamfered one's, by the order of the file). Copies of the chamfered plate
// modelled turned, turned over, mirrored, or through a mapped item are the
// one part they are.
TEST(IfcSameParts, AnOutlineOtherThanTheMarksIsAPartOfItsOwn) {
    const std::vector<Vector2d> plain = rect(400, 200);
    auto chamfer = [](double c, double L = 400, double W = 200) {
        return std::vector<Vector2d>{
            {-L / 2, -W / 2}, {L / 2 - c, -W / 2}, {L / 2, -W / 2 + c}, {L / 2, W / 2}, {-L / 2, W / 2}};
    };
    const std::vector<Vector2d> notch = {{-200, -100}, {170, -100}, {170, -80}, {200, -80}, {200, 100}, {-200, 100}};
    // Within 0.3 % of the volume and the box the comparison of the shapes
    // names the place where the two lie apart; beyond, the volumes say.
    const struct Case {
        const char* what;
        Plate other;
        bool by_volume;
        std::vector<Vector2d> first;
    } differ[] = {
        {"a 5 mm chamfer", {"ch5", chamfer(5)}, false, plain},
        {"a 10 mm chamfer", {"ch10", chamfer(10)}, false, plain},
        {"a 30 mm chamfer", {"ch30", chamfer(30)}, true, plain},
        {"a corner notch 30 x 20", {"notch", notch}, true, plain},
        {"a corner notch through a mapped item",
         {"notch-mapped", notch, Vector3d::UnitZ(), Vector3d::UnitX(), true},
         true,
         plain},
        {"a bar 12 m x 100 with a 15 mm chamfer", {"bar-ch15", chamfer(15, 12000, 100)}, false, rect(12000, 100)},
    };
    for (const Case& c : differ)
        in_both_orders(c.what, Plate{"plain", c.first}, c.other, plates_model,
                       [&](const Outcome& run, const std::vector<Plate>& plates) {
                           EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
                           ASSERT_EQ(run.csv.rows.size(), 2u) << run.all_text.toStdString();
                           expect_written_as_stated(run, plates, 2);
                           // The later part's row names what differs and where.
                           EXPECT_TRUE(run.all_text.contains(
                               c.by_volume ? QStringLiteral("(1 instance(s): volume ")
                                           : QStringLiteral("(1 instance(s): the faces of instance ") +
                                                 QString::fromStdString(plates[1].guid) + " lie up to "))
                               << run.all_text.toStdString();
                       });
    const struct Same {
        const char* what;
        Plate copy;
    } same[] = {
        {"the same", {"copy", chamfer(10)}},
        {"turned a quarter in its local axes", {"turned", chamfer(10), Vector3d::UnitZ(), Vector3d::UnitY()}},
        {"turned over", {"over", chamfer(10), -Vector3d::UnitZ(), Vector3d::UnitX()}},
        {"mirrored through a mapped item", {"mirrored", chamfer(10), Vector3d::UnitZ(), Vector3d::UnitX(), true, true}},
    };
    for (const Same& c : same) {
        SCOPED_TRACE(c.what);
        const std::vector<Plate> plates = {{"first", chamfer(10)}, c.copy};
        QTemporaryDir dir;
        const Outcome run = ifc2nc1::testy::convert_model(plates_model(plates), dir.path());
        EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
        EXPECT_EQ(run.csv.rows.size(), 1u) << run.all_text.toStdString();
        expect_written_as_stated(run, plates, 1);
    }
}

namespace {

// An IPE 300 (or another I) member along world x, its own feature at its
// far end: a notch 15 across x 40 along out of a flange tip, a snipe of its
// flange tip 20 x 20, an end cut at `angle` degrees (the far end one
// plane), or a bolt M16 through a flange (`bolt`: its x along the member,
// y across the flange from the web, the top flange or the bottom).
struct Member {
    std::string guid;
    std::string feature;  // "", "notch", "snipe", "cut"
    double angle = 0;
    bool end_for_end = false;  // modelled from its far end back
    double length = 6000;
    std::string section = "IFCISHAPEPROFILEDEF(.AREA.,'IPE300',$,150.,300.,7.1,10.7,15.)";
    double height = 300, width = 150;
    struct Bolt {
        double x = 0, y = 0;
        bool top = true;
        bool opening = false;  // a round opening of 18, not a bolt
    };
    std::vector<Bolt> bolts;
};

std::string members_model(const std::vector<Member>& members) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int k = 0;
    for (const Member& b : members) {
        const double L = b.length, H = b.height, W = b.width;
        // The extrusion runs along local z (the profile's x across the
        // flanges, its y up), the local placement turns it onto world x
        // (from its far end back where it is modelled end for end).
        const double y0 = 1000.0 * k++;
        const int place =
            b.end_for_end ? m.local({L, y0, 0}, {-1, 0, 0}, {0, -1, 0}) : m.local({0, y0, 0}, {1, 0, 0}, {0, 1, 0});
        const auto local = [](double along, double across, double up) { return Vector3d(across, up, along); };
        const auto point2 = [&](double x, double y) {
            return m.add("IFCCARTESIANPOINT((" + Model::num(x) + "," + Model::num(y) + "))");
        };
        int item = m.extrusion(m.add(b.section), b.feature == "cut" ? L + W : L);
        std::string type = "SweptSolid";
        if (b.feature == "cut") {
            // The far end one plane through the middle of the end, turned
            // about the web's normal by the angle.
            const double a = b.angle * std::numbers::pi / 180;
            const int plane =
                m.add("IFCPLANE(" + Model::ref(m.axes(local(L, 0, 0), {0, std::sin(a), std::cos(a)}, {1, 0, 0})) + ")");
            const int half = m.add("IFCHALFSPACESOLID(" + Model::ref(plane) + ",.F.)");
            item = m.add("IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.," + Model::ref(item) + "," + Model::ref(half) + ")");
            type = "Clipping";
        }
        const int el = m.element("IFCBEAM", b.guid, "'BEAM'", m.body({item}, type), "'B1'", place);
        m.material({el}, steel);
        int n = 0;
        const auto opening = [&](int solid) {
            const std::string tag = b.guid + "-" + std::to_string(n++);
            const int o = m.element("IFCOPENINGELEMENT", tag + "o", "$", m.body({solid}), "$", place);
            m.add("IFCRELVOIDSELEMENT('" + tag + "v',$,$,$," + Model::ref(el) + "," + Model::ref(o) + ")");
        };
        if (b.feature == "notch") {
            // 15 in from the tip of the top flange, 40 from the end, through it.
            const int r =
                m.add("IFCRECTANGLEPROFILEDEF(.AREA.,$," +
                      Model::ref(m.add("IFCAXIS2PLACEMENT2D(" + Model::ref(point2(W / 2 - 2.5, H / 2 - 5)) + ",$)")) +
                      ",25.,40.)");
            opening(m.extrusion(r, 60, {0, 0, 1}, m.axes(local(L - 40, 0, 0))));
        } else if (b.feature == "snipe") {
            // The top flange's tip cut off at the end along a line from 20
            // in across the end to 20 back along the tip: a triangle in the
            // flange's plane (profile x across, y back along the member),
            // through its thickness.
            std::vector<int> pts;
            for (const Vector2d& p : std::vector<Vector2d>{{W / 2 - 25, -5}, {W / 2 + 5, -5}, {W / 2 + 5, 25}})
                pts.push_back(point2(p.x(), p.y()));
            pts.push_back(pts.front());
            const int tri = m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," +
                                  Model::ref(m.add("IFCPOLYLINE(" + Model::refs(pts) + ")")) + ")");
            opening(m.extrusion(tri, 40, {0, 0, 1}, m.axes(local(L, 0, H / 2 - 30), {0, 1, 0}, {1, 0, 0})));
        }
        for (const Member::Bolt& bolt : b.bolts) {
            const double up = bolt.top ? H / 2 : -H / 2;
            if (bolt.opening) {
                opening(m.extrusion(m.circle(9), 60, {0, 0, 1},
                                    m.axes(local(bolt.x, bolt.y, up - 30), {0, 1, 0}, {1, 0, 0})));
                continue;
            }
            // The bolt stands in the world: the member's frame mapped by hand.
            const Vector3d at =
                b.end_for_end ? Vector3d(L - bolt.x, y0 - bolt.y, up - 30) : Vector3d(bolt.x, y0 + bolt.y, up - 30);
            const int f = m.element("IFCMECHANICALFASTENER", b.guid + "-b" + std::to_string(n++), "'BOLT'",
                                    m.body({m.extrusion(m.circle(8), 60)}), "$", m.local(at), ",$,$");
            m.pset({f}, "Tekla Bolt",
                   {{"Bolt size", "IFCLABEL('16')"}, {"Bolt hole diameter", "IFCLENGTHMEASURE(18.)"}});
        }
    }
    return m.text();
}

// The spread along the member of the far end of an NC1's web outline: how
// far the end cut leans over the web's height.
double end_lean(const Nc1& w) {
    const auto it = w.ak.find("v");
    if (it == w.ak.end()) return -1;
    double lo = 1e300, hi = -1e300;
    for (const Vector2d& p : it->second)
        if (p.x() > w.length / 2) {
            lo = std::min(lo, p.x());
            hi = std::max(hi, p.x());
        }
    return hi - lo;
}

}  // namespace

// An IPE 300 x 6000 of its mark's with a notch 15 x 40 out of a flange
// tip, a snipe of a flange tip, or its far end cut at 1 or 3 degrees: a
// part of its own in either order (such a member was once counted in the
// plain one's quantity), each NC1 with its own outline: the flanges' area
// less the notch or the snipe, the web's end leaning by its height times
// the tangent of the angle. A copy modelled from its far end back is the
// same part.
TEST(IfcSameParts, AMemberOfAnotherEndIsAPartOfItsOwn) {
    // The AK of web and flanges, plain; of an end cut through the middle of
    // the end, the web's (where on its thickness a flange's outline is
    // taken is the writer's).
    const double full = 6000.0 * 300 + 2 * 6000.0 * 150;
    const struct Case {
        const char* what;
        Member other;
        double area, lean;
        QString face;  // the face whose outline's area is held, all when empty
    } cases[] = {
        {"a notch of a flange tip", {"notch", "notch"}, full - 15 * 40, 0, {}},
        {"a snipe of a flange tip", {"snipe", "snipe"}, full - 20 * 20 / 2.0, 0, {}},
        {"an end cut at 1 degree", {"cut1", "cut", 1}, 6000.0 * 300, 300 * std::tan(std::numbers::pi / 180), "v"},
        {"an end cut at 3 degrees", {"cut3", "cut", 3}, 6000.0 * 300, 300 * std::tan(3 * std::numbers::pi / 180), "v"},
    };
    for (const Case& c : cases)
        in_both_orders(c.what, Member{"plain"}, c.other, members_model, [&](const Outcome& run, const auto&) {
            EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
            ASSERT_EQ(run.csv.rows.size(), 2u) << run.all_text.toStdString();
            ASSERT_NE(run.nc1_of.at("plain"), run.nc1_of.at(c.other.guid)) << run.all_text.toStdString();
            const Nc1 mine = read_nc1(run.nc1_of.at("plain")), its = read_nc1(run.nc1_of.at(c.other.guid));
            EXPECT_EQ(mine.qty, 1);
            EXPECT_EQ(its.qty, 1);
            EXPECT_NEAR(mine.ak_area(c.face), c.face.isEmpty() ? full : 6000.0 * 300, 1.0);
            EXPECT_NEAR(its.ak_area(c.face), c.area, 1.0);
            EXPECT_NEAR(end_lean(mine), 0.0, 0.05);
            EXPECT_NEAR(end_lean(its), c.lean, 0.05);
        });
    Member back{"back", "notch"};
    back.end_for_end = true;
    QTemporaryDir dir;
    const Outcome run = ifc2nc1::testy::convert_model(members_model({{"first", "notch"}, back}), dir.path());
    EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
    ASSERT_EQ(run.csv.rows.size(), 1u) << run.all_text.toStdString();
    const Nc1 w = read_nc1(run.nc1_of.at("back"));
    EXPECT_EQ(w.qty, 2);
    EXPECT_NEAR(w.ak_area(), full - 15 * 40, 1.0);
}

// Two IPE 200 x 3000 of one mark with one M16 bolt (hole 18) through the
// top flange 500 from the start and 30 to one side of the web: the second
// beam's bolt 30 to the other side, or through the bottom flange, is a
// mirror image of the first, a part of its own (once counted in the first
// one's quantity: only the bolt's axis line was compared, not where it cuts
// the part); the same layout made with openings; a beam turned end for end
// with its bolt at its own place is the same part. Each NC1 holds one hole
// Ø18 on a flange, 500 from an end, 20 or 80 across the flange.
TEST(IfcSameParts, AMirrorImageBoltIsAPartOfItsOwn) {
    const auto beam = [](const char* guid, double y, bool top, bool opening, bool back = false) {
        Member b{guid};
        b.length = 3000;
        b.section = "IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)";
        b.height = 200;
        b.width = 100;
        b.end_for_end = back;
        b.bolts = {{500, y, top, opening}};
        return b;
    };
    const struct Case {
        const char* what;
        std::vector<Member> members;
        size_t parts;
    } cases[] = {
        {"the bolt on the other side of the web", {beam("b1", 30, true, false), beam("b2", -30, true, false)}, 2},
        {"the bolt through the other flange", {beam("b1", 30, true, false), beam("b2", 30, false, false)}, 2},
        {"openings on either side of the web", {beam("b1", 30, true, true), beam("b2", -30, true, true)}, 2},
        {"the beam turned end for end", {beam("b1", 30, true, false), beam("b2", 30, true, false, true)}, 1},
    };
    for (const Case& c : cases)
        in_both_orders(c.what, c.members[0], c.members[1], members_model,
                       [&](const Outcome& run, const std::vector<Member>& members) {
                           EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
                           ASSERT_EQ(run.csv.rows.size(), c.parts) << run.all_text.toStdString();
                           for (const Member& b : members) {
                               const Nc1 w = read_nc1(run.nc1_of.at(b.guid));
                               EXPECT_EQ(w.qty, c.parts == 1 ? 2 : 1) << b.guid;
                               ASSERT_EQ(w.holes.size(), 1u) << b.guid;
                               const Nc1::Hole& h = w.holes.front();
                               EXPECT_TRUE(h.face == "o" || h.face == "u") << h.face.toStdString();
                               EXPECT_NEAR(std::min(h.x, w.length - h.x), 500, 0.01);
                               EXPECT_NEAR(std::min(h.y, 100 - h.y), 20, 0.01);
                               EXPECT_NEAR(h.d, 18, 0.01);
                           }
                           if (c.parts == 2 && !c.members[0].bolts[0].opening)
                               EXPECT_TRUE(run.all_text.contains("has a hole Ø18 (bolt BOLT) at "))
                                   << run.all_text.toStdString();
                       });
}

// A plate 400.5 (or 400.2, or 400.02) long under the mark of plates 400
// long is a part of its own: the NC1 holds lengths to 0.01 mm, and the
// quantity of the 400 mm plates' file would give it the wrong length (it
// once did, folded into them by the volume and the box). A plate 400.004
// long is written as 400.00: one part.
TEST(IfcSameParts, LengthsAreHeldAtTheNc1sOwnPrecision) {
    const struct Case {
        double length;
        size_t parts;
    } cases[] = {{400.5, 2}, {400.2, 2}, {400.02, 2}, {400.004, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<Plate> plates = {{"p400", rect(400, 200)}, {"other", rect(c.length, 200)}};
        QTemporaryDir dir;
        const Outcome run = ifc2nc1::testy::convert_model(plates_model(plates), dir.path());
        EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
        ASSERT_EQ(run.csv.rows.size(), c.parts) << run.all_text.toStdString();
        EXPECT_NEAR(read_nc1(run.nc1_of.at("p400")).length, 400.0, 1e-9);
        EXPECT_NEAR(read_nc1(run.nc1_of.at("other")).length, c.parts == 2 ? c.length : 400.0, 1e-9);
        EXPECT_EQ(read_nc1(run.nc1_of.at("other")).qty, c.parts == 2 ? 1 : 2);
        if (c.parts == 2)
            EXPECT_TRUE(run.all_text.contains(
                QStringLiteral("instance other is %1 mm long, instance p400 400.00 mm").arg(c.length, 0, 'f', 2)))
                << run.all_text.toStdString();
    }
}

// Two SHS 80 x 4 columns 3000 long without a mark, the second modelled from
// its top down (its extrusion from a placement at the top, against its
// direction): the same shape, one automatic mark of quantity 2 (they once
// carried two).
TEST(IfcSameParts, IdenticalColumnsModelledFromTheTopDownShareOneMark) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    for (const bool down : {false, true}) {
        const int prof = m.add("IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,'SHS80*4',$,80.,80.,4.,$,$)");
        const int ext = down ? m.extrusion(prof, 3000, {0, 0, -1}, m.axes({0, 0, 3000})) : m.extrusion(prof, 3000);
        const int el = m.element("IFCCOLUMN", down ? "down" : "up", "'COLUMN'", m.body({ext}), "$",
                                 m.local({down ? 2000.0 : 0.0, 0, 0}));
        m.material({el}, steel);
    }
    QTemporaryDir dir;
    const Outcome run = ifc2nc1::testy::convert_model(m.text(), dir.path());
    EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
    ASSERT_EQ(run.csv.rows.size(), 1u) << run.all_text.toStdString();
    EXPECT_EQ(run.nc1_of.at("up"), run.nc1_of.at("down"));
    const Nc1 w = read_nc1(run.nc1_of.at("up"));
    EXPECT_EQ(w.qty, 2);
    EXPECT_EQ(w.code, "M");
    EXPECT_NEAR(w.length, 3000, 1e-9);
}

}  // namespace same_part_test
