// Speed of the NC1 view on real files: loading each NC1 file of the shared
// fixtures into the view (budget 200 ms) and repainting it at 1920 x 1080
// with the long part shortened, as the window starts (budget 50 ms), and the
// same for two damaged files: a plate whose arc row carries a radius of
// 9.9e25, and a crafted tube shell of 20,000 points alternating y +-1e9;
// and plates of a megabyte damaged on one line (a header field, a comment,
// a row, a number of a million digits, 40,000 contour rows), which load
// within the same budget. Three plates written here stand for the parts of
// too many holes: 1,000 holes of 10 mm on 2000 x 1000, 2,000 overlapping
// holes of 2 mm on 76 x 76 and 300,000 hole rows on 6000 x 2000 (drawn
// simplified); for them also loading and the first paint together
// (budget 200 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/tests/nc1_vzorky.hpp"

namespace {

using viewer::nc1_kreslenie::pohlad::Nc1Pohlad;

// A plate L x W x 10 with n holes of diameter d, (x, y) of the i-th from `miesto`.
template <class F>
QString doska(double L, double W, int n, double d, F&& miesto) {
    QString t = nc1_vzorky::hlavicka("PL10", "B", qPrintable(QString::number(L)), qPrintable(QString::number(W)), "10") +
                QStringLiteral("AK\n  v 0 0\n  %1 0\n  %1 %2\n  0 %2\n  0 0\nBO\n").arg(L).arg(W);
    t.reserve(t.size() + 28 * n);
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = miesto(i);
        t += QStringLiteral("  v %1 %2 %3\n").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(d, 0, 'f', 2);
    }
    return t + QStringLiteral("EN\n");
}

std::vector<std::pair<std::string, QString>> velke_dosky() {
    return {
        {"generated/1000-holes-d10-2000x1000",
         doska(2000, 1000, 1000, 10, [](int i) { return std::pair{20.0 + 39 * (i / 20), 25.0 + 50 * (i % 20)}; })},
        {"generated/2000-overlapping-d2-76x76", doska(76, 76, 2000, 2,
                                                       [](int i) {
                                                           return std::pair{3 + std::fmod(i * 7.31, 70.0),
                                                                            3 + std::fmod(i * 3.17, 70.0)};
                                                       })},
        {"generated/300000-rows-6000x2000",
         doska(6000, 2000, 300000, 2, [](int i) { return std::pair{5.0 + 10 * (i % 599), 5.0 + 4 * (i / 599)}; })},
    };
}

std::vector<std::pair<std::string, QString>> subory() {
    std::vector<std::pair<std::string, QString>> out;
    const QString root = QStringLiteral(VELBRANT_FIXTURES_DIR);
    QStringList cesty;
    for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString lower = path.toLower();
            if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) cesty << path;
        }
    }
    cesty.sort();
    for (const QString& path : cesty) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() >= 1024 * 1024) continue;
        out.emplace_back(QFileInfo(path).dir().dirName().toStdString() + "/" + QFileInfo(path).fileName().toStdString(),
                         QString::fromUtf8(f.readAll()));
    }
    out.emplace_back("damaged/arc-radius-9.9e25", nc1_vzorky::plech_skazeny_oblukom());
    out.emplace_back("damaged/tube-20000-points", nc1_vzorky::rura_zubata());
    // A plate of a megabyte damaged on one line: its profile field, its
    // position field, a comment, a row of 250,000 numbers, one number of a
    // million digits, and 40,000 contour rows.
    const QString plate = nc1_vzorky::plech_skazeny_oblukom();
    QStringList lines = plate.split(u'\n');
    auto with_line = [&](qsizetype at, const QString& line, bool insert) {
        QStringList l = lines;
        if (insert)
            l.insert(at, line);
        else
            l[at] = line;
        return l.join(u'\n');
    };
    const QString mega(1 << 20, u'X');
    out.emplace_back("damaged/profile-field-1MB", with_line(7, QStringLiteral("  PL") + mega, false));
    out.emplace_back("damaged/position-field-1MB", with_line(4, QStringLiteral("  ") + mega, false));
    out.emplace_back("damaged/comment-line-1MB", with_line(1, QStringLiteral("** ") + mega, true));
    out.emplace_back("damaged/row-of-250000-numbers-1MB", with_line(26, QStringLiteral("  v") + QStringLiteral(" 1.0").repeated(250000), true));
    out.emplace_back("damaged/number-of-a-million-digits", with_line(26, QStringLiteral("  v ") + QString(1 << 20, u'1') + QStringLiteral(".0 5.0 0.0"), true));
    QString rows = QStringLiteral("AK\n");
    for (int k = 0; k < 40000; ++k) rows += QStringLiteral("  v %1.00 %2.00 0.00\n").arg(k % 2000).arg(k / 2000);
    out.emplace_back("damaged/contour-of-40000-rows", with_line(26, rows, true));
    for (auto& d : velke_dosky()) out.push_back(std::move(d));
    return out;
}

void nacitanie_a_kreslenie(benchmark::State& state, const QString& text) {
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Nc1Pohlad view;
        view.resize(1920, 1080);
        view.nastav_skratit(true);
        view.nastav_nc1(text);
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1920, 1080));
        state.counters["holes_drawn"] = double(view.stav()._kreslene_diery);
    }
}

void nacitanie(benchmark::State& state, const QString& text) {
    Nc1Pohlad view;
    view.resize(1920, 1080);
    view.nastav_skratit(true);
    for (auto _ : state) view.nastav_nc1(text);
    state.counters["KB"] = double(text.toUtf8().size()) / 1024.0;
}

void prekreslenie(benchmark::State& state, const QString& text) {
    Nc1Pohlad view;
    view.resize(1920, 1080);
    view.nastav_skratit(true);
    view.nastav_nc1(text);
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1920, 1080));
    }
    for (auto _ : state) {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, 1920, 1080));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
    for (const auto& [meno, text] : subory()) {
        benchmark::RegisterBenchmark(("BM_Nc1Load/" + meno).c_str(), nacitanie, text)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Nc1Repaint1920/" + meno).c_str(), prekreslenie, text)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [meno, text] : velke_dosky())
        benchmark::RegisterBenchmark(("BM_Nc1LoadAndFirstPaint/" + meno).c_str(), nacitanie_a_kreslenie, text)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
