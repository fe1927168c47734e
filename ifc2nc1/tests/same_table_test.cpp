// The one comparison of shapes, the same table through each of its
// callers: an instance against its mark's first (ifc2nc1's instance check,
// the second part laid in other local axes), a STEP file's second solid
// against its first (the reader's folding of placements into one part,
// from its measures), a customer's NC1 against ours
// (the customer check's comparison and verdict), a rebuilt NC1 against its
// source (the round-trip self-check). Pairs of parts written as NC1 files
// that differ by one thing (a chamfer, a notch, a snipe, an end angle, a
// hole's face, x, y or diameter, a bolt's side) differ in every caller;
// pairs that are one shape written another way (from the other end,
// turned, mirrored where the part is symmetric, an end cut in the header
// against one in the outline) agree in every caller.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/geom.hpp"
#include "step2nc1/judge/judge.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/read/read_detail.hpp"
#include "step2nc1/same/same.hpp"
#include "step2nc1/tests/nc_text.hpp"

namespace same_table_test {

namespace {

namespace same = step2nc1::same;
using same::Vec3;

using nctext::Hole;
using nctext::Nc;
using nctext::Outline;
using nctext::rect;

QString file_text(const Nc& p, bool bolts = true) { return QString::fromLatin1(nctext::text(p, "P", bolts).c_str()); }

// The solids built within one test, by the text they are built of: a
// part's solid is asked for by every caller and every change of its copy.
// A test holds them while it runs (no solid outlives it).
std::map<QString, TopoDS_Shape>* built_solids = nullptr;
struct Solids {
    std::map<QString, TopoDS_Shape> built;
    Solids() { built_solids = &built; }
    ~Solids() { built_solids = nullptr; }
    Solids(const Solids&) = delete;
    Solids& operator=(const Solids&) = delete;
};

// The solid of a file's text, as the NC1 builder makes it: built once in a
// test that holds its solids, and each caller takes a copy of its own, as a
// new build would give it, with no mesh or measure of another caller on it.
TopoDS_Shape solid_of(const QString& text) {
    if (!built_solids) return step2nc1::rebuild(text, QStringLiteral("P"), true).shape;
    auto it = built_solids->find(text);
    if (it == built_solids->end())
        it = built_solids->emplace(text, step2nc1::rebuild(text, QStringLiteral("P"), true).shape).first;
    return BRepBuilderAPI_Copy(it->second, true, false).Shape();
}

// Where a bolt hole of the file passes through its solid, in the frame the
// NC1 builder lays a part in (x along it; an I's web in the x-z plane at
// y 0, its flanges at z 0 and h across y; a plate in the x-z plane).
std::vector<same::Hole> drilled(const Nc& p, const TopoDS_Shape& solid) {
    std::vector<same::Hole> out;
    for (const Hole& h : p.holes) {
        if (!h.bolt) continue;
        Vec3 q0, q1;
        if (std::string(h.face) == "o" || std::string(h.face) == "u") {
            const Vec3 at(h.x, p.b / 2 - h.y, std::string(h.face) == "o" ? p.h : 0.0);
            q0 = at + Vec3(0, 0, 40);
            q1 = at - Vec3(0, 0, 40);
        } else {
            q0 = Vec3(h.x, -40, h.y);
            q1 = Vec3(h.x, 40, h.y);
        }
        const auto in = same::through_material(solid, q0, q1);
        EXPECT_TRUE(in.has_value()) << h.face << " " << h.x;
        if (in) out.push_back({in->first, in->second, h.d, QStringLiteral("BOLT"), true});
    }
    return out;
}

// Where a copy modelled elsewhere stands: turned and moved.
gp_Trsf elsewhere() {
    gp_Trsf t;
    t.SetRotation(gp_Ax1(gp_Pnt(10, 20, 30), gp_Dir(0.3, -0.5, 0.8)), 1.1);
    t.SetTranslationPart(gp_Vec(250, -40, 75));
    return t;
}

// The instance check: b's solid laid in other local axes (turned and
// moved as a copy modelled elsewhere), its bolt holes with it.
bool instances_agree(const Nc& a, const Nc& b) {
    const TopoDS_Shape sa = solid_of(file_text(a, false)), sb0 = solid_of(file_text(b, false));
    const gp_Trsf t = elsewhere();
    const TopoDS_Shape sb = BRepBuilderAPI_Transform(sb0, t, true).Shape();
    std::vector<same::Hole> hb = drilled(b, sb0);
    for (same::Hole& h : hb) {
        gp_Pnt p0(h.p0.x(), h.p0.y(), h.p0.z()), p1(h.p1.x(), h.p1.y(), h.p1.z());
        p0.Transform(t);
        p1.Transform(t);
        h.p0 = Vec3(p0.X(), p0.Y(), p0.Z());
        h.p1 = Vec3(p1.X(), p1.Y(), p1.Z());
    }
    same::Measured ma(sa, drilled(a, sa)), mb(sb, hb);
    return ifc2nc1::driver::instance_same(ma, mb).same;
}

// The solids of one STEP file: b's placed elsewhere is a second piece of
// a's part where the reader folds it into a's record (its volume, area and
// moments, then its faces in the principal frame).
bool step_instances_agree(const Nc& a, const Nc& b) {
    const TopoDS_Shape sa = solid_of(file_text(a));
    const TopoDS_Shape sb = BRepBuilderAPI_Transform(solid_of(file_text(b)), elsewhere(), true).Shape();
    namespace read = step2nc1::read;
    const read::StatsKey ka = read::_stats_key(sa), kb = read::_stats_key(sb);
    if (read::_same(ka, kb) && read::congruent(sa, sb)) return true;
    return read::_same(ka, kb, same::STEP_COMPARED_REL) && read::one_part(sa, sb);
}

// The customer check: ours a, theirs b, the model the solid of a.
bool customer_agrees(const Nc& a, const Nc& b, QString& why) {
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.nc1"), theirs = dir.filePath("theirs.nc1");
    for (const auto& [path, part] : {std::pair{ours, &a}, std::pair{theirs, &b}}) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file_text(*part).toLatin1());
    }
    step2nc1::driver::Result res;
    res.nc1 = ours;
    res.status = QStringLiteral("OK");
    res.type = QString::fromStdString(a.code);
    res.r = a.r;
    res.dev_pct = 0.0;
    const TopoDS_Shape model = solid_of(file_text(a));
    step2nc1::judge::Comparison c = step2nc1::judge::compare_one(res, model, theirs);
    const step2nc1::judge::Verdict v = step2nc1::judge::judge(res, c.cmpres, c.inv);
    why = v.verdict + ": " + v.causes.join(" | ");
    return v.verdict == "PASS" || v.verdict == "EQUIV";
}

// The self-check: the rebuild of b held against the solid of a.
bool rebuild_agrees(const Nc& a, const Nc& b, QString& why) {
    const step2nc1::CheckResult r = step2nc1::check(file_text(b), QStringLiteral("P"), solid_of(file_text(a)));
    why = r.warnings.join(" | ") + " " + r.error;
    return r.ok;
}

Nc plate() {
    Nc p{"PL10*200", "B", 400, 200, 10, 10, 10, 0};
    p.aks = {{"v", rect(400, 200)}};
    p.holes = {{"v", 100, 60, 22}, {"v", 300, 140, 18}};
    return p;
}

Nc ipe() {
    Nc p{"IPE200", "I", 2000, 200, 100, 8.5, 5.6, 12};
    p.aks = {{"v", rect(2000, 200)}, {"o", rect(2000, 100)}, {"u", rect(2000, 100)}};
    p.holes = {{"v", 400, 100, 22}, {"o", 1500, 25, 13}};
    return p;
}

// The self-check holds a rebuild in its source's frame (the writer's own):
// a pair written in another frame is not its to take.
struct Row {
    const char* what;
    Nc a, b;
    bool same;
    bool one_frame = true;
};

std::vector<Row> table() {
    const double tan2 = std::tan(2 * std::numbers::pi / 180);
    return {
        // One thing different.
        {"a 5 mm chamfer", plate(),
         [] {
             Nc p = plate();
             p.aks = {{"v", {{0, 0}, {395, 0}, {400, 5}, {400, 200}, {0, 200}}}};
             return p;
         }(),
         false},
        {"a corner notch 20 x 10", plate(),
         [] {
             Nc p = plate();
             p.aks = {{"v", {{0, 0}, {380, 0}, {380, 10}, {400, 10}, {400, 200}, {0, 200}}}};
             return p;
         }(),
         false},
        {"a snipe of a flange's corner 15 x 15", ipe(),
         [] {
             Nc p = ipe();
             p.aks[1].second = {{0, 0}, {1985, 0}, {2000, 15}, {2000, 100}, {0, 100}};
             return p;
         }(),
         false},
        {"an end cut at 3 degrees", ipe(),
         [] {
             Nc p = ipe();
             p.aks.clear();
             p.angles[1] = 3;
             return p;
         }(),
         false},
        {"a hole on the other flange", ipe(),
         [] {
             Nc p = ipe();
             p.holes[1].face = "u";
             return p;
         }(),
         false},
        {"a hole 10 along", ipe(),
         [] {
             Nc p = ipe();
             p.holes[0].x += 10;
             return p;
         }(),
         false},
        {"a hole 10 across", ipe(),
         [] {
             Nc p = ipe();
             p.holes[0].y += 10;
             return p;
         }(),
         false},
        {"a hole of 18 for 22", plate(),
         [] {
             Nc p = plate();
             p.holes[0].d = 18;
             return p;
         }(),
         false},
        {"a bolt on the other side of the web",
         [] {
             Nc p = ipe();
             p.holes[1].bolt = true;
             return p;
         }(),
         [] {
             Nc p = ipe();
             p.holes[1].bolt = true;
             p.holes[1].y = 75;
             return p;
         }(),
         false},
        // One shape written another way.
        {"the same file", ipe(), ipe(), true},
        {"written from the other end", ipe(),
         [] {
             Nc p = ipe();
             p.holes = {{"v", 1600, 100, 22}, {"o", 500, 75, 13}};
             return p;
         }(),
         true, false},
        {"turned over", ipe(),
         [] {
             Nc p = ipe();
             p.holes = {{"v", 400, 100, 22}, {"u", 1500, 75, 13}};
             return p;
         }(),
         true, false},
        {"a plate turned end for end", plate(),
         [] {
             Nc p = plate();
             p.holes = {{"v", 300, 140, 22}, {"v", 100, 60, 18}};
             return p;
         }(),
         true, false},
        {"a symmetric plate mirrored across",
         [] {
             Nc p = plate();
             p.holes = {{"v", 100, 100, 22}};
             return p;
         }(),
         [] {
             Nc p = plate();
             p.holes = {{"v", 300, 100, 22}};
             return p;
         }(),
         true, false},
        {"an end cut in the header against one in the outline",
         [&] {
             // The far end cut at 2 degrees about the vertical, within the
             // length: in the flanges' outlines, the web square where the
             // plane crosses it (its 5.6 thickness leans 0.2 mm).
             Nc p = ipe();
             p.aks[0].second = rect(2000 - 50 * tan2, 200);
             p.aks[1].second = {{0, 0}, {2000, 0}, {2000 - 100 * tan2, 100}, {0, 100}};
             p.aks[2].second = {{0, 0}, {2000, 0}, {2000 - 100 * tan2, 100}, {0, 100}};
             return p;
         }(),
         [] {
             Nc p = ipe();
             p.aks.clear();
             p.angles[3] = 2;
             return p;
         }(),
         true},
    };
}

void each_caller(bool same) {
    const Solids solids;
    for (const Row& row : table()) {
        if (row.same != same) continue;
        SCOPED_TRACE(row.what);
        QString why;
        EXPECT_EQ(instances_agree(row.a, row.b), row.same) << "the instance check";
        EXPECT_EQ(step_instances_agree(row.a, row.b), row.same) << "a STEP file's instances";
        EXPECT_EQ(customer_agrees(row.a, row.b, why), row.same) << "the customer check: " << why.toStdString();
        if (row.one_frame)
            EXPECT_EQ(rebuild_agrees(row.a, row.b, why), row.same) << "the self-check: " << why.toStdString();
    }
}

// ifc2nc1's self-check: the rebuild of b held against the IFC solid a
// (the registration lays one on the other), its error within the fit.
bool ifc_check_agrees(const Nc& a, const Nc& b) {
    const TopoDS_Shape rebuilt = solid_of(file_text(b)), source = solid_of(file_text(a));
    const ifc2nc1::geom::SameShape r = ifc2nc1::group::_rebuilt_same(rebuilt, source, {});
    const double dev = 100.0 * (step2nc1::vol(rebuilt) - step2nc1::vol(source)) / step2nc1::vol(source);
    return ifc2nc1::group::_score(dev, ifc2nc1::group::_fit_error(r), {}) == u"PASS";
}

// One figure of each kind an NC1 states, changed in a copy of its part.
// A header's size is held at its precision where both are statements (two
// instances, two files); the self-checks hold it within the fit, as they
// hold a section's catalogue header against the model's own sizes. A STEP
// file may keep a size at the writer's rounding a part of its own (it
// folds no solids whose volumes differ by more than 0.01 %): two files of
// one text.
struct Stated {
    const char* what;
    Nc part;
    std::function<void(Nc&, double)> change;
    bool header = false;
};

std::vector<Stated> stated_figures() {
    Nc holed = plate();
    holed.holes.push_back({"v", 200, 100, 18, false, 30, 0});  // a slot 30 along x
    Nc cut = ipe();
    cut.aks.clear();
    cut.angles[1] = 30;
    return {
        {"a hole's diameter", holed, [](Nc& p, double d) { p.holes[0].d += d; }},
        {"a slot's length", holed, [](Nc& p, double d) { p.holes[2].sx += d; }},
        {"a hole's place along", holed, [](Nc& p, double d) { p.holes[0].x += d; }},
        {"a hole's place across", holed, [](Nc& p, double d) { p.holes[1].y += d; }},
        {"a flange hole's place", ipe(), [](Nc& p, double d) { p.holes[1].y += d; }},
        {"an end cut's angle", cut, [](Nc& p, double d) { p.angles[1] += d; }},
        {"a plate's width", holed,
         [](Nc& p, double d) {
             p.h += d;
             p.aks = {{"v", rect(p.L, p.h)}};
         },
         true},
        {"a plate's thickness", holed,
         [](Nc& p, double d) {
             p.b += d;
             p.tf += d;
             p.tw += d;
         },
         true},
    };
}

}  // namespace

// Every caller that asks whether two parts are one holds the figures an
// NC1 states at its precision: a part with one figure at the writer's
// rounding (0.004 off: the file would state the same) is the same part; one
// step of 0.01 off (0.01 mm, 0.01°) and one drill step (0.5) off is another,
// in the instance check (the mark's grouping and split, the automatic
// marks), a STEP file's folding of its solids, the customer check,
// step2nc1's self-check and ifc2nc1's self-check against the IFC solid
// (a header's size: 0.5 off). Of the self-checks, a is the source solid, b
// the file its rebuild reads.
TEST(SameShapeTable, AStatedFigureOneStepOffIsAnotherPartInEveryCaller) {
    const Solids solids;
    for (const Stated& k : stated_figures()) {
        for (const auto& [d, same] :
             {std::pair{0.004, true}, std::pair{0.01, false}, std::pair{-0.01, false}, std::pair{0.5, false}}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(d));
            Nc b = k.part;
            k.change(b, d);
            QString why;
            EXPECT_EQ(instances_agree(k.part, b), same) << "the instance check";
            if (!(k.header && same)) EXPECT_EQ(step_instances_agree(k.part, b), same) << "a STEP file's instances";
            EXPECT_EQ(customer_agrees(k.part, b, why), same) << "the customer check: " << why.toStdString();
            if (k.header && std::abs(d) < 0.1) continue;
            EXPECT_EQ(rebuild_agrees(b, k.part, why), same) << "the self-check: " << why.toStdString();
            EXPECT_EQ(ifc_check_agrees(b, k.part), same) << "ifc2nc1's self-check";
        }
    }
}

TEST(SameShapeTable, PartsThatDifferByOneThingDifferInEveryCaller) { each_caller(false); }

TEST(SameShapeTable, OneShapeWrittenAnotherWayAgreesInEveryCaller) { each_caller(true); }

}  // namespace same_table_test
