// The IFC reader's records damaged one at a time, through the program's
// run: every damage of every record the parts of the test models rest on (a
// decimal comma, a number lost, a reference to no instance, a line deleted,
// a reference to itself), or a random sample of them. Each damaged model
// must be an ERROR row naming the record, and no part resting on it may be
// converted; each failure is printed with its seed, model and damage.
//
// VELBRANT_BENCH_SEED=<n> draws the sample with that seed (a new one each
// run without it); VELBRANT_BENCH_PER_KIND=<n> damages of each kind per
// model (0, the default: all of them).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/json.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/tests/record_models.hpp"
#include "ifc2nc1/tests/record_mutations.hpp"
#include "ifc2nc1/tests/steel_model.hpp"
#include "step2nc1/check.hpp"
#include "testsupport/ifc_models.hpp"

namespace bench::ifc2nc1_records_bench {

using modeltest::Model;

struct Source {
    const char* name;
    std::string text;
};

std::vector<Source> sources() {
    Model plate;
    recordmodels::holed_plate(plate, "P1", 400, 200, 10, {{-120, 40, 22}, {80.5, -30, 22}});
    return {{"holed plate", plate.text()},
            {"steel model", steelmodel::steel_model()},
            {"assembly", testsupport::ifc_models::ifc_text(testsupport::ifc_models::ocelovy_model())}};
}

unsigned seed_of() {
    if (const QByteArray s = qgetenv("VELBRANT_BENCH_SEED"); !s.isEmpty()) return s.toUInt();
    return std::random_device{}();
}

int run(const QStringList& args) {
    return ifc2nc1::run::main(
        args, [](const QString&) {}, [](const QString&) {});
}

static void BM_DamagedRecords(benchmark::State& state) {
    const unsigned seed = seed_of();
    const size_t per_kind = static_cast<size_t>(qEnvironmentVariableIntValue("VELBRANT_BENCH_PER_KIND"));
    size_t tried = 0, failed = 0;
    for (auto _ : state) {
        for (const Source& s : sources()) {
            QTemporaryDir dir;
            const QString sound = dir.filePath("sound.ifc");
            recordmodels::write_text(sound, s.text);
            const QStringList quick = {"--no-check", "--no-instance-check"};
            run(QStringList{sound, "-o", dir.filePath("sound")} + quick);
            std::map<std::string, std::string> marks;
            QFile pl(QDir(dir.filePath("sound")).filePath("placements.json"));
            if (pl.open(QIODevice::ReadOnly))
                for (const auto& row : base::parse_json(pl.readAll().toStdString()))
                    for (const auto& inst : row["instances"]) marks[inst.value("guid", "")] = row.value("mark", "");
            const recordmutations::Model m = recordmutations::read(s.text);
            const std::vector<recordmutations::Part> parts = recordmutations::parts_of(m);
            std::map<int, std::string> guids;
            for (const auto& p : parts) guids[p.id] = p.guid;
            std::vector<recordmutations::Mutation> all = recordmutations::mutations_of(s.text);
            if (per_kind > 0) all = recordmutations::sample(std::move(all), per_kind, seed);
            int k = 0;
            for (const recordmutations::Mutation& mu : all) {
                const QString in = dir.filePath(QStringLiteral("m%1.ifc").arg(++k));
                const QString out = dir.filePath(QStringLiteral("m%1").arg(k));
                recordmodels::write_text(in, mu.text);
                QStringList only;
                for (int p : mu.parts)
                    for (const auto& part : parts)
                        if (part.id == p) {
                            only << QString::fromStdString(marks[part.guid]);
                            for (const std::string& other : part.other_marks) only << QString::fromStdString(other);
                        }
                const int rc = run(QStringList{in, "-o", out, "--only"} + only + quick);
                std::string why = recordmutations::judge(mu, guids, out);
                if (rc != 1) why += (why.empty() ? "" : "; ") + std::string("exit status ") + std::to_string(rc);
                ++tried;
                if (why.empty()) continue;
                ++failed;
                std::printf("FAILED seed %u, %s, %s: %s\n  %s\n", seed, s.name, mu.kind.c_str(), mu.what.c_str(),
                            why.c_str());
            }
        }
    }
    state.counters["damaged models"] = static_cast<double>(tried);
    state.counters["failures"] = static_cast<double>(failed);
    state.counters["seed"] = seed;
    if (failed > 0) state.SkipWithError("damaged models the converter did not refuse naming their record");
}
BENCHMARK(BM_DamagedRecords)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench::ifc2nc1_records_bench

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
