#include "testsupport/timing.hpp"

#include <ctime>

#include <malloc.h>

#include <sys/resource.h>

namespace testsupport {

double time_scale() { return VELBRANT_TIME_SCALE; }

int growth_rounds() { return time_scale() > 1.0 ? 1 : 3; }

double cpu_seconds() {
    timespec self{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return double(self.tv_sec) + double(self.tv_nsec) * 1e-9 + seconds(children.ru_utime) +
           seconds(children.ru_stime);
}

void allocate_alike_at_every_size() {
    // A fixed threshold (the library's own default) turns off its learning.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixed;
}

std::ostream& operator<<(std::ostream& os, const Growth& g) {
    return os << g.small << " s of processor time at the input, " << g.large << " s at " << kGrowthFactor
              << " times it (" << (g.small > 0 ? g.large / g.small : 0.0) << " times as long)";
}

::testing::AssertionResult grows_linearly(const Growth& g, double quiet_large) {
    if (g.large <= kGrowthBound * g.small) return ::testing::AssertionSuccess() << g;
    const double bound = 10 * quiet_large * time_scale();
    if (quiet_large > 0 && g.large <= bound) return ::testing::AssertionSuccess() << g << ", within " << bound << " s";
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "more than " << kGrowthBound << " times as long: " << g;
    if (quiet_large > 0) r << ", and over " << bound << " s";
    return r;
}

}  // namespace testsupport
