#pragma once
// Number texts, message templates and translation for the NC1 drawing view.
// Qt Core only.

#include <initializer_list>
#include <optional>
#include <utility>

#include <QString>
#include <QStringView>

namespace viewer::nc1_kreslenie {

// Shortest general form: at most six significant digits, no trailing zeros
// and no trailing point ("%g": 16.0 -> "16", 3.25 -> "3.25").
QString g6(double x);

// Fixed point with n decimals, correctly rounded ("%.2f": 0.125 -> "0.12").
QString fixne(double x, int n);

// A drawing quantity (pixels, sixteenths of a degree, a count) as an int:
// truncated toward zero like Python's int(), clamped to the int range, 0 for
// a value that is not a number.
int cele(double x);

// Fills {name} placeholders of a (translated) template. A placeholder
// without a value stays as written; substituted text is not scanned again.
QString vypln(const QString& sablona, std::initializer_list<std::pair<const char*, QString>> hodnoty);

// The translation of a Slovak user text in the current interface language.
QString preloz(const QString& text);

}  // namespace viewer::nc1_kreslenie
