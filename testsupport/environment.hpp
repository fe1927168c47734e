#pragma once
// The surroundings of every test process, set up by the test main before any
// test runs, so that a test binary behaves the same under any runner (the
// test command, plain ctest, an IDE, a debugger):
//   - a private scratch folder (removed when the process ends) holding the
//     home, the XDG folders, the temporary folder and the settings file
//     named by TRALMO_NASTAVENIA, so no test reads or writes the user's own;
//   - the offscreen Qt platform (unless QT_QPA_PLATFORM names another);
//   - a fixed font: fontconfig sees only the DejaVu faces, and every family
//     a test asks for resolves to one of them;
//   - no network use by the program's own clients (VELBRANT_NO_NETWORK), and
//     the browser engine's sandbox off (tests load local pages only, often
//     as root).
// Child processes that a test starts inherit all of it.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace testsupport {

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // The scratch folder, or empty when it could not be made.
    QString scratch() const;

private:
    std::unique_ptr<QTemporaryDir> scratch_;
};

// Sets (or, with no value, removes) one environment variable for the
// lifetime of the object; the previous state comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> old_;
};

// The folder of the DejaVu fonts, or empty when none is installed.
QString dejavu_dir();

}  // namespace testsupport
