#pragma once
// The conversion of whole IFC files: the run of one file (in this process
// or in supervised worker processes), its output files (report.csv,
// placements.json, per-part STEP files, the assembly zostava.stp and
// SUMMARY.txt), the worker process itself, and the command line "ifc2nc1".

#include <functional>
#include <memory>
#include <optional>

#include <Eigen/Core>
#include <QString>
#include <QStringList>

#include "base/child.hpp"
#include "base/json.hpp"
#include "ifc2nc1/driver/driver.hpp"

namespace ifc2nc1::run {

// --- outputs --------------------------------------------------------------------------

// SUMMARY.txt: five lines of counts, an empty line, one fixed-width line per
// row that needs attention (status other than OK / WARN, or a check word
// other than PASS, "-" and ""). Written whole or not at all, with the
// platform's line ends. Returns the first five lines, each ending with "\n".
QString write_summary(const std::vector<driver::Row>& rows, const base::Json& info, const QString& path, double secs);
// The text of SUMMARY.txt with "\n" line ends.
QString summary_text(const std::vector<driver::Row>& rows, const base::Json& info, double secs);

// placements.json: one object per row (mark, name, frame, instances), in
// the order given; compact, ASCII escapes, no final line end; "[]" for none.
QByteArray placements_bytes(const std::vector<driver::Row>& rows);
void write_placements(const std::vector<driver::Row>& rows, const QString& path);

// zostava.stp: one product per row with a readable kept shape (step_brep,
// else brep) and placements, one component per placement in world
// coordinates. Returns the number of components. Throws base::Error
// (RuntimeError) "STEP transfer failed" / "STEP write failed".
int write_zostava(const std::vector<driver::Row>& rows, const QString& path,
                  const QString& title = QStringLiteral("IFC assembly"));

// --- the per-mark conversion -------------------------------------------------------------

using MarkConversion = std::function<driver::Row(driver::Ctx& ctx, const QString& mark,
                                                 const std::vector<model::IfcPart>& insts, const QString& name)>;
// The per-mark conversion the shard runs use by default: convert_group;
// replaceable for a whole program (an empty one makes every run fail with
// "the shard run has no per-mark conversion").
MarkConversion& mark_conversion();

// The steps of a real shard run: read_model, split_by_shape, the
// installed per-mark conversion, and a silenced geometry kernel.
driver::ShardSteps default_steps();

// --- worker processes -----------------------------------------------------------------------

inline constexpr const char* WORKER_TASK = "ifc2nc1-worker";
// The conversion of one whole file in a process of its own (convert_ifc_apart).
inline constexpr const char* FILE_TASK = "ifc2nc1-file";

// Registers the tasks WORKER_TASK (with default_steps()) and FILE_TASK in
// this program.
void register_worker_task();

// The model of an archive (.ifczip) unpacked once into a temporary file,
// for the workers of a run to read instead of each inflating it; removed
// with the object. `model` is its place among the archive's models (0: the
// first). Nothing for a plain model (path() empty). Throws the reader's
// IoError for an archive it refuses (beyond its bounds, damaged, no such
// model).
class UnpackedModel {
public:
    explicit UnpackedModel(const QString& path, size_t model = 0);
    ~UnpackedModel();
    UnpackedModel(const UnpackedModel&) = delete;
    UnpackedModel& operator=(const UnpackedModel&) = delete;
    QString path() const;

private:
    QString path_;
};

// The steps of a worker whose arguments name an unpacked copy of the model
// ("unpacked"): reading `path` reads the copy, the model's info keeps
// `path`. Else the steps as they are.
driver::ShardSteps reading_unpacked(const driver::ShardSteps& steps, const QString& path, const base::Json& args);

// The arguments of a worker task.
base::Json worker_args(const QString& path, const QString& outdir, int shard, int nshards, int start,
                       const driver::Opts& opts, int start_variant = 0);

// A worker process as the supervisor sees it: a child of `program` (empty:
// this program) running `task`, which ends when this program ends.
std::unique_ptr<driver::Worker> start_child_worker(const base::Json& args,
                                                   const QString& task = QString::fromLatin1(WORKER_TASK),
                                                   const QString& program = {});

// --- one IFC file -----------------------------------------------------------------------------

struct ConvertOptions {
    int jobs = 1;
    bool check = true;
    bool bolts = true;
    bool step = false;
    bool zostava = false;
    std::optional<QStringList> only;
    bool instance_check = true;
    bool isolate = false;
    int timeout = 300;
    // Progress lines; empty: standard output.
    std::function<void(const QString&)> log;
    std::optional<model::HoleSettings> vola;
    // The model of an archive to convert, by its place among the archive's
    // models (archive_models); its rows name it as "<archive>/<model>",
    // `model` being its label there. Unset: the archive's first model, and
    // one ERROR row for each further model, which is not read.
    std::optional<size_t> model_at;
    QString model;
};

// What convert_ifc runs: the steps of an in-process run, and how a worker
// process of a supervised run starts (empty: start_child_worker with the
// task WORKER_TASK of this program).
struct ConvertSeams {
    std::optional<driver::ShardSteps> steps;
    std::function<std::unique_ptr<driver::Worker>(const base::Json& args)> worker;
    driver::SuperviseTimes times;
};

// The opts of a run: check, bolts, only, instance_check, vola, and
// keep_shapes when step or zostava is asked for.
driver::Opts run_opts(const ConvertOptions& o);

// The models of an archive in its order, by their entries' names; a name
// that two or more entries share is told apart by its place among them
// ("m.ifc#1", "m.ifc#2"). None for any other path or an archive that cannot
// be listed (reading it then says why).
QStringList archive_models(const QString& path);
// The note a model of an archive gets when other entries share its name,
// empty for one of a name of its own.
QString shared_name_note(const QStringList& models, qsizetype k);

// Converts one IFC file into `outdir` (created when missing): in this
// process when jobs ≤ 1 and not isolate (rows in plan order), else in
// max(1, jobs) supervised shards on as many threads (rows sorted by lower-case
// name, stable). Then report.csv, placements.json, the step folder (step),
// zostava.stp (zostava) and SUMMARY.txt, in this order; logs "step parts: n",
// "zostava.stp: n instances" and the summary head. Failures reach the
// caller.
driver::ShardResult convert_ifc(const QString& path, const QString& outdir, const ConvertOptions& o = {},
                                const ConvertSeams& seams = {});

// How convert_ifc_apart ended: the rows that need attention (exit_tally),
// or why the file could not be converted (a failure convert_ifc raised, a
// crash of the process; its report then says so).
struct FileOutcome {
    int bad = 0;
    QString failure;
};

// convert_ifc with the default steps in a child process of this program
// (FILE_TASK), its progress lines passed to o.log: a crash of the geometry
// kernel ends that file with an ERROR row naming the crash, and the caller
// goes on with the next. A stop request of this process is passed on to the
// child, which ends with the report of the marks it finished.
FileOutcome convert_ifc_apart(const QString& path, const QString& outdir, const ConvertOptions& o);

// --- command line -----------------------------------------------------------------------------

// The IFC files of the inputs, in order, through the one walk of
// base/walk.hpp: a folder is walked (its files sorted by code point, then
// its subfolders sorted), taking names ending in ".ifc" or ".ifczip" in any
// case (an archive is converted as when named); what it cannot hand to a
// reader (a name that is no UTF-8, a folder that cannot be listed, a link
// that loops) is among them, and the command line names it with its cause;
// any other path is taken as it is. The command line converts every model of an archive
// that holds several, each into a folder of its own.
QStringList expand(const QStringList& paths);

// The output folder name of one file among several: its stem with every run
// of characters other than ASCII letters, digits, "_", "." and "-" made one
// "_".
QString folder_name(const QString& file);

// The command line "ifc2nc1": 0 when every row of every file is OK or WARN,
// 1 otherwise, 2 for a refused command line or no IFC file. `out` and `err`
// receive standard output and error (empty: the process's streams). A file
// that cannot be converted is named on `err` with its cause in words
// ("ifc2nc1: <file>: <cause>") and counts as failed; the next file is
// converted all the same.
int main(const QStringList& argv, const std::function<void(const QString&)>& out = {},
         const std::function<void(const QString&)>& err = {}, const ConvertSeams& seams = {});

}  // namespace ifc2nc1::run
