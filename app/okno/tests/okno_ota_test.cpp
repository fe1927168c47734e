// The update offer: outcomes by kind and by who asked, the offer's text
// and button, one check at a time, and a window closed or destroyed while a
// check runs.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/ui_tema.hpp"
#include "testsupport/environment.hpp"

namespace okno_ota_test {

using namespace okno_test;

namespace {

std::shared_ptr<ViewerAktualizacie> klient(Vymena v) {
    return std::make_shared<ViewerAktualizacie>(QStringLiteral("https://ota.test"), 5, QStringLiteral("1.0.0"),
                                                [v](const QUrl&, int, std::function<void(Vymena)> h) { h(v); });
}

class OknoOta : public ::testing::Test {
protected:
    Falosne f;
    std::unique_ptr<ViewerOkno> w = std::make_unique<ViewerOkno>(QString(), f.sluzby());
    void cakaj() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(OknoOta, VysledkyPodlaDruhuAKtoSaPytal) {
    const QByteArray novsia = R"({"available": true, "versionCode": 7, "url": "/app/download/velbrant-)" +
                              QByteArray(OTA_PLATFORMA) +
                              (QByteArray(OTA_PLATFORMA).endsWith("windows") ? "-7.exe\"}" : "-7.tar.gz\"}");
    const QString kontakt = "Server s aktualizáciami sa nepodarilo kontaktovať. Skúste to znova neskôr.";
    const QString najnovsia = "Používate najnovšiu verziu (1.0.0).";
    const QString ponuka = "Je dostupná nová verzia 7 (máte 1.0.0).";
    struct Pripad {
        const char* nazov;
        Vymena v;
        bool rucne;
        QString druh;  // the box shown, empty: none
        QString text;
    };
    const Pripad pripady[] = {
        {"chyba rucne", {500, {}, {}}, true, "oznam", kontakt},
        {"chyba spojenia rucne", {0, {}, "Connection refused"}, true, "oznam", kontakt},
        {"chyba sama", {500, {}, {}}, false, "", ""},
        {"rovnaka rucne", {200, R"({"available": true, "versionCode": 5})", {}}, true, "oznam", najnovsia},
        {"nic rucne", {200, "{}", {}}, true, "oznam", najnovsia},
        {"rovnaka sama", {200, R"({"available": true, "versionCode": 5})", {}}, false, "", ""},
        {"novsia sama", {200, novsia, {}}, false, "ponuka", ponuka},
        {"novsia rucne", {200, novsia, {}}, true, "ponuka", ponuka},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        f.ui->okna.clear();
        w->skontroluj_aktualizacie(c.rucne, klient(c.v));
        EXPECT_TRUE(w->_ota_bezi);
        cakaj();
        EXPECT_FALSE(w->_ota_bezi);
        if (c.druh.isEmpty()) {
            EXPECT_TRUE(f.ui->okna.empty());
            continue;
        }
        ASSERT_EQ(f.ui->okna.size(), 1u);
        EXPECT_EQ(f.ui->okna[0].druh, c.druh);
        EXPECT_EQ(f.ui->okna[0].titul, c.druh == "ponuka" ? "Aktualizácia — Velbrant Viewer" : "Aktualizácie");
        EXPECT_EQ(f.ui->okna[0].text, c.text);
    }
    EXPECT_TRUE(f.ui->otvorene.empty());  // "Neskôr" opens nothing
}

// With network use switched off the real client sends nothing, and a check
// the user asked for says why instead of blaming the server.
TEST_F(OknoOta, VypnutaSietJeJasnaSprava) {
    testsupport::ScopedEnv siet("VELBRANT_NO_NETWORK", "1");
    for (const bool rucne : {true, false}) {
        SCOPED_TRACE(rucne);
        f.ui->okna.clear();
        w->skontroluj_aktualizacie(rucne, std::make_shared<ViewerAktualizacie>(QStringLiteral("https://ota.test"), 5,
                                                                                QStringLiteral("1.0.0")));
        cakaj();
        EXPECT_FALSE(w->_ota_bezi);
        if (!rucne) {
            EXPECT_TRUE(f.ui->okna.empty());
            continue;
        }
        ASSERT_EQ(f.ui->okna.size(), 1u);
        EXPECT_EQ(f.ui->okna[0].druh, "oznam");
        EXPECT_EQ(f.ui->okna[0].text,
                  "Kontrola aktualizácií je vypnutá: program nesmie používať sieť (VELBRANT_NO_NETWORK).");
    }
}

TEST_F(OknoOta, StiahnutOtvoriPresnuAdresu) {
    const QByteArray telo = R"({"available": true, "versionCode": 9, "versionName": "2.0", "changelog": "<a href='https://x'>klik</a>\n", "url": "/app/download/velbrant-)" +
                            QByteArray(OTA_PLATFORMA) +
                            (QByteArray(OTA_PLATFORMA).endsWith("windows") ? "-9.exe\"}" : "-9.tar.gz\"}");
    f.ui->odpoved = true;
    w->skontroluj_aktualizacie(false, klient({200, telo, {}}));
    cakaj();
    ASSERT_EQ(f.ui->okna.size(), 1u);
    EXPECT_EQ(f.ui->okna[0].text, "Je dostupná nová verzia 2.0 (máte 1.0.0).\n\n<a href='https://x'>klik</a>");
    ASSERT_EQ(f.ui->otvorene.size(), 1u);
    const QString pripona =
        QByteArray(OTA_PLATFORMA).endsWith("windows") ? QStringLiteral("-9.exe") : QStringLiteral("-9.tar.gz");
    EXPECT_EQ(f.ui->otvorene[0].toString(),
              QStringLiteral("https://ota.test/app/download/velbrant-") + QString::fromLatin1(OTA_PLATFORMA) + pripona);
}

TEST_F(OknoOta, JednaKontrolaNaraz) {
    int volania = 0;
    std::function<void(Vymena)> neskor;
    auto pomaly = std::make_shared<ViewerAktualizacie>(
        QStringLiteral("https://ota.test"), 5, QStringLiteral("1.0.0"),
        [&](const QUrl&, int, std::function<void(Vymena)> h) {
            ++volania;
            neskor = h;
        });
    w->skontroluj_aktualizacie(true, pomaly);
    w->skontroluj_aktualizacie(true, pomaly);
    w->skontroluj_aktualizacie(true);
    EXPECT_EQ(volania, 1);
    neskor({200, "{}", {}});
    cakaj();
    EXPECT_FALSE(w->_ota_bezi);
    EXPECT_EQ(f.ui->okna.size(), 1u);
    w->skontroluj_aktualizacie(true, pomaly);
    EXPECT_EQ(volania, 2);

    // Closing the window ends the check: nothing is shown afterwards.
    w->close();
    EXPECT_FALSE(w->_ota_bezi);
    neskor({200, "{}", {}});
    cakaj();
    EXPECT_EQ(f.ui->okna.size(), 1u);

    // A window destroyed while a check runs gets nothing delivered.
    w->skontroluj_aktualizacie(true, pomaly);
    w.reset();
    neskor({200, "{}", {}});
    cakaj();
    EXPECT_EQ(f.ui->okna.size(), 1u);
}

// The program's own dialogs show the server's texts as plain text.
TEST(QtUiHost, PonukaJeObycajnyText) {
    auto ui = predvolene_sluzby().ui;
    std::vector<Qt::TextFormat> formaty;
    QTimer t;
    t.setInterval(30);
    QObject::connect(&t, &QTimer::timeout, [&formaty] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        formaty.push_back(box->textFormat());
        QAbstractButton* ciel = box->buttons().value(0);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::RejectRole) ciel = b;
        if (ciel) ciel->click();
        else box->reject();
    });
    t.start();
    EXPECT_FALSE(ui->ponukni(nullptr, "t", "<a href='https://x'>klik</a>", "Stiahnuť aktualizáciu", "Neskôr"));
    ui->oznam(nullptr, "t", "<b>x</b>");
    EXPECT_EQ(formaty, (std::vector<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

}  // namespace

}  // namespace okno_ota_test
