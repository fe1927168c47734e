#pragma once
// The internal helpers of drawing/prevod/ behind prvky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <cstdint>

#include "drawing/prevod/prvky.hpp"

namespace drawing::prevod {

// Both ends of a tube view from its silhouette lines at y0 and y1: no value
// when either silhouette has no line (or the view has no height).
std::optional<std::pair<TvarKonca, TvarKonca>> _konce_rury(const Ciary& segs, double y0, double y1);

std::array<SedloKruh, 2> _sedlo_z_krivky(const Ciary& segs, double x0, double x1, double y0, double y1);

// `tetivy_od`: the lines from this one on are chords of arcs; a group of
// two lines between the same two ends is a window when one of them is a
// chord and the other is not (an arc closed by its chord).
std::pair<std::vector<Okno>, Ciary> _okna_z_ciar(const Ciary& nepouzite,
                                                 const std::vector<std::pair<double, double>>& obluky,
                                                 double tol = 0.05, std::size_t tetivy_od = SIZE_MAX);

// An angle leg's outline with the notches that stand on its heel line
// written in from the heel edge, and the unused lines without theirs.
// box = (x0, x1, y0, y1); s mm per drawn unit; t the leg thickness, mm.
// No value when s is not positive.
std::optional<std::pair<Obrys, Ciary>> _zarezy_pri_pate(const Obrys& body, const Ciary& nepouzite,
                                                        const std::array<double, 4>& box, double s, double t,
                                                        double tol = 0.02);

// (edge index, drawn distance) when line q is the second edge of a weld
// bevel on a straight edge of the outline: parallel, inside within the
// thickness plus 0.5 mm, spanning between the two straight neighbours.
std::optional<std::pair<int, double>> _ukos_hrany(const Ciara& q, const Obrys& body, double s, double t,
                                                  double tol = 0.02);

// The per-view end record of one HiCAD view: both ends with real x, the
// real x of every vertical or oblique outline edge outside the break bands,
// a tube's saddles, the number of outline arcs, an I or U web view's flange
// ranges and a plate's or angle's face outline (views without breaks).
drawing::rezy::Zaznam _zaznam_rezu(const QString& vid, const PohladRezu& p, const QString& plocha, const QString& ref,
                                   const Posuny& posuny, const QString& code, double tf, double h,
                                   const HladacKoncov& koniec_v_pohlade, const SledovacObrysu& obrys_plochy);

}  // namespace drawing::prevod
