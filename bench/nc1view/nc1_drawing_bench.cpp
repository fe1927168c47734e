// Speed of the NC1 drawing: building the drawing model of a 12 m beam with
// 500 holes and 50 contours, writing its tablet JSON, and painting it in the
// NC1 view at 1600 x 1000 pixels (offscreen), with breaks and without.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "nc1/geometry.hpp"
#include "nc1/parser.hpp"
#include "nc1/serialize.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"

namespace {

// ST, the header of an IPE 400 x 12 m, outer contours of the web and both
// flanges with skew ends, 47 inner contours with rounded corners, 500 holes.
QString busy_part_text() {
    QString t = QStringLiteral("ST\nA1\nD1\n1\nB1\nS355\n1\nIPE400\nI\n12000\n400\n180\n13.5\n8.6\n21\n66.3\n1.47\n"
                               "5\n0\n0\n0\n\n\n\n\n");
    t += QStringLiteral("AK\n  v 0 0\n  11950 0\n  12000 400\n  50 400\n  0 0\n");
    for (const char* f : {"o", "u"})
        t += QStringLiteral("AK\n  %1 0 0\n  12000 0\n  11980 180\n  20 180\n  0 0\n").arg(QLatin1String(f));
    for (int i = 0; i < 47; ++i) {
        const double x = 200 + i * 250.0;
        t += QStringLiteral("IK\n  v %1 150 10\n  %2 150 10\n  %2 250 10\n  %1 250 10\n  %1 150\n")
                 .arg(x)
                 .arg(x + 80);
    }
    t += QStringLiteral("BO\n");
    for (int i = 0; i < 500; ++i) {
        const char* face = i % 3 == 0 ? "o" : i % 3 == 1 ? "v" : "u";
        const double x = 50 + (i * 23.9);
        const double y = face[0] == 'v' ? 60 + (i % 5) * 60 : 40 + (i % 2) * 100;
        t += QStringLiteral("  %1 %2 %3 22\n").arg(QLatin1String(face)).arg(x).arg(y);
    }
    t += QStringLiteral("EN\n");
    return t;
}

const nc1::Part& busy_part() {
    static const nc1::Part part = nc1::parse_text(busy_part_text());
    return part;
}

void BM_Nc1BuildDrawingModel(benchmark::State& state) {
    const auto& part = busy_part();
    for (auto _ : state) benchmark::DoNotOptimize(nc1::build_drawing_model(part));
    state.counters["holes"] = double(part.holes.size());
    state.counters["contours"] = double(part.contours.size());
}
BENCHMARK(BM_Nc1BuildDrawingModel)->Unit(benchmark::kMillisecond);

void BM_Nc1DrawingJson(benchmark::State& state) {
    const auto model = nc1::build_drawing_model(busy_part());
    for (auto _ : state)
        benchmark::DoNotOptimize(nc1::drawing_json_text(*nc1::serialize_drawing_model(model)));
}
BENCHMARK(BM_Nc1DrawingJson)->Unit(benchmark::kMillisecond);

void BM_Nc1ViewPaint(benchmark::State& state) {
    viewer::nc1_kreslenie::pohlad::Nc1Pohlad view;
    view.nastav_skratit(state.range(0) != 0);
    view.nastav_nc1(busy_part_text());
    QImage img(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1600, 1000));
    }
}
BENCHMARK(BM_Nc1ViewPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
