// The drawing converter on whole sheets: a sheet of 40 views (twenty IPE 200
// beams, 240 holes) through the complete reader table, from the file's first
// reading to the NC1 text of every part; and a bent plate whose face view
// carries many extra lines (the section reader's node search and line
// splitting) and its plain-plate twin (the face outline's search for inner
// windows), read whole each time; plates with 10,000 to 160,000 arcs
// (holes drawn as half circles, strewn quarter arcs); label sheets of 300,
// 1200 and 4800 plates.
//
//   bench_prevod [--uloz-harky DIR N]   with --uloz-harky: writes N copies
//                                       of the 40-view sheet into DIR and ends
//                                       (a folder run of dxf2nc1)

#include <benchmark/benchmark.h>

#include <cstring>

#include <QDir>
#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "order/citacky.hpp"
#include "order/tests/harky.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dd = drawing::diely;

namespace {

QTemporaryDir& priecinok() {
    static QTemporaryDir d;
    return d;
}

QString harok_40() {
    static const QString cesta = [] {
        harky::Harok h = harky::harok_40();
        const QString p = priecinok().filePath(QStringLiteral("harok40.dxf"));
        h.v.uloz(p);
        return p;
    }();
    return cesta;
}

// The whole conversion of one file: a fresh reading (the cache entry is
// dropped first), the readers, the finishing steps, the NC1 text.
void preved(const QString& cesta, benchmark::State& state) {
    dd::DOCS().erase(dd::kluc(cesta));
    dd::OPRAVENE().erase(dd::kluc(cesta));
    const drawing::prevod::Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    std::size_t znakov = 0;
    for (const drawing::diery::Vysledok& r : out)
        if (r.kontrola.isEmpty()) znakov += static_cast<std::size_t>(drawing::diery::nc1_text(r, {}, {}).size());
    if (out.empty() || znakov == 0) state.SkipWithError("the sheet gave no NC1");
    benchmark::DoNotOptimize(znakov);
}

void BM_Harok40Pohladov(benchmark::State& state) {
    const QString cesta = harok_40();
    for (auto _ : state) preved(cesta, state);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Harok40Pohladov)->Unit(benchmark::kMillisecond);

// The U plate of the whole-sheet tests with n short lines strewn over its
// face view (a pattern, leader stubs, text drawn as lines): 15,000 are read
// as a section candidate, 200,000 are more than a section can have.
QString plech_s_ciarami(int n) {
    const QString cesta = priecinok().filePath(QStringLiteral("u_%1.dxf").arg(n));
    if (QFileInfo::exists(cesta)) return cesta;
    harky::Harok h = harky::u_plech_s_ciarami(n);
    h.v.uloz(cesta);
    return cesta;
}

void BM_PlechSCiarami(benchmark::State& state) {
    const QString cesta = plech_s_ciarami(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dd::DOCS().erase(dd::kluc(cesta));
        benchmark::DoNotOptimize(drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlechSCiarami)->Arg(15000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Its plain-plate twin: the flat plate of the whole-sheet tests with n short
// lines strewn over its face view, which reach the face outline and its
// search for inner windows; 200,000 are more than a view of one part has, and
// that view is not read.
QString rovny_plech_s_ciarami(int n) {
    const QString cesta = priecinok().filePath(QStringLiteral("p_%1.dxf").arg(n));
    if (QFileInfo::exists(cesta)) return cesta;
    harky::Harok h = harky::plech_s_ciarami(n);
    h.v.uloz(cesta);
    return cesta;
}

void BM_RovnyPlechSCiarami(benchmark::State& state) {
    const QString cesta = rovny_plech_s_ciarami(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dd::DOCS().erase(dd::kluc(cesta));
        benchmark::DoNotOptimize(drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RovnyPlechSCiarami)->Arg(20000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A plate with n arcs in its face view: n/2 holes drawn in the outline as
// two half circles each (a perforated plate), or n quarter arcs strewn over
// the face; 10,000 to 160,000 arcs, each read whole.
QString plech_s_oblukmi(int n, bool ctvrtiny) {
    const QString cesta = priecinok().filePath(QStringLiteral("obluky_%1_%2.dxf").arg(n).arg(ctvrtiny));
    if (QFileInfo::exists(cesta)) return cesta;
    harky::Harok h = harky::plech_s_oblukmi(ctvrtiny ? n : n / 2, ctvrtiny);
    h.v.uloz(cesta);
    return cesta;
}

void BM_PlechSOblukmi(benchmark::State& state) {
    const bool ctvrtiny = state.range(1) != 0;
    const QString cesta = plech_s_oblukmi(static_cast<int>(state.range(0)), ctvrtiny);
    for (auto _ : state) {
        dd::DOCS().erase(dd::kluc(cesta));
        dd::OPRAVENE().erase(dd::kluc(cesta));
        const drawing::prevod::Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
        if (out.size() != 1 || (!ctvrtiny && out[0].diery.size() != std::size_t(state.range(0) / 2)))
            state.SkipWithError("the plate lost holes");
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlechSOblukmi)
    ->ArgsProduct({{10000, 40000, 160000}, {0, 1}})
    ->ArgNames({"obluky", "stvrtiny"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(2);

// A label sheet of n plates, each label with its view and a hole, through
// the whole converter: the labels' windows, views and readings grow with the
// sheet, 4 × the labels in about 4 × the time.
QString list_stitkov(int n) {
    const QString cesta = priecinok().filePath(QStringLiteral("stitky_%1.dxf").arg(n));
    if (QFileInfo::exists(cesta)) return cesta;
    listy::list_stitkov(n).uloz(cesta);
    return cesta;
}

void BM_ListStitkov(benchmark::State& state) {
    const QString cesta = list_stitkov(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dd::DOCS().erase(dd::kluc(cesta));
        dd::OPRAVENE().erase(dd::kluc(cesta));
        const drawing::prevod::Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
        if (out.size() != std::size_t(state.range(0))) state.SkipWithError("a label gave no record");
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListStitkov)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--uloz-harky") == 0) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        const int n = std::atoi(argv[3]);
        QDir().mkpath(dir);
        harky::Harok h = harky::harok_40();
        for (int i = 0; i < n; ++i) h.v.uloz(QDir(dir).filePath(QStringLiteral("harok40_%1.dxf").arg(i + 1, 3, 10, QLatin1Char('0'))));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
