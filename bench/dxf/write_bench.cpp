// Writing speed: sample drawings and a generated drawing of a million
// LINE/ARC/TEXT entities, read once and saved in their own release.

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include "bench/dxf/generate.hpp"
#include "dxf/entities/reader.hpp"

namespace {

const char* const kFixtures[] = {
    "dxf2gcode-plasma/dxf/Część1.DXF", "ezdxf/examples_dxf/uncommon.dxf",
    "ezdxf/examples_dxf/text_negative_extrusion.dxf", "dxf2gcode-plasma/dxf/FLH-001.dxf",
};

void BM_WriteFixture(benchmark::State& state, const char* rel) {
    QString path = QString::fromUtf8(VELBRANT_FIXTURES_DIR) + QLatin1Char('/') + QString::fromUtf8(rel);
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("fixture not available");
        return;
    }
    auto d = dxf::entities::readfile(path);
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out = d->to_dxf();
        bytes = size_t(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_WriteGenerated(benchmark::State& state) {
    const std::string text = dxfbench::generated_drawing(1000000);
    auto d = dxf::entities::read_bytes(text);
    for (auto _ : state) {
        QByteArray out = d->to_dxf();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000000);
}

const bool registered = [] {
    for (const char* f : kFixtures) {
        std::string name = std::string("BM_WriteFixture/") + QFileInfo(QString::fromUtf8(f)).fileName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), BM_WriteFixture, f)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_WriteGenerated/1000000", BM_WriteGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
