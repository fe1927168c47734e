#pragma once
// The HiCAD part conversion: every labelled position of a HiCAD workshop
// drawing becomes one part record, read from the part's views (the
// labelled view and the unlabelled views under it): section, length from
// the dimensions, per-view checks, faces and segment shifts, the front-view
// side of a channel or angle, view maps and end-cut records, round holes
// (through-drilled groups, the flange side confirmed by side views), slots,
// the end cuts and the holes that side views show but the record lacks.
// Every doubt is a Slovak sentence on the record; a view that cannot be
// read is refused alone, the other views and parts go on.

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "drawing/diely/diely.hpp"
#include "drawing/prevod/hicad_vstup.hpp"
#include "drawing/diery/pohlad.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/vysledok.hpp"

namespace drawing::prevod {

using drawing::diery::PohladHicad;
using drawing::diery::StranaDielu;
using drawing::diery::ZoznamPosunov;

// The origin test this module carries: the direct Tekla export's named
// blocks come first ("Tekla Structures"), then HiCAD's traces (a block
// name beginning "_ANS" or "VIEW_", or both layers LE_ALL and DIM49), else
// "neznámy".
std::pair<QString, QString> zdroj_hicad(const dxf::entities::Document& doc);

// One accepted view of a part: its record, geometry, face letter, the edge
// y is measured from, segment shifts (absent: the view needs none) and the
// largest dimension residual.
struct PrijatyPohlad {
    const drawing::diely::Pohlad* vw = nullptr;
    PohladHicad p;
    QString plocha;
    std::optional<QString> ref{};
    std::optional<ZoznamPosunov> posuny{};
    double zvysok = 0.0;
};

// A view that shows the flanges edge-on, with the drawn x of its hole-edge
// marks in the top ("o") and bottom ("u") flange band.
struct BocnyPohlad {
    const PohladHicad* pv = nullptr;
    std::optional<ZoznamPosunov> posv{};
    std::vector<double> o{};
    std::vector<double> u{};
    const std::vector<double>& znacky(const QString& face) const { return face == QLatin1String("o") ? o : u; }
};

// Two views drawn aligned: same ends and the same breaks (all within 0.5).
bool zarovnane(const PohladHicad& a, const PohladHicad& b);
// Whether some side view shows both edges of the hole (drawn x cx, real x
// xr, diameter d, drawn in view pf) in flange `face`, within 1.0 mm.
bool v_pasnici(const std::vector<BocnyPohlad>& bocne, const QString& face, double cx, std::optional<double> xr,
               double d, const PohladHicad& pf);

}  // namespace drawing::prevod
