// The bridge object and the web view widget without the page: what the
// widget remembers and sends again, and how it recovers from WebGL errors.
// The widget is pointed at an empty page folder, so no page script answers.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <sys/types.h>

#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/tests/web3d_support.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace v3 = viewer::viewer3d_qt;

namespace {

QString ids_text(const QVariantList& ids) {
    QStringList out;
    for (const QVariant& v : ids) out << v.toString();
    return out.join(",");
}

// Records, in order, the bridge signals that the page would receive.
struct Zaznam {
    QStringList udalosti;
    explicit Zaznam(v3::Most* m) {
        QObject::connect(m, &v3::Most::legenda, [this](bool z) { udalosti << QString("legenda:%1").arg(z); });
        QObject::connect(m, &v3::Most::nacitaj,
                         [this](const QString& g, const QString& j) { udalosti << "nacitaj:" + g + "|" + j; });
        QObject::connect(m, &v3::Most::nahlad, [this](const QString& g) { udalosti << "nahlad:" + g; });
        QObject::connect(m, &v3::Most::vyber, [this](const QVariantList& i) { udalosti << "vyber:" + ids_text(i); });
        QObject::connect(m, &v3::Most::pribliz,
                         [this](const QVariantList& i) { udalosti << "pribliz:" + ids_text(i); });
        QObject::connect(m, &v3::Most::diery, [this](const QVariantMap& d) {
            udalosti << QString("diery:%1").arg(d.size());
        });
        QObject::connect(m, &v3::Most::farbit, [this](const QString& r) { udalosti << "farbit:" + r; });
    }
    QStringList vezmi() {
        QStringList out = udalosti;
        udalosti.clear();
        return out;
    }
};

// Waits until the page has a render process of its own.
bool caka_na_proces(QWebEnginePage* page) {
    for (int k = 0; k < 500 && page->renderProcessPid() <= 0; ++k) QTest::qWait(20);
    return page->renderProcessPid() > 0;
}

class Web3dWidget : public ::testing::Test {
protected:
    void SetUp() override {
        web3d_test::aplikacia();
        if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
        w = std::make_unique<v3::Prehliadac3D>(prazdna.path(), cache.path());
    }
    QTemporaryDir prazdna, cache;
    std::unique_ptr<v3::Prehliadac3D> w;
};

TEST(Web3dBridge, SlotsHandTheirArgumentsToTheHandlers) {
    v3::Most most;
    // Without handlers the slots drop the call.
    most.vybrane({"a"});
    most.stav("bridge");
    most.izolovane(true);

    QStringList seen;
    most.cb_vybrane = [&](const QStringList& ids) { seen << "vybrane:" + ids.join(","); };
    most.cb_vybrane_shift = [&](const QStringList& ids) { seen << "shift:" + ids.join(","); };
    most.cb_stav = [&](const QString& t) { seen << "stav:" + t; };
    most.cb_chyba = [&](const QString& t) {
        seen << "chyba:" + t;
        throw std::runtime_error("a handler failing must not escape the slot");
    };
    most.cb_izolovane = [&](bool z) { seen << QString("izolovane:%1").arg(z); };
    most.vybrane({"b", "a", QVariant(7)});
    most.vybrane({});
    most.vybrane_shift({"x"});
    most.stav("ready:3");
    most.chyba("WebGL context lost");
    most.izolovane(false);
    EXPECT_EQ(seen, QStringList({"vybrane:b,a,7", "vybrane:", "shift:x", "stav:ready:3", "chyba:WebGL context lost",
                                 "izolovane:0"}));
}

TEST_F(Web3dWidget, ResendsModelSelectionAndZoomAfterThePageReconnects) {
    Zaznam z(w->most());
    const QString glb = cache.filePath("k1_abc.glb");
    const QString json = cache.filePath("k1_abc.json");

    w->most()->stav("bridge");  // before any model: the legend flag only
    EXPECT_EQ(z.vezmi(), QStringList({"legenda:1"}));

    w->nacitaj(glb, json);
    EXPECT_EQ(z.vezmi(), QStringList({"nacitaj:vlb3d://app/_model/k1_abc.glb|vlb3d://app/_model/k1_abc.json"}));
    w->most()->stav("ready:5");
    EXPECT_TRUE(z.vezmi().isEmpty());

    w->vyber({"a", "b"});
    w->pribliz({"b"});
    w->vyber({"a", "b"});  // the same selection keeps the zoom target
    z.vezmi();
    w->most()->stav("ready:5");
    EXPECT_EQ(z.vezmi(), QStringList({"vyber:a,b", "pribliz:b"}));

    w->vyber({"b", "a"});  // another order is another selection
    EXPECT_TRUE(w->priblizenie_ids().isEmpty());
    w->pribliz({"a"});
    w->prisposob();
    EXPECT_TRUE(w->priblizenie_ids().isEmpty());
    EXPECT_EQ(w->vyber_ids(), QStringList({"b", "a"}));

    w->legenda(false);
    z.vezmi();
    w->most()->stav("bridge");  // a reloaded page gets the flag and the model back
    EXPECT_EQ(z.vezmi(), QStringList({"legenda:0", "nacitaj:vlb3d://app/_model/k1_abc.glb|vlb3d://app/_model/k1_abc.json"}));

    // A model whose entry has its stand-in beside its GLB: the page is told
    // of the stand-in first (a reload brings the model alone).
    QDir().mkpath(cache.path());
    QFile nahlad(cache.filePath("k2_abc.nahlad.glb"));
    ASSERT_TRUE(nahlad.open(QIODevice::WriteOnly));
    nahlad.close();
    w->nacitaj(cache.filePath("k2_abc.glb"), cache.filePath("k2_abc.json"));
    EXPECT_EQ(z.vezmi(), QStringList({"nahlad:vlb3d://app/_model/k2_abc.nahlad.glb",
                                      "nacitaj:vlb3d://app/_model/k2_abc.glb|vlb3d://app/_model/k2_abc.json"}));
    w->most()->stav("bridge");
    EXPECT_EQ(z.vezmi(), QStringList({"legenda:0", "nacitaj:vlb3d://app/_model/k2_abc.glb|vlb3d://app/_model/k2_abc.json"}));
    w->nacitaj(glb, json);
    z.vezmi();

    w->zobraz_vsetko();
    z.vezmi();
    w->most()->stav("ready:5");
    EXPECT_TRUE(z.vezmi().isEmpty());

    w->vyber({"c"});
    w->nacitaj(glb, json);  // a new model forgets the selection
    z.vezmi();
    w->most()->stav("ready:1");
    EXPECT_TRUE(z.vezmi().isEmpty());
    EXPECT_TRUE(w->vyber_ids().isEmpty());

    w->diery();
    w->diery(QVariantMap{{"a", QVariantList{QVariantMap{{"d_mm", 16}}}}});
    w->farbit("trieda");
    EXPECT_EQ(z.vezmi(), QStringList({"diery:0", "diery:1", "farbit:trieda"}));
}

TEST_F(Web3dWidget, WebGlErrorsReloadTwiceThenTheMessageReplacesTheView) {
    QSignalSpy nacitania(w->view(), &QWebEngineView::loadStarted);
    QSignalSpy hotove(w->view(), &QWebEngineView::loadFinished);
    QSignalSpy chyby(w.get(), &v3::Prehliadac3D::chyba);
    ASSERT_TRUE(hotove.wait(20000));  // the initial load
    nacitania.clear();

    // Texts that do not name WebGL change nothing here.
    for (const char* t : {"", "Model sa nepodarilo načítať: a.glb: odpoveď 404", "Web GL"}) w->most()->chyba(t);
    EXPECT_EQ(w->pokusy(), 0);

    w->most()->chyba("WebGL2 nie je dostupné");
    EXPECT_EQ(w->pokusy(), 1);
    ASSERT_TRUE(nacitania.wait(15000)) << "no reload after the first WebGL error";
    w->most()->chyba("context lost (WEBGL)");
    EXPECT_EQ(w->pokusy(), 2);
    EXPECT_TRUE(w->hlaska()->isHidden());

    w->most()->chyba("WebGL context lost");  // the allowance is used up
    EXPECT_EQ(w->pokusy(), 2);
    EXPECT_FALSE(w->hlaska()->isHidden());
    EXPECT_TRUE(w->view()->isHidden());
    EXPECT_EQ(w->hlaska()->text(), v3::Prehliadac3D::text_bez_webgl());
    EXPECT_EQ(chyby.count(), 6);  // every text also reaches the window

    w->most()->stav("bridge");  // a page that connects again brings the view back
    EXPECT_TRUE(w->hlaska()->isHidden());
    EXPECT_FALSE(w->view()->isHidden());
    w->nacitaj(cache.filePath("x.glb"), cache.filePath("x.json"));
    w->most()->chyba("webgl");  // a new model gives no new allowance
    EXPECT_FALSE(w->hlaska()->isHidden());
}

TEST_F(Web3dWidget, ALostRenderProcessReloadsThePageWithinTheSameAllowance) {
    QWebEnginePage* page = w->view()->page();
    QSignalSpy nacitania(w->view(), &QWebEngineView::loadStarted);
    QSignalSpy koniec(page, &QWebEnginePage::renderProcessTerminated);
    ASSERT_TRUE(caka_na_proces(page));
    w->most()->chyba("WebGL context lost");  // one reload used by an error
    EXPECT_EQ(w->pokusy(), 1);
    ASSERT_TRUE(caka_na_proces(page));
    ::kill(static_cast<pid_t>(page->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(koniec.wait(10000)) << "the render process did not end";
    EXPECT_EQ(w->pokusy(), 2);
    nacitania.clear();
    ASSERT_TRUE(nacitania.wait(15000)) << "no reload after the render process was lost";
    ASSERT_TRUE(caka_na_proces(page));
    ::kill(static_cast<pid_t>(page->renderProcessPid()), SIGKILL);  // past the allowance: nothing
    ASSERT_TRUE(koniec.wait(10000));
    EXPECT_EQ(w->pokusy(), 2);
    EXPECT_TRUE(w->hlaska()->isHidden());
}

TEST_F(Web3dWidget, DefaultsAndNavigationStaysOnThePage) {
    EXPECT_EQ(w->app_dir(), QDir::cleanPath(prazdna.path()));
    EXPECT_TRUE(w->legenda_zapnuta());
    EXPECT_FALSE(w->posledny().has_value());
    EXPECT_TRUE(v3::Prehliadac3D::predvoleny_app_dir().endsWith("/viewer3d_app"));
    EXPECT_FALSE(w->view()->acceptDrops());
    const std::pair<const char*, bool> adresy[] = {
        {"vlb3d://app/index.html", true},
        {"vlb3d://app/sub/page.html#x", true},
        {"vlb3d://other/index.html", false},
        {"file:///home/u/model.ifc", false},
        {"https://example.org/", false},
        {"about:blank", false},
    };
    for (const auto& [adresa, ok] : adresy) EXPECT_EQ(v3::Stranka3D::povolena_adresa(QUrl(adresa)), ok) << adresa;

    // A relative cache folder is made absolute.
    v3::Prehliadac3D relativny(prazdna.path(), "rel/cache");
    EXPECT_EQ(relativny.cache_dir(), QDir::cleanPath(QDir::current().absoluteFilePath("rel/cache")));
}

TEST(Web3dTexts, FollowTheProgramsLanguage) {
    const QString sk = v3::Prehliadac3D::text_bez_webgl();
    EXPECT_TRUE(sk.startsWith(QString::fromUtf8("Tento počítač"))) << sk.toStdString();
    // The locale files as they lie in the sources.
    platform::nastav_priecinok_programu(testsupport::source_dir() + QStringLiteral("/app"));
    // The page's bridge in Slovak carries no table: the page's texts stand.
    EXPECT_TRUE(v3::Most().property("texty").toMap().isEmpty());
    platform::ui_preklad::nacitaj(QStringLiteral("en"));
    const QString en = v3::Prehliadac3D::text_bez_webgl();
    const QString en_bez = v3::Prehliadac3D::text_bez_webengine();
    // In English it carries the table the window translates with, for the
    // page's own texts (the legend, the measuring, the section panel).
    const QVariantMap texty = v3::Most().property("texty").toMap();
    platform::ui_preklad::nacitaj(QStringLiteral("sk"));
    platform::nastav_priecinok_programu(QString());
    EXPECT_NE(en, sk);
    EXPECT_TRUE(en.contains("WebGL")) << en.toStdString();
    EXPECT_NE(en_bez, v3::Prehliadac3D::text_bez_webengine());
    for (const auto& [text, preklad] : {std::pair{"Typ profilu", "Section type"},
                                        {"iné", "other"},
                                        {"Skrutky", "Bolts"},
                                        {"Kliknite na druhý bod", "Click the second point"}})
        EXPECT_EQ(texty.value(QString::fromUtf8(text)).toString(), preklad) << text;
}

}  // namespace
