// One offscreen QApplication for the window's test binary, and a settings
// file of this process alone (tests run as parallel processes).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "app/ui_tema.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace {

class OknoEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app::ui_tema::oznac_testovaci_beh();
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString ini = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("velbrant_okno_test_%1.ini").arg(QCoreApplication::applicationPid()));
        QFile::remove(ini);
        qputenv("TRALMO_NASTAVENIA", ini.toLocal8Bit());
        // As the program: the 3D page's scheme before the application exists,
        // OpenGL contexts shared with the browser engine.
        ::viewer::viewer3d_qt::zaregistruj_schemu();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char arg0[] = "velbrant_viewer_app_tests";
        static char* argv[] = {arg0, nullptr};
        app_ = new QApplication(argc, argv);
        ini_ = ini;
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
        QFile::remove(ini_);
    }

private:
    QApplication* app_ = nullptr;
    QString ini_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new OknoEnvironment);

}  // namespace
