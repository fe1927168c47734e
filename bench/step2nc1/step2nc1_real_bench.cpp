// Speed of the harness's stratified sample.
// - BM_Sample: 400 pairs of a list of 20,000 (five projects, seven types,
//   three tiers, NC files listed with up to two solids each). Requirement:
//   under 0.5 s.

#include <benchmark/benchmark.h>

#include "step2nc1/real/real.hpp"

namespace {

using step2nc1::real::Row;

const std::vector<Row>& rows() {
    static const std::vector<Row> r = [] {
        auto& s = step2nc1::real::settings();
        s.projects = {{"CustA/Hall", "A hall"}, {"custb/bridge", "B bridge"}, {"CustC/Roof", "C roof"},
                      {"stairs", "D stairs"}};
        const char* types[] = {"B", "M", "I", "U", "L", "RO", "T"};
        const char* projects[] = {"CustA/Hall", "custb/bridge", "CustC/Roof", "q/stairs", "Other/x"};
        std::vector<Row> v;
        for (int i = 0; i < 20000; ++i) {
            const std::string p = projects[i % 5];
            v.push_back(Row{{"tier", i % 9 == 0 ? "B2" : (i % 2 ? "A" : "B1")},
                            {"nc_type", types[i % 7]},
                            {"step", p + "/s" + std::to_string(i / 3) + ".stp"},
                            {"nc_file", p + "/nc" + std::to_string(i / 2) + ".nc"}});
        }
        return v;
    }();
    return r;
}

void BM_Sample(benchmark::State& state) {
    const std::vector<Row>& r = rows();
    for (auto _ : state) benchmark::DoNotOptimize(step2nc1::real::sample(r, 400, 7));
}
BENCHMARK(BM_Sample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
