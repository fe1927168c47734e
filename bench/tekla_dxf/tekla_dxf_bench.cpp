// The Tekla drawing driver on an assembly sheet of n marked views, an
// assembly material list of 2n rows (half of them drawn nowhere, so they
// take the rows-without-views path and search every view's marks) and n
// headings; the document is read once, the driver runs per iteration.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"

namespace {

using drawing::testsupport::VzorkaVykresu;

QString harok(int n, const QTemporaryDir& dir) {
    VzorkaVykresu v;
    int id = 0;
    auto objekt = [&](const char* typ, const QString& vid) -> dxf::entities::BaseLayout& {
        const QString meno = vid.isEmpty() ? QStringLiteral("%1-1-%2").arg(QLatin1String(typ)).arg(++id)
                                           : QStringLiteral("%1-1-%2 - %3").arg(QLatin1String(typ)).arg(++id).arg(vid);
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    };
    auto& tab = objekt("Unknown", {});
    const char* hl[] = {"PART", "PROFIL", "MATERIAL", "QUANTITY", "LENGHT"};
    for (int c = 0; c < 5; ++c) v.text_na(tab, QString::fromLatin1(hl[c]), 5000 + 30.0 * c, 0);
    for (int i = 0; i < n; ++i) {
        const QString vid = QString::number(i + 1);
        const double oy = 40.0 * i;
        auto& p = objekt("Part", vid);
        v.ciara(p, 0, oy, 100, oy);
        v.ciara(p, 100, oy, 100, oy + 20);
        v.ciara(p, 100, oy + 20, 0, oy + 20);
        v.ciara(p, 0, oy + 20, 0, oy);
        auto& m = objekt("Mark", vid);
        v.text_na(m, QStringLiteral("HEA200 ... 1000 Pos. a/%1").arg(i), 50, oy + 25);
        v.ciara(m, 50, oy + 15, 55, oy + 25);
        auto& h = objekt("Unknown", vid);
        v.text_na(h, QStringLiteral("Pos. a/%1, Anz. 2").arg(i), 50, oy + 30);
        for (const QString& poz : {QStringLiteral("a/%1").arg(i), QStringLiteral("x/%1").arg(i)}) {
            const double y = -4.0 * (2 * i + (poz.startsWith(QLatin1Char('x')) ? 2 : 1));
            const QString t[] = {poz, QStringLiteral("HEA200"), QStringLiteral("S355"), QStringLiteral("2"),
                                 QStringLiteral("1000")};
            for (int c = 0; c < 5; ++c) v.text_na(tab, t[c], 5001 + 30.0 * c, y);
        }
    }
    const QString cesta = dir.filePath(QStringLiteral("harok%1.dxf").arg(n));
    v.uloz(cesta);
    return cesta;
}

void BM_Spracuj(benchmark::State& state) {
    QTemporaryDir dir;
    const QString cesta = harok(static_cast<int>(state.range(0)), dir);
    tekla::tekla_dxf::SluzbyTekly s = tekla::tekla_dxf::SLUZBY();
    s.spracuj_diel = [](drawing::diery::Vysledok&, const tekla::Pohlady&, std::optional<double>) {};
    size_t zaznamy = 0;
    for (auto _ : state) zaznamy = tekla::tekla_dxf::spracuj(cesta, s).size();
    state.counters["zaznamy"] = static_cast<double>(zaznamy);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Spracuj)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
