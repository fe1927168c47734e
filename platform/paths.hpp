#pragma once
// Where the program keeps its files on this operating system.

#include <QString>

namespace platform {

// The current user's local (machine-bound) application-data folder:
// %LOCALAPPDATA% on Windows, $XDG_DATA_HOME or ~/.local/share elsewhere.
QString local_app_data();
// The roaming application-data folder: %APPDATA% on Windows,
// $XDG_CONFIG_HOME or ~/.config elsewhere.
QString roaming_app_data();
// The folder of the running executable (data files lie beside it).
QString program_dir();

}  // namespace platform
