// Walls of the faces: one wall solid between depth levels (caps and side
// faces sewn into a checked solid, or a straight prism), the side faces of a
// slab with their twist, step and arc records, the inside-out test and the
// giving up of bevels, the retries of a wall, and the notes on what was
// given up or approximated.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFill.hxx>
#include <BRepLib.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

// The corners without those within 1e-7 mm of the corner before them in the
// given list (the first compared with the last).
std::vector<Vec3> distinct_corners(std::span<const Vec3> corners) {
    std::vector<Vec3> out;
    const size_t m = corners.size();
    out.reserve(m);
    for (size_t k = 0; k < m; ++k)
        if ((corners[k] - corners[(k + m - 1) % m]).norm() > 1e-7) out.push_back(corners[k]);
    return out;
}

TopoDS_Shape ruled(const TopoDS_Edge& e1, const TopoDS_Edge& e2) {
    // The straight lines of the surface join points of e1 to points of e2, so both edges should
    // run the same way.
    return kernel_guard([&] { return TopoDS_Shape(BRepFill::Face(e1, e2)); });
}

// Sets a field for one attempt and puts the plain value back however the
// attempt ends.
template <class T>
class Hold {
public:
    // The value put back is the one given as after, not the one found in the field. Callers must
    // therefore pass the field's normal value and use this only while the field holds it.
    Hold(T& field, T during, T after) : field_(field), after_(after) { field_ = during; }
    ~Hold() { field_ = after_; }
    // A copy would put the value back a second time, perhaps in the middle of a later attempt.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    T& field_;
    T after_;
};

}  // namespace

// ---------------------------------------------------------------------------
// One wall attempt

TopoDS_Shape SolidBuilder::_wall(const QString& f, double ta, double tb) {
    // The records of an attempt are collected in _cur and reach the lasting maps only once
    // _wall_solid has returned. An attempt that throws leaves no notes behind.
    _cur = WallRecords{};
    TopoDS_Shape solid = _wall_solid(f, ta, tb);
    for (const auto& [k, v] : _cur.tw) {
        // Walls of the same face may be built more than once; the record with the larger deviation
        // wins and brings its own area along, so the two numbers stay a pair.
        const auto* old = twisted.get(k);
        if (!old || v.first > old->first) twisted.insert_or_assign(k, v);
    }
    for (const auto& [k, v] : _cur.st) {
        const auto* old = stepped.get(k);
        stepped.insert_or_assign(k, std::max(v, old ? *old : 0.0));
    }
    for (const auto& [k, v] : _cur.ar) {
        const auto* old = arc_off.get(k);
        if (!old || v.first > old->first) arc_off.insert_or_assign(k, v);
    }
    return solid;
}

TopoDS_Shape SolidBuilder::_wall_solid(const QString& f, double ta, double tb) {
    const Pts& body = ak_of(f);
    const Vec3 en = sys.at(f).en;
    const std::vector<double> lv = _levels(f, ta, tb);
    // Fewer than two levels leave no slab to build between.
    if (lv.size() < 2) throw base::ValueError(std::string("wall between equal depths"));
    std::vector<TopoDS_Shape> fs;
    if (lv.size() == 2) {
        const std::vector<Edge2D> oa = outline(f, body, ta);
        const std::vector<Edge2D> ob = outline(f, body, tb);
        // The allowance is a fixed tolerance or a share of the wall's depth, whichever is larger.
        // wall() raises _prism_slope for its last retry only: a slope of 0.01 over 20 mm would let
        // the outlines differ by just under 0.2 mm.
        const double d = std::max(WALL_PRISM_TOL, _prism_slope * std::abs(tb - ta));
        bool still = true;
        for (size_t i = 0; i < oa.size() && still; ++i)
            still = dist(oa[i].start, ob[i].start) < d && dist(oa[i].end, ob[i].end) < d;
        // When no edge end moves by d or more, the outline at ta is extruded along the normal and
        // the one at tb is not used, which avoids sewing altogether.
        if (still) return prism(face_of(wire(f, oa, ta)), en * (tb - ta));
        fs.push_back(face_of(wire(f, oa, ta)));
        fs.push_back(face_of(wire(f, ob, tb)));
        _lateral(fs, f, en, oa, ob, ta, tb);
    } else {
        const size_t n = lv.size();
        // Just the two outermost levels get a cap. Each cap uses the outline of the slab it
        // closes, because the outline at a level is asked for together with a slab; a cap from
        // another slab might not meet the side faces.
        fs.push_back(face_of(wire(f, outline(f, body, lv[0], true, Slab{lv[0], lv[1]}), lv[0])));
        fs.push_back(face_of(wire(f, outline(f, body, lv[n - 1], true, Slab{lv[n - 2], lv[n - 1]}), lv[n - 1])));
        for (size_t k = 0; k + 1 < n; ++k) {
            const Slab sl{lv[k], lv[k + 1]};
            // Both outlines of a slab are taken with that same slab, so that edge i at the upper
            // level belongs to edge i at the lower one, as _lateral expects.
            const std::vector<Edge2D> oa = outline(f, body, lv[k], true, sl);
            const std::vector<Edge2D> ob = outline(f, body, lv[k + 1], true, sl);
            _lateral(fs, f, en, oa, ob, lv[k], lv[k + 1]);
        }
    }
    return kernel_guard([&]() -> TopoDS_Shape {
        // Faces are built separately and share no edges yet; sewing joins borders that lie within
        // 1e-4 of each other into one shell.
        BRepBuilderAPI_Sewing sew(1e-4);
        for (const TopoDS_Shape& x : fs) sew.Add(x);
        sew.Perform();
        const TopoDS_Shape sewn = sew.SewedShape();
        TopExp_Explorer ex(sewn, TopAbs_SHELL);
        if (!ex.More()) throw BuildError(QStringLiteral("wall ") + f + QStringLiteral(": sewing produced no shell"));
        BRepBuilderAPI_MakeSolid ms(TopoDS::Shell(ex.Current()));
        TopoDS_Solid so = ms.Solid();
        // A sewn shell may have its faces pointing inwards. The solid is oriented here, and the
        // sign of the volume is checked again below, so the result is returned with a positive
        // volume.
        BRepLib::OrientClosedSolid(so);
        double v = volume(so);
        if (v < 0) {
            so = TopoDS::Solid(so.Reversed());
            v = volume(so);
        }
        // This BuildError is what wall() answers with its retries, so a wall with no volume or a
        // failed validity check is not handed on.
        if (std::abs(v) < 1e-6 || !is_valid(so))
            throw BuildError(QStringLiteral("wall ") + f + QStringLiteral(": invalid solid from bevels"));
        return so;
    });
}

std::optional<TopoDS_Face> SolidBuilder::_prism_base(const QString& f, double ta, double tb) {
    // The test of _wall_solid for a straight prism, on the same state.
    const Pts& body = ak_of(f);
    const std::vector<double> lv = _levels(f, ta, tb);
    // More than two levels mean that the section may change on the way, and one base face cannot
    // stand for the wall.
    if (lv.size() != 2) return std::nullopt;
    const std::vector<Edge2D> oa = outline(f, body, ta);
    const std::vector<Edge2D> ob = outline(f, body, tb);
    if (oa.size() != ob.size()) return std::nullopt;
    // This limit and the comparison below have to stay in step with _wall_solid. If they drift
    // apart, a face could be returned as the base of a wall that is in fact built from sewn faces.
    const double d = std::max(WALL_PRISM_TOL, _prism_slope * std::abs(tb - ta));
    for (size_t i = 0; i < oa.size(); ++i)
        if (!(dist(oa[i].start, ob[i].start) < d && dist(oa[i].end, ob[i].end) < d)) return std::nullopt;
    // The face lies at depth ta; the matching extrusion is the normal times tb - ta.
    return face_of(wire(f, oa, ta));
}

// ---------------------------------------------------------------------------
// Side faces

void SolidBuilder::_lateral(std::vector<TopoDS_Shape>& out, const QString& f, const Vec3& en,
                            const std::vector<Edge2D>& oa, const std::vector<Edge2D>& ob, double ta, double tb) {
    const size_t n = oa.size();
    const auto opt_edge = [](const Vec3& a, const Vec3& b) -> std::optional<TopoDS_Edge> {
        // A line needs two distinct points. A side shrunk to nothing yields no edge, and _quad
        // then has no ruled surface to fall back on.
        if ((a - b).norm() > 1e-7) return edge_line(a, b);
        return std::nullopt;
    };
    for (size_t i = 0; i < n; ++i) {
        const Edge2D& ea = oa[i];
        // Outline edge i at ta pairs with edge i at tb, so both lists need the same length and
        // order.
        const XY &a1 = ea.start, &z1 = ea.end, &a2 = ob[i].start, &z2 = ob[i].end;
        const Vec3 A1 = bod(f, a1.x, a1.y, ta), Z1 = bod(f, z1.x, z1.y, ta);
        const Vec3 A2 = bod(f, a2.x, a2.y, tb), Z2 = bod(f, z2.x, z2.y, tb);
        const XY& sa = oa[(i + 1) % n].start;
        const XY& sb = ob[(i + 1) % n].start;
        // Neighbouring edges need not meet when their bevels differ. A gap at either depth is
        // closed by an extra face across the corner, since the sewn shell would otherwise stay
        // open there.
        if (dist(z1, sa) > 1e-7 || dist(z2, sb) > 1e-7) {
            const Vec3 S1 = bod(f, sa.x, sa.y, ta), S2 = bod(f, sb.x, sb.y, tb);
            const EdgeKey key{f, int(i)};
            const double* old = _cur.st.get(key);
            // The step is filed under the edge before the corner and keeps the largest gap of both
            // depths and of earlier slabs.
            _cur.st.insert_or_assign(key, std::max({(Z1 - S1).norm(), (Z2 - S2).norm(), old ? *old : 0.0}));
            // The corners go round the gap, not across it. If the gap is open at one depth only,
            // two of them coincide and _quad makes a triangle.
            const Vec3 c[] = {Z1, S1, S2, Z2};
            _quad(out, c, opt_edge(Z1, S1), opt_edge(Z2, S2));
        }
        if (ea.type == 'L') {
            const Vec3 c[] = {A1, Z1, Z2, A2};
            _twist(f, int(i), c);
            _quad(out, c, opt_edge(A1, Z1), opt_edge(A2, Z2));
            continue;
        }
        // Both depths use the same circle, since the bevel moves the ends of an arc edge here but
        // not its radius or centre.
        const TopoDS_Edge e1 = _edge3d(f, ea.type, a1, z1, ea.circle, ta);
        const TopoDS_Edge e2 = _edge3d(f, ea.type, a2, z2, ea.circle, tb);
        // The distance between matching ends exceeds the height only if they have moved sideways.
        // At a height of 10 mm a shift of 0.001 mm adds 5e-8 and still counts as a straight
        // cylinder; 0.01 mm adds 5e-6 and leads to a ruled face.
        const double hgt = std::abs(tb - ta);
        // No absolute value: the 3D distance is never below the height.
        if ((A1 - A2).norm() - hgt < 1e-7 && (Z1 - Z2).norm() - hgt < 1e-7) {
            out.push_back(prism(e1, en * (tb - ta)));
        } else {
            _arc_off(f, int(i), ea.circle.value_or(Circle2D{}), a1, z1, a2, z2, ta, tb);
            out.push_back(ruled(e1, e2));
        }
    }
}

void SolidBuilder::_quad(std::vector<TopoDS_Shape>& out, std::span<const Vec3> corners,
                         const std::optional<TopoDS_Edge>& e1, const std::optional<TopoDS_Edge>& e2) {
    const std::vector<Vec3> c = distinct_corners(corners);
    // With two corners or fewer left the face has shrunk to a line or a point, and nothing has to
    // be closed.
    if (c.size() < 3) return;
    try {
        const TopoDS_Wire w = kernel_guard([&] {
            BRepBuilderAPI_MakePolygon poly;
            for (const Vec3& p : c) poly.Add(P(p));
            poly.Close();
            if (!poly.IsDone()) throw BuildError(std::string("face construction failed"));
            return poly.Wire();
        });
        out.push_back(face_of(w));
    } catch (const BuildError&) {
        // Four corners off a common plane may give no plane face; the surface is then ruled
        // between the two outline edges, whose ends are the same corners. Without both edges the
        // error goes on to the caller.
        if (!e1 || !e2) throw;
        out.push_back(ruled(*e1, *e2));
    }
}

void SolidBuilder::_twist(const QString& f, int i, std::span<const Vec3> corners) {
    const std::vector<Vec3> c = distinct_corners(corners);
    // Three corners always lie in a plane, so a triangle has no twist to record.
    if (c.size() < 4) return;
    const Vec3 nrm = _cross3(c[1] - c[0], c[2] - c[0]);
    const double ln1 = nrm.norm();
    double d;
    if (ln1 >= 1e-12) {
        // This is the distance of the fourth corner from the plane of the first three. For
        // (0,0,0), (10,0,0), (10,5,0), (0,5,1) the normal is (0,0,50) and the product 50, so d = 1
        // mm.
        d = std::abs(nrm.dot(c[3] - c[0])) / ln1;
    } else {
        // The first three corners are in line and span no plane, so the last three are used and
        // the first corner is measured. If these are in line too, there is no face to judge.
        const Vec3 n2 = _cross3(c[2] - c[1], c[3] - c[1]);
        const double ln = n2.norm();
        if (ln < 1e-12) return;
        d = std::abs(n2.dot(c[0] - c[1])) / ln;
    }
    if (!(d > TWIST_NOTE_MM)) return;
    // The area is that of the two triangles either side of the diagonal from corner 0 to corner 2;
    // relax_notes multiplies it with the deviation to bound the volume.
    const double area = 0.5 * (ln1 + _cross3(c[2] - c[0], c[3] - c[0]).norm());
    const EdgeKey key{f, i};
    const auto* old = _cur.tw.get(key);
    // The same edge comes up once for each slab; the slab with the largest deviation is kept.
    if (!old || old->first < d) _cur.tw.insert_or_assign(key, {d, area});
}

void SolidBuilder::_arc_off(const QString& f, int i, const Circle2D& circle, const XY& a1, const XY& z1,
                            const XY& a2, const XY& z2, double ta, double tb) {
    const auto ang = [&](const XY& p) { return std::atan2(p.y - circle.cy, p.x - circle.cx); };
    double sag = 0.0;
    for (const auto& [p, q] : {std::pair<XY, XY>{a1, a2}, std::pair<XY, XY>{z1, z2}}) {
        double d = std::abs(ang(p) - ang(q));
        // Angles on either side of the cut of atan2 differ by nearly a full turn; the shorter way
        // round is meant, so 350 degrees becomes 10.
        d = std::min(d, 2 * std::numbers::pi - d);
        // A straight line between two points of a circle d apart in angle runs inside it by R (1 -
        // cos(d / 2)) at the middle. With R = 100 and d = 0.2 rad that is about 0.5 mm.
        sag = std::max(sag, circle.R * (1 - std::cos(d / 2)));
    }
    if (!(sag > TWIST_NOTE_MM)) return;
    double span = std::abs(ang(z1) - ang(a1));
    if (span > std::numbers::pi) span = 2 * std::numbers::pi - span;
    // The area is the arc length at ta times the slant height, with the sag as the sideways part.
    const double area = circle.R * span * std::hypot(tb - ta, sag);
    const EdgeKey key{f, i};
    const auto* old = _cur.ar.get(key);
    if (!old || old->first < sag) _cur.ar.insert_or_assign(key, {sag, area});
}

// ---------------------------------------------------------------------------
// The wall of a face, with its retries

TopoDS_Shape SolidBuilder::wall(const QString& f, double ta, double tb) {
    const Pts& body = ak_of(f);
    const bool bevelled =
        std::any_of(body.begin(), body.end(), [](const Pt& p) { return std::abs(p.bev.angle()) > 0.01; });
    if (bevelled) {
        // Edges that are seen to turn inside out lose their bevels before anything is built, a few
        // in each pass. The loop ends when no trouble is left, when _relax finds nothing more to
        // give up, or after 60 passes.
        for (int pass = 0; pass < 60; ++pass) {
            const Trouble tr = _trouble(f, ta, tb);
            if (tr.bad.empty() && !tr.cross) break;
            if (!_relax(f, ta, tb, &tr)) break;
        }
    }
    for (int pass = 0; pass < 60; ++pass) {
        try {
            return _wall(f, ta, tb);
        } catch (const BuildError&) {
            // The first remedy costs no bevel and is taken once for a face, as _dead_off remembers
            // it. _ld and ld_lines_ are emptied together, so nothing stored there before the
            // switch is carried into the next pass.
            if (_dead_seen.count(f) && !_dead_off.count(f)) {
                _dead_off.insert(f);
                _ld.clear();
                ld_lines_ = 0;
                continue;
            }
            // Next a bevel is given up, and the pass starts again with the changed contour. The
            // remedies below are reached only when no bevel with a reach is left to drop near the
            // trouble.
            if (_relax(f, ta, tb)) continue;
            // This remedy concerns walls that reach above or below the plate's own depth 0..t. The
            // flag is set for a single attempt, and Hold clears it whether the attempt returns or
            // throws.
            if ((ta < -1e-9 || tb > t.at(f) + 1e-9) && !_clamp_zone) {
                const Hold<bool> hold(_clamp_zone, true, false);
                try {
                    return _wall(f, ta, tb);
                } catch (const BuildError&) {
                }
            }
            // As a last resort outlines that differ slightly are accepted as a straight prism. The
            // test for zero also ensures that Hold puts back the value the field had.
            if (_prism_slope == 0.0) {
                const Hold<double> hold(_prism_slope, WALL_PRISM_SLOPE, 0.0);
                try {
                    return _wall(f, ta, tb);
                } catch (const BuildError&) {
                }
            }
            // The inner handlers have ended by now, so this passes on the error of the plain
            // attempt and not that of a retry.
            throw;
        }
    }
    // Reached when all 60 passes ended in a new remedy; the final attempt has no handler, so its
    // error goes to the caller.
    return _wall(f, ta, tb);
}

// ---------------------------------------------------------------------------
// Inside-out test and giving up bevels

Trouble SolidBuilder::_trouble(const QString& f, double ta, double tb) {
    const Pts& body = ak_of(f);
    const size_t n = body.size();
    // Only depths inside the plate are judged. A tool or wall reaching further out may have
    // crossing bevel lines there without harm to the edge itself.
    ta = std::max(ta, 0.0);
    tb = std::min(tb, t.at(f));
    const std::vector<double> lv = _levels(f, ta, tb);
    Trouble out;
    std::optional<FlatPolygon> flat;
    const double ak_area = poly_area(std::span<const Pt>(body));
    for (size_t k = 0; k < lv.size(); ++k) {
        const double tau = lv[k];
        std::vector<Slab> sides;
        // An inner level borders two slabs and is examined with the outline of each; the first and
        // last level have one.
        if (k > 0) sides.push_back({lv[k - 1], tau});
        if (k + 1 < lv.size()) sides.push_back({tau, lv[k + 1]});
        for (const Slab& sl : sides) {
            std::vector<Edge2D> o, raw;
            try {
                o = _outline(f, body, tau, true, sl, false, &raw);
            } catch (const BuildError&) {
                // An outline that cannot be built tells nothing about single edges, so it is
                // passed over; the attempt to build the wall will report it.
                continue;
            }
            // An outline that has turned over as a whole (the bevel lines of
            // a narrow strip crossed) is mapped back onto the contour by the
            // repair of backwards edges, which would hide the lost bevels:
            // its backwards edges are the trouble.
            {
                std::vector<XY> poly;
                for (size_t q = 0; q < raw.size(); ++q) {
                    poly.push_back(raw[q].start);
                    // Where neighbouring edges do not meet, the end point is added as well, so
                    // that the area is that of the closed polygon including its steps.
                    if (dist(raw[q].end, raw[(q + 1) % raw.size()].start) > 1e-7) poly.push_back(raw[q].end);
                }
                // The product is positive only if the outline turns the same way as the contour;
                // an area shrunk to zero counts as turned over.
                if (!(poly_area(std::span<const XY>(poly)) * ak_area > 0)) {
                    bool any = false;
                    for (size_t i = 0; i < raw.size(); ++i) {
                        if (raw[i].type != 'L') continue;
                        const Pt& a = body[i];
                        const Pt& z = body[(i + 1) % n];
                        const double d0x = z.x - a.x, d0y = z.y - a.y;
                        const double d1x = raw[i].end.x - raw[i].start.x, d1y = raw[i].end.y - raw[i].start.y;
                        // The outline edge runs against its contour edge. The limit scales with
                        // both lengths, so edges square to each other or without length are not
                        // caught by rounding: 10 mm against a reversed 1 mm gives -10 with a limit
                        // of -1e-8.
                        if (d0x * d1x + d0y * d1y < -1e-9 * std::hypot(d0x, d0y) * std::hypot(d1x, d1y)) {
                            out.bad.insert(int(i));
                            any = true;
                        }
                    }
                    // Turned over, yet no straight edge can be blamed. The flag leaves it to
                    // _relax to choose the edge with the greatest reach.
                    if (!any) out.cross = true;
                }
            }
            const size_t m = o.size();
            std::vector<XY> pts;
            std::vector<int> idx;
            pts.reserve(m + 4);
            for (size_t q = 0; q < m; ++q) {
                pts.push_back(o[q].start);
                idx.push_back(int(q));
                if (dist(o[q].end, o[(q + 1) % m].start) > 1e-7) {
                    pts.push_back(o[q].end);
                    // An extra point at a step is filed under the following edge. Every point then
                    // lies between the edge of its index and the one before it, and both are
                    // blamed below if the point is outside.
                    idx.push_back(int((q + 1) % m));
                }
            }
            for (size_t i = 0; i < m; ++i) {
                if (o[i].type != 'L') continue;
                const Pt& a = body[i];
                const Pt& z = body[(i + 1) % n];
                const double d0x = z.x - a.x, d0y = z.y - a.y;
                const double d1x = o[i].end.x - o[i].start.x, d1y = o[i].end.y - o[i].start.y;
                if (d0x * d1x + d0y * d1y < -1e-9 * std::hypot(d0x, d0y) * std::hypot(d1x, d1y))
                    out.bad.insert(int(i));
            }
            // Larger contours get the direction tests alone. The flat outline of the contour is
            // made once, on first need, and serves every level.
            if (n <= 400) {
                if (!out.cross) out.cross = _polygon_crosses(pts);
                if (!flat) flat.emplace(_flat_outline(body));
                const std::vector<bool> outside = _outside_many(*flat, pts, 0.25);
                for (size_t q = 0; q < pts.size(); ++q) {
                    if (!outside[q]) continue;
                    out.bad.insert(idx[q]);
                    out.bad.insert(int((size_t(idx[q]) + n - 1) % n));
                }
            }
        }
    }
    return out;
}

bool SolidBuilder::_relax(const QString& f, double ta, double tb, const Trouble* trouble) {
    Pts& body = faces.at(f).ak;
    // The caller may pass findings it already has; otherwise they are worked out here on the
    // present bevels.
    const Trouble own = trouble ? Trouble{} : _trouble(f, ta, tb);
    const Trouble& tr = trouble ? *trouble : own;
    const int n = int(body.size());
    if (n == 0) return false;
    std::vector<double> reach(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) reach[size_t(i)] = _edge_reach(f, body[size_t(i)].bev);

    std::set<int> bad = tr.bad;
    if (bad.empty() && tr.cross) {
        int best = -1;
        for (int i = 0; i < n; ++i)
            if (reach[size_t(i)] > 0 && (best < 0 || reach[size_t(i)] >= reach[size_t(best)])) best = i;
        if (best >= 0) bad.insert(best);
    }
    base::OrderedMap<int, double> chosen;
    for (int i : bad) {
        int pick = -1;
        // A vanishing edge is often squeezed by its neighbours, so the bevel with the greatest
        // reach among the three goes, not necessarily its own. With reaches 2, 5, 0, 5 and edge 0
        // bad, edges 3 and 1 tie at 5 and edge 3 is chosen.
        for (int k : {(i + n - 1) % n, i % n, (i + 1) % n})
            if (pick < 0 || reach[size_t(k)] > reach[size_t(pick)] ||
                (reach[size_t(k)] == reach[size_t(pick)] && k > pick))
                pick = k;
        // Edges without a reach are not chosen. An empty choice returns false, which is how the
        // loops in wall() learn that nothing is left to give up.
        if (reach[size_t(pick)] > 0) chosen.insert_or_assign(pick, reach[size_t(pick)]);
    }
    if (chosen.empty()) return false;
    base::OrderedMap<int, Relaxed>& rel = relaxed[f];
    for (const auto& [k, rc] : chosen) {
        Pt& row = body[size_t(k)];
        const Pt& nx = body[size_t((k + 1) % n)];
        // The volume lost is the edge length times its bevel section. It has to be worked out
        // before the bevel is replaced below.
        const double vol = std::hypot(nx.x - row.x, nx.y - row.y) * _edge_wedge(f, row.bev);
        const Relaxed old = rel.get(k) ? *rel.get(k) : Relaxed{};
        // An edge chosen again keeps the larger figures, so a later and smaller loss does not hide
        // the first one from the notes.
        rel.insert_or_assign(k, Relaxed{std::max(old.reach, rc), std::max(old.vol, vol)});
        // The contour stored for the face is changed, so the bevel stays given up for later walls
        // of this face too.
        row.bev = nc1::interpreter::plain_bevel(0.0);
    }
    // Called once, after the last bevel of this call has been replaced and before another outline
    // is asked for.
    _planes();
    return true;
}

// ---------------------------------------------------------------------------
// Notes

QStringList SolidBuilder::relax_notes(double part_volume) const {
    QStringList out;
    const auto share = [&](double vol) {
        // Without a positive part volume the share is infinite, so the note is marked APPROX
        // rather than passing as negligible.
        return part_volume > 0 ? vol / part_volume * 100 : std::numeric_limits<double>::infinity();
    };
    const auto prefix = [](double pct) { return pct < BEVEL_NOTE_PCT ? QStringLiteral("NOTE: ") : QStringLiteral("APPROX: "); };
    const auto num = [](long long k) { return QString::number(k); };

    // 1. Bevels given up.
    for (const auto& [f, edges] : relaxed) {
        if (edges.empty()) continue;
        double reach = 0.0, vol = 0.0;
        for (const auto& [k, r] : edges) {
            // The largest offset is reported but the volumes are added up, since each edge loses
            // its own wedge.
            reach = std::max(reach, r.reach);
            vol += r.vol;
        }
        const double pct = share(vol);
        out.append(prefix(pct) + QStringLiteral("weld preparation of ") + num(qsizetype(edges.size())) +
                   QStringLiteral(" AK edge(s) of face ") + f + QStringLiteral(" cut square (offset up to ") +
                   base::py::qfmt_f(reach, 1) +
                   QStringLiteral(" mm: the bevel planes cross inside the part, the edge would vanish; at most ") +
                   base::py::qfmt_f(vol, 0) + QStringLiteral(" mm3 = ") + base::py::qfmt_f(pct, 3) + QStringLiteral(" % of the part)"));
    }

    // Entries per face, faces in the order of their first entries.
    const auto group = [](const auto& record) {
        using V = typename std::decay_t<decltype(record)>::mapped_type;
        base::OrderedMap<QString, std::vector<std::pair<int, V>>> g;
        // The edge index moves into the entry and the face becomes the key, so each face yields
        // one note however many edges it has.
        for (const auto& [key, v] : record) g[key.first].emplace_back(key.second, v);
        return g;
    };
    // The list is taken by value because it is sorted here. At most six indices are printed; the
    // callers add the dots when there are more.
    const auto index_list = [](std::vector<int> idx) {
        std::sort(idx.begin(), idx.end());
        QStringList parts;
        for (size_t k = 0; k < idx.size() && k < 6; ++k) parts.append(QString::number(idx[k]));
        return parts.join(QStringLiteral(", "));
    };

    // 2. Steps between collinear edges.
    for (const auto& [f, entries] : group(stepped)) {
        std::vector<int> idx;
        double step = 0.0;
        for (const auto& [k, v] : entries) {
            idx.push_back(k);
            step = std::max(step, v);
        }
        // The record holds one entry for each edge of the face, so the count is also the number of
        // corners with a step.
        const qsizetype n = qsizetype(entries.size());
        out.append(QStringLiteral("NOTE: weld preparation changes between collinear AK edges of face ") + f +
                   QStringLiteral(" (") + num(n) + QStringLiteral(" vertex/vertices, edge(s) ") + index_list(idx) +
                   (n > 6 ? QStringLiteral(" ...") : QString()) + QStringLiteral("; step up to ") + base::py::qfmt_f(step, 1) +
                   QStringLiteral(" mm): each edge keeps its own cut plane and the two offset lines are joined by a "
                                  "wall across the edge (the facet ends with its edge; no original solid shows what "
                                  "the detailer's model does there)"));
    }

    // 3. Side faces that are not plane; 4. ruled arc side faces.
    const auto ruled_notes = [&](const auto& record, bool arcs) {
        for (const auto& [f, entries] : group(record)) {
            std::vector<int> idx;
            double dev = 0.0, vol = 0.0;
            for (const auto& [k, v] : entries) {
                idx.push_back(k);
                dev = std::max(dev, v.first);
                // Half the deviation times the area estimates the volume between the real surface
                // and a plain one. A deviation of 2 mm over 300 mm2 gives 300 mm3, which is 0.3 %
                // of a part of 100000 mm3.
                vol += v.first * v.second / 2;
            }
            const double pct = share(vol);
            const QString n = num(qsizetype(entries.size()));
            // Both records hold pairs of deviation and area, so they share the sums above; only
            // the wording and the decimals of the deviation differ.
            if (!arcs)
                out.append(prefix(pct) + QStringLiteral("side face of ") + n + QStringLiteral(" AK edge(s) of face ") +
                           f + QStringLiteral(" (edge(s) ") + index_list(idx) + QStringLiteral(") is not plane (up to ") +
                           base::py::qfmt_f(dev, 1) +
                           QStringLiteral(" mm out of plane; the surface is ruled between the two outlines because "
                                          "the cut planes of the edge and of its neighbours do not meet in a common "
                                          "edge; at most ") +
                           base::py::qfmt_f(vol, 0) + QStringLiteral(" mm3 = ") + base::py::qfmt_f(pct, 3) +
                           QStringLiteral(" % of the part)"));
            else
                out.append(prefix(pct) + QStringLiteral("side face of ") + n +
                           QStringLiteral(" arc edge(s) of face ") + f + QStringLiteral(" (edge(s) ") + index_list(idx) +
                           QStringLiteral(") is a ruled surface between two arcs of different extent where a cut "
                                          "plane meets the arc (up to ") +
                           base::py::qfmt_f(dev, 2) + QStringLiteral(" mm inside the cylinder; at most ") + base::py::qfmt_f(vol, 0) +
                           QStringLiteral(" mm3 = ") + base::py::qfmt_f(pct, 3) + QStringLiteral(" % of the part)"));
        }
    };
    ruled_notes(twisted, false);
    ruled_notes(arc_off, true);
    return out;
}

}  // namespace nc1::solid
