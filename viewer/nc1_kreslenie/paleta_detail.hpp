#pragma once
// The internal helpers of viewer/nc1_kreslenie/ behind paleta.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "viewer/nc1_kreslenie/paleta.hpp"

namespace viewer::nc1_kreslenie {

// A cosmetic pen (its width in device pixels), flat cap, miter join.
QPen _pen(const QColor& c, double w = 1.0, Qt::PenStyle style = Qt::SolidLine);
// The same from a colour text such as "#1b1b1b".
QPen _pen(const QString& c, double w = 1.0, Qt::PenStyle style = Qt::SolidLine);

}  // namespace viewer::nc1_kreslenie
