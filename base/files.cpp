#include "base/files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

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

namespace {

// The workers of a run take the output folder from their parent here.
constexpr const char* kOutputFolderVariable = "VELBRANT_OUTPUT_FOLDER";

QMutex& output_folder_mutex() {
    static QMutex m;
    return m;
}

QString& output_folder_value() {
    static QString folder = QString::fromUtf8(qgetenv(kOutputFolderVariable));
    return folder;
}

bool is_link(const QString& path) {
#ifdef _WIN32
    return QFileInfo(path).isSymLink();
#else
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
#endif
}

// The folders between `root` and `folder` (both cleaned, absolute), the
// first below `root` first; none when `folder` is not below `root`.
QStringList folders_below(const QString& root, const QString& folder) {
    if (root.isEmpty()) return {};
    const QString r = root.endsWith(u'/') ? root : root + u'/';
    if (!folder.startsWith(r)) return {};
    QStringList out;
    QString at = root;
    for (const QString& part : folder.mid(r.size()).split(u'/', Qt::SkipEmptyParts)) {
        at = QDir(at).filePath(part);
        out << at;
    }
    return out;
}

}  // namespace

OutputLink::OutputLink(const QString& path, const QString& link, const QString& folder)
    : IOError(QStringLiteral("%1: %2 is a link inside the output folder %3: nothing is written through it; remove "
                             "the link or choose another folder")
                  .arg(path, link, folder)) {}

QString output_folder() {
    QMutexLocker lock(&output_folder_mutex());
    return output_folder_value();
}

void set_output_folder(const QString& folder) {
    const QString f = folder.isEmpty() ? QString() : abspath(folder);
    QMutexLocker lock(&output_folder_mutex());
    output_folder_value() = f;
    if (f.isEmpty()) {
        qunsetenv(kOutputFolderVariable);
    } else {
        qputenv(kOutputFolderVariable, f.toUtf8());
    }
}

void check_output_path(const QString& path) {
    const QString root = output_folder();
    if (root.isEmpty()) return;
    const QString file = abspath(path);
    for (const QString& f : folders_below(root, QFileInfo(file).path()))
        if (is_link(f)) throw OutputLink(path, f, root);
}

bool make_output_folder(const QString& folder) {
    const QString root = output_folder();
    const QString abs = abspath(folder);
    for (const QString& f : folders_below(root, abs))
        if (is_link(f)) throw OutputLink(folder, f, root);
    return QDir().mkpath(abs);
}

QString bounded_stem(const QString& stem, qsizetype added) {
    // What a temporary name adds to its stem: the dot before it, "-", the
    // random token (13 digits of base 36 at most) and a suffix
    // (".incomplete.step.part" and the like), well within 255 - 128 bytes.
    constexpr qsizetype kKept = 96;
    const QByteArray bytes = stem.toUtf8();
    if (bytes.size() + std::max<qsizetype>(added, 0) <= NAME_MAX_BYTES) return stem;
    qsizetype n = 0, used = 0;
    while (n < stem.size()) {
        const qsizetype step = stem[n].isHighSurrogate() && n + 1 < stem.size() ? 2 : 1;
        const qsizetype width = stem.mid(n, step).toUtf8().size();
        if (used + width > kKept) break;
        used += width;
        n += step;
    }
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
    return stem.left(n) + u'~' + QString::fromLatin1(hash);
}

QString new_temp_file(const QString& target, const QString& suffix) {
    check_output_path(target);
    const QFileInfo fi(target);
    const QString prefix = fi.absolutePath() + QStringLiteral("/.") + bounded_stem(fi.completeBaseName()) + u'-';
#ifdef _WIN32
    QTemporaryFile tmp(prefix + QStringLiteral("XXXXXX") + suffix);
    tmp.setAutoRemove(false);
    if (tmp.open()) return tmp.fileName();
    const QString why = tmp.errorString();
#else
    QString why;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + QString::number(QRandomGenerator::global()->generate64(), 36) + suffix;
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        why = QString::fromLocal8Bit(std::strerror(errno));
        if (errno != EEXIST) break;
    }
#endif
    throw IOError(QStringLiteral("%1: no temporary file can be made beside it: %2").arg(target, why));
}

void atomic_write(const QString& path, const QByteArray& data, bool sync) {
#ifdef _WIN32
    (void)sync;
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
#else
    const QString tmp = new_temp_file(path);
    const QByteArray tmp_name = QFile::encodeName(tmp);
    const auto fail = [&](int e) {
        ::unlink(tmp_name.constData());
        throw IOError(write_failure(path, QString::fromLocal8Bit(std::strerror(e)), data.size()));
    };
    const int fd = ::open(tmp_name.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) fail(errno);
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            fail(e);
        }
        p += n;
        left -= n;
    }
    if (sync && ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        fail(e);
    }
    if (::close(fd) != 0) fail(errno);
    // rename() replaces a link under the target's name by the file; it
    // never writes through it.
    if (::rename(tmp_name.constData(), QFile::encodeName(path).constData()) != 0) fail(errno);
#endif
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
