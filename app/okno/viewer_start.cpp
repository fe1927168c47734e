#include "app/okno/viewer_start.hpp"
#include "app/okno/viewer_start_detail.hpp"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ping_viewer.hpp"
#include "app/ui_tema.hpp"
#include "app/verzia.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/fsname.hpp"
#include "base/run.hpp"
#include "drawing/preklad.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/rozobratie_zostavy.hpp"
#include "viewer/viewer3d_qt.hpp"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace app::okno {

QString _prekazka_3d(bool root, const QByteArray& bez_sandboxu, const QByteArray& prepinace) {
    if (!root || !bez_sandboxu.isEmpty()) return QString();
    for (const QByteArray& p : prepinace.simplified().split(' '))
        if (p == "--no-sandbox") return QString();
    return QString::fromUtf8(TEXT_ROOT_SANDBOX);
}

QString _prekazka_3d() {
#ifdef Q_OS_UNIX
    if (!::viewer::viewer3d_qt::dostupne()) return QString();
    // The engine looks at the real user id.
    return _prekazka_3d(::getuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
#else
    return QString();
#endif
}

namespace {

int beh(int& argc, char** argv) {
    // As the system gives them: a file name that is no UTF-8 keeps its bytes,
    // so the self-test and the window name it rather than miss it.
    const QStringList args = base::fs_arguments(argc, argv);
    const Argumenty a = rozober_argumenty(args);
    // Answered before anything of the interface exists: no window, no
    // display needed.
    if (a.pomoc || a.verzia) {
        // The usage in the interface's language (the setting, the files
        // beside the program: neither needs the application object).
        if (a.pomoc) platform::ui_preklad::nacitaj();
        const QByteArray text = (a.pomoc ? text_pomoci() : text_verzie()).toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // The browser engine's switches the caller chose: in the self-test they
    // are tried in a child first, since the engine may end the process for
    // switches the machine cannot serve.
    const bool vlastne_prepinace = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    // The self-test's report is a file: a folder of that name would take
    // no report, and the test would end without a word.
    if (a.samotest_out && !a.samotest_out->isEmpty() && QFileInfo(*a.samotest_out).isDir()) {
        std::fprintf(stderr, "samotest: %s je priečinok, výsledok samotestu sa zapisuje do súboru\n",
                     QFile::encodeName(*a.samotest_out).constData());
        return 1;
    }
    if (a.samotest_out) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!vlastne_prepinace) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu-compositing");
    }
    ui_tema::APLIKACIA = QStringLiteral("Viewer");
    // Qt accepts the scheme only before the application object exists; a
    // refusal leaves the 3D page to cope.
    ::viewer::viewer3d_qt::zaregistruj_schemu();

    std::unique_ptr<QApplication> vlastna;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        // The browser engine shares OpenGL contexts with the widgets.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        vlastna = std::make_unique<QApplication>(argc, argv);
        app = vlastna.get();
    }
    app->setApplicationName(NAZOV);
    // A closed terminal, a dropped session or a request to end closes the
    // window as the user would: its children are stopped, its cache lock
    // and temporary folders go, and the self-test writes its report.
    base::install_stop_handlers();
    platform::ui_preklad::nacitaj();
    // The 3D page's assembly texts and the drawing input's messages go
    // through the same translation.
    ::viewer::rozobratie_zostavy::nastav_prekladac([](const QString& t) { return platform::ui_preklad::tr(t); });
    ::drawing::nastav_prekladac([](const QString& t) { return platform::ui_preklad::tr(t); });
    ui_tema::apply_theme(app);

    // The browser engine would end the process when the window builds the
    // 3D view: the reason is told instead, and the self-test reports it.
    if (const QString prekazka = _prekazka_3d(); !prekazka.isEmpty()) {
        if (a.samotest_out) {
            _zapis_vysledok(*a.samotest_out, {_popis_zlyhania(QStringLiteral("spustenie"), prekazka)});
            std::fprintf(stderr, "samotest: %s\n", prekazka.toLocal8Bit().constData());
        } else {
            std::fprintf(stderr, "%s\n", preloz(prekazka).toLocal8Bit().constData());
        }
        return 1;
    }

    if (a.samotest_out && vlastne_prepinace) {
        if (const QString dovod = _skus_3d(); !dovod.isEmpty()) {
            _zapis_vysledok(*a.samotest_out, {_popis_zlyhania(QStringLiteral("spustenie"), dovod)});
            std::fprintf(stderr, "samotest: %s\n", dovod.toLocal8Bit().constData());
            return 1;
        }
    }

    // The self-test's cache lives in a temporary folder that is removed on
    // every way out of this function.
    std::unique_ptr<QTemporaryDir> tmp_cache;
    if (a.samotest_out && !a.samotest_out->isEmpty()) {
        tmp_cache = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("vlbviewer_samotest_XXXXXX")));
        if (!tmp_cache->isValid()) tmp_cache.reset();
    }

    ViewerOkno w(tmp_cache ? tmp_cache->path() : QString());
    if (a.samotest_out) return _samotest(*app, w, *a.samotest_out, a.subory);

    w.show();
    QTimer zastavenie;
    QObject::connect(&zastavenie, &QTimer::timeout, &w, [&w, app] {
        if (!base::stop_requested()) return;
        std::fprintf(stderr, "velbrant-viewer: %s\n", base::stop_words().toLocal8Bit().constData());
        w.close();
        app->exit(base::stop_exit_status());
    });
    zastavenie.start(200);
    if (!a.subory.isEmpty()) {
        const QStringList subory = a.subory;
        QTimer::singleShot(100, &w, [&w, subory] { w._bezpecne([&w, &subory] { w.otvor_subory(subory); }); });
    }
    try {
        ping_viewer::spusti_na_pozadi(QString::fromLatin1(verzia::VIEWER_VERZIA));
    } catch (...) {
        // The start notice never stops the program.
    }
    return app->exec();
}

}  // namespace

int spusti_viewer(int& argc, char** argv) {
    try {
        return beh(argc, argv);
    } catch (...) {
        return 1;
    }
}

}  // namespace app::okno
