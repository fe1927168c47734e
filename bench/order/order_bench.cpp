// Drawing part tables over a sheet of 20 000 texts, the preparation of one
// cut-out of a 100 000-entity sheet (fresh read of the file, cut, units,
// oversized text), and the flame-cut analysis of 50 000 segments drawn in
// shuffled order.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include <QTemporaryDir>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace {

void text(dxf::entities::BaseLayout& m, const QString& t, double x, double y, double h = 2.5) {
    m.add_text(t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}

// A sheet of 20 000 texts: 400 parts lists of 10 rows under a
// "Poz. / Ks / Názov / Hmotnosť" header, part labels, position texts with
// descriptions, and loose numbers.
std::unique_ptr<dxf::entities::Document> list_textov() {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", 4LL);
    auto& m = d->modelspace();
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(0, 1);
    int n = 0;
    for (int t = 0; t < 400; ++t) {
        const double x0 = (t % 20) * 400.0, y0 = (t / 20) * 300.0;
        const char* h[] = {"Poz.", "Ks", "Názov", "Hmotnosť"};
        for (int i = 0; i < 4; ++i) text(m, QString::fromUtf8(h[i]), x0 + i * 30, y0), ++n;
        for (int r = 1; r <= 10; ++r) {
            const double y = y0 + r * 5.0;
            text(m, QString::number(t * 10 + r), x0, y);
            text(m, QString::number(1 + r % 4), x0 + 30, y);
            text(m, QStringLiteral("PL%1*%2").arg(5 + r).arg(100 + 10 * r), x0 + 60, y);
            text(m, QStringLiteral("%1,5").arg(r * 3), x0 + 90, y);
            n += 4;
        }
    }
    while (n < 20000) {
        const double x = u(g) * 8000, y = 6000 + u(g) * 4000;
        switch (n % 4) {
            case 0: text(m, QStringLiteral("%1x PL10*%2").arg(n % 7 + 1).arg(100 + n % 50), x, y); break;
            case 1: text(m, QStringLiteral("Pos. %1").arg(n), x, y); break;
            case 2: text(m, QStringLiteral("HEA %1 - %2").arg(100 + 20 * (n % 10)).arg(500 + n % 900), x, y); break;
            default: text(m, QString::number(n % 997), x, y); break;
        }
        ++n;
    }
    return d;
}

void BM_riadky_tabuliek_20000_textov(benchmark::State& s) {
    auto d = list_textov();
    size_t riadkov = 0;
    for (auto _ : s) {
        const auto r = order::tabulky_dxf::riadky_tabuliek(*d);
        riadkov = r.size();
        benchmark::DoNotOptimize(r);
    }
    s.counters["riadky"] = double(riadkov);
}
BENCHMARK(BM_riadky_tabuliek_20000_textov)->Unit(benchmark::kMillisecond);

// A sheet of 100 000 entities in a file: 2 000 plates of 30 edges (a square
// with holes and stiffener lines), their dimension lines and texts; the
// cut-out holds one plate.
QString list_dielov(const QTemporaryDir& tmp) {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", 4LL);
    auto& m = d->modelspace();
    const dxf::entities::AttrList hrana{{"lineweight", dxf::tags::Value(50LL)}},
        tenka{{"lineweight", dxf::tags::Value(13LL)}};
    int n = 0;
    for (int p = 0; n < 100000; ++p) {
        const double x0 = (p % 50) * 300.0, y0 = (p / 50) * 300.0;
        m.add_line({x0, y0, 0}, {x0 + 200, y0, 0}, hrana);
        m.add_line({x0 + 200, y0, 0}, {x0 + 200, y0 + 150, 0}, hrana);
        m.add_line({x0 + 200, y0 + 150, 0}, {x0, y0 + 150, 0}, hrana);
        m.add_line({x0, y0 + 150, 0}, {x0, y0, 0}, hrana);
        n += 4;
        for (int i = 0; i < 16; ++i, ++n) m.add_circle({x0 + 20 + 10 * i, y0 + 30, 0}, 4, hrana);
        for (int i = 0; i < 10; ++i, ++n) m.add_line({x0 + 10 + 18 * i, y0 + 60, 0}, {x0 + 10 + 18 * i, y0 + 140, 0}, hrana);
        for (int i = 0; i < 10; ++i, ++n) m.add_line({x0, y0 - 10 - i, 0}, {x0 + 200, y0 - 10 - i, 0}, tenka);
        for (int i = 0; i < 10; ++i, ++n) text(m, QString::number(200 - i), x0 + 100, y0 - 8 - i);
    }
    const QString p = tmp.path() + QStringLiteral("/list.dxf");
    d->saveas(p);
    return p;
}

void BM_priprava_vykroja_100000_entit(benchmark::State& s) {
    QTemporaryDir tmp;
    const QString p = list_dielov(tmp);
    (void)order::uplne_citacky();
    const order::vykroje::Vykroj vk{QStringLiteral("V1"), {order::vykroje::Obdlznik{2995, 2995, 3205, 3155}}};
    int hran = 0;
    for (auto _ : s) {
        order::vykroje::vycisti_cache();
        const order::vykroje::_Priprava t = order::vykroje::_pripravit(p, vk, base::Json::object(), order::vykroje::Riadky{});
        hran = t.pocet_hran;
        benchmark::DoNotOptimize(t);
    }
    s.counters["hrany"] = hran;
}
BENCHMARK(BM_priprava_vykroja_100000_entit)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1 000 rectangles of 30 × 20 whose sides are drawn in 15 and 10 pieces
// (50 000 segments), in shuffled order with every other line reversed: the
// most loops a flame-cut file may hold is 2 000, so more would be refused.
void BM_rozbor_50000_usekov(benchmark::State& s) {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", 4LL);
    struct C {
        double x0, y0, x1, y1;
    };
    std::vector<C> ciary;
    for (int i = 0; i < 1000; ++i) {
        const double x = (i % 40) * 40.0, y = (i / 40) * 40.0;
        for (int k = 0; k < 15; ++k) {
            ciary.push_back({x + 2.0 * k, y, x + 2.0 * (k + 1), y});
            ciary.push_back({x + 2.0 * (k + 1), y + 20, x + 2.0 * k, y + 20});
        }
        for (int k = 0; k < 10; ++k) {
            ciary.push_back({x + 30, y + 2.0 * k, x + 30, y + 2.0 * (k + 1)});
            ciary.push_back({x, y + 2.0 * (k + 1), x, y + 2.0 * k});
        }
    }
    for (size_t i = 0; i < ciary.size(); i += 2) std::swap(ciary[i].x0, ciary[i].x1), std::swap(ciary[i].y0, ciary[i].y1);
    std::mt19937 g(5);
    std::shuffle(ciary.begin(), ciary.end(), g);
    for (const C& c : ciary) d->modelspace().add_line({c.x0, c.y0, 0}, {c.x1, c.y1, 0});
    size_t slucok = 0;
    for (auto _ : s) {
        const auto r = order::vypalky_dxf::rozbor(*d);
        slucok = r ? r->slucky.size() : 0;
        benchmark::DoNotOptimize(r);
    }
    s.counters["slucky"] = double(slucok);
}
BENCHMARK(BM_rozbor_50000_usekov)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
