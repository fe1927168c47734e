#include "testsupport/walk_tree.hpp"

#include <QDir>

#include "base/files.hpp"
#include "base/fsname.hpp"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testsupport {

namespace {

QString write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    base::atomic_write(path, content);
    return path;
}

#ifndef _WIN32
// A file under a name given as bytes (one that is no UTF-8).
QString write_native(const QString& dir, const QByteArray& name, const QByteArray& content) {
    const QByteArray path = base::fs_encode(dir) + '/' + name;
    FILE* f = std::fopen(path.constData(), "wb");
    if (f) {
        std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), f);
        std::fclose(f);
    }
    return base::fs_decode(path);
}

bool link(const QByteArray& target, const QString& at) {
    return ::symlink(target.constData(), base::fs_encode(at).constData()) == 0;
}
#endif

}  // namespace

WalkTree::~WalkTree() {
#ifndef _WIN32
    if (!locked.isEmpty()) ::chmod(base::fs_encode(locked).constData(), 0755);
#endif
}

WalkTree make_walk_tree(const QString& dir, const QString& ext, const QByteArray& content) {
    WalkTree t;
    t.root = QDir(dir).filePath(QStringLiteral("tree"));
    QDir().mkpath(t.root);
    const auto in = [&](const QString& rel) { return QDir(t.root).filePath(rel); };
    for (const QString& name : {QStringLiteral("a b"), QStringLiteral("q'\"x"), QStringLiteral("n\nl")})
        t.converted << write(in(name + ext), content);
    write(in(QStringLiteral("notes.txt")), "not a part");
    t.converted << write(in(QStringLiteral("sub/deep") + ext), content);
#ifndef _WIN32
    const QByteArray bad = QByteArray("\xE1") + ext.toUtf8();
    t.named << write_native(t.root, bad, content);
    // A link to a file of the folder is that file, converted once under the
    // name the walk meets first ("a b").
    link("a b" + ext.toUtf8(), in(QStringLiteral("link") + ext));
    // A folder elsewhere, behind a link; a link to the folder itself.
    write(QDir(dir).filePath(QStringLiteral("far/f") + ext), content);
    if (link(base::fs_encode(QDir(dir).filePath(QStringLiteral("far"))), in(QStringLiteral("via"))))
        t.converted << in(QStringLiteral("via/f") + ext);
    link(".", in(QStringLiteral("self")));
    if (link("loop", in(QStringLiteral("loop")))) t.named << in(QStringLiteral("loop"));
    if (link("nothing" + ext.toUtf8(), in(QStringLiteral("gone") + ext))) t.named << in(QStringLiteral("gone") + ext);
    if (::mkfifo(base::fs_encode(in(QStringLiteral("fifo") + ext)).constData(), 0600) == 0)
        t.named << in(QStringLiteral("fifo") + ext);
    // A folder the process cannot list (its owner can, when it is root).
    const QString locked = in(QStringLiteral("locked"));
    t.locked = locked;
    write(QDir(locked).filePath(QStringLiteral("z") + ext), content);
    ::chmod(base::fs_encode(locked).constData(), 0);
    if (DIR* d = ::opendir(base::fs_encode(locked).constData())) {
        ::closedir(d);
        ::chmod(base::fs_encode(locked).constData(), 0755);
        t.converted << QDir(locked).filePath(QStringLiteral("z") + ext);
    } else {
        t.named << locked;
    }
    QDir().mkpath(QDir(dir).filePath(QStringLiteral("alone")));
    t.bad_name_alone = write_native(QDir(dir).filePath(QStringLiteral("alone")), bad, content);
#endif
    return t;
}

}  // namespace testsupport
