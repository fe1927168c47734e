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

}  // namespace drawing::diery
