// Files per second of the NC1-to-STEP batch over the NC1 sample files.

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "base/child.hpp"
#include "nc1/nc1_step.hpp"

namespace {

const QStringList& files() {
    static const QStringList list = [] {
        QStringList out;
        QDirIterator it(QString::fromUtf8(VELBRANT_FIXTURES_DIR), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (QFileInfo(p).fileName().toLower().contains(QLatin1String(".nc"))) out << p;
        }
        out.sort();
        return out;
    }();
    return list;
}

void run_batch(benchmark::State& state, bool isolate, int jobs) {
    if (files().isEmpty()) {
        state.SkipWithError("no NC1 sample files");
        return;
    }
    int ok = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        nc1_step::BatchOptions o;
        o.png = false;
        o.isolate = isolate;
        o.jobs = jobs;
        o.log = [](const QString&) {};
        const auto results = nc1_step::convert_many(files(), out.path(), o);
        ok = 0;
        for (const auto& r : results) ok += r.ok ? 1 : 0;
    }
    state.counters["files"] = static_cast<double>(files().size());
    state.counters["converted"] = ok;
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(files().size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_BatchInProcess(benchmark::State& state) { run_batch(state, false, 1); }
void BM_BatchIsolated(benchmark::State& state) {
    run_batch(state, true, state.range(0) == 0 ? QThread::idealThreadCount() : static_cast<int>(state.range(0)));
}

BENCHMARK(BM_BatchInProcess)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// 1 worker at a time, and 0: one per core.
BENCHMARK(BM_BatchIsolated)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The isolated workers are this program.
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
