#pragma once
// The internal helpers of ifc2nc1/group/ behind group.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/group/group.hpp"

namespace ifc2nc1::group {

// The volume tolerance (%) widened by the documented limits the notes name,
// in note order: a sized limit raises it to |size| + IFC_LIMIT_MARGIN_PCT,
// an unsized note beginning "LIMIT:" sets IFC_LIMIT_UNSIZED_PCT while none
// is known (step2nc1/same/tolerance.hpp). Nothing: no limit.
std::optional<double> _limit_tolerance(const QStringList& warnings);
// "PASS", "LIMIT", "DEV" or "ERR" for a volume deviation (%) and the
// largest distance between the faces of the rebuild and the solid (mm); a
// missing value gives "DEV".
QString _score(std::optional<double> dev, std::optional<double> err, const QStringList& warnings);

// Why a written part whose rebuild matched the solid it was compared with is
// still not the model's part, or empty: its volume v_nc1 (mm3) farther than
// FILL_MAX_PCT from the model's own solid v_own when pockets were filled,
// or farther than QUANTITY_MAX_PCT from the model's NetVolume or Weight
// quantity (a "CHECK: " note).
QString _model_conflict(double v_nc1, double v_own, bool filled, const model::IfcPart& rep);

// The NC1 at `path` rebuilt with its root / corner radius set to 0.00 from
// a private temporary copy, compared with `ifc_solid`: (volume deviation %,
// the error _fit_error gives). Nothing when the header radius is below
// 0.05 mm. Reading, building and comparing failures reach the caller; the
// copy is removed in every case. The toes take the model's radius `toe_r` (0: square).
std::optional<std::pair<double, double>> _radius_free(const QString& path, const TopoDS_Shape& ifc_solid,
                                                      const GroupSeams& seams = {},
                                                      std::optional<double> toe_r = std::nullopt);
// The one comparison of shapes of a rebuilt NC1 with the IFC solid it was
// written from: the rebuild registered onto the solid (seams.reg, else
// register_) and laid on it in that pose or turned by a half-turn symmetry,
// at the fit TOL_ERR (widened by same::REGISTERED_REL of the widest width);
// M maps the rebuild onto the solid (x_ifc = M·x_nc).
geom::SameShape _rebuilt_same(const TopoDS_Shape& nc_solid, const TopoDS_Shape& ifc_solid, const GroupSeams& seams);
// The error a verdict reads from that comparison: the largest distance
// between the two, infinite where it found a hole of either alone.
double _fit_error(const geom::SameShape& r);

// The placement record of every instance (guid, world = W·T·Fm row by row);
// rotated copies (another signature) are registered onto `rep_raw`.
// Messages go to row.warnings.
std::vector<base::Json> _instance_worlds(const driver::Ctx& ctx, driver::Row& row,
                                         const std::vector<model::IfcPart>& insts, const model::Mat4& Fm,
                                         const std::optional<TopoDS_Shape>& rep_raw, const GroupSeams& seams = {});
// Keeps the row's shape in its output frame under <outdir>/_work when shapes
// are kept (brep, ref_brep, step_brep), then sets the row's placements.
void _keep_shape(const driver::Ctx& ctx, driver::Row& row, const TopoDS_Shape& ifc_solid, const model::Mat4& Finv,
                 const std::vector<model::IfcPart>& insts, const std::optional<model::Mat4>& F = std::nullopt,
                 const std::optional<TopoDS_Shape>& alt = std::nullopt,
                 const std::optional<TopoDS_Shape>& rep_raw = std::nullopt,
                 const std::optional<TopoDS_Shape>& ref = std::nullopt, const GroupSeams& seams = {});

// The STEP pipeline's rebuild of a part failed by its own figures: its volume
// deviation or face mismatch (%) beyond the least tolerances it holds a part
// to. A SUSPECT whose figures are within them came from another verdict.
inline constexpr double STEP_REBUILD_DEV_PCT = step2nc1::same::ROUNDTRIP_DEV_PCT;
inline constexpr double STEP_REBUILD_MIS_PCT = step2nc1::same::ROUNDTRIP_MIS_PCT;
bool _step_rebuild_failed(const step2nc1::driver::Result& res);

// The witness check of a written part, before its verdict: "CHECK: " notes
// for what the model states and the part disagrees with (openings or holes
// the part lacks, named in `lost`; a material that names no steel; a size
// no steel part has in the file's length unit, or no unit; an instance of
// the quantity whose volume, box or registration is not the mark's), and a
// "WARN: " note when the instances were not compared. Registrations it had
// to make go into ctx.fits.
QStringList _witness(driver::Ctx& ctx, const std::vector<model::IfcPart>& insts, const TopoDS_Shape& rep_raw,
                     const QStringList& lost, const GroupSeams& seams = {});
// The "CHECK: " note for a part whose box (mm, largest first) does not fit
// the file's declared unit (mm per unit; nothing: none declared), or empty.
QString _unit_witness(const std::optional<double>& unit_mm, const std::array<double, 3>& box,
                      const QString& unit_damage = {});

// Moves the row's NC1 file into <outdir>/suspect (or back into <outdir>/nc1),
// replacing a file of that name, and points row.nc1 at it. A refused rename
// leaves everything in place and appends a WARN note.
void _move_suspect(const driver::Ctx& ctx, driver::Row& row, bool back = false);

}  // namespace ifc2nc1::group
