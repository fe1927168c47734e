#pragma once
// The unfolder's middle: the straight lines of the unfolded view (bend
// boundaries dropped, legs seen edge-on stretched to their developed length),
// the outline of plane-cut ends with one through-thickness bevel per edge,
// the outline as drawn, the arcs, and the hole groups of the face view
// carried into the unfolded frame.
//
// The steps are written over explicit values so that each can be tested on
// its own; the unfolder's phases bind them to the run's working values.
// Heights are drawn units of the face view; developed coordinates are mm.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal {

// Texts of the checks and notes written here.
extern const QString ROZBAL_SIKMA_HRANA;      // a visible inclined edge in a leg seen edge-on
extern const QString ROZBAL_UKOS_NEURCITY;    // a bevel that changes side along an end edge
extern const QString ROZBAL_UKOS_INFO;        // the note of the bevels, followed by the largest angle
extern const QString ROZBAL_KONIEC_NEROVINNY; // ends that no set of planes explains
extern const QString ROZBAL_DIERA_PREKRYV;    // a hole where whole legs overlap, no leg found for it
extern const QString ROZBAL_OBLUK_Z_HRANY;    // an arc reaching into a leg seen edge-on

// A drawn height to (developed coordinate mm, lies on a whole leg).
using DevYFn = std::function<std::pair<double, bool>(double)>;
// A drawn height to its height in the unfolded view.
using YSynFn = std::function<double(double)>;
// An offset through the thickness (drawn units) to its unsigned angle (degrees).
using UholOdsFn = std::function<double(double)>;

// --- bend boundaries and the straight lines ---

// --- plane-cut ends ---

// The bevels of a plane-cut end outline: the outline turned counter-
// clockwise, its offsets per edge, the twist (taken before merging), the
// outline with nearly collinear points merged and one angle per edge.
struct UkosyKonca {
    std::vector<tekla::plech_konce::BodObrysuKonca> bod;
    std::vector<double> uk;
    std::vector<double> uhly;
    std::array<double, 3> skrut{0.0, 0.0, 0.0};
};

// The note and the warning of writable bevels: none when every angle is 0;
// the warning only when the twist exceeds half a degree.
struct SpravyUkosu {
    std::optional<QString> info, varovanie;
};

// --- the outline as drawn and the arcs ---

// --- hole groups ---

// The hole groups of the face view sorted for the unfolded view: groups on
// whole legs mapped (`bolty`), groups reaching into a leg seen edge-on set
// aside (`z_hrany`, indices into F.bolty). Where the legs overlap a group
// within the whole legs' heights is assigned to one leg through the section
// (`rameno`, the pairing of a group index with a leg of `cele_x`) and mapped
// along that leg by `y_r`; its hidden crosses become solid circles of the
// section's size. `chyba` is set when such a group finds no leg.
struct SkupinyRozvinu {
    std::vector<Bolt> bolty;
    std::vector<std::size_t> z_hrany;
    bool chyba = false;
};
using RamenoFn = std::function<std::optional<tekla::plech_varianty::RamenoSkupiny>(std::size_t)>;
using YRFn = std::function<double(double, const tekla::plech_konce::CeleRameno&)>;

}  // namespace tekla::plech_rozbal
