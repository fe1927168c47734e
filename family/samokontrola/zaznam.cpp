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

// An outline's edge from a to b: straight, or the shorter arc of a's radius
// (> 0 counter-clockwise, its centre left of the chord; a radius short of
// half the chord is taken as the half circle over it).
struct Hrana {
    double ax, ay, bx, by;
    bool obluk = false;
    double cx = 0.0, cy = 0.0, R = 0.0, sg = 1.0;
};

Hrana hrana_obrysu(const BodKontroly& a, const BodKontroly& b) {
    Hrana h{a.x, a.y, b.x, b.y};
    const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy) / 2.0, R = std::abs(a.r);
    if (!(R > 1e-9) || !(c > 1e-9) || !std::isfinite(R)) return h;
    h.obluk = true;
    h.R = std::max(R, c);
    h.sg = a.r > 0 ? 1.0 : -1.0;
    const double hh = std::sqrt(std::max(h.R * h.R - c * c, 0.0));
    h.cx = (a.x + b.x) / 2.0 - h.sg * hh * dy / (2.0 * c);
    h.cy = (a.y + b.y) / 2.0 + h.sg * hh * dx / (2.0 * c);
    return h;
}

// Whether the direction from an arc's centre to (qx, qy) lies within the
// arc: its angle from a's, turned the arc's way, no more than b's.
bool na_obluku(const Hrana& h, double qx, double qy) {
    const double dva_pi = 2.0 * std::numbers::pi;
    const auto od_a = [&](double x, double y) {
        const double u = h.sg * (std::atan2(y - h.cy, x - h.cx) - std::atan2(h.ay - h.cy, h.ax - h.cx));
        return std::fmod(std::fmod(u, dva_pi) + dva_pi, dva_pi);
    };
    return od_a(qx, qy) <= od_a(h.bx, h.by) + 1e-12;
}

double k_useku(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, n = dx * dx + dy * dy;
    const double t = n > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / n, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// The nearest distance from a point to an edge.
double k_hrane(const Hrana& h, double px, double py) {
    if (h.obluk && na_obluku(h, px, py)) return std::abs(std::hypot(px - h.cx, py - h.cy) - h.R);
    if (h.obluk) return std::min(std::hypot(px - h.ax, py - h.ay), std::hypot(px - h.bx, py - h.by));
    return k_useku(px, py, h.ax, h.ay, h.bx, h.by);
}

// The nearest distance from a segment p–q (a point when p is q) to an edge:
// 0 where they meet; else at an end of one of them, or, for an arc, where
// the perpendicular from its centre meets the segment.
double k_hrane(const Hrana& h, double px, double py, double qx, double qy) {
    double m = std::min(k_hrane(h, px, py), k_hrane(h, qx, qy));
    const double dx = qx - px, dy = qy - py, n = dx * dx + dy * dy;
    if (!(n > 1e-18)) return m;
    m = std::min({m, k_useku(h.ax, h.ay, px, py, qx, qy), k_useku(h.bx, h.by, px, py, qx, qy)});
    if (!h.obluk) {
        const auto strana = [](double ax, double ay, double bx, double by, double x, double y) {
            return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        };
        const double s1 = strana(px, py, qx, qy, h.ax, h.ay), s2 = strana(px, py, qx, qy, h.bx, h.by);
        const double s3 = strana(h.ax, h.ay, h.bx, h.by, px, py), s4 = strana(h.ax, h.ay, h.bx, h.by, qx, qy);
        if (((s1 < 0) != (s2 < 0)) && ((s3 < 0) != (s4 < 0))) return 0.0;
        return m;
    }
    // The segment across the arc's circle, where it meets the arc.
    const double fx = px - h.cx, fy = py - h.cy;
    const double b = fx * dx + fy * dy, c = fx * fx + fy * fy - h.R * h.R, disk = b * b - n * c;
    if (disk >= 0)
        for (const double s : {-1.0, 1.0}) {
            const double t = (-b + s * std::sqrt(disk)) / n;
            if (t >= 0 && t <= 1 && na_obluku(h, px + t * dx, py + t * dy)) return 0.0;
        }
    const double t = -b / n;
    if (t > 0 && t < 1) {
        const double ux = px + t * dx - h.cx, uy = py + t * dy - h.cy, u = std::hypot(ux, uy);
        // The arc's points on the perpendicular, both ways from its centre.
        const double nx = u > 1e-12 ? ux / u : -dy / std::sqrt(n), ny = u > 1e-12 ? uy / u : dx / std::sqrt(n);
        for (const double s : {-1.0, 1.0})
            if (na_obluku(h, h.cx + s * h.R * nx, h.cy + s * h.R * ny)) m = std::min(m, std::abs(u - s * h.R));
    }
    return m;
}

// Whether a point lies within an outline: within its chords' polygon, less
// or more the circular segments its arcs cut off or add.
bool v_obryse(const std::vector<BodKontroly>& o, double px, double py) {
    bool in = false;
    const size_t n = o.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((o[i].y > py) != (o[j].y > py) && px < (o[j].x - o[i].x) * (py - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            in = !in;
        const Hrana h = hrana_obrysu(o[i], o[(i + 1) % n]);
        if (!h.obluk) continue;
        // The arc bulges to the right of its chord when counter-clockwise.
        const double s = (h.bx - h.ax) * (py - h.ay) - (h.by - h.ay) * (px - h.ax);
        if (s * h.sg < 0 && std::hypot(px - h.cx, py - h.cy) < h.R) in = !in;
    }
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

// What a hole takes out of its face: every point within r of its core, the
// centre of a round hole, a slot's axis, the rectangle of a slot elongated
// both ways (its corners in turn).
struct Stopa {
    std::vector<std::pair<double, double>> jadro;
    double r = 0.0;
};

Stopa stopa(const DieraKontroly& d) {
    Stopa s;
    s.r = std::max(d.d, d.zahlbenie) / 2.0;
    const double ex = d.slot / 2.0, ey = d.slot_y / 2.0;
    if (d.slot_uhol) {
        const double e = std::hypot(d.slot, d.slot_y) / 2.0, a = *d.slot_uhol * std::numbers::pi / 180.0;
        s.jadro = {{d.x - e * std::cos(a), d.y - e * std::sin(a)}, {d.x + e * std::cos(a), d.y + e * std::sin(a)}};
    } else if (ex != 0.0 && ey != 0.0) {
        s.jadro = {{d.x - ex, d.y - ey}, {d.x + ex, d.y - ey}, {d.x + ex, d.y + ey}, {d.x - ex, d.y + ey}};
    } else {
        s.jadro = {{d.x - ex, d.y - ey}, {d.x + ex, d.y + ey}};
    }
    return s;
}

// How near a hole's core comes to an edge (0: the edge runs through it).
double k_stope(const Hrana& h, const Stopa& s) {
    const auto& j = s.jadro;
    if (j.size() > 2) {
        // An edge within the rectangle: its end lies inside.
        const double x0 = j[0].first, y0 = j[0].second, x1 = j[2].first, y1 = j[2].second;
        const auto vnutri = [&](double x, double y) {
            return x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) && y <= std::max(y0, y1);
        };
        if (vnutri(h.ax, h.ay)) return 0.0;
    }
    double m = INFINITY;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& [px, py] = j[i];
        const auto& [qx, qy] = j[(i + 1) % j.size()];
        m = std::min(m, k_hrane(h, px, py, qx, qy));
        if (j.size() == 2) break;
    }
    return m;
}

// Whether a hole lies wholly in its face's material: in one of its outer
// outlines clear of its edges, and clear of each window's edges and outside
// it. The reason it does not, naming the outline and the edge.
std::optional<QString> mimo_materialu(const PlochaKontroly& p, const Stopa& s) {
    constexpr double DOTYK = 0.01;  // a hole touching an edge is drawn so
    const auto uzavrety = [](const std::vector<BodKontroly>& o) {
        return o.size() >= 3 ||
               (o.size() == 2 && std::any_of(o.begin(), o.end(), [](const BodKontroly& b) { return b.r != 0.0; }));
    };
    const auto krizi = [&](const std::vector<BodKontroly>& o) -> std::optional<QString> {
        for (size_t i = 0; i < o.size(); ++i)
            if (k_stope(hrana_obrysu(o[i], o[(i + 1) % o.size()]), s) < s.r - DOTYK)
                return hrana(o[i], o[(i + 1) % o.size()]);
        return std::nullopt;
    };
    // The footprint clear of an outline's edges lies wholly on one side of
    // it: a point of it tells which, one off every arc's chord (where
    // within its circle the chord's side is no answer).
    const auto vnutri_obrysu = [&](const std::vector<BodKontroly>& o) {
        constexpr double POSUNY[][2] = {{0.0, 0.0}, {0.3137, 0.2171}, {-0.2713, 0.3319}, {0.1931, -0.3571}};
        const double x0 = s.jadro.front().first, y0 = s.jadro.front().second;
        for (const auto& [px, py] : POSUNY) {
            const double x = x0 + px * s.r, y = y0 + py * s.r;
            bool na_tetive = false;
            for (size_t i = 0; i < o.size() && !na_tetive; ++i) {
                const Hrana h = hrana_obrysu(o[i], o[(i + 1) % o.size()]);
                const double c = std::hypot(h.bx - h.ax, h.by - h.ay);
                na_tetive = h.obluk && std::hypot(x - h.cx, y - h.cy) <= h.R &&
                            std::abs((h.bx - h.ax) * (y - h.ay) - (h.by - h.ay) * (x - h.ax)) <= 1e-9 * c * (c + 1.0);
            }
            if (!na_tetive) return v_obryse(o, x, y);
        }
        return v_obryse(o, x0, y0);
    };
    std::vector<const std::vector<BodKontroly>*> vonkajsie;
    if (uzavrety(p.ak)) vonkajsie.push_back(&p.ak);
    for (const auto& o : p.ak_dalsie)
        if (uzavrety(o)) vonkajsie.push_back(&o);
    if (!vonkajsie.empty()) {
        bool vnutri = false;
        for (const auto* o : vonkajsie) {
            if (const auto h = krizi(*o)) return QStringLiteral("pretína obrys AK (") + *h + QLatin1Char(')');
            vnutri = vnutri || vnutri_obrysu(*o);
        }
        if (!vnutri) return QStringLiteral("leží mimo obrysu AK");
    }
    for (size_t k = 0; k < p.ik.size(); ++k) {
        const auto& o = p.ik[k];
        if (!uzavrety(o)) continue;
        const QString ktory = QStringLiteral("výrez IK ") + QString::number(k + 1);
        if (const auto h = krizi(o))
            return QStringLiteral("pretína ") + ktory + QStringLiteral(" (") + *h + QLatin1Char(')');
        if (vnutri_obrysu(o)) return QStringLiteral("leží vo výreze IK ") + QString::number(k + 1);
    }
    return std::nullopt;
}

// The text that names a hole: its diameter, a slot's size overall, a
// countersink's or counterbore's diameter, its face and centre.
QString nazov_diery(const DieraKontroly& d) {
    QString t = QStringLiteral("diera Ø") + base::py::qfmt_g(d.d);
    if (d.slot_uhol)
        t = QStringLiteral("oválna ") + t + QStringLiteral(" × ") +
            base::py::qfmt_g(d.d + std::hypot(d.slot, d.slot_y)) + QStringLiteral(" pod uhlom ") +
            base::py::qfmt_g(*d.slot_uhol) + QStringLiteral("°");
    else if (d.slot != 0.0 && d.slot_y != 0.0)
        t = QStringLiteral("oválna ") + t + QStringLiteral(" × ") + base::py::qfmt_g(d.d + std::abs(d.slot)) +
            QStringLiteral(" × ") + base::py::qfmt_g(d.d + std::abs(d.slot_y));
    else if (d.slot != 0.0 || d.slot_y != 0.0)
        t = QStringLiteral("oválna ") + t + QStringLiteral(" × ") +
            base::py::qfmt_g(d.d + std::abs(d.slot) + std::abs(d.slot_y)) +
            (d.slot != 0.0 ? QStringLiteral(" pozdĺž x") : QStringLiteral(" pozdĺž y"));
    if (d.zahlbenie > 0) t += QStringLiteral(" so zahĺbením Ø") + base::py::qfmt_g(d.zahlbenie);
    return t + QStringLiteral(" na ploche %1 (x=%2, y=%3)").arg(d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(d.y));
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
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod nie je číslo")
                                   .arg(QString::fromLatin1(druh), p.plocha);
                    return;
                }
                if (L > 0 && (b.x < -TOLERANCIA_VYROBY || b.x > L + TOLERANCIA_VYROBY)) {
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod x=%3 mimo dĺžky dielu 0–%4")
                                   .arg(QString::fromLatin1(druh), p.plocha, base::py::qfmt_g(b.x),
                                        base::py::qfmt_g(L));
                    return;
                }
                if (p.sirka > 0 && (b.y < -TOLERANCIA_VYROBY || b.y > p.sirka + TOLERANCIA_VYROBY)) {
                    v.chyby << QStringLiteral("obrys %1 plochy %2: bod y=%3 mimo šírky plochy 0–%4")
                                   .arg(QString::fromLatin1(druh), p.plocha, base::py::qfmt_g(b.y),
                                        base::py::qfmt_g(p.sirka));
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
                               QStringLiteral(" dielu (koniec obrysu x=") + base::py::qfmt_g(max_x) +
                               QStringLiteral(", dĺžka ") + base::py::qfmt_g(L) + QStringLiteral(")");
    }

    std::vector<const DieraKontroly*> platne;
    for (const DieraKontroly& d : diel.diery) {
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.d) || !std::isfinite(d.slot) ||
            !std::isfinite(d.slot_y) || (d.slot_uhol && !std::isfinite(*d.slot_uhol)) || !std::isfinite(d.zahlbenie)) {
            v.chyby << QStringLiteral("diera na ploche ") + d.plocha + QStringLiteral(": hodnota nie je číslo");
            continue;
        }
        if (!(d.d > 0)) {
            v.chyby << QStringLiteral("diera na ploche %1 x=%2: priemer %3 nie je kladný")
                           .arg(d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(d.d));
            continue;
        }
        if (L > 0 && (d.x < -TOLERANCIA_VYROBY || d.x > L + TOLERANCIA_VYROBY)) {
            v.chyby << QStringLiteral("diera Ø%1 na ploche %2: x=%3 mimo dĺžky dielu 0–%4")
                           .arg(base::py::qfmt_g(d.d), d.plocha, base::py::qfmt_g(d.x), base::py::qfmt_g(L));
            continue;
        }
        platne.push_back(&d);
        // Across its face: within its edges and clear of the section's other
        // plates (a hole touching one is drawn so; one reaching into it by
        // more than a hundredth is not a hole a drill makes).
        double sirka = 0.0;
        for (const PlochaKontroly& p : diel.plochy)
            if (p.plocha == d.plocha) sirka = p.sirka;
        // Across its face the hole reaches as far as its core does, and its
        // radius beyond (a countersink's at the face, the drill's through
        // the wall).
        const Stopa st = stopa(d);
        double lo = INFINITY, hi = -INFINITY, lo_f = INFINITY, hi_f = -INFINITY;
        for (const auto& [x, y] : st.jadro) {
            lo = std::min(lo, y - d.d / 2.0), hi = std::max(hi, y + d.d / 2.0);
            lo_f = std::min(lo_f, y - st.r), hi_f = std::max(hi_f, y + st.r);
        }
        const QString ktora = nazov_diery(d);
        if (sirka > 0 && (lo_f < -0.01 || hi_f > sirka + 0.01)) {
            v.chyby << ktora +
                           QStringLiteral(" siaha za okraj plochy (šírka 0–%1) — ručne").arg(base::py::qfmt_g(sirka));
            continue;
        }
        const PlochaKontroly* plocha = nullptr;
        for (const PlochaKontroly& p : diel.plochy)
            if (p.plocha == d.plocha) plocha = &p;
        if (plocha)
            if (const auto m = mimo_materialu(*plocha, st)) {
                v.chyby << ktora + QLatin1Char(' ') + *m + QStringLiteral(" — v materiáli celá nie je, ručne");
                continue;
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
                v.varovania << KOLIZIA +
                                   QStringLiteral("diery Ø%1 (x=%2 y=%3) a Ø%4 (x=%5 y=%6) na ploche %7 sa prekrývajú")
                                       .arg(base::py::qfmt_g(a->d), base::py::qfmt_g(a->x), base::py::qfmt_g(a->y),
                                            base::py::qfmt_g(b->d), base::py::qfmt_g(b->x), base::py::qfmt_g(b->y),
                                            a->plocha);
            }
        }
    }
    return v;
}

bool je_kolizia(const QString& varovanie) { return varovanie.startsWith(KOLIZIA); }

}  // namespace family::samokontrola
