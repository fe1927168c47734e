#pragma once
// Two checks of the part records read from an Advance Steel field of a sheet
// with several parts: a length taken from the drawing alone that matches no
// number written in the field while a much larger one stands there (the
// overall dimension was not assigned: a shortened view with a break, a
// chamfer), and the notice that the field mentions a thread or countersink
// that the NC1 file does not carry.

#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"

namespace flat::polia {

}  // namespace flat::polia
