#pragma once
// The internal helpers of order/kusovnik_parser/ behind header_match.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/kusovnik_parser/header_match.hpp"

namespace order::kusovnik_parser {

// The vocabulary, in the order of its table.
const std::vector<std::pair<QString, std::vector<QString>>>& _SYNONYMS();
const std::vector<QString>& _IGNORE_EXACT();
const std::vector<QString>& _IGNORE_SUBSTR();
const std::vector<QString>& _ASSY_SCOPE();
const std::vector<QString>& _TOTAL_SCOPE();
const std::vector<QString>& _WELD_VETO();
const std::vector<QString>& _RUNNING_NUMBER();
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

}  // namespace order::kusovnik_parser
