#pragma once
// Pieces of the synthetic sheets the sheet-label tests draw: part edges
// drawn heavy, rectangles of them, position balloons as blocks, and the
// common sheet of two balloon parts.

#include <QString>

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace harok_listu {

inline const drawing::testsupport::PeroVykresu HRANA{QStringLiteral("0"), 50};

// A rectangle of part edges.
inline void obdlznik(drawing::testsupport::VzorkaVykresu& v, const flat::plochy::Rozsah& r,
                     const drawing::testsupport::PeroVykresu& p = HRANA) {
    auto& m = v.model();
    v.ciara_perom(m, r.x0, r.y0, r.x1, r.y0, p);
    v.ciara_perom(m, r.x1, r.y0, r.x1, r.y1, p);
    v.ciara_perom(m, r.x1, r.y1, r.x0, r.y1, p);
    v.ciara_perom(m, r.x0, r.y1, r.x0, r.y0, p);
}

// A balloon block (two arcs around the mark) placed with its mark at (x, y).
inline QString balon(drawing::testsupport::VzorkaVykresu& v, const QString& znacka, double x, double y) {
    dxf::entities::BaseLayout& b = v.blok(QStringLiteral("KR_") + znacka);
    v.oblk(b, 0, 0, 4, 0, 180);
    v.oblk(b, 0, 0, 4, 180, 360);
    v.text_na(b, znacka, 0, 0);
    return v.vloz_na(v.model(), QStringLiteral("KR_") + znacka, x, y)->handle();
}

// Balloon 005 over a long view 1000 x 100 and balloon 006 over another one
// 400 lower, each with its description to the right of the mark.
inline void dva_diely(drawing::testsupport::VzorkaVykresu& v, const QString& popis5 = QStringLiteral("HEA100 .....1x"),
                      const QString& popis6 = QStringLiteral("HEA100 .....1x")) {
    balon(v, QStringLiteral("005"), 0, 30);
    v.text_na(v.model(), popis5, 6, 30);
    obdlznik(v, {0, -100, 1000, 0});
    balon(v, QStringLiteral("006"), 0, -300);
    v.text_na(v.model(), popis6, 6, -300);
    obdlznik(v, {0, -500, 1000, -400});
}

}  // namespace harok_listu
