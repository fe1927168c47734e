#pragma once
// Parts lists drawn with QPdfWriter as a CAD program prints them: pages of
// rows in a table of seven columns, 20 pt high, at (40, 60) points on A4,
// ruled, as filled cells or without rules; for the tests and benchmarks of
// the PDF table reader and of PDF bills. A QGuiApplication must exist.

#include <vector>

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace order_tests {

enum class Style { Lines, FilledCells, NoRules };

// A4 pages at 72 dpi without margins.
inline void a4_pages(QPdfWriter& w) {
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// The tables' font. No shaping: otherwise "fi" becomes one ligature glyph
// (U+FB01), which any reader of the text sees as such.
inline QFont table_font(int px) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// The pages' rows, each column `cw` points wide.
inline void draw_pdf(const QString& path, const std::vector<std::vector<QStringList>>& pages,
                     Style style = Style::Lines, double cw = 72) {
    QPdfWriter w(path);
    a4_pages(w);
    QPainter p(&w);
    p.setFont(table_font(8));
    const double X = 40, Y = 60, RH = 20;
    for (size_t pg = 0; pg < pages.size(); ++pg) {
        if (pg) w.newPage();
        const auto& rows = pages[pg];
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 7; ++c) {
                const QRectF cell(X + c * cw, Y + static_cast<double>(r) * RH, cw, RH);
                if (style == Style::FilledCells) p.fillRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), QColor(235, 235, 235));
                if (c < rows[r].size())
                    p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, rows[r][c]);
            }
        if (style == Style::Lines) {
            QPen pen(Qt::black);
            pen.setWidthF(0.5);
            p.setPen(pen);
            for (size_t r = 0; r <= rows.size(); ++r)
                p.drawLine(QPointF(X, Y + static_cast<double>(r) * RH),
                           QPointF(X + 7 * cw, Y + static_cast<double>(r) * RH));
            for (int c = 0; c <= 7; ++c)
                p.drawLine(QPointF(X + c * cw, Y), QPointF(X + c * cw, Y + static_cast<double>(rows.size()) * RH));
        }
    }
    p.end();
}

}  // namespace order_tests
