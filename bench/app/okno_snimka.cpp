// A developer's tool: opens each given file in the real main window (under a
// display, e.g. xvfb-run) and writes a screenshot of the window after each.
//   bench_app_okno_snimka OUT_PREFIX [--cakaj MS] [--rozloz PERCENT] [--prepni-temu] FILE...
//   bench_app_okno_snimka --help
// writes OUT_PREFIX-1.png, OUT_PREFIX-2.png, ...; with --rozloz, a 3D model
// is also shown exploded by PERCENT (the toolbar's slider) in a further
// screenshot; with --prepni-temu the theme is switched after each file and
// the window shot once more.

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/child.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace {

const char* const kPouzitie =
    "usage: bench_app_okno_snimka OUT_PREFIX [--cakaj MS] [--rozloz PERCENT] [--prepni-temu] FILE...\n"
    "Opens each FILE in the main window (under a display, e.g. xvfb-run) and writes a screenshot of the\n"
    "window after each: OUT_PREFIX-1.png, OUT_PREFIX-2.png, ... (one of the empty window without FILE).\n"
    "  --cakaj MS        wait MS milliseconds after opening a file (4000)\n"
    "  --rozloz PERCENT  also show a 3D model exploded by PERCENT, in a further screenshot\n"
    "  --prepni-temu     switch the theme after each file and take one more screenshot\n"
    "  -h, --help        print this and end\n";

}  // namespace

int main(int argc, char** argv) {
    // The 3D loader re-launches this program as its child.
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    // Asked for the usage, or without an output prefix: the usage, and no
    // window, no file.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kPouzitie, stdout);
            return 0;
        }
    if (argc < 2 || argv[1][0] == '-') {
        std::fputs(kPouzitie, stderr);
        return 2;
    }
    app::ui_tema::APLIKACIA = QStringLiteral("Viewer");
    viewer::viewer3d_qt::zaregistruj_schemu();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication a(argc, argv);
    QStringList args = a.arguments().mid(1);
    const QString prefix = args.takeFirst();
    int cakaj = 4000, rozloz = 0;
    while (args.size() > 1 && (args.first() == QStringLiteral("--cakaj") || args.first() == QStringLiteral("--rozloz"))) {
        const QString volba = args.takeFirst();
        (volba == QStringLiteral("--cakaj") ? cakaj : rozloz) = args.takeFirst().toInt();
    }
    bool prepni = false;
    if (!args.isEmpty() && args.first() == QStringLiteral("--prepni-temu")) {
        args.takeFirst();
        prepni = true;
    }
    platform::ui_preklad::nacitaj();
    app::ui_tema::apply_theme(&a);
    app::okno::ViewerOkno w;
    w.show();
    // Waits in a real event loop, as the program does: the 3D page's requests
    // are served on this thread, and a loop that sleeps between its rounds
    // made the page take seconds to load.
    auto pumpuj = [](int ms) {
        QEventLoop slucka;
        QTimer::singleShot(ms, &slucka, &QEventLoop::quit);
        slucka.exec();
    };
    pumpuj(1500);
    int n = 0;
    auto snimka = [&] {
        QPixmap p = w.screen()->grabWindow(w.winId());
        if (p.isNull()) p = w.grab();
        p.save(prefix + QStringLiteral("-%1.png").arg(++n));
    };
    if (args.isEmpty()) snimka();
    for (const QString& s : args) {
        w.otvor_subory({s});
        pumpuj(cakaj);
        snimka();
        if (rozloz > 0 && w.sld_3d_rozloz && w.sld_3d_rozloz->isVisible()) {
            w.sld_3d_rozloz->setValue(rozloz);
            pumpuj(1500);
            snimka();
        }
        if (prepni) {
            w.prepni_temu();
            pumpuj(500);
            snimka();
        }
    }
    w.close();
    return 0;
}
