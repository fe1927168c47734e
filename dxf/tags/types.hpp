#pragma once
// Basic value types of the DXF library: points, attribute values and tags.

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <QString>

namespace dxf::tags {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(double f) const { return {x * f, y * f, z * f}; }
    Vec3 operator/(double f) const { return {x / f, y / f, z / f}; }
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    bool is_null(double abs_tol = 1e-12) const {
        return std::fabs(x) <= abs_tol && std::fabs(y) <= abs_tol && std::fabs(z) <= abs_tol;
    }
    Vec3 normalize(double length = 1.0) const {
        double m = magnitude();
        return m > 0 ? *this * (length / m) : *this;
    }
    bool isclose(const Vec3& o, double abs_tol = 1e-12) const { return (*this - o).is_null(abs_tol); }
};

// An attribute or header value. Integers of every DXF width are long long,
// strings are Unicode text. A monostate value is "none".
using Value = std::variant<std::monostate, long long, double, QString, Vec3>;

inline bool is_none(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Loose readers of a Value: an integer reads as a double and a whole double as
// an integer; anything else gives the fallback.
inline double to_double(const Value& v, double fallback = 0.0) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<long long>(&v)) return double(*i);
    return fallback;
}
inline long long to_int(const Value& v, long long fallback = 0) {
    if (auto* i = std::get_if<long long>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v))
        if (std::isfinite(*d) && *d == std::trunc(*d) && std::fabs(*d) < 9.2e18) return (long long)*d;
    return fallback;
}
inline QString to_string(const Value& v, const QString& fallback = {}) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    return fallback;
}
inline Vec3 to_vec3(const Value& v, const Vec3& fallback = {}) {
    if (auto* p = std::get_if<Vec3>(&v)) return *p;
    return fallback;
}

// A DXF tag as the document keeps the parts it does not model: the group code
// and the value text as read (decoded to Unicode, stored as UTF-8).
struct RawTag {
    int code = 0;
    std::string value;
};

// A tag with its value typed by the group code: numbers for numeric codes,
// text otherwise (see typed_tag()).
struct Tag {
    int code = 0;
    Value value;
};

// What kind of value a group code carries in DXF.
enum class CodeType { String, Double, Int, Handle, Binary };
CodeType code_type(int code);

// The tag with its value parsed by its group code's type. A numeric value that
// does not parse stays text.
Tag typed_tag(const RawTag& raw);

}  // namespace dxf::tags
