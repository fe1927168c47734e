#pragma once
// The internal helpers of order/vypalky_dxf/ behind kontext.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/kontext.hpp"

namespace order::vypalky_dxf {

// Fills thickness (and then count and grade) into `p`; returns the messages
// and the hole diameters the sheets describe. A file of several outlines
// (`poradie` set) takes nothing.
diel::KontextVypalku _z_kontextu(const QString& path, const QString& stem, const QString& poradie, const Slucka& obrys,
                                 const std::vector<Slucka>& vnutri, PopisDielu& p, const SusediaKontextu& s = {});

}  // namespace order::vypalky_dxf
