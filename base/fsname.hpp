#pragma once
// File names as the system gives them and as the programs hold them. A
// name is bytes; one that is no UTF-8 (a Latin-2 0xE1 of a file named on
// Windows and unpacked by an older archiver) is held as text with each such
// byte b as the lone surrogate U+DC00+b, as Python's os.fsdecode holds it,
// and goes back to the same bytes. Such a path is seen and named, but no
// reader of the programs opens it: Qt's file layers and the geometry
// kernel take UTF-8 names only, and a worker process gets its paths as
// JSON, which carries no lone surrogate.

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace base {

// os.fsdecode: UTF-8, each byte that is no part of a UTF-8 sequence as
// U+DC00+byte.
QString fs_decode(QByteArrayView native);
// os.fsencode: the bytes fs_decode read the text from (valid text as UTF-8).
QByteArray fs_encode(const QString& path);
// The first byte of the path that is no UTF-8; none for a path the readers
// open.
std::optional<unsigned char> fs_bad_byte(const QString& path);
// The path for messages and reports (valid UTF-8 text): each byte that is
// no UTF-8 as \xNN, as Python's backslashreplace shows it.
QString fs_shown(const QString& path);
// The command line's arguments after the program's name, each decoded as
// fs_decode does (on Windows as the system gives them).
QStringList fs_arguments(int argc, char** argv);

}  // namespace base
