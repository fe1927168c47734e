#pragma once
// The internal helpers of step2nc1/read/ behind read.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/read/read.hpp"
#include "step2nc1/same/tolerance.hpp"

namespace step2nc1::read {

// The name attribute of a document label, none without one.
std::optional<QString> _name_of(const TDF_Label& label);

// clean_mark(base + "_" + k) when that keeps the suffix, else the cleaned
// base cut to make room for it: always a new mark for a new k.
QString _suffixed(const QString& base, int k);

// The solids of a shape; a shape without solids but with faces is sewn at
// 1e-4 mm and its closed shells of more than 1 mm³ become solids (with a
// note). More than 5000 faces: SewRefused.
std::vector<TopoDS_Solid> _solids_or_sew(const TopoDS_Shape& shape, QStringList& notes);

// The shape fixer's result on a copy when it is exactly one solid (and, for
// a valid input, keeps the volume within 1e-4); else the input. Never fails.
// For an invalid input, DAMAGE (when given) receives damaged_faces of the
// result.
TopoDS_Shape _heal(const TopoDS_Shape& sol, QStringList& notes, std::optional<QString>* damage = nullptr);

StatsKey _stats_key(const TopoDS_Shape& sol);
// Every component within tol · max(|a|, |b|, 1).
bool _same(const StatsKey& k1, const StatsKey& k2, double tol = same::STEP_STATS_REL);

}  // namespace step2nc1::read
