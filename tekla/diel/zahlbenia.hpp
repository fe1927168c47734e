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

// The mark records that reach each hole of a part, by the hole's identity
// (`Diera::ident`), in the order the interpreter attached them. A hole
// without an entry, or with an empty one, carries no marks.
using ZnackyDier = std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>>>;

// The tap drill of a metric thread of a whole number of millimetres: its
// nominal diameter less its coarse pitch; none for another size.
std::optional<double> vrtak_zavitu(std::optional<double> M);
// Whether a hole of diameter `d` is one of a thread of nominal diameter M:
// drawn at that diameter (within 0.5) or at its tap drill (within 0.3).
bool diera_zavitu(double d, std::optional<double> M);

// The marks of view `v` whose leader starts in hole group `id`, in the
// view's order: what every hole taken from that group carries. A group
// without an id takes no marks.
std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> znacky_skupiny(const TPohlad& v, std::optional<int> id);

// ---------------------------------------------------------------------------
// Oval-hole marks

// The interpreter's cross set: the holes it made from the cross symbols of
// hidden holes, by identity (`Diera::ident`), each with the hole's width
// seen in the side view (none when no side view shows it; only flange
// crosses have one).
using Krizove = std::unordered_map<std::uint64_t, std::optional<double>>;

}  // namespace tekla::diel
