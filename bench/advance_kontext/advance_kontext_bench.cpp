// The raw-byte mark filter of Advance Steel sheets over a generated 24 MiB
// DXF-like file: the whole scan for mark-like words, without the cache.

#include <benchmark/benchmark.h>

#include <string>

#include "flat/advance/kontext.hpp"
#include "flat/advance/kontext_detail.hpp"

namespace {

std::string subor() {
    std::string s;
    s.reserve(25165824);
    s += "999\nAdvance Steel\n";
    int i = 0;
    while (s.size() + 64 < 25165824) {
        s += "  0\nTEXT\n  5\n" + std::to_string(1000 + i % 9000) + "\n  1\npl" + std::to_string(i % 10000) +
             " PL 10x150x320\n";
        ++i;
    }
    return s;
}

void BM_slova_24MiB(benchmark::State& st) {
    const std::string s = subor();
    for (auto _ : st) benchmark::DoNotOptimize(flat::advance::_slova(s));
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(s.size()));
}
BENCHMARK(BM_slova_24MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
