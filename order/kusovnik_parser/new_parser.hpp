#pragma once
// Bills of materials as row grids: every worksheet of an xlsx or xlsm
// workbook, every sheet of an xls workbook, or the one table of a CSV or
// text file, each with the title of its sheet. Nothing is cleaned or
// converted beyond what the file stores: numbers stay numbers (xlsx keeps
// integers and floats apart, xls gives floats), a formula cell gives the
// result cached at its last save, an empty cell is the empty text, a date
// cell of a workbook is the text of its date and time ("2024-01-31
// 00:00:00"), an error cell its error text ("#N/A").
//
// The readers are our own: xlsx on libzip with a streamed XML reader, the
// compound file and BIFF5/BIFF8 records of xls, CSV through base::csv.
// Damaged files are refused with a ReadError naming what is wrong; a grid
// beyond CELL_BUDGET cells is refused too, so a small archive cannot expand
// into gigabytes of empty cells.

#include <vector>

#include <QByteArray>
#include <QString>

#include "base/errors.hpp"
#include "base/pyformat.hpp"

namespace kusovnik_parser::new_parser {

using Cell = base::py::Value;  // text, integer (of any size), float or bool; never None in a grid
using Row = std::vector<Cell>;
using Grid = std::vector<Row>;

struct Sheet {
    Grid rows;
    QString title;
};

// A file that its reader cannot read: a damaged archive, compound file or
// record, an encrypted workbook, a workbook beyond the cell budget.
struct ReadError : base::Error {
    explicit ReadError(const QString& r) : base::Error(r, "ReadError") {}
};
// A reader that this build does not have; `library` names it.
struct MissingLibraryError : base::Error {
    MissingLibraryError(const QString& lib, const QString& r) : base::Error(r, "MissingLibraryError"), library(lib) {}
    QString library;
};

// The largest grid (rows × the widest row, summed over the sheets) a
// workbook may fill.
inline constexpr long long CELL_BUDGET = 20'000'000;

// Every sheet of the file, in the workbook's order (hidden worksheets
// included, chart sheets not); a text file gives one sheet titled with its
// file name. The lower-cased extension chooses the reader: ".xlsx", ".xlsm",
// ".xls", ".csv", ".txt"; any other fails with base::ValueError
// "nepodporovaný formát: " + the extension. Missing and unreadable files
// fail with base::IOError, damaged ones with ReadError.
std::vector<Sheet> load_sheets(const QString& path);
// The first sheet of load_sheets, or an empty grid with an empty title.
Sheet load_grid(const QString& path);

// The extension as load_sheets reads it: from the last dot of the file name
// on, lower case; a leading dot starts no extension.
QString extension(const QString& path);

// The readers themselves.
std::vector<Sheet> read_xlsx(const QString& path);
std::vector<Sheet> read_xls(const QString& path);
std::vector<Sheet> read_xls_bytes(const QByteArray& data);
// The bytes of a text file as one grid: UTF-8 (a leading byte-order mark
// dropped), else cp1250, else Latin-1; the delimiter ";", "," or tab that
// occurs most often in the first 4096 characters (";" on a tie or none); the
// records split as Python's csv reader splits them. A lone CR ends a record
// like LF (files saved as "CSV (Macintosh)").
Grid split_text(const QByteArray& bytes);

}  // namespace kusovnik_parser::new_parser

namespace kusovnik_parser {
using new_parser::load_grid;
using new_parser::load_sheets;
}  // namespace kusovnik_parser
