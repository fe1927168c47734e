/*
 * Judges whether a line type name counts as solid by comparing its upper case with fixed names.
 */
#include "tekla/zahlbenia.hpp"

#include "base/pytext.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

bool _plna(const QString& lt) {
    const QString u = base::py::upper(lt);
    return u.isEmpty() || u == QLatin1String("CONTINUOUS") || u == QLatin1String("BYLAYER") ||
           u == QLatin1String("BYBLOCK");
}

}  // namespace tekla
