#pragma once
// The internal helpers of tekla/diel/ behind zahlbenia.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/zahlbenia.hpp"

namespace tekla::diel {

// Reads the side of the countersink of hole `d` from the sloping lines of
// hole groups without circles in the other views of `pp` (not of the hole's
// face, not "x"): lines of 10 to 80 degrees, at least 1 mm long, whose ends
// lie within 1.5·Ø + 5 mm of the hole along the part and within the band of
// 1.5·`hrubka` (+0.05 mm) from an edge of the view. Each line votes per band
// edge: the wide end (farther from the hole's axis) nearer the edge is
// "von", else "dnu". One side only when every vote agrees, with the largest
// depth. Changes nothing.
StranaZahlbenia _strana_zahlbenia(const drawing::diery::Diera& d, const std::vector<PohladPP>& pp,
                                  const PrevodX& realne_x, double hrubka);
template <class PP>
StranaZahlbenia _strana_zahlbenia(const drawing::diery::Diera& d, const PP& pp, const PrevodX& realne_x,
                                  double hrubka) {
    return _strana_zahlbenia(d, pohlady_pp(pp), realne_x, hrubka);
}

// A countersunk-screw hint `z` that reached the holes `diery_z` (indices into
// `r.diery`, in hole order, the first the reference hole): on a plate, when
// the screw is in the verified catalogue, the holes reached are of one size
// without an oval and that size is a clearance hole for the screw, every
// plain hole of that size (±0.05) on the reference hole's face gets the
// catalogue countersink, with a warning; otherwise one manual-fix message
// with the reason and no hole changed.
void _vyries_naznak(drawing::diery::Vysledok& r, const tekla::zahlbenia::ZnackaZahlbenia& z,
                    const std::vector<size_t>& diery_z, const ZnackyDier& zahl);

// Applies the marks that reached the holes of `r` (`zahl`): explicit thread
// marks tap the hole at the nominal size (or warn at the tap drill), explicit
// countersink marks write the catalogue countersink on the face the cone of
// a side view gives, hints go to `_vyries_naznak` once each; whatever the
// drawing does not settle becomes a manual-fix message. Every record met is
// flagged evaluated; returns their identities.
std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> _vyries_zahlbenia(drawing::diery::Vysledok& r,
                                                                               const std::vector<PohladPP>& pp,
                                                                               const PrevodX& realne_x,
                                                                               const ZnackyDier& zahl);
template <class PP>
std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> _vyries_zahlbenia(drawing::diery::Vysledok& r,
                                                                               const PP& pp, const PrevodX& realne_x,
                                                                               const ZnackyDier& zahl) {
    return _vyries_zahlbenia(r, pohlady_pp(pp), realne_x, zahl);
}

// Oval marks "4*D22(22x72)": the count, and the pair (width x length) in
// either order.
const QRegularExpression& _OVAL_POCET();
const QRegularExpression& _OVAL_PAR();

// Turns the flange crosses of `krizove` whose diameter and side-view width
// both agree (0.6) with the width (axis across) or both with the length
// (axis along) into ovals, when they are exactly `pocet` and no cross of
// either size contradicts its side view; notes and warns. False, nothing
// changed, otherwise.
bool _ovaly_z_krizikov(drawing::diery::Vysledok& r, const Krizove& krizove, double sirka, double dlzka,
                       long long pocet);

// Checks the oval marks of each view of `pohlady` (each view once) against
// the holes of `r`: an oval found does nothing, crosses are rebuilt into
// ovals when they fit the view's count, and a mark whose oval stays round
// holes asks for a manual fix.
void _kontrola_ovalu_zo_znacky(drawing::diery::Vysledok& r, const std::vector<const TPohlad*>& pohlady,
                               const Krizove& krizove = {});

}  // namespace tekla::diel
