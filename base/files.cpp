#include "base/files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/errors.hpp"

namespace base {

NotRegularFile::NotRegularFile(const QString& path) : IOError(path + QStringLiteral(": not a regular file")) {}

FileTooLarge::FileTooLarge(const QString& path, qint64 size, qint64 limit)
    : IOError(QStringLiteral("%1: larger than %2 (%3)").arg(path, size_text(limit), size_text(size))) {}

QString abspath(const QString& path) {
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Qt keeps a ".." that climbs above the root ("/x/../../y" is "/../y");
    // above the root is the root itself.
    const qsizetype root = p.size() >= 2 && p[1] == u':' ? 3 : 1;
    while (p.mid(root - 1, 3) == QStringLiteral("/..") && (p.size() == root + 2 || p[root + 2] == u'/'))
        p.remove(root, p.size() == root + 2 ? 2 : 3);
    return p;
}

QString size_text(qint64 bytes) {
    const double b = static_cast<double>(bytes);
    if (b >= 1e9) return QString::number(b / 1e9, 'f', 1) + QStringLiteral(" GB");
    if (b >= 1e6) return QString::number(b / 1e6, 'f', 0) + QStringLiteral(" MB");
    if (b >= 1e3) return QString::number(b / 1e3, 'f', 0) + QStringLiteral(" kB");
    return QString::number(bytes) + QStringLiteral(" B");
}

namespace {

[[noreturn]] void io_failure(const QString& path, int err) {
    throw IOError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
}

#ifndef _WIN32
// A regular file read with the system's calls alone: the file layers of Qt
// look at a file three times before they read it, which costs more than
// reading a small one. False (nothing thrown but std::bad_alloc) for
// anything else, which the caller reads its own way, with its messages.
// Opened without waiting, so that a FIFO under the name does not block.
template <class Bytes>
bool read_regular(const QString& path, Bytes& out, uint64_t limit, uint64_t* size) {
    if (size) *size = 0;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    bool ok = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0) {
        if (size) *size = uint64_t(st.st_size);
        if (uint64_t(st.st_size) <= limit && uint64_t(st.st_size) < uint64_t(std::numeric_limits<qsizetype>::max() / 2)) {
            Bytes data;
            data.resize(size_t(st.st_size));
            size_t got = 0;
            ok = true;
            // The size may change while the file is read: read to its end
            // (within the limit), the bytes beyond the size first into a
            // small buffer, so that a file of its size is read without
            // growing the array.
            for (;;) {
                char more[4096];
                const bool full = got == size_t(data.size());
                const ssize_t n = full ? ::read(fd, more, sizeof more)
                                       : ::read(fd, data.data() + got, size_t(data.size()) - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    ok = false;
                    break;
                }
                if (n == 0) break;
                if (full) {
                    if (got + size_t(n) > limit) {
                        ok = false;
                        if (size) *size = got + size_t(n);
                        break;
                    }
                    data.resize(size_t(std::min<uint64_t>(std::max(2 * got, got + size_t(n)), limit)));
                    std::memcpy(data.data() + got, more, size_t(n));
                }
                got += size_t(n);
            }
            if (ok) {
                data.resize(got);
                out = std::move(data);
            }
        }
    }
    return ok;
}
#endif

}  // namespace

bool read_regular_file(const QString& path, std::string& out, uint64_t limit, uint64_t* size) {
#ifndef _WIN32
    return read_regular(path, out, limit, size);
#else
    if (size) *size = 0;
    return false;
#endif
}

#ifndef _WIN32

void check_regular_file(const QString& path, qint64 max_bytes) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) io_failure(path, errno);
    if (S_ISDIR(st.st_mode)) io_failure(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw NotRegularFile(path);
    if (st.st_size > max_bytes) throw FileTooLarge(path, st.st_size, max_bytes);
}

QByteArray read_bytes(const QString& path, qint64 max_bytes) {
    // Opened without waiting (a FIFO would wait for a writer), then judged by
    // what was opened, so that nothing swapped in after a check is read.
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) io_failure(path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) io_failure(path, errno);
    if (S_ISDIR(st.st_mode)) io_failure(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw NotRegularFile(path);
    if (st.st_size > max_bytes) throw FileTooLarge(path, st.st_size, max_bytes);
    QByteArray data;
    // The size the status gives, and one byte more to see a file that grew.
    data.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, max_bytes)) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > max_bytes) throw FileTooLarge(path, got, max_bytes);
            data.resize(static_cast<qsizetype>(std::min<qint64>(2 * static_cast<qint64>(got), max_bytes + 1)));
        }
        ssize_t r;
        do r = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        while (r < 0 && errno == EINTR);
        if (r < 0) io_failure(path, errno);
        if (r == 0) break;
        got += r;
    }
    if (got > max_bytes) throw FileTooLarge(path, got, max_bytes);
    data.resize(got);
    // An empty file gives the null array QFile gives for it.
    if (got == 0) return QByteArray();
    return data;
}

#else

void check_regular_file(const QString& path, qint64 max_bytes) {
    const QFileInfo fi(path);
    if (!fi.exists()) throw IOError(path + QStringLiteral(": No such file or directory"));
    if (fi.isDir()) throw IOError(path + QStringLiteral(": Is a directory"));
    if (!fi.isFile()) throw NotRegularFile(path);
    if (fi.size() > max_bytes) throw FileTooLarge(path, fi.size(), max_bytes);
}

QByteArray read_bytes(const QString& path, qint64 max_bytes) {
    check_regular_file(path, max_bytes);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    QByteArray data = f.read(max_bytes + 1);
    if (f.error() != QFileDevice::NoError) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (data.size() > max_bytes) throw FileTooLarge(path, data.size(), max_bytes);
    return data;
}

#endif

QString read_text(const QString& path, std::string_view codec, DecodeErrors errors) {
    return decode(read_bytes(path), codec, errors);
}

void atomic_write(const QString& path, const QByteArray& data) {
    // QSaveFile writes a temporary file beside the target, flushes and syncs
    // it on commit and renames it over the target.
    // Unbuffered: a write that fails part of the way (the file-size limit,
    // a full disk) then fails the write itself. A buffered one would fail
    // only in the flush of commit(), which renames the short file all the
    // same.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size()) {
        QString err = f.errorString();
        f.cancelWriting();
        throw IOError(write_failure(path, err, data.size()));
    }
    if (!f.commit()) throw IOError(write_failure(path, f.errorString(), data.size()));
}

std::optional<qint64> file_size_limit() {
#ifdef _WIN32
    return std::nullopt;
#else
    struct rlimit r {};
    if (::getrlimit(RLIMIT_FSIZE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<qint64>(r.rlim_cur);
#endif
}

QString write_failure(const QString& path, const QString& reason, qint64 size) {
    if (const std::optional<qint64> limit = file_size_limit()) {
        if (size < 0 && QFileInfo(path).isFile()) size = QFileInfo(path).size();
        if (size >= *limit)
            return QStringLiteral("%1: not written: the file would be larger than the file-size limit of this run (%2)")
                .arg(path, size_text(*limit));
    }
    return QStringLiteral("%1: %2").arg(path, reason);
}

}  // namespace base
