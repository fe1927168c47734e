#pragma once
// The viewer's start notice: once per installation that the viewer ran for
// the first time (event "first_run") and at most once every 24 hours that it
// was started (event "start"), each as one small HTTPS request from a
// background thread. Only packaged builds send (CMake VELBRANT_PACKAGED),
// and nothing is sent while VELBRANT_NO_NETWORK switches network use off
// (app/siet.hpp; the log says so); every failure is silent. A notice carries exactly six fields: event,
// product, install_id, version, lang and os. The installation identifier is
// never logged; TLS verification stays on and no redirect may lead from
// https to http.
//
// Depends on nothing of the user-interface toolkit.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include "base/json.hpp"
#include "platform/registry.hpp"

namespace app::ping_viewer {

// Registry key (under HKEY_CURRENT_USER) and value of the installation id.
inline constexpr const char* REG_KLUC = "Software\\Velbrant\\Viewer";
inline constexpr const char* REG_HODNOTA = "InstallId";
inline constexpr double TIMEOUT_S = 3.0;
inline constexpr double PERIODA_S = 86400;

// Base address of the maker's statistics service (https and host), set when
// the program is built (CMake VELBRANT_SERVICE_URL).
QString SERVER();

// Sends one notice: full URL and body; true when delivered.
using Posli = std::function<bool(const QString& url, const QByteArray& telo)>;

// What a run may be given instead of the real surroundings.
struct Moznosti {
    Posli posli{};                       // replaces the HTTPS request
    std::optional<double> teraz{};       // seconds since 1970
    QString cesta{};                     // the state file
    platform::RegistryStore* registry = nullptr;  // the InstallId store
    QString server{};                    // base address (empty: SERVER())
    const std::atomic<bool>* zrus = nullptr;      // set to stop a running request
};

// One run: the events delivered, in the order sent.
QStringList odosli_start(const QString& verzia, const QString& jazyk = QString(), const Moznosti& m = {});

// True in the packaged program, false in a development build.
bool zbalene();
// Default path of the state file: LOCALAPPDATA, else APPDATA, else the
// local application-data folder, + "Velbrant Viewer/ping.json".
QString cesta_stavu();
// The installation id for the state `d` kept at `cesta`: the registry's when
// valid, else the state file's, else a new one (written to the state file at
// once); the registry is given the id unless it already held it.
QString install_id(const base::Json& d, const QString& cesta, platform::RegistryStore& registry);

// The InstallId store used when none is given: the INI file named by
// TRALMO_NASTAVENIA when set, else the user's store of Velbrant/Viewer.
std::unique_ptr<platform::RegistryStore> predvoleny_register();

// The background thread "ping_viewer". It deletes itself when done; when
// the application quits it is asked to stop and waited for at most 200 ms,
// and never terminated or destroyed while it runs.
class PingVlakno : public QThread {
public:
    PingVlakno(QString verzia, QString jazyk, Moznosti m);
    // Asks a running request to stop (thread-safe).
    void zrus() { zrus_ = true; }
    // The events delivered (valid once the thread has finished).
    QStringList vysledok() const { return vysledok_; }

protected:
    void run() override;

private:
    QString verzia_;
    QString jazyk_;
    Moznosti m_;
    std::atomic<bool> zrus_{false};
    QStringList vysledok_;
};

// Starts the run in the background when the build is packaged or `vynut`
// is true; returns the thread, or null when nothing was started.
QPointer<PingVlakno> spusti_na_pozadi(const QString& verzia, const QString& jazyk = QString(), bool vynut = false,
                                      Moznosti m = {});

}  // namespace app::ping_viewer
