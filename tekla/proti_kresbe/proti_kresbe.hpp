#pragma once
// The written part held against every view it was read from: the part's
// NC1 drawn back into each view (square onto the face the view shows, in the
// view's scale, pose and breaks, through the view map the reading left) and
// compared with what the view draws. Every edge, hole and hole edge the view
// draws must be one the part shows there, and every outline edge, edge of a
// face behind or seen edge-on and every hole of the face toward the viewer
// that the part shows there must be drawn. A difference is named with the
// view and the place (real millimetres of the face the view shows).

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "nc1/model.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/zaznam_pohladu.hpp"

namespace tekla::proti_kresbe {

// One view as the reading used it: the view (possibly a turned copy of the
// drawn one), its model (breaks and solid lines) and its view map (the
// keys of drawing::diery::mapa_pohladu_z_usekov with "vid" and, for a view
// onto the flanges, "zhora"; a developed view's bands "pasy", a bent plate's
// bend lines "ohyby", a bent tube's bend ends "ohyby_x").
struct PouzityPohlad {
    const TPohlad* tv = nullptr;
    const Pohlad11* p = nullptr;
    base::Json mapa;
};

// The face a view map shows square on, of a part of section code `kod`:
// "v" for the web's and front views, the flange the view sees for a view onto
// the flanges (by "zhora"), an angle's leg, a round tube's front view and
// its view from above ("o") or below ("u") by "zhora"; empty when it shows
// none.
QString plocha_mapy(const base::Json& mapa, const QString& kod);

// The map of a view the reading passed over (its length not the part's):
// its drawn x as the map `zarovnana` of a view at the same scale over the
// same drawn stretch takes them (views in projection share their drawn x),
// its y from its own drawn extent Y0..Y1 and reference edge `ref`, the face
// `plocha` it shows and, for a view onto the flanges or of a round tube,
// whether it sees the part from above.
base::Json mapa_podla(const base::Json& zarovnana, double Y0, double Y1, const QString& plocha, const QString& ref,
                      std::optional<bool> zhora);

// The differences of the part from its views: one error per view that
// differs, naming the view and up to four places.
QStringList porovnaj(const nc1::Part& diel, const std::vector<PouzityPohlad>& pohlady);

// The part seen from an end against view `tv` at its model's scale: none
// when the view's solid lines are not the section's outline in any pose
// (upright or lying, either side up, seen from either end); else the
// differences of its hole edges from the part's under the pose that
// agrees best (empty: the view agrees), as one error naming the view.
std::optional<QStringList> porovnaj_koniec(const nc1::Part& diel, const TPohlad& tv, const Pohlad11& p);

// A detail view at a scale of its own (its model `p` at that scale) held
// against the written part: placed on a face a used view (`pohlady`) shows,
// turned as that view is, with its first hole on a hole of the part of its
// diameter, and compared as a view of its drawn extent alone (every line,
// hole and hole edge it draws the part's, every edge and hole of the part
// within that extent drawn). `rozdiely` empty: it agrees at that place
// (`miesto`, the part's hole in real millimetres of the face); else the
// differences under the placement that agrees best, each figure of the
// detail the part states otherwise first, named with the part's. None where
// the detail draws no hole to place it by or no used view shows a face.
struct ZhodaDetailu {
    QStringList rozdiely;
    QString miesto;
};
std::optional<ZhodaDetailu> porovnaj_detail(const nc1::Part& diel, const TPohlad& tv, const Pohlad11& p,
                                            const std::vector<PouzityPohlad>& pohlady);

}  // namespace tekla::proti_kresbe
