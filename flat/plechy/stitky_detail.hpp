#pragma once
// The internal helpers of flat/plechy/ behind stitky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plechy/stitky.hpp"

namespace flat::plechy {

// Square and rectangular tubes and flat bars of a profile label in the
// converter's notation ("TRČTV120x5" → "SHS120x120x5", "TROBD120x80x5" →
// "RHS120x80x5", "PL60x5" → "PL5*60"); any other name unchanged.
QString _profil_zorvand(const QString& p);

// Whether a stripped text is a position text beside a label: two to six
// digits and at most one letter.
bool _je_pozicia(const QString& orezany);

// The estimated width of a label in drawing units: 0.6 × hgt × (characters
// of t, plus those of poz and 2 when there is a position).
double _sirka_stitku(const StitokPlechu& st);

// Views paired with profile labels by position and drawn length: each view
// to the nearest profile label starting over it (10 hgt to the left, 2 hgt
// to the right), labels whose length matches the view's width at their
// scale first, within 60 text heights (a label below counts 1.2 times).
PridelPohladov _pohlady_profilov(const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
                                 const std::vector<plochy::Rozsah>& rz);
// Views paired with profile labels by an overall horizontal dimension
// spanning the view (±1.0) whose value is the label's length (±1.0 mm),
// labels above the view's middle first, then the vertically nearest.
PridelPohladov _pohlady_podla_koty(const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
                                   const std::vector<plochy::Rozsah>& rz, const std::vector<plochy::Kota>& koty);

}  // namespace flat::plechy
