#pragma once
// Bill rows that are no cut part (assembly headings, fasteners, fittings,
// gratings), kept aside so that a comparison with the drawings can still
// show them as rows not for processing.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/json.hpp"
#include "base/py/pyformat.hpp"

namespace order::kusovnik_parser {

using Cell = base::py::Value;

// Kind key → reason text, in their order.
const std::vector<std::pair<QString, QString>>& DOVODY();

// The skipped-row record: dovod, part, profile, length, count, total_qty,
// assembly, material, row.
base::Json zaznam(const Cell& pozicia, const Cell& profil, const Cell& dlzka, const Cell& pocet, const Cell& zostava = {},
                  long long nasobok = 1, const Cell& akost = {}, std::optional<long long> riadok = std::nullopt,
                  const QString& dovod = {});

}  // namespace order::kusovnik_parser
