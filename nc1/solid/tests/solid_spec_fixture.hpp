#pragma once
// Small SolidSpecs for tests: a section or plate with the full
// rectangle on every face, to be edited by the test.

#include <algorithm>
#include <numbers>

#include <QString>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/record.hpp"

namespace solid_fixture {

using nc1::interpreter::pt;
using nc1::interpreter::Pts;

inline Pts rect(double x0, double x1, double w) { return {pt(x0, 0), pt(x1, 0), pt(x1, w), pt(x0, w)}; }

inline nc1::interpreter::FaceSpec face(double t, double w, Pts ak, const char* frame) {
    nc1::interpreter::FaceSpec f;
    f.t = t;
    f.w = w;
    f.ak = std::move(ak);
    f.frame = QString::fromLatin1(frame);
    return f;
}

// Code, length and section; faces as the SolidSpec builder lays them
// out (v, o, u, h; thickness tw on webs and tf on flanges; a plate is face v
// of thickness b and width h).
inline nc1::interpreter::SolidSpec section(const char* code, double L, double h, double b, double tf, double tw,
                                   double r = 0.0) {
    nc1::interpreter::SolidSpec s;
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
        s.faces.insert_or_assign("v", face(tw, std::numbers::pi * h, {}, ""));
        return s;
    }
    s.faces.insert_or_assign("v", face(tw, h, rect(0, L, h), "v"));
    if (c != QLatin1String("L")) s.faces.insert_or_assign("o", face(tf, b, rect(0, L, b), "o"));
    if (c != QLatin1String("T")) s.faces.insert_or_assign("u", face(tf, b, rect(0, L, b), "u"));
    if (c == QLatin1String("M")) s.faces.insert_or_assign("h", face(tw, h, rect(0, L, h), "h"));
    return s;
}

// A 12 m IPE 300 (EN 10365: 300 x 150 x 7.1 x 10.7, r 15) as the
// SolidSpec builder lays it out, with `holes` holes of 22 mm (half in
// the web at heights 100 and 200, a quarter in each flange 40 mm from its
// edge) and both ends of both flanges bevelled by `bevel` degrees.
inline nc1::interpreter::SolidSpec ipe300_beam(int holes, double bevel = 30.0) {
    nc1::interpreter::SolidSpec s = section("I", 12000, 300, 150, 10.7, 7.1, 15);
    s.profile = QStringLiteral("IPE300");
    for (const char* f : {"o", "u"}) {
        Pts& ak = s.faces.at(f).ak;
        ak[1].bev = nc1::interpreter::plain_bevel(bevel);  // the end x = 12000
        ak[3].bev = nc1::interpreter::plain_bevel(bevel);  // the start x = 0
    }
    const int web = holes / 2, flange = (holes - web) / 2;
    const auto add = [&](const char* f, double x, double y) {
        nc1::interpreter::SpecHole h;
        h.f = QString::fromLatin1(f);
        h.side = h.f;
        h.x = x;
        h.y = y;
        h.d = 22;
        h.kind = QStringLiteral("through");
        s.holes.push_back(h);
    };
    for (int k = 0; k < web; ++k) add("v", 100 + k * (11800.0 / std::max(web, 1)), k % 2 ? 200 : 100);
    for (const char* f : {"o", "u"})
        for (int k = 0; k < flange; ++k) add(f, 150 + k * (11700.0 / std::max(flange, 1)), k % 2 ? 110 : 40);
    return s;
}

}  // namespace solid_fixture
