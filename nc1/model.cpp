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

double arc_sense(const Contour& c) {
    if (!c.kind.isEmpty() && c.kind != u"AK") return 1.0;
    double s = 0.0;
    const ContourPoint* first = nullptr;
    const ContourPoint* prev = nullptr;
    for (const ContourPoint& p : c.points) {
        if (is_relief_row(p)) continue;
        if (prev) s += prev->x * p.y - p.x * prev->y;
        else
            first = &p;
        prev = &p;
    }
    if (prev && first) s += prev->x * first->y - first->x * prev->y;
    return sense_of_twice_area(s);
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
