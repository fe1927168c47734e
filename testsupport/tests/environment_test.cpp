// The surroundings the test main gives every test process. The same binary
// also runs under `env -i` (see testsupport/CMakeLists.txt), where nothing but
// the main itself can have set them up.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include "testsupport/environment.hpp"

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

TEST(TestEnvironment, AScratchFolderOfItsOwnHoldsHomeSettingsAndTemporaryFiles) {
    const QFileInfo home(QDir::homePath());
    const QDir scratch = home.dir();
    EXPECT_TRUE(scratch.dirName().startsWith(QStringLiteral("velbrant-test-"))) << qPrintable(scratch.path());
    EXPECT_TRUE(home.isDir() && home.isWritable());
    EXPECT_NE(QDir::homePath(), QStringLiteral("/nonexistent"));
    // Everything a program writes for the user lands in the same folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFileInfo(env(name)).dir(), scratch);
        EXPECT_TRUE(QFileInfo(env(name)).isDir());
    }
    EXPECT_EQ(QFileInfo(QDir::tempPath()).dir(), scratch);
    EXPECT_EQ(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).dir(), scratch);
    const QFileInfo ini(env("TRALMO_NASTAVENIA"));
    EXPECT_TRUE(ini.absolutePath().startsWith(scratch.path())) << qPrintable(ini.filePath());
    EXPECT_FALSE(ini.exists());  // each process starts with no settings
    EXPECT_EQ(env("VELBRANT_NO_NETWORK"), QStringLiteral("1"));
}

TEST(TestEnvironment, OffscreenPlatformAndTheFixedFont) {
    if (testsupport::dejavu_dir().isEmpty()) GTEST_SKIP() << "the DejaVu fonts are not installed on this machine";
    static int argc = 1;
    static char arg0[] = "velbrant_testsupport_tests";
    static char* argv[] = {arg0, nullptr};
    QGuiApplication app(argc, argv);
    if (env("QT_QPA_PLATFORM") == QStringLiteral("offscreen")) {
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    }
    // The application's default and any family asked for resolve to DejaVu,
    // whatever other fonts the machine has.
    struct Pripad {
        QString pozadovane;
        const char* dostane;
    };
    const Pripad pripady[] = {
        {QGuiApplication::font().family(), "DejaVu Sans"},
        {QStringLiteral("Arial"), "DejaVu Sans"},
        {QStringLiteral("Liberation Sans"), "DejaVu Sans"},
        {QStringLiteral("No Such Face"), "DejaVu Sans"},
        {QStringLiteral("DejaVu Serif"), "DejaVu Serif"},
        {QStringLiteral("monospace"), "DejaVu Sans Mono"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.pozadovane.toStdString());
        EXPECT_EQ(QFontInfo(QFont(p.pozadovane)).family(), QString::fromLatin1(p.dostane));
    }
}

}  // namespace
