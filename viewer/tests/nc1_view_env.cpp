// One offscreen QApplication for the viewer's tests (unless another part of
// the test binary made one already), and the mark of an automated run so
// that settings never reach the user's own store.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui_tema.hpp"

namespace {

class Nc1ViewEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app::ui_tema::oznac_testovaci_beh();
        if (QCoreApplication::instance()) return;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "velbrant_viewer_tests";
        static char* argv[] = {arg0, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Nc1ViewEnvironment);

}  // namespace
