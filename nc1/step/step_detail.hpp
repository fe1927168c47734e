#pragma once
// The internal helpers of nc1/step/ behind step.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "base/walk.hpp"
#include "nc1/step/step.hpp"

namespace nc1::step {

// Removes every printer of the kernel's default messenger; failures are
// ignored.
void _quiet_occt();

// The section area (mm2) the builder models for a SolidSpec; none for a
// plate, or when the builder cannot be made or measures nothing.
std::optional<double> _section_area(const SolidSpec& spec);

// What a plate's header weight field may be: the plate's mass per square
// metre (its thickness in steel), or per metre of its length at its full
// width; a field within PLATE_WEIGHT_REL of neither is no reading of it.
struct PlateWeights {
    double per_m2 = 0.0;
    double per_m = 0.0;
};
inline constexpr double PLATE_WEIGHT_REL = 0.03;
PlateWeights _plate_weights(const SolidSpec& spec);

std::optional<SolidSpec> _m_radius_choice(nc1::Part& part, const QString& name, const SolidSpec& spec, double kgm,
                                          const QString& relief, bool no_bevel);
std::vector<DimsCandidate> _dims_candidates(const SolidSpec& spec, double kgm);

Result _convert_file(const QString& path, const QString& outdir, bool iges, bool png,
                     const std::optional<QString>& stem, const CutModel* model, bool no_bevel, bool fold = true,
                     bool openings = false);
// The outputs of a finished record under the names of its verdict: a
// complete part's files under its stem, with what an earlier run left of the
// part as not complete removed; a part that is not complete under
// incomplete_stem(stem), beside a complete part's files of that stem, which
// stay, and a note names both.
void _place_outputs(Result& res, const QString& outdir, const QString& stem, bool iges);
void _quantify_tube_bevels(const QString& path, const CutModel* model, Result& res);
// The checks of a finished build, in their order, as notes of the record:
// dropped slivers, cutters that miss, walls off by more than 2 % (and the
// worst wall's deviation), the tube volume check (0.1 %), walls left
// unchecked and a failed wall check.
void _build_checks(const nc1::solid::BuildInfo& info, Result& res);
// The weight per metre a section that weighs `own` is held against where
// a header states `stated` for the catalogue row its name designates: the
// stated one, or, where the row states its section by two weights
// (profiles::prierez::hmotnost_plochy) and the header states one of them,
// the one of the two nearer `own`.
double held_weight(const nc1::interpreter::Profil& row, double stated, double own);
// The round through holes that lie wholly inside a bigger round through
// hole of their face, each named: they cut nothing, and the part the file
// states has them. (A hole in or across an inner contour is named by the
// builder's hold check, in every program.)
QStringList _holes_in_bigger_holes(const SolidSpec& spec);
// The read-back gate: nothing when the file reads back as one solid within
// 0.001 % of the built volume, else the failure's text.
std::optional<QString> _readback_mismatch(int solids, double dev_pct);
bool _step_roundtrip_ok(const TopoDS_Shape& shape, const QString& mark);

// Converts the files one by one into `results`; output names unique in the
// batch (`used` holds every name handed out). An entry of `found` (beside
// `files`, when given) with a cause is not converted: its record names it.
void _convert_loop(const QStringList& files, const QString& outdir, const BatchOptions& options,
                   QHash<QString, int>& used, QSet<QString>& taken, std::vector<Result>& results,
                   const std::vector<base::WalkEntry>& found = {});
void _safe_log(const Log& log, const QString& msg);

}  // namespace nc1::step
