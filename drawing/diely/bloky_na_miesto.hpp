#pragma once
// Blocks read where the sheet shows them.

#include <functional>
#include <vector>

namespace dxf::entities {
class BlockLayout;
class Document;
class Entity;
}  // namespace dxf::entities

namespace drawing::diely {

// Every block that one reference alone places, its content brought to where
// that reference draws it: each entity transformed by the reference's matrix
// (insertion point, scales, rotation, extrusion, the block's base point), the
// block's base point and the reference set to the origin, unscaled and
// unturned, so that the sheet looks the same and a reader of the block's
// entities reads them where the sheet shows them. References inside a block
// so placed follow, to any depth. A block placed by several references, by a
// multiple (MINSERT) or mirroring one, or by a scaling that would change a
// shape, or holding an entity that cannot be transformed, stays as stored.
// Then two groupings an export or a conversion writes are read as the sheet
// draws them, each bounded in depth and in the entities it adds:
// - a block that one reference of the model space places, at the origin
//   once moved, that holds nothing but references and is none of the
//   sheet's objects (`objekt`: a bolt group may hold nothing but its holes'
//   references) is a group (the whole sheet, or one view's objects, grouped
//   in one block): it gives the model space its references in its place, so
//   on down (odkazy_modelu finds them);
// - then a reference inside a block placed in the sheet to a block of drawn
//   entities (the circle of one hole placed at each hole) is replaced by
//   the block's entities where it draws them, within the block holding it.
// A group placed mirrored as the sheet shows it, and one the model space
// still places after that (by several references, as an array, or holding
// what cannot be moved), is named in the document's VLB_SKUPINY_NA_MIESTE
// (drawing/diely/diely.hpp).
// Holds the document's lock; a second call changes nothing.
// Whether a block is one of the sheet's objects, which no reading takes apart.
using ObjektHarku = std::function<bool(const dxf::entities::BlockLayout&)>;
void bloky_na_miesto(dxf::entities::Document& doc, const ObjektHarku& objekt = {});

// The block references of the model space as bloky_na_miesto groups them:
// a reference to a group (a block that holds nothing but references, placed
// by it alone or by others too) stands for the references in it, so on
// down, bounded in depth and in the references it gives; in stored order.
// What tells a sheet by the blocks it places reads these.
std::vector<const dxf::entities::Entity*> odkazy_modelu(const dxf::entities::Document& doc,
                                                        const ObjektHarku& objekt = {});

}  // namespace drawing::diely
