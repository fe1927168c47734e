#include "platform/process.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <string>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform {

long long current_pid() {
#ifdef _WIN32
    return static_cast<long long>(GetCurrentProcessId());
#else
    return static_cast<long long>(getpid());
#endif
}

bool process_alive(long long pid) {
    if (pid <= 0) return false;
#ifdef _WIN32
    if (pid > 0xffffffffLL) return false;
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return running;
#else
    const pid_t p = static_cast<pid_t>(pid);
    if (static_cast<long long>(p) != pid) return false;
    if (kill(p, 0) != 0) return errno == EPERM;
#ifdef __linux__
    // A zombie has ended and only waits to be reaped (which a container's
    // init may never do): it does not run any more.
    if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        char state = '?';
        const int n = std::fscanf(f, "%*d %*s %c", &state);
        std::fclose(f);
        if (n == 1 && (state == 'Z' || state == 'X')) return false;
    }
#endif
    return true;
#endif
}

}  // namespace platform
