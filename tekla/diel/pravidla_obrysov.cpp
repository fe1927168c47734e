/*
 * Answers yes-or-no questions about flange notches, edge runs, contours and views, comparing real
 * positions with small tolerances and changing nothing.
 */
#include "tekla/diel/pravidla_obrysov.hpp"
#include "tekla/diel/pravidla_obrysov_detail.hpp"

#include <algorithm>
#include <cmath>

#include "drawing/diery/diery.hpp"

namespace tekla::diel {

bool _flange_notch_through_web(const std::vector<ZarezOkraja>* zar_f, double xa, double xb,
                               const std::pair<double, double>& pas_st, double b) {
    if (!zar_f) return false;
    return std::any_of(zar_f->begin(), zar_f->end(), [&](const ZarezOkraja& z) {
        if (!(std::abs(z.x1 - xa) <= MIESTO && std::abs(z.x2 - xb) <= MIESTO)) return false;
        // Kind 0 is measured from y = 0, kind 1 from y = b. With b = 100 and a web band of 47 to
        // 53, either one must be at least 52.4 deep, so that it passes the far side of the web.
        return (z.druh == 0 && z.hlbka >= pas_st.second - 0.6) || (z.druh == 1 && b - z.hlbka <= pas_st.first + 0.6);
    });
}

bool _edge_run_spans_outline(const std::vector<std::pair<double, double>>& spoj, const std::pair<double, double>& rz) {
    return std::any_of(spoj.begin(), spoj.end(),
                       [&](const auto& s) { return s.first <= rz.first + 0.6 && s.second >= rz.second - 0.6; });
}

// An empty contour passes too, as no point contradicts the rule.
bool _points_on_flange_edges(const drawing::diery::Obrys& pts, double b) {
    return std::all_of(pts.begin(), pts.end(),
                       [&](const drawing::diery::Bod& q) { return std::abs(q.y) < 1e-06 || std::abs(q.y - b) < 1e-06; });
}

bool _any_view_broken(const std::vector<PouzitelnyPohlad>& pp) {
    return std::any_of(pp.begin(), pp.end(), [](const PouzitelnyPohlad& v) { return v.p && !v.p->zlomy.empty(); });
}

// One face without a contour, or with an empty one, is enough for false.
bool _all_faces_outlined(const QString& code, const Vysledok& r) {
    for (const QChar c : drawing::diery::plochy_profilu(code)) {
        const drawing::diery::Obrys* o = r.ak.get(QString(c));
        if (!o || o->empty()) return false;
    }
    return true;
}

}  // namespace tekla::diel
