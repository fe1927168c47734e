#pragma once
// The conversion of one mark of an IFC model: the representative's exact
// solid, bolt holes from the fastener axes (over several instances when the
// union is asked for), blind pockets of plates filled, bent members refused,
// recognition and NC1 writing by the STEP pipeline, the model data written
// into the NC1 header, the self-check of the written NC1 against the IFC
// solid with its verdict, and the kept shape with the world placement of
// every instance.
//
// The STEP pipeline, the NC1 rebuild and the header patch are reached
// through GroupSeams, so that the road can be exercised with stand-ins; an
// empty member means the real one.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <TopoDS_Shape.hxx>

#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/header.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "ifc2nc1/model/model.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/read.hpp"

namespace ifc2nc1::group {

// --- seams -----------------------------------------------------------------------

// The STEP pipeline for one solid: recognition, the NC1 file under `outdir`
// and its own rebuild check (step2nc1::convert_record).
using ConvertRecordFn = std::function<step2nc1::driver::Result(
    step2nc1::read::PartRec& rec, const QString& mark, int qty, const QString& src, const QString& outdir, bool check)>;
// The solid an NC1 file describes (build_nc_solid).
using NcSolidFn = std::function<lib::NcSolid(const QString& path)>;
// The NC1 text with its header completed from the model (patch_header).
using PatchHeaderFn = std::function<QString(const QString& text, const QString& mark, int qty, const QString& grade,
                                            const QString& order, const QString& drawing, const QString& ifc_profile,
                                            step2nc1::driver::Result& res, QStringList& notes)>;
// The exact solid of one instance's IFC product (part_solid of its el).
using PartSolidFn = std::function<geom::PartSolid(const model::IfcPart& part)>;
// Rigid registration of `ours` onto `theirs` (register_).
using RegisterFn = geom::RegisterFn;
// The shanks that pierce the representative (empty: `bolt_hits`).
using BoltHitsFn = std::function<geom::BoltHits(const TopoDS_Shape& sol, const model::Mat4& part_world,
                                                const geom::BoltList& bolts, double min_vol, geom::ShankCache* cache)>;

struct GroupSeams {
    PartSolidFn part_solid;
    ConvertRecordFn convert_record;
    NcSolidFn nc_solid;
    PatchHeaderFn patch_header;
    RegisterFn reg;
    BoltHitsFn bolt_hits;
};

// --- verdict -----------------------------------------------------------------------

// The NC1 rebuilt through `nc_solid`, unchanged; without it by
// build_nc_solid, the toes with the source's radius (`toe_r`, 0: square).
lib::NcSolid G_nc_solid(const QString& path, const NcSolidFn& nc_solid = {},
                        std::optional<double> toe_r = std::nullopt);

// --- bolt holes over the instances ----------------------------------------------------

struct CollectedHits {
    std::vector<geom::BoltHit> hits;  // merged, in the representative's local frame
    int used = 1;               // instances whose hits were computed
    int untested = 0;           // shanks of the representative whose overlap could not be measured
    std::vector<int> fasteners;  // the fasteners of every hit before the merge
};
// The bolt hits of the representative's solid `sol`; with the union on and
// the representative's signature known, also of further instances up to
// the 40th (identity for equal signatures, the inverse registration for
// rotated copies within 0.3 mm), merged.
CollectedHits collect_bolt_hits(const driver::Ctx& ctx, const model::IfcPart& rep,
                                const std::vector<model::IfcPart>& insts, const TopoDS_Shape& sol,
                                const TopoDS_Shape& rep_raw, const GroupSeams& seams = {});

// --- kept shapes and placements -----------------------------------------------------------

// --- one mark ---------------------------------------------------------------------------

// Empty for a straight member; otherwise why a straight DSTV profile cannot
// describe it (the largest principal extent below 93 % of the stated length).
QString bent_reason(const model::IfcPart& rep, const TopoDS_Shape& sol);

// The self-check of a written NC1 against the IFC solid: verdict, notes,
// status and folder, then the kept shape and the placements. The notes of
// the witness check follow the check's own; a "CHECK: " among them makes
// an accepted part SUSPECT (and keeps a SUSPECT one there), a "WARN: " an
// OK part WARN.
void self_check(const driver::Ctx& ctx, driver::Row& row, step2nc1::driver::Result& res,
                const std::vector<model::IfcPart>& insts, const TopoDS_Shape& ifc_solid,
                const TopoDS_Shape& exact_solid, const TopoDS_Shape& rep_raw,
                const std::optional<TopoDS_Shape>& ref_solid, const GroupSeams& seams = {},
                const QStringList& witness = {});

// One mark (or geometry sub-group) to at most one NC1 file and exactly one
// row; never throws for the mark's own failures. The four-argument form
// fits ShardSteps::convert.
driver::Row convert_group(driver::Ctx& ctx, const QString& mark, const std::vector<model::IfcPart>& insts,
                          const QString& name);
driver::Row convert_group(driver::Ctx& ctx, const QString& mark, const std::vector<model::IfcPart>& insts,
                          const QString& name, const GroupSeams& seams);

}  // namespace ifc2nc1::group
