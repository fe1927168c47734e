/*
 * Turns short literal lists into the nc1 records that the geometry tests feed in, and turns
 * results back into plain pairs and face lists that compare easily.
 */
#pragma once
// Small builders of contours, holes and headers for the drawing geometry tests.

#include <initializer_list>
#include <utility>
#include <vector>

#include "nc1/geometry.hpp"

namespace geotest {

using namespace nc1;
using XY = std::pair<double, double>;

// The points are taken as they stand: a ring is closed when the caller repeats its first point.
// Fields other than x and y keep their defaults.
inline Contour contour(const char* kind, const char* face, std::initializer_list<XY> pts) {
    Contour c{QString::fromLatin1(kind), QString::fromLatin1(face), {}};
    for (const auto& [x, y] : pts) c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}
inline Contour ak(const char* face, std::initializer_list<XY> pts) { return contour("AK", face, pts); }
inline Contour ik(const char* face, std::initializer_list<XY> pts) { return contour("IK", face, pts); }

inline Hole hole(const char* face, double x, double y, double d = 10.0) {
    Hole h;
    h.face = QString::fromLatin1(face);
    h.x = x;
    h.y = y;
    h.diameter = d;
    return h;
}

// Height comes before width and flange before web. A thickness left out is 0.
inline Header header(const char* code, double length, double h, double b, double tf = 0.0, double tw = 0.0) {
    Header hdr;
    hdr.type_code = QString::fromLatin1(code);
    hdr.length = length;
    hdr.height = h;
    hdr.width = b;
    hdr.flange_thickness = tf;
    hdr.web_thickness = tw;
    return hdr;
}

inline std::vector<XY> xy(const Contour& c) {
    std::vector<XY> out;
    for (const auto& p : c.points) out.emplace_back(p.x, p.y);
    return out;
}

inline QStringList faces(const DrawingModel& m) {
    QStringList out;
    for (const auto& v : m.views) out.append(v.face);
    return out;
}

}  // namespace geotest
