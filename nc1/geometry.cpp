#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

#include <algorithm>
#include <numbers>

namespace nc1 {

namespace {
struct FacesRow {
    const char* code;
    const char* faces;
};
// Faces always drawn per type code.
constexpr FacesRow kExpectedFaces[] = {
    {"I", "ovu"}, {"U", "ovu"}, {"C", "ovu"}, {"L", "vu"},  {"M", "ovuh"},
    {"T", "vu"},  {"RO", "v"},  {"RU", "v"},  {"B", "vh"},
};

const FacesRow* find_row(const QString& code) {
    for (const auto& row : kExpectedFaces)
        if (code == QLatin1String(row.code)) return &row;
    return nullptr;
}

bool is_any(const QString& s, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (s == QLatin1String(v)) return true;
    return false;
}

AuxLine line(double y, const char* style) { return AuxLine{y, QString::fromLatin1(style)}; }
}  // namespace

const QStringList STACK_ORDER{QStringLiteral("o"), QStringLiteral("v"), QStringLiteral("u"), QStringLiteral("h")};

QStringList expected_faces(const QString& type_code) {
    QStringList out;
    if (const FacesRow* row = find_row(type_code))
        for (const char* f = row->faces; *f; ++f) out.append(QString(QLatin1Char(*f)));
    return out;
}

bool has_expected_faces(const QString& type_code) { return find_row(type_code) != nullptr; }

bool is_single_wall_type(const QString& type_code) { return is_any(type_code, {"I", "L", "C", "T", "U"}); }

double _face_width(const QString& code, const QString& face, const Header& hdr) {
    if (face == QLatin1String("v") || face == QLatin1String("h"))
        return code == QLatin1String("RO") ? std::numbers::pi * hdr.height : hdr.height;
    return hdr.width;
}

std::vector<AuxLine> _aux_lines(const QString& code, const QString& face, const Header& hdr) {
    const double h = hdr.height, b = hdr.width, tf = hdr.flange_thickness, tw = hdr.web_thickness;
    const double t = tf != 0.0 ? tf : tw;
    const bool web = face == QLatin1String("v");
    const bool web_or_back = web || face == QLatin1String("h");
    const bool flange = face == QLatin1String("o") || face == QLatin1String("u");
    std::vector<AuxLine> out;
    if (code == QLatin1String("I")) {
        if (web) {
            if (tf > 0) out.insert(out.end(), {line(tf, "thin"), line(h - tf, "thin")});
            out.push_back(line(h / 2.0, "axis"));
        } else if (flange) {
            if (tw > 0) out.insert(out.end(), {line((b - tw) / 2.0, "dashed"), line((b + tw) / 2.0, "dashed")});
            out.push_back(line(b / 2.0, "axis"));
        }
    } else if (is_any(code, {"U", "C"})) {
        if (web) {
            if (tf > 0) out.insert(out.end(), {line(tf, "thin"), line(h - tf, "thin")});
            out.push_back(line(h / 2.0, "axis"));
        } else if (flange && tw > 0) {
            out.push_back(line(tw, "dashed"));
        }
    } else if (code == QLatin1String("L")) {
        if ((web || face == QLatin1String("u")) && t > 0) out.push_back(line(t, "thin"));
    } else if (code == QLatin1String("M")) {
        if (web_or_back) {
            if (t > 0) out.insert(out.end(), {line(t, "dashed"), line(h - t, "dashed")});
            out.push_back(line(h / 2.0, "axis"));
        } else if (flange) {
            if (t > 0) out.insert(out.end(), {line(t, "dashed"), line(b - t, "dashed")});
            out.push_back(line(b / 2.0, "axis"));
        }
    }
    return out;
}

std::vector<std::pair<double, double>> scanline_segments(std::span<const Contour> contours, double y) {
    std::vector<std::pair<double, double>> out;
    std::vector<double> xs;
    for (const Contour& c : contours) {
        const auto& pts = c.points;
        const std::size_t n = pts.size();
        if (n < 3) continue;
        const bool closed = pts.front().x == pts.back().x && pts.front().y == pts.back().y;
        const std::size_t edges = closed ? n - 1 : n;  // the open ring gets its closing edge
        xs.clear();
        for (std::size_t i = 0; i < edges; ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[i + 1 < n ? i + 1 : 0];
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Pairs only while both members exist: a lone crossing (which a
        // closed ring cannot give, but rounding might) is dropped.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) out.emplace_back(xs[i], xs[i + 1]);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<Section> _section(const QString& code, const Header& hdr) {
    const double h = hdr.height, b = hdr.width, tf = hdr.flange_thickness, tw = hdr.web_thickness;
    const double t = tf != 0.0 ? tf : tw;
    if (h <= 0) return std::nullopt;
    auto poly = [&](std::vector<Polyline> polys) {
        return Section{QStringLiteral("poly"), b, h, std::move(polys), {0.0, 0.0}};
    };
    const double x1 = (b - tw) / 2.0, x2 = (b + tw) / 2.0;
    if (code == QLatin1String("I") && b > 0) {
        if (tf <= 0 || tw <= 0) return std::nullopt;
        return poly({{{0, 0}, {b, 0}, {b, tf}, {x2, tf}, {x2, h - tf}, {b, h - tf},
                      {b, h}, {0, h}, {0, h - tf}, {x1, h - tf}, {x1, tf}, {0, tf}}});
    }
    if (is_any(code, {"U", "C"}) && b > 0) {
        if (tf <= 0 || tw <= 0) return std::nullopt;
        return poly({{{0, 0}, {b, 0}, {b, tf}, {tw, tf}, {tw, h - tf}, {b, h - tf}, {b, h}, {0, h}}});
    }
    if (code == QLatin1String("L") && b > 0) {
        if (t <= 0) return std::nullopt;
        return poly({{{0, 0}, {b, 0}, {b, t}, {t, t}, {t, h}, {0, h}}});
    }
    if (code == QLatin1String("M") && b > 0) {
        std::vector<Polyline> polys{{{0, 0}, {b, 0}, {b, h}, {0, h}}};
        if (0 < t && t < std::min(b, h) / 2.0) polys.push_back({{t, t}, {b - t, t}, {b - t, h - t}, {t, h - t}});
        return poly(std::move(polys));
    }
    if (code == QLatin1String("RO")) {
        const double d = t > 0 ? std::max(h - 2.0 * t, 0.0) : 0.0;
        return Section{QStringLiteral("ring"), h, h, {}, {h, d}};
    }
    if (code == QLatin1String("RU")) return Section{QStringLiteral("ring"), h, h, {}, {h, 0.0}};
    if (code == QLatin1String("B") && b > 0) return poly({{{0, 0}, {b, 0}, {b, h}, {0, h}}});
    return std::nullopt;
}

Contour _rect_contour(const QString& face, double length, double width) {
    Contour c{QStringLiteral("AK"), face, {}};
    const std::pair<double, double> pts[] = {{0.0, 0.0}, {length, 0.0}, {length, width}, {0.0, width}, {0.0, 0.0}};
    for (const auto& [x, y] : pts) c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}

BBox _bbox(std::span<const Contour> contours) {
    BBox b;
    bool first = true;
    for (const Contour& c : contours) {
        const double x0 = c.x_min(), x1 = c.x_max(), y0 = c.y_min(), y1 = c.y_max();
        if (first) {
            b.x_min = x0, b.x_max = x1, b.y_min = y0, b.y_max = y1;
            first = false;
        } else {
            b.x_min = std::min(b.x_min, x0);
            b.x_max = std::max(b.x_max, x1);
            b.y_min = std::min(b.y_min, y0);
            b.y_max = std::max(b.y_max, y1);
        }
        b.points += c.points.size();
    }
    return b;
}

}  // namespace nc1
