/*
 * Answers single questions about a hole by one pass over a list of marks, circles, views or
 * messages, so an empty list gives false or no value. Written sizes are matched by tolerance, and
 * whether the limit itself still fits differs between the tests. The two twin tests compare
 * circles of one view, with the real x supplied by the caller's `rx`.
 */
#include "tekla/diel/pravidla_dier.hpp"
#include "tekla/diel/pravidla_dier_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::diel {

bool _any_flange_face_view(const std::vector<PouzitelnyPohlad>& pp) {
    return std::any_of(pp.begin(), pp.end(), [](const PouzitelnyPohlad& e) { return e.plocha == QLatin1String("p"); });
}

bool _side_diameter_marked(const std::vector<double>& pri_zn, double d_bok) {
    return std::any_of(pri_zn.begin(), pri_zn.end(), [&](double q) { return std::fabs(d_bok - q) <= 0.3; });
}

// The smallest fitting mark wins, not the nearest or the first: marks 18.2 and 17.8 both fit a
// width of 18, and 17.8 is returned in either order.
std::optional<double> _marked_diameter_for_width(const std::vector<double>& pri_zn, double w_) {
    std::optional<double> q;
    for (double m : pri_zn)
        if (std::fabs(w_ - m) <= 0.3 && (!q || m < *q)) q = m;
    return q;
}

// The circle under work may itself be in the list, since its equal visibility rules it out.
bool _opposite_twin_circle(const std::vector<Kruh>& kruhy, const QString& lt, double yk, double xr, const Pohlad11& p,
                           const RealneXKruhu& rx) {
    return std::any_of(kruhy.begin(), kruhy.end(), [&](const Kruh& c2) {
        if (tekla::zahlbenia::_plna(c2.lt) == tekla::zahlbenia::_plna(lt) || !(std::fabs(p.yr(c2.cy) - yk) > 0.5))
            return false;
        return blizko_xr(xr, rx(c2.cx));
    });
}

// Meant for a hidden circle; a solid one in the list could match itself. A drawn radius of 0.9 at
// scale 10 gives a diameter of 18 to hold against `d`.
bool _visible_twin_circle(const std::vector<Kruh>& kruhy, double d, double yk, double xr, const Pohlad11& p,
                          const RealneXKruhu& rx) {
    return std::any_of(kruhy.begin(), kruhy.end(), [&](const Kruh& c2) {
        if (!tekla::zahlbenia::_plna(c2.lt) || !(std::fabs(p.yr(c2.cy) - yk) <= 0.5) ||
            !(std::fabs(2 * c2.r * p.s - d) <= 0.6))
            return false;
        return tesne_xr(xr, rx(c2.cx));
    });
}

bool _oval_matches_mark(const std::vector<std::pair<double, double>>& popis_ov, double d, double dl, double ex, double ey,
                        bool sikmy) {
    const double m = std::max(ex, ey);
    return std::any_of(popis_ov.begin(), popis_ov.end(), [&](const std::pair<double, double>& ab) {
        const auto [a, b_] = ab;
        if (std::fabs(a - d) < 0.6 && (std::fabs(b_ - dl) < 0.6 || std::fabs(b_ - m) < 0.6)) return true;
        if (std::fabs(b_ - d) < 0.6 && (std::fabs(a - dl) < 0.6 || std::fabs(a - m) < 0.6)) return true;
        // With d = 20 and extensions 40 and 60 the outer sizes are 60 and 80, so a mark of 80 and
        // 60 fits in either order. This comparison is exact: 80.1 does not fit.
        if (ex != 0 && ey != 0 && !sikmy) {
            const double p1 = base::py::round(d + ex, 1), p2 = base::py::round(d + ey, 1);
            return std::minmax(a, b_) == std::minmax(p1, p2);
        }
        return false;
    });
}

bool _diameter_in_marks(const std::vector<double>& pri, double d) {
    return std::any_of(pri.begin(), pri.end(), [&](double q) { return std::fabs(d - q) < 0.6; });
}

bool _view_has_undimensioned_error(const QStringList& kontrola, const QString& vid) {
    // The closing colon keeps view 1 from claiming a message of view 10.
    const QString hlava = QStringLiteral("pohľad ") + vid + QStringLiteral(":");
    return std::any_of(kontrola.begin(), kontrola.end(),
                       [&](const QString& k) { return k.startsWith(hlava) && k.contains(BEZ_KOT); });
}

bool _hole_in_unconstrained_range(const std::vector<double>& xs_f, const std::pair<double, double>& rz) {
    return std::any_of(xs_f.begin(), xs_f.end(), [&](double x) { return rz.first - 2.0 <= x && x <= rz.second + 2.0; });
}

}  // namespace tekla::diel
