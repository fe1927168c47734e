#pragma once
// One face of a rolled section drawn 1:1 as a flame-cut outline, in NC1 face
// coordinates (x along the part, y across the face): the plate thickness a
// section name stands for, the face that the drawing's width shows, skew
// saw ends of a trapezoid face and flanges cut away by a pocket at an end of
// a web. Every function only returns values and ready-made texts.

#include <optional>
#include <tuple>
#include <utility>

#include <QString>

#include "base/ordered_map.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"

namespace order::vypalky_dxf {

// (thickness, "") of a plate name (the section table's plate, else a plate
// word with a thickness after the user's substitution), else (none, why).
std::pair<std::optional<double>, QString> _hrubka_z_profilu(const QString& profil);

// (section, face letter, error) of a rolled section (I, U, L, M) for a drawing
// of L × W: "v" when W is the height, "u"/"o" the other leg of an L or the
// top wall of an M when W is the width; an I or U flange, or a width that
// fits neither, is an error with the section and no face. (none, "", "") for
// any other name.
std::tuple<std::optional<drawing::diery::Rez>, QString, QString> _plocha_profilu(const QString& profil, double L, double W);

// The two saw planes of a four-corner face whose long sides lie on y = 0 and
// y = W and whose ends are skew, or none.
std::optional<std::pair<drawing::rezy::Rez, drawing::rezy::Rez>> _sikme_konce(const drawing::diery::Obrys& body, double W);

// Flange letter ("u" at y = 0, "o" at y = W) → (x from, x to) of the flange
// left by a web pocket that reaches through the flange thickness.
using RozsahyPasnic = base::OrderedMap<QString, std::pair<double, double>>;
RozsahyPasnic _pasnice_z_vyrezu(const drawing::diery::Obrys& body, double W, double tf);

}  // namespace order::vypalky_dxf
