#pragma once
// Holes a Tekla shop drawing shows only in its outline or only by a note:
// plate holes drawn as two half circles inside the plate's outline, round
// blind plates drawn as nothing but one circle (discs), and flange holes of
// an I section that a web view shows only as edge lines with a gauge note
// ("4 x f 18 w=80").
//
// All of it works in a view's drawn coordinates (drawing units, before the
// view's scale) and writes millimetres into the part record.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

// ---------------------------------------------------------------------------
// Discs

// A view scale solver: (view, drawing scale, nominal sizes) -> real mm per
// drawn unit, or none. The default is the view-scale resolver of the breaks
// module.
using MierkaPohladu =
    std::function<std::optional<double>(TPohlad&, std::optional<double>, const std::vector<std::optional<double>>&)>;

// A round plate with holes or inner cut-outs: the view's solid geometry is
// nothing but circles, each drawn as solid arcs of one centre and radius
// (2 % of the radius) covering at least half of it, the gaps closed by
// solid chords on it (arcs and chords together 360 ± 3 degrees), one of
// them holding all the others and every hole circle of the view. The
// circles in drawn units: the outer one and the inner ones in the order of
// their first arcs. None when the view is anything else.
struct KruhKresby {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const KruhKresby&, const KruhKresby&) = default;
};
struct KruhyKotuca {
    KruhKresby vonkajsi;
    std::vector<KruhKresby> vnutorne;
};

// ---------------------------------------------------------------------------
// Flange holes completed from a gauge note

// (n, d, w) of a note text, or none (also when the count does not fit an
// integer).
struct NotaRoztece {
    long long n = 0;
    double d = 0.0, w = 0.0;
    friend bool operator==(const NotaRoztece&, const NotaRoztece&) = default;
};

// One view of the part's face-view list as these rules read it: the view
// record, its model, the face letter it shows and its segment shifts (empty
// for a view without breaks).
struct PohladPP {
    const TPohlad* tv = nullptr;
    const Pohlad11* p = nullptr;
    QString plocha;
    std::vector<std::optional<double>> posuny;
};

// The entries of any face-view list whose entries have members `tv`, `p`
// (pointers or shared pointers), `plocha` and `posuny`.
template <class PP>
std::vector<PohladPP> pohlady_pp(const PP& pp) {
    std::vector<PohladPP> out;
    for (const auto& e : pp) out.push_back(PohladPP{&*e.tv, &*e.p, e.plocha, {e.posuny.begin(), e.posuny.end()}});
    return out;
}

}  // namespace tekla
