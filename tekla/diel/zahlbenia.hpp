#pragma once
// Countersink and thread marks applied to the holes of a part: the side from
// which a hole is countersunk, read from the screw-head cone that a view
// seeing the arm edge-on draws inside the arm's band.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"

namespace tekla::diel {

// The interpreter's conversion of a view's x (mm from the view's left end)
// into the real position along the part, or none where the view cannot
// place it.
using PrevodX = std::function<std::optional<double>(const Pohlad11&, const std::vector<std::optional<double>>&, double)>;

// The side of a countersink: "von" (from the arm's outer face) or "dnu"
// (from its inner face) with the cone depth drawn, mm; or no side and the
// reason, for the manual-fix message.
struct StranaZahlbenia {
    std::optional<QString> strana;
    double hlbka = 0.0;
    QString dovod;
    friend bool operator==(const StranaZahlbenia&, const StranaZahlbenia&) = default;
};

// Reason texts when the cone gives no side.
QString BEZ_KUZELA();
QString KUZEL_NEJEDNOZNACNY();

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
StranaZahlbenia _strana_zahlbenia(const drawing::diery::Diera& d, const PP& pp, const PrevodX& realne_x, double hrubka) {
    return _strana_zahlbenia(d, pohlady_pp(pp), realne_x, hrubka);
}

// The mark records that reach each hole of a part, by the hole's identity
// (`Diera::ident`), in the order the interpreter attached them. A hole
// without an entry, or with an empty one, carries no marks.
using ZnackyDier = std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>>>;

// The marks of view `v` whose leader starts in hole group `id`, in the
// view's order: what every hole taken from that group carries. A group
// without an id takes no marks.
std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> znacky_skupiny(const TPohlad& v, std::optional<int> id);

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

// ---------------------------------------------------------------------------
// Oval-hole marks

// The interpreter's cross set: the holes it made from the cross symbols of
// hidden holes, by identity (`Diera::ident`), each with the hole's width
// seen in the side view (none when no side view shows it; only flange
// crosses have one).
using Krizove = std::unordered_map<std::uint64_t, std::optional<double>>;

// Oval marks "4*D22(22x72)": the count, and the pair (width x length) in
// either order.
const QRegularExpression& _OVAL_POCET();
const QRegularExpression& _OVAL_PAR();

// Turns the flange crosses of `krizove` whose diameter and side-view width
// both agree (0.6) with the width (axis across) or both with the length
// (axis along) into ovals, when they are exactly `pocet` and no cross of
// either size contradicts its side view; notes and warns. False, nothing
// changed, otherwise.
bool _ovaly_z_krizikov(drawing::diery::Vysledok& r, const Krizove& krizove, double sirka, double dlzka, long long pocet);

// Checks the oval marks of each view of `pohlady` (each view once) against
// the holes of `r`: an oval found does nothing, crosses are rebuilt into
// ovals when they fit the view's count, and a mark whose oval stays round
// holes asks for a manual fix.
void _kontrola_ovalu_zo_znacky(drawing::diery::Vysledok& r, const std::vector<const TPohlad*>& pohlady,
                               const Krizove& krizove = {});

}  // namespace tekla::diel
