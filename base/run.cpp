#include "base/run.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/fsname.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace base {

namespace {

// The first stop signal; 0 while none came. Lock-free, so the handler may
// set it.
std::atomic<int> g_stop{0};
static_assert(std::atomic<int>::is_always_lock_free);

void on_stop_signal(int signal) {
    int none = 0;
    g_stop.compare_exchange_strong(none, signal);
}

}  // namespace

// The signals that end a run as a stop request: an interrupt, a request to
// end, a closed terminal or a dropped session (SIGHUP), and the two a
// scheduler or a script sends when nothing handles them (SIGUSR1, SIGALRM),
// which would otherwise end the process without its report.
#ifdef _WIN32
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM};
#endif

void install_stop_handlers() {
#ifdef _WIN32
    for (const int s : kStopSignals) std::signal(s, on_stop_signal);
#else
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) ::sigaction(s, &sa, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    ::sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

void ignore_broken_pipe() {
#ifndef _WIN32
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

bool stop_requested() noexcept { return g_stop.load() != 0; }

int stop_signal() noexcept { return g_stop.load(); }

int stop_exit_status() noexcept {
    const int s = g_stop.load();
    return 128 + (s != 0 ? s : SIGINT);
}

QString stop_words() {
    const int s = g_stop.load();
    if (s == 0 || s == SIGINT) return QStringLiteral("interrupted");
    if (s == SIGTERM) return QStringLiteral("stopped by SIGTERM");
#ifndef _WIN32
    if (s == SIGHUP) return QStringLiteral("stopped by SIGHUP");
    if (s == SIGUSR1) return QStringLiteral("stopped by SIGUSR1");
    if (s == SIGALRM) return QStringLiteral("stopped by SIGALRM");
#endif
    return QStringLiteral("stopped by signal %1").arg(s);
}

void request_stop(int signal) noexcept { on_stop_signal(signal); }

void clear_stop() noexcept { g_stop.store(0); }

namespace {

QString holder_words(const QByteArray& text) {
    const QList<QByteArray> parts = text.trimmed().split(' ');
    bool ok = false;
    const long long pid = parts.isEmpty() ? 0 : parts.front().toLongLong(&ok);
    if (!ok || pid <= 0) return QStringLiteral("another run");
    QString out = QStringLiteral("process %1").arg(pid);
    if (parts.size() > 1) out += QStringLiteral(" (") + QString::fromUtf8(parts.mid(1).join(' ')) + u')';
    return out;
}

}  // namespace

FolderInUse::FolderInUse(const QString& folder, const QString& holder)
    : Error(QStringLiteral("the output folder %1 is in use by another run, %2: wait for it to end or choose another "
                           "folder")
                .arg(folder, holder),
            "FolderInUse") {}

FolderInUse::FolderInUse(const QString& reason, const char* kind) : Error(reason, kind) {}

LockNotAFile::LockNotAFile(const QString& folder, const QString& what)
    : FolderInUse(QStringLiteral("the output folder %1 holds %2 under the name %3, where a run keeps its lock: no run "
                                 "can take the folder while it is there; remove it or choose another folder")
                      .arg(folder, what, OutputFolder::lock_name()),
                  "LockNotAFile") {}

QString OutputFolder::lock_name() { return QStringLiteral(".velbrant-run.lock"); }

FolderNameNotUtf8::FolderNameNotUtf8(const QString& folder)
    : Error(QStringLiteral("the output folder %1: its name is not valid UTF-8 (byte 0x%2), under which no file "
                           "can be written: name the folder in UTF-8")
                .arg(fs_shown(folder), QString::number(*fs_bad_byte(folder), 16).toUpper().rightJustified(2, u'0')),
            "FolderNameNotUtf8") {}

namespace {

#ifndef _WIN32
// A run under way in a folder above `folder`, whose output would then hold
// this run's: its holder's words, or none.
std::optional<std::pair<QString, QByteArray>> run_above(const QString& folder) {
    QString at = abspath(folder);
    for (;;) {
        const QString up = QFileInfo(at).path();
        if (up == at) return std::nullopt;
        at = up;
        const QByteArray lock = QFile::encodeName(QDir(at).filePath(OutputFolder::lock_name()));
        const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (regular && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            char buf[256];
            const ssize_t got = ::pread(fd, buf, sizeof buf, 0);
            ::close(fd);
            return std::make_pair(at, QByteArray(buf, got > 0 ? static_cast<qsizetype>(got) : 0));
        }
        ::close(fd);
    }
}

// What stands under the lock's name when it is no regular file, in words;
// empty for a regular file or nothing.
QString not_a_lock_file(const QByteArray& name) {
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("a symbolic link");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
    return QStringLiteral("a device file");
}
#endif

}  // namespace

OutputFolder::OutputFolder(const QString& folder, const QString& program) {
    if (fs_bad_byte(folder)) throw FolderNameNotUtf8(folder);
#ifndef _WIN32
    // A folder inside the output folder of a run under way is that run's.
    if (const auto above = run_above(folder)) throw FolderInUse(above->first, holder_words(above->second));
#endif
    // A folder that cannot be made or written is left to the run, which
    // names that failure itself: no other run can write there either.
    QDir().mkpath(folder);
    // From here on no file of the run is written through a link inside it.
    previous_folder_ = output_folder();
    set_output_folder(folder);
    taken_ = true;
    const QString path = QDir(folder).filePath(lock_name());
    const QByteArray me = QByteArray::number(QCoreApplication::applicationPid()) + ' ' + program.toUtf8() + '\n';
#ifdef _WIN32
    HANDLE h =
        ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_SHARING_VIOLATION) {
            QFile f(path);
            throw FolderInUse(folder,
                              f.open(QIODevice::ReadOnly) ? holder_words(f.read(256)) : QStringLiteral("another run"));
        }
        return;
    }
    DWORD n = 0;
    ::WriteFile(h, me.constData(), static_cast<DWORD>(me.size()), &n, nullptr);
    ::FlushFileBuffers(h);
    handle_ = h;
    path_ = path;
#else
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // A folder, link or pipe under the lock's name would leave every run
        // untaken: two runs could then write one folder at once.
        if (const QString what = not_a_lock_file(name); !what.isEmpty()) throw LockNotAFile(folder, what);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (const QString what = not_a_lock_file(name); !what.isEmpty()) throw LockNotAFile(folder, what);
            return;  // not writable: the run names that failure itself
        }
        if (struct stat opened{}; ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            throw LockNotAFile(folder, QStringLiteral("a file that is not a regular file"));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            char buf[256];
            const ssize_t got = ::pread(fd, buf, sizeof buf, 0);
            ::close(fd);
            if (e == EWOULDBLOCK)
                throw FolderInUse(folder, holder_words(QByteArray(buf, got > 0 ? static_cast<qsizetype>(got) : 0)));
            return;  // a file system without locks: the run goes on untaken
        }
        // The run that held it may have removed the file between our open
        // and our lock: the lock then holds a file no one else opens.
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, me.constData(), static_cast<size_t>(me.size()), 0) != me.size()) {
            // The folder is taken; only its holder's name could not be written.
        }
        fd_ = fd;
        path_ = path;
        return;
    }
#endif
}

OutputFolder::~OutputFolder() {
    if (taken_) set_output_folder(previous_folder_);
#ifdef _WIN32
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
#else
    if (fd_ >= 0) {
        // Removed while still held: a run that opens it now finds it gone
        // once it holds it, and opens the new one.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
#endif
}

}  // namespace base
