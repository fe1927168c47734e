/*
 * Loads the whole file, splits it into records with a character loop that has a quoted and an
 * unquoted state, and then turns every record after the header into a hash from column name to
 * field text. An unopenable file or a record whose field count differs from the header's is
 * reported as a non-fatal gtest failure. The caller therefore still gets a table, which may be
 * empty or lack the skipped rows, and has to compare sizes before it indexes by position.
 */
#pragma once
// Reads a reviewed data table of this folder (RFC 4180 CSV, UTF-8) for tests
// that compare the compiled-in tables with their source.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "testsupport/fixtures.hpp"

namespace profiles::testing {

struct CsvTabulka {
    QStringList hlavicka;
    std::vector<QHash<QString, QString>> riadky;
};

inline CsvTabulka nacitaj_csv(const QString& relative) {
    QFile f(testsupport::source_dir() + QLatin1Char('/') + relative);
    CsvTabulka t;
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relative.toStdString();
        return t;
    }
    const QString text = QString::fromUtf8(f.readAll());
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside a quoted field stand for one literal quote; the extra
                // increment consumes the second.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // A last record without a closing line break is still pending here; after a final line break
    // both are empty, so no blank row appears.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    if (rows.empty()) return t;
    t.hlavicka = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != t.hlavicka.size()) {
            ADD_FAILURE() << relative.toStdString() << ": row " << r << " has " << rows[r].size() << " fields";
            continue;
        }
        QHash<QString, QString> m;
        for (qsizetype c = 0; c < t.hlavicka.size(); ++c) m.insert(t.hlavicka[c], rows[r][c]);
        t.riadky.push_back(std::move(m));
    }
    return t;
}

}  // namespace profiles::testing
