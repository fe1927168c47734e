#pragma once
// Dimension chains: how many decimals a dimension value shows, which feet of
// very short vertical dimensions become nodes of their own, to which
// dimensioned node a drawn height belongs, and the chain solver that gives
// every dimensioned place along one axis its real value.
//
// The solver starts from a few fixed points (anchors) and propagates along
// the dimensions through the chain of least accumulated rounding
// uncertainty. Where dimensions contradict each other within their rounding
// the drawn position decides, clipped to the range the dimensions allow;
// contradictions beyond the rounding are reported. A group of dimensions
// with no connection to an anchor is placed as a whole from the drawing.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

namespace drawing::diery {

// A vertical dimension as the view model keeps it: drawn y of the lower and
// the upper foot, value in mm.
struct YKota {
    double a = 0.0;
    double b = 0.0;
    double val = 0.0;
};

// The allowed interval of a node (mm).
struct NodeRange {
    double lo = 0.0;
    double hi = 0.0;
    friend bool operator==(const NodeRange&, const NodeRange&) = default;
};

// A row of a node table: the node's drawn coordinate, its real value and
// its allowed range where the dimensions contradict each other there.
struct UzolKot {
    double k = 0.0;
    double hodnota = 0.0;
    std::optional<NodeRange> rozsah;
    friend bool operator==(const UzolKot&, const UzolKot&) = default;
};

// A node's real coordinate and its uncertainty (mm, never negative).
struct NodeValue {
    double hodnota = 0.0;
    double neistota = 0.0;
    friend bool operator==(const NodeValue&, const NodeValue&) = default;
};

// value(b) - value(a) = val within the rounding of val; the caller orients it.
struct ChainDimension {
    int a = 0;
    int b = 0;
    double val = 0.0;
};

struct ChainSolution {
    std::map<int, NodeValue> znam;    // every node that got a value
    std::map<int, NodeRange> rozsah;  // conflicting nodes decided by the drawing
    std::vector<QString> rozpory;     // contradictions beyond rounding, in the order found
};

// A node's drawn position in mm on the anchors' axis and origin, or none.
// Asked possibly several times per node; must answer the same each time.
using ChainGeo = std::function<std::optional<double>(int)>;

// The number of decimal places value v shows, 0 to 4 (4: four or more).
int pocet_desatinnych(double v);

// `ia` when the dimension with drawn feet a, b and value val measures its
// own drawn distance at s mm per drawn unit (val > 0 and
// | |b - a|·s - val | <= neistota_koty(val)); none otherwise.
std::optional<int> ina_pata(int ia, double a, double b, double val, double s);

// Drawn positions of the nodes to create before the feet of all vertical
// dimensions are assigned: the feet of dimensions shorter than tol (drawn)
// that measure their drawn distance, a foot skipped when a node already lies
// within a quarter of that dimension's drawn length.
std::vector<double> paty_kratkych(const std::vector<YKota>& koty, double tol, double s);

// The solver. `koty` order breaks ties. `krok` (absent or 0: none) rounds
// the position of an unanchored group. Changes none of its arguments.
ChainSolution ries_retaz_kot(const std::map<int, NodeValue>& kotvy, const std::vector<ChainDimension>& koty,
                             const ChainGeo& geo, std::optional<double> krok = std::nullopt);

// The dimensioned node (zero or one row of uzly_kot, which is sorted by
// drawn coordinate) to which drawn y q belongs: a row within 0.02 mm of q
// (the nearest, the first on a tie), else the first row closer than tol.
std::vector<UzolKot> uzol_kot(const std::vector<UzolKot>& uzly_kot, double q, double tol, double s = 1.0);

}  // namespace drawing::diery
