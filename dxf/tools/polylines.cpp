/*
 * Finds flat polylines that end on their own first vertex and rewrites a document so that these
 * are closed by flag and 2D POLYLINEs become LWPOLYLINEs. vrcholy_2d decides which POLYLINEs
 * qualify and reads their vertices, and na_prvom tests for the repeated vertex; the query and the
 * rewrite share both, so they agree on what counts as closed.
 */
#include "dxf/tools/polylines.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "dxf/entities/entities.hpp"

namespace dxf::tools {

using entities::Entity;
using entities::LwVertex;
using entities::TypeId;

namespace {

// A 2D polyline's vertices as an LWPOLYLINE holds them; none for a
// polyline of another kind.
std::optional<std::vector<LwVertex>> vrcholy_2d(const entities::Polyline& p) {
    // Fitted polylines are refused as a whole, and one fitted or frame vertex further down refuses
    // the polyline too, so no partial vertex list is returned.
    if (!p.is_2d_polyline() || (p.flags() & (entities::Polyline::kCurveFit | entities::Polyline::kSplineFit)))
        return std::nullopt;
    std::vector<LwVertex> out;
    // A vertex without a width of its own takes the polyline's default, which has to be resolved
    // here because LwVertex carries explicit widths.
    const double sirka0 = p.dxf().get_double("default_start_width", 0.0),
                 sirka1 = p.dxf().get_double("default_end_width", 0.0);
    for (const Entity* v : p.vertices()) {
        // A vertex made by fitting or a spline's frame point is no corner.
        if (v->dxf().get_int("flags", 0) & (1 | 8 | 16)) return std::nullopt;
        const tags::Vec3 l = v->dxf().get_vec3("location");
        out.push_back({l.x, l.y, v->dxf().get_double("start_width", sirka0), v->dxf().get_double("end_width", sirka1),
                       v->dxf().get_double("bulge", 0.0)});
    }
    return out;
}

// Four vertices are the least, so that three remain once the repeated one is dropped: (0,0),
// (1,0), (1,1), (0,0) becomes a closed triangle, while a line going out and back stays open.
bool na_prvom(const std::vector<LwVertex>& v, double tol) {
    if (v.size() < 4) return false;
    const LwVertex &a = v.front(), &b = v.back();
    return std::isfinite(a.x) && std::isfinite(a.y) && std::hypot(a.x - b.x, a.y - b.y) <= tol;
}

// The attributes the polyline draws with, which an LWPOLYLINE holds too.
const std::vector<const char*>& SPOLOCNE() {
    static const std::vector<const char*> v{
        "layer",       "linetype",        "color",          "lineweight",       "ltscale",
        "invisible",   "paperspace",      "true_color",     "color_name",       "transparency",
        "shadow_mode", "material_handle", "plotstyle_enum", "plotstyle_handle", "visualstyle_handle",
        "thickness",   "extrusion"};
    return v;
}

}  // namespace

// False for a polyline already closed by its flag, even when its last vertex repeats the first.
bool closed_by_vertex(const Entity& e, double tol) {
    if (const auto* lw = e.as<entities::LWPolyline>()) return !lw->closed() && na_prvom(lw->vertices(), tol);
    if (const auto* p = e.as<entities::Polyline>()) {
        const std::optional<std::vector<LwVertex>> v = vrcholy_2d(*p);
        return v && !p->is_closed() && na_prvom(*v, tol);
    }
    return false;
}

size_t one_polyline_form(entities::Document& doc, double tol) {
    size_t n = 0;
    // The walk goes over a snapshot because the loop adds and replaces entities in the same block.
    for (entities::BlockLayout* b : doc.blocks())
        for (Entity* e : b->snapshot()) {
            if (auto* lw = e->as<entities::LWPolyline>()) {
                if (lw->closed() || !na_prvom(lw->vertices(), tol)) continue;
                std::vector<LwVertex> v = lw->vertices();
                // No segment leaves the last vertex of an open polyline, so its bulge and widths
                // draw nothing. The vertex before it keeps its own, which now shape the closing
                // segment.
                v.pop_back();
                lw->set_points(v);
                lw->dxf().set("flags", (long long)(lw->dxf().get_int("flags", 0) | 1));
                ++n;
                continue;
            }
            const auto* p = e->as<entities::Polyline>();
            if (!p) continue;
            std::optional<std::vector<LwVertex>> v = vrcholy_2d(*p);
            if (!v || v->size() < 2) continue;
            bool zavreta = p->is_closed();
            if (!zavreta && na_prvom(*v, tol)) v->pop_back(), zavreta = true;
            entities::AttrList a;
            // Only attributes actually set are carried over, so the others stay unset on the new
            // entity.
            for (const char* k : SPOLOCNE())
                if (e->dxf().has(k)) a.emplace_back(k, e->dxf().get(k));
            // A POLYLINE stores its elevation as a point, of which the LWPOLYLINE takes just z.
            a.emplace_back("elevation", p->dxf().get_vec3("elevation").z);
            entities::LWPolyline* nova = b->add_lwpolyline(*v, zavreta, a);
            if (p->flags() & entities::Polyline::kContinuousLinetype)
                nova->dxf().set("flags", (long long)(nova->dxf().get_int("flags", 0) | 128));
            // Its XDATA, which ends the polyline's own tags.
            std::vector<tags::RawTag>& ciel = nova->raw_tags_for_update();
            bool xdata = false;
            // Once a 1001 is met the flag stays true, so that tag and all after it are copied.
            // This comes before replace_entity, while e is still in place to be read.
            for (const tags::RawTag& t : e->raw_tags())
                if ((xdata = xdata || t.code == 1001)) ciel.push_back(t);
            b->replace_entity(e, nova);
            ++n;
        }
    return n;
}

}  // namespace dxf::tools
