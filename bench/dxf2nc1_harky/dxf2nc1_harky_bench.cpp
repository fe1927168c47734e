// The generated Tekla sheets of the dxf2nc1 tests with a random seed and as
// many parts as asked, each through the shipped dxf2nc1 (four at a time).
// Every sheet is sound: it comes back exact (exit 0, the written file the
// part) or it fails, refused or written wrong. Each part that fails is
// printed with its seed, its number, what it is and the records, so that
// `--seed S --from I --parts 1` draws it again; then the share of sheets
// that came back exact and the parts per second. The sheets take every pose
// the generator draws, about one part in eight is a bent plate or a bent
// tube and about one in fourteen a tee.
//
//   bench_dxf2nc1_harky [--seed S] [--from I] [--parts N] [--keep DIR]
//
// N is 400 by default; with --keep each failing sheet (of either pass, a
// twin's among them) is copied into DIR as it was converted. Then each
// straight part again at a scale of 1:4 to 1:25 (odd ones among them),
// sound and as its twin with one figure 1 mm off the drawing (a chain
// figure, the overall figure, a chain pair whose sum holds, a figure
// across, the list's length, in turn): the sound sheet must come back
// exact, the twin must be refused with a record naming each changed
// figure; every one that is not is printed with its seed and part. Last,
// each part whose sheet has a hole mark as its twin with that mark
// contradicted by the holes its leader ends at (marks swapped between two
// sizes, a diameter turned into another group's, a count one more): it
// must be refused naming the mark. The straight parts are converted once
// more two to a file (nc1nahodne::po_dvoch), each to come back exact from
// its own sheet, and three to a file in frames stating their projection by
// the symbol (nc1nahodne::v_ramoch), sound and with one sheet of each file
// its part's twin with a figure 1 mm off. Last, each plate with an edge
// view or a cut-out as its twin with the edge view's thickness or the
// cut-out's size across 1 mm off, and each with a bevelled end as its twin
// whose edge view draws that end square, and each with a general note of
// its holes' diameter as its twin with the note stating a diameter no hole
// has: each must be refused naming it (the twin of the bevel naming a view
// the written part differs from).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/tests/dxf2nc1_dvojice.hpp"
#include "app/tests/dxf2nc1_harky.hpp"
#include "order/tests/nc1_nahodne.hpp"

namespace {

// A batch of twins: the parts, the text each twin's record must name, the
// parts' numbers in the run, the sheets and their file names.
struct DavkaDvojciat {
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> texty;
    std::vector<int> cisla;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    void pridaj(nc1nahodne::Diel d, std::string text, int cislo, tekla::testy::Harok h, const QString& meno) {
        diely.push_back(std::move(d));
        texty.push_back(std::move(text));
        cisla.push_back(cislo);
        harky.push_back(std::move(h));
        mena << meno;
    }
};

}  // namespace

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

    // The straight parts two to a file, each from its own sheet.
    int vo_dvojiciach = 0, dvojice_presne = 0;
    for (int zac = od; zac < od + kolko; zac += 100) {
        const int n = std::min(100, od + kolko - zac);
        nc1nahodne::DavkaSuborov d = nc1nahodne::po_dvoch(seed, zac, n);
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
        for (std::size_t k = 0; k < d.subory.size(); ++k) {
            std::vector<const nc1nahodne::Diel*> diely;
            for (const std::size_t i : d.subory[k]) diely.push_back(&d.diely[i]);
            const std::vector<std::string> p = dxf2nc1_harky::posudky_suboru(diely, out[k]);
            for (std::size_t j = 0; j < p.size(); ++j) {
                ++vo_dvojiciach;
                if (p[j].empty()) {
                    ++dvojice_presne;
                    continue;
                }
                if (!kopie.isEmpty()) QFile::copy(out[k].dxf, QDir(kopie).filePath(QFileInfo(out[k].dxf).fileName()));
                std::printf("FAIL seed %llu, part %d, two to a file: %s\n  %s\n  kontrola: %s\n",
                            static_cast<unsigned long long>(seed), zac + static_cast<int>(d.subory[k][j]),
                            diely[j]->popis.c_str(), p[j].c_str(), out[k].kontrola().toUtf8().constData());
            }
        }
    }
    std::printf("bench_dxf2nc1_harky: %d parts two to a file: %d came back exact (%.1f %%)\n", vo_dvojiciach,
                dvojice_presne, vo_dvojiciach > 0 ? 100.0 * dvojice_presne / vo_dvojiciach : 0.0);

    // The straight parts three to a file, each sheet in its frame and
    // stating its projection by the symbol, sound and with one sheet of each
    // file its part's twin.
    int v_ramoch = 0, ramy_presne = 0, ramy_dvojciat = 0, ramy_pomenovane = 0;
    for (const bool dvojcata : {false, true})
        for (int zac = od; zac < od + kolko; zac += 99) {
            const int n = std::min(99, od + kolko - zac);
            nc1nahodne::SuboryVRamoch d = nc1nahodne::v_ramoch(seed, zac, n, dvojcata);
            const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
            const std::vector<std::string> p = dxf2nc1_harky::posudky_v_ramoch(d, out);
            for (std::size_t k = 0; k < d.subory.size(); ++k)
                for (const std::size_t i : d.subory[k]) {
                    const bool dvojca = !d.figury[i].empty();
                    ++(dvojca ? ramy_dvojciat : v_ramoch);
                    if (p[i].empty()) {
                        ++(dvojca ? ramy_pomenovane : ramy_presne);
                        continue;
                    }
                    if (!kopie.isEmpty())
                        QFile::copy(out[k].dxf, QDir(kopie).filePath(QFileInfo(out[k].dxf).fileName()));
                    std::printf("FAIL seed %llu, part %d, three to a file in frames: %s\n  %s\n  kontrola: %s\n",
                                static_cast<unsigned long long>(seed), zac + static_cast<int>(i),
                                d.diely[i].popis.c_str(), p[i].c_str(), out[k].kontrola().toUtf8().constData());
                }
        }
    std::printf(
        "bench_dxf2nc1_harky: %d sound parts three to a file in frames: %d came back exact (%.1f %%); %d "
        "twins among them: %d refused naming the figure\n",
        v_ramoch, ramy_presne, v_ramoch > 0 ? 100.0 * ramy_presne / v_ramoch : 0.0, ramy_dvojciat, ramy_pomenovane);

    // Each straight part at another scale, sound and with one figure 1 mm off.
    using nc1nahodne::FiguraDvojcata;
    constexpr FiguraDvojcata DRUHY[] = {FiguraDvojcata::retaz, FiguraDvojcata::celkova, FiguraDvojcata::par,
                                        FiguraDvojcata::napriec, FiguraDvojcata::dlzka_listu};
    int dvojcat = 0, zdrave_presne = 0, pomenovane = 0;
    for (int zac = od; zac < od + kolko; zac += 100) {
        const int n = std::min(100, od + kolko - zac);
        std::vector<nc1nahodne::Diel> diely;
        std::vector<std::vector<std::string>> figury;
        std::vector<int> cisla;
        std::vector<tekla::testy::Harok> harky;
        QStringList mena;
        for (int i = zac; i < zac + n; ++i) {
            nc1nahodne::Diel d = nc1nahodne::v_mierke(nc1nahodne::diel(seed, i, true), i);
            for (int j = 0; j < 5; ++j) {
                const FiguraDvojcata f = DRUHY[(i + j) % 5];
                std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, f);
                if (!t) continue;
                d.popis += " at 1:" + nc1harok::text_koty(d.vo.s) + ", " + nc1nahodne::meno_figury(f);
                figury.push_back(t->figury);
                harky.push_back(nc1nahodne::harok(d));
                harky.push_back(std::move(t->harok));
                mena << QStringLiteral("mm%1_%2.dxf").arg(seed).arg(i)
                     << QStringLiteral("mm%1_%2_dvojca.dxf").arg(seed).arg(i);
                diely.push_back(std::move(d));
                cisla.push_back(i);
                break;
            }
        }
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
        for (std::size_t i = 0; i < diely.size(); ++i) {
            ++dvojcat;
            const dxf2nc1_harky::Vysledok& z = out[2 * i];
            const dxf2nc1_harky::Vysledok& v = out[2 * i + 1];
            std::string p = nc1nahodne::posudok(diely[i], z.kod, z.kontrola(), z.diel());
            if (p.empty()) p = dxf2nc1_harky::pomenovane_navyse(z).toStdString();
            if (p.empty()) {
                ++zdrave_presne;
            } else {
                if (!kopie.isEmpty()) QFile::copy(z.dxf, QDir(kopie).filePath(QFileInfo(z.dxf).fileName()));
                std::printf("FAIL seed %llu, part %d at its other scale: %s\n  %s\n  kontrola: %s\n",
                            static_cast<unsigned long long>(seed), cisla[i], diely[i].popis.c_str(), p.c_str(),
                            z.kontrola().toUtf8().constData());
            }
            QStringList chyba;
            for (const std::string& f : figury[i])
                if (!QRegularExpression(QStringLiteral("(?<![\\d.,])") +
                                        QRegularExpression::escape(QString::fromStdString(f)) +
                                        QStringLiteral("(?![\\d.]|,\\d)"))
                         .match(v.kontrola())
                         .hasMatch())
                    chyba << QString::fromStdString(f);
            if (v.kod != 0 && !v.diel() && chyba.isEmpty()) {
                ++pomenovane;
                continue;
            }
            if (!kopie.isEmpty()) QFile::copy(v.dxf, QDir(kopie).filePath(QFileInfo(v.dxf).fileName()));
            std::printf(
                "FAIL seed %llu, part %d, its twin: %s, exit %d, not named: %s\n  kontrola: %s\n  "
                "varovania: %s\n",
                static_cast<unsigned long long>(seed), cisla[i], diely[i].popis.c_str(), v.kod,
                chyba.join(QStringLiteral(", ")).toUtf8().constData(), v.kontrola().toUtf8().constData(),
                v.varovania().toUtf8().constData());
        }
    }
    std::printf(
        "bench_dxf2nc1_harky: %d parts at scales 1:4 to 1:25: %d sound sheets came back exact, %d twins with a "
        "figure 1 mm off refused naming it (%.1f %%)\n",
        dvojcat, zdrave_presne, pomenovane, dvojcat > 0 ? 100.0 * pomenovane / dvojcat : 0.0);

    // Each part with a hole mark that its leader's holes contradict.
    int znaciek = 0, znacky_pomenovane = 0;
    for (int zac = od; zac < od + kolko; zac += 100) {
        const int n = std::min(100, od + kolko - zac);
        DavkaDvojciat dv;
        for (int i = zac; i < zac + n; ++i) {
            std::optional<std::pair<nc1nahodne::Diel, std::string>> t =
                nc1nahodne::dvojca_znacky(nc1nahodne::diel(seed, i, true), i % 3);
            if (!t) continue;
            tekla::testy::Harok h = nc1nahodne::harok(t->first);
            dv.pridaj(std::move(t->first), t->second, i, std::move(h),
                      QStringLiteral("znacka%1_%2_dvojca.dxf").arg(seed).arg(i));
        }
        const std::vector<nc1nahodne::Diel>& diely = dv.diely;
        const std::vector<std::string>& texty = dv.texty;
        const std::vector<int>& cisla = dv.cisla;
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(dv.harky, dv.mena);
        for (std::size_t i = 0; i < diely.size(); ++i) {
            ++znaciek;
            const dxf2nc1_harky::Vysledok& v = out[i];
            if (v.kod != 0 && !v.diel() &&
                v.kontrola().contains(QStringLiteral("„") + QString::fromStdString(texty[i]) + QStringLiteral("“"))) {
                ++znacky_pomenovane;
                continue;
            }
            if (!kopie.isEmpty()) QFile::copy(v.dxf, QDir(kopie).filePath(QFileInfo(v.dxf).fileName()));
            std::printf(
                "FAIL seed %llu, part %d, its mark twin: %s, exit %d, \"%s\" not named\n  kontrola: %s\n  "
                "varovania: %s\n",
                static_cast<unsigned long long>(seed), cisla[i], diely[i].popis.c_str(), v.kod, texty[i].c_str(),
                v.kontrola().toUtf8().constData(), v.varovania().toUtf8().constData());
        }
    }
    std::printf("bench_dxf2nc1_harky: %d twins with a hole mark its holes contradict: %d refused naming it (%.1f %%)\n",
                znaciek, znacky_pomenovane, znaciek > 0 ? 100.0 * znacky_pomenovane / znaciek : 0.0);

    // Each plate with an edge view or a cut-out as its twin with the edge
    // view's thickness or a cut-out's size across 1 mm off (by turns where
    // it has both), and each with a bevelled end as its twin whose edge view
    // draws that end square: each must be refused, the first naming the
    // figure, the second its edge view.
    int plechov = 0, plechy_pomenovane = 0;
    for (int zac = od; zac < od + kolko; zac += 100) {
        const int n = std::min(100, od + kolko - zac);
        DavkaDvojciat dv;
        for (int i = zac; i < zac + n; ++i) {
            const nc1nahodne::Diel d = nc1nahodne::diel(seed, i, true);
            if (d.vo.hrana == 0 && !d.nc1.contains(QStringLiteral("\nIK")) && d.poznamka.empty()) continue;
            const bool vyrez = d.nc1.contains(QStringLiteral("\nIK")) || d.vo.polkruhy_od > 0;
            const nc1nahodne::FiguraDvojcata f = vyrez && (i % 2 == 0 || d.vo.hrana == 0)
                                                     ? nc1nahodne::FiguraDvojcata::vyrez
                                                     : nc1nahodne::FiguraDvojcata::hrubka;
            std::optional<nc1nahodne::Dvojca> t;
            if (d.vo.hrana != 0 || vyrez) t = nc1nahodne::dvojca_o_mm(d, f);
            if (t) {
                nc1nahodne::Diel x = d;
                x.popis += std::string(", ") + nc1nahodne::meno_figury(f) + " 1 mm off";
                dv.pridaj(std::move(x), t->figury.front(), i, std::move(t->harok),
                          QStringLiteral("plech%1_%2_dvojca.dxf").arg(seed).arg(i));
            }
            if (std::optional<std::pair<nc1nahodne::Diel, std::string>> pz = nc1nahodne::dvojca_poznamky(d)) {
                tekla::testy::Harok h = nc1nahodne::harok(pz->first);
                dv.pridaj(std::move(pz->first), "„" + pz->second + "“", i, std::move(h),
                          QStringLiteral("poznamka%1_%2_dvojca.dxf").arg(seed).arg(i));
            }
            if (std::optional<tekla::testy::Harok> u = nc1nahodne::dvojca_ukosu(d)) {
                nc1nahodne::Diel x = d;
                x.popis += ", its edge view drawn square";
                dv.pridaj(std::move(x), " nesedí so zapísaným dielom: ", i, std::move(*u),
                          QStringLiteral("ukos%1_%2_dvojca.dxf").arg(seed).arg(i));
            }
        }
        const std::vector<nc1nahodne::Diel>& diely = dv.diely;
        const std::vector<std::string>& texty = dv.texty;
        const std::vector<int>& cisla = dv.cisla;
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(dv.harky, dv.mena);
        for (std::size_t i = 0; i < diely.size(); ++i) {
            ++plechov;
            const dxf2nc1_harky::Vysledok& v = out[i];
            const QString meno = QString::fromStdString(texty[i]);
            const bool pomenovana =
                meno.startsWith(QLatin1Char(' ')) || meno.startsWith(QStringLiteral("„"))
                    ? v.kontrola().contains(meno)
                    : QRegularExpression(QStringLiteral("(?<![\\d.,])") + QRegularExpression::escape(meno) +
                                         QStringLiteral("(?![\\d.]|,\\d)"))
                          .match(v.kontrola())
                          .hasMatch();
            if (v.kod != 0 && !v.diel() && pomenovana) {
                ++plechy_pomenovane;
                continue;
            }
            if (!kopie.isEmpty()) QFile::copy(v.dxf, QDir(kopie).filePath(QFileInfo(v.dxf).fileName()));
            std::printf(
                "FAIL seed %llu, part %d, its plate twin: %s, exit %d, \"%s\" not named\n  kontrola: %s\n  "
                "varovania: %s\n",
                static_cast<unsigned long long>(seed), cisla[i], diely[i].popis.c_str(), v.kod, texty[i].c_str(),
                v.kontrola().toUtf8().constData(), v.varovania().toUtf8().constData());
        }
    }
    std::printf(
        "bench_dxf2nc1_harky: %d plate twins (an edge view's thickness or a cut-out's size 1 mm off, a bevelled end "
        "drawn square, a note of the holes' diameter stating another): %d refused naming it (%.1f %%)\n",
        plechov, plechy_pomenovane, plechov > 0 ? 100.0 * plechy_pomenovane / plechov : 0.0);
    return chyby == 0 && dvojice_presne == vo_dvojiciach && ramy_presne == v_ramoch &&
                   ramy_pomenovane == ramy_dvojciat && zdrave_presne == dvojcat && pomenovane == dvojcat &&
                   znacky_pomenovane == znaciek && plechy_pomenovane == plechov
               ? 0
               : 1;
}
