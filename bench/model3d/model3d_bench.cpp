// Loading STEP models: our reader (XCAF read, walk, meshing, edges, circles,
// records) against the kernel's own XCAF read and mesh of the same file, on
// the AP203 sample assembly and on a generated model of 2,000 plates with
// holes; and the GLB and sidecar writers on the generated model.
//
// Each reader runs three times on each file and reports the median (and the
// mean and spread) of the three; the runs of the benchmarks are interleaved
// at random (unless --benchmark_enable_random_interleaving=false is given),
// so that a busy machine slows our reader and the kernel alike.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <QDir>
#include <QString>

#include "viewer/model3d/glb.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/model3d/step.hpp"

namespace m3 = viewer::model3d;

namespace {

TopoDS_Shape plate(double w, double h, double t, int holes) {
    BRepBuilderAPI_MakeWire outer;
    const gp_Pnt c[4] = {gp_Pnt(0, 0, 0), gp_Pnt(w, 0, 0), gp_Pnt(w, h, 0), gp_Pnt(0, h, 0)};
    for (int i = 0; i < 4; ++i) outer.Add(BRepBuilderAPI_MakeEdge(c[i], c[(i + 1) % 4]).Edge());
    BRepBuilderAPI_MakeFace face(gp_Pln(gp::XOY()), outer.Wire());
    for (int k = 0; k < holes; ++k) {
        gp_Circ circ(gp_Ax2(gp_Pnt(w * (k + 1) / (holes + 1), h / 2, 0), gp::DZ()), 9.0);
        TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circ).Edge()).Wire();
        wire.Reverse();
        face.Add(wire);
    }
    return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, t)).Shape();
}

// 2,000 distinct plates with 4 holes each, in one assembly, written once.
const std::string& generated_file() {
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "velbrant_bench_model3d";
        std::filesystem::create_directories(dir);
        const auto file = dir / "plates2000.step";
        if (std::filesystem::exists(file)) return file.string();
        Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
        XCAFApp_Application::GetApplication()->InitDocument(doc);
        Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        const TDF_Label assembly = tool->NewShape();
        TDataStd_Name::Set(assembly, TCollection_ExtendedString("Hall"));
        for (int i = 0; i < 2000; ++i) {
            const TDF_Label part = tool->AddShape(plate(200 + (i % 50), 120 + (i / 50), 10 + (i % 3) * 5, 4), Standard_False);
            const std::string name = "PL" + std::to_string(i);
            TDataStd_Name::Set(part, TCollection_ExtendedString(name.c_str()));
            gp_Trsf t;
            t.SetTranslation(gp_Vec((i % 40) * 400.0, (i / 40) * 300.0, 1.0));
            const TDF_Label c = tool->AddComponent(assembly, part, TopLoc_Location(t));
            TDataStd_Name::Set(c, TCollection_ExtendedString(name.c_str()));
        }
        tool->UpdateAssemblies();
        STEPCAFControl_Writer writer;
        writer.Transfer(doc, STEPControl_AsIs);
        const auto tmp = dir / "plates2000.tmp.step";
        writer.Write(tmp.string().c_str());
        std::filesystem::rename(tmp, file);
        return file.string();
    }();
    return path;
}

std::string ap203() { return std::string(VELBRANT_FIXTURES_DIR) + "/OCCT/data/step/trj6_as1-pe-203.stp"; }

// The kernel alone: XCAF read and transfer, then one parallel mesh of every
// free shape with the coarse deflections.
long long kernel_only(const std::string& path) {
    STEPCAFControl_Reader reader;
    reader.SetNameMode(true);
    reader.SetColorMode(true);
    reader.SetLayerMode(false);
    reader.ReadFile(path.c_str());
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    XCAFApp_Application::GetApplication()->InitDocument(doc);
    reader.Transfer(doc);
    Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    TDF_LabelSequence roots;
    tool->GetFreeShapes(roots);
    long long n = 0;
    for (int i = 1; i <= roots.Length(); ++i) {
        const TopoDS_Shape s = XCAFDoc_ShapeTool::GetShape(roots.Value(i));
        BRepMesh_IncrementalMesh mesh(s, 1.0, Standard_False, 0.5, Standard_True);
        ++n;
    }
    doc->Main().Root().ForgetAllAttributes(Standard_True);
    return n;
}

void report(benchmark::State& state, long long triangles) {
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["triangles_per_s"] =
        benchmark::Counter(static_cast<double>(triangles) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OurReader(benchmark::State& state, const std::string& path) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("sample file not available");
        return;
    }
    long long tri = 0;
    double mesh_s = 0, edges_s = 0;
    for (auto _ : state) {
        const m3::Model3D m = m3::nacitaj_step(QString::fromStdString(path), "hruba", {}, {}, true);
        tri = m3::pocet_trojuholnikov(m);
        mesh_s += m.casy.value("siet_s", 0.0);
        edges_s += m.casy.value("hrany_s", 0.0);
        benchmark::DoNotOptimize(tri);
    }
    report(state, tri);
    state.counters["mesh_s"] = mesh_s / static_cast<double>(state.iterations());
    state.counters["edges_s"] = edges_s / static_cast<double>(state.iterations());
}

void BM_KernelOnly(benchmark::State& state, const std::string& path) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("sample file not available");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(kernel_only(path));
}

void BM_Ap203_Ours(benchmark::State& s) { BM_OurReader(s, ap203()); }
void BM_Ap203_Kernel(benchmark::State& s) { BM_KernelOnly(s, ap203()); }
void BM_Plates2000_Ours(benchmark::State& s) { BM_OurReader(s, generated_file()); }
void BM_Plates2000_Kernel(benchmark::State& s) { BM_KernelOnly(s, generated_file()); }

void BM_Plates2000_Writers(benchmark::State& state) {
    const m3::Model3D m = m3::nacitaj_step(QString::fromStdString(generated_file()), "hruba", {}, {}, true);
    const QString dir = QDir::tempPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m3::zapis_glb(dir + "/velbrant_bench.glb", m, true));
        m3::zapis_json(dir + "/velbrant_bench.json", m);
    }
    report(state, m3::pocet_trojuholnikov(m));
}

void BM_Plates2000_SidecarRead(benchmark::State& state) {
    const m3::Model3D m = m3::nacitaj_step(QString::fromStdString(generated_file()), "hruba", {}, {}, true);
    const QString path = QDir::tempPath() + "/velbrant_bench_read.json";
    m3::zapis_json(path, m);
    for (auto _ : state) benchmark::DoNotOptimize(m3::nacitaj_z_json(path).diely.size());
}

}  // namespace

BENCHMARK(BM_Ap203_Ours)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Ap203_Kernel)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Plates2000_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Plates2000_Kernel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Plates2000_Writers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plates2000_SidecarRead)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!given) args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
