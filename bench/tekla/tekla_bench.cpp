// Reading a Tekla sheet of n views (each a broken I-beam at 1:10 with a
// zig-zag break symbol, two hole groups, six dimensions and two marks) into
// view records, and building the dimension-chain model of every view with
// its horizontal chain.

#include <benchmark/benchmark.h>

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

#include <cmath>
#include <numbers>

namespace {

using drawing::testsupport::VzorkaVykresu;

std::unique_ptr<VzorkaVykresu> harok(int n) {
    auto v = std::make_unique<VzorkaVykresu>();
    int id = 0;
    for (int i = 0; i < n; ++i) {
        const QString vid = QString::number(i + 1);
        const double oy = 60.0 * i;
        auto objekt = [&](const char* typ) -> dxf::entities::BaseLayout& {
            const QString meno = QStringLiteral("%1-1-%2 - %3").arg(QLatin1String(typ)).arg(++id).arg(vid);
            auto& b = v->blok(meno);
            v->vloz(v->model(), meno);
            return b;
        };
        auto& p = objekt("Part");
        for (double y : {0.0, 0.85, 19.15, 20.0}) {
            v->ciara(p, 0, oy + y, 100, oy + y);
            v->ciara(p, 101, oy + y, 201, oy + y);
        }
        v->ciara(p, 0, oy, 0, oy + 20);
        v->ciara(p, 201, oy, 201, oy + 20);
        for (double x : {100.0, 101.0}) {
            const double d = x == 100.0 ? -0.5 : 0.5;
            v->ciara(p, x, oy - 1, x, oy + 21);
            v->ciara(p, x, oy + 21, x + d, oy + 22);
            v->ciara(p, x, oy - 1, x + d, oy - 2);
        }
        for (int g = 0; g < 2; ++g) {
            auto& b = objekt("Bolt");
            v->kruh(b, g ? 191 : 10, oy + 10, 1.1);
            v->kruh(b, g ? 191 : 10, oy + 5, 1.1);
        }
        auto kota = [&](double xa, double xb, double y, const char* t) {
            auto& k = objekt("StraightDimension");
            v->ciara(k, xa, oy + y, xb, oy + y);
            v->ciara(k, xa, oy + y - 1, xa, oy + y + 1);
            v->ciara(k, xb, oy + y - 1, xb, oy + y + 1);
            v->text_na(k, QString::fromLatin1(t), (xa + xb) / 2, oy + y + 0.5);
        };
        kota(0, 201, -8, "3000");
        kota(0, 10, -4, "100");
        kota(10, 191, -4, "2800");
        kota(191, 201, -4, "100");
        auto& z = objekt("StraightDimension");
        v->ciara(z, -5, oy, -5, oy + 20);
        v->ciara(z, -6, oy, -4, oy);
        v->ciara(z, -6, oy + 20, -4, oy + 20);
        v->text_na(z, QStringLiteral("200"), -5.5, oy + 10, 90);
        auto& m = objekt("Mark");
        v->text_na(m, QStringLiteral("IPE200 ... 3000 Pos. b/%1").arg(i), 50, oy + 25);
        v->ciara(m, 50, oy + 15, 55, oy + 25);
        auto& t = objekt("Mark");
        v->text_na(t, QStringLiteral("2*M16 - DIN ISO 10642"), 20, oy + 30);
        v->ciara(t, 10, oy + 10, 20, oy + 30);
    }
    return v;
}

void BM_ReadViews(benchmark::State& state) {
    auto v = harok(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tekla::nacitaj_pohlady(v->doc(), {}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadViews)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ViewModels(benchmark::State& state) {
    auto v = harok(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const tekla::Pohlady vs = tekla::nacitaj_pohlady(v->doc(), {});
        state.ResumeTiming();
        for (const tekla::TPohladPtr& p : vs) {
            tekla::Pohlad11 m(p, 10);
            benchmark::DoNotOptimize(m.nastav_x({0.0, 990.0}, 3000));
            benchmark::DoNotOptimize(m.xr(m.x(191)));
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewModels)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond)->Complexity();

// A hole group that draws n holes as 32-sided polygons, asked whether a
// mark's leader starts at the centre of the last one.
void BM_PolygonCircle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<tekla::Usecka> ciary;
    for (int h = 0; h < n; ++h)
        for (int i = 0; i < 32; ++i) {
            const double a = 2 * std::numbers::pi * i / 32, b = 2 * std::numbers::pi * (i + 1) / 32;
            ciary.push_back({20.0 * h + std::cos(a), std::sin(a), 20.0 * h + std::cos(b), std::sin(b)});
        }
    for (auto _ : state) benchmark::DoNotOptimize(tekla::zahlbenia::_mnohouholnik_okolo(ciary, 20.0 * (n - 1), 0));
    state.SetComplexityN(n);
}
BENCHMARK(BM_PolygonCircle)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
