// Speed of the STEP converter's front end.
// - BM_SectionLoops: one plane section of a HEB 300 of 6 m with 60 holes,
//   the operation recognition and wall reading repeat most.
// - BM_ReadBeam: that beam recognised, placed in the DSTV frame and read
//   wall by wall. Requirement: under 2 s.
// - BM_ReadStep/1 and /100: a STEP file of 10 plates, each placed once or
//   100 times. Requirement: the 1,000 instances under twice the time of the
//   10 parts alone.
// - BM_ChainPieces: 2,000 boundary pieces of a tube surface (20 rings of 100
//   pieces, interleaved, every other one reversed) chained into loops.
//   Requirement: under 0.5 s.
// - BM_Unroll: the development of a D 100 x 5 tube 1 m long with two
//   inclined ends and a slot, from its face census.
// - BM_StepDoor: the scan of 64 MB of STEP records before the kernel reads
//   them. Requirement: well under a second.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "step2nc1/frame.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace bench::step2nc1_bench {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::profile;
using namespace step2nc1::read;

const TopoDS_Shape& beam() {
    static const TopoDS_Shape b = [] {
        const shapes::Outline o = shapes::i_section(300, 300, 11, 19);
        const TopoDS_Shape s = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 27));
        std::vector<TopoDS_Shape> tools;
        for (int k = 0; k < 30; ++k)
            tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100 + 190 * k, -20, k % 2 ? 100 : 200), gp_Dir(0, 1, 0)), 11, 40).Shape());
        for (int k = 0; k < 15; ++k)
            for (double y : {-90.0, 90.0})
                tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(200 + 380 * k + (y > 0 ? 0 : 190), y, -10), gp_Dir(0, 0, 1)), 11, 40).Shape());
        tools.resize(60);
        return shapes::moved(shapes::solid(nc1::solid::cut(s, tools)), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.4,
                             gp_Vec(1000, 2000, 3000));
    }();
    return b;
}

void BM_SectionLoops(benchmark::State& state) {
    const M3 R = rot_to_x(V3(std::cos(0.4), std::sin(0.4), 0));
    const TopoDS_Shape S0 = rigid(beam(), R, V3::Zero());
    const Census c = face_census(S0);
    const Box b = tight_bbox(S0);
    for (auto _ : state)
        benchmark::DoNotOptimize(section_loops(S0, V3(b.lo[0] + 1234, 0, 0), EX, V3(0, 1, 0), V3(0, 0, 1), &c));
}
BENCHMARK(BM_SectionLoops)->Unit(benchmark::kMillisecond);

void BM_ReadBeam(benchmark::State& state) {
    for (auto _ : state) {
        Found f = analyze(beam());
        const Canon k = canonicalize(f, *f.R0);
        benchmark::DoNotOptimize(extract(k.shape, f.code, k.ext[0], f.h, f.b, f.tw, f.tf, f.r));
    }
}
BENCHMARK(BM_ReadBeam)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadStep(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString path = QDir::temp().filePath(QStringLiteral("velbrant_bench_instances_%1.stp").arg(n));
    std::vector<shapes::Product> products;
    for (int k = 0; k < 10; ++k) {
        std::vector<shapes::HoleXY> holes;
        for (int h = 0; h < 8; ++h) holes.push_back({30.0 + 40 * h, h % 2 ? 20.0 : 60.0, 14.0});
        std::vector<shapes::Instance> ins;
        for (int j = 0; j < n; ++j) ins.push_back({shapes::translation(0, 100.0 * j, 20.0 * k), std::nullopt});
        products.push_back({shapes::plate(360 + 10 * k, 80, 10, holes), QStringLiteral("P%1").arg(k), ins});
    }
    if (!shapes::write_step(path, products)) {
        state.SkipWithError("the STEP file could not be written");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(read_step(path));
    QFile::remove(path);
}
BENCHMARK(BM_ReadStep)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChainPieces(benchmark::State& state) {
    namespace ur = step2nc1::unroll;
    const int rings = 20, per = 100, pts = 10;
    std::vector<ur::Pts> pieces;
    for (int k = 0; k < per; ++k)
        for (int r = 0; r < rings; ++r) {
            ur::Pts p;
            for (int j = 0; j < pts; ++j) {
                const double a = ur::TWO_PI * (k + double(j) / (pts - 1)) / per;
                p.push_back(step2nc1::V3(50.0 * r, 50 * std::cos(a), -50 * std::sin(a)));
            }
            if ((k + r) % 2) std::reverse(p.begin(), p.end());
            pieces.push_back(std::move(p));
        }
    for (auto _ : state) benchmark::DoNotOptimize(ur::chain(pieces));
}
BENCHMARK(BM_ChainPieces)->Unit(benchmark::kMillisecond);

void BM_Unroll(benchmark::State& state) {
    using namespace shapes;
    TopoDS_Shape s = moved(xtube(50, 45, 1600), gp_Ax1(), 0, gp_Vec(-300, 0, 0));
    s = solid(cut(s, moved(box(-400, -100, -100, 0, 100, 100), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 0.35)));
    s = solid(cut(s, moved(box(1000, -100, -100, 1400, 100, 100), gp_Ax1(gp_Pnt(1000, 0, 0), gp_Dir(0, 0, 1)), -0.25)));
    s = solid(cut(s, box(400, -60, -10, 600, -40, 10)));
    const step2nc1::Census cen = step2nc1::face_census(s);
    for (auto _ : state) benchmark::DoNotOptimize(step2nc1::unroll::unroll(cen, 50, 5, 0, {}));
}
BENCHMARK(BM_Unroll)->Unit(benchmark::kMillisecond);

// The scan of a STEP file before the kernel reads it, over 64 MB of the
// records B-rep models are made of (points, directions, edges, faces with
// strings and nested lists). Requirement: well under a second, a small
// share of the kernel's own reading of such a file.
void BM_StepDoor(benchmark::State& state) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.stp"));
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('scan'),'2;1');\nFILE_NAME('scan.stp','',(''),(''),'','','');\n"
                "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n");
        QByteArray block;
        for (int k = 1; block.size() < (64 << 20); k += 4) {
            block += "#" + QByteArray::number(k) + "=CARTESIAN_POINT('',(12.5," + QByteArray::number(k) + ".,-3.25));\n";
            block += "#" + QByteArray::number(k + 1) + "=DIRECTION('',(0.,0.,1.));\n";
            block += "#" + QByteArray::number(k + 2) + "=EDGE_CURVE('',#" + QByteArray::number(k) + ",#" +
                     QByteArray::number(k + 1) + ",#" + QByteArray::number(k) + ",.T.);\n";
            block += "#" + QByteArray::number(k + 3) + "=ADVANCED_FACE('face ''A''',(#" + QByteArray::number(k + 2) +
                     ",#" + QByteArray::number(k) + "),#" + QByteArray::number(k + 1) + ",.F.); /* (( */\n";
        }
        f.write(block);
        f.write("ENDSEC;\nEND-ISO-10303-21;\n");
    }
    for (auto _ : state) step2nc1::read::check_step_file(path);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_StepDoor)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::step2nc1_bench

BENCHMARK_MAIN();
