// Flat-drawing reader: dimension assembly on a large exploded sheet, the
// part-edge test over every entity of a large drawing (its per-drawing
// memory computed afresh in every run), the edge list of a 20 000-entity
// sheet, the views of a sheet of 500 plates and the joining of split
// oblique edges.

#include <benchmark/benchmark.h>

#include <numbers>
#include <random>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/zaoblenia.hpp"
#include "flat/kresba/zaoblenia_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"

namespace bench::flat_bench {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

// 3 000 horizontal dimensions (a number text, two arrowheads and two
// extension lines each, one in three with a kinked extension line) and
// thin lines up to 50 000 in all.
struct Harok {
    // The constructor fills all three lists together, so each number text, its two arrowheads and
    // its thin lines agree on position; the benchmark then reads them through a const object.
    Texty texty;
    std::vector<Sipka> sipky;
    std::vector<TenkaCiara> tenke;
    Harok() {
        // A fixed seed gives the same sheet at each start, so times from two builds can be
        // compared.
        std::mt19937 g(7);
        std::uniform_real_distribution<double> u(0, 1);
        for (int i = 0; i < 3000; ++i) {
            // The 3 000 dimensions stand in 60 columns and 50 rows. L stays below 150 at a column
            // pitch of 200, so neighbours in a row keep a gap of at least 50 between their ends.
            const double x0 = (i % 60) * 200.0, y = (i / 60) * 40.0, L = 50 + 100 * u(g);
            // The text carries the drawn length times ten, rounded: L = 73.26 gives "733". The
            // largest value is about 1500, so QString::number writes it without an exponent.
            const double v = std::round(L * 10.0);  // at 1 : 10
            texty.push_back({QString::number(v), x0 + L / 2 - 5, y + 1, 0, 2.5});
            sipky.push_back({x0, y, -1, 0});
            sipky.push_back({x0 + L, y, 1, 0});
            // Extension lines run 2 past the dimension line, which itself runs 2 past both arrow
            // points, so the lines cross rather than just touch.
            tenke.push_back({x0, y - 20, x0, y + 2});
            tenke.push_back({x0 + L, y - 20, x0 + L, y + 2});
            // The kink starts at the foot of the left extension line and goes off obliquely, so
            // the two pieces share the point (x0, y - 20).
            if (i % 3 == 0) tenke.push_back({x0, y - 20, x0 + 2, y - 22});
            tenke.push_back({x0 - 2, y, x0 + L + 2, y});
        }
        // The dimensions have given 3 000 x 3 + 1 000 = 10 000 thin lines by now, so 40 000 more
        // are added. They start inside the same 12000 x 2000 area and therefore lie among the real
        // dimension lines.
        while (tenke.size() < 50000) {
            const double x = u(g) * 12000, y = u(g) * 2000;
            // The size is read before the new line goes in: an odd count gives a horizontal line,
            // an even one a line rising by up to 30.
            tenke.push_back({x, y, x + u(g) * 30, y + (tenke.size() % 2 ? 0.0 : u(g) * 30)});
        }
    }
};

// The sheet is built before the timed loop, so only the assembly is measured. The counter shows
// how many dimensions came out, which reveals a change in the result beside a change in time.
void BM_koty_50000_ciar(benchmark::State& s) {
    const Harok h;
    size_t pocet = 0;
    for (auto _ : s) {
        const auto r = koty_zo_sipok(h.texty, h.sipky, std::nullopt, h.tenke);
        pocet = r.first.size();
        benchmark::DoNotOptimize(r);
    }
    s.counters["koty"] = double(pocet);
}
BENCHMARK(BM_koty_50000_ciar)->Unit(benchmark::kMillisecond);

// 100 000 entities: LINEs on an edge layer, a dimension layer and layer 0,
// polylines, arcs and circles, without line weights (so every thin entity
// asks the no-weight rule) or with them.
std::unique_ptr<dxf::entities::Document> vykres(bool s_vahami) {
    // The caller gets ownership and has to keep the document alive for as long as it uses entity
    // pointers taken from it.
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    for (const char* v : {"HRANY", "KOTY", "OSI"}) doc->layers().add(QString::fromLatin1(v));
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(0, 5000);
    // Layer goes by i % 3 and kind by i % 10. As 3 and 10 share no factor, each kind lands on each
    // of the three layers within 30 steps. A multiple of 50 is also a multiple of 10, so the
    // CENTER linetype falls on LINEs only.
    for (int i = 0; i < 100000; ++i) {
        dxf::entities::AttrList a{{"layer", dxf::tags::Value(QString::fromLatin1(i % 3 == 0   ? "HRANY"
                                                                                 : i % 3 == 1 ? "KOTY"
                                                                                              : "0"))}};
        if (s_vahami) a.push_back({"lineweight", dxf::tags::Value(static_cast<long long>(i % 3 == 0 ? 35 : 13))});
        if (i % 50 == 0) a.push_back({"linetype", dxf::tags::Value(QStringLiteral("CENTER"))});
        const double x = u(g), y = u(g);
        switch (i % 10) {
            case 7: m.add_circle({x, y, 0}, 5, a); break;
            case 8: m.add_arc({x, y, 0}, 5, 0, 90, a); break;
            case 9: m.add_lwpolyline({{x, y}, {x + 5, y}, {x + 5, y + 5}}, false, a); break;
            default: m.add_line({x, y, 0}, {x + 10, y + 3, 0}, a);
        }
        // These 100 texts come on top of the 100 000 entities. The literal is split because a hex
        // escape takes in all hex digits that follow: unsplit, the "18" would be read as part of
        // \xb8.
        if (i % 1000 == 0)
            m.add_text(QString::fromUtf8("2\xc3\xb8"
                                         "18"),
                       {{"layer", dxf::tags::Value(QStringLiteral("KOTY"))},
                        {"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}});
    }
    return doc;
}

void hrany(benchmark::State& s, bool s_vahami) {
    const auto doc = vykres(s_vahami);
    // The query runs once, outside the timing. The pointers belong to doc, which lives to the end
    // of the function.
    const std::vector<dxf::entities::Entity*> vsetky = doc->modelspace().query("*");
    size_t n = 0;
    for (auto _ : s) {
        // Without this, later runs would find the answers of the first one already stored and
        // would time lookups instead of the test itself.
        pamat(*doc).clear();
        // Reset in each run, so the counter reports the edges of one pass and not a sum over all
        // runs.
        n = 0;
        for (const dxf::entities::Entity* e : vsetky) n += je_hrana(*e);
        benchmark::DoNotOptimize(n);
    }
    s.counters["hrany"] = double(n);
    s.counters["entity"] = double(vsetky.size());
}
void BM_hrana_100000_bez_hrubok(benchmark::State& s) { hrany(s, false); }
void BM_hrana_100000_s_hrubkami(benchmark::State& s) { hrany(s, true); }
BENCHMARK(BM_hrana_100000_bez_hrubok)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hrana_100000_s_hrubkami)->Unit(benchmark::kMillisecond);

// 20 000 edge entities (weight 35): lines, holes drawn as two half arcs,
// closed 36-gons, smooth open polylines, squares, splines (circles and S
// curves) and circles, in a grid of 50 x 40 cells of 100 units.
std::unique_ptr<dxf::entities::Document> list_hran() {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    const dxf::entities::AttrList a{{"lineweight", dxf::tags::Value(35LL)}};
    int n = 0;
    // The loop counts entities, not cells: ten cells give eleven entities because the half arcs
    // come in twos. It stops after 18 182 cells at exactly 20 000.
    for (int c = 0; n < 20000; ++c) {
        // After 2 000 cells the grid starts again, raised by 0.01, so the same shapes lie almost
        // but not exactly on one another. Cell 2050 is column 0, row 1, second pass: x = 0, y =
        // 100.01.
        const double x = (c % 50) * 100.0, y = (c / 50 % 40) * 100.0 + (c / 2000) * 0.01;
        switch (c % 10) {
            case 0: case 1: case 2: case 3:
                m.add_line({x, y, 0}, {x + 60, y + 10, 0}, a), ++n;
                break;
            case 4:
                m.add_arc({x + 20, y + 20, 0}, 5, 0, 180, a), m.add_arc({x + 20, y + 20, 0}, 5, 180, 360, a), n += 2;
                break;
            case 5: {
                std::vector<dxf::entities::LwVertex> v;
                // Steps of 10 degrees make a full turn in 36 vertices; the closed flag adds the
                // last side, so the first vertex is not repeated.
                for (int i = 0; i < 36; ++i) v.push_back({x + 30 + 7 * std::cos(i * std::numbers::pi / 18), y + 30 + 7 * std::sin(i * std::numbers::pi / 18), 0, 0, 0});
                m.add_lwpolyline(v, true, a), ++n;
                break;
            }
            case 6: {
                std::vector<dxf::entities::LwVertex> v;
                // Ten points 2 degrees apart on radius 40 cover 18 degrees, a shallow bend left
                // open.
                for (int i = 0; i < 10; ++i) v.push_back({x + 40 * std::cos(i * std::numbers::pi / 90), y + 40 * std::sin(i * std::numbers::pi / 90), 0, 0, 0});
                m.add_lwpolyline(v, false, a), ++n;
                break;
            }
            case 7:
                m.add_lwpolyline({{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}}, true, a), ++n;
                break;
            case 8: {
                auto* s = m.new_entity("SPLINE", {{"degree", 3LL}, {"lineweight", dxf::tags::Value(35LL)}})
                              ->as<dxf::entities::Spline>();
                // Control points above and below the axis give the S. A clamped cubic with 4
                // control points needs 4 + 3 + 1 = 8 knots, so the two lists have to change
                // together.
                s->data_for_update().control_points = {{x, y, 0}, {x + 10, y + 10, 0}, {x + 20, y - 10, 0}, {x + 30, y, 0}};
                s->data_for_update().knots = {0, 0, 0, 0, 1, 1, 1, 1};
                ++n;
                break;
            }
            default:
                m.add_circle({x + 50, y + 50, 0}, 4, a), ++n;
        }
    }
    return doc;
}

void BM_geometria_20000_entit(benchmark::State& s) {
    const auto doc = list_hran();
    size_t n = 0;
    for (auto _ : s) {
        const Prvky g = _geometria(*doc);
        n = g.size();
        benchmark::DoNotOptimize(g);
    }
    s.counters["prvky"] = double(n);
}
BENCHMARK(BM_geometria_20000_entit)->Unit(benchmark::kMillisecond);

// 500 plates of 100 x 50 with 4 holes each (2 500 clusters) on one sheet.
void BM_pohlady_500_plechov(benchmark::State& s) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    const dxf::entities::AttrList a{{"lineweight", dxf::tags::Value(35LL)}};
    for (int i = 0; i < 500; ++i) {
        // Plates of 100 x 50 at a pitch of 150 x 100 leave 50 free on every side, and the holes
        // stay 10 clear of the outline.
        const double x = (i % 25) * 150.0, y = (i / 25) * 100.0;
        m.add_lwpolyline({{x, y}, {x + 100, y}, {x + 100, y + 50}, {x, y + 50}}, true, a);
        // Only the first element has to name std::pair: the list's type is deduced from it, and
        // the bare braces after it are converted to that type.
        for (const auto& [dx, dy] : {std::pair{15.0, 15.0}, {85.0, 15.0}, {15.0, 35.0}, {85.0, 35.0}})
            m.add_circle({x + dx, y + dy, 0}, 5, a);
    }
    size_t n = 0;
    for (auto _ : s) {
        const std::vector<Prvky> v = pohlady(*doc);
        n = v.size();
        benchmark::DoNotOptimize(v);
    }
    s.counters["pohlady"] = double(n);
}
BENCHMARK(BM_pohlady_500_plechov)->Unit(benchmark::kMillisecond);

// Holes drawn as two half arcs whose centres differ by 0.004 (different
// keys: every hole asks whether it lies among the edges), inside plates.
void BM_obluky_posunute_5000_dier(benchmark::State& s) {
    Prvky geo;
    for (int i = 0; i < 500; ++i) {
        const double x = (i % 25) * 150.0, y = (i / 25) * 100.0;
        for (const auto& l : {Prvok::L(x, y, x + 100, y), Prvok::L(x + 100, y, x + 100, y + 50),
                              Prvok::L(x + 100, y + 50, x, y + 50), Prvok::L(x, y + 50, x, y)})
            geo.push_back(l);
        for (int k = 0; k < 10; ++k) {
            // Ten holes of radius 3 at a pitch of 9 reach from x + 7 to x + 94, so they stay
            // inside the plate and 3 apart. The input is 500 x (4 + 20) = 12 000 elements.
            const double cx = x + 10 + 9 * k, cy = y + 25;
            geo.push_back(Prvok::A(cx, cy, 3, 0, 180));
            geo.push_back(Prvok::A(cx + 0.004, cy, 3, 180, 0));
        }
    }
    size_t n = 0;
    for (auto _ : s) {
        const Prvky r = _obluky_na_kruhy(geo);
        n = r.size();
        benchmark::DoNotOptimize(r);
    }
    s.counters["prvky"] = double(n);
}
BENCHMARK(BM_obluky_posunute_5000_dier)->Unit(benchmark::kMillisecond);

// Oblique edges split in two, and copies, n lines in all.
void BM_zluc_sikme(benchmark::State& s) {
    Prvky p;
    // The size is tested only before a group of two to four lines, so the input can exceed the
    // requested count by up to three.
    for (int i = 0; p.size() < size_t(s.range(0)); ++i) {
        // Rows are added without limit, so a larger input covers more area at the same density and
        // the times for different sizes stay comparable.
        const double x = (i % 100) * 30.0, y = (i / 100) * 30.0;
        p.push_back(Prvok::L(x, y, x + 5, y + 5));
        p.push_back(Prvok::L(x + 5, y + 5, x + 12, y + 12));
        // This copy of the first piece has its ends swapped, so it matches only when direction is
        // ignored.
        if (i % 10 == 0) p.push_back(Prvok::L(x + 5, y + 5, x, y));
        // A horizontal line, clear of the diagonal in its cell, mixes in input that is not
        // oblique.
        if (i % 7 == 0) p.push_back(Prvok::L(x, y + 20, x + 20, y + 20));
    }
    size_t n = 0;
    for (auto _ : s) {
        const Prvky r = _zluc_sikme(p, 1.0);
        n = r.size();
        benchmark::DoNotOptimize(r);
    }
    s.counters["ciary"] = double(n);
    // Complexity() fits its growth curve over the three sizes using this value, the requested
    // count.
    s.SetComplexityN(s.range(0));
}
BENCHMARK(BM_zluc_sikme)->Arg(2500)->Arg(10000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::flat_bench

// The macro defines main, so it has to stand outside the namespaces and appear once per
// executable.
BENCHMARK_MAIN();
