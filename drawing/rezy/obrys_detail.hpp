#pragma once
// The internal helpers of drawing/rezy/ behind obrys.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/obrys.hpp"

namespace drawing::rezy {

// The drawn lines split at their T-junctions (end points of other lines or
// arcs lying inside a line, strictly within tol of it), pieces shorter than
// tol in both axes dropped; and the arcs as arc edges, whole, in input order.
std::pair<Ciary, std::vector<HranaObluka>> _priprav(const Ciary& segs, const std::vector<Oblk>& obluky, double tol);

// The walk from start to ciel, arriving at start in direction d_in: at every
// fork the sharpest right turn (doprava) or left turn, never straight back
// while another way exists, never horizontally along a height of zakaz_y.
// A closed walk (uzavrety) does not arrive at its start before it has moved.
// No value on a dead end or after krokov steps without arrival.
std::optional<Chod> _chod(const Ciary& rozd, const std::vector<HranaObluka>& hrany_obl, Bod2 start, Bod2 d_in,
                          bool doprava, Bod2 ciel, double tol, const std::vector<double>& zakaz_y = {},
                          bool uzavrety = false, int krokov = 400);

std::optional<Kruh> _kruh3(Bod2 a, Bod2 b, Bod2 c);

void _prepocet_oblukov(std::vector<Bod2>& pts, std::vector<double>& rads,
                       const std::vector<std::optional<Bod2>>& stredy, const std::vector<std::optional<Tetiva>>& kresba,
                       const std::vector<bool>& zalom, double tol);

// A walk's points merged into a drawn point list (x, y, r): chords and kinked
// edges on a neighbouring arc's circle absorbed into the arc, collinear
// joints dropped (with a scale mm, joints within 0.1 mm first); prepocet
// recomputes the radii of kinked arcs. H is accepted for the callers' sake.
Obrys _zluc(const std::vector<Bod2>& pts, const std::vector<double>& rads,
            const std::vector<std::optional<Bod2>>& stredy, double tol, double H, bool prepocet = false,
            std::optional<double> mm = std::nullopt, bool ostro = false);

// True when the vertical end line at x runs across y0..y1 with only short
// empty gaps (at most max_medzera of the height together, nothing touching
// the line at a gap's edge).
bool _koniec_s_medzerou(const Ciary& segs, double x, double y0, double y1, double tol, double max_medzera = 0.12);

}  // namespace drawing::rezy
