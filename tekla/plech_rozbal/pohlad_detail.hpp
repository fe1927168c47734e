#pragma once
// The internal helpers of tekla/plech_rozbal/ behind pohlad.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/pohlad.hpp"

namespace tekla::plech_rozbal {

// Whether a view other than the one at i_s has a solid line.
bool _ine_pohlady_s_plnou_ciarou(const Pohlady& vs, std::size_t i_s);

// Whether a check from position n_k on is about something other than a
// missing face view (does not contain "pohľad na rameno").
bool _kontrola_mimo_ramena(const QStringList& kontrola, qsizetype n_k);

}  // namespace tekla::plech_rozbal
