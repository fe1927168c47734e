#include "app/okno/ota_klient.hpp"

#include <climits>
#include <cmath>
#include <mutex>

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

#include "app/siet.hpp"
#include "app/verzia.hpp"
#include "app/okno/viewer_app.hpp"
#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"

namespace app::okno {

namespace {

const QString kNeplatna = QStringLiteral("Neplatná odpoveď servera.");
const QString kKanal = QStringLiteral("Odpoveď patrí inému kanálu.");
const QString kAdresa = QStringLiteral("Neplatná adresa inštalátora.");

OtaChyba chyba(const char* druh, const QString& text) { return OtaChyba{QString::fromLatin1(druh), text}; }

}  // namespace

bool je_nastavene(const base::Json& v) {
    switch (v.type()) {
    case base::Json::value_t::null:
    case base::Json::value_t::discarded:
        return false;
    case base::Json::value_t::boolean:
        return v.get<bool>();
    case base::Json::value_t::number_integer:
        return v.get<long long>() != 0;
    case base::Json::value_t::number_unsigned:
        return v.get<unsigned long long>() != 0;
    case base::Json::value_t::number_float:
        return v.get<double>() != 0.0;  // NaN counts as set
    case base::Json::value_t::string:
        return !v.get_ref<const std::string&>().empty();
    case base::Json::value_t::array:
    case base::Json::value_t::object:
    case base::Json::value_t::binary:
        return !v.empty();
    }
    return false;
}

std::optional<long long> na_int(const base::Json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<long long>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        const double t = std::trunc(d);
        // Only values that a 64-bit integer holds (the bound is exact: 2^63).
        if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
        return static_cast<long long>(t);
    }
    if (v.is_string()) return base::py::parse_int(v.get_ref<const std::string&>());
    return std::nullopt;
}

QString na_text(const base::Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

OtaVysledok over_odpoved(int status, const QByteArray& telo, const QString& server, long long kod,
                         const QString& kanal_, const QString& vzor_) {
    const QString kanal = kanal_.isEmpty() ? QString::fromLatin1(OTA_PLATFORMA) : kanal_;
    if (status != 200) return chyba("spojenie", QStringLiteral("HTTP %1").arg(status));

    // Strict UTF-8, and a byte-order mark is no part of a JSON text.
    if (telo.startsWith("\xEF\xBB\xBF")) return chyba("odpoved", kNeplatna);
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)dekoder.decode(telo);
    if (dekoder.hasError()) return chyba("odpoved", kNeplatna);
    const base::Json d = base::Json::parse(telo.constBegin(), telo.constEnd(), nullptr, false);
    if (d.is_discarded()) return chyba("odpoved", kNeplatna);

    if (!d.is_object()) return chyba("odpoved", kKanal);
    if (auto it = d.find("platform"); it != d.end()) {
        if (!it->is_string() || QString::fromStdString(it->get<std::string>()) != kanal)
            return chyba("odpoved", kKanal);
    }
    auto clen = [&d](const char* meno) -> const base::Json* {
        auto it = d.find(meno);
        if (it == d.end() || !je_nastavene(*it)) return nullptr;
        return &*it;
    };
    if (!clen("available")) return OtaPonuka{};

    long long publikovany = 0;
    if (const auto* vc = clen("versionCode")) {
        auto n = na_int(*vc);
        if (!n) return chyba("prevod", QStringLiteral("versionCode: ") + na_text(*vc));
        publikovany = *n;
    }
    const bool novsia = publikovany > kod;
    const QString cesta = clen("url") ? na_text(*clen("url")) : QString();
    if (novsia) {
        const QRegularExpression vlastny(vzor_);
        const QRegularExpression& vzor = vzor_.isEmpty() ? OTA_URL_RE() : vlastny;
        if (!plna_zhoda(vzor, cesta) || cesta.contains(QStringLiteral(".."))) return chyba("odpoved", kAdresa);
    }

    OtaPonuka p;
    p.dostupna = true;
    p.novsia = novsia;
    p.kod = publikovany;
    if (const auto* n = clen("versionName")) p.nazov = base::py::cp_slice(na_text(*n), 0, 40);
    if (const auto* c = clen("changelog")) p.poznamky = base::py::cp_slice(na_text(*c), 0, 4000);
    p.url = cesta.isEmpty() ? QString() : server + cesta;
    if (const auto* s = clen("size")) {
        auto n = na_int(*s);
        if (!n) return chyba("prevod", QStringLiteral("size: ") + na_text(*s));
        p.velkost = std::max<long long>(0, *n);
    }
    return p;
}

ViewerAktualizacie::ViewerAktualizacie(QString server, std::optional<long long> kod, QString nazov, FetchFn fetch_fn)
    : server_(server.isEmpty() ? OTA_SERVER() : std::move(server)),
      kod_(kod.value_or(verzia::VIEWER_KOD)),
      nazov_(nazov.isEmpty() ? QString::fromLatin1(verzia::VIEWER_VERZIA) : std::move(nazov)),
      fetch_fn_(std::move(fetch_fn)) {
    while (server_.endsWith(u'/')) server_.chop(1);
}

QUrl ViewerAktualizacie::adresa() const {
    return QUrl(server_ + QStringLiteral("/app/latest?platform=") + QString::fromLatin1(OTA_PLATFORMA));
}

void ViewerAktualizacie::zrus() {
    if (aktivny_) *aktivny_ = false;
    aktivny_.reset();
    if (reply_) {
        QNetworkReply* r = reply_;
        reply_.clear();
        r->abort();
    }
}

void ViewerAktualizacie::skontroluj(QObject* kontext, std::function<void(OtaVysledok)> hotovo, int timeout_ms) {
    zrus();
    auto aktivny = std::make_shared<bool>(true);
    aktivny_ = aktivny;
    QPointer<QObject> ctx(kontext);
    // Delivery: once, queued into the context's event loop, and only while
    // the check has not been cancelled and the context lives.
    auto dorucit = [ctx, aktivny, hotovo = std::move(hotovo)](OtaVysledok v) {
        if (!*aktivny || !ctx) return;
        QMetaObject::invokeMethod(
            ctx.data(),
            [aktivny, hotovo, v = std::move(v)]() {
                if (!*aktivny) return;
                *aktivny = false;
                hotovo(v);
            },
            Qt::QueuedConnection);
    };
    const QString server = server_;
    const long long kod = kod_;
    auto po_vymene = [server, kod, dorucit](Vymena v) {
        if (!v.chyba.isEmpty()) dorucit(OtaChyba{QStringLiteral("spojenie"), v.chyba});
        else dorucit(over_odpoved(v.status, v.telo, server, kod));
    };
    const QUrl url = adresa();
    if (!fetch_fn_ && siet_vypnuta()) {
        dorucit(OtaChyba{QStringLiteral("vypnute"), QStringLiteral("Sieť je vypnutá (%1).")
                                                         .arg(QString::fromLatin1(PREMENNA_BEZ_SIETE))});
        return;
    }
    try {
        if (fetch_fn_) fetch_fn_(url, timeout_ms, po_vymene);
        else reply_ = http_vymena(kontext, url, timeout_ms, QStringLiteral("Velbrant-Viewer/") + nazov_, po_vymene);
    } catch (const std::exception& e) {
        dorucit(OtaChyba{QStringLiteral("ine"), base::describe(e)});
    } catch (...) {
        dorucit(OtaChyba{QStringLiteral("ine"), QStringLiteral("neznáma chyba")});
    }
}

QNetworkReply* http_vymena(QObject* kontext, const QUrl& url, int timeout_ms, const QString& user_agent,
                           std::function<void(Vymena)> hotovo) {
    static std::once_flag proxy;
    std::call_once(proxy, [] { QNetworkProxyFactory::setUseSystemConfiguration(true); });

    auto* nam = new QNetworkAccessManager(kontext);
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, user_agent);
    req.setRawHeader("Accept", "application/json");
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(timeout_ms);
    // The default TLS configuration verifies the chain against the system's
    // certificate store and checks the host name; it is not weakened here.
    QNetworkReply* reply = nam->get(req);

    struct Stav {
        QByteArray telo;
        bool orezane = false;
        bool hotove = false;
    };
    auto stav = std::make_shared<Stav>();
    auto citaj = [reply, stav] {
        const qsizetype zvysok = kMaxTelo - stav->telo.size();
        if (zvysok > 0) stav->telo += reply->read(zvysok);
        if (stav->telo.size() >= kMaxTelo && !reply->isFinished() && !stav->orezane) {
            stav->orezane = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, nam, [reply, stav, citaj] {
        // Error bodies (404 pages and the like) are not read.
        const int st = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (st >= 200 && st < 300) citaj();
    });
    QObject::connect(reply, &QNetworkReply::finished, nam, [reply, nam, stav, citaj, hotovo] {
        if (stav->hotove) return;
        stav->hotove = true;
        Vymena v;
        const QVariant st = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int e = reply->error();
        if (stav->orezane) {
            v.status = st.toInt();
            v.telo = stav->telo;
        } else if (e == QNetworkReply::NoError) {
            v.status = st.toInt();
            if (v.status >= 200 && v.status < 300) {
                citaj();
                v.telo = stav->telo;
            }
        } else if (st.isValid() && ((e >= 201 && e <= 299) || (e >= 401 && e <= 499))) {
            // The server answered with an error status; its body is ignored.
            v.status = st.toInt();
        } else {
            v.chyba = reply->errorString();
            if (v.chyba.isEmpty()) v.chyba = QStringLiteral("chyba spojenia");
        }
        reply->deleteLater();
        nam->deleteLater();
        hotovo(v);
    });
    return reply;
}

}  // namespace app::okno
