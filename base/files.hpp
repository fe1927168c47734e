#pragma once
// File helpers: whole-file reading and atomic replacement of files that other
// runs read (temporary file in the same folder, flush, fsync, rename).
//
// Readers take regular files only: a device (/dev/zero, a terminal), a FIFO
// or a socket found under a file's name would block the reader or never
// end, so it is refused before anything is read. Every reader bounds what it
// reads by the largest file its format can sensibly be.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "base/encoding.hpp"
#include "base/errors.hpp"

namespace base {

// What a reader takes of a file when it names no bound of its own.
inline constexpr qint64 READ_LIMIT = 1'000'000'000;

// "<path>: not a regular file": a device, a FIFO or a socket (also behind a
// symbolic link).
struct NotRegularFile : IOError {
    explicit NotRegularFile(const QString& path);
};
// "<path>: larger than <limit> (<size>)": more than a reader of its kind takes.
struct FileTooLarge : IOError {
    FileTooLarge(const QString& path, qint64 size, qint64 limit);
};

// "1.5 GB", "64 MB", "900 kB", "12 B" (decimal units) for messages.
QString size_text(qint64 bytes);

// Refuses what a reader must not open, by its status alone (nothing is
// opened, so a FIFO never blocks): base::IOError when nothing can be
// examined there (missing, no permission to look) or it is a folder,
// NotRegularFile, FileTooLarge above `max_bytes`.
void check_regular_file(const QString& path, qint64 max_bytes = READ_LIMIT);

// The whole file, at most `max_bytes` of it; refuses as check_regular_file
// does (also a file that grows past the bound while it is read), else throws
// base::IOError naming the path and the reason.
QByteArray read_bytes(const QString& path, qint64 max_bytes = READ_LIMIT);

// The quick way of reading a file: a regular file of at most `limit` bytes
// read with the system's calls alone, where they are at hand. True with the
// bytes in `out`; false for a path that is no regular file, one that cannot
// be read so, and one larger than `limit` (`size`, when given, then holds the
// size it has, else 0). The caller then reads it its own way, which names
// the reason. Throws nothing but std::bad_alloc.
bool read_regular_file(const QString& path, std::string& out, uint64_t limit = UINT64_MAX, uint64_t* size = nullptr);

// The whole file decoded with a Python-named codec.
QString read_text(const QString& path, std::string_view codec = "utf-8",
                  DecodeErrors errors = DecodeErrors::Strict);

// --- the files of a run's output folder --------------------------------------
// Every file a run writes is made as its lock is: no link is followed. Below
// the output folder the run has taken (base::OutputFolder; the workers it
// starts know the folder from the environment), a folder on a file's way
// that is a link is refused, naming it (OutputLink), and a link under the
// file's own name is replaced by the file, never written through; a file
// outside every output folder is written where its path leads.

// "<path>: <link> is a link inside the output folder <folder>: nothing is
// written through it; remove the link or choose another folder".
struct OutputLink : IOError {
    OutputLink(const QString& path, const QString& link, const QString& folder);
};

// The output folder taken for this process, or its parent's (workers):
// empty when none is. Set by OutputFolder while it lives.
QString output_folder();
void set_output_folder(const QString& folder);
// Refuses a link among the folders between the output folder and `path`
// (the name of `path` itself is not looked at: a writer replaces it).
// Throws OutputLink; a path outside the output folder passes.
void check_output_path(const QString& path);
// QDir::mkpath for a folder of a run's output: a folder met or made below
// the output folder that is a link is refused (OutputLink). False when the
// folder cannot be made.
bool make_output_folder(const QString& folder);
// A stem (a file's name without the extension) for names built from it by
// adding to it, as a temporary file's beside the file or a cache's: the
// stem itself, or, where a name of 255 bytes would not hold it with the
// `added` bytes, its first 96 bytes (whole characters) and "~" with 16
// hexadecimal digits of a hash of the whole stem, the same in every
// process. The default leaves room for what a temporary name adds, so a
// file of a legal name always has a temporary name the file system takes.
inline constexpr qsizetype NAME_MAX_BYTES = 255;
QString bounded_stem(const QString& stem, qsizetype added = NAME_MAX_BYTES - 128);
// A new empty file beside `target` for a writer that writes it whole before
// it is renamed onto `target`: "<folder>/.<bounded_stem of the name without
// extension>-<random><suffix>", made with O_EXCL (a link or file of that
// name is never opened), its folder checked by check_output_path. Throws
// base::IOError.
QString new_temp_file(const QString& target, const QString& suffix = QStringLiteral(".tmp"));

// Replaces `path` with `data` so that readers see the old or the new file,
// never a half-written one: a temporary file made new beside it (as
// new_temp_file makes it), written, flushed to the disk (unless `sync` is
// false: many small files written in one go, which the end of the run
// flushes) and renamed over it; a link at `path` is replaced, never written
// through. The folder must exist. Throws base::IOError (OutputLink).
void atomic_write(const QString& path, const QByteArray& data, bool sync = true);
inline void atomic_write_text(const QString& path, const QString& text) { atomic_write(path, text.toUtf8()); }

// The largest file this process may write (RLIMIT_FSIZE), in bytes; none
// when it has no limit.
std::optional<qint64> file_size_limit();
// Why a write of `path` failed, in words: "<path>: <reason>", or, when the
// file needed `size` bytes (-1: as many as `path` holds now) and that
// reaches the file-size limit of the process, that instead of the system's
// terse reason.
QString write_failure(const QString& path, const QString& reason, qint64 size = -1);

// os.path.abspath: the path made absolute against the working folder, with
// "." and ".." parts and doubled separators taken out (in Qt's separators).
QString abspath(const QString& path);

}  // namespace base
