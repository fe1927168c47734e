// Straightening and upright turning of a flat drawing of 250 000 entities:
// the evidence is measured and every model-space entity turned once.

#include <benchmark/benchmark.h>

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"

namespace {

using drawing::testsupport::VzorkaVykresu;

// 250 000 entities: thick part edges (every tenth), thin lines, texts, and
// the dimensions that give the evidence.
std::unique_ptr<VzorkaVykresu> vykres(bool zvisly) {
    auto v = std::make_unique<VzorkaVykresu>();
    dxf::entities::BaseLayout& m = v->model();
    // The upright case has its dimensions exactly on the axes; the other turns all three by the
    // same 0.0022 degrees, so they agree on one small angle.
    const double t = zvisly ? 0.0 : 0.0022;
    for (double u : {t, 90 + t, 180 + t}) m.add_linear_dim({0, -50, 0}, {0, 0, 0}, {100, 0, 0}, u);
    // The text, the extra dimension along y and the thick edges below all give the same length,
    // 2500.
    if (zvisly) {
        v->text_na(m, QStringLiteral("IPE 200 - 2500"), 2000, 300);
        m.add_linear_dim({-50, 0, 0}, {0, 0, 0}, {0, 2500, 0}, 90.0);
    }
    // The bound is the model's size, not i, so the entities added above count towards the 250 000.
    for (int i = 0; m.size() < 250000; ++i) {
        const double x = (i % 1000) * 3.0, y = (i / 1000) * 3.0;
        if (i % 10 == 0)
            m.add_line({x, y, 0}, zvisly ? dxf::tags::Vec3{x, y + 2500, 0} : dxf::tags::Vec3{x + 2, y, 0},
                       {{"lineweight", 50LL}});
        else if (i % 10 == 1)
            v->text_na(m, QStringLiteral("%1").arg(i), x, y);
        else
            m.add_line({x, y, 0}, {x + 1, y + 1, 0});
    }
    return v;
}

void BM_narovnaj_250000(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The call changes the drawing, so each pass needs a new one, built with the clock
        // stopped.
        auto v = vykres(false);
        state.ResumeTiming();
        d = flat::kresba::narovnaj(v->doc());
        state.PauseTiming();
        // Released while the clock is stopped; left to the end of the scope, freeing the entities
        // would be timed too.
        v.reset();
        state.ResumeTiming();
    }
    state.counters["angle"] = d;
}
BENCHMARK(BM_narovnaj_250000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_otoc_zvisly_250000(benchmark::State& state) {
    bool otoceny = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto v = vykres(true);
        state.ResumeTiming();
        otoceny = flat::kresba::otoc_zvisly(v->doc(), 1.0);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    // Shown as 1 or 0, from the last pass.
    state.counters["turned"] = otoceny;
}
BENCHMARK(BM_otoc_zvisly_250000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
