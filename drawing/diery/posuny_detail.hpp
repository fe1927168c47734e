#pragma once
// The internal helpers of drawing/diery/ behind posuny.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/posuny.hpp"

namespace drawing::diery {

// One attempt; `medzery` admits an unknown real x for a dimension point in
// the middle of a break gap.
RieseniePosunov _posuny_riesenie(const PohladUseky& p, double dlzka, bool medzery);

// The dimension-chain solver (retaz_kot.hpp) in the form the length rule reads.
RetazRiesenie _retaz_riesenie(const std::map<int, std::pair<double, double>>& kotvy, const std::vector<HranaKoty>& koty,
                              const std::function<std::optional<double>(int)>& geo);

// The part length (value, uncertainty) from the view's dimensions along the
// most precise chain from the left end to the right end, or none. An empty
// `retaz` is the dimension-chain solver itself.
std::optional<std::pair<double, double>> _dlzka_z_kot(const PohladUseky& p, const RetazKot& retaz = {});
// The description's length within the dimension's rounding, the dimension's
// (to 0.01) within that plus the production tolerance, else none.
std::optional<double> _dlzka_podla_kot(double popis, double kota, double neistota);
// Real x of a drawn point near end i (0 left, else right).
double _x_pri_konci(const PohladUseky& p, const std::optional<ZoznamPosunov>& posuny, int i, double xd);
// Whether drawn x lies within TOL_USEKU of a point of a horizontal dimension.
bool _je_okotovana(const PohladUseky& p, double x, const std::vector<double>& vsetky_x = {});

}  // namespace drawing::diery
