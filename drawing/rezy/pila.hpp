#pragma once
// The saw model's constants and services beside the end-cut evaluation: the
// depth of the drawn web face, the cut angles written in the texts of the
// sheet being converted (with the scope that fills and always empties them),
// and the reading of cut-back flange ends from the edges of front views.

#include <vector>

#include <QString>

#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

// ---------------------------------------------------------------------------
// Module constants

// Outer diameter (mm) below which the cut curves of a thin tube named as a
// tube are drawn on its inner surface.
inline constexpr double _D_VNUTORNY = 50.0;

// The depth y of the surface of face v that a drawing shows: the rear web
// surface of an I, the inner web surface of a U, the outer surface of the
// front wall of a rectangular hollow section, otherwise the back plane.
double hlbka_v(const QString& kod, double b, double tw);

// ---------------------------------------------------------------------------
// Angle texts of the sheet being converted

// The cut angles (degrees) written as texts in the sheet field being
// converted, in the order of the texts. Empty outside such a conversion.
// Each thread has its own list, so conversions on several threads do not
// see each other's angles.
const std::vector<double>& UHLY_TEXT();

// Sets the angle texts for the lifetime of the scope and empties them when
// it ends, also when the conversion ends by an exception.
class UhlyTextRozsah {
public:
    explicit UhlyTextRozsah(std::vector<double> uhly);
    ~UhlyTextRozsah();
    UhlyTextRozsah(const UhlyTextRozsah&) = delete;
    UhlyTextRozsah& operator=(const UhlyTextRozsah&) = delete;
};

// A drawn slope snapped to the angle texts of the current conversion.
double sklon_z_textu(double k);

// ---------------------------------------------------------------------------
// Flange ends from front-view edges

// The warning that a flange's inner line is missing along the band while the
// other flange has it (f the flange, g the other one).
QString varovanie_chyba_vnutorna_hrana(const QString& f, const QString& g);
// The manual-work note of a flange end that the drawing does not place.
QString kontrola_pasnica_nerozhodnuta(const QString& vid, const QString& f, const std::vector<double>& xs,
                                      bool su_pohlady_p);

}  // namespace drawing::rezy
