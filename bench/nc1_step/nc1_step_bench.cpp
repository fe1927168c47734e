// The generated plates of the program's test from a random seed (every
// failure printed with its seed); files per second of the NC1-to-STEP batch
// over the NC1 sample files, and
// one long part through the whole converter: the 12 m IPE 300 with 200
// holes and four bevelled flange ends, as an NC1 file (requirement: under
// 2 s on 4 cores through the nc1_step program, its preview and start
// included), in this process and through the program; and a plate whose
// outline is a sawtooth of 3,999 AK rows through the program, with the
// program's peak resident memory (requirement: under 170 MiB).
//
//   bench_nc1_step --write-beam FILE   writes that NC1 file and ends (to time
//                                      the program by hand:
//                                      taskset -c 0-3 nc1_step -o OUT FILE)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "app/tests/nc1_generovane.hpp"
#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"
#include "nc1/step/step.hpp"
#include "nc1/solid/tests/fine_contours.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace {

// The NC1 sample files.
const QStringList& files() {
    static const QStringList list = testsupport::fixture_paths({QStringLiteral(".nc"), QStringLiteral(".nc1")});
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
        nc1::step::BatchOptions o;
        o.png = false;
        o.isolate = isolate;
        o.jobs = jobs;
        o.log = [](const QString&) {};
        const auto results = nc1::step::convert_many(files(), out.path(), o);
        ok = 0;
        for (const auto& r : results) ok += r.ok ? 1 : 0;
    }
    state.counters["files"] = static_cast<double>(files().size());
    state.counters["converted"] = ok;
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(files().size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The beam as its NC1 file: web v, flanges o and u bevelled 30 degrees at
// both ends, half the holes in the web, a quarter in each flange.
QString beam_text(int holes) {
    QString t = QStringLiteral(
        "ST\n  O1\n  D1\n  1\n  B200\n  S355\n  1\n  IPE300\n  I\n  12000.00\n  300.00\n  150.00\n  10.70\n"
        "  7.10\n  15.00\n  42.200\n  1.160\n  0.000\n  0.000\n  0.000\n  0.000\n\n\n\n\n");
    t += QStringLiteral("AK\n  v 0.00u 0.00 0.00\n    12000.00 0.00 0.00\n    12000.00 300.00 0.00\n"
                        "    0.00 300.00 0.00\n    0.00 0.00 0.00\n");
    for (const char* f : {"o", "u"})
        t += QStringLiteral("AK\n  %1 0.00u 0.00 0.00 0.00 0.00\n    12000.00 0.00 0.00 30.00 0.00\n"
                            "    12000.00 150.00 0.00 0.00 0.00\n    0.00 150.00 0.00 30.00 0.00\n"
                            "    0.00 0.00 0.00 0.00 0.00\n")
                 .arg(QLatin1String(f));
    t += QStringLiteral("BO\n");
    const int web = holes / 2, flange = (holes - web) / 2;
    const auto hole = [&](const char* f, double x, double y) {
        t += QStringLiteral("  %1 %2u %3 22.00\n").arg(QLatin1String(f)).arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
    };
    for (int k = 0; k < web; ++k) hole("v", 100 + k * (11800.0 / web), k % 2 ? 200 : 100);
    for (const char* f : {"o", "u"})
        for (int k = 0; k < flange; ++k) hole(f, 150 + k * (11700.0 / flange), k % 2 ? 110 : 40);
    return t + QStringLiteral("EN\n");
}

void BM_BeamThroughTheConverter(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("B200.nc1"));
    base::atomic_write(path, beam_text(int(state.range(0))).toUtf8());
    for (auto _ : state) {
        const nc1::step::Result r = nc1::step::convert_file(path, dir.filePath(QStringLiteral("out")), false, false);
        if (!r.ok) state.SkipWithError(r.error.toUtf8().constData());
    }
}
BENCHMARK(BM_BeamThroughTheConverter)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The same file through the program as a user runs it: the process, its
// start, the STEP file, its read-back and the preview.
void BM_BeamFileThroughNc1Step(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("B200.nc1"));
    base::atomic_write(path, beam_text(int(state.range(0))).toUtf8());
    const QString out = dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(VELBRANT_NC1_STEP_PROGRAM), {QStringLiteral("-o"), out, path});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
            !QFileInfo::exists(out + QStringLiteral("/B200.step")) ||
            !QFileInfo::exists(out + QStringLiteral("/png/B200.png"))) {
            state.SkipWithError("nc1_step did not convert the beam with its preview");
            break;
        }
    }
}
BENCHMARK(BM_BeamFileThroughNc1Step)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// The sawtooth plate through the program as a user runs it (STEP file,
// read-back and preview); peak_rss_MiB is the largest of the runs.
void BM_SawtoothPlateThroughNc1Step(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saw.nc1"));
    base::atomic_write(path, fine::sawtooth_plate(int(state.range(0))).toUtf8());
    long peak = 0;
    for (auto _ : state) {
        const testsupport::MeasuredRun r = testsupport::run_measured(
            VELBRANT_NC1_STEP_PROGRAM, {"-o", QFile::encodeName(dir.filePath(QStringLiteral("out"))).toStdString(),
                                        QFile::encodeName(path).toStdString()});
        if (r.code != 0) {
            state.SkipWithError("nc1_step did not convert the sawtooth plate complete");
            break;
        }
        peak = std::max(peak, r.max_rss_kib);
    }
    state.counters["rows"] = double(state.range(0) + 4);
    state.counters["peak_rss_MiB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_SawtoothPlateThroughNc1Step)
    ->Arg(3995)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

// The generated test's plates (app/tests/nc1_generovane.hpp) from a random
// seed, VELBRANT_PLATES of them (40 by default), sound and their twins with
// one item damaged, each set in one run of the program: a sound plate that
// is not complete at its volume, or a twin that is complete or names no line
// it lost, is printed with the seed (VELBRANT_SEED makes the run again).
void BM_GeneratedPlatesThroughNc1Step(benchmark::State& state) {
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("VELBRANT_SEED").toULongLong(&ok);
    const std::uint64_t s = ok ? seed : std::random_device{}();
    const int n = qEnvironmentVariable("VELBRANT_PLATES").toInt(&ok);
    const nc1_generovane::Sada sada = nc1_generovane::sada(s, ok && n > 0 ? n : 40);
    std::fprintf(stderr, "nc1_step generated plates: seed %llu, %zu sound, %zu twins\n", (unsigned long long)s,
                 sada.zdrave.size(), sada.poskodene.size());
    long long failures = 0;
    for (auto _ : state) {
        QTemporaryDir tmp;
        const auto run = [&](const QString& folder, const auto& files) {
            const QString in = tmp.filePath(folder), out = tmp.filePath(QStringLiteral("out_") + folder);
            QDir().mkpath(in);
            for (const auto& f : files) base::atomic_write(in + u'/' + f.meno, f.text);
            testsupport::run_measured(VELBRANT_NC1_STEP_PROGRAM,
                                      {"-o", QFile::encodeName(out).toStdString(), "--no-png", "--isolate",
                                       QFile::encodeName(in).toStdString()},
                                      QFile::encodeName(tmp.filePath(folder + ".out")).toStdString(),
                                      QFile::encodeName(tmp.filePath(folder + ".err")).toStdString());
            std::map<QString, base::csv::DictRow> rows;
            for (const base::csv::DictRow& r :
                 base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + QStringLiteral("/report.csv")))).rows)
                rows[QFileInfo(r.value(QStringLiteral("file"))).fileName()] = r;
            return rows;
        };
        const auto fail = [&](const QString& name, const QString& why) {
            ++failures;
            std::fprintf(stderr, "seed %llu, %s: %s\n", (unsigned long long)s, qPrintable(name), qPrintable(why));
        };
        const auto sound = run(QStringLiteral("sound"), sada.zdrave);
        for (const nc1_generovane::Diel& g : sada.zdrave) {
            const auto it = sound.find(g.meno);
            const double v = it == sound.end() ? 0.0 : it->second.value(QStringLiteral("volume_mm3")).toDouble();
            if (it == sound.end() || it->second.value(QStringLiteral("complete")) != u"True" ||
                std::abs(v - g.objem) > 1e-6 * g.objem)
                fail(g.meno, QStringLiteral("not complete at %1 mm3").arg(g.objem));
        }
        const auto twins = run(QStringLiteral("twins"), sada.poskodene);
        for (const nc1_generovane::Dvojca& g : sada.poskodene) {
            const auto it = twins.find(g.meno);
            if (it == twins.end()) {
                fail(g.meno, QStringLiteral("no row"));
                continue;
            }
            const QString said =
                it->second.value(QStringLiteral("warnings")) + it->second.value(QStringLiteral("error"));
            bool named = !g.veta.isEmpty() && said.contains(g.veta);
            for (const int line : g.riadky)
                named =
                    named ||
                    said.contains(QRegularExpression(QStringLiteral("(?:line|lines|riadok) [^|]*\\b%1\\b").arg(line)));
            if (it->second.value(QStringLiteral("complete")) == u"True" || !named)
                fail(g.meno, g.co + QStringLiteral(": ") + said.left(300));
        }
    }
    state.counters["plates"] = double(sada.zdrave.size() + sada.poskodene.size());
    state.counters["failures"] = double(failures);
}
BENCHMARK(BM_GeneratedPlatesThroughNc1Step)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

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
    if (argc == 3 && std::strcmp(argv[1], "--write-beam") == 0) {
        base::atomic_write(QString::fromLocal8Bit(argv[2]), beam_text(200).toUtf8());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
