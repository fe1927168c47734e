/*
 * Sorts out the lines of a flange view: it joins pieces of vertical lines, finds where the flange
 * is cut across, and tells whether a line is already explained by a notch, a cut-out or a stepped
 * end. Apart from a few tests on drawn coordinates, everything is in real mm with x along the part
 * and y across the flange from 0 to b. An edge notch of kind 0 starts at y = 0 and one of kind 1
 * at y = b, while kinds from 2 up carry their own y1 and y2. The functions only read their
 * arguments and share no state.
 */
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/diel/pravidla_pasnice_detail.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ordered_map.hpp"
#include "base/py/pynum.hpp"
#include "drawing/rezy/rezy.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::diel {

// Position is compared in drawn units and only the length is scaled to mm. For a 10 mm flange at
// scale 10 a line of 0.98 drawn units gives 9.8 mm and passes, one of 0.96 gives 9.6 mm and does
// not.
bool _cez_pas(const Pohlad11& p, double xk, double y_k, double tf_t) {
    return std::any_of(p.plne.begin(), p.plne.end(), [&](const Ciara& g) {
        return std::fabs(g.x1 - xk) < 0.001 && std::fabs(g.x2 - xk) < 0.001 && std::min(g.y1, g.y2) <= y_k + 0.001 &&
               std::max(g.y1, g.y2) >= y_k - 0.001 && std::fabs(g.y2 - g.y1) * p.s >= tf_t - 0.3;
    });
}

bool blizko_xr(double xr, const std::optional<double>& x2) { return x2 && std::fabs(*x2 - xr) <= 1.5; }
bool tesne_xr(double xr, const std::optional<double>& x2) { return x2 && std::fabs(*x2 - xr) <= 0.5; }

// Pieces at x = 100.02 from 0 to 40 and at x = 99.98 from 40.03 to 90 share the key 100.0 and
// become one line from 0 to 90. The joined line takes the rounded key as its x, so it can move by
// up to about 0.05 mm.
std::vector<RealnySeg> _spoj_zvisle(const std::vector<RealnySeg>& sg) {
    std::vector<RealnySeg> ine;
    base::OrderedMap<double, std::vector<std::pair<double, double>>> skupiny;
    for (const RealnySeg& q : sg) {
        if (std::fabs(q[0] - q[2]) <= 0.05 && std::fabs(q[1] - q[3]) > 1e-06)
            skupiny[base::py::round((q[0] + q[2]) / 2, 1)].emplace_back(std::min(q[1], q[3]), std::max(q[1], q[3]));
        else
            ine.push_back(q);
    }
    for (auto& [x, kusy] : skupiny) {
        // The sweep below compares a piece only with the last run, which works only when the
        // pieces come in order of their low ends.
        std::sort(kusy.begin(), kusy.end());
        std::vector<std::pair<double, double>> spoj;
        for (const auto& k : kusy) {
            if (!spoj.empty() && k.first <= spoj.back().second + 0.05)
                spoj.back().second = std::max(spoj.back().second, k.second);
            else
                spoj.push_back(k);
        }
        for (const auto& [a, b] : spoj) ine.push_back({x, a, x, b});
    }
    return ine;
}

// For a part 6000 long, level pieces of 1800 and 1300 at this height add up to 3100 and reach the
// required 3000.
bool _ciara_dotyku(const std::vector<RealnySeg>& sg, double y_, double dlzka) {
    double suma = 0.0;
    for (const RealnySeg& q : sg)
        if (std::fabs(q[1] - q[3]) <= 0.05 && std::fabs((q[1] + q[3]) / 2 - y_) <= 0.1) suma += std::fabs(q[2] - q[0]);
    return suma >= 0.5 * dlzka;
}

// Each segment is tested on its own, so a cut drawn in several pieces is found only after
// _spoj_zvisle has joined them. The result keeps the order of sg and may repeat an x.
std::vector<double> prerusenia_pasnice(const std::vector<RealnySeg>& sg, double b, double dlzka) {
    std::vector<double> xs;
    for (const RealnySeg& q : sg) {
        if (!(std::fabs(q[0] - q[2]) <= 0.05)) continue;
        const double xm = (q[0] + q[2]) / 2;
        if (std::min(q[1], q[3]) <= 0.6 && std::max(q[1], q[3]) >= b - 0.6 && 0.6 < xm && xm < dlzka - 0.6)
            xs.push_back(xm);
    }
    return xs;
}

bool _zo_zarezu(const std::vector<RealnySeg>& sg, const std::vector<drawing::rezy::Zarez>& zar_vid, double b, double x) {
    std::vector<std::pair<double, double>> kusy;
    for (const RealnySeg& q : sg)
        if (std::fabs(q[0] - q[2]) <= 0.05 && std::fabs((q[0] + q[2]) / 2 - x) <= 0.1)
            kusy.emplace_back(std::min(q[1], q[3]), std::max(q[1], q[3]));
    // Without this exit the all_of below would hold for no pieces at all, and any notch with a
    // side near x would match.
    if (kusy.empty()) return false;
    for (const drawing::rezy::Zarez& z : zar_vid) {
        if (!(std::min(std::fabs(x - z.x1), std::fabs(x - z.x2)) <= 0.6)) continue;
        // With b = 200 and a depth of 30 the band is 0 to 30 for kind 0 and 170 to 200 for kind 1.
        const double y_lo = z.druh == 0 ? 0.0 : b - z.hlbka, y_hi = z.druh == 0 ? z.hlbka : b;
        // All pieces at x belong to this one notch.
        if (std::all_of(kusy.begin(), kusy.end(),
                        [&](const auto& k) { return y_lo - 0.6 <= k.first && k.second <= y_hi + 0.6; }))
            return true;
    }
    return false;
}

bool _dno(const std::vector<drawing::rezy::Zarez>& zar, double b, const RealnySeg& q) {
    const double y_ = (q[1] + q[3]) / 2, qa = std::min(q[0], q[2]), qb = std::max(q[0], q[2]);
    const auto pri = [y_](double v) { return std::fabs(y_ - v) <= 0.6; };
    for (const drawing::rezy::Zarez& z : zar) {
        // For an edge notch only the bottom counts, not the flange edge it opens to; a notch of
        // kind 2 or above has two horizontal edges, and either will do.
        const bool na_hrane = z.druh >= 2 ? (pri(z.y1) || pri(z.y2)) : pri(z.druh == 0 ? z.hlbka : b - z.hlbka);
        if (na_hrane && z.x1 - 0.6 <= qa && qb <= z.x2 + 0.6) return true;
    }
    return false;
}

bool _cutout_already_recorded(const std::vector<drawing::diery::Obrys>* ik_f, double x0, double x1, double y0, double y1) {
    if (!ik_f) return false;
    return std::any_of(ik_f->begin(), ik_f->end(), [&](const drawing::diery::Obrys& o2) {
        // The extents below start from the first point, so an empty contour must be left out
        // before that.
        if (o2.empty()) return false;
        double a0 = o2[0].x, a1 = o2[0].x, c0 = o2[0].y, c1 = o2[0].y;
        for (const auto& q : o2) a0 = std::min(a0, q.x), a1 = std::max(a1, q.x), c0 = std::min(c0, q.y), c1 = std::max(c1, q.y);
        // Only the bounding boxes are compared, so the shape inside them plays no part.
        return std::fabs(x0 - a0) < 0.6 && std::fabs(x1 - a1) < 0.6 && std::fabs(y0 - c0) < 0.6 && std::fabs(y1 - c1) < 0.6;
    });
}

std::size_t _deep_notch_pair_count(const std::vector<drawing::rezy::Zarez>& zar, const drawing::rezy::Zarez& z_, double hl_) {
    return static_cast<std::size_t>(std::count_if(zar.begin(), zar.end(), [&](const drawing::rezy::Zarez& z2) {
        return std::fabs(z2.x1 - z_.x1) <= 0.6 && std::fabs(z2.x2 - z_.x2) <= 0.6 && z2.hlbka >= hl_;
    }));
}

std::vector<std::size_t> pary_hlbokych_zarezov(const std::vector<drawing::rezy::Zarez>& zar, double h, double L, double hl_) {
    std::vector<std::size_t> par;
    for (std::size_t k = 0; k < zar.size(); ++k) {
        const drawing::rezy::Zarez& z = zar[k];
        // The count includes the notch itself, so 2 means one real partner. With h = 300 and L =
        // 6000 a notch must end by 300 or begin at 5700 or later. Both members of a pair enter the
        // result, in rising index order.
        if (z.hlbka >= hl_ && (z.x2 <= h || z.x1 >= L - h) && _deep_notch_pair_count(zar, z, hl_) >= 2) par.push_back(k);
    }
    return par;
}

bool _notch_ends_at_visible_cut(const std::vector<double>& vid_x, const drawing::rezy::Zarez& z_) {
    // A notch that starts at the part's beginning ends inside at x2; any other is taken to touch
    // the far end, so its inner end is x1. A notch from 0 to 150 is checked at 150, one from 5850
    // to 6000 at 5850.
    const double e = z_.x1 <= 0.6 ? z_.x2 : z_.x1;
    return std::any_of(vid_x.begin(), vid_x.end(), [&](double xv) { return std::fabs(e - xv) <= 0.6; });
}

bool _edge_at_end_notch(const std::vector<drawing::rezy::Zarez>& cela, double x) {
    return std::any_of(cela.begin(), cela.end(),
                       [&](const drawing::rezy::Zarez& z) { return std::fabs(x - z.x1) <= 0.6 || std::fabs(x - z.x2) <= 0.6; });
}

bool _in_flange_tip_band(const std::vector<std::pair<double, double>>& spicky, double y_) {
    return std::any_of(spicky.begin(), spicky.end(), [&](const auto& s) { return s.first - 0.6 <= y_ && y_ <= s.second + 0.6; });
}

// The segment may be drawn in either direction, so its ends are put in order first.
bool _within_stepped_end(const std::vector<std::pair<double, double>>& kon_x, const RealnySeg& q) {
    const double qa = std::min(q[0], q[2]), qb = std::max(q[0], q[2]);
    return std::any_of(kon_x.begin(), kon_x.end(), [&](const auto& k) { return k.first <= qa && qb <= k.second; });
}

int _part_block_count(const QStringList& bloky) {
    return static_cast<int>(std::count_if(bloky.begin(), bloky.end(),
                                          [](const QString& n) { return n.startsWith(QLatin1String("Part")); }));
}

double _hidden_line_length_at(const std::vector<Ciara>& segs, double y_, const std::function<double(double)>& fy_,
                              double s) {
    double suma = 0.0;
    for (const Ciara& g : segs)
        if (!tekla::zahlbenia::_plna(g.lt) && !_os(g.lt) && std::fabs(g.y1 - g.y2) < 1e-06 &&
            std::fabs(fy_(g.y1) - y_) <= 0.1)
            suma += std::fabs(g.x2 - g.x1) * s;
    return suma;
}

bool _on_web_root_line(double yr_, const std::vector<double>& y_dot) {
    return std::any_of(y_dot.begin(), y_dot.end(), [&](double y) { return std::fabs(yr_ - y) <= 0.1; });
}

double _distance_to_end_outline(double xr_, double yr_, const drawing::diery::Obrys& bd) {
    double najm = 9000000000.0;
    // Pieces run only between neighbouring points, so the closing side counts only if the outline
    // repeats its first point. The bound j + 1 also keeps an empty outline out of the loop, where
    // size() - 1 would wrap around.
    for (std::size_t j = 0; j + 1 < bd.size(); ++j) najm = std::min(najm, drawing::rezy::vzd_od_obrysu(xr_, yr_, bd[j], bd[j + 1]));
    return najm;
}

}  // namespace tekla::diel
