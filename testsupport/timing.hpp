#pragma once
// Time bounds that hold on a busy machine. The wall time of a loaded machine
// stretches with every other process on it; the processor time (all threads
// of this process and of the child processes it has waited for) does not,
// while on an idle machine that runs the kernel's threads side by side the
// wall time is the lesser one. A bound on the lesser of the two still catches
// work that got slower, without failing because the machine is busy.

#include <algorithm>
#include <chrono>

#include <sys/resource.h>

namespace testsupport {

// The sanitizers' builds run five to fifteen times slower than the release
// build (more where the work allocates much); a time bound of a test
// multiplied by this still holds there and still catches work that grows
// out of bounds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kTimeScale = 20.0;
#else
inline constexpr double kTimeScale = 1.0;
#endif

class Stopwatch {
public:
    Stopwatch() : wall0_(Clock::now()), cpu0_(cpu_now()) {}

    double wall() const { return std::chrono::duration<double>(Clock::now() - wall0_).count(); }
    double cpu() const { return cpu_now() - cpu0_; }
    double busy_proof() const { return std::min(wall(), cpu()); }

private:
    using Clock = std::chrono::steady_clock;
    static double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }
    static double cpu_now() {
        rusage self{}, children{};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &children);
        return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) +
               seconds(children.ru_stime);
    }

    Clock::time_point wall0_;
    double cpu0_;
};

}  // namespace testsupport
