/*
 * Answers which entities a plot leaves out and why, and deals with entities whose normal points
 * away from the viewer. unprinted walks the layouts and blocks, asking Vrstvy about layers and
 * looking into a referenced block where the reference's own layer is not enough. face_viewer
 * changes the document by mirroring such entities, and in_drawing_plane tests a single one.
 * Attributes that cannot be read are mostly taken as harmless defaults, so one damaged entity does
 * not stop a walk.
 */
#include "dxf/tools/printed.hpp"

#include <cmath>
#include <exception>
#include <optional>
#include <unordered_map>

#include "base/py/pytext.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/schema.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/transform.hpp"

namespace dxf::tools {

using entities::BlockLayout;
using entities::Entity;
using entities::TypeId;

namespace {

// The entities a plot can show; points, viewports and the parts of other
// entities are none of them.
bool drawn(const Entity& e) {
    if (!e.is_graphic()) return false;
    switch (e.type()) {
        case TypeId::Point:
        case TypeId::Viewport:
        case TypeId::AttDef:
        case TypeId::Vertex:
        case TypeId::Seqend: return false;
        default: return true;
    }
}

// Looks up each layer name once and remembers the answer for the life of the object, so changes
// made to the layers meanwhile are not seen.
class Vrstvy {
public:
    explicit Vrstvy(const entities::Document& doc) : doc_(doc) {}
    // Why a layer is not printed, or none.
    std::optional<Unprinted> operator()(const QString& name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        std::optional<Unprinted> why;
        // Set first so that a reason from the layer table replaces it: a frozen Defpoints layer is
        // reported as Frozen. The table's reasons rank Frozen, Off, NoPlot, and a layer missing
        // from the table hides nothing.
        if (base::py::lower(name) == QLatin1String("defpoints")) why = Unprinted::Defpoints;
        try {
            if (const Entity* l = doc_.layers().get(name)) {
                if (l->dxf().get_int("flags", 0) & 1) why = Unprinted::Frozen;
                else if (l->dxf().get_int("color", 7) < 0)
                    why = Unprinted::Off;
                else if (l->dxf().get_int("plot", 1) == 0)
                    why = Unprinted::NoPlot;
            }
        } catch (const std::exception&) {
            // a layer entry that cannot be read hides nothing
        }
        cache_.emplace(name, why);
        return why;
    }

private:
    const entities::Document& doc_;
    std::unordered_map<QString, std::optional<Unprinted>> cache_;
};

// A missing or unreadable layer counts as "0".
QString vrstva(const Entity& e) {
    try {
        return e.dxf().get_str("layer", QStringLiteral("0"));
    } catch (const std::exception&) {
        return QStringLiteral("0");
    }
}

bool invisible(const Entity& e) {
    try {
        // Types that do not have the attribute count as visible.
        return e.dxf().supports("invisible") && e.dxf().get_int("invisible", 0) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool is_layer0(const QString& l) { return l == QLatin1String("0"); }

}  // namespace

// The result points into the document without owning anything, so it is usable only while those
// entities and blocks exist.
std::vector<UnprintedEntity> unprinted(const entities::Document& doc) {
    Vrstvy vrstvy(doc);
    std::vector<UnprintedEntity> out;
    // Whether a block holds a printed entity of a layer of its own (which a
    // reference on a layer turned off does not hide).
    std::unordered_map<const BlockLayout*, bool> vlastne;
    // Looks at the block's direct entities and stops at the first printed one; a nested reference
    // is judged by its own layer. Layer "0" does not count, since it follows the reference. The
    // answer is kept per block, as many references may share one.
    const auto ma_vlastne = [&](const BlockLayout* b) {
        if (!b) return false;
        auto it = vlastne.find(b);
        if (it != vlastne.end()) return it->second;
        bool ano = false;
        for (const Entity* e : *b) {
            if (!drawn(*e) || invisible(*e)) continue;
            const QString l = vrstva(*e);
            if (!is_layer0(l) && !vrstvy(l)) {
                ano = true;
                break;
            }
        }
        vlastne.emplace(b, ano);
        return ano;
    };
    for (BlockLayout* b : doc.blocks()) {
        const bool blok = b->layout() == nullptr;  // a block definition, not a layout
        for (Entity* e : *b) {
            if (!drawn(*e)) continue;
            // Invisibility is tested before the layer, so an invisible entity on a frozen layer is
            // reported once, as Invisible and with no layer name.
            if (invisible(*e)) {
                out.push_back({e, b, Unprinted::Invisible, QString()});
                continue;
            }
            const QString l = vrstva(*e);
            // In a block, layer "0" is the layer of the reference.
            if (blok && is_layer0(l)) continue;
            const std::optional<Unprinted> why = vrstvy(l);
            if (!why) continue;
            // Freezing a reference's layer hides all its content, but the other reasons do not. A
            // reference on a layer turned off whose block holds a line on a printed layer is
            // therefore not reported; if the block has only layer "0" content, it is.
            if (e->type() == TypeId::Insert && *why != Unprinted::Frozen &&
                ma_vlastne(e->as<entities::Insert>()->block()))
                continue;
            out.push_back({e, b, *why, l});
        }
    }
    return out;
}

size_t face_viewer(entities::Document& doc) {
    // Mirrors in the plane z = 0: x and y stay, so the plan view is unchanged, while a normal of
    // (0, 0, -1) becomes (0, 0, 1).
    static const geom::Matrix44 Z = geom::Matrix44::scale(1.0, 1.0, -1.0);
    // Any normal with a negative z counts, tilted ones included, such as (0, 0.6, -0.8).
    const auto dole = [](const Entity& e) {
        if (!e.dxf().supports("extrusion")) return false;
        const tags::Vec3 n = e.dxf().get_vec3("extrusion", tags::Vec3{0, 0, 1});
        return std::isfinite(n.x) && std::isfinite(n.y) && n.z < 0;
    };
    size_t n = 0;
    for (BlockLayout* b : doc.blocks()) {
        for (Entity* e : b->snapshot()) {
            switch (e->type()) {
                case TypeId::Dimension:
                case TypeId::ArcDimension:
                case TypeId::LargeRadialDimension:
                case TypeId::Viewport: continue;
                default: break;
            }
            if (!e->is_graphic()) continue;
            try {
                const entities::Insert* ins = e->as<entities::Insert>();
                // A reference with several rows is not turned itself. Like one that already faces
                // the viewer, it goes on to the second branch, where its attributes are turned one
                // by one as needed.
                if (dole(*e) && !(ins && ins->row_count() > 1)) {
                    transform(*e, Z);
                    // Counted only after transform returns, so an entity that throws is not
                    // included.
                    ++n;
                } else if (ins) {
                    for (Entity* a : ins->attribs())
                        if (dole(*a)) {
                            transform(*a, Z);
                            ++n;
                        }
                }
            } catch (const std::exception&) {
                // an entity that cannot be turned stays as drawn
            }
        }
    }
    return n;
}

// Entities without an extrusion lie in the plane by definition.
bool in_drawing_plane(const Entity& e) {
    if (!e.dxf().supports("extrusion")) return true;
    const tags::Vec3 n = e.dxf().get_vec3("extrusion", tags::Vec3{0, 0, 1});
    const double m = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!std::isfinite(m) || m == 0.0) return true;  // a null extrusion is the default one
    // The tolerance is relative to the length, so the normal need not be a unit vector: (0, 0, 10)
    // passes, (0.01, 0, 1) is too tilted, and (0, 0, -1) fails on its sign.
    return n.z > 0 && std::hypot(n.x, n.y) <= 1e-6 * m;
}

}  // namespace dxf::tools
