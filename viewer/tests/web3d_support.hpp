#pragma once
// One QApplication per test process for the 3D view tests, created the way
// the program creates it: the private scheme registered first and OpenGL
// contexts shared (the browser engine needs both before the application).
// It is destroyed when the test run ends, so the browser engine shuts down
// in order instead of at process exit.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include "base/child.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace web3d_test {

class KoniecAplikacie : public ::testing::Environment {
public:
    explicit KoniecAplikacie(QApplication* app) : app_(app) {}
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_;
};

inline QApplication& aplikacia() {
    static QApplication* app = [] {
        viewer::viewer3d_qt::zaregistruj_schemu();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char name[] = "velbrant_viewer_tests";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        ::testing::AddGlobalTestEnvironment(new KoniecAplikacie(a));
        return a;
    }();
    return *app;
}

// Serves events until `podmienka` holds, at most `ms`; whether it held.
inline bool caka(const std::function<bool()>& podmienka, int ms) {
    QElapsedTimer t;
    t.start();
    while (!podmienka()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// A test that needs WebGL runs itself again under xvfb-run: `filter` names
// it, `premenna` is the variable set to 1 in that run. Nothing when this is
// that run; else how it went there.
struct BehPodXvfb {
    std::optional<QString> preskoceny;  // why it skipped there (or xvfb-run is missing)
    bool skoncil = false;
    int kod = -1;
    QString vystup;
};
inline std::optional<BehPodXvfb> pod_xvfb(const char* filter, const char* premenna) {
    if (qEnvironmentVariable(premenna) == QLatin1String("1")) return std::nullopt;
    BehPodXvfb b;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        b.preskoceny = QStringLiteral("xvfb-run is not installed on this machine");
        return b;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(premenna), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString flags = QStringLiteral("--ignore-gpu-blocklist --use-gl=desktop");
    if (::geteuid() == 0) {
        // The browser's sandbox does not run as root; only tests run so.
        flags += QStringLiteral(" --no-sandbox");
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // xvfb-run -a can race another one for a display; one more try then.
    for (int pokus = 0; pokus < 2; ++pokus) {
        p.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                       base::child::executable_path(), QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
        if (!p.waitForStarted(10000)) return b;
        b.skoncil = p.waitForFinished(280000);
        b.vystup = QString::fromUtf8(p.readAll());
        if (!b.skoncil) p.kill();
        b.kod = p.exitCode();
        if (!b.skoncil || !(b.kod != 0 && b.vystup.contains(QLatin1String("Xvfb failed to start")))) break;
    }
    if (b.vystup.contains(QLatin1String("[  SKIPPED ]"))) {
        const qsizetype k = b.vystup.indexOf(QLatin1String("Skipped"));
        b.preskoceny = k >= 0 ? b.vystup.mid(k, 300) : b.vystup.right(300);
    }
    return b;
}

}  // namespace web3d_test
