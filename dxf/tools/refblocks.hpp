#pragma once
// The blocks an entity or table entry refers to, as the handles of their
// BLOCK_RECORD entries (the ReferencedBlocks protocol). It reports exactly
// the blocks the library expands for the entity when it measures, draws or
// explodes it:
//   INSERT        its block
//   DIMENSION     its geometry block (also ARC_DIMENSION, LARGE_RADIAL_DIMENSION)
//   ACAD_TABLE    its block (by handle, else by its geometry name)
//   LEADER        the arrow head block of its own dimension style override
//                 (XDATA "ACAD", list "DSTYLE", dimldrblk) when it draws
//                 an arrow head
//   MULTILEADER   the content block, the arrow head block of the entity and
//                 of each leader line
//   DIMSTYLE      the blocks of dimblk, dimblk1, dimblk2 and dimldrblk
//   MLEADERSTYLE  its content block and arrow head block
// Other entities refer to no block. The blocks an entity takes from its
// style (a leader's or dimension's DIMSTYLE, a multileader's MLEADERSTYLE)
// are the style's to report. A handle is reported when the entity names it,
// also when it names nothing that exists.

#include <vector>

#include <QString>

#include "dxf/entities/entity.hpp"

namespace dxf::tools {

bool has_referenced_blocks(const entities::Entity& e);
std::vector<QString> referenced_blocks(const entities::Entity& e);

}  // namespace dxf::tools
