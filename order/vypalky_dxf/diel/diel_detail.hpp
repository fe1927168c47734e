#pragma once
// The internal helpers of order/vypalky_dxf/diel/ behind diel.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/diel/diel.hpp"

namespace order::vypalky_dxf::diel {

void _diel_nastavenie(PracaDielu& d);
void _diel_diery(PracaDielu& d);
void _diel_kontroly(PracaDielu& d);

// The part record of one outer outline.
drawing::diery::Vysledok _diel(const VstupDielu& v, const ZKontextu& z_kontextu = {});

}  // namespace order::vypalky_dxf::diel
