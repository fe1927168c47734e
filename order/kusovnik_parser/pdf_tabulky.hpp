#pragma once
// The table rows of a PDF file, found the way a ruled table is read: every
// straight horizontal and vertical segment of every painted path (strokes
// and fills alike, rectangles as their four sides) is snapped and joined
// into ruling lines; their crossings give the cells (the smallest rectangle
// from each crossing whose sides are ruled), touching cells make a table,
// and the glyphs whose middle lies in a cell make its text (words split at
// gaps of more than 3 pt, lines clustered within 3 pt). One pass of
// poppler's page interpreter gives glyphs and paths in one frame (points,
// top-down); annotations are not drawn.
//
// A separate library (poppler is GPL); a program that reads PDF bills calls
// install_pdf_table_reader() once, which hands the reader to the bill parser.

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace order::kusovnik_parser {

// Rows of every table of every page, in page order; cells whitespace-
// collapsed; rows without any text dropped. Throws base::IOError for a file
// that cannot be opened or parsed.
std::vector<QStringList> read_ruled_table_rows(const QString& path);

// The table rows as above, and each line of the text outside every table
// (glyphs whose middle lies in no cell, lines clustered as in a cell) with
// its page, whitespace-collapsed.
struct PdfObsah {
    std::vector<QStringList> riadky;
    std::vector<std::pair<int, QString>> mimo;
};
PdfObsah read_pdf_content(const QString& path);

// Makes read_ruled_table_rows the bill parser's PDF table reader.
void install_pdf_table_reader();

}  // namespace order::kusovnik_parser
