#pragma once
// The program's single Qt import point: every unit of the application takes
// its Qt classes, enumerations and functions from here, so that the Qt the
// program is built on (Qt 6) and the Qt modules in use are fixed in one
// place. Names are resolved when the program is built: a name that no module
// offers is a compile error. The web modules are optional (VELBRANT_WEB).

#include <QtCore>
#include <QtGui>
#include <QtPrintSupport>
#include <QtWidgets>

#if defined(VELBRANT_WEB) && VELBRANT_WEB
#include <QtWebChannel>
#include <QtWebEngineCore>
#include <QtWebEngineWidgets>
#endif

namespace app::qt_kompat {

// The Qt interface the program is built on.
inline constexpr const char* API = "qt6";

// Pointer position of a mouse or wheel event in the receiving widget's
// coordinates.
inline QPointF poloha_mysi(const QSinglePointEvent* e) { return e->position(); }

}  // namespace app::qt_kompat
