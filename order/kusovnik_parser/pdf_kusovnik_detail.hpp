#pragma once
// The internal helpers of order/kusovnik_parser/ behind pdf_kusovnik.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/kusovnik_parser/pdf_kusovnik.hpp"

namespace order::kusovnik_parser {

// Role → heading prefixes (lower case), in the order roles take their columns.
const std::vector<std::pair<QString, QStringList>>& _HDR_KEYS();

// Lower-cased, whitespace-collapsed text of a cell.
QString _norm_pdf(const Cell& c);
// The number of a cell: spaces removed, a decimal comma; absent otherwise.
std::optional<double> _num(const Cell& c);
// Column of each of the seven roles when the row is a header, else absent.
std::optional<std::map<QString, int>> _header_index(const std::vector<Cell>& row);

base::Json _verify(const std::vector<PdfAssembly>& assemblies, const base::Json& parts,
                   std::optional<double> footer_kg);

}  // namespace order::kusovnik_parser
