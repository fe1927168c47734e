#pragma once
// Mirrored pieces. A drawing often draws a piece once and asks, under a mark
// and a count of its own, for the same piece mirror-inverted; the readers put
// that request on the drawn piece's record (`zrkadlo`). After all readers of
// a conversion have run, `rozvin` adds to the list, right after each drawn
// piece, its mirrored twin: the reflection in a plane across the part's axis
// (x → L − x on every face, y kept, contours run counter-clockwise again,
// start and end cut angles traded and negated, mitre ends swapped). Bevels
// of outer contours and bends are not mirrored with certainty: such a twin
// goes to manual handling. A piece whose mirror is only the piece itself
// turned (a symmetric I or U, a plate) gets the mirror count on its own NC1
// instead of a twin, decided by the same-part test `zhodne`.
//
// The rigid turnings of a section in the DSTV position (`_varianty`) and the
// corner sets of outlines serve the same-part test. Everything here is a pure
// function of its arguments.

#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"

namespace flat::zrkadlo {

using drawing::diery::Obrys;
using drawing::diery::Vysledok;

// Tolerances of the same-part test: lengths, positions, slot lengths and
// outline corners; hole diameters (mm).
inline constexpr double TOL = 0.6;
inline constexpr double TOL_D = 0.3;

// ---------------------------------------------------------------------------
// Mirrored twins

// The records of one conversion, each followed by its twin where its mirror
// request asks for one: the mirrored record, or for a drawn piece with
// findings a placeholder that says the mirror waits for its correction. A
// symmetric piece takes the mirror count itself, with a note. A request
// without its count raises base::KeyError.
std::vector<Vysledok> rozvin(const std::vector<Vysledok>& out);

// The mirror of a record (x → L − x), with findings for bevels of its outer
// contours and for bends; `r` is not changed.
Vysledok zrkadli(const Vysledok& r);

// The messages.
inline const QString TEXT_UKOS_AK = QStringLiteral("zrkadlový kus: úkos hrany obrysu AK sa pri zrkadlení neoveril — ručne");
inline const QString TEXT_OHYBY_KA = QStringLiteral("zrkadlový kus: ohyby KA sa pri zrkadlení neoverili — ručne");
inline const QString PREDPONA_ZRKADLOVY = QStringLiteral("zrkadlový kus");

// Connects the mirror step to the conversion driver's table.
void pripoj_zrkadlo(drawing::prevod::Citacky& c);

// ---------------------------------------------------------------------------
// Rigid turnings of a section

using Bod2 = std::pair<double, double>;

// One turning: the face map (a face that is no key maps to itself) and the
// point map, which takes the face a point lies on before the turning and its
// (x, y) and gives the turned (x, y).
struct Otocenie {
    base::OrderedMap<QString, QString> mapa{};
    std::function<Bod2(const QString& plocha, double x, double y)> fn{};
};

// ---------------------------------------------------------------------------
// Same-part test

// Whether `b` is the piece `a` turned rigidly in the DSTV position: section,
// length, cut angles, holes and the outlines of every face, inner and
// further outer contours included. Oblique slots, countersinks and mitre end
// cuts make it false.
bool zhodne(const Vysledok& a, const Vysledok& b);

}  // namespace flat::zrkadlo
