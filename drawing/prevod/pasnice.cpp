// Flange ranges and stretches of the web view of an I or U section.

#include <algorithm>
#include <cmath>

#include "drawing/prevod/prvky.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

// A horizontal line of some length whose converted height lies within tol
// of the flange's inner edge.
bool ciara_pasnice(const Ciara& c, const Prevod& fy, double yf, double tol) {
    // A line without length in x is refused too, as it would give a range of zero width.
    if (std::abs(c.y1 - c.y2) > 1e-06 || std::abs(c.x1 - c.x2) < 1e-06) return false;
    const std::optional<double> y = fy(c.y1);
    return y && std::abs(*y - yf) <= tol;
}

// Heights of the two inner edges, measured from the bottom: h = 200 and tf = 10 give 10 for "u"
// and 190 for "o".
std::array<std::pair<QString, double>, 2> pasnice(double h, double tf) {
    return {{{QStringLiteral("u"), tf}, {QStringLiteral("o"), h - tf}}};
}

}  // namespace

// One range for each flange, from the lowest to the highest converted x of its lines, so gaps
// between them are covered. A flange without a usable line has no entry.
base::OrderedMap<QString, drawing::rezy::Rozsah> rozsah_pasnic(const Ciary& segs, const Prevod& fx, const Prevod& fy,
                                                               double h, double tf, double tol) {
    base::OrderedMap<QString, drawing::rezy::Rozsah> out;
    for (const auto& [kluc, yf] : pasnice(h, tf)) {
        std::optional<drawing::rezy::Rozsah> rozsah;
        for (const Ciara& c : segs) {
            if (!ciara_pasnice(c, fy, yf, tol)) continue;
            const std::optional<double> xa = fx(c.x1), xb = fx(c.x2);
            if (!xa || !xb) continue;
            // The ends are ordered after conversion, so neither the line's direction nor a
            // reversing fx matters.
            const double lo = std::min(*xa, *xb), hi = std::max(*xa, *xb);
            rozsah = rozsah ? drawing::rezy::Rozsah{std::min(rozsah->first, lo), std::max(rozsah->second, hi)}
                            : drawing::rezy::Rozsah{lo, hi};
        }
        if (rozsah) out.insert_or_assign(kluc, *rozsah);
    }
    return out;
}

// Unlike rozsah_pasnic this keeps the gaps and gives each flange's separate stretches. Pieces are
// joined in drawing coordinates and converted only afterwards.
base::OrderedMap<QString, std::vector<drawing::rezy::Rozsah>> useky_pasnic(const Ciary& segs, const Prevod& fx,
                                                                           const Prevod& fy, double h, double tf,
                                                                           const std::vector<double>& zlomy_k,
                                                                           double tol) {
    base::OrderedMap<QString, std::vector<drawing::rezy::Rozsah>> out;
    for (const auto& [kluc, yf] : pasnice(h, tf)) {
        std::vector<std::pair<double, double>> kusy;
        for (const Ciara& c : segs)
            if (ciara_pasnice(c, fy, yf, tol)) kusy.emplace_back(std::min(c.x1, c.x2), std::max(c.x1, c.x2));
        // Joining looks at the last stretch alone, so the pieces must come in ascending order.
        std::sort(kusy.begin(), kusy.end());
        std::vector<std::pair<double, double>> spoj;
        for (const auto& [a, b] : kusy) {
            if (!spoj.empty()) {
                double& e = spoj.back().second;
                bool pripoj = a <= e + 0.05;
                // zlomy_k is read in pairs, the end before a break and the start after it. With 40
                // and 45 in it, pieces 0–40 and 45–90 become one stretch 0–90.
                for (size_t j = 0; !pripoj && j + 1 < zlomy_k.size(); j += 2)
                    pripoj = std::abs(e - zlomy_k[j]) < 0.05 && std::abs(a - zlomy_k[j + 1]) < 0.05;
                if (pripoj) {
                    // A piece lying within the stretch must not shorten it.
                    e = std::max(e, b);
                    continue;
                }
            }
            spoj.emplace_back(a, b);
        }
        std::vector<drawing::rezy::Rozsah> useky;
        for (const auto& [s, e] : spoj) {
            const std::optional<double> xs = fx(s), xe = fx(e);
            // A stretch with an end that fx cannot convert is dropped whole.
            if (xs && xe) useky.emplace_back(*xs, *xe);
        }
        if (!useky.empty()) out.insert_or_assign(kluc, std::move(useky));
    }
    return out;
}

}  // namespace drawing::prevod
