#include "platform/paths.hpp"

#include <QDir>
#include <QFileInfo>

#include "base/child.hpp"

namespace platform {
namespace {
QString env_dir(const char* name) {
    QString v = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : QString();
}
}  // namespace

QString local_app_data() {
#ifdef _WIN32
    QString v = env_dir("LOCALAPPDATA");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/AppData/Local") : v;
#else
    QString v = env_dir("XDG_DATA_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : v;
#endif
}

QString roaming_app_data() {
#ifdef _WIN32
    QString v = env_dir("APPDATA");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/AppData/Roaming") : v;
#else
    QString v = env_dir("XDG_CONFIG_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : v;
#endif
}

QString program_dir() { return QFileInfo(base::child::executable_path()).absolutePath(); }

}  // namespace platform
