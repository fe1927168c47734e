// The saw model: faces cut by two planes, part length and header angles,
// slopes snapped to written angles, outline comparison, and prism cuts of
// round tubes with their projection test.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "base/py/pynum.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace drawing::rezy {

namespace {
}  // namespace

std::optional<QString> lomene_plocha(const QString& code, const QString& plocha) {
    static const struct {
        const char *code, *plocha, *f;
    } tab[] = {{"B", "v", "v"}, {"I", "v", "v"}, {"U", "v", "v"}, {"L", "v", "v"}, {"L", "u", "u"},
               {"M", "f", "v"}, {"I", "p", "p"}, {"U", "p", "p"}, {"T", "v", "v"}, {"T", "p", "p"}};
    for (const auto& t : tab)
        if (code == QLatin1String(t.code) && plocha == QLatin1String(t.plocha)) return QString::fromLatin1(t.f);
    return std::nullopt;
}

double sklon_z_textu(double k, const std::vector<double>& uhly_text) {
    if (uhly_text.empty() || std::abs(k) < 1e-09) return k;
    const double g = std::atan(std::abs(k)) * (180.0 / std::numbers::pi);
    for (double alfa : uhly_text) {
        const double a = std::abs(90.0 - alfa);
        const double d = std::abs(g - a);
        if (0.005 < d && d <= 1.0) return std::copysign(std::tan(base::py::radians(a)), k);
    }
    return k;
}

Obrysy obrysy(const QString& kod, double h, double b, double tw, const Rez& zac, const Rez& kon,
              std::optional<double> tf, bool posun) {
    // Per face: the heights and depths of its lower and upper edge (each edge
    // spans the given ranges; the plane is linear, so their ends suffice).
    struct Hrana {
        std::vector<double> z, y;
    };
    struct Plocha {
        QString f;
        Hrana dole, hore;
        double sirka;
    };
    std::vector<Plocha> plochy;
    std::vector<double> hlbky_v;
    if (!tf) {
        hlbky_v = {kod == "I" || kod == "T" ? (b - tw) / 2 : kod == "U" ? tw : kod == "M" ? b : 0.0};
    } else if (kod == "I" || kod == "T") {
        hlbky_v = {(b - tw) / 2, (b + tw) / 2};
    } else if (kod == "U") {
        hlbky_v = {0.0, tw};
    } else if (kod == "M") {
        hlbky_v = {b - tw, b};
    } else if (kod == "L") {
        hlbky_v = {0.0, *tf};
    } else {
        hlbky_v = {0.0};
    }
    plochy.push_back({QStringLiteral("v"), {{0.0}, hlbky_v}, {{h}, hlbky_v}, h});
    if (kod == "M") {
        const std::vector<double> hl = tf ? std::vector<double>{0.0, tw} : std::vector<double>{0.0};
        plochy.push_back({QStringLiteral("h"), {{0.0}, hl}, {{h}, hl}, h});
    }
    const bool pasy = kod == "I" || kod == "U" || kod == "M";
    if (kod == "T") {
        // A tee's one flange on top of its stem.
        const std::vector<double> z_o = tf ? std::vector<double>{h - *tf, h} : std::vector<double>{h};
        plochy.push_back({QStringLiteral("o"), {z_o, {0.0}}, {z_o, {b}}, b});
    }
    if (pasy || kod == "L") {
        const double t = kod == "M" ? tw : tf.value_or(0.0);
        const std::vector<double> z_o = tf ? std::vector<double>{h - t, h} : std::vector<double>{h};
        const std::vector<double> z_u = tf ? std::vector<double>{0.0, t} : std::vector<double>{0.0};
        if (pasy) plochy.push_back({QStringLiteral("o"), {z_o, {0.0}}, {z_o, {b}}, b});
        plochy.push_back({QStringLiteral("u"), {z_u, {0.0}}, {z_u, {b}}, b});
    }
    const auto x_min = [&](const Hrana& e) {
        double x = INFINITY;
        for (double z : e.z)
            for (double y : e.y) x = std::min(x, zac.x(z, y));
        return x;
    };
    const auto x_max = [&](const Hrana& e) {
        double x = -INFINITY;
        for (double z : e.z)
            for (double y : e.y) x = std::max(x, kon.x(z, y));
        return x;
    };
    std::vector<std::pair<QString, std::array<std::pair<double, double>, 4>>> surove;
    double najmensie = INFINITY;
    for (const Plocha& p : plochy) {
        const std::array<std::pair<double, double>, 4> rohy{
            {{x_min(p.dole), 0.0}, {x_max(p.dole), 0.0}, {x_max(p.hore), p.sirka}, {x_min(p.hore), p.sirka}}};
        for (const auto& [x, y] : rohy) najmensie = std::min(najmensie, x);
        surove.emplace_back(p.f, rohy);
    }
    const double posunutie = posun ? najmensie : 0.0;
    Obrysy out;
    for (const auto& [f, rohy] : surove) {
        Obrys o;
        for (const auto& [x, y] : rohy)
            o.push_back(drawing::diery::bod(base::py::round(x - posunutie, 2) + 0.0, base::py::round(y, 2) + 0.0));
        out.insert_or_assign(f, std::move(o));
    }
    return out;
}

void ukosy_sten(Obrysy& obr, const QString& kod, double h, double b, double tw, double tf, const Rez& zac,
                const Rez& kon) {
    // Per wall: the place of its two surfaces across its thickness, outer
    // (the surface its face is seen on) then inner, and the thickness. A
    // face's own y is the section's height z on a web or a side wall
    // (`po_vyske`), its depth y on a flange or a top or bottom wall. A
    // hollow section's four walls are tw thick; the flanges of an I or a
    // channel and an angle's horizontal leg tf, their outer faces the
    // section's top and bottom; the web of an I or a channel tw, seen from
    // the front (a channel's from its open side), an angle's vertical leg
    // tf.
    struct Stena {
        const char* f;
        bool po_vyske;
        double von, dnu, t;
    };
    std::vector<Stena> steny;
    if (kod == u"M") {
        steny = {{"v", true, b, b - tw, tw},
                 {"h", true, 0.0, tw, tw},
                 {"o", false, h, h - tw, tw},
                 {"u", false, 0.0, tw, tw}};
    } else if (kod == u"I") {
        steny = {{"o", false, h, h - tf, tf}, {"u", false, 0.0, tf, tf}, {"v", true, (b + tw) / 2, (b - tw) / 2, tw}};
    } else if (kod == u"U") {
        steny = {{"o", false, h, h - tf, tf}, {"u", false, 0.0, tf, tf}, {"v", true, tw, 0.0, tw}};
    } else if (kod == u"T") {
        steny = {{"o", false, h, h - tf, tf}, {"v", true, (b + tw) / 2, (b - tw) / 2, tw}};
    } else if (kod == u"L") {
        steny = {{"u", false, 0.0, tf, tf}, {"v", true, tf, 0.0, tf}};
    }
    for (const Stena& st : steny) {
        if (!(st.t > 0) || !std::isfinite(st.t)) continue;
        const auto it = obr.find(QString::fromLatin1(st.f));
        if (it == obr.end() || it->second.size() < 3) continue;
        Obrys& o = it->second;
        const size_t n = o.size();
        for (const auto& koniec :
             {std::pair<const Rez&, double>{zac, -1.0}, std::pair<const Rez&, double>{kon, 1.0}}) {
            const Rez& rez = koniec.first;
            const double smer = koniec.second;
            // The plane's x at a point of the face on either surface of the
            // wall; the x of the two differ by the same amount all along the
            // edge the plane cuts.
            const auto x_na = [&](const Bod& p, double c) { return st.po_vyske ? rez.x(p.y, c) : rez.x(c, p.y); };
            const Bod stred = drawing::diery::bod(0.0, 0.0);
            const double d =
                smer * (x_na(stred, st.dnu) - x_na(stred, st.von));  // > 0: the inner surface reaches farther
            if (!std::isfinite(d) || std::abs(d) < 0.005) continue;
            const double uhol = base::py::round(std::atan(std::abs(d) / st.t) / (std::numbers::pi / 180.0), 2);
            // The outline holds the farther surface: every edge of it that
            // lies on the plane there (a stepped end, a cope or a notch keep
            // the end edge among other corners) carries the bevel, on the
            // edge's first point. An outline read from a drawing holds
            // tenths: the plane through two of its corners and the edge each
            // lie up to half a tenth off, so the edge is on the plane within
            // 0.12 (a file's hundredths well inside it).
            const double daleko = d > 0 ? st.dnu : st.von;
            const auto na_reze = [&](const Bod& p) { return std::abs(p.x - x_na(p, daleko)) <= 0.12; };
            for (size_t k = 0; k < n; ++k) {
                Bod& p = o[k];
                const Bod& q = o[(k + 1) % n];
                if (std::hypot(q.x - p.x, q.y - p.y) < 0.5 || std::abs(polomer(p)) > 1e-09) continue;
                if (!na_reze(p) || !na_reze(q) || (p.uk && std::abs(*p.uk) > 1e-09)) continue;
                // Along the end, not along the part: the edge crosses the
                // face more than it runs along it.
                if (std::abs(q.y - p.y) < 0.5) continue;
                p.uk = d > 0 ? uhol : -uhol;
            }
        }
    }
}

double dlzka(const Obrysy& obr) {
    double x = -INFINITY;
    for (const auto& [f, o] : obr)
        for (const Bod& p : o) x = std::max(x, p.x);
    return x;
}

std::array<double, 4> uhly(const Rez& zac, const Rez& kon) {
    // A positive slope is a negative angle (the NC1 reader's sense: a
    // positive web angle puts the cut's greatest x at the bottom).
    const auto u = [](double k) { return base::py::round(-(std::atan(k) * (180.0 / std::numbers::pi)), 2) + 0.0; };
    return {u(zac.kz), u(kon.kz), u(zac.ky), u(kon.ky)};
}

std::array<double, 4> _rozsah(const Obrys& pts) {
    if (pts.empty()) throw base::ValueError(QStringLiteral("rozsah obrysu: obrys bez bodov"));
    const size_t n = pts.size();
    std::vector<double> xs, ys;
    xs.reserve(n + 4);
    ys.reserve(n + 4);
    for (const Bod& p : pts) xs.push_back(p.x), ys.push_back(p.y);
    for (size_t i = 0; i < n; ++i) {
        const Bod& q = pts[i];
        const double r = polomer(q);
        if (std::abs(r) < 1e-09) continue;
        const Bod& p2 = pts[(i + 1) % n];
        const double ch = std::hypot(p2.x - q.x, p2.y - q.y);
        const double R = std::abs(r);
        if (ch < 1e-09 || R < ch / 2 - 1e-06) continue;
        const double hh = std::sqrt(std::max(R * R - ch * ch / 4, 0.0));
        const double mx = (q.x + p2.x) / 2, my = (q.y + p2.y) / 2;
        const double nx = -(p2.y - q.y) / ch, ny = (p2.x - q.x) / ch;
        const double sg = r > 0 ? 1.0 : -1.0;
        const double cx = mx + sg * nx * hh, cy = my + sg * ny * hh;
        const double a0 = std::atan2(q.y - cy, q.x - cx) * (180.0 / std::numbers::pi);
        const double a1 = std::atan2(p2.y - cy, p2.x - cx) * (180.0 / std::numbers::pi);
        const double od = sg > 0 ? a0 : a1, po = sg > 0 ? a1 : a0;
        const double rozp = base::py::floor_mod(po - od, 360.0);
        for (const double u : {0.0, 90.0, 180.0, 270.0}) {
            const double k = base::py::floor_mod(u - od, 360.0);
            if (0 < k && k < rozp) {
                xs.push_back(cx + R * std::cos(base::py::radians(u)));
                ys.push_back(cy + R * std::sin(base::py::radians(u)));
            }
        }
    }
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    return {*x0, *x1, *y0, *y1};
}

Rozsah _rozsah_x(const Obrys& pts) {
    const std::array<double, 4> r = _rozsah(pts);
    return {r[0], r[1]};
}

bool _zhodny(const Obrys& kontura, const std::optional<Obrys>& zaklad, double tol) {
    if (!zaklad || zaklad->empty() || kontura.size() != zaklad->size()) return false;
    for (const Bod& p : kontura)
        if (std::abs(polomer(p)) > 1e-09 || std::abs(p.uk.value_or(0.0)) > 1e-09) return false;
    const auto min_x = [](const Obrys& o) {
        double x = INFINITY;
        for (const Bod& p : o) x = std::min(x, p.x);
        return x;
    };
    const double k0 = min_x(kontura), z0 = min_x(*zaklad);
    const auto blizko = [&](const Bod& p, const Bod& m) {
        return std::abs((p.x - k0) - (m.x - z0)) <= tol && std::abs(p.y - m.y) <= tol;
    };
    // Both ways: a drawn outline with two points at one model corner and
    // none at another is a different shape.
    const auto pokryva = [&](const Obrys& a, const Obrys& c, bool kresba_prva) {
        return std::all_of(a.begin(), a.end(), [&](const Bod& p) {
            return std::any_of(c.begin(), c.end(),
                               [&](const Bod& m) { return kresba_prva ? blizko(p, m) : blizko(m, p); });
        });
    };
    return pokryva(kontura, *zaklad, true) && pokryva(*zaklad, kontura, false);
}

double Prizma::x(double z, double y) const {
    const double t = celny ? z : (ref == "hore" ? H - y : y);
    if (body.empty()) return 0.0;
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        const auto [x0, y0] = body[i];
        const auto [x1, y1] = body[i + 1];
        if (t <= y1) return y1 > y0 ? x0 + (x1 - x0) * (std::max(t, y0) - y0) / (y1 - y0) : x0;
    }
    return body.back().first;
}

std::optional<Prizma> Prizma::z_konca(const Zaznam& z, const Koniec& k) {
    if (!k.typ || *k.typ != "lomeny" || !k.body || k.body->size() < 3 || !(z.H > 0)) return std::nullopt;
    const Obrys& b = *k.body;
    for (const Bod& p : b)
        if (std::abs(polomer(p)) > 1e-09) return std::nullopt;
    if (!(std::abs(b.front().y) <= 0.01 * z.H) || !(std::abs(b.back().y - z.H) <= 0.01 * z.H)) return std::nullopt;
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (!(b[i + 1].y > b[i].y)) return std::nullopt;
    Prizma p;
    p.celny = z.plocha == "v" || z.plocha == "f";
    p.ref = z.ref;
    p.H = z.H;
    p.vid = z.vid;
    for (const Bod& q : b) p.body.emplace_back(q.x, q.y);
    return p;
}

bool na_reze_rury(const KoncovyRez& zac, const KoncovyRez& kon, double R, double ri, double x, double y, bool celny,
                  const QString& ref, double H, double tol) {
    for (const KoncovyRez* rz : {&zac, &kon}) {
        if (rz->rovny()) continue;
        for (double rho : {R, ri}) {
            std::optional<Bod> pred;
            double najblizsie = INFINITY;
            for (int k = 0; k <= 360; k += 2) {
                const double th = base::py::radians(k);
                const double zz = R - rho * std::sin(th), yb = R - rho * std::cos(th);
                const double v = celny ? zz : (ref == "hore" ? H - yb : yb);
                const Bod p = drawing::diery::bod(rz->x(zz, yb), v);
                if (pred) najblizsie = std::min(najblizsie, vzd_od_useku(x, y, *pred, p));
                pred = p;
            }
            if (najblizsie <= tol) return true;
        }
    }
    return false;
}

bool _prizma_potvrdena(const Prizma& pr, const std::vector<Zaznam>& zaznamy, double R, double ri) {
    if (pr.body.empty()) return false;
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& [x, y] : pr.body) lo = std::min(lo, x), hi = std::max(hi, x);
    const double x_od = lo - 1.5, x_do = hi + 1.5;
    const KoncovyRez prvy{Rez{}, pr}, rovny{};
    bool potvrdene = false;
    for (const Zaznam& z : zaznamy) {
        if (z.vid == pr.vid || !z.hrany_xy) continue;
        std::set<std::pair<double, double>> body;
        for (const auto& b : *z.hrany_xy)
            if (x_od <= b.first && b.first <= x_do) body.insert(b);
        const bool celny = z.plocha == "v" || z.plocha == "f";
        for (const auto& [x, v] : body)
            if (!na_reze_rury(prvy, rovny, R, ri, x, v, celny, z.ref, z.H)) return false;
        if (body.size() >= 3) potvrdene = true;
    }
    return potvrdene;
}

}  // namespace drawing::rezy
