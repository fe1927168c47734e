#pragma once
// A converted part held against the NC1 file it was drawn from: the record
// is written with the converter's NC1 writer, both texts are read by the
// NC1 reader, and the parts must agree in their header sizes and angles,
// every hole (face, place, diameter, slot) and every contour of every face.
// The expected file is written by hand in the tests, block by block, so it
// owes nothing to the code that reads the sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"

namespace tekla::testy {


// A hand-written NC1 file: the 24 header rows of the part, then `bloky`
// (AK, IK and BO blocks in free columns), then EN.
inline QString nc1_rucne(const char* profil, const char* kod, double L, double h, double b, double tf, double tw,
                         double r, const std::array<double, 4>& uhly, const char* bloky) {
    std::ostringstream o;
    o << "ST\n** P.nc1\n  Z\n  V\n  1\n  1\n  S235JR\n  1\n  " << profil << "\n  " << kod << "\n";
    for (double v : {L, h, b, tf, tw, r, 0.0, 0.0}) o << "  " << v << "\n";
    for (double u : uhly) o << "  " << u << "\n";
    o << "\n\n\n\n" << bloky << "EN\n";
    return QString::fromStdString(o.str());
}

// The record as the converter writes it, read back.
inline nc1::Part nc1_zo_zaznamu(const drawing::diery::Vysledok& r) {
    return nc1::parse_text(drawing::diery::nc1_text(r, QStringLiteral("Z"), QStringLiteral("V")));
}

namespace detail {

inline std::string diera_text(const nc1::Hole& d) {
    std::ostringstream o;
    o << d.face.toStdString() << "(" << d.x << ", " << d.y << ", D" << d.diameter;
    if (d.slot) o << ", slot " << d.slot_dx << " x " << d.slot_dy << " at " << d.slot_angle;
    if (!d.hole_type.isEmpty()) o << ", " << d.hole_type.toStdString() << " " << d.depth;
    return o.str() + ")";
}

inline std::vector<std::string> diery_textom(const nc1::Part& p) {
    std::vector<std::string> out;
    for (const nc1::Hole& d : p.holes) {
        nc1::Hole c = d;
        // Two decimals as written; the file's column letter x_suffix and the
        // line number are no part of the hole.
        for (double* v : {&c.x, &c.y, &c.diameter, &c.slot_dx, &c.slot_dy, &c.slot_angle, &c.depth})
            *v = std::round(*v * 100.0) / 100.0 + 0.0;
        out.push_back(diera_text(c));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A contour as its corners (x, y, radius) without the closing repeat,
// started at its lowest, then leftmost corner, so that two files that begin
// the same ring at another corner compare equal.
inline std::string obrys_text(const nc1::Contour& c) {
    std::vector<std::array<double, 3>> b;
    for (const nc1::ContourPoint& p : c.points)
        b.push_back({std::round(p.x * 100) / 100 + 0.0, std::round(p.y * 100) / 100 + 0.0,
                     std::round(p.radius * 100) / 100 + 0.0});
    if (b.size() > 1 && b.front()[0] == b.back()[0] && b.front()[1] == b.back()[1]) b.pop_back();
    if (!b.empty()) {
        const auto prvy = std::min_element(b.begin(), b.end(), [](const auto& u, const auto& w) {
            return std::tie(u[1], u[0]) < std::tie(w[1], w[0]);
        });
        std::rotate(b.begin(), prvy, b.end());
    }
    std::ostringstream o;
    o << c.kind.toStdString() << " " << c.face.toStdString() << ":";
    for (const auto& [x, y, r] : b) {
        o << " (" << x << ", " << y;
        if (r != 0) o << ", r" << r;
        o << ")";
    }
    return o.str();
}

inline std::vector<std::string> obrysy_textom(const nc1::Part& p) {
    std::vector<std::string> out;
    for (const nc1::Contour& c : p.contours) out.push_back(obrys_text(c));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace detail

// The same part within `tol` mm: every number of the header, the holes and
// the contours (each ring run counter-clockwise, from its lowest, then
// leftmost corner), for a file whose places the drawing's dimensions give
// only to their rounding.
inline void porovnaj_s_nc1_tol(const nc1::Part& vysl, const nc1::Part& ocak, double tol) {
    const auto blizko = [&](double a, double b) { return std::fabs(a - b) <= tol; };
    EXPECT_EQ(vysl.header.type_code, ocak.header.type_code);
    EXPECT_PRED2(blizko, vysl.header.length, ocak.header.length);
    EXPECT_PRED2(blizko, vysl.header.height, ocak.header.height);
    EXPECT_PRED2(blizko, vysl.header.width, ocak.header.width);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_PRED2(blizko, vysl.header.angles[i], ocak.header.angles[i]) << i;
    auto diery = [](const nc1::Part& p) {
        std::vector<nc1::Hole> d = p.holes;
        std::sort(d.begin(), d.end(), [](const nc1::Hole& a, const nc1::Hole& b) {
            return std::tie(a.face, a.x, a.y) < std::tie(b.face, b.x, b.y);
        });
        return d;
    };
    const auto dv = diery(vysl), dc = diery(ocak);
    ASSERT_EQ(dv.size(), dc.size()) << detail::diery_textom(vysl).size();
    for (std::size_t i = 0; i < dv.size(); ++i) {
        SCOPED_TRACE(detail::diera_text(dv[i]) + " against " + detail::diera_text(dc[i]));
        EXPECT_EQ(dv[i].face, dc[i].face);
        EXPECT_TRUE(blizko(dv[i].x, dc[i].x) && blizko(dv[i].y, dc[i].y) && blizko(dv[i].diameter, dc[i].diameter));
        EXPECT_EQ(dv[i].slot, dc[i].slot);
    }
    auto obrysy = [](const nc1::Part& p) {
        std::vector<std::pair<std::string, std::vector<std::array<double, 2>>>> out;
        for (const nc1::Contour& c : p.contours) {
            std::vector<std::array<double, 2>> b;
            for (const nc1::ContourPoint& q : c.points) b.push_back({q.x, q.y});
            if (b.size() > 1 && b.front() == b.back()) b.pop_back();
            double a = 0;
            for (std::size_t i = 0; i < b.size(); ++i)
                a += b[i][0] * b[(i + 1) % b.size()][1] - b[(i + 1) % b.size()][0] * b[i][1];
            if (a < 0) std::reverse(b.begin(), b.end());
            if (!b.empty())
                std::rotate(b.begin(), std::min_element(b.begin(), b.end(), [](const auto& u, const auto& w) {
                                return std::tie(u[1], u[0]) < std::tie(w[1], w[0]);
                            }),
                            b.end());
            out.emplace_back(c.kind.toStdString() + " " + c.face.toStdString(), b);
        }
        std::sort(out.begin(), out.end(), [](const auto& u, const auto& w) { return u.first < w.first; });
        return out;
    };
    const auto ov = obrysy(vysl), oc = obrysy(ocak);
    ASSERT_EQ(ov.size(), oc.size()) << detail::obrysy_textom(vysl).size();
    for (std::size_t i = 0; i < ov.size(); ++i) {
        SCOPED_TRACE(detail::obrys_text(vysl.contours[0]) + " ... " + ov[i].first);
        EXPECT_EQ(ov[i].first, oc[i].first);
        ASSERT_EQ(ov[i].second.size(), oc[i].second.size()) << ov[i].first;
        for (std::size_t k = 0; k < ov[i].second.size(); ++k)
            EXPECT_TRUE(blizko(ov[i].second[k][0], oc[i].second[k][0]) && blizko(ov[i].second[k][1], oc[i].second[k][1]))
                << ov[i].first << " corner " << k << ": (" << ov[i].second[k][0] << ", " << ov[i].second[k][1]
                << ") against (" << oc[i].second[k][0] << ", " << oc[i].second[k][1] << ")";
    }
}

// The converted record against the hand-written file: header sizes and
// angles, holes and contours; the reader takes both without a warning.
inline void porovnaj_s_nc1(const drawing::diery::Vysledok& r, const QString& ocakavany) {
    const nc1::Part vysl = nc1_zo_zaznamu(r);
    const nc1::Part ocak = nc1::parse_text(ocakavany);
    EXPECT_EQ(ocak.warnings, QStringList{}) << "the expected file itself";
    EXPECT_EQ(vysl.warnings, QStringList{});
    EXPECT_EQ(vysl.header.type_code, ocak.header.type_code);
    EXPECT_EQ(vysl.header.length, ocak.header.length);
    EXPECT_EQ(vysl.header.height, ocak.header.height);
    EXPECT_EQ(vysl.header.width, ocak.header.width);
    EXPECT_EQ(vysl.header.angles, ocak.header.angles);
    EXPECT_EQ(detail::diery_textom(vysl), detail::diery_textom(ocak));
    EXPECT_EQ(detail::obrysy_textom(vysl), detail::obrysy_textom(ocak));
}

}  // namespace tekla::testy
