#pragma once
// Test-only views of a bent plate for the unfolder: the 3 mm L section of
// outer legs 50 (along x) and 20 (along y) with inner radius 3, and plain
// face views, all drawn 1:1.

#include <memory>

#include <QString>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::testy {

// The L section with its corner at (dx, dy); the bend drawn as two arcs.
inline TPohladPtr rez_L(double dx = 0.0, double dy = 0.0, const QString& vid = QStringLiteral("R"),
                        const QString& lt = QStringLiteral("CONTINUOUS")) {
    auto v = std::make_shared<TPohlad>();
    v->vid = vid;
    v->mierka_pevna = 1.0;
    auto c = [&](double x1, double y1, double x2, double y2) {
        v->segs.push_back({x1 + dx, y1 + dy, x2 + dx, y2 + dy, lt});
    };
    c(50, 3, 6, 3);
    c(3, 6, 3, 20);
    c(50, 0, 6, 0);
    c(0, 6, 0, 20);
    c(50, 0, 50, 3);
    c(0, 20, 3, 20);
    v->arcs.push_back({6 + dx, 6 + dy, 3, 180, 270});
    v->arcs.push_back({6 + dx, 6 + dy, 6, 180, 270});
    return v;
}

// A rectangle x0..x1 × y0..y1 of solid lines (or of line type lt).
inline TPohladPtr plocha(double x0, double y0, double x1, double y1, const QString& vid = QStringLiteral("F"),
                         const QString& lt = QStringLiteral("CONTINUOUS")) {
    auto v = std::make_shared<TPohlad>();
    v->vid = vid;
    v->mierka_pevna = 1.0;
    v->segs = {{x0, y0, x1, y0, lt}, {x1, y0, x1, y1, lt}, {x1, y1, x0, y1, lt}, {x0, y1, x0, y0, lt}};
    return v;
}

}  // namespace tekla::testy
