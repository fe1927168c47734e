#pragma once
// The end-cut services as the HiCAD part conversion calls them: the
// per-view end record, the evaluation of a part's end records and the
// holes a side view shows that a part record lacks. Kept apart from the
// view geometry's declarations, whose names differ in meaning.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"

namespace drawing::prevod {
namespace hicad_rez {

using drawing::diery::Vysledok;

// What the end record reads of one HiCAD view (drawn 1:1).
struct ObrysPohladu {
    std::vector<std::array<double, 4>> ciary{};  // outline lines x1, y1, x2, y2
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, vyska = 0.0;
    std::vector<double> zlomy{};
    std::vector<std::pair<double, double>> useky{};
    std::vector<std::array<double, 5>> obluky{};  // outline arcs cx, cy, r, a0, a1
    bool sedlo = false;
};

drawing::rezy::Zaznam zaznam(const QString& vid, const ObrysPohladu& p, const QString& plocha, const QString& ref,
                             const std::optional<std::vector<std::optional<double>>>& posuny, const QString& code,
                             double tf, double h);
// Both end cuts of the part from its views' end records, with the writers
// of this build.
void vyhodnot(Vysledok& r, std::vector<drawing::rezy::Zaznam>& zaznamy);
std::vector<double> chybajuce_diery(const std::vector<double>& hrany,
                                    const std::vector<std::pair<double, double>>& diery);

}  // namespace hicad_rez
}  // namespace drawing::prevod
