#pragma once
// The internal helpers of drawing/diery/ behind diery.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/diery.hpp"

namespace drawing::diery {

// The leaf entities of block `name`, depth first in stored order, INSERT
// references replaced by the entities of their block (untransformed). A
// block already on the current path is not entered again, and the walk
// stops at the drawing guards' depth and entity limits. A missing block
// raises dxf's KeyError when the walk reaches it; `visit` has then seen the
// entities before it. `visit` returning false ends the walk.
void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit);
std::vector<const dxf::entities::Entity*> _ents(const dxf::entities::Document& doc, const QString& name);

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
