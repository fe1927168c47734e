#include "base/files.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "base/errors.hpp"

namespace base {

namespace {

#ifndef _WIN32
// A regular file read with the system's calls alone: the file layers of Qt
// look at a file three times before they read it, which costs more than
// reading a small one. False (nothing thrown but std::bad_alloc) for
// anything else, which the caller reads its own way, with its messages.
template <class Bytes>
bool read_regular(const QString& path, Bytes& out, uint64_t limit, uint64_t* size) {
    if (size) *size = 0;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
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

QByteArray read_bytes(const QString& path) {
#ifndef _WIN32
    if (QByteArray data; read_regular(path, data, UINT64_MAX, nullptr)) {
        // An empty file gives the null array QFile gives for it.
        if (data.isEmpty()) return QByteArray();
        return data;
    }
#endif
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return data;
}

QString read_text(const QString& path, std::string_view codec, DecodeErrors errors) {
    return decode(read_bytes(path), codec, errors);
}

void atomic_write(const QString& path, const QByteArray& data) {
    // QSaveFile writes a temporary file beside the target, flushes and syncs
    // it on commit and renames it over the target.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size()) {
        QString err = f.errorString();
        f.cancelWriting();
        throw IOError(QStringLiteral("%1: %2").arg(path, err));
    }
    if (!f.commit()) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

}  // namespace base
