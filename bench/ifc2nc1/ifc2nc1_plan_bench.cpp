// Planning a generated 20,000-part structure without geometry: the part
// listing, the plan (accessories, automatic marks, grouping) and the file
// names, as every worker of a conversion repeats it. Must stay under 2 s.
// The second case treats every part as unmarked, so each one is
// fingerprinted and bucketed.

#include <benchmark/benchmark.h>

#include <QSet>

#include "testsupport/ifc_generated.hpp"
#include "ifc/file.hpp"
#include "ifc2nc1/driver/driver.hpp"

namespace {

const ifc::File& model() {
    static const std::unique_ptr<ifc::File> f = ifc::File::from_text(
        testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(20000)), "bench.ifc");
    return *f;
}

void BM_Plan(benchmark::State& state) {
    const ifc::File& f = model();
    const bool unmarked = state.range(0) != 0;
    size_t n = 0, groups = 0;
    for (auto _ : state) {
        std::vector<ifc2nc1::model::IfcPart> parts = ifc2nc1::model::parts_of(f);
        if (unmarked)
            for (auto& p : parts) p.nomark = true;
        const auto plan = ifc2nc1::driver::plan_groups(parts);
        QSet<QString> taken;
        for (const auto& g : plan) benchmark::DoNotOptimize(ifc2nc1::model::safe_name(g.mark, taken));
        n = parts.size();
        groups = plan.size();
    }
    state.counters["parts"] = static_cast<double>(n);
    state.counters["marks"] = static_cast<double>(groups);
}
BENCHMARK(BM_Plan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
