// The end cut-out finder of a rectangular hollow section over a 9 × 9 grid
// of the cross-section seen in three views (front, from above, from below):
// six lines between the walls in each direction inside a 120 mm stretch at
// the start, so the one candidate edge reaches the full box enumeration.

#include <benchmark/benchmark.h>

#include <memory>

#include "base/py/pynum.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

namespace bench::jakel_bench {

namespace {

using namespace tekla;
using namespace tekla::jakel_vyrezy;

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

struct Pohlad {
    std::shared_ptr<TPohlad> tv;
    std::shared_ptr<Pohlad11> p;
};

// A view of the 200 × 200 × 10 section 1000 long whose across positions u
// are drawn at y0 + sgn·u.
Pohlad pohlad(double y0, double sgn) {
    auto tv = std::make_shared<TPohlad>();
    auto y = [&](double u) { return y0 + sgn * u; };
    tv->segs = {ln(0, y(0), 1000, y(0)), ln(0, y(200), 1000, y(200)), ln(0, y(0), 0, y(200)),
                ln(1000, y(0), 1000, y(200)), ln(0, y(10), 1000, y(10), "HIDDEN"),
                ln(0, y(190), 1000, y(190), "HIDDEN"), ln(120, y(10), 120, y(190))};
    for (double u : {30.0, 50.0, 80.0, 120.0, 150.0, 170.0}) tv->segs.push_back(ln(0, y(u), 120, y(u)));
    auto p = std::make_shared<Pohlad11>(tv, 1.0);
    return {tv, p};
}

void BM_VyrezyKoncaMriezka9x9(benchmark::State& state) {
    const Pohlad f = pohlad(0, 1), zhora = pohlad(-400, 1), zdola = pohlad(700, -1);
    const std::vector<PohladPP> pp{{f.tv.get(), f.p.get(), QStringLiteral("f"), {}},
                                   {zhora.tv.get(), zhora.p.get(), QStringLiteral("p"), {}},
                                   {zdola.tv.get(), zdola.p.get(), QStringLiteral("p"), {}}};
    const RealneX rx = [](const Pohlad11&, const std::vector<std::optional<double>>&, double x) {
        return std::optional<double>(base::py::round(x, 1));
    };
    drawing::diery::Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("SHS200*10"), 1000);
    r.h = r.b = 200;
    for (auto _ : state) {
        r.kontrola.clear();
        benchmark::DoNotOptimize(_vyrezy_konca_m(r, pp, 10.0, rx));
    }
}
BENCHMARK(BM_VyrezyKoncaMriezka9x9)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::jakel_bench

BENCHMARK_MAIN();
