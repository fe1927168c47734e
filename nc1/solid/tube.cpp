// The round tube solid: removal pieces of the development, wrapped removal
// tools and the exact tube.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFill.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

// Builds the solid of a round tube or bar by working on the development, the wall unrolled to x
// along the axis and s around the circumference. The contours of the record are cut into flat
// removal pieces over two half bands, and each piece is wrapped into a solid tool that pokes
// through both sides of the wall. The last method cuts these tools, then the end planes, then the
// holes from a straight blank, in several orders if need be. It measures each result against a
// volume integrated from the record, so the tool step must run first: it hands back the contours
// as really applied, and the expected volume is taken from those.
constexpr double kTubeTwoPi = 2.0 * std::numbers::pi;

// Floor modulo, so negative angles also land in [0, 2 pi): -pi/2 becomes 3 pi/2. The sweep
// comparisons in x_extent rely on that range.
double tube_mod2pi(double a) { return base::py::floor_mod(a, kTubeTwoPi); }

Edge2D to_edge2d(const nc1::tube::OutlineEdge& e) {
    Edge2D o;
    o.type = e.typ == 'L' ? 'L' : 'A';
    o.start = e.a;
    o.end = e.b;
    if (e.circle) o.circle = Circle2D{e.circle->cx, e.circle->cs, e.circle->rho, e.circle->ccw};
    return o;
}

// The straight distance between the end points, for arcs too; _tube_tool uses it to find edges
// that have shrunk to a point.
double tube_chord(const nc1::tube::OutlineEdge& e) { return std::hypot(e.b.x - e.a.x, e.b.y - e.a.y); }

// Turns the faces left by a flat boolean back into contours, with the bevel offsets of the source
// edges put on again, since the boolean itself knows only the nominal lines.
std::vector<nc1::tube::Poly> pieces_of(const TopoDS_Shape& shape, std::span<const SourceEdge> sources) {
    std::vector<nc1::tube::Poly> out;
    for (const TopoDS_Face& f : _faces_of(shape)) {
        // Slivers below 1e-06 mm2 give no usable tool. The negated comparison drops an area that
        // is NaN as well.
        if (!(std::abs(_area2d(f)) >= 1e-06)) continue;
        out.push_back(_to_poly(_piece_edges(f), sources));
    }
    return out;
}

// The x extent of a contour, arcs included (the extreme points cx +- rho of
// every arc whose sweep passes them).
std::pair<double, double> x_extent(const nc1::tube::Poly& poly) {
    double lo = INFINITY, hi = -INFINITY;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const nc1::tube::Vertex& a = poly[i];
        lo = std::min(lo, a.x);
        hi = std::max(hi, a.x);
        // A vertex describes the edge that starts at it, so a straight edge is done once its start
        // point has been counted.
        if (!nc1::tube::is_arc(a)) continue;
        const nc1::tube::Vertex& b = poly[(i + 1) % n];
        const nc1::tube::Circle c = nc1::tube::circle_of(poly, i);
        const double a0 = std::atan2(a.s - c.cs, a.x - c.cx), a1 = std::atan2(b.s - c.cs, b.x - c.cx);
        // Sweep and test angle are both measured from the start in the arc's own direction. For
        // the right end of a slot, from (340, -10) to (340, 10) counter-clockwise around (340, 0),
        // a0 is -pi/2 and the sweep pi. Angle 0 lies pi/2 along and passes, so hi becomes 350;
        // angle pi lies 3 pi/2 along and does not.
        const double sw = c.ccw ? tube_mod2pi(a1 - a0) : tube_mod2pi(a0 - a1);
        const auto passes = [&](double phi) { return (c.ccw ? tube_mod2pi(phi - a0) : tube_mod2pi(a0 - phi)) <= sw; };
        if (passes(0.0)) hi = std::max(hi, c.cx + c.rho);
        if (passes(std::numbers::pi)) lo = std::min(lo, c.cx - c.rho);
    }
    return {lo, hi};
}

// True for an edge that comes from a contour and carries an offset on either side of the wall.
// Those are the edges whose bevel _tube_tools can drop when a tool fails.
bool bevelled_source(const nc1::tube::Vertex& v) {
    return v.src && (std::abs(v.o_out) > 1e-09 || std::abs(v.o_in) > 1e-09);
}

// The axis runs along x at height R, so the outer surface of the tube touches z = 0. The blank in
// _build_tube uses the same axis and reference direction; tools and blank fit together only as
// long as both agree.
Handle(Geom_CylindricalSurface) tube_surface(double R, double r) {
    return new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0.0, 0.0, R), gp_Dir(1.0, 0.0, 0.0), gp_Dir(0.0, 1.0, 0.0)), r);
}

}  // namespace

// ---------------------------------------------------------------------------
// Removal pieces

std::vector<TopoDS_Face> _bands(double P, double x0, double x1, double eps) {
    // Two halves keep a wrapped tool from running right round the tube and closing on itself. They
    // overlap by 2 eps at P/2 and reach eps past the seam at 0 and P, so neighbouring tools
    // overlap rather than merely touch and no skin of wall stays between them.
    std::vector<TopoDS_Face> out;
    for (const auto& [s0, s1] : {std::pair{-eps, P / 2.0 + eps}, std::pair{P / 2.0 - eps, P + eps}}) {
        const std::vector<Edge2D> r{Edge2D{'L', {x0, s0}, {x1, s0}, std::nullopt},
                                    Edge2D{'L', {x1, s0}, {x1, s1}, std::nullopt},
                                    Edge2D{'L', {x1, s1}, {x0, s1}, std::nullopt},
                                    Edge2D{'L', {x0, s1}, {x0, s0}, std::nullopt}};
        out.push_back(_face_xs(r));
    }
    return out;
}

// The contour as drawn, without its bevel offsets. The last vertex is joined to the first, so the
// contour must not repeat its start point.
std::vector<Edge2D> _nominal(const nc1::tube::Poly& poly) {
    std::vector<Edge2D> out;
    const size_t n = poly.size();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const nc1::tube::Vertex& a = poly[i];
        const nc1::tube::Vertex& b = poly[(i + 1) % n];
        Edge2D e{'L', {a.x, a.s}, {b.x, b.s}, std::nullopt};
        if (nc1::tube::is_arc(a)) {
            const nc1::tube::Circle c = nc1::tube::circle_of(poly, i);
            e.type = 'A';
            e.circle = Circle2D{c.cx, c.cs, c.rho, c.ccw};
        }
        out.push_back(e);
    }
    return out;
}

nc1::tube::Poly _to_poly(std::span<const Edge2D> edges, std::span<const SourceEdge> sources) {
    nc1::tube::Poly out;
    out.reserve(edges.size());
    for (const Edge2D& e : edges) {
        nc1::tube::Vertex v = nc1::tube::vtx(e.start.x, e.start.y);
        if (e.type != 'L' && e.circle) v.circle = nc1::tube::Circle{e.circle->cx, e.circle->cy, e.circle->R, e.circle->ccw};
        // The boolean may split, shift or reorder edges, so the origin of an edge is found again
        // by position. The first source that matches wins; an edge that matches none, such as a
        // border of the band, takes no offsets or source index here.
        for (const SourceEdge& s : sources)
            if (_on_source(e, s)) {
                v.o_out = s.o_out;
                v.o_in = s.o_in;
                v.exact = s.exact;
                v.src = s.index;
                break;
            }
        out.push_back(v);
    }
    return out;
}

// What the outer contour removes is the band minus the contour. _tube_tools calls this only when
// there is an outer contour. The list may be empty: a contour that covers both bands leaves
// nothing to cut.
std::vector<nc1::tube::Poly> _ak_pieces(const nc1::interpreter::TubeSpec& T, double x0, double x1) {
    const double P = T.P;
    const nc1::tube::Poly ak = T.ak ? nc1::tube::from_contour(*T.ak) : nc1::tube::Poly{};
    const std::vector<Edge2D> nom = _nominal(ak);
    // The copies one circumference to either side cover the strips of the bands beyond the seam
    // and the parts of a contour that run past 0 or P. With the middle copy alone, those strips
    // would count as removed and the tube would be slit along the seam.
    const std::vector<TopoDS_Shape> faces{_face_xs(nom, -P), _face_xs(nom, 0.0), _face_xs(nom, P)};
    const std::vector<SourceEdge> src = _sources(ak, P);
    std::vector<nc1::tube::Poly> out;
    for (const TopoDS_Face& band : _bands(P, x0, x1)) {
        const std::vector<nc1::tube::Poly> ps = pieces_of(cut(band, faces), src);
        out.insert(out.end(), ps.begin(), ps.end());
    }
    return out;
}

std::vector<nc1::tube::Poly> _ik_pieces(const nc1::tube::Poly& ik, const nc1::interpreter::TubeSpec& T) {
    const double P = T.P;
    const std::vector<Edge2D> nom = _nominal(ik);
    const std::vector<SourceEdge> src = _sources(ik, P);
    // The band reaches the contour's true x extent: the round end of a slot
    // along x bulges beyond its extreme vertex.
    const auto [lo, hi] = x_extent(ik);
    // The margin of 1 mm keeps the ends of the band clear of the contour, so no band edge bounds a
    // piece in x.
    std::vector<nc1::tube::Poly> out;
    for (const TopoDS_Face& band : _bands(P, lo - 1.0, hi + 1.0))
        for (int k : {-1, 0, 1}) {
            // Here the piece is the overlap of band and contour. A slot lying across the seam
            // comes out in two parts: the one above s = 0 from copy 0 in the first band, the one
            // below it from copy 1 in the second, near s = P.
            const std::vector<nc1::tube::Poly> ps = pieces_of(common(band, _face_xs(nom, k * P)), src);
            out.insert(out.end(), ps.begin(), ps.end());
        }
    return out;
}

// ---------------------------------------------------------------------------
// Wrapped tools

TopoDS_Solid _tube_tool(const nc1::tube::Poly& poly, const nc1::interpreter::TubeSpec& T, double d) {
    const double R = T.R, t = T.t;
    // The tool stands d proud of the wall outside and inside, so its curved faces never coincide
    // with those of the tube. The inner surface needs a positive radius: a bore radius of 0.8 with
    // d = 1 would give -0.2.
    const double ra = R + d, rb = R - t - d;
    if (!(rb > 0))
        throw BuildError(QStringLiteral("tube tool: the bore radius %1 mm leaves no room for the inner tool surface")
                             .arg(base::py::qfmt_g(R - t)));
    nc1::tube::Outline outer, inner;
    try {
        // The bevel is followed to the depth of each tool surface, -d above the outer skin and t +
        // d beyond the bore, not just to the skin. The tool flanks therefore stay on the bevel
        // where they leave the wall.
        outer = nc1::tube::outline(poly, -d, t, R, false, ra);
        inner = nc1::tube::outline(poly, t + d, t, R, false, rb);
    } catch (const base::ValueError& e) {
        throw BuildError(QStringLiteral("tube tool: ") + e.reason());
    }
    // Steep bevels on a narrow piece can push its edges past one another. Both outlines are tested
    // as polygons, with arcs represented by their middle point as well as their start, before the
    // kernel is given them.
    for (const nc1::tube::Outline* ol : {&outer, &inner}) {
        std::vector<XY> pts;
        for (const nc1::tube::OutlineEdge& e : *ol) {
            pts.push_back(e.a);
            if (e.typ != 'L' && e.circle) {
                const Edge2D e2 = to_edge2d(e);
                pts.push_back(_arc_mid(e2.start, e2.end, *e2.circle));
            }
        }
        // The area is signed, so an outline that has turned over fails here just like an empty
        // one.
        if (!(poly_area(pts) > 1e-09) || _self_intersects(pts))
            throw BuildError(std::string("tube tool: the bevel offsets turn the piece inside out"));
    }
    // Outer and inner edges are paired by index from here on. An edge that has shrunk to a point
    // on both surfaces is left out; one that vanishes on a single side stays in the list and is
    // refused below, as no ruled flank is built for it.
    const size_t n = outer.size();
    std::vector<size_t> keep;
    for (size_t i = 0; i < n; ++i)
        if (tube_chord(outer[i]) > 1e-07 || tube_chord(inner[i]) > 1e-07) keep.push_back(i);
    return kernel_guard([&] {
        const Handle(Geom_CylindricalSurface) so = tube_surface(R, ra);
        const Handle(Geom_CylindricalSurface) si = tube_surface(R, rb);
        std::vector<TopoDS_Edge> oe, ie;
        for (size_t i : keep) {
            if (!(tube_chord(outer[i]) >= 1e-07) || !(tube_chord(inner[i]) >= 1e-07))
                throw BuildError(std::string("tube tool: an edge vanishes on one side of the wall (bevel offsets too "
                                             "large)"));
            oe.push_back(_cyl_edge(to_edge2d(outer[i]), so, R));
            ie.push_back(_cyl_edge(to_edge2d(inner[i]), si, R));
        }
        std::vector<TopoDS_Face> faces;
        faces.push_back(BRepBuilderAPI_MakeFace(so, wire_of(oe), true).Face());
        faces.push_back(BRepBuilderAPI_MakeFace(si, wire_of(ie), true).Face());
        // The flanks are ruled faces between matching edges. They get edges of their own, which is
        // why the faces have to be sewn before they form a shell.
        for (size_t k = 0; k < oe.size(); ++k) faces.push_back(BRepFill::Face(oe[k], ie[k]));
        BRepBuilderAPI_Sewing sew(1e-05);
        for (const TopoDS_Face& f : faces) sew.Add(f);
        sew.Perform();
        TopExp_Explorer ex(sew.SewedShape(), TopAbs_SHELL);
        if (!ex.More()) throw BuildError(std::string("tube tool: sewing produced no shell"));
        const TopoDS_Shell shell = TopoDS::Shell(ex.Current());
        TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(shell).Solid();
        ShapeFix_Solid fix(solid);
        fix.Perform();
        solid = TopoDS::Solid(fix.Solid());
        BRepLib::OrientClosedSolid(solid);
        // A solid turned inside out has negative volume, and cutting with it would not remove the
        // piece. The orientation is settled before the volume test below, which would otherwise
        // reject a good tool.
        if (volume(solid) < 0) solid = TopoDS::Solid(solid.Reversed());
        if (!(volume(solid) >= 1e-06) || !is_valid(solid)) throw BuildError(std::string("tube tool: invalid solid"));
        return solid;
    });
}

// Builds the tools of all contours and, where a bevel cannot be realised, drops the offsets of the
// edges concerned and starts again from the contours. T_used returns the contours as built, for
// the volume check.
TubeTools _tube_tools(const nc1::interpreter::TubeSpec& T, double x0, double x1, QStringList& notes) {
    std::optional<nc1::tube::Poly> ak;
    if (T.ak && !T.ak->empty()) ak = nc1::tube::from_contour(*T.ak);
    std::vector<nc1::tube::Poly> iks;
    for (const nc1::interpreter::TubeContour& c : T.iks) iks.push_back(nc1::tube::from_contour(c));
    // A retry rebuilds every piece, because one contour edge may bound several of them. Each retry
    // follows the loss of at least one bevelled edge; if the fifth round still has failures, the
    // build is given up.
    for (int attempt = 0; attempt < 5; ++attempt) {
        TubeTools out;
        out.T_used = T;
        out.T_used.ak = ak ? std::optional<nc1::interpreter::TubeContour>(nc1::tube::to_contour(*ak)) : std::nullopt;
        out.T_used.iks.clear();
        for (const nc1::tube::Poly& ik : iks) out.T_used.iks.push_back(nc1::tube::to_contour(ik));
        // Jobs: key -1 the outer contour, else the inner contour's position.
        std::vector<std::pair<int, nc1::tube::Poly>> jobs;
        if (ak)
            for (nc1::tube::Poly& p : _ak_pieces(out.T_used, x0, x1)) jobs.emplace_back(-1, std::move(p));
        for (size_t j = 0; j < iks.size(); ++j)
            for (nc1::tube::Poly& p : _ik_pieces(iks[j], out.T_used)) jobs.emplace_back(int(j), std::move(p));
        // No bevel drop can help a bore too narrow for the inner tool surface.
        if (!jobs.empty() && !(T.R - T.t - 1.0 > 0))
            throw BuildError(QStringLiteral("tube tool: the bore radius %1 mm leaves no room for the inner tool "
                                            "surface")
                                 .arg(base::py::qfmt_g(T.R - T.t)));
        // Failures are gathered over the whole round, with edge indices grouped by contour. The
        // set counts an edge once even if it bounds two failing pieces, say one in each half band.
        std::vector<std::pair<int, std::set<int>>> failed;
        for (const auto& [key, piece] : jobs) {
            try {
                out.tools.push_back(_tube_tool(piece, out.T_used));
            } catch (const BuildError&) {
                std::set<int> idx;
                for (const nc1::tube::Vertex& v : piece)
                    if (bevelled_source(v)) idx.insert(*v.src);
                // Without a bevelled edge there is nothing left to relax, so the error goes on to
                // the caller.
                if (idx.empty()) throw;
                const auto k = key;  // a binding is no variable a lambda may capture (clang before 16)
                auto it = std::find_if(failed.begin(), failed.end(), [&](const auto& f) { return f.first == k; });
                if (it == failed.end()) failed.emplace_back(key, std::move(idx));
                else it->second.insert(idx.begin(), idx.end());
            }
        }
        if (failed.empty()) return out;
        size_t count = 0;
        for (const auto& [key, idx] : failed) {
            nc1::tube::Poly& c = key < 0 ? *ak : iks[size_t(key)];
            for (int i : idx) {
                // With both offsets at zero the edge no longer counts as bevelled, so the next
                // round cannot blame it again.
                c[size_t(i)].o_out = 0.0;
                c[size_t(i)].o_in = 0.0;
                c[size_t(i)].exact = false;
            }
            count += idx.size();
        }
        notes.append(QStringLiteral("APPROX: bevel offsets of %1 unrolled contour edge(s) could not be applied (the bevel "
                                    "planes do not fit the piece they bound); those edges are cut radially")
                         .arg(count));
    }
    throw BuildError(std::string("tube tools: bevel offsets could not be resolved"));
}

QString tube_hole_label(const nc1::interpreter::HoleMap& h) {
    return QStringLiteral("BO %1 x=%2 y=%3 d=%4").arg(h.f, base::py::qfmt_g(h.x), base::py::qfmt_g(h.y), base::py::qfmt_g(h.d));
}

// ---------------------------------------------------------------------------
// The exact tube

Built SolidBuilder::_build_tube() {
    if (!s.tube) throw BuildError(std::string("round tube: no tube record in the SolidSpec"));
    const nc1::interpreter::TubeSpec& T = *s.tube;
    // A tube with bends has its own builder; everything below assumes a straight axis.
    if (T.bends) return _build_bent_tube();
    try {
        const double R = T.R, t = T.t, L = T.L;
        std::vector<std::pair<QString, const nc1::interpreter::TubeEndPlane*>> planes;
        if (T.plane_start) planes.emplace_back(QStringLiteral("start"), &*T.plane_start);
        if (T.plane_end) planes.emplace_back(QStringLiteral("end"), &*T.plane_end);

        // Extent of the straight blank.
        double ext = 6.0, reach = 0.0;
        // Across the section a sloping end plane moves by at most R (|tw| + |tf|) along x. For R =
        // 50.8, tw = tan 30 and tf = 0 this is 29.33 mm, so the blank is lengthened by 35.33 mm at
        // both ends, including the fixed 6 mm.
        for (const auto& [name, pl] : planes) reach = std::max(reach, R * (std::abs(pl->tw) + std::abs(pl->tf)));
        ext += reach;
        double xlo = std::min({0.0, L, T.xrange.first, T.xrange.second});
        double xhi = std::max({0.0, L, T.xrange.first, T.xrange.second});
        for (const nc1::interpreter::TubeContour& ik : T.iks)
            for (const nc1::interpreter::TubeVertex& v : ik) xlo = std::min(xlo, v.x), xhi = std::max(xhi, v.x);
        const double Xa = xlo - ext, Xb = xhi + ext;

        // Blank, plane boxes.
        const gp_Ax2 axis(gp_Pnt(Xa, 0.0, R), gp_Dir(1.0, 0.0, 0.0), gp_Dir(0.0, 1.0, 0.0));
        const TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(axis, R, Xb - Xa).Shape();
        TopoDS_Shape base = outer;
        if (!T.solid) base = cut(outer, BRepPrimAPI_MakeCylinder(axis, R - t, Xb - Xa).Shape());
        // Far larger than the blank in every direction, so a plane box takes away all that lies
        // beyond its plane.
        const double big = 4.0 * (Xb - Xa + R);
        std::vector<TopoDS_Shape> boxes;
        for (const auto& [name, pl] : planes) boxes.push_back(plane_box(*pl, R, big));
        // A clipped cut also gets the square end plane. With R = 24.15, a 30 degree cut crossing
        // the axis at x = 5 would reach 5 - 13.94 = -8.94 on the top generator; the extra box
        // stops the material at x = 0.
        for (const auto& [name, pl] : planes)
            if (pl->clip) boxes.push_back(plane_box(nc1::tube::make_plane(name, 0.0, 0.0, R, L), R, big));

        // Removal tools and hole cutters.
        QStringList notes;
        // The tools run 1 mm past the ends of the blank, so their end faces do not coincide with
        // its end faces.
        const TubeTools tt = _tube_tools(T, Xa - 1.0, Xb + 1.0, notes);
        const std::vector<TopoDS_Shape>& tools = tt.tools;
        std::vector<TopoDS_Shape> cutters;
        QStringList labels;
        for (const nc1::interpreter::SpecHole& h : s.holes) {
            if (!h.tube) throw BuildError(std::string("round tube: a hole without its cutter position"));
            const nc1::interpreter::TubeCutter& c = *h.tube;
            // Both directions lie in the cross-section, so a hole is always square to the tube
            // axis. The cutter is shifted by c along M from the axis and runs from lam0 to lam1
            // along N, measured from the axis too.
            const Vec3 N(0.0, c.n[0], c.n[1]), M(0.0, c.m[0], c.m[1]);
            const Vec3 origin = Vec3(h.x, 0.0, R) + c.c * M + c.lam0 * N;
            cutters.push_back(
                BRepPrimAPI_MakeCylinder(gp_Ax2(P(origin), gp_Dir(N[0], N[1], N[2])), c.rho, c.lam1 - c.lam0).Shape());
            labels.append(tube_hole_label(h));
        }

        // The independent volume.
        double exp = 0.0;
        try {
            // Taken from T_used and not from T: if a bevel was dropped, the solid has to be
            // measured against the radial cut it really received.
            exp = nc1::tube::expected_volume(tt.T_used, s.holes);
        } catch (const base::ValueError& e) {
            throw BuildError(QStringLiteral("tube volume check: ") + e.reason());
        }
        // Adds to the first note about dropped bevels how much volume the simplification is worth.
        // If the difference is within BEVEL_NOTE_PCT, the note is lowered from APPROX to NOTE;
        // mid(8) strips the 8 characters of the old prefix. An expected volume of 1000 against 998
        // with the offsets gives +0.200 %.
        for (QString& note : notes) {
            if (!note.startsWith(QLatin1String("APPROX: bevel offsets of")) ||
                !note.contains(QLatin1String("could not be applied")))
                continue;
            try {
                const double exp0 = nc1::tube::expected_volume(T, s.holes);
                if (exp != 0.0) {
                    const double pct = (exp - exp0) / exp * 100.0;
                    if (std::abs(pct) <= BEVEL_NOTE_PCT)
                        note = QStringLiteral("NOTE: ") + note.mid(8) +
                               QStringLiteral("; the independent volume integration with the offsets differs from the "
                                              "built tube by ") +
                               base::py::format(base::py::Value(pct), "+.3f") + QStringLiteral(" % (under ") +
                               base::py::qfmt_g(BEVEL_NOTE_PCT) + QStringLiteral(" %)");
                    else
                        note += QStringLiteral("; the volume integration with the offsets differs from the built tube "
                                               "by ") +
                                base::py::format(base::py::Value(pct), "+.2f") + QStringLiteral(" %");
                }
            } catch (const std::exception&) {
                // The note stays as the tools wrote it.
            }
            break;
        }

        // Cut orders, each finished the same way.
        struct Candidate {
            // A candidate is ok when it is one solid and lies within 0.1 % of the expected volume;
            // dev is the relative deviation.
            bool ok = false;
            double dev = 0.0;
            TopoDS_Shape solid{};
            QStringList missed{};
            int slivers = 0;
        };
        // Common end of every cut order: end planes, then holes, then merging of faces and removal
        // of slivers.
        const auto finish = [&](TopoDS_Shape solid) {
            Candidate c;
            if (!boxes.empty()) solid = bop(Bop::Cut, std::span<const TopoDS_Shape>(&solid, 1), boxes, TUBE_FUZZY);
            // Each cutter is tested on the solid with its ends cut but before any hole is made,
            // since afterwards it would find no material in its own hole. Less than 0.001 mm3 of
            // overlap counts as a miss; if the test itself fails, the hole is not reported.
            for (size_t i = 0; i < cutters.size(); ++i) {
                try {
                    if (volume(common(solid, cutters[i])) < 0.001) c.missed.append(labels[int(i)]);
                } catch (const BuildError&) {
                }
            }
            if (!cutters.empty()) solid = cut(solid, cutters);
            const SliversDropped sd = drop_slivers(unify(solid));
            c.solid = sd.shape;
            c.slivers = sd.dropped;
            return c;
        };
        const auto seq = [&](const std::vector<TopoDS_Shape>& ts) {
            TopoDS_Shape cur = base;
            for (const TopoDS_Shape& tool : ts)
                cur = bop(Bop::Cut, std::span<const TopoDS_Shape>(&cur, 1), std::span<const TopoDS_Shape>(&tool, 1),
                          TUBE_FUZZY);
            return cur;
        };
        // The orders are stored as functions, so a later one costs nothing when an earlier one
        // succeeds. They lead to the same solid in theory, but the kernel may fail or leave
        // fragments in one and not in another. With fewer than two tools there is nothing to
        // reorder.
        std::vector<std::function<TopoDS_Shape()>> orders;
        orders.emplace_back([&] {
            if (tools.size() < 2) return seq(tools);
            const TopoDS_Shape fused = bop(Bop::Fuse, std::span<const TopoDS_Shape>(tools).first(1),
                                           std::span<const TopoDS_Shape>(tools).subspan(1), TUBE_FUZZY);
            return seq({fused});
        });
        if (tools.size() >= 2) {
            orders.emplace_back([&] { return seq(tools); });
            orders.emplace_back([&] { return seq(std::vector<TopoDS_Shape>(tools.rbegin(), tools.rend())); });
            orders.emplace_back(
                [&] { return bop(Bop::Cut, std::span<const TopoDS_Shape>(&base, 1), tools, TUBE_FUZZY); });
        }
        std::optional<Candidate> best;
        for (const auto& order : orders) {
            Candidate c;
            try {
                c = finish(order());
            } catch (const BuildError&) {
                continue;
            }
            // Without a usable expected volume the deviation is set to 0, and the number of solids
            // alone decides.
            c.dev = exp > 1e-09 ? std::abs(volume(c.solid) - exp) / exp : 0.0;
            c.ok = solids_of(c.solid).size() == 1 && c.dev <= 0.001;
            // An ok candidate beats one that is not; between equals the smaller deviation wins.
            // The best failing one is kept for the repair below.
            if (!best || (c.ok && !best->ok) || (c.ok == best->ok && c.dev < best->dev)) best = c;
            if (best->ok) break;
        }
        if (!best) throw BuildError(std::string("tube: the wrapped tools could not be cut"));

        // Repair of a result that fails the check.
        TopoDS_Shape result = best->solid;
        if (!best->ok) {
            try {
                // The repair works on a deep copy, so the candidate is still intact if the
                // repaired shape is not accepted.
                const TopoDS_Shape fixed = kernel_guard([&] {
                    BRepBuilderAPI_Copy copy(result, true);
                    ShapeFix_Shape fix(copy.Shape());
                    fix.Perform();
                    return fix.Shape();
                });
                std::vector<std::pair<double, TopoDS_Solid>> sols;
                for (const TopoDS_Solid& so : solids_of(fixed)) sols.emplace_back(volume(so), so);
                // Largest first, as the part is expected to outweigh any fragments. If 5000 mm3
                // are expected and the repair yields solids of 5000 and 3, the first becomes the
                // result and the note reports 1 surplus fragment of 3 mm3.
                std::stable_sort(sols.begin(), sols.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
                if (!sols.empty() && exp > 1e-09 && is_valid(sols[0].second) &&
                    std::abs(sols[0].first - exp) <= 0.001 * exp) {
                    double rest = 0.0;
                    for (size_t i = 1; i < sols.size(); ++i) rest += sols[i].first;
                    result = sols[0].second;
                    notes.append(QStringLiteral("NOTE: the cut of the bevel offsets left %1 surplus fragment(s) of %2 "
                                                "mm3 next to the part (shape repaired); the part itself equals the "
                                                "independent volume integration")
                                     .arg(sols.size() - 1)
                                     .arg(base::py::qfmt_f(rest, 0)));
                }
            } catch (const std::exception&) {
                // The candidate stays as it is.
            } catch (const Standard_Failure&) {
            }
        }

        Built out;
        out.shape = result;
        // Counts wrapped tools and hole cutters; the plane boxes at the ends are not included.
        out.info.cutters = int(tools.size() + cutters.size());
        out.info.missed_cutters = best->missed;
        out.info.slivers_dropped = best->slivers;
        // A result outside the tolerance is still returned. The pair of expected and actual volume
        // is what lets the caller judge it.
        out.info.tube_check = std::pair{exp, volume(result)};
        // Several rounds of dropped bevels can write the same note; duplicates go, and sorting
        // makes the order independent of the path taken.
        notes.removeDuplicates();
        std::sort(notes.begin(), notes.end());
        out.info.notes = notes;
        return out;
    } catch (const Standard_Failure& e) {
        throw KernelError(e);
    }
}

}  // namespace nc1::solid
