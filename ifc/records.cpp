#include "ifc/records.hpp"

#include <array>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ifc {
namespace {

// A declared type, compiled once per schema from the text of the EXPRESS
// declaration ("LIST [2:?] OF IfcCartesianPoint", "IfcPositiveLengthMeasure").
struct TypeNode {
    enum class K : uint8_t { Any, Real, Integer, Boolean, Logical, String, Binary, Enum, Select, Entity, Aggregate };
    K k = K::Any;
    int entity = -1;  // Entity: the class the value names an instance of
    // Aggregate: the bounds (hi -1 for "?"), whether it is an array (of
    // exactly hi - lo + 1 elements) and the element type.
    long lo = 0, hi = -1;
    bool array = false;
    bool optional_elements = false;  // LIST OF OPTIONAL ...: an element may be unset
    int elem = -1;
    std::string_view name;  // the declared name, for messages
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool starts(std::string_view s, std::string_view w) { return s.substr(0, w.size()) == w; }

// The classes the dimension rules name, looked up once per schema.
enum Cls : int {
    kPoint,
    kDirection,
    kVector,
    kPlacement2D,
    kPlacement3D,
    kPlacement1,
    kPointList2D,
    kPointList3D,
    kOffset2D,
    kOffset3D,
    kOperator2D,
    kOperator3D,
    kPolyline,
    kPolyLoop,
    kIndexedCurve,
    kCompositeCurve,
    kTrimmedCurve,
    kConic,
    kLine,
    kBSplineCurve,
    kClosedProfile,
    kProfileWithVoids,
    kOpenProfile,
    kExtrusion,
    kBoundedHalfSpace,
    kSweptDisk,
    kClassCount
};
constexpr const char* kClassNames[kClassCount] = {"IfcCartesianPoint",
                                                  "IfcDirection",
                                                  "IfcVector",
                                                  "IfcAxis2Placement2D",
                                                  "IfcAxis2Placement3D",
                                                  "IfcAxis1Placement",
                                                  "IfcCartesianPointList2D",
                                                  "IfcCartesianPointList3D",
                                                  "IfcOffsetCurve2D",
                                                  "IfcOffsetCurve3D",
                                                  "IfcCartesianTransformationOperator2D",
                                                  "IfcCartesianTransformationOperator3D",
                                                  "IfcPolyline",
                                                  "IfcPolyLoop",
                                                  "IfcIndexedPolyCurve",
                                                  "IfcCompositeCurve",
                                                  "IfcTrimmedCurve",
                                                  "IfcConic",
                                                  "IfcLine",
                                                  "IfcBSplineCurve",
                                                  "IfcArbitraryClosedProfileDef",
                                                  "IfcArbitraryProfileDefWithVoids",
                                                  "IfcArbitraryOpenProfileDef",
                                                  "IfcExtrudedAreaSolid",
                                                  "IfcPolygonalBoundedHalfSpace",
                                                  "IfcSweptDiskSolid"};

class Types {
public:
    explicit Types(const Schema& s) : schema_(s) {
        for (int c = 0; c < kClassCount; ++c) classes_[static_cast<size_t>(c)] = s.find(kClassNames[c]);
        attrs_.resize(static_cast<size_t>(s.size()));
        for (int e = 0; e < s.size(); ++e) {
            const auto& a = s.entity(e).attributes;
            auto& out = attrs_[static_cast<size_t>(e)];
            out.reserve(a.size());
            for (const AttributeDef& d : a) out.push_back(compile(d.type, 0));
        }
        // Every named type, for the typed values that selects hold.
        for (int t = 0; t < s.type_count(); ++t) compile(s.type_name(t), 0);
    }
    int attribute(int entity, size_t a) const { return attrs_[static_cast<size_t>(entity)][a]; }
    // The compiled named type (a defined type, for a typed value), -1 when
    // the schema has none of that name.
    int named(std::string_view name) const {
        const int t = schema_.find_type(name);
        if (t < 0) return -1;
        const auto it = memo_.find(schema_.type_name(t));
        return it == memo_.end() ? -1 : it->second;
    }
    const TypeNode& node(int k) const { return nodes_[static_cast<size_t>(k)]; }
    const Schema& schema() const { return schema_; }
    // Whether an instance is of one of the rules' classes (or a subtype).
    bool is(const Entity& e, Cls c) const {
        const int k = classes_[static_cast<size_t>(c)];
        return k >= 0 && schema_.is_subtype(e.type_index(), k);
    }

private:
    int add(const TypeNode& n) {
        nodes_.push_back(n);
        return static_cast<int>(nodes_.size() - 1);
    }

    int compile(std::string_view text, int depth) {
        text = trimmed(text);
        if (const auto it = memo_.find(text); it != memo_.end()) return it->second;
        const int k = compile_new(text, depth);
        memo_.emplace(text, k);
        return k;
    }

    int compile_new(std::string_view text, int depth) {
        TypeNode n;
        n.name = text;
        if (depth > 16) return add(n);  // no schema nests so deep
        for (const char* w : {"LIST", "SET", "BAG", "ARRAY"}) {
            if (!starts(text, w)) continue;
            const size_t open = text.find('['), colon = text.find(':'), close = text.find(']');
            const size_t of = text.find(" OF ", close == std::string_view::npos ? 0 : close);
            if (open == std::string_view::npos || colon == std::string_view::npos || close == std::string_view::npos ||
                of == std::string_view::npos || !(open < colon && colon < close))
                return add(n);
            auto number = [](std::string_view t, long& v) {
                t = trimmed(t);
                if (t == "?") {
                    v = -1;
                    return true;
                }
                const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
                return r.ec == std::errc() && r.ptr == t.data() + t.size();
            };
            if (!number(text.substr(open + 1, colon - open - 1), n.lo) ||
                !number(text.substr(colon + 1, close - colon - 1), n.hi))
                return add(n);
            if (n.lo < 0) n.lo = 0;
            std::string_view rest = text.substr(of + 4);
            bool optional_elements = false;
            for (bool again = true; again;) {
                again = false;
                for (const char* m : {"OPTIONAL ", "UNIQUE "})
                    if (starts(rest, m)) {
                        optional_elements = optional_elements || std::strcmp(m, "OPTIONAL ") == 0;
                        rest.remove_prefix(std::strlen(m));
                        again = true;
                    }
            }
            n.k = TypeNode::K::Aggregate;
            n.array = std::strcmp(w, "ARRAY") == 0 && !optional_elements;
            n.optional_elements = optional_elements;
            n.elem = compile(rest, depth + 1);
            return add(n);
        }
        const size_t end = text.find_first_of(" (");
        const std::string_view word = text.substr(0, end);
        static const std::pair<std::string_view, TypeNode::K> kSimple[] = {
            {"REAL", TypeNode::K::Real},       {"NUMBER", TypeNode::K::Real},     {"INTEGER", TypeNode::K::Integer},
            {"BOOLEAN", TypeNode::K::Boolean}, {"LOGICAL", TypeNode::K::Logical}, {"STRING", TypeNode::K::String},
            {"BINARY", TypeNode::K::Binary}};
        for (const auto& [w, k] : kSimple)
            if (word == w) n.k = k;
        if (n.k != TypeNode::K::Any) return add(n);
        if (const int e = schema_.find(word); e >= 0) {
            n.k = TypeNode::K::Entity;
            n.entity = e;
            n.name = schema_.entity(e).name;
            return add(n);
        }
        const int t = schema_.find_type(word);
        if (t < 0) return add(n);
        n.name = schema_.type_name(t);
        switch (schema_.type_kind(t)) {
            case Schema::TypeKind::Enumeration: n.k = TypeNode::K::Enum; return add(n);
            case Schema::TypeKind::Select: n.k = TypeNode::K::Select; return add(n);
            case Schema::TypeKind::Defined: break;
        }
        // A defined type is its underlying type under its own name.
        TypeNode under = node(compile(schema_.type_underlying(t), depth + 1));
        under.name = n.name;
        return add(under);
    }

    const Schema& schema_;
    std::vector<TypeNode> nodes_;
    std::unordered_map<std::string_view, int> memo_;
    std::vector<std::vector<int>> attrs_;  // entity -> attribute -> node
    std::array<int, kClassCount> classes_{};
};

const Types& types_of(const Schema& s) {
    static std::once_flag once[3];
    static std::optional<Types> made[3];
    const size_t k = static_cast<size_t>(s.id());
    std::call_once(once[k], [&] { made[k].emplace(s); });
    return *made[k];
}

std::string plural(size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

std::string what_takes(const TypeNode& n) {
    const std::string named = n.name.empty() ? std::string() : " (" + std::string(n.name) + ")";
    switch (n.k) {
        case TypeNode::K::Real: return "a number" + named;
        case TypeNode::K::Integer: return "an integer" + named;
        case TypeNode::K::Boolean: return "a boolean" + named;
        case TypeNode::K::Logical: return "a logical" + named;
        case TypeNode::K::String: return "a text" + named;
        case TypeNode::K::Binary: return "a binary value" + named;
        case TypeNode::K::Enum: return "an enumeration value" + named;
        case TypeNode::K::Select: return "an instance or a typed value" + named;
        case TypeNode::K::Entity: return "an instance of " + std::string(n.name);
        case TypeNode::K::Aggregate: return "a list" + named;
        case TypeNode::K::Any: break;
    }
    return "another value";
}

std::string shown(const Value& v) {
    if (v.kind() == Value::Kind::Entity)
        if (const Entity* e = v.as_entity()) return e->label();
    std::string s = v.to_string();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// The first value of `v` (at `where`) that its declared type `k` does not
// take, in words; empty when every one fits.
std::string misfit(const Types& t, const Value& v, int k, const std::string& where) {
    const TypeNode& n = t.node(k);
    if (v.is_none() || n.k == TypeNode::K::Any) return {};
    const Value::Kind kind = v.kind();
    if (kind == Value::Kind::Typed) {
        // A typed value stands where a select takes one, and holds what its
        // own type takes (IFCLENGTHMEASURE(6000,0) holds two values where a
        // length is one); a measure written with its type where the type
        // alone stands is read by what it wraps.
        if (n.k != TypeNode::K::Select) return misfit(t, v.wrapped(), k, where);
        const int own = t.named(v.type_name());
        return own < 0 ? std::string() : misfit(t, v.wrapped(), own, where);
    }
    bool fits = false;
    switch (n.k) {
        case TypeNode::K::Real: fits = kind == Value::Kind::Real || kind == Value::Kind::Integer; break;
        case TypeNode::K::Integer: fits = kind == Value::Kind::Integer; break;
        case TypeNode::K::Boolean: fits = kind == Value::Kind::Boolean; break;
        case TypeNode::K::Logical: fits = kind == Value::Kind::Boolean || kind == Value::Kind::Logical; break;
        case TypeNode::K::String: fits = kind == Value::Kind::String; break;
        case TypeNode::K::Binary: fits = kind == Value::Kind::Binary; break;
        case TypeNode::K::Enum: fits = kind == Value::Kind::Enum; break;
        case TypeNode::K::Select: fits = kind == Value::Kind::Entity; break;
        case TypeNode::K::Entity: {
            if (kind != Value::Kind::Entity) break;
            const Entity* e = v.as_entity();
            // A reference to no instance is the walk's to name; an instance
            // of no known class cannot be held to one.
            fits = !e || e->type_index() < 0 || t.schema().is_subtype(e->type_index(), n.entity);
            break;
        }
        case TypeNode::K::Aggregate: {
            if (kind != Value::Kind::List) break;
            const size_t size = v.size();
            const long most = n.array ? n.hi - n.lo + 1 : n.hi;
            const long least = n.array ? most : n.lo;
            if ((most >= 0 && static_cast<long>(size) > most) || static_cast<long>(size) < least) {
                const std::string allowed = n.array || least == most ? std::to_string(most)
                                            : most < 0               ? "at least " + std::to_string(least)
                                                       : std::to_string(least) + " to " + std::to_string(most);
                return "holds " + plural(size, "value") + " in " + where + " where its class allows " + allowed;
            }
            for (size_t j = 0; j < size; ++j) {
                // A list holds values: an unset one ($) stands only where its
                // elements are declared optional.
                if (v[j].kind() == Value::Kind::None && !n.optional_elements)
                    return "holds $ (no value) as element " + std::to_string(j + 1) + " of " + where +
                           " where its class takes " + what_takes(t.node(n.elem));
                if (std::string why = misfit(t, v[j], n.elem, "an element of " + where); !why.empty()) return why;
            }
            return {};
        }
        case TypeNode::K::Any: fits = true; break;
    }
    if (fits) return {};
    return "holds " + shown(v) + " in " + where + " where its class takes " + what_takes(n);
}

// --- the rules that tie a record's dimension to what it names -------------

const Entity* named(const Entity& e, std::string_view attr) {
    const EntityDef* def = e.definition();
    const int k = def ? def->attribute_index(attr) : -1;
    if (k < 0) return nullptr;
    const Value v = e.get_unchecked(static_cast<size_t>(k));
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

Value value_of(const Entity& e, std::string_view attr) {
    const EntityDef* def = e.definition();
    const int k = def ? def->attribute_index(attr) : -1;
    return k < 0 ? Value() : e.get_unchecked(static_cast<size_t>(k));
}

const Entity* first_of(const Entity& e, std::string_view attr) {
    const Value v = value_of(e, attr);
    if (v.kind() != Value::Kind::List || v.size() == 0) return nullptr;
    const Value f = v[0];
    return f.kind() == Value::Kind::Entity ? f.as_entity() : nullptr;
}

// The dimension of a geometric item (points, directions, placements,
// curves and point lists), 0 where it cannot be told; `from`, when given,
// receives the point or direction it was read from where that is another
// record (a polyline's first point).
int dim_of(const Types& t, const Entity* e, const Entity** from = nullptr, int depth = 0) {
    if (!e || depth > 8 || e->type_index() < 0) return 0;
    auto below = [&](const Entity* next) { return dim_of(t, next, from, depth + 1); };
    const bool direction = t.is(*e, kDirection);
    if (direction || t.is(*e, kPoint)) {
        if (from && depth > 0) *from = e;
        return static_cast<int>(value_of(*e, direction ? "DirectionRatios" : "Coordinates").size());
    }
    for (Cls c : {kPlacement2D, kPointList2D, kOffset2D, kOperator2D})
        if (t.is(*e, c)) return 2;
    for (Cls c : {kPlacement3D, kPlacement1, kPointList3D, kOffset3D, kOperator3D})
        if (t.is(*e, c)) return 3;
    if (t.is(*e, kVector)) return below(named(*e, "Orientation"));
    if (t.is(*e, kPolyline)) return below(first_of(*e, "Points"));
    if (t.is(*e, kPolyLoop)) return below(first_of(*e, "Polygon"));
    if (t.is(*e, kIndexedCurve)) return below(named(*e, "Points"));
    if (t.is(*e, kCompositeCurve)) return below(first_of(*e, "Segments"));
    if (e->has_attribute("ParentCurve")) return below(named(*e, "ParentCurve"));
    if (t.is(*e, kTrimmedCurve)) return below(named(*e, "BasisCurve"));
    if (t.is(*e, kConic)) return below(named(*e, "Position"));
    if (t.is(*e, kLine)) return below(named(*e, "Pnt"));
    if (t.is(*e, kBSplineCurve)) return below(first_of(*e, "ControlPointsList"));
    return 0;
}

std::string in_dim(const Types& t, const Entity* item, int d) {
    const char* of = item && t.is(*item, kPoint)       ? "coordinate"
                     : item && t.is(*item, kDirection) ? "ratio"
                                                       : "dimension";
    return plural(static_cast<size_t>(d), of);
}

// The first instance `attr` names (each element of a list) whose
// dimension is not `want`, with the point or direction below it that
// gives the dimension.
std::string wrong_dim(const Types& t, const Entity& e, std::string_view attr, int want) {
    const Value v = value_of(e, attr);
    std::vector<const Entity*> items;
    if (v.kind() == Value::Kind::Entity) {
        items.push_back(v.as_entity());
    } else if (v.kind() == Value::Kind::List) {
        for (size_t j = 0; j < v.size(); ++j)
            if (v[j].kind() == Value::Kind::Entity) items.push_back(v[j].as_entity());
    }
    for (const Entity* item : items) {
        const Entity* from = nullptr;
        const int d = dim_of(t, item, &from);
        if (d > 0 && d != want)
            return "names " + item->label() + " of " + in_dim(t, item, d) +
                   (from ? " (" + from->label() + " has " + in_dim(t, from, d) + ")" : std::string()) + " in " +
                   std::string(attr) + " where its class takes " + std::to_string(want);
    }
    return {};
}

struct DimRule {
    Cls cls;
    std::array<const char*, 4> attrs;
    int dim;
};
const DimRule kDimRules[] = {
    {kPlacement2D, {"Location", "RefDirection"}, 2},
    {kPlacement3D, {"Location", "Axis", "RefDirection"}, 3},
    {kPlacement1, {"Location", "Axis"}, 3},
    {kOperator2D, {"LocalOrigin", "Axis1", "Axis2"}, 2},
    {kOperator3D, {"LocalOrigin", "Axis1", "Axis2", "Axis3"}, 3},
    {kClosedProfile, {"OuterCurve"}, 2},
    {kProfileWithVoids, {"InnerCurves"}, 2},
    {kOpenProfile, {"Curve"}, 2},
    {kExtrusion, {"ExtrudedDirection"}, 3},
    {kBoundedHalfSpace, {"PolygonalBoundary"}, 2},
    {kSweptDisk, {"Directrix"}, 3},
    {kPolyLoop, {"Polygon"}, 3},
};

std::string dimension_problem(const Types& t, const Entity& e) {
    for (const DimRule& r : kDimRules) {
        if (!t.is(e, r.cls)) continue;
        for (const char* a : r.attrs)
            if (a && e.has_attribute(a))
                if (std::string why = wrong_dim(t, e, a, r.dim); !why.empty()) return why;
    }
    // The points of one polyline, and a line's point and direction, share
    // their dimension.
    if (t.is(e, kPolyline)) {
        const int d = dim_of(t, first_of(e, "Points"));
        if (d == 1) return "names a point of 1 coordinate in Points where its class takes 2 or 3";
        if (d > 0)
            if (std::string why = wrong_dim(t, e, "Points", d); !why.empty()) return why;
    }
    if (t.is(e, kLine)) {
        const int d = dim_of(t, named(e, "Pnt"));
        if (d > 0)
            if (std::string why = wrong_dim(t, e, "Dir", d); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string record_problem(const Entity& e) {
    const EntityDef* def = e.definition();
    if (!def) return {};
    if (std::string why = e.count_problem(false); !why.empty()) return why;
    const Types& t = types_of(e.file().schema_def());
    const size_t n = std::min(def->attributes.size(), e.value_count());
    for (size_t a = 0; a < n; ++a) {
        const std::string where(def->attributes[a].name);
        if (std::string why = misfit(t, e.get_unchecked(a), t.attribute(e.type_index(), a), where); !why.empty())
            return e.label() + " " + why;
    }
    if (std::string why = dimension_problem(t, e); !why.empty()) return e.label() + " " + why;
    return {};
}

}  // namespace ifc
