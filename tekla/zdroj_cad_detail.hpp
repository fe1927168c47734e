#pragma once
// The internal helpers of tekla/ behind zdroj_cad.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/zdroj_cad.hpp"

namespace tekla {

const std::vector<TextProgramu>& _TEXTY();

// The texts that may belong to the title block, in walk order: TEXT values
// and raw MTEXT contents of every layout, and of the blocks that paper-space
// layouts insert (one level). The walk ends when `dalej` returns false or
// after more than `limit` entities of the layouts themselves.
void _texty_peciatky(const dxf::entities::Document& doc, const std::function<bool(const QString&)>& dalej,
                     int limit = 4000);

}  // namespace tekla
