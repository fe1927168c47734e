// One QApplication (offscreen) for the whole test binary, and the mark that
// this process is an automated test run, so that the settings store never
// reaches the user's own.

#include <gtest/gtest.h>

#include "app/qt_kompat.hpp"
#include "app/ui_tema.hpp"

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app::ui_tema::oznac_testovaci_beh();
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "velbrant_app_tests";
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
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
