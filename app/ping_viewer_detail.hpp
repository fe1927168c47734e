#pragma once
// The internal helpers of app/ behind ping_viewer.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "app/ping_viewer.hpp"

namespace app::ping_viewer {

// Exactly 8-4-4-4-12 hexadecimal digits (either case).
bool _platne_id(const QString& x);
bool _platne_id(const base::Json& x);
QString _reg_citaj(platform::RegistryStore& registry);
void _reg_zapis(platform::RegistryStore& registry, const QString& iid);
// The state map; empty when missing, unreadable, invalid or not an object.
base::Json _stav(const QString& cesta);
// Writes the state through cesta + ".tmp" and a rename; failures are silent.
void _zapis(const QString& cesta, const base::Json& d);
// The request body (UTF-8 JSON, members in their fixed order).
QByteArray _telo(const QString& udalost, const QString& iid, const QString& verzia, const QString& jazyk);
// "Windows 10.0.19045" / "Linux 6.1.0", cut to 60 characters.
QString _os();
QString _os(const QString& kernel_type, const QString& kernel_version);
// Builds and sends one notice; false on any failure.
bool _posli(const QString& udalost, const QString& iid, const QString& verzia, const QString& jazyk, const Moznosti& m);
// HTTPS POST with a 3 s time-out; true for a final status 200..299.
bool _posli_http(const QString& url, const QByteArray& telo, const std::atomic<bool>* zrus = nullptr);

}  // namespace app::ping_viewer
