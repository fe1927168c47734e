// The kernel's error handlers per thread: the kernel's libraries take them,
// jumps land in the nearest handler of their own thread, callbacks are
// destroyed with their handler, and booleans on many threads at once still
// give their volumes.

#include <gtest/gtest.h>

#include "platform/kernel_handlers.hpp"

#if defined(VELBRANT_KERNEL_HANDLERS_PER_THREAD) && !defined(OCC_CONVERT_SIGNALS)
#define OCC_CONVERT_SIGNALS  // as the kernel's libraries are built
#endif

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <Standard_DomainError.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Mutex.hxx>
#include <gp_Ax2.hxx>

#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifdef VELBRANT_KERNEL_HANDLERS_PER_THREAD

// Opens `depth` guarded blocks and jumps out of the innermost with a
// failure named after the thread: the innermost block catches it, and at
// that moment the blocks around it are still open.
struct Landing {
    std::string caught;
    bool open_after_catch = false;
};

void nest(int depth, const std::string& name, Landing& out) {
    if (depth == 0) {
        Handle(Standard_Failure) f = new Standard_DomainError(name.c_str());
        f->Jump();
        return;
    }
    try {
        OCC_CATCH_SIGNALS
        nest(depth - 1, name, out);
    } catch (const Standard_DomainError& e) {
        out.caught = e.GetMessageString();
        out.open_after_catch = Standard_ErrorHandler::IsInTryBlock() == Standard_True;
    }
}

TEST(KernelHandlers, TheKernelLibrariesTakeThem) { EXPECT_TRUE(platform::kernel_handlers_per_thread()); }

TEST(KernelHandlers, JumpsLandInTheNearestHandlerOfTheirOwnThread) {
    // depth 1: the only block catches and none is open around it; deeper:
    // the blocks around the innermost are still open when it catches.
    const int depths[] = {1, 2, 5};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        constexpr int threads = 8, rounds = 2000;
        std::atomic<int> wrong{0}, left_open{0}, nesting{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                const std::string name = "thread " + std::to_string(t);
                for (int k = 0; k < rounds; ++k) {
                    Landing l;
                    nest(depth, name, l);
                    if (l.caught != name) ++wrong;
                    if (l.open_after_catch != (depth > 1)) ++nesting;
                    if (Standard_ErrorHandler::IsInTryBlock()) ++left_open;
                }
            });
        }
        for (std::thread& th : pool) th.join();
        EXPECT_EQ(wrong.load(), 0);
        EXPECT_EQ(nesting.load(), 0);
        EXPECT_EQ(left_open.load(), 0);
    }
}

TEST(KernelHandlers, ALockHeldInAJumpedBlockIsReleasedWithItsHandler) {
    Standard_Mutex m;
    try {
        OCC_CATCH_SIGNALS
        Standard_Mutex::Sentry held(m);
        Handle(Standard_Failure) f = new Standard_DomainError("out");
        f->Jump();
    } catch (const Standard_Failure&) {
    }
    ASSERT_TRUE(m.TryLock());
    m.Unlock();
    EXPECT_FALSE(Standard_ErrorHandler::IsInTryBlock());
}

#endif

TEST(KernelHandlers, BooleansOnManyThreadsAtOnceKeepTheirVolumes) {
    // A 100 mm cube less a 20 mm bore through it, cut on eight threads at
    // once, each cut itself run in parallel: the kernel's failures and
    // handlers of one thread never reach another.
    const double expected = 1e6 - std::numbers::pi * 10.0 * 10.0 * 100.0;
    constexpr int threads = 8;
    std::vector<double> got(threads, 0.0);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            const TopoDS_Shape box = BRepPrimAPI_MakeBox(100.0, 100.0, 100.0).Shape();
            const TopoDS_Shape bore =
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50.0, 50.0, -1.0), gp_Dir(0, 0, 1)), 10.0, 102.0).Shape();
            BRepAlgoAPI_Cut cut(box, bore);
            cut.SetRunParallel(true);
            cut.Build();
            if (!cut.IsDone()) return;
            GProp_GProps p;
            BRepGProp::VolumeProperties(cut.Shape(), p);
            got[size_t(t)] = p.Mass();
        });
    }
    for (std::thread& th : pool) th.join();
    for (int t = 0; t < threads; ++t) EXPECT_NEAR(got[size_t(t)], expected, 1e-6 * expected) << t;
}

}  // namespace
