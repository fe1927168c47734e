/*
 * Maps an entity to the handles of the block records it names, with one switch case per entity
 * type. Handles stored on the entity are passed on without checking that they resolve, while
 * blocks reached by name or through a layout pointer appear only if the lookup finds them. Results
 * keep the order in which they were found, and repeats stay in.
 */
#include "dxf/tools/refblocks.hpp"

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tags/textcodec.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/explode.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::entities;

namespace {

// The null handle "0" means no reference, just like an empty one.
void add_handle(std::vector<QString>& out, const QString& h) {
    if (!h.isEmpty() && h != QLatin1String("0")) out.push_back(h);
}

void add_block(std::vector<QString>& out, const BlockLayout* b) {
    if (b) add_handle(out, b->block_record_handle());
}

}  // namespace

// Decides by type alone, so true still allows an empty list, as for an INSERT whose block is
// missing. Its cases must match those of referenced_blocks.
bool has_referenced_blocks(const Entity& e) {
    switch (e.type()) {
        case TypeId::Insert:
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension:
        case TypeId::AcadTable:
        case TypeId::Leader:
        case TypeId::MultiLeader:
        case TypeId::DimStyle:
        case TypeId::MLeaderStyle: return true;
        default: return false;
    }
}

std::vector<QString> referenced_blocks(const Entity& e) {
    std::vector<QString> out;
    const Document* doc = e.doc();
    switch (e.type()) {
        case TypeId::Insert: add_block(out, e.as<Insert>()->block()); break;
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: add_block(out, e.as<Dimension>()->geometry_block()); break;
        case TypeId::AcadTable: {
            // The block named by handle; when that names no block, the
            // expansion takes the block named by `geometry`.
            const QString h = e.dxf().get_str("block_record_handle");
            add_handle(out, h);
            // With handle FFFF naming no block and geometry "G", the list is FFFF, then G's
            // handle. The comparison keeps a block found by its handle from being listed twice.
            if (const BlockLayout* b = table_block(e); b && b->block_record_handle() != h) add_block(out, b);
            break;
        }
        case TypeId::Leader:
            // Its own style override of the arrow block. The block of its
            // dimension style is reported by the style.
            if (leader_has_arrow(e)) {
                // The cast is only for reading, as nothing is set or committed. has_override comes
                // first because get falls back to the style's value.
                DimStyleOverride ov(const_cast<Entity&>(e));
                if (ov.has_override("dimldrblk_handle")) add_handle(out, to_string(ov.get("dimldrblk_handle")));
            }
            break;
        case TypeId::MultiLeader: {
            add_handle(out, e.dxf().get_str("block_record_handle"));
            add_handle(out, e.dxf().get_str("arrow_head_handle"));
            int ctx = 0;
            std::vector<QString> context_block;
            for (const auto& t : e.raw_tags()) {
                // XDATA starts here, and its group codes have other meanings.
                if (t.code == 1001) break;
                // A code's meaning depends on its place: ctx is 0 outside the context data, 1
                // directly inside it, and 2 from a 302 until 303 or 301. A 341 at ctx 2 is
                // therefore ignored.
                if (t.code == 300 && t.value.rfind("CONTEXT_DATA{", 0) == 0) ctx = 1;
                else if (t.code == 302) ctx = 2;
                else if (t.code == 303) ctx = 1;
                else if (t.code == 301) ctx = 0;
                else if (ctx == 0 && t.code == 345) add_handle(out, to_qstring(t.value));
                else if (ctx == 1 && t.code == 341) add_handle(context_block, to_qstring(t.value));
            }
            out.insert(out.end(), context_block.begin(), context_block.end());
            break;
        }
        case TypeId::DimStyle: {
            static const char* const names[] = {"dimblk", "dimblk1", "dimblk2", nullptr};
            static const char* const handles[] = {"dimblk_handle", "dimblk1_handle", "dimblk2_handle",
                                                  "dimldrblk_handle"};
            for (int i = 0; i < 4; ++i) {
                // A handle that is present wins over the name, even when it is "0" and adds
                // nothing.
                if (e.dxf().has(handles[i])) add_handle(out, e.dxf().get_str(handles[i]));
                else if (names[i] && doc) {
                    QString n = e.dxf().get_str(names[i]);
                    if (!n.isEmpty()) add_block(out, doc->blocks().get(n));
                }
            }
            break;
        }
        case TypeId::MLeaderStyle:
            add_handle(out, e.dxf().get_str("block_record_handle"));
            add_handle(out, e.dxf().get_str("arrow_head_handle"));
            break;
        default: break;
    }
    return out;
}

}  // namespace dxf::tools
