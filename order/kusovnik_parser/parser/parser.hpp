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
// A row is as long as its last cell that holds a value (a sheet whose two
// values stand in XFD1 and A1220 costs two short rows and 1,218 empty ones,
// not twenty million cells); the grid parser reads a cell beyond the end of
// a row as empty.
//
// The readers are our own: xlsx on libzip with a streamed XML scanner, the
// compound file and BIFF5/BIFF8 records of xls, CSV through base::csv.
// Damaged files are refused with a ReadError naming what is wrong. Work and
// memory are bounded whatever the file: a grid beyond CELL_BUDGET cells, a
// workbook beyond CHAR_BUDGET characters of text, a table beyond MAX_ROWS
// rows are refused; a cell longer than CELL_TEXT_LIMIT characters is cut,
// and the sheet's notes say so.

#include <optional>
#include <tuple>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/json.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pyregex.hpp"

namespace order::kusovnik_parser::parser {

using Cell = base::py::Value;  // text, integer (of any size), float or bool; never None in a grid
using Row = std::vector<Cell>;
using Grid = std::vector<Row>;

// A cell's place: 0-based row and column.
using CellPlace = std::pair<long long, long long>;

// A cell without one value: its place and what it holds instead ("vzorec
// bez uloženej hodnoty"), as the record that names it says.
struct CellWithoutValue {
    CellPlace place;
    QString why;
    friend bool operator<(const CellWithoutValue& a, const CellWithoutValue& b) { return a.place < b.place; }
};

struct Sheet {
    Grid rows;
    QString title;
    // What the reader changed on the way, for the person who reads the bill
    // (a cell cut to CELL_TEXT_LIMIT characters, with its place and length).
    QStringList notes{};
    // The cells the file gives no one value for, in ascending order of
    // place: a formula without the value it had at its last save (a
    // workbook written by a program that does not compute), a cell of
    // several values (a damaged file). Read as empty cells, and named where
    // a part needs one (at most MAX_FORMULAS_NOTED of them; a note counts
    // the rest).
    std::vector<CellWithoutValue> cells_without_value{};
    // A worksheet the workbook hides (hidden or very hidden).
    bool hidden = false;
};
inline constexpr size_t MAX_FORMULAS_NOTED = 200000;

// A file that its reader cannot read: a damaged archive, compound file or
// record, an encrypted workbook, a file beyond the cell, character or row
// budget.
struct ReadError : base::Error {
    explicit ReadError(const QString& r) : base::Error(r, "ReadError") {}
};
// A reader that this build does not have; `library` names it.
struct MissingLibraryError : base::Error {
    MissingLibraryError(const QString& lib, const QString& r) : base::Error(r, "MissingLibraryError"), library(lib) {}
    QString library;
};

// The most cells the grids of one file may hold (the length of every row
// summed over the sheets).
inline constexpr long long CELL_BUDGET = 20'000'000;
// The most characters of text one workbook may hold, counted as they are
// read: every shared string (and 32 for the bookkeeping of each), every
// inline or formula text, and the text of every cell that names a shared
// string once more, so a short string named by millions of cells costs what
// its cells cost to read. A text file may hold as many characters.
inline constexpr long long CHAR_BUDGET = 64'000'000;
// The longest text of one cell (Excel's own limit); a longer one is cut.
inline constexpr qsizetype CELL_TEXT_LIMIT = 32767;
// The most rows of a text table (those of a worksheet).
inline constexpr long long MAX_ROWS = 1'048'576;

// The most columns of a worksheet (A to XFD); a text table's record of more
// fields is refused as no worksheet could hold it.
inline constexpr qsizetype MAX_COLUMNS = 16384;
// The largest xls workbook read (it is read whole; BIFF holds at most
// 65,536 rows of 256 columns).
inline constexpr qint64 MAX_XLS_BYTES = 256'000'000;
// The uncompressed size an xlsx part may have (every part read is held to
// it before it is inflated and while it streams), the most bytes all parts
// read may expand to together, and how many times its packed size a part
// larger than MIN_RATIO_CHECKED may expand to: workbook XML packs some 5 to
// 20 times, and what packs hundreds of times is runs of one character.
inline constexpr qint64 MAX_PART_BYTES = 512'000'000;
inline constexpr qint64 MAX_WORKBOOK_BYTES = 1'000'000'000;
inline constexpr qint64 MAX_PART_RATIO = 200;
inline constexpr qint64 MIN_RATIO_CHECKED = 1'000'000;

// Refuses, with base::IOError and the reason in the user's words, a path
// that names no bill file to read: missing, a folder, no regular file (a
// device, a FIFO or a socket, which would block a reader or never end), or
// one that cannot be opened. Nothing is read, and a FIFO is not waited for.
void check_bill_file(const QString& path);

// Every sheet of the file, in the workbook's order (hidden worksheets
// included, chart sheets not); a text file gives one sheet titled with its
// file name. The lower-cased extension chooses the reader: ".xlsx", ".xlsm",
// ".xls", ".csv", ".txt"; any other fails with base::ValueError
// "nepodporovaný formát: " + the extension. What check_bill_file refuses
// fails with its base::IOError first, damaged files with ReadError; every
// reason is in Slovak, the user's language.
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
// like LF (files saved as "CSV (Macintosh)"). Equal texts share one copy.
// A field beyond CELL_TEXT_LIMIT characters is cut (a note in `notes`, when
// given); more than CHAR_BUDGET characters, MAX_ROWS records or CELL_BUDGET
// fields are refused with a ReadError.
Grid split_text(const QByteArray& bytes, QStringList* notes = nullptr);

// ------------------------------------------------------------ grid parser ----
//
// A bill table found by the values of its columns: the first data row and
// the column count (find_best_layout), the role of every column (values,
// headers, magnitudes), how the export means its counts and weights, then
// one walk over the rows with an assembly context, a self-check of counts
// against weights and of the parts against the footer total. Reports are
// base::Json objects whose keys stand in their fixed order.

inline constexpr int SAMPLE_LIMIT = 3000;
// A bill is read from the first MAX_BILL_COLUMNS columns of its sheet (A to
// IV): the layout search and the column roles judge no more (a table of
// 16,384 columns would cost them minutes), and values beyond are named in
// the report's "notes".
inline constexpr int MAX_BILL_COLUMNS = 256;
inline constexpr double EQ_ROUND_PER_PC = 0.05;
inline constexpr double EQ_ROW_TOL_KG = 0.25;
inline constexpr double EQ_ROW_TOL_REL = 0.03;
inline constexpr int EQ_MIN_CHECKED = 3;
inline constexpr double EQ_MAX_BAD_SHARE = 0.1;
inline constexpr double FOOTER_MAX_REL = 0.03;

// Column index → its cells in the sampled data rows (ascending indexes).
using Cols = std::vector<std::pair<int, std::vector<Cell>>>;
// Role → column index, in the order the roles were assigned.
using Roles = std::vector<std::pair<QString, int>>;
std::optional<int> role_of(const Roles& roles, const QString& role);

struct BomLayout {
    std::tuple<int, int, int> rank{};
    int data_start = 0;
    int ncols = 0;
};

bool cell_empty(const Cell& c);
// The best layout whose data starts in the `max_scan` rows from `from`.
std::optional<BomLayout> find_best_layout(const Grid& rows, int max_scan = 40, size_t from = 0);

struct Combined {
    Roles roles;
    Cols cols;
    Row header;
};

// A cell as a report value: text, integer, real, bool or null (an integer
// beyond 64 bits as its nearest real).
base::Json to_json(const Cell& c);

// Whether the words of a row begin with `re`, read from its first text past
// the figures before it ("831,46 kg | Summe" where the weight column stands
// first): that text alone, or joined with the texts after it up to a figure
// (at most three cells), so that a word two cells split ("Gesamtgewich |
// t", "Zwischensumm | e") is read whole. Empty cells are passed over.
bool row_words_begin(const QStringList& cells, const base::py::Re& re);

// A report as text for a person (lines ended by "\n"): where the table was
// found, the mapping, the scores, the counts and the first 25 parts with
// their messages.
QString report_text(const base::Json& rep);

// The report of one grid; `fname` (else `sheet`) names the file.
base::Json parse_grid(const Grid& rows, const QString& sheet = {}, const QString& fname = {});
// The report of a sheet as load_sheets gives it: its grid, and a part whose
// section, length, count or other figure stands in a formula without a
// stored value carries that as its error ("zlý počet: vzorec bez uloženej
// hodnoty (bunka C7)") instead of the empty cell's.
base::Json parse_sheet(const Sheet& sheet, const QString& fname = {});
// The report of a sheet whose table has no header naming its positions (no
// header at all, a title above its rows, a header in words the vocabulary
// lacks), read by its values: the positions in the first column left of the
// sections that holds positions (_stlpec_pozicii), the other roles as the
// values give them. Absent when the values show no positions or the table
// holds no bill then; its remarks say it was read so, with its columns, and
// "_podla_hodnot" is true.
std::optional<base::Json> parse_sheet_by_values(const Sheet& sheet, const QString& fname = {});
// Whether a sheet's report holds a bill: its layout was found and its
// columns give the parts' positions and their counts (a part column and a
// count or total column, each filled for at least half of the parts). A
// workbook without such a sheet (a building model's handover sheets, a
// price list) is no bill of materials, whatever sections and lengths its
// cells hold.
bool has_bill_columns(const base::Json& rep);
// The failure text of such a file.
inline constexpr const char* NOT_A_BILL = "Nie je to kusovník: žiadny hárok nemá stĺpec pozície a stĺpec počtu.";
// The report of the sheet with the most parts among those that hold a bill;
// when sheets gave parts but none holds a bill, a failure report with
// NOT_A_BILL (for the sheet that had the most parts); else the first sheet
// whose layout was found without a part; else the first sheet's error
// report. The notes of the chosen sheet's reader, when there
// are any, stand in its report under "notes".
base::Json parse_file(const QString& path);

}  // namespace order::kusovnik_parser::parser

namespace order::kusovnik_parser {
using parser::load_grid;
using parser::load_sheets;
using parser::parse_file;
using parser::parse_grid;
}  // namespace order::kusovnik_parser
