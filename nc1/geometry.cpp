#include "nc1/geometry.hpp"

#include <numbers>

namespace services::dstv_draw {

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
}  // namespace

const QStringList STACK_ORDER{QStringLiteral("o"), QStringLiteral("v"), QStringLiteral("u"), QStringLiteral("h")};

QStringList expected_faces(const QString& type_code) {
    QStringList out;
    if (const FacesRow* row = find_row(type_code))
        for (const char* f = row->faces; *f; ++f) out.append(QString(QLatin1Char(*f)));
    return out;
}

bool has_expected_faces(const QString& type_code) { return find_row(type_code) != nullptr; }

bool is_single_wall_type(const QString& type_code) {
    return type_code == QLatin1String("I") || type_code == QLatin1String("L") || type_code == QLatin1String("C") ||
           type_code == QLatin1String("T") || type_code == QLatin1String("U");
}

double _face_width(const QString& code, const QString& face, const Header& hdr) {
    if (face == QLatin1String("v") || face == QLatin1String("h"))
        return code == QLatin1String("RO") ? std::numbers::pi * hdr.height : hdr.height;
    return hdr.width;
}

}  // namespace services::dstv_draw
