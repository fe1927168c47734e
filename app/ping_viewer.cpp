#include "app/ping_viewer.hpp"
#include "app/ping_viewer_detail.hpp"

#include <chrono>
#include <filesystem>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

#include "app/siet.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "platform/paths.hpp"

#ifndef VELBRANT_SERVICE_URL
#define VELBRANT_SERVICE_URL "https://api.velbrant.example"
#endif

namespace app::ping_viewer {

namespace {

std::filesystem::path fs_path(const QString& s) {
#ifdef _WIN32
    return std::filesystem::path(s.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(s).toStdString());
#endif
}

QString env_nonempty(const char* name) { return qEnvironmentVariable(name); }

double now_s() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1e6;
}

// Python's truthiness of a JSON value.
bool truthy(const base::Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) return !v.get<std::string>().empty();
    return !v.empty();
}

// The stored time of the last delivered "start" notice. Empty values count
// as 0, true as 1, a numeric text as its value. A value that cannot be read
// as a finite number also counts as 0, so that the next delivered notice
// writes a readable one (instead of "first_run" being resent at every start).
double last_start(const base::Json& d) {
    const auto it = d.find("start_ts");
    if (it == d.end() || !truthy(*it)) return 0.0;
    const base::Json& v = *it;
    if (v.is_boolean()) return 1.0;
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto x = base::py::parse_finite(v.get<std::string>());
        return x ? *x : 0.0;
    }
    return 0.0;
}

// Network use switched off and no replacement sender: nothing is sent, no
// installation id is made, and the log says why.
bool bez_siete(const Moznosti& m) {
    if (m.posli || !siet_vypnuta()) return false;
    qInfo("start notice not sent: network use is switched off (%s)", PREMENNA_BEZ_SIETE);
    return true;
}

}  // namespace

QString SERVER() { return QStringLiteral(VELBRANT_SERVICE_URL); }

bool zbalene() {
#if defined(VELBRANT_PACKAGED) && VELBRANT_PACKAGED
    return true;
#else
    return false;
#endif
}

QString cesta_stavu() {
    QString base = env_nonempty("LOCALAPPDATA");
    if (base.isEmpty()) base = env_nonempty("APPDATA");
    if (base.isEmpty()) {
#ifdef _WIN32
        base = QDir::homePath();
#else
        base = platform::local_app_data();
#endif
    }
    return QDir(base).filePath(QStringLiteral("Velbrant Viewer/ping.json"));
}

bool _platne_id(const QString& x) {
    if (x.size() != 36) return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = x[i].unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

bool _platne_id(const base::Json& x) {
    return x.is_string() && _platne_id(QString::fromStdString(x.get<std::string>()));
}

QString _reg_citaj(platform::RegistryStore& registry) {
    try {
        const auto v = registry.read(QString::fromLatin1(REG_HODNOTA));
        return v ? base::py::lower(base::py::strip(*v)) : QString();
    } catch (...) {
        return QString();
    }
}

void _reg_zapis(platform::RegistryStore& registry, const QString& iid) {
    try {
        registry.write(QString::fromLatin1(REG_HODNOTA), iid);
    } catch (...) {
    }
}

base::Json _stav(const QString& cesta) {
    try {
        const QByteArray bytes = base::read_bytes(cesta);
        (void)base::decode(bytes, "utf-8", base::DecodeErrors::Strict);
        base::Json d = base::parse_json(std::string_view(bytes.constData(), size_t(bytes.size())), true);
        return d.is_object() ? d : base::Json::object();
    } catch (...) {
        return base::Json::object();
    }
}

void _zapis(const QString& cesta, const base::Json& d) {
    try {
        const QString folder = QFileInfo(cesta).absolutePath();
        if (!QDir().mkpath(folder)) return;
        const QString tmp = cesta + QStringLiteral(".tmp");
        {
            QFile f(tmp);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
            const std::string text = base::dumps(d);
            if (f.write(text.data(), qint64(text.size())) != qint64(text.size())) return;
            if (!f.flush()) return;
        }
        std::error_code ec;
        std::filesystem::rename(fs_path(tmp), fs_path(cesta), ec);
    } catch (...) {
    }
}

QString install_id(const base::Json& d, const QString& cesta, platform::RegistryStore& registry) {
    const QString from_registry = _reg_citaj(registry);
    if (_platne_id(from_registry)) return from_registry;

    QString iid;
    if (const auto it = d.find("install_id"); it != d.end() && it->is_string())
        iid = base::py::lower(QString::fromStdString(it->get<std::string>()));
    if (!_platne_id(iid)) {
        iid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        base::Json copy = d;
        copy["install_id"] = iid.toStdString();
        _zapis(cesta, copy);
    }
    _reg_zapis(registry, iid);
    return iid;
}

QString _os(const QString& kernel_type, const QString& kernel_version) {
    QString name;
    if (kernel_type == QLatin1String("winnt")) name = QStringLiteral("Windows ");
    else if (kernel_type == QLatin1String("linux")) name = QStringLiteral("Linux ");
    else name = kernel_type + QLatin1Char(' ');
    return base::py::cp_slice(name + kernel_version, 0, 60);
}

QString _os() { return _os(QSysInfo::kernelType(), QSysInfo::kernelVersion()); }

QByteArray _telo(const QString& udalost, const QString& iid, const QString& verzia, const QString& jazyk) {
    base::Json body = base::Json::object();
    body["event"] = udalost.toStdString();
    body["product"] = "viewer";
    body["install_id"] = iid.toStdString();
    body["version"] = verzia.toStdString();
    body["lang"] = jazyk.toStdString();
    body["os"] = _os().toStdString();
    const std::string text = base::dumps(body);
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool _posli_http(const QString& url, const QByteArray& telo, const std::atomic<bool>* zrus) {
    if (zrus && *zrus) return false;
    if (siet_vypnuta()) return false;
    QNetworkAccessManager nam;
    // Redirects may only keep or raise the protection (never https -> http).
    nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    nam.setTransferTimeout(int(TIMEOUT_S * 1000));
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(int(TIMEOUT_S * 1000));
    std::unique_ptr<QNetworkReply> reply(nam.post(request, telo));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (zrus && *zrus) reply->abort();
        });
        poll.start();
        loop.exec();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

bool _posli(const QString& udalost, const QString& iid, const QString& verzia, const QString& jazyk,
            const Moznosti& m) {
    try {
        const QByteArray telo = _telo(udalost, iid, verzia, jazyk);
        const QString url = (m.server.isEmpty() ? SERVER() : m.server) + QStringLiteral("/converter/ping");
        return m.posli ? m.posli(url, telo) : _posli_http(url, telo, m.zrus);
    } catch (...) {
        return false;
    }
}

std::unique_ptr<platform::RegistryStore> predvoleny_register() {
    const QString ini = qEnvironmentVariable("TRALMO_NASTAVENIA");
    if (!ini.isEmpty()) return platform::ini_registry(ini);
    return platform::user_registry(QStringLiteral("Velbrant"), QStringLiteral("Viewer"));
}

QStringList odosli_start(const QString& verzia, const QString& jazyk, const Moznosti& m) {
    if (bez_siete(m)) return {};
    const double teraz = m.teraz ? *m.teraz : now_s();
    const QString cesta = m.cesta.isEmpty() ? cesta_stavu() : m.cesta;
    std::unique_ptr<platform::RegistryStore> own;
    platform::RegistryStore* registry = m.registry;
    if (!registry) {
        own = predvoleny_register();
        registry = own.get();
    }

    base::Json d = _stav(cesta);
    const QString iid = install_id(d, cesta, *registry);
    QStringList delivered;

    const auto first = d.find("first_run_ok");
    if (first == d.end() || !truthy(*first)) {
        if (_posli(QStringLiteral("first_run"), iid, verzia, jazyk, m)) {
            d["first_run_ok"] = true;
            delivered.append(QStringLiteral("first_run"));
        }
    }
    if (teraz - last_start(d) >= PERIODA_S) {
        if (_posli(QStringLiteral("start"), iid, verzia, jazyk, m)) {
            d["start_ts"] = teraz;
            delivered.append(QStringLiteral("start"));
        }
    }
    if (!delivered.isEmpty()) {
        d["install_id"] = iid.toStdString();
        _zapis(cesta, d);
    }
    return delivered;
}

PingVlakno::PingVlakno(QString verzia, QString jazyk, Moznosti m)
    : verzia_(std::move(verzia)), jazyk_(std::move(jazyk)), m_(std::move(m)) {
    setObjectName(QStringLiteral("ping_viewer"));
}

void PingVlakno::run() {
    try {
        Moznosti m = m_;
        m.zrus = &zrus_;
        vysledok_ = odosli_start(verzia_, jazyk_, m);
    } catch (...) {
        // The notice never reports anything.
    }
}

QPointer<PingVlakno> spusti_na_pozadi(const QString& verzia, const QString& jazyk, bool vynut, Moznosti m) {
    if (!vynut && !zbalene()) return nullptr;
    if (bez_siete(m)) return nullptr;
    auto* thread = new PingVlakno(verzia, jazyk, std::move(m));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (auto* app = QCoreApplication::instance()) {
        QObject::connect(
            app, &QCoreApplication::aboutToQuit, thread,
            [thread] {
                thread->zrus();
                thread->wait(QDeadlineTimer(200));
            },
            Qt::DirectConnection);
    }
    thread->start();
    return thread;
}

}  // namespace app::ping_viewer
