#pragma once
// Round tubes bent in one plane in Tekla drawings: the two parses of a view
// (arcs drawn with chords between crossbars, sharp mitred corners), the
// reader that turns the pieces into a straight tube of developed axis length
// with KA rows, and the test for a part that is only a segment of an elbow.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::diel {
struct SluzbyDielu;
}

namespace tekla {

using Vysledok = drawing::diery::Vysledok;

struct BodR {
    double x = 0.0, y = 0.0;
    friend bool operator==(const BodR&, const BodR&) = default;
};

// One piece of a tube along its axis, drawn units: 'r' straight, 'o' bend
// (a sharp mitred corner has length and radius 0). `a`/`b` are the piece's
// axis ends (crossbar midpoints or corner points).
struct KusRury {
    char typ = 'r';
    double dl = 0.0;
    double R = 0.0;     // axis radius of a bend
    double uhol = 0.0;  // degrees, 0..180
    int zn = 0;         // turn sign of a bend, +1 counter-clockwise
    BodR a, b;
    friend bool operator==(const KusRury&, const KusRury&) = default;
};

// Pieces in walk order from one tube end to the other, and the node table.
struct ParsRury {
    std::vector<KusRury> kusy;
    std::vector<BodR> uzly;
};

// The message of a bent tube with holes.
extern const QString RURA_S_DIERAMI;

// Hands the part interpreter the readers of bent tubes, elbow segments,
// plates drawn unfolded and plates drawn bent (the unfolder).
void pripoj_citatele_ohybov(diel::SluzbyDielu& s);

}  // namespace tekla
