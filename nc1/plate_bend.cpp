// Press-brake plan of bent plates.

#include "nc1/plate_bend.hpp"
#include "nc1/plate_bend_detail.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/bend_detail.hpp"

namespace nc1 {

namespace {

double coord(const nc1::interpreter::Pt& p, int i) { return i == 0 ? p.x : p.y; }

const QString kNotIntervals = QStringLiteral("the outline across a bend zone is not a set of material intervals");

}  // namespace

const std::array<const char*, 2> WRAP_REASONS = {"a corner of the outline lies inside a bend zone",
                                                  "an outline edge crosses a bend zone at an angle"};

nc1::MaterialIntervals _zone_interval(std::span<const nc1::interpreter::Pt> poly, double z0, double z1, int ui,
                                           double tol) {
    const int ei = 1 - ui;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const nc1::interpreter::Pt& cur = poly[i];
        const nc1::interpreter::Pt& prv = poly[(i + n - 1) % n];
        const nc1::interpreter::Pt& nxt = poly[(i + 1) % n];
        const double cu = coord(cur, ui);
        if (z0 + tol < cu && cu < z1 - tol &&
            (std::abs(coord(prv, ei) - coord(cur, ei)) > tol || std::abs(coord(nxt, ei) - coord(cur, ei)) > tol))
            throw PlateBendError(
                QStringLiteral("a corner of the outline lies inside a bend zone (a notch / step across the bend)"));
    }
    std::set<double> vals;
    for (size_t i = 0; i < n; ++i) {
        const nc1::interpreter::Pt& a = poly[i];
        const nc1::interpreter::Pt& b = poly[(i + 1) % n];
        const double lo = std::min(coord(a, ui), coord(b, ui)), hi = std::max(coord(a, ui), coord(b, ui));
        if (std::min(hi, z1) - std::max(lo, z0) <= tol) continue;
        if (std::abs(coord(a, ei) - coord(b, ei)) > tol || std::abs(a.r) > 1e-06)
            throw PlateBendError(QStringLiteral("an outline edge crosses a bend zone at an angle (or is an arc): it "
                                                "would run as a helix over the bend, which is not modelled"));
        vals.insert(base::py::round(coord(a, ei), 4));
    }
    if (vals.size() < 2 || vals.size() % 2 != 0) throw PlateBendError(kNotIntervals);
    nc1::MaterialIntervals out;
    for (auto it = vals.begin(); it != vals.end(); std::advance(it, 2)) out.emplace_back(*it, *std::next(it));
    return out;
}

std::vector<std::optional<nc1::MaterialIntervals>> _zone_intervals(
    std::span<const nc1::interpreter::Pt> poly, const std::vector<std::pair<double, double>>& zones, int ui, double tol) {
    std::vector<std::optional<nc1::MaterialIntervals>> out;
    for (const auto& [z0, z1] : zones) {
        try {
            out.push_back(_zone_interval(poly, z0, z1, ui, tol));
        } catch (const PlateBendError& e) {
            const QString why = e.reason();
            if (why.startsWith(QLatin1String(WRAP_REASONS[0])) || why.startsWith(QLatin1String(WRAP_REASONS[1])))
                out.push_back(std::nullopt);
            else
                throw;
        }
    }
    return out;
}

PlatePlan plan(const std::vector<std::vector<double>>& rows, double L, double W, double t,
               std::span<const nc1::interpreter::Pt> ak_pts, std::span<const nc1::interpreter::SpecHole> holes, const Cutouts& iks) {
    const std::vector<nc1::interpreter::Pts>* ik_list = std::get_if<std::vector<nc1::interpreter::Pts>>(&iks);
    const long n_ik = ik_list ? long(ik_list->size()) : long(std::get<int>(iks));
    if (rows.empty()) throw PlateBendError(QStringLiteral("no readable KA row"));
    if (ak_pts.empty()) throw PlateBendError(QStringLiteral("the plate has no outline"));

    std::set<double> xset, yset;
    for (const nc1::interpreter::Pt& p : ak_pts) {
        xset.insert(base::py::round(p.x, 2));
        yset.insert(base::py::round(p.y, 2));
    }
    const std::vector<double> xs(xset.begin(), xset.end()), ys(yset.begin(), yset.end());
    bool plain = xs.size() == 2 && ys.size() == 2 && (ak_pts.size() == 4 || ak_pts.size() == 5);
    for (const nc1::interpreter::Pt& p : ak_pts)
        if (std::abs(p.r) > 1e-06 || std::abs(p.bev.angle()) > 1e-06) plain = false;
    const bool shaped = !plain || n_ik > 0;
    if (shaped) {
        if (xs.front() < -0.05 || ys.front() < -0.05 || xs.back() > L + 0.05 || ys.back() > W + 0.05)
            throw PlateBendError(QStringLiteral("the outline reaches outside the blank L x W"));
    } else if (std::abs(xs.front()) > 0.05 || std::abs(ys.front()) > 0.05 || std::abs(xs.back() - L) > 0.05 ||
               std::abs(ys.back() - W) > 0.05) {
        throw PlateBendError(QStringLiteral("the outline does not fill the blank L x W (bounding box differs)"));
    }

    for (const std::vector<double>& r : rows)
        if (r.size() < 5) throw PlateBendError(QStringLiteral("KA row with fewer than 5 numbers"));
    bool par_y = true, par_x = true;
    for (const std::vector<double>& r : rows) {
        const double dx = std::abs(r[0] - r[2]), dy = std::abs(r[1] - r[3]);
        par_y = par_y && dx <= 0.05 && dy > 0.05;
        par_x = par_x && dy <= 0.05 && dx > 0.05;
    }
    if (par_y == par_x) throw PlateBendError(QStringLiteral("the bend lines are not all parallel to one edge of the plate"));

    PlatePlan pp;
    pp.axis = par_y ? QStringLiteral("x") : QStringLiteral("y");
    pp.U = par_y ? L : W;
    pp.ext = par_y ? W : L;
    pp.t = t;
    pp.L = L;
    pp.W = W;
    pp.shaped = shaped;
    const int ui = par_y ? 0 : 1;

    std::vector<std::vector<double>> rows_u;
    for (const std::vector<double>& r : rows) {
        const double p = par_y ? 0.5 * (r[0] + r[2]) : 0.5 * (r[1] + r[3]);
        std::vector<double> ru{p, 0.0, p, 1.0, r[4]};
        if (r.size() > 5 && r[5] > 0) ru.push_back(r[5]);
        rows_u.push_back(std::move(ru));
    }
    try {
        pp.path = nc1::_layout(pp.U, t, rows_u, t / 2.0);
    } catch (const nc1::BendError& e) {
        throw PlateBendError(e.reason());
    }
    pp.path.notes.clear();
    if (pp.path.mode != QLatin1String("positions"))
        throw PlateBendError(QStringLiteral("the bend positions do not fit the plate (arcs overlap or pass the end)"));

    if (shaped) {
        if (!pp.path.joints().empty())
            throw PlateBendError(QStringLiteral("a shaped plate or a plate with cut-outs and a sharp (mitred) bend is "
                                                "not folded"));
        std::vector<std::pair<double, double>> zones;
        for (const nc1::Segment& a : pp.path.arcs()) zones.emplace_back(a.s0, a.s1);
        nc1::interpreter::Pts ak_poly(ak_pts.begin(), ak_pts.end());
        if (ak_poly.size() > 1 && std::abs(ak_poly.back().x - ak_poly.front().x) <= 1e-09 &&
            std::abs(ak_poly.back().y - ak_poly.front().y) <= 1e-09)
            ak_poly.pop_back();
        const std::vector<std::optional<nc1::MaterialIntervals>> iv = _zone_intervals(ak_poly, zones, ui);
        if (ik_list) {
            for (const nc1::interpreter::Pts& ik : *ik_list) {
                const std::vector<nc1::interpreter::XY> fp = nc1::interpreter::flat_polyline(ik);
                const size_t m = fp.size();
                for (size_t i = 0; i < m; ++i) {
                    const nc1::interpreter::XY& a = fp[i];
                    const nc1::interpreter::XY& b = fp[(i + 1) % m];
                    const double au = ui == 0 ? a.x : a.y, bu = ui == 0 ? b.x : b.y;
                    const double lo = std::min(au, bu), hi = std::max(au, bu);
                    for (const auto& [z0, z1] : zones)
                        if (std::min(hi, z1) - std::max(lo, z0) > 1e-06)
                            throw PlateBendError(QStringLiteral("a cut-out (IK) reaches into a bend zone"));
                }
            }
        }
        std::vector<nc1::BendZone> bz;
        for (size_t i = 0; i < zones.size(); ++i) bz.push_back({zones[i], iv[i]});
        pp.zones = std::move(bz);
    }

    const std::vector<nc1::Segment> runs = pp.path.runs();
    const std::vector<nc1::Segment> arcs = pp.path.arcs();
    for (const nc1::interpreter::SpecHole& h : holes) {
        const QString kind = nc1::interpreter::kind_of(h);
        if ((kind != QLatin1String("through") && kind != QLatin1String("slot")) || h.depth != 0.0)
            throw PlateBendError(QStringLiteral("a %1 hole (only plain holes and slots are mapped)").arg(kind));
        const double rr = h.d / 2.0;
        const double c1 = ui == 0 ? h.x : h.y;
        const double c2 = ui == 0 ? h.x + h.dx : h.y + h.dy;
        const double lo = std::min(c1, c2), hi = std::max(c1, c2);
        const double u = 0.5 * (lo + hi);
        bool placed = false;
        for (const nc1::Segment& r : runs)
            if (r.s0 - 1e-06 <= lo - rr && hi + rr <= r.s1 + 1e-06) {
                placed = true;
                break;
            }
        if (!placed && kind == QLatin1String("through") && std::abs(hi - lo) < 1e-06) {
            for (const nc1::Segment& a : arcs)
                if (a.s0 <= u && u <= a.s1) {
                    ++pp.bend_holes;
                    placed = true;
                    break;
                }
        }
        if (!placed)
            throw PlateBendError(QStringLiteral("hole at x=%1 y=%2 is not completely on a flat piece (a slot, or a hole "
                                                "that reaches into a bend zone from a flat piece)")
                                     .arg(base::py::qfmt_g(h.x), base::py::qfmt_g(h.y)));
        pp.holes.emplace_back(h, u);
    }
    return pp;
}

}  // namespace nc1
