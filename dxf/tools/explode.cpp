/*
 * Breaks compound entities (block references, dimensions, leaders, multileaders, multilines,
 * tables, polylines) into simpler detached ones. Each result is handed by unique_ptr to an
 * EntitySink, and a sink that returns false ends the work, which is why the helpers return bool
 * and pass a false straight up. Content that lives in a block goes through copies(), which
 * transforms a duplicate or, where the shape cannot survive the matrix, substitutes another entity
 * type. explode() sits on top: it gathers the parts first, then adds them to the layout and
 * deletes the source last.
 */
#include "dxf/tools/explode.hpp"

#include <cmath>

#include "base/py/pynum.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/transform.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

// Properties a produced entity inherits from its source. A name is copied where the source both
// supports it and has it set, so an unset property stays unset on the new entity instead of being
// pinned to a default.
const char* const kGraphicProps[] = {"layer", "linetype", "color", "lineweight", "ltscale", "invisible",
                                     "true_color", "color_name", "transparency", "paperspace"};

// Builds a detached entity in the source's document with the source's graphic properties. Geometry
// is left to the caller, and nothing is in a layout until someone adds it.
std::unique_ptr<Entity> make(const Entity& like, const char* type) {
    auto e = like.doc()->create_detached(*find_type(type));
    for (const char* n : kGraphicProps)
        if (like.dxf().supports(n) && like.dxf().has(n)) e->dxf().set(n, like.dxf().get(n));
    return e;
}

Vec3 explode_vec(const Entity& e, const char* n, const Vec3& d = {}) { return to_vec3(e.dxf().value(n), d); }
double explode_real(const Entity& e, const char* n, double d = 0) { return to_double(e.dxf().value(n), d); }

void explode_report(const SkipReport& r, const Entity& e, const std::string& why) {
    if (r) r(e, why);
}

// Segments of a 2D polyline as LINE and ARC entities (OCS kept).
bool bulge_segments(const Entity& src, const std::vector<Vec3>& pts, const std::vector<double>& bulges, bool closed,
                    const Vec3& extrusion, double elevation, const EntitySink& sink) {
    // The points are 2D in the OCS; their own z is ignored and the elevation is used instead.
    // Fewer than two points give no segment, which is not a stop, hence true.
    size_t n = pts.size();
    if (n < 2) return true;
    OCS ocs(extrusion);
    double thickness = src.dxf().supports("thickness") ? src.dxf().get_double("thickness", 0) : 0;
    // A closed outline has one more segment, from the last point back to the first: with 4 points,
    // segment 3 runs from point 3 to point (3 + 1) % 4 = 0.
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vec3 a{pts[i].x, pts[i].y, elevation}, b{pts[(i + 1) % n].x, pts[(i + 1) % n].y, elevation};
        // The bulge belongs to the segment that starts at vertex i, so the last vertex's bulge
        // matters only when the outline is closed. A list shorter than the points counts as
        // straight from there on.
        double bulge = i < bulges.size() ? bulges[i] : 0.0;
        std::unique_ptr<Entity> e;
        // Coincident end points define no circle, so a bulge between them is ignored and a
        // zero-length LINE comes out in place of an ARC.
        if (bulge == 0 || (b - a).is_null(1e-12)) {
            e = make(src, "LINE");
            // LINE end points are stored in world coordinates, so they are converted here, while
            // the ARC below keeps its OCS centre and carries the extrusion instead. Mixing the two
            // up would misplace segments of any outline whose extrusion is not +Z.
            e->dxf().set("start", ocs.to_wcs(a));
            e->dxf().set("end", ocs.to_wcs(b));
            if (thickness != 0) {
                e->dxf().set("thickness", thickness);
                e->dxf().set("extrusion", ocs.uz());
            }
        } else {
            // A bulge is the tangent of a quarter of the arc's angle. From (0,0) to (2,0) with
            // bulge 1 this is a half circle with centre (1,0) and radius 1.
            BulgeArc ba = bulge_to_arc(a, b, bulge);
            e = make(src, "ARC");
            e->dxf().set("center", Vec3{ba.center.x, ba.center.y, elevation});
            e->dxf().set("radius", ba.radius);
            e->dxf().set("start_angle", normalize_deg(degrees(ba.start_angle)));
            e->dxf().set("end_angle", normalize_deg(degrees(ba.end_angle)));
            if (!ocs.is_wcs()) e->dxf().set("extrusion", ocs.uz());
            if (thickness != 0) e->dxf().set("thickness", thickness);
        }
        if (!sink(std::move(e))) return false;
    }
    return true;
}

// Emits one 3DFACE. Bit k of invisible hides the edge that starts at corner k; a triangle is
// passed with its third corner repeated as the fourth.
bool face(const Entity& src, Vec3 a, Vec3 b, Vec3 c, Vec3 d, int invisible, const EntitySink& sink) {
    auto f = make(src, "3DFACE");
    f->dxf().set("vtx0", a);
    f->dxf().set("vtx1", b);
    f->dxf().set("vtx2", c);
    f->dxf().set("vtx3", d);
    if (invisible) f->dxf().set("invisible_edges", (long long)invisible);
    return sink(std::move(f));
}

// Splits a polyline into LINE, ARC or 3DFACE entities according to its kind. The entity must be an
// LWPolyline or a Polyline, since the second cast is not checked.
bool polyline_entities(const Entity& e, const EntitySink& sink) {
    if (auto* lw = e.as<LWPolyline>()) {
        std::vector<Vec3> pts;
        std::vector<double> bulges;
        for (const auto& v : lw->vertices()) {
            pts.push_back({v.x, v.y, 0});
            bulges.push_back(v.bulge);
        }
        return bulge_segments(e, pts, bulges, lw->closed(), lw->extrusion(), lw->elevation(), sink);
    }
    auto* pl = e.as<Polyline>();
    std::vector<Entity*> vs = pl->vertices();
    if (pl->is_polygon_mesh()) {
        int m = int(pl->dxf().get_int("m_count", 0)), n = int(pl->dxf().get_int("n_count", 0));
        // The vertices are one flat list, row after row of n. If there are fewer than m * n, the
        // index computed below could run past the list, so such a mesh yields nothing.
        if (m < 1 || n < 1 || size_t(m) * size_t(n) > vs.size()) return true;
        // The two directions close independently: the ordinary closed flag wraps m and a separate
        // one wraps n.
        bool mc = pl->is_closed(), nc = pl->flags() & Polyline::kClosedN;
        // The modulo makes a closed mesh wrap. With m = 3 and n = 4, at(3, 1) reads vertex (3 % 3)
        // * 4 + 1 = 1, the same as at(0, 1).
        auto at = [&](int i, int j) { return explode_vec(*vs[size_t((i % m) * n + (j % n))], "location"); };
        for (int i = 0; i < (mc ? m : m - 1); ++i)
            for (int j = 0; j < (nc ? n : n - 1); ++j)
                if (!face(e, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), 0, sink)) return false;
        return true;
    }
    if (pl->is_poly_face_mesh()) {
        std::vector<Vec3> locs;
        std::vector<Entity*> faces;
        for (Entity* v : vs) {
            long long f = v->dxf().get_int("flags", 0);
            // Bit 128 without bit 64 marks a face record, which holds indices rather than a
            // position. All other vertices are positions, and their order in locs is what the face
            // indices count, so the faces can be resolved only after this loop.
            if ((f & 128) && !(f & 64)) faces.push_back(v);
            else locs.push_back(explode_vec(*v, "location"));
        }
        for (Entity* f : faces) {
            Vec3 p[4];
            int invisible = 0, count = 0;
            static const char* idx[] = {"vtx0", "vtx1", "vtx2", "vtx3"};
            for (int k = 0; k < 4; ++k) {
                // Indices start at 1, zero ends the face, and a negative one hides the edge
                // starting at that corner. For -3 in slot 2, invisible gains 1 << 2 = 4 and the
                // corner is locs[2].
                long long i = f->dxf().get_int(idx[k], 0);
                if (i == 0) break;
                if (i < 0) invisible |= 1 << k;
                size_t ix = size_t(std::llabs(i)) - 1;
                if (ix >= locs.size()) break;
                p[count++] = locs[ix];
            }
            // An index of zero or one beyond the positions ends the corner list early. What is
            // left is drawn if it has at least three corners and dropped otherwise.
            if (count < 3) continue;
            if (count == 3) p[3] = p[2];
            if (!face(e, p[0], p[1], p[2], p[3], invisible, sink)) return false;
        }
        return true;
    }
    std::vector<Vec3> pts;
    std::vector<double> bulges;
    for (Entity* v : vs) {
        if (v->dxf().get_int("flags", 0) & 16) continue;  // spline frame control point
        pts.push_back(explode_vec(*v, "location"));
        bulges.push_back(v->dxf().get_double("bulge", 0.0));
    }
    // A 3D polyline's points are already in world coordinates and its segments are straight, so
    // neither the OCS nor the bulges play a part.
    if (pl->is_3d_polyline()) {
        size_t n = pts.size();
        if (n < 2) return true;
        size_t segs = pl->is_closed() ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            auto l = make(e, "LINE");
            l->dxf().set("start", pts[i]);
            l->dxf().set("end", pts[(i + 1) % n]);
            if (!sink(std::move(l))) return false;
        }
        return true;
    }
    // The elevation of this polyline is stored as a point, of which only z counts.
    return bulge_segments(e, pts, bulges, pl->is_closed(), explode_vec(e, "extrusion", {0, 0, 1}), explode_vec(e, "elevation").z,
                          sink);
}

bool copies(const Entity& e, const Matrix44& m, const EntitySink& sink, const SkipReport& skipped);

// Duplicates one entity and moves it by m. A library Error during either step is reported and
// answered with true, so one entity that cannot follow does not end the whole stream.
bool copy_and_transform(const Entity& e, const Matrix44& m, const EntitySink& sink, const SkipReport& skipped,
                        bool identity) {
    std::unique_ptr<Entity> c;
    try {
        // Attached attributes are copied for their placement alone.
        c = e.type() == TypeId::Attrib ? e.doc()->copy_entity(&e) : e.copy();
        if (!identity) transform_placed(*c, m);
    } catch (const Error& err) {
        explode_report(skipped, e, err.what());
        return true;
    }
    // The sink is called outside the try block, so an Error thrown by the caller's sink propagates
    // and is not mistaken for a failed copy.
    return sink(std::move(c));
}

// Tries the cheapest faithful result first: a plain duplicate for the identity, a transformed
// duplicate where the shape survives, and only then a substitute. It returns false only when the
// sink asked to stop; an entity that was skipped still returns true.
bool copies(const Entity& e, const Matrix44& m, const EntitySink& sink, const SkipReport& skipped) {
    bool identity = m.is_identity();
    if (identity) return copy_and_transform(e, m, sink, skipped, true);
    if (keeps_shape(e, m)) return copy_and_transform(e, m, sink, skipped, false);
    switch (e.type()) {
        case TypeId::Circle:
        case TypeId::Arc: {
            // An unevenly scaled circle or arc becomes an ellipse. A circle of radius 1 scaled by
            // 2 in x and 1 in y gets a major axis of length 2 and a ratio of 0.5.
            EllipseArc el = ellipse_of(e).transformed(m);
            auto x = make(e, "ELLIPSE");
            x->dxf().set("center", el.center);
            x->dxf().set("major_axis", el.major_axis);
            x->dxf().set("ratio", el.ratio);
            x->dxf().set("start_param", el.start_param);
            x->dxf().set("end_param", el.end_param);
            x->dxf().set("extrusion", el.extrusion);
            return sink(std::move(x));
        }
        case TypeId::LWPolyline:
        case TypeId::Polyline:
            // The polyline is split in its own coordinates first, and each piece then comes back
            // through copies() with the same matrix, so straight pieces can stay LINEs while arcs
            // turn into ellipses. The pieces are never polylines, so this goes one level deep.
            return polyline_entities(e, [&](std::unique_ptr<Entity> s) { return copies(*s, m, sink, skipped); });
        default:
            explode_report(skipped, e, "cannot follow a non-uniform scaling");
            return true;
    }
}

// --- arrows ---------------------------------------------------------------

BlockLayout* block_of_handle(const Document& doc, const QString& handle) {
    if (handle.isEmpty()) return nullptr;
    Entity* r = doc.entitydb().get(handle);
    if (!r || r->type() != TypeId::BlockRecord || !r->is_alive()) return nullptr;
    return r->as<BlockRecordEntry>()->block_layout();
}

// Draws an arrowhead whose tip is at tip and which points along dir. With a block it is a
// reference scaled by size, otherwise a filled triangle.
bool arrow(const Entity& src, BlockLayout* block, const Vec3& tip, const Vec3& dir, double size,
           const EntitySink& sink) {
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    // Drawing no arrow is not a stop, so the result is true.
    if (!(size > 0) || dir.is_null()) return true;
    Vec3 d = dir.normalize();
    if (block) {
        auto ins = make(src, "INSERT");
        ins->dxf().set("name", block->name());
        ins->dxf().set("insert", tip);
        ins->dxf().set("xscale", size);
        ins->dxf().set("yscale", size);
        ins->dxf().set("zscale", size);
        ins->dxf().set("rotation", normalize_deg(degrees(angle_of(d))));
        return sink(std::move(ins));
    }
    // The default closed filled arrow.
    Vec3 back = tip - d * size;
    // The perpendicular of the direction within the xy plane. For tip (0,0), direction (1,0) and
    // size 6, the back is (-6,0) and the corners are (-6,1) and (-6,-1), so the arrow is a third
    // as wide as it is long.
    Vec3 n{-d.y, d.x, 0};
    auto s = make(src, "SOLID");
    s->dxf().set("vtx0", tip);
    s->dxf().set("vtx1", back + n * (size / 6));
    s->dxf().set("vtx2", back - n * (size / 6));
    // A SOLID has four corners; repeating the third makes it a triangle.
    s->dxf().set("vtx3", back - n * (size / 6));
    return sink(std::move(s));
}

// Emits the leader's path, as one SPLINE through its vertices or as a LINE per segment, and then
// its arrowhead at the first vertex. Fewer than two vertices give nothing.
bool leader_entities(const Entity& e, const EntitySink& sink) {
    const auto& vs = e.as<Leader>()->vertices();
    if (vs.size() < 2) return true;
    if (e.dxf().get_int("path_type", 0) == 1) {
        auto s = make(e, "SPLINE");
        s->as<Spline>()->data_for_update().fit_points = vs;
        s->dxf().set("degree", 3LL);
        // The count is set next to the fit points written above; the two have to agree.
        s->dxf().set("n_fit_points", (long long)vs.size());
        if (!sink(std::move(s))) return false;
    } else {
        for (size_t i = 0; i + 1 < vs.size(); ++i) {
            auto l = make(e, "LINE");
            l->dxf().set("start", vs[i]);
            l->dxf().set("end", vs[i + 1]);
            if (!sink(std::move(l))) return false;
        }
    }
    if (!leader_has_arrow(e)) return true;
    // The override wrapper takes a non-const entity, hence the cast. Only get() is called on it
    // here.
    DimStyleOverride ov(const_cast<Entity&>(e));
    double size = to_double(ov.get("dimasz"), 0.18);
    double scale = to_double(ov.get("dimscale"), 1.0);
    // A dimscale of 0 would shrink the arrow to nothing, so it counts as 1. With dimasz 0.18 and
    // dimscale 2 the arrow is 0.36 long.
    if (scale == 0) scale = 1;
    BlockLayout* block = block_of_handle(*e.doc(), to_string(ov.get("dimldrblk_handle")));
    // The direction runs from the second vertex to the first, so the arrow points outward, away
    // from the path. A null block selects the filled triangle.
    return arrow(e, block, vs[0], vs[0] - vs[1], size * scale, sink);
}

// --- MULTILEADER context --------------------------------------------------

struct MLeaderLine {
    std::vector<Vec3> vertices;
    int index = 0;
};
// A group of leader lines that meet at last_point, where the dogleg starts. The flag is needed
// because the default dogleg vector is itself a usable direction and could not be told from one
// that was read.
struct MLeaderBranch {
    Vec3 last_point;
    Vec3 dogleg_vector{1, 0, 0};
    bool has_dogleg_vector = false;
    double dogleg_length = 0;
    std::vector<MLeaderLine> lines;
};
// What the raw tags say about leaders and content. The initial values stand when a tag is absent;
// an arrow size or text height of zero means not given, and mleader_entities() then uses its own
// fallback.
struct MLeaderContext {
    double arrow_size = 0;
    double text_height = 0;
    bool has_mtext = false;
    QString text;
    Vec3 text_normal{0, 0, 1}, text_location, text_direction{1, 0, 0};
    double text_width = 0;
    int attachment = 1;
    bool has_block = false;
    QString block_handle;
    Vec3 block_normal{0, 0, 1}, block_location, block_scale{1, 1, 1};
    double block_rotation = 0;
    std::vector<MLeaderBranch> branches;
    std::vector<std::pair<int, QString>> arrow_overrides;  // leader line index -> arrow block record
    // The values the block content's attribute definitions are given:
    // the definition's handle (330) and its text (302).
    std::vector<std::pair<QString, QString>> block_attribs;
};

// Reads the nested tag sections with a small state machine, because one code means different
// things by section: 10 is the branch's end point in a leader but a vertex in a leader line.
MLeaderContext parse_mleader(const Entity& e) {
    MLeaderContext c;
    const auto& tags = e.raw_tags();
    // Current section: 0 outside, 1 context data, 2 leader, 3 leader line. The opening texts
    // CONTEXT_DATA{, LEADER{ and LEADER_LINE{ step through 1, 2 and 3, and the closing codes 305,
    // 303 and 301 step back through 2, 1 and 0.
    int ctx = 0;
    auto num = [&](size_t i) {
        auto v = base::py::parse_float(tags[i].value);
        return v ? *v : 0.0;
    };
    // Reads x and, where the following codes are 10 and 20 higher, y and z. The index is left on
    // the last tag used, so the caller's loop increment lands on the next unread one; an absent
    // coordinate is 0.
    auto point = [&](size_t& i) {
        Vec3 p{num(i), 0, 0};
        if (i + 1 < tags.size() && tags[i + 1].code == tags[i].code + 10) {
            p.y = num(i + 1);
            if (i + 2 < tags.size() && tags[i + 2].code == tags[i].code + 20) {
                p.z = num(i + 2);
                i += 2;
            } else {
                i += 1;
            }
        }
        return p;
    };
    int pending_arrow_index = -1;
    bool pending_attrib = false;  // a definition's handle read, its text not yet
    for (size_t i = 0; i < tags.size(); ++i) {
        const RawTag& t = tags[i];
        // Code 1001 starts the extended data, whose codes have other meanings, so reading stops
        // here.
        if (t.code == 1001) break;
        if (ctx == 0 && t.code == 330) {
            c.block_attribs.push_back({to_qstring(t.value), QString()});
            pending_attrib = true;
            continue;
        }
        // Must come before the 300 to 305 group below, because 302 also opens a leader section. It
        // is an attribute's text only outside the context and right after its definition's handle
        // was read.
        if (ctx == 0 && t.code == 302 && pending_attrib) {
            c.block_attribs.back().second = to_qstring(t.value);
            pending_attrib = false;
            continue;
        }
        // The opening texts are tested before the bare codes, since 304 carries both the start of
        // a leader line and, inside the context data, the MTEXT content.
        if (t.code >= 300 && t.code <= 305) {
            if (t.value.rfind("CONTEXT_DATA{", 0) == 0) ctx = 1;
            else if (t.value.rfind("LEADER_LINE{", 0) == 0) {
                ctx = 3;
                c.branches.back().lines.emplace_back();
            } else if (t.value.rfind("LEADER{", 0) == 0) {
                ctx = 2;
                c.branches.emplace_back();
            } else if (t.code == 301) ctx = 0;
            else if (t.code == 303) ctx = 1;
            else if (t.code == 305) ctx = 2;
            else if (ctx == 1 && t.code == 304) c.text = to_qstring(t.value);
            continue;
        }
        switch (ctx) {
            case 0:
                // An arrow override is a pair: 94 gives the leader line's index and the next 345
                // its block. Resetting the index to -1 keeps a 345 without its own 94 from being
                // taken for an override.
                if (t.code == 94) pending_arrow_index = int(num(i));
                else if (t.code == 345 && pending_arrow_index >= 0) {
                    c.arrow_overrides.push_back({pending_arrow_index, to_qstring(t.value)});
                    pending_arrow_index = -1;
                }
                break;
            case 1:
                switch (t.code) {
                    case 41: c.text_height = num(i); break;
                    case 140: c.arrow_size = num(i); break;
                    case 290: c.has_mtext = num(i) != 0; break;
                    case 11: c.text_normal = point(i); break;
                    case 12: c.text_location = point(i); break;
                    case 13: c.text_direction = point(i); break;
                    case 43: c.text_width = num(i); break;
                    case 171: c.attachment = int(num(i)); break;
                    case 296: c.has_block = num(i) != 0; break;
                    case 341: c.block_handle = to_qstring(t.value); break;
                    case 14: c.block_normal = point(i); break;
                    case 15: c.block_location = point(i); break;
                    case 16: c.block_scale = point(i); break;
                    case 46: c.block_rotation = num(i); break;
                    default: break;
                }
                break;
            case 2: {
                auto& b = c.branches.back();
                if (t.code == 10) b.last_point = point(i);
                else if (t.code == 11) {
                    b.dogleg_vector = point(i);
                    b.has_dogleg_vector = true;
                } else if (t.code == 40) b.dogleg_length = num(i);
                break;
            }
            case 3: {
                auto& l = c.branches.back().lines.back();
                if (t.code == 10) l.vertices.push_back(point(i));
                else if (t.code == 91) l.index = int(num(i));
                break;
            }
        }
    }
    return c;
}

// The attributes of a multileader's block content: each value given to an
// attribute definition of its block, an ATTRIB where the definition stands
// in the block as the reference places it, with the definition's look; a
// value for what is no definition of that block is left out.
void mleader_attribs(Insert& ins, const BlockLayout& blk, const std::vector<std::pair<QString, QString>>& values) {
    if (values.empty()) return;
    // Read once up front, so the reference's position, scale, rotation and extrusion must be set
    // before this function is called.
    const Matrix44 m = ins.matrix44();
    for (const auto& [handle, text] : values) {
        const Entity* def = nullptr;
        // Handles are hexadecimal text, so they are compared without regard to case.
        for (const Entity* d : blk)
            if (d->is_alive() && d->type() == TypeId::AttDef && d->handle().compare(handle, Qt::CaseInsensitive) == 0)
                def = d;
        if (!def) continue;
        AttrList a;
        for (const char* n :
             {"height", "rotation", "oblique", "style", "width", "halign", "valign", "align_point",
              "text_generation_flag", "thickness", "extrusion", "flags", "color", "linetype", "lineweight"})
            if (def->dxf().has(n)) a.emplace_back(n, def->dxf().get(n));
        // On layer 0 it takes its reference's layer, as the block's drawing does.
        const QString layer = def->dxf().get_str("layer");
        a.emplace_back("layer",
                       Value(layer.isEmpty() || layer == QStringLiteral("0") ? ins.dxf().get_str("layer") : layer));
        // A placement the text cannot follow draws no attribute.
        try {
            // A rehearsal on a throwaway ATTRIB with the same look and placement. If the transform
            // throws, it does so here, before add_attrib() has put a half-placed attribute on the
            // reference.
            auto trial = ins.doc()->create_detached(*find_type("ATTRIB"));
            for (const auto& [k, v] : a) trial->dxf().set(k, v);
            trial->dxf().set("insert", def->dxf().get_vec3("insert"));
            transform(*trial, m);
        } catch (const std::exception&) {
            continue;
        }
        // The attribute is created in the block's coordinates, where its definition stands, and
        // then moved by the reference's matrix.
        transform(*ins.add_attrib(def->dxf().get_str("tag"), text, def->dxf().get_vec3("insert"), a), m);
    }
}

// Emits the leader lines with their arrows, then a dogleg per branch, and finally the text or
// block content. Leader type 0 draws no lines, arrows or doglegs, but the content still appears.
bool mleader_entities(const Entity& e, const EntitySink& sink) {
    const Document& doc = *e.doc();
    MLeaderContext c = parse_mleader(e);
    long long leader_type = e.dxf().get_int("leader_type", 1);
    bool dogleg = e.dxf().get_int("has_dogleg", 1) != 0;
    double arrow_size = c.arrow_size > 0 ? c.arrow_size : e.dxf().get_double("arrow_head_size", 4.0);
    BlockLayout* arrow_block = block_of_handle(doc, e.dxf().get_str("arrow_head_handle"));
    // The style's arrow is consulted only if the entity has no arrow handle of its own. A handle
    // that is present but leads to no block keeps the null, which arrow() draws as the filled
    // triangle.
    if (!arrow_block && !e.dxf().has("arrow_head_handle")) {
        if (Entity* style = doc.entitydb().get(e.dxf().get_str("style_handle")))
            if (style->type() == TypeId::MLeaderStyle)
                arrow_block = block_of_handle(doc, style->dxf().get_str("arrow_head_handle"));
    }
    for (const auto& b : c.branches) {
        for (const auto& line : b.lines) {
            std::vector<Vec3> pts = line.vertices;
            // The shared end point completes the line, so a line with a single vertex already
            // gives one segment.
            pts.push_back(b.last_point);
            if (leader_type != 0 && pts.size() >= 2) {
                // A spline through only two points would be straight, so that case is drawn as a
                // LINE.
                if (leader_type == 2 && pts.size() > 2) {
                    auto s = make(e, "SPLINE");
                    s->as<Spline>()->data_for_update().fit_points = pts;
                    s->dxf().set("n_fit_points", (long long)pts.size());
                    if (!sink(std::move(s))) return false;
                } else {
                    for (size_t i = 0; i + 1 < pts.size(); ++i) {
                        // Repeated points would give zero-length lines.
                        if ((pts[i + 1] - pts[i]).is_null(1e-12)) continue;
                        auto l = make(e, "LINE");
                        l->dxf().set("start", pts[i]);
                        l->dxf().set("end", pts[i + 1]);
                        if (!sink(std::move(l))) return false;
                    }
                }
                BlockLayout* ab = arrow_block;
                // An override replaces the common arrow for the line with that index; if several
                // name the same line, the last one wins. An override that leads to no block gives
                // the filled triangle.
                for (const auto& [idx, h] : c.arrow_overrides)
                    if (idx == line.index) ab = block_of_handle(doc, h);
                if (!arrow(e, ab, pts[0], pts[0] - pts[1], arrow_size, sink)) return false;
            }
        }
        // Drawn once per branch, not per line, because the lines of a branch share it.
        if (leader_type != 0 && dogleg && b.has_dogleg_vector && b.dogleg_length > 0 && !b.lines.empty()) {
            auto l = make(e, "LINE");
            l->dxf().set("start", b.last_point);
            l->dxf().set("end", b.last_point + b.dogleg_vector.normalize(b.dogleg_length));
            if (!sink(std::move(l))) return false;
        }
    }
    long long content = e.dxf().get_int("content_type", 2);
    if (content == 2 && c.has_mtext && !c.text.isEmpty()) {
        auto t = make(e, "MTEXT");
        t->dxf().set("text", c.text);
        t->dxf().set("insert", c.text_location);
        t->dxf().set("char_height", c.text_height > 0 ? c.text_height : 2.5);
        // Brings the attachment into the range 1 to 9 that MTEXT has: 0 becomes 1 and 12 becomes
        // 9.
        t->dxf().set("attachment_point", (long long)std::clamp(c.attachment, 1, 9));
        if (c.text_width > 0) t->dxf().set("width", c.text_width);
        if (!c.text_direction.is_null()) t->dxf().set("text_direction", c.text_direction.normalize());
        if (!c.text_normal.is_null()) t->dxf().set("extrusion", c.text_normal.normalize());
        if (!sink(std::move(t))) return false;
    }
    if (content == 1 && c.has_block) {
        BlockLayout* blk = block_of_handle(doc, c.block_handle);
        if (!blk) blk = block_of_handle(doc, e.dxf().get_str("block_record_handle"));
        if (blk) {
            auto ins = make(e, "INSERT");
            ins->dxf().set("name", blk->name());
            // The context stores the block position in world coordinates, but an INSERT keeps its
            // insertion point in the OCS of its extrusion, so it is converted below. A null normal
            // has no OCS and is replaced by +Z.
            OCS ocs(c.block_normal.is_null() ? Vec3{0, 0, 1} : c.block_normal);
            ins->dxf().set("insert", ocs.from_wcs(c.block_location));
            ins->dxf().set("xscale", c.block_scale.x);
            ins->dxf().set("yscale", c.block_scale.y);
            ins->dxf().set("zscale", c.block_scale.z);
            // The context holds the rotation in radians and the INSERT in degrees, so pi / 2
            // becomes 90.
            ins->dxf().set("rotation", degrees(c.block_rotation));
            if (!ocs.is_wcs()) ins->dxf().set("extrusion", ocs.uz());
            // Belongs between the placement above, which it reads, and the sink below, which takes
            // the reference away.
            mleader_attribs(*ins->as<Insert>(), *blk, c.block_attribs);
            if (!sink(std::move(ins))) return false;
        }
    }
    return true;
}

// --- MLINE ----------------------------------------------------------------

bool mline_entities(const Entity& e, const EntitySink& sink) {
    const auto& tags = e.raw_tags();
    struct V {
        Vec3 p, miter;
        std::vector<double> offsets;  // first parameter of each element
    };
    std::vector<V> vs;
    auto num = [&](size_t i) {
        auto v = base::py::parse_float(tags[i].value);
        return v ? *v : 0.0;
    };
    auto point = [&](size_t& i) {
        Vec3 p{num(i), 0, 0};
        if (i + 1 < tags.size() && tags[i + 1].code == tags[i].code + 10) p.y = num(++i);
        if (i + 1 < tags.size() && tags[i + 1].code == tags[i].code + 20) p.z = num(++i);
        return p;
    };
    for (size_t i = 0; i < tags.size(); ++i) {
        int code = tags[i].code;
        if (code == 1001) break;
        if (code == 11) vs.push_back({point(i), {}, {}});
        else if (vs.empty()) continue;
        else if (code == 12) point(i);
        else if (code == 13) vs.back().miter = point(i);
        else if (code == 74) {
            // Only the first of an element's parameters is its offset; the others are read past.
            // With a count of 3 followed by 0.5, 1 and 2, the value kept is 0.5.
            size_t n = size_t(std::max(0.0, num(i)));
            double first = 0;
            for (size_t k = 0; k < n && i + 1 < tags.size() && tags[i + 1].code == 41; ++k) {
                double v = num(++i);
                if (k == 0) first = v;
            }
            // An element without parameters still takes a slot, as NaN, so that position k in the
            // list stays element k at every vertex.
            vs.back().offsets.push_back(n ? first : std::nan(""));
        }
    }
    if (vs.size() < 2) return true;
    bool closed = e.dxf().get_int("flags", 0) & 2;
    size_t elements = 0;
    for (const auto& v : vs) elements = std::max(elements, v.offsets.size());
    for (size_t k = 0; k < elements; ++k) {
        auto at = [&](size_t i, Vec3& out) {
            // A vertex without a usable offset for this element leaves out the segments that touch
            // it, while the rest of the element is still drawn.
            if (k >= vs[i].offsets.size() || std::isnan(vs[i].offsets[k])) return false;
            // For a vertex at (0,0), a miter of (0,1) and an offset of 0.5 this is (0,0.5).
            out = vs[i].p + vs[i].miter * vs[i].offsets[k];
            return true;
        };
        size_t segs = closed ? vs.size() : vs.size() - 1;
        for (size_t i = 0; i < segs; ++i) {
            Vec3 a, b;
            if (!at(i, a) || !at((i + 1) % vs.size(), b)) continue;
            auto l = make(e, "LINE");
            l->dxf().set("start", a);
            l->dxf().set("end", b);
            if (!sink(std::move(l))) return false;
        }
    }
    return true;
}

bool block_copies(const BlockLayout& b, const Matrix44& m, const EntitySink& sink, const SkipReport& skipped) {
    for (Entity* c : b) {
        // Attribute definitions are templates for a reference's attributes and are not drawn as
        // part of the block.
        if (c->type() == TypeId::AttDef) continue;
        if (!copies(*c, m, sink, skipped)) return false;
    }
    return true;
}

constexpr long long kLineweightByLayer = -1, kLineweightByBlock = -2, kLineweightDefault = -3;

// The line weight a block reference passes to its block's entities drawn
// BYBLOCK: its own, or its layer's where it is drawn BYLAYER; a reference
// itself BYBLOCK passes that on, for the reference that holds it to settle.
long long weight_by_block(const Entity& ins) {
    // A reference with weight 50 passes on 50, and one with -2 passes on -2. One with -1, or with
    // none set, takes the layer's weight, for example 30, or the default -3 if the layer is not
    // found.
    long long w = ins.dxf().get_int("lineweight", kLineweightByLayer);
    if (w != kLineweightByLayer) return w;
    w = kLineweightDefault;
    try {
        if (const Document* d = ins.doc())
            if (const Entity* l = d->layers().get(ins.dxf().get_str("layer", QStringLiteral("0"))))
                w = l->dxf().get_int("lineweight", kLineweightDefault);
    } catch (const std::exception&) {
        w = kLineweightDefault;  // a layer record that cannot be read gives the default
    }
    // By layer or by block has no meaning on a layer itself, so either becomes the default.
    return w == kLineweightByLayer || w == kLineweightByBlock ? kLineweightDefault : w;
}

// Never returns, so callers can use the block pointer after their null check without an else.
[[noreturn]] void missing_block(const Entity& e, const QString& name) {
    throw StructureError("the block \"" + name.toStdString() + "\" of the " + std::string(e.dxftype()) +
                         " entity does not exist");
}

// --- new geometry blocks for exploded dimensions ---------------------------

void give_geometry_block(Entity* dim) {
    auto* x = dynamic_cast<DimensionExtra*>(dim->extra());
    if (!x || !x->materialized) return;
    Document* doc = dim->doc();
    Blocks& blocks = doc->blocks();
    // The block count is just a likely free number to start from. With 12 blocks it tries *D12,
    // then *D13 and so on until a name is unused.
    size_t n = blocks.size();
    QString name;
    do name = QStringLiteral("*D%1").arg(n++);
    while (blocks.contains(name));
    BlockLayout* b = blocks.new_block(name);
    for (auto& c : x->content) b->add_entity(std::move(c));
    // The pointers were moved out and are null now. Clearing them and the flag leaves the block as
    // the sole holder of the content.
    x->content.clear();
    x->materialized = false;
    dim->dxf().set("geometry", name);
}

}  // namespace

// ---------------------------------------------------------------------------

bool has_virtual_entities(const Entity& e) {
    switch (e.type()) {
        case TypeId::Insert:
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension:
        case TypeId::Leader:
        case TypeId::MultiLeader:
        case TypeId::MLine:
        case TypeId::AcadTable:
        case TypeId::LWPolyline:
        case TypeId::Polyline: return true;
        default: return false;
    }
}

void transformed_copies(const Entity& e, const Matrix44& m, const EntitySink& sink, const SkipReport& skipped) {
    copies(e, m, sink, skipped);
}

// Also answers false for an entity that is not a leader. With fewer than two vertices there is no
// direction for an arrow to point in.
bool leader_has_arrow(const Entity& e) {
    const auto* l = e.as<Leader>();
    return l && l->vertices().size() >= 2 && e.dxf().get_int("has_arrowhead", 1) != 0;
}

// Finds the block with the table's drawing, by record handle first and by name second. The result
// may be null, which virtual_entities() turns into an error.
BlockLayout* table_block(const Entity& t) {
    if (BlockLayout* b = block_of_handle(*t.doc(), t.dxf().get_str("block_record_handle"))) return b;
    QString g = t.dxf().get_str("geometry");
    return g.isEmpty() ? nullptr : t.doc()->blocks().get(g);
}

// Builds the placement of the table's block from its insertion point and horizontal direction. For
// the direction (0,1,0), y becomes (-1,0,0) and the third axis (0,0,1), a quarter turn.
Matrix44 table_matrix(const Entity& t) {
    Vec3 x = explode_vec(t, "horizontal_direction", {1, 0, 0});
    if (x.is_null()) x = {1, 0, 0};
    x = x.normalize();
    Vec3 z{0, 0, 1};
    // A direction along world Z has a null cross product with it, which could not be normalized to
    // an axis, so world Y takes its place.
    if (std::fabs(x.dot(z)) > 1 - 1e-12) z = {0, 1, 0};
    Vec3 y = z.cross(x).normalize();
    return Matrix44::ucs(x, y, x.cross(y), explode_vec(t, "insert"));
}

// Streams the parts of one level: a nested reference inside a block comes out as a reference. The
// source entity is not replaced or removed. A missing block or an unsupported type throws.
void virtual_entities(const Entity& e, const EntitySink& sink, const SkipReport& skipped) {
    switch (e.type()) {
        case TypeId::Insert: {
            auto* ins = e.as<Insert>();
            BlockLayout* b = ins->block();
            if (!b) missing_block(e, ins->name());
            const long long lw = weight_by_block(e);
            block_copies(
                *b, ins->matrix44(),
                [&](std::unique_ptr<Entity> c) {
                    // By-block weights are settled on the copy just before it is handed on, so the
                    // block's own entities stay as they are for other references.
                    if (c->dxf().supports("lineweight") && c->dxf().get_int("lineweight", -1) == kLineweightByBlock)
                        c->dxf().set("lineweight", Value(lw));
                    return sink(std::move(c));
                },
                skipped);
            return;
        }
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: {
            Matrix44 m = dimension_block_matrix(e);
            for (const Entity* c : dimension_content(e)) {
                if (c->type() == TypeId::AttDef) continue;
                if (!copies(*c, m, sink, skipped)) return;
            }
            return;
        }
        case TypeId::Leader: leader_entities(e, sink); return;
        case TypeId::MultiLeader: mleader_entities(e, sink); return;
        case TypeId::MLine: mline_entities(e, sink); return;
        case TypeId::AcadTable: {
            BlockLayout* b = table_block(e);
            if (!b) missing_block(e, e.dxf().get_str("geometry"));
            block_copies(*b, table_matrix(e), sink, skipped);
            return;
        }
        case TypeId::LWPolyline:
        case TypeId::Polyline: polyline_entities(e, sink); return;
        default: throw TypeError("an entity of type " + std::string(e.dxftype()) + " has no virtual entities");
    }
}

std::vector<std::unique_ptr<Entity>> virtual_entities(const Entity& e) {
    std::vector<std::unique_ptr<Entity>> out;
    virtual_entities(e, [&](std::unique_ptr<Entity> v) {
        out.push_back(std::move(v));
        return true;
    });
    return out;
}

// Turns an array reference into rows * cols single ones, each a full copy with its attributes.
void multi_insert(const Insert& ins, const EntitySink& sink) {
    int rows = ins.row_count(), cols = ins.column_count();
    double cs = explode_real(ins, "column_spacing"), rs = explode_real(ins, "row_spacing");
    double rot = explode_real(ins, "rotation");
    OCS ocs(explode_vec(ins, "extrusion", {0, 0, 1}));
    Vec3 base = ins.insert();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::unique_ptr<Entity> copy = ins.copy();
            // Without this every copy would still be a whole array.
            for (const char* n : {"row_count", "column_count", "row_spacing", "column_spacing"}) copy->dxf().discard(n);
            Vec3 off{c * cs, r * rs, 0};
            // The grid turns with the reference. With a column spacing of 10 and a rotation of 90
            // degrees, column 1 of row 0 has the offset (10,0), which becomes (0,10).
            Vec3 rotated{off.x * std::cos(radians(rot)) - off.y * std::sin(radians(rot)),
                         off.x * std::sin(radians(rot)) + off.y * std::cos(radians(rot)), 0};
            copy->dxf().set("insert", base + rotated);
            if (!off.is_null()) {
                // The insertion point is in the OCS and takes the offset directly, but the
                // attributes are moved by a world transform, so the same offset is converted
                // first. The first cell has no offset and needs no move.
                Matrix44 t = Matrix44::translate(ocs.to_wcs(rotated));
                for (Entity* a : copy->as<Insert>()->attribs()) transform(*a, t);
            }
            if (!sink(std::move(copy))) return;
        }
}

// Makes a TEXT that looks like the attribute and shows its value; the tag is not carried over.
// Properties the attribute does not have set are left unset.
std::unique_ptr<Entity> attrib_to_text(const Entity& a) {
    auto t = make(a, "TEXT");
    for (const char* n : {"insert", "align_point", "height", "text", "rotation", "oblique", "style", "width", "halign",
                          "text_generation_flag", "thickness", "extrusion"})
        if (a.dxf().has(n)) t->dxf().set(n, a.dxf().get(n));
    if (a.dxf().has("valign")) t->dxf().set("valign", a.dxf().get("valign"));
    return t;
}

// Replaces an entity with its parts in the same layout and returns the new entities, which the
// layout owns.
std::vector<Entity*> explode(Entity& e) {
    BlockLayout* layout = e.space();
    if (!layout || !e.is_alive()) throw TypeError("only an entity of a layout can be exploded");
    if (!has_virtual_entities(e))
        throw TypeError("an entity of type " + std::string(e.dxftype()) + " cannot be exploded");
    // The parts are gathered here before the layout is touched, so an error during the breakdown,
    // such as a missing block, leaves the layout with its original entity and no stray pieces.
    std::vector<std::unique_ptr<Entity>> parts;
    auto collect = [&](std::unique_ptr<Entity> v) {
        parts.push_back(std::move(v));
        return true;
    };
    auto texts = [&](const Entity& ref) {
        // Bit 1 marks an invisible attribute, which must not turn into visible text.
        for (Entity* a : ref.as<Insert>()->attribs())
            if (!(a->dxf().get_int("flags", 0) & 1)) parts.push_back(attrib_to_text(*a));
    };
    if (auto* ins = e.as<Insert>()) {
        if (!ins->block()) missing_block(e, ins->name());
        if (ins->is_multi()) {
            // Each temporary single reference is broken up and then destroyed. That is fine
            // because the parts and texts are separate entities by then.
            multi_insert(*ins, [&](std::unique_ptr<Entity> copy) {
                virtual_entities(*copy, collect);
                texts(*copy);
                return true;
            });
        } else {
            virtual_entities(e, collect);
            texts(e);
        }
    } else {
        virtual_entities(e, collect);
    }
    std::vector<Entity*> out;
    out.reserve(parts.size());
    for (auto& p : parts) {
        // An exploded dimension never shares the block of the original.
        if (Dimension::matches(p->type())) materialize_dimension_content(*p);
        Entity* added = layout->add_entity(std::move(p));
        if (Dimension::matches(added->type())) give_geometry_block(added);
        out.push_back(added);
    }
    // Deleted last, once its replacements are in the layout.
    layout->delete_entity(&e);
    return out;
}

}  // namespace dxf::tools
