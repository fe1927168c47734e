#include "flat/plochy/natocenie.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/py/pynum.hpp"

namespace flat::plochy {

std::optional<drawing::diery::NatocenieObrysu> natocenie_prvkov(const Prvky& prvky, double mierka) {
    if (!std::isfinite(mierka) || mierka <= 0.0) return std::nullopt;
    std::vector<drawing::diery::HranaObrysu> hrany;
    std::vector<drawing::diery::OblukObrysu> obluky;
    for (const Prvok& p : prvky) {
        if (p.ako<PrvokE>()) return std::nullopt;
        if (!p.plna()) continue;
        if (const auto* l = p.ako<PrvokL>()) {
            hrany.push_back({l->x1 * mierka, l->y1 * mierka, l->x2 * mierka, l->y2 * mierka});
        } else if (const auto* a = p.ako<PrvokA>()) {
            double rozp = base::py::floor_mod(a->a1 - a->a0, 360.0);
            if (rozp == 0.0) rozp = 360.0;
            obluky.push_back(
                {a->cx * mierka, a->cy * mierka, a->r * mierka, base::py::radians(a->a0), base::py::radians(rozp)});
        } else if (const auto* k = p.ako<PrvokK>()) {
            const std::vector<Bod>& b = k->body();
            for (size_t i = 1; i < b.size(); ++i)
                hrany.push_back({b[i - 1].x * mierka, b[i - 1].y * mierka, b[i].x * mierka, b[i].y * mierka});
        }
    }
    return drawing::diery::natocenie_obrysu(hrany, obluky);
}

bool otoc_na_dlzku(drawing::diery::Vysledok& r, const QString& prof) {
    if (!r.ka.empty() || r.ciary_ohybu || r.okop_mitra) return false;
    for (const base::Json& m : r.mapa)
        if (m.is_object() && (m.contains("obrat_x") || m.contains("otocena_w"))) return false;
    const double W = r.dlzka;
    for (base::Json& m : r.mapa)
        if (m.is_object() && !m.empty()) m["otocena_w"] = W;
    auto obrys = [W](const drawing::diery::Obrys& o) {
        drawing::diery::Obrys n;
        for (const drawing::diery::Bod& b : o) {
            drawing::diery::Bod t = b;
            t.x = base::py::round(b.y, 2) + 0.0;
            t.y = base::py::round(W - b.x, 2) + 0.0;
            n.push_back(t);
        }
        const auto od =
            std::min_element(n.begin(), n.end(), [](const drawing::diery::Bod& a, const drawing::diery::Bod& b) {
                return std::pair{a.y, a.x} < std::pair{b.y, b.x};
            });
        std::rotate(n.begin(), od, n.end());
        return n;
    };
    for (auto& [f, o] : r.ak) o = obrys(o);
    for (auto& [f, l] : r.ak_dalsie)
        for (drawing::diery::Obrys& o : l) o = obrys(o);
    for (auto& [f, l] : r.ik)
        for (drawing::diery::Obrys& o : l) o = obrys(o);
    for (drawing::diery::Diera& d : r.diery) {
        const double x = d.x;
        d.x = base::py::round(d.y, 2) + 0.0;
        d.y = base::py::round(W - x, 2) + 0.0;
        std::swap(d.slot, d.slot_y);
        if (d.slot_uhol) d.slot_uhol = base::py::round(base::py::floor_mod(*d.slot_uhol - 90.0, 180.0), 2) + 0.0;
    }
    r.dlzka = r.h;
    r.h = W;
    r.profil = prof;
    return true;
}

}  // namespace flat::plochy
