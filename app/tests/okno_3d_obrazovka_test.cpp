// The window with its real 3D page, loader and cache, on a display with
// WebGL (the test starts itself again under xvfb-run): a STEP assembly, a
// model whose only product is an accessory with a body, and one that gives
// no part at all, opened one after the other in one window; what the page
// shows is read through the page itself.

#include <functional>

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#if VELBRANT_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <unistd.h>

#include "app/viewer_okno.hpp"
#include "base/child.hpp"
#include "base/files.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/ifc_models.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace v3 = viewer::viewer3d_qt;
using app::okno::ViewerOkno;

namespace {

bool caka(const std::function<bool()>& podmienka, int ms) {
    QElapsedTimer t;
    t.start();
    while (!podmienka()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

#if VELBRANT_WEBENGINE
// The page's own account of what it shows (vlb3dTest.stav()).
QJsonObject stav_stranky(v3::Prehliadac3D* p) {
    QString vysledok;
    bool hotovo = false;
    p->view()->page()->runJavaScript(QStringLiteral("JSON.stringify(window.vlb3dTest && window.vlb3dTest.stav())"),
                                     [&](const QVariant& v) {
                                         vysledok = v.toString();
                                         hotovo = true;
                                     });
    caka([&] { return hotovo; }, 10000);
    return QJsonDocument::fromJson(vysledok.toUtf8()).object();
}
#endif

// Runs this one test again under xvfb-run with WebGL: "" when this is the
// run under the display, "hotovo" when the run there is over (its outcome
// checked), else why it was skipped there.
QString pod_obrazovkou(const char* filter) {
    if (qEnvironmentVariable("VELBRANT_OKNO_XVFB") == "1") return {};
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) {
        return QStringLiteral("xvfb-run is not installed");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELBRANT_OKNO_XVFB", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    QString flags = "--ignore-gpu-blocklist --use-gl=desktop";
    if (::geteuid() == 0) {
        // The browser's sandbox does not run as root; only tests run so.
        flags += " --no-sandbox";
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QString vystup;
    // xvfb-run -a can race another one for a display; one more try then.
    for (int pokus = 0; pokus < 2; ++pokus) {
        p.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", base::child::executable_path(),
                       QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
        if (!p.waitForStarted(10000)) {
            ADD_FAILURE() << "xvfb-run did not start";
            return QStringLiteral("hotovo");
        }
        const bool skoncil = p.waitForFinished(280000);
        vystup = QString::fromUtf8(p.readAll());
        if (!skoncil) p.kill();
        if (!skoncil) {
            ADD_FAILURE() << vystup.toStdString();
            return QStringLiteral("hotovo");
        }
        if (!(p.exitCode() != 0 && vystup.contains("Xvfb failed to start"))) break;
    }
    if (vystup.contains("[  SKIPPED ]")) {
        const qsizetype k = vystup.indexOf("Skipped");
        return k >= 0 ? vystup.mid(k, 300) : vystup.right(300);
    }
    EXPECT_EQ(p.exitCode(), 0) << vystup.toStdString();
    EXPECT_TRUE(vystup.contains("[  PASSED  ] 1 test")) << vystup.toStdString();
    return QStringLiteral("hotovo");
}

// A failed load leaves nothing of the model before: neither on the page nor
// in the part list, the properties or the explode slider.
TEST(Okno3DNaObrazovke, NeuspesneNacitanieNenechaPredoslyModel) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    const QString step = testsupport::fixture(QStringLiteral("OCCT/data/step/trj6_as1-pe-203.stp"));
    if (step.isEmpty()) GTEST_SKIP() << "fixtures not available";
    if (const QString beh = pod_obrazovkou("Okno3DNaObrazovke.NeuspesneNacitanieNenechaPredoslyModel"); !beh.isEmpty()) {
        if (beh != QLatin1String("hotovo")) GTEST_SKIP() << beh.toStdString();
        return;
    }
#if VELBRANT_WEBENGINE
    QTemporaryDir d;
    const QString prislusenstvo = d.filePath("prislusenstvo.ifc"), prazdny = d.filePath("prazdny.ifc");
    base::atomic_write(prislusenstvo, QByteArray::fromStdString(m3dtest::model_prislusenstva(true)));
    base::atomic_write(prazdny, QByteArray::fromStdString(m3dtest::model_prislusenstva(false)));

    ViewerOkno o(d.filePath("cache"));
    o.resize(1200, 760);
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    auto* p = qobject_cast<v3::Prehliadac3D*>(o.prehliadac3d->widget());
    ASSERT_NE(p, nullptr);
    QStringList stavy, chyby;
    QObject::connect(p, &v3::Prehliadac3D::stav, [&](const QString& t) { stavy << t; });
    QObject::connect(p, &v3::Prehliadac3D::chyba, [&](const QString& t) { chyby << t; });
    ASSERT_TRUE(caka([&] { return o._3d_pripraveny; }, 60000)) << "the page never reported its bridge";
    QTest::qWait(500);
    if (std::any_of(chyby.begin(), chyby.end(), v3::je_chyba_webgl))
        GTEST_SKIP() << "no WebGL2 under Xvfb on this machine: " << chyby.join(" | ").toStdString();

    auto otvor = [&](const QString& cesta) {
        stavy.clear();
        EXPECT_TRUE(o.otvor_subory({cesta}));
        EXPECT_TRUE(caka([&] { return !o._3d_proc; }, 180000)) << cesta.toStdString();
    };
    auto zobrazene = [&] {
        return caka([&] { return std::any_of(stavy.begin(), stavy.end(), [](const QString& s) { return s.startsWith("ready:"); }); },
                    60000);
    };

    // The assembly: every part of the list on the page.
    otvor(step);
    ASSERT_TRUE(zobrazene()) << chyby.join(" | ").toStdString();
    const QJsonObject zostava = stav_stranky(p);
    EXPECT_GE(zostava["pocetDielov"].toInt(), 2);
    EXPECT_EQ(zostava["pocetDielov"].toInt(), int(o._3d_diely_podla_id.size()));
    EXPECT_GT(o.zoznam->topLevelItemCount(), 0);
    EXPECT_TRUE(o.sld_3d_rozloz->isEnabled());

    // The accessory with a body is a part of its own.
    otvor(prislusenstvo);
    ASSERT_TRUE(zobrazene()) << chyby.join(" | ").toStdString();
    const QJsonObject jeden = stav_stranky(p);
    EXPECT_EQ(jeden["pocetDielov"].toInt(), 1);
    EXPECT_EQ(jeden["farby"].toObject().keys(), QStringList{"0acc"});
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 1);
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(0));
    EXPECT_GT(o.tree_vlastnosti->topLevelItemCount(), 0);

    // A model without a part: the page shows nothing, the list and the
    // properties are empty, nothing can be exploded, the reason is told.
    otvor(prazdny);
    EXPECT_EQ(o._3d_chyba, QString::fromUtf8(viewer::nacitanie_3d::TEXT_ZIADNY_DIEL));
    EXPECT_TRUE(caka([&] { return stav_stranky(p)["pocetDielov"].toInt() == 0; }, 10000));
    const QJsonObject nic = stav_stranky(p);
    EXPECT_TRUE(nic["viditelne"].toArray().isEmpty());
    EXPECT_FALSE(nic["legenda"].toBool());
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 0);
    EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 0);
    EXPECT_FALSE(o.sld_3d_rozloz->isEnabled());
    // A reload of the page does not bring the model back.
    stavy.clear();
    p->view()->reload();
    ASSERT_TRUE(caka([&] { return stavy.contains("bridge"); }, 60000));
    QTest::qWait(1000);
    EXPECT_EQ(stav_stranky(p)["pocetDielov"].toInt(), 0);
    o._3d_zastav();
    o.close();
#endif
}

}  // namespace
