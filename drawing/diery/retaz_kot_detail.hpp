#pragma once
// The internal helpers of drawing/diery/ behind retaz_kot.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/retaz_kot.hpp"

namespace drawing::diery {

// The number of decimal places value v shows, 0 to 4 (4: four or more).
int _desatinne(double v);

// `ia` when the dimension with drawn feet a, b and value val measures its
// own drawn distance at s mm per drawn unit (val > 0 and
// | |b - a|·s - val | <= _neistota(val)); none otherwise.
std::optional<int> _ina_pata(int ia, double a, double b, double val, double s);

// Drawn positions of the nodes to create before the feet of all vertical
// dimensions are assigned: the feet of dimensions shorter than tol (drawn)
// that measure their drawn distance, a foot skipped when a node already lies
// within a quarter of that dimension's drawn length.
std::vector<double> _paty_kratkych(const std::vector<YKota>& koty, double tol, double s);

// The dimensioned node (zero or one row of uzly_kot, which is sorted by
// drawn coordinate) to which drawn y q belongs: a row within 0.02 mm of q
// (the nearest, the first on a tie), else the first row closer than tol.
std::vector<UzolKot> _uzol_kot(const std::vector<UzolKot>& uzly_kot, double q, double tol, double s = 1.0);

// The solver. `koty` order breaks ties. `krok` (absent or 0: none) rounds
// the position of an unanchored group. Changes none of its arguments.
ChainSolution _retaz_kot(const std::map<int, NodeValue>& kotvy, const std::vector<ChainDimension>& koty,
                         const ChainGeo& geo, std::optional<double> krok = std::nullopt);

// The contradiction message: "x≈{v:g}: kóty si odporujú viac, než dovolí
// zaokrúhlenie (o {rozdiel:.2f} mm)".
QString _text_rozporu(double v, double rozdiel);

}  // namespace drawing::diery
