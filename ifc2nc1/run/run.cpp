// The run of one IFC file, in this process or in supervised worker
// processes, and the worker process itself.

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <set>
#include <future>
#include <iostream>

#ifndef _WIN32
#include <csignal>
#endif

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"
#include "base/run.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/run/run_detail.hpp"

namespace ifc2nc1::run {

using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::group;

namespace {

// The event is dumped to text and sent as a string under "ev", so the NaN values that allow_nan
// permits travel inside an ordinary JSON string. For example ["done"] goes out as {"ev":
// "[\"done\"]"}. ChildWorker::take undoes this with the parser that accepts NaN, so both ends must
// change together.
base::Json wire(const base::Json& event) {
    base::DumpOptions o;
    o.allow_nan = true;
    return base::Json{{"ev", base::dumps(event, o)}};
}

QString join_path(const QString& dir, const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); }

// The log used when ConvertOptions carries none. Each line is flushed, so progress shows at once
// even where the output is a pipe and would otherwise be buffered.
void print_line(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::cout.write(b.constData(), b.size());
    std::cout << '\n' << std::flush;
}

// A worker process of this or another program, over base::child.
class ChildWorker : public Worker {
public:
    // A process that does not start raises nothing here. The cause is queued as a "fatal" event
    // instead, so the caller meets it through next() just like a failure the worker reports
    // itself.
    ChildWorker(const base::Json& args, const QString& task, const QString& program) {
        base::child::Options o;
        o.task = task.toStdString();
        o.args = args;
        o.program = program;
        o.ends_with_parent = true;  // no worker outlives its supervisor
        proc_ = std::make_unique<base::child::Process>(o);
        if (!proc_->start())
            queue_.push_back(
                base::Json::array({"fatal", fatal_text(QStringLiteral("the worker process could not be started: ") +
                                                       QString::fromStdString(proc_->wait().error))
                                                .toStdString()}));
    }
    ~ChildWorker() override {
        if (proc_->running()) proc_->kill();
    }

    // Polls only when nothing is queued: one poll can bring several messages, and the later calls
    // hand them out one at a time without waiting. An empty result means that no usable event came
    // in this time, not that the worker has ended; alive() answers that.
    std::optional<base::Json> next(std::chrono::milliseconds wait) override {
        if (queue_.empty()) take(proc_->poll(wait));
        if (queue_.empty()) return std::nullopt;
        base::Json m = std::move(queue_.front());
        queue_.pop_front();
        return m;
    }
    bool alive() override { return proc_->running(); }
    void kill() override { proc_->kill(); }
    // Returns true once the process has ended and false when the time is up. It goes on taking
    // messages while it waits, so events sent just before the end are queued and can still be
    // fetched with next().
    bool wait_end(std::chrono::milliseconds wait) override {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (proc_->running()) {
            // Rounded up, so that a rest of 0.4 ms counts as 1 ms. Rounded down it would be 0, and
            // the wait would give up before its deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            // The wait is cut into slices of at most 50 ms, so a wait of 120 ms polls for up to
            // 50, 50 and then about 20 ms, with running() asked again between them.
            take(proc_->poll(std::min(left, std::chrono::milliseconds(50))));
        }
        return true;
    }

private:
    // Sorts what the child sent: text under "ev" is an event made by wire(), an object of type
    // "error" becomes a "fatal" event, and anything else is dropped. The caller of next()
    // therefore sees events of one form, whichever way the worker failed.
    void take(const std::vector<base::Json>& msgs) {
        for (const base::Json& m : msgs) {
            if (!m.is_object()) continue;
            if (const auto it = m.find("ev"); it != m.end() && it->is_string()) {
                try {
                    queue_.push_back(base::parse_json_allow_nan(it->get<std::string>()));
                } catch (const std::exception&) {
                    // a damaged line is no event
                }
            } else if (m.value("type", "") == "error") {
                // The child's own report of a failure outside the task body.
                const QString message = QString::fromStdString(m.value("message", ""));
                queue_.push_back(base::Json::array(
                    {"fatal",
                     fatal_text(message.isEmpty() ? QStringLiteral("the worker failed") : message).toStdString()}));
            }
        }
    }

    std::unique_ptr<base::child::Process> proc_;
    // Events received but not yet handed out, oldest first.
    std::deque<base::Json> queue_;
};

}  // namespace

// Returns a reference to one function object kept for the whole process, so assigning to the
// result changes the conversion. default_steps() copies the function when it is called: steps made
// earlier keep the one they had.
MarkConversion& mark_conversion() {
    static MarkConversion fn = [](Ctx& ctx, const QString& mark, const std::vector<IfcPart>& insts,
                                  const QString& name) { return convert_group(ctx, mark, insts, name); };
    return fn;
}

// Takes every printer off the kernel's default messenger, so its messages no longer mix with the
// progress lines. This lasts for the rest of the process, since nothing here puts the printers
// back.
void _quiet() {
    try {
        const Handle(Message_Messenger)& m = Message::DefaultMessenger();
        if (m.IsNull()) return;
        const Message_SequenceOfPrinters printers = m->Printers();  // a copy: removing changes the list
        for (Message_SequenceOfPrinters::Iterator it(printers); it.More(); it.Next()) m->RemovePrinter(it.Value());
    } catch (...) {
        // the console stays as it is
    }
}

ShardSteps default_steps() {
    ShardSteps s;
    s.read = [](const QString& path, const HoleSettings* vola) { return read_model(path, vola); };
    // An emptied mark_conversion() is not copied, so s.convert then keeps the value ShardSteps
    // gives it.
    if (mark_conversion()) s.convert = mark_conversion();
    s.split = [](const std::vector<IfcPart>& insts, Ctx& ctx) {
        return split_by_shape(insts, INSTANCE_VOLUME_TOL, &ctx);
    };
    s.quiet = _quiet;
    return s;
}

// Only a path ending in .ifczip, in any letter case, is unpacked. For any other path path_ stays
// empty, and convert_ifc reads that as "no copy, use the file itself". The model is a zero-based
// index into the archive.
UnpackedModel::UnpackedModel(const QString& path, size_t model) {
    if (!path.endsWith(QLatin1String(".ifczip"), Qt::CaseInsensitive)) return;
    // The text is taken out before the temporary file is made, so an archive that cannot be read
    // leaves no file behind.
    const std::string text = ifc::File::archive_text(path, 0, model);
    QTemporaryFile f(QDir(QDir::tempPath()).filePath(QStringLiteral("ifc2nc1-XXXXXX.ifc")));
    // Removed by this object, by the name taken while the file is open (a
    // file the system made without a name gets it then).
    f.setAutoRemove(false);
    if (!f.open()) throw base::IOError(QStringLiteral("cannot unpack %1 for the workers: %2").arg(path, f.errorString()));
    path_ = f.fileName();
    // The flush is part of the test because buffered data may fail to reach a full disc only then.
    // The error text is taken before close() and remove(), which could change it.
    const bool written = f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && f.flush();
    const QString why = f.errorString();
    f.close();
    if (!written) {
        // A destructor does not run for an object whose constructor throws, so the partly written
        // file has to be removed here.
        QFile::remove(path_);
        throw base::IOError(QStringLiteral("cannot unpack %1 for the workers into %2: %3").arg(path, path_, why));
    }
}

// The copy goes with this object, so the object must outlive every worker that reads from its
// path.
UnpackedModel::~UnpackedModel() {
    if (!path_.isEmpty()) QFile::remove(path_);
}

QString UnpackedModel::path() const { return path_; }

// Wraps the read step so that a request for the run's own path is served from the unpacked copy
// named in args. Without an "unpacked" string the steps come back unchanged. The other steps are
// kept as they are in both cases.
ShardSteps reading_unpacked(const ShardSteps& steps, const QString& path, const base::Json& args) {
    const auto it = args.find("unpacked");
    if (it == args.end() || !it->is_string()) return steps;
    const QString unpacked = QString::fromStdString(it->get<std::string>());
    ShardSteps s = steps;
    std::function<ModelRead(const QString&, const HoleSettings*)> read = steps.read;
    if (!read) read = [](const QString& p, const HoleSettings* v) { return read_model(p, v); };
    s.read = [read, path, unpacked](const QString& p, const HoleSettings* vola) {
        // Only the path of the run is redirected; a read of any other path goes through untouched.
        if (p != path) return read(p, vola);
        ModelRead m = read(unpacked, vola);
        // The reader was given the temporary name, so the path in the info is set back to the one
        // the user knows. Otherwise the results would name a file that is deleted after the run.
        m.info["path"] = path.toStdString();
        return m;
    };
    return s;
}

// Builds the arguments that _worker_main takes apart again, so the key names must match on both
// sides. The "unpacked" key is not set here: convert_ifc adds it when there is a copy to read.
base::Json worker_args(const QString& path, const QString& outdir, int shard, int nshards, int start, const Opts& opts,
                       int start_variant) {
    base::Json j{{"path", path.toStdString()}, {"outdir", outdir.toStdString()}, {"shard", shard},
                 {"nshards", nshards},         {"start", start},                   {"opts", opts_to_json(opts)}};
    // Sent only when above 0; the worker takes a missing key as 0, so both forms mean the same
    // start.
    if (start_variant > 0) j["start_variant"] = start_variant;
    return j;
}

// Runs one shard and sends its events as they arise. The last message tells how it ended: "done"
// goes out only after iter_shard has returned, and a failure sends "fatal" with its cause in its
// place. The exit code is 0 either way, so a supervisor has to judge by the events and not by the
// code.
int _worker_main(const base::Json& args, base::child::Channel& channel, const ShardSteps& given) {
    auto send = [&](const base::Json& event) { channel.send(wire(event)); };
    try {
        const QString path = QString::fromStdString(args.at("path").get<std::string>());
        const QString outdir = QString::fromStdString(args.at("outdir").get<std::string>());
        const Opts opts = opts_from_json(args.at("opts"));
        const ShardSteps steps = reading_unpacked(given, path, args);
        iter_shard(
            path, outdir, args.at("shard").get<int>(), args.at("nshards").get<int>(), opts, args.at("start").get<int>(),
            [&](const ShardEvent& e) {
                send(event_message(e));
                return true;
            },
            steps, args.contains("start_variant") ? args.at("start_variant").get<int>() : 0);
        send(base::Json::array({"done"}));
    } catch (const Standard_Failure& f) {
        // Kernel failures have their own handler because kernel_error must first turn them into
        // the kind of error that cause_of reads.
        send(base::Json::array({"fatal", fatal_text(cause_of(kernel_error(f))).toStdString()}));
    } catch (const std::exception& e) {
        send(base::Json::array({"fatal", fatal_text(cause_of(e)).toStdString()}));
    } catch (...) {
        send(base::Json::array({"fatal", std::string("an unexpected failure")}));
    }
    return 0;
}

namespace {

// The counterpart of options_from_json: a key written here has to be read there under the same
// name. The log function cannot cross into another process; _file_main puts one in its place that
// sends the lines back.
base::Json options_to_json(const ConvertOptions& o) {
    base::Json j{{"jobs", o.jobs},       {"check", o.check},     {"bolts", o.bolts},
                 {"step", o.step},       {"zostava", o.zostava}, {"instance_check", o.instance_check},
                 {"isolate", o.isolate}, {"timeout", o.timeout}, {"model", o.model.toStdString()}};
    // This key and "only" are written only when set, so the child can tell "no model chosen" from
    // model 0, and "no selection" from an empty list.
    if (o.model_at) j["model_at"] = static_cast<long long>(*o.model_at);
    if (o.only) {
        base::Json only = base::Json::array();
        for (const QString& m : *o.only) only.push_back(m.toStdString());
        j["only"] = std::move(only);
    }
    return j;
}

// A missing key takes the default given beside it, for example one job and a timeout of 300. The
// optional fields model_at and only stay unset unless their key is present.
ConvertOptions options_from_json(const base::Json& j) {
    ConvertOptions o;
    o.jobs = j.value("jobs", 1);
    o.check = j.value("check", true);
    o.bolts = j.value("bolts", true);
    o.step = j.value("step", false);
    o.zostava = j.value("zostava", false);
    o.instance_check = j.value("instance_check", true);
    o.isolate = j.value("isolate", false);
    o.timeout = j.value("timeout", 300);
    o.model = QString::fromStdString(j.value("model", std::string()));
    if (j.contains("model_at")) o.model_at = static_cast<size_t>(j.at("model_at").get<long long>());
    if (j.contains("only")) {
        QStringList only;
        for (const auto& m : j.at("only")) only << QString::fromStdString(m.get<std::string>());
        o.only = only;
    }
    return o;
}

// The run of one file in a process of its own: its progress lines, then
// how many of its rows need attention, or why it failed.
int _file_main(const base::Json& args, base::child::Channel& channel) {
    // Installed before the conversion starts, so that a stop signal passed on by convert_ifc_apart
    // is noticed through base::stop_requested() and the run can still write its report.
    base::install_stop_handlers();
    ConvertOptions o = options_from_json(args.at("options"));
    o.log = [&](const QString& line) { channel.send(base::Json{{"log", line.toStdString()}}); };
    const QString path = QString::fromStdString(args.at("path").get<std::string>());
    const QString outdir = QString::fromStdString(args.at("outdir").get<std::string>());
    try {
        // The inner block only translates kernel failures into kernel_error, so the outer handler
        // can turn both kinds into a single "failed" message.
        try {
            channel.send(base::Json{{"bad", exit_tally(convert_ifc(path, outdir, o).rows)}});
        } catch (const Standard_Failure& k) {
            throw kernel_error(k);
        }
    } catch (const std::exception& e) {
        channel.send(base::Json{{"failed", cause_of(e).toStdString()}});
    }
    return 0;
}

}  // namespace

// A child process finds its work by task name, so both names must be registered before either kind
// of child is used. The worker always runs with default_steps(): steps passed to convert_ifc
// through its seams take effect only when it runs in its own process.
void register_worker_task() {
    base::child::register_task(WORKER_TASK, [](const base::Json& args, base::child::Channel& ch) {
        return _worker_main(args, ch, default_steps());
    });
    base::child::register_task(FILE_TASK,
                               [](const base::Json& args, base::child::Channel& ch) { return _file_main(args, ch); });
}

// Runs convert_ifc for one file in a child process and passes its log lines on as they come. The
// outcome is taken from the child's messages: a count under "bad", or a cause under "failed" or in
// an error message. If the child ends without any of these, the cause is made up from how the
// process ended, and the failure report is written from here.
FileOutcome convert_ifc_apart(const QString& path, const QString& outdir, const ConvertOptions& o) {
    const auto log = o.log ? o.log : std::function<void(const QString&)>(print_line);
    const auto t0 = std::chrono::steady_clock::now();
    base::child::Options c;
    c.task = FILE_TASK;
    c.args =
        base::Json{{"path", path.toStdString()}, {"outdir", outdir.toStdString()}, {"options", options_to_json(o)}};
    c.ends_with_parent = true;
    base::child::Process p(c);
    FileOutcome out;
    // Whether the child has told its own outcome. It decides below if this process has to write a
    // report in the child's place.
    bool answered = false;
    auto take = [&](const std::vector<base::Json>& msgs) {
        for (const base::Json& m : msgs) {
            if (!m.is_object()) continue;
            if (const auto it = m.find("log"); it != m.end() && it->is_string()) {
                log(QString::fromStdString(it->get<std::string>()));
            } else if (const auto b = m.find("bad"); b != m.end() && b->is_number_integer()) {
                out.bad = b->get<int>();
                answered = true;
            } else if (const auto f = m.find("failed"); f != m.end() && f->is_string()) {
                out.failure = QString::fromStdString(f->get<std::string>());
                answered = true;
            } else if (m.value("type", "") == "error") {
                out.failure = QString::fromStdString(m.value("message", "the conversion failed"));
                answered = true;
            }
        }
    };
    if (!p.start()) {
        out.failure =
            QStringLiteral("the conversion process could not be started: ") + QString::fromStdString(p.wait().error);
    } else {
        bool forwarded = false;
        while (p.running()) {
            // The poll returns after 200 ms at the latest, which bounds how long a stop request
            // can go unnoticed by the checks that follow.
            take(p.poll(std::chrono::milliseconds(200)));
#ifndef _WIN32
            // A stop asked of the run is the file's too: it ends with the
            // report of the marks it finished.
            if (base::stop_requested() && !forwarded) {
                ::kill(static_cast<pid_t>(p.pid()), base::stop_signal());
                // The request is passed on once only, while the loop keeps polling so that the
                // child's last lines and its answer are still received.
                forwarded = true;
            }
#else
            // There is no signal to pass on here, so the child is ended outright. If it had not
            // answered by then, the code after the loop writes the report for it.
            if (base::stop_requested() && !forwarded) {
                p.kill();
                forwarded = true;
            }
#endif
        }
        const base::child::Result r = p.wait();
        // Messages may still arrive with the end of the process. They have to be taken before
        // "answered" is judged, or a child that sent its count just before exiting would be
        // reported as one without a result.
        take(r.messages);
        if (!answered) {
            // A crash ends the file, not the run: its report says so.
            QString why = r.outcome == base::child::Outcome::Crashed
                              ? QStringLiteral("the conversion process crashed (signal %1)").arg(r.signal)
                              : QStringLiteral("the conversion process ended (%1, exit code %2) without a result")
                                    .arg(QString::fromLatin1(base::child::outcome_name(r.outcome)))
                                    .arg(r.exit_code);
            out.failure = why;
            const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            _write_failed_file(o.model_at ? path + u'/' + o.model : path, outdir, why, log, secs);
        }
    }
    return out;
}

// What convert_ifc uses for its workers when the seams bring no starter of their own.
std::unique_ptr<Worker> start_child_worker(const base::Json& args, const QString& task, const QString& program) {
    return std::make_unique<ChildWorker>(args, task, program);
}

Opts run_opts(const ConvertOptions& o) {
    Opts opts;
    opts.check = o.check;
    opts.bolts = o.bolts;
    opts.only = o.only;
    opts.instance_check = o.instance_check;
    // Both STEP outputs are built from the shapes kept during the run, so asking for either one
    // keeps them. convert_ifc deletes them again once the STEP files are done.
    opts.keep_shapes = o.step || o.zostava;
    opts.vola = o.vola;
    return opts;
}

// Gives one label per model, in archive order, so that a label's position is also the model's
// index. Entries sharing a name are numbered: a.ifc, b.ifc, a.ifc become a.ifc#1, b.ifc, a.ifc#2.
// A path that is no .ifczip gives an empty list.
QStringList archive_models(const QString& path) {
    if (!path.endsWith(QLatin1String(".ifczip"), Qt::CaseInsensitive)) return {};
    QStringList names;
    try {
        for (const std::string& m : ifc::File::archive_models(path)) names << QString::fromStdString(m);
    } catch (const base::Error&) {
        // An archive that cannot be listed counts as having no models. convert_ifc calls this
        // ahead of the block that reports failures, so an error thrown from here would leave the
        // file without its ERROR row.
        return {};
    }
    QHash<QString, int> count, seen;
    for (const QString& n : names) ++count[n];
    QStringList out;
    for (const QString& n : names) out << (count.value(n) > 1 ? QStringLiteral("%1#%2").arg(n).arg(++seen[n]) : n);
    return out;
}

QString shared_name_note(const QStringList& models, qsizetype k) {
    // value() gives an empty string for an index out of range; that holds no '#', so the function
    // then returns no note.
    const QString label = models.value(k);
    const qsizetype hash = label.lastIndexOf(u'#');
    if (hash < 0) return {};
    const QString name = label.left(hash);
    // A '#' may belong to the entry's own name, so the labels sharing the part before it are
    // counted. A lone b#2.ifc gives the name "b" and a count of 1, hence no note; a.ifc#1 and
    // a.ifc#2 give 2.
    qsizetype same = 0;
    for (const QString& m : models)
        if (m.startsWith(name + u'#')) ++same;
    if (same < 2) return {};
    return QStringLiteral(
               "NOTE: the archive holds %1 entries named %2; each is converted as a model of its own, "
               "this one as %3 (the archive's model %4 of %5)")
        .arg(same)
        .arg(name, label)
        .arg(k + 1)
        .arg(models.size());
}

namespace {

// The work folders nc1/.<name>.work of marks that have no row.
void remove_unfinished_work(const QString& outdir, const std::vector<Row>& rows) {
    QSet<QString> named;
    for (const Row& r : rows) named.insert(QStringLiteral(".") + r.name + QStringLiteral(".work"));
    // The folder names begin with a dot, so the listing must ask for hidden entries or it would
    // find none of them on systems that hide such names.
    const QDir nc1(QDir(outdir).filePath(QStringLiteral("nc1")));
    for (const QString& d :
         nc1.entryList({QStringLiteral(".*.work")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!named.contains(d)) QDir(nc1.filePath(d)).removeRecursively();
}

// The rows of the models an archive holds beyond the first, which a run of
// the archive alone does not read.
std::vector<Row> models_not_read(const QString& path, const QStringList& models) {
    std::vector<Row> out;
    // Starts at the second model, so an empty list or an archive of one model gives no rows. With
    // three models it gives two.
    for (qsizetype k = 1; k < models.size(); ++k) {
        Row r;
        r.file = path + u'/' + models[k];
        r.name = models[k];
        r.status = QStringLiteral("ERROR");
        r.error =
            QStringLiteral("the archive holds %1 models: only the first (%2) was converted, this one was not read")
                .arg(models.size())
                .arg(models[0]);
        out.push_back(std::move(r));
    }
    return out;
}

// A mark asked for with --only that no part of the model carries is named
// by a row of its own: a selection that converts nothing of it is no
// success.
std::vector<Row> marks_not_found(const QString& path, const std::optional<QStringList>& only,
                                 const std::vector<Row>& rows) {
    std::vector<Row> out;
    if (!only) return out;
    QStringList named;
    for (const QString& text : *only) {
        // Texts that select the same marks are one.
        if (only_selects(named, text)) continue;
        named << text;
        // Each text is tried alone against the marks of the rows, by the same only_selects rule
        // used above. Rows without a mark, such as those of models not read, cannot satisfy a
        // selection.
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
            return !r.mark.isEmpty() && only_selects(QStringList{text}, r.mark);
        });
        if (found) continue;
        Row r;
        r.file = path;
        r.mark = text;
        r.name = text;
        r.qty = 0;  // no instance of the model is it
        r.status = QStringLiteral("REJECT");
        r.error =
            QStringLiteral("no part of the model carries the mark %1 asked for with --only").arg(base::py::repr(text));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

// Writes a report, an empty placements file and a summary with a single ERROR row, replacing what
// an earlier run left under these names. It lets no exception out: convert_ifc calls it while
// handling a failure it is about to rethrow, and a second exception would take the place of that
// one.
void _write_failed_file(const QString& path, const QString& outdir, const QString& cause,
                        const std::function<void(const QString&)>& log, double secs) {
    Row r;
    r.file = path;
    r.name = path_stem(path);
    r.status = QStringLiteral("ERROR");
    r.error = QStringLiteral("the file could not be converted: ") + cause;
    const std::vector<Row> rows{r};
    try {
        _quiet();
        base::make_output_folder(outdir);  // a file that failed before its folder was made
        write_report(rows, join_path(outdir, "report.csv"));
        write_placements({}, join_path(outdir, "placements.json"));
        const QString head = write_summary(rows, base::Json::object(), join_path(outdir, "SUMMARY.txt"), secs);
        if (log) log(head);
    } catch (...) {
        // the file's own failure is the one to tell
    }
}

QStringList _account_of_the_run(const ShardResult& res, const Opts& opts) {
    QStringList out;
    if (const auto it = res.info.find("account_notes"); it != res.info.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) out << QString::fromStdString(n.get<std::string>());
    // Every fastener read cuts its holes in the parts it passes through; one
    // that no written part was held against is named. A run of some marks
    // alone leaves the others' fasteners unheld.
    const auto ids = res.info.find("bolt_ids");
    // The fastener account is made only when bolts were asked for, the run was not limited to some
    // marks, and the reader supplied the ids. Otherwise only the notes gathered above are
    // returned.
    if (!opts.bolts || opts.only || ids == res.info.end() || !ids->is_array()) return out;
    std::set<int> held;
    for (const Row& r : res.rows) held.insert(r.fasteners.begin(), r.fasteners.end());
    QStringList idle;
    int n = 0;
    for (const auto& id : *ids) {
        if (!id.is_number_integer() || held.count(id.get<int>())) continue;
        // n counts every idle fastener, but only the first ten are named. With 13 of them the note
        // lists ten ids and then "3 more".
        if (++n <= 10) idle << QStringLiteral("#%1").arg(id.get<int>());
    }
    if (n > 10) idle << QStringLiteral("%1 more").arg(n - 10);
    if (n > 0)
        out << QStringLiteral(
                   "NOTE: %1 fastener(s) of the model cut no hole in a part written (%2): they pass through "
                   "no part whose solid was built")
                   .arg(n)
                   .arg(idle.join(QStringLiteral(", ")));
    return out;
}

// Converts one model and writes its reports, and on request its STEP files. Errors found before
// the first try block, such as a bad option or an output folder that cannot be made, are thrown
// without any report. Later failures of the conversion or the STEP files are first written down as
// an ERROR row and then thrown on. A mark that fails is a row of the result, not an exception.
ShardResult convert_ifc(const QString& path_in, const QString& outdir, const ConvertOptions& o,
                        const ConvertSeams& seams) {
    // A model of an archive chosen by name is read from an unpacked copy,
    // under the name "<archive>/<entry>".
    const bool member = o.model_at.has_value();
    // The index counts from zero and the label from one: model_at 2 without a name is shown as
    // "model 3".
    const QString label = o.model.isEmpty() && member ? QStringLiteral("model %1").arg(*o.model_at + 1) : o.model;
    const QString path = member ? path_in + u'/' + label : path_in;
    if (member && !path_in.endsWith(QLatin1String(".ifczip"), Qt::CaseInsensitive))
        throw base::ValueError(QStringLiteral("%1 is no archive, so it holds no model %2").arg(path_in, label));
    // Declared at function level so that the unpacked copy exists until all reading is over, in
    // this process or in the workers.
    std::optional<UnpackedModel> chosen;
    if (member) chosen.emplace(path_in, *o.model_at);
    // Left empty for a chosen model, so the archive's other models get no "not read" rows: they
    // were left out on purpose.
    const QStringList models = member ? QStringList{} : archive_models(path_in);
    const auto t0 = std::chrono::steady_clock::now();
    if (const QString why = min_overlap_problem(); !why.isEmpty()) throw base::ValueError(why);
    {
        std::error_code ec;
        base::check_output_path(QDir(outdir).filePath(QStringLiteral("x")));
        std::filesystem::create_directories(std::filesystem::path(outdir.toStdU16String()), ec);
        if (ec)
            throw base::IOError(QStringLiteral("cannot create the output folder %1: %2")
                                    .arg(base::py::repr(outdir), QString::fromLocal8Bit(ec.message().c_str())));
    }
    const auto log = o.log ? o.log : std::function<void(const QString&)>(print_line);
    const Opts opts = run_opts(o);
    ShardResult res;
    // A file that cannot be read, or whose run fails before its rows, still
    // gets its report: one ERROR row naming the cause, in place of what an
    // earlier run left there. The failure then reaches the caller.
    try {
        // Isolation needs a worker process even for a single job. The timeout and the worker seams
        // apply only to the supervised branch.
        if (o.jobs <= 1 && !o.isolate) {
            const ShardSteps steps = seams.steps ? *seams.steps : default_steps();
            res = run_shard(
                path, outdir, 0, 1, opts,
                chosen ? reading_unpacked(steps, path, base::Json{{"unpacked", chosen->path().toStdString()}}) : steps);
        } else {
            const int n = std::max(1, o.jobs);
            // An archive is inflated once, here, and read by every worker from
            // one unpacked copy (with the bounds of the reader).
            std::optional<UnpackedModel> first;
            // For a path that is no archive this object holds an empty path, and the workers then
            // get no "unpacked" argument and read the file itself.
            if (!chosen) first.emplace(path);
            const UnpackedModel& unpacked = chosen ? *chosen : *first;
            // Declared after the unpacked copy on purpose to be kept: futures from std::async wait
            // in their destructor, and locals are destroyed in reverse order. If starting a shard
            // throws, those already running therefore end before the copy is deleted.
            std::vector<std::future<ShardResult>> shards;
            shards.reserve(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k)
                shards.push_back(std::async(std::launch::async, [&, k] {
                    // Called by run_supervised whenever it wants a worker, with the position and
                    // variant to start from. The shard number k is captured by value because the
                    // loop moves on while the threads run.
                    const WorkerStart start = [&, k](int from, int variant) {
                        base::Json args = worker_args(path, outdir, k, n, from, opts, variant);
                        if (!unpacked.path().isEmpty()) args["unpacked"] = unpacked.path().toStdString();
                        return seams.worker ? seams.worker(args) : start_child_worker(args);
                    };
                    return run_supervised(path, o.timeout, start, {}, seams.times);
                }));
            for (auto& f : shards) f.wait();  // every shard ends before any failure is raised
            res.info = base::Json::object();
            for (auto& f : shards) {
                // get() rethrows what its shard threw, so the failure of the lowest-numbered shard
                // is the one reported.
                ShardResult s = f.get();
                for (Row& r : s.rows) res.rows.push_back(std::move(r));
                // The rows of all shards are joined, but the info is taken whole from one: the
                // last shard that has any replaces the others.
                if (s.info.is_object() && !s.info.empty()) res.info = std::move(s.info);
            }
            // Sorting by lower-cased name makes the order independent of how the marks were spread
            // over the workers: B2 and a1 come out as a1, B2. Equal names keep the order of their
            // shards.
            std::stable_sort(res.rows.begin(), res.rows.end(), [](const Row& a, const Row& b) {
                return base::py::cp_less(base::py::lower(a.name), base::py::lower(b.name));
            });
        }
    } catch (...) {
        QString cause = QStringLiteral("an unexpected failure");
        try {
            // Throws the current exception again only to find its type. The throw at the end of
            // the outer handler then passes the original on, with its type unchanged.
            throw;
        } catch (const Standard_Failure& f) {
            cause = cause_of(kernel_error(f));
        } catch (const std::exception& e) {
            cause = cause_of(e);
        } catch (...) {
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        _write_failed_file(path, outdir, cause, log, secs);
        throw;
    }
    // Workers killed by a stop of the run leave the work folders of the
    // marks they were on: a mark without a row has nothing there to keep.
    if (base::stop_requested()) remove_unfinished_work(outdir, res.rows);
    // Added after the sort, so these rows stay behind those of the model that was converted.
    for (Row& r : models_not_read(path, models)) res.rows.push_back(std::move(r));
    // A stopped run has not come to all its marks, so a mark without a row proves nothing about
    // the model then.
    if (!base::stop_requested())
        for (Row& r : marks_not_found(path, o.only, res.rows)) {
            log(QStringLiteral("REJECT %1: %2").arg(r.name, r.error));
            res.rows.push_back(std::move(r));
        }
    // A model whose name other entries of its archive share is named as
    // such; what the IFC reader had to substitute, and the mark sources
    // refused, go with the file's first row.
    if (member && !res.rows.empty())
        if (const QString note = shared_name_note(archive_models(path_in), static_cast<qsizetype>(*o.model_at));
            !note.isEmpty())
            res.rows.front().warnings << note;
    if (const auto it = res.info.find("class_notes"); it != res.info.end() && it->is_array() && !res.rows.empty())
        for (const auto& n : *it)
            if (n.is_string())
                res.rows.front().warnings << QStringLiteral("NOTE: IFC reader: ") + QString::fromStdString(n.get<std::string>());
    if (const auto it = res.info.find("mark_notes"); it != res.info.end() && it->is_array() && !res.rows.empty())
        for (const auto& n : *it)
            if (n.is_string()) res.rows.front().warnings << QString::fromStdString(n.get<std::string>());
    // The list is complete before the first warning is added. Like the notes above, these need a
    // row to hang on and are dropped when the run has none.
    if (!res.rows.empty())
        for (const QString& n : _account_of_the_run(res, opts)) res.rows.front().warnings << n;
    _quiet();  // the STEP writers' kernel messages are no progress lines
    // The kept shapes serve the STEP files alone: none is left behind, also
    // when a writer below refuses (a link planted under step/).
    struct WorkGoes {
        // Empty when no shapes were kept, and then nothing is removed. Otherwise the folder is
        // deleted on every way out of the function from here on, including the throw after a
        // failed STEP file.
        QString dir;
        ~WorkGoes() {
            if (!dir.isEmpty()) QDir(dir).removeRecursively();
        }
    } const work_goes{opts.keep_shapes ? join_path(outdir, "_work") : QString()};
    // Both files are written before the STEP files, so they are already in place if a STEP writer
    // fails. In that case the report is written again with the added ERROR row.
    write_report(res.rows, join_path(outdir, "report.csv"));
    write_placements(res.rows, join_path(outdir, "placements.json"));
    // STEP files that cannot be written (a link planted under step/, a full
    // disc) are the file's ERROR row in its report and summary, and the
    // failure reaches the caller.
    try {
        if (o.step) log(QStringLiteral("step parts: %1").arg(write_step_parts(res.rows, outdir)));
        if (o.zostava)
            log(QStringLiteral("zostava.stp: %1 instances")
                    .arg(write_zostava(res.rows, join_path(outdir, "zostava.stp"), path_stem(path))));
    } catch (const std::exception& e) {
        Row r;
        r.file = path;
        r.name = path_stem(path);
        r.qty = 0;
        r.status = QStringLiteral("ERROR");
        r.error = QStringLiteral("the STEP files could not be written: ") + cause_of(e);
        res.rows.push_back(std::move(r));
        write_report(res.rows, join_path(outdir, "report.csv"));
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The summary has to be written here too, because the throw below skips the one at the end
        // of the function.
        log(write_summary(res.rows, res.info, join_path(outdir, "SUMMARY.txt"), secs));
        throw;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    log(write_summary(res.rows, res.info, join_path(outdir, "SUMMARY.txt"), secs));
    return res;
}

}  // namespace ifc2nc1::run
