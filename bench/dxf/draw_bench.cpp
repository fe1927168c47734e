// Hot paths of the DXF library's second half: drawing a large drawing into a
// Qt scene (and how fast a stop from the per-entity hook ends it), the
// bounded extents of nested references, decomposition of a block bomb, one
// curve of any size solid or dashed, adaptive flattening (a circle of any
// size at the asked distance), and dashed hatches of any size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>

#include "bench/dxf/draw_generate.hpp"
#include "dxf/draw/frontend.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/qt/scene.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/hatch.hpp"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_dxf_draw";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

const dxf::entities::Document& generated() {
    static std::unique_ptr<dxf::entities::Document> d =
        dxf::entities::read_bytes(dxfbench::drawing_for_drawing(500000));
    return *d;
}

// A bomb: `levels` levels of ten references over ten lines.
std::unique_ptr<dxf::entities::Document> bomb(int levels) {
    auto d = dxf::entities::Document::new_document();
    auto* leaf = d->blocks().new_block(QStringLiteral("L0"));
    for (int i = 0; i < 10; ++i) leaf->add_line({0, double(i), 0}, {1, double(i), 0});
    for (int level = 1; level <= levels; ++level) {
        auto* b = d->blocks().new_block(QStringLiteral("L%1").arg(level));
        for (int i = 0; i < 10; ++i)
            b->add_blockref(QStringLiteral("L%1").arg(level - 1), {double(i) * 2, 0, 0}, {{"rotation", 10.0 * i}});
    }
    d->modelspace().add_blockref(QStringLiteral("L%1").arg(levels), {0, 0, 0});
    return d;
}

dxf::draw::Configuration monochrome() {
    dxf::draw::Configuration c;
    c.background_policy = dxf::draw::BackgroundPolicy::Black;
    c.color_policy = dxf::draw::ColorPolicy::White;
    c.min_lineweight = 0.18;
    return c;
}

class Counting : public dxf::draw::Frontend {
public:
    using Frontend::Frontend;
    size_t drawn = 0, limit = SIZE_MAX;
    void draw_entity(const dxf::entities::Entity& e, const dxf::draw::Properties& p) override {
        if (++drawn > limit) throw std::runtime_error("budget");
        Frontend::draw_entity(e, p);
    }
};

// 500,000 model-space entities (700,000 drawn with block content) into a scene.
void BM_DrawGeneratedIntoScene(benchmark::State& state) {
    application();
    const dxf::entities::Document& d = generated();
    size_t drawn = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<QGraphicsScene>();
        dxf::draw::RenderContext ctx(d);
        dxf::qt::QtSceneBackend backend(*scene);
        Counting front(ctx, backend, monochrome());
        front.draw_layout(d.modelspace());
        drawn = front.drawn;
        state.PauseTiming();  // freeing the scene's items is not drawing
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["drawn"] = double(drawn);
    state.counters["entities/s"] = benchmark::Counter(double(drawn) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawGeneratedIntoScene)->Unit(benchmark::kMillisecond)->Iterations(3);

// A bomb of 10^9 lines stopped by the hook after 500,000 drawn entities.
void BM_DrawStopsWhenTheHookSaysStop(benchmark::State& state) {
    application();
    auto d = bomb(8);
    for (auto _ : state) {
        auto scene = std::make_unique<QGraphicsScene>();
        dxf::draw::RenderContext ctx(*d);
        dxf::qt::QtSceneBackend backend(*scene);
        Counting front(ctx, backend, monochrome());
        front.limit = 500000;
        try {
            front.draw_layout(d->modelspace());
        } catch (const std::runtime_error&) {
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawStopsWhenTheHookSaysStop)->Unit(benchmark::kMillisecond)->Iterations(3);

// Extents of one reference expanding to 10^5 lines, exact and fast.
void BM_ExtentsOfNestedReferences(benchmark::State& state) {
    auto d = bomb(4);
    const dxf::entities::Entity* top = d->modelspace().snapshot().front();
    for (auto _ : state) benchmark::DoNotOptimize(dxf::tools::bbox::extents({top}, state.range(0) != 0));
    state.counters["entities/s"] = benchmark::Counter(1e5 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExtentsOfNestedReferences)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Decomposition alone: flat entities per second out of a bomb.
void BM_DecomposeBomb(benchmark::State& state) {
    auto d = bomb(6);
    const dxf::entities::Entity* top = d->modelspace().snapshot().front();
    for (auto _ : state) {
        dxf::tools::Decomposition dec({top});
        size_t n = 0;
        while (dec.next() && n < 1000000) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["entities/s"] = benchmark::Counter(1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecomposeBomb)->Unit(benchmark::kMillisecond);

// One curve of radius 1e14, 3e11 or 100 (circle, arc, ellipse, spline),
// solid or dashed, into a scene: the pattern is decided from the length and
// every flattening is bounded by the curve's size, so none takes more than a
// few milliseconds.
void BM_DrawCurveOfAnySize(benchmark::State& state) {
    application();
    static const double radii[] = {1e14, 3e11, 100};
    static const char* const shapes[] = {"circle", "arc", "ellipse", "spline"};
    const double r = radii[state.range(0)];
    const bool dashed = state.range(2) != 0;
    auto d = dxf::entities::Document::new_document();
    auto& ms = d->modelspace();
    dxf::entities::AttrList attrs;
    if (dashed) attrs = {{"linetype", QStringLiteral("DASHED")}};
    switch (state.range(1)) {
        case 0: ms.add_circle({0, 0, 0}, r, attrs); break;
        case 1: ms.add_arc({0, 0, 0}, r, 30, 300, attrs); break;
        case 2:
            attrs.insert(attrs.end(), {{"major_axis", dxf::tags::Vec3{r, r / 2, 0}}, {"ratio", 0.4}});
            ms.new_entity("ELLIPSE", attrs);
            break;
        default: {
            auto* s = ms.new_entity("SPLINE", attrs)->as<dxf::entities::Spline>();
            s->dxf().set("degree", 2LL);
            auto& data = s->data_for_update();
            data.control_points = {{r, 0, 0}, {r, r, 0}, {0, r, 0}, {-r, r, 0}, {-r, 0, 0}};
            data.knots = {0, 0, 0, 1, 1, 2, 2, 2};
            data.weights = {1, 0.7071067811865476, 1, 0.7071067811865476, 1};
            break;
        }
    }
    state.SetLabel(std::string(shapes[state.range(1)]) + (r == 1e14 ? " r=1e14" : r == 3e11 ? " r=3e11" : " r=100") +
                   (dashed ? " dashed" : " solid"));
    dxf::draw::RenderContext ctx(*d);
    for (auto _ : state) {
        auto scene = std::make_unique<QGraphicsScene>();
        dxf::qt::QtSceneBackend backend(*scene);
        dxf::draw::Frontend(ctx, backend, monochrome()).draw_layout(ms);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawCurveOfAnySize)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"radius", "shape", "dashed"})
    ->Unit(benchmark::kMicrosecond);

// Flattening of a 200-point fit spline and of an ellipse at 0.01 and 0.5.
void BM_Flattening(benchmark::State& state) {
    auto d = dxf::entities::Document::new_document();
    auto* s = d->modelspace().new_entity("SPLINE")->as<dxf::entities::Spline>();
    for (int i = 0; i < 200; ++i)
        s->data_for_update().fit_points.push_back({double(i), 10 * std::sin(i * 0.3), 0});
    auto* e = d->modelspace().new_entity("ELLIPSE", {{"major_axis", dxf::tags::Vec3{100, 20, 0}}, {"ratio", 0.4}});
    double dist = state.range(0) == 0 ? 0.01 : 0.5;
    size_t points = 0;
    for (auto _ : state) {
        points = dxf::tools::flattening(*s, dist).size() + dxf::tools::flattening(*e, dist).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_Flattening)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A circle of radius 1e3, 1e5 and 1e14 flattened at 0.01: the asked
// distance as long as the point cap allows it, the floor of its size past.
void BM_FlatteningCircle(benchmark::State& state) {
    auto d = dxf::entities::Document::new_document();
    const double r = state.range(0) == 0 ? 1e3 : state.range(0) == 1 ? 1e5 : 1e14;
    dxf::entities::Entity* c = d->modelspace().add_circle({0, 0, 0}, r);
    size_t points = 0;
    for (auto _ : state) {
        points = dxf::tools::flattening(*c, 0.01).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_FlatteningCircle)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A dashed hatch (dash 1, gap 1) on a square of 1e12 with lines 1e8 apart,
// on a square of 1e4 placed at 1e16, and on a square of 100 with lines 10
// apart: every span's dashes decided from its length.
void BM_DashedHatch(benchmark::State& state) {
    struct Square {
        double x, size, offset;
    };
    static const Square squares[] = {{0, 1e12, 1e8}, {1e16, 1e4, 100}, {0, 100, 10}};
    const Square& q = squares[state.range(0)];
    auto d = dxf::entities::Document::new_document();
    auto* h = d->modelspace().new_entity("HATCH", {{"solid_fill", 0LL}, {"pattern_name", QStringLiteral("DASHES")}});
    dxf::tools::HatchData data;
    dxf::tools::BoundaryPath p;
    p.flags = dxf::tools::BoundaryPath::Polyline | dxf::tools::BoundaryPath::External;
    p.vertices = {{q.x, q.x, 0}, {q.x + q.size, q.x, 0}, {q.x + q.size, q.x + q.size, 0}, {q.x, q.x + q.size, 0}};
    data.paths = {p};
    data.pattern = {{0, {q.x, q.x + q.offset / 2, 0}, {0, q.offset, 0}, {1, -1}}};
    dxf::tools::set_hatch_data(*h, data);
    dxf::draw::RenderContext ctx(*d);
    for (auto _ : state) {
        QGraphicsScene scene;
        dxf::qt::QtSceneBackend backend(scene);
        dxf::draw::Frontend(ctx, backend).draw_layout(d->modelspace());
        benchmark::DoNotOptimize(scene.items().size());
    }
}
BENCHMARK(BM_DashedHatch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
