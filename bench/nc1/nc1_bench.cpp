// Speed of the NC1 reader over a folder of 10,000 files generated from the
// third-party NC1 samples (or from the project's own sample when those are
// absent): full parse vs. header scan, files per second on one thread.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "nc1/parser.hpp"
#include "nc1_corpus.hpp"

namespace {

const QStringList& corpus() {
    static QTemporaryDir dir;
    static const QStringList files = [] {
        QStringList sources;
        const QString fixtures = QStringLiteral(VELBRANT_FIXTURES_DIR);
        for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"})
            sources += nc1bench::nc1_files(fixtures + QLatin1Char('/') + QLatin1String(folder));
        if (sources.isEmpty())
            sources.append(QStringLiteral(VELBRANT_SOURCE_DIR) + QStringLiteral("/nc1/tests/data/ibeam_full.nc1"));
        return nc1bench::generate_folder(sources, dir.path(), 10000);
    }();
    return files;
}

void BM_Nc1ParseFolder(benchmark::State& state) {
    const QStringList& files = corpus();
    for (auto _ : state)
        for (const QString& f : files) benchmark::DoNotOptimize(nc1::parse_file(f));
    state.SetItemsProcessed(state.iterations() * files.size());
    state.counters["files_per_s"] =
        benchmark::Counter(double(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Nc1ParseFolder)->Unit(benchmark::kMillisecond);

void BM_Nc1ScanHeaderFolder(benchmark::State& state) {
    const QStringList& files = corpus();
    for (auto _ : state)
        for (const QString& f : files) benchmark::DoNotOptimize(nc1::scan_header(f));
    state.SetItemsProcessed(state.iterations() * files.size());
    state.counters["files_per_s"] =
        benchmark::Counter(double(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Nc1ScanHeaderFolder)->Unit(benchmark::kMillisecond);

// The text reader alone, without file access, over the sample texts.
void BM_Nc1ParseText(benchmark::State& state) {
    const QStringList& files = corpus();
    std::vector<QString> texts;
    for (qsizetype i = 0; i < std::min<qsizetype>(files.size(), 78); ++i)
        texts.push_back(nc1::parse_file(files[i]).raw_text);
    for (auto _ : state)
        for (const QString& t : texts) benchmark::DoNotOptimize(nc1::parse_text(t));
    state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}
BENCHMARK(BM_Nc1ParseText);

}  // namespace

BENCHMARK_MAIN();
