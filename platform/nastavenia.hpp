#pragma once
// The settings store and the program's data folder, shared by every module
// of the application.
//
// nastavenia() is the only way to the settings store: the store's names and
// its redirection for automated runs are decided here. The application's
// theme unit re-offers these names (app::ui_tema) beside the theme itself.

#include <memory>

#include <QSettings>
#include <QString>

namespace platform {

// Application name under which the store keeps its keys. "TRALMO" until the
// start-up sets it ("Viewer" in the viewer), before the first nastavenia().
inline QString APLIKACIA = QStringLiteral("TRALMO");

// Marks the process as an automated test run: without TRALMO_NASTAVENIA the
// settings then go to a per-process INI file in the temporary folder.
void oznac_testovaci_beh(bool on = true);
bool testovaci_beh();

// A new settings object (the caller owns it): the INI file named by
// TRALMO_NASTAVENIA when set and not empty; in a test run
// <temp>/tralmo_test_nastavenia_<pid>.ini; else the native store of
// organisation "Velbrant" and application APLIKACIA.
std::unique_ptr<QSettings> nastavenia();

// The folder that holds the program's data files (style.qss, locales/,
// assets/): the executable's folder, unless a test set another one.
QString priecinok_programu();
void nastav_priecinok_programu(const QString& folder);  // empty: the executable's folder

}  // namespace platform
