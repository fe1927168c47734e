#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QTemporaryDir>

#include "app/ui_reklama.hpp"
#include "app/ui_tema.hpp"
#include "platform/ui_preklad.hpp"

namespace rk = app::ui_reklama;
namespace tema = app::ui_tema;

namespace reklama_test {

namespace {

using namespace Qt::StringLiterals;

class Reklama : public ::testing::Test {
protected:
    std::vector<QUrl> opened;
    void SetUp() override {
        rk::nastav_otvarac([this](const QUrl& u) { opened.push_back(u); });
        tema::AKTIVNA() = QStringLiteral("light");
    }
    void TearDown() override {
        rk::nastav_otvarac({});
        tema::AKTIVNA().reset();
    }
    QString logo() const { return QDir(tema::priecinok_programu()).filePath("assets/logo.png"); }
};

TEST_F(Reklama, LinksAndProductList) {
    EXPECT_TRUE(rk::ODKAZ.startsWith("https://"));
    EXPECT_FALSE(rk::ODKAZ.endsWith('/'));
    EXPECT_TRUE(rk::ODKAZ_CONVERTER_UTM.endsWith("/?utm_source=viewer&utm_medium=app&utm_campaign=converter"));
    EXPECT_EQ(rk::ODKAZ_VELBRANT_UTM, rk::ODKAZ + "/?utm_source=viewer&utm_medium=app&utm_campaign=velbrant");
    EXPECT_EQ(rk::ODKAZ_NESTING_UTM, rk::ODKAZ + "/?utm_source=viewer&utm_medium=app&utm_campaign=nesting");

    const QString expected =
        u"<p><b>Produkty Velbrant pre výrobu oceľových konštrukcií:</b></p><ul>"_s +
        "<li><b><a href=\"" + rk::ODKAZ_CONVERTER_UTM +
        u"\">Velbrant Converter</a></b> — Prevod DXF / IFC / STEP → NC1, STEP, IGES, DXF</li>"_s +
        "<li><b><a href=\"" + rk::ODKAZ_VELBRANT_UTM +
        u"\">Velbrant (píla)</a></b> — Optimalizácia rezania profilov a sklad zvyškov</li>"_s +
        "<li><b><a href=\"" + rk::ODKAZ_NESTING_UTM +
        u"\">Velbrant Nesting</a></b> — Rozkladanie plechov na tabule pre laser a plazmu</li>"_s + "</ul>";
    EXPECT_EQ(rk::produkty_html(), expected);

    rk::otvor_converter_web();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(rk::ODKAZ_CONVERTER_UTM));
}

TEST_F(Reklama, TranslatedProductList) {
    ASSERT_EQ(platform::ui_preklad::nacitaj(QStringLiteral("en")), "en");
    const QString html = rk::produkty_html();
    EXPECT_TRUE(html.startsWith("<p><b>Velbrant products for steel fabrication:</b></p><ul>"));
    EXPECT_TRUE(html.contains(u"\">Velbrant (saw)</a></b> — Optimised cutting"_s));
    platform::ui_preklad::nacitaj(QStringLiteral("sk"));
}

TEST_F(Reklama, StripFollowsTheTheme) {
    rk::PruhProduktovViewer strip(logo());
    EXPECT_EQ(strip.objectName(), "PruhProduktovViewer");
    ASSERT_NE(strip.logo->pixmap().isNull(), true);
    EXPECT_EQ(strip.logo->pixmap().height(), 24);
    EXPECT_EQ(strip.nadpis->text(), "<b>Rodina Velbrant</b>");
    ASSERT_EQ(strip._odkazy.size(), 3u);
    const auto& first = strip._odkazy[0];
    EXPECT_EQ(first.lbl->toolTip(), rk::ODKAZ_CONVERTER_UTM);
    EXPECT_TRUE(first.lbl->openExternalLinks());
    EXPECT_TRUE(first.lbl->wordWrap());
    EXPECT_EQ(first.lbl->text(), "<a href=\"" + rk::ODKAZ_CONVERTER_UTM +
                                     u"\" style=\"color:#0b5ed7;text-decoration:none\"><b>Velbrant Converter</b></a>" u"<br><small>Prevod DXF / IFC / STEP → NC1, STEP, IGES, DXF</small>"_s);
    EXPECT_EQ(strip.styleSheet(), "QFrame#PruhProduktovViewer{background:#E8F0F9;border:1px solid #9BB9DA;"
                                  "border-radius:6px}QLabel{color:#242830;background:transparent;border:none}");

    tema::AKTIVNA() = QStringLiteral("dark");
    strip.styl_temy();
    strip.styl_temy();
    EXPECT_EQ(strip.styleSheet(), "QFrame#PruhProduktovViewer{background:#13233a;border:1px solid #2f5a8a;"
                                  "border-radius:6px}QLabel{color:#e2e8f0;background:transparent;border:none}");
    EXPECT_TRUE(first.lbl->text().contains("color:#7cc4ff;"));
    EXPECT_EQ(first.lbl->text().count("Velbrant Converter"), 1);  // rewritten, not appended
    EXPECT_EQ(strip.findChildren<QLabel*>().size(), 5);           // logo, heading, three products

    // Without a logo file the row keeps an empty label.
    rk::PruhProduktovViewer bare(QStringLiteral("/nonexistent/logo.png"));
    EXPECT_TRUE(bare.logo->pixmap().isNull());
    EXPECT_EQ(bare._odkazy.size(), 3u);
}

TEST_F(Reklama, CardRotatesAndOpensTheSiteOnALeftClick) {
    rk::ReklamaVelbrant card(logo());
    EXPECT_EQ(card.objectName(), "ReklamaVelbrant");
    EXPECT_EQ(card.toolTip(), rk::ODKAZ);
    EXPECT_EQ(card.nazov->text(), "<b>Velbrant</b>");
    EXPECT_EQ(card.zavri->text(), u"×"_s);
    EXPECT_EQ(card.logo->pixmap().height(), 28);
    EXPECT_EQ(card._casovac->interval(), 12000);
    EXPECT_TRUE(card._casovac->isActive());
    const QStringList& vety = rk::VETY();
    EXPECT_EQ(card.text->text(), vety[0]);
    const QString host = QString(rk::ODKAZ).remove("https://");
    EXPECT_EQ(card.odkaz->text(), "<b>Viac na " + host + u" →</b>"_s);
    card._dalsia();
    EXPECT_EQ(card.text->text(), vety[1]);
    card._dalsia();
    EXPECT_EQ(card.text->text(), vety[2]);
    card._dalsia();
    EXPECT_EQ(card.text->text(), vety[0]);
    EXPECT_EQ(card.styleSheet(), "QFrame#ReklamaVelbrant{background:#E8F0F9;border:1px solid #9BB9DA;"
                                 "border-radius:6px}QLabel{color:#242830;background:transparent;border:none}"
                                 "QPushButton{background:transparent;border:none;color:#242830;font-weight:bold}");
    EXPECT_EQ(card.odkaz->styleSheet(), "color:#1568B8;background:transparent");
    tema::AKTIVNA() = QStringLiteral("dark");
    card.styl_temy();
    EXPECT_EQ(card.odkaz->styleSheet(), "color:#8FCBEF;background:transparent");

    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(&card, &e);
    }
    EXPECT_TRUE(opened.empty());
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&card, &left);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(rk::ODKAZ));

    card.show();
    card.zavri->click();
    EXPECT_TRUE(card.isHidden());
    EXPECT_EQ(opened.size(), 1u);  // the close button opens nothing
}

TEST(QtKompat, MousePosition) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1.5, 2.25), QPointF(10, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(app::qt_kompat::poloha_mysi(&e), QPointF(1.5, 2.25));
    QWheelEvent w(QPointF(3.5, 4), QPointF(0, 0), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    EXPECT_EQ(app::qt_kompat::poloha_mysi(&w), QPointF(3.5, 4));
    EXPECT_STREQ(app::qt_kompat::API, "qt6");
}

}  // namespace

}  // namespace reklama_test
