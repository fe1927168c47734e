#pragma once
// One QApplication per test process for the 3D view tests, created the way
// the program creates it: the private scheme registered first and OpenGL
// contexts shared (the browser engine needs both before the application).

#include <QApplication>
#include <QCoreApplication>

#include "viewer/viewer3d_qt.hpp"

namespace web3d_test {

inline QApplication& aplikacia() {
    static QApplication* app = [] {
        viewer::viewer3d_qt::zaregistruj_schemu();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char name[] = "velbrant_viewer_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace web3d_test
