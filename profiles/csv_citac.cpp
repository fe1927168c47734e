#include "profiles/csv_citac.hpp"

namespace profiles::detail {

std::vector<QStringList> citaj_csv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool in_quotes = false;    // inside a quoted field
    bool at_start = true;      // nothing of the current field read yet
    bool line_has_data = false;  // the current line holds a character, a comma or a quote
    auto end_field = [&] {
        row << field;
        field.clear();
        at_start = true;
    };
    auto end_row = [&] {
        if (line_has_data) {
            end_field();
            rows.push_back(row);
        }
        row.clear();
        field.clear();
        at_start = true;
        line_has_data = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (in_quotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            end_row();
            continue;
        }
        line_has_data = true;
        if (c == QLatin1Char('"') && at_start) {
            in_quotes = true;
            at_start = false;
        } else if (c == QLatin1Char(',')) {
            end_field();
        } else {
            field += c;
            at_start = false;
        }
    }
    if (line_has_data || in_quotes) {
        line_has_data = true;
        end_row();
    }
    return rows;
}

}  // namespace profiles::detail
