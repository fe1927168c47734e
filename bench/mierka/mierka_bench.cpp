// The scale of a part drawing from its profile (target: under 10 ms for
// twelve views): eleven views along an IPE 200 at 1:5 (each its outline, both
// flange lines and a dashed hidden edge of 40 pieces) and the drawn section,
// through the section search, the view heights and the length check.

#include <benchmark/benchmark.h>

#include "order/mierka_prierez.hpp"

namespace bench::mierka_bench {

using namespace order::mierka_prierez;

using flat::plochy::Prvok;

namespace {

Prvky obdlznik(double x0, double y0, double x1, double y1) {
    return {Prvok::L(x0, y0, x1, y0), Prvok::L(x1, y0, x1, y1), Prvok::L(x1, y1, x0, y1), Prvok::L(x0, y1, x0, y0)};
}

// IPE 200 at 1:5 with its root arcs, its lower left corner at (x, 0).
Prvky ipe200(double x) {
    const double h = 40, b = 20, tw = 1.12, tf = 1.7, r = 2.4;
    const double xl = x + (b - tw) / 2, xr = x + (b + tw) / 2, x1 = x + b;
    return {Prvok::L(x, 0, x1, 0),           Prvok::L(x1, 0, x1, tf),
            Prvok::L(x1, tf, xr + r, tf),    Prvok::A(xr + r, tf + r, r, 180, 270),
            Prvok::L(xr, tf + r, xr, h - tf - r), Prvok::A(xr + r, h - tf - r, r, 90, 180),
            Prvok::L(xr + r, h - tf, x1, h - tf), Prvok::L(x1, h - tf, x1, h),
            Prvok::L(x1, h, x, h),           Prvok::L(x, h, x, h - tf),
            Prvok::L(x, h - tf, xl - r, h - tf), Prvok::A(xl - r, h - tf - r, r, 0, 90),
            Prvok::L(xl, h - tf - r, xl, tf + r), Prvok::A(xl - r, tf + r, r, 270, 360),
            Prvok::L(xl - r, tf, x, tf),     Prvok::L(x, tf, x, 0)};
}

void BM_mierka_z_profilu_12(benchmark::State& st) {
    std::vector<Prvky> sk;
    std::vector<Rozsah> rz;
    for (int i = 0; i < 11; ++i) {
        const double y = 50.0 * i;
        Prvky v = obdlznik(0, y, 180, y + 40);
        v.push_back(Prvok::L(0, y + 1.7, 180, y + 1.7));
        v.push_back(Prvok::L(0, y + 38.3, 180, y + 38.3));
        for (int j = 0; j < 40; ++j)
            v.push_back(Prvok::L{4.5 * j, y + 20, 4.5 * j + 2, y + 20, flat::plochy::Lt::Dashed});
        sk.push_back(std::move(v));
        rz.push_back({0, y, 180, y + 40});
    }
    sk.push_back(ipe200(300));
    rz.push_back({300, 0, 320, 40});
    const Profil pr{QStringLiteral("IPE200"), QStringLiteral("I"), 200, 100, 5.6, 8.5, 12};
    for (auto _ : st) {
        const Mierka m = mierka_z_profilu(sk, rz, pr, 900.0);
        if (!m.k) st.SkipWithError(m.dovod.toStdString().c_str());
        benchmark::DoNotOptimize(m.k);
    }
}
BENCHMARK(BM_mierka_z_profilu_12)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::mierka_bench

BENCHMARK_MAIN();
