// The generated Tekla sheets of the dxf2nc1 tests with a random seed and as
// many parts as asked, each through the shipped dxf2nc1 (four at a time).
// Every sheet is sound: it comes back exact (exit 0, the written file the
// part) or it fails, refused or written wrong. Each part that fails is
// printed with its seed, its number, what it is and the records, so that
// `--seed S --from I --parts 1` draws it again; then the share of sheets
// that came back exact and the parts per second. The sheets take every pose
// the generator draws, and about one part in eight is a bent plate or a
// bent tube.
//
//   bench_dxf2nc1_harky [--seed S] [--from I] [--parts N] [--keep DIR]
//
// N is 400 by default; with --keep each failing sheet is copied into DIR
// as it was converted.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tests/dxf2nc1_harky.hpp"
#include "order/tests/nc1_nahodne.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::uint64_t seed = std::random_device{}();
    int od = 0, kolko = 400;
    QString kopie;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--from") == 0)
            od = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--parts") == 0)
            kolko = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keep") == 0)
            kopie = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!kopie.isEmpty()) QDir().mkpath(kopie);
    std::printf("bench_dxf2nc1_harky: seed %llu, parts %d from %d\n", static_cast<unsigned long long>(seed), kolko, od);
    const auto t0 = std::chrono::steady_clock::now();
    int presne = 0, chyby = 0;
    // In batches, so that the sheets of a long run are not all held at once.
    for (int zac = od; zac < od + kolko; zac += 100) {
        const int n = std::min(100, od + kolko - zac);
        nc1nahodne::Davka d = nc1nahodne::davka(seed, zac, n, true);
        const std::vector<nc1nahodne::Diel>& diely = d.diely;
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
        for (int i = 0; i < n; ++i) {
            const dxf2nc1_harky::Vysledok& v = out[static_cast<std::size_t>(i)];
            std::string p = nc1nahodne::posudok(diely[static_cast<std::size_t>(i)], v.kod, v.kontrola(), v.diel());
            // A sound sheet whose dimension or scale is named as unsound.
            if (p.empty()) p = dxf2nc1_harky::pomenovane_navyse(v).toStdString();
            if (p.empty()) {
                ++presne;
                continue;
            }
            ++chyby;
            if (!kopie.isEmpty())
                QFile::copy(v.dxf, QDir(kopie).filePath(QFileInfo(v.dxf).fileName()));
            std::printf("FAIL seed %llu, part %d: %s\n  %s\n  kontrola: %s\n  varovania: %s\n",
                        static_cast<unsigned long long>(seed), zac + i,
                        diely[static_cast<std::size_t>(i)].popis.c_str(), p.c_str(), v.kontrola().toUtf8().constData(),
                        v.varovania().toUtf8().constData());
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("bench_dxf2nc1_harky: %d sound sheets: %d came back exact (%.1f %%), %d failed; %.1f s, %.1f parts/s\n",
                kolko, presne, kolko > 0 ? 100.0 * presne / kolko : 0.0, chyby, s, kolko / s);
    return chyby == 0 ? 0 : 1;
}
