/*
 * Computes what a dimension measures and shows, gathers the entities it is drawn with, and reads
 * and writes its style overrides. The measurement comes from the definition points alone, while
 * the shown length scales a given span by the factor and rounds it to the decimals that
 * DimStyleOverride resolves. Drawn content is a detached copy's own entities once they are
 * materialized, else the entities of the geometry block. DimStyleOverride reads the DSTYLE list
 * once, at construction, then works on its own map and changes the entity only in commit(), so
 * uncommitted edits end with the object.
 */
#include "dxf/tools/dimension.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

bool is_dimension(const Entity& e) { return Dimension::matches(e.type()); }

Vec3 pt(const Entity& e, const char* n) { return to_vec3(e.dxf().value(n)); }

// The result lies between 0 and 180 degrees and carries no direction. A vector of length zero
// gives 0, and the clamp keeps a cosine that rounding pushed past 1 from turning acos into NaN.
double angle_between(const Vec3& a, const Vec3& b) {
    double la = a.magnitude(), lb = b.magnitude();
    if (la == 0 || lb == 0) return 0.0;
    double c = std::clamp(a.dot(b) / (la * lb), -1.0, 1.0);
    return degrees(std::acos(c));
}

}  // namespace

double get_measurement(const Entity& e) {
    if (!is_dimension(e)) throw TypeError("not a dimension: " + std::string(e.dxftype()));
    if (e.type() == TypeId::ArcDimension) {
        // Arc length from the centre defpoint4, with the distance to defpoint2 as radius. Radius 2
        // and 90 degrees between the two points give 2 * pi / 2, about 3.14.
        Vec3 c = pt(e, "defpoint4"), a = pt(e, "defpoint2") - c, b = pt(e, "defpoint3") - c;
        return a.magnitude() * radians(angle_between(a, b));
    }
    if (e.type() == TypeId::LargeRadialDimension) return (pt(e, "defpoint4") - pt(e, "defpoint")).magnitude();
    long long raw = e.dxf().get_int("dimtype", 0);
    OCS ocs(to_vec3(e.dxf().value("extrusion"), {0, 0, 1}));
    // The low four bits select the kind of dimension; higher bits are flags, and of these only 64
    // is read here, for ordinates.
    switch (raw & 15) {
        case 0: {
            // A rotated dimension measures the extent along its own direction, not the distance:
            // between (0, 0) and (3, 4) an angle of 0 gives 3 and one of 90 gives 4. The angle is
            // taken in the OCS, so the difference is brought there first.
            Vec3 d = ocs.from_wcs(pt(e, "defpoint3") - pt(e, "defpoint2"));
            Vec3 dir = from_deg_angle(to_double(e.dxf().value("angle"), 0.0));
            return std::fabs(d.x * dir.x + d.y * dir.y);
        }
        case 1: return (pt(e, "defpoint3") - pt(e, "defpoint2")).magnitude();
        // Two separate lines, defpoint2 to defpoint3 and defpoint4 to defpoint, that need not
        // share a point; in case 5 defpoint4 is the common vertex.
        case 2: return angle_between(pt(e, "defpoint3") - pt(e, "defpoint2"), pt(e, "defpoint") - pt(e, "defpoint4"));
        case 3:
        case 4: return (pt(e, "defpoint4") - pt(e, "defpoint")).magnitude();
        case 5: {
            Vec3 v = pt(e, "defpoint4");
            return angle_between(pt(e, "defpoint2") - v, pt(e, "defpoint3") - v);
        }
        case 6: {
            Vec3 d = ocs.from_wcs(pt(e, "defpoint2") - pt(e, "defpoint"));
            return std::fabs((raw & 64) ? d.x : d.y);
        }
        default: throw ValueError("unknown dimension type " + std::to_string(raw & 15));
    }
}

std::optional<double> linear_factor(const Entity& e) {
    const DimStyleOverride st(const_cast<Entity&>(e));  // read only: nothing is set or committed
    // NaN stands for a value that is no number, so the one finite test below rejects it together
    // with an infinite value.
    const double f = to_double(st.get("dimlfac", Value(1.0)), std::nan(""));
    if (!std::isfinite(f)) return std::nullopt;
    return f == 0.0 ? 1.0 : f;
}

// With a factor of 2 and one decimal, a span of 12.345 becomes 24.69 and is shown as 24.7.
std::optional<ShownLength> shown_length(const Entity& e, double span) {
    const std::optional<double> f = linear_factor(e);
    const DimStyleOverride st(const_cast<Entity&>(e));  // read only
    const double dec = to_double(st.get("dimdec", Value(2LL)), std::nan(""));
    if (!f || !std::isfinite(dec) || !std::isfinite(span)) return std::nullopt;
    // Python's round() gives the same results for any count beyond 400.
    const int decimals = static_cast<int>(std::clamp(std::trunc(dec), -400.0, 400.0));
    return ShownLength{base::py::round(span * *f, decimals), *f, decimals};
}

// ---------------------------------------------------------------------------
// Geometry block content

std::unique_ptr<Extra> DimensionExtra::clone() const {
    auto c = std::make_unique<DimensionExtra>();
    c->tags = tags;
    c->materialized = materialized;
    // Each entity is copied through its own document, so the clone shares none with the original
    // and either can be transformed alone.
    for (const auto& e : content) c->content.push_back(e->doc()->copy_entity(e.get()));
    return c;
}

std::vector<const Entity*> dimension_content(const Entity& e) {
    std::vector<const Entity*> out;
    // The flag decides, not the list: a materialized copy with empty content is drawn with nothing
    // and does not fall back to the block.
    if (auto* x = dynamic_cast<const DimensionExtra*>(e.extra()); x && x->materialized) {
        for (const auto& c : x->content) out.push_back(c.get());
        return out;
    }
    auto* dim = e.as<Dimension>();
    if (!dim) return out;
    if (BlockLayout* b = dim->geometry_block())
        for (Entity* c : *b) out.push_back(c);
    return out;
}

Matrix44 dimension_block_matrix(const Entity& e) {
    if (!e.dxf().has("insert")) return Matrix44();
    OCS ocs(to_vec3(e.dxf().value("extrusion"), {0, 0, 1}));
    return Matrix44::translate(ocs.to_wcs(pt(e, "insert")));
}

void materialize_dimension_content(Entity& e) {
    // Only a detached entity gets copies; one in a layout or with kBound set keeps using the
    // shared block.
    if (e.space() || (e.flags() & Entity::kBound)) return;
    if (auto* x = dynamic_cast<DimensionExtra*>(e.extra()); x && x->materialized) return;
    auto x = std::make_unique<DimensionExtra>();
    // The new record takes the place of the old one, so the tags of the old one are carried over
    // first.
    if (e.extra()) x->tags = e.extra()->tags;
    // Set even when there is no geometry block, so a later call returns early.
    x->materialized = true;
    if (auto* dim = e.as<Dimension>())
        if (BlockLayout* b = dim->geometry_block())
            for (Entity* c : *b) {
                if (c->type() == TypeId::AttDef) continue;
                x->content.push_back(e.doc()->copy_entity(c));
            }
    Entity::Private::set_extra(&e, x.release());
}

// ---------------------------------------------------------------------------
// DimStyleOverride

namespace {

const TypeInfo& dimstyle_type() { return *find_type("DIMSTYLE"); }

// The index range of the DSTYLE list inside the ACAD XDATA: [open, close]
// of its 1002 braces, with the 1000 "DSTYLE" before open.
struct DstyleRange {
    bool found = false;
    size_t name = 0, open = 0, close = 0;
};

// For the tags 1000 DSTYLE, 1002 {, 1070, 1040, 1002 } the result is name 0, open 1, close 4. A
// list whose braces never balance is not found.
DstyleRange find_dstyle(const std::vector<RawTag>& acad) {
    DstyleRange r;
    for (size_t i = 0; i + 1 < acad.size(); ++i) {
        if (acad[i].code == 1000 && acad[i].value == "DSTYLE" && acad[i + 1].code == 1002 &&
            acad[i + 1].value == "{") {
            // Counting the depth lets nested braces pass, so close is the brace that matches open
            // and not the first one met.
            int depth = 0;
            for (size_t k = i + 1; k < acad.size(); ++k) {
                if (acad[k].code != 1002) continue;
                if (acad[k].value == "{") ++depth;
                else if (--depth == 0) {
                    r = {true, i, i + 1, k};
                    return r;
                }
            }
        }
    }
    return r;
}

}  // namespace

DimStyleOverride::DimStyleOverride(Entity& dim) : dim_(&dim) {
    if (!is_dimension(dim) && dim.type() != TypeId::Leader)
        throw TypeError("not a dimension: " + std::string(dim.dxftype()));
    std::vector<RawTag> acad = dim.xdata(QStringLiteral("ACAD"));
    DstyleRange r = find_dstyle(acad);
    if (!r.found) return;
    const TypeInfo& t = dimstyle_type();
    // The list holds pairs: a 1070 tag with the group code of the variable, then its value. The
    // bound i + 1 < close keeps the value from being read off the closing brace.
    for (size_t i = r.open + 1; i + 1 < r.close; i += 2) {
        if (acad[i].code != 1070) continue;
        auto code = base::py::parse_int(acad[i].value);
        if (!code) continue;
        int a = t.first_for(int(*code));
        // A code that DIMSTYLE does not know is passed over with its value, and so is a value that
        // does not parse (below).
        if (a < 0) continue;
        const AttrDef& def = t.attrs[size_t(a)];
        const RawTag& v = acad[i + 1];
        Value val;
        switch (def.kind) {
            case Kind::Double:
                if (auto d = base::py::parse_float(v.value)) val = *d;
                break;
            case Kind::Int:
            case Kind::Int64:
                // An integer variable written as a float, such as 2.0, is accepted and truncated.
                if (auto n = base::py::parse_int(v.value)) val = (long long)*n;
                else if (auto d = base::py::parse_float(v.value)) {
                    if (auto t = base::py::trunc_int(*d)) val = *t;
                }
                break;
            default: val = to_qstring(v.value); break;
        }
        if (is_none(val)) continue;
        std::string name = def.name;
        // When a variable is repeated the last value wins but the first position stays, so order_
        // holds each name once.
        if (!overrides_.count(name)) order_.push_back(name);
        overrides_[name] = val;
    }
}

Entity* DimStyleOverride::dimstyle() const {
    QString name = dim_->dxf().get_str("dimstyle", QStringLiteral("Standard"));
    return dim_->doc()->dimstyles().get(name);
}

Value DimStyleOverride::get(const std::string& name, const Value& dflt) const {
    // The name is checked before any lookup, so an unknown one throws even when the caller passes
    // a default.
    if (dimstyle_type().find(name) < 0) throw AttributeError("invalid dimension variable \"" + name + "\"");
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (Entity* s = dimstyle())
        if (s->dxf().has(name)) return s->dxf().get(name);
    if (!is_none(dflt)) return dflt;
    // Last resort, when neither the override, the style nor the caller has a value: the default of
    // the attribute definition.
    return dimstyle_type().attrs[size_t(dimstyle_type().find(name))].dflt;
}

void DimStyleOverride::set(const std::string& name, const Value& v) {
    int a = dimstyle_type().find(name);
    // name and flags are attributes of the DIMSTYLE entry itself, not variables a dimension can
    // override.
    if (a < 0 || name == "name" || name == "flags")
        throw AttributeError("invalid dimension variable \"" + name + "\"");
    const AttrDef& def = dimstyle_type().attrs[size_t(a)];
    Value val = v;
    // A value that cannot be read as a number becomes NaN here and is refused by the check below,
    // before the map is touched.
    if (def.kind == Kind::Double) val = to_double(v, std::numeric_limits<double>::quiet_NaN());
    else if (def.kind == Kind::Int || def.kind == Kind::Int64) {
        if (!std::holds_alternative<long long>(v) && !std::holds_alternative<double>(v))
            throw TypeError("dimension variable \"" + name + "\" takes a number");
        val = to_int(v, (long long)to_double(v));
    } else if (!std::holds_alternative<QString>(v)) {
        throw TypeError("dimension variable \"" + name + "\" takes a text");
    }
    if (auto* d = std::get_if<double>(&val); d && std::isnan(*d))
        throw TypeError("dimension variable \"" + name + "\" takes a number");
    if (!overrides_.count(name)) order_.push_back(name);
    overrides_[name] = val;
}

void DimStyleOverride::discard(const std::string& name) {
    overrides_.erase(name);
    order_.erase(std::remove(order_.begin(), order_.end(), name), order_.end());
}

// Only the DSTYLE list is replaced; other ACAD data keeps its place. With the list at name 1 and
// close 5, the tag at 0 is kept, the new list follows, then the tags from 6 on. Without overrides
// the old list is simply dropped.
void DimStyleOverride::commit() {
    const TypeInfo& t = dimstyle_type();
    std::vector<RawTag> list;
    list.push_back({1000, "DSTYLE"});
    list.push_back({1002, "{"});
    for (const auto& name : order_) {
        const AttrDef& def = t.attrs[size_t(t.find(name))];
        const Value& v = overrides_.at(name);
        list.push_back({1070, std::to_string(def.code)});
        switch (def.kind) {
            case Kind::Double: list.push_back({1040, base::py::repr(to_double(v))}); break;
            case Kind::Int:
            case Kind::Int64: list.push_back({1070, std::to_string(to_int(v))}); break;
            case Kind::Handle: list.push_back({1005, to_utf8(to_string(v))}); break;
            default: list.push_back({1000, to_utf8(to_string(v))}); break;
        }
    }
    list.push_back({1002, "}"});
    std::vector<RawTag> acad = dim_->xdata(QStringLiteral("ACAD"));
    // This must come before find_dstyle, whose indexes are used on the shortened vector.
    if (!acad.empty()) acad.erase(acad.begin());  // the 1001 tag
    DstyleRange r = find_dstyle(acad);
    std::vector<RawTag> out;
    if (r.found) {
        out.assign(acad.begin(), acad.begin() + long(r.name));
        if (!order_.empty()) out.insert(out.end(), list.begin(), list.end());
        out.insert(out.end(), acad.begin() + long(r.close) + 1, acad.end());
    } else {
        out = acad;
        if (!order_.empty()) out.insert(out.end(), list.begin(), list.end());
    }
    Document* doc = dim_->doc();
    // The application id is registered before XDATA is stored under it.
    if (!doc->appids().has(QStringLiteral("ACAD"))) doc->appids().add(QStringLiteral("ACAD"));
    dim_->set_xdata(QStringLiteral("ACAD"), out);
}

}  // namespace dxf::tools
