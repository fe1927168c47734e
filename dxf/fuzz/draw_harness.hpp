#pragma once
// What the DXF drawing fuzz target does with one input, shared with the test
// that replays its corpus folder (dxf/fuzz/dxf_draw/: our own seeds and the
// inputs that once failed): the input is read (strictly, else by recovery)
// and every layout is drawn through the front end into a back end that
// flattens what it gets (line patterns, hatches, text layout, block
// expansion), and the boxes of the model space's flat entities are taken.
// Entities that cannot be drawn are refused with a DXF error and left out;
// any other exception, a crash, a hang or a run out of memory is a finding.
// So is a broken rule, returned as text:
//   - a flattening adds at most kMaxFlatteningPoints points past the
//     segments of its path;
//   - a hatch gives at most its segment budget of pattern lines;
//   - the fast box of an entity holds its exact box.
// The drawing stops after kMaxDrawn entities drawn or left out of a block's
// expansion, or kMaxSteps steps of it (as the drawing input's budget stops a
// block bomb, and its static guard a MINSERT array of millions of copies
// that leave their entities out or have none); that is no finding.

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "dxf/draw/frontend.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/disassemble.hpp"

namespace dxf::fuzz {

inline constexpr size_t kMaxDrawn = 20000;
// Steps of a block expansion (entities looked at, copies of a MINSERT begun)
// after which a drawing or a walk stops, what it gives counted or not.
inline constexpr size_t kMaxSteps = 100'000;

struct DrawOutcome {
    bool read = false;
    size_t drawn = 0;     // entities through draw_entity
    size_t left_out = 0;  // expansion reports (parts left out, cycles, missing blocks)
    size_t points = 0;   // points of the flattened paths
    size_t lines = 0;    // line segments (hatch patterns, dashes)
    size_t texts = 0;
    size_t boxes = 0;    // flat entities with a box
    bool stopped = false;  // a drawing or the walk for the boxes stopped at a bound
    std::string broken;
};

namespace detail {

struct Stop {};

class FlatteningBackend : public draw::Backend {
public:
    explicit FlatteningBackend(DrawOutcome& out) : out_(out) {}
    void draw_point(const tags::Vec3&, const draw::Properties&) override { ++out_.points; }
    void draw_line(const tags::Vec3&, const tags::Vec3&, const draw::Properties&) override { ++out_.lines; }
    void draw_lines(const std::vector<std::pair<tags::Vec3, tags::Vec3>>& lines, const draw::Properties&) override {
        // The hatch budget, and a little for dashes of one curve.
        if (lines.size() > 2'000'000 + 2 * draw::kMaxPatternRepeats) broken("a hatch gave more lines than its budget");
        out_.lines += lines.size();
    }
    void draw_path(const tools::Path& path, const draw::Properties&) override { flatten(path); }
    void draw_filled_paths(const std::vector<tools::Path>& contours, const draw::Properties&) override {
        for (const tools::Path& p : contours) flatten(p);
    }
    void draw_filled_polygon(const std::vector<tags::Vec3>& points, const draw::Properties&) override {
        out_.points += points.size();
    }
    void draw_text(const tools::TextLine&, const draw::Properties&) override { ++out_.texts; }

private:
    void flatten(const tools::Path& path) {
        const std::vector<tags::Vec3> pts = path.flattening(0.01);
        if (pts.size() > tools::kMaxFlatteningPoints + 3 * path.segments.size() + 2)
            broken("a flattening passed its cap: " + std::to_string(pts.size()) + " points for " +
                   std::to_string(path.segments.size()) + " segments");
        out_.points += pts.size();
    }
    void broken(const std::string& what) {
        if (out_.broken.empty()) out_.broken = what;
    }
    DrawOutcome& out_;
};

class CountingFrontend : public draw::Frontend {
public:
    CountingFrontend(draw::RenderContext& ctx, draw::Backend& backend, draw::Configuration config, DrawOutcome& out)
        : draw::Frontend(ctx, backend, std::move(config)), out_(out) {
        expander().on_steps(1024, [](size_t n) {
            if (n > kMaxSteps) throw Stop{};
        });
    }
    void draw_entity(const entities::Entity& e, const draw::Properties& p) override {
        if (++out_.drawn + out_.left_out > kMaxDrawn) throw Stop{};
        draw::Frontend::draw_entity(e, p);
    }

protected:
    void expansion_reported(const tools::ExpansionReport&) override {
        if (out_.drawn + ++out_.left_out > kMaxDrawn) throw Stop{};
    }

private:
    DrawOutcome& out_;
};

// Does `outer` hold `inner`, within the rounding of their coordinates?
inline bool holds(const geom::BoundingBox& outer, const geom::BoundingBox& inner) {
    const double lo[3] = {outer.extmin.x, outer.extmin.y, outer.extmin.z};
    const double hi[3] = {outer.extmax.x, outer.extmax.y, outer.extmax.z};
    const double ilo[3] = {inner.extmin.x, inner.extmin.y, inner.extmin.z};
    const double ihi[3] = {inner.extmax.x, inner.extmax.y, inner.extmax.z};
    for (int k = 0; k < 3; ++k) {
        const double slack = 1e-9 * (1 + std::fabs(lo[k]) + std::fabs(hi[k]));
        if (!(ilo[k] >= lo[k] - slack) || !(ihi[k] <= hi[k] + slack)) {
            // Non-finite boxes are no statement about containment.
            if (!std::isfinite(ilo[k]) || !std::isfinite(ihi[k]) || !std::isfinite(lo[k]) || !std::isfinite(hi[k]))
                continue;
            return false;
        }
    }
    return true;
}

}  // namespace detail

inline DrawOutcome draw_input(std::string_view in) {
    DrawOutcome out;
    std::unique_ptr<entities::Document> doc;
    try {
        doc = entities::read_bytes(in);
    } catch (const tags::Error&) {
        try {
            doc = entities::recover::read(in).doc;
        } catch (const tags::StructureError&) {
            return out;
        } catch (const tags::EndOfFile&) {
            return out;
        }
    }
    out.read = true;
    draw::Configuration cfg;
    cfg.hatching_timeout = 1.0;
    draw::RenderContext ctx(*doc);
    detail::FlatteningBackend backend(out);
    for (entities::Layout* l : doc->layouts()) {
        detail::CountingFrontend front(ctx, backend, cfg, out);
        try {
            front.draw_layout(*l);
        } catch (const detail::Stop&) {
            out.stopped = true;
            break;
        }
    }
    // The boxes of the flat entities, exact and fast.
    std::vector<const entities::Entity*> top;
    for (entities::Entity* e : doc->modelspace()) top.push_back(e);
    // The walk, too, stops after kMaxDrawn entities given or left out.
    size_t seen = 0;
    tools::Decomposition walk(std::move(top));
    walk.expander().on_report([&](const tools::ExpansionReport&) {
        if (++seen > kMaxDrawn) throw detail::Stop{};
    });
    walk.expander().on_steps(1024, [](size_t n) {
        if (n > kMaxSteps) throw detail::Stop{};
    });
    try {
        while (const entities::Entity* e = walk.next()) {
            if (++seen > kMaxDrawn) break;
            try {
                const tools::Primitive p = tools::to_primitive(*e);
                const geom::BoundingBox exact = p.bbox(), fast = p.bbox(true);
                if (exact.has_data) ++out.boxes;
                if (exact.has_data && (!fast.has_data || !detail::holds(fast, exact)) && out.broken.empty())
                    out.broken = "the fast box of a " + std::string(e->dxftype()) + " does not hold its exact box";
            } catch (const tags::Error&) {
                // invalid curve data is refused, as it should be
            }
        }
    } catch (const tags::Error&) {
        // a reference to a block that does not exist ends the walk
    } catch (const detail::Stop&) {
        out.stopped = true;
    }
    return out;
}

}  // namespace dxf::fuzz
