#pragma once
// The verdict on one pair of NC files of the same part: ours, written by the
// converter from a solid of the STEP model, and theirs, a customer's or
// detailer's file. The model is the truth. Three findings go in: our own
// round-trip check (the converter's Result), the fact comparison of the two
// files, and the evidence from solids (the customer file rebuilt and
// measured against the model, the model's own hole census); one of seven
// verdicts comes out, with its causes, a conflict tier, evidence lines and
// the code of the rule that decided.
//
// - compare_one gathers the comparison and the evidence of one part;
//   it never throws.
// - judge decides; conflict_tier grades a conflict.
// - kinds_of and the small rules sort and read cause texts.
// - step_census counts the holes the model solid itself has.
//
// Causes and evidence are English; the tier values are Slovak words, stored
// and compared exactly.

#include <optional>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include <QSet>
#include <QString>
#include <QStringList>

#include "step2nc1/cmp.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/same/same.hpp"

namespace step2nc1::judge {

// ---------------------------------------------------------------------------
// Tiers of a conflict, strongest proof first.

inline const QString TIER_CERTAIN = QStringLiteral("ISTÝ");            // proved by the model itself
inline const QString TIER_PROBABLE = QStringLiteral("PRAVDEPODOBNÝ");  // 0.6 to 2 % off, holes elsewhere
inline const QString TIER_UNPROVEN = QStringLiteral("NEPREUKÁZANÝ");   // only an outline differs
// 2, 1, 0 for the three tiers; -1 for any other text.
int tier_rank(const QString& tier);
// The English name of a tier: CERTAIN, PROBABLE, UNPROVEN; any other text
// unchanged.
QString tier_en(const QString& tier);

// ---------------------------------------------------------------------------
// Records

// One verdict: "PASS", "EQUIV", "LIMIT", "UNVERIFIED", "CONFLICT",
// "PAIRING" or "FAIL".
struct Verdict {
    QString verdict{};
    QStringList causes{};    // the differences, then the deciding rule's sentence
    QString tier{};          // only for "CONFLICT"
    QStringList evidence{};  // measured evidence lines
    QString code{};          // the deciding rule ("equiv", "holes", "not converted" ...)
    bool operator==(const Verdict&) const = default;
};

// The fact comparison of a pair, in one of three forms: the whole
// comparison of both files; after a failed comparison only `causes` (one
// "compare failed: " text); when our file was not compared only `theirs`
// (or nothing when their file cannot be read).
struct CmpRes {
    QStringList causes{};
    QStringList notes{};
    std::optional<Facts> ours{};
    std::optional<Facts> theirs{};
    bool name_diff = false;

    static CmpRes of(const FileComparison& c);
};

// A key that may be present with no value ("the absent value") as well as
// missing: the outer optional is the key, the inner one its value.
template <class T>
using Slot = std::optional<std::optional<T>>;

// The pair record: the evidence from solids that compare_one gathers, the
// verdict's working values and the wrapper's results. Each member is a key
// of the record; std::nullopt means the key is missing.
struct PairRecord {
    std::optional<QString> their_err{};   // why their file did not rebuild, "" when it did
    std::optional<QString> solid_diff{};  // "solid differs from theirs (V +1.25%, area -0.40%)"
    std::optional<bool> ours_ok{};
    Slot<bool> their_ok{};                // absent value when their file did not rebuild
    std::optional<double> step_volume{};  // mm3 of the model solid
    std::optional<double> their_dev_pct{};
    std::optional<QString> their_dev{};
    std::optional<double> their_dev0_pct{};  // radius neutral
    std::optional<QString> their_dev0{};
    std::optional<bool> same_solid0{};
    Slot<double> ours_dev_pct{};
    std::optional<int> step_holes{};       // full round holes of the model
    std::optional<int> step_part_holes{};  // partial cylinders (slots, split holes)
    std::optional<int> step_cones{};       // countersinks
    std::optional<int> our_holes{};
    std::optional<int> their_holes{};
    // The one comparison of shapes: their file rebuilt (with our radius,
    // the convention aside) laid on ours in the turn of the part's frame
    // that tells them apart least; none where either did not rebuild.
    std::optional<same::Finding> shape{};
    // Written by judge.
    Slot<bool> _vol_ok{};
    std::optional<double> _ang_pct{};
    Slot<int> _step_n_eff{};
    // Written by the verdict wrapper.
    std::optional<QString> tier{};
    std::optional<QStringList> evidence{};
    std::optional<QString> code{};

    // No key set at all (the record of a part whose file was not compared).
    bool empty() const;
};

// ---------------------------------------------------------------------------
// Cause kinds and small rules

// "ENV", "ANG", "HOLES", "CUTS", "SOLID", "OTHER".
using Kinds = QSet<QString>;

inline const QStringList ENV_PREFIX{"type", "plate", "section", "diameter", "wall", "tf", "tw", "length"};
inline const QStringList CUT_PREFIX{"outline", "cut-out", "IK", "AK"};

// The kinds of cause texts; bracketed notes and status lines ("(",
// "SUSPECT", "REJECT", "ERROR") have none.
Kinds kinds_of(const QStringList& causes);
// Allowed percent between the two rebuilt solids: 0.8 (U, T), 0.4 (L),
// 0.15 otherwise.
double tolrel_of(const QString& code);
// The cause of what the one comparison of the shapes found: "shape: the
// faces of theirs lie up to … from those of ours at (…)", ours and theirs
// named so.
QString shape_cause(const same::Finding& f);
// Percent of the model volume that a flat bar (type "B") rebuilt without
// its header end-cut angles carries too much; 0.0 when that does not apply.
double flat_bar_angle_pct(const std::optional<Facts>& theirs, std::optional<double> step_volume);
// no slot, not countersunk
// countersunk ("s")

// ---------------------------------------------------------------------------
// Conflict tier and verdict

// (tier, evidence sentence) of a conflict: holes the model has no cylinder
// or cone for, or a solid 2 % off, are certain; 0.6 % off or holes at other
// places probable; the rest unproven.
std::pair<QString, QString> conflict_tier(std::optional<double> dv_t0, double dv_o, const Kinds& kinds,
                                          bool theirs_holes_ok, bool ours_holes_ok, bool hole_proof, bool ours_ok,
                                          const PairRecord& inv, const std::vector<NcHole>& ho,
                                          const std::vector<NcHole>& ht);

// The verdict on one pair. `meta_tier` is the data set's pairing tier (only
// "B1", a pairing by geometry, changes anything); `known_conflict` a known
// fault of the detailer's file. Writes _vol_ok, _ang_pct and _step_n_eff
// into `inv` unless the part was not converted or nothing differs.
Verdict judge(const driver::Result& res, const CmpRes& cmpres, PairRecord& inv, const QString& meta_tier = {},
              const std::optional<QString>& known_conflict = std::nullopt);

// ---------------------------------------------------------------------------
// Hole census of the model solid

struct HoleCensus {
    std::vector<double> holes_full{};  // diameter of each full hole, 2 decimals
    int part = 0;                      // cylinder groups left partial (slots, split holes)
    int cones = 0;                     // countersink cones
    bool operator==(const HoleCensus&) const = default;
};

// Concave cylinders up to R 150 grouped by axis line and radius (faces
// along the member axis skipped unless plate_like), a full hole per 360
// degrees from 340; concave cones of at least 340 degrees. Kernel failures
// of the walk reach the caller as base::Error.
HoleCensus step_census(const TopoDS_Shape& shape, bool plate_like = false);
// Cylinder faces up to R 60: one hole per face of 350 degrees or more,
// one per two faces of 170 to 190 degrees.
int step_hole_estimate(const TopoDS_Shape& shape);

// ---------------------------------------------------------------------------
// One part against a customer file

struct Comparison {
    CmpRes cmpres{};
    PairRecord inv{};
};

// The fact comparison of our NC1 (res.nc1) with theirs, the fingerprints of
// both rebuilt solids, the one comparison of their shapes, and, when
// something differs, the evidence from the model solid `shape`. Never
// throws: failures show in the maps.
Comparison compare_one(const driver::Result& res, const TopoDS_Shape& shape, const QString& their_path);

}  // namespace step2nc1::judge
