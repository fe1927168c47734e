// The real browser view with the built page: the bridge connects, the page's
// files and a model come through the private scheme (and nothing outside its
// folders does), and a selection goes from the program to the page and back.
// WebGL needs a display: the full round trip runs under Xvfb (the test starts
// itself again under xvfb-run); offscreen the page has no WebGL and reports
// so, which is the expected outcome there.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/tests/web3d_support.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace v3 = viewer::viewer3d_qt;

// Under AddressSanitizer: the browser engine's own (uninstrumented) code
// frees some objects through a base of another size, which the sized-delete
// check reports; it is not this program's fault, so that one check is off in
// this test binary. ASAN_OPTIONS still overrides it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace {

const char kBeam[] = "Beam 1/A:x.y";
const char kPlate2[] = "3kqX$plate[2]";

bool kopiruj_priecinok(const QString& z, const QString& do_) {
    QDir().mkpath(do_);
    for (const QFileInfo& f : QDir(z).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString ciel = do_ + "/" + f.fileName();
        if (f.isDir() ? !kopiruj_priecinok(f.filePath(), ciel) : !QFile::copy(f.filePath(), ciel)) return false;
    }
    return true;
}

// The built page and the test model laid out as the program has them, with
// files beside the folders that a traversal would reach.
struct Ulozisko {
    QTemporaryDir tmp;
    QString app, cache, glb, json;
    bool ok = false;
    Ulozisko() {
        app = tmp.filePath("viewer3d_app");
        cache = tmp.filePath("cache3d");
        glb = cache + "/0a1b2c_hruba.glb";
        json = cache + "/0a1b2c_hruba.json";
        ok = QFile::exists(QStringLiteral(VELBRANT_WEB3D_PAGE_DIR "/index.html")) &&
             kopiruj_priecinok(VELBRANT_WEB3D_PAGE_DIR, app) && QDir().mkpath(cache) &&
             QFile::copy(VELBRANT_WEB3D_FIXTURE_DIR "/model.glb", glb) &&
             QFile::copy(VELBRANT_WEB3D_FIXTURE_DIR "/model.json", json);
        for (const char* meno : {"secret.txt", "secret.json", "secret.glb"}) {
            QFile f(tmp.filePath(meno));
            ok = ok && f.open(QIODevice::WriteOnly) && f.write("secret") == 6;
        }
    }
};

QVariant js(QWebEnginePage* page, const QString& kod, int ms = 10000) {
    QVariant vysledok;
    bool hotovo = false;
    QEventLoop slucka;
    page->runJavaScript(kod, [&](const QVariant& v) {
        vysledok = v;
        hotovo = true;
        slucka.quit();
    });
    QTimer::singleShot(ms, &slucka, &QEventLoop::quit);
    if (!hotovo) slucka.exec();
    return vysledok;
}

// Status of an XMLHttpRequest made by the page (0 for a failed request).
int xhr_status(QWebEnginePage* page, const QString& url) {
    const QString id = QString::number(reinterpret_cast<quintptr>(&url));
    js(page, QString("(() => { window.__xhr = window.__xhr || {}; const x = new XMLHttpRequest();"
                     "x.open('GET', %1); x.onload = () => window.__xhr[%2] = x.status;"
                     "x.onerror = () => window.__xhr[%2] = 0; x.send(); })()")
                 .arg(QString::fromUtf8(QJsonDocument(QJsonArray{url}).toJson(QJsonDocument::Compact).mid(1).chopped(1)),
                      id));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        const QVariant v = js(page, QString("window.__xhr && window.__xhr[%1]").arg(id));
        if (v.isValid() && !v.isNull()) return v.toInt();
        QTest::qWait(50);
    }
    return -1;
}

struct Stavy {
    QStringList stav, chyba;
    QList<QStringList> vybrane;
    explicit Stavy(v3::Prehliadac3D* w) {
        QObject::connect(w, &v3::Prehliadac3D::stav, [this](const QString& t) { stav << t; });
        QObject::connect(w, &v3::Prehliadac3D::chyba, [this](const QString& t) { chyba << t; });
        QObject::connect(w, &v3::Prehliadac3D::vybrane, [this](const QStringList& i) { vybrane << i; });
    }
    bool ready() const {
        return std::any_of(stav.begin(), stav.end(), [](const QString& s) { return s.startsWith("ready:"); });
    }
    bool webgl_chyba() const { return std::any_of(chyba.begin(), chyba.end(), v3::je_chyba_webgl); }
};

// Requests that must not leave the page folder or the cache (each target
// exists beside them), and ones that must work.
void over_schemu(QWebEnginePage* page) {
    EXPECT_EQ(xhr_status(page, "vlb3d://app/index.html"), 200);
    EXPECT_EQ(xhr_status(page, "vlb3d://app/_model/0a1b2c_hruba.json"), 200);
    for (const char* url : {"vlb3d://app/../secret.txt", "vlb3d://app/%2e%2e/secret.txt", "vlb3d://app/..%2fsecret.txt",
                            "vlb3d://app/..%5csecret.txt", "vlb3d://app/_model/..%2fsecret.json",
                            "vlb3d://app/_model/..%5csecret.glb", "vlb3d://app/_model/secret.txt",
                            "vlb3d://other/index.html", "vlb3d://app/"})
        EXPECT_NE(xhr_status(page, url), 200) << url;
}

TEST(Web3dView, BridgeConnectsAndTheSchemeServesOnlyItsFolders) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    Ulozisko u;
    ASSERT_TRUE(u.ok) << "the built page or the test model is missing";
    web3d_test::aplikacia();
    v3::Prehliadac3D w(u.app, u.cache);
    Stavy s(&w);
    w.resize(640, 480);
    w.show();
    ASSERT_TRUE(web3d_test::caka([&] { return s.stav.contains("bridge"); }, 60000)) << "the page never reported its bridge";
    w.nacitaj(u.glb, u.json);
    // Offscreen there is no WebGL: the page says so, the widget reloads it
    // twice and then shows its message. With WebGL the model shows.
    ASSERT_TRUE(web3d_test::caka([&] { return s.ready() || !w.hlaska()->isHidden(); }, 60000))
        << "neither ready nor a WebGL error: " << s.chyba.join(" | ").toStdString();
    if (!s.ready()) {
        EXPECT_TRUE(s.webgl_chyba());
        EXPECT_EQ(w.pokusy(), 2);
        EXPECT_GE(s.stav.count("bridge"), 3);
    }
    QTest::qWait(300);
    over_schemu(w.view()->page());
}

// The page's own texts come in the window's language through the bridge,
// with or without WebGL (the bridge is connected first).
TEST(Web3dView, ThePageTakesTheWindowsLanguage) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    Ulozisko u;
    ASSERT_TRUE(u.ok) << "the built page or the test model is missing";
    web3d_test::aplikacia();
    platform::nastav_priecinok_programu(testsupport::source_dir() + QStringLiteral("/app"));
    platform::ui_preklad::nacitaj(QStringLiteral("en"));
    v3::Prehliadac3D w(u.app, u.cache);
    platform::ui_preklad::nacitaj(QStringLiteral("sk"));
    platform::nastav_priecinok_programu(QString());
    Stavy s(&w);
    w.resize(640, 480);
    w.show();
    ASSERT_TRUE(web3d_test::caka([&] { return s.stav.contains("bridge"); }, 60000))
        << "the page never reported its bridge";
    // (Offscreen the page is reloaded after its WebGL failure: asked until
    // a load answers.)
    QWebEnginePage* page = w.view()->page();
    QString popis, titul;
    EXPECT_TRUE(web3d_test::caka(
        [&] {
            popis = js(page, "document.querySelector('label[for=\"rez-vyska\"]').textContent", 2000).toString();
            titul = js(page, "document.getElementById('rez-otoc').title", 2000).toString();
            return popis == "Section" && titul == "Flip the side of the section";
        },
        30000))
        << popis.toStdString() << " / " << titul.toStdString();
}

// The full round trip; runs in a copy of this process under xvfb-run.
TEST(Web3dView, ModelAndSelectionRoundTripUnderXvfb) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    if (const auto b = web3d_test::pod_xvfb("Web3dView.ModelAndSelectionRoundTripUnderXvfb", "VELBRANT_WEB3D_XVFB")) {
        if (b->preskoceny) GTEST_SKIP() << b->preskoceny->toStdString();
        ASSERT_TRUE(b->skoncil) << b->vystup.toStdString();
        EXPECT_EQ(b->kod, 0) << b->vystup.toStdString();
        EXPECT_TRUE(b->vystup.contains("[  PASSED  ] 1 test")) << b->vystup.toStdString();
        return;
    }

    Ulozisko u;
    ASSERT_TRUE(u.ok) << "the built page or the test model is missing";
    web3d_test::aplikacia();
    v3::Prehliadac3D w(u.app, u.cache);
    Stavy s(&w);
    w.resize(800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(web3d_test::caka([&] { return s.stav.contains("bridge"); }, 60000)) << "the page never reported its bridge";
    QTest::qWait(500);
    if (s.webgl_chyba()) GTEST_SKIP() << "no WebGL2 under Xvfb on this machine: " << s.chyba.join(" | ").toStdString();

    w.nacitaj(u.glb, u.json);
    ASSERT_TRUE(web3d_test::caka([&] { return s.ready() || s.webgl_chyba(); }, 60000)) << s.chyba.join(" | ").toStdString();
    if (!s.ready()) GTEST_SKIP() << "no WebGL2 under Xvfb on this machine: " << s.chyba.join(" | ").toStdString();
    EXPECT_TRUE(s.stav.contains("ready:5")) << s.stav.join(",").toStdString();
    EXPECT_TRUE(s.chyba.isEmpty()) << s.chyba.join(" | ").toStdString();
    QWebEnginePage* page = w.view()->page();

    // Program to page: the selection is highlighted and not echoed back.
    w.vyber({kPlate2});
    ASSERT_TRUE(web3d_test::caka([&] { return js(page, "vlb3dTest.stav().vyber.join('|')").toString() == kPlate2; }, 10000));
    EXPECT_TRUE(s.vybrane.isEmpty());

    // Page to program: a click on the beam.
    const QVariant bod = js(page, QString("JSON.stringify(vlb3dTest.screenPoint(%1))")
                                      .arg(QString::fromUtf8(QJsonDocument(QJsonArray{kBeam}).toJson(QJsonDocument::Compact)
                                                                 .mid(1)
                                                                 .chopped(1))));
    const QJsonObject b = QJsonDocument::fromJson(bod.toString().toUtf8()).object();
    ASSERT_TRUE(b.contains("x")) << bod.toString().toStdString();
    const QPoint p(int(b["x"].toDouble()), int(b["y"].toDouble()));
    QWidget* ciel = w.view()->focusProxy() ? w.view()->focusProxy() : w.view();
    QTest::mouseClick(ciel, Qt::LeftButton, Qt::NoModifier, p);
    ASSERT_TRUE(web3d_test::caka([&] { return !s.vybrane.isEmpty(); }, 10000)) << "no selection came back from the page";
    EXPECT_EQ(s.vybrane.last(), QStringList({kBeam}));

    // A click on empty space clears it.
    QTest::mouseClick(ciel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(web3d_test::caka([&] { return s.vybrane.size() >= 2; }, 10000));
    EXPECT_TRUE(s.vybrane.last().isEmpty());

    // After a reload the page gets the model and the selection back.
    w.vyber({kPlate2});
    s.stav.clear();
    w.view()->reload();
    ASSERT_TRUE(web3d_test::caka([&] { return s.ready(); }, 60000)) << s.stav.join(",").toStdString();
    ASSERT_TRUE(web3d_test::caka([&] { return js(page, "vlb3dTest.stav().vyber.join('|')").toString() == kPlate2; }, 10000));
    over_schemu(page);
}

}  // namespace
