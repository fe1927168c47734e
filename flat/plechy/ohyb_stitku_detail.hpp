#pragma once
// The internal helpers of flat/plechy/ behind ohyb_stitku.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plechy/ohyb_stitku.hpp"

namespace flat::plechy {

// The inner bend radius after the thickness and grade (S355 and stronger
// take the higher column), 2 t beyond the table.
double _r_ohybu(double t, const QString& akost);

// KA rows from a cross-section, y = 0 at the end lying lowest in the front
// view, positions scaled to the label's width, angles signed by face v.
std::vector<drawing::diery::OhybPlechu> _ka_z_prierezu(const tekla::profil_z_pohladov::PrierezPohladov& pr, double t,
                                                       double L, double sirka, const QString& akost);

std::optional<KaZRezu> _ka_z_rezu(const StitokPlechu& st, const std::vector<plochy::Prvky>& sk,
                                  const std::vector<plochy::Rozsah>& rz, double hr, double sirka, double L,
                                  const QString& akost = {});

// A view extent stands under the label: its top below the label and at most
// 15 text heights under it, not wholly left of x − 2 hgt nor right of x + sir.
bool _pod_stitkom(const StitokPlechu& st, const plochy::Rozsah& r);

// A smooth strip: only lines, horizontals at least twice the view's height
// long, verticals only at a horizontal's end (within 0.05).
bool _hladky_pas(const plochy::Prvky& s_, const plochy::Rozsah& rz_);
// Heights (mm, 2 dp, none within 0.05 of another, ascending) of the
// horizontal lines at least a quarter of the view's width long.
std::vector<double> _ciary_pasu(const plochy::Prvky& s_, const plochy::Rozsah& rz_, double mierka);

// The cross-section from the label's view `i` and the smooth strip nearest
// under it (aligned within 0.5 at both sides, above the next label down),
// with that view's index.
std::optional<std::pair<tekla::profil_z_pohladov::PrierezPohladov, int>> _prierez_ohybu(
    const StitokPlechu& st, const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
    const std::vector<plochy::Rozsah>& rz, std::optional<int> i, double hr, double sirka);

}  // namespace flat::plechy
