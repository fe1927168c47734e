#pragma once
// The ends of a bent plate seen in its face view: straight ends, ends cut by
// planes that contain the view's vertical, or ends read as lines over the
// height of the view of the plate's only whole flange; the unfolded outline
// of both ends built from them, with the bevel offset through the thickness
// at every outline point, and one bevel offset per outline edge.
//
// Everything is in drawn units of the view (the section is drawn at the same
// scale and aligned with it, so a height of the section is a height of the
// view) unless said otherwise. Nothing here writes a message: an absent
// result or NaN is for the unfolder to report.

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_konce {

// The end of a plate: L at the smaller x of the face view, R at the greater.
enum class Koniec : char { L = 'L', R = 'R' };

// A point of a section profile: depth u (the section's own x, along the face
// view's direction of view) and height y.
struct BodProfilu {
    double u = 0.0, y = 0.0;
    friend bool operator==(const BodProfilu&, const BodProfilu&) = default;
};

// A leg of a section profile: the end points of its centre line (`od` where
// the chain starts) and their developed coordinates along the unfolded
// centre line (drawn units).
struct RamenoProfilu {
    BodProfilu od, do_;
    double dev_od = 0.0, dev_do = 0.0;
    friend bool operator==(const RamenoProfilu&, const RamenoProfilu&) = default;
};

// What the end solver reads of a section profile: the two surface polylines
// (the i-th points face each other across the thickness) and the legs in
// chain order.
struct ProfilKoncov {
    std::vector<BodProfilu> A, B;
    std::vector<RamenoProfilu> ramena;
};

// A whole leg: a leg of the section that stands square to the face view's
// direction of view, so the view shows it face-on. lo/hi its lower and upper
// height, ya/yb the heights of its first and second end (profile direction),
// da/db their developed coordinates (mm), ux the depth of its centre line.
struct CeleRameno {
    double lo = 0.0, hi = 0.0, ya = 0.0, yb = 0.0, da = 0.0, db = 0.0, ux = 0.0;
    friend bool operator==(const CeleRameno&, const CeleRameno&) = default;
    friend auto operator<=>(const CeleRameno&, const CeleRameno&) = default;
};

// One piece of an end read over the height: x = a + b·y for y_od <= y <= y_do.
struct KusKonca {
    double a = 0.0, b = 0.0, y_od = 0.0, y_do = 0.0;
    friend bool operator==(const KusKonca&, const KusKonca&) = default;
};

// A step between two pieces of an end at height y: x of the lower piece's
// line and of the upper piece's line there.
struct StupenKonca {
    double y = 0.0, x_pod = 0.0, x_nad = 0.0;
    friend bool operator==(const StupenKonca&, const StupenKonca&) = default;
};

// One end read over the height: its pieces sorted by y_od (ties keep the
// order they were made in) and its steps from the bottom up.
struct KoniecPoVyske {
    std::vector<KusKonca> pc;
    std::vector<StupenKonca> st;
    friend bool operator==(const KoniecPoVyske&, const KoniecPoVyske&) = default;
};

// Both ends read over the height.
struct RovinyKoncov {
    KoniecPoVyske L, R;
    const KoniecPoVyske& operator[](Koniec k) const { return k == Koniec::L ? L : R; }
    friend bool operator==(const RovinyKoncov&, const RovinyKoncov&) = default;
};

// A point of the unfolded outline: developed coordinate d (across the
// unfolded width) and x along the plate in the view.
struct BodRozvinu {
    double d = 0.0, x = 0.0;
    friend bool operator==(const BodRozvinu&, const BodRozvinu&) = default;
};

// The bevel offset at an outline point: the distance in x between the ends
// of the plate's two surfaces there; positive when the set-back surface is
// the one towards the observer, negative when it is the one away from him,
// NaN when the observer's side is undetermined and the surfaces differ.
struct Odsadenie {
    Koniec koniec = Koniec::L;
    double o = 0.0;
};

// An outline point with its bevel offset, for the per-edge offsets.
struct BodObrysuKonca {
    double x = 0.0, y = 0.0;
    Koniec koniec = Koniec::L;
    double o = 0.0;
};

// The largest number of assignments of end lines to leg surfaces that the
// plane search tries at one end.
inline constexpr std::size_t MAX_PRIRADENI_KONCA = 4096;

// The developed coordinate (drawn units) of a height on the whole leg, or
// none when no whole leg holds it.
using DevYFunkcia = std::function<std::optional<double>(double)>;

// --- leg-by-leg end checks (owned by the unfolder's end work) ---

// The element-wise steps of reading the ends over the height (each returns
// its yes/no; the caller turns a no into an absent result).

// --- end of that section ---

}  // namespace tekla::plech_konce
