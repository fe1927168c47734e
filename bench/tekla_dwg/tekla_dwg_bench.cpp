// Tekla drawings that went through DWG, and exploded Tekla sheets: renaming
// a sheet of 20 000 anonymous part blocks and 20 000 other objects, arcs
// rebuilt in a block of 100 000 lines, the CAD origin of a drawing of
// 250 000 entities, and the raw-byte mark scan of a 12 MiB file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/tekla_zoznam_detail.hpp"
#include "tekla/zdroj_cad.hpp"

namespace bench::tekla_dwg_bench {

namespace {

using drawing::testsupport::VzorkaVykresu;

using namespace Qt::StringLiterals;

// A sheet of `n` views in a grid, each of ten touching part blocks, with a
// dimension, a mark and a title per part (3 per part: `n` × 10 × 3 objects
// besides the parts... trimmed to as many others as parts).
std::unique_ptr<VzorkaVykresu> anonymny_harok(int diely, int ine) {
    auto v = std::make_unique<VzorkaVykresu>();
    int id = 0;
    auto blok = [&](const char* vrstva, auto&& kresli) {
        const QString m = QStringLiteral("*U%1").arg(++id);
        dxf::entities::BaseLayout& b = v->blok(m);
        kresli(b, base::to_q(vrstva));
        v->vloz(v->model(), m);
    };
    const int v_rade = 100;  // views per row of the sheet
    for (int i = 0; i < diely; ++i) {
        const int pohlad = i / 10, k = i % 10;
        const double x0 = (pohlad % v_rade) * 400.0 + k * 30.0, y0 = -(pohlad / v_rade) * 200.0;
        blok("Položka", [&](dxf::entities::BaseLayout& b, const QString& vr) {
            v->ciara(b, x0, y0, x0 + 30, y0, vr);
            v->ciara(b, x0 + 30, y0, x0 + 30, y0 + 50, vr);
            v->ciara(b, x0 + 30, y0 + 50, x0, y0 + 50, vr);
            v->ciara(b, x0, y0 + 50, x0, y0, vr);
        });
    }
    for (int i = 0; i < ine; ++i) {
        const int pohlad = (i / 3) / 10, k = (i / 3) % 10;
        const double x0 = (pohlad % v_rade) * 400.0 + k * 30.0, y0 = -(pohlad / v_rade) * 200.0;
        switch (i % 3) {
            case 0:
                blok("Kóta", [&](dxf::entities::BaseLayout& b, const QString& vr) {
                    v->ciara(b, x0, y0 - 10, x0 + 30, y0 - 10, vr);
                    v->text_vo_vrstve(b, u"30"_s, x0 + 15, y0 - 9, vr);
                });
                break;
            case 1:
                blok("Značka prvku", [&](dxf::entities::BaseLayout& b, const QString& vr) {
                    v->ciara(b, x0 + 15, y0 + 25, x0 + 40, y0 + 60, vr);
                    v->text_vo_vrstve(b, u"P1"_s, x0 + 40, y0 + 60, vr);
                });
                break;
            default:
                blok("Jiný typ objektu", [&](dxf::entities::BaseLayout& b, const QString& vr) {
                    v->text_vo_vrstve(b, u"A - A"_s, x0 + 15, y0 - 20, vr);
                });
        }
    }
    return v;
}

void BM_pomenuj_20000_dielov(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto v = anonymny_harok(20000, 20000);
        state.ResumeTiming();
        const auto p = tekla::pomenuj(v->doc());
        benchmark::DoNotOptimize(p.size());
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_pomenuj_20000_dielov)->Unit(benchmark::kMillisecond)->Iterations(3);

// A block of 100 000 lines: rounded corners of 4 chords between straight
// edges, 20 000 corners in one chain.
std::unique_ptr<VzorkaVykresu> blok_ciar(int n) {
    auto v = std::make_unique<VzorkaVykresu>();
    dxf::entities::BaseLayout& b = v->blok(u"Part-1-1 - 1"_s);
    double x = 0, y = 0, smer = 0;
    int ciar = 0;
    while (ciar < n) {
        const double nx = x + 100 * std::cos(smer), ny = y + 100 * std::sin(smer);
        v->ciara(b, x, y, nx, ny);
        x = nx, y = ny, ++ciar;
        for (int k = 0; k < 4 && ciar < n; ++k, ++ciar) {  // a quarter of R25, turning left and right in turn
            const double d = (ciar / 5 % 2 ? -1 : 1) * std::numbers::pi / 8;
            const double c = 2 * 25 * std::sin(std::numbers::pi / 16);
            smer += d / 2;
            const double nx2 = x + c * std::cos(smer), ny2 = y + c * std::sin(smer);
            smer += d / 2;
            v->ciara(b, x, y, nx2, ny2);
            x = nx2, y = ny2;
        }
    }
    return v;
}

void BM_obluky_100000_ciar(benchmark::State& state) {
    int oblukov = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto v = blok_ciar(100000);
        state.ResumeTiming();
        oblukov = tekla::obluky_z_useciek(v->doc(), u"Part-1-1 - 1"_s);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    state.counters["arcs"] = oblukov;
}
BENCHMARK(BM_obluky_100000_ciar)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_zdroj_250000_entit(benchmark::State& state) {
    VzorkaVykresu v;
    v.vrstvy({u"KONTURA_X"_s, u"DIM"_s, u"TEXT"_s});
    for (int i = 0; i < 250000; ++i) v.ciara(v.model(), i, 0, i + 1, 1, u"DIM"_s);
    for (int i = 0; i < 2000; ++i) v.text(v.blok(QStringLiteral("B%1").arg(i)), u"x"_s);
    for (auto _ : state) benchmark::DoNotOptimize(tekla::zdroj(v.doc()));
}
BENCHMARK(BM_zdroj_250000_entit)->Unit(benchmark::kMillisecond);

void BM_znacky_12MiB(benchmark::State& state) {
    std::string b;
    b.reserve(size_t(tekla::tekla_zoznam::MAX_BAJTOV));
    b += "999\nTekla Structures\n";
    int i = 0;
    for (; b.size() + 64 < size_t(tekla::tekla_zoznam::MAX_BAJTOV); ++i)
        b += "  0\nTEXT\n  8\nVIEW\n 10\n" + std::to_string(i % 5000) + ".25\n  1\np" + std::to_string(i % 997) + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(tekla::tekla_zoznam::_znacky_v_bajtoch(b));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.size()));
}
BENCHMARK(BM_znacky_12MiB)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::tekla_dwg_bench

BENCHMARK_MAIN();
