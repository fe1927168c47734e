#pragma once
// Bounds on work that hold on a busy machine. The speed of a piece of work
// is measured by its benchmark (bench/); a test that guards against
// unbounded work asserts what load cannot break:
//   - a growth ratio in processor time: the work at four times the input
//     within six times the time, each the best of three runs (linear work
//     passes with room for noise, quadratic work, sixteen times, does not);
//   - a count of the work done (entities read, elements drawn);
//   - or a bound at least ten times what the work takes on a quiet machine,
//     scaled by time_scale() for the slower builds.
// Processor time counts every thread of this process and the child
// processes it has waited for; a busy machine stretches the wall time of the
// same work many times over, its processor time much less.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// VELBRANT_ADDRESS_SANITIZER: 1 where this unit is built with AddressSanitizer
// (GCC names it by __SANITIZE_ADDRESS__, clang by a feature), whose shadow
// memory and red zones change what a process's memory use says.
#if defined(__SANITIZE_ADDRESS__)
#define VELBRANT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELBRANT_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VELBRANT_ADDRESS_SANITIZER
#define VELBRANT_ADDRESS_SANITIZER 0
#endif

namespace testsupport {

// How many times slower this tree runs the same work than the release build:
// 1 there, more in the sanitizers' build. Set once for the tree by the build
// (VELBRANT_TIME_SCALE in cmake/Velbrant.cmake).
double time_scale();

// Processor seconds used so far by this process (all its threads) and by the
// child processes it has waited for.
double cpu_seconds();

// Processor time since it was made.
class CpuTimer {
public:
    CpuTimer() : t0_(cpu_seconds()) {}
    double seconds() const { return cpu_seconds() - t0_; }

private:
    double t0_;
};

// The same as CpuTimer under the name and member the tests used first.
class Stopwatch {
public:
    double cpu() const { return t_.seconds(); }

private:
    CpuTimer t_;
};

// The least processor time of `runs` runs of work().
template <class Work>
double least_cpu(Work&& work, int runs = 3) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const CpuTimer t;
        work();
        const double s = t.seconds();
        if (s < best) best = s;
    }
    return best;
}

// The processor time of one piece of work at two sizes: work(1) and
// work(kGrowthFactor), the second given four times the input of the first.
struct Growth {
    double small = 0.0;  // least processor seconds of work(1)
    double large = 0.0;  // least processor seconds of work(kGrowthFactor)
};
inline constexpr int kGrowthFactor = 4;
inline constexpr double kGrowthBound = 6.0;

// Runs work(1) and work(4) in turn, three times each, and keeps the least
// time of each (taken in turn, a burst of load meets both sizes alike). While
// the two are further apart than kGrowthBound, it goes on for up to
// kGrowthRetries more rounds: on a loaded machine one size may have met no
// quiet moment in three runs, and linear work comes back within the bound
// when it does, where quadratic work (sixteen times) stays out of it.
inline constexpr int kGrowthRetries = 6;
// The most runs growth() makes of each size with its default rounds.
inline constexpr int kGrowthMostRuns = 3 + kGrowthRetries;
// The rounds growth() makes at least: three in the release tree, which holds
// the timings; one in a slower tree (time_scale() above 1: the sanitizers'),
// whose runs are there for what its checks find at both sizes (more rounds
// follow there too while the two are apart, and quadratic work stays out of
// the ratio in any round).
int growth_rounds();

// Makes every large block of memory come fresh from the system, whatever
// its size. By default the C library learns from the blocks freed to keep
// blocks up to 32 MB in the heap for reuse and to map larger ones anew
// each time: the small input's runs would then reuse warm memory while
// the large input's paid for every page again, which on a loaded machine
// alone makes linear work look more than six times as long. Called by
// growth() before it measures.
void allocate_alike_at_every_size();

template <class Work>
Growth growth(Work&& work, int runs = growth_rounds()) {
    allocate_alike_at_every_size();
    Growth g{1e300, 1e300};
    for (int i = 0; i < runs + kGrowthRetries; ++i) {
        if (i >= runs && g.large <= kGrowthBound * g.small) break;
        {
            const CpuTimer t;
            work(1);
            const double s = t.seconds();
            if (s < g.small) g.small = s;
        }
        {
            const CpuTimer t;
            work(kGrowthFactor);
            const double s = t.seconds();
            if (s < g.large) g.large = s;
        }
    }
    return g;
}

// Passes when four times the input took at most six times the processor
// time; the message gives both times and their ratio. Work whose two sizes
// differ in more than their length (sorting, the larger input beyond the
// processor's caches) comes near that ratio on a quiet machine and goes past
// it on a loaded one; such a test gives `quiet_large`, the larger input's time
// on a quiet machine, and passes as well when the larger took at most ten
// times that (scaled by time_scale()): quadratic work at its sizes takes
// many times longer still.
::testing::AssertionResult grows_linearly(const Growth& g, double quiet_large = 0.0);

std::ostream& operator<<(std::ostream& os, const Growth& g);

// A program run to its end, measured by the kernel's account of the
// waited-for child (wait4), not by the program's own report.
struct MeasuredRun {
    int code = -1;         // the exit code; -1 when it did not start or exit normally
    long max_rss_kib = 0;  // its peak resident set
};
// Runs `exe` with `args` (argv[1] on), its standard output and error into
// the files named (empty: discarded), and waits for it.
MeasuredRun run_measured(const std::string& exe, const std::vector<std::string>& args, const std::string& out = {},
                         const std::string& err = {});

}  // namespace testsupport
