#include "platform/memory.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <cstring>
#include <unistd.h>
#endif

namespace platform {

std::uint64_t available_memory() {
#ifdef _WIN32
    MEMORYSTATUSEX s;
    s.dwLength = sizeof s;
    if (!GlobalMemoryStatusEx(&s)) return 0;
    return static_cast<std::uint64_t>(s.ullAvailPhys);
#else
#ifdef __linux__
    // MemAvailable counts the page cache the kernel gives back on demand,
    // which the free pages alone leave out.
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kb = 0;
        bool found = false;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                found = true;
                break;
            }
        std::fclose(f);
        if (found) return static_cast<std::uint64_t>(kb) * 1024u;
    }
#endif
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
#endif
}

}  // namespace platform
