// The checks of the update service's answer, and the client with an
// injected exchange.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QCoreApplication>

#include "app/okno/ota_klient.hpp"
#include "app/verzia.hpp"
#include "app/okno/viewer_app.hpp"

namespace ota_test {

using namespace app::okno;

namespace {

// The channel and the path pattern are written out here as the Windows ones, so the checks of the
// answer give the same results on a system whose own OTA_PLATFORMA differs.
const QString kServer = QStringLiteral("https://ota.test");
const QString kKanal = QStringLiteral("viewer-windows");
const QString kVzor = QStringLiteral(R"(^/app/download/velbrant-viewer-windows-[0-9]{1,9}\.exe$)");

// The installed version code defaults to 5. That decides which checks a row reaches: versionCode 6
// counts as newer and must carry a valid installer path, while 5 or less does not.
OtaVysledok over(int status, const QByteArray& telo, long long kod = 5) {
    return over_odpoved(status, telo, kServer, kod, kKanal, kVzor);
}

// Flattens a result into one string so a single comparison covers both the error's kind and its
// text. An offer gives "ponuka", which has no colon and so cannot be mistaken for an expected
// error.
QString druh_chyby(const OtaVysledok& v) {
    if (auto* c = std::get_if<OtaChyba>(&v)) return c->druh + QStringLiteral(": ") + c->text;
    return QStringLiteral("ponuka");
}

TEST(OtaOdpoved, ChybyKontrol) {
    // This body would pass with status 200, so the 404 row can fail only because of its status.
    const QByteArray dobra = R"({"available": true, "versionCode": 6, "url": "/app/download/velbrant-viewer-windows-6.exe"})";
    // Uncut, this is well-formed JSON slightly longer than kMaxTelo. Cutting it to the cap removes
    // the closing quote and brace, so the row "orezane" shows a body stopped at the cap ending as
    // an invalid answer, not as a shortened offer.
    QByteArray velka = R"({"available": true, "changelog": ")" + QByteArray(500010, 'x') + R"("})";
    struct Pripad {
        const char* nazov;
        int status;
        QByteArray telo;
        const char* ocakavane;
    };
    // The word before the colon tells which stage refused: "spojenie" the status, "odpoved" the
    // body, channel or installer path, "prevod" a number. The two huge codes fail differently:
    // 1e400 does not fit a double and the whole body is refused, while 1e300 is read and then
    // fails as an integer. The row "velkost" uses code 5, which needs no installer path, so the
    // bad size is what gets reported.
    const Pripad pripady[] = {
        {"404", 404, dobra, "spojenie: HTTP 404"},
        {"204", 204, {}, "spojenie: HTTP 204"},
        {"prazdne", 200, {}, "odpoved: Neplatná odpoveď servera."},
        {"zle utf8", 200, "{\"versionName\": \"\xC3\x28\"}", "odpoved: Neplatná odpoveď servera."},
        {"bom", 200, "\xEF\xBB\xBF{}", "odpoved: Neplatná odpoveď servera."},
        {"orezane", 200, velka.left(kMaxTelo), "odpoved: Neplatná odpoveď servera."},
        {"pole", 200, "[1]", "odpoved: Odpoveď patrí inému kanálu."},
        {"retazec", 200, "\"x\"", "odpoved: Odpoveď patrí inému kanálu."},
        {"cislo", 200, "3", "odpoved: Odpoveď patrí inému kanálu."},
        {"iny kanal", 200, R"({"platform": "viewer-mac", "available": true})", "odpoved: Odpoveď patrí inému kanálu."},
        {"null kanal", 200, R"({"platform": null})", "odpoved: Odpoveď patrí inému kanálu."},
        {"bez url", 200, R"({"available": true, "versionCode": 6})", "odpoved: Neplatná adresa inštalátora."},
        {"10 cifier", 200, R"({"available": 1, "versionCode": 6, "url": "/app/download/velbrant-viewer-windows-1234567890.exe"})",
         "odpoved: Neplatná adresa inštalátora."},
        {"exe lf", 200, R"({"available": 1, "versionCode": 6, "url": "/app/download/velbrant-viewer-windows-6.exe\n"})",
         "odpoved: Neplatná adresa inštalátora."},
        {"iny server", 200, R"({"available": 1, "versionCode": 6, "url": "https://evil/app/download/velbrant-viewer-windows-6.exe"})",
         "odpoved: Neplatná adresa inštalátora."},
        {"kod pole", 200, R"({"available": 1, "versionCode": [1]})", "prevod: versionCode: [1]"},
        {"kod 1e400", 200, R"({"available": 1, "versionCode": 1e400})", "odpoved: Neplatná odpoveď servera."},
        {"kod 1e300", 200, R"({"available": 1, "versionCode": 1e300})", "prevod: versionCode: 1e+300"},
        {"kod text", 200, R"({"available": 1, "versionCode": "12a"})", "prevod: versionCode: 12a"},
        {"velkost", 200, R"({"available": 1, "versionCode": 5, "size": "x"})", "prevod: size: x"},
    };
    for (const auto& p : pripady) EXPECT_EQ(druh_chyby(over(p.status, p.telo)), QString::fromUtf8(p.ocakavane)) << p.nazov;
}

TEST(OtaOdpoved, PonukyAPrevodCisel) {
    struct Pripad {
        const char* nazov;
        QByteArray telo;
        bool dostupna;
        bool novsia;
        long long kod;
        const char* url;
        long long velkost;
    };
    // The answer carries only a path; the offer holds it joined to the server's address. Nine
    // digits are the most the pattern accepts, the ten-digit case being refused in the test above.
    const char* instalator = "https://ota.test/app/download/velbrant-viewer-windows-123456789.exe";
    // An answer that is not available leaves code, path and size at their empty values, even when
    // it states versionCode 99. Any non-empty text counts as available, "nie" included. Numbers
    // are converted leniently: " 12 " and 12.9 both give 12, true gives 1, a missing code gives 0
    // and a size of -5 becomes 0.
    const Pripad pripady[] = {
        {"prazdny objekt", "{}", false, false, 0, "", 0},
        {"available false", R"({"available": false, "versionCode": 99})", false, false, 0, "", 0},
        {"available 0", R"({"available": 0, "versionCode": 99})", false, false, 0, "", 0},
        {"available prazdny", R"({"available": "", "versionCode": 99})", false, false, 0, "", 0},
        {"available text", R"({"available": "nie", "platform": "viewer-windows"})", true, false, 0, "", 0},
        // An equal code is not newer, so the path is taken without a check.
        {"rovnaky kod", R"({"available": true, "versionCode": 5, "url": "/../x"})", true, false, 5, "https://ota.test/../x", 0},
        {"9 cifier", R"({"available": true, "versionCode": 6, "url": "/app/download/velbrant-viewer-windows-123456789.exe"})",
         true, true, 6, instalator, 0},
        {"kod s medzerami", R"({"available": true, "versionCode": " 12 ", "url": "/app/download/velbrant-viewer-windows-123456789.exe"})",
         true, true, 12, instalator, 0},
        {"kod 12.9", R"({"available": true, "versionCode": 12.9, "url": "/app/download/velbrant-viewer-windows-123456789.exe"})",
         true, true, 12, instalator, 0},
        {"kod true", R"({"available": true, "versionCode": true})", true, false, 1, "", 0},
        {"velkost zaporna", R"({"available": true, "size": -5})", true, false, 0, "", 0},
        {"velkost 12.5", R"({"available": true, "size": 12.5})", true, false, 0, "", 12},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazov);
        const OtaVysledok v = over(200, p.telo);
        // This must be an ASSERT: std::get below throws when the result holds an error. A failure
        // here also ends the test, so the later rows are not run.
        ASSERT_TRUE(std::holds_alternative<OtaPonuka>(v)) << druh_chyby(v).toStdString();
        const auto& o = std::get<OtaPonuka>(v);
        EXPECT_EQ(o.dostupna, p.dostupna);
        EXPECT_EQ(o.novsia, p.novsia);
        EXPECT_EQ(o.kod, p.kod);
        EXPECT_EQ(o.url, QString::fromLatin1(p.url));
        EXPECT_EQ(o.velkost, p.velkost);
    }
}

TEST(OtaOdpoved, DlzkyVZnakoch) {
    // 50 characters with an astral one: cut to 40 code points.
    QString meno = QString::fromUtf8("😀") + QString(49, u'v');
    // No versionCode is given, so the offer is not newer and the missing installer path does not
    // turn it into an error.
    const QByteArray telo = QByteArray(R"({"available": true, "versionName": ")") + meno.toUtf8() +
                            R"(", "changelog": ")" + QByteArray(4100, 'c') + R"("})";
    const auto o = std::get<OtaPonuka>(over(200, telo));
    // The emoji takes two UTF-16 units, so 40 code points are 41 units of the QString. A cut by
    // QString length would leave only 38 letters after it.
    EXPECT_EQ(o.nazov, QString::fromUtf8("😀") + QString(39, u'v'));
    EXPECT_EQ(o.poznamky.size(), 4000);
    // A name that is not a string is shown in its JSON form.
    EXPECT_EQ(std::get<OtaPonuka>(over(200, R"({"available": 1, "versionName": 2})")).nazov, "2");
}

TEST(OtaOdpoved, PravdivostAPrevod) {
    using J = base::Json;
    // Truth follows Python's rules: null, zero and empty containers are false, but NaN is true,
    // and so is the text "0", because it is not empty.
    EXPECT_FALSE(je_nastavene(J()));
    EXPECT_FALSE(je_nastavene(J(0.0)));
    EXPECT_FALSE(je_nastavene(J::array()));
    EXPECT_FALSE(je_nastavene(J::object()));
    EXPECT_TRUE(je_nastavene(J(std::nan(""))));
    EXPECT_TRUE(je_nastavene(J("0")));
    // A number is cut towards zero, so -7.9 gives -7 and not -8. Text is stricter: a sign and
    // underscores between digits are accepted, but "1.5" is refused although the number 1.5 would
    // be cut.
    EXPECT_EQ(na_int(J(-7.9)), -7);
    EXPECT_EQ(na_int(J("+3")), 3);
    EXPECT_EQ(na_int(J("1_000")), 1000);
    // Both this value, 2^64-1, and 9.3e18 lie above the largest signed 64-bit integer, about
    // 9.22e18. They must give no value instead of wrapping round or overflowing in the cast.
    EXPECT_EQ(na_int(J(18446744073709551615ULL)), std::nullopt);
    EXPECT_EQ(na_int(J(9.3e18)), std::nullopt);
    EXPECT_EQ(na_int(J(std::nan(""))), std::nullopt);
    EXPECT_EQ(na_int(J("1.5")), std::nullopt);
}

TEST(OtaKlient, AdresaADorucenieCezSlucku) {
    // However many slashes end the given address, they are removed, so the joined request address
    // has exactly one before "app".
    for (const char* s : {"https://ota.test", "https://ota.test/", "https://ota.test///"}) {
        ViewerAktualizacie k(QString::fromLatin1(s));
        EXPECT_EQ(k.server(), kServer);
        EXPECT_EQ(k.adresa().toString(), kServer + "/app/latest?platform=" + QString::fromLatin1(app::okno::OTA_PLATFORMA));
    }
    // Without arguments the client describes the running build, taking its code and name from
    // app::verzia.
    ViewerAktualizacie pred;
    EXPECT_EQ(pred.kod(), app::verzia::VIEWER_KOD);
    EXPECT_EQ(pred.nazov(), QString::fromLatin1(app::verzia::VIEWER_VERZIA));

    // A synchronous fake exchange is still delivered through the event loop,
    // exactly once.
    QUrl videna;
    // The fake answers twice from inside the call. If the second answer got through, the count
    // would be 2 and the offer would be replaced by an HTTP 500 error.
    ViewerAktualizacie k(kServer, 0, "1.0.0", [&videna](const QUrl& u, int, std::function<void(Vymena)> hotovo) {
        videna = u;
        hotovo(Vymena{200, R"({"available": true})", {}});
        hotovo(Vymena{500, {}, {}});
    });
    QObject kontext;
    int volania = 0;
    OtaVysledok vysl;
    k.skontroluj(&kontext, [&](OtaVysledok v) {
        ++volania;
        vysl = std::move(v);
    });
    // The fake has already answered by now, yet nothing may have been delivered: a caller can rely
    // on its callback not running before skontroluj returns.
    EXPECT_EQ(volania, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(volania, 1);
    EXPECT_EQ(videna, k.adresa());
    EXPECT_TRUE(std::get<OtaPonuka>(vysl).dostupna);

    // An exchange that throws becomes a failure; a cancelled check and a
    // destroyed context deliver nothing.
    ViewerAktualizacie zla(kServer, 0, "1", [](const QUrl&, int, std::function<void(Vymena)>) {
        // The exception must not escape from skontroluj; it arrives through the event loop as an
        // OtaChyba of the kind "ine".
        throw std::runtime_error("bez siete");
    });
    zla.skontroluj(&kontext, [&](OtaVysledok v) {
        ++volania;
        vysl = std::move(v);
    });
    QCoreApplication::processEvents();
    // The counter runs on through the whole test: one delivery from the first client and one from
    // this failure.
    EXPECT_EQ(volania, 2);
    EXPECT_EQ(std::get<OtaChyba>(vysl).druh, "ine");

    std::function<void(Vymena)> neskor;
    // Keeps the completion function instead of calling it, so the test chooses when the answer
    // arrives. A later check through this client overwrites it.
    ViewerAktualizacie pomala(kServer, 0, "1", [&neskor](const QUrl&, int, std::function<void(Vymena)> h) { neskor = h; });
    pomala.skontroluj(&kontext, [&](OtaVysledok) { ++volania; });
    // The check is cancelled before its answer comes in, so the late call of neskor must have no
    // effect.
    pomala.zrus();
    neskor(Vymena{200, "{}", {}});
    QCoreApplication::processEvents();
    {
        // Here the answer comes first and the context dies before the event loop runs. The order
        // matters: it covers a delivery already under way, whose callback must not run for a
        // destroyed receiver.
        auto kratky = std::make_unique<QObject>();
        pomala.skontroluj(kratky.get(), [&](OtaVysledok) { ++volania; });
        neskor(Vymena{200, "{}", {}});
        kratky.reset();
    }
    QCoreApplication::processEvents();
    // Still 2: neither the cancelled check nor the one with the dead context reached its callback.
    EXPECT_EQ(volania, 2);
}

}  // namespace

}  // namespace ota_test
