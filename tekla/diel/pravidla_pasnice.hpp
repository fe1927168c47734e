#pragma once
// Small local rules of the flange and hole passes: a solid line across a
// flange edge line, and whether another circle lies at the current hole's
// real x. They only answer; the phases write the messages.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "tekla/pohlad11.hpp"

namespace tekla::diel {

// Another circle's real x `x2` lies at the current hole's real x `xr`:
// within 1.5 mm (`blizko_xr`) or within 0.5 mm (`tesne_xr`); never without
// a real x.
bool blizko_xr(double xr, const std::optional<double>& x2);
bool tesne_xr(double xr, const std::optional<double>& x2);

// A real segment of a flange view pass: xa, ya, xb, yb in mm (x along the
// part, y across the flange).
using RealnySeg = std::array<double, 4>;

// Mean x of each vertical segment of `sg` (x ends within 0.05) that spans
// the flange width b (ends within 0.6 of both edges) away from the part's
// ends (strictly more than 0.6 inside): where the flange is cut through.
std::vector<double> prerusenia_pasnice(const std::vector<RealnySeg>& sg, double b, double dlzka);

// --- cut-outs, notches and longitudinal lines of a flange view; the far
// flange's end shape ---

// Indices of the deep notch pairs of an I-section flange: at least hl_
// deep, within one section height h of a part end (part length L), with a
// partner by `_deep_notch_pair_count`.
std::vector<std::size_t> pary_hlbokych_zarezov(const std::vector<drawing::rezy::Zarez>& zar, double h, double L, double hl_);

}  // namespace tekla::diel
