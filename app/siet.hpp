#pragma once
// The program's own network clients (the update check, the start notice) send
// nothing while the environment variable VELBRANT_NO_NETWORK is set to
// anything but "" or "0"; they report that instead. The test command and the
// test main set it, so no test run reaches the maker's services.

#include <QByteArray>
#include <QtGlobal>

namespace app {

inline constexpr const char* PREMENNA_BEZ_SIETE = "VELBRANT_NO_NETWORK";

inline bool siet_vypnuta() {
    const QByteArray v = qgetenv(PREMENNA_BEZ_SIETE);
    return !v.isEmpty() && v != "0";
}

}  // namespace app
