#include "nc1/model.hpp"

#include "base/py/pytext.hpp"

#include <algorithm>
#include <cmath>

namespace nc1 {

const std::array<QString, 4> FACES{QStringLiteral("v"), QStringLiteral("o"), QStringLiteral("u"), QStringLiteral("h")};

const std::vector<std::pair<QString, QString>> TYPE_NAMES{
    {QStringLiteral("I"), QStringLiteral("I-profil (IPE/HEA/HEB)")},
    {QStringLiteral("U"), QStringLiteral("U-profil (zlab)")},
    {QStringLiteral("L"), QStringLiteral("L-uholnik")},
    {QStringLiteral("M"), QStringLiteral("Jakel (SHS/RHS)")},
    {QStringLiteral("RO"), QStringLiteral("Rura (CHS) - rozvin")},
    {QStringLiteral("RU"), QStringLiteral("Kruhova tyc")},
    {QStringLiteral("B"), QStringLiteral("Plech / rozvin")},
    {QStringLiteral("T"), QStringLiteral("T-profil")},
    {QStringLiteral("C"), QStringLiteral("C-profil")},
    {QStringLiteral("SO"), QStringLiteral("Special")},
};

QString Header::type_name() const {
    for (const auto& [code, name] : TYPE_NAMES)
        if (code == type_code) return name;
    return QStringLiteral("Neznamy typ '%1'").arg(type_code);
}

bool Header::has_mitre() const {
    return std::any_of(angles.begin(), angles.end(), [](double a) { return std::fabs(a) > 1e-9; });
}

namespace {
template <typename Get, typename Cmp>
double extent(const std::vector<ContourPoint>& pts, Get get, Cmp better) {
    if (pts.empty()) return 0.0;
    double v = get(pts.front());
    for (const auto& p : pts)
        if (better(get(p), v)) v = get(p);
    return v;
}
const auto get_x = [](const ContourPoint& p) { return p.x; };
const auto get_y = [](const ContourPoint& p) { return p.y; };
}  // namespace

bool is_relief_row(const ContourPoint& p) { return p.y_suffix == u"t" || p.y_suffix == u"w"; }

namespace {

// Whether the arc from a to b of signed radius r (> 0 counter-clockwise)
// leaves a along the line from p (or arrives at b along the line to q):
// its radius there square to that line, within 0.6 degrees.
bool arc_tangent(double ax, double ay, double bx, double by, double r, double ex, double ey, bool at_a) {
    const double dx = bx - ax, dy = by - ay, c = std::hypot(dx, dy) / 2.0;
    const double el = std::hypot(ex, ey);
    if (!(c > 1e-9) || !(el > 1e-9) || !std::isfinite(r)) return false;
    const double R = std::max(std::fabs(r), c), hh = std::sqrt(std::max(R * R - c * c, 0.0));
    const double sg = r > 0 ? 1.0 : -1.0;
    const double cx = (ax + bx) / 2.0 - sg * hh * dy / (2.0 * c), cy = (ay + by) / 2.0 + sg * hh * dx / (2.0 * c);
    const double px = at_a ? ax : bx, py = at_a ? ay : by;
    return std::fabs(((px - cx) * ex + (py - cy) * ey) / (R * el)) < 0.01;
}

}  // namespace

double arc_sense(const Contour& c) {
    if (!c.kind.isEmpty() && c.kind != u"AK") return 1.0;
    std::vector<const ContourPoint*> pts;
    pts.reserve(c.points.size());
    for (const ContourPoint& p : c.points)
        if (!is_relief_row(p)) pts.push_back(&p);
    const double dir = travel_sense(pts, [](const ContourPoint* p) { return std::make_pair(p->x, p->y); });
    if (dir > 0) return 1.0;
    // Written clockwise, the radius + convex turns the arc clockwise; some
    // writers give it as the arc's own turn all the same (+ counter-
    // clockwise, whatever the outline's direction). The outline's own
    // geometry tells them apart: a rounding meets the straight edges beside
    // it tangentially, and only the reading it was written in makes it so.
    // Without such an edge to decide, the radius is relative.
    const size_t n = pts.size();
    int relative = 0, own_turn = 0;
    for (size_t i = 0; i < n; ++i) {
        const ContourPoint& a = *pts[i];
        const ContourPoint& b = *pts[(i + 1) % n];
        if (!(std::fabs(a.radius) > 1e-6)) continue;
        const ContourPoint& p = *pts[(i + n - 1) % n];
        const ContourPoint& q = *pts[(i + 2) % n];
        const auto vote = [&](double ex, double ey, bool at_a) {
            const bool rel = arc_tangent(a.x, a.y, b.x, b.y, -a.radius, ex, ey, at_a);
            const bool own = arc_tangent(a.x, a.y, b.x, b.y, a.radius, ex, ey, at_a);
            relative += rel && !own;
            own_turn += own && !rel;
        };
        if (!(std::fabs(p.radius) > 1e-6)) vote(a.x - p.x, a.y - p.y, true);
        if (!(std::fabs(b.radius) > 1e-6)) vote(q.x - b.x, q.y - b.y, false);
    }
    return own_turn > relative ? 1.0 : -1.0;
}

double Contour::x_min() const { return extent(points, get_x, std::less<double>()); }
double Contour::x_max() const { return extent(points, get_x, std::greater<double>()); }
double Contour::y_min() const { return extent(points, get_y, std::less<double>()); }
double Contour::y_max() const { return extent(points, get_y, std::greater<double>()); }

std::vector<Contour*> Part::contours_on(const QString& face, const std::optional<QString>& kind) {
    std::vector<Contour*> out;
    for (auto& c : contours)
        if (c.face == face && (!kind || c.kind == *kind)) out.push_back(&c);
    return out;
}

std::vector<const Contour*> Part::contours_on(const QString& face, const std::optional<QString>& kind) const {
    std::vector<const Contour*> out;
    for (const auto& c : contours)
        if (c.face == face && (!kind || c.kind == *kind)) out.push_back(&c);
    return out;
}

std::vector<Hole*> Part::holes_on(const QString& face) {
    std::vector<Hole*> out;
    for (auto& h : holes)
        if (h.face == face) out.push_back(&h);
    return out;
}

std::vector<const Hole*> Part::holes_on(const QString& face) const {
    std::vector<const Hole*> out;
    for (const auto& h : holes)
        if (h.face == face) out.push_back(&h);
    return out;
}

QStringList Part::faces_used() const {
    QStringList out;
    for (const auto& f : FACES) {
        const bool used =
            std::any_of(contours.begin(), contours.end(), [&](const Contour& c) { return c.face == f; }) ||
            std::any_of(holes.begin(), holes.end(), [&](const Hole& h) { return h.face == f; });
        if (used) out.append(f);
    }
    return out;
}

QString file_stem(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return name;
    qsizetype first = 0;
    while (first < name.size() && name[first] == u'.') ++first;
    if (dot < first) return name;  // only leading dots
    return name.left(dot);
}

QString part_mark(const Header& header, const QString& file_name) {
    const QString piece = base::py::strip(header.piece);
    return piece.isEmpty() ? file_stem(file_name) : piece;
}

}  // namespace nc1
