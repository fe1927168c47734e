// Part marks of IFC files and the cut model index.

#include <algorithm>
#include <filesystem>
#include <set>

#include <QLoggingCategory>

#include "base/py/pytext.hpp"
#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/cuts_detail.hpp"

// Finds IFC files, reads part marks from their property sets and indexes the beams, members and
// columns by mark. The constructor just collects file paths; the first call of instances() runs
// build(), which opens each file, asks marks() for its products and turns each accepted one into a
// tube or a refusal. The finished index is shared under lock_, while read errors sit behind
// errors_lock_ and can be queried during a build. A file that cannot be read is recorded and
// passed over, so the others still count.
Q_LOGGING_CATEGORY(lcIfcCuts, "velbrant.ifc_cuts", QtInfoMsg)

namespace ifc2nc1::cuts {

namespace py = base::py;
namespace fs = std::filesystem;

// Entries must be lower case without outer blanks, because marks() strips and lower-cases a
// property name before it looks here.
const QStringList MARK_PROPS = {QStringLiteral("part mark"), QStringLiteral("part_mark"), QStringLiteral("partmark"),
                                QString::fromUtf8("rep\xC3\xA8re")};

// The order is part of the contract: the position of a key is the index of its angle in Angles.
// Reordering the rows would attach angles to the wrong cuts.
const std::array<std::pair<QString, QString>, 4> KEY_NAME = {{
    {QStringLiteral("ws"), QStringLiteral("start web cut")},
    {QStringLiteral("we"), QStringLiteral("end web cut")},
    {QStringLiteral("fs"), QStringLiteral("start flange cut")},
    {QStringLiteral("fe"), QStringLiteral("end flange cut")},
}};

namespace {

// Goes through UTF-8 rather than the narrow path string, whose encoding depends on the platform,
// so names outside ASCII survive the round trip with to_fs.
QString from_fs(const fs::path& p) {
    const std::u8string s = p.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

fs::path to_fs(const QString& s) {
    const QByteArray u = s.toUtf8();
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(u.constData()), size_t(u.size())));
}

// An empty folder or one that already ends in a separator gets none added; Windows accepts both
// slashes there.
QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder + name;
#ifdef _WIN32
    if (folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return folder + QLatin1Char('\\') + name;
#else
    return folder + QLatin1Char('/') + name;
#endif
}

// Depth-first, each folder before its subfolders, subfolders in the order
// the file system lists them. Links to folders are not followed, and a
// folder seen before (by its canonical path) is not walked again.
void walk(const QString& folder, QStringList& out, std::set<fs::path>& seen) {
    std::error_code ec;
    const fs::path canon = fs::canonical(to_fs(folder), ec);
    // Marks the folder as seen before listing it, so a folder reached twice adds its files once. A
    // path that cannot be resolved is skipped quietly.
    if (ec || !seen.insert(canon).second) return;
    fs::directory_iterator it(to_fs(folder), fs::directory_options::skip_permission_denied, ec);
    if (ec) return;
    QStringList names;
    QStringList subfolders;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A listing error ends this folder, but the names read so far are still used.
        if (ec) break;
        const fs::directory_entry& e = *it;
        const QString name = from_fs(e.path().filename());
        // A separate error code keeps a failed query on one entry from ending the loop; such an
        // entry is handled as a file name.
        std::error_code ec2;
        if (e.is_directory(ec2)) {
            // is_directory() follows links, so a link to a folder arrives here and needs its own
            // test.
            if (!e.is_symlink(ec2)) subfolders.append(join(folder, name));
            continue;
        }
        names.append(name);
    }
    // Sorting makes the file order within a folder repeatable, which the file system does not
    // promise.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    for (const QString& n : names)
        if (py::lower(n).endsWith(QLatin1String(".ifc"))) out.append(join(folder, n));
    for (const QString& sub : subfolders) walk(sub, out, seen);
}

}  // namespace

// Goes from each relation to its property set, takes the mark there and gives it to the related
// objects. A later relation overwrites an object's mark but keeps its place, so the result has one
// row per object in order of first appearance.
std::vector<std::pair<int64_t, QString>> IfcFile::marks() {
    std::vector<std::pair<int64_t, QString>> out;
    QHash<int64_t, size_t> place;
    for (int64_t rel : by_type({"IFCRELDEFINESBYPROPERTIES"})) {
        try {
            const Args r = get(rel).args;
            const IfcArg& def = _attr(r, 5);
            if (!def.is_ref() || type_of(def.ref) != "IFCPROPERTYSET") continue;
            const Args set = get(def).args;
            std::optional<QString> found;
            const IfcArg& props = _attr(set, 4);
            if (props.is_list())
                for (const IfcArg& p : props.list) {
                    if (!p.is_ref() || type_of(p.ref) != "IFCPROPERTYSINGLEVALUE") continue;
                    // The inner try confines a bad property to itself: it is counted and the next
                    // one is still read. An error outside it drops the whole relation.
                    try {
                        const Args pa = get(p).args;
                        const IfcArg& name = _attr(pa, 0);
                        if (!name.is_text() || !MARK_PROPS.contains(py::lower(py::strip(name.text)))) continue;
                        const IfcArg& value = _attr(pa, 2);
                        if (!value.is_list()) continue;
                        // The value is expected as a list with its content at index 1; a plain
                        // value that is no list is passed over without being counted.
                        const std::optional<QString> text = text_form(_attr(value.list, 1));
                        if (!text) throw base::Error(std::string("a mark that is no text"), "TypeError");
                        // The last readable mark in a set wins.
                        found = py::strip(*text);
                    } catch (const base::Error&) {
                        ++marks_skipped_;
                    }
                }
            // A mark of blanks is empty after strip() and counts as no mark.
            if (!found || found->isEmpty()) continue;
            const IfcArg& objects = _attr(r, 4);
            if (!objects.is_list()) continue;
            for (const IfcArg& o : objects.list) {
                if (!o.is_ref()) continue;
                const auto it = place.constFind(o.ref);
                if (it != place.cend()) {
                    out[*it].second = *found;
                } else {
                    place.insert(o.ref, out.size());
                    out.push_back({o.ref, *found});
                }
            }
        } catch (const base::Error&) {
            ++marks_skipped_;
        }
    }
    return out;
}

// Folders are searched, while a file named directly is taken whatever its extension. Paths that do
// not exist are dropped without an error. The shared set keeps overlapping folders from being
// walked twice.
IfcCutModel::IfcCutModel(QStringList paths) : paths_(std::move(paths)) {
    std::set<fs::path> seen;
    for (const QString& p : paths_) {
        std::error_code ec;
        const fs::path fp = to_fs(p);
        if (fs::is_directory(fp, ec)) {
            walk(p, files_, seen);
        } else if (fs::exists(fp, ec)) {
            files_.append(p);
        }
    }
}

std::vector<std::pair<QString, QString>> IfcCutModel::errors() const {
    std::lock_guard<std::mutex> g(errors_lock_);
    return errors_;
}

int IfcCutModel::build_count() const {
    std::lock_guard<std::mutex> g(lock_);
    return builds_;
}

// Keeps one reason per path, the latest. It takes errors_lock_ alone, since build() calls it while
// lock_ is already held.
void IfcCutModel::set_error(const QString& path, const QString& reason) {
    std::lock_guard<std::mutex> g(errors_lock_);
    for (auto& e : errors_)
        if (e.first == path) {
            e.second = reason;
            return;
        }
    errors_.push_back({path, reason});
}

// The caller must hold lock_, which guards builds_ and index_.
void IfcCutModel::build() {
    ++builds_;
    auto index = std::make_shared<Index>();
    for (const QString& path : files_) {
        std::optional<IfcFile> file;
        try {
            file.emplace(path);
        } catch (const base::IOError& e) {
            set_error(path, e.reason());
            continue;
        }
        IfcFile& f = *file;
        std::vector<std::pair<int64_t, QString>> marks;
        try {
            marks = f.marks();
        } catch (const base::Error& e) {
            set_error(path, base::describe(e));
            continue;
        }
        const ReadCounts& c = f.counts();
        if (c.skipped || c.unterminated || c.truncated || c.duplicates || f.marks_skipped())
            qCInfo(lcIfcCuts).noquote() << path << "records:" << f.ids().size() << "skipped:" << c.skipped
                                        << "unterminated:" << c.unterminated << "truncated:" << c.truncated
                                        << "duplicates:" << c.duplicates << "unreadable marks:" << f.marks_skipped();
        for (const auto& [pid, mark] : marks) {
            const std::string type = f.type_of(pid);
            if (type != "IFCBEAM" && type != "IFCMEMBER" && type != "IFCCOLUMN") continue;
            // Creates the entry before the tube is read, so a part that fails still appears under
            // its mark with a reason.
            std::vector<Entry>& entries = (*index)[mark];
            try {
                entries.emplace_back(_tube_of(f, pid, mark));
            } catch (const NotATube& e) {
                entries.emplace_back(e);
            } catch (const base::Error& e) {
                entries.emplace_back(NotATube(QString::fromStdString(e.type_name()) + QStringLiteral(": ") + e.reason()));
            }
        }
    }
    // Published last, so an exception that escapes leaves index_ empty and the next call builds
    // again.
    index_ = std::move(index);
}

// Returns a reference into the index, not a copy, so the index must stay in place while a caller
// uses it. The mark is stripped like those stored by marks(); an unknown one gives the shared
// empty list.
const std::vector<Entry>& IfcCutModel::instances(const QString& mark) {
    static const std::vector<Entry> none;
    std::shared_ptr<const Index> index;
    {
        std::lock_guard<std::mutex> g(lock_);
        if (!index_) build();
        index = index_;
    }
    const auto it = index->constFind(py::strip(mark));
    return it == index->cend() ? none : *it;
}

}  // namespace ifc2nc1::cuts
