// Real and drawn x through the breaks, and the selected hole.

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"

namespace viewer::nc1_kreslenie::pohlad {

double Nc1Pohlad::_fx(double x) const { return fx(_skrat, x); }

double Nc1Pohlad::_fx_inv(double X) const { return fx_inv(_skrat, X); }

void Nc1Pohlad::_prepocitaj_vyber() {
    _vyber = vyber_v_modeli(_vyber_nc1, _zozadu, _zrk, _model ? &*_model : nullptr, _posun_stojiny);
}

}  // namespace viewer::nc1_kreslenie::pohlad
