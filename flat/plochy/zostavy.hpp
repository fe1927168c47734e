#pragma once
// Flat drawings of whole assemblies: they show tens of parts and carry a
// parts list, so read as one part they would give nonsense. An assembly
// drawing with a grid parts list, a detail sheet of an assembly with view
// headings of several positions, and an assembly sheet of the QUENSAR
// format each give one record that asks for manual handling, never NC1.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

using drawing::diery::Vysledok;

// The source of the flat reader's records.
extern const QString ZDROJ_PLOCHY;  // "plochý výkres"

}  // namespace flat::plochy
