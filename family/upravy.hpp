#pragma once
// Edits of a finished part record before its NC1 is written.
//
// The DSTV position. The drawing readers build a record as the part is
// drawn: x from the left end of the front view, the web's y from the view's
// bottom edge, the flanges named by where they lie in the front view. A
// channel or an angle is often drawn in another pose than the one DSTV
// expects (a channel with its flanges toward the viewer, an angle with its
// heel down and the other leg toward the viewer); the readers then leave a
// side record (`strana`) saying from which side the front view is drawn,
// and this step turns the part into the DSTV position from it:
//   - a channel seen from its back is turned about its own axis: the web's
//     y becomes h − y, the flanges change places (o ↔ u, their y from the
//     back stays), the web's cut angles change sign;
//   - an angle that lies end for end against the DSTV position (heel down
//     with the leg away, heel up with the leg toward the viewer) is reversed
//     along its length: x becomes L − x on every face, the start and end cut
//     angles change places and sign, and every view map is marked with the
//     part length ("obrat_x") so that places named in the NC1 are still
//     found on the drawing. The heel's edge itself the readers already take
//     as the faces' y = 0.
// The change reaches holes, slots, outer and inner contours, the header
// angles and the view maps alike, once, and a note says what was done.
//
// A pose the record cannot tell (no sign, or signs that disagree) is never
// guessed: when turning the part would change its NC1, the record gets an
// error for manual handling; when the part is symmetric, so that either pose
// gives the same NC1, only a message says so.
//
// The record is any type with the members of the drawing converter's part
// record (`kod`, `strana`, `dlzka`, `h`, `diery`, `ak`, `ak_dalsie`, `ik`,
// `uhly`, `mapa` and the message lists).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"

namespace family::upravy {

// Marks every non-empty view map as reversed end to end: "obrat_x" = the
// part length (an empty map stays empty: it stands for no map).
void oznac_obrat(std::vector<base::Json>& mapy, double dlzka);

// The messages of the DSTV position step.
inline const QString U_STRANA_NEZISTENA = QStringLiteral("U: nezistené, z ktorej strany je čelný pohľad");
inline const QString L_RAMENO_NEZISTENE =
    QStringLiteral("L: nezistené, či druhé rameno smeruje k pozorovateľovi alebo od neho");
inline const QString POLOHA_DSTV = QStringLiteral("poloha DSTV: ");

// The view maps of a part turned about its own axis: the web's heights are
// measured from its other edge ("ref"), and a flange view now shows the
// other flange as its near one ("zhora").
void otoc_mapy_okolo_osi(std::vector<base::Json>& mapy);

// One contour mirrored and run the other way, so that a mirrored outline
// stays counter-clockwise: point k of the result stands where point n − 1 − k
// of `pts` stood, its x and y passed through `fx` and `fy`. The radius and
// the bevel of a point belong to the edge from it to the next point, so
// point k takes the edge values of point (n − 2 − k) mod n, the one whose
// edge it now starts; a radius keeps its sign (the mirror and the reversal
// each turn the sense of the arc). A closing point that repeats the first
// one is dropped first, and the result is open. Points without edge values
// stay without them. `pts` is not changed.
template <class Obrys, class Fx, class Fy>
Obrys _obrat_ak(const Obrys& pts, Fx fx, Fy fy) {
    std::size_t n = pts.size();
    if (n >= 2 && std::fabs(pts[n - 1].x - pts[0].x) <= 1e-6 && std::fabs(pts[n - 1].y - pts[0].y) <= 1e-6) --n;
    Obrys out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        auto q = pts[(2 * n - 2 - k) % n];  // the edge values
        const auto& p = pts[n - 1 - k];
        const double x = fx(p.x), y = fy(p.y);
        q.x = x + 0.0;
        q.y = y + 0.0;
        out.push_back(std::move(q));
    }
    return out;
}

namespace detail {

// The pose turns.
enum class Otocenie {
    os_kusu,  // about the part's own axis: web y → h − y, o ↔ u
    po_dlzke  // end for end: x → L − x on every face
};

inline QString vymen_pasnicu(const QString& f) {
    if (f == QLatin1String("o")) return QStringLiteral("u");
    if (f == QLatin1String("u")) return QStringLiteral("o");
    return f;
}

inline double uhol_zrkadlo(double u) {
    const double v = std::fmod(180.0 - u, 180.0);
    return (v < 0 ? v + 180.0 : v) + 0.0;
}

// The same ring started at its lowest, then leftmost corner.
template <class Obrys>
Obrys od_najnizsieho(Obrys o) {
    std::size_t prvy = 0;
    for (std::size_t i = 1; i < o.size(); ++i) {
        const auto& a = o[i];
        const auto& p = o[prvy];
        if (a.y < p.y - 1e-9 || (std::fabs(a.y - p.y) <= 1e-9 && a.x < p.x - 1e-9)) prvy = i;
    }
    std::rotate(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(prvy), o.end());
    return o;
}

// One contour mirrored by `fx`, `fy` (x and y of its face) through
// _obrat_ak, then started at its lowest, then leftmost corner.
template <class Obrys, class Fx, class Fy>
Obrys zrkadli_obrys(const Obrys& o, Fx fx, Fy fy) {
    return od_najnizsieho(_obrat_ak(o, fx, fy));
}

// The record turned into the other pose, in place (messages untouched).
template <class Zaznam>
void otoc(Zaznam& r, Otocenie t) {
    const double L = r.dlzka, h = r.h;
    const bool po_dlzke = t == Otocenie::po_dlzke;
    for (auto& d : r.diery) {
        if (po_dlzke) {
            d.x = L - d.x + 0.0;
        } else if (d.plocha == QLatin1String("v")) {
            d.y = h - d.y + 0.0;
        } else {
            d.plocha = vymen_pasnicu(d.plocha);
        }
        if (!po_dlzke) d.strana = vymen_pasnicu(d.strana);
        if (d.slot_uhol && (po_dlzke || d.plocha == QLatin1String("v"))) d.slot_uhol = uhol_zrkadlo(*d.slot_uhol);
    }
    // Outlines of one face: mirrored along x on every face, or across the
    // web's height; a flange's outline only changes its name.
    auto obrys_plochy = [&](auto& o, const QString& f) {
        const auto ako_je = [](double v) { return v; };
        if (po_dlzke) o = zrkadli_obrys(o, [&](double x) { return L - x; }, ako_je);
        else if (f == QLatin1String("v")) o = zrkadli_obrys(o, ako_je, [&](double y) { return h - y; });
    };
    for (auto& [f, o] : r.ak) obrys_plochy(o, f);
    for (auto& [f, l] : r.ak_dalsie)
        for (auto& o : l) obrys_plochy(o, f);
    for (auto& [f, l] : r.ik)
        for (auto& o : l) obrys_plochy(o, f);
    if (!po_dlzke) {
        for (auto& [f, o] : r.ak) f = vymen_pasnicu(f);
        for (auto& [f, l] : r.ak_dalsie) f = vymen_pasnicu(f);
        for (auto& [f, l] : r.ik) f = vymen_pasnicu(f);
    }
    // Header angles: web start, web end, flange start, flange end, each the
    // slope of its end's cut plane along the part.
    auto& u = r.uhly;
    if (po_dlzke) u = {-u[1] + 0.0, -u[0] + 0.0, -u[3] + 0.0, -u[2] + 0.0};
    else u = {-u[0] + 0.0, -u[1] + 0.0, u[2], u[3]};
    if (po_dlzke) oznac_obrat(r.mapa, L);
    else otoc_mapy_okolo_osi(r.mapa);
}

// Whether two records carry the same holes, contours and angles (places to
// 0.5 mm, contour corners to 0.05 mm); a face's outline that is the whole
// plain rectangle counts as no outline.
template <class Zaznam>
bool rovnake_nc1(const Zaznam& a, const Zaznam& b) {
    for (std::size_t i = 0; i < a.uhly.size(); ++i)
        if (std::fabs(a.uhly[i] - b.uhly[i]) > 0.01) return false;
    auto blizko = [](double p, double q, double tol) { return std::fabs(p - q) <= tol; };
    // Holes: each of one record has its match in the other.
    auto diery_v = [&](const Zaznam& x, const Zaznam& y) {
        if (x.diery.size() != y.diery.size()) return false;
        for (const auto& d : x.diery) {
            const bool ma = std::any_of(y.diery.begin(), y.diery.end(), [&](const auto& e) {
                return e.plocha == d.plocha && e.strana == d.strana && blizko(e.x, d.x, 0.5) && blizko(e.y, d.y, 0.5) &&
                       blizko(e.d, d.d, 0.1) && blizko(e.slot, d.slot, 0.1) && blizko(e.slot_y, d.slot_y, 0.1) &&
                       e.slot_uhol.has_value() == d.slot_uhol.has_value() &&
                       (!e.slot_uhol || blizko(*e.slot_uhol, *d.slot_uhol, 0.5)) && e.zavit == d.zavit &&
                       e.zahlbenie.has_value() == d.zahlbenie.has_value();
            });
            if (!ma) return false;
        }
        return true;
    };
    if (!diery_v(a, b) || !diery_v(b, a)) return false;
    // Contours, each started at its lowest, then leftmost corner.
    auto rovnake_obrysy = [&](const auto& p, const auto& q) {
        if (p.size() != q.size()) return false;
        const auto np = od_najnizsieho(p), nq = od_najnizsieho(q);
        for (std::size_t i = 0; i < np.size(); ++i)
            if (!blizko(np[i].x, nq[i].x, 0.05) || !blizko(np[i].y, nq[i].y, 0.05) ||
                !blizko(np[i].r.value_or(0.0), nq[i].r.value_or(0.0), 0.05))
                return false;
        return true;
    };
    auto cely_obdlznik = [&](const auto& o, const QString& f) {
        const double w = (f == QLatin1String("v") || f == QLatin1String("h")) ? a.h : a.b;
        if (o.empty()) return true;
        for (const auto& p : o)
            if (!((blizko(p.x, 0, 0.05) || blizko(p.x, a.dlzka, 0.05)) && (blizko(p.y, 0, 0.05) || blizko(p.y, w, 0.05))))
                return false;
        return o.size() <= 4;
    };
    auto ak_v = [&](const Zaznam& x, const Zaznam& y) {
        for (const auto& [f, o] : x.ak) {
            if (cely_obdlznik(o, f)) continue;
            const auto* p = y.ak.get(f);
            if (!p || !rovnake_obrysy(o, *p)) return false;
        }
        return true;
    };
    if (!ak_v(a, b) || !ak_v(b, a)) return false;
    auto zoznamy_v = [&](const auto& x, const auto& y) {
        for (const auto& [f, l] : x) {
            std::size_t n = 0;
            for (const auto& o : l)
                if (!o.empty()) ++n;
            if (n == 0) continue;
            const auto* m = y.get(f);
            if (!m) return false;
            for (const auto& o : l) {
                if (o.empty()) continue;
                if (std::none_of(m->begin(), m->end(), [&](const auto& p) { return rovnake_obrysy(o, p); })) return false;
            }
        }
        return true;
    };
    return zoznamy_v(a.ik, b.ik) && zoznamy_v(b.ik, a.ik) && zoznamy_v(a.ak_dalsie, b.ak_dalsie) &&
           zoznamy_v(b.ak_dalsie, a.ak_dalsie);
}

template <class Strana>
QString znaky_textom(const Strana& s) {
    QStringList z;
    for (const auto& [k, v] : s.znaky) z << k + QStringLiteral(": ") + v;
    return z.join(QStringLiteral(", "));
}

}  // namespace detail

// Puts a record without errors into the DSTV position, in place.
template <class Zaznam>
void do_polohy_dstv(Zaznam& r) {
    using detail::Otocenie;
    const bool kanal = r.kod == QLatin1String("U"), uholnik = r.kod == QLatin1String("L");
    if (!kanal && !uholnik) return;
    const auto& s = r.strana;
    const QString znaky = s ? detail::znaky_textom(*s) : QString();
    const QString v_zatvorke = znaky.isEmpty() ? QString() : QStringLiteral(" (") + znaky + QStringLiteral(")");
    const std::optional<bool> zaver = !s ? std::nullopt : kanal ? s->od_chrbta : s->zrkadlit_x;
    const Otocenie t = kanal ? Otocenie::os_kusu : Otocenie::po_dlzke;
    if (zaver) {
        if (!*zaver) return;
        detail::otoc(r, t);
        r.info << POLOHA_DSTV +
                      (kanal ? QStringLiteral("U kreslený od chrbta") + v_zatvorke +
                                   QStringLiteral(" — otočený okolo svojej osi: y stojiny → h − y, pásnice o ↔ u")
                             : QStringLiteral("L kreslený obrátene") + v_zatvorke +
                                   QStringLiteral(" — otočený koncom na začiatok: x → L − x")) +
                      QStringLiteral("; miesta v ostatných správach sú podľa výkresu");
        return;
    }
    // The pose is not known: whether it matters is seen by turning a copy.
    Zaznam otoceny = r;
    detail::otoc(otoceny, t);
    const bool jedno = detail::rovnake_nc1(r, otoceny);
    if (kanal) {
        const QString dovod = s && s->rozpor ? QStringLiteral(" — znaky si odporujú") + v_zatvorke
                                             : QStringLiteral(" — výkres to neukazuje (čiary pásnic v čelnom pohľade ani "
                                                              "pohľad na pásnicu pod ním či nad ním)");
        if (jedno)
            r.varovania << U_STRANA_NEZISTENA + dovod +
                               QStringLiteral("; kus je súmerný okolo svojej osi, NC1 je v oboch polohách rovnaké");
        else
            r.kontrola << U_STRANA_NEZISTENA + dovod +
                              QStringLiteral("; diery a obrysy stojiny by mohli byť zrkadlené (y → h − y) a pásnice "
                                             "zamenené — ručne");
    } else {
        const QString dovod = QStringLiteral(" — čiara hrúbky druhého ramena v čelnom pohľade nie je") + v_zatvorke;
        if (jedno)
            r.info << L_RAMENO_NEZISTENE + dovod + QStringLiteral("; kus je súmerný po dĺžke, NC1 je v oboch polohách rovnaké");
        else
            r.kontrola << L_RAMENO_NEZISTENE + dovod +
                              QStringLiteral("; diery a obrysy by mohli byť obrátené po dĺžke (x → L − x) — ručne");
    }
}

}  // namespace family::upravy
