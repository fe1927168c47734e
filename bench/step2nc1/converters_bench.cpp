// The three converters side by side, each as one batch in this process:
// - BM_Nc1StepFiles: every NC1 sample file to STEP (no preview), files per
//   second;
// - BM_Step2nc1Solids: the STEP files of those samples (written once by the
//   NC1-to-STEP converter, outside the timing) back to NC1 with the
//   round-trip self-check, solids per second;
// - BM_Ifc2nc1Marks: a generated steel structure of 100 parts (columns,
//   beams, end plates with their holes and bolts) to NC1 with the
//   self-check, marks per second.

#include <benchmark/benchmark.h>

#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/run/run.hpp"
#include "nc1/step/step.hpp"
#include "step2nc1/driver/driver.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/ifc_generated.hpp"

namespace {

// The NC1 sample files.
const QStringList& nc1_files() {
    static const QStringList list = testsupport::fixture_paths({QStringLiteral(".nc"), QStringLiteral(".nc1")});
    return list;
}

std::vector<nc1::step::Result> nc1_batch(const QString& out) {
    nc1::step::BatchOptions o;
    o.png = false;
    o.isolate = false;
    o.jobs = 1;
    o.log = [](const QString&) {};
    return nc1::step::convert_many(nc1_files(), out, o);
}

void BM_Nc1StepFiles(benchmark::State& state) {
    if (nc1_files().isEmpty()) {
        state.SkipWithError("no NC1 sample files");
        return;
    }
    int ok = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        ok = 0;
        for (const auto& r : nc1_batch(out.path())) ok += r.ok ? 1 : 0;
    }
    state.counters["files"] = static_cast<double>(nc1_files().size());
    state.counters["converted"] = ok;
    state.counters["files_per_s"] = benchmark::Counter(
        static_cast<double>(nc1_files().size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Nc1StepFiles)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The STEP files of the samples, written once.
const QStringList& step_files() {
    static QTemporaryDir dir;
    static const QStringList list = [] {
        QStringList out;
        for (const auto& r : nc1_batch(dir.path()))
            if (r.ok && !r.step.isEmpty()) out << r.step;
        out.sort();
        return out;
    }();
    return list;
}

void BM_Step2nc1Solids(benchmark::State& state) {
    const QStringList& files = step_files();
    if (files.isEmpty()) {
        state.SkipWithError("no STEP files from the NC1 samples");
        return;
    }
    size_t solids = 0, written = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        step2nc1::driver::ManyOptions o;
        o.check = true;
        o.log = [](const QString&) {};
        const std::vector<step2nc1::driver::Result> rs = step2nc1::driver::convert_many(files, out.path(), o);
        solids = rs.size();
        written = static_cast<size_t>(step2nc1::driver::tally(rs).written);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["solids"] = static_cast<double>(solids);
    state.counters["written"] = static_cast<double>(written);
    state.counters["solids_per_s"] =
        benchmark::Counter(static_cast<double>(solids) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Step2nc1Solids)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_Ifc2nc1Marks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("structure.ifc"));
    base::atomic_write(path, QByteArray::fromStdString(
                                 testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(100))));
    size_t marks = 0, written = 0;
    for (auto _ : state) {
        QTemporaryDir out;
        ifc2nc1::run::ConvertOptions o;
        o.check = true;
        o.log = [](const QString&) {};
        const ifc2nc1::driver::ShardResult res = ifc2nc1::run::convert_ifc(path, out.path(), o);
        marks = res.rows.size();
        written = marks - static_cast<size_t>(ifc2nc1::driver::exit_tally(res.rows));
    }
    state.counters["marks"] = static_cast<double>(marks);
    state.counters["written"] = static_cast<double>(written);
    state.counters["marks_per_s"] =
        benchmark::Counter(static_cast<double>(marks) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ifc2nc1Marks)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
