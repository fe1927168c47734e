// The quiet-risk rule on hole positions measured from the drawing: its own
// unit, beside the view maps it reads.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include <QSet>

#include "base/py/pynum.hpp"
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

// The finite numbers of a view map's list `k`, added to `v`; a damaged entry
// of the map is passed over.
void pridaj_cisla(const base::Json& m, const char* k, std::vector<double>& v) {
    if (const auto it = m.find(k); it != m.end() && it->is_array())
        for (const base::Json& x : *it)
            if (x.is_number() && std::isfinite(x.get<double>())) v.push_back(x.get<double>());
}

// The places a view map's circles and arcs give a dimension's foot, added
// to xs (along the view) and ys (across it): each circle's centre and its
// edges both ways, each arc's centre, ends and the edges of its circle.
void pridaj_kruhy_a_obluky(const base::Json& m, std::vector<double>& xs, std::vector<double>& ys) {
    if (const auto it = m.find("kruhy"); it != m.end() && it->is_array())
        for (const base::Json& k : *it)
            if (k.is_array() && k.size() >= 3 && k.at(0).is_number() && k.at(1).is_number() && k.at(2).is_number()) {
                const double cx = k.at(0).get<double>(), cy = k.at(1).get<double>(), rr = k.at(2).get<double>();
                xs.insert(xs.end(), {cx, cx - rr, cx + rr}), ys.insert(ys.end(), {cy, cy - rr, cy + rr});
            }
    if (const auto it = m.find("obluky"); it != m.end() && it->is_array())
        for (const base::Json& k : *it) {
            if (!k.is_array() || k.size() < 5) continue;
            bool ok = true;
            for (const base::Json& x : k) ok = ok && x.is_number();
            if (!ok) continue;
            const double cx = k.at(0).get<double>(), cy = k.at(1).get<double>(), rr = k.at(2).get<double>();
            xs.push_back(cx), ys.push_back(cy);
            for (const int i : {3, 4}) {
                const double a = k.at(static_cast<std::size_t>(i)).get<double>() * std::numbers::pi / 180;
                xs.push_back(cx + rr * std::cos(a)), ys.push_back(cy + rr * std::sin(a));
            }
            xs.insert(xs.end(), {cx - rr, cx + rr}), ys.insert(ys.end(), {cy - rr, cy + rr});
        }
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
            const std::optional<double> xk = drawing::diery::kresba_x(m, d.x, d.y);
            if (!xk) continue;
            const double yk = drawing::diery::kresba_y(m, d.x, d.y);
            const double tol = std::max(0.6 / s, 0.01);
            const double y0 = m.value("Y0", 0.0), y1 = m.value("Y1", 0.0);
            if (yk < std::min(y0, y1) - tol || yk > std::max(y0, y1) + tol) continue;
            videna = true;
            if (mierka == 0.0) mierka = s;
            // A part turned from its view: the horizontal dimensions give its y.
            const bool otocena = drawing::diery::mapa_otocena(m);
            for (const base::Json& k : m.at("koty")) {
                if (!k.is_array() || k.size() < 3 || !k.at(2).is_array()) continue;
                const bool vodorovna = k.at(1).get<bool>();
                for (const base::Json& p : k.at(2)) {
                    const double v = p.get<double>();
                    if (vodorovna && std::fabs(v - *xk) <= tol) (otocena ? y_kota : x_kota) = true;
                    if (!vodorovna && std::fabs(v - yk) <= tol) (otocena ? x_kota : y_kota) = true;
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

QStringList _kota_vedla_diery(const Vysledok& r) {
    QStringList out;
    for (const base::Json& m : r.mapa) {
        if (!m.is_object() || !m.contains("koty") || !m.contains("segs") || !m.contains("s") ||
            !m.contains("ciary_x") || !m.contains("ciary_y"))
            continue;
        const auto pl = m.find("plocha");
        if (pl == m.end() || !pl->is_string()) continue;
        const double s = m.at("s").get<double>();
        if (!(s > 0) || !std::isfinite(s)) continue;
        const double tol = std::max(0.6 / s, 0.01);
        std::vector<double> xs, ys;
        pridaj_cisla(m, "ciary_x", xs);
        pridaj_cisla(m, "ciary_y", ys);
        pridaj_cisla(m, "diery_x", xs);
        pridaj_cisla(m, "diery_y", ys);
        // A cut-out's or a hole's edge is a place a dimension ends on.
        pridaj_kruhy_a_obluky(m, xs, ys);
        const auto pri = [&](const std::vector<double>& v, double q) {
            return std::any_of(v.begin(), v.end(), [&](double w) { return std::fabs(w - q) <= tol; });
        };
        // The line ends alone, and the centres of the view's circles of a
        // hole's diameter (along the view or across it).
        std::vector<double> ciary_x, ciary_y;
        pridaj_cisla(m, "ciary_x", ciary_x);
        pridaj_cisla(m, "ciary_y", ciary_y);
        const auto stredy_velkosti = [&](double priemer, bool vodorovna) {
            std::vector<double> out;
            if (const auto it = m.find("kruhy"); it != m.end() && it->is_array())
                for (const base::Json& k : *it)
                    if (k.is_array() && k.size() >= 3 && k.at(0).is_number() && k.at(1).is_number() &&
                        k.at(2).is_number() && std::fabs(2 * k.at(2).get<double>() * s - priemer) <= 0.6)
                        out.push_back(k.at(vodorovna ? 0 : 1).get<double>());
            return out;
        };
        // The feet of the view's dimensions, each with its dimension's text:
        // all of them, and those that meet no line end, hole or circle of
        // the view.
        struct Patka {
            double v;
            bool vodorovna;
            QString kota;
        };
        std::vector<Patka> prazdne, vsetky_patky;
        for (const base::Json& k : m.at("koty")) {
            if (!k.is_array() || k.size() < 3 || !k.at(2).is_array() || !k.at(1).is_boolean()) continue;
            const bool vodorovna = k.at(1).get<bool>();
            const QString text = k.at(0).is_string()   ? QString::fromStdString(k.at(0).get<std::string>())
                                 : k.at(0).is_number() ? _g(k.at(0).get<double>())
                                                       : QString();
            for (const base::Json& p : k.at(2)) {
                if (!p.is_number()) continue;
                const double v = p.get<double>();
                vsetky_patky.push_back({v, vodorovna, text});
                if (!pri(vodorovna ? xs : ys, v)) prazdne.push_back({v, vodorovna, text});
            }
        }
        const bool hore = m.value("ref", std::string()) == "hore";
        const bool otocena = drawing::diery::mapa_otocena(m);
        for (const auto& d : r.diery) {
            if (!std::isfinite(d.x) || !std::isfinite(d.y) || !mapa_ukazuje(pl->get<std::string>(), d.plocha)) continue;
            const std::optional<double> xk = drawing::diery::kresba_x(m, d.x, d.y);
            if (!xk) continue;
            const double yk = drawing::diery::kresba_y(m, d.x, d.y);
            const double y0 = m.value("Y0", 0.0), y1 = m.value("Y1", 0.0);
            if (yk < std::min(y0, y1) - tol || yk > std::max(y0, y1) + tol) continue;
            for (const bool vodorovna : {true, false}) {
                const double q = vodorovna ? *xk : yk;
                const bool okotovana = std::any_of(vsetky_patky.begin(), vsetky_patky.end(), [&](const Patka& p) {
                    return p.vodorovna == vodorovna && std::fabs(p.v - q) <= tol;
                });
                if (okotovana) continue;
                // A foot that meets nothing within the hole's diameter (and
                // at least 10 mm) of the hole no dimension gives: the sheet
                // states the place by the dimension and draws the hole
                // elsewhere.
                const auto najblizsia_z = [&](const std::vector<Patka>& patky, double dosah) {
                    const Patka* naj = nullptr;
                    for (const Patka& p : patky)
                        if (p.vodorovna == vodorovna && std::fabs(p.v - q) * s <= dosah &&
                            (!naj || std::fabs(p.v - q) < std::fabs(naj->v - q)))
                            naj = &p;
                    return naj;
                };
                // A foot inside the hole's circle, within an eighth of its
                // diameter off its centre: the sheet states the hole's place
                // there and draws it beside. A foot further out may stand on
                // the hole's edge (a cut-out dimensioned to its edges) or end
                // another span that crosses the hole (a flange's thickness).
                const double dosah = std::max(d.d, 10.0) + 1e-6;
                const Patka* najblizsia = najblizsia_z(prazdne, dosah);
                const bool okruhla = !(std::fabs(d.slot) > 0) && !(std::fabs(d.slot_y) > 0);
                const Patka* v_diere = najblizsia || !okruhla ? nullptr : najblizsia_z(vsetky_patky, d.d / 8);
                // A foot inside the hole within a quarter of its diameter off
                // its centre, at the centres of the view's other circles of
                // its size: the place of a row (a column) of like holes, the
                // hole drawn off it. A foot that also meets a line end may
                // end another span, and is passed; one further out may be a
                // neighbour's own, beside a hole no dimension places.
                const Patka* v_rade = nullptr;
                std::vector<Patka> radu;
                if (!najblizsia && !v_diere && okruhla) {
                    for (const Patka& p : vsetky_patky)
                        if (p.vodorovna == vodorovna && std::fabs(p.v - q) * s <= d.d / 4 &&
                            !pri(vodorovna ? ciary_x : ciary_y, p.v) && pri(stredy_velkosti(d.d, vodorovna), p.v))
                            radu.push_back(p);
                    v_rade = najblizsia_z(radu, d.d / 4);
                }
                if (!najblizsia && !v_diere && !v_rade) continue;
                const Patka& p = najblizsia ? *najblizsia : v_diere ? *v_diere : *v_rade;
                // The part's coordinate the drawing's axis measures: turned
                // from its view, the horizontal gives its y (W − x of the
                // view), the vertical its x.
                const bool po_x = vodorovna != otocena;
                const double kresba = po_x ? d.x : d.y;
                const double smer = vodorovna ? (otocena ? -1.0 : 1.0) : (hore ? -1.0 : 1.0);
                const double kotou = kresba + (p.v - q) * s * smer;
                const QString os = po_x ? u"x"_s : u"y"_s;
                out << u"diera Ø"_s + _g(d.d) + u": poloha "_s + os + u" "_s + _g(base::py::round(kresba, 1)) +
                           u" z výkresu nie je na kóte, kóta „"_s + p.kota + u"“ končí pri "_s + os + u" "_s +
                           _g(base::py::round(kotou, 1)) +
                           (najblizsia ? u", kde nie je nič"_s
                            : v_diere  ? u" v tej diere mimo jej stredu"_s
                                       : u" pri stredoch ďalších dier Ø"_s + _g(d.d) + u" (rad dier)"_s) +
                           u" — výkres si odporuje (diera posunutá z kóty?), ručne"_s;
            }
        }
    }
    return out;
}

QStringList _kota_bez_predmetu(const Vysledok& r) {
    QStringList out;
    for (const base::Json& m : r.mapa) {
        if (!m.is_object() || !m.contains("koty") || !m.contains("s") || !m.contains("ciary_x") ||
            !m.contains("ciary_y") || !m.at("koty").is_array() || m.at("koty").empty())
            continue;
        const auto pl = m.find("plocha");
        if (pl == m.end() || !pl->is_string()) continue;
        const double s = m.at("s").get<double>();
        if (!(s > 0) || !std::isfinite(s)) continue;
        const double tol = std::max(0.6 / s, 0.01);
        // What the view draws, along it (x) and across it (y).
        std::vector<double> xs, ys;
        pridaj_cisla(m, "ciary_x", xs);
        pridaj_cisla(m, "ciary_y", ys);
        pridaj_cisla(m, "diery_x", xs);
        pridaj_cisla(m, "diery_y", ys);
        pridaj_cisla(m, "znacky0_x", xs);
        pridaj_cisla(m, "znacky0_y", ys);
        if (xs.empty() || ys.empty()) continue;
        const auto [x_lo, x_hi] = std::minmax_element(xs.begin(), xs.end());
        const auto [y_lo, y_hi] = std::minmax_element(ys.begin(), ys.end());
        // The part's axes along and across the view.
        xs.push_back((*x_lo + *x_hi) / 2), ys.push_back((*y_lo + *y_hi) / 2);
        pridaj_kruhy_a_obluky(m, xs, ys);
        // Bend lines: the heights of those along the view, the places of
        // those across it.
        if (const auto it = m.find("ciary_ohybu"); it != m.end() && it->is_array() && it->size() == 2)
            for (const std::size_t j : {std::size_t{0}, std::size_t{1}})
                if (it->at(j).is_array())
                    for (const base::Json& x : it->at(j))
                        if (x.is_number()) (j == 0 ? ys : xs).push_back(x.get<double>());
        // The holes the record writes, where this view draws them.
        const bool otocena = drawing::diery::mapa_otocena(m);
        for (const auto& d : r.diery) {
            if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.d)) continue;
            const std::optional<double> xk = drawing::diery::kresba_x(m, d.x, d.y);
            if (!xk) continue;
            // A part turned from its view: its slots along y lie along the view.
            const double sx_ = otocena ? d.slot_y : d.slot, sy_ = otocena ? d.slot : d.slot_y;
            const double pol = d.d / 2 / s, slot = std::isfinite(sx_) ? sx_ / 2 / s : 0.0;
            for (const double dx : {0.0, -slot, slot}) xs.insert(xs.end(), {*xk + dx, *xk + dx - pol, *xk + dx + pol});
            if (!mapa_ukazuje(pl->get<std::string>(), d.plocha)) continue;
            const double yk = drawing::diery::kresba_y(m, d.x, d.y);
            const double sy = std::isfinite(sy_) ? sy_ / 2 / s : 0.0;
            for (const double dy : {0.0, -sy, sy}) ys.insert(ys.end(), {yk + dy, yk + dy - pol, yk + dy + pol});
        }
        // The corners of the outlines and cut-outs the record writes: along
        // the part on every face, across it on the faces this view shows.
        const auto rohy = [&](const QString& f, const drawing::diery::Obrys& o) {
            const bool ukazuje = mapa_ukazuje(pl->get<std::string>(), f);
            for (const drawing::diery::Bod& b : o) {
                if (!std::isfinite(b.x) || !std::isfinite(b.y)) continue;
                if (const std::optional<double> xk = drawing::diery::kresba_x(m, b.x, b.y)) xs.push_back(*xk);
                if (ukazuje) ys.push_back(drawing::diery::kresba_y(m, b.x, b.y));
            }
        };
        for (const auto& [f, o] : r.ak) rohy(f, o);
        for (const auto& [f, l] : r.ak_dalsie)
            for (const drawing::diery::Obrys& o : l) rohy(f, o);
        for (const auto& [f, l] : r.ik)
            for (const drawing::diery::Obrys& o : l) rohy(f, o);
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        const auto pri = [&](const std::vector<double>& v, double q) {
            const auto it = std::lower_bound(v.begin(), v.end(), q - tol);
            return it != v.end() && *it <= q + tol;
        };
        const QString vid = m.contains("vid") && m.at("vid").is_string()
                                ? QString::fromStdString(m.at("vid").get<std::string>())
                                : QString();
        for (const base::Json& k : m.at("koty")) {
            if (!k.is_array() || k.size() < 3 || !k.at(2).is_array() || !k.at(1).is_boolean()) continue;
            const bool vodorovna = k.at(1).get<bool>();
            bool meria = false, paty = false;
            for (const base::Json& p : k.at(2)) {
                if (!p.is_number() || !std::isfinite(p.get<double>())) continue;
                paty = true;
                meria = meria || pri(vodorovna ? xs : ys, p.get<double>());
            }
            if (!paty || meria) continue;
            const QString text = k.at(0).is_string()   ? QString::fromStdString(k.at(0).get<std::string>())
                                 : k.at(0).is_number() ? _g(k.at(0).get<double>())
                                                       : QString();
            out << (vid.isEmpty() ? QString() : u"pohľad "_s + vid + u": "_s) + u"kóta „"_s + text +
                       (vodorovna ? u"“ pozdĺž dielu"_s : u"“ naprieč dielu"_s) +
                       u" nemeria nič, čo pohľad kreslí (žiadna hrana, diera ani os dielu pri jej koncoch) — overiť"_s;
        }
    }
    return out;
}

}  // namespace drawing::tiche_riziko
