#pragma once
// One QApplication per test process for the 3D view tests, created the way
// the program creates it: the private scheme registered first and OpenGL
// contexts shared (the browser engine needs both before the application).
// It is destroyed when the test run ends, so the browser engine shuts down
// in order instead of at process exit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "viewer/viewer3d_qt.hpp"

namespace web3d_test {

class KoniecAplikacie : public ::testing::Environment {
public:
    explicit KoniecAplikacie(QApplication* app) : app_(app) {}
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_;
};

inline QApplication& aplikacia() {
    static QApplication* app = [] {
        viewer::viewer3d_qt::zaregistruj_schemu();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char name[] = "velbrant_viewer_tests";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        ::testing::AddGlobalTestEnvironment(new KoniecAplikacie(a));
        return a;
    }();
    return *app;
}

}  // namespace web3d_test
