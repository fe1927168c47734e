#pragma once
// The NC1-to-STEP converter (namespace nc1::step): one DSTV NC1 part file in,
// one verified solid out, written as STEP AP214 (on request also IGES and a
// PNG preview), and one Result record with the part's identity, measures,
// notes and outcome. The viewer's 2D/3D switch and the batch command line
// ("nc1_step") are its callers.
//
// Nothing doubtful passes silently: a part is refused with a reason in
// `error`, or it is converted and every piece of geometry that was dropped
// or approximated is a note in `warnings` ("SKIPPED", "APPROX: ", "WARN: ",
// "NOTE: ", "TRACE: "). `complete` is false once a note begins with
// "SKIPPED", "APPROX" or "WARN".
//
// Process-wide state: the kernel's default messenger loses its printers and
// the STEP controller is initialised once, before the first conversion
// (init()); the XDE application and the kernel's static parameters are
// process singletons, so conversions in one process run one at a time (a
// mutex serialises convert_file).

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

#include "base/errors.hpp"
#include "base/json.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/record.hpp"
#include "nc1/step/io.hpp"
#include "profiles/prierez/prierez.hpp"

namespace nc1::step {

using nc1::interpreter::SolidSpec;

// ---------------------------------------------------------------------------
// Start-up, worker records and names (the record, the file writers, the
// checks over results and the plate area are in step/io.hpp)

// The folder of the running program (where workers run).
QString HERE();

// Silences the kernel's default messenger and initialises the STEP
// controller, once per process.
void init();

// The worker file's object: the 19 fields in order, unrounded, null for none.
base::Json to_json(const Result& r);
// Refuses (base::ValueError) an object that is not a record.
Result result_from_json(const base::Json& j);

// The file name of a path without its last extension (file_stem of its
// name).
QString base_stem(const QString& path);

// ---------------------------------------------------------------------------
// Expected mass and header consistency

struct HeaderMass {
    std::optional<double> mass{};
    QString note{};
};
HeaderMass header_mass(const SolidSpec& spec);

// The witness: a finished part held against the figures its file states
// beside its geometry rows. The solid's box (straight parts) against the
// header's length, height and width, each within WITNESS_BOX_MM or
// WITNESS_BOX_REL of the figure, the larger; the solid's mass not above its
// bar (the modelled section over the header's length) by more than
// WITNESS_BAR_REL, nor above the header's weight per metre over its length
// by more than WITNESS_MASS_REL; the modelled section's mass per metre
// within WITNESS_MASS_REL of the catalogue's for the section the header
// names; a plate's mass within WITNESS_MASS_REL of the mass its header's
// weight field gives; every hole row of a kind that goes through (round,
// slot, countersink) through the solid at its place (`not_through`, the
// holes of the record whose place meets material, measured on the shape by
// nc1::solid::holes_not_through; none for a part that measure does not
// take). Each
// disagreement is a note "WARN: witness: ..." naming both figures (the part
// is then not complete); none when the part agrees.
inline constexpr double WITNESS_BOX_MM = 1.0;
inline constexpr double WITNESS_BOX_REL = 0.001;
inline constexpr double WITNESS_BAR_REL = 0.005;
// The bound of every weight check, the one of a section against its row.
inline constexpr double WITNESS_MASS_REL = profiles::prierez::HMOTNOST_RIADKU_REL;
// The header's section figures against those of the section its name gives:
// h and b within WITNESS_SIZE_MM, tw and tf within WITNESS_WALL_MM.
inline constexpr double WITNESS_SIZE_MM = 1.5;
inline constexpr double WITNESS_WALL_MM = 0.5;
QStringList witness(const nc1::Header& header, const SolidSpec& spec, const TopoDS_Shape& shape, double mass_kg,
                    const HeaderMass& hm, const std::vector<size_t>* not_through = nullptr);

struct DimsCandidate {
    std::array<double, 3> dims{0.0, 0.0, 0.0};  // tf, tw, r
    QString why{};
    double tol = 0.03;
};

// ---------------------------------------------------------------------------
// IFC cut model, preview renderer and tube volume: services the converter
// is handed

// The IFC models of a job: the paths as given (handed on to workers) and
// the cut evidence the SolidSpec builder asks.
struct CutModel {
    QStringList paths{};
    std::shared_ptr<nc1::builder::TubeCutModel> cuts{};
};
// Makes the model of a list of IFC paths; set by the program (empty: --ifc
// is refused).
using CutModelFactory = std::function<std::shared_ptr<CutModel>(const QStringList& paths)>;
CutModelFactory& cut_model_factory();

// The preview renderer: writes the PNG and returns its path; throws on
// failure. `available` says whether it can draw in this process. `prepare`
// (optional) does the costly part of render_png ahead, while the solid is
// still being checked: it only reads the shape and gives the drawing of it,
// the same image render_png draws.
using PreviewDrawing = std::function<QString(const QString& path, const QString& heading,
                                             const QString& sub_heading, const QStringList& lines)>;
struct PreviewRenderer {
    std::function<bool()> available{};
    std::function<QString(const TopoDS_Shape& shape, const QString& path, const QString& heading,
                          const QString& sub_heading, const QStringList& lines)>
        render_png{};
    std::function<PreviewDrawing(const TopoDS_Shape& shape)> prepare{};
};
PreviewRenderer& preview_renderer();

// The straight tube's volume (mm3) by integration over its unrolled
// surface, by default the tube geometry's (empty: the dropped tube bevels
// are not quantified).
using TubeVolume = std::function<double(const nc1::interpreter::TubeSpec& tube, const std::vector<nc1::interpreter::SpecHole>& holes)>;
TubeVolume& tube_expected_volume();

// ---------------------------------------------------------------------------
// Single-file conversion

// The output stem of a part that is not complete: "<stem>.incomplete". Its
// files are written beside a complete part's of the same stem and never
// replace them. A stem too long for "<stem>.incomplete.step" to be a file
// name (255 bytes) is bounded as base::bounded_stem bounds it: its first 96
// bytes, "~" and 16 hexadecimal digits of its hash.
QString incomplete_stem(const QString& stem);

// At most four attempts (normal, flat when folded, square-edged,
// square-edged flat); every failure ends in the record. A failed attempt
// replaces no file; a part that is not complete is written under
// incomplete_stem.
// `openings`: the solid's openings are measured too (Result::openings), for
// the viewer, which holds its drawing against them; the witness asks only
// whether the holes go through.
Result convert_file(const QString& path, const QString& outdir, bool iges = false, bool png = true,
                    const std::optional<QString>& stem = std::nullopt, const CutModel* model = nullptr,
                    bool openings = false);
// From this many faces on, a written file is read back first without the
// reader's healing.
inline constexpr size_t READ_AS_WRITTEN_FACES = 128;

// ---------------------------------------------------------------------------
// Batch and command line

using Log = std::function<void(const QString& line)>;

// Files named by files and folders, through the one walk of base/walk.hpp:
// a folder's files (names ending in .nc1 or .nc, any case, sorted by code
// point) before its subfolders; what it cannot hand to a reader (a name
// that is no UTF-8, a folder that cannot be listed, a link that loops) is
// among them, and the batch gives it a record with the cause; other
// entries taken as given.
QStringList expand(const QStringList& paths);

// The single-file conversion the batch calls (a seam for tests).
using Converter = std::function<Result(const QString& path, const QString& outdir, bool iges, bool png,
                                       const std::optional<QString>& stem, const CutModel* model)>;
struct BatchOptions {
    bool iges = false;
    bool png = true;
    bool isolate = false;
    int jobs = 0;              // isolated workers at once; 0: all cores
    int timeout = 240;
    std::optional<long long> limit{};
    Log log{};                 // empty: standard output
    const CutModel* model = nullptr;
    Converter convert{};       // empty: convert_file
    QString program{};         // the worker executable; empty: this program
};
std::vector<Result> convert_many(const QStringList& paths, const QString& outdir, const BatchOptions& options = {});
// report.csv: UTF-8 with BOM, CR LF, quoted only where needed.
void write_report(const std::vector<Result>& results, const QString& path);
QByteArray report_bytes(const std::vector<Result>& results);

// The command line; returns the exit status (0 all converted, 1 not, 2 usage).
// `out` and `err` receive standard output and error (empty: the process's).
int main(const QStringList& argv, const Log& out = {}, const Log& err = {});
QString usage();
QString help();

// Set by SIGINT or SIGTERM (base::install_stop_handlers); checked between
// files: the batch then kills its workers, removes what they left, writes
// the report of the files done and exits with 128 + the signal.
bool interrupted();
void install_interrupt_handler();

// The SolidSpec to build: `spec` itself or one made again with repaired
// dimensions (its note first in its warnings). At most one text goes to
// `warn`. Nothing of a failed repair leaves.
SolidSpec consistency_fix(nc1::Part& part, const QString& name, SolidSpec spec, QStringList& warn,
                          const QString& relief = QStringLiteral("disc"), bool no_bevel = false);

// Converts one file in a worker process (this program in worker mode) with
// a time limit. `tick` (optional) is called about every 50 ms while the
// worker runs, with the seconds elapsed: the viewer keeps its window alive
// through it. `program` empty: this program's own executable.
Result isolated(const QString& path, const QString& outdir, bool iges, bool png, const QString& stem, int timeout,
                const CutModel* model = nullptr, const std::function<void(double)>& tick = {},
                const QString& program = {}, bool openings = false);

}  // namespace nc1::step
