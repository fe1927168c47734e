#include "base/walk.hpp"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "base/fsname.hpp"
#include "base/py/pytext.hpp"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace base {

namespace {

QString joined(const QString& dir, const QString& name) {
    return dir.endsWith(u'/') || dir.endsWith(QDir::separator()) ? dir + name : dir + u'/' + name;
}

WalkEntry entry(const QString& path, bool found) {
    WalkEntry e;
    e.path = path;
    e.found = found;
    e.why = pricina_mena(path);
    return e;
}

#ifndef _WIN32
using Key = std::pair<unsigned long long, unsigned long long>;  // device, inode

Key key_of(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}
#else
using Key = QString;  // the canonical path
#endif

struct Walker {
    const WalkWanted& wanted;
    const WalkOptions& options;
    std::vector<WalkEntry>& out;
    std::set<Key> listed{};  // the folders gone through
    std::set<Key> handed{};  // the files handed over

    // The folder `dir`, depth first (0 for a folder named directly).
    void folder(const QString& dir, int depth);
    // Hands over `e` unless the file it names was handed over already (named
    // again, met in a folder given twice, or behind a link or a hard link):
    // it is one file, read once under the path where the walk met it first.
    // A path that names nothing the walk can tell is handed over each time.
    void hand(WalkEntry e, const std::optional<Key>& key) {
        if (key && !handed.insert(*key).second) return;
        out.push_back(std::move(e));
    }
    std::optional<Key> key_of_path(const QString& path) const;
};

#ifndef _WIN32
std::optional<Key> Walker::key_of_path(const QString& path) const {
    struct stat st {};
    if (::stat(fs_encode(path).constData(), &st) != 0) return std::nullopt;
    return key_of(st);
}
#else
std::optional<Key> Walker::key_of_path(const QString& path) const {
    const QString c = QFileInfo(path).canonicalFilePath();
    if (c.isEmpty()) return std::nullopt;
    return c;
}
#endif

#ifndef _WIN32
void Walker::folder(const QString& dir, int depth) {
    const QByteArray native = fs_encode(dir);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && !listed.insert(key_of(st)).second) return;
    DIR* d = ::opendir(native.constData());
    if (!d) {
        const int err = errno;
        WalkEntry e = entry(dir, depth > 0);
        e.why.druh = Neotvorenie::PriecinokNecitatelny;
        e.why.chyba = err;
        out.push_back(std::move(e));
        return;
    }
    // Folders reached through a link come after the folder's own, so that a
    // folder that is both is listed under its own path.
    struct File {
        QString name;
        std::optional<Key> key;  // none for a link to nothing
    };
    std::vector<File> files;
    QStringList folders, linked;
    std::vector<WalkEntry> loops;
    int failed = 0;
    for (;;) {
        errno = 0;
        const dirent* de = ::readdir(d);
        if (!de) {
            failed = errno;
            break;
        }
        const QByteArrayView name(de->d_name);
        if (name == "." || name == "..") continue;
        const QString text = fs_decode(name);
        const QString path = joined(dir, text);
        QByteArray full = native;
        if (!full.endsWith('/')) full += '/';
        full += name;
        struct stat ls {};
        // Gone since it was listed: nothing to hand over.
        if (::lstat(full.constData(), &ls) != 0) continue;
        bool is_folder = S_ISDIR(ls.st_mode), is_link = false;
        std::optional<Key> key = key_of(ls);
        if (S_ISLNK(ls.st_mode)) {
            key.reset();
            struct stat ts {};
            if (::stat(full.constData(), &ts) == 0) {
                is_folder = S_ISDIR(ts.st_mode);
                is_link = true;
                key = key_of(ts);
            } else if (errno == ELOOP) {
                WalkEntry e = entry(path, true);
                if (e.why.druh == Neotvorenie::Nic) e.why.druh = Neotvorenie::SluckaOdkazov;
                loops.push_back(std::move(e));
                continue;
            }
        }
        if (is_folder) {
            if (options.recursive) (is_link ? linked : folders) << text;
        } else if (wanted(text)) {
            files.push_back({text, key});
        }
    }
    ::closedir(d);
    const auto by_code_point = [](const QString& a, const QString& b) { return py::cp_less(a, b); };
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return py::cp_less(a.name, b.name); });
    std::sort(folders.begin(), folders.end(), by_code_point);
    std::sort(linked.begin(), linked.end(), by_code_point);
    folders += linked;
    std::sort(loops.begin(), loops.end(),
              [](const WalkEntry& a, const WalkEntry& b) { return py::cp_less(a.path, b.path); });
    for (const File& f : files) hand(entry(joined(dir, f.name), true), f.key);
    for (WalkEntry& e : loops) out.push_back(std::move(e));
    if (failed != 0) {
        // The listing broke off: what it did not give is named by its folder.
        WalkEntry e = entry(dir, depth > 0);
        e.why.druh = Neotvorenie::PriecinokNecitatelny;
        e.why.chyba = failed;
        out.push_back(std::move(e));
    }
    for (const QString& f : folders) folder(joined(dir, f), depth + 1);
}
#else
void Walker::folder(const QString& dir, int depth) {
    if (!listed.insert(QFileInfo(dir).canonicalFilePath()).second) return;
    QDir d(dir);
    if (!d.isReadable()) {
        WalkEntry e = entry(dir, depth > 0);
        e.why.druh = Neotvorenie::PriecinokNecitatelny;
        e.why.chyba = EACCES;
        out.push_back(std::move(e));
        return;
    }
    QStringList files, folders;
    for (const QFileInfo& fi :
         d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (fi.isDir()) {
            if (options.recursive) folders << fi.fileName();
        } else if (wanted(fi.fileName())) {
            files << fi.fileName();
        }
    }
    const auto by_code_point = [](const QString& a, const QString& b) { return py::cp_less(a, b); };
    std::sort(files.begin(), files.end(), by_code_point);
    std::sort(folders.begin(), folders.end(), by_code_point);
    for (const QString& f : files) hand(entry(joined(dir, f), true), key_of_path(joined(dir, f)));
    for (const QString& f : folders) folder(joined(dir, f), depth + 1);
}
#endif

bool is_folder(const QString& path) {
#ifndef _WIN32
    struct stat st {};
    return ::stat(fs_encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
#else
    return QFileInfo(path).isDir();
#endif
}

}  // namespace

std::vector<WalkEntry> walk(const QStringList& inputs, const WalkWanted& wanted, const WalkOptions& options) {
    std::vector<WalkEntry> out;
    Walker w{wanted, options, out};
    for (const QString& p : inputs) {
        if (is_folder(p)) w.folder(p, 0);
        else
            w.hand(entry(p, false), w.key_of_path(p));
    }
    return out;
}

WalkWanted ends_with_any(QStringList suffixes) {
    return [suffixes = std::move(suffixes)](const QString& name) {
        for (const QString& s : suffixes)
            if (name.endsWith(s, Qt::CaseInsensitive)) return true;
        return false;
    };
}

}  // namespace base
