#pragma once
// The cross-section side view beside the face views: whether there is one,
// the mapping of section millimetres to the screen (turned 180 degrees in
// the view from behind), the band that stays when a flange view was dropped,
// and where its two dimensions go. Qt Core only.

#include <optional>
#include <utility>

#include <QRectF>
#include <QSet>
#include <QString>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The model's section, unless there is no model or section, the part is a
// plate, or the section has no width or height.
const Section* prierez(const DrawingModel* model);

// Section (xx, yy) -> screen point; X0 the screen x of the section's left
// edge, bot the screen y of its bottom, sy pixels per mm.
Point2 bod_prierezu(const Section& sec, bool otoceny, double X0, double bot, double sy, double xx, double yy);

// The band (ya, yb) of the section that stays when the flange views named
// in `bez_pasnic` were dropped, in millimetres up from the bottom of the
// section as it stands on screen (turned or not): a dropped bottom flange is
// cut 0.3 mm above max(tf, dno_stojiny), a dropped top flange 0.3 mm below
// h - tf; elsewhere the band reaches 1 mm beyond the section. None when
// nothing is clipped (no dropped view, or tf <= 0).
std::optional<std::pair<double, double>> pas_prierezu(const QSet<QString>& bez_pasnic, double tf, double dno_stojiny,
                                                      double h);

// That band on screen (section x from -1 to width + 1); the section's
// polygons are cut to it. The band is given as the section stands on screen,
// so it is mapped without the turn: the side view then lacks the flange that
// the face views lack, in either direction of view.
std::optional<QRectF> orez_prierezu(const Section& sec, const QSet<QString>& bez_pasnic, double tf,
                                    double dno_stojiny, double X0, double bot, double sy);

// Placement of the side view's dimensions on screen: the box of the mapped
// section and whether each dimension fits (the width needs the text's
// advance plus 4 px, the height 11 px).
struct BocneKoty {
    double x_l = 0.0;
    double x_r = 0.0;
    double y_t = 0.0;
    double y_b = 0.0;
    bool sirka = false;
    bool vyska = false;
};
BocneKoty bocne_koty(const Section& sec, bool otoceny, double X0, double bot, double sy, double sirka_textu);

}  // namespace viewer::nc1_kreslenie
