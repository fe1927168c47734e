#pragma once
// Paths for tests: the third-party sample files (../shared/fixtures beside the
// checkout, or VELBRANT_FIXTURES), the public reference data, the source
// tree, and a per-test temporary folder.

#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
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

// The sample files under the fixtures folder (or its sub-folder `under`)
// whose names end in one of `suffixes` (".nc1", any case), as paths relative
// to the fixtures folder, sorted; none when the folder is absent.
QStringList fixture_files(const QStringList& suffixes, const QString& under = {});
// The same files as full paths, in the same order.
QStringList fixture_paths(const QStringList& suffixes, const QString& under = {});

// A sweep over sample files goes over all of them in the release tree. The
// sanitizers' tree runs the same work many times slower, and what it looks
// for is a fault in the code the files reach: there a sweep goes over one
// file in sweep_share() (VELBRANT_SWEEP_SHARE), the same files on every run
// and wherever the checkout lies (chosen by a hash of the path relative to
// the fixtures folder, which a full path is cut to), at least one; the
// release tree holds every file's result.
int sweep_share();
bool in_sweep(const QString& path, int share = sweep_share());
// The paths of `paths` in the sweep, in their order.
QStringList sweep(const QStringList& paths, int share = sweep_share());
std::vector<std::string> sweep(const std::vector<std::string>& paths, int share = sweep_share());

// The cases of a sweep over sample files, one per file (its path relative to
// the fixtures folder) in the sweep, for a parameterised test; a single empty
// case when there is none, which the test skips (a parameterised test needs a
// case).
std::vector<std::string> fixture_cases(const QStringList& suffixes, const QString& under = {});

// A test case's name for a path: its letters and digits, every other
// character an underscore ("no_sample_files" for an empty path).
std::string case_name(const std::string& path);

// Writes `bytes` as the file `path`, making its folders first; a file that
// cannot be written fails the running test.
void write_file(const QString& path, const QByteArray& bytes = {});

}  // namespace testsupport

// Skips the current test with a clear message when a fixture is absent; else
// declares `var` holding its full path.
#define VELBRANT_REQUIRE_FIXTURE(var, relative)                                                  \
    const QString var = ::testsupport::fixture(QStringLiteral(relative));                        \
    if (var.isEmpty())                                                                           \
        GTEST_SKIP() << "fixture not available: " << (relative)                                  \
                     << " (set VELBRANT_FIXTURES to the folder of third-party sample files)"
