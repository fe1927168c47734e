// The conversion of one 2000 x 1000 x 10 plate with 250, 500 and 999 square
// openings of 2 mm (999 of them with the outer contour fill the 4,000
// contour points an NC1 holds), through the program's run: the IFC solid,
// its healing, the NC1 and the rebuild-and-compare self-check. The plate
// of 999 openings must convert within a minute.
//
// With VELBRANT_BENCH_KEEP=<folder> the models are also written there
// (plate-<n>.ifc), to be run through the program by hand.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "step2nc1/check.hpp"

namespace bench::ifc2nc1_openings_bench {

using modeltest::Model;

std::string plate_model(int openings) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const int el = m.element("IFCPLATE", "busy-plate", "'PLATE'", m.body({m.extrusion(m.rect(2000, 1000), 10)}));
    m.pset({el}, "Tekla Common", {{"Part mark", "IFCLABEL('P2')"}});
    m.material({el}, steel);
    const int hole = m.body({m.extrusion(m.rect(2, 2), 20, {0, 0, 1}, m.axes({0, 0, -5}))});
    for (int k = 0; k < openings; ++k) {
        const int o = m.element("IFCOPENINGELEMENT", "o" + std::to_string(k), "$", hole, "$",
                                m.local({-990.0 + 19.8 * (k % 100), -490.0 + 9.8 * (k / 100), 0}));
        m.add("IFCRELVOIDSELEMENT('v" + std::to_string(k) + "',$,$,$," + Model::ref(el) + "," + Model::ref(o) + ")");
    }
    return m.text();
}

void write(const QString& path, const std::string& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(text.data(), static_cast<qint64>(text.size()));
}

static void BM_PlateWithOpenings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.ifc"));
    const std::string text = plate_model(n);
    write(path, text);
    if (const QByteArray keep = qgetenv("VELBRANT_BENCH_KEEP"); !keep.isEmpty())
        write(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("plate-%1.ifc").arg(n)), text);
    int rc = -1;
    for (auto _ : state) {
        rc = ifc2nc1::run::main(
            {path, QStringLiteral("-o"), dir.filePath(QStringLiteral("out"))}, [](const QString&) {},
            [](const QString&) {});
    }
    if (rc != 0) state.SkipWithError("the plate was not converted");
    state.counters["openings"] = n;
}
BENCHMARK(BM_PlateWithOpenings)->Arg(250)->Arg(500)->Arg(999)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace bench::ifc2nc1_openings_bench

// The self-check's boolean children, and the process each file is
// converted in, are this program, as they are the converter's.
int main(int argc, char** argv) {
    step2nc1::register_bop_mode();
    ifc2nc1::run::register_worker_task();
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
