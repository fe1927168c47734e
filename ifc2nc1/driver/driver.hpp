#pragma once
// The IFC-to-NC1 converter's driver: the report row of one mark, the report
// file, the options of one file and the context of one shard run, the plan
// of marks with automatic marks for unmarked parts, the shard run with its
// plan/start/row events, the split of a mark by instance volume, the
// per-part STEP files and the run tallies.
//
// The per-mark conversion (IFC solid → STEP pipeline → NC1 → self-check) is
// handed to the shard run as a function, so that the run, the plan and the
// events can be exercised with a stand-in conversion.

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/model/model.hpp"

namespace ifc2nc1::driver {

// --- report row ------------------------------------------------------------------

// The 31 columns of report.csv, in order.
extern const QStringList REPORT_FIELDS;

// One cell of a report line: absent, text, whole number or double.
using Cell = std::variant<std::monostate, QString, qint64, double>;

// One mark, or one geometry sub-group of a mark. Lengths mm, volumes mm³,
// deviation %, time s.
struct Row {
    QString file;
    QString mark;
    QString name;
    int qty = 1;
    QString cls;
    QString ifc_profile;
    QString material;
    QString geom;  // no producer fills it
    QString type;
    QString profile;
    double length = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tw = 0.0;
    double tf = 0.0;
    int n_ak = 0;
    int n_ik = 0;
    int n_bo = 0;
    int n_bolt_holes = 0;
    QString status;  // OK, WARN, SUSPECT, REJECT, ERROR
    QString check;   // "", PASS, LIMIT, DEV, ERR, "-"
    double v_ifc = 0.0;
    double v_nc1 = 0.0;
    std::optional<double> dev_pct;
    std::optional<double> reg_err;
    QString frame;  // "nc1" or "ifc-local"
    double time_s = 0.0;
    QString nc1;
    QStringList warnings;
    QString error;
    // In memory only.
    std::vector<base::Json> placements;
    QString brep;
    QString step_brep;
    QString ref_brep;
    QString limit;  // "BENT", "FOLDED" or ""
    // The fasteners (instance numbers) whose holes the part was held
    // against: the shanks through its instances. For the account of the run.
    std::vector<int> fasteners;

    // The report cells in REPORT_FIELDS order: notes joined with " | ", each
    // whole, the ten measures rounded to 3 decimals.
    std::vector<std::pair<QString, Cell>> row() const;
};

// A cell as report.csv writes it: doubles in their shortest round-trip form
// with a fraction part ("12.0", "-0.0"), absent as "".
QString cell_text(const Cell& c);

// report.csv: UTF-8 with a byte-order mark, CR LF line ends, minimal
// quoting, one line per row in the order given. Written to a temporary file
// and renamed, so a stopped run never leaves a truncated report.
void write_report(const std::vector<Row>& rows, const QString& path);
// The bytes write_report writes.
QByteArray report_bytes(const std::vector<Row>& rows);

// --- options and context ---------------------------------------------------------

// The options of one IFC file; a reader takes a missing key as these defaults.
struct Opts {
    bool check = true;
    bool bolts = true;
    std::optional<QStringList> only;
    bool instance_check = true;
    bool keep_shapes = false;
    std::optional<model::HoleSettings> vola;
};
// The options as a JSON object of the six keys (null for an absent `only`
// or `vola`), and back; a missing key reads as its default.
base::Json opts_to_json(const Opts& o);
Opts opts_from_json(const base::Json& j);

using Sigs = std::unordered_map<QString, geom::Signature>;

// A copy of an instance modelled in other local axes (another signature),
// laid onto the first instance of its group by registration: its solid ≈
// F · the first one's, with the face mismatch err (mm).
struct Fit {
    QString onto;  // the GUID of the instance it was laid onto
    model::Mat4 F = model::Mat4::Identity();
    double err = 0.0;
};
using Fits = std::unordered_map<QString, Fit>;

// What the converter holds the instances of one mark to, from the one
// table (step2nc1/same/tolerance.hpp): their volumes within 0.3 % and each
// width of their boxes (geom::inertia_box) within 0.5 mm + 0.01 % of the
// widest before they are compared at all; then the one comparison of
// shapes: every face of either within the fit of the other's (widened by
// 0.01 % of the widest width for a copy a registration laid on), their
// holes and bolt holes one by one (diameters, slots and places as an NC1
// states them), their lengths and end planes at the NC1's own precision.
inline constexpr double INSTANCE_VOLUME_TOL = step2nc1::same::INSTANCE_VOLUME_REL;
inline constexpr double INSTANCE_BOX_MM = step2nc1::same::INSTANCE_BOX_MM;
inline constexpr double INSTANCE_BOX_REL = step2nc1::same::INSTANCE_BOX_REL;
inline constexpr double INSTANCE_REG_MM = step2nc1::same::FIT_MM;
// The sizes a steel part has in millimetres (its box between the thinnest
// and the longest), against which the file's length unit is held.
inline constexpr double UNIT_MIN_MM = 0.5;
inline constexpr double UNIT_MAX_MM = 100000.0;
// The box of two instances agrees within the tolerances above.
bool same_box(const std::array<double, 3>& a, const std::array<double, 3>& b);
// "400 x 100 x 10" (widths rounded to 0.1 mm, largest first).
QString box_text(const std::array<double, 3>& box);

// The context of one shard run, handed unchanged to every mark's conversion;
// only the instance split writes into it (entries of `sigs`).
struct Ctx {
    QString path;
    QString outdir;
    QString stem;
    bool check = true;
    bool bolts = true;
    geom::BoltList bolt_list = std::make_shared<const std::vector<model::Bolt>>();
    // The fasteners that could not be read (model::Bolt::unread): a part
    // one of them passes through, or any part when one cannot be placed,
    // is not written.
    geom::BoltList unread_bolts = std::make_shared<const std::vector<model::Bolt>>();
    bool keep_shapes = false;
    Sigs sigs;
    // Filled by the instance check too: the copies it laid onto the first
    // instance of their group, and the instances whose solid it could not
    // build, with the reason.
    Fits fits;
    std::unordered_map<QString, QString> unbuilt;
    // The holes of every instance whose solid the instance check built, in
    // its local frame, and why an instance of the mark's volume, box and
    // shape is not the first one's part all the same (a hole of either
    // without its twin in the other).
    std::unordered_map<QString, geom::InstanceHoles> holes;
    std::unordered_map<QString, QString> shape_diffs;
    // The instances the instance check found the part of their group's
    // first (its GUID): the witness need not compare them again.
    std::unordered_map<QString, QString> same_as;
    bool instance_check = true;  // the instances of a mark are compared
    // Millimetres per length unit of the file as it declares it; nothing
    // when it declares none that can be read (its numbers are then taken as
    // millimetres).
    std::optional<double> unit_mm = 1.0;
    // The damaged record among the file's units, in words, where one is.
    QString unit_damage;
    bool union_instances = false;
    // The shank index of the run's bolt list (one thread per run).
    std::shared_ptr<geom::ShankCache> shanks = std::make_shared<geom::ShankCache>();
};

// The last path component (separators / and \, a drive prefix dropped)
// without its extension, the text from the last dot on; a name with nothing
// but dots before its last dot has no extension ("hall.rev.ifc" → "hall.rev",
// ".ifc" → ".ifc", ".." → "..").
QString path_stem(const QString& path);

// The context of a run; `union_instances` is true exactly when
// IFC2NC1_UNION is "1".
Ctx make_ctx(const QString& path, const QString& outdir, const Opts& opts, geom::BoltList bolts);

// --- plan ------------------------------------------------------------------------------

// Whether two parts are one, by the one comparison of shapes (their
// solids and bolt holes; see instance_same).
using SamePartFn = std::function<bool(const model::IfcPart& a, const model::IfcPart& b)>;

// Automatic marks for the parts whose `nomark` is set: <base>-001, -002 … per
// base, one mark per bucket of (class, base, material, length to 0.1, weight
// to 0.01, Body fingerprint); `mark_src` "auto-group". Where `same` is given,
// buckets of one class, base, material, length and weight but of other
// fingerprints (one body modelled otherwise: its faces listed in another
// order, another representation) share a mark where their first parts are
// one part by it: the mark is a "same part?" answer.
void assign_auto_marks(std::vector<model::IfcPart>& parts, const SamePartFn& same = {});

// The plan: accessories dropped, automatic marks given (also in `parts`),
// grouped by mark in first-appearance order, then the `only` selection
// (lower case, or the lower-case safe name, of either side).
std::vector<model::MarkGroup> plan_groups(std::vector<model::IfcPart>& parts,
                                          const std::optional<QStringList>& only = std::nullopt,
                                          const SamePartFn& same = {});
// Whether the `only` selection takes the mark.
bool only_selects(const QStringList& only, const QString& mark);
// The one comparison of two parts' solids with their bolt holes, for the
// automatic marks (instance_same); parts that cannot be compared are not
// known to be one. Each part's solid is measured once.
SamePartFn same_part_by_shape(Ctx& ctx);

// --- instance split ---------------------------------------------------------------------

// Groups of indices by volume: an entry joins the first group whose
// reference volume V (the volume of the entry that opened it) is absent, or
// when its own volume is absent, or when |v − V| ≤ tol·max(|V|, 1e-9).
std::vector<std::vector<int>> group_by_volume(const std::vector<std::optional<double>>& vols, double tol = 0.003);

// The instances of one mark split into groups of one part (the first group
// starts with the representative): an instance joins the first group whose
// first instance has its volume (within `tol`) and its box, and is its part
// by the one comparison of shapes (instance_same, its bolt holes with `ctx`
// and its bolts). With `ctx`, the signature and the bolt holes of every
// instance whose solid was built are recorded under its GUID, the maps onto
// the first instance that are not the identity in `fits`, the instances
// found its part in `same_as`, what tells an instance of the first group's
// volume and box apart from it in `shape_diffs`, and the solids that could
// not be built in `unbuilt`. An instance whose solid cannot be built or
// measured has no volume and joins the first group (the row's witness check
// then holds it against the mark).
std::vector<std::vector<model::IfcPart>> split_by_shape(const std::vector<model::IfcPart>& insts, double tol = 0.003,
                                                        Ctx* ctx = nullptr);
// A mark's instances by the grade their material names (the grade of the
// NC1 header), in the order of each grade's first instance: a mark of two
// grades is two parts.
std::vector<std::vector<model::IfcPart>> split_by_grade(const std::vector<model::IfcPart>& insts);
// How the first instance of a later group differs from the first group's:
// volumes and boxes, both figures each, or what the comparison of shapes
// found.
QString shape_difference(const Ctx& ctx, const model::IfcPart& first, const model::IfcPart& other);
// Whether instance b is the part instance a is (their solids measured with
// their bolt holes): the one comparison of shapes at the instance
// tolerances above, the lengths at the NC1's precision.
geom::SameShape instance_same(step2nc1::same::Measured& a, step2nc1::same::Measured& b,
                              std::optional<std::vector<model::Mat4>>* symmetries_of_a = nullptr,
                              const geom::RegisterFn& reg = {});
// The solid of an instance with the bolt holes of its hits, measured for
// comparisons.
std::unique_ptr<step2nc1::same::Measured> measured_instance(const TopoDS_Shape& solid,
                                                            const geom::InstanceHoles& holes);
// The bolt holes of an instance's solid: when `ctx` cuts bolt holes, the
// hits of the shanks through it (`known` saves the booleans of shanks a
// twin vouches for).
geom::InstanceHoles instance_holes(const Ctx& ctx, const model::IfcPart& p, const TopoDS_Shape& solid,
                                   const geom::KnownOverlap& known = {});

// --- shard run ---------------------------------------------------------------------------

struct PlanEntry {
    QString mark;
    int qty = 0;
    QString name;
};

// A mark's events: Start (its instances are split by geometry), then per
// sub-group Variant (its conversion begins) and Rows with its row (k its
// position), and End when the mark is done. Each event gives the
// supervisor's clock a new start, so its time limit applies per sub-group.
struct ShardEvent {
    enum class Kind { Plan, Start, Variant, Rows, End };
    Kind kind = Kind::Plan;
    std::vector<PlanEntry> entries;  // Plan
    base::Json info;                 // Plan: the model's facts, n_accessory, n_groups
    int i = -1;                      // Start, Variant, Rows, End: the plan index
    int k = -1;                      // Variant, Rows: the sub-group (-1: the rows of the whole mark)
    int n_variants = 1;              // Variant: the mark's number of sub-groups
    PlanEntry variant;               // Variant: the sub-group's mark, quantity and name
    std::vector<Row> rows;           // Rows
};
// Receives each event before the work that follows it; false stops the run.
using ShardSink = std::function<bool(const ShardEvent&)>;

// What a shard run calls for the work it does not do itself.
struct ShardSteps {
    // Reads the model (default read_model).
    std::function<model::ModelRead(const QString& path, const model::HoleSettings* vola)> read;
    // Converts one mark or sub-group into its row; never throws.
    std::function<Row(Ctx& ctx, const QString& mark, const std::vector<model::IfcPart>& insts, const QString& name)>
        convert;
    // Splits a mark's instances (default split_by_shape with the default
    // tolerance), recording what it measured in the context.
    std::function<std::vector<std::vector<model::IfcPart>>(const std::vector<model::IfcPart>& insts, Ctx& ctx)> split;
    // Silences the geometry kernel's console (default: nothing).
    std::function<void()> quiet;
};

// One shard of one IFC file: reads the model, plans, names every plan entry
// (unique ignoring case), emits ("plan"), then for every index i ≥ start
// with i mod nshards = shard ("start", i), the split and conversion, and
// ("rows", i, rows). A failure before the plan event or outside a mark's
// conversion reaches the caller. `steps.convert` is required.
void iter_shard(const QString& path, const QString& outdir, int shard, int nshards, const Opts& opts, int start,
                const ShardSink& sink, const ShardSteps& steps, int start_variant = 0);

// The split note of a second or later sub-group: a mark of the model, or
// one the converter gave parts without a mark (`automatic`), that holds
// another shape, and how it differs (`why`).
QString split_warning(const QString& mark, int n, const QString& name, bool automatic = false, const QString& why = {});

// The split note of a second or later sub-group of a mark whose grade is
// another than its first sub-group's, both grades named.
QString grade_split_warning(const QString& mark, int n, const QString& name, const QString& grade,
                            const QString& first_grade);

// The events of a whole shard run in this process: its rows in arrival
// order and the info of its plan event. Failures reach the caller. A stop
// asked of the run (base::stop_requested) ends it before the next mark.
struct ShardResult {
    std::vector<Row> rows;
    base::Json info = base::Json::object();
};
ShardResult run_shard(const QString& path, const QString& outdir, int shard, int nshards, const Opts& opts,
                      const ShardSteps& steps);

// --- supervised shard runs ----------------------------------------------------------------

// The messages of a worker, one JSON array each: ["plan", entries, info],
// ["start", i], ["variant", i, k, mark, qty, name, n], ["vrow", i, k, rows],
// ["row", i, rows] (the mark is done; rows of the whole mark, or none when
// they came by sub-group), ["done"], ["fatal", text].
base::Json event_message(const ShardEvent& e);

// One worker process as its supervisor sees it.
class Worker {
public:
    virtual ~Worker() = default;
    // The next message, waiting at most `wait`; nothing when none came.
    virtual std::optional<base::Json> next(std::chrono::milliseconds wait) = 0;
    virtual bool alive() = 0;
    // Ends the worker forcibly.
    virtual void kill() = 0;
    // Waits at most `wait` for the worker to end; true when it has.
    virtual bool wait_end(std::chrono::milliseconds wait) = 0;
};
// Starts a worker that converts the shard from plan index `start` on, in
// that mark from sub-group `variant` on.
using WorkerStart = std::function<std::unique_ptr<Worker>(int start, int variant)>;

struct SuperviseTimes {
    std::chrono::milliseconds poll{2000};  // longest wait for one message
    std::chrono::milliseconds join{5000};  // time a finished worker gets to end
};

// Runs one shard in workers: a mark whose work exceeds `timeout` seconds,
// kills its worker or fails outside its conversion gets one ERROR row and
// the shard goes on after it in a new worker; within a mark split by
// geometry, the limit applies to each sub-group, and a sub-group that
// exceeds it gets the ERROR row while the others keep theirs. A worker that is silent for
// longer than `timeout` while no mark is in progress (before its plan,
// between marks) is killed too and counts as a failure outside a mark; two
// such failures without a row between them end the call with a
// base::Error of kind RuntimeError, "worker for {file} failed before
// converting a group: {reason}". `log` receives every converted row. A
// stop asked of the run kills the worker and gives the rows so far.
ShardResult run_supervised(const QString& path, double timeout, const WorkerStart& start_worker,
                           const std::function<void(const Row&)>& log = {}, const SuperviseTimes& times = {});

// The first 200 characters of a failure's cause as a worker reports it (in
// words, without the failure's type).
QString fatal_text(const QString& cause);

// --- rows between processes -------------------------------------------------------------

// A row as one JSON object, every field by name (the in-memory ones too).
// Doubles travel exactly, non-finite ones included (a face mismatch of
// infinity stays infinity) when the text is written with base::dumps and
// allow_nan and read with base::parse_json_allow_nan.
base::Json row_to_json(const Row& r);
// The row back; a missing member keeps its default.
Row row_from_json(const base::Json& j);

// --- outputs and tallies -----------------------------------------------------------------

// step/<name>.stp of every row with a kept shape (step_brep, else brep) whose
// file exists and reads as a non-empty shape; the product is named by the
// mark. Returns the number written. The step folder always exists after it.
int write_step_parts(const std::vector<Row>& rows, const QString& outdir);

using Tally = std::map<QString, int>;  // key order = code-point order
Tally status_tally(const std::vector<Row>& rows);
Tally check_tally(const std::vector<Row>& rows);  // empty checks left out
Tally type_tally(const std::vector<Row>& rows);   // an empty type counts as "-"
qint64 total_qty(const std::vector<Row>& rows);
// prefix + "K n, K n" in key order.
QString tally_line(const QString& prefix, const Tally& t);
// The notes beginning "CHECK", "WARN" or "LIMIT", in order.
QStringList problem_notes(const QStringList& warnings);
// Rows whose status is neither OK nor WARN.
int exit_tally(const std::vector<Row>& rows);

}  // namespace ifc2nc1::driver
