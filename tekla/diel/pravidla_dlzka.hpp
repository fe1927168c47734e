#pragma once
// Local rules of the interpreter's part-wide preparation: the length read
// from whole-view dimensions, whether the part is drawn lengthwise or
// upright, the pattern symbols of floor plates, the true length of a broken
// view from its twin and whether holes are drawn only as crosses. They only
// answer; the phases of priprava.cpp write the messages.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::diel {

// The wall thicknesses the bare-rectangle test takes: web and flange
// thickness for a channel or an angle, none for any other section.
std::vector<std::optional<double>> hrubky_stien(const QString& code, double tw_t, double tf_t);

// The length that the whole-view dimensions `cel_` of bare outline views
// give: their distinct values that are set and not zero, less those within
// 1.0 mm of the section's h or b (inclusive); none unless exactly one stays.
std::optional<double> dlzka_z_holych(const std::vector<std::optional<double>>& cel_, double h, double b);

// A view's size for the orientation test: length along x (a whole-view
// dimension for a broken view, its own or an aligned view's), height,
// whether the length is only the shortened drawing, and the view's scale.
struct Rozmery {
    double dl = 0.0;
    double H = 0.0;
    bool zl = false;
    double s = 0.0;
    friend bool operator==(const Rozmery&, const Rozmery&) = default;
};

// A drawn figure touches the box of the view's solid lines: one of its end
// points lies less than 0.02 from a side.
struct Ramcek {
    double X0 = 0.0, X1 = 0.0, Y0 = 0.0, Y1 = 0.0;
};

// A broken view of the part: its model, scale and the value of its
// dimension over the whole view (none when it has none).
struct PrelomenyPohlad {
    const Pohlad11* p = nullptr;
    double s = 1.0;
    std::optional<double> celkom;
};

}  // namespace tekla::diel
