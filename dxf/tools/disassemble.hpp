#pragma once
// Lazy expansion of block references and other composite entities, the
// decomposition of entities into flat entities, their primitives and
// bounding boxes.
//
// Expansion walks one element at a time and builds no list of the expanded
// entities: memory does not grow with the size of the expansion, and a
// caller that counts what it is given can stop a block bomb at any moment
// (by not asking for more, or by throwing). It keeps its own stack, so deep
// nesting cannot overflow the call stack, and it never enters a block that
// is already being expanded on the current path: a block that inserts
// itself, directly or through others, is expanded once per path and the
// reference that would close the cycle is reported instead.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QString>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/curves.hpp"

namespace dxf::tools {

// A reference that was not expanded, or an entity left out of an expansion.
struct ExpansionReport {
    enum Kind { Cycle, MissingBlock, Skipped };
    Kind kind = Skipped;
    const entities::Entity* entity = nullptr;  // valid while the walk lasts
    QString block;                   // the block's name (cycles, missing blocks)
    std::string reason;
};

// The expansion engine. Entities come out of next() one at a time; calling
// expand() on the entity just returned (or on any entity of the top level)
// makes the following calls of next() walk its content first, depth first,
// in the order the library's virtual entities have: an INSERT's attached
// ATTRIBs, then its block's entities (ATTDEF skipped); every copy of a MINSERT
// in row and column order; a DIMENSION's geometry block; an ACAD_TABLE's
// block; the parts of a LEADER, MULTILEADER or MLINE.
//
// Entities of a block come as they are stored when their transformation is
// the identity, else as transformed virtual copies in WCS (references too
// are returned as stored, with the transformation kept for their own
// expansion). An entity returned stays valid until the next call of next().
class Expander {
public:
    enum class OnMissingBlock { Raise, Skip };
    explicit Expander(OnMissingBlock policy = OnMissingBlock::Raise);
    ~Expander();
    Expander(const Expander&) = delete;
    Expander& operator=(const Expander&) = delete;

    // Whether expand() applies to the entity's type.
    static bool is_reference(const entities::Entity& e);

    // The next entity of the content being walked, or null when all is
    // walked.
    const entities::Entity* next();
    // Walks the content of `reference` next. Returns false (and walks
    // nothing) when it has no content, when its block is already being
    // expanded on the current path (reported as a cycle) or, with the Skip
    // policy, when its block does not exist; with the Raise policy a missing
    // block raises StructureError. `context` is handed back by context() for
    // every entity of this content.
    bool expand(const entities::Entity& reference, std::shared_ptr<const void> context = {});
    // Walks the entities of `block` next, transformed by `m`, as a reference
    // of it would place them (no attributes); the block counts as being
    // expanded on the path.
    void expand_block(const entities::BlockLayout& block, const geom::Matrix44& m = geom::Matrix44(),
                      std::shared_ptr<const void> context = {});

    // The context of the content the last returned entity belongs to.
    const std::shared_ptr<const void>& context() const { return last_ctx_; }
    // The stored entity the last returned one is a transformed copy of
    // (the entity itself where it comes as stored).
    const entities::Entity* source() const { return last_src_; }
    // The references the last returned entity was expanded from, outermost
    // first (before expand() is called on it).
    std::vector<const entities::Entity*> parents() const;
    size_t depth() const { return frames_.size(); }
    // The transformation from the last returned entity's coordinates to WCS.
    const geom::Matrix44& matrix() const { return last_m_; }

    // Reports (cycles, missing blocks, entities left out). At most `limit`
    // are kept; the callback sees every one.
    void on_report(std::function<void(const ExpansionReport&)> f) { report_fn_ = std::move(f); }
    const std::vector<ExpansionReport>& reports() const { return reports_; }
    // Steps of the walk since clear(): every entity looked at, every copy of
    // a MINSERT begun (the copies of an empty block too, which give nothing).
    // The callback sees the count every `every` steps; a caller that bounds
    // its work may stop the walk there by throwing.
    size_t steps() const { return steps_; }
    void on_steps(size_t every, std::function<void(size_t)> f) {
        steps_every_ = every ? every : 1;
        steps_fn_ = std::move(f);
    }
    void clear();

private:
    struct Frame;
    void push(Frame&& f);
    void pop();
    void report(ExpansionReport r);
    bool enter(const entities::Entity& ref, const entities::BlockLayout* block);

    OnMissingBlock policy_;
    std::vector<std::unique_ptr<Frame>> frames_;
    std::unordered_set<const entities::BlockLayout*> on_path_;
    const entities::Entity* last_ = nullptr;
    const entities::Entity* last_src_ = nullptr;
    geom::Matrix44 last_m_;
    std::shared_ptr<const void> last_ctx_;
    std::function<void(const ExpansionReport&)> report_fn_;
    std::vector<ExpansionReport> reports_;
    size_t steps_ = 0;
    size_t steps_every_ = 1;
    std::function<void(size_t)> steps_fn_;
    static constexpr size_t kMaxReports = 1000;
};

// The flat entities of a list of entities: every composite entity expanded
// recursively (block references with their attached ATTRIBs, MINSERT copies,
// dimensions, tables, leaders, multileaders, multilines); everything else
// as it is. A block reference whose block does not exist raises
// StructureError when the walk reaches it.
class Decomposition {
public:
    explicit Decomposition(std::vector<const entities::Entity*> entities);
    // The next flat entity, or null at the end; valid until the next call.
    const entities::Entity* next();
    Expander& expander() { return x_; }

private:
    std::vector<const entities::Entity*> top_;
    size_t i_ = 0;
    Expander x_;
};

// The same as a walk with a callback; the callback returns false to stop.
void recursive_decompose(const std::vector<const entities::Entity*>& entities,
                         const std::function<bool(const entities::Entity&)>& sink);

// How a walk of a block's leaves ended.
struct BlockLeavesEnd {
    enum Kind { Done, Stopped, TooDeep, TooMany, Cycle, MissingBlock } kind = Done;
    QString block;  // the block of a cycle or the missing one
};

// The leaf entities of `block` as its drawing shows them, depth first in
// stored order: every nested block reference (INSERT) replaced by its
// visible attached ATTRIBs and the entities of its block, each copy of a
// MINSERT array in turn, all under the transformation the references
// compose (`m` placing the block itself); other entities as they are
// (dimensions, leaders and tables are not expanded). An entity comes as it
// is stored where its transformation is the identity, else as a transformed
// copy valid while `visit` runs (handed with the stored entity it copies,
// else with itself). The walk stops, saying why, at a reference
// that would put more than `max_depth` blocks on the path (`block` itself
// counted), after `max_entities` entities handed on (or four times as many
// steps, MINSERT copies of empty blocks included), at a block that inserts
// itself (with `skip_cycles` the reference that would close the cycle is
// passed over instead) or at a reference whose block does not exist;
// `visit` returning false stops it too.
using LeafVisit = std::function<bool(const entities::Entity& leaf, const entities::Entity& source)>;
BlockLeavesEnd block_leaves(const entities::BlockLayout& block, const geom::Matrix44& m, size_t max_depth,
                            size_t max_entities, const LeafVisit& visit, bool skip_cycles = false);

// Leaves kept past the walk: an entity stored in the document by its
// pointer, a transformed copy as a copy of its own that answers to the
// handle of the stored entity it was made from.
struct KeptLeaves {
    std::vector<const entities::Entity*> entities;
    std::vector<std::unique_ptr<entities::Entity>> copies;
    std::unordered_map<const entities::Entity*, QString> source_handles;
    void add(const entities::Entity& e, const entities::Entity& source);
    // The handle of a kept leaf: its own, a copy's source's.
    QString handle(const entities::Entity& e) const;
};

// The measurable geometry of one flat entity: points, conic arcs and splines
// in WCS.
struct Primitive {
    std::vector<tags::Vec3> points;
    std::vector<EllipseArc> conics;
    std::vector<BSpline> splines;

    bool is_empty() const { return points.empty() && conics.empty() && splines.empty(); }
    // The exact box of the geometry, or with `fast` the box of the Bézier
    // control points of its curves (never smaller than the exact box).
    geom::BoundingBox bbox(bool fast = false) const;
};

// LINE, POINT; ARC, CIRCLE, ELLIPSE, SPLINE, HELIX as curves; LWPOLYLINE and
// POLYLINE (arcs of bulges, mesh vertices); SOLID, TRACE, 3DFACE corners;
// HATCH and MPOLYGON boundaries; MESH vertices; TEXT, ATTRIB, ATTDEF as their
// line box and MTEXT as the boxes of its lines (of its linked columns too)
// with its text frame; IMAGE and WIPEOUT frames;
// VIEWPORT; anything else empty. Invalid curve data raises ValueError.
Primitive to_primitive(const entities::Entity& e);

// The vertices and faces (vertex indices) of a MESH.
struct MeshData {
    std::vector<tags::Vec3> vertices;
    std::vector<std::vector<size_t>> faces;
};
MeshData mesh_data(const entities::Entity& mesh);

namespace bbox {
// The union of the boxes of the primitives of the decomposed entities.
geom::BoundingBox extents(const std::vector<const entities::Entity*>& entities, bool fast = false);
}  // namespace bbox

}  // namespace dxf::tools
