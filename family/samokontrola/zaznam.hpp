#pragma once
// The self-check of one part's NC1 content before it is written: numbers
// that are no finite value, a length that is not positive, outline points
// and holes outside the part, holes that reach past their face's edge or
// out of its material (across an edge of its outline or a window's, into a
// window) or into another plate of the section (a flange hole over the web, a web
// hole in a flange: no shop drills them), an outer outline that falls
// short of the length, and holes that overlap each other (collisions). The drawing
// converter hands over the values its NC1 would carry; the check returns
// errors (the NC1 is not written without a manual fix) and warnings.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace family::samokontrola {

// Production tolerance (mm): a value off by more than this is scrap.
inline constexpr double TOLERANCIA_VYROBY = 1.0;
// The check's own threshold (mm) for an outer outline that ends short of
// the part length; smaller than the production tolerance.
inline constexpr double TOL = 0.5;

// Beginning of every collision warning.
inline const QString KOLIZIA = QStringLiteral("kolízia: ");
// Fragment of the warning on an outer outline short of the length.
inline const QString NESIAHA_PO_DLZKU = QStringLiteral("nesiaha po dĺžku");

// An outline point; r the signed radius of the edge to the next point (> 0
// counter-clockwise, the shorter arc), 0 for a straight edge.
struct BodKontroly {
    double x = 0.0, y = 0.0;
    double r = 0.0;
};
struct PlochaKontroly {
    QString plocha;                  // face letter
    double sirka = 0.0;              // face width across; 0 when not known
    std::vector<BodKontroly> ak{};   // outer outline (may be empty)
    std::vector<std::vector<BodKontroly>> ik{};  // inner outlines
    // How far the outline may end short of the length: a skew or mitred end
    // leaves some faces shorter than the part (mm).
    double skratenie = 0.0;
    // Further outer outlines of the face (a flange in pieces): a hole lies
    // wholly in one of them or in `ak`.
    std::vector<std::vector<BodKontroly>> ak_dalsie{};
};
// A hole: round, or a slot elongated from its centre by `slot` along x and
// `slot_y` along y (an inclined slot: the parts of its axis along x and y,
// the axis at `slot_uhol` degrees), or a bore countersunk or counterbored
// to `zahlbenie` (its diameter at the face; 0: none).
struct DieraKontroly {
    QString plocha;
    double x = 0.0, y = 0.0, d = 0.0;
    double slot = 0.0, slot_y = 0.0;
    std::optional<double> slot_uhol{};
    double zahlbenie = 0.0;
};
struct DielKontroly {
    double dlzka = 0.0;
    // The section: its NC1 code ("I", "U", "L", "M", "B"; empty when not
    // known), height, width and the thicknesses of its flanges (walls,
    // legs) and web.
    QString kod{};
    double h = 0.0, b = 0.0, tf = 0.0, tw = 0.0;
    std::vector<PlochaKontroly> plochy{};
    std::vector<DieraKontroly> diery{};
};

struct VysledokKontroly {
    QStringList chyby;
    QStringList varovania;
};

// Checks one part. Notes (nothing doubtful, for the record's info) are
// appended to `info`. Holes are compared pairwise per face only after a
// sort along x, so a part with thousands of holes is checked quickly.
VysledokKontroly skontroluj(const DielKontroly& diel, QStringList& info);

// Whether a warning of the check is a collision.
bool je_kolizia(const QString& varovanie);

}  // namespace family::samokontrola
