#pragma once
// Parts shared by the interpreter's benchmarks: the IPE 300 × 6000 record of
// the multi-view parts and its views at 1:20, and a floor plate view of n
// lines through one point with its record.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace bench_diel {

inline drawing::diery::Vysledok ipe300() {
    drawing::diery::Vysledok r(QStringLiteral("B1"), 1, QStringLiteral("IPE300"), 6000);
    const auto rez = drawing::diery::prierez(QStringLiteral("IPE300"));
    r.kod = rez ? rez->kod : QStringLiteral("I");
    r.h = rez ? rez->h : 300;
    r.b = rez ? rez->b : 150;
    r.tw = rez ? rez->tw : 7.1;
    r.tf = rez ? rez->tf : 10.7;
    r.r = rez ? rez->r : 15;
    return r;
}

// A lengthwise view of the IPE 300 × 6000 at 1:20, H drawn high: its outline,
// the lines along it at heights `hrany`, `diery` holes Ø22 on the middle line
// evenly from x 3 to 297, the hole chain, the overall length and the height
// dimensioned. The caller adds its own strokes and the part's mark.
inline void pozdlzny_ipe300(tekla::testy::StavbaPohladu& b, double H, int diery, const std::vector<double>& hrany) {
    constexpr double s = 20.0;
    b.obrys(0, 0, 300, H);
    for (double y : hrany) b.ciara(0, y, 300, y);
    std::vector<double> xs{0};
    for (int i = 0; i < diery; ++i) {
        const double x = 3 + 294.0 * i / (diery - 1);
        b.diera(x, H / 2, 22 / s);
        xs.push_back(x);
    }
    xs.push_back(300);
    b.retaz_x(xs, s, -4).kota_x(0, 300, 6000, -8).kota_y(0, H, H * s, -5);
}

// The end view of the IPE 300 at 1:20 (view "4"), filled with short strokes
// in the web up to `ciary` lines.
inline tekla::TPohladPtr celny_ipe300(std::size_t ciary) {
    tekla::testy::StavbaPohladu cel(QStringLiteral("4"));
    cel.lomena({{0, 0}, {7.5, 0}, {7.5, 0.535}, {3.9275, 0.535}, {3.9275, 14.465}, {7.5, 14.465}, {7.5, 15},
                {0, 15}, {0, 14.465}, {3.5725, 14.465}, {3.5725, 0.535}, {0, 0.535}},
               true);
    while (cel.zaznam().segs.size() < ciary) {
        const double y = 1 + static_cast<double>(cel.zaznam().segs.size() % 13);
        cel.ciara(3.6, y, 3.9, y + 0.2);
    }
    return cel.ptr();
}

// The record of a 10 × 1000 × 1000 floor plate of grade `akost`.
inline drawing::diery::Vysledok podlahovy_plech(const QString& akost) {
    drawing::diery::Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("BL10*1000"), 1000.0);
    r.kod = QStringLiteral("B");
    r.akost = akost;
    return r;
}

// n lines from one centre point on a floor plate.
inline tekla::TPohladPtr vejar(int n) {
    tekla::testy::StavbaPohladu b(QStringLiteral("1"));
    b.obdlznik(0, 0, 1000, 1000).kota_x(0, 1000, 1000);
    tekla::TPohlad& v = b.zaznam();
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        v.segs.push_back({500.0, 500.0, 500.0 + 300.0 * std::cos(a), 500.0 + 300.0 * std::sin(a), QString()});
    }
    return b.ptr();
}

}  // namespace bench_diel
