#pragma once
// Small solid specifications for tests: a section or plate with the full
// rectangle on every face, to be edited by the test.

#include <QString>

#include "nc1/nc1_spec.hpp"
#include "nc1/nc1_spec_record.hpp"

namespace solid_fixture {

using nc1_spec::pt;
using nc1_spec::Pts;

inline Pts rect(double x0, double x1, double w) { return {pt(x0, 0), pt(x1, 0), pt(x1, w), pt(x0, w)}; }

inline nc1_spec::FaceSpec face(double t, double w, Pts ak, const char* frame) {
    nc1_spec::FaceSpec f;
    f.t = t;
    f.w = w;
    f.ak = std::move(ak);
    f.frame = QString::fromLatin1(frame);
    return f;
}

// Code, length and section; faces as the specification builder lays them
// out (v, o, u, h; thickness tw on webs and tf on flanges; a plate is face v
// of thickness b and width h).
inline nc1_spec::SolidSpec section(const char* code, double L, double h, double b, double tf, double tw,
                                   double r = 0.0) {
    nc1_spec::SolidSpec s;
    s.code = QString::fromLatin1(code);
    s.name = QStringLiteral("part");
    s.L = s.L_header = L;
    s.h = h;
    s.b = b;
    s.tf = tf;
    s.tw = tw;
    s.r = r;
    const QString c = s.code;
    if (c == QLatin1String("B")) {
        s.faces.insert_or_assign("v", face(b, h, rect(0, L, h), "v"));
        return s;
    }
    if (c == QLatin1String("RO")) {
        s.faces.insert_or_assign("v", face(tw, 3.141592653589793 * h, {}, ""));
        return s;
    }
    s.faces.insert_or_assign("v", face(tw, h, rect(0, L, h), "v"));
    if (c != QLatin1String("L")) s.faces.insert_or_assign("o", face(tf, b, rect(0, L, b), "o"));
    if (c != QLatin1String("T")) s.faces.insert_or_assign("u", face(tf, b, rect(0, L, b), "u"));
    if (c == QLatin1String("M")) s.faces.insert_or_assign("h", face(tw, h, rect(0, L, h), "h"));
    return s;
}

}  // namespace solid_fixture
