#include "testsupport/timing.hpp"

#include <ctime>

#include <malloc.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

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

MeasuredRun run_measured(const std::string& exe, const std::vector<std::string>& args, const std::string& out,
                         const std::string& err) {
    std::vector<std::string> own{exe};
    own.insert(own.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : own) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.empty() ? "/dev/null" : err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    MeasuredRun r;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return r;
    r.max_rss_kib = ru.ru_maxrss;
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    return r;
}

}  // namespace testsupport
