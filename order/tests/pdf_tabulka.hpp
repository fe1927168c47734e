#pragma once
// Parts lists drawn with QPdfWriter as a CAD program prints them: pages of
// rows in a table of seven columns, 20 pt high, at (40, 60) points on A4,
// ruled, as filled cells or without rules; for the tests and benchmarks of
// the PDF table reader and of PDF bills. A QGuiApplication must exist. And
// such a file with one page's content stream damaged.

#include <functional>
#include <map>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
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

// The content stream of page `strana` (from 1) of a PDF that QPdfWriter
// wrote, its dictionary (between << and >>) and data given to `zmen` to damage, the
// file written anew with the stream's length and a cross-reference table
// that fit it: a file whose one fault is in that stream. Returns the
// stream's reference ("8 0 R"), empty when the file is not of that form.
inline QString poskod_obsah(const QString& cesta, int strana,
                            const std::function<void(QByteArray& slovnik, QByteArray& data)>& zmen) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    f.close();
    // The objects in their order of the file, by number.
    static const QRegularExpression OBJ(QStringLiteral(R"(\n(\d+) 0 obj\n)"));
    std::map<int, QByteArray> objekty;
    std::vector<int> poradie;
    qsizetype prvy = -1;
    for (auto it = OBJ.globalMatch(QString::fromLatin1(b)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype od = m.capturedEnd(0), koniec = b.indexOf("endobj\n", od);
        if (koniec < 0) return {};
        if (prvy < 0) prvy = m.capturedStart(0) + 1;
        const int n = m.captured(1).toInt();
        objekty[n] = b.mid(od, koniec - od);
        poradie.push_back(n);
    }
    const qsizetype t = b.indexOf("trailer\n"), sx = b.indexOf("startxref");
    if (prvy < 0 || t < 0 || sx < 0) return {};
    // The page (its objects stand in the order of the pages) and its content stream.
    static const QRegularExpression KONTENT(QStringLiteral(R"(/Type /Page\b.*?/Contents (\d+) 0 R)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    int obsah = -1, k = 0;
    for (const int n : poradie)
        if (const auto m = KONTENT.match(QString::fromLatin1(objekty[n])); m.hasMatch() && ++k == strana) {
            obsah = m.captured(1).toInt();
            break;
        }
    if (!objekty.count(obsah)) return {};
    QByteArray& o = objekty[obsah];
    const qsizetype zs = o.indexOf("<<"), ks = o.indexOf(">>\nstream\n"), ke = o.lastIndexOf("endstream");
    if (zs < 0 || ks < 0 || ke < 0) return {};
    QByteArray slovnik = o.mid(zs + 2, ks - zs - 2), data = o.mid(ks + 10, ke - ks - 10);
    if (data.endsWith('\n')) data.chop(1);
    zmen(slovnik, data);
    // The length: a number in the dictionary or an object of its own.
    static const QRegularExpression DLZKA_REF(QStringLiteral(R"(/Length (\d+) 0 R)")),
        DLZKA(QStringLiteral(R"(/Length \d+)"));
    if (const auto m = DLZKA_REF.match(QString::fromLatin1(slovnik)); m.hasMatch())
        objekty[m.captured(1).toInt()] = QByteArray::number(data.size()) + "\n";
    else
        slovnik = QString::fromLatin1(slovnik).replace(DLZKA, QStringLiteral("/Length %1").arg(data.size())).toLatin1();
    o = "<<" + slovnik + ">>\nstream\n" + data + "\nendstream\n";
    QByteArray out = b.left(prvy);
    std::map<int, qsizetype> kde;
    for (const int n : poradie) {
        kde[n] = out.size();
        out += QByteArray::number(n) + " 0 obj\n" + objekty[n] + "endobj\n";
    }
    const int velkost = kde.rbegin()->first + 1;
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(velkost) + "\n0000000000 65535 f \n";
    for (int n = 1; n < velkost; ++n)
        out += kde.count(n) ? QByteArray::number(kde[n]).rightJustified(10, '0') + " 00000 n \n"
                            : QByteArray("0000000000 65535 f \n");
    out += b.mid(t, sx - t) + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size()) return {};
    return QStringLiteral("%1 0 R").arg(obsah);
}

}  // namespace order_tests
