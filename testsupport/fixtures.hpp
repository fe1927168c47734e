#pragma once
// Paths for tests: the third-party sample files (../shared/fixtures beside the
// checkout, or VELBRANT_FIXTURES), the public reference data, the source
// tree, and a per-test temporary folder.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// The fixtures folder, or an empty string when it is absent.
QString fixtures_dir();
// The reference data folder, or an empty string when it is absent.
QString data_dir();
// The repository's source folder.
QString source_dir();

// Full path of a file or folder under the fixtures folder, or an empty
// string when the folder (or the file) is absent.
QString fixture(const QString& relative);

}  // namespace testsupport

// Skips the current test with a clear message when a fixture is absent; else
// declares `var` holding its full path.
#define VELBRANT_REQUIRE_FIXTURE(var, relative)                                                  \
    const QString var = ::testsupport::fixture(QStringLiteral(relative));                        \
    if (var.isEmpty())                                                                           \
        GTEST_SKIP() << "fixture not available: " << (relative)                                  \
                     << " (set VELBRANT_FIXTURES to the folder of third-party sample files)"
