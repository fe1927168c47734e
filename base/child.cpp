#include "base/child.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>

#include "base/errors.hpp"

#ifdef _WIN32
#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace base::child {
namespace {

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, Task>& registry() {
    static std::map<std::string, Task> r;
    return r;
}

std::map<std::string, ArgvMode>& argv_modes() {
    static std::map<std::string, ArgvMode> r;
    return r;
}

constexpr size_t kStderrTail = 64 * 1024;
constexpr size_t kRawOutput = 64 * 1024 * 1024;

// A raw run's output: the head is kept, the rest is read and dropped, so a
// talkative child can neither fill the pipe nor the memory.
void keep_output(std::string& output, std::string& buf) {
    if (output.size() < kRawOutput) output.append(buf, 0, std::min(buf.size(), kRawOutput - output.size()));
    buf.clear();
}

class FdChannel : public Channel {
public:
    explicit FdChannel(int fd) : fd_(fd) {}
    void send(const Json& message) override {
        std::string line = message.dump();  // one line: dump() without indent never breaks lines
        line.push_back('\n');
        std::lock_guard<std::mutex> lock(mu_);
        const char* p = line.data();
        size_t left = line.size();
        while (left > 0) {
#ifdef _WIN32
            int w = _write(fd_, p, static_cast<unsigned>(left));
#else
            ssize_t w = ::write(fd_, p, left);
#endif
            if (w < 0) {
#ifndef _WIN32
                if (errno == EINTR) continue;
#endif
                return;  // the parent went away; nothing more to report to
            }
            p += w;
            left -= static_cast<size_t>(w);
        }
    }

private:
    int fd_;
    std::mutex mu_;
};

}  // namespace

void register_task(const std::string& name, Task task) {
    std::lock_guard<std::mutex> lock(registry_mutex());
    registry()[name] = std::move(task);
}

void register_argv_mode(const std::string& flag, ArgvMode mode) {
    std::lock_guard<std::mutex> lock(registry_mutex());
    argv_modes()[flag] = std::move(mode);
}

std::optional<int> dispatch(int argc, char** argv) {
    if (argc >= 2) {
        ArgvMode mode;
        {
            std::lock_guard<std::mutex> lock(registry_mutex());
            auto it = argv_modes().find(argv[1]);
            if (it != argv_modes().end()) mode = it->second;
        }
        if (mode) {
            try {
                return mode(argc, argv);
            } catch (const Error& e) {
                std::cerr << e.type_name() << ": " << e.what() << std::endl;
            } catch (const std::exception& e) {
                std::cerr << "Exception: " << e.what() << std::endl;
            } catch (...) {
                std::cerr << "Exception: unknown exception" << std::endl;
            }
            return 1;
        }
    }
    if (argc < 3 || std::strcmp(argv[1], kMarker) != 0) return std::nullopt;
    const std::string name = argv[2];
    Task task;
    {
        std::lock_guard<std::mutex> lock(registry_mutex());
        auto it = registry().find(name);
        if (it != registry().end()) task = it->second;
    }
    // Keep the message stream private: the real standard output becomes our
    // channel, and file descriptor 1 now points at standard error.
    std::fflush(stdout);
#ifdef _WIN32
    int channel_fd = _dup(1);
    _dup2(2, 1);
    _setmode(channel_fd, _O_BINARY);
#else
    int channel_fd = ::dup(1);
    ::dup2(2, 1);
    ::fcntl(channel_fd, F_SETFD, FD_CLOEXEC);
#endif
    FdChannel channel(channel_fd);
    if (!task) {
        channel.send(Json{{"type", "error"}, {"error", "KeyError"}, {"message", "unknown task: " + name}});
        return 2;
    }
    std::string line;
    std::getline(std::cin, line);
    Json args = Json::object();
    try {
        if (!line.empty()) args = parse_json(line, false);
        return task(args, channel);
    } catch (const Error& e) {
        channel.send(Json{{"type", "error"}, {"error", e.type_name()}, {"message", e.what()}});
    } catch (const std::exception& e) {
        channel.send(Json{{"type", "error"}, {"error", "Exception"}, {"message", e.what()}});
    } catch (...) {
        channel.send(Json{{"type", "error"}, {"error", "Exception"}, {"message", "unknown exception"}});
    }
    return 1;
}

const char* outcome_name(Outcome o) {
    switch (o) {
    case Outcome::Exited: return "exited";
    case Outcome::Crashed: return "crashed";
    case Outcome::TimedOut: return "timed out";
    case Outcome::Killed: return "killed";
    case Outcome::FailedToStart: return "failed to start";
    }
    return "?";
}

QString executable_path() {
#ifdef _WIN32
    wchar_t buf[32768];
    DWORD n = GetModuleFileNameW(nullptr, buf, 32768);
    return QString::fromWCharArray(buf, static_cast<qsizetype>(n));
#else
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return QString::fromLocal8Bit(buf, static_cast<qsizetype>(n));
#endif
}

// ---------------------------------------------------------------------------

#ifndef _WIN32

struct Process::Impl {
    Options opt;
    pid_t pid = -1;
    int out_fd = -1;
    int err_fd = -1;
    std::string out_buf;
    size_t scanned = 0;  // out_buf holds no line break before this
    unsigned long long bytes_read = 0;
    std::vector<Json> pending;
    Result result;
    bool finished = false;
    std::chrono::steady_clock::time_point started;

    ~Impl() {
        if (pid > 0 && !finished) kill_tree(Outcome::Killed);
        close_fds();
    }

    void close_fds() {
        if (out_fd >= 0) ::close(out_fd);
        if (err_fd >= 0) ::close(err_fd);
        out_fd = err_fd = -1;
    }

    void take_lines() {
        if (opt.raw) {
            if (opt.keep_output)
                keep_output(result.output, out_buf);
            else
                out_buf.clear();
            scanned = 0;
            return;
        }
        size_t start = 0;
        for (;;) {
            // The unfinished tail was searched before: a long line arriving
            // in many pieces is scanned once.
            size_t nl = out_buf.find('\n', std::max(start, scanned));
            if (nl == std::string::npos) break;
            std::string_view line(out_buf.data() + start, nl - start);
            start = nl + 1;
            if (line.empty()) continue;
            try {
                pending.push_back(parse_json_rychlo(line, false));
            } catch (const std::exception&) {
                // A line that is no JSON is kept as text so nothing is lost.
                pending.push_back(Json{{"type", "text"}, {"text", std::string(line)}});
            }
        }
        out_buf.erase(0, start);
        scanned = out_buf.size();
    }

    // Reads what is available now, however much: a poll on a timer must not
    // take only one pipe buffer per call. While the child keeps writing (a
    // long message streaming through the pipe) it reads on, waiting a
    // moment for each next piece, but for at most 50 ms and 64 MiB a call,
    // so a child that writes without pause cannot hold the caller.
    void pump_available() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        for (int k = 0; k < 1024; ++k) {
            const unsigned long long before = bytes_read;
            pump(k == 0 ? 0 : 2);
            if (bytes_read == before || std::chrono::steady_clock::now() >= until) return;
        }
    }

    // Reads whatever is available; waits up to timeout_ms for data.
    void pump(int timeout_ms) {
        pollfd fds[2];
        int n = 0;
        if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
        if (n == 0) return;
        int r = ::poll(fds, static_cast<nfds_t>(n), timeout_ms);
        if (r <= 0) return;
        char buf[65536];
        for (int k = 0; k < n; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t got = ::read(fds[k].fd, buf, sizeof buf);
            if (got > 0) bytes_read += static_cast<unsigned long long>(got);
            if (got <= 0) {
                if (got < 0 && errno == EINTR) continue;
                ::close(fds[k].fd);
                if (fds[k].fd == out_fd) out_fd = -1;
                else err_fd = -1;
                continue;
            }
            if (fds[k].fd == out_fd) {
                out_buf.append(buf, static_cast<size_t>(got));
                take_lines();
            } else {
                result.stderr_tail.append(buf, static_cast<size_t>(got));
                if (result.stderr_tail.size() > 2 * kStderrTail)
                    result.stderr_tail.erase(0, result.stderr_tail.size() - kStderrTail);
            }
        }
    }

    bool reap(bool block) {
        if (finished) return true;
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0) return false;
        finished = true;
        if (r == pid) {
            if (WIFEXITED(status)) {
                if (result.outcome != Outcome::TimedOut && result.outcome != Outcome::Killed)
                    result.outcome = Outcome::Exited;
                result.exit_code = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                if (result.outcome != Outcome::TimedOut && result.outcome != Outcome::Killed)
                    result.outcome = Outcome::Crashed;
                result.signal = WTERMSIG(status);
            }
        }
        // Whatever the child left behind in its group goes with it.
        ::kill(-pid, SIGKILL);
        return true;
    }

    void kill_tree(Outcome why) {
        if (pid <= 0 || finished) return;
        result.outcome = why;
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        reap(true);
    }

    bool past_limit() const {
        return opt.timeout.count() > 0 && std::chrono::steady_clock::now() - started >= opt.timeout;
    }

    void drain() {
        while (out_fd >= 0 || err_fd >= 0) pump(50);
        take_lines();
        if (!out_buf.empty()) {
            out_buf.push_back('\n');
            take_lines();
        }
    }
};

Process::Process(Options options) : impl_(std::make_unique<Impl>()) { impl_->opt = std::move(options); }
Process::~Process() = default;

bool Process::start() {
    Impl& d = *impl_;
    QString program = d.opt.program.isEmpty() ? executable_path() : d.opt.program;
    std::vector<std::string> argv_s = {program.toStdString()};
    if (!d.opt.raw) {
        argv_s.push_back(kMarker);
        argv_s.push_back(d.opt.task);
    }
    for (const auto& a : d.opt.extra_args) argv_s.push_back(a.toStdString());
    const std::string cwd = d.opt.working_dir.toStdString();
    std::vector<char*> argv;
    for (auto& s : argv_s) argv.push_back(s.data());
    argv.push_back(nullptr);

    int in_pipe[2], out_pipe[2], err_pipe[2], exec_pipe[2];
    if (::pipe2(in_pipe, O_CLOEXEC) || ::pipe2(out_pipe, O_CLOEXEC) || ::pipe2(err_pipe, O_CLOEXEC) ||
        ::pipe2(exec_pipe, O_CLOEXEC)) {
        d.result.error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t rodic = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        d.result.error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // Child: its own process group, so the whole tree can be killed at
        // once. Without a parent-death signal a child whose parent is gone
        // dies only on its next message, from SIGPIPE.
#ifdef __linux__
        if (d.opt.ends_with_parent) {
            // Asked for after the fork: a parent that died before that
            // sends no signal any more, and the child has a new parent.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != rodic) ::_exit(127);
        }
#else
        (void)rodic;
#endif
        ::setpgid(0, 0);
        ::dup2(in_pipe[0], 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        if (cwd.empty() || ::chdir(cwd.c_str()) == 0) ::execv(argv[0], argv.data());
        int e = errno;
        ssize_t ignored = ::write(exec_pipe[1], &e, sizeof e);
        (void)ignored;
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also from the parent, so kill(-pid) works at once
#ifdef F_SETPIPE_SZ
    // A larger pipe lets a long message through in fewer turns; the system
    // may refuse the size, which only costs speed.
    ::fcntl(out_pipe[0], F_SETPIPE_SZ, 1 << 20);
#endif
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    ::close(exec_pipe[1]);
    int exec_errno = 0;
    ssize_t got;
    do {
        got = ::read(exec_pipe[0], &exec_errno, sizeof exec_errno);
    } while (got < 0 && errno == EINTR);
    ::close(exec_pipe[0]);
    d.pid = pid;
    d.out_fd = out_pipe[0];
    d.err_fd = err_pipe[0];
    d.started = std::chrono::steady_clock::now();
    if (got == static_cast<ssize_t>(sizeof exec_errno)) {
        ::close(in_pipe[1]);
        d.reap(true);
        d.close_fds();
        d.result.outcome = Outcome::FailedToStart;
        d.result.error = "exec " + argv_s[0] + ": " + std::strerror(exec_errno);
        return false;
    }
    if (d.opt.raw) {
        ::close(in_pipe[1]);
        d.result.outcome = Outcome::Exited;
        return true;
    }
    // Hand over the arguments. A child that dies first leaves the pipe
    // without a reader: the write fails with EPIPE and raises SIGPIPE in
    // this thread, which is blocked here and the signal taken back before
    // the mask is restored. (The process's disposition is not touched: the
    // threads that start children at once would restore each other's.)
    std::string line = d.opt.args.dump();
    line.push_back('\n');
    sigset_t pipe_signal, old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    bool broken = false;
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t w = ::write(in_pipe[1], p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            broken = errno == EPIPE;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (broken) {
        const struct timespec now {};
        while (::sigtimedwait(&pipe_signal, nullptr, &now) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    ::close(in_pipe[1]);
    d.result.outcome = Outcome::Exited;
    return true;
}

std::vector<Json> Process::poll() {
    Impl& d = *impl_;
    if (d.pid > 0) {
        d.pump_available();
        if (!d.finished && d.past_limit()) d.kill_tree(Outcome::TimedOut);
    }
    std::vector<Json> out;
    out.swap(d.pending);
    return out;
}

std::vector<Json> Process::poll(std::chrono::milliseconds wait) {
    Impl& d = *impl_;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        std::vector<Json> got = poll();
        if (!got.empty() || d.pid <= 0 || d.finished) return got;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return got;
        const int step = static_cast<int>(std::min<long long>(left.count(), 50));
        if (d.out_fd < 0) {
            // No message can come any more: wait only for the end.
            if (d.reap(false)) return got;
            ::usleep(static_cast<useconds_t>(step) * 1000);
            continue;
        }
        d.pump(step);
    }
}

bool Process::running() {
    Impl& d = *impl_;
    if (d.pid <= 0) return false;
    return !d.reap(false);
}

Result Process::wait() {
    Impl& d = *impl_;
    if (d.pid <= 0) return d.result;
    while (!d.finished) {
        if (d.past_limit()) {
            d.kill_tree(Outcome::TimedOut);
            break;
        }
        if (d.out_fd < 0 && d.err_fd < 0) {
            // Both pipes closed: the child has ended or closed them; wait for it
            // in short steps so the limit still holds.
            if (!d.reap(false)) ::usleep(10000);
            continue;
        }
        d.pump(50);
        d.reap(false);
    }
    d.drain();
    Result r = d.result;
    r.messages.insert(r.messages.end(), d.pending.begin(), d.pending.end());
    d.pending.clear();
    if (r.stderr_tail.size() > kStderrTail) r.stderr_tail.erase(0, r.stderr_tail.size() - kStderrTail);
    return r;
}

void Process::kill() { impl_->kill_tree(Outcome::Killed); }

long long Process::pid() const { return impl_->pid; }

#else  // _WIN32

struct Process::Impl {
    Options opt;
    HANDLE job = nullptr;
    PROCESS_INFORMATION pi{};
    HANDLE out_rd = nullptr, err_rd = nullptr;
    std::string out_buf;
    std::vector<Json> pending;
    Result result;
    bool finished = false;
    std::chrono::steady_clock::time_point started;

    ~Impl() {
        if (pi.hProcess && !finished) kill_tree(Outcome::Killed);
        close_all();
    }
    void close_all() {
        for (HANDLE* h : {&out_rd, &err_rd, &pi.hProcess, &pi.hThread, &job})
            if (*h) {
                CloseHandle(*h);
                *h = nullptr;
            }
    }
    void take_lines() {
        if (opt.raw) {
            if (opt.keep_output)
                keep_output(result.output, out_buf);
            else
                out_buf.clear();
            return;
        }
        size_t start = 0;
        for (;;) {
            size_t nl = out_buf.find('\n', start);
            if (nl == std::string::npos) break;
            std::string_view line(out_buf.data() + start, nl - start);
            start = nl + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty()) continue;
            try {
                pending.push_back(parse_json_rychlo(line, false));
            } catch (const std::exception&) {
                pending.push_back(Json{{"type", "text"}, {"text", std::string(line)}});
            }
        }
        out_buf.erase(0, start);
    }
    void pump() {
        char buf[65536];
        for (HANDLE* h : {&out_rd, &err_rd}) {
            if (!*h) continue;
            DWORD avail = 0;
            while (PeekNamedPipe(*h, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
                DWORD got = 0;
                if (!ReadFile(*h, buf, avail < sizeof buf ? avail : sizeof buf, &got, nullptr) || got == 0) break;
                if (h == &out_rd) {
                    out_buf.append(buf, got);
                    take_lines();
                } else {
                    result.stderr_tail.append(buf, got);
                    if (result.stderr_tail.size() > 2 * kStderrTail)
                        result.stderr_tail.erase(0, result.stderr_tail.size() - kStderrTail);
                }
            }
        }
    }
    bool reap(DWORD ms) {
        if (finished) return true;
        if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return false;
        finished = true;
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        if (result.outcome != Outcome::TimedOut && result.outcome != Outcome::Killed)
            result.outcome = (code >= 0xC0000000u) ? Outcome::Crashed : Outcome::Exited;
        result.exit_code = static_cast<int>(code);
        if (job) TerminateJobObject(job, 1);
        return true;
    }
    void kill_tree(Outcome why) {
        if (!pi.hProcess || finished) return;
        result.outcome = why;
        if (job) TerminateJobObject(job, 1);
        TerminateProcess(pi.hProcess, 1);
        reap(INFINITE);
    }
    bool past_limit() const {
        return opt.timeout.count() > 0 && std::chrono::steady_clock::now() - started >= opt.timeout;
    }
};

Process::Process(Options options) : impl_(std::make_unique<Impl>()) { impl_->opt = std::move(options); }
Process::~Process() = default;

bool Process::start() {
    Impl& d = *impl_;
    QString program = d.opt.program.isEmpty() ? executable_path() : d.opt.program;
    QStringList args;
    if (!d.opt.raw) args = {QString::fromLatin1(kMarker), QString::fromStdString(d.opt.task)};
    args += d.opt.extra_args;
    auto quote = [](const QString& a) {
        QString q = a;
        q.replace(QLatin1String("\""), QLatin1String("\\\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    QString cmd = quote(program);
    for (const auto& a : args) cmd += QLatin1Char(' ') + quote(a);

    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE in_rd, in_wr, out_wr, err_wr;
    CreatePipe(&in_rd, &in_wr, &sa, 0);
    CreatePipe(&d.out_rd, &out_wr, &sa, 0);
    CreatePipe(&d.err_rd, &err_wr, &sa, 0);
    SetHandleInformation(in_wr, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(d.out_rd, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(d.err_rd, HANDLE_FLAG_INHERIT, 0);
    d.job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(d.job, JobObjectExtendedLimitInformation, &info, sizeof info);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_rd;
    si.hStdOutput = out_wr;
    si.hStdError = err_wr;
    std::wstring wcmd = cmd.toStdWString();
    const std::wstring wcwd = QDir::toNativeSeparators(d.opt.working_dir).toStdWString();
    BOOL ok = CreateProcessW(nullptr, wcmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                             nullptr, wcwd.empty() ? nullptr : wcwd.c_str(), &si, &d.pi);
    CloseHandle(in_rd);
    CloseHandle(out_wr);
    CloseHandle(err_wr);
    if (!ok) {
        CloseHandle(in_wr);
        d.result.error = "CreateProcess failed";
        return false;
    }
    AssignProcessToJobObject(d.job, d.pi.hProcess);
    ResumeThread(d.pi.hThread);
    d.started = std::chrono::steady_clock::now();
    if (!d.opt.raw) {
        std::string line = d.opt.args.dump() + "\n";
        DWORD written = 0;
        WriteFile(in_wr, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    CloseHandle(in_wr);
    d.result.outcome = Outcome::Exited;
    return true;
}

std::vector<Json> Process::poll() {
    Impl& d = *impl_;
    if (d.pi.hProcess) {
        d.pump();
        if (!d.finished && d.past_limit()) d.kill_tree(Outcome::TimedOut);
    }
    std::vector<Json> out;
    out.swap(d.pending);
    return out;
}

std::vector<Json> Process::poll(std::chrono::milliseconds wait) {
    Impl& d = *impl_;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        std::vector<Json> got = poll();
        if (!got.empty() || !d.pi.hProcess || d.finished || std::chrono::steady_clock::now() >= until) return got;
        if (d.reap(20)) {
            got = poll();
            return got;
        }
    }
}

bool Process::running() { return impl_->pi.hProcess && !impl_->reap(0); }

Result Process::wait() {
    Impl& d = *impl_;
    if (!d.pi.hProcess) return d.result;
    while (!d.finished) {
        if (d.past_limit()) {
            d.kill_tree(Outcome::TimedOut);
            break;
        }
        d.pump();
        d.reap(20);
    }
    d.pump();
    if (!d.out_buf.empty()) {
        d.out_buf.push_back('\n');
        d.take_lines();
    }
    Result r = d.result;
    r.messages.insert(r.messages.end(), d.pending.begin(), d.pending.end());
    d.pending.clear();
    return r;
}

void Process::kill() { impl_->kill_tree(Outcome::Killed); }
long long Process::pid() const { return impl_->pi.dwProcessId; }

#endif

Result run(const Options& options) {
    // The calling thread waits for the child, so the child may always end
    // with its parent: nothing is left running when the caller is killed.
    Options o = options;
    o.ends_with_parent = true;
    Process p(o);
    if (!p.start()) return p.wait();
    return p.wait();
}

}  // namespace base::child
