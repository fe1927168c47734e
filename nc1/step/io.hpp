#pragma once
// The output side of the NC1-to-STEP converter: STEP AP214 and IGES files of
// one built solid and the STEP read-back, output stems, the per-file result
// record with its report row, the tests by which results are judged and a
// batch is summed up, and the net area of a plate for its mass check.
//
// The STEP and IGES writers set process-wide kernel parameters and use the
// process's document application: conversions in one process run one at a
// time. Kernel failures leave as nc1::solid::KernelError (type name = the
// kernel's class), the writers' own failures as ConvRuntimeError.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/record.hpp"

namespace nc1::step {

// A failure of the converter's own checks and files; kind "RuntimeError".
struct ConvRuntimeError : base::Error {
    explicit ConvRuntimeError(const QString& r) : base::Error(r, "RuntimeError") {}
};

// ---------------------------------------------------------------------------
// Files

// The text with its accents dropped ("č" c, base::drop_marks), then runs of
// characters other than ASCII letters, digits, "_", ".", "+", "-" become one
// "_"; "_" and "." go from both ends; empty gives "part".
QString safe_name(const QString& s);
// The file name without its extension (nc1/model.hpp).
using nc1::file_stem;

// The shape with its own placement moved into its geometry. A document's
// shape tool takes a placed shape for an assembly of one component whose
// product has no name of its own; every shape that becomes a named product
// of a STEP file is added so.
TopoDS_Shape placed_in_geometry(const TopoDS_Shape& shape);

// STEP AP214 (AUTOMOTIVE_DESIGN) in millimetres; the shape is one product
// named `product_name`, of the material `grade` (its name, with the steel's
// density) where one is given in printable ASCII, the letters a STEP text
// takes as they are. "STEP transfer failed", "STEP write failed".
void write_step(const TopoDS_Shape& shape, const QString& path, const QString& product_name, const QString& grade = {});
// (volume mm³, number of solids) of everything the file holds, read as
// any reader reads it (with the reader's shape healing); "STEP re-read
// failed" for a file that does not read. The volume is step_volume's.
std::pair<double, int> read_step_volume(const QString& path);
// The same, read first as it was written (without the healing, whose time
// grows with the square of a face's edges): that reading counts when
// `enough` accepts it, else the file is read again with the healing (a swept
// tube's faces need it).
std::pair<double, int> read_step_volume(const QString& path, const std::function<bool(double, int)>& enough);
// The volume (mm³, signed) by which a solid and its STEP read-back are
// compared: adaptive integration to a relative error of 1e-9. The kernel's
// default integration is a fixed Gauss rule over each face's parameter
// curves, and a STEP round trip gives curved faces (a hole through a bent
// tube's torus) other parameter curves: the same geometry then measured
// 1e-5 apart, the whole read-back tolerance. The faces of a large shape
// are integrated on up to `threads` threads; the result is the kernel's own
// whatever their number.
double step_volume(const TopoDS_Shape& shape, size_t threads = 4);
// IGES in millimetres; "IGES write failed".
void write_iges(const TopoDS_Shape& shape, const QString& path);

// ---------------------------------------------------------------------------
// Result record

inline constexpr double TUBE_BEVEL_NOTE_PCT = nc1::solid::BEVEL_NOTE_PCT;
extern const QStringList REPORT_FIELDS;
extern const QStringList BEVEL_BUILD_ERRORS;

struct Result {
    QString file;
    QString name{};
    QString type{};
    QString profile{};
    bool ok = false;
    bool complete = false;
    int solids = 0;
    bool valid = false;
    double volume_mm3 = 0.0;
    double mass_kg = 0.0;
    std::optional<double> header_mass_kg{};
    std::optional<double> deviation_pct{};
    std::optional<double> wall_fidelity_dev_pct{};
    std::optional<double> step_volume_dev_pct{};
    double time_s = 0.0;
    QString step{};
    QString png{};
    QStringList warnings{};
    QString error{};
    // What the finished solid holds of each flat wall (nc1::solid::
    // openings_of): the viewer's self-test holds its drawing against it. Not
    // a column of the report; in the worker's record only when measured.
    std::optional<nc1::solid::Openings> openings{};

    bool operator==(const Result&) const = default;
};

// The report cells of a record, REPORT_FIELDS in order: notes joined by
// " | ", masses to 4 decimals and the other figures to 3 (ties to even),
// numbers as Python writes floats ('2.0', '-0.0', '1e+16'), flags
// "True"/"False", none as the empty text.
base::OrderedMap<QString, QString> row(const Result& r);
// One CSV line of cells: a cell is quoted only when it holds a comma, a
// quote, CR or LF; inner quotes doubled; ends with CR LF.
QString csv_line(const QStringList& cells);

// ---------------------------------------------------------------------------
// Checks

// No note begins with "SKIPPED", "APPROX" or "WARN".
bool is_complete(const QStringList& notes);
// Why a part is not complete: the first note that makes it so, and
// " (+N more)" when others do too; empty for a complete one.
QString incomplete_reason(const QStringList& notes);
// A note begins with "NOTE: plate folded".
bool from_folded_plate(const Result& r);
// The error contains one of BEVEL_BUILD_ERRORS.
bool is_bevel_build_failure(const QString& error);
// The note that the flat retry puts first: the first 90 characters of the
// failed error inside.
QString fold_failed_note(const QString& failed_error);
// Index of the first dropped-tube-bevel note, or none.
std::optional<int> dropped_tube_bevel_note(const QStringList& notes);
// A build note says the healer repaired the shape, so it must survive a
// STEP round trip.
bool needs_step_roundtrip(const QStringList& build_notes);
// "result has N solids, expected exactly 1" [+ the note on separate AK
// pieces when some face key holds "#"].
QString solid_count_error(int solids, const std::vector<QString>& face_keys);
// A round through hole whose circle holds all of its face's outline takes
// the whole face away (a Ø500 hole in a plate of 400 × 250): the text that
// names it, the first such hole; "" when no hole is bigger than its face.
QString hole_bigger_than_its_face(const nc1::interpreter::SolidSpec& spec);
// Of (score, ...) candidates in order: the first whose score is at most the
// best + 0.0025; none without candidates.
std::optional<size_t> pick_radius_candidate(const std::vector<double>& scores);
// The closing line of a batch and its exit status: 0 when every file
// converted complete (a part that lost geometry, a SKIPPED, APPROX or WARN
// note, is no success), 1 otherwise.
struct BatchSummary {
    QString line;
    int exit_status = 0;
};
BatchSummary batch_summary(const std::vector<Result>& results, const QString& outdir);

// ---------------------------------------------------------------------------
// Plate net area

// Area (mm²) of face v's outline pieces minus openings and every hole the
// builder cuts (blind holes by their share of the thickness, a countersink by
// its cone and bore as the builder cuts them); none when it cannot be built
// or is not positive.
std::optional<double> plate_net_area(const nc1::interpreter::SolidSpec& spec);

}  // namespace nc1::step
