#pragma once
// Runs of the ifc2nc1 program itself from the tests, and the report it
// writes: file contents, the CSV report (UTF-8 with a byte-order mark) and
// the program run with its arguments.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "base/child.hpp"
#include "base/csv.hpp"

namespace ifc2nc1::testy {

inline QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Csv {
    QStringList head;
    std::vector<QStringList> rows;
    // The column of the row whose "name" is `name`.
    QString at(const QString& name, const QString& column) const {
        const qsizetype c = head.indexOf(column);
        for (const QStringList& r : rows)
            if (r.value(head.indexOf("name")) == name) return r.value(c);
        return "<no row " + name + ">";
    }
    // The column of the row at position `row`.
    QString cell(qsizetype row, const char* column) const {
        return row < qsizetype(rows.size()) ? rows[size_t(row)].value(head.indexOf(column)) : QString("<no row>");
    }
};

inline Csv read_csv(const QString& path) {
    QByteArray b = slurp(path);
    EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF")) << path.toStdString();
    std::vector<QStringList> all = base::csv::read_rows(QString::fromUtf8(b.mid(3)));
    Csv out;
    if (all.empty()) return out;
    out.head = all[0];
    out.rows.assign(all.begin() + 1, all.end());
    return out;
}

#ifdef IFC2NC1_EXE
inline base::child::Result run_program(const QStringList& args) {
    base::child::Options o;
    o.raw = true;
    o.program = IFC2NC1_EXE;
    o.extra_args = args;
    o.timeout = std::chrono::seconds(600);
    return base::child::run(o);
}
#endif

}  // namespace ifc2nc1::testy
