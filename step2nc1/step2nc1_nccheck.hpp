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
#include "step2nc1/step2nc1_cmp.hpp"
#include "step2nc1/step2nc1_driver.hpp"
#include "step2nc1/step2nc1_judge.hpp"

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

// A hole of the facts with its frame-independent position key (distance
// from the nearer end; of a plate also from the nearer long edge).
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
    std::optional<services::dstv_draw::Part> part{};
    std::optional<Facts> facts{};  // none whenever error is set
    QStringList keys{};            // distinct normalised names
    QString error{};               // why reading failed; empty when read
    QStringList used_by{};         // marks of the model parts paired with it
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
// Number texts and wording helpers

// x with at most d decimals (correctly rounded, ties to even on the stored
// double), trailing zeros and a bare point dropped, "-0" kept; a decimal
// comma when sk.
QString _num(double x, int d = 1, bool sk = true);
// _num with "+" before a value above zero.
QString _sgn(double x, int d = 1, bool sk = true);
// Slovak plural: one for 1, few for 2..4, many otherwise.
QString _pl(long long n, const QString& one, const QString& few, const QString& many);
// English: one for 1, many otherwise.
QString _en_pl(long long n, const QString& one, const QString& many);
// "Ø22", "Ø17,5"; a slot "Ø18 × 40" (Slovak) or "Ø18 x 40" (English).
QString _hole_text(const NcHole& h, bool sk = true);

// ---------------------------------------------------------------------------
// Holes

struct HoleMatch {
    std::vector<KeyedHole> only_ours{};    // in the order of a's holes
    std::vector<KeyedHole> only_theirs{};  // in the order served
    bool comparable = true;                // false: plates of another size
};
// Greedy pairing: theirs largest first, each by the nearest free hole of ours
// of the same kind and size (diameter within TOL_DIA, slot lengths within
// 1 mm), made only when the keys lie within TOL_POS.
HoleMatch match_holes(const Facts& a, const Facts& b);

struct HoleGroupKey {
    double d = 0.0;   // to 0.1 mm
    bool slot = false;
    double sl = 0.0;  // a slot's length to 1 mm; 0 for a round hole
};
struct HoleGroup {
    HoleGroupKey key{};
    std::vector<KeyedHole> holes{};
};
// Like holes together; largest diameter first, then shorter slots.
std::vector<HoleGroup> _group(const std::vector<KeyedHole>& holes);
// "x=120 (od najbližšieho konca 120)", short "x=950", a plate "x=40, y=35".
QString _pos(const NcHole& h, double L, bool plate, bool sk = true, bool short_form = false);
// The positions of one group, sorted by x then y, at most limit of them.
QString _positions(const std::vector<KeyedHole>& holes, double L, bool plate, bool sk, int limit = 6,
                   bool short_form = false);
// "PL 10×200", "Ø88.9×4", "Ø20", "200×100×5.6×8.5" (decimal point always).
QString _dims(const Facts& f);

// ---------------------------------------------------------------------------
// Fact differences and notes

struct FactDiffs {
    std::vector<Diff> diffs{};
    std::vector<std::pair<QString, QString>> notes{};  // (Slovak, English)
};
// Ours (a) against theirs (b). The parsed parts are accepted and not read.
FactDiffs diff_facts(const Facts& a, const Facts& b, const services::dstv_draw::Part& part_a,
                     const services::dstv_draw::Part& part_b);

struct ConventionNote {
    QString sk{};
    QString en{};
    QString short_sk{};
    QString short_en{};
};
// A customer solid heavier than the model by what its larger root radius
// predicts; none otherwise.
std::optional<ConventionNote> _convention_note(const Result& res, const Facts& a, const Facts& b,
                                               const services::dstv_draw::Part& part_a,
                                               const services::dstv_draw::Part& part_b, const InvView& inv);
// Slovak wording of a converter's format-limit note (its text after
// "LIMIT:"); a note without a Slovak wording comes back unchanged.
QString _limit_sk(const QString& w);
// One evidence line per language about the solid built from the customer
// file, closed by a clause that follows the verdict; nothing without a
// deviation or an error.
void _solid_evidence(const InvView& inv, PartReport& rep, const QString& judged, bool has_diffs = false);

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
};
using PieceGroup = std::vector<Piece>;

Vec3 _bbox_center(const TopoDS_Shape& shape);
// Right-handed turn by deg about axis 0 (x), 1 (y) or any other value (z).
Mat3 _rot(int axis, double deg);
// shape turned by Rm about its own box centre, that centre put on ref_center.
TopoDS_Shape _place(const TopoDS_Shape& shape, const Mat3& Rm, const Vec3& ref_center);
// Volume of the common (fuzzy 1e-6); 0.0 on any failure.
double _common_vol(const TopoDS_Shape& a, const TopoDS_Shape& b);

struct Aligned {
    TopoDS_Shape shape{};  // the customer solid placed on ours
    double common_frac = 0.0;
};
// The customer solid turned by the best of the turns of the part's frame
// group (4 for profiles, 8 for plates "B", 96 plus a refinement of up to 8 for
// round sections "RO" / "RU"), or none below 90 % common volume. commons, when
// given, receives the number of commons made.
std::optional<Aligned> align(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const QString& code,
                             int* commons = nullptr);

// The solids of a minus b of at least max(min_v, min_frac·V(a)), largest
// first; empty when the cut fails.
std::vector<Piece> pieces(const TopoDS_Shape& a, const TopoDS_Shape& b, double min_v = 15.0,
                          double min_frac = 0.0002);

// Like pieces grouped (diameter, end, sorted size, 5 mm bins of the distance
// from the nearer end), the largest volume × count first.
std::vector<PieceGroup> _group_pieces(const std::vector<Piece>& lst);
// The sentence of one group, without a final full stop.
QString _piece_text(const PieceGroup& grp, bool sk);

struct PieceGroups {
    std::vector<PieceGroup> extra{};    // material the NC removes and the model keeps
    std::vector<PieceGroup> missing{};  // material the NC keeps and the model removes
};
// Both files rebuilt, the customer's laid on ours, cut both ways; evidence
// lines appended to rep. None when either solid cannot be made or the two
// cannot be laid on each other.
std::optional<PieceGroups> _pieces_note(PartReport& rep, const Result& res, const QString& their_path, int lim = 6);

}  // namespace step2nc1::nccheck

// Collection, pairing, the check driver and its reports.
