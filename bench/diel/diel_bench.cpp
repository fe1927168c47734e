// The part drawing interpreter over one part of four views, 2 000 lines and
// 200 holes: an IPE 300 × 6000 at 1:20, its web view and both flange views
// dimensioned along their length, and the end view; each view carries short
// weld strokes inside its outline to reach the line count.

#include <benchmark/benchmark.h>

#include "drawing/dxf_diery.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tests/diel_pohlad_builder.hpp"
#include "bench/diel/diel_vzorky.hpp"

namespace {

using tekla::testy::StavbaPohladu;

tekla::Pohlady pohlady() {
    constexpr double s = 20.0;
    tekla::Pohlady vs;
    auto pozdlzny = [&](const char* vid, double H, int diery, std::vector<double> hrany) {
        StavbaPohladu b(QString::fromLatin1(vid));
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
        while (b.zaznam().segs.size() < 500) {
            const double x = 5 + static_cast<double>(b.zaznam().segs.size() % 290);
            b.ciara(x, H * 0.3, x + 0.4, H * 0.3 + 0.4);
        }
        b.diel(QStringLiteral("B1"), QStringLiteral("IPE300"), 6000);
        return b.ptr();
    };
    vs.push_back(pozdlzny("1", 15, 100, {0.535, 14.465}));
    vs.push_back(pozdlzny("2", 7.5, 50, {3.5725, 3.9275}));
    vs.push_back(pozdlzny("3", 7.5, 50, {3.5725, 3.9275}));
    StavbaPohladu cel(QStringLiteral("4"));
    cel.lomena({{0, 0}, {7.5, 0}, {7.5, 0.535}, {3.9275, 0.535}, {3.9275, 14.465}, {7.5, 14.465}, {7.5, 15},
                {0, 15}, {0, 14.465}, {3.5725, 14.465}, {3.5725, 0.535}, {0, 0.535}},
               true);
    while (cel.zaznam().segs.size() < 500) {
        const double y = 1 + static_cast<double>(cel.zaznam().segs.size() % 13);
        cel.ciara(3.6, y, 3.9, y + 0.2);
    }
    vs.push_back(cel.ptr());
    return vs;
}

void BM_SpracujDiel_StyriPohlady(benchmark::State& state) {
    const tekla::Pohlady vzor = pohlady();
    for (auto _ : state) {
        state.PauseTiming();
        tekla::Pohlady vs;  // views are edited in place (break teeth): fresh copies every run
        for (const auto& v : vzor) vs.push_back(std::make_shared<tekla::TPohlad>(*v));
        dxf_diery::Vysledok r = bench_diel::ipe300();
        state.ResumeTiming();
        tekla::diel::spracuj_diel(r, vs, 20.0);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SpracujDiel_StyriPohlady)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
