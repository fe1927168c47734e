#pragma once
// Rules of the hole passes and the hole checks: hidden crosses and their
// diameter, which flange a circle of a flange view belongs to, oval and
// diameter marks, views that already report a missing dimension, and side
// view flange holes in segments without a dimension. Real mm unless drawn
// units are named. They only answer; the phases write the messages.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Real x of another circle of the view (drawn centre x); none when the
// view cannot place it.
using RealneXKruhu = std::function<std::optional<double>(double cx)>;

}  // namespace tekla::diel
