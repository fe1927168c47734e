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

// The vocabulary, in the order of its table.
const std::vector<std::pair<QString, std::vector<QString>>>& _SYNONYMS();
const std::vector<QString>& _IGNORE_EXACT();
const std::vector<QString>& _IGNORE_SUBSTR();
const std::vector<QString>& _ASSY_SCOPE();
const std::vector<QString>& _TOTAL_SCOPE();
const std::vector<QString>& _WELD_VETO();
// Accented lower-case letters and the plain letter each folds to.
const std::vector<std::pair<char16_t, char>>& _TRANS();
// The priority of a role (2 for a role without an entry).
int _priorita(const QString& role);

// The compact text of a header (empty for no value).
QString _norm_header(const std::optional<QString>& h);
// The compact text and its token boundaries (0 and the end offset of every
// word); no value gives the empty text and the empty set.
std::pair<QString, std::set<int>> _norm_tokens(const std::optional<QString>& h);
// The synonym occurs in the compact text anchored on the boundaries: from 4
// characters on it must begin or end a word, with 3 it must span whole
// words; shorter synonyms never match here.
bool _sub_match(const QString& syn, const QString& n, const std::set<int>& bounds);
// The similarity ratio after the length gates (0 below 5 characters, and
// below 0.9 for 5 to 7); memoised (least recently used pair dropped at
// 262,144 pairs).
double _fuzzy(const QString& n, const QString& syn);
// Ratcliff/Obershelp ratio 2·M / (|a| + |b|), no junk.
double _ratio(const QString& a, const QString& b);
bool _assembly_scoped(const QString& n);
bool _total_scoped(const QString& n);

// (role, score) of one header cell; (none, 0.0) for an empty or ignored one.
std::pair<std::optional<QString>, double> match_header(const std::optional<QString>& cell);
// Role -> column index for one header row, each role and column at most
// once, the highest scores first (left columns first on equal scores).
std::map<QString, int> match_header_row(const std::vector<std::optional<QString>>& headers, double threshold = 0.84);

}  // namespace order::kusovnik_parser
