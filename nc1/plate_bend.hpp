#pragma once
// Press-brake plan of a bent plate: which plate axis the bend lines run
// along, the centre line of the plate's mid-surface over the bend direction,
// the bend zones with the material the outline has across each of them, and
// where every hole lands on the developed blank.
//
// KA rows on plates are read as on tubes, on the plate's mid-surface: the AK
// of face v is the developed mid-surface (an arc takes (R + t/2) * |angle|
// of the blank), R is the inner radius, a row's position is the middle of
// its arc; a bend without a radius is sharp (mitred), and only a plain
// rectangle is folded with sharp bends.
//
// Refusals are PlateBendError (an invalid-value error carrying the reason);
// nothing is returned in part. Pure functions of their arguments.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "base/errors.hpp"
#include "nc1/bend.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/record.hpp"

namespace nc1 {

using MaterialIntervals = std::vector<std::pair<double, double>>;
// A bend zone (z0, z1) on u and its material intervals across the bends, or
// none where the zone is to be wrapped.
struct BendZone {
    std::pair<double, double> span{0.0, 0.0};
    std::optional<MaterialIntervals> intervals{};
};

struct PlatePlan {
    BendPath path{};      // mid-surface centre line over u, mode "positions"
    QString axis{};       // "x" or "y": the plate axis u runs along
    double U = 0.0;       // developed length along u
    double ext = 0.0;     // extent across the bends
    double t = 0.0;
    // One (hole, u) per input hole, in input order: u the middle of the
    // hole's extent along u.
    std::vector<std::pair<nc1::interpreter::SpecHole, double>> holes{};
    double L = 0.0;
    double W = 0.0;
    bool shaped = false;  // not a plain rectangle, or with cut-outs
    std::optional<std::vector<BendZone>> zones{};  // shaped blanks only
    int bend_holes = 0;   // round through holes centred on an arc
};

class PlateBendError : public base::ValueError {
public:
    explicit PlateBendError(const QString& reason) : base::ValueError(reason, "PlateBendError") {}
};

// The prefixes of the zone refusals after which a zone is wrapped instead.
extern const std::array<const char*, 2> WRAP_REASONS;

// The cut-outs of face v, or only their number.
using Cutouts = std::variant<std::vector<nc1::interpreter::Pts>, int>;

PlatePlan plan(const std::vector<std::vector<double>>& rows, double L, double W, double t,
               std::span<const nc1::interpreter::Pt> ak_pts, std::span<const nc1::interpreter::SpecHole> holes, const Cutouts& iks);

}  // namespace nc1
