// Speed of the NC1 view's hot paths: a full repaint of a 12 m beam with 300
// holes at 1920 x 1080 with measuring on (budget 30 ms), snapping the
// pointer among 2,000 candidate points (budget 1 ms), the hole under the
// pointer, and loading a round tube into its two side views.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "viewer/nc1_kreslenie/meranie.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"

namespace {

using namespace viewer::nc1_kreslenie;

// ST and the header of an IPE 400, 12 m, then the blocks.
QString part(const QString& bloky) {
    return QStringLiteral("ST\nA1\nD1\n1\nB1\nS355\n1\nIPE400\nI\n12000\n400\n180\n13.5\n8.6\n21\n66.3\n1.47\n"
                          "0\n0\n0\n0\n\n\n\n\n") +
           bloky + QStringLiteral("EN\n");
}

// 300 holes over the web and both flanges, a slot and a tapped hole among
// them every so often, and outlines with skew ends.
QString beam_300() {
    QString t = QStringLiteral("AK\n  v 0 0\n  11950 0\n  12000 400\n  50 400\n  0 0\n");
    for (const char* f : {"o", "u"})
        t += QStringLiteral("AK\n  %1 0 0\n  12000 0\n  11980 180\n  20 180\n  0 0\n").arg(QLatin1String(f));
    t += QStringLiteral("BO\n");
    for (int i = 0; i < 300; ++i) {
        const char* face = i % 3 == 0 ? "o" : i % 3 == 1 ? "v" : "u";
        const double x = 60 + i * 39.5;
        const double y = face[0] == 'v' ? 80 + (i % 4) * 80 : 45 + (i % 2) * 90;
        if (i % 10 == 0)
            t += QStringLiteral("  %1 %2 %3 18 0l 30 0 0\n").arg(QLatin1String(face)).arg(x).arg(y);
        else
            t += QStringLiteral("  %1 %2 %3%4 22\n").arg(QLatin1String(face)).arg(x).arg(y).arg(i % 7 ? "" : "g");
    }
    t += QStringLiteral("KA\n  v 6000 0 6000 400 90 10\n");
    return part(t);
}

void BM_Nc1RepaintBeam300Holes(benchmark::State& state) {
    Nc1Pohlad view;
    view.nastav_nc1(beam_300());
    view.nastav_skratit(state.range(0) != 0);
    view.nastav_znacky({3000, 9000});
    view.nastav_vyber("v", 99.5, 160);
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1920, 1080));
    }
    view.nastav_meranie(QStringLiteral("roztec"));
    for (auto _ : state) {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1920, 1080));
    }
    state.counters["views"] = double(view.stav()._model->views.size());
}
BENCHMARK(BM_Nc1RepaintBeam300Holes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One face with 500 square cut-outs (2,000 corners) and the pointer in
// the middle of nowhere, so that every corner and edge is measured.
struct Snap {
    DrawingModel model;
    std::vector<Pas> pasy{{"v", 24, 424, 400, 1}};
    std::optional<std::vector<Seg>> skrat;
    Snap() {
        FaceView v;
        v.face = "v";
        v.width = 400;
        for (int i = 0; i < 500; ++i) {
            Contour c;
            c.kind = "IK";
            c.face = "v";
            const double x = 20 + (i % 100) * 119.0, y = 20 + (i / 100) * 75.0;
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 40.0}, {0.0, 40.0}})
                c.points.push_back(ContourPoint{.x = x + dx, .y = y + dy});
            v.cutouts.push_back(std::move(c));
        }
        model.views = {v};
        model.length = 12000;
    }
};

void BM_Nc1Snapping2000Points(benchmark::State& state) {
    const Snap s;
    const Mapa m{s.pasy, s.skrat, 84, 0.15, 0.15, 1.0, QPointF()};
    for (auto _ : state) benchmark::DoNotOptimize(prichyt(s.model, m, BodPlochy{"v", 6017.3, 395.0}));
}
BENCHMARK(BM_Nc1Snapping2000Points)->Unit(benchmark::kMicrosecond);

void BM_Nc1HoleUnderPointer(benchmark::State& state) {
    Nc1Pohlad view;
    view.nastav_nc1(beam_300());
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    view.vykresli(p, QRectF(0, 0, 1920, 1080));
    const QPointF pos = *view._na_obrazovku("v", 6000, 200);
    for (auto _ : state) benchmark::DoNotOptimize(view._diera_pod(pos));
}
BENCHMARK(BM_Nc1HoleUnderPointer)->Unit(benchmark::kMicrosecond);

void BM_Nc1LoadTubeShellViews(benchmark::State& state) {
    QString t = QStringLiteral("ST\nA1\nD1\n1\nB1\nS355\n1\nRO168*8\nRO\n6000\n168.3\n8\n0\n0\n0\n33\n0.53\n0\n0\n0\n0"
                               "\n\n\n\n\nAK\n  v 0 0\n  6000 0\n  6000 528.73\n  0 528.73\n  0 300\n  60 300\n"
                               "  60 200\n  0 200\n  0 0\nBO\n");
    for (int i = 0; i < 60; ++i) t += QStringLiteral("  v %1 %2 22\n").arg(100 + i * 95).arg((i * 37) % 528);
    t += QStringLiteral("EN\n");
    for (auto _ : state) benchmark::DoNotOptimize(nacitaj_nc1(t, false, false));
}
BENCHMARK(BM_Nc1LoadTubeShellViews)->Unit(benchmark::kMillisecond);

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
