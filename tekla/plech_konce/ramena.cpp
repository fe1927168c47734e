// The element-wise steps of reading a bent plate's ends over the height of
// the view of its only whole leg.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"

namespace tekla::plech_konce {

// Writes the line as x = a + b·y, so a vertical end is simply b = 0; from (0, 0) to (1, 10) it
// gives b = 0.1 and a = 0. Horizontal lines have no such form and must be kept out by the caller:
// the slope divides by y2 - y1.
KusKonca _kus_ciary(const Ciara& c) {
    KusKonca k;
    if (std::fabs(c.x1 - c.x2) <= 0.001) {
        k.a = c.x1;
        k.b = 0.0;
    } else {
        k.b = (c.x2 - c.x1) / (c.y2 - c.y1);
        k.a = c.x1 - k.b * c.y1;
    }
    k.y_od = std::min(c.y1, c.y2);
    k.y_do = std::max(c.y1, c.y2);
    return k;
}

// Compares the lines at both ends of n, extending u's line there if needed. The height ranges
// themselves are not compared, so a gap between the pieces does not prevent joining. The negated
// comparisons make a NaN refuse the match.
bool _pokracuje_kus(const KusKonca& u, const KusKonca& n, double tol) {
    if (!(std::fabs(u.b - n.b) <= 0.01)) return false;
    for (double y : {n.y_od, n.y_do})
        if (!(std::fabs((n.a + n.b * y) - (u.a + u.b * y)) <= tol)) return false;
    return true;
}

// The first matching piece grows only in height and keeps its own a and b, so the result depends
// on the order of the lines and tolerances do not creep along a chain of joins.
void _pridaj_kus(std::vector<KusKonca>& kusy, const KusKonca& n, double tol) {
    for (KusKonca& u : kusy) {
        if (_pokracuje_kus(u, n, tol)) {
            u.y_od = std::min(u.y_od, n.y_od);
            u.y_do = std::max(u.y_do, n.y_do);
            return;
        }
    }
    kusy.push_back(n);
}

std::vector<KusKonca> _zoradene_kusy(const std::vector<KusKonca>& kusy) {
    std::vector<KusKonca> pc = kusy;
    // Pieces starting at the same height keep their input order, and a NaN start goes last, which
    // keeps the ordering valid for the sort.
    std::stable_sort(pc.begin(), pc.end(),
                     [](const KusKonca& p, const KusKonca& q) { return base::py::nan_last_less(p.y_od, q.y_od); });
    return pc;
}

// Expects pc sorted by y_od, as _zoradene_kusy returns it; the first piece is taken as the lowest.
bool _pokryva_vysku(const std::vector<KusKonca>& pc, double FY0, double FY1, double tol) {
    if (pc.empty()) return false;
    if (!(pc.front().y_od <= FY0 + tol)) return false;
    double vrch = pc.front().y_do;
    for (const KusKonca& k : pc) vrch = std::max(vrch, k.y_do);
    if (!(vrch >= FY1 - tol)) return false;
    // Holds the highest top reached so far, not the previous piece's top: after 0..20 and 5..10 it
    // is still 20, so a short piece inside a long one opens no gap.
    double kon = pc.front().y_do;
    for (std::size_t i = 1; i < pc.size(); ++i) {
        if (!(pc[i].y_od <= kon + tol)) return false;
        kon = std::max(kon, pc[i].y_do);
    }
    return true;
}

// The line must span exactly the step, within tol, in either drawing direction; one from 0 to 9
// does not close a step from 0 to 4.
bool _ciara_stupna(const std::vector<Ciara>& plF, double y_s, double x1, double x2, double tol) {
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    for (const Ciara& g : plF) {
        if (std::fabs(g.y1 - y_s) <= tol && std::fabs(g.y2 - y_s) <= tol &&
            std::fabs(std::min(g.x1, g.x2) - lo) <= tol && std::fabs(std::max(g.x1, g.x2) - hi) <= tol)
            return true;
    }
    return false;
}

// An empty result means the end has no junctions, while nullopt means the pieces cannot be read as
// one end. Gaps between pieces are not tested here but in _pokryva_vysku.
std::optional<std::vector<StupenKonca>> _stupne_konca(const std::vector<KusKonca>& pc,
                                                      const std::vector<Ciara>& plF, double tol) {
    std::vector<StupenKonca> st;
    for (std::size_t i = 0; i + 1 < pc.size(); ++i) {
        const KusKonca& p = pc[i];
        const KusKonca& q = pc[i + 1];
        if (!(q.y_od >= p.y_do - tol)) return std::nullopt;
        // Both lines are evaluated at the middle of the small gap or overlap: tops and starts at
        // 60 and 60.02 meet at 60.01.
        const double y_s = (p.y_do + q.y_od) / 2.0;
        const double x1 = p.a + p.b * y_s, x2 = q.a + q.b * y_s;
        const bool rovnake_x = std::fabs(x1 - x2) <= tol;
        if (rovnake_x && std::fabs(p.b - q.b) <= 0.001) continue;
        // Only a jump in x needs a drawn closing line. A kink, such as x = 0 meeting x = -1 +
        // 0.1·y at y = 10, is recorded without one.
        if (!rovnake_x && !_ciara_stupna(plF, y_s, x1, x2, tol)) return std::nullopt;
        st.push_back({y_s, x1, x2});
    }
    return st;
}

// Only y1 is tested, so the caller must pass lines already known to be horizontal.
bool _vodorovna_vysvetlena(const Ciara& g, const std::vector<double>& ys, const std::vector<double>& ys_st,
                           double tol) {
    for (const auto* zoznam : {&ys, &ys_st})
        for (double y : *zoznam)
            if (std::fabs(g.y1 - y) <= tol) return true;
    return false;
}

}  // namespace tekla::plech_konce

namespace tekla::plech_konce {

namespace {

// ((phi + pi) mod 2 pi) - pi with the modulo towards minus infinity: [-pi, pi).
double zaokruhli_uhol(double phi) {
    // A turn from 170° to -170° differs by -340° and becomes 20°.
    return base::py::floor_mod(phi + std::numbers::pi, 2.0 * std::numbers::pi) - std::numbers::pi;
}

}  // namespace

// Vertex pairs whose midpoint lies on a leg end take that leg's developed position as an anchor;
// those between anchors are placed by their angle about a circle fitted to face A. Vertices beyond
// the shorter face are ignored.
std::optional<std::vector<double>> _dev_vrcholov(const ProfilKoncov& pr, double tol) {
    const std::vector<BodProfilu>& A = pr.A;
    const std::vector<BodProfilu>& B = pr.B;
    const std::size_t n = std::min(A.size(), B.size());
    if (n == 0) return std::nullopt;
    std::vector<std::optional<double>> kotvy(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double mu = (A[i].u + B[i].u) / 2.0, my = (A[i].y + B[i].y) / 2.0;
        for (const RamenoProfilu& r : pr.ramena) {
            if (std::hypot(mu - r.od.u, my - r.od.y) <= tol) kotvy[i] = r.dev_od;
            if (std::hypot(mu - r.do_.u, my - r.do_.y) <= tol) kotvy[i] = r.dev_do;
        }
    }
    // With both ends anchored, each inner vertex lies between two anchors, which the loop below
    // relies on when it starts at i0 = 0.
    if (!kotvy.front() || !kotvy.back()) return std::nullopt;

    std::vector<std::optional<double>> dev = kotvy;
    std::size_t i0 = 0;
    for (std::size_t i1 = 1; i1 < n; ++i1) {
        if (!kotvy[i1]) continue;
        if (i1 - i0 >= 2) {
            const double m = static_cast<double>(i1 - i0 + 1);
            double su = 0.0, sy = 0.0;
            for (std::size_t j = i0; j <= i1; ++j) su += A[j].u;
            for (std::size_t j = i0; j <= i1; ++j) sy += A[j].y;
            const double mx = su / m, my = sy / m;
            double suu = 0, svv = 0, suv = 0, c1a = 0, c1b = 0, c2a = 0, c2b = 0;
            for (std::size_t j = i0; j <= i1; ++j) {
                const double a = A[j].u - mx, b = A[j].y - my;
                suu += a * a;
                svv += b * b;
                suv += a * b;
                c1a += std::pow(a, 3.0);
                c1b += (a * b) * b;
                c2a += std::pow(b, 3.0);
                c2b += (b * a) * a;
            }
            const double c1 = c1a + c1b, c2 = c2a + c2b;
            // Least-squares circle fit in coordinates centred on the mean. The determinant
            // vanishes when the points lie on one line, where no centre exists.
            const double det = suu * svv - suv * suv;
            if (!(std::fabs(det) >= 1e-12)) return std::nullopt;
            const double cu = mx + (c1 * svv - c2 * suv) / (2.0 * det);
            const double cy = my + (c2 * suu - c1 * suv) / (2.0 * det);
            auto uhol = [&](const BodProfilu& q) { return std::atan2(q.y - cy, q.u - cu); };
            // The sweep is accumulated facet by facet (each turn wrapped on
            // its own), so that a hairpin of 180° or more keeps its inner
            // vertices between the anchors; below 180° this is the same as
            // wrapping the angle between the first and the last point.
            std::vector<double> kum(i1 - i0 + 1, 0.0);
            for (std::size_t j = i0 + 1; j <= i1; ++j)
                kum[j - i0] = kum[j - i0 - 1] + zaokruhli_uhol(uhol(A[j]) - uhol(A[j - 1]));
            const double cel = kum.back();
            // The sweep is the divisor below, so a vanishing one is refused.
            if (!(std::fabs(cel) >= 1e-09)) return std::nullopt;
            // Angles -90, -80, -45 and 0 give sweeps of 10 and 45 out of 90, so the inner vertices
            // land 1/9 and 1/2 of the way between the anchors. The direction of the bend cancels
            // in the ratio.
            for (std::size_t j = i0 + 1; j < i1; ++j)
                dev[j] = *kotvy[i0] + kum[j - i0] / cel * (*kotvy[i1] - *kotvy[i0]);
        }
        i0 = i1;
    }
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!dev[i]) return std::nullopt;
        out[i] = *dev[i];
    }
    return out;
}

bool _stupen_potrebuje_bod(const StupenKonca& s, const std::vector<BodProfilu>& A,
                           const std::vector<BodProfilu>& B, double tol) {
    // A real step has two x values at one height, so an existing vertex there cannot stand for it;
    // a kink needs a point only if neither face has a vertex within tol of its height.
    if (!(std::fabs(s.x_pod - s.x_nad) <= tol)) return true;
    for (const auto* plocha : {&A, &B})
        for (const BodProfilu& q : *plocha)
            if (std::fabs(s.y - q.y) <= tol) return false;
    return true;
}

}  // namespace tekla::plech_konce
