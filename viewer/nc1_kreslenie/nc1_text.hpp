#pragma once
// What the NC1 drawing view reads from a part beyond the drawing model: the
// reader's warnings sorted into errors and harmless notes, the notes of the
// repairs the reading made, and the bend (KA) and powder-marking (PU) rows
// the NC1 reading kept. Qt Core only; nothing here fails on any input.

#include <vector>

#include <QString>
#include <QStringList>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The reader's warnings: those that stay errors (unchanged, in order), and a
// note for each warning that a corner relief explains (an outer contour
// reaching past the expected dimension by no more than the relief radius).
struct Varovania {
    QStringList chyby{};
    QStringList info{};
    bool operator==(const Varovania&) const = default;
};
Varovania filtruj_varovania(const Part& part);

// What the reading mended in the file before it parsed it, one translated
// note per repair: a header short of identification lines, face letters
// glued to their numbers, inclined-plane blocks cut out (their holes are
// not drawn). Empty for a part read as it stands.
struct PoznamkyOprav {
    QStringList info{};   // the reading is right after the repair
    QStringList chyby{};  // something of the file is not shown
};
PoznamkyOprav poznamky_oprav(const Part& part);

// Bend lines of the part's KA blocks as the NC1 reading kept them, in row
// order: a face letter and five figures at least. Every block starts on
// face v; a row the reading names as no bend row is not drawn.
std::vector<Ohyb> ohyby_dielu(const Part& part);

// Marking lines of the part's PU blocks, in the order they start: the points
// of the rows the NC1 reading read (a face letter alone ends a line).
std::vector<PuCiara> pu_dielu(const Part& part);

}  // namespace viewer::nc1_kreslenie
