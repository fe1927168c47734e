#include "family/samokontrola/zaznam.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace family::samokontrola {

namespace {

bool konecne(const BodKontroly& b) { return std::isfinite(b.x) && std::isfinite(b.y); }

// The greatest x an outline reaches: its points, and where an arc edge
// bulges beyond its ends, the arc's point at 0° (a round end, a disc whose
// half circles meet at its top and bottom).
double najvacsie_x(const std::vector<BodKontroly>& obrys) {
    double mx = -INFINITY;
    const size_t n = obrys.size();
    for (size_t i = 0; i < n; ++i) {
        const BodKontroly& a = obrys[i];
        if (!konecne(a)) continue;
        mx = std::max(mx, a.x);
        const BodKontroly& b = obrys[(i + 1) % n];
        const double R = std::abs(a.r);
        if (!(R > 1e-9) || !std::isfinite(R) || !konecne(b)) continue;
        const double ch = std::hypot(b.x - a.x, b.y - a.y);
        if (ch < 1e-9 || R < ch / 2 - 1e-6) continue;
        const double hh = std::sqrt(std::max(R * R - ch * ch / 4, 0.0));
        const double nx = -(b.y - a.y) / ch, ny = (b.x - a.x) / ch;
        const double sg = a.r > 0 ? 1.0 : -1.0;
        const double cx = (a.x + b.x) / 2 + sg * nx * hh, cy = (a.y + b.y) / 2 + sg * ny * hh;
        // Counter-clockwise from od to po; the point at 0° lies strictly inside.
        double od = std::atan2(a.y - cy, a.x - cx), po = std::atan2(b.y - cy, b.x - cx);
        if (sg < 0) std::swap(od, po);
        const double dva_pi = 2 * std::numbers::pi;
        const double rozp = std::fmod(std::fmod(po - od, dva_pi) + dva_pi, dva_pi);
        const double k0 = std::fmod(std::fmod(-od, dva_pi) + dva_pi, dva_pi);
        if (0 < k0 && k0 < rozp) mx = std::max(mx, cx + R);
    }
    return mx;
}

// The bands across a face (from its reference edge) where another plate of
// the section stands: the flanges across an I's or a channel's web, the web
// across an I's flange (in its middle) and a channel's (at its back), the
// other leg across an angle's leg (at its heel), the side walls across a
// hollow section's wall.
std::vector<std::pair<double, double>> ine_steny(const DielKontroly& d, const QString& plocha) {
    const QString& k = d.kod;
    const bool web = plocha == QLatin1String("v") || plocha == QLatin1String("h");
    if (!(d.tf > 0) || !(d.tw > 0)) return {};
    if (k == QLatin1String("I") || k == QLatin1String("U")) {
        if (web) return {{0.0, d.tf}, {d.h - d.tf, d.h}};
        if (k == QLatin1String("I")) return {{(d.b - d.tw) / 2, (d.b + d.tw) / 2}};
        return {{0.0, d.tw}};
    }
    if (k == QLatin1String("L")) return {{0.0, d.tf}};
    if (k == QLatin1String("M")) {
        const double s = web ? d.h : d.b, t = web ? d.tf : d.tw;
        return {{0.0, t}, {s - t, s}};
    }
    return {};
}

// Whether a flange of an I section or a channel ends short of the length at
// x_konca because the web is coped there: the web's outline reaches the
// length, and its corners beyond x_konca all lie clear of the flange's band
// across it (below the top flange's underside, above the bottom's top).
bool odrezana_zarezom(const DielKontroly& d, const PlochaKontroly& pasnica, double x_konca, double L, double tol) {
    const bool horna = pasnica.plocha == QLatin1String("o");
    if ((d.kod != QLatin1String("I") && d.kod != QLatin1String("U")) ||
        (!horna && pasnica.plocha != QLatin1String("u")) || !(d.tf > 0) || !(d.h > 0))
        return false;
    for (const PlochaKontroly& w : d.plochy) {
        if (w.plocha != QLatin1String("v") || w.ak.empty()) continue;
        if (!(najvacsie_x(w.ak) >= L - w.skratenie - tol)) return false;
        bool za = false;
        for (const BodKontroly& b : w.ak) {
            if (!konecne(b) || !(b.x > x_konca + tol)) continue;
            za = true;
            if (horna ? b.y > d.h - d.tf + tol : b.y < d.tf - tol) return false;
        }
        return za;
    }
    return false;
}

// The nearest distance from a point to an outline's edge from a to b: a
// straight edge, or the shorter arc of a's radius (> 0 counter-clockwise,
// its centre left of the chord).
double vzdialenost_hrany(const BodKontroly& a, const BodKontroly& b, double px, double py) {
    const double dx = b.x - a.x, dy = b.y - a.y, n = dx * dx + dy * dy;
    const double R = std::abs(a.r), c = std::sqrt(n) / 2.0;
    if (R > 1e-9 && c > 1e-9) {
        const double Rr = std::max(R, c), hh = std::sqrt(std::max(Rr * Rr - c * c, 0.0));
        const double sg = a.r > 0 ? 1.0 : -1.0;
        const double cx = (a.x + b.x) / 2.0 - sg * hh * dy / (2.0 * c),
                     cy = (a.y + b.y) / 2.0 + sg * hh * dx / (2.0 * c);
        const double ax = a.x - cx, ay = a.y - cy, bx = b.x - cx, by = b.y - cy, qx = px - cx, qy = py - cy;
        const double s = ax * by - ay * bx;
        // Within the arc's wedge: the distance to its circle.
        if ((ax * qy - ay * qx) * s >= 0.0 && (qx * by - qy * bx) * s >= 0.0) return std::abs(std::hypot(qx, qy) - Rr);
        return std::min(std::hypot(px - a.x, py - a.y), std::hypot(px - b.x, py - b.y));
    }
    const double t = n > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / n, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - px, a.y + t * dy - py);
}

// Whether a point lies within an outline's chord polygon.
bool v_obryse(const std::vector<BodKontroly>& o, double px, double py) {
    bool in = false;
    const size_t n = o.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if ((o[i].y > py) != (o[j].y > py) && px < (o[j].x - o[i].x) * (py - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            in = !in;
    return in;
}

// The text that names an outline's edge from a to b.
QString hrana(const BodKontroly& a, const BodKontroly& b) {
    const QString z =
        QStringLiteral("z x=%1 y=%2 do x=%3 y=%4")
            .arg(base::py::qfmt_g(a.x), base::py::qfmt_g(a.y), base::py::qfmt_g(b.x), base::py::qfmt_g(b.y));
    return std::abs(a.r) > 1e-9 ? QStringLiteral("oblúk R") + base::py::qfmt_g(std::abs(a.r)) + QLatin1Char(' ') + z
                                : QStringLiteral("hrana ") + z;
}

// Whether a round hole lies wholly in its face's material: clear of every
// edge of the outer outline and of each window, and inside the outline
// but in none of the windows. The reason it does not, naming the edge.
std::optional<QString> mimo_materialu(const PlochaKontroly& p, double x, double y, double r) {
    constexpr double DOTYK = 0.01;  // a hole touching an edge is drawn so
    const auto krizi = [&](const std::vector<BodKontroly>& o) -> std::optional<QString> {
        for (size_t i = 0; i < o.size(); ++i)
            if (vzdialenost_hrany(o[i], o[(i + 1) % o.size()], x, y) < r - DOTYK)
                return hrana(o[i], o[(i + 1) % o.size()]);
        return std::nullopt;
    };
    if (p.ak.size() >= 3) {
        if (const auto h = krizi(p.ak)) return QStringLiteral("pretína obrys AK (") + *h + QLatin1Char(')');
        const bool s_oblukmi = std::any_of(p.ak.begin(), p.ak.end(), [](const BodKontroly& b) { return b.r != 0.0; });
        if (!s_oblukmi && !v_obryse(p.ak, x, y)) return QStringLiteral("leží mimo obrysu AK");
    }
    for (size_t k = 0; k < p.ik.size(); ++k) {
        const auto& o = p.ik[k];
        if (o.size() < 3) continue;
        const QString ktory = QStringLiteral("výrez IK ") + QString::number(k + 1);
        if (const auto h = krizi(o))
            return QStringLiteral("pretína ") + ktory + QStringLiteral(" (") + *h + QLatin1Char(')');
        if (v_obryse(o, x, y)) return QStringLiteral("leží vo výreze IK ") + QString::number(k + 1);
    }
    return std::nullopt;
}

}  // namespace

VysledokKontroly skontroluj(const DielKontroly& diel, QStringList& info) {
    (void)info;
    VysledokKontroly v;
    const double L = diel.dlzka;
    if (!std::isfinite(L)) {
        v.chyby << QStringLiteral("dĺžka dielu nie je číslo");
        return v;
    }
    if (!(L > 0)) v.chyby << QStringLiteral("dĺžka dielu ") + base::py::qfmt_g(L) + QStringLiteral(" nie je kladná");

    for (const PlochaKontroly& p : diel.plochy) {
        bool ma_ak = false;
        double max_x = -INFINITY;
        auto preskumaj = [&](const std::vector<BodKontroly>& obrys, const char* druh) {
            for (const BodKontroly& b : obrys) {
                if (!konecne(b)) {
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod nie je číslo").arg(QString::fromLatin1(druh), p.plocha);
                    return;
                }
                if (L > 0 && (b.x < -TOLERANCIA_VYROBY || b.x > L + TOLERANCIA_VYROBY)) {
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod x=%3 mimo dĺžky dielu 0–%4")
                                   .arg(QString::fromLatin1(druh), p.plocha, base::py::qfmt_g(b.x), base::py::qfmt_g(L));
                    return;
                }
                if (p.sirka > 0 && (b.y < -TOLERANCIA_VYROBY || b.y > p.sirka + TOLERANCIA_VYROBY)) {
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod y=%3 mimo šírky plochy 0–%4")
                                   .arg(QString::fromLatin1(druh), p.plocha, base::py::qfmt_g(b.y), base::py::qfmt_g(p.sirka));
                    return;
                }
            }
        };
        preskumaj(p.ak, "AK");
        for (const auto& o : p.ik) preskumaj(o, "IK");
        if (!p.ak.empty()) {
            ma_ak = true;
            max_x = najvacsie_x(p.ak);
        }
        const double skratenie = std::isfinite(p.skratenie) && p.skratenie > 0 ? p.skratenie : 0.0;
        if (ma_ak && L > 0 && std::isfinite(max_x) && max_x < L - skratenie - TOL &&
            !odrezana_zarezom(diel, p, max_x, L, TOL))
            v.varovania << QStringLiteral("obrys AK plochy ") + p.plocha + QStringLiteral(" ") + NESIAHA_PO_DLZKU +
                               QStringLiteral(" dielu (koniec obrysu x=") + base::py::qfmt_g(max_x) + QStringLiteral(", dĺžka ") +
                               base::py::qfmt_g(L) + QStringLiteral(")");
    }

    std::vector<const DieraKontroly*> platne;
    for (const DieraKontroly& d : diel.diery) {
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.d) || !std::isfinite(d.slot) ||
            !std::isfinite(d.slot_y)) {
            v.chyby << QStringLiteral("diera na ploche ") + d.plocha + QStringLiteral(": hodnota nie je číslo");
            continue;
        }
        if (!(d.d > 0)) {
            v.chyby << QStringLiteral("diera na ploche %1 x=%2: priemer %3 nie je kladný").arg(d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(d.d));
            continue;
        }
        if (L > 0 && (d.x < -TOLERANCIA_VYROBY || d.x > L + TOLERANCIA_VYROBY)) {
            v.chyby << QStringLiteral("diera Ø%1 na ploche %2: x=%3 mimo dĺžky dielu 0–%4").arg(base::py::qfmt_g(d.d), d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(L));
            continue;
        }
        platne.push_back(&d);
        // Across its face: within its edges and clear of the section's other
        // plates (a hole touching one is drawn so; one reaching into it by
        // more than a hundredth is not a hole a drill makes).
        double sirka = 0.0;
        for (const PlochaKontroly& p : diel.plochy)
            if (p.plocha == d.plocha) sirka = p.sirka;
        const double ry = d.d / 2.0 + std::abs(d.slot_y) / 2.0, lo = d.y - ry, hi = d.y + ry;
        const QString ktora = QStringLiteral("diera Ø%1 na ploche %2 (x=%3, y=%4)")
                                  .arg(base::py::qfmt_g(d.d), d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(d.y));
        if (sirka > 0 && (lo < -0.01 || hi > sirka + 0.01)) {
            v.chyby << ktora +
                           QStringLiteral(" siaha za okraj plochy (šírka 0–%1) — ručne").arg(base::py::qfmt_g(sirka));
            continue;
        }
        if (d.slot == 0 && d.slot_y == 0) {
            const PlochaKontroly* plocha = nullptr;
            for (const PlochaKontroly& p : diel.plochy)
                if (p.plocha == d.plocha) plocha = &p;
            if (plocha)
                if (const auto m = mimo_materialu(*plocha, d.x, d.y, d.d / 2.0)) {
                    v.chyby << ktora + QLatin1Char(' ') + *m + QStringLiteral(" — v materiáli celá nie je, ručne");
                    continue;
                }
        }
        for (const auto& [a, b] : ine_steny(diel, d.plocha))
            if (hi > a + 0.01 && lo < b - 0.01) {
                v.chyby << ktora + QStringLiteral(" zasahuje do steny prierezu (y %1–%2) — taká sa vŕtať nedá, ručne")
                                       .arg(base::py::qfmt_g(a), base::py::qfmt_g(b));
                break;
            }
    }

    // Overlap: two holes of one face whose shapes (slots as their bounding
    // stadium, approximated by the larger half-extent) overlap by more than
    // the production tolerance. Sorted by x, each hole meets only the holes
    // that can reach it.
    std::stable_sort(platne.begin(), platne.end(), [](const DieraKontroly* a, const DieraKontroly* b) {
        if (a->plocha != b->plocha) return a->plocha < b->plocha;
        return a->x < b->x;
    });
    auto dosah = [](const DieraKontroly* d) { return d->d / 2.0 + std::max(d->slot, d->slot_y) / 2.0; };
    double max_dosah = 0.0;
    for (const DieraKontroly* d : platne) max_dosah = std::max(max_dosah, dosah(d));
    for (size_t i = 0; i < platne.size(); ++i) {
        const DieraKontroly* a = platne[i];
        for (size_t j = i + 1; j < platne.size(); ++j) {
            const DieraKontroly* b = platne[j];
            if (b->plocha != a->plocha || b->x - a->x > dosah(a) + max_dosah) break;
            const bool okruhle = a->slot == 0 && a->slot_y == 0 && b->slot == 0 && b->slot_y == 0;
            const double vzd = std::hypot(b->x - a->x, b->y - a->y);
            const double prekryv = dosah(a) + dosah(b) - vzd;
            // Slots are judged by their larger extent only when both centres
            // coincide within tolerance; round holes exactly.
            if ((okruhle && prekryv > 0.0 + 1e-9) || (!okruhle && vzd <= TOLERANCIA_VYROBY)) {
                v.varovania << KOLIZIA + QStringLiteral("diery Ø%1 (x=%2 y=%3) a Ø%4 (x=%5 y=%6) na ploche %7 sa prekrývajú")
                                             .arg(base::py::qfmt_g(a->d), base::py::qfmt_g(a->x), base::py::qfmt_g(a->y), base::py::qfmt_g(b->d), base::py::qfmt_g(b->x), base::py::qfmt_g(b->y), a->plocha);
            }
        }
    }
    return v;
}

bool je_kolizia(const QString& varovanie) { return varovanie.startsWith(KOLIZIA); }

}  // namespace family::samokontrola
