#pragma once
// The internal helpers of app/ behind ui_tema.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "app/ui_tema.hpp"

namespace app::ui_tema {

// Replaces every dark colour of the map (any letter case, not followed by a
// hexadecimal digit) by its light colour.
QString _apply_map(const QString& qss);

// The path of style.qss beside the program.
QString _base_qss_path();
// Sets Qt's colour scheme to the theme where Qt offers it.
void _farebna_schema(QApplication* app, const QString& theme);

}  // namespace app::ui_tema
