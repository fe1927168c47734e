/*
 * Breaks entities down into flat ones and turns those into points, conics and splines from which
 * bounding boxes are computed. Expander keeps a stack of frames, one for each open source of
 * entities: next() serves the top frame, and expand() pushes the content of a reference together
 * with its accumulated matrix. Decomposition drives the two over a list, block_leaves does so for
 * one block within limits, and to_primitive and Primitive::bbox measure what comes out. Virtual
 * copies belong to their frame, so a caller that keeps them has to copy them as KeptLeaves does.
 */
#include "dxf/tools/disassemble.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/py/pynum.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/hatch.hpp"
#include "dxf/tools/textlayout.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

// ---------------------------------------------------------------------------
// Expander

struct Expander::Frame {
    // Block walks a layout, Pointers a list of borrowed entities, and Owned a list of copies that
    // live as long as the frame. MInsert hands out no entity itself: it pushes frames for one grid
    // cell at a time.
    enum Kind { Block, Pointers, Owned, MInsert } kind = Block;
    // Block
    BaseLayout::iterator it, end;
    // Pointers
    std::vector<const Entity*> ptrs;
    // Owned
    std::vector<std::unique_ptr<Entity>> owned;
    // The next index into ptrs or owned, whichever the kind uses.
    size_t i = 0;
    // Takes the entities of this frame to WCS.
    Matrix44 m;
    // Says that m changes nothing, so that entities can be handed out without a copy. It has to be
    // set along with m.
    bool identity = true;
    // The reference that opened the frame; null for a block walked through expand_block().
    const Entity* parent = nullptr;
    // Set only in the frame that is to hold the block on the path. The cell frames of a grid leave
    // it null, else the end of the first cell would take the block off the path while the grid is
    // still open.
    const BlockLayout* block = nullptr;  // registered on the path
    std::shared_ptr<const void> context;
    const Entity* source = nullptr;  // Owned: the stored entity copied
    // MInsert
    const Insert* minsert = nullptr;
    const BlockLayout* mblock = nullptr;
    // Kept apart because the offset of each grid cell goes between the two.
    Matrix44 insert_m, parent_m;
    // r and c name the cell to be opened next.
    int rows = 1, cols = 1, r = 0, c = 0;
    std::vector<const Entity*> attribs;
};

Expander::Expander(OnMissingBlock policy) : policy_(policy) {}
Expander::~Expander() = default;

// These must be the types that expand() handles: a type missing here is handed out as a flat
// entity, and one missing there would vanish from a decomposition.
bool Expander::is_reference(const Entity& e) {
    switch (e.type()) {
        case TypeId::Insert:
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension:
        case TypeId::AcadTable:
        case TypeId::Leader:
        case TypeId::MultiLeader:
        case TypeId::MLine: return true;
        default: return false;
    }
}

void Expander::clear() {
    frames_.clear();
    on_path_.clear();
    last_ = nullptr;
    last_m_ = Matrix44();
    last_ctx_.reset();
    reports_.clear();
    steps_ = 0;
}

// The path set changes only here and in pop(), so it matches the open frames.
void Expander::push(Frame&& f) {
    if (f.block) on_path_.insert(f.block);
    frames_.push_back(std::make_unique<Frame>(std::move(f)));
}

// Destroys the copies of an Owned frame, so pointers handed out from it end here.
void Expander::pop() {
    if (frames_.back()->block) on_path_.erase(frames_.back()->block);
    frames_.pop_back();
}

// The callback hears every report; the stored list stops at kMaxReports so that a bad drawing
// cannot make it grow without bound.
void Expander::report(ExpansionReport r) {
    if (report_fn_) report_fn_(r);
    if (reports_.size() < kMaxReports) reports_.push_back(std::move(r));
}

// Outermost reference first. Neighbouring frames of one reference, such as a grid, its cell and
// the copies made from it, count once.
std::vector<const Entity*> Expander::parents() const {
    std::vector<const Entity*> out;
    for (const auto& f : frames_)
        if (f->parent && (out.empty() || out.back() != f->parent)) out.push_back(f->parent);
    return out;
}

// Each round takes one entity from the top frame, or opens a grid cell, or pops a frame that has
// run out. The loop ends when an entity can be handed out or no frame is left.
const Entity* Expander::next() {
    while (!frames_.empty()) {
        // Counts rounds, not entities, so walking many empty blocks also advances it.
        ++steps_;
        if (steps_fn_ && steps_ % steps_every_ == 0) steps_fn_(steps_);
        Frame& f = *frames_.back();
        const Entity* e = nullptr;
        switch (f.kind) {
            case Frame::Block:
                while (f.it != f.end) {
                    const Entity* c = *f.it;
                    ++f.it;
                    // Attribute definitions are templates; the texts of a reference are its own
                    // attribs, which come through a Pointers frame.
                    if (c->type() != TypeId::AttDef) {
                        e = c;
                        break;
                    }
                }
                break;
            case Frame::Pointers:
                if (f.i < f.ptrs.size()) e = f.ptrs[f.i++];
                break;
            case Frame::Owned:
                if (f.i < f.owned.size()) e = f.owned[f.i++].get();
                break;
            case Frame::MInsert: {
                // With e still null the grid frame is popped below.
                if (f.r >= f.rows) break;
                // The cell is noted before the counters move on. Columns run fastest: 2 rows of 3
                // give (0,0), (0,1), (0,2), (1,0) and so on.
                int r = f.r, c = f.c;
                if (++f.c >= f.cols) {
                    f.c = 0;
                    ++f.r;
                }
                double rot = radians(to_double(f.minsert->dxf().value("rotation"), 0.0));
                double cs = to_double(f.minsert->dxf().value("column_spacing"), 0.0);
                double rs = to_double(f.minsert->dxf().value("row_spacing"), 0.0);
                // The grid turns with the reference: at 90 degrees and a column spacing of 10,
                // column 1 moves from (10, 0) to (0, 10).
                Vec3 off{c * cs, r * rs, 0};
                Vec3 rotated{off.x * std::cos(rot) - off.y * std::sin(rot), off.x * std::sin(rot) + off.y * std::cos(rot),
                             0};
                OCS ocs(to_vec3(f.minsert->dxf().value("extrusion"), {0, 0, 1}));
                // Products apply from left to right: the cell offset first, then the matrix of the
                // surrounding reference.
                Matrix44 shift = Matrix44::translate(ocs.to_wcs(rotated)) * f.parent_m;
                Frame content;
                content.kind = Frame::Block;
                content.it = f.mblock->begin();
                content.end = f.mblock->end();
                content.m = f.insert_m * shift;
                content.identity = content.m.is_identity();
                content.parent = f.minsert;
                content.context = f.context;
                Frame at;
                bool with_attribs = !f.attribs.empty();
                if (with_attribs) {
                    at.kind = Frame::Pointers;
                    at.ptrs = f.attribs;
                    // Attribs already lie in the space of the reference, so they get the cell
                    // offset but not the insert matrix.
                    at.m = shift;
                    at.identity = shift.is_identity();
                    at.parent = f.minsert;
                    at.context = f.context;
                }
                // The frame pushed last is served first, so the attribs of a cell come out before
                // its block content. The continue goes on with the outer loop.
                push(std::move(content));
                if (with_attribs) push(std::move(at));
                continue;
            }
        }
        if (!e) {
            pop();
            continue;
        }
        // A reference is handed out untransformed even under a matrix; last_m_ keeps that matrix
        // for expand(), which passes it on to the content.
        if (f.identity || is_reference(*e)) {
            last_ = e;
            // For a transformed copy the source is the entity it was made from; otherwise it is
            // the entity itself.
            last_src_ = f.kind == Frame::Owned && f.source ? f.source : e;
            last_m_ = f.m;
            last_ctx_ = f.context;
            return e;
        }
        // A flat entity of a transformed block: its virtual copies in WCS.
        Frame copies;
        // The frame keeps its identity matrix because the copies are already in WCS, so later
        // rounds hand them out as they are.
        copies.kind = Frame::Owned;
        copies.parent = f.parent;
        copies.context = f.context;
        // Stays valid while the copies are served, since the frame that holds e lies below this
        // one on the stack.
        copies.source = e;
        transformed_copies(
            *e, f.m,
            [&](std::unique_ptr<Entity> v) {
                copies.owned.push_back(std::move(v));
                return true;
            },
            [&](const Entity& s, const std::string& why) {
                // An entity that cannot be transformed is reported and left out, and the walk goes
                // on.
                report({ExpansionReport::Skipped, &s, {}, why});
            });
        if (!copies.owned.empty()) push(std::move(copies));
    }
    last_ = nullptr;
    last_src_ = nullptr;
    last_ctx_.reset();
    last_m_ = Matrix44();
    return nullptr;
}

// Only tests for a cycle; the block joins the path when its frame is pushed. If A inserts B and B
// inserts A, the second A is refused, while two inserts of B side by side pass because the first
// is popped before the second opens.
bool Expander::enter(const Entity& ref, const BlockLayout* block) {
    if (on_path_.count(block)) {
        report({ExpansionReport::Cycle, &ref, block->name(),
                "the block \"" + block->name().toStdString() + "\" inserts itself"});
        return false;
    }
    return true;
}

// Returns whether a frame was pushed. Only the entity that next() returned last has a known
// matrix; any other is taken as lying in WCS. Expanding a reference therefore has to come before
// the next call of next().
bool Expander::expand(const Entity& e, std::shared_ptr<const void> ctx) {
    Matrix44 m = (&e == last_) ? last_m_ : Matrix44();
    auto missing = [&](const QString& name) {
        std::string msg = "the block \"" + name.toStdString() + "\" of the " + std::string(e.dxftype()) +
                          " entity does not exist";
        if (policy_ == OnMissingBlock::Raise) throw StructureError(msg);
        report({ExpansionReport::MissingBlock, &e, name, msg});
        return false;
    };
    auto block_frame = [&](const BlockLayout* b, const Matrix44& bm) {
        Frame f;
        f.kind = Frame::Block;
        f.it = b->begin();
        f.end = b->end();
        f.m = bm;
        f.identity = bm.is_identity();
        f.parent = &e;
        f.block = b;
        f.context = ctx;
        push(std::move(f));
    };
    switch (e.type()) {
        case TypeId::Insert: {
            auto* ins = e.as<Insert>();
            BlockLayout* b = ins->block();
            if (!b) return missing(ins->name());
            if (!enter(e, b)) return false;
            std::vector<const Entity*> attribs;
            for (Entity* a : ins->attribs()) attribs.push_back(a);
            // The grid frame holds the block on the path until its last cell is done.
            if (ins->is_multi()) {
                Frame f;
                f.kind = Frame::MInsert;
                f.minsert = ins;
                f.mblock = b;
                f.block = b;
                f.insert_m = ins->matrix44();
                f.parent_m = m;
                f.rows = ins->row_count();
                f.cols = ins->column_count();
                f.attribs = std::move(attribs);
                f.parent = &e;
                f.context = ctx;
                push(std::move(f));
                return true;
            }
            // The attribs are pushed after the block, so they come out first, and with m alone
            // because the insert matrix does not apply to them.
            block_frame(b, ins->matrix44() * m);
            if (!attribs.empty()) {
                Frame f;
                f.kind = Frame::Pointers;
                f.ptrs = std::move(attribs);
                f.m = m;
                f.identity = m.is_identity();
                f.parent = &e;
                f.context = ctx;
                push(std::move(f));
            }
            return true;
        }
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: {
            Matrix44 bm = dimension_block_matrix(e) * m;
            // The dimension's own copies are walked instead of a block, so there is nothing to
            // register on the path.
            if (auto* x = dynamic_cast<const DimensionExtra*>(e.extra()); x && x->materialized) {
                Frame f;
                f.kind = Frame::Pointers;
                for (const auto& c : x->content)
                    if (c->type() != TypeId::AttDef) f.ptrs.push_back(c.get());
                f.m = bm;
                f.identity = bm.is_identity();
                f.parent = &e;
                f.context = ctx;
                push(std::move(f));
                return true;
            }
            BlockLayout* b = e.as<Dimension>()->geometry_block();
            // A dimension without a geometry block is no error: nothing is reported or thrown,
            // whatever the policy.
            if (!b || !enter(e, b)) return false;
            block_frame(b, bm);
            return true;
        }
        case TypeId::AcadTable: {
            BlockLayout* b = table_block(e);
            if (!b) return missing(e.dxf().get_str("geometry"));
            if (!enter(e, b)) return false;
            block_frame(b, table_matrix(e) * m);
            return true;
        }
        case TypeId::Leader:
        case TypeId::MultiLeader:
        case TypeId::MLine: {
            Frame f;
            f.kind = Frame::Owned;
            // The pieces are built in the space of the entity and kept by the frame; next()
            // applies m to them like to any stored entity.
            virtual_entities(e, [&](std::unique_ptr<Entity> v) {
                f.owned.push_back(std::move(v));
                return true;
            });
            if (f.owned.empty()) return false;
            f.m = m;
            f.identity = m.is_identity();
            f.parent = &e;
            f.context = ctx;
            push(std::move(f));
            return true;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// Decomposition

Decomposition::Decomposition(std::vector<const Entity*> entities) : top_(std::move(entities)) {}

// Open frames are finished before the next top entity is taken, so the order is depth first: an
// INSERT of two lines followed by a circle gives line, line, circle. Null entries in the list are
// skipped.
const Entity* Decomposition::next() {
    for (;;) {
        const Entity* e = x_.next();
        if (!e) {
            if (i_ >= top_.size()) return nullptr;
            e = top_[i_++];
            if (!e) continue;
        }
        if (Expander::is_reference(*e)) {
            // The result is not needed: a reference that opens nothing simply adds no entities.
            x_.expand(*e);
            continue;
        }
        return e;
    }
}

void recursive_decompose(const std::vector<const Entity*>& entities, const std::function<bool(const Entity&)>& sink) {
    Decomposition d(entities);
    while (const Entity* e = d.next())
        if (!sink(*e)) return;
}

// The frame has no parent, so parents() does not count the walked block, but the block is on the
// path and an insert of itself is found as a cycle.
void Expander::expand_block(const BlockLayout& block, const Matrix44& m, std::shared_ptr<const void> ctx) {
    Frame f;
    f.kind = Frame::Block;
    f.it = block.begin();
    f.end = block.end();
    f.m = m;
    f.identity = m.is_identity();
    f.block = &block;
    f.context = std::move(ctx);
    push(std::move(f));
}

// Only INSERT is opened here; other references are handed to visit as they are. Returning early at
// a limit leaves the entities already visited with the caller.
BlockLeavesEnd block_leaves(const BlockLayout& block, const Matrix44& m, size_t max_depth, size_t max_entities,
                            const LeafVisit& visit, bool skip_cycles) {
    Expander x(Expander::OnMissingBlock::Skip);
    std::optional<BlockLeavesEnd> why;
    x.on_report([&](const ExpansionReport& r) {
        // The first reason is kept. With skip_cycles a cycle sets none, so that insert is left out
        // and the walk goes on.
        if (why) return;
        if (r.kind == ExpansionReport::Cycle && !skip_cycles) why = BlockLeavesEnd{BlockLeavesEnd::Cycle, r.block};
        if (r.kind == ExpansionReport::MissingBlock) why = BlockLeavesEnd{BlockLeavesEnd::MissingBlock, r.block};
    });
    x.expand_block(block, m);
    size_t handed = 0;
    // Bounds the work where blocks hold little or nothing to hand out: 100 entities allow 400
    // steps. The test keeps the product from overflowing.
    const size_t max_steps = max_entities > SIZE_MAX / 4 ? SIZE_MAX : 4 * max_entities;
    while (const Entity* e = x.next()) {
        if (x.steps() > max_steps) return {BlockLeavesEnd::TooMany, {}};
        // With max_depth 3, inserts directly in the walked block (no parents) and those one level
        // below (one parent) are opened; an insert with two parents ends the walk as too deep.
        if (e->type() == TypeId::Insert) {
            // The blocks on the path: the walked one and every reference
            // above this one.
            if (x.parents().size() + 1 >= max_depth) return {BlockLeavesEnd::TooDeep, {}};
            x.expand(*e);
            if (why) return *why;
            continue;
        }
        // Bit 1 of the flags marks an attribute as invisible; it is neither visited nor counted.
        if (e->type() == TypeId::Attrib && (e->dxf().get_int("flags", 0) & 1)) continue;
        // Checked before the visit, so visit never sees more than max_entities.
        if (++handed > max_entities) return {BlockLeavesEnd::TooMany, {}};
        if (!visit(*e, x.source() ? *x.source() : *e)) return {BlockLeavesEnd::Stopped, {}};
    }
    return {};
}

// An entity with neither a layout nor a parent is a virtual copy that goes when its frame is
// popped, so a copy is kept, along with the handle of its source. Others are kept by pointer and
// have to outlive this object.
void KeptLeaves::add(const Entity& e, const Entity& source) {
    if (e.space() || e.parent()) {
        entities.push_back(&e);
        return;
    }
    copies.push_back(e.copy());
    entities.push_back(copies.back().get());
    source_handles.emplace(copies.back().get(), source.handle());
}

// Kept copies answer with the handle of their source, so that results can name an entity of the
// drawing.
QString KeptLeaves::handle(const Entity& e) const {
    const auto it = source_handles.find(&e);
    return it == source_handles.end() ? e.handle() : it->second;
}

// ---------------------------------------------------------------------------
// Primitives

namespace {

Vec3 disassemble_vec(const Entity& e, const char* n, const Vec3& d = {}) { return to_vec3(e.dxf().value(n), d); }

// Every vertex becomes a point, and each bulged segment adds its arc as a conic. Straight segments
// need nothing more, because the box of their ends contains them.
void add_bulged(Primitive& p, const std::vector<Vec3>& ocs_pts, const std::vector<double>& bulges, bool closed,
                const Vec3& extrusion) {
    OCS ocs(extrusion);
    size_t n = ocs_pts.size();
    for (const auto& v : ocs_pts) p.points.push_back(ocs.to_wcs(v));
    if (n < 2) return;
    // A closed outline has one segment more, from the last vertex to the first, which the modulo
    // below wraps to.
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        double b = i < bulges.size() ? bulges[i] : 0.0;
        const Vec3& a = ocs_pts[i];
        const Vec3& c = ocs_pts[(i + 1) % n];
        // Coincident ends define no arc, whatever the bulge.
        if (b == 0 || (c - a).is_null(1e-12)) continue;
        BulgeArc ba = bulge_to_arc(a, c, b);
        if (!is_finite(ba)) continue;  // the segment's ends are points of the primitive all the same
        // The bulge is solved in the plane, so the height is put back from the start vertex.
        p.conics.push_back(EllipseArc::from_arc({ba.center.x, ba.center.y, a.z}, ba.radius, degrees(ba.start_angle),
                                                degrees(ba.end_angle), extrusion));
    }
}

// Boundaries are built in OCS at the hatch elevation and then taken to WCS; is_wcs() spares the
// step when both systems agree.
void add_hatch(Primitive& p, const Entity& e) {
    auto* h = e.as<Hatch>();
    HatchData d = h->data();
    double z = h->elevation();
    Vec3 ext = h->extrusion();
    OCS ocs(ext);
    Matrix44 to_wcs = ocs.matrix();
    for (const auto& bp : d.paths) {
        if (bp.is_polyline()) {
            std::vector<Vec3> pts;
            std::vector<double> bulges;
            for (const auto& v : bp.vertices) {
                pts.push_back({v.x, v.y, z});
                bulges.push_back(v.bulge);
            }
            add_bulged(p, pts, bulges, true, ext);
            continue;
        }
        for (const auto& ed : bp.edges) {
            switch (ed.type) {
                case HatchEdge::Line:
                    p.points.push_back(ocs.to_wcs({ed.start.x, ed.start.y, z}));
                    p.points.push_back(ocs.to_wcs({ed.end.x, ed.end.y, z}));
                    break;
                case HatchEdge::Arc:
                case HatchEdge::Ellipse: {
                    EllipseArc a = edge_arc(ed, z);
                    // An arc without extent has no direction to build from and is left out.
                    if (a.major_axis.magnitude() > 0) p.conics.push_back(ocs.is_wcs() ? a : a.transformed(to_wcs));
                    break;
                }
                case HatchEdge::Spline: {
                    BSpline s;
                    s.degree = ed.degree;
                    for (const auto& c : ed.control_points) s.control_points.push_back({c.x, c.y, z});
                    s.knots = ed.knots;
                    // Weights are taken only when there is one for each control point, as BSpline
                    // requires; otherwise the edge counts as non-rational.
                    if (ed.rational && ed.weights.size() == ed.control_points.size()) s.weights = ed.weights;
                    // Fit points serve only when there are no control points.
                    if (s.control_points.empty() && ed.fit_points.size() >= 2) {
                        std::vector<Vec3> fit;
                        for (const auto& f : ed.fit_points) fit.push_back({f.x, f.y, z});
                        s = BSpline::interpolate(fit, ed.start_tangent, ed.end_tangent);
                    }
                    // Throws for an edge that describes no curve, which ends to_primitive for the
                    // whole hatch.
                    s.validate();
                    p.splines.push_back(ocs.is_wcs() ? s : s.transformed(to_wcs));
                    break;
                }
            }
        }
    }
}

void add_image(Primitive& p, const Entity& e) {
    Vec3 ins = disassemble_vec(e, "insert"), u = disassemble_vec(e, "u_pixel", {1, 0, 0}), v = disassemble_vec(e, "v_pixel", {0, 1, 0});
    Vec3 size = disassemble_vec(e, "image_size", {1, 1, 0});
    // Pixel y runs downwards and pixel centres lie on whole numbers, hence the halves. For a size
    // of 100 by 50, (-0.5, -0.5) becomes ins + v * 50, the upper left corner, and (99.5, 49.5)
    // becomes ins + u * 100.
    auto at = [&](double x, double y) { return ins + u * (x + 0.5) + v * (size.y - 0.5 - y); };
    // Clip boundary vertices in pixel coordinates: 91 count, then 14/24 pairs.
    std::vector<Vec3> verts;
    const auto& tags = e.raw_tags();
    for (size_t i = 0; i + 1 < tags.size(); ++i) {
        // XDATA starts here, and its tags do not belong to the boundary.
        if (tags[i].code == 1001) break;
        if (tags[i].code == 14 && tags[i + 1].code == 24) {
            auto x = base::py::parse_float(tags[i].value), y = base::py::parse_float(tags[i + 1].value);
            if (x && y) verts.push_back({*x, *y, 0});
            ++i;
        }
    }
    // Two vertices are opposite corners of a rectangle, so the other two are filled in.
    if (verts.size() == 2) {
        Vec3 a = verts[0], b = verts[1];
        verts = {a, {b.x, a.y, 0}, b, {a.x, b.y, 0}};
    }
    // Without a usable boundary the outline is that of the whole image.
    if (verts.size() < 3) verts = {{-0.5, -0.5, 0}, {size.x - 0.5, -0.5, 0}, {size.x - 0.5, size.y - 0.5, 0}, {-0.5, size.y - 0.5, 0}};
    for (const auto& q : verts) p.points.push_back(at(q.x, q.y));
}

void add_mesh(Primitive& p, const Entity& e) { p.points = mesh_data(e).vertices; }

bool blank(const QString& s) {
    for (QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

}  // namespace

// Entity types not handled below give an empty primitive, which extents() skips. Curves may throw
// when they cannot be evaluated.
Primitive to_primitive(const Entity& e) {
    Primitive p;
    switch (e.type()) {
        case TypeId::Line:
            p.points = {disassemble_vec(e, "start"), disassemble_vec(e, "end")};
            break;
        case TypeId::Point: p.points = {disassemble_vec(e, "location")}; break;
        case TypeId::Circle:
        case TypeId::Arc:
        case TypeId::Ellipse: {
            EllipseArc a = ellipse_of(e);
            // A curve of zero size still marks a place, so its centre is kept as a point.
            if (a.major_axis.magnitude() > 0) p.conics.push_back(a);
            else p.points.push_back(a.center);
            break;
        }
        case TypeId::Spline:
        case TypeId::Helix: p.splines.push_back(BSpline::from_entity(e)); break;
        case TypeId::LWPolyline: {
            auto* lw = e.as<LWPolyline>();
            std::vector<Vec3> pts;
            std::vector<double> bulges;
            for (const auto& v : lw->vertices()) {
                pts.push_back({v.x, v.y, lw->elevation()});
                bulges.push_back(v.bulge);
            }
            add_bulged(p, pts, bulges, lw->closed(), lw->extrusion());
            break;
        }
        case TypeId::Polyline: {
            auto* pl = e.as<Polyline>();
            if (pl->is_2d_polyline()) {
                std::vector<Vec3> pts;
                std::vector<double> bulges;
                double z = disassemble_vec(e, "elevation").z;
                for (Entity* v : pl->vertices()) {
                    // Bit 16 marks control points of a spline frame, which are not on the drawn
                    // line.
                    if (v->dxf().get_int("flags", 0) & 16) continue;
                    Vec3 l = disassemble_vec(*v, "location");
                    pts.push_back({l.x, l.y, z});
                    bulges.push_back(v->dxf().get_double("bulge", 0.0));
                }
                add_bulged(p, pts, bulges, pl->is_closed(), disassemble_vec(e, "extrusion", {0, 0, 1}));
            } else {
                for (Entity* v : pl->vertices()) {
                    long long f = v->dxf().get_int("flags", 0);
                    // Bit 128 without 64 marks a face record of a polyface mesh, which holds
                    // indexes and no location.
                    if ((f & 128) && !(f & 64)) continue;
                    if (pl->is_3d_polyline() && (f & 16)) continue;
                    p.points.push_back(disassemble_vec(*v, "location"));
                }
            }
            break;
        }
        case TypeId::Solid:
        case TypeId::Trace: {
            OCS ocs(disassemble_vec(e, "extrusion", {0, 0, 1}));
            auto* s = e.as<Solid>();
            // The first three corners are taken in any case, the fourth only when present. These
            // corners are in OCS, those of a 3DFACE below already in WCS.
            for (int i = 0; i < 4; ++i)
                if (s->has_vertex(i) || i < 3) p.points.push_back(ocs.to_wcs(s->vertex(i)));
            break;
        }
        case TypeId::Face3d: {
            auto* s = e.as<Solid>();
            for (int i = 0; i < 4; ++i)
                if (s->has_vertex(i) || i < 3) p.points.push_back(s->vertex(i));
            break;
        }
        case TypeId::Hatch:
        case TypeId::MPolygon: add_hatch(p, e); break;
        case TypeId::Mesh: add_mesh(p, e); break;
        case TypeId::Text:
        case TypeId::Attrib:
        case TypeId::AttDef: {
            TextLine l = layout_text(e);
            // Blank text draws nothing, so its box must not widen the extents.
            if (blank(l.text)) break;
            for (const auto& c : l.box()) p.points.push_back(c);
            break;
        }
        case TypeId::MText: {
            for (const auto& l : layout_mtext(e)) {
                if (blank(l.text)) continue;
                for (const auto& c : l.box()) p.points.push_back(c);
            }
            for (Entity* f : e.as<MText>()->text_frames()) {
                Primitive fp = to_primitive(*f);
                p.points.insert(p.points.end(), fp.points.begin(), fp.points.end());
                p.conics.insert(p.conics.end(), fp.conics.begin(), fp.conics.end());
            }
            break;
        }
        case TypeId::Image:
        case TypeId::Wipeout: add_image(p, e); break;
        case TypeId::Viewport: {
            Vec3 c = disassemble_vec(e, "center");
            double w = e.dxf().get_double("width", 0) / 2, h = e.dxf().get_double("height", 0) / 2;
            // Two opposite corners are enough for a box.
            p.points = {{c.x - w, c.y - h, c.z}, {c.x + w, c.y + h, c.z}};
            break;
        }
        default: break;
    }
    return p;
}

MeshData mesh_data(const Entity& e) {
    MeshData m;
    const auto& tags = e.raw_tags();
    // A count or index that does not parse becomes -1, which makes the loops below run zero times
    // and fails the index test.
    auto integer = [&](size_t i) { return base::py::parse_int(tags[i].value).value_or(-1); };
    size_t i = 0;
    while (i < tags.size() && tags[i].code != 92 && tags[i].code != 1001) ++i;
    if (i >= tags.size() || tags[i].code != 92) return m;
    long long n = integer(i++);
    // Stops at the first tag that is no vertex, so a count larger than the data does no harm.
    for (long long c = 0; c < n && i + 2 < tags.size() && tags[i].code == 10; ++c, i += 3) {
        auto x = base::py::parse_float(tags[i].value), y = base::py::parse_float(tags[i + 1].value),
             z = base::py::parse_float(tags[i + 2].value);
        m.vertices.push_back({x.value_or(0), y.value_or(0), z.value_or(0)});
    }
    if (i >= tags.size() || tags[i].code != 93) return m;
    // Counts the numbers in the list, lengths included: the size 5 with 4, 0, 1, 2, 3 is one face
    // of four vertices.
    long long size = integer(i++);
    long long used = 0;
    while (used < size && i < tags.size() && tags[i].code == 90) {
        long long k = integer(i++);
        ++used;
        std::vector<size_t> face;
        for (long long j = 0; j < k && i < tags.size() && tags[i].code == 90; ++j, ++used) {
            long long v = integer(i++);
            // Indexes outside the vertex list are dropped, so callers can use the faces without
            // checking.
            if (v >= 0 && size_t(v) < m.vertices.size()) face.push_back(size_t(v));
        }
        if (face.size() >= 2) m.faces.push_back(std::move(face));
    }
    return m;
}

// The fast way takes the boxes of control points, which may be larger than the curves; the other
// way follows the curves themselves.
BoundingBox Primitive::bbox(bool fast) const {
    BoundingBox b(points);
    for (const auto& c : conics) {
        if (fast) b.extend(arc_path(c).control_bbox());
        else b.extend(c.bbox());
    }
    for (const auto& s : splines) {
        if (!s.is_rational() && s.degree <= 3) {
            Path p;
            auto pieces = s.bezier_pieces();
            const auto& h = pieces.front().cp.front();
            // The path has to start on the curve, else its default start at the origin would widen
            // the box. Dividing by the fourth component undoes the homogeneous form.
            p.start = {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
            p.add_spline(s);
            b.extend(fast ? p.control_bbox() : p.bbox());
            continue;
        }
        BoundingBox cb;
        for (const auto& piece : s.bezier_pieces())
            for (const auto& h : piece.cp) cb.extend(Vec3{h[0] / h[3], h[1] / h[3], h[2] / h[3]});
        if (fast) {
            b.extend(cb);
            continue;
        }
        // The asked deviation follows the size of the spline: a control box with a diagonal of 100
        // gives 1e-5. The lower limit keeps it above zero when all control points coincide.
        double d = std::max(1e-12, cb.size().magnitude() * 1e-7);
        flatten_bspline(s, d, [&](const Vec3& p) { b.extend(p); });
    }
    return b;
}

BoundingBox bbox::extents(const std::vector<const Entity*>& entities, bool fast) {
    BoundingBox b;
    Decomposition d(entities);
    while (const Entity* e = d.next()) {
        Primitive p = to_primitive(*e);
        if (p.is_empty()) continue;
        BoundingBox pb = p.bbox(fast);
        // An empty box has no corners to add and is left out.
        if (pb.has_data) b.extend(pb);
    }
    return b;
}

}  // namespace dxf::tools
