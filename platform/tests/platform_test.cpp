#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QProcess>

#include "platform/memory.hpp"
#include "platform/paths.hpp"
#include "platform/process.hpp"
#include "platform/registry.hpp"

namespace {

struct EnvGuard {
    QByteArray name, old;
    bool had;
    EnvGuard(const char* n, const QString& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
        qputenv(n, value.toUtf8());
    }
    ~EnvGuard() {
        if (had) qputenv(name.constData(), old);
        else qunsetenv(name.constData());
    }
};

TEST(PlatformPaths, XdgVariablesWinAndRelativeOnesAreIgnored) {
    QTemporaryDir tmp;
    {
        EnvGuard a("XDG_DATA_HOME", tmp.path() + "/data");
        EnvGuard b("XDG_CONFIG_HOME", tmp.path() + "/config");
        EXPECT_EQ(platform::local_app_data(), tmp.path() + "/data");
        EXPECT_EQ(platform::roaming_app_data(), tmp.path() + "/config");
    }
    {
        EnvGuard a("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(platform::local_app_data(), QDir::homePath() + "/.local/share");
    }
}

TEST(PlatformPaths, ProgramDirHoldsTheRunningExecutable) {
    QString dir = platform::program_dir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_TRUE(QFileInfo::exists(dir + "/velbrant_platform_tests"));
}

TEST(PlatformRegistry, IniStoreReadsBackAndMissingIsEmpty) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/reg.ini";
    {
        auto store = platform::ini_registry(ini);
        EXPECT_FALSE(store->read("InstallId").has_value());
        EXPECT_TRUE(store->write("InstallId", "abc-123"));
    }
    auto again = platform::ini_registry(ini);
    EXPECT_EQ(again->read("InstallId").value_or(""), "abc-123");
}

TEST(PlatformProcess, TellsLivingFromFinishedProcesses) {
    EXPECT_TRUE(platform::process_alive(platform::current_pid()));
    EXPECT_FALSE(platform::process_alive(0));
    EXPECT_FALSE(platform::process_alive(-5));
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(p.waitForStarted());
    const long long pid = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_FALSE(platform::process_alive(pid));
}

TEST(PlatformMemory, AvailableMemoryIsKnownAndBelowThePhysicalMemory) {
    const std::uint64_t free = platform::available_memory();
    EXPECT_GT(free, 16u << 20);
#ifdef _SC_PHYS_PAGES
    EXPECT_LE(free, static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
#endif
}

}  // namespace
