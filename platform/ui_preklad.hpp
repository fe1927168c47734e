#pragma once
// Translation of the Slovak user interface and of the converter's messages,
// for every module of the application (widgets, drawing input, the 3D page).
//
// Every user-facing text is a Slovak source text that passes through tr(),
// which returns its translation into the current language, or the text
// itself. Translations live in locales/<code>.json beside the program (no
// file for Slovak); the language comes from the setting `jazyk`, read once
// at start-up by nacitaj().
//
// Message translation (preloz_hlasenie) finds a sentence as an exact key,
// then through the templates of the locale file's "_hlasenia" section, whose
// {markers} capture the inserted values, and finally part by part. Its value
// cache is guarded by a lock and the nesting depth is passed along, so
// translation may run on any thread; nacitaj() itself runs at start-up
// before any window exists.

#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "base/json.hpp"

namespace platform::ui_preklad {

// Offered languages: code -> the language's own name, in menu order.
const std::vector<std::pair<QString, QString>>& JAZYKY();

// Loads a language (absent: the setting `jazyk`, default "sk"); an unknown
// code gives "sk". A missing or broken file of the language falls back to
// en.json; returns the chosen code even then. Never fails.
QString nacitaj(const std::optional<QString>& j = std::nullopt);
// The current language code ("sk" before nacitaj).
QString jazyk();
// The translation of a Slovak source text, or the text itself when there is
// no entry or the entry is empty.
QString tr(const QString& text);
inline QString tr(const char* text) { return tr(QString::fromUtf8(text)); }
// Every entry of the current language's table, Slovak source text ->
// translation (empty in Slovak), for a part of the interface that translates
// its texts itself: the 3D page gets it through its bridge.
const QHash<QString, QString>& preklady();

// One template of "_hlasenia": the compiled full-match expression of the
// Slovak key, the translated sentence and the length of its fixed text.
struct Sablona {
    QRegularExpression vyraz;
    QString en;
    qsizetype pevne = 0;
    // Marker name of each group (group i + 1 of `vyraz`).
    QStringList mena{};
};

// One converter message in the current language, or unchanged.
QString preloz_hlasenie(const QString& text);

inline constexpr int MAX_HLBKA = 40;
inline constexpr int MAX_HODNOT = 20000;
// Number of entries of the value cache (for tests).
int pocet_hodnot();

}  // namespace platform::ui_preklad
