#pragma once
// Parts shared by the interpreter's benchmarks: the IPE 300 × 6000 record of
// the multi-view parts, and a floor plate view of n lines through one point.

#include <cmath>

#include "drawing/dxf_diery.hpp"
#include "tekla/tests/diel_pohlad_builder.hpp"

namespace bench_diel {

inline dxf_diery::Vysledok ipe300() {
    dxf_diery::Vysledok r(QStringLiteral("B1"), 1, QStringLiteral("IPE300"), 6000);
    const auto rez = dxf_diery::prierez(QStringLiteral("IPE300"));
    r.kod = rez ? rez->kod : QStringLiteral("I");
    r.h = rez ? rez->h : 300;
    r.b = rez ? rez->b : 150;
    r.tw = rez ? rez->tw : 7.1;
    r.tf = rez ? rez->tf : 10.7;
    r.r = rez ? rez->r : 15;
    return r;
}

// n lines from one centre point on a floor plate.
inline tekla::TPohladPtr vejar(int n) {
    tekla::testy::StavbaPohladu b(QStringLiteral("1"));
    b.obdlznik(0, 0, 1000, 1000).kota_x(0, 1000, 1000);
    tekla::TPohlad& v = b.zaznam();
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        v.segs.push_back({500.0, 500.0, 500.0 + 300.0 * std::cos(a), 500.0 + 300.0 * std::sin(a), QString()});
    }
    return b.ptr();
}

}  // namespace bench_diel
