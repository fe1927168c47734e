// Header end-cut angles from the face outlines, corner reliefs written as a
// sharp corner plus a hole, and the LIMIT notes on defective solids and
// plates with blind pockets.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"

namespace step2nc1::walls {

namespace py = base::py;

namespace {

// Reads end-cut angles off a part's outlines, turns round corner reliefs into a sharp corner plus
// a hole, recomputes areas and volumes from the written rows, and words the LIMIT notes. An
// outline row holds x, s and a signed radius for the edge to the next row, and the last row closes
// onto the first. The notes cut the solid at several depths or stations, and for walls the way the
// net area changes tells a pocket from a bevel. A cut that fails inside guarded is skipped, and an
// empty string means no note.
constexpr double kEndsTwoPi = 2.0 * std::numbers::pi;

}  // namespace

// ---------------------------------------------------------------------------
// End-cut angles

double end_angle(const std::vector<Rows>& aks, const QString& which, double w) {
    const bool start = which == QLatin1String("start");
    // An end is read only from edges on its own half of the face: a face
    // whose end has no closing edge (coped at both corners) must not take
    // the other end's angle.
    double xlo = 0.0, xhi = 0.0;
    // The flag makes the first point set both limits, so the 0.0 start values never widen the
    // range.
    bool any = false;
    for (const Rows& ak : aks)
        for (const Row& p : ak) {
            xlo = any ? std::min(xlo, p[0]) : p[0];
            xhi = any ? std::max(xhi, p[0]) : p[0];
            any = true;
        }
    const double mid = (xlo + xhi) / 2.0;
    std::optional<double> best_key, best;
    for (const Rows& ak : aks) {
        const size_t n = ak.size();
        for (size_t i = 0; i < n; ++i) {
            const Row& a = ak[i];
            const Row& z = ak[(i + 1) % n];
            // Only straight edges count: the chord of an arc would give a false angle.
            if (std::abs(a[2]) > 1e-9) continue;
            double ds = z[1] - a[1];
            // The edge must span 0.6 of the width. With w = 200 an edge of ds = 100 is skipped and
            // one of 130 counts.
            if (std::abs(ds) < 0.6 * w) continue;
            const double xm = (a[0] + z[0]) / 2.0;
            if (start ? !(xm <= mid) : !(xm >= mid)) continue;
            // The key falls towards the wanted end, as x is negated for the far one, so one
            // comparison finds the outermost edge for both. On a tie the first edge found stays.
            const double key = start ? xm : -xm;
            if (best_key && !(key < *best_key)) continue;
            double dx = z[0] - a[0];
            // Turning the edge until ds is positive makes the result independent of the outline's
            // direction. (0, 0) to (100, 100) and the way back both give dx = 100, ds = 100 and so
            // -45 degrees.
            if (ds < 0) {
                dx = -dx;
                ds = -ds;
            }
            best_key = key;
            best = -std::atan2(dx, ds) * 180.0 / std::numbers::pi;
        }
    }
    // An end without a matching edge is reported as square.
    return best ? py::round(*best, 3) : 0.0;
}

// Fills pd.angles in the order web start, web end, flange start, flange end; a missing face leaves
// its pair at 0.
void header_angles(PartData& pd, double h, double b) {
    const FaceData* web = pd.faces.contains("v") ? &pd.faces.at("v") : nullptr;
    // The u face is read only when there is no o face.
    const FaceData* flange =
        pd.faces.contains("o") ? &pd.faces.at("o") : (pd.faces.contains("u") ? &pd.faces.at("u") : nullptr);
    std::array<double, 4> a{0.0, 0.0, 0.0, 0.0};
    if (web) {
        a[0] = end_angle(web->aks, QStringLiteral("start"), h);
        a[1] = end_angle(web->aks, QStringLiteral("end"), h);
    }
    if (flange) {
        a[2] = end_angle(flange->aks, QStringLiteral("start"), b);
        a[3] = end_angle(flange->aks, QStringLiteral("end"), b);
    }
    // Values under 0.1 degrees pass as square, and those beyond 70 are not accepted as end cuts.
    for (double& v : a)
        if (std::abs(v) < 0.1 || std::abs(v) > 70.0) v = 0.0;
    // Code B gets four zeros whatever was measured above; the outline rows themselves stay as they
    // are.
    if (pd.code == QLatin1String("B")) a = {0.0, 0.0, 0.0, 0.0};
    pd.angles = a;
}

// ---------------------------------------------------------------------------
// Corner relief discs

std::optional<Line> _line_of(const P2& a, const P2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double n = std::hypot(dx, dy);
    // Points this close give no direction to divide by, so callers must test for an empty result.
    if (n < 1e-9) return std::nullopt;
    // The line is kept as its unit left normal and the normal's dot product with a. From (0, 5) to
    // (10, 5) the normal is (0, 1) and the offset 5.
    return Line{-dy / n, dx / n, (-dy * a.x + dx * a.y) / n};
}

// Looks for runs of arcs on one circle whose straight neighbours, extended, meet at its centre.
// Returns the shortened outline with one disc per run, or none when no run qualifies, so the
// caller can keep its rows.
std::optional<std::pair<Rows, std::vector<Disc>>> _relief_polygon(const Rows& ak) {
    const size_t n = ak.size();
    if (std::none_of(ak.begin(), ak.end(), [](const Row& v) { return std::abs(v[2]) > 1e-9; })) return std::nullopt;
    struct Arc {
        double cx, cs, R, sw;
    };
    // Entry i describes the edge from row i to the next; it stays empty for a straight edge or one
    // without length.
    std::vector<std::optional<Arc>> circ(n);
    for (size_t i = 0; i < n; ++i) {
        const Row& a = ak[i];
        const Row& b = ak[(i + 1) % n];
        if (std::abs(a[2]) < 1e-9) continue;
        const double ch = std::hypot(b[0] - a[0], b[1] - a[1]);
        if (ch < 1e-9) continue;
        // Raising the radius to half the chord keeps a slightly too small value from leaving the
        // centre undefined.
        const double R = std::max(std::abs(a[2]), ch / 2);
        const P2 m{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
        const P2 nl{-(b[1] - a[1]) / ch, (b[0] - a[0]) / ch};
        const double h = std::sqrt(std::max(0.0, R * R - ch * ch / 4));
        const double sg = a[2] > 0 ? 1.0 : -1.0;
        // A positive radius puts the centre left of the chord and runs counter-clockwise, a
        // negative one mirrors both. Each edge is therefore the shorter arc, at most half a turn,
        // and a larger relief needs several edges.
        const P2 c{m.x + sg * h * nl.x, m.y + sg * h * nl.y};
        const double a0 = std::atan2(a[1] - c.y, a[0] - c.x), a1 = std::atan2(b[1] - c.y, b[0] - c.x);
        const double sw = a[2] > 0 ? py::floor_mod(a1 - a0, kEndsTwoPi) : py::floor_mod(a0 - a1, kEndsTwoPi);
        circ[i] = Arc{c.x, c.y, R, sw};
    }
    std::vector<char> marked(n, 0);
    std::vector<std::vector<size_t>> runs;
    for (size_t i = 0; i < n; ++i) {
        if (!circ[i] || marked[i]) continue;
        std::vector<size_t> run{i};
        for (size_t j = i;;) {
            const size_t nx = (j + 1) % n;
            if (!circ[nx] || nx == i || marked[nx]) break;
            // Each arc is compared with the first of the run, not with its predecessor, so small
            // shifts cannot add up.
            if (std::hypot(circ[nx]->cx - circ[i]->cx, circ[nx]->cs - circ[i]->cs) > 0.05) break;
            if (std::abs(circ[nx]->R - circ[i]->R) > 0.05) break;
            run.push_back(nx);
            j = nx;
        }
        for (size_t k : run) marked[k] = 1;
        runs.push_back(std::move(run));
    }
    struct Accepted {
        size_t first, last;
        P2 q;
    };
    std::vector<Accepted> acc;
    std::vector<Disc> discs;
    auto pt = [&](size_t k) { return P2{ak[k % n][0], ak[k % n][1]}; };
    for (const auto& run : runs) {
        double sweep = 0.0;
        for (size_t k : run) sweep += circ[k]->sw;
        // A relief centred on a square re-entrant corner sweeps 270 degrees, while a tangent
        // fillet there sweeps 90 and is left alone.
        if (!(200.0 * std::numbers::pi / 180.0 <= sweep && sweep <= 340.0 * std::numbers::pi / 180.0)) continue;
        const size_t first = run.front(), last = run.back();
        const size_t pre = (first + n - 1) % n, post = (last + 1) % n;
        // Both neighbours must be straight, since their extensions are what define the sharp
        // corner.
        if (!(std::abs(ak[pre][2]) <= 1e-9 && std::abs(ak[post][2]) <= 1e-9)) continue;
        const auto l1 = _line_of(pt(pre), pt(first));
        // These indices may pass the end of the rows; pt wraps them round.
        const auto l2 = _line_of(pt(last + 1), pt(last + 2));
        if (!l1 || !l2) continue;
        const auto q = _inter(*l1, *l2);
        if (!q) continue;
        const Arc& c = *circ[first];
        // The corner must lie within 0.15 of the arc's centre, otherwise a hole there would not
        // reproduce the cut.
        if (!(std::hypot(q->x - c.cx, q->y - c.cs) <= 0.15)) continue;
        acc.push_back({first, last, *q});
        discs.push_back(Disc{c.cx, c.cs, c.R});
    }
    if (acc.empty()) return std::nullopt;
    std::vector<char> dropped(n, 0);
    std::vector<std::optional<Row>> corner(n);
    for (const Accepted& a : acc) {
        // The corner replaces row first, and the remaining rows up to last + 1 go. For a run of
        // edges 2 to 4, rows 3, 4 and 5 are dropped.
        for (size_t k = a.first + 1; k <= a.last + 1; ++k) dropped[k % n] = 1;
        const Row& nxt = ak[(a.last + 1) % n];
        // The corner takes its radius and fourth value from row last + 1, because the edge that
        // left that row now starts here.
        corner[a.first] = Row{a.q.x, a.q.y, nxt[2], nxt[3]};
    }
    Rows out;
    for (size_t k = 0; k < n; ++k) {
        if (corner[k]) out.push_back(*corner[k]);
        else if (!dropped[k])
            out.push_back(ak[k]);
    }
    return std::pair{std::move(out), std::move(discs)};
}

// Works on a copy, so pd keeps its arcs. The count is the number of holes added, 0 when no outline
// changed.
std::pair<PartData, int> relief_discs(const PartData& pd) {
    PartData copy = pd;
    int count = 0;
    for (auto& [f, fd] : copy.faces)
        for (Rows& ak : fd.aks) {
            auto res = _relief_polygon(ak);
            if (!res) continue;
            ak = std::move(res->first);
            for (const Disc& d : res->second) {
                Hole h;
                h.f = f;
                h.x = d.cx;
                h.s = d.cs;
                // The hole gets the arc's full diameter, so that hole and sharp corner together
                // remove what the relief did.
                h.d = 2 * d.R;
                copy.holes.push_back(h);
                ++count;
            }
        }
    return {std::move(copy), count};
}

// ---------------------------------------------------------------------------
// LIMIT notes

namespace {

// Closed outer loops less closed holes.
double net_area(const std::vector<Loop>& loops) {
    // Signs come from the outer flag, not from the loop's direction. Open loops add nothing, as
    // they bound no area.
    double a = 0.0;
    for (const Loop& l : loops)
        if (l.closed) a += l.outer ? std::abs(l.area) : -std::abs(l.area);
    return a;
}

}  // namespace

// Cuts the plate at n depths between its faces and pairs each depth with its net area. n must be
// at least 2, because the spacing divides by n - 1.
DepthProfile plate_depth_profile(const TopoDS_Shape& S, double L, double h, double b, const Census* census, int n) {
    Census own;
    // A missing or empty census is built here; own lives until the return, so the pointer stays
    // valid for all cuts.
    if (!census || census->empty()) {
        own = face_census(S);
        census = &own;
    }
    const Skeleton sk = skeleton(QStringLiteral("B"), L, h, b, b, b, 0.0);
    const QString f = sk.sys.contains("v") ? QStringLiteral("v") : sk.sys.begin()->first;
    const Frame& fr = sk.sys.at(f);
    const double t = sk.tmap.at(f);
    DepthProfile out;
    out.t = t;
    // The margin keeps the outer cuts off the faces themselves. For t = 10 it is 0.3, and nine
    // cuts run from 0.3 to 9.7 in steps of 1.175.
    const double m = std::min(0.3, t / 20);
    for (int k = 0; k < n; ++k) {
        const double d = m + (t - 2 * m) * k / double(n - 1);
        std::vector<Loop> loops;
        // A failed depth leaves a gap, so the profile can be shorter than n and callers check its
        // size.
        if (!guarded([&] { loops = section_loops(S, fr.o + d * fr.en, fr.en, EX, fr.es, census); })) continue;
        out.profile.emplace_back(d, net_area(loops));
    }
    return out;
}

namespace {

// Whether a wall's (depth, net area) profile changes at one step (a pocket
// or recess: one gap between depths holds most of the change) rather than
// gradually (an edge bevelled over part of the thickness).
bool steps(const std::vector<std::pair<double, double>>& pr) {
    // The profile must not be empty; both callers ask for at least five cuts first.
    double lo = pr[0].second, hi = lo, jump = 0.0;
    for (size_t k = 0; k < pr.size(); ++k) {
        lo = std::min(lo, pr[k].second);
        hi = std::max(hi, pr[k].second);
        if (k) jump = std::max(jump, std::abs(pr[k].second - pr[k - 1].second));
    }
    // A fall from 10000 to 8000 between two cuts holds the whole change and is a step. Spread
    // evenly over nine cuts, each gap holds an eighth and it is not.
    return hi - lo > 0 && jump >= 0.8 * (hi - lo);
}

// Whether a (depth, net area) profile of largest area A leaves the
// least-squares line through it by at least 0.003·A + 2 mm2: a bevel over
// part of the thickness, not one plane through all of it.
bool bent_profile(const std::vector<std::pair<double, double>>& pr, double A) {
    const double N = double(pr.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : pr) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    // A zero denominator means all depths coincide; the slope is then 0 and the line is the mean.
    const double den = N * sxx - sx * sx;
    const double k = den != 0 ? (N * sxy - sx * sy) / den : 0.0;
    const double c = (sy - k * sx) / N;
    double res = 0.0;
    for (const auto& [x, y] : pr) res = std::max(res, std::abs(y - (k * x + c)));
    // For A = 10000 the limit is 32 mm2. An end cut aslant through the whole wall changes the area
    // along a line and stays below it.
    return res >= 0.003 * A + 2.0;
}

}  // namespace

// Adds the shoelace sum of the corners and a signed circular segment for each arc. The result is
// positive for either direction of the rows.
double rows_area(const Rows& rows) {
    double a = 0.0;
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        const Row& p = rows[i];
        const Row& q = rows[(i + 1) % n];
        a += (p[0] * q[1] - q[0] * p[1]) / 2;
        const double R = std::abs(p[2]);
        if (R > 1e-9) {
            // The clamp keeps rounding from pushing the value out of the range of asin.
            const double c = std::min(std::hypot(q[0] - p[0], q[1] - p[1]) / (2 * R), 1.0);
            const double th = 2 * std::asin(c);
            // Two rows 10 apart, both with radius 5, have no polygon area, but two half discs of
            // 39.27 give the full circle's 78.54.
            a += (p[2] > 0 ? 1 : -1) * R * R / 2 * (th - std::sin(th));
        }
    }
    return std::abs(a);
}

namespace {

// A wall's outlines less its inner contours and through holes, mm2.
double net_rows_area(const PartData& pd, const QString& f, const FaceData& fd) {
    double a = 0.0;
    for (const Rows& ak : fd.aks) a += rows_area(ak);
    for (const Rows& ik : fd.iks) a -= rows_area(ik);
    for (const Hole& h : pd.holes) {
        // Blind and countersunk holes are left out of the sum; an empty kind counts as a through
        // hole.
        if (h.f != f || (h.kind != QLatin1String("through") && h.kind != QLatin1String("slot") && !h.kind.isEmpty()))
            continue;
        // A slot is a circle plus a rectangle: d = 20 and a length of 30 take off 314.16 + 600
        // mm2.
        a -= std::numbers::pi * h.d * h.d / 4 + h.d * std::hypot(h.dx, h.dy);
    }
    return a;
}

}  // namespace

double plate_rows_volume(const PartData& pd) {
    double v = 0.0;
    for (const auto& [f, fd] : pd.faces) v += net_rows_area(pd, f, fd) * fd.t;
    return v;
}

// Starts from the full bar and takes off what each wall lost, so section area outside the walls,
// such as fillets, is kept over the whole length.
double section_rows_volume(const PartData& pd, double section_area, double L) {
    double v = section_area * L;
    // With L = 1000, w = 200, t = 10 and a net area of 190000, this wall takes off 10000 * 10 =
    // 100000 mm3.
    for (const auto& [f, fd] : pd.faces) v -= (L * fd.w - net_rows_area(pd, f, fd)) * fd.t;
    return v;
}

// Profiles each wall at nine depths and returns one note for all walls found, with the figures of
// the first.
QString section_pocket_note(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw,
                            double tf, double r) {
    QStringList walls, preps;
    double from = 0.0, to = 0.0, p_from = 0.0, p_to = 0.0, p_lo = 0.0, p_hi = 0.0;
    // The outer guard covers the census and the skeleton too; if either fails, no note is given.
    const bool done = guarded([&] {
        const Census cen = face_census(S);
        const Skeleton sk = skeleton(code, L, h, b, tw, tf, r);
        for (const auto& [f, frame] : sk.sys) {
            const auto& fr = frame;  // named again for the lambda below
            const double t = sk.tmap.at(f);
            if (!(t > 0.5)) continue;
            const double m = std::min(0.3, t / 20);
            std::vector<std::pair<double, double>> pr;
            for (int k = 0; k < 9; ++k) {
                const double d = m + (t - 2 * m) * k / 8.0;
                std::vector<Loop> loops;
                if (!guarded([&] { loops = section_loops(S, fr.o + d * fr.en, fr.en, EX, fr.es, &cen); })) continue;
                pr.emplace_back(d, net_area(loops));
            }
            // Fewer than five usable cuts out of nine are too few to judge the shape of the
            // change.
            if (pr.size() < 5) continue;
            double lo = pr[0].second, hi = lo;
            for (const auto& [d, a] : pr) lo = std::min(lo, a), hi = std::max(hi, a);
            // Changes below 0.3 percent of the largest area plus 2 mm2 are treated as noise.
            if (!(hi > 0) || hi - lo < 0.003 * hi + 2.0) continue;
            if (!steps(pr)) {
                // A change spread over the thickness but not along one line
                // of it (an end cut aslant through the whole wall) is an edge
                // bevelled over part of it: a weld preparation.
                if (!bent_profile(pr, hi)) continue;
                if (preps.isEmpty()) p_from = pr.front().second, p_to = pr.back().second, p_lo = lo, p_hi = hi;
                preps << f;
                continue;
            }
            if (walls.isEmpty()) from = pr.front().second, to = pr.back().second;
            walls << f;
        }
    });
    if (!done) return {};
    // The weld preparation is reported only when no wall has a pocket; otherwise the pocket note
    // stands alone.
    if (walls.isEmpty() && !preps.isEmpty())
        return QStringLiteral(
                   "LIMIT: wall %1 carries an edge bevelled over part of its thickness (a weld preparation): the "
                   "wall's net area changes from %2 mm2 at its first face to %3 mm2 at the second (range %4..%5); "
                   "the section reader writes the walls' edges square through the thickness - the preparation is "
                   "not written")
            .arg(preps.join(QStringLiteral(", ")), py::qfmt_f(p_from, 0), py::qfmt_f(p_to, 0), py::qfmt_f(p_lo, 0),
                 py::qfmt_f(p_hi, 0));
    if (walls.isEmpty()) return {};
    return QStringLiteral(
               "LIMIT: wall %1 carries blind pocket(s) / recess(es): the wall's net area changes from %2 mm2 "
               "at its first face to %3 mm2 at the second; DSTV IK is a through cut-out, so the pocket depth "
               "cannot be written - the wall is written with its outline and the through cut-outs seen at "
               "mid depth")
        .arg(walls.join(QStringLiteral(", ")), py::qfmt_f(from, 0), py::qfmt_f(to, 0));
}

QString plate_blind_note(const TopoDS_Shape& S, double L, double h, double b, const Census* census) {
    DepthProfile dp;
    if (!guarded([&] { dp = plate_depth_profile(S, L, h, b, census); })) return {};
    const auto& pr = dp.profile;
    if (pr.size() < 5) return {};
    double A = pr[0].second, lo = pr[0].second;
    for (const auto& [d, a] : pr) {
        A = std::max(A, a);
        lo = std::min(lo, a);
    }
    if (!(A > 0)) return {};
    // This test comes first, so a change along one line gives no note at all. A step of 2000 mm2
    // after four of nine cuts leaves the fitted line by about 889 and goes on.
    if (!bent_profile(pr, A)) return {};
    // A change spread over part of the thickness is an edge bevelled over
    // part of it (a weld preparation), not a pocket.
    if (!steps(pr))
        return QStringLiteral(
                   "LIMIT: an edge of the plate is bevelled over part of its thickness (a weld preparation): "
                   "the net section area changes from %1 mm2 at the first face to %2 mm2 at the second "
                   "(range %3..%4); the plate reader writes its edges square through the thickness - the "
                   "plate is written with the outline seen at mid depth")
            .arg(py::qfmt_f(pr.front().second, 0), py::qfmt_f(pr.back().second, 0), py::qfmt_f(lo, 0),
                 py::qfmt_f(A, 0));
    return QStringLiteral(
               "LIMIT: the plate carries blind pocket(s) / recess(es): the net section area changes from %1 mm2 "
               "at the first face to %2 mm2 at the second (range %3..%4); DSTV IK is a through cut-out, so the "
               "pocket depth cannot be written - the plate is written with its outline and the through "
               "cut-outs seen at mid depth")
        .arg(py::qfmt_f(pr.front().second, 0), py::qfmt_f(pr.back().second, 0), py::qfmt_f(lo, 0), py::qfmt_f(A, 0));
}

// Returns nst + 12 positions as fractions of the length, not in order. nst must be at least 2 for
// the spacing.
std::vector<double> _defect_fractions(int nst) {
    std::vector<double> fr;
    for (int k = 0; k < nst; ++k) fr.push_back(0.004 + 0.992 * k / double(nst - 1));
    // Each extra fraction is mirrored, 0.06 also giving 0.94, so both ends are sampled more
    // densely than the middle.
    for (double f : {0.0015, 0.008, 0.02, 0.035, 0.06, 0.09}) {
        fr.push_back(f);
        fr.push_back(1.0 - f);
    }
    return fr;
}

// Cuts the solid across x at every fraction and reports the stations with an open loop.
QString defect_note(const TopoDS_Shape& S, int nst) {
    const Census cen = face_census(S);
    const Box box = tight_bbox(S);
    const double x0 = box.lo[0], x1 = box.hi[0];
    std::vector<double> fr = _defect_fractions(nst);
    std::stable_sort(fr.begin(), fr.end());
    int open = 0;
    double first = 0.0, last = 0.0;
    for (double f : fr) {
        const double x = x0 + (x1 - x0) * f;
        std::vector<Loop> loops;
        if (!guarded([&] { loops = section_loops(S, V3(x, 0, 0), EX, V3(0, 1, 0), V3(0, 0, 1), &cen); })) continue;
        // A station without loops passes as closed here, since the test over an empty list is
        // true.
        if (std::all_of(loops.begin(), loops.end(), [](const Loop& l) { return l.closed; })) continue;
        const double at = x - x0;
        // The open count doubles as the first-time flag, so the range starts from a real station.
        first = open ? std::min(first, at) : at;
        last = open ? std::max(last, at) : at;
        ++open;
    }
    if (!open) return {};
    return QStringLiteral(
               "LIMIT: the STEP solid is defective: its cross-sections do not close at %1 of %2 stations (x = "
               "%3 .. %4 mm from one end); the model's volume is not that of a real part, so the self-check "
               "cannot be trusted and the NC1 follows the sound part of the model")
        .arg(open)
        .arg(int(fr.size()))
        .arg(py::qfmt_f(first, 0), py::qfmt_f(last, 0));
}

}  // namespace step2nc1::walls
