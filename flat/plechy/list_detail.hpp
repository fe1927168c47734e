#pragma once
// The internal helpers of flat/plechy/ behind list.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plechy/list.hpp"

namespace flat::plechy {

long long _chyby_dielov(const std::vector<Vysledok>& rs, const SluzbyPlechov& s = sluzby_plechov());

// The better of `rs` and the readings with the label's scale applied late,
// one per chain value; `_vlb_mierka_neskoro` and `_vlb_retaz` are false
// afterwards, also when a reading fails.
std::vector<Vysledok> _diel_mierka_neskoro(const QString& path, dxf::entities::Document& doc, const plochy::Texty& tx_c,
                                           const std::vector<plochy::Prvky>& geo_c, const plochy::Jedn& jedn,
                                           bool len_eur, std::vector<Vysledok> rs,
                                           const std::vector<bool>& retaze = {false},
                                           const SluzbyPlechov& s = sluzby_plechov());

// Round tubes only: drawn steps of at most 1.5 mm at the ends moved onto the
// main outline and their joints dropped; (views, largest step in mm).
std::pair<std::vector<plochy::Prvky>, double> _bez_stupna_rury(const StitokPlechu& st,
                                                               const std::vector<plochy::Prvky>& geo_c);

// The label's views without smooth strips whose height is neither h nor b
// of the section (only with two views or more, a scale, a known section and
// a kept view that matches); (views, heights in mm of those left out).
std::pair<std::vector<int>, std::vector<double>> _bez_cudzich_pohladov(const StitokPlechu& st,
                                                                       const std::vector<plochy::Prvky>& sk,
                                                                       const std::vector<plochy::Rozsah>& rz,
                                                                       const std::vector<int>& cast);

ProfilZoStitku _profil_zo_stitku(const QString& path, dxf::entities::Document& doc, const plochy::Texty& texty,
                                 const std::vector<StitokPlechu>& stitky, const StitokPlechu& st,
                                 const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rz,
                                 const plochy::Jedn& jedn, bool len_eur, const std::optional<std::vector<int>>& cast,
                                 const SluzbyPlechov& s = sluzby_plechov());

// The sheet's own parts table (the rows of `riadky` a drawn table gave)
// held against the records of its labels in `out` (or of its headings,
// whose positions are `predpona` and the row's mark): a row whose count,
// plate thickness or length differs from its part's, or whose figure is no
// figure, is that part's error naming both; a row of no part of the sheet is
// a manual record of its own. `z_uctu`: the sheet's account holds the
// table after any reader: a row of no record is the account's to name, and
// a record is named as a part, whichever reader gave it. A row named on its
// part already is not named again. A part the table lists in no row is
// named (drawing::diery::mimo_tabulky) but where `diely_mimo` is false (a
// reader that holds its own lists against its parts).
void _proti_tabulke(std::vector<Vysledok>& out, const std::vector<plochy::RiadokTabulky>& riadky,
                    const std::optional<QString>& predpona = std::nullopt, bool z_uctu = false, bool diely_mimo = true);

std::vector<Vysledok> _list_plechov(const QString& path, dxf::entities::Document& doc, const plochy::Texty& texty,
                                    const std::vector<StitokPlechu>& stitky, const plochy::Jedn& jedn = {},
                                    bool len_eur = false, const SluzbyPlechov& s = sluzby_plechov());

}  // namespace flat::plechy
