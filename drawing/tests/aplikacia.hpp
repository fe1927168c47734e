#pragma once
// The one QApplication of the drawing tests that draw into scenes and images.

#include <QApplication>
#include <QCoreApplication>

namespace drawing::testsupport {

inline void aplikacia() {
    static int argc = 1;
    static char meno[] = "drawing_tests";
    static char* argv[] = {meno, nullptr};
    if (!QCoreApplication::instance()) static QApplication app(argc, argv);
}

}  // namespace drawing::testsupport
