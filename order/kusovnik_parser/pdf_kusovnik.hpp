#pragma once
// Structured PDF bills: the parts list a CAD program exports as a ruled
// table "Pos. | Stück | Profil | Güte | Länge | Gewicht | Ges.Gew." with
// assembly rows (no grade, the weight of one assembly) and part rows below
// them, and a footer "Gesamtgewicht". The rows become the same report as a
// spreadsheet bill gives, with a check of every assembly's weight against
// its parts and of the footer against all parts; a row with a position and
// a count (or a section and a count) that cannot be read whole is a part
// whose errors name what it lacks, never passed over.
//
// The table rows of a file come from the PDF table reader, a separate
// library that a program installs with set_table_reader; without it
// parse_pdf refuses with a MissingLibraryError.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/py/pyformat.hpp"

namespace order::kusovnik_parser {

using Cell = base::py::Value;

// The rows of every table of every page, cells whitespace-collapsed, rows
// without any text dropped; and the lines of text outside every table, each
// with its page (1-based). Throws on an unreadable file.
struct PdfTabulky {
    std::vector<QStringList> riadky;
    std::vector<std::pair<int, QString>> mimo;
    PdfTabulky() = default;
    // Not explicit: a reader that gives table rows alone gives these.
    PdfTabulky(std::vector<QStringList> r) : riadky(std::move(r)) {}
};
using TableReader = std::function<PdfTabulky(const QString& path)>;
void set_table_reader(TableReader reader);
std::vector<QStringList> read_pdf_table_rows(const QString& path);
PdfTabulky read_pdf_tables(const QString& path);

// Tube designations as RHS/SHS (FRR120*60*4 → RHS120x60x4); others trimmed.
QString normalize_profile(const Cell& name);

struct PdfAssembly {
    QString id;
    long long qty = 0;
    double weight = 0.0;
    double parts_kg = 0.0;
    // A heading without its weight (a list without that column, the cell
    // empty) is not held against its parts' weights.
    bool weight_stated = true;
};

// The report of the rows, or absent when they are no structured bill.
std::optional<base::Json> parse_rows(const std::vector<QStringList>& rows, const QString& fname = {});
// The report of a file, or absent (a read failure prints
// "[PDF kusovník] čítanie zlyhalo: …" to standard output).
std::optional<base::Json> parse_pdf(const QString& path);
// The same, a file that cannot be read (damaged, one of its pages' streams
// unreadable) refused with the reader's reason instead.
std::optional<base::Json> read_pdf_bill(const QString& path);

}  // namespace order::kusovnik_parser
