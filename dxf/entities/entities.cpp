/*
 * Computes the results behind the typed views: geometry, visible text, line types, sub-entities
 * and the point lists of curves. Scalar values are read through dxf(). Lists and raw tags sit in
 * the entity's Extra record, which accessors find by dynamic_cast and the for_update methods
 * create on first use. An entity has one Extra, so creating a typed one replaces the old record
 * after its tags are copied. New vertices, attributes and SEQENDs all pass through new_child(),
 * which hands them to the document or to the parent, depending on whether the parent is bound.
 */
#include "dxf/entities/entities.hpp"

#include <cmath>
#include <numbers>

#include "base/py/medzery.hpp"
#include "base/py/pytext.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/tags/errors.hpp"

namespace dxf::entities {

using namespace dxf::tags;
using namespace dxf::geom;

using EntitiesP = Entity::Private;

double Ellipse::ratio() const {
    double r = dxf().get_double("ratio", 1.0);
    return r == 0.0 ? 1.0 : r;
}

std::optional<std::array<double, 3>> Ellipse::circle() const {
    // Each test below rejects on doubt, so NaN in any input gives no circle. A ratio of 0.9999995
    // still passes as 1, while 0.999 does not.
    const double k = ratio();
    if (!std::isfinite(k) || std::fabs(k - 1.0) > 1e-6) return std::nullopt;
    const Vec3 ex = dxf().get_vec3("extrusion", {0, 0, 1});
    // Only an extrusion along +Z passes. (0, 0, -1) is refused as well, because it mirrors the x
    // axis and the centre would need converting.
    if (!(std::fabs(ex.x) < 1e-9 && std::fabs(ex.y) < 1e-9 && ex.z > 0)) return std::nullopt;
    const double t0 = dxf().get_double("start_param", 0.0), t1 = dxf().get_double("end_param", 2 * std::numbers::pi);
    const double d = std::fabs(t1 - t0);
    // Equal parameters count as a whole turn too: 0 to 2π and 0 to 0 both pass, 0 to π does not.
    if (!(std::fabs(d - 2 * std::numbers::pi) < 1e-6 || d < 1e-12)) return std::nullopt;
    const Vec3 c = to_vec3(dxf().value("center")), m = to_vec3(dxf().value("major_axis"));
    // The major axis is a vector from the centre, so its length is the radius: (3, 4, 0) gives 5.
    // The z limit below scales with that radius, so the test for tilt does not depend on the
    // drawing's size.
    const double r = std::hypot(m.x, m.y);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r) || !(r > 0) || std::fabs(m.z) > 1e-9 * r)
        return std::nullopt;
    return std::array<double, 3>{c.x, c.y, r};
}

bool Solid::has_vertex(int i) const {
    static const char* names[] = {"vtx0", "vtx1", "vtx2", "vtx3"};
    // An index out of range is simply not there, whereas vertex() throws for it.
    return i >= 0 && i < 4 && dxf().has(names[i]);
}

Vec3 Solid::vertex(int i) const {
    static const char* names[] = {"vtx0", "vtx1", "vtx2", "vtx3"};
    if (i < 0 || i > 3) throw ValueError("a solid has corners 0 to 3");
    // A corner that is not stored comes back as the schema's default, so has_vertex() is the way
    // to tell a real corner from a default one.
    return to_vec3(dxf().value(names[i]));
}

QString Text::plain_text() const { return plain_text_codes(text()); }

QString MText::plain_text() const { return plain_mtext(text()); }

// Every space separator is the ASCII space here (base::py::spaces_as_blank)
// and every decimal digit the ASCII one (base::py::digits_as_ascii): a reader
// matches the blanks of a text as one, and reads "９０５" as 905.
QString shown_text(const Entity& e) {
    if (const MText* m = e.as<MText>()) return base::py::digits_as_ascii(base::py::spaces_as_blank(m->plain_text()));
    if (const Text* t = e.as<Text>()) return base::py::digits_as_ascii(base::py::spaces_as_blank(t->plain_text()));
    // Digits are folded here but blanks are left alone. An entity type whose schema has no "text"
    // attribute makes get_str throw AttributeError.
    return base::py::digits_as_ascii(e.dxf().get_str("text"));
}

double shown_height(const Entity& e) {
    if (const MText* m = e.as<MText>()) return mtext_first_height(m->text(), e.dxf().get_double("char_height", 0.0));
    return e.dxf().get_double("height", 0.0);
}

namespace {

bool same_word(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString shown_linetype(const Entity& e, const Entity* reference) {
    const QString own = e.dxf().get_str("linetype");
    // The recursive call passes no reference, so it goes one level up at most: a BYBLOCK entity in
    // an INSERT set to DASHED gives DASHED, and in an INSERT that is itself BYBLOCK gives
    // CONTINUOUS.
    if (same_word(own, "BYBLOCK"))
        return reference && reference != &e ? shown_linetype(*reference) : QStringLiteral("CONTINUOUS");
    if (!own.isEmpty() && !same_word(own, "BYLAYER")) return own;
    QString layer = e.dxf().get_str("layer", QStringLiteral("0"));
    // Content on layer 0 takes the layer of the reference it is drawn through: a line on "0" in an
    // INSERT on "WALLS" uses the line type of WALLS.
    if (reference && reference != &e && layer == QLatin1String("0"))
        layer = reference->dxf().get_str("layer", QStringLiteral("0"));
    const Entity* record = nullptr;
    try {
        if (const Document* d = e.doc()) record = d->layers().get(layer);
    } catch (const std::exception&) {
        record = nullptr;  // a layer table that cannot be read names no line type
    }
    const QString of_layer = record ? record->dxf().get_str("linetype") : QString();
    // A layer's line type is a name of its own: BYLAYER or BYBLOCK there
    // (a damaged table) draws solid.
    if (of_layer.isEmpty() || same_word(of_layer, "BYLAYER") || same_word(of_layer, "BYBLOCK"))
        return QStringLiteral("CONTINUOUS");
    return of_layer;
}

namespace {

ChildrenExtra* children_of(const Entity* e) { return dynamic_cast<ChildrenExtra*>(e->extra()); }

// Returns the entity's ChildrenExtra, making one when it has none or has an Extra of another kind.
// Only the tags carry over, and they are copied first because set_extra() deletes the old record.
// References into the old record are dead afterwards.
ChildrenExtra& ensure_children(Entity* e) {
    if (auto* c = children_of(e)) return *c;
    auto* c = new ChildrenExtra;
    if (e->extra()) c->tags = e->extra()->tags;
    EntitiesP::set_extra(e, c);
    return *c;
}

// Dead children stay in the list and are only filtered out here, so the result is a fresh snapshot
// and not the list itself.
std::vector<Entity*> parts_of(const Entity* e, TypeId type) {
    std::vector<Entity*> out;
    if (auto* c = children_of(e))
        for (Entity* p : c->children)
            if (p->is_alive() && p->type() == type) out.push_back(p);
    return out;
}

int count_or_one(const ConstDxf& d, const char* name) {
    Value v = d.get(name);
    long long n = to_int(v, 1);
    // Text is parsed here and overrides the first conversion: " 3 " gives 3, while "2.5" or "abc"
    // gives 1.
    if (auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        n = s->trimmed().toLongLong(&ok);
        if (!ok) n = 1;
    }
    // Clamps both ends: -4 gives 1 and 5000000000 gives INT32_MAX, so narrowing to int cannot
    // wrap.
    return n < 1 ? 1 : n > INT32_MAX ? INT32_MAX : int(n);
}

// A new sub-entity (VERTEX, ATTRIB, SEQEND) of `parent`, bound when the
// parent is, else owned by the parent's side record.
Entity* new_child(Entity* parent, const char* type, const AttrList& attribs) {
    // The parent must have a document, and `type` must be a name find_type() knows. The child is
    // not entered in `children` here: callers append it, or keep it as the seqend.
    Document* doc = parent->doc();
    auto child = doc->create_detached(*find_type(type));
    for (const auto& [k, v] : attribs) child->dxf().set(k, v);
    // Kept as a plain pointer because the unique_ptr is moved away in both branches below.
    Entity* c = child.get();
    EntitiesP::set_parent(c, parent);
    auto& ce = ensure_children(parent);
    // A bound parent's child goes to the document, and its owner is set to the parent's handle. An
    // unbound parent keeps the child in its own side record.
    if (parent->flags() & Entity::kBound) {
        doc->adopt(std::move(child));
        doc->bind(c);
        c->dxf().set("owner", parent->handle());
    } else {
        ce.owned.push_back(std::move(child));
    }
    return c;
}

void ensure_seqend(Entity* parent) {
    auto& ce = ensure_children(parent);
    if (!ce.seqend) {
        QString layer = parent->dxf().get_str("layer", QStringLiteral("0"));
        // `ce` stays valid across this call: the ChildrenExtra already exists, so the
        // ensure_children() inside new_child() returns the same record.
        ce.seqend = new_child(parent, "SEQEND", {{"layer", layer}});
    }
}

}  // namespace

// Columns and frames share one children list and are told apart by entity type alone.
std::vector<Entity*> MText::columns() const { return parts_of(this, TypeId::MText); }
std::vector<Entity*> MText::text_frames() const { return parts_of(this, TypeId::LWPolyline); }

std::vector<Entity*> Insert::attribs() const {
    std::vector<Entity*> out;
    if (auto* c = children_of(this))
        for (Entity* a : c->children)
            if (a->is_alive() && a->type() == TypeId::Attrib) out.push_back(a);
    return out;
}

BlockLayout* Insert::block() const { return doc()->blocks().get(name()); }

int Insert::row_count() const { return count_or_one(dxf(), "row_count"); }
int Insert::column_count() const { return count_or_one(dxf(), "column_count"); }

Entity* Insert::add_attrib(const QString& tag, const QString& text, const Vec3& insert, const AttrList& attribs) {
    AttrList a = {{"tag", tag}, {"text", text}, {"insert", insert}};
    // The caller's attributes come last and are set in order, so a "text" given there replaces the
    // `text` argument.
    for (const auto& kv : attribs) a.push_back(kv);
    Entity* attrib = new_child(this, "ATTRIB", a);
    // Cannot be null here, since new_child() has just made sure of the ChildrenExtra.
    children_of(this)->children.push_back(attrib);
    ensure_seqend(this);
    dxf().set("attribs_follow", 1LL);
    return attrib;
}

std::vector<Entity*> Polyline::vertices() const {
    std::vector<Entity*> out;
    if (auto* c = children_of(this))
        for (Entity* v : c->children)
            if (v->is_alive()) out.push_back(v);
    return out;
}

Entity* Polyline::append_vertex(const Vec3& location, const AttrList& attribs) {
    AttrList a = {{"location", location}};
    for (const auto& kv : attribs) a.push_back(kv);
    Entity* v = new_child(this, "VERTEX", a);
    // As in add_attrib(), new_child() has ensured the record. The SEQEND is made with the first
    // vertex and reused for later ones.
    children_of(this)->children.push_back(v);
    ensure_seqend(this);
    return v;
}

const std::vector<LwVertex>& LWPolyline::vertices() const {
    static const std::vector<LwVertex> none;
    auto* x = dynamic_cast<const LwPolylineExtra*>(extra());
    return x ? x->vertices : none;
}

// Turns any other Extra into a LwPolylineExtra, keeping its tags. They must be copied before
// set_extra(), which deletes the old record. A missing record gives an empty list to fill.
std::vector<LwVertex>& LWPolyline::vertices_for_update() {
    auto* x = dynamic_cast<LwPolylineExtra*>(extra());
    if (!x) {
        x = new LwPolylineExtra;
        if (extra()) x->tags = extra()->tags;
        EntitiesP::set_extra(this, x);
    }
    return x->vertices;
}

// Values follow the order of the letters: "xyb" gives {x, y, bulge} per vertex. An empty format
// gives one empty tuple per vertex, and a bad letter is noticed only when there is a vertex to
// format.
std::vector<std::vector<double>> LWPolyline::get_points(std::string_view format) const {
    std::vector<std::vector<double>> out;
    const auto& vs = vertices();
    out.reserve(vs.size());
    for (const auto& v : vs) {
        std::vector<double> p;
        p.reserve(format.size());
        for (char c : format) {
            switch (c) {
                case 'x': p.push_back(v.x); break;
                case 'y': p.push_back(v.y); break;
                case 's': p.push_back(v.start_width); break;
                case 'e': p.push_back(v.end_width); break;
                case 'b': p.push_back(v.bulge); break;
                default: throw ValueError(std::string("invalid point format letter '") + c + "'");
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

void LWPolyline::set_points(const std::vector<LwVertex>& points) {
    vertices_for_update() = points;
    // Keeps the stored count in step with the list. Editing through vertices_for_update() leaves
    // it unchanged.
    dxf().set("count", (long long)points.size());
}

const SplineExtra& Spline::data() const {
    static const SplineExtra none;
    auto* x = dynamic_cast<const SplineExtra*>(extra());
    return x ? *x : none;
}

SplineExtra& Spline::data_for_update() {
    auto* x = dynamic_cast<SplineExtra*>(extra());
    if (!x) {
        x = new SplineExtra;
        if (extra()) x->tags = extra()->tags;
        EntitiesP::set_extra(this, x);
    }
    return *x;
}

BlockLayout* Dimension::geometry_block() const {
    QString g = geometry();
    // An empty name is answered here, without a lookup in the block table.
    return g.isEmpty() ? nullptr : doc()->blocks().get(g);
}

const std::vector<Vec3>& Leader::vertices() const {
    static const std::vector<Vec3> none;
    auto* x = dynamic_cast<const PointsExtra*>(extra());
    return x ? x->vertices : none;
}

std::vector<Vec3>& Leader::vertices_for_update() {
    auto* x = dynamic_cast<PointsExtra*>(extra());
    if (!x) {
        x = new PointsExtra;
        if (extra()) x->tags = extra()->tags;
        EntitiesP::set_extra(this, x);
    }
    return x->vertices;
}

int LayerEntry::color() const {
    long long c = dxf().get_int("color", 7);
    return int(c < 0 ? -c : c);
}

// Collects from the first group 72 up to the first 1001, where extended data begins, so a 49 among
// the leading tags or any tag of the extended data is not taken for a pattern element.
std::vector<Tag> LinetypeEntry::pattern_tags() const {
    std::vector<Tag> out;
    bool in = false;
    for (const auto& t : raw_tags()) {
        if (t.code == 1001) break;
        if (t.code == 72) in = true;
        if (in) out.push_back(typed_tag(t));
    }
    return out;
}

// Even places of `out` hold dashes and odd ones gaps, so the parity of its size says what must
// come next. Elements 0.5, 0.3, -0.2 give {0.8, 0.2}, and -0.25, 0.5, -0.1 give {0, 0.25, 0.5,
// 0.1}.
std::vector<double> LinetypeEntry::simplified_line_pattern() const {
    std::vector<double> out;
    for (const auto& t : pattern_tags()) {
        if (t.code != 49) continue;
        double v = to_double(t.value);
        // Zero is a dot and counts as a dash of no length.
        bool dash = v >= 0;
        double len = std::fabs(v);
        bool expect_dash = out.size() % 2 == 0;
        if (dash == expect_dash) out.push_back(len);
        else if (out.empty()) out.insert(out.end(), {0.0, len});  // a leading gap follows a dot
        else out.back() += len;  // two dashes or two gaps in a row make one
    }
    // A pattern that ends on a dash gets a gap of 0, so that its repeat starts with a dash again:
    // 0.5, -0.2, 0.3 gives {0.5, 0.2, 0.3, 0}.
    if (out.size() % 2) out.push_back(0.0);
    return out;
}

BlockLayout* BlockRecordEntry::block_layout() const { return doc()->blocks().of_record(this); }

const std::vector<std::pair<QString, QString>>& DictionaryObject::entries() const {
    static const std::vector<std::pair<QString, QString>> none;
    auto* x = dynamic_cast<const DictionaryExtra*>(extra());
    return x ? x->entries : none;
}

// Linear search with an exact, case-sensitive match; the first of duplicate keys wins.
QString DictionaryObject::get(const QString& key) const {
    for (const auto& [k, h] : entries())
        if (k == key) return h;
    return {};
}

Vec3 Arc::start_point() const {
    // Centre and angle are both in the OCS, so they are added there and converted once. With
    // extrusion (0, 0, -1), centre (0, 0, 0), radius 2 and angle 0, the OCS point (2, 0, 0)
    // becomes (-2, 0, 0).
    return ocs().to_wcs(center() + from_deg_angle(start_angle(), radius()));
}

Vec3 Arc::end_point() const { return ocs().to_wcs(center() + from_deg_angle(end_angle(), radius())); }

Matrix44 Insert::matrix44() const {
    auto d = dxf();
    double sx = to_double(d.value("xscale"), 1.0), sy = to_double(d.value("yscale"), 1.0),
           sz = to_double(d.value("zscale"), 1.0);
    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    Vec3 ux = ocs.to_wcs(from_deg_angle(to_double(d.value("rotation"), 0.0)));
    Vec3 uz = ocs.uz();
    // The cross product keeps the axes right-handed before scaling, so a mirrored reference comes
    // only from the signs of its scales.
    Vec3 uy = uz.cross(ux);
    Matrix44 m = Matrix44::ucs(ux * sx, uy * sy, uz * sz, ocs.to_wcs(insert()));
    if (BlockLayout* b = block()) {
        Vec3 base = b->base_point();
        // The left factor acts first, moving the base point to the origin. With base (10, 0, 0),
        // scale 2, no rotation and insertion (50, 20, 0), block point (11, 0, 0) goes to (1, 0,
        // 0), then (2, 0, 0), then (52, 20, 0). Row and column offsets are not part of the matrix.
        if (!base.is_null()) m = Matrix44::translate(base * -1.0) * m;
    }
    return m;
}

std::vector<Vec3> Polyline::points_in_wcs() const {
    std::vector<Vec3> out;
    auto vs = vertices();
    out.reserve(vs.size());
    if (is_2d_polyline()) {
        OCS ocs(to_vec3(dxf().value("extrusion"), {0, 0, 1}));
        // All points of a 2D polyline share the elevation as z; the z stored with a vertex is
        // ignored.
        double z = dxf().get_vec3("elevation").z;
        for (Entity* v : vs) {
            Vec3 p = v->as<Vertex>()->location();
            out.push_back(ocs.to_wcs({p.x, p.y, z}));
        }
    } else {
        for (Entity* v : vs) {
            long long f = v->dxf().get_int("flags", 0);
            // Flags 128 alone is skipped, 192 (128 + 64) is a location and kept. The result can
            // therefore be shorter than vertices(), and their indices need not match.
            if ((f & 128) && !(f & 64)) continue;  // a polyface face record has no location
            out.push_back(v->as<Vertex>()->location());
        }
    }
    return out;
}

std::vector<Vec3> LWPolyline::vertices_in_wcs() const {
    std::vector<Vec3> out;
    OCS ocs(extrusion());
    double z = elevation();
    out.reserve(vertices().size());
    for (const auto& v : vertices()) out.push_back(ocs.to_wcs({v.x, v.y, z}));
    return out;
}

}  // namespace dxf::entities
