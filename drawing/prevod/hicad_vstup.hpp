#pragma once
// The HiCAD reader's two entries as the conversion driver calls them.

#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"

namespace dxf::entities {
class Document;
}  // namespace dxf::entities

namespace drawing::prevod {

using drawing::diery::Vysledok;

// The origin of a drawing as (program, reason); "HiCAD" is the answer the
// HiCAD test looks for.
using ZdrojCad = std::function<std::pair<QString, QString>(const dxf::entities::Document&)>;

// True when the drawing at `path` comes from HiCAD by `zdroj` (empty: the
// reader's own origin test, zdroj_hicad). Never fails: a drawing that
// cannot be read or examined is not a HiCAD drawing.
bool je_hicad(const QString& path, const ZdrojCad& zdroj = {});

// Whether the HiCAD reader reads the drawing at `path` (its document `doc`):
// a view of it names a part, or a view no description claims has HiCAD's
// geometry. The reader's own finding, nothing read: a drawing in which it
// finds none goes on to the readers after it, and what the other rooms ask
// of the sheet's kind is this answer too.
bool cita_hicad(const QString& path, const dxf::entities::Document& doc);

}  // namespace drawing::prevod
