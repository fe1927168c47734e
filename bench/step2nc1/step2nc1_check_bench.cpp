// Speed of the round trip and of the NC comparison.
// - BM_CompareFiles: two NC1 plate files of 500 holes each (theirs reversed
//   end to end), read and compared. Requirement: under 50 ms.
// - BM_CheckBeam: an IPE 300 of 6 m with 60 holes and both ends mitred,
//   written as NC1 text and checked against its solid (read back, rebuilt,
//   compared). Requirement: under 15 s.
// - BM_CheckSaddleTube: a tube D 100 x 5, 1060 long, whose end is a saddle
//   for a D 120 tube, written as a STEP file and read back (its saddle then
//   B-spline edges), converted with its self-check. Requirement: under 10 s
//   (once 69-86 s: six booleans at ever coarser tolerances).
// - BM_CheckBsplinePlate: a 1000 x 300 x 10 plate whose top edge is a
//   B-spline of three waves through 40 points, converted with its
//   self-check. Requirement: OK, its rebuild within 0.1 % of its volume (the
//   counter dev_pct; once SUSPECT at +0.63 %, the volume measured wrong).

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <QFile>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/cmp.hpp"
#include "step2nc1/frame.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/write.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace bench::step2nc1_check_bench {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::profile;

QString plate_file(const QTemporaryDir& dir, const char* name, bool reversed) {
    Header hd;
    hd.mark = QStringLiteral("P");
    hd.code = QStringLiteral("B");
    hd.L = 5000;
    hd.h = 400;
    hd.b = hd.tf = hd.tw = 10;
    FaceData fd;
    fd.t = 10;
    fd.aks = {{{0, 0, 0, 0}, {5000, 0, 0, 0}, {5000, 400, 0, 0}, {0, 400, 0, 0}}};
    std::vector<Hole> holes;
    for (int k = 0; k < 500; ++k) {
        Hole h;
        h.f = QStringLiteral("v");
        h.x = 20 + 9.9 * k;
        h.x = reversed ? 5000 - h.x : h.x;
        h.s = 30 + (k % 7) * 50;
        h.d = k % 3 ? 18 : 22;
        holes.push_back(h);
    }
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(nc1_text(hd, Faces{{QStringLiteral("v"), fd}}, holes).toLatin1());
    return path;
}

void BM_CompareFiles(benchmark::State& state) {
    QTemporaryDir dir;
    const QString a = plate_file(dir, "a.nc1", false);
    const QString b = plate_file(dir, "b.nc1", true);
    for (auto _ : state) {
        const FileComparison r = compare_files(a, b);
        if (!r.causes.isEmpty()) state.SkipWithError("the two files should agree");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CompareFiles)->Unit(benchmark::kMillisecond);

TopoDS_Shape mitred_beam() {
    const shapes::Outline o = shapes::i_section(300, 150, 7.1, 10.7);
    TopoDS_Shape s = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 15));
    std::vector<TopoDS_Shape> tools;
    for (int k = 0; k < 30; ++k)
        tools.push_back(
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(300 + 180 * k, -20, k % 2 ? 100 : 200), gp_Dir(0, 1, 0)), 11, 40).Shape());
    for (int k = 0; k < 15; ++k)
        for (double y : {-45.0, 45.0})
            tools.push_back(
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(400 + 360 * k + (y > 0 ? 0 : 180), y, -10), gp_Dir(0, 0, 1)), 9, 40).Shape());
    const double a = std::atan(std::tan(30 * std::numbers::pi / 180));
    tools.push_back(shapes::moved(shapes::box(-2000, -500, -500, 0, 500, 1500), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), a));
    tools.push_back(shapes::moved(shapes::box(6000, -500, -500, 8000, 500, 1500), gp_Ax1(gp_Pnt(6000, 0, 300), gp_Dir(0, 1, 0)), a));
    return shapes::solid(nc1::solid::cut(s, tools));
}

void BM_CheckBeam(benchmark::State& state) {
    const TopoDS_Shape beam = mitred_beam();
    for (auto _ : state) {
        Found f = analyze(beam);
        const Canon c = canonicalize(f, *f.R0);
        PartData pd = extract(c.shape, f.code, c.ext[0], f.h, f.b, f.tw, f.tf, f.r);
        header_angles(pd, f.h, f.b);
        Header hd;
        hd.mark = QStringLiteral("B");
        hd.name = f.name;
        hd.code = f.code;
        hd.L = c.ext[0];
        hd.h = f.h;
        hd.b = f.b;
        hd.tf = f.tf;
        hd.tw = f.tw;
        hd.r = f.r;
        hd.angles.assign(pd.angles.begin(), pd.angles.end());
        const CheckResult r = check(nc1_text(hd, pd.faces, pd.holes), hd.mark, c.shape);
        if (!r.ok) state.SkipWithError("the beam should pass its round trip");
    }
}
BENCHMARK(BM_CheckBeam)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

step2nc1::driver::Result convert(const TopoDS_Shape& s, const QTemporaryDir& dir) {
    step2nc1::read::PartRec rec;
    rec.shape = s;
    rec.name = QStringLiteral("T1");
    return step2nc1::driver::convert_record(rec, QStringLiteral("T1"), 1, QStringLiteral("part.stp"), dir.path());
}

void BM_CheckSaddleTube(benchmark::State& state) {
    TopoDS_Shape t = shapes::xtube(50, 45, 1060);
    t = shapes::solid(
        shapes::cut(t, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape()));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tube.stp"));
    if (!shapes::write_plain_step(file, t)) state.SkipWithError("the tube could not be written");
    const std::vector<step2nc1::read::PartRec> recs = step2nc1::read::read_step(file);
    for (auto _ : state) {
        const step2nc1::driver::Result r = convert(recs.at(0).shape, dir);
        if (r.status != QLatin1String("OK")) state.SkipWithError("the tube should pass its round trip");
        state.counters["dev_pct"] = r.dev_pct.value_or(100.0);
    }
}
BENCHMARK(BM_CheckSaddleTube)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_CheckBsplinePlate(benchmark::State& state) {
    TColgp_Array1OfPnt pts(1, 40);
    for (int k = 0; k < 40; ++k) {
        const double x = 1000.0 - 1000.0 * k / 39;
        pts.SetValue(k + 1, gp_Pnt(x, 250 + 60 * std::sin(x / 1000 * 6 * std::numbers::pi) + 10 * std::cos(x / 90), 0));
    }
    const GeomAPI_PointsToBSpline fit(pts);
    BRepBuilderAPI_MakeWire mw;
    mw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1000, 0, 0)).Edge());
    mw.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(1000, 0, 0), pts(1)).Edge());
    mw.Add(BRepBuilderAPI_MakeEdge(fit.Curve()).Edge());
    mw.Add(BRepBuilderAPI_MakeEdge(pts(40), gp_Pnt(0, 0, 0)).Edge());
    const TopoDS_Shape plate =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(mw.Wire()).Face(), gp_Vec(0, 0, 10)).Shape();
    QTemporaryDir dir;
    for (auto _ : state) {
        const step2nc1::driver::Result r = convert(plate, dir);
        if (r.status != QLatin1String("OK") || !r.dev_pct || std::abs(*r.dev_pct) > 0.1)
            state.SkipWithError("the plate should pass within 0.1 %");
        state.counters["dev_pct"] = r.dev_pct.value_or(100.0);
    }
}
BENCHMARK(BM_CheckBsplinePlate)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

}  // namespace bench::step2nc1_check_bench

int main(int argc, char** argv) {
    // The boolean child of the volume comparison is this program.
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
