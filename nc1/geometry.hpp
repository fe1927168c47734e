#pragma once
// Drawing geometry of an NC1 part: the tables of faces per profile type and
// the drawn width of a face. The substitute-part builder (fallback) uses
// them; the drawing model builder adds its records and functions here.

#include <QString>
#include <QStringList>

#include "nc1/model.hpp"

namespace services::dstv_draw {

// Type code -> faces that always get a view, in table order ("o", "v", "u"
// for "I"). Codes without an entry ("SO", unknown codes) give an empty list.
QStringList expected_faces(const QString& type_code);
// Whether the table has an entry for the code.
bool has_expected_faces(const QString& type_code);

// Views are stacked top to bottom in this order.
extern const QStringList STACK_ORDER;

// Types whose back face `h` is the other side of the web (no view of its own).
bool is_single_wall_type(const QString& type_code);

// Drawn width of a face across the part: pi * height on `v`/`h` of a round
// tube ("RO"), else height on `v`/`h` and width on the flange faces.
double _face_width(const QString& code, const QString& face, const Header& hdr);

}  // namespace services::dstv_draw
