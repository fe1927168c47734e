// Cut planes of the contour edges: bevel and weld-preparation planes, the
// merge of agreeing planes of all faces into one saw plane, and the side
// lines of the planes at a depth.

#include <algorithm>
#include <cmath>
#include <set>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

std::vector<double> Pieces::cuts() const {
    std::vector<double> out;
    for (size_t i = 1; i < segs_.size(); ++i) out.push_back(segs_[i].tau0);
    return out;
}

const CutPlane& Pieces::at(double tau) const {
    if (segs_.empty()) throw base::ValueError(std::string("weld preparation without depth zones"));
    for (const DepthZone& z : segs_)
        if (tau <= z.tau1 + 1e-9) return z.plane;
    return segs_.back().plane;
}

CutPlane SolidBuilder::_edge_plane(const QString& f, const Pts& body, int i, bool ccw,
                                   std::optional<nc1::interpreter::Facet> facet) const {
    const Frame& fr = sys.at(f);
    const double th = t.at(f);
    const size_t n = body.size();
    const Pt& A = body.at(size_t(i));
    const Pt& Z = body.at((size_t(i) + 1) % n);
    const double dl = std::hypot(Z.x - A.x, Z.y - A.y);
    const double dx = (Z.x - A.x) / dl;
    const double dy = (Z.y - A.y) / dl;
    const double nx = ccw ? -dy : dy;
    const double ny = ccw ? dx : -dx;
    const Vec3 edir = EX * dx + fr.es * dy;
    const Vec3 ninw = EX * nx + fr.es * ny;
    double w, tref;
    if (!facet) {
        w = A.bev.angle();
        tref = w > 0 ? th : 0.0;
    } else {
        w = facet->angle;
        tref = facet->kink;
    }
    double sg = 0.0, tg = 0.0;
    if (std::abs(w) > 0.01) {
        sg = w > 0 ? -1.0 : 1.0;
        tg = std::tan(radians(std::abs(w)));
    } else {
        tref = 0.0;
    }
    const Vec3 g = fr.en + ninw * (sg * tg);
    const Vec3 c = _cross3(edir, g);
    CutPlane p;
    p.N = c / c.norm();
    p.d = p.N.dot(bod(f, A.x, A.y, tref));
    size_t k = 0;
    for (const Pt* q : {&A, &Z})
        for (double tau : {0.0, th}) p.check[k++] = bod(f, q->x, q->y, tau) + ninw * (sg * tg * (tau - tref));
    p.dl = dl;
    return p;
}

Pieces SolidBuilder::_piecewise(const QString& f, const Pts& body, int i, bool ccw,
                                std::span<const nc1::interpreter::Facet> facets) const {
    const double th = t.at(f);
    struct Line {
        double slope, angle, kink;
    };
    std::vector<Line> lines;
    for (const nc1::interpreter::Facet& fc : facets) {
        const double ta = std::tan(radians(std::abs(fc.angle)));
        lines.push_back({fc.angle > 0 ? -ta : ta, fc.angle, fc.kink});
    }
    std::set<double> bounds{0.0, th};
    for (const Line& l : lines) bounds.insert(std::min(std::max(l.kink, 0.0), th));
    for (size_t j = 0; j < lines.size(); ++j)
        for (size_t k = j + 1; k < lines.size(); ++k) {
            const Line& a = lines[j];
            const Line& z = lines[k];
            if (!(std::abs(a.slope - z.slope) > 1e-12)) continue;
            const double tau = (a.slope * a.kink - z.slope * z.kink) / (a.slope - z.slope);
            if (0 < tau && tau < th) bounds.insert(tau);
        }
    const std::vector<double> bs(bounds.begin(), bounds.end());
    std::vector<DepthZone> zones;
    for (size_t q = 0; q + 1 < bs.size(); ++q) {
        const double t0 = bs[q], t1 = bs[q + 1];
        if (t1 - t0 < 1e-7) continue;
        const double tm = 0.5 * (t0 + t1);
        int gov = -1;
        double best = 0.0;
        for (size_t j = 0; j < lines.size(); ++j) {
            const double off = std::max(0.0, lines[j].slope * (tm - lines[j].kink));
            if (off > 1e-9 && (gov < 0 || off > best)) {
                gov = int(j);
                best = off;
            }
        }
        std::optional<nc1::interpreter::Facet> fc;
        if (gov >= 0) fc = facets[size_t(gov)];
        const CutPlane pl = _edge_plane(f, body, i, ccw, fc ? *fc : nc1::interpreter::Facet{0.0, 0.0});
        if (!zones.empty() && zones.back().facet == fc) {
            zones.back().tau1 = t1;
            continue;
        }
        zones.push_back(DepthZone{t0, t1, pl, fc});
    }
    return Pieces(std::move(zones));
}

void SolidBuilder::_planes() {
    planes.clear();
    _lc.clear();
    _ld.clear();
    for (const QString& f : sys.keys()) {
        const Pts& body = ak_of(f);
        const size_t n = body.size();
        const bool ccw = poly_area(std::span<const Pt>(body)) > 0;
        const std::vector<Edge2D> edges = edges_2d(body);
        std::vector<PlaneEntry> entries(n);
        for (size_t i = 0; i < n; ++i) {
            const Pt& a = body[i];
            const Pt& z = body[(i + 1) % n];
            if (edges[i].type != 'L' || std::hypot(z.x - a.x, z.y - a.y) < 1e-9) continue;
            const nc1::interpreter::Bev& bev = a.bev;
            if (bev.facets && !bev.facets->empty())
                entries[i] = _piecewise(f, body, int(i), ccw,
                                        std::span<const nc1::interpreter::Facet>(bev.facets->begin(), bev.facets->end()));
            else
                entries[i] = _edge_plane(f, body, int(i), ccw);
        }
        planes.insert_or_assign(f, std::move(entries));
    }

    // The comparison list: every plain cut plane, faces in frame order.
    std::vector<CutPlane*> P;
    for (auto& [f, entries] : planes)
        for (PlaneEntry& e : entries)
            if (auto* cp = std::get_if<CutPlane>(&e)) P.push_back(cp);
    _merge_planes(P);
}

void _merge_planes(std::span<CutPlane* const> P) {
    // Planes that agree within 0.2 degrees and 0.15 mm are one saw plane: the
    // plane of the longest edge among them. Each group is gathered around its
    // own representative, and every member must agree with that plane itself;
    // agreement is not passed along a chain, or the edges of a finely sampled
    // curve (each within the tolerance of its neighbour) would all fall onto
    // the plane of one of them and the curve would become one straight cut.
    const size_t m = P.size();
    static const double cos_tol = std::cos(radians(0.2));
    const auto far = [](const CutPlane& a, const CutPlane& z) {
        double mx = 0.0;
        for (const Vec3& q : z.check) mx = std::max(mx, std::abs(a.N.dot(q) - a.d));
        return mx;
    };
    // The longest edges first; equal lengths in comparison-list order.
    std::vector<size_t> order(m);
    for (size_t k = 0; k < m; ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t z) { return P[a]->dl > P[z]->dl; });
    // The representatives' own planes, kept before any member is rewritten.
    std::vector<char> taken(m, 0);
    for (size_t oi = 0; oi < m; ++oi) {
        const size_t rep = order[oi];
        if (taken[rep]) continue;
        taken[rep] = 1;
        const CutPlane& R = *P[rep];
        for (size_t oj = oi + 1; oj < m; ++oj) {
            const size_t k = order[oj];
            if (taken[k]) continue;
            CutPlane& M = *P[k];
            const double c = R.N.dot(M.N);
            if (!(std::abs(c) >= cos_tol)) continue;
            if (!(far(R, M) <= 0.15)) continue;
            if (!(far(M, R) <= 0.15)) continue;
            taken[k] = 1;
            const double sgn = c > 0 ? 1.0 : -1.0;
            M.N = sgn * R.N;
            M.d = sgn * R.d;
        }
    }
}

const std::vector<CoEntry>& SolidBuilder::_line_coeffs(const QString& f) {
    if (auto it = _lc.find(f); it != _lc.end()) return it->second;
    const Frame& fr = sys.at(f);
    const auto co = [&](const CutPlane& p) {
        return LineCo{p.N.dot(EX), p.N.dot(fr.es), p.d - p.N.dot(fr.o), p.N.dot(fr.en)};
    };
    std::vector<CoEntry> out;
    for (const PlaneEntry& e : planes.at(f)) {
        if (const auto* cp = std::get_if<CutPlane>(&e)) {
            out.emplace_back(co(*cp));
        } else if (const auto* pc = std::get_if<Pieces>(&e)) {
            ZoneCo zs;
            for (const DepthZone& z : pc->segs()) zs.emplace_back(z.tau1, co(z.plane));
            out.emplace_back(std::move(zs));
        } else {
            out.emplace_back(std::monostate{});
        }
    }
    return _lc.insert_or_assign(f, std::move(out)).first->second;
}

SideLines SolidBuilder::_lines(const QString& f, double tau, std::optional<Slab> sl) {
    const double sel = sl ? 0.5 * (sl->first + sl->second) : tau;
    const double tcl = std::min(std::max(tau, 0.0), t.at(f));
    SideLines out;
    for (const CoEntry& e : _line_coeffs(f)) {
        if (const auto* lc = std::get_if<LineCo>(&e)) {
            const double depth = _clamp_zone ? tcl : tau;
            out.push_back(SideLine{lc->a, lc->b, lc->c0 - lc->cs * depth});
        } else if (const auto* zs = std::get_if<ZoneCo>(&e)) {
            if (zs->empty()) throw base::ValueError(std::string("weld preparation without depth zones"));
            LineCo c = zs->back().second;
            for (const auto& [tau_end, zc] : *zs)
                if (sel <= tau_end + 1e-9) {
                    c = zc;
                    break;
                }
            out.push_back(SideLine{c.a, c.b, c.c0 - c.cs * tcl});
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

}  // namespace nc1::solid
