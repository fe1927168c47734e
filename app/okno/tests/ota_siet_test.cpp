// The update check against servers on the loopback interface: the request
// itself, error statuses, a stalled server, the size cap, an untrusted
// certificate and a redirect from https to http.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "app/okno/ota_klient.hpp"
#include "app/okno/viewer_app.hpp"
#include "testsupport/environment.hpp"

namespace ota_siet_test {

using namespace app::okno;

namespace {

// A one-answer HTTP server; with a TLS configuration it speaks HTTPS.
class Server : public QObject {
public:
    QByteArrayList poziadavky;
    QByteArray odpoved;
    bool zadrz = false;
    // Sends the answer and keeps the connection open (a body longer than
    // the answer's Content-Length promises more).
    bool nechaj_otvorene = false;

    explicit Server(const QSslConfiguration* tls = nullptr) {
        if (tls) {
            auto* s = new QSslServer(this);
            s->setSslConfiguration(*tls);
            server_ = s;
        } else {
            server_ = new QTcpServer(this);
        }
        server_->listen(QHostAddress::LocalHost);
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    prijate_[s] += s->readAll();
                    if (!prijate_[s].contains("\r\n\r\n")) return;
                    poziadavky << prijate_[s];
                    if (zadrz) return;
                    s->write(odpoved);
                    if (!nechaj_otvorene) s->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return server_->serverPort(); }

private:
    QTcpServer* server_;
    QHash<QTcpSocket*, QByteArray> prijate_;
};

QByteArray http(int status, const QByteArray& telo, const QByteArray& hlavicky = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(telo.size()) + "\r\n" + hlavicky + "Connection: close\r\n\r\n" + telo;
}

// One check with the real exchange; waits for its delivery. The test main
// switches network use off; these tests talk to the loopback interface only
// and switch it on (no value) unless told otherwise.
OtaVysledok skontroluj(const QString& server, int timeout_ms = 5000,
                       std::optional<QByteArray> bez_siete = std::nullopt) {
    testsupport::ScopedEnv siet("VELBRANT_NO_NETWORK", bez_siete);
    ViewerAktualizacie k(server, 1, QStringLiteral("1.0.0"));
    QObject kontext;
    std::optional<OtaVysledok> vysl;
    k.skontroluj(&kontext, [&vysl](OtaVysledok v) { vysl = std::move(v); }, timeout_ms);
    QElapsedTimer t;
    t.start();
    while (!vysl && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(vysl.has_value()) << "no result delivered";
    return vysl.value_or(OtaChyba{"test", "nic"});
}

QString druh(const OtaVysledok& v) {
    if (auto* c = std::get_if<OtaChyba>(&v)) return c->druh + ": " + c->text;
    return QStringLiteral("ponuka");
}

TEST(OtaSiet, PoziadavkaStatusyAObmedzenie) {
    Server s;
    const QString adresa = QStringLiteral("http://127.0.0.1:%1").arg(s.port());
    s.odpoved = http(200, R"({"available": true, "versionCode": 1})");
    const OtaVysledok ok = skontroluj(adresa + "/");
    ASSERT_EQ(druh(ok), "ponuka");
    EXPECT_TRUE(std::get<OtaPonuka>(ok).dostupna);
    ASSERT_EQ(s.poziadavky.size(), 1);
    const QByteArray& req = s.poziadavky.first();
    EXPECT_TRUE(req.startsWith("GET /app/latest?platform=" + QByteArray(OTA_PLATFORMA) + " HTTP/1.1\r\n")) << req.toStdString();
    EXPECT_TRUE(req.contains("\r\nUser-Agent: Velbrant-Viewer/1.0.0\r\n")) << req.toStdString();
    EXPECT_TRUE(req.contains("\r\nAccept: application/json\r\n")) << req.toStdString();

    // The body of an error status is not looked at.
    s.odpoved = http(404, R"({"available": true, "versionCode": 9})");
    EXPECT_EQ(druh(skontroluj(adresa)), "spojenie: HTTP 404");

    // More than the cap: reading stops at 500000 bytes, and the abort that
    // ends it is no transport failure.
    s.odpoved = http(200, R"({"available": true, "versionCode": 1})" + QByteArray(700000, ' '));
    EXPECT_EQ(druh(skontroluj(adresa)), "ponuka");
}

TEST(OtaSiet, VypnutaSietNeposleNic) {
    Server s;
    const QString adresa = QStringLiteral("http://127.0.0.1:%1").arg(s.port());
    s.odpoved = http(200, R"({"available": true, "versionCode": 1})");
    struct Pripad {
        QByteArray hodnota;
        bool vypnuta;
    };
    for (const Pripad& p : {Pripad{"1", true}, Pripad{"yes", true}, Pripad{"0", false}, Pripad{"", false}}) {
        SCOPED_TRACE(p.hodnota.toStdString());
        const qsizetype pred = s.poziadavky.size();
        const QString v = druh(skontroluj(adresa, 5000, p.hodnota));
        if (p.vypnuta) {
            EXPECT_EQ(v, "vypnute: Sieť je vypnutá (VELBRANT_NO_NETWORK).");
            EXPECT_EQ(s.poziadavky.size(), pred);
        } else {
            EXPECT_EQ(v, "ponuka");
            EXPECT_EQ(s.poziadavky.size(), pred + 1);
        }
    }
    // A replacement exchange is no network use: it still runs.
    testsupport::ScopedEnv siet("VELBRANT_NO_NETWORK", "1");
    int volania = 0;
    ViewerAktualizacie k(adresa, 1, QStringLiteral("1.0.0"), [&volania](const QUrl&, int, std::function<void(Vymena)> h) {
        ++volania;
        h(Vymena{200, R"({"available": true, "versionCode": 1})", {}});
    });
    QObject kontext;
    std::optional<OtaVysledok> vysl;
    k.skontroluj(&kontext, [&vysl](OtaVysledok v) { vysl = std::move(v); });
    for (int i = 0; i < 50 && !vysl; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(volania, 1);
    ASSERT_TRUE(vysl.has_value());
    ASSERT_TRUE(std::holds_alternative<OtaPonuka>(*vysl));
    EXPECT_TRUE(std::get<OtaPonuka>(*vysl).dostupna);
}

// The cap itself: a server that promises 2,000,000 bytes, sends 600,000 and
// then keeps the connection open. The exchange ends at once with exactly the
// first 500000 bytes; a reader that went on would wait for the rest until
// its time-out and fail.
TEST(OtaSiet, CitanieSaZastaviNaLimite) {
    Server s;
    s.nechaj_otvorene = true;
    QByteArray telo;
    telo.reserve(600000);
    for (int i = 0; telo.size() < 600000; ++i) telo += QByteArray::number(i) + ',';
    telo.truncate(600000);
    s.odpoved = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000000\r\n\r\n" + telo;
    QObject kontext;
    std::optional<Vymena> v;
    QElapsedTimer t;
    t.start();
    http_vymena(&kontext, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(s.port())), 15000, QStringLiteral("test"),
                [&v](Vymena x) { v = std::move(x); });
    while (!v && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(v.has_value());
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(v->chyba, QString());
    EXPECT_EQ(v->status, 200);
    ASSERT_EQ(v->telo.size(), kMaxTelo);
    EXPECT_TRUE(v->telo == telo.left(kMaxTelo));
}

TEST(OtaSiet, ZaseknutyServerAOdmietnuteSpojenie) {
    Server s;
    s.zadrz = true;
    const OtaVysledok v = skontroluj(QStringLiteral("http://127.0.0.1:%1").arg(s.port()), 300);
    EXPECT_TRUE(druh(v).startsWith("spojenie: ")) << druh(v).toStdString();
    quint16 volny;
    {
        QTcpServer t;
        t.listen(QHostAddress::LocalHost);
        volny = t.serverPort();
    }
    EXPECT_TRUE(druh(skontroluj(QStringLiteral("http://127.0.0.1:%1").arg(volny))).startsWith("spojenie: "));
}

// A certificate for 127.0.0.1 made with the openssl tool.
struct Certifikat {
    QTemporaryDir d;
    QSslConfiguration tls;
    QSslCertificate cert;
    bool ok = false;
    Certifikat() {
        if (!QSslSocket::supportsSsl()) return;
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1", "-keyout", d.filePath("k.pem"), "-out", d.filePath("c.pem")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return;
        QFile kf(d.filePath("k.pem")), cf(d.filePath("c.pem"));
        if (!kf.open(QIODevice::ReadOnly) || !cf.open(QIODevice::ReadOnly)) return;
        const QSslKey key(kf.readAll(), QSsl::Rsa);
        cert = QSslCertificate(cf.readAll());
        if (key.isNull() || cert.isNull()) return;
        tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        ok = true;
    }
};

TEST(OtaSiet, CertifikatBezDoveryJeChybaSpojenia) {
    Certifikat c;
    if (!c.ok) GTEST_SKIP() << "this machine has no TLS backend for Qt or no openssl tool";
    Server s(&c.tls);
    s.odpoved = http(200, R"({"available": true})");
    const OtaVysledok v = skontroluj(QStringLiteral("https://127.0.0.1:%1").arg(s.port()));
    EXPECT_TRUE(druh(v).startsWith("spojenie: ")) << druh(v).toStdString();
}

TEST(OtaSiet, PresmerovanieZHttpsNaHttpJeOdmietnute) {
    Certifikat c;
    if (!c.ok) GTEST_SKIP() << "this machine has no TLS backend for Qt or no openssl tool";
    // This process trusts the test certificate (as a system store would);
    // verification itself stays on.
    QSslConfiguration pred = QSslConfiguration::defaultConfiguration();
    pred.addCaCertificate(c.cert);
    QSslConfiguration::setDefaultConfiguration(pred);

    Server tls(&c.tls);
    const QString adresa = QStringLiteral("https://127.0.0.1:%1").arg(tls.port());
    tls.odpoved = http(200, R"({"available": true})");
    ASSERT_EQ(druh(skontroluj(adresa)), "ponuka");  // the trusted server answers

    Server obycajny;
    obycajny.odpoved = http(200, R"({"available": true})");
    tls.odpoved = http(302, {}, "Location: http://127.0.0.1:" + QByteArray::number(obycajny.port()) + "/app/latest\r\n");
    const OtaVysledok v = skontroluj(adresa);
    EXPECT_NE(druh(v), "ponuka");
    EXPECT_TRUE(obycajny.poziadavky.isEmpty());
}

}  // namespace

}  // namespace ota_siet_test
