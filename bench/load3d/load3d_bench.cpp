// Loading a generated steel structure of 2,000 parts (IFC, bolts on, as the
// window asks): the whole load in the loader child into an empty cache and
// from the cache (with and without the window's own lookup), the cached
// sidecar read whole and for the load result, the IFC reader in this
// process, the IFC library's own open and mesh of the same elements, the
// final message (built, written as one line and read back, as it crosses
// the process boundary) and the steps of a cache hit apart.

#include <benchmark/benchmark.h>

#include <chrono>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "base/files.hpp"
#include "testsupport/ifc_generated.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/model3d/nacitaj_ifc.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/nacitanie_3d.hpp"

namespace n3 = viewer::nacitanie_3d;
namespace m3 = viewer::model3d;

namespace {

const QString& model_2000() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("structure.ifc");
        base::atomic_write(p, QByteArray::fromStdString(
                                  testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(2000))));
        return p;
    }();
    return path;
}

// One load in the child, to its final message.
base::Json nacitaj_v_dietati(const QString& model, const QString& cache, bool hladat_v_cache = true) {
    auto p = n3::spusti(model, "hruba", cache, true, n3::CASOVY_LIMIT, hladat_v_cache);
    for (;;) {
        auto z = p->get(600.0);
        if (!z) return base::Json::array({"chyba", "no result"});
        if (n3::druh_spravy(*z) != "priebeh") return *z;
    }
}

void BM_Ifc2000_ChildCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cache;
        state.ResumeTiming();
        const base::Json z = nacitaj_v_dietati(model_2000(), cache.path());
        if (n3::druh_spravy(z) != "ok") {
            state.SkipWithError(z.dump().c_str());
            return;
        }
        state.counters["parts"] = z[1]["pocet_dielov"].get<double>();
    }
}

// A second opening: found in the cache by the window's own lookup (arg 1),
// or answered by a child (arg 0, the road without that lookup).
void BM_Ifc2000_ChildCached(benchmark::State& state) {
    QTemporaryDir cache;
    if (n3::druh_spravy(nacitaj_v_dietati(model_2000(), cache.path())) != "ok") {
        state.SkipWithError("the model does not load");
        return;
    }
    const bool hladat = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(nacitaj_v_dietati(model_2000(), cache.path(), hladat));
}

void BM_Ifc2000_ReaderInProcess(benchmark::State& state) {
    for (auto _ : state) {
        try {
            const m3::Model3D m = m3::nacitaj(model_2000(), "hruba", {}, {}, true, true);
            state.counters["parts"] = static_cast<double>(m.diely.size());
            state.counters["triangles"] = static_cast<double>(m3::pocet_trojuholnikov(m));
            // The loader's own phases: meshing, products (edges, circles), whole call.
            for (const char* k : {"siet_s", "hrany_s", "celkom_s"}) state.counters[k] = m.casy.value(k, 0.0);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}

// The IFC library alone: open the file and mesh the four structural classes
// with the shape iterator (product frames, all processors): the floor under
// the reader's time.
void BM_Ifc2000_LibraryOpenAndMesh(benchmark::State& state) {
    for (auto _ : state) {
        auto f = ifc::File::open(model_2000());
        std::vector<const ifc::Entity*> prvky;
        for (const char* c : {"IfcBeam", "IfcColumn", "IfcMember", "IfcPlate"})
            for (const ifc::Entity* e : f->by_type(c)) prvky.push_back(e);
        ifc::ShapeIterator it(*f, ifc::GeomSettings{}, prvky);
        long long tvary = 0, trojuholniky = 0;
        if (it.initialize()) do {
                ++tvary;
                trojuholniky += static_cast<long long>(it.get().mesh->faces.size() / 3);
            } while (it.next());
        state.counters["shapes"] = static_cast<double>(tvary);
        state.counters["triangles"] = static_cast<double>(trojuholniky);
        state.counters["errors"] = static_cast<double>(it.errors().size());
    }
}

void BM_Ifc2000_ResultMessage(benchmark::State& state) {
    QTemporaryDir cache;
    m3::Model3D m;
    try {
        m = m3::nacitaj_cache(model_2000(), "hruba", cache.path(), {}, {}, true, true);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        const std::string line = n3::sprava_vysledku(m).dump();
        benchmark::DoNotOptimize(base::parse_json(line, false));
        state.counters["bytes"] = static_cast<double>(line.size());
    }
}

// The sidecar of the cached 2,000-part model, read whole (arg 0) and only for
// the load result (arg 1: no product geometry, no tree), as a cache hit does.
void BM_Ifc2000_SidecarRead(benchmark::State& state) {
    static QTemporaryDir cache;
    static const QString json = [] {
        const m3::Model3D m = m3::nacitaj_cache(model_2000(), "hruba", cache.path(), {}, {}, true, true);
        QString j = m.glb_cesta.value_or(QString());
        return j.left(j.size() - 4) + ".json";
    }();
    const m3::CitanieSidecaru citanie = state.range(0) ? m3::PRE_VYSLEDOK : m3::CitanieSidecaru{};
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(m3::nacitaj_z_json(json, citanie).diely.size());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(json).size()) / 1e6;
}


// The steps of a cache hit apart: a child that does nothing (the cost of
// starting this program again); the lookup itself (hit_ms: the file's hash
// and the sidecar read for the result) and the message that a child sends
// for it, built, written as one line and read back.
const base::child::TaskRegistration nic("bench-nic", [](const base::Json&, base::child::Channel& ch) {
    ch.send(base::Json::array({"ok"}));
    return 0;
});

void BM_ChildStartOnly(benchmark::State& state) {
    base::child::Options o;
    o.task = "bench-nic";
    for (auto _ : state) benchmark::DoNotOptimize(base::child::run(o).messages.size());
}

void BM_Ifc2000_MessageSteps(benchmark::State& state) {
    QTemporaryDir cache;
    m3::nacitaj_cache(model_2000(), "hruba", cache.path(), {}, {}, true, true);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        m3::Model3D m = m3::nacitaj_cache(model_2000(), "hruba", cache.path(), {}, {}, true, true, m3::PRE_VYSLEDOK);
        auto t1 = std::chrono::steady_clock::now();
        base::Json z = n3::sprava_vysledku(std::move(m));
        auto t2 = std::chrono::steady_clock::now();
        const std::string line = z.dump();
        auto t3 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(base::parse_json_rychlo(line, false));
        auto t4 = std::chrono::steady_clock::now();
        auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        state.counters["hit_ms"] = ms(t0, t1);
        state.counters["build_ms"] = ms(t1, t2);
        state.counters["dump_ms"] = ms(t2, t3);
        state.counters["parse_ms"] = ms(t3, t4);
        state.counters["MB"] = line.size() / 1e6;
    }
}
}  // namespace

BENCHMARK(BM_Ifc2000_SidecarRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ifc2000_ChildCold)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ifc2000_ChildCached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ChildStartOnly)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Ifc2000_MessageSteps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ifc2000_ReaderInProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ifc2000_LibraryOpenAndMesh)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ifc2000_ResultMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The loader child is this program started again with the child marker.
int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    m3::zapni_nacitanie_ifc();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
