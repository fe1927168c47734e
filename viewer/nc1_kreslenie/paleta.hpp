#pragma once
// Colours and pens of the NC1 drawing view. The colours are process-wide
// and read by every drawing routine at paint time; nastav_temu switches the
// set for the application theme (the light set is in force at start).
// GUI thread only.

#include <QColor>
#include <QPen>
#include <QString>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

struct Paleta {
    QColor BG;        // background; the band under a break mark
    QColor FG;        // outlines and drawn edges
    QColor AXIS;      // axes and auxiliary lines; the empty-view message; the shortening note
    QColor DIM;       // dimensions; the note line
    QColor SEL;       // the selected hole; reader errors; check-report marks
    QColor PILA;      // the saw's first cut (the same in both themes)
    QColor ADD;       // the measuring overlay
    QColor MARK;      // markings and bend lines
    QColor POPIS_BG;  // background of labels
};

// The colours in force.
Paleta& paleta();

// The dark set for true, the light set for false; PILA and PERO_K stay.
// Nothing is repainted here.
void nastav_temu(bool tmava);

// Factor of every pen width; nothing changes it.
inline constexpr double PERO_K = 1.0;

}  // namespace viewer::nc1_kreslenie
