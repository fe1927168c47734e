#include "nc1/fallback.hpp"
#include "nc1/fallback_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QRegularExpression>

#include "base/py/pytext.hpp"
#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

namespace nc1 {

namespace {

struct TypePattern {
    QRegularExpression re;
    QString code;
};

// First pattern that matches the start of the normalised name wins.
const std::vector<TypePattern>& type_patterns() {
    static const std::vector<TypePattern> patterns = [] {
        const auto opts = QRegularExpression::UseUnicodePropertiesOption;
        const std::pair<const char*, const char*> rows[] = {
            {R"(^(IPE|HE[ABM]|INP|IPN|I)\s*\d)", "I"},
            {R"(^(UNP|UPE|UPN|U|C)\s*\d)", "U"},
            {R"(^L\s*\d)", "L"},
            {R"(^(SHS|RHS|JAKL|JKL|QRO|VIERKANT|4HR))", "M"},
            {R"(^(RD|RND|KR|D)\s*\d)", "RU"},
            {R"(^(CHS|TUBE|RO|TR)\s*\d)", "RO"},
            {R"(^(FL|PLO|PLECH|BL|P)\s*\d)", "B"},
            {R"(^T\s*\d)", "T"},
        };
        std::vector<TypePattern> out;
        for (const auto& [re, code] : rows) {
            TypePattern p{QRegularExpression(QString::fromLatin1(re), opts), QString::fromLatin1(code)};
            p.re.optimize();
            out.push_back(std::move(p));
        }
        return out;
    }();
    return patterns;
}

Part base_part(const QString& profile_name, const QString& code, double length, double h, double b,
               int quantity) {
    Part part;
    part.header.profile_name = profile_name;
    part.header.type_code = code;
    part.header.length = length;
    part.header.height = h;
    part.header.width = b;
    part.header.quantity = quantity != 0 ? quantity : 1;
    return part;
}

// The two reasons a substitute has no contours; true when one applied.
bool refuse_without_dimensions(Part& part) {
    if (!(part.header.length > 0.0)) {
        part.warnings.append(QStringLiteral("Fallback: dlzka dielu neznama"));
        return true;
    }
    if (!(part.header.height > 0.0)) {
        part.warnings.append(QStringLiteral("Fallback: rozmery profilu nenajdene"));
        return true;
    }
    return false;
}

Contour closed_ak(const QString& face, std::initializer_list<std::pair<double, double>> pts) {
    Contour c{QStringLiteral("AK"), face, {}};
    for (const auto& [x, y] : pts) c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}

}  // namespace

QString infer_type_code(const QString& profile_name) {
    const QString name = base::py::upper(base::py::strip(profile_name));
    for (const auto& p : type_patterns())
        if (p.re.match(name).hasMatch()) return p.code;
    return QStringLiteral("B");
}

double _shear(double angle_deg, double width) {
    const double a = std::fabs(angle_deg);
    if (a < 1e-09 || a >= 80.0 || width <= 0.0) return 0.0;
    return std::tan(angle_deg * std::numbers::pi / 180.0) * width;
}

Part part_simple_rect(const QString& profile_name, double length, double h, double b, int quantity) {
    Part part = base_part(profile_name, QStringLiteral("SO"), length, h, b, quantity);
    if (refuse_without_dimensions(part)) return part;
    const double L = part.header.length, H = part.header.height;
    part.contours.push_back(closed_ak(QStringLiteral("v"), {{0, 0}, {L, 0}, {L, H}, {0, H}, {0, 0}}));
    return part;
}

Part part_from_dims(const QString& profile_name, double length, double h, double b,
                    const std::vector<std::optional<double>>& angles, int quantity) {
    std::array<double, 4> a{0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < angles.size() && i < 4; ++i)
        if (angles[i] && *angles[i] != 0.0) a[i] = *angles[i];

    const QString code = infer_type_code(profile_name);
    Part part = base_part(profile_name, code, length, h, b, quantity);
    part.header.angles = a;
    if (refuse_without_dimensions(part)) return part;

    const double L = part.header.length;
    const bool square = code == QLatin1String("RO") || code == QLatin1String("RU") || code == QLatin1String("B");
    const QStringList faces = has_expected_faces(code) ? expected_faces(code) : QStringList{QStringLiteral("v")};
    for (const QString& face : faces) {
        const double width = _face_width(code, face, part.header);
        if (!(width > 0.0)) continue;
        double a_start = 0.0, a_end = 0.0;
        if (!square) {
            const bool web = face == QLatin1String("v") || face == QLatin1String("h");
            a_start = web ? a[0] : a[2];
            a_end = web ? a[1] : a[3];
        }
        // An end angle cuts inside the length; its sign picks the edge
        // that keeps it: at the start a positive angle keeps the top edge
        // (y = width), a negative one the bottom edge, at the end the other
        // way round, so that equal angles at both ends give parallel cuts.
        const double s0 = std::clamp(_shear(a_start, width), -L, L);
        const double s1 = std::clamp(_shear(a_end, width), -L, L);
        const double bottom_start = std::max(s0, 0.0), top_start = std::max(-s0, 0.0);
        const double bottom_end = L - std::max(-s1, 0.0), top_end = L - std::max(s1, 0.0);
        part.contours.push_back(closed_ak(
            face, {{bottom_start, 0}, {bottom_end, 0}, {top_end, width}, {top_start, width}, {bottom_start, 0}}));
    }
    return part;
}

}  // namespace nc1
