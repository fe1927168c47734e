#include "base/files.hpp"

#include <algorithm>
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
// reading a small one. False (nothing thrown) for anything else, which the
// caller reads through QFile, with its messages.
bool read_regular_file(const QString& path, QByteArray& out) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        st.st_size < std::numeric_limits<qsizetype>::max() / 2) {
        QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        ok = true;
        // The size may change while the file is read: read to its end.
        for (;;) {
            if (got == data.size()) data.resize(std::max<qsizetype>(2 * data.size(), 4096));
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            got += qsizetype(n);
        }
        if (ok) {
            // An empty file gives the null array QFile gives for it.
            if (got == 0) data = QByteArray();
            else data.resize(got);
            out = std::move(data);
        }
    }
    ::close(fd);
    return ok;
}
#endif

}  // namespace

QByteArray read_bytes(const QString& path) {
#ifndef _WIN32
    if (QByteArray data; read_regular_file(path, data)) return data;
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
