#include "testsupport/environment.hpp"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testsupport {

namespace {

void set(const char* name, const QString& value) { qputenv(name, QFile::encodeName(value)); }

// Only the DejaVu faces; the generic names and any family that is not there
// fall back to DejaVu Sans. Rendering rules (hinting, antialiasing) stay the
// system's.
QByteArray fontconfig(const QString& fonts, const QString& cache) {
    QByteArray x =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n"
        "  <dir>" + fonts.toHtmlEscaped().toUtf8() + "</dir>\n"
        "  <cachedir>/var/cache/fontconfig</cachedir>\n"
        "  <cachedir>" + cache.toHtmlEscaped().toUtf8() + "</cachedir>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n";
    const char* aliases[][2] = {{"sans-serif", "DejaVu Sans"}, {"Sans Serif", "DejaVu Sans"},
                                {"sans", "DejaVu Sans"},       {"serif", "DejaVu Serif"},
                                {"monospace", "DejaVu Sans Mono"}};
    for (const auto& a : aliases)
        x += QByteArray("  <alias binding=\"same\"><family>") + a[0] + "</family><prefer><family>" + a[1] +
             "</family></prefer></alias>\n";
    x += "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\"><string>DejaVu Sans</string>"
         "</edit></match>\n"
         "</fontconfig>\n";
    return x;
}

}  // namespace

QString dejavu_dir() {
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts/dejavu"}) {
        if (QFileInfo::exists(QDir(QString::fromLatin1(d)).filePath(QStringLiteral("DejaVuSans.ttf"))))
            return QString::fromLatin1(d);
    }
    return {};
}

TestEnvironment::TestEnvironment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELBRANT_NO_NETWORK", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    scratch_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("velbrant-test-XXXXXX")));
    if (!scratch_->isValid()) {
        std::fprintf(stderr, "test environment: no scratch folder under %s: %s\n", qPrintable(QDir::tempPath()),
                     qPrintable(scratch_->errorString()));
        scratch_.reset();
        return;
    }
    const QDir s(scratch_->path());
    for (const char* d : {"home", "config", "data", "cache", "tmp", "runtime"}) s.mkpath(QString::fromLatin1(d));
    QFile::setPermissions(s.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    set("HOME", s.filePath(QStringLiteral("home")));
    set("XDG_CONFIG_HOME", s.filePath(QStringLiteral("config")));
    set("XDG_DATA_HOME", s.filePath(QStringLiteral("data")));
    set("XDG_CACHE_HOME", s.filePath(QStringLiteral("cache")));
    set("XDG_RUNTIME_DIR", s.filePath(QStringLiteral("runtime")));
    set("TMPDIR", s.filePath(QStringLiteral("tmp")));
    set("TRALMO_NASTAVENIA", s.filePath(QStringLiteral("config/settings.ini")));

    const QString fonts = dejavu_dir();
    if (!fonts.isEmpty()) {
        QFile conf(s.filePath(QStringLiteral("fonts.conf")));
        if (conf.open(QIODevice::WriteOnly) &&
            conf.write(fontconfig(fonts, s.filePath(QStringLiteral("cache/fontconfig")))) > 0) {
            conf.close();
            set("FONTCONFIG_FILE", conf.fileName());
        }
    }
}

TestEnvironment::~TestEnvironment() = default;

ScopedEnv::ScopedEnv(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_) qputenv(name_.constData(), *old_);
    else qunsetenv(name_.constData());
}

QString TestEnvironment::scratch() const { return scratch_ ? scratch_->path() : QString(); }

}  // namespace testsupport
