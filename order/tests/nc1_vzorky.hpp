#pragma once
// A real NC1 sample of a section the sheet writer draws (I, channel, angle,
// hollow section, plate with a length) drawn as a Tekla sheet: its front
// view, the views from above and below of a section, a face the file gives
// no outline of whole, a plate named as the export names one, the first
// standard scale that fits it on a sheet.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "nc1/model.hpp"
#include "order/tests/nc1_harok.hpp"
#include "order/tests/nc1_profil.hpp"

namespace nc1vzorky {

// The part as the sheet draws it (every face the section has with an
// outline) and the writer's options; none for a section the writer does
// not draw or a part without a length. `poz` the part mark.
struct Vzorka {
    nc1::Part p;
    nc1profil::Volby vo;
};
inline std::optional<Vzorka> vzorka(nc1::Part p, const std::string& poz) {
    using namespace Qt::StringLiterals;
    const QString kod = p.header.type_code;
    if (!(kod == u"B"_s || kod == u"L"_s || kod == u"I"_s || kod == u"U"_s || kod == u"M"_s) || !(p.header.length > 0))
        return std::nullopt;
    // A face without an outline of its own is whole: its rectangle.
    const auto cela = [&](const char* pl, double w) {
        if (!p.contours_on(QString::fromLatin1(pl), u"AK"_s).empty() || !(w > 0)) return;
        nc1::Contour k;
        k.kind = u"AK"_s, k.face = QString::fromLatin1(pl);
        const double L = p.header.length;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {L, 0.0}, {L, w}, {0.0, w}, {0.0, 0.0}}) {
            nc1::ContourPoint b;
            b.x = x, b.y = y;
            k.points.push_back(b);
        }
        p.contours.push_back(k);
    };
    const bool pasnice = kod == u"I"_s || kod == u"U"_s || kod == u"M"_s;
    cela("v", p.header.height);
    if (pasnice) cela("o", p.header.width), cela("u", p.header.width);
    if (kod == u"L"_s) cela("u", p.header.width);
    // A hollow section's back wall without an outline of its own is cut
    // as its front wall (one saw cut through both).
    if (kod == u"M"_s && p.contours_on(u"h"_s, u"AK"_s).empty()) {
        std::vector<nc1::Contour> zadne;
        for (const nc1::Contour* c : std::as_const(p).contours_on(u"v"_s, u"AK"_s)) zadne.push_back(*c);
        for (nc1::Contour& k : zadne) k.face = u"h"_s, p.contours.push_back(std::move(k));
    }
    if (kod == u"M"_s) cela("h", p.header.height);
    // A plate is drawn as its outlines, which a sheet draws from their own
    // corner: a file whose outline reaches left of its origin (a disc
    // whose outline runs from its bottom to its top through x 0) is the
    // part moved to begin there, and a height in the header that its
    // outline does not reach (233 for a disc of 233.7) is the outline's.
    // A plate whose thickness the header gives as its web's alone has it
    // as its width too, as the sheet names it.
    if (kod == u"B"_s) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const nc1::Contour* c : std::as_const(p).contours_on(u"v"_s, u"AK"_s)) {
            const std::array<double, 4> r = nc1harok::rozsah(*c);
            x0 = std::min(x0, r[0]), x1 = std::max(x1, r[1]), y0 = std::min(y0, r[2]), y1 = std::max(y1, r[3]);
        }
        // (An outline that lies across the length, not along it, stays the
        // file's contradiction.)
        if (y1 > y0 && std::fabs(x1 - x0 - p.header.length) <= 0.06) {
            if (std::fabs(x0) > 0.005 || std::fabs(y0) > 0.005) p = nc1harok::posun(std::move(p), -x0, -y0);
            p.header.height = y1 - y0;
        }
        if (!(p.header.width > 0)) p.header.width = p.header.web_thickness;
    }
    nc1profil::Volby vo;
    // A plate is named as the export names one.
    if (kod == u"B"_s)
        vo.profil = "PL" + nc1harok::text_koty(p.header.web_thickness > 0 ? p.header.web_thickness : p.header.width) +
                    "*" + nc1harok::text_koty(p.header.height);
    const double L = p.header.length, H = std::max(p.header.height, p.header.width);
    for (const double s : {5.0, 10.0, 15.0, 20.0, 25.0, 50.0})
        if (L / s <= 400 && H / s >= 3) {
            vo.s = s;
            break;
        }
    vo.poz = poz;
    vo.zhora = kod != u"B"_s;
    vo.zdola = pasnice;
    return Vzorka{std::move(p), std::move(vo)};
}

}  // namespace nc1vzorky
