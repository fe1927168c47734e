// The kernel's default allocator per thread: the kernel's own libraries take
// it, each thread's collections have their own, and geometry made on a
// thread outlives it intact.

#include <gtest/gtest.h>

#include "platform/kernel_allocator.hpp"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_TEdge.hxx>
#include <GProp_GProps.hxx>
#include <NCollection_BaseAllocator.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace {

#ifdef VELBRANT_KERNEL_ALLOCATOR_PER_THREAD

TEST(KernelAllocator, TheKernelLibrariesTakeItOnePerThread) {
    ASSERT_TRUE(platform::kernel_allocator_per_thread());
    // An edge's list of curves is made inside the kernel's topology library,
    // without an allocator of its own: it takes the default allocator of the
    // thread that made the edge, which differs from another thread's.
    struct Made {
        const NCollection_BaseAllocator* of_edge = nullptr;
        const NCollection_BaseAllocator* of_thread = nullptr;
    };
    std::vector<Made> made(2);
    for (Made& m : made) {
        std::thread([&m] {
            const TopoDS_Edge e = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge();
            m.of_edge = Handle(BRep_TEdge)::DownCast(e.TShape())->Curves().Allocator().get();
            m.of_thread = NCollection_BaseAllocator::CommonBaseAllocator().get();
        }).join();
    }
    for (const Made& m : made) {
        ASSERT_NE(m.of_edge, nullptr);
        EXPECT_EQ(m.of_edge, m.of_thread);
    }
    EXPECT_NE(made[0].of_thread, made[1].of_thread);
    EXPECT_NE(made[0].of_thread, NCollection_BaseAllocator::CommonBaseAllocator().get());
}

#endif

TEST(KernelAllocator, GeometryMadeOnThreadsOutlivesThem) {
    // A 100 mm cube less a bore of radius 5 + t through it, cut on eight
    // threads at once; the threads end, then the solids are measured, copied
    // into one list and destroyed on this thread.
    constexpr int threads = 8;
    std::vector<TopoDS_Shape> cut(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&cut, t] {
            const TopoDS_Shape box = BRepPrimAPI_MakeBox(100.0, 100.0, 100.0).Shape();
            const TopoDS_Shape bore = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50.0, 50.0, -1.0), gp_Dir(0, 0, 1)),
                                                               5.0 + t, 102.0)
                                          .Shape();
            BRepAlgoAPI_Cut c(box, bore);
            if (c.IsDone()) cut[size_t(t)] = c.Shape();
        });
    }
    for (std::thread& th : pool) th.join();
    TopTools_ListOfShape all;
    for (int t = 0; t < threads; ++t) {
        ASSERT_FALSE(cut[size_t(t)].IsNull()) << t;
        GProp_GProps p;
        BRepGProp::VolumeProperties(cut[size_t(t)], p);
        const double r = 5.0 + t, expected = 1e6 - std::numbers::pi * r * r * 100.0;
        EXPECT_NEAR(p.Mass(), expected, 1e-6 * expected) << t;
        all.Append(cut[size_t(t)]);
    }
    EXPECT_EQ(all.Extent(), threads);
    cut.clear();
    all.Clear();
}

}  // namespace
