#pragma once
// The round trip of every written NC1 text: read back with the program's own
// NC1 interpreter and SolidSpec builder, rebuilt into a solid and
// compared with the solid it was written from.
//
// - spec_of_text / rebuild: the read-back chain, nothing caught.
// - compare: input, rebuilt and common volume. The common part of two nearly
//   identical solids is retried with growing fuzzy values; the large ones run
//   in a child process (this executable's "--ifc-bop" mode), where a fatal
//   kernel failure ends only the child. A common volume counts only when it
//   lies in (0.5, 1.0001] x the smaller volume.
// - the one comparison of shapes (step2nc1/same/): the rebuilt solid is
//   the source's only where it finds nothing between them.
// - sliver_thickness: the thickest connected piece of the symmetric
//   difference, as 2V/S.
// - check: all of it, into one CheckResult the driver decides by.

#include <array>
#include <chrono>
#include <functional>
#include <cstdint>
#include <optional>
#include <utility>
#include <memory>
#include <vector>

#include <Eigen/Core>
#include <TopoDS_Shape.hxx>

class BOPAlgo_PaveFiller;

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "nc1/model.hpp"
#include "nc1/solid/records.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/record.hpp"
#include "step2nc1/same/same.hpp"
#include "step2nc1/write.hpp"

namespace step2nc1 {

// ---------------------------------------------------------------------------
// Read back

using SpecEntry = nc1::interpreter::SolidSpec (*)(nc1::Part& part, const nc1::builder::SpecOptions& options);

struct ReadBack {
    nc1::Part part{};
    nc1::interpreter::SolidSpec spec{};
};

struct Rebuilt {
    nc1::Part part{};
    nc1::interpreter::SolidSpec spec{};
    TopoDS_Shape shape{};
    nc1::solid::BuildInfo info{};
};

// The builder entry that reads slot rows written with an angle (extension
// along the slot's own axis, turned by the angle). The SolidSpec
// builder reads every slot that way, so it is its own entry.
SpecEntry patched_spec_from_part();
// The text parsed by the interpreter, then its SolidSpec with the mark
// as the part's name. A root radius given replaces the one the header
// states, as read. Refusals (nc1::interpreter::Unsupported) pass through.
ReadBack spec_of_text(const QString& text, const QString& mark, bool angled_slot,
                      std::optional<double> root = std::nullopt);
// spec_of_text, then the solid builder (its own fidelity check on). A toe
// radius given replaces the one the builder takes from the section's
// catalogue name: an NC1 file states none, so two files of one section are
// built with one (0: square toes). A root radius given replaces the
// header's: a customer's file built with our roots.
Rebuilt rebuild(const QString& text, const QString& mark, bool angled_slot = false,
                std::optional<double> toe = std::nullopt, std::optional<double> root = std::nullopt);
// The area of the cross-section the header of an NC1 text describes, as the
// solid builder makes it (root and toe radii, sloped flanges; no holes,
// cuts or booleans); none for a plate, a round tube, or a text that cannot
// be read back.
std::optional<double> written_section_area(const QString& text, const QString& mark);
// How far the volume a section's rows describe may lie from its solid's,
// as a fraction of the latter, for a section written without the round
// trip.
inline constexpr double NO_CHECK_VOLUME_TOL = 0.02;

// ---------------------------------------------------------------------------
// Volume comparison

// The boolean child: how it is started. The program empty means this
// executable; tests point it at stand-ins.
struct BopChild {
    QString program{};
    std::chrono::milliseconds timeout{std::chrono::seconds(120)};
};

struct Sliver {
    double thickness = 0.0;  // mm
    double volume = 0.0;     // mm3, of that piece
    double total = 0.0;      // mm3, the whole difference
};

struct VolumeComparison {
    double v_in = 0.0;
    double v_out = 0.0;
    std::optional<double> v_common{};
    // The intersection of the two shapes that gave v_common, when it was
    // made in this process (the slivers' differences are taken from it).
    std::shared_ptr<const BOPAlgo_PaveFiller> intersected{};
    // The pieces of both differences, where the comparison was made in
    // parts (compare_in_parts) and no one intersection holds them.
    std::optional<Sliver> slivers{};
};

// Two plates compared in parts: their outer outlines as two prisms, then
// each group of openings whose boxes meet. v_common and the pieces of both
// differences are those of the whole boolean.
struct PartsComparison {
    double v_common = 0.0;
    Sliver sliver{};
    int parts = 0;  // the booleans' groups: the outlines, then each group of openings
};
// Fewer openings than this, of fewer edges together than PARTS_MIN_EDGES,
// are left to one boolean of the whole solids: a few openings of many edges
// each (a drilled hole written as a polygon of hundreds of corners) cost
// one boolean of the whole as many openings do.
inline constexpr size_t PARTS_MIN_HOLES = 32;
inline constexpr size_t PARTS_MIN_EDGES = 256;
// None where the input is not one prism whose cap holds at least min_holes
// openings or openings of min_edges edges in all, the rebuild not a prism
// along the same direction between the same heights, an opening comes
// within 0.05 mm of an outer outline or of another of its own solid, or a
// boolean fails: then the whole solids are compared.
std::optional<PartsComparison> compare_in_parts(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out,
                                                size_t min_holes = PARTS_MIN_HOLES, size_t min_edges = PARTS_MIN_EDGES);
// The two shapes intersected once (in parallel, fuzzy fz when not 0) for
// any boolean between them; none when the kernel fails.
std::unique_ptr<BOPAlgo_PaveFiller> intersect(const TopoDS_Shape& a, const TopoDS_Shape& b, double fz);
// How many intersect() has made in this process (the work the tests count).
long intersections_made();

// Common volume of s_in (argument) and s_out (tool): fuzzy 1e-6 here, then
// 1e-4, 1e-3, 1e-2 in the child, then plain and 1e-7 here; the first
// plausible one counts. When either volume is not positive no common volume
// can be plausible and the ladder is skipped.
VolumeComparison compare(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, const BopChild& child = {});
// Whether a face of the shape is none of plane, cylinder, cone, sphere or
// torus (an ellipse's or a B-spline's surface).
bool free_form_faces(const TopoDS_Shape& s);
// Whether an edge of the shape is no line, circle, ellipse, parabola or
// hyperbola (a B-spline: the intersection of two cylinders as a STEP file
// writes it).
bool free_form_edges(const TopoDS_Shape& s);
// The volume of a shape, by the kernel's Gauss-Kronrod integration where it
// has free-form faces or edges: its plain integration missed a plate
// bounded by a B-spline edge by 0.6 % (its adaptive one by 0.4 %).
double measured_volume(const TopoDS_Shape& s);
// The "--ifc-bop a.bin b.bin fz" mode: prints "VOL " and the common volume
// in its shortest round-trip form, returns 0. Failures propagate.
int bop_cli(const QString& pa, const QString& pb, const QString& fz);
inline constexpr const char* BOP_MODE = nc1::solid::BOP_MODE;
// Registers the "--ifc-bop" argv mode with base::child. Linking this module
// registers it already; an executable that calls base::child::dispatch
// without otherwise using the module calls this first.
void register_bop_mode();

// Silences the modelling kernel's default messenger for the rest of the
// process (every printer removed); failures are ignored.
void quiet_kernel_messages();

// ---------------------------------------------------------------------------
// Slivers

inline constexpr double SLIVER_MM = 0.6;
inline constexpr double SLIVER_MIN_MM3 = 10.0;

// Both differences from one intersection: the one given, else its own.
std::optional<Sliver> sliver_thickness(const TopoDS_Shape& s_a, const TopoDS_Shape& s_b,
                                       const BOPAlgo_PaveFiller* intersected = nullptr);

// ---------------------------------------------------------------------------
// The self-check

struct CheckResult {
    bool ok = false;
    bool parsed = false;
    bool built = false;
    double v_in = 0.0;
    double v_out = 0.0;
    std::optional<double> v_common = 0.0;
    double dev_pct = 0.0;
    double mismatch_pct = 0.0;
    QStringList notes{};
    QStringList warnings{};
    QString error{};
    TopoDS_Shape shape{};
    base::OrderedMap<QString, int> counts{};
    // The largest distance between the two boundaries, where it was measured.
    std::optional<double> surf_dev{};
};

// The measures check calls; tests replace them to reach every verdict.
struct CheckMeasures {
    std::function<VolumeComparison(const TopoDS_Shape&, const TopoDS_Shape&)> compare{};
    // The one comparison of the two shapes (fine: the finer sampling).
    std::function<same::Finding(const TopoDS_Shape& source, const TopoDS_Shape& rebuilt, double fit, bool fine)> same{};
    std::function<std::optional<Sliver>(const TopoDS_Shape&, const TopoDS_Shape&)> sliver_thickness{};
    std::function<nc1::solid::Built(nc1::interpreter::SolidSpec&)> build_solid{};
};

struct CheckOptions {
    // ak, ik, bo as the writer produced them; empty skips the comparison.
    base::OrderedMap<QString, int> expect{};
    bool angled_slot = false;
    double tol_dev = same::ROUNDTRIP_DEV;  // fractions of the input volume
    double tol_mis = same::ROUNDTRIP_MIS;
    bool tapered = false;
    std::optional<Header> header{};
    // The fit of the comparison of shapes: every face of either within
    // surf_tol + surf_extra (mm) of the other's.
    double surf_tol = same::FIT_MM;
    double surf_extra = 0.0;
    // The source's toe radius (0: its toes are square): the rebuild's toes
    // take it rather than the one the section's catalogue name gives (an
    // NC1 states none).
    std::optional<double> toe_r{};
    BopChild child{};
};

CheckResult check(const QString& text, const QString& mark, const TopoDS_Shape& s_in, const CheckOptions& options = {},
                  const CheckMeasures& measures = {});

// The solid the last check rebuilt with the plain reading of its text (no
// angled-slot reading, the program's own builder): the SolidSpec as read
// before the build, as the build left it, and the build. A caller whose
// own reading of a file is an equal SolidSpec (same_build) takes that
// solid rather than build it again: the builder makes its solid of the
// record alone, and a plate of a thousand openings takes seconds.
struct LastRebuild {
    nc1::interpreter::SolidSpec read{};
    nc1::interpreter::SolidSpec built_spec{};
    nc1::solid::Built built{};
};
std::optional<LastRebuild> last_rebuild();
// Whether two readings build one solid: records equal in every figure but
// for the texts that name the part (its name, piece, grade and designation,
// which the builder never reads) and the warnings they carry along; a
// folded plate or a bent tube only as one reading (its plan is compared as
// the same record).
bool same_build(const nc1::interpreter::SolidSpec& a, const nc1::interpreter::SolidSpec& b);

// "Kind: message" of the exception being handled: the error's own kind, the
// kernel class name for a kernel failure, RuntimeError / MemoryError /
// OSError for the others.
QString current_failure();

}  // namespace step2nc1
