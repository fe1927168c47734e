// Flat-drawing reader: dimension assembly on a large exploded sheet and the
// part-edge test over every entity of a large drawing (its per-drawing
// memory computed afresh in every run).

#include <benchmark/benchmark.h>

#include <random>

#include "dxf/document.hpp"
#include "flat/koty.hpp"
#include "flat/plochy_dxf.hpp"
#include "flat/plochy_entity.hpp"

using namespace plochy_dxf;

namespace {

// 3 000 horizontal dimensions (a number text, two arrowheads and two
// extension lines each, one in three with a kinked extension line) and
// thin lines up to 50 000 in all.
struct Harok {
    Texty texty;
    std::vector<Sipka> sipky;
    std::vector<TenkaCiara> tenke;
    Harok() {
        std::mt19937 g(7);
        std::uniform_real_distribution<double> u(0, 1);
        for (int i = 0; i < 3000; ++i) {
            const double x0 = (i % 60) * 200.0, y = (i / 60) * 40.0, L = 50 + 100 * u(g);
            const double v = std::round(L * 10.0);  // at 1 : 10
            texty.push_back({QString::number(v), x0 + L / 2 - 5, y + 1, 0, 2.5});
            sipky.push_back({x0, y, -1, 0});
            sipky.push_back({x0 + L, y, 1, 0});
            tenke.push_back({x0, y - 20, x0, y + 2});
            tenke.push_back({x0 + L, y - 20, x0 + L, y + 2});
            if (i % 3 == 0) tenke.push_back({x0, y - 20, x0 + 2, y - 22});
            tenke.push_back({x0 - 2, y, x0 + L + 2, y});
        }
        while (tenke.size() < 50000) {
            const double x = u(g) * 12000, y = u(g) * 2000;
            tenke.push_back({x, y, x + u(g) * 30, y + (tenke.size() % 2 ? 0.0 : u(g) * 30)});
        }
    }
};

void BM_koty_50000_ciar(benchmark::State& s) {
    const Harok h;
    size_t pocet = 0;
    for (auto _ : s) {
        const auto r = _koty(h.texty, h.sipky, std::nullopt, h.tenke);
        pocet = r.first.size();
        benchmark::DoNotOptimize(r);
    }
    s.counters["koty"] = double(pocet);
}
BENCHMARK(BM_koty_50000_ciar)->Unit(benchmark::kMillisecond);

// 100 000 entities: LINEs on an edge layer, a dimension layer and layer 0,
// polylines, arcs and circles, without line weights (so every thin entity
// asks the no-weight rule) or with them.
std::unique_ptr<dxf::Document> vykres(bool s_vahami) {
    auto doc = dxf::Document::new_document();
    auto& m = doc->modelspace();
    for (const char* v : {"HRANY", "KOTY", "OSI"}) doc->layers().add(QString::fromLatin1(v));
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(0, 5000);
    for (int i = 0; i < 100000; ++i) {
        dxf::AttrList a{{"layer", dxf::Value(QString::fromLatin1(i % 3 == 0 ? "HRANY" : i % 3 == 1 ? "KOTY" : "0"))}};
        if (s_vahami) a.push_back({"lineweight", dxf::Value(static_cast<long long>(i % 3 == 0 ? 35 : 13))});
        if (i % 50 == 0) a.push_back({"linetype", dxf::Value(QStringLiteral("CENTER"))});
        const double x = u(g), y = u(g);
        switch (i % 10) {
            case 7: m.add_circle({x, y, 0}, 5, a); break;
            case 8: m.add_arc({x, y, 0}, 5, 0, 90, a); break;
            case 9: m.add_lwpolyline({{x, y}, {x + 5, y}, {x + 5, y + 5}}, false, a); break;
            default: m.add_line({x, y, 0}, {x + 10, y + 3, 0}, a);
        }
        if (i % 1000 == 0) m.add_text(QString::fromUtf8("2\xc3\xb8" "18"), {{"layer", dxf::Value(QStringLiteral("KOTY"))}, {"insert", dxf::Value(dxf::Vec3{x, y, 0})}});
    }
    return doc;
}

void hrany(benchmark::State& s, bool s_vahami) {
    const auto doc = vykres(s_vahami);
    const std::vector<dxf::Entity*> vsetky = doc->modelspace().query("*");
    size_t n = 0;
    for (auto _ : s) {
        _pamat(*doc).clear();
        n = 0;
        for (const dxf::Entity* e : vsetky) n += _hrana(*e);
        benchmark::DoNotOptimize(n);
    }
    s.counters["hrany"] = double(n);
    s.counters["entity"] = double(vsetky.size());
}
void BM_hrana_100000_bez_hrubok(benchmark::State& s) { hrany(s, false); }
void BM_hrana_100000_s_hrubkami(benchmark::State& s) { hrany(s, true); }
BENCHMARK(BM_hrana_100000_bez_hrubok)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hrana_100000_s_hrubkami)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
