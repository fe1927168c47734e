#pragma once
// The internal helpers of order/kusovnik_parser/ behind parser_validation.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/kusovnik_parser/parser_validation.hpp"

namespace order::kusovnik_parser {

// Compact upper-case form: no-break spaces as spaces, trimmed, upper-cased
// with the full mapping (ß → SS), every run of white space removed. None
// gives "".
QString _norm(const Bunka& v);
// The compact form with accented capitals folded to plain letters.
QString _norm_words(const Bunka& v);
// A tolerant number: spaces inside are thousands separators; with both a
// comma and a point the one written last is the decimal mark and the other
// is dropped, a comma alone is a decimal mark. Then the text must read
// -?digits(.digits)?; anything else (and a non-finite value) is no number.
std::optional<double> _to_number(const Bunka& v);

// The tables, in their order (for the tests that keep them so).
const std::vector<QString>& _PROFILE_PATTERNS();
const std::vector<QString>& _US_PROFILE_PATTERNS();
const std::vector<QString>& _MATERIAL_PATTERNS();
const std::vector<std::pair<QString, QString>>& _CLASS_MAP();
// Accented capital → plain letters (44 entries).
const std::vector<std::pair<char32_t, QString>>& _DIA();

// The number at index count / 2 of the column's numbers in ascending order
// (the upper middle); none without numbers.
// The middle of a column's numbers; of its counts with their unit words
// ("3 Stk") where `pocty` and it holds no plain number.
std::optional<double> _median_num(const std::vector<Bunka>& values, bool pocty = false);

// The roles whose values can be tested, in their order: profile, length,
// count, material, weight.
const std::vector<std::pair<QString, bool (*)(const Bunka&)>>& _PREDICATES();

}  // namespace order::kusovnik_parser
