#pragma once
// Small NC1 texts for the SolidSpec builder's tests: a header from named
// fields and blocks of rows, read through the interpreter's own parser.

#include <array>
#include <initializer_list>
#include <vector>

#include <QString>
#include <QStringList>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"

namespace buildtext {

struct Hdr {
    QString piece = QStringLiteral("P1");
    QString grade = QStringLiteral("S355");
    QString qty = QStringLiteral("2");
    QString profile = QStringLiteral("IPE200");
    QString code = QStringLiteral("I");
    QString L = QStringLiteral("1000");
    QString h = QStringLiteral("200");
    QString b = QStringLiteral("100");
    QString tf = QStringLiteral("8.5");
    QString tw = QStringLiteral("5.6");
    QString r = QStringLiteral("12");
    QString kgm = QStringLiteral("22.4");
    QString paint = QStringLiteral("0.768");
    std::array<QString, 4> angles{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};

inline QString num(double v) { return QString::number(v, 'f', 4); }

// The header of a round tube RO<D>x<t> (its weight field as given).
inline Hdr tube(const QString& profile, const QString& D, const QString& t, const QString& kgm) {
    Hdr h;
    h.profile = profile;
    h.code = QStringLiteral("RO");
    h.h = h.b = D;
    h.tf = h.tw = t;
    h.r = QStringLiteral("0");
    h.kgm = kgm;
    return h;
}

// One block: its token, the face of its first row, rows of numbers (a row
// may carry a text suffix in place of a number, e.g. "25s").
using Row = QStringList;
inline QString block(const char* kind, const char* face, const std::vector<Row>& rows) {
    QString out = QString::fromLatin1(kind) + QLatin1Char('\n');
    for (size_t i = 0; i < rows.size(); ++i) {
        out += i == 0 ? QStringLiteral("  ") + QString::fromLatin1(face) + QLatin1Char(' ') : QStringLiteral("    ");
        out += rows[i].join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return out;
}
inline Row row(std::initializer_list<double> vs) {
    Row r;
    for (double v : vs) r.append(num(v));
    return r;
}
// A closed contour of straight rows (the first point repeated at the end).
inline QString contour(const char* kind, const char* face, const std::vector<std::array<double, 2>>& pts) {
    std::vector<Row> rows;
    for (const auto& p : pts) rows.push_back(row({p[0], p[1], 0.0}));
    rows.push_back(row({pts[0][0], pts[0][1], 0.0}));
    return block(kind, face, rows);
}
inline QString rect(const char* kind, const char* face, double x0, double x1, double y0, double y1) {
    return contour(kind, face, {{{x0, y0}}, {{x1, y0}}, {{x1, y1}}, {{x0, y1}}});
}

inline QString text(const Hdr& h, const QString& blocks = QString()) {
    const QStringList rows{QStringLiteral("A1"), QStringLiteral("D1"), QStringLiteral("1"), h.piece, h.grade, h.qty,
                           h.profile, h.code, h.L, h.h, h.b, h.tf, h.tw, h.r, h.kgm, h.paint, h.angles[0], h.angles[1],
                           h.angles[2], h.angles[3], QString(), QString(), QString(), QString()};
    return QStringLiteral("ST\n") + rows.join(QLatin1Char('\n')) + QLatin1Char('\n') + blocks + QStringLiteral("EN\n");
}

inline nc1::Part part(const Hdr& h, const QString& blocks = QString()) {
    return nc1::interpreter::parse_text(text(h, blocks));
}

// The record, or the refusal's reason prefixed "REFUSED: ".
inline QString outcome(nc1::Part p, const nc1::builder::SpecOptions& o = {}) {
    try {
        const nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(p, o);
        return QStringLiteral("OK ") + s.code;
    } catch (const nc1::interpreter::Unsupported& e) {
        return QStringLiteral("REFUSED: ") + e.reason();
    }
}

inline nc1::interpreter::Unsupported refusal(nc1::Part p, const nc1::builder::SpecOptions& o = {}) {
    try {
        nc1::builder::spec_from_part(p, o);
    } catch (const nc1::interpreter::Unsupported& e) {
        return e;
    }
    return nc1::interpreter::Unsupported(QStringLiteral("(no refusal)"));
}

}  // namespace buildtext
