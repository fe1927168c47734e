// Batch conversion and the command line "nc1_step": input expansion, unique
// output names, the in-process loop and the isolated workers (this program
// in worker mode, one process per file with a time limit, several at once),
// progress lines, report.csv, SUMMARY.txt and the exit status.

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "base/child.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"
#include "base/json.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/run.hpp"
#include "base/text.hpp"
#include "base/walk.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"

namespace nc1::step {

namespace {

namespace py = base::py;

constexpr const char* WORKER_TASK = "nc1_step";

struct Interrupted : base::Error {
    Interrupted() : base::Error(std::string("interrupted"), "KeyboardInterrupt") {}
};

void write_stdout(const QString& line) {
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout);
    std::fflush(stdout);
}
void write_stderr(const QString& line) {
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stderr);
    std::fflush(stderr);
}

// The worker side: the child task runs the command line on the arguments
// its parent handed over.
const base::child::TaskRegistration worker_task(WORKER_TASK, [](const base::Json& args, base::child::Channel&) {
    QStringList argv;
    if (args.contains("argv") && args["argv"].is_array())
        for (const auto& a : args["argv"])
            if (a.is_string()) argv << QString::fromStdString(a.get<std::string>());
    return nc1::step::main(argv);
});

std::vector<base::WalkEntry> walk_inputs(const QStringList& paths) {
    return base::walk(paths, base::ends_with_any({QStringLiteral(".nc1"), QStringLiteral(".nc")}));
}

// The record of an input the walk found but no reader opens (a name that is
// no UTF-8, a folder that cannot be listed, a link that loops).
Result refused_input(const base::WalkEntry& e) {
    Result r;
    r.file = base::abspath(base::fs_shown(e.path));
    r.name = base::fs_shown(base_stem(e.path));
    r.error = base::cause_in_words(e.why);
    return r;
}

QString progress_line(int i, int n, const QString& file, const Result& r) {
    // A part that was never built (a refusal, a worker that gave up) has no
    // mass to show: a 0.00 kg beside FAIL would read as a measured one.
    const bool built = r.ok || r.solids > 0 || r.volume_mm3 != 0.0;
    const QString measured =
        built ? QStringLiteral("mass=%1kg dev=%2 ")
                    .arg(py::qfmt_f(r.mass_kg, 2),
                         r.deviation_pct ? py::format(py::Value(*r.deviation_pct), "+.1f") + QStringLiteral("%")
                                         : QStringLiteral("n/a"))
              : QString();
    // A part built with geometry missing or approximated is no success: its
    // status says so, with the note that tells why.
    const bool incomplete = r.ok && !r.complete;
    const QString status = incomplete ? QStringLiteral("INCOMPLETE") : r.ok ? QStringLiteral("OK  ") : QStringLiteral("FAIL");
    QString line = QStringLiteral("[%1/%2] %3 %4  %5 %6  %7%8s")
                       .arg(i)
                       .arg(n)
                       .arg(status, QFileInfo(file).fileName(), r.type, r.profile, measured,
                            py::qfmt_f(r.time_s, 1));
    if (!r.error.isEmpty()) line += QStringLiteral("  (") + r.error + QStringLiteral(")");
    if (incomplete) {
        const QString why = incomplete_reason(r.warnings);
        line += QStringLiteral("  (") + (why.isEmpty() ? QStringLiteral("not complete") : why) + QStringLiteral(")");
    }
    return line;
}

// The output name of one file, unique among every name of the batch: the
// base name, else base_2, base_3 ... skipping names already handed out; a
// base name that ends in ".incomplete" gets a "_".
QString output_name(const QString& file, QHash<QString, int>& used, QSet<QString>& taken) {
    QString base = safe_name(base_stem(file));
    // No file's own name is the name under which another file's part that is
    // not complete is written.
    if (base.endsWith(incomplete_stem(QString()), Qt::CaseInsensitive)) base += u'_';
    int k = used.value(base, 0);
    QString name = k == 0 ? base : base + QStringLiteral("_%1").arg(k + 1);
    while (taken.contains(name)) {
        ++k;
        name = base + QStringLiteral("_%1").arg(k + 1);
    }
    used.insert(base, k + 1);
    taken.insert(name);
    return name;
}

// One worker process of the isolated batch.
struct Worker {
    QString path;
    QString outdir;
    QString stem;
    QString json;
    int timeout = 240;
    std::unique_ptr<base::child::Process> proc;
    QElapsedTimer clock;
    QDateTime started;  // before any file of its part is written
};

std::unique_ptr<Worker> start_worker(const QString& path, const QString& outdir, bool iges, bool png,
                                     const QString& stem, int timeout, const CutModel* model, const QString& program,
                                     bool openings = false) {
    auto w = std::make_unique<Worker>();
    w->path = base::abspath(path);
    w->stem = stem;
    w->timeout = timeout;
    const QString out = base::abspath(outdir);
    w->outdir = out;
    const QString jdir = QDir(out).filePath(QStringLiteral("_json"));
    if (!base::make_output_folder(jdir)) throw base::IOError(QStringLiteral("cannot create the folder %1").arg(jdir));
    w->json = QDir(jdir).filePath(stem + QStringLiteral(".json"));
    // A result of an earlier run is never taken for this one.
    if (QFileInfo::exists(w->json) && !QFile::remove(w->json))
        throw base::IOError(QStringLiteral("cannot remove the stale result %1").arg(w->json));
    base::Json argv = base::Json::array();
    // "--stem=" keeps a stem that begins with "-" a value.
    for (const QString& a : QStringList{QStringLiteral("--worker"), w->json, QStringLiteral("--stem=") + stem,
                                        QStringLiteral("-o"), out, w->path})
        argv.push_back(a.toStdString());
    if (iges) argv.push_back("--iges");
    if (!png) argv.push_back("--no-png");
    if (openings) argv.push_back("--openings");
    if (model)
        for (const QString& p : model->paths) {
            argv.push_back("--ifc");
            argv.push_back(base::abspath(p).toStdString());
        }
    base::child::Options o;
    o.task = WORKER_TASK;
    o.args = base::Json::object();
    o.args["argv"] = std::move(argv);
    o.timeout = std::chrono::milliseconds(static_cast<long long>(timeout) * 1000);
    o.program = program;
    o.ends_with_parent = true;
    w->proc = std::make_unique<base::child::Process>(std::move(o));
    // Workers run in the program's folder.
    const QString here = QDir::currentPath();
    QDir::setCurrent(HERE());
    w->clock.start();
    w->started = QDateTime::currentDateTime();
    const bool started = w->proc->start();
    QDir::setCurrent(here);
    if (!started) {
        base::child::Result r = w->proc->wait();
        throw base::Error(QStringLiteral("cannot start the worker: %1").arg(QString::fromStdString(r.error)),
                          "OSError");
    }
    return w;
}

// What a worker that was killed (a time limit, a crash, the batch stopped)
// leaves of its part: the temporary files of its outputs, named after its
// stem as base::new_temp_file names them (".<stem>-<token>.step.part", the
// IGES one, the early preview ".<stem>-<token>-part.png", for the part's
// own and its ".incomplete" stem), and the one of its record
// (".<stem>-<token>.tmp" beside `w.json`). A finished file under its own
// name is never among them.
void remove_leftovers(const Worker& w) {
    const QString& out = w.outdir;
    const QString stems =
        QStringLiteral("(%1|%2)").arg(QRegularExpression::escape(base::bounded_stem(w.stem)),
                                      QRegularExpression::escape(base::bounded_stem(incomplete_stem(w.stem))));
    const QRegularExpression part(QStringLiteral("^\\.") + stems + QStringLiteral("-[0-9a-z]+\\.(step|igs)\\.part$"));
    const QRegularExpression preview(QStringLiteral("^\\.") + stems + QStringLiteral("(-[0-9a-z]+)?-part\\.png$"));
    const QFileInfo zaznam(w.json);
    const QRegularExpression record(QStringLiteral("^\\.") +
                                    QRegularExpression::escape(base::bounded_stem(zaznam.completeBaseName())) +
                                    QStringLiteral("-[0-9a-z]+\\.tmp$"));
    for (const auto& [dir, re] :
         {std::pair{QDir(out), &part}, std::pair{QDir(QDir(out).filePath(QStringLiteral("png"))), &preview},
          std::pair{zaznam.dir(), &record}})
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (re->match(f).hasMatch()) QFile::remove(dir.filePath(f));
}

bool worker_running(Worker& w) {
    (void)w.proc->poll();
    return w.proc->running();
}

// Kills a worker and waits for it, then removes what it left.
void stop_worker(Worker& w) {
    w.proc->kill();
    (void)w.proc->wait();
    remove_leftovers(w);
}

// The record of a worker killed by a stop of the batch: its own when it
// wrote it; else, when it had put its STEP file in place, a record naming
// that file (its checks passed, their figures are lost); else none: it
// wrote nothing under a final name.
std::optional<Result> stopped_result(const Worker& w) {
    try {
        if (QFileInfo::exists(w.json)) return result_from_json(base::parse_json_file(w.json));
    } catch (const std::exception&) {
        // Killed while writing it: the files tell what was done.
    }
    for (const QString& name : {w.stem, incomplete_stem(w.stem)}) {
        const QFileInfo f(QDir(w.outdir).filePath(name + QStringLiteral(".step")));
        if (!f.isFile() || f.lastModified() < w.started) continue;
        Result r;
        r.file = w.path;
        r.name = w.stem;
        r.step = f.filePath();
        r.error = QStringLiteral("the run was stopped after %1 was written, before its record was").arg(f.filePath());
        return r;
    }
    return std::nullopt;
}

Result finish_worker(Worker& w) {
    const base::child::Result pr = w.proc->wait();
    if (pr.outcome != base::child::Outcome::Exited) remove_leftovers(w);
    const double secs = static_cast<double>(w.clock.nsecsElapsed()) / 1e9;
    Result r;
    r.file = w.path;
    r.name = w.stem;
    r.time_s = secs;
    if (pr.outcome == base::child::Outcome::TimedOut) {
        r.error = QStringLiteral("TIMEOUT after %1s").arg(w.timeout);
        return r;
    }
    if (!QFileInfo::exists(w.json)) {
        r.error = QStringLiteral("worker crashed (no result)");
        return r;
    }
    try {
        return result_from_json(base::parse_json_file(w.json));
    } catch (const std::exception&) {
        // A result file that cannot be read costs this file only.
        r.error = QStringLiteral("worker crashed (no result)");
        return r;
    }
}

}  // namespace

bool interrupted() { return base::stop_requested(); }

void install_interrupt_handler() { base::install_stop_handlers(); }

QStringList expand(const QStringList& paths) {
    QStringList out;
    for (const base::WalkEntry& e : walk_inputs(paths)) out << e.path;
    return out;
}

Result isolated(const QString& path, const QString& outdir, bool iges, bool png, const QString& stem, int timeout,
                const CutModel* model, const std::function<void(double)>& tick, const QString& program, bool openings) {
    auto w = start_worker(path, outdir, iges, png, stem, timeout, model, program, openings);
    while (worker_running(*w)) {
        if (interrupted()) {
            stop_worker(*w);
            throw Interrupted();
        }
        if (tick) tick(static_cast<double>(w->clock.elapsed()) / 1000.0);
        QThread::msleep(tick ? 15 : 20);
    }
    return finish_worker(*w);
}

void _safe_log(const Log& log, const QString& msg) {
    const Log& sink = log ? log : Log(write_stdout);
    try {
        sink(msg);
    } catch (const base::Error& e) {
        if (e.type_name() != "UnicodeEncodeError") throw;
        QString ascii;
        for (QChar c : msg) ascii += c.unicode() < 128 ? c : QChar(u'?');
        sink(ascii);
    }
}

void _convert_loop(const QStringList& files, const QString& outdir, const BatchOptions& o, QHash<QString, int>& used,
                   QSet<QString>& taken, std::vector<Result>& results, const std::vector<base::WalkEntry>& found) {
    const int n = static_cast<int>(files.size());
    // An input no reader opens is a record of its own, and takes no name.
    const auto refused = [&](int i) -> const base::WalkEntry* {
        const auto k = static_cast<size_t>(i);
        return k < found.size() && found[k].why.druh != base::Neotvorenie::Nic ? &found[k] : nullptr;
    };
    QStringList stems;
    for (int i = 0; i < n; ++i) stems << (refused(i) ? QString() : output_name(files[i], used, taken));
    auto report = [&](int i) { _safe_log(o.log, progress_line(i + 1, n, base::fs_shown(files[i]), results.back())); };
    // A file written under another name than its own, which an earlier
    // input of the batch took ("P 1.nc1" beside "P_1.nc1"), says so.
    auto named = [&](int i, Result r) {
        const QString own = safe_name(base_stem(files[i]));
        if (!stems[i].isEmpty() && stems[i] != own)
            r.warnings
                << QStringLiteral("NOTE: written as %1: the name %2 is another input's of this run").arg(stems[i], own);
        return r;
    };

    if (!o.isolate) {
        const Converter conv = o.convert ? o.convert
                                         : Converter([](const QString& p, const QString& out, bool iges, bool png,
                                                        const std::optional<QString>& stem, const CutModel* model) {
                                               return convert_file(p, out, iges, png, stem, model);
                                           });
        for (int i = 0; i < n; ++i) {
            if (interrupted()) throw Interrupted();
            if (const base::WalkEntry* e = refused(i)) results.push_back(refused_input(*e));
            else
                results.push_back(named(i, conv(files[i], outdir, o.iges, o.png, stems[i], o.model)));
            report(i);
        }
        return;
    }
    // Isolated: up to `jobs` workers at once, records and progress lines in
    // input order. The workers' records are read back from the work folder
    // `_json`; however the loop ends, the records its workers wrote are
    // removed and the folder with them when nothing else is in it.
    struct Uprac {
        const QString& out;
        const QStringList& stems;
        ~Uprac() {
            const QDir jdir(QDir(base::abspath(out)).filePath(QStringLiteral("_json")));
            if (!jdir.exists()) return;
            for (const QString& s : stems)
                if (!s.isEmpty()) QFile::remove(jdir.filePath(s + QStringLiteral(".json")));
            QDir().rmdir(jdir.path());
        }
    } uprac{outdir, stems};
    const int jobs = std::max(1, o.jobs > 0 ? o.jobs : QThread::idealThreadCount());
    std::deque<std::pair<int, std::unique_ptr<Worker>>> running;
    std::vector<std::optional<Result>> done(static_cast<size_t>(n));
    int next = 0, emitted = 0;
    try {
        while (emitted < n) {
            if (interrupted()) throw Interrupted();
            while (next < n && static_cast<int>(running.size()) < jobs) {
                if (const base::WalkEntry* e = refused(next)) done[static_cast<size_t>(next)] = refused_input(*e);
                else
                    running.emplace_back(next, start_worker(files[next], outdir, o.iges, o.png, stems[next], o.timeout,
                                                            o.model, o.program));
                ++next;
            }
            bool progressed = false;
            for (auto it = running.begin(); it != running.end();) {
                if (worker_running(*it->second)) {
                    ++it;
                    continue;
                }
                done[static_cast<size_t>(it->first)] = finish_worker(*it->second);
                it = running.erase(it);
                progressed = true;
            }
            while (emitted < n && done[static_cast<size_t>(emitted)]) {
                results.push_back(named(emitted, std::move(*done[static_cast<size_t>(emitted)])));
                report(emitted);
                ++emitted;
                progressed = true;
            }
            if (!progressed) QThread::msleep(10);
        }
    } catch (const Interrupted&) {
        // Stopped: a worker that has ended gives its record; one still at
        // work is killed and what it left removed. Every file finished has
        // its record, those done before an earlier one still at work too.
        for (auto& [i, w] : running) {
            if (!worker_running(*w)) {
                done[static_cast<size_t>(i)] = finish_worker(*w);
                // A worker the signal reached itself ends as it was asked, in
                // the middle of writing perhaps.
                remove_leftovers(*w);
                continue;
            }
            stop_worker(*w);
            if (std::optional<Result> r = stopped_result(*w)) done[static_cast<size_t>(i)] = std::move(*r);
        }
        for (int i = emitted; i < n; ++i)
            if (done[static_cast<size_t>(i)]) {
                results.push_back(named(i, std::move(*done[static_cast<size_t>(i)])));
                report(i);
            }
        throw;
    } catch (...) {
        for (auto& [i, w] : running) stop_worker(*w);
        throw;
    }
}

QByteArray report_bytes(const std::vector<Result>& results) {
    QString text = csv_line(REPORT_FIELDS);
    for (const Result& r : results) {
        QStringList cells;
        for (const auto& [k, v] : row(r)) cells << v;
        text += csv_line(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void write_report(const std::vector<Result>& results, const QString& path) {
    base::atomic_write(path, report_bytes(results));
}

std::vector<Result> convert_many(const QStringList& paths, const QString& outdir, const BatchOptions& o) {
    std::vector<base::WalkEntry> found = walk_inputs(paths);
    if (o.limit && *o.limit > 0 && *o.limit < static_cast<long long>(found.size()))
        found.resize(static_cast<size_t>(*o.limit));
    QStringList files;
    for (const base::WalkEntry& e : found) files << e.path;
    if (!base::make_output_folder(outdir))
        throw base::IOError(QStringLiteral("cannot create the folder %1").arg(outdir));
    QHash<QString, int> used;
    QSet<QString> taken;
    std::vector<Result> results;
    try {
        _convert_loop(files, outdir, o, used, taken, results, found);
    } catch (...) {
        write_report(results, QDir(outdir).filePath(QStringLiteral("report.csv")));
        throw;
    }
    write_report(results, QDir(outdir).filePath(QStringLiteral("report.csv")));
    return results;
}

// ---------------------------------------------------------------------------
// Command line

QString usage() {
    return QStringLiteral("usage: nc1_step [-h] -o OUTDIR [--iges] [--no-png] [--limit LIMIT] [--isolate] "
                          "[--jobs JOBS] [--timeout TIMEOUT] [--ifc PATH] [--no-bend-plates] inputs [inputs ...]");
}

QString help() {
    return usage() + QStringLiteral(
                         "\n\nNC1 (DSTV) -> STEP AP214 (+ optional IGES)\n\n"
                         "positional arguments:\n"
                         "  inputs             NC1 files and/or folders (searched recursively for *.nc1 / *.nc)\n\n"
                         "options:\n"
                         "  -h, --help         show this help message and exit\n"
                         "  -o OUTDIR, --outdir OUTDIR\n"
                         "  --iges             also write <name>.igs\n"
                         "  --no-png           skip the PNG preview\n"
                         "  --limit LIMIT\n"
                         "  --isolate          one subprocess per file (crash / hang safe)\n"
                         "  --jobs JOBS        worker processes at once with --isolate (default: all cores)\n"
                         "  --timeout TIMEOUT\n"
                         "  --ifc PATH         IFC model file or folder (repeatable): exact tube end angles that the "
                         "NC carries only as the AK band (ifc_cuts)\n"
                         "  --no-bend-plates   do not fold plates with KA lines (press brake, nc1_plate_bend): the "
                         "flat blank with a SKIPPED note\n\n"
                         "example: nc1_step -o out --isolate parts/\n"
                         "writes out/<name>.step per part (png/<name>.png previews), out/report.csv and "
                         "out/SUMMARY.txt");
}

namespace {

struct Args {
    QStringList inputs;
    std::optional<QString> outdir;
    bool iges = false;
    bool no_png = false;
    std::optional<long long> limit;
    bool isolate = false;
    int jobs = 0;
    int timeout = 240;
    QStringList ifc;
    bool bend_plates = false;
    bool no_bend_plates = false;
    bool openings = false;  // a worker's: the solid's openings measured for the viewer
    std::optional<QString> worker;
    std::optional<QString> stem;
    bool help = false;
};

struct UsageError : base::Error {
    explicit UsageError(const QString& m) : base::Error(m, "UsageError") {}
};

long long int_value(const QString& opt, const QString& v) {
    const auto n = py::parse_int(v.toStdString());
    if (!n) throw UsageError(QStringLiteral("argument %1: invalid int value: '%2'").arg(opt, v));
    return *n;
}

Args parse_args(const QStringList& argv) {
    Args a;
    static const QStringList with_value = {"-o", "--outdir", "--limit", "--timeout", "--ifc",
                                           "--worker", "--stem", "--jobs"};
    static const QStringList flags = {"--iges",           "--no-png",   "--isolate", "--bend-plates",
                                      "--no-bend-plates", "--openings", "-h",        "--help"};
    bool only_positional = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString& tok = argv[i];
        if (only_positional || tok == QLatin1String("-") || !tok.startsWith(u'-')) {
            a.inputs << tok;
            continue;
        }
        if (tok == QLatin1String("--")) {
            only_positional = true;
            continue;
        }
        QString opt = tok, value;
        bool has_value = false;
        if (tok.startsWith(QLatin1String("--")) && tok.contains(u'=')) {
            opt = tok.left(tok.indexOf(u'='));
            value = tok.mid(tok.indexOf(u'=') + 1);
            has_value = true;
        } else if (tok.startsWith(QLatin1String("-o")) && tok.size() > 2 && !tok.startsWith(QLatin1String("--"))) {
            // "-oDIR" and "-o=DIR"
            opt = QStringLiteral("-o");
            value = tok.mid(tok[2] == u'=' ? 3 : 2);
            has_value = true;
        }
        if (flags.contains(opt)) {
            if (has_value) throw UsageError(QStringLiteral("argument %1: ignored explicit argument '%2'").arg(opt, value));
            if (opt == QLatin1String("--iges")) a.iges = true;
            if (opt == QLatin1String("--no-png")) a.no_png = true;
            if (opt == QLatin1String("--isolate")) a.isolate = true;
            if (opt == QLatin1String("--bend-plates")) a.bend_plates = true;
            if (opt == QLatin1String("--no-bend-plates")) a.no_bend_plates = true;
            if (opt == QLatin1String("--openings")) a.openings = true;
            if (opt == QLatin1String("-h") || opt == QLatin1String("--help")) a.help = true;
            continue;
        }
        if (!with_value.contains(opt)) throw UsageError(QStringLiteral("unrecognized arguments: %1").arg(tok));
        if (!has_value) {
            // The next word is the value, verbatim, also when it begins with "-".
            if (i + 1 >= argv.size()) throw UsageError(QStringLiteral("argument %1: expected one argument").arg(opt));
            value = argv[++i];
        }
        if (opt == QLatin1String("-o") || opt == QLatin1String("--outdir")) a.outdir = value;
        if (opt == QLatin1String("--ifc")) a.ifc << value;
        if (opt == QLatin1String("--worker")) a.worker = value;
        if (opt == QLatin1String("--stem")) a.stem = value;
        if (opt == QLatin1String("--limit")) {
            a.limit = int_value(opt, value);
            if (*a.limit < 0) throw UsageError(QStringLiteral("argument --limit: must not be negative: '%1'").arg(value));
        }
        if (opt == QLatin1String("--timeout")) {
            const long long t = int_value(opt, value);
            if (t <= 0 || t > 86400 * 7) throw UsageError(QStringLiteral("argument --timeout: out of range: '%1'").arg(value));
            a.timeout = static_cast<int>(t);
        }
        if (opt == QLatin1String("--jobs")) {
            const long long j = int_value(opt, value);
            if (j <= 0 || j > 1024) throw UsageError(QStringLiteral("argument --jobs: out of range: '%1'").arg(value));
            a.jobs = static_cast<int>(j);
        }
    }
    if (a.help) return a;
    if (a.inputs.isEmpty() && !a.outdir)
        throw UsageError(QStringLiteral("the following arguments are required: -o/--outdir, inputs"));
    if (!a.outdir) throw UsageError(QStringLiteral("the following arguments are required: -o/--outdir"));
    if (a.inputs.isEmpty()) throw UsageError(QStringLiteral("the following arguments are required: inputs"));
    return a;
}

}  // namespace

int main(const QStringList& argv, const Log& out_in, const Log& err_in) {
    const Log out = out_in ? out_in : Log(write_stdout);
    const Log err = err_in ? err_in : Log(write_stderr);
    Args a;
    try {
        a = parse_args(argv);
    } catch (const UsageError& e) {
        err(usage());
        err(QStringLiteral("nc1_step: error: ") + e.reason());
        return 2;
    }
    if (a.help) {
        out(help());
        return 0;
    }
    if (a.no_bend_plates) {
        qputenv("NC1_BEND_PLATES", "0");
        nc1::builder::set_bend_plates(false);
    } else if (a.bend_plates) {
        qputenv("NC1_BEND_PLATES", "1");
        nc1::builder::set_bend_plates(true);
    }
    init();
    std::shared_ptr<CutModel> model;
    if (!a.ifc.isEmpty()) {
        if (!cut_model_factory()) {
            err(usage());
            err(QStringLiteral("nc1_step: error: argument --ifc: no IFC reader in this program"));
            return 2;
        }
        model = cut_model_factory()(a.ifc);
    }
    if (a.worker) {
        const Result r = convert_file(a.inputs.front(), *a.outdir, a.iges, !a.no_png, a.stem, model.get(), a.openings);
        try {
            base::make_output_folder(QFileInfo(*a.worker).absolutePath());
            base::write_json_file(*a.worker, to_json(r));
        } catch (const std::exception& e) {
            err(QStringLiteral("nc1_step: cannot write the result: ") + QString::fromUtf8(e.what()));
            return 1;
        }
        return 0;
    }
    // Inputs that name no NC1 file at all (an empty folder, folders of
    // other files) are no batch that converted everything.
    if (expand(a.inputs).isEmpty()) {
        err(QStringLiteral("nc1_step: error: no NC1 file found (*.nc1, *.nc) in: ") + a.inputs.join(QStringLiteral(", ")));
        return 2;
    }
    BatchOptions o;
    o.iges = a.iges;
    o.png = !a.no_png;
    o.isolate = a.isolate;
    o.jobs = a.jobs;
    o.timeout = a.timeout;
    o.limit = a.limit;
    o.log = out;
    o.model = model.get();
    const QString& outdir = *a.outdir;
    const QString sep = outdir.endsWith(u'/') || outdir.endsWith(QDir::separator()) ? QString() : QString(QDir::separator());
    const QString report = outdir + sep + QStringLiteral("report.csv");
    // The output folder is this run's until it ends: a second run into it
    // is refused at once, and nothing of this one is lost.
    std::optional<base::OutputFolder> taken;
    try {
        taken.emplace(outdir, QStringLiteral("nc1_step"));
    } catch (const base::FolderInUse& e) {
        err(QStringLiteral("nc1_step: error: ") + e.reason());
        return 2;
    } catch (const base::FolderNameNotUtf8& e) {
        err(QStringLiteral("nc1_step: error: ") + e.reason());
        return 1;
    }
    std::vector<Result> results;
    try {
        results = convert_many(a.inputs, outdir, o);
    } catch (const Interrupted&) {
        err(QStringLiteral("nc1_step: ") + base::stop_words() + QStringLiteral("; report of the files done: ") +
            report);
        return base::stop_exit_status();
    } catch (const std::exception& e) {
        err(QStringLiteral("nc1_step: error: ") + base::reason_of(e));
        return 1;
    }
    const BatchSummary summary = batch_summary(results, outdir);
    out(QString());
    out(summary.line);
    QString text = summary.line + u'\n';
    for (const Result& r : results)
        if (!r.ok)
            text += QStringLiteral("FAIL %1: %2\n").arg(r.file, r.error);
        else if (!r.complete)
            text += QStringLiteral("INCOMPLETE %1: %2\n").arg(r.file, r.warnings.join(QStringLiteral(" | ")));
    try {
        base::atomic_write(outdir + sep + QStringLiteral("SUMMARY.txt"), text.toUtf8());
    } catch (const std::exception& e) {
        err(QStringLiteral("nc1_step: error: ") + base::reason_of(e));
        return 1;
    }
    return summary.exit_status;
}

}  // namespace nc1::step
