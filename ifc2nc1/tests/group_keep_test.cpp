// Bolt holes over the instances of a mark, the world placements of the
// instances (rotated copies of real I, U, L, plate and tube solids
// registered) and the kept shape files.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "geom_shapes.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

namespace group_keep_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;
using namespace ifc2nc1::group;

namespace {

TopoDS_Shape prism_of(const std::vector<std::array<double, 2>>& pts, double length) {
    BRepBuilderAPI_MakePolygon poly;
    for (const auto& p : pts) poly.Add(gp_Pnt(p[0], p[1], 0));
    poly.Close();
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(poly.Wire()).Face(), gp_Vec(0, 0, length)).Shape();
}
TopoDS_Shape minus(const TopoDS_Shape& a, const TopoDS_Shape& b) { return BRepAlgoAPI_Cut(a, b).Shape(); }
TopoDS_Shape drill(const TopoDS_Shape& s, const gp_Pnt& p, const gp_Dir& d, double r) {
    return minus(s, BRepPrimAPI_MakeCylinder(gp_Ax2(p, d), r, 1000).Shape());
}

// Channel 200 × 75 (web 8.5, flanges 11.5), angle 100 × 65 × 8 (EN 10365 /
// EN 10056-1 sizes, sharp corners), a plate and a round tube, each with a
// hole off its symmetry planes; the I section is IPE 300 with its root radius.
TopoDS_Shape channel() {
    return drill(prism_of({{0, 0}, {75, 0}, {75, 11.5}, {8.5, 11.5}, {8.5, 188.5}, {75, 188.5}, {75, 200}, {0, 200}},
                          1200),
                 gp_Pnt(-10, 60, 300), gp_Dir(1, 0, 0), 11);
}
TopoDS_Shape angle() {
    return drill(prism_of({{0, 0}, {100, 0}, {100, 8}, {8, 8}, {8, 65}, {0, 65}}, 1000), gp_Pnt(50, -10, 250),
                 gp_Dir(0, 1, 0), 9);
}
TopoDS_Shape group_keep_plate() { return drill(BRepPrimAPI_MakeBox(400, 200, 12).Shape(), gp_Pnt(60, 50, -10), gp_Dir(0, 0, 1), 11); }
TopoDS_Shape tube() {
    const TopoDS_Shape t = minus(BRepPrimAPI_MakeCylinder(50, 800).Shape(), BRepPrimAPI_MakeCylinder(45, 800).Shape());
    return drill(t, gp_Pnt(-100, 0, 200), gp_Dir(1, 0, 0), 8);
}

Mat4 rigid(const Mat3& R, const Vec3& t) {
    Mat4 M = Mat4::Identity();
    M.block<3, 3>(0, 0) = R;
    M.block<3, 1>(0, 3) = t;
    return M;
}
Mat4 world_of(const base::Json& rec) {
    Mat4 M;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) M(i, j) = rec["world"][i][j].get<double>();
    return M;
}

IfcPart inst(const QString& guid, const Mat4& world = Mat4::Identity()) {
    IfcPart p;
    p.guid = guid;
    p.world = world;
    return p;
}

TEST(IfcInstanceWorlds, RotatedCopiesOfRealSectionsAreRegistered) {
    const Mat3 R = _rot({1, 2, 3}, 0.7);
    const Mat4 W1 = rigid(Mat3::Identity(), {5000, 0, 0});
    const Mat4 W2 = rigid(_rot({0, 0, 1}, std::numbers::pi / 2), {0, 8000, 3000});
    struct Axis {
        Vec3 p, d;
    };
    struct Case {
        const char* what;
        TopoDS_Shape solid;
        std::vector<Axis> holes;  // in the solid's frame
    };
    const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const Case cases[] = {
        {"IPE 300",
         geomtest::i_beam(300, 150, 7.1, 10.7, 15, 1500, 4),
         {{{-55, 0, 100}, Y}, {{55, 0, 100}, Y}, {{-55, 0, 1437}, Y}, {{55, 0, 1437}, Y}}},
        {"channel", channel(), {{{0, 60, 300}, X}}},
        {"angle", angle(), {{{50, 0, 250}, Y}}},
        {"plate", group_keep_plate(), {{{60, 50, 0}, Z}}},
        {"tube", tube(), {{{0, 0, 200}, X}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second instance is the same part modelled in other local axes.
        const TopoDS_Shape local2 = geomtest::moved(c.solid, R, {120, -40, 900});
        Ctx ctx;
        ctx.sigs["A"] = signature(c.solid);
        ctx.sigs["B"] = signature(local2);
        ASSERT_FALSE(same_signature(ctx.sigs["A"], ctx.sigs["B"]));
        GroupSeams seams;
        seams.part_solid = [&](const IfcPart& p) {
            EXPECT_EQ(p.guid, "B");
            return PartSolid{local2, {}};
        };
        Row row;
        const auto recs = _instance_worlds(ctx, row, {inst("A", W1), inst("B", W2)}, Mat4::Identity(), c.solid, seams);
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0]["guid"], "A");
        EXPECT_TRUE(world_of(recs[0]).isApprox(W1));
        ASSERT_EQ(row.warnings,
                  QStringList{"NOTE: 1 of 2 instances are modelled in another local frame than the first one; their "
                              "placement includes the registered rotation"});
        // The representative put with the second placement stands where the
        // second instance stands: its holes on the instance's hole axes.
        const Mat4 P = world_of(recs[1]);
        EXPECT_EQ(P.row(3), Eigen::RowVector4d(0, 0, 0, 1));
        const Mat4 M2 = W2 * rigid(R, {120, -40, 900});
        for (const Axis& h : c.holes) {
            const Vec3 q = (P * h.p.homogeneous()).head<3>();
            double best = 1e9;
            for (const Axis& k : c.holes) {
                const Vec3 o = (M2 * k.p.homogeneous()).head<3>();
                const Vec3 u = M2.block<3, 3>(0, 0) * k.d;
                best = std::min(best, ((q - o) - (q - o).dot(u) * u).norm());
            }
            EXPECT_LT(best, 0.5) << h.p.transpose();
        }
        EXPECT_LT((P.block<3, 3>(0, 0) * _props(c.solid).centroid + P.block<3, 1>(0, 3) -
                   (M2.block<3, 3>(0, 0) * _props(c.solid).centroid + M2.block<3, 1>(0, 3)))
                      .norm(),
                  0.5);
    }
}

TEST(IfcInstanceWorlds, WhenRegistrationIsTriedAndWhatItGives) {
    const Mat4 W2 = rigid(Mat3::Identity(), {0, 1000, 0});
    const Mat4 F = rigid(_rot({0, 0, 1}, std::numbers::pi), {100, 0, 0});
    Signature s1{}, s2{};
    s1[0] = s2[0] = 1000;
    s2[1] = 50;  // the centroid elsewhere: another local frame
    struct Case {
        const char* what;
        bool sig2 = true;
        bool same = false;
        bool raw = true;
        double err = 0.25;
        bool fails = false;
        QString note{};  // the row's message, "" for none
        bool moved = false;
        bool fitted = false;  // the instance check laid it onto G1 already
    };
    const QString moved = "NOTE: 1 of 2 instances are modelled in another local frame than the first one; their "
                          "placement includes the registered rotation";
    const Case cases[] = {
        {"registered at 0.25", true, false, true, 0.25, false, moved, true},
        {"0.3 is accepted", true, false, true, 0.3, false, moved, true},
        {"0.31 is not", true, false, true, 0.31, false,
         "WARN: instance G2 has the same mark and volume but another shape (face mismatch 0.31 mm): placed like the "
         "first instance"},
        {"a NaN mismatch is not", true, false, true, std::nan(""), false,
         "WARN: instance G2 has the same mark and volume but another shape (face mismatch nan mm): placed like the "
         "first instance"},
        {"solid fails", true, false, true, 0.1, true,
         "WARN: instance G2 could not be registered (no solid); placed like the first instance"},
        {"laid on by the instance check", true, false, true, 9.0, false, moved, true, true},
        {"equal signatures", true, true},
        {"no signature", false},
        {"no raw solid", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ctx ctx;
        ctx.sigs["G1"] = s1;
        if (c.sig2) ctx.sigs["G2"] = c.same ? s1 : s2;
        if (c.fitted) ctx.fits["G2"] = Fit{"G1", F, 0.05};
        int regs = 0;
        GroupSeams seams;
        seams.part_solid = [&](const IfcPart&) -> PartSolid {
            if (c.fails) throw GeomError("no solid");
            return PartSolid{BRepPrimAPI_MakeBox(10, 10, 10).Shape(), {}};
        };
        seams.reg = [&](const TopoDS_Shape&, const TopoDS_Shape&) {
            ++regs;
            RegResult r;
            r.F = F;
            r.err = c.err;
            return r;
        };
        Row row;
        const Mat4 Fm = rigid(Mat3::Identity(), {0, 0, 7});
        const std::optional<TopoDS_Shape> raw =
            c.raw ? std::optional<TopoDS_Shape>(BRepPrimAPI_MakeBox(10, 10, 10).Shape()) : std::nullopt;
        const auto recs = _instance_worlds(ctx, row, {inst("G1"), inst("G2", W2)}, Fm, raw, seams);
        EXPECT_EQ(row.warnings, c.note.isEmpty() ? QStringList{} : QStringList{c.note});
        EXPECT_EQ(regs > 0 || c.fails, c.sig2 && !c.same && c.raw && !c.fitted);
        EXPECT_TRUE(world_of(recs[0]).isApprox(Fm));
        EXPECT_TRUE(world_of(recs[1]).isApprox(c.moved ? Mat4(W2 * F * Fm) : Mat4(W2 * Fm)));
    }
}

TopoDS_Shape read_brep(const QString& path) {
    TopoDS_Shape s;
    BRep_Builder b;
    BRepTools::Read(s, path.toStdString().c_str(), b);
    return s;
}

TEST(IfcKeepShape, FilesInTheOutputFrame) {
    const TopoDS_Shape sol = BRepPrimAPI_MakeBox(100, 50, 10).Shape();
    const TopoDS_Shape ref = BRepPrimAPI_MakeBox(100, 50, 12).Shape();
    const TopoDS_Shape alt = BRepPrimAPI_MakeBox(100, 50, 11).Shape();
    const Mat4 F = rigid(Mat3::Identity(), {10, 0, 0});
    {
        // Shapes not asked for: no folder, no file, the placements still.
        QTemporaryDir dir;
        Ctx ctx;
        ctx.outdir = dir.path();
        Row row;
        row.name = "N";
        _keep_shape(ctx, row, sol, F.inverse(), {inst("A", rigid(Mat3::Identity(), {0, 0, 500}))}, F, alt);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("_work")));
        EXPECT_TRUE(row.brep.isEmpty() && row.step_brep.isEmpty() && row.ref_brep.isEmpty());
        ASSERT_EQ(row.placements.size(), 1u);
        EXPECT_TRUE(world_of(row.placements[0]).isApprox(rigid(Mat3::Identity(), {10, 0, 500})));
    }
    QTemporaryDir dir;
    Ctx ctx;
    ctx.outdir = dir.filePath("out/deeper");
    ctx.keep_shapes = true;
    Row row;
    row.name = "N";
    _keep_shape(ctx, row, sol, F.inverse(), {inst("A")}, F, alt, std::nullopt, ref);
    EXPECT_EQ(row.brep, QDir(ctx.outdir).filePath("_work/N.brep"));
    EXPECT_EQ(row.ref_brep, QDir(ctx.outdir).filePath("_work/N.ref.brep"));
    EXPECT_EQ(row.step_brep, QDir(ctx.outdir).filePath("_work/N.nc1.brep"));
    EXPECT_NEAR(shape_bbox(read_brep(row.brep))(0, 0), -10, 1e-6);      // moved by Finv
    EXPECT_NEAR(shape_bbox(read_brep(row.ref_brep))(1, 2), 12, 1e-6);
    EXPECT_NEAR(shape_bbox(read_brep(row.ref_brep))(0, 0), -10, 1e-6);
    EXPECT_NEAR(shape_bbox(read_brep(row.step_brep))(0, 0), 0, 1e-6);    // as given
    EXPECT_NEAR(shape_bbox(read_brep(row.step_brep))(1, 2), 11, 1e-6);
    // The identity (within 1e-8) keeps the solid unmoved; a shift beyond it moves.
    Row same;
    same.name = "S";
    Mat4 nearly = Mat4::Identity();
    nearly(1, 3) = 5e-9;
    _keep_shape(ctx, same, sol, nearly, {inst("A")});
    EXPECT_NEAR(shape_bbox(read_brep(same.brep))(0, 1), 0, 1e-12);
    EXPECT_TRUE(same.ref_brep.isEmpty() && same.step_brep.isEmpty());
    // A file that cannot be written leaves no path and says so.
    ASSERT_TRUE(QDir().mkpath(QDir(ctx.outdir).filePath("_work/B.brep")));
    Row blocked;
    blocked.name = "B";
    _keep_shape(ctx, blocked, sol, Mat4::Identity(), {inst("A")});
    EXPECT_TRUE(blocked.brep.isEmpty());
    EXPECT_EQ(blocked.warnings, QStringList{"WARN: shape file B.brep could not be written"});
    EXPECT_EQ(blocked.placements.size(), 1u);
}

// --- bolt holes over the instances -------------------------------------------------------

// A 200 × 100 × 10 plate; bolts are vertical shanks through it.
Bolt group_keep_bolt(const QString& name, double x, double y, double d = 22) {
    Bolt b;
    b.guid = b.name = name;
    b.hole_d = d;
    b.size = d - 2;
    b.shanks.push_back({Vec3(x, y, -30), Vec3(x, y, 40), (d - 2) / 2});
    return b;
}

TEST(IfcBoltUnion, InstancesCountedMergedAndCapped) {
    const TopoDS_Shape pl = BRepPrimAPI_MakeBox(200, 100, 10).Shape();
    // Instance k stands at x = 1000·k. Hole A (50, 50) is bolted only on the
    // representative, hole C (150, 50) on every instance.
    auto model = [&](int n, bool union_on, bool sigs) {
        auto bolts = std::make_shared<std::vector<Bolt>>();
        bolts->push_back(group_keep_bolt("A", 50, 50));
        for (int k = 0; k < n; ++k) bolts->push_back(group_keep_bolt("C" + QString::number(k), 1000.0 * k + 150, 50));
        Ctx ctx;
        ctx.bolt_list = bolts;
        ctx.union_instances = union_on;
        std::vector<IfcPart> insts;
        for (int k = 0; k < n; ++k) {
            insts.push_back(inst("G" + QString::number(k), rigid(Mat3::Identity(), {1000.0 * k, 0, 0})));
            if (sigs) ctx.sigs[insts.back().guid] = signature(pl);
        }
        return std::make_pair(ctx, insts);
    };
    int builds = 0;
    GroupSeams seams;
    seams.part_solid = [&](const IfcPart& p) -> PartSolid {
        ++builds;
        if (p.guid == "G2" && p.world(1, 3) == 0 && p.world(0, 3) == 2000 && p.name == "broken")
            throw GeomError("no solid");
        return PartSolid{pl, {}};
    };
    struct Case {
        const char* what;
        int n;
        bool union_on, sigs;
        int used, builds;
        QStringList holes;  // bolt names of the merged holes
    };
    const Case cases[] = {
        {"union off", 3, false, true, 1, 0, {"A", "C0"}},
        {"union on, no signatures", 3, true, false, 1, 0, {"A", "C0"}},
        {"one instance", 1, true, true, 1, 0, {"A", "C0"}},
        {"two lists keep a single hole", 2, true, true, 2, 1, {"A", "C0"}},
        {"three lists drop it", 3, true, true, 3, 2, {"C0"}},
        {"100 instances: 39 more looked at", 100, true, true, 40, 39, {"C0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [ctx, insts] = model(c.n, c.union_on, c.sigs);
        builds = 0;
        const CollectedHits got = collect_bolt_hits(ctx, insts[0], insts, pl, pl, seams);
        EXPECT_EQ(got.used, c.used);
        EXPECT_EQ(builds, c.builds);
        QStringList names;
        for (const BoltHit& h : got.hits) names << h.bolt;
        EXPECT_EQ(names, c.holes);
        for (const BoltHit& h : got.hits) EXPECT_EQ(h.d, 22.0);
    }
    // An instance without hits counts in `used` but adds no list: with the
    // third instance bare, two lists keep hole A.
    {
        auto [ctx, insts] = model(3, true, true);
        auto bolts = std::make_shared<std::vector<Bolt>>(*ctx.bolt_list);
        bolts->pop_back();
        ctx.bolt_list = bolts;
        const CollectedHits got = collect_bolt_hits(ctx, insts[0], insts, pl, pl, seams);
        EXPECT_EQ(got.used, 3);
        EXPECT_EQ(got.hits.size(), 2u);
    }
    // An instance whose solid cannot be built is skipped and not counted.
    {
        auto [ctx, insts] = model(3, true, true);
        insts[2].name = "broken";
        const CollectedHits got = collect_bolt_hits(ctx, insts[0], insts, pl, pl, seams);
        EXPECT_EQ(got.used, 2);
        EXPECT_EQ(got.hits.size(), 2u);
    }
    // A rotated copy: registered, its hits moved by the inverse; over
    // 0.3 mm it counts but adds nothing.
    for (const double err : {0.30, 0.31}) {
        SCOPED_TRACE(err);
        auto [ctx, insts] = model(3, true, true);
        ctx.sigs["G2"][1] += 40;  // another local frame
        GroupSeams rs = seams;
        rs.reg = [&](const TopoDS_Shape&, const TopoDS_Shape&) {
            RegResult r;
            r.err = err;
            return r;
        };
        const CollectedHits got = collect_bolt_hits(ctx, insts[0], insts, pl, pl, rs);
        EXPECT_EQ(got.used, 3);
        EXPECT_EQ(got.hits.size(), err <= 0.3 ? 1u : 2u);  // three lists need two votes for A
    }
}

}  // namespace

}  // namespace group_keep_test
