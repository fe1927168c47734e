#pragma once
// The internal helpers of drawing/diery/ behind diery.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/diery.hpp"
#include "dxf/tools/disassemble.hpp"

namespace drawing::diery {

// The leaf entities of block `name` (drawing::poistka::prejdi_blok): nested
// INSERTs and MINSERT copies replaced by the entities of their blocks where
// they place them, depth first in stored order. A block already on the
// current path is not entered again; nesting or a count past the drawing
// guards' limits is refused (ChybaZlozitosti); a missing
// block raises dxf's KeyError when the walk reaches it, `visit` having seen
// the entities before it. `visit` returning false ends the walk. The list
// form keeps the transformed copies with it.
void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit);
dxf::tools::KeptLeaves _ents(const dxf::entities::Document& doc, const QString& name);

// The row of a normalised name ("HEA200", "UPN0200"), or none.
std::optional<Riadok> _tab(const QString& name);

// The name rules alone; code "?" when none applies.
Meno _dstv_name_en(const QString& profil);

// Number field: two decimals (d), right-aligned to w, |v| < 0.5·10^-d as
// 0.00, suffix glued on. A non-finite v is a base::ValueError.
QString _f(double v, int w = 10, int d = 2, const QString& suf = {});
// The outline without micro-steps and points on a straight line.
Obrys _vycisti_obrys(const Obrys& pts, double tol = 0.05);
// The radius to write for the arc from q to nxt (a half circle a few
// hundredths short becomes exact).
double _polkruh_r(const Bod& q, const Bod& nxt);

}  // namespace drawing::diery
