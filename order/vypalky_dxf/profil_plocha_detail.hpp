#pragma once
// The internal helpers of order/vypalky_dxf/ behind profil_plocha.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/profil_plocha.hpp"

namespace order::vypalky_dxf {

// (thickness, "") of a plate name (the section table's plate, else a plate
// word with a thickness after the user's substitution), else (none, why).
std::pair<std::optional<double>, QString> _hrubka_z_profilu(const QString& profil);

// (section, face letter, error) of a rolled section (I, U, L, M) for a drawing
// of L × W: "v" when W is the height, "u"/"o" the other leg of an L or the
// top wall of an M when W is the width; an I or U flange, or a width that
// fits neither, is an error with the section and no face. (none, "", "") for
// any other name.
std::tuple<std::optional<drawing::diery::Rez>, QString, QString> _plocha_profilu(const QString& profil, double L,
                                                                                 double W);

// The two saw planes of a four-corner face whose long sides lie on y = 0 and
// y = W and whose ends are skew, or none.
std::optional<std::pair<drawing::rezy::Rez, drawing::rezy::Rez>> _sikme_konce(const drawing::diery::Obrys& body,
                                                                              double W);

RozsahyPasnic _pasnice_z_vyrezu(const drawing::diery::Obrys& body, double W, double tf);

}  // namespace order::vypalky_dxf
