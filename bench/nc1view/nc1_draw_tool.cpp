// For looking at NC1 drawings:
//   nc1_draw_tool FILE OUT.png [W H] [options...]
// paints FILE in the NC1 view into a PNG of W x H pixels (1600 x 1000 when
// not given). Options: zozadu (the view from behind), retaz (chain
// dimensions), skratit (shortened), rozvin (a tube's unrolled shell), tmava
// (dark theme), crop=X,Y,W,H (only that piece, enlarged twice). The reader's
// messages, the breaks and the times go to standard error.

#include <chrono>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/paleta.hpp"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nc1_draw_tool FILE OUT.png [W H] [zozadu|retaz|skratit|rozvin|tmava]...\n");
        return 2;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(f.readAll());
    int w = 1600, h = 1000, i = 3;
    if (argc >= 5 && std::isdigit(static_cast<unsigned char>(argv[3][0]))) {
        w = std::atoi(argv[3]);
        h = std::atoi(argv[4]);
        i = 5;
    }
    viewer::nc1_kreslenie::pohlad::Nc1Pohlad view;
    view.resize(w, h);
    QRect vyrez;
    for (; i < argc; ++i) {
        const std::string o = argv[i];
        if (o.rfind("crop=", 0) == 0) {
            int x = 0, y = 0, cw = 0, ch = 0;
            if (std::sscanf(o.c_str() + 5, "%d,%d,%d,%d", &x, &y, &cw, &ch) == 4) vyrez = QRect(x, y, cw, ch);
        }
        if (o == "zozadu") view.nastav_zozadu(true);
        if (o == "retaz") view.nastav_koty_x(QStringLiteral("retaz"));
        if (o == "skratit") view.nastav_skratit(true);
        if (o == "rozvin") view.nastav_rozvin(true);
        if (o == "tmava") viewer::nc1_kreslenie::nastav_temu(true);
    }
    const auto t0 = std::chrono::steady_clock::now();
    view.nastav_nc1(text);
    const auto t1 = std::chrono::steady_clock::now();
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // At the 96 dpi of the window, so that the texts take the room they take
    // there (an image's own 72 dpi draws them a third smaller).
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    {
        QPainter p(&img);
        view.vykresli(p, QRectF(0, 0, w, h));
    }
    const auto t2 = std::chrono::steady_clock::now();
    std::fprintf(stderr, "load %.1f ms, paint %.1f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count(),
                 std::chrono::duration<double, std::milli>(t2 - t1).count());
    for (const auto& [a, b] : view.stav()._zlomy) std::fprintf(stderr, "break %g .. %g\n", a, b);
    if (qEnvironmentVariableIsSet("NC1_DRAW_KOTY"))
        for (const auto& k : view.stav()._kotovane)
            std::fprintf(stderr, "%s %s %g (x %g)\n", qUtf8Printable(k.face), qUtf8Printable(k.druh), k.hodnota, k.x);
    for (const QString& e : view.stav()._chyby) std::fprintf(stderr, "message: %s\n", qUtf8Printable(e));
    if (!view.stav()._info.isEmpty()) std::fprintf(stderr, "info: %s\n", qUtf8Printable(view.stav()._info));
    if (!vyrez.isEmpty()) img = img.copy(vyrez).scaled(vyrez.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
