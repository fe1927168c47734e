/*
 * Projects an outline's edge ends and arc extremes onto a turned pair of axes and takes the extent
 * along and across them, first for the drawing's axes and then for the directions of its longest
 * edges. The smallest of these rectangles by area is held against the drawing-axis box, and a
 * result comes back where the box is clearly larger in a side. Every early exit yields no value,
 * which stands for an outline that is not turned or cannot be judged. The sentence builder formats
 * such a result, and nothing is kept between calls.
 */
#include "drawing/diery/natocenie.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace drawing::diery {

namespace {

using namespace Qt::StringLiterals;

constexpr double PI = std::numbers::pi;
// A straight edge this long or longer along an axis gives the outline the
// drawing's axes.
constexpr double MIN_HRANA = 1.0;
// The sine of the largest angle at which an edge still lies along an axis.
constexpr double OS_TOL = 1e-4;
// A box larger than the rectangle along the outline's edges by this much in
// a side (mm) is no size of the part.
constexpr double ROZDIEL_TOL = 0.1;
// The directions of the longest edges tried for the outline's own frame.
constexpr size_t SMEROV = 8;

struct Rozsah {
    // The infinities let the first point set all four bounds; before any point du() and dv() are
    // minus infinity, so an extent needs at least one point.
    double u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
    void pridaj(double x, double y, double c, double s) {
        const double u = x * c + y * s, v = -x * s + y * c;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    double du() const { return u1 - u0; }
    double dv() const { return v1 - v0; }
};

bool v_obluku(const OblukObrysu& a, double q) {
    if (std::fabs(a.rozpatie) >= 2.0 * PI) return true;
    // The angle is measured from the start in the sweep's own sense. With a0 = 0 and a sweep of
    // −90°, q = 315° gives 45° and lies inside. Both ends are left out, because rozsah adds them
    // itself.
    const double o =
        a.rozpatie >= 0.0 ? base::py::floor_mod(q - a.a0, 2.0 * PI) : base::py::floor_mod(a.a0 - q, 2.0 * PI);
    return o > 0.0 && o < std::fabs(a.rozpatie);
}

// The outline's extent along the direction phi and across it.
Rozsah rozsah(const std::vector<HranaObrysu>& hrany, const std::vector<OblukObrysu>& obluky, double phi) {
    const double c = std::cos(phi), s = std::sin(phi);
    Rozsah r;
    for (const HranaObrysu& h : hrany) r.pridaj(h.x0, h.y0, c, s), r.pridaj(h.x1, h.y1, c, s);
    for (const OblukObrysu& a : obluky) {
        for (const double q : {a.a0, a.a0 + a.rozpatie})
            r.pridaj(a.cx + a.r * std::cos(q), a.cy + a.r * std::sin(q), c, s);
        // An arc reaches farthest along or across phi where its radius points along one of the two
        // axes, so these four angles suffice beside the arc's ends.
        for (int k = 0; k < 4; ++k) {
            const double q = phi + k * PI / 2.0;
            if (v_obluku(a, q)) r.pridaj(a.cx + a.r * std::cos(q), a.cy + a.r * std::sin(q), c, s);
        }
    }
    return r;
}

}  // namespace

std::optional<NatocenieObrysu> natocenie_obrysu(const std::vector<HranaObrysu>& hrany,
                                                const std::vector<OblukObrysu>& obluky) {
    if (hrany.empty()) return std::nullopt;
    for (const HranaObrysu& h : hrany)
        if (!std::isfinite(h.x0) || !std::isfinite(h.y0) || !std::isfinite(h.x1) || !std::isfinite(h.y1))
            return std::nullopt;
    for (const OblukObrysu& a : obluky)
        if (!std::isfinite(a.cx) || !std::isfinite(a.cy) || !std::isfinite(a.r) || !std::isfinite(a.a0) ||
            !std::isfinite(a.rozpatie))
            return std::nullopt;
    // The straight edges by length, the longest first.
    std::vector<std::pair<double, const HranaObrysu*>> podla;
    podla.reserve(hrany.size());
    for (const HranaObrysu& h : hrany) {
        const double dx = h.x1 - h.x0, dy = h.y1 - h.y0, d = std::hypot(dx, dy);
        // One edge along an axis settles the question at once. An edge 1000 long that drifts by
        // 0.09 still counts as along it; edges under 1 mm do not decide here but may still offer a
        // direction below.
        if (d >= MIN_HRANA && (std::fabs(dx) <= OS_TOL * d || std::fabs(dy) <= OS_TOL * d)) return std::nullopt;
        if (d > 0.0) podla.emplace_back(d, &h);
    }
    if (podla.empty()) return std::nullopt;
    std::stable_sort(podla.begin(), podla.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const Rozsah box = rozsah(hrany, obluky, 0.0);
    Rozsah najmensi = box;
    std::vector<double> skusene;
    for (const auto& [d, h] : podla) {
        if (skusene.size() >= SMEROV) break;
        // Directions are taken modulo 90°, since edges at 30° and 120° span the same rectangle.
        // The comparison below also wraps, so a hair above 0° and a hair below 90° count as one
        // direction and do not use up two tries.
        const double phi = base::py::floor_mod(std::atan2(h->y1 - h->y0, h->x1 - h->x0), PI / 2.0);
        const bool uz = std::any_of(skusene.begin(), skusene.end(), [&](double p) {
            const double o = std::fabs(p - phi);
            return std::min(o, PI / 2.0 - o) < 1e-9;
        });
        if (uz) continue;
        skusene.push_back(phi);
        const Rozsah r = rozsah(hrany, obluky, phi);
        if (r.du() * r.dv() < najmensi.du() * najmensi.dv()) najmensi = r;
    }
    const double a = std::max(najmensi.du(), najmensi.dv()), b = std::min(najmensi.du(), najmensi.dv());
    const double A = std::max(box.du(), box.dv()), B = std::min(box.du(), box.dv());
    if (!(A - a > ROZDIEL_TOL || B - b > ROZDIEL_TOL)) return std::nullopt;
    const HranaObrysu& dlha = *podla.front().second;
    // An edge has no sense of its own: one drawn backwards at −150° is reported as 30°, and one at
    // 150° as −30°. The angle comes from the longest edge even where another edge gave the
    // smallest rectangle.
    double uhol = std::atan2(dlha.y1 - dlha.y0, dlha.x1 - dlha.x0) * 180.0 / PI;
    if (uhol <= -90.0) uhol += 180.0;
    if (uhol > 90.0) uhol -= 180.0;
    return NatocenieObrysu{uhol, a, b, A, B};
}

QString text_natocenia(const NatocenieObrysu& n) {
    namespace py = base::py;
    return u"obrys dielu je kreslený otočený voči osiam výkresu (najdlhšia hrana pod uhlom "_s +
           py::qfmt_g(py::round(n.uhol, 3)) + u"° k osi x): obdĺžnik okolo neho "_s +
           py::qfmt_g(py::round(n.dlzka_boxu, 2)) + u" × "_s + py::qfmt_g(py::round(n.sirka_boxu, 2)) +
           u", pozdĺž jeho hrán "_s + py::qfmt_g(py::round(n.dlzka, 2)) + u" × "_s + py::qfmt_g(py::round(n.sirka, 2)) +
           u" — rozmer dielu by bol obdĺžnik okolo otočeného plechu, nie jeho rozmer; ručne"_s;
}

}  // namespace drawing::diery
