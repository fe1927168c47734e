#pragma once
// Text as glyph outlines for the Qt back ends: the font a text style's font
// file maps to, text widths from the font's metrics, and cached glyph paths.
// Needs a QGuiApplication (fonts come from the platform).

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <optional>

#include "dxf/tools/textlayout.hpp"

namespace dxf::qt {

class TextPaths {
public:
    // The family for a style's font file: TrueType files by their name
    // ("arial.ttf" -> Arial), shape fonts (.shx, "txt") by a sans-serif face.
    static QString family_for(const QString& style_font);

    // Width of the text in drawing units at this cap height.
    double width(const QString& text, const QString& style_font, double cap_height, double width_factor);
    // The glyph outline of the text at the font's reference size: baseline at
    // y = 0, y pointing down (font coordinates).
    QPainterPath path(const QString& text, const QString& style_font);
    // The map from the glyph outline of path() to WCS (x, y) for a line.
    QTransform placement(const tools::TextLine& line);

private:
    struct Face {
        QFont font;
        std::optional<QFontMetricsF> metrics;
        double cap = 1;  // cap height at the reference size
    };
    Face& face(const QString& style_font);
    QHash<QString, Face> faces_;
    QHash<QString, QPainterPath> paths_;
};

}  // namespace dxf::qt
