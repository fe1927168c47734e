// The harness's pair conversion, rows, pair list and its two runs: quermo
// (one child process per pair) and gt (a launcher per job under a time
// limit, and the gtworker child).

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/child.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/real/real.hpp"
#include "step2nc1/real/real_detail.hpp"

namespace step2nc1::real {

namespace py = base::py;
using SteadyClock = std::chrono::steady_clock;

namespace {

base::Json jq(const QString& s) { return base::to_std(s); }

// Missing keys, nulls and rows that are not objects all read as empty text, so callers can't tell
// an absent cell from an empty one. A value that is not a string comes back as its JSON text, for
// example the number 3 as "3".
QString text_at(const Row& r, const char* key) {
    if (!r.is_object() || !r.contains(key)) return {};
    const base::Json& v = r[key];
    if (v.is_string()) return base::to_q(v.get<std::string>());
    if (v.is_null()) return {};
    return base::to_q(v.dump());
}

// Unlike text_at this keeps the JSON type, so a numeric solid_index stays a number in the output
// row; only a missing or null value turns into an empty string.
base::Json value_or_empty(const Row& r, const char* key) {
    if (!r.is_object() || !r.contains(key) || r[key].is_null()) return "";
    return r[key];
}

// Python's repr of a caught failure: Kind('message').
QString failure_repr() {
    // Reads the exception being handled, so this may be called only from inside a catch block.
    const driver::Failure f = driver::failure_in_flight();
    return f.kind + u'(' + py::repr(f.message) + u')';
}

// QDir::filePath returns an absolute name unchanged, so dir takes effect only for relative names.
QString folder_in(const QString& dir, const QString& name) { return QDir(dir).filePath(name); }

// A job's or a pair's own output folder, named by its id: the id comes from
// a list, so it is made file-safe first.
QString safe_folder(const QString& id) { return base::clean_mark(id, 80); }

}  // namespace

// ---------------------------------------------------------------------------
// Conversion and rows

std::vector<std::pair<driver::Result, TopoDS_Shape>> convert_keep(const QString& path, const QString& outdir,
                                                                  base::MarkSet* used, const RecordFn& convert) {
    // With no set passed in, marks are kept unique within this call only. A caller that converts
    // several files into one folder can pass its own set to carry the taken marks from call to
    // call.
    base::MarkSet own;
    base::MarkSet& taken = used ? *used : own;
    std::vector<read::PartRec> recs;
    std::vector<read::MarkQty> names;
    // A failure to read or name the parts ends as a single ERROR result with a null shape, so the
    // caller still gets something to report. The try stops here: an exception from converting a
    // single record below leaves the function, and the results collected so far are lost with it.
    try {
        recs = read::read_step(path);
        names = read::name_parts(recs, path);
    } catch (...) {
        const driver::Failure f = driver::failure_in_flight();
        driver::Result r;
        r.file = path;
        r.status = QStringLiteral("ERROR");
        r.error = f.kind + QStringLiteral(": ") + f.message;
        return {{r, TopoDS_Shape()}};
    }
    std::vector<std::pair<driver::Result, TopoDS_Shape>> out;
    for (size_t i = 0; i < recs.size(); ++i) {
        // names is read with the index of recs, so name_parts has to return one entry per record
        // in the same order.
        const QString mark = base::unique_mark(names[i].mark, taken);
        // A convert function given by the caller takes the place of driver::convert_record and is
        // called with the same arguments, which lets a caller replace the conversion step alone.
        driver::Result r = convert ? convert(recs[i], mark, names[i].qty, path, outdir, true, 0.0)
                                   : driver::convert_record(recs[i], mark, names[i].qty, path, outdir, true, 0.0);
        out.emplace_back(std::move(r), recs[i].shape);
    }
    return out;
}

// Runs the verdict rules and copies tier, evidence and code back into inv, since make_row reads
// them from there; verdict and causes are returned instead.
std::pair<QString, QStringList> judge(const driver::Result& res, const judge::CmpRes& cmpres, const QString& key,
                                      judge::PairRecord& inv, const QString& meta_tier) {
    const std::optional<QString> known = known_conflict(key);
    // In front of :: name lookup passes over functions, so judge:: means the namespace here
    // although the enclosing function bears the same name.
    const judge::Verdict v = judge::judge(res, cmpres, inv, meta_tier, known);
    inv.tier = v.tier;
    inv.evidence = v.evidence;
    inv.code = v.code;
    return {v.verdict, v.causes};
}

// Builds one result row. Metadata comes from the pair list, measured values from res and the
// reference side from cmpres.theirs; when that is empty its cells stay blank and their_holes is 0.
// A meta without an id is refused, because the rows are sorted by id later.
Row make_row(const Row& meta, const driver::Result& res, const QString& their_path, const judge::CmpRes& cmpres,
             judge::PairRecord& inv, const QString& key) {
    if (!meta.is_object() || !meta.contains("id")) throw base::KeyError(QStringLiteral("'id'"));
    // This call has to come before the cells that use inv.tier, inv.evidence and inv.code, as it
    // is what fills them.
    const auto [verdict, causes] = judge(res, cmpres, key, inv, text_at(meta, "tier"));
    // The tier is shown only for a CONFLICT verdict. For other verdicts the cell stays empty even
    // when inv.tier has a value.
    const QString ctier = verdict == QLatin1String("CONFLICT") ? inv.tier.value_or(QString()) : QString();
    const std::optional<Facts>& th = cmpres.theirs;
    Row r = Row::object();
    r["id"] = meta["id"];
    r["project"] = value_or_empty(meta, "project");
    r["step"] = value_or_empty(meta, "step");
    r["solid_index"] = value_or_empty(meta, "solid_index");
    r["tier"] = value_or_empty(meta, "tier");
    r["nc_type"] = value_or_empty(meta, "nc_type");
    r["their"] = jq(their_path);
    r["status"] = jq(res.status);
    r["verdict"] = jq(verdict);
    r["causes"] = jq(causes.join(QStringLiteral("; ")));
    r["type"] = jq(res.type);
    r["profile"] = jq(res.profile);
    r["their_profile"] = th ? jq(th->name) : base::Json("");
    r["length"] = py::round(res.length, 2);
    r["their_length"] = th ? base::Json(th->L) : base::Json("");
    r["angles"] = jq(res.angles);
    r["their_angles"] = th ? jq(angles_g(std::vector<double>(th->angles.begin(), th->angles.end()))) : base::Json("");
    r["n_holes"] = res.n_holes;
    r["their_holes"] = th ? (long long)th->holes.size() : 0LL;
    // Three states: 1 when our facts were there and the comparison found no cause, 0 when it found
    // at least one, and blank when there were no facts of ours to compare.
    r["facts_match"] = cmpres.ours ? base::Json(cmpres.causes.isEmpty() ? 1 : 0) : base::Json("");
    r["dev_pct"] = base::json_or_null(res.dev_pct);
    r["mismatch_pct"] = base::json_or_null(res.mismatch_pct);
    r["their_dev_pct"] = base::json_or_null(inv.their_dev_pct);
    r["their_err"] = jq(inv.their_err.value_or(QString()));
    r["time_s"] = py::round(res.time_s, 1);
    r["error"] = jq(res.error);
    r["warnings"] = jq(py::cp_slice(res.warnings.join(QStringLiteral(" | ")), 0, 300));
    r["nc1"] = jq(res.nc1);
    r["conflict_tier"] = jq(ctier);
    r["evidence"] = jq(inv.evidence ? py::cp_slice(inv.evidence->join(QStringLiteral(" ; ")), 0, 400) : QString());
    r["code"] = jq(inv.code.value_or(QString()));
    return r;
}

// ---------------------------------------------------------------------------
// The ground-truth pair list

std::vector<Row> _read_pairs() {
    const QString path = QDir(settings().here).filePath(QStringLiteral("out_gstep/pairs.csv"));
    const QString text = base::read_text(path, "utf-8-sig", base::DecodeErrors::Replace);
    base::csv::Dialect d;
    d.delimiter = u';';
    const base::csv::DictTable t = base::csv::read_dicts(text, d);
    std::vector<Row> out;
    out.reserve(t.rows.size());
    for (const base::csv::DictRow& dr : t.rows) {
        Row r = Row::object();
        // A cell without a value gets no key at all, and text_at later reads that as empty text.
        for (const auto& [k, v] : dr.cells)
            if (v) r[base::to_std(k)] = base::to_std(*v);
        out.push_back(std::move(r));
    }
    return out;
}

// ---------------------------------------------------------------------------
// quermo

namespace {

// This name joins the two sides: register_tasks binds it to the job function, and cmd_quermo
// passes it to the child as the task to run.
const char* const kQuermoTask = "step2nc1-real-quermo-job";

std::vector<Row> quermo_pairs() {
    const QString path = QDir(settings().here).filePath(QStringLiteral("out_ref/pairs.csv"));
    const QString text = base::read_text(path, "utf-8");
    const base::csv::DictTable t = base::csv::read_dicts(text);
    // The columns are checked before the rows, so a table with a wrong header fails here even if
    // it has no data, and does not turn into a list of pairs with empty paths.
    for (const char* c : {"stp_path", "stp", "dstv_src", "phase"})
        if (!t.fieldnames.contains(QLatin1String(c)))
            throw base::KeyError(QStringLiteral("%1 lacks the column '%2'").arg(path, QLatin1String(c)));
    std::vector<Row> out;
    for (const base::csv::DictRow& dr : t.rows) {
        Row r = Row::object();
        for (const char* c : {"stp_path", "stp", "dstv_src", "phase"}) r[c] = base::to_std(dr.value(QLatin1String(c)));
        out.push_back(std::move(r));
    }
    return out;
}

// Cuts at the last dot only: "a.b.stp" gives "a.b", and a name without a dot is returned whole.
QString stem_key(const QString& stp) {
    const qsizetype dot = stp.lastIndexOf(u'.');
    return dot < 0 ? stp : stp.left(dot);
}

}  // namespace

// The work of one pair, run inside the child process. Conversion failures become rows, but an
// exception from the comparison or from make_row leaves the function and is not turned into a row
// here.
std::vector<Row> _quermo_job(const Row& job) {
    const Row& meta = job["meta"];
    const QString step = text_at(job, "step"), their = text_at(job, "their"), outdir = text_at(job, "outdir");
    std::vector<std::pair<driver::Result, TopoDS_Shape>> conv;
    try {
        conv = convert_keep(step, outdir);
    } catch (...) {
        // Reached when converting a single part throws, since convert_keep handles read failures
        // itself. The whole file is then reported as one ERROR result, with the failure text cut
        // to 150 characters.
        driver::Result r;
        r.file = step;
        r.status = QStringLiteral("ERROR");
        r.error = py::cp_slice(failure_repr(), 0, 150);
        conv = {{r, TopoDS_Shape()}};
    }
    std::vector<Row> rows;
    // A STEP file may hold several parts. Each is compared with the same reference file, so one
    // pair can give several rows that share an id.
    for (auto& [res, shape] : conv) {
        judge::Comparison c = judge::compare_one(res, shape, their);
        rows.push_back(make_row(meta, res, their, c.cmpres, c.inv, text_at(meta, "key")));
    }
    return rows;
}

// Has to run in the child program too, before it is asked for the task, because a child started by
// cmd_quermo finds the job through this registration.
void register_tasks() {
    base::child::register_task(kQuermoTask, [](const base::Json& args, base::child::Channel& ch) {
        const std::vector<Row> rows = _quermo_job(args);
        // As text: a row may hold a non-finite real, which a message cannot.
        ch.send(base::Json{{"rows", rows_json(rows)}});
        return 0;
    });
}

namespace {

// One row in place of a lost job's rows, shaped like a failure row.
Row lost_job_row(const Row& job, const QString& why, double secs) {
    // Only the cells known without a result are set. The metadata is the same as in a normal row,
    // so the lost pair still sorts and counts under its id.
    const Row& m = job["meta"];
    Row r = Row::object();
    for (const char* k : {"id", "project", "step", "solid_index", "tier", "nc_type"}) r[k] = value_or_empty(m, k);
    r["their"] = job["their"];
    r["status"] = "ERROR";
    r["verdict"] = "FAIL";
    r["causes"] = jq(why);
    r["error"] = jq(why);
    r["their_profile"] = "";
    r["their_length"] = "";
    r["time_s"] = py::round(secs, 1);
    return r;
}

// Runs fn(i) for i in [0, n) on `threads` threads, handing out indices in
// order; after a failure no further index is handed out, the running ones
// finish, and the first failure (by index) is rethrown once all are done.
template <class Fn>
void parallel_in_order(size_t n, long long threads, Fn&& fn, const std::function<void(size_t)>& taken) {
    if (threads < 1) throw base::ValueError(std::string("max_workers must be greater than 0"));
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mu;
    std::condition_variable cv;
    // The waiting loop below sleeps on these flags. They are written and read under mu, so a
    // finish can't slip in between its check and its sleep.
    std::vector<char> done(n, 0);
    std::vector<std::exception_ptr> err(n);
    auto worker = [&] {
        for (;;) {
            if (stop.load()) return;
            // fetch_add gives each worker a different index, so no job runs twice. Workers may
            // step past n, and the check below then ends them.
            const size_t i = next.fetch_add(1);
            if (i >= n) return;
            try {
                fn(i);
            } catch (...) {
                // Stored without the lock: each index has one slot and one writer, and the done
                // flag set under mu afterwards makes the value visible to the waiting thread.
                err[i] = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lk(mu);
                done[i] = 1;
            }
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    // Never more threads than jobs: 8 threads for 3 jobs start 3. For n = 0 a single worker
    // starts, finds no index and ends at once.
    const size_t k = std::min<size_t>(size_t(threads), std::max<size_t>(n, 1));
    for (size_t t = 0; t < k; ++t) pool.emplace_back(worker);
    std::exception_ptr first;
    // The calling thread goes through the jobs by index, not by finish time. If job 2 ends before
    // job 0, taken(2) still waits until jobs 0 and 1 are handled. The first error met this way is
    // the one with the lowest index, and stop is set only when the loop gets to it.
    for (size_t i = 0; i < n && !first; ++i) {
        std::unique_lock<std::mutex> lk(mu);
        cv.wait(lk, [&] { return done[i] != 0; });
        lk.unlock();
        if (err[i]) {
            first = err[i];
            stop.store(true);
        } else {
            // taken runs on the calling thread with mu released, one index at a time, so what it
            // alone changes needs no lock.
            taken(i);
        }
    }
    stop.store(true);
    // All threads are joined before the rethrow, because the workers hold references to the locals
    // here and to the caller's data captured by fn.
    for (std::thread& t : pool) t.join();
    if (first) std::rethrow_exception(first);
}

// Without a configured program the running executable starts itself again as the child.
QString child_program() {
    return settings().program.isEmpty() ? base::child::executable_path() : settings().program;
}

}  // namespace

void cmd_quermo(const Args& a, const Log& out) {
    std::vector<Row> listed = quermo_pairs();
    // A limit of 0 keeps the whole list, a positive one keeps that many pairs from the front, and
    // a negative one drops pairs from the end. With 10 pairs, 4 keeps the first 4, -3 keeps the
    // first 7 and -12 keeps none.
    if (a.limit > 0 && size_t(a.limit) < listed.size()) listed.resize(size_t(a.limit));
    if (a.limit < 0) listed.resize(size_t(std::max<long long>(0, (long long)listed.size() + a.limit)));
    const QString outdir = QDir(a.outdir).absolutePath();
    const QString nc1dir = folder_in(outdir, QStringLiteral("nc1"));
    std::vector<Row> jobs;
    int missing = 0;
    for (const Row& r : listed) {
        QString stp_path = text_at(r, "stp_path");
        // The replacement has to come before the existence check, since the path tested there is
        // also the one that goes into the job.
        stp_path.replace(QString::fromUtf8("MĂ´j"), QString::fromUtf8("Môj"));
        const QString dstv = text_at(r, "dstv_src");
        // A pair needs both its STEP file and its reference file. One that lacks either is counted
        // for the log line but gets no row in the table.
        if (!QFileInfo::exists(stp_path) || !QFileInfo::exists(dstv)) {
            ++missing;
            continue;
        }
        // For phase "P1" and stp "a12.stp" the key is "a12" and the id "P1_a12". The key also
        // travels in meta, where _quermo_job picks it up for the lookup of known conflicts.
        const QString phase = text_at(r, "phase"), stp = text_at(r, "stp"), key = stem_key(stp);
        Row meta = Row::object();
        meta["id"] = jq(phase + u'_' + key);
        meta["project"] = jq(QStringLiteral("QUERMO ") + phase);
        meta["step"] = jq(stp);
        meta["tier"] = "detailer";
        meta["nc_type"] = jq(phase);
        meta["key"] = jq(key);
        Row job = Row::object();
        job["meta"] = meta;
        job["step"] = jq(stp_path);
        job["their"] = jq(dstv);
        // Each pair writes below a folder of its own: two pairs whose parts
        // carry one mark must not overwrite each other's files.
        job["outdir"] = jq(folder_in(nc1dir, safe_folder(phase + u'_' + key)));
        jobs.push_back(std::move(job));
    }
    out(QStringLiteral("%1 pairs (%2 listed in pairs.csv but missing on disk)").arg(jobs.size()).arg(missing));
    const SteadyClock::time_point t0 = SteadyClock::now();
    std::vector<std::vector<Row>> got(jobs.size());
    std::vector<Row> rows;
    std::mutex mu;
    // One child per job: a crash in the kernel costs that pair only.
    parallel_in_order(
        jobs.size(), a.jobs,
        [&](size_t i) {
            base::child::Options o;
            o.task = kQuermoTask;
            o.args = jobs[i];
            o.program = child_program();
            o.ends_with_parent = true;  // the pool thread waits for it
            const SteadyClock::time_point tj = SteadyClock::now();
            const base::child::Result res = base::child::run(o);
            std::vector<Row> rs;
            // The rows arrive as JSON text inside a message. Should several messages carry rows,
            // the last one counts.
            for (const base::Json& m : res.messages)
                if (m.is_object() && m.contains("rows") && m["rows"].is_string())
                    rs = rows_from_json(m["rows"].get<std::string>());
            // A child that can't be started is treated as a failure of the whole run, not of the
            // pair: the exception goes to parallel_in_order, which stops handing out jobs and
            // rethrows it.
            if (res.outcome == base::child::Outcome::FailedToStart)
                throw base::Error(QStringLiteral("worker could not be started: ") + base::to_q(res.error),
                                  "RuntimeError");
            if (rs.empty()) {
                // A failure the job itself raised is the run's failure; a
                // child that died is one lost pair.
                for (const base::Json& m : res.messages)
                    if (m.is_object() && m.value("type", "") == "error")
                        throw base::Error(base::to_q(m.value("message", "")), m.value("error", "Error"));
                rs = {lost_job_row(jobs[i], QStringLiteral("worker crashed (no result)"), driver::_seconds_since(tj))};
            }
            // Several pool threads append to rows, so the lock is held for the whole loop; this
            // also keeps the rows of one job next to each other.
            std::lock_guard<std::mutex> lk(mu);
            // Completion order, each job's rows in their own order.
            for (Row& r : rs) rows.push_back(std::move(r));
        },
        [](size_t) {});
    out(QStringLiteral("%1 rows in %2 s")
            .arg(rows.size())
            .arg(py::round_half_even(driver::_seconds_since(t0)), 0, 'f', 0));
    // Completion order changes from run to run, and sorting by id removes that. The sort must be
    // stable, because the parts of one pair share an id and have to keep their order within the
    // job.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& x, const Row& y) { return py::cp_less(text_at(x, "id"), text_at(y, "id")); });
    write_rows(rows, folder_in(outdir, QStringLiteral("quermo.csv")));
    summarise(rows, out);
}

// ---------------------------------------------------------------------------
// gt: jobs, launcher, worker

namespace {

// An empty or missing cell gives the default, while text that is not an integer throws, so a
// damaged table is not quietly read as the default.
long long int_cell(const Row& r, const char* key, long long empty) {
    const QString s = text_at(r, key);
    if (s.isEmpty()) return empty;
    const auto v = py::parse_int(s.toStdString());
    if (!v)
        throw base::ValueError(QStringLiteral("invalid literal for int() with base 10: %1").arg(py::repr(s)));
    return *v;
}

// Pads to three digits but never cuts: 7 gives "007" and 1234 stays "1234". Up to 999 the order as
// text is therefore the order as numbers, which the sort by id relies on.
QString num3(long long k) { return QString::number(k).rightJustified(3, u'0'); }

}  // namespace

std::vector<Row> pair_descriptions(const Job& job) {
    std::vector<Row> out;
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const Row& r = job.rows[i];
        Row m = Row::object();
        // Step 2, chunk 0, row 5 gives "G002_000_005". The row number starts again in each chunk,
        // so the chunk number is needed to keep ids unique.
        m["id"] = jq(u'G' + num3(job.step_no) + u'_' + num3(job.chunk_no) + u'_' + num3((long long)i));
        m["project"] = jq(_project_of(text_at(r, "step")));
        m["step"] = jq(text_at(r, "step"));
        // solid_index counts from 1, as cmd_gtworker subtracts one before its search; an empty
        // cell becomes 0.
        m["solid_index"] = int_cell(r, "solid_index", 0);
        m["tier"] = jq(text_at(r, "tier"));
        m["nc_type"] = jq(text_at(r, "nc_type"));
        m["nc_file"] = jq(text_at(r, "nc_file"));
        m["nc_profile"] = jq(text_at(r, "nc_profile"));
        m["nc_length"] = jq(text_at(r, "nc_length_mm"));
        m["nc_mark"] = jq(text_at(r, "nc_mark"));
        // An empty cell counts as one solid. If it belongs to the first pair of the chunk,
        // cmd_gtworker then converts the file as a whole and does not look up a solid by index.
        m["solids_in_step"] = int_cell(r, "solids_in_step", 1);
        out.push_back(std::move(m));
    }
    return out;
}

QString job_file_name(const Job& job, const char* prefix) {
    return QLatin1String(prefix) + num3(job.step_no) + u'_' + num3(job.chunk_no) + QStringLiteral(".json");
}

// Gives one row for each pair of the chunk, so a lost worker never makes pairs vanish from the
// table. Profile and length of the reference come from the pair list, and time_s is the time spent
// on the whole chunk, not on one pair.
std::vector<Row> fail_rows(const std::vector<Row>& meta, const QString& why, SteadyClock::time_point t0) {
    std::vector<Row> out;
    for (const Row& m : meta) {
        Row r = Row::object();
        for (const char* k : {"id", "project", "step", "solid_index", "tier", "nc_type"}) r[k] = value_or_empty(m, k);
        r["their"] = value_or_empty(m, "nc_file");
        r["status"] = "ERROR";
        r["verdict"] = "FAIL";
        r["causes"] = jq(why);
        r["error"] = jq(why);
        r["their_profile"] = value_or_empty(m, "nc_profile");
        r["their_length"] = value_or_empty(m, "nc_length");
        r["time_s"] = py::round(driver::_seconds_since(t0), 1);
        out.push_back(std::move(r));
    }
    return out;
}

namespace {

// A stored result file's rows; nullopt when it is missing or cannot be read
// (a file cut short is taken as no result).
std::optional<std::vector<Row>> stored_rows(const QString& path) {
    if (!QFileInfo::exists(path)) return std::nullopt;
    try {
        return rows_from_json(base::read_bytes(path).toStdString());
    } catch (const base::Error&) {
        return std::nullopt;
    }
}

}  // namespace

// Runs one chunk in a child and exchanges files with it: the job file goes in, the result file
// comes out. Called from several pool threads at once, which works because the file names differ
// by step and chunk number.
std::vector<Row> run(const Job& job, const Args& a, const QString& wdir) {
    const QString jf = folder_in(wdir, job_file_name(job, "job_"));
    const QString rf = folder_in(wdir, job_file_name(job, "res_"));
    // A readable result file from an earlier run is returned without starting a child, so an
    // interrupted run can continue. Its name holds only step and chunk number, so this presumes
    // the same sample and chunk size in the same output folder.
    if (auto rows = stored_rows(rf)) return *rows;
    const std::vector<Row> meta = pair_descriptions(job);
    base::Json j = base::Json::object();
    // The two texts are simply joined with no separator added, so root_g must end in one if the
    // listed paths don't begin with one.
    j["step"] = jq(settings().root_g + job.step);
    j["items"] = base::Json(meta);
    j["outdir"] = jq(folder_in(QDir(a.outdir).absolutePath(), QStringLiteral("nc1")));
    base::DumpOptions o;
    o.allow_nan = true;
    o.ensure_ascii = false;
    base::write_json_file(jf, j, o);
    const SteadyClock::time_point t0 = SteadyClock::now();
    base::child::Options co;
    co.raw = true;
    co.keep_output = false;  // only the result file counts
    co.ends_with_parent = true;
    co.program = child_program();
    co.extra_args = {QStringLiteral("gtworker"), jf, rf};
    // The limit covers the whole chunk: with 5 pairs in a job and 60 seconds, all 5 share the 60.
    co.timeout = std::chrono::seconds(a.timeout);
    co.working_dir = settings().here;
    const base::child::Result res = base::child::run(co);
    if (res.outcome == base::child::Outcome::FailedToStart)
        throw base::Error(QStringLiteral("worker could not be started: ") + base::to_q(res.error), "OSError");
    if (res.outcome == base::child::Outcome::TimedOut)
        return fail_rows(meta, QStringLiteral("TIMEOUT after %1s (worker killed)").arg(a.timeout), t0);
    // The result file decides, not the exit code. The failure rows returned here and after a
    // timeout are not written to it, so a later run tries the chunk again.
    if (auto rows = stored_rows(rf)) return *rows;
    return fail_rows(meta, QStringLiteral("worker crashed (no result)"), t0);
}

std::vector<Job> make_jobs(const std::vector<Row>& pick, long long chunk) {
    // Groups the pairs by STEP file in order of first appearance; the map only finds a group's
    // position. Walking the map instead would order the groups by path.
    std::vector<std::pair<QString, std::vector<Row>>> by_step;
    std::map<QString, size_t> at;
    for (const Row& r : pick) {
        const QString s = text_at(r, "step");
        auto [it, fresh] = at.emplace(s, by_step.size());
        if (fresh) by_step.emplace_back(s, std::vector<Row>{});
        by_step[it->second].second.push_back(r);
    }
    // Files with the most pairs come first, and equal ones keep their order. step_no is the
    // position after this sort, so the same pick gives the same ids and job file names each time.
    std::stable_sort(by_step.begin(), by_step.end(),
                     [](const auto& x, const auto& y) { return x.second.size() > y.second.size(); });
    std::vector<Job> jobs;
    for (size_t si = 0; si < by_step.size(); ++si) {
        // A zero step would never move the loop below forward, so it throws. A negative chunk
        // yields no jobs, as an empty Python range would.
        if (chunk == 0) throw base::ValueError(std::string("range() arg 3 must not be zero"));
        if (chunk < 0) continue;
        const auto& rows = by_step[si].second;
        // Seven rows with a chunk of 3 give rows 0-2, 3-5 and 6 as chunks 0, 1 and 2; the std::min
        // keeps the last one within the list.
        for (size_t c = 0, k = 0; c < rows.size(); c += size_t(chunk), ++k) {
            Job j;
            j.step_no = int(si);
            j.chunk_no = int(k);
            j.step = by_step[si].first;
            j.rows.assign(rows.begin() + std::ptrdiff_t(c),
                          rows.begin() + std::ptrdiff_t(std::min(rows.size(), c + size_t(chunk))));
            jobs.push_back(std::move(j));
        }
    }
    return jobs;
}

void cmd_gt(const Args& a, const Log& out) {
    if (settings().root_g.isEmpty())
        throw base::ValueError(QStringLiteral("the ground-truth run needs the harness settings %1 (data root and "
                                              "project table)")
                                   .arg(QDir(settings().here).filePath(QString::fromLatin1(kSettingsFile))));
    // A limit below one second would end every job at once (and 0 would
    // mean none at all to the process runner).
    if (a.timeout < 1) throw base::ValueError(QStringLiteral("--timeout must be at least 1 second: %1").arg(a.timeout));
    const std::vector<Row> rows = _read_pairs();
    const std::vector<Row> pick = sample(rows, a.n, a.seed);
    // Made absolute before any child starts: run sets the child's working folder to
    // settings().here, and relative job and result paths would be looked up there.
    const QString outdir = QDir(a.outdir).absolutePath();
    if (!base::make_output_folder(outdir))
        throw base::IOError(QStringLiteral("cannot create the folder %1").arg(outdir));
    Tally types, projects;
    QSet<QString> steps;
    for (const Row& r : pick) {
        count_in(types, text_at(r, "nc_type"));
        count_in(projects, _project_of(text_at(r, "step")));
        steps.insert(text_at(r, "step"));
    }
    out(QStringLiteral("%1 pairs in %2 STEP files; types %3; projects %4")
            .arg(pick.size())
            .arg(steps.size())
            .arg(tally_text(types), tally_text(projects)));
    const std::vector<Job> jobs = make_jobs(pick, a.chunk);
    const QString wdir = folder_in(outdir, QStringLiteral("_jobs"));
    if (!base::make_output_folder(wdir)) throw base::IOError(QStringLiteral("cannot create the folder %1").arg(wdir));
    Args abs = a;
    abs.outdir = outdir;
    const SteadyClock::time_point t0 = SteadyClock::now();
    std::vector<std::vector<Row>> got(jobs.size());
    std::vector<Row> all;
    // Each worker writes only its own got[i], and the second function reads it on the calling
    // thread after that job is done, so neither got nor all needs a lock. Progress lines appear in
    // job order and can lag behind a slow early job.
    parallel_in_order(
        jobs.size(), a.jobs, [&](size_t i) { got[i] = run(jobs[i], abs, wdir); },
        [&](size_t i) {
            for (Row& r : got[i]) all.push_back(std::move(r));
            out(QStringLiteral("[%1/%2] %3 rows, %4 s")
                    .arg(i + 1)
                    .arg(jobs.size())
                    .arg(all.size())
                    .arg(py::round_half_even(driver::_seconds_since(t0)), 0, 'f', 0));
        });
    std::stable_sort(all.begin(), all.end(),
                     [](const Row& x, const Row& y) { return py::cp_less(text_at(x, "id"), text_at(y, "id")); });
    write_rows(all, folder_in(outdir, QStringLiteral("gt.csv")));
    summarise(all, out);
}

// The child side of run: takes the job file and the result file as arguments, handles the items
// one after another and writes all rows at the end. Conversion and comparison failures are caught
// per item, so one bad pair does not cost the others in the chunk.
void cmd_gtworker(const Args& a) {
    if (a.args.size() < 2) throw base::ValueError(std::string("gtworker needs the job file and the result file"));
    const base::Json job = base::parse_json_allow_nan(base::read_bytes(a.args[0]).toStdString(), false);
    const QString step = text_at(job, "step"), outdir = text_at(job, "outdir");
    if (!base::make_output_folder(outdir))
        throw base::IOError(QStringLiteral("cannot create the folder %1").arg(outdir));
    const base::Json& items = job.at("items");
    // The first item decides for the whole job, which works because make_jobs puts pairs of a
    // single STEP file into a job.
    const bool single = !items.empty() && items[0].value("solids_in_step", 0LL) == 1;
    // Loaded on first need and then shared by the items, so the STEP file is read once for the
    // chunk. If loading throws, this stays empty, the item gets an ERROR result and the next item
    // tries again.
    std::optional<std::vector<IndexedSolid>> solids;
    std::vector<Row> rows;
    for (const Row& m : items) {
        const QString their = settings().root_g + text_at(m, "nc_file");
        const SteadyClock::time_point t0 = SteadyClock::now();
        const QString folder = folder_in(outdir, safe_folder(text_at(m, "id")));
        TopoDS_Shape shape;
        driver::Result res;
        const long long idx = m.value("solid_index", 0LL);
        try {
            if (single) {
                auto conv = convert_keep(step, folder);
                if (conv.empty()) throw base::IndexError(std::string("no solid converted"));
                // Only the first converted part is used on this path, and solid_index plays no
                // role in the choice. A file that can't be read also arrives here, as the ERROR
                // result convert_keep returns.
                res = conv.front().first;
                shape = conv.front().second;
            } else {
                if (!solids) solids = _solids_in_order(step);
                const IndexedSolid* hit = nullptr;
                // The list numbers solids from 1 and IndexedSolid from 0, so solid_index 3 matches
                // index 2. An index of 0 searches for -1.
                for (const IndexedSolid& s : *solids)
                    if (s.index == idx - 1) {
                        hit = &s;
                        break;
                    }
                if (!hit)
                    throw base::Error(QStringLiteral("solid index %1 not found (%2 solids)").arg(idx).arg(solids->size()),
                                      "RuntimeError");
                shape = hit->solid;
                read::PartRec rec;
                rec.shape = hit->solid;
                rec.count = 1;
                rec.index = int(idx);
                const QString nm = text_at(m, "nc_mark");
                // The reference's own mark names the part when there is one, else the pair id
                // does; both are cleaned first, as they come from the list.
                const QString mark = base::clean_mark(nm.isEmpty() ? text_at(m, "id") : nm);
                res = driver::convert_record(rec, mark, 1, step, folder, true, 0.0);
            }
        } catch (...) {
            const driver::Failure f = driver::failure_in_flight();
            // Starts from a fresh result so that nothing half filled by the failed conversion gets
            // into the row. shape is left alone and may still hold a solid found before the
            // failure.
            res = driver::Result{};
            res.file = step;
            res.status = QStringLiteral("ERROR");
            res.error = f.kind + QStringLiteral(": ") + py::cp_slice(f.message, 0, 120);
        }
        // Fills in the time only where the conversion reported none, as with the ERROR result
        // built above.
        if (res.time_s == 0.0) res.time_s = driver::_seconds_since(t0);
        judge::Comparison c;
        try {
            c = judge::compare_one(res, shape, their);
        } catch (...) {
            const driver::Failure f = driver::failure_in_flight();
            // A failed comparison keeps the conversion result: the item still gets its row, with
            // the failure text as the only comparison cause.
            c = judge::Comparison{};
            c.cmpres.causes = {QStringLiteral("compare failed: ") + f.kind + QStringLiteral(": ") +
                               py::cp_slice(f.message, 0, 80)};
        }
        Row row = make_row(m, res, text_at(m, "nc_file"), c.cmpres, c.inv, QString());
        // When the comparison gave no reference profile, the one from the pair list is shown, so
        // the row still tells what was expected.
        if (text_at(row, "their_profile").isEmpty()) row["their_profile"] = jq(text_at(m, "nc_profile"));
        // The prefix is added after make_row has cut the warnings to 300 characters, so it is
        // never cut off itself, and the cell can be longer than 300.
        row["warnings"] = jq(QStringLiteral("STEP solid %1 of %2; ")
                                 .arg(base::to_q(m.value("solid_index", base::Json(0)).dump()),
                                      base::to_q(m.value("solids_in_step", base::Json(1)).dump())) +
                             text_at(row, "warnings"));
        rows.push_back(std::move(row));
    }
    // Written whole or not at all: a killed worker leaves no half file.
    base::atomic_write(a.args[1], QByteArray::fromStdString(rows_json(rows)));
}

}  // namespace step2nc1::real
