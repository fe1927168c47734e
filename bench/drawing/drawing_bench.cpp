// The drawing input's hot paths: a request for a cached drawing (one status
// query and a map lookup, whatever the drawing's size), the first reading of
// a drawing with its preparations, the static block guard, and the budgeted
// measurement of single entities (the flat-drawing filter measures every
// entity of a sheet) beside the library's own.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "dxf/dxf.hpp"
#include "dxf/tools/disassemble.hpp"

namespace dd = drawing::diely;
namespace dp = drawing::poistka;

namespace {

// A drawing of n lines in the model space and n/100 inserts of a block.
std::unique_ptr<dxf::entities::Document> vykres(int n) {
    auto doc = dxf::entities::Document::new_document();
    dxf::entities::BlockLayout* b = doc->blocks().new_block("B");
    for (int i = 0; i < 50; ++i) b->add_line({0, 0, 0}, {1, double(i), 0});
    for (int i = 0; i < n; ++i) doc->modelspace().add_line({double(i), 0, 0}, {double(i), 1, 0}, {{"layer", "PARTS"}});
    for (int i = 0; i < n / 100; ++i) doc->modelspace().add_blockref("B", {double(i), 5, 0});
    return doc;
}

QTemporaryDir& priecinok() {
    static QTemporaryDir d;
    return d;
}

QString subor(int n) {
    const QString p = priecinok().filePath(QString("v%1.dxf").arg(n));
    if (!QFileInfo::exists(p)) vykres(n)->saveas(p);
    return p;
}

void BM_CachedRequest(benchmark::State& state) {
    const QString p = subor(int(state.range(0)));
    dd::nacitaj(p);
    for (auto _ : state) benchmark::DoNotOptimize(dd::nacitaj(p));
}
BENCHMARK(BM_CachedRequest)->Arg(1000)->Arg(100000);

void BM_FirstReading(benchmark::State& state) {
    const QString p = subor(int(state.range(0)));
    for (auto _ : state) {
        dd::DOCS().erase(dd::kluc(p));
        benchmark::DoNotOptimize(dd::nacitaj(p));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstReading)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StaticGuard(benchmark::State& state) {
    auto doc = vykres(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dp::spocitaj(*doc));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaticGuard)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Budget(benchmark::State& state) {
    for (auto _ : state) {
        dp::Rozpocet r;
        for (int i = 0; i < 500000; ++i) r.tik();
        benchmark::DoNotOptimize(r.pocet);
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_Budget)->Unit(benchmark::kMillisecond);

// A reference of a block of 50 lines, measured whole.
void BM_BoundedExtents(benchmark::State& state) {
    auto doc = vykres(100);
    const dxf::entities::Entity* ins = doc->modelspace().query("INSERT").at(0);
    for (auto _ : state) benchmark::DoNotOptimize(dp::bbox_extents(*ins));
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_BoundedExtents);

void BM_LibraryExtents(benchmark::State& state) {
    auto doc = vykres(100);
    const dxf::entities::Entity* ins = doc->modelspace().query("INSERT").at(0);
    for (auto _ : state) benchmark::DoNotOptimize(dxf::tools::bbox::extents({ins}, false));
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_LibraryExtents);

}  // namespace

BENCHMARK_MAIN();
