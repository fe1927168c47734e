#pragma once
// Hand-made NC1 texts of folded plates and bent tubes for the tests, and
// their SolidSpec records.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "nc1/builder/builder.hpp"

namespace bent_texts {

inline QString num(double v) { return QString::number(v, 'f', 2).rightJustified(11); }

inline QString plate_text(double L, double W, double t, const QString& blocks) {
    QStringList h{"ST", "** hand-made bent plate", "  A1", "  Z1", "  P1", "  P1", "  S235", "  1",
                  "  PL" + QString::number(t), "  B"};
    for (double v : {L, W, t, t, t, 0.0}) h << num(v);
    h << num(W * t * 7.85e-3) << num(0.4) << num(0) << num(0) << num(0) << num(0) << "" << "" << "" << "";
    return h.join("\n") + "\n" + blocks + "EN\n";
}

// An AK or IK block through the points (closed by repeating the first);
// bevel[i] is the weld-preparation angle of the edge starting at point i.
inline QString contour(const char* block, const std::vector<std::pair<double, double>>& pts,
                const std::vector<double>& bevel = {}) {
    QString out = QString(block) + "\n";
    for (size_t i = 0; i <= pts.size(); ++i) {
        const auto [x, y] = pts[i % pts.size()];
        const double b = i < pts.size() && i < bevel.size() ? bevel[i] : 0.0;
        out += (i == 0 ? QString("  v") + num(x) + "u" : "   " + num(x)) + num(y) + num(0) + num(b) + "\n";
    }
    return out;
}
inline QString rect(double L, double W) { return contour("AK", {{0, 0}, {L, 0}, {L, W}, {0, W}}); }
inline QString ka_row(double x1, double y1, double x2, double y2, double angle, std::optional<double> R = 10.0) {
    return num(x1) + num(y1) + num(x2) + num(y2) + num(angle) + (R ? num(*R) : QString()) + "\n";
}
inline QString bo(const std::vector<std::array<double, 3>>& holes) {
    QString out = "BO\n";
    for (size_t i = 0; i < holes.size(); ++i)
        out += (i == 0 ? QString("  v") : QString("   ")) + num(holes[i][0]) + num(holes[i][1]) + num(holes[i][2]) + "\n";
    return out;
}

inline QString tube_text(double L, double web_start, double web_end, const QString& blocks,
                  const char* profile = "RO42.4X2.6", double D = 42.4, double t = 2.6) {
    QStringList h{"ST", "** hand-made bent tube", "AUF-1", "ZG-1", "1", "T3", "S355J2H", "1", profile, "RO"};
    for (double v : {L, D, D, t, t, 0.0}) h << num(v);
    h << num(2.55) << num(0.133) << num(web_start) << num(web_end) << num(0) << num(0) << "" << "" << "" << "";
    return h.join("\n") + "\n" + blocks + "EN\n";
}

inline nc1::interpreter::SolidSpec spec_of(const QString& text, bool fold = true) {
    nc1::Part part = nc1::interpreter::parse_text(text);
    nc1::builder::SpecOptions o;
    o.fold = fold;
    return nc1::builder::spec_from_part(part, o);
}

}  // namespace bent_texts
