// The kernel's threads from VELBRANT_KERNEL_THREADS: a whole number from 1 to
// 1024 gives the kernel's parallel loops that many threads, anything else
// leaves the kernel's own scheduler and is named. Each case runs this test
// program again with the variable set, since the program reads it as it
// starts.

#include <gtest/gtest.h>

#include "platform/kernel_threads.hpp"

#include <OSD_Parallel.hxx>
#include <OSD_ThreadPool.hxx>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

constexpr const char* expect_variable = "VELBRANT_KERNEL_THREADS_EXPECT";

// The threads a parallel loop of the kernel ran its 4,000 steps on.
std::size_t threads_of_a_loop() {
    std::mutex m;
    std::set<std::thread::id> ids;
    OSD_Parallel::For(0, 4000, [&](int) {
        volatile double x = 0;
        for (int k = 0; k < 20000; ++k) x = x + k;
        const std::lock_guard<std::mutex> lock(m);
        ids.insert(std::this_thread::get_id());
    });
    return ids.size();
}

// What the variable gave this process: run by the table below in a program
// of its own, and in the suite itself, whose processes scripts/test gives
// one thread each.
TEST(KernelThreads, ThisProcess) {
    const char* want = std::getenv(expect_variable);
    const char* given = std::getenv("VELBRANT_KERNEL_THREADS");
    const std::string suite = given ? given : "";
    if (want == nullptr && suite != "" && suite != "1") GTEST_SKIP() << "VELBRANT_KERNEL_THREADS=" << suite;
    const int n = want ? std::atoi(want) : suite == "1" ? 1 : 0;
    EXPECT_EQ(platform::kernel_threads(), n);
    EXPECT_EQ(OSD_Parallel::ToUseOcctThreads(), n > 0);
    if (n > 0) {
        EXPECT_EQ(OSD_ThreadPool::DefaultPool()->NbThreads(), n);
        EXPECT_LE(threads_of_a_loop(), static_cast<std::size_t>(n));
    }
    if (n == 1) EXPECT_EQ(threads_of_a_loop(), 1u);
}

TEST(KernelThreads, TheVariableGivesTheLoopsTheirThreads) {
    const struct {
        const char* value;
        int threads;
        bool named;
    } cases[] = {{"1", 1, false},  {"3", 3, false},   {nullptr, 0, false}, {"", 0, false},
                 {"0", 0, true},   {"-2", 0, true},   {"2x", 0, true},     {"abc", 0, true},
                 {"1.5", 0, true}, {"5000", 0, true}, {" 2", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        std::string cmd = std::string(expect_variable) + "=" + std::to_string(c.threads) + " ";
        cmd += c.value ? std::string("VELBRANT_KERNEL_THREADS='") + c.value + "' " : "env -u VELBRANT_KERNEL_THREADS ";
        cmd += "/proc/" + std::to_string(static_cast<long>(getpid())) +
               "/exe --gtest_filter=KernelThreads.ThisProcess 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
        const int rc = pclose(p);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        const bool named = out.find("is no whole number from 1 to 1024") != std::string::npos;
        EXPECT_EQ(named, c.named) << out;
    }
}

}  // namespace
