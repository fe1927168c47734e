// Section lookup over every designation of the table, as written by the
// standard and in a common alternative spelling. Each iteration is one lookup;
// the requirement is under 2 µs per lookup.

#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "profiles/core/profile_tables.hpp"

namespace {

std::vector<QString> designations(bool lower) {
    std::vector<QString> out;
    for (const auto& p : profiles::core::vsetky()) out.push_back(lower ? p.designation.toLower() : p.designation);
    return out;
}

void run(benchmark::State& state, const std::vector<QString>& names) {
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto* p = profiles::core::najdi(names[i]);
        found += p != nullptr;
        benchmark::DoNotOptimize(p);
        if (++i == names.size()) i = 0;
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_najdi_table_spelling(benchmark::State& state) {
    static const auto names = designations(false);
    run(state, names);
}
BENCHMARK(BM_najdi_table_spelling);

void BM_najdi_lower_case(benchmark::State& state) {
    static const auto names = designations(true);
    run(state, names);
}
BENCHMARK(BM_najdi_lower_case);

void BM_najdi_unknown(benchmark::State& state) {
    static const std::vector<QString> names = {QStringLiteral("IPE 200 S235"), QStringLiteral("RHS 150x100x5"),
                                               QStringLiteral("Plech 10x200"), QStringLiteral("L 8x80")};
    run(state, names);
}
BENCHMARK(BM_najdi_unknown);

}  // namespace

BENCHMARK_MAIN();
