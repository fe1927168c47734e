// Bocad sheets: the passes that grow with the sheet. The dimensions rebuilt
// from 2 000 dimension blocks (target: under 0.2 s), the dimensions that
// belong to a main part out of 2 000 with 1 000 outline vertices (under
// 20 ms), and a sheet of 20 assemblies through the whole reader with the
// flat-drawing reader faked (under 2 s).
//
//   bench_bocad [--uloz-harky DIR]   with --uloz-harky: writes the test
//                                    sheets A (bocad_a.dxf), A shortened by a
//                                    break (bocad_b.dxf) and the 20-assembly
//                                    sheet (bocad_20.dxf) into DIR and ends
//                                    (the whole-drawing tool's folder run)

#include <benchmark/benchmark.h>

#include <cstring>

#include <QDir>
#include <QTemporaryDir>

#include "bocad/bocad.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diely/diely.hpp"

namespace bench::bocad_bench {

using namespace bocad;

namespace {

using namespace Qt::StringLiterals;

// Dimension blocks in a grid, each a single dimension 300 over 30 units with
// its two extension lines.
void BM_kotovanie(benchmark::State& st) {
    bocadtest::HarokBocad h;
    for (int i = 0; i < st.range(0); ++i) {
        const double x = (i % 40) * 50.0, y = (i / 40) * 20.0;
        h.retaz({{x, y + 6.5}, {x + 30, y + 6.5}}, y, {QStringLiteral("300")});
    }
    const auto doc = h.zdielany();
    const Prvky pr(*doc);
    std::size_t n = 0;
    for (auto _ : st) {
        const auto k = kotovanie(pr, 10);
        n = k.size();
        benchmark::DoNotOptimize(k.data());
    }
    st.counters["koty"] = double(n);
}
// 8 000 blocks show that the pass grows linearly with the sheet.
BENCHMARK(BM_kotovanie)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A main part 1 000 units long whose outline has 1 000 vertices (500
// pieces of its lower edge) and 2 000 dimensions, one in two on the part.
void BM_kotovane_hlavnym_2000(benchmark::State& st) {
    std::vector<Usecka> hrany;
    for (int i = 0; i < 500; ++i) hrany.push_back({2.0 * i, 0, 2.0 * i + 1, 0, false});
    hrany.push_back({0, 20, 1000, 20, false});
    std::vector<KotaListu> koty;
    for (int i = 0; i < 2000; ++i) {
        const double a = (i * 7) % 1000, b = a + 1 + (i % 13) * 2;
        const double pata = i % 2 ? -1.5 : -30;
        koty.push_back(KotaListu{true, {a, pata}, {b, pata}, -5.0 - i % 7, 10.0 * (b - a), i % 11 == 0});
    }
    const std::vector<Kruh> kruhy{{100, 10, 1.1}, {900, 10, 1.1}};
    const Box bb{0, 0, 1000, 20};
    std::size_t n = 0;
    for (auto _ : st) {
        const auto p = kotovane_hlavnym(koty, hrany, kruhy, bb);
        n = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    st.counters["prijate"] = double(n);
}
BENCHMARK(BM_kotovane_hlavnym_2000)->Unit(benchmark::kMillisecond);

// Assemblies, each drawn as sheet A's first one (parts list, elevation
// and plan, bolts, a chain and an overall dimension, labels), 500 units
// apart; the flat-drawing reader gives one record per 1:1 drawing.
void zvarence(bocadtest::HarokBocad& h, int n) {
    auto& ram = h.blok(QStringLiteral("99_Rahmen"), QStringLiteral("RAHMEN"));
    h.text(ram, QStringLiteral("1:10"), 500, 15);
    for (int i = 0; i < n; ++i) {
        const double dy = 500.0 * i;
        const QString z = QString::number(2001 + i), d = QString::number(1001 + i);
        h.kusovnik(u"97_Stücklisten_Legenden"_s, 140, 300 + dy, z, QStringLiteral("2 x"),
                   {{{"1", "", z, "Zusammenbau", "1", "HEA200", "", "3000", "98,5"}},
                    {{"2", "", d, "TRAEGER", "1", "HEA200", "S355J2", "3000", "126,9"}}});
        auto& e = h.blok(QStringLiteral("3_Teile"));
        h.pohlad(e, 100, 100 + dy, 400, 119 + dy, false, true);
        auto& p = h.blok(QStringLiteral("3_Teile"));
        h.pohlad(p, 100, 139 + dy, 400, 159 + dy, false, false);
        auto& s = h.blok(QStringLiteral("5_Schrauben"));
        h.kruh(s, 150, 109.5 + dy, 1.1);
        h.kruh(s, 350, 109.5 + dy, 1.1);
        h.retaz({{100, 98.5 + dy}, {150, 111 + dy}, {350, 111 + dy}, {400, 98.5 + dy}}, 92 + dy,
                {QStringLiteral("500"), QStringLiteral("2000"), QStringLiteral("500")});
        h.retaz({{100, 98.5 + dy}, {400, 98.5 + dy}}, 85 + dy, {QStringLiteral("3000")});
        auto& l = h.blok(QStringLiteral("23_Teilbezeichnung"));
        h.text(l, z, 170, 128 + dy);
        h.poly(l, {{172, 127 + dy}, {175, 115 + dy}});
    }
}

void BM_spracuj(benchmark::State& st) {
    bocadtest::HarokBocad h;
    zvarence(h, int(st.range(0)));
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("dvadsat.dxf"));
    h.v.uloz(cesta);
    const CitacPlochych plochy = [](const QString&) {
        Vysledok r(QStringLiteral("X"), 1, QStringLiteral("HEA200"), 3000);
        return Zoznam{r};
    };
    std::size_t n = 0, rucne = 0;
    for (auto _ : st) {
        const Zoznam out = spracuj(cesta, plochy);
        n = out.size();
        rucne = std::size_t(std::count_if(out.begin(), out.end(), [](const Vysledok& v) { return !v.kontrola.isEmpty(); }));
        // A fresh read of the sheet in every run, as the driver does per file.
        drawing::diely::zabudni(cesta);
    }
    st.counters["zaznamy"] = double(n);
    st.counters["rucne"] = double(rucne);
}
// 80 assemblies show that the reader grows linearly with the sheet.
BENCHMARK(BM_spracuj)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::bocad_bench

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--uloz-harky") == 0) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(dir.path());
        bocadtest::HarokBocad a, b, c;
        a.harok_a();
        a.v.uloz(dir.filePath(QStringLiteral("bocad_a.dxf")));
        b.harok_a({.zlom = true});
        b.v.uloz(dir.filePath(QStringLiteral("bocad_b.dxf")));
        bench::bocad_bench::zvarence(c, 20);
        c.v.uloz(dir.filePath(QStringLiteral("bocad_20.dxf")));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
