/*
 * Turns the stored tags of a HATCH or MPOLYGON into a HatchData and back, and builds closed
 * contours from the parsed result. find_region marks the slice that both directions work on:
 * hatch_data runs a Reader over it front to back through read_path and read_edge, and
 * set_hatch_data writes a new slice in the same group order and splices it in. A group code's
 * meaning depends on its place (72 is a bulge flag in a polyline path but an edge type in an edge
 * path), so reading and writing have to be changed together. boundary_contours needs only the
 * parsed data, with edge_arc converting arcs and ellipses.
 */
#include "dxf/tools/hatch.hpp"

#include <cmath>

#include "base/py/pynum.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

// The stored tags of the data region: from the path count (group 91) up to
// the XDATA, outside application groups.
struct Region {
    // Half-open index range into the tag list. When begin equals end no data is stored, and the
    // position is where new data goes.
    size_t begin = 0, end = 0;
};

// Takes the first 91 that lies outside a 102 group. Without one the slice is empty and lies just
// before the XDATA, or at the end of the tags. For the codes 5, 102 (opening), 91, 102 (closing),
// 91, 1001 the 91 at index 2 is passed over, so begin is 4 and end is 5.
Region find_region(const std::vector<RawTag>& tags) {
    Region r{tags.size(), tags.size()};
    int depth = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        const auto& t = tags[i];
        if (t.code == 1001) {
            if (r.begin == tags.size()) r.begin = i;
            r.end = i;
            return r;
        }
        if (t.code == 102) {
            // An opening brace starts a group and any other 102 ends one. The depth test keeps a
            // stray closing tag from taking the count below zero, where the real 91 would no
            // longer be accepted.
            if (!t.value.empty() && t.value.front() == '{') ++depth;
            else if (depth > 0) --depth;
            continue;
        }
        if (depth == 0 && t.code == 91 && r.begin == tags.size()) r.begin = i;
    }
    return r;
}

// Forward-only cursor over the tags from b up to, but not including, e. It holds a reference, so
// the tag list must outlive it and stay unchanged meanwhile. Methods that take a group code check
// it first and move on only once the value has parsed; text() and skip() check nothing, so callers
// test with peek() or done() beforehand.
class Reader {
public:
    Reader(const std::vector<RawTag>& t, size_t b, size_t e) : t_(t), i_(b), end_(e) {}
    bool done() const { return i_ >= end_; }
    // The -1 past the end matches none of the codes asked for here, so data that breaks off ends
    // in a StructureError from number() or integer() instead of a read beyond the region.
    int peek() const { return done() ? -1 : t_[i_].code; }
    [[noreturn]] void fail(const std::string& what) const {
        throw StructureError("invalid boundary path data of a hatch: " + what);
    }
    double number(int code) {
        if (peek() != code) fail("expected group code " + std::to_string(code));
        auto v = base::py::parse_float(t_[i_].value);
        if (!v || !std::isfinite(*v)) fail("invalid number '" + t_[i_].value + "'");
        ++i_;
        return *v;
    }
    // Also accepts an integer written as a real: when parse_int gives nothing, the value is parsed
    // as a real and truncated, so "3.0" yields 3.
    long long integer(int code) {
        if (peek() != code) fail("expected group code " + std::to_string(code));
        auto v = base::py::parse_int(t_[i_].value);
        if (!v) {
            auto d = base::py::parse_float(t_[i_].value);
            if (d) v = base::py::trunc_int(*d);
            if (!v) fail("invalid integer '" + t_[i_].value + "'");
        }
        ++i_;
        return *v;
    }
    // Absent and malformed differ: another code leaves the cursor where it is and gives nullopt,
    // while a matching tag with an unreadable value still throws.
    std::optional<double> opt_number(int code) {
        if (peek() != code) return std::nullopt;
        return number(code);
    }
    std::optional<long long> opt_integer(int code) {
        if (peek() != code) return std::nullopt;
        return integer(code);
    }
    // The y coordinate has the x code plus ten, so point(11) consumes 11 and then 21. Z stays 0,
    // because boundary_contours puts in the elevation.
    Vec3 point(int code) {
        double x = number(code);
        double y = number(code + 10);
        return {x, y, 0};
    }
    // Each counted item takes at least one tag, so a count above the tags left cannot be met and
    // is refused before any loop runs on it. The sign is tested first, since a negative number
    // cast to size_t would become huge.
    size_t count(int code, size_t limit) {
        long long n = integer(code);
        if (n < 0 || size_t(n) > limit) fail("invalid count " + std::to_string(n));
        return size_t(n);
    }
    std::string text() { return t_[i_++].value; }
    void skip() { ++i_; }
    // Position in the whole tag list, not relative to the region, so hatch_data can use it
    // directly to slice the tail.
    size_t index() const { return i_; }
    size_t remaining() const { return end_ - i_; }

private:
    const std::vector<RawTag>& t_;
    size_t i_, end_;
};

// Reads one edge beginning at its type tag 72. The tags must come in exactly this order, and a
// missing required one throws. Only the flags have defaults: counter-clockwise, not rational and
// not periodic.
HatchEdge read_edge(Reader& r) {
    HatchEdge e;
    long long type = r.integer(72);
    switch (type) {
        case 1:
            e.type = HatchEdge::Line;
            e.start = r.point(10);
            e.end = r.point(11);
            break;
        case 2:
            e.type = HatchEdge::Arc;
            e.center = r.point(10);
            e.radius = r.number(40);
            e.start_angle = r.number(50);
            e.end_angle = r.number(51);
            e.ccw = r.opt_integer(73).value_or(1) != 0;
            break;
        case 3:
            e.type = HatchEdge::Ellipse;
            e.center = r.point(10);
            e.major_axis = r.point(11);
            e.ratio = r.number(40);
            e.start_angle = r.number(50);
            e.end_angle = r.number(51);
            e.ccw = r.opt_integer(73).value_or(1) != 0;
            break;
        case 4: {
            e.type = HatchEdge::Spline;
            e.degree = int(r.integer(94));
            e.rational = r.opt_integer(73).value_or(0) != 0;
            e.periodic = r.opt_integer(74).value_or(0) != 0;
            // Both counts stand before the first knot, so they are read together before either
            // list.
            size_t nk = r.count(95, r.remaining());
            size_t nc = r.count(96, r.remaining());
            for (size_t i = 0; i < nk; ++i) e.knots.push_back(r.number(40));
            for (size_t i = 0; i < nc; ++i) {
                e.control_points.push_back(r.point(10));
                // A weight follows its own control point. Points without one add nothing, so
                // weights can end up shorter than control_points; boundary_contours compares the
                // sizes before using them.
                if (r.peek() == 42) e.weights.push_back(r.number(42));
            }
            if (r.peek() == 97) {
                size_t nf = r.count(97, r.remaining());
                for (size_t i = 0; i < nf; ++i) e.fit_points.push_back(r.point(11));
                if (r.peek() == 12) e.start_tangent = r.point(12);
                if (r.peek() == 13) e.end_tangent = r.point(13);
            }
            break;
        }
        default: r.fail("unknown edge type " + std::to_string(type));
    }
    return e;
}

// The flags come first because they decide how the rest is laid out: flags 7 (1 + 2 + 4) contain
// the Polyline bit and lead to vertices, flags 5 lead to edges. A missing closed flag counts as
// closed.
BoundaryPath read_path(Reader& r) {
    BoundaryPath p;
    p.flags = int(r.integer(92));
    if (p.is_polyline()) {
        p.has_bulge = r.opt_integer(72).value_or(0) != 0;
        p.closed = r.opt_integer(73).value_or(1) != 0;
        size_t n = r.count(93, r.remaining());
        for (size_t i = 0; i < n; ++i) {
            HatchVertex v;
            Vec3 pt = r.point(10);
            v.x = pt.x;
            v.y = pt.y;
            if (r.peek() == 42) v.bulge = r.number(42);
            p.vertices.push_back(v);
        }
    } else {
        size_t n = r.count(93, r.remaining());
        for (size_t i = 0; i < n; ++i) p.edges.push_back(read_edge(r));
    }
    if (r.peek() == 97) {
        size_t n = r.count(97, r.remaining());
        // The handle count is only an upper bound: with a count of 3 and two 330 tags the loop
        // stops after two handles without an error, and the next tag is left for the caller.
        for (size_t i = 0; i < n && r.peek() == 330; ++i) p.source_handles.push_back(to_qstring(r.text()));
    }
    return p;
}

// Two overloads, for reals and for integers. An int or size_t argument would convert equally well
// to either and be ambiguous, which is why set_hatch_data casts its integers to long long.
std::string hatch_num(double d) { return base::py::repr(d); }
std::string hatch_num(long long i) { return std::to_string(i); }

void put(std::vector<RawTag>& out, int code, const std::string& v) { out.push_back(RawTag{code, v}); }
void put_point(std::vector<RawTag>& out, int code, const Vec3& p) {
    put(out, code, hatch_num(p.x));
    put(out, code + 10, hatch_num(p.y));
}

}  // namespace

HatchData hatch_data(const Entity& e) {
    if (e.type() != TypeId::Hatch && e.type() != TypeId::MPolygon)
        throw TypeError("not a hatch: " + std::string(e.dxftype()));
    HatchData d;
    const auto& tags = e.raw_tags();
    Region reg = find_region(tags);
    // An entity that stores no hatch data yields the defaults of HatchData rather than an error.
    if (reg.begin >= reg.end) return d;
    Reader r(tags, reg.begin, reg.end);
    size_t n = r.count(91, r.remaining());
    for (size_t i = 0; i < n; ++i) d.paths.push_back(read_path(r));
    // Pattern and seed points; anything else is kept as it is.
    while (!r.done()) {
        // These codes are accepted in any order, and a repeated single value overwrites the
        // earlier one. Each branch consumes at least one tag or throws, which is what ends the
        // loop.
        int c = r.peek();
        if (c == 75) d.style = int(r.integer(75));
        else if (c == 76) d.pattern_type = int(r.integer(76));
        else if (c == 52) d.pattern_angle = r.number(52);
        else if (c == 41) d.pattern_scale = r.number(41);
        else if (c == 77) d.pattern_double = r.integer(77) != 0;
        else if (c == 78) {
            size_t lines = r.count(78, r.remaining());
            for (size_t i = 0; i < lines; ++i) {
                PatternLine l;
                l.angle = r.number(53);
                // The braces matter: a braced list is evaluated left to right, so 43 is consumed
                // before 44. Function call arguments would have no such guaranteed order.
                l.base = {r.number(43), r.number(44), 0};
                l.offset = {r.number(45), r.number(46), 0};
                size_t nd = r.count(79, r.remaining());
                for (size_t k = 0; k < nd; ++k) l.dashes.push_back(r.number(49));
                d.pattern.push_back(std::move(l));
            }
        } else if (c == 47) d.pixel_size = r.number(47);
        else if (c == 98) {
            size_t ns = r.count(98, r.remaining());
            for (size_t i = 0; i < ns; ++i) d.seeds.push_back(r.point(10));
        } else {
            // The first code not handled above ends the parsing. That tag and everything after it
            // up to the XDATA go into the tail unchanged, and set_hatch_data appends them again.
            size_t at = r.index();
            while (!r.done()) r.skip();
            d.tail.assign(tags.begin() + long(at), tags.begin() + long(reg.end));
        }
    }
    return d;
}

// Builds the complete new slice in out before the entity is touched. Counts are taken from the
// sizes of the lists, so a caller who edits the lists has no count to keep in step.
void set_hatch_data(Entity& e, const HatchData& d) {
    if (e.type() != TypeId::Hatch && e.type() != TypeId::MPolygon)
        throw TypeError("not a hatch: " + std::string(e.dxftype()));
    std::vector<RawTag> out;
    put(out, 91, hatch_num((long long)d.paths.size()));
    for (const auto& p : d.paths) {
        put(out, 92, hatch_num((long long)p.flags));
        if (p.is_polyline()) {
            put(out, 72, hatch_num((long long)(p.has_bulge ? 1 : 0)));
            put(out, 73, hatch_num((long long)(p.closed ? 1 : 0)));
            put(out, 93, hatch_num((long long)p.vertices.size()));
            for (const auto& v : p.vertices) {
                put_point(out, 10, {v.x, v.y, 0});
                // Bulges are written for the whole path or not at all, so code that gives a vertex
                // a bulge has to set has_bulge as well.
                if (p.has_bulge) put(out, 42, hatch_num(v.bulge));
            }
        } else {
            put(out, 93, hatch_num((long long)p.edges.size()));
            for (const auto& ed : p.edges) {
                // The enum values are the stored type numbers, the same 1 to 4 that read_edge
                // switches on; renumbering the enum would change the written data.
                put(out, 72, hatch_num((long long)ed.type));
                switch (ed.type) {
                    case HatchEdge::Line:
                        put_point(out, 10, ed.start);
                        put_point(out, 11, ed.end);
                        break;
                    case HatchEdge::Arc:
                        put_point(out, 10, ed.center);
                        put(out, 40, hatch_num(ed.radius));
                        put(out, 50, hatch_num(ed.start_angle));
                        put(out, 51, hatch_num(ed.end_angle));
                        put(out, 73, hatch_num((long long)(ed.ccw ? 1 : 0)));
                        break;
                    case HatchEdge::Ellipse:
                        put_point(out, 10, ed.center);
                        put_point(out, 11, ed.major_axis);
                        put(out, 40, hatch_num(ed.ratio));
                        put(out, 50, hatch_num(ed.start_angle));
                        put(out, 51, hatch_num(ed.end_angle));
                        put(out, 73, hatch_num((long long)(ed.ccw ? 1 : 0)));
                        break;
                    case HatchEdge::Spline:
                        put(out, 94, hatch_num((long long)ed.degree));
                        put(out, 73, hatch_num((long long)(ed.rational ? 1 : 0)));
                        put(out, 74, hatch_num((long long)(ed.periodic ? 1 : 0)));
                        put(out, 95, hatch_num((long long)ed.knots.size()));
                        put(out, 96, hatch_num((long long)ed.control_points.size()));
                        for (double k : ed.knots) put(out, 40, hatch_num(k));
                        for (size_t i = 0; i < ed.control_points.size(); ++i) {
                            put_point(out, 10, ed.control_points[i]);
                            if (ed.rational && i < ed.weights.size()) put(out, 42, hatch_num(ed.weights[i]));
                        }
                        if (!ed.fit_points.empty()) {
                            put(out, 97, hatch_num((long long)ed.fit_points.size()));
                            for (const auto& f : ed.fit_points) put_point(out, 11, f);
                            // Tangents are written only along with fit points, since read_edge
                            // looks for 12 and 13 only after a fit count.
                            if (ed.start_tangent) put_point(out, 12, *ed.start_tangent);
                            if (ed.end_tangent) put_point(out, 13, *ed.end_tangent);
                        }
                        break;
                }
            }
        }
        put(out, 97, hatch_num((long long)p.source_handles.size()));
        for (const auto& h : p.source_handles) put(out, 330, to_utf8(h));
    }
    put(out, 75, hatch_num((long long)d.style));
    put(out, 76, hatch_num((long long)d.pattern_type));
    // The solid flag is an attribute of the entity, not part of HatchData, and counts as set when
    // missing. A solid hatch without pattern lines gets no pattern tags; one that has lines keeps
    // them.
    bool solid = e.dxf().get_int("solid_fill", 1) != 0;
    if (!solid || !d.pattern.empty()) {
        put(out, 52, hatch_num(d.pattern_angle));
        put(out, 41, hatch_num(d.pattern_scale));
        put(out, 77, hatch_num((long long)(d.pattern_double ? 1 : 0)));
        put(out, 78, hatch_num((long long)d.pattern.size()));
        for (const auto& l : d.pattern) {
            put(out, 53, hatch_num(l.angle));
            put(out, 43, hatch_num(l.base.x));
            put(out, 44, hatch_num(l.base.y));
            put(out, 45, hatch_num(l.offset.x));
            put(out, 46, hatch_num(l.offset.y));
            put(out, 79, hatch_num((long long)l.dashes.size()));
            for (double v : l.dashes) put(out, 49, hatch_num(v));
        }
    }
    if (d.pixel_size) put(out, 47, hatch_num(*d.pixel_size));
    put(out, 98, hatch_num((long long)d.seeds.size()));
    for (const auto& s : d.seeds) put_point(out, 10, s);
    out.insert(out.end(), d.tail.begin(), d.tail.end());

    auto& tags = e.raw_tags_for_update();
    // The region is located on the list about to be changed, so its indices fit that list. What
    // lies before begin and from end onward is copied back as it was; with an empty region the new
    // tags are simply inserted.
    Region reg = find_region(tags);
    std::vector<RawTag> merged(tags.begin(), tags.begin() + long(reg.begin));
    merged.insert(merged.end(), out.begin(), out.end());
    merged.insert(merged.end(), tags.begin() + long(reg.end), tags.end());
    tags = std::move(merged);
}

// Meant for Arc and Ellipse edges; any other type would be treated as an ellipse.
EllipseArc edge_arc(const HatchEdge& e, double z) {
    EllipseArc a;
    a.center = {e.center.x, e.center.y, z};
    if (e.type == HatchEdge::Arc) {
        // A circle is an ellipse of ratio 1 with its major axis along x, so the ellipse parameter
        // equals the arc's angle.
        a.major_axis = {e.radius, 0, 0};
        a.ratio = 1;
    } else {
        a.major_axis = {e.major_axis.x, e.major_axis.y, 0};
        a.ratio = e.ratio;
    }
    double s = e.start_angle, t = e.end_angle;
    // The result always runs counter-clockwise, so a clockwise edge has its angles negated and
    // swapped. Stored angles 30 to 90 become -90 to -30; the edge really starts at -30, the end of
    // the result, and boundary_contours walks it backwards.
    if (!e.ccw) {
        s = -e.end_angle;
        t = -e.start_angle;
    }
    if (e.type == HatchEdge::Arc) {
        double span = arc_span_deg(s, t);
        a.start_param = radians(s);
        a.end_param = radians(s + span);
    } else {
        a.start_param = radians(s);
        a.end_param = radians(t);
        // A full turn, such as 0 to 360 degrees, gets an end exactly kTau after its start, so
        // rounding in the conversion to radians cannot leave it slightly short or long.
        if (std::fabs(std::fabs(t - s) - 360.0) < 1e-9) a.end_param = a.start_param + kTau;
    }
    return a;
}

// Gives one contour for each path that has vertices or edges. Empty paths are dropped, so indices
// in the result need not match those in d.paths.
std::vector<Path> boundary_contours(const HatchData& d, double z, double distance) {
    std::vector<Path> out;
    for (const auto& bp : d.paths) {
        Path p;
        if (bp.is_polyline()) {
            const auto& vs = bp.vertices;
            if (vs.empty()) continue;
            p.start = {vs[0].x, vs[0].y, z};
            // A bulge belongs to the segment that leaves its vertex, hence index i - 1. With three
            // vertices, the bulges of 0 and 1 shape the first two segments and that of 2 the
            // closing one.
            for (size_t i = 1; i < vs.size(); ++i) p.add_bulge_to({vs[i].x, vs[i].y, z}, vs[i - 1].bulge);
            if (vs.size() > 1) p.add_bulge_to(p.start, vs.back().bulge);
        } else {
            bool first = true;
            for (const auto& e : bp.edges) {
                switch (e.type) {
                    case HatchEdge::Line:
                        // Only the first edge sets the start of the contour. A later line that
                        // does not begin where the contour ends is joined to it by a straight
                        // segment, unless the gap is within 1e-9.
                        if (first) p.start = {e.start.x, e.start.y, z};
                        else if (!(p.end() - Vec3{e.start.x, e.start.y, z}).is_null(1e-9)) p.line_to({e.start.x, e.start.y, z});
                        p.line_to({e.end.x, e.end.y, z});
                        break;
                    case HatchEdge::Arc:
                    case HatchEdge::Ellipse: {
                        EllipseArc a = edge_arc(e, z);
                        if (!(a.major_axis.magnitude() > 0)) break;
                        // A clockwise edge is added in reverse, so the contour has to begin at the
                        // end point of the counter-clockwise arc.
                        if (first) p.start = e.ccw ? a.start_point() : a.end_point();
                        p.add_ellipse(a, !e.ccw);
                        break;
                    }
                    case HatchEdge::Spline: {
                        BSpline s;
                        s.degree = e.degree;
                        for (const auto& c : e.control_points) s.control_points.push_back({c.x, c.y, z});
                        s.knots = e.knots;
                        // Weights count only when there is one for each control point; otherwise
                        // the spline is treated as not rational.
                        if (e.rational && e.weights.size() == e.control_points.size()) s.weights = e.weights;
                        // A spline stored with fit points alone has no control points to draw
                        // from, so a curve is interpolated through the fit points, using the end
                        // tangents where given.
                        if (s.control_points.empty() && e.fit_points.size() >= 2) {
                            std::vector<Vec3> fit;
                            for (const auto& f : e.fit_points) fit.push_back({f.x, f.y, z});
                            s = BSpline::interpolate(fit, e.start_tangent, e.end_tangent);
                        }
                        auto pieces = s.bezier_pieces();
                        const auto& h = pieces.front().cp.front();
                        // Control points here are homogeneous, with the weight in h[3]; dividing
                        // gives the real point, so (4, 2, 0, 2) stands for (2, 1, 0).
                        Vec3 s0{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
                        if (first) p.start = s0;
                        p.add_spline(s, distance);
                        break;
                    }
                }
                first = false;
            }
            // Still true only when the path had no edges.
            if (first) continue;
            if (!(p.end() - p.start).is_null(1e-9)) p.line_to(p.start);
        }
        // Set whatever the path's own closed flag says, since a boundary encloses an area.
        p.closed = true;
        out.push_back(std::move(p));
    }
    return out;
}

// A missing flag counts as solid, the same default that set_hatch_data uses when it decides on the
// pattern tags.
bool Hatch::is_solid() const { return dxf().get_int("solid_fill", 1) != 0; }

}  // namespace dxf::tools
