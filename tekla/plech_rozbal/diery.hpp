#pragma once
// The last phases of the bent-plate unfolder, as rules with explicit inputs:
// holes of legs seen edge-on, the dimensions and hole marks carried over,
// the drawn length against the parts list, holes that only another view or
// the section shows, the direction of every bend, the KA bend rows and the
// hole marks against the circles of the unfolded view.
//
// Heights are drawing units of the face view (which shares its y axis and
// scale sS with the section), developed coordinates millimetres. Rules that
// can stop the unfolding return the blocking text; the phase writes it.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"
#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/profil_rezu.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal::detail {

// A drawn height of the face view -> (developed coordinate in mm, whether
// the height lies on a whole leg).
using DevY = std::function<std::pair<double, bool>(double)>;
// A drawn height of the face view -> its height in the unfolded view.
using YSyn = std::function<double(double)>;

// ---------------------------------------------------------------------------
// Length and leftover holes

// The drawn length against the part's length `r.dlzka`, held to the one
// tolerance of a stated figure against a drawn span
// (drawing::diery::tolerancia_koty: the list figure's rounding and the
// drawing's precision). Farther off, a dimension along the plate that
// confirms the drawn length makes the record manual naming both (the
// drawing contradicts the list, as for straight parts), the drawn length
// taken; ends cut by planes (`sikmy`: the end outline) with the drawing
// shorter by no more than their reach plus 1 mm and a tenth of the length
// are accepted with a warning and the drawn length; otherwise the blocking
// text naming both is returned and `r` is left as it was.

// ---------------------------------------------------------------------------
// Bend directions, KA rows and hole marks

// What the KA rows are built from.
struct VstupKA {
    double sS = 0.0;     // mm per drawn unit
    double t = 0.0;      // thickness, mm
    double W = 0.0;      // unfolded width, mm
    bool rastie = true;  // developed coordinate grows with the drawn height
    double dlzka = 0.0;  // part length, mm: every bend line runs over it
};

inline const QString SMER_OHYBU_NEURCENY =
    QStringLiteral("ohýbaný plech: smer ohybu sa nedá určiť (obe ramená v pohľade) — ručne");
inline const QString OBLUK_180_AKO_2X90 = QStringLiteral(
    "ohýbaný plech: oblúk 180° sa zapisuje ako 2 × 90° (Tekla niekedy ako 1 × 180°) — výkres nerozlíši, overiť");
inline const QString DIERA_Z_HRANY_V_REZE =
    QStringLiteral("ohýbaný plech: diera v ramene videnom z hrany (rez) — ručne");
inline const QString DIERA_V_REZE = QStringLiteral("ohýbaný plech: diera v reze — ručne");

}  // namespace tekla::plech_rozbal::detail
