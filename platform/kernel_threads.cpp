// The kernel's threads from the environment (see the header).

#include "platform/kernel_threads.hpp"

#include <OSD_Parallel.hxx>
#include <OSD_ThreadPool.hxx>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The executable links this unit through this symbol (the build names it as
// undefined), so that the setting below is made in every program that links
// the kernel, before its first boolean.
extern "C" {
extern const int velbrant_kernel_threads;
const int velbrant_kernel_threads = 1;
}

namespace {

constexpr const char* variable = "VELBRANT_KERNEL_THREADS";

int read_threads() {
    const char* v = std::getenv(variable);
    if (v == nullptr || *v == '\0') return 0;
    int n = 0;
    const char* end = v + std::strlen(v);
    const auto [p, ec] = std::from_chars(v, end, n);
    if (ec != std::errc() || p != end || n < 1 || n > 1024) {
        std::fprintf(stderr, "%s=%s is no whole number from 1 to 1024; the kernel keeps its own threads\n", variable,
                     v);
        return 0;
    }
    // The kernel's own pool of n threads in place of its task scheduler's:
    // the first call of the default pool sets its size for the process.
    OSD_Parallel::SetUseOcctThreads(true);
    OSD_ThreadPool::DefaultPool(n);
    return n;
}

const int threads_of_process = read_threads();

}  // namespace

namespace platform {

int kernel_threads() { return threads_of_process; }

}  // namespace platform
