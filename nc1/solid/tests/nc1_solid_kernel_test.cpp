// The kernel boundary of the solid module: booleans, face merging, shape
// checks and clean-up, topology builders and contour edges, on small
// generated shapes whose volumes are known.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numbers>
#include <set>
#include <thread>

#include <sched.h>
#include <sys/resource.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1_solid_kernel_test {

using namespace nc1::solid;

namespace {

TopoDS_Shape compound(const std::vector<TopoDS_Shape>& parts) {
    BRep_Builder bb;
    TopoDS_Compound c;
    bb.MakeCompound(c);
    for (const TopoDS_Shape& p : parts) bb.Add(c, p);
    return c;
}

// Disjoint boxes of the given volumes (a column of cubes with the volume's
// cube root as edge, 1 mm apart).
TopoDS_Shape boxes(const std::vector<double>& vols) {
    std::vector<TopoDS_Shape> parts;
    double x = 0.0;
    for (double v : vols) {
        const double a = std::cbrt(v);
        parts.push_back(box(x, x + a, 0, a, 0, a));
        x += a + 1.0;
    }
    return compound(parts);
}

template <class F>
std::string build_error_of(F&& f) {
    try {
        f();
    } catch (const BuildError& e) {
        return e.what();
    }
    return "(no BuildError)";
}

TEST(Nc1SolidKernel, BooleansOnBoxesAndRoundTools) {
    const TopoDS_Shape plate = box(0, 100, 0, 50, 0, 10);
    EXPECT_NEAR(volume(plate), 50000.0, 1e-6);

    // A countersunk hole: a through cylinder and a 90 degree cone of depth 3
    // on the same axis, two tools of one cut.
    const double rh = 5.0, t = 10.0;
    const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(30, 25, -1), gp::DZ()), rh, t + 2).Shape();
    const TopoDS_Shape cone = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(30, 25, t - 3), gp::DZ()), rh, rh + 4.0, 4.0).Shape();
    const std::vector<TopoDS_Shape> tools{hole, cone};
    const TopoDS_Shape cutp = cut(plate, tools);
    // Cylinder plus the frustum (radii 5 .. 8 over 3 mm) outside it.
    const double frustum = std::numbers::pi * 3.0 / 3.0 * (rh * rh + rh * (rh + 3) + (rh + 3) * (rh + 3));
    const double removed = std::numbers::pi * rh * rh * t + frustum - std::numbers::pi * rh * rh * 3.0;
    EXPECT_NEAR(volume(cutp), 50000.0 - removed, 1e-6 * 50000.0);
    EXPECT_TRUE(is_valid(cutp));
    EXPECT_EQ(solids_of(cutp).size(), 1u);

    // Common and fuse of two overlapping boxes.
    const TopoDS_Shape a = box(0, 10, 0, 10, 0, 10), b = box(5, 15, 0, 10, 0, 10);
    EXPECT_NEAR(volume(common(a, b)), 500.0, 1e-6);
    const std::vector<TopoDS_Shape> two{a, b};
    EXPECT_NEAR(volume(fuse(two)), 1500.0, 1e-6);
    const std::vector<TopoDS_Shape> three{a, b, box(14, 20, 0, 10, 0, 10)};
    EXPECT_NEAR(volume(fuse(three)), 2000.0, 1e-6);

    // fuse of one shape is that very shape, whatever it is; of none an error.
    const std::vector<TopoDS_Shape> one{hole};
    EXPECT_TRUE(fuse(one).IsSame(hole));
    const std::vector<TopoDS_Shape> edge_only{edge_line(vec3(0, 0, 0), vec3(1, 0, 0))};
    EXPECT_TRUE(fuse(edge_only).IsSame(edge_only[0]));
    EXPECT_THROW(fuse(std::vector<TopoDS_Shape>{}), base::ValueError);

    // A boolean the kernel reports as not done: the fixed text.
    const TopoDS_Shape null_shape;
    EXPECT_EQ(build_error_of([&] { common(null_shape, a); }), "boolean BRepAlgoAPI_Common failed");
    EXPECT_EQ(build_error_of([&] { cut(null_shape, std::vector<TopoDS_Shape>{a}); }), "boolean BRepAlgoAPI_Cut failed");
    // Zero fuzzy is left at the kernel's setting and still works.
    const std::vector<TopoDS_Shape> aa{a}, bb{b};
    EXPECT_NEAR(volume(bop(Bop::Common, aa, bb, 0.0)), 500.0, 1e-6);
    EXPECT_THROW(bop(Bop::Common, aa, bb, NAN), base::ValueError);
}

// A solid is taken as a box square to the axes only when it is one: the
// same counts of faces and vertices turned, leaning or holed are none.
TEST(Nc1SolidKernel, ABoxSquareToTheAxesIsKnownByItsFacesAndCorners) {
    const auto prism_of = [](std::vector<Vec3> pts, const Vec3& along) {
        std::vector<TopoDS_Edge> edges;
        for (size_t k = 0; k < pts.size(); ++k) edges.push_back(edge_line(pts[k], pts[(k + 1) % pts.size()]));
        return prism(face_of(wire_of(edges)), along);
    };
    const auto turned = [](const TopoDS_Shape& s, double deg) {
        gp_Trsf t;
        t.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), deg * std::numbers::pi / 180);
        return kernel_guard([&] { return BRepBuilderAPI_Transform(s, t, true).Shape(); });
    };
    const TopoDS_Shape plain = box(-5, 10, 0, 20, 2.5, 30);
    const TopoDS_Shape hole = kernel_guard([] {
        return TopoDS_Shape(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 10, 0), gp_Dir(0, 0, 1)), 3, 40).Shape());
    });
    struct Case {
        const char* what;
        TopoDS_Shape shape;
        std::optional<Aabb> want;
    };
    const Case cases[] = {
        {"a box", plain, Aabb{vec3(-5, 0, 2.5), vec3(10, 20, 30)}},
        {"a wall's prism of a rectangle",
         prism_of({vec3(0, 0, 0), vec3(1000, 0, 0), vec3(1000, 0, 150), vec3(0, 0, 150)}, vec3(0, 10.7, 0)),
         Aabb{vec3(0, 0, 0), vec3(1000, 10.7, 150)}},
        {"one solid in a compound", compound({plain}), Aabb{vec3(-5, 0, 2.5), vec3(10, 20, 30)}},
        {"turned by 10 degrees", turned(plain, 10), std::nullopt},
        {"turned by 90 degrees", turned(plain, 90), Aabb{vec3(-20, -5, 2.5), vec3(0, 10, 30)}},
        {"a bevelled end (six faces, eight corners)",
         prism_of({vec3(0, 0, 0), vec3(100, 0, 0), vec3(95, 0, 10), vec3(0, 0, 10)}, vec3(0, 50, 0)), std::nullopt},
        {"a hole through it", cut(plain, hole), std::nullopt},
        {"an angle's section",
         prism_of(
             {vec3(0, 0, 0), vec3(0, 100, 0), vec3(0, 100, 10), vec3(0, 10, 10), vec3(0, 10, 100), vec3(0, 0, 100)},
             vec3(500, 0, 0)),
         std::nullopt},
        {"two boxes", compound({plain, box(20, 30, 0, 20, 2.5, 30)}), std::nullopt},
        {"two boxes fused end to end", fuse(std::vector<TopoDS_Shape>{plain, box(10, 30, 0, 20, 2.5, 30)}),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Aabb> got = box_of(c.shape);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_LT((got->lo - c.want->lo).norm(), 1e-9);
        EXPECT_LT((got->hi - c.want->hi).norm(), 1e-9);
    }
}

TEST(Nc1SolidKernel, UnifyKeepsAValidInputOverAnInvalidMerge) {
    const TopoDS_Shape a = box(0, 10, 0, 10, 0, 10), b = box(10, 20, 0, 10, 0, 10);
    const std::vector<TopoDS_Shape> two{a, b};
    const TopoDS_Shape fused = fuse(two);
    const TopoDS_Shape merged = unify(fused);
    // The two top faces (and the others) merge: 6 faces instead of 10.
    int faces = 0;
    for (TopExp_Explorer ex(merged, TopAbs_FACE); ex.More(); ex.Next()) ++faces;
    EXPECT_EQ(faces, 6);
    EXPECT_NEAR(volume(merged), 2000.0, 1e-6);

    struct Case {
        bool merged_valid, input_valid, expect_input;
    };
    for (const Case c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, false},
                         Case{true, false, false}}) {
        const auto valid = [&](const TopoDS_Shape& x) { return x.IsSame(fused) ? c.input_valid : c.merged_valid; };
        const TopoDS_Shape out = unify_safe(fused, valid);
        EXPECT_EQ(out.IsSame(fused), c.expect_input) << c.merged_valid << c.input_valid;
    }
    EXPECT_FALSE(unify_safe(fused).IsSame(fused));  // the real check: the merge is valid
}

TEST(Nc1SolidKernel, SliversAndCutOffTabs) {
    struct Sliver {
        std::vector<double> vols;
        int dropped;
        int kept_solids;
        bool same;  // the argument itself comes back
    };
    const Sliver slivers[] = {
        {{1e6}, 0, 1, true},
        {{1e6, 0.0005}, 1, 1, false},
        {{1e6, 50, 0.0005}, 2, 1, false},  // limit min(100, 100)
        {{1e6, 5e3}, 0, 2, true},
        {{1e6, 5e3, 0.0005}, 1, 2, false},  // a compound of the first two
        {{5e4, 4}, 1, 1, false},            // limit 5
        {{0.0004, 0.0002}, 0, 2, true},     // nothing would stay
        {{1e6, 1e6, 50}, 1, 2, false},      // every largest solid stays
    };
    for (const Sliver& c : slivers) {
        const TopoDS_Shape in = boxes(c.vols);
        const SliversDropped r = drop_slivers(in);
        EXPECT_EQ(r.dropped, c.dropped) << c.vols.size();
        EXPECT_EQ(solids_of(r.shape).size(), size_t(c.kept_solids)) << c.vols.size();
        EXPECT_EQ(r.shape.IsSame(in), c.same) << c.vols.size();
        if (c.kept_solids == 1 && !c.same) {
            EXPECT_EQ(r.shape.ShapeType(), TopAbs_SOLID);
        }
    }
    const TopoDS_Shape empty = compound({});
    EXPECT_TRUE(drop_slivers(empty).shape.IsSame(empty));

    struct Tab {
        std::vector<double> vols;
        double rel;
        int tabs;
        double tab_volume;
    };
    const Tab tabs[] = {
        {{1e6, 932}, RELIEF_TAB_REL, 1, 932.0},
        {{1e6, 6e3, 5e3}, RELIEF_TAB_REL, 0, 0.0},  // others 1.1e4 > 1e4
        {{1e3, 1e3}, RELIEF_TAB_REL, 0, 0.0},
        {{1e6, 1e4}, 0.0100001, 1, 1e4},  // just within rel of the main solid
        {{1e6, 1e4}, 0.0099999, 0, 0.0},
    };
    for (const Tab& c : tabs) {
        const TopoDS_Shape in = boxes(c.vols);
        const TabsDropped r = drop_cutoff_tabs(in, c.rel);
        EXPECT_EQ(r.tabs, c.tabs) << c.vols[1];
        EXPECT_NEAR(r.tab_volume, c.tab_volume, 1e-6 * std::max(1.0, c.tab_volume)) << c.vols[1];
        EXPECT_EQ(r.shape.IsSame(in), c.tabs == 0) << c.vols[1];
        if (c.tabs) {
            EXPECT_NEAR(std::abs(volume(r.shape)), c.vols[0], 1e-6 * c.vols[0]);
        }
    }

    // Solids are found through nested compounds.
    const TopoDS_Shape nested = compound({compound({box(0, 1, 0, 1, 0, 1), box(2, 3, 0, 1, 0, 1)})});
    EXPECT_EQ(solids_of(nested).size(), 2u);
    EXPECT_NEAR(volume(nested), 2.0, 1e-9);
}

TEST(Nc1SolidKernel, HealTouchesOnlyInvalidShapes) {
    const TopoDS_Shape b = box(0, 10, 0, 10, 0, 10);
    const Healed h = heal(b);
    EXPECT_FALSE(h.healed);
    EXPECT_TRUE(h.shape.IsSame(b));

    // A solid on an open shell (a box without its top face) is invalid and
    // cannot be repaired into the same volume: it comes back unchanged.
    BRep_Builder bb;
    TopoDS_Shell shell;
    bb.MakeShell(shell);
    int k = 0;
    for (TopExp_Explorer ex(b, TopAbs_FACE); ex.More(); ex.Next())
        if (k++ != 5) bb.Add(shell, ex.Current());
    const TopoDS_Solid open = BRepBuilderAPI_MakeSolid(shell).Solid();
    EXPECT_FALSE(is_valid(open));
    const Healed ho = heal(open);
    if (ho.healed) {
        EXPECT_TRUE(is_valid(ho.shape));
        EXPECT_EQ(solids_of(ho.shape).size(), 1u);
    } else {
        EXPECT_TRUE(ho.shape.IsSame(open));
    }
}

// The check in parts (faces a few at a time, shells and solids by
// themselves) against the kernel's check of the whole shape, on valid
// shapes and on faults of each level: a corner off its edges, a face whose
// wire runs the wrong way, a shell with a face turned over, a shell left
// open.
TEST(Nc1SolidKernel, CheckInPartsGivesTheWholeShapesVerdict) {
    const TopoDS_Shape b = box(0, 10, 0, 10, 0, 10);
    BRep_Builder bb;
    // The box's faces into a new shell, face `k` changed by `change`.
    const auto rebuilt = [&](int k, const std::function<TopoDS_Shape(const TopoDS_Face&)>& change) {
        TopoDS_Shell shell;
        bb.MakeShell(shell);
        int i = 0;
        for (TopExp_Explorer ex(b, TopAbs_FACE); ex.More(); ex.Next(), ++i) {
            const TopoDS_Face& f = TopoDS::Face(ex.Current());
            const TopoDS_Shape g = i == k ? change(f) : TopoDS_Shape(f);
            if (!g.IsNull()) bb.Add(shell, g);
        }
        TopoDS_Solid so;
        bb.MakeSolid(so);
        bb.Add(so, shell);
        return TopoDS_Shape(so);
    };
    const TopoDS_Shape wire_reversed = rebuilt(2, [&](const TopoDS_Face& f) {
        TopoDS_Face g = TopoDS::Face(f.EmptyCopied());
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) bb.Add(g, w.Current().Reversed());
        return TopoDS_Shape(g);
    });
    // A corner moved 1 mm off its edges' ends, its tolerance kept small.
    const TopoDS_Shape moved = BRepBuilderAPI_Copy(b).Shape();
    {
        const TopoDS_Vertex v = TopoDS::Vertex(TopExp_Explorer(moved, TopAbs_VERTEX).Current());
        bb.UpdateVertex(v, BRep_Tool::Pnt(v).Translated(gp_Vec(1, 0, 0)), 1e-7);
    }
    const std::vector<TopoDS_Shape> holes{BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(3, 3, -1), gp::DZ()), 1, 12).Shape(),
                                          BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(7, 7, -1), gp::DZ()), 2, 12).Shape()};
    const TopoDS_Shape with_holes = cut(b, holes);
    const struct Case {
        const char* what;
        TopoDS_Shape shape;
        bool valid;
    } cases[] = {
        {"box", b, true},
        {"box with holes", with_holes, true},
        {"two boxes", boxes({1000, 8}), true},
        {"face with its wire reversed", wire_reversed, false},
        {"corner off its edges", moved, false},
        {"face turned over", rebuilt(4, [](const TopoDS_Face& f) { return f.Reversed(); }), false},
        {"open shell", rebuilt(5, [](const TopoDS_Face&) { return TopoDS_Shape(); }), false},
    };
    for (const Case& c : cases) {
        BRepCheck_Analyzer whole(c.shape);
        EXPECT_EQ(bool(whole.IsValid()), c.valid) << c.what;
        for (size_t at_once : {size_t(1), size_t(2), size_t(1000)})
            EXPECT_EQ(is_valid_in_parts(c.shape, at_once), c.valid) << c.what << ", " << at_once << " at once";
    }
}

TEST(Nc1SolidKernel, TopologyBuildersAndTheirFailureTexts) {
    // box pairs its arguments per axis.
    EXPECT_NEAR(volume(box(0, 10, 0, 20, 0, 30)), 6000.0, 1e-9);

    // A triangle face swept into a prism.
    const std::vector<TopoDS_Edge> tri{edge_line(vec3(0, 0, 0), vec3(10, 0, 0)),
                                       edge_line(vec3(10, 0, 0), vec3(0, 5, 0)),
                                       edge_line(vec3(0, 5, 0), vec3(0, 0, 0))};
    EXPECT_NEAR(volume(prism(face_of(wire_of(tri)), vec3(0, 0, 4))), 100.0, 1e-9);

    // A half disc from an arc and its chord.
    const std::vector<TopoDS_Edge> half{edge_arc(vec3(10, 0, 0), vec3(0, 10, 0), vec3(-10, 0, 0)),
                                        edge_line(vec3(-10, 0, 0), vec3(10, 0, 0))};
    EXPECT_NEAR(volume(prism(face_of(wire_of(half)), vec3(0, 0, 1))), std::numbers::pi * 50.0, 1e-6);

    EXPECT_EQ(build_error_of([] { edge_arc(vec3(0, 0, 0), vec3(1, 0, 0), vec3(2, 0, 0)); }), "arc construction failed");
    EXPECT_EQ(build_error_of([] { wire_of(std::vector<TopoDS_Edge>{}); }), "wire construction failed");
    const std::vector<TopoDS_Edge> apart{edge_line(vec3(0, 0, 0), vec3(1, 0, 0)), edge_line(vec3(5, 5, 0), vec3(6, 5, 0))};
    EXPECT_EQ(build_error_of([&] { wire_of(apart); }), "wire construction failed");
    const std::vector<TopoDS_Edge> skew{edge_line(vec3(0, 0, 0), vec3(10, 0, 0)), edge_line(vec3(10, 0, 0), vec3(10, 10, 3)),
                                        edge_line(vec3(10, 10, 3), vec3(0, 10, 0)), edge_line(vec3(0, 10, 0), vec3(0, 0, 0))};
    EXPECT_EQ(build_error_of([&] { face_of(wire_of(skew)); }), "face construction failed");

    // Kernel failures leave as KernelError with the kernel's class name.
    try {
        edge_line(vec3(1, 1, 1), vec3(1, 1, 1));
        ADD_FAILURE() << "a zero-length edge was built";
    } catch (const KernelError& e) {
        EXPECT_EQ(e.type_name(), "StdFail_NotDone");
        EXPECT_TRUE(std::string(e.what()).starts_with("StdFail_NotDone")) << e.what();
    }
    try {
        box(0, 0, 0, 10, 0, 10);
        ADD_FAILURE() << "a flat box was built";
    } catch (const KernelError& e) {
        EXPECT_FALSE(e.type_name().empty());
        EXPECT_TRUE(std::string(e.what()).starts_with(e.type_name())) << e.what();
    }
}

TEST(Nc1SolidKernel, ContourRowsToEdges) {
    using R3 = std::array<double, 3>;
    struct Case {
        R3 a, z;
        char type;
        Circle2D c;
    };
    const Case cases[] = {
        {{0, 0, 5}, {6, 0, 0}, 'A', {3, 4, 5, true}},
        {{0, 0, -5}, {6, 0, 0}, 'A', {3, -4, 5, false}},
        {{0, 0, 2}, {6, 0, 0}, 'A', {3, 0, 3, true}},  // radius too small: half circle
        {{0, 0, 0}, {6, 0, 0}, 'L', {}},
        {{0, 0, 1e-6}, {10, 0, 0}, 'L', {}},  // the test is strictly greater
        {{0, 0, 1.1e-6}, {10, 0, 0}, 'A', {5, 0, 5, true}},
        {{0, 0, 10}, {0, 0, 0}, 'L', {}},  // no chord: no arc
    };
    for (const Case& c : cases) {
        const Edge2D e = edge_2d(c.a, c.z);
        EXPECT_EQ(e.type, c.type) << c.a[2];
        if (c.type == 'L') {
            EXPECT_FALSE(e.circle);
            continue;
        }
        ASSERT_TRUE(e.circle);
        EXPECT_NEAR(e.circle->cx, c.c.cx, 1e-12);
        EXPECT_NEAR(e.circle->cy, c.c.cy, 1e-12);
        EXPECT_NEAR(e.circle->R, c.c.R, 1e-12);
        EXPECT_EQ(e.circle->ccw, c.c.ccw);
    }

    EXPECT_TRUE(edges_2d(Pts{}).empty());
    const std::vector<Edge2D> one = edges_2d(Pts{nc1::interpreter::pt(3, 4, 7)});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].type, 'L');
    EXPECT_EQ(one[0].start, (XY{3, 4}));
    EXPECT_EQ(one[0].end, (XY{3, 4}));

    // Edge i runs from row i to row i + 1; the last closes the contour; the
    // bevel column does not matter.
    const Pts rect{nc1::interpreter::pt(0, 0, 0, 30), nc1::interpreter::pt(10, 0), nc1::interpreter::pt(10, 5, 2.5), nc1::interpreter::pt(0, 5)};
    const std::vector<Edge2D> es = edges_2d(rect);
    ASSERT_EQ(es.size(), 4u);
    EXPECT_EQ(es[3].start, (XY{0, 5}));
    EXPECT_EQ(es[3].end, (XY{0, 0}));
    EXPECT_EQ(es[2].type, 'A');
    EXPECT_EQ(es[2].circle->R, 5.0);
    const std::vector<std::array<double, 3>> bare{{0, 0, 0}, {10, 0, 0}, {10, 5, 2.5}, {0, 5, 0}};
    EXPECT_EQ(edges_2d(bare), es);
}

}  // namespace

// The threads of run_tasks follow the cores the process may use (taskset, a
// container's CPU set), not the machine's count of cores.
TEST(Nc1SolidKernel, TaskThreadsFollowTheAllowedCores) {
    const auto threads_used = [](size_t n) {
        std::mutex m;
        std::set<std::thread::id> ids;
        nc1::solid::run_tasks(n, [&](size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::lock_guard<std::mutex> l(m);
            ids.insert(std::this_thread::get_id());
        });
        return ids.size();
    };
    size_t one_core = 0, used = 0;
    std::thread t([&] {
        // This thread alone is held to one core; the process is not.
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) return;
        int first = 0;
        while (!CPU_ISSET(first, &set)) ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) return;
        one_core = nc1::solid::usable_cores();
        used = threads_used(64);
    });
    t.join();
    ASSERT_EQ(one_core, 1u);
    EXPECT_LE(used, 2u);  // the calling thread and one helper, not one per core of the machine
}

// A helper thread that gives way lowers its own priority and that of the
// threads it starts, never that of the thread that started it: the
// conversion's own chain keeps its share of the cores.
TEST(Nc1SolidKernel, AHelperGivesWayAloneWithItsOwnThreads) {
    const int before = getpriority(PRIO_PROCESS, 0);
    int helper = before, started = before, again = before;
    std::thread t([&] {
        nc1::solid::yield_to_others();
        helper = getpriority(PRIO_PROCESS, 0);
        std::thread([&] { started = getpriority(PRIO_PROCESS, 0); }).join();
        nc1::solid::yield_to_others();  // a second call changes nothing
        again = getpriority(PRIO_PROCESS, 0);
    });
    t.join();
    // Lowered to the helpers' priority (10), unless the process runs lower.
    EXPECT_EQ(helper, std::max(before, 10));
    EXPECT_EQ(started, helper);
    EXPECT_EQ(again, helper);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), before);
    // The threads started afterwards by the starting thread are as before.
    int later = -100;
    std::thread([&] { later = getpriority(PRIO_PROCESS, 0); }).join();
    EXPECT_EQ(later, before);
}

}  // namespace nc1_solid_kernel_test
