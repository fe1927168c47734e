#pragma once
// Plates whose outline is written as many short edges: a top edge that is
// an arc sampled into n chords, and saw-teeth of n points; and a plate of n
// holes.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "nc1/builder/tests/nc1_build_text.hpp"

namespace fine {

inline buildtext::Hdr plate_header(const QString& piece, double L, double w) {
    buildtext::Hdr h;
    h.piece = piece;
    h.profile = QStringLiteral("PL10");
    h.code = QStringLiteral("B");
    h.L = QString::number(L);
    h.h = QString::number(w);
    h.b = h.tf = h.tw = QStringLiteral("10");
    h.r = QStringLiteral("0");
    h.kgm = QStringLiteral("78.5");
    h.paint = QStringLiteral("0");
    return h;
}

// A 400 x 220 x 10 plate whose top edge is an arc of R 1010 through
// (0, 200), (200, 220) and (400, 200), written as n chords of equal angle.
inline QString arc_plate(int n) {
    const double R = 1010.0, cy = 220.0 - R;
    const double a0 = std::atan2(200.0 - cy, 200.0), a1 = std::atan2(200.0 - cy, -200.0);
    std::vector<std::array<double, 2>> pts{{0, 0}, {400, 0}, {400, 200}};
    for (int k = 1; k < n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        pts.push_back({200 + R * std::cos(a), cy + R * std::sin(a)});
    }
    pts.push_back({0, 200});
    return buildtext::text(plate_header(QStringLiteral("ARC%1").arg(n), 400, 220), buildtext::contour("AK", "v", pts));
}

// The chord polygon by hand: the 400 x 200 rectangle and, above it, the fan
// of n triangles from the arc's centre less the triangle under the whole
// chord. The true segment (n infinite) makes 85,344 mm2.
inline double arc_plate_area(int n) {
    const double R = 1010.0, theta = 2 * std::asin(200.0 / R);
    return 400.0 * 200.0 + R * R / 2 * (n * std::sin(theta / n) - std::sin(theta));
}

// A plate 2 mm long per tooth point, 200 tall, whose top edge is a saw-tooth
// of n + 1 points 5 mm high; the outline has n + 3 points. Area by hand:
// L x 200 and half a 5 mm strip, L x 2.5.
inline QString saw_plate(int n) {
    const double L = std::max(400.0, 2.0 * n);
    std::vector<std::array<double, 2>> pts{{0, 0}, {L, 0}};
    for (int k = 0; k <= n; ++k) pts.push_back({L - L * k / n, 200.0 + (k % 2 ? 5.0 : 0.0)});
    return buildtext::text(plate_header(QStringLiteral("SAW%1").arg(n), L, 205), buildtext::contour("AK", "v", pts));
}

// A 4000 x 200 x 10 plate whose top edge, from x 4000 back to 0, is a
// saw-tooth of `teeth` teeth 10 deep through teeth + 1 points alternating
// between y 200 and y 190 (teeth + 4 AK rows). Every edge of the teeth runs
// from 200 to 190 or back: the volume by hand is 4000 x 195 x 10 mm3.
inline QString sawtooth_plate(int teeth) {
    std::vector<std::array<double, 2>> pts{{0, 0}, {4000, 0}};
    for (int k = 0; k <= teeth; ++k) pts.push_back({4000.0 - 4000.0 * k / teeth, k % 2 ? 190.0 : 200.0});
    return buildtext::text(plate_header(QStringLiteral("SAWTOOTH%1").arg(teeth), 4000, 200),
                           buildtext::contour("AK", "v", pts));
}

// A 2000 x 1000 x 10 plate with n holes of 3 on a grid over it, at least
// 5 mm from its edges.
inline QString hole_plate(int n) {
    const int cols = std::max(1, int(std::lround(std::sqrt(2.0 * n)))), rows = (n + cols - 1) / cols;
    std::vector<buildtext::Row> bo;
    for (int k = 0; k < n; ++k)
        bo.push_back(buildtext::row({5 + 1990.0 / cols * (k % cols + 0.5), 5 + 990.0 / rows * (k / cols + 0.5), 3}));
    return buildtext::text(plate_header(QStringLiteral("HOLES%1").arg(n), 2000, 1000),
                           buildtext::rect("AK", "v", 0, 2000, 0, 1000) + buildtext::block("BO", "v", bo));
}

}  // namespace fine
