#pragma once
// Which kind of data a column of a bill of materials holds, judged from the
// text of its header: the header is reduced to a compact form (lower case,
// accents folded, bracketed units dropped, only a to z and 0 to 9 kept) and
// compared with 1,034 synonyms of ten column roles: an exact match scores
// 1.0, a synonym anchored on a word boundary (or a header that begins a
// synonym) 0.9, otherwise a length-gated similarity ratio catches
// misspellings. Headers that never carry a role are dropped first, and stems
// of assembly scope, total scope, welds and per-metre units lower or cancel
// matches that would otherwise be wrong.
//
// Tables are built once; the similarity memo is guarded by a lock, so any
// thread may call anything.

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>

namespace order::kusovnik_parser {

// Role keys, in the order in which roles are tried.
inline const QString ASSEMBLY = QStringLiteral("assembly");
inline const QString ASSEMBLY_QTY = QStringLiteral("assembly_qty");
inline const QString TOTAL = QStringLiteral("total");
inline const QString PART = QStringLiteral("part");
inline const QString PROFILE = QStringLiteral("profile");
inline const QString LENGTH = QStringLiteral("length");
inline const QString COUNT = QStringLiteral("count");
inline const QString MATERIAL = QStringLiteral("material");
inline const QString MATERIAL_CLASS = QStringLiteral("material_class");
inline const QString WEIGHT = QStringLiteral("weight");

// (role, score) of one header cell; (none, 0.0) for an empty or ignored one.
std::pair<std::optional<QString>, double> match_header(const std::optional<QString>& cell);
// Whether a header names a running number ("Nr.", "Lfd. Nr.", "No."): the
// positions' column only where no other column of its row names them.
bool running_number(const std::optional<QString>& cell);
// Role -> column index for one header row, each role and column at most
// once, the highest scores first (left columns first on equal scores); a
// running number is the positions' column only where no other one is.
std::map<QString, int> match_header_row(const std::vector<std::optional<QString>>& headers, double threshold = 0.84);

}  // namespace order::kusovnik_parser
