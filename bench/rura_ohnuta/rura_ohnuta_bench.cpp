// The bent tube reader and the elbow-segment test over one view of about
// 5 000 segments: a tube 42.4 bent by 90° about an axis radius of 100 whose
// two arc edges are drawn with 2 496 chords each (node lookup, collinear
// joining, break joining and the parse), and a view of 5 000 short lines
// that neither reads (every pass, the out-of-plane test included, runs to
// its end).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tekla/rura_ohnuta.hpp"
#include "tekla/rura_ohnuta_detail.hpp"

namespace bench::rura_ohnuta_bench {

namespace {

using namespace tekla;

Ciara ln(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, QString()}; }

TPohladPtr rura(int tetiv) {
    const double h = 21.2;
    std::vector<Ciara> s{ln(0, -h, 0, h), ln(115, -h, 115, h), ln(215 - h, 100, 215 + h, 100),
                         ln(215 - h, 215, 215 + h, 215), ln(0, -h, 115, -h), ln(0, h, 115, h)};
    for (double r : {100 + h, 100 - h})
        for (int i = 0; i < tetiv; ++i) {
            const double u = (-90.0 + 90.0 * i / tetiv) * std::numbers::pi / 180;
            const double v = (-90.0 + 90.0 * (i + 1) / tetiv) * std::numbers::pi / 180;
            s.push_back(ln(115 + r * std::cos(u), 100 + r * std::sin(u), 115 + r * std::cos(v), 100 + r * std::sin(v)));
        }
    s.push_back(ln(215 + h, 100, 215 + h, 215));
    s.push_back(ln(215 - h, 100, 215 - h, 215));
    auto v = std::make_shared<TPohlad>();
    v->vid = QStringLiteral("A");
    v->segs = std::move(s);
    v->mierka_pevna = 1.0;
    return v;
}

TPohladPtr ciary() {
    auto v = std::make_shared<TPohlad>();
    v->vid = QStringLiteral("B");
    for (int i = 0; i < 5000; ++i) v->segs.push_back(ln(i * 0.5, 0.3 * (i % 7), i * 0.5 + 0.4, 0.3 * (i % 5)));
    v->mierka_pevna = 1.0;
    return v;
}

void BM_OhybRury(benchmark::State& state) {
    const Pohlady vs{rura(2496)};
    for (auto _ : state) {
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("RO42.4*3"), 387.0);
        r.h = 42.4;
        benchmark::DoNotOptimize(_ohyb_rury(r, vs, 1.0));
    }
}
BENCHMARK(BM_OhybRury)->Unit(benchmark::kMillisecond);

void BM_NiecNeohnute(benchmark::State& state) {
    const Pohlady vs{ciary()};
    for (auto _ : state) {
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("RO42.4*3"), 1000.0);
        r.h = 42.4;
        benchmark::DoNotOptimize(_ohyb_rury(r, vs, 1.0));
        benchmark::DoNotOptimize(_cast_kolienka(r, vs, 1.0));
    }
}
BENCHMARK(BM_NiecNeohnute)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::rura_ohnuta_bench

BENCHMARK_MAIN();
