// The view from behind.

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie::pohlad {

BodPlochy Nc1Pohlad::_zo_zadu(const QString& face, double x, double y, double sdy) const {
    return zo_zadu(_zozadu, _zrk, face, x, y, sdy);
}

BodPlochy Nc1Pohlad::_do_nc1(const QString& face, double x, double y, double sdy) const {
    return do_nc1(_zozadu, _zrk, _posun_stojiny, face, x, y, sdy);
}

BodPlochy Nc1Pohlad::_z_nc1(const QString& face, double x, double y, double sdy) const {
    return z_nc1(_zozadu, _zrk, _posun_stojiny, face, x, y, sdy);
}

}  // namespace viewer::nc1_kreslenie::pohlad
