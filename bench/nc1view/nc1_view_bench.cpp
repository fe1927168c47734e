// Speed of the NC1 view's hot paths: a full repaint of a 12 m beam with 300
// holes at 1920 x 1080 with measuring on (budget 30 ms), snapping the
// pointer among 2,000 candidate points (budget 1 ms), the hole under the
// pointer and the hole hit test of a click, planning every dimension of a
// plate with 1,000 holes and 400 arcs (budget 5 ms), and loading a round
// tube into its two side views.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "viewer/nc1_kreslenie/koty.hpp"
#include "viewer/nc1_kreslenie/meranie.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"

namespace bench::nc1_view_bench {

namespace {

using namespace viewer::nc1_kreslenie;
using viewer::nc1_kreslenie::pohlad::Nc1Pohlad;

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

void BM_Nc1HoleHitTest(benchmark::State& state) {
    Nc1Pohlad view;
    view.nastav_nc1(beam_300());
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    view.vykresli(p, QRectF(0, 0, 1920, 1080));
    const QPointF pos = *view._na_obrazovku("v", 60 + 301 * 39.5 / 3, 160);
    for (auto _ : state) benchmark::DoNotOptimize(view._trafena(pos));
}
BENCHMARK(BM_Nc1HoleHitTest)->Unit(benchmark::kMicrosecond);

// A plate 6000 x 2000: 1,000 holes in 50 columns of 20 (every tenth a
// slot, every seventh tapped), an outline with 400 rounded teeth along its
// top and 40 rectangular cut-outs with rounded corners.
FaceView doska_1000_dier() {
    FaceView v;
    v.face = "v";
    v.width = 2000;
    Contour c{"AK", "v", {}};
    c.points.push_back(ContourPoint{.x = 0, .y = 0});
    c.points.push_back(ContourPoint{.x = 6000, .y = 0});
    for (int i = 0; i < 200; ++i) {
        const double x = 6000 - 30.0 * i;
        c.points.push_back(ContourPoint{.x = x, .y = 2000, .radius = 5});
        c.points.push_back(ContourPoint{.x = x - 10, .y = 1990.0 - i % 7, .radius = -5});
    }
    c.points.push_back(ContourPoint{.x = 0, .y = 2000});
    v.outlines.push_back(std::move(c));
    for (int i = 0; i < 40; ++i) {
        Contour k{"IK", "v", {}};
        const double x = 100 + 140.0 * i, y = 1500;
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {60.0, 0.0}, {60.0, 60.0}, {0.0, 60.0}})
            k.points.push_back(ContourPoint{.x = x + dx, .y = y + dy, .radius = 4});
        v.cutouts.push_back(std::move(k));
    }
    for (int i = 0; i < 1000; ++i) {
        Hole h{.face = "v", .x = 100 + (i / 20) * 115.0, .y = 60 + (i % 20) * 70.0, .diameter = 22};
        if (i % 10 == 0) {
            h.slot = true;
            h.slot_dx = 30;
        }
        if (i % 7 == 0) h.hole_type = "g";
        v.holes.push_back(h);
    }
    return v;
}

void BM_Nc1DimensionPlanPlate1000Holes(benchmark::State& state) {
    const FaceView v = doska_1000_dier();
    const Pismo pismo{[](const QString& t) { return 6 * static_cast<int>(t.size()); }, 10, 13};
    const MapaX tx = [](double x) { return 84 + 0.3 * x; };
    const MapaY ty = [](double y) { return 700 - 0.3 * y; };
    for (auto _ : state) {
        const std::vector<Hole> holes = diery_pohladu(v);
        const std::vector<Point2> rohy = vrcholy(v);
        const auto body = body_kot(holes, {}, rohy, {}, {}, 6000);
        size_t n = koty_x(body, tx, ty, 700, 712, 6000, false, pismo, {0, 1920}).size();
        n += koty_y(v, tx, ty, 0.3, pismo, holes, {0, 1920}).size();
        n += celkova_vyska_plechu(tx, ty, pismo, rohy).size();
        n += uhly_rezov(v, tx, ty, pismo, true, 100, 700, 712, false).size();
        n += popisy_r(v, std::nullopt, tx, ty, pismo).size();
        n += popisy_dier(holes, tx, ty, 0.3, pismo).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Nc1DimensionPlanPlate1000Holes)->Unit(benchmark::kMillisecond);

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

}  // namespace bench::nc1_view_bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
