// Speed of the NC1 interpreter on one long outer contour: a plate outline of
// n rows with arcs, corner reliefs (info rows with arc points on the relief
// circle) and bevel columns, as detailing programs write sampled curves.
// Each iteration interprets the contour as the solid chain does: contour
// points with the wall thickness, relief flags, weld-preparation notes, the
// overlap repair and the crossing test. Requirement: under 5 ms for 2,000
// points, and linear growth (the 20,000-point case about ten times longer).

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "nc1/interpreter/interpreter.hpp"

namespace {


nc1::ContourPoint row(double x, double y, double r = 0.0, const char* sfx = "", std::vector<double> extra = {}) {
    nc1::ContourPoint p;
    p.x = x;
    p.y = y;
    p.radius = r;
    p.y_suffix = QString::fromUtf8(sfx);
    p.extra = std::move(extra);
    return p;
}

// A wavy outline of about n rows: the bottom edge sampled as a curve with
// bevels, the top edge with arcs, and a corner relief every 200 rows.
nc1::Contour plate(int n) {
    nc1::Contour c;
    c.kind = QStringLiteral("AK");
    c.face = QStringLiteral("v");
    const int half = n / 2;
    const double len = 20.0 * half;
    for (int i = 0; i < half; ++i) {
        const double x = 20.0 * i;
        const double y = 5.0 * std::sin(i * 0.05);
        c.points.push_back(row(x, y, 0.0, "", {30, i % 3 ? 4.0 : 0.0}));
        if (i % 200 == 100) {
            // A relief notch: into the plate, around a circle of radius 4
            // with three arc points, and out again.
            const double cx = x + 10, cy = y + 40;
            c.points.push_back(row(cx - 4, y));
            c.points.push_back(row(cx - 4, cy));
            c.points.push_back(row(cx - 4 * std::sqrt(0.5), cy + 4 * std::sqrt(0.5)));
            c.points.push_back(row(cx, cy + 4));
            c.points.push_back(row(cx, cy, 4, "w"));
            c.points.push_back(row(cx + 4, cy));
            c.points.push_back(row(cx + 4, y));
        }
    }
    for (int i = half; i-- > 0;) {
        const double x = 20.0 * i;
        c.points.push_back(row(x, 600.0 + 3.0 * std::cos(i * 0.07), i % 5 == 0 ? -300.0 : 0.0));
    }
    c.points.push_back(row(0.0, 5.0 * std::sin(0.0)));  // closing row
    (void)len;
    return c;
}

void BM_interpret_contour(benchmark::State& state) {
    const nc1::Contour c = plate(int(state.range(0)));
    size_t points = 0;
    for (auto _ : state) {
        const nc1::interpreter::Pts pts = nc1::interpreter::contour_points(c, 10.0, 10.0);
        const auto circ = nc1::interpreter::relief_circles(c);
        const auto flags = nc1::interpreter::reflex_relief_flags(c, circ, pts, 10.0, nc1::interpreter::Dims{20000.0, 600.0});
        const QStringList notes = nc1::interpreter::weld_prep_notes(c, 10.0);
        const nc1::interpreter::OverlapRepair ov = nc1::interpreter::heal_overlaps(pts);
        const bool crosses = nc1::interpreter::self_intersects(ov.points);
        benchmark::DoNotOptimize(flags);
        benchmark::DoNotOptimize(notes);
        benchmark::DoNotOptimize(crosses);
        points = pts.size();
    }
    state.counters["rows"] = double(c.points.size());
    state.counters["points"] = double(points);
}
BENCHMARK(BM_interpret_contour)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_contour_points(benchmark::State& state) {
    const nc1::Contour c = plate(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nc1::interpreter::contour_points(c, 10.0));
}
BENCHMARK(BM_contour_points)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_self_intersects(benchmark::State& state) {
    const nc1::interpreter::Pts pts = nc1::interpreter::contour_points(plate(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(nc1::interpreter::self_intersects(pts));
}
BENCHMARK(BM_self_intersects)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
