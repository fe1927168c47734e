// The converter's files and command: one STEP file in this process or in a
// worker process, the collection of a worker's NC1 files, progress lines,
// the walk over folders, the batch runner and the command line.

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>


#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/child.hpp"
#include "base/files.hpp"
#include "base/marks.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/run.hpp"
#include "base/fsname.hpp"
#include "base/walk.hpp"
#include "platform/paths.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/read/read.hpp"

namespace step2nc1::driver {

namespace {

// The notes of a part the run gives another mark than its file's reading
// did (a mark another file of the run took): the notes of the file name's
// mark and of its shortening name the mark written, and a note says why.
void renamed_notes(QStringList& notes, const QString& from, const QString& to) {
    const QString was = QStringLiteral("NOTE: part mark %1 taken from the file name").arg(from);
    const QString cut = QStringLiteral("NOTE: part mark %1 shortened to ").arg(from);
    const QString cut_tail = QStringLiteral(" characters from the name ");
    for (QString& n : notes)
        if (n == was || n.startsWith(was + QStringLiteral(", "))) {
            n = QStringLiteral("NOTE: part mark %1 taken from the file name").arg(to) + n.sliced(was.size());
        } else if (const qsizetype at = n.indexOf(cut_tail); n.startsWith(cut) && at > 0) {
            n = QStringLiteral("NOTE: part mark %1 shortened to %2").arg(to).arg(to.size()) + n.sliced(at);
        }
    notes.append(QStringLiteral("NOTE: written as %1: the mark %2 is another part's of this run").arg(to, from));
}

}  // namespace

namespace py = base::py;

namespace {

Result failure_row(const QString& path, const QString& error, Clock::time_point t0) {
    Result r;
    r.file = QDir::toNativeSeparators(base::abspath(path));
    r.status = QStringLiteral("ERROR");
    r.error = error;
    r.time_s = _seconds_since(t0);
    return r;
}

}  // namespace

bool interrupted() { return base::stop_requested(); }
void install_interrupt_handler() { base::install_stop_handlers(); }
void _reset_interrupt() { base::clear_stop(); }

void write_line(std::FILE* f, const QString& line) {
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
    std::fflush(f);
}

void _quiet_occt() {
    static std::once_flag once;
    std::call_once(once, quiet_kernel_messages);
}

std::mutex& _LOCK() {
    static std::mutex m;
    return m;
}

// A mark whose file is named otherwise (CON -> CON_.nc1) takes that name
// too, so that no later mark writes the same file.
void reserve_file_stem(const QString& mark, MarkSet& used) {
    const QString stem = nc1_file_stem(mark);
    if (stem != mark) used.insert(base::mark_key(stem));
}

// ---------------------------------------------------------------------------
// One file in this process

std::vector<Result> convert_file(const QString& path, const QString& outdir, bool check, double snap_angles,
                                 MarkSet* mark_used, const RecordFn& convert, const FileProgress* progress,
                                 size_t from) {
    const Clock::time_point t0 = Clock::now();
    MarkSet own;
    MarkSet& used = mark_used ? *mark_used : own;
    std::vector<read::PartRec> recs;
    std::vector<read::MarkQty> names;
    try {
        recs = read::read_step(path);
        names = read::name_parts(recs, path);
    } catch (...) {
        const Failure f = failure_in_flight();
        return {failure_row(path, f.message, t0)};
    }
    std::vector<Result> out;
    out.reserve(recs.size());
    for (size_t i = 0; i < recs.size(); ++i) {
        if (interrupted()) throw Interrupted();
        const QString mark = unique_mark(names[i].mark, used);
        reserve_file_stem(mark, used);
        if (i < from) continue;
        if (mark != names[i].mark) renamed_notes(recs[i].notes, names[i].mark, mark);
        if (progress && progress->begun) progress->begun(i, recs.size(), mark, names[i].qty);
        out.push_back(convert ? convert(recs[i], mark, names[i].qty, path, outdir, check, snap_angles)
                              : convert_record(recs[i], mark, names[i].qty, path, outdir, check, snap_angles));
        if (progress && progress->done) progress->done(out.back());
    }
    return out;
}

// ---------------------------------------------------------------------------
// One file in a worker process

namespace {

void move_replacing(const QString& from, const QString& to) {
    const std::filesystem::path f(QFile::encodeName(from).toStdString());
    const std::filesystem::path t(QFile::encodeName(to).toStdString());
    std::error_code ec;
    std::filesystem::rename(f, t, ec);
    if (!ec) return;
    std::filesystem::remove(t, ec);
    std::filesystem::rename(f, t);  // throws with the reason
}

// The NC1 text of a part renamed from one mark to another: the comment line
// and the two mark lines of the header, where they hold the old mark.
QByteArray renamed_text(const QByteArray& nc, const QString& from, const QString& to) {
    QList<QByteArray> lines = nc.split('\n');
    auto swap = [&](qsizetype i, const QString& was, const QString& now) {
        if (i >= lines.size()) return;
        QByteArray& l = lines[i];
        const bool cr = l.endsWith('\r');
        if (cr) l.chop(1);
        if (l == base::encode(was, "latin-1", base::EncodeErrors::Replace)) l = base::encode(now, "latin-1", base::EncodeErrors::Replace);
        if (cr) l.append('\r');
    };
    swap(1, QStringLiteral("** ") + from + QStringLiteral(".nc1"), QStringLiteral("** ") + to + QStringLiteral(".nc1"));
    swap(4, QStringLiteral("  ") + from, QStringLiteral("  ") + to);
    swap(5, QStringLiteral("  ") + from, QStringLiteral("  ") + to);
    return lines.join('\n');
}

// Moves one record's NC1 file out of the work folder (under the lock). With
// the run's marks given, the record first takes the mark the run gives it
// (as in this process: the first free one in input order), its file too.
void collect(Result& r, const QString& outdir, Taken& taken, MarkSet* used) {
    if (used && !r.mark.isEmpty()) {
        const QString mark = unique_mark(r.mark, *used);
        reserve_file_stem(mark, *used);
        if (mark != r.mark) {
            if (!r.nc1.isEmpty() && QFileInfo(r.nc1).isFile())
                base::atomic_write(r.nc1, renamed_text(base::read_bytes(r.nc1), r.mark, mark));
            renamed_notes(r.warnings, r.mark, mark);
            r.mark = mark;
        }
    }
    if (r.nc1.isEmpty() || !QFileInfo(r.nc1).isFile()) return;
    const QFileInfo fi(r.nc1);
    const bool suspect = fi.absoluteDir().dirName() == QLatin1String("suspect");
    const QString dest = suspect ? QDir(outdir).filePath(QStringLiteral("suspect")) : outdir;
    if (unsafe_mark(r.mark)) {
        // The worker's mark names the file: one that leaves the folder is
        // refused, never followed.
        r.status = QStringLiteral("ERROR");
        r.complete = false;
        r.error = QStringLiteral("ValueError: unsafe part mark for a file name: ") + py::repr(r.mark);
        r.nc1.clear();
        return;
    }
    if (!base::make_output_folder(dest)) throw base::IOError(QStringLiteral("cannot create the folder ") + dest);
    const QString key_dir = base::abspath(dest) + QChar(0);
    QString name = nc1_file_stem(r.mark);
    for (int k = 2; taken.contains(key_dir + name.toLower()); ++k) name = nc1_file_stem(r.mark + u'_' + QString::number(k));
    taken.insert(key_dir + name.toLower());
    const QString target = QDir(dest).filePath(name + QStringLiteral(".nc1"));
    move_replacing(r.nc1, target);
    r.nc1 = QDir::toNativeSeparators(target);
}

}  // namespace

namespace {

// The worker's account of its file, a line at a time beside its result
// file: "B " and the solid begun ({"i", "n", "mark", "qty"}), "D " and the
// record done (a list of one record).
QString progress_file(const QString& result_file) { return result_file + QStringLiteral(".progress"); }

class ProgressWriter {
public:
    explicit ProgressWriter(const QString& path) : f_(std::fopen(QFile::encodeName(path).constData(), "ab")) {}
    ~ProgressWriter() {
        if (f_) std::fclose(f_);
    }
    ProgressWriter(const ProgressWriter&) = delete;
    ProgressWriter& operator=(const ProgressWriter&) = delete;
    void line(const std::string& kind, std::string body) {
        if (!f_) return;
        for (char& c : body)
            if (c == '\n' || c == '\r') c = ' ';
        const std::string l = kind + ' ' + body + '\n';
        std::fwrite(l.data(), 1, l.size(), f_);
        std::fflush(f_);
    }

private:
    std::FILE* f_;
};

// The parent's reading of that account as it grows.
struct Begun {
    size_t i = 0, n = 0;
    QString mark{};
    int qty = 1;
};
class ProgressReader {
public:
    explicit ProgressReader(QString path) : path_(std::move(path)) {}
    // Reads what was added; true when a solid was begun or done since.
    bool poll() {
        QFile f(path_);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(offset_)) return false;
        const QByteArray more = f.readAll();
        offset_ += more.size();
        tail_ += more;
        bool moved = false;
        for (qsizetype nl; (nl = tail_.indexOf('\n')) >= 0;) {
            const QByteArray l = tail_.left(nl);
            tail_.remove(0, nl + 1);
            moved = take(l) || moved;
        }
        return moved;
    }
    const std::optional<Begun>& open_solid() const { return open_; }
    std::vector<Result>& done() { return done_; }

private:
    bool take(const QByteArray& l) {
        try {
            const std::string_view body(l.constData() + 2, static_cast<size_t>(std::max<qsizetype>(l.size() - 2, 0)));
            if (l.startsWith("B ")) {
                const base::Json o = base::parse_json_allow_nan(body, false);
                Begun b;
                b.i = o.at("i").get<size_t>();
                b.n = o.at("n").get<size_t>();
                b.mark = QString::fromStdString(o.at("mark").get<std::string>());
                b.qty = o.at("qty").get<int>();
                open_ = b;
                return true;
            }
            if (l.startsWith("D ")) {
                for (Result& r : results_from_json(body)) done_.push_back(std::move(r));
                open_.reset();
                return true;
            }
        } catch (const std::exception&) {
            // A line that cannot be read tells nothing.
        }
        return false;
    }
    QString path_;
    qint64 offset_ = 0;
    QByteArray tail_{};
    std::optional<Begun> open_{};
    std::vector<Result> done_{};
};

// The row of a solid whose worker ran out of time or crashed on it.
Result solid_failure_row(const QString& path, const Begun& b, const QString& error, Clock::time_point t0) {
    Result r = failure_row(path, error, t0);
    r.mark = b.mark;
    r.qty = b.qty;
    return r;
}

}  // namespace

void write_worker_progress(const QString& result_file, const std::function<void(const FileProgress&)>& run) {
    ProgressWriter w(progress_file(result_file));
    FileProgress p;
    p.begun = [&](size_t i, size_t n, const QString& mark, int qty) {
        base::Json o = base::Json::object();
        o["i"] = i;
        o["n"] = n;
        o["mark"] = mark.toStdString();
        o["qty"] = qty;
        w.line("B", base::dumps(o));
    };
    p.done = [&](const Result& r) { w.line("D", results_json({r})); };
    run(p);
}

WorkerRun _run_worker(const QString& path, const QString& outdir, int timeout, bool check, double snap, int idx,
                      const QString& program) {
    const QString work = QDir(outdir).filePath(QStringLiteral("_work/") + QStringLiteral("%1").arg(idx, 5, 10, QChar(u'0')));
    const std::chrono::duration<double> limit{static_cast<double>(timeout)};
    std::vector<Result> rows;
    // One worker from solid `from` on; a solid that runs out of time (or
    // crashes its worker) ends that worker, and the next one starts after it.
    for (size_t from = 0;;) {
        const QString folder = from == 0 ? work : QDir(work).filePath(QStringLiteral("from_%1").arg(from));
        if (!base::make_output_folder(folder))
            throw base::IOError(QStringLiteral("cannot create the folder ") + folder);
        const QString result_file = QDir(folder).filePath(QStringLiteral("result.json"));
        // A result left by an interrupted earlier run is not this worker's.
        QFile::remove(result_file);
        QFile::remove(progress_file(result_file));
        QStringList args = {QStringLiteral("--worker"), QFileInfo(result_file).absoluteFilePath(), QStringLiteral("-o"),
                            QFileInfo(folder).absoluteFilePath(), QFileInfo(path).absoluteFilePath()};
        if (!check) args << QStringLiteral("--no-check");
        // Joined to its option, so that a negative value is not read as one.
        if (snap != 0.0) args << QStringLiteral("--snap-angles=") + base::to_q(py::repr(snap));
        if (from > 0) args << QStringLiteral("--from=%1").arg(from);

        const Clock::time_point t0 = Clock::now();
        Clock::time_point unit = t0;  // the reading of the file, then each solid
        base::child::Options o;
        o.raw = true;
        o.program = program.isEmpty() ? base::child::executable_path() : program;
        o.extra_args = args;
        o.working_dir = platform::program_dir();
        base::child::Process p(o);
        if (!p.start()) {
            QDir(work).removeRecursively();
            throw base::IOError(QStringLiteral("cannot start the worker %1: %2")
                                    .arg(o.program, QString::fromStdString(p.wait().error)));
        }
        ProgressReader progress(QFileInfo(progress_file(result_file)).absoluteFilePath());
        bool timed_out = false;
        while (p.running()) {
            if (interrupted()) {
                p.kill();
                QDir(work).removeRecursively();
                throw Interrupted();
            }
            p.poll();
            if (progress.poll()) unit = Clock::now();
            if (Clock::now() - unit > limit) {
                timed_out = true;
                p.kill();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const base::child::Result pr = p.wait();
        progress.poll();
        if (!timed_out) {
            std::vector<Result> rs;
            bool read = false;
            if (pr.outcome != base::child::Outcome::TimedOut && QFileInfo(result_file).isFile()) {
                try {
                    const QByteArray bytes = base::read_bytes(result_file);
                    rs = results_from_json(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
                    read = true;
                } catch (const std::exception&) {
                    // An unreadable or malformed result counts as none.
                }
            }
            if (read) {
                for (Result& r : rs) rows.push_back(std::move(r));
                return {std::move(rows), work};
            }
        }
        const QString why = timed_out ? QStringLiteral("TIMEOUT after %1s").arg(timeout)
                                      : QStringLiteral("worker crashed (no result)");
        const std::optional<Begun> open = progress.open_solid();
        if (!open) {
            // Nothing begun: the file's reading failed, or the end of the
            // worker came after its last solid.
            if (progress.done().empty() && rows.empty()) {
                QDir(work).removeRecursively();
                return {{failure_row(path, why, t0)}, {}};
            }
            for (Result& r : progress.done()) rows.push_back(std::move(r));
            if (progress.done().empty()) rows.push_back(failure_row(path, why, t0));
            return {std::move(rows), work};
        }
        for (Result& r : progress.done()) rows.push_back(std::move(r));
        rows.push_back(solid_failure_row(path, *open, why, unit));
        from = open->i + 1;
        if (from >= open->n) return {std::move(rows), work};
    }
}

namespace {

// A part not accepted is written in suspect/ and never replaces an accepted
// file of the same name that an earlier run left in the output folder: that
// one stays, and the record's note names both. An accepted part's file takes
// the place of what an earlier run left of it in suspect/.
void beside_earlier_run(Result& r, const QString& outdir) {
    if (r.nc1.isEmpty()) return;
    const QFileInfo fi(r.nc1);
    const QString name = fi.fileName();
    const QString suspect = QDir(outdir).filePath(QStringLiteral("suspect"));
    if (base::abspath(fi.absolutePath()) != base::abspath(suspect)) {
        QFile::remove(QDir(suspect).filePath(name));
        return;
    }
    if (QFileInfo(QDir(outdir).filePath(name)).isFile())
        r.warnings << QStringLiteral(
                          "NOTE: not accepted, so written as suspect/%1; the accepted %1 of an earlier run "
                          "stays in the output folder as it was")
                          .arg(name);
}

}  // namespace

std::vector<Result> _collect_run(WorkerRun run, const QString& outdir, Taken& taken, MarkSet* used) {
    {
        std::lock_guard<std::mutex> lock(_LOCK());
        for (Result& r : run.rs) collect(r, outdir, taken, used);
    }
    if (!run.work.isEmpty()) QDir(run.work).removeRecursively();
    return std::move(run.rs);
}

std::vector<Result> _isolated(const QString& path, const QString& outdir, int timeout, bool check, double snap,
                              Taken& taken, int idx, const QString& program, MarkSet* used) {
    return _collect_run(_run_worker(path, outdir, timeout, check, snap, idx, program), outdir, taken, used);
}

// ---------------------------------------------------------------------------
// Progress lines

QString progress_line(int i, int n, const Result& r) {
    QString base = r.file;
    const qsizetype cut = std::max(base.lastIndexOf(u'/'), base.lastIndexOf(QDir::separator()));
    if (cut >= 0) base = base.mid(cut + 1);
    QString line = QStringLiteral("[%1/%2] ").arg(i).arg(n) + r.status.leftJustified(7) + u' ' + base +
                   QStringLiteral(" -> ") + r.mark + u' ' + r.type + u' ' + r.profile + QStringLiteral(" L=") +
                   py::qfmt_g(r.length) + QStringLiteral(" holes=") + QString::number(r.n_holes) +
                   QStringLiteral(" dev=") +
                   (r.dev_pct ? py::format(py::Value(*r.dev_pct), "+.2f") + u'%' : QStringLiteral("n/a")) + u' ' +
                   py::qfmt_f(r.time_s, 1) + u's';
    if (!r.error.isEmpty()) line += QStringLiteral("  (") + r.error + u')';
    return line;
}

void _log(const Log& log, int i, int n, const std::vector<Result>& rs) {
    const Log sink = log ? log : Log([](const QString& l) { write_line(stdout, l); });
    for (const Result& r : rs) {
        const QString line = progress_line(i, n, r);
        try {
            sink(line);
        } catch (const base::Error& e) {
            if (e.type_name() != "UnicodeEncodeError") throw;
            QString ascii;
            for (QChar c : line) ascii += c.unicode() < 128 ? c : QChar(u'?');
            sink(ascii);
        }
    }
}

// ---------------------------------------------------------------------------
// The walk and the batch

namespace {

std::vector<base::WalkEntry> walk_inputs(const QStringList& paths) {
    return base::walk(paths, base::ends_with_any({QStringLiteral(".stp"), QStringLiteral(".step")}));
}

}  // namespace

QStringList expand(const QStringList& paths) {
    QStringList out;
    for (const base::WalkEntry& e : walk_inputs(paths)) out << e.path;
    return out;
}

std::vector<Result> convert_many(const QStringList& paths, const QString& outdir, const ManyOptions& o) {
    const std::vector<base::WalkEntry> found = walk_inputs(paths);
    QStringList files;
    for (const base::WalkEntry& e : found) files << e.path;
    // An input no reader opens (a name that is no UTF-8, a folder that
    // cannot be listed, a link that loops) is a row of its own.
    const auto refused = [&found](int i) -> std::optional<Result> {
        const base::WalkEntry& e = found[static_cast<size_t>(i)];
        if (e.why.druh == base::Neotvorenie::Nic) return std::nullopt;
        return failure_row(base::fs_shown(e.path), base::cause_in_words(e.why), Clock::now());
    };
    if (!base::make_output_folder(outdir)) throw base::IOError(QStringLiteral("cannot create the folder ") + outdir);
    std::vector<Result> results;
    std::vector<Result> partial;  // in this process, the rows of the file under way
    MarkSet used;
    Taken taken;
    const int n = static_cast<int>(files.size());
    auto add = [&](int i, std::vector<Result> rs) {
        for (Result& r : rs) beside_earlier_run(r, outdir);
        _log(o.log, i + 1, n, rs);
        for (Result& r : rs) results.push_back(std::move(r));
    };
    const QString report = join_path(outdir, QStringLiteral("report.csv"));
    try {
        if (o.isolate && o.jobs > 1) {
            // A pool of o.jobs threads, each waiting for one worker process at
            // a time; records and progress lines in input order.
            struct Slot {
                bool done = false;
                WorkerRun run{};
                std::exception_ptr error{};
            };
            std::vector<Slot> done_files(static_cast<size_t>(n));
            std::mutex mu;
            std::condition_variable cv;
            std::atomic<int> next{0};
            auto worker = [&] {
                for (;;) {
                    const int i = next.fetch_add(1);
                    if (i >= n) return;
                    Slot s;
                    if (refused(i)) {
                        s.done = true;
                        std::lock_guard<std::mutex> lock(mu);
                        done_files[static_cast<size_t>(i)] = std::move(s);
                        cv.notify_all();
                        continue;
                    }
                    try {
                        s.run = _run_worker(files[i], outdir, o.timeout, o.check, o.snap_angles, i + 1, o.program);
                    } catch (...) {
                        s.error = std::current_exception();
                    }
                    s.done = true;
                    std::lock_guard<std::mutex> lock(mu);
                    done_files[static_cast<size_t>(i)] = std::move(s);
                    cv.notify_all();
                }
            };
            std::vector<std::thread> pool;
            const int threads = std::min(o.jobs, std::max(n, 1));
            for (int k = 0; k < threads; ++k) pool.emplace_back(worker);
            std::exception_ptr failure;
            for (int i = 0; i < n && !failure; ++i) {
                std::unique_lock<std::mutex> lock(mu);
                cv.wait(lock, [&] { return done_files[static_cast<size_t>(i)].done; });
                Slot s = std::move(done_files[static_cast<size_t>(i)]);
                lock.unlock();
                // Marks and file names are given out here, in input order,
                // whichever worker ended first.
                if (s.error) {
                    failure = s.error;
                } else if (std::optional<Result> r = refused(i)) {
                    add(i, {std::move(*r)});
                } else {
                    try {
                        add(i, _collect_run(std::move(s.run), outdir, taken, &used));
                    } catch (...) {
                        failure = std::current_exception();
                    }
                }
            }
            if (failure) next.store(n);  // no further file is started
            for (std::thread& t : pool) t.join();
            if (failure) std::rethrow_exception(failure);
        } else {
            // In this process a file the kernel does not survive ends the run
            // by a signal: the report of the solids done is kept on disk as
            // the run goes, after every solid while it is short, every few
            // seconds once it is long (a file of thousands of solids too).
            Clock::time_point written = Clock::now();
            const auto keep = [&](bool last) {
                if (last ||
                    !(results.size() + partial.size() < 2000 || Clock::now() - written > std::chrono::seconds(5)))
                    return;
                std::vector<Result> so_far = results;
                so_far.insert(so_far.end(), partial.begin(), partial.end());
                write_report(so_far, report);
                written = Clock::now();
            };
            for (int i = 0; i < n; ++i) {
                if (interrupted()) throw Interrupted();
                if (std::optional<Result> r = refused(i)) {
                    add(i, {std::move(*r)});
                    continue;
                }
                if (o.isolate) {
                    add(i, _isolated(files[i], outdir, o.timeout, o.check, o.snap_angles, taken, i + 1, o.program, &used));
                    continue;
                }
                partial.clear();
                FileProgress progress;
                progress.done = [&](const Result& r) {
                    _log(o.log, i + 1, n, {r});
                    partial.push_back(r);
                    keep(false);
                };
                std::vector<Result> rs =
                    convert_file(files[i], outdir, o.check, o.snap_angles, &used, o.convert, &progress);
                for (Result& r : rs) beside_earlier_run(r, outdir);
                // A file that could not be read has its row without a solid.
                const size_t told = std::min(partial.size(), rs.size());
                const bool untold = rs.size() > told;
                _log(o.log, i + 1, n, std::vector<Result>(rs.begin() + std::ptrdiff_t(told), rs.end()));
                for (Result& r : rs) results.push_back(std::move(r));
                partial.clear();
                if (untold) keep(i + 1 == n);
            }
        }
    } catch (const Interrupted&) {
        // Stopped by the user: the files done keep their report, and so do
        // the solids done of the file under way.
        for (Result& r : partial) {
            beside_earlier_run(r, outdir);
            results.push_back(std::move(r));
        }
        write_report(results, report);
        QDir(QDir(outdir).filePath(QStringLiteral("_work"))).removeRecursively();
        throw;
    }
    write_report(results, report);
    QDir(QDir(outdir).filePath(QStringLiteral("_work"))).removeRecursively();
    // A run that wrote no suspect file leaves no suspect folder.
    QDir(outdir).rmdir(QStringLiteral("suspect"));
    return results;
}

}  // namespace step2nc1::driver
