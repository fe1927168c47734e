#pragma once
// The STEP-to-NC1 converter's driver: every distinct solid of the STEP
// files it is given becomes one DSTV NC1 file and one row of report.csv.
//
// - convert_record: one solid through recognition, the DSTV frame, the
//   walls, the NC1 text, the round-trip self-check in up to four rewrite
//   variants, and the file into the output folder (or its "suspect"
//   folder). A refusal becomes status REJECT, any other failure ERROR; a
//   failure never leaves the record.
// - convert_file: one STEP file in this process, marks unique in the run.
// - _isolated: one STEP file in a worker process of this program (started
//   as `step2nc1 --worker result.json -o work file`), with a time limit; the
//   NC1 files are collected into the output folder under names unique in
//   the run (compared without letter case).
// - convert_many: the batch: report.csv, progress lines; the command over
//   it (step2nc1/command.hpp) adds the summary line and the exit status.
//
// Status words: OK, WARN (accepted with a flagging note: one beginning
// "SKIPPED", "APPROX", "WARN" or "READ-BACK"), SUSPECT (no variant passed
// the self-check; the file lies in "suspect"), REJECT, ERROR.

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/json.hpp"
#include "base/marks.hpp"
#include "step2nc1/same/same.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/write.hpp"

namespace step2nc1 {
struct Canon;
}  // namespace step2nc1
namespace step2nc1::read {
struct PartRec;
}  // namespace step2nc1::read
namespace step2nc1::profile {
struct Found;
}  // namespace step2nc1::profile

namespace step2nc1::driver {

// ---------------------------------------------------------------------------
// The record of one converted solid and its report row

// The 26 columns of report.csv, in the order of the Result fields.
extern const std::array<const char*, 26> REPORT_FIELDS;

struct Result {
    QString file{};           // absolute, normalised path of the STEP file
    QString mark{};
    int qty = 1;
    QString type{};           // DSTV section code
    QString profile{};        // the recognition's designation
    double length = 0.0;      // header values
    double h = 0.0;
    double b = 0.0;
    double tw = 0.0;
    double tf = 0.0;
    double r = 0.0;
    QString angles{};         // the four header angles, "%g" joined by blanks
    int n_ak = 0;
    int n_ik = 0;
    int n_holes = 0;
    int n_slots = 0;
    QString status{};
    bool complete = false;
    double volume_in = 0.0;
    double volume_rebuilt = 0.0;
    std::optional<double> dev_pct{};
    std::optional<double> mismatch_pct{};
    double time_s = 0.0;
    QString nc1{};            // path of the written NC1 file
    QStringList warnings{};
    QString error{};
    // Set by the IFC converter's header patch when it changed the header
    // radius (catalogue root radius, hollow-section corner radius).
    bool hdr_changed = false;
    // A figure the file states (its unit, an instance counted in the
    // quantity) or the catalogue (the thickest plate) disagrees with the
    // part: it is never accepted, whatever its rebuild gives. Not a column
    // of the report; the status says it.
    bool disagrees = false;
    // The section's toe radius as modelled (0: square), which its catalogue
    // row may round otherwise: every rebuild of the part takes it (an NC1
    // states none). Not a column either.
    double toe_r = 0.0;
    // The section was measured with flanges that slope: only then may a
    // name of a series whose flanges slope be given to it. Not a column.
    bool sloped = false;

    bool operator==(const Result&) const = default;
};

// A report cell: empty (an absent value), text, whole number, real, flag.
using Cell = std::variant<std::monostate, QString, long long, double, bool>;
// The row of a record in REPORT_FIELDS order: warnings joined with " | ",
// the eleven measures rounded to 3 decimals (ties to even).
std::vector<Cell> row(const Result& res);
// A cell as report.csv writes it (reals in their shortest form with a
// point, flags "True" / "False"), unquoted.
QString cell_text(const Cell& c);

// report.csv: UTF-8 with a byte-order mark, a header row, one row per
// record, CR LF after every row, a cell quoted only when it holds a comma,
// a quote, CR or LF (quotes doubled). Written to a temporary file and
// renamed into place.
QByteArray report_bytes(const std::vector<Result>& results);
void write_report(const std::vector<Result>& results, const QString& path);

// The worker's hand-over: a JSON array of objects with the 26 keys in
// order (one ASCII line, non-finite reals as NaN / Infinity tokens), and
// back (missing keys keep their defaults, unknown keys are ignored; a value
// of the wrong kind is a base::JsonError).
std::string results_json(const std::vector<Result>& results);
std::vector<Result> results_from_json(std::string_view text);

// ---------------------------------------------------------------------------
// Driver rules

struct Tally {
    int solids = 0;
    int written = 0;   // OK or WARN
    int clean = 0;     // OK
    int suspect = 0;   // SUSPECT
    int failed = 0;    // REJECT or ERROR
};
Tally tally(const std::vector<Result>& results);
// "{n} solids: {w} written ({c} clean), {s} suspect, {r} rejected / failed;
// report: {outdir}/report.csv" (the separator added only when outdir has
// no trailing one).
QString summary_line(const Tally& t, const QString& outdir);
QString join_path(const QString& folder, const QString& name);
// 0 when every record was written (or there are none), else 1.
int batch_exit_status(const Tally& t);
// 1 when some comparison report is not "MATCH", else 0.
int compare_exit_status(const QStringList& statuses);

// The four angles in general format joined by blanks ("0 0 22.5 -0").
QString angles_text(const std::array<double, 4>& angles);

struct BlockCounts {
    int n_ak = 0;
    int n_ik = 0;
    int n_holes = 0;
    int n_slots = 0;
};
BlockCounts block_counts(const walls::PartData& pd);
void set_counts(Result& res, const walls::PartData& pd);
// Whether some AK vertex of some face has |bevel| > limit degrees.
bool has_bevel_above(const walls::PartData& pd, double limit);
// The block counts the self-check expects to read back: AK and IK outlines
// over all faces, BO rows (a countersunk hole writes two).
struct Expect {
    int ak = 0;
    int ik = 0;
    int bo = 0;
};
Expect expect_counts(const walls::PartData& pd);
// Some hole with |slot_angle| > 1e-6 degrees.
bool angled_slot(const walls::PartData& pd);

// ---------------------------------------------------------------------------
// Writing a part's file and its status

using Clock = std::chrono::steady_clock;

// A mark that cannot name a file inside the output folder: empty, "." or
// "..", a path separator, a drive colon, a control character (on Windows
// also < > " | ? *). Refused by _finish with base::ValueError
// "unsafe part mark for a file name: '…'".
bool unsafe_mark(const QString& mark);

// The file name (without ".nc1") of a mark: the mark itself, with "_" put
// after a name that Windows reserves for a device (CON, PRN, AUX, NUL,
// COM1..COM9, LPT1..LPT9, in any case, before the first "."): "CON" ->
// "CON_", "nul.x" -> "nul_.x".
QString nc1_file_stem(const QString& mark);
// Takes the file name of a mark into the run's marks where it differs from
// the mark, so that no later mark names the same file.
void reserve_file_stem(const QString& mark, base::MarkSet& used);

// Whether a note flags an accepted part.
bool flagging(const QString& note);

// ---------------------------------------------------------------------------
// The self-check as the driver sees it (the check's own result reduced to
// what the variant choice reads), and the variants

struct CheckArgs {
    Expect expect{};
    bool angled_slot = false;
    bool tapered = false;
    double tol_dev = 0.003;
    double tol_mis = 0.006;
    double surf_extra = 0.0;
    double surf_tol = same::FIT_MM;  // mm: the boundary distance allowed
    const Header* header = nullptr;  // the header the text was written with
    std::optional<double> toe_r{};   // the source's toe radius (0: square): the rebuild's toes take it
};
struct Checked {
    bool ok = false;
    bool built = false;
    double v_in = 0.0;
    double v_out = 0.0;
    double dev_pct = 0.0;
    double mismatch_pct = 0.0;
    QStringList warnings{};
    QString error{};
};
// (text, mark, source solid, arguments) -> the check's verdict.
using CheckFn = std::function<Checked(const QString& text, const QString& mark, const TopoDS_Shape& S,
                                      const CheckArgs& args)>;

struct Variant {
    QString label{};
    walls::PartData pd{};
    QString note{};
};

struct VariantChoice {
    bool passed = false;
    QString text{};
    walls::PartData pd{};
};

// The self-check convert_record uses: the program's round-trip check, or
// what a caller installs (empty: a part to be checked fails with
// "ImportError: the round-trip self-check is not available in this build").
CheckFn& check_service();

// The round tube and bar route, entered right after recognition with the
// record filled so far; it finishes the record itself (through _finish and
// _snap_angle). Empty: such parts fail with "NotImplementedError: round
// tubes and bars are not converted in this build".
using TubeRoute = std::function<Result(read::PartRec& rec, profile::Found& found, Result& res, const QString& mark,
                                       int qty, const QString& src, const QString& outdir, bool check,
                                       double snap_angles, Clock::time_point t0)>;
TubeRoute& tube_route();

// The compound-bevel LIMIT note's text.
QString compound_bevel_note(const std::optional<double>& dev, const std::optional<double>& mis);

// ---------------------------------------------------------------------------
// The failure guard

// (kind, message) of the failure in flight (call inside a catch block);
// nullopt for a refusal (Reject: message only) is told by `refusal`.
struct Failure {
    QString kind{};
    QString message{};
    bool refusal = false;
};
Failure failure_in_flight();

// ---------------------------------------------------------------------------
// Files, workers, the command

// Names taken by collected NC1 files in one run: (destination folder, name
// in lower case).
using Taken = QSet<QString>;

// The marks of one run (base/marks.hpp: compared case-folded).
using base::MarkSet;
using base::unique_mark;

// The per-solid pipeline as convert_file calls it (tests give their own).
using RecordFn = std::function<Result(read::PartRec& rec, const QString& mark, int qty, const QString& src,
                                      const QString& outdir, bool check, double snap_angles)>;

// What a worker tells of its file as it goes: a solid begun (its place
// among the n solids of the file, its mark and quantity), a solid's record
// done.
struct FileProgress {
    std::function<void(size_t i, size_t n, const QString& mark, int qty)> begun{};
    std::function<void(const Result& r)> done{};
};

// The solids before `from` are named (their marks taken) but not converted:
// a worker started again after a solid that ran out of time.
std::vector<Result> convert_file(const QString& path, const QString& outdir, bool check = true,
                                 double snap_angles = 0.0, MarkSet* mark_used = nullptr,
                                 const RecordFn& convert = {}, const FileProgress* progress = nullptr,
                                 size_t from = 0);

// One worker process over one file: its records, their NC1 files still in
// its work folder (empty when nothing is to be collected: a time-out or a
// crash, already a failure row). The worker's program: empty means this
// program's own executable. The time limit holds for the reading of the
// file and then for each solid on its own: a solid past it is killed with
// its worker, its row an ERROR under its mark, the records done before it
// kept, and a new worker goes on with the next solid (a worker that
// crashes on a solid likewise).
struct WorkerRun {
    std::vector<Result> rs{};
    QString work{};
};
// The worker's side: its account of the file written as run converts it,
// beside the result file.
void write_worker_progress(const QString& result_file, const std::function<void(const FileProgress&)>& run);

using Log = std::function<void(const QString& line)>;
// One progress line per record.
QString progress_line(int i, int n, const Result& r);

// The STEP files of the paths, through the one walk of base/walk.hpp:
// files as given, folders walked top-down (files sorted by code point,
// ending ".stp" / ".step" in any case); what it cannot hand to a reader (a
// name that is no UTF-8, a folder that cannot be listed, a link that
// loops) is among them, and convert_many gives it a row with the cause.
QStringList expand(const QStringList& paths);

struct ManyOptions {
    bool check = true;
    bool isolate = false;
    int timeout = 300;
    int jobs = 1;
    double snap_angles = 0.0;
    Log log{};                // empty: standard output
    QString program{};        // the worker program; empty: this one
    RecordFn convert{};       // in-process conversions; empty: convert_record
};
std::vector<Result> convert_many(const QStringList& paths, const QString& outdir, const ManyOptions& o = {});

// Set by SIGINT or SIGTERM (base::install_stop_handlers); the batch stops
// between solids (workers are killed, their work folders removed) and
// writes the report of what it finished.
bool interrupted();
void install_interrupt_handler();
// What convert_many throws when the flag stops the batch.
struct Interrupted : base::Error {
    Interrupted() : base::Error(std::string("interrupted"), "KeyboardInterrupt") {}
};

// The line and a newline to f in UTF-8, flushed.
void write_line(std::FILE* f, const QString& line);

// The per-solid pipeline with the program's writer and self-check.
Result convert_record(read::PartRec& rec, const QString& mark, int qty, const QString& src, const QString& outdir,
                      bool check = true, double snap_angles = 0.0);

}  // namespace step2nc1::driver
