#pragma once
// The update check: one HTTPS GET to the maker's update service, whose JSON
// answer is checked strictly and turned into an offer. Nothing is
// downloaded or run: an offer only carries the installer's address, which
// the window hands to the browser when the user asks for it.
//
// The exchange runs asynchronously on the GUI thread (Qt's network access
// is event driven), so no thread outlives the window: a check still running
// when its context object is destroyed is aborted and delivers nothing.
// TLS verification uses the system's certificate store; no redirect may
// lead from https to http and TLS errors are never ignored.

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "base/json.hpp"

class QNetworkReply;

namespace app::okno {

// The checked answer; every field at its default means nothing is offered.
struct OtaPonuka {
    bool dostupna = false;
    bool novsia = false;
    long long kod = 0;
    QString nazov;     // at most 40 code points
    QString poznamky;  // at most 4000 code points
    QString url;       // server + installer path; empty without a path
    long long velkost = 0;
};

// A failed check. The kinds: "spojenie" (network, TLS, time-out, a status
// other than 200), "odpoved" (an answer that fails the checks), "prevod"
// (a number that cannot be converted), "vypnute" (network use switched off
// by VELBRANT_NO_NETWORK, nothing was sent), "ine" (anything else).
struct OtaChyba {
    QString druh;
    QString text;
};

using OtaVysledok = std::variant<OtaPonuka, OtaChyba>;

// The raw outcome of one exchange: a status with the body read (at most
// kMaxTelo bytes), or a transport failure (`chyba` set).
struct Vymena {
    int status = 0;
    QByteArray telo;
    QString chyba;
};

inline constexpr qsizetype kMaxTelo = 500000;

// Replaces the HTTP exchange (tests): called with the request URL and the
// time-out; must call `hotovo` exactly once, now or later.
using FetchFn = std::function<void(const QUrl& url, int timeout_ms, std::function<void(Vymena)> hotovo)>;

// The checks of one answer, as a pure function. `kanal` and `vzor` are the
// channel and the installer path pattern (the program's by default).
OtaVysledok over_odpoved(int status, const QByteArray& telo, const QString& server, long long kod,
                         const QString& kanal = QString(), const QString& vzor = QString());

// Python's truthiness of a JSON value.
bool je_nastavene(const base::Json& v);
// int() of a JSON value: an integer, a float truncated (finite and in
// range), true as 1, a string holding a decimal integer with white space
// around it. None for anything else.
std::optional<long long> na_int(const base::Json& v);
// A JSON value as text: a string as it is, anything else in JSON form.
QString na_text(const base::Json& v);

class ViewerAktualizacie {
public:
    // Empty server: OTA_SERVER(); kod and nazov default to the installed
    // version. Trailing "/" are removed from the server.
    explicit ViewerAktualizacie(QString server = QString(), std::optional<long long> kod = std::nullopt,
                                QString nazov = QString(), FetchFn fetch_fn = {});

    const QString& server() const { return server_; }
    long long kod() const { return kod_; }
    const QString& nazov() const { return nazov_; }
    // server + "/app/latest?platform=" + channel.
    QUrl adresa() const;

    // Starts one check. `hotovo` is called exactly once, always through the
    // event loop of `kontext`'s thread, and never after `kontext` has been
    // destroyed (a check running then is aborted). zrus() ends a running
    // check without delivering anything. With network use switched off (and
    // no replacement exchange given) no request is made and the check ends
    // with the kind "vypnute".
    void skontroluj(QObject* kontext, std::function<void(OtaVysledok)> hotovo, int timeout_ms = 10000);
    void zrus();

private:
    QString server_;
    long long kod_;
    QString nazov_;
    FetchFn fetch_fn_;
    QPointer<QNetworkReply> reply_;
    std::shared_ptr<bool> aktivny_;
};

// The real exchange: GET with the viewer's User-Agent and Accept headers,
// transfer time-out, no less safe redirects, at most kMaxTelo bytes read.
// The reply (parented to a network manager under `kontext`) is returned so
// that the caller can abort it.
QNetworkReply* http_vymena(QObject* kontext, const QUrl& url, int timeout_ms, const QString& user_agent,
                           std::function<void(Vymena)> hotovo);

}  // namespace app::okno
