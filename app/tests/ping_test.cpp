#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "app/ping_viewer.hpp"
#include "app/ping_viewer_detail.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "testsupport/environment.hpp"

namespace ping = app::ping_viewer;
using base::Json;

namespace {


const QString kId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString kId2 = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");

// The InstallId store, in memory.
struct MemRegistry : platform::RegistryStore {
    std::optional<QString> value;
    bool writable = true;
    int writes = 0;
    std::optional<QString> read(const QString& name) override {
        EXPECT_EQ(name, "InstallId");
        return value;
    }
    bool write(const QString& name, const QString& v) override {
        EXPECT_EQ(name, "InstallId");
        ++writes;
        if (!writable) return false;
        value = v;
        return true;
    }
};

class Ping : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MemRegistry reg;
    QString state;
    std::vector<std::pair<QString, Json>> sent;
    bool reachable = true;

    void SetUp() override { state = dir.filePath("Velbrant Viewer/ping.json"); }

    ping::Moznosti opts(double teraz) {
        ping::Moznosti m;
        m.teraz = teraz;
        m.cesta = state;
        m.registry = &reg;
        m.posli = [this](const QString& url, const QByteArray& body) {
            sent.emplace_back(url, base::parse_json(std::string_view(body.constData(), size_t(body.size()))));
            return reachable;
        };
        return m;
    }
    QStringList run(double teraz) { return ping::odosli_start("1.0.0", QString(), opts(teraz)); }
    Json read_state() { return ping::_stav(state); }
    void write_state(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(state).absolutePath());
        base::atomic_write(state, bytes);
    }
    QStringList events() {
        QStringList out;
        for (const auto& [url, body] : sent) out.append(QString::fromStdString(body["event"].get<std::string>()));
        return out;
    }
    QString sent_id(size_t i) { return QString::fromStdString(sent.at(i).second["install_id"].get<std::string>()); }
};

constexpr double T0 = 1.7e9;

TEST_F(Ping, FirstStartThenQuietForADay) {
    EXPECT_EQ(run(T0), (QStringList{"first_run", "start"}));
    ASSERT_TRUE(reg.value.has_value());
    const QString iid = *reg.value;
    EXPECT_TRUE(ping::_platne_id(iid));
    EXPECT_EQ(iid, iid.toLower());
    EXPECT_EQ(sent_id(0), iid);
    EXPECT_EQ(sent[0].first, ping::SERVER() + "/converter/ping");
    Json d = read_state();
    EXPECT_EQ(d["install_id"], iid.toStdString());
    EXPECT_EQ(d["first_run_ok"], true);
    EXPECT_EQ(d["start_ts"].get<double>(), T0);
    EXPECT_FALSE(QFile::exists(state + ".tmp"));

    // Ten minutes later nothing is sent and nothing written.
    const QByteArray before = base::read_bytes(state);
    sent.clear();
    EXPECT_TRUE(run(T0 + 600).isEmpty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(base::read_bytes(state), before);

    // Exactly one period later "start" goes again.
    EXPECT_TRUE(run(T0 + ping::PERIODA_S - 0.001).isEmpty());
    EXPECT_EQ(run(T0 + ping::PERIODA_S), QStringList{"start"});
    EXPECT_EQ(read_state()["start_ts"].get<double>(), T0 + ping::PERIODA_S);
    EXPECT_EQ(sent_id(0), iid);
}

TEST_F(Ping, StartTimeInTheFuture) {
    write_state(QByteArray("{\"first_run_ok\": true, \"start_ts\": ") + QByteArray::number(T0 + 1000, 'f', 1) +
                ", \"install_id\": \"" + kId.toUtf8() + "\"}");
    EXPECT_TRUE(run(T0 + ping::PERIODA_S).isEmpty());
    EXPECT_EQ(run(T0 + 1000 + ping::PERIODA_S), QStringList{"start"});
}

TEST_F(Ping, UnreachableServiceKeepsTheNewIdAndRetries) {
    reachable = false;
    EXPECT_TRUE(run(T0).isEmpty());
    EXPECT_EQ(events(), (QStringList{"first_run", "start"}));
    ASSERT_TRUE(reg.value.has_value());
    Json d = read_state();
    EXPECT_EQ(d["install_id"], reg.value->toStdString());
    EXPECT_FALSE(d.contains("first_run_ok"));
    EXPECT_FALSE(d.contains("start_ts"));

    reachable = true;
    sent.clear();
    reg.value.reset();  // the state file's id is used and copied back
    EXPECT_EQ(run(T0 + 5), (QStringList{"first_run", "start"}));
    EXPECT_EQ(sent_id(0), QString::fromStdString(d["install_id"].get<std::string>()));
    EXPECT_EQ(reg.value, QString::fromStdString(d["install_id"].get<std::string>()));
}

TEST_F(Ping, WhichIdIsSent) {
    const struct {
        const char* name;
        std::optional<QString> registry;
        QByteArray state;
        QString expected;    // empty: a new one
        bool registry_written;
    } cases[] = {
        {"registry upper case with blanks", "  " + kId.toUpper() + "\t", "{}", kId, false},
        {"registry and state differ", kId, "{\"install_id\": \"" + kId2.toUtf8() + "\"}", kId, false},
        {"registry invalid, state valid", QStringLiteral("{") + kId + "}", "{\"install_id\": \"" + kId2.toUpper().toUtf8() + "\"}", kId2, true},
        {"state id with a blank is not trimmed", std::nullopt, "{\"install_id\": \" " + kId2.toUtf8() + "\"}", QString(), true},
        {"state id not a text", std::nullopt, "{\"install_id\": 12}", QString(), true},
        {"nil id is valid", QStringLiteral("00000000-0000-0000-0000-000000000000"), "{}",
         QStringLiteral("00000000-0000-0000-0000-000000000000"), false},
        {"state is a list", std::nullopt, "[\"" + kId2.toUtf8() + "\"]", QString(), true},
        {"state is damaged", std::nullopt, "{\"install_id\": \"" + kId2.toUtf8(), QString(), true},
        {"state with a byte-order mark", std::nullopt, "\xef\xbb\xbf{\"install_id\": \"" + kId2.toUtf8() + "\"}", QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reg = MemRegistry{};
        reg.value = c.registry;
        sent.clear();
        write_state(c.state);
        EXPECT_EQ(run(T0), (QStringList{"first_run", "start"}));
        const QString iid = sent_id(0);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(iid, c.expected);
        } else {
            EXPECT_TRUE(ping::_platne_id(iid) && iid != kId2);
        }
        EXPECT_EQ(sent_id(1), iid);
        EXPECT_EQ(reg.writes, c.registry_written ? 1 : 0);
        EXPECT_EQ(read_state()["install_id"], iid.toStdString());
    }
}

TEST_F(Ping, StoredFlagsAndTimes) {
    const struct {
        const char* first_run_ok;
        bool sends_first_run;
    } flags[] = {{"false", true}, {"null", true}, {"0", true},     {"0.0", true},      {"\"\"", true},
                 {"[]", true},    {"{}", true},   {"true", false}, {"1", false},       {"\"x\"", false},
                 {"[0]", false},  {"{\"a\": 1}", false}};
    for (const auto& f : flags) {
        sent.clear();
        write_state(QByteArray("{\"first_run_ok\": ") + f.first_run_ok + ", \"start_ts\": " +
                    QByteArray::number(T0, 'f', 1) + "}");
        run(T0 + 1);
        EXPECT_EQ(events(), f.sends_first_run ? QStringList{"first_run"} : QStringList{}) << f.first_run_ok;
    }

    // The stored time of the last start: empty values count as 0, true as 1,
    // a numeric text as its value; anything unreadable counts as 0 too, so
    // the file heals with the next delivered start.
    const struct {
        const char* start_ts;
        double now;
        bool sends_start;
    } times[] = {
        {"false", 100000, true},    {"null", 100000, true},       {"0", 100000, true},
        {"\"\"", 100000, true},     {"[]", 100000, true},         {"{}", 100000, true},
        {"true", 86401, true},      {"true", 86400.5, false},     {"\"12345\"", 12345 + 86400, true},
        {"\" 12345 \"", 12345 + 86399, false}, {"\"abc\"", 100000, true}, {"[1]", 100000, true},
        {"{\"a\": 1}", 100000, true}, {"\"nan\"", 100000, true},   {"\"inf\"", 100000, true},
    };
    for (const auto& t : times) {
        SCOPED_TRACE(t.start_ts);
        sent.clear();
        write_state(QByteArray("{\"first_run_ok\": false, \"install_id\": \"") + kId.toUtf8() + "\", \"start_ts\": " +
                    t.start_ts + ", \"other\": [1, 2]}");
        const QStringList got = run(t.now);
        EXPECT_EQ(got, t.sends_start ? (QStringList{"first_run", "start"}) : QStringList{"first_run"});
        const Json d = read_state();
        EXPECT_EQ(d["first_run_ok"], true);
        EXPECT_EQ(d["other"], Json::parse("[1, 2]"));  // unknown keys are kept
        if (t.sends_start) {
            EXPECT_EQ(d["start_ts"].get<double>(), t.now);
        }
    }
}

TEST_F(Ping, StateFileWriting) {
    // A stale temporary file is replaced.
    QDir().mkpath(QFileInfo(state).absolutePath());
    base::atomic_write(state + ".tmp", "garbage");
    EXPECT_EQ(run(T0).size(), 2);
    EXPECT_FALSE(QFile::exists(state + ".tmp"));
    EXPECT_EQ(read_state()["first_run_ok"], true);

    // An unwritable folder is ignored: the events go, nothing is stored.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    state = dir.filePath("file/Velbrant Viewer/ping.json");
    sent.clear();
    EXPECT_EQ(run(T0), (QStringList{"first_run", "start"}));
    EXPECT_FALSE(QFile::exists(state));
}

TEST_F(Ping, RequestBody) {
    run(T0);
    ASSERT_EQ(sent.size(), 2u);
    const QByteArray body = ping::_telo("first_run", kId, "1.0.0", "");
    const std::string os = ping::_os().toStdString();
    EXPECT_EQ(body.toStdString(), "{\"event\": \"first_run\", \"product\": \"viewer\", \"install_id\": \"" +
                                      kId.toStdString() + "\", \"version\": \"1.0.0\", \"lang\": \"\", \"os\": \"" +
                                      os + "\"}");
    EXPECT_EQ(sent[1].second["lang"], "");
    const QStringList keys = [&] {
        QStringList k;
        for (auto it = sent[1].second.begin(); it != sent[1].second.end(); ++it) k.append(QString::fromStdString(it.key()));
        return k;
    }();
    EXPECT_EQ(keys, (QStringList{"event", "product", "install_id", "version", "lang", "os"}));
    EXPECT_EQ(ping::_os("winnt", "10.0.19045"), "Windows 10.0.19045");
    EXPECT_EQ(ping::_os("linux", "6.1.0-18-amd64"), "Linux 6.1.0-18-amd64");
    EXPECT_EQ(ping::_os("winnt", QString(100, '9')), "Windows " + QString(52, '9'));
    EXPECT_EQ(ping::_os("winnt", QString(100, QChar(0x00e9))).size(), 60);
}

TEST(PingIds, Validity) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true}, {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"00000000-0000-0000-0000-000000000000", true}, {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},   {"urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false}, {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"", false},                                   {" 0f8fad5b-d9cb-469f-a165-70867728950e", false},
        {"0f8fad5b-d9cb-469f-a165_70867728950e", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ping::_platne_id(base::to_q(c.text)), c.valid) << c.text;
    EXPECT_FALSE(ping::_platne_id(Json(12)));
    EXPECT_TRUE(ping::_platne_id(Json("0f8fad5b-d9cb-469f-a165-70867728950e")));
}

TEST(PingStart, DevelopmentBuildSendsNothing) {
    EXPECT_FALSE(ping::zbalene());
    bool called = false;
    ping::Moznosti m;
    m.posli = [&](const QString&, const QByteArray&) { return called = true; };
    EXPECT_TRUE(ping::spusti_na_pozadi("1.0.0", QString(), false, m).isNull());
    QThread::msleep(50);
    EXPECT_FALSE(called);
}

// A minimal HTTP server on the loopback interface that records requests
// and answers with a fixed status (or not at all).
class LoopbackServer : public QObject {
public:
    int status = 200;
    bool answer = true;
    struct Request {
        QByteArray head;
        QByteArray body;
    };
    std::vector<Request> requests;

    LoopbackServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { on_data(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }

private:
    void on_data(QTcpSocket* s) {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buf.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buf.size() < end + 4 + length) return;
        requests.push_back({head, buf.mid(end + 4, length)});
        buf.clear();
        if (!answer) return;
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        s->disconnectFromHost();
    }
    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

// The test main switches network use off; these tests talk to the loopback
// interface only.
struct SietZapnuta {
    testsupport::ScopedEnv env{"VELBRANT_NO_NETWORK", std::nullopt};
};

TEST(PingHttp, NothingIsSentWithTheNetworkSwitchedOff) {
    LoopbackServer server;
    testsupport::ScopedEnv siet("VELBRANT_NO_NETWORK", "1");
    QTemporaryDir dir;
    MemRegistry reg;
    ping::Moznosti m;
    m.server = server.url();
    m.cesta = dir.filePath("ping.json");
    m.registry = &reg;
    EXPECT_TRUE(ping::spusti_na_pozadi("1.0.0", QString(), true, m).isNull());
    EXPECT_TRUE(ping::odosli_start("1.0.0", QString(), m).isEmpty());
    EXPECT_FALSE(ping::_posli_http(server.url() + "/converter/ping", "{}"));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(server.requests.empty());
    // No installation id was made or kept for a notice that was never sent.
    EXPECT_FALSE(QFileInfo::exists(m.cesta));
    EXPECT_EQ(reg.writes, 0);
    // A replacement sender is no network use: it still runs.
    bool called = false;
    m.posli = [&](const QString&, const QByteArray&) { return called = true; };
    EXPECT_EQ(ping::odosli_start("1.0.0", QString(), m), QStringList({"first_run", "start"}));
    EXPECT_TRUE(called);
}

TEST(PingHttp, StatusDecidesDelivery) {
    const SietZapnuta siet;
    LoopbackServer server;
    const QByteArray body = ping::_telo("start", kId, "1.0.0", "");
    for (const auto& [status, delivered] : {std::pair{200, true}, std::pair{204, true}, std::pair{299, true},
                                            std::pair{404, false}, std::pair{500, false}}) {
        server.status = status;
        EXPECT_EQ(ping::_posli_http(server.url() + "/converter/ping", body), delivered) << status;
    }
    ASSERT_EQ(server.requests.size(), 5u);
    const QByteArray head = server.requests[0].head;
    EXPECT_TRUE(head.startsWith("POST /converter/ping HTTP/1.1")) << head.toStdString();
    EXPECT_TRUE(head.toLower().contains("content-type: application/json"));
    EXPECT_EQ(server.requests[0].body, body);
}

TEST(PingHttp, FailuresAreNotDeliveries) {
    const SietZapnuta siet;
    LoopbackServer server;
    // TLS is required of an https address; a plain server does not pass.
    EXPECT_FALSE(ping::_posli_http(QStringLiteral("https://127.0.0.1:%1/converter/ping").arg(server.port()), "{}"));
    // Nothing listens.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(ping::_posli_http(QStringLiteral("http://127.0.0.1:%1/converter/ping").arg(port), "{}"));
    // No answer: the time-out ends the wait.
    server.answer = false;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ping::_posli_http(server.url() + "/converter/ping", "{}"));
    // Ended by the time-out: not before it, and not at ten times it.
    EXPECT_LT(timer.elapsed(), 10 * 1000 * ping::TIMEOUT_S);
    EXPECT_GE(timer.elapsed(), 2500);
}

TEST(PingHttp, BackgroundRunAgainstALoopbackService) {
    const SietZapnuta siet;
    LoopbackServer server;
    QTemporaryDir dir;
    MemRegistry reg;
    ping::Moznosti m;
    m.server = server.url();
    m.cesta = dir.filePath("ping.json");
    m.registry = &reg;
    QPointer<ping::PingVlakno> t = ping::spusti_na_pozadi("1.0.0", QString(), true, m);
    ASSERT_FALSE(t.isNull());
    EXPECT_EQ(t->objectName(), "ping_viewer");
    QElapsedTimer timer;
    timer.start();
    while (!t.isNull() && !t->isFinished() && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(t.isNull() || t->isFinished());
    ASSERT_EQ(server.requests.size(), 2u);
    const Json first = base::parse_json(server.requests[0].body.toStdString());
    EXPECT_EQ(first["event"], "first_run");
    EXPECT_EQ(base::parse_json(server.requests[1].body.toStdString())["event"], "start");
    EXPECT_EQ(ping::_stav(m.cesta)["install_id"], first["install_id"]);
    EXPECT_EQ(reg.value, QString::fromStdString(first["install_id"].get<std::string>()));
    // The thread removes itself once it has finished.
    for (int i = 0; i < 20 && !t.isNull(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(t.isNull());
}

TEST(PingHttp, ARunningRequestStopsWhenAsked) {
    const SietZapnuta siet;
    LoopbackServer server;
    server.answer = false;
    QTemporaryDir dir;
    MemRegistry reg;
    ping::Moznosti m;
    m.server = server.url();
    m.cesta = dir.filePath("ping.json");
    m.registry = &reg;
    ping::PingVlakno t("1.0.0", QString(), m);
    t.start();
    QElapsedTimer timer;
    timer.start();
    while (server.requests.empty() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.zrus();
    EXPECT_TRUE(t.wait(QDeadlineTimer(1500)));
    EXPECT_TRUE(t.vysledok().isEmpty());
}

}  // namespace
