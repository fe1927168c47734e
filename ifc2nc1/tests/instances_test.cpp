// The instances of one mark through the ifc2nc1 program: plates and IPE
// members written with their openings and bolts, one instance differing
// from the others by a hole, a bolt, a record or a dimension. Every NC1 the
// program writes is held against the instances it counts, as the file
// states them: its quantity, its length and width and its holes (their
// diameters, their distances from the part's middle and from each other,
// which no choice of the NC1 frame changes).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <Eigen/Geometry>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/json.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"

namespace instances_test {

using Eigen::Vector2d;
using Eigen::Vector3d;
using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;
using ifc2nc1::testy::slurp;
using modeltest::Model;

namespace {

struct Hole {
    double x = 0, y = 0, d = 0;  // in the part's own frame: a plate's middle, a member's start on its web
    // A square opening of side d turned by `turn` degrees about its centre
    // (a plate's only), not a round hole.
    bool square = false;
    double turn = 0;
};

// One instance as the file states it.
struct Inst {
    std::string guid;
    std::string kind = "plate";  // "plate" 400 x 200 x 10, "ipe" IPE 200 x 2000 along x, "shs" SHS 80x4 x 3000 up
    double length = 400, width = 200;
    double thickness = 10;                           // a plate's
    double ipe_h = 200, ipe_b = 100, ipe_tw = 5.6, ipe_tf = 8.5;  // a member's section
    double wall = 4;                                 // a hollow section's
    bool turned = false;          // its body modelled in local axes turned a quarter about z
    bool mirrored = false;        // its body a mapped item mirrored about its own y-z plane
    // Its body written otherwise, the same solid at the same place: a plate's
    // rectangle as width x length under axes turned a quarter about z, a
    // member's profile turned a quarter by its own placement.
    bool other_axes = false;
    std::vector<Hole> holes;      // openings through it
    std::vector<Vector2d> bolts;  // M20 shanks (hole 22) through it, in its own frame
    std::string damage;           // "profile", "extrusion", "point": that record written with one value more
    // Its first bolt's record: "record" (a decimal comma in its diameter,
    // a value more), "placement" (a value more), "diameter" (the text 'M20'
    // for its diameter, no size in its property set).
    std::string bolt_damage;
    std::string grade = "S355J2";  // the material it is associated with
};

// The model: every instance placed 1000 mm apart along world x, with the
// tag P1 (or, untagged, the name PLATE alone), its openings as products of
// their own and its bolts as fasteners. The records the instances' bodies
// rest on are returned by guid.
std::string model_of(const std::vector<Inst>& insts, bool tagged, std::map<std::string, int>* records = nullptr) {
    Model m;
    std::map<std::string, int> material_of;
    int k = 0;
    for (const Inst& in : insts) {
        const Vector3d at(1000.0 * k++, 0, 0);
        const Vector3d xdir = in.turned ? Vector3d(0, 1, 0) : Vector3d(1, 0, 0);
        int prof;
        const std::string quarter =
            in.other_axes ? Model::ref(m.add("IFCAXIS2PLACEMENT2D(" + Model::ref(m.add("IFCCARTESIANPOINT((0.,0.))")) +
                                             "," + Model::ref(m.add("IFCDIRECTION((0.,1.))")) + ")"))
                          : "$";
        if (in.kind == "ipe") {
            prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200'," + quarter + "," + Model::num(in.ipe_b) + "," +
                         Model::num(in.ipe_h) + "," + Model::num(in.ipe_tw) + "," + Model::num(in.ipe_tf) + ",12.)");
        } else if (in.kind == "shs") {
            prof = m.add("IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,'SHS80*4'," + quarter + ",80.,80.," +
                         Model::num(in.wall) + ",$,$)");
        } else if (in.other_axes) {
            prof = m.rect(in.width, in.length);
        } else if (in.damage == "profile") {
            // "200,5": a decimal comma makes a sixth value.
            prof = m.add("IFCRECTANGLEPROFILEDEF(.AREA.,$,$," + Model::num(in.length) + ",200,5)");
        } else {
            prof = m.rect(in.length, in.width);
        }
        // A member runs along its extrusion; a plate is its profile extruded 10 thick.
        const double depth = in.kind == "plate" ? in.thickness : in.length;
        const int origin = in.damage == "point" ? m.add("IFCCARTESIANPOINT((0.,0.,0.,0.))") : m.point({0, 0, 0});
        const Vector3d z = in.kind == "ipe" ? Vector3d(1, 0, 0) : Vector3d(0, 0, 1);
        const Vector3d x = in.kind == "ipe"                      ? Vector3d(0, 1, 0)
                           : in.kind == "plate" && in.other_axes ? Vector3d(0, 1, 0)
                                                                 : xdir;
        const int pos = m.add("IFCAXIS2PLACEMENT3D(" + Model::ref(origin) + "," + Model::ref(m.direction(z)) + "," +
                              Model::ref(m.direction(x)) + ")");
        const std::string tail = in.damage == "extrusion" ? ",0.)" : ")";
        const int ext = m.add("IFCEXTRUDEDAREASOLID(" + Model::ref(prof) + "," + Model::ref(pos) + "," +
                              Model::ref(m.direction({0, 0, 1})) + "," + Model::num(depth) + tail);
        const char* cls = in.kind == "ipe" ? "IFCBEAM" : in.kind == "shs" ? "IFCCOLUMN" : "IFCPLATE";
        const char* name = in.kind == "ipe" ? "'BEAM'" : in.kind == "shs" ? "'COLUMN'" : "'PLATE'";
        int item = ext;
        if (in.mirrored) {
            // x to -x, y and z kept: a left-handed operator.
            const int rep = m.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(" + Model::ref(ext) + "))");
            const int map =
                m.add("IFCREPRESENTATIONMAP(" + Model::ref(m.axes({0, 0, 0})) + "," + Model::ref(rep) + ")");
            const int op = m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D(" + Model::ref(m.direction({-1, 0, 0})) + "," +
                                 Model::ref(m.direction({0, 1, 0})) + "," + Model::ref(m.point({0, 0, 0})) + ",$," +
                                 Model::ref(m.direction({0, 0, 1})) + ")");
            item = m.add("IFCMAPPEDITEM(" + Model::ref(map) + "," + Model::ref(op) + ")");
        }
        const int el =
            m.element(cls, in.guid, name, m.body({item}, in.mirrored ? "MappedRepresentation" : "SweptSolid"),
                      tagged ? "'P1'" : "$", m.local(at));
        if (!material_of.count(in.grade)) material_of[in.grade] = m.add("IFCMATERIAL('" + in.grade + "')");
        m.material({el}, material_of.at(in.grade));
        if (records) (*records)[in.guid] = in.damage == "point" ? origin : in.damage == "extrusion" ? ext : prof;
        // The part's own frame in the world: a plate's middle (x along its
        // length), a member's start (x along it, y across its web).
        auto world = [&](double u, double v, double w) -> Vector3d {
            if (in.kind == "ipe") return at + Vector3d(u, w, v);
            return at + u * xdir + v * Vector3d::UnitZ().cross(xdir) + w * Vector3d::UnitZ();
        };
        int n = 0;
        for (const Hole& h : in.holes) {
            // A cylinder through the thickness (through the web of a member).
            const Vector3d axis = in.kind == "ipe" ? Vector3d(0, 1, 0) : Vector3d(0, 0, 1);
            const Vector3d from = in.kind == "ipe" ? world(h.x, h.y, -20) : world(h.x, h.y, -5);
            const Vector3d ref = axis.cross(Vector3d::UnitX()).norm() > 0.5 ? Vector3d::UnitX() : Vector3d::UnitY();
            const double a = h.turn * std::numbers::pi / 180;
            const Vector3d turned = std::cos(a) * xdir + std::sin(a) * Vector3d::UnitZ().cross(xdir);
            const int cyl = h.square ? m.extrusion(m.rect(h.d, h.d), 40, {0, 0, 1}, m.axes(from - at, axis, turned))
                                     : m.extrusion(m.circle(h.d / 2), 40, {0, 0, 1}, m.axes(from - at, axis, ref));
            const int o = m.element("IFCOPENINGELEMENT", in.guid + "-o" + std::to_string(n), "$", m.body({cyl}), "$",
                                    m.local(at));
            m.add("IFCRELVOIDSELEMENT('" + in.guid + "-v" + std::to_string(n++) + "',$,$,$," + Model::ref(el) + "," +
                  Model::ref(o) + ")");
        }
        for (size_t kb = 0; kb < in.bolts.size(); ++kb) {
            const Vector2d& b = in.bolts[kb];
            const std::string damage = kb == 0 ? in.bolt_damage : "";
            const int shank = m.extrusion(m.circle(10), 60);
            int place = m.local(world(b.x(), b.y(), -25));
            if (damage == "placement") {
                const int axes =
                    m.add("IFCAXIS2PLACEMENT3D(" + Model::ref(m.point(world(b.x(), b.y(), -25))) + ",$,$)");
                place = m.add("IFCLOCALPLACEMENT($," + Model::ref(axes) + ",$)");
            }
            const std::string size = damage == "record" ? ",20,5,60." : damage == "diameter" ? ",'M20',60." : ",$,$";
            const int bolt = m.element("IFCMECHANICALFASTENER", in.guid + "-b" + std::to_string(n++), "'BOLT'",
                                       m.body({shank}), "$", place, size);
            if (damage == "diameter") m.pset({bolt}, "Tekla Bolt", {{"Bolt hole diameter", "IFCLENGTHMEASURE(22.)"}});
            else
                m.pset({bolt}, "Tekla Bolt",
                       {{"Bolt size", "IFCLABEL('20')"}, {"Bolt hole diameter", "IFCLENGTHMEASURE(22.)"}});
            if (records && !damage.empty()) (*records)[in.guid] = damage == "placement" ? place : bolt;
        }
    }
    return m.text();
}

// What a part's holes are, whatever frame the NC1 puts it in: the
// diameters with their distances from the part's middle (a member's: from
// the middle of its length and of its web's height), and the distances of
// every pair, each to 0.1 mm.
struct Pattern {
    double length = 0, width = 0;
    std::multiset<std::pair<long, long>> from_middle;  // (d, distance) in 0.1 mm
    std::multiset<long> pairs;
    bool operator==(const Pattern&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pattern& p) {
    os << p.length << " x " << p.width << ":";
    for (const auto& [d, r] : p.from_middle) os << " d" << d / 10.0 << "@" << r / 10.0;
    return os;
}

long tenths(double v) { return std::lround(v * 10); }

Pattern pattern(double length, double width, const std::vector<Hole>& holes) {
    Pattern p;
    p.length = length;
    p.width = width;
    for (size_t i = 0; i < holes.size(); ++i) {
        p.from_middle.insert({tenths(holes[i].d), tenths(std::hypot(holes[i].x, holes[i].y))});
        for (size_t j = i + 1; j < holes.size(); ++j)
            p.pairs.insert(tenths(std::hypot(holes[i].x - holes[j].x, holes[i].y - holes[j].y)));
    }
    return p;
}

// The file's truth of an instance (its round holes and bolt holes; a
// square opening is a contour of the NC1, held by the instance check).
Pattern truth(const Inst& in) {
    std::vector<Hole> all;
    for (const Hole& h : in.holes)
        if (!h.square) all.push_back(in.kind == "ipe" ? Hole{h.x - in.length / 2, h.y, h.d} : h);
    for (const Vector2d& b : in.bolts) all.push_back({b.x(), b.y(), 22.0});
    return pattern(in.length, in.kind == "ipe" ? 200.0 : in.kind == "shs" ? 80.0 : in.width, all);
}

// What an NC1 file states: its quantity and its part's pattern (holes
// from the middle of the length and of the face's height).
struct Written {
    int qty = 0;
    Pattern part;
};
Written written(const QString& path) {
    const QStringList lines = QString::fromLatin1(slurp(path)).split("\r\n");
    Written w;
    if (lines.size() < 12) return w;
    w.qty = lines[7].trimmed().toInt();
    const bool member = lines[9].trimmed() == "I";
    const double length = lines[10].toDouble(), height = lines[11].toDouble();
    std::vector<Hole> holes;
    for (qsizetype i = lines.indexOf("BO") + 1; i > 0 && i < lines.size() && lines[i].startsWith("  "); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        if (f.size() < 4) continue;
        QString x = f[1];
        x.remove(QRegularExpression("[a-z]$"));
        holes.push_back({x.toDouble() - length / 2, f[2].toDouble() - height / 2, f[3].toDouble()});
    }
    w.part = pattern(length, member ? height : height, holes);
    return w;
}

using ifc2nc1::testy::Outcome;

Outcome convert(const std::string& text, const QString& dir) { return ifc2nc1::testy::convert_model(text, dir); }

// Every instance is counted in exactly one NC1, and every NC1 holds the
// instances it counts as the file states them: its quantity is their
// number, its part is each one's. Empty when it holds, else what does not.
std::string written_as_stated(const Outcome& run, const std::vector<Inst>& insts) {
    std::map<QString, int> counted;
    for (const Inst& in : insts) {
        const auto it = run.nc1_of.find(in.guid);
        if (it == run.nc1_of.end() || it->second.isEmpty()) return in.guid + " is in no NC1";
        ++counted[it->second];
    }
    for (const Inst& in : insts) {
        const QString nc1 = run.nc1_of.at(in.guid);
        const Written w = written(nc1);
        if (w.qty != counted[nc1])
            return nc1.toStdString() + " counts " + std::to_string(w.qty) + " of " + std::to_string(counted[nc1]);
        if (!(w.part == truth(in))) {
            std::ostringstream os;
            os << in.guid << " is written as " << w.part << " but is " << truth(in);
            return os.str();
        }
    }
    return {};
}

const std::vector<Hole> kHoles = {{-150, -50, 22}, {150, -50, 22}, {-150, 50, 22}, {150, 50, 22}};

}  // namespace

// Two instances of one mark, the second differing from the first by one
// hole or bolt (or not at all, or only in the local axes it is modelled in),
// in both orders, tagged and untagged: every instance is written with its
// own holes, and one that differs is a part of its own whose row names it.
TEST(IfcInstances, EveryInstanceIsWrittenWithItsOwnHoles) {
    Inst plain{"plain"};
    plain.holes = kHoles;
    plain.bolts = {{0, -60}, {0, 60}};
    auto with = [&](const char* guid, auto change) {
        Inst i = plain;
        i.guid = guid;
        change(i);
        return i;
    };
    Inst ipe{"ipe-plain", "ipe", 2000};
    Inst shs{"shs-plain", "shs", 3000};
    const struct Case {
        const char* name;
        Inst other;
        Inst first;
        bool one_part;
    } cases[] = {
        {"the same plate", with("same", [](Inst&) {}), plain, true},
        {"the same plate, turned in its local axes", with("turned", [](Inst& i) { i.turned = true; }), plain, true},
        {"an extra hole of 14",
         with("extra-14",
              [](Inst& i) {
                  i.holes.push_back({0, 0, 14});
              }),
         plain, false},
        {"an extra hole of 13",
         with("extra-13",
              [](Inst& i) {
                  i.holes.push_back({60, 20, 13});
              }),
         plain, false},
        {"a hole of 18 for one of 22", with("d18", [](Inst& i) { i.holes[0].d = 18; }), plain, false},
        // A square opening against the same square, and against the square
        // turned by 45 degrees about its centre: one length of rim about one
        // centre.
        {"the same square opening",
         with("square",
              [](Inst& i) {
                  i.holes.push_back({0, 0, 12, true});
              }),
         with("square-first",
              [](Inst& i) {
                  i.holes.push_back({0, 0, 12, true});
              }),
         true},
        {"a square opening turned by 45 degrees",
         with("square-turned",
              [](Inst& i) {
                  i.holes.push_back({0, 0, 12, true, 45});
              }),
         with("square-plain",
              [](Inst& i) {
                  i.holes.push_back({0, 0, 12, true});
              }),
         false},
        {"a turned copy with an extra hole",
         with("turned-extra",
              [](Inst& i) {
                  i.turned = true;
                  i.holes.push_back({100, 0, 14});
              }),
         plain, false},
        {"an extra bolt",
         with("extra-bolt",
              [](Inst& i) {
                  i.bolts.push_back({100, 0});
              }),
         plain, false},
        {"a bolt moved by 40", with("moved-bolt", [](Inst& i) { i.bolts[1].x() += 40; }), plain, false},
        // Modelled with their extrusions turned about their axes, untagged
        // they once came out under two automatic marks.
        {"identical SHS columns, one turned about its axis",
         [&] {
             Inst i = shs;
             i.guid = "shs-turned";
             i.turned = true;
             return i;
         }(),
         shs, true},
        // The same solids written in other terms: a 200 x 400 rectangle
        // under axes turned back, a square tube's profile turned by its own
        // placement.
        {"the same plate, its rectangle written 200 x 400 in turned axes",
         with("other-axes", [](Inst& i) { i.other_axes = true; }), plain, true},
        {"identical SHS columns, one's profile turned by its placement",
         [&] {
             Inst i = shs;
             i.guid = "shs-profile-turned";
             i.other_axes = true;
             return i;
         }(),
         shs, true},
        {"an IPE 200 with a web hole of 22",
         [&] {
             Inst i = ipe;
             i.guid = "ipe-hole";
             i.holes = {{500, 0, 22}};
             return i;
         }(),
         ipe, false},
    };
    for (const Case& c : cases)
        for (const bool tagged : {true, false})
            for (const bool swap : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (tagged ? ", tagged" : ", untagged") << (swap ? ", the other first" : ""));
                const std::vector<Inst> insts =
                    swap ? std::vector<Inst>{c.other, c.first} : std::vector<Inst>{c.first, c.other};
                QTemporaryDir dir;
                const Outcome run = convert(model_of(insts, tagged), dir.path());
                EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
                EXPECT_EQ(written_as_stated(run, insts), "") << run.all_text.toStdString();
                ASSERT_EQ(run.csv.rows.size(), c.one_part ? 1u : 2u) << run.all_text.toStdString();
                if (!c.one_part) {
                    // The later part's row names the instance that is not the first's part.
                    const Inst& later = swap ? c.first : c.other;
                    const Inst& first = swap ? c.other : c.first;
                    EXPECT_TRUE(run.all_text.contains(QString::fromStdString("instance " + later.guid + " ")) &&
                                run.all_text.contains(QString::fromStdString(first.guid)))
                        << run.all_text.toStdString();
                }
            }
}

// A plate whose body is a mirrored copy (its faces' planes in left-handed
// axes) is the plate it is, with its holes, under its own mark or none; it
// was refused as a plate "with 0 separate outlines".
TEST(IfcInstances, AMirroredBodyIsThePlateItIs) {
    Inst mirrored{"mirrored"};
    mirrored.mirrored = true;
    mirrored.holes = kHoles;
    mirrored.holes.push_back({60, 20, 13});
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "tagged" : "untagged");
        QTemporaryDir dir;
        const Outcome run = convert(model_of({mirrored}, tagged), dir.path());
        EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
        ASSERT_EQ(run.csv.rows.size(), 1u) << run.all_text.toStdString();
        EXPECT_EQ(run.csv.rows[0].value(run.csv.head.indexOf("status")), "OK") << run.all_text.toStdString();
        EXPECT_EQ(written_as_stated(run, {mirrored}), "") << run.all_text.toStdString();
    }
}

// The plates of one mark, one figure of one instance changed at a time: a
// hole added, removed, resized or moved, a bolt added or moved, a value
// added to a record, a dimension. The run ends with exit 0 only where every
// written NC1 holds every instance as the file states it; otherwise a row
// names the instance or the record.
TEST(IfcInstances, OneFigureOfOneInstanceChangedIsWrittenAsStatedOrNamed) {
    Inst base{"p"};
    base.holes = kHoles;
    base.bolts = {{0, -60}, {0, 60}};
    const struct Mutation {
        const char* name;
        std::function<void(Inst&)> change;
    } mutations[] = {
        {"none", [](Inst&) {}},
        {"a hole added",
         [](Inst& i) {
             i.holes.push_back({0, 0, 17});
         }},
        {"a hole removed", [](Inst& i) { i.holes.pop_back(); }},
        {"a hole resized by 1", [](Inst& i) { i.holes[1].d = 21; }},
        {"a hole moved by 2", [](Inst& i) { i.holes[2].x += 2; }},
        {"a hole moved by 100", [](Inst& i) { i.holes[2].x += 100; }},
        {"a bolt added",
         [](Inst& i) {
             i.bolts.push_back({-100, 0});
         }},
        {"a bolt removed", [](Inst& i) { i.bolts.pop_back(); }},
        {"a bolt moved by 5", [](Inst& i) { i.bolts[0].y() += 5; }},
        {"a value added to its profile", [](Inst& i) { i.damage = "profile"; }},
        {"a value added to its extrusion", [](Inst& i) { i.damage = "extrusion"; }},
        {"a coordinate added to its point", [](Inst& i) { i.damage = "point"; }},
        {"a decimal comma in a bolt's diameter", [](Inst& i) { i.bolt_damage = "record"; }},
        {"a value added to a bolt's placement", [](Inst& i) { i.bolt_damage = "placement"; }},
        {"a bolt's diameter the text 'M20'", [](Inst& i) { i.bolt_damage = "diameter"; }},
        {"its length 401", [](Inst& i) { i.length = 401; }},
        {"its width 201", [](Inst& i) { i.width = 201; }},
    };
    for (const Mutation& mu : mutations) {
        SCOPED_TRACE(mu.name);
        std::vector<Inst> insts;
        for (const char* g : {"p-1", "p-2", "p-3"}) {
            Inst i = base;
            i.guid = g;
            insts.push_back(i);
        }
        mu.change(insts[1]);
        std::map<std::string, int> records;
        QTemporaryDir dir;
        const Outcome run = convert(model_of(insts, true, &records), dir.path());
        const std::string why = written_as_stated(run, insts);
        if (run.rc == 0) {
            EXPECT_EQ(why, "") << run.all_text.toStdString();
        } else {
            // Not written as stated: a row says which instance, or which record.
            const QString record = QStringLiteral("#%1=").arg(records.at("p-2"));
            EXPECT_TRUE(run.all_text.contains("p-2") || run.all_text.contains(record)) << run.all_text.toStdString();
        }
        if (std::string(mu.name) == "none") {
            EXPECT_EQ(run.rc, 0);
            EXPECT_EQ(run.csv.rows.size(), 1u);
        } else if (!insts[1].damage.empty()) {
            // A damaged record is a damaged product: an ERROR row of its own,
            // under the product's own mark.
            EXPECT_EQ(run.rc, 1);
            EXPECT_TRUE(run.all_text.contains(QStringLiteral("#%1=").arg(records.at("p-2"))))
                << run.all_text.toStdString();
            bool error_row = false;
            for (const QStringList& row : run.csv.rows)
                error_row = error_row || (row.value(run.csv.head.indexOf("status")) == "ERROR" &&
                                          row.value(run.csv.head.indexOf("mark")) == "P1");
            EXPECT_TRUE(error_row) << run.all_text.toStdString();
        } else if (!insts[1].bolt_damage.empty()) {
            // A bolt that cannot be read cuts no hole: the part it may pass
            // through is an ERROR row naming its record, never a part short
            // of a hole.
            EXPECT_EQ(run.rc, 1);
            EXPECT_TRUE(run.all_text.contains(QStringLiteral("#%1=").arg(records.at("p-2"))))
                << run.all_text.toStdString();
            for (const QStringList& row : run.csv.rows)
                if (row.value(run.csv.head.indexOf("status")) == "OK")
                    EXPECT_EQ(row.value(run.csv.head.indexOf("qty")), "2") << run.all_text.toStdString();
        } else {
            // Every other change is a part of its own, written as stated.
            EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
            EXPECT_EQ(run.csv.rows.size(), 2u) << run.all_text.toStdString();
        }
    }
}

// One mark whose instances are associated with materials of other grades:
// each grade is a part of its own, its NC1 in that grade counting its own
// instances, and every row of the mark names the grades that differ, with
// the instance check and without it (a grade is no shape to compare). A
// grade written two ways ("STEEL/S355J2") is one grade, one part. Within a
// grade, another shape is a part of its own as ever.
TEST(IfcInstances, AMarkOfTwoGradesIsAPartPerGrade) {
    const struct Case {
        const char* name;
        std::vector<std::string> grades;  // of p-1, p-2, ...
        int other_shape;                  // the instance with a hole fewer, or -1
        size_t parts, unchecked_parts;    // the rows with the instance check and without it
    } cases[] = {
        {"two grades", {"S355J2", "S235JR"}, -1, 2, 2},
        {"the first grade on both sides of the second", {"S355J2", "S235JR", "S355J2"}, -1, 2, 2},
        {"another shape in the first grade", {"S355J2", "S235JR", "S355J2"}, 2, 3, 2},
        {"one grade written two ways", {"S355J2", "STEEL/S355J2"}, -1, 1, 1},
    };
    auto grade_of = [](const std::string& material) {
        return QString::fromStdString(material).remove(QStringLiteral("STEEL/"));
    };
    for (const Case& c : cases)
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (checked ? "" : ", no instance check"));
            std::vector<Inst> insts;
            QSet<QString> grades;
            for (size_t k = 0; k < c.grades.size(); ++k) {
                Inst i{"p-" + std::to_string(k + 1)};
                i.holes = kHoles;
                if (static_cast<int>(k) == c.other_shape) i.holes.pop_back();
                i.grade = c.grades[k];
                grades.insert(grade_of(i.grade));
                insts.push_back(i);
            }
            QTemporaryDir dir;
            const Outcome run = ifc2nc1::testy::convert_model(
                model_of(insts, true), dir.path(),
                checked ? QStringList{} : QStringList{QStringLiteral("--no-instance-check")});
            EXPECT_EQ(run.rc, 0) << run.all_text.toStdString();
            ASSERT_EQ(run.csv.rows.size(), checked ? c.parts : c.unchecked_parts) << run.all_text.toStdString();
            if (checked) EXPECT_EQ(written_as_stated(run, insts), "") << run.all_text.toStdString();
            // Every instance is counted in an NC1 of its own grade, with the
            // instances of its grade alone.
            std::map<QString, std::set<QString>> grades_in;
            std::map<QString, int> counted;
            for (const Inst& in : insts) {
                const auto it = run.nc1_of.find(in.guid);
                ASSERT_TRUE(it != run.nc1_of.end() && !it->second.isEmpty()) << in.guid;
                const QStringList lines = QString::fromLatin1(slurp(it->second)).split("\r\n");
                ASSERT_GT(lines.size(), 7) << it->second.toStdString();
                EXPECT_EQ(lines[6].trimmed(), grade_of(in.grade)) << in.guid << " in " << it->second.toStdString();
                grades_in[it->second].insert(grade_of(in.grade));
                ++counted[it->second];
            }
            for (const auto& [nc1, n] : counted) {
                EXPECT_EQ(grades_in[nc1].size(), 1u) << nc1.toStdString();
                EXPECT_EQ(QString::fromLatin1(slurp(nc1)).split("\r\n").value(7).trimmed().toInt(), n)
                    << nc1.toStdString();
            }
            const qsizetype status = run.csv.head.indexOf("status"), warnings = run.csv.head.indexOf("warnings"),
                            file = run.csv.head.indexOf("nc1");
            for (const QStringList& row : run.csv.rows) {
                if (grades.size() == 1) {
                    if (checked) EXPECT_EQ(row.value(status), "OK") << run.all_text.toStdString();
                    continue;
                }
                // A mark of two grades is a detailer's error on every row of
                // it; the first row and each of another grade than the
                // first's name both grades.
                EXPECT_EQ(row.value(status), "WARN") << run.all_text.toStdString();
                const QString grade = QString::fromLatin1(slurp(row.value(file))).split("\r\n").value(6).trimmed();
                if (row.value(run.csv.head.indexOf("name")) != "P1" && grade == grade_of(c.grades[0])) continue;
                for (const QString& g : grades)
                    EXPECT_TRUE(row.value(warnings).contains(g))
                        << g.toStdString() << ": " << run.all_text.toStdString();
            }
        }
}

// Two instances of one mark whose sections differ by one figure an NC1
// states, each between two parallel faces (a plate's width or thickness, a
// member's height, flange width, flange or web, a hollow section's wall):
// one step of 0.01 mm is another part, written as a file of its own whose
// row names the distance of each; within the writer's rounding (0.004) it
// is one part of quantity 2. A plate's and a hollow section's file states
// its own instance's figure (a rolled section's thicknesses within 0.05 mm
// of its catalogue row are the row's, both files alike).
TEST(IfcInstances, AFigureBetweenFacesOneStepOffIsAPartOfItsOwn) {
    struct Case {
        const char* name;
        const char* kind;
        double length;
        std::function<void(Inst&, double)> change;
        int header_line;  // the header line that states the figure (0: not held)
        double stated;    // the first instance's figure
    };
    const Case cases[] = {
        {"a plate's width", "plate", 400, [](Inst& i, double d) { i.width += d; }, 11, 200},
        {"a plate's thickness", "plate", 400, [](Inst& i, double d) { i.thickness += d; }, 12, 10},
        {"a member's height", "ipe", 2000, [](Inst& i, double d) { i.ipe_h += d; }, 0, 0},
        {"a member's flange width", "ipe", 2000, [](Inst& i, double d) { i.ipe_b += d; }, 0, 0},
        {"a member's flange", "ipe", 2000, [](Inst& i, double d) { i.ipe_tf += d; }, 0, 0},
        {"a member's web", "ipe", 2000, [](Inst& i, double d) { i.ipe_tw += d; }, 0, 0},
        {"a hollow section's wall", "shs", 3000, [](Inst& i, double d) { i.wall += d; }, 14, 4},
    };
    const auto header = [](const QString& path, int line) {
        return QString::fromLatin1(slurp(path)).split("\r\n").value(line).trimmed().toDouble();
    };
    for (const Case& c : cases)
        for (const double d : {0.01, 0.004}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(d));
            Inst first{"first", c.kind, c.length};
            Inst other = first;
            other.guid = "other";
            c.change(other, d);
            QTemporaryDir dir;
            const Outcome run = convert(model_of({first, other}, true), dir.path());
            ASSERT_EQ(run.rc, 0) << run.all_text.toStdString();
            ASSERT_TRUE(run.nc1_of.count("first") && run.nc1_of.count("other")) << run.all_text.toStdString();
            const QString ours = run.nc1_of.at("first"), theirs = run.nc1_of.at("other");
            if (d < 0.005) {
                EXPECT_EQ(ours, theirs) << run.all_text.toStdString();
                EXPECT_EQ(written(ours).qty, 2) << run.all_text.toStdString();
                continue;
            }
            EXPECT_NE(ours, theirs) << run.all_text.toStdString();
            EXPECT_EQ(run.csv.rows.size(), 2u) << run.all_text.toStdString();
            EXPECT_EQ(written(ours).qty, 1);
            EXPECT_EQ(written(theirs).qty, 1);
            EXPECT_TRUE(theirs.endsWith("P1_v2.nc1")) << theirs.toStdString();
            // The row of the second part names the two distances.
            static const QRegularExpression named(
                "instance other is (\\d+\\.\\d\\d) mm (?:across|between its parallel faces at \\([^)]*\\)), "
                "instance first (\\d+\\.\\d\\d) mm");
            const QRegularExpressionMatch m = named.match(run.all_text);
            ASSERT_TRUE(m.hasMatch()) << run.all_text.toStdString();
            EXPECT_NEAR(std::abs(m.captured(1).toDouble() - m.captured(2).toDouble()), 0.01, 0.0101)
                << run.all_text.toStdString();
            EXPECT_NE(m.captured(1), m.captured(2));
            if (c.header_line) {
                EXPECT_NEAR(header(ours, c.header_line), c.stated, 1e-9);
                EXPECT_NEAR(header(theirs, c.header_line), c.stated + d, 1e-9);
            }
        }
}

}  // namespace instances_test
