#pragma once
// The internal helpers of order/kusovnik_parser/parser/ behind parser.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "order/kusovnik_parser/parser/parser.hpp"

namespace order::kusovnik_parser::parser {

// Spreadsheet letters of a 0-based column (0 A, 25 Z, 26 AA, 16383 XFD); "" below 0.
QString _col_letter(long long idx);

Cols _columns_from(const Grid& rows, size_t from, int ncols, int limit = SAMPLE_LIMIT);
double _nonempty_frac(const std::vector<Cell>& vals);
bool _is_unit_row(const Row& row);
// Whether the row two above the data heads groups of columns over the row
// beneath ("Pos | Anzahl | Abmessung | | Material" over "| | Profil | Länge
// |"): a caption over two or more columns, the cells after it empty over
// the sub-header's captions, and the other columns captioned by it alone
// (or the same in both rows, merged down). Neither row holds a figure,
// the lower one is no row of units.
bool _group_header(const Grid& rows, int ds, int ncols);
// The header of the data from row ds: that row's cells; under a unit row
// the names above joined with the units; under a group header the
// sub-header's captions and the other columns' own.
Row _effective_header(const Grid& rows, int ds, int ncols);
Roles _header_roles_prefer_data(const Row& header, const Cols& cols, double threshold = 0.84);

// The unit a length column's header states, as the millimetres of one:
// 1000 for metres ("Länge [m]", "Dĺžka v m", "Length, m", "Länge/m", "Länge
// m" over a unit row), 100 for decimetres, 10 for centimetres, else 1.
double _jednotka_dlzky(const QString& hlavicka);
// The same where the heading states its unit, "mm" too ("Länge [mm]",
// "Length in mm"): none where it states none.
std::optional<double> _jednotka_dlzky_uvedena(const QString& hlavicka);
// The column roles of a table; `pozicie`, where given and the header names
// no positions, is the column of its positions (a table without a header).
// `bez_hodnoty`: the columns holding a cell without one value (a formula
// saved without it) in the rows of data.
Combined _combine_roles(const Grid& rows, int ds, int ncols, std::optional<int> pozicie = std::nullopt,
                        const std::set<int>& bez_hodnoty = {});
// The column of positions of a table without a header, as its values show
// it: the first column left of the section column (by values) whose cells,
// in the rows with a section, are filled (four in five), positions (nine in
// ten: whole numbers from 1, short texts with a digit that are no section,
// grade or fastener) and at least half of them distinct.
std::optional<int> _stlpec_pozicii(const Grid& rows, int ds, int ncols);
void _infer_assembly(Roles& final, const Cols& cols, const Row& header);
bool _looks_like_group_col(const std::vector<Cell>& vals, const std::vector<Cell>& len_vals);
bool _is_mark(const Cell& s);

bool _has_word(const Cell& s);
bool _is_upper_mark(const Cell& s);
Cell _clean_num(const Cell& v);
bool _detect_exploded(const Cols& cols, const Roles& roles);
std::optional<int> _find_total_weight_col(const Row& header, const Roles& roles);
bool _detect_asm_qty_multiplies(const Grid& rows, size_t from, const Row& header, const Roles& roles,
                                std::optional<int> asm_idx, bool weight_is_total);

bool _w_fits(double pw, double qty, double tw, bool strict = false);
std::optional<double> _find_footer_total_kg(const Grid& rows, long long start);
base::Json _verify_totals(const base::Json& parts, std::optional<double> footer_kg, double skipped_kg,
                          long long skipped_unknown);

// A range of merged cells: first row, first column, last row, last column (0-based).
struct Zlucenie {
    long long r0 = 0, c0 = 0, r1 = 0, c1 = 0;
};
// The value of a cell merged down over the rows below it in its column
// (one column, several rows: a position or an assembly written once for
// its rows) set in each of those rows' empty cells, up to the grid's last
// row; every cell added is spent from the budget. Ranges over several
// columns (a title, a heading over two columns) stay as the file has them.
void vypln_zlucene(Grid& g, const std::vector<Zlucenie>& zlucene, const std::function<void(long long)>& spend);

// The number formats every workbook knows by their id (0 General, 14 a date, …).
const std::map<int, QString>& builtin_formats();
// Whether a number format shows a date or time, and whether a duration ("[h]:mm").
bool is_date_format(QString fmt);
bool is_timedelta_format(QString fmt);
// "hh:mm:ss" with ".ffffff" when there are microseconds.
QString time_text(long long h, long long m, long long s, long long us);
// A date serial as the text of the date, time or duration it stands for
// ("2024-01-31 00:00:00"); absent outside the dates a calendar holds.
std::optional<QString> excel_date(double value, bool epoch1904, bool timedelta);

}  // namespace order::kusovnik_parser::parser
