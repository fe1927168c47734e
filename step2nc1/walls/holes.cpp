// The wall hole readers: round holes from the near, middle and far cuts of
// a wall (through, blind from either side, countersunk, plain), blind-hole
// bottoms and countersink cones from the face census, every other inner
// loop as a faceted hole, slot or inner contour, and through holes that the
// mid-depth cut missed, read from their cylinder faces.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"

namespace step2nc1::walls {

namespace py = base::py;

namespace {


// Turns the inner loops of a wall's cuts into holes and inner contours. Round loops are collected
// per cut, matched by centre across the near, middle and far cuts, and classified by how their
// radii differ, with the face census giving bottoms and cone ends. The remaining loops become
// faceted holes, slots or contour rows. The search for missed cylinders must come last, because it
// skips whatever the earlier steps put into the part's holes and the face's contours. Results go
// into the shared PartData and FaceData, and approximations add a warning or note.
Hole plain(const QString& f, const P2& c, double d) {
    Hole h;
    h.f = f;
    h.x = c.x;
    h.s = c.y;
    h.d = d;
    return h;
}

}  // namespace

// ---------------------------------------------------------------------------
// Circles of a cut and the material test

std::vector<CircleHole> _circles(const std::vector<Loop>& loops, const WallCtx& ctx) {
    std::vector<CircleHole> out;
    for (const Loop& lp : loops) {
        if (lp.outer) continue;
        const auto c = _circle_of_loop(lp);
        // Larger circles are left to _hole_or_ik, which applies the same limit and writes them as
        // contours.
        if (!c || 2 * (*c)[2] > MAX_HOLE_D) continue;
        // One edge that belongs to another wall rules out the whole loop.
        const bool owned = std::all_of(lp.edges.begin(), lp.edges.end(),
                                       [&](const Edge2& e) { return edge_owned(e, ctx.rec(e), ctx.en); });
        if (!owned) continue;
        // The record points into loops, so that vector must outlive the result and must not be
        // resized meanwhile.
        out.push_back(CircleHole{P2{(*c)[0], (*c)[1]}, (*c)[2], &lp});
    }
    return out;
}

// A point inside an inner loop is in a void whatever the order of the loops; otherwise it needs an
// outer loop around it. Loops without a polygon are ignored.
bool _in_material(const std::vector<Loop>& loops, const P2& p) {
    bool in_outer = false;
    for (const Loop& lp : loops) {
        if (!lp.poly) continue;
        const bool inside = point_in_poly(*lp.poly, p);
        if (!inside) continue;
        if (lp.outer)
            in_outer = true;
        else
            return false;
    }
    return in_outer;
}

// ---------------------------------------------------------------------------
// Blind-hole bottoms and countersinks

std::optional<double> _bottom_depth(const WallCtx& ctx, const P2& centre, double R) {
    // Searches for a flat face parallel to the wall, centred on the hole and as large as its disc.
    // The result is the depth from the wall's first face, also for a hole from the back; if
    // several faces match, the last one counts.
    std::optional<double> best;
    if (!ctx.census) return best;
    const double disc = std::numbers::pi * R * R;
    for (const FaceRec& rec : *ctx.census) {
        if (rec.type != Surf::Plane || !rec.n || !rec.p) continue;
        if (!(std::abs(rec.n->dot(ctx.en)) >= 0.999)) continue;
        const double tau = ctx.en.dot(*rec.p - ctx.o);
        // The 0.2 margin excludes the wall's own two faces.
        if (!(0.2 < tau && tau < ctx.t - 0.2)) continue;
        const double cx = rec.c[0];
        const double cs = ctx.es.dot(rec.c - ctx.o);
        // For R = 10 the disc is 314.16 mm2 and the area may differ by 26.13; the added 1.0 gives
        // small holes some room.
        if (std::hypot(cx - centre.x, cs - centre.y) < 0.3 && std::abs(rec.A - disc) < 0.08 * disc + 1.0) best = tau;
    }
    return best;
}

std::optional<double> _ring_depth(const WallCtx& ctx, const P2& centre, double R0, double tan_a, double r_bore,
                                  bool from_back) {
    // Finds the flat ring left where a cone ends wider than the bore. Unlike _bottom_depth, it
    // returns the depth from the side on which the cone opens.
    std::optional<double> best;
    if (!ctx.census || !(tan_a > 0)) return best;
    for (const FaceRec& rec : *ctx.census) {
        if (rec.type != Surf::Plane || !rec.n || !rec.p) continue;
        if (!(std::abs(rec.n->dot(ctx.en)) >= 0.999)) continue;
        const double tau = ctx.en.dot(*rec.p - ctx.o);
        if (!(0.2 < tau && tau < ctx.t - 0.2)) continue;
        const double depth = from_back ? ctx.t - tau : tau;
        const double R1 = R0 - depth * tan_a;  // the cone's radius there
        // A ring narrower than 0.05 cannot be told from a cone that meets the bore directly.
        if (!(R1 > r_bore + 0.05)) continue;
        // With R0 = 10, a slope of 1, a depth of 4 and a bore radius of 4, the cone ends at 6 and
        // the ring has 62.8 mm2.
        const double ring = std::numbers::pi * (R1 * R1 - r_bore * r_bore);
        const double cs = ctx.es.dot(rec.c - ctx.o);
        if (std::hypot(rec.c[0] - centre.x, cs - centre.y) < 0.3 && std::abs(rec.A - ring) < 0.08 * ring + 1.0)
            best = depth;
    }
    return best;
}

void _countersink(const WallCtx& ctx, const CircleGroup& g, char key, double r_open, std::optional<double> rm,
                  double r_far, double ta, double tm, double tb, const P2& c, PartData& pd, bool back) {
    const QString& f = ctx.f;
    const double t = ctx.t;
    // Key a means the cone opens at the near cut, b at the far cut.
    const CircleHole* open = key == 'a' ? (g.a ? &*g.a : nullptr) : (g.b ? &*g.b : nullptr);
    std::optional<double> tan_a;
    const FaceRec* rec = (open && open->loop && !open->loop->edges.empty()) ? ctx.rec(open->loop->edges.front()) : nullptr;
    const double tau_open = key == 'a' ? ta : tb;
    // The cone face gives the slope exactly; the radii of two cuts serve only when the loop's
    // first edge has no such face.
    if (rec && rec->type == Surf::Cone)
        tan_a = std::tan(rec->half);
    else if (rm && std::abs(*rm - r_open) > 0.01)
        tan_a = std::abs(r_open - *rm) / std::abs(tm - tau_open);
    // A slope under 0.05, about 2.9 degrees, is too flat to give a usable depth, as the depth
    // divides by it.
    if (!tan_a || !(*tan_a >= 0.05)) {
        pd.warnings.append(
            QStringLiteral("APPROX: countersink at x=%1 on %2 could not be measured; plain hole of the smallest diameter")
                .arg(py::qfmt_f(c.x, 2), f));
        pd.holes.push_back(plain(f, c, 2 * r_far));
        return;
    }
    const double ts = key == 'a' ? 0.0 : t;
    // The cut lies a little inside the wall, so the radius is extended to the surface. A radius of
    // 9.7 at depth 0.3 with slope 1 becomes 10.
    const double R0 = r_open + std::abs(tau_open - ts) * *tan_a;
    const double far_dist = key == 'a' ? std::abs(t - tb) : ta;
    // If the far radius lies on the same cone, the cone runs through the wall, and the radius is
    // moved on to the far face. With t = 10, R0 = 15, slope 1 and a far cut at 9.7, 5.3 becomes 5.
    if (std::abs(R0 - (t - far_dist) * *tan_a - r_far) < 0.03 && R0 - t * *tan_a > 0.2) r_far = R0 - t * *tan_a;
    // Without a ring the cone ends where it reaches the bore: from 10 to 5 at slope 1 is a depth
    // of 5.
    double depth = (R0 - r_far) / *tan_a;
    // A bore narrower than the cone's end (its own row in the file): the
    // cone ends on a flat ring around the bore, at the cone's depth.
    if (const std::optional<double> ring = _ring_depth(ctx, c, R0, *tan_a, r_far, key == 'b')) depth = *ring;
    // A cone deeper than the wall, or one on the back where ctx.back is not set, falls back to a
    // plain hole.
    if (depth > t + 0.1 || (back && !ctx.back)) {
        pd.warnings.append(
            QStringLiteral("APPROX: tapered / inner-side countersink at x=%1 on %2 written as a plain hole of d=%3")
                .arg(py::qfmt_f(c.x, 2), f, py::qfmt_f(2 * r_far, 2)));
        pd.holes.push_back(plain(f, c, 2 * r_far));
        return;
    }
    Hole h = plain(f, c, 2 * r_far);
    h.kind = QStringLiteral("countersink");
    h.depth = depth;
    // The angle is the full opening of the cone, so a slope of 1 gives 90 degrees.
    h.angle = 2 * std::atan(*tan_a) * 180.0 / std::numbers::pi;
    h.side = back ? QStringLiteral("h") : QString();
    h.d_surface = 2 * R0;
    pd.holes.push_back(h);
}

// ---------------------------------------------------------------------------
// Round holes from the three cuts

void _round_holes(const std::vector<CircleHole>& ca, const std::vector<CircleHole>& cm,
                  const std::vector<CircleHole>& cb, const WallCtx& ctx, const std::array<double, 3>& depths,
                  PartData& pd) {
    // Depths and circle lists share one order: near, middle, far.
    const auto [ta, tm, tb] = depths;
    std::vector<CircleGroup> groups;
    auto place = [&](const CircleHole& ch, char key) {
        // Circles whose centres lie within 0.15 form one hole. The group keeps the centre of its
        // first circle, the near cut's where there is one.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const CircleGroup& g) { return _dist(g.c, ch.c) < 0.15; });
        if (it == groups.end()) {
            groups.push_back(CircleGroup{ch.c});
            it = groups.end() - 1;
        }
        (key == 'a' ? it->a : key == 'm' ? it->m : it->b) = ch;
    };
    for (const CircleHole& ch : ca) place(ch, 'a');
    for (const CircleHole& ch : cm) place(ch, 'm');
    for (const CircleHole& ch : cb) place(ch, 'b');

    const QString& f = ctx.f;
    const double t = ctx.t;
    constexpr double tol = 0.03;
    for (const CircleGroup& g : groups) {
        const P2& c = g.c;
        std::optional<double> ra, rm, rb;
        if (g.a) ra = g.a->R;
        if (g.m) rm = g.m->R;
        if (g.b) rb = g.b->R;
        std::vector<double> rr;
        for (const auto& r : {ra, rm, rb})
            if (r) rr.push_back(*r);
        // Neither list end can be missing, since a group is only made to hold a circle.
        const double rmax = *std::max_element(rr.begin(), rr.end()), rmin = *std::min_element(rr.begin(), rr.end());
        // Three radii within 0.03 mean a straight bore, written with the middle radius.
        if (rr.size() == 3 && rmax - rmin <= tol) {
            pd.holes.push_back(plain(f, c, 2 * *rm));
        } else if (ra && rb && *ra > *rb + tol) {
            // The wider end is the opening, and the narrower one is passed on as the bore radius.
            _countersink(ctx, g, 'a', *ra, rm, *rb, ta, tm, tb, c, pd, false);
        } else if (ra && rb && *rb > *ra + tol) {
            _countersink(ctx, g, 'b', *rb, rm, *ra, ta, tm, tb, c, pd, true);
        } else if (ra && !rb && _in_material(ctx.mat_b, c)) {
            // The smaller radius is used for the bottom search and the diameter, so a widened
            // mouth does not enlarge the hole.
            const double R = rm ? std::min(*ra, *rm) : *ra;
            std::optional<double> tau = _bottom_depth(ctx, c, R);
            if (!tau) {
                pd.warnings.append(QStringLiteral("APPROX: blind hole at x=%1 s=%2 on %3: bottom is not flat, depth guessed")
                                       .arg(py::qfmt_f(c.x, 2), py::qfmt_f(c.y, 2), f));
                // Without a flat bottom, half the thickness stands in and the warning says so.
                tau = t / 2;
            }
            if (rm && std::abs(*rm - *ra) > tol)
                pd.warnings.append(
                    QStringLiteral("APPROX: blind hole at x=%1 on %2 has a stepped / conical wall").arg(py::qfmt_f(c.x, 2), f));
            Hole h = plain(f, c, 2 * R);
            h.kind = QStringLiteral("blind");
            h.depth = *tau;
            pd.holes.push_back(h);
        } else if (rb && !ra && _in_material(ctx.mat_a, c)) {
            const double R = rm ? std::min(*rb, *rm) : *rb;
            const std::optional<double> tau = _bottom_depth(ctx, c, R);
            // The bottom is measured from the first face, but a hole from the back is deep from
            // the other one: t = 20 and a bottom at 12 give 8.
            const double depth = tau ? t - *tau : t / 2;
            if (!tau)
                pd.warnings.append(
                    QStringLiteral("APPROX: blind hole at x=%1 on %2 (back): bottom is not flat, depth guessed").arg(py::qfmt_f(c.x, 2), f));
            // Only a wall with ctx.back set may carry a blind hole on side h; elsewhere it becomes
            // a plain hole with a warning.
            if (ctx.back) {
                Hole h = plain(f, c, 2 * R);
                h.kind = QStringLiteral("blind");
                h.depth = depth;
                h.side = QStringLiteral("h");
                pd.holes.push_back(h);
            } else {
                pd.warnings.append(
                    QStringLiteral("APPROX: blind hole from the inner side of wall %1 written as a plain hole").arg(f));
                pd.holes.push_back(plain(f, c, 2 * R));
            }
        } else if (rm) {
            // Reached when the ends are equal but the middle differs, or when an end has neither
            // circle nor material; the middle cut decides.
            pd.holes.push_back(plain(f, c, 2 * *rm));
        } else {
            pd.holes.push_back(plain(f, c, 2 * rmin));
            pd.warnings.append(
                QStringLiteral("APPROX: hole at x=%1 on %2 with a varying section written as a plain hole").arg(py::qfmt_f(c.x, 2), f));
        }
    }
}

// ---------------------------------------------------------------------------
// Inner loops as faceted holes, slots or inner contours

std::optional<std::array<double, 3>> regular_polygon_circle(const std::vector<P2>& corners) {
    const size_t n = corners.size();
    // Polygons with fewer than ten corners stay contours, so squares and hexagons are not rounded.
    if (n < 10) return std::nullopt;
    P2 c{0.0, 0.0};
    for (const P2& q : corners) {
        c.x += q.x;
        c.y += q.y;
    }
    c.x /= double(n);
    c.y /= double(n);
    std::vector<double> r(n), l(n);
    for (size_t i = 0; i < n; ++i) {
        r[i] = _dist(corners[i], c);
        l[i] = _dist(corners[i], corners[(i + 1) % n]);
    }
    auto spread = [](const std::vector<double>& v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    auto mean = [](const std::vector<double>& v) {
        double s = 0.0;
        for (double x : v) s += x;
        return s / double(v.size());
    };
    const double mr = mean(r), ml = mean(l);
    // Equal radii rule out long shapes, and equal sides rule out uneven corners on a circle. For a
    // 12-gon of radius 10 the radii may spread by 0.22 and the sides, 5.18 long, by 0.54.
    if (!(spread(r) <= 0.02 * mr + 0.02 && spread(l) <= 0.1 * ml + 0.02)) return std::nullopt;
    return std::array<double, 3>{c.x, c.y, mr};
}

std::optional<std::array<double, 3>> _polygon_circle(const Loop& lp) {
    const auto& E = lp.edges;
    if (E.size() < 10) return std::nullopt;
    // One curved edge is enough to reject the loop, because its corners alone would not describe
    // it.
    if (std::any_of(E.begin(), E.end(), [](const Edge2& e) { return e.kind != 'L'; })) return std::nullopt;
    std::vector<P2> corners;
    corners.reserve(E.size());
    for (const Edge2& e : E) corners.push_back(e.p0);
    return regular_polygon_circle(corners);
}

void _hole_or_ik(const Loop& lp, const WallCtx& ctx, FaceData& fd, PartData& pd) {
    const QString& f = ctx.f;
    // Wider than the test in _circles: a straight edge on a plane face also counts as the wall's
    // own, so square cut-outs pass.
    const bool owned = std::all_of(lp.edges.begin(), lp.edges.end(), [&](const Edge2& e) {
        const FaceRec* rec = ctx.rec(e);
        return edge_owned(e, rec, ctx.en) || (e.kind == 'L' && rec && rec->type == Surf::Plane);
    });
    if (!owned) {
        pd.notes.append(QStringLiteral("NOTE: wall %1: an inner contour owned by another wall is not written here").arg(f));
        return;
    }
    // _round_holes writes these circles from the three cuts; going on would write them twice.
    if (const auto c = _circle_of_loop(lp); c && 2 * (*c)[2] <= MAX_HOLE_D) return;
    // The diameter is twice the mean corner radius, so the round hole passes through the corners
    // and is slightly larger than the polygon.
    if (const auto pc = _polygon_circle(lp); pc && 2 * (*pc)[2] <= MAX_HOLE_D) {
        const auto [cx, cs, R] = *pc;
        pd.holes.push_back(plain(f, {cx, cs}, 2 * R));
        pd.notes.append(QStringLiteral("NOTE: faceted hole: a regular %1-gon on %2 at x=%3 written as a round hole d%4")
                            .arg(int(lp.edges.size()))
                            .arg(f, py::qfmt_f(cx, 1), py::qfmt_g(2 * R)));
        return;
    }
    if (const auto sl = _slot_of_loop(lp)) {
        P2 c1 = sl->c1, c2 = sl->c2;
        double dx = c2.x - c1.x, dy = c2.y - c1.y;
        Hole h;
        h.f = f;
        h.d = 2 * sl->R;
        h.kind = QStringLiteral("slot");
        // A slot along x keeps its length in dx, one along s in dy. The centres are swapped so
        // that the length is positive: from x = 50 to 20 it starts at 20 with dx = 30.
        if (std::abs(dy) < 0.005) {
            if (dx < 0) {
                std::swap(c1, c2);
                dx = -dx;
            }
            h.dx = dx;
        } else if (std::abs(dx) < 0.005) {
            if (dy < 0) {
                std::swap(c1, c2);
                dy = -dy;
            }
            h.dy = dy;
        } else {
            if (dx < 0) {
                std::swap(c1, c2);
                dx = -dx;
                dy = -dy;
            }
            // For a slanted slot dx holds the whole length and the angle its direction, between
            // -90 and 90. dx = 30 and dy = -40 give 50 at -53.13 degrees.
            h.dx = std::sqrt(dx * dx + dy * dy);
            h.slot_angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        }
        // Read after the swaps, so the position belongs to the centre from which the length runs.
        h.x = c1.x;
        h.s = c1.y;
        pd.holes.push_back(h);
        return;
    }
    Rows ik = loop_to_ik(lp);
    // Fewer than three rows are not kept as a contour.
    if (ik.size() >= 3) fd.iks.push_back(std::move(ik));
}

// ---------------------------------------------------------------------------
// Holes the mid-depth cut missed

void _missed_cylinder_holes(const WallCtx& ctx, PartData& pd, FaceData& fd) {
    // A copy of this wall's holes from before the search, so holes added below do not hide one
    // another.
    std::vector<Hole> have;
    for (const Hole& h : pd.holes)
        if (h.f == ctx.f) have.push_back(h);
    struct Group {
        double x = 0.0, s = 0.0, R = 0.0, A = 0.0;
        std::vector<double> taus{};
    };
    std::vector<Group> groups;
    // The map only finds the group for a key; the vector keeps census order, and so the order of
    // the holes written.
    std::map<std::tuple<double, double, double>, size_t> index;
    if (ctx.census)
        for (const FaceRec& rec : *ctx.census) {
            if (rec.type != Surf::Cyl || !rec.ax || !rec.p) continue;
            const double cosang = rec.ax->dot(ctx.en);
            if (!(std::abs(cosang) >= 0.9999)) continue;
            if (!(rec.R >= 0.4) || !(rec.R <= 0.4 * std::min(ctx.w, 1e9))) continue;
            const double tau_c = ctx.en.dot(rec.c - ctx.o);
            const double k = (tau_c - ctx.en.dot(*rec.p - ctx.o)) / cosang;
            // Moves along the axis to the depth of the face's centre, so a slightly tilted axis is
            // read there. Dividing by cosang also handles an axis that points against the wall's
            // normal.
            const V3 pm = *rec.p + k * *rec.ax;
            const double x = pm[0], s = ctx.es.dot(pm - ctx.o);
            // + 0.0 makes a rounded -0.0 the same key as 0.0.
            const auto key = std::make_tuple(py::round(x, 1) + 0.0, py::round(s, 1) + 0.0, py::round(rec.R, 2) + 0.0);
            // A bore is often split into several faces; equal rounded centre and radius bring
            // their areas together.
            auto [it, fresh] = index.try_emplace(key, groups.size());
            if (fresh) groups.push_back(Group{x, s, rec.R});
            Group& g = groups[it->second];
            g.A += rec.A;
            g.taus.push_back(tau_c);
        }
    const double t = ctx.t;
    for (const Group& g : groups) {
        // The summed area must be that of a bore through the whole wall, which rules out blind
        // holes and fillets. Two halves with R = 10 and t = 20 add up to 1256.6, with 51.3 to
        // spare.
        if (!(std::abs(g.A - 2 * std::numbers::pi * g.R * t) <= 0.04 * g.A + 1.0) || 2 * g.R > MAX_HOLE_D) continue;
        if (!(-0.5 < g.s && g.s < ctx.w + 0.5)) continue;
        // Together the two tests admit face centres from 0.1 t before the wall to 0.1 t behind it,
        // so -1 to 11 for t = 10.
        const bool depths = std::all_of(g.taus.begin(), g.taus.end(), [&](double tau) {
            return (-1e-6 <= tau && tau <= t + 1e-6) || std::abs(tau - t / 2) < 0.6 * t;
        });
        if (!depths) continue;
        const bool explained = std::any_of(have.begin(), have.end(), [&](const Hole& h) {
            // h.x is one end of a slot, so its length widens the search to cover the far end as
            // well.
            const double reach = h.kind == QLatin1String("slot") ? h.dx : 0.0;
            return std::hypot(h.x - g.x, h.s - g.s) < 0.5 + reach;
        });
        if (explained) continue;
        // A cylinder centred inside a contour has already been cut out with it. Only the corner
        // points are used here, so arcs count as their chords.
        const bool in_ik = std::any_of(fd.iks.begin(), fd.iks.end(), [&](const Rows& ik) {
            if (ik.size() < 3) return false;
            Poly poly;
            for (const Row& r : ik) poly.push_back({r[0], r[1]});
            return point_in_poly(poly, {g.x, g.s});
        });
        if (in_ik) continue;
        pd.holes.push_back(plain(ctx.f, {g.x, g.s}, 2 * g.R));
        pd.notes.append(QStringLiteral("NOTE: round hole d%1 at x=%2 read from its cylinder face(s) (the plane section did "
                                       "not show it)")
                            .arg(py::qfmt_g(2 * g.R), py::qfmt_f(g.x, 1)));
    }
}

}  // namespace step2nc1::walls
