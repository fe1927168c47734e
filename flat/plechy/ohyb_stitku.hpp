#pragma once
// Bent plates of label sheets: written to NC1 as the developed blank with
// one bend line (KA row) per bend. The inner radius from the thickness and
// grade; bend lines from a cross-section rebuilt from two views along the
// plate, or from a section view drawn under the label, whose centre-line
// radius is solved so that the developed width equals the label's width.
// The cross-section from two views: the second view under the label's view,
// smooth strips (long horizontal lines, verticals only at their ends) and
// their line heights.

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "flat/plechy/stitky.hpp"
#include "tekla/profil_z_pohladov.hpp"

namespace flat::plechy {

// KA rows, description and the view's index from a section view under the
// label; none when no view under it reads as a bent section whose radius
// fits the label's width, or when the radius would make the bends overlap.
struct KaZRezu {
    std::vector<drawing::diery::OhybPlechu> ka;
    QString popis;
    int pohlad = 0;
};

}  // namespace flat::plechy
