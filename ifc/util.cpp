/*
 * Derives usable numbers and look-ups from the attributes of a parsed IFC model: unit factors,
 * placement matrices, property sets, types, materials and lists of instances. Unit queries search
 * the project's assignment and then follow conversion units down to an SI unit. The matrix
 * functions share a few axis helpers that supply defaults for absent directions, while the count
 * check must run before those helpers, since they pad or cut what they read. Property sets are
 * gathered type first and element second, so merging lets the element's values win. Nothing is
 * cached: each call reads the model afresh, and malformed input is mostly reported by throwing
 * base::ValueError.
 */
#include "ifc/util.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include <Eigen/Geometry>

namespace ifc {
namespace {

using Vec3 = Eigen::Vector3d;

// Matches the whole upper-case name exactly. An unknown prefix throws instead of counting as 1,
// which would silently mis-scale the model.
double si_prefix(std::string_view prefix) {
    struct P {
        const char* name;
        double factor;
    } table[] = {{"EXA", 1e18},  {"PETA", 1e15}, {"TERA", 1e12},  {"GIGA", 1e9},  {"MEGA", 1e6},  {"KILO", 1e3},
                 {"HECTO", 1e2}, {"DECA", 1e1},  {"DECI", 1e-1},  {"CENTI", 1e-2}, {"MILLI", 1e-3}, {"MICRO", 1e-6},
                 {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18}};
    for (const P& p : table)
        if (prefix == p.name) return p.factor;
    throw base::ValueError("unknown SI prefix " + std::string(prefix));
}

// The factor of a named unit to its SI base unit.
double unit_factor(const Entity* unit, int depth = 0) {
    // The depth limit ends conversion units that refer back to one another, which would otherwise
    // recurse without end.
    if (!unit || depth > 16) throw base::ValueError(std::string("malformed unit"));
    if (unit->is_a("IfcSIUnit")) {
        Value prefix = unit->get("Prefix");
        // The prefix alone decides the factor: MILLI gives 0.001, and a unit without a prefix
        // gives 1.
        return prefix.is_none() ? 1.0 : si_prefix(prefix.as_string());
    }
    if (unit->is_a("IfcConversionBasedUnit")) {
        const Entity* m = unit->get("ConversionFactor").as_entity();
        if (!m) throw base::ValueError(std::string("conversion unit without factor"));
        double value = m->get("ValueComponent").as_double();
        // Factors multiply down the chain: an inch given as 25.4 of a millimetre unit yields 25.4
        // * 0.001 = 0.0254.
        return value * unit_factor(m->get("UnitComponent").as_entity(), depth + 1);
    }
    if (unit->is_a("IfcContextDependentUnit")) return 1.0;
    throw base::ValueError("unsupported unit " + std::string(unit->is_a()));
}

// The project's unit of `type` (".LENGTHUNIT." ...), or nullptr.
const Entity* project_unit(const File& f, std::string_view type) {
    // The first match wins. A project without a unit assignment does not end the search; the next
    // project is tried.
    for (const Entity* project : f.by_type("IfcProject")) {
        const Entity* assignment = project->get("UnitsInContext").is_none()
                                       ? nullptr
                                       : project->get("UnitsInContext").as_entity();
        if (!assignment) continue;
        for (const Entity* u : assignment->get("Units").as_entities()) {
            // The list may also hold derived and monetary units, which are not named units.
            if (!u->is_a("IfcNamedUnit")) continue;
            Value t = u->get("UnitType");
            // The kind is tested first so that a UnitType that is no enumeration is passed over
            // and not read as text. Callers give the bare name, such as LENGTHUNIT, without dots.
            if (t.kind() == Value::Kind::Enum && t.as_string() == type) return u;
        }
    }
    return nullptr;
}

// Gives a unit vector, with missing ratios read as 0, so a 2D direction lies in the xy plane. The
// fallback is returned as it stands, so callers must pass one that is already of unit length.
Vec3 util_direction(const Entity* d, const Vec3& fallback) {
    if (!d) return fallback;
    std::vector<double> r = d->get("DirectionRatios").as_doubles();
    Vec3 v(r.size() > 0 ? r[0] : 0.0, r.size() > 1 ? r[1] : 0.0, r.size() > 2 ? r[2] : 0.0);
    double n = v.norm();
    // Written as a negated comparison so that a NaN length also takes the fallback; the second
    // test catches infinite lengths.
    if (!(n > 1e-12) || !std::isfinite(n)) return fallback;
    return v / n;
}

// Missing coordinates read as 0, so a 2D point lands in the plane z = 0, and no point at all means
// the origin.
Vec3 util_point(const Entity* p) {
    if (!p) return Vec3::Zero();
    std::vector<double> c = p->get("Coordinates").as_doubles();
    return Vec3(c.size() > 0 ? c[0] : 0.0, c.size() > 1 ? c[1] : 0.0, c.size() > 2 ? c[2] : 0.0);
}

// A point or direction that `owner` names where its class takes `dim`
// values: one of another size (a coordinate split in two by a decimal
// comma, one lost) is no value of that place, never filled or cut to fit.
void held_to(const Entity* item, int dim, const Entity& owner) {
    if (!item) return;
    const char* attr = item->is_a("IfcDirection") ? "DirectionRatios" : "Coordinates";
    if (!item->has_attribute(attr)) return;
    const size_t n = item->get(attr).size();
    if (static_cast<int>(n) != dim)
        throw base::ValueError(item->label() + " holds " + std::to_string(n) + (n == 1 ? " value" : " values") +
                               " where " + owner.label() + " takes " + std::to_string(dim));
}

// Anything but a direct entity reference, an unset attribute included, becomes nullptr, which the
// axis and point helpers turn into their defaults.
const Entity* opt_entity(const Entity& e, std::string_view attr) {
    Value v = e.get(attr);
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

// x from a candidate direction made perpendicular to z (the schema's
// IfcFirstProjAxis).
Vec3 first_proj_axis(const Vec3& z, const Entity* arg) {
    Vec3 v;
    if (arg) {
        v = util_direction(arg, Vec3::UnitX());
    } else {
        // X is the default candidate unless z is X itself, where Y takes its place.
        v = (z - Vec3::UnitX()).norm() > 1e-12 ? Vec3::UnitX() : Vec3::UnitY();
    }
    // Subtracting the part along z leaves the perpendicular part; this needs z of unit length.
    // With z = (0,0,1) and a candidate along (1,0,1), the remainder points along (1,0,0).
    Vec3 x = v - v.dot(z) * z;
    if (x.norm() < 1e-12) {  // the candidate lies along z
        // Also reached without an argument when z = (-1,0,0): the default X passes the test above
        // but projects to zero. The 0.9 limit keeps the new candidate well away from z, so the
        // second projection has a length of at least about 0.43 and can be normalized.
        v = std::abs(z.x()) < 0.9 ? Vec3::UnitX() : Vec3::UnitY();
        x = v - v.dot(z) * z;
    }
    return x.normalized();
}

// Keeps the side on which the given direction lies: with z = (0,0,1) and x = (1,0,0), a direction
// (0,-1,0) stays (0,-1,0), making the axes left-handed. A direction in the plane of z and x leaves
// nothing to normalize and falls back to z cross x.
Vec3 second_proj_axis(const Vec3& z, const Vec3& x, const Entity* arg) {
    Vec3 v = arg ? util_direction(arg, z.cross(x)) : z.cross(x);
    Vec3 t = v - v.dot(z) * z;
    // Because x is perpendicular to z, removing the x part does not bring any z part back.
    t = t - t.dot(x) * x;
    if (t.norm() < 1e-12) return z.cross(x);
    return t.normalized();
}

}  // namespace

double unit_scale(const File& f) {
    const Entity* u = project_unit(f, "LENGTHUNIT");
    if (!u) return 1.0;
    return unit_factor(u);
}

// Looks the unit up without evaluating it, so a unit that unit_scale would refuse still counts as
// assigned.
bool has_length_unit(const File& f) { return project_unit(f, "LENGTHUNIT") != nullptr; }

double angle_scale(const File& f) {
    const Entity* u = project_unit(f, "PLANEANGLEUNIT");
    if (!u) return 1.0;
    double s = unit_factor(u);
    // Files write the degree as 0.0174532925... to a few digits; snap it.
    if (std::abs(s - std::numbers::pi / 180.0) < 1e-6) return std::numbers::pi / 180.0;
    // Other units pass unchanged: a gradian, pi/200 = 0.015708, is about 0.0017 away from the
    // degree, far outside the 1e-6 tolerance.
    return s;
}

Mat4 axis2placement(const Entity* p) {
    Mat4 m = Mat4::Identity();
    if (!p) return m;
    const int dim = p->is_a("IfcAxis2Placement2D") ? 2 : 3;
    // Must come before the values are read, as util_point and util_direction would pad or cut a
    // wrong count. The attribute test is needed because the placement classes differ: the 2D one
    // has no Axis, the one-axis one no RefDirection.
    for (const char* a : {"Location", "Axis", "RefDirection"})
        if (p->has_attribute(a)) held_to(opt_entity(*p, a), dim, *p);
    Vec3 origin = util_point(opt_entity(*p, "Location"));
    Vec3 x, y, z;
    if (p->is_a("IfcAxis2Placement3D")) {
        z = util_direction(opt_entity(*p, "Axis"), Vec3::UnitZ());
        x = first_proj_axis(z, opt_entity(*p, "RefDirection"));
        y = z.cross(x);
    } else if (p->is_a("IfcAxis2Placement2D")) {
        Vec3 r = util_direction(opt_entity(*p, "RefDirection"), Vec3::UnitX());
        x = Vec3(r.x(), r.y(), 0.0);
        if (x.norm() < 1e-12) x = Vec3::UnitX();
        x.normalize();
        z = Vec3::UnitZ();
        // Turns x a quarter counter-clockwise: RefDirection (0,1) gives x = (0,1,0) and y =
        // (-1,0,0).
        y = z.cross(x);
    } else if (p->is_a("IfcAxis1Placement")) {
        z = util_direction(opt_entity(*p, "Axis"), Vec3::UnitZ());
        // The class fixes no direction around its axis, so x is the default candidate projected,
        // the same for equal axes.
        x = first_proj_axis(z, nullptr);
        y = z.cross(x);
    } else {
        throw base::ValueError("not an axis placement: " + p->label());
    }
    // The three columns are perpendicular unit vectors in right-handed order, so this block is a
    // pure rotation without scale or mirror.
    m.block<3, 1>(0, 0) = x;
    m.block<3, 1>(0, 1) = y;
    m.block<3, 1>(0, 2) = z;
    m.block<3, 1>(0, 3) = origin;
    return m;
}

Mat4 local_placement(const Entity* op) {
    Mat4 m = Mat4::Identity();
    // A chain that comes back to a placement loops; one that goes on past
    // 512 placements without that is refused as too deep. The placements
    // are remembered only past the first 64, which real models never reach.
    std::unordered_set<const Entity*> seen;
    int depth = 0;
    while (op) {
        // Two placements that name each other go round unrecorded for 64 steps, are remembered at
        // steps 65 and 66, and throw at step 67. The loop test precedes the depth test, so a
        // repeat found in time is reported as a loop.
        if (++depth > 64) {
            if (!seen.insert(op).second) throw base::ValueError("placement chain loops at " + op->label());
            if (depth > 512) throw base::ValueError("placement chain deeper than 512 levels at " + op->label());
        }
        // Leaves the walk with the product so far: a local placement relative to a grid placement
        // keeps its own offset.
        if (!op->is_a("IfcLocalPlacement")) break;  // grid and linear placements: identity
        // The walk goes from the innermost placement outwards, so each parent is multiplied on the
        // left. An offset of 1 along x under a parent offset of 10, both unrotated, ends at 11.
        m = axis2placement(opt_entity(*op, "RelativePlacement")) * m;
        op = opt_entity(*op, "PlacementRelTo");
    }
    return m;
}

Mat4 cartesian_transformation(const Entity* op) {
    Mat4 m = Mat4::Identity();
    if (!op) return m;
    // The operator's dimension is read from its attributes: those with an Axis3 are the 3D ones.
    const int dim = op->has_attribute("Axis3") ? 3 : 2;
    for (const char* a : {"LocalOrigin", "Axis1", "Axis2", "Axis3"})
        if (op->has_attribute(a)) held_to(opt_entity(*op, a), dim, *op);
    const bool nonuniform = op->has_attribute("Scale2");
    Value scale_v = op->get("Scale");
    const double s = scale_v.is_none() ? 1.0 : scale_v.as_double();
    // The second and third scales start from the first, so unset ones follow it: Scale 2 with
    // Scale2 3 and no Scale3 scales the axes by 2, 3 and 2.
    double s2 = s, s3 = s;
    if (nonuniform) {
        if (!op->get("Scale2").is_none()) s2 = op->get("Scale2").as_double();
        if (op->has_attribute("Scale3") && !op->get("Scale3").is_none()) s3 = op->get("Scale3").as_double();
    }
    const Entity* a1 = opt_entity(*op, "Axis1");
    const Entity* a2 = opt_entity(*op, "Axis2");
    Vec3 x, y, z;
    if (op->has_attribute("Axis3")) {
        z = util_direction(opt_entity(*op, "Axis3"), Vec3::UnitZ());
        // The order matters: x is fitted to z first, then y to both, so a skewed Axis2 gives way
        // to the other two.
        x = first_proj_axis(z, a1);
        y = second_proj_axis(z, x, a2);
    } else {
        // Two dimensions: the schema's IfcBaseAxis for Dim = 2.
        z = Vec3::UnitZ();
        // Drops any z part and normalizes again; a direction with nothing left in the plane gives
        // the fallback.
        auto flat = [](const Entity* d, const Vec3& fb) {
            Vec3 v = util_direction(d, fb);
            v.z() = 0.0;
            return v.norm() < 1e-12 ? fb : v.normalized();
        };
        if (a1) {
            x = flat(a1, Vec3::UnitX());
            y = Vec3(-x.y(), x.x(), 0.0);
            // Axis2 only chooses the side here. With Axis1 (1,0) and Axis2 (0.1,-1), y starts as
            // (0,1), the dot product is negative, and y becomes (0,-1), a mirror.
            if (a2 && flat(a2, Vec3::UnitY()).dot(y) < 0.0) y = -y;
        } else if (a2) {
            y = flat(a2, Vec3::UnitY());
            // With Axis2 alone, x is y turned a quarter clockwise, so y = (0,1) gives x = (1,0)
            // and the pair stays right-handed.
            x = Vec3(y.y(), -y.x(), 0.0);
        } else {
            x = Vec3::UnitX();
            y = Vec3::UnitY();
        }
    }
    // Scaling the columns stretches along the operator's own axes; the translation below is not
    // scaled.
    m.block<3, 1>(0, 0) = x * s;
    m.block<3, 1>(0, 1) = y * s2;
    m.block<3, 1>(0, 2) = z * s3;
    m.block<3, 1>(0, 3) = util_point(opt_entity(*op, "LocalOrigin"));
    return m;
}

Mat4 mapped_item_transformation(const Entity* item) {
    if (!item) return Mat4::Identity();
    const Entity* source = item->get("MappingSource").as_entity();
    Mat4 origin = source ? axis2placement(opt_entity(*source, "MappingOrigin")) : Mat4::Identity();
    // The right-hand matrix acts first: a point goes through MappingOrigin, then through
    // MappingTarget. A missing target counts as the identity.
    return cartesian_transformation(opt_entity(*item, "MappingTarget")) * origin;
}

// --- properties --------------------------------------------------------------

PropertyValue to_property_value(const Value& v) {
    using K = Value::Kind;
    // The switch looks at the inner value, while v is kept because it alone still carries the
    // declared type name.
    Value w = v.wrapped();
    switch (w.kind()) {
        case K::Integer: {
            // A value whose type is a real measure written without a point.
            if (v.kind() == K::Typed) {
                // IFCLENGTHMEASURE(5) becomes the real 5.0, while IFCINTEGER(5) stays an integer.
                // A bare integer has no type name to look up and stays an integer too.
                const Schema& schema = v.file()->schema_def();
                int t = schema.find_type(v.type_name());
                if (t >= 0 && schema.type_underlying(t) == "REAL")
                    return PropertyValue(static_cast<double>(w.as_int()));
            }
            return PropertyValue(static_cast<long long>(w.as_int()));
        }
        case K::Real: return PropertyValue(w.as_double());
        case K::Boolean: return PropertyValue(w.as_bool());
        case K::String:
        case K::Enum:
        case K::Binary: return PropertyValue(std::string(w.as_string()));
        case K::List: {
            base::py::ValueList items;
            // Recursion converts each element by its own type, nested lists included, so one tuple
            // may mix kinds.
            for (size_t k = 0; k < w.size(); ++k) items.push_back(to_property_value(w[k]));
            return PropertyValue::tuple(std::move(items));
        }
        default: return PropertyValue();
    }
}

// With duplicate names the first entry is returned. The pointer refers into the properties vector,
// so adding or removing entries can invalidate it.
const PropertyValue* PropertySet::find(const std::string& property) const {
    for (const auto& [name, value] : properties)
        if (name == property) return &value;
    return nullptr;
}

namespace {

std::string text_attr(const Entity& e, std::string_view attr) {
    Value v = e.get(attr);
    return v.wrapped().kind() == Value::Kind::String ? std::string(v.as_string()) : std::string();
}

void read_properties(const Entity& set, PropertySet& out) {
    for (const Entity* p : set.get("HasProperties").as_entities()) {
        const std::string name = text_attr(*p, "Name");
        if (p->is_a("IfcPropertySingleValue")) {
            out.properties.emplace_back(name, to_property_value(p->get("NominalValue")));
        } else if (p->is_a("IfcPropertyEnumeratedValue")) {
            // An unset list still records the property's name, with a none value, so callers can
            // tell it from a property that is absent.
            Value list = p->get("EnumerationValues");
            out.properties.emplace_back(name, list.is_none() ? PropertyValue() : to_property_value(list));
        } else if (p->is_a("IfcPropertyListValue")) {
            Value list = p->get("ListValues");
            out.properties.emplace_back(name, list.is_none() ? PropertyValue() : to_property_value(list));
        }
    }
}

void read_quantities(const Entity& set, PropertySet& out) {
    for (const Entity* q : set.get("Quantities").as_entities()) {
        // A complex quantity groups other quantities and has no measured value in the fourth place
        // read below.
        if (!q->is_a("IfcPhysicalSimpleQuantity")) continue;
        // Name, Description, Unit, then the value (LengthValue, AreaValue, ...).
        out.properties.emplace_back(text_attr(*q, "Name"), to_property_value(q->get(size_t{3})));
    }
}

// Merging {a=1, b=2} with a later {b=3, c=4} of the same name gives a=1, b=3, c=4: replaced values
// keep their position and new ones go to the end.
void merge(std::vector<PropertySet>& sets, PropertySet&& add) {
    for (PropertySet& s : sets) {
        if (s.name != add.name) continue;
        for (auto& [name, value] : add.properties) {
            bool replaced = false;
            for (auto& existing : s.properties)
                if (existing.first == name) {
                    existing.second = value;
                    replaced = true;
                    break;
                }
            if (!replaced) s.properties.emplace_back(name, value);
        }
        // The later definition also gives the id, so a merged set carries the element's set number
        // even though some values come from the type's set.
        s.id = add.id;
        s.quantities = add.quantities;
        return;
    }
    sets.push_back(std::move(add));
}

void add_definition(std::vector<PropertySet>& sets, const Entity* def) {
    if (!def) return;
    PropertySet s;
    s.name = text_attr(*def, "Name");
    s.id = def->id();
    if (def->is_a("IfcPropertySet")) {
        read_properties(*def, s);
    } else if (def->is_a("IfcElementQuantity")) {
        s.quantities = true;
        read_quantities(*def, s);
    } else {
        // Other kinds of definition are dropped before the merge, so they leave no empty set
        // behind.
        return;
    }
    merge(sets, std::move(s));
}

}  // namespace

std::vector<PropertySet> get_psets(const Entity& el) {
    std::vector<PropertySet> sets;
    if (el.is_a("IfcTypeObject")) {
        Value defs = el.get("HasPropertySets");
        for (const Entity* d : defs.as_entities()) add_definition(sets, d);
        return sets;
    }
    // The type's sets must go in first, since merge lets later ones win. The recursion is one
    // level deep: get_type returns only type objects, and those leave through the branch above.
    if (const Entity* type = get_type(el)) sets = get_psets(*type);
    if (!el.has_inverse("IsDefinedBy")) return sets;
    for (const Entity* rel : el.inverse("IsDefinedBy")) {
        // In IFC2X3 this inverse also holds the relations to type objects, whose sets have been
        // taken in already.
        if (!rel->is_a("IfcRelDefinesByProperties")) continue;
        Value def = rel->get("RelatingPropertyDefinition");
        if (def.kind() == Value::Kind::Entity) {
            add_definition(sets, def.as_entity());
        } else {  // IFC4: a set of property set definitions
            for (const Entity* d : def.wrapped().as_entities()) add_definition(sets, d);
        }
    }
    return sets;
}

const Entity* get_type(const Entity& el) {
    if (el.is_a("IfcTypeObject")) return &el;
    // Only a type object counts: a damaged file may name anything, even the
    // element itself, and the set and material look-ups then loop.
    auto type_of = [](const Entity& rel) -> const Entity* {
        const Entity* t = opt_entity(rel, "RelatingType");
        return t && t->is_a("IfcTypeObject") ? t : nullptr;
    };
    // Where the schema has IsTypedBy its answer is final; IsDefinedBy is consulted only for
    // schemas without it.
    if (el.has_inverse("IsTypedBy")) {
        for (const Entity* rel : el.inverse("IsTypedBy"))
            if (const Entity* t = type_of(*rel)) return t;
        return nullptr;
    }
    if (el.has_inverse("IsDefinedBy")) {
        for (const Entity* rel : el.inverse("IsDefinedBy"))
            if (rel->is_a("IfcRelDefinesByType"))
                if (const Entity* t = type_of(*rel)) return t;
    }
    return nullptr;
}

const Entity* get_material(const Entity& el) {
    if (el.has_inverse("HasAssociations")) {
        // The first material relation that names an entity wins; associations of other kinds, such
        // as classifications, are skipped.
        for (const Entity* rel : el.inverse("HasAssociations"))
            if (rel->is_a("IfcRelAssociatesMaterial"))
                if (const Entity* m = opt_entity(*rel, "RelatingMaterial")) return m;
    }
    const Entity* type = get_type(el);
    // A type object is its own type, so without the comparison a type that has no material would
    // call itself forever.
    if (type && type != &el) return get_material(*type);
    return nullptr;
}

namespace {

// The given classes with all their subtypes in the schema, each once,
// ascending.
std::vector<int> classes_below(const Schema& s, std::initializer_list<std::string_view> roots) {
    std::vector<int> out;
    for (std::string_view r : roots)
        if (const int k = s.find(r); k >= 0)
            for (int sub : s.with_subtypes(k)) out.push_back(sub);
    // Roots can overlap: in IFC2X3 IfcMechanicalFastener is below IfcFastener and is collected
    // twice. Sorting brings equal indices together, which unique needs. A root the schema does not
    // know adds nothing.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The instances of the classes, ascending by instance number.
std::vector<const Entity*> instances_of(const File& f, const std::vector<int>& classes) {
    std::vector<const Entity*> out;
    for (int c : classes)
        for (const Entity* e : f.by_type(f.schema_def().entity(c).name, false)) out.push_back(e);
    // The instances were collected class by class, so they need sorting to come out in instance
    // order.
    std::sort(out.begin(), out.end(), [](const Entity* a, const Entity* b) { return a->id() < b->id(); });
    return out;
}

}  // namespace

std::vector<int> fastener_classes(const Schema& s) {
    return classes_below(s, {"IfcFastener", "IfcMechanicalFastener"});
}

std::vector<const Entity*> fasteners(const File& f) { return instances_of(f, fastener_classes(f.schema_def())); }

std::vector<const Entity*> subtractions(const File& f) {
    return instances_of(f, classes_below(f.schema_def(), {"IfcFeatureElementSubtraction"}));
}

bool proxies_are_parts(const File& f) {
    for (const char* cls : PART_CLASSES) {
        // A class the schema does not know counts as one without instances, and the search goes
        // on.
        try {
            if (!f.by_type(cls).empty()) return false;
        } catch (const LookupError&) {
        }
    }
    // Also reached for a model with no proxies at all: the answer rests solely on the absence of
    // the listed classes.
    return true;
}

bool has_body(const Entity& product) {
    const Value rep = product.get("Representation");
    const Entity* shape = rep.kind() == Value::Kind::Entity ? rep.as_entity() : nullptr;
    if (!shape) throw base::ValueError(product.label() + ".Representation is no entity");
    const Value reps = shape->get("Representations");
    if (reps.kind() != Value::Kind::List) throw base::ValueError(shape->label() + ".Representations is no list");
    for (const Entity* r : reps.as_entities()) {
        const Value id = r->get("RepresentationIdentifier");
        // The identifier must match exactly, case included; a representation without one is passed
        // over.
        if (!id.is_none() && id.as_string() == "Body") return true;
    }
    return false;
}

}  // namespace ifc
