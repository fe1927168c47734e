#pragma once
// Thread names and countersink proposals. An NC1 hole record carries for a
// tapped hole only the nominal diameter and the hand of the thread, so the
// name shown to people (M16, G1/2, a half-inch NPT) is derived back from the
// diameter. The tables follow ISO 261 and ISO 724 (metric coarse and fine),
// ISO 228-1 (G), ISO 7-1 (R), ASME B1.20.1 (NPT) and ASME B1.1 (UNC, UNF);
// tap drills are the usual workshop values (DIN 336, ISO 2306).

#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace profiles::zavity {

// One thread of a standard. Diameters in mm.
struct Zavit {
    QString designation;  // exact text: "M10×1,25", "1/2\"-13 UNC", "G1 1/4"
    double nominal = 0.0;
    double drill = 0.0;
    bool operator==(const Zavit&) const = default;
};

struct Norma {
    QString kluc;  // "M", "MF", "G", "R", "NPT", "UNC", "UNF"
    std::vector<Zavit> rows;
};

// The standards in order with their rows in order.
const std::vector<Norma>& NORMY();

// Description of each standard for a list of standards.
const std::vector<std::pair<QString, QString>>& POPIS_NORIEM();

// Nominal sizes of countersunk screws whose clearance holes are recognised.
inline constexpr int SKRUTKY[] = {3, 4, 5, 6, 8, 10, 12, 14, 16, 20, 24};

// The thread name of a tapped hole: "M16", "M16 LH", "G1/2", "1/2\" UN",
// "závit Ø7.3"; "" for d ≤ 0 or a non-finite d.
QString nazov(double d, bool lavy = false);

// A thread that could be cut into a hole of the given diameter.
struct Navrh {
    QString norma;
    QString designation;
    double nominal = 0.0;
    bool operator==(const Navrh&) const = default;
};
// Threads whose nominal size is the hole (first), then those whose tap drill
// lies within 0.5 mm of it; each group in table order.
std::vector<Navrh> navrhy(double d_diery);

// (diameter at the surface, depth) of a countersink for the hole: the head
// of a DIN 7991 screw when the hole is one's clearance hole, else twice the
// hole; depth 0 for an angle outside 0..180 degrees.
std::pair<double, double> zahlbenie_navrh(double d_diery, double uhol = 90.0);

// The row of standard `norma` whose designation is exactly `nazov_`.
std::optional<Zavit> najdi(const QString& norma, const QString& nazov_);

}  // namespace profiles::zavity
