/*
 * Applies a 4x4 matrix to a drawing entity in place, with transform choosing one routine by entity
 * type. Coordinates stored in WCS take the matrix directly. Coordinates stored in an object
 * coordinate system go through OcsTransform, which works out the new extrusion and says whether
 * the map mirrors the plane or distorts it. The routines read the old geometry first and then
 * write it back, and shapes that cannot follow a distortion throw NonUniformScaling. Block
 * references, dimensions and MTEXT carry their attributes, content, columns and frames along, and
 * transform_placed also corrects a dimension's measuring factor for the scale.
 */
#include "dxf/tools/transform.hpp"

#include <cmath>
#include <functional>

#include "base/py/pynum.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/hatch.hpp"
#include "dxf/tools/textlayout.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

// Relative tolerance for deciding that two axis lengths are equal or two axes perpendicular. Dot
// products are compared with it after multiplying by both lengths, so the test does not depend on
// the drawing's size.
constexpr double kRel = 1e-9;

bool close_rel(double a, double b) { return std::fabs(a - b) <= kRel * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Writes a value unless the attribute is absent and the value equals its default, so a
// transformation does not fill an entity with attributes that say nothing. An attribute already
// present is overwritten even with its default.
void set_if(Entity& e, const char* name, const Value& v) {
    auto d = e.dxf();
    if (d.has(name)) {
        d.set(name, v);
        return;
    }
    // The comparison needs both values to hold the same kind. A default of another kind, or none,
    // leaves same at false and the value is written.
    Value dflt = d.default_of(name);
    bool same = false;
    if (auto* p = std::get_if<Vec3>(&v)) {
        if (auto* q = std::get_if<Vec3>(&dflt)) same = p->isclose(*q, 1e-12);
    } else if (auto* x = std::get_if<double>(&v)) {
        if (auto* y = std::get_if<double>(&dflt)) same = std::fabs(*x - *y) <= 1e-12;
    } else if (auto* i = std::get_if<long long>(&v)) {
        if (auto* j = std::get_if<long long>(&dflt)) same = *i == *j;
    }
    if (!same) d.set(name, v);
}

Vec3 transform_vec(const Entity& e, const char* name, const Vec3& dflt = {}) { return to_vec3(e.dxf().value(name), dflt); }
double transform_real(const Entity& e, const char* name, double dflt = 0) { return to_double(e.dxf().value(name), dflt); }

// A null extrusion is read as the Z axis, since a zero vector gives no plane from which to build
// an OCS. Types without the attribute are treated as lying in the XY plane.
Vec3 extrusion_of(const Entity& e) {
    Vec3 z = e.dxf().supports("extrusion") ? transform_vec(e, "extrusion", {0, 0, 1}) : Vec3{0, 0, 1};
    return z.is_null() ? Vec3{0, 0, 1} : z;
}

[[noreturn]] void non_uniform(const Entity& e) {
    throw NonUniformScaling(std::string(e.dxftype()) + " does not support a non-uniform scaling in its plane");
}

// Extrusion and thickness of entities given in WCS (LINE, POINT).
void transform_wcs_extrusion(Entity& e, const Matrix44& m) {
    auto d = e.dxf();
    if (!d.has("extrusion") && !d.has("thickness")) return;
    // The length of the transformed normal is the stretch along it. Scaling Z by 3 gives (0,0,3):
    // the extrusion stays (0,0,1) and a thickness of 2 becomes 6.
    Vec3 z = m.transform_direction(extrusion_of(e));
    double len = z.magnitude();
    if (len > 0) set_if(e, "extrusion", z / len);
    if (d.has("thickness")) d.set("thickness", transform_real(e, "thickness") * len);
}

// uz_scale measures along the new normal, so under a shear just the part of the extrusion
// perpendicular to the new plane goes into the thickness.
void transform_thickness(Entity& e, const OcsTransform& t) {
    if (e.dxf().has("thickness")) e.dxf().set("thickness", transform_real(e, "thickness") * t.uz_scale);
}

// Text of TEXT, ATTRIB, ATTDEF and SHAPE.
void transform_text(Entity& e, const Matrix44& m, bool shape) {
    OcsTransform t(extrusion_of(e), m);
    const char* h_name = shape ? "size" : "height";
    const char* w_name = shape ? "xscale" : "width";
    double rot = transform_real(e, "rotation"), h = transform_real(e, h_name, shape ? 1.0 : 2.5), w = transform_real(e, w_name, 1.0);
    // A zero width factor would collapse the baseline vector below and lose its direction, so it
    // counts as 1.
    if (w == 0) w = 1;
    double obl = transform_real(e, "oblique");
    // The baseline is carried with length width times height and the vertical with length height,
    // so the images of the two vectors hold the new rotation, height, width factor and slant
    // together.
    Vec3 ux = t.direction(from_deg_angle(rot, w * h));
    Vec3 uy = t.direction(from_deg_angle(rot + 90.0, h));
    double lx = std::hypot(ux.x, ux.y);
    double cross = ux.x * uy.y - ux.y * uy.x;
    // The area spanned by the two vectors divided by the baseline length is the height
    // perpendicular to the baseline. Height 2 and factor 1 stretched by 3 along X give (6,0) and
    // (0,2): area 12, height 12 / 6 = 2, factor 6 / 2 = 3. The absolute value keeps the height
    // positive under a mirror.
    double nh = lx > 0 ? std::fabs(cross) / lx : h;
    double nw = nh > 0 ? lx / nh : w;
    // Angle between the transformed baseline and vertical, 90 when they stay perpendicular. What
    // is missing to 90 is added to the slant: a shear that moves X by Y turns (0,2) into (2,2),
    // which gives 45 and so 45 degrees more oblique.
    double between = degrees(std::atan2(std::fabs(cross), ux.x * uy.x + ux.y * uy.y));
    set_if(e, "insert", t.point(transform_vec(e, "insert")));
    // An absent alignment point stays absent, because layout_text falls back on the insertion
    // point when there is none.
    if (!shape && e.dxf().has("align_point")) e.dxf().set("align_point", t.point(transform_vec(e, "align_point")));
    set_if(e, "rotation", normalize_deg(degrees(std::atan2(ux.y, ux.x))));
    e.dxf().set(h_name, nh);
    if (std::fabs(nw - w) > 1e-12 || e.dxf().has(w_name)) e.dxf().set(w_name, nw);
    double nobl = obl + (90.0 - between);
    if (std::fabs(nobl - obl) > 1e-9) e.dxf().set("oblique", nobl);
    // Bit 4 is what layout_text reads as upside down. It is toggled rather than set, so that a
    // second mirroring restores the text.
    if (!shape && t.mirrored) e.dxf().set("text_generation_flag", e.dxf().get_int("text_generation_flag", 0) ^ 4);
    set_if(e, "extrusion", t.new_extrusion);
    transform_thickness(e, t);
}

void transform_circle(Entity& e, const Matrix44& m, bool arc) {
    OcsTransform t(extrusion_of(e), m);
    // Checked before the first write, so a refused circle or arc is left as it was.
    if (!t.conformal) non_uniform(e);
    set_if(e, "center", t.point(transform_vec(e, "center")));
    e.dxf().set("radius", transform_real(e, "radius", 1.0) * t.scale);
    if (arc) {
        double s = t.angle_deg(transform_real(e, "start_angle")), en = t.angle_deg(transform_real(e, "end_angle", 360.0));
        // An arc runs counter-clockwise from start to end, and a mirror reverses that sense.
        // Mirroring X sends 0 to 180 and 90 to 90, so the arc from 0 to 90 has to be stored as 90
        // to 180.
        if (t.mirrored) std::swap(s, en);
        e.dxf().set("start_angle", s);
        e.dxf().set("end_angle", en);
    }
    set_if(e, "extrusion", t.new_extrusion);
    transform_thickness(e, t);
}

// No check for distortion is needed: an ellipse stays an ellipse under an uneven scaling, and
// transformed works out the new axes and parameters.
void transform_ellipse(Entity& e, const Matrix44& m) {
    EllipseArc el = ellipse_of(e).transformed(m);
    set_if(e, "center", el.center);
    e.dxf().set("major_axis", el.major_axis);
    e.dxf().set("ratio", el.ratio);
    set_if(e, "start_param", el.start_param);
    set_if(e, "end_param", el.end_param);
    set_if(e, "extrusion", el.extrusion);
}

void transform_spline(Entity& e, const Matrix44& m) {
    auto* sp = e.as<Spline>();
    SplineExtra& d = sp->data_for_update();
    m.transform_all(d.control_points);
    m.transform_all(d.fit_points);
    // Tangents are directions, so the translation is left out and they are brought back to unit
    // length. Absent ones are not created.
    for (const char* n : {"start_tangent", "end_tangent"})
        if (e.dxf().has(n)) e.dxf().set(n, m.transform_direction(transform_vec(e, n)).normalize());
    if (e.dxf().has("extrusion")) {
        Vec3 z = m.transform_direction(transform_vec(e, "extrusion", {0, 0, 1}));
        if (!z.is_null()) e.dxf().set("extrusion", z.normalize());
    }
    if (e.type() == TypeId::Helix) {
        // A helix keeps its own axis description.
        for (const char* n : {"axis_base_point", "start_point"}) set_if(e, n, m.transform(transform_vec(e, n)));
        Vec3 axis = m.transform_direction(transform_vec(e, "axis_vector", {0, 0, 1}));
        // A helix has one radius and one turn height, so they are scaled by the cube root of the
        // volume change. Scaling by 2 in each direction has determinant 8 and gives 2; scaling Z
        // alone by 8 gives 2 as well.
        double s = std::cbrt(std::fabs(m.determinant()));
        set_if(e, "axis_vector", axis.normalize());
        for (const char* n : {"radius", "turn_height"})
            if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * s);
    }
}

void transform_lwpolyline(Entity& e, const Matrix44& m) {
    auto* lw = e.as<LWPolyline>();
    OcsTransform t(extrusion_of(e), m);
    auto& vs = lw->vertices_for_update();
    // Straight segments without width survive any linear map. A bulge is a circular arc and a
    // width is a single number for all directions, so either of them needs a conformal map.
    bool shaped = transform_real(e, "const_width") != 0;
    for (const auto& v : vs) shaped = shaped || v.bulge != 0 || v.start_width != 0 || v.end_width != 0;
    if (!t.conformal && shaped) non_uniform(e);
    double z = lw->elevation();
    double nz = z;
    bool first = true;
    for (auto& v : vs) {
        Vec3 p = t.point({v.x, v.y, z});
        v.x = p.x;
        v.y = p.y;
        // The vertices lie in one plane parallel to the OCS plane, so their images share one
        // height in the new OCS and the first one can stand for the rest.
        if (first) nz = p.z;
        first = false;
        // The sign of a bulge tells which side of the chord the arc is on, and a mirror swaps the
        // sides.
        if (t.mirrored) v.bulge = -v.bulge;
        v.start_width *= t.scale;
        v.end_width *= t.scale;
    }
    // Without vertices the elevation is taken from the image of the OCS origin at the old height.
    if (vs.empty()) nz = t.point({0, 0, z}).z;
    set_if(e, "elevation", nz);
    if (e.dxf().has("const_width")) e.dxf().set("const_width", transform_real(e, "const_width") * t.scale);
    set_if(e, "extrusion", t.new_extrusion);
    transform_thickness(e, t);
}

void transform_polyline(Entity& e, const Matrix44& m) {
    auto* pl = e.as<Polyline>();
    auto vs = pl->vertices();
    // 3D polylines and meshes hold their vertices in WCS, so they take the matrix as it is and
    // return before the OCS part.
    if (!pl->is_2d_polyline()) {
        for (Entity* v : vs) {
            long long f = v->dxf().get_int("flags", 0);
            if ((f & 128) && !(f & 64)) continue;  // a polyface face record has no location
            v->dxf().set("location", m.transform(transform_vec(*v, "location")));
        }
        return;
    }
    OcsTransform t(extrusion_of(e), m);
    bool shaped = transform_real(e, "default_start_width") != 0 || transform_real(e, "default_end_width") != 0;
    for (Entity* v : vs)
        shaped = shaped || v->dxf().get_double("bulge", 0) != 0 || v->dxf().get_double("start_width", 0) != 0 ||
                 v->dxf().get_double("end_width", 0) != 0;
    if (!t.conformal && shaped) non_uniform(e);
    // The elevation of this type is a point of which just z counts. That height replaces the z of
    // the vertices, and they are written back with z 0, so the height is stored in one place.
    double z = transform_vec(e, "elevation").z;
    double nz = t.point({0, 0, z}).z;
    for (Entity* v : vs) {
        Vec3 p = transform_vec(*v, "location");
        Vec3 q = t.point({p.x, p.y, z});
        nz = q.z;
        v->dxf().set("location", Vec3{q.x, q.y, 0});
        if (t.mirrored && v->dxf().has("bulge")) v->dxf().set("bulge", -v->dxf().get_double("bulge", 0));
        for (const char* n : {"start_width", "end_width"})
            if (v->dxf().has(n)) v->dxf().set(n, v->dxf().get_double(n, 0) * t.scale);
    }
    set_if(e, "elevation", Vec3{0, 0, nz});
    for (const char* n : {"default_start_width", "default_end_width"})
        if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * t.scale);
    set_if(e, "extrusion", t.new_extrusion);
    transform_thickness(e, t);
}

// With wcs set, as for a 3DFACE, the corners take the matrix directly; for SOLID and TRACE they
// are OCS points and the extrusion and thickness follow. Missing corners are skipped in both
// cases, not filled in.
void transform_solid(Entity& e, const Matrix44& m, bool wcs) {
    static const char* names[] = {"vtx0", "vtx1", "vtx2", "vtx3"};
    if (wcs) {
        for (const char* n : names)
            if (e.dxf().has(n)) e.dxf().set(n, m.transform(transform_vec(e, n)));
        return;
    }
    OcsTransform t(extrusion_of(e), m);
    for (const char* n : names)
        if (e.dxf().has(n)) e.dxf().set(n, t.point(transform_vec(e, n)));
    set_if(e, "extrusion", t.new_extrusion);
    transform_thickness(e, t);
}

void transform_mtext(Entity& e, const Matrix44& m) {
    Vec3 z = extrusion_of(e);
    OCS ocs(z);
    // Read before anything is written, because mtext_direction works from the extrusion,
    // text_direction and rotation that are replaced below.
    Vec3 dir = mtext_direction(e);
    if (dir.is_null()) dir = ocs.ux();
    dir = dir.normalize();
    Vec3 up = z.normalize().cross(dir).normalize();
    Vec3 ndir = m.transform_direction(dir), nup = m.transform_direction(up), nz = m.transform_direction(z);
    // Stretch along the lines and along the glyphs' vertical. Widths follow the first and heights
    // the second, so an uneven scaling is accepted here: stretching X by 2 doubles the width of
    // unrotated text and leaves char_height alone.
    double sx = ndir.magnitude(), sy = nup.magnitude();
    // The normal is rebuilt from the two images, so a mirror turns it over. Mirroring X gives the
    // direction (-1,0,0) and the normal (0,0,-1), and layout_mtext, which crosses normal and
    // direction, still gets (0,1,0) as the vertical.
    Vec3 plane = ndir.cross(nup);
    Vec3 new_z = plane.is_null() ? nz.normalize() : plane.normalize();
    set_if(e, "insert", m.transform(transform_vec(e, "insert")));
    e.dxf().set("char_height", transform_real(e, "char_height", 2.5) * sy);
    for (const char* n : {"width", "rect_width"})
        if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * sx);
    for (const char* n : {"defined_height", "rect_height"})
        if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * sy);
    // A rotation is kept just where the new OCS is the WCS and no direction vector was stored.
    // Otherwise the vector is written and the rotation dropped, so the two cannot disagree;
    // mtext_direction prefers the vector.
    if (e.dxf().has("text_direction") || !OCS(new_z).is_wcs()) {
        e.dxf().set("text_direction", ndir.normalize());
        e.dxf().discard("rotation");
    } else {
        set_if(e, "rotation", normalize_deg(degrees(angle_of(OCS(new_z).from_wcs(ndir)))));
    }
    set_if(e, "extrusion", new_z);
}

void transform_insert(Entity& e, const Matrix44& m) {
    auto d = e.dxf();
    double sx = transform_real(e, "xscale", 1), sy = transform_real(e, "yscale", 1), sz = transform_real(e, "zscale", 1);
    OCS ocs(extrusion_of(e));
    Vec3 ux = ocs.to_wcs(from_deg_angle(transform_real(e, "rotation")));
    Vec3 uz = ocs.uz();
    Vec3 uy = uz.cross(ux);
    // Images of the block's own axes with their scale factors included. A negative factor turns
    // its axis round here, and the new factors are then read off these three vectors.
    Vec3 X = m.transform_direction(ux * sx), Y = m.transform_direction(uy * sy), Z = m.transform_direction(uz * sz);
    double lx = X.magnitude(), ly = Y.magnitude(), lz = Z.magnitude();
    auto ortho = [](const Vec3& a, const Vec3& b, double la, double lb) {
        return la == 0 || lb == 0 || std::fabs(a.dot(b)) <= 1e-9 * la * lb;
    };
    // A block reference can store a rotation and three factors but no skew, so the images must
    // stay perpendicular. Axes of zero length pass the test, as they have no direction to compare.
    if (!ortho(X, Y, lx, ly) || !ortho(X, Z, lx, lz) || !ortho(Y, Z, ly, lz))
        throw NonUniformScaling("the transformation of the block reference gives a non-orthogonal coordinate system");
    // The normal follows the image of the scaled Z axis. If that has vanished, the plane of X and
    // Y supplies it, and the Z axis when that fails too.
    Vec3 new_z = lz > 0 ? Z / lz : X.cross(Y).normalize();
    if (new_z.is_null()) new_z = {0, 0, 1};
    OCS nocs(new_z);
    Vec3 xo = nocs.from_wcs(X);
    double rot = lx > 0 ? degrees(std::atan2(xo.y, xo.x)) : transform_real(e, "rotation");
    Vec3 ydir = new_z.cross(lx > 0 ? X / lx : nocs.ux());
    // Length along x and z is stored as positive, so y carries the handedness. Mirroring X gives X
    // (-1,0,0) and rotation 180; the expected y direction is then (0,-1,0) while Y is (0,1,0), so
    // yscale becomes -1.
    double nsy = ly * (Y.dot(ydir) < 0 ? -1.0 : 1.0);
    double nsz = lz > 0 ? lz : sz;
    // The insertion point is an OCS value: it goes to WCS by the old axes, through the matrix, and
    // into the new OCS.
    Vec3 ins = nocs.from_wcs(m.transform(ocs.to_wcs(to_vec3(d.value("insert")))));
    set_if(e, "insert", ins);
    set_if(e, "xscale", lx);
    set_if(e, "yscale", nsy);
    set_if(e, "zscale", nsz);
    set_if(e, "rotation", normalize_deg(rot));
    set_if(e, "extrusion", new_z);
    for (const char* n : {"column_spacing", "row_spacing"}) {
        if (!d.has(n)) continue;
        // The spacing runs along the rotated axis without the block's scale factors. The axis has
        // unit length, so the length of its image is the stretch to apply.
        Vec3 dir = std::string(n) == "column_spacing" ? ux : uy;
        d.set(n, transform_real(e, n) * m.transform_direction(dir).magnitude());
    }
    // Attached attributes have positions of their own in the drawing, not in block coordinates, so
    // they take the same matrix as the reference.
    for (Entity* a : e.as<Insert>()->attribs()) transform(*a, m);
}

// Text that does not parse as a number counts as 0.
double raw_number(const RawTag& t) {
    auto v = base::py::parse_float(t.value);
    return v ? *v : 0.0;
}

void write_number(RawTag& t, double v) { t.value = base::py::repr(v); }

// Walks raw tags and lets `fn` rewrite points (code c with c+10, c+20) and
// scalars. `kind(code, context)` says what a code is: 'p' point, 'd'
// direction, 's' scaled length, 'a' angle in radians, or 0.
void rewrite_raw(std::vector<RawTag>& tags, size_t from, size_t to, const Matrix44& m, double scale, double rot,
                 const std::function<char(int code, int context)>& kind) {
    int context = 0;  // nesting: 0 outside, 1 context, 2 leader, 3 leader line
    for (size_t i = from; i < to && i < tags.size(); ++i) {
        RawTag& t = tags[i];
        // These codes open and close nested groups. An opening is known by its text; a closing
        // brace returns to the enclosing level by its code, so 305 ends a leader line and leads
        // back to the leader (2), 303 to the context (1) and 301 to the outside (0).
        if (t.code >= 300 && t.code <= 305) {
            const std::string& v = t.value;
            if (v.rfind("CONTEXT_DATA{", 0) == 0) context = 1;
            else if (v.rfind("LEADER{", 0) == 0) context = 2;
            else if (v.rfind("LEADER_LINE{", 0) == 0) context = 3;
            else if (v == "}") context = t.code == 301 ? 0 : t.code == 303 ? 1 : t.code == 305 ? 2 : context;
            continue;
        }
        char k = kind(t.code, context);
        if (k == 'p' || k == 'd') {
            // A coordinate without its y partner directly after it is left untouched.
            if (i + 1 >= tags.size() || tags[i + 1].code != t.code + 10) continue;
            // The z is optional. A pair without one is transformed at z 0, and the new z is not
            // stored, so the number of tags stays the same.
            bool z = i + 2 < tags.size() && tags[i + 2].code == t.code + 20;
            Vec3 p{raw_number(tags[i]), raw_number(tags[i + 1]), z ? raw_number(tags[i + 2]) : 0.0};
            Vec3 q = k == 'p' ? m.transform(p) : m.transform_direction(p).normalize();
            write_number(tags[i], q.x);
            write_number(tags[i + 1], q.y);
            if (z) write_number(tags[i + 2], q.z);
            // Steps over the y and z just written, so they are not looked up and changed again as
            // codes of their own.
            i += z ? 2 : 1;
        } else if (k == 's') {
            write_number(t, raw_number(t) * scale);
        } else if (k == 'a') {
            write_number(t, raw_number(t) + rot);
        }
    }
}

double z_rotation_of(const Matrix44& m) {
    Vec3 x = m.transform_direction({1, 0, 0});
    return std::atan2(x.y, x.x);
}

// Returns the common scale factor, or throws unless the three axes keep equal lengths and right
// angles. This is stricter than OcsTransform::conformal, which looks at one plane. A mirror
// passes, as lengths and angles do not show it.
double uniform_scale(const Entity& e, const Matrix44& m) {
    Vec3 a = m.transform_direction({1, 0, 0}), b = m.transform_direction({0, 1, 0}), c = m.transform_direction({0, 0, 1});
    double la = a.magnitude(), lb = b.magnitude(), lc = c.magnitude();
    if (!close_rel(la, lb) || !close_rel(la, lc) || std::fabs(a.dot(b)) > kRel * la * lb ||
        std::fabs(a.dot(c)) > kRel * la * lc || std::fabs(b.dot(c)) > kRel * lb * lc)
        non_uniform(e);
    return la;
}

void transform_multileader(Entity& e, const Matrix44& m) {
    double s = uniform_scale(e, m), rot = z_rotation_of(m);
    auto& tags = e.raw_tags_for_update();
    // The walk ends at the first XDATA tag, so application data keeps its values.
    size_t xdata = tags.size();
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i].code == 1001) {
            xdata = i;
            break;
        }
    // The meaning of a code depends on the nesting: 11 is a direction in the context and in a
    // leader but a point in a leader line. Outside these groups no raw tag is changed; the
    // attributes there are handled by name below.
    rewrite_raw(tags, 0, xdata, m, s, rot, [](int c, int ctx) -> char {
        switch (ctx) {
            case 1:
                switch (c) {
                    case 10: case 12: case 15: case 110: return 'p';
                    case 11: case 13: case 14: case 111: case 112: return 'd';
                    case 40: case 41: case 140: case 145: case 43: case 44: return 's';
                    case 42: case 46: return 'a';
                    default: return 0;
                }
            case 2:
                switch (c) {
                    case 10: case 12: case 13: return 'p';
                    case 11: return 'd';
                    case 40: return 's';
                    default: return 0;
                }
            case 3: return (c == 10 || c == 11 || c == 12) ? 'p' : 0;
            default: return 0;
        }
    });
    for (const char* n : {"dogleg_length", "arrow_head_size"})
        if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * s);
    // This angle is in radians, like the raw 'a' values, so the rotation is added without
    // conversion.
    if (e.dxf().has("block_rotation")) e.dxf().set("block_rotation", transform_real(e, "block_rotation") + rot);
}

void transform_mline(Entity& e, const Matrix44& m) {
    double s = uniform_scale(e, m);
    set_if(e, "start_location", m.transform(transform_vec(e, "start_location")));
    if (e.dxf().has("scale_factor")) e.dxf().set("scale_factor", transform_real(e, "scale_factor", 1) * s);
    Vec3 z = m.transform_direction(extrusion_of(e));
    if (!z.is_null()) set_if(e, "extrusion", z.normalize());
    auto& tags = e.raw_tags_for_update();
    size_t xdata = tags.size();
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i].code == 1001) {
            xdata = i;
            break;
        }
    // These codes do not depend on nesting, so the context is ignored. The rotation passed is 0
    // because no code is reported as an angle: directions are stored as vectors and turn with the
    // matrix.
    rewrite_raw(tags, 0, xdata, m, s, 0, [](int c, int) -> char {
        if (c == 11) return 'p';
        if (c == 12 || c == 13) return 'd';
        if (c == 41 || c == 42) return 's';
        return 0;
    });
}

void transform_hatch(Entity& e, const Matrix44& m) {
    auto* h = e.as<Hatch>();
    // The boundary is changed in a local copy and handed back in one piece by set_hatch_data at
    // the end.
    HatchData d = h->data();
    OcsTransform t(h->extrusion(), m);
    double z = h->elevation();
    // The map of OCS x/y (at the elevation) into the new OCS.
    auto pt = [&](double x, double y) { return t.point({x, y, z}); };
    // Image of the OCS origin at the hatch's elevation. Its x and y are the translation within the
    // plane and its z is the new elevation.
    Vec3 origin = pt(0, 0);
    // The linear part of the map. Taking the origin's image away removes the translation, which
    // must not enter directions and offsets.
    auto lin = [&](const Vec3& v) {
        Vec3 q = pt(v.x, v.y) - origin;
        return Vec3{q.x, q.y, 0};
    };
    // The same plane map as a matrix, with the heights left out, for arcs that are transformed as
    // whole curves.
    Matrix44 m2 = Matrix44::ucs(lin({1, 0, 0}), lin({0, 1, 0}), {0, 0, 1}, {origin.x, origin.y, 0});
    auto arc_to_edge = [&](const EllipseArc& a, bool ccw, HatchEdge& out) {
        EllipseArc b = a.transformed(m2);
        bool nccw = t.mirrored ? !ccw : ccw;
        // A circular edge stays circular under a conformal map. Otherwise it turns into an
        // elliptic edge, which has room for two different radii.
        bool as_arc = t.conformal && out.type == HatchEdge::Arc;
        out.center = {b.center.x, b.center.y, 0};
        // The end is the start plus the span instead of end_param, so the difference of the two
        // angles is the arc's extent.
        double s0 = degrees(b.start_param), s1 = degrees(b.start_param + b.span());
        if (as_arc) {
            // The parameters count from the major axis, while a circular edge stores angles from
            // the x axis, so the axis's own angle is added.
            double base = degrees(angle_of(b.major_axis));
            s0 += base;
            s1 += base;
            out.radius = b.major_axis.magnitude();
        } else {
            out.type = HatchEdge::Ellipse;
            out.major_axis = {b.major_axis.x, b.major_axis.y, 0};
            out.ratio = b.ratio;
        }
        if (nccw) {
            out.start_angle = s0;
            out.end_angle = s1;
        } else {
            // A clockwise edge stores its angles negated and in reverse order: an arc covering 30
            // to 80 is written as -80 to -30.
            out.start_angle = -s1;
            out.end_angle = -s0;
        }
        out.ccw = nccw;
    };
    for (auto& p : d.paths) {
        if (p.is_polyline()) {
            bool bulged = false;
            for (const auto& v : p.vertices) bulged = bulged || v.bulge != 0;
            if (bulged && !t.conformal) {
                // Arcs become elliptic edges.
                std::vector<HatchEdge> edges;
                size_t n = p.vertices.size();
                // A closed path has as many segments as vertices, an open one has one fewer. The
                // test for zero matters because n - 1 would wrap round to a huge unsigned number.
                size_t segs = p.closed ? n : (n ? n - 1 : 0);
                for (size_t i = 0; i < segs; ++i) {
                    const auto& a = p.vertices[i];
                    // The remainder joins the last vertex to the first: with 4 vertices, segment 3
                    // of a closed path runs from vertex 3 to vertex 0.
                    const auto& b = p.vertices[(i + 1) % n];
                    HatchEdge ed;
                    if (a.bulge == 0) {
                        ed.type = HatchEdge::Line;
                        ed.start = lin({a.x, a.y, 0}) + Vec3{origin.x, origin.y, 0};
                        ed.end = lin({b.x, b.y, 0}) + Vec3{origin.x, origin.y, 0};
                    } else {
                        BulgeArc ba = bulge_to_arc({a.x, a.y, 0}, {b.x, b.y, 0}, a.bulge);
                        EllipseArc ea;
                        ea.center = ba.center;
                        // With the major axis along x, the arc's angles can serve as ellipse
                        // parameters without an offset.
                        ea.major_axis = {ba.radius, 0, 0};
                        ea.start_param = ba.start_angle;
                        ea.end_param = ba.end_angle;
                        ed.type = HatchEdge::Ellipse;
                        arc_to_edge(ea, a.bulge > 0, ed);
                    }
                    edges.push_back(ed);
                }
                // Flag, vertices and edges are replaced together, so the path is no longer marked
                // as a polyline once its content consists of edges.
                p.flags &= ~BoundaryPath::Polyline;
                p.vertices.clear();
                p.edges = std::move(edges);
                continue;
            }
            for (auto& v : p.vertices) {
                Vec3 q = pt(v.x, v.y);
                v.x = q.x;
                v.y = q.y;
                if (t.mirrored) v.bulge = -v.bulge;
            }
            continue;
        }
        for (auto& ed : p.edges) {
            switch (ed.type) {
                case HatchEdge::Line: {
                    Vec3 a = pt(ed.start.x, ed.start.y), b = pt(ed.end.x, ed.end.y);
                    ed.start = {a.x, a.y, 0};
                    ed.end = {b.x, b.y, 0};
                    break;
                }
                case HatchEdge::Arc:
                case HatchEdge::Ellipse: {
                    EllipseArc a = edge_arc(ed, 0);
                    bool ccw = ed.ccw;
                    arc_to_edge(a, ccw, ed);
                    break;
                }
                case HatchEdge::Spline: {
                    for (auto& c : ed.control_points) {
                        Vec3 q = pt(c.x, c.y);
                        c = {q.x, q.y, 0};
                    }
                    for (auto& f : ed.fit_points) {
                        Vec3 q = pt(f.x, f.y);
                        f = {q.x, q.y, 0};
                    }
                    // Spline tangents use the linear part alone and come back as unit vectors.
                    if (ed.start_tangent) ed.start_tangent = lin(*ed.start_tangent).normalize();
                    if (ed.end_tangent) ed.end_tangent = lin(*ed.end_tangent).normalize();
                    break;
                }
            }
        }
    }
    // The base of a pattern line is a point and moves with the map; its offset is a vector and
    // does not. Dashes are lengths: under a scaling by 2 a dash of 0.5 becomes 1, and
    // pattern_scale below doubles with it, so the lines and the stored scale agree.
    for (auto& l : d.pattern) {
        l.angle = normalize_deg(t.angle_deg(l.angle));
        Vec3 b = pt(l.base.x, l.base.y);
        l.base = {b.x, b.y, 0};
        l.offset = lin(l.offset);
        for (auto& v : l.dashes) v *= t.scale;
    }
    d.pattern_scale *= t.scale;
    d.pattern_angle = normalize_deg(t.angle_deg(d.pattern_angle));
    for (auto& s : d.seeds) {
        Vec3 q = pt(s.x, s.y);
        s = {q.x, q.y, 0};
    }
    set_hatch_data(e, d);
    set_if(e, "elevation", Vec3{0, 0, origin.z});
    set_if(e, "extrusion", t.new_extrusion);
}

void transform_dimension(Entity& e, const Matrix44& m) {
    OcsTransform t(extrusion_of(e), m);
    if (!t.conformal) non_uniform(e);
    // The geometry block first: with the dimension's insert point as it is.
    Matrix44 old_block = dimension_block_matrix(e);
    // This comes before the points move, so that content drawn now matches the old position. The
    // matrix applied to the content at the end starts from that position.
    if (!e.space() && !(e.flags() & Entity::kBound)) materialize_dimension_content(e);
    // These definition points are WCS values and take the matrix directly; the three names in the
    // next loop are OCS values and go through t.
    for (const char* n : {"defpoint", "defpoint2", "defpoint3", "defpoint4"})
        if (e.dxf().has(n)) e.dxf().set(n, m.transform(transform_vec(e, n)));
    for (const char* n : {"text_midpoint", "insert", "defpoint5"})
        if (e.dxf().has(n)) e.dxf().set(n, t.point(transform_vec(e, n)));
    // These are angles in degrees within the OCS, so each is turned as a direction in the plane,
    // which also covers mirrors.
    for (const char* n : {"angle", "text_rotation", "horizontal_direction"})
        if (e.dxf().has(n)) e.dxf().set(n, normalize_deg(t.angle_deg(transform_real(e, n))));
    if (e.type() == TypeId::ArcDimension)
        for (const char* n : {"leader_point1", "leader_point2"})
            if (e.dxf().has(n)) e.dxf().set(n, m.transform(transform_vec(e, n)));
    // Has to be stored before the next statement, which asks for the block matrix of the dimension
    // in its new state. The product there reads left to right: out of the old block, through m,
    // into the new block.
    set_if(e, "extrusion", t.new_extrusion);
    // Content: back to block coordinates of the new insert point.
    Matrix44 block_m = old_block * m * dimension_block_matrix(e).inverse();
    // Content held by the dimension itself takes precedence, and the return keeps the geometry
    // block from being transformed as well.
    if (auto* x = dynamic_cast<DimensionExtra*>(e.extra()); x && x->materialized) {
        for (auto& c : x->content) transform(*c, block_m);
        return;
    }
    auto* dim = e.as<Dimension>();
    // The loop runs over a snapshot of the block's entities instead of its live list.
    if (BlockLayout* b = dim->geometry_block())
        for (Entity* c : b->snapshot()) transform(*c, block_m);
}

void transform_leader(Entity& e, const Matrix44& m) {
    auto* l = e.as<Leader>();
    m.transform_all(l->vertices_for_update());
    for (const char* n : {"normal_vector", "horizontal_direction"}) {
        // Absent vectors are read as Z and X. set_if then stores the result just where it differs
        // from the default, so a plain shift adds no attributes.
        Vec3 v = m.transform_direction(transform_vec(e, n, std::string(n) == "normal_vector" ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
        if (!v.is_null()) set_if(e, n, v.normalize());
    }
    // Offsets are vectors: the translation is left out, but unlike the two directions above they
    // keep their length and so grow with the scale.
    for (const char* n : {"leader_offset_block_ref", "leader_offset_annotation_placement"})
        if (e.dxf().has(n)) e.dxf().set(n, m.transform_direction(transform_vec(e, n)));
    // Square root of the area change in the XY plane, a mean factor that also exists for uneven
    // scaling: 4 along X and 1 along Y give 2.
    double s = std::sqrt(std::fabs(m.transform_direction({1, 0, 0}).cross(m.transform_direction({0, 1, 0})).magnitude()));
    for (const char* n : {"text_height", "text_width"})
        if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n) * s);
}

}  // namespace

// ---------------------------------------------------------------------------

OcsTransform::OcsTransform(const Vec3& extrusion, const Matrix44& mm) : old_ocs(extrusion), m(mm) {
    Vec3 uxw = m.transform_direction(old_ocs.ux()), uyw = m.transform_direction(old_ocs.uy()),
         uzw = m.transform_direction(old_ocs.uz());
    // The new normal is perpendicular to the images of the plane's two axes. Under a shear this is
    // not the image of the old normal.
    Vec3 n = uxw.cross(uyw);
    Vec3 z;
    // When the plane collapses to a line or point, the image of the old normal is used, and the Z
    // axis if that is null too.
    if (n.is_null(1e-300)) z = uzw.is_null(1e-300) ? Vec3{0, 0, 1} : uzw.normalize();
    else {
        z = n.normalize();
        // The normal stays on the side to which the old one was carried. Mirroring X therefore
        // leaves it at +Z, and the reversal shows up in mirrored, which tells callers to flip
        // bulges, arcs and text.
        if (!uzw.is_null(1e-300) && uzw.dot(z) < 0) z = z * -1.0;
    }
    new_extrusion = z;
    new_ocs = OCS(z);
    ux = new_ocs.from_wcs(uxw);
    uy = new_ocs.from_wcs(uyw);
    // Cannot be negative, as z was turned to the side of uzw above.
    uz_scale = uzw.dot(z);
    // A negative determinant of the plane map means its sense of rotation is reversed. For X
    // mirrored the axes are (-1,0) and (0,1), which gives -1.
    mirrored = (ux.x * uy.y - ux.y * uy.x) < 0;
    double lx = uxw.magnitude(), ly = uyw.magnitude();
    // Concerns the plane alone: stretching Z does not stop a circle in the XY plane from being a
    // circle.
    conformal = close_rel(lx, ly) && std::fabs(uxw.dot(uyw)) <= kRel * std::max(1e-300, lx * ly);
    // The stretch of the old x axis. It holds for the whole plane when conformal is true;
    // otherwise it is the factor along that axis alone.
    scale = lx;
}

// The result lies between -180 and 180, so callers that store other ranges normalize it. Mirroring
// X turns 30 into 150.
double OcsTransform::angle_deg(double deg) const {
    Vec3 v = direction(from_deg_angle(deg));
    return degrees(std::atan2(v.y, v.x));
}

// Tells beforehand, without changing the entity, whether its circles, arcs, bulges and widths can
// follow the map. A true result does not promise that transform succeeds: block references,
// multileaders, mlines and viewports make their own checks there.
bool keeps_shape(const Entity& e, const Matrix44& m) {
    switch (e.type()) {
        case TypeId::Circle:
        case TypeId::Arc:
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: return OcsTransform(extrusion_of(e), m).conformal;
        case TypeId::LWPolyline: {
            // Must stay in step with the test in transform_lwpolyline, which throws in the cases
            // answered with false here.
            OcsTransform t(extrusion_of(e), m);
            if (t.conformal) return true;
            if (to_double(e.dxf().value("const_width")) != 0) return false;
            for (const auto& v : e.as<LWPolyline>()->vertices())
                if (v.bulge != 0 || v.start_width != 0 || v.end_width != 0) return false;
            return true;
        }
        case TypeId::Polyline: {
            auto* pl = e.as<Polyline>();
            if (!pl->is_2d_polyline() || OcsTransform(extrusion_of(e), m).conformal) return true;
            for (Entity* v : pl->vertices())
                if (v->dxf().get_double("bulge", 0) != 0 || v->dxf().get_double("start_width", 0) != 0 ||
                    v->dxf().get_double("end_width", 0) != 0)
                    return false;
            return true;
        }
        default: return true;
    }
}

// The matrix is meant in WCS, whatever system the entity stores its values in. Types without a
// case throw NotTransformable and are not modified.
void transform(Entity& e, const Matrix44& m) {
    switch (e.type()) {
        case TypeId::Line:
            e.dxf().set("start", m.transform(transform_vec(e, "start")));
            e.dxf().set("end", m.transform(transform_vec(e, "end")));
            transform_wcs_extrusion(e, m);
            return;
        case TypeId::Point:
            e.dxf().set("location", m.transform(transform_vec(e, "location")));
            transform_wcs_extrusion(e, m);
            return;
        case TypeId::Circle: transform_circle(e, m, false); return;
        case TypeId::Arc: transform_circle(e, m, true); return;
        case TypeId::Ellipse: transform_ellipse(e, m); return;
        case TypeId::Spline:
        case TypeId::Helix: transform_spline(e, m); return;
        case TypeId::LWPolyline: transform_lwpolyline(e, m); return;
        case TypeId::Polyline: transform_polyline(e, m); return;
        case TypeId::Solid:
        case TypeId::Trace: transform_solid(e, m, false); return;
        case TypeId::Face3d: transform_solid(e, m, true); return;
        case TypeId::Text:
        case TypeId::Attrib:
        case TypeId::AttDef: transform_text(e, m, false); return;
        case TypeId::Shape: transform_text(e, m, true); return;
        case TypeId::MText:
            transform_mtext(e, m);
            // Its linked columns and text frame go with it.
            for (Entity* c : e.as<MText>()->columns()) transform_mtext(*c, m);
            for (Entity* f : e.as<MText>()->text_frames()) transform_lwpolyline(*f, m);
            return;
        case TypeId::Insert: transform_insert(e, m); return;
        case TypeId::Hatch:
        case TypeId::MPolygon: transform_hatch(e, m); return;
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: transform_dimension(e, m); return;
        case TypeId::Leader: transform_leader(e, m); return;
        case TypeId::MultiLeader: transform_multileader(e, m); return;
        case TypeId::MLine: transform_mline(e, m); return;
        case TypeId::Image:
        case TypeId::Wipeout:
            e.dxf().set("insert", m.transform(transform_vec(e, "insert")));
            // The pixel vectors are not normalized, because their lengths are the size of a pixel
            // and carry the scaling of the picture.
            e.dxf().set("u_pixel", m.transform_direction(transform_vec(e, "u_pixel", {1, 0, 0})));
            e.dxf().set("v_pixel", m.transform_direction(transform_vec(e, "v_pixel", {0, 1, 0})));
            return;
        case TypeId::XLine:
        case TypeId::Ray: {
            e.dxf().set("start", m.transform(transform_vec(e, "start")));
            Vec3 u = m.transform_direction(transform_vec(e, "unit_vector", {1, 0, 0}));
            // The direction is stored with unit length. If the matrix flattens it to nothing, the
            // old one stays.
            if (!u.is_null()) e.dxf().set("unit_vector", u.normalize());
            return;
        }
        case TypeId::Viewport: {
            double s = uniform_scale(e, m);
            e.dxf().set("center", m.transform(transform_vec(e, "center")));
            for (const char* n : {"width", "height"})
                if (e.dxf().has(n)) e.dxf().set(n, transform_real(e, n, 1) * s);
            return;
        }
        default: throw NotTransformable("an entity of type " + std::string(e.dxftype()) + " cannot be transformed");
    }
}

void transform_placed(Entity& e, const Matrix44& m) {
    const bool dimension = Dimension::matches(e.type());
    // Taken before the entity changes, since transform replaces the extrusion from which the plane
    // is derived.
    const double scale = dimension ? OcsTransform(extrusion_of(e), m).scale : 1.0;
    transform(e, m);
    // Without a document, with a scale that cannot be divided by, or with a scale of 1, the
    // measuring factor stays as it is.
    if (!dimension || !e.doc() || !std::isfinite(scale) || !(scale > 0) || std::fabs(scale - 1.0) <= 1e-12) return;
    if (const std::optional<double> f = linear_factor(e)) {
        DimStyleOverride st(e);
        // The measured length grows by the scale, so dividing the factor keeps the displayed
        // number: at scale 2 a length of 10 becomes 20, and a factor of 1 becomes 0.5, which still
        // shows 10. The change is made as an override on this dimension.
        st.set("dimlfac", Value(*f / scale));
        st.commit();
    }
}

}  // namespace dxf::tools
