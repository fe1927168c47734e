#pragma once
// The input side of the STEP-to-NC1 converter: a STEP file becomes one part
// record per distinct solid, with the number of identical instances, and
// every record gets a file-safe part mark and a quantity.
//
// Per solid: a healing pass (kept only when it stays one solid), the unit
// guard (files evidently written in metres or micrometres are rescaled; the
// metres decision is taken once per file), faces written as B-splines that
// are exact planes, cylinders or cones get their analytic surfaces back,
// the solid is turned outwards, and solids that agree in volume, area and
// principal moments and are congruent by a proper motion merge into one
// record. Leaves of faces only (surface models) are sewn into solids at the
// end. What cannot be converted becomes a record with its reason in
// `reject`.
//
// Lengths are millimetres (the reader makes the kernel convert every file).
// read_step sets the kernel's process-wide unit parameter and uses the
// process-wide document application: one STEP file at a time per process.

#include <array>
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/marks.hpp"
#include "step2nc1/geom.hpp"

class TDF_Label;
class Interface_InterfaceModel;

namespace step2nc1::read {

// One distinct solid of a STEP file.
struct PartRec {
    TopoDS_Shape shape{};   // the processed solid in file coordinates; a reject: the loose faces or null
    QString name{};         // product name: of the part definition, else of the instance
    QString grade{};        // its material's name (the steel grade): of the part definition, else of the instance
    int count = 1;          // identical solids of the file this record stands for
    int index = 0;          // position in the list read_step returns
    QStringList notes{};    // "NOTE: " lines raised while reading
    QStringList warnings{}; // "WARN: " lines raised while reading
    QString reject{};       // why the record cannot be converted; empty when it can
    // The reject is a part of the file the reading could not read (a use an
    // assembly does not place), not a shape refused: an ERROR, not a REJECT.
    bool unread = false;
    // "WARN: " lines where the record disagrees with what its file states
    // (the declared length unit, or a guessed one, against the part's size;
    // an instance folded into the record against its shape): each makes
    // the part SUSPECT, with both figures.
    QStringList witness{};
};

// Texts of a STEP file that are not UTF-8 (a product name written in a
// Windows code page: the kernel would read "Дет8" in Windows-1251 as "ť",
// its digits lost) rewritten as the standard's \X2\ escapes, which the
// kernel decodes. The code page: one the file's header names (1250 to
// 1258, ISO 8859-5), else Windows-1251 where the bytes above 127 stand in
// runs (words of a non-Latin script), else Windows-1252. Empty when every
// text is ASCII or UTF-8.
struct Recoded {
    QByteArray text{};
    QString codec{};  // "cp1251", ...
    int strings = 0;  // texts rewritten
};
std::optional<Recoded> recode_step_texts(const QByteArray& file);

// "STEP file could not be read", "STEP transfer failed".
class ReadError : public base::Error {
public:
    explicit ReadError(const QString& m) : base::Error(m, "RuntimeError") {}
};

// A surface model the sewing refuses ("mesh-like surface model (N faces)").
struct SewRefused : base::ValueError {
    explicit SewRefused(const QString& m) : base::ValueError(m) {}
};

// Reads a STEP file into part records, indices set. A file the kernel must
// not be given (check_step_file) is refused with its cause before it reads
// anything, one the kernel's parser cannot read with the parser's own
// reason (the line and what stands there in place of what belongs).
// Kernel failures leave as base::Error named by the kernel's class.
//
// The length unit the file declares is never overridden: a part whose size
// under it is no steel part's carries a witness line naming both figures.
// Only a file that declares no length unit is scaled by the unit guard,
// and the guessed scale is a witness line too. Every instance folded into
// a record (another placement of the same product or solid, an identical
// solid merged by its key) is held against the record's volume and box;
// one that differs is a witness line.
std::vector<PartRec> read_step(const QString& path);

// The cause the kernel's STEP parser gives for a file it cannot read, in
// plain words: "Undefined Parsing: Line 10: Incorrect syntax: unexpected
// IDENT, expecting ENDSEC or ENTITY" -> "line 9: a reference (#n) where
// ENDSEC; or an instance (#n =) belongs" (the parser counts the line after
// the token). Other texts come back trimmed of the parser's stars; none for
// an empty text.
std::optional<QString> parser_cause(const QString& kernel_text);

// The length units the representation contexts of a parsed STEP model
// declare, each once in the order met ("millimetre", "metre", "inch"); empty
// for a file that declares none.
QStringList declared_length_units(const Interface_InterfaceModel& model);

// ---------------------------------------------------------------------------
// Marks and quantities

using base::ascii_text;
using base::clean_mark;
using base::MarkSet;
using base::unique_mark;

// Whether a product name is one that CAD systems generate ("Body1",
// "Solid", "product-6f2a…", white space …), tested on the name as given.
bool is_generated_name(const QString& name);

// "389_2" -> ("389", 2); "1450" -> ("1450", none).
struct StemMark {
    QString base;
    std::optional<int> qty;
};
StemMark mark_from_stem(const QString& stem);

// The file name of a path without its folders ("/" and "\") and its last
// extension (leading dots start none).
QString file_stem(const QString& path);

struct MarkQty {
    QString mark;
    int qty = 1;
};
// Marks and quantities of the records of the file at path, in record order;
// appends the file-name and quantity notes to the records.
std::vector<MarkQty> name_parts(std::vector<PartRec>& recs, const QString& path);

// ---------------------------------------------------------------------------
// Sewing, healing, unit guard, merge key

// Why the geometry of a shape cannot be a part's, read from its vertices,
// surfaces and curves alone, before any kernel algorithm sees it (one
// would not end on it): a number that is not finite, or a radius, or an
// axis or plane that lies farther from the part than a thousand times its
// own size (a hole cylinder of radius 1E300 in a 150 mm plate). None when
// nothing is absurd.
std::optional<QString> absurd_geometry(const TopoDS_Shape& shape);

// Why the faces of a solid are beyond any algorithm of the kernel (its
// booleans may crash on them): an outline of a face that crosses itself or
// another, an inner outline outside the outer one, outlines that cannot be
// oriented. None for a valid solid, and for faults of tolerance only.
std::optional<QString> damaged_faces(const TopoDS_Shape& sol);

// Size check of a steel part in millimetres, for a file that declares no
// length unit: a largest extent in [0.02, 20) mm reads as metres (x1000),
// above 200000 mm as micrometres (x0.001), each with a warning. file_ext,
// when given, is the largest extent over all solids of the file and takes
// the metres decision instead of the solid's own extent (a small part
// beside large ones is not rescaled); the warning keeps the solid's own
// numbers.
TopoDS_Shape unit_guard(const TopoDS_Shape& sol, QStringList& notes, QStringList& warnings,
                        std::optional<double> file_ext = std::nullopt);

// The smallest and the largest size of a steel part (its largest extent),
// in millimetres.
inline constexpr double PART_MIN_MM = 20.0;
inline constexpr double PART_MAX_MM = 200000.0;

// For a file that declares its length unit (named by `unit`): the witness
// line when the part's size under that unit is no steel part's, with the
// size the unit guard's reading would give; none when it is one. ext is the
// solid's largest extent, file_ext the largest over the file's solids
// (which decides the small side, as the unit guard does).
std::optional<QString> declared_unit_doubt(double ext, double file_ext, const QString& unit);

// What the witness of a folded instance compares: the volume and the
// extents of the solid along its principal axes of inertia (ascending
// moment), measured on its vertices and on points along its edges, so that
// two placements of one solid measure alike. Where two moments agree (a
// square plate, a round bar), the axes in their plane are not fixed: the
// extents there are both the diameter of the solid about the remaining axis;
// where all three agree, all three are its diameter about its centre.
struct Measures {
    double volume = 0.0;
    std::array<double, 3> extents{};
};
Measures measures(const TopoDS_Shape& sol);
// The witness line when `instance` is not `rec` within 0.01 % of the volume
// and 0.05 mm (or 0.01 %) of each extent (same::STEP_COPY_*); none when it is.
std::optional<QString> instance_doubt(const Measures& rec, const Measures& instance);

// Volume, surface area, principal moments ascending.
using StatsKey = std::array<double, 5>;

// Whether b is a by a proper motion: the principal frames (moments
// ascending, right-handed) are matched under the four proper sign choices
// and the face censuses compared (type, area, centroid). A frame with two
// moments equal within 1e-6 cannot be told and counts as congruent.
bool congruent(const TopoDS_Shape& a, const TopoDS_Shape& b);
// Whether b is a's part by the one comparison of shapes: laid on a by their
// principal frames (the four proper sign choices), every face within the
// fit, holes, lengths and end planes as an NC1 states them. For solids whose
// measures agree to same::STEP_COMPARED_REL and that are not congruent: two
// modellings of one part whose figures differ by less than the writer's
// rounding. No frame where two moments agree: not one part.
bool one_part(const TopoDS_Shape& a, const TopoDS_Shape& b);

// ---------------------------------------------------------------------------
// Analytic faces

// Whether a face's surface lies within tol of a plane, a cylinder or a cone
// (tested in that order on samples of the surface and its edges); the
// analytic surface oriented like the face's own, or none.
enum class Canonical { Plane, Cylinder, Cone };
struct Recognised {
    Canonical kind = Canonical::Plane;
    double deviation = 0.0;
    opencascade::handle<Geom_Surface> surface{};
};
std::optional<Recognised> recognise(const TopoDS_Face& face, double tol);

// Faces written as free-form surfaces that are planes, cylinders or cones
// within tol are rebuilt on their own wires (on a copy); the result is kept
// when it is one valid solid whose volume moves by at most
// max(1e-4·V, 2·tol·replaced area) (and less than 2 %), with a note. Else
// the input comes back. Never fails.
TopoDS_Shape canonical_faces(const TopoDS_Shape& sol, QStringList& notes, double tol = 0.002);

}  // namespace step2nc1::read
