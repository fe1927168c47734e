// Generated bolted models through the program's run with a random seed:
// plates and IPE 200 beams holed through a plate, a flange or the web,
// round or slotted in the fastener's x or y, one or two instances of a
// mark. A sound model must exit 0 with every mark one OK part of its
// quantity, its NC1 holding exactly the generator's holes; its twin with
// one figure of one instance changed must end in a record naming it. Each
// failure is printed with its seed.
//
// VELBRANT_BENCH_SEED=<n> starts from that seed (a new one each run
// without it); VELBRANT_BENCH_MODELS=<n> models (12 by default).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include <QDir>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/tests/bolt_models.hpp"
#include "ifc2nc1/tests/record_models.hpp"
#include "step2nc1/check.hpp"

namespace bench::ifc2nc1_generated_bench {

std::uint64_t seed_of() {
    if (const QByteArray s = qgetenv("VELBRANT_BENCH_SEED"); !s.isEmpty()) return s.toULongLong();
    return std::random_device{}();
}

// The model converted by the program's run: its exit status and report.
std::pair<int, ifc2nc1::testy::Csv> converted(const QString& dir, const std::string& text) {
    const QString in = QDir(dir).filePath("model.ifc"), out = QDir(dir).filePath("out");
    recordmodels::write_text(in, text);
    const int rc = ifc2nc1::run::main(
        {in, "-o", out}, [](const QString&) {}, [](const QString&) {});
    return {rc, ifc2nc1::testy::read_csv(QDir(out).filePath("report.csv"))};
}

static void BM_GeneratedBoltedModels(benchmark::State& state) {
    const std::uint64_t first = seed_of();
    const int n =
        qEnvironmentVariableIsSet("VELBRANT_BENCH_MODELS") ? qEnvironmentVariableIntValue("VELBRANT_BENCH_MODELS") : 12;
    int failed = 0;
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
            const boltmodels::Generated g = boltmodels::generate(seed);
            QTemporaryDir dir;
            QDir().mkpath(dir.filePath("sound"));
            QDir().mkpath(dir.filePath("twin"));
            const auto [rc, csv] = converted(dir.filePath("sound"), g.text);
            const std::string sound = boltmodels::sound_failures(g, rc, csv);
            const boltmodels::Change c = boltmodels::twin_of(g, seed);
            const auto [twin_rc, twin_csv] = converted(dir.filePath("twin"), boltmodels::text_of(g.marks, c));
            const std::string twin = boltmodels::twin_failures(g, c, twin_rc, twin_csv);
            if (sound.empty() && twin.empty()) continue;
            ++failed;
            std::printf("FAILED seed %llu: sound: %s twin (change %d of %s): %s\n",
                        static_cast<unsigned long long>(seed), sound.c_str(), static_cast<int>(c.kind),
                        g.marks[c.mark].name.c_str(), twin.c_str());
        }
    }
    state.counters["models"] = n;
    state.counters["failures"] = failed;
    state.counters["first seed"] = static_cast<double>(first);
    if (failed > 0) state.SkipWithError("generated models not written exactly or twins not named");
}
BENCHMARK(BM_GeneratedBoltedModels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench::ifc2nc1_generated_bench

// Each file is converted in a process of its own and the self-check's
// boolean children are this program too, as they are the converter's.
int main(int argc, char** argv) {
    step2nc1::register_bop_mode();
    ifc2nc1::run::register_worker_task();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
