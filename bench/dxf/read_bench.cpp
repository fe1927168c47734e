// Reading speed: the largest sample drawings and a generated drawing of a
// million LINE/ARC/TEXT entities, strict and recovering.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/dxf/generate.hpp"
#include "dxf/entities/reader.hpp"

namespace {

size_t heap_in_use() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

const char* const kFixtures[] = {
    "dxf2gcode-plasma/dxf/Część1.DXF",          "ezdxf/examples_dxf/uncommon.dxf",
    "ezdxf/examples_dxf/text_negative_extrusion.dxf", "dxf2gcode-plasma/dxf/numbers.dxf",
    "dxf2gcode-plasma/dxf/FLH-001.dxf",          "ezdxf/examples_dxf/mtext_complex_inline_codes.dxf",
};

void BM_ReadFixture(benchmark::State& state, const char* rel) {
    QString path = QString::fromUtf8(VELBRANT_FIXTURES_DIR) + QLatin1Char('/') + QString::fromUtf8(rel);
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("fixture not available");
        return;
    }
    size_t entities = 0;
    for (auto _ : state) {
        auto d = dxf::entities::readfile(path);
        entities = d->entitydb().size();
        benchmark::DoNotOptimize(d.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
    state.counters["objects"] = double(entities);
}

// The generated drawing is written once per process, to a temporary file.
const QString& generated_file() {
    static QTemporaryDir dir;
    static QString path = [] {
        QString p = dir.filePath(QStringLiteral("generated.dxf"));
        std::string s = dxfbench::generated_drawing(1000000);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(s.data(), qint64(s.size()));
        return p;
    }();
    return path;
}

void BM_ReadGenerated(benchmark::State& state) {
    const QString& path = generated_file();
    double per_entity = 0;
    size_t n = 0;
    for (auto _ : state) {
        size_t before = heap_in_use();
        auto d = dxf::entities::readfile(path);
        size_t after = heap_in_use();
        n = d->modelspace().size();
        per_entity = double(after - before) / double(n);
        benchmark::DoNotOptimize(d.get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
    state.counters["bytes_per_entity"] = per_entity;
}

void BM_RecoverGenerated(benchmark::State& state) {
    QFile f(generated_file());
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = f.readAll();
    for (auto _ : state) {
        auto r = dxf::entities::recover::read(bytes);
        benchmark::DoNotOptimize(r.doc.get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000000);
}

const bool registered = [] {
    for (const char* f : kFixtures) {
        std::string name = std::string("BM_ReadFixture/") + QFileInfo(QString::fromUtf8(f)).fileName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), BM_ReadFixture, f)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_ReadGenerated/1000000", BM_ReadGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_RecoverGenerated/1000000", BM_RecoverGenerated)
        ->Unit(benchmark::kMillisecond)->Iterations(2);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
