// Sheets of several labelled parts: finding Advance Steel part headers among
// 20 000 texts (mostly dimension numbers that look like marks), and dividing
// a saved sheet of 40 balloon parts and about 50 000 entities into its fields
// (the fields themselves not read).

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"

namespace bench::listy_bench {

using namespace flat;
using namespace flat::plochy;
using namespace flat::advance;

namespace {

// The 19 800 numbers and 50 headers of four texts make up the 20 000 of the name, so a change to
// one count needs a matching change in the other. The list is built once, outside the timed loop.
void BM_hlavicky_advance_20000_textov(benchmark::State& s) {
    Texty t;
    // Values run from 100 to 999 and then repeat. They fill 200 columns 37 apart and 99 rows 11
    // apart, so i = 19799 lands at x = 7363, y = 1078.
    for (int i = 0; i < 19800; ++i)
        t.push_back({QString::number(100 + i % 900), double(i % 200) * 37.0, double(i / 200) * 11.0, 0, 2.5});
    for (int k = 0; k < 50; ++k) {
        // Headers start far to the right of the last number at x = 7363, so no number stands among
        // a header's texts. They are 100 apart, while the insertion points within one span only
        // 30.
        const double x = 20000 + k * 100.0, y = 500;
        t.push_back({QStringLiteral("2x"), x, y, 0, 2.5});
        t.push_back({QStringLiteral("P%1").arg(k), x + 10, y, 0, 5});
        t.push_back({QStringLiteral("HEA200"), x + 30, y, 0, 2.5});
        t.push_back({QStringLiteral("S235 - 1:10"), x, y - 8, 0, 2.5});
    }
    size_t n = 0;
    for (auto _ : s) {
        const auto r = hlavicky_advance(t);
        // An empty result counts as 0 headers instead of being dereferenced.
        n = r ? r->first.size() : 0;
        benchmark::DoNotOptimize(r);
    }
    s.counters["hlavicky"] = double(n);
}
BENCHMARK(BM_hlavicky_advance_20000_textov)->Unit(benchmark::kMillisecond);

// The sheet is written once; each run reads it afresh (the division keeps
// nothing on the shared document, but the per-run cache would).
struct VelkyHarok {
    // The directory is deleted with this object, so the object must outlive every read of cesta.
    QTemporaryDir dir;
    QString cesta;
    VelkyHarok() {
        auto doc = dxf::entities::Document::new_document("R2010");
        auto& m = doc->modelspace();
        const dxf::entities::AttrList hrana{{"lineweight", dxf::tags::Value(50LL)}};
        for (int i = 0; i < 40; ++i) {
            // Eight parts to a row. An outline is 1200 by 300, which leaves 300 free sideways and
            // 500 below; i = 9 gives x = 1500, y = -800.
            const double x = (i % 8) * 1500.0, y = -(i / 8) * 800.0;
            const QString z = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            dxf::entities::BaseLayout* b = doc->blocks().new_block(QStringLiteral("KR_") + z);
            b->add_arc({0, 0, 0}, 4, 0, 180);
            b->add_arc({0, 0, 0}, 4, 180, 360);
            b->add_text(z, {{"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})}});
            m.add_blockref(QStringLiteral("KR_") + z, {x, y + 30, 0});
            m.add_text(QStringLiteral("HEA100 .....1x"),
                       {{"insert", dxf::tags::Value(dxf::tags::Vec3{x + 6, y + 30, 0})}});
            for (const auto& [a, c] :
                 std::vector<std::pair<dxf::tags::Vec3, dxf::tags::Vec3>>{{{x, y, 0}, {x + 1200, y, 0}},
                                                                          {{x + 1200, y, 0}, {x + 1200, y - 300, 0}},
                                                                          {{x + 1200, y - 300, 0}, {x, y - 300, 0}},
                                                                          {{x, y - 300, 0}, {x, y, 0}}})
                m.add_line(a, c, hrana);
            // With the outline, block reference and text this makes 1251 model-space entities per
            // part, 50 040 in all. At 119 to a row the lines reach x + 1189 and y - 31, inside the
            // outline.
            for (int j = 0; j < 1245; ++j) {
                const double cx = x + 5 + (j % 119) * 10.0, cy = y - 5 - (j / 119) * 2.5;
                m.add_line({cx, cy, 0}, {cx + 4, cy - 1, 0}, hrana);
            }
        }
        cesta = dir.filePath(QStringLiteral("velky.dxf"));
        doc->saveas(cesta);
    }
};

void BM_polia_listu_40_dielov(benchmark::State& s) {
    // Static, so the sheet is written on the first call only, however often the library calls this
    // function.
    static VelkyHarok h;
    size_t kotiev = 0;
    for (auto _ : s) {
        s.PauseTiming();
        std::unique_ptr<dxf::entities::Document> doc = polia::ezdxf_citaj(h.cesta);
        s.ResumeTiming();
        const polia::OdpovedPoli o = polia::polia_listu(h.cesta, *doc, {});
        // Any other kind of answer leaves kotiev unchanged, so the counter stays 0 if no pass
        // returns fields.
        if (const auto* p = std::get_if<polia::PoliaListu>(&o)) kotiev = p->kotvy.size();
        benchmark::DoNotOptimize(o);
    }
    s.counters["kotvy"] = double(kotiev);
}
BENCHMARK(BM_polia_listu_40_dielov)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::listy_bench

BENCHMARK_MAIN();
