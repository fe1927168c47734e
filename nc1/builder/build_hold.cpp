// Holes stage of the SolidSpec builder: every hole, slot and countersink
// held against the face it is written on. Its outline stays inside the
// face's outer contour and clear of its inner contours, a hole in a rolled
// section stays on the wall's flat part between the root radii, one in a
// hollow section short of its corners, and a countersink stays within its
// wall; a round tube's holes stay clear of its inner cut-outs.
// A row the part cannot hold is cut as far as the material goes, which is
// not the hole the row states: it is named, and the part is not complete.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "nc1/builder/build_detail.hpp"
#include "nc1/builder/build_tube.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"

namespace nc1::builder::detail {

namespace {

using interpreter::segment_distance;
using interpreter::XY;

// What the outline may reach past an edge, or into a root radius, before
// the row is named: the rounding of written figures.
constexpr double HOLD_TOL = 0.05;

double cross(const XY& o, const XY& a, const XY& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The distance between segments p0-p1 and q0-q1; 0 where they cross.
double segment_segment(const XY& p0, const XY& p1, const XY& q0, const XY& q1) {
    const double d1 = cross(q0, q1, p0), d2 = cross(q0, q1, p1), d3 = cross(p0, p1, q0), d4 = cross(p0, p1, q1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0.0;
    return std::min({segment_distance(p0, q0, q1), segment_distance(p1, q0, q1), segment_distance(q0, p0, p1),
                     segment_distance(q1, p0, p1)});
}

// One outer contour of a face, flattened, with its edges sorted into
// columns along x so that a hole looks only at the edges near it. A tube's
// development closes round its circumference `period`: its edges along the
// seam (y = 0 or y = period) are no edges of the wall.
struct Outline {
    std::vector<XY> pts;
    double x0 = 0, w = 1;
    std::vector<std::vector<size_t>> cols;

    explicit Outline(std::vector<XY> p, double period = 0.0) : pts(std::move(p)) {
        const size_t n = pts.size();
        if (n < 3) return;
        double lo = pts[0].x, hi = pts[0].x;
        for (const XY& q : pts) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
        const size_t ncol = std::clamp<size_t>(n / 4, 1, 256);
        x0 = lo;
        w = std::max((hi - lo) / double(ncol), 1e-6);
        cols.resize(ncol);
        const auto on_seam = [&](const XY& a, const XY& b) {
            if (!(period > 0.0)) return false;
            for (const double y : {0.0, period})
                if (std::abs(a.y - y) < HOLD_TOL && std::abs(b.y - y) < HOLD_TOL) return true;
            return false;
        };
        for (size_t i = 0; i < n; ++i) {
            const XY &a = pts[i], &b = pts[(i + 1) % n];
            if (on_seam(a, b)) continue;
            const size_t c0 = col(std::min(a.x, b.x)), c1 = col(std::max(a.x, b.x));
            for (size_t c = c0; c <= c1; ++c) cols[c].push_back(i);
        }
    }
    size_t col(double x) const {
        // A reach without bound (a face whose thickness is unknown) spans
        // every column; a number that is no number, none but the first.
        const double k = std::floor((x - x0) / w);
        if (!(k > 0)) return 0;
        if (k >= double(cols.size() - 1)) return cols.size() - 1;
        return size_t(k);
    }
    // The middle of its box, to name it by.
    XY centre() const {
        if (pts.empty()) return {0.0, 0.0};
        double lx = pts[0].x, hx = lx, ly = pts[0].y, hy = ly;
        for (const XY& q : pts)
            lx = std::min(lx, q.x), hx = std::max(hx, q.x), ly = std::min(ly, q.y), hy = std::max(hy, q.y);
        return {(lx + hx) / 2.0, (ly + hy) / 2.0};
    }
    bool holds(const XY& p) const {
        return pts.size() >= 3 && interpreter::point_in_poly(std::span<const XY>(pts), p.x, p.y);
    }
    // The least distance from the segment a-b to the outline, looked for
    // within `reach` of it.
    double clearance(const XY& a, const XY& b, double reach) const {
        double best = std::numeric_limits<double>::infinity();
        if (cols.empty()) return best;
        const size_t n = pts.size();
        const size_t c0 = col(std::min(a.x, b.x) - reach), c1 = col(std::max(a.x, b.x) + reach);
        for (size_t c = c0; c <= c1; ++c)
            for (const size_t i : cols[c]) best = std::min(best, segment_segment(a, b, pts[i], pts[(i + 1) % n]));
        return best;
    }
};

// A hole's outline (the segment a-b widened by rad, a slot's or a round
// hole's) held against the outer contour of its face, `pieces`, each
// looked at shifted by every one of `wraps` across the face (a tube's
// development: a hole by the seam is held at both of its places). A hole
// that crosses an edge of the outline, or stands where the outline has no
// material (in a notch, or beside the part), is not the hole the row
// states: it is named in `warn`, and true returned.
bool hold_to_outline(const std::vector<Outline>& pieces, std::span<const double> wraps, const XY& a, const XY& b,
                     double rad, const QString& what, const QString& outline, bool slot, QStringList& warn) {
    const auto shifted = [](const XY& p, double dy) { return XY{p.x, p.y + dy}; };
    const QString row_hole = slot ? QStringLiteral("slot") : QStringLiteral("hole");
    // The least distance from the hole's axis to an edge of the pieces.
    const auto gap_to = [&](const XY& p, const XY& q, double reach) {
        double best = std::numeric_limits<double>::infinity();
        for (const Outline& o : pieces)
            for (const double dy : wraps) best = std::min(best, o.clearance(shifted(p, dy), shifted(q, dy), reach));
        return best;
    };
    const auto holds = [&](const XY& p) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const Outline& o) {
            return std::any_of(wraps.begin(), wraps.end(), [&](double dy) { return o.holds(shifted(p, dy)); });
        });
    };
    if (holds(a)) {
        const double gap = holds(b) ? gap_to(a, b, rad) : 0.0;
        if (!(gap < rad - HOLD_TOL)) return false;
        // A slot's end off the face reaches past it by its distance to the
        // outline and the radius.
        const double past = holds(b) ? rad - gap : rad + gap_to(b, b, std::numeric_limits<double>::infinity());
        warn.append(QStringLiteral("WARN: %1 crosses %2 (its edge reaches %3 mm past it): only the part inside is cut, "
                                   "not the %4 the row states")
                        .arg(what, outline, fixed(past, 2), row_hole));
        return true;
    }
    // Its centre where the outline holds no material.
    const double gap = gap_to(a, b, rad);
    if (gap < rad - HOLD_TOL)
        warn.append(QStringLiteral("WARN: %1 stands outside %2, in a notch of it or beside it, and reaches %3 mm into "
                                   "the material: only that part is cut, not the %4 the row states")
                        .arg(what, outline, fixed(rad - gap, 2), row_hole));
    else
        warn.append(QStringLiteral("WARN: %1 lies outside %2, in a notch of it or beside it: it cuts nothing of the "
                                   "part")
                        .arg(what, outline));
    return true;
}

// A band of a face's y that is no flat wall: the root radius and the wall
// across it, where the other wall joins this one. A hole may reach half-way
// into the radius, where the fillet has risen an eighth of the radius above
// the wall (a drill goes through it, and rolled sections are drilled so at
// their gauges); past that it runs into the fillet and the other wall. A
// hollow section's corner is no flat wall from where its outer radius
// begins (or, sharper than its wall, from the other wall's thickness): a
// hole stays short of it.
struct Band {
    double y0, y1;
    QString other;   // the wall that joins there
    double y_other;  // where this wall meets it on the other wall's face
    bool corner = false;  // a hollow section's corner, not a root radius
};

std::vector<Band> root_bands(const Build& B, const QString& f) {
    const double tv = B.t_of(QStringLiteral("v")).value_or(0.0);
    const double to = B.t_of(QStringLiteral("o")).value_or(0.0);
    const double tu = B.t_of(QStringLiteral("u")).value_or(0.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double r = std::max(B.r, 0.0);
    const QString v = QStringLiteral("v"), o = QStringLiteral("o"), u = QStringLiteral("u"), h = QStringLiteral("h");
    std::vector<Band> out;
    if (B.code == u"I" || B.code == u"U" || B.code == u"T") {
        // A tee is the upper half of an I: its flange o on the web's top.
        const double yw = B.code == u"U" ? tv / 2.0 : B.b / 2.0;
        if (f == u"v") {
            if (tu > 0 && B.code != u"T") out.push_back({-inf, tu + r, u, yw});
            if (to > 0) out.push_back({B.h - to - r, inf, o, yw});
        } else if ((f == u"o" || f == u"u") && tv > 0) {
            const double tf = f == u"o" ? to : tu;
            const double y_web = f == u"o" ? B.h - tf / 2.0 : tf / 2.0;
            if (B.code == u"U") out.push_back({-inf, tv + r, v, y_web});
            else
                out.push_back({B.b / 2.0 - tv / 2.0 - r, B.b / 2.0 + tv / 2.0 + r, v, y_web});
        }
    } else if (B.code == u"L") {
        if (f == u"v" && tu > 0) out.push_back({-inf, tu + r, u, tv / 2.0});
        if (f == u"u" && tv > 0) out.push_back({-inf, tv + r, v, tu / 2.0});
    } else if (B.code == u"M") {
        // Faces v and h run up the height from the wall u to the wall o;
        // o and u across the width from the wall h to the wall v.
        const double th = B.t_of(h).value_or(0.0);
        const auto end = [&](double t_other) { return std::max(r, t_other); };
        if (f == u"v" || f == u"h") {
            const double y_this = f == u"v" ? B.b - tv / 2.0 : th / 2.0;
            out.push_back({-inf, end(tu), u, y_this, true});
            out.push_back({B.h - end(to), inf, o, y_this, true});
        } else if (f == u"o" || f == u"u") {
            const double y_this = f == u"o" ? B.h - to / 2.0 : tu / 2.0;
            out.push_back({-inf, end(th), h, y_this, true});
            out.push_back({B.b - end(tv), inf, v, y_this, true});
        }
    }
    return out;
}

}  // namespace

void hold_holes_to_faces(Build& B, const std::vector<bool>& centre_off) {
    std::vector<std::pair<QString, std::vector<Outline>>> faces;
    const auto outlines_of = [&](const QString& f) -> const std::vector<Outline>& {
        for (const auto& [k, v] : faces)
            if (k == f) return v;
        std::vector<Outline> v;
        for (const auto& [k, fs] : B.res_faces)
            if (interpreter::base_face(k) == f) v.emplace_back(interpreter::flat_polyline(fs.ak));
        faces.emplace_back(f, std::move(v));
        return faces.back().second;
    };
    std::vector<std::pair<QString, std::vector<Outline>>> inner;
    const auto iks_of = [&](const QString& f) -> const std::vector<Outline>& {
        for (const auto& [k, v] : inner)
            if (k == f) return v;
        std::vector<Outline> v;
        for (const auto& [k, fs] : B.res_faces)
            if (interpreter::base_face(k) == f)
                for (const interpreter::Pts& ik : fs.ik) v.emplace_back(interpreter::flat_polyline(ik));
        inner.emplace_back(f, std::move(v));
        return inner.back().second;
    };
    std::set<const Outline*> named_iks;  // the inner contours named as cutting nothing
    const auto pieces_of = [&](const QString& f) {
        std::vector<interpreter::Pts> p;
        for (const auto& [k, fs] : B.res_faces)
            if (interpreter::base_face(k) == f) p.push_back(fs.ak);
        return p;
    };

    for (size_t k = 0; k < B.out_holes.size(); ++k) {
        const interpreter::SpecHole& e = B.out_holes[k];
        if (e.relief || e.tube || centre_off[k]) continue;
        const QString kind = interpreter::kind_of(e);
        const bool slot = kind == QLatin1String("slot");
        const double rad = e.d / 2.0;
        const XY a{e.x, e.y}, b{e.x + (slot ? e.dx : 0.0), e.y + (slot ? e.dy : 0.0)};
        const QString what = QStringLiteral("%1 on %2 x=%3 y=%4 d=%5")
                                 .arg(slot                                   ? QStringLiteral("slot")
                                      : kind == QLatin1String("countersink") ? QStringLiteral("countersink")
                                                                             : QStringLiteral("hole"),
                                      e.f, g(e.x), g(e.y), g(e.d)) +
                             (slot ? QStringLiteral(" (extension %1,%2)").arg(g(e.dx), g(e.dy)) : QString());

        // Its outline against the face's outer contour.
        const std::vector<Outline>& ols = outlines_of(e.f);
        constexpr double in_place[] = {0.0};
        if (!ols.empty() && hold_to_outline(ols, in_place, a, b, rad, what,
                                            QStringLiteral("the outline of face %1").arg(e.f), slot, B.warn))
            continue;

        // Its outline clear of every inner contour of its face: a hole in a
        // cut-out, across its edge or around it is not the hole the row
        // states.
        // An inner contour the hole's outline holds whole (the hole itself
        // written again as a contour, or a smaller one within it) takes
        // nothing the row does not: the row's hole is cut whole, and the
        // contour that cuts nothing is named.
        const auto swallowed = [&](const Outline& ik) {
            return std::all_of(ik.pts.begin(), ik.pts.end(),
                               [&](const XY& q) { return segment_distance(q, a, b) <= rad + HOLD_TOL; });
        };
        for (const Outline& ik : iks_of(e.f))
            if (ik.pts.size() >= 3 && swallowed(ik) && named_iks.insert(&ik).second)
                B.warn.append(QStringLiteral("WARN: inner contour (IK) of face %1 around x=%2 y=%3 lies wholly within "
                                             "the %4: it cuts nothing of the part (the opening written twice)")
                                  .arg(e.f, g(ik.centre().x), g(ik.centre().y), what));
        if (const auto inner = std::find_if(iks_of(e.f).begin(), iks_of(e.f).end(),
                                            [&](const Outline& ik) {
                                                return !swallowed(ik) && (ik.holds(a) || ik.holds(b) ||
                                                                          ik.clearance(a, b, rad) < rad - HOLD_TOL);
                                            });
            inner != iks_of(e.f).end()) {
            const bool within = inner->holds(a) && inner->holds(b) && inner->clearance(a, b, rad) >= rad - HOLD_TOL;
            B.warn.append(QStringLiteral("WARN: %1 %2 the inner contour of face %3 around x=%4 y=%5: %6")
                              .arg(what, within ? QStringLiteral("lies inside") : QStringLiteral("crosses"), e.f,
                                   g(inner->centre().x), g(inner->centre().y),
                                   within ? QStringLiteral("the cut-out leaves no material to cut it in")
                                          : QStringLiteral("only the part in the material is cut, not the %1 the row "
                                                           "states")
                                                .arg(slot ? QStringLiteral("slot") : QStringLiteral("hole"))));
            continue;
        }

        // A hole in a rolled section on the wall's flat part, in a hollow
        // section's short of its corners.
        for (const Band& band : root_bands(B, e.f)) {
            const double ylo = std::min(a.y, b.y) - rad, yhi = std::max(a.y, b.y) + rad;
            const double half = band.corner ? 0.0 : std::max(B.r, 0.0) / 2.0;
            if (!(yhi > band.y0 + half + HOLD_TOL && ylo < band.y1 - half - HOLD_TOL)) continue;
            // Where the other wall is cut away, no root stands there.
            if (B.absent.count(band.other)) continue;
            const std::vector<interpreter::Pts> other = pieces_of(band.other);
            if (other.empty() ||
                !interpreter::_covers(other, band.y_other, std::min(a.x, b.x) - rad, std::max(a.x, b.x) + rad))
                continue;
            // The flat part ends on the side of the band the hole stands on.
            const bool above = !std::isfinite(band.y0) || (std::isfinite(band.y1) && a.y > (band.y0 + band.y1) / 2.0);
            if (band.corner) {
                B.warn.append(QStringLiteral("WARN: %1 reaches y=%2, into the corner where the wall %3 joins (the flat "
                                             "part of the wall ends at y=%4, the corner's outer radius is %5): the "
                                             "drill would run into the corner")
                                  .arg(what, g(above ? ylo : yhi), band.other, g(above ? band.y1 : band.y0), g(B.r)));
                break;
            }
            B.warn.append(QStringLiteral("WARN: %1 reaches y=%2, more than half-way into the root radius %3 where the "
                                         "wall %4 joins (the flat part of the wall ends at y=%5): the drill would run "
                                         "into the fillet")
                              .arg(what, g(above ? ylo : yhi), g(B.r), band.other, g(above ? band.y1 : band.y0)));
            break;
        }

        // A countersink within its wall.
        if (kind == QLatin1String("countersink")) {
            const std::optional<double> t = B.t_of(e.f);
            if (t && e.depth > *t + 0.01)
                B.warn.append(QStringLiteral("WARN: %1 states the countersink depth %2, deeper than the wall %3: the "
                                             "cone runs out of the far side")
                                  .arg(what, g(e.depth), g(*t)));
        }
    }
}

namespace {

// The least distance from p to the outline: looked for in the columns
// near p first, farther only when nothing lies that near.
double distance_to(const Outline& o, const XY& p) {
    if (o.cols.empty()) return std::numeric_limits<double>::infinity();
    const double all = o.w * double(o.cols.size()) + std::abs(p.x - o.x0);
    for (double reach = o.w;; reach *= 2.0) {
        const double d = o.clearance(p, p, reach);
        if (d <= reach || reach >= all) return d;
    }
}

// At most this many points of a contour are measured for how far it
// reaches past another (a long one is measured at evenly spread points).
constexpr size_t MEASURED_POINTS = 2000;

// How far the points of `pts` that `o` holds (`held`) or does not hold lie
// from its outline.
double farthest(const std::vector<XY>& pts, const Outline& o, bool held) {
    double most = 0.0;
    const size_t step = std::max<size_t>(1, pts.size() / MEASURED_POINTS);
    for (size_t i = 0; i < pts.size(); i += step)
        if (o.holds(pts[i]) == held) most = std::max(most, distance_to(o, pts[i]));
    return most;
}

// An inner contour wholly inside another of its face (written again, or a
// smaller one within it) cuts nothing the other does not: named. Its
// points outside the other lie on the other's outline, and the other's
// inside it on its own. Each is held only against those whose box holds
// its box, found among the contours in the order of their boxes' left
// edges within the widest box's width of it.
template <class LineOf>
void hold_contours_in_contours(Build& B, const QString& f, const std::vector<Outline>& all,
                               const std::vector<QString>& sources, const LineOf& line_of) {
    struct Box {
        double x0, x1, y0, y1;
    };
    std::vector<Box> box(all.size());
    std::vector<size_t> order;
    double widest = 0.0;
    for (size_t k = 0; k < all.size(); ++k) {
        if (all[k].pts.size() < 3) continue;
        Box b{all[k].pts[0].x, all[k].pts[0].x, all[k].pts[0].y, all[k].pts[0].y};
        for (const XY& q : all[k].pts)
            b.x0 = std::min(b.x0, q.x), b.x1 = std::max(b.x1, q.x), b.y0 = std::min(b.y0, q.y),
            b.y1 = std::max(b.y1, q.y);
        box[k] = b;
        widest = std::max(widest, b.x1 - b.x0);
        order.push_back(k);
    }
    if (order.size() < 2) return;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return box[a].x0 < box[b].x0; });
    const auto holds_box = [&](size_t j, size_t k) {
        return box[j].x0 <= box[k].x0 + HOLD_TOL && box[j].x1 >= box[k].x1 - HOLD_TOL &&
               box[j].y0 <= box[k].y0 + HOLD_TOL && box[j].y1 >= box[k].y1 - HOLD_TOL;
    };
    const auto within = [&](size_t k, size_t j) {
        return holds_box(j, k) && farthest(all[k].pts, all[j], false) <= HOLD_TOL &&
               farthest(all[j].pts, all[k], true) <= HOLD_TOL;
    };
    for (size_t k : order) {
        auto j = std::lower_bound(order.begin(), order.end(), box[k].x1 - widest - HOLD_TOL,
                                  [&](size_t a, double x) { return box[a].x0 < x; });
        for (; j != order.end() && box[*j].x0 <= box[k].x0 + HOLD_TOL; ++j) {
            // Of two that lie within each other (one written twice), the
            // later is named; two written on the wall's two faces are one
            // cut-out stated from both sides.
            if (*j == k || !within(k, *j)) continue;
            if (within(*j, k) && (*j > k || sources[k] != sources[*j])) continue;
            B.warn.append(QStringLiteral("WARN: inner contour (IK) of face %1 at line %2 lies wholly within the inner "
                                         "contour at line %3: it cuts nothing of the part (the opening written twice)")
                              .arg(f, line_of(k), line_of(*j)));
            break;
        }
    }
}

}  // namespace

void hold_inner_contours(Build& B, const QString& f, const std::vector<interpreter::Pts>& outer,
                         const std::vector<interpreter::Pts>& iks, const std::vector<int>& lines,
                         const std::vector<QString>& sources) {
    if (iks.empty() || outer.empty()) return;
    std::vector<Outline> pieces;
    for (const interpreter::Pts& ak : outer) pieces.emplace_back(interpreter::flat_polyline(ak));
    std::vector<Outline> all;
    all.reserve(iks.size());
    for (const interpreter::Pts& ik : iks) all.emplace_back(interpreter::flat_polyline(ik));
    const auto line_of = [&](size_t k) { return lines[k] > 0 ? QString::number(lines[k]) : QStringLiteral("?"); };
    hold_contours_in_contours(B, f, all, sources, line_of);
    for (size_t k = 0; k < iks.size(); ++k) {
        const Outline& ik = all[k];
        if (ik.pts.size() < 3) continue;
        // Wholly inside a piece: held by it, no edge of it touching the
        // piece's outline (an outline that reaches into the contour crosses
        // an edge of it).
        const auto inside = [&](const Outline& o) {
            if (!o.holds(ik.pts[0])) return false;
            for (size_t i = 0; i < ik.pts.size(); ++i)
                if (o.clearance(ik.pts[i], ik.pts[(i + 1) % ik.pts.size()], 0.0) <= 0.0) return false;
            return true;
        };
        if (std::any_of(pieces.begin(), pieces.end(), inside)) continue;
        // How far it reaches past the piece it lies in most: its points
        // outside the piece, and the piece's outline reaching into it.
        double least = std::numeric_limits<double>::infinity();
        for (const Outline& o : pieces)
            least = std::min(least, std::max(farthest(ik.pts, o, false), farthest(o.pts, ik, true)));
        if (!(least > HOLD_TOL)) continue;
        const bool none = std::none_of(pieces.begin(), pieces.end(), [&](const Outline& o) {
            return std::any_of(ik.pts.begin(), ik.pts.end(), [&](const XY& q) { return o.holds(q); });
        });
        B.warn.append(QStringLiteral("WARN: inner contour (IK) of face %1 at line %2 %3 the outer contour of the face "
                                     "(it reaches %4 mm past it): %5")
                          .arg(f, line_of(k), none ? QStringLiteral("lies outside") : QStringLiteral("crosses"),
                               fixed(least, 2),
                               none ? QStringLiteral("it cuts nothing of the part")
                                    : QStringLiteral("an inner contour lies within the part; cut as it is, it opens "
                                                     "the part's edge and is no cut-out the file states")));
    }
}

void hold_tube_holes(const TubeState& st, const std::vector<interpreter::SpecHole>& holes, QStringList& warn) {
    if ((st.ik_rows.empty() && st.ak_rows.empty()) || !(st.R > 0.0) || !(st.P > 0.0)) return;
    // The unrolled outer contour: a hole where it has a notch stands where
    // the wall is not, as on every other face.
    std::vector<Outline> outer;
    if (!st.ak_rows.empty()) outer.emplace_back(interpreter::flat_polyline(st.ak_rows), st.P);
    const double wraps[] = {0.0, -st.P, st.P};
    std::vector<Outline> iks;
    for (const auto& [pts, line] : st.ik_rows) iks.emplace_back(interpreter::flat_polyline(pts));
    std::set<size_t> named_iks;  // the contours named as cutting nothing
    for (const interpreter::SpecHole& e : holes) {
        if (!e.tube) continue;
        // Where the hole's axis meets the outer surface, on the development:
        // the point c along m across the axis n, at the angle of the frame
        // (cos th, -sin th) of the arc length y = R th.
        const interpreter::TubeCutter& c = *e.tube;
        if (!(std::abs(c.c) < st.R)) continue;
        const double across = std::sqrt(st.R * st.R - c.c * c.c);
        const double py = across * c.n[0] + c.c * c.m[0], pz = across * c.n[1] + c.c * c.m[1];
        double th = std::atan2(-pz, py);
        if (th < 0.0) th += 2.0 * std::numbers::pi;
        const double rad = e.d / 2.0;
        const XY at{e.x, st.R * th};
        if (!outer.empty() &&
            hold_to_outline(outer, wraps, at, at, rad,
                            QStringLiteral("tube hole on %1 at x=%2 y=%3 d=%4").arg(e.f, g(e.x), g(e.y), g(e.d)),
                            QStringLiteral("the tube's unrolled outer contour"), false, warn))
            continue;
        // The development is a circle's: a hole by the seam is held at both
        // of its places.
        for (size_t i = 0; i < iks.size(); ++i) {
            const Outline& ik = iks[i];
            bool named = false;
            for (const double wrap : wraps) {
                const XY a{e.x, st.R * th + wrap};
                // The hole itself written again as a contour (or a smaller
                // one within it) takes nothing the row does not: the contour
                // is named as cutting nothing.
                const bool swallowed = std::all_of(ik.pts.begin(), ik.pts.end(), [&](const XY& q) {
                    return std::hypot(q.x - a.x, q.y - a.y) <= rad + HOLD_TOL;
                });
                if (swallowed) {
                    if (ik.pts.size() >= 3 && named_iks.insert(i).second)
                        warn.append(QStringLiteral("WARN: inner contour of the tube around x=%1 y=%2 on the "
                                                   "development lies wholly within the tube hole on %3 at x=%4 y=%5 "
                                                   "d=%6: it cuts nothing of the part (the opening written twice)")
                                        .arg(g(ik.centre().x), g(ik.centre().y), e.f, g(e.x), g(e.y), g(e.d)));
                    break;
                }
                if (!(ik.holds(a) || ik.clearance(a, a, rad) < rad - HOLD_TOL)) continue;
                const bool within = ik.holds(a) && ik.clearance(a, a, rad) >= rad - HOLD_TOL;
                warn.append(QStringLiteral("WARN: tube hole on %1 at x=%2 y=%3 d=%4 %5 the inner contour of the tube "
                                           "around x=%6 y=%7 on the development: %8")
                                .arg(e.f, g(e.x), g(e.y), g(e.d),
                                     within ? QStringLiteral("lies inside") : QStringLiteral("crosses"),
                                     g(ik.centre().x), g(ik.centre().y),
                                     within ? QStringLiteral("the cut-out leaves no wall to drill it in")
                                            : QStringLiteral("only the part in the wall is cut, not the hole the row "
                                                             "states")));
                named = true;
                break;
            }
            if (named) break;
        }
    }
}

}  // namespace nc1::builder::detail
