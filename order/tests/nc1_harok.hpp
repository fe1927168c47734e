#pragma once
// A plate's NC1 file drawn as a Tekla part sheet, as the export draws one:
// the face view at 1:M with the outer contour and the inner contours (lines,
// and arcs where a corner carries a radius), one bolt group per hole
// diameter, the overall size and the chains of the holes' places below and
// left of the view (texts in hundredths, as a detailer sets them for plates
// cut by their file), the part mark, the heading, the single-part parts list
// and the title block. The file is the oracle: the part read back from the
// sheet is the file moved so that its outline starts at x 0, y 0.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "base/py/pynum.hpp"
#include "nc1/model.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace nc1harok {

using tekla::testy::Harok;

// A dimension text as the sheet writes it: at most two decimals, no
// trailing zeros.
inline std::string text_koty(double v) { return base::py::fmt_g(std::round(v * 100) / 100, 12); }

// One contour drawn into the part block at scale s from the origin (x0, y0)
// of the file's frame: each edge a LINE, or an ARC where its start point
// carries a radius (> 0 counter-clockwise, the shorter arc). As the export
// draws a circle, each arc is drawn `tetiva` degrees short at both ends and
// the gap where two arcs meet is closed by a straight piece, a chord.
inline void obrys(Harok::Diel& d, const nc1::Contour& c, double s, double x0, double y0, double tetiva = 0) {
    std::vector<nc1::ContourPoint> b = c.points;
    if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
    const std::size_t n = b.size();
    struct Hrana {
        bool oblk = false;
        double cx = 0, cy = 0, r = 0, zn = 1;            // an arc: centre, radius, +1 counter-clockwise
        std::pair<double, double> zac{}, kon{};           // drawn start and end, shortened
    };
    std::vector<Hrana> hrany;
    for (std::size_t i = 0; i < n; ++i) {
        const nc1::ContourPoint& p = b[i];
        const nc1::ContourPoint& u = b[(i + 1) % n];
        const double ax = (p.x - x0) / s, ay = (p.y - y0) / s, bx = (u.x - x0) / s, by = (u.y - y0) / s;
        Hrana h;
        h.zac = {ax, ay}, h.kon = {bx, by};
        if (std::fabs(p.radius) > 1e-9) {
            h.oblk = true;
            h.r = std::fabs(p.radius) / s;
            const double mx = (ax + bx) / 2, my = (ay + by) / 2, dx = bx - ax, dy = by - ay;
            const double c2 = std::hypot(dx, dy) / 2;
            const double v = std::sqrt(std::max(0.0, h.r * h.r - c2 * c2));
            // The centre of the shorter arc lies left of the chord for an arc
            // run counter-clockwise, right of it otherwise.
            h.zn = p.radius > 0 ? 1.0 : -1.0;
            h.cx = mx - h.zn * v * dy / (2 * c2), h.cy = my + h.zn * v * dx / (2 * c2);
            const auto bod = [&](double u_) { return std::pair{h.cx + h.r * std::cos(u_), h.cy + h.r * std::sin(u_)}; };
            const double ua = std::atan2(ay - h.cy, ax - h.cx), ub = std::atan2(by - h.cy, bx - h.cx);
            const double t = tetiva * std::numbers::pi / 180;
            h.zac = bod(ua + h.zn * t), h.kon = bod(ub - h.zn * t);
        }
        hrany.push_back(h);
    }
    for (std::size_t i = 0; i < hrany.size(); ++i) {
        const Hrana& h = hrany[i];
        if (!h.oblk) {
            d.ciara(h.zac.first, h.zac.second, h.kon.first, h.kon.second);
        } else {
            const auto uhol = [&](std::pair<double, double> q) { return std::atan2(q.second - h.cy, q.first - h.cx) * 180 / std::numbers::pi; };
            const double ua = uhol(h.zac), ub = uhol(h.kon);
            if (h.zn > 0)
                d.h.v.oblk(d.b, h.cx, h.cy, h.r, ua, ub);
            else
                d.h.v.oblk(d.b, h.cx, h.cy, h.r, ub, ua);
        }
        // The chord over the gap to the next edge.
        const Hrana& dalsia = hrany[(i + 1) % hrany.size()];
        if (std::hypot(dalsia.zac.first - h.kon.first, dalsia.zac.second - h.kon.second) > 1e-9)
            d.ciara(h.kon.first, h.kon.second, dalsia.zac.first, dalsia.zac.second);
    }
}

// A contour's extent with its arcs (a point of a circle's quadrant may lie
// on none of the contour's corners): x0, x1, y0, y1.
inline std::array<double, 4> rozsah(const nc1::Contour& c) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    Harok pomoc;
    auto d = pomoc.diel("1");
    obrys(d, c, 1, 0, 0);
    for (dxf::entities::Entity* e : d.b.query("*")) {
        if (e->dxftype() == "LINE") {
            const auto* l = e->as<dxf::entities::Line>();
            for (const dxf::tags::Vec3& v : {l->start(), l->end()})
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        } else if (e->dxftype() == "ARC") {
            const auto* a = e->as<dxf::entities::Arc>();
            const double r = a->radius();
            const double sa = a->start_angle(), ea = a->end_angle();
            std::vector<double> uhly{sa, ea};
            for (double q = 0; q < 360; q += 90) {
                const double od = std::fmod(q - sa + 720, 360), po = std::fmod(ea - sa + 720, 360);
                if (od <= po || po == 0) uhly.push_back(q);
            }
            for (double q : uhly) {
                const double x = a->center().x + r * std::cos(q * std::numbers::pi / 180);
                const double y = a->center().y + r * std::sin(q * std::numbers::pi / 180);
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    return {x0, x1, y0, y1};
}

// The face v of a plate file as a sheet at 1:s; `mark` the position, `pocet`
// the count of the heading and the parts list; `tetiva` the degrees of
// polygon at each end of a long arc (0: arcs alone).
inline Harok harok(const nc1::Part& p, double s, const char* mark, int pocet, double tetiva = 1) {
    Harok h;
    const nc1::Contour* ak = nullptr;
    for (const nc1::Contour& c : p.contours)
        if (c.kind == QStringLiteral("AK") && c.face == QStringLiteral("v")) ak = &c;
    const auto [x0, x1, y0, y1] = rozsah(*ak);
    auto d = h.diel("1");
    for (const nc1::Contour& c : p.contours)
        if (c.face == QStringLiteral("v")) obrys(d, c, s, x0, y0, tetiva);
    std::map<double, std::vector<std::pair<double, double>>> skupiny;
    std::set<double> xs{x0, x1}, ys{y0, y1};
    for (const nc1::Hole& o : p.holes) {
        skupiny[o.diameter].push_back({(o.x - x0) / s, (o.y - y0) / s});
        xs.insert(o.x), ys.insert(o.y);
    }
    for (const auto& [dm, stredy] : skupiny) h.diery("1", stredy, dm / s);
    const double sirka = (x1 - x0) / s, vyska = (y1 - y0) / s;
    const std::string L = text_koty(x1 - x0), H = text_koty(y1 - y0);
    h.kota_vod("1", 0, sirka, -16, L.c_str());
    h.kota_zvi("1", 0, vyska, -16, H.c_str());
    const std::vector<double> vx(xs.begin(), xs.end()), vy(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < vx.size(); ++i)
        h.kota_vod("1", (vx[i] - x0) / s, (vx[i + 1] - x0) / s, -8, text_koty(vx[i + 1] - vx[i]).c_str());
    for (std::size_t i = 0; i + 1 < vy.size(); ++i)
        h.kota_zvi("1", (vy[i] - y0) / s, (vy[i + 1] - y0) / s, -8, text_koty(vy[i + 1] - vy[i]).c_str());
    const QString profil = p.header.profile_name;
    const std::string znacka = profil.toStdString() + " ... " + L + " Pos. " + mark;
    h.znacka("1", znacka.c_str(), sirka / 2, vyska / 2);
    tekla::testy::nadpis(h, mark, pocet, sirka / 2, vyska + 20);
    tekla::testy::kusovnik_dielu(h, mark, profil.toUtf8().constData(), p.header.grade.toUtf8().constData(), pocet,
                                 L.c_str());
    tekla::testy::peciatka(h, s);
    return h;
}

// The file moved by (dx, dy): contours and holes; the header as it is.
inline nc1::Part posun(nc1::Part p, double dx, double dy) {
    for (nc1::Contour& c : p.contours)
        for (nc1::ContourPoint& b : c.points) b.x += dx, b.y += dy;
    for (nc1::Hole& o : p.holes) o.x += dx, o.y += dy;
    return p;
}

}  // namespace nc1harok
