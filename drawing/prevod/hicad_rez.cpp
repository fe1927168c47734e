/*
 * Adapts HiCAD views to the end-cut code in drawing::rezy, which does the actual work. One record
 * is built per view by copying its outline into that code's own view type; the collected records
 * of a part are then evaluated together into its result. No state is kept between calls.
 */
#include "drawing/prevod/hicad_rez.hpp"

#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"
#include "drawing/rezy/lomene.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/rezy/rura.hpp"

namespace drawing::rezy {
// The cut angles written in the current sheet's texts (rezy/pila.hpp, whose
// constants rezy/obrys.hpp repeats, so the two headers cannot meet here).
const std::vector<double>& UHLY_TEXT();
}  // namespace drawing::rezy

namespace drawing::prevod {
namespace hicad_rez {

using namespace drawing::diery;

drawing::rezy::Zaznam zaznam(const QString& vid, const ObrysPohladu& p, const QString& plocha, const QString& ref,
                             const std::optional<std::vector<std::optional<double>>>& posuny, const QString& code,
                             double tf, double h) {
    // Only what is copied here reaches the end record, so a field added to ObrysPohladu needs its
    // own line.
    PohladRezu r;
    for (const auto& c : p.ciary) r.obrys.push_back({c[0], c[1], c[2], c[3]});
    r.x0 = p.x0, r.x1 = p.x1, r.y0 = p.y0, r.y1 = p.y1, r.vyska = p.vyska;
    r.zlomy = p.zlomy;
    r.useky = p.useky;
    for (const auto& o : p.obluky) r.obluky_obrys.push_back({o[0], o[1], o[2], o[3], o[4]});
    r.sedlo = p.sedlo;
    return _zaznam_rezu(vid, r, plocha, ref, posuny, code, tf, h, drawing::rezy::hladac_koncov(),
                        drawing::rezy::sledovac_obrysu());
}

void vyhodnot(Vysledok& r, std::vector<drawing::rezy::Zaznam>& zaznamy) {
    // The context holds a pointer to this local, so it must stay alive until vyhodnot_rezy
    // returns.
    drawing::rezy::ZapisovaceRezov zap(drawing::rezy::zapis_lomenych);
    drawing::rezy::vyhodnot_rezy(r, zaznamy, drawing::rezy::KontextRezov{drawing::rezy::UHLY_TEXT(), &zap});
}

std::vector<double> chybajuce_diery(const std::vector<double>& hrany,
                                    const std::vector<std::pair<double, double>>& diery) {
    // The qualification matters: the bare name would find this function again and recurse without
    // end.
    return drawing::rezy::chybajuce_diery(hrany, diery);
}

}  // namespace hicad_rez
}  // namespace drawing::prevod
