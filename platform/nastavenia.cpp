#include "platform/nastavenia.hpp"

#include <QCoreApplication>
#include <QDir>

#include "platform/paths.hpp"

namespace platform {

namespace {
bool g_test_run = false;
QString g_program_folder;
}  // namespace

void oznac_testovaci_beh(bool on) { g_test_run = on; }
bool testovaci_beh() { return g_test_run; }

std::unique_ptr<QSettings> nastavenia() {
    QString p = qEnvironmentVariable("TRALMO_NASTAVENIA");
    if (p.isEmpty() && testovaci_beh())
        p = QDir(QDir::tempPath())
                .filePath(QStringLiteral("tralmo_test_nastavenia_%1.ini").arg(QCoreApplication::applicationPid()));
    if (!p.isEmpty()) return std::make_unique<QSettings>(p, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velbrant"),
                                       APLIKACIA);
}

QString priecinok_programu() { return g_program_folder.isEmpty() ? program_dir() : g_program_folder; }
void nastav_priecinok_programu(const QString& folder) { g_program_folder = folder; }

}  // namespace platform
