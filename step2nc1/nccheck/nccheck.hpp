#pragma once
// The customer-NC check: does an NC file that a detailer or customer
// supplies describe the part of the STEP model it belongs to? The model is
// the reference. Our own NC1 (written by the converter from the model) stands
// for the model; the customer's file is compared with it fact by fact and as
// rebuilt solids, and every finding is worded in Slovak and in English.
//
// - records: one customer file (NcFile), one difference (Diff), one part's
//   result (PartReport), the four statuses and their labels;
// - number texts (_num, _sgn): decimal comma in Slovak, point in English;
// - hole matching, hole groups, positions and section texts;
// - the fact differences (diff_facts) with their texts in both languages;
// - convention, format-limit and solid-evidence notes;
// - the 3D localisation: the customer solid laid on ours (align), the
//   pieces in which they differ (pieces), grouped and worded (_pieces_note).
//
// "Missing" means present in the model and absent from the customer's NC,
// "extra" the reverse; a signed difference is the NC's value minus the
// model's.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <Eigen/Core>
#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "nc1/model.hpp"
#include "step2nc1/cmp.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/judge/judge.hpp"

namespace step2nc1::nccheck {

// ---------------------------------------------------------------------------
// Statuses, labels and tables

inline const QString MATCH = QStringLiteral("MATCH");
inline const QString DIFFERENT = QStringLiteral("DIFFERENT");
inline const QString UNCERTAIN = QStringLiteral("UNCERTAIN");
inline const QString NOT_COMPARABLE = QStringLiteral("NOT_COMPARABLE");

struct Label {
    QString sk{};
    QString en{};
};
// Status -> (Slovak, English): ZHODA / MATCH, ROZDIEL / DIFFERENT,
// NEISTÉ / UNCERTAIN, NEPORIADNE / NOT COMPARABLE.
extern const base::OrderedMap<QString, Label> LABEL;
// Conflict tier -> its English name (CERTAIN, PROBABLE, UNPROVEN): the
// verdict engine's tiers and names (judge::tier_en) as a table.
extern const base::OrderedMap<QString, QString> _TIER_EN;
// Suffixes of customer NC files, compared with the lower-cased file name.
extern const QStringList NC_EXT;  // .nc1 .nc .nc2 .dstv
// Line end of the report files.
inline const QString CRLF = QStringLiteral("\r\n");
// Difference code -> its place in listings; a code not in it comes last.
extern const base::OrderedMap<QString, int> DIFF_ORDER;
inline constexpr int DIFF_ORDER_OTHER = 20;
int diff_place(const QString& code);
// Section type -> number of root fillets along the member.
extern const base::OrderedMap<QString, int> FILLET_K;  // I 4, U 2, L 1, T 2

// ---------------------------------------------------------------------------
// Records

// A hole of the facts with its position key (its place in our frame, a
// hole of theirs as the part's turn that pairs the most places it; see
// step2nc1::pair_holes).
struct KeyedHole : NcHole {
    std::vector<double> key{};
};

// Structured detail of a difference: the holes that found no partner
// (HOLES_MISSING, HOLES_EXTRA). No report prints it.
struct DiffData {
    std::vector<KeyedHole> holes{};
};

struct Diff {
    QString code{};
    QString sk{};
    QString en{};
    QString short_sk{};  // empty: the headline takes sk
    QString short_en{};
    DiffData data{};
};

// One customer NC file as loaded.
struct NcFile {
    QString path{};
    std::optional<nc1::Part> part{};
    std::optional<Facts> facts{};  // none whenever error is set
    QStringList keys{};            // distinct normalised names
    QString error{};               // why reading failed; empty when read
    QStringList used_by{};         // marks of the model parts paired with it
    // What the one NC1 reading says of the file where the part it reads is
    // not the file's whole (a block it does not know, rows it drops, a
    // warning it gives): the notes that make nc1_step call a part
    // incomplete, a header figure it does not take as written and a line it
    // did not take (see reading_doubts). A file of any such note is never a
    // match.
    QStringList reading{};
};

struct PartReport;
// The whole bilingual report text of one part.
QString render(const PartReport& rep);

// The result for one model part.
struct PartReport {
    QString mark{};
    QString step{};
    QString nc_file{};
    QString pairing{};
    QString pairing_note{};
    QString status = NOT_COMPARABLE;
    QString our_status{};
    QString our_profile{};
    QString their_profile{};
    std::vector<Diff> diffs{};
    QStringList notes_sk{};
    QStringList notes_en{};
    QStringList evidence_sk{};
    QStringList evidence_en{};
    QString summary_sk{};
    QString summary_en{};
    QString verdict{};
    QString our_nc1{};
    int qty = 1;
    QString report_path{};
    QString convention_sk{};
    QString convention_en{};
    QString tier{};
    QString judge_code{};
    QStringList limit_sk{};
    QStringList limit_en{};
    QStringList reading{};  // the reading's notes of the customer's file (NcFile::reading)

    QString text() const { return render(*this); }
};

// What the evidence and convention texts read of the comparison's
// invariants and the verdict engine's findings (absent = no value).
struct InvView {
    QString their_err{};                   // why the customer file did not build
    std::optional<double> their_dev_pct{};  // % against the model, as written
    std::optional<double> their_dev0_pct{}; // the same with our root radius
    std::optional<double> ours_dev_pct{};
    std::optional<bool> vol_ok{};           // customer volume within tolerance
    std::optional<double> ang_pct{};        // flat-bar header-angle share
};
// The view of the part comparison's record (a key present without a value
// counts as absent).
InvView inv_view(const judge::PairRecord& inv);

// ---------------------------------------------------------------------------
// Holes

struct HoleMatch {
    std::vector<KeyedHole> only_ours{};    // in the order of a's holes
    std::vector<KeyedHole> only_theirs{};  // in the order served
    bool comparable = true;                // false: plates of another size
};
// The holes step2nc1::pair_holes leaves without a partner.
HoleMatch match_holes(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);

struct HoleGroupKey {
    double d = 0.0;  // to 0.01 mm, as an NC1 states it
    bool slot = false;
    double sl = 0.0;  // a slot's length to 0.01 mm; 0 for a round hole
};
struct HoleGroup {
    HoleGroupKey key{};
    std::vector<KeyedHole> holes{};
};

// ---------------------------------------------------------------------------
// Fact differences and notes

struct FactDiffs {
    std::vector<Diff> diffs{};
    std::vector<std::pair<QString, QString>> notes{};  // (Slovak, English)
};
// Ours (a) against theirs (b). The parsed parts are accepted and not read.
FactDiffs diff_facts(const Facts& a, const Facts& b, const nc1::Part& part_a,
                     const nc1::Part& part_b);

struct ConventionNote {
    QString sk{};
    QString en{};
    QString short_sk{};
    QString short_en{};
};

// ---------------------------------------------------------------------------
// 3D localisation
//
// Solids are rebuilt from NC1 text in the DSTV part frame (x along the part
// from 0, y across centred on 0, z up from 0). Kernel failures inside the
// commons, cuts and hole tests are scored as documented; any other kernel
// failure leaves as base::Error with the kernel's class name.

using Vec3 = Eigen::Vector3d;
using Mat3 = Eigen::Matrix3d;

// One connected piece of the difference of two solids.
struct Piece {
    double v = 0.0;                          // mm3, positive
    Vec3 c = Vec3::Zero();                   // centre of its exact box
    std::array<double, 3> size{0.0, 0.0, 0.0};  // box extents along x, y, z
    double d = 0.0;                          // hole diameter of a round plug, else 0
    bool at_end = false;                     // within 1 mm of an end of the cut solid
    double x = 0.0;                          // from the part start (set by the note)
    double xe = 0.0;                         // from the nearer end
    bool layer = false;                      // over a whole face: a wall of another thickness (set by the note)
};
using PieceGroup = std::vector<Piece>;

struct Aligned {
    TopoDS_Shape shape{};  // the customer solid placed on ours
    double common_frac = 0.0;
};
// The customer solid turned by the best of the turns of the part's frame
// group (4 for profiles, 6 for angles, 8 for plates "B", 96 plus a
// refinement of up to 8 for round sections "RO" / "RU") and laid on ours at
// the part's start (the low
// ends of x together, the box centres together across), or none below 90 %
// common volume. commons, when given, receives the number of commons made.
std::optional<Aligned> align(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const QString& code,
                             int* commons = nullptr);

// The solids of a minus b of at least max(min_v, min_frac·V(a)), largest
// first; empty when the cut fails.
std::vector<Piece> pieces(const TopoDS_Shape& a, const TopoDS_Shape& b, double min_v = 15.0,
                          double min_frac = 0.0002);

struct PieceGroups {
    std::vector<PieceGroup> extra{};    // material the NC removes and the model keeps
    std::vector<PieceGroup> missing{};  // material the NC keeps and the model removes
};

}  // namespace step2nc1::nccheck

// Collection, pairing, the check driver and its reports.

#include <functional>
#include <unordered_map>

#include <QSet>

#include "base/errors.hpp"

namespace step2nc1::nccheck {

// ---------------------------------------------------------------------------
// Names and customer files

// The customer files of the inputs: a folder walked top-down (its own files
// first, sorted by code point, those whose lower-cased name ends with one of
// NC_EXT), a file as named whatever its ending; a missing path is skipped.
QStringList expand_nc(const QStringList& paths);

// One customer file read, its facts made and its keys formed (stem, then
// the header's piece, drawing and order, each _norm'ed, 2 characters at
// least), and what its reading says of it (NcFile::reading). A failure is
// kept as "Kind: message" (message cut to 120 characters); nothing is
// thrown for a bad file.
NcFile load_nc(const QString& path);
// The notes of the one NC1 reading of a part (the parser's and the
// interpreter's, as the SolidSpec gathers them) that make a part
// incomplete, and those on a header figure the reader does not take as
// written (the count of pieces, the length), and every note of a line the
// reading did not take (a mark row's too: unread_line_notes); of a part whose
// SolidSpec is refused only those lines (its rebuild says why).
QStringList reading_doubts(const nc1::Part& part);

// The names under which a part's customer file may be stored, most
// specific first: mark, product name and STEP stem, each whole and then
// its leading pieces cut at "_", "-" and blanks.
QStringList part_keys(const QString& mark, const QString& name, const QString& stem);

// ---------------------------------------------------------------------------
// Pairing by geometry

// (profile and length agree, matched holes, unmatched holes); a pair that
// does not agree scores (false, 0, 99).
struct GeomScore {
    bool agrees = false;
    int matched = 0;
    int unmatched = 99;
    bool operator==(const GeomScore&) const = default;
};

// The readable customer files filed under their length rounded to whole
// millimetres (ties to even); a plate also under its width. Holds
// pointers into the caller's records, which must outlive it.
class Index {
public:
    explicit Index(const std::vector<NcFile>& ncs);
    // The files filed within 1 mm of a's length (and a plate's width),
    // each once: the length value first, offsets -1, 0, +1, load order.
    std::vector<const NcFile*> near(const Facts& a) const;

    std::vector<const NcFile*> all{};
    std::unordered_map<long long, std::vector<const NcFile*>> b{};
};

// ---------------------------------------------------------------------------
// Pairing and the check driver

// One converted model part (or one unreadable STEP file) of a run.
struct PartItem {
    driver::Result res{};
    TopoDS_Shape shape{};
    std::optional<Facts> facts{};
    QStringList keys{};
};

// The file found for an item (a pointer into the files given to
// pair_parts, or null), its kind ("mark", "geometry", "forced" or empty)
// and a note.
struct Pairing {
    const NcFile* nc = nullptr;
    QString kind{};
    QString note{};
};
std::vector<Pairing> pair_parts(const std::vector<PartItem>& items, const std::vector<NcFile>& ncs,
                                bool single_forced = false);

// A run that cannot start: no STEP file, no NC file, or an output folder
// that holds customer files. Nothing has been written.
struct CheckRefused : base::Error {
    explicit CheckRefused(const QString& r) : base::Error(r, "CheckRefused") {}
};

// The per-part comparison as the driver calls it (tests give their own).
using CompareFn = std::function<PartReport(const driver::Result& res, const TopoDS_Shape& shape, const NcFile& nc,
                                           const QString& pairing, bool localise)>;

struct RunOptions {
    bool check = true;
    double snap_angles = 0.0;
    bool localise = true;
    driver::Log log{};           // empty: standard output
    driver::RecordFn convert{};  // empty: convert_record
    CompareFn compare{};  // empty: compare_part
};
// Converts every solid of the STEP inputs, pairs the parts with the
// customer files, compares, and writes <outdir>/report.csv and
// <outdir>/nc_porovnanie/ (one report per part, SUMMARY.txt,
// summary.csv). Throws CheckRefused before writing anything.
std::vector<PartReport> run(const QStringList& step_inputs, const QStringList& nc_inputs, const QString& outdir,
                            const RunOptions& o = {});

// ---------------------------------------------------------------------------
// Report files, console lines, summaries

void write_summary(const std::vector<PartReport>& reports, const std::vector<const NcFile*>& unused,
                   const QString& repdir, double secs, const std::vector<const NcFile*>& unreadable = {});

// ---------------------------------------------------------------------------
// The comparison of one part

// The customer describes a flat bar whose slanted ends are header angles:
// type "B" and |angle| > 0.05 at the web start or end.
bool flat_bar_header_angles(const Facts& b);

PartReport compare_part(const driver::Result& res, const TopoDS_Shape& shape, const NcFile& nc, const QString& pairing,
                        bool localise = true);

}  // namespace step2nc1::nccheck
