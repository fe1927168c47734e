// Random flat sheets through the drawing converter's command: the generated
// test's sheets (headed plates, labels, Advance Steel cells, framed plates,
// flame-cut files, mirror requests, stored cut-outs, flame-cut names with
// texts, parts in model space or in blocks, HiCAD sheets) from a random seed,
// VELBRANT_SHEETS of each kind (40 by default), sound and with one figure
// damaged, each set in one run. Every sheet whose rows are not its truth is
// printed with its seed; VELBRANT_SEED gives a run's seed again, and
// VELBRANT_KEEP names a folder where the sheets and the runs' output stay.
//
//   build/release/bench/dxf2nc1_listy/bench_dxf2nc1_listy

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include <QDir>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "order/tests/generator_listov.hpp"

namespace {

namespace gen = listy::generator;

std::uint64_t seed_behu() {
    bool ok = false;
    const std::uint64_t s = qEnvironmentVariable("VELBRANT_SEED").toULongLong(&ok);
    return ok ? s : std::random_device{}();
}

int harkov_na_druh() {
    bool ok = false;
    const int n = qEnvironmentVariable("VELBRANT_SHEETS").toInt(&ok);
    return ok && n > 0 ? n : 40;
}

void BM_GenerovaneListy(benchmark::State& state) {
    const std::uint64_t seed = seed_behu();
    const int na_druh = harkov_na_druh();
    std::fprintf(stderr, "dxf2nc1 generated sheets: seed %llu, %d of each kind\n", (unsigned long long)seed, na_druh);
    long long zlyhania = 0, harkov = 0;
    for (auto _ : state) {
        for (const bool poskodit : {false, true}) {
            QTemporaryDir tmp0;
            const QString kde = qEnvironmentVariable("VELBRANT_KEEP");
            const QDir tmp(kde.isEmpty()
                               ? tmp0.path()
                               : QDir(kde).filePath(poskodit ? QStringLiteral("poskodene") : QStringLiteral("zdrave")));
            const std::vector<gen::Harok> hs = gen::harky(seed, na_druh, poskodit);
            const QString koren = tmp.filePath(QStringLiteral("harky")), out = tmp.filePath(QStringLiteral("out"));
            gen::zapis(hs, koren);
            const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti({QStringLiteral("-o"), out, koren});
            if (b.kod != (poskodit ? 1 : 0)) {
                ++zlyhania;
                std::fprintf(stderr, "seed %llu, %s sheets: exit %d\n", (unsigned long long)seed,
                             poskodit ? "damaged" : "sound", b.kod);
            }
            const auto riadky = gen::riadky_podla_suboru(out);
            for (const gen::Harok& h : hs) {
                ++harkov;
                const auto it = riadky.find(h.meno);
                const QString chyby =
                    gen::chyby_harku(h, it == riadky.end() ? decltype(it->second){} : it->second, out);
                if (chyby.isEmpty()) continue;
                ++zlyhania;
                std::fprintf(stderr, "seed %llu, %s (%s, %s): %s\n", (unsigned long long)seed, qPrintable(h.meno),
                             qPrintable(h.druh), poskodit ? "damaged" : "sound", qPrintable(chyby));
            }
        }
    }
    state.counters["sheets"] = double(harkov);
    state.counters["failures"] = double(zlyhania);
}
BENCHMARK(BM_GenerovaneListy)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
