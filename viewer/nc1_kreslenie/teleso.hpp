#pragma once
// The drawing of a part held against its solid: every hole, slot and
// cut-out that the solid holds through a wall is drawn on the view of the
// face it goes through, and every one the page draws through a wall is in
// the solid (nc1::interpreter::Openings, measured on the solid by the
// NC1-to-STEP converter). The view's faces are the solid's walls in the
// wall's own coordinates (a plate's back face h and the back face of a
// single-wall section are its web v, the upper leg o of an angle its leg
// u). Qt Core only.

#include <QString>
#include <QStringList>

#include "nc1/interpreter/record.hpp"
#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// How far a drawn figure may lie from the solid's measure of it, in mm.
inline constexpr double ZHODA_S_TELESOM_MM = 0.1;

// The differences between the drawing model of the page (as the page loaded
// it for the part of section code `kod`, its web view moved up by
// `posun_stojiny`) and the solid's openings, one sentence each; empty when
// they agree. A plate's outlines (of thickness `hrubka_plechu`) are held
// against the solid's outer loops too: as many, each within its weld
// preparations' slant. A hole's depth is read against the walls `steny`
// (the header's): one that reaches its wall is drawn through it. A model whose views are a tube's side views, and
// openings measured on no wall, give nothing to compare: `porovnane` (when
// given) is then false. A figure the page draws through a wall that the
// solid holds open to its outline (a hole touching the plate's edge: the
// solid's section runs round it as a notch of the outline, no opening of its
// own) is no difference: `pri_obryse` (when given) gets one line for each,
// its face and the figure.
QStringList rozdiely_s_telesom(const DrawingModel& model, const QString& kod, double posun_stojiny,
                               const nc1::interpreter::Openings& teleso, bool* porovnane = nullptr,
                               double hrubka_plechu = 0.0, const FaceValues& steny = {},
                               QStringList* pri_obryse = nullptr);

}  // namespace viewer::nc1_kreslenie
