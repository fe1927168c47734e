// The window with its real 3D page, loader and cache, on a display with
// WebGL (the test starts itself again under xvfb-run): a STEP assembly, a
// model whose only product is an accessory with a body, and one that gives
// no part at all, opened one after the other in one window; what the page
// shows is read through the page itself.

#include <functional>

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#if VELBRANT_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include "app/okno/viewer_okno.hpp"
#include "base/files.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/ifc_models.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/tests/web3d_support.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace v3 = viewer::viewer3d_qt;
using app::okno::ViewerOkno;

namespace {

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
    web3d_test::caka([&] { return hotovo; }, 10000);
    return QJsonDocument::fromJson(vysledok.toUtf8()).object();
}
#endif

// A failed load leaves nothing of the model before: neither on the page nor
// in the part list, the properties or the explode slider.
TEST(Okno3DNaObrazovke, NeuspesneNacitanieNenechaPredoslyModel) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    const QString step = testsupport::fixture(QStringLiteral("OCCT/data/step/trj6_as1-pe-203.stp"));
    if (step.isEmpty()) GTEST_SKIP() << "fixtures not available";
    if (const auto b = web3d_test::pod_xvfb("Okno3DNaObrazovke.NeuspesneNacitanieNenechaPredoslyModel",
                                           "VELBRANT_OKNO_XVFB")) {
        if (b->preskoceny) GTEST_SKIP() << b->preskoceny->toStdString();
        ASSERT_TRUE(b->skoncil) << b->vystup.toStdString();
        EXPECT_EQ(b->kod, 0) << b->vystup.toStdString();
        EXPECT_TRUE(b->vystup.contains("[  PASSED  ] 1 test")) << b->vystup.toStdString();
        return;
    }
#if VELBRANT_WEBENGINE
    QTemporaryDir d;
    const QString prislusenstvo = d.filePath("prislusenstvo.ifc"), prazdny = d.filePath("prazdny.ifc");
    base::atomic_write(prislusenstvo, QByteArray::fromStdString(testsupport::ifc_models::model_prislusenstva(true)));
    base::atomic_write(prazdny, QByteArray::fromStdString(testsupport::ifc_models::model_prislusenstva(false)));

    ViewerOkno o(d.filePath("cache"));
    o.resize(1200, 760);
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    auto* p = qobject_cast<v3::Prehliadac3D*>(o.prehliadac3d->widget());
    ASSERT_NE(p, nullptr);
    QStringList stavy, chyby;
    QObject::connect(p, &v3::Prehliadac3D::stav, [&](const QString& t) { stavy << t; });
    QObject::connect(p, &v3::Prehliadac3D::chyba, [&](const QString& t) { chyby << t; });
    ASSERT_TRUE(web3d_test::caka([&] { return o._3d_pripraveny; }, 60000)) << "the page never reported its bridge";
    QTest::qWait(500);
    if (std::any_of(chyby.begin(), chyby.end(), v3::je_chyba_webgl))
        GTEST_SKIP() << "no WebGL2 under Xvfb on this machine: " << chyby.join(" | ").toStdString();

    auto otvor = [&](const QString& cesta) {
        stavy.clear();
        EXPECT_TRUE(o.otvor_subory({cesta}));
        EXPECT_TRUE(web3d_test::caka([&] { return !o._3d_proc; }, 180000)) << cesta.toStdString();
    };
    auto zobrazene = [&] {
        return web3d_test::caka([&] { return std::any_of(stavy.begin(), stavy.end(), [](const QString& s) { return s.startsWith("ready:"); }); },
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
    EXPECT_TRUE(web3d_test::caka([&] { return stav_stranky(p)["pocetDielov"].toInt() == 0; }, 10000));
    const QJsonObject nic = stav_stranky(p);
    EXPECT_TRUE(nic["viditelne"].toArray().isEmpty());
    EXPECT_FALSE(nic["legenda"].toBool());
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 0);
    EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 0);
    EXPECT_FALSE(o.sld_3d_rozloz->isEnabled());
    // A reload of the page does not bring the model back.
    stavy.clear();
    p->view()->reload();
    ASSERT_TRUE(web3d_test::caka([&] { return stavy.contains("bridge"); }, 60000));
    QTest::qWait(1000);
    EXPECT_EQ(stav_stranky(p)["pocetDielov"].toInt(), 0);
    o._3d_zastav();
    o.close();
#endif
}

}  // namespace
