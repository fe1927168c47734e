#pragma once
// Parts the sections' sheet writer (nc1_profil.hpp) does not draw, drawn as
// Tekla single-part sheets as the export draws them: a plate bent once (its
// section beside the face view of the leg the view shows whole, holes
// through that leg), a round tube bent once in the plane of its view, and a
// straight round tube with its ends square or mitred. Each writer takes the
// part's own figures; the hand calculation of its developed width or length
// and of its bend record is the truth a sheet drawn from it must come back
// as.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "order/tests/nc1_harok.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace nc1ohnute {

inline std::string f(double v) { return nc1harok::text_koty(v); }

// A plate t thick bent once through `uhol` degrees about an inner radius R:
// leg a, the bend, leg b. The section as the export draws it, turned so that
// leg b stands upright (the leg the face view shows whole): each face of the
// legs a line, the bend's faces arcs about one centre, a line across each
// leg's end; the face view beside it, L long, its lines where the section's
// corners and the bend's ends lie. Named by its developed width rounded to
// the millimetre, a + b + (R + t/2)·θ by the neutral axis in the middle of
// the thickness.
struct OhnutyPlech {
    double t = 6, R = 6, a = 80, b = 60, uhol = 90, s = 1, L = 1000;
    // Holes through the upright leg: x along the part, u up the leg from
    // the bend's end, Ø; drawn in the face view, dimensioned along it.
    struct Diera {
        double x, u, d;
    };
    std::vector<Diera> diery;
    // Windows through the upright leg: x along the part from and to, u up
    // the leg from the bend's end from and to; drawn in the face view,
    // dimensioned along it.
    struct Okno {
        double x0, x1, u0, u1;
    };
    std::vector<Okno> okna;
    // The first hole's circle drawn hidden (as a hole behind another leg).
    bool skryty_kruh = false;
    // Third angle: the section right of the face view (the same view, from
    // the side the face view has on its right), first angle left of it.
    bool tretie = false;
    std::string poz = "1";
    // The length's dimension stating this text (none: the length), the
    // part mark this developed width (none: the developed width to the
    // millimetre).
    std::optional<std::string> kota_dlzky, sirka_v_znacke;
    // The length the part mark states (none: the length), and the
    // single-part parts list stating this length beside it (none: no list).
    std::optional<std::string> dlzka_v_znacke, dlzka_v_zozname;
    // The section dimensioned as the export dimensions it: its extent across
    // and up, the thickness over the upright leg's end; and the face view's
    // height. Each stating its text where one is given (none: the drawn
    // figure).
    bool koty_rezu = false;
    std::optional<std::string> kota_sirky_rezu, kota_vysky_rezu, kota_hrubky, kota_vysky_pohladu;
    // The bends run across the part's length: the developed width is the
    // part's length (its mark states it as the length, the face view's L as
    // the width), as the export names a plate longer developed than along
    // its bend.
    bool napriec = false;
    double ohyb() const { return (R + t / 2) * uhol * std::numbers::pi / 180; }
    double sirka() const { return a + b + ohyb(); }
};
// How far up the upright leg from the bend's end the rest of the section
// (leg a and the bend, seen in front of or behind the leg) reaches in the
// face view: 0 unless the plate is bent through more than a right angle.
inline double volne_nad_ohybom(const OhnutyPlech& q) {
    const double t = q.t, th = q.uhol * std::numbers::pi / 180, fi = th - std::numbers::pi / 2;
    const auto y = [&](double x, double v) { return x * std::sin(fi) + v * std::cos(fi); };
    const double cy = q.R + t, y0 = y(-q.R * std::sin(th), cy - q.R * std::cos(th));
    double naj = std::max({y(0, 0), y(q.a, 0), y(0, t), y(q.a, t)});
    for (int i = 0; i <= 180; ++i)
        for (const double r : {q.R, q.R + t}) {
            const double u = th * i / 180;
            naj = std::max(naj, y(-r * std::sin(u), cy - r * std::cos(u)));
        }
    return std::max(0.0, naj - y0);
}

// The face view's height, mm: the extent up of the section's corners as
// the writer below turns them.
inline double vyska_pohladu(const OhnutyPlech& q) {
    const double t = q.t, th = q.uhol * std::numbers::pi / 180, fi = th - std::numbers::pi / 2;
    const auto y = [&](double x, double v) { return x * std::sin(fi) + v * std::cos(fi); };
    const double cy = q.R + t;
    std::vector<double> ys{y(0, 0), y(q.a, 0), y(0, t), y(q.a, t)};
    for (const double r : {q.R, q.R + t}) {
        const double zx = -r * std::sin(th), zy = cy - r * std::cos(th);
        ys.insert(ys.end(), {y(zx, zy), y(zx - q.b * std::cos(th), zy + q.b * std::sin(th)), y(0, cy - r)});
    }
    return *std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end());
}

inline tekla::testy::Harok ohnuty_plech(const OhnutyPlech& q) {
    tekla::testy::Harok h;
    const double s = q.s, t = q.t, th = q.uhol * std::numbers::pi / 180;
    const double fi = th - std::numbers::pi / 2, cf = std::cos(fi), sf = std::sin(fi);
    const auto otoc = [&](double x, double y) { return std::array<double, 2>{x * cf - y * sf, x * sf + y * cf}; };
    auto& rez = h.objekt("Part", "2");
    // The section stands left of the face view in first angle, right of it
    // in third; the observer stands on the side of its smaller x both ways.
    // 300 apart (a plate short along its bend, its bends across the length:
    // the leg a and 0.6 of that length, as the export sets a view beside
    // one no wider), or where both are dimensioned farther where the scale
    // would bring the section's height dimension onto the face view's (as an
    // export keeps them apart).
    const double odstup0 = q.napriec ? q.a + 0.6 * q.L : 300.0;
    const double odstup = q.koty_rezu ? std::max(odstup0, q.a + 30 * s) : odstup0;
    const double dx = q.tretie ? q.L + odstup : -odstup;
    std::vector<double> ys;
    // A leg seen edge-on behind the upright one: the heights of its faces,
    // which the face view draws hidden.
    std::vector<double> za;
    const auto c = [&](const std::array<double, 2>& a, const std::array<double, 2>& b) {
        const auto p = otoc(a[0], a[1]), r = otoc(b[0], b[1]);
        ys.insert(ys.end(), {p[1], r[1]});
        if (std::fabs(p[1] - r[1]) < 1e-9 && std::min(p[0], r[0]) > -1e-9) za.push_back(p[1]);
        h.v.ciara(rez, (p[0] + dx) / s, p[1] / s, (r[0] + dx) / s, r[1] / s);
    };
    // Leg a along x from the bend's centre (0, R + t), its outer face at 0.
    const double cy = q.R + t;
    c({0, 0}, {q.a, 0}), c({0, t}, {q.a, t}), c({q.a, 0}, {q.a, t});
    std::array<std::array<double, 2>, 2> konce{};
    for (int k = 0; k < 2; ++k) {
        const double r = k == 0 ? q.R : q.R + t;
        const std::array<double, 2> z{-r * std::sin(th), cy - r * std::cos(th)};
        konce[k] = {z[0] - q.b * std::cos(th), z[1] + q.b * std::sin(th)};
        c(z, konce[k]);
        ys.push_back(otoc(0, cy - r)[1]);
        const auto st = otoc(0, cy);
        h.v.oblk(rez, (st[0] + dx) / s, st[1] / s, r / s, 180, 180 + q.uhol);
    }
    c(konce[0], konce[1]);
    if (q.koty_rezu) {
        std::vector<double> xr;
        for (const auto& b : {std::array<double, 2>{0, 0}, std::array<double, 2>{q.a, 0}, konce[0], konce[1]})
            xr.push_back(otoc(b[0], b[1])[0]);
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i <= 90; ++i) {
                const double r = k == 0 ? q.R : q.R + t, u = th * i / 90;
                xr.push_back(otoc(-r * std::sin(u), cy - r * std::cos(u))[0]);
            }
        const double x0 = *std::min_element(xr.begin(), xr.end()), x1 = *std::max_element(xr.begin(), xr.end());
        const double yr0 = *std::min_element(ys.begin(), ys.end()), yr1 = *std::max_element(ys.begin(), ys.end());
        h.kota_vod("2", (x0 + dx) / s, (x1 + dx) / s, yr0 / s - 10, q.kota_sirky_rezu.value_or(f(x1 - x0)).c_str());
        h.kota_zvi("2", yr0 / s, yr1 / s, (x1 + dx) / s + 10, q.kota_vysky_rezu.value_or(f(yr1 - yr0)).c_str());
        const auto k0 = otoc(konce[0][0], konce[0][1]), k1 = otoc(konce[1][0], konce[1][1]);
        h.kota_vod("2", (std::min(k0[0], k1[0]) + dx) / s, (std::max(k0[0], k1[0]) + dx) / s, yr1 / s + 10,
                   q.kota_hrubky.value_or(f(std::fabs(k1[0] - k0[0]))).c_str());
    }
    auto& pohlad = h.objekt("Part", "1");
    // The upright leg's heights: from the bend's end to its free edge.
    const double yb0 = otoc(-q.R * std::sin(th), cy - q.R * std::cos(th))[1], yb1 = otoc(konce[0][0], konce[0][1])[1];
    std::sort(ys.begin(), ys.end());
    const double y0 = ys.front(), y1 = ys.back();
    const auto cp = [&](double x1, double ya, double x2, double yb) {
        h.v.ciara(pohlad, x1 / s, ya / s, x2 / s, yb / s);
    };
    cp(0, y0, q.L, y0), cp(q.L, y0, q.L, y1), cp(q.L, y1, 0, y1), cp(0, y1, 0, y0);
    std::vector<double> xs{0, q.L};
    for (const OhnutyPlech::Diera& d : q.diery) {
        const double y = yb0 + (yb1 > yb0 ? d.u : -d.u);
        const bool prva = &d == &q.diery.front();
        if (prva && q.skryty_kruh)
            h.v.kruh_typ(h.objekt("Bolt", "1"), d.x / s, y / s, d.d / 2 / s, QStringLiteral("DASHED"));
        else
            h.diery("1", {{d.x / s, y / s}}, d.d / s);
        xs.push_back(d.x);
    }
    for (const OhnutyPlech::Okno& o : q.okna) {
        const double ya = yb0 + (yb1 > yb0 ? o.u0 : -o.u0), yb = yb0 + (yb1 > yb0 ? o.u1 : -o.u1);
        cp(o.x0, ya, o.x1, ya), cp(o.x1, ya, o.x1, yb), cp(o.x1, yb, o.x0, yb), cp(o.x0, yb, o.x0, ya);
        xs.insert(xs.end(), {o.x0, o.x1});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (xs.size() > 2)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            h.kota_vod("1", xs[i] / s, xs[i + 1] / s, y1 / s + 10, f(xs[i + 1] - xs[i]).c_str());
    for (std::size_t i = 1; i < ys.size(); ++i) {
        if (!(ys[i] > y0 + 0.01 && ys[i] < y1 - 0.01 && ys[i] - ys[i - 1] > 0.01)) continue;
        if (std::any_of(za.begin(), za.end(), [&](double y) { return std::fabs(y - ys[i]) < 1e-6; }))
            h.v.ciara_typ(pohlad, 0, ys[i] / s, q.L / s, ys[i] / s, QStringLiteral("0"), QStringLiteral("DASHED"));
        else
            cp(0, ys[i], q.L, ys[i]);
    }
    const std::string rozvin = q.sirka_v_znacke.value_or(f(std::round(q.sirka())));
    h.znacka("1",
             ("PL" + f(t) + "*" + (q.napriec ? f(q.L) : rozvin) + " ... " +
              (q.napriec ? rozvin : q.dlzka_v_znacke.value_or(f(q.L))) + " Pos. " + q.poz)
                 .c_str(),
             q.L / 2 / s, (y0 + y1) / 2 / s);
    h.kota_vod("1", 0, q.L / s, y0 / s - 10, q.kota_dlzky.value_or(f(q.L)).c_str());
    if (q.koty_rezu) h.kota_zvi("1", y0 / s, y1 / s, -10, q.kota_vysky_pohladu.value_or(f(y1 - y0)).c_str());
    if (q.dlzka_v_zozname)
        tekla::testy::kusovnik_dielu(h, q.poz.c_str(), ("PL" + f(t) + "*" + rozvin).c_str(), "S235JR", 1,
                                     q.dlzka_v_zozname->c_str());
    tekla::testy::peciatka(h, s);
    return h;
}

// A round tube of diameter D bent once in the plane of its view: arm A1
// along x, a bend of axis radius R through `uhol` degrees (counter-clockwise,
// or clockwise with `vpravo`), arm A2; drawn at 1:s as the export draws it:
// each arm's two sides, a crossbar at every end of an arm, the bend's two
// arcs as `tetiv` chords each; dimensioned along the first arm and across
// it, the part mark with the length rounded to the millimetre, the title
// block's scale.
struct Rura {
    double D = 42.4, A1 = 300, A2 = 250, R = 120, uhol = 90, s = 1;
    bool vpravo = false;
    int tetiv = 8;
    std::string poz = "1";
    // The first arm's dimension stating this text (none: its length), the
    // part mark this length (none: the developed length to the millimetre).
    std::optional<std::string> kota_ramena, dlzka_v_znacke;
    // With hidden lines: the bore's sides (its wall 3 thick) dashed along
    // the arms and round the bend.
    bool skryte = false;
    // The view otherwise than the tube: a line across the first arm this
    // far along it, or a hidden line along it this far from its axis.
    std::optional<double> priecka, pozdlzna;
    // Developed along the axis, and the bend's middle on it.
    double dlzka() const { return A1 + A2 + R * uhol * std::numbers::pi / 180; }
    double ohyb_x() const { return A1 + R * uhol * std::numbers::pi / 360; }
};
inline tekla::testy::Harok rura(const Rura& r) {
    tekla::testy::Harok h;
    auto& p = h.objekt("Part", "1");
    const double s = r.s, d2 = r.D / 2, z = r.vpravo ? -1 : 1;
    const auto c = [&](double x1, double y1, double x2, double y2, bool skryta = false) {
        if (skryta)
            h.v.ciara_typ(p, x1 / s, z * y1 / s, x2 / s, z * y2 / s, QStringLiteral("0"), QStringLiteral("DASHED"));
        else
            h.v.ciara(p, x1 / s, z * y1 / s, x2 / s, z * y2 / s);
    };
    const double t = r.uhol * std::numbers::pi / 180;
    c(0, -d2, 0, d2);
    c(r.A1, -d2, r.A1, d2);
    if (r.priecka) c(*r.priecka, -d2, *r.priecka, d2);
    if (r.pozdlzna) c(r.A1 / 4, *r.pozdlzna, 3 * r.A1 / 4, *r.pozdlzna, true);
    // The second arm from the bend's end along (cos t, sin t).
    const double px = r.A1 + r.R * std::sin(t), py = r.R - r.R * std::cos(t);
    const double ux = std::cos(t), uy = std::sin(t), qx = px + r.A2 * ux, qy = py + r.A2 * uy;
    c(px + d2 * uy, py - d2 * ux, px - d2 * uy, py + d2 * ux);
    c(qx + d2 * uy, qy - d2 * ux, qx - d2 * uy, qy + d2 * ux);
    // Each side (the bore's at `o` from the axis, dashed) along both arms
    // and round the bend.
    const auto strana = [&](double o, bool skryta) {
        c(0, o, r.A1, o, skryta);
        const double rr = r.R - o;
        for (int i = 0; i < r.tetiv; ++i) {
            const double u = -std::numbers::pi / 2 + t * i / r.tetiv, w = -std::numbers::pi / 2 + t * (i + 1) / r.tetiv;
            c(r.A1 + rr * std::cos(u), r.R + rr * std::sin(u), r.A1 + rr * std::cos(w), r.R + rr * std::sin(w), skryta);
        }
        c(px - o * uy, py + o * ux, qx - o * uy, qy + o * ux, skryta);
    };
    for (const double o : {-d2, d2}) strana(o, false);
    if (r.skryte)
        for (const double o : {-(d2 - 3), d2 - 3}) strana(o, true);
    h.kota_vod("1", 0, r.A1 / s, -z * (d2 + 10 * s) / s, r.kota_ramena.value_or(f(r.A1)).c_str());
    h.kota_zvi("1", -d2 / s, d2 / s, -10, f(r.D).c_str());
    h.znacka(
        "1",
        ("RO" + f(r.D) + "*3 ... " + r.dlzka_v_znacke.value_or(f(std::round(r.dlzka()))) + " Pos. " + r.poz).c_str(),
        r.A1 / 2 / s, 0);
    tekla::testy::peciatka(h, s);
    return h;
}

// A straight round tube of diameter D, wall t, L long over all, each end
// square or mitred through `uhly` degrees (the start's, the end's) with
// its top or its bottom the shorter; drawn at 1:s in its front view: its
// two sides, its ends, with hidden lines its bore's two sides dashed;
// dimensioned over all and along each side that is shorter.
struct RovnaRura {
    double D = 60.3, t = 4, L = 1500, s = 10;
    std::array<double, 2> uhly{0, 0};
    std::array<bool, 2> hore_kratsia{true, true};
    bool skryte = true;
    std::string poz = "1";
    // The overall length's dimension stating this text (none: the length).
    std::optional<std::string> kota_dlzky;
    // The wall the bore's hidden lines are drawn at (none: t, the stated).
    std::optional<double> t_kresby;
    // How far along each end's mitre reaches from the side it leaves whole.
    double presah(int i) const { return D * std::tan(uhly[static_cast<std::size_t>(i)] * std::numbers::pi / 180); }
};
inline tekla::testy::Harok rovna_rura(const RovnaRura& r) {
    tekla::testy::Harok h;
    auto& p = h.objekt("Part", "1");
    const double s = r.s, D = r.D;
    const auto c = [&](double x1, double y1, double x2, double y2, const char* lt = nullptr) {
        if (lt) h.v.ciara_typ(p, x1 / s, y1 / s, x2 / s, y2 / s, QStringLiteral("0"), base::to_q(lt));
        else
            h.v.ciara(p, x1 / s, y1 / s, x2 / s, y2 / s);
    };
    // x of each side at each end: the bottom's and the top's.
    const double m0 = r.presah(0), m1 = r.presah(1);
    const double xb0 = r.hore_kratsia[0] ? 0 : m0, xt0 = r.hore_kratsia[0] ? m0 : 0;
    const double xb1 = r.L - (r.hore_kratsia[1] ? 0 : m1), xt1 = r.L - (r.hore_kratsia[1] ? m1 : 0);
    c(xb0, 0, xb1, 0), c(xt0, D, xt1, D), c(xb0, 0, xt0, D), c(xb1, 0, xt1, D);
    if (r.skryte)
        for (const double y : {r.t_kresby.value_or(r.t), D - r.t_kresby.value_or(r.t)})
            c(xb0 + (xt0 - xb0) * y / D, y, xb1 + (xt1 - xb1) * y / D, y, "DASHED");
    h.kota_vod("1", 0, r.L / s, -10, r.kota_dlzky.value_or(f(r.L)).c_str());
    if (xb1 - xb0 < r.L - 1e-9) h.kota_vod("1", xb0 / s, xb1 / s, -5, f(xb1 - xb0).c_str());
    if (xt1 - xt0 < r.L - 1e-9) h.kota_vod("1", xt0 / s, xt1 / s, D / s + 5, f(xt1 - xt0).c_str());
    h.kota_zvi("1", 0, D / s, -10, f(D).c_str());
    h.znacka("1", ("RO" + f(D) + "*" + f(r.t) + " ... " + f(r.L) + " Pos. " + r.poz).c_str(), r.L / 2 / s, D / 2 / s);
    tekla::testy::peciatka(h, s);
    return h;
}

}  // namespace nc1ohnute
