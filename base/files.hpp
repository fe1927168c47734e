#pragma once
// File helpers: whole-file reading and atomic replacement of files that other
// runs read (temporary file in the same folder, flush, fsync, rename).

#include <string_view>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"

namespace base {

// The whole file; throws base::IOError naming the path and the reason.
QByteArray read_bytes(const QString& path);

// The whole file decoded with a Python-named codec.
QString read_text(const QString& path, std::string_view codec = "utf-8",
                  DecodeErrors errors = DecodeErrors::Strict);

// Replaces `path` with `data` so that readers see the old or the new file,
// never a half-written one. The folder must exist. Throws base::IOError.
void atomic_write(const QString& path, const QByteArray& data);
inline void atomic_write_text(const QString& path, const QString& text) { atomic_write(path, text.toUtf8()); }

}  // namespace base
