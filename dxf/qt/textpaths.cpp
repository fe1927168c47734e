#include "dxf/qt/textpaths.hpp"

#include <cmath>
#include <numbers>

#include <QFileInfo>

namespace dxf::qt {

using namespace dxf::tools;

namespace {

constexpr int kReferencePixels = 100;
constexpr qsizetype kMaxCachedPaths = 20000;

}  // namespace

QString TextPaths::family_for(const QString& style_font) {
    QString base = QFileInfo(style_font.trimmed()).fileName().toLower();
    QString ext;
    if (qsizetype dot = base.lastIndexOf(QLatin1Char('.')); dot >= 0) {
        ext = base.mid(dot + 1);
        base = base.left(dot);
    }
    if (ext == QLatin1String("ttf") || ext == QLatin1String("otf") || ext == QLatin1String("ttc")) {
        static const QHash<QString, QString> known = {
            {QStringLiteral("arial"), QStringLiteral("Arial")},
            {QStringLiteral("arialn"), QStringLiteral("Arial Narrow")},
            {QStringLiteral("times"), QStringLiteral("Times New Roman")},
            {QStringLiteral("cour"), QStringLiteral("Courier New")},
            {QStringLiteral("calibri"), QStringLiteral("Calibri")},
            {QStringLiteral("verdana"), QStringLiteral("Verdana")},
            {QStringLiteral("tahoma"), QStringLiteral("Tahoma")},
            {QStringLiteral("isocpeur"), QStringLiteral("ISOCPEUR")},
            {QStringLiteral("isocp"), QStringLiteral("ISOCP")},
        };
        auto it = known.find(base);
        return it != known.end() ? *it : base;
    }
    if (base.startsWith(QLatin1String("mono"))) return QStringLiteral("DejaVu Sans Mono");
    return QStringLiteral("DejaVu Sans");
}

TextPaths::Face& TextPaths::face(const QString& style_font) {
    auto it = faces_.find(style_font);
    if (it != faces_.end()) return *it;
    Face f;
    f.font = QFont(family_for(style_font));
    f.font.setPixelSize(kReferencePixels);
    f.font.setStyleHint(QFont::SansSerif);
    f.font.setKerning(false);
    f.metrics.emplace(f.font);
    f.cap = f.metrics->capHeight() > 0 ? f.metrics->capHeight() : f.metrics->ascent() * 0.72;
    return *faces_.insert(style_font, f);
}

double TextPaths::width(const QString& text, const QString& style_font, double cap, double wf) {
    Face& f = face(style_font);
    return f.metrics->horizontalAdvance(text) / f.cap * cap * wf;
}

QPainterPath TextPaths::path(const QString& text, const QString& style_font) {
    QString key = style_font + QChar(0x1F) + text;
    auto it = paths_.find(key);
    if (it != paths_.end()) return *it;
    QPainterPath p;
    p.addText(QPointF(0, 0), face(style_font).font, text);
    if (paths_.size() >= kMaxCachedPaths) paths_.clear();
    paths_.insert(key, p);
    return p;
}

QTransform TextPaths::placement(const TextLine& l) {
    const Face& f = face(l.font);
    double k = l.cap_height / f.cap;
    double a = k * l.width_factor;
    double t = std::tan(l.oblique * std::numbers::pi / 180.0);
    // Glyph (gx, gy), y down: origin + dir * (a gx) + (dir t + up) * (-k gy).
    return QTransform(l.dir.x * a, l.dir.y * a, -(l.dir.x * t + l.up.x) * k, -(l.dir.y * t + l.up.y) * k, l.origin.x,
                      l.origin.y);
}

}  // namespace dxf::qt
