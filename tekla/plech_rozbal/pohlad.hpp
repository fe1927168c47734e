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

// Whether a view other than the one at i_s has a solid line.
bool _ine_pohlady_s_plnou_ciarou(const Pohlady& vs, std::size_t i_s);

// Whether a check from position n_k on is about something other than a
// missing face view (does not contain "pohľad na rameno").
bool _kontrola_mimo_ramena(const QStringList& kontrola, qsizetype n_k);

// A copy of section S moved by dy in height, with its lines, arcs and hole
// groups; every other attribute is the section's.
TPohladPtr posunuty_rez(const TPohlad& S, double dy);

// The section profile of a view drawn with thickness t_k (drawn units): its
// solid lines with the arcs cut into chords.
std::optional<profil_rezu::ProfilRezu> profil_pohladu(const TPohlad& tv, double t_k);

}  // namespace tekla::plech_rozbal
