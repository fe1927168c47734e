/*
 * Measures the cross section of a bent sheet drawn as loose lines, giving its legs, bends and flat
 * width. profil_rezu drives the work: _rozdel_t cuts lines where other ends touch them, Uzly
 * merges close ends into numbered nodes, and the resulting edges are split into cross lines and
 * two face chains. zluc then straightens each chain, skupiny groups its corners into bends and
 * stred gives each bend a centre and radius. Bends of the two faces are paired by index, so both
 * chains must run the same way before they are grouped. A failed check yields nullopt, not a
 * partial profile.
 */
#include "tekla/profil_rezu.hpp"
#include "tekla/profil_rezu_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/py/pynum.hpp"

namespace tekla::profil_rezu {

namespace {

double dlzka(const Bod& a, const Bod& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Turn at vertex i (1 <= i <= n-2), degrees, positive counter-clockwise.
double zatocenie(const std::vector<Bod>& P, std::size_t i) {
    // atan2 of the cross and dot products keeps the sign and needs no normalising. Edge (1, 0)
    // followed by (0, 1) has cross 1 and dot 0, so the turn is +90.
    const double ux = P[i].x - P[i - 1].x, uy = P[i].y - P[i - 1].y;
    const double vx = P[i + 1].x - P[i].x, vy = P[i + 1].y - P[i].y;
    return base::py::degrees(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
}

// Zero counts as negative here, so 0 matches -5 but not 5.
bool rovnaky_znak(double a, double b) { return (a > 0) == (b > 0); }

// Sum of the edge lengths of P from vertex i to vertex j.
double dlzka_lomenej(const std::vector<Bod>& P, int i, int j) {
    double s = 0.0;
    for (int k = i; k < j; ++k) s += dlzka(P[k], P[k + 1]);
    return s;
}

Bod stredny(const Bod& a, const Bod& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

} // namespace

namespace {

// Whether every coordinate is finite and small enough for the grid's cell
// numbers (beyond that the lines are no drawing to read).
bool do_mriezky(double v, double h) { return std::isfinite(v) && std::fabs(v / h) < 1e9; }

// Cell numbers below 1e9 in size fit in 32 bits, so two cells cannot share a key. The mask matters
// for negative j: without it the sign bits of -1 would overwrite the half that holds i.
std::uint64_t kluc_bunky(std::int64_t i, std::int64_t j) {
    return (static_cast<std::uint64_t>(i) << 32) ^ (static_cast<std::uint64_t>(j) & 0xffffffffULL);
}

// A uniform grid over points, cells h wide: the points sorted by cell, and
// the run of one cell found by binary search.
class Mriezka {
public:
    // The constructor does all the sorting; afterwards the object is only read, so the offsets in
    // index_ stay valid.
    Mriezka(const std::vector<Bod>& body, double h) : h_(h) {
        zaznamy_.reserve(body.size());
        for (std::size_t i = 0; i < body.size(); ++i)
            if (do_mriezky(body[i].x, h) && do_mriezky(body[i].y, h))
                zaznamy_.push_back({kluc_bunky(bunka(body[i].x), bunka(body[i].y)), static_cast<int>(i)});
            else
                mimo_.push_back(static_cast<int>(i));
        std::sort(zaznamy_.begin(), zaznamy_.end());
        index_.reserve(zaznamy_.size());
        for (std::size_t a = 0; a < zaznamy_.size();) {
            std::size_t b = a + 1;
            while (b < zaznamy_.size() && zaznamy_[b].first == zaznamy_[a].first) ++b;
            // The run is half-open, [a, b), in positions of zaznamy_.
            index_.emplace(zaznamy_[a].first, std::pair<std::uint32_t, std::uint32_t>(static_cast<std::uint32_t>(a),
                                                                                      static_cast<std::uint32_t>(b)));
            a = b;
        }
    }
    double h() const { return h_; }
    // floor, not truncation, keeps -0.5 and 0.5 in different cells. Call it only for values near
    // the range do_mriezky accepts, because casting a huge or non-finite double to an integer is
    // undefined.
    std::int64_t bunka(double v) const { return static_cast<std::int64_t>(std::floor(v / h_)); }
    // The points of cell (i, j), as a range of (cell, index) pairs.
    std::pair<const std::pair<std::uint64_t, int>*, const std::pair<std::uint64_t, int>*> v(std::int64_t i,
                                                                                           std::int64_t j) const {
        const auto it = index_.find(kluc_bunky(i, j));
        // Two null pointers form an empty range: the caller's loop does nothing and b - a is 0.
        if (it == index_.end()) return {nullptr, nullptr};
        return {zaznamy_.data() + it->second.first, zaznamy_.data() + it->second.second};
    }
    // Points the grid cannot hold: every line tests them.
    const std::vector<int>& mimo() const { return mimo_; }

private:
    double h_;
    std::vector<std::pair<std::uint64_t, int>> zaznamy_;
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> index_;
    std::vector<int> mimo_;
};

} // namespace

// Cuts each line at the ends of other lines that lie on it, so that a T-junction becomes a shared
// end. With praca null there is no work limit. When the limit is passed the result is empty, so
// the caller has to look at *praca to tell this from a drawing without usable lines.
std::vector<Usek> _rozdel_t(const std::vector<Usek>& segs, double tol, long long* praca) {
    std::vector<Bod> konce;
    konce.reserve(segs.size() * 2);
    for (const Usek& s : segs) konce.push_back({s.x1, s.y1});
    for (const Usek& s : segs) konce.push_back({s.x2, s.y2});

    // Cells twice the tolerance wide: a line's strip of width 2 tol crosses
    // at most three rows of them in each column it passes.
    const double h = 2.0 * std::max(tol, 1e-9);
    const Mriezka m(konce, h);

    std::vector<Usek> out;
    std::vector<double> taus;
    long long n_praca = 0;
    for (const Usek& s : segs) {
        const double ax = s.x1, ay = s.y1, cx = s.x2, cy = s.y2;
        const double dx = cx - ax, dy = cy - ay, L2 = dx * dx + dy * dy;
        // Lines shorter than 1e-6 are dropped, as there is no direction to divide by. The negated
        // test also drops NaN.
        if (!(L2 >= 1e-12)) continue;
        const double L = std::sqrt(L2);
        taus.clear();
        // tau is the point's position along the line as a fraction and e its distance from the
        // line. The limits on tau leave out the line's own ends. For a line from (0, 0) to (10, 0)
        // with tol 0.05, the point (4, 0.01) has tau 0.4 and e 0.01, so it cuts. Rounding lets
        // cuts from coincident ends compare equal, so that unique removes them.
        auto skus = [&](const Bod& p) {
            const double tau = ((p.x - ax) * dx + (p.y - ay) * dy) / L2;
            const double e = std::fabs((p.x - ax) * dy - (p.y - ay) * dx) / L;
            if (tau > 1e-06 && tau < 0.999999 && e < tol) taus.push_back(base::py::round(tau, 9));
        };
        if (do_mriezky(ax, h) && do_mriezky(ay, h) && do_mriezky(cx, h) && do_mriezky(cy, h)) {
            // Walk the cells along the line's long axis; in each column (or
            // row) the cells the strip of half-width tol reaches. Every point
            // closer than tol to the line between its ends lies in them.
            const bool po_x = std::fabs(dx) >= std::fabs(dy);
            const double u0 = po_x ? std::min(ax, cx) : std::min(ay, cy), u1 = po_x ? std::max(ax, cx) : std::max(ay, cy);
            const double sklon = po_x ? dy / dx : dx / dy;  // |sklon| <= 1
            // A perpendicular distance of tol is longer when measured along the short axis: at
            // slope 1 it is about 1.414 tol.
            const double siroko = tol * std::sqrt(1.0 + sklon * sklon) + 1e-12;
            const double pu = po_x ? ax : ay, pv = po_x ? ay : ax;
            // The clamp holds the value at the end point for the extra tol walked beyond each end.
            auto v_at = [&](double u) { return pv + (std::clamp(u, u0, u1) - pu) * sklon; };
            const std::int64_t i0 = m.bunka(u0 - tol), i1 = m.bunka(u1 + tol);
            for (std::int64_t i = i0; i <= i1; ++i) {
                // Only the part of the column that the widened line covers is used, which keeps
                // the range of rows short.
                const double ua = std::max(u0 - tol, static_cast<double>(i) * h), ub = std::min(u1 + tol, static_cast<double>(i + 1) * h);
                const double va = v_at(ua), vb = v_at(ub);
                const std::int64_t j0 = m.bunka(std::min(va, vb) - siroko), j1 = m.bunka(std::max(va, vb) + siroko);
                for (std::int64_t j = j0; j <= j1; ++j) {
                    // The grid is addressed by x cell, then y cell, so the indices swap when the
                    // walk runs along y.
                    const auto [a, b] = po_x ? m.v(i, j) : m.v(j, i);
                    // An empty cell still costs 1, so a long line over empty space also uses up
                    // the limit.
                    n_praca += 1 + (b - a);
                    for (auto it = a; it != b; ++it) skus(konce[static_cast<std::size_t>(it->second)]);
                }
            }
            for (int i : m.mimo()) skus(konce[static_cast<std::size_t>(i)]);
            n_praca += static_cast<long long>(m.mimo().size());
        } else {
            for (const Bod& p : konce) skus(p);
            n_praca += static_cast<long long>(konce.size());
        }
        // The local count is moved into *praca after each line and reset, so nothing is counted
        // twice and the limit can stop the work between lines.
        if (praca) {
            *praca += n_praca;
            n_praca = 0;
            if (*praca > PRACA_REZU) return {};
        }
        std::sort(taus.begin(), taus.end());
        // unique removes only neighbouring equals, so it depends on the sort; kus also needs the
        // cuts in order along the line.
        taus.erase(std::unique(taus.begin(), taus.end()), taus.end());
        double px = ax, py = ay;
        // A piece no longer than tol is not stored, yet the start still moves on, so the next
        // piece begins at the later cut.
        auto kus = [&](double qx, double qy) {
            if (std::hypot(qx - px, qy - py) > tol) out.push_back({px, py, qx, qy});
            px = qx;
            py = qy;
        };
        for (double tau : taus) kus(ax + tau * dx, ay + tau * dy);
        kus(cx, cy);
    }
    return out;
}

// Returns the number of the node within tol on both axes, or adds a new one. A node keeps the
// position of the first point that made it. With tol 0.1 and nodes at x = 0 and x = 0.15 on one
// level, a point at x = 0.08 fits both and gets the lower number.
int Uzly::uzol(double x, double y) {
    // Nodes within tol on both axes lie in the cells (2 tol wide) that the
    // square of side 2 tol round (x, y) reaches: at most 2 × 2 of them.
    const double h = 2.0 * (tol > 0 ? tol : 1e-9);
    auto bunka = [h](double v) -> std::optional<std::int64_t> {
        if (!do_mriezky(v, h)) return std::nullopt;
        return static_cast<std::int64_t>(std::floor(v / h));
    };
    // Nodes added by earlier calls enter the grid here. The cell width comes from tol, so tol must
    // not change once nodes are indexed, and body may only grow at its end.
    for (; indexovane_ < body.size(); ++indexovane_) {
        const auto i = bunka(body[indexovane_].x), j = bunka(body[indexovane_].y);
        if (i && j)
            mriezka_[kluc_bunky(*i, *j)].push_back(static_cast<int>(indexovane_));
        else
            mimo_.push_back(static_cast<int>(indexovane_));
    }
    int najlepsi = -1;
    auto skus = [&](int k) {
        const Bod& b = body[static_cast<std::size_t>(k)];
        // Cells are visited by position, not by node number, so the lowest number has to be picked
        // explicitly to give the same answer as a scan of body in order.
        if (std::fabs(b.x - x) <= tol && std::fabs(b.y - y) <= tol && (najlepsi < 0 || k < najlepsi)) najlepsi = k;
    };
    const auto i0 = bunka(x - tol), i1 = bunka(x + tol), j0 = bunka(y - tol), j1 = bunka(y + tol);
    if (i0 && i1 && j0 && j1) {
        for (std::int64_t bi = *i0; bi <= *i1; ++bi)
            for (std::int64_t bj = *j0; bj <= *j1; ++bj) {
                const auto it = mriezka_.find(kluc_bunky(bi, bj));
                if (it != mriezka_.end())
                    for (int k : it->second) skus(k);
            }
        for (int k : mimo_) skus(k);
    } else {
        // A point the grid cannot place is compared with all nodes. A NaN coordinate matches none,
        // so such a point becomes a new node each time.
        for (std::size_t k = 0; k < body.size(); ++k) skus(static_cast<int>(k));
    }
    if (najlepsi >= 0) return najlepsi;
    body.push_back({x, y});
    return static_cast<int>(body.size()) - 1;
}

// Unit vector from node m to node n, or a zero vector when they practically coincide, which avoids
// dividing by zero.
std::pair<double, double> Uzly::smer(int m, int n) const {
    const double dx = body[n].x - body[m].x, dy = body[n].y - body[m].y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 1e-12) return {dx / d, dy / d};
    return {0.0, 0.0};
}

// Turns a chain of node numbers into points and leaves out inner nodes where the line runs
// straight on. The first and last node are kept, so a chain of one node gives the same point
// twice.
std::vector<Bod> zluc(const std::vector<Bod>& uzly, const std::vector<int>& ret) {
    std::vector<Bod> out;
    if (ret.empty()) return out;
    out.push_back(uzly[ret.front()]);
    for (std::size_t i = 1; i + 1 < ret.size(); ++i) {
        // a is the last point kept, not the previous node, so a slow drift over many tiny kinks
        // adds up until a vertex is kept.
        const Bod a = out.back(), b = uzly[ret[i]], c = uzly[ret[i + 1]];
        const double kr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // The cross product is the product of both lengths and the sine of the turn, so the limit
        // is a sine of 0.0001, about 0.006 degrees. The constant term covers edges of almost no
        // length.
        if (std::fabs(kr) <= 0.0001 * dlzka(a, b) * dlzka(b, c) + 1e-09) continue;
        out.push_back(b);
    }
    out.push_back(uzly[ret.back()]);
    return out;
}

// Groups the corners of P into bends in order along the line, each with its first and last vertex
// and the sum of its turns. Fewer than three points have no corner and give an empty list.
std::vector<SkupinaOhybu> skupiny(const std::vector<Bod>& P, double t) {
    const std::size_t n = P.size();
    if (n < 3) return {};
    std::vector<double> tr(n - 2);
    for (std::size_t i = 1; i + 1 < n; ++i) tr[i - 1] = zatocenie(P, i);
    // The turn of vertex i is stored at i - 1, so this may be called only for 1 <= i <= n - 2.
    auto turn = [&](int i) { return tr[static_cast<std::size_t>(i - 1)]; };

    // Runs of chords that together make one bend.
    std::vector<SkupinaOhybu> sk;
    for (int i = 1; i + 1 < static_cast<int>(n); ++i) {
        const double a = turn(i);
        if (std::fabs(a) < 0.5) continue;
        bool predlz = false;
        // A group grows only from the vertex directly before, so a skipped corner below 0.5
        // degrees ends it.
        if (!sk.empty() && sk.back().i_do == i - 1 && rovnaky_znak(sk.back().uhol, a)) {
            const double p = turn(i - 1);
            const double mx = std::max(std::fabs(p), std::fabs(a)), mn = std::min(std::fabs(p), std::fabs(a));
            // Keeps a true corner apart from a mild neighbour: 90 beside 5 is over six times
            // larger and starts a new bend, while 15 beside 5 may join if the chord between them
            // is at most 3t.
            const bool ostry_pri_miernom = mx >= 10.0 && mx > 6.0 * mn;
            predlz = !ostry_pri_miernom && dlzka(P[i - 1], P[i]) <= 3.0 * t;
        }
        if (predlz) {
            sk.back().i_do = i;
            sk.back().uhol += a;
        } else {
            sk.push_back({i, i, a});
        }
    }

    // A large-radius arc drawn with long chords: three or more neighbouring
    // small corners of one sign and similar size make one bend.
    std::vector<SkupinaOhybu> zl;
    for (std::size_t i_ = 0; i_ < sk.size();) {
        std::size_t j_ = i_;
        while (j_ + 1 < sk.size()) {
            const SkupinaOhybu& g = sk[j_];
            const SkupinaOhybu& h = sk[j_ + 1];
            // Both groups must be single corners at consecutive vertices; bends already joined
            // above are left alone.
            if (!(g.i_od == g.i_do && h.i_od == h.i_do && h.i_od == g.i_do + 1)) break;
            if (!(std::fabs(g.uhol) < 20.0 && std::fabs(h.uhol) < 20.0)) break;
            if (!rovnaky_znak(g.uhol, h.uhol)) break;
            // h.uhol cannot be 0 here, since a single corner enters sk only from 0.5 degrees up.
            const double pomer = std::fabs(g.uhol) / std::fabs(h.uhol);
            if (!(pomer > 0.45 && pomer < 2.1)) break;
            ++j_;
        }
        // Corners of 10, 12 and 11 degrees at vertices 4, 5 and 6 become one bend 4..6 of 33
        // degrees. Two such corners stay separate bends.
        if (j_ - i_ >= 2) {
            double s = 0.0;
            for (std::size_t k = i_; k <= j_; ++k) s += sk[k].uhol;
            zl.push_back({sk[i_].i_od, sk[j_].i_do, s});
            i_ = j_ + 1;
        } else {
            zl.push_back(sk[i_]);
            ++i_;
        }
    }

    // The tangent vertices where an arc meets a leg with a kink below 0.5°.
    std::vector<char> obsadene(n, 0);
    for (const SkupinaOhybu& g : zl)
        for (int k = g.i_od; k <= g.i_do; ++k) obsadene[static_cast<std::size_t>(k)] = 1;
    for (SkupinaOhybu& g : zl) {
        // A single sharp corner has no arc, hence no tangent vertices to look for.
        if (g.i_do <= g.i_od) continue;
        // Both candidates are fixed before the range changes, so a bend gains at most one vertex
        // on each side. A bend 3..5 of 30 degrees with a 0.3 degree kink at vertex 2 becomes 2..5
        // of 30.3.
        const std::pair<int, int> kandidati[2] = {{g.i_od - 1, g.i_od}, {g.i_do + 1, g.i_do}};
        for (const auto& [k, sus] : kandidati) {
            if (k < 1 || k > static_cast<int>(n) - 2 || obsadene[static_cast<std::size_t>(k)]) continue;
            const double a = turn(k);
            if (!(std::fabs(a) > 0.02 && std::fabs(a) < 0.5)) continue;
            if (!rovnaky_znak(a, g.uhol)) continue;
            if (!(dlzka(P[k], P[sus]) <= 3.0 * t)) continue;
            g.i_od = std::min(g.i_od, k);
            g.i_do = std::max(g.i_do, k);
            g.uhol += a;
            obsadene[static_cast<std::size_t>(k)] = 1;
        }
    }
    return zl;
}

// Centre and radius of the bend over vertices i0..i1. One vertex is a sharp corner of radius 0;
// three or more get a least-squares circle. Two vertices, or points almost in line, use the legs
// beside the bend, which requires a vertex before i0 and one after i1.
std::optional<StredOhybu> stred(const std::vector<Bod>& P, int i0, int i1) {
    if (i0 == i1) return StredOhybu{P[i0], 0.0};
    if (i1 - i0 >= 2) {
        double mx = 0.0, my = 0.0;
        const int m = i1 - i0 + 1;
        for (int i = i0; i <= i1; ++i) {
            mx += P[i].x;
            my += P[i].y;
        }
        // Measuring from the mean makes the plain sums of u and v vanish, which reduces the fit to
        // two equations.
        mx /= m;
        my /= m;
        double suu = 0, svv = 0, suv = 0, suuu = 0, svvv = 0, suvv = 0, svuu = 0;
        for (int i = i0; i <= i1; ++i) {
            const double u = P[i].x - mx, v = P[i].y - my;
            suu += u * u;
            svv += v * v;
            suv += u * v;
            suuu += std::pow(u, 3.0);
            svvv += std::pow(v, 3.0);
            suvv += u * v * v;
            svuu += v * u * u;
        }
        const double det = suu * svv - suv * suv;
        // A determinant near zero means the points lie almost on a line and fix no circle, so
        // control falls through to the legs.
        if (std::fabs(det) > 1e-12) {
            const double uc = ((suuu + suvv) * svv - (svvv + svuu) * suv) / (2.0 * det);
            const double vc = ((svvv + svuu) * suu - (suuu + suvv) * suv) / (2.0 * det);
            const Bod c{mx + uc, my + vc};
            return StredOhybu{c, dlzka(c, P[i0])};
        }
    }
    const double d0x = P[i0].x - P[i0 - 1].x, d0y = P[i0].y - P[i0 - 1].y;
    const double d1x = P[i1 + 1].x - P[i1].x, d1y = P[i1 + 1].y - P[i1].y;
    // The centre is where the normals to the two legs meet. A leg along (1, 0) ending at (0, 0)
    // and one along (0, 1) starting at (1, 1) give s_ = 1, centre (0, 1) and radius 1.
    const double nix = -d0y, niy = d0x, nox = -d1y, noy = d1x;
    const double kr = nix * noy - niy * nox;
    // Parallel legs have parallel normals, which give no single meeting point.
    if (!(std::fabs(kr) >= 1e-12)) return std::nullopt;
    const double s_ = ((P[i1].x - P[i0].x) * noy - (P[i1].y - P[i0].y) * nox) / kr;
    const Bod c{P[i0].x + s_ * nix, P[i0].y + s_ * niy};
    return StredOhybu{c, dlzka(c, P[i0])};
}

// Returns nullopt when the lines do not form a sheet with two faces, two closed ends and at least
// one bend. *prilis_zlozity is set to true only when a size or work limit is hit and is otherwise
// left untouched, so the caller must initialise it.
std::optional<ProfilRezu> profil_rezu(const std::vector<Usek>& segs, double t, double tol, bool* prilis_zlozity) {
    if (!(t > 0.0) || !std::isfinite(t)) return std::nullopt;
    long long praca = 0;
    const std::vector<Usek> rs = segs.size() > MAX_CIAR_REZU ? std::vector<Usek>{} : _rozdel_t(segs, tol, &praca);
    if (segs.size() > MAX_CIAR_REZU || praca > PRACA_REZU) {
        if (prilis_zlozity) *prilis_zlozity = true;
        return std::nullopt;
    }

    Uzly U;
    U.tol = tol;
    U.mriezka_.reserve(rs.size() * 2);
    std::vector<std::pair<int, int>> hr;
    std::unordered_set<std::uint64_t> videne;
    for (const Usek& s : rs) {
        const int m = U.uzol(s.x1, s.y1);
        const int n = U.uzol(s.x2, s.y2);
        // A line whose ends merged into one node has no direction and would count twice at that
        // node.
        if (m == n) continue;
        const auto lo = static_cast<std::uint64_t>(std::min(m, n)), hi = static_cast<std::uint64_t>(std::max(m, n));
        // Putting the smaller number first makes edges 3-7 and 7-3 one key. A line drawn twice
        // would otherwise add a third face edge at its nodes and get the section rejected below.
        if (videne.insert((lo << 32) | hi).second) hr.push_back({m, n});
    }
    const std::size_t nu = U.body.size();
    std::vector<std::vector<int>> pri(nu);
    for (std::size_t k = 0; k < hr.size(); ++k) {
        pri[hr[k].first].push_back(static_cast<int>(k));
        pri[hr[k].second].push_back(static_cast<int>(k));
    }
    auto dlz = [&](int k) { return dlzka(U.body[hr[k].first], U.body[hr[k].second]); };
    auto druhy = [&](int k, int a) { return hr[k].first == a ? hr[k].second : hr[k].first; };

    // Cross lines through the thickness: about t long, square to every neighbour.
    std::vector<char> kandidat(hr.size(), 0);
    int n_kand = 0;
    for (std::size_t k = 0; k < hr.size(); ++k) {
        const auto [m, n] = hr[k];
        // With t = 5 and tol = 0.1 the allowed deviation is 0.3, so lengths from 4.7 to 5.3 pass.
        if (!(std::fabs(dlz(static_cast<int>(k)) - t) <= 0.04 * t + tol)) continue;
        if (pri[m].size() < 2 || pri[n].size() < 2) continue;
        const auto [ux, uy] = U.smer(m, n);
        bool kolmy = true;
        for (int a : {m, n}) {
            for (int j : pri[a]) {
                if (j == static_cast<int>(k)) continue;
                const auto [vx, vy] = U.smer(a, druhy(j, a));
                // The limit is on the cosine, so "square" means an angle between 60 and 120
                // degrees.
                if (!(std::fabs(ux * vx + uy * vy) <= 0.5)) {
                    kolmy = false;
                    break;
                }
            }
            if (!kolmy) break;
        }
        if (kolmy) {
            kandidat[k] = 1;
            ++n_kand;
        }
    }
    // Each end of the sheet needs a cross line to close it.
    if (n_kand < 2) return std::nullopt;

    // Face edges and the ends of the two face chains.
    std::vector<std::vector<int>> plocha(nu);
    std::vector<int> poradie;
    for (std::size_t k = 0; k < hr.size(); ++k) {
        if (kandidat[k]) continue;
        for (int a : {hr[k].first, hr[k].second}) {
            // Recording nodes in the order first met makes the choice of chain A, and its
            // direction, follow the input order.
            if (plocha[a].empty()) poradie.push_back(a);
            plocha[a].push_back(static_cast<int>(k));
        }
    }
    std::vector<int> konce;
    for (int a : poradie) {
        // More than two face edges at a node is a branch, which the chain walk could not follow
        // unambiguously.
        if (plocha[a].size() > 2) return std::nullopt;
        if (plocha[a].size() == 1) konce.push_back(a);
    }
    // Two open chains have four ends between them.
    if (konce.size() != 4) return std::nullopt;

    std::vector<char> vzata(hr.size(), 0);
    std::vector<std::vector<int>> retaze;
    for (int c : konce) {
        bool uz = false;
        // An end already reached from the other side of its chain must not start a second one.
        for (const auto& r : retaze) uz = uz || r.front() == c || r.back() == c;
        if (uz) continue;
        std::vector<int> r{c};
        int cur = c;
        for (;;) {
            int dalsia = -1;
            // A node has at most two face edges and the one just walked is marked, so at most one
            // remains to go on with.
            for (int k : plocha[cur])
                if (!vzata[k]) {
                    dalsia = k;
                    break;
                }
            if (dalsia < 0) break;
            vzata[dalsia] = 1;
            cur = druhy(dalsia, cur);
            r.push_back(cur);
        }
        retaze.push_back(std::move(r));
    }
    if (retaze.size() != 2) return std::nullopt;
    // A closed loop of face edges has no end and is never walked; its unused edges reveal it here.
    for (std::size_t k = 0; k < hr.size(); ++k)
        if (!kandidat[k] && !vzata[k]) return std::nullopt;

    auto je_koniec = [&](int a) { return std::find(konce.begin(), konce.end(), a) != konce.end(); };
    std::vector<std::pair<int, int>> priecky;
    // Cross lines inside the section are not counted; only those joining two chain ends close the
    // sheet.
    for (std::size_t k = 0; k < hr.size(); ++k)
        if (kandidat[k] && je_koniec(hr[k].first) && je_koniec(hr[k].second)) priecky.push_back(hr[k]);
    if (priecky.size() != 2) return std::nullopt;

    ProfilRezu pr;
    pr.A = zluc(U.body, retaze[0]);
    pr.B = zluc(U.body, retaze[1]);
    // Makes B start at the end nearer to A's start. Run the other way, its bends would come in
    // reverse order with opposite signs and fail the comparison below.
    if (dlzka(pr.B.front(), pr.A.front()) > dlzka(pr.B.back(), pr.A.front())) std::reverse(pr.B.begin(), pr.B.end());
    const std::vector<Bod>& A = pr.A;
    const std::vector<Bod>& B = pr.B;

    const std::vector<SkupinaOhybu> gA = skupiny(A, t), gB = skupiny(B, t);
    if (gA.size() != gB.size() || gA.empty()) return std::nullopt;

    // One straight leg: its length on each face and the two ends of its middle line.
    struct Noha {
        double dA, dB;
        Bod od, do_;
    };
    std::vector<Noha> nohy;
    // Last vertex of the previous bend on each face, where the next leg starts.
    int predA = 0, predB = 0;
    for (std::size_t i = 0; i < gA.size(); ++i) {
        const auto [a0, a1, uA] = gA[i];
        const auto [b0, b1, uB] = gB[i];
        if (!(std::fabs(uA - uB) <= 2.0)) return std::nullopt;
        double theta = base::py::radians(std::fabs(uA));
        const auto sA = stred(A, a0, a1), sB = stred(B, b0, b1);
        if (!sA || !sB) return std::nullopt;
        const double r_in = std::min(sA->r, sB->r), r_out = std::max(sA->r, sB->r);
        // The two arcs of one bend should differ in radius by the thickness. A zero inner radius
        // skips the test, so a corner drawn sharp on both faces is accepted.
        if (r_in > 0 && !(std::fabs(r_out - r_in - t) <= 0.06 * t + tol)) return std::nullopt;
        std::optional<double> rozpatie;
        if (a1 - a0 >= 2 && b1 - b0 >= 2) {
            const Bod c = sA->stred;
            const double ux = A[a0].x - c.x, uy = A[a0].y - c.y, vx = A[a1].x - c.x, vy = A[a1].y - c.y;
            // atan2 reports at most 180 degrees, so a bend turning by 200 reads as 160 and is
            // restored as 360 - 160.
            double phi = std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
            if (std::fabs(uA) > 180.0) phi = 2.0 * std::numbers::pi - phi;
            // An angle seen from the centre that agrees within 1 degree replaces the summed turns.
            // If it is clearly smaller, the summed turns stay as the bend angle and the smaller
            // one is kept beside it in rozpatie.
            if (std::fabs(base::py::degrees(phi) - std::fabs(uA)) <= 1.0)
                theta = phi;
            else if (base::py::degrees(phi) < std::fabs(uA))
                rozpatie = base::py::degrees(phi);
        }
        nohy.push_back({dlzka_lomenej(A, predA, a0), dlzka_lomenej(B, predB, b0), stredny(A[predA], B[predB]),
                        stredny(A[a0], B[b0])});
        predA = a1;
        predB = b1;

        OhybRezu o;
        o.uhol = base::py::degrees(theta);
        o.znam = uA > 0 ? 1 : -1;
        o.r_in = r_in;
        o.ostry = r_in < 1e-06;
        // The face with the smaller radius is the inner one; equal radii give 'A'.
        o.vnutorna = sA->r <= sB->r ? 'A' : 'B';
        // Chords are counted on face A only, whichever face is the inner one.
        o.n_tet = a1 - a0;
        double najdlhsia = 0.0;
        for (int k = a0; k < a1; ++k) najdlhsia = std::max(najdlhsia, dlzka(A[k], A[k + 1]));
        o.dlhe_tetivy = o.n_tet >= 3 && najdlhsia > 3.0 * t;
        o.rozpatie = rozpatie;
        pr.ohyby.push_back(o);
    }
    const int nA = static_cast<int>(A.size()) - 1, nB = static_cast<int>(B.size()) - 1;
    // The leg after the last bend, so nohy has one entry more than pr.ohyby.
    nohy.push_back({dlzka_lomenej(A, predA, nA), dlzka_lomenej(B, predB, nB), stredny(A[predA], B[predB]),
                    stredny(A[nA], B[nB])});

    for (const Noha& n : nohy) pr.dlzky.push_back((n.dA + n.dB) / 2.0);
    // The arc is measured at half thickness: r_in = 3, t = 2 and 90 degrees give 4 * pi / 2, about
    // 6.28. A sharp bend adds no length.
    for (const OhybRezu& o : pr.ohyby)
        pr.obluky.push_back(o.ostry ? 0.0 : (o.r_in + t / 2.0) * base::py::radians(o.uhol));
    double s_dlzky = 0.0, s_obluky = 0.0;
    for (double d : pr.dlzky) s_dlzky += d;
    for (double d : pr.obluky) s_obluky += d;
    pr.sirka = s_dlzky + s_obluky;

    // x runs along the unfolded sheet. Legs of 20 and 30 with an arc of 6 between them give ranges
    // 0..20 and 26..56, the bend at 23 and a width of 56.
    double x = 0.0;
    for (std::size_t i = 0; i < nohy.size(); ++i) {
        pr.ramena.push_back({nohy[i].od, nohy[i].do_, {x, x + pr.dlzky[i]}});
        x += pr.dlzky[i];
        if (i < pr.ohyby.size()) {
            pr.poloha.push_back(x + pr.obluky[i] / 2.0);
            x += pr.obluky[i];
        }
    }
    pr.priecky = {priecky[0], priecky[1]};
    // Moved last, since the chains above read U.body. The whole node list is kept, so the node
    // numbers in pr.priecky still index it.
    pr.uzly = std::move(U.body);
    return pr;
}

}  // namespace tekla::profil_rezu
