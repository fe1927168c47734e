#pragma once
// File helpers: whole-file reading and atomic replacement of files that other
// runs read (temporary file in the same folder, flush, fsync, rename).

#include <cstdint>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"

namespace base {

// The whole file; throws base::IOError naming the path and the reason.
QByteArray read_bytes(const QString& path);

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

// Replaces `path` with `data` so that readers see the old or the new file,
// never a half-written one. The folder must exist. Throws base::IOError.
void atomic_write(const QString& path, const QByteArray& data);
inline void atomic_write_text(const QString& path, const QString& text) { atomic_write(path, text.toUtf8()); }

}  // namespace base
