// The part drawing interpreter over one part of four views, 2 000 lines and
// 200 holes: an IPE 300 × 6000 at 1:20, its web view and both flange views
// dimensioned along their length, and the end view; each view carries short
// weld strokes inside its outline to reach the line count.

#include <benchmark/benchmark.h>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "bench/diel/diel_vzorky.hpp"

namespace {

using tekla::testy::StavbaPohladu;

tekla::Pohlady pohlady() {
    tekla::Pohlady vs;
    auto pozdlzny = [&](const char* vid, double H, int diery, std::vector<double> hrany) {
        StavbaPohladu b(QString::fromLatin1(vid));
        bench_diel::pozdlzny_ipe300(b, H, diery, hrany);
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
    vs.push_back(bench_diel::celny_ipe300(500));
    return vs;
}

void BM_SpracujDiel_StyriPohlady(benchmark::State& state) {
    const tekla::Pohlady vzor = pohlady();
    for (auto _ : state) {
        state.PauseTiming();
        tekla::Pohlady vs;  // views are edited in place (break teeth): fresh copies every run
        for (const auto& v : vzor) vs.push_back(std::make_shared<tekla::TPohlad>(*v));
        drawing::diery::Vysledok r = bench_diel::ipe300();
        state.ResumeTiming();
        tekla::diel::spracuj_diel(r, vs, 20.0);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SpracujDiel_StyriPohlady)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
