#pragma once
// Translation of the drawing input's user messages by their Slovak source
// text, and filling of their named placeholders.
//
// The application installs its translator at start-up (before any worker
// thread runs); without one every text stays Slovak. Messages are looked up
// with their placeholders ({meno}, {max} ...) still unfilled and filled in
// the text the translator returned, so a translation keeps them.

#include <functional>
#include <initializer_list>
#include <utility>

#include <QString>

namespace drawing {

using Prekladac = std::function<QString(const QString&)>;

// Installs the translator (an empty function: texts stay Slovak).
void nastav_prekladac(Prekladac tr);

// The translation of a Slovak source text, or the text itself when there is
// no translator or it gives an empty text.
QString tr(const QString& text);
inline QString tr(const char* text) { return tr(QString::fromUtf8(text)); }

// Replaces each {name} of the template by its value in one pass: a value
// that itself contains "{name}" is not filled again. Unknown names stay.
QString vypln(const QString& sablona, std::initializer_list<std::pair<QString, QString>> hodnoty);

}  // namespace drawing
