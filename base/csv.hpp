#pragma once
// Delimited tables read and written as Python's csv module does (the excel
// dialect, its delimiter settable): a field that starts with the quote
// character is quoted, "" inside it is one quote, and line ends inside it
// belong to the field (a record may span lines); a quote met inside an
// unquoted field is an ordinary character; a quoted field followed by other
// text goes on unquoted; a blank line is an empty record. The reader takes
// the text as a file opened with newline="" gives it: lines end at "\r\n",
// "\r" or "\n". A byte-order mark is the caller's business.
//
// The writer quotes minimally: a field is put in quotes (inner quotes
// doubled) when it holds the delimiter, the quote character, CR or LF, and a
// record of one empty field is written as "" so that it reads back.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace base::csv {

struct Dialect {
    QChar delimiter = u',';
    QChar quotechar = u'"';
    bool skipinitialspace = false;  // blanks right after a delimiter are dropped
    bool strict = false;            // a quoted field must end at a delimiter or line end
    QString lineterminator = QStringLiteral("\r\n");  // written after each record
    qsizetype field_size_limit = 131072;              // longer fields are refused (csv.Error)
    qsizetype max_fields =
        0;  // a record of more fields is refused (base::Error "Error") before it is held; 0: no bound
};

// Every record of `text`, blank lines as empty records. Throws base::Error
// (kind "Error", as csv.Error) for a field over the size limit, and in strict
// mode for a quote not followed by a delimiter or line end and for text that
// ends inside a quoted field (which otherwise closes the field).
std::vector<QStringList> read_rows(const QString& text, const Dialect& dialect = {});
// The same records handed to `each` one at a time as they are split, so that
// a caller need not hold them all; `each` may take the record's fields and
// returns false to stop the reading there.
void read_rows(const QString& text, const Dialect& dialect, const std::function<bool(QStringList& record)>& each);

// One record of a csv.DictReader: the values by field name in the order of
// the names. A short record gives its missing names no value (restval None);
// the fields beyond the names are kept apart in `rest` (restkey).
struct DictRow {
    std::vector<std::pair<QString, std::optional<QString>>> cells;
    QStringList rest;
    bool has_rest = false;  // the record was longer than the names

    // The value under `name`: nullopt when the name is no field name or the
    // record was too short to reach it.
    std::optional<QString> get(const QString& name) const;
    // get(name), or `fallback` when it has no value.
    QString value(const QString& name, const QString& fallback = {}) const;
};

struct DictTable {
    QStringList fieldnames;  // the first record (even a blank one) unless given
    bool has_fieldnames = false;  // false only for a text without any record
    std::vector<DictRow> rows;    // blank records are skipped
};

// csv.DictReader over `text`. With `fieldnames` given, every record is data.
// A name given twice keeps its first place and the later field's value.
DictTable read_dicts(const QString& text, const Dialect& dialect = {},
                     const std::optional<QStringList>& fieldnames = std::nullopt);

// One record as csv.writer writes it, the line terminator included.
QString format_row(const QStringList& fields, const Dialect& dialect = {});
// Every record, one after another.
QString format_rows(const std::vector<QStringList>& rows, const Dialect& dialect = {});

}  // namespace base::csv
