#include "testsupport/fixtures.hpp"

#include <QDir>
#include <QFileInfo>

namespace testsupport {
namespace {
QString from_env_or(const char* name, const char* fallback) {
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) v = QString::fromUtf8(fallback);
    return v;
}
}  // namespace

QString fixtures_dir() {
    QString d = from_env_or("VELBRANT_FIXTURES", VELBRANT_FIXTURES_DEFAULT);
    return QFileInfo(d).isDir() ? QDir(d).absolutePath() : QString();
}

QString data_dir() {
    QString d = from_env_or("VELBRANT_DATA", VELBRANT_DATA_DEFAULT);
    return QFileInfo(d).isDir() ? QDir(d).absolutePath() : QString();
}

QString source_dir() { return from_env_or("VELBRANT_SOURCE_DIR", VELBRANT_SOURCE_DIR_DEFAULT); }

QString fixture(const QString& relative) {
    QString root = fixtures_dir();
    if (root.isEmpty()) return {};
    QString p = QDir(root).filePath(relative);
    return QFileInfo::exists(p) ? p : QString();
}

}  // namespace testsupport
