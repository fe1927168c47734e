#pragma once
// Runs of the ifc2nc1 program itself from the tests, and the report it
// writes: file contents, the CSV report (UTF-8 with a byte-order mark) and
// the program run with its arguments.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/json.hpp"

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

// A model the test writes, converted by the program (with `options` after
// the output folder): its exit status, its report, the NC1 file that counts
// each instance (by GUID, from placements.json; "" for none), and every
// row's name, status, error and notes on a line of its own.
struct Outcome {
    int rc = -1;
    Csv csv;
    std::map<std::string, QString> nc1_of;
    QString all_text;
};

inline Outcome convert_model(const std::string& text, const QString& dir, const QStringList& options = {}) {
    const QString path = QDir(dir).filePath("model.ifc");
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(text));
    }
    const QString out = QDir(dir).filePath("out");
    const base::child::Result r = run_program(QStringList{path, "-o", out} + options);
    Outcome run;
    run.rc = r.exit_code;
    run.csv = read_csv(QDir(out).filePath("report.csv"));
    for (const QStringList& row : run.csv.rows)
        run.all_text += row.value(run.csv.head.indexOf("name")) + ": " + row.value(run.csv.head.indexOf("status")) +
                        " " + row.value(run.csv.head.indexOf("error")) + " | " +
                        row.value(run.csv.head.indexOf("warnings")) + "\n";
    const base::Json pl = base::parse_json(slurp(QDir(out).filePath("placements.json")).toStdString());
    for (const base::Json& row : pl) {
        const QString name = QString::fromStdString(row["name"].get<std::string>());
        for (const base::Json& i : row["instances"]) run.nc1_of[i["guid"].get<std::string>()] = run.csv.at(name, "nc1");
    }
    return run;
}
#endif

}  // namespace ifc2nc1::testy
