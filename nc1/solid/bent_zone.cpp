// Bend zones of folded plates whose outline changes across the zone: the
// outline of each face clipped to the zone strip and wrapped onto its bend
// cylinder, the walls between them ruled, one solid per piece, checked
// against the zone's expected volume.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFill.hxx>
#include <BRepLib.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/bent.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"

namespace nc1::solid {

namespace {

using nc1::Segment;

// Wraps the bend zone of a folded plate: the outlines of both faces are clipped to the zone in
// developed coordinates, d along the bend and w across it, paired edge by edge, laid on two
// coaxial cylinders and closed into solids. _wrap_zone first has _wrap_zone_pair use the true
// outlines and, if these cannot be paired, the mid-thickness outline for both faces. That decision
// reads the start of the error text, so these messages steer control flow. zone_frame fixes the
// cylinders, zone_piece_solid builds each piece, and the total volume is checked before the solids
// are returned.
const char* const kDiffer = "bent plate: the outlines of the two faces differ in a bend zone";
const char* const kPieces = "bent plate: the outlines of the two faces give different pieces in a bend zone";
const char* const kNoMatch = "bent plate: the outlines of the two faces do not correspond in a bend zone";
// Common start of the three messages above, by which _wrap_zone knows that a retry may help. A
// reworded message has to keep it, and an error that must not be retried has to begin differently.
const char* const kRetry = "bent plate: the outlines of the two faces";

}  // namespace

// ---------------------------------------------------------------------------
// Zone frame, curves, piece solids

ZoneFrame zone_frame(const Segment& g, const QString& axis, double t) {
    ZoneFrame zf;
    const bool ax = axis == QLatin1String("x");
    zf.z0 = g.s0;
    zf.rc = g.Rc;
    zf.kappa = ax ? 1.0 : -1.0;
    const double lx = -std::sin(g.th0), ly = std::cos(g.th0);
    zf.cx = g.x + g.sg * g.Rc * lx;
    zf.cy = g.y + g.sg * g.Rc * ly;
    // u0 is the angle at which the zone's start is seen from the centre: with heading 0 and sg = 1
    // the centre lies to the left, so for axis x the start is at -pi/2. k is the angle per unit of
    // developed length, 0.01 for Rc = 100.
    zf.u0 = zf.kappa * (g.th0 - g.sg * std::numbers::pi / 2.0);
    zf.k = zf.kappa * g.sg / g.Rc;
    return kernel_guard([&] {
        // For a part along z the cylinder's axis is x and its zero direction z, so its angles grow
        // towards -y. This is why kappa is -1 there.
        const gp_Ax3 ax3 = ax ? gp_Ax3(gp_Pnt(zf.cx, zf.cy, 0.0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0))
                              : gp_Ax3(gp_Pnt(0.0, zf.cy, zf.cx), gp_Dir(1, 0, 0), gp_Dir(0, 0, 1));
        // sa carries the face at depth 0 and sb the one at depth t. With Rc = 100, t = 10 and sg =
        // 1 their radii are 105 and 95; sg = -1 swaps them. Rc must exceed t / 2 for both to be
        // positive.
        zf.sa = new Geom_CylindricalSurface(ax3, g.Rc + g.sg * t / 2.0);
        zf.sb = new Geom_CylindricalSurface(ax3, g.Rc - g.sg * t / 2.0);
        return zf;
    });
}

gp_Pnt surf_pt(const ZoneFrame& zf, const Handle(Geom_CylindricalSurface)& surf, double d, double w) {
    return kernel_guard([&] { return surf->Value(zf.u0 + zf.k * (d - zf.z0), w); });
}

TopoDS_Edge zone_edge(const ZoneFrame& zf, const Edge2D& edge, const Handle(Geom_CylindricalSurface)& surf) {
    // The cylinder curves of the tube map (x, s) -> (u, v) = (-s / R, x). The
    // zone map (d, w) -> (u0 + k (d - z0), w) is that map after the plane
    // isometry (d, w) -> (w, -rc u0 - sigma (d - z0)), sigma = k rc = +-1,
    // which keeps lengths and turns the sense of arcs where sigma < 0.
    const double sigma = zf.k * zf.rc > 0 ? 1.0 : -1.0;
    const auto map = [&](const XY& p) { return XY{p.y, -zf.rc * zf.u0 - sigma * (p.x - zf.z0)}; };
    Edge2D e;
    e.type = edge.type;
    e.start = map(edge.start);
    e.end = map(edge.end);
    if (edge.circle) {
        const XY c = map(XY{edge.circle->cx, edge.circle->cy});
        e.circle = Circle2D{c.x, c.y, edge.circle->R, sigma > 0 ? edge.circle->ccw : !edge.circle->ccw};
    }
    // The radius passed is rc, not that of surf: outlines are measured along the middle cylinder,
    // and both faces must turn through the same angle for the same d.
    return _cyl_edge(e, surf, zf.rc);
}

TopoDS_Solid zone_piece_solid(const ZoneFrame& zf, std::span<const std::pair<Edge2D, Edge2D>> pairs) {
    std::vector<TopoDS_Edge> Ea, Eb;
    // The pairs must follow each other round a closed outline. Ea[i] and Eb[i] stay partners,
    // which the ruled walls below depend on.
    for (const auto& [p, q] : pairs) {
        Ea.push_back(zone_edge(zf, p, zf.sa));
        Eb.push_back(zone_edge(zf, q, zf.sb));
    }
    const TopoDS_Wire wa = wire_of(Ea), wb = wire_of(Eb);
    return kernel_guard([&] {
        std::vector<TopoDS_Shape> faces;
        faces.push_back(BRepBuilderAPI_MakeFace(zf.sa, wa, true).Face());
        faces.push_back(BRepBuilderAPI_MakeFace(zf.sb, wb, true).Face());
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Edge2D& p = pairs[i].first;
            const Edge2D& q = pairs[i].second;
            // Where both edges are lines at one and the same d, they run parallel to the cylinder
            // axis, and the wall between them lies in a plane through that axis. It is made as a
            // true plane face rather than a ruled one.
            const bool planar = p.type == 'L' && q.type == 'L' && std::abs(p.start.x - p.end.x) < 1e-09 &&
                                std::abs(q.start.x - q.end.x) < 1e-09 && std::abs(p.start.x - q.start.x) < 1e-09;
            if (planar) {
                BRepBuilderAPI_MakePolygon poly;
                poly.Add(surf_pt(zf, zf.sa, p.start.x, p.start.y));
                poly.Add(surf_pt(zf, zf.sa, p.end.x, p.end.y));
                // The second edge is walked backwards, from end to start, or the four sides would
                // cross.
                poly.Add(surf_pt(zf, zf.sb, q.end.x, q.end.y));
                poly.Add(surf_pt(zf, zf.sb, q.start.x, q.start.y));
                poly.Close();
                faces.push_back(BRepBuilderAPI_MakeFace(poly.Wire(), true).Face());
            } else {
                faces.push_back(BRepFill::Face(Ea[i], Eb[i]));
            }
        }
        // Neighbouring walls are built apart, each with side edges of its own, so sewing has to
        // join them where they agree within 1e-05. The first shell found becomes the solid.
        BRepBuilderAPI_Sewing sew(1.0e-05);
        for (const TopoDS_Shape& f : faces) sew.Add(f);
        sew.Perform();
        TopExp_Explorer ex(sew.SewedShape(), TopAbs_SHELL);
        if (!ex.More()) throw BuildError(std::string("bent plate: wrapped zone: sewing produced no shell"));
        TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(ex.Current())).Solid();
        ShapeFix_Solid fix(solid);
        fix.Perform();
        solid = TopoDS::Solid(fix.Solid());
        BRepLib::OrientClosedSolid(solid);
        // The caller adds up piece volumes, so a solid that measures negative is turned round. The
        // negated comparison that follows also refuses NaN.
        if (volume(solid) < 0) solid = TopoDS::Solid(solid.Reversed());
        if (!(volume(solid) >= 1e-06) || !is_valid(solid))
            throw BuildError(std::string("bent plate: wrapped zone: invalid solid"));
        return solid;
    });
}

// ---------------------------------------------------------------------------
// Wrapping

std::pair<std::vector<TopoDS_Shape>, double> SolidBuilder::_wrap_zone(const Segment& g, const QString& axis, double t,
                                                                      SolidBuilder& flat, const TopoDS_Shape& fs) {
    try {
        return _wrap_zone_pair(g, axis, t, flat, fs);
    } catch (const BuildError& e) {
        if (!e.reason().startsWith(QLatin1String(kRetry))) throw;
    }
    // Outside the try block, so a failure of the mid-thickness attempt reaches the caller, and
    // _wrap_square counts only zones that this attempt really built.
    auto out = _wrap_zone_pair(g, axis, t, flat, fs, true);
    _wrap_square += 1;
    double loss = std::numeric_limits<double>::infinity();
    try {
        // Both deltas subtract the same flat volume, so their difference is that between the two
        // expected volumes. The call returns before any pairing and so cannot fail on the mismatch
        // that led here. Without an estimate the loss stays infinite, and so does the sum in
        // _wrap_loss.
        loss = std::abs(_wrap_zone_pair(g, axis, t, flat, fs, false, true).second - out.second);
    } catch (const BuildError&) {
        // No estimate: the loss stays without a measure.
    }
    _wrap_loss = _wrap_loss.value_or(0.0) + loss;
    return out;
}

std::pair<std::vector<TopoDS_Shape>, double> SolidBuilder::_wrap_zone_pair(const Segment& g, const QString& axis,
                                                                           double t, SolidBuilder& flat,
                                                                           const TopoDS_Shape& fs, bool square,
                                                                           bool only_expected) {
    constexpr double big = 1e5;
    const bool ax = axis == QLatin1String("x");
    const double z0 = g.s0, z1 = g.s1, sg = g.sg, rc = g.Rc;
    const nc1::interpreter::Pts& body = flat.faces.at(QStringLiteral("v")).ak;
    const Edge2D rect_edges[] = {
        edge_2d({z0, -big, 0}, {z1, -big, 0}),
        edge_2d({z1, -big, 0}, {z1, big, 0}),
        edge_2d({z1, big, 0}, {z0, big, 0}),
        edge_2d({z0, big, 0}, {z0, -big, 0}),
    };
    const TopoDS_Face rect = _face_xs(rect_edges);
    const TopoDS_Shape strip = ax ? box(z0, z1, -big, big, -big, big) : box(-big, big, -big, big, z0, z1);

    const auto snap = [&](const XY& q) {
        // Corners less than 1 mm from a zone border are put onto it, so clipping leaves no narrow
        // strip there: with z0 = 100, a corner at 99.4 moves to 100. Only d changes, never w.
        for (const double zb : {z0, z1})
            if (std::abs(q.x - zb) < 1.0) return XY{zb, q.y};
        return q;
    };
    const auto se = [&](const std::vector<Edge2D>& outl) {
        std::vector<Edge2D> out;
        out.reserve(outl.size());
        for (const Edge2D& e : outl) {
            Edge2D c = e;
            if (ax) {
                c.start = snap(e.start);
                c.end = snap(e.end);
            } else {
                c.start = snap(XY{e.start.y, e.start.x});
                c.end = snap(XY{e.end.y, e.end.x});
                // Swapping the two coordinates mirrors the outline, which reverses the sense of
                // its arcs.
                if (e.circle) c.circle = Circle2D{e.circle->cy, e.circle->cx, e.circle->R, !e.circle->ccw};
            }
            out.push_back(c);
        }
        return out;
    };
    const auto clipped = [&](double tau) {
        const std::vector<Edge2D> o = flat.outline(QStringLiteral("v"), body, tau, true, std::nullopt, true);
        const TopoDS_Shape c = common(_face_xs(se(o)), rect);
        std::vector<TopoDS_Face> out;
        // Clipping can leave several faces; those of practically no area are dropped, as they
        // would upset the count of pieces.
        for (const TopoDS_Face& f : _faces_of(c))
            if (std::abs(_area2d(f)) > 1e-06) out.push_back(f);
        return out;
    };

    // The expected volume: each slice keeps its developed area and is
    // stretched by rho / rc along the bend; three-point Gauss over the depth.
    const double xi[] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
    const double wt[] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    double v_exp = 0.0;
    for (int i = 0; i < 3; ++i) {
        // With t = 10 the depths are about 1.13, 5 and 8.87. The weights add up to 2, so the
        // factor t / 2 makes them add up to t. In the square case all three depths are t / 2, rho
        // equals rc and the sum is simply area times t.
        const double tau = square ? t / 2.0 : (xi[i] + 1.0) * t / 2.0;
        const double rho = rc + sg * (t / 2.0 - tau);
        double A = 0.0;
        for (const TopoDS_Face& f : clipped(tau)) A += _area2d(f);
        v_exp += wt[i] * (t / 2.0) * A * rho / rc;
    }
    // How much the wrapped zone should differ in volume from the same strip of the flat plate fs.
    const double delta = v_exp - volume(common(fs, strip));
    if (only_expected) return {{}, delta};

    std::vector<TopoDS_Face> top = clipped(square ? t / 2.0 : 0.0);
    std::vector<TopoDS_Face> bot = clipped(square ? t / 2.0 : t);
    if (top.size() != bot.size()) throw BuildError(std::string(kPieces));
    const auto keyed = [](std::vector<TopoDS_Face>& fcs) {
        std::vector<std::pair<std::pair<double, double>, TopoDS_Face>> k;
        for (const TopoDS_Face& fc : fcs) {
            double mw = std::numeric_limits<double>::infinity(), md = mw;
            // Pieces of the two faces are matched by position, lowest w first and then lowest d.
            // Rounding to 3 decimals keeps numerical noise from ordering the faces differently.
            for (const Edge2D& e : _piece_edges(fc)) mw = std::min(mw, e.start.y), md = std::min(md, e.start.x);
            k.emplace_back(std::make_pair(base::py::round(mw, 3), base::py::round(md, 3)), fc);
        }
        std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < fcs.size(); ++i) fcs[i] = k[i].second;
    };
    keyed(top);
    keyed(bot);

    std::vector<std::pair<std::vector<Edge2D>, std::vector<Edge2D>>> pieces;
    for (size_t pi = 0; pi < top.size(); ++pi) {
        std::vector<Edge2D> et = _merge_lines(_piece_edges(top[pi]));
        std::vector<Edge2D> eb = _merge_lines(_piece_edges(bot[pi]));
        if (et.size() != eb.size() && !square) {
            if (auto uni = _unify_chains(et, eb, z0, z1)) std::tie(et, eb) = std::move(*uni);
        }
        if (et.size() != eb.size()) throw BuildError(std::string(kDiffer));
        const size_t n = et.size();
        std::optional<std::pair<double, std::vector<Edge2D>>> best;
        // The two outlines may start at different corners. Each cyclic shift of eb whose edge
        // types agree with et is tried, and the one with the least total distance between start
        // points wins; on a tie the first is kept.
        for (size_t r = 0; r < n; ++r) {
            std::vector<Edge2D> rot;
            rot.reserve(n);
            for (size_t i = 0; i < n; ++i) rot.push_back(eb[(r + i) % n]);
            bool same = true;
            for (size_t i = 0; i < n && same; ++i) same = et[i].type == rot[i].type;
            if (!same) continue;
            double D = 0.0;
            for (size_t i = 0; i < n; ++i) D += dist(et[i].start, rot[i].start);
            if (!best || D < best->first) best = std::make_pair(D, std::move(rot));
        }
        // Partners farther apart than 1.5 t, 15 for t = 10, are taken as a false match. This is
        // skipped for the square case, where both faces have the same outline.
        if (best && !square) {
            for (size_t i = 0; i < n; ++i)
                if (dist(et[i].start, best->second[i].start) > 1.5 * t) {
                    best.reset();
                    break;
                }
        }
        if (!best) throw BuildError(std::string(kNoMatch));
        pieces.emplace_back(std::move(et), std::move(best->second));
    }

    const ZoneFrame zf = zone_frame(g, axis, t);
    std::vector<TopoDS_Shape> solids;
    for (const auto& [et, eb] : pieces) {
        std::vector<std::pair<Edge2D, Edge2D>> pairs;
        for (size_t i = 0; i < et.size(); ++i) {
            const double lp = dist(et[i].start, et[i].end), lq = dist(eb[i].start, eb[i].end);
            // An edge of no length on both faces needs no wall and is left out. One that vanishes
            // on a single face is an error whose text does not begin with kRetry, so it is not
            // tried again.
            const bool vp = lp < 1e-07, vq = lq < 1e-07;
            if (vp && vq) continue;
            if (vp || vq)
                throw BuildError(
                    std::string("bent plate: an edge vanishes on one face in a bend zone (bevel too large)"));
            pairs.emplace_back(et[i], eb[i]);
        }
        solids.push_back(zone_piece_solid(zf, pairs));
    }
    double got = 0.0;
    for (const TopoDS_Shape& so : solids) got += volume(so);
    // Allows 0.2 %, so 100 for an expected 50000. With true outlines a miss is reported as
    // kNoMatch, which sends _wrap_zone to the mid-thickness attempt; there the same miss is final
    // and names both volumes.
    if (!(std::abs(got - v_exp) <= 0.002 * std::max(v_exp, 1.0))) {
        if (square)
            throw BuildError(QStringLiteral("bent plate: wrapped zone volume ") + base::py::qfmt_f(got, 1) +
                             QStringLiteral(" vs expected ") + base::py::qfmt_f(v_exp, 1));
        throw BuildError(std::string(kNoMatch));
    }
    return {solids, delta};
}

}  // namespace nc1::solid
