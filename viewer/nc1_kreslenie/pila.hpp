#pragma once
// The sawyer's first cut at the pointed ends of a part: which ends offer
// variants, which are switched on, and the numbers and texts drawn with a
// chosen cut. Qt Core only.

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// End (false: start, true: far end) -> number of variants it offers; empty
// without a model or pointed ends. A later entry for an end replaces an
// earlier one.
std::map<bool, int> pila_konce(const DrawingModel* model);

// The cuts to draw: for each pointed end in model order whose mode (index 0
// start, 1 far end; 1 main cut first, 2 secondary cut first) names one of its
// variants.
struct PilaRez {
    bool at_end = false;
    SawVariant var{};
};
std::vector<PilaRez> aktivne_rezy(const DrawingModel& model, const std::array<int, 2>& pila);

// The cut angle in degrees from the square cut (90 when origin and ext lie
// at the same height), and its label ("26.6°").
double uhol_rezu(const SawVariant& v);
QString text_uhla(const SawVariant& v);
// The off-cut's length |close_to.x - ext.x| and its label (one decimal),
// or an empty text for 0.05 mm or less.
QString text_odrezku(const SawVariant& v);

// The piece after the first cuts: from the outline extent of the saw view
// (0 .. model length without outline points), widened by each cut's reach.
std::pair<double, double> rozsah_kusa(const FaceView& v, double length, const std::vector<PilaRez>& rezy);
// "1. rez píly: {d} mm" with the piece length, translated.
QString text_kusa(double dlzka);

}  // namespace viewer::nc1_kreslenie
