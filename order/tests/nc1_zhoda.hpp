#pragma once
// A written NC1 part held against the part a sheet was drawn from, face by
// face: the header's section and sizes, every hole with its face, place,
// diameter, slot and thread, every outer outline corner by corner with its radii
// and bevels, every inner outline. A part turned over as a whole is the same
// part: the turns that carry a section onto itself (an I, a hollow section
// or a plate upside down or end for end, a channel end for end and upside
// down at once) give the other files the same part may be written as, and
// the part agrees when it is one of them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <string>
#include <tuple>
#include <vector>

#include <QString>

#include "nc1/model.hpp"
#include "order/tests/nc1_rohy.hpp"

namespace nc1zhoda {

// The turns of a part as a whole: about its length (upside down, its front
// to the back), about the upright (end for end, its front to the back) and
// about the line of sight (end for end and upside down).
enum class Otocenie { ziadne, hore_nohami, koncom, oba };

// The turns that carry the section of `kod` onto itself: an I, a hollow
// section and a plate every one, a channel only the turn in its web's plane,
// an angle none.
inline std::vector<Otocenie> otocenia(const QString& kod) {
    if (kod == QStringLiteral("I") || kod == QStringLiteral("M") || kod == QStringLiteral("B"))
        return {Otocenie::ziadne, Otocenie::hore_nohami, Otocenie::koncom, Otocenie::oba};
    if (kod == QStringLiteral("U")) return {Otocenie::ziadne, Otocenie::oba};
    return {Otocenie::ziadne};
}

inline const char* meno(Otocenie o) {
    switch (o) {
        case Otocenie::hore_nohami: return "upside down";
        case Otocenie::koncom: return "end for end";
        case Otocenie::oba: return "end for end and upside down";
        default: return "as drawn";
    }
}

namespace detail {
// A slot's extension from its first end's centre to its other, turned by
// the row's angle.
inline std::pair<double, double> os_slotu(const nc1::Hole& h) {
    if (!h.slot || !(std::fabs(h.slot_angle) > 1e-6)) return {h.slot_dx, h.slot_dy};
    const double a = h.slot_angle * std::numbers::pi / 180;
    return {h.slot_dx * std::cos(a) - h.slot_dy * std::sin(a), h.slot_dx * std::sin(a) + h.slot_dy * std::cos(a)};
}
}  // namespace detail

// The part turned: places, faces, the sense of each arc and the header's
// end angles moved as the turn moves them. A wall's bevel keeps its edge.
inline nc1::Part otoc(nc1::Part p, Otocenie o) {
    if (o == Otocenie::ziadne) return p;
    const bool fx = o == Otocenie::koncom || o == Otocenie::oba;          // x to L - x
    const bool fy = o == Otocenie::hore_nohami || o == Otocenie::oba;     // height to H - height
    const bool fz = o == Otocenie::hore_nohami || o == Otocenie::koncom;  // front to back
    const double L = p.header.length, H = p.header.height, B = p.header.width;
    const bool dve_steny = p.header.type_code == QStringLiteral("M");
    const auto plocha = [&](const QString& f) {
        if (f == QStringLiteral("o") || f == QStringLiteral("u"))
            return fy ? (f == QStringLiteral("o") ? QStringLiteral("u") : QStringLiteral("o")) : f;
        if (dve_steny && fz) return f == QStringLiteral("v") ? QStringLiteral("h") : QStringLiteral("v");
        return f;
    };
    // Whether the face's y turns: a flange's when its front goes to the
    // back, a web's (a wall's) when it goes upside down.
    const auto y_obrat = [&](const QString& f) {
        return (f == QStringLiteral("o") || f == QStringLiteral("u")) ? fz : fy;
    };
    const auto sirka = [&](const QString& f) { return (f == QStringLiteral("o") || f == QStringLiteral("u")) ? B : H; };
    for (nc1::Contour& c : p.contours) {
        const bool oy = y_obrat(c.face);
        const double W = sirka(c.face);
        for (nc1::ContourPoint& b : c.points) {
            if (fx) b.x = L - b.x;
            if (oy) b.y = W - b.y;
            if (fx != oy) b.radius = -b.radius;
        }
        c.face = plocha(c.face);
    }
    for (nc1::Hole& h : p.holes) {
        const bool oy = y_obrat(h.face);
        const double W = sirka(h.face);
        if (h.slot && std::fabs(h.slot_angle) > 1e-6) {
            // A slot turned by its angle: its middle and its axis turn, the
            // row is written again from its first end.
            const auto [ex, ey] = detail::os_slotu(h);
            double cx = h.x + ex / 2, cy = h.y + ey / 2, ux = ex, uy = ey;
            if (fx) cx = L - cx, ux = -ux;
            if (oy) cy = W - cy, uy = -uy;
            h.slot_angle = std::atan2(uy, ux) * 180 / std::numbers::pi;
            h.slot_dx = std::hypot(ux, uy), h.slot_dy = 0;
            h.x = cx - ux / 2, h.y = cy - uy / 2;
        } else {
            if (fx) h.x = L - h.x - h.slot_dx;
            if (oy) h.y = W - h.y - h.slot_dy;
        }
        h.face = plocha(h.face);
    }
    auto& u = p.header.angles;
    if (fx) std::swap(u[0], u[1]), std::swap(u[2], u[3]);
    return p;
}

namespace detail {

using Roh = nc1rohy::RohO;

// The corners of one contour, counter-clockwise from its lowest, then
// leftmost corner; a corner written twice in a row (an edge of no length)
// once.
inline std::vector<Roh> roh_kruhu(const nc1::Contour& c) {
    std::vector<Roh> b;
    for (const nc1::ContourPoint& q : c.points) {
        if (!b.empty() && b.back().x == q.x && b.back().y == q.y && b.back().r == 0 && q.radius == 0) continue;
        b.push_back({q.x, q.y, q.extra.size() > 0 ? q.extra[0] : 0.0, q.extra.size() > 1 ? q.extra[1] : 0.0, q.radius});
    }
    if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
    // A circle of two half arcs is the same circle whichever two opposite
    // points it is split at: its bottom and top.
    if (b.size() == 2 && b[0].r != 0 && std::fabs(b[0].r - b[1].r) <= 0.01 && b[0].uhol == 0 && b[1].uhol == 0 &&
        std::fabs(std::hypot(b[1].x - b[0].x, b[1].y - b[0].y) - 2 * std::fabs(b[0].r)) <= 0.01) {
        const double cx = (b[0].x + b[1].x) / 2, cy = (b[0].y + b[1].y) / 2, R = std::fabs(b[0].r);
        b[0].x = b[1].x = cx, b[0].y = cy - R, b[1].y = cy + R;
    } else {
        // A half circle is the same edge written in one row or in two halves
        // through its middle: in two halves.
        std::vector<Roh> c;
        for (std::size_t i = 0; i < b.size(); ++i) {
            c.push_back(b[i]);
            const Roh& q = b[(i + 1) % b.size()];
            const double R = std::fabs(b[i].r), dx = q.x - b[i].x, dy = q.y - b[i].y;
            if (R == 0 || std::fabs(std::hypot(dx, dy) - 2 * R) > 0.01) continue;
            // The middle: a quarter turn from the first end about the centre,
            // counter-clockwise for a positive radius.
            const double zn = b[i].r > 0 ? 1.0 : -1.0;
            c.push_back({(b[i].x + q.x) / 2 + zn * dy / 2, (b[i].y + q.y) / 2 - zn * dx / 2, 0, 0, b[i].r});
        }
        b = std::move(c);
    }
    return nc1rohy::normal(std::move(b));
}

inline std::string cislo(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

}  // namespace detail

// The first difference of the written part `p` from `zdroj`, named (empty:
// the same part), places and radii within `tol` mm, bevels within 0.05°.
inline std::string rozdiel(const nc1::Part& p, const nc1::Part& zdroj, double tol) {
    using detail::cislo;
    const auto blizko = [&](double a, double b) { return std::fabs(a - b) <= tol; };
    const nc1::Header &a = p.header, &b = zdroj.header;
    if (a.type_code != b.type_code)
        return "section code " + a.type_code.toStdString() + " ≠ " + b.type_code.toStdString();
    if (!blizko(a.length, b.length)) return "length " + cislo(a.length) + " ≠ " + cislo(b.length);
    if (!blizko(a.height, b.height) || !blizko(a.width, b.width))
        return "section " + cislo(a.height) + " × " + cislo(a.width) + " ≠ " + cislo(b.height) + " × " + cislo(b.width);
    // The end angles, each end's as a size (which end, with which sign,
    // the outlines settle).
    for (int i = 0; i < 4; i += 2) {
        std::vector<double> u{std::fabs(a.angles[i]), std::fabs(a.angles[i + 1])};
        std::vector<double> v{std::fabs(b.angles[i]), std::fabs(b.angles[i + 1])};
        std::sort(u.begin(), u.end()), std::sort(v.begin(), v.end());
        if (std::fabs(u[0] - v[0]) > 0.05 || std::fabs(u[1] - v[1]) > 0.05)
            return std::string(i == 0 ? "web" : "flange") + " end angles " + cislo(a.angles[i]) + ", " +
                   cislo(a.angles[i + 1]) + " ≠ " + cislo(b.angles[i]) + ", " + cislo(b.angles[i + 1]);
    }
    // Holes by face and place, a tapped one (its thread's hand) apart.
    using D = std::tuple<QString, double, double, double, double, double, QString>;
    const auto diery = [](const nc1::Part& q) {
        std::vector<D> d;
        for (const nc1::Hole& o : q.holes) {
            // A slot by its middle and its axis (a turned one's turned by its
            // angle; the axis's sense either way), an axis-parallel one's
            // parts as sizes.
            auto [ex, ey] = detail::os_slotu(o);
            const bool otoceny = o.slot && std::fabs(o.slot_angle) > 1e-6;
            const double cx = o.x + ex / 2, cy = o.y + ey / 2;
            if (otoceny && (ex < -1e-9 || (std::fabs(ex) <= 1e-9 && ey < 0))) ex = -ex, ey = -ey;
            if (!otoceny) ex = std::fabs(ex), ey = std::fabs(ey);
            d.emplace_back(
                q.header.type_code != QStringLiteral("M") && o.face == QStringLiteral("h") ? QStringLiteral("v")
                                                                                           : o.face,
                cx, cy, o.diameter, ex, ey,
                o.hole_type == QStringLiteral("g") || o.hole_type == QStringLiteral("l") ? o.hole_type : QString());
        }
        std::sort(d.begin(), d.end());
        return d;
    };
    const std::vector<D> dv = diery(p), dz = diery(zdroj);
    const auto text = [&](const D& d) {
        return std::get<0>(d).toStdString() + " " + cislo(std::get<1>(d)) + ", " + cislo(std::get<2>(d)) + " Ø" +
               cislo(std::get<3>(d)) +
               (std::get<4>(d) != 0 || std::get<5>(d) != 0
                    ? " slot " + cislo(std::get<4>(d)) + " × " + cislo(std::get<5>(d))
                    : "") +
               (std::get<6>(d).isEmpty() ? "" : " tapped (" + std::get<6>(d).toStdString() + ")");
    };
    std::vector<bool> pouzita(dz.size(), false);
    for (const D& d : dv) {
        bool najdena = false;
        for (std::size_t j = 0; j < dz.size() && !najdena; ++j) {
            const D& e = dz[j];
            if (pouzita[j] || std::get<0>(d) != std::get<0>(e) || !blizko(std::get<1>(d), std::get<1>(e)) ||
                !blizko(std::get<2>(d), std::get<2>(e)) || std::fabs(std::get<3>(d) - std::get<3>(e)) > 0.005 ||
                !blizko(std::get<4>(d), std::get<4>(e)) || !blizko(std::get<5>(d), std::get<5>(e)) ||
                std::get<6>(d) != std::get<6>(e))
                continue;
            pouzita[j] = najdena = true;
        }
        if (!najdena) return "hole " + text(d) + " not in the source";
    }
    for (std::size_t j = 0; j < dz.size(); ++j)
        if (!pouzita[j]) return "hole " + text(dz[j]) + " missing";
    // Every face's outlines.
    for (const char* f : {"v", "o", "u", "h"}) {
        if (std::string(f) == "h" && b.type_code != QStringLiteral("M")) continue;
        for (const char* druh : {"AK", "IK"}) {
            const auto kruhy = [&](const nc1::Part& q) {
                std::vector<std::vector<detail::Roh>> k;
                for (const nc1::Contour* c : q.contours_on(QString::fromLatin1(f), QString::fromLatin1(druh)))
                    k.push_back(detail::roh_kruhu(*c));
                std::sort(k.begin(), k.end(), [](const auto& u, const auto& w) {
                    return u.empty() || (!w.empty() && std::tie(u[0].y, u[0].x) < std::tie(w[0].y, w[0].x));
                });
                return k;
            };
            const auto kv = kruhy(p), kz = kruhy(zdroj);
            const std::string kde = std::string(druh) + " " + f;
            if (kv.size() != kz.size())
                return kde + ": " + std::to_string(kv.size()) + " outlines ≠ " + std::to_string(kz.size());
            for (std::size_t i = 0; i < kv.size(); ++i) {
                if (kv[i].size() != kz[i].size())
                    return kde + ": " + std::to_string(kv[i].size()) + " corners ≠ " + std::to_string(kz[i].size());
                for (std::size_t j = 0; j < kv[i].size(); ++j) {
                    const detail::Roh &u = kv[i][j], &w = kz[i][j];
                    if (!blizko(u.x, w.x) || !blizko(u.y, w.y) || !blizko(u.r, w.r))
                        return kde + ": corner " + cislo(u.x) + ", " + cislo(u.y) + " r " + cislo(u.r) + " ≠ " +
                               cislo(w.x) + ", " + cislo(w.y) + " r " + cislo(w.r);
                    if (std::fabs(u.uhol - w.uhol) > 0.05 || (w.uhol != 0 && std::fabs(u.hlbka - w.hlbka) > 0.005))
                        return kde + ": bevel at " + cislo(w.x) + ", " + cislo(w.y) + " " + cislo(u.uhol) + "° / " +
                               cislo(u.hlbka) + " ≠ " + cislo(w.uhol) + "° / " + cislo(w.hlbka);
                }
            }
        }
    }
    return {};
}

// The same as one of the files the part turned over may be written as:
// empty, or the difference from the file of the turn the part agrees with
// the farthest (its header, then its holes, then its outlines; as drawn
// before a turn that comes as far), so that a part written in another turn
// is named by what differs, not by the holes of the turn it is not in.
inline std::string rozdiel_az_na_otocenie(const nc1::Part& p, const nc1::Part& zdroj, double tol) {
    const auto stupen = [](const std::string& r) {
        return r.rfind("hole ", 0) == 0 ? 1 : (r.rfind("AK ", 0) == 0 || r.rfind("IK ", 0) == 0) ? 2 : 0;
    };
    std::string najblizsi = rozdiel(p, zdroj, tol);
    if (najblizsi.empty()) return najblizsi;
    for (const Otocenie o : otocenia(zdroj.header.type_code)) {
        if (o == Otocenie::ziadne) continue;
        const std::string r = rozdiel(p, otoc(zdroj, o), tol);
        if (r.empty()) return {};
        if (stupen(r) > stupen(najblizsi)) najblizsi = "turned " + std::string(meno(o)) + ": " + r;
    }
    return najblizsi;
}

}  // namespace nc1zhoda
