#pragma once
// The internal helpers of flat/kresba/ behind premietanie.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/premietanie.hpp"

namespace flat::kresba {

Premietanie _premietanie(const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rozsahy,
                         const QString& code, double h, double b, double tw, double tf, double m);

// The front view of a column of aligned views of height h (±1.5 mm) in an
// undecided inch drawing: neighbours on both sides beat one side, then the
// highest index; none without a candidate.
std::optional<int> _celny_v_stlpci(const std::vector<plochy::Rozsah>& rozsahy, double h, double m);

// Third-angle views moved to first-angle places: every view aligned with the
// front view (edges within 1.0) wholly above or below it is translated to
// the other side at the same gap, its dimensions with it (every member of a
// dimension kept but its y). New lists; the inputs are unchanged. `pk` is
// indexed like `sk` (a shorter list counts as views without dimensions).
std::pair<std::vector<plochy::Prvky>, std::vector<std::vector<plochy::Kota>>> _na_europske(
    const std::vector<plochy::Prvky>& sk, const std::vector<std::vector<plochy::Kota>>& pk,
    const std::vector<plochy::Rozsah>& rozsahy, int celny);

// The faces ("o", "u", "h", in this order) that a drawing without any hidden
// edge leaves unseen, so that their holes and cut-outs are drawn nowhere;
// empty when there is nothing to report.
QStringList _neurcene_plochy(const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rozsahy,
                             const QString& code, double h, double b, double tw, double tf, double m);

}  // namespace flat::kresba
