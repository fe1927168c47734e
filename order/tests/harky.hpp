#pragma once
// Whole shop-drawing sheets for the tests and benchmarks of the complete
// converter: each built by the Tekla sheet builder (diel_harok.hpp with the
// sheet parts of diel_harok_list.hpp) or the HiCAD one (hicad_list.hpp), in
// the numbers a fabricator would draw, optionally dressed as a real export.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "base/text.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace harky {

using tekla::testy::Harok;

// The polyline of an arc (centre, radius, degrees a0 to a1) in n chords.
inline void oblukom(Harok::Diel& d, double cx, double cy, double r, double a0, double a1, int n) {
    for (int i = 0; i < n; ++i) {
        const double p = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180, u = (a0 + (a1 - a0) * (i + 1) / n) * std::numbers::pi / 180;
        d.ciara(cx + r * std::cos(p), cy + r * std::sin(p), cx + r * std::cos(u), cy + r * std::sin(u));
    }
}

// IPE 200 × 2000 at 1:10 as view `vid` at (x0, y0): the web view, four
// holes Ø22 at each end of the web (x 50 and 120 from each end, y 60 and
// 140), every hole and the length dimensioned, and its mark.
// With `tri` a third column at 190 from each end (six holes an end).
inline void ipe_pohlad(Harok& h, const char* vid, double x0, double y0, const QString& poz, bool tri = false) {
    auto d = h.diel(vid);
    d.obdlznik(x0, y0, x0 + 200, y0 + 20).ciara(x0, y0 + 0.85, x0 + 200, y0 + 0.85).ciara(x0, y0 + 19.15, x0 + 200, y0 + 19.15);
    std::vector<double> xs{5.0, 12.0, 188.0, 195.0};
    if (tri) xs = {5.0, 12.0, 19.0, 181.0, 188.0, 195.0};
    std::vector<std::pair<double, double>> stredy;
    for (double x : xs)
        for (double y : {6.0, 14.0}) stredy.push_back({x0 + x, y0 + y});
    h.diery(vid, stredy, 2.2);
    h.kota_vod(vid, x0, x0 + 200, y0 - 10, "2000");
    h.kota_vod(vid, x0, x0 + 5, y0 - 5, "50");
    h.kota_vod(vid, x0 + 5, x0 + 12, y0 - 5, "70");
    if (tri) h.kota_vod(vid, x0 + 12, x0 + 19, y0 - 5, "70");
    if (tri) h.kota_vod(vid, x0 + 181, x0 + 188, y0 - 5, "70");
    h.kota_vod(vid, x0 + 188, x0 + 195, y0 - 5, "70");
    h.kota_vod(vid, x0 + 195, x0 + 200, y0 - 5, "50");
    h.kota_zvi(vid, y0, y0 + 6, x0 - 5, "60");
    h.kota_zvi(vid, y0 + 6, y0 + 14, x0 - 5, "80");
    h.kota_zvi(vid, y0, y0 + 20, x0 - 10, "200");
    h.znacka(vid, (QStringLiteral("IPE200 ... 2000 Pos. ") + poz).toUtf8().constData(), x0 + 100, y0 + 10);
}

inline Harok ipe() {
    Harok h;
    ipe_pohlad(h, "1", 0, 0, QStringLiteral("B1"));
    return h;
}

// A plate 12 thick, 300 × 200, at 1:5 with four holes Ø18 at 40 from its
// edges (x 40 and 260, y 40 and 160), every hole dimensioned.
inline Harok plech() {
    Harok h;
    h.diel("1").obdlznik(0, 0, 60, 40);
    h.diery("1", {{8, 8}, {52, 8}, {8, 32}, {52, 32}}, 18.0 / 5);
    h.kota_vod("1", 0, 60, -12, "300");
    h.kota_vod("1", 0, 8, -6, "40");
    h.kota_vod("1", 8, 52, -6, "220");
    h.kota_zvi("1", 0, 40, -12, "200");
    h.kota_zvi("1", 0, 8, -6, "40");
    h.kota_zvi("1", 8, 32, -6, "120");
    h.znacka("1", "PL12*200 ... 300 Pos. P2", 30, 20);
    return h;
}

// L 100×10 × 1000 at 1:10 in the view of a leg as DSTV lays it (heel down,
// the other leg toward the viewer: its inner face a solid line 1 up), its
// far end cut at 30° in the leg's plane: the end runs
// from (1000, 0) back 100·tan 30° = 57.74 at the top edge, the angle
// written beside it.
// `uhol` draws the cut at another angle; `text` writes an angle text in an
// angle-dimension block of the view.
inline Harok uholnik(double uhol = 30, const char* text = nullptr) {
    Harok h;
    const double w = 100 * std::tan(uhol * std::numbers::pi / 180) / 10;
    auto d = h.diel("1");
    d.ciara(0, 0, 100, 0).ciara(100, 0, 100 - w, 10).ciara(100 - w, 10, 0, 10).ciara(0, 10, 0, 0);
    d.ciara(0, 1, 100 - w / 10, 1);
    h.kota_vod("1", 0, 100, -6, "1000");
    h.kota_zvi("1", 0, 10, -5, "100");
    h.znacka("1", "L100*10 ... 1000 Pos. L3", 40, 5);
    if (text) {
        auto& a = h.objekt("AngleDimension", "1");
        h.v.oblk(a, 100, 0, 6, 90, 90 + uhol);
        h.v.text_na(a, base::to_q(text), 97, 7);
    }
    return h;
}

// IPE 300 × 6000 at 1:20 drawn broken (the middle 2000 in the break): a hole
// Ø22 100 from each end on the web's middle, the chain 100 + 5800 + 100.
inline Harok prelomeny() {
    Harok h;
    auto d = h.diel("1");
    d.prelomeny(0, 0, 200, 15, 100, 101);
    d.ciara(0, 0.535, 100, 0.535).ciara(101, 0.535, 200, 0.535).ciara(0, 14.465, 100, 14.465).ciara(101, 14.465, 200, 14.465);
    h.diery("1", {{5, 7.5}, {195, 7.5}}, 1.1);
    h.kota_vod("1", 0, 200, -8, "6000");
    h.kota_vod("1", 0, 5, -4, "100");
    h.kota_vod("1", 5, 195, -4, "5800");
    h.kota_vod("1", 195, 200, -4, "100");
    h.kota_zvi("1", 0, 7.5, -5, "150");
    h.kota_zvi("1", 0, 15, -9, "300");
    h.znacka("1", "IPE300 ... 6000 Pos. N4", 50, 10);
    return h;
}

// A round tube 33.7 bent by 60° about an axis radius of 80 at 1:1: arms of
// 200 and 150 along the axis, so the axis is 200 + 80·π/3 + 150 = 433.78
// long with the bend's middle at 200 + 41.89 = 241.89, the inner radius
// 80 − 16.85 = 63.15.
inline Harok rura() {
    Harok h;
    auto p = h.diel("1");
    const double r2 = 33.7 / 2, R = 80, a = 60 * std::numbers::pi / 180;
    const double cx = 200, cy = R;  // the bend's centre above the first arm's end
    // The second arm: from the arc's end along 60°.
    const double ex = cx + R * std::sin(a), ey = cy - R * std::cos(a);
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    p.ciara(0, -r2, 200, -r2).ciara(0, r2, 200, r2).ciara(0, -r2, 0, r2).ciara(200, -r2, 200, r2);
    p.ciara(ex - nx * r2, ey - ny * r2, ex + nx * r2, ey + ny * r2);  // the crossbars at both ends of the bend
    oblukom(p, cx, cy, R + r2, -90, -30, 8);
    oblukom(p, cx, cy, R - r2, -90, -30, 8);
    p.ciara(ex - nx * r2, ey - ny * r2, ex - nx * r2 + 150 * ux, ey - ny * r2 + 150 * uy);
    p.ciara(ex + nx * r2, ey + ny * r2, ex + nx * r2 + 150 * ux, ey + ny * r2 + 150 * uy);
    p.ciara(ex - nx * r2 + 150 * ux, ey - ny * r2 + 150 * uy, ex + nx * r2 + 150 * ux, ey + ny * r2 + 150 * uy);
    h.kota_vod("1", 0, 200, -r2 - 10, "200");
    h.kota_zvi("1", -r2, r2, -10, "33.7");
    h.znacka("1", "RO33.7*3.2 ... 434 Pos. R6", 50, 0);
    return h;
}

// A U plate 6 thick (legs 60, web 140 outside, inner radius 6), 1000 long at
// 1:10: the face view of a leg with the web seen edge-on at the bottom, the
// section drawn left of it at the same heights, unmarked. Developed width
// 48 + 116 + 48 + 2 × 9π/2 = 240.27, bends at 48 + 9π/4 = 55.07 and 185.21.
// `mezera`: the gap between the section and the face view (drawn units).
inline Harok u_plech(double mezera = 6, double dlzka = 1000) {
    Harok h;
    const double s = 10, L = dlzka / s;
    auto f = h.diel("1");
    f.obdlznik(0, 0, L, 6).ciara(0, 0.6, L, 0.6);
    h.kota_vod("1", 0, L, -3, QString::number(dlzka).toUtf8().constData());
    h.znacka("1", (QStringLiteral("PL6*240 ... %1 Pos. U1").arg(dlzka)).toUtf8().constData(), L / 2, 3);
    auto r = h.diel("2");
    const double dx = -mezera - 14;
    auto c = [&](double x1, double y1, double x2, double y2) { r.ciara(dx + x1 / s, y1 / s, dx + x2 / s, y2 / s); };
    c(0, 60, 0, 12), c(12, 0, 128, 0), c(140, 12, 140, 60);
    c(6, 60, 6, 12), c(12, 6, 128, 6), c(134, 12, 134, 60);
    c(0, 60, 6, 60), c(134, 60, 140, 60);
    h.v.oblk(r.b, dx + 1.2, 1.2, 1.2, 180, 270);
    h.v.oblk(r.b, dx + 1.2, 1.2, 0.6, 180, 270);
    h.v.oblk(r.b, dx + 12.8, 1.2, 1.2, 270, 360);
    h.v.oblk(r.b, dx + 12.8, 1.2, 0.6, 270, 360);
    h.kota_vod("2", dx, dx + 14, -3, "140");
    return h;
}

// SHS 100×5 × 1000 at 1:10, its far end mitred through its depth at 45°,
// drawn as the export draws such a mitre (the corner rounding of radius 10
// on the oblique face stretched to 10·w/100 along x, the back wall's edge a
// hidden line w = 100·tan 45° = 100 in from the end), and a window 100 × 50
// in its front wall at x 300 … 400, y 25 … 75. The plane is x = 900 + y,
// y the depth from the back wall: the header angle −45° at the flange end.
// `okno`: 0 no window, 1 drawn in the front view alone, 2 drawn hidden there
// (in the back wall), 3 in the top wall seen from above, 4 through the front
// and the back wall with the view from above drawing its ends in both.
inline Harok shs_pokos_okno(int okno = 1) {
    Harok h;
    const double s = 10, c1 = 10 * 100.0 / 100 / s, ro = 10 / s;
    auto d = h.diel("1");
    d.ciara(0, 0, 100 - c1, 0).ciara(0, 10, 100 - c1, 10).ciara(0, 0, 0, 10).ciara(100, ro, 100, 10 - ro);
    d.ciara(100, ro, 100 - c1, 0).ciara(100, 10 - ro, 100 - c1, 10);
    d.ciara(90, 0, 90, 10, "DASHED");
    if (okno == 1 || okno == 4) d.obdlznik(30, 2.5, 40, 7.5);
    if (okno == 2) d.obdlznik(30, 2.5, 40, 7.5, "DASHED");
    if (okno == 4) {
        // Seen from above, the window's ends across the front wall (at the
        // bottom) and the back wall, hidden under the top wall.
        auto t = h.diel("2");
        t.ciara(0, -20, 90, -20).ciara(0, -30, 100, -30).ciara(0, -30, 0, -20).ciara(90, -20, 100, -30);
        t.ciara(0, -29.5, 99.5, -29.5, "DASHED").ciara(0, -20.5, 90.5, -20.5, "DASHED");
        for (const double x : {30.0, 40.0}) t.ciara(x, -30, x, -29.5, "DASHED").ciara(x, -20.5, x, -20, "DASHED");
        h.kota_vod("2", 0, 30, -34, "300");
        h.kota_vod("2", 30, 40, -34, "100");
    }
    if (okno == 3) {
        auto t = h.diel("2");
        t.ciara(0, -20, 90, -20).ciara(0, -30, 100, -30).ciara(0, -30, 0, -20).ciara(90, -20, 100, -30);
        t.ciara(0, -29.5, 99.5, -29.5, "DASHED").ciara(0, -20.5, 90.5, -20.5, "DASHED");
        t.obdlznik(30, -27.5, 40, -22.5);
        h.kota_vod("2", 0, 30, -34, "300");
        h.kota_vod("2", 30, 40, -34, "100");
        h.kota_zvi("2", -30, -27.5, -4, "25");
        h.kota_zvi("2", -27.5, -22.5, -4, "50");
    }
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_zvi("1", 0, 10, -8, "100");
    if (okno != 0) {
        // The window's place and size (with no window, they would measure
        // nothing the view draws).
        h.kota_vod("1", 0, 30, -4, "300");
        h.kota_vod("1", 30, 40, -4, "100");
        h.kota_zvi("1", 0, 2.5, -4, "25");
        h.kota_zvi("1", 2.5, 7.5, -4, "50");
    }
    h.znacka("1", "SHS100*5 ... 1000 Pos. S5", 60, 8);
    return h;
}

// A flat bar 100 × 10 × 500 of a HiCAD sheet, drawn 1:1 as HiCAD draws its
// views: two holes Ø18 on its middle 60 from each end, the length and the
// holes dimensioned, the part description "(3x) Fl 100x10 - 500 … P7" (or
// what `popis` writes in its place, `diery` draws in place of the holes).
inline drawing::testsupport::HicadList hicad_pasovina(
    const std::function<void(drawing::testsupport::HicadList&)>& popis = {},
    const std::function<void(drawing::testsupport::HicadList&)>& diery = {}) {
    drawing::testsupport::HicadList l;
    l.obdlznik(1, 1000, 500, 1500, 600);
    if (diery) {
        diery(l);
    } else {
        l.kruh(1, 1060, 550, 9);
        l.kruh(1, 1440, 550, 9);
    }
    l.kota_h(1, QStringLiteral("500"), 1000, 1500, 475, 495);
    l.kota_h(1, QStringLiteral("60"), 1000, 1060, 485, 495);
    l.kota_h(1, QStringLiteral("380"), 1060, 1440, 485, 495);
    l.kota_v(1, QStringLiteral("100"), 500, 600, 975, 995);
    l.kota_v(1, QStringLiteral("50"), 500, 550, 985, 995);
    if (popis) popis(l);
    else
        l.oznac(1, 3, QStringLiteral("Fl 100x10"), QStringLiteral("500"), QStringLiteral("P7"));
    return l;
}

// Twenty IPE 200 × 2000 beams B01 … B20 on one sheet at 1:10, each drawn in
// its web view with twelve holes and in its view from above with the web's
// hidden faces: 40 views, 240 holes.
inline Harok harok_40() {
    Harok h;
    for (int i = 0; i < 20; ++i) {
        const double x0 = (i % 4) * 260.0, y0 = (i / 4) * 80.0;
        const QString poz = QStringLiteral("B%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QByteArray v1 = QByteArray::number(2 * i + 1), v2 = QByteArray::number(2 * i + 2);
        ipe_pohlad(h, v1.constData(), x0, y0, poz, true);
        auto t = h.diel(v2.constData());
        t.obdlznik(x0, y0 + 30, x0 + 200, y0 + 40);
        t.ciara(x0, y0 + 34.72, x0 + 200, y0 + 34.72, "DASHED").ciara(x0, y0 + 35.28, x0 + 200, y0 + 35.28, "DASHED");
        h.kota_vod(v2.constData(), x0, x0 + 200, y0 + 44, "2000");
        h.znacka(v2.constData(), (QStringLiteral("IPE200 ... 2000 Pos. ") + poz).toUtf8().constData(), x0 + 100, y0 + 35);
    }
    return h;
}

// The U plate with n short lines strewn over its face view (a pattern,
// leader stubs, text drawn as lines), from a fixed seed.
inline Harok u_plech_s_ciarami(int n) {
    Harok h = u_plech();
    auto& b = h.v.blok(QStringLiteral("Part-1-101 - 1"));
    std::mt19937 g(7);
    std::uniform_real_distribution<double> x(0, 100), y(0, 6), d(-0.5, 0.5);
    for (int i = 0; i < n; ++i) {
        const double x0 = x(g), y0 = y(g);
        h.v.ciara(b, x0, y0, x0 + d(g), y0 + d(g));
    }
    return h;
}

// The flat plate of the whole-sheet tests with n short lines strewn over its
// face view, from a fixed seed: a plate that is no bent plate, so the lines
// reach the face outline's tracer and its search for inner windows.
inline Harok plech_s_ciarami(int n) {
    Harok h = plech();
    auto& b = h.v.blok(QStringLiteral("Part-1-101 - 1"));
    std::mt19937 g(11);
    std::uniform_real_distribution<double> x(1, 59), y(1, 39), d(-0.5, 0.5);
    for (int i = 0; i < n; ++i) {
        const double x0 = x(g), y0 = y(g);
        h.v.ciara(b, x0, y0, x0 + d(g), y0 + d(g));
    }
    return h;
}

// A perforated plate at 1:10: n holes Ø18 on a 40 mm grid, each drawn in the
// plate's outline as two half circles (240° to 60° and back, the way the
// export draws a hole of a plate's own outline) with no bolt group, the
// plate 40 mm larger than the grid on each side, its length and width
// dimensioned, its mark, the single-part list and the title block.
// `ctvrtiny`: n quarter arcs strewn over the face instead (no hole).
inline Harok plech_s_oblukmi(int n, bool ctvrtiny = false) {
    Harok h;
    const int k = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(n, 1)))));
    const double W = 40.0 * k + 40.0, w = W / 10;
    auto d = h.diel("1");
    d.obdlznik(0, 0, w, w);
    for (int i = 0; i < n; ++i) {
        const double cx = 4.0 + 4.0 * (i / k), cy = 4.0 + 4.0 * (i % k);
        if (ctvrtiny) {
            h.v.oblk(d.b, cx, cy, 0.9, 0, 90);
        } else {
            h.v.oblk(d.b, cx, cy, 0.9, 240, 60);
            h.v.oblk(d.b, cx, cy, 0.9, 60, 240);
        }
    }
    const QByteArray dlzka = QByteArray::number(W);
    h.kota_vod("1", 0, w, -8, dlzka.constData());
    h.kota_zvi("1", 0, w, -8, dlzka.constData());
    const QByteArray profil = "PL10*" + dlzka;
    h.znacka("1", (profil + " ... " + dlzka + " Pos. P1").constData(), w / 2, w / 2);
    tekla::testy::kusovnik_dielu(h, "P1", profil.constData(), "S235JR", 1, dlzka.constData());
    tekla::testy::peciatka(h, 10);
    return h;
}

}  // namespace harky
