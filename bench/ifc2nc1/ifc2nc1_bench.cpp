// The IFC model reader on a generated 20,000-part structure (the model of
// the 3D loading benchmarks): parts_of with group_by_mark, the fingerprint
// of every part, bolts_of, and the inventory's classification of every
// part. The model is parsed once, outside the timed loops.

#include <benchmark/benchmark.h>

#include <QSet>

#include "testsupport/ifc_generated.hpp"
#include "ifc/file.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "ifc2nc1/model/model.hpp"

namespace {

const ifc::File& model() {
    static const std::unique_ptr<ifc::File> f = ifc::File::from_text(
        testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(20000)), "bench.ifc");
    return *f;
}

void BM_PartsAndGroups(benchmark::State& state) {
    const ifc::File& f = model();
    size_t n = 0;
    for (auto _ : state) {
        const auto parts = ifc2nc1::model::parts_of(f);
        const auto groups = ifc2nc1::model::group_by_mark(parts);
        QSet<QString> taken;
        for (const auto& g : groups) benchmark::DoNotOptimize(ifc2nc1::model::safe_name(g.mark, taken));
        n = parts.size();
    }
    state.counters["parts"] = static_cast<double>(n);
}
BENCHMARK(BM_PartsAndGroups)->Unit(benchmark::kMillisecond);

void BM_Fingerprints(benchmark::State& state) {
    const ifc::File& f = model();
    const auto parts = ifc2nc1::model::parts_of(f);
    for (auto _ : state)
        for (const auto& p : parts) benchmark::DoNotOptimize(ifc2nc1::model::rep_fingerprint(*p.el));
    state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_Fingerprints)->Unit(benchmark::kMillisecond);

void BM_Bolts(benchmark::State& state) {
    const ifc::File& f = model();
    size_t n = 0;
    for (auto _ : state) n = ifc2nc1::model::bolts_of(f).size();
    state.counters["bolts"] = static_cast<double>(n);
}
BENCHMARK(BM_Bolts)->Unit(benchmark::kMillisecond);

void BM_Classify(benchmark::State& state) {
    const ifc::File& f = model();
    const auto parts = ifc2nc1::model::parts_of(f);
    for (auto _ : state)
        for (const auto& p : parts) benchmark::DoNotOptimize(ifc2nc1::inv_scan::classify(*p.el, 1.0));
}
BENCHMARK(BM_Classify)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
