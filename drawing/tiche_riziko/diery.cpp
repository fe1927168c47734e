// The quiet-risk rule on hole positions measured from the drawing: its own
// unit, beside the view maps it reads.

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <QSet>

#include "drawing/diery/posuny.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"

namespace drawing::tiche_riziko {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

namespace {

// Whether a map of face `m` shows a hole of face `f`: the same face, a
// flange view ("p") its flanges, a hollow section's front view ("f") its
// front and back walls.
bool mapa_ukazuje(const std::string& m, const QString& f) {
    if (m == f.toStdString()) return true;
    if (m == "p") return f == u"o"_s || f == u"u"_s;
    if (m == "f") return f == u"v"_s || f == u"h"_s;
    return false;
}

}  // namespace

QStringList _pravidlo_diery_bez_koty(const Vysledok& r) {
    // Per diameter, scale and the coordinates no dimension gives, in the
    // order first met: the places of the holes, each once.
    struct Skupina {
        QString d, co, mierka;
        QStringList miesta;
        QSet<QString> uz;
    };
    std::vector<Skupina> skupiny;
    std::map<std::tuple<QString, QString, QString>, std::size_t> index;
    for (const auto& d : r.diery) {
        if (!std::isfinite(d.x) || !std::isfinite(d.y)) continue;
        bool videna = false, x_kota = false, y_kota = false;
        double mierka = 0.0;
        for (const base::Json& m : r.mapa) {
            if (!m.is_object() || !m.contains("koty") || !m.contains("segs") || !m.contains("s")) continue;
            const auto pl = m.find("plocha");
            if (pl == m.end() || !pl->is_string() || !mapa_ukazuje(pl->get<std::string>(), d.plocha)) continue;
            const double s = m.at("s").get<double>();
            if (!(s > 0) || !std::isfinite(s)) continue;
            const std::optional<double> xk = drawing::diery::kresba_x(m, d.x);
            if (!xk) continue;
            const double yk = drawing::diery::kresba_y(m, d.y);
            const double tol = std::max(0.6 / s, 0.01);
            const double y0 = m.value("Y0", 0.0), y1 = m.value("Y1", 0.0);
            if (yk < std::min(y0, y1) - tol || yk > std::max(y0, y1) + tol) continue;
            videna = true;
            if (mierka == 0.0) mierka = s;
            for (const base::Json& k : m.at("koty")) {
                if (!k.is_array() || k.size() < 3 || !k.at(2).is_array()) continue;
                const bool vodorovna = k.at(1).get<bool>();
                for (const base::Json& p : k.at(2)) {
                    const double v = p.get<double>();
                    if (vodorovna && std::fabs(v - *xk) <= tol) x_kota = true;
                    if (!vodorovna && std::fabs(v - yk) <= tol) y_kota = true;
                }
            }
            if (x_kota && y_kota) break;
        }
        if (!videna || (x_kota && y_kota)) continue;
        QStringList suradnice, co;
        if (!x_kota) suradnice << u"x "_s + _g(d.x), co << u"x"_s;
        if (!y_kota) suradnice << u"y "_s + _g(d.y), co << u"y"_s;
        const std::tuple kluc{_g(d.d), co.join(u", "_s), _g(mierka)};
        auto [it, nova] = index.try_emplace(kluc, skupiny.size());
        if (nova) skupiny.push_back({std::get<0>(kluc), std::get<1>(kluc), std::get<2>(kluc), {}, {}});
        Skupina& s = skupiny[it->second];
        const QString miesto = suradnice.join(u", "_s);
        if (!s.uz.contains(miesto)) s.uz.insert(miesto), s.miesta << miesto;
    }
    // Up to ten holes of a kind each by its place; more of them (a
    // perforated plate's) in one warning with their number and the first
    // place.
    QStringList out;
    for (const Skupina& s : skupiny) {
        const QString koniec = u" odmeraná z výkresu 1:"_s + s.mierka + u", nie z kóty"_s;
        if (s.miesta.size() <= 10) {
            for (const QString& m : s.miesta) out << u"diera Ø"_s + s.d + u": poloha "_s + m + koniec + u" — overiť"_s;
            continue;
        }
        out << QString::number(s.miesta.size()) + u" dier Ø"_s + s.d + u": poloha "_s + s.co + koniec + u" (prvá "_s +
                   s.miesta.front() + u") — overiť"_s;
    }
    return out;
}

}  // namespace drawing::tiche_riziko
