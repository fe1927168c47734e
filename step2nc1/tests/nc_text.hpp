#pragma once
// NC1 files as the tests write them, the way DSTV lays them out and
// independently of the converters' own writer: the header (with the angles
// of the web's and flanges' start and end), the outlines (AK) of each face
// and the holes (BO).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace nctext {

struct Hole {
    const char* face = "v";
    double x = 0, y = 0, d = 0;
    bool bolt = false;  // a fastener's hole: left out of the file where asked
    double sx = 0, sy = 0;  // a slot: its extension along x and y from (x, y)
};
using Outline = std::vector<std::pair<double, double>>;

struct Nc {
    std::string name, code;
    double L = 0, h = 0, b = 0, tf = 0, tw = 0, r = 0;
    double angles[4] = {0, 0, 0, 0};
    std::vector<std::pair<const char*, Outline>> aks;
    std::vector<Hole> holes;
};

inline std::string field(double v, int width = 11, int digits = 2, const char* letter = "") {
    // A figure of three decimals (one the tests put between the file's
    // steps of 0.01) is written with its third.
    if (digits == 2 && std::abs(v * 100 - std::round(v * 100)) > 1e-6 &&
        std::abs(v * 1000 - std::round(v * 1000)) < 1e-6)
        digits = 3;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%s", digits, v, letter);
    const std::string s = buf;
    return std::string(static_cast<size_t>(std::max<int>(0, width - static_cast<int>(s.size()))), ' ') + s;
}

// The file's text, CR LF; `bolts` false leaves the holes of fasteners out.
inline std::string text(const Nc& p, const std::string& mark = "P", bool bolts = true) {
    std::vector<std::string> lines = {"ST",          "** " + mark + ".nc1", "  ORDER",  "  DRAWING",
                                      "  " + mark,   "  " + mark,           "  S235JR", "  1",
                                      "  " + p.name, "  " + p.code};
    for (const double v : {p.L, p.h, p.b, p.tf, p.tw, p.r}) lines.push_back(field(v));
    lines.push_back(field(0, 11, 3));
    lines.push_back(field(0, 11, 3));
    for (const double a : p.angles) lines.push_back(field(a, 11, 3));
    for (int k = 0; k < 4; ++k) lines.emplace_back();
    for (const auto& [face, pts] : p.aks) {
        lines.emplace_back("AK");
        for (size_t k = 0; k <= pts.size(); ++k) {
            const auto& [x, y] = pts[k % pts.size()];
            lines.push_back((k ? std::string("   ") : std::string("  ") + face) + field(x, 11, 2, k ? "" : "s") +
                            field(y, 10) + field(0));
        }
    }
    std::vector<std::string> bo;
    for (const Hole& h : p.holes)
        if (bolts || !h.bolt)
            bo.push_back(std::string("  ") + h.face + field(h.x, 11, 2, "s") + field(h.y, 10) + field(h.d) +
                         (h.sx != 0 || h.sy != 0
                              ? field(0, 10, 2, "l") + field(h.sx, 10) + field(h.sy, 10) + field(0, 10)
                              : std::string()));
    if (!bo.empty()) {
        lines.emplace_back("BO");
        lines.insert(lines.end(), bo.begin(), bo.end());
    }
    lines.emplace_back("EN");
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// A rectangle L x w from the origin.
inline Outline rect(double L, double w) { return {{0, 0}, {L, 0}, {L, w}, {0, w}}; }

}  // namespace nctext
