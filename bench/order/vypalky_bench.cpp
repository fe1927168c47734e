// The flame-cut reader over a nest of 1 000 plates with a hole each (2 000
// loops, the analysis' limit) with the part builder and the order context,
// and the bill header matcher over 1 000 distinct headers.

#include <benchmark/benchmark.h>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"

namespace {

std::unique_ptr<dxf::entities::Document> hniezdo() {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", 4LL);
    auto& m = d->modelspace();
    const dxf::entities::AttrList a{{"layer", dxf::tags::Value(QStringLiteral("0"))}};
    for (int k = 0; k < 1000; ++k) {
        const double x = (k % 40) * 200.0, y = (k / 40) * 200.0, w = 100.0 + 0.1 * k;
        m.add_lwpolyline({{x, y}, {x + w, y}, {x + w, y + 80}, {x, y + 80}}, true, a);
        m.add_circle({x + 20, y + 20, 0}, 5, a);
    }
    m.add_text(QStringLiteral("t: 10"), {{"insert", dxf::tags::Value(dxf::tags::Vec3{-100, -100, 0})}});
    return d;
}

void BM_spracuj_2000_sluciek(benchmark::State& s) {
    const auto d = hniezdo();
    // The part builder with the order context as the assembled engine asks it.
    const order::vypalky_dxf::SluzbyVypalku sl =
        order::vypalky_dxf::diel::sluzby_vypalkov(order::vypalky_dxf::kontext_zakazky(order::zostava().kontext_vypalkov));
    for (auto _ : s) {
        auto r = order::vypalky_dxf::spracuj(QStringLiteral("/nikde/hniezdo.dxf"), d.get(), sl);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_spracuj_2000_sluciek)->Unit(benchmark::kMillisecond);

void BM_match_header_1000(benchmark::State& s) {
    int kolo = 0;
    for (auto _ : s) {
        ++kolo;
        for (int k = 0; k < 1000; ++k) {
            auto r = order::kusovnik_parser::match_header(QStringLiteral("Spalte%1 Bezeichnung x%2").arg(k).arg(kolo));
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_match_header_1000)->Unit(benchmark::kMillisecond);

}  // namespace
