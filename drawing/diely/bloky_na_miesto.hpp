#pragma once
// Blocks read where the sheet shows them.

namespace dxf::entities {
class Document;
}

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
// Holds the document's lock; a second call changes nothing.
void bloky_na_miesto(dxf::entities::Document& doc);

}  // namespace drawing::diely
