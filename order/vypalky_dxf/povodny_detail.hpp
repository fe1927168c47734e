#pragma once
// The internal helpers of order/vypalky_dxf/ behind povodny.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/povodny.hpp"

namespace order::vypalky_dxf {

// The sentence about the first of at most four files named like `path` in
// the sibling folders (code-point order, the own folder left out) whose one
// outline matches `obrys` (segment count, |area| within 0.05 %, width and
// height within 0.05 mm) and which has more openings than `n_vnutri`; ""
// when none does or anything fails. The per-run document cache is left as
// it was found. A folder without the exact name takes its single entry of
// that name in another letter case.
QString _povodny_export(const QString& path, const Slucka& obrys, int n_vnutri, PamatSurodencov* pamat = nullptr);

}  // namespace order::vypalky_dxf
