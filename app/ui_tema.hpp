#pragma once
// Settings store, theme choice, the theme's style sheet and colours.
//
// The settings store and the program folder live in platform/ (every module
// of the application reaches them); this unit offers them under its own
// names beside the theme. The look comes from one dark style sheet,
// style.qss beside the program; the light theme is derived from it at run
// time through a fixed colour map and a few extra rules.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/qt_kompat.hpp"
#include "platform/nastavenia.hpp"

namespace app::ui_tema {

// The settings store: APLIKACIA, oznac_testovaci_beh, testovaci_beh and
// nastavenia(), see platform/nastavenia.hpp.
using platform::APLIKACIA;
using platform::nastavenia;
using platform::oznac_testovaci_beh;
using platform::testovaci_beh;

inline const QStringList VALID_THEMES{QStringLiteral("dark"), QStringLiteral("light")};
// What an unknown theme name becomes in set_theme and apply_theme.
inline const QString DEFAULT_THEME = QStringLiteral("dark");

// The theme of the running program; absent until set_theme or apply_theme.
std::optional<QString>& AKTIVNA();

// "dark" or "light": AKTIVNA when set, else the stored `tema` lower-cased
// when it is a theme, else "light".
QString current_theme();
// Lower-cases `name` (unknown -> "dark"), puts it in force and stores it
// under `tema`; a failure to store is ignored.
void set_theme(const QString& name);

// The folder of the program's data files (platform/nastavenia.hpp).
using platform::nastav_priecinok_programu;
using platform::priecinok_programu;

// The colour map: dark colour -> light colour (155 entries).
const std::vector<std::pair<QString, QString>>& DARK_TO_LIGHT();
// Extra rules of the light theme.
extern const QString LIGHT_OVERRIDE;
// Role -> colour per theme.
struct RoleColor {
    const char* role;
    const char* dark;
    const char* light;
};
const std::vector<RoleColor>& ROLE_COLORS();

// The style sheet for a theme from the dark text: exactly "light" maps the
// colours and appends "\n" + LIGHT_OVERRIDE; anything else is unchanged.
QString build_stylesheet(const QString& base_qss, const QString& theme = QStringLiteral("dark"));
// An inline style sheet recoloured for the theme (no extra rules).
QString themed_qss(const QString& qss, const std::optional<QString>& theme = std::nullopt);
// One colour recoloured for the theme.
QString map_color(const QString& hex_color, const std::optional<QString>& theme = std::nullopt);
// The colour of a role; unknown theme -> the dark table, unknown role -> its
// `text` colour.
QString color(const QString& role, const std::optional<QString>& theme = std::nullopt);

// Applies the theme to the whole application (style sheet re-read from
// style.qss, colour scheme) and returns the theme applied. Never fails.
QString apply_theme(QApplication* app, const std::optional<QString>& theme = std::nullopt);
// Dark or light native title bar of a top-level window (Windows only);
// silent everywhere else and on any failure.
void apply_native_titlebar(QWidget* widget, const std::optional<QString>& theme = std::nullopt);

}  // namespace app::ui_tema
