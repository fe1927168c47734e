#pragma once
// Pieces of the bent-plate unfolder's face-view search, also used by its
// other phases.

#include <cstddef>
#include <optional>

#include <QStringList>

#include "tekla/profil_rezu.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal {

// The least and greatest x and y over both ends of a view's solid lines;
// none when it has no solid line.
struct KrajePlnych {
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
};
std::optional<KrajePlnych> kraje_plnych(const TPohlad& tv);

// A copy of section S moved by dy in height, with its lines, arcs and hole
// groups; every other attribute is the section's.
TPohladPtr posunuty_rez(const TPohlad& S, double dy);

// The section profile of a view drawn with thickness t_k (drawn units): its
// solid lines with the arcs cut into chords.
std::optional<profil_rezu::ProfilRezu> profil_pohladu(const TPohlad& tv, double t_k);

}  // namespace tekla::plech_rozbal
