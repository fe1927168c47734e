// Generated parts through the programs with a random seed. Customer files:
// a plate with round holes and slots along either side, on face v or h,
// made a STEP model by nc1_step, its own file compared with it by step2nc1
// --compare-nc (must MATCH, exit 0), each twin (a hole one step of 0.01 mm
// off, one drill step larger, the holes under a block the reader does not
// know) never a match, naming it. Assemblies: plates used one to three
// times (one OK row per plate of its uses, exit 0), the twin with one use's
// placement record taken out (an ERROR row naming it, the others' uses
// counted, exit 1). Each failure is printed with its seed.
//
// VELBRANT_BENCH_SEED=<n> starts from that seed (a new one each run
// without it); VELBRANT_BENCH_PARTS=<n> plates and assemblies (12 each).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "step2nc1/tests/generated_parts.hpp"
#include "step2nc1/tests/step_runs.hpp"

namespace bench::step2nc1_generated_bench {

std::uint64_t seed_of() {
    if (const QByteArray s = qgetenv("VELBRANT_BENCH_SEED"); !s.isEmpty()) return s.toULongLong();
    return std::random_device{}();
}

int count() {
    return qEnvironmentVariableIsSet("VELBRANT_BENCH_PARTS") ? qEnvironmentVariableIntValue("VELBRANT_BENCH_PARTS")
                                                             : 12;
}

static void BM_GeneratedCustomerFiles(benchmark::State& state) {
    const std::uint64_t first = seed_of();
    const int n = count();
    int failed = 0;
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
            const nctext::Nc model = genparts::plate(seed);
            const nctext::Nc customer = genparts::plate(seed);
            const stepruns::Checked same = stepruns::check(nctext::text(model, "B1"), nctext::text(customer, "B1"));
            const genparts::Change c = static_cast<genparts::Change>(seed % 3);
            const auto [text, named] = genparts::changed(customer, c, seed);
            const stepruns::Checked twin = stepruns::check(nctext::text(model, "B1"), text);
            const bool sound = same.rc == 0 && same.line.startsWith("MATCH");
            const bool told =
                twin.rc == 1 && !twin.line.startsWith("MATCH") && twin.report.contains(QString::fromStdString(named));
            if (sound && told) continue;
            ++failed;
            std::printf("FAILED seed %llu: %s%s\n", static_cast<unsigned long long>(seed),
                        sound ? "" : ("sound: " + same.line.toStdString() + "; ").c_str(),
                        told ? "" : ("twin (" + named + "): " + twin.line.toStdString()).c_str());
        }
    }
    state.counters["plates"] = n;
    state.counters["failures"] = failed;
    state.counters["first seed"] = static_cast<double>(first);
    if (failed > 0) state.SkipWithError("customer files misjudged");
}
BENCHMARK(BM_GeneratedCustomerFiles)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_GeneratedAssemblies(benchmark::State& state) {
    const std::uint64_t first = seed_of();
    const int n = count();
    int failed = 0;
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
            const std::vector<genparts::Product> ps = genparts::assembly(seed);
            std::vector<stepruns::Product> boxes;
            int uses = 0;
            for (size_t i = 0; i < ps.size(); ++i) {
                stepruns::Product b{ps[i].name.c_str(), ps[i].x, ps[i].y, ps[i].z, {}};
                for (int u = 0; u < ps[i].uses; ++u) b.at.push_back({2000.0 * u, 1000.0 * static_cast<double>(i), 0.0});
                uses += ps[i].uses;
                boxes.push_back(b);
            }
            QTemporaryDir dir;
            const QByteArray whole = stepruns::assembly_text(boxes, dir.filePath("whole.stp"));
            const stepruns::Converted all = stepruns::convert(dir, whole);
            std::string why;
            if (all.rc != 0 || all.rows.size() != ps.size()) why += "sound run; ";
            for (const genparts::Product& p : ps)
                if (all.cell(QString::fromStdString(p.name), "qty") != QString::number(p.uses))
                    why += p.name + " quantity; ";
            std::mt19937_64 g(seed);
            const stepruns::Converted lost =
                stepruns::convert(dir, stepruns::without_placement(whole, genparts::pick(g, uses)));
            int errors = 0, counted = 0;
            for (const QStringList& r : lost.rows) {
                if (r.value(lost.head.indexOf("status")) == "ERROR") ++errors;
                else
                    counted += r.value(lost.head.indexOf("qty")).toInt();
            }
            if (lost.rc != 1 || errors != 1 || counted != uses - 1) why += "twin without a placement; ";
            if (why.empty()) continue;
            ++failed;
            std::printf("FAILED seed %llu: %s\n", static_cast<unsigned long long>(seed), why.c_str());
        }
    }
    state.counters["assemblies"] = n;
    state.counters["failures"] = failed;
    state.counters["first seed"] = static_cast<double>(first);
    if (failed > 0) state.SkipWithError("assembly uses lost or misnamed");
}
BENCHMARK(BM_GeneratedAssemblies)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench::step2nc1_generated_bench

BENCHMARK_MAIN();
