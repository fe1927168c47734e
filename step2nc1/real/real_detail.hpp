#pragma once
// The internal helpers of step2nc1/real/ behind real.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/real/real.hpp"

namespace step2nc1::real {

// HERE/out_gstep/pairs.csv: ";"-separated, header row, BOM skipped, bad
// UTF-8 replaced, quoted fields may span lines; a short row lacks its
// trailing keys. Each row an object of texts, in file order.
std::vector<Row> _read_pairs();

// The project label of a STEP path: the label of the first table row whose
// fragment occurs in it (both lower-cased, backslashes read as slashes),
// else its second and third path pieces joined by "/", cut to 40
// characters.
QString _project_of(const QString& step);

std::vector<Row> _quermo_job(const Row& job);

// Every leaf of the assembly tree, depth first from the free shapes, each
// prototype's solids (at most cap + 1 of them) repeated per instance,
// untransformed. "STEP not readable" when the reader refuses the file.
std::vector<IndexedSolid> _solids_in_order(const QString& path, size_t cap = 4000);

}  // namespace step2nc1::real
